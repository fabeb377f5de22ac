/*
 * Checks overlap-add resynthesis on synthetic sounds whose pitch is known beforehand. `voice`
 * supplies a sound with its pulses and `constantTier` a tier with one value; they go into the
 * resynthesis functions, and the result is judged by its length, its energy, its equality with the
 * source or the pitch that `meanPitch` finds in it. The first two tests take the windowed copying
 * steps by themselves, the later ones the complete functions. Refusals are read from the global
 * error text, which has to be cleared before a call whose message is compared.
 */
#include "analysis/manipulation/OverlapAdd.h"

#include "analysis/pitch/SoundToPitch.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

/// A vowel-like sound at a constant f0: after every pulse a damped 600 Hz resonance, and the pulses themselves.
struct Voice {
    Owned<Sound> sound;
    Owned<PointProcess> pulses;
};

// The pulses begin half a period after `xmin`: at 100 Hz and `xmin` 0 they lie at 0.005, 0.015,
// 0.025 s and so on. At 120 Hz a sound of one second gets 120 of them, more than the 100 given at
// creation, so that number cannot be a hard limit.
Voice voice(double f0, double duration = 1.0, double samplingFrequency = 16000.0, double xmin = 0.0) {
    Voice me{Sound_createSimple(xmin, xmin + duration, samplingFrequency),
             PointProcess_create(xmin, xmin + duration, 100)};
    for (double pulse = xmin + 0.5 / f0; pulse < xmin + duration; pulse += 1.0 / f0)
        EXPECT_TRUE(PointProcess_addPoint(*me.pulses, pulse));
    for (long i = 1; i <= me.sound->nx; ++i) {
        const double t = Sampled_getXFromIndex(*me.sound, i);
        // `std::fmod` keeps the sign of its first argument, so ten periods are added to keep the
        // result positive before the first pulse. At 100 Hz and 0.001 s from the start this is
        // 0.001 - 0.005 + 0.1 = 0.096, which leaves 0.006 s, as if an earlier pulse lay at -0.005
        // s.
        const double sincePulse = std::fmod(t - xmin - 0.5 / f0 + 10.0 / f0, 1.0 / f0);
        // The resonance decays with a time constant of 2 ms, so at 100 Hz it has fallen to exp
        // (-5), less than 1 percent, when the next pulse comes.
        me.sound->z[1][i] =
            static_cast<float>(0.1 * std::exp(-sincePulse / 0.002) * std::sin(2.0 * NUMpi * 600.0 * sincePulse));
    }
    return me;
}

// The value is stored unchecked, so that the refusal test can also build tiers with zero, negative
// or undefined values.
Owned<PitchTier> constantTier(const Sound &sound, double value) {
    auto tier = PitchTier_create(sound.xmin, sound.xmax);
    EXPECT_TRUE(RealTier_addPoint(*tier, 0.5 * (sound.xmin + sound.xmax), value));
    return tier;
}

double meanPitch(const Sound &sound) {
    auto pitch = Sound_to_Pitch(sound, 0.0, 75.0, 600.0);
    EXPECT_TRUE(pitch);
    // `EXPECT_TRUE` does not stop the test, so a failed analysis must not be dereferenced; the
    // undefined mean then makes the caller's comparison fail too.
    return pitch ? Pitch_getMean(*pitch, 0.0, 0.0, Pitch_Unit::hertz) : NUMundefined;
}

// Both calls copy the same stretch to the same place and add to what is there. The weights 0.5 (1
// - cos) and 0.5 (1 + cos) cancel to 1 if both see the same samples at the same phase.
TEST(OverlapAdd, RiseAndFallOfOneStretchSumToOne) {
    auto ones = Sound_createSimple(0.0, 0.01, 10000.0);
    for (float &sample : ones->z[1])
        sample = 1.0f;
    // The last width is no whole number of sample steps of 0.1 ms, which tests the rounding at the
    // edges.
    for (double width : {0.0031, 0.005, 0.00777}) {
        auto sum = Sound_createSimple(0.0, 0.01, 10000.0);
        Sound_overlapAdd_copyRise(*ones, 0.001, 0.001 + width, *sum, 0.001 + width);
        Sound_overlapAdd_copyFall(*ones, 0.001, 0.001 + width, *sum, 0.001);
        // The stretch is half-open, hence the -1. For a width of 0.0031 the samples run from
        // 0.00105 s (index 11) to 0.00405 s (index 41), 31 in all.
        const long first = Sampled_getIndexAtOrAfterX(*ones, 0.001),
                   last = Sampled_getIndexAtOrAfterX(*ones, 0.001 + width) - 1;
        for (long i = 1; i <= sum->nx; ++i)
            EXPECT_NEAR(sum->z[1][i], i >= first && i <= last ? 1.0 : 0.0, 1e-6) << width << " " << i;
    }
}

TEST(OverlapAdd, BellPutsTheMiddleSampleOnTheTarget) {
    auto me = Sound_createSimple(0.0, 0.1, 1000.0);  // samples at 0.0005 + k ms
    me->z[1][51] = 1.0f;                             // at 0.0505 s
    auto thee = Sound_createSimple(0.0, 0.1, 1000.0);
    // The fall of 4 ms holds four samples, weighted at the middle of their steps, so the first has
    // phase pi (0.5 / 4) = pi / 8. As the source has a single nonzero sample, a shift by one index
    // would show at once.
    Sound_overlapAdd_copyBell(*me, 0.0502, 0.004, 0.004, *thee, 0.0302);
    // Sample 51 is the first at or after 0.0502 s, and lands on the first at or after 0.0302 s: sample 31; it is the
    // first of the fall, whose weight is 0.5 (1 + cos (pi / 8)).
    for (long i = 1; i <= thee->nx; ++i)
        EXPECT_NEAR(thee->z[1][i], i == 31 ? 0.5 * (1.0 + std::cos(NUMpi / 8.0)) : 0.0, 1e-6) << i;
}

TEST(OverlapAdd, PulsesToPulsesMovesThePitch) {
    const Voice source = voice(100.0);
    auto target = PointProcess_create(0.0, 1.0, 200);
    for (double t = 0.002; t < 1.0; t += 1.0 / 150.0)
        ASSERT_TRUE(PointProcess_addPoint(*target, t));
    auto result =
        Sound_PointProcess_PointProcess_to_Sound(*source.sound, *source.pulses, *target, Manipulation_maximumPeriod);
    ASSERT_TRUE(result);
    // Moving the pulses changes the pitch but not the duration.
    EXPECT_EQ(result->nx, source.sound->nx);
    EXPECT_NEAR(meanPitch(*result), 150.0, 0.5);

    // With fewer than two pulses on either side there is nothing to move.
    auto single = PointProcess_create(0.0, 1.0, 1);
    ASSERT_TRUE(PointProcess_addPoint(*single, 0.5));
    // One pass has the single pulse as the source and the other has it as the target; both must
    // return the sound as it was.
    for (const PointProcess *sourcePulses : {single.get(), source.pulses.get()}) {
        auto copy = Sound_PointProcess_PointProcess_to_Sound(*source.sound, *sourcePulses,
                                                             sourcePulses == single.get() ? *target : *single, 0.02);
        ASSERT_TRUE(copy);
        EXPECT_TRUE(Data_equal(*copy, *source.sound));
    }
}

TEST(OverlapAdd, PulsesFarApartAreCopiedUnchanged) {
    // Pulses 25 ms apart belong to no voiced stretch, so every target pulse copies its own half-way stretches.
    const Voice source = voice(40.0, 0.5, 8000.0, 3.0);
    // The longest voiced period is set to 0.02 s, below the 0.025 s between these pulses. The
    // start at 3 s shows that times are not taken from 0.
    auto result = Sound_PointProcess_PointProcess_to_Sound(*source.sound, *source.pulses, *source.pulses, 0.02);
    ASSERT_TRUE(result);
    EXPECT_TRUE(Data_equal(*result, *source.sound));
}

TEST(OverlapAdd, PitchTierSetsThePitchAndDurationTierTheLength) {
    // A fixed seed makes any random choice in the resynthesis repeat from run to run.
    NUMrandomRestart(5);
    struct Case {
        double f0, pitch, factor;
    };
    // The cases change the pitch alone, the length alone (twice), and then both together.
    for (const Case c :
         {Case{100.0, 150.0, 1.0}, Case{100.0, 100.0, 2.0}, Case{100.0, 100.0, 1.5}, Case{120.0, 90.0, 0.75}}) {
        for (double xmin : {0.0, 2.5}) {
            const Voice source = voice(c.f0, 1.0, 16000.0, xmin);
            auto duration = DurationTier_create(xmin, xmin + 1.0);
            ASSERT_TRUE(RealTier_addPoint(*duration, xmin + 0.3, c.factor));
            // The temporary pitch tier lives until the end of this full statement, so its raw
            // pointer is valid during the call but not after it.
            auto result = Sound_PointProcess_PitchTier_DurationTier_to_Sound(*source.sound, *source.pulses,
                                                                             constantTier(*source.sound, c.pitch).get(),
                                                                             *duration, Manipulation_maximumPeriod);
            ASSERT_TRUE(result);
            EXPECT_EQ(result->xmin, xmin);
            EXPECT_NEAR(result->xmax - result->xmin, c.factor, 1e-12);
            // A factor of 1.5 turns one second at 16000 Hz into 24000 samples.
            EXPECT_EQ(result->nx, std::lround(c.factor * 16000.0));
            EXPECT_NEAR(meanPitch(*result), c.pitch, 0.5) << c.pitch << " " << c.factor;
        }
    }
}

TEST(OverlapAdd, DurationTierEndsExactlyAtTheSoundsEndOrBeyondThreeTimes) {
    const Voice source = voice(100.0, 0.3, 10000.0, 0.1);
    for (double factor : {1.0, 4.0}) {
        auto duration = DurationTier_create(0.1, 0.4);
        ASSERT_TRUE(RealTier_addPoint(*duration, 0.25, factor));
        // The pitch tier may be null; this test looks at times and energy, not at the pitch.
        auto result = Sound_PointProcess_PitchTier_DurationTier_to_Sound(*source.sound, *source.pulses, nullptr,
                                                                         *duration, Manipulation_maximumPeriod);
        ASSERT_TRUE(result);
        // With a factor of 1 the end must match to the last bit, whereas other factors are allowed
        // rounding.
        if (factor == 1.0) {
            EXPECT_EQ(result->xmax, source.sound->xmax);
        }
        EXPECT_NEAR(result->xmax, 0.1 + 0.3 * factor, 1e-12);
        // The result holds all of it, even beyond three times the sound's length.
        EXPECT_EQ(result->nx, std::lround(factor * source.sound->nx));
        // The number of samples would also be right if the tail were left at zero, so the last
        // hundredth must hold energy: for a factor of 4 that is 1.26 to 1.3 s.
        EXPECT_GT(Vector_getRootMeanSquare(*result, 0.1 + 0.29 * factor, 0.1 + 0.3 * factor), 0.001);
    }
}

TEST(OverlapAdd, RefusesTiersThatCannotBeResynthesized) {
    const Voice source = voice(100.0, 0.2);
    auto pitch = constantTier(*source.sound, 100.0);
    struct Case {
        double pitch, duration;
        const char *message;
    };
    // Each case spoils one tier and leaves the other valid, so the message shows which check
    // refused it. A relative duration of 0 is not negative, and is refused because no samples
    // would remain.
    for (const Case c : {Case{0.0, 1.0, "Pitch values must be greater than 0 Hz."},
                         Case{-50.0, 1.0, "Pitch values must be greater than 0 Hz."},
                         Case{NUMundefined, 1.0, "The pitch tier holds a value that is no finite number."},
                         Case{100.0, -1.0, "Relative durations must not be negative."},
                         Case{100.0, std::nan(""), "The duration tier holds a value that is no finite number."},
                         Case{100.0, 0.0, "The duration tier leaves no samples to resynthesize."}}) {
        auto badPitch = constantTier(*source.sound, c.pitch);
        auto duration = DurationTier_create(0.0, 0.2);
        ASSERT_TRUE(RealTier_addPoint(*duration, 0.1, c.duration));
        // The whole error text is compared below, so nothing may be left from the previous case.
        Melder_clearError();
        EXPECT_FALSE(Sound_PointProcess_PitchTier_DurationTier_to_Sound(*source.sound, *source.pulses, badPitch.get(),
                                                                        *duration, 0.02));
        EXPECT_EQ(Melder_getError(), std::string(c.message) + "\n");
    }
    Melder_clearError();
    auto empty = DurationTier_create(0.0, 0.2);
    EXPECT_FALSE(
        Sound_PointProcess_PitchTier_DurationTier_to_Sound(*source.sound, *source.pulses, pitch.get(), *empty, 0.02));
    EXPECT_EQ(Melder_getError(), "No duration points.\n");
    Melder_clearError();
}

TEST(OverlapAdd, ASoundFarFromItsPulsesKeepsItsSamples) {
    // Pulses and tiers around 0 s, the sound a million seconds later (or earlier): the voiceless stretch between them
    // gets pieces only where the sound is, from the sound's own samples, and the walk ends at once.
    for (double xmin : {1e6, -1e6}) {
        const Voice near = voice(100.0, 0.3, 10000.0), far = voice(100.0, 0.3, 10000.0, xmin);
        auto duration = DurationTier_create(0.0, 0.3);
        ASSERT_TRUE(RealTier_addPoint(*duration, 0.15, 1.0));
        auto result = Sound_PointProcess_PitchTier_DurationTier_to_Sound(
            *far.sound, *near.pulses, constantTier(*near.sound, 100.0).get(), *duration, Manipulation_maximumPeriod);
        ASSERT_TRUE(result);
        // The result takes its time domain from the sound, not from the pulses or the tier.
        EXPECT_EQ(result->xmin, xmin);
        EXPECT_EQ(result->nx, far.sound->nx);
        const double rms = Vector_getRootMeanSquare(*far.sound, xmin, xmin + 0.3);
        // The pieces may be rearranged, so the energy is compared within 20 percent instead of
        // sample by sample, and 50 ms at either end are left out.
        EXPECT_NEAR(Vector_getRootMeanSquare(*result, xmin + 0.05, xmin + 0.25), rms, 0.2 * rms) << xmin;
    }
}

TEST(OverlapAdd, BadSoundsGiveAResult) {
    // Digital silence, a single sample, undefined samples and no pulses: a result of the right length.
    auto duration = DurationTier_create(0.0, 1.0);
    ASSERT_TRUE(RealTier_addPoint(*duration, 0.5, 1.0));
    auto noPulses = PointProcess_create(0.0, 1.0, 1);
    auto silence = Sound_createSimple(0.0, 1.0, 8000.0);
    // One sample that lasts the whole second, with its centre at 0.5 s.
    auto one = Sound_create(0.0, 1.0, 1, 1.0, 0.5);
    auto undefined = Sound_createSimple(0.0, 1.0, 8000.0);
    undefined->z[1][100] = std::nanf("");
    for (const Sound *sound : {silence.get(), one.get(), undefined.get()}) {
        auto pitch = constantTier(*sound, 100.0);
        auto result =
            Sound_PointProcess_PitchTier_DurationTier_to_Sound(*sound, *noPulses, pitch.get(), *duration, 0.02);
        ASSERT_TRUE(result);
        // Only the length is compared, because an undefined sample may spread to its neighbours in
        // the overlap.
        EXPECT_EQ(result->nx, sound->nx);
    }
}

}  // namespace
