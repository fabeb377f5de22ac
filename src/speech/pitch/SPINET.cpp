/*
 * Analyses a sound with a bank of gammatone filters spaced evenly on the ERB scale and derives
 * pitch from the result. Each filter's output goes into y as one value per frame; a lateral
 * network then sharpens y across the filters into s, which needs y complete for all filters. The
 * pitch step reads only s: it resamples each frame on a logarithmic frequency axis, adds up the
 * harmonics of every point and turns the peaks into candidates. Strengths are scaled in a second
 * pass, since that needs the maximum over all frames.
 */
#include "speech/pitch/SPINET.h"

#include "sound/Sampled.h"
#include "sound/signal/Filters.h"
#include "sound/signal/Generators.h"
#include "speech/pitch/PitchCandidates.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Progress.h"
#include "sys/num/AuditoryScales.h"
#include "sys/num/FFT.h"
#include "sys/num/Interpolation.h"
#include "sys/num/SimdVector.h"
#include "sys/num/Splines.h"
#include "sys/oo/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

// Constant initialization makes the record ready before any dynamic initializer runs.
constinit const ClassRecord classSPINET = ClassRecord::of<SPINET, Sampled2>();

void SPINET::visitFields(FieldVisitor &v) {
    // The inherited fields go first, because the bounds of the two matrices below are nx and ny.
    Sampled2::visitFields(v);
    v.i4("gamma", gamma);
    v.r8("excitationErbProportion", excitationErbProportion);
    v.r8("inhibitionErbProportion", inhibitionErbProportion);
    v.matrix("y", y, 1, ny, 1, nx);
    v.matrix("s", s, 1, ny, 1, nx);
}

void SPINET::info() const {
    double ymin = 0.0, ymax = 0.0, smin = 0.0, smax = 0.0;
    (void)Sampled2_getWindowExtrema(*this, y, 0, 0, 0, 0, ymin, ymax);
    (void)Sampled2_getWindowExtrema(*this, s, 0, 0, 0, 0, smin, smax);
    Melder_info("Extrema");
    Melder_info("power: {:.8g} {:.8g}", ymin, ymax);
    Melder_info("rectified: {:.8g} {:.8g}", smin, smax);
}

Owned<SPINET> SPINET_create(double tmin, double tmax, long nt, double dt, double t1, double minimumFrequency,
                            double maximumFrequency, long numberOfFilters, double excitationErbProportion,
                            double inhibitionErbProportion) {
    if (nt < 1 || numberOfFilters < 1)
        return Melder_error("SPINET_create: a SPINET needs at least one frame and one filter.");
    const double e1 = NUMhertzToErb(minimumFrequency), e2 = NUMhertzToErb(maximumFrequency);
    const double de = (e2 - e1) / numberOfFilters;
    // Written as a negated condition so that a NaN step is refused as well; equal frequencies give
    // a step of 0 and are refused too.
    if (!(std::isfinite(e1) && std::isfinite(e2) && de > 0.0))
        return Melder_error("SPINET_create: the maximum frequency should lie above the minimum frequency.");
    auto me = Thing_new<SPINET>();
    // Rows are filters, and the y axis is in ERB, with row 1 at the minimum frequency. Code that
    // needs hertz has to convert the row's position with NUMerbToHertz.
    Sampled2_init(*me, tmin, tmax, nt, dt, t1, e1 - de / 2.0, e2 + de / 2.0, numberOfFilters, de, e1);
    me->excitationErbProportion = excitationErbProportion;
    me->inhibitionErbProportion = inhibitionErbProportion;
    me->y = Array2D<double>(numberOfFilters, nt);
    me->s = Array2D<double>(numberOfFilters, nt);
    return me;
}

namespace {

/// Convolutions of one signal with many kernels of one length, by overlap-add: the transforms of the signal's blocks
/// are made once, so that each kernel costs one forward transform and one backward transform a block.
class BlockConvolver {
public:
    [[nodiscard]] bool init(ArrayView<const float> signal, long kernelLength) {
        kernelLength_ = kernelLength;
        nfft_ = 256;
        // A transform at least four times the kernel length leaves most of each block for new
        // signal samples.
        while (nfft_ < 4 * kernelLength)
            nfft_ *= 2;
        // A block of this length convolved with the kernel gives exactly nfft samples, so the
        // circular convolution does not wrap around. A kernel of 1000 samples gives nfft = 4096
        // and blocks of 3097; a signal of 10000 samples then takes 4 blocks.
        blockLength_ = nfft_ - kernelLength + 1;
        signalLength_ = signal.size();
        numberOfBlocks_ = (signalLength_ + blockLength_ - 1) / blockLength_;
        if (!NUMfft_Table_init(table_, nfft_))
            return false;
        blocks_ = Array2D<double>(numberOfBlocks_, nfft_);
        for (long b = 1; b <= numberOfBlocks_; ++b) {
            ArrayView<double> block = blocks_[b];
            // The last block may be shorter; the rest of its row stays zero, as does the padding
            // behind every block.
            const long first = (b - 1) * blockLength_ + 1, count = std::min(blockLength_, signalLength_ - first + 1);
            for (long i = 1; i <= count; ++i)
                block[i] = signal[signal.lo() + first - 2 + i];
            NUMfft_forward(table_, block);
        }
        kernel_ = Array<double>(nfft_);
        work_ = Array<double>(nfft_);
        return true;
    }
    long outputLength() const { return signalLength_ + kernelLength_ - 1; }
    /// output[1..outputLength()] = the linear convolution of the signal with kernel[1..kernelLength].
    void convolve(ArrayView<const float> kernel, ArrayView<float> output) {
        // The work array is reused for each kernel and was overwritten by the previous transform,
        // so the padding has to be zeroed again.
        kernel_.fill(0.0);
        for (long i = 1; i <= kernelLength_; ++i)
            kernel_[i] = kernel[kernel.lo() + i - 1];
        NUMfft_forward(table_, kernel_);
        // The blocks are added into the output, so it has to start at zero.
        std::fill(output.begin(), output.end(), 0.0f);
        // The forward and backward transforms together multiply by nfft; this undoes it.
        const double scale = 1.0 / nfft_;
        const double *k = &kernel_[1];
        for (long b = 1; b <= numberOfBlocks_; ++b) {
            const double *a = &blocks_[b][1];
            double *w = &work_[1];
            // The transform is packed: the first and last elements are the real values at
            // frequency 0 and at the Nyquist frequency, and between them lie pairs of real and
            // imaginary parts. Hence the ends are plain products and the pairs complex ones.
            w[0] = a[0] * k[0];
            for (long j = 1; j + 1 < nfft_; j += 2) {
                w[j] = a[j] * k[j] - a[j + 1] * k[j + 1];
                w[j + 1] = a[j + 1] * k[j] + a[j] * k[j + 1];
            }
            w[nfft_ - 1] = a[nfft_ - 1] * k[nfft_ - 1];
            NUMfft_backward(table_, work_);
            // Neighbouring blocks start blockLength apart but are nfft long, so their results
            // overlap by kernelLength − 1 samples and add up there. The last block is cut off at
            // the end of the output.
            const long first = (b - 1) * blockLength_, count = std::min(nfft_, outputLength() - first);
            float *out = &output[output.lo()] + first;
            for (long i = 0; i < count; ++i)
                out[i] += static_cast<float>(w[i] * scale);
        }
    }

private:
    long kernelLength_ = 0, nfft_ = 0, blockLength_ = 0, signalLength_ = 0, numberOfBlocks_ = 0;
    NUMfft_Table table_;
    Array2D<double> blocks_;
    Array<double> kernel_, work_;
};

// The same for every filter, so all kernels have the same number of samples, as the convolver
// requires.
constexpr double gammatoneDuration = 0.1;  // s

// 1 at x = 0 and falling symmetrically on both sides, faster for a larger gamma: with gamma = 4, x
// = 1 gives 1/16.
double lateralWeight(double x, long gamma) {
    return 1.0 / std::pow(1.0 + x * x, static_cast<double>(gamma));
}

/// Σ (x[k] w[k])² for k = 0..n − 1, in four interleaved parts.
NUM_BOTH_VECTOR_WIDTHS double windowedSumOfSquares(const float *x, const double *w, long n) {
    SimdVector sum{};
    long k = 0;
    for (; k + SimdVector_lanes <= n; k += SimdVector_lanes) {
        // Four samples are spelled out and four lanes are added at the end, so this function
        // depends on SimdVector having four lanes.
        const SimdVector samples = {x[k], x[k + 1], x[k + 2], x[k + 3]};
        const SimdVector v = samples * SimdVector_load(w + k);
        sum += v * v;
    }
    // The samples left over after the last full vector go into lane 0.
    for (; k < n; ++k) {
        const double v = x[k] * w[k];
        sum[0] += v * v;
    }
    return (sum[0] + sum[1]) + (sum[2] + sum[3]);
}

/// The filter outputs y of every frame; false after an interruption or a failure. A frame is the window's length of
/// the filtered sound from the sample nearest to its start, as far as the filtered sound reaches.
bool analyseFilters(const Sound &sound, SPINET &me, double windowDuration) {
    // Row by row this fills y: one convolution per filter, then one windowed measurement per
    // frame.
    const double samplingFrequency = 1.0 / sound.dx;
    auto window = Sound_createGaussianWindow(windowDuration, samplingFrequency);
    auto frame = Sound_createFromDuration(windowDuration, samplingFrequency);
    // Made only for its length and its first sample time; its frequency and bandwidth play no part
    // in the results.
    auto probe =
        Sound_createFromGammaTone(0.0, gammatoneDuration, samplingFrequency, me.gamma, 1000.0, 100.0, 0.0, 0.0, false);
    if (!window || !frame || !probe)
        return false;
    BlockConvolver convolver;
    if (!convolver.init(sound.z[1], probe->nx))
        return false;
    // Convolution adds the times of the two sounds, so the first output sample lies at the sum of
    // both first sample times, and the output is longer by the gammatone's duration.
    auto filtered = Sound_create(sound.xmin, sound.xmax + gammatoneDuration, convolver.outputLength(), sound.dx,
                                 sound.x1 + probe->x1);
    if (!filtered)
        return false;
    const long n = frame->nx;
    Array<double> windowValues(n);
    for (long k = 1; k <= n; ++k)
        windowValues[k] = window->z[1][k];
    // Stays valid through the loop, since every convolution writes into the same filtered sound.
    const float *samples = &filtered->z[1][1];
    const double gammaMinus1 = static_cast<double>(me.gamma - 1);
    for (long i = 1; i <= me.ny; ++i) {
        const double f = NUMerbToHertz(Sampled2_rowToY(me, i));
        const double bandwidth = 2.0 * NUMpi * 1.02 * NUMerb(f);
        // Weights the filters by frequency, with the maximum at 1000 Hz: 0.37 there, 0.27 at 2000
        // Hz.
        const double weight = f / 1000.0 * std::exp(-f / 1000.0);
        // The envelope t^(γ−1) e^(−bt) has its maximum at t = (γ − 1) / b, and this is its height
        // there. Dividing by it makes filters of different bandwidths comparable.
        const double envelopeMaximum = std::pow(gammaMinus1 / (std::numbers::e * bandwidth), gammaMinus1);
        // The time of that envelope maximum. Narrow low filters respond later than wide high ones;
        // shifting each window by its own delay lines up the filters in a frame.
        const double delay = gammaMinus1 / bandwidth;
        auto gammatone = Sound_createFromGammaTone(0.0, gammatoneDuration, samplingFrequency, me.gamma, f,
                                                   1.02 * NUMerb(f), 0.0, 0.0, false);
        if (!gammatone)
            return false;
        convolver.convolve(gammatone->z[1], filtered->z[1]);
        for (long j = 1; j <= me.nx; ++j) {
            const double t = Sampled2_columnToX(me, j);
            const long first = Sampled_getNearestIndexToX(*filtered, t - windowDuration / 2.0 + delay);
            // The window may stick out on either side. With first = −3 and n = 100, samples 1 to
            // 96 are used with window values 5 to 100, so every sample keeps its own place in the
            // window. If nothing overlaps, the sum is 0.
            const long from = std::max(first, 1L), to = std::min(first + n - 1, filtered->nx);
            const double sumOfSquares =
                from <= to
                    ? windowedSumOfSquares(samples + (from - 1), &windowValues[1] + (from - first), to - from + 1)
                    : 0.0;
            const double energy = std::sqrt(sumOfSquares) * sound.dx / windowDuration;
            me.y[i][j] = energy * weight / envelopeMaximum;
        }
        // Reported once per filter, so an interruption takes effect only after the current filter
        // is finished.
        if (!Melder_progress(static_cast<double>(i) / me.ny, "SPINET: filter {} from {}", i, me.ny))
            return false;
    }
    return true;
}

/// out[j] += w in[j] for j = 0..n − 1.
NUM_BOTH_VECTOR_WIDTHS void addScaled(double *out, double w, const double *in, long n) {
    // The ranges must not overlap; the caller passes a row of s and a row of y.
    long j = 0;
    for (; j + SimdVector_lanes <= n; j += SimdVector_lanes)
        SimdVector_store(out + j, SimdVector_load(out + j) + w * SimdVector_load(in + j));
    for (; j < n; ++j)
        out[j] += w * in[j];
}

/// s = max(0, (excitation − inhibition) y), with the lateral weights made once.
void applyLateralNetwork(SPINET &me) {
    const long nf = me.ny;
    std::vector<double> frequency(static_cast<size_t>(nf) + 1), bandwidth(static_cast<size_t>(nf) + 1);
    for (long i = 1; i <= nf; ++i) {
        frequency[i] = NUMerbToHertz(Sampled2_rowToY(me, i));
        bandwidth[i] = 2.0 * NUMpi * 1.02 * NUMerb(frequency[i]);
    }
    Array<double> weights(nf);
    // A fresh matrix, because the rows of y are accumulated into it.
    me.s = Array2D<double>(nf, me.nx);
    for (long i = 1; i <= nf; ++i) {
        double excitationSum = 0.0, inhibitionSum = 0.0;
        for (long k = 1; k <= nf; ++k) {
            // The distance between two filters in hertz, measured in bandwidths of the receiving
            // filter i.
            const double x = (frequency[k] - frequency[i]) / bandwidth[i];
            // The filter itself contributes 1 to each sum (x = 0), so neither sum can be zero in
            // the divisions below.
            excitationSum += lateralWeight(x / me.excitationErbProportion, me.gamma);
            inhibitionSum += lateralWeight(x / me.inhibitionErbProportion, me.gamma);
        }
        for (long k = 1; k <= nf; ++k) {
            const double x = (frequency[k] - frequency[i]) / bandwidth[i];
            // Both weightings are normalized to a sum of 1, so the differences add up to 0: a
            // spectrum that is equal in all filters gives no output, and only local contrast
            // remains. With proportions 0.4 and 0.6 the excitation is the narrower one, so near
            // filters add and farther ones subtract.
            weights[k] = lateralWeight(x / me.excitationErbProportion, me.gamma) / excitationSum -
                         lateralWeight(x / me.inhibitionErbProportion, me.gamma) / inhibitionSum;
        }
        double *out = &me.s[i][1];
        // Goes through y row by row, so that the inner work is a run over adjacent frames which
        // the vector code can handle.
        for (long k = 1; k <= nf; ++k)
            addScaled(out, weights[k], &me.y[k][1], me.nx);
        // Negative results mean that inhibition prevails; they are cut to 0, so s has no negative
        // values.
        for (long j = 0; j < me.nx; ++j)
            out[j] = std::max(out[j], 0.0);
    }
}

}  // namespace

Owned<SPINET> Sound_to_SPINET(const Sound &me, double timeStep, double windowDuration, double minimumFrequency,
                              double maximumFrequency, long numberOfFilters, double excitationErbProportion,
                              double inhibitionErbProportion) {
    // Follows a specific message with the general one; it also serves when a called function has
    // already reported its error.
    const auto notPerformed = [] { return Melder_error("Sound_to_SPINET: not performed."); };
    // The condition is negated as a whole, so that NaN arguments fail it too.
    if (!(timeStep > 0.0 && windowDuration > 0.0 && minimumFrequency > 0.0 && std::isfinite(maximumFrequency) &&
          numberOfFilters >= 1 && excitationErbProportion > 0.0 && inhibitionErbProportion > 0.0)) {
        Melder_error("The time step, the window duration, the frequencies, the number of filters and the "
                     "proportions should be positive.");
        return notPerformed();
    }
    // A single undefined sample would spread through the transform over its whole block.
    for (const float sample : me.z[1])
        if (!std::isfinite(sample)) {
            Melder_error("The sound contains undefined samples.");
            return notPerformed();
        }
    // Frames closer together than the samples are not made.
    timeStep = std::max(timeStep, me.dx);
    // Limits the filters to the Nyquist frequency: a sound sampled at 16000 Hz gets at most 8000
    // Hz. The comparison with the minimum has to come after this, as the limit may fall below it.
    maximumFrequency = std::min(maximumFrequency, 0.5 / me.dx);
    if (maximumFrequency <= minimumFrequency) {
        Melder_error("Maximum frequency must be larger than minimum frequency.");
        return notPerformed();
    }
    long numberOfFrames = 0;
    double firstTime = 0.0;
    if (!Sampled_layOutFrames(me, windowDuration, timeStep, numberOfFrames, firstTime))
        return notPerformed();
    auto thee = SPINET_create(me.xmin, me.xmax, numberOfFrames, timeStep, firstTime, minimumFrequency, maximumFrequency,
                              numberOfFilters, excitationErbProportion, inhibitionErbProportion);
    if (!thee)
        return notPerformed();
    ProgressScope progress;
    (void)Melder_progress(0.0, "SPINET analysis");
    if (!analyseFilters(me, *thee, windowDuration))
        return notPerformed();
    applyLateralNetwork(*thee);
    (void)Melder_progress(1.0, "");
    return thee;
}

namespace {

/// The summed power of the filters in each frame, into power[1..nx]; returns the largest.
double framePowers(const SPINET &me, Array<double> &power) {
    double powerMaximum = 0.0;
    for (long j = 1; j <= me.nx; ++j) {
        // Adds to what is there, so the caller has to pass an array of zeros.
        for (long i = 1; i <= me.ny; ++i)
            power[j] += me.s[i][j];
        powerMaximum = std::max(powerMaximum, power[j]);
    }
    return powerMaximum;
}

/// sum[k]: the positive values of the spectrum at the harmonics of point k on the logarithmic axis, weighted.
void sumHarmonics(const Array<double> &spectrum, const std::vector<long> &shift,
                  const std::vector<double> &harmonicWeight, Array<double> &sum) {
    const long numberOfPoints = sum.size(), numberOfHarmonics = static_cast<long>(shift.size()) - 1;
    for (long k = 1; k <= numberOfPoints; ++k) {
        double total = 0.0;
        for (long m = 1; m <= numberOfHarmonics; ++m) {
            // shift[1] is 1, so the first harmonic is point k itself.
            const long kk = k + shift[m] - 1;
            // The shifts do not decrease with m, so once one harmonic lies beyond the axis the
            // later ones do too.
            if (kk > numberOfPoints)
                break;
            // The spline can dip below zero between filters even though s is not negative; such
            // values should not lower a sum.
            if (spectrum[kk] > 0.0)
                total += harmonicWeight[m] * spectrum[kk];
        }
        sum[k] = total;
    }
}

/// The frame's candidates: unvoiced first, then every peak of the sums, at 2^(l0 + (k − 1) dl); returns the strongest.
double addCandidates(Pitch_Frame &frame, const Array<double> &sum, double l0, double dl, long maxnCandidates) {
    const long numberOfPoints = sum.size();
    double strengthMaximum = 0.0;
    Pitch_Frame_clearCandidates(frame, maxnCandidates);
    // Put in first with strength 0, so every frame has an unvoiced candidate, even one without
    // peaks.
    Pitch_Frame_addPitch(frame, 0.0, 0.0, maxnCandidates);
    // The end points lack a neighbour and cannot be peaks. On a plateau only the left edge counts:
    // in 1, 3, 3, 2 the second value is taken and the third is not.
    for (long k = 2; k < numberOfPoints; ++k)
        if (sum[k] > sum[k - 1] && sum[k] >= sum[k + 1]) {
            double offset = 0.0, strength = 0.0;
            NUMparabolicVertex(sum[k - 1], sum[k], sum[k + 1], offset, strength);
            // The vertex offset is in points, so it is scaled by dl before the logarithm is turned
            // back into hertz.
            const double f = std::exp2(l0 + (k - 1) * dl + dl * offset);
            Pitch_Frame_addPitch(frame, f, strength, maxnCandidates);
            strengthMaximum = std::max(strengthMaximum, strength);
        }
    return strengthMaximum;
}

}  // namespace

Owned<Pitch> SPINET_to_Pitch(const SPINET &me, double harmonicFallOffSlope, double ceiling, long maxnCandidates) {
    const auto notPerformed = [] { return Melder_error("SPINET_to_Pitch: not performed."); };
    const double fmin = NUMerbToHertz(Sampled2_rowToY(me, 1)), fmax = NUMerbToHertz(Sampled2_rowToY(me, me.ny));
    const double l0 = std::log2(fmin), octaves = std::log2(fmax) - l0;
    const double pointsPerOctave = 48.0;
    const long numberOfPoints = NUMtruncate(pointsPerOctave * octaves);
    // A single filter spans no octaves and ends here. With at least 2 points the denominator of dl
    // below is at least 1.
    if (!(numberOfPoints >= 2)) {
        Melder_error("SPINET_to_Pitch: frequency range too small.");
        return notPerformed();
    }
    if (!(ceiling > fmin)) {
        Melder_error("SPINET_to_Pitch: ceiling is smaller than centre frequency of lowest filter.");
        return notPerformed();
    }
    if (maxnCandidates < 1) {
        Melder_error("SPINET_to_Pitch: the maximum number of candidates should be at least 1.");
        return notPerformed();
    }
    // The highest harmonic of the lowest frequency that still fits: a ratio of 20.5 gives 20. It
    // sets the size of the tables, hence the limit.
    const long numberOfHarmonics = NUMtruncate(fmax / fmin);
    if (numberOfHarmonics > SPINET_maximumNumberOfHarmonics) {
        Melder_error("SPINET_to_Pitch: frequency range too large ({:.17g} to {:.17g} Hz).", fmin, fmax);
        return notPerformed();
    }
    // Point 1 lies on the lowest filter and the last point on or just below the highest, so the
    // spline is not extrapolated. Four octaves give 192 points and dl = 4/191, so point 192 lies
    // exactly at the top.
    const double dl = octaves / (pointsPerOctave * octaves - 1.0);
    auto thee = Pitch_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, ceiling, maxnCandidates);
    if (!thee)
        return notPerformed();

    Array<double> power(me.nx);
    const double powerMaximum = framePowers(me, power);
    // As s has no negative values, 0 means that it is empty throughout. Returning here also avoids
    // the division by this maximum in the frame loop.
    if (powerMaximum == 0.0)
        return thee;

    Array<double> g(me.ny), values(me.ny), secondDerivatives(me.ny), spectrum(numberOfPoints), sum(numberOfPoints);
    // The filters are evenly spaced in ERB, not in octaves, so their log frequencies serve as the
    // uneven knots of the spline.
    for (long i = 1; i <= me.ny; ++i)
        g[i] = std::log2(NUMerbToHertz(Sampled2_rowToY(me, i)));
    std::vector<long> shift(static_cast<size_t>(numberOfHarmonics) + 1);
    std::vector<double> harmonicWeight(static_cast<size_t>(numberOfHarmonics) + 1);
    for (long m = 1; m <= numberOfHarmonics; ++m) {
        // A harmonic is a fixed shift on a logarithmic axis: m = 2 gives 49, which is 48 points
        // above k, and m = 3 gives 77.
        shift[m] = 1 + static_cast<long>(std::floor(pointsPerOctave * std::log2(static_cast<double>(m))));
        // The weight falls linearly per octave: with a slope of 0.15 the harmonics 1, 2 and 4
        // count 1, 0.85 and 0.7.
        harmonicWeight[m] = 1.0 - harmonicFallOffSlope * std::log2(static_cast<double>(m));
    }
    double strengthMaximum = 0.0;
    for (long j = 1; j <= me.nx; ++j) {
        Pitch_Frame &frame = thee->frame[j];
        frame.intensity = static_cast<float>(power[j] / powerMaximum);
        for (long i = 1; i <= me.ny; ++i)
            values[i] = me.s[i][j];
        NUMspline_d(g, values, 1e30, 1e30, secondDerivatives);
        for (long k = 1; k <= numberOfPoints; ++k)
            spectrum[k] = NUMsplint_d(g, values, secondDerivatives, l0 + (k - 1) * dl).value_or(0.0);
        sumHarmonics(spectrum, shift, harmonicWeight, sum);
        strengthMaximum = std::max(strengthMaximum, addCandidates(frame, sum, l0, dl, maxnCandidates));
    }
    for (long j = 1; j <= me.nx; ++j) {
        Pitch_Frame &frame = thee->frame[j];
        // The frame's best strength is expressed relative to the strongest peak of the whole
        // analysis. If that is 8, a frame with 2 gets 0.25, below 0.45, and its unvoiced candidate
        // goes to the front; a frame with 6 gets 0.75 and stays voiced.
        const double best = Pitch_Frame_getPitch(frame).strength;
        Pitch_Frame_resizeStrengths(frame, strengthMaximum > 0.0 ? best / strengthMaximum : 0.0, 0.45);
    }
    return thee;
}

bool SpinetPitchSettings::check() const {
    if (!settings::checkRanges(*this))
        return false;
    // A relation between two settings, tested after the ranges of the separate ones.
    if (!(maximumFrequency > minimumFrequency))
        return Melder_error("Maximum frequency must be larger than minimum frequency.");
    return true;
}

Owned<Pitch> Sound_to_Pitch_SPINET(const Sound &me, const SpinetPitchSettings &settings) {
    // The proportions 0.4 and 0.6 and the slope 0.15 are fixed here and cannot be changed through
    // the settings; callers who need others use the two steps directly.
    auto spinet = Sound_to_SPINET(me, settings.timeStep, settings.windowDuration, settings.minimumFrequency,
                                  settings.maximumFrequency, settings.numberOfFilters, 0.4, 0.6);
    if (!spinet)
        return nullptr;
    return SPINET_to_Pitch(*spinet, 0.15, settings.ceiling, settings.maxnCandidates);
}
