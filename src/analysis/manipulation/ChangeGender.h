#pragma once

// Changing the apparent gender of a speaker: the formants shift with the sampling frequency, and overlap-add gives
// the pitch a new median and range and the sound a new duration. With lengthening by a constant factor at the same
// pitch.

#include "analysis/pitch/Pitch.h"
#include "analysis/tiers/PitchTier.h"
#include "sound/Sound.h"

/// The sound factor times as long at its own pitch, by overlap-add on its pulses (pitch analysed between the two
/// pitches). Null after a message.
[[nodiscard]] Owned<Sound> Sound_lengthen_overlapAdd(const Sound &me, double minimumPitch, double maximumPitch,
                                                     double factor);

/// `Sound_to_Pitch` with a time step of 0.8 / pitchFloor, then `Sound_and_Pitch_changeGender` with the floor as the
/// minimum pitch.
[[nodiscard]] Owned<Sound> Sound_changeGender(const Sound &me, double pitchFloor, double pitchCeiling,
                                              double formantShiftRatio, double newPitchMedian, double pitchRangeFactor,
                                              double durationFactor);
/// Formants formantShiftRatio times higher, the pitch median newPitchMedian Hz (0: the sound's own), the excursions
/// around it pitchRangeFactor times as large (no lower than minimumPitch), the duration durationFactor times as long,
/// at the sound's own sampling frequency. The Pitch must have the sound's domain. Without voiced frames a warning,
/// and the pitch stays as it is.
[[nodiscard]] Owned<Sound> Sound_and_Pitch_changeGender(const Sound &sound, const Pitch &pitch, double minimumPitch,
                                                        double formantShiftRatio, double newPitchMedian,
                                                        double pitchRangeFactor, double durationFactor);

/// The frames factor times as far apart from the same start (with factor 1 the old time grid), each with its first
/// candidate only, at a frequency divided by the factor (unvoiced where that reaches the ceiling).
[[nodiscard]] Owned<Pitch> Pitch_scaleTime(const Pitch &me, double factor);
/// Every point in tmin..tmax gets centre + factor (value - centre), in hertz, but not less than floor.
void PitchTier_modifyExcursionRange(PitchTier &me, double tmin, double tmax, double floor, double factor,
                                    double centre);
