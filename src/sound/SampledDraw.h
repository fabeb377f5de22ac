#pragma once

// Drawing the values of a `Sampled` at one level in one unit, as curves through its defined stretches or as speckles.

#include "graphics/Graphics.h"
#include "sound/Sampled.h"

/// The values of the samples in xmin..xmax (an empty or reversed range is the whole domain) in the world window
/// xmin..xmax by ymin..ymax of the current viewport; for a logarithmic unit ymin and ymax are in the standard unit.
/// Each maximal run of defined values is one polyline, held for half a sample at an undefined neighbour and run on to
/// the window's edges towards the neighbouring sample outside it, and cut to the window; undefined samples leave gaps.
/// Nothing is drawn when
/// ymax <= ymin (in the unit). A speckle size other than 0 draws `Sampled_drawSpeckles` instead.
void Sampled_drawDefinedStretches(const Sampled &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                                  double speckleSize_mm, long ilevel, int unit);
/// The same window; a filled circle of speckleSize_mm millimetres across at every sample in the range whose value is
/// defined and lies in ymin..ymax, ends included.
void Sampled_drawSpeckles(const Sampled &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                          double speckleSize_mm, long ilevel, int unit);
