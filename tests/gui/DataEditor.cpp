/*
 * Checks the inspector, which shows the fields of a data object as rows of text and stores edited
 * rows back into it. A sample object describes itself through its field visitor; the root editor
 * lists those fields, and arrays and structures open in sub-editors that work on the same object.
 * Most tests put text in the rows, call the change function and then look at the object itself.
 * The last ones do the same with a real mouse and keyboard, and have to wait for each event to
 * arrive. Rows count from 1 by their place on the screen, so scrolling changes which field a row
 * stands for.
 */
#include "Fixture.h"
#include "support/InXServer.h"

#include "gui/DataEditor.h"
#include "gui/GuiText.h"
#include "platform/Control.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <unistd.h>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

// The order matters: an enumerated field holds the index from 0, so 1 is shown as <green>.
const char *const colourNames[] = {"red", "green", "blue"};
constexpr Enumeration colours{"Colour", colourNames};

// Not derived from Data, so it can be inspected only as part of another object: as an element of
// an array or as a member.
struct Point {
    double x = 0.0;
    long weight = 0;
    void visitFields(FieldVisitor &v) {
        v.r8("x", x);
        v.i4("weight", weight);
    }
};

struct Sample;
extern const ClassRecord classSample;
/// One field of every kind that the inspector shows.
struct Sample : Data {
    THING_CLASS(Sample)
    long numberOfValues = 3;
    int small = -7;
    // It needs more than the eight digits that its row shows, -0.10277656. Storing the shown text
    // back would change the value, which reveals whether an untouched row is stored.
    float level = -0.102776565f;
    double precise = 0.1;
    std::complex<double> z{1.5, -2.0};
    long colour = 1;
    bool on = true;
    bool asked = false;
    OptionalText label = std::string("hello");
    // The braces give the lowest and highest index, not the contents; SetUp fills in elements 1 to
    // 3.
    Array<double> values{1, 3};
    long numberOfPoints = 2;
    Array<Point> points{1, 2};
    // Without elements there is nothing to open, so its row has neither a text nor a button.
    Array<double> empty;
    long emptySize = 0;
    Point origin;

    // The order of the calls is the order of the rows, and the tests count on it, both when they
    // scroll and when they expect storing to stop at a certain row.
    void visitFields(FieldVisitor &v) override {
        v.i4("numberOfValues", numberOfValues);
        v.i2("small", small);
        v.r4("level", level);
        v.r8("precise", precise);
        v.c16("z", z);
        v.e1("colour", colour, colours);
        v.boolean("on", on);
        v.question("asked", asked);
        v.s2("label", label);
        // The upper bound is the member that was visited as a field above. The editor must notice
        // this link, because it has to refuse a new value for numberOfValues.
        v.vector("values", values, 1, numberOfValues);
        v.i4("numberOfPoints", numberOfPoints);
        // Takes a count instead of two bounds; the elements are numbered from 1.
        v.structs("points", points, numberOfPoints);
        v.i4("emptySize", emptySize);
        v.vector("empty", empty, 1, emptySize);
        v.structure("origin", origin);
    }
};
// With constinit the record is initialized at compile time, so it is ready before any code runs
// that depends on it.
constinit const ClassRecord classSample = ClassRecord::of<Sample, Data>();

struct Bare;
extern const ClassRecord classBare;
// Has no visitFields of its own, and so no fields to show.
struct Bare : Data {
    THING_CLASS(Bare)
};
constinit const ClassRecord classBare = ClassRecord::of<Bare, Data>();

class DataEditorTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        for (long i = 1; i <= 3; ++i)
            sample.values[i] = 10.0 * double(i);
        sample.points[1] = {0.5, 3};
        sample.points[2] = {-1.25, 4};
    }
    // The editors work on the sample, a member of the fixture, which is destroyed only after
    // TearDown. They are forgotten before the base class takes down its part.
    void TearDown() override {
        for (DataEditor *editor : editors)
            Editor_forget(editor);
        GuiTest::TearDown();
    }
    DataEditor *open() {
        DataEditor *me = DataEditor_create(GuiApp_getApplicationShell(), "Sample test", &sample);
        // Not an ASSERT, because those return without a value and this function has to return one.
        EXPECT_NE(me, nullptr);
        editors.push_back(me);
        return me;
    }
    /// The rows as "label = text" (text or "Open" when shown), for the shown rows only.
    static std::vector<std::string> rows(DataSubEditor *me) {
        std::vector<std::string> result;
        for (int i = 1; i <= DataSubEditor_numberOfRows; ++i) {
            DataSubEditor_FieldData &row = me->fieldData[i];
            // The editor has a fixed set of row widgets; those beyond the last field are unmanaged
            // and count as absent.
            if (!row.label->managed)
                continue;
            // The name of the label widget is also the text it shows.
            std::string line = row.label->name;
            if (row.text->managed)
                line += " = " + GuiText_getString(row.text);
            if (row.button->managed)
                line += " Open";
            result.push_back(line);
        }
        return result;
    }
    // Finds shown rows only, so a field further down has to be scrolled into view first. The
    // number is a place on the screen and no longer holds after scrolling.
    static int rowOf(DataSubEditor *me, const std::string &label) {
        for (int i = 1; i <= DataSubEditor_numberOfRows; ++i)
            if (me->fieldData[i].label->managed && me->fieldData[i].label->name == label)
                return i;
        // The test fails, but the caller still gets an index that exists in fieldData.
        ADD_FAILURE() << label;
        return 1;
    }
    Sample sample;
    std::vector<DataEditor *> editors;
};

TEST_F(DataEditorTest, ShowsEveryKindOfFieldInItsFormat) {
    DataEditor *me = open();
    EXPECT_EQ(me->numberOfFields, 16);  // the class part heading and 15 fields
    EXPECT_EQ(rows(me), (std::vector<std::string>{
                            "Class part \"Sample\":",
                            "numberOfValues = 3",
                            "small = -7",
                            "level = -0.10277656",
                            "precise = 0.10000000000000001",
                            "z = 1.5 + -2 i",
                            "colour = <green>",
                            "on = <true>",
                            "asked = <no>",
                            "label = hello",
                            "values [ ] Open",
                            "numberOfPoints = 2",
                        }));
    // Skips the 12 fields shown so far. Fields 13 to 16 remain, and the other rows must be hidden
    // instead of keeping their old contents.
    DataSubEditor_scroll(me, 12);
    EXPECT_EQ(rows(me), (std::vector<std::string>{"points [ ] Open", "emptySize = 0", "empty [ ]", "origin Open"}));
}

TEST_F(DataEditorTest, ChangeStoresOnlyTheEditedRows) {
    DataEditor *me = open();
    int changes = 0;
    // Counts messages, not fields: seven edited rows stored by one change must give a single call.
    Editor_setDataChangedCallback(me, [&changes](Editor &, Data *) { ++changes; });
    GuiText_setString(me->fieldData[rowOf(me, "small")].text, "12");
    GuiText_setString(me->fieldData[rowOf(me, "precise")].text, "2.5e-3");
    GuiText_setString(me->fieldData[rowOf(me, "z")].text, "3 + 4 i");
    GuiText_setString(me->fieldData[rowOf(me, "colour")].text, "<blue>");
    GuiText_setString(me->fieldData[rowOf(me, "on")].text, "<false>");
    GuiText_setString(me->fieldData[rowOf(me, "asked")].text, "<yes>");
    // An emptied row is stored as an empty string.
    GuiText_setString(me->fieldData[rowOf(me, "label")].text, "");
    const float levelBefore = sample.level;
    EXPECT_TRUE(DataSubEditor_change(me));
    EXPECT_EQ(sample.small, 12);
    EXPECT_EQ(sample.precise, 2.5e-3);
    EXPECT_EQ(sample.z, std::complex<double>(3.0, 4.0));
    EXPECT_EQ(sample.colour, 2);
    EXPECT_FALSE(sample.on);
    EXPECT_TRUE(sample.asked);
    EXPECT_EQ(sample.label, std::string());
    // Untouched, it keeps every bit, which "%.8g" would not.
    EXPECT_EQ(sample.level, levelBefore);
    EXPECT_EQ(changes, 1);
    // After storing, the row shows the value as read from the object.
    EXPECT_EQ(GuiText_getString(me->fieldData[rowOf(me, "small")].text), "12");
}

// A count of 1000 would make the editor walk far past the 3 elements that exist. Only this row is
// refused: the result is still true, and the row of small, which comes later, is stored.
TEST_F(DataEditorTest, RefusesToChangeACountThatSizesAnArray) {
    DataEditor *me = open();
    GuiText_setString(me->fieldData[rowOf(me, "numberOfValues")].text, "1000");
    GuiText_setString(me->fieldData[rowOf(me, "small")].text, "5");
    EXPECT_TRUE(DataSubEditor_change(me));
    EXPECT_EQ(theError(), "Changing field \"numberOfValues\" would damage the array \"values\".\n");
    EXPECT_EQ(sample.numberOfValues, 3);
    EXPECT_EQ(sample.small, 5);  // the other rows are stored
}

// A number that does not parse is refused as a dialog refuses it, and that member keeps its value.
TEST_F(DataEditorTest, UnreadableNumbersStopStoringWithTheDialogsMessage) {
    DataEditor *me = open();
    const struct {
        // 1e300 does parse as a number, but it cannot be held by the int member, so it gets a
        // message of its own.
        const char *row, *typed, *message;
    } cases[] = {
        {"precise", "abc", "abc"}, {"small", "abc", "abc"}, {"small", "1e300", "`small' must be a whole number"}};
    for (const auto &c : cases) {
        // Puts the stored values back into the rows, so that each case fails on its own text.
        // Otherwise the "abc" typed into precise would still be there in the cases after it.
        DataSubEditor_cancel(me);
        const double precise = sample.precise;
        const int small = sample.small;
        GuiText_setString(me->fieldData[rowOf(me, c.row)].text, c.typed);
        // Messages from the previous case would otherwise satisfy the searches below.
        errors.clear();
        EXPECT_FALSE(DataSubEditor_change(me)) << c.row << " " << c.typed;
        EXPECT_NE(theError().find(c.message), std::string::npos) << theError();
        EXPECT_NE(theError().find(std::string("Edit field \"") + c.row + "\" or click \"Cancel\"."), std::string::npos)
            << theError();
        EXPECT_EQ(sample.precise, precise);
        EXPECT_EQ(sample.small, small);
    }
    // A formula is a number, as in a dialog.
    DataSubEditor_cancel(me);
    GuiText_setString(me->fieldData[rowOf(me, "small")].text, "2 * 3");
    EXPECT_TRUE(DataSubEditor_change(me)) << theError();
    EXPECT_EQ(sample.small, 6);
}

// Storing goes down the rows and stops at the first that cannot be read, without undoing what came
// before. So small, in row 3, is stored, colour, in row 7, is refused, and label, in row 10, is
// not reached.
TEST_F(DataEditorTest, UnreadableEnumerationStopsStoring) {
    DataEditor *me = open();
    GuiText_setString(me->fieldData[rowOf(me, "small")].text, "1");
    GuiText_setString(me->fieldData[rowOf(me, "colour")].text, "<purple>");
    GuiText_setString(me->fieldData[rowOf(me, "label")].text, "later");
    EXPECT_FALSE(DataSubEditor_change(me));
    EXPECT_NE(theError().find("Edit field \"colour\" or click \"Cancel\"."), std::string::npos);
    EXPECT_EQ(sample.small, 1);
    EXPECT_EQ(sample.colour, 1);
    EXPECT_EQ(sample.label, std::string("hello"));
    // Cancel drops the unreadable text and shows the stored value again; small keeps its new
    // value.
    DataSubEditor_cancel(me);
    EXPECT_EQ(GuiText_getString(me->fieldData[rowOf(me, "colour")].text), "<green>");
}

TEST_F(DataEditorTest, OpensVectorsAndStructuresAndEditsThroughThem) {
    DataEditor *me = open();
    DataSubEditor_open(me, rowOf(me, "values [ ]"));
    ASSERT_EQ(me->children.size(), 1u);
    DataSubEditor *vector = me->children[0];
    EXPECT_EQ(vector->name, std::string("Sample test. values [1..3]"));
    EXPECT_EQ(rows(vector), (std::vector<std::string>{"values [1] = 10", "values [2] = 20", "values [3] = 30"}));
    // A vector has no heading row, so row 2 is element 2.
    GuiText_setString(vector->fieldData[2].text, "-0.5");
    EXPECT_TRUE(DataSubEditor_change(vector));
    EXPECT_EQ(sample.values[2], -0.5);

    // The points are field 13, just below the first 12 rows, and rowOf would not find them there.
    DataSubEditor_scroll(me, 12);
    DataSubEditor_open(me, rowOf(me, "points [ ]"));
    ASSERT_EQ(me->children.size(), 2u);
    DataSubEditor *points = me->children[1];
    // Each of the 2 elements takes a heading and 2 members, which makes 6.
    EXPECT_EQ(points->numberOfFields, 6);
    EXPECT_EQ(rows(points),
              (std::vector<std::string>{"points [1]: ---------------------------", "x = 0.5", "weight = 3",
                                        "points [2]: ---------------------------", "x = -1.25", "weight = 4"}));
    // Scrolled into the first element: it goes on at its second member, without the heading.
    DataSubEditor_scroll(points, 2);
    EXPECT_EQ(rows(points).front(), "weight = 3");
    // Row 1 now stands for field 3, the weight of the first point, since two fields have been
    // scrolled away.
    GuiText_setString(points->fieldData[1].text, "9");
    EXPECT_TRUE(DataSubEditor_change(points));
    EXPECT_EQ(sample.points[1].weight, 9);

    DataSubEditor_open(me, rowOf(me, "origin"));
    ASSERT_EQ(me->children.size(), 3u);
    DataSubEditor *origin = me->children[2];
    EXPECT_EQ(rows(origin), (std::vector<std::string>{"x = 0", "weight = 0"}));
    EXPECT_EQ(origin->scrollBar->sliderSize, origin->scrollBar->maximum);  // the slider covers everything
    GuiText_setString(origin->fieldData[1].text, "7.25");
    EXPECT_TRUE(DataSubEditor_change(origin));
    EXPECT_EQ(sample.origin.x, 7.25);

    // Closing the root closes the others.
    Editor_dataChanged(me, &sample);
    EXPECT_TRUE(me->children.empty());
}

TEST_F(DataEditorTest, RefusesClassesWithoutFields) {
    Bare bare;
    EXPECT_EQ(DataEditor_create(GuiApp_getApplicationShell(), "bare", &bare), nullptr);
    EXPECT_EQ(Melder_getError(), "(DataEditor_create:) Class \"Bare\" cannot be inspected.\n");
    // The refusal leaves its message pending; it is removed so that it does not turn up in a later
    // check.
    Melder_clearError();
}

TEST_F(DataEditorTest, OpensTheItemsOfACollection) {
    Ordered list;
    for (int i = 0; i < 100; ++i) {
        auto item = Thing_new<Sample>();
        // The value is one less than the position in the list, so item 42 holds 41 and item 41
        // holds 40. This lets the last check tell whether a neighbour was stored instead.
        item->small = short(i);
        list.item.append(std::move(item));
    }
    DataEditor *me = DataEditor_create(GuiApp_getApplicationShell(), "list", &list);
    ASSERT_NE(me, nullptr);
    editors.push_back(me);
    DataSubEditor_open(me, rowOf(me, "item [ ]"));
    ASSERT_EQ(me->children.size(), 1u);
    DataSubEditor *items = me->children[0];
    // Skips 41 items, which puts item 42 in row 1.
    DataSubEditor_scroll(items, 41);
    EXPECT_EQ(rows(items).front(), "item [42] Open");
    DataSubEditor_open(items, 1);
    // The new editor is listed with the root, although it was opened from the list of items:
    // children holds the sub-editors of every depth in order of opening.
    ASSERT_EQ(me->children.size(), 2u);
    DataSubEditor *item = me->children[1];
    EXPECT_EQ(item->name, std::string("list. item [42]"));
    GuiText_setString(item->fieldData[rowOf(item, "small")].text, "-3");
    EXPECT_TRUE(DataSubEditor_change(item));
    EXPECT_EQ(list.at<Sample>(42).small, -3);
    EXPECT_EQ(list.at<Sample>(41).small, 40);
}

TEST_F(DataEditorTest, RowsShowWholeAndApart) {
    DataEditor *me = open();
    // The sizes and places compared below are settled only when the waiting layout events have
    // been handled.
    GuiApp_processWaitingEvents();
    for (QWidget *widget : QApplication::allWidgets()) {
        if (!widget->isVisible() || widget->window()->windowTitle() != "Sample test")
            continue;
        if (qobject_cast<QLabel *>(widget)) {
            // A label narrower than its size hint would cut off its text.
            EXPECT_LE(widget->sizeHint().width(), widget->width()) << widget->property("text").toString().toStdString();
        }
        if (auto *bar = qobject_cast<QScrollBar *>(widget)) {
            EXPECT_EQ(bar->orientation(), Qt::Vertical);  // the rows never scroll sideways
        }
    }
    // The rows fit in the visible part of the scrolled window, their boxes inside the frame, clear of the scroll bar.
    const GuiWidget *board = me->fieldData[1].label->parent, *clip = board->parent->clipWindow;
    EXPECT_LE(board->x + board->width, clip->x + clip->width);
    EXPECT_LE(clip->x + clip->width, me->scrollBar->x);
    for (int i = 1; i <= DataSubEditor_numberOfRows; ++i) {
        const DataSubEditor_FieldData &row = me->fieldData[i];
        // A row has both a box and a button, but only a managed one is visible and has to keep
        // clear of the label.
        for (GuiWidget *value : {row.text, row.button})
            if (value->managed) {
                EXPECT_GE(value->x, row.label->x + row.label->width) << row.label->name;
                EXPECT_LT(value->x + value->width, board->width) << row.label->name;
            }
    }
    if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == "Sample test")
                window->grab().save(QString(folder) + "/inspector.png");
}

/// The inspector in a real X server, driven by real clicks and keys (tests/support/in-x-server runs these).
class DataEditorInXTest : public DataEditorTest {
protected:
    void SetUp() override {
        // The skip returns from here, so the base SetUp and the test itself do not run. TearDown
        // still does, and finds no editors.
        if (!inXServer::isRunning())
            GTEST_SKIP() << inXServer::skipReason;
        DataEditorTest::SetUp();
    }
    static void xdotool(const std::string &arguments) {
        // A failure returns from this function only; the test that called it goes on.
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }
    /// A real click in the middle of the widget, in the screen's pixels.
    static void click(GuiWidget *me, int dx = 0, int dy = 0) {
        QWidget *widget = qtWidget(me);
        ASSERT_NE(widget, nullptr);
        // Qt gives the position in logical pixels while xdotool wants those of the screen: at a
        // scale of 1.5, a centre at x = 100 is clicked at 150. The offsets dx and dy are logical
        // too, as they are added before scaling.
        const QPoint centre = widget->mapToGlobal(widget->rect().center() + QPoint(dx, dy));
        const double ratio = widget->devicePixelRatioF();
        xdotool("mousemove --sync " + std::to_string(std::lround(centre.x() * ratio)) + " " +
                std::to_string(std::lround(centre.y() * ratio)) + " click 1");
    }
    DataEditor *openAndShow() {
        DataEditor *me = open();
        QWidget *window = qtWidget(me->dialog)->window();
        // There is no window handle until the native window exists, so that is tested first. A
        // click before the window is exposed could miss it.
        EXPECT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        xdotool("sleep 0.2");  // the window manager has placed the window
        GuiApp_processWaitingEvents();
        if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
            QGuiApplication::primaryScreen()
                ->grabWindow(window->winId())
                .save(QString(folder) + "/inspector-in-x-scale" + QString(getenv("QT_SCALE_FACTOR")) + ".png");
        return me;
    }
};

TEST_F(DataEditorInXTest, StoresWhatIsTypedWhenChangeIsClicked) {
    DataEditor *me = openAndShow();
    const int row = rowOf(me, "precise");
    click(me->fieldData[row].text);
    // Keys go to the widget that has the focus, so typing has to wait for it.
    ASSERT_TRUE(waitFor([&] { return qtWidget(me->fieldData[row].text)->hasFocus(); }));
    // The row already holds a number; it is selected and erased first, or the digits would be
    // added to it.
    xdotool("key --delay 20 ctrl+a BackSpace type --delay 20 '0.25'");
    // The keys come in through the X server after xdotool has returned, so clicking Change at once
    // could store an incomplete number.
    ASSERT_TRUE(waitFor([&] { return GuiText_getString(me->fieldData[row].text) == "0.25"; }));
    GuiWidget *change = nullptr;
    for (GuiWidget *child : me->dialog->children())
        if (child->name == "Change")
            change = child;
    ASSERT_NE(change, nullptr);
    click(change);
    ASSERT_TRUE(waitFor([&] { return sample.precise == 0.25; }));
    EXPECT_EQ(sample.level, -0.102776565f) << "an untouched row is not stored again";
}

TEST_F(DataEditorInXTest, ScrollsWithTheMouseAndOpensAVector) {
    DataEditor *me = openAndShow();
    // A click in the scroll bar below its slider turns a page, which here is as far as the last row.
    QWidget *bar = qtWidget(me->scrollBar);
    ASSERT_NE(bar, nullptr);
    // The click lands 20 pixels above the lower end of the bar: half the height down from the
    // centre, less 20.
    click(me->scrollBar, 0, bar->height() / 2 - 20);
    ASSERT_TRUE(waitFor([&] { return me->topField > 1; }));
    // The mouse cannot scroll past the point where the last row is filled: 16 fields less 12 rows,
    // plus 1, is 5.
    EXPECT_EQ(me->topField, 5);
    EXPECT_EQ(rows(me).back(), "origin Open");
    click(me->scrollBar, 0, -(bar->height() / 2 - 20));
    ASSERT_TRUE(waitFor([&] { return me->topField == 1; }));
    click(me->fieldData[rowOf(me, "values [ ]")].button);
    ASSERT_TRUE(waitFor([&] { return me->children.size() == 1; }));
    DataSubEditor *vector = me->children[0];
    // The sub-editor is in the list before its window has appeared on the screen, so this is a
    // separate wait.
    EXPECT_TRUE(waitFor([&] { return qtWidget(vector->dialog)->window()->isVisible(); }));
    EXPECT_EQ(rows(vector)[0], "values [1] = 10");
}

}  // namespace
