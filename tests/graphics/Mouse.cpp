/*
 * Mouse queries are checked on graphics with and without a drawing area, and drawing is checked on
 * the area's own pixels. The window and area exist before the graphics that draws on them.
 */
#include "graphics/Mouse.h"

#include "graphics/GraphicsScreen.h"
#include "graphics/Primitives.h"
#include "platform/Application.h"
#include "support/GuiApplication.h"

#include <gtest/gtest.h>

TEST(Mouse, OnlyDrawingAreasFollowTheMouse) {
    auto plain = Graphics_create(600);
    double x = 1.5, y = 2.5;
    EXPECT_FALSE(Graphics_mouseStillDown(*plain));
    // Without a drawing area the coordinates keep the values they came in with, and the wait below
    // has to return at once.
    Graphics_getMouseLocation(*plain, x, y);
    EXPECT_EQ(x, 1.5);
    EXPECT_EQ(y, 2.5);
    Graphics_waitMouseUp(*plain);
    ensureGuiApplication();
    auto image = GraphicsScreen_createImage(10, 10, 72);
    EXPECT_FALSE(Graphics_mouseStillDown(*image));
}

TEST(Mouse, AGraphicsDrawsOnTheDrawingAreasPixels) {
    ensureGuiApplication();
    auto window = PlatformControl::create(PlatformControlKind::window, nullptr);
    auto area = PlatformControl::create(PlatformControlKind::drawingArea, window.get());
    window->setGeometry(0, 0, 200, 200);
    area->setGeometry(10, 10, 100, 80);
    area->show();
    window->show();
    Platform_processEvents(false);
    auto me = Graphics_createForDrawingArea(*area);
    ASSERT_TRUE(me);
    Graphics_setWsWindow(*me, 0.0, 1.0, 0.0, 1.0);
    // One world unit is one pixel here. World y goes up and pixel rows go down, so the rectangle
    // covers rows 40 to 79: row 60 is black, row 20 white.
    Graphics_setWindow(*me, 0.0, 100.0, 0.0, 80.0);
    Graphics_paintRectangle(*me, 0.0, 50.0, 0.0, 40.0);  // the lower left quarter
    Graphics_flushDrawing(*me);
    const PlatformImage pixels = area->image();
    EXPECT_EQ(pixels.pixels[60 * pixels.wordsPerRow + 20] & 0xFFFFFF, 0x000000u);
    EXPECT_EQ(pixels.pixels[20 * pixels.wordsPerRow + 20] & 0xFFFFFF, 0xFFFFFFu);
    double x = 0.0, y = 0.0;
    Graphics_getMouseLocation(*me, x, y);  // no mouse event yet: the top left pixel, as the way back converts it
    EXPECT_NEAR(x, 0.5, 1e-9);
    EXPECT_NEAR(y, 80.5, 1e-9);

    auto button = PlatformControl::create(PlatformControlKind::pushButton, window.get());
    EXPECT_FALSE(Graphics_createForDrawingArea(*button));
    // The refused button leaves an error, cleared so that it does not reach later tests.
    Melder_clearError();
}
