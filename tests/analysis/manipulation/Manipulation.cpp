/*
 * Turns harmonic tones into a Manipulation, resynthesizes them by overlap-add, pulse, hum and
 * linear-prediction methods, and checks length and pitch with a fresh analysis of the result. The
 * Manipulation is the state that the steps share: its sound, pulses, tiers and LPC can be absent,
 * and a method that lacks a part it needs returns null with a message naming that part. Other
 * tests send the object through text and binary files, including shortened and damaged ones.
 * Messages gather in one error text, which is cleared before it is compared as a whole.
 */
#include "analysis/manipulation/Manipulation.h"

#include "analysis/Startup.h"
#include "analysis/pitch/SoundToPitch.h"
#include "sys/melder/Error.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace {

/// Harmonics 1..10 of f0 with amplitudes 1/k, 0.1 Pa for the fundamental, plus an offset of 0.05 Pa.
Owned<Sound> toneComplex(double f0, double duration = 0.6, double samplingFrequency = 16000.0, double xmin = 0.0) {
    auto me = Sound_createSimple(xmin, xmin + duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i) {
        // Time is absolute here, so the phase at the start depends on xmin. At 100 Hz and a start
        // of 1 s, 100 whole periods have passed and the tone begins as it would at 0 s.
        const double t = Sampled_getXFromIndex(*me, i);
        double value = 0.05;
        // The tenth harmonic has to stay below half the sampling frequency, or it would fold back:
        // for 110 Hz it lies at 1100 Hz, under the 4000 Hz that a sound sampled at 8000 Hz allows.
        for (int k = 1; k <= 10; ++k)
            value += 0.1 * std::sin(2.0 * NUMpi * k * f0 * t) / k;
        me->z[1][i] = static_cast<float>(value);
    }
    return me;
}

double meanPitch(const Sound &sound) {
    auto pitch = Sound_to_Pitch(sound, 0.0, 75.0, 600.0);
    return pitch ? Pitch_getMean(*pitch, 0.0, 0.0, Pitch_Unit::hertz) : NUMundefined;
}

std::string readAll(const std::string &path) {
    // Binary mode keeps line ends as they are in the file, so that two files can be compared byte
    // by byte.
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(Manipulation, FromASoundAndResynthesized) {
    auto sound = toneComplex(100.0, 0.6, 16000.0, 1.0);
    auto me = Sound_to_Manipulation(*sound, 0.01, 75.0, 600.0);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->xmin, 1.0);
    EXPECT_NEAR(Vector_getMean(*me->sound, 0.0, 0.0), 0.0, 1e-6);  // the offset is gone
    // 0.6 s at 100 Hz holds 60 periods; the tolerance leaves room for pulses at the edges.
    EXPECT_NEAR(me->pulses->nt, 60, 2);
    ASSERT_GT(me->pitch->numberOfPoints(), 0);
    EXPECT_NEAR(RealTier_getValueAtTime(*me->pitch, 1.3), 100.0, 0.5);
    ASSERT_TRUE(me->duration);
    EXPECT_EQ(me->duration->numberOfPoints(), 0);

    // Without duration points overlap-add leaves the timing alone, as the pitch-only method does.
    auto psola = Manipulation_to_Sound(*me, Manipulation_Method::overlapAdd);
    auto pitchOnly = Manipulation_to_Sound(*me, Manipulation_Method::overlapAddPitch);
    ASSERT_TRUE(psola && pitchOnly);
    EXPECT_TRUE(Data_equal(*psola, *pitchOnly));

    // A pitch tier of 150 Hz and a duration tier of 1.5.
    auto pitch = PitchTier_create(1.0, 1.6);
    // A tier with a single point has that value everywhere, so this one asks for 150 Hz
    // throughout.
    ASSERT_TRUE(RealTier_addPoint(*pitch, 1.3, 150.0));
    ASSERT_TRUE(Manipulation_replacePitchTier(*me, *pitch));
    ASSERT_TRUE(RealTier_addPoint(*pitch, 1.4, 300.0));  // the Manipulation holds a copy
    EXPECT_EQ(me->pitch->numberOfPoints(), 1);
    for (double factor : {1.0, 1.5}) {
        auto duration = DurationTier_create(1.0, 1.6);
        // One point again makes a constant factor: 1.5 turns 0.6 s into 0.9 s. The pitch must stay
        // at 150 Hz, since overlap-add repeats periods instead of stretching them.
        ASSERT_TRUE(RealTier_addPoint(*duration, 1.2, factor));
        ASSERT_TRUE(Manipulation_replaceDurationTier(*me, *duration));
        auto result = Manipulation_to_Sound(*me, Manipulation_Method::overlapAdd);
        ASSERT_TRUE(result);
        EXPECT_NEAR(result->xmax - result->xmin, 0.6 * factor, 1e-12);
        EXPECT_NEAR(meanPitch(*result), 150.0, 1.0) << factor;
    }

    // The pulse and hum methods follow the pulses or the pitch tier.
    for (auto method :
         {Manipulation_Method::pulses, Manipulation_Method::pulsesHum, Manipulation_Method::pitch,
          Manipulation_Method::pitchHum, Manipulation_Method::pulsesPitch, Manipulation_Method::pulsesPitchHum}) {
        auto result = Manipulation_to_Sound(*me, method);
        ASSERT_TRUE(result) << static_cast<int>(method);
        // Replacing the pitch tier leaves the pulses as they were, so the methods that use the
        // pulses alone still sound at the 100 Hz of the analysed tone. Where the pitch tier takes
        // part, 150 Hz is expected, also for the two methods that use both.
        const bool fromPulses = method == Manipulation_Method::pulses || method == Manipulation_Method::pulsesHum;
        EXPECT_NEAR(meanPitch(*result), fromPulses ? 100.0 : 150.0, 2.0) << static_cast<int>(method);
    }
    // For these codes the caller gets null without a message, so an empty error text does not mean
    // that resynthesis succeeded.
    for (int code : {9, 10, 12, 14}) {
        Melder_clearError();
        EXPECT_FALSE(Manipulation_to_Sound(*me, static_cast<Manipulation_Method>(code)));
        EXPECT_EQ(Melder_getError(), "");
        EXPECT_FALSE(Manipulation_play(*me, static_cast<Manipulation_Method>(code)));
    }
}

TEST(Manipulation, ResynthesisNamesTheMissingPart) {
    auto sound = toneComplex(120.0, 0.3);
    auto full = Sound_to_Manipulation(*sound, 0.01, 75.0, 600.0);
    ASSERT_TRUE(full);
    struct Case {
        int missing;  // 0 sound, 1 pulses, 2 pitch
        Manipulation_Method method;
        const char *message;
    };
    const Case cases[] = {
        {0, Manipulation_Method::overlapAdd, "Cannot synthesize PSOLA without original sound."},
        {1, Manipulation_Method::overlapAdd, "Cannot synthesize PSOLA without pulses analysis."},
        {2, Manipulation_Method::overlapAdd, "Cannot synthesize PSOLA without pitch manipulation."},
        {1, Manipulation_Method::pulses, "Cannot synthesize PSOLA without pulses analysis."},
        {2, Manipulation_Method::pitchHum, "Cannot synthesize pitch manipulation without pitch manipulation."},
        {1, Manipulation_Method::pulsesPitch, "Cannot synthesize this without pulses analysis."},
        {2, Manipulation_Method::pulsesPitch, "Cannot synthesize this without pitch manipulation."},
        {0, Manipulation_Method::lpcPitch, "Cannot synthesize this without LPC or original sound."},
        {1, Manipulation_Method::lpcResynthesis, "Cannot synthesize this without pulses analysis."},
        {1, Manipulation_Method::lpcPitch, "Cannot synthesize pitch manipulation without pulses."},
        {2, Manipulation_Method::lpcPitch, "Cannot synthesize pitch manipulation without pitch manipulation."},
    };
    for (const Case &c : cases) {
        // Each case removes a part from its own copy, so the next case starts complete again. The
        // original is never resynthesized and so holds no LPC, which could otherwise stand in for
        // the missing sound in the lpcPitch case.
        auto me = Data_copy(*full);
        ASSERT_TRUE(me);
        if (c.missing == 0)
            me->sound.reset();
        else if (c.missing == 1)
            me->pulses.reset();
        else
            me->pitch.reset();
        Melder_clearError();
        EXPECT_FALSE(Manipulation_to_Sound(*me, c.method));
        // The whole text is compared, so a second message added to the first would fail the test
        // as well.
        EXPECT_EQ(Melder_getError(), std::string(c.message) + "\n");
    }
    Melder_clearError();
}

TEST(Manipulation, FilesKeepEveryPartAndTheirLayout) {
    Analysis_initLibrary();
    auto sound = toneComplex(110.0, 0.3, 8000.0);
    auto me = Sound_to_Manipulation(*sound, 0.01, 75.0, 600.0);
    ASSERT_TRUE(me);
    ASSERT_TRUE(RealTier_addPoint(*me->duration, 0.1, 1.25));
    me->dummyFormantAnalysis = Formant_create(0.0, 0.3, 2, 0.1, 0.1, 3);
    me->dummyFormantTier = FormantTier_create(0.0, 0.3);
    // Values other than zero make it visible if a field gets lost or changes places in the file.
    me->dummy5 = 2.5;
    me->dummy4 = 7;
    me->dummySpectrogram = Image_create(0.0, 1.0, 2, 0.5, 0.25, 0.0, 1.0, 2, 0.5, 0.25);
    TemporaryFolder folder;
    for (bool binary : {false, true}) {
        const MelderFile file{folder / (binary ? "m.bin" : "m.txt")};
        ASSERT_TRUE(binary ? Data_writeToBinaryFile(*me, file) : Data_writeToTextFile(*me, file));
        auto back = Thing_cast<Manipulation>(Data_readFromFile(file));
        ASSERT_TRUE(back) << Melder_getError();
        EXPECT_FALSE(back->dummySpectrogram);  // always written as absent
        EXPECT_TRUE(back->dummyFormantAnalysis && back->dummyFormantTier);
        EXPECT_EQ(back->dummy5, 2.5);
        EXPECT_EQ(back->dummy4, 7);
        // Puts back the one part that the file leaves out, so that the remaining parts can be
        // compared in a single Data_equal. In the text case this does no harm, because the second
        // writing leaves the part out again.
        back->dummySpectrogram = Data_copy(*me->dummySpectrogram);
        if (binary) {
            EXPECT_TRUE(Data_equal(*back, *me));
        } else {  // text keeps 8 digits of the samples, and so is equal to itself after reading
            const MelderFile again{folder / "again.txt"};
            ASSERT_TRUE(Data_writeToTextFile(*back, again));
            EXPECT_EQ(readAll(folder / "again.txt"), readAll(folder / "m.txt"));
        }

        const MelderFile without{folder / (binary ? "w.bin" : "w.txt")};
        ASSERT_TRUE(binary ? Manipulation_writeToBinaryFileWithoutSound(*me, without)
                           : Manipulation_writeToTextFileWithoutSound(*me, without));
        // Leaving the sound out of the file must not take it away from the Manipulation in memory.
        EXPECT_TRUE(me->sound);
        auto soundless = Thing_cast<Manipulation>(Data_readFromFile(without));
        ASSERT_TRUE(soundless);
        EXPECT_FALSE(soundless->sound);
        EXPECT_TRUE(soundless->pulses && soundless->pitch && soundless->duration);
        Melder_clearError();
        EXPECT_FALSE(Manipulation_to_Sound(*soundless, Manipulation_Method::overlapAdd));
        EXPECT_EQ(Melder_getError(), "Cannot synthesize PSOLA without original sound.\n");
        Melder_clearError();
    }

    // A file of the first layout has the sound, the pulses and the pitch tier only, and resynthesizes without
    // duration change.
    std::string text = readAll(folder / "m.txt");
    const size_t cut = text.find("dummyIntensity");
    ASSERT_NE(cut, std::string::npos);
    // Keeps the text up to and including the line break before the dummyIntensity line, so that
    // the cut falls between two lines and not inside one.
    text = text.substr(0, text.rfind('\n', cut) + 1);
    const size_t header = text.find("\"Manipulation 4\"");
    ASSERT_NE(header, std::string::npos);
    // 16 is the length of the old header with its quotes, space and digit. A class name without a
    // number stands for the first layout, so the reader does not ask for the parts that were cut
    // off.
    text.replace(header, 16, "\"Manipulation\"");
    // The unnamed stream is destroyed at the end of this statement, which closes the file and
    // writes out its text before the next line reads it.
    std::ofstream(folder / "old.txt") << text;
    auto old = Thing_cast<Manipulation>(Data_readFromFile(MelderFile{folder / "old.txt"}));
    ASSERT_TRUE(old) << Melder_getError();
    EXPECT_FALSE(old->duration);
    EXPECT_FALSE(old->dummyIntensity);
    auto resynthesis = Manipulation_to_Sound(*old, Manipulation_Method::overlapAdd);
    auto pitchOnly = Manipulation_to_Sound(*old, Manipulation_Method::overlapAddPitch);
    ASSERT_TRUE(resynthesis && pitchOnly);
    // A missing duration tier has to act like one without points: the timing stays as it is.
    EXPECT_TRUE(Data_equal(*resynthesis, *pitchOnly));
}

TEST(Manipulation, FilesWithDamagedPartsAreRefused) {
    // The parts are read inside the Manipulation and are checked as if they were read alone: pulses out of order
    // would send the resynthesis astray.
    Analysis_initLibrary();
    auto me = Manipulation_create(0.0, 1.0);
    ASSERT_TRUE(me);
    me->sound = Sound_createSimple(0.0, 1.0, 100.0);
    me->pulses = PointProcess_create(0.0, 1.0, 2);
    ASSERT_TRUE(PointProcess_addPoint(*me->pulses, 0.25) && PointProcess_addPoint(*me->pulses, 0.5));
    TemporaryFolder folder;
    const MelderFile file{folder / "m.txt"};
    ASSERT_TRUE(Data_writeToTextFile(*me, file));
    // Reading the unharmed file first shows that the refusal below is due to the changed time and
    // nothing else.
    ASSERT_TRUE(Data_readFromFile(file));
    std::string damaged = readAll(folder / "m.txt");
    const size_t at = damaged.find("t [1] = 0.25 ");
    ASSERT_NE(at, std::string::npos);
    // The times become 0.75 and 0.5 s. Both still lie within the domain of 0 to 1 s, so their
    // order is the only thing wrong. Old and new text are both 13 characters long.
    damaged.replace(at, 13, "t [1] = 0.75 ");
    std::ofstream(folder / "damaged.txt") << damaged;
    Melder_clearError();
    EXPECT_FALSE(Data_readFromFile(MelderFile{folder / "damaged.txt"}));
    EXPECT_NE(Melder_getError().find("The times of the PointProcess are not in order"), std::string::npos)
        << Melder_getError();
    Melder_clearError();
}

TEST(Manipulation, LinearPredictionKeepsItsAnalysisUntilTheSoundChanges) {
    auto sound = toneComplex(100.0, 0.6);
    auto me = Sound_to_Manipulation(*sound, 0.01, 75.0, 600.0);
    ASSERT_TRUE(me);
    EXPECT_FALSE(me->lpc);
    // The LPC is made when a method first needs it and then stays in the Manipulation, so this
    // call changes the object it resynthesizes from.
    auto resynthesis = Manipulation_to_Sound(*me, Manipulation_Method::lpcResynthesis);
    ASSERT_TRUE(resynthesis);
    ASSERT_TRUE(me->lpc);
    // The analysis runs at 10000 Hz although the sound has 16000 Hz, and the resynthesis takes
    // over the sampling period of the LPC.
    EXPECT_EQ(me->lpc->samplingPeriod, 1e-4);
    EXPECT_EQ(resynthesis->dx, 1e-4);
    EXPECT_NEAR(Vector_getAbsoluteExtremum(*resynthesis, 0.0, 0.0, 0), 0.99, 1e-6);
    EXPECT_NEAR(meanPitch(*resynthesis), 100.0, 1.0);

    auto copy = Data_copy(*me);
    ASSERT_TRUE(copy && copy->lpc);
    // Only the address is remembered, for comparison; the Manipulation goes on owning the LPC. The
    // same address after the pitch has changed shows that the stored analysis was used again.
    const LPC *kept = me->lpc.get();
    auto pitch = PitchTier_create(0.0, 0.6);
    ASSERT_TRUE(RealTier_addPoint(*pitch, 0.3, 150.0));
    ASSERT_TRUE(Manipulation_replacePitchTier(*me, *pitch));
    auto higher = Manipulation_to_Sound(*me, Manipulation_Method::lpcPitch);
    ASSERT_TRUE(higher);
    EXPECT_EQ(me->lpc.get(), kept);
    EXPECT_NEAR(meanPitch(*higher), 150.0, 1.5);

    // An LPC describes the sound it was made from. If it outlived the replacement, the
    // linear-prediction methods would go on using the 100 Hz tone instead of the new one of 200
    // Hz.
    ASSERT_TRUE(Manipulation_replaceOriginalSound(*me, *toneComplex(200.0, 0.6)));
    EXPECT_FALSE(me->lpc);
}

TEST(Manipulation, PointTierResamplesThePitch) {
    auto sound = toneComplex(100.0, 0.3);
    auto me = Manipulation_create(0.0, 0.3);
    ASSERT_TRUE(me);
    auto times = PitchTier_create(0.0, 0.3);
    // Only the times of these points count; their value of 0.0 does not reach the result.
    ASSERT_TRUE(RealTier_addPoint(*times, 0.1, 0.0) && RealTier_addPoint(*times, 0.2, 0.0));

    Melder_clearError();
    EXPECT_FALSE(Manipulation_AnyTier_to_Manipulation(*me, *times));  // no pitch tier
    EXPECT_EQ(Melder_getError(), "The Manipulation has no pitch tier.\n"
                                 "(Manipulation_AnyTier_to_Manipulation:) Not performed.\n");
    Melder_clearError();
    me->pitch = PitchTier_create(0.0, 0.3);
    EXPECT_FALSE(Manipulation_AnyTier_to_Manipulation(*me, *times));  // an empty one
    Melder_clearError();

    // The pitch rises by 300 Hz in 0.3 s, so interpolation gives 200 Hz at 0.1 s and 300 Hz at 0.2
    // s.
    ASSERT_TRUE(RealTier_addPoint(*me->pitch, 0.0, 100.0) && RealTier_addPoint(*me->pitch, 0.3, 400.0));
    auto thee = Manipulation_AnyTier_to_Manipulation(*me, *times);
    ASSERT_TRUE(thee);
    ASSERT_EQ(thee->pitch->numberOfPoints(), 2);
    EXPECT_NEAR(thee->pitch->point(1).value, 200.0, 1e-9);
    EXPECT_NEAR(thee->pitch->point(2).value, 300.0, 1e-9);
    EXPECT_EQ(me->pitch->numberOfPoints(), 2);
    EXPECT_TRUE(Data_equal(*thee->duration, *me->duration));
}

TEST(Manipulation, PlayingASilentPartPlaysNothing) {
    // The part is cut out of the sound before resynthesis; beyond the domain nothing is left to play, and a range
    // far outside the samples silences none of them beyond their ends.
    auto me = Sound_to_Manipulation(*toneComplex(100.0, 0.3), 0.01, 75.0, 600.0);
    ASSERT_TRUE(me);
    // A range wholly after or before the sound counts as success, not as an error, hence true in
    // both cases.
    EXPECT_TRUE(Manipulation_playPart(*me, 10.0, 20.0, Manipulation_Method::overlapAdd));
    EXPECT_TRUE(Manipulation_playPart(*me, -20.0, -10.0, Manipulation_Method::overlapAdd));
    // Silence takes the place of the tone while pulses and tiers stay, so the wide range below
    // goes through resynthesis without anything to hear.
    me->sound = Sound_createSimple(0.0, 0.3, 16000.0);
    EXPECT_TRUE(Manipulation_playPart(*me, -5.0, 100.0, Manipulation_Method::overlapAdd));
    me->sound.reset();
    Melder_clearError();
    EXPECT_FALSE(Manipulation_playPart(*me, 0.0, 0.1, Manipulation_Method::overlapAdd));
    // Playing a part reports the missing sound in other words than Manipulation_to_Sound does,
    // because the cutting needs the sound first.
    EXPECT_EQ(Melder_getError(), "Cannot synthesize PSOLA without a sound.\n");
    Melder_clearError();
}

TEST(Manipulation, VoicelessStretchesGetNoise) {
    // The source starts silent, so sound found in it later comes from the filling. One sample
    // lasts 1 ms.
    auto source = Sound_createSimple(0.0, 1.0, 1000.0);
    auto pulses = PointProcess_create(0.0, 1.0, 10);
    // The first three pulses, 10 ms apart, form one voiced stretch; the gap of 280 ms before 0.6 s
    // ends it.
    for (double t : {0.3, 0.31, 0.32, 0.6, 0.995})
        ASSERT_TRUE(PointProcess_addPoint(*pulses, t));
    Sound_PointProcess_fillVoiceless(*source, *pulses);
    // Noise up to 5 ms from each voiced stretch (the lone pulses at 0.6 and 0.995 s are stretches of their own), but
    // not in the 5 samples after the last pulse.
    auto noisy = [&](double from, double to) { return Vector_getRootMeanSquare(*source, from, to) > 0.1; };
    // The ranges stay 1 ms clear of the borders. The first stretch, 0.30 to 0.32 s, is free of
    // noise from 0.295 to 0.325 s, so noise is looked for up to 0.294 s and again from 0.326 s.
    EXPECT_TRUE(noisy(0.0, 0.294));
    EXPECT_FALSE(noisy(0.296, 0.324));
    EXPECT_TRUE(noisy(0.326, 0.594));
    EXPECT_FALSE(noisy(0.596, 0.604));
    EXPECT_TRUE(noisy(0.606, 0.989));
    EXPECT_FALSE(noisy(0.9905, 1.0));
}

}  // namespace
