/*
 * Produces uniform fractions from one lagged generator and derives the other distributions from
 * them. Every draw passes through NUMrandomFraction, which seeds the generator if needed and then
 * calls fraction(), which in turn steps the table with next(). The Gaussian and Poisson functions
 * also keep state between calls, so what a call returns depends on the calls before it.
 */
#include "sys/num/Random.h"

#include "sys/Numbers.h"
#include "sys/num/SpecialFunctions.h"

#include <cmath>
#include <ctime>
#include <limits>

namespace {

constexpr double ulp = 1.0 / (1L << 52);  // 2^−52
constexpr int TT = 70;                    // how often each bit of the seed is worked in

/// (x + y) mod 1, for x and y in [0, 1).
double modSum(double x, double y) {
    // The sum stays below 2, so one subtraction is enough: 0.75 + 0.5 gives 0.25.
    const double sum = x + y;
    return sum >= 1.0 ? sum - 1.0 : sum;
}

NUMrandomGenerator theGenerator;
bool theGeneratorIsSeeded = false;

// The saved deviate is kept unscaled, so that the call that uses it can apply its own mean and
// standard deviation.
struct GaussState {
    bool haveSaved = false;
    double saved = 0.0;
} theGauss;

struct PoissonState {
    // No mean equals NaN, so the first draw computes the state whatever its mean (even a negative one).
    double mean = std::numeric_limits<double>::quiet_NaN();
    // g holds exp(-mean) for means below 8 and a logarithmic term for the others. The two cannot
    // be confused, because a change of mean recomputes it.
    double g = 0.0, sq = 0.0, alxm = 0.0;
} thePoisson;

}  // namespace

void NUMrandomGenerator::restart(std::uint32_t seed) {
    // Each value carries a count of units in the last place, ul, beside it, so that the additions below stay exact.
    constexpr int size = KK + KK - 1;
    double u[size], ul[size];
    unsigned long s = seed;
    double ss = 2.0 * ulp * (static_cast<double>(s) + 2.0);
    for (int j = 0; j < KK; ++j) {
        u[j] = ss;
        ul[j] = 0.0;
        ss += ss;
        if (ss >= 1.0)
            ss -= 1.0 - 2.0 * ulp;
    }
    for (int j = KK; j < size; ++j)
        u[j] = ul[j] = 0.0;
    // This makes u[1] the only odd multiple of ulp; ul records that oddness, here and in the steps
    // below.
    u[1] += ulp;
    ul[1] = ulp;
    // Each pass squares a polynomial with coefficients u, and multiplies it by z if the current
    // seed bit is 1. t counts down only once s has become 0, so seed 5, with three bits, takes 3 +
    // 69 = 72 passes.
    for (int t = TT - 1; t > 0;) {
        // Runs downwards so that each u[j] is read before a doubled index overwrites it.
        for (int j = KK - 1; j > 0; --j) {
            ul[j + j] = ul[j];
            u[j + j] = u[j];
        }
        for (int j = size - 1; j > KK - LL; j -= 2) {
            ul[size - j] = 0.0;
            u[size - j] = u[j] - ul[j];
        }
        // Folds the places from KK on back into the lower ones. It must run from the top, since a
        // fold can land at KK or above: 198 goes to 135, which is folded in its turn.
        for (int j = size - 1; j >= KK; --j)
            if (ul[j] != 0.0) {
                ul[j - (KK - LL)] = ulp - ul[j - (KK - LL)];
                u[j - (KK - LL)] = modSum(u[j - (KK - LL)], u[j]);
                ul[j - KK] = ulp - ul[j - KK];
                u[j - KK] = modSum(u[j - KK], u[j]);
            }
        if (s % 2 == 1) {
            for (int j = KK; j > 0; --j) {
                ul[j] = ul[j - 1];
                u[j] = u[j - 1];
            }
            ul[0] = ul[KK];
            u[0] = u[KK];
            if (ul[KK] != 0.0) {
                ul[LL] = ulp - ul[LL];
                u[LL] = modSum(u[LL], u[KK]);
            }
        }
        if (s != 0)
            s >>= 1;
        else
            --t;
    }
    for (int j = 0; j < LL; ++j)
        ran_u[j + KK - LL] = u[j];
    for (int j = LL; j < KK; ++j)
        ran_u[j - LL] = u[j];
    a = 0;
    b = KK - LL;
    count = 0;
}

double NUMrandomGenerator::next() {
    if (a == KK)
        a = 0;
    if (b == KK)
        b = 0;
    // ran_u[a] holds x(n − 100) and ran_u[b] holds x(n − 37); the new value replaces the older
    // one, which is no longer needed. Both indices advance together and wrap at KK, so their
    // distance must not be disturbed.
    const double value = modSum(ran_u[a], ran_u[b]);
    ran_u[a] = value;
    ++a;
    ++b;
    return value;
}

double NUMrandomGenerator::fraction() {
    constexpr int used = 100, passedOver = 909;
    const double value = next();
    // The value was taken before the skipping, so the hundredth is still returned and only later
    // draws are affected.
    if (++count == used) {
        for (int i = 0; i < passedOver; ++i)
            next();
        count = 0;
    }
    return value;
}

void NUMrandom_initWithSeed(std::uint32_t seed) {
    theGenerator.restart(seed);
    theGeneratorIsSeeded = true;
    // The Poisson state can stay, as it depends on the mean alone and not on earlier draws.
    theGauss.haveSaved = false;
}

double NUMrandomFraction() {
    if (!theGeneratorIsSeeded)
        NUMrandom_initWithSeed(static_cast<std::uint32_t>(std::time(nullptr)));
    return theGenerator.fraction();
}

double NUMrandomUniform(double lo, double hi) {
    return lo + NUMrandomFraction() * (hi - lo);
}

long NUMrandomInteger(long lo, long hi) {
    // The truncated product is never negative when lo <= hi, so a negative lo works too: for
    // −2..1, a fraction of 0.3 gives 1.2, then 1, and the result is −1.
    return lo + static_cast<long>(NUMrandomFraction() * static_cast<double>(hi - lo + 1));
}

double NUMrandomGauss(double mean, double standardDeviation) {
    if (theGauss.haveSaved) {
        theGauss.haveSaved = false;
        return mean + standardDeviation * theGauss.saved;
    }
    double p, r, rsq;
    // Points outside the unit circle are drawn again, so the number of fractions used varies.
    do {
        p = 2.0 * NUMrandomFraction() - 1.0;
        r = 2.0 * NUMrandomFraction() - 1.0;
        rsq = p * p + r * r;
    } while (rsq >= 1.0);
    double value = 0.0;
    theGauss.saved = 0.0;
    // At the exact centre the logarithm would be infinite; both deviates are then 0.
    if (rsq != 0.0) {
        const double fac = std::sqrt(-2.0 * std::log(rsq) / rsq);
        theGauss.saved = r * fac;
        value = p * fac;
    }
    theGauss.haveSaved = true;
    return mean + standardDeviation * value;
}

double NUMrandomPoisson(double mean) {
    PoissonState &state = thePoisson;
    if (mean < 8.0) {
        if (mean != state.mean) {
            state.mean = mean;
            state.g = std::exp(-mean);
        }
        // em starts at −1 so that a first product at or below g counts as 0. For mean 1, g is
        // about 0.368: fractions 0.5 and 0.6 give products 0.5 and 0.3, and the result is 1.
        double em = -1.0, t = 1.0;
        do {
            em += 1.0;
            t *= NUMrandomFraction();
        } while (t > state.g);
        return em;
    }
    if (mean != state.mean) {
        state.mean = mean;
        state.sq = std::sqrt(2.0 * mean);
        state.alxm = std::log(mean);
        state.g = mean * state.alxm - NUMlnGamma(mean + 1.0);
    }
    double em, t;
    do {
        double y;
        do {
            y = std::tan(NUMpi * NUMrandomFraction());
            em = state.sq * y + mean;
        } while (em < 0.0);
        em = std::floor(em);
        // t compares the Poisson probability of em with the Lorentzian it was drawn from, through
        // logarithms so that large factorials do not overflow.
        t = 0.9 * (1.0 + y * y) * std::exp(em * state.alxm - NUMlnGamma(em + 1.0) - state.g);
    } while (NUMrandomFraction() > t);
    return em;
}
