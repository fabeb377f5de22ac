#pragma once

// Scroll bars and the scrolled window that they move.

#include "gui/GuiWidget.h"

/// Shows a scroll bar's minimum, maximum, slider size and value (and increments) on its native bar.
void GuiScrollBar_updateNative(GuiWidget *me);
/// Makes a scrolled window's two bars (15 from the far corner, 16 thick) and its clip window.
void GuiScrolledWindow_createParts(GuiWidget *me);
/// Puts the given bar in place of a scrolled window's present one, which is destroyed.
void GuiScrolledWindow_replaceBar(GuiWidget *me, GuiWidget *bar, int orientation);
/// The value-changed procedure of a scrolled window's own bars: moves the work widget to the bar's value.
void GuiScrolledWindow_onScroll(GuiWidget *bar, void *scrolledWindow, const GuiCallData *callData);
/// For a list or text, which scrolls itself: removes the scrolled window's own bars and clip window and makes the
/// widget fill the scrolled window, following its size.
void GuiScrolledWindow_letWorkWidgetScroll(GuiWidget *me, GuiWidget *work);
