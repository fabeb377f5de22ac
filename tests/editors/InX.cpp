// The time-axis editor in a real X server, driven by real clicks and drags (tests/support/in-x-server runs these).

#include "InXFixture.h"

#include "editors/SoundEditor.h"
#include "gui/GuiApp.h"
#include "platform/Control.h"
#include "sys/melder/Info.h"

#include <QApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <functional>
#include <numbers>
#include <unistd.h>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

class EditorInXTest : public InXEditorTest {
protected:
    /// The screen position of a point of the drawing area, at a fraction of its width and height from the top left.
    static std::string at(GuiWidget *area, double fx, double fy) {
        QWidget *widget = qtWidget(area);
        return inXServer::screenPosition(
            widget, QPoint(static_cast<int>(fx * widget->width()), static_cast<int>(fy * widget->height())));
    }
    /// Handles events for most of a second, so that the next press is no double click.
    static void pause() { inXServer::handleEventsFor(0.8); }
    SoundEditor *openSpeechLike() {
        Sound *s = sound(0.0, 2.0, 10000.0);
        for (long i = 1; i <= s->nx; i++) {
            const double t = Sampled_getXFromIndex(*s, static_cast<double>(i));
            s->z[1][i] = static_cast<float>(0.1 * std::sin(2.0 * std::numbers::pi * (150.0 + 50.0 * t) * t));
        }
        SoundEditor *me = SoundEditor_create(GuiApp_getApplicationShell(), "Sound speech", s);
        editors.push_back(me);
        QWidget *window = qtWidget(me->drawingArea)->window();
        EXPECT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        usleep(200000);
        GuiApp_processWaitingEvents();
        return me;
    }
};

TEST_F(EditorInXTest, AClickPlacesTheCursorAndADragSelectsAndTheAnalysesAnswerThere) {
    SoundEditor *me = openSpeechLike();
    ASSERT_TRUE(me);
    const double before = me->cursor();
    // A click in the sound pane, a quarter of the way across the data area.
    const double quarter = (83.0 + 0.25 * (me->width - 166.0)) / me->width;
    inXServer::xdotoolInBackground("mousemove --sync " + at(me->drawingArea, quarter, 0.3) + " click 1");
    ASSERT_TRUE(waitFor([&] { return me->cursor() != before; }));
    EXPECT_NEAR(me->cursor(), 0.5, 0.02);
    // A drag from there to three quarters selects that range (after a pause, so that its press is no double click).
    const double threeQuarters = (83.0 + 0.75 * (me->width - 166.0)) / me->width;
    pause();
    inXServer::xdotoolInBackground("mousemove --sync " + at(me->drawingArea, 0.1, 0.9) +
                                   " sleep 0.1 mousemove --sync " + at(me->drawingArea, quarter, 0.3) +
                                   " sleep 0.1 mousedown 1 sleep 0.2 mousemove " + at(me->drawingArea, 0.5, 0.3) +
                                   " sleep 0.2 mousemove " + at(me->drawingArea, threeQuarters, 0.3) +
                                   " sleep 0.2 mouseup 1");
    ASSERT_TRUE(waitFor([&] { return me->selectionEnd - me->selectionStart > 0.5; }));
    EXPECT_NEAR(me->selectionStart, 0.5, 0.02);
    EXPECT_NEAR(me->selectionEnd, 1.5, 0.02);
    // Zoom to the selection with its button, then ask the pitch at a clicked cursor.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Zoom to selection", ""));
    EXPECT_NEAR(me->windowStart, 0.5, 0.02);
    pause();
    inXServer::xdotoolInBackground("mousemove --sync " + at(me->drawingArea, 0.5, 0.3) + " click 1");
    ASSERT_TRUE(waitFor([&] { return me->selectionStart == me->selectionEnd; }));
    ASSERT_TRUE(Editor_doMenuCommand(me, "Get pitch", "")) << Melder_getError();
    const double t = me->cursor();
    EXPECT_NEAR(std::stod(Melder_getInfo()), 150.0 + 100.0 * t, 2.0) << Melder_getInfo();
    ASSERT_TRUE(Editor_doMenuCommand(me, "Get first formant", "")) << Melder_getError();
    inXServer::handleEventsFor(0.2);
    if (const char *folder = getenv("LIRBO_SCREENSHOTS")) {
        const PlatformImage image = GuiWidget_getWindow(me->drawingArea)->image();
        QImage(reinterpret_cast<const uchar *>(image.pixels), image.width, image.height,
               static_cast<qsizetype>(image.wordsPerRow * 4), QImage::Format_RGB32)
            .save(QString(folder) + "/sound-editor-image.png");
    }
    if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
        QGuiApplication::primaryScreen()
            ->grabWindow(qtWidget(me->drawingArea)->window()->winId())
            .save(QString(folder) + "/sound-editor-in-x.png");
}

}  // namespace
