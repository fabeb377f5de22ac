/*
 * Checks four methods of linear prediction, first on bare arrays of samples and then on sounds cut
 * into windowed frames. Most signals are seeded noise sent through a known resonance, so that an
 * analysis should return the coefficients a1 and a2 that shaped the noise. Where no such truth
 * exists, the expected values come from equations solved by hand, from a direct least-squares
 * solution or from repeating the steps of the analysis on single frames. The later tests cover
 * silence, refusals with their messages and reading and writing.
 */
#include "analysis/lpc/SoundToLPC.h"

#include "sound/Vector.h"
#include "sound/signal/Filters.h"
#include "sound/signal/FrameOperations.h"
#include "support/MemoryFile.h"
#include "support/Messages.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Messages accumulate in a text shared by all tests, so it is emptied before and after each one.
struct LPCTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

// A resonance of 500 Hz with a bandwidth of 50 Hz at 10 kHz: A(z) = 1 - 2 r cos(2π F T) z^-1 + r² z^-2 with
// r = exp(-π B T), which is 1 - 1.872468 z^-1 + 0.969072 z^-2.
constexpr double a1 = -1.872468, a2 = 0.969072;

/// White noise through the resonance.
Array<float> resonatedNoise(long n) {
    // A fixed seed gives the same signal for the same n in each run, which lets the tolerances of
    // the tests be narrow.
    NUMrandomRestart(5);
    Array<float> x(n);
    double y1 = 0.0, y2 = 0.0;
    for (long i = 1; i <= n; ++i) {
        // Solves A(z) y = e for the newest sample, hence the minus signs. The recursion runs in
        // double precision; only the stored copy is rounded to float, so rounding does not feed
        // back.
        const double y = NUMrandomGauss(0.0, 1.0) - a1 * y1 - a2 * y2;
        x[i] = static_cast<float>(y);
        // The older value must be replaced first, or both would hold the newest sample.
        y2 = y1;
        y1 = y;
    }
    return x;
}

// A frame with room for the given order. A method may lower nCoefficients, so a test that needs
// the full order takes a new frame.
LPC_Frame frameOf(long order) {
    LPC_Frame frame;
    EXPECT_TRUE(LPC_Frame_init(frame, order));
    return frame;
}

TEST_F(LPCTest, EveryMethodFindsTheResonanceOfAnAutoregressiveSignal) {
    const Array<float> x = resonatedNoise(40000);
    using Method = bool (*)(ArrayView<const float>, LPC_Frame &);
    // Marple's method also takes two tolerances. The lambda fixes them, and as it captures nothing
    // it converts to the same function pointer type as the others.
    const Method methods[] = {
        LPC_Frame_autocorrelation, LPC_Frame_covariance, LPC_Frame_burg,
        [](ArrayView<const float> s, LPC_Frame &f) { return LPC_Frame_marple(s, f, 1e-6, 1e-6); }};
    for (const Method method : methods) {
        LPC_Frame frame = frameOf(2);
        EXPECT_TRUE(method(x.view(), frame));
        ASSERT_EQ(frame.nCoefficients, 2);
        EXPECT_NEAR(frame.a[1], a1, 2e-3);
        EXPECT_NEAR(frame.a[2], a2, 2e-3);
        // The gain is a sum over the samples, not a mean, so it is divided by their number to give
        // the variance of the noise.
        EXPECT_NEAR(frame.gain / 40000.0, 1.0, 0.05);  // the energy of the unit-variance excitation
    }
}

TEST_F(LPCTest, AutocorrelationFollowsLevinsonDurbin) {
    // r = 14, 8, 3: the Yule-Walker equations give a = -2/3, 1/6 and the error 14 - 16/3 + 1/2.
    const Array<float> x = Array<float>::of({1.0f, 2.0f, 3.0f});
    LPC_Frame frame = frameOf(2);
    // Order 1 gives -8/14 = -4/7 and the error 14 - 32/7 = 66/7. Order 2 adds 1/6, which turns the
    // first coefficient into -4/7 · (1 + 1/6) = -2/3 and the error into 66/7 · (1 - 1/36) = 55/6.
    EXPECT_TRUE(LPC_Frame_autocorrelation(x.view(), frame));
    EXPECT_NEAR(frame.a[1], -2.0 / 3.0, 1e-6);
    EXPECT_NEAR(frame.a[2], 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(frame.gain, 55.0 / 6.0, 1e-5);
    // A single sample has no correlation at any lag: every order adds a zero coefficient.
    LPC_Frame single = frameOf(3);
    EXPECT_TRUE(LPC_Frame_autocorrelation(Array<float>::of({2.0f}).view(), single));
    EXPECT_EQ(single.nCoefficients, 3);
    EXPECT_EQ(single.a[3], 0.0f);
    // With nothing predicted, the whole energy 2² stays in the gain.
    EXPECT_EQ(single.gain, 4.0f);
}

TEST_F(LPCTest, CovarianceResidualsAreOrthogonalToTheDelayedSamples) {
    NUMrandomRestart(11);
    const long n = 300, m = 4;
    Array<float> x(n);
    for (long i = 1; i <= n; ++i)
        x[i] = static_cast<float>(std::sin(0.2 * i) + 0.3 * NUMrandomGauss(0.0, 1.0));
    LPC_Frame frame = frameOf(m);
    EXPECT_TRUE(LPC_Frame_covariance(x.view(), frame));
    double energy = 0.0, residualEnergy = 0.0;
    // Index 0 stays unused, so that j matches the 1-based coefficients.
    std::vector<double> products(m + 1, 0.0);
    // Sample m + 1 is the first with m samples before it; the covariance method takes no samples
    // from outside the signal.
    for (long i = m + 1; i <= n; ++i) {
        double e = x[i];
        for (long j = 1; j <= m; ++j)
            e += frame.a[j] * x[i - j];
        residualEnergy += e * e;
        energy += static_cast<double>(x[i]) * x[i];
        for (long j = 1; j <= m; ++j)
            products[j] += e * x[i - j];
    }
    // At a least-squares minimum the residual is orthogonal to each delayed copy of the signal.
    // This needs no reference coefficients; dividing by the energy makes the tolerance relative.
    for (long j = 1; j <= m; ++j)
        EXPECT_NEAR(products[j] / energy, 0.0, 1e-5) << j;
    // The gain covers the same n - m = 296 residuals as the sums above, not all 300 samples.
    EXPECT_NEAR(frame.gain, residualEnergy, 1e-3 * residualEnergy);
}

/// The forward-backward least-squares coefficients of order p, straight from the normal equations: Σ over k = p+1..n
/// of the forward equation x[k] + Σ a[j] x[k-j] and the backward one x[k-p] + Σ a[j] x[k-p+j], by elimination.
std::vector<double> directForwardBackward(const Array<float> &x, long p, double &halfError) {
    const long n = x.size();
    // Rows and columns count from 1, and column p + 1 holds the right-hand side.
    std::vector<std::vector<double>> normal(p + 1, std::vector<double>(p + 2, 0.0));
    for (long k = p + 1; k <= n; ++k)
        for (long i = 1; i <= p; ++i) {
            for (long j = 1; j <= p; ++j)
                normal[i][j] += double(x[k - i]) * x[k - j] + double(x[k - p + i]) * x[k - p + j];
            // The terms without a coefficient move to the right-hand side, hence the subtraction.
            normal[i][p + 1] -= double(x[k - i]) * x[k] + double(x[k - p + i]) * x[k - p];
        }
    for (long col = 1; col <= p; ++col)
        for (long row = col + 1; row <= p; ++row) {
            // Rows are not exchanged, so each pivot must be nonzero, as it is when the delayed
            // copies of the signal are linearly independent. The factor is kept apart because the
            // loop below clears the entry it comes from.
            const double factor = normal[row][col] / normal[col][col];
            for (long j = col; j <= p + 1; ++j)
                normal[row][j] -= factor * normal[col][j];
        }
    std::vector<double> a(p + 1, 0.0);
    // Back substitution runs from the last row up, since each row needs the coefficients after its
    // own.
    for (long row = p; row >= 1; --row) {
        double sum = normal[row][p + 1];
        for (long j = row + 1; j <= p; ++j)
            sum -= normal[row][j] * a[j];
        a[row] = sum / normal[row][row];
    }
    // The caller passes this uninitialised, so it must be set before the sum.
    halfError = 0.0;
    for (long k = p + 1; k <= n; ++k) {
        double ef = x[k], eb = x[k - p];
        for (long j = 1; j <= p; ++j) {
            ef += a[j] * x[k - j];
            eb += a[j] * x[k - p + j];
        }
        // Each k contributes a forward and a backward error; half their squared sum is on the
        // scale of the gain of a one-sided prediction.
        halfError += 0.5 * (ef * ef + eb * eb);
    }
    return a;
}

TEST_F(LPCTest, MarpleMinimisesForwardAndBackwardErrorsTogether) {
    // Least-squares solutions of the stacked forward and backward equations, and half their squared residuals.
    const long n = 40;
    Array<float> x(n);
    // The last term repeats 0, 2, -1, 1, -2 in place of noise. Without it, order 4 would predict
    // the two sinusoids exactly and leave no error to compare.
    for (long i = 1; i <= n; ++i)
        x[i] = static_cast<float>(std::sin(0.3 * i) + 0.5 * std::cos(1.1 * i) + 0.1 * ((i * 7) % 5 - 2));
    struct Case {
        long order;
        std::vector<double> a;
        double gain;
    };
    const Case cases[] = {
        {1, {-0.8193322}, 8.6492839},
        {2, {-1.1332144, 0.3855983}, 7.3392455},
        {4, {-1.1413415, 0.3516344, 0.2371261, -0.2703970}, 6.0350768},
    };
    for (const Case &c : cases) {
        LPC_Frame frame = frameOf(c.order);
        EXPECT_TRUE(LPC_Frame_marple(x.view(), frame, 1e-6, 1e-6));
        ASSERT_EQ(frame.nCoefficients, c.order);
        // The expected vectors count from 0 and the frame from 1.
        for (long j = 1; j <= c.order; ++j)
            EXPECT_NEAR(frame.a[j], c.a[j - 1], 2e-6) << c.order << " " << j;
        EXPECT_NEAR(frame.gain, c.gain, 2e-5) << c.order;
    }
    // Speech-like orders on a resonance in noise, against the normal equations solved directly.
    const Array<float> noisy = resonatedNoise(400);
    for (long order : {3L, 8L, 16L}) {
        LPC_Frame fast = frameOf(order);
        // The tolerances are tightened to 1e-9 so that the recursion does not stop before the
        // order asked for.
        EXPECT_TRUE(LPC_Frame_marple(noisy.view(), fast, 1e-9, 1e-9));
        ASSERT_EQ(fast.nCoefficients, order);
        double halfError;
        const std::vector<double> direct = directForwardBackward(noisy, order, halfError);
        for (long j = 1; j <= order; ++j)
            EXPECT_NEAR(fast.a[j], direct[j], 1e-5) << order << " " << j;
        EXPECT_NEAR(fast.gain, halfError, 1e-5 * halfError) << order;
    }
    // Tolerance 1 stops every frame at order 2: order 1 is never tested.
    LPC_Frame frame = frameOf(4);
    EXPECT_TRUE(LPC_Frame_marple(x.view(), frame, 1.0, 1e-6));
    // The frame had room for four coefficients. Its number is lowered to 2, and what it holds is
    // the solution of order 2 from the table above.
    EXPECT_EQ(frame.nCoefficients, 2);
    EXPECT_NEAR(frame.a[2], 0.3855983, 2e-6);
    // Order 2 lowers the error that it starts from by less than half: a tolerance of 0.5 stops there too.
    EXPECT_TRUE(LPC_Frame_marple(x.view(), frame = frameOf(4), 1e-6, 0.5));
    // By the table the error falls from 8.65 at order 1 to 7.34 at order 2, a drop of about 15
    // percent against the 50 asked for.
    EXPECT_EQ(frame.nCoefficients, 2);
}

TEST_F(LPCTest, SilenceGivesNoCoefficientsExceptWithBurg) {
    const Array<float> silence(50);
    for (int method = 1; method <= 4; ++method) {
        LPC_Frame frame = frameOf(3);
        // The methods report silence differently: Burg's returns false and Marple's true. The
        // result of the first two is dropped, so this test does not depend on it.
        switch (method) {
        case 1: (void)LPC_Frame_autocorrelation(silence.view(), frame); break;
        case 2: (void)LPC_Frame_covariance(silence.view(), frame); break;
        case 3: EXPECT_FALSE(LPC_Frame_burg(silence.view(), frame)); break;
        case 4: EXPECT_TRUE(LPC_Frame_marple(silence.view(), frame, 1e-6, 1e-6)); break;
        }
        // Burg's method leaves the number at 3, with zeros as coefficients; the others set it to
        // 0.
        EXPECT_EQ(frame.nCoefficients, method == 3 ? 3 : 0) << method;
        EXPECT_EQ(frame.gain, 0.0f) << method;
        for (float a : frame.a)
            EXPECT_EQ(a, 0.0f);
    }
}

Owned<Sound> resonatedSound(double xmin, double duration) {
    // The cast truncates, so the duration should be a whole number of sampling periods of 0.1 ms:
    // 0.04 s gives 400 samples.
    const Array<float> x = resonatedNoise(static_cast<long>(duration * 10000.0));
    auto me = Sound_create(xmin, xmin + duration, x.size(), 1e-4, xmin + 0.5e-4);
    for (long i = 1; i <= x.size(); ++i)
        me->z[1][i] = x[i];
    return me;
}

TEST_F(LPCTest, AnalysesASoundFrameByFrameOnItsOwnDomain) {
    // A start at 0.3 s shows any frame time that is counted from 0 instead of from the start of
    // the sound.
    auto sound = resonatedSound(0.3, 1.0);
    for (int method = 1; method <= 4; ++method) {
        // Pre-emphasis from 1e6 Hz, far above the Nyquist frequency, has no effect, so the
        // coefficients can be compared with a1 and a2 directly.
        auto lpc = Sound_to_LPC(*sound, 2, 0.025, 0.01, 1e6, static_cast<LPC_Method>(method), 1e-6, 1e-6);
        ASSERT_TRUE(lpc) << Melder_getError();
        EXPECT_EQ(lpc->xmin, 0.3);
        EXPECT_EQ(lpc->samplingPeriod, 1e-4);
        EXPECT_EQ(lpc->maxnCoefficients, 2);
        // The window really lasts 0.05 s, twice the 0.025 s passed in.
        EXPECT_EQ(lpc->nx, 96);  // (1.0 - 0.05) / 0.01 + 1
        // The frames are centred on the middle of the sound, 0.8 s. Half of the 95 steps before
        // it, the first lies at 0.325 s, half a window after the start.
        EXPECT_NEAR(lpc->x1, 0.8 - 47.5 * 0.01, 1e-9);
        double mean1 = 0.0, mean2 = 0.0;
        for (long i = 1; i <= lpc->nx; ++i) {
            ASSERT_EQ(lpc->frame[i].nCoefficients, 2) << method << " " << i;
            mean1 += lpc->frame[i].a[1] / lpc->nx;
            mean2 += lpc->frame[i].a[2] / lpc->nx;
        }
        // A single frame sees only 500 samples and scatters, so the mean over the 96 frames is
        // tested.
        EXPECT_NEAR(mean1, a1, 0.02) << method;
        EXPECT_NEAR(mean2, a2, 0.02) << method;
    }
    // Pre-emphasis from 50 Hz tilts the spectrum: the first coefficient moves away from a1.
    auto emphasised = Sound_to_LPC_autocorrelation(*sound, 2, 0.025, 0.01, 50.0);
    ASSERT_TRUE(emphasised);
    EXPECT_GT(emphasised->frame[10].a[1], a1 + 0.02);
}

TEST_F(LPCTest, RemovesTheMeanOverTheFrameDomainWhateverTheSamplingFrequency) {
    // At 22050 Hz a window of 0.05 s holds 1102.5 sampling periods: its 1103 samples reach beyond its domain, and the
    // mean over that domain is not the plain mean of the samples. At 16000 Hz the 800 samples fill it.
    for (const double samplingFrequency : {22050.0, 16000.0}) {
        const Array<float> x = resonatedNoise(NUMround(0.2 * samplingFrequency));
        auto sound = Sound_create(0.0, 0.2, x.size(), 1.0 / samplingFrequency, 0.5 / samplingFrequency);
        for (long i = 1; i <= x.size(); ++i)
            sound->z[1][i] = x[i] + 30.0f;
        // The offset of 30 added above would dominate the correlations if the mean were not
        // removed well. Without pre-emphasis the steps below need not repeat it.
        auto lpc = Sound_to_LPC_autocorrelation(*sound, 4, 0.025, 0.01, 1e6);
        ASSERT_TRUE(lpc) << Melder_getError();
        auto frame = Sound_createFromDuration(0.05, samplingFrequency);
        auto window = Sound_createGaussianWindow(0.05, samplingFrequency);
        ASSERT_EQ(frame->nx, samplingFrequency == 16000.0 ? 800 : 1103);
        for (long i : {1L, 7L, 15L}) {
            // A frame starts half a window, 0.025 s, before its centre. The mean must then go
            // before the window is applied, since the window would turn the offset into a bump
            // that a constant cannot remove.
            Sound_copySamplesInto(*sound, *frame, Sampled_getXFromIndex(*lpc, i) - 0.025);
            Vector_subtractMean(*frame);
            for (long k = 1; k <= frame->nx; ++k)
                frame->z[1][k] *= window->z[1][k];
            LPC_Frame expected = frameOf(4);
            ASSERT_TRUE(LPC_Frame_autocorrelation(frame->z[1], expected));
            ASSERT_EQ(lpc->frame[i].nCoefficients, 4);
            for (long j = 1; j <= 4; ++j)
                EXPECT_NEAR(lpc->frame[i].a[j], expected.a[j], 1e-6) << samplingFrequency << " " << i << " " << j;
            EXPECT_NEAR(lpc->frame[i].gain, expected.gain, 1e-6 * expected.gain) << samplingFrequency << " " << i;
        }
    }
}

TEST_F(LPCTest, RefusesWhatCannotBeAnalysedWithAMessage) {
    auto sound = resonatedSound(0.0, 0.2);
    EXPECT_TRUE(Sound_to_LPC_burg(*sound, 499, 0.025, 0.005, 50.0));
    // The window of 0.05 s holds 500 samples, and order p needs p + 1 of them: 499 just fits,
    // while 500 would need 0.0501 s.
    EXPECT_FALSE(Sound_to_LPC_burg(*sound, 500, 0.025, 0.005, 50.0));
    EXPECT_NE(Melder_getError().find("Sound_to_LPC: Analysis window duration too short.\n"), std::string::npos);
    EXPECT_NE(Melder_getError().find("For a prediction order of  500 the analysis window duration has to be greater "
                                     "than 0.0501"),
              std::string::npos)
        << Melder_getError();
    Melder_clearError();
    auto shortSound = resonatedSound(1.0, 0.04);
    // The sound of 0.04 s is longer than the 0.025 s passed in, but shorter than the window of
    // 0.05 s made from it.
    EXPECT_FALSE(Sound_to_LPC_autocorrelation(*shortSound, 16, 0.025, 0.005, 50.0));
    EXPECT_NE(Melder_getError().find("shorter than window length"), std::string::npos);
    Melder_clearError();
    auto oneSample = Sound_create(0.0, 1e-4, 1, 1e-4, 0.5e-4);
    EXPECT_FALSE(Sound_to_LPC_covariance(*oneSample, 16, 0.025, 0.005, 50.0));
    Melder_clearError();
    sound->z[1][100] = std::nanf("");
    // One undefined sample among 2000 makes the analysis refuse the whole sound.
    EXPECT_FALSE(Sound_to_LPC_marple(*sound, 16, 0.025, 0.005, 50.0, 1e-6, 1e-6));
    EXPECT_NE(Melder_getError().find("undefined samples"), std::string::npos);
    Melder_clearError();
    auto silence = Sound_create(0.0, 0.2, 2000, 1e-4, 0.5e-4);
    for (int method = 1; method <= 4; ++method) {
        auto lpc = Sound_to_LPC(*silence, 16, 0.025, 0.005, 50.0, static_cast<LPC_Method>(method), 1e-6, 1e-6);
        // Silence is no error: the result exists, with a gain of 0.
        ASSERT_TRUE(lpc);
        EXPECT_EQ(lpc->frame[1].gain, 0.0f);
    }
}

TEST_F(LPCTest, RoundTripsThroughFilesAndRefusesFramesBeyondTheOrder) {
    auto me = Sound_to_LPC_marple(*resonatedSound(0.0, 0.1), 3, 0.01, 0.02, 50.0, 0.5, 1e-6);
    ASSERT_TRUE(me);
    // The tolerance of 0.5 is there to bring this about. With a full frame, the round trip would
    // not show that the number of coefficients is stored per frame.
    ASSERT_LT(me->frame[1].nCoefficients, 3);  // stopped early: written by their number
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    const std::string written = text.contents();
    EXPECT_NE(written.find("maxnCoefficients = 3 \nframe []: \n    frame [1]:\n        nCoefficients = "),
              std::string::npos)
        << written;
    binary.contents();
    LPC fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    // After the domain, the frame grid, the sampling period and the maximum order comes the frame.
    // The cases are three coefficients where the maximum is 2, a negative number of them, a
    // maximum order of 0 and a sampling period of 0.
    for (const char *bad : {"0 1 1 1 0.5 0.001 2  3 1 2 3 0.5", "0 1 1 1 0.5 0.001 2  -1 0.5",
                            "0 1 1 1 0.5 0.001 0  0 0", "0 1 1 1 0.5 0 2  0 0"}) {
        MemoryFile file(bad);
        LPC lpc;
        EXPECT_FALSE(Data_readAscii(lpc, file.stream, 0)) << bad;
        Melder_clearError();
    }
    // The same layout with two coefficients, 1 and 2, and the gain 0.5, which fits the maximum of
    // 2.
    MemoryFile good("0 1 1 1 0.5 0.001 2  2 1 2 0.5");
    LPC lpc;
    EXPECT_TRUE(Data_readAscii(lpc, good.stream, 0)) << Melder_getError();
    // Lives until the end of the test, so it is in force when the information is written; the text
    // can still be fetched below.
    const messages::Silenced<messages::Information> quietInfo;
    Thing_info(lpc);
    EXPECT_NE(
        Melder_getInfo().find("Prediction order: 2\nNumber of frames: 1\nTime step: 1 seconds\nFirst frame at: 0.5 "
                              "seconds\n"),
        std::string::npos)
        << Melder_getInfo();
}

}  // namespace
