#pragma once

// Small tiers for the tests, written as lists of points.

#include "analysis/tiers/RealTier.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

/// A tier of the domain xmin..xmax with these (time, value) points.
inline Owned<RealTier> tier(std::initializer_list<std::pair<double, double>> points, double xmin = 0.0,
                            double xmax = 4.0) {
    auto me = RealTier_create(xmin, xmax);
    for (auto [time, value] : points)
        EXPECT_TRUE(RealTier_addPoint(*me, time, value));
    return me;
}
