/*
 * Checks the bracketing root finder on functions with known roots, and what it returns and warns
 * about when there is no usable bracket or value.
 */
#include "sys/num/RootFinding.h"
#include "support/Messages.h"

#include "sys/Numbers.h"

#include <gtest/gtest.h>

namespace {

// Each test gets a new fixture and so starts with no collected warnings; last() is then an empty
// string.
struct Ridders : testing::Test {
    messages::Collected<messages::Warning> warnings;
};

TEST_F(Ridders, WarnsWhenTheRootIsNotBracketed) {
    // The function is -2 and -1 at the ends: no change of sign, so the result is undefined.
    EXPECT_EQ(NUMridders([](double x) { return x - 2.0; }, 0.0, 1.0), NUMundefined);
    EXPECT_EQ(warnings.last(), "NUMridders: root must be bracketed.");
}

TEST_F(Ridders, TakesAZeroAsTheRootAtOnce) {
    long calls = 0;
    const auto f = [&](double x) {
        calls++;
        return x - 2.0;
    };
    EXPECT_EQ(NUMridders(f, 0.0, 4.0), 2.0);
    // Two calls are for the ends and one is for the midpoint 2, where the function is exactly 0.
    EXPECT_EQ(calls, 3);
    // A zero at either end counts as a root, although the function has no opposite signs there.
    EXPECT_EQ(NUMridders(f, 2.0, 5.0), 2.0);
    EXPECT_EQ(NUMridders(f, -1.0, 2.0), 2.0);
    EXPECT_EQ(warnings.last(), "");
}

TEST_F(Ridders, FindsRootsToMachinePrecision) {
    EXPECT_NEAR(NUMridders([](double x) { return std::cos(x); }, 0.0, 3.0), NUMpi / 2, 4e-16);
    // Doubles near 2.15 are 4.4e-16 apart, so this tolerance accepts only the same double as
    // std::cbrt gives.
    EXPECT_NEAR(NUMridders([](double x) { return x * x * x - 10.0; }, 1.0, 5.0), std::cbrt(10.0), 4e-16);
    EXPECT_NEAR(NUMridders([](double x) { return std::exp(-x) - 1e-3; }, 0.0, 100.0), std::log(1e3), 4e-15);
    // A step without a root where the sign changes is closed in on.
    EXPECT_NEAR(NUMridders([](double x) { return x < 1.0 ? -1.0 : 1.0; }, 0.0, 3.0), 1.0, 1e-15);
    EXPECT_EQ(warnings.last(), "");
}

TEST_F(Ridders, PassesAnUndefinedValueOn) {
    // The undefined value is met at the upper end here and at the lower end in the next call.
    EXPECT_EQ(NUMridders([](double x) { return x > 1.0 ? NUMundefined : x - 3.0; }, 0.0, 4.0), NUMundefined);
    EXPECT_EQ(NUMridders([](double x) { return x == 0.0 ? NUMundefined : x; }, 0.0, 4.0), NUMundefined);
}

}  // namespace
