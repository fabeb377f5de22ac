#include "sys/num/Interpolation.h"

#include "sys/Numbers.h"
#include "sys/num/Minimization.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Array<double> ramp(long n, double (*f)(double)) {
    Array<double> y(n);
    for (long i = 1; i <= n; ++i)
        y[i] = f(static_cast<double>(i));
    return y;
}

/// The windowed sinc as its formula reads, with a cosine for every sample.
double directSinc(const Array<double> &y, double x, long depth) {
    const long midleft = static_cast<long>(std::floor(x)), midright = midleft + 1;
    const long left = midright - depth, right = midleft + depth;
    double result = 0.0;
    for (long ix = left; ix <= right; ++ix) {
        const double distance = std::fabs(x - ix);
        const double halfWidth = ix <= midleft ? x - left + 1 : right - x + 1;
        const double a = NUMpi * distance;
        result += y[ix] * std::sin(a) / a * 0.5 * (1.0 + std::cos(a / halfWidth));
    }
    return result;
}

/// A peak with its top at `top`: a cosine and a faster one whose phase makes the peak lean to one side.
Array<double> leaningPeak(long n, double top, double speed, double scale = 1.0) {
    // The slope of cos v + 0.3 cos(2.7 v + 0.4) is positive at v = -1 and negative at 0; its top lies between.
    const auto slope = [](double v) { return -std::sin(v) - 0.81 * std::sin(2.7 * v + 0.4); };
    double low = -1.0, high = 0.0;
    for (int i = 0; i < 100; ++i) {
        const double middle = 0.5 * (low + high);
        (slope(middle) > 0.0 ? low : high) = middle;
    }
    Array<double> y(n);
    for (long i = 1; i <= n; ++i) {
        const double v = speed * (i - top) + low;
        y[i] = scale * (std::cos(v) + 0.3 * std::cos(2.7 * v + 0.4));
    }
    return y;
}

/// Where the formula's slope turns negative within a sample of ixmid, by bisection on differences over four points.
double topByBisection(const Array<double> &y, long ixmid, long depth) {
    const double h = 1e-3;
    const auto slope = [&](double x) {
        return 8.0 * (directSinc(y, x + h, depth) - directSinc(y, x - h, depth)) -
               (directSinc(y, x + 2.0 * h, depth) - directSinc(y, x - 2.0 * h, depth));
    };
    double low = ixmid - 1.0 + 3.0 * h, high = ixmid + 1.0 - 3.0 * h;
    for (int i = 0; i < 60; ++i) {
        const double middle = 0.5 * (low + high);
        (slope(middle) > 0.0 ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

void expectSameNumber(double mine, double theirs) {
    if (std::isnan(theirs))
        EXPECT_TRUE(std::isnan(mine)) << mine;
    else
        EXPECT_EQ(mine, theirs);
}

}  // namespace

TEST(Interpolation, GivesEndSamplesAndWholeIndicesAtEveryDepth) {
    const Array<double> y = ramp(10, [](double i) { return std::sin(i); });
    for (long depth : {-1L, 0L, 1L, 2L, 3L, 70L, 700L}) {
        EXPECT_EQ(NUMinterpolate_sinc_d(y, 0.3, depth), y[1]) << depth;
        EXPECT_EQ(NUMinterpolate_sinc_d(y, 10.2, depth), y[10]) << depth;
        EXPECT_EQ(NUMinterpolate_sinc_d(y, 5.0, depth), y[5]) << depth;
        EXPECT_EQ(NUMinterpolate_sinc_d({}, 1.0, depth), NUMundefined);
        EXPECT_EQ(NUMinterpolate_sinc_d(y, NAN, depth), NUMundefined);
    }
}

TEST(Interpolation, ReproducesNearestLinearAndQuadraticValues) {
    const Array<double> squares = ramp(20, [](double i) { return i * i; });
    EXPECT_EQ(NUMinterpolate_sinc_d(squares, 3.4, NUM_VALUE_INTERPOLATE_NEAREST), 9.0);
    EXPECT_EQ(NUMinterpolate_sinc_d(squares, 3.5, NUM_VALUE_INTERPOLATE_NEAREST), 16.0);
    EXPECT_DOUBLE_EQ(NUMinterpolate_sinc_d(squares, 3.25, NUM_VALUE_INTERPOLATE_LINEAR), 9.0 + 0.25 * 7.0);
    EXPECT_DOUBLE_EQ(NUMinterpolate_sinc_d(squares, 3.3, NUM_VALUE_INTERPOLATE_CUBIC), 3.3 * 3.3);
    // Near the start the depth shrinks to what the samples allow: at 1.5 only linear interpolation is left.
    EXPECT_DOUBLE_EQ(NUMinterpolate_sinc_d(squares, 1.5, NUM_VALUE_INTERPOLATE_SINC700), 2.5);
    EXPECT_DOUBLE_EQ(NUMinterpolate_sinc_d(squares, 19.5, NUM_VALUE_INTERPOLATE_SINC700), 380.5);
}

TEST(Interpolation, SincWithoutATrigonometricCallPerSampleAgreesWithTheFormula) {
    const Array<double> y = ramp(2000, [](double i) { return std::sin(0.37 * i) + 0.2 * std::cos(1.9 * i); });
    Array<float> floats(2000);
    for (long i = 1; i <= 2000; ++i)
        floats[i] = static_cast<float>(y[i]);
    for (long depth : {3L, 70L, 700L})
        for (double x : {1000.25, 1000.5, 1000.999, 250.1, 3.7}) {
            const long clipped = std::min({depth, static_cast<long>(std::floor(x)), 2000 - static_cast<long>(x)});
            const double expected = directSinc(y, x, clipped);
            EXPECT_NEAR(NUMinterpolate_sinc_d(y, x, depth), expected, 1e-13) << depth << " " << x;
            EXPECT_NEAR(NUMinterpolate_sinc_f(floats, x, depth), expected, 1e-5) << depth << " " << x;
        }
    // A slow sine is found between its samples.
    const Array<double> slow = ramp(2000, [](double i) { return std::sin(0.05 * i); });
    EXPECT_NEAR(NUMinterpolate_sinc_d(slow, 1000.5, 700), std::sin(0.05 * 1000.5), 1e-7);
}

TEST(Interpolation, RefinesAParabolicPeak) {
    const Array<double> y = Array<double>::of({1.0, 3.0, 2.0});
    double position;
    EXPECT_NEAR(NUMimproveMaximum_d(y, 2, NUM_PEAK_INTERPOLATE_PARABOLIC, &position), 3.0 + 0.125 / 3.0, 1e-15);
    EXPECT_NEAR(position, 2.0 + 0.5 / 3.0, 1e-15);
    EXPECT_NEAR(position, 2.1666667, 1e-7);
    const Array<float> floats = Array<float>::of({-1.0f, -3.0f, -2.0f});
    EXPECT_NEAR(NUMimproveMinimum_f(floats, 2, NUM_PEAK_INTERPOLATE_PARABOLIC, &position), -3.0416667, 1e-7);
    EXPECT_NEAR(position, 2.1666667, 1e-7);

    const Array<double> flat = Array<double>::of({2.0, 2.0, 2.0});
    EXPECT_EQ(NUMimproveMaximum_d(flat, 2, NUM_PEAK_INTERPOLATE_PARABOLIC, &position), 2.0);
    EXPECT_EQ(position, 2.0);
}

TEST(Interpolation, LeavesEndsAndUnrefinedPeaksAlone) {
    const Array<double> y = Array<double>::of({5.0, 1.0, 3.0, 2.0, 7.0});
    double position;
    for (long code : {0L, 1L, 2L, 3L, 4L}) {
        EXPECT_EQ(NUMimproveMaximum_d(y, 1, code, &position), 5.0);
        EXPECT_EQ(position, 1.0);
        EXPECT_EQ(NUMimproveMaximum_d(y, 5, code, &position), 7.0);
        EXPECT_EQ(position, 5.0);
    }
    EXPECT_EQ(NUMimproveMaximum_d(y, 3, NUM_PEAK_INTERPOLATE_NONE, &position), 3.0);
    EXPECT_EQ(position, 3.0);
}

TEST(Interpolation, RefinesBetweenSamplesWithTheDepthOfTheCode) {
    // A slow cosine whose top lies between samples 100 and 101.
    const double top = 100.3;
    Array<double> y(200);
    Array<float> floats(200);
    for (long i = 1; i <= 200; ++i)
        floats[i] = static_cast<float>(y[i] = std::cos(0.1 * (i - top)));
    double position;
    EXPECT_NEAR(NUMimproveMaximum_d(y, 100, NUM_PEAK_INTERPOLATE_SINC70, &position), 1.0, 1e-6);
    EXPECT_NEAR(position, top, 3e-4);
    EXPECT_NEAR(NUMimproveMaximum_f(floats, 100, NUM_PEAK_INTERPOLATE_SINC700, &position), 1.0, 1e-6);
    EXPECT_NEAR(position, top, 1e-3);

    // Code 2 is the cubic on floats but the sinc of depth 700 on doubles.
    const double cubicTop = NUMimproveMaximum_f(floats, 100, NUM_PEAK_INTERPOLATE_CUBIC, &position);
    EXPECT_DOUBLE_EQ(cubicTop, NUMinterpolate_sinc_f(floats, position, NUM_VALUE_INTERPOLATE_CUBIC));
    const double sincTop = NUMimproveMaximum_d(y, 100, NUM_PEAK_INTERPOLATE_CUBIC, &position);
    EXPECT_DOUBLE_EQ(sincTop, NUMinterpolate_sinc_d(y, position, NUM_VALUE_INTERPOLATE_SINC700));
    EXPECT_NE(NUMinterpolate_sinc_d(y, position, NUM_VALUE_INTERPOLATE_CUBIC), sincTop);

    // A trough, refined the same way.
    for (double &value : y)
        value = -value;
    EXPECT_NEAR(NUMimproveMinimum_d(y, 100, NUM_PEAK_INTERPOLATE_SINC70, &position), -1.0, 1e-6);
    EXPECT_NEAR(position, top, 3e-4);
}

TEST(Interpolation, FindsTheTopOfTheSincBetweenSamples) {
    struct Case {
        double top, speed;
        long depth;
    } cases[] = {{1000.3, 0.03, 70}, {1000.3, 0.03, 700}, {1000.62, 0.25, 70}, {1000.45, 0.25, 700},
                 {1000.2, 1.1, 70},  {1000.7, 1.1, 700},  {1000.5, 0.1, 70}};
    for (const Case &c : cases) {
        const Array<double> y = leaningPeak(2000, c.top, c.speed);
        const long ixmid = std::lround(c.top);
        ASSERT_TRUE(y[ixmid] > y[ixmid - 1] && y[ixmid] >= y[ixmid + 1]);
        const double expected = topByBisection(y, ixmid, c.depth);
        ASSERT_GT(std::fabs(expected - std::round(expected)), 0.05);  // well inside a stretch
        double position;
        const double value = NUMimproveSincMaximum_d(y, ixmid, c.depth, &position);
        EXPECT_NEAR(position, expected, 1e-7) << c.top << " " << c.speed << " " << c.depth;
        EXPECT_NEAR(value, directSinc(y, position, c.depth), 1e-13);
        EXPECT_NEAR(value, directSinc(y, expected, c.depth), 1e-13);
        // Brent's search on the same interpolation ends within its tolerance of the same place.
        double brentPosition;
        const long code = c.depth == 70 ? NUM_PEAK_INTERPOLATE_SINC70 : NUM_PEAK_INTERPOLATE_SINC700;
        const double brentValue = NUMimproveMaximum_d(y, ixmid, code, &brentPosition);
        EXPECT_NEAR(position, brentPosition, 4.0 * std::sqrt(NUMmachineParameters().eps) * position);
        EXPECT_GE(value, brentValue - 1e-14);
    }
    // A peak that is symmetric about a half index has its top there.
    Array<double> symmetric(2000);
    for (long i = 1; i <= 2000; ++i)
        symmetric[i] = 1.0 / (1.0 + 0.01 * (i - 1000.5) * (i - 1000.5));
    double position;
    NUMimproveSincMaximum_d(symmetric, 1000, 70, &position);
    EXPECT_NEAR(position, 1000.5, 1e-9);
}

TEST(Interpolation, LeavesHardSincMaximaToBrent) {
    // Near a whole index, at and near the ends, where the sample is no maximum, and with samples that are no numbers,
    // the answer is Brent's, to the last bit.
    const auto expectBrent = [](const Array<double> &y, long ixmid, long depth) {
        double mine, theirs;
        const long code = depth == 70 ? NUM_PEAK_INTERPOLATE_SINC70 : NUM_PEAK_INTERPOLATE_SINC700;
        expectSameNumber(NUMimproveSincMaximum_d(y, ixmid, depth, &mine), NUMimproveMaximum_d(y, ixmid, code, &theirs));
        expectSameNumber(mine, theirs);
    };
    for (long depth : {70L, 700L}) {
        expectBrent(leaningPeak(2000, 1000.004, 0.05), 1000, depth);
        expectBrent(leaningPeak(2000, 999.99, 0.5), 1000, depth);
        expectBrent(leaningPeak(2000, 1000.3, 0.05), 1, depth);
        expectBrent(leaningPeak(2000, 1000.3, 0.05), 2000, depth);
        expectBrent(leaningPeak(2000, 1000.5, 0.05), 1002, depth);  // on the slope
        // Within reach of an end the depth changes from one stretch between samples to the next.
        expectBrent(leaningPeak(2000, 1990.3, 0.05), 1990, depth);
        expectBrent(leaningPeak(2000, 2001 - depth + 0.3, 0.05), 2001 - depth, depth);
        expectBrent(leaningPeak(2000, 10.3, 0.05), 10, depth);
        expectBrent(leaningPeak(2000, depth - 0.3, 0.05), depth, depth);
        Array<double> flat(2000);
        expectBrent(flat, 1000, depth);
        for (double bad : {NAN, INFINITY, -INFINITY}) {
            Array<double> y = leaningPeak(2000, 1000.3, 0.05);
            y[1001] = bad;
            expectBrent(y, 1000, depth);
            y = leaningPeak(2000, 1000.3, 0.05);
            y[1030] = bad;  // within reach of the sinc only
            expectBrent(y, 1000, depth);
        }
    }
    // Two tops beside the bend at sample 1000, near 999.97 and 1000.05, which samples at the edges of the sinc's reach
    // put there: the steps from the parabola's vertex settle on the near one, Brent's search on the far one.
    Array<double> twoTops = leaningPeak(2000, 999.97, 0.01);
    twoTops[931] += 0.1;
    twoTops[1069] += 0.8;
    double brentPosition;
    NUMimproveMaximum_d(twoTops, 1000, NUM_PEAK_INTERPOLATE_SINC70, &brentPosition);
    ASSERT_GT(brentPosition, 1000.02);
    expectBrent(twoTops, 1000, 70);
    double position;
    EXPECT_EQ(NUMimproveSincMaximum_d({}, 1, 70, &position), NUMundefined);
}

TEST(Interpolation, FindsTheSincMaximumAtAnyScale) {
    const Array<double> unscaled = leaningPeak(2000, 1000.3, 0.05);
    double expected;
    NUMimproveSincMaximum_d(unscaled, 1000, 70, &expected);
    for (double scale : {1e-300, 1e-305, 1e300, 1.3e308}) {
        const Array<double> y = leaningPeak(2000, 1000.3, 0.05, scale);
        double position;
        const double value = NUMimproveSincMaximum_d(y, 1000, 70, &position);
        EXPECT_NEAR(position, expected, 1e-7) << scale;
        EXPECT_NEAR(value / scale, directSinc(unscaled, position, 70), 1e-12) << scale;
    }
    // Subnormal samples are Brent's.
    for (double scale : {1e-310, 1e-320}) {
        const Array<double> y = leaningPeak(2000, 1000.3, 0.05, scale);
        double mine, theirs;
        expectSameNumber(NUMimproveSincMaximum_d(y, 1000, 70, &mine),
                         NUMimproveMaximum_d(y, 1000, NUM_PEAK_INTERPOLATE_SINC70, &theirs));
        expectSameNumber(mine, theirs);
    }
}

TEST(Minimization, FindsTheMinimumInsideAndAtTheEdgeOfTheInterval) {
    double fx;
    const double x = NUMminimize_brent([](double x) { return (x - 2.0) * (x - 2.0) + 1.0; }, 0.0, 5.0, 1e-10, &fx);
    EXPECT_NEAR(x, 2.0, 1e-7);
    EXPECT_NEAR(fx, 1.0, 1e-14);
    const double edge = NUMminimize_brent([](double x) { return std::exp(x); }, 1.0, 3.0, 1e-10, &fx);
    EXPECT_NEAR(edge, 1.0, 1e-6);
    EXPECT_DOUBLE_EQ(fx, std::exp(edge));
    const double cosine = NUMminimize_brent([](double x) { return std::cos(x); }, 2.0, 4.0, 1e-12, &fx);
    EXPECT_NEAR(cosine, NUMpi, 1e-7);
}
