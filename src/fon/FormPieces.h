#pragma once

// What the dialogs of many phonetics commands share: groups of fields that go into `dialog(...)` as one argument and
// reach the worker as their values in order, the check of a frequency range, and the one movie window.
//
//     query<Intensity>(dialog("Intensity: Get mean", help("Intensity: Get mean..."), timeRangeFields()),
//                      [](const Intensity &me, double tmin, double tmax) { ... }, "dB");

#include "analysis/pitch/Pitch.h"
#include "shell/Commands.h"

#include <string>
#include <string_view>

class Graphics;

namespace commands {

/// "left Time range (s)", default "0.0", and "right Time range (s)", default "0.0 (= all)": tmin and tmax in seconds.
/// A range whose end does not exceed its start means the whole domain (the queries and drawings treat it so).
Fields<Field<double>, Field<double>> timeRangeFields();

/// The time range, then the radio "Interpolation" with "None", "Parabolic", "Cubic", "Sinc70", "Sinc700", default
/// "Parabolic": tmin, tmax and the peak-interpolation code 0 to 4 (`NUM_PEAK_INTERPOLATE_NONE` ...).
Fields<Field<double>, Field<double>, Field<long>> timeRangeInterpolationFields();

/// "Time (s)", default "0.5", then the radio "Interpolation" with "Nearest", "Linear", "Cubic", "Sinc70", "Sinc700",
/// default "Cubic": the time in seconds and the interpolation code 0 to 4 of `Vector_getValueAtX`.
Fields<Field<double>, Field<long>> timeInterpolationFields();

/// "Shortest period (s)", default "0.0001"; "Longest period (s)", default "0.02"; the positive "Maximum amplitude
/// factor", default "1.6": the periods in seconds and the factor.
Fields<Field<double>, Field<double>, Field<double>> shimmerFields();

/// The option menu "Unit" with the Pitch class's menu texts of its frequency units, "Hertz" to "ERB", the first by
/// default: the chosen unit, option p being the unit of code p - 1.
Field<Pitch_Unit> pitchUnitField();

/// The path finder's "Silence threshold", "Voicing threshold", "Octave cost", "Octave-jump cost" and "Voiced /
/// unvoiced cost", with the defaults of `PitchSettings` ("0.03", "0.45", "0.01", "0.35", "0.14"): in that order.
Fields<Field<double>, Field<double>, Field<double>, Field<double>, Field<double>> pitchPathFields();

/// True when the frequency range is not empty (fmax > fmin, in Hz); else false after "Maximum frequency must be
/// greater than minimum frequency.".
[[nodiscard]] bool checkFrequencyRange(double fmin, double fmax);

/// The "Formula..." command of the matrix-like classes (Matrix and its descendants): for each selected one, from the
/// last in the list up to the first, `Matrix_formula` with the dialog's text changes it in place and its editors are
/// told; the command fails as soon as the error stack is not empty after an object.
CommandHandle applyFormulaToSelection(Dialog<std::string> dialog);

/// The screen graphics of the program's one movie window, a dialog "Movie" under the Objects window with a drawing
/// area "movingArea" of `width` by `height` pixels, made on the first call and kept: every call gives the window
/// this title and size, shows it and brings it to the front. Null with a message when the window cannot be made
/// (there is no Objects window, as when no display is used).
[[nodiscard]] Graphics *movieGraphics(std::string_view title, int width, int height);

}  // namespace commands
