/*
 * Draws small hand-built grids into a catcher that records polylines and texts instead of painting
 * them, and compares the records with expected world coordinates and labels. The first test covers
 * tiers below a sound band, the second labels written along a pitch contour, and the last the
 * values chosen for marks on a frequency axis. A fresh catcher is made for each drawing, since its
 * records only grow.
 */
#include "annotation/textgrid/TextGridDraw.h"

#include "analysis/pitch/SoundToPitch.h"

#include "graphics/Graphics.h"

#include "annotation/textgrid/Grids.h"
#include "support/DrawingCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

/// Also keeps the texts with the world position of their first character.
struct TextCatcher : DrawingCatcher {
    // One entry per text run in drawing order, so comparing the whole list also checks the order
    // of the labels.
    std::vector<std::string> texts;
    void v_textRun(int, int, std::span<const Graphics_Char> run, double) override {
        std::string text;
        for (const Graphics_Char &c : run)
            text += c.first;
        texts.push_back(text);
    }
};

// Matches a polyline of exactly two points within 0.001 per coordinate, and only in the given
// direction: a line drawn from its other end is not found.
bool hasLine(const TextCatcher &g, double x1, double y1, double x2, double y2) {
    for (const auto &line : g.polylines)
        if (line.size() == 2 && std::abs(line[0].first - x1) < 1e-3 && std::abs(line[0].second - y1) < 1e-3 &&
            std::abs(line[1].first - x2) < 1e-3 && std::abs(line[1].second - y2) < 1e-3)
            return true;
    return false;
}

TEST(TextGridDraw, TiersAreBandsBelowTheSoundWithLeftBoundariesAndPointTicks) {
    auto me =
        grid(intervalTier({{0, 0.2, "x"}, {0.2, 0.6, "a"}, {0.6, 1, "b"}}), pointTier(0, 1, {{0.25, "p"}, {0.5, "q"}}));
    TextCatcher g;
    TextGrid_Sound_draw(*me, nullptr, g, 0.25, 0.5, true, true, false);
    // The sound band runs from -1 to 1 and the two tiers take 0.5 each below it: -1 - 2 × 0.5 =
    // -2.
    const Graphics_Viewport window = Graphics_getWindow(g);
    EXPECT_EQ(window.y1, -2.0);
    EXPECT_EQ(window.y2, 1.0);
    EXPECT_FALSE(hasLine(g, 0.25, -1.5, 0.25, -1.0));  // the interval that starts before the window has no line
    // No line at a point that lies on the window's edge; only the visible interval's text, centred on its part.
    for (const auto &line : g.polylines)
        EXPECT_FALSE(line.size() == 2 && line[0].first == line[1].first && line[0].second < -1.5);
    EXPECT_EQ(g.texts, (std::vector<std::string>{"a"}));

    TextCatcher whole;
    // Equal times, here 0 and 0, select the whole domain.
    TextGrid_Sound_draw(*me, nullptr, whole, 0, 0, true, true, false);
    EXPECT_TRUE(hasLine(whole, 0.6, -1.5, 0.6, -1.0));  // a boundary
    EXPECT_TRUE(hasLine(whole, 0.6, -1.0, 0.6, 1.0));   // and its dotted line through the sound band
    EXPECT_TRUE(hasLine(whole, 0.5, -2.0, 0.5, -1.9));  // a point's ticks from below
    EXPECT_TRUE(hasLine(whole, 0.5, -1.6, 0.5, -1.5));  // and from above
    EXPECT_EQ(whole.texts, (std::vector<std::string>{"x", "a", "b", "p", "q"}));
}

TEST(TextGridDraw, TextsAreWrittenOnThePitchContourWhereItIsInRange) {
    Owned<Sound> tone = Sound_createSimple(0.0, 1.0, 10000.0);
    // A steady 200 Hz tone keeps the contour inside 0 to 500 Hz and outside 300 to 500 Hz.
    for (long i = 1; i <= tone->nx; ++i)
        tone->z[1][i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 200 * Sampled_getXFromIndex(*tone, i)));
    Owned<Pitch> pitch = Sound_to_Pitch(*tone, 0.0, 75.0, 600.0);
    ASSERT_TRUE(pitch);
    auto me = grid(intervalTier({{0, 0.5, "low"}, {0.5, 0.8, ""}, {0.8, 1, "late"}}),
                   pointTier(0, 1, {{0.3, "H"}, {1.5, "beyond"}}));
    struct Case {
        long tier;
        double fmin, fmax;
        std::vector<std::string> texts;
    };
    // Tier numbers 0 and 3 lie just outside the two tiers and draw no text.
    for (const Case &c : {Case{1, 0, 500, {"low", "late"}}, Case{2, 0, 500, {"H"}}, Case{1, 300, 500, {}},
                          Case{0, 0, 500, {}}, Case{3, 0, 500, {}}}) {
        TextCatcher g;
        TextGrid_Pitch_draw(*me, *pitch, g, c.tier, 0, 0, c.fmin, c.fmax, 12, true, false, false, Pitch_Unit::hertz);
        EXPECT_EQ(g.texts, c.texts) << c.tier << " " << c.fmin;
    }
    TextCatcher separately;
    TextGrid_Pitch_drawSeparately(*me, *pitch, separately, 0, 0, 100, 500, true, true, true, false, Pitch_Unit::hertz);
    // Each tier takes a quarter of the 400 Hz range: 100 - 200 = -100.
    EXPECT_EQ(Graphics_getWindow(separately).y1, 100 - 0.25 * 2 * 400);  // two tiers below the contour
    EXPECT_NE(std::find(separately.texts.begin(), separately.texts.end(), "late"), separately.texts.end());
}

TEST(TextGridDraw, FrequencyAxesGetRoundIntermediateMarks) {
    // The ends of the range are not listed.
    EXPECT_EQ(pitchAxisMarksLinear_values(75, 500), (std::vector<double>{200, 300, 400}));
    EXPECT_EQ(pitchAxisMarksLinear_values(50, 150), (std::vector<double>{60, 80, 100, 120, 140}));
    EXPECT_EQ(pitchAxisMarksLinear_values(0, 600), std::vector<double>{});
    EXPECT_EQ(pitchAxisMarksSemitones_values(-12, 30), (std::vector<double>{0, 12, 24}));
    std::vector<double> logarithmic = pitchAxisMarksLogarithmic_values(50, 500);
    // Sorted first, so the test does not depend on the order in which the values are produced.
    std::sort(logarithmic.begin(), logarithmic.end());
    EXPECT_EQ(logarithmic, (std::vector<double>{70, 100, 200, 300}));
}

}  // namespace
