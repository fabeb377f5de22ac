/*
 * Registers three readable classes, the menu commands, the actions and the manual pages in one
 * call; the name "OTCase" is paired with classOTGrammar instead of with a class of its own.
 */
#include "OT/Initialiser.h"

#include "OT/OTGrammar.h"
#include "OT/OTMulti.h"
#include "OT/commands/OTCommands.h"
#include "OT/pages/ManualPages.h"
#include "fon/LibraryRegistration.h"

void lirbo_OT_init(bool withManualPages) {
    LibraryRegistration_register({.readableClasses = {&classOTGrammar, &classOTMulti, &classOTHistory},
                                  .otherClassNames = {{&classOTGrammar, "OTCase"}},
                                  .addFixedMenuCommands = lirbo_OT_addNewCommands,
                                  .addActions = lirbo_OT_addActions,
                                  .addManualPages = ManPages_addOTPages},
                                 withManualPages);
}
