#include "platform/Canvas.h"

#include "support/CanvasPixels.h"
#include "support/GuiApplication.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <vector>

namespace {

/// A picture with something of every colour in it, so that XOR has something to restore.
void paintBackground(Canvas &canvas) {
    for (int i = 0; i < 8; i++) {
        canvas.setBrush(0x123456u * static_cast<unsigned>(i + 1) & 0xFFFFFF);
        canvas.fillRectangle(i * 25, 0, i * 25 + 24, 149);
    }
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

/// Borrowed pixels that have gone between two drawings, as a drawing area's do when it grows, are not touched again:
/// neither when the canvas moves to new ones nor when it ends. The gone pixels are made unreadable, so that a touch
/// stops the test.
TEST(Canvas, LeavesBorrowedPixelsAloneOnceItHasDrawnOnThem) {
    const size_t bytes = 64 * 64 * sizeof(std::uint32_t);
    for (const bool moves : {true, false}) {
        void *const gone = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        ASSERT_NE(gone, MAP_FAILED);
        std::vector<std::uint32_t> next(64 * 64, 0xFFFFFFFFu);
        {
            Canvas canvas(static_cast<std::uint32_t *>(gone), 64, 64, 64);
            canvas.setBrush(0x00FF00);
            canvas.fillEllipse(2, 2, 40, 40);
            EXPECT_EQ(static_cast<std::uint32_t *>(gone)[20 * 64 + 20] & 0xFFFFFF, 0x00FF00u);
            ASSERT_EQ(mprotect(gone, bytes, PROT_NONE), 0);
            if (moves) {
                canvas.attach(next.data(), 64, 64, 64);
                canvas.fillRectangle(50, 50, 60, 60);
                EXPECT_EQ(canvas.pixel(55, 55), 0x00FF00u);
                EXPECT_EQ(next[55 * 64 + 55] & 0xFFFFFF, 0x00FF00u);
            }
        }
        munmap(gone, bytes);
    }
}

namespace {

/// A canvas over pixels of its own at the ratio, as a drawing area on a fine screen has them.
struct FineCanvas {
    std::vector<std::uint32_t> pixels;
    Canvas canvas;
    FineCanvas(int width, int height, int ratio)
        : pixels(static_cast<size_t>(width * ratio) * (height * ratio), 0xFFFFFFFFu),
          canvas(pixels.data(), width, height, width * ratio, ratio) {}
};

}  // namespace

TEST(Canvas, DrawsTextWholeAndAsMeasuredAtEveryPixelRatio) {
    ensureGuiApplication();
    const Canvas_Font sans{"Liberation Sans", 10};
    for (int ratio : {1, 2}) {
        SCOPED_TRACE(ratio);
        auto drawn = [&](const char *utf8) {
            FineCanvas fine(60, 20, ratio);
            fine.canvas.setPen(0x000000, 1, Canvas::LineStyle::SOLID);
            fine.canvas.text(5, 15, utf8, sans, 0.0);
            return fine.pixels;
        };
        // The diaeresis, a combining tilde and a stacked symbol code's mark all leave ink of their own.
        EXPECT_NE(drawn("K\xC3\xB6ln"), drawn("Koln"));
        EXPECT_NE(drawn("a\xCC\x83"), drawn("a"));
        const std::vector<std::uint32_t> blank(static_cast<size_t>(60 * ratio) * (20 * ratio), 0xFFFFFFFFu);
        EXPECT_NE(drawn("\xCC\x88"), blank) << "a mark on its own";
        // Antialiased: some pixels are neither black nor white.
        const auto grey = drawn("Visible part");
        EXPECT_TRUE(std::any_of(grey.begin(), grey.end(),
                                [](std::uint32_t p) { return (p & 0xFFFFFF) != 0 && (p & 0xFFFFFF) != 0xFFFFFF; }));
        // The pen positions are those of the text drawn in one piece, kerning included.
        FineCanvas fine(60, 20, ratio);
        const std::vector<double> pens = fine.canvas.advances("AVAWAY T\xC3\xB6", sans);
        ASSERT_EQ(pens.size(), 9u);
        EXPECT_DOUBLE_EQ(pens.back(), fine.canvas.textWidth("AVAWAY T\xC3\xB6", sans));
        EXPECT_LT(pens[1], fine.canvas.textWidth("A", sans) + fine.canvas.textWidth("V", sans) - 0.2)
            << "A and V are kerned";
        EXPECT_TRUE(std::is_sorted(pens.begin(), pens.end()));
        EXPECT_EQ(fine.canvas.advances("a\xCC\x83", sans).back(), fine.canvas.textWidth("a", sans));
        // A long run is measured in pieces, in a time that follows its length; the pens still follow the whole text,
        // kerning across the seams included, and a mark at a seam stays with its base.
        std::string run;
        for (int i = 0; i < 25000; i++)
            run += i % 100 == 99 ? "a\xCC\x83" : "AVWa";
        const std::vector<double> long_ = fine.canvas.advances(run, sans);
        ASSERT_EQ(long_.size(), 25000u * 4 - 250 * 2);
        EXPECT_TRUE(std::is_sorted(long_.begin(), long_.end()));
        EXPECT_DOUBLE_EQ(long_.back(), fine.canvas.textWidth(run, sans));
        // After an "a" nothing kerns, and the pen is the width of what came before; 1024 ends the first piece.
        for (const size_t characters : {1000u, 1024u, 1028u, 1100u, 5000u, 99000u}) {
            // The prefix of that many characters, counted as the pens are: the mark (two bytes) is one of them.
            size_t bytes = 0;
            for (size_t counted = 0; counted < characters; counted++)
                bytes += static_cast<unsigned char>(run[bytes]) == 0xCC ? 2 : 1;
            EXPECT_NEAR(long_[characters - 1], fine.canvas.textWidth(run.substr(0, bytes), sans), 1e-6) << characters;
        }
    }
}

TEST(Canvas, MeasuresALongTextInTheTimeOfItsPieces) {
    // A tableau cell of 100000 marks, or a label as long, is measured character by character: a measurement that
    // walks the text from its start for every pen takes ten times as long for one text of 100000 characters as for
    // ten of 10000.
    ensureGuiApplication();
    const Canvas_Font sans{"Liberation Sans", 10};
    FineCanvas fine(60, 20, 1);
    auto seconds = [&](size_t characters, int times) {
        const std::string run(characters, '*');
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < times; i++)
            EXPECT_EQ(fine.canvas.advances(run, sans).size(), characters);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    (void)seconds(1000, 1);  // the font and its glyphs ready
    const double inPieces = seconds(10000, 10);
    EXPECT_LT(seconds(100000, 1), 4.0 * inPieces + 0.2) << inPieces;
}

TEST(Canvas, AFineImageHasTheScreensPixelsAndXorTwiceRestoresThem) {
    ensureGuiApplication();
    FineCanvas fine(100, 75, 2);
    EXPECT_EQ(fine.canvas.width(), 100);
    EXPECT_EQ(fine.canvas.pixelRatio(), 2.0);
    fine.canvas.setBrush(0xFF0000);
    fine.canvas.fillRectangle(10, 10, 10, 10);  // one of our pixels is two by two of the screen's
    for (auto [x, y] : {std::pair{20, 20}, std::pair{21, 21}})
        EXPECT_EQ(fine.canvas.finePixel(x, y), 0xFF0000u);
    EXPECT_EQ(fine.canvas.finePixel(22, 20), 0xFFFFFFu);
    EXPECT_EQ(fine.canvas.pixel(10, 10), 0xFF0000u);
    // A sloping line is drawn at the fine pixels, not as squares of two by two.
    fine.canvas.setPen(0x000000, 1, Canvas::LineStyle::SOLID);
    const Canvas_Point slope[] = {{0, 40}, {99, 60}};
    fine.canvas.polyline(slope);
    long oddRowsThatDiffer = 0;
    for (int y = 80; y < 120; y += 2)
        for (int x = 0; x < 200; x++)
            oddRowsThatDiffer += fine.canvas.finePixel(x, y) != fine.canvas.finePixel(x, y + 1);
    EXPECT_GT(oddRowsThatDiffer, 0);
    paintBackground(fine.canvas);
    const auto before = fine.pixels;
    fine.canvas.setMode(Canvas::Mode::XOR);
    fine.canvas.setPen(0x00FFFF, 1, Canvas::LineStyle::SOLID);
    fine.canvas.setBrush(0x00FFFF);
    for (int pass = 0; pass < 2; pass++) {
        fine.canvas.polyline(slope);
        fine.canvas.fillRectangle(5, 5, 30, 30);
        fine.canvas.text(10, 50, "K\xC3\xB6ln a\xCC\x83", {"Liberation Sans", 10}, 0.0);
        fine.canvas.text(80, 70, "turned", {"Liberation Sans", 10}, 90.0);
        if (pass == 0) {
            EXPECT_NE(fine.pixels, before);
        }
    }
    EXPECT_EQ(fine.pixels, before);
}
