/*
 * Slides a Hann window over a sound, turns each windowed piece into a spectrum and then into an
 * excitation pattern, and stores the patterns as the columns of a cochleagram. Forward masking is
 * a first-order recursion over the frames, so these must be computed in order of time, and a final
 * pass undoes the gain of that recursion. Any failure or a stopped progress gives null.
 */
#include "analysis/auditory/Cochleagram.h"

#include "analysis/spectrum/Spectrum.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <cmath>

namespace {

/// The places cover this many Bark.
constexpr double barkRange = 25.6;

/// The Hann-windowed samples of one frame, from sample `left` on; samples beyond the sound count as silence.
void windowFrame(const Sound &me, long left, Sound &window) {
    const long n = window.nx;
    for (long j = 1; j <= n; ++j) {
        const long i = left + j - 1;
        const double sample = i <= me.nx ? me.z[1][i] : 0.0;
        // Dividing by n + 1 puts the zeros of the window just outside it, at j = 0 and j = n + 1,
        // so every sample in it has some weight.
        window.z[1][j] = static_cast<float>((0.5 - 0.5 * std::cos(2.0 * NUMpi * j / (n + 1))) * sample);
    }
}

}  // namespace

Owned<Cochleagram> Sound_to_Cochleagram(const Sound &me, double timeStep, double frequencyResolution,
                                        double windowLength, double forwardMaskingTime) {
    const double T = me.dx, duration = me.nx * T;
    const long numberOfFrames = NUMfloor((duration - windowLength) / timeStep) + 1;
    // An even number of samples, so that a window can lie evenly around a time between two
    // samples: 25 ms at 44100 Hz gives 1102 / 2 - 1 = 550 and 1100 samples.
    const long half = NUMfloor(windowLength / T) / 2 - 1, windowSamples = 2 * half;
    // Must round as Spectrum_to_Excitation does and use the same Bark range, because the loop over
    // places reads that many bands from its result.
    const long nf = NUMfloor(barkRange / frequencyResolution + 0.5);
    const double damping = forwardMaskingTime > 0.0 ? std::exp(-timeStep / forwardMaskingTime) : 0.0;
    if (numberOfFrames < 2 || half < 1)
        return nullptr;
    // Makes the midpoint of the frame times coincide with the midpoint of the samples.
    const double t1 = me.x1 + 0.5 * ((me.nx - 1) * T - (numberOfFrames - 1) * timeStep);
    auto thee = Cochleagram_create(me.xmin, me.xmax, numberOfFrames, timeStep, t1, frequencyResolution, nf);
    auto window = Sound_create(0.0, windowSamples * T, windowSamples, T, 0.5 * T);
    if (!thee || !window)
        return nullptr;
    ProgressScope progress;
    for (long frame = 1; frame <= numberOfFrames; ++frame) {
        if (!Melder_progress(static_cast<double>(frame) / (numberOfFrames + 1), "Sound to Cochleagram: frame {} of {}",
                             frame, numberOfFrames))
            return nullptr;
        const double t = Sampled_getXFromIndex(*thee, frame);
        const long i = Sampled_getIndexAtOrBeforeX(me, t);
        // The window runs from i + 1 - half to i + half, around t. Near the start it is shifted to
        // begin at sample 1 instead of being padded.
        windowFrame(me, std::max(i + 1 - half, 1L), *window);
        auto spectrum = Sound_to_Spectrum(*window, true);
        if (!spectrum)
            return nullptr;
        auto excitation = Spectrum_to_Excitation(*spectrum, frequencyResolution);
        if (!excitation)
            return nullptr;
        for (long place = 1; place <= nf; ++place) {
            const double before = frame > 1 ? thee->z[place][frame - 1] : 0.0;
            thee->z[place][frame] = static_cast<float>(damping * before + excitation->z[1][place]);
        }
    }
    // A steady value v builds up to v / (1 - damping); this brings it back to v. It has to wait
    // until the recursion is done, which reads the unscaled previous frame.
    for (long place = 1; place <= nf; ++place)
        for (float &value : thee->z[place])
            value = static_cast<float>(value * (1.0 - damping));
    return thee;
}
