#pragma once

// The commands of the Picture window that draw without any object: texts, lines, arrows, shapes, a function given by a
// formula, the inner box, texts and marks in the margins, the world window ("Axes..."), a text placed in the viewport,
// and the measuring commands, which write distances and text widths to the Info window.
//
// Positions and sizes in their dialogs are world coordinates of the current `Graphics` (the window that the last
// drawing or "Axes..." left), mapped onto the inner viewport of the selection unless a command says otherwise; sizes
// in millimetres say "(mm)". Each drawing is one group of the recording, so one Undo takes it back.

#include "gui/Command.h"

/// "Axes...": shows the current world window; sets the one entered in a drawing frame of its own. Left equal to right,
/// or bottom to top, is refused; reversed values flip the axis.
CommandHandle lirbo_picture_axesCommand();
/// Registers the commands of the Margins menu, whose last is `axes`.
void lirbo_picture_addMarginsMenu(const CommandHandle &axes);
/// Registers the commands of the World menu with its Measure submenu; `axes` stands before the submenu.
void lirbo_picture_addWorldMenu(const CommandHandle &axes);
/// "Viewport text...": a text at an edge, a corner or the centre of the selection itself, whatever the world window.
CommandHandle lirbo_picture_viewportTextCommand();
