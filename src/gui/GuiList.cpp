/*
 * Carries list, scroll-bar, scale and toggle-button calls to the native controls and turns the
 * controls' reports back into callbacks. List items live in the native control, which counts them
 * from 0, so positions are shifted by one on the way in and out, and calls on items have nothing
 * to work on before that control exists. Scroll bars work the other way round: the record holds
 * the values, a change is stored there first, and the native bar is then refreshed from it.
 */
#include "gui/GuiList.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiReports.h"
#include "gui/GuiResource.h"
#include "gui/GuiScrolledWindow.h"
#include "platform/Control.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Messages.h"

#include <algorithm>

namespace {

// Null until the native part is made, so callers test the result.
PlatformControl *list(GuiWidget *me) {
    Melder_assert(me->widgetClass == xmListWidgetClass);
    return me->window.get();
}

// Decides the kind of native control at creation; a policy changed afterwards does not change the
// control.
bool onlyOneSelected(const GuiWidget *me) {
    return me->selectionPolicy == XmSINGLE_SELECT || me->selectionPolicy == XmBROWSE_SELECT;
}

void callSelection(GuiWidget *me) {
    if (!me->selection)
        return;
    // Keeps the records of widgets that the callback destroys, perhaps this one, until it has
    // returned.
    GuiCallbackScope scope;
    me->selection.function(me, nullptr);
}

}  // namespace

void GuiList_createNative(GuiWidget *me) {
    GuiWidget *parent = me->parent;
    if (parent && parent->isA(xmScrolledWindowWidgetClass))
        GuiScrolledWindow_letWorkWidgetScroll(parent, me);
    int dx, dy;
    GuiWidget *nativeParent = GuiWidget_nativeParent(me, dx, dy);
    auto control = PlatformControl::create(onlyOneSelected(me) ? PlatformControlKind::singleList
                                                               : PlatformControlKind::multipleList,
                                           nativeParent ? nativeParent->window.get() : nullptr);
    // GuiWidget_nativeParent filled in dx and dy, which turn the record's x and y into a place in
    // the window that really holds the list.
    control->setGeometry(me->x + dx, me->y + dy, me->width, me->height);
    GuiWidget_attachControl(me, std::move(control));
}

void GuiList_addItem(GuiWidget *me, std::string_view text, int position) {
    // Position 3 becomes index 2; 0 or less becomes the item count, one past the last item.
    if (PlatformControl *native = list(me))
        native->insertItem(position <= 0 ? native->numberOfItems() : position - 1, Gui_textForDisplay(text));
}

void GuiList_addItems(GuiWidget *me, const std::vector<std::string> &texts, int position) {
    // When appending, the position stays 0, so each text lands behind the one before it and the
    // order is kept. Otherwise three texts at position 4 go to 4, 5 and 6.
    for (size_t i = 0; i < texts.size(); ++i)
        GuiList_addItem(me, texts[i], position <= 0 ? 0 : position + int(i));
}

void GuiList_deleteAllItems(GuiWidget *me) {
    if (PlatformControl *native = list(me))
        native->removeAllItems();
}

void GuiList_deleteItemsPos(GuiWidget *me, int count, int position) {
    // Counts down because a removal shifts the later items: count 3 at position 2 removes 4, 3 and
    // then 2. With count 0 the loop does not run.
    for (int i = position + count - 1; i >= position; --i)
        GuiList_deletePos(me, i);
}

void GuiList_deletePos(GuiWidget *me, int position) {
    if (PlatformControl *native = list(me))
        native->removeItem(position - 1);
}

void GuiList_deselectAllItems(GuiWidget *me) {
    if (PlatformControl *native = list(me))
        for (int index : native->selectedItems())
            native->setItemSelected(index, false);
}

void GuiList_deselectPos(GuiWidget *me, int position) {
    if (PlatformControl *native = list(me))
        native->setItemSelected(position - 1, false);
}

std::vector<int> GuiList_getSelectedPositions(GuiWidget *me) {
    std::vector<int> positions;
    if (PlatformControl *native = list(me))
        for (int index : native->selectedItems())
            positions.push_back(index + 1);
    return positions;
}

void GuiList_replaceItems(GuiWidget *me, const std::vector<std::string> &texts, int position) {
    PlatformControl *native = list(me);
    if (!native)
        return;
    for (size_t i = 0; i < texts.size(); ++i) {
        const int index = position - 1 + int(i);
        // Texts that fall outside the list are dropped, not appended: three texts from position 5
        // in a list of six replace items 5 and 6 only.
        if (index < 0 || index >= native->numberOfItems())
            continue;
        // Looked up before the removal, which takes the item's selected state with it.
        const std::vector<int> selected = native->selectedItems();
        const bool wasSelected = std::find(selected.begin(), selected.end(), index) != selected.end();
        native->removeItem(index);
        native->insertItem(index, Gui_textForDisplay(texts[i]));
        if (wasSelected)
            native->setItemSelected(index, true);  // replacing the names of objects keeps them selected
    }
}

void GuiList_selectPos(GuiWidget *me, int position, bool notify) {
    PlatformControl *native = list(me);
    if (!native)
        return;
    native->setItemSelected(position - 1, true);
    // The callback gets no call data, so it has to ask the list what is selected.
    if (notify)
        callSelection(me);
}

void GuiList_setVisibleItemCount(GuiWidget *me, int count) {
    XtVaSetValues(me, {{XmNvisibleItemCount, count}});
}

void GuiList_setTopPos(GuiWidget *me, int position) {
    if (PlatformControl *native = list(me))
        native->setTopItem(position - 1);
}

int GuiList_getTopPos(GuiWidget *me) {
    PlatformControl *native = list(me);
    return native ? native->topItem() + 1 : 1;
}

int GuiList_getItemCount(GuiWidget *me) {
    PlatformControl *native = list(me);
    return native ? native->numberOfItems() : 0;
}

std::string GuiList_getItem(GuiWidget *me, int position) {
    PlatformControl *native = list(me);
    return native ? native->itemText(position - 1) : std::string();
}

void GuiWidgetReports::control_selectionChanged() {
    // The record of a destroyed widget is kept while callbacks run, so a late report can still
    // arrive and is dropped here.
    if (!me->destroyed)
        callSelection(me);
}

void GuiWidgetReports::control_doubleClicked() {
    if (me->destroyed || !me->defaultAction)
        return;
    GuiCallbackScope scope;
    me->defaultAction.function(me, nullptr);
}

// Scroll bars.

std::string GuiScrollBar_checkValues(long minimum, long maximum, long sliderSize, long value) {
    // Each check builds on the ones before it. With minimum 0, maximum 100 and slider size 20,
    // value 80 passes and 81 gives the fourth message.
    if (maximum < minimum)
        return Melder_format("XmScrollBar: maximum ({}) less than minimum ({}).", maximum, minimum);
    if (sliderSize > maximum - minimum)
        return Melder_format("XmScrollBar: slider size ({}) greater than maximum ({}) minus minimum ({}).", sliderSize,
                             maximum, minimum);
    if (value < minimum)
        return Melder_format("XmScrollBar: value ({}) less than minimum ({}).", value, minimum);
    if (value > maximum - sliderSize)
        return Melder_format("XmScrollBar: value ({}) greater than maximum ({}) minus slider size ({}).", value,
                             maximum, sliderSize);
    return {};
}

void GuiScrollBar_getValues(GuiWidget *me, long *value, long *sliderSize, long *increment, long *pageIncrement) {
    Melder_assert(me->widgetClass == xmScrollBarWidgetClass);
    if (value)
        *value = me->value;
    if (sliderSize)
        *sliderSize = me->sliderSize;
    if (increment)
        *increment = me->increment;
    if (pageIncrement)
        *pageIncrement = me->pageIncrement;
}

void GuiScrollBar_setValues(GuiWidget *me, long value, long sliderSize, long increment, long pageIncrement,
                            bool notify) {
    Melder_assert(me->widgetClass == xmScrollBarWidgetClass);
    // Stored as given, without clamping, and before the native update, which receives nothing but
    // the record.
    me->value = value, me->sliderSize = sliderSize, me->increment = increment, me->pageIncrement = pageIncrement;
    GuiScrollBar_updateNative(me);
    if (notify)
        GuiCallbackList_call(me, me->valueChangedCallbacks, nullptr);
}

void GuiScrollBar_onScroll(GuiWidget *me, GuiScrollCode code, long position) {
    Melder_assert(me->widgetClass == xmScrollBarWidgetClass);
    if (me->minimum == me->maximum)
        return;
    // Sums in 64 bits: values may lie near the ends of the range.
    long long value = me->value;
    switch (code) {
    case GuiScrollCode::lineUp: value -= me->increment; break;
    case GuiScrollCode::lineDown: value += me->increment; break;
    case GuiScrollCode::pageUp: value -= me->pageIncrement; break;
    case GuiScrollCode::pageDown: value += me->pageIncrement; break;
    case GuiScrollCode::toTop: value = me->minimum; break;
    case GuiScrollCode::toBottom: value = (long long)me->maximum - me->sliderSize; break;
    case GuiScrollCode::drag:
    case GuiScrollCode::released: value = position; break;
    }
    // A slider larger than the range would put the upper bound below the minimum, and std::clamp
    // needs ordered bounds. With range 0 to 100, slider size 20 and value 75, a page of 20 down
    // gives 95, which is cut to 80.
    const long long top = std::max((long long)me->maximum - me->sliderSize, (long long)me->minimum);
    me->value = long(std::clamp(value, (long long)me->minimum, top));
    // Comes before the callbacks, so that they find the record and the bar in step.
    GuiScrollBar_updateNative(me);
    GuiCallData data;
    data.scrollCode = code;
    GuiCallbackList_call(me, code == GuiScrollCode::drag ? me->dragCallbacks : me->valueChangedCallbacks, &data);
}

void GuiWidgetReports::control_scrolled(PlatformScroll scroll, long value) {
    // Converted by number, so both enumerations must give the same steps the same values.
    if (!me->destroyed)
        GuiScrollBar_onScroll(me, GuiScrollCode(int(scroll)), value);
}

// Scales.

void GuiScale_setValue(GuiWidget *me, int value) {
    Melder_assert(me->widgetClass == xmScaleWidgetClass);
    // The record keeps the value as given and only the bar is cut to its range: 1200 is stored but
    // shown as 1000.
    me->value = value;
    if (me->window)
        me->window->setProgress(std::clamp(value, 0, 1000));
}

// Toggle buttons.

void GuiRowColumn_setRadioBehavior(GuiWidget *me, bool radio) {
    XtVaSetValues(me, {{XmNradioBehavior, radio}});
}

bool GuiToggle_getState(GuiWidget *me) {
    Melder_assert(me->widgetClass == xmToggleButtonWidgetClass);
    // The native part answers while there is one; until then the stored state does.
    if (me->inMenu)
        return me->entry ? me->entry->isChecked() : me->set;
    return me->window ? me->window->isChecked() : me->set;
}

void GuiToggle_setState(GuiWidget *me, bool state, bool notify) {
    Melder_assert(me->widgetClass == xmToggleButtonWidgetClass);
    // Kept even without a native part, because GuiMenu_showEntry sets the check mark of a new
    // entry from it.
    me->set = state;
    if (me->inMenu) {
        if (me->entry && me->managed)
            me->entry->setChecked(state);
    } else if (me->window) {
        me->window->setChecked(state);
    }
    if (notify)
        GuiCallbackList_call(me, me->valueChangedCallbacks, nullptr);
}
