#include "FFNet/Initialiser.h"

#include "FFNet/pages/ManualPages.h"
#include "manual/ManualStartup.h"

namespace {

void makeClassesReadable() {}

void addFixedMenuCommands() {}

/// The actions of each selection, in the order in which their buttons appear.
void addActions() {}

void addManualPages(bool withPages) {
    if (!withPages)
        return;
    [[maybe_unused]] ManPages &pages = Manual_programPages();
}

}  // namespace

void lirbo_FFNet_init(bool withManualPages) {
    makeClassesReadable();
    addFixedMenuCommands();
    addActions();
    addManualPages(withManualPages);
}
