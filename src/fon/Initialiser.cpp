#include "fon/Initialiser.h"

#include "analysis/Startup.h"
#include "annotation/Startup.h"
#include "annotation/textgrid/CorpusLabelFiles.h"
#include "fon/IntervalTierCommands.h"
#include "fon/LabelCommands.h"
#include "fon/MatrixCommands.h"
#include "fon/PitchCommands.h"
#include "fon/ProgramCommands.h"
#include "fon/SoundLibrary.h"
#include "fon/TableCommands.h"
#include "fon/TableOfRealCommands.h"
#include "fon/TextGridCommands.h"
#include "fon/TextTierCommands.h"
#include "shell/Commands.h"
#include "sound/Matrix.h"
#include "sound/Sound.h"
#include "sound/Startup.h"
#include "sound/files/LongSound.h"

using namespace commands;

namespace {

void makeClassesReadable() {
    Thing_recognizeClassesByName({&classSound, &classMatrix, &classLongSound});
}

void initSoundLibrary() {
    Sound_initLibrary();
    Analysis_initLibrary();
    Annotation_initLibrary();
    lirbo_Sound_init();
}

void addFixedMenuCommands() {
    MenuRows("Objects", "Lirbo").add("Lirbo test...", hidden(), lirbo_testCommand());

    const MenuRows newMenu("Objects", "New");
    newMenu.header("-- new numerics --");
    newMenu.header("Matrix");
    lirbo_Matrix_addNewCommands();
    newMenu.header("Tables");
    lirbo_TableOfReal_addNewCommands();
    lirbo_Table_addNewCommands();
    lirbo_TextGrid_addNewCommands();

    MenuRows("Objects", "Read").header("-- read raw --");
    lirbo_Matrix_addReadCommands();
    lirbo_TableOfReal_addReadCommands();
    lirbo_Table_addReadCommands();
    lirbo_TextTier_addReadCommands();
    lirbo_IntervalTier_addReadCommands();

    MenuRows applicationHelp("Objects", "ApplicationHelp"), helpMenu("Objects", "Help");
    applicationHelp.add("Lirbo Intro", '?', helpPage("Intro"));
    helpMenu.add("Object window", 0, helpPage("Object window"));
    applicationHelp.add("Frequently asked questions", 0, helpPage("FAQ (Frequently Asked Questions)"));
    applicationHelp.add("What's new?", 0, helpPage("What's new?"));
    applicationHelp.add("Types of objects", 0, helpPage("Types of objects"));
    applicationHelp.add("Editors", 0, helpPage("Editors"));
    applicationHelp.add("Acknowledgments", 0, helpPage("Acknowledgments"));
    applicationHelp.header("-- shell help --");
    applicationHelp.add("Formulas tutorial", 0, helpPage("Formulas"));
    applicationHelp.add("Scripting tutorial", 0, helpPage("Scripting"));
    applicationHelp.add("Programming", 0, helpPage("Programming with Lirbo"));
}

/// The actions of one selected class at a time, the classes in alphabetical order.
void addOneClassActions() {
    lirbo_IntervalTier_addActions();
    lirbo_Label_addActions();
    lirbo_Matrix_addActions();
    lirbo_Pitch_addActions();
    lirbo_Table_addActions();
    lirbo_TableOfReal_addActions();
    lirbo_TextGrid_addActions();
    lirbo_TextTier_addActions();
}

void addMultipleClassActions() {
    lirbo_IntervalTier_addMultipleClassActions();
    lirbo_TextGrid_addPitchActions();
    lirbo_TextGrid_addMultipleClassActions();
    lirbo_Label_addMultipleClassActions();
}

}  // namespace

void lirbo_qelfon_init() {
    makeClassesReadable();
    initSoundLibrary();
    addFixedMenuCommands();
    addOneClassActions();
    addMultipleClassActions();
    Data_recognizeFileType(TextGrid_recognizeTIMITLabelFile);  // last: its files look like tables of numbers
}
