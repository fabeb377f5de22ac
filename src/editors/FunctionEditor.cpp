/*
 * Runs a window on a function of time, with a selection, zoom and scroll controls, and clickable
 * bars that play the stretch of time they cover. Opening it checks the domain, builds the widgets,
 * and then creates the graphics, hooks up the callbacks and draws for the first time. Presses,
 * keys and scrolling change the visible window or the selection, after which the text, the picture
 * and any grouped editors are brought into line. Painting and press handling share one set of
 * rectangles, computed from the current window and selection in layout units rather than pixels.
 * During a drag the picture carries temporary marks, so one flag, common to all editors, keeps
 * exposures from redrawing it.
 */
#include "editors/FunctionEditor.h"

#include "editors/FunctionEditorInternal.h"
#include "graphics/Mouse.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiLook.h"
#include "gui/GuiText.h"
#include "sound/audio/MelderAudio.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

constinit const ClassRecord classFunctionEditor = ClassRecord::of<FunctionEditor, Editor>();

namespace {

// Sizes in layout units, not pixels: followDrawingArea makes the world 111 units larger than the
// area. An area 889 pixels wide gets 1000 units, so a MARGIN of 83 covers about 74 pixels.
constexpr double MARGIN = 83.0, ROW = 23.0, TOP_STRIP = 26.0;

// Shared by all function editors: resizing one window stores its shell size here, and the next
// window to open starts with that size.
struct Preferences {
    int shellWidth = 600, shellHeight = 340;
    int groupWindow = 1;
};
Preferences thePreferences;

std::vector<int> theMousePath, theMousePathY;  // y only when a path gives it
// Index of the next point to hand out. Reading the location advances it; asking whether the button
// is down does not.
size_t theMouseStep = 0;
bool theMousePathActive = false;

bool theMousePathUsed = false;  // the path's drag has ended: the next press follows the real mouse
/// While a drag is followed, the picture in the drawing area holds its XOR marks: exposures show it as it is.
bool theDragInProgress = false;

// A scripted path counts as a held button for as long as it has points left. The first question
// after the last point marks the path as used but leaves it active, so that the location read at
// release still belongs to the path.
bool mouseStillDown(Graphics &g) {
    if (theMousePathActive) {
        if (theMouseStep < theMousePath.size())
            return true;
        theMousePathUsed = true;
        return false;
    }
    return Graphics_mouseStillDown(g);
}

/// The mouse in the current world.
void mouseLocationInWorld(Graphics &g, double &x, double &y) {
    // Once the path has run out, x and y are left untouched, so callers must pass in initialised
    // variables. The read at the end of a drag in click relies on this: it keeps the last point of
    // the path.
    if (theMousePathActive) {
        if (theMouseStep < theMousePath.size()) {
            double yWorld = 0.0;
            // A path without heights is converted with pixel row 0, and the resulting height is
            // dropped, so the caller's y stays as it was.
            const bool hasY = theMouseStep < theMousePathY.size();
            Graphics_deviceToWorld(g, Graphics_toDevice(theMousePath[theMouseStep]),
                                   hasY ? Graphics_toDevice(theMousePathY[theMouseStep]) : 0, x, yWorld);
            if (hasY)
                y = yWorld;
            theMouseStep++;
        }
        return;
    }
    Graphics_getMouseLocation(g, x, y);
}

/// The mouse's time and height in the data area, whatever a redraw left as the viewport.
void mouseLocation(FunctionEditor *me, double &x, double &y) {
    FunctionEditor_setDataViewport(me);
    mouseLocationInWorld(*me->graphics, x, y);
}

// Fits the graphics to the drawing area's present size and sets up the layout world. It has to run
// again whenever that size or the underlying image changes, because me->width and me->height feed
// every later layout computation.
void followDrawingArea(FunctionEditor *me) {
    GraphicsScreen_followDrawingArea(*me->graphics);
    const int areaWidth = me->drawingArea->width, areaHeight = me->drawingArea->height;
    const long marginWidth = 0, marginHeight = 0;  // drawing areas have no margins
    // The lower bound of 200 keeps the layout valid in a tiny area: 200 - 2 * 83 still leaves 34
    // units between the margins, and the divisor h - 100 in FunctionEditor_redraw cannot drop
    // below 100.
    me->width = static_cast<int>(std::clamp<long>(areaWidth - 2 * marginWidth + 111, 200, 32767));
    me->height = static_cast<int>(std::clamp<long>(areaHeight - 2 * marginHeight + 111, 200, 32767));
    Graphics_setWsViewport(*me->graphics, static_cast<int>(marginWidth), static_cast<int>(areaWidth - marginWidth),
                           static_cast<int>(marginHeight), static_cast<int>(areaHeight - marginHeight));
    Graphics_setWsWindow(*me->graphics, 0.0, me->width, 0.0, me->height);
    Graphics_setViewport(*me->graphics, 0.0, me->width, 0.0, me->height);
}

void exposeCallback(FunctionEditor *me) {
    if (me->isForgotten() || !me->graphics)
        return;
    EditorScope scope(*me);
    const PlatformImage image = GuiWidget_getWindow(me->drawingArea)->image();
    // If the window's image no longer starts at the canvas's first row of pixels, the graphics
    // would draw into other memory than the area shows, so it is attached anew before the redraw.
    if (image.pixels && image.pixels != me->graphics->canvas->row(0).data())
        followDrawingArea(me);
    if (me->enableUpdates && !theDragInProgress)
        FunctionEditor_redraw(me);
}

void resizeCallback(FunctionEditor *me) {
    if (me->isForgotten() || !me->graphics)
        return;
    EditorScope scope(*me);
    followDrawingArea(me);
    // The size is remembered even while updates are off; only the redraw depends on enableUpdates.
    if (me->shell) {
        thePreferences.shellWidth = me->shell->width;
        thePreferences.shellHeight = me->shell->height;
    }
    if (me->enableUpdates)
        FunctionEditor_redraw(me);
}

void inputCallback(FunctionEditor *me, const GuiInputEvent &event) {
    if (me->isForgotten() || !me->graphics)
        return;
    EditorScope scope(*me);
    // Keys go straight to the editor's own handler. Of the other events only button events
    // continue, since moves during a drag are polled inside click and do not arrive here.
    if (event.type == GuiInputEvent_character) {
        me->key(event.key);
        return;
    }
    if (event.type != GuiInputEvent_button)
        return;
    FunctionEditor_handlePress(me, event.x, event.y, event.shiftKeyPressed);
}

void scrollCallback(FunctionEditor *me) {
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    long value = 0, slider = 0, increment = 0, page = 0;
    // Only the value is used. The slider size follows from the window's length, which dragging the
    // bar is not meant to change.
    GuiScrollBar_getValues(me->scrollBar, &value, &slider, &increment, &page);
    FunctionEditor_scrollTo(me, value);
}

void groupCallback(FunctionEditor *me) {
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    // The toggle's state is compared with the actual membership, so joining or leaving happens
    // only when the two differ.
    const bool on = GuiToggle_getState(me->groupButton);
    if (on && !me->group)
        FunctionEditor_joinGroup(me);
    else if (!on && me->group)
        FunctionEditor_leaveGroup(me);
}

// The four buttons share this callback and are told apart by the names that buildContents gave
// them; "sel" is the one that falls through to the last branch. A renamed button would silently
// zoom to the selection.
void zoomButtonCallback(FunctionEditor *me, GuiWidget *widget) {
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    if (widget->name == "all")
        FunctionEditor_showAll(me);
    else if (widget->name == "in")
        FunctionEditor_zoomIn(me);
    else if (widget->name == "out")
        FunctionEditor_zoomOut(me);
    else
        FunctionEditor_zoomToSelection(me);
}

}  // namespace

// ---- texts ----

namespace {

/// The value as the panes write it beside their axes, or "--undefined--".
std::string valueText(const NumberFormat &format, double value) {
    return std::isfinite(value) ? format(value) : std::string("--undefined--");
}

}  // namespace

// ---- life ----

FunctionEditor::~FunctionEditor() {
    FunctionEditor_forgetEditor(this);
    if (group)
        FunctionEditor_leaveGroupSilently(this);
}

namespace {

/// What follows the window: the marks, the drawing area's graphics and callbacks, the group and the first drawing.
bool showContents(FunctionEditor *me) {
    // A new editor shows the whole domain with an empty selection, the cursor, in the middle: a
    // domain from 0 to 2 puts it at 1.
    me->windowStart = me->tmin;
    me->windowEnd = me->tmax;
    me->selectionStart = me->selectionEnd = (me->tmin + me->tmax) * 0.5;

    PlatformControl *area = GuiWidget_getWindow(me->drawingArea);
    if (!area)
        return Melder_error("The editor's drawing area has no window.");
    me->graphics = Graphics_createForDrawingArea(*area);
    if (!me->graphics)
        return false;
    Graphics_setFontSize(*me->graphics, 10);
    followDrawingArea(me);
    // The callbacks hold a bare pointer to the editor, which is why each of them tests isForgotten
    // before doing anything else.
    GuiDrawingArea_setExposeCallback(me->drawingArea, [me] { exposeCallback(me); });
    GuiDrawingArea_setInputCallback(me->drawingArea, [me](const GuiInputEvent &event) { inputCallback(me, event); });
    GuiDrawingArea_setResizeCallback(me->drawingArea, [me] { resizeCallback(me); });
    GuiWidget_addValueChangedCallback(me->scrollBar, [me] { scrollCallback(me); });
    GuiScrollBar_addDragCallback(me->scrollBar, [me] { scrollCallback(me); });
    me->updateText();
    // buildContents sets the Group toggle from this same test. The two must stay equal, or the
    // button would show a membership that the editor does not have.
    if (FunctionEditor_groupAcceptsDomain(me->tmin, me->tmax))
        FunctionEditor_joinGroup(me);
    FunctionEditor_updateScrollBar(me);
    // Exposures and resizes do not redraw while this is off, so it is switched on only when the
    // window, the selection, the text and the scroll bar are all in place.
    me->enableUpdates = true;
    FunctionEditor_redraw(me);
    return true;
}

}  // namespace

// Takes over the editor and returns a plain pointer that does not own it, or null with an error
// set. The domain is copied into the editor before the window opens, because buildContents needs
// it to set the Group toggle.
FunctionEditor *FunctionEditor_openWindow(Owned<FunctionEditor> editor, GuiWidget *parent, std::string_view title,
                                          Function *data) {
    if (!data)
        return Melder_errorNull("(FunctionEditor_init:) No data.");
    // Written as a negated comparison so that a NaN bound is refused too: every comparison with
    // NaN is false. Layout and scrolling later divide by or scale with the length of the domain,
    // which must therefore be positive and finite.
    if (!(data->xmin < data->xmax) || !std::isfinite(data->xmin) || !std::isfinite(data->xmax))
        return Melder_errorNull("Cannot edit an object whose domain has no length (from {:.17g} to {:.17g}).",
                                data->xmin, data->xmax);
    editor->tmin = data->xmin;
    editor->tmax = data->xmax;
    FunctionEditor_registerEditor(editor.get());
    // The editor is moved away here, so from this point on it may be reached only through the
    // returned pointer.
    FunctionEditor *me = Editor_openWindow(std::move(editor), parent, 0, 0, thePreferences.shellWidth,
                                           thePreferences.shellHeight, title, data);
    if (!me)
        return nullptr;
    // The window already exists at this stage, so a failure has to go through Editor_forget rather
    // than just return null.
    if (!showContents(me)) {
        Editor_forget(me);
        return nullptr;
    }
    return me;
}

void FunctionEditor::buildContents() {
    const int scrollBarWidth = GuiLook_getScrollBarWidth();
    GuiWidget *form = GuiWidget_createForm(dialog, "buttons");
    GuiWidget_place(form, {.left = 0, .right = 0, .top = GuiLook_getMenuBarHeight(), .bottom = 0});
    GuiWidget_manage(form);
    // Each button is 30 wide and the step is 34, so they start at 1, 35, 69 and 103. The last one
    // ends at 133, just before the scroll bar at 137; a fifth button would need that offset moved.
    int x = 1;
    for (const char *name : {"all", "in", "out", "sel"}) {
        GuiWidget *button = GuiWidget_createPushButton(form, name);
        GuiWidget_place(button, {.x = x, .width = 30, .height = scrollBarWidth + 2, .bottom = 4});
        GuiWidget_manage(button);
        GuiWidget_setActivateCallback(button, [this, button] { zoomButtonCallback(this, button); });
        x += 34;
    }
    scrollBar = GuiWidget_createScrollBar(form, "scrollBar");  // horizontal
    GuiWidget_place(scrollBar, {.height = scrollBarWidth, .left = 137, .right = 84, .bottom = 0});
    // These start values say that the whole domain is visible. FunctionEditor_updateScrollBar
    // arrives at the same ones for a full window: value 1 and a slider one less than the maximum.
    GuiScrollBar_setRange(scrollBar, {.minimum = 1,
                                      .maximum = FunctionEditor_scrollMaximum,
                                      .value = 1,
                                      .sliderSize = FunctionEditor_scrollMaximum - 1});
    GuiWidget_manage(scrollBar);
    groupButton = GuiWidget_createToggleButton(form, "Group");
    GuiWidget_place(groupButton, {.width = 80, .height = scrollBarWidth, .right = 0, .bottom = 4});
    GuiWidget_manage(groupButton);
    GuiToggle_setState(groupButton, FunctionEditor_groupAcceptsDomain(tmin, tmax), false);
    GuiWidget_addValueChangedCallback(groupButton, [this] { groupCallback(this); });
    drawingArea = GuiWidget_createDrawingArea(form, "drawingArea");
    // The top 50 pixels are left free only when the editor has a text field, which is placed there
    // below. The space at the bottom holds the scroll bar and the buttons.
    GuiWidget_place(drawingArea, {.left = 0, .right = 0, .top = hasText() ? 50 : 0, .bottom = scrollBarWidth + 9});
    GuiWidget_manage(drawingArea);
    if (hasText()) {
        text = GuiText_create(form, "text");
        GuiWidget_place(text, {.height = 50, .left = 0, .right = 0, .top = 0});
        GuiText_setWordWrap(text, true);
        GuiWidget_manage(text);
    }
}

// ---- layout ----

void FunctionEditor_setDataViewport(FunctionEditor *me) {
    Graphics_setViewport(*me->graphics, MARGIN, me->width - MARGIN, 3 * ROW + 2, me->height - TOP_STRIP);
    Graphics_setWindow(*me->graphics, me->windowStart, me->windowEnd, 0.0, 1.0);
}

// Finds the horizontal ends of the selection's bar, including a selection that lies partly or
// wholly outside the window. With w = 1000, a start hidden to the left lies at 24.9 (0.3 of the
// margin), or at 0 if it is the domain's start; an end hidden to the right lies at 975.1, or at
// 1000 if it is the domain's end. A selection wholly to the left of the window ends at 58.1, one
// wholly to the right starts at 941.9.
void FunctionEditor_selectionRectangleEnds(const FunctionEditor *me, double &left, double &right) {
    const double s = me->selectionStart, e = me->selectionEnd, w = me->width;
    // The order of the cases matters: when the window begins at tmin, a selection that starts
    // there must begin at the margin, so equality with windowStart is tested before equality with
    // tmin.
    left = s == me->windowStart  ? MARGIN
           : s == me->tmin       ? 0.0
           : s < me->windowStart ? 0.3 * MARGIN
           : s < me->windowEnd   ? me->xOfTime(s)
           : s == me->windowEnd  ? w - MARGIN
                                 : w - 0.7 * MARGIN;
    right = e < me->windowStart    ? 0.7 * MARGIN
            : e == me->windowStart ? MARGIN
            : e < me->windowEnd    ? me->xOfTime(e)
            : e == me->windowEnd   ? w - MARGIN
            : e < me->tmax         ? w - 0.3 * MARGIN
                                   : w;
}

// Rebuilds the markers and bars from the current window and selection. It must run before rect,
// marker or FunctionEditor_rectangleRange is used, and again after a change of window, selection
// or size.
void FunctionEditor_computeRectangles(FunctionEditor *me) {
    const double w = me->width, h = me->height;
    me->numberOfMarkers = 0;
    if (me->windowStart < me->selectionStart && me->selectionStart < me->windowEnd)
        me->marker[++me->numberOfMarkers] = me->selectionStart;
    if (me->windowStart < me->selectionEnd && me->selectionEnd < me->windowEnd &&
        me->selectionEnd != me->selectionStart)
        me->marker[++me->numberOfMarkers] = me->selectionEnd;
    // Markers count from 1, and the window's end is always the last, as the others lie strictly
    // before it. A window 0 to 10 with a selection 3 to 5 gives 3, 5, 10; a cursor at 3 gives 3,
    // 10.
    me->marker[++me->numberOfMarkers] = me->windowEnd;
    std::sort(me->marker.begin() + 1, me->marker.begin() + 1 + me->numberOfMarkers);

    me->rect.fill({});
    // The total bar reaches into a side margin only if part of the domain is hidden on that side.
    me->rect[0] = {me->windowStart > me->tmin ? 0.0 : MARGIN, me->windowEnd < me->tmax ? w : w - MARGIN, 2.0,
                   2.0 + ROW};
    // With only one marker there is nothing to split, so this bar also takes the third row and
    // runs from 25 to 71 instead of from 25 to 48.
    me->rect[1] = {MARGIN, w - MARGIN, 2.0 + ROW, me->numberOfMarkers < 2 ? 2.0 + 3 * ROW : 2.0 + 2 * ROW};
    if (me->windowStart > me->tmin)
        me->rect[2] = {0.0, MARGIN, 2.0 + ROW, 2.0 + 2 * ROW};
    if (me->windowEnd < me->tmax)
        me->rect[3] = {w - MARGIN, w, 2.0 + ROW, 2.0 + 2 * ROW};
    // Bars 4 to 6 cover the pieces between markers. For markers 3, 5, 10 in a window from 0 they
    // stand for 0 to 3, 3 to 5 and 5 to 10.
    if (me->numberOfMarkers >= 2)
        for (int i = 1; i <= me->numberOfMarkers; i++)
            me->rect[3 + i] = {i == 1 ? MARGIN : me->xOfTime(me->marker[i - 1]), me->xOfTime(me->marker[i]),
                               2.0 + 2 * ROW, 2.0 + 3 * ROW};
    if (me->selectionStart < me->selectionEnd) {
        double left, right;
        FunctionEditor_selectionRectangleEnds(me, left, right);
        me->rect[7] = {left, right, h - TOP_STRIP, h - 3.0};
    }
}

// Gives the stretch of time that bar i stands for, both for its label and for playing it. Bars 4
// to 6 are read from the markers, so i must be a bar that the latest
// FunctionEditor_computeRectangles filled in.
void FunctionEditor_rectangleRange(const FunctionEditor *me, int i, double &t1, double &t2) {
    switch (i) {
    case 0: t1 = me->tmin, t2 = me->tmax; break;
    case 1: t1 = me->windowStart, t2 = me->windowEnd; break;
    case 2: t1 = me->tmin, t2 = me->windowStart; break;
    case 3: t1 = me->windowEnd, t2 = me->tmax; break;
    case 7: t1 = me->selectionStart, t2 = me->selectionEnd; break;
    default: {
        const int k = i - 3;
        t1 = k == 1 ? me->windowStart : me->marker[k - 1];
        t2 = me->marker[k];
    }
    }
}

// ---- drawing ----

namespace {

/// The text of a rectangle: its format, then the plain value in the long and the short format, whichever fits.
void drawRectangleText(FunctionEditor *me, int i, double dy) {
    Graphics &g = *me->graphics;
    const FunctionEditor_Rectangle &r = me->rect[i];
    double t1, t2;
    FunctionEditor_rectangleRange(me, i, t1, t2);
    const double value = t2 - t1;
    // Tried in this order, the first candidate narrower than the bar wins; if none is, the bar
    // stays blank. Widths are measured in the current world, so the full layout window must be set
    // before the call.
    std::vector<std::string> candidates;
    if (i == 0)
        candidates.push_back(me->totalDurationText(value));
    else if (i == 1)
        candidates.push_back(me->visiblePartText(value));
    else if (i == 7)
        candidates.push_back(me->selectionText(value));
    candidates.push_back(me->longFormat()(value));
    candidates.push_back(me->shortFormat()(value));
    const double available = r.right - r.left;
    for (const std::string &text : candidates)
        if (Graphics_textWidth(g, text) < available) {
            Graphics_text(g, 0.5 * (r.left + r.right), 0.5 * (r.bottom + r.top) - dy, text);
            return;
        }
}

/// Where the cursor and the selection lie in the window.
struct SelectionInWindow {
    bool cursorVisible, selection, startInside, endInside;
    // A cursor exactly on the window's edge counts as visible, whereas the inside tests are
    // strict, so a selection's end on the edge gets neither a dotted line nor a red time.
    explicit SelectionInWindow(const FunctionEditor *me)
        : cursorVisible(me->selectionStart == me->selectionEnd && me->windowStart <= me->selectionStart &&
                        me->selectionStart <= me->windowEnd),
          selection(me->selectionStart < me->selectionEnd),
          startInside(me->windowStart < me->selectionStart && me->selectionStart < me->windowEnd),
          endInside(me->windowStart < me->selectionEnd && me->selectionEnd < me->windowEnd) {}
};

/// The grey margins with the buttons and their texts, and the times of the window's ends in blue.
void drawButtons(FunctionEditor *me, Graphics &g, double w, double h, double dy) {
    Graphics_setViewport(g, 0.0, w, 0.0, h);
    Graphics_setWindow(g, 0.0, w, 0.0, h);
    Graphics_setGrey(g, 0.75);
    Graphics_paintRectangle(g, MARGIN, w - MARGIN, h - TOP_STRIP, h);
    // The grey of a side margin stops above the second row when a bar for hidden time stands
    // there, and otherwise runs down to the bottom edge.
    Graphics_paintRectangle(g, 0.0, MARGIN, me->rect[2].present() ? 2.0 + 2 * ROW : 2.0, h);
    Graphics_paintRectangle(g, w - MARGIN, w, me->rect[3].present() ? 2.0 + 2 * ROW : 2.0, h);
    Graphics_setGrey(g, 0.0);
    Graphics_setColour(g, Graphics_BLACK);

    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    for (const FunctionEditor_Rectangle &r : me->rect)
        if (r.present())
            Graphics_button(g, r.left, r.right, r.bottom, r.top);
    for (int i = 0; i < 8; i++)
        if (me->rect[i].present())
            drawRectangleText(me, i, dy);
    // The bar of the visible part is present in every layout, so the times of the window's ends
    // can be written inside its two ends.
    const FunctionEditor_Rectangle &r = me->rect[1];
    const double y = 0.5 * (r.bottom + r.top) - dy;
    Graphics_setColour(g, Graphics_BLUE);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, r.left, y, me->longFormat()(me->windowStart));
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, r.right, y, me->longFormat()(me->windowEnd));
    Graphics_setColour(g, Graphics_BLACK);
}

/// The frame of the data area, and in red above it the time of the cursor or of the selection's ends in the window.
void drawSelectionTimes(FunctionEditor *me, Graphics &g, double w, double h, double dy, const SelectionInWindow &in) {
    Graphics_setViewport(g, MARGIN, w - MARGIN, 0.0, h);
    // A mixed world, with time across and layout units upwards, so that labels can be placed
    // directly at their times.
    Graphics_setWindow(g, me->windowStart, me->windowEnd, 0.0, h);
    Graphics_rectangle(g, me->windowStart, me->windowEnd, 3 * ROW + 2, h - TOP_STRIP);
    Graphics_setColour(g, Graphics_RED);
    if (in.cursorVisible) {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
        Graphics_text(g, me->selectionStart, h - TOP_STRIP - dy, me->longFormat()(me->selectionStart));
    }
    // The start's time is written to the left of the start and the end's to the right of the end,
    // which leaves the space between them to the bar of the selection's duration.
    if (in.selection && in.startInside) {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, me->selectionStart, h - 14.0 - dy, me->longFormat()(me->selectionStart));
    }
    if (in.selection && in.endInside) {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, me->selectionEnd, h - 14.0 - dy, me->longFormat()(me->selectionEnd));
    }
    Graphics_setColour(g, Graphics_BLACK);
}

/// Over the data: dotted red lines at the cursor and the selection's ends, and the selection highlighted.
void drawSelectionOverData(FunctionEditor *me, Graphics &g, const SelectionInWindow &in) {
    FunctionEditor_setDataViewport(me);
    Graphics_setColour(g, Graphics_RED);
    Graphics_setLineType(g, Graphics_DOTTED);
    const double y0 = me->bottomOfData();
    if (in.cursorVisible)
        Graphics_line(g, me->selectionStart, y0, me->selectionStart, 1.0);
    if (in.startInside)
        Graphics_line(g, me->selectionStart, y0, me->selectionStart, 1.0);
    if (in.endInside)
        Graphics_line(g, me->selectionEnd, y0, me->selectionEnd, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_setLineType(g, Graphics_DRAWN);
    // Only the visible part is highlighted, and only if it has some length: a selection 4 to 9 in
    // a window 2 to 6 is highlighted from 4 to 6. click removes the highlight with the same
    // clipping, so the two must agree.
    if (in.selection && me->selectionStart < me->windowEnd && me->windowStart < me->selectionEnd)
        me->highlightSelection(std::max(me->selectionStart, me->windowStart), std::min(me->windowEnd, me->selectionEnd),
                               0.0, 1.0);
}

}  // namespace

// Repaints the whole picture from the editor's state; it does nothing without graphics, for a
// forgotten editor, or for an empty or NaN window. The data is drawn after the frame and the bars,
// and the selection comes last because it is laid over the data.
void FunctionEditor_redraw(FunctionEditor *me) {
    if (!me->graphics || me->isForgotten() || !(me->windowStart < me->windowEnd))
        return;
    Graphics &g = *me->graphics;
    const double w = me->width, h = me->height;
    const SelectionInWindow in(me);
    FunctionEditor_computeRectangles(me);
    // A small downward shift for the texts, which grows as the window gets lower: 2 units at a
    // height of 400, 3 at the minimum of 200.
    const double dy = 1.5 * h / (h - 100.0);
    drawButtons(me, g, w, h, dy);
    drawSelectionTimes(me, g, w, h, dy, in);

    me->prepareDraw();
    // The selection times left a world with layout units upwards, so the data world has to be set
    // before draw.
    FunctionEditor_setDataViewport(me);
    me->draw();
    // Drawing may end with the editor forgotten, after which neither its graphics nor its fields
    // may be used.
    if (me->isForgotten())
        return;

    drawSelectionOverData(me, g, in);
    Graphics_setViewport(g, 0.0, w, 0.0, h);
    // The picture is complete: the area shows it at its next paint.
    if (PlatformControl *area = GuiWidget_getWindow(me->drawingArea))
        area->updateImage(0, 0, me->graphics->canvas->width(), me->graphics->canvas->height());
}

// Together with unhighlightSelection this forms a pair: click takes each highlight away with the
// very bounds it was made with.
void FunctionEditor::highlightSelection(double left, double right, double bottom, double top) {
    Graphics_highlight(*graphics, left, right, bottom, top);
}

void FunctionEditor::unhighlightSelection(double left, double right, double bottom, double top) {
    Graphics_unhighlight(*graphics, left, right, bottom, top);
}

// Marks a height at the right edge, with a line that runs into the margin under the length of the
// text. The caller must have set a world with time across, since the line starts at windowEnd.
void FunctionEditor_drawValueMark(FunctionEditor *me, const NumberFormat &format, double y,
                                  Graphics_VerticalAlignment verticalAlignment) {
    Graphics &g = *me->graphics;
    const std::string text = valueText(format, y);
    const double textWidth = Graphics_textWidth(g, text) + Graphics_horizontalMmToWc(g, 0.5);
    Graphics_setColour(g, Graphics_BLUE);
    Graphics_line(g, me->windowEnd, y, me->windowEnd + textWidth, y);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, verticalAlignment);
    Graphics_text(g, me->windowEnd,
                  verticalAlignment == Graphics_VerticalAlignment::BOTTOM ? y - Graphics_verticalMmToWc(g, 0.5) : y,
                  text);
}

void FunctionEditor_drawCursorValue(FunctionEditor *me, const NumberFormat &format, double y) {
    Graphics &g = *me->graphics;
    const double cursor = me->cursor();
    Graphics_setColour(g, Graphics_CYAN);
    // A tick one hundredth of the window long, for example from 0 to 0.05 in a window 0 to 5,
    // links the value in the left margin to the data.
    Graphics_line(g, me->windowStart, y, me->windowStart + 0.01 * (me->windowEnd - me->windowStart), y);
    Graphics_paintCircleMm(g, cursor, y, 1.5);
    Graphics_setColour(g, Graphics_BLUE);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, me->windowStart, y, valueText(format, y));
}

void FunctionEditor_insertCursorValue(FunctionEditor *me, const NumberFormat &format, double y, double minimum,
                                      double maximum) {
    // Also rejects a NaN value, for which both comparisons fail, so nothing is drawn for it.
    if (!(y >= minimum && y <= maximum))
        return;
    Graphics &g = *me->graphics;
    const double cursor = me->cursor();
    const std::string text = valueText(format, y);
    const double textWidth = Graphics_textWidth(g, text);
    Graphics_setColour(g, Graphics_CYAN);
    Graphics_line(g, me->windowEnd - 0.01 * (me->windowEnd - me->windowStart), y, me->windowEnd, y);
    Graphics_paintCircleMm(g, cursor, y, 1.5);
    const double fiveMm = Graphics_verticalMmToWc(g, 5.0);
    const bool nearMaximum = maximum - y < fiveMm, nearMinimum = y - minimum < fiveMm;
    // Keeps the label at least 5 mm from the top and bottom while the dot in the data stays at the
    // true height. If 5 mm equals 10 units, a value of 96 in a range 0 to 100 is labelled at 90
    // and a value of 4 at 10. In a range 0 to 15 a value of 8 is close to both ends, so its label
    // goes to the middle, 7.5.
    const double labelHeight = nearMaximum && nearMinimum ? 0.5 * (minimum + maximum)
                               : nearMaximum              ? maximum - fiveMm
                               : nearMinimum              ? minimum + fiveMm
                                                          : y;
    Graphics_paintCircleMm(g, me->windowEnd + Graphics_horizontalMmToWc(g, 1.5) + textWidth, labelHeight, 1.5);
    Graphics_setColour(g, Graphics_RED);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, me->windowEnd, labelHeight, text);
}

void FunctionEditor_drawHorizontalLine(FunctionEditor *me, const NumberFormat &format, double y) {
    Graphics &g = *me->graphics;
    Graphics_setColour(g, Graphics_RED);
    Graphics_line(g, me->windowStart, y, me->windowEnd, y);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, me->windowStart, y, valueText(format, y));
}

// Restores the line type but leaves the colour at cyan, so the caller must choose a colour before
// drawing anything else.
void FunctionEditor_drawDottedLine(FunctionEditor *me, double y) {
    Graphics &g = *me->graphics;
    Graphics_setColour(g, Graphics_CYAN);
    Graphics_setLineType(g, Graphics_DOTTED);
    Graphics_line(g, me->windowStart, y, me->windowEnd, y);
    Graphics_setLineType(g, Graphics_DRAWN);
}

// Drawn in XOR mode, so a second call with the same two times erases the marks. Calls must
// therefore come in pairs with unchanged times, in either order. The heights 0 and 1 require the
// data world.
void FunctionEditor_drawClickMarks(FunctionEditor *me, double t1, double t2) {
    Graphics &g = *me->graphics;
    const double a = std::min(t1, t2), b = std::max(t1, t2);
    Graphics_xorOn(g, Graphics_MAGENTA);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::TOP);
    Graphics_text(g, a, 1.0, Melder_format("{:f}", a));
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::TOP);
    Graphics_text(g, b, 1.0, Melder_format("{:f}", b));
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::BOTTOM);
    Graphics_text(g, a, 0.0, Melder_format("{:f}", a));
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
    Graphics_text(g, b, 0.0, Melder_format("{:f}", b));
    Graphics_xorOff(g);
}

// ---- clicks ----

void FunctionEditor_handlePress(FunctionEditor *me, int xPixel, int yPixel, bool shift) {
    // A used path is dropped only at the next press, because the drag it served still reads its
    // last location after the button counts as released.
    if (theMousePathUsed)
        theMousePathActive = theMousePathUsed = false;
    Graphics &g = *me->graphics;
    me->shiftKeyPressed = shift;
    Graphics_setViewport(g, 0.0, me->width, 0.0, me->height);
    Graphics_setWindow(g, 0.0, me->width, 0.0, me->height);
    double x, y;
    // The press is first converted to layout units to see whether it hit the data area or the
    // bars, and for the data area a second time to get the time and height in the data world.
    Graphics_deviceToWorld(g, Graphics_toDevice(xPixel), Graphics_toDevice(yPixel), x, y);
    if (y > 3 * ROW + 2 && y < me->height - TOP_STRIP) {
        FunctionEditor_setDataViewport(me);
        double t, yWorld;
        Graphics_deviceToWorld(g, Graphics_toDevice(xPixel), Graphics_toDevice(yPixel), t, yWorld);
        t = std::clamp(t, me->windowStart, me->windowEnd);
        // click runs the whole drag and returns only after the button is up. The editor may be
        // forgotten by then, hence the test before anything else is touched.
        const bool needsRedraw = me->click(t, yWorld, shift);
        if (me->isForgotten())
            return;
        if (needsRedraw)
            me->updateText();
        Graphics_setViewport(g, 0.0, me->width, 0.0, me->height);
        if (needsRedraw) {
            FunctionEditor_redraw(me);
            FunctionEditor_updateGroup(me);
        }
        return;
    }
    // Computed afresh, so that the bars tested here match the current window and selection. A
    // press exactly on a border hits no bar, as the comparisons are strict.
    FunctionEditor_computeRectangles(me);
    for (int i = 0; i < 8; i++) {
        const FunctionEditor_Rectangle &r = me->rect[i];
        if (r.present() && x > r.left && x < r.right && y > r.bottom && y < r.top) {
            double t1, t2;
            FunctionEditor_rectangleRange(me, i, t1, t2);
            // Earlier playback is stopped first, so that the new stretch does not start while
            // another is still sounding.
            MelderAudio_stopPlayback(false);
            me->play(t1, t2);
            FunctionEditor_playStarted(me);
            return;
        }
    }
}

// Follows one press until the release and leaves the result in selectionStart and selectionEnd: a
// plain click sets the cursor, a drag selects, and with shift the existing selection is extended
// or shortened. It expects the data world to be set and t to lie within the window.
bool FunctionEditor::click(double t, double, bool shift) {
    Graphics &g = *graphics;
    double anchor = t;
    if (shift) {
        if (selectionStart < selectionEnd && selectionStart < windowEnd && windowStart < selectionEnd)
            unhighlightSelection(std::max(selectionStart, windowStart), std::min(windowEnd, selectionEnd), 0.0, 1.0);
        // The edge nearer to t moves, and the other becomes the anchor for a drag that may follow.
        // With a selection 2 to 6, a press at 3 moves the start and anchors at 6; a press at 4 is
        // equally far from both, so the end moves.
        if (t >= selectionEnd) {  // NOLINT(bugprone-branch-clone): the nearer edge moves
            selectionEnd = t, anchor = selectionStart;
        } else if (t <= selectionStart) {  // NOLINT(bugprone-branch-clone): the nearer edge moves
            selectionStart = t, anchor = selectionEnd;
        } else if (t - selectionStart < selectionEnd - t) {
            selectionStart = t, anchor = selectionEnd;
        } else {
            selectionEnd = t, anchor = selectionStart;
        }
        if (selectionStart < selectionEnd && selectionStart < windowEnd && windowStart < selectionEnd)
            highlightSelection(std::max(selectionStart, windowStart), std::min(windowEnd, selectionEnd), 0.0, 1.0);
    }
    // A press becomes a drag when the mouse moves more than 1.5 mm away from it.
    bool dragging = false;
    double x = t, yIgnored = 0.0;
    // A scope object clears the flag however the function is left, so exposures can redraw again
    // after the drag.
    struct DragScope {
        DragScope() { theDragInProgress = true; }
        ~DragScope() { theDragInProgress = false; }
    } dragScope;
    // Expressed as time, because x and t are times: if 100 mm of screen show 2 seconds, the
    // threshold is 0.03.
    const double threshold = Graphics_horizontalMmToWc(g, 1.5);
    while (mouseStillDown(g)) {
        mouseLocation(this, x, yIgnored);
        x = std::clamp(x, windowStart, windowEnd);
        if (std::fabs(x - t) > threshold) {
            dragging = true;
            break;
        }
    }
    if (dragging) {
        if (!shift)
            anchor = t;
        // The highlight of the old selection, or of the one just adjusted with shift, must go
        // before the drag puts up its own.
        if (selectionStart < selectionEnd && selectionStart < windowEnd && windowStart < selectionEnd)
            unhighlightSelection(std::max(selectionStart, windowStart), std::min(windowEnd, selectionEnd), 0.0, 1.0);
        double last = x;
        FunctionEditor_drawClickMarks(this, anchor, last);
        if (anchor != last)
            highlightSelection(std::min(anchor, last), std::max(anchor, last), 0.0, 1.0);
        Graphics_flushDrawing(g);
        while (mouseStillDown(g)) {
            mouseLocation(this, x, yIgnored);
            x = std::clamp(x, windowStart, windowEnd);
            if (x != last) {
                // The old marks and highlight are removed using the previous position, so last may
                // be updated only after the new ones have been drawn.
                FunctionEditor_drawClickMarks(this, anchor, last);
                if (anchor != last)
                    unhighlightSelection(std::min(anchor, last), std::max(anchor, last), 0.0, 1.0);
                if (anchor != x)
                    highlightSelection(std::min(anchor, x), std::max(anchor, x), 0.0, 1.0);
                FunctionEditor_drawClickMarks(this, anchor, x);
                Graphics_flushDrawing(g);
                last = x;
            }
        }
        // The release may come with a last move that the loop did not see: the selection ends where the button went
        // up. The marks and the highlight go; the redraw shows the new selection.
        FunctionEditor_drawClickMarks(this, anchor, last);
        if (anchor != last)
            unhighlightSelection(std::min(anchor, last), std::max(anchor, last), 0.0, 1.0);
        mouseLocation(this, x, yIgnored);
        last = std::clamp(x, windowStart, windowEnd);
        selectionStart = std::min(anchor, last);
        selectionEnd = std::max(anchor, last);
    } else if (!shift) {
        selectionStart = selectionEnd = t;
    }
    return true;
}

// ---- the scroll bar ----

void FunctionEditor_updateScrollBar(FunctionEditor *me) {
    // Translates the window into whole scroll bar steps. If the maximum were 1000, a window 2 to 4
    // in a domain 0 to 10 would give slider 199, value 201, increment 10 and page 160.
    if (!me->scrollBar || !(me->tmin < me->tmax))
        return;
    const double D = me->tmax - me->tmin;
    const double scale = static_cast<double>(FunctionEditor_scrollMaximum);
    long slider = NUMtruncate((me->windowEnd - me->windowStart) / D * scale - 1.0);
    slider = std::clamp(slider, 1L, FunctionEditor_scrollMaximum - 1);
    long value = NUMtruncate((me->windowStart - me->tmin) / D * scale + 1.0);
    // Keeps value plus slider within the maximum, which rounding could otherwise exceed by a step.
    value = std::max(1L, std::min(value, FunctionEditor_scrollMaximum - slider));
    GuiScrollBar_setMaximum(me->scrollBar, FunctionEditor_scrollMaximum);
    GuiScrollBar_setValues(me->scrollBar, value, slider, slider / 20 + 1, static_cast<long>(slider * 0.8 + 1.0), false);
}

// The inverse of the value computed in FunctionEditor_updateScrollBar: with a maximum of 1000 and
// a domain 0 to 10, value 201 gives a start of 2. Both edges move by the same amount, so the
// window normally keeps its length.
void FunctionEditor_scrollTo(FunctionEditor *me, long value) {
    const double D = me->tmax - me->tmin;
    const double start = me->tmin + (value - 1) * D / static_cast<double>(FunctionEditor_scrollMaximum);
    if (start != me->windowStart) {
        const double shift = start - me->windowStart;
        double newStart = me->windowStart + shift, newEnd = me->windowEnd + shift;
        // An edge that comes close to the end of the domain, or passes it, is put exactly on it.
        // Tests elsewhere such as windowStart > tmin then see no hidden rest. This can change the
        // window's length slightly.
        if (newStart < me->tmin + FunctionEditor_edgeTolerance)
            newStart = me->tmin;
        if (newEnd > me->tmax - FunctionEditor_edgeTolerance)
            newEnd = me->tmax;
        if (!(newStart < newEnd))
            return;
        me->windowStart = newStart, me->windowEnd = newEnd;
    }
    me->updateText();
    FunctionEditor_redraw(me);
    // The other members take over this window if the preference asks for it. Their scroll bars are
    // set as well, while this editor's bar is where scrollCallback got the value from.
    if (me->group && FunctionEditor_groupWindowPreference())
        for (FunctionEditor *other : FunctionEditor_groupMembers())
            if (other != me) {
                other->windowStart = me->windowStart;
                other->windowEnd = me->windowEnd;
                other->updateText();
                FunctionEditor_updateScrollBar(other);
                if (other->graphics)
                    Graphics_clearWs(*other->graphics);
                FunctionEditor_redraw(other);
            }
}

void FunctionEditor::dataChanged() {
    auto *function = dynamic_cast<Function *>(data);
    if (!function)
        return;
    if (!(function->xmin < function->xmax))
        return;  // a domain without length cannot be shown; the old one stays
    // The new domain must be in place before the window and the selection are fitted to it. If the
    // domain shrinks from 0 to 10 to 0 to 6, a window 4 to 8 becomes 4 to 6 and a selection 5 to 9
    // becomes 5 to 6.
    tmin = function->xmin, tmax = function->xmax;
    FunctionEditor_clampWindow(this);
    selectionStart = std::clamp(selectionStart, tmin, tmax);
    selectionEnd = std::clamp(selectionEnd, tmin, tmax);
    FunctionEditor_marksChanged(this);
}

// An edge outside the domain goes to its own end of the domain, not to the nearest one. For a
// domain 0 to 6, a window 7 to 9 thus becomes 0 to 6. If the result has no length, as when the
// start lies exactly on tmax, the whole domain is shown.
void FunctionEditor_clampWindow(FunctionEditor *me) {
    if (me->windowStart < me->tmin || me->windowStart > me->tmax)
        me->windowStart = me->tmin;
    if (me->windowEnd < me->tmin || me->windowEnd > me->tmax)
        me->windowEnd = me->tmax;
    if (me->windowStart >= me->windowEnd)
        me->windowStart = me->tmin, me->windowEnd = me->tmax;
}

// To be called after the window or the selection has been changed: this editor's text, scroll bar
// and picture are refreshed first, and then the change is passed to the group.
void FunctionEditor_marksChanged(FunctionEditor *me) {
    me->updateText();
    FunctionEditor_updateScrollBar(me);
    FunctionEditor_redraw(me);
    FunctionEditor_updateGroup(me);
}

// ---- preferences ----

void FunctionEditor_prefs() {
    Resources_addInt("FunctionEditor.shellWidth", thePreferences.shellWidth);
    Resources_addInt("FunctionEditor.shellHeight", thePreferences.shellHeight);
    Resources_addInt("FunctionEditor.groupWindow", thePreferences.groupWindow);
}

// Kept as an integer, in which any value but 0 means on; the setter stores 0 or 1.
bool FunctionEditor_groupWindowPreference() {
    return thePreferences.groupWindow != 0;
}
void FunctionEditor_setGroupWindowPreference(bool on) {
    thePreferences.groupWindow = on;
}

bool FunctionEditor_mouseStillDown(FunctionEditor *me) {
    // while the button is held, exposures leave the picture with its drag marks alone, as in the base's drags
    theDragInProgress = true;
    // The flag follows the answer, so a drag loop should keep asking until it gets false. If it
    // stops earlier, the flag stays set and exposures leave the picture unredrawn.
    const bool down = mouseStillDown(*me->graphics);
    theDragInProgress = down;
    return down;
}

// Reads in whatever world the caller has set, for panes with their own vertical scale.
// FunctionEditor_mouseLocation sets the data world first.
void FunctionEditor_getMouseLocation(FunctionEditor *me, double &x, double &y) {
    mouseLocationInWorld(*me->graphics, x, y);
}

void FunctionEditor_setMousePointsForTesting(std::vector<std::pair<int, int>> points) {
    std::vector<int> xs, ys;
    for (const auto &[x, y] : points)
        xs.push_back(x), ys.push_back(y);
    // This call clears the heights, so they can be stored only after it.
    FunctionEditor_setMousePathForTesting(std::move(xs));
    theMousePathY = std::move(ys);
}

// Replaces any earlier path and starts at its first point. The path serves one drag: with points
// 100, 200 and 300 the button counts as held for three location reads and is then released at 300.
// An empty path is a release at once.
void FunctionEditor_setMousePathForTesting(std::vector<int> xPixels) {
    theMousePathY.clear();
    theMousePath = std::move(xPixels);
    theMouseStep = 0;
    theMousePathActive = true;
    theMousePathUsed = false;
}

// Seven significant digits without trailing zeros, so 10.0 is written as 10 and 12.5 as 12.5.
std::string FunctionEditor_formatLongSoundLimit(double seconds) {
    return Melder_format("(window longer than {:.7g} seconds)", seconds);
}

// The address of the variable is handed to the resources for later reading and writing, so the
// variable must live as long as they may use it.
void FunctionEditor_addFlagPreference(const std::string &key, bool &variable) {
    Resources_add(
        key, &variable,
        [](void *to, const std::string &text) {
            const long value = std::strtol(text.c_str(), nullptr, 10);
            // A number other than 0 or 1 leaves the variable as it was. Text that does not begin
            // with a number is read as 0 and so switches the flag off.
            if (value == 0 || value == 1)
                *static_cast<bool *>(to) = value == 1;
        },
        [](const void *from) { return std::string(*static_cast<const bool *>(from) ? "1" : "0"); });
}

void FunctionEditor_mouseLocation(FunctionEditor *me, double &x, double &y) {
    mouseLocation(me, x, y);
}
