/*
 * Drives the platform layer through real Qt widgets and checks what it reports back. The control
 * tests create controls with PlatformControl::create, attach a Recorder as listener, find the Qt
 * widget behind a control with widgetOf and give that widget Qt events, so that input passes
 * through Qt before it returns as a listener call. Keys take another way: they go to one procedure
 * for the whole program, set with Platform_setKeyProcedure and taken away again in TearDown.
 * Events that are sent act at once, while those that are posted wait until the platform's event
 * loop or poll handles them.
 */
#include "platform/Control.h"
#include "platform/Application.h"
#include "platform/FileDialog.h"
#include "platform/Menu.h"
#include "support/GuiApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

// Counters start at 0, but positions and sizes at -1, which the events in these tests do not
// produce. So a test can tell that nothing was reported from a report of 0.
struct Recorder : PlatformControlListener, PlatformMenuListener {
    int activated = 0, closes = 0, exposes = 0, chosen = 0;
    int mouseX = -1, mouseY = -1, width = -1, height = -1;
    void control_activated() override { ++activated; }
    void control_closeRequested() override { ++closes; }
    void control_exposed() override { ++exposes; }
    void control_mouseDown(int x, int y, int) override { mouseX = x, mouseY = y; }
    void control_resized(int w, int h) override { width = w, height = h; }
    void menuEntry_chosen() override { ++chosen; }
};

// Looks for the widget whose dynamic property "platformControl" holds the address of the control;
// a widget without the property gives a null pointer there and is passed over. The callers use the
// result unchecked, so the control must still have its widget when they ask.
QWidget *widgetOf(PlatformControl &control) {
    for (QWidget *widget : QApplication::allWidgets())
        if (widget->property("platformControl").value<void *>() == &control)
            return widget;
    return nullptr;
}

class PlatformTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureGuiApplication(LIRBO_TEST_PLATFORM); }
    void TearDown() override {
        // The order matters: the key procedure goes first, so that events still waiting from the
        // test cannot reach its lambda, and the garbage is collected last, when those events have
        // been handled.
        Platform_setKeyProcedure(nullptr);
        Platform_processEvents(false);
        Platform_collectGarbage();
    }
};

TEST_F(PlatformTest, KeepsNumbersInTheCLocale) {
    // On Unix, Qt's application object takes the locale from the environment, which may turn the
    // decimal point into a comma for printf and strtod. Calling setlocale with a null pointer only
    // asks for the present setting.
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(PlatformTest, ReportsClicksAndClosesButNotProgramChanges) {
    auto window = PlatformControl::create(PlatformControlKind::window, nullptr);
    auto check = PlatformControl::create(PlatformControlKind::checkBox, window.get());
    Recorder windowReports, checkReports;
    window->setListener(&windowReports);
    check->setListener(&checkReports);
    window->setGeometry(50, 50, 200, 100);
    check->setGeometry(10, 10, 100, 20);
    check->show();
    window->show();
    // A change by the program must stay silent; otherwise a listener that updates its own control
    // would be called by its own change.
    check->setChecked(true);
    EXPECT_EQ(checkReports.activated, 0);
    // A click on a check box also toggles it, so the mark set two lines above goes off again while
    // the listener hears of it once.
    static_cast<QAbstractButton *>(widgetOf(*check))->click();
    EXPECT_EQ(checkReports.activated, 1);
    EXPECT_FALSE(check->isChecked());
    QCloseEvent close;
    // The close event is only a request: the listener counts it, and the window stays visible
    // until the program itself decides what to do.
    QApplication::sendEvent(widgetOf(*window), &close);
    EXPECT_EQ(windowReports.closes, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PlatformTest, ReportsOnlySizesThatTheProgramDidNotSet) {
    auto window = PlatformControl::create(PlatformControlKind::window, nullptr);
    Recorder reports;
    window->setListener(&reports);
    window->setGeometry(0, 0, 300, 200);
    window->show();
    Platform_processEvents(false);
    // Showing the window makes Qt deliver a size of 300 by 200, but the program chose that size
    // itself, so the recorder still holds its initial -1.
    EXPECT_EQ(reports.width, -1);
    // Resizes the Qt widget behind the control's back, as a user does who drags the edge; only
    // this size may reach the listener.
    widgetOf(*window)->resize(350, 200);
    Platform_processEvents(false);
    EXPECT_EQ(reports.width, 350);
    EXPECT_EQ(reports.height, 200);
}

TEST_F(PlatformTest, DrawsAreaImagesAndReportsClicksAndExposesOnce) {
    auto window = PlatformControl::create(PlatformControlKind::window, nullptr);
    auto area = PlatformControl::create(PlatformControlKind::drawingArea, window.get());
    Recorder reports;
    area->setListener(&reports);
    window->setGeometry(0, 0, 200, 200);
    area->setGeometry(10, 10, 100, 80);
    area->show();
    window->show();
    // Two requests before the event loop turns, on top of the first showing of the window, must
    // merge into a single expose.
    area->requestExpose();
    area->requestExpose();
    Platform_processEvents(false);
    EXPECT_EQ(reports.exposes, 1);
    PlatformImage image = area->image();
    ASSERT_EQ(image.width, 100);
    ASSERT_EQ(image.height, 80);
    EXPECT_EQ(image.pixels[0], 0xffffffffu);
    // Column 7 of row 5. Rows are wordsPerRow apart, which need not equal the width; if it is 100,
    // the index is 507. Inverting twice must restore the pixel: 0xffffffff becomes 0xff000000 and
    // then 0xffffffff again, with the top byte untouched.
    image.pixels[5 * image.wordsPerRow + 7] ^= 0x00ffffff;
    image.pixels[5 * image.wordsPerRow + 7] ^= 0x00ffffff;
    EXPECT_EQ(image.pixels[5 * image.wordsPerRow + 7], 0xffffffffu);
    QWidget *widget = widgetOf(*area);
    // The last button argument of a Qt mouse event is the state after the event: the left button
    // for this press, none for the release below. The drag functions are checked against that
    // change.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 40), widget->mapToGlobal(QPointF(30, 40)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    EXPECT_EQ(reports.mouseX, 30);
    EXPECT_EQ(reports.mouseY, 40);
    EXPECT_TRUE(Platform_isMouseButtonDown());
    EXPECT_TRUE(Platform_dragStep(true));
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(35, 45), widget->mapToGlobal(QPointF(35, 45)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
    // The release ends the drag, and the place where it happened, (35, 45), remains available as
    // the last mouse position.
    EXPECT_FALSE(Platform_dragStep(false));
    int x, y;
    area->lastMousePosition(x, y);
    EXPECT_EQ(x, 35);
    EXPECT_EQ(y, 45);
}

TEST_F(PlatformTest, ShowsEveryKeyToTheKeyProcedureOnceAndFirst) {
    auto window = PlatformControl::create(PlatformControlKind::window, nullptr);
    auto button = PlatformControl::create(PlatformControlKind::pushButton, window.get());
    window->setGeometry(0, 0, 200, 100);
    button->show();
    window->show();
    // Static, because the lambda captures nothing and yet has to reach it; it is emptied first,
    // since it keeps its contents if the test runs again in the same process.
    static std::vector<PlatformKeyEvent> seen;
    seen.clear();
    Platform_setKeyProcedure([](const PlatformKeyEvent &event) {
        seen.push_back(event);
        // True for Tab and false for the rest, so that both answers occur; whichever is given, a
        // key may be seen only once, also when Qt offers it to the parent window afterwards.
        return event.code == PlatformKey_tab;
    });
    // What Qt delivers, followed by what the procedure must see. In bits, 1 is Shift and 2 is
    // Control, so Control with Shift gives 3. Qt has a separate key for Shift-Tab, which must
    // arrive as Tab with bit 1 although no modifier is given. With Control-S the text is a control
    // character, so the code has to come from the key: 'S'.
    struct Case {
        int qtKey;
        Qt::KeyboardModifiers modifiers;
        const char *text;
        int code, bits;
    } cases[] = {{Qt::Key_Question, Qt::ControlModifier | Qt::ShiftModifier, "?", '?', 3},
                 {Qt::Key_Backtab, Qt::NoModifier, "", PlatformKey_tab, 1},
                 {Qt::Key_F5, Qt::NoModifier, "", PlatformKey_f1 + 4, 0},
                 {Qt::Key_S, Qt::ControlModifier, "\x13", 'S', 2},
                 {Qt::Key_Return, Qt::NoModifier, "\r", PlatformKey_return, 0}};
    QWidget *target = widgetOf(*button);
    for (const Case &c : cases) {
        QKeyEvent key(QEvent::KeyPress, c.qtKey, c.modifiers, QString::fromUtf8(c.text));
        QApplication::sendEvent(target, &key);
    }
    // Stops the test here when a key was lost or seen twice, because the loop below uses the same
    // index for both lists.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].code, cases[i].code) << i;
        EXPECT_EQ(seen[i].modifiers, cases[i].bits) << i;
        EXPECT_EQ(seen[i].target, button.get()) << i;
    }
}

TEST_F(PlatformTest, ShowsNoKeyOfAToolkitDialogOverOurWindowNorAnyKeyWhileAFileDialogIsUp) {
    auto window = PlatformControl::create(PlatformControlKind::window, nullptr);
    auto area = PlatformControl::create(PlatformControlKind::drawingArea, window.get());
    window->setGeometry(0, 0, 300, 200);
    area->setGeometry(0, 0, 300, 200);
    area->show();
    window->show();
    static int seen = 0;
    seen = 0;
    Platform_setKeyProcedure([](const PlatformKeyEvent &) { return ++seen, true; });
    // A dialog of the toolkit's own, owned by our window as a file dialog is: Return and Ctrl-A in its field are its.
    QDialog dialog(widgetOf(*window));
    QLineEdit field(&dialog);
    dialog.show();
    for (auto [key, modifiers] : {std::pair{Qt::Key_Return, Qt::NoModifier}, {Qt::Key_A, Qt::ControlModifier}}) {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&field, &press);
        // Qt offers a key that the field does not take to its parent, so the dialog itself is
        // tried as well, with a fresh event that the field has not marked.
        QKeyEvent toDialog(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&dialog, &toDialog);
    }
    EXPECT_EQ(seen, 0);
    dialog.hide();
    // While a file dialog asks, not even a key that reaches our own window counts.
    QTimer::singleShot(0, [&] {
        // Runs inside the event loop of the file dialog: the call below does not return while the
        // dialog is up, so this has to be scheduled before it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
        QApplication::sendEvent(widgetOf(*area), &press);
        // Closing the dialog unanswered makes Platform_askFileToSave return false; without this,
        // the test would wait for a person.
        QApplication::activeModalWidget()->close();
    });
    EXPECT_FALSE(Platform_askFileToSave("Save", "nothing.txt"));
    EXPECT_EQ(seen, 0);
    // Once it has gone, our window's keys reach the procedure again.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QApplication::sendEvent(widgetOf(*area), &press);
    EXPECT_EQ(seen, 1);
}

TEST_F(PlatformTest, LetsOnlyEscapeAndTheInterruptButtonThroughWhileAComputationPolls) {
    auto window = PlatformControl::create(PlatformControlKind::window, nullptr);
    auto interrupt = PlatformControl::create(PlatformControlKind::pushButton, window.get());
    auto other = PlatformControl::create(PlatformControlKind::pushButton, window.get());
    Recorder interruptReports, otherReports;
    interrupt->setListener(&interruptReports);
    other->setListener(&otherReports);
    window->setGeometry(0, 0, 200, 100);
    interrupt->setGeometry(10, 10, 80, 22);
    other->setGeometry(100, 10, 80, 22);
    interrupt->show();
    other->show();
    window->show();
    static int keys = 0;
    keys = 0;
    Platform_setKeyProcedure([](const PlatformKeyEvent &) { return ++keys, true; });
    for (PlatformControl *button : {interrupt.get(), other.get()}) {
        QWidget *widget = widgetOf(*button);
        // The middle of a button of 80 by 22, in the button's own coordinates.
        const QPointF centre(40, 11);
        // Posted rather than sent, so that the events are still waiting when the poll starts. Qt
        // deletes posted events itself, which is why they are made with new.
        QApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre),
                                                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    QApplication::postEvent(widgetOf(*other), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    QApplication::postEvent(widgetOf(*other), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    // The poll answers true because an interruption was waiting, here both the click on the button
    // and Escape. The click on the other button does not activate it, and neither key reaches the
    // key procedure, not even Escape.
    EXPECT_TRUE(Platform_pollInterruptible(interrupt.get()));
    EXPECT_EQ(interruptReports.activated, 1);
    EXPECT_EQ(otherReports.activated, 0);
    EXPECT_EQ(keys, 0);
    // An interruption is reported once: with the queue used up, the next poll answers false.
    EXPECT_FALSE(Platform_pollInterruptible(interrupt.get()));
}

TEST_F(PlatformTest, KeepsMenuEntriesInPlaceAndReportsChoices) {
    // Declared before the entries and the recorder, so that it is destroyed after them.
    PlatformMenu menu;
    Recorder reports;
    auto first = menu.insert(0, PlatformMenuEntryKind::command, "First\tCtrl-F");
    auto third = menu.insert(1, PlatformMenuEntryKind::check, "Third");
    // Inserting at position 1 again pushes "Third" on to position 2 instead of replacing it.
    auto second = menu.insert(1, PlatformMenuEntryKind::separator, "");
    EXPECT_EQ(menu.numberOfEntries(), 3);
    third->setListener(&reports);
    third->trigger();
    EXPECT_EQ(reports.chosen, 1);
    EXPECT_TRUE(third->isChecked());
    // The handle owns the entry: letting go of it takes the separator out of the menu, and the
    // count falls from 3 to 2.
    second.reset();
    EXPECT_EQ(menu.numberOfEntries(), 2);
}

}  // namespace
