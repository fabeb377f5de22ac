#pragma once

#include "sys/Thing.h"

/// The actions that every kind of function series shares: drawing the function and its basis functions, the
/// coefficient, value and extremum queries, and changing the domain or a coefficient; ending in "Analyse".
void lirbo_FunctionTerms_addCommonActions(const ClassRecord &klas);
/// The shared function-series actions with those of splines: the knots, the order and a change of domain.
void lirbo_Spline_addCommonActions(const ClassRecord &klas);
/// The "Polynomial" pull-down of the New menu, with the creation of a Polynomial, the two series and the two splines.
void lirbo_FunctionTerms_addNewCommands();
/// The actions of ChebyshevSeries, LegendreSeries, ISpline and MSpline.
void lirbo_Series_addActions();
/// The actions of Polynomial, of Roots, and of a Roots with a Polynomial.
void lirbo_Polynomial_addActions();
