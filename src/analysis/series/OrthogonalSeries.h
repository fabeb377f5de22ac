#pragma once

// The Legendre and Chebyshev series: `FunctionTerms` whose basis functions are the Legendre polynomials P0, P1, ...
// and the Chebyshev polynomials of the first kind T0, T1, ..., on the series' domain mapped linearly onto [-1, 1]:
// t = (2x - xmin - xmax) / (xmax - xmin). Coefficient i multiplies the basis function of degree i - 1.

#include "analysis/series/Polynomial.h"

extern const ClassRecord classLegendreSeries, classChebyshevSeries;

struct LegendreSeries : FunctionTerms {
    THING_CLASS(LegendreSeries)
    /// Undefined outside the domain, for the sum and the terms alike.
    double evaluate(double x) const override;
    void evaluateTerms(double x, ArrayView<double> terms) const override;
    /// Those of the series as a polynomial.
    void getExtrema(double x1, double x2, double &xmin, double &ymin, double &xmax, double &ymax) const override;
};

struct ChebyshevSeries : FunctionTerms {
    THING_CLASS(ChebyshevSeries)
    /// By Clenshaw's recurrence; undefined outside the domain, for the sum and the terms alike.
    double evaluate(double x) const override;
    void evaluateTerms(double x, ArrayView<double> terms) const override;
    void getExtrema(double x1, double x2, double &xmin, double &ymin, double &xmax, double &ymax) const override;
};

/// The coefficients are the numbers of the text without trailing zeros (at least one).
[[nodiscard]] Owned<LegendreSeries> LegendreSeries_createFromString(double xmin, double xmax, std::string_view text);
[[nodiscard]] Owned<ChebyshevSeries> ChebyshevSeries_createFromString(double xmin, double xmax, std::string_view text);
/// The same function in the power basis, on the series' domain.
[[nodiscard]] Owned<Polynomial> LegendreSeries_to_Polynomial(const LegendreSeries &me);
[[nodiscard]] Owned<Polynomial> ChebyshevSeries_to_Polynomial(const ChebyshevSeries &me);
