/*
 * Ties each native control to its widget record and puts off the freeing of destroyed records.
 * `GuiWidget_attachControl` enters a control in a table and sets the widget's `reports` as its
 * listener, and `GuiWidget_ofControl` finds the widget back. `GuiWidget_bury` gives up the native
 * parts at once but keeps the record until `GuiWidget_freeDestroyed` runs outside all callbacks.
 */
#include "gui/GuiWidget.h"
#include "gui/GuiReports.h"
#include "sys/text/Longchar.h"

#include <unordered_map>

namespace {
// Owns neither side; an entry has to go before its control does, or a later lookup could use a
// stale address.
std::unordered_map<const PlatformControl *, GuiWidget *> theWidgetOfControl;
std::vector<std::unique_ptr<GuiWidget>> theDestroyed;
// A count and not a flag, because a callback can set off further callbacks.
int theCallbackDepth = 0;

// Writes one to four bytes by the size of the code point: U+00E9 becomes C3 A9.
void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}
}  // namespace

GuiWidget::GuiWidget() : reports(std::make_unique<GuiWidgetReports>(this)) {}

GuiWidget::~GuiWidget() {
    if (window)
        theWidgetOfControl.erase(window.get());
}

std::vector<GuiWidget *> GuiWidget::children() const {
    std::vector<GuiWidget *> result;
    for (GuiWidget *child = firstChild; child; child = child->nextSibling)
        result.push_back(child);
    return result;
}

PlatformControl *GuiWidget_getWindow(GuiWidget *me) {
    return me->window.get();
}
bool GuiWidget_isManaged(GuiWidget *me) {
    return me->managed;
}

void GuiCallbackList_call(GuiWidget *me, const GuiCallbackList &list, const GuiCallData *callData) {
    const GuiCallbackList copy = list;  // a callback may change the list, or destroy the widget
    // Keeps `me` in memory until the loop ends, even if one of the callbacks destroys it.
    GuiCallbackScope scope;
    for (const GuiCallback &callback : copy)
        if (callback)
            callback.function(me, callData);
}

std::string Gui_textForDisplay(std::string_view bytes) {
    std::string result;
    result.reserve(bytes.size());
    // `Longchar_decode` moves `position` on, so the loop has no step of its own.
    for (std::size_t position = 0; position < bytes.size();)
        appendUtf8(result, Longchar_decode(bytes, position));
    return result;
}

GuiWidget *GuiWidget_ofControl(PlatformControl *control) {
    auto found = theWidgetOfControl.find(control);
    return found == theWidgetOfControl.end() ? nullptr : found->second;
}

void GuiWidget_attachControl(GuiWidget *me, std::unique_ptr<PlatformControl> control) {
    if (me->window)
        theWidgetOfControl.erase(me->window.get());
    me->window = std::move(control);
    if (me->window) {
        theWidgetOfControl[me->window.get()] = me;
        me->window->setListener(me->reports.get());
    }
}

GuiCallbackScope::GuiCallbackScope() {
    ++theCallbackDepth;
}
GuiCallbackScope::~GuiCallbackScope() {
    --theCallbackDepth;
}
bool GuiWidget_insideCallback() {
    return theCallbackDepth > 0;
}

// Takes ownership of the record, so it may be called only once for each widget.
void GuiWidget_bury(GuiWidget *me) {
    if (me->window) {
        theWidgetOfControl.erase(me->window.get());
        me->window.reset();  // hides it at once; the toolkit frees it later
    }
    me->entry.reset();
    theDestroyed.emplace_back(me);
}

void GuiWidget_freeDestroyed() {
    // Inside a callback this does nothing; the records wait for a later call.
    if (theCallbackDepth == 0)
        theDestroyed.clear();
}
