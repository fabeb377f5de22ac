// The filter-bank analyses: a Gaussian-windowed power spectrum a frame, weighted by each filter of the bank, and the
// cosine transforms between a mel filter bank and its cepstral coefficients.

#include "analysis/pitch/SoundToPitch.h"
#include "speech/filterbank/FilterBank.h"

#include "sound/signal/Filters.h"
#include "sound/signal/FrameOperations.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/num/AuditoryScales.h"
#include "sys/num/CosinesTable.h"
#include "sys/num/Decibels.h"
#include "sys/num/FFT.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

// The square of 2e-5 Pa. Levels are not taken against it directly: init first multiplies it by the
// power factor of the window.
constexpr double referencePower = 4e-10;  // Pa²
constexpr double floorDecibels = -20.0;

/// The power spectrum of the frames of a sound: the window, the frame and the transform are made once.
class FramePowers {
public:
    /// False after a message if the window is too short or longer than the sound, or a sample is undefined.
    [[nodiscard]] bool init(const Sound &me, double analysisWidth, double timeStep, const char *caller) {
        // The window spans twice the width asked for, so a width of 0.015 s gives 0.03 s. The
        // frame layout and the normalisation both use this full span.
        windowDuration_ = 2.0 * analysisWidth;
        // Written as negated comparisons so that NaN, which fails them, is refused together with
        // zero and negative values.
        if (!(windowDuration_ > 0.0 && std::isfinite(windowDuration_)) || !(timeStep > 0.0 && std::isfinite(timeStep)))
            return Melder_error("{}: the analysis width and the time step should be positive.", caller);
        // One NaN or infinite sample would spread through the transform into the bins of its
        // frame, so the channels are checked before any work is done.
        for (long channel = 1; channel <= me.ny; ++channel)
            for (const float sample : me.z[channel])
                if (!std::isfinite(sample))
                    return Melder_error("{}: the sound contains undefined samples.", caller);
        const double samplingFrequency = 1.0 / me.dx;
        frame_ = Sound_createFromDuration(windowDuration_, samplingFrequency);
        window_ = Sound_createGaussianWindow(windowDuration_, samplingFrequency);
        if (!frame_ || !window_)
            return false;
        if (window_->nx < 2)
            return Melder_error("{}: the analysis window should hold at least two samples; it is only {} s long.",
                                caller, Melder_double(windowDuration_));
        // Fills in numberOfFrames and t1, from which the callers build the time axis of their
        // filter bank.
        if (!Sampled_layOutFrames(me, windowDuration_, timeStep, numberOfFrames, t1))
            return false;
        // The smallest power of two that holds the frame: 1323 samples give 2048. The rest is
        // padded with zeros in analyse.
        long nfft = 2;
        while (nfft < frame_->nx)
            nfft *= 2;
        if (!NUMfft_Table_init(fft_, nfft))
            return false;
        data_ = Array<double>(nfft);
        // The bins run from 0 Hz up to and including half the sampling frequency, so 2048 points
        // give 1025 bins.
        numberOfBins = nfft / 2 + 1;
        power = Array<double>(numberOfBins);
        binWidth = 1.0 / (nfft * me.dx);
        // The squared sample period turns squared sums into squared integrals, the division by the
        // duration makes a power density of them, and binWidth turns that into the power within
        // one bin. The 2 accounts for the negative frequencies.
        scale_ = 2.0 * binWidth / windowDuration_ * me.dx * me.dx;
        // The powers themselves stay uncorrected for the window; its factor goes into the
        // reference and so takes effect at the conversion to dB.
        reference = referencePower * gaussianWindowPowerFactor(window_->nx);
        return true;
    }
    /// The frequency of bin k (1..numberOfBins).
    double frequency(long k) const { return (k - 1) * binWidth; }
    /// The power of every bin of the frame at time t.
    void analyse(const Sound &me, double t) {
        // Starting half a window before t centres the frame on t.
        Sound_copySamplesInto(me, *frame_, t - windowDuration_ / 2.0);
        const float *x = &frame_->z[1][1], *w = &window_->z[1][1];
        const long n = frame_->nx, nfft = data_.size();
        double *d = &data_[1];
        for (long i = 0; i < n; ++i)
            d[i] = static_cast<double>(x[i]) * w[i];
        // The transform works in place, so data_ still holds the previous spectrum; without these
        // zeros its tail would leak into this frame.
        std::fill(d + n, d + nfft, 0.0);
        NUMfft_forward(fft_, data_);
        double *p = &power[1];
        // The transform packs its result as the 0 Hz term, then pairs of real and imaginary parts,
        // then the highest term: with 8 points, k = 2 reads d[3] and d[4], and the last bin reads
        // d[7]. The two outer bins have no negative-frequency twin, so 0.5 cancels the doubling in
        // scale_.
        p[0] = 0.5 * scale_ * d[0] * d[0];
        for (long k = 1; k < numberOfBins - 1; ++k)
            p[k] = scale_ * (d[2 * k - 1] * d[2 * k - 1] + d[2 * k] * d[2 * k]);
        p[numberOfBins - 1] = 0.5 * scale_ * d[nfft - 1] * d[nfft - 1];
    }

    // These are set by init and usable only once it has returned true; power is overwritten by
    // each call of analyse.
    long numberOfFrames = 0, numberOfBins = 0;
    double t1 = 0.0, binWidth = 0.0, reference = 0.0;
    Array<double> power;  ///< [1..numberOfBins]

private:
    double windowDuration_ = 0.0, scale_ = 0.0;
    Owned<Sound> frame_, window_;
    NUMfft_Table fft_;
    Array<double> data_;
};

/// The weights of a filter over the bins where they are not 0.
struct FilterWeights {
    // The bin, counted from 1, that weights[0] belongs to. The default keeps the pointer in apply
    // within the array when a filter has no weights, and its sum is then 0.
    long first = 1;
    std::vector<double> weights;

    double apply(const Array<double> &power) const {
        double sum = 0.0;
        const double *p = &power[first];
        for (size_t k = 0; k < weights.size(); ++k)
            sum += p[k] * weights[k];
        return sum;
    }
};

/// The weights of each filter j = 1..ny of the bank at the bins of the analysis.
std::vector<FilterWeights> tabulate(const FilterBank &bank, const FramePowers &frames,
                                    const std::function<double(double centre, double frequency)> &weight) {
    std::vector<FilterWeights> filters(static_cast<size_t>(bank.ny));
    for (long j = 1; j <= bank.ny; ++j) {
        const double centre = bank.y1 + (j - 1) * bank.dy;
        // Bins count from 1, so first = 0 means that no weight has been found yet.
        long first = 0, last = -1;
        std::vector<double> all(static_cast<size_t>(frames.numberOfBins));
        for (long k = 1; k <= frames.numberOfBins; ++k) {
            const double value = weight(centre, frames.frequency(k));
            all[static_cast<size_t>(k - 1)] = value;
            // Only zeros outside the outermost weights are dropped. A zero between them stays,
            // because apply walks over consecutive bins.
            if (value != 0.0) {
                if (first == 0)
                    first = k;
                last = k;
            }
        }
        FilterWeights &filter = filters[static_cast<size_t>(j - 1)];
        if (first > 0) {
            filter.first = first;
            // With first = 3 and last = 5 this copies offsets 2, 3 and 4, the weights of bins 3 to
            // 5.
            filter.weights.assign(all.begin() + (first - 1), all.begin() + last);
        }
    }
    return filters;
}

/// Every frame through the tabulated filters, then the levels in dB; false after an interruption.
template <class Report>
bool analyseFrames(const Sound &me, FilterBank &thee, FramePowers &frames, const std::vector<FilterWeights> &filters,
                   const char *progressTitle, Report report) {
    ProgressScope progress;
    (void)Melder_progress(0.0, "{}", progressTitle);
    for (long i = 1; i <= frames.numberOfFrames; ++i) {
        // This refreshes frames.power, which the filters read next, so it has to come before the
        // loop over them.
        frames.analyse(me, Sampled_getXFromIndex(thee, i));
        for (long j = 1; j <= thee.ny; ++j)
            thee.z[j][i] = static_cast<float>(filters[static_cast<size_t>(j - 1)].apply(frames.power));
        // Reports at frames 1, 11, 21 and so on. After a refusal thee is left partly filled with
        // powers instead of levels, so the callers drop it.
        if (i % 10 == 1 && !report(static_cast<double>(i) / frames.numberOfFrames, i, frames.numberOfFrames))
            return false;
    }
    (void)Melder_progress(1.0, "");
    // The matrix holds powers up to this point; the conversion must run once, after the last
    // frame.
    return NUMdmatrix_to_dBs(thee.z.view(), frames.reference, 1.0, floorDecibels);
}

}  // namespace

// The filter positions, distance and maximum are in Bark. A value of zero or less selects a
// default, and the weights are tabulated once because they are the same for every frame.
Owned<BarkFilter> Sound_to_BarkFilter(const Sound &me, const BarkFilterSettings &settings) {
    // The bindings name a copy, so the defaults filled in below leave the caller's settings
    // unchanged.
    auto [analysisWidth, timeStep, firstFilter, filterDistance, maximumFrequency] = settings;
    FramePowers frames;
    if (!frames.init(me, analysisWidth, timeStep, "Sound_to_BarkFilter"))
        return nullptr;
    const double nyquist = NUMhertzToBark2(0.5 / me.dx);
    if (firstFilter <= 0.0)
        firstFilter = 1.0;
    if (maximumFrequency <= 0.0 || maximumFrequency > nyquist)
        maximumFrequency = nyquist;
    if (filterDistance <= 0.0)
        filterDistance = 1.0;
    // Rounds to the nearest number of steps: from 1 to 24.3 Bark at a distance of 1, floor(23.8)
    // gives 23 filters, centred on 1 to 23 Bark.
    const double count = std::floor((maximumFrequency - firstFilter) / filterDistance + 0.5);
    // The range is tested while the count is still a double, since casting NaN or a huge value to
    // long is undefined. NaN fails the test too.
    if (!(count >= 1.0 && count < 1e6))
        return Melder_error("Sound_to_BarkFilter: The combination of filter parameters is not valid.");
    auto thee = BarkFilter_create(me.xmin, me.xmax, frames.numberOfFrames, timeStep, frames.t1, 0.0, maximumFrequency,
                                  static_cast<long>(count), filterDistance, firstFilter);
    if (!thee)
        return nullptr;
    // The centres are already in Bark; only the bin frequency needs converting from Hz.
    const auto filters = tabulate(*thee, frames, [](double centre, double f) {
        return NUMsekeyHansonFilterAmplitude(centre, NUMhertzToBark2(f));
    });
    if (!analyseFrames(me, *thee, frames, filters, "BarkFilter analysis", [](double fraction, long i, long n) {
            return Melder_progress(fraction, "BarkFilter analysis: frame {} from {}", i, n);
        }))
        return nullptr;
    return thee;
}

// Works like the Bark analysis, but with positions in mel and triangular filters.
Owned<MelFilter> Sound_to_MelFilters(const Sound &me, const MelFilterSettings &settings) {
    auto [analysisWidth, timeStep, firstFilter, filterDistance, maximumFrequency] = settings;
    FramePowers frames;
    if (!frames.init(me, analysisWidth, timeStep, "Sound_to_MelFilters"))
        return nullptr;
    const double nyquist = NUMhertzToMel2(0.5 / me.dx), mel100 = NUMhertzToMel2(100.0);
    if (maximumFrequency <= 0.0 || maximumFrequency > nyquist)
        maximumFrequency = nyquist;
    // An empty range resets both ends, not just one: a first filter at 2000 mel with a maximum of
    // 1500 becomes 100 Hz up to half the sampling frequency. The maximum must have its default by
    // now, or a 0 would count as an empty range.
    if (maximumFrequency <= firstFilter)
        firstFilter = mel100, maximumFrequency = nyquist;
    if (firstFilter <= 0.0)
        firstFilter = mel100;
    if (filterDistance <= 0.0)
        filterDistance = 100.0;
    const double count = std::floor((maximumFrequency - firstFilter) / filterDistance + 0.5);
    if (!(count >= 1.0 && count < 1e6))
        return Melder_error("Sound_to_MelFilters: The combination of filter parameters is not valid.");
    const long n = static_cast<long>(count);
    // The upper edge is where the last triangle ends, one distance above its centre: three filters
    // from 100 mel at a distance of 100 are centred on 100, 200 and 300 and end at 400. Because
    // the count is rounded, this edge can lie above maximumFrequency.
    auto thee = MelFilter_create(me.xmin, me.xmax, frames.numberOfFrames, timeStep, frames.t1, 0.0,
                                 firstFilter + n * filterDistance, n, filterDistance, firstFilter);
    if (!thee)
        return nullptr;
    // Each triangle reaches from the centre of the filter below to that of the filter above. The
    // feet are equally far away in mel but not in Hz, so they are worked out in mel and then
    // converted. The capture makes a named copy because C++17 lambdas cannot capture a structured
    // binding directly.
    const auto filters = tabulate(*thee, frames, [distance = filterDistance](double centre, double f) {
        return NUMtriangularFilterAmplitude(NUMmelToHertz2(centre - distance), NUMmelToHertz2(centre),
                                            NUMmelToHertz2(centre + distance), f);
    });
    if (!analyseFrames(me, *thee, frames, filters, "MelFilters analysis", [](double fraction, long i, long n) {
            return Melder_progress(fraction, "Sound to MFCC: frame {} out of {}", i, n);
        }))
        return nullptr;
    return thee;
}

// The bandwidth of the filters follows the pitch of each frame, so this analysis has its own loop
// instead of using tabulate and analyseFrames. Positions are in Hz.
Owned<FormantFilter> Sound_and_Pitch_to_FormantFilters(const Sound &me, const Pitch &pitch,
                                                       const FormantFilterSettings &settings) {
    auto [analysisWidth, timeStep, firstFilter, filterDistance, maximumFrequency, relativeBandwidth, minimumPitch,
          maximumPitch] = settings;
    (void)minimumPitch, (void)maximumPitch;  // the Pitch is given
    // The Pitch is looked up at the centre of each frame, so it has to cover the whole Sound.
    if (me.xmin < pitch.xmin || me.xmax > pitch.xmax)
        return Melder_error("Sound_and_Pitch_to_FormantFilters: the domain of the Sound is not included in the "
                            "domain of the Pitch.");
    FramePowers frames;
    if (!frames.init(me, analysisWidth, timeStep, "Sound_and_Pitch_to_FormantFilters"))
        return nullptr;
    // The median over the whole Pitch stands in for frames without a pitch value and also sets the
    // default filter distance.
    double median = Pitch_getQuantile(pitch, pitch.xmin, pitch.xmax, 0.5, Pitch_Unit::hertz);
    if (!std::isfinite(median) || median == 0.0) {
        median = 100.0;
        Melder_warning("Sound_and_Pitch_to_FormantFilters: pitch values undefined. Bandwith fixed to 100 Hz. ");
    }
    const double nyquist = 0.5 / me.dx;
    if (firstFilter <= 0.0)
        firstFilter = 100.0;
    if (maximumFrequency <= 0.0 || maximumFrequency > nyquist)
        maximumFrequency = nyquist;
    // Half the median: 200 Hz gives filters 100 Hz apart, and the fallback of 100 Hz gives 50 Hz.
    if (filterDistance <= 0.0)
        filterDistance = median / 2.0;
    if (relativeBandwidth <= 0.0)
        relativeBandwidth = 1.1;
    const double count = std::floor((maximumFrequency - firstFilter) / filterDistance + 0.5);
    if (!(count >= 1.0 && count < 1e6))
        return Melder_error("Sound_and_Pitch_to_FormantFilters: The combination of filter parameters is not valid.");
    auto thee = FormantFilter_create(me.xmin, me.xmax, frames.numberOfFrames, timeStep, frames.t1, 0.0,
                                     maximumFrequency, static_cast<long>(count), filterDistance, firstFilter);
    if (!thee)
        return nullptr;
    // The weights change with the bandwidth, frame by frame.
    ProgressScope progress;
    for (long i = 1; i <= frames.numberOfFrames; ++i) {
        const double t = Sampled_getXFromIndex(*thee, i);
        double f0 = Pitch_getValueAtTime(pitch, t, Pitch_Unit::hertz, false);
        // A frame without pitch would otherwise get an undefined or zero bandwidth.
        if (!std::isfinite(f0) || f0 == 0.0)
            f0 = median;
        // With the default of 1.1, a pitch of 200 Hz gives a bandwidth of 220 Hz.
        const double bandwidth = relativeBandwidth * f0;
        frames.analyse(me, t);
        for (long j = 1; j <= thee->ny; ++j) {
            const double centre = thee->y1 + (j - 1) * thee->dy;
            double sum = 0.0;
            // The weight is evaluated anew for each frame, filter and bin, which makes this the
            // costly part of the analysis.
            for (long k = 1; k <= frames.numberOfBins; ++k)
                sum += frames.power[k] * NUMformantFilterAmplitude(centre, bandwidth, frames.frequency(k));
            thee->z[j][i] = static_cast<float>(sum);
        }
        if (i % 10 == 1 &&
            !Melder_progress(static_cast<double>(i) / frames.numberOfFrames,
                             "Sound_and_Pitch_to_FormantFilters: frame {} out of {}", i, frames.numberOfFrames))
            return nullptr;
    }
    // As in analyseFrames, the powers become levels only after the last frame.
    if (!NUMdmatrix_to_dBs(thee->z.view(), frames.reference, 1.0, floorDecibels))
        return nullptr;
    return thee;
}

// Makes the Pitch from the same sound and the same time step, then hands over to the analysis
// above, which ignores the pitch limits in the settings.
Owned<FormantFilter> Sound_to_FormantFilter(const Sound &me, const FormantFilterSettings &settings) {
    double minimumPitch = settings.minimumPitch, maximumPitch = settings.maximumPitch;
    // A reversed or empty range replaces both limits, so 0 and 0 become 80 and 600 Hz. With 0 and
    // 300 only the minimum is replaced, by the next test.
    if (minimumPitch >= maximumPitch)
        minimumPitch = 80.0, maximumPitch = 600.0;
    if (minimumPitch <= 0.0)
        minimumPitch = 80.0;
    if (maximumPitch <= 0.0)
        maximumPitch = 600.0;
    auto pitch = Sound_to_Pitch(me, settings.timeStep, minimumPitch, maximumPitch);
    if (!pitch)
        return nullptr;
    return Sound_and_Pitch_to_FormantFilters(me, *pitch, settings);
}

// Takes the cosine transform of the filter levels of each frame. The frames keep their times, and
// c0 is kept apart from the coefficients 1 to numberOfCoefficients.
Owned<MFCC> MelFilter_to_MFCC(const MelFilter &me, long numberOfCoefficients) {
    if (numberOfCoefficients < 1)
        return Melder_error("MelFilter_to_MFCC: the number of coefficients should be at least 1, not {}.",
                            numberOfCoefficients);
    const long n = me.ny;
    if (n < 2)
        return Melder_error("MelFilter_to_MFCC: a cosine transform needs at least two filters, not {}.", n);
    // One row for each coefficient and one column for each filter, computed once for all frames.
    const Array2D<double> cosines = NUMcosinesTable(1, numberOfCoefficients, n);
    // The frequency range handed on runs from the centre of the first filter to that of the last,
    // not to the outer edges of the filters.
    auto thee =
        MFCC_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, numberOfCoefficients, me.y1, me.y1 + (n - 1) * me.dy);
    if (!thee)
        return nullptr;
    std::vector<double> levels(static_cast<size_t>(n));
    for (long i = 1; i <= me.nx; ++i) {
        CC_Frame &frame = thee->frame[i];
        if (!CC_Frame_init(frame, numberOfCoefficients))
            return nullptr;
        double sum = 0.0;
        // Copies the levels of frame i into consecutive memory, since z is indexed by filter
        // first, and adds them up for c0 on the way.
        for (long j = 1; j <= n; ++j)
            sum += levels[static_cast<size_t>(j - 1)] = me.z[j][i];
        for (long k = 1; k <= numberOfCoefficients; ++k) {
            const double *c = &cosines[k][1];
            double ck = 0.0;
            for (long j = 0; j < n; ++j)
                ck += levels[static_cast<size_t>(j)] * c[j];
            frame.c[k] = static_cast<float>(ck);
        }
        // c0 is the mean level, so 40, 50 and 60 dB give 50, while the other coefficients are sums
        // not divided by n.
        frame.c0 = static_cast<float>(sum / n);
    }
    return thee;
}

// Computes filter levels from a range of coefficients. A fromCoefficient of 0 includes c0, and a
// toCoefficient of 0 means up to the highest.
Owned<MelFilter> MFCC_to_MelFilter(const MFCC &me, long fromCoefficient, long toCoefficient, double firstFilter,
                                   double filterDistance) {
    const double start = std::max(me.fmin, firstFilter);
    const double count = std::floor((me.fmax - start) / filterDistance + 0.5);
    // A distance of 0 has already been divided by above, which in floating point gives an infinity
    // or NaN and no trap; it is refused here before the cast to long.
    if (!(filterDistance > 0.0) || !(count >= 1.0 && count < 1e6))
        return Melder_error("MFCC_to_MelFilter: the position of the first filter, the distance between the filters, "
                            "and, the maximum do not result in a positive number of filters.");
    const long n = static_cast<long>(count);
    // Has to be noted before fromCoefficient is raised to 1, as the loop over frame.c starts at 1
    // and c0 is added separately.
    const bool withC0 = fromCoefficient == 0;
    if (fromCoefficient == 0)
        fromCoefficient = 1;
    if (toCoefficient == 0)
        toCoefficient = me.maximumNumberOfCoefficients;
    if (toCoefficient < fromCoefficient || fromCoefficient < 1 || toCoefficient > me.maximumNumberOfCoefficients)
        return Melder_error("MFCC_to_MelFilter: coefficients must be in interval [{},{}].", 1,
                            me.maximumNumberOfCoefficients);
    // The lower foot of the first filter, kept from going below 0 mel.
    double ymin = firstFilter - filterDistance;
    if (ymin <= 0.0)
        ymin = 0.0;
    auto thee = MelFilter_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, ymin, firstFilter + (n + 1) * filterDistance, n,
                                 filterDistance, firstFilter);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        const CC_Frame &frame = me.frame[i];
        // A frame may hold fewer coefficients than the maximum; those it lacks count as 0.
        const long last = std::min(toCoefficient, frame.numberOfCoefficients);
        for (long j = 1; j <= n; ++j) {
            double sum = 0.0;
            // The cosine is taken at the middle of each filter's share of the range: for n = 2 and
            // k = 1 the factors are cos(π/4) and cos(3π/4), about 0.707 and -0.707.
            for (long k = fromCoefficient; k <= last; ++k)
                sum += frame.c[k] * std::cos(NUMpi * k * (j - 0.5) / n);
            // c0 is already a mean, so it is added after the division by n.
            thee->z[j][i] = static_cast<float>(sum / n + (withC0 ? frame.c0 : 0.0));
        }
    }
    return thee;
}

// The number of coefficients is checked only in the second step, after the whole filter analysis
// has run.
Owned<MFCC> Sound_to_MFCC(const Sound &me, long numberOfCoefficients, const MelFilterSettings &settings) {
    auto melFilter = Sound_to_MelFilters(me, settings);
    if (!melFilter)
        return nullptr;
    return MelFilter_to_MFCC(*melFilter, numberOfCoefficients);
}
