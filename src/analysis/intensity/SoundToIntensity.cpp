/*
 * Turns the first channel of a sound into a contour of levels in dB. The settings are checked
 * first, then the frames are laid out over the sound, and only then is the window computed, since
 * its length follows from the minimum pitch and the sample period. One plan holding the window and
 * a scratch buffer serves all frames, so a frame must finish with the buffer before the next one
 * starts. Each failure on the way adds a closing message and gives null.
 */
#include "analysis/intensity/SoundToIntensity.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/SpecialFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// Argument of the Bessel function at the window's centre, where the root in the plan's constructor
// is 1.
constexpr double kaiserAlpha = 20.239208802178716;  // 2π² + 0.5
constexpr double referencePower = 4e-10;            // Pa², the square of 2e-5 Pa
// Relative to the reference power, this floor is exactly -300 dB (10 log10 of 1e-30), so the
// contour has no jump where silence takes over.
constexpr double silentPower = 1e-30;
constexpr float silenceDb = -300.0f;

/// The window and the frame buffer, made once for all frames.
struct IntensityPlan {
    // Must stay declared before the arrays: members are initialised in declaration order, and both
    // arrays take their bounds from it.
    long halfWindowSamples;
    Array<float> window, amplitude;  ///< [-halfWindowSamples..halfWindowSamples]

    IntensityPlan(double halfWindowDuration, double samplePeriod)
        : halfWindowSamples(NUMtruncate(halfWindowDuration / samplePeriod)),
          window(-halfWindowSamples, halfWindowSamples), amplitude(-halfWindowSamples, halfWindowSamples) {
        for (long i = -halfWindowSamples; i <= halfWindowSamples; ++i) {
            // x runs from -1 to 1 over the nominal window, whose ends usually fall between
            // samples. With a half window of 0.032 s at 44100 Hz, 1411.2 samples are truncated to
            // 1411, so the outermost x is just below 1. A sample exactly on the edge gets weight
            // 0.
            const double x = i * samplePeriod / halfWindowDuration, root = 1.0 - x * x;
            window[i] = root > 0.0 ? static_cast<float>(NUMbesselI0(kaiserAlpha * std::sqrt(root))) : 0.0f;
        }
    }
};

/// The level in dB of the frame centred at sample `mid`: the window-weighted mean power of the samples under the
/// window that lie inside the sound.
float frameIntensity(IntensityPlan &plan, ArrayView<const float> samples, long nx, long mid, bool subtractMean) {
    // Near the ends of the sound the window is cut off to samples 1..nx; `mid` itself should lie
    // in that range, so that at least one sample is left.
    const long leftSample = std::max(1L, mid - plan.halfWindowSamples);
    const long rightSample = std::min(nx, mid + plan.halfWindowSamples);
    // Pointers to element 0, the middle of each array, so that negative offsets down to
    // -halfWindowSamples are valid.
    float *amplitude = &plan.amplitude[0];
    const float *window = &plan.window[0];
    for (long i = leftSample; i <= rightSample; ++i)
        amplitude[i - mid] = samples[i];
    // A constant offset would otherwise count as power. The mean is the plain one, without window
    // weights, over the samples actually present: 3 and 5 become -1 and 1.
    if (subtractMean) {
        double sum = 0.0;
        for (long i = leftSample; i <= rightSample; ++i)
            sum += amplitude[i - mid];
        const double mean = sum / (rightSample - leftSample + 1);
        for (long i = leftSample; i <= rightSample; ++i)
            amplitude[i - mid] = static_cast<float>(amplitude[i - mid] - mean);
    }
    // Dividing by the sum of the weights used, not by that of the whole window, keeps the level
    // from dropping where the window is cut off at an edge.
    double sumxw = 0.0, sumw = 0.0;
    for (long i = leftSample - mid; i <= rightSample - mid; ++i) {
        const double a = amplitude[i];
        sumxw += a * a * window[i];
        sumw += window[i];
    }
    double intensity = sumxw / sumw;
    if (intensity != 0.0)
        intensity /= referencePower;
    // Zero power ends here as well, so the logarithm never sees it. A mean power of 4e-4 Pa² gives
    // a ratio of 1e6, hence 60 dB.
    return intensity < silentPower ? silenceDb : static_cast<float>(10.0 * std::log10(intensity));
}

}  // namespace

bool IntensitySettings::check() const {
    // Written as a negated condition so that NaN, which fails every comparison, is refused along
    // with zero, negative and infinite values.
    if (!(minimumPitch > 0.0 && std::isfinite(minimumPitch)))
        return Melder_error("Minimum pitch must be a positive number, not {:.17g} Hz.", minimumPitch);
    return true;
}

Owned<Intensity> Sound_to_Intensity(const Sound &me, const IntensitySettings &settings) {
    const auto fail = [] { return Melder_error("Intensity analysis not performed."); };
    if (!settings.check())
        return fail();
    const double minimumPitch = settings.minimumPitch;
    const bool subtractMean = settings.subtractMean;
    double timeStep = settings.timeStep;
    const double windowDuration = 6.4 / minimumPitch, halfWindowDuration = 0.5 * windowDuration;
    // For a minimum pitch of 100 Hz the window lasts 0.064 s and the default step is 0.008 s.
    if (!(timeStep > 0.0))
        timeStep = 0.8 / minimumPitch;
    long numberOfFrames = 0;
    double firstTime = 0.0;
    // Fills in the number of frames and the time of the first; both are needed to create the
    // contour.
    if (!Sampled_layOutFrames(me, windowDuration, timeStep, numberOfFrames, firstTime)) {
        Melder_error("Sound should be at least 6.4 / minimumPitch long.");
        return fail();
    }
    auto thee = Intensity_create(me.xmin, me.xmax, numberOfFrames, timeStep, firstTime);
    if (!thee)
        return fail();
    IntensityPlan plan(halfWindowDuration, me.dx);  // at most half the samples: the frames fit
    const ArrayView<const float> samples = me.z[1];
    for (long iframe = 1; iframe <= numberOfFrames; ++iframe) {
        const double t = Sampled_getXFromIndex(*thee, iframe);
        // Frame times need not coincide with samples, so the window is centred on the sample
        // nearest to the frame's time.
        const long mid = Sampled_getNearestIndexToX(me, t);
        thee->z[1][iframe] = frameIntensity(plan, samples, me.nx, mid, subtractMean);
    }
    return thee;
}
