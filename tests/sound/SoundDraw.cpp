/*
 * Draws short sounds into a DrawingCatcher, which keeps the polylines and circles, and compares
 * their counts and coordinates with what each drawing method should give. Vector_draw takes its
 * ranges by reference and writes back those it used, while Sound_draw adds the garnishing. The
 * last test draws through EpsDrawing instead, to look for points outside the box.
 */
#include "sound/SoundDraw.h"

#include "support/DrawingCatcher.h"
#include "support/EpsDrawing.h"

#include "graphics/Marks.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Puts the values at x = 1, 2, ..., so three of them span the domain 0.5..3.5.
Owned<Sound> samples(std::initializer_list<float> values) {
    auto me = Sound_create(0.5, std::ssize(values) + 0.5, std::ssize(values), 1.0, 1.0);
    std::copy(values.begin(), values.end(), me->z[1].begin());
    return me;
}

}  // namespace

TEST(SoundDraw, VectorDrawGivesBackTheRangesItUsed) {
    auto me = samples({-1, 3, 2});
    DrawingCatcher g;
    // These are both input and output: two equal ends ask for automatic scaling and are replaced
    // by the range that was found.
    double xmin = 0.0, xmax = 0.0, minimum = 0.0, maximum = 0.0;
    Vector_draw(*me, g, xmin, xmax, minimum, maximum, 0.5, "curve");
    EXPECT_EQ(xmin, 0.5);
    EXPECT_EQ(xmax, 3.5);
    EXPECT_EQ(minimum, -1.0);
    EXPECT_EQ(maximum, 3.0);
    ASSERT_EQ(g.polylines.size(), 1u);

    auto flat = samples({2, 2, 2});
    xmin = xmax = 1.0;  // equal, not zero: still the whole domain
    // Equal ends again ask for scaling, so the 7 is dropped. The samples are all 2, which would
    // give a range without height, so it is widened by 0.5 on both sides.
    minimum = maximum = 7.0;
    Vector_draw(*flat, g, xmin, xmax, minimum, maximum, 0.5, "curve");
    EXPECT_EQ(xmin, 0.5);
    EXPECT_EQ(minimum, 1.5);
    EXPECT_EQ(maximum, 2.5);

    xmin = 3.5, xmax = 0.5, minimum = 0.0, maximum = 1.0;  // a reversed range is kept
    Vector_draw(*flat, g, xmin, xmax, minimum, maximum, 0.5, "curve");
    EXPECT_EQ(xmin, 3.5);
    EXPECT_EQ(xmax, 0.5);
}

TEST(SoundDraw, VectorDrawTakesTheFirstKeyWordOfItsMethod) {
    auto me = samples({-1, 3, 2});
    struct Case {
        const char *method;
        size_t lines, circles;
    };
    // A bar takes three lines, a top and two sides, so three samples give 9. "poles and bars"
    // draws bars, which shows that the order in which the method looks for its key words decides,
    // not their order in the text. Text without a key word gives the curve, a single polyline.
    for (const Case &c : {Case{"poles and bars", 9, 0}, Case{"poles", 3, 0}, Case{"speckles", 0, 3}, Case{"", 1, 0}}) {
        DrawingCatcher g;
        double xmin = 0.0, xmax = 0.0, minimum = 0.0, maximum = 0.0;
        Vector_draw(*me, g, xmin, xmax, minimum, maximum, 0.5, c.method);
        EXPECT_EQ(g.polylines.size(), c.lines) << c.method;
        EXPECT_EQ(g.circles.size(), c.circles) << c.method;
    }
    DrawingCatcher g;
    double xmin = 0.0, xmax = 0.0, minimum = 0.0, maximum = 2.5;
    Vector_draw(*me, g, xmin, xmax, minimum, maximum, 0.5, "bars");
    // The second bar is lowered to the maximum, its sides reaching down to the minimum; the first, below the
    // minimum, lies outside the box and is left out.
    ASSERT_EQ(g.polylines.size(), 6u);
    // The second sample lies at x = 2, so its bar runs from 1.5 to 2.5, and its top comes down
    // from 3 to 2.5.
    EXPECT_NEAR(g.polylines[0][0].first, 1.5, 5e-3);
    EXPECT_NEAR(g.polylines[0][0].second, 2.5, 5e-3);
    EXPECT_NEAR(g.polylines[1][1].second, 0.0, 5e-3);
}

TEST(SoundDraw, GarnishMarksZeroOnlyForARangeAcrossIt) {
    auto me = samples({-1, 3, 2});
    // With 0 and 0 the range is scaled to -1..3, which has 0 inside. The range 0.5..3 does not
    // reach 0, so nothing is added.
    for (auto [minimum, maximum, extraLines] : {std::tuple{0.0, 0.0, 2}, std::tuple{0.5, 3.0, 0}}) {
        DrawingCatcher bare, garnished;
        Sound_draw(*me, bare, 0.0, 0.0, minimum, maximum, false, "curve");
        Sound_draw(*me, garnished, 0.0, 0.0, minimum, maximum, true, "curve");
        // Draws just the box and the marks, so that the test need not know how many lines these
        // take.
        DrawingCatcher marksOnly;
        Graphics_setInnerViewport(marksOnly);
        // The scaled range has to be written out here, because Graphics_setWindow is given the
        // real limits and not the 0 and 0 that stand for them in Sound_draw.
        Graphics_setWindow(marksOnly, 0.5, 3.5, minimum == 0.0 ? -1.0 : minimum, maximum == 0.0 ? 3.0 : maximum);
        Graphics_restoreOuterViewport(marksOnly);
        Graphics_drawInnerBox(marksOnly);
        Graphics_marksBottom(marksOnly, 2, true, true, false);
        Graphics_marksLeft(marksOnly, 2, true, true, false);
        // Beyond the box and the four marks: the tick and the dotted line at 0.
        EXPECT_EQ(garnished.polylines.size(),
                  bare.polylines.size() + marksOnly.polylines.size() + static_cast<size_t>(extraLines))
            << minimum;
    }
}

TEST(SoundDraw, EveryMethodStaysInTheBoxOfANarrowRange) {
    // Four of the six samples lie outside -0.5..1.5, two above and two below, so each method has
    // something to cut off or leave out.
    auto me = samples({-1, 3, 2, 0.5, -2, 1});
    for (const char *method : {"curve", "bars", "poles", "speckles"}) {
        const EpsDrawing drawing =
            EpsDrawing_make([&](Graphics &g) { Sound_draw(*me, g, 0.0, 0.0, -0.5, 1.5, false, method); });
        // Guards the next check, which an empty drawing would pass without proving anything.
        EXPECT_GT(drawing.numberOfPoints(), 1) << method;
        EXPECT_EQ(drawing.pointsOutside(), 0) << method;
        EXPECT_EQ(drawing.replayedEps, drawing.eps) << method;
    }
}
