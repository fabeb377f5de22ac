// The TextGrid editor in a real X server, as a new user labels speech: boundaries added with clicks in the cursor
// circle, three intervals labelled by typing (one in phonetic symbols), a boundary dragged and the drag undone, and
// the grid saved and read back.

#include "InXFixture.h"

#include "annotation/Startup.h"
#include "annotation/textgrid/TextGridEditing.h"
#include "editors/TextGridEditor.h"
#include "graphics/Graphics.h"
#include "gui/GuiApp.h"
#include "gui/GuiText.h"
#include "platform/Control.h"
#include "sound/files/SoundFiles.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <functional>
#include <unistd.h>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

class TextGridEditorInXTest : public InXEditorTest {
protected:
    /// Most of a second of events, so that the next press is no double click.
    static void pause() { inXServer::handleEventsFor(0.6); }
    /// The screen position of time t and height y (0 bottom, 1 top of the data area).
    static std::string at(TextGridEditor *me, double t, double y) {
        QWidget *widget = qtWidget(me->drawingArea);
        const double xUnits = me->xOfTime(t), yUnits = 71.0 + y * (me->height - 26.0 - 71.0);
        return inXServer::screenPosition(widget,
                                         QPoint(static_cast<int>(xUnits / me->width * widget->width()),
                                                static_cast<int>((1.0 - yUnits / me->height) * widget->height())));
    }
    static std::string centreOf(GuiWidget *me) {
        QWidget *widget = qtWidget(me);
        return inXServer::screenPosition(widget, widget->rect().center());
    }
    static long intervals(const TextGrid &tg) { return tg.intervalTier(1)->numberOfIntervals(); }
    static std::string label(const TextGrid &tg, long j) { return tg.intervalTier(1)->interval(j).text.value_or(""); }
    static void screenshot(TextGridEditor *me, const char *name) {
        if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
            QGuiApplication::primaryScreen()
                ->grabWindow(qtWidget(me->drawingArea)->window()->winId())
                .save(QString(folder) + "/" + name);
    }
};

TEST_F(TextGridEditorInXTest, LabelsThreeIntervalsDragsABoundaryUndoesAndSaves) {
    // Real speech where it is installed, else a rising tone.
    Owned<Sound> speech;
    const char *wav = "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0870.wav";
    if (std::filesystem::exists(wav))
        speech = Sound_readFromSoundFile(MelderFile{wav});
    if (!speech) {
        Melder_clearError();
        speech = Sound_createSimple(0.0, 3.0, 16000.0);
        for (long i = 1; i <= speech->nx; i++)
            speech->z[1][i] = 0.1 * std::sin(2.0 * 3.14159265358979 * (150.0 + 30.0 * i / 16000.0) * i / 16000.0);
    }
    Owned<TextGrid> tg = TextGrid_create(speech->xmin, speech->xmax, "words", "");
    TextGridEditor *me =
        TextGridEditor_create(GuiApp_getApplicationShell(), "TextGrid speech", *tg, speech.get(), nullptr);
    ASSERT_TRUE(me) << theError();
    editors.push_back(me);
    QWidget *window = qtWidget(me->drawingArea)->window();
    ASSERT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    pause();
    ASSERT_TRUE(Editor_doMenuCommand(me, "Zoom...", "0 2.5"));
    pause();

    // Two boundaries: a click in the sound puts the cursor, a click in the tier's cursor circle adds one there.
    const double y = me->soundY();
    for (double t : {0.8, 1.6}) {
        const long before = intervals(*tg);
        inXServer::xdotoolInBackground("mousemove --sync " + at(me, t, 0.8) + " click 1");
        ASSERT_TRUE(waitFor([&] { return std::fabs(me->selectionStart - t) < 0.02; }));
        pause();
        FunctionEditor_setDataViewport(me);
        const double circle = y - Graphics_verticalMmToWc(*me->graphics, 1.5);
        inXServer::xdotoolInBackground("mousemove --sync " + at(me, me->selectionStart, circle) + " click 1");
        ASSERT_TRUE(waitFor([&] { return intervals(*tg) == before + 1; })) << "no boundary at " << t;
        pause();
    }
    const double firstBoundary = tg->intervalTier(1)->interval(2).xmin;

    // Three labels: a click in the interval selects it; typing goes into the text field.
    const char *texts[] = {"hello", "\\as\\sw", "w\\ct\\:f"};
    const double middles[] = {0.4, 1.2, 2.0};
    for (int j = 0; j < 3; j++) {
        inXServer::xdotoolInBackground("mousemove --sync " + at(me, middles[j], 0.5 * y) + " click 1");
        ASSERT_TRUE(waitFor([&] { return me->selectionStart < middles[j] && me->selectionEnd > middles[j]; }));
        pause();
        inXServer::xdotoolInBackground("mousemove --sync " + centreOf(me->text) +
                                       " click 1 sleep 0.1 type --delay 30 '" + texts[j] + "'");
        ASSERT_TRUE(waitFor([&] { return label(*tg, j + 1) == texts[j]; })) << label(*tg, j + 1);
        pause();
    }

    // Ctrl-Z right after typing undoes the typing in the text field, not the last boundary; Ctrl-Shift-Z redoes it.
    inXServer::xdotoolInBackground("key ctrl+z");
    ASSERT_TRUE(waitFor([&] { return label(*tg, 3) != texts[2]; }));
    pause();
    EXPECT_EQ(intervals(*tg), 3);
    EXPECT_TRUE(std::string_view(texts[2]).starts_with(label(*tg, 3))) << label(*tg, 3);
    inXServer::xdotoolInBackground("key ctrl+shift+z");
    ASSERT_TRUE(waitFor([&] { return label(*tg, 3) == texts[2]; })) << label(*tg, 3);
    pause();

    // A drag of the first boundary by 0.2 s, then its undo with Ctrl-Z.
    inXServer::xdotoolInBackground("mousemove --sync " + at(me, firstBoundary, 0.5 * y) +
                                   " sleep 0.1 mousedown 1 sleep 0.2 mousemove " +
                                   at(me, firstBoundary + 0.1, 0.5 * y) + " sleep 0.2 mousemove " +
                                   at(me, firstBoundary + 0.2, 0.5 * y) + " sleep 0.2 mouseup 1");
    ASSERT_TRUE(waitFor([&] { return tg->intervalTier(1)->interval(2).xmin > firstBoundary + 0.15; }));
    pause();
    screenshot(me, "textgrid-editor-in-x.png");
    // The text field keeps the keyboard; once a click has put another label into it, the field has nothing of its
    // own to undo, and Ctrl-Z there is the menu's Undo, which takes back the drag.
    inXServer::xdotoolInBackground("mousemove --sync " + at(me, middles[0], 0.5 * y) + " click 1");
    ASSERT_TRUE(waitFor([&] { return GuiText_getString(me->text) == texts[0]; }));
    pause();
    inXServer::xdotoolInBackground("key ctrl+z");
    ASSERT_TRUE(waitFor([&] { return tg->intervalTier(1)->interval(2).xmin == firstBoundary; }));
    EXPECT_EQ(tg->intervalTier(1)->interval(2).xmin, firstBoundary);
    for (int j = 0; j < 3; j++)
        EXPECT_EQ(label(*tg, j + 1), texts[j]);

    // Saved from the editor and read back.
    Annotation_initLibrary();  // the grid's class is read by name
    TemporaryFolder folder;
    const std::string path = folder.path() + "/speech.TextGrid";
    ASSERT_TRUE(Editor_doMenuCommand(me, "Write TextGrid to text file...", path)) << Melder_getError();
    Owned<Data> back = Data_readFromFile(MelderFile{path});
    ASSERT_TRUE(back) << Melder_getError();
    EXPECT_TRUE(Data_equal(*back, *tg));
}

// What is typed after a click in the drawing goes to the text field, wherever the keyboard was before: nowhere yet,
// on a button, in another window.
TEST_F(TextGridEditorInXTest, KeysTypedAfterAClickInAnIntervalLandInItsLabel) {
    Owned<TextGrid> tg = TextGrid_create(0.0, 2.0, "words phones", "");
    ASSERT_TRUE(tg);
    ASSERT_TRUE(TextGrid_insertBoundary(*tg, 1, 0.5) && TextGrid_insertBoundary(*tg, 1, 1.2));
    TextGridEditor *me = TextGridEditor_create(GuiApp_getApplicationShell(), "TextGrid typing", *tg, nullptr, nullptr);
    ASSERT_TRUE(me) << theError();
    editors.push_back(me);
    QWidget *window = qtWidget(me->drawingArea)->window();
    ASSERT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    pause();

    // Right after opening.
    inXServer::xdotoolInBackground("mousemove --sync " + at(me, 0.25, 0.75) + " click 1 sleep 0.3 type --delay 30 ab");
    EXPECT_TRUE(waitFor([&] { return label(*tg, 1) == "ab"; })) << label(*tg, 1);

    // A press on a button that slides off it leaves the keyboard on the button; a click in the drawing takes it back.
    pause();
    QPushButton *button = nullptr;
    for (QPushButton *candidate : window->findChildren<QPushButton *>())
        if (candidate->text() == "all")
            button = candidate;
    ASSERT_TRUE(button);
    inXServer::xdotoolInBackground("mousemove --sync " + inXServer::screenPosition(button, button->rect().center()) +
                                   " mousedown 1 sleep 0.2 mousemove_relative --sync 0 -200 sleep 0.2 mouseup 1");
    ASSERT_TRUE(waitFor([button] { return button->hasFocus(); }));
    pause();
    inXServer::xdotoolInBackground("mousemove --sync " + at(me, 0.8, 0.75) + " click 1 sleep 0.3 type --delay 30 cd");
    EXPECT_TRUE(waitFor([&] { return label(*tg, 2) == "cd"; })) << label(*tg, 2);
    EXPECT_EQ(label(*tg, 1), "ab");

    // Another window had the keyboard: the click both activates the editor and gives its text field the keys.
    // A small window of its own (not an editor, whose size would become the editors' preference), in a corner away
    // from the interval that is clicked next.
    GuiWidget *other = shell("other");
    XtVaSetValues(other, {{XmNwidth, 160}, {XmNheight, 120}});
    GuiWidget_manage(other);
    QWidget *otherWindow = qtWidget(other);
    ASSERT_TRUE(otherWindow);
    const QRect screen = otherWindow->screen()->availableGeometry();
    const QRect target = window->frameGeometry();
    otherWindow->move(target.center().x() < screen.center().x() ? screen.right() - 200 : screen.left(),
                      target.center().y() < screen.center().y() ? screen.bottom() - 180 : screen.top());
    ASSERT_TRUE(waitFor([&] {
        return otherWindow->windowHandle() && otherWindow->windowHandle()->isExposed() &&
               !otherWindow->frameGeometry().intersects(target);
    }));
    otherWindow->activateWindow();
    ASSERT_TRUE(waitFor([otherWindow] { return QApplication::activeWindow() == otherWindow; }));
    pause();
    inXServer::xdotoolInBackground("mousemove --sync " + at(me, 1.6, 0.75) + " click 1 sleep 0.3 type --delay 30 ef");
    EXPECT_TRUE(waitFor([&] { return label(*tg, 3) == "ef"; })) << label(*tg, 3);
    EXPECT_EQ(GuiText_getString(me->text), "ef");
}

}  // namespace
