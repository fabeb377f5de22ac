/*
 * Translates typed settings into resource lists and plain functions into the callbacks stored in a
 * widget's record. Settings that belong together are gathered first and handed over in one call,
 * so that the widget is updated with all of them known. Functions are wrapped by callbackOf, which
 * drops the widget and call data that the callers don't need; only the drawing area's input
 * callback passes its event on.
 */
#include "gui/GuiControls.h"

#include "gui/GuiCreate.h"
#include "gui/GuiList.h"
#include "gui/GuiScrolledWindow.h"
#include "sys/melder/Error.h"

#include <vector>

void GuiWidget_place(GuiWidget *me, const GuiPlace &place) {
    // Only fields that hold a value become resources, since anything in this list would overwrite
    // the widget's present setting.
    std::vector<GuiArgument> resources;
    auto add = [&resources](int resource, const std::optional<int> &value) {
        if (value)
            resources.push_back({resource, *value});
    };
    add(XmNx, place.x);
    add(XmNy, place.y);
    add(XmNwidth, place.width);
    add(XmNheight, place.height);
    // An offset alone has no edge to count from, so each one is sent with its attachment to the
    // form. With left 10 and right 10 the list gets four resources.
    auto attach = [&resources](int attachment, int offset, const std::optional<int> &value) {
        if (value) {
            resources.push_back({attachment, XmATTACH_FORM});
            resources.push_back({offset, *value});
        }
    };
    attach(XmNleftAttachment, XmNleftOffset, place.left);
    attach(XmNrightAttachment, XmNrightOffset, place.right);
    attach(XmNtopAttachment, XmNtopOffset, place.top);
    attach(XmNbottomAttachment, XmNbottomOffset, place.bottom);
    GuiWidget_setResources(me, resources);
}

void GuiWidget_setText(GuiWidget *me, std::string_view text) {
    // A scale shows its text as a title, so it needs another resource than the widgets that have a
    // label.
    XtVaSetValues(me, {{me->isA(xmScaleWidgetClass) ? XmNtitleString : XmNlabelString, text}});
}

int GuiText_widthOfColumns(int columns) {
    // Counts 9 pixels for each column and 4 extra: 20 columns give 184.
    return columns * 9 + 4;
}

GuiWidget *GuiList_create(GuiWidget *parent, std::string_view name, bool multipleSelection) {
    // The policy is passed at creation because GuiWidget_create stores it before the native list
    // is made.
    return GuiWidget_create(name, xmListWidgetClass, parent,
                            {{XmNselectionPolicy, multipleSelection ? XmEXTENDED_SELECT : XmBROWSE_SELECT}});
}

GuiWidget *GuiToggle_createRadio(GuiWidget *parent, std::string_view name) {
    // The indicator type has to be known when the control is created, as it decides between a
    // radio button and a check box.
    return GuiWidget_create(name, xmToggleButtonWidgetClass, parent, {{XmNindicatorType, XmONE_OF_MANY}});
}

void GuiScrollBar_setRange(GuiWidget *me, const GuiScrollRange &range) {
    Melder_assert(me->isA(xmScrollBarWidgetClass));
    // The values limit one another, so they go in one list; set one by one, a new value could meet
    // an old maximum.
    std::vector<GuiArgument> resources{{XmNminimum, range.minimum},
                                       {XmNmaximum, range.maximum},
                                       {XmNvalue, range.value},
                                       {XmNsliderSize, range.sliderSize}};
    if (range.increment)
        resources.push_back({XmNincrement, *range.increment});
    if (range.pageIncrement)
        resources.push_back({XmNpageIncrement, *range.pageIncrement});
    GuiWidget_setResources(me, resources);
}

void GuiScrollBar_setMaximum(GuiWidget *me, long maximum) {
    XtVaSetValues(me, {{XmNmaximum, maximum}});
}

void GuiShell_setCloseResponse(GuiWidget *shell, GuiCloseResponse response) {
    // The cast works because each enumerator is defined as the matching Xm constant.
    XtVaSetValues(shell, {{XmNdeleteResponse, static_cast<int>(response)}});
}

void GuiShell_setTitle(GuiWidget *shell, std::string_view title) {
    XtVaSetValues(shell, {{XmNtitle, title}});
}

void GuiDialog_setDefaultButton(GuiWidget *body, GuiWidget *button) {
    XtVaSetValues(body, {{XmNdefaultButton, button}});
}

// ---- callbacks ----

namespace {

GuiCallback callbackOf(std::function<void()> action) {
    GuiCallback callback;
    // An empty action yields an empty callback, which counts as none when tested. Otherwise the
    // wrapper owns the action together with all it captured.
    if (action)
        callback.function = [action = std::move(action)](GuiWidget *, const GuiCallData *) { action(); };
    return callback;
}

void addToList(GuiCallbackList &list, GuiCallback callback) {
    int i = 0;
    while (i < MAXNUM_CALLBACKS && list[i])
        ++i;
    // Checked before the write, so that a full list stops here and does not write past its end.
    Melder_assert(i < MAXNUM_CALLBACKS);
    list[i] = std::move(callback);
}

}  // namespace

void GuiWidget_setActivateCallback(GuiWidget *me, std::function<void()> activate) {
    me->activate = callbackOf(std::move(activate));
}

void GuiWidget_addValueChangedCallback(GuiWidget *me, std::function<void()> valueChanged) {
    // The list is accepted only for the classes that have a changing value.
    Melder_assert(me->isA(xmScrollBarWidgetClass | xmTextWidgetClass | xmToggleButtonWidgetClass));
    addToList(me->valueChangedCallbacks, callbackOf(std::move(valueChanged)));
}

void GuiScrollBar_addDragCallback(GuiWidget *me, std::function<void()> drag) {
    Melder_assert(me->isA(xmScrollBarWidgetClass));
    addToList(me->dragCallbacks, callbackOf(std::move(drag)));
}

void GuiDrawingArea_setExposeCallback(GuiWidget *me, std::function<void()> expose) {
    me->expose = callbackOf(std::move(expose));
}

void GuiDrawingArea_setResizeCallback(GuiWidget *me, std::function<void()> resize) {
    me->resize = callbackOf(std::move(resize));
}

void GuiDrawingArea_setInputCallback(GuiWidget *me, std::function<void(const GuiInputEvent &event)> input) {
    // Cleared first, so that an empty function leaves no callback behind.
    me->input = {};
    if (input)
        me->input.function = [input = std::move(input)](GuiWidget *, const GuiCallData *callData) {
            // A call without data still gives the function a valid, default event.
            input(callData ? callData->event : GuiInputEvent());
        };
}

void GuiList_setSelectionCallback(GuiWidget *me, std::function<void()> selection) {
    Melder_assert(me->isA(xmListWidgetClass));
    me->selection = callbackOf(std::move(selection));
}

void GuiShell_setCloseCallback(GuiWidget *shell, std::function<void()> close) {
    shell->close = callbackOf(std::move(close));
}
