/*
 * Shifts a voice's formants by relabelling the sampling frequency of its samples, then uses
 * overlap-add to set pitch and duration independently. The sound and its Pitch go through the same
 * change of time scale, so that pulses and a pitch tier can be made from the pair. The tier is
 * then edited, a duration tier with one point makes up for the change of length, and the result is
 * resampled to the old rate. Plain lengthening takes the same route without the relabelling and
 * the tier editing. A step that fails ends the chain with null.
 */
#include "analysis/manipulation/ChangeGender.h"

#include "analysis/manipulation/OverlapAdd.h"
#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/tiers/PitchConversions.h"
#include "sound/signal/Resample.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <cmath>

namespace {

/// The longest period of a voiced stretch, in periods of the lowest pitch.
constexpr double periodsPerMaximumPeriod = 1.5;
/// The pitch analysis steps this many periods of the lowest pitch.
constexpr double periodsPerTimeStep = 0.8;
constexpr long resamplingPrecision = 10;

Owned<Sound> meanSubtracted(const Sound &me) {
    auto copy = Data_copy(me);
    if (copy)
        Vector_subtractMean(*copy);
    return copy;
}

/// One point of the factor in the middle of the domain.
Owned<DurationTier> constantDuration(const Sound &me, double factor) {
    // For a sound from 0 to 2 s and a factor of 1.5, the tier holds the value 1.5 at 1 s.
    auto duration = DurationTier_create(me.xmin, me.xmax);
    if (!duration || !RealTier_addPoint(*duration, 0.5 * (me.xmin + me.xmax), factor))
        return nullptr;
    return duration;
}

}  // namespace

Owned<Sound> Sound_lengthen_overlapAdd(const Sound &me, double minimumPitch, double maximumPitch, double factor) {
    auto copy = meanSubtracted(me);
    if (!copy)
        return nullptr;
    // With a minimum pitch of 75 Hz the step is 0.8 / 75 = 0.0107 s, and the longest period passed
    // on below is 1.5 / 75 = 0.02 s.
    auto pitch = Sound_to_Pitch(*copy, periodsPerTimeStep / minimumPitch, minimumPitch, maximumPitch);
    if (!pitch)
        return nullptr;
    // Each step runs only if the one before gave an object, so the one test of the duration covers
    // the pulses and the tier too.
    auto pulses = Sound_Pitch_to_PointProcess_cc(*copy, *pitch);
    auto tier = pulses ? Pitch_to_PitchTier(*pitch) : nullptr;
    auto duration = tier ? constantDuration(me, factor) : nullptr;
    if (!duration)
        return nullptr;
    return Sound_PointProcess_PitchTier_DurationTier_to_Sound(*copy, *pulses, tier.get(), *duration,
                                                              periodsPerMaximumPeriod / minimumPitch);
}

Owned<Sound> Sound_changeGender(const Sound &me, double pitchFloor, double pitchCeiling, double formantShiftRatio,
                                double newPitchMedian, double pitchRangeFactor, double durationFactor) {
    auto pitch = Sound_to_Pitch(me, periodsPerTimeStep / pitchFloor, pitchFloor, pitchCeiling);
    if (!pitch)
        return nullptr;
    return Sound_and_Pitch_changeGender(me, *pitch, pitchFloor, formantShiftRatio, newPitchMedian, pitchRangeFactor,
                                        durationFactor);
}

Owned<Sound> Sound_and_Pitch_changeGender(const Sound &sound, const Pitch &pitch, double minimumPitch,
                                          double formantShiftRatio, double newPitchMedian, double pitchRangeFactor,
                                          double durationFactor) {
    // The comparison is exact. Sound and Pitch are rescaled separately below, and their times can
    // match afterwards only if they started from the same domain.
    if (pitch.xmin != sound.xmin || pitch.xmax != sound.xmax)
        return Melder_error("{}: The Pitch and the Sound object must have the same starting times and finishing "
                            "times.",
                            "Sound_changeGender");
    // Written as a negation so that NaN is refused along with zero, negative and infinite ratios;
    // the ratio is a divisor further on.
    if (!(formantShiftRatio > 0.0 && std::isfinite(formantShiftRatio)))
        return Melder_error("{}: The formant shift ratio must be greater than 0.", "Sound_changeGender");
    auto copy = meanSubtracted(sound);
    if (!copy)
        return nullptr;
    // The samples stay: every frequency rises by the ratio, and the duration shrinks by it.
    if (formantShiftRatio != 1.0)
        Sound_setSamplingFrequency(*copy, formantShiftRatio / sound.dx);
    // With a ratio of 1.2, 44100 Hz becomes 52920 Hz and 1 s shrinks to 0.833 s. The Pitch must
    // follow by 1 / 1.2, which turns a frame of 120 Hz into 144 Hz, as the relabelled samples now
    // have.
    auto scaled = Pitch_scaleTime(pitch, 1.0 / formantShiftRatio);
    if (!scaled)
        return nullptr;
    auto pulses = Sound_Pitch_to_PointProcess_cc(*copy, *scaled);
    auto tier = pulses ? Pitch_to_PitchTier(*scaled) : nullptr;
    if (!tier)
        return nullptr;

    // Taken from the scaled Pitch, so the median already contains the ratio: a voice of 120 Hz
    // gives 144 Hz with a ratio of 1.2.
    const double median = Pitch_getQuantile(*scaled, 0.0, 0.0, 0.5, Pitch_Unit::hertz);
    if (median == 0.0 || !std::isfinite(median)) {
        Melder_warning("{}: There were no voiced segments found.", "Sound_changeGender");
    } else {
        if (newPitchMedian == 0.0)
            newPitchMedian = median / formantShiftRatio;  // the sound's own
        // The median goes to its new place first, because the excursions are then stretched around
        // that same value. With 144 Hz measured and 120 Hz wanted, the points are multiplied by
        // 0.833.
        if (!PitchTier_multiplyFrequencies(*tier, copy->xmin, copy->xmax, newPitchMedian / median))
            return nullptr;
        PitchTier_modifyExcursionRange(*tier, copy->xmin, copy->xmax, minimumPitch, pitchRangeFactor, newPitchMedian);
    }

    // The duration tier also undoes the shortening by the new sampling frequency.
    auto duration = constantDuration(sound, formantShiftRatio * durationFactor);
    if (!duration)
        return nullptr;
    // With a ratio of 1.2 and a durationFactor of 1.5, 1 s has shrunk to 0.833 s, and the tier's
    // value of 1.8 makes it 1.5 s.
    auto result = Sound_PointProcess_PitchTier_DurationTier_to_Sound(*copy, *pulses, tier.get(), *duration,
                                                                     periodsPerMaximumPeriod / minimumPitch);
    // With a ratio of 1 the sampling frequency was not touched, so resampling would be needless
    // work.
    if (!result || formantShiftRatio == 1.0)
        return result;
    return Sound_resample(*result, 1.0 / sound.dx, resamplingPrecision);
}

Owned<Pitch> Pitch_scaleTime(const Pitch &me, double factor) {
    double dx = me.dx, x1 = me.x1, xmax = me.xmax;
    if (factor != 1.0) {
        // The grid is laid out anew from xmin: the first frame centre lies half a step after it,
        // and the domain ends after nx whole steps.
        dx = me.dx * factor;
        x1 = me.xmin + 0.5 * dx;
        xmax = me.xmin + me.nx * dx;
    }
    auto thee = Pitch_create(me.xmin, xmax, me.nx, dx, x1, me.ceiling, 2);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        const Pitch_Candidate &old = me.frame[i].candidate[1];
        Pitch_Candidate &candidate = thee->frame[i].candidate[1];
        candidate.strength = old.strength;
        thee->frame[i].intensity = me.frame[i].intensity;
        // Periods stretch with time, so frequencies go the other way: a factor of 0.8 turns 200 Hz
        // into 250 Hz. With a ceiling of 600 Hz, 500 Hz would become 625 Hz, and that frame keeps
        // the frequency the new Pitch was created with. An unvoiced 0 stays 0.
        const double frequency = old.frequency / factor;
        if (frequency < me.ceiling)
            candidate.frequency = frequency;
    }
    return thee;
}

void PitchTier_modifyExcursionRange(PitchTier &me, double tmin, double tmax, double floor, double factor,
                                    double centre) {
    for (long i = 1; i <= me.numberOfPoints(); ++i) {
        RealPoint &point = me.point(i);
        if (point.time < tmin || point.time > tmax)
            continue;
        // With centre 120, factor 2 and floor 75, a point at 150 Hz goes to 180 Hz, and one at 90
        // Hz would go to 60 Hz but is held at 75 Hz. A factor of 0 flattens the contour to the
        // centre.
        point.value = std::max(centre + factor * (point.value - centre), floor);
    }
}
