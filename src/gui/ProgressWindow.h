#pragma once

// The windows in which long computations show how far they are: "Work in progress" with a text, a bar and an
// Interrupt button, and the monitor window, which adds a drawing area below them. While a computation reports, only
// Escape and the Interrupt button reach the program; windows go on repainting.

#include "gui/GuiWidget.h"

class Graphics;

/// Makes the progress and monitor windows the displays of `Melder_progress` and `Melder_monitor`. Each window is made
/// on first use under `topLevel` (at x 200, y 100) and kept until the program ends; its close box does nothing.
void MelderGui_installProgressWindows(GuiWidget *topLevel);

/// The progress window's form ("melderProgress") and the monitor window's ("melderMonitor"); null until first shown.
GuiWidget *MelderGui_progressForm();
GuiWidget *MelderGui_monitorForm();
