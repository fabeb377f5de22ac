#pragma once

// `FunctionTerms`, a function of one variable on the domain xmin..xmax stored as a finite list of coefficients: the
// sum of coefficient i times basis function i. Polynomials, the orthogonal series and the splines are its kinds; each
// fills in the evaluation of its own basis functions.

#include "graphics/Graphics.h"
#include "sound/Function.h"
#include "sys/Array.h"

#include <complex>
#include <string_view>

extern const ClassRecord classFunctionTerms;

struct FunctionTerms : Function {
    THING_CLASS(FunctionTerms)
    long numberOfCoefficients = 0;
    Array<double> coefficients;  ///< [1..numberOfCoefficients]; coefficient i belongs to basis function i

    void visitFields(FieldVisitor &v) override;
    /// Refuses a file without coefficients.
    bool isConsistent() const override;
    std::optional<double> valueAtX(double x) const override { return evaluate(x); }

    /// The function's value at x; undefined here.
    virtual double evaluate(double x) const;
    /// The value at the complex point z; undefined here.
    virtual std::complex<double> evaluateComplex(std::complex<double> z) const;
    /// The value of every basis function at x, in terms[1..numberOfCoefficients]; undefined here.
    virtual void evaluateTerms(double x, ArrayView<double> terms) const;
    /// The smallest and largest values over x1..x2 and where they lie; here by a search over 1000 points.
    virtual void getExtrema(double x1, double x2, double &xmin, double &ymin, double &xmax, double &ymax) const;
    /// numberOfCoefficients - 1 here.
    virtual long getDegree() const { return numberOfCoefficients - 1; }
};

/// Sets the domain and makes numberOfCoefficients zero coefficients (at least 1).
[[nodiscard]] bool FunctionTerms_init(FunctionTerms &me, double xmin, double xmax, long numberOfCoefficients);
/// The coefficients are the numbers of the text (separated by blanks, commas or tabs), lowest order first; unless
/// allowTrailingZeros, trailing zero coefficients are dropped while more than one remains. A text without numbers
/// fails.
[[nodiscard]] bool FunctionTerms_initFromString(FunctionTerms &me, double xmin, double xmax, std::string_view text,
                                                bool allowTrailingZeros);
/// A new `Series` on xmin..xmax with the coefficients of the text, trailing zeros dropped as above; null on failure.
template <class Series>
[[nodiscard]] Owned<Series> FunctionTerms_createFromString(double xmin, double xmax, std::string_view text) {
    auto me = Thing_new<Series>();
    if (!FunctionTerms_initFromString(*me, xmin, xmax, text, false))
        return nullptr;
    return me;
}

long FunctionTerms_getDegree(const FunctionTerms &me);
double FunctionTerms_evaluate(const FunctionTerms &me, double x);
void FunctionTerms_setDomain(FunctionTerms &me, double xmin, double xmax);
/// Fails for an index outside 1..numberOfCoefficients, and when the highest coefficient would become 0.
[[nodiscard]] bool FunctionTerms_setCoefficient(FunctionTerms &me, long index, double value);

/// The generic search over 1000 points from x1 to x2, which every kind may fall back on.
void FunctionTerms_searchExtrema(const FunctionTerms &me, double x1, double x2, double &xmin, double &ymin,
                                 double &xmax, double &ymax);
/// The extrema over x1..x2; an interval whose end does not exceed its start is the domain.
void FunctionTerms_getExtrema(const FunctionTerms &me, double x1, double x2, double &xmin, double &ymin, double &xmax,
                              double &ymax);
double FunctionTerms_getMinimum(const FunctionTerms &me, double x1, double x2);
double FunctionTerms_getXOfMinimum(const FunctionTerms &me, double x1, double x2);
double FunctionTerms_getMaximum(const FunctionTerms &me, double x1, double x2);
double FunctionTerms_getXOfMaximum(const FunctionTerms &me, double x1, double x2);

/// The curve over xmin..xmax (empty or reversed: the domain; clipped to the domain unless `extrapolate`) as 1000
/// points, clipped to the band ymin..ymax (ymax <= ymin: the extrema of the curve, one below and one above the value of
/// a constant), in the inner viewport.
void FunctionTerms_draw(const FunctionTerms &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                        bool extrapolate, bool garnish);
/// Basis function `index` alone, drawn as `FunctionTerms_draw` does; nothing for an index out of range.
void FunctionTerms_drawBasisFunction(const FunctionTerms &me, Graphics &g, long index, double xmin, double xmax,
                                     double ymin, double ymax, bool extrapolate, bool garnish);

/// Draws the points (x[i], y[i]) as polylines clipped to the band ymin..ymax: each run of points inside the band is
/// one polyline, extended to the band's edge where the curve crosses it. Undefined values break the curve.
void FunctionTerms_drawClippedCurve(Graphics &g, ArrayView<const float> x, ArrayView<const float> y, double ymin,
                                    double ymax);
