/*
 * Tests the table of actions, the commands that are offered for the classes of the selected
 * objects. A test registers actions, mostly with a Probe as the command that notes its calls, and
 * then selects objects, upon which the visible and executable flags of the actions are worked out
 * again. After that it runs an action by title with lirbo_doAction, as a script line does, or,
 * once makeWindow was called, clicks its button in the dynamic menu. Faults in built-in
 * registrations and in clicks end up in shownErrors, whereas the functions that scripts use return
 * false and leave their message in Melder_getError.
 */
#include "ShellFixture.h"

#include "shell/Commands.h"
#include "sound/Matrix.h"
#include "support/TemporaryFolder.h"
#include "sys/Data.h"

namespace {

using ActionsTest = ShellTest;

// Makes a new command at each call. Two actions therefore share a command only where a test passes
// the same pointer twice, which matters to lirbo_checkSelection.
std::shared_ptr<Probe> probe() {
    return std::make_shared<Probe>();
}

TEST_F(ActionsTest, StoresTheClassesInAlphabeticalOrderBehindNoAbsentOne) {
    lirbo_addAction2(classSound, 1, classMatrix, 2, "Combine", {}, 0, probe());
    // The empty first place is closed up and the rest sorted by class name: nothing, 3 Sounds, any
    // Matrix becomes any Matrix, 3 Sounds, nothing. Later lookups can then compare the classes
    // place by place, whatever order the caller used.
    lirbo_addAction({{{nullptr, 0}, {&classSound, 3}, {&classMatrix, 0}, {}}}, "Gap", {}, 0, probe());
    for (const char *title : {"Combine", "Gap"}) {
        const Action *action = actionTitled(title);
        ASSERT_NE(action, nullptr) << title;
        EXPECT_EQ(action->classes[0].klas, &classMatrix) << title;
        EXPECT_EQ(action->classes[1].klas, &classSound) << title;
        EXPECT_EQ(action->classes[2].klas, nullptr) << title;
    }
    EXPECT_EQ(actionTitled("Combine")->classes[0].count, 2);  // the counts move with their classes
    EXPECT_EQ(actionTitled("Gap")->classes[1].count, 3);
}

TEST_F(ActionsTest, DecodesDepthHiddenAndUnhidableFromTheFlags) {
    // A plain number in the flags is the depth, and the helpers in commands add the other
    // properties to it.
    lirbo_addAction1(classSound, 0, "Plain", {}, 2, probe());
    lirbo_addAction1(classSound, 0, "Hidden", {}, commands::hidden(1), probe());
    // Combines the two flags: an action that is unhidable does not start out hidden, even when it
    // is marked for scripts only.
    lirbo_addAction1(classSound, 0, "Kept", {}, commands::unhidable(commands::scriptOnly()), probe());
    EXPECT_EQ(actionTitled("Plain")->depth, 2);
    EXPECT_FALSE(actionTitled("Plain")->hidden);
    EXPECT_EQ(actionTitled("Hidden")->depth, 1);
    EXPECT_TRUE(actionTitled("Hidden")->hidden);
    EXPECT_FALSE(actionTitled("Kept")->hidden);
    EXPECT_TRUE(actionTitled("Kept")->unhidable);
}

TEST_F(ActionsTest, RefusesFaultyRegistrationsWithTheirMessages) {
    lirbo_addAction1(classSound, 0, "To Pitch...", {}, 0, probe());
    lirbo_addAction1(classSound, 0, {}, {}, 0, probe());
    lirbo_addAction({}, "Orphan", {}, 0, probe());
    lirbo_addAction1(classMatrix, 0, "Draw...", "To Pitch...", 0, probe());  // that title is another class's
    // Only the first registration entered the table. Each of the other three is refused with one
    // message and leaves no half-made action behind.
    EXPECT_EQ(lirbo_getNumberOfActions(), 1);
    ASSERT_EQ(shownErrors.texts.size(), 3u);
    EXPECT_EQ(shownErrors.texts[0], "lirbo_addAction: command with callback has no title. Classes: Sound  .\n");
    EXPECT_EQ(shownErrors.texts[1], "lirbo_addAction: command \"Orphan\" has no first class.\n");
    EXPECT_EQ(shownErrors.texts[2], "lirbo_addAction: the command \"Draw...\" cannot be put after \"To Pitch...\",\n"
                                    "because the latter command does not exist.\n");
}

TEST_F(ActionsTest, RefusesTheActionBeyondTheLimit) {
    // The limit itself is still allowed, hence the <=. All these actions have the same class and
    // title: a built-in registration does not replace an earlier one, so they really fill the
    // table.
    for (long i = 1; i <= lirbo_maximumNumberOfActions; i++)
        lirbo_addAction1(classSound, 0, "Same", {}, 0, nullptr);
    lirbo_addAction1(classSound, 0, "One too many", {}, 0, nullptr);
    EXPECT_EQ(lirbo_getNumberOfActions(), lirbo_maximumNumberOfActions);
    ASSERT_EQ(shownErrors.texts.size(), 1u);
    EXPECT_EQ(shownErrors.texts[0], "lirbo_addAction: too many loose commands.\n");
    // The same limit holds for actions added by a script, but here the caller gets false and the
    // message, and nothing is shown.
    EXPECT_FALSE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Script", "", 0, ""));
    EXPECT_EQ(Melder_getError(), "lirbo_addActionScript: too many loose commands.\n");
}

TEST_F(ActionsTest, PutsAnActionAfterTheNamedOneOfItsClasses) {
    lirbo_addAction1(classSound, 0, "A", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "C", {}, 0, probe());
    // The counts play no part in finding the action to stand after: "A" is for any number of
    // Sounds and "B" for one, and still "B" lands between "A" and "C".
    lirbo_addAction1(classSound, 1, "B", "A", 0, probe());
    EXPECT_EQ(titles(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(lirbo_getAction(0)->title, "");  // position 0 exists and is empty
    // The positions run from 1 to 3 here, so 4 is past the end and gives a null pointer.
    EXPECT_EQ(lirbo_getAction(4), nullptr);
}

TEST_F(ActionsTest, SortsDataFirstThenByClassNamesEachInRegistrationOrder) {
    lirbo_addAction2(classSound, 1, classMatrix, 1, "Matrix & Sound 1", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "Sound 1", {}, 0, probe());
    lirbo_addAction1(classData, 0, "Data 1", {}, 0, probe());
    lirbo_addAction1(classMatrix, 0, "Matrix 1", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "Sound 2", {}, 0, probe());
    lirbo_addAction1(classSimpleString, 0, "SimpleString 1", {}, 0, probe());
    lirbo_addAction1(classData, 0, "Data 2", {}, 0, probe());
    // The classes are given the other way round than for "Matrix & Sound 1", but they are stored
    // in alphabetical order, so the two actions end up next to each other, in the order of their
    // registration.
    lirbo_addAction2(classMatrix, 1, classSound, 1, "Matrix & Sound 2", {}, 0, probe());
    lirbo_addAction1(classMatrix, 0, "Matrix 2", {}, 0, probe());
    lirbo_sortActions();
    // A class on its own comes before the same class with a second one: the Matrix actions stand
    // before those of Matrix & Sound.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Data 1", "Data 2", "Matrix 1", "Matrix 2", "Matrix & Sound 1",
                                                  "Matrix & Sound 2", "SimpleString 1", "Sound 1", "Sound 2"}));
}

TEST_F(ActionsTest, EachLibrarysButtonsKeepTheirPlaceWhicheverLibraryRegistersFirst) {
    // Three libraries: the first registers two Sound actions; the second puts one after the first of them and adds one;
    // the third adds one and puts one after the second of the first library's. Only the first must register first.
    const auto first = [] {
        lirbo_setLibraryPlace(1);
        lirbo_addAction1(classSound, 0, "A1", {}, 0, probe());
        lirbo_addAction1(classSound, 0, "A2", {}, 0, probe());
    };
    const auto second = [] {
        lirbo_setLibraryPlace(2);
        lirbo_addAction1(classSound, 0, "B1", "A1", 1, probe());
        lirbo_addAction1(classSound, 0, "B2", {}, 0, probe());
        lirbo_addAction1(classMatrix, 0, "B3", {}, 0, probe());
    };
    const auto third = [] {
        lirbo_setLibraryPlace(3);
        lirbo_addAction1(classSound, 0, "C1", {}, 0, probe());
        lirbo_addAction1(classSound, 0, "C2", "A2", 1, probe());
        lirbo_addAction1(classMatrix, 0, "C3", {}, 0, probe());
    };
    // The plus turns each lambda into a plain function pointer; without it they would have three
    // different types and could not share a vector.
    for (const auto &order : {std::vector{+first, +second, +third}, std::vector{+first, +third, +second}}) {
        // Both orders must start from an empty table, or the second round would add its actions to
        // those of the first.
        clearTables();
        for (void (*library)() : order)
            library();
        // Place 0 stands for no library, which is how the scripts' actions below are to be
        // registered.
        lirbo_setLibraryPlace(0);
        // A script's action after none stands after every library's; after one, it stands with it.
        ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "S1", "", 0, "a.lirbo"));
        ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "S2", "A1", 0, "b.lirbo"));
        lirbo_sortActions();
        // Within Sound, A1 comes first, followed by those put after it: S2 from the script and
        // then B1. A2 follows with C2 behind it. Then come the loose ones by the place of their
        // library, B2 of 2 and C1 of 3, and at last S1. In the second round C1 is registered
        // before B2 and still ends up behind it.
        EXPECT_EQ(titles(), (std::vector<std::string>{"B3", "C3", "A1", "S2", "B1", "A2", "C2", "B2", "C1", "S1"}));
    }
    EXPECT_EQ(shownErrors.all(), "");
}

/// One of each kind of class combination, and whether it is visible and executable for a selection.
TEST_F(ActionsTest, FitsTheSelectionByClassesAndCounts) {
    lirbo_addAction1(classData, 0, "any objects", {}, 0, probe());
    lirbo_addAction1(classData, 1, "one object", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "Sounds", {}, 0, probe());
    lirbo_addAction1(classSound, 1, "one Sound", {}, 0, probe());
    lirbo_addAction1(classSound, 2, "two Sounds", {}, 0, probe());
    lirbo_addAction1(classSound, 1, "hidden Sound", {}, commands::hidden(), probe());
    lirbo_addAction1(classSound, 0, "Sound label", {}, 0, nullptr);
    lirbo_addAction2(classSound, 1, classMatrix, 1, "Sound & Matrix", {}, 0, probe());
    lirbo_addAction2(classData, 1, classSound, 1, "Data & Sound", {}, 0, probe());
    lirbo_sortActions();
    const long sound1 = add<Sound>("a"), sound2 = add<Sound>("b"), matrix = add<Matrix>("m");
    struct Case {
        std::initializer_list<long> selection;
        const char *title;
        bool visible, executable;
    };
    // The classes decide whether an action is visible, the counts whether it can run. An action
    // for one Sound stays visible with two Sounds selected but is not executable, and a count of 0
    // accepts any number. A selected object of a class that the action does not name makes it
    // invisible, and so does a named class of which nothing is selected. Data fits every object
    // when it stands alone, but in a pair it stands for no other class, so "Data & Sound" does not
    // fit a Sound with a Matrix.
    const Case cases[] = {
        {{}, "any objects", false, false},
        {{sound1}, "any objects", true, true},
        {{sound1, matrix}, "any objects", true, true},
        {{sound1, sound2}, "one object", true, false},
        {{sound1}, "Sounds", true, true},
        {{sound1, sound2}, "Sounds", true, true},
        {{sound1, matrix}, "Sounds", false, false},
        {{sound1}, "one Sound", true, true},
        {{sound1, sound2}, "one Sound", true, false},
        {{sound1}, "two Sounds", true, false},
        {{sound1, sound2}, "two Sounds", true, true},
        {{sound1}, "hidden Sound", false, true},  // a script may call what the menu hides
        {{sound1}, "Sound label", true, false},
        {{sound1}, "Sound & Matrix", false, false},
        {{sound1, matrix}, "Sound & Matrix", true, true},
        {{sound1, sound2, matrix}, "Sound & Matrix", true, false},
        {{matrix}, "Sound & Matrix", false, false},
        {{sound1}, "Data & Sound", false, false},
        {{sound1, matrix}, "Data & Sound", false, false},
    };
    for (const Case &c : cases) {
        select(c.selection);
        const Action *action = actionTitled(c.title);
        EXPECT_EQ(action->visible, c.visible) << c.title << " with " << c.selection.size() << " selected";
        EXPECT_EQ(action->executable, c.executable) << c.title << " with " << c.selection.size() << " selected";
    }
}

TEST_F(ActionsTest, RunsTheFirstExecutableActionOfATitleWithTheArgumentsOfAScriptLine) {
    auto label = probe(), forSounds = probe(), forMatrices = probe(), failing = probe();
    failing->fails = true;
    lirbo_addAction1(classSound, 0, "Edit", {}, 0, nullptr);  // a label of the same title goes first
    lirbo_addAction1(classSound, 0, "Edit", {}, 0, forSounds);
    lirbo_addAction1(classMatrix, 0, "Edit", {}, 0, forMatrices);
    lirbo_addAction1(classSound, 0, "Play", {}, commands::hidden(), probe());
    lirbo_addAction1(classSound, 0, "Fail", {}, 0, failing);
    lirbo_sortActions();
    const long matrix = add<Matrix>("m"), sound = add<Sound>("s");
    select({sound});
    // The result has three values: true when the command ran well, false when it ran and failed,
    // and nothing when no action of that title can run now. The label of the same title is passed
    // over, since it has no command.
    EXPECT_EQ(lirbo_doAction("Edit", "1 2 \"three\""), std::optional<bool>(true));
    // The arguments reach the command as one unparsed text, quotes included.
    EXPECT_EQ(forSounds->calls, std::vector<std::string>{"text:1 2 \"three\""});
    EXPECT_TRUE(forMatrices->calls.empty());
    EXPECT_EQ(lirbo_doAction("Play", ""), std::optional<bool>(true));  // hidden, yet a script may run it
    EXPECT_EQ(lirbo_doAction("Fail", ""), std::optional<bool>(false));
    EXPECT_EQ(Melder_getError(), "The probe failed.\n");
    // The error has to go before the lookups below, or the last check would find this one.
    Melder_clearError();
    EXPECT_EQ(lirbo_doAction("Missing", ""), std::nullopt);
    select({matrix});
    EXPECT_EQ(lirbo_doAction("Edit", ""), std::optional<bool>(true));
    EXPECT_EQ(forMatrices->calls.size(), 1u);
    EXPECT_EQ(lirbo_doAction("Fail", ""), std::nullopt);  // not available for a Matrix
    // Not finding an action is no error in itself: the empty result leaves it to the caller to try
    // something else or to complain.
    EXPECT_FALSE(Melder_hasError());
}

// Without a menu to show, a change of the selection is only noted, and a script line fits the few actions of its title
// when it looks them up: it must find what a rebuild over the whole table would have found at the same moment.
TEST_F(ActionsTest, AScriptLineFindsWhatTheLastRebuildFitted) {
    auto forSounds = probe(), forMatrices = probe(), late = probe();
    lirbo_addAction1(classSound, 1, "Edit", {}, 0, forSounds);
    lirbo_addAction1(classMatrix, 1, "Edit", {}, 0, forMatrices);
    lirbo_sortActions();
    const long sound = add<Sound>("s"), matrix = add<Matrix>("m");
    for (int round = 0; round < 2; round++) {  // the second time, after the titles were looked up
        select({sound});
        ASSERT_EQ(lirbo_doAction("Edit", ""), std::optional<bool>(true));
        select({matrix});
        ASSERT_EQ(lirbo_doAction("Edit", ""), std::optional<bool>(true));
        // Each of the two actions names one class only, so with both objects selected neither fits
        // and the title finds nothing.
        select({sound, matrix});
        EXPECT_EQ(lirbo_doAction("Edit", ""), std::nullopt);
    }
    // Two rounds with one run for each class. A lookup that remembered the action of an earlier
    // selection would give unequal counts.
    EXPECT_EQ(forSounds->calls.size(), 2u);
    EXPECT_EQ(forMatrices->calls.size(), 2u);

    // A selection that changed without a rebuild does not count yet, as it never did.
    select({sound});
    // These two calls change the selection without the rebuild that the fixture's select brings
    // about. The script line therefore still runs the action for the Sound, whose calls go from 2
    // to 3.
    lirbo_deselect(sound);
    lirbo_select(matrix);
    EXPECT_EQ(lirbo_doAction("Edit", ""), std::optional<bool>(true));
    EXPECT_EQ(forSounds->calls.size(), 3u);
    // Nor does an action that came after the last rebuild, until the next.
    lirbo_addAction1(classSound, 1, "Late", {}, 0, late);
    EXPECT_EQ(lirbo_doAction("Late", ""), std::nullopt);
    EXPECT_FALSE(actionTitled("Late")->executable);
    // Selecting through the fixture rebuilds, and from here on the new action takes part.
    select({sound});
    EXPECT_EQ(lirbo_doAction("Late", ""), std::optional<bool>(true));
    EXPECT_FALSE(actionTitled("Edit")->visible);  // the Matrix's: the whole table is of this selection
    EXPECT_TRUE(actionTitled("Late")->executable);
}

TEST_F(ActionsTest, ChecksTheSelectionAgainstEveryActionOfACommand) {
    auto shared = probe(), single = probe(), data = probe();
    // One command behind three actions. The selection passes when it fits at least one of them, so
    // two Matrices are accepted through the second action, and a single Matrix fits none.
    lirbo_addAction1(classSound, 1, "Shared", {}, 0, shared);
    lirbo_addAction1(classMatrix, 2, "Shared", {}, 0, shared);
    lirbo_addAction1(classSimpleString, 3, "Shared", {}, 0, shared);
    lirbo_addAction2(classSound, 1, classMatrix, 0, "Single", {}, 0, single);
    lirbo_addAction1(classData, 1, "Data", {}, 0, data);
    const long sound = add<Sound>("s"), matrix1 = add<Matrix>("m"), matrix2 = add<Matrix>("n");
    select({matrix1, matrix2});
    EXPECT_TRUE(lirbo_checkSelection(shared.get()));
    select({matrix1});
    EXPECT_FALSE(lirbo_checkSelection(shared.get()));
    // With several actions there is no single requirement to spell out, so the message stays
    // short; a command with one action gets the full list, as below.
    EXPECT_EQ(Melder_getError(), "Selection changed!\n");
    Melder_clearError();
    EXPECT_FALSE(lirbo_checkSelection(single.get()));
    // Lists the classes in their stored order, Matrix before Sound, and a count of 0 as "any
    // number of". One Matrix without a Sound is refused, because the Sound is required.
    EXPECT_EQ(Melder_getError(), "Selection changed! It should be:\n   any number of Matrix objects\n"
                                 "   one Sound object\n");
    Melder_clearError();
    // One Sound with two Matrices fits "Single", since its Matrix count of 0 takes any number.
    select({sound, matrix1, matrix2});
    EXPECT_TRUE(lirbo_checkSelection(single.get()));
    EXPECT_FALSE(lirbo_checkSelection(data.get()));
    // The name of classData is left out of the message, which leaves two blanks between "one" and
    // "object".
    EXPECT_EQ(Melder_getError(), "Selection changed! It should be:\n   one  object\n");
    Melder_clearError();
    EXPECT_TRUE(lirbo_checkSelection(probe().get()));  // a command of no action has no selection to fit
}

TEST_F(ActionsTest, AddsAndReplacesScriptActionsByClassNames) {
    lirbo_setPhase(2);
    lirbo_addAction1(classSound, 0, "Built in", {}, 0, probe());
    ASSERT_TRUE(lirbo_addActionScript("Sound", 1, "Matrix", 0, "", 0, "Mine", "", 1, "/tmp/mine.lirbo"));
    // Registered after "Mine", yet it goes right behind the action that it names.
    ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "First", "Built in", 0, "/tmp/first.lirbo"));
    // Unlike a built-in registration, a script's action that names an unknown title is not refused
    // but goes to the end. An empty script path makes it a label, which has no command.
    ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Label", "No such title", 0, ""));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Built in", "First", "Mine", "Label"}));
    const Action *mine = actionTitled("Mine");
    EXPECT_EQ(mine->classes[0].klas, &classMatrix);
    EXPECT_EQ(mine->classes[1].klas, &classSound);
    EXPECT_EQ(mine->classes[1].count, 1);
    EXPECT_EQ(mine->depth, 1);
    EXPECT_EQ(mine->phaseAdded, 2);
    EXPECT_EQ(mine->script, "/tmp/mine.lirbo");
    EXPECT_NE(mine->command, nullptr);
    EXPECT_EQ(actionTitled("Label")->command, nullptr);
    EXPECT_EQ(actionTitled("Built in")->sequenceNumber, 0);
    // Script actions get rising sequence numbers in the order in which they were added, here Mine,
    // First, Label, whatever their position in the table. A built-in action keeps 0.
    const long first = actionTitled("First")->sequenceNumber, label = actionTitled("Label")->sequenceNumber;
    EXPECT_GT(first, mine->sequenceNumber);
    EXPECT_GT(label, first);

    // The same title for the same classes, named in the other order, replaces the earlier action.
    // The old one leaves its place, the new one goes to the end with a higher number than "Label"
    // had, and the table still holds four actions.
    ASSERT_TRUE(lirbo_addActionScript("Matrix", 0, "Sound", 0, "", 0, "Mine", "", 0, "/tmp/other.lirbo"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Built in", "First", "Label", "Mine"}));
    EXPECT_EQ(actionTitled("Mine")->script, "/tmp/other.lirbo");
    EXPECT_GT(actionTitled("Mine")->sequenceNumber, label);

    // What is added in phase 1 counts as part of the program itself, so even an action with a
    // script gets sequence number 0.
    lirbo_setPhase(1);
    ASSERT_TRUE(lirbo_addActionScript("Data", 0, "", 0, "", 0, "Early", "", 0, "/tmp/early.lirbo"));
    EXPECT_EQ(actionTitled("Early")->sequenceNumber, 0);
    EXPECT_EQ(actionTitled("Early")->classes[0].klas, &classData);
}

TEST_F(ActionsTest, RefusesScriptActionsWithTheirMessages) {
    EXPECT_FALSE(lirbo_addActionScript("Sound", 0, "Nonsense", 0, "", 0, "Title", "", 0, "/tmp/x.lirbo"));
    EXPECT_EQ(Melder_getError(), "(Thing_classFromClassName:) Class \"Nonsense\" not recognized.\n");
    Melder_clearError();
    EXPECT_FALSE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "", "", 0, "/tmp/x.lirbo"));
    EXPECT_EQ(Melder_getError(), "lirbo_addActionScript: command with callback has no title. Classes: Sound  .\n");
    Melder_clearError();
    EXPECT_FALSE(lirbo_addActionScript("", 0, "", 0, "", 0, "Title", "", 0, "/tmp/x.lirbo"));
    EXPECT_EQ(Melder_getError(), "lirbo_addActionScript: command \"Title\" has no first class.\n");
    Melder_clearError();
    // None of the refusals left an action behind, so a caller that goes on after the error works
    // with an unchanged table.
    EXPECT_EQ(lirbo_getNumberOfActions(), 0);
}

TEST_F(ActionsTest, HidesShowsAndRemovesByClassesAndTitle) {
    lirbo_addAction2(classSound, 1, classMatrix, 1, "Draw...", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "Play", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "Keep", {}, commands::unhidable(), probe());
    // From phase 2 on, hiding or showing marks the action as changed by the user; the same call in
    // phase 1, further down, leaves no mark.
    lirbo_setPhase(2);
    EXPECT_TRUE(lirbo_hideActionByNames("Sound", "Matrix", "", "Draw..."));
    EXPECT_TRUE(actionTitled("Draw...")->hidden);
    EXPECT_TRUE(actionTitled("Draw...")->changedByUser);
    EXPECT_TRUE(lirbo_hideAction(&classMatrix, &classSound, nullptr, "Draw..."));
    EXPECT_TRUE(actionTitled("Draw...")->changedByUser);  // hidden already: no change, no mark
    // The classes are found in any order and with the empty place anywhere: an empty place,
    // Matrix, Sound means the same action as Sound, Matrix above.
    EXPECT_TRUE(lirbo_showAction(nullptr, &classMatrix, &classSound, "Draw..."));
    EXPECT_FALSE(actionTitled("Draw...")->hidden);
    EXPECT_FALSE(actionTitled("Draw...")->changedByUser);  // hidden and shown again: nothing to save
    EXPECT_TRUE(lirbo_hideAction(&classSound, nullptr, nullptr, "Keep"));
    EXPECT_TRUE(actionTitled("Keep")->hidden);  // only the button editor keeps unhidable actions
    lirbo_setPhase(1);
    EXPECT_TRUE(lirbo_hideAction(&classSound, nullptr, nullptr, "Play"));
    EXPECT_FALSE(actionTitled("Play")->changedByUser);

    // "Play" exists, but only for Sound alone; the classes are part of what identifies an action.
    // The message gives them in alphabetical order, not as they were passed.
    EXPECT_FALSE(lirbo_hideAction(&classSound, &classMatrix, nullptr, "Play"));
    EXPECT_EQ(Melder_getError(), "(lirbo_hideAction:) Action command \"Matrix & Sound: Play\" not found.\n");
    Melder_clearError();
    EXPECT_FALSE(lirbo_showActionByNames("Sound", "", "", "Missing"));
    EXPECT_EQ(Melder_getError(), "(lirbo_showAction:) Action command \"Sound: Missing\" not found.\n");
    Melder_clearError();
    // A class name that does not exist fails before any action is looked up, so the message is
    // about the class and not about the action.
    EXPECT_FALSE(lirbo_hideActionByNames("Sonud", "", "", "Play"));
    EXPECT_EQ(Melder_getError(), "(Thing_classFromClassName:) Class \"Sonud\" not recognized.\n");
    Melder_clearError();

    EXPECT_TRUE(lirbo_removeAction(&classMatrix, &classSound, nullptr, "Draw..."));
    // The second removal fails because the first one really took the action out of the table.
    EXPECT_FALSE(lirbo_removeAction(&classMatrix, &classSound, nullptr, "Draw..."));
    EXPECT_EQ(Melder_getError(), "(lirbo_removeAction:) Action command \"Matrix & Sound: Draw...\" not found.\n");
    Melder_clearError();
    EXPECT_EQ(titles(), (std::vector<std::string>{"Play", "Keep"}));
}

TEST_F(ActionsTest, KeepsTheMenusAndTheListHighlightWhileAScriptRuns) {
    makeWindow();
    lirbo_addAction1(classSound, 0, "Play", {}, 0, probe());
    const long sound = add<Sound>("s");
    select({sound});
    EXPECT_EQ(shownIn(dynamicMenu()), std::vector<std::string>{"Play"});
    lirbo_hideMenus();
    EXPECT_TRUE(lirbo_menusAreHidden());
    // Hiding the menus takes the dynamic menu away altogether, so there is no widget to ask for
    // until they are shown again.
    EXPECT_EQ(dynamicMenu(), nullptr);
    select({});
    EXPECT_EQ(dynamicMenu(), nullptr);  // nothing is built, but scripts see the flags
    EXPECT_FALSE(actionTitled("Play")->executable);
    select({sound});
    EXPECT_TRUE(actionTitled("Play")->executable);
    lirbo_hideMenus();  // a script that runs a script
    // Hiding is not counted: after two calls to hide, one call to show brings the menu back, built
    // for the present selection.
    lirbo_showMenus();
    EXPECT_FALSE(lirbo_menusAreHidden());
    EXPECT_EQ(shownIn(dynamicMenu()), std::vector<std::string>{"Play"});
    // Showing menus that are already shown must not build the buttons a second time.
    lirbo_showMenus();
    EXPECT_EQ(shownIn(dynamicMenu()), std::vector<std::string>{"Play"});
}

// The dynamic menu

TEST_F(ActionsTest, ShowsNothingWithoutASelection) {
    makeWindow();
    lirbo_addAction1(classData, 0, "Write to text file...", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "Play", {}, 0, probe());
    // The list must not be empty here, so that the test is about a missing selection and not about
    // missing objects.
    add<Sound>("s");
    select({});
    EXPECT_TRUE(shownIn(dynamicMenu()).empty());
    EXPECT_TRUE(shownIn(writeMenu()).empty());
    // With nothing to offer, the Write menu as a whole is made insensitive; it becomes usable
    // again when an object is selected and the Data action fits it.
    EXPECT_TRUE(writeCascade->insensitive);
    // 1 is the position in the list of the Sound added above.
    select({1});
    EXPECT_FALSE(writeCascade->insensitive);
}

TEST_F(ActionsTest, BuildsLabelsSubmenusSeparatorsAndInsensitiveButtons) {
    makeWindow();
    // Two builders that write into the same table: one makes actions for any number of Sounds, the
    // other for exactly one. Their calls are interleaved because the order of registration is the
    // order in the menu.
    commands::ActionRows sounds{{&classSound, 0}}, oneSound{{&classSound, 1}};
    sounds.header("Sound help");  // a label: nothing nests under it
    oneSound.add("Play", 0, probe());
    // At depth 0, a header that ends in " -" opens a submenu, and the rows of depth 1 after it go
    // inside. Without that ending it is only a label, as "Sound help" is.
    sounds.header("Query -");
    oneSound.add("Get duration", 1, probe());
    // A header that is only a dash becomes a separator within the submenu.
    sounds.header("-", 1);
    oneSound.add("Get power", 1, probe());
    // At depth 1 a header needs no dash at the end: it opens a submenu inside "Query -" for the
    // row of depth 2 that follows.
    sounds.header("Pitch", 1);
    sounds.add("Get mean pitch", 2, probe());
    // Its only row is hidden, yet the submenu stays, with nothing in it. "Convert" at depth 0 then
    // goes back to the top level.
    sounds.header("Empty -");
    sounds.add("Hidden", commands::hidden(1), probe());
    sounds.add("Convert", 0, probe());
    lirbo_sortActions();
    const long a = add<Sound>("a"), b = add<Sound>("b");
    select({a});
    EXPECT_EQ(
        shownIn(dynamicMenu()),
        (std::vector<std::string>{"Sound help", "Play", "Query - [Get duration;-;Get power;Pitch [Get mean pitch;];]",
                                  "Empty - []", "Convert"}));
    // In this notation square brackets hold the contents of a submenu and round ones mark what is
    // insensitive. With two Sounds, the actions for one Sound stay in place but cannot be used,
    // while the headers and "Get mean pitch" do not change.
    select({a, b});
    EXPECT_EQ(shownIn(dynamicMenu()), (std::vector<std::string>{"Sound help", "(Play)",
                                                                "Query - [(Get duration);-;(Get power);Pitch [Get "
                                                                "mean pitch;];]",
                                                                "Empty - []", "Convert"}));
}

TEST_F(ActionsTest, PutsTheWriteCommandsOfTheClassBehindASeparator) {
    makeWindow();
    lirbo_addAction1(classData, 0, "Write to text file...", {}, 0, probe());
    lirbo_addAction1(classData, 0, "Write to binary file...", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "Play", {}, 0, probe());
    // Commands whose titles begin with "Write to" or "Append to" go into the Write menu and not
    // among the buttons; "Play" below is all that the dynamic menu gets.
    lirbo_addAction1(classSound, 1, "Write to WAV file...", {}, 0, probe());
    lirbo_addAction1(classSound, 1, "Append to WAV file...", {}, 0, probe());
    lirbo_sortActions();
    const long sound = add<Sound>("s"), matrix = add<Matrix>("m");
    select({sound});
    EXPECT_EQ(shownIn(writeMenu()), (std::vector<std::string>{"Write to text file...", "Write to binary file...", "-",
                                                              "Write to WAV file...", "Append to WAV file..."}));
    EXPECT_EQ(shownIn(dynamicMenu()), std::vector<std::string>{"Play"});
    select({matrix});
    // Matrix has no write commands of its own, so there must be no separator at the end with
    // nothing behind it.
    EXPECT_EQ(shownIn(writeMenu()), (std::vector<std::string>{"Write to text file...", "Write to binary file..."}));
    EXPECT_TRUE(shownIn(dynamicMenu()).empty());
}

TEST_F(ActionsTest, RebuildsAtOnceAfterEveryChangeFromTheStartOn) {
    makeWindow();
    lirbo_setPhase(2);
    lirbo_addAction1(classSound, 0, "Play", {}, 0, probe());
    ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Mine", "", 0, "/tmp/mine.lirbo"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Play", "Mine"}));
    const long sound = add<Sound>("s");
    select({sound});
    EXPECT_EQ(shownIn(dynamicMenu()), (std::vector<std::string>{"Play", "Mine"}));
    lirbo_setPhase(3);
    // Phase 3 is after the start: the new action is sorted in and the menu rebuilt within the call
    // itself. "General" belongs to Data and so moves to the front, without a call to
    // lirbo_sortActions or a new selection.
    ASSERT_TRUE(lirbo_addActionScript("Data", 0, "", 0, "", 0, "General", "", 0, "/tmp/general.lirbo"));
    EXPECT_EQ(titles(), (std::vector<std::string>{"General", "Play", "Mine"}));  // sorted at once
    EXPECT_EQ(shownIn(dynamicMenu()), (std::vector<std::string>{"General", "Play", "Mine"}));
    // Hiding rebuilds at once as well; the selection is not touched here.
    EXPECT_TRUE(lirbo_hideActionByNames("Sound", "", "", "Play"));
    EXPECT_EQ(shownIn(dynamicMenu()), (std::vector<std::string>{"General", "Mine"}));
}

TEST_F(ActionsTest, ShowsTheButtonsOfEarlierRebuildsAgainBeforeTheStartIsOver) {
    makeWindow();
    lirbo_setPhase(1);
    lirbo_addAction1(classData, 0, "Write to binary file...", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "Play", {}, 0, probe());
    lirbo_addAction1(classSound, 1, "Info", {}, 0, probe());
    lirbo_addAction1(classSound, 0, "Query -", {}, 0, nullptr);
    lirbo_addAction1(classSound, 1, "Get duration", {}, 1, probe());
    lirbo_addAction1(classSound, 0, "Write to WAV file...", {}, 0, probe());
    lirbo_sortActions();
    const long a = add<Sound>("a"), b = add<Sound>("b"), matrix = add<Matrix>("m");
    select({a});
    const std::vector<std::string> forOne{"Play", "Info", "Query - [Get duration;]"};
    EXPECT_EQ(shownIn(dynamicMenu()), forOne);
    // Remembers the widgets, to see whether later rebuilds make new ones.
    GuiWidget *play = actionTitled("Play")->button, *duration = actionTitled("Get duration")->button;
    // Selecting the Matrix in between makes the Sound buttons disappear from view, so the next
    // selection has to bring them back and does not merely leave them standing.
    select({matrix});
    EXPECT_TRUE(shownIn(dynamicMenu()).empty());
    EXPECT_EQ(shownIn(writeMenu()), std::vector<std::string>{"Write to binary file..."});
    select({a, b});
    // The button for "Info" comes back from a selection where it was sensitive to one where it is
    // not, so a button that is shown again needs its state set anew.
    EXPECT_EQ(shownIn(dynamicMenu()), (std::vector<std::string>{"Play", "(Info)", "Query - [(Get duration);]"}));
    EXPECT_EQ(shownIn(writeMenu()), (std::vector<std::string>{"Write to binary file...", "-", "Write to WAV file..."}));
    EXPECT_EQ(actionTitled("Play")->button, play);  // the same widgets, shown again
    EXPECT_EQ(actionTitled("Get duration")->button, duration);
}

// Clicks

TEST_F(ActionsTest, AClickWritesTheTitleAndRunsTheCommandUnderTheSelectionCheck) {
    makeWindow();
    auto command = probe(), failing = probe();
    failing->fails = true;
    lirbo_addAction1(classSound, 1, "To Pitch...", {}, 0, command);
    lirbo_addAction1(classSound, 0, "Fail", {}, 0, failing);
    const long sound = add<Sound>("s"), other = add<Sound>("t");
    select({sound});
    click(buttonIn(dynamicMenu(), "To Pitch..."));
    // The click passes no arguments, which the probe notes as "none", as opposed to the "text:" of
    // a script line.
    EXPECT_EQ(command->calls, std::vector<std::string>{"none"});
    EXPECT_EQ(*UiHistory_get(), "\nTo Pitch...");
    // While the command runs, a hook is in place that can tell whether the selection still fits,
    // and the probe kept a copy. The copy goes on working after the call: it allows the one Sound
    // and refuses two.
    ASSERT_TRUE(command->hookWhileRunning);
    EXPECT_TRUE(command->hookWhileRunning.allows());
    select({sound, other});
    EXPECT_FALSE(command->hookWhileRunning.allows());
    Melder_clearError();
    // The hook is in force only during the click. Left in place, it would hold a later command to
    // the selection of this one.
    EXPECT_FALSE(UiForm_getAllowExecutionHook());  // removed after the call
    click(buttonIn(dynamicMenu(), "Fail"));
    ASSERT_EQ(shownErrors.texts.size(), 1u);
    // A click has no caller to report to, so the error is shown with a closing line added, and it
    // happens at once.
    EXPECT_EQ(shownErrors.texts[0], "The probe failed.\nCommand not executed.\n");
    // The title is written even though the command failed.
    EXPECT_EQ(*UiHistory_get(), "\nTo Pitch...\nFail");
}

TEST_F(ActionsTest, SelectsWhatTheClickedCommandCreated) {
    makeWindow();
    auto command = probe();
    // The command creates an object while it runs, as the conversions do.
    command->meanwhile = [] { (void)lirbo_newObject(std::make_unique<Matrix>(), "made"); };
    lirbo_addAction1(classSound, 1, "To Matrix", {}, 0, command);
    lirbo_addAction1(classMatrix, 1, "Matrix command", {}, 0, probe());
    select({add<Sound>("s")});
    click(buttonIn(dynamicMenu(), "To Matrix"));
    EXPECT_EQ(lirbo_totalSelection(), 1);
    // The Sound is object 1 and the new Matrix object 2. After the click only the Matrix is
    // selected and the menu already offers its commands, so the user can go on with the result.
    EXPECT_TRUE(lirbo_object(2).selected);
    EXPECT_EQ(shownIn(dynamicMenu()), std::vector<std::string>{"Matrix command"});
}

TEST_F(ActionsTest, SurvivesACommandThatTakesAwayItsOwnButtonAndAction) {
    makeWindow();
    auto command = probe();
    // Kept as a bare address, which does not keep the command alive. After the click the object
    // may be gone, so the address can serve for comparison only.
    Command *raw = command.get();
    command->meanwhile = [] {
        // The command removes its own action in the middle of its run. The click must therefore
        // hold on to the command itself until the call is over, and must not touch the old action
        // or its button afterwards.
        ASSERT_TRUE(lirbo_removeAction(&classSound, nullptr, nullptr, "Vanish"));
        ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "New", "", 0, "/tmp/new.lirbo"));
    };
    // Moves the test's own reference into the table, so that nothing in the test keeps the command
    // alive once its action is removed.
    lirbo_addAction1(classSound, 0, "Vanish", {}, 0, std::move(command));
    select({add<Sound>("s")});
    click(buttonIn(dynamicMenu(), "Vanish"));
    EXPECT_EQ(shownIn(dynamicMenu()), std::vector<std::string>{"New"});
    lirbo_activateActionButton(raw);  // a click that arrives after the command is gone does nothing
    EXPECT_TRUE(shownErrors.texts.empty());
}

TEST_F(ActionsTest, RunsScriptActionsFromTheirButtonsAndFromScriptLines) {
    makeWindow();
    TemporaryFolder folder;
    const std::string plain = folder / "plain.lirbo", form = folder / "form.lirbo", failing = folder / "fail.lirbo";
    writeFile(plain, "echo done\n");
    // The form has one field, with "hi" as its standard value; the script writes what the field
    // holds.
    writeFile(form, "form Say\n   word Word hi\nendform\necho 'word$'\n");
    writeFile(failing, "Nonexistent command\n");
    ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Plain", "", 0, plain));
    ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "With form", "", 0, form));
    ASSERT_TRUE(lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Failing", "", 0, failing));
    select({add<Sound>("s")});
    click(buttonIn(dynamicMenu(), "Plain"));
    EXPECT_EQ(Melder_getInfo(), "done\n");
    EXPECT_EQ(*UiHistory_get(), "\nexecute " + plain);  // a script without a form names itself
    // A script line fills the form from its arguments and shows no dialog, so the Info text is
    // "there" and not the standard "hi".
    EXPECT_EQ(lirbo_doAction("With form", "there"), std::optional<bool>(true));
    EXPECT_EQ(Melder_getInfo(), "there\n");
    EXPECT_TRUE(shownErrors.texts.empty());
    click(buttonIn(dynamicMenu(), "Failing"));
    ASSERT_EQ(shownErrors.texts.size(), 1u);
    // Only the last line is checked, because the lines before it come from the interpreter and say
    // what went wrong in the script.
    EXPECT_TRUE(shownErrors.texts[0].ends_with("Script not executed.\n")) << shownErrors.texts[0];
    // Run from a script line, the same failure is returned as false and its message left waiting,
    // which is why it is cleared here.
    EXPECT_EQ(lirbo_doAction("Failing", ""), std::optional<bool>(false));
    Melder_clearError();
}

TEST_F(ActionsTest, ChecksTheSelectionAtOkOfADialogThatAScriptMadeFirst) {
    makeWindow();
    Commands_setDialogParent(window);
    // Takes the parent away again however the test ends, also when an ASSERT leaves it early.
    AtScopeExit noParent([] { Commands_setDialogParent(nullptr); });
    int runs = 0;
    commands::ActionRows{{&classSound, 1}}.add(
        "Scale...", 0,
        commands::withDialog(commands::dialog("Scale", commands::noHelp(), commands::positive("Factor", "2.0")),
                             [&runs](double) { return ++runs, true; }));
    const long sound = add<Sound>("s"), other = add<Sound>("t");
    select({sound});
    // The argument "3" stands for the form's field, so the command runs without a dialog. The form
    // now exists without a click ever having set the hook that checks the selection.
    EXPECT_EQ(lirbo_doAction("Scale...", "3"), std::optional<bool>(true));
    EXPECT_EQ(runs, 1);
    // Reaches through the action to the form itself, so that the dialog can be built and its OK
    // called without a person.
    auto *form = dynamic_cast<commands::FormCommand *>(actionTitled("Scale...")->command.get());
    ASSERT_NE(form, nullptr);
    UiForm_buildDialog(form->form());
    select({sound, other});
    // Two Sounds do not fit an action for one. The command does not run, the count stays at 1, and
    // the message names the dialog by the form's title "Scale", not by the title of the action.
    UiForm_okCallback(form->form(), false);
    EXPECT_EQ(runs, 1);
    ASSERT_EQ(shownErrors.texts.size(), 1u);
    EXPECT_EQ(shownErrors.texts[0],
              "Selection changed! It should be:\n   one Sound object\nCannot execute dialog `Scale'.\n");
    // A different Sound than the first, but one Sound again: the check is about classes and counts
    // and not about the same objects, so this OK runs the command.
    select({other});
    UiForm_okCallback(form->form(), false);
    EXPECT_EQ(runs, 2);
    UiForm_destroyDialog(form->form());
}

}  // namespace
