#include "speech/Initialiser.h"

#include "fon/LibraryRegistration.h"
#include "speech/cepstrum/Cepstrum.h"
#include "speech/commands/CCCommands.h"
#include "speech/commands/DTWCommands.h"
#include "speech/commands/ExperimentCommands.h"
#include "speech/commands/FilterBankCommands.h"
#include "speech/commands/LPCCommands.h"
#include "speech/commands/SignalCommands.h"
#include "speech/dtw/DTW.h"
#include "speech/experiment/ExperimentMFC.h"
#include "speech/filterbank/FilterBank.h"
#include "speech/pages/ManualPages.h"
#include "speech/pitch/SPINET.h"
#include "stats/commands/EigenCommands.h"
#include "stats/multivariate/Discriminant.h"
#include "stats/multivariate/PCA.h"

namespace {

/// The actions of each selection, in the order in which their buttons appear.
void addActions() {
    // The projections of filter-bank frames on eigenvectors: the statistics library registers its own first.
    for (const ClassRecord *eigen : {&classDiscriminant, &classPCA})
        for (const ClassRecord *filterBank : {&classFormantFilter, &classBarkFilter, &classMelFilter})
            lirbo_Eigen_addProjectCommand(*eigen, *filterBank);
    lirbo_FilterBanks_addActions();
    lirbo_DTW_addActions();
    lirbo_MFCC_addActions();
    lirbo_Sound_addFilterBankActions();
    lirbo_Spectrogram_addDTWActions();
    lirbo_Sound_addSignalActions();
    lirbo_Spectrum_addPhaseActions();
    lirbo_VocalTract_addActions();
    lirbo_LongSound_addFileActions();
    lirbo_TableOfReal_addMatrixColumnsCommand();
    lirbo_LPC_addActions();
    lirbo_Experiment_addActions();  // last: the experiments' entries follow the table commands
}

void addManualPages(ManPages &pages) {
    ManPages_addSignalToolPages(pages);
    ManPages_addLPCPages(pages);
    ManPages_addExperimentPages(pages);
}

}  // namespace

void lirbo_speech_init(bool withManualPages) {
    // The library has no fixed menu commands.
    LibraryRegistration_register(
        {.readableClasses = {&classBarkFilter, &classDTW, &classFormantFilter, &classMelFilter, &classMFCC, &classLFCC,
                             &classCepstrumc, &classCepstrum, &classSPINET, &classExperimentMFC, &classResultsMFC},
         .addActions = addActions,
         .addManualPages = addManualPages},
        withManualPages);
}
