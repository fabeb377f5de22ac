/*
 * Draws the first candidate's contour through Sampled_drawDefinedStretches, where unvoiced frames
 * leave gaps because their value is undefined. Pitch_drawInside works in whatever viewport is
 * current; Pitch_draw calls it in the inner viewport and then, if garnishing, sets the window
 * again for the box, texts and marks.
 */
#include "analysis/pitch/Pitch.h"

#include "graphics/Marks.h"
#include "sound/SampledDraw.h"

#include <cmath>

namespace {

constexpr double speckleSize_mm = 1.0;

}  // namespace

void Pitch_drawInside(const Pitch &me, Graphics &g, double tmin, double tmax, double fmin, double fmax, bool speckle,
                      Pitch_Unit unit) {
    // The size is also the switch: 0 asks for curves, 1 mm for speckles.
    Sampled_drawDefinedStretches(me, g, tmin, tmax, fmin, fmax, speckle ? speckleSize_mm : 0.0, Pitch_LEVEL_FREQUENCY,
                                 static_cast<int>(unit));
}

void Pitch_draw(const Pitch &me, Graphics &g, double tmin, double tmax, double fmin, double fmax, bool garnish,
                bool speckle, Pitch_Unit unit) {
    // Resolved here so that the contour and the time axis below share one range.
    Function_defaultRange(me, tmin, tmax);
    Graphics_setInnerViewport(g);
    Pitch_drawInside(me, g, tmin, tmax, fmin, fmax, speckle, unit);
    Graphics_restoreOuterViewport(g);
    if (!garnish)
        return;
    const bool logarithmic = unit == Pitch_Unit::hertzLogarithmic;
    // Converted only after the drawing, because Pitch_drawInside takes hertz for this unit; 100 Hz
    // becomes 2 and 1000 Hz becomes 3.
    if (logarithmic) {
        fmin = FunctionClass_standardToUnit(classPitch, fmin, Pitch_LEVEL_FREQUENCY, static_cast<int>(unit));
        fmax = FunctionClass_standardToUnit(classPitch, fmax, Pitch_LEVEL_FREQUENCY, static_cast<int>(unit));
    }
    // A range with nothing to draw (or a logarithmic one from 0 Hz) gets its box and time axis but no vertical marks.
    const bool haveRange = std::isfinite(fmin) && std::isfinite(fmax) && fmax > fmin;
    Graphics_setWindow(g, tmin, tmax, haveRange ? fmin : 0.0, haveRange ? fmax : 1.0);
    Graphics_drawInnerBox(g);
    Graphics_textBottom(g, true, "Time (s)");
    Graphics_marksBottom(g, 2, true, true, false);
    const std::string unitText =
        FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, static_cast<int>(unit), Pitch_UNIT_TEXT_GRAPHICAL);
    Graphics_textLeft(g, true, "Pitch (" + unitText + ")");
    if (!haveRange)
        return;
    if (logarithmic)
        Graphics_marksLeftLogarithmic(g, 6, true, true, false);
    else
        Graphics_marksLeft(g, 2, true, true, false);
}
