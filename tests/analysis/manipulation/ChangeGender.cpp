/*
 * Builds artificial voices of known pitch and resonance, changes their length, pitch or formants,
 * and measures the outcome with fresh pitch, spectrum and pulse analyses. Expected values
 * therefore follow from the numbers put into the synthesis. Refusals are checked through the error
 * text, which outlives a call and gathers messages, so it is cleared between checks. The last test
 * feeds hand-made pitch objects to the scaling functions, where results are exact.
 */
#include "analysis/manipulation/ChangeGender.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/spectrum/Spectrum.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

/// A vowel-like sound at f0: after every pulse a damped resonance of 600 Hz.
Owned<Sound> voice(double f0, double duration = 0.8, double samplingFrequency = 16000.0, double xmin = 0.0) {
    auto me = Sound_createSimple(xmin, xmin + duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i) {
        // Ten whole periods added to the time leave the phase alone and keep the argument of fmod
        // positive even if a time fell just below xmin. At 100 Hz, a sample 12 ms after xmin gives
        // fmod(0.112, 0.010), so 2 ms since the last pulse.
        const double sincePulse = std::fmod(Sampled_getXFromIndex(*me, i) - xmin + 10.0 / f0, 1.0 / f0);
        me->z[1][i] =
            static_cast<float>(0.1 * std::exp(-sincePulse / 0.003) * std::sin(2.0 * NUMpi * 600.0 * sincePulse));
    }
    return me;
}

// The range from 0.0 to 0.0 stands for the whole domain, also for a sound that starts at 1.5 s. A
// failed analysis gives NUMundefined, so that EXPECT_NEAR fails instead of a null pointer being
// followed.
double medianPitch(const Sound &sound) {
    auto pitch = Sound_to_Pitch(sound, 0.0, 75.0, 600.0);
    return pitch ? Pitch_getQuantile(*pitch, 0.0, 0.0, 0.5, Pitch_Unit::hertz) : NUMundefined;
}

double centreOfGravity(const Sound &sound) {
    auto spectrum = Sound_to_Spectrum(sound, true);
    return Spectrum_getCentreOfGravity(*spectrum, 2.0);
}

TEST(ChangeGender, LengtheningKeepsThePitch) {
    for (double xmin : {0.0, 1.5})
        for (double factor : {1.0, 2.0, 0.7}) {
            auto me = voice(100.0, 0.8, 16000.0, xmin);
            auto result = Sound_lengthen_overlapAdd(*me, 75.0, 600.0, factor);
            ASSERT_TRUE(result);
            EXPECT_NEAR(result->xmax - result->xmin, 0.8 * factor, 1e-12);
            // A factor of 1 must give back the very same end time, so this check allows no
            // rounding.
            if (factor == 1.0) {
                EXPECT_EQ(result->xmax, me->xmax);
            }
            EXPECT_NEAR(medianPitch(*result), 100.0, 1.0) << factor;
        }
}

TEST(ChangeGender, RefusesASoundWhoseSampleTimesCannotBeToldApart) {
    // Near 1e15 s doubles lie 0.125 s apart, far more than a sample; near 1e9 s they lie 0.1 µs apart.
    for (const double xmin : {1e15, -1e15}) {
        auto me = voice(100.0, 0.3, 16000.0, xmin);
        EXPECT_FALSE(Sound_lengthen_overlapAdd(*me, 75.0, 600.0, 1.5)) << xmin;
        EXPECT_FALSE(Sound_changeGender(*me, 75.0, 600.0, 1.1, 0.0, 1.0, 1.0)) << xmin;
        EXPECT_FALSE(Sound_to_PointProcess_periodic_cc(*me, 75.0, 600.0)) << xmin;
        // The three calls above leave their messages in one text. It is copied and cleared in each
        // round, so that the second start time cannot pass on messages left by the first.
        const std::string error = Melder_getError();
        Melder_clearError();
        EXPECT_NE(error.find("The sampling period (6.25e-05 s) is finer than times near"), std::string::npos) << error;
    }
    auto late = voice(100.0, 0.3, 16000.0, 1e9);
    auto lengthened = Sound_lengthen_overlapAdd(*late, 75.0, 600.0, 1.5);
    ASSERT_TRUE(lengthened);
    // Times near 1e9 s are rounded to about 1.2e-7 s, hence a tolerance of 1e-6 s instead of the
    // 1e-12 s used for early sounds.
    EXPECT_NEAR(lengthened->xmax - lengthened->xmin, 0.45, 1e-6);
    auto pulses = Sound_to_PointProcess_periodic_cc(*late, 75.0, 600.0);
    ASSERT_TRUE(pulses);
    EXPECT_NEAR(pulses->nt, 30, 3);
}

TEST(ChangeGender, APitchAboveTheSamplingFrequencyTakesOnePieceASample) {
    auto me = voice(100.0, 0.3);
    // A new median far beyond the 19200 Hz at which the samples follow each other after a formant shift of 1.2 gives
    // a sound of the same length at once, instead of piling up billions of pieces.
    for (const double median : {9000.0, 2147483648.0, 1e9, 1e300}) {
        // Of these medians only 9000 Hz lies below 16000 × 1.2 = 19200 Hz, so both sides of the
        // limit are covered.
        auto result = Sound_changeGender(*me, 75.0, 600.0, 1.2, median, 1.0, 1.0);
        ASSERT_TRUE(result) << median << ": " << Melder_getError();
        EXPECT_EQ(result->nx, me->nx) << median;
    }
    auto wide = Sound_changeGender(*me, 75.0, 600.0, 1.2, 200.0, 2147483648.0, 1.0);
    ASSERT_TRUE(wide) << Melder_getError();
    EXPECT_EQ(wide->nx, me->nx);
    const struct {
        double median;
        const char *error;
    } refused[] = {
        {-2147483649.0, "(PitchTier_multiplyFrequencies:) The factor should be greater than 0.\n"},
        {NUMundefined, "The pitch tier holds a value that is no finite number.\n"},
    };
    for (const auto &c : refused) {
        EXPECT_FALSE(Sound_changeGender(*me, 75.0, 600.0, 1.2, c.median, 1.0, 1.0)) << c.median;
        EXPECT_TRUE(Melder_getError().starts_with(c.error)) << Melder_getError();
        Melder_clearError();
    }
}

TEST(ChangeGender, ShiftsFormantsAndSetsThePitch) {
    auto me = voice(120.0);
    const double centre = centreOfGravity(*me);
    // A new median of 0.0 keeps the old pitch: 120 Hz is expected although the resonance moves
    // from 600 to 720 Hz.
    auto higher = Sound_changeGender(*me, 75.0, 600.0, 1.2, 0.0, 1.0, 1.0);
    ASSERT_TRUE(higher);
    EXPECT_NEAR(higher->xmax - higher->xmin, 0.8, 0.002);
    EXPECT_EQ(higher->dx, me->dx);
    EXPECT_NEAR(medianPitch(*higher), 120.0, 2.0);
    EXPECT_NEAR(centreOfGravity(*higher) / centre, 1.2, 0.05);

    // Without a formant shift the length is exact to rounding, 0.8 × 1.5 = 1.2 s; with the shift
    // above it is held only to 2 ms.
    auto female = Sound_changeGender(*me, 75.0, 600.0, 1.0, 220.0, 1.0, 1.5);
    ASSERT_TRUE(female);
    EXPECT_NEAR(female->xmax - female->xmin, 1.2, 1e-12);
    EXPECT_NEAR(medianPitch(*female), 220.0, 2.0);
}

TEST(ChangeGender, PitchOfAnotherDomainOrNoVoice) {
    auto me = voice(120.0);
    auto pitch = Sound_to_Pitch(*voice(120.0, 0.5), 0.0, 75.0, 600.0);
    Melder_clearError();
    EXPECT_FALSE(Sound_and_Pitch_changeGender(*me, *pitch, 75.0, 1.1, 0.0, 1.0, 1.0));
    EXPECT_EQ(Melder_getError(), "Sound_changeGender: The Pitch and the Sound object must have the same starting "
                                 "times and finishing times.\n");
    Melder_clearError();

    auto silence = Sound_createSimple(0.0, 0.5, 8000.0);
    Melder_warningOff quiet;
    auto result = Sound_changeGender(*silence, 75.0, 600.0, 1.1, 0.0, 1.0, 1.0);
    ASSERT_TRUE(result);
    EXPECT_NEAR(result->xmax, 0.5, 0.002);
}

TEST(ChangeGender, ScalesPitchTimeAndExcursions) {
    // Created for 3 candidates, but the frames get 2, and 2 is what the scaled pitch reports.
    auto pitch = Pitch_create(1.0, 2.0, 4, 0.25, 1.125, 500.0, 3);
    for (long i = 1; i <= 4; ++i) {
        Pitch_Frame_init(pitch->frame[i], 2);
        pitch->frame[i].candidate[1] = {100.0 * i, 0.8};
    }
    // Times shrink around xmin, not around zero: x1 becomes 1 + 0.125 × 0.5 = 1.0625 and xmax 1 +
    // 1 × 0.5 = 1.5. Frequencies are divided by the factor, so 100 Hz becomes 200 Hz; one that
    // gets too high for the ceiling of 500 Hz becomes 0 and keeps its strength.
    auto scaled = Pitch_scaleTime(*pitch, 0.5);
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->dx, 0.125);
    EXPECT_EQ(scaled->x1, 1.0625);
    EXPECT_EQ(scaled->xmax, 1.5);
    EXPECT_EQ(scaled->maxnCandidates, 2);
    EXPECT_EQ(scaled->frame[1].candidate[1].frequency, 200.0);
    EXPECT_EQ(scaled->frame[2].candidate[1].frequency, 400.0);
    EXPECT_EQ(scaled->frame[3].candidate[1].frequency, 0.0);  // 600 Hz would reach the ceiling
    EXPECT_EQ(scaled->frame[3].candidate[1].strength, 0.8);
    auto same = Pitch_scaleTime(*pitch, 1.0);
    EXPECT_EQ(same->x1, 1.125);
    EXPECT_EQ(same->xmax, 2.0);

    auto tier = PitchTier_create(0.0, 1.0);
    for (double value : {100.0, 200.0, 300.0})
        ASSERT_TRUE(RealTier_addPoint(*tier, value / 1000.0, value));
    // Up to 0.25 s a value's distance from 200 Hz is doubled, and the result is then raised to the
    // floor of 120 Hz if it lies lower: 100 Hz gives 200 + 2 × (100 - 200) = 0 Hz, hence 120 Hz.
    PitchTier_modifyExcursionRange(*tier, 0.0, 0.25, 120.0, 2.0, 200.0);
    EXPECT_EQ(tier->point(1).value, 120.0);  // 0 Hz is below the floor
    EXPECT_EQ(tier->point(2).value, 200.0);
    EXPECT_EQ(tier->point(3).value, 300.0);  // outside the range
    // A factor of 1 keeps the excursions, but not below the floor.
    PitchTier_modifyExcursionRange(*tier, 0.0, 1.0, 250.0, 1.0, 200.0);
    // The second call starts from the values the first one left, so it is 120 Hz that rises to 250
    // Hz here.
    EXPECT_EQ(tier->point(1).value, 250.0);
    EXPECT_EQ(tier->point(2).value, 250.0);
    EXPECT_EQ(tier->point(3).value, 300.0);
}

}  // namespace
