/*
 * Scrolls a work widget by moving it behind a clip window, and keeps two bars in step with the
 * sizes of both. The bars' value-changed callbacks lead to `GuiScrolledWindow_onScroll`, which
 * turns a bar's value into a position of the work widget. `GuiScrolledWindow_update` goes the
 * other way: it derives the bars' ranges from the sizes and pulls the work widget back when a
 * value has become too large. A wheel turn is handed to the nearest suitable bar as a scroll. A
 * widget that scrolls itself takes the place of the bars and the clip window.
 */
#include "gui/GuiScrolledWindow.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiReports.h"
#include "platform/Control.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <algorithm>
#include <climits>

void GuiScrollBar_updateNative(GuiWidget *me) {
    // Values that do not fit together give a warning and leave the native bar as it was; the
    // record keeps them.
    if (const std::string problem = GuiScrollBar_checkValues(me->minimum, me->maximum, me->sliderSize, me->value);
        !problem.empty()) {
        Melder_warning("{}", problem);
        return;
    }
    if (me->window)
        me->window->setScrollBar(me->minimum, me->maximum, me->sliderSize, me->value, me->increment, me->pageIncrement);
}

namespace {
void placeBar(GuiWidget *me, GuiWidget *bar, int orientation) {
    bar->orientation = orientation;
    if (orientation == XmHORIZONTAL) {
        // Three sides are attached and the fourth is free, so the bar stretches along its length
        // while its thickness stays 16.
        bar->leftAttachment = bar->bottomAttachment = bar->rightAttachment = XmATTACH_FORM;
        bar->topAttachment = XmATTACH_NONE;
        bar->rightOffset = 15, bar->leftOffset = bar->bottomOffset = 0;
        bar->height = 16;
        me->horizontalBar = bar;
    } else {
        bar->topAttachment = bar->rightAttachment = bar->bottomAttachment = XmATTACH_FORM;
        bar->leftAttachment = XmATTACH_NONE;
        bar->bottomOffset = 15, bar->topOffset = bar->rightOffset = 0;
        bar->width = 16;
        me->verticalBar = bar;
    }
    XtVaSetValues(bar, {{XmNleftAttachment, bar->leftAttachment}});
}

/// The range of a bar that the scrolled window makes itself; a bar that a caller puts in keeps its own.
void setFirstRange(GuiWidget *bar) {
    // The slider fills the whole range (100 of 0 to 100), so there is nothing to scroll until
    // `GuiScrolledWindow_update` sets real sizes.
    XtVaSetValues(
        bar, {{XmNminimum, 0}, {XmNmaximum, 100}, {XmNsliderSize, 100}, {XmNincrement, 15}, {XmNpageIncrement, 86}});
}
}  // namespace

void GuiScrolledWindow_createParts(GuiWidget *me) {
    GuiWidget *horizontal = GuiWidget_createScrollBar(me, "horizontalScrollBar");
    placeBar(me, horizontal, XmHORIZONTAL);
    setFirstRange(horizontal);
    GuiWidget *vertical = GuiWidget_createScrollBar(me, "verticalScrollBar");
    placeBar(me, vertical, XmVERTICAL);
    setFirstRange(vertical);
    GuiWidget *clip = GuiWidget_createBulletinBoard(me, "clipWindow");
    // The 16 pixels at the right and bottom leave room for the bars, which are 16 thick.
    XtVaSetValues(clip, {{XmNleftAttachment, XmATTACH_FORM},
                         {XmNrightAttachment, XmATTACH_FORM},
                         {XmNtopAttachment, XmATTACH_FORM},
                         {XmNbottomAttachment, XmATTACH_FORM},
                         {XmNleftOffset, 1},
                         {XmNtopOffset, 1},
                         {XmNrightOffset, 16},
                         {XmNbottomOffset, 16}});
    me->clipWindow = clip;
    GuiWidget_manage(clip);  // it holds the work widget's window, which it clips
    XtAddCallback(horizontal, XmNvalueChangedCallback, GuiScrolledWindow_onScroll, me);
    XtAddCallback(vertical, XmNvalueChangedCallback, GuiScrolledWindow_onScroll, me);
    // `GuiScrolledWindow_update` sets the range of a bar only if it has this mark, so a bar that
    // comes in through `GuiScrolledWindow_replaceBar` without it is left alone.
    horizontal->scrollsItsWindow = vertical->scrollsItsWindow = true;
}

void GuiScrolledWindow_replaceBar(GuiWidget *me, GuiWidget *bar, int orientation) {
    GuiWidget *&present = orientation == XmHORIZONTAL ? me->horizontalBar : me->verticalBar;
    // Putting in the bar that is already there must not destroy it; it is then only placed again.
    // `placeBar` overwrites the pointer to a destroyed bar.
    if (present && present != bar)
        GuiWidget_destroy(present);
    placeBar(me, bar, orientation);
}

void GuiScrolledWindow_onScroll(GuiWidget *bar, void *closure, const GuiCallData *) {
    auto me = static_cast<GuiWidget *>(closure);
    GuiWidget *work = me->workWidget;
    if (!work)
        return;
    Melder_assert(me->clipWindow != nullptr);
    // A larger value moves the work widget left or up: with the clip window at x = 1 and a value
    // of 30, x becomes -29.
    if (bar == me->horizontalBar)
        work->x = me->clipWindow->x - int(bar->value);
    else
        work->y = me->clipWindow->y - int(bar->value);
    GuiWidget_moveNative(work);
    GuiWidget_updateDisplay(work);
}

void GuiScrolledWindow_update(GuiWidget *me) {
    Melder_assert(me->widgetClass == xmScrolledWindowWidgetClass);
    GuiWidget *clip = me->clipWindow;
    if (!me->horizontalBar || !me->verticalBar || !clip)
        return;
    // Each bar is judged by itself, so one bar may be the caller's while the other still follows
    // the work widget.
    auto handles = [](GuiWidget *bar) { return bar->scrollsItsWindow; };
    GuiWidget *work = me->workWidget;
    for (GuiWidget *bar : {me->horizontalBar, me->verticalBar}) {
        if (!handles(bar))
            continue;
        const bool horizontal = bar == me->horizontalBar;
        if (work && work->managed) {
            // At least 10, so that the range does not become empty for a work widget without a
            // size.
            const long workSize = std::max(horizontal ? work->width : work->height, 10);
            const long clipSize = horizontal ? clip->width : clip->height;
            const long visible = std::min(clipSize, workSize);
            long value = bar->value;
            // The work widget shrank or the clip window grew, and the view would run past the end.
            // With a work size of 500, 200 visible and a value of 350, the largest value is 300:
            // the work widget moves back by 50 and the value becomes 300, which keeps the relation
            // that `GuiScrolledWindow_onScroll` sets up.
            if (value > workSize - visible) {
                (horizontal ? work->x : work->y) += int(value - (workSize - visible));
                GuiWidget_moveNative(work);
                value = workSize - visible;
            }
            // A page is 14 pixels less than the clip window, so some of the former view stays
            // visible: 186 for a clip window of 200.
            bar->maximum = workSize, bar->sliderSize = visible, bar->value = value, bar->pageIncrement = clipSize - 14;
        } else {
            bar->maximum = 100, bar->sliderSize = 100, bar->value = 0, bar->pageIncrement = 1;
        }
        GuiScrollBar_updateNative(bar);
    }
}

void GuiScrolledWindow_letWorkWidgetScroll(GuiWidget *me, GuiWidget *work) {
    Melder_assert(me->widgetClass == xmScrolledWindowWidgetClass);
    // The list holds copies of the three pointers, so the loop does not depend on what destroying
    // a part does to the fields of `me`.
    for (GuiWidget *part : {me->horizontalBar, me->verticalBar, me->clipWindow})
        if (part)
            GuiWidget_destroy(part);
    me->workWidget = work;
    // Position and size are written straight into the record because `GuiText_createNative` reads
    // them right afterwards to place the native control.
    work->x = work->y = 0;
    work->width = me->width, work->height = me->height;
    work->leftAttachment = work->rightAttachment = work->topAttachment = work->bottomAttachment = XmATTACH_FORM;
    work->leftOffset = work->rightOffset = work->topOffset = work->bottomOffset = 0;
}

namespace {
/// The bar that the wheel moves over `me`: that of the scrolled window it is in, or, upwards, a vertical bar beside
/// it (a page drawn with a bar of its own); null if it is in neither.
GuiWidget *barOfTheWheel(GuiWidget *me, bool horizontal) {
    for (GuiWidget *inner = me; inner && inner->parent && !inner->isA(xmShellWidgetClass); inner = inner->parent) {
        GuiWidget *around = inner->parent;
        if (around->isA(xmScrolledWindowWidgetClass)) {
            GuiWidget *bar = horizontal ? around->horizontalBar : around->verticalBar;
            // The nearest scrolled window decides: if its bar is missing or unmanaged, the search
            // ends here and does not go on to an outer one.
            return bar && bar->managed ? bar : nullptr;
        }
        // The children of each parent on the way up are tried, `inner` itself included, so a wheel
        // turn over a vertical bar finds that bar.
        if (!horizontal)
            for (GuiWidget *sibling = around->firstChild; sibling; sibling = sibling->nextSibling)
                if (sibling->isA(xmScrollBarWidgetClass) && sibling->orientation == XmVERTICAL && sibling->managed &&
                    !sibling->destroyed)
                    return sibling;
    }
    return nullptr;
}
}  // namespace

bool GuiWidgetReports::control_wheel(int lines, bool horizontal) {
    if (me->destroyed)
        return false;
    GuiWidget *bar = barOfTheWheel(me, horizontal);
    if (!bar)
        return false;
    // One move to where the lines take it, reported as a move that has ended, as after an arrow of the bar.
    const long long target = (long long)bar->value + (long long)lines * bar->increment;
    // With value 40, increment 15 and 3 lines the target is 85; negative lines lower it. The sum
    // is made in `long long` and clamped because `long` may have only 32 bits.
    GuiScrollBar_onScroll(bar, GuiScrollCode::released,
                          long(std::clamp(target, (long long)LONG_MIN + 1, (long long)LONG_MAX - 1)));
    return true;
}
