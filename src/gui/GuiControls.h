#pragma once

// Typed settings and callbacks of widgets, for the windows that are built outside this layer: where a widget stands,
// what it shows, and what it calls when it is used.

#include "gui/GuiWidget.h"

#include <functional>
#include <optional>
#include <string_view>

/// A widget's place and size in pixels; a field left empty keeps its value. An edge given an offset is attached to
/// that edge of the parent (a form or a scrolled window) at that distance; once all is set, the attachments place the
/// widget and, with both edges of a direction attached, size it, and they do so again when the parent is resized.
struct GuiPlace {
    std::optional<int> x, y, width, height;
    std::optional<int> left, right, top, bottom;
};
void GuiWidget_place(GuiWidget *me, const GuiPlace &place);

/// The text that a label, push button, cascade button or scale shows.
void GuiWidget_setText(GuiWidget *me, std::string_view text);
/// The width of a text field that shows that many characters.
int GuiText_widthOfColumns(int columns);

/// A list from which one item or several are chosen; its selection policy decides its native part.
GuiWidget *GuiList_create(GuiWidget *parent, std::string_view name, bool multipleSelection);
/// A toggle button that shows as a radio button, whatever its parent.
GuiWidget *GuiToggle_createRadio(GuiWidget *parent, std::string_view name);

/// The values of a scroll bar, set at once; `increment` and `pageIncrement` keep their values when left empty.
struct GuiScrollRange {
    long minimum = 0, maximum = 100, value = 0, sliderSize = 100;
    std::optional<long> increment, pageIncrement;
};
/// Stores the values and shows them, without calling the value-changed list.
void GuiScrollBar_setRange(GuiWidget *me, const GuiScrollRange &range);
/// Only the maximum; the other values stay as they are.
void GuiScrollBar_setMaximum(GuiWidget *me, long maximum);

/// What a shell does when the user closes it: it is destroyed, it hides, or nothing happens.
enum class GuiCloseResponse { destroy = XmDESTROY, hide = XmUNMAP, ignore = XmDO_NOTHING };
void GuiShell_setCloseResponse(GuiWidget *shell, GuiCloseResponse response);
void GuiShell_setTitle(GuiWidget *shell, std::string_view title);
/// The push button that the Return key presses in the dialog of this body (form, bulletin board or message box).
void GuiDialog_setDefaultButton(GuiWidget *body, GuiWidget *button);

// Callbacks. Each replaces the one before, except that a widget's value-changed and drag callbacks are lists of three,
// called in the order in which they were added. An empty function removes the callback.

/// A push button pressed, or Return in a text field.
void GuiWidget_setActivateCallback(GuiWidget *me, std::function<void()> activate);
/// A toggle button, text or scroll bar whose value changed.
void GuiWidget_addValueChangedCallback(GuiWidget *me, std::function<void()> valueChanged);
/// A scroll bar's slider while it is dragged.
void GuiScrollBar_addDragCallback(GuiWidget *me, std::function<void()> drag);
/// A drawing area that is to be painted again.
void GuiDrawingArea_setExposeCallback(GuiWidget *me, std::function<void()> expose);
/// A drawing area that was resized.
void GuiDrawingArea_setResizeCallback(GuiWidget *me, std::function<void()> resize);
/// A click or a key in a drawing area.
void GuiDrawingArea_setInputCallback(GuiWidget *me, std::function<void(const GuiInputEvent &event)> input);
/// A list whose selection the user changed.
void GuiList_setSelectionCallback(GuiWidget *me, std::function<void()> selection);
/// A shell that the user closes.
void GuiShell_setCloseCallback(GuiWidget *shell, std::function<void()> close);
