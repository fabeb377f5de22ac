#pragma once

// `PitchTier`, a pitch contour of (time, frequency in Hz) points: linear between them and constant beyond the ends;
// what manipulation edits and resynthesis reads.

#include "analysis/pitch/Pitch.h"
#include "analysis/tiers/RealTier.h"

extern const ClassRecord classPitchTier;

/// A `RealTier` of frequencies in hertz; its files, copies and Info are those of `RealTier`.
struct PitchTier : RealTier {
    THING_CLASS(PitchTier)
};

/// Empty.
[[nodiscard]] Owned<PitchTier> PitchTier_create(double tmin, double tmax);
/// `RealTier_draw` with "Frequency (Hz)" at the left.
void PitchTier_draw(const PitchTier &me, Graphics &g, double tmin, double tmax, double fmin, double fmax, bool garnish);
/// A point of the frequency at every pulse.
[[nodiscard]] Owned<PitchTier> PointProcess_upto_PitchTier(const PointProcess &me, double frequency);

/// Removes, one at a time, the interior point that deviates least from the straight line through its neighbours (in
/// semitones if useSemitones, else in hertz; the first of equals), as long as that deviation is at most the
/// resolution.
void PitchTier_stylize(PitchTier &me, double resolution, bool useSemitones);

/// A text file with the header lines "ooTextFile", "PitchTier" (both in double quotes) and the domain with the
/// number of points, then one line "time<tab>frequency" per point.
[[nodiscard]] bool PitchTier_writeToPitchTierSpreadsheetFile(const PitchTier &me, const MelderFile &file);
/// The same without the header lines.
[[nodiscard]] bool PitchTier_writeToHeaderlessSpreadsheetFile(const PitchTier &me, const MelderFile &file);

/// Shifts the frequencies of the points with tmin <= t <= tmax, in point order, by `shift` in the unit: hertz, mel,
/// logHertz, semitones (re 100 Hz) or ERB; other units leave the values alone. In hertz, mel and ERB a result that
/// is not above 0 fails with "Resulting frequency has to be greater than 0 Hz." (or "mel.", "ERB.") and
/// "(PitchTier_shiftFrequency:) Not completed."; the points before it keep their new values.
[[nodiscard]] bool PitchTier_shiftFrequency(PitchTier &me, double tmin, double tmax, double shift, Pitch_Unit unit);
/// Multiplies the frequencies of the points with tmin <= t <= tmax. Fails if the factor is not positive.
[[nodiscard]] bool PitchTier_multiplyFrequencies(PitchTier &me, double tmin, double tmax, double factor);
