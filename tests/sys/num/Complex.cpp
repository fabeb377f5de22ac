/*
 * Checks complex arithmetic, modulus, square root and exponential. Quotients and moduli are
 * compared with the standard library, roots are squared again, and the remaining cases are small
 * enough to work out by hand.
 */
#include "sys/num/Complex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

TEST(Complex, DividesAndTakesModulusAndRootAsTheStandardLibraryDoes) {
    // Holds both signs, a zero part, a negative zero and parts near 1e300, whose squares would
    // overflow a double.
    const dcomplex values[] = {{3.0, 4.0}, {-1.5, 0.25}, {0.0, -2.0}, {1e-300, 1e300}, {-7.0, -0.0}, {2.0, -2.0}};
    for (dcomplex a : values)
        for (dcomplex b : values) {
            const std::complex<double> expected = std::complex<double>(a.re, a.im) / std::complex<double>(b.re, b.im);
            const dcomplex quotient = dcomplex_div(a, b);
            // The error is measured against the modulus of the whole quotient, since one part may
            // be tiny beside the other.
            EXPECT_NEAR(quotient.re, expected.real(), 1e-15 * std::abs(expected));
            EXPECT_NEAR(quotient.im, expected.imag(), 1e-15 * std::abs(expected));
        }
    for (dcomplex z : values) {
        EXPECT_DOUBLE_EQ(dcomplex_abs(z), std::hypot(z.re, z.im));
        const dcomplex root = dcomplex_sqrt(z), square = dcomplex_mul(root, root);
        // Of the two roots, the one whose real part is not negative is expected.
        EXPECT_GE(root.re, 0.0);
        EXPECT_NEAR(square.re, z.re, 1e-15 * dcomplex_abs(z));
        EXPECT_NEAR(square.im, z.im, 1e-15 * dcomplex_abs(z));
    }
    EXPECT_EQ(dcomplex_abs({0.0, -3.0}), 3.0);
    EXPECT_EQ(dcomplex_abs({-3.0, 0.0}), 3.0);
}

TEST(Complex, TakesTheRootsOfTheWorkedExamples) {
    const dcomplex root1 = dcomplex_sqrt({-4.0, 0.0}), root2 = dcomplex_sqrt({0.0, -2.0});
    EXPECT_EQ(root1.re, 0.0);
    EXPECT_EQ(root1.im, 2.0);
    // (1 - i)² = -2i.
    EXPECT_DOUBLE_EQ(root2.re, 1.0);
    EXPECT_DOUBLE_EQ(root2.im, -1.0);
    const dcomplex zero = dcomplex_sqrt({0.0, 0.0});
    EXPECT_EQ(zero.re, 0.0);
    EXPECT_EQ(zero.im, 0.0);
}

TEST(Complex, DoesArithmeticAndExponentials) {
    const dcomplex a = dcomplex_create(1.0, 2.0), b = dcomplex_create(3.0, -1.0);
    const dcomplex sum = dcomplex_add(a, b), difference = dcomplex_sub(a, b), product = dcomplex_mul(a, b);
    EXPECT_EQ(sum.re, 4.0);
    EXPECT_EQ(sum.im, 1.0);
    EXPECT_EQ(difference.re, -2.0);
    EXPECT_EQ(difference.im, 3.0);
    // (1 + 2i)(3 - i) = 3 - i + 6i + 2 = 5 + 5i.
    EXPECT_EQ(product.re, 5.0);
    EXPECT_EQ(product.im, 5.0);
    EXPECT_EQ(dcomplex_conjugate(a).im, -2.0);
    EXPECT_EQ(dcomplex_rmul(2.0, a).im, 4.0);
    const dcomplex e = dcomplex_exp({std::log(2.0), M_PI / 2.0});
    // A modulus of 2 turned by a quarter circle gives 2i; the rounded π leaves a tiny real part.
    EXPECT_NEAR(e.re, 0.0, 1e-15);
    EXPECT_DOUBLE_EQ(e.im, 2.0);
    const dcomplex infinite = dcomplex_div(a, {0.0, 0.0});  // not refused
    // Infinity and NaN both pass here.
    EXPECT_FALSE(std::isfinite(infinite.re));
}
