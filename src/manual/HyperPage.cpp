/*
 * Runs the window around a page of marked-up text: menus, buttons, scroll bar, mouse clicks,
 * history and repainting. Every change of page, font or size ends in HyperPage_clear, which asks
 * for a repaint and drops the link rectangles; the next HyperPage_render lays the page out again
 * through the subclass's draw and collects new ones. Scrolling renders at once instead. A click is
 * converted to inches and looked up among those rectangles, so it can only hit what the last
 * rendering drew. HyperPage_openWindow must have attached the graphics before anything can be
 * rendered, and callbacks that arrive without graphics return early.
 */
#include "manual/HyperPage.h"

#include "graphics/GraphicsScreen.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiLook.h"
#include "gui/GuiMenu.h"
#include "shell/Printing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <climits>

constinit const ClassRecord classHyperPage = ClassRecord::of<HyperPage, Editor>({.text = false, .binary = false});

namespace {

// One copy for all pages: a new window starts with these values, and a change of font or size in
// any window writes them back. Windows already open keep their own `font` and `fontSize`.
struct Preferences {
    int font = 1;
    int fontSize = 12;
} thePreferences;

// The index ties three things together: the menu entries made in makeRows, the widgets in
// `fontSizeButtons` and the marks set in HyperPage_setFontSize. A sixth size needs a longer
// `fontSizeButtons` and a longer loop there.
constexpr int fontSizes[5] = {10, 12, 14, 18, 24};
/// Pixels between the edges of the drawing area and the text; the widget layer keeps no margins of its own.
constexpr int marginWidth = 20, marginHeight = 10;

void updateScrollBar(HyperPage *me) {
    if (me->verticalScrollBar)
        GuiScrollBar_setValues(me->verticalScrollBar, me->top, HyperPage::scrollSlider, 1, HyperPage::scrollPage,
                               false);
}

/// Scrolls to the value and renders again.
void scrollTo(HyperPage *me, long value) {
    // The slider covers 25 of the 1600 units, so the highest position is 1575. Page down at 1560
    // asks for 1584 and stops at 1575; Page up at 10 asks for -14 and stops at 0.
    value = std::clamp(value, 0L, HyperPage::scrollMaximum - HyperPage::scrollSlider);
    if (value != me->top) {
        me->top = value;
        HyperPage_render(me);
    }
    updateScrollBar(me);
}

void followDrawingArea(HyperPage *me) {
    if (!me->g)
        return;
    GraphicsScreen_followDrawingArea(*me->g);
    HyperPage_followSize(me, me->drawingArea->width, me->drawingArea->height, marginWidth, marginHeight);
}

// Renders the whole page, not just the exposed part. The window's pixel buffer is first compared
// by address with the one the canvas draws in; when they differ, the graphics follow the drawing
// area before anything is drawn.
void exposeCallback(HyperPage *me) {
    if (me->isForgotten() || !me->g)
        return;
    EditorScope scope(*me);
    const PlatformImage image = GuiWidget_getWindow(me->drawingArea)->image();
    if (image.pixels && image.pixels != me->g->canvas->row(0).data())
        followDrawingArea(me);
    HyperPage_render(me);
}

// The order matters: the margins and the visible height must be known before the page is laid out,
// because lines wrap at `rightMargin` and paragraphs below `bottom` are skipped.
void resizeCallback(HyperPage *me) {
    if (me->isForgotten() || !me->g)
        return;
    EditorScope scope(*me);
    followDrawingArea(me);
    HyperPage_render(me);
    updateScrollBar(me);
}

void inputCallback(HyperPage *me, const GuiInputEvent &event) {
    if (me->isForgotten() || !me->g || event.type != GuiInputEvent_button)
        return;
    EditorScope scope(*me);
    double x, y;
    // The event is in pixels but the link rectangles are in inches, in the coordinates that
    // HyperPage_followSize gave the screen.
    Graphics_deviceToWorld(*me->g, event.x, event.y, x, y);
    (void)HyperPage_clickAt(me, x, y);
}

// Serves both the value-changed and the drag callback of the scroll bar, so the same value can
// arrive twice; the comparison with `top` saves the second rendering. The bar is the source of the
// value here and need not be updated.
void scrollCallback(HyperPage *me) {
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    long value = 0, slider = 0, increment = 0, page = 0;
    GuiScrollBar_getValues(me->verticalScrollBar, &value, &slider, &increment, &page);
    if (value != me->top) {
        me->top = value;
        HyperPage_render(me);
    }
}

// Tells the four buttons apart by widget name, so the names here must match those in
// buildContents. The page buttons wrap around: with 12 pages, "< 1" on page 1 goes to page 12 and
// "1 >" on page 12 goes to page 1.
void buttonCallback(HyperPage *me, GuiWidget *widget) {
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    const std::string &name = widget->name;
    if (name == "<") {
        if (!HyperPage_goBack(me))
            Melder_flushError();
    } else if (name == ">") {
        if (!HyperPage_goForward(me))
            Melder_flushError();
    } else if (name == "< 1") {
        const long current = me->currentPageNumber();
        if (!HyperPage_goToPage_i(me, current > 1 ? current - 1 : me->numberOfPages()))
            Melder_flushError();
    } else if (name == "1 >") {
        const long current = me->currentPageNumber();
        if (!HyperPage_goToPage_i(me, current < me->numberOfPages() ? current + 1 : 1))
            Melder_flushError();
    }
}

// ---- menu commands ----

/// The font of the Font dialog's buttons, in their order, and back.
constexpr int fontOfButton[] = {1, 0, 3, 4};
// The inverse of `fontOfButton`, for the proposal in the Font dialog. Fonts without a button of
// their own, such as 2 (Courier), fall to the last button.
long buttonOfFont(int font) {
    return font == 1 ? 1 : font == 0 ? 2 : font == 3 ? 3 : 4;
}

using namespace commands;
using Me = HyperPage;

// Builds the menu table for one kind of page; only the search command depends on `withHistory`.
// The actions receive the page as an argument and capture none, which is what lets one table serve
// all windows.
EditorRows<Me> makeRows(bool withHistory) {
    EditorRows<Me> rows;
    rows.menu("File")
        .add("PostScript settings...", {}, [](Me &me) { (void)Printer_postScriptSettings(me.shell); })
        .add("Print page...", key('P'),
             dialog("Print", noHelp(), sentence("Left or inside header", ""), sentence("Middle header", ""),
                    label("", "Right or outside header:"), text("Right or outside header", ""),
                    sentence("Left or inside footer", ""), sentence("Middle footer", ""),
                    sentence("Right or outside footer", ""), boolean("Mirror even/odd headers", true),
                    integer("First page number", "0 (= no page numbers)")),
             prefill([](Me &me) {
                 // One value for each field of the dialog, in order; the label has none.
                 // `pageNumber` still holds the number of the last sheet printed, so a print of
                 // sheets 5 to 7 makes the dialog propose 8 next time. Without page numbers the
                 // field keeps what it shows.
                 const ProposedHeaders proposed = me.proposedHeaders();
                 return std::tuple(proposed.insideHeader, keep, proposed.outsideHeader, proposed.insideFooter, keep,
                                   keep, keep, me.pageNumber != 0 ? std::optional(me.pageNumber + 1) : std::nullopt);
             }),
             [](Me &me, const std::string &insideHeader, const std::string &middleHeader,
                const std::string &outsideHeader, const std::string &insideFooter, const std::string &middleFooter,
                const std::string &outsideFooter, bool mirror, long firstPageNumber) {
                 // Headers and first number must be stored before Printer_print, because
                 // HyperPage_initSheet reads them from the page for each sheet.
                 HyperPage_setPrintHeaders(&me, {insideHeader, middleHeader, outsideHeader, insideFooter, middleFooter,
                                                 outsideFooter, mirror});
                 me.pageNumber = firstPageNumber;
                 return Printer_print([&me](Graphics &printer) { HyperPage_print(&me, printer); });
             })
        .separator("-- close --");

    const EditorRows<Me>::Menu go = rows.menu("Go to");
    if (withHistory)
        go.add("Search for page...", {}, dialog("Search for page", noHelp(), text("Page", "a")),
               [](Me &me, const std::string &page) { return HyperPage_goToPage(&me, page); });
    // Back and Forward return true at the ends of the history, so choosing them there does nothing
    // and gives no error.
    go.add("Back", key(GuiMenu_LEFT_ARROW).withAlt(), [](Me &me) { return HyperPage_goBack(&me); })
        .add("Forward", key(GuiMenu_RIGHT_ARROW).withAlt(), [](Me &me) { return HyperPage_goForward(&me); })
        .separator("-- page --")
        .add("Page up", key(GuiMenu_PAGE_UP), [](Me &me) { scrollTo(&me, me.top - HyperPage::scrollPage); })
        .add("Page down", key(GuiMenu_PAGE_DOWN), [](Me &me) { scrollTo(&me, me.top + HyperPage::scrollPage); });

    const EditorRows<Me>::Menu font = rows.menu("Font");
    // Each entry captures its size by value and stores its widget in the page's own slot, found
    // through the page argument. The toggles start unmarked; HyperPage_setFontSize marks the right
    // one when the graphics are attached.
    for (size_t i = 0; i < std::size(fontSizes); i++)
        font.add(std::to_string(fontSizes[i]), toggle(false),
                 [size = fontSizes[i]](Me &me) { HyperPage_setFontSize(&me, size); })
            .entryIn([i](Me &me) -> GuiWidget *& { return me.fontSizeButtons[i]; });
    font.separator("-- font --")
        .add("Font size...", {}, dialog("Font size", noHelp(), natural("Font size (points)", "12")),
             prefill([](Me &me) { return std::tuple(long(me.fontSize)); }),
             [](Me &me, long size) {
                 // The layout doubles the size for page titles: keep that within an int.
                 HyperPage_setFontSize(&me, static_cast<int>(std::min(size, long{INT_MAX / 4})));
             })
        .add("Font...", {},
             dialog("Font", noHelp(), radio("Font", 1, {"Times", "Helvetica", "New Century Schoolbook", "Palatino"})),
             prefill([](Me &me) { return std::tuple(buttonOfFont(me.font)); }), [](Me &me, long button) {
                 // Radio buttons count from 1, so button 2 (Helvetica) reads index 1 and gives
                 // font 0. The font itself takes effect at the repaint that HyperPage_clear asks
                 // for, when the page is laid out again.
                 me.font = fontOfButton[button - 1];
                 thePreferences.font = me.font;
                 HyperPage_clear(&me);
             });
    return rows;
}

}  // namespace

// Keeps the texts in the page, not just for one call: a print of several sheets writes them again
// at the top and bottom of each.
void HyperPage_setPrintHeaders(HyperPage *me, const PrintHeaders &headers) {
    me->insideHeader = headers.insideHeader;
    me->middleHeader = headers.middleHeader;
    me->outsideHeader = headers.outsideHeader;
    me->insideFooter = headers.insideFooter;
    me->middleFooter = headers.middleFooter;
    me->outsideFooter = headers.outsideFooter;
    me->mirror = headers.mirror;
}

HyperPage::~HyperPage() = default;

void HyperPage_prefs() {
    Resources_addInt("HyperPage.font", thePreferences.font);
    Resources_addInt("HyperPage.fontSize", thePreferences.fontSize);
}

void HyperPage::buildMenus() {
    Editor::buildMenus();
    // Both tables are made once, at the first window, and stay for the rest of the program. Only
    // the choice between them depends on the page.
    static const EditorRows<Me> historyRows = makeRows(true), otherRows = makeRows(false);
    (hasHistory() ? historyRows : otherRows).install(*this);
}

// Places the children only; their drawing, click and scroll callbacks are attached later by
// attachGraphics. The history and page-number buttons have fixed places, so a page that is ordered
// but has no history leaves the left part of the row empty.
void HyperPage::buildContents() {
    const int menuBarHeight = GuiLook_getMenuBarHeight(), buttonHeight = GuiLook_getPushButtonHeight();
    const int scrollBarWidth = GuiLook_getScrollBarWidth();
    auto button = [&](const char *name, int x) {
        GuiWidget *widget = GuiWidget_createPushButton(dialog, name);
        GuiWidget_place(widget, {.x = x, .y = menuBarHeight + 4, .width = 44, .height = buttonHeight});
        GuiWidget_manage(widget);
        GuiWidget_setActivateCallback(widget, [this, widget] { buttonCallback(this, widget); });
    };
    if (hasHistory()) {
        button("<", 4);
        button(">", 54);
    }
    if (isOrdered()) {
        button("< 1", 174);
        button("1 >", 224);
    }
    verticalScrollBar = GuiWidget_createScrollBar(dialog, "verticalScrollBar");  // vertical by its name
    GuiWidget_place(
        verticalScrollBar,
        {.width = scrollBarWidth, .right = 0, .top = buttonHeight + menuBarHeight + 12, .bottom = scrollBarWidth});
    GuiScrollBar_setRange(verticalScrollBar, {.minimum = 0,
                                              .maximum = scrollMaximum,
                                              .value = 0,
                                              .sliderSize = scrollSlider,
                                              .increment = 1,
                                              .pageIncrement = scrollPage});
    GuiWidget_manage(verticalScrollBar);
    drawingArea = GuiWidget_createDrawingArea(dialog, "drawingArea");
    // The right and bottom insets equal the scroll bar's width, so the text area ends where the
    // vertical bar begins and both leave the same strip free at the bottom.
    GuiWidget_place(
        drawingArea,
        {.left = 0, .right = scrollBarWidth, .top = menuBarHeight + buttonHeight + 12, .bottom = scrollBarWidth});
    GuiWidget_manage(drawingArea);
}

// Looks the current page up again, since the data behind it may have changed, and keeps the scroll
// position, unlike HyperPage_goToPage. Only an error that arose here is flushed; one that was
// already pending stays for whoever raised it.
void HyperPage::dataChanged() {
    const bool hadError = Melder_hasError();
    if (currentPageTitle)
        (void)goToPage(*currentPageTitle);
    if (!hadError && Melder_hasError())
        Melder_flushError();
    HyperPage_clear(this);
    updateScrollBar(this);
}

namespace {

/// The page's graphics and the callbacks of its drawing area and scroll bar, once the window stands.
bool attachGraphics(HyperPage *me) {
    PlatformControl *area = GuiWidget_getWindow(me->drawingArea);
    if (!area)
        return Melder_error("The manual's drawing area has no window.");
    me->g = Graphics_createForDrawingArea(*area);
    if (!me->g)
        return false;
    Graphics_setAtSignIsLink(*me->g, true);
    Graphics_setDollarSignIsCode(*me->g, true);
    Graphics_setFont(*me->g, 1);
    // Also marks the matching entry in the Font menu, which exists by now. It writes the
    // preference back with the value it already had.
    HyperPage_setFontSize(me, thePreferences.fontSize);
    GuiDrawingArea_setExposeCallback(me->drawingArea, [me] { exposeCallback(me); });
    GuiDrawingArea_setInputCallback(me->drawingArea, [me](const GuiInputEvent &event) { inputCallback(me, event); });
    GuiDrawingArea_setResizeCallback(me->drawingArea, [me] { resizeCallback(me); });
    // Sets the margins and the inch coordinates, so that they are valid before the first expose
    // event.
    followDrawingArea(me);
    GuiWidget_addValueChangedCallback(me->verticalScrollBar, [me] { scrollCallback(me); });
    GuiScrollBar_addDragCallback(me->verticalScrollBar, [me] { scrollCallback(me); });
    updateScrollBar(me);
    return true;
}

}  // namespace

HyperPage *HyperPage_openWindow(Owned<HyperPage> page, GuiWidget *parent, std::string_view title, Data *data) {
    // Copied before the window opens, so that the page has its font and size while the window is
    // being built.
    page->font = thePreferences.font;
    page->fontSize = thePreferences.fontSize;
    HyperPage *me = Editor_openWindow(std::move(page), parent, 0, 0, 462, 800, title, data);
    if (!me)
        return nullptr;
    if (!attachGraphics(me)) {
        // The window already owns the page here, so it must be given up through the editor; the
        // caller gets null and has nothing to release.
        Editor_forget(me);
        return nullptr;
    }
    return me;
}

// Lets 72 pixels stand for an inch, whatever the real resolution. A drawing area 462 pixels wide
// with margins of 20 gives a `rightMargin` of 422 / 72 = 5.86; one 740 high with margins of 10
// shows 10 inches, so `bottom` is 310. The lower limits of one pixel keep the coordinate window
// from collapsing to zero size when the area is smaller than its margins.
void HyperPage_followSize(HyperPage *me, int width, int height, int marginWidth, int marginHeight) {
    Graphics_setWsViewport(*me->g, marginWidth, width - marginWidth, marginHeight, height - marginHeight);
    me->rightMargin = std::max(0, width - 2 * marginWidth) / 72.0;
    const double visibleHeight = std::max(1, height - 2 * marginHeight) / 72.0;
    me->bottom = 320.0 - visibleHeight;
    Graphics_setWsWindow(*me->g, 0.0, std::max(me->rightMargin, 1.0 / 72.0), me->bottom, 320.0);
}

void HyperPage_render(HyperPage *me) {
    // Drawing can make the window paint again, which would come back here in the middle of a page
    // and restart `y` and `links`. The flag turns that inner call into nothing, and Done resets it
    // however the function is left.
    if (me->rendering || !me->g)
        return;
    me->rendering = true;
    struct Done {
        HyperPage *me;
        ~Done() { me->rendering = false; }
    } done{me};
    if (me->drawingArea) {  // the margins too
        // Clearing works on the viewport, so this is first widened to the whole area;
        // HyperPage_followSize then brings the margins back before the text is drawn.
        Graphics_setWsViewport(*me->g, 0, me->drawingArea->width, 0, me->drawingArea->height);
        Graphics_clearWs(*me->g);
        HyperPage_followSize(me, me->drawingArea->width, me->drawingArea->height, marginWidth, marginHeight);
    } else {
        Graphics_clearWs(*me->g);
    }
    HyperPage_initScreen(me);
    me->draw();
    Graphics_flushDrawing(*me->g);
}

void HyperPage_clear(HyperPage *me) {
    if (me->g)
        Graphics_updateWs(*me->g);
    // The rectangles belong to the old layout. Until the next rendering a click finds no links,
    // rather than one that has moved.
    me->links.reset();
}

void HyperPage_setFontSize(HyperPage *me, int size) {
    me->fontSize = size;
    thePreferences.fontSize = size;
    HyperPage_clear(me);
    // A size that is not in the list, such as 16 from the dialog, leaves all five entries
    // unmarked.
    for (int i = 0; i < 5; i++)
        if (me->fontSizeButtons[i])
            GuiToggle_setState(me->fontSizeButtons[i], fontSizes[i] == size, false);
}

// Appends after the last used entry, even when the pointer stands earlier: with A, B, C and the
// pointer at A, saving A gives A, B, C, A. Nothing is cut off when the reader went back first.
void HyperPage_saveHistory(HyperPage *me, const std::optional<std::string> &title) {
    if (!title)
        return;
    while (me->historyPointer < HyperPage::historySize - 1 && !me->history[me->historyPointer].empty())
        me->historyPointer++;
    std::string &entry = me->history[me->historyPointer];
    if (!entry.empty() && entry == *title)
        return;
    // The pointer has run on to the first empty entry, and the title is already the last one
    // recorded: step back onto it instead of storing it twice.
    if (entry.empty() && me->historyPointer > 0 && me->history[me->historyPointer - 1] == *title) {
        me->historyPointer--;
        return;
    }
    // The history is full: the oldest title rotates to the last place and is overwritten, so the
    // pointer stays at the end.
    if (me->historyPointer == HyperPage::historySize - 1 && !entry.empty())
        std::rotate(me->history.begin(), me->history.begin() + 1, me->history.end());
    me->history[me->historyPointer] = *title;
}

bool HyperPage_goToPage(HyperPage *me, const std::string &title) {
    const std::string kept = title;  // the caller's text may live in links that the page change frees
    switch (me->goToPage(kept)) {
    case -1: return false;
    case 1:
        HyperPage_saveHistory(me, kept);
        me->currentPageTitle = kept;
        me->top = 0;
        HyperPage_clear(me);
        updateScrollBar(me);
        return true;
    // Repaints, since a result of 0 may mean that the page must be drawn again; a result of -1
    // leaves the page and its links alone.
    default: HyperPage_clear(me); return false;
    }
}

bool HyperPage_goToPage_i(HyperPage *me, long pageNumber) {
    if (!me->goToPageNumber(pageNumber)) {
        HyperPage_clear(me);
        return false;
    }
    me->top = 0;
    HyperPage_clear(me);
    updateScrollBar(me);
    return true;
}

namespace {

// Goes through the virtual `goToPage` directly, not HyperPage_goToPage, which would record the
// title and push the pointer to the end of the history.
bool goToHistoryEntry(HyperPage *me) {
    const std::string title = me->history[me->historyPointer];
    if (!me->goToPage(title))
        return false;
    me->top = 0;
    HyperPage_clear(me);
    updateScrollBar(me);
    return true;
}

}  // namespace

bool HyperPage_goBack(HyperPage *me) {
    if (me->historyPointer <= 0)
        return true;
    me->historyPointer--;
    return goToHistoryEntry(me);
}

bool HyperPage_goForward(HyperPage *me) {
    if (me->historyPointer >= HyperPage::historySize - 1 || me->history[me->historyPointer + 1].empty())
        return true;
    me->historyPointer++;
    return goToHistoryEntry(me);
}

bool HyperPage_clickAt(HyperPage *me, double x, double y) {
    if (!me->links)
        return false;
    for (const HyperLink &link : *me->links) {
        if (x > link.x1 && x < link.x2 && y > link.y1 && y < link.y2) {
            const std::string name = link.name;  // following the link forgets the links
            // Records the page being left before the one being entered, so that Back returns to
            // it. If it is already the last entry, this only puts the pointer there.
            HyperPage_saveHistory(me, me->currentPageTitle);
            if (!HyperPage_goToPage(me, name) && Melder_hasError())
                Melder_flushError();
            // Must return here: the list this loop runs over is gone once the link has been
            // followed. The click counts as handled even when the page could not be reached.
            return true;
        }
    }
    return false;
}
