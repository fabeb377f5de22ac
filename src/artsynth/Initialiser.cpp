/*
 * Bundles the three classes of this library and pointers to its menu, action and manual-page
 * functions into one registration record, and passes the manual-page switch on beside it instead
 * of acting on it here.
 */
#include "artsynth/Initialiser.h"

#include "artsynth/Artword.h"
#include "artsynth/Speaker.h"
#include "artsynth/commands/ArtsynthCommands.h"
#include "artsynth/pages/ManualPages.h"
#include "fon/LibraryRegistration.h"

void lirbo_artsynth_init(bool withManualPages) {
    LibraryRegistration_register({.readableClasses = {&classArt, &classArtword, &classSpeaker},
                                  .addFixedMenuCommands = lirbo_Artsynth_addNewCommands,
                                  .addActions = lirbo_Artsynth_addActions,
                                  .addManualPages = ManPages_addArticulatorySynthesisPages},
                                 withManualPages);
}
