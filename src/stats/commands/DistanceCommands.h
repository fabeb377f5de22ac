#pragma once

// The commands of distances: individual-differences scaling, its analytic start and its variance accounted for,
// monotone regression on a Dissimilarity, and the conversions.

/// The Distance's own actions: the table commands, INDSCAL, the qmx start and the conversions.
void lirbo_Distance_addActions();
/// The Distances with a Configuration, a Dissimilarity or a Salience: fits, VAF queries and monotone regression.
void lirbo_Distance_addCombinationCommands();
