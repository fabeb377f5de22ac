#pragma once

// TextGrids in the Picture: the tiers as bands below a sound, the texts of one tier written onto a pitch contour at
// the height of the pitch, or the contour above the tiers in one box. A time range whose tmax does not exceed tmin
// means the grid's whole domain. While texts are drawn, the four mark-up characters (% # ^ _) work only with
// `useTextStyles`; they work again afterwards.

#include "analysis/pitch/Pitch.h"
#include "annotation/textgrid/TextGrid.h"
#include "graphics/Graphics.h"
#include "sound/Sound.h"

#include <vector>

/// In the inner viewport: the world window tmin..tmax by -1 - 0.5 n..1 for n tiers, the sound (if any, and if more
/// than one of its samples lies in the range) in the band -1..1 on a fixed scale of -1..1, tier k in the band
/// -1 - 0.5 k..-0.5 - 0.5 k in a rectangle, with the left boundary of every visible interval (none at the window's
/// edges), the points as ticks from both sides, and the texts centred; `showBoundaries` adds dotted lines through the
/// sound band. With garnish the box, "Time (s)" and two marks at the bottom.
void TextGrid_Sound_draw(const TextGrid &me, const Sound *sound, Graphics &g, double tmin, double tmax,
                         bool showBoundaries, bool useTextStyles, bool garnish);
/// The pitch contour (`Pitch_draw`), with the non-empty texts of tier `tier` (none for a tier number outside the
/// grid) written on it at their times (an interval's centre within the pitch's domain) and at the height of the
/// pitch there, in `fontSize` points; texts outside the time or frequency range are left out. fmin and fmax are in
/// hertz for the logarithmic unit, else in the unit.
void TextGrid_Pitch_draw(const TextGrid &me, const Pitch &pitch, Graphics &g, long tier, double tmin, double tmax,
                         double fmin, double fmax, double fontSize, bool useTextStyles, bool garnish, bool speckle,
                         Pitch_Unit unit);
/// The contour over fmin..fmax above the tiers, each of which takes a band of a quarter of the frequency range; with
/// garnish the box, fmin and fmax and intermediate marks at the left, "Pitch (unit)", "Time (s)" and two marks at
/// the bottom.
void TextGrid_Pitch_drawSeparately(const TextGrid &me, const Pitch &pitch, Graphics &g, double tmin, double tmax,
                                   double fmin, double fmax, bool showBoundaries, bool useTextStyles, bool garnish,
                                   bool speckle, Pitch_Unit unit);

/// The intermediate marks of a frequency axis between fmin and fmax (not at its ends): multiples of 5, 20, 50 or 100
/// for a range below 26, 110, 260 or 510, none above.
std::vector<double> pitchAxisMarksLinear_values(double fmin, double fmax);
/// For semitones: multiples of 3, 6, 12 or 24 for a range below 16, 32, 64 or 128.
std::vector<double> pitchAxisMarksSemitones_values(double fmin, double fmax);
/// For a logarithmic axis in hertz: 1, 2, 3, 5 and so on times the powers of ten, the fewer the wider the ratio
/// fmax / fmin, more than a factor 1.2 away from both ends.
std::vector<double> pitchAxisMarksLogarithmic_values(double fmin, double fmax);
/// These marks, with their numbers and ticks, along the left side.
void pitchAxisMarksLinear(Graphics &g, double fmin, double fmax, bool dottedLines);
void pitchAxisMarksSemitones(Graphics &g, double fmin, double fmax, bool dottedLines);
void pitchAxisMarksLogarithmic(Graphics &g, double fmin, double fmax, bool dottedLines);
