#include "OT/Initialiser.h"

#include "OT/OTGrammar.h"
#include "OT/OTMulti.h"
#include "OT/commands/OTCommands.h"
#include "OT/pages/ManualPages.h"
#include "manual/ManualStartup.h"

namespace {

void makeClassesReadable() {
    Thing_recognizeClassesByName({&classOTGrammar, &classOTMulti, &classOTHistory});
    Thing_recognizeClassByOtherName(classOTGrammar, "OTCase");
}

void addFixedMenuCommands() {
    lirbo_OT_addNewCommands();
}

/// The actions of each selection, in the order in which their buttons appear.
void addActions() {
    lirbo_OT_addActions();
}

void addManualPages(bool withPages) {
    if (!withPages)
        return;
    ManPages_addOTPages(Manual_programPages());
}

}  // namespace

void lirbo_OT_init(bool withManualPages) {
    makeClassesReadable();
    addFixedMenuCommands();
    addActions();
    addManualPages(withManualPages);
}
