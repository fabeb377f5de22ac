#pragma once

// A pitch contour drawn over the voicing of a `Pitch`: where the Pitch is unvoiced, the contour is dotted or left
// out.

#include "analysis/pitch/Pitch.h"
#include "analysis/tiers/PitchTier.h"

/// How the contour is drawn where the Pitch is unvoiced.
enum class PitchTier_NonPeriodicLineType : int {
    normal = 0,  ///< as everywhere: the plain tier drawing
    dotted = 1,
    blank = 2,
};

/// The straight piece from (t1, f1) to (t2, f2) frame by frame, each frame over half a time step on either side of
/// its time: voiced frames at twice the line width (at the line width itself with `blank`), unvoiced ones dotted at
/// 0.67 times it, or left out with `blank`. Nothing when t2 <= t1. The line type and width stay as they were.
void PitchTier_Pitch_drawSegment(const Pitch &pitch, Graphics &g, double t1, double f1, double t2, double f2,
                                 PitchTier_NonPeriodicLineType lineType);
/// The tier in the world window tmin..tmax (tmax <= tmin: the tier's domain) by fmin..fmax of the inner viewport: a
/// dot of 1 mm at every point in the window and the segments between them and on to the window's edges, drawn over
/// the Pitch's voicing; with `normal`, `PitchTier_draw`. With garnish, the box, "Time (s)", marks at the bottom and
/// the left, and "Frequency (Hz)".
void PitchTier_Pitch_draw(const PitchTier &me, const Pitch &pitch, Graphics &g, double tmin, double tmax, double fmin,
                          double fmax, PitchTier_NonPeriodicLineType nonPeriodicLineType, bool garnish);
