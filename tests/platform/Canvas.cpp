#include "platform/Canvas.h"

#include "support/GuiApplication.h"

#include <gtest/gtest.h>

namespace {

/// A picture with something of every colour in it, so that XOR has something to restore.
void paintBackground(Canvas &canvas) {
    for (int i = 0; i < 8; i++) {
        canvas.setBrush(0x123456u * static_cast<unsigned>(i + 1) & 0xFFFFFF);
        canvas.fillRectangle(i * 25, 0, i * 25 + 24, 149);
    }
}

std::vector<std::uint32_t> pixels(const Canvas &canvas) {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < canvas.height(); y++)
        for (int x = 0; x < canvas.width(); x++)
            all.push_back(canvas.pixel(x, y));
    return all;
}

}  // namespace

TEST(Canvas, RectanglesCoverTheirCornersInclusively) {
    Canvas canvas(20, 20);
    canvas.setBrush(0xFF0000);
    canvas.fillRectangle(12, 15, 5, 3);
    EXPECT_EQ(canvas.pixel(5, 3), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(12, 15), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(13, 15), 0xFFFFFFu);
    EXPECT_EQ(canvas.pixel(12, 16), 0xFFFFFFu);
    canvas.setPen(0x0000FF, 1, Canvas::LineStyle::SOLID);
    canvas.rectangle(1, 1, 3, 3);
    EXPECT_EQ(canvas.pixel(3, 3), 0x0000FFu);
    EXPECT_EQ(canvas.pixel(2, 2), 0xFFFFFFu);
    EXPECT_EQ(canvas.pixel(4, 4), 0xFFFFFFu);
}

TEST(Canvas, DrawingTwiceInXorModeRestoresEveryPixel) {
    ensureGuiApplication();
    Canvas canvas(200, 150);
    paintBackground(canvas);
    const auto before = pixels(canvas);
    canvas.setMode(Canvas::Mode::XOR);
    canvas.setPen(0x00FFFF, 1, Canvas::LineStyle::SOLID);
    canvas.setBrush(0x00FFFF);
    const Canvas_Point zigzag[] = {{0, 0}, {100, 140}, {150, 10}, {199, 149}, {20, 100}};
    const Canvas_Font font{"Liberation Sans", 18, true, false};
    for (int pass = 0; pass < 2; pass++) {
        canvas.polyline(zigzag);
        canvas.fillRectangle(10, 10, 60, 40);
        canvas.ellipse(30, 30, 120, 90);
        canvas.text(20, 120, "XOR text \xC9\x99", font, 0.0);
        canvas.text(150, 140, "turned", font, 90.0);
        if (pass == 0) {
            EXPECT_NE(pixels(canvas), before);
        }
    }
    EXPECT_EQ(pixels(canvas), before);
    canvas.setMode(Canvas::Mode::NOT_XOR);
    canvas.setBrush(0xFFD2D2);
    canvas.fillRectangle(0, 0, 199, 149);
    canvas.fillRectangle(0, 0, 199, 149);
    EXPECT_EQ(pixels(canvas), before);
}

TEST(Canvas, TextIsMeasuredAndDrawnInTheInstalledFonts) {
    ensureGuiApplication();
    for (const char *family :
         {"Liberation Sans", "Liberation Serif", "Liberation Mono", "C059", "P052", "Doulos SIL", "D050000L"})
        EXPECT_TRUE(Canvas::hasFamily(family)) << family;
    const Canvas_Font mono{"Liberation Mono", 20};
    EXPECT_NEAR(Canvas(1, 1).textWidth("abcdefghij", mono), 10 * 0.6 * 20, 1.0);  // 600 units per glyph
    Canvas canvas(100, 40);
    canvas.setPen(0x000000, 1, Canvas::LineStyle::SOLID);
    canvas.text(5, 30, "\xC9\x99\xCC\x83", {"Doulos SIL", 24}, 0.0);  // a schwa with a tilde above
    long ink = 0, inkAboveTheSchwa = 0;
    for (int y = 0; y < 40; y++)
        for (int x = 0; x < 100; x++)
            if (canvas.pixel(x, y) != 0xFFFFFF) {
                ink++;
                inkAboveTheSchwa += y < 30 - 13;
            }
    EXPECT_GT(ink, 40);
    EXPECT_GT(inkAboveTheSchwa, 5);
}

TEST(Canvas, DrawsIntoBorrowedPixels) {
    std::vector<std::uint32_t> pixels(12 * 10, 0xFFFFFFFFu);
    Canvas canvas(pixels.data(), 10, 10, 12);
    canvas.setBrush(0x00FF00);
    canvas.fillRectangle(2, 3, 4, 5);
    EXPECT_EQ(pixels[3 * 12 + 2] & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(pixels[5 * 12 + 4] & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(pixels[5 * 12 + 5] & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(pixels[3 * 12 + 10], 0xFFFFFFFFu) << "the padding of the rows is not touched";
    std::vector<std::uint32_t> larger(20 * 20, 0xFFFFFFFFu);
    canvas.attach(larger.data(), 20, 20, 20);
    canvas.fillRectangle(15, 15, 15, 15);
    EXPECT_EQ(larger[15 * 20 + 15] & 0xFFFFFF, 0x00FF00u);
}
