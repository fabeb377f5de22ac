/*
 * Checks how world coordinates, millimetres, viewports and colours turn into device values,
 * without comparing any picture. The tests set up a plain or a screen instance, place a viewport
 * and a window on it, and compare the numbers that come out. These settings build on one another,
 * so a changed viewport or window changes the conversions after it. Recording is judged by the
 * size of the record alone.
 */
#include "graphics/Graphics.h"

#include "graphics/Primitives.h"
#include "graphics/Recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Fractions are cut toward zero, so -2.9 gives -2 and not -3. Outside -32768..32767 the nearer
// limit is taken, and NaN, which is near neither, gives 0.
TEST(Graphics, DeviceUnitsTruncateInRangeAndSaturateOutside) {
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        int expected;
    } cases[] = {{2.9, 2},         {-2.9, -2},         {32766.99, 32766}, {40000.0, 32767}, {1e300, 32767},
                 {-1e300, -32768}, {-32768.5, -32768}, {inf, 32767},      {-inf, -32768},   {nan, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(Graphics_toDevice(c.value), c.expected) << c.value;
}

TEST(Graphics, FreshInstanceMapsTheOriginByDevice) {
    auto plain = Graphics_create(72);
    EXPECT_EQ(Graphics_worldToDevice(*plain, 0.0, 0.0).y, 0);
    Graphics onScreen;
    onScreen.screen = true;
    Graphics_setWindow(onScreen, 0.0, 1.0, 0.0, 1.0);
    const auto origin = Graphics_worldToDevice(onScreen, 0.0, 0.0);
    EXPECT_EQ(origin.x, 0);
    EXPECT_EQ(origin.y, 32767);
    // far and undefined points stay inside the 16-bit range instead of wrapping round
    EXPECT_EQ(Graphics_worldToDevice(onScreen, 3.0, -3.0).x, 32767);
    // Lower in the world means a larger device y on a screen, so y = -3 ends at the positive limit
    // and y = 3 at the negative one.
    EXPECT_EQ(Graphics_worldToDevice(onScreen, 3.0, -3.0).y, 32767);
    EXPECT_EQ(Graphics_worldToDevice(onScreen, 0.0, 3.0).y, -32768);
}

TEST(Graphics, InnerViewportMarginsAndTicks) {
    auto me = Graphics_create(72);
    me->deviceX2 = me->deviceY2 = 1000;
    Graphics_setWsViewport(*me, 0, 720, 0, 720);
    Graphics_setWsWindow(*me, 0.0, 10.0, 0.0, 10.0);  // 72 units per inch
    Graphics_setViewport(*me, 1.0, 7.0, 1.0, 5.0);    // 6 by 4 inches
    Graphics_setInnerViewport(*me);
    // 432 and 288 are the viewport's 6 and 4 inches at 72 units each. Both fractions come to about
    // 0.0972, which moves the left edge from 1 to about 1.583.
    const double mx = 1.5 * 28.0 / 432.0, my = 28.0 / 288.0;
    EXPECT_NEAR(me->viewportX1, 1.0 + 6.0 * mx, 1e-12);
    EXPECT_NEAR(me->viewportY2, 5.0 - 4.0 * my, 1e-12);
    // The tick is a fraction of the inner width. The margins leave 1 - 2 * 0.0972 = 0.8056 of the
    // outer width, hence the division.
    EXPECT_NEAR(me->horizontalTick, 0.06 * mx / (1.0 - 2.0 * mx), 1e-7);
    Graphics_restoreOuterViewport(*me);
    EXPECT_EQ(me->viewportX1, 1.0);

    Graphics_setViewport(*me, 1.0, 7.0, 1.0, 1.5);  // half an inch high: the margin is clipped, the tick is not
    Graphics_setInnerViewport(*me);
    // The full margin would be 28 / 36 = 0.78 of the height on both sides, more than there is. It
    // stops at 0.4, which leaves 0.2 for the tick to be divided by.
    EXPECT_NEAR(me->viewportY1, 1.0 + 0.5 * 0.4, 1e-12);
    EXPECT_NEAR(me->verticalTick, 0.09 * (28.0 / 36.0) / 0.2, 1e-6);
}

TEST(Graphics, MillimetresAreUpwardOnEveryDevice) {
    for (bool screen : {false, true}) {
        Graphics me;
        me.screen = screen;
        me.resolution = 72;
        me.deviceX2 = me.deviceY2 = 1000;
        Graphics_setWsViewport(me, 0, 720, 0, 720);
        Graphics_setWsWindow(me, 0.0, 10.0, 0.0, 10.0);
        Graphics_setViewport(me, 0.0, 10.0, 0.0, 10.0);
        Graphics_setWindow(me, 0.0, 10.0, 0.0, 10.0);  // one world unit per inch
        EXPECT_NEAR(Graphics_verticalMmToWc(me, 25.4), 1.0, 1e-12) << screen;
        EXPECT_NEAR(Graphics_horizontalWcToMm(me, 2.0), 50.8, 1e-12);
        EXPECT_NEAR(Graphics_distanceWcToMm(me, 0.0, 0.0, 3.0, 4.0), 127.0, 1e-12);
        Graphics_setWindow(me, 0.0, 10.0, 10.0, 0.0);  // y runs downward
        EXPECT_LT(Graphics_verticalMmToWc(me, 10.0), 0.0);
    }
}

TEST(Graphics, RelativeViewportRecordsAndRestores) {
    auto me = Graphics_create(72);
    Graphics_startRecording(*me);
    Graphics_setViewport(*me, 1.0, 3.0, 2.0, 6.0);
    const auto old = Graphics_setRelativeViewport(*me, 0.5, 1.0, 0.0, 0.25);
    EXPECT_EQ(me->viewportX1, 2.0);
    EXPECT_EQ(me->viewportY2, 3.0);
    Graphics_restoreViewport(*me, old);
    EXPECT_EQ(me->viewportX1, 1.0);
    // Three viewport changes of six numbers each: the relative one and the restoring one are
    // recorded as well.
    EXPECT_EQ(me->record.size(), 3u * 6u);
}

TEST(Graphics, AViewportScopePutsBackWhatChangedOnEveryWayOut) {
    auto me = Graphics_create(72);
    Graphics_setViewport(*me, 1.0, 3.0, 2.0, 6.0);
    Graphics_setWindow(*me, 0.0, 10.0, -1.0, 1.0);
    Graphics_startRecording(*me);
    const auto drawPart = [&](bool leaveEarly) {
        const Graphics_ViewportScope part(*me, 0.5, 1.0, 0.0, 0.25);
        Graphics_setWindow(*me, 5.0, 6.0, 0.0, 1.0);
        // Leaving here skips the second viewport change, so the destructor has to restore from
        // either state.
        if (leaveEarly)
            return;
        Graphics_setViewport(*me, 0.0, 1.0, 0.0, 1.0);
    };
    for (bool leaveEarly : {true, false}) {
        drawPart(leaveEarly);
        EXPECT_EQ(Graphics_getViewport(*me).x1, 1.0) << leaveEarly;
        EXPECT_EQ(Graphics_getViewport(*me).y2, 6.0) << leaveEarly;
        EXPECT_EQ(Graphics_getWindow(*me).x1, 5.0) << "the window stays as the part left it";
    }
    {
        const Graphics_ViewportScope both(*me, Graphics_ViewportScope::Keep::viewportAndWindow);
        Graphics_setWindow(*me, 0.0, 10.0, -1.0, 1.0);
        // 3 is the right side of the kept viewport; the window's right side was 6 when the scope
        // began.
        EXPECT_EQ(both.kept().x2, 3.0);
    }
    EXPECT_EQ(Graphics_getWindow(*me).x1, 5.0);
    const size_t recorded = me->record.size();
    { const Graphics_ViewportScope untouched(*me, Graphics_ViewportScope::Keep::viewportAndWindow); }
    EXPECT_EQ(me->record.size(), recorded) << "nothing changed, so nothing is set again";
}

TEST(Graphics, ColoursAndTheirXorComplements) {
    EXPECT_EQ(Graphics_screenRgb(Graphics_GREEN), 0x008000u);
    EXPECT_EQ(Graphics_screenRgb(99), 0u);
    EXPECT_EQ(Graphics_xorComplement(Graphics_RED), Graphics_CYAN);
    EXPECT_EQ(Graphics_xorComplement(Graphics_TEAL), Graphics_BLUE);
    auto me = Graphics_create(72);
    Graphics_setColour(*me, Graphics_RED);
    Graphics_setGrey(*me, 0.5);
    // Grey changes what is drawn with but not the colour code, which stays available for later.
    EXPECT_EQ(Graphics_getColour(*me), Graphics_RED);
}
