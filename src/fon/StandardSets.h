#pragma once

// The groups of commands that many classes share under the same titles at the same place in their menus: the time
// domain of every function, the frames of every sampled function. Each call registers the group for one class,
// after the caller's last row (usually its "Query -" header).

#include "sys/Thing.h"

#include <string>

/// "Time domain" and its starting time, finishing time and total duration (also as the hidden "Get duration") of the
/// one selected object, in seconds; for a class derived from `Function`.
void lirbo_addTimeDomainQueries(const ClassRecord &klas);
/// The time-domain queries, then "Time sampling": the number of frames, the time step (also as the hidden "Get frame
/// length" and "Get frame duration"), the time of a frame number and the frame number of a time, unrounded (with
/// hidden older titles); for a class derived from `Sampled`.
void lirbo_addFrameSamplingQueries(const ClassRecord &klas);
/// "-- get content --" with "Get value at time..." and "Get value in frame...", and "-- get extreme --" with the
/// minimum, the maximum and their times over a time range, with peak interpolation, of the one selected contour: a
/// one-row `Vector` class (Intensity, Harmonicity) of values in `unit`. Dialog titles and help pages begin with
/// `className` and ": ".
void lirbo_addContourQueries(const ClassRecord &klas, const std::string &className, const char *unit);
/// The time-domain queries, then the number of points, the low, high and nearest point index of a time
/// ("--undefined--" for a tier without points) and the time of a point number, of the one selected tier; for a class
/// derived from `AnyTier`.
void lirbo_addTierQueries(const ClassRecord &klas);
/// "Remove point...", "Remove point near..." and "Remove points between..." for every selected tier of the class,
/// whose editors are told; a number or time without a point leaves the tier as it is.
void lirbo_addPointRemovalCommands(const ClassRecord &klas);
