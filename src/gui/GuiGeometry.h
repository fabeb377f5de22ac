#pragma once

// Managing, laying out, resizing and destroying widgets, sensitivity, and the screen.

#include "gui/GuiWidget.h"

/// Makes the widget take part in layout and shows it when its ancestors up to its shell are managed; managing the
/// form, bulletin board or message box of a shell shows the whole window. Nothing for a managed widget.
void GuiWidget_manage(GuiWidget *me);
void GuiWidget_manageChildren(std::initializer_list<GuiWidget *> widgets);
/// Hides the widget (a dialog body hides its shell) and lays out its parent again.
void GuiWidget_unmanage(GuiWidget *me);
void GuiWidget_unmanageChildren(std::initializer_list<GuiWidget *> widgets);
/// Destroys the widget and its subtree, except child shells, which their owners destroy first. The records are freed
/// after the current callback; the widget reports nothing more.
void GuiWidget_destroy(GuiWidget *me);
void GuiWidget_setSensitive(GuiWidget *me, bool sensitive);
/// Draws what is out of date in the widget's window now.
void GuiWidget_updateDisplay(GuiWidget *me);

/// Lays out a container's managed children (a row-column stacks them), grows the container to hold them, and goes on
/// upwards to the shell.
void GuiWidget_relayout(GuiWidget *me);
/// The widget whose native window holds this widget's window: the nearest ancestor with a window, except that what a
/// scrolled window scrolls lies in its clip window, so that it never covers the scroll bars. `dx`, `dy` are what to
/// add to the record's x and y to get the place in that window.
GuiWidget *GuiWidget_nativeParent(GuiWidget *me, int &dx, int &dy);
/// Moves and sizes the native window to the record's geometry.
void GuiWidget_moveNative(GuiWidget *me);
/// After the program changed a widget's size by these pixels: children follow through their attachments.
void GuiWidget_resizeChildren(GuiWidget *me, int widthChange, int heightChange);
/// After the user changed a shell's size by these pixels.
void GuiWidget_propagateShellResize(GuiWidget *me, int widthChange, int heightChange);

/// Sets the scroll bars of a scrolled window after its work widget or clip window changed.
void GuiScrolledWindow_update(GuiWidget *me);

/// Shows a managed shell's window again after it was hidden by its close box.
void GuiShell_show(GuiWidget *me);
/// Shows the window of the widget's shell above the others, with the focus.
void GuiWindow_raise(GuiWidget *me);
/// A new top-level shell without parent, for editors.
GuiWidget *GuiWindow_createTopLevel();
/// The pixels of a maximised window.
int GuiScreen_getWidth();
int GuiScreen_getHeight();
/// 72 dots per inch, always: drawing fonts are sized in pixels.
int GuiScreen_getResolution(GuiWidget *me);
