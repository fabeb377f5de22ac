#pragma once

#include "sys/Thing.h"

/// The "Polynomial" pull-down of the New menu, with the creation of a Polynomial, the two series and the two splines.
void lirbo_FunctionTerms_addNewCommands();
/// The actions of ChebyshevSeries, LegendreSeries, ISpline and MSpline.
void lirbo_Series_addActions();
/// The actions of Polynomial, of Roots, and of a Roots with a Polynomial.
void lirbo_Polynomial_addActions();
