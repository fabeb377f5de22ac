/*
 * Checks phase unwrapping, the cepstrum round trip and spectrum multiplication against results
 * known beforehand. Signals are built sample by sample and sent through Sound_to_Spectrum, and the
 * bins that come back are compared within tolerances. The 64 samples used here give 33 bins, from
 * 0 Hz to half the 8000 Hz sampling rate. In an unwrapped result row 1 holds the power of a bin
 * and row 2 its phase less a straight line. A refused input shows as an empty pointer, with a
 * message read through takeError.
 */
#include "speech/phase/SpectrumPhase.h"
#include "speech/phase/SpectrumCepstrum.h"

#include "SpeechTest.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

namespace {

// The callback counts from 0 while the sample row counts from 1, hence the k + 1. The first sample
// is centred half a period after time 0, so n samples fill n / 8000 s exactly.
Owned<Sound> soundOf(long n, double (*sample)(long k)) {
    auto me = Sound_create(0.0, n / 8000.0, n, 1.0 / 8000.0, 0.5 / 8000.0);
    for (long k = 0; k < n; ++k)
        me->z[1][k + 1] = static_cast<float>(sample(k));
    return me;
}

/// Exactly representable pseudo-random samples.
double noise(long k) {
    // The remainder runs from 0 to 60, so values are multiples of 1/32 within ±30/32: k = 0 gives
    // (11 - 30) / 32 = -0.59375. The pattern repeats after 61 samples, and a full period sums to
    // 0. Samples 61 to 63 therefore decide the sum of all 64: (-19 + 18 - 6) / 32 = -0.21875,
    // which is why the first bin is negative.
    return (((k * 37 + 11) % 61) - 30) / 32.0;
}

struct SpectrumPhaseTest : SpeechTest {};

TEST_F(SpectrumPhaseTest, ADelayedImpulseUnwrapsToAFlatZeroRow) {
    // A delay of d samples turns the phase by -2πd/64 per bin, a straight line that the trend
    // removal takes away completely. For d = 33 the step is 3.24 rad, more than half a turn.
    for (long delay : {0L, 1L, 33L, 63L}) {
        auto impulse = Sound_create(0.0, 64 / 8000.0, 64, 1.0 / 8000.0, 0.5 / 8000.0);
        impulse->z[1][delay + 1] = 1.0f;
        auto spectrum = Sound_to_Spectrum(*impulse, true);
        ASSERT_EQ(spectrum->nx, 33);
        auto phases = Spectrum_unwrapPhases(*spectrum);
        ASSERT_TRUE(phases) << takeError();
        for (long i = 1; i <= phases->nx; ++i) {
            EXPECT_NEAR(phases->z[2][i], 0.0, 1e-5) << "delay " << delay << ", bin " << i;
            EXPECT_NEAR(phases->z[1][i], spectrum->z[1][i] * spectrum->z[1][i] + spectrum->z[2][i] * spectrum->z[2][i],
                        1e-12);
        }
    }
}

TEST_F(SpectrumPhaseTest, NoiseUnwrapsAsAFinelySampledPhaseLessItsTrend) {
    // numpy.unwrap of the angle of the 64-sample noise (negated: its first bin is negative) zero-padded 4096 times,
    // at every 4096th point, less its first value and the straight line to its last.
    const double expected[33] = {0.000000,  2.657794, 4.318720,  2.540824, 3.884188,  2.252764,  3.312478,
                                 1.929281,  2.330414, 1.572452,  1.170600, 1.131287,  0.504557,  3.265896,
                                 3.209061,  1.304679, 2.858692,  0.717896, 2.556034,  0.311687,  2.295113,
                                 -0.061019, 2.093350, -0.431784, 2.019200, -0.819402, -0.838292, 1.890466,
                                 -0.189211, 1.350643, 0.025345,  0.542464, 0.000000};
    // The expected row starts and ends at 0 because the subtracted line passes through the first
    // and the last phase.
    auto sound = soundOf(64, noise);
    auto spectrum = Sound_to_Spectrum(*sound, true);
    auto phases = Spectrum_unwrapPhases(*spectrum);
    ASSERT_TRUE(phases) << takeError();
    for (long i = 1; i <= 33; ++i)
        EXPECT_NEAR(phases->z[2][i], expected[i - 1], 1e-4) << "bin " << i;
    // Negating the signal negates every bin, which the sign of the first bin undoes.
    for (long i = 1; i <= spectrum->nx; ++i) {
        spectrum->z[1][i] = -spectrum->z[1][i];
        spectrum->z[2][i] = -spectrum->z[2][i];
    }
    auto negated = Spectrum_unwrapPhases(*spectrum);
    ASSERT_TRUE(negated);
    for (long i = 1; i <= 33; ++i)
        EXPECT_NEAR(negated->z[2][i], expected[i - 1], 1e-4) << "bin " << i;
}

TEST_F(SpectrumPhaseTest, OnlyAPowerOfTwoPlusOneBinsUnwrap) {
    // 3 is 2 + 1 and 513 is 512 + 1. Two bins are refused although 2 equals 2^0 + 1, so the
    // smallest accepted spectrum here has 3 bins.
    for (long bins : {2L, 3L, 512L, 513L}) {
        auto spectrum = Spectrum_create(4000.0, bins);
        for (long i = 1; i <= bins; ++i)
            spectrum->z[1][i] = 1.0f;
        auto phases = Spectrum_unwrapPhases(*spectrum);
        const bool accepted = bins == 3 || bins == 513;
        EXPECT_EQ(static_cast<bool>(phases), accepted) << bins;
        if (!accepted) {
            EXPECT_NE(takeError().find("Spectrum_unwrapPhases:  dimension of Spectrum is not (power of 2 - 1)."),
                      std::string::npos);
        }
    }
}

TEST_F(SpectrumPhaseTest, BinsTooLargeForTheirWidthHaveNoPhaseToUnwrap) {
    // A bin width of 1e308 Hz is no float; 1e30 Hz is, but bins of 1e20 scaled by it are not.
    for (const auto &[width, bin] : {std::pair{1e308, 1.0}, std::pair{1e30, 1e20}}) {
        auto spectrum = Sound_to_Spectrum(*soundOf(64, noise), true);
        spectrum->dx = width;
        // With 33 bins the last one lies 32 widths above 0 Hz. For a width of 1e308 the product
        // exceeds the range of a double and becomes infinity.
        spectrum->xmax = 32.0 * width;
        spectrum->z[1][5] = static_cast<float>(bin);
        EXPECT_FALSE(Spectrum_unwrapPhases(*spectrum)) << width;
        const std::string error = takeError();
        EXPECT_TRUE(error.find("is too large or too small for a sound.") != std::string::npos ||
                    error.find("the spectrum's values are too large for its bin width.") != std::string::npos)
            << error;
        EXPECT_FALSE(Spectrum_to_Cepstrum(*spectrum)) << width;
        // Discards what the cepstrum call reported, so that the next round's takeError sees just
        // its own message.
        Melder_clearError();
    }
}

TEST_F(SpectrumPhaseTest, TheCepstrumComesBackAsTheSameAmplitudes) {
    // A decaying sequence: minimum phase, so its phase is fully described by the amplitudes.
    auto sound = soundOf(64, [](long k) { return std::pow(0.7, static_cast<double>(k)) * (k % 3 == 1 ? -1 : 1); });
    auto spectrum = Sound_to_Spectrum(*sound, true);
    auto cepstrum = Spectrum_to_Cepstrum(*spectrum);
    ASSERT_TRUE(cepstrum) << takeError();
    EXPECT_EQ(cepstrum->nx, 64);  // even: the last bin's phase is exactly 0
    auto back = Cepstrum_to_Spectrum(*cepstrum);
    ASSERT_TRUE(back) << takeError();
    ASSERT_EQ(back->nx, spectrum->nx);
    // Amplitudes are compared rather than the real and imaginary parts, with a tolerance relative
    // to each bin so that weak bins are held to the same precision as strong ones.
    for (long i = 1; i <= spectrum->nx; ++i)
        EXPECT_NEAR(std::sqrt(Spectrum_binPower(*back, i)), std::sqrt(Spectrum_binPower(*spectrum, i)),
                    1e-4 * std::sqrt(Spectrum_binPower(*spectrum, i)))
            << "bin " << i;
}

TEST_F(SpectrumPhaseTest, ASpectrumTimesItsConjugateIsItsPower) {
    auto sound = soundOf(64, noise);
    auto spectrum = Sound_to_Spectrum(*sound, true);
    // The conjugate is made in place, so it needs its own copy for the original to remain the
    // other factor.
    auto conjugate = Data_copy(*spectrum);
    Spectrum_conjugate(*conjugate);
    auto product = Spectra_multiply(*spectrum, *conjugate);
    ASSERT_TRUE(product);
    for (long i = 1; i <= spectrum->nx; ++i) {
        // (a + bi)(a - bi) = a² + b², with the imaginary part cancelling. The added 1e-12 keeps
        // the tolerance above zero for a bin with hardly any power.
        EXPECT_NEAR(product->z[1][i], Spectrum_binPower(*spectrum, i), 1e-6 * Spectrum_binPower(*spectrum, i) + 1e-12);
        EXPECT_NEAR(product->z[2][i], 0.0, 1e-9);
    }
    // 17 bins against 33: there is no bin-by-bin product, so the call must fail.
    auto other = Spectrum_create(4000.0, 17);
    EXPECT_FALSE(Spectra_multiply(*spectrum, *other));
    EXPECT_NE(takeError().find("Spectra_multiply: Dimensions of both spectra do not conform."), std::string::npos);
}

}  // namespace
