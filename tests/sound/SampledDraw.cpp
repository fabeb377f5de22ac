#include "sound/SampledDraw.h"

#include "sound/Sound.h"
#include "support/DrawingCatcher.h"

#include <gtest/gtest.h>

namespace {

/// Samples at x = 1, 2, ... (dx 1), over 0.5..n + 0.5.
Owned<Sound> samples(std::initializer_list<float> values) {
    auto me = Sound_create(0.5, std::ssize(values) + 0.5, std::ssize(values), 1.0, 1.0);
    std::copy(values.begin(), values.end(), me->z[1].begin());
    return me;
}

void expectPoints(const DrawingCatcher::Points &actual, const DrawingCatcher::Points &expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < expected.size(); k++) {
        EXPECT_NEAR(actual[k].first, expected[k].first, 2e-3) << k;
        EXPECT_NEAR(actual[k].second, expected[k].second, 2e-3) << k;
    }
}

}  // namespace

TEST(SampledDraw, DrawsDefinedStretchesRunningOnToTheWindowEdges) {
    const float undefined = static_cast<float>(NUMundefined);
    auto me = samples({1, 2, undefined, 4, 5, 6});
    DrawingCatcher g;
    Sampled_drawDefinedStretches(*me, g, 1.5, 5.5, -10.0, 10.0, 0.0, 1, 0);
    ASSERT_EQ(g.polylines.size(), 2u);
    // Worked by hand: the outer points lie halfway towards the neighbours outside the window; the undefined sample
    // ends the first stretch and starts the second half a sample away from it.
    expectPoints(g.polylines[0], {{1.5, 1.5}, {2, 2}, {2.5, 2}});
    expectPoints(g.polylines[1], {{3.5, 4}, {4, 4}, {5, 5}, {5.5, 5.5}});

    g.polylines.clear();
    auto single = samples({undefined, 3, undefined});
    Sampled_drawDefinedStretches(*single, g, 0.0, 0.0, 0.0, 5.0, 0.0, 1, 0);  // the whole domain
    ASSERT_EQ(g.polylines.size(), 1u);
    expectPoints(g.polylines[0], {{1.5, 3}, {2, 3}, {2.5, 3}});  // one sample long

    g.polylines.clear();
    Sampled_drawDefinedStretches(*me, g, 1.5, 5.5, 10.0, 10.0, 0.0, 1, 0);  // no vertical range
    EXPECT_TRUE(g.polylines.empty());
}

TEST(SampledDraw, DrawsSpecklesAtDefinedValuesInTheRange) {
    const float undefined = static_cast<float>(NUMundefined);
    auto me = samples({1, 2, undefined, 4, 5, 6});
    DrawingCatcher g;
    Sampled_drawDefinedStretches(*me, g, 1.5, 5.5, 2.0, 4.0, 1.0, 1, 0);  // a speckle size draws speckles
    expectPoints(g.circles, {{2, 2}, {4, 4}});                            // both ends of the range included
    EXPECT_TRUE(g.polylines.empty());
}
