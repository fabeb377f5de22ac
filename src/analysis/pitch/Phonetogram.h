#pragma once

// The phonetogram: the intensity of a sound plotted against its fundamental frequency, frame by frame.

#include "analysis/intensity/Intensity.h"
#include "analysis/pitch/Pitch.h"

/// The smallest and largest first-candidate frequency other than 0 of all frames, whatever the ceiling; both 0 when
/// every frame has frequency 0.
void Pitch_getFrequencyRange(const Pitch &me, double &fmin, double &fmax);

/// How the phonetogram draws its points: bits that may be combined.
inline constexpr int Pitch_Intensity_SPECKLES = 1, Pitch_Intensity_CURVE = 2;

/// In the world window fmin..fmax (Hz) by dBmin..dBmax of the inner viewport, a point for every frame with a
/// frequency other than 0, at the intensity interpolated at its time: a dot of 1 mm with the speckle bit, and with
/// the curve bit a line from the previous point, dotted when frames lie between them. An empty frequency range is
/// that of `Pitch_getFrequencyRange` (nothing is drawn when that is empty), an empty dB range that of the intensity's
/// frames; an equal range is widened by 1 on either side. Frames outside the intensity's frames are left out. With
/// garnish, the box, "Fundamental frequency (Hz)" and "Intensity (dB)" with marks.
void Pitch_Intensity_draw(const Pitch &me, const Intensity &intensity, Graphics &g, double fmin, double fmax,
                          double dBmin, double dBmax, bool garnish, int connection);
