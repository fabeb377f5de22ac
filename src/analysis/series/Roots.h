#pragma once

// `ComplexVector`, complex numbers over an index range, and `Roots`, the complex roots of a polynomial: found as the
// eigenvalues of its companion matrix and polished by Newton's method on the polynomial itself. The formant and
// linear-prediction analyses reflect roots outside the unit circle back inside before reading frequencies from them.

#include "analysis/series/Polynomial.h"
#include "graphics/Graphics.h"

#include <complex>
#include <string_view>

extern const ClassRecord classComplexVector, classRoots;

struct ComplexVector : Data {
    THING_CLASS(ComplexVector)
    long min = 1, max = 0;
    Array<std::complex<double>> v;  ///< [min..max]; empty when max < min

    void visitFields(FieldVisitor &v) override;
};

/// Zeroed elements min..max.
[[nodiscard]] bool ComplexVector_init(ComplexVector &me, long min, long max);

/// The roots v[1..max] (min is 1).
struct Roots : ComplexVector {
    THING_CLASS(Roots)
    bool isConsistent() const override;
};

/// numberOfRoots zero roots.
[[nodiscard]] Owned<Roots> Roots_create(long numberOfRoots);
long Roots_getNumberOfRoots(const Roots &me);
/// Undefined parts, with "Roots_getRoot: root index out of range." on the error stack, for an index outside 1..max.
std::complex<double> Roots_getRoot(const Roots &me, long index);
/// Fails with "Roots_setRoot: index must be in interval [1, %d]." for an index outside min..max.
[[nodiscard]] bool Roots_setRoot(Roots &me, long index, double re, double im);

/// The roots of the polynomial, polished, in the order of the eigenvalue routine. Highest coefficients that are 0 do
/// not count. Null without a message for a constant, for coefficients that are not finite, and when the eigenvalue
/// routine does not converge: callers read null as a polynomial without roots.
[[nodiscard]] Owned<Roots> Polynomial_to_Roots(const Polynomial &me);
/// Finds the roots of polynomials of one degree in turn, as those of successive analysis frames come: each by the
/// Aberth-Ehrlich iteration, started from the roots of the polynomial before (slightly turned, so that a real pair can
/// become a complex one), then polished as `Polynomial_to_Roots` polishes. A polynomial of another degree, one on which
/// the iteration does not settle, and one with roots that are hard to tell real or complex (a near-double real root)
/// go to `Polynomial_to_Roots`. Nothing is allocated after construction but for those.
class PolynomialRootFinder {
public:
    /// For polynomials of degree `degree` >= 1. Throws `OutOfMemory`.
    explicit PolynomialRootFinder(long degree);

    /// The polished roots, equal to those of `Polynomial_to_Roots` within rounding; a complex root is followed by its
    /// exact conjugate and real roots have imaginary part 0, though the order may differ. Null where
    /// `Polynomial_to_Roots` gives null. The roots are the finder's, valid until the next call, and may be changed.
    Roots *solve(const Polynomial &me);

    /// How many polynomials went to `Polynomial_to_Roots`.
    long numberOfFallbacks() const { return fallbacks_; }

private:
    bool iterate(const double *c, bool warm);
    bool arrange();

    long degree_;
    Owned<Roots> roots_, fallbackRoots_;
    Array<std::complex<double>> z_, previous_;  ///< [1..degree]
    Array<unsigned char> settled_, used_;       ///< [1..degree]
    Array<double> differences_;                 ///< [1..3 degree], for the distances between roots
    bool havePrevious_ = false;
    long fallbacks_ = 0;
};

/// Newton polishing in place: real roots as real, complex roots as complex, at most 80 steps each; the exact
/// conjugate that follows a complex root becomes the conjugate of its polished value.
void Roots_and_Polynomial_polish(Roots &me, const Polynomial &polynomial);
/// Every root z with |z| > 1 becomes 1 / conj(z); roots on or inside the unit circle stay.
void Roots_fixIntoUnitCircle(Roots &me);
/// The product of (z - root) over all roots: the value of the monic polynomial with these roots.
std::complex<double> Roots_evaluate_z(const Roots &me, std::complex<double> z);

/// The values of `Roots_evaluate_z` on the circle of the radius from angle 0 to π, as `Polynomial_to_Spectrum` does.
[[nodiscard]] Owned<Spectrum> Roots_to_Spectrum(const Roots &me, double nyquistFrequency, long numberOfFrequencies,
                                                double radius);

/// The symbol at every root within the window rmin..rmax x imin..imax (an empty range: that of the roots, widened by
/// 1 on each side when nearly empty), in the inner viewport at the given font size.
void Roots_draw(const Roots &me, Graphics &g, double rmin, double rmax, double imin, double imax,
                std::string_view symbol, double fontSize, bool garnish);
