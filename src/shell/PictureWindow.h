#pragma once

// The Picture window: the Picture under the menus File, Edit, Margins, World, Select, Pen, Font and Help. All its
// commands are fixed commands of the window "Picture", so that scripts call them by title and the buttons file can
// hide them. The toggles of the Pen, Font and Select menus show the pen settings and the mouse flag; each setting
// command is recorded as a group of its own, so that Undo takes it back.
//
// Start-up calls, in this order: `lirbo_picture_prefs` before the preferences file is read, `lirbo_picture_init` once
// the Objects window exists, `lirbo_picture_prefsChanged` after the file was read, and `lirbo_picture_exit`
// (Picture.h) at the end.

#include <string_view>

struct GuiWidget;

/// Registers "Picture.font" (0 Helvetica, 1 Times, 2 Courier, 3 New Century Schoolbook, 4 Palatino),
/// "Picture.fontSize" (points) and "Picture.mouseSelectsInnerViewport" (0 or 1) on the module's own variables, so
/// that their values at exit are saved.
void lirbo_picture_prefs();
/// Makes the window at the right of the screen with its Picture on a drawing area of 12 by 12 inches, registers the
/// menus' commands, and makes the Picture's `Graphics` the current one. Closing the window hides it; every drawing
/// shows it again.
void lirbo_picture_init();
/// Applies the preferences as read: a font outside 0 to 4 becomes Helvetica; the Font and Select toggles follow; the
/// font size is set on the current `Graphics` (and recorded, so that the recording of a fresh Picture begins with it);
/// the Picture takes the mouse flag.
void lirbo_picture_prefsChanged();
/// The Picture window's pulldown menu titled "File", "Edit", "Margins", "World", "Select", "Pen", "Font" or "Help";
/// any other title gives the Edit menu. Null before `lirbo_picture_init`.
GuiWidget *lirbo_picture_resolveMenu(std::string_view title);
