#pragma once

// Drawing a `Vector` or a `Sound` as a curve, bars, poles or speckles.

#include "graphics/Graphics.h"
#include "sound/Sound.h"

#include <string_view>

/// The samples in the inner viewport, with the world window xmin..xmax by minimum..maximum. The ranges go in and come
/// back as used: equal ends of the x range mean the whole domain; equal minimum and maximum mean the extremes of the
/// samples whose x lies in the range, and when those are equal too, defaultDy below and above them. `method` is
/// searched for "bars" (open bars one sample wide, down to minimum, their tops lowered to maximum), then "poles" (a
/// line from 0 to every sample), then "speckles" (a filled circle of 1 mm at every sample); any other text is a curve.
void Vector_draw(const Vector &me, Graphics &g, double &xmin, double &xmax, double &minimum, double &maximum,
                 double defaultDy, std::string_view method);
/// `Vector_draw` over tmin..tmax (equal ends: the whole domain) between minimum and maximum (equal: the extremes,
/// or 0.5 below and above a constant stretch). With garnish: the inner box, "Time (s)" far below it, two numbered
/// marks with ticks along the bottom and the left side, and when the range used runs from below 0 to above 0 a mark
/// at 0 on the left with a dotted line across.
void Sound_draw(const Sound &me, Graphics &g, double tmin, double tmax, double minimum, double maximum, bool garnish,
                std::string_view method);
