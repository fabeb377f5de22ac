/*
 * Runs the Picture window's menu commands by title, as a script would, and checks what they leave
 * behind: the recording, the module's state, the toggle buttons, the Info text, the error text and
 * files. Most checks decode the flat recording into records and compare opcodes and arguments.
 * Drawings and settings open a group with a mark and the current pen, so a test either counts that
 * opening in or notes the recording's length beforehand and decodes from there. The vertical
 * ranges of the viewport commands are given from the top of the 12-inch page, while the selection
 * is held from the bottom.
 */
#include "PictureWindowFixture.h"

#include "graphics/Recording.h"
#include "graphics/TextAttributes.h"
#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiText.h"
#include "gui/UiCommand.h"
#include "shell/Actions.h"
#include "shell/Commands.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "shell/Picture.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "support/WidgetLayer.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// One record of the recording: its opcode and arguments.
struct Record {
    // Opcodes are stored as floats in the recording and converted back when it is decoded.
    int opcode;
    std::vector<float> arguments;
};

/// Each test starts from an empty recording and the initial pen settings and selection.
class PictureWindowTest : public PictureWindowFixture {
protected:
    // The state is reset first, then the commands bring the window, the selection and the world
    // window in line with it. Erasing comes last among the commands, because settings record
    // groups of their own, and the history is cleared after them all.
    void SetUp() override {
        Melder_clearError();
        lirbo_picture_state() = PictureState();
        ASSERT_TRUE(run("Mouse selects outer viewport"));
        ASSERT_TRUE(run("Select outer viewport...", "0 6 0 4"));
        ASSERT_TRUE(run("Axes...", "0 1 0 1"));
        ASSERT_TRUE(run("Erase all"));
        UiHistory_clear();
    }
    void TearDown() override { Melder_clearError(); }
    messages::Silenced<messages::Information> quietInfo;

    /// Runs the Picture window's command of that title as a script line does; false with the error stack.
    static bool run(std::string_view title, std::string_view arguments = {}) {
        // A missing result is a test failure of its own, so it cannot pass for a refused command
        // where a test expects false.
        const std::optional<bool> ran = lirbo_doMenuCommand(title, arguments);
        EXPECT_TRUE(ran.has_value()) << title;
        return ran.value_or(false);
    }
    static Graphics_Record &recording() { return lirbo_picture_get()->graphics->record; }
    /// The records from the float `from` on.
    static std::vector<Record> records(size_t from = 0) {
        std::vector<Record> result;
        const Graphics_Record &r = recording();
        // A record takes two floats plus its arguments: a line with count 4 moves the index on by
        // 6. The condition makes sure that the count can be read. The starting index must be the
        // start of a record, or arguments would be taken for opcodes.
        for (size_t i = from; i + 1 < r.size();) {
            const auto n = static_cast<size_t>(r[i + 1]);
            result.push_back(
                {static_cast<int>(r[i]), std::vector<float>(r.begin() + long(i + 2), r.begin() + long(i + 2 + n))});
            i += 2 + n;
        }
        return result;
    }
    static std::vector<int> opcodes(const std::vector<Record> &records) {
        std::vector<int> result;
        for (const Record &record : records)
            result.push_back(record.opcode);
        return result;
    }
    /// The first record with that opcode, which must be there.
    static Record first(const std::vector<Record> &records, int opcode) {
        // The earliest match wins, so for a pen setting this finds the one in the group's opening,
        // before later changes in the same group.
        for (const Record &record : records)
            if (record.opcode == opcode)
                return record;
        ADD_FAILURE() << "no record " << opcode;
        // The failure does not stop the test; the caller goes on with a record that has no
        // arguments.
        return {0, {}};
    }
    static MenuCommand *entry(std::string_view menu, std::string_view title) {
        // Menu commands are numbered from 1. Null means that no command of the Picture window has
        // this menu and title.
        for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
            MenuCommand *command = lirbo_getMenuCommand(i);
            if (command->window == "Picture" && command->menu == menu && command->title == title)
                return command;
        }
        return nullptr;
    }
    // Also false when there is no such command or it has no button, so an expectation of false
    // does not prove that the button exists.
    static bool toggleIsOn(std::string_view menu, std::string_view title) {
        MenuCommand *command = entry(menu, title);
        return command && command->button && GuiToggle_getState(command->button);
    }
    // The selection is held twice, in the module's state and in the Picture. Each call checks that
    // the two agree before it returns x1, x2, y1, y2, with y from the bottom of the page.
    static std::vector<double> selection() {
        const PictureState &s = lirbo_picture_state();
        const Picture &p = *lirbo_picture_get();
        EXPECT_EQ((std::vector<double>{s.x1, s.x2, s.y1, s.y2}), (std::vector<double>{p.x1, p.x2, p.y1, p.y2}));
        return {p.x1, p.x2, p.y1, p.y2};
    }
    /// A number that a measuring command wrote to the Info window, with its unit after it.
    static double info(std::string *unit = nullptr) {
        const std::string &text = Melder_getInfo();
        size_t end = 0;
        // stod stops behind the number and reports where, so the unit is the rest of the first
        // line with its leading space: "122.7667 mm" gives " mm". Text that does not begin with a
        // number makes it throw.
        const double value = std::stod(text, &end);
        if (unit)
            *unit = text.substr(end, text.find('\n') - end);
        return value;
    }
};

constexpr int MARK = Graphics_MARK_GROUP;
/// What every drawing's group begins with: the mark, the pen, the viewport and the world window.
const std::vector<int> GROUP_START = {MARK,
                                      Graphics_SET_FONT,
                                      Graphics_SET_FONT_SIZE,
                                      Graphics_SET_LINE_TYPE,
                                      Graphics_SET_LINE_WIDTH,
                                      Graphics_SET_COLOUR,
                                      Graphics_SET_VIEWPORT,
                                      Graphics_SET_WINDOW};

// The expected opcodes of a whole group: the common opening followed by those given.
std::vector<int> groupWith(std::initializer_list<int> more) {
    std::vector<int> result = GROUP_START;
    result.insert(result.end(), more);
    return result;
}

// ---- the window and its settings ----

TEST_F(PictureWindowTest, MenusTakeTheirCommandsAndUnknownMenusGiveTheEditMenu) {
    // A command's button has its menu as parent, so comparing parents shows in which menu the
    // command landed.
    EXPECT_EQ(lirbo_picture_resolveMenu("Pen"), entry("Pen", "Red")->button->parent);
    EXPECT_EQ(lirbo_picture_resolveMenu("Help"), entry("Help", "Search Lirbo manual...")->button->parent);
    EXPECT_EQ(lirbo_picture_resolveMenu("Nonsense"), lirbo_picture_resolveMenu("Edit"));
    EXPECT_EQ(lirbo_picture_resolveMenu("Edit"), entry("Edit", "Undo")->button->parent);
    // What a buttons file adds goes to its menu, or to the Edit menu.
    ASSERT_TRUE(lirbo_addMenuCommandScript("Picture", "Pen", "My pen", "", 0, "/tmp/pen.lirbo"));
    ASSERT_TRUE(lirbo_addMenuCommandScript("Picture", "Nowhere", "Lost", "", 0, "/tmp/lost.lirbo"));
    EXPECT_EQ(entry("Pen", "My pen")->button->parent, lirbo_picture_resolveMenu("Pen"));
    EXPECT_EQ(entry("Nowhere", "Lost")->button->parent, lirbo_picture_resolveMenu("Edit"));
    // Hidden commands still run from scripts; "Viewport..." is "Select outer viewport...".
    EXPECT_TRUE(entry("Select", "Viewport...")->hidden);
    // The pointers are compared: both entries share one command object, and with it one dialog.
    EXPECT_EQ(entry("Select", "Viewport...")->command, entry("Select", "Select outer viewport...")->command);
    EXPECT_EQ(entry("World", "Axes...")->command, entry("Margins", "Axes...")->command);
    // The vertical range 3 to 4 from the top is 12 - 4 = 8 to 12 - 3 = 9 from the bottom.
    ASSERT_TRUE(run("Viewport...", "1 2 3 4"));
    EXPECT_EQ(selection(), (std::vector<double>{1.0, 2.0, 8.0, 9.0}));
    // The Picture window's size: 6 by 9 inches of its page show.
    const GuiWidget *shell = lirbo_picture_get()->drawingArea->shell;
    EXPECT_EQ(shell->width, 6 * 72 + 22);
    EXPECT_EQ(shell->height, 9 * 72 + 24);
    // The drawing area keeps its full 12 inches, 864 pixels, although the window shows less of it.
    EXPECT_EQ(lirbo_picture_get()->drawingArea->width, 864);
}

TEST_F(PictureWindowTest, ASettingIsAGroupOfItsOwnAndTheTogglesFollowIt) {
    EXPECT_TRUE(toggleIsOn("Font", "Helvetica"));
    ASSERT_TRUE(run("Palatino"));
    EXPECT_TRUE(toggleIsOn("Font", "Palatino"));
    EXPECT_FALSE(toggleIsOn("Font", "Helvetica"));
    // The group opens with the pen from before the command, and the new setting follows as the
    // last record. Record 0 is the mark, so record 1 is the old font.
    const std::vector<Record> group = records();
    EXPECT_EQ(opcodes(group), groupWith({Graphics_SET_FONT}));
    EXPECT_EQ(group[1].arguments, std::vector<float>{0.0f});  // the font as it was
    EXPECT_EQ(group.back().arguments, std::vector<float>{4.0f});
    EXPECT_EQ(lirbo_picture_state().font, Graphics_PALATINO);

    // The Font menu has no button for size 16, so all its size buttons must go off; 24 has one,
    // and its title is itself a command.
    ASSERT_TRUE(run("Font size...", "16"));
    EXPECT_EQ(lirbo_picture_state().fontSize, 16);
    for (const char *size : {"10", "12", "14", "18", "24"})
        EXPECT_FALSE(toggleIsOn("Font", size)) << size;
    ASSERT_TRUE(run("24"));
    EXPECT_TRUE(toggleIsOn("Font", "24"));

    ASSERT_TRUE(run("Dashed line"));
    ASSERT_TRUE(run("Yellow"));
    ASSERT_TRUE(run("Line width...", "2.5"));
    EXPECT_TRUE(toggleIsOn("Pen", "Dashed line"));
    EXPECT_FALSE(toggleIsOn("Pen", "Plain line"));
    EXPECT_TRUE(toggleIsOn("Pen", "Yellow"));
    EXPECT_FALSE(toggleIsOn("Pen", "Black"));
    // The next drawing starts with the new pen.
    const size_t start = recording().size();
    ASSERT_TRUE(run("Draw inner box"));
    const std::vector<Record> box = records(start);
    EXPECT_EQ(first(box, Graphics_SET_LINE_TYPE).arguments, std::vector<float>{Graphics_DASHED});
    EXPECT_EQ(first(box, Graphics_SET_LINE_WIDTH).arguments, std::vector<float>{2.5f});
    EXPECT_EQ(first(box, Graphics_SET_COLOUR).arguments, std::vector<float>{Graphics_YELLOW});
    EXPECT_EQ(first(box, Graphics_SET_FONT_SIZE).arguments, std::vector<float>{24.0f});

    ASSERT_TRUE(run("Mouse selects inner viewport"));
    EXPECT_TRUE(lirbo_picture_get()->mouseSelectsInnerViewport);
    EXPECT_TRUE(toggleIsOn("Select", "Mouse selects inner viewport"));
    EXPECT_FALSE(toggleIsOn("Select", "Mouse selects outer viewport"));
}

TEST_F(PictureWindowTest, WhileAManualPageBorrowsTheGraphicsSettingsChangeOnlyThatGraphics) {
    // The borrowed graphics records as well, so that its opcodes can be compared below.
    auto manual = Graphics_create(600);
    (void)Graphics_startRecording(*manual);
    {
        // The borrowing lasts until the end of this block; the checks after it look at both
        // graphics once the Picture has its own back.
        PictureBorrowing borrowing(*manual);
        ASSERT_TRUE(run("Times"));
        ASSERT_TRUE(run("Draw line...", "0 0 1 1"));
    }
    EXPECT_EQ(manual->font, Graphics_TIMES);
    EXPECT_EQ(lirbo_picture_state().font, Graphics_HELVETICA);
    EXPECT_TRUE(toggleIsOn("Font", "Helvetica"));
    EXPECT_TRUE(recording().empty());  // no group mark, no raising, nothing drawn in the Picture
    std::vector<int> manualOpcodes;
    // The same walk over opcode, count and arguments as in records(), on the other graphics'
    // recording.
    for (size_t i = 0; i + 1 < manual->record.size(); i += 2 + static_cast<size_t>(manual->record[i + 1]))
        manualOpcodes.push_back(static_cast<int>(manual->record[i]));
    EXPECT_EQ(manualOpcodes,
              (std::vector<int>{Graphics_SET_FONT, Graphics_SET_INNER, Graphics_LINE, Graphics_UNSET_INNER}));
}

TEST_F(PictureWindowTest, ViewportDialogsTakeTheirRangesInAnyOrderAndRefuseEmptyOnes) {
    // Both ranges are given backwards and come out sorted: 0 to 4 from the top is 8 to 12 from the
    // bottom.
    ASSERT_TRUE(run("Select outer viewport...", "6 0 4 0"));
    EXPECT_EQ(selection(), (std::vector<double>{0.0, 6.0, 8.0, 12.0}));
    // Font size 10: margins of 10 * 4.2 / 72 and 10 * 2.8 / 72 inches around the inner viewport.
    for (const char *range : {"0 6 0 4", "6 0 4 0"}) {
        // The command is given the inner viewport, but the selection is the outer one, so it grows
        // by the margins: 8 - 0.3889 = 7.6111 and 12 + 0.3889 = 12.3889, which is beyond the
        // page's edge.
        ASSERT_TRUE(run("Select inner viewport...", range));
        const std::vector<double> s = selection();
        EXPECT_NEAR(s[0], -0.583333, 1e-6);
        EXPECT_NEAR(s[1], 6.583333, 1e-6);
        EXPECT_NEAR(s[2], 7.611111, 1e-6);
        EXPECT_NEAR(s[3], 12.388889, 1e-6);
    }
    EXPECT_FALSE(UiHistory_get().has_value());  // the Picture's callback was not told
    // Equal edges are refused, horizontally here and vertically below, each with its own message;
    // the error is cleared in between so that the whole text can be compared.
    EXPECT_FALSE(run("Select inner viewport...", "3 3 0 4"));
    EXPECT_EQ(Melder_getError(),
              "The left and right edges of the viewport cannot be equal.\nPlease change the horizontal range.\n");
    Melder_clearError();
    EXPECT_FALSE(run("Select outer viewport...", "0 6 2 2"));
    EXPECT_EQ(Melder_getError(),
              "The top and bottom edges of the viewport cannot be equal.\nPlease change the vertical range.\n");
    Melder_clearError();
    EXPECT_NEAR(selection()[0], -0.583333, 1e-6);  // unchanged
    // A narrow inner viewport: its margins are at most twice its width, which keeps them within 0.4 of the outer.
    ASSERT_TRUE(run("Select inner viewport...", "1 1.1 0 4"));
    EXPECT_NEAR(selection()[0], 0.8, 1e-12);
    EXPECT_NEAR(selection()[1], 1.3, 1e-12);
    EXPECT_NEAR(Picture_horizontalMargin(selection()[0], selection()[1], 10), 0.2, 1e-12);
}

TEST_F(PictureWindowTest, DialogsOpenWithTheWindowTheSelectionAndThePenAsTheyAre) {
    // The vertical axis is set upside down on purpose: unlike a viewport, the world window keeps
    // the order it was given.
    ASSERT_TRUE(run("Axes...", "-1 3 10 0"));
    ASSERT_TRUE(run("Select outer viewport...", "1 4 2 5"));
    ASSERT_TRUE(run("Line width...", "2.5"));
    /// The texts of the dialog's fields after the user opened it.
    auto shown = [](std::string_view menu, std::string_view title) {
        // The cast to a reference throws if the entry is not a command with a form, so a wrong
        // title or type ends the test here.
        auto &command = dynamic_cast<commands::FormCommand &>(*entry(menu, title)->command);
        // Running with a sender and no arguments opens the dialog as a user would, which is when
        // the fields are filled from the current state.
        EXPECT_TRUE(command.run(UiSender()));
        std::vector<double> values;
        // Labels and fields without a text widget hold no number and are passed over; a remaining
        // text that is not a number would make stod throw.
        for (const auto &field : command.form().field)
            if (field->text && field->type != UI_LABEL)
                values.push_back(std::stod(GuiText_getString(field->text)));
        UiForm_hide(command.form());
        return values;
    };
    EXPECT_EQ(shown("World", "Axes..."), (std::vector<double>{-1.0, 3.0, 10.0, 0.0}));
    EXPECT_EQ(shown("Select", "Select outer viewport..."), (std::vector<double>{1.0, 4.0, 2.0, 5.0}));
    const std::vector<double> inner = shown("Select", "Select inner viewport...");
    ASSERT_EQ(inner.size(), 4u);
    // The selection is the outer viewport, so the dialog shows it less the margins: 1 + 0.5833 =
    // 1.5833 on the left and 5 - 0.3889 = 4.6111 at the bottom.
    EXPECT_NEAR(inner[0], 1.0 + 10 * 4.2 / 72, 1e-6);
    EXPECT_NEAR(inner[3], 5.0 - 10 * 2.8 / 72, 1e-6);
    EXPECT_EQ(shown("Pen", "Line width..."), std::vector<double>{2.5});
    EXPECT_EQ(shown("Font", "Font size..."), std::vector<double>{10.0});
    // "Far" is off for a text at the top only.
    for (const char *side : {"left", "right", "top", "bottom"}) {
        auto &command =
            dynamic_cast<commands::FormCommand &>(*entry("Margins", std::string("Text ") + side + "...")->command);
        // The first field is the "Far" switch: 0 for the top, 1 for the three other sides. One
        // operand is a std::string so that the characters are compared and not the pointers.
        EXPECT_EQ(command.form().field[0]->integerDefaultValue, side != std::string("top")) << side;
    }
}

TEST_F(PictureWindowTest, UndoRemovesOneDrawingAtATimeAndEraseAllEverything) {
    ASSERT_TRUE(run("Draw line...", "0 0 1 1"));
    // The length after the first drawing is where the second group's mark will stand, and so where
    // the first Undo must cut.
    const size_t afterFirst = recording().size();
    ASSERT_TRUE(run("Draw circle...", "0.5 0.5 0.2"));
    ASSERT_TRUE(run("Undo"));
    EXPECT_EQ(recording().size(), afterFirst);
    ASSERT_TRUE(run("Undo"));
    EXPECT_TRUE(recording().empty());
    // Without a mark, nothing changes; the records of the preferences stay.
    Graphics_setFontSize(*lirbo_picture_get()->graphics, 12);
    ASSERT_TRUE(run("Undo"));
    EXPECT_EQ(opcodes(records()), std::vector<int>{Graphics_SET_FONT_SIZE});
    ASSERT_TRUE(run("Draw inner box"));
    ASSERT_TRUE(run("Erase all"));
    EXPECT_TRUE(recording().empty());
}

TEST_F(PictureWindowTest, PreferencesAreReadIntoTheModuleAndAFontOutsideTheTablesBecomesHelvetica) {
    TemporaryFolder folder;
    const std::string path = folder / "Preferences.ini";
    writeFile(path, "Picture.font: 7\nPicture.fontSize: 14\nPicture.mouseSelectsInnerViewport: 1\n");
    // The order matters: lirbo_picture_prefs comes before the file is read, and
    // lirbo_picture_prefsChanged after it. Reading alone stores the font as the file has it, 7;
    // the last call replaces it and brings the toggles, the Picture and the recording in line.
    lirbo_picture_prefs();
    Resources_read(Melder_relativePathToFile(path));
    EXPECT_EQ(lirbo_picture_state().font, 7);
    lirbo_picture_prefsChanged();
    EXPECT_EQ(lirbo_picture_state().font, Graphics_HELVETICA);
    EXPECT_TRUE(toggleIsOn("Font", "Helvetica"));
    EXPECT_TRUE(toggleIsOn("Font", "14"));
    EXPECT_TRUE(toggleIsOn("Select", "Mouse selects inner viewport"));
    EXPECT_TRUE(lirbo_picture_get()->mouseSelectsInnerViewport);
    // A fresh recording begins with the font size, so that a picture file saved now holds it.
    const std::vector<Record> start = records();
    // A single record means that this font size comes without a group mark, so Undo does not
    // remove it.
    ASSERT_EQ(start.size(), 1u);
    EXPECT_EQ(start[0].opcode, Graphics_SET_FONT_SIZE);
    EXPECT_EQ(start[0].arguments, std::vector<float>{14.0f});
}

// ---- drawing ----

TEST_F(PictureWindowTest, DrawFunctionSamplesTheFormulaOverTheWholeWindowOrNothing) {
    // Equal limits, here 0 and 0, stand for the whole width of the world window, 0 to 1.
    ASSERT_TRUE(run("Draw function...", "0 0 1000 x^2 - x^4"));
    const Record function = first(records(), Graphics_FUNCTION);
    // The arguments are the number of points, the two limits and 1000 samples: 1003 in all.
    ASSERT_EQ(function.arguments.size(), 1003u);
    EXPECT_EQ(function.arguments[0], 1000.0f);
    EXPECT_EQ(function.arguments[1], 0.0f);
    EXPECT_EQ(function.arguments[2], 1.0f);
    for (int i : {0, 1, 500, 707, 999}) {
        // The samples include both ends, so point i lies at i / 999. Point 707 is close to the top
        // of the curve, where x is about 0.7071.
        const double x = i / 999.0;
        EXPECT_FLOAT_EQ(function.arguments[3 + static_cast<size_t>(i)], static_cast<float>(x * x - x * x * x * x));
    }
    // The formula sees the attributes of the function: its domain, step and number of points.
    ASSERT_TRUE(run("Erase all"));
    ASSERT_TRUE(run("Axes...", "-1 3 0 10"));
    ASSERT_TRUE(run("Draw function...", "0 2 5 xmin + 10 * xmax + 100 * dx + 1000 * nx + col / 10"));
    const Record attributes = first(records(), Graphics_FUNCTION);
    EXPECT_EQ(attributes.arguments[1], 0.0f);
    EXPECT_EQ(attributes.arguments[2], 2.0f);
    // In the first point xmin and xmax are -1 and 3, the ends of the world window and not the
    // limits 0 and 2 of the drawing. The step dx is 2 / 4 = 0.5, nx is 5 and col is 1, which gives
    // -1 + 30 + 50 + 5000 + 0.1. The weights keep the contributions apart.
    EXPECT_FLOAT_EQ(attributes.arguments[3], -1.0f + 30.0f + 50.0f + 5000.0f + 0.1f);
    ASSERT_TRUE(run("Erase all"));
    // One point makes no curve: the command succeeds but records nothing, not even a group's
    // opening.
    ASSERT_TRUE(run("Draw function...", "0 0 1 x"));
    EXPECT_TRUE(recording().empty());
    // The formula is refused before anything is recorded, so the recording stays empty.
    EXPECT_FALSE(run("Draw function...", "0 0 10 x +* 2"));
    EXPECT_TRUE(Melder_hasError());
    Melder_clearError();
    EXPECT_TRUE(recording().empty());
}

TEST_F(PictureWindowTest, PaintingTakesAGreyOrAColourCodeAndPaintsUnknownCodesBlack) {
    struct Case {
        const char *colour;
        int opcode;
        float value;
        bool greyAfter;
    };
    // A number between 0 and 1 is a grey, so 0.99 is one but 1 is already colour code 1. Codes
    // lose their fraction, 12.5 becoming 12, and codes outside the table, 20 and -1, become 0,
    // which is black.
    for (const Case &c : {Case{"0.3", Graphics_SET_GREY, 0.3f, true}, Case{"Red", Graphics_SET_COLOUR, 2.0f, false},
                          Case{"1", Graphics_SET_COLOUR, 1.0f, false}, Case{"0.99", Graphics_SET_GREY, 0.99f, true},
                          Case{"20", Graphics_SET_COLOUR, 0.0f, false}, Case{"-1", Graphics_SET_COLOUR, 0.0f, false},
                          Case{"12.5", Graphics_SET_COLOUR, 12.0f, false}}) {
        ASSERT_TRUE(run("Erase all"));
        ASSERT_TRUE(run("Paint rectangle...", std::string(c.colour) + " 0 1 0 1"));
        std::vector<Record> group = records();
        // The opening of the group holds a colour record too, so it is taken off; index 1 below is
        // then the colour of the painting itself.
        group.erase(group.begin(), group.begin() + long(GROUP_START.size()));
        std::vector<int> expected = {Graphics_SET_INNER, c.opcode, Graphics_PAINT_RECTANGLE};
        // A grey is followed by a return to grey 0, so that what comes after is black again; a
        // colour code has no such extra record.
        if (c.greyAfter)
            expected.push_back(Graphics_SET_GREY);
        expected.push_back(Graphics_UNSET_INNER);
        EXPECT_EQ(opcodes(group), expected) << c.colour;
        EXPECT_EQ(group[1].arguments, std::vector<float>{c.value}) << c.colour;
        if (c.greyAfter) {
            EXPECT_EQ(group[3].arguments, std::vector<float>{0.0f});
        }
    }
}

TEST_F(PictureWindowTest, TextSpecialRunsAlongTheDeviceDirectionOfAVectorAndRestoresThePen) {
    ASSERT_TRUE(run("Axes...", "0 1 0 2"));
    const size_t before = recording().size();
    ASSERT_TRUE(run("Text special...", "0.5 Centre 1 Half Courier 18 1;1 slanted"));
    const std::vector<Record> group = records(before);
    // The inner viewport is 6 - 2 * 0.5833 by 4 - 2 * 0.3889 inches; the vector (1, 1) crosses all of its width and
    // half of its height.
    const double expected = std::atan2((4.0 - 2 * 2.8 * 10 / 72) / 2.0, 6.0 - 2 * 4.2 * 10 / 72) * 180.0 / M_PI;
    // The values are collected in order of recording, so each list shows the setting before,
    // during and after the text.
    std::vector<float> rotations, fonts, sizes;
    for (const Record &r : group) {
        if (r.opcode == Graphics_SET_TEXT_ROTATION)
            rotations.push_back(r.arguments[0]);
        if (r.opcode == Graphics_SET_FONT)
            fonts.push_back(r.arguments[0]);
        if (r.opcode == Graphics_SET_FONT_SIZE)
            sizes.push_back(r.arguments[0]);
    }
    ASSERT_EQ(rotations.size(), 2u);
    // The height is 3.2222 and its half 1.6111, the width 4.8333: the angle is atan(1 / 3), about
    // 18.4 degrees. The next check rules out 45 degrees, the angle the vector would have if both
    // axes had the same scale.
    EXPECT_NEAR(rotations[0], expected, 0.5);
    EXPECT_GT(std::fabs(rotations[0] - 45.0f), 10.0f);
    EXPECT_EQ(rotations[1], 0.0f);
    // Helvetica from the group's opening, Courier for the text, then Helvetica again; the sizes go
    // from 10 to 18 and back in the same way.
    EXPECT_EQ(fonts, (std::vector<float>{0.0f, Graphics_COURIER, 0.0f}));
    EXPECT_EQ(sizes, (std::vector<float>{10.0f, 18.0f, 10.0f}));
    EXPECT_EQ(first(group, Graphics_TEXT).arguments[0], 0.5f);
    const size_t start = recording().size();
    // A plain number in place of a vector is an angle in degrees; the word after it is the text to
    // draw.
    ASSERT_TRUE(run("Text special...", "0 Left 0 Bottom Times 10 30 degrees"));
    EXPECT_EQ(first(records(start), Graphics_SET_TEXT_ROTATION).arguments[0], 30.0f);
}

TEST_F(PictureWindowTest, OneMarkAcceptsOnePercentBeyondTheWindowAndMarksNeedTwo) {
    // One percent of the range 0 to 1 is 0.01, so 1.005 is accepted and 1.02 is not.
    ASSERT_TRUE(run("One mark left...", "1.005 yes yes no"));
    EXPECT_EQ(opcodes(records()).front(), MARK);
    EXPECT_FALSE(run("One mark left...", "1.02 yes yes no"));
    EXPECT_EQ(Melder_getError(), "`Position' must be between 0 and 1.\n");
    Melder_clearError();
    // The check's own group stays, empty of drawing.
    const size_t beforeMarks = recording().size();
    // Here the number of marks is checked before a group is opened, so the length of the recording
    // does not change.
    EXPECT_FALSE(run("Marks bottom...", "1 yes yes yes"));
    EXPECT_EQ(Melder_getError(), "`Number of marks' must be at least 2.\n");
    Melder_clearError();
    EXPECT_EQ(recording().size(), beforeMarks);
    // More marks than a side shows are refused at once, also beyond the range of an int.
    for (const char *count : {"10001", "1e9", "2147483648"}) {
        EXPECT_FALSE(run("Marks left...", std::string(count) + " yes yes yes")) << count;
        EXPECT_EQ(Melder_getError(), "`Number of marks' must be at most 10000.\n") << count;
        Melder_clearError();
    }
    EXPECT_EQ(recording().size(), beforeMarks);
    // For these the test asks for a refusal with some message and leaves the wording open.
    for (const char *count : {"-2147483649", "1e300", "undefined"}) {
        EXPECT_FALSE(run("Marks top...", std::string(count) + " yes yes yes")) << count;
        EXPECT_NE(Melder_getError(), "") << count;
        Melder_clearError();
    }
    // Exactly the largest number is still accepted.
    ASSERT_TRUE(run("Marks right...", "10000 no yes no"));
    ASSERT_TRUE(run("Axes...", "0 1 1 3"));  // values from 10 to 1000 on a logarithmic axis
    // The tolerance applies to the logarithms: one percent of the range 1 to 3 is 0.02, and
    // log10(1020) is about 3.009. The logarithm of 1100 is about 3.041 and falls outside.
    ASSERT_TRUE(run("One logarithmic mark right...", "1020 yes yes no"));
    EXPECT_FALSE(run("One logarithmic mark right...", "1100 yes yes no"));
    EXPECT_EQ(Melder_getError(), "`Position' must be between 10 and 1000.\n");
    Melder_clearError();
    EXPECT_FALSE(run("Axes...", "0 0 1 3"));
    EXPECT_EQ(Melder_getError(), "Left and right must not be equal.\n");
    Melder_clearError();
    EXPECT_FALSE(run("Axes...", "0 1 3 3"));
    EXPECT_EQ(Melder_getError(), "Top and bottom must not be equal.\n");
    Melder_clearError();
}

TEST_F(PictureWindowTest, ViewportTextStandsAtTheCornerOfTheSelectionWhateverTheWindow) {
    ASSERT_TRUE(run("Axes...", "100 200 -5 5"));
    ASSERT_TRUE(run("Viewport text...", "Right Top 0 corner"));
    const std::vector<Record> group = records();
    // The text is recorded at (1, 1), the top right corner of a window from 0 to 1, and not in the
    // units of the axes set above.
    const Record text = first(group, Graphics_TEXT);
    EXPECT_EQ(text.arguments[0], 1.0f);
    EXPECT_EQ(text.arguments[1], 1.0f);
    // The last record puts the world window back, so the next drawing again uses 100 to 200 and -5
    // to 5; the graphics itself must agree, as checked below.
    EXPECT_EQ(opcodes(group).back(), Graphics_SET_WINDOW);
    EXPECT_EQ(group.back().arguments, (std::vector<float>{100.0f, 200.0f, -5.0f, 5.0f}));
    EXPECT_EQ(first(group, Graphics_SET_TEXT_ALIGNMENT).arguments, (std::vector<float>{2.0f, 2.0f}));
    const Graphics_Viewport window = Graphics_getWindow(lirbo_picture_graphics());
    EXPECT_EQ(window.x1, 100.0);
    EXPECT_EQ(window.y2, 5.0);
}

TEST_F(PictureWindowTest, TextRecordsTheAlignmentCodesOfItsChoicesAndStandsWhereTheyPutIt) {
    const char *const horizontal[] = {"Left", "Centre", "Right"}, *const vertical[] = {"Bottom", "Half", "Top"};
    double ends[3] = {0, 0, 0};
    for (int h = 0; h < 3; h++)
        for (int v = 0; v < 3; v++) {
            // Without this, first() would find the alignment of an earlier text.
            ASSERT_TRUE(run("Erase all"));
            ASSERT_TRUE(run("Text...", std::string("0.5 ") + horizontal[h] + " 0.5 " + vertical[v] + " Hello"));
            EXPECT_EQ(first(records(), Graphics_SET_TEXT_ALIGNMENT).arguments,
                      (std::vector<float>{static_cast<float>(h), static_cast<float>(v)}))
                << horizontal[h] << " " << vertical[v];
            // The graphics remembers where the last text ended. The inner loop overwrites the
            // value, which does no harm because the vertical alignment does not move text
            // sideways.
            ends[h] = lirbo_picture_graphics().textX;
        }
    // Left-aligned text begins at its point, right-aligned text ends there, centred text is half-way.
    EXPECT_GT(ends[0], 0.5);
    // For a text 0.2 wide the ends are 0.7, 0.6 and 0.5, so the centred one ends half-way between
    // the other two.
    EXPECT_NEAR(ends[1], 0.5 + (ends[0] - 0.5) / 2, 0.01);
    EXPECT_NEAR(ends[2], 0.5, 0.01);
}

// ---- measuring ----

TEST_F(PictureWindowTest, MeasuresDistancesInTheInnerViewportWithoutAGroup) {
    // The inner viewport of 0..6 inches at font size 10 is 6 - 2 * 10 * 4.2 / 72 inches wide.
    const double innerWidth_mm = (6.0 - 2.0 * 10.0 * 4.2 / 72.0) * 25.4;
    const double innerHeight_mm = (4.0 - 2.0 * 10.0 * 2.8 / 72.0) * 25.4;
    std::string unit;
    ASSERT_TRUE(run("Horizontal wc to mm...", "1"));
    EXPECT_NEAR(info(&unit), 122.7667, 1e-4);
    EXPECT_NEAR(info(), innerWidth_mm, 1e-9);
    EXPECT_EQ(unit, " mm");
    ASSERT_TRUE(run("Horizontal mm to wc...", "10"));
    EXPECT_NEAR(info(&unit), 10.0 / innerWidth_mm, 1e-12);
    EXPECT_EQ(unit, "");
    // The vertical window is now 2 units high, so one unit is half the inner height, and 10 mm are
    // 20 / height units.
    ASSERT_TRUE(run("Axes...", "0 1 0 2"));
    // Taken after the Axes command, so that nothing it records counts against the measuring
    // commands.
    const size_t afterAxes = recording().size();
    ASSERT_TRUE(run("Vertical wc to mm...", "1"));
    EXPECT_NEAR(info(), innerHeight_mm / 2.0, 1e-9);
    ASSERT_TRUE(run("Vertical mm to wc...", "10"));
    EXPECT_NEAR(info(), 20.0 / innerHeight_mm, 1e-12);
    ASSERT_TRUE(run("Text width (mm)...", "Hello world"));
    const double width_mm = info();
    ASSERT_TRUE(run("Text width (wc)...", "Hello world"));
    // The horizontal window is 1 wide, so a width in world units times the inner width in
    // millimetres must give the first result.
    EXPECT_NEAR(info() * innerWidth_mm, width_mm, 1e-9);
    ASSERT_TRUE(run("PostScript text width (mm)...", "XIPA Hello world"));
    EXPECT_NEAR(info(), width_mm, 0.1 * width_mm);  // screen and printer fonts differ a little
    // Records without a mark are allowed here; a mark would give Undo a step in which nothing was
    // drawn.
    for (const Record &record : records(afterAxes))
        EXPECT_NE(record.opcode, MARK);
}

// ---- the file menu ----

TEST_F(PictureWindowTest, WritesAndReadsItsFilesFromScripts) {
    TemporaryFolder folder;
    ASSERT_TRUE(run("Paint rectangle...", "0.5 0 1 0 1"));
    // The square is painted before the files are written, because an empty recording is refused,
    // as checked at the end of this test.
    const std::string eps = folder.path() + "/unit.eps", picture = folder.path() + "/unit.lirpic",
                      metafile = folder.path() + "/unit.emf";
    ASSERT_TRUE(run("Write to EPS file...", eps));
    ASSERT_TRUE(run("Write to fontless EPS file (SILIPA)...", folder.path() + "/fontless.eps"));
    ASSERT_TRUE(run("Write to lirbo picture file...", picture));
    ASSERT_TRUE(run("Write to Windows metafile...", metafile));
    EXPECT_NE(readFile(eps).find("%%BoundingBox: 0 504 432 792"), std::string::npos);

    // Ghostscript finds the painted unit square in the inner viewport, 0.5833 and 0.3889 inches inside the selection.
    if (std::system("gs --version >/dev/null 2>&1") == 0) {
        // The bbox device reports on the standard error stream, which popen does not catch, so it
        // is joined to the standard output.
        const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=bbox '" + eps + "' 2>&1";
        FILE *pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        char line[256];
        // Lines that do not match the format leave the four numbers as they are, so other output
        // is ignored. The doubled signs in the format stand for two literal percent signs.
        while (std::fgets(line, sizeof line, pipe))
            (void)std::sscanf(line, "%%%%BoundingBox: %d %d %d %d", &x1, &y1, &x2, &y2);
        pclose(pipe);
        // The margins are 42 and 28 points inside the bounding box 0 504 432 792.
        EXPECT_NEAR(x1, 42, 1);
        EXPECT_NEAR(y1, 532, 1);
        EXPECT_NEAR(x2, 390, 1);
        EXPECT_NEAR(y2, 764, 1);
    }

    const size_t length = recording().size();
    ASSERT_TRUE(run("Read from lirbo picture file...", picture));
    // Reading adds to what is there and does not replace it.
    EXPECT_EQ(recording().size(), 2 * length);
    ASSERT_TRUE(run("Erase all"));
    ASSERT_TRUE(run("Read from old lirbo picture file...", picture));
    // A file read in the old form is bracketed by two records: the first sets a window of 0 to 2
    // by -1 to 1 for the file's contents, the last returns to the 12 by 12 page. Without the last
    // one, later drawings would be placed in the old window too.
    const std::vector<Record> old = records();
    EXPECT_EQ(old.front().opcode, Graphics_SET_WS_WINDOW);
    EXPECT_EQ(old.front().arguments, (std::vector<float>{0.0f, 2.0f, -1.0f, 1.0f}));
    EXPECT_EQ(old.back().opcode, Graphics_SET_WS_WINDOW);
    EXPECT_EQ(old.back().arguments, (std::vector<float>{0.0f, 12.0f, 0.0f, 12.0f}));
    EXPECT_EQ(lirbo_picture_graphics().wsWindowX2, 12.0);
    ASSERT_TRUE(run("Erase all"));
    // Nothing is left to save after erasing, so the command fails; the message is cleared before
    // the next refusal is checked.
    EXPECT_FALSE(run("Write to lirbo picture file...", picture));
    Melder_clearError();
    EXPECT_FALSE(run("Read from lirbo picture file...", eps));
    EXPECT_NE(Melder_getError().find("is not a Lirbo picture file."), std::string::npos);
    Melder_clearError();
}

}  // namespace
