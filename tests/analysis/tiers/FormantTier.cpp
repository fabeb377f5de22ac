/*
 * Checks contours of formant frequencies and bandwidths: interpolation between points, storage as
 * text and binary, derivation from analysis frames or pulse times, filtering of a sound, and
 * drawing. A point holds at most ten formants in arrays that count from 0, while the query
 * functions and the frames of a Formant number formants from 1. Most expectations are
 * hand-computed from a few points, and the filter is compared with the impulse response of a
 * single resonance. Tests that provoke an error clear it before they go on, because a left-over
 * message would show up in later checks.
 */
#include "analysis/tiers/FormantTier.h"
#include "analysis/formant/FormantFilter.h"
#include "analysis/formant/FormantToFormantTier.h"

#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// The tests compare results with this by EXPECT_EQ, which works only because the undefined value
// equals itself, as a NaN would not.
constexpr double _ = NUMundefined;

struct FormantTierTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

using Pairs = std::vector<std::pair<double, double>>;

// Builds a point from pairs of frequency and bandwidth. The formant count doubles as the next free
// index and is raised only after both values are stored. Pass no more than ten pairs, the room in
// a point. The tier takes the point over.
void addPoint(FormantTier &me, double time, const Pairs &pairs) {
    auto point = FormantPoint_create(time);
    for (auto [f, b] : pairs) {
        point->formant[point->numberOfFormants] = f;
        point->bandwidth[point->numberOfFormants++] = b;
    }
    AnyTier_addPoint(me, std::move(point));
}

TEST_F(FormantTierTest, InterpolatesEachFormantBetweenThePointsThatHaveIt) {
    auto me = FormantTier_create(0.0, 1.0);
    // Without points the frequency is undefined, but the bandwidth is 0.
    EXPECT_EQ(FormantTier_getValueAtTime(*me, 1, 0.5), _);
    EXPECT_EQ(FormantTier_getBandwidthAtTime(*me, 1, 0.5), 0.0);
    EXPECT_EQ(FormantTier_getMaxNumFormants(*me), 0);
    addPoint(*me, 0.1, {{500, 50}, {1500, 100}});
    addPoint(*me, 0.3, {{700, 70}});
    addPoint(*me, 0.3, {{900, 90}});  // a second point at that time is dropped
    EXPECT_EQ(me->numberOfPoints(), 2);
    // Halfway between 500 Hz at 0.1 s and 700 Hz at 0.3 s. Had the second point at 0.3 s replaced
    // the first, this would be 700 Hz.
    EXPECT_NEAR(FormantTier_getValueAtTime(*me, 1, 0.2), 600.0, 1e-9);
    EXPECT_NEAR(FormantTier_getBandwidthAtTime(*me, 1, 0.2), 60.0, 1e-9);
    // Before the first point and after the last, the nearest value is held.
    EXPECT_EQ(FormantTier_getValueAtTime(*me, 1, 0.0), 500.0);
    EXPECT_EQ(FormantTier_getValueAtTime(*me, 1, 1.0), 700.0);
    // The second formant is missing at 0.3 s, so there is nothing to interpolate towards and the
    // 1500 Hz of the earlier point is kept.
    EXPECT_EQ(FormantTier_getValueAtTime(*me, 2, 0.2), 1500.0);
    EXPECT_EQ(FormantTier_getValueAtTime(*me, 2, 0.3), _);  // at or beyond the last point, only its own formants
    EXPECT_EQ(FormantTier_getValueAtTime(*me, 2, 0.5), _);
    EXPECT_EQ(FormantTier_getValueAtTime(*me, 0, 0.2), _);
    EXPECT_EQ(FormantTier_getMaxNumFormants(*me), 2);
}

TEST_F(FormantTierTest, RoundTripsItsPointsAndRefusesMoreThanTenFormants) {
    auto me = FormantTier_create(0.0, 1.0);
    addPoint(*me, 0.1, {{500, 50}, {1500, 100}});
    // A point without formants is valid and has to survive both formats, as an array written
    // "(empty)".
    addPoint(*me, 0.4, {});
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    // Domain (16), count (4); per point time (8), count (2) and 16 bytes per formant.
    EXPECT_EQ(binary.contents().size(), 16 + 4 + 2 * 10 + 2 * 16u);
    const std::string written = text.contents();
    EXPECT_NE(written.find("points: size = 2 \npoints [1]:\n    time = 0.1 \n    numberOfFormants = 2 \n    "
                           "formant []: \n        formant [0] = 500 \n        formant [1] = 1500 \n    "
                           "bandwidth []: \n        bandwidth [0] = 50 \n"),
              std::string::npos)
        << written;
    EXPECT_NE(written.find("numberOfFormants = 0 \n    formant []: (empty)"), std::string::npos) << written;
    FormantTier fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    auto copy = Data_copy(*me);
    EXPECT_TRUE(Data_equal(*copy, *me));
    EXPECT_EQ(FormantTier_getValueAtTime(fromText, 2, 0.0), 1500.0);

    // In order: domain 0 to 1, one point, its time 0.5, its count 11, then eleven frequencies and
    // eleven bandwidths. The data is complete, so only the count can be at fault.
    MemoryFile eleven("0 1 1  0.5 11  1 2 3 4 5 6 7 8 9 10 11  1 2 3 4 5 6 7 8 9 10 11");
    FormantTier bad;
    EXPECT_FALSE(Data_readAscii(bad, eleven.stream, 0));
    EXPECT_NE(Melder_getError().find("Number of \"formant\" (11) greater than 10."), std::string::npos);
    Melder_clearError();

    // Three formants announced where two follow, and a negative count.
    for (const char *damaged : {"0 1 1  0.5 3  500 1500  50 100", "0 1 1  0.5 -1"}) {
        MemoryFile file(damaged);
        FormantTier tier;
        EXPECT_FALSE(Data_readAscii(tier, file.stream, 0)) << damaged;
        EXPECT_TRUE(Melder_hasError());
        Melder_clearError();
    }
    // A count above the room of a point is not written.
    me->point(2).numberOfFormants = 11;
    MemoryFile file;
    EXPECT_FALSE(Data_writeBinary(*me, file.stream));
    EXPECT_NE(Melder_getError().find("\"formant\" has room for 10 elements, not for 11."), std::string::npos);
}

TEST_F(FormantTierTest, ComesFromTheFramesOfAFormantOrFromItsValuesAtPulses) {
    // Two frames, centred at 0.05 and 0.15 s. The first gets 12 formants, more than a tier point
    // can hold, and the second only one.
    auto formant = Formant_create(0.0, 0.2, 2, 0.1, 0.05, 12);
    for (long i = 1; i <= 2; ++i) {
        Formant_Frame_init(formant->frame[i], i == 1 ? 12 : 1);
        for (long k = 1; k <= formant->frame[i].nFormants; ++k)
            formant->frame[i].formant[k] = {static_cast<float>(100 * k * i), static_cast<float>(10 * k)};
    }
    auto tier = Formant_downto_FormantTier(*formant);
    ASSERT_TRUE(tier);
    ASSERT_EQ(tier->numberOfPoints(), 2);
    EXPECT_EQ(tier->point(1).time, 0.05);
    // Formants 11 and 12 are dropped. Index 9 is the tenth formant, 100 * 10 * 1 = 1000 Hz.
    EXPECT_EQ(tier->point(1).numberOfFormants, 10);
    EXPECT_EQ(tier->point(1).formant[9], 1000.0);
    EXPECT_EQ(tier->point(2).numberOfFormants, 1);

    auto pulses = PointProcess_create(0.0, 0.3, 2);
    // A quarter of the way from the first frame centre to the second, so F1 is 100 + 0.25 * 100 =
    // 125 Hz. The other pulse, at 0.2 s, lies past the last centre and gets just the values of the
    // second frame.
    ASSERT_TRUE(PointProcess_addPoint(*pulses, 0.075));
    ASSERT_TRUE(PointProcess_addPoint(*pulses, 0.2));
    auto atPulses = Formant_PointProcess_to_FormantTier(*formant, *pulses);
    ASSERT_TRUE(atPulses);
    // The tier reaches to the end of the pulses, although the formants stop at 0.2 s.
    EXPECT_EQ(atPulses->xmax, 0.3);
    ASSERT_EQ(atPulses->numberOfPoints(), 2);
    // F1 goes from 100 to 200 Hz between 0.05 and 0.15 s; F2 exists in the first frame only.
    EXPECT_NEAR(atPulses->point(1).formant[0], 125.0, 1e-9);
    EXPECT_NEAR(atPulses->point(1).bandwidth[0], 10.0, 1e-9);
    EXPECT_EQ(atPulses->point(1).formant[1], 200.0);
    EXPECT_EQ(atPulses->point(1).numberOfFormants, 10);
    EXPECT_EQ(atPulses->point(2).numberOfFormants, 1);
    EXPECT_EQ(atPulses->point(2).formant[0], 200.0);
}

TEST_F(FormantTierTest, FiltersASoundThroughTheResonancesOfItsFormants) {
    // An impulse through one resonance: r^n sin((n + 1) θ) / sin θ; through a pole at 0 Hz: r^n.
    const double fs = 10000.0, f = 1000.0, b = 100.0;
    // Radius and angle of the pole: r = exp(-0.0314), about 0.969, and θ = 0.628 rad, a tenth of
    // the circle because f is a tenth of fs.
    const double r = std::exp(-std::numbers::pi * b / fs), theta = 2.0 * std::numbers::pi * f / fs;
    // At 0 Hz sin θ is 0 and the general formula would divide by zero, hence the separate r^n.
    for (double frequency : {f, 0.0}) {
        auto tier = FormantTier_create(0.0, 0.01);
        // One point is enough for a constant filter, as its values hold over the whole domain.
        addPoint(*tier, 0.005, {{frequency, b}});
        auto impulse = Sound_createSimple(0.0, 0.01, fs);
        impulse->z[1][1] = 1.0f;
        // The unscaled variant is needed here, since rescaling the peak would hide the absolute
        // size of the response.
        auto response = Sound_FormantTier_filter_noscale(*impulse, *tier);
        ASSERT_TRUE(response);
        for (long n = 0; n < 100; ++n) {
            const double expected =
                frequency == 0.0 ? std::pow(r, n) : std::pow(r, n) * std::sin((n + 1) * theta) / std::sin(theta);
            ASSERT_NEAR(response->z[1][n + 1], expected, 1e-5) << frequency << " " << n;
        }
    }
    auto formant = Formant_create(0.0, 0.01, 1, 0.01, 0.005, 1);
    Formant_Frame_init(formant->frame[1], 1);
    formant->frame[1].formant[1] = {static_cast<float>(f), static_cast<float>(b)};
    auto impulse = Sound_createSimple(0.0, 0.01, fs);
    impulse->z[1][1] = 1.0f;
    auto scaled = Sound_Formant_filter(*impulse, *formant);
    ASSERT_TRUE(scaled);
    float peak = 0.0f;
    for (float v : scaled->z[1])
        peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.99f, 1e-6);
    // Without formants nothing is filtered, but the peak is still scaled, so the impulse goes from
    // 1 to 0.99.
    auto untouched = Sound_FormantTier_filter(*impulse, *FormantTier_create(0.0, 0.01));
    EXPECT_EQ(untouched->z[1][1], 0.99f);
}

TEST_F(FormantTierTest, SpecklesTheFormantsOfThePointsInTheWindow) {
    auto me = FormantTier_create(0.0, 1.0);
    addPoint(*me, 0.1, {{500, 50}, {1500, 100}, {6000, 100}});
    addPoint(*me, 0.5, {{600, 50}});
    addPoint(*me, 0.9, {{700, 50}});
    DrawingCatcher g;
    FormantTier_speckle(*me, g, 0.0, 0.6, 5500.0, false);
    // Of the five formants, 6000 Hz is above the 5500 Hz maximum and the point at 0.9 s is past
    // the window. Circles come point by point, lowest formant first, so the second one is 1500 Hz.
    ASSERT_EQ(g.circles.size(), 3u);
    EXPECT_NEAR(g.circles[1].second, 1500.0, 1.0);
}

}  // namespace
