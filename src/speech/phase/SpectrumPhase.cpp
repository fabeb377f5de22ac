/*
 * Unwraps the phase of a spectrum and offers small operations on spectra. The unwrapping goes back
 * to the sound, takes the phase derivative at every bin from the transforms of the samples and of
 * the index-weighted samples, and integrates it from bin to bin. Where a step is doubtful, the
 * signal is evaluated at frequencies between the two bins. Each step starts from the phase the
 * previous one returned, so the bins have to be visited in rising order. Drawing uses either that
 * result or plain principal values in a matrix of the same shape; the product and the conjugate
 * work bin by bin.
 */
#include "speech/phase/SpectrumPhase.h"

#include "sound/MatrixPictures.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A power of two, so that repeated halving hits whole indices: between 1 and 4097 the first
// midpoint is 2049, then 1025 or 3073, and after 12 halvings the points are neighbours.
constexpr long finePointsPerBin = 4096;   // 2^12 steps between two bins
constexpr double maximumDeviation = 1.5;  // radians from the mean slope that a step may take
constexpr double maximumMismatch = 0.5;   // radians between an estimate and the nearest principal value

// A frequency waiting to be reached. Its values are stored because evaluating them costs a pass
// over the whole signal.
struct PhasePoint {
    long index;  ///< 1..finePointsPerBin + 1 within the bin interval
    double principalValue, derivative;
};

/// The unwrapping of one spectrum: its signal, the mean derivative and the evaluations between the bins.
class PhaseUnwrapper {
public:
    // Copies the signal into doubles, so that the recursion in evaluate does not work in single
    // precision. The number of segments is the number of bin steps in the full circle of 2π, so
    // finePointsPerBin fine steps span exactly one bin step.
    PhaseUnwrapper(ArrayView<const float> signal, bool negated, double meanDerivativeTwice, long numberOfSegments)
        : x_(signal.size()), negated_(negated), meanTwice_(meanDerivativeTwice) {
        for (long k = 0; k < x_.size(); ++k)
            x_[k + 1] = signal[signal.lo() + k];
        fineStep_ = 2.0 * NUMpi / (static_cast<double>(finePointsPerBin) * numberOfSegments);
    }

    // With `negated` set the phase is that of −X. A spectrum whose first bin is negative then
    // starts at phase 0 instead of π, which is the value the integration starts from.
    double principalValue(double re, double im) const { return negated_ ? std::atan2(-im, -re) : std::atan2(im, re); }
    /// dφ/dω from X and Y = Σ k x_k e^(−jωk): the negative of the group delay Re(Y / X); 0 where X is 0.
    static double derivative(double xre, double xim, double yre, double yim) {
        // For a single impulse at k = 3, Y = 3 X and the result is −3: the phase falls by 3
        // radians per radian of frequency. A scale factor common to X and Y cancels out.
        const double power = xre * xre + xim * xim;
        return power > 0.0 ? -(xre * yre + xim * yim) / power : 0.0;
    }

    /// The phase at bin i from the phase and derivative at bin i − 1 (at ω) and the principal value and derivative
    /// at bin i.
    double step(double omega, double phase, double slope, double targetPrincipalValue, double targetDerivative) {
        // A stack of targets with the nearest on top and the bin itself at the bottom. Midpoints
        // are pushed when a step is refused and popped when it is accepted, so a point evaluated
        // once serves again for the steps that follow.
        std::vector<PhasePoint> pending{{finePointsPerBin + 1, targetPrincipalValue, targetDerivative}};
        long lower = 1;
        for (;;) {
            const PhasePoint &top = pending.back();
            const double halfWidth = (top.index - lower) * fineStep_ / 2.0;
            // The trapezoidal rule: the interval times the mean of the derivatives at both ends.
            const double increment = halfWidth * (slope + top.derivative);
            double estimate = phase + increment;
            // Compares the increment with what the mean slope would give over the same interval;
            // halfWidth times twice the mean is the width times the mean. A larger deviation means
            // the derivative changes too fast here for one trapezoid.
            bool accepted = std::fabs(increment - halfWidth * meanTwice_) <= maximumDeviation;
            if (accepted) {
                // The candidates are the two values principal + 2πn on either side of the
                // estimate. With estimate 7.0 and principal value 0.5, d is 1.03, c1 = 6.78 and c2
                // = 13.07; c1 is 0.22 away, within the limit, and replaces the estimate.
                // Integration errors therefore do not accumulate over accepted steps.
                const double d = (estimate - top.principalValue) / (2.0 * NUMpi);
                const double c1 = top.principalValue + 2.0 * NUMpi * std::trunc(d);
                const double c2 = c1 + (d >= 0.0 ? 2.0 * NUMpi : -2.0 * NUMpi);
                const double e1 = std::fabs(c1 - estimate), e2 = std::fabs(c2 - estimate);
                accepted = !(e1 > maximumMismatch && e2 > maximumMismatch);
                if (accepted) {
                    estimate = e1 > e2 ? c2 : c1;
                    // A jump of more than π is refused even if it matches a principal value,
                    // because the choice of the multiple of 2π would then be ambiguous.
                    accepted = std::fabs(estimate - phase) <= NUMpi;
                }
            }
            if (accepted) {
                // Only the bin itself is left on the stack, so this estimate is the phase at bin
                // i.
                if (pending.size() == 1)
                    return estimate;
                // The accepted point becomes the new left end. `top` refers into the vector, so
                // its fields have to be read before the pop.
                lower = top.index;
                phase = estimate;
                slope = top.derivative;
                pending.pop_back();
                continue;
            }
            if (top.index - lower <= 1)
                return estimate;
            const long middle = (lower + top.index) / 2;
            double xre, xim, yre, yim;
            // Index 1 lies at omega itself, hence middle − 1 steps.
            evaluate(omega + (middle - 1) * fineStep_, xre, xim, yre, yim);
            // `top` may dangle after this push, since the vector can reallocate; the next round
            // fetches it anew.
            pending.push_back({middle, principalValue(xre, xim), derivative(xre, xim, yre, yim)});
        }
    }

    long evaluations() const { return evaluations_; }

private:
    /// X and Y at ω by the second-order recursion over the samples.
    void evaluate(double omega, double &xre, double &xim, double &yre, double &yim) {
        // Counts only evaluations between bins, as the values at the bins come from the
        // transforms.
        ++evaluations_;
        const double c = std::cos(omega), s = std::sin(omega), twoC = 2.0 * c;
        double sx1 = 0.0, sx2 = 0.0, sy1 = 0.0, sy2 = 0.0;
        const long n = x_.size();
        for (long k = 0; k < n; ++k) {
            const double v = x_[k + 1];
            // Both sums run in one pass with a single cosine, so an evaluation takes time
            // proportional to the number of samples. k starts at 0, the same weighting as in
            // Spectrum_unwrapPhases.
            const double sx = v + twoC * sx1 - sx2, sy = k * v + twoC * sy1 - sy2;
            sx2 = sx1;
            sx1 = sx;
            sy2 = sy1;
            sy1 = sy;
        }
        // The recursion ends with the sum turned by (n − 1) ω; multiplying by e^(−jθ) turns it
        // back. For the samples 1, 0 the last two states are 2c and 1, so a = c, b = s, and the
        // result is c² + s² = 1 with imaginary part 0, as it should be for an impulse at k = 0.
        const double theta = (n - 1) * omega, ct = std::cos(theta), st = std::sin(theta);
        const auto finish = [&](double last, double beforeLast, double &re, double &im) {
            const double a = last - beforeLast * c, b = beforeLast * s;
            re = ct * a + st * b;
            im = ct * b - st * a;
        };
        finish(sx1, sx2, xre, xim);
        finish(sy1, sy2, yre, yim);
    }

    Array<double> x_;
    bool negated_;
    double meanTwice_, fineStep_ = 0.0;
    long evaluations_ = 0;
};

}  // namespace

Owned<Matrix> Spectrum_unwrapPhases(const Spectrum &me) {
    long m = 2;
    // Finds the smallest power of two, from 2 up, that is not below nx − 1. Five bins give m = 4
    // and pass; six bins give m = 8, which differs from 5, and fail.
    while (m < me.nx - 1)
        m *= 2;
    if (me.nx - 1 != m)
        return Melder_error("Spectrum_unwrapPhases:  dimension of Spectrum is not (power of 2 - 1).");
    for (long i = 1; i <= me.nx; ++i)
        if (!std::isfinite(me.z[1][i]) || !std::isfinite(me.z[2][i]))
            return Melder_error("Spectrum_unwrapPhases: the spectrum has an undefined value at bin {}.", i);
    auto signal = Spectrum_to_Sound(me);
    if (!signal)
        return nullptr;
    auto weighted = Data_copy(*signal);
    if (!weighted)
        return nullptr;
    // The first sample gets weight 0, so the derivative counts time in samples from the start of
    // the signal.
    for (long k = 1; k <= weighted->nx; ++k)
        weighted->z[1][k] *= static_cast<float>(k - 1);
    auto weightedSpectrum = Sound_to_Spectrum(*weighted, true);
    auto thee = Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, 2.0, 2, 1.0, 1.0);
    if (!weightedSpectrum || !thee)
        return nullptr;
    // The loop below indexes both spectra with the same i, so their bins have to match in number.
    if (weightedSpectrum->nx != me.nx)
        return Melder_error("Spectrum_unwrapPhases: the spectrum is not that of a real signal of {} samples.",
                            2 * (me.nx - 1));

    Array<double> derivative(me.nx);
    double sum = 0.0;
    for (long i = 1; i <= me.nx; ++i) {
        const double xre = me.z[1][i], xim = me.z[2][i];
        thee->z[1][i] = static_cast<float>(xre * xre + xim * xim);
        derivative[i] = PhaseUnwrapper::derivative(xre, xim, weightedSpectrum->z[1][i], weightedSpectrum->z[2][i]);
        sum += derivative[i];
    }
    // Twice the trapezoidal mean over the nx − 1 intervals: the end bins count half as much as the
    // others. Derivatives −1, −2, −3 give (−12 + 1 + 3) / 2 = −4, twice the mean of −2.
    const double meanTwice = (2.0 * sum - derivative[1] - derivative[me.nx]) / (me.nx - 1);
    // Bins too large for their width give samples or derivatives that are no numbers, and no phase to unwrap.
    if (!std::isfinite(meanTwice) ||
        !std::all_of(signal->z[1].begin(), signal->z[1].end(), [](float x) { return std::isfinite(x); }))
        return Melder_error("Spectrum_unwrapPhases: the spectrum's values are too large for its bin width.");
    PhaseUnwrapper unwrapper(signal->z[1], me.z[1][1] < 0.0, meanTwice, 2 * (me.nx - 1));

    ProgressScope progress;
    (void)Melder_progress(0.0, "Phase unwrapping");
    thee->z[2][1] = static_cast<float>(unwrapper.principalValue(me.z[1][1], me.z[2][1]));
    double phase = 0.0, slope = derivative[1];
    Array<double> unwrapped(me.nx);
    const double binStep = 2.0 * NUMpi / (2 * (me.nx - 1));
    for (long i = 2; i <= me.nx; ++i) {
        const double principalValue = unwrapper.principalValue(me.z[1][i], me.z[2][i]);
        // (i − 2) binStep is the angular frequency of bin i − 1, where the step begins.
        unwrapped[i] = unwrapper.step((i - 2) * binStep, phase, slope, principalValue, derivative[i]);
        phase = unwrapped[i];
        slope = derivative[i];
        if (i % 10 == 1 && !Melder_progress(static_cast<double>(i) / me.nx, "{} phases from {} unwrapped.", i, me.nx))
            return nullptr;
    }
    const double lastPhase = unwrapped[me.nx];
    const long iphase = NUMtruncate(lastPhase / NUMpi + 0.1);
    // The line through 0 at bin 1 and the last phase is the phase of a pure delay. With five bins
    // and a last phase of −4π the trend is −π a bin, so bin 3 has −2π taken off; the last bin
    // comes out at 0.
    const double trend = lastPhase / (me.nx - 1);
    for (long i = 2; i <= me.nx; ++i)
        thee->z[2][i] = static_cast<float>(unwrapped[i] - (i - 1) * trend);
    Melder_information("Spectrum_unwrapPhases: {} spectral values calculated. (iphase = {}).", unwrapper.evaluations(),
                       iphase);
    (void)Melder_progress(1.0, "");
    return thee;
}

void Spectrum_drawPhases(const Spectrum &me, Graphics &g, double fromFrequency, double toFrequency, double minimumPhase,
                         double maximumPhase, bool unwrap, bool /*garnish*/) {
    Owned<Matrix> phases;
    if (unwrap) {
        phases = Spectrum_unwrapPhases(me);
        if (!phases) {
            // A failure to unwrap becomes a warning here, so the error must be cleared and does
            // not reach the caller.
            Melder_clearError();
            Melder_warning("Spectrum_drawPhases: Spectrum has not been unwrapped.");
            return;
        }
    } else {
        phases = Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, 2.0, 2, 1.0, 1.0);
        if (!phases)
            return Melder_clearError();
        // The same sign rule as in the unwrapping, so that both kinds of picture treat a negative
        // first bin alike.
        const bool negated = me.z[1][1] < 0.0;
        for (long i = 1; i <= me.nx; ++i)
            phases->z[2][i] =
                static_cast<float>(negated ? std::atan2(-me.z[2][i], -me.z[1][i]) : std::atan2(me.z[2][i], me.z[1][i]));
    }
    // Row 2 lies at y = 2, so the range 1.9 to 2.1 selects the phases and leaves out the power
    // row.
    Matrix_drawRows(*phases, g, fromFrequency, toFrequency, 1.9, 2.1, minimumPhase, maximumPhase);
}

Owned<Spectrum> Spectra_multiply(const Spectrum &me, const Spectrum &thee) {
    // The sampling is compared exactly, without tolerance: products of bins at slightly different
    // frequencies are refused.
    if (me.nx != thee.nx || me.x1 != thee.x1 || me.xmax != thee.xmax || me.dx != thee.dx)
        return Melder_error("Spectra_multiply: Dimensions of both spectra do not conform.");
    auto him = Data_copy(me);
    if (!him)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        const double re1 = me.z[1][i], im1 = me.z[2][i], re2 = thee.z[1][i], im2 = thee.z[2][i];
        // (1 + 2j)(3 + 4j) gives 3 − 8 = −5 and 6 + 4 = 10. The factors are read from the
        // arguments and not from the copy, so writing the real part first does not disturb the
        // imaginary part.
        him->z[1][i] = static_cast<float>(re1 * re2 - im1 * im2);
        him->z[2][i] = static_cast<float>(im1 * re2 + re1 * im2);
    }
    return him;
}

void Spectrum_conjugate(Spectrum &me) {
    // Works in place. For the spectrum of a real signal this amounts to reversing time; a second
    // call restores the original.
    for (long i = 1; i <= me.nx; ++i)
        me.z[2][i] = -me.z[2][i];
}
