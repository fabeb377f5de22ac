/*
 * Checks the transforms between sounds and spectra, the energies, moments and levels computed from
 * the bins, file reading and conversion, the info text and the drawings. Inputs come from two
 * builders: one samples sines at 10 kHz for the forward transform, the other sets bins directly so
 * that expected results can be worked out by hand. Error messages are global state, so the fixture
 * clears them around each test, and within a test a provoked message has to be removed before the
 * next one is examined.
 */
#include "analysis/spectrum/Spectrum.h"

#include "support/DrawingCatcher.h"
#include "support/EpsDrawing.h"
#include "support/MemoryFile.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The checks compare with this through EXPECT_EQ, which works only because the value equals
// itself; a NaN would fail them.
constexpr double _ = NUMundefined;

struct SpectrumTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

/// Sines of the given frequencies and amplitudes, one second at 10 kHz.
Owned<Sound> sines(std::initializer_list<std::pair<double, double>> components, double duration = 1.0) {
    // The phase counts from time 0 and not from the first sample, so the first sample of a sine is
    // not 0 and its bin gets a small real part.
    auto me = Sound_createSimple(0.0, duration, 10000.0);
    for (long i = 1; i <= me->nx; ++i) {
        const double t = me->x1 + (i - 1) * me->dx;
        double value = 0.0;
        for (auto [frequency, amplitude] : components)
            value += amplitude * std::sin(2.0 * NUMpi * frequency * t);
        me->z[1][i] = static_cast<float>(value);
    }
    return me;
}

/// Bins of 10 Hz from 0 Hz, with these real parts (imaginary parts 0).
Owned<Spectrum> spectrumOf(std::initializer_list<double> reals) {
    // Bin i lies at 10 (i - 1) Hz and the last bin sits on the upper edge: three values give bins
    // at 0, 10 and 20 Hz and a maximum of 20 Hz. Pass at least two values, since one would ask for
    // a maximum frequency of 0.
    const long n = std::ssize(reals);
    auto me = Spectrum_create(10.0 * (n - 1), n);
    long i = 0;
    for (double re : reals)
        me->z[1][++i] = static_cast<float>(re);
    return me;
}

// Without padding, 10000 samples of 0.1 ms give bins exactly 1 Hz apart, so 100 Hz falls on bin
// 101 and nothing leaks into its neighbours.
TEST_F(SpectrumTest, TransformsAUnitSineIntoOneBinOfHalfItsAmplitude) {
    auto sound = sines({{100.0, 1.0}});
    auto me = Sound_to_Spectrum(*sound, false);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->nx, 5001);
    EXPECT_EQ(me->dx, 1.0);
    EXPECT_EQ(me->x1, 0.0);
    EXPECT_EQ(me->xmax, 5000.0);
    // The sum of T x_j e^(−2πi 100 j / n) with the first sample at half a period (computed directly).
    EXPECT_NEAR(me->z[1][101], 0.0157054, 1e-5);
    EXPECT_NEAR(me->z[2][101], -0.4997533, 1e-5);
    // The density counts the power twice, for positive and negative frequencies: 2 × (0.0157² +
    // 0.49975²) = 0.5. In decibels this is 10 log10 (0.5 / 4e-10) = 90.969.
    EXPECT_NEAR(Sampled_getValueAtIndex(*me, 101, 0, Spectrum_UNIT_POWER_DENSITY), 0.5, 1e-5);
    EXPECT_NEAR(Sampled_getValueAtIndex(*me, 101, 0, Spectrum_UNIT_DB), 90.9691, 1e-4);
    EXPECT_EQ(Sampled_getValueAtIndex(*me, 101, 3, Spectrum_UNIT_COMPLEX), _);
    EXPECT_NEAR(Spectrum_getBandEnergy(*me, 0.0, 0.0), 0.5, 1e-5);  // Parseval: ∫ x² dt over one second
    EXPECT_NEAR(Spectrum_getBandEnergy(*me, 50.0, 150.0), 0.5, 1e-5);
    EXPECT_NEAR(Spectrum_getBandEnergy(*me, 200.0, 5000.0), 0.0, 1e-9);
    // This band is exactly as wide as bin 101, so the energy of 0.5 is divided by 1 Hz.
    EXPECT_NEAR(Spectrum_getBandDensity(*me, 99.5, 100.5), 0.5, 1e-5);
    EXPECT_NEAR(Spectrum_getCentreOfGravity(*me, 2.0), 100.0, 1e-6);
    double minimum, maximum;
    ASSERT_TRUE(Spectrum_getExtremaDb(*me, minimum, maximum));
    EXPECT_NEAR(maximum, 90.9691, 1e-4);
    // The other bins contain only rounding noise, far below the reference of 4e-10.
    EXPECT_LT(minimum, 0.0);

    // The fast transform pads to 2^14 = 16384 samples, hence 16384 / 2 + 1 = 8193 bins. The sine
    // now falls between bins and spreads over several, but the total energy must stay 0.5.
    auto fast = Sound_to_Spectrum(*sound, true);
    EXPECT_EQ(fast->nx, 8193);
    EXPECT_DOUBLE_EQ(fast->dx, 10000.0 / 16384.0);
    EXPECT_NEAR(Spectrum_getBandEnergy(*fast, 0.0, 0.0), 0.5, 1e-4);
}

TEST_F(SpectrumTest, TransformsBackToTheSameSamples) {
    // Odd and even lengths are both needed: 6 and 7 samples each give 4 bins, so the number of
    // bins alone cannot tell the way back how many samples to make.
    for (long n : {1L, 2L, 5L, 6L, 7L}) {
        for (bool fast : {false, true}) {
            auto sound = Sound_create(0.0, n * 0.001, n, 0.001, 0.0005);
            for (long i = 1; i <= n; ++i)
                sound->z[1][i] = static_cast<float>(std::cos(1.3 * i) + 0.1 * i);
            auto spectrum = Sound_to_Spectrum(*sound, fast);
            ASSERT_TRUE(spectrum);
            // The fast length is the next power of two, but at least 2: 1 becomes 2, while 5, 6
            // and 7 become 8. The samples added by padding must come back as 0.
            const long length = !fast ? n : n <= 2 ? 2 : n <= 4 ? 4 : 8;
            EXPECT_EQ(spectrum->nx, length / 2 + 1) << n;
            auto back = Spectrum_to_Sound(*spectrum);
            ASSERT_TRUE(back) << Melder_getError();
            ASSERT_EQ(back->nx, length) << n << fast;
            EXPECT_NEAR(back->dx, 0.001, 1e-15);
            EXPECT_NEAR(back->xmax, length * 0.001, 1e-15);
            for (long i = 1; i <= length; ++i)
                EXPECT_NEAR(back->z[1][i], i <= n ? sound->z[1][i] : 0.0f, 1e-5) << n << " " << fast << " " << i;
        }
    }
}

TEST_F(SpectrumTest, RefusesToTransformASpectrumThatDoesNotStartAtZero) {
    auto me = spectrumOf({1.0, 2.0, 3.0});
    me->x1 = 10.0;
    EXPECT_FALSE(Spectrum_to_Sound(*me));
    EXPECT_NE(std::string(Melder_getError()).find("must have a first frequency of 0 Hz, not 10 Hz."),
              std::string::npos);
}

TEST_F(SpectrumTest, TransformsOnlyWhatNumbersCanHold) {
    // The bins are scaled by the sampling period or the bin width as floats, and lie 1 / (n T) apart.
    for (const double period : {1e308, 1e39, 1e-320, 4.9e-324}) {
        auto sound = Sound_create(0.0, 1.0, 8, period, 0.5 * period);
        sound->z[1][2] = 1.0f;
        EXPECT_FALSE(Sound_to_Spectrum(*sound, true)) << period;
        EXPECT_NE(takeError().find("is too long or too short for a spectrum."), std::string::npos);
        auto spectrum = spectrumOf({1.0, 2.0, 3.0});
        spectrum->dx = period;
        EXPECT_FALSE(Spectrum_to_Sound(*spectrum)) << period;
        EXPECT_NE(takeError().find("is too large or too small for a sound."), std::string::npos);
    }
    // These extremes still fit in a float, as does the bin width: 1 / (8 × 1e30) = 1.25e-31. Eight
    // samples are already a power of two, so no padding changes the width.
    for (const double period : {1e30, 1e-30}) {
        auto sound = Sound_create(0.0, 1.0, 8, period, 0.5 * period);
        sound->z[1][2] = 1.0f;
        auto spectrum = Sound_to_Spectrum(*sound, true);
        ASSERT_TRUE(spectrum) << period;
        EXPECT_EQ(spectrum->dx, 1.0 / (8.0 * period));
        auto back = Spectrum_to_Sound(*spectrum);
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->z[1][2], 1.0, 1e-6) << period;
    }
}

TEST_F(SpectrumTest, ComputesTheMomentsOfTheBinPowers) {
    // Equal power at 100 and 300 Hz: a two-point distribution around 200 Hz.
    auto two =
        spectrumOf({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    EXPECT_DOUBLE_EQ(Spectrum_getCentreOfGravity(*two, 2.0), 200.0);
    EXPECT_DOUBLE_EQ(Spectrum_getStandardDeviation(*two, 2.0), 100.0);
    EXPECT_DOUBLE_EQ(Spectrum_getCentralMoment(*two, 3.0, 2.0), 0.0);
    EXPECT_DOUBLE_EQ(Spectrum_getSkewness(*two, 2.0), 0.0);
    // Both points lie 100 Hz from the centre, so the fourth moment equals the squared variance,
    // and 1 - 3 = -2.
    EXPECT_DOUBLE_EQ(Spectrum_getKurtosis(*two, 2.0), -2.0);
    EXPECT_EQ(Spectrum_getCentralMoment(*two, 1e9, 2.0), _);  // 100^1e9 overflows on both sides of the centre
    // Amplitudes 1 and 2: power weights 1 and 4, amplitude weights 1 and 2.
    auto unequal = spectrumOf({0, 1, 2});
    EXPECT_DOUBLE_EQ(Spectrum_getCentreOfGravity(*unequal, 2.0), (10.0 + 4 * 20.0) / 5.0);
    EXPECT_DOUBLE_EQ(Spectrum_getCentreOfGravity(*unequal, 1.0), (10.0 + 2 * 20.0) / 3.0);
    // The centre is 18 Hz, so the variance is 0.2 × 8² + 0.8 × 2² = 16, the same as p (1 - p)
    // times the squared distance of 10 Hz.
    EXPECT_NEAR(Spectrum_getCentralMoment(*unequal, 2.0, 2.0), 0.8 * 0.2 * 100.0, 1e-12);

    // With all power in one bin the variance is 0. Skewness and kurtosis divide by it and are
    // therefore undefined, while the standard deviation is simply 0.
    auto single = spectrumOf({0, 0, 0.5, 0});
    EXPECT_DOUBLE_EQ(Spectrum_getCentreOfGravity(*single, 2.0), 20.0);
    EXPECT_DOUBLE_EQ(Spectrum_getStandardDeviation(*single, 2.0), 0.0);
    EXPECT_EQ(Spectrum_getSkewness(*single, 2.0), _);
    EXPECT_EQ(Spectrum_getKurtosis(*single, 2.0), _);

    // Silence has no weights to average, so even the centre is undefined.
    auto silent = spectrumOf({0, 0, 0});
    EXPECT_EQ(Spectrum_getCentreOfGravity(*silent, 2.0), _);
    EXPECT_EQ(Spectrum_getStandardDeviation(*silent, 2.0), _);
    // The odd starting values show whether a failing call leaves its output alone.
    double minimum = 7.0, maximum = 8.0;
    EXPECT_FALSE(Spectrum_getExtremaDb(*silent, minimum, maximum));
    EXPECT_EQ(minimum, 7.0);
    EXPECT_EQ(Sampled_getValueAtIndex(*silent, 2, 0, Spectrum_UNIT_DB), -300.0);
}

TEST_F(SpectrumTest, ComparesBandsInDecibels) {
    auto me = Sound_to_Spectrum(*sines({{100.0, 1.0}, {1000.0, 0.1}}), false);
    // The result is high band minus low band: a tenth of the amplitude is a hundredth of the
    // energy, or -20 dB.
    EXPECT_NEAR(Spectrum_getBandEnergyDifference(*me, 0, 500, 500, 4000), -20.0, 1e-3);
    // The density divides each band's energy by its width.
    EXPECT_NEAR(Spectrum_getBandDensityDifference(*me, 0, 500, 500, 4000), -20.0 - 10.0 * std::log10(3500.0 / 500.0),
                1e-3);
    EXPECT_EQ(Spectrum_getBandEnergyDifference(*me, 0, 500, 6000, 7000), _);  // a high band outside the domain
    // A domain that starts below 0 Hz makes every band measure undefined, although the bins
    // themselves have not changed.
    me->xmin = -1.0;
    EXPECT_EQ(Spectrum_getBandEnergy(*me, 0, 0), _);
    EXPECT_EQ(Spectrum_getBandDensity(*me, 0, 0), _);
    EXPECT_EQ(Spectrum_getBandEnergyDifference(*me, 0, 500, 500, 4000), _);
}

TEST_F(SpectrumTest, ReadsOlderFilesWithTheOppositeSignAndRefusesOtherRowCounts) {
    auto me = Sound_to_Spectrum(*sines({{100.0, 1.0}}, 0.01), false);
    // A hundredth of a second gives bins 100 Hz apart, so the sine lands in bin 2, the one whose
    // sign is compared below.
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    const std::string written = text.contents(), bytes = binary.contents();
    Spectrum fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, classSpectrum.version())) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, classSpectrum.version())) << Melder_getError();
    // Binary files hold the floats exactly (but write −0 as +0), text files to eight digits.
    for (long row = 1; row <= 2; ++row)
        for (long i = 1; i <= me->nx; ++i) {
            EXPECT_EQ(fromBinary.z[row][i], me->z[row][i]) << row << " " << i;
            EXPECT_NEAR(fromText.z[row][i], me->z[row][i], 1e-7 * std::fabs(me->z[row][i])) << row << " " << i;
        }
    EXPECT_EQ(fromText.dx, me->dx);
    EXPECT_EQ(fromBinary.xmax, me->xmax);
    Spectrum older;
    // The same text is read again as version 0, from a fresh stream because the first has been
    // consumed. Only the imaginary row should change sign.
    MemoryFile unversioned(written);
    ASSERT_TRUE(Data_readAscii(older, unversioned.stream, 0)) << Melder_getError();
    EXPECT_EQ(older.z[1][2], me->z[1][2]);
    EXPECT_EQ(older.z[2][2], -me->z[2][2]);
    // If this were 0, the sign check above would pass without proving anything.
    EXPECT_NE(me->z[2][2], 0.0f);

    // The numbers follow the argument order of Matrix_create below: 2 columns, then 3 rows, then
    // the six cells.
    MemoryFile threeRows("0 100 2 100 0 1 3 3 1 1  1 2 3 4 5 6");
    Spectrum bad;
    EXPECT_FALSE(Data_readAscii(bad, threeRows.stream, 1));
    Melder_clearError();
    auto matrix = Matrix_create(0, 100, 2, 100, 0, 1, 3, 3, 1, 1);
    EXPECT_FALSE(Matrix_to_Spectrum(*matrix));
    EXPECT_EQ(Melder_getError(), "(Matrix_to_Spectrum:) Matrix must have exactly 2 rows.\n");
    Melder_clearError();
    auto asMatrix = Spectrum_to_Matrix(*me);
    EXPECT_EQ(&asMatrix->classRecord(), &classMatrix);
    auto back = Matrix_to_Spectrum(*asMatrix);
    ASSERT_TRUE(back);
    EXPECT_TRUE(Data_equal(*back, *me));
}

TEST_F(SpectrumTest, TellsItsDomainSamplingAndEnergy) {
    auto me = Sound_to_Spectrum(*sines({{100.0, 1.0}}), false);
    const messages::Silenced<messages::Information> quietInfo;
    Thing_info(*me);
    const std::string info = Melder_getInfo();
    EXPECT_NE(info.find("Frequency domain:\n   Lowest frequency: 0 Hz\n   Highest frequency: 5000 Hz\n   Total "
                        "bandwidth: 5000 Hz\n"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("Frequency sampling:\n   Number of frequency bins: 5001\n   Bin width: 1 Hz\n   First bin "
                        "centred at: 0 Hz\n"),
              std::string::npos)
        << info;
    const size_t energy = info.find("Total energy: ");
    ASSERT_NE(energy, std::string::npos) << info;
    // The energy is parsed as a number because its last digits depend on rounding; 14 is the
    // length of "Total energy: ".
    EXPECT_NEAR(std::stod(info.substr(energy + 14)), 0.5, 1e-6);
    EXPECT_NE(info.find(" Pa2 sec", energy), std::string::npos) << info;
}

TEST_F(SpectrumTest, DrawsLevelsAgainstLinearAndLogarithmicFrequency) {
    DrawingCatcher g;
    auto silent = spectrumOf({0, 0, 0, 0, 0});
    Spectrum_drawInside(*silent, g, 0.0, 0.0, 0.0, 0.0);
    auto window = Graphics_getWindow(g);
    EXPECT_EQ(window.y1, -360.0);  // autoscaled: 60 dB below the highest level, which is −300 dB/Hz for silence
    EXPECT_EQ(window.y2, -300.0);
    ASSERT_FALSE(g.polylines.empty());
    for (const auto &[x, y] : g.polylines.back())
        EXPECT_NEAR(y, -300.0, 0.1);

    // Bins at 0, 10, ..., 100 Hz of 40, 60 ... dB/Hz: a log drawing from 10 Hz skips the bin at 0 Hz.
    auto me = spectrumOf({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Bin 3 is 20 Hz. Ten times the amplitude of its neighbours puts it 20 dB above them.
    me->z[1][3] = 10.0f;
    DrawingCatcher logarithmic;
    Spectrum_drawLogFreq(*me, logarithmic, 10.0, 100.0, 0.0, 0.0, true);
    ASSERT_FALSE(logarithmic.polylines.empty());
    const auto &curve = logarithmic.polylines.front();
    ASSERT_EQ(curve.size(), 10u);
    EXPECT_NEAR(curve.front().first, 1.0, 1e-3);  // log10 (10 Hz)
    EXPECT_NEAR(curve.back().first, 2.0, 1e-3);
    // The squared amplitude of 100 is doubled and multiplied by the bin width of 10 Hz: 10 log10
    // (2000 / 4e-10) = 126.99 dB.
    const double peak = 10.0 * std::log10(2.0 * 100.0 * 10.0 / 4e-10);
    // Point 0 is the bin at 10 Hz, since 0 Hz has no logarithm, so the peak at 20 Hz is point 1.
    EXPECT_NEAR(curve[1].second, peak, 0.01);
    EXPECT_NEAR(curve[0].second, peak - 20.0, 0.01);
    // An explicit range clips.
    DrawingCatcher clipped;
    // Even the lowest bins, at 20 dB under the peak, exceed this upper limit, so the whole curve
    // has to be held down to it.
    Spectrum_draw(*me, clipped, 0.0, 0.0, 0.0, peak - 30.0, false);
    for (const auto &[x, y] : clipped.polylines.back())
        EXPECT_LE(y, peak - 30.0 + 0.01);
}

TEST_F(SpectrumTest, StaysInItsBoxWhenItsLevelsExceedTheRange) {
    auto me = spectrumOf({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    // Bin 3 rises 40 dB above its neighbours and bin 8 drops 80 dB below them. The range drawn
    // spans only 20 dB, so the curve has to be cut at both the top and the bottom.
    me->z[1][3] = 100.0f;
    me->z[1][8] = 1e-4f;
    const double flat = 10.0 * std::log10(2.0 * 100.0 * 1.0 / 4e-10);
    for (bool logarithmic : {false, true}) {
        const EpsDrawing drawing = EpsDrawing_make([&](Graphics &g) {
            if (logarithmic)
                Spectrum_drawLogFreq(*me, g, 10.0, 100.0, flat - 10.0, flat + 10.0, false);
            else
                Spectrum_draw(*me, g, 0.0, 0.0, flat - 10.0, flat + 10.0, false);
        });
        // An empty drawing would also have no points outside the box, so first make sure that a
        // curve was drawn.
        EXPECT_GT(drawing.numberOfPoints(), 5) << logarithmic;
        EXPECT_EQ(drawing.pointsOutside(), 0) << logarithmic;
        EXPECT_EQ(drawing.replayedEps, drawing.eps) << logarithmic;
    }
}

}  // namespace
