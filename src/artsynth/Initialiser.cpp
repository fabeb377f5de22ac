#include "artsynth/Initialiser.h"

#include "artsynth/Artword.h"
#include "artsynth/Speaker.h"
#include "artsynth/commands/ArtsynthCommands.h"
#include "artsynth/pages/ManualPages.h"
#include "manual/ManualStartup.h"

namespace {

void makeClassesReadable() {
    Thing_recognizeClassesByName({&classArt, &classArtword, &classSpeaker});
}

void addFixedMenuCommands() {
    lirbo_Artsynth_addNewCommands();
}

/// The actions of each selection, in the order in which their buttons appear.
void addActions() {
    lirbo_Artsynth_addActions();
}

void addManualPages(bool withPages) {
    if (!withPages)
        return;
    ManPages_addArticulatorySynthesisPages(Manual_programPages());
}

}  // namespace

void lirbo_artsynth_init(bool withManualPages) {
    makeClassesReadable();
    addFixedMenuCommands();
    addActions();
    addManualPages(withManualPages);
}
