#include "stats/Initialiser.h"

#include "manual/ManualStartup.h"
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

void addFixedMenuCommands() {}

/// The actions of each selection, in the order in which their buttons appear.
void addActions() {}

void addManualPages(bool withPages) {
    if (!withPages)
        return;
    [[maybe_unused]] ManPages &pages = Manual_programPages();
}

}  // namespace

void lirbo_Mulvo_init(bool withManualPages) {
    makeClassesReadable();
    addFixedMenuCommands();
    addActions();
    addManualPages(withManualPages);
}
