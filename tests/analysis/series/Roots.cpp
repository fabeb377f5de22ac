/*
 * Checks root finding by two routes: a routine that takes a polynomial and returns its roots, and
 * a finder object that is used again for many similar polynomials and hands hard cases to the
 * first. The helpers go the other way, from known roots to a polynomial, and measure how far the
 * found roots lie from the known ones. A larger test compares both routes on prediction
 * polynomials taken from recorded and synthetic speech. The remaining tests cover reflection into
 * the unit circle, spectra, files and drawing. Roots are indexed from 1 up to max.
 */
#include "analysis/series/Roots.h"

#include "analysis/spectrum/Spectrum.h"
#include "graphics/TextAttributes.h"
#include "sound/files/SoundFiles.h"
#include "sound/signal/Filters.h"
#include "sound/signal/Resample.h"
#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Burg.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numbers>
#include <vector>

namespace {

struct RootsTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

// The order in which roots are found is not fixed by the tests, so they are sorted before being
// compared. Imaginary parts are ignored and must be checked separately.
std::vector<double> sortedRealParts(const Roots &me) {
    std::vector<double> parts;
    for (long i = 1; i <= me.max; ++i)
        parts.push_back(me.v[i].real());
    std::sort(parts.begin(), parts.end());
    return parts;
}

TEST_F(RootsTest, FindsAndPolishesRealAndComplexRoots) {
    // x^3 - 2x^2 - x + 2 = (x + 1)(x - 1)(x - 2).
    auto cubic = Polynomial_createFromString(-3.0, 3.0, "2 -1 -2 1");
    auto roots = Polynomial_to_Roots(*cubic);
    ASSERT_TRUE(roots);
    ASSERT_EQ(Roots_getNumberOfRoots(*roots), 3);
    const std::vector<double> expected{-1.0, 1.0, 2.0};
    const auto found = sortedRealParts(*roots);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(found[i], expected[i], 1e-14);
    for (long i = 1; i <= 3; ++i)
        EXPECT_EQ(roots->v[i].imag(), 0.0);

    auto pair = Polynomial_to_Roots(*Polynomial_createFromString(-1.0, 1.0, "1 0 1"));
    ASSERT_TRUE(pair);
    ASSERT_EQ(pair->max, 2);
    // Either i or -i may come first, so the sign is left open here.
    EXPECT_NEAR(std::fabs(pair->v[1].imag()), 1.0, 1e-15);
    EXPECT_NEAR(pair->v[1].real(), 0.0, 1e-15);
    EXPECT_EQ(pair->v[2], std::conj(pair->v[1]));  // the polished conjugate, exactly

    // A root of x^6 - 1 at each sixth of the circle.
    auto sixth = Polynomial_to_Roots(*Polynomial_createFromString(-1.0, 1.0, "-1 0 0 0 0 0 1"));
    ASSERT_TRUE(sixth);
    for (long i = 1; i <= 6; ++i)
        EXPECT_NEAR(std::abs(sixth->v[i]), 1.0, 1e-14);
    // The product of the factors z - root at z = 2 is 2^6 - 1 = 63.
    EXPECT_NEAR(std::abs(Roots_evaluate_z(*sixth, {2.0, 0.0})), 63.0, 1e-12);
}

/// The monic polynomial with these roots.
Owned<Polynomial> polynomialWithRoots(const std::vector<std::complex<double>> &roots) {
    std::vector<std::complex<double>> c{1.0};  // lowest first
    for (const std::complex<double> r : roots) {
        // Multiplies what is there by (z - r). The new 0 makes room for the higher degree, and the
        // loop runs downwards so that c[k - 1] still holds its old value when it is needed. Roots
        // 1 and 2 take {1} to {-1, 1} and then to {2, -3, 1}.
        c.push_back(0.0);
        for (size_t k = c.size() - 1; k > 0; --k)
            c[k] = c[k - 1] - r * c[k];
        c[0] *= -r;
    }
    // The last argument is the degree, one less than the number of coefficients filled in below.
    auto me = Polynomial_create(-1.0, 1.0, static_cast<long>(roots.size()));
    for (size_t k = 0; k < c.size(); ++k)
        me->coefficients[static_cast<long>(k) + 1] = c[k].real();
    return me;
}

/// The largest distance, relative to the modulus, from a root of `expected` to the nearest of `found`, each root of
/// `found` matched once; infinite when the counts differ.
double largestRelativeDistance(const std::vector<std::complex<double>> &expected, const Roots &found) {
    if (static_cast<long>(expected.size()) != found.max)
        return INFINITY;
    // One place more than there are roots, since the found roots are counted from 1.
    std::vector<bool> used(expected.size() + 1);
    double largest = 0.0;
    for (const std::complex<double> e : expected) {
        long nearest = 0;
        // Takes the nearest root that is not yet matched, so a double root needs two found roots.
        // The matching is greedy, which suits errors far smaller than the distances between
        // distinct roots.
        for (long i = 1; i <= found.max; ++i)
            if (!used[i] && (nearest == 0 || std::abs(found.v[i] - e) < std::abs(found.v[nearest] - e)))
                nearest = i;
        used[nearest] = true;
        // The lower bound avoids 0 / 0 for a root at zero. Since the divisor is then 1e-300, such
        // a root has to be found as good as exactly.
        largest = std::max(largest, std::abs(found.v[nearest] - e) / std::max(std::abs(e), 1e-300));
    }
    return largest;
}

/// Real roots are exactly real, and each complex root is followed by its exact conjugate.
bool isArrangedInPairs(const Roots &me) {
    for (long i = 1; i <= me.max; ++i) {
        if (me.v[i].imag() == 0.0)
            continue;
        // The test on max comes first, because the last root has no successor to compare with.
        if (i == me.max || me.v[i + 1] != std::conj(me.v[i]))
            return false;
        // Steps over the conjugate; together with the loop's own step this moves on to the next
        // real root or pair.
        ++i;
    }
    return true;
}

TEST_F(RootsTest, FinderFindsKnownRootsFromColdAndFromWarmStarts) {
    using C = std::complex<double>;
    // The cases have four or six roots, and complex ones come with their conjugates. They include
    // pairs close to the real axis, roots on, inside and outside the unit circle, and a root at
    // zero.
    const std::vector<std::vector<C>> cases = {
        {std::polar(0.95, 0.3), std::polar(0.95, -0.3), std::polar(0.8, 1.9), std::polar(0.8, -1.9), -0.7, 0.2},
        {std::polar(0.99, 0.01), std::polar(0.99, -0.01), std::polar(0.5, 3.1), std::polar(0.5, -3.1)},
        {0.5, 0.6, std::polar(0.9, 2.0), std::polar(0.9, -2.0)},
        {C(0.55, 0.1), C(0.55, -0.1), std::polar(0.9, 2.0), std::polar(0.9, -2.0)},  // the real pair above turned
        {std::polar(1.0, 0.0), std::polar(1.0, std::numbers::pi / 3), std::polar(1.0, -std::numbers::pi / 3),
         std::polar(1.0, 2 * std::numbers::pi / 3), std::polar(1.0, -2 * std::numbers::pi / 3), -1.0},
        {3.0, -2.0, C(0.0, 4.0), C(0.0, -4.0)},
        {0.0, std::polar(0.9, 1.0), std::polar(0.9, -1.0), 0.3},
    };
    for (bool warm : {false, true}) {
        // One finder for either degree, as a finder is made for a fixed degree. In the warm pass
        // they live through all the cases, so a solve can start from the roots of an earlier,
        // quite different polynomial.
        PolynomialRootFinder finder4(4), finder6(6);
        for (size_t k = 0; k < cases.size(); ++k) {
            PolynomialRootFinder &finder = cases[k].size() == 4 ? finder4 : finder6;
            // A new finder knows no earlier roots, which makes this a cold start.
            if (!warm)
                finder = PolynomialRootFinder(static_cast<long>(cases[k].size()));
            Roots *roots = finder.solve(*polynomialWithRoots(cases[k]));
            ASSERT_TRUE(roots) << k;
            EXPECT_LT(largestRelativeDistance(cases[k], *roots), 1e-13) << k << (warm ? " warm" : " cold");
            EXPECT_TRUE(isArrangedInPairs(*roots)) << k;
        }
        EXPECT_EQ(finder4.numberOfFallbacks() + finder6.numberOfFallbacks(), 0) << warm;
    }
}

TEST_F(RootsTest, FinderHandsWhatItCannotTellToTheEigenvalueRoutine) {
    PolynomialRootFinder finder(3);
    // A double root: its two halves cannot be told real or complex.
    auto doubleRoot = polynomialWithRoots({1.0, 1.0, -2.0});
    Roots *roots = finder.solve(*doubleRoot);
    ASSERT_TRUE(roots);
    // Near a double root an error e in the coefficients moves the roots by about the square root
    // of e, so 1e-16 becomes 1e-8; 1e-14 cannot be asked here.
    EXPECT_LT(largestRelativeDistance({1.0, 1.0, -2.0}, *roots), 1e-7);
    EXPECT_EQ(finder.numberOfFallbacks(), 1);
    // Another degree, and what has no roots.
    auto quadratic = Polynomial_createFromString(-1.0, 1.0, "2 -3 1");
    // The finder was made for degree 3. A quadratic is still solved, but by the other routine, and
    // counts as a fallback.
    roots = finder.solve(*quadratic);
    ASSERT_TRUE(roots);
    EXPECT_LT(largestRelativeDistance({1.0, 2.0}, *roots), 1e-14);
    auto undefined = polynomialWithRoots({0.1, 0.2, 0.3});
    undefined->coefficients[2] = NUMundefined;
    EXPECT_FALSE(finder.solve(*undefined));
    // The double root, the quadratic and the undefined coefficient: a failed solve counts as a
    // fallback too.
    EXPECT_EQ(finder.numberOfFallbacks(), 3);
    EXPECT_FALSE(Melder_hasError());
}

/// The Burg polynomials of frames of the sound as the formant analysis makes them: resampled to 11 kHz,
/// pre-emphasised from 50 Hz, 50-ms Gaussian windows 6.25 ms apart, order 10.
std::vector<Owned<Polynomial>> burgPolynomials(const Sound &sound) {
    constexpr long order = 10;
    auto me = Sound_resample(sound, 11000.0, 50);
    Sound_preEmphasizeInline(*me, 50.0);
    // 550 samples and, from 68.75, 69 samples.
    const long window = NUMround(0.05 * 11000.0), step = NUMround(0.00625 * 11000.0);
    Array<float> frame(window), a(order);
    std::vector<Owned<Polynomial>> polynomials;
    // Only windows that fit in the sound completely are used, so a sound shorter than 550 samples
    // gives no polynomials.
    for (long start = 1; start + window - 1 <= me->nx; start += step) {
        double energy = 0.0;
        for (long i = 1; i <= window; ++i) {
            // t runs from just above -0.5 to just below 0.5 and is 0 in the middle. At the first
            // sample the weight is exp(-48 * 0.248), about 7e-6, so the frame fades out at its
            // edges.
            const double t = (i - 0.5 * (window + 1)) / (window + 1);
            frame[i] = static_cast<float>(me->z[1][start + i - 1] * std::exp(-48.0 * t * t));
            energy += frame[i] * frame[i];
        }
        float xms;
        // A frame of zeros cannot be predicted; the energy is tested first so that NUMburg is not
        // called on it.
        if (energy == 0.0 || !NUMburg(frame, a, xms))
            continue;
        auto polynomial = Polynomial_create(-1.0, 1.0, order);
        // The predictor a gives z^10 - a[1] z^9 - ... - a[10]. Coefficient i belongs to z^(i-1),
        // which reverses the order: coefficient 10 is -a[1] and coefficient 1 is -a[10].
        for (long i = 1; i <= order; ++i)
            polynomial->coefficients[i] = -a[order - i + 1];
        polynomial->coefficients[order + 1] = 1.0;
        polynomials.push_back(std::move(polynomial));
    }
    return polynomials;
}

TEST_F(RootsTest, FinderAgreesWithTheEigenvalueRoutineOnThePolynomialsOfSpeech) {
    // Recorded speech where it is installed, and always a vowel in noise whose resonances glide.
    std::vector<Owned<Sound>> sounds;
    const char *folder = "/usr/share/pocketsphinx/test/data/librivox";
    std::error_code error;
    // Given an error code, the iterator is empty when the folder does not exist, where it would
    // otherwise throw. The test then runs on the synthetic vowel alone.
    for (const auto &entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".wav")
            if (auto recording = Sound_readFromSoundFile({entry.path()}))
                sounds.push_back(std::move(recording));
    // A recording that could not be read was passed over above, and its message must not stay
    // behind.
    Melder_clearError();
    auto glide = Sound_createSimple(0.0, 3.0, 16000.0);
    double y1 = 0.0, y2 = 0.0, z1 = 0.0, z2 = 0.0;
    for (long i = 1; i <= glide->nx; ++i) {
        // The first resonance rises from 300 to 800 Hz while the second falls from 2500 to 1300
        // Hz.
        const double t = (i - 1) / 16000.0, f1 = 300.0 + 500.0 * t / 3.0, f2 = 2500.0 - 1200.0 * t / 3.0;
        // A pulse every 160 samples at 16000 Hz is a voice of 100 Hz.
        const double pulse = i % 160 == 1 ? 1.0 : 0.0, noise = 0.01 * NUMrandomGauss(0.0, 1.0);
        const double r1 = 0.97, r2 = 0.95;
        // A two-pole resonator: its poles have radius r1 and angle 2 pi f1 / 16000, and a radius
        // below 1 makes the ringing die out. The result is fed through a second one below.
        const double y = pulse + noise + 2 * r1 * std::cos(2 * std::numbers::pi * f1 / 16000.0) * y1 - r1 * r1 * y2;
        const double z = y + 2 * r2 * std::cos(2 * std::numbers::pi * f2 / 16000.0) * z1 - r2 * r2 * z2;
        // The older value is shifted first; the other way round y2 would receive the new sample.
        y2 = y1;
        y1 = y;
        z2 = z1;
        z1 = z;
        glide->z[1][i] = static_cast<float>(z);
    }
    sounds.push_back(std::move(glide));
    long count = 0;
    double largest = 0.0;
    for (const Owned<Sound> &sound : sounds) {
        // A finder per sound, kept from frame to frame, so that neighbouring frames with similar
        // roots profit from a warm start.
        PolynomialRootFinder finder(10);
        for (const Owned<Polynomial> &polynomial : burgPolynomials(*sound)) {
            auto expected = Polynomial_to_Roots(*polynomial);
            ASSERT_TRUE(expected);
            Roots *found = finder.solve(*polynomial);
            ASSERT_TRUE(found);
            EXPECT_TRUE(isArrangedInPairs(*found));
            largest = std::max(largest, largestRelativeDistance({expected->v.begin(), expected->v.end()}, *found));
            ++count;
        }
        // The count runs on over all sounds so far. The division is whole: after 450 polynomials
        // the limit is 5, so at most four fallbacks pass for the sound at hand.
        EXPECT_LT(finder.numberOfFallbacks(), 1 + count / 100);
    }
    // The three seconds of vowel alone give about 470 frames, so this holds without recordings.
    EXPECT_GT(count, 400);
    EXPECT_LT(largest, 1e-13) << count << " polynomials";
}

TEST_F(RootsTest, IgnoresZeroHighestCoefficientsAndRefusesWhatHasNoRoots) {
    auto me = Polynomial_createFromString(0.0, 1.0, "2 -3 1 5");
    // What is left is x^2 - 3x + 2 with the roots 1 and 2. The zero has to be skipped, since
    // scaling by the highest coefficient would divide by it.
    me->coefficients[4] = 0.0;  // as "Draw basis function..." leaves it
    auto roots = Polynomial_to_Roots(*me);
    ASSERT_TRUE(roots);
    ASSERT_EQ(roots->max, 2);
    EXPECT_NEAR(sortedRealParts(*roots)[0], 1.0, 1e-14);
    EXPECT_NEAR(sortedRealParts(*roots)[1], 2.0, 1e-14);
    EXPECT_FALSE(Polynomial_to_Roots(*Polynomial_createFromString(0.0, 1.0, "3")));
    me->coefficients[4] = 0.0;
    me->coefficients[3] = 0.0;
    // Now the constant 2 is all that remains, under three zeros, and a constant has no roots to
    // return.
    me->coefficients[2] = 0.0;
    EXPECT_FALSE(Polynomial_to_Roots(*me));
    me->coefficients[2] = NUMundefined;
    EXPECT_FALSE(Polynomial_to_Roots(*me));
    me->coefficients[2] = std::nan("");
    EXPECT_FALSE(Polynomial_to_Roots(*me));
    // The refusals above return null without a message, so a caller has to test the result itself.
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(RootsTest, ReflectsRootsIntoTheUnitCircleAndMakesSpectraOfThem) {
    auto me = Roots_create(3);
    ASSERT_TRUE(Roots_setRoot(*me, 1, 2.0, 0.0));
    ASSERT_TRUE(Roots_setRoot(*me, 2, 0.0, 1.0));
    ASSERT_TRUE(Roots_setRoot(*me, 3, 1.0, 1.0));
    EXPECT_FALSE(Roots_setRoot(*me, 4, 0.0, 0.0));
    EXPECT_NE(Melder_getError().find("Roots_setRoot: index must be in interval [1, 3]."), std::string::npos);
    // A root outside the circle is replaced by 1 / conj(z), which keeps its angle: 2 becomes 0.5,
    // and 1 + i becomes (1 + i) / 2. The root i lies on the circle and stays.
    Roots_fixIntoUnitCircle(*me);
    EXPECT_EQ(me->v[1], std::complex<double>(0.5, 0.0));
    EXPECT_EQ(me->v[2], std::complex<double>(0.0, 1.0));
    EXPECT_NEAR(me->v[3].real(), 0.5, 1e-15);
    EXPECT_NEAR(me->v[3].imag(), 0.5, 1e-15);
    Melder_clearError();
    EXPECT_EQ(Roots_getRoot(*me, 0).real(), NUMundefined);
    EXPECT_NE(Melder_getError().find("Roots_getRoot: root index out of range."), std::string::npos);
    Melder_clearError();
    // The monic polynomial z - 1 on the unit circle: 0 at 0 Hz, -2 at the Nyquist frequency.
    auto one = Roots_create(1);
    one->v[1] = 1.0;
    // Eleven frequencies from 0 to 5000 Hz are 500 Hz apart; they run along the upper half of a
    // circle of radius 1, from z = 1 to z = -1.
    auto spectrum = Roots_to_Spectrum(*one, 5000.0, 11, 1.0);
    ASSERT_TRUE(spectrum);
    EXPECT_EQ(spectrum->z[1][1], 0.0f);
    EXPECT_EQ(spectrum->z[1][11], -2.0f);
    // The sine of the rounded half turn is not quite 0, so the imaginary part gets a tolerance.
    EXPECT_NEAR(spectrum->z[2][11], 0.0, 1e-15);
    EXPECT_EQ(spectrum->xmax, 5000.0);
    // The polynomial -1 + z gives the same values.
    auto polynomial = Polynomial_to_Spectrum(*Polynomial_createFromString(-1.0, 1.0, "-1 1"), 5000.0, 11, 1.0);
    ASSERT_TRUE(polynomial);
    for (long k = 1; k <= 11; ++k) {
        EXPECT_NEAR(polynomial->z[1][k], spectrum->z[1][k], 1e-6) << k;
        EXPECT_NEAR(polynomial->z[2][k], spectrum->z[2][k], 1e-6) << k;
    }
    // On a circle of negative radius z = -e^(iφ): -2 at 0 Hz, 0 at the Nyquist frequency.
    auto inverted = Roots_to_Spectrum(*one, 5000.0, 11, -1.0);
    ASSERT_TRUE(inverted);
    EXPECT_EQ(inverted->z[1][1], -2.0f);
    EXPECT_NEAR(inverted->z[1][11], 0.0, 1e-15);
    // Bin 6 is 2500 Hz, a quarter turn, so z - 1 = -1 - i.
    EXPECT_NEAR(inverted->z[2][6], -1.0, 1e-7);  // z = -i
    // A single frequency cannot span the range from 0 to the Nyquist frequency.
    EXPECT_FALSE(Roots_to_Spectrum(*one, 5000.0, 1, 1.0));
    EXPECT_FALSE(Polynomial_to_Spectrum(*Polynomial_createFromString(-1.0, 1.0, "-1 1"), 5000.0, 1, 1.0));
    EXPECT_NE(Melder_getError().find("Polynomial_to_Spectrum: numberOfFrequencies must be greater or equal 2."),
              std::string::npos);
}

TEST_F(RootsTest, RoundTripsThroughFilesAndRefusesRootsThatDoNotMatchTheirCount) {
    auto me = Roots_create(2);
    me->v[1] = {0.5, -0.25};
    me->v[2] = {-1.0, 3.0};
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    // Two 4-byte integers and, for each root, two 8-byte numbers: 40 bytes.
    EXPECT_EQ(binary.contents().size(), 4 + 4 + 2 * 16u);
    const std::string written = text.contents();
    EXPECT_NE(written.find("v []: \n    v [1] = 0.5 + -0.25 i \n"), std::string::npos) << written;
    Roots fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    // In turn: two roots announced but numbers for one, an index range that starts at 0 instead of
    // 1, and a negative upper index.
    for (const char *bad : {"1 2 0.5 1", "0 1 1 1 2 2", "1 -3"}) {
        MemoryFile file(bad);
        Roots roots;
        EXPECT_FALSE(Data_readAscii(roots, file.stream, 0)) << bad;
        Melder_clearError();
    }
}

TEST_F(RootsTest, DrawsRootsOnTheRealAxisInAWidenedWindow) {
    auto roots = Polynomial_to_Roots(*Polynomial_createFromString(0.0, 1.0, "2 -3 1"));
    DrawingCatcher g;
    const int fontSize = Graphics_getFontSize(g);
    // With all four limits at 0 the window is fitted to the roots, here 1 and 2 on the real axis.
    Roots_draw(*roots, g, 0.0, 0.0, 0.0, 0.0, "*", fontSize + 6, true);
    Graphics_setInnerViewport(g);
    const auto window = Graphics_getWindow(g);
    EXPECT_NEAR(window.x1, 1.0, 1e-12);
    EXPECT_NEAR(window.x2, 2.0, 1e-12);
    // Both imaginary parts are 0, which would leave a window without height, so it is widened by 1
    // on either side.
    EXPECT_EQ(window.y1, -1.0);
    EXPECT_EQ(window.y2, 1.0);
    // The roots were drawn in a larger size, and the drawing must put the old font size back.
    EXPECT_EQ(Graphics_getFontSize(g), fontSize);
}

}  // namespace
