#pragma once

// Random numbers: a lagged-Fibonacci generator of fractions, x(n) = (x(n − 100) + x(n − 37)) mod 1, initialised as in
// Knuth's floating-point version, of whose every 1009 values the first 100 are used. One generator serves the whole
// program; it is seeded from the clock at its first use, unless a seed was given before.

#include <cstdint>

class NUMrandomGenerator {
public:
    /// Starts the sequence that belongs to the seed.
    void restart(std::uint32_t seed);

    /// The next value of the sequence itself, in [0, 1).
    double next();

    /// The next value that is used, in [0, 1): after each 100 of them, 909 are passed over.
    double fraction();

private:
    static constexpr int KK = 100, LL = 37;
    double ran_u[KK] = {};
    int a = 0, b = KK - LL;
    int count = 0;  ///< of values used since the last ones passed over
};

/// Restarts the program's generator from a seed, so that the same draws follow; forgets the saved Gaussian value.
void NUMrandom_initWithSeed(std::uint32_t seed);
inline void NUMrandomRestart(std::uint32_t seed) {
    NUMrandom_initWithSeed(seed);
}

/// A fraction in [0, 1).
double NUMrandomFraction();
/// lo + fraction · (hi − lo): in [lo, hi), or lo if hi = lo.
double NUMrandomUniform(double lo, double hi);
/// lo + fraction · (hi − lo + 1), truncated towards zero: each of lo..hi equally often.
long NUMrandomInteger(long lo, long hi);
/// A normal deviate by the polar method. Every second call returns the second value of a pair, using no fractions.
double NUMrandomGauss(double mean, double standardDeviation);
/// A Poisson-distributed whole number ≥ 0, as a double: by multiplying fractions for a mean below 8, else by
/// rejection from a Lorentzian.
double NUMrandomPoisson(double mean);
