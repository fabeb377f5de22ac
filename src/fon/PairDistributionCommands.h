#pragma once

// The commands of pair distributions: drawing pairs of strings and the fraction correct of learners; and of
// parametrized curves: drawing them.

/// PairDistribution alone, and ParamCurve alone.
void lirbo_PairDistribution_addActions();
void lirbo_ParamCurve_addActions();
/// Matrix & Sound "To ParamCurve" and PairDistribution & Distributions "Get fraction correct...".
void lirbo_PairDistribution_addPairActions();
