#pragma once

// Making widgets. Each call makes the record with its default geometry and the native part, unmanaged.

#include "gui/GuiResource.h"
#include "gui/GuiWidget.h"

GuiWidget *GuiWidget_createBulletinBoard(GuiWidget *parent, std::string_view name);
/// In a menu bar drawn as buttons, a button that opens its menu; in a native menu bar, a title without a window;
/// in a pulldown menu, the entry of a submenu.
GuiWidget *GuiWidget_createCascadeButton(GuiWidget *parent, std::string_view name);
/// A top-level shell with a dialog frame, owned by the parent's window.
GuiWidget *GuiWidget_createDialogShell(GuiWidget *parent, std::string_view name);
GuiWidget *GuiWidget_createDrawingArea(GuiWidget *parent, std::string_view name);
GuiWidget *GuiWidget_createForm(GuiWidget *parent, std::string_view name);
/// A dialog shell of the same name with a form in it; returns the form.
GuiWidget *GuiWidget_createFormDialog(GuiWidget *parent, std::string_view name);
GuiWidget *GuiWidget_createLabel(GuiWidget *parent, std::string_view name);
GuiWidget *GuiWidget_createList(GuiWidget *parent, std::string_view name);
/// The shell's native menu bar when it is a plain shell without one and the parent is no row-column; otherwise a
/// row-column (class, orientation horizontal, row-column type 2) of buttons that open their menus.
GuiWidget *GuiWidget_createMenuBar(GuiWidget *parent, std::string_view name);
/// A message box with OK (x 10), Cancel (x 120) and Help (x 230) buttons at y 105, 100 wide, and the message above
/// them (342 by 100).
GuiWidget *GuiWidget_createMessageBox(GuiWidget *parent, std::string_view name);
/// A dialog shell that hides when closed, with a message box in it, placed at ((screen width - 300) / 2,
/// (screen height - 172) / 3); returns the message box.
GuiWidget *GuiWidget_createMessageDialog(GuiWidget *parent, std::string_view name);
GuiWidget *GuiWidget_createPulldownMenu(GuiWidget *parent, std::string_view name);
GuiWidget *GuiWidget_createPushButton(GuiWidget *parent, std::string_view name);
GuiWidget *GuiWidget_createRowColumn(GuiWidget *parent, std::string_view name);
/// A progress bar with its text; values 0 to 1000.
GuiWidget *GuiWidget_createScale(GuiWidget *parent, std::string_view name);
/// Vertical when named "verticalScrollBar", else horizontal; minimum 0, maximum 100, value 0, slider 100.
GuiWidget *GuiWidget_createScrollBar(GuiWidget *parent, std::string_view name);
/// A scrolled window with its two scroll bars and its clip window; its next child that is no scroll bar is the work
/// widget, which the bars scroll.
GuiWidget *GuiWidget_createScrolledWindow(GuiWidget *parent, std::string_view name);
GuiWidget *GuiWidget_createSeparator(GuiWidget *parent, std::string_view name);
/// A top-level shell; the parent may be null.
GuiWidget *GuiWidget_createShell(GuiWidget *parent, std::string_view name);
GuiWidget *GuiWidget_createToggleButton(GuiWidget *parent, std::string_view name);

/// Makes the record only (for the layers that add classes: texts, lists), with the default geometry.
GuiWidget *GuiWidget_makeRecord(GuiWidget *parent, uint32_t widgetClass, std::string_view name);
/// Makes the native part once.
void GuiWidget_createNative(GuiWidget *me);

/// Creation with resources: the record, then the resources that decide the native part (alignment, indicator type,
/// selection policy), the native part, then the whole list as `XtVaSetValues`. Unmanaged.
GuiWidget *GuiWidget_create(std::string_view name, uint32_t widgetClass, GuiWidget *parent,
                            std::initializer_list<GuiArgument> resources = {});
/// The same, then managed.
GuiWidget *GuiWidget_createManaged(std::string_view name, uint32_t widgetClass, GuiWidget *parent,
                                   std::initializer_list<GuiArgument> resources = {});

/// The width in pixels of a text in the font of the controls.
int GuiWidget_textWidth(std::string_view text);
/// The width in pixels in which a button shows the text whole: a push button, or a toggle button (a radio button
/// when `radio`, else a check box).
int GuiWidget_buttonWidth(std::string_view text, uint32_t widgetClass, bool radio = false);
