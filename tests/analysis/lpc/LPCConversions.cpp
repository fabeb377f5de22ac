/*
 * Checks what can be done with prediction coefficients once they exist: conversion to and from
 * formants, polynomials and spectra, filtering, inverse filtering and drawing. The tests mostly
 * build tiny LPC or Formant objects whose coefficients belong to one resonance of 500 Hz with a
 * bandwidth of 50 Hz at 10 kHz, so that results can be compared with closed formulas. A refused
 * conversion returns null and leaves its reason in the error text that all tests share, so a test
 * must clear that text before it checks the next message. The last test analyses a recording with
 * four methods and is skipped where the recording is not installed.
 */
#include "analysis/lpc/LPCConversions.h"

#include "analysis/lpc/LPCFilter.h"
#include "analysis/lpc/SoundToLPC.h"
#include "sound/files/SoundFiles.h"
#include "sound/signal/Filters.h"
#include "support/DrawingCatcher.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <filesystem>

namespace {

// The error text outlives a test, and some tests end on a refusal without clearing it. Clearing on
// both sides keeps such a message from satisfying a search in the next test.
struct LPCConversionsTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

/// One frame per second over 0..nt seconds at 10 kHz, each with the given coefficients and gain.
Owned<LPC> lpcOf(long nt, std::initializer_list<float> a, float gain, long order = 0) {
    // An order of 0 means as many as there are coefficients, but at least 1. A larger order gives
    // frames that hold fewer coefficients than the maximum, such as none out of 99.
    auto me = LPC_create(0.0, nt, nt, 1.0, 0.5, order ? order : std::max<long>(a.size(), 1), 1e-4);
    for (long i = 1; i <= nt; ++i) {
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so
        // cannot stand in a function that returns one.
        EXPECT_TRUE(LPC_Frame_init(me->frame[i], a.size()));
        long j = 0;
        for (float value : a)
            me->frame[i].a[++j] = value;
        me->frame[i].gain = gain;
    }
    return me;
}

// One frame with room for five formants, whatever the number given; that maximum, not the number,
// sets the order of the LPC made from it.
Owned<Formant> formantOf(std::initializer_list<std::pair<float, float>> formants, double intensity) {
    auto me = Formant_create(0.0, 1.0, 1, 1.0, 0.5, 5);
    Formant_Frame_init(me->frame[1], formants.size());
    long k = 0;
    for (auto [f, b] : formants)
        me->frame[1].formant[++k] = {f, b};
    me->frame[1].intensity = intensity;
    return me;
}

TEST_F(LPCConversionsTest, FormantsBecomeCoefficientsAndBack) {
    // Each formant becomes a conjugate pair of poles with radius r = exp(-π · 50 · 1e-4) =
    // 0.984415. Then a1 = -2 r cos(2π · 500 · 1e-4) = -1.872468 and a2 = r² = 0.969072.
    auto single = Formant_to_LPC(*formantOf({{500.0f, 50.0f}}, 0.25), 1e-4);
    ASSERT_TRUE(single);
    ASSERT_EQ(single->frame[1].nCoefficients, 2);
    EXPECT_NEAR(single->frame[1].a[1], -1.872468, 1e-6);
    EXPECT_NEAR(single->frame[1].a[2], 0.969072, 1e-6);
    EXPECT_EQ(single->frame[1].gain, 0.25f);
    auto back = LPC_to_Formant(*single, 0.0);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->frame[1].nFormants, 1);
    EXPECT_NEAR(back->frame[1].formant[1].frequency, 500.0, 1e-3);
    EXPECT_NEAR(back->frame[1].formant[1].bandwidth, 50.0, 1e-2);
    EXPECT_EQ(back->frame[1].intensity, 0.25);

    auto two = Formant_to_LPC(*formantOf({{1500.0f, 80.0f}, {500.0f, 50.0f}}, 1.0), 1e-4);
    ASSERT_TRUE(two);
    // Twice the maximum of five formants, although the frame uses only four coefficients.
    EXPECT_EQ(two->maxnCoefficients, 10);
    ASSERT_EQ(two->frame[1].nCoefficients, 4);
    auto formants = LPC_to_Formant(*two, 0.0);
    ASSERT_TRUE(formants);
    EXPECT_EQ(formants->maxnFormants, 5);
    ASSERT_EQ(formants->frame[1].nFormants, 2);  // sorted by frequency
    EXPECT_NEAR(formants->frame[1].formant[1].frequency, 500.0, 1e-2);
    EXPECT_NEAR(formants->frame[1].formant[2].frequency, 1500.0, 1e-2);
    EXPECT_NEAR(formants->frame[1].formant[2].bandwidth, 80.0, 1e-2);
    // A margin keeps only formants between it and the Nyquist frequency minus it.
    auto narrow = LPC_to_Formant(*two, 1000.0);
    // The margin of 1000 Hz leaves the band from 1000 to 4000 Hz, so the formant at 500 Hz drops
    // out.
    ASSERT_EQ(narrow->frame[1].nFormants, 1);
    EXPECT_NEAR(narrow->frame[1].formant[1].frequency, 1500.0, 1e-2);

    // Frames analysed with all roots kept can hold more formants than the maximum: the order grows with them.
    auto many = formantOf({{300.0f, 50.0f}, {900.0f, 50.0f}, {1500.0f, 50.0f}}, 1.0);
    many->maxnFormants = 2;
    auto lpc = Formant_to_LPC(*many, 1e-4);
    ASSERT_TRUE(lpc);
    // Three formants need 2 · 3 = 6 coefficients, more than the 2 · 2 that the lowered maximum
    // would allow.
    EXPECT_EQ(lpc->maxnCoefficients, 6);
    EXPECT_TRUE(lpc->isConsistent());
    EXPECT_TRUE(LPC_to_Matrix(*lpc));
    auto none = Formant_to_LPC(*formantOf({}, 0.5), 1e-4);
    // Without formants the intensity of 0.5 is not carried over: the gain becomes 0.
    EXPECT_EQ(none->frame[1].nCoefficients, 0);
    EXPECT_EQ(none->frame[1].gain, 0.0f);
}

TEST_F(LPCConversionsTest, RefusesOrdersAndMarginsBeyondTheRootFinder) {
    EXPECT_TRUE(LPC_to_Formant(*lpcOf(1, {}, 1.0f, 99), 50.0));
    // The limit applies to the maximum order of the LPC, since the frame itself holds no
    // coefficients here.
    EXPECT_FALSE(LPC_to_Formant(*lpcOf(1, {}, 1.0f, 100), 50.0));
    EXPECT_NE(Melder_getError().find("LPC_to_Formant: We cannot find the roots of a polynomial of order > 99."),
              std::string::npos);
    Melder_clearError();
    auto lpc = lpcOf(2, {-1.872468f, 0.969072f}, 1.0f);
    // At a Nyquist frequency of 5000 Hz a margin of 2500 Hz leaves no band between 2500 and 5000 -
    // 2500. The 2499 Hz below still leaves 2 Hz and is accepted.
    EXPECT_FALSE(LPC_to_Formant(*lpc, 2500.0));
    EXPECT_NE(Melder_getError().find("LPC_to_Formant: Margin must be smaller than 2500"), std::string::npos);
    Melder_clearError();
    auto kept = LPC_to_Formant(*lpc, 2499.0);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->frame[1].nFormants, 0);  // 500 Hz lies below the margin
    // A frame without coefficients keeps its gain as the intensity.
    auto empty = LPC_to_Formant(*lpcOf(1, {}, 0.75f, 4), 50.0);
    EXPECT_EQ(empty->frame[1].nFormants, 0);
    EXPECT_EQ(empty->frame[1].intensity, 0.75);
    EXPECT_FALSE(LPC_to_Polynomial(*lpc, -0.1));
    auto polynomial = LPC_to_Polynomial(*lpc, 1.9);  // the frame at or before t
    ASSERT_TRUE(polynomial);
    // The constant term comes first, so the order is reversed from that in the frame: a2 is at 1
    // and the leading 1 of z² + a1 z + a2 at 3.
    EXPECT_EQ(polynomial->coefficients[3], 1.0);
    EXPECT_EQ(polynomial->coefficients[1], 0.969072f);
}

TEST_F(LPCConversionsTest, SpectraAreTheModelSpectrumOnTheFrequencyGrid) {
    auto flat = LPC_to_Spectrum(*lpcOf(1, {0.0f, 0.0f}, 1.0f), 0.5, 20.0, 0.0, 1e6);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->nx, 257);  // 10000 / 512 = 19.5 Hz
    // With zero coefficients A is 1, so each bin holds sqrt(gain) times the scale: 1 / sqrt(10000
    // · 19.53) = 0.00226.
    const double level = 1.0 / std::sqrt(2.0 * 5000.0 * (10000.0 / 512.0));
    for (long k : {1L, 2L, 100L, 257L}) {
        EXPECT_NEAR(flat->z[1][k], level, 1e-7) << k;
        EXPECT_EQ(flat->z[2][k], 0.0f) << k;
    }
    auto silent = LPC_to_Spectrum(*lpcOf(1, {}, 1.0f, 2), 0.5, 0.0, 0.0, 1e6);
    EXPECT_EQ(silent->nx, 257);
    // A frame without coefficients gives a zero spectrum even though its gain is 1, unlike the
    // frame of two zero coefficients above.
    EXPECT_EQ(silent->z[1][3], 0.0f);

    // The resonance: sqrt(gain) scale / A(e^(iω)) with A = 1 + a1 e^(-iω) + a2 e^(-2iω).
    auto lpc = lpcOf(3, {-1.872468f, 0.969072f}, 4.0f);
    auto spectrum = LPC_to_Spectrum(*lpc, 1.5, 10.0, 0.0, 1e6);
    ASSERT_TRUE(spectrum);
    const double df = spectrum->dx, scale = 2.0 / std::sqrt(2.0 * 5000.0 * df);
    // At a spacing of 10000 / 1024 = 9.77 Hz, bins 52 and 53 lie at 498 and 508 Hz, on either side
    // of the resonance; the others test the slopes far from it.
    for (long k : {2L, 52L, 53L, 400L}) {
        const double omega = 2.0 * NUMpi * (k - 1) * df / 10000.0;
        const std::complex<double> A = 1.0 + double(-1.872468f) * std::exp(std::complex<double>(0.0, -omega)) +
                                       double(0.969072f) * std::exp(std::complex<double>(0.0, -2.0 * omega));
        const std::complex<double> expected = scale / A;
        EXPECT_NEAR(spectrum->z[1][k], expected.real(), 1e-4 * std::abs(expected)) << k;
        EXPECT_NEAR(spectrum->z[2][k], expected.imag(), 1e-4 * std::abs(expected)) << k;
    }
    auto spectrogram = LPC_to_Spectrogram(*lpc, 10.0, 0.0, 1e6);
    ASSERT_TRUE(spectrogram);
    EXPECT_EQ(spectrogram->nx, 3);
    EXPECT_EQ(spectrogram->ny, spectrum->nx);
    // Time 1.5 s is the centre of frame 2, so the second column of the spectrogram must be the
    // power of this spectrum.
    const double re = spectrum->z[1][52], im = spectrum->z[2][52];
    EXPECT_NEAR(spectrogram->z[52][2], re * re + im * im, 1e-6 * (re * re + im * im));
    // Narrower bandwidths raise the peak; de-emphasis lowers the high frequencies.
    auto sharper = LPC_to_Spectrum(*lpc, 1.5, 10.0, 20.0, 1e6);
    EXPECT_GT(std::hypot(sharper->z[1][51], sharper->z[2][51]), std::hypot(spectrum->z[1][51], spectrum->z[2][51]));
    auto tilted = LPC_to_Spectrum(*lpc, 1.5, 10.0, 0.0, 50.0);
    // The 1e6 Hz in the other calls lies far above the Nyquist frequency and leaves the spectrum
    // untilted. From 50 Hz the de-emphasis acts on bin 400, near 3.9 kHz.
    EXPECT_LT(std::hypot(tilted->z[1][400], tilted->z[2][400]), std::hypot(spectrum->z[1][400], spectrum->z[2][400]));
    // An LPC without frames, as a file may hold, has no frame nearest any time.
    auto empty = lpcOf(1, {0.0f}, 1.0f);
    empty->nx = 0;
    empty->frame.resize(0);
    EXPECT_FALSE(LPC_to_Spectrum(*empty, 0.5, 20.0, 0.0, 1e6));
    EXPECT_NE(Melder_getError().find("the LPC has no frames"), std::string::npos);
    Melder_clearError();
    // Coefficients that do not fit in the transform.
    LPC_Frame big;
    ASSERT_TRUE(LPC_Frame_init(big, 8));  // 9 values in a transform of 8
    // Five bins from 0 to the Nyquist frequency belong to a transform of 2 · (5 - 1) = 8 values.
    auto small = Spectrum_create(5000.0, 5);
    EXPECT_FALSE(LPC_Frame_into_Spectrum(big, *small, 0.0, 1e6));
    EXPECT_NE(Melder_getError().find("LPC_Frame_into_Spectrum: Spectrum size not large enough."), std::string::npos);
}

TEST_F(LPCConversionsTest, FiltersWithinTheFramesAndInverseFilteringUndoesIt) {
    auto lpc = LPC_create(0.0, 0.1, 8, 0.01, 0.015, 2, 1e-4);  // the frames reach from 0.01 to 0.09 s
    for (long i = 1; i <= 8; ++i) {
        ASSERT_TRUE(LPC_Frame_init(lpc->frame[i], 2));
        lpc->frame[i].a[1] = -1.872468f;
        lpc->frame[i].a[2] = 0.969072f;
        lpc->frame[i].gain = 1.0f;
    }
    // Sample i lies at (i - 0.5) · 1e-4 s, so samples 101 to 900 are the ones within the reach of
    // the frames.
    auto source = Sound_create(0.0, 0.1, 1000, 1e-4, 0.5e-4);
    for (long i = 1; i <= 1000; ++i)
        source->z[1][i] = static_cast<float>(std::sin(0.1 * i) + 0.5 * std::cos(0.37 * i));
    auto filtered = LPC_and_Sound_filter(*lpc, *source, false);
    ASSERT_TRUE(filtered);
    EXPECT_EQ(filtered->z[1][100], 0.0f);  // t = 0.00995: before the first frame's reach
    EXPECT_NE(filtered->z[1][101], 0.0f);
    EXPECT_NE(filtered->z[1][900], 0.0f);
    EXPECT_EQ(filtered->z[1][901], 0.0f);  // t = 0.09005: after the last frame's reach
    auto inverse = LPC_and_Sound_filterInverse(*lpc, *filtered);
    ASSERT_TRUE(inverse);
    // The inverse of order 2 takes the two samples before each one. For 101 and 102 these lie
    // before the frames' reach, where the filtered sound is zero, so the comparison starts at 103.
    for (long i = 103; i <= 900; ++i)
        ASSERT_NEAR(inverse->z[1][i], source->z[1][i], 2e-3) << i;
    EXPECT_EQ(inverse->z[1][50], 0.0f);
    // A negative gain is no amplitude, not an undefined one.
    lpc->frame[4].gain = -1.0f;
    auto withGain = LPC_and_Sound_filter(*lpc, *source, true);
    ASSERT_TRUE(withGain);
    for (long i = 1; i <= 1000; ++i)
        ASSERT_TRUE(std::isfinite(withGain->z[1][i])) << i;
    // Sample 450 is at 0.04495 s and frame 4 at 0.045 s. Amplitudes running linearly from 1 at
    // frame 3 to 0 at frame 4 leave a factor of 0.005, under the 0.01 allowed.
    EXPECT_LT(std::fabs(withGain->z[1][450]), 0.01 * std::fabs(filtered->z[1][450]));  // next to frame 4
    auto shifted = Sound_create(0.5, 0.6, 1000, 1e-4, 0.50005);
    // The number of samples and the duration match; the shifted start alone causes the refusal.
    EXPECT_FALSE(LPC_and_Sound_filterInverse(*lpc, *shifted));
    EXPECT_NE(Melder_getError().find("Domains of LPC and Sound are not equal."), std::string::npos);
}

TEST_F(LPCConversionsTest, DrawsGainsAndPoles) {
    auto lpc = lpcOf(4, {-1.872468f, 0.969072f}, 2.0f);
    lpc->frame[3].gain = 5.0f;
    DrawingCatcher g;
    LPC_drawGain(*lpc, g, 0.0, 0.0, 0.0, 0.0, false);
    ASSERT_EQ(g.circles.size(), 4u);
    EXPECT_NEAR(g.circles[2].first, 2.5, 1e-3);
    EXPECT_NEAR(g.circles[2].second, 5.0, 1e-3);
    g.circles.clear();
    LPC_drawGain(*lpc, g, 1.0, 2.0, 0.0, 10.0, false);
    // Only frame 2, centred at 1.5 s, lies between 1 and 2 s.
    EXPECT_EQ(g.circles.size(), 1u);
    LPC_drawPoles(*lpc, g, 0.5, true);
    Graphics_setInnerViewport(g);
    EXPECT_EQ(Graphics_getWindow(g).x1, -1.0);
    EXPECT_EQ(Graphics_getWindow(g).y2, 1.0);
}

TEST(LPCOnSpeech, PredictsSpeechAndFindsFormantsInIt) {
    const std::filesystem::path file =
        "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0870.wav";
    if (!std::filesystem::exists(file))
        GTEST_SKIP() << "needs pocketsphinx-testdata";
    auto sound = Sound_readFromSoundFile({file});
    ASSERT_TRUE(sound);
    // The analysis gets the plain sound and emphasises from 50 Hz itself. The emphasis goes into a
    // copy, or the analysis would apply it a second time.
    auto emphasised = Data_copy(*sound);
    Sound_preEmphasizeInline(*emphasised, 50.0);
    for (int method = 1; method <= 4; ++method) {
        auto lpc = Sound_to_LPC(*sound, 16, 0.025, 0.005, 50.0, static_cast<LPC_Method>(method), 1e-6, 1e-6);
        ASSERT_TRUE(lpc) << Melder_getError();
        for (long i = 1; i <= lpc->nx; ++i) {
            ASSERT_TRUE(std::isfinite(lpc->frame[i].gain)) << method << " " << i;
            for (float a : lpc->frame[i].a)
                ASSERT_TRUE(std::isfinite(a)) << method << " " << i;
        }
        // The residual of the prediction holds far less energy than the speech, emphasised as it was analysed.
        auto residual = LPC_and_Sound_filterInverse(*lpc, *emphasised);
        ASSERT_TRUE(residual);
        double speech = 0.0, error = 0.0;
        for (long i = 1; i <= sound->nx; ++i) {
            speech += emphasised->z[1][i] * emphasised->z[1][i];
            error += residual->z[1][i] * residual->z[1][i];
        }
        EXPECT_LT(error, 0.1 * speech) << method;
        auto formant = LPC_to_Formant(*lpc, 50.0);
        ASSERT_TRUE(formant);
        long voicedFrames = 0;
        for (long i = 1; i <= formant->nx; ++i) {
            const Formant_Frame &frame = formant->frame[i];
            // The upper limit is the Nyquist frequency of 8000 Hz minus the margin of 50 Hz.
            for (long k = 1; k <= frame.nFormants; ++k)
                ASSERT_TRUE(frame.formant[k].frequency >= 50.0f && frame.formant[k].frequency <= 7950.0f);
            // Adds 1 for a frame with three or more formants of which the first is under 1000 Hz.
            // The count is tested first, so that the first formant is read only where it exists.
            voicedFrames += frame.nFormants >= 3 && frame.formant[1].frequency < 1000.0f;
        }
        EXPECT_GT(voicedFrames, formant->nx / 4) << method;
    }
}

}  // namespace
