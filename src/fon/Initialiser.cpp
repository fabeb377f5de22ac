/*
 * Makes the phonetics part of the program ready for use at startup: readable classes, libraries,
 * editor preferences, menu rows, actions for selected objects, manual pages and one file
 * recogniser. Each step has its own function, and the last function runs them in a fixed order.
 * Menus and actions grow row by row, so within each step the order of the calls is also the order
 * in which the user's choices are added. A new class with commands needs its calls in the lists
 * for menus, for single classes or for combinations.
 */
#include "fon/Initialiser.h"

#include "analysis/Startup.h"
#include "analysis/manipulation/Manipulation.h"
#include "analysis/tiers/PitchTier.h"
#include "annotation/Startup.h"
#include "annotation/textgrid/CorpusLabelFiles.h"
#include "annotation/textgrid/TextTier.h"
#include "editors/ManipulationEditor.h"
#include "editors/SpectrumEditor.h"
#include "editors/TextGridEditor.h"
#include "fon/AmplitudeTierCommands.h"
#include "fon/CochleagramCommands.h"
#include "fon/DurationTierCommands.h"
#include "fon/ExcitationCommands.h"
#include "fon/FormantCommands.h"
#include "fon/FormantTierCommands.h"
#include "fon/HarmonicityCommands.h"
#include "fon/IntensityCommands.h"
#include "fon/IntensityTierCommands.h"
#include "fon/IntervalTierCommands.h"
#include "fon/LabelCommands.h"
#include "fon/LtasCommands.h"
#include "fon/ManipulationCommands.h"
#include "fon/MatrixCommands.h"
#include "fon/PairDistributionCommands.h"
#include "fon/PitchCommands.h"
#include "fon/PitchTierCommands.h"
#include "fon/PointProcessCommands.h"
#include "fon/PolygonCommands.h"
#include "fon/ProgramCommands.h"
#include "fon/SoundLibrary.h"
#include "fon/SpectrogramCommands.h"
#include "fon/SpectrumCommands.h"
#include "fon/StringsCommands.h"
#include "fon/TableCommands.h"
#include "fon/TableOfRealCommands.h"
#include "fon/TextGridCommands.h"
#include "fon/TextTierCommands.h"
#include "fon/TransitionCommands.h"
#include "fon/pages/ManualPages.h"
#include "manual/ManualStartup.h"
#include "shell/Commands.h"
#include "sound/Startup.h"
#include "sound/files/LongSound.h"

using namespace commands;

namespace {

// Lets files name these classes when objects are read. An alias adds an old name for an existing
// class and makes no new class.
void makeClassesReadable() {
    Thing_recognizeClassesByName({&classLongSound});  // the sound library's others by `Sound_initLibrary`
    // Files of older versions of the program name some classes as they were called then.
    Thing_recognizeClassByOtherName(classManipulation, "Psola");
    Thing_recognizeClassByOtherName(classManipulation, "Analysis");
    Thing_recognizeClassByOtherName(classPitchTier, "StylPitch");
    // An object stored as "MarkTier" is thus read as a TextTier. Taking an alias away would make
    // files with that name unreadable under it.
    Thing_recognizeClassByOtherName(classTextTier, "MarkTier");
}

// The three libraries come first, then the preferences of the three editors, and the Sound
// commands at the end.
void initSoundLibrary() {
    Sound_initLibrary();
    Analysis_initLibrary();
    Annotation_initLibrary();
    TextGridEditor_prefs();
    ManipulationEditor_prefs();
    SpectrumEditor_prefs();
    lirbo_Sound_registerCommands();
}

// Adds the rows that do not depend on a selection. A title and the calls after it belong together:
// moving a call past the next title moves its rows to another section.
void addFixedMenuCommands() {
    // Hidden, so the test command does not show in the menu.
    MenuRows("Objects", "Lirbo").add("Lirbo test...", hidden(), lirbo_testCommand());

    const MenuRows newMenu("Objects", "New");
    newMenu.header("-- new numerics --");
    newMenu.header("Matrix");
    lirbo_Matrix_addNewCommands();
    newMenu.header("Tables");
    lirbo_Table_addNewCommands();
    lirbo_TableOfReal_addNewCommands();
    newMenu.header("Tiers");
    lirbo_PointProcess_addNewCommands();
    // The depth of 1 puts this divider among the tier rows, which have the same depth, as "Create
    // FormantTier..." does. The next divider has no depth and so returns to the main level of the
    // menu.
    newMenu.header("-- new tiers ---", 1);
    lirbo_PitchTier_addNewCommand();
    lirbo_FormantTier_addNewCommand();
    lirbo_IntensityTier_addNewCommand();
    lirbo_DurationTier_addNewCommand();
    lirbo_AmplitudeTier_addNewCommand();
    newMenu.header("-- new textgrid --");
    lirbo_TextGrid_addNewCommands();
    lirbo_Strings_addNewCommands();

    // Titles separate the readers of raw data from the readers of tiers. Matrix, Strings and the
    // two kinds of table fall under the first, TextTier and IntervalTier under the second.
    const MenuRows readMenu("Objects", "Read");
    readMenu.header("-- read raw --");
    lirbo_Matrix_addReadCommands();
    lirbo_Strings_addReadCommands();
    lirbo_TableOfReal_addReadCommands();
    lirbo_Table_addReadCommands();
    readMenu.header("-- read tier --");
    lirbo_TextTier_addReadCommands();
    lirbo_IntervalTier_addReadCommands();

    // Two menus are filled side by side. Only "Object window" goes to the help menu of the window;
    // the other rows go to the help of the application.
    MenuRows applicationHelp("Objects", "ApplicationHelp"), helpMenu("Objects", "Help");
    // The question mark is the shortcut for this page.
    applicationHelp.add("Lirbo Intro", key('?'), helpPage("Intro"));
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
    // Each call registers the rows of its own class, so a class left out of this list would have
    // no actions when selected alone, even if its menu commands exist.
    lirbo_AmplitudeTier_addActions();
    lirbo_Cochleagram_addActions();
    lirbo_Distributions_addActions();
    lirbo_DurationTier_addActions();
    lirbo_Excitation_addActions();
    lirbo_Formant_addActions();
    lirbo_FormantTier_addActions();
    lirbo_Harmonicity_addActions();
    lirbo_Intensity_addActions();
    lirbo_IntensityTier_addActions();
    lirbo_IntervalTier_addActions();
    lirbo_Label_addActions();
    lirbo_Ltas_addActions();
    lirbo_Manipulation_addActions();
    lirbo_Matrix_addActions();
    lirbo_PairDistribution_addActions();
    lirbo_ParamCurve_addActions();
    lirbo_Pitch_addActions();
    lirbo_PitchTier_addActions();
    lirbo_PointProcess_addActions();
    lirbo_Polygon_addActions();
    lirbo_Spectrogram_addActions();
    lirbo_Spectrum_addActions();
    lirbo_Strings_addActions();
    lirbo_Table_addActions();
    lirbo_TableOfReal_addActions();
    lirbo_TextGrid_addActions();
    // TextGrid has a second call, directly after its general actions.
    lirbo_TextGrid_addSoundActions();
    lirbo_TextTier_addActions();
    lirbo_Transition_addActions();
}

/// The actions of two selected classes together.
void addTwoClassActions() {
    // Rows for combinations are kept apart from the list above, since they depend on more than one
    // class and have no single place in the alphabet.
    lirbo_AmplitudeTier_addPairActions();
    lirbo_Formant_addPairActions();
    lirbo_FormantTier_addPairActions();
    lirbo_Pitch_addPairActions();
    lirbo_PointProcess_addPairActions();
    lirbo_IntervalTier_addMultipleClassActions();
    lirbo_TextGrid_addPitchActions();
    lirbo_Pitch_addTextTierActions();
    lirbo_TextGrid_addMultipleClassActions();
    lirbo_Label_addMultipleClassActions();
    lirbo_PairDistribution_addPairActions();
    lirbo_SpellingChecker_addPairActions();
    lirbo_Sound_addOverlapAddAction();
}

}  // namespace

namespace {

/// The built-in pages of the manual.
void addManualPages(bool withPages) {
    // Done even when no pages are wanted, so the manual itself is set up in both cases and only
    // its built-in contents are left out.
    Manual_initLibrary();
    if (!withPages)
        return;
    // A reference to the program's own collection, so the functions below fill that collection and
    // not a copy.
    ManPages &pages = Manual_programPages();
    // Goes through a list of functions of the same form and calls them in the order written. A new
    // group of pages needs only its name in this list, provided that it takes the collection as
    // its one argument.
    for (void (*add)(ManPages &) :
         {ManPages_addManualPages, ManPages_addGraphicsPages, ManPages_addProgrammingPages, ManPages_addScriptingPages,
          ManPages_addFonGeneralPages, ManPages_addFonObjectPages, ManPages_addSamplingQueryPages,
          ManPages_addSpectrumPages, ManPages_addSoundPages, ManPages_addPitchPages, ManPages_addFormantPages,
          ManPages_addTextGridPages, ManPages_addSoundFilePages, ManPages_addTermPages, ManPages_addVoicePages,
          ManPages_addStatisticsPages, ManPages_addBibliographyPages})
        add(pages);
}

}  // namespace

// The argument concerns the manual pages alone: with false, the classes, commands and help rows
// are still registered.
void lirbo_fon_init(bool withManualPages) {
    makeClassesReadable();
    initSoundLibrary();
    addFixedMenuCommands();
    addOneClassActions();
    addTwoClassActions();
    // Comes after the commands, whose help rows refer to pages by title. The titles are plain
    // text, so the rows can be made before the pages exist.
    addManualPages(withManualPages);
    Data_recognizeFileType(TextGrid_recognizeTIMITLabelFile);  // last: its files look like tables of numbers
}
