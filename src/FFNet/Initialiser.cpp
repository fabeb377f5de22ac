/*
 * Hands the FFNet class, its menu commands, its actions and its manual pages to the library
 * registration in one call, passing on whether the pages are wanted.
 */
#include "FFNet/Initialiser.h"

#include "FFNet/FFNet.h"
#include "FFNet/commands/FFNetCommands.h"
#include "FFNet/pages/ManualPages.h"
#include "fon/LibraryRegistration.h"

void lirbo_FFNet_init(bool withManualPages) {
    LibraryRegistration_register({.readableClasses = {&classFFNet},
                                  .addFixedMenuCommands = lirbo_FFNet_addNewCommands,
                                  .addActions = lirbo_FFNet_addActions,
                                  .addManualPages = ManPages_addFFNetPages},
                                 withManualPages);
}
