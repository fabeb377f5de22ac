/*
 * Builds menu bars, pulldown menus and their entries from titles and flag words, and translates
 * keys between numbers, accelerator texts and what a menu shows. A key in the flags of
 * GuiMenu_addItem is written as an accelerator text, passed on as a resource, and read back by
 * GuiMenu_setAccelerator into the entry's record. That record holds label, key, state and
 * sensitivity, from which GuiMenu_showEntry makes the native entry, so hiding an entry loses none
 * of them. A shared table numbers the pulldown menus.
 */
#include "gui/GuiMenu.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiReports.h"
#include "platform/Menu.h"
#include "sys/melder/Error.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <cstring>

namespace {

/// The pulldown menus by slot; slot k is entry k - 1. The table grows as menus are made.
std::vector<GuiWidget *> thePulldowns;

struct KeyName {
    int key;
    const char *accelerator;  ///< as in an accelerator text
    const char *shown;        ///< as the menu shows it
};
constexpr KeyName theKeyNames[] = {
    {1, "Left", "<-"},
    {2, "Right", "->"},
    {3, "Up", "Up"},
    {4, "Down", "Down"},
    {5, "Pause", "PAUSE"},
    {6, "Delete", "Del"},
    {7, "Insert", "Ins"},
    {8, "BackSpace", "Backspace"},
    {9, "Tab", "Tab"},
    {10, "Return", "LineFeed"},
    {11, "Home", "Home"},
    {12, "End", "End"},
    {13, "Return", "Enter"},
    {14, "Page_Up", "PageUp"},
    {15, "Page_Down", "PageDown"},
    {16, "Escape", "Esc"},
    {17, "F1", "F1"},
    {18, "F2", "F2"},
    {19, "F3", "F3"},
    {20, "F4", "F4"},
    {21, "F5", "F5"},
    {22, "F6", "F6"},
    {23, "F7", "F7"},
    {24, "F8", "F8"},
    {25, "F9", "F9"},
    {26, "F10", "F10"},
    {27, "F11", "F11"},
    {28, "F12", "F12"},
};

int keyOfName(std::string_view name) {
    if (name.size() == 1)
        return (unsigned char)name[0];
    if (name == "question")
        return '?';
    if (name == "bracketleft")
        return '[';
    if (name == "bracketright")
        return ']';
    // Keys 10 and 13 share the name "Return". Key 10 comes first in the table, so it is skipped to
    // let the name mean 13.
    for (const KeyName &entry : theKeyNames)
        if (entry.key != 10 && name == entry.accelerator)
            return entry.key;
    return 0;
}

/// The place of an entry among the shown entries of its menu.
int positionInMenu(const GuiWidget *item) {
    int position = 0;
    // A pulldown menu is a sibling of its cascade button but takes up no line, so it does not
    // count. After a shown button, an unmanaged one and a pulldown menu, the next item gets place
    // 1.
    for (const GuiWidget *sibling = item->previousSibling; sibling; sibling = sibling->previousSibling)
        if (sibling->managed && !sibling->isA(xmPulldownMenuWidgetClass) && sibling->entry)
            ++position;
    return position;
}

}  // namespace

const std::vector<GuiWidget *> &GuiMenu_pulldowns() {
    // Freed slots hold null, which a walk over the table has to skip. Making a menu during the
    // walk can reallocate the table.
    return thePulldowns;
}

int GuiMenu_takePulldownSlot(GuiWidget *menu) {
    // The lowest free slot is used again: when slot 2 of three has been freed, the next menu gets
    // 2.
    auto free = std::find(thePulldowns.begin(), thePulldowns.end(), nullptr);
    // The insertion may move the table, so the iterator it returns replaces the old one.
    if (free == thePulldowns.end())
        free = thePulldowns.insert(free, nullptr);
    *free = menu;
    menu->pulldownSlot = int(free - thePulldowns.begin()) + 1;
    return menu->pulldownSlot;
}

void GuiMenu_freePulldownSlot(GuiWidget *menu) {
    // Clears the slot only if it really holds this menu. The slot is emptied, not erased, so that
    // the other menus keep their numbers.
    if (menu->pulldownSlot > 0 && size_t(menu->pulldownSlot) <= thePulldowns.size() &&
        thePulldowns[menu->pulldownSlot - 1] == menu)
        thePulldowns[menu->pulldownSlot - 1] = nullptr;
    menu->pulldownSlot = 0;
}

std::string GuiMenu_keyName(int key) {
    if (key == 32)
        return "Space";
    if (key == 127)
        return "Del";
    if (key > 32 && key < 127)
        return std::string(1, char(key));
    for (const KeyName &entry : theKeyNames)
        if (entry.key == key)
            return entry.shown;
    return "???";
}

std::string GuiMenu_acceleratorText(int key, uint32_t flags) {
    // Character keys get Ctrl even without the flag: S alone gives "Ctrl<Key>S", whereas F5 alone
    // gives "<Key>F5".
    const bool ctrl = (flags & GuiMenu_command) || key >= 32;
    std::string text;
    if (ctrl)
        text += "Ctrl ";
    if (flags & GuiMenu_shift)
        text += "Shift ";
    if (flags & GuiMenu_option)
        text += "Mod1 ";
    // Each modifier word brought a space along; the last one is dropped before the key part.
    if (!text.empty())
        text.pop_back();
    text += "<Key>";
    if (key == '?')
        text += "question";
    else if (key == '[')
        text += "bracketleft";
    else if (key == ']')
        text += "bracketright";
    else if (key >= 32)
        text += char(key);
    else
        for (const KeyName &entry : theKeyNames)
            if (entry.key == key) {
                text += entry.accelerator;
                break;
            }
    return text;
}

std::string GuiMenu_entryText(const GuiWidget *item) {
    if (!item->acceleratorKey && !item->acceleratorModifiers)
        return item->name;
    const int modifiers = item->acceleratorModifiers;
    // The modifier bits are 1 for Shift, 2 for Ctrl and 4 for Alt. An entry "Save" with key S and
    // modifiers 2 becomes "Save", a tab and "Ctrl-S".
    return item->name + "\t" + (modifiers & 2 ? "Ctrl-" : "") + (modifiers & 4 ? "Alt-" : "") +
           (modifiers & 1 ? "Shift-" : "") + GuiMenu_keyName(item->acceleratorKey);
}

void GuiMenu_setAccelerator(GuiWidget *item, std::string_view text) {
    const size_t keyStart = text.find("<Key>");
    if (keyStart == std::string_view::npos || keyStart + 5 >= text.size())
        return;
    const int key = keyOfName(text.substr(keyStart + 5));
    int modifiers = (text.find("Ctrl") != std::string_view::npos ? 2 : 0) |
                    (text.find("Shift") != std::string_view::npos ? 1 : 0) |
                    (text.find("Mod1") != std::string_view::npos ? 4 : 0);
    // A special key sets its own bit in the shell's mask for exactly these modifiers: Ctrl with
    // F5, which is key 21, sets bit 21 of keyMask[2]. Character keys are not entered there.
    if (key >= 1 && key <= 31) {
        if (item->shell)
            item->shell->keyMask[modifiers] |= uint32_t(1) << key;
    } else if (key && std::strchr("?{}\"<>|_+~", key)) {
        modifiers |= 1;  // typed with Shift on a US keyboard, and keys are compared with their modifiers exactly
    }
    item->acceleratorKey = key;
    item->acceleratorModifiers = modifiers;
    if (item->entry)
        item->entry->setText(Gui_textForDisplay(GuiMenu_entryText(item)));
}

void GuiMenu_showEntry(GuiWidget *item) {
    GuiWidget *menu = item->parent;
    // An item that already has an entry is left alone, and a parent without a native menu offers
    // nothing to insert into.
    if (item->entry || !menu || !menu->menu)
        return;
    PlatformMenuEntryKind kind = item->isA(xmSeparatorWidgetClass)       ? PlatformMenuEntryKind::separator
                                 : item->isA(xmToggleButtonWidgetClass)  ? PlatformMenuEntryKind::check
                                 : item->isA(xmCascadeButtonWidgetClass) ? PlatformMenuEntryKind::submenu
                                                                         : PlatformMenuEntryKind::command;
    // The native submenu is handed over at insertion, so it has to be linked by then;
    // GuiMenu_addPulldownWithButton therefore sets XmNsubMenuId before it manages the button.
    PlatformMenu *submenu = item->subMenu ? item->subMenu->menu.get() : nullptr;
    const std::string text =
        kind == PlatformMenuEntryKind::separator ? "" : Gui_textForDisplay(GuiMenu_entryText(item));
    item->entry = menu->menu->insert(positionInMenu(item), kind, text, submenu);
    item->entry->setListener(item->reports.get());
    // A new native entry knows nothing of earlier settings, so sensitivity and check mark are
    // copied from the record.
    item->entry->setEnabled(!item->insensitive);
    if (kind == PlatformMenuEntryKind::check)
        item->entry->setChecked(item->set);
}

void GuiMenu_hideEntry(GuiWidget *item) {
    // Without its entry the item also stops counting in positionInMenu.
    item->entry.reset();
}

GuiWidget *GuiMenu_addMenuBar(GuiWidget *form) {
    GuiWidget *bar = GuiWidget_createMenuBar(form, "menuBar");
    if (form->isA(GuiWidget_attachingClasses))
        XtVaSetValues(bar, {{XmNleftAttachment, XmATTACH_FORM}, {XmNrightAttachment, XmATTACH_FORM}});
    return bar;
}

GuiWidget *GuiMenu_addPulldownWithButton(GuiWidget *parent, std::string_view title, uint32_t flags,
                                         GuiWidget **cascadeButton) {
    const std::string native = Longchar_nativize(title);
    GuiWidget *button = GuiWidget_createCascadeButton(parent, native);
    GuiWidget *menu = GuiWidget_createPulldownMenu(parent, native);
    if (flags & GuiMenu_insensitive)
        GuiWidget_setSensitive(menu, false);
    XtVaSetValues(button, {{XmNsubMenuId, menu}});
    GuiWidget_manage(button);
    if (cascadeButton)
        *cascadeButton = button;
    return menu;
}

GuiWidget *GuiMenu_addPulldown(GuiWidget *menuBar, std::string_view title, uint32_t flags) {
    return GuiMenu_addPulldownWithButton(menuBar, title, flags, nullptr);
}

GuiWidget *GuiMenu_addItem(GuiWidget *menu, std::string_view title, uint32_t flags, std::function<void()> chosen) {
    const std::string native = Longchar_nativize(title);
    const bool toggle = flags & (GuiMenu_toggleOff | GuiMenu_toggleOn);
    GuiWidget *item = toggle ? GuiWidget_createToggleButton(menu, native) : GuiWidget_createPushButton(menu, native);
    if (flags & GuiMenu_insensitive)
        GuiWidget_setSensitive(item, false);
    if (flags & GuiMenu_toggleOn)
        XtVaSetValues(item, {{XmNset, true}});
    if (const int key = int(flags & GuiMenu_keyMask)) {
        Melder_assert(item->widgetClass == xmPushButtonWidgetClass);
        XtVaSetValues(item, {{XmNaccelerator, GuiMenu_acceleratorText(key, flags)}});
    }
    // Managed after sensitivity, state and key are set, so that the entry appears complete.
    GuiWidget_manage(item);
    // Connected after the initial state is set. A toggle reports through its value-changed list, a
    // push button through its single activate slot.
    if (chosen) {
        if (toggle)
            GuiWidget_addValueChangedCallback(item, std::move(chosen));
        else
            GuiWidget_setActivateCallback(item, std::move(chosen));
    }
    return item;
}

GuiWidget *GuiMenu_addSeparator(GuiWidget *menu) {
    GuiWidget *separator = GuiWidget_createSeparator(menu, "menuSeparator");
    GuiWidget_manage(separator);
    return separator;
}
