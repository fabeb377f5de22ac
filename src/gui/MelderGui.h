#pragma once

// Warnings, errors and pauses in windows, once the windows exist.

#include "gui/GuiWidget.h"

/// Records the top-level widget that the pause dialog and the progress windows belong to, and routes warnings,
/// errors, fatal errors and pauses to windows, shows the Info text in the Info window, shows long computations in the
/// progress and monitor windows, and lets sound play asynchronously from now on, polled by idle work.
void Melder_installGuiProcedures(GuiWidget *topLevel);
GuiWidget *MelderGui_getTopLevel();

/// A message box titled "Warning", "Message" or "Fatal error" with an OK button.
void MelderGui_warning(const std::string &text);
void MelderGui_error(const std::string &text);
void MelderGui_fatal(const std::string &text);
/// Shows the pause dialog with the text and runs the event loop, other windows working meanwhile, until Continue
/// (true) or Stop (false). A pause inside a pause gets its own answer and shows the outer text again afterwards.
bool MelderGui_pause(const std::string &text);
