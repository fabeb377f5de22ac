#pragma once

// Splines: `FunctionTerms` whose basis functions are piecewise polynomials on a sequence of knots over the domain.
// `MSpline` has the M-splines, non-negative and each with area 1; `ISpline` the I-splines, their integrals, which
// rise from 0 to 1, so that a non-negative combination of them is monotone.

#include "analysis/series/FunctionTerms.h"

#include <string_view>

extern const ClassRecord classSpline, classMSpline, classISpline;

/// The full knot sequence repeats each end `order` times, so that the basis has order + (numberOfKnots - 2) functions.
struct Spline : FunctionTerms {
    THING_CLASS(Spline)
    long degree = 0;         ///< at most 20
    long numberOfKnots = 0;  ///< the distinct knots, both ends included
    Array<double> knots;     ///< [1..numberOfKnots]: xmin, the sorted interior knots, xmax

    void visitFields(FieldVisitor &v) override;
    /// Refuses fewer than two knots, knots out of order, a degree outside the kind's range, and a number of
    /// coefficients that the knots do not give.
    bool isConsistent() const override;
    /// 0 here.
    double evaluate(double x) const override;
    long getDegree() const override { return degree; }
    /// degree + 1 here.
    virtual long getOrder() const { return degree + 1; }
    /// The lowest degree of the kind.
    virtual long minimumDegree() const { return 0; }
};

struct MSpline : Spline {
    THING_CLASS(MSpline)
    /// 0 outside the domain.
    double evaluate(double x) const override;
    /// The basis functions inside the domain; outside it the terms are left as they are.
    void evaluateTerms(double x, ArrayView<double> terms) const override;
};

struct ISpline : Spline {
    THING_CLASS(ISpline)
    /// 0 outside the domain.
    double evaluate(double x) const override;
    void evaluateTerms(double x, ArrayView<double> terms) const override;
    long getOrder() const override { return degree; }
    long minimumDegree() const override { return 1; }
};

/// A spline of the degree (MSpline 0..20, ISpline 1..20), its coefficients the numbers of coefficientsText
/// (trailing zeros kept), its interior knots those of knotsText, sorted, all above xmin and none above xmax; there
/// must be exactly order + (number of interior knots) coefficients. Null with a message otherwise.
[[nodiscard]] Owned<MSpline> MSpline_createFromStrings(double xmin, double xmax, long degree,
                                                       std::string_view coefficientsText, std::string_view knotsText);
[[nodiscard]] Owned<ISpline> ISpline_createFromStrings(double xmin, double xmax, long degree,
                                                       std::string_view coefficientsText, std::string_view knotsText);
/// Sets the degree and the knots after the coefficients were set.
[[nodiscard]] bool Spline_init(Spline &me, long degree, std::string_view knotsText);
long Spline_getOrder(const Spline &me);
/// A copy on the domain xmin..xmax (xmin < xmax), the knots mapped linearly, the coefficients the same.
[[nodiscard]] Owned<Spline> Spline_scaleX(const Spline &me, double xmin, double xmax);
/// A mark on the top side at every knot in xmin..xmax (an empty range: the domain), labelled with the knots of the
/// full sequence that lie there when `garnish`.
void Spline_drawKnots(const Spline &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, bool garnish);

/// The M-spline basis function `index` of the order on the distinct knots t[1..K] (K >= 2), at x: undefined for an
/// index beyond K + order - 2, 0 outside its support; the last non-empty interval includes its right end.
double Spline_mSplineValue(ArrayView<const double> knots, long numberOfKnots, long order, long index, double x);
/// The I-spline basis function: 0 below its support, 1 above it.
double Spline_iSplineValue(ArrayView<const double> knots, long numberOfKnots, long order, long index, double x);
