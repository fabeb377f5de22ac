#include "analysis/pitch/SoundToPitch.h"

#include "sound/files/SoundFiles.h"
#include "sys/melder/Error.h"
#include "sys/melder/System.h"

#include "support/MemoryFile.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

constexpr Pitch_Method allMethods[] = {Pitch_Method::AC_HANNING, Pitch_Method::AC_GAUSS, Pitch_Method::FCC_NORMAL,
                                       Pitch_Method::FCC_ACCURATE};

/// Harmonics 1..10 of f0 with amplitudes 1/k, 0.1 Pa for the fundamental, from xmin on.
Owned<Sound> toneComplex(double f0, double duration = 0.5, double samplingFrequency = 22050.0, double xmin = 0.0) {
    auto me = Sound_createSimple(xmin, xmin + duration, samplingFrequency);
    for (long i = 1; i <= me->nx; ++i) {
        const double t = Sampled_getXFromIndex(*me, i);
        double value = 0.0;
        for (int k = 1; k <= 10; ++k)
            value += std::sin(2.0 * NUMpi * k * f0 * t) / k;
        me->z[1][i] = static_cast<float>(0.1 * value);
    }
    return me;
}

Owned<Pitch> analyse(const Sound &me, Pitch_Method method, double floor = 75.0, double ceiling = 600.0) {
    const bool ac = method == Pitch_Method::AC_HANNING || method == Pitch_Method::AC_GAUSS;
    return Sound_to_Pitch_general(
        me, {.floor = floor, .periodsPerWindow = ac ? 3.0 : 1.0, .method = method, .ceiling = ceiling});
}

TEST(SoundToPitch, FindsTheFundamentalOfAToneComplex) {
    for (auto method : allMethods)
        for (double f0 : {80.0, 200.0, 550.0}) {
            auto pitch = analyse(*toneComplex(f0), method);
            ASSERT_TRUE(pitch);
            EXPECT_EQ(Pitch_countVoicedFrames(*pitch), pitch->nx) << static_cast<int>(method) << " " << f0;
            EXPECT_NEAR(Pitch_getMean(*pitch, 0, 0, Pitch_Unit::hertz), f0, 0.1) << static_cast<int>(method);
            EXPECT_NEAR(Pitch_getStandardDeviation(*pitch, 0, 0, Pitch_Unit::hertz), 0.0, 0.1);
            for (const Pitch_Frame &frame : pitch->frame) {
                EXPECT_GT(frame.candidate[1].strength, 0.95);
                for (const Pitch_Candidate &candidate : frame.candidate)
                    EXPECT_LE(candidate.strength, 1.0);
            }
        }
}

TEST(SoundToPitch, LaysOutFramesByTheWindowOfEachMethod) {
    auto me = toneComplex(200.0, 0.5, 22050.0, 10.0);
    // The automatic step is a quarter of the window asked for; the Gaussian window is twice as long.
    auto hanning = analyse(*me, Pitch_Method::AC_HANNING), gauss = analyse(*me, Pitch_Method::AC_GAUSS);
    auto cc = analyse(*me, Pitch_Method::FCC_NORMAL);
    EXPECT_DOUBLE_EQ(hanning->dx, 0.01);
    EXPECT_DOUBLE_EQ(gauss->dx, 0.01);
    EXPECT_DOUBLE_EQ(cc->dx, 1.0 / 75.0 / 4.0);
    EXPECT_EQ(hanning->nx, 47);  // floor((0.5 - 0.04) / 0.01) + 1
    EXPECT_EQ(gauss->nx, 43);    // floor((0.5 - 0.08) / 0.01) + 1
    EXPECT_EQ(cc->nx, 143);      // floor((0.5 - 2 / 75) / (1 / 300)) + 1
    for (const Pitch *pitch : {hanning.get(), gauss.get(), cc.get()}) {
        EXPECT_EQ(pitch->xmin, 10.0);
        EXPECT_EQ(pitch->xmax, 10.5);
        EXPECT_NEAR(pitch->x1 + 0.5 * (pitch->nx - 1) * pitch->dx, 10.25, 1e-9);  // centred
        EXPECT_NEAR(Pitch_getValueAtTime(*pitch, 10.25, Pitch_Unit::hertz, true), 200.0, 0.1);
    }
}

TEST(SoundToPitch, RaisesTheCandidatesAndLowersTheCeiling) {
    auto me = toneComplex(200.0, 0.5, 8000.0);
    auto pitch = Sound_to_Pitch_general(*me, {.floor = 30.0});
    ASSERT_TRUE(pitch);
    EXPECT_EQ(pitch->maxnCandidates, 20);  // 600 / 30
    auto high = Sound_to_Pitch(*me, 0.0, 75.0, 6000.0);
    EXPECT_EQ(high->ceiling, 4000.0);
    EXPECT_EQ(high->maxnCandidates, 80);
    EXPECT_NEAR(Pitch_getMean(*high, 0, 0, Pitch_Unit::hertz), 200.0, 0.1);
    // No more room than a file can announce, so that the result reads back.
    auto huge = Sound_to_Pitch(*me, 0.0, 75.0, 1e9);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->maxnCandidates, 32767);
    EXPECT_TRUE(readsBackEqualFromBinary(*huge));
}

TEST(SoundToPitch, GivesUnvoicedFramesInSilence) {
    auto me = Sound_createSimple(0.0, 0.5, 16000.0);
    std::fill(me->z[1].begin(), me->z[1].end(), 0.25f);  // no deviation from the mean at all
    for (auto method : allMethods) {
        auto pitch = analyse(*me, method);
        ASSERT_TRUE(pitch);
        for (const Pitch_Frame &frame : pitch->frame) {
            EXPECT_EQ(frame.nCandidates, 1);
            EXPECT_EQ(frame.intensity, 0.0f);
        }
    }
    // Silence after a tone: the silent frames hold only the unvoiced candidate; the others are voiced.
    auto toneThenSilence = toneComplex(150.0, 1.0, 16000.0);
    for (long i = toneThenSilence->nx / 2; i <= toneThenSilence->nx; ++i)
        toneThenSilence->z[1][i] = 0.0f;
    for (auto method : allMethods) {
        auto pitch = analyse(*toneThenSilence, method);
        EXPECT_TRUE(Pitch_isVoiced_t(*pitch, 0.25));
        EXPECT_FALSE(Pitch_isVoiced_t(*pitch, 0.8));
        const Pitch_Frame &silent = pitch->frame[Sampled_getNearestIndexToX(*pitch, 0.9)];
        EXPECT_EQ(silent.nCandidates, 1);
        EXPECT_EQ(silent.intensity, 0.0f);
    }
    // A low periodic sound before silence, with samples whose squares add up exactly, so that stretches in the
    // silence have an energy of exactly 0: no candidate becomes 0 / 0.
    auto lowThenSilence = Sound_createSimple(0.0, 1.0, 16000.0);
    for (long i = 1; i <= lowThenSilence->nx / 2; ++i) {
        const long phase = (i - 1) % 200;  // 80 Hz
        lowThenSilence->z[1][i] = phase < 20 ? 0.5f : phase < 40 ? -0.5f : 0.0f;
    }
    for (auto method : {Pitch_Method::FCC_NORMAL, Pitch_Method::FCC_ACCURATE}) {
        auto pitch = analyse(*lowThenSilence, method);
        for (const Pitch_Frame &frame : pitch->frame)
            for (const Pitch_Candidate &candidate : frame.candidate)
                EXPECT_TRUE(std::isfinite(candidate.frequency) && std::isfinite(candidate.strength));
        EXPECT_TRUE(Pitch_isVoiced_t(*pitch, 0.25));
    }
}

TEST(SoundToPitch, RefusesSoundsAndWindowsThatAreTooShort) {
    struct Case {
        double duration, floor;
        Pitch_Method method;
        const char *message;
    };
    const Case cases[] = {
        {0.03, 75.0, Pitch_Method::AC_HANNING, "may not be less than 100 Hz."},
        {0.03, 75.0, Pitch_Method::AC_GAUSS, "may not be less than 200 Hz."},
        {1.0 / 16000.0, 75.0, Pitch_Method::AC_HANNING, "may not be less than 48000 Hz."},
        {0.02, 75.0, Pitch_Method::FCC_NORMAL, "Sound shorter than window length."},
        {1.0, 10000.0, Pitch_Method::AC_HANNING, "Analysis window too short."},
    };
    for (const Case &c : cases) {
        auto me = Sound_createSimple(0.0, c.duration, 16000.0);
        me->z[1][1] = 0.5f;
        EXPECT_FALSE(analyse(*me, c.method, c.floor));
        EXPECT_NE(Melder_getError().find(c.message), std::string::npos) << Melder_getError();
        Melder_clearError();
    }
}

TEST(SoundToPitch, SettingsCheckRefusesTooFewCandidatesAndAnEmptyRange) {
    const char *const fewCandidates = "Maximum number of candidates must be greater than 1.\n";
    const char *const emptyRange = "The pitch ceiling must lie above the pitch floor.\n";
    struct Case {
        long candidates;
        double floor, ceiling;
        const char *message;  ///< null if accepted
    };
    const Case cases[] = {
        {15, 75.0, 600.0, nullptr},       {2, 75.0, 75.000001, nullptr},   {15, 75.0, 75.0, emptyRange},
        {15, 600.0, 75.0, emptyRange},    {1, 75.0, 600.0, fewCandidates}, {0, 75.0, 600.0, fewCandidates},
        {-3, 75.0, 600.0, fewCandidates}, {1, 600.0, 75.0, fewCandidates},  // the candidates are checked first
    };
    for (const Case &c : cases) {
        PitchSettings settings;
        settings.maximumNumberOfCandidates = c.candidates;
        settings.floor = c.floor;
        settings.ceiling = c.ceiling;
        EXPECT_EQ(settings.check(), c.message == nullptr) << c.candidates << " " << c.floor << " " << c.ceiling;
        EXPECT_EQ(Melder_getError(), c.message ? c.message : "");
        Melder_clearError();
    }
    // The defaults are those of the commands; the editors differ only in the ceiling.
    const PitchSettings standard;
    EXPECT_TRUE(standard.check());
    EXPECT_EQ(standard.ceiling, 600.0);
    EXPECT_EQ(PitchSettings::editorCeiling, 500.0);
    EXPECT_EQ(standard.voicingThreshold, 0.45);
    EXPECT_EQ(PitchSettings::cc(true).method, Pitch_Method::FCC_ACCURATE);
    EXPECT_EQ(PitchSettings::cc(false).periodsPerWindow, 1.0);
    EXPECT_EQ(PitchSettings::ac(true).method, Pitch_Method::AC_GAUSS);
    EXPECT_EQ(PitchSettings::ac(false).periodsPerWindow, 3.0);
    // The analysis itself refuses too few candidates with the same message instead of failing an assertion.
    PitchSettings oneCandidate;
    oneCandidate.maximumNumberOfCandidates = 1;
    EXPECT_FALSE(Sound_to_Pitch_general(*toneComplex(200.0), oneCandidate));
    EXPECT_EQ(Melder_getError(), fewCandidates);
    Melder_clearError();
}

TEST(SoundToPitch, SurvivesUndefinedSamplesAndOddFloors) {
    auto me = toneComplex(200.0, 0.5, 16000.0);
    me->z[1][100] = NAN;
    for (auto method : allMethods)
        EXPECT_TRUE(analyse(*me, method));
    // Cross-correlation over a quarter period, which the harmonicity analysis allows: the local mean of the first and
    // last frames reaches beyond the sound. The lags end within the window, so that 500 Hz is found but 200 Hz not.
    for (double f0 : {200.0, 500.0}) {
        PitchSettings quarterPeriod = PitchSettings::cc(false);
        quarterPeriod.periodsPerWindow = 0.25;
        auto shortWindow = Sound_to_Pitch_general(*toneComplex(f0, 0.5, 16000.0), quarterPeriod);
        ASSERT_TRUE(shortWindow);
        EXPECT_EQ(Pitch_countVoicedFrames(*shortWindow), f0 == 200.0 ? 0 : shortWindow->nx);
    }
    EXPECT_FALSE(Melder_hasError());
    // A time step far beyond the sound gives one frame in the middle; an undefined one is automatic.
    auto oneFrame = Sound_to_Pitch(*toneComplex(200.0, 0.5, 16000.0, 7.0), 1e12, 75.0, 600.0);
    ASSERT_TRUE(oneFrame);
    EXPECT_EQ(oneFrame->nx, 1);
    EXPECT_NEAR(oneFrame->x1, 7.25, 1e-12);
    EXPECT_NEAR(Pitch_getValueAtTime(*oneFrame, 7.25, Pitch_Unit::hertz, false), 200.0, 0.1);
    EXPECT_EQ(Sound_to_Pitch(*toneComplex(200.0, 0.5, 16000.0), NUMundefined, 75.0, 600.0)->dx, 0.01);
}

TEST(SoundToPitch, AnalysesASoundFarFromTimeZero) {
    // From 1e13 s on, a time holds the sample index to within some 20 samples only; every window must still lie
    // inside the sound, and the fundamental is the same as at 0.
    for (const double start : {1e13, -1e15})
        for (auto method : allMethods) {
            auto me = toneComplex(200.0, 0.5, 10000.0);
            me->xmin += start, me->xmax += start, me->x1 += start;
            auto pitch = analyse(*me, method);
            ASSERT_TRUE(pitch) << start;
            EXPECT_GT(Pitch_countVoicedFrames(*pitch), pitch->nx / 2) << static_cast<int>(method);
            EXPECT_NEAR(Pitch_getMean(*pitch, 0, 0, Pitch_Unit::hertz), 200.0, 1.0) << static_cast<int>(method);
        }
    // Farther out, where the times of the samples can no longer be told apart, the analysis still finishes, with a
    // pitch or with a message.
    for (const double start : {-2147483649.0, 1e15, 1e17, 9.3e18, 1e300, -1e300})
        for (auto method : allMethods) {
            auto me = toneComplex(200.0, 0.5, 10000.0);
            me->xmin += start, me->xmax += start, me->x1 += start;
            auto pitch = analyse(*me, method);
            EXPECT_TRUE(pitch || Melder_hasError()) << start << " " << static_cast<int>(method);
            Melder_clearError();
        }
}

/// sptk's RAPT tracker on the samples, at 10-ms steps: 0 where it finds no voicing.
std::vector<float> sptkPitch(const Sound &me, const std::string &folder) {
    const std::string samples = folder + "/samples.f32", f0 = folder + "/f0.f32";
    FILE *file = std::fopen(samples.c_str(), "wb");
    for (const float sample : me.z[1]) {
        const float scaled = sample * 32768.0f;  // sptk reads floats in the range of 16-bit integers
        std::fwrite(&scaled, sizeof scaled, 1, file);
    }
    std::fclose(file);
    std::vector<float> result;
    if (!Melder_system("sptk pitch -a 0 -s 16 -p 160 -L 75 -H 600 -o 1 '" + samples + "' > '" + f0 + "'"))
        return result;
    file = std::fopen(f0.c_str(), "rb");
    for (float value; std::fread(&value, sizeof value, 1, file) == 1;)
        result.push_back(value);
    std::fclose(file);
    return result;
}

TEST(SoundToPitch, AgreesRoughlyWithAnotherTrackerOnSpeech) {
    const std::filesystem::path folder = "/usr/share/pocketsphinx/test/data/librivox";
    if (!std::filesystem::exists(folder) || !Melder_system("command -v sptk >/dev/null"))
        GTEST_SKIP() << "needs pocketsphinx-testdata and sptk";
    TemporaryFolder temporary;
    for (const char *name :
         {"sense_and_sensibility_01_austen_64kb-0870.wav", "sense_and_sensibility_01_austen_64kb-0920.wav"}) {
        auto me = Sound_readFromSoundFile({folder / name});
        ASSERT_TRUE(me);
        const std::vector<float> theirs = sptkPitch(*me, temporary.path());
        ASSERT_GT(theirs.size(), 500u);
        auto ours = Sound_to_Pitch(*me, 0.0, 75.0, 600.0);
        ASSERT_TRUE(ours);
        long sameVoicing = 0, bothVoiced = 0, agreeing = 0;
        for (size_t k = 0; k < theirs.size(); ++k) {
            // Their frame k is centred near (k + 1) × 10 ms.
            const double f0 = Pitch_getValueAtTime(*ours, (k + 1) * 0.01, Pitch_Unit::hertz, false);
            const bool theyVoice = theirs[k] > 0.0f, weVoice = NUMdefined(f0);
            sameVoicing += theyVoice == weVoice;
            if (theyVoice && weVoice) {
                ++bothVoiced;
                agreeing += std::fabs(f0 / theirs[k] - 1.0) < 0.05;
            }
        }
        EXPECT_GT(sameVoicing, 0.8 * theirs.size()) << name;
        EXPECT_GT(bothVoiced, 0.4 * theirs.size()) << name;
        EXPECT_GT(agreeing, 0.9 * bothVoiced) << name;
    }
}

}  // namespace
