#include "analysis/spectrum/SpectralFiltering.h"
#include "analysis/formant/SpectrumToFormant.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

struct SpectralFilteringTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

/// Bins every 10 Hz from 0 to 2000 Hz holding 1 + 1i.
Owned<Spectrum> flat() {
    auto me = Spectrum_create(2000.0, 201);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = me->z[2][i] = 1.0f;
    return me;
}

/// Bins every 100 Hz from 0 Hz with these powers.
Owned<Spectrum> withPowers(std::vector<double> powers) {
    auto me = Spectrum_create(100.0 * (std::ssize(powers) - 1), std::ssize(powers));
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(std::sqrt(powers[static_cast<size_t>(i - 1)]));
    return me;
}

double gainAt(const Spectrum &me, double frequency) {
    return me.z[1][NUMround(frequency / me.dx) + 1];
}

TEST_F(SpectralFilteringTest, ShapesHannBandsWithRaisedCosineFlanks) {
    struct Case {
        double fmin, fmax, smoothing;
        std::vector<std::pair<double, double>> gains;  // frequency, pass gain
    };
    const double flank = 0.5 - 0.5 * std::cos(std::numbers::pi / 4.0);  // a quarter of the way up a flank
    for (const Case &c : {
             Case{500,
                  1000,
                  100,
                  {{0, 0},
                   {390, 0},
                   {400, 0},
                   {450, flank},
                   {500, 0.5},
                   {600, 1},
                   {900, 1},
                   {1000, 0.5},
                   {1050, flank},
                   {1100, 0},
                   {2000, 0}}},
             Case{0, 1000, 100, {{0, 1}, {50, 1}, {900, 1}, {1000, 0.5}, {1200, 0}}},  // no lower flank
             Case{500, 0, 100, {{300, 0}, {500, 0.5}, {1900, 1}, {2000, 1}}},          // up to the end
             Case{500, 1000, 0, {{490, 0}, {500, 1}, {1000, 1}, {1010, 0}}},
         }) {
        auto pass = flat(), stop = flat();
        Spectrum_passHannBand(*pass, c.fmin, c.fmax, c.smoothing);
        Spectrum_stopHannBand(*stop, c.fmin, c.fmax, c.smoothing);
        for (auto [f, gain] : c.gains) {
            EXPECT_NEAR(gainAt(*pass, f), gain, 1e-6) << c.fmin << ".." << c.fmax << " at " << f;
            EXPECT_NEAR(gainAt(*stop, f), 1.0 - gain, 1e-6) << c.fmin << ".." << c.fmax << " at " << f;
            EXPECT_EQ(pass->z[1][NUMround(f / pass->dx) + 1], pass->z[2][NUMround(f / pass->dx) + 1]);
        }
    }
}

TEST_F(SpectralFilteringTest, FiltersASoundThroughItsSpectrum) {
    // 100 Hz and 1000 Hz sines of amplitude 1 over 1000 samples at 10 kHz (padded to 1024 for the transform).
    auto sound = Sound_createSimple(0.0, 0.1, 10000.0);
    for (long i = 1; i <= sound->nx; ++i) {
        const double t = sound->x1 + (i - 1) * sound->dx;
        sound->z[1][i] =
            static_cast<float>(std::sin(2 * std::numbers::pi * 100 * t) + std::sin(2 * std::numbers::pi * 1000 * t));
    }
    auto same = Sound_filter_passHannBand(*sound, 0.0, 0.0, 0.0);
    ASSERT_TRUE(same);
    for (long i = 1; i <= sound->nx; ++i)
        ASSERT_NEAR(same->z[1][i], sound->z[1][i], 1e-5) << i;
    auto high = Sound_filter_passHannBand(*sound, 500.0, 0.0, 100.0);
    auto low = Sound_filter_stopHannBand(*sound, 500.0, 0.0, 100.0);
    auto byFormula = Sound_filter_formula(*sound, "if x < 500 then 0 else self fi");
    ASSERT_TRUE(high && low && byFormula);
    double highError = 0.0, lowError = 0.0, formulaError = 0.0;
    for (long i = 200; i <= 800; ++i) {  // away from the edges, where the cut sines leak
        const double t = sound->x1 + (i - 1) * sound->dx;
        highError = std::max(highError, std::fabs(high->z[1][i] - std::sin(2 * std::numbers::pi * 1000 * t)));
        lowError = std::max(lowError, std::fabs(low->z[1][i] - std::sin(2 * std::numbers::pi * 100 * t)));
        formulaError = std::max(formulaError, std::fabs(static_cast<double>(byFormula->z[1][i] - high->z[1][i])));
    }
    EXPECT_LT(highError, 0.05);
    EXPECT_LT(lowError, 0.05);
    EXPECT_LT(formulaError, 0.05);
    EXPECT_FALSE(Sound_filter_formula(*sound, "self +"));
}

TEST_F(SpectralFilteringTest, SmoothsEnvelopesByCepstrumAndByLinearPrediction) {
    auto smoothFlat = Spectrum_cepstralSmoothing(*flat(), 500.0);
    ASSERT_TRUE(smoothFlat);
    // A flat power of 2 stays flat: its cepstrum is one sample, at a quefrency of half a sample of the 400 (1/8000 s),
    // weighted by exp(-(500/8000)²).
    const double weight = std::exp(-(500.0 / 8000.0) * (500.0 / 8000.0));
    for (long i = 1; i <= smoothFlat->nx; ++i) {
        ASSERT_NEAR(smoothFlat->z[1][i], std::pow(2.0, 0.5 * weight), 1e-5) << i;
        ASSERT_EQ(smoothFlat->z[2][i], 0.0f);
    }

    // A decaying 700 Hz resonance at 10 kHz: the smoothed envelope peaks there.
    auto sound = Sound_createSimple(0.0, 0.1024, 10000.0);
    const double r = std::exp(-std::numbers::pi * 80.0 / 10000.0), theta = 2 * std::numbers::pi * 700.0 / 10000.0;
    for (long i = 1; i <= sound->nx; ++i)
        sound->z[1][i] = static_cast<float>(std::pow(r, i - 1) * std::sin(theta * i));
    auto spectrum = Sound_to_Spectrum(*sound, true);
    for (long peaks : {1L, 5L, 60L}) {  // 60 peaks need 120 coefficients
        auto smooth = Spectrum_LPCSmoothing(*spectrum, peaks, 50.0);
        ASSERT_TRUE(smooth) << peaks << Melder_getError();
        EXPECT_EQ(smooth->nx, spectrum->nx);
        if (peaks > 5)
            continue;  // an overfitted envelope of the noiseless resonance has peaks of rounding
        long best = 1;
        for (long i = 2; i <= smooth->nx; ++i)
            if (smooth->z[1][i] > smooth->z[1][best])
                best = i;
        EXPECT_NEAR((best - 1) * smooth->dx, 700.0, 30.0) << peaks;
    }
    EXPECT_FALSE(Spectrum_LPCSmoothing(*Spectrum_create(5000.0, 1), 5, 50.0));
    Melder_clearError();
    EXPECT_FALSE(Spectrum_LPCSmoothing(*spectrum, 0, 50.0));
}

TEST_F(SpectralFilteringTest, LPCSmoothingScalesTheEnvelopeAndUndoesThePreEmphasis) {
    // 65 bins up to 5000 Hz, a peak at bin 20 on a floor, with imaginary parts. The reference transforms them to the
    // 128 samples at 10 kHz, pre-emphasises, fits Burg's coefficients with float residuals, and evaluates
    // sqrt(g) 10 / m / |A(f)| / (1 + f / preemphasis), the first and last bins without the modulus.
    auto spectrum = Spectrum_create(5000.0, 65);
    for (long i = 1; i <= 65; ++i) {
        spectrum->z[1][i] = static_cast<float>(1.0 / (1.0 + (i - 20) / 5.0 * ((i - 20) / 5.0)) + 0.05);
        spectrum->z[2][i] = i < 65 ? static_cast<float>(0.1 * (i % 3)) : 0.0f;
    }
    struct Case {
        double preemphasis;
        long peaks;
        std::vector<std::pair<long, double>> expected;  // bin, amplitude
    };
    for (const Case &c :
         {Case{50.0, 3, {{1, 107.0958}, {10, 10.19412}, {20, 36.71485}, {40, 8.564625}, {65, 9.322072}}},
          Case{200.0, 5, {{1, 24.70745}, {10, 10.85357}, {20, 73.62398}, {21, 68.50157}, {65, 23.89249}}}}) {
        auto smooth = Spectrum_LPCSmoothing(*spectrum, c.peaks, c.preemphasis);
        ASSERT_TRUE(smooth) << Melder_getError();
        for (auto [bin, amplitude] : c.expected) {
            EXPECT_NEAR(smooth->z[1][bin], amplitude, 1e-4 * amplitude) << c.peaks << " peaks, bin " << bin;
            EXPECT_EQ(smooth->z[2][bin], 0.0f);
        }
    }
}

TEST_F(SpectralFilteringTest, PicksSpectralPeaksWithTheirHalfPowerBandwidths) {
    // Peak at bin 5: vertex (4 + 0.5 (5 - 3) / 8) × 100 Hz; half of 8 + 0.125 × 4 / 8 is 4.03125, crossed between
    // bins 4 and 5 and between bins 6 and 7.
    auto formant = Spectrum_to_Formant(*withPowers({0, 1, 2, 3, 8, 5, 2, 1, 0.5, 0.25, 0}), 5);
    ASSERT_TRUE(formant);
    EXPECT_EQ(formant->nx, 1);
    EXPECT_EQ(formant->x1, 0.5);
    ASSERT_EQ(formant->frame[1].nFormants, 1);
    EXPECT_NEAR(formant->frame[1].formant[1].frequency, 412.5, 1e-4);
    const double lower = (3 + (4.03125 - 3) / 5) * 100, upper = (6 - (4.03125 - 2) / 3) * 100;
    EXPECT_NEAR(formant->frame[1].formant[1].bandwidth, upper - lower, 1e-3);
    // Powers above half at both ends reach 0 Hz and xmax; only the first maxnFormants peaks are kept.
    formant = Spectrum_to_Formant(*withPowers({7, 8, 7, 1, 7, 8, 7}), 1);
    ASSERT_EQ(formant->frame[1].nFormants, 1);
    EXPECT_NEAR(formant->frame[1].formant[1].frequency, 100.0, 1e-4);
    EXPECT_NEAR(formant->frame[1].formant[1].bandwidth, (2 + 3.0 / 6.0) * 100, 1e-3);
    EXPECT_EQ(Spectrum_to_Formant(*withPowers({7, 8, 7, 1, 7, 8, 7}), 5)->frame[1].nFormants, 2);
    EXPECT_EQ(Spectrum_to_Formant(*withPowers({1, 2, 3, 4, 5}), 5)->frame[1].nFormants, 0);
}

}  // namespace
