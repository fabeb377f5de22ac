#pragma once

// Operations on a whole `Pitch`: new contours of one candidate per frame made from the first candidates (octave jumps
// removed, unvoiced gaps interpolated, a linear fit subtracted, smoothed), the choice of another candidate in a time
// range, and the frame-by-frame differences between two contours. A frame is voiced when its first candidate's
// frequency f has 0 < f < ceiling.

#include "analysis/pitch/Pitch.h"

/// The voiced frequencies made continuous: each one doubled or halved while it lies more than half an octave
/// (factor 0.7071 or 1.4142) below or above the previous voiced one; then the whole contour is shifted by octaves
/// back towards where it started, so that the net number of octaves shifted is at most half the number of voiced
/// frames. Strengths are kept; the ceiling is doubled.
[[nodiscard]] Owned<Pitch> Pitch_killOctaveJumps(const Pitch &me);
/// Every unvoiced frame between two voiced ones gets the linear interpolation by frame number of their frequencies;
/// unvoiced frames before the first and after the last voiced frame stay unvoiced. Every strength is 0.9.
[[nodiscard]] Owned<Pitch> Pitch_interpolate(const Pitch &me);
/// The interpolated contour from its first voiced frame to the end of that voiced run, with the regression line of
/// its frequencies in the unit on time subtracted around the run's middle time (the mean stays); frames that were
/// unvoiced stay unvoiced. With fewer than three frames in the run, the interpolated contour.
[[nodiscard]] Owned<Pitch> Pitch_subtractLinearFit(const Pitch &me, Pitch_Unit unit);
/// The interpolated contour, extended at both ends by its first and last frequency to three times its length,
/// low-pass filtered by a Gaussian of the bandwidth (Hz, on the frame rate) in the frequency domain, at the frames that
/// were voiced; the ceiling stays. Fails with "(Pitch_smooth:) The bandwidth should not be zero." for a bandwidth of
/// 0 (or an undefined one).
[[nodiscard]] Owned<Pitch> Pitch_smooth(const Pitch &me, double bandwidth);
/// In the voiced frames of tmin..tmax, the candidate (not the first) that lies strictly between (1 - precision) and
/// (1 + precision) times factor times the first frequency, below the ceiling, and is closest to factor times it
/// (the first of equals), changes places with the first. `precision` lies in 0 .. 1, 1 excluded.
void Pitch_stepToCandidate(Pitch &me, double factor, double precision, double tmin, double tmax);
/// Lists through `Melder_casual` every frame in which the second Pitch is voiced where the first is not, or the
/// reverse, or has another voiced frequency (here a frequency at the ceiling counts as voiced, one above it does not),
/// and shows the counts in the Info window. Pitches that differ in their frames show "Pitch_difference: these Pitches
/// are not aligned." as an error, and nothing is listed.
void Pitch_difference(const Pitch &me, const Pitch &thee);
