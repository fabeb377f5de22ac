#include "stats/Initialiser.h"

#include "manual/ManualStartup.h"
#include "stats/commands/MultivariateCommands.h"
#include "stats/decomposition/SVD.h"
#include "stats/multivariate/CCA.h"
#include "stats/multivariate/Discriminant.h"
#include "stats/multivariate/PCA.h"
#include "stats/pages/ManualPages.h"

namespace {

void makeClassesReadable() {
    Thing_recognizeClassesByName({&classEigen, &classSSCP, &classCovariance, &classCorrelation, &classSSCPs});
    Thing_recognizeClassesByName({&classPCA, &classDiscriminant, &classCCA, &classSVD, &classGSVD});
    Thing_recognizeClassesByName({&classConfiguration});
}

void addFixedMenuCommands() {
    lirbo_Mulvo_addFloatingPointReport();
}

/// The actions of each selection, in the order in which their buttons appear.
void addActions() {
    lirbo_Discriminant_addActions();
    lirbo_PCA_addActions();
    lirbo_TableOfReal_addMultivariateActions();
}

void addManualPages(bool withPages) {
    if (!withPages)
        return;
    ManPages &pages = Manual_programPages();
    ManPages_addMultivariatePages(pages);
}

}  // namespace

void lirbo_Mulvo_init(bool withManualPages) {
    makeClassesReadable();
    addFixedMenuCommands();
    addActions();
    addManualPages(withManualPages);
}
