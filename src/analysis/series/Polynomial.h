#pragma once

// `Polynomial`, the power series c[1] + c[2] x + ... + c[n] x^(n-1) on a domain, with its algebra: derivative,
// primitive, area, products, long division, change of domain, monic scaling, and its values on a circle of the
// complex plane.

#include "analysis/series/FunctionTerms.h"

extern const ClassRecord classPolynomial;
struct Spectrum;

struct Polynomial : FunctionTerms {
    THING_CLASS(Polynomial)

    /// Horner's rule.
    double evaluate(double x) const override;
    std::complex<double> evaluateComplex(std::complex<double> z) const override;
    /// terms[i] = x^(i-1).
    void evaluateTerms(double x, ArrayView<double> terms) const override;
    /// The ends of x1..x2 and the real roots of the derivative that lie strictly between them.
    void getExtrema(double x1, double x2, double &xmin, double &ymin, double &xmax, double &ymax) const override;
};

/// degree + 1 zero coefficients (degree >= 0).
[[nodiscard]] Owned<Polynomial> Polynomial_create(double xmin, double xmax, long degree);
/// The numbers of the text, lowest order first, without trailing zeros (but at least one coefficient).
[[nodiscard]] Owned<Polynomial> Polynomial_createFromString(double xmin, double xmax, std::string_view text);

/// Divides every coefficient by the highest one, unless that is already 1 (or the polynomial is a constant).
void Polynomial_scaleCoefficients_monic(Polynomial &me);
/// The same function expressed on the domain xmin..xmax (xmin < xmax): the coefficients of p(s x + o), with
/// s = (old xmax - old xmin) / (xmax - xmin) and o = old xmin - xmin s.
[[nodiscard]] Owned<Polynomial> Polynomial_scaleX(const Polynomial &me, double xmin, double xmax);
/// p(r e^(i phi)) as its real and imaginary parts.
void Polynomial_evaluateAtRadiusAndAngle(const Polynomial &me, double r, double phi, double &re, double &im);
void Polynomial_evaluateWithDerivative_z(const Polynomial &me, std::complex<double> z, std::complex<double> &value,
                                         std::complex<double> &derivative);

/// Degree one lower (a constant gives the zero constant).
[[nodiscard]] Owned<Polynomial> Polynomial_getDerivative(const Polynomial &me);
/// Degree one higher, with constant term 0.
[[nodiscard]] Owned<Polynomial> Polynomial_getPrimitive(const Polynomial &me);
/// The integral from xmin to xmax (xmax <= xmin: over the domain); undefined if it cannot be computed.
double Polynomial_getArea(const Polynomial &me, double xmin, double xmax);

/// The product, on the intersection of the domains. Fails with "Polynomial2_multiply: domains do not overlap.".
[[nodiscard]] Owned<Polynomial> Polynomial2_multiply(const Polynomial &p1, const Polynomial &p2);
/// Long division of p1 by p2, both results on p1's domain; only those asked for (non-null) are made. The quotient has
/// degree max(deg p1 - deg p2, 0), the remainder a degree below p2's (a constant divisor leaves the remainder 0).
/// Highest coefficients of p2 that are 0 do not count; the zero polynomial is refused as a divisor.
[[nodiscard]] bool Polynomials_divide(const Polynomial &p1, const Polynomial &p2, Owned<Polynomial> *quotient,
                                      Owned<Polynomial> *remainder);

/// The values on the circle of the radius from angle 0 to π as a Spectrum from 0 to nyquistFrequency (Hz): bin i holds
/// p(radius e^(iφ)) at φ = (i - 1) π / (numberOfFrequencies - 1). Fails for fewer than two frequencies.
[[nodiscard]] Owned<Spectrum> Polynomial_to_Spectrum(const Polynomial &me, double nyquistFrequency,
                                                     long numberOfFrequencies, double radius);

/// The three-term step shared with the orthogonal series: from the coefficients q[1..k] of q and dq[1..k-1] of q',
/// the k + 1 coefficients r[1..k+1] of (a x + b) q(x) + c q'(x). Requires k > 1.
void FunctionTerms_threeTermStep(ArrayView<const double> q, ArrayView<const double> dq, ArrayView<double> r, double a,
                                 double b, double c);

/// Newton's method on p from x, at most maxit steps; stops (true) when |p| grows again, going back one step, or
/// where p' is 0. False after maxit steps, with the last point.
bool Polynomial_polishRealRoot(const Polynomial &me, double &x, long maxit);
bool Polynomial_polishComplexRoot(const Polynomial &me, std::complex<double> &z, long maxit);
