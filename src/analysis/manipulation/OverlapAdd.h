#pragma once

// Pitch-synchronous overlap-add: a new sound from two-period pieces of an original one, centred on its glottal
// pulses, windowed with raised cosines and added at new pulse times. Pulses closer together raise the pitch, pulses
// further apart lower it; a duration tier that maps source time to output time lengthens or shortens the sound.

#include "analysis/tiers/DurationTier.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/PointProcess.h"
#include "sound/Sound.h"

/// Two pulses at most this far apart (in seconds) belong to one voiced stretch, as the manipulation passes it.
inline constexpr double Manipulation_maximumPeriod = 0.02000000001;

// The window primitives: they add weighted samples of the first channel of `me` into the first channel of `thee`
// (`copyFlat` overwrites instead); target samples outside 1..thee.nx are skipped. The stretch of a primitive is the
// samples from the first at or after tmin to the one before the first at or after tmax, clipped to 1..me.nx.

/// The rising half of a raised cosine over tmin..tmax, the last sample landing just before the target sample at or
/// after tmaxTarget.
void Sound_overlapAdd_copyRise(const Sound &me, double tmin, double tmax, Sound &thee, double tmaxTarget);
/// The falling half over tmin..tmax, the first sample landing on the target sample at or after tminTarget.
void Sound_overlapAdd_copyFall(const Sound &me, double tmin, double tmax, Sound &thee, double tminTarget);
/// A rise over tmid - leftWidth..tmid and a fall over tmid..tmid + rightWidth: the source sample at or after tmid
/// lands on the target sample at or after tmidTarget.
void Sound_overlapAdd_copyBell(const Sound &me, double tmid, double leftWidth, double rightWidth, Sound &thee,
                               double tmidTarget);
/// `copyBell` around pulse isource, each width cut to the period on its side where that period is at most maxT and
/// shorter than the width.
void Sound_overlapAdd_copyBell2(const Sound &me, const PointProcess &sourcePulses, long isource, double leftWidth,
                                double rightWidth, Sound &thee, double tmidTarget, double maxT);
/// The samples of tmin..tmax unweighted, from the target sample at or after tminTarget on.
void Sound_overlapAdd_copyFlat(const Sound &me, double tmin, double tmax, Sound &thee, double tminTarget);

/// A sound on the time grid of `me` in which the two-period pieces around the source pulses are moved to the target
/// pulses (each target pulse takes the nearest source pulse); voiceless stretches, those bounded by pulses more than
/// maxT apart, are copied unchanged. A copy of the sound if either process has fewer than two pulses.
[[nodiscard]] Owned<Sound> Sound_PointProcess_PointProcess_to_Sound(const Sound &me, const PointProcess &source,
                                                                    const PointProcess &target, double maxT);

/// A sound with the pitch of the tier (if given and not empty) and the durations of the duration tier: a source
/// stretch a..b lasts the area of the duration tier over a..b. Voiced stretches get pieces one period of the pitch
/// tier apart; voiceless stretches, and the whole sound without a pitch tier, get pieces 8 to 12 ms apart at random.
/// On the grid of `me` from its xmin to xmin plus the area over the whole domain (exactly xmax if that is within
/// 1e-12 s of it). Fails with "No duration points." for an empty duration tier, and refuses pitch values that are not
/// above 0, durations below 0, values that are no finite numbers, and a result without samples.
[[nodiscard]] Owned<Sound>
Sound_PointProcess_PitchTier_DurationTier_to_Sound(const Sound &me, const PointProcess &pulses, const PitchTier *pitch,
                                                   const DurationTier &duration, double maxT);
