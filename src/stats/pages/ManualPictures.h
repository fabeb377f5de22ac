#pragma once

// The pictures of the statistics library's manual pages. Each draws into the viewport that the page gives it.

#include "graphics/Graphics.h"

/// The parts of a box plot with their names: box, whiskers, fences and the two kinds of outliers.
void drawBoxPlotAnatomy(Graphics &g);
