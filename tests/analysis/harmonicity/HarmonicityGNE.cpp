#include "analysis/harmonicity/HarmonicityGNE.h"
#include "analysis/lpc/LPCFilter.h"
#include "analysis/lpc/SoundToLPC.h"
#include "analysis/spectrum/Spectrum.h"
#include "sound/SoundEditing.h"
#include "sound/signal/Convolution.h"
#include "sound/signal/Resample.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

/// Pulses every 10 ms, or white noise, for half a second at 16 kHz.
Owned<Sound> source(bool pulses, double xmin = 0.0) {
    auto me = Sound_createSimple(xmin, xmin + 0.5, 16000.0);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>(pulses ? (i % 160 == 0 ? 0.5 : 0.0) : NUMrandomGauss(0.0, 0.1));
    return me;
}

double largestCell(const Matrix &me) {
    double largest = 0.0;
    for (long row = 1; row <= me.ny; ++row)
        for (long column = 1; column <= me.nx; ++column)
            largest = std::max(largest, static_cast<double>(me.z[row][column]));
    return largest;
}

TEST(HarmonicityGNE, CorrelatesTheBandEnvelopesOfPulsesAndNotOfNoise) {
    NUMrandom_initWithSeed(7);
    auto pulses = Sound_to_Harmonicity_GNE(*source(true), 500.0, 4500.0, 1000.0, 80.0);
    ASSERT_TRUE(pulses) << Melder_getError();
    EXPECT_EQ(pulses->nx, 51);  // 500 .. 4500 Hz in steps of 80 Hz
    EXPECT_EQ(pulses->ny, 51);
    // Bands fewer than 6.25 steps apart count as 0, as does the upper triangle.
    EXPECT_EQ(pulses->z[7][1], 0.0f);
    EXPECT_GT(pulses->z[8][1], 0.5f);
    EXPECT_EQ(pulses->z[1][8], 0.0f);
    EXPECT_EQ(pulses->z[51][51], 0.0f);
    EXPECT_GT(largestCell(*pulses), 0.95);
    auto noise = Sound_to_Harmonicity_GNE(*source(false, 2.0), 500.0, 4500.0, 1000.0, 80.0);
    ASSERT_TRUE(noise) << Melder_getError();
    EXPECT_LT(largestCell(*noise), 0.7);
}

TEST(HarmonicityGNE, HoldsAsManyBandsAsTheSettingsGiveAndRefusesNone) {
    auto me = source(true);
    auto many = Sound_to_Harmonicity_GNE(*me, 500.0, 4500.0, 1000.0, 30.0);
    ASSERT_TRUE(many) << Melder_getError();
    EXPECT_EQ(many->nx, 134);
    EXPECT_FALSE(Sound_to_Harmonicity_GNE(*me, 4500.0, 500.0, 1000.0, 80.0));
    EXPECT_FALSE(Sound_to_Harmonicity_GNE(*me, 500.0, 4500.0, 1000.0, 0.0));
    EXPECT_FALSE(Sound_to_Harmonicity_GNE(*me, 500.0, 4500.0, 1000.0, 1e-12));  // more bands than memory holds
    EXPECT_NE(Melder_getError().find("Cannot hold the envelopes"), std::string::npos) << Melder_getError();
    auto single = Sound_createSimple(0.0, 1e-4, 16000.0);
    EXPECT_FALSE(Sound_to_Harmonicity_GNE(*single, 500.0, 4500.0, 1000.0, 80.0));
    Melder_clearError();
}

/// The envelope of the band around fc, step by step as the analysis is defined: Hann band of the spectrum of the
/// excitation and of its Hilbert transform, both back to sounds, the first `duration` seconds, the modulus, the mean
/// removed.
Owned<Sound> envelopeByDefinition(const Spectrum &excitation, double fc, double bandwidth, double duration) {
    auto band = Data_copy(excitation), hilbert = Data_copy(excitation);
    for (long i = 1; i <= excitation.nx; ++i) {
        const double f = excitation.x1 + (i - 1) * excitation.dx;
        const double w = std::abs(f - fc) > 0.5 * bandwidth
                             ? 0.0
                             : 0.5 + 0.5 * std::cos(2.0 * std::numbers::pi * (f - fc) / bandwidth);
        band->z[1][i] = static_cast<float>(excitation.z[1][i] * w);
        band->z[2][i] = static_cast<float>(excitation.z[2][i] * w);
        hilbert->z[1][i] = static_cast<float>(excitation.z[2][i] * w);
        hilbert->z[2][i] = static_cast<float>(-excitation.z[1][i] * w);
    }
    auto bandSound = Spectrum_to_Sound(*band), hilbertSound = Spectrum_to_Sound(*hilbert);
    auto envelope = Sound_extractPart(*bandSound, 0.0, duration, Sound_WINDOW::rectangular, 1.0, true);
    for (long i = 1; i <= envelope->nx; ++i) {
        const double x = envelope->z[1][i], y = hilbertSound->z[1][i];
        envelope->z[1][i] = static_cast<float>(std::sqrt(x * x + y * y));
    }
    Vector_subtractMean(*envelope);
    return envelope;
}

TEST(HarmonicityGNE, CellsAreTheLargestNormalisedCrossCorrelationsWithinAThirdOfAMillisecond) {
    // Pulses in noise for a second at 16 kHz; eight bands 100 Hz apart, none close enough to be set to 0.
    NUMrandom_initWithSeed(11);
    auto me = Sound_createSimple(0.0, 1.0, 16000.0);
    for (long i = 1; i <= me->nx; ++i)
        me->z[1][i] = static_cast<float>((i % 123 == 0 ? 0.6 : 0.0) + NUMrandomGauss(0.0, 0.05));
    const double fmin = 500.0, fmax = 1200.0, bandwidth = 150.0, step = 100.0;
    auto gne = Sound_to_Harmonicity_GNE(*me, fmin, fmax, bandwidth, step);
    ASSERT_TRUE(gne) << Melder_getError();
    ASSERT_EQ(gne->nx, 8);

    auto resampled = Sound_resample(*me, 10000.0, 500);
    Vector_subtractMean(*resampled);
    auto lpc = Sound_to_LPC_autocorrelation(*resampled, 13, 0.03, 0.01, 1e9);
    auto excitation = LPC_and_Sound_filterInverse(*lpc, *resampled);
    auto spectrum = Sound_to_Spectrum(*excitation, true);
    std::vector<Owned<Sound>> envelopes;
    for (long k = 0; k < 8; ++k)
        envelopes.push_back(envelopeByDefinition(*spectrum, fmin + k * step, bandwidth, 1.0));
    for (long row = 2; row <= 8; ++row)
        for (long column = 1; column < row; ++column) {
            auto r = Sounds_crossCorrelation(*envelopes[static_cast<size_t>(row - 1)],
                                             *envelopes[static_cast<size_t>(column - 1)], -0.00031, 0.00031, true);
            ASSERT_EQ(r->nx, 7);  // lags of -3..3 samples
            // Sums in single precision, as the general cross-correlation takes them: equal to the last bit.
            EXPECT_EQ(gne->z[row][column], *std::max_element(r->z[1].begin(), r->z[1].end()))
                << "row " << row << ", column " << column;
        }
}

}  // namespace
