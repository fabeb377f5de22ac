// The Artword editor without a display: its list, fields, buttons and muscle choice, driven through its widgets.

#include "artsynth/editors/ArtwordEditor.h"

#include "gui/Fixture.h"
#include "gui/GuiList.h"
#include "gui/GuiText.h"

#include <string>
#include <vector>

namespace {

using enum Art_MUSCLE;

class ArtwordEditorTest : public EditorsOnDataTest<ArtwordEditor, Artword, ArtwordEditor_create> {
protected:
    static std::vector<std::string> shown(ArtwordEditor &me) {
        std::vector<std::string> items;
        for (int i = 1; i <= GuiList_getItemCount(me.list); i++)
            items.push_back(GuiList_getItem(me.list, i));
        return items;
    }
    static void type(ArtwordEditor &me, const std::string &time, const std::string &value) {
        GuiText_setString(me.timeField, time);
        GuiText_setString(me.valueField, value);
    }
    static void select(ArtwordEditor &me, std::vector<int> positions) {
        GuiList_deselectAllItems(me.list);
        for (int position : positions)
            GuiList_selectPos(me.list, position, false);
    }
    static std::vector<double> times(const Artword &me, Art_MUSCLE muscle) {
        const ArtwordData &entry = me.data[static_cast<size_t>(muscle)];
        return {entry.times.begin(), entry.times.end()};
    }
    static std::vector<double> targets(const Artword &me, Art_MUSCLE muscle) {
        const ArtwordData &entry = me.data[static_cast<size_t>(muscle)];
        return {entry.targets.begin(), entry.targets.end()};
    }
};

TEST_F(ArtwordEditorTest, AddsAndReplacesTargetsLineByLine) {
    auto word = Artword_create(0.5);
    ArtwordEditor *me = open(*word);
    ASSERT_TRUE(me) << Melder_getError();
    // time, then value, each in eight columns, two blanks between
    EXPECT_EQ(shown(*me), (std::vector<std::string>{"       0         0", "     0.5         0"}));

    type(*me, "0.2", "0.6");
    me->addTarget();
    type(*me, "0.1", "-0.3");
    me->addTarget();
    EXPECT_EQ(times(*word, Lungs), (std::vector<double>{0.0, 0.1, 0.2, 0.5}));
    EXPECT_EQ(targets(*word, Lungs), (std::vector<double>{0.0, -0.3, 0.6, 0.0}));
    // A line that an addition makes has one blank between its numbers.
    EXPECT_EQ(shown(*me), (std::vector<std::string>{"       0         0", "     0.1     -0.3", "     0.2      0.6",
                                                    "     0.5         0"}));

    // At the time of a target only its value changes, and its line is replaced; a time beyond the end is the end.
    type(*me, "0.2", "0.9");
    me->addTarget();
    type(*me, "7", "0.4");
    me->addTarget();
    EXPECT_EQ(times(*word, Lungs), (std::vector<double>{0.0, 0.1, 0.2, 0.5}));
    EXPECT_EQ(targets(*word, Lungs), (std::vector<double>{0.0, -0.3, 0.9, 0.4}));
    EXPECT_EQ(shown(*me), (std::vector<std::string>{"       0         0", "     0.1     -0.3", "     0.2      0.9",
                                                    "     0.5      0.4"}));

    // What is no finite number is refused with a message and changes nothing: the undefined value as the Artword
    // refuses it, a text that is no number as a dialog's field does.
    const struct {
        const char *time, *value, *message;
    } bad[] = {{"0.3", "--undefined--", "finite"},
               {"0.3", "undefined", "finite"},
               {"0.3", "1/0", "finite"},
               {"0.3", "inf", "inf"},
               {"0.3", "abc", "abc"},
               {"abc", "0.5", "abc"},
               {"0.3", "", ""}};
    for (const auto &c : bad) {
        errors.clear();
        type(*me, c.time, c.value);
        me->addTarget();
        EXPECT_NE(theError().find(c.message), std::string::npos) << c.time << " " << c.value << ": " << theError();
        EXPECT_NE(theError().find("Cannot add the target."), std::string::npos) << theError();
    }
    EXPECT_EQ(times(*word, Lungs).size(), 4U);
    EXPECT_EQ(targets(*word, Lungs), (std::vector<double>{0.0, -0.3, 0.9, 0.4}));
    EXPECT_EQ(GuiList_getItemCount(me->list), 4);
}

TEST_F(ArtwordEditorTest, RemovesTheSelectedTargetsButKeepsTheEnds) {
    auto word = Artword_create(1.0);
    for (double time : {0.2, 0.4, 0.6})
        ASSERT_TRUE(Artword_setTarget(*word, Masseter, time, time));
    ASSERT_TRUE(Artword_setTarget(*word, Masseter, 0.0, 0.5));
    ArtwordEditor *me = open(*word);
    ASSERT_TRUE(me) << Melder_getError();
    me->chooseMuscle(Masseter);
    ASSERT_EQ(GuiList_getItemCount(me->list), 5);
    // Two targets at once: removed from the last, so that the first position still means the target it showed.
    select(*me, {2, 4});
    me->removeTargets();
    EXPECT_EQ(times(*word, Masseter), (std::vector<double>{0.0, 0.4, 1.0}));
    // The first target stays, at 0.
    select(*me, {1});
    me->removeTargets();
    EXPECT_EQ(times(*word, Masseter), (std::vector<double>{0.0, 0.4, 1.0}));
    EXPECT_EQ(targets(*word, Masseter), (std::vector<double>{0.0, 0.4, 0.0}));
    EXPECT_EQ(shown(*me), (std::vector<std::string>{"       0         0", "     0.4       0.4", "       1         0"}));
    EXPECT_EQ(times(*word, Lungs).size(), 2U);  // the other muscles are untouched
}

TEST_F(ArtwordEditorTest, ChoosesOneMuscleAtATime) {
    auto word = Artword_create(1.0);
    ASSERT_TRUE(Artword_setTarget(*word, Interarytenoid, 0.5, 0.7));
    ArtwordEditor *me = open(*word);
    ASSERT_TRUE(me) << Melder_getError();
    EXPECT_TRUE(GuiToggle_getState(me->toggles[static_cast<size_t>(Lungs)]));
    GuiToggle_setState(me->toggles[static_cast<size_t>(Interarytenoid)], true, true);  // as a click does
    EXPECT_EQ(me->muscle, Interarytenoid);
    EXPECT_EQ(GuiList_getItemCount(me->list), 3);
    for (int i = Art_MUSCLE_first; i <= Art_MUSCLE_last; i++)
        EXPECT_EQ(GuiToggle_getState(me->toggles[static_cast<size_t>(i)]), i == static_cast<int>(Interarytenoid))
            << Art_MUSCLE_name(i);
    // Adding now goes to the chosen muscle.
    type(*me, "0.25", "0.1");
    me->addTarget();
    EXPECT_EQ(times(*word, Interarytenoid), (std::vector<double>{0.0, 0.25, 0.5, 1.0}));
    EXPECT_EQ(times(*word, Lungs).size(), 2U);
}

TEST_F(ArtwordEditorTest, AClickFillsTheFieldsAndAddsNothing) {
    auto word = Artword_create(0.5);
    ArtwordEditor *me = open(*word);
    ASSERT_TRUE(me) << Melder_getError();
    me->draw();
    // The middle of the 300-pixel drawing area is the middle of the box in which the targets are drawn.
    me->click(150, 150);
    EXPECT_NEAR(std::stod(GuiText_getString(me->timeField)), 0.25, 0.01);
    EXPECT_NEAR(std::stod(GuiText_getString(me->valueField)), 0.0, 0.02);
    me->click(280, 20);  // right and high: late and strong
    EXPECT_GT(std::stod(GuiText_getString(me->timeField)), 0.45);
    EXPECT_GT(std::stod(GuiText_getString(me->valueField)), 0.8);
    EXPECT_EQ(GuiText_getString(me->timeField).find('.') + 7, GuiText_getString(me->timeField).size());  // "%f"
    EXPECT_EQ(times(*word, Lungs).size(), 2U);
    EXPECT_EQ(GuiList_getItemCount(me->list), 2);
}

}  // namespace
