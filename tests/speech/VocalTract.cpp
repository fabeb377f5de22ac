/*
 * Checks vocal tract shapes, the spectra computed from them and their reconstruction from
 * prediction coefficients. Tracts come from a table of named phones or from LPC_to_VocalTract, and
 * are rows of section areas in square metres, counted from 1. Resonances are found by searching a
 * finely sampled lossless spectrum for peaks, then compared with calculated frequencies. The LPC
 * tests build frames by hand, so that the expected areas follow from a few reflection
 * coefficients. Inputs without a usable result must give an empty pointer.
 */
#include "analysis/vocaltract/VocalTract.h"
#include "speech/lpc/LPCToVocalTract.h"

#include "SpeechTest.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

/// The frequencies of the local maxima of |H| in a lossless spectrum of 0.1 Hz bins up to 3000 Hz.
std::vector<double> resonances(const VocalTract &tract) {
    // 30001 bins make 30000 steps over 3000 Hz, which is where the 0.1 Hz spacing comes from.
    const long n = 30001;
    auto spectrum = VocalTract_to_Spectrum(tract, n, 3000.0, 0.0, false, false);
    // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a value.
    // After a failure the list is empty, and the callers' size checks stop them before they index
    // it.
    EXPECT_TRUE(spectrum) << takeError();
    std::vector<double> peaks;
    if (!spectrum)
        return peaks;
    // The first and last bins lack a neighbour and are skipped. A strict comparison on the left
    // and a loose one on the right count a top of two equal bins once, at its lower bin.
    for (long i = 2; i < n; ++i)
        if (Spectrum_binPower(*spectrum, i) > Spectrum_binPower(*spectrum, i - 1) &&
            Spectrum_binPower(*spectrum, i) >= Spectrum_binPower(*spectrum, i + 1))
            peaks.push_back((i - 0.9999) * 3000.0 / (n - 1));
    return peaks;
}

struct VocalTractTest : SpeechTest {};

TEST_F(VocalTractTest, LosslessTubesResonateWhereTheirChainMatricesSay) {
    auto x = VocalTract_createFromMorv60("x");
    ASSERT_TRUE(x);
    EXPECT_EQ(x->nx, 40);
    EXPECT_DOUBLE_EQ(x->xmax, 0.2);
    EXPECT_FLOAT_EQ(x->z[1][17], 0.0004f);
    // A uniform tube closed at one end resonates at 1, 3 and 5 times c / 4L: 441.25, 1323.75 and
    // 2206.25 Hz for a length of 0.2 m.
    const std::vector<double> uniform = resonances(*x);  // odd multiples of c / 4L = 353 / 0.8
    ASSERT_GE(uniform.size(), 3u);
    const double uniformExpected[] = {441.25, 1323.75, 2206.25};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(uniform[i], uniformExpected[i], 0.1);

    auto a = VocalTract_createFromMorv60("a");
    ASSERT_TRUE(a);
    const std::vector<double> open = resonances(*a);
    ASSERT_GE(open.size(), 3u);
    const double openExpected[] = {721.6, 1215.7, 2579.8};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(open[i], openExpected[i], 0.15);
}

TEST_F(VocalTractTest, ThePhonesOfTheTable) {
    auto a = VocalTract_createFromMorv60("a"), pa = VocalTract_createFromMorv60("pa"),
         ka = VocalTract_createFromMorv60("ka");
    ASSERT_TRUE(a && pa && ka);
    EXPECT_EQ(a->nx, 34);
    EXPECT_EQ(pa->nx, 39);
    EXPECT_EQ(ka->nx, 34);
    // "pa" is "a" with five sections added at the end, the last of them nearly shut. "ka" keeps
    // the 34 sections of "a" and narrows section 18 instead. The closures have an area of 1e-8
    // rather than 0, since a zero area makes the spectrum fail, as a later test shows.
    for (long i = 1; i <= 34; ++i)
        EXPECT_EQ(pa->z[1][i], a->z[1][i]);
    EXPECT_FLOAT_EQ(pa->z[1][39], 0.0001f * 0.0001f);
    EXPECT_FLOAT_EQ(ka->z[1][18], 0.0001f * 0.0001f);
    EXPECT_EQ(ka->z[1][34], a->z[1][34]);
    EXPECT_FALSE(VocalTract_createFromMorv60("i"));
    EXPECT_NE(takeError().find("VocalTract_createFromMorv60: unknown phone i"), std::string::npos);
}

TEST_F(VocalTractTest, GlottalDampingAloneGivesTheClosedForm) {
    auto x = VocalTract_createFromMorv60("x");
    for (double f : {100.0, 441.0, 1000.0}) {
        float re = 0.0f, im = 0.0f;
        VocalTract_computeTransferFunction(x->z[1], x->dx, f, re, im, 0.3, false, false);
        // For a uniform lossless tube 1/|H|² is cos² + g² sin² of the angle 2πfL/c, here with g =
        // 0.3 and so g² = 0.09. At 441 Hz the angle is about 1.57, the cosine almost vanishes and
        // the value is close to 0.09, near the first resonance.
        const double angle = 2.0 * NUMpi * f * 0.2 / 353.0, c = std::cos(angle), s = std::sin(angle);
        EXPECT_NEAR(1.0 / (re * re + im * im), c * c + 0.09 * s * s, 1e-4 * (c * c + 0.09 * s * s)) << f;
    }
}

TEST_F(VocalTractTest, SpectraRefuseWhatTheyCannotCompute) {
    auto x = VocalTract_createFromMorv60("x");
    // One bin has no spacing to the next. Two are the fewest that work, with dx = 5000 / (2 - 1).
    EXPECT_FALSE(VocalTract_to_Spectrum(*x, 1, 5000.0, 0.1, true, true));
    EXPECT_FALSE(takeError().empty());
    auto lossy = VocalTract_to_Spectrum(*x, 2, 5000.0, 0.1, true, true);
    ASSERT_TRUE(lossy) << takeError();
    EXPECT_NEAR(lossy->dx, 5000.0, 1e-9);
    auto closed = Data_copy(*x);
    closed->z[1][20] = 0.0f;
    EXPECT_FALSE(VocalTract_to_Spectrum(*closed, 257, 5000.0, 0.1, true, true));
    EXPECT_NE(takeError().find("not a finite number"), std::string::npos);
}

/// An LPC of frames at 0.05, 0.15, ... with the given coefficients in every frame.
Owned<LPC> lpcOf(std::vector<double> coefficients, long numberOfFrames = 3) {
    auto me = LPC_create(0.0, 0.1 * numberOfFrames, numberOfFrames, 0.1, 0.05, 20, 1.0 / 10000.0);
    for (long i = 1; i <= numberOfFrames; ++i) {
        LPC_Frame &frame = me->frame[i];
        EXPECT_TRUE(LPC_Frame_init(frame, static_cast<long>(coefficients.size())));
        // The coefficients are multiplied by the frame number, so the result reveals which frame
        // was used: 0.25 becomes 0.25, 0.5 and 0.75 in frames 1 to 3. With a single frame they
        // stay as given.
        for (size_t k = 0; k < coefficients.size(); ++k)
            frame.a[static_cast<long>(k) + 1] = static_cast<float>(coefficients[k] * i);
        frame.gain = 1.0f;
    }
    return me;
}

TEST_F(VocalTractTest, PredictionCoefficientsBecomeAreas) {
    auto flat = lpcOf(std::vector<double>(10, 0.0));
    // Zero coefficients mean no reflection, so each section keeps the reference area of 0.0001.
    // Ten sections share the 0.17 m, 0.017 m each.
    auto uniform = LPC_to_VocalTract(*flat, 0.1, 0.17, false);
    ASSERT_TRUE(uniform) << takeError();
    EXPECT_EQ(uniform->nx, 10);
    EXPECT_NEAR(uniform->dx, 0.017, 1e-15);
    for (long i = 1; i <= 10; ++i)
        EXPECT_FLOAT_EQ(uniform->z[1][i], 0.0001f);

    // Frame i has the coefficient 0.25 i: 1 + k over 1 − k.
    auto single = lpcOf({0.25});
    struct Case {
        double time;
        double area;
    };
    // The frame chosen is the last one centred at or before the time, not the nearest: 0.149 still
    // gives frame 1, although frame 2 lies at 0.15. Times outside the frames use the first or last
    // one. Frame 2 has k = 0.5 and thus 0.0001 * 1.5 / 0.5 = 0.0003.
    for (const Case &c : {Case{-1.0, 0.0001 * 1.25 / 0.75}, Case{0.149, 0.0001 * 1.25 / 0.75},
                          Case{0.15, 0.0001 * 1.5 / 0.5}, Case{9.0, 0.0001 * 1.75 / 0.25}}) {
        auto tract = LPC_to_VocalTract(*single, c.time, 0.17, false);
        ASSERT_TRUE(tract) << takeError();
        EXPECT_EQ(tract->nx, 1);
        EXPECT_DOUBLE_EQ(tract->dx, 0.17);
        EXPECT_NEAR(tract->z[1][1], c.area, 1e-9) << c.time;
    }
    // Two sections: the one next to the reference area is the first.
    auto two = lpcOf({0.0, 0.5}, 1);
    auto tract = LPC_to_VocalTract(*two, 0.0, 0.17, false);
    ASSERT_TRUE(tract) << takeError();
    EXPECT_NEAR(tract->z[1][1], 0.0003, 1e-9);
    EXPECT_NEAR(tract->z[1][2], 0.0003, 1e-9);
}

TEST_F(VocalTractTest, ReflectionCoefficientsOfMagnitudeOneAreRefused) {
    // In (1 + k) / (1 - k), 1 divides by zero, -1 gives an area of 0 and 1.5 gives a negative one,
    // -5 times the reference.
    for (double k : {1.0, -1.0, 1.5}) {
        auto lpc = lpcOf({k}, 1);
        EXPECT_FALSE(LPC_to_VocalTract(*lpc, 0.0, 0.17, false)) << k;
        EXPECT_NE(takeError().find("reflection coefficient"), std::string::npos);
    }
    auto empty = lpcOf({}, 1);
    EXPECT_FALSE(LPC_to_VocalTract(*empty, 0.0, 0.17, false));
    EXPECT_FALSE(takeError().empty());
    auto noFrames = lpcOf({0.5}, 1);
    // The frame count and the frame array must shrink together, as the count tells how many frames
    // may be read.
    noFrames->nx = 0;
    noFrames->frame.resize(0);
    EXPECT_FALSE(LPC_to_VocalTract(*noFrames, 0.0, 0.17, false));
    EXPECT_NE(takeError().find("the LPC has no frames"), std::string::npos);
}

TEST_F(VocalTractTest, WakitasLengthChangesOnlyTheSections) {
    // Two resonances of the 10 kHz sampling: at 500 Hz and 1500 Hz, 100 Hz wide.
    std::vector<double> p{1.0};
    for (double f : {500.0, 1500.0}) {
        // A resonance at f with bandwidth B is a pole pair of radius r = exp(-πB/fs), giving the
        // factor 1 + c1 z^-1 + r² z^-2. For 500 Hz, r is about 0.969 and the factor is 1 - 1.843
        // z^-1 + 0.939 z^-2.
        const double r = std::exp(-NUMpi * 100.0 / 10000.0), c1 = -2.0 * r * std::cos(2.0 * NUMpi * f / 10000.0);
        // Multiplies the polynomial so far by the new factor, which adds two to its degree. Two
        // resonances end in five coefficients.
        std::vector<double> q(p.size() + 2, 0.0);
        for (size_t i = 0; i < p.size(); ++i) {
            q[i] += p[i];
            q[i + 1] += c1 * p[i];
            q[i + 2] += r * r * p[i];
        }
        p = q;
    }
    // p[0] is the leading 1, which an LPC frame doesn't store.
    auto lpc = lpcOf({p[1], p[2], p[3], p[4]}, 1);
    auto given = LPC_to_VocalTract(*lpc, 0.0, 0.17, false);
    auto estimated = LPC_to_VocalTract(*lpc, 0.0, 0.17, true);
    ASSERT_TRUE(given && estimated) << takeError();
    const double length = estimated->xmax;
    EXPECT_GE(length, 0.0995);
    EXPECT_LE(length, 0.2495);
    EXPECT_NEAR(estimated->dx, length / 4, 1e-12);
    // The areas follow from the coefficients alone, so they must be exactly equal. The length only
    // spreads the four sections over another distance.
    for (long i = 1; i <= 4; ++i)
        EXPECT_EQ(estimated->z[1][i], given->z[1][i]);
}

}  // namespace
