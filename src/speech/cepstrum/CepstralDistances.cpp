/*
 * Compares the frames of two cepstral analyses pair by pair and finds a warping path through the
 * distances. Both public comparisons pass their own messages and regression function to one
 * template, which refuses unusable input, computes the regressions of all frames beforehand, fills
 * the DTW matrix and then has DTW_findPath work on it. Overloads of one small view hide the two
 * frame layouts from the distance loop. A refusal, a progress call that returns false or a failed
 * path search yields null rather than a partial result.
 */
#include "speech/cepstrum/CepstralDistances.h"

#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <cmath>

namespace {

/// The regression window in frames of the prototype, odd; 0 or 1 when it spans fewer than two frames. A window longer
/// than the whole sound leaves every frame at an edge, where the regression is 0, so it counts as that long.
long windowFrames(double regressionWindow, double dx, long numberOfFrames) {
    // The limit is applied while the quotient is still a double, because converting a double
    // beyond the range of long is undefined. Truncation precedes the step to an odd number: 0.056
    // s at 0.01 s per frame gives 5.6, so 5 frames, and 0.045 s gives 4, so 5 as well.
    const double longest = 2.0 * numberOfFrames + 1.0, frames = regressionWindow / dx;
    long w = static_cast<long>(frames < longest ? frames : longest);
    if (w % 2 == 0)
        ++w;
    return w;
}

/// The regression coefficients of every frame, rows [1..nx], columns [0..maximum].
template <class T, class Regression>
Array2D<double> allRegressions(const T &me, long maximum, long w, Regression regression) {
    Array2D<double> values({1, me.nx}, {0, maximum});
    for (long i = 1; i <= me.nx; ++i)
        regression(me, i, values[i], w);
    return values;
}

/// A frame's coefficients 1..n and its energy term, whichever class holds them.
struct FrameView {
    const float *c;  ///< c[0..n − 1] are the coefficients 1..n
    long n;
    double energy;
};

// The energy term is c[0], and a count of −1 marks a frame without it. With a count of 0 the
// pointer stands one past c[0], which is allowed because n = 0 keeps it from being read.
FrameView frameOf(const Cepstrumc &me, long i) {
    const Cepstrumc_Frame &f = me.frame[i];
    return {f.nCoefficients >= 0 ? &f.c[0] + 1 : nullptr, std::max(f.nCoefficients, 0L),
            f.nCoefficients >= 0 ? f.c[0] : 0.0};
}

// The energy term has its own field here and c starts at 1, so the address of c[1] is taken from
// one coefficient on.
FrameView frameOf(const CC &me, long i) {
    const CC_Frame &f = me.frame[i];
    return {f.numberOfCoefficients > 0 ? &f.c[1] : nullptr, f.numberOfCoefficients, f.c0};
}

template <class T, class Regression>
Owned<DTW> distances(const T &prototype, const T &candidate, long maximumOfPrototype, long maximumOfCandidate,
                     const CepstralDistanceSettings &s, const char *caller, const char *ordersMessage,
                     const char *windowMessage, void (*tellWindow)(long), Regression regression) {
    if (!s.check(caller))
        return nullptr;
    if (maximumOfPrototype != maximumOfCandidate)
        return Melder_error("{}", ordersMessage);
    const bool withRegression = s.regressionWeight != 0.0 || s.regressionLogEnergyWeight != 0.0;
    // The prototype's frame step sets the window for both analyses. A candidate with another step
    // is regressed over the same number of frames, thus over another duration, though its slopes
    // are divided by its own step.
    const long w = windowFrames(s.regressionWindow, prototype.dx, prototype.nx);
    if (withRegression && w < 2)
        return Melder_error("{}", windowMessage);
    if (s.regressionWeight != 0.0)
        tellWindow(w);
    auto me = DTW_create(prototype.xmin, prototype.xmax, prototype.nx, prototype.dx, prototype.x1, candidate.xmin,
                         candidate.xmax, candidate.nx, candidate.dx, candidate.x1);
    if (!me)
        return nullptr;
    const long maximum = maximumOfPrototype;
    Array2D<double> r1, r2;
    if (withRegression) {
        r1 = allRegressions(prototype, maximum, w, regression);
        r2 = allRegressions(candidate, maximum, w, regression);
    }
    // The check has made this sum positive, so the division below is defined. Weights 1 and 3,
    // with a squared coefficient difference of 4 and an energy difference of 2, give √((4 + 12) /
    // 4) = 2.
    const double sumOfWeights = s.cepstralWeight + s.logEnergyWeight + s.regressionWeight + s.regressionLogEnergyWeight;
    {
        ProgressScope progress;
        (void)Melder_progress(0.0, "{}", caller);
        for (long i = 1; i <= prototype.nx; ++i) {
            const FrameView a = frameOf(prototype, i);
            for (long j = 1; j <= candidate.nx; ++j) {
                const FrameView b = frameOf(candidate, j);
                // Frames may differ in length although the maxima agree; coefficients that one of
                // the two lacks add nothing, neither here nor in the regression sum.
                const long n = std::min(a.n, b.n);
                double d = 0.0;
                if (s.cepstralWeight != 0.0) {
                    double sum = 0.0;
                    for (long k = 1; k <= n; ++k) {
                        const double difference = static_cast<double>(a.c[k - 1]) - b.c[k - 1];
                        sum += difference * difference;
                    }
                    d += s.cepstralWeight * sum;
                }
                const double energyDifference = a.energy - b.energy;
                d += s.logEnergyWeight * energyDifference * energyDifference;
                if (s.regressionWeight != 0.0) {
                    double sum = 0.0;
                    for (long k = 1; k <= n; ++k) {
                        const double difference = r1[i][k] - r2[j][k];
                        sum += difference * difference;
                    }
                    d += s.regressionWeight * sum;
                }
                if (s.regressionLogEnergyWeight != 0.0) {
                    const double difference = r1[i][0] - r2[j][0];
                    d += s.regressionLogEnergyWeight * difference * difference;
                }
                me->z[i][j] = static_cast<float>(std::sqrt(d / sumOfWeights));
            }
            if (i % 10 == 1 &&
                !Melder_progress(0.999 * i / prototype.nx, "Calculate distances: frame {} from {}", i, prototype.nx))
                return nullptr;
        }
        (void)Melder_progress(1.0, "");
    }
    if (!DTW_findPath(*me, s.matchStart, s.matchEnd, s.slopeConstraint))
        return nullptr;
    return me;
}

}  // namespace

bool CepstralDistanceSettings::check(const char *caller) const {
    // The tests are phrased as negated conditions so that an undefined number is refused too.
    for (double weight : {cepstralWeight, logEnergyWeight, regressionWeight, regressionLogEnergyWeight})
        if (!(weight >= 0.0 && std::isfinite(weight)))
            return Melder_error("{}: the weights should not be negative.", caller);
    if (!(cepstralWeight + logEnergyWeight + regressionWeight + regressionLogEnergyWeight > 0.0))
        return Melder_error("{}: at least one weight should be positive.", caller);
    if (!(regressionWindow >= 0.0 && std::isfinite(regressionWindow)))
        return Melder_error("{}: the window for the regression coefficients should not be negative.", caller);
    return true;
}

namespace {

/// The regression coefficients of frame t over the frames t − h..t + h, as those of CC_getRegressionCoefficients, but
/// divided by the sum of the squares of −h..h.
void Cepstrumc_getRegressionCoefficients(const Cepstrumc &me, long frame, ArrayView<double> values, long windowFrames) {
    std::fill(values.begin(), values.end(), 0.0);
    const long h = windowFrames / 2;
    if (frame <= h || frame >= me.nx - h)
        return;
    // A frame without coefficients brings this to −1, so the loop over k does not run and the
    // zeros stay.
    long m = me.maxnCoefficients;
    for (long j = -h; j <= h; ++j)
        m = std::min(m, me.frame[frame + j].nCoefficients);
    // As the offsets are symmetric around 0, the quotient below is the least-squares slope per
    // frame, and dividing by dx makes it a slope per second. For h = 2 the divisor is 10: a
    // coefficient rising by 0.5 per frame sums to 5, giving 0.5 per frame, or 50 per second at a
    // step of 0.01 s.
    double sumOfSquares = 0.0;
    for (long j = -h; j <= h; ++j)
        sumOfSquares += static_cast<double>(j) * j;
    for (long k = 0; k <= m; ++k) {
        double sum = 0.0;
        for (long j = -h; j <= h; ++j)
            sum += j * static_cast<double>(me.frame[frame + j].c[k]);
        values[k] = sum / sumOfSquares / me.dx;
    }
}

}  // namespace

void CC_getRegressionCoefficients(const CC &me, long frame, ArrayView<double> values, long windowFrames) {
    std::fill(values.begin(), values.end(), 0.0);
    const long h = windowFrames / 2;
    if (frame <= h || frame >= me.nx - h)
        return;
    // The edge test above keeps frame − h at 1 or more, so this call does not meet the special
    // case of two zeros.
    const long m = CC_getMinimumNumberOfCoefficients(me, frame - h, frame + h);
    // The whole-number third of the window is part of how these regression coefficients are defined.
    const double divisor = static_cast<double>(h) * h * (windowFrames / 3 + 1);  // NOLINT(bugprone-integer-division)
    // Three frames give a divisor of 1 · 1 · (1 + 1) = 2 and five give 2 · 2 · (1 + 1) = 8,
    // against 2 and 10 for a Cepstrumc, so the same slope can weigh differently in the two kinds
    // of analysis.
    for (long k = 0; k <= m; ++k) {
        double sum = 0.0;
        for (long j = -h; j <= h; ++j) {
            const CC_Frame &f = me.frame[frame + j];
            sum += j * static_cast<double>(k == 0 ? f.c0 : f.c[k]);
        }
        values[k] = sum / divisor / me.dx;
    }
}

Owned<DTW> Cepstrumc_difference(const Cepstrumc &prototype, const Cepstrumc &candidate,
                                const CepstralDistanceSettings &settings) {
    return distances(
        prototype, candidate, prototype.maxnCoefficients, candidate.maxnCoefficients, settings, "Cepstrumc_difference",
        "Cepstrumc_difference: Cepstrumc orders must be equal.",
        "Cepstrumc_difference: time window for regression coefficients too small.",
        [](long w) { Melder_casual("Cepstrumc_difference: #frames used for regression coefficients {}", w); },
        Cepstrumc_getRegressionCoefficients);
}

Owned<DTW> CCs_to_DTW(const CC &prototype, const CC &candidate, const CepstralDistanceSettings &settings) {
    return distances(
        prototype, candidate, prototype.maximumNumberOfCoefficients, candidate.maximumNumberOfCoefficients, settings,
        "CCs_to_DTW", "CCs_to_DTW: CC orders must be equal.",
        "CCs_to_DTW: Time window for regression coefficients is too small.",
        [](long w) { Melder_casual("CCs_to_DTW: {} frames used for regression coefficients.", w); },
        CC_getRegressionCoefficients);
}
