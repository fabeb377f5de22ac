/*
 * Checks pulse times derived from small synthetic sounds whose right answers can be worked out by
 * hand. The larger cases run either straight from Sound to PointProcess or through a Pitch whose
 * candidates are overwritten first, which separates the effect of the pitch from that of the
 * waveform. The smaller ones probe the extremum search, the correlation search and the crossing
 * marker on a few samples. The Melder error text is shared state, so a case that provokes a
 * message clears it before the next one.
 */
#include "analysis/pulses/GlottalPulses.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/tiers/Jitter.h"
#include "sys/melder/Error.h"
#include "sys/num/Interpolation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// Harmonics 1..10 of f0 with amplitudes 1/k, from xmin on.
Owned<Sound> toneComplex(double f0, double duration, double xmin = 0.0) {
    auto me = Sound_createSimple(xmin, xmin + duration, 16000.0);
    for (long i = 1; i <= me->nx; ++i) {
        // Phase is counted from xmin, so shifting the domain moves the time stamps but leaves the
        // waveform the same.
        const double t = Sampled_getXFromIndex(*me, i) - xmin;
        double value = 0.0;
        for (int k = 1; k <= 10; ++k)
            value += std::sin(2.0 * NUMpi * k * f0 * t) / k;
        me->z[1][i] = static_cast<float>(0.1 * value);
    }
    return me;
}

// Sample i lies at time i - 0.5 and the domain is 0 to the number of values, so expected times can
// be read off the list. Rows of z count from 1, hence the increment before the store.
Owned<Sound> samples(std::initializer_list<float> values) {
    auto me = Sound_create(0.0, std::ssize(values), std::ssize(values), 1.0, 0.5);
    long i = 0;
    for (float value : values)
        me->z[1][++i] = value;
    return me;
}

TEST(GlottalPulses, PlacesOnePulsePerPeriodOfAToneComplex) {
    for (double xmin : {0.0, 3.0}) {
        auto me = toneComplex(200.0, 0.5, xmin);
        for (int method = 0; method < 3; ++method) {
            auto pulses = method == 0   ? Sound_to_PointProcess_periodic_cc(*me, 75.0, 600.0)
                          : method == 1 ? Sound_to_PointProcess_periodic_peaks(*me, 75.0, 600.0, true, false)
                                        : Sound_to_PointProcess_periodic_peaks(*me, 75.0, 600.0, true, true);
            ASSERT_TRUE(pulses);
            EXPECT_EQ(pulses->xmin, xmin);
            // 0.5 s at 200 Hz holds 100 periods; up to five pulses may be missing.
            EXPECT_GE(pulses->nt, 95) << method;
            EXPECT_LE(pulses->nt, 100) << method;
            for (long i = 2; i <= pulses->nt; ++i)
                EXPECT_NEAR(pulses->t[i] - pulses->t[i - 1], 0.005, 1e-4) << method << " " << i;
            EXPECT_NEAR(PointProcess_getJitter_local(*pulses, 0, 0, 0.0001, 0.02, 1.3), 0.0, 0.002);
        }
    }
}

TEST(GlottalPulses, FindsNoPulsesWithoutVoicing) {
    auto me = toneComplex(200.0, 0.5);
    auto pitch = Sound_to_Pitch(*me, 0.0, 75.0, 600.0);
    // The sound stays periodic and only the pitch says unvoiced, so a pulse found here would show
    // that the pitch was ignored.
    for (Pitch_Frame &frame : pitch->frame)
        frame.candidate[1].frequency = 0.0;
    auto cc = Sound_Pitch_to_PointProcess_cc(*me, *pitch);
    auto peaks = Sound_Pitch_to_PointProcess_peaks(*me, *pitch, true, true);
    // Lack of voicing is no failure: the result exists and has zero points.
    ASSERT_TRUE(cc && peaks);
    EXPECT_EQ(cc->nt, 0);
    EXPECT_EQ(peaks->nt, 0);
    // A pitch far above what the sampling can hold leads nowhere, without an endless search.
    for (Pitch_Frame &frame : pitch->frame)
        frame.candidate[1].frequency = 400000.0;
    // The ceiling goes up too, so that 400000 Hz still lies below it. The period is then 2.5 µs, a
    // twenty-fifth of the 62.5 µs between samples.
    pitch->ceiling = 1e6;
    EXPECT_TRUE(Sound_Pitch_to_PointProcess_cc(*me, *pitch));
    EXPECT_TRUE(Sound_Pitch_to_PointProcess_peaks(*me, *pitch, true, false));
    // A frequency so low that its period is no number of seconds, as a file may give, counts as unvoiced; one whose
    // period is merely far longer than the sound still gives an answer.
    pitch->ceiling = 600.0;
    // The reciprocal of the first value overflows to infinity, while that of 1e-308 is 1e308,
    // still a finite double.
    for (double f0 : {4.9406564584124654e-324, 1e-308}) {
        for (Pitch_Frame &frame : pitch->frame)
            frame.candidate[1].frequency = f0;
        for (bool peaksMethod : {false, true}) {
            auto pulses = peaksMethod ? Sound_Pitch_to_PointProcess_peaks(*me, *pitch, true, true)
                                      : Sound_Pitch_to_PointProcess_cc(*me, *pitch);
            ASSERT_TRUE(pulses) << f0 << " " << peaksMethod;
            // True for the first frequency only; for 1e-308 the number of pulses is left open.
            if (f0 < 1e-308) {
                EXPECT_EQ(pulses->nt, 0) << peaksMethod;
            }
        }
    }
    // Too short a sound for the pitch analysis.
    EXPECT_FALSE(Sound_to_PointProcess_periodic_cc(*toneComplex(200.0, 0.01), 75.0, 600.0));
    EXPECT_NE(Melder_getError().find("(Sound_to_PointProcess:) Not performed."), std::string::npos);
    Melder_clearError();
}

TEST(GlottalPulses, FindsExtremesBetweenSamples) {
    // Samples at times 0.5, 1.5, ...
    auto me = samples({0.0f, 1.0f, 3.0f, 2.0f, 0.0f, -4.0f, 0.0f});
    // The maximum 3 between 1 and 2 lies a sixth of a sample late.
    EXPECT_NEAR(Sound_findExtremum(*me, 0.0, 4.0, true, false), 2.5 + 1.0 / 6.0, 1e-12);
    EXPECT_NEAR(Sound_findExtremum(*me, 0.0, 7.0, true, true), 5.5, 1e-12);   // -4 is larger than 3
    // The sample at 5.5 counts although the stretch stops at 5.1, so a result can lie slightly
    // outside the limits given.
    EXPECT_NEAR(Sound_findExtremum(*me, 3.9, 5.1, false, true), 5.5, 1e-12);  // at the end of the stretch
    auto two = samples({2.0f, 2.0f});
    EXPECT_EQ(Sound_findExtremum(*two, 0.0, 2.0, true, true), 1.0);  // halfway between equal samples
    auto flat = samples({1.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    EXPECT_EQ(Sound_findExtremum(*flat, 0.0, 5.0, true, false), 2.5);  // the middle of the stretch
    // A stretch wholly outside the sound also yields its own midpoint.
    EXPECT_EQ(Sound_findExtremum(*flat, 20.0, 30.0, true, false), 25.0);
}

TEST(GlottalPulses, CorrelatesStretchesOfOnePeriod) {
    auto me = toneComplex(100.0, 0.1);
    double tout = -1.0, peak = -1.0;
    const double t1 = 0.0325;
    const double r = Sound_findMaximumCorrelation(*me, t1, 0.01, t1 + 0.008, t1 + 0.0125, tout, peak);
    EXPECT_NEAR(r, 1.0, 1e-4);
    // The tolerance is finer than the 62.5 µs sample spacing, so the best lag has to be
    // interpolated between samples.
    EXPECT_NEAR(tout, t1 + 0.01, 1e-5);
    EXPECT_GT(peak, 0.1);
    tout = -1.0;
    // The search range is reversed here: the result is -1 and tout keeps the value set just
    // before.
    EXPECT_EQ(Sound_findMaximumCorrelation(*me, t1, 0.01, t1 + 0.01, t1 + 0.005, tout, peak), -1.0);
    EXPECT_EQ(tout, -1.0);
}

TEST(GlottalPulses, MarksZeroCrossingsAndExtrema) {
    auto me = samples({-1.0f, 0.0f, 1.0f, 0.0f, -3.0f, 1.0f});
    auto raisers = Sound_to_PointProcess_zeroes(*me, true, false);
    ASSERT_EQ(raisers->nt, 2);  // an exact 0 after a negative sample is a raiser
    EXPECT_EQ(raisers->t[1], 1.5);
    // From -3 at 4.5 to 1 at 5.5 the line reaches 0 after three quarters of a sample.
    EXPECT_EQ(raisers->t[2], 4.5 + 0.75);
    auto fallers = Sound_to_PointProcess_zeroes(*me, false, true);
    ASSERT_EQ(fallers->nt, 1);  // 1 -> 0 is not a crossing; 0 -> -3 is
    EXPECT_EQ(fallers->t[1], 3.5);
    auto extrema = Sound_to_PointProcess_extrema(*me, NUM_PEAK_INTERPOLATE_NONE, true, true);
    // The first and last samples, -1 and 1, have a neighbour on one side only and are not marked.
    ASSERT_EQ(extrema->nt, 2);
    EXPECT_EQ(extrema->t[1], 2.5);
    EXPECT_EQ(extrema->t[2], 4.5);
    auto maxima = Sound_to_PointProcess_extrema(*me, NUM_PEAK_INTERPOLATE_PARABOLIC, true, false);
    ASSERT_EQ(maxima->nt, 1);
    EXPECT_EQ(maxima->t[1], 2.5);  // 0, 1, 0: symmetric
}

}  // namespace

namespace {

TEST(PulseSettings, CheckRefusesAnEmptyPitchRange) {
    const struct {
        double minimum, maximum;
        bool accepted;
    } cases[] = {{75.0, 600.0, true}, {75.0, 75.0001, true}, {600.0, 600.0, false}, {600.0, 75.0, false}};
    for (const auto &c : cases) {
        const PulseSettings settings{.minimumPitch = c.minimum, .maximumPitch = c.maximum};
        EXPECT_EQ(settings.check(), c.accepted) << c.minimum << " " << c.maximum;
        // The whole text is compared, so an accepted case must also leave no message behind.
        EXPECT_EQ(Melder_getError(), c.accepted ? "" : "Maximum pitch must be greater than minimum pitch.\n");
        Melder_clearError();
    }
}

}  // namespace
