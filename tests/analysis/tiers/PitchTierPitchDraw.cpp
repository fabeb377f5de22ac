/*
 * Checks two drawings that combine a Pitch with a second object: a pitch contour whose unvoiced
 * parts are left out or dotted, and a plot of intensity against frequency. Nothing is rendered; a
 * catcher records circles and polylines in world coordinates, and the tests measure those. Both
 * tests use ten frames of 10 ms, so frame i covers 0.01 (i - 1) to 0.01 i seconds.
 */
#include "analysis/tiers/PitchTierPitchDraw.h"

#include "analysis/pitch/Phonetogram.h"
#include "graphics/Primitives.h"
#include "support/DrawingCatcher.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Ten frames of 10 ms over 0..0.1 s at these frequencies (0: unvoiced).
Owned<Pitch> frames(const std::vector<double> &frequencies) {
    auto me = Pitch_create(0.0, 0.1, 10, 0.01, 0.005, 600.0, 1);
    // The list counts from 0 and the frames from 1. It needs ten values, one for each frame.
    for (long i = 1; i <= 10; ++i)
        me->frame[i].candidate[1].frequency = frequencies[size_t(i - 1)];
    return me;
}

/// The summed length in time of the pieces drawn.
double drawnDuration(const DrawingCatcher &g) {
    // Gaps between polylines add nothing, so a blank stretch shows up as missing time. This relies
    // on each line running from left to right.
    double sum = 0.0;
    for (const auto &line : g.polylines)
        sum += line.back().first - line.front().first;
    return sum;
}

TEST(PitchTierPitchDraw, LeavesOutOrDotsTheUnvoicedFrames) {
    auto pitch = frames({100, 100, 100, 0, 0, 0, 100, 100, 100, 100});
    auto tier = PitchTier_create(0.0, 0.1);
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.02, 100.0));
    ASSERT_TRUE(RealTier_addPoint(*tier, 0.08, 160.0));
    DrawingCatcher blank, dotted;
    PitchTier_Pitch_draw(*tier, *pitch, blank, 0.0, 0.0, 0.0, 200.0, PitchTier_NonPeriodicLineType::blank, false);
    PitchTier_Pitch_draw(*tier, *pitch, dotted, 0.0, 0.0, 0.0, 200.0, PitchTier_NonPeriodicLineType::dotted, false);
    EXPECT_EQ(blank.circles.size(), 2u);
    // Frames 4 to 6 cover 0.03 .. 0.06 s.
    EXPECT_NEAR(drawnDuration(blank), 0.07, 1e-4);
    EXPECT_NEAR(drawnDuration(dotted), 0.1, 1e-4);
    for (const auto &line : blank.polylines)
        EXPECT_TRUE(line.back().first <= 0.03 + 1e-4 || line.front().first >= 0.06 - 1e-4);
    // On the line from (0.02, 100) to (0.08, 160): 130 Hz at 0.05 s.
    bool found = false;
    for (const auto &line : dotted.polylines)
        if (line.front().first <= 0.05 && line.back().first >= 0.05) {
            // A line may start and end anywhere around 0.05 s, so the height there is interpolated
            // between its ends. Halfway between the points that is 100 + 60 / 2 = 130 Hz.
            const double slope = (line.back().second - line.front().second) / (line.back().first - line.front().first);
            EXPECT_NEAR(line.front().second + slope * (0.05 - line.front().first), 130.0, 0.1);
            found = true;
        }
    // Without this the loop would pass silently if no line crossed 0.05 s.
    EXPECT_TRUE(found);
    // The line type is a state of the graphics and has to be back to solid after dotted pieces, or
    // whatever is drawn next would be dotted.
    EXPECT_EQ(Graphics_getLineType(dotted), Graphics_DRAWN);
    // A fully unvoiced Pitch leaves only the points.
    DrawingCatcher none;
    PitchTier_Pitch_draw(*tier, *frames(std::vector<double>(10, 0.0)), none, 0.0, 0.0, 0.0, 200.0,
                         PitchTier_NonPeriodicLineType::blank, false);
    EXPECT_EQ(none.circles.size(), 2u);
    EXPECT_TRUE(none.polylines.empty());
}

TEST(Phonetogram, PlotsTheIntensityOfEveryFrameWithAFrequency) {
    auto pitch = frames({0, 100, 110, 0, 130, 800, 0, 0, 0, 0});  // 800 Hz lies above the ceiling, still plotted
    auto intensity = Intensity_create(0.0, 0.1, 10, 0.01, 0.005);
    for (long i = 1; i <= 10; ++i)
        intensity->z[1][i] = float(60 + i);
    double fmin, fmax;
    // Zeros are skipped, so the minimum is 100 Hz; the 800 Hz counts although the ceiling is 600
    // Hz.
    Pitch_getFrequencyRange(*pitch, fmin, fmax);
    EXPECT_EQ(fmin, 100.0);
    EXPECT_EQ(fmax, 800.0);
    DrawingCatcher g;
    Pitch_Intensity_draw(*pitch, *intensity, g, 0.0, 0.0, 0.0, 0.0, false,
                         Pitch_Intensity_SPECKLES | Pitch_Intensity_CURVE);
    ASSERT_EQ(g.circles.size(), 4u);
    // Frame i has an intensity of 60 + i dB, so the second number tells which frame a circle came
    // from: 2, 3, 5 and 6.
    const double expected[][2] = {{100, 62}, {110, 63}, {130, 65}, {800, 66}};
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_NEAR(g.circles[k].first, expected[k][0], 0.1);
        EXPECT_NEAR(g.circles[k].second, expected[k][1], 0.01);
    }
    // Four circles are joined by three lines, so the curve runs on across the unvoiced fourth
    // frame.
    EXPECT_EQ(g.polylines.size(), 3u);
    DrawingCatcher nothing;
    // With no frequency at all there is no range to scale to, and nothing is drawn.
    Pitch_Intensity_draw(*frames(std::vector<double>(10, 0.0)), *intensity, nothing, 0.0, 0.0, 0.0, 0.0, true,
                         Pitch_Intensity_SPECKLES);
    EXPECT_TRUE(nothing.circles.empty() && nothing.polylines.empty());
}

}  // namespace
