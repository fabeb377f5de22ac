#include "analysis/series/Roots.h"

#include "analysis/spectrum/Spectrum.h"
#include "graphics/TextAttributes.h"
#include "support/DrawingCatcher.h"
#include "support/MemoryFile.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct RootsTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

std::vector<double> sortedRealParts(const Roots &me) {
    std::vector<double> parts;
    for (long i = 1; i <= me.max; ++i)
        parts.push_back(me.v[i].real());
    std::sort(parts.begin(), parts.end());
    return parts;
}

TEST_F(RootsTest, FindsAndPolishesRealAndComplexRoots) {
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
    EXPECT_NEAR(std::fabs(pair->v[1].imag()), 1.0, 1e-15);
    EXPECT_NEAR(pair->v[1].real(), 0.0, 1e-15);
    EXPECT_EQ(pair->v[2], std::conj(pair->v[1]));  // the polished conjugate, exactly

    // A root of x^6 - 1 at each sixth of the circle.
    auto sixth = Polynomial_to_Roots(*Polynomial_createFromString(-1.0, 1.0, "-1 0 0 0 0 0 1"));
    ASSERT_TRUE(sixth);
    for (long i = 1; i <= 6; ++i)
        EXPECT_NEAR(std::abs(sixth->v[i]), 1.0, 1e-14);
    EXPECT_NEAR(std::abs(Roots_evaluate_z(*sixth, {2.0, 0.0})), 63.0, 1e-12);
}

TEST_F(RootsTest, IgnoresZeroHighestCoefficientsAndRefusesWhatHasNoRoots) {
    auto me = Polynomial_createFromString(0.0, 1.0, "2 -3 1 5");
    me->coefficients[4] = 0.0;  // as "Draw basis function..." leaves it
    auto roots = Polynomial_to_Roots(*me);
    ASSERT_TRUE(roots);
    ASSERT_EQ(roots->max, 2);
    EXPECT_NEAR(sortedRealParts(*roots)[0], 1.0, 1e-14);
    EXPECT_NEAR(sortedRealParts(*roots)[1], 2.0, 1e-14);
    EXPECT_FALSE(Polynomial_to_Roots(*Polynomial_createFromString(0.0, 1.0, "3")));
    me->coefficients[4] = 0.0;
    me->coefficients[3] = 0.0;
    me->coefficients[2] = 0.0;
    EXPECT_FALSE(Polynomial_to_Roots(*me));
    me->coefficients[2] = NUMundefined;
    EXPECT_FALSE(Polynomial_to_Roots(*me));
    me->coefficients[2] = std::nan("");
    EXPECT_FALSE(Polynomial_to_Roots(*me));
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(RootsTest, ReflectsRootsIntoTheUnitCircleAndMakesSpectraOfThem) {
    auto me = Roots_create(3);
    ASSERT_TRUE(Roots_setRoot(*me, 1, 2.0, 0.0));
    ASSERT_TRUE(Roots_setRoot(*me, 2, 0.0, 1.0));
    ASSERT_TRUE(Roots_setRoot(*me, 3, 1.0, 1.0));
    EXPECT_FALSE(Roots_setRoot(*me, 4, 0.0, 0.0));
    EXPECT_NE(Melder_getError().find("Roots_setRoot: index must be in interval [1, 3]."), std::string::npos);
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
    auto spectrum = Roots_to_Spectrum(*one, 5000.0, 11, 1.0);
    ASSERT_TRUE(spectrum);
    EXPECT_EQ(spectrum->z[1][1], 0.0f);
    EXPECT_EQ(spectrum->z[1][11], -2.0f);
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
    EXPECT_NEAR(inverted->z[2][6], -1.0, 1e-7);  // z = -i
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
    EXPECT_EQ(binary.contents().size(), 4 + 4 + 2 * 16u);
    const std::string written = text.contents();
    EXPECT_NE(written.find("v []: \n    v [1] = 0.5 + -0.25 i \n"), std::string::npos) << written;
    Roots fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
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
    Roots_draw(*roots, g, 0.0, 0.0, 0.0, 0.0, "*", fontSize + 6, true);
    Graphics_setInnerViewport(g);
    const auto window = Graphics_getWindow(g);
    EXPECT_NEAR(window.x1, 1.0, 1e-12);
    EXPECT_NEAR(window.x2, 2.0, 1e-12);
    EXPECT_EQ(window.y1, -1.0);
    EXPECT_EQ(window.y2, 1.0);
    EXPECT_EQ(Graphics_getFontSize(g), fontSize);
}

}  // namespace
