#pragma once

// Data sets to try scaling on at once: dissimilarities that are a monotone function of the letter R's distances, and
// eight sources that weigh the two dimensions of a grid differently, for individual-differences scaling.

#include "stats/scaling/Proximity.h"

/// δ = d² + 5 + u for the distances d of the 32 points of the letter R, u uniform in [0, noiseRange); named "R".
[[nodiscard]] Owned<Dissimilarity> Dissimilarity_createLetterRExample(double noiseRange);
/// The weights of eight sources for two dimensions, rows labelled "1" .. "8".
[[nodiscard]] Owned<Salience> Salience_createBrenstamUlfeExample();
/// Eight Dissimilarity tables named "1" .. "8", each the distances of the 3 x 3 grid with the dimensions weighted by
/// one source's saliences, plus symmetric noise uniform in [0, noiseRange); the collection is named "BrenstamUlfe".
[[nodiscard]] Owned<Collection> Distances_createIndscalExample(double noiseRange);
