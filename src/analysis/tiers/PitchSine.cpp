/*
 * Turns a pitch contour into a sine by summing its frequency over time into a phase, then plays it
 * or cuts it to voiced frames. A `Pitch` is first made into a tier, whose contour also runs
 * through the unvoiced stretches, so the phase goes on there and the silences are cut out of the
 * finished sound.
 */
#include "analysis/tiers/PitchSine.h"

#include "analysis/tiers/PitchConversions.h"
#include "sound/SoundEditing.h"
#include "sound/audio/SoundAudio.h"
#include "sys/melder/Error.h"

#include <cmath>

Owned<Sound> PitchTier_to_Sound_sine(const PitchTier &me, double tmin, double tmax, double samplingFrequency) {
    Function_defaultRange(me, tmin, tmax);
    const double numberOfSamples = std::floor((tmax - tmin) * samplingFrequency) + 1.0;
    if (!Sound_checkNumberOfSamples(numberOfSamples) ||
        !Function_checkStep(me, 1.0 / samplingFrequency, "sampling period"))
        return nullptr;
    const long n = NUMtruncate(numberOfSamples);
    const double dx = 1.0 / samplingFrequency;
    // Centres the samples in the range: 0..1.05 s at 10 Hz gives floor(10.5) + 1 = 11 samples
    // spanning 1 s, the first at 0.525 - 0.5 = 0.025 s.
    auto thee = Sound_create(tmin, tmax, n, dx, 0.5 * (tmin + tmax) - 0.5 * (n - 1) * dx);
    if (!thee || me.numberOfPoints() == 0)
        return thee;
    ArrayView<float> sample = thee->z[1];
    double phase = 0.0;  // in cycles
    for (long i = 2; i <= n; ++i) {
        // Midway between samples i - 1 and i, where the frequency times dx is the exact phase step
        // as long as the contour is linear between them.
        const double halfway = thee->x1 + (i - 1.5) * dx;
        phase += RealTier_getValueAtTime(me, halfway) * dx;
        sample[i] = static_cast<float>(0.5 * std::sin(2.0 * NUMpi * phase));
    }
    return thee;
}

bool PitchTier_play(const PitchTier &me, double tmin, double tmax) {
    // Resolved here as well, because the playback below needs the actual limits.
    Function_defaultRange(me, tmin, tmax);
    auto sound = PitchTier_to_Sound_sine(me, tmin, tmax, 22050.0);
    if (!sound)
        return Melder_error("PitchTier_play: not played.");
    Sound_playPart(*sound, tmin, tmax);
    return true;
}

Owned<Sound> Pitch_to_Sound_sine(const Pitch &me, double tmin, double tmax, double samplingFrequency,
                                 bool roundToNearestZeroCrossings) {
    auto tier = Pitch_to_PitchTier(me);
    if (!tier)
        return nullptr;
    auto thee = PitchTier_to_Sound_sine(*tier, tmin, tmax, samplingFrequency);
    if (!thee)
        return nullptr;
    // Each stretch between the end of one voiced frame and the start of the next is silenced; a stretch of no
    // length is skipped, since an empty range would mean the whole sound.
    auto silence = [&](double from, double to) {
        if (to > from)
            Sound_setPartToZero(*thee, from, to, roundToNearestZeroCrossings);
    };
    double endOfVoiced = me.xmin;
    for (long i = 1; i <= me.nx; ++i) {
        if (!Pitch_isVoiced_i(me, i))
            continue;
        const double t = Sampled_getXFromIndex(me, i);
        // With dx = 0.01 and voiced frames at 0.10 and 0.13 s, this zeroes 0.105..0.125 s.
        silence(endOfVoiced, t - 0.5 * me.dx);
        endOfVoiced = t + 0.5 * me.dx;
    }
    silence(endOfVoiced, me.xmax);
    return thee;
}
