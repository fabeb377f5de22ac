#include "sound/signal/Resample.h"

#include "sound/signal/FourierTables.h"
#include "sys/melder/Error.h"
#include "sys/num/Interpolation.h"
#include "sys/num/SimdVector.h"
#include "sys/num/SpecialFunctions.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

/// Zeros on either side of the samples, which keep the circular wrap-around of the filtering off the signal.
constexpr long antiWrapSamples = 1000;

/// Where coefficient k of the packing "0 Hz, Nyquist, then (re, im) pairs" lies in the table's packing "0 Hz, (re,
/// im) pairs, Nyquist".
long tableIndex(long k, long nfft) {
    return k == 1 ? 1 : k == 2 ? nfft : k - 1;
}

/// cos (a + k step) for k = 0..count - 1 into out[0..count - 1], from cos a and sin a, by rotation in eight lanes that
/// each turn by eight steps at a time, so that each cosine needs the one eight places back and the processor computes
/// the lanes side by side: the lanes start at the angles k step (cosines and sines for k = 0..7), and turn by 8 step.
NUM_BOTH_VECTOR_WIDTHS void rotatedCosines(double cosine, double sine, const double *laneCosine, const double *laneSine,
                                           double cosineOfEight, double sineOfEight, long count, double *out) {
    const SimdVector laneCos1 = SimdVector_load(laneCosine), laneCos2 = SimdVector_load(laneCosine + SimdVector_lanes);
    const SimdVector laneSin1 = SimdVector_load(laneSine), laneSin2 = SimdVector_load(laneSine + SimdVector_lanes);
    SimdVector cos1 = cosine * laneCos1 - sine * laneSin1, sin1 = sine * laneCos1 + cosine * laneSin1;
    SimdVector cos2 = cosine * laneCos2 - sine * laneSin2, sin2 = sine * laneCos2 + cosine * laneSin2;
    constexpr long lanes = 2 * SimdVector_lanes;
    double last[lanes];
    for (long k = 0; k < count; k += lanes) {
        double *to = k + lanes <= count ? out + k : last;
        SimdVector_store(to, cos1);
        SimdVector_store(to + SimdVector_lanes, cos2);
        if (to == last)
            std::copy(last, last + (count - k), out + k);
        const SimdVector nextCos1 = cos1 * cosineOfEight - sin1 * sineOfEight,
                         nextCos2 = cos2 * cosineOfEight - sin2 * sineOfEight;
        sin1 = sin1 * cosineOfEight + cos1 * sineOfEight;
        sin2 = sin2 * cosineOfEight + cos2 * sineOfEight;
        cos1 = nextCos1;
        cos2 = nextCos2;
    }
}

/// The cosines of angles that grow by a fixed step, by `rotatedCosines`.
class Rotation {
public:
    Rotation() = default;
    explicit Rotation(double step) {
        for (long k = 0; k < 2 * SimdVector_lanes; ++k) {
            laneCosine[k] = std::cos(static_cast<double>(k) * step);
            laneSine[k] = std::sin(static_cast<double>(k) * step);
        }
        cosineOfEight = std::cos(2 * SimdVector_lanes * step);
        sineOfEight = std::sin(2 * SimdVector_lanes * step);
    }
    /// cos (angle + k step) for k = 0..count - 1 into out[0..count - 1].
    void cosines(double angle, long count, double *out) const {
        rotatedCosines(std::cos(angle), std::sin(angle), laneCosine, laneSine, cosineOfEight, sineOfEight, count, out);
    }

private:
    double laneCosine[2 * SimdVector_lanes] = {1.0}, laneSine[2 * SimdVector_lanes] = {};
    double cosineOfEight = 1.0, sineOfEight = 0.0;
};

/// Σ y[k] w[k] for k = 0..n - 1, in four interleaved parts.
NUM_BOTH_VECTOR_WIDTHS double weightedSumOf(const float *y, const double *w, long n) {
    SimdVector sum{};
    long k = 0;
    for (; k + SimdVector_lanes <= n; k += SimdVector_lanes)
        sum += SimdVector{y[k], y[k + 1], y[k + 2], y[k + 3]} * SimdVector_load(w + k);
    double result = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    for (; k < n; ++k)
        result += y[k] * w[k];
    return result;
}

/// The low-pass filter of downsampling, defined as a transform of the whole sound: with nfft the smallest power of two
/// at or above nx + 2000, my samples stand after 1000 zeros in a buffer of nfft points, every coefficient from index
/// floor(nfft × upfactor) on of the packing "0 Hz, Nyquist, then (re, im) pairs" is zeroed, the Nyquist value too, and
/// the backward transform divided by nfft gives the filtered samples. That is a circular convolution of the buffer
/// with the kernel (1 + 2 Σ cos (2π m n / nfft)) / nfft over the bins m that are kept whole, plus the cosine part of
/// the bin whose imaginary part alone is zeroed when the first zeroed index is even. A sound whose buffer fits in
/// one block is filtered so; a longer one block by block, each block convolved with the kernel cut to `halfLength`
/// samples on each side and tapered (in the circular buffer, so that the ends see the other ends as before). That
/// gives the whole transform's samples within rounding for all that lies more than a few hertz from the cut-off,
/// and memory stays at a few blocks whatever the length of the sound; what lies within those hertz comes out
/// otherwise, as the whole transform spreads it over the entire sound.
class LowPass {
public:
    /// The length of a block's transform and the half length of the cut kernel, in samples.
    static constexpr long blockSize = 1L << 17, halfLength = 1L << 14;
    /// The shape of the Kaiser window that tapers the cut kernel: cutting it bluntly would leave ripples of some 1e-4
    /// over the whole band; tapered, the response keeps within 1e-7 of the whole transform's except within some
    /// 3e-4 of the sampling frequency from the cut-off.
    static constexpr double kaiserShape = 14.0;
    /// The most filtered samples that one block gives.
    static constexpr long maximumStretch = blockSize - 2 * halfLength;

    LowPass(const Sound &me, double upfactor)
        : x(me.z[1]), nx(me.nx), nfft(Sound_powerOfTwoAtLeast(me.nx + 2 * antiWrapSamples)),
          firstZeroed(std::max(NUMfloor(nfft * upfactor), 1L)) {}

    /// False after a message if the tables cannot be made.
    [[nodiscard]] bool plan() {
        if (nfft <= blockSize)
            return planWhole();
        // Bins 1..wholeBins are kept whole, 0 Hz if index 1 is kept; bin halfBin keeps its real part only.
        const long wholeBins = std::max((firstZeroed - 3) / 2, 0L);
        const bool keepsZero = firstZeroed > 1;
        if (firstZeroed >= 4 && firstZeroed % 2 == 0)
            halfBin = (firstZeroed - 2) / 2;
        table = Sound_fourierTable(blockSize);
        if (!table)
            return false;
        // The kernel is transformed in the block, which the samples take afterwards.
        block = Array<double>(blockSize);
        const double normalisation = 1.0 / NUMbesselI0(kaiserShape);
        for (long n = 0; n <= halfLength; ++n) {
            const double u = static_cast<double>(n) / (halfLength + 1);
            const double taper = NUMbesselI0(kaiserShape * std::sqrt(1.0 - u * u)) * normalisation;
            const double value = kernel(n, wholeBins, keepsZero) * taper;
            block[n + 1] = value;
            if (n > 0)
                block[blockSize - n + 1] = value;
        }
        NUMfft_forward(*table, block);
        // The kernel is symmetric, so its spectrum is real: the real value of each bin multiplies both its parts.
        binGain = Array<double>(0, blockSize / 2);
        binGain[0] = block[1];
        for (long bin = 1; bin < blockSize / 2; ++bin)
            binGain[bin] = block[2 * bin];
        binGain[blockSize / 2] = block[blockSize];
        if (halfBin > 0) {
            // Σ x cos (2π halfBin j / nfft) over the buffer positions j, counted from 0.
            halfBinRotation = Rotation(2.0 * NUMpi * static_cast<double>(halfBin) / nfft);
            double sum = 0.0;
            forEachStretchOfCosines(1, nx, [&](long start, long count, const double *cosines) {
                sum += weightedSumOf(&x[start], cosines, count);
            });
            halfBinAmplitude = 2.0 * sum;
        }
        return true;
    }

    /// My filtered samples from..to (within 1..nx) into out[from..to].
    void filter(long from, long to, ArrayView<float> out) {
        const float scale = 1.0f / nfft;
        if (!whole.empty()) {
            for (long i = from; i <= to; ++i)
                out[i] = static_cast<float>(whole[antiWrapSamples + i] * scale);
            return;
        }
        for (long start = from; start <= to; start += maximumStretch)
            filterBlock(start, std::min(start + maximumStretch - 1, to), out, scale);
    }

private:
    /// At most `maximumStretch` samples from one block: the buffer positions from - halfLength onwards, around the
    /// circle.
    void filterBlock(long from, long to, ArrayView<float> out, float scale) {
        long position = (bufferPosition(from) - halfLength) % nfft;
        if (position < 0)
            position += nfft;
        // Around the circle in stretches that do not wrap, each of samples and of the zeros beside them.
        for (long t = 1; t <= blockSize;) {
            const long length = std::min(blockSize - t + 1, nfft - position);
            const long first = position - antiWrapSamples + 1, last = first + length - 1;
            const long from1 = std::max(first, 1L), to1 = std::min(last, nx);
            double *stretch = &block[t];
            if (from1 > to1) {
                std::fill(stretch, stretch + length, 0.0);
            } else {
                std::fill(stretch, stretch + (from1 - first), 0.0);
                std::copy(&x[from1], &x[from1] + (to1 - from1 + 1), stretch + (from1 - first));
                std::fill(stretch + (to1 - first + 1), stretch + length, 0.0);
            }
            t += length;
            position = (position + length) % nfft;
        }
        NUMfft_forward(*table, block);
        block[1] *= binGain[0];
        for (long bin = 1; bin < blockSize / 2; ++bin) {
            block[2 * bin] *= binGain[bin];
            block[2 * bin + 1] *= binGain[bin];
        }
        block[blockSize] *= binGain[blockSize / 2];
        NUMfft_backward(*table, block);
        const double *filtered = &block[halfLength + 1];
        if (halfBin == 0) {
            for (long i = from; i <= to; ++i)
                out[i] = static_cast<float>(filtered[i - from] / blockSize * scale);
            return;
        }
        forEachStretchOfCosines(from, to, [&](long start, long count, const double *cosines) {
            for (long k = 0; k < count; ++k) {
                const long i = start + k;
                out[i] = static_cast<float>((filtered[i - from] / blockSize + halfBinAmplitude * cosines[k]) * scale);
            }
        });
    }

    /// The whole buffer's transform, as the definition says.
    bool planWhole() {
        table = Sound_fourierTable(nfft);
        if (!table)
            return false;
        whole = Array<double>(nfft);
        for (long i = 1; i <= nx; ++i)
            whole[antiWrapSamples + i] = x[i];
        NUMfft_forward(*table, whole);
        for (long k = firstZeroed; k <= nfft; ++k)
            whole[tableIndex(k, nfft)] = 0.0;
        whole[tableIndex(2, nfft)] = 0.0;
        NUMfft_backward(*table, whole);
        return true;
    }

    /// Where my sample i stands in the buffer, counted from 0.
    long bufferPosition(long i) const { return antiWrapSamples + i - 1; }

    /// Calls `take` with the first of a stretch of my samples, their count and cos (2π halfBin j / nfft) for the
    /// buffer position j of each, for the stretches that make up from..to: by rotation, started afresh from the exact
    /// value at the start of every stretch of `exactEvery` samples, so that the rounding that it gathers stays far
    /// below that of the float samples.
    template <class Take>
    void forEachStretchOfCosines(long from, long to, Take take) const {
        constexpr long exactEvery = 4096;
        double cosines[exactEvery];
        for (long start = from; start <= to; start += exactEvery) {
            const long count = std::min(exactEvery, to - start + 1);
            const double angle = 2.0 * NUMpi * static_cast<double>((halfBin * bufferPosition(start)) % nfft) / nfft;
            halfBinRotation.cosines(angle, count, cosines);
            take(start, count, cosines);
        }
    }

    /// nfft times the kernel at distance n, without the half bin: 1 + 2 Σ_{m=1..wholeBins} cos (2π m n / nfft), in
    /// the closed form sin (π (2 wholeBins + 1) n / nfft) / sin (π n / nfft), less the 1 for 0 Hz if it is zeroed.
    double kernel(long n, long wholeBins, bool keepsZero) const {
        const double zero = keepsZero ? 0.0 : 1.0;
        if (n == 0)
            return 2.0 * wholeBins + 1.0 - zero;
        const long twice = 2 * nfft;
        const double numerator = std::sin(NUMpi * static_cast<double>(((2 * wholeBins + 1) * n) % twice) / nfft);
        return numerator / std::sin(NUMpi * static_cast<double>(n) / nfft) - zero;
    }

    ArrayView<const float> x;
    const long nx, nfft, firstZeroed;
    long halfBin = 0;
    Rotation halfBinRotation;
    double halfBinAmplitude = 0.0;
    Sound_FourierTable table;
    Array<double> whole;    ///< [1..nfft], the filtered buffer of a short sound
    Array<double> binGain;  ///< [0..blockSize / 2]: the real spectrum of the cut kernel, 0 Hz to Nyquist
    Array<double> block;    ///< [1..blockSize]
};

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

/// `weightedSum` of two samples at once, each summed in the same order as on its own: a single sum waits for its
/// additions, and two keep the processor busier.
NUM_BOTH_VECTOR_WIDTHS void weightedSums(const double *w1, const double *derivative1, double df1, const float *y1,
                                         const double *w2, const double *derivative2, double df2, const float *y2,
                                         long n, double &out1, double &out2) {
    SimdVector sum1{}, correction1{}, sum2{}, correction2{};
    long t = 0;
    for (; t + SimdVector_lanes <= n; t += SimdVector_lanes) {
        const SimdVector samples1 = {y1[t], y1[t + 1], y1[t + 2], y1[t + 3]};
        const SimdVector samples2 = {y2[t], y2[t + 1], y2[t + 2], y2[t + 3]};
        sum1 += SimdVector_load(w1 + t) * samples1;
        correction1 += SimdVector_load(derivative1 + t) * samples1;
        sum2 += SimdVector_load(w2 + t) * samples2;
        correction2 += SimdVector_load(derivative2 + t) * samples2;
    }
    for (; t < n; ++t) {
        sum1[0] += w1[t] * y1[t];
        correction1[0] += derivative1[t] * y1[t];
        sum2[0] += w2[t] * y2[t];
        correction2[0] += derivative2[t] * y2[t];
    }
    out1 = ((sum1[0] + sum1[1]) + (sum1[2] + sum1[3])) +
           df1 * ((correction1[0] + correction1[1]) + (correction1[2] + correction1[3]));
    out2 = ((sum2[0] + sum2[1]) + (sum2[2] + sum2[3])) +
           df2 * ((correction2[0] + correction2[1]) + (correction2[2] + correction2[3]));
}

/// The sinc interpolation of depth `depth` at the new samples' positions in the source. When the new sampling period
/// is p / q source periods for a small q, new samples j and j + q lie at the same fraction between source samples, p
/// samples apart: away from the ends, where the depth is not cut short, the q sets of weights and of their derivatives
/// by the position are computed once, and each such sample is one weighted sum, the weights corrected to first order
/// to the sample's own computed position. Every other sample, and every sample whose position has drifted from its
/// phase's, is interpolated on its own. The source samples come in stretches (`window`, by their indices in the
/// source), each holding what the new samples of a run need.
class SincResampler {
public:
    SincResampler(const Sound &source, const Sound &target, long depth) : source(source), target(target), depth(depth) {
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

    /// The new samples from..to.
    void run(ArrayView<float> to, long from, long until, ArrayView<const float> window) const {
        long r = 0, stepsBefore = 0;  // new sample j is of phase r, (j - 1) / period periods on
        if (period > 0) {
            r = (from - 1) % period;
            stepsBefore = (from - 1) / period * step;
        }
        auto advance = [&](long &phase, long &steps) {
            if (period > 0 && ++phase == period) {
                phase = 0;
                steps += step;
            }
        };
        for (long j = from; j <= until;) {
            long nextR = r, nextSteps = stepsBefore;
            advance(nextR, nextSteps);
            Tabled first, second;
            if (j < until && tabled(j, r, stepsBefore, window, first) &&
                tabled(j + 1, nextR, nextSteps, window, second)) {
                double a, b;
                weightedSums(first.w, first.derivative, first.df, first.y, second.w, second.derivative, second.df,
                             second.y, 2 * depth, a, b);
                to[j] = static_cast<float>(a);
                to[j + 1] = static_cast<float>(b);
                advance(nextR, nextSteps);
                j += 2;
            } else {
                to[j] = static_cast<float>(sample(j, r, stepsBefore, window));
                j += 1;
            }
            r = nextR;
            stepsBefore = nextSteps;
        }
    }

    /// The source samples that new sample j needs.
    IndexRange neededFor(long j) const { return neededAt(indexOf(j)); }

private:
    /// What the interpolation at the position reads: the sample at an end for a position beyond it, else the depth on
    /// either side, cut short by the ends, and one sample more on each side (which the depth's window reaches).
    IndexRange neededAt(double index) const {
        if (!(index >= 1.0))
            return {1, 1};
        if (index >= source.nx)
            return {source.nx, source.nx};
        const long midleft = NUMfloor(index);
        return {std::max(midleft - depth, 1L), std::min(midleft + depth + 1, source.nx)};
    }

    /// What the weighted sum of new sample j of phase r reads, if the phase's weights serve it.
    struct Tabled {
        const double *w, *derivative;
        double df;
        const float *y;
    };
    bool tabled(long j, long r, long stepsBefore, ArrayView<const float> window, Tabled &result) const {
        if (period == 0)
            return false;
        const double index = indexOf(j);
        const long midleft = NUMfloor(index);
        const double f = index - midleft, phase = phaseFraction[static_cast<size_t>(r)];
        if (!(midleft == phaseLeft[static_cast<size_t>(r)] + stepsBefore && phase > phaseMargin &&
              phase < 1.0 - phaseMargin && std::fabs(f - phase) <= phaseTolerance && midleft >= depth &&
              midleft <= source.nx - depth))
            return false;
        const size_t offset = static_cast<size_t>(r * 2 * depth);
        result = {&weights[offset], &derivatives[offset], f - phase, &window[midleft - depth + 1]};
        return true;
    }

    double sample(long j, long r, long stepsBefore, ArrayView<const float> window) const {
        const double index = indexOf(j);
        if (Tabled t; tabled(j, r, stepsBefore, window, t))
            return weightedSum(t.w, t.derivative, t.df, t.y, 2 * depth);
        // The stretch that the interpolation reads, numbered from 1 as it wants: it cuts the depth where the sound
        // ends, and the stretch ends there or beyond the depth, so the result is that on the whole source.
        const IndexRange needed = neededAt(index);
        return NUMinterpolate_sinc_f(window.part(needed.lo, needed.hi, 1), index - (needed.lo - 1), depth);
    }

    double indexOf(long j) const { return ((j - 1) * target.dx + target.x1 - source.x1) / source.dx + 1.0; }

    const Sound &source, &target;
    const long depth;
    long period = 0, step = 0;
    std::vector<double> weights;  ///< [period][2 depth], for the source samples midleft - depth + 1 .. midleft + depth
    std::vector<double> derivatives;  ///< of the weights by the position, the same way
    std::vector<long> phaseLeft;
    std::vector<double> phaseFraction;
};

}  // namespace

Owned<Sound> Sound_upsample(const Sound &me) {
    const long nfft = Sound_powerOfTwoAtLeast(me.nx + 2 * antiWrapSamples);
    auto table = Sound_fourierTable(nfft);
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
    auto doubleTable = Sound_fourierTable(2 * nfft);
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
    ArrayView<float> to = thee->z[1];
    auto indexOf = [&](long j) { return ((j - 1) * thee->dx + thee->x1 - me.x1) / me.dx + 1.0; };
    const std::optional<SincResampler> sinc =
        precision > 1 ? std::optional<SincResampler>(std::in_place, me, *thee, precision) : std::nullopt;
    auto interpolate = [&](long from, long until, ArrayView<const float> window) {
        if (sinc) {
            sinc->run(to, from, until, window);
            return;
        }
        for (long j = from; j <= until; ++j) {
            const double index = indexOf(j);
            const long left = NUMfloor(index);
            const double fraction = index - left;
            to[j] = left < 1 || left >= me.nx
                        ? 0.0f
                        : static_cast<float>((1.0 - fraction) * window[left] + fraction * window[left + 1]);
        }
    };
    if (upfactor >= 1.0) {
        interpolate(1, numberOfSamples, me.z[1]);
        return thee;
    }
    // Downsampling: the new samples in runs, each interpolated from a stretch of the filtered samples that holds what
    // they need.
    LowPass lowPass(me, upfactor);
    if (!lowPass.plan())
        return nullptr;
    auto needed = [&](long j) -> IndexRange {
        if (sinc)
            return sinc->neededFor(j);
        const double index = indexOf(j);
        const long left = std::clamp(NUMfloor(index), 1L, me.nx);
        return {left, std::min(left + 1, me.nx)};
    };
    const long depth = sinc ? precision : 1;
    const long capacity = std::min(me.nx, std::max(LowPass::maximumStretch, 8 * (depth + 1)));
    Array<float> stretch(capacity);
    for (long j = 1; j <= numberOfSamples;) {
        const long first = needed(j).lo, last = std::min(first + capacity - 1, me.nx);
        ArrayView<float> window(stretch.data(), last - first + 1, first);
        lowPass.filter(first, last, window);
        long until = j;
        for (; until < numberOfSamples; ++until) {
            const IndexRange next = needed(until + 1);
            if (next.lo < first || next.hi > last)
                break;
        }
        interpolate(j, until, window);
        j = until + 1;
    }
    return thee;
}
