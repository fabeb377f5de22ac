#include "analysis/pitch/SoundToPitch.h"

#include "analysis/pitch/PitchPathFinder.h"
#include "sys/melder/Progress.h"
#include "sys/num/FFT.h"
#include "sys/num/Interpolation.h"
#include "sys/num/SimdVector.h"

#include <algorithm>
#include <cmath>

namespace {

/// The depth of the sinc interpolation that gives a candidate's first strength.
constexpr long strengthInterpolationDepth = 30;
/// Candidates above this fraction of the sampling frequency are always refined with the deepest sinc.
constexpr double highFrequencyFraction = 0.3;
/// The most candidates that a Pitch file can announce (a 16-bit number); far more than the lags of any window have
/// maxima.
constexpr long largestCandidateRoom = 32767;

struct MethodSettings {
    bool autocorrelation;
    double periodsFactor;       ///< of the window length asked for
    long refinementDepth;       ///< of the sinc whose maximum the second pass finds
    double interpolationDepth;  ///< the fraction of the window over which lags are kept for interpolation
};

MethodSettings settingsOf(Pitch_Method method) {
    switch (method) {
    case Pitch_Method::AC_HANNING: return {true, 1.0, NUM_VALUE_INTERPOLATE_SINC70, 0.5};
    case Pitch_Method::AC_GAUSS: return {true, 2.0, NUM_VALUE_INTERPOLATE_SINC700, 0.25};
    case Pitch_Method::FCC_NORMAL: return {false, 1.0, NUM_VALUE_INTERPOLATE_SINC70, 1.0};
    case Pitch_Method::FCC_ACCURATE: return {false, 1.0, NUM_VALUE_INTERPOLATE_SINC700, 1.0};
    }
    Melder_assert(method >= Pitch_Method::AC_HANNING && method <= Pitch_Method::FCC_ACCURATE);
    return {};
}

/// What is fixed for the whole analysis, and the buffers that every frame reuses.
struct Plan {
    MethodSettings settings;
    double dx = 0.0, minimumPitch = 0.0, periodsPerWindow = 0.0, windowDuration = 0.0, ceiling = 0.0;
    double octaveCost = 0.0, threshold = 0.0;
    long maxnCandidates = 0;
    long nsampPeriod = 0, halfnsampPeriod = 0;  ///< the longest period, in samples
    long nsampWindow = 0, halfnsampWindow = 0;
    long maximumLag = 0;  ///< lags from here on are no candidates
    long brentIxmax = 0;  ///< the largest lag kept for interpolation
    long offset = 0;      ///< lag l is element l - offset of `lags`
    long nsampFFT = 0;

    Array<double> window;         ///< [1..nsampWindow], autocorrelation only
    Array<double> windowDivisor;  ///< [1..brentIxmax]: 1 / the window's own autocorrelation at lag l, 1 at lag 0
    NUMfft_Table fft;
    Array<double> frame;                ///< [1..nsampFFT] for autocorrelation, [1..nsampWindow] for cross-correlation
    Array<double> stretch;              ///< [1..maximumLag + nsampWindow]: the samples that cross-correlation compares
    Array<double> r;                    ///< the correlation at lags -nsampWindow..nsampWindow
    ArrayView<const double> lags;       ///< r[-brentIxmax..brentIxmax], numbered from 1
    Array<long> imax;                   ///< [1..maxnCandidates]: the lag at which each candidate was found
    Array<Pitch_Candidate> candidates;  ///< [1..maxnCandidates]: those of the frame being analysed
    Array<double> localStrength;        ///< [1..maxnCandidates]: theirs by `localStrengthOf`
};

/// The sizes of periods, windows and lags. False after a message if the sound or window is too short.
bool planSizes(Plan &plan, const Sound &me, double minimumPitch, double periodsPerWindow, long maxnCandidates,
               Pitch_Method method, double octaveCost, double voicingThreshold, double ceiling) {
    plan.settings = settingsOf(method);
    plan.dx = me.dx;
    plan.minimumPitch = minimumPitch;
    plan.octaveCost = octaveCost;
    plan.threshold = 0.5 * voicingThreshold;
    plan.maxnCandidates = std::min(std::max(maxnCandidates, NUMtruncate(ceiling / minimumPitch)), largestCandidateRoom);
    periodsPerWindow *= plan.settings.periodsFactor;
    plan.periodsPerWindow = periodsPerWindow;
    if (minimumPitch < periodsPerWindow / (me.nx * me.dx))
        return Melder_error("For this Sound, the parameter 'minimum pitch'\nmay not be less than {:.8g} Hz.",
                            periodsPerWindow / (me.nx * me.dx));
    plan.nsampPeriod = NUMfloor(1.0 / me.dx / minimumPitch);
    plan.halfnsampPeriod = plan.nsampPeriod / 2 + 1;
    plan.ceiling = std::min(ceiling, 0.5 / me.dx);
    plan.windowDuration = periodsPerWindow / minimumPitch;
    plan.nsampWindow = NUMfloor(plan.windowDuration / me.dx);
    plan.halfnsampWindow = plan.nsampWindow / 2 - 1;
    if (plan.halfnsampWindow < 2)
        return Melder_error("Analysis window too short.");
    plan.nsampWindow = 2 * plan.halfnsampWindow;
    plan.maximumLag = std::min(NUMfloor(plan.nsampWindow / periodsPerWindow) + 2, plan.nsampWindow);
    plan.brentIxmax = NUMtruncate(plan.nsampWindow * plan.settings.interpolationDepth);
    plan.offset = -plan.brentIxmax - 1;
    return true;
}

/// The autocorrelation of data[1..n], zero-padded to the table's length, in place: the backward transform of the power
/// spectrum, not normalised.
void autocorrelateInPlace(NUMfft_Table &fft, Array<double> &f) {
    const long n = fft.n();
    NUMfft_forward(fft, f);
    f[1] *= f[1];
    for (long k = 2; k < n; k += 2) {
        f[k] = f[k] * f[k] + f[k + 1] * f[k + 1];
        f[k + 1] = 0.0;
    }
    f[n] *= f[n];
    NUMfft_backward(fft, f);
}

/// The window and its own autocorrelation, which every frame's autocorrelation is divided by.
bool planWindow(Plan &plan, Pitch_Method method) {
    plan.nsampFFT = 1;
    while (plan.nsampFFT < plan.nsampWindow * (1.0 + plan.settings.interpolationDepth))
        plan.nsampFFT *= 2;
    if (!NUMfft_Table_init(plan.fft, plan.nsampFFT))
        return false;
    const long n = plan.nsampWindow;
    plan.window = Array<double>(n);
    if (method == Pitch_Method::AC_HANNING) {
        for (long i = 1; i <= n; ++i)
            plan.window[i] = 0.5 - 0.5 * std::cos(2.0 * NUMpi * i / (n + 1));
    } else {
        const double imid = 0.5 * (n + 1), edge = std::exp(-12.0);
        for (long i = 1; i <= n; ++i)
            plan.window[i] = (std::exp(-48.0 * (i - imid) * (i - imid) / ((n + 1) * (n + 1))) - edge) / (1.0 - edge);
    }
    Array<double> a(plan.nsampFFT);
    std::copy(plan.window.begin(), plan.window.end(), a.begin());
    autocorrelateInPlace(plan.fft, a);
    // Each frame multiplies by these instead of dividing by the autocorrelation of the window.
    plan.windowDivisor = Array<double>(plan.brentIxmax);
    for (long l = 1; l <= plan.brentIxmax; ++l)
        plan.windowDivisor[l] = a[1] / a[l + 1];
    return true;
}

void planBuffers(Plan &plan) {
    plan.frame = Array<double>(plan.settings.autocorrelation ? plan.nsampFFT : plan.nsampWindow);
    if (!plan.settings.autocorrelation)
        plan.stretch = Array<double>(plan.maximumLag + plan.nsampWindow);
    plan.r = Array<double>(-plan.nsampWindow, plan.nsampWindow);
    plan.lags = plan.r.part(-plan.brentIxmax, plan.brentIxmax);
    plan.imax = Array<long>(plan.maxnCandidates);
    plan.candidates = Array<Pitch_Candidate>(plan.maxnCandidates);
    plan.localStrength = Array<double>(plan.maxnCandidates);
}

// Sums and extremes in four interleaved parts, which the processor can compute at the same time.

double sumOf(const float *x, long n) {
    double part[4] = {};
    long i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k)
            part[k] += x[i + k];
    for (; i < n; ++i)
        part[0] += x[i];
    return (part[0] + part[1]) + (part[2] + part[3]);
}

template <class T>
double largestDeviationOf(const T *x, long n, double mean) {
    double part[4] = {};
    long i = 0;
    for (; i + 4 <= n; i += 4)
        for (int k = 0; k < 4; ++k)
            part[k] = std::max(part[k], std::fabs(x[i + k] - mean));
    for (; i < n; ++i)
        part[0] = std::max(part[0], std::fabs(x[i] - mean));
    return std::max(std::max(part[0], part[1]), std::max(part[2], part[3]));
}

/// The largest deviation of any sample from the mean of all samples.
double globalPeakOf(const Sound &me) {
    const float *x = me.z[1].data();
    return largestDeviationOf(x, me.nx, sumOf(x, me.nx) / me.nx);
}

/// The mean over one longest period on both sides of the frame centre, clipped to the sound (a window shorter than
/// two periods may reach beyond it).
double localMeanAround(const Plan &plan, ArrayView<const float> x, long leftSample) {
    const long from = std::max(leftSample + 1 - plan.nsampPeriod, 1L);
    const long to = std::min(leftSample + plan.nsampPeriod, x.hi());
    return to >= from ? sumOf(&x[from], to - from + 1) / (to - from + 1) : 0.0;
}

/// The frame without its local mean, windowed for autocorrelation; returns the local peak, the largest
/// absolute value within half a longest period of the centre.
double takeFrame(Plan &plan, ArrayView<const float> x, long leftSample) {
    const double mean = localMeanAround(plan, x, leftSample);
    // The layout fits every window into the sound, but a time far from 0 holds fewer digits than the sample index
    // it names, so the window is moved back inside by the samples that the rounding cost.
    const long first = std::max(std::min(leftSample + 1 - plan.halfnsampWindow, x.hi() + 1 - plan.nsampWindow), 1L);
    Melder_assert(first + plan.nsampWindow - 1 <= x.hi());
    const float *samples = &x[first];
    double *f = &plan.frame[1];
    if (plan.settings.autocorrelation) {
        const double *w = &plan.window[1];
        for (long j = 0; j < plan.nsampWindow; ++j)
            f[j] = (samples[j] - mean) * w[j];
        std::fill(f + plan.nsampWindow, f + plan.nsampFFT, 0.0);
    } else {
        for (long j = 0; j < plan.nsampWindow; ++j)
            f[j] = samples[j] - mean;
    }
    const long from = std::max(1L, plan.halfnsampWindow + 1 - plan.halfnsampPeriod);
    const long to = std::min(plan.nsampWindow, plan.halfnsampWindow + plan.halfnsampPeriod);
    return largestDeviationOf(&plan.frame[from], to - from + 1, 0.0);
}

/// The autocorrelation of the frame, through its power spectrum, divided by the window's own autocorrelation.
void autocorrelate(Plan &plan) {
    Array<double> &f = plan.frame;
    autocorrelateInPlace(plan.fft, f);
    Array<double> &r = plan.r;
    r[0] = 1.0;
    const double scale = 1.0 / f[1];  // no overflow: the samples are floats and the frame is not silent
    for (long l = 1; l <= plan.brentIxmax; ++l)
        r[l] = r[-l] = f[l + 1] * scale * plan.windowDivisor[l];
}

/// Σ x[j] y[j] for j = 0..n - 1, in eight interleaved parts.
NUM_BOTH_VECTOR_WIDTHS double dotProduct(const double *x, const double *y, long n) {
    SimdVector sum1{}, sum2{};
    long j = 0;
    for (; j + 2 * SimdVector_lanes <= n; j += 2 * SimdVector_lanes) {
        sum1 += SimdVector_load(x + j) * SimdVector_load(y + j);
        sum2 += SimdVector_load(x + j + SimdVector_lanes) * SimdVector_load(y + j + SimdVector_lanes);
    }
    const SimdVector sum = sum1 + sum2;
    double result = (sum[0] + sum[1]) + (sum[2] + sum[3]);
    for (; j < n; ++j)
        result += x[j] * y[j];
    return result;
}

/// The cross-correlation of the raw samples from one half window and period before the centre, with the
/// energy of the shifted stretch kept up to date. Lags that reach beyond the sound are 0.
void crossCorrelate(Plan &plan, const Sound &me, double t) {
    const auto x = me.z[1];
    const long start =
        std::max(std::min(Sampled_getIndexAtOrBeforeX(me, t - 0.5 * (1.0 / plan.minimumPitch + plan.windowDuration)),
                          me.nx + 1 - plan.nsampWindow),  // as in takeFrame, for times far from 0
                 1L);
    const long localSpan = std::min(plan.maximumLag + plan.nsampWindow, me.nx + 1 - start);
    const long localMaximumLag = std::max(localSpan - plan.nsampWindow, 0L);
    Melder_assert(start + plan.nsampWindow - 1 <= me.nx);
    double *reference = &plan.stretch[1];
    std::copy(&x[start], &x[start] + localSpan, reference);
    const double sumx2 = dotProduct(reference, reference, plan.nsampWindow);
    double sumy2 = sumx2;
    Array<double> &r = plan.r;
    r[0] = 1.0;
    for (long l = 1; l <= localMaximumLag; ++l) {
        const double entering = reference[l + plan.nsampWindow - 1], leaving = reference[l - 1];
        sumy2 += entering * entering - leaving * leaving;
        const double product = dotProduct(reference, reference + l, plan.nsampWindow);
        const double energy = sumx2 * sumy2;
        r[l] = r[-l] = energy > 0.0 ? product / std::sqrt(energy) : 0.0;
    }
    for (long l = localMaximumLag + 1; l <= plan.maximumLag; ++l)
        r[l] = r[-l] = 0.0;
}

/// The strength by which candidates give way to a new maximum when they are full: high frequencies favoured slightly.
double localStrengthOf(const Plan &plan, double frequency, double strength) {
    return strength - plan.octaveCost * std::log2(plan.minimumPitch / frequency);
}

/// Where a new maximum goes when the candidates are full: the place of the weakest candidate (the lowest local
/// strength; the first of equals), if the new one is stronger; 0 otherwise.
long placeOfWeakest(const Plan &plan, double localStrength) {
    double weakest = 2.0;
    long place = 0;
    for (long k = 2; k <= plan.maxnCandidates; ++k) {
        if (plan.localStrength[k] < weakest) {
            weakest = plan.localStrength[k];
            place = k;
        }
    }
    if (place == 0 || localStrength <= weakest)
        return 0;
    return place;
}

/// The unvoiced candidate and the local maxima of the correlation above the threshold, each with a
/// parabolic frequency and an interpolated strength. Returns the number of candidates.
long findCandidates(Plan &plan) {
    const Array<double> &r = plan.r;
    plan.candidates[1] = {0.0, 0.0};
    long nCandidates = 1;
    for (long l = 2; l < plan.maximumLag && l < plan.brentIxmax; ++l) {
        if (!(r[l] > plan.threshold && r[l] > r[l - 1] && r[l] >= r[l + 1]))
            continue;
        const double dr = 0.5 * (r[l + 1] - r[l - 1]), d2r = 2.0 * r[l] - r[l - 1] - r[l + 1];
        const double frequency = 1.0 / plan.dx / (l + dr / d2r);
        double strength =
            NUMinterpolate_sinc_d(plan.lags, 1.0 / plan.dx / frequency - plan.offset, strengthInterpolationDepth);
        if (strength > 1.0)
            strength = 1.0 / strength;  // short windows overshoot; reflect about 1
        const double localStrength = localStrengthOf(plan, frequency, strength);
        const long place = nCandidates < plan.maxnCandidates ? ++nCandidates : placeOfWeakest(plan, localStrength);
        if (place == 0)
            continue;
        plan.candidates[place] = {frequency, strength};
        plan.localStrength[place] = localStrength;
        plan.imax[place] = l;
    }
    return nCandidates;
}

/// Every voiced candidate moved to the maximum of the interpolated correlation near its lag.
void refineCandidates(Plan &plan, long nCandidates) {
    for (long k = 2; k <= nCandidates; ++k) {
        Pitch_Candidate &candidate = plan.candidates[k];
        const long depth = candidate.frequency > highFrequencyFraction / plan.dx ? NUM_VALUE_INTERPOLATE_SINC700
                                                                                 : plan.settings.refinementDepth;
        double xmid;
        const double value = NUMimproveSincMaximum_d(plan.lags, plan.imax[k] - plan.offset, depth, &xmid);
        xmid += plan.offset;
        candidate.frequency = 1.0 / plan.dx / xmid;
        candidate.strength = value > 1.0 ? 1.0 / value : value;
    }
}

void analyseFrame(Plan &plan, const Sound &me, double t, double globalPeak, Pitch_Frame &frame) {
    const long leftSample = Sampled_getIndexAtOrBeforeX(me, t);
    const double localPeak = takeFrame(plan, me.z[1], leftSample);
    frame.intensity = static_cast<float>(localPeak > globalPeak ? 1.0 : localPeak / globalPeak);
    long nCandidates = 1;
    plan.candidates[1] = {0.0, 0.0};
    if (localPeak != 0.0) {
        if (plan.settings.autocorrelation)
            autocorrelate(plan);
        else
            crossCorrelate(plan, me, t);
        nCandidates = findCandidates(plan);
        refineCandidates(plan, nCandidates);
    }
    frame.candidate = Array<Pitch_Candidate>::copyOf(plan.candidates.part(1, nCandidates));
    frame.nCandidates = nCandidates;
}

}  // namespace

PitchSettings PitchSettings::ac(bool veryAccurate) {
    PitchSettings settings;
    settings.method = veryAccurate ? Pitch_Method::AC_GAUSS : Pitch_Method::AC_HANNING;
    settings.periodsPerWindow = acPeriodsPerWindow;
    return settings;
}

PitchSettings PitchSettings::cc(bool veryAccurate) {
    PitchSettings settings;
    settings.method = veryAccurate ? Pitch_Method::FCC_ACCURATE : Pitch_Method::FCC_NORMAL;
    settings.periodsPerWindow = ccPeriodsPerWindow;
    return settings;
}

bool PitchSettings::checkCandidates() const {
    if (maximumNumberOfCandidates <= 1)
        return Melder_error("Maximum number of candidates must be greater than 1.");
    return true;
}

bool PitchSettings::check() const {
    if (!checkCandidates())
        return false;
    if (!(ceiling > floor))
        return Melder_error("The pitch ceiling must lie above the pitch floor.");
    return true;
}

Owned<Pitch> Sound_to_Pitch_general(const Sound &me, const PitchSettings &settings) {
    if (!settings.checkCandidates())
        return nullptr;
    const Pitch_Method method = settings.method;
    Melder_assert(method >= Pitch_Method::AC_HANNING && method <= Pitch_Method::FCC_ACCURATE);
    const double minimumPitch = settings.floor;
    double timeStep = settings.timeStep;
    if (!(timeStep > 0.0 && std::isfinite(timeStep)))
        timeStep = settings.periodsPerWindow / minimumPitch / 4.0;
    ProgressScope progress;
    (void)Melder_progress(0.0, "Sound to Pitch...");

    Plan plan;
    if (!planSizes(plan, me, minimumPitch, settings.periodsPerWindow, settings.maximumNumberOfCandidates, method,
                   settings.octaveCost, settings.voicingThreshold, settings.ceiling))
        return nullptr;
    long numberOfFrames;
    double firstTime;
    const double layoutDuration =
        plan.settings.autocorrelation ? plan.windowDuration : 1.0 / minimumPitch + plan.windowDuration;
    if (!Sampled_layOutFrames(me, layoutDuration, timeStep, numberOfFrames, firstTime))
        return nullptr;
    auto thee = Pitch_create(me.xmin, me.xmax, numberOfFrames, timeStep, firstTime, plan.ceiling, plan.maxnCandidates);
    if (!thee)
        return nullptr;

    const double globalPeak = globalPeakOf(me);
    if (globalPeak == 0.0)
        return thee;
    if (plan.settings.autocorrelation && !planWindow(plan, method))
        return nullptr;
    planBuffers(plan);

    for (long i = 1; i <= numberOfFrames; ++i) {
        if (!Melder_progress(0.1 + 0.8 * i / (numberOfFrames + 1), "Sound to Pitch: analysis of frame {} out of {}", i,
                             numberOfFrames))
            return nullptr;
        analyseFrame(plan, me, Sampled_getXFromIndex(*thee, i), globalPeak, thee->frame[i]);
    }

    (void)Melder_progress(0.95, "Sound to Pitch: path finder");
    if (!Pitch_pathFinder(*thee, settings.silenceThreshold, settings.voicingThreshold, settings.octaveCost,
                          settings.octaveJumpCost, settings.voicedUnvoicedCost, plan.ceiling, false))
        return nullptr;
    return thee;
}

Owned<Pitch> Sound_to_Pitch(const Sound &me, double timeStep, double minimumPitch, double maximumPitch) {
    return Sound_to_Pitch_general(me, {.timeStep = timeStep, .floor = minimumPitch, .ceiling = maximumPitch});
}
