// A new user's job in a real X server with real input: open a Manipulation, drag its pitch point up with the mouse,
// and publish the resynthesis from the File menu; the published sound has the pitch the point was dragged to.

#include "InXFixture.h"

#include "analysis/tiers/PitchTier.h"
#include "editors/ManipulationEditor.h"
#include "platform/Control.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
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

class ManipulationEditorInXTest : public InXEditorTest {
protected:
    static void xdotool(const std::string &arguments) {
        ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
    }
    /// Clicks the menu-bar title, then the item whose text begins with `item`.
    static void chooseFromMenu(QWidget *window, const QString &title, const QString &item) {
        QMenuBar *bar = window->findChild<QMenuBar *>();
        ASSERT_NE(bar, nullptr);
        QAction *menuAction = nullptr;
        for (QAction *action : bar->actions())
            if (action->text() == title)
                menuAction = action;
        ASSERT_NE(menuAction, nullptr) << title.toStdString();
        xdotool("mousemove --sync " + inXServer::screenPosition(bar, bar->actionGeometry(menuAction).center()) +
                " click 1");
        QMenu *menu = menuAction->menu();
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); }));
        xdotool("sleep 0.2");
        GuiApp_processWaitingEvents();
        QAction *itemAction = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().startsWith(item))
                itemAction = action;
        ASSERT_NE(itemAction, nullptr) << item.toStdString();
        xdotool("mousemove --sync " + inXServer::screenPosition(menu, menu->actionGeometry(itemAction).center()) +
                " click 1");
    }
};

TEST_F(ManipulationEditorInXTest, DragsAPitchPointUpAndPublishesTheResynthesis) {
    // A 150 Hz voice with a flat pitch tier of one point.
    Owned<Sound> voice = Sound_createSimple(0.0, 1.0, 16000.0);
    for (long i = 1; i <= voice->nx; i++) {
        const double t = Sampled_getXFromIndex(*voice, i);
        voice->z[1][i] = static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * 150.0 * t) +
                                            0.1 * std::sin(2.0 * std::numbers::pi * 300.0 * t));
    }
    Owned<Manipulation> manipulation = Sound_to_Manipulation(*voice, 0.01, 75.0, 600.0);
    ASSERT_TRUE(manipulation);
    manipulation->pitch = PitchTier_create(0.0, 1.0);
    ASSERT_TRUE(RealTier_addPoint(*manipulation->pitch, 0.5, 150.0));
    ManipulationEditor *me =
        ManipulationEditor_create(GuiApp_getApplicationShell(), "Manipulation voice", manipulation.get());
    ASSERT_TRUE(me);
    editors.push_back(me);
    static std::vector<Owned<Data>> published;
    published.clear();
    Editor_setPublishCallback(me, [](Editor &, Owned<Data> object) { published.push_back(std::move(object)); });
    QWidget *area = qtWidget(me->drawingArea);
    ASSERT_NE(area, nullptr);
    QWidget *window = area->window();
    ASSERT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    xdotool("sleep 0.3");
    GuiApp_processWaitingEvents();

    // Where the point and 250 Hz are drawn, in the drawing area's pixels.
    const auto pixelOf = [me](double t, double hertz) {
        Graphics &g = *me->graphics;
        FunctionEditor_setDataViewport(me);
        const ManipulationEditor_Pane pane = ManipulationEditor_pitchPane(me);
        const Graphics_ViewportScope inPane(g, 0.0, 1.0, pane.bottom, pane.top);
        Graphics_setWindow(g, me->windowStart, me->windowEnd, me->pitchScaleMinimum, me->pitchScaleMaximum);
        const Graphics_DevicePoint p = Graphics_worldToDevice(g, t, hertz);
        return QPoint(p.x, p.y);
    };
    const QPoint from = pixelOf(0.5, 150.0), to = pixelOf(0.5, 250.0);
    std::string path = "mousemove --sync " + inXServer::screenPosition(area, from) + " sleep 0.1 mousedown 1 sleep 0.1";
    for (int step = 1; step <= 5; step++)
        path += " mousemove --sync " + inXServer::screenPosition(area, from + (to - from) * step / 5) + " sleep 0.05";
    // The drag runs while the program follows the mouse, as a hand's would.
    ASSERT_EQ(std::system(("xdotool " + path + " mouseup 1 &").c_str()), 0);
    const RealTier &tier = *manipulation->pitch;
    ASSERT_TRUE(waitFor([&] { return tier.point(1).value > 200.0; })) << tier.point(1).value;
    EXPECT_NEAR(tier.point(1).value, 250.0, 5.0);
    EXPECT_EQ(tier.point(1).time, 0.5) << "dragged straight up";
    EXPECT_EQ(me->undoText, "Undo Drag pitch point");
    EXPECT_EQ(me->pitchCursor, tier.point(1).value);
    if (const char *folder = getenv("LIRBO_SCREENSHOTS")) {
        inXServer::handleEventsFor(0.2);
        QGuiApplication::primaryScreen()->grabWindow(window->winId()).save(QString(folder) + "/manipulation-drag.png");
    }

    chooseFromMenu(window, "File", "Publish resynthesis");
    ASSERT_TRUE(waitFor([] { return published.size() == 1; }));
    const auto &sound = static_cast<const Sound &>(*published[0]);
    // Rising zero crossings of the fundamental over the middle half second (the partial at twice the frequency does
    // not cross between them).
    long first = 0, last = 0, crossings = 0;
    ASSERT_GT(Sampled_windowToIndexRange(sound, 0.25, 0.75, first, last), 0);
    for (long i = first; i < last; i++)
        if (sound.z[1][i] < 0.0f && sound.z[1][i + 1] >= 0.0f)
            crossings++;
    EXPECT_NEAR(crossings / 0.5, tier.point(1).value, 6.0);
    published.clear();
}

}  // namespace
