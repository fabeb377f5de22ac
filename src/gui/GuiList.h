#pragma once

// Lists, scroll bars, scales and toggle buttons: what they do beyond their resources. List positions count from 1;
// position 0 means the end where a call appends. A position outside the list is ignored. Using one of these calls on a
// widget of another class is a programming error.

#include "gui/GuiWidget.h"

#include <string>
#include <string_view>
#include <vector>

// Lists. Selection policies 3 and 4 allow one selected item, the others several; the policy is read at creation.

/// Puts `text` before the item at `position`, or at the end for 0.
void GuiList_addItem(GuiWidget *me, std::string_view text, int position);
/// Puts the texts at `position`, `position` + 1 and so on, or at the end for 0.
void GuiList_addItems(GuiWidget *me, const std::vector<std::string> &texts, int position);
void GuiList_deleteAllItems(GuiWidget *me);
/// Deletes the items `position` to `position` + `count` - 1.
void GuiList_deleteItemsPos(GuiWidget *me, int count, int position);
void GuiList_deletePos(GuiWidget *me, int position);
void GuiList_deselectAllItems(GuiWidget *me);
void GuiList_deselectPos(GuiWidget *me, int position);
/// The positions of the selected items in ascending order; empty when nothing is selected.
std::vector<int> GuiList_getSelectedPositions(GuiWidget *me);
/// Replaces the items from `position` on by the texts, one for one.
void GuiList_replaceItems(GuiWidget *me, const std::vector<std::string> &texts, int position);
/// Selects the item: added to the selection in a list of several, as the only one in a list of one. With `notify`,
/// calls the selection callback.
void GuiList_selectPos(GuiWidget *me, int position, bool notify);
/// Sizes the list to show `count` items, 15 pixels each; a list in a scrolled window resizes the window to them.
void GuiList_setVisibleItemCount(GuiWidget *me, int count);
/// Scrolls so that the item is the top one shown.
void GuiList_setTopPos(GuiWidget *me, int position);
/// The position of the item shown at the top (1 for an empty list).
int GuiList_getTopPos(GuiWidget *me);
int GuiList_getItemCount(GuiWidget *me);
/// The text of the item as the list shows it (UTF-8); empty outside the list.
std::string GuiList_getItem(GuiWidget *me, int position);
/// Makes a list's native part (for the creation calls of the layer).
void GuiList_createNative(GuiWidget *me);

// Scroll bars. The values satisfy minimum <= maximum, slider size <= maximum - minimum and
// minimum <= value <= maximum - slider size; other values are kept but give a warning and leave the bar as it was.

void GuiScrollBar_getValues(GuiWidget *me, long *value, long *sliderSize, long *increment, long *pageIncrement);
/// Stores the four values and shows them; with `notify`, calls the value-changed list.
void GuiScrollBar_setValues(GuiWidget *me, long value, long sliderSize, long increment, long pageIncrement,
                            bool notify);
/// The step of a scroll-bar report: a line or page up or down, to the top or bottom, or the slider at `position`
/// (value units). Keeps the value within minimum to maximum - slider size, shows it, and calls the drag list while
/// the slider is dragged, else the value-changed list, with the scroll code as call data. Nothing when minimum
/// equals maximum.
void GuiScrollBar_onScroll(GuiWidget *me, GuiScrollCode code, long position);
/// The first of the four warnings that the values give, or empty when they are consistent.
std::string GuiScrollBar_checkValues(long minimum, long maximum, long sliderSize, long value);

// Scales: the bar of a progress window, 0 to 1000.

void GuiScale_setValue(GuiWidget *me, int value);

// Toggle buttons: check boxes, radio buttons and checkable menu entries.

bool GuiToggle_getState(GuiWidget *me);
/// Makes the toggle buttons in a row-column one group, of which setting one unsets the others.
void GuiRowColumn_setRadioBehavior(GuiWidget *me, bool radio);
/// With `notify`, calls the value-changed list.
void GuiToggle_setState(GuiWidget *me, bool state, bool notify);
