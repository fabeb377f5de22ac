/*
 * Finds pitch candidates per frame by adding up a spectrum's peaks at the multiples of each
 * possible pitch. Sound_to_Pitch_shs checks the settings, lays out one ShsPlan, resamples the
 * sound and then walks the frames. Each frame passes through amplitudeSpectrum and then
 * sumSubharmonics, which hand their results on in the plan's buffers; afterwards the best
 * candidate's period is correlated with the next one to settle the voicing. The sizes from
 * layOutPlan must exist before fillPlan allocates anything, and fillPlan must run before the first
 * frame.
 */
#include "speech/pitch/SoundToPitchShs.h"

#include "sound/signal/FrameOperations.h"
#include "sound/signal/Resample.h"
#include "speech/pitch/PitchCandidates.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/FFT.h"
#include "sys/num/Interpolation.h"
#include "sys/num/Splines.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// What every frame shares: the window, the transform, the logarithmic axis and its weights, made once.
struct ShsPlan {
    double windowDuration = 0.0;
    // windowLength counts samples, nfft is a power of two of at least 256 that holds the window,
    // and numberOfBins is nfft / 2 + 1.
    long windowLength = 0, nfft = 0, numberOfBins = 0, numberOfPoints = 0;
    // Point k of the axis lies at l0 + (k − 1) dl, in log2 of Hz.
    double l0 = 0.0, dl = 0.0;
    NUMfft_Table table;
    // The buffers are overwritten by each frame, so one plan cannot serve two frames at once.
    Array<double> window, data, amplitude, smoothed, binLog2, secondDerivatives, compressed, sum, axisWeight;
    std::vector<long> shift;        ///< [1..]: the offset in points of subharmonic m, of those within the axis
    std::vector<double> subWeight;  ///< compressionFactor^(m − 1)
};

/// The candidates of one frame; the amplitude spectrum is in plan.amplitude[1..numberOfBins].
void sumSubharmonics(ShsPlan &plan, Pitch_Frame &frame, long maxnCandidates) {
    const long nb = plan.numberOfBins, K = plan.numberOfPoints;
    Array<double> &a = plan.amplitude;

    // Keep two bins on either side of each local maximum.
    std::vector<long> maxima;
    // The first and last bins have one neighbour and are tested apart from the rest. On a plateau
    // only the left edge counts as a maximum, because the test is strict on the left alone.
    if (a[1] > a[2])
        maxima.push_back(1);
    for (long j = 2; j < nb; ++j)
        if (a[j] > a[j - 1] && a[j] >= a[j + 1])
            maxima.push_back(j);
    if (a[nb] > a[nb - 1])
        maxima.push_back(nb);
    if (maxima.size() == 1) {
        const long p = maxima[0];
        for (long j = 1; j <= nb; ++j)
            if (j < p - 2 || j > p + 2)
                a[j] = 0.0;
    } else {
        // Maxima at bins 10 and 20 clear bins 13 to 17; at 10 and 15 there is nothing to clear
        // between them. A flat or silent spectrum has no maxima, and the loop does not run.
        for (size_t m = 1; m < maxima.size(); ++m)
            for (long j = maxima[m - 1] + 3; j <= maxima[m] - 3; ++j)
                a[j] = 0.0;
    }

    // Smoothing with weights 1, 2, 1 goes into a second buffer, because writing in place would
    // feed smoothed values into the next bin.
    Array<double> &b = plan.smoothed;
    for (long j = 1; j < nb; ++j)
        b[j] = ((j > 1 ? a[j - 1] : 0.0) + 2.0 * a[j] + a[j + 1]) / 4.0;
    b[nb] = a[nb];

    NUMspline_d(plan.binLog2, b, 1e30, 1e30, plan.secondDerivatives);
    for (long k = 1; k <= K; ++k) {
        // The spline can dip below zero between bins; such values, and failed interpolations,
        // count as 0 so that they cannot lower a sum.
        const double value =
            NUMsplint_d(plan.binLog2, b, plan.secondDerivatives, plan.l0 + (k - 1) * plan.dl).value_or(0.0);
        plan.compressed[k] = value > 0.0 ? value * plan.axisWeight[k] : 0.0;
    }

    for (long k = 1; k <= K; ++k) {
        double total = 0.0;
        // shift[1] is 1, so the first term is the point itself. With 48 points per octave shift[2]
        // is 49 and the second term lies 48 points higher, about an octave. The shifts never
        // decrease with m, so the first one past the axis ends the sum.
        for (size_t m = 1; m < plan.shift.size(); ++m) {
            const long kk = k + plan.shift[m] - 1;
            if (kk > K)
                break;
            total += plan.subWeight[m] * plan.compressed[kk];
        }
        plan.sum[k] = total;
    }

    Pitch_Frame_clearCandidates(frame, maxnCandidates);
    // The unvoiced candidate, with frequency 0, goes in first, so a frame without any peak still
    // has a candidate.
    Pitch_Frame_addPitch(frame, 0.0, 0.0, maxnCandidates);
    const Array<double> &h = plan.sum;
    // The end points are left out because the parabola needs a neighbour on both sides. Its offset
    // is a fraction of a point, hence the factor dl before going back to Hz.
    for (long k = 2; k < K; ++k)
        if (h[k] > h[k - 1] && h[k] >= h[k + 1]) {
            double offset = 0.0, strength = 0.0;
            NUMparabolicVertex(h[k - 1], h[k], h[k + 1], offset, strength);
            Pitch_Frame_addPitch(frame, std::exp2(plan.l0 + (k - 1) * plan.dl + plan.dl * offset), strength,
                                 maxnCandidates);
        }
}

/// The first of the settings that the analysis cannot be asked for, as a message; true if there is none.
bool checkArguments(const Sound &me, const ShsPitchSettings &settings) {
    // The negation makes NaN fail as well. Minimum pitch and ceiling need no test for infinity
    // here, since check() keeps them at or below the maximum frequency component, which is finite.
    if (!(settings.timeStep > 0.0 && settings.minimumPitch > 0.0 && settings.maximumFrequencyComponent > 0.0 &&
          settings.ceiling > 0.0 && settings.compressionFactor > 0.0 && std::isfinite(settings.timeStep) &&
          std::isfinite(settings.maximumFrequencyComponent) && std::isfinite(settings.compressionFactor) &&
          settings.maxnSubharmonics >= 1 && settings.maxnCandidates >= 1 && settings.pointsPerOctave >= 1))
        return Melder_error(
            "The time step, the frequencies, the compression factor and the numbers should be positive.");
    if (!settings.check())
        return false;
    // A single undefined sample would spread through the transform to every bin of its frame, and
    // through the mean to the global peak.
    for (const float sample : me.z[1])
        if (!std::isfinite(sample))
            return Melder_error("The sound contains undefined samples.");
    return true;
}

/// The sizes of the plan: the window, the transform and the logarithmic axis; fails on a range too small for them.
bool layOutPlan(ShsPlan &plan, double minimumPitch, double maximumFrequencyComponent, long pointsPerOctave) {
    // With the defaults, 50 and 1250 Hz, the window is 0.04 s or 100 samples at 2500 Hz, nfft is
    // 256 with 129 bins, and 4.64 octaves at 48 points give 222 points.
    const double samplingFrequency = 2.0 * maximumFrequencyComponent;
    plan.windowDuration = 2.0 / minimumPitch;
    plan.windowLength = NUMround(plan.windowDuration * samplingFrequency);
    plan.nfft = 256;
    while (plan.nfft < plan.windowLength)
        plan.nfft *= 2;
    plan.numberOfBins = plan.nfft / 2 + 1;
    plan.l0 = std::log2(minimumPitch);
    const double octaves = std::log2(maximumFrequencyComponent) - plan.l0;
    plan.numberOfPoints = NUMtruncate(static_cast<double>(pointsPerOctave) * octaves);
    // Three points are the least that can hold an interior peak, and two samples the least for
    // which the window formula does not divide by 0.
    if (plan.numberOfPoints < 3 || plan.windowLength < 2)
        return Melder_error(
            "The frequency range from the minimum pitch to the maximum frequency component is too small.");
    // The division by one less than the number of points puts both ends of the range on the axis.
    plan.dl = octaves / (plan.numberOfPoints - 1);
    return true;
}

/// The window, the bins on the logarithmic axis, the weights of the axis and the subharmonics, and the buffers.
void fillPlan(ShsPlan &plan, double binWidth, long pointsPerOctave, long maxnSubharmonics, double compressionFactor) {
    const long n = plan.windowLength, nb = plan.numberOfBins, K = plan.numberOfPoints;
    plan.window = Array<double>(n);
    for (long i = 1; i <= n; ++i)
        plan.window[i] = 0.54 - 0.46 * std::cos(2.0 * NUMpi * (i - 1) / (n - 1));
    plan.data = Array<double>(plan.nfft);
    plan.amplitude = Array<double>(nb);
    plan.smoothed = Array<double>(nb);
    plan.secondDerivatives = Array<double>(nb);
    plan.binLog2 = Array<double>(nb);
    for (long j = 2; j <= nb; ++j)
        plan.binLog2[j] = std::log2((j - 1) * binWidth);
    // Bin 1 is 0 Hz, whose logarithm is minus infinity. It is placed by continuing the spacing of
    // bins 2 and 3, which amounts to half the frequency of bin 2.
    plan.binLog2[1] = 2.0 * plan.binLog2[2] - plan.binLog2[3];
    plan.compressed = Array<double>(K);
    plan.sum = Array<double>(K);
    plan.axisWeight = Array<double>(K);
    // The weight climbs smoothly from low to high frequencies and damps the bottom of the axis.
    // With 48 points per octave it is 0.5 near k = 17 and about 0.90 some 48 points later.
    for (long k = 1; k <= K; ++k)
        plan.axisWeight[k] =
            0.5 + std::atan(3.0 * (k - (pointsPerOctave * std::log2(1.3) - 1.0)) / pointsPerOctave) / NUMpi;
    // A subharmonic whose shift lies beyond the axis adds nothing to any point, nor does any after it: however many
    // are asked for, the plan holds only those that reach the axis.
    plan.shift.assign(1, 0);
    // Element 0 of both vectors is a filler that lets m count from 1.
    plan.subWeight.assign(1, 0.0);
    // m = 1 is the unshifted spectrum, so up to maxnSubharmonics copies follow it. Comparing m − 1
    // avoids adding 1 to a limit that may be the largest long. With a factor of 0.84 the weights
    // run 1, 0.84, 0.7056.
    for (long m = 1; m - 1 <= maxnSubharmonics; ++m) {
        const long shift = 1 + static_cast<long>(std::floor(pointsPerOctave * std::log2(static_cast<double>(m))));
        if (shift > K)
            break;
        plan.shift.push_back(shift);
        plan.subWeight.push_back(std::pow(compressionFactor, m - 1));
    }
}

/// The amplitude spectrum of the windowed frame into plan.amplitude, scaled by the sampling period dx.
void amplitudeSpectrum(ShsPlan &plan, const Sound &frameSound, double dx) {
    const long n = plan.windowLength, nb = plan.numberOfBins;
    const float *x = &frameSound.z[1][1];
    double *d = &plan.data[1];
    for (long k = 0; k < n; ++k)
        d[k] = static_cast<double>(x[k]) * plan.window[k + 1];
    // Besides padding the window to nfft, this wipes what the previous frame's transform left in
    // the buffer.
    std::fill(d + n, d + plan.nfft, 0.0);
    NUMfft_forward(plan.table, plan.data);
    // The transform is packed: d[0] is the 0 Hz term, then come pairs of real and imaginary parts,
    // and the last element is the Nyquist term. For nfft = 256 the pairs end at d[253] and d[254],
    // and d[255] stands alone.
    plan.amplitude[1] = std::fabs(d[0]) * dx;
    for (long k = 1; k < nb - 1; ++k)
        plan.amplitude[k + 1] = std::hypot(d[2 * k - 1], d[2 * k]) * dx;
    plan.amplitude[nb] = std::fabs(d[plan.nfft - 1]) * dx;
}

/// The local peak around the time relative to the peak of the whole sound, in 0..1.
double relativeIntensity(const Sound &sound, double t, double minimumPitch, double windowDuration, double globalPeak) {
    // The mean is taken over six periods of the minimum pitch but the peak over two: at 50 Hz,
    // 0.12 s against 0.04 s.
    const double localMean = Sound_localMean(sound, t - 3.0 / minimumPitch, t + 3.0 / minimumPitch);
    const double localPeak = Sound_localPeak(sound, t - windowDuration / 2.0, t + windowDuration / 2.0, localMean);
    // A local peak above the global one is held at 1, and a silent sound gives 0 instead of 0 / 0.
    return localPeak > globalPeak ? 1.0 : globalPeak > 0.0 ? std::max(localPeak, 0.0) / globalPeak : 0.0;
}

}  // namespace

bool ShsPitchSettings::check() const {
    if (!settings::checkRanges(*this))
        return false;
    // Together the two tests ensure minimumPitch < ceiling ≤ maximumFrequencyComponent, so the
    // number of octaves in layOutPlan is positive.
    if (!(minimumPitch < ceiling))
        return Melder_error("Minimum pitch should be smaller than ceiling.");
    if (maximumFrequencyComponent < ceiling)
        return Melder_error("Maximum frequency must be greaterequal ceiling.");
    return true;
}

Owned<Pitch> Sound_to_Pitch_shs(const Sound &me, const ShsPitchSettings &settings) {
    const auto notPerformed = [] { return Melder_error("Sound_to_Pitch_shs: not performed."); };
    // The names bind by position, in the order of the members of ShsPitchSettings. Swapping two
    // members of like type there would swap their values here without an error.
    const auto [timeStep, minimumPitch, maxnCandidates, maximumFrequencyComponent, maxnSubharmonics, compressionFactor,
                ceiling, pointsPerOctave] = settings;
    ShsPlan plan;
    // The check must come first, as layOutPlan divides by the minimum pitch and takes its
    // logarithm.
    if (!checkArguments(me, settings) || !layOutPlan(plan, minimumPitch, maximumFrequencyComponent, pointsPerOctave))
        return notPerformed();

    const double samplingFrequency = 2.0 * maximumFrequencyComponent;
    auto sound = Sound_resample(me, samplingFrequency, 50);
    if (!sound)
        return notPerformed();
    long numberOfFrames = 0;
    double firstTime = 0.0;
    if (!Sampled_layOutFrames(*sound, plan.windowDuration, timeStep, numberOfFrames, firstTime))
        return notPerformed();
    auto thee = Pitch_create(me.xmin, me.xmax, numberOfFrames, timeStep, firstTime, ceiling, maxnCandidates);
    auto frameSound = Sound_create(0.0, plan.windowLength * sound->dx, plan.windowLength, sound->dx, 0.5 * sound->dx);
    if (!thee || !frameSound || !NUMfft_Table_init(plan.table, plan.nfft))
        return notPerformed();
    fillPlan(plan, samplingFrequency / plan.nfft, pointsPerOctave, maxnSubharmonics, compressionFactor);

    // The mean and peak come from the resampled sound, the one the frames are measured on, so that
    // the ratios compare like with like.
    const double mean = Sound_localMean(*sound, sound->xmin, sound->xmax);
    const double globalPeak = Sound_localPeak(*sound, sound->xmin, sound->xmax, mean);
    for (long i = 1; i <= numberOfFrames; ++i) {
        Pitch_Frame &frame = thee->frame[i];
        const double t = Sampled_getXFromIndex(*thee, i);
        // The copy starts half a window before the frame's time, which centres the window on it.
        Sound_copySamplesInto(*sound, *frameSound, t - plan.windowDuration / 2.0);
        frame.intensity =
            static_cast<float>(relativeIntensity(*sound, t, minimumPitch, plan.windowDuration, globalPeak));
        amplitudeSpectrum(plan, *frameSound, sound->dx);
        // This alters plan.amplitude in place, so the spectrum has to be computed afresh for every
        // frame.
        sumSubharmonics(plan, frame, maxnCandidates);
        const double f = Pitch_Frame_getPitch(frame).frequency;
        // An unvoiced best candidate has frequency 0 and therefore no period; the test avoids
        // dividing by it.
        const double voicing = f > 0.0 ? Sound_correlateParts(*sound, t - 1.0 / f, t, 1.0 / f) : 0.0;
        Pitch_Frame_resizeStrengths(frame, voicing, 0.52);
    }
    return thee;
}
