#include "FFNet/Initialiser.h"

#include "FFNet/FFNet.h"
#include "FFNet/FFNetCommands.h"
#include "FFNet/pages/ManualPages.h"
#include "manual/ManualStartup.h"

namespace {

void makeClassesReadable() {
    Thing_recognizeClassesByName({&classFFNet});
}

void addFixedMenuCommands() {
    lirbo_FFNet_addNewCommands();
}

/// The actions of each selection, in the order in which their buttons appear.
void addActions() {
    lirbo_FFNet_addActions();
}

void addManualPages(bool withPages) {
    if (!withPages)
        return;
    ManPages_addFFNetPages(Manual_programPages());
}

}  // namespace

void lirbo_FFNet_init(bool withManualPages) {
    makeClassesReadable();
    addFixedMenuCommands();
    addActions();
    addManualPages(withManualPages);
}
