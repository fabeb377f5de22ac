#include "sound/signal/Resample.h"

#include "sound/signal/FourierTables.h"
#include "sys/melder/Error.h"
#include "sys/num/Interpolation.h"
#include "sys/num/SimdVector.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// Zeros on either side of the samples, which keep the circular wrap-around of the filtering off the signal.
constexpr long antiWrapSamples = 1000;

/// Where coefficient k of the packing "0 Hz, Nyquist, then (re, im) pairs" lies in the table's packing "0 Hz, (re,
/// im) pairs, Nyquist".
long tableIndex(long k, long nfft) {
    return k == 1 ? 1 : k == 2 ? nfft : k - 1;
}

/// My samples low-pass filtered below upfactor times my Nyquist frequency, on my grid.
Owned<Sound> lowPassed(const Sound &me, double upfactor) {
    const long nfft = Sound_powerOfTwoAtLeast(me.nx + 2 * antiWrapSamples);
    NUMfft_Table *table = Sound_fourierTable(nfft);
    auto filtered = Sound_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!table || !filtered)
        return nullptr;
    Array<double> data(nfft);
    for (long i = 1; i <= me.nx; ++i)
        data[antiWrapSamples + i] = me.z[1][i];
    NUMfft_forward(*table, data);
    for (long k = std::max(NUMfloor(nfft * upfactor), 1L); k <= nfft; ++k)
        data[tableIndex(k, nfft)] = 0.0;
    data[tableIndex(2, nfft)] = 0.0;
    NUMfft_backward(*table, data);
    const float scale = 1.0f / nfft;
    for (long i = 1; i <= me.nx; ++i)
        filtered->z[1][i] = static_cast<float>(data[antiWrapSamples + i] * scale);
    return filtered;
}

/// How far the position of a new sample may lie from that of its phase, in source samples, for the weights of the
/// phase to be corrected to it to first order (the error is then of the order of its square, below rounding); the
/// positions of "equal" phases differ by about this much on long sounds, as they are computed.
constexpr double phaseTolerance = 1e-9;
/// How close to a source sample a phase may lie for its weights to be kept, and the step of their derivative.
constexpr double phaseMargin = 1e-4, derivativeStep = 1e-5;
/// The largest number of weights kept for the phases.
constexpr long maximumTableSize = 1L << 18;

/// Σ (w[t] + df w'[t]) y[t] for t = 0..n - 1, as Σ w y + df Σ w' y, each in four interleaved parts.
NUM_BOTH_VECTOR_WIDTHS double weightedSum(const double *w, const double *derivative, double df, const float *y,
                                          long n) {
    SimdVector sum{}, correction{};
    long t = 0;
    for (; t + SimdVector_lanes <= n; t += SimdVector_lanes) {
        const SimdVector samples = {y[t], y[t + 1], y[t + 2], y[t + 3]};
        sum += SimdVector_load(w + t) * samples;
        correction += SimdVector_load(derivative + t) * samples;
    }
    for (; t < n; ++t) {
        sum[0] += w[t] * y[t];
        correction[0] += derivative[t] * y[t];
    }
    return ((sum[0] + sum[1]) + (sum[2] + sum[3])) +
           df * ((correction[0] + correction[1]) + (correction[2] + correction[3]));
}

/// The sinc interpolation of depth `depth` at the new samples' positions in the source. When the new sampling period
/// is p / q source periods for a small q, new samples j and j + q lie at the same fraction between source samples, p
/// samples apart: away from the ends, where the depth is not cut short, the q sets of weights and of their derivatives
/// by the position are computed once, and each such sample is one weighted sum, the weights corrected to first order
/// to the sample's own computed position. Every other sample, and every sample whose position has drifted from its
/// phase's, is interpolated on its own.
class SincResampler {
public:
    SincResampler(const Sound &source, const Sound &target, long depth)
        : source(source), target(target), depth(depth), samples(source.z[1].data()) {
        const double ratio = target.dx / source.dx;
        const long numberOfSamples = target.nx;
        if (depth <= NUM_VALUE_INTERPOLATE_CUBIC || depth > maximumTableSize / 2 || !std::isfinite(ratio))
            return;
        // The phases pay when each comes back many times.
        const long maximumPeriod = std::min(numberOfSamples / 16, maximumTableSize / (2 * depth));
        for (long q = 1; q <= maximumPeriod; ++q) {
            const double p = std::round(ratio * q);
            if (p >= 1.0 && std::fabs(ratio * q - p) <= 1e-12 * p) {
                period = q;
                step = static_cast<long>(p);
                break;
            }
        }
        if (period == 0)
            return;
        const long width = 2 * depth;
        weights.assign(static_cast<size_t>(period * width), 0.0);
        derivatives.assign(static_cast<size_t>(period * width), 0.0);
        std::vector<double> above(static_cast<size_t>(width)), below(static_cast<size_t>(width));
        phaseLeft.resize(static_cast<size_t>(period));
        phaseFraction.resize(static_cast<size_t>(period));
        for (long r = 0; r < period; ++r) {
            const double index = indexOf(r + 1);
            const long midleft = NUMfloor(index);
            const double f = index - midleft;
            phaseLeft[static_cast<size_t>(r)] = midleft;
            phaseFraction[static_cast<size_t>(r)] = f;
            if (!(f > phaseMargin && f < 1.0 - phaseMargin))
                continue;  // such a phase is interpolated sample by sample
            NUMsincWeights(f, depth, &weights[static_cast<size_t>(r * width)]);
            NUMsincWeights(f + derivativeStep, depth, above.data());
            NUMsincWeights(f - derivativeStep, depth, below.data());
            double *derivative = &derivatives[static_cast<size_t>(r * width)];
            for (long t = 0; t < width; ++t)
                derivative[t] =
                    (above[static_cast<size_t>(t)] - below[static_cast<size_t>(t)]) / (2.0 * derivativeStep);
        }
    }

    /// The new samples.
    void run(ArrayView<float> to) const {
        long r = 0, stepsBefore = 0;  // new sample j is of phase r, (j - 1) / period periods on
        for (long j = 1; j <= target.nx; ++j) {
            to[j] = static_cast<float>(sample(j, r, stepsBefore));
            if (period > 0 && ++r == period) {
                r = 0;
                stepsBefore += step;
            }
        }
    }

private:
    double sample(long j, long r, long stepsBefore) const {
        const double index = indexOf(j);
        if (period > 0) {
            const long midleft = NUMfloor(index);
            const double f = index - midleft, phase = phaseFraction[static_cast<size_t>(r)];
            if (midleft == phaseLeft[static_cast<size_t>(r)] + stepsBefore && phase > phaseMargin &&
                phase < 1.0 - phaseMargin && std::fabs(f - phase) <= phaseTolerance && midleft >= depth &&
                midleft <= source.nx - depth) {
                const size_t offset = static_cast<size_t>(r * 2 * depth);
                return weightedSum(&weights[offset], &derivatives[offset], f - phase, samples + (midleft - depth),
                                   2 * depth);
            }
        }
        return NUMinterpolate_sinc_f(source.z[1], index, depth);
    }

    double indexOf(long j) const { return ((j - 1) * target.dx + target.x1 - source.x1) / source.dx + 1.0; }

    const Sound &source, &target;
    const long depth;
    const float *samples;  ///< source sample i is samples[i - 1]
    long period = 0, step = 0;
    std::vector<double> weights;  ///< [period][2 depth], for the source samples midleft - depth + 1 .. midleft + depth
    std::vector<double> derivatives;  ///< of the weights by the position, the same way
    std::vector<long> phaseLeft;
    std::vector<double> phaseFraction;
};

}  // namespace

Owned<Sound> Sound_upsample(const Sound &me) {
    const long nfft = Sound_powerOfTwoAtLeast(me.nx + 2 * antiWrapSamples);
    NUMfft_Table *table = Sound_fourierTable(nfft);
    if (!table)
        return nullptr;
    Array<double> spectrum(nfft);
    for (long i = 1; i <= me.nx; ++i)
        spectrum[antiWrapSamples + i] = me.z[1][i];
    NUMfft_forward(*table, spectrum);
    const long imin = NUMtruncate(nfft * 0.95);
    for (long k = imin + 1; k <= nfft; ++k)
        spectrum[tableIndex(k, nfft)] *= static_cast<double>(nfft - k) / (nfft - imin);
    spectrum[tableIndex(2, nfft)] = 0.0;
    // The same coefficients in a transform of twice the length, whose upper half is zero.
    Array<double> data(2 * nfft);
    std::copy(spectrum.begin(), spectrum.begin() + (nfft - 1), data.begin());
    NUMfft_Table *doubleTable = Sound_fourierTable(2 * nfft);
    auto thee = Sound_create(me.xmin, me.xmax, 2 * me.nx, 0.5 * me.dx, me.x1);
    if (!doubleTable || !thee)
        return nullptr;
    NUMfft_backward(*doubleTable, data);
    const float scale = 1.0f / nfft;
    for (long i = 1; i <= 2 * me.nx; ++i)
        thee->z[1][i] = static_cast<float>(data[2 * antiWrapSamples + i] * scale);
    return thee;
}

Owned<Sound> Sound_resample(const Sound &me, double samplingFrequency, long precision) {
    const double upfactor = samplingFrequency * me.dx;
    const long numberOfSamples = NUMround((me.xmax - me.xmin) * samplingFrequency);
    if (std::fabs(upfactor - 2.0) < 1e-6)
        return Sound_upsample(me);
    if (std::fabs(upfactor - 1.0) < 1e-6)
        return Data_copy(me);
    if (numberOfSamples < 1)
        return Melder_error("Cannot resample to 0 samples.");
    auto thee = Sound_create(me.xmin, me.xmax, numberOfSamples, 1.0 / samplingFrequency,
                             0.5 * ((me.xmin + me.xmax) - (numberOfSamples - 1) / samplingFrequency));
    if (!thee)
        return nullptr;
    Owned<Sound> filtered;
    if (upfactor < 1.0 && !(filtered = lowPassed(me, upfactor)))
        return nullptr;
    const Sound &source = filtered ? *filtered : me;
    ArrayView<const float> from = source.z[1];
    ArrayView<float> to = thee->z[1];
    if (precision > 1) {
        SincResampler(source, *thee, precision).run(to);
        return thee;
    }
    for (long j = 1; j <= numberOfSamples; ++j) {
        const double index = ((j - 1) * thee->dx + thee->x1 - source.x1) / source.dx + 1.0;
        const long left = NUMfloor(index);
        const double fraction = index - left;
        to[j] = left < 1 || left >= source.nx
                    ? 0.0f
                    : static_cast<float>((1.0 - fraction) * from[left] + fraction * from[left + 1]);
    }
    return thee;
}
