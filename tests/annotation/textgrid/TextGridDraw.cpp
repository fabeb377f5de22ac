#include "annotation/textgrid/TextGridDraw.h"

#include "graphics/Graphics.h"

#include "annotation/textgrid/Grids.h"
#include "support/DrawingCatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

/// Also keeps the texts with the world position of their first character.
struct TextCatcher : DrawingCatcher {
    std::vector<std::string> texts;
    void v_textRun(int, int, std::span<const Graphics_Char> run, double) override {
        std::string text;
        for (const Graphics_Char &c : run)
            text += c.first;
        texts.push_back(text);
    }
};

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
    const Graphics_Viewport window = Graphics_getWindow(g);
    EXPECT_EQ(window.y1, -2.0);
    EXPECT_EQ(window.y2, 1.0);
    EXPECT_FALSE(hasLine(g, 0.25, -1.5, 0.25, -1.0));  // the interval that starts before the window has no line
    // No line at a point that lies on the window's edge; only the visible interval's text, centred on its part.
    for (const auto &line : g.polylines)
        EXPECT_FALSE(line.size() == 2 && line[0].first == line[1].first && line[0].second < -1.5);
    EXPECT_EQ(g.texts, (std::vector<std::string>{"a"}));

    TextCatcher whole;
    TextGrid_Sound_draw(*me, nullptr, whole, 0, 0, true, true, false);
    EXPECT_TRUE(hasLine(whole, 0.6, -1.5, 0.6, -1.0));  // a boundary
    EXPECT_TRUE(hasLine(whole, 0.6, -1.0, 0.6, 1.0));   // and its dotted line through the sound band
    EXPECT_TRUE(hasLine(whole, 0.5, -2.0, 0.5, -1.9));  // a point's ticks from below
    EXPECT_TRUE(hasLine(whole, 0.5, -1.6, 0.5, -1.5));  // and from above
    EXPECT_EQ(whole.texts, (std::vector<std::string>{"x", "a", "b", "p", "q"}));
}

TEST(TextGridDraw, FrequencyAxesGetRoundIntermediateMarks) {
    EXPECT_EQ(pitchAxisMarksLinear_values(75, 500), (std::vector<double>{200, 300, 400}));
    EXPECT_EQ(pitchAxisMarksLinear_values(50, 150), (std::vector<double>{60, 80, 100, 120, 140}));
    EXPECT_EQ(pitchAxisMarksLinear_values(0, 600), std::vector<double>{});
    EXPECT_EQ(pitchAxisMarksSemitones_values(-12, 30), (std::vector<double>{0, 12, 24}));
    std::vector<double> logarithmic = pitchAxisMarksLogarithmic_values(50, 500);
    std::sort(logarithmic.begin(), logarithmic.end());
    EXPECT_EQ(logarithmic, (std::vector<double>{70, 100, 200, 300}));
}

}  // namespace
