// Dragging a pitch point with the real mouse in a real X server (tests/support/in-x-server runs these).

#include "InXFixture.h"

#include "analysis/tiers/PitchTier.h"
#include "editors/RealTierEditor.h"
#include "gui/GuiApp.h"
#include "platform/Control.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <functional>
#include <unistd.h>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

class TierEditorInXTest : public InXEditorTest {
protected:
    /// The screen position of a time and a value in the tier pane.
    static std::string at(RealTierEditor *me, double t, double v) {
        Graphics &g = *me->graphics;
        FunctionEditor_setDataViewport(me);
        Graphics_setWindow(g, me->windowStart, me->windowEnd, me->ymin, me->ymax);
        const Graphics_DevicePoint p = Graphics_worldToDevice(g, t, v);
        FunctionEditor_setDataViewport(me);
        QWidget *widget = qtWidget(me->drawingArea);
        const double ratio = widget->devicePixelRatioF();
        return inXServer::screenPosition(
            widget, QPoint(static_cast<int>(std::lround(p.x / ratio)), static_cast<int>(std::lround(p.y / ratio))));
    }
};

TEST_F(TierEditorInXTest, APitchPointFollowsTheMouseAndUndoPutsItBack) {
    Owned<PitchTier> tier = PitchTier_create(0.0, 1.0);
    for (auto [t, f] : {std::pair{0.2, 150.0}, {0.5, 200.0}, {0.8, 250.0}})
        ASSERT_TRUE(RealTier_addPoint(*tier, t, f));
    RealTierEditor *me = PitchTierEditor_create(GuiApp_getApplicationShell(), "PitchTier melody", *tier, nullptr, true);
    ASSERT_TRUE(me);
    editors.push_back(me);
    QWidget *window = qtWidget(me->drawingArea)->window();
    ASSERT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    usleep(200000);
    GuiApp_processWaitingEvents();

    inXServer::xdotoolInBackground("mousemove --sync " + at(me, 0.5, 200.0) +
                                   " mousedown 1 sleep 0.2 mousemove --sync " + at(me, 0.55, 210.0) +
                                   " sleep 0.2 mousemove --sync " + at(me, 0.6, 220.0) + " sleep 0.3 mouseup 1");
    ASSERT_TRUE(waitFor([&] { return tier->point(2).time > 0.59; })) << tier->point(2).time;
    EXPECT_NEAR(tier->point(2).time, 0.6, 0.005);
    EXPECT_NEAR(tier->point(2).value, 220.0, 2.0);
    EXPECT_EQ(me->selectionStart, tier->point(2).time);
    EXPECT_EQ(me->ycursor, tier->point(2).value);

    // A drag past the right neighbour moves nothing.
    const double time = tier->point(2).time;
    const Data *firstCopy = me->previousData.get();
    // (first away and back after a pause: a move to where the pointer is never ends, and the press is no double click)
    inXServer::xdotoolInBackground("mousemove --sync " + at(me, 0.3, 150.0) + " sleep 0.6 mousemove --sync " +
                                   at(me, time, tier->point(2).value) + " mousedown 1 sleep 0.2 mousemove --sync " +
                                   at(me, 0.9, 220.0) + " sleep 0.3 mouseup 1");
    ASSERT_TRUE(waitFor([&] { return me->previousData.get() != firstCopy; }));  // the press took the point
    usleep(800000);
    GuiApp_processWaitingEvents();
    EXPECT_EQ(tier->point(2).time, time);
    EXPECT_EQ(me->undoText, "Undo Drag point");

    Editor_undo(me);
    EXPECT_EQ(tier->point(2).time, time);  // the dropped drag is what is undone first
    Editor_undo(me);                       // redo: still the same
    EXPECT_EQ(tier->point(2).time, time);
}

}  // namespace
