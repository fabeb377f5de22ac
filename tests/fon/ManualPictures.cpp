/*
 * Draws the manual's pictures into a recording instead of onto a screen and checks what was
 * recorded. A test opens a graphics with picture(), lets the drawing function work on it and hands
 * it to drawn(), which walks the recording and gathers texts and rectangles for comparison. The
 * last two tests need no graphics: they check the demonstration sound with its pitch, and the
 * values of a smoothed frequency band.
 */
#include "fon/pages/ManualPictures.h"

#include "graphics/Recording.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "support/Recorded.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

/// What a recording drew: its texts with the font size each was drawn at, and its rectangles.
struct Drawn {
    std::vector<std::string> texts;
    std::vector<int> textSizes;
    std::vector<std::vector<float>> rectangles;
};

// The font size is a running state in a recording, holding until the next size change, so the walk
// carries the latest one along and stores it beside each text. A text that comes before the first
// recorded size change gets 0.
Drawn drawn(const Graphics &me) {
    Drawn result;
    int size = 0;
    forEachRecorded(me, [&](int opcode, std::span<const float> a) {
        if (opcode == Graphics_TEXT) {
            result.texts.emplace_back(Graphics_recordedText(a));
            result.textSizes.push_back(size);
        } else if (opcode == Graphics_SET_FONT_SIZE)
            size = static_cast<int>(a[0]);
        else if (opcode == Graphics_RECTANGLE)
            result.rectangles.emplace_back(a.begin(), a.end());
    });
    return result;
}

// The viewport and the size of 12 points are set before recording starts; the sizes that the chart
// cell test expects are fractions of these 12 points.
Owned<Graphics> picture(double width, double height) {
    auto me = Graphics_create(600);
    Graphics_setViewport(*me, 0.0, width, 0.0, height);
    Graphics_setFontSize(*me, 12);
    Graphics_startRecording(*me);
    return me;
}

}  // namespace

TEST(ManualPictures, AChartCellShowsTheKeysOfItsSymbolUnderIt) {
    auto g = picture(6.0, 7.0);
    Graphics_setWindow(*g, 0.0, 20.0, 6.0, 19.5);
    drawIpaChartCell(*g, 9.0, 14.0, "\\sh");
    drawIpaChartCell(*g, 4.0, 17.0, "p");
    drawIpaChartCell(*g, 5.0, 17.0, "");
    const Drawn d = drawn(*g);
    // The symbol at 3/2 of 12 points, its keys at 5/6, every character as its own code and a backslash as "\bs";
    // an empty cell is a box.
    EXPECT_EQ(d.texts, (std::vector<std::string>{"\\sh", "\\bs\\s \\h ", "p", "\\p "}));
    // Two sizes for each of the two symbols: 12 * 3/2 = 18 and 12 * 5/6 = 10. The empty cell adds
    // a rectangle but no text.
    EXPECT_EQ(d.textSizes, (std::vector<int>{18, 10, 18, 10}));
    ASSERT_EQ(d.rectangles.size(), 3u);
    // A cell is a box of one by one unit centred on the given position, as left, right, bottom,
    // top: 9 ± 0.5 and 14 ± 0.5.
    EXPECT_EQ(d.rectangles[0], (std::vector<float>{8.5f, 9.5f, 13.5f, 14.5f}));
    // The cell must leave 12 points behind after using 18 and 10, or whatever is drawn next would
    // take over its size.
    EXPECT_EQ(Graphics_getFontSize(*g), 12);
    EXPECT_EQ(Graphics_getFont(*g), Graphics_HELVETICA);
    // The keys show as typed, with no mark-up acting on them.
    for (const std::string symbol : {"\\sh", "\\b^", "t\\Nv", "\\?g", "\\z.", "a_b%c#d$e@f"}) {
        std::string shown;
        for (const Graphics_Char &c : Graphics_parseText(*g, ipaChartKeys(symbol))) {
            if (c.first == 0)
                continue;
            EXPECT_EQ(c.baseline, 0) << symbol;
            EXPECT_EQ(c.style, 0) << symbol;
            // A backslash comes back from the parser as the code "bs" and is turned into one
            // character again. A typed b has a blank as its second letter, so the two are not
            // confused.
            shown += c.first == 'b' && c.second == 's' ? '\\' : c.first;
        }
        EXPECT_EQ(shown, symbol);
    }
}

TEST(ManualPictures, TheChartsHaveTheirCellsEachInItsOwnPlace) {
    struct Chart {
        void (*draw)(Graphics &);
        size_t cells;
        double width, height;
    };
    for (const Chart &chart : {Chart{drawConsonantChart, 81, 6.0, 7.0}, Chart{drawVowelChart, 28, 6.0, 5.0}}) {
        auto g = picture(chart.width, chart.height);
        chart.draw(*g);
        const Drawn d = drawn(*g);
        ASSERT_EQ(d.rectangles.size(), chart.cells);
        for (size_t i = 0; i < d.rectangles.size(); ++i)
            for (size_t j = i + 1; j < d.rectangles.size(); ++j) {
                const auto &a = d.rectangles[i], &b = d.rectangles[j];
                // Neighbouring cells may share an edge, as the boxes around x = 4 and x = 5 share
                // 4.5. The margin of 1e-4 keeps float rounding at such an edge from counting as an
                // overlap.
                const bool overlap =
                    a[0] < b[1] - 1e-4f && b[0] < a[1] - 1e-4f && a[2] < b[3] - 1e-4f && b[2] < a[3] - 1e-4f;
                EXPECT_FALSE(overlap) << "cells " << i << " and " << j;
            }
    }
}

TEST(ManualPictures, TheDemonstrationSoundAndItsPitchAreMadeOnce) {
    const Sound *sound = getDemoSound();
    ASSERT_TRUE(sound);
    // The second call must give the same pointer, so callers share one sound and must not delete
    // it.
    EXPECT_EQ(getDemoSound(), sound);
    // 20457 samples at 44100 Hz last 0.46388 seconds, and the first sample lies half a period,
    // 1/88200 s, after the start.
    EXPECT_EQ(sound->nx, 20457);
    EXPECT_DOUBLE_EQ(sound->dx, 1.0 / 44100.0);
    EXPECT_DOUBLE_EQ(sound->x1, 1.0 / 88200.0);
    EXPECT_NEAR(sound->xmax, 0.4638775510204082, 1e-12);
    const Pitch *pitch = getDemoPitch();
    ASSERT_TRUE(pitch);
    EXPECT_EQ(getDemoPitch(), pitch);
    // The pitch glides along 230 + 110 sin (pi t / T) Hz.
    for (double t : {0.1, 0.232, 0.35}) {
        // Halfway, near 0.232 s, the sine is 1 and the pitch 340 Hz; the analysis may be 1 percent
        // off, there 3.4 Hz.
        const double expected = 230.0 + 110.0 * std::sin(M_PI * t / sound->xmax);
        EXPECT_NEAR(Pitch_getValueAtTime(*pitch, t, Pitch_Unit::hertz, true), expected, 0.01 * expected) << t;
    }
}

TEST(ManualPictures, HannBandsRiseAndFallAsRaisedCosinesAroundTheirEdges) {
    struct Case {
        double frequency, f1, f2, upperEnd, pass;
    };
    // A flank reaches 100 Hz to either side of its edge and passes one half at the edge itself.
    // For the edge at 500 it runs from 400 to 600, so 450 gives 0.5 - 0.5 cos (pi * 50 / 200) =
    // 0.1464466.
    const Case cases[] = {
        {399.0, 500, 1000, 4000, 0.0},
        {400.0, 500, 1000, 4000, 0.0},
        {450.0, 500, 1000, 4000, 0.1464466},
        {500.0, 500, 1000, 4000, 0.5},
        {600.0, 500, 1000, 4000, 1.0},
        {750.0, 500, 1000, 4000, 1.0},
        {900.0, 500, 1000, 4000, 1.0},
        {1000.0, 500, 1000, 4000, 0.5},
        {1100.0, 500, 1000, 4000, 0.0},
        {2000.0, 500, 1000, 4000, 0.0},
        // no flank at a lower edge of 0 or an upper edge at the end of the axis
        {0.0, 0, 500, 4000, 1.0},
        {50.0, 0, 500, 4000, 1.0},
        {4000.0, 2000, 4000, 4000, 1.0},
    };
    for (const Case &c : cases) {
        EXPECT_NEAR(hannBandValue(c.frequency, c.f1, c.f2, c.upperEnd, false), c.pass, 1e-6) << c.frequency;
        // With the last argument true the band is stopped instead of passed, the exact complement:
        // 450 Hz then keeps 0.8535534.
        EXPECT_NEAR(hannBandValue(c.frequency, c.f1, c.f2, c.upperEnd, true), 1.0 - c.pass, 1e-6) << c.frequency;
    }
}
