#pragma once

/// Sets (re, im) to e^(-2πi numerator / denominator), for numerator ≥ 0 and denominator ≥ 1: the cosine and minus the
/// sine of that fraction of a turn, exact at every eighth of a turn and symmetric about them, so that transforms built
/// from these values treat mirrored frequencies alike.
void NUMunitRoot(long numerator, long denominator, double &re, double &im);
