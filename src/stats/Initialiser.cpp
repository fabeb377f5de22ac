/*
 * Hands the statistics library to the program's registration in a single record: the classes that
 * can be read, one alternative class name, and three functions that add menu commands, buttons and
 * manual pages. The three functions are passed as pointers and not called here, so the
 * registration decides when each of them runs. Within each, the sequence of calls is what matters,
 * since entries are added in that sequence. A new group of commands or pages needs a call in the
 * matching function, and a new class that files may contain needs a place in the list.
 */
#include "stats/Initialiser.h"

#include "fon/LibraryRegistration.h"
#include "stats/classification/Categories.h"
#include "stats/classification/ClassificationTable.h"
#include "stats/classification/Confusion.h"
#include "stats/classification/Index.h"
#include "stats/classification/OrderedOfString.h"
#include "stats/classification/Pattern.h"
#include "stats/classification/Permutation.h"
#include "stats/commands/CCACommands.h"
#include "stats/commands/ClassificationCommands.h"
#include "stats/commands/DiscriminantCommands.h"
#include "stats/commands/EigenCommands.h"
#include "stats/commands/FunctionTermsCommands.h"
#include "stats/commands/IndexCommands.h"
#include "stats/commands/MDSCommands.h"
#include "stats/commands/MatrixStatsCommands.h"
#include "stats/commands/MultivariateCommands.h"
#include "stats/commands/PermutationCommands.h"
#include "stats/commands/SSCPCommands.h"
#include "stats/commands/StringsStatsCommands.h"
#include "stats/commands/TableOfRealStatsCommands.h"
#include "stats/decomposition/SVD.h"
#include "stats/multivariate/CCA.h"
#include "stats/multivariate/Discriminant.h"
#include "stats/multivariate/PCA.h"
#include "stats/pages/ManualPages.h"
#include "stats/scaling/ContingencyTable.h"
#include "stats/scaling/Procrustes.h"
#include "stats/scaling/Proximity.h"
#include "stats/tables/Configuration.h"
#include "stats/tables/Excitations.h"
#include "stats/tables/TableOfRealExtensions.h"

namespace {

// Commands that belong to no selected object go here; those that need a selection belong in
// addActions.
void addFixedMenuCommands() {
    lirbo_Mulvo_addFloatingPointReport();
    lirbo_Permutation_addNewCommands();
    lirbo_FunctionTerms_addNewCommands();
    lirbo_MDS_addFixedMenuCommands();  // the scaling entries follow all others of the library
}

/// The actions of each selection, in the order in which their buttons appear.
void addActions() {
    // Each call adds the buttons of one class or group of classes, so moving a line moves those
    // buttons relative to others that share a selection.
    lirbo_Activation_addActions();
    lirbo_Categories_addActions();
    lirbo_CCA_addActions();
    lirbo_Confusion_addActions();
    lirbo_Covariance_addActions();
    lirbo_ClassificationTable_addActions();
    lirbo_Correlation_addActions();
    lirbo_Discriminant_addActions();
    lirbo_Index_addActions();
    lirbo_Excitation_addStatisticsActions();
    lirbo_Excitations_addActions();
    // Matrix gets its buttons from two calls, the statistical ones before those for
    // classification.
    lirbo_Matrix_addStatisticsActions();
    lirbo_Matrix_addClassificationActions();
    lirbo_Pattern_addActions();
    lirbo_Polynomial_addActions();
    lirbo_Series_addActions();
    // This one serves a joint selection of Pattern and Categories, apart from the calls for each
    // of the two alone.
    lirbo_PatternAndCategories_addDiscriminantActions();
    lirbo_PCA_addActions();
    lirbo_Permutation_addActions();
    lirbo_Polygon_addStatisticsActions();
    lirbo_SSCP_addActions();
    lirbo_Strings_addStatisticsActions();
    lirbo_SVD_addActions();
    lirbo_TableOfReal_addStatisticsActions();  // before the analyses: it makes the header under which they follow
    lirbo_TableOfReal_addMultivariateActions();
    lirbo_TableOfReal_addPlotActions();
    lirbo_TextGrid_addStatisticsActions();
    // The scaling actions close the list, as the scaling commands close the fixed menu.
    lirbo_MDS_addActions();
}

// Receives the collection of pages to fill. The scaling pages are added first here, whereas
// scaling comes last among the commands and actions.
void addManualPages(ManPages &pages) {
    ManPages_addMDSPages(pages);
    ManPages_addMulvoToolsPages(pages);
    ManPages_addPermutationPages(pages);
    ManPages_addMulvoCommandPages(pages);
}

}  // namespace

// The flag only travels on to the registration; the record is the same with and without manual
// pages.
void lirbo_stats_init(bool withManualPages) {
    // The list of classes and the calls in addActions are independent of each other. SimpleString
    // and GSVD can be read but have no call named after them, while Polygon and TextGrid get
    // buttons without being listed here. The alternative name is paired with the same class record
    // as the current one, so both names lead to one class. The designated members have to stay in
    // the order in which the record's type declares them.
    LibraryRegistration_register(
        {.readableClasses = {&classActivation,
                             &classCategories,
                             &classClassificationTable,
                             &classConfusion,
                             &classCorrelation,
                             &classCovariance,
                             &classDiscriminant,
                             &classEigen,
                             &classPermutation,
                             &classPattern,
                             &classPCA,
                             &classSimpleString,
                             &classSSCP,
                             &classSVD,
                             &classCCA,
                             &classConfiguration,
                             &classGSVD,
                             &classOrderedOfString,
                             &classSSCPs,
                             &classTablesOfReal,
                             &classIndex,
                             &classStringsIndex,
                             &classExcitations,
                             &classDissimilarity,
                             &classSimilarity,
                             &classDistance,
                             &classSalience,
                             &classScalarProduct,
                             &classWeight,
                             &classConfigurations,
                             &classDissimilarities,
                             &classDistances,
                             &classScalarProducts,
                             &classConfusions,
                             &classProximities,
                             &classProcrustes,
                             &classContingencyTable,
                             &classAffineTransform},
         .otherClassNames = {{&classProcrustes, "Procrustus"}},  // the name that older files give the class
         .addFixedMenuCommands = addFixedMenuCommands,
         .addActions = addActions,
         .addManualPages = addManualPages},
        withManualPages);
}
