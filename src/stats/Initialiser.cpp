#include "stats/Initialiser.h"

#include "manual/ManualStartup.h"
#include "stats/classification/Categories.h"
#include "stats/classification/ClassificationTable.h"
#include "stats/classification/Confusion.h"
#include "stats/classification/Pattern.h"
#include "stats/classification/Permutation.h"
#include "stats/pages/ManualPages.h"
#include "stats/tables/TableOfRealExtensions.h"

namespace {

/// Every class whose objects can be saved, so that their files read back.
void makeClassesReadable() {
    Thing_recognizeClassesByName({
        &classActivation,
        &classCategories,
        &classClassificationTable,
        &classConfusion,
        &classPermutation,
        &classPattern,
        &classSimpleString,
        &classOrderedOfString,
        &classTablesOfReal,
    });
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
