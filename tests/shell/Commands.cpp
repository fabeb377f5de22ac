/*
 * Exercises the templates that turn plain functions, with or without a dialog, into commands that
 * convert, query, modify, create, edit or draw. A test typically builds a command, sets the
 * selection in the shared object list, runs the command with its arguments as one text, and then
 * reads the list, the info text or the error stack. The list and the stack are global, so the
 * fixture empties both before and after a test. Objects are addressed by their position in the
 * list, counted from 1, so the order in which a test adds them matters.
 */
#include "shell/Commands.h"

#include "graphics/Graphics.h"
#include "shell/Picture.h"
#include "sound/Matrix.h"
#include "sound/Sound.h"
#include "support/Messages.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

using namespace commands;

namespace {

class CommandsTest : public ::testing::Test {
protected:
    // Leaves "a" at position 1 and "b" at position 2, both selected, each 0.5 s at 100 Hz and thus
    // 50 samples long. Tests that select nothing themselves rely on both being selected, and the
    // expected counts and positions start from these two.
    void SetUp() override {
        lirbo_removeAllObjects();
        Melder_clearError();
        for (const char *name : {"a", "b"})
            ASSERT_GT(lirbo_newObject(Sound_createSimple(0.0, 0.5, 100.0), name), 0);
        lirbo_updateSelection();
    }
    void TearDown() override {
        lirbo_removeAllObjects();
        Melder_clearError();
    }
};

// Ignores the samples of its source and fills the new sound with one constant, so that a single
// sample proves which arguments arrived. The unnamed string has to be in the signature because the
// dialog it is paired with has a word field at that place. 1.0 / me.dx gives back the sampling
// frequency.
Owned<Sound> scaled(const Sound &me, double factor, long offset, const std::string &, bool negate) {
    auto thee = Sound_createSimple(me.xmin, me.xmax, 1.0 / me.dx);
    for (long i = 1; i <= thee->nx; i++)
        thee->z[1][i] = static_cast<float>((negate ? -factor : factor) + offset);
    return thee;
}

TEST(CommandDialogs, ReachTheWorkerTypedAndInOrderPastLabels) {
    auto d = dialog("Scale", noHelp(), real("Factor", "2.0"), label("", "Some text"), integer("Offset", "3"),
                    word("Name", "x"), boolean("Negate", false));
    // The label adds no type to the worker's arguments, but it does take a place among the specs.
    // That is why there are five specs and the value fields are 0, 2, 3 and 4, skipping the label
    // at 1.
    static_assert(std::is_same_v<decltype(d), Dialog<double, long, std::string, bool>>);
    EXPECT_EQ(d.specs.size(), 5u);
    EXPECT_EQ(d.valueFields, (std::vector<long>{0, 2, 3, 4}));
}

TEST(CommandDialogs, TakeGroupsOfFieldsAsTheirFields) {
    auto range = fields(real("left Time range (s)", "0.0"), real("right Time range (s)", "0.0 (= all)"));
    // Nested groups are flattened in reading order: the label is spec 0, the two range fields are
    // 1 and 2, Channel is 3 and Round is 4. The worker sees four plain arguments and nothing of
    // the grouping.
    auto d =
        dialog("Get", noHelp(), label("", "Range"), fields(range, integer("Channel", "1")), boolean("Round", true));
    static_assert(std::is_same_v<decltype(d), Dialog<double, double, long, bool>>);
    ASSERT_EQ(d.specs.size(), 5u);
    EXPECT_EQ(d.specs[2].label, "right Time range (s)");
    EXPECT_EQ(d.valueFields, (std::vector<long>{1, 2, 3, 4}));
}

TEST_F(CommandsTest, ConvertsEachSelectedObjectUnderItsOwnName) {
    auto command = convertEach(dialog("Scale", noHelp(), real("Factor", "2.0"), integer("Offset", "3"),
                                      word("Name", "x"), boolean("Negate", false)),
                               scaled, "%s_scaled");
    // The text fills the fields from left to right: Factor 1.5, Offset 1, Name y, Negate yes. Each
    // sample therefore becomes -1.5 + 1 = -0.5.
    ASSERT_TRUE(command->run(UiSender::ofText("1.5 1 y yes")));
    ASSERT_EQ(lirbo_numberOfObjects(), 4);
    EXPECT_EQ(lirbo_object(3).fullName, "Sound a_scaled");
    EXPECT_EQ(lirbo_object(4).fullName, "Sound b_scaled");
    EXPECT_FLOAT_EQ(static_cast<Sound &>(*lirbo_object(4).object).z[1][1], -1.5f + 1.0f);
    // The results take over the selection from their sources, which is what lets a next command
    // work on them.
    EXPECT_EQ(lirbo_totalSelection(), 2);
    EXPECT_TRUE(lirbo_object(3).selected && lirbo_object(4).selected);

    // A refused argument runs nothing.
    EXPECT_FALSE(command->run(UiSender::ofText("\"\" 1 y yes")));
    EXPECT_NE(Melder_getError().find("Argument `Factor' empty."), std::string::npos);
    EXPECT_EQ(lirbo_numberOfObjects(), 4);
}

TEST_F(CommandsTest, AFailingWorkerStopsTheWalkAndKeepsEarlierResults) {
    int calls = 0;
    // The name pattern has no %s here, so the source's name is not used and the result is plainly
    // "copy".
    auto command = convertEach<Sound>(
        [&](const Sound &me) -> Owned<Sound> {
            // The walk reaches "a" first and "b" second, so failing on the second call leaves one
            // finished result, at position 3, that must survive the failure.
            if (++calls == 2)
                return Melder_errorNull("Second fails.");
            return Sound_createSimple(me.xmin, me.xmax, 100.0);
        },
        "copy");
    EXPECT_FALSE(command->run(UiSender()));
    EXPECT_EQ(lirbo_numberOfObjects(), 3);
    EXPECT_EQ(lirbo_object(3).fullName, "Sound copy");
    EXPECT_NE(Melder_getError().find("Second fails."), std::string::npos);
}

TEST_F(CommandsTest, QueriesAnswerInTheInfoText) {
    // With "b" alone selected, a query has one object to answer for and the info text holds one
    // line.
    lirbo_deselectAll();
    lirbo_select(2);
    // A unit is set off by one blank whether or not it brings its own: "seconds" gives "0.5
    // seconds" and " samples" gives "50 samples". An undefined value is shown without its unit,
    // and a string answer is shown as it is.
    struct Case {
        CommandHandle command;
        std::string_view arguments, answer;
    } cases[] = {
        {query<Sound>([](const Sound &me) { return me.xmax - me.xmin; }, "seconds"), "", "0.5 seconds"},
        {query<Sound>([](const Sound &me) { return me.nx; }, " samples"), "", "50 samples"},
        {query<Sound>(
             dialog("Get", noHelp(), real("Time (s)", "0.0")),
             [](const Sound &, double time) { return time > 1.0 ? NUMundefined : time; }, "s"),
         "2", "--undefined--"},
        {query<Sound>([](const Sound &me) { return std::string(*me.name); }), "", "b"},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(c.command->run(UiSender::ofText(std::string(c.arguments))));
        // Comparing the whole text also shows that a query replaces the answer of the one before
        // it.
        EXPECT_EQ(Melder_getInfo(), std::string(c.answer) + "\n");
    }
}

TEST_F(CommandsTest, ModifiesInPlaceAndCreatesUnderTheNameField) {
    // A worker that returns nothing counts as having succeeded.
    auto setValue = modifyEach<Sound>(dialog("Set", noHelp(), real("Value", "0.0")), [](Sound &me, double value) {
        for (long i = 1; i <= me.nx; i++)
            me.z[1][i] = static_cast<float>(value);
    });
    ASSERT_TRUE(setValue->run(UiSender::ofText("0.25")));
    EXPECT_FLOAT_EQ(static_cast<Sound &>(*lirbo_object(1).object).z[1][7], 0.25f);
    EXPECT_EQ(lirbo_numberOfObjects(), 2);

    // The worker gets the name as its first argument and may ignore it: the command itself takes
    // the value of the field "Name" for the new object.
    auto make = create(dialog("Create", noHelp(), word("Name", "tone"), positive("Duration (s)", "1.0")),
                       [](const std::string &, double duration) { return Sound_createSimple(0.0, duration, 10.0); });
    ASSERT_TRUE(make->run(UiSender::ofText("beep 0.3")));
    ASSERT_EQ(lirbo_numberOfObjects(), 3);
    EXPECT_EQ(lirbo_object(3).fullName, "Sound beep");
    EXPECT_FALSE(make->run(UiSender::ofText("beep -1")));  // the field refuses
    EXPECT_EQ(lirbo_numberOfObjects(), 3);

    // Without a field "Name" the new object keeps its own name.
    auto example = create(dialog("Create example", noHelp(), positive("Duration (s)", "1.0")), [](double duration) {
        auto thee = Sound_createSimple(0.0, duration, 10.0);
        Thing_setName(*thee, "example");
        return thee;
    });
    ASSERT_TRUE(example->run(UiSender::ofText("0.3")));
    ASSERT_EQ(lirbo_numberOfObjects(), 4);
    EXPECT_EQ(lirbo_object(4).fullName, "Sound example");

    // A name from the dialog's values, and a fixed one without a dialog; a failed worker lists nothing.
    auto named = createNamed(
        dialog("Create", noHelp(), natural("Steps", "2")),
        [](long steps) { return steps > 5 ? nullptr : Sound_createSimple(0.0, 0.1 * steps, 10.0); },
        [](long steps) { return "steps" + std::to_string(steps); });
    ASSERT_TRUE(named->run(UiSender::ofText("3")));
    // Six is above the worker's limit of 5, so it returns null without any message. The command
    // must still answer false, and the name function's "steps6" never appears in the list.
    EXPECT_FALSE(named->run(UiSender::ofText("6")));
    ASSERT_TRUE(create([] { return Sound_createSimple(0.0, 0.1, 10.0); }, "fixed")->run(UiSender()));
    // Two Sounds from the fixture, then beep, example, steps3 and fixed: the refused "-1" and the
    // failed 6 added nothing.
    ASSERT_EQ(lirbo_numberOfObjects(), 6);
    EXPECT_EQ(lirbo_object(5).fullName, "Sound steps3");
    EXPECT_EQ(lirbo_object(6).fullName, "Sound fixed");
    EXPECT_EQ(lirbo_totalSelection(), 1);  // the last one made
}

TEST_F(CommandsTest, AnEditorThatNeedsTheWindowsFailsWithoutThemBeforeMakingAny) {
    // The test depends on no dialog parent being set. A test that sets one has to put it back to
    // null, or this one stops here.
    ASSERT_EQ(Commands_dialogParent(), nullptr);
    int made = 0;
    auto view = edit<Sound>(
        [&](GuiWidget *, const std::string &, Sound &) -> Editor * {
            // Returning null would make the command fail too, so the counter is what shows that
            // the worker was not called at all.
            made++;
            return nullptr;
        },
        "Cannot view a Sound from batch.");
    EXPECT_FALSE(view->run(UiSender()));
    EXPECT_EQ(made, 0);
    EXPECT_EQ(takeError(), "Cannot view a Sound from batch.\n");
}

TEST_F(CommandsTest, FindsAPairOfRelatedClassesByTheExactClassFirst) {
    // A Sound is a Vector and a Matrix: a Matrix selected with a Sound is the only object of exactly its class, and a
    // worker on Vectors takes the only selected Vector.
    lirbo_removeAllObjects();
    ASSERT_GT(lirbo_newObject(Sound_createSimple(0.0, 0.5, 100.0), "s"), 0);
    ASSERT_GT(lirbo_newObject(Matrix_createSimple(2, 3), "m"), 0);
    lirbo_updateSelection();
    // These pointers stay good through the loop below, because it removes just the results it has
    // added and not these two objects.
    const Data *sound = lirbo_object(1).object.get(), *matrix = lirbo_object(2).object.get();
    const Data *first = nullptr, *second = nullptr;
    // Records which object reached which parameter. It returns a real Sound because a null result
    // would make the command fail.
    auto note = [&](const Data &a, const Data &b) {
        first = &a, second = &b;
        return Sound_createSimple(0.0, 0.1, 100.0);
    };
    // In the first case both objects fit Matrix, and the exact match gives it "m", leaving "s" for
    // Sound. In the second no object is exactly a Vector, so "m" is settled for Matrix and "s"
    // remains for Vector. The result's name follows the order of the parameters, not that of the
    // list.
    struct Case {
        CommandHandle command;
        const Data *first, *second;
        std::string_view fullName;
    } cases[] = {
        {convertPair<Matrix, Sound>([&](const Matrix &a, const Sound &b) { return note(a, b); }), matrix, sound,
         "Sound m_s"},
        {convertPair<Vector, Matrix>([&](const Vector &a, const Matrix &b) { return note(a, b); }), sound, matrix,
         "Sound s_m"},
    };
    for (const Case &c : cases) {
        // The run before left its own result selected, so both sources have to be selected again.
        // Removing that result at the end of the loop keeps it from being selected here as a third
        // object.
        lirbo_selectAll();
        ASSERT_TRUE(c.command->run(UiSender()));
        EXPECT_EQ(first, c.first);
        EXPECT_EQ(second, c.second);
        EXPECT_EQ(lirbo_object(lirbo_numberOfObjects()).fullName, c.fullName);
        lirbo_removeObject(lirbo_numberOfObjects());
    }
}

TEST_F(CommandsTest, NamesTheResultOfTwoObjectsAsTheRowSays) {
    // Two Sounds of one name: the combined name is that name once, both names are it twice.
    lirbo_removeAllObjects();
    for (const char *name : {"a", "a"})
        ASSERT_GT(lirbo_newObject(Sound_createSimple(0.0, 0.5, 100.0), name), 0);
    ASSERT_GT(lirbo_newObject(Matrix_createSimple(2, 3), "m"), 0);
    // Taking plain Data lets the same worker serve Matrix with Sound as well as two Sounds. It
    // sets no name, so what the list shows comes from the naming rule alone.
    auto unnamed = [](const Data &, const Data &) { return Sound_createSimple(0.0, 0.1, 100.0); };
    auto named = [](const Data &, const Data &) {
        auto thee = Sound_createSimple(0.0, 0.1, 100.0);
        Thing_setName(*thee, "own");
        return thee;
    };
    // The positions are 1 and 2 for the Sounds called "a" and 3 for "m". With resultsOwnName the
    // name set by the worker stands, and a result without one is listed as "untitled".
    struct Case {
        CommandHandle command;
        std::vector<long> selection;
        std::string_view fullName;
    } cases[] = {
        {convertPair<Matrix, Sound>(unnamed), {2, 3}, "Sound m_a"},
        {convertPairNamed<Matrix, Sound>(named, resultsOwnName), {2, 3}, "Sound own"},
        {convertPairNamed<Matrix, Sound>(unnamed, resultsOwnName), {2, 3}, "Sound untitled"},
        {convertTwo<Sound>(unnamed), {1, 2}, "Sound a_a"},
        {convertTwoNamed<Sound>(unnamed, [](const std::string &first,
                                            const std::string &second) { return first + "_" + second + "_mul"; }),
         {1, 2},
         "Sound a_a_mul"},
        {convertTwoNamed<Sound>(named, resultsOwnName), {1, 2}, "Sound own"},
        {convertAll<Sound>([](Borrowed<const Sound> all) { return Sound_createSimple(0.0, double(all.size()), 10.0); },
                           "chain"),
         {1, 2},
         "Sound chain"},
    };
    for (const Case &c : cases) {
        // A successful run selects its result in place of its sources, so the selection is built
        // from nothing for each case.
        lirbo_deselectAll();
        for (long position : c.selection)
            lirbo_select(position);
        ASSERT_TRUE(c.command->run(UiSender())) << c.fullName;
        EXPECT_EQ(lirbo_object(lirbo_numberOfObjects()).fullName, c.fullName);
        lirbo_removeObject(lirbo_numberOfObjects());
    }
    lirbo_deselectAll();
    lirbo_select(2), lirbo_select(3);
    // bothNames joins the names in the order of the template arguments: Sound before Matrix gives
    // "a_m", where Matrix before Sound gave "m_a" above.
    const CommandHandle both = convertPairNamed<Sound, Matrix>(unnamed, bothNames);
    ASSERT_TRUE(both->run(UiSender()));
    EXPECT_EQ(lirbo_object(4).fullName, "Sound a_m");
}

TEST_F(CommandsTest, ACheckedDialogRefusesItsValuesBeforeAnyWorkWithItsOwnMessage) {
    long converted = 0;
    auto command = convertEach<Sound>(
        checked(dialog("Scale", noHelp(), real("Xmin", "0.0"), real("Xmax", "1.0")),
                [](double xmin, double xmax) -> bool {
                    // Written as a negation so that a NaN on either side is refused as well, since
                    // any comparison with NaN is false.
                    if (!(xmin < xmax))
                        return Melder_error("Xmin must be smaller than Xmax.");
                    return true;
                }),
        [&](const Sound &me, double, double) { return converted++, Sound_createSimple(me.xmin, me.xmax, 10.0); });
    // 1 and 0 are both valid reals, so the fields accept them and it is the check on the pair that
    // refuses, before the first Sound is converted.
    EXPECT_FALSE(command->run(UiSender::ofText("1 0")));
    EXPECT_EQ(Melder_getError(), "Xmin must be smaller than Xmax.\n");
    EXPECT_EQ(converted, 0);
    EXPECT_EQ(lirbo_numberOfObjects(), 2);
    Melder_clearError();
    ASSERT_TRUE(command->run(UiSender::ofText("0 1")));
    EXPECT_EQ(converted, 2);
}

TEST_F(CommandsTest, AQueryOfAPairAnswersForTheTwo) {
    ASSERT_GT(lirbo_newObject(Matrix_createSimple(2, 3), "m"), 0);
    lirbo_deselectAll();
    lirbo_select(2), lirbo_select(3);
    auto columns = queryPair<Sound, Matrix>(
        dialog("Get", noHelp(), integer("Extra", "0")),
        [](const Sound &sound, const Matrix &matrix, long extra) { return sound.nx + matrix.nx + extra; }, " samples");
    ASSERT_TRUE(columns->run(UiSender::ofText("1")));
    // 50 samples of "b", 3 columns of the 2 by 3 matrix and the extra 1 make 54.
    EXPECT_EQ(Melder_getInfo(), "54 samples\n");
    const CommandHandle undefined =
        queryPair<Sound, Matrix>([](const Sound &, const Matrix &) { return NUMundefined; }, "Hz");
    ASSERT_TRUE(undefined->run(UiSender()));
    EXPECT_EQ(Melder_getInfo(), "--undefined--\n");
}

TEST_F(CommandsTest, ADrawingThatRefusesItsValuesFailsAndLeavesTheSelection) {
    auto g = Graphics_create(100);
    // Makes g the place where the drawing commands draw. It is declared after g and therefore
    // destroyed before it.
    PictureBorrowing borrowing(*g);
    long drawn = 0;
    // A drawing worker may return bool to be able to refuse its values; one that returns nothing,
    // as further down, counts as successful.
    auto draw = drawEach<Sound>(dialog("Draw", noHelp(), integer("Category position", "0")),
                                [&](const Sound &, Graphics &, long position) -> bool {
                                    if (position < 0)
                                        return Melder_error("Category position must be >= 0");
                                    return drawn++, true;
                                });
    ASSERT_TRUE(draw->run(UiSender::ofText("0")));
    EXPECT_EQ(drawn, 2);
    // An integer field accepts -1, so the refusal comes from the worker, which returns before it
    // counts anything.
    EXPECT_FALSE(draw->run(UiSender::ofText("-1")));
    EXPECT_NE(Melder_getError().find("Category position must be >= 0"), std::string::npos);
    EXPECT_EQ(drawn, 2);
    // A drawing makes no new object, so the two Sounds stay selected after success and after
    // failure alike.
    EXPECT_EQ(lirbo_totalSelection(), 2);

    auto plainDraw = drawEach<Sound>([&](const Sound &, Graphics &) { drawn++; });
    ASSERT_TRUE(plainDraw->run(UiSender()));
    EXPECT_EQ(drawn, 4);

    ASSERT_GT(lirbo_newObject(Matrix_createSimple(2, 3), "m"), 0);
    lirbo_deselectAll();
    lirbo_select(2), lirbo_select(3);
    const Data *sound = lirbo_object(2).object.get(), *matrix = lirbo_object(3).object.get();
    auto pairDraw = drawPair<Matrix, Sound>(dialog("Draw", noHelp(), integer("Step", "1")),
                                            [&](const Matrix &a, const Sound &b, Graphics &, long step) -> bool {
                                                if (step < 1)
                                                    return Melder_error("Step must be at least 1.");
                                                // Adds the step when the arguments arrive in the
                                                // order of the template, and 100 when they do not: 4
                                                // + 2 = 6 is right, while swapped objects would give
                                                // 104. The list holds the Sound before the Matrix,
                                                // so the list order alone would not pass.
                                                return drawn += (&a == matrix && &b == sound ? step : 100), true;
                                            });
    ASSERT_TRUE(pairDraw->run(UiSender::ofText("2")));
    EXPECT_EQ(drawn, 6);
    EXPECT_FALSE(pairDraw->run(UiSender::ofText("0")));
    EXPECT_EQ(lirbo_totalSelection(), 2);
}

}  // namespace
