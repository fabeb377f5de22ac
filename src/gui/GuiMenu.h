#pragma once

// Menu bars, pulldown menus, their entries and keys.

#include "gui/GuiWidget.h"

#include <functional>

/// Item flags: the key in bits 0 to 6 (1 to 31 a special key, 32 to 127 a character, letters in upper case).
enum GuiMenuFlag : uint32_t {
    GuiMenu_keyMask = 0x7F,
    GuiMenu_insensitive = 0x100,
    GuiMenu_toggleOff = 0x200,
    GuiMenu_toggleOn = 0x400,
    GuiMenu_option = 0x200000,  ///< Alt
    GuiMenu_shift = 0x400000,
    GuiMenu_command = 0x800000  ///< Ctrl, implied for every character key
};
/// Special keys of menu entries.
enum GuiMenuKey : int {
    GuiMenu_LEFT_ARROW = 1,
    GuiMenu_RIGHT_ARROW = 2,
    GuiMenu_UP_ARROW = 3,
    GuiMenu_DOWN_ARROW = 4,
    GuiMenu_PAUSE = 5,
    GuiMenu_DELETE = 6,
    GuiMenu_INSERT = 7,
    GuiMenu_BACKSPACE = 8,
    GuiMenu_TAB = 9,
    GuiMenu_LINEFEED = 10,
    GuiMenu_HOME = 11,
    GuiMenu_END = 12,
    GuiMenu_ENTER = 13,
    GuiMenu_PAGE_UP = 14,
    GuiMenu_PAGE_DOWN = 15,
    GuiMenu_ESCAPE = 16,
    GuiMenu_F1 = 17  ///< to F12 = 28
};

/// The menu bar "menuBar" of a form, attached left and right; the caller manages it.
GuiWidget *GuiMenu_addMenuBar(GuiWidget *form);
/// A cascade button and a pulldown menu titled `title` (backslash codes become characters), the menu insensitive with
/// flag 0x100; the button is managed. "Help" goes to the right end of a native menu bar.
GuiWidget *GuiMenu_addPulldown(GuiWidget *menuBar, std::string_view title, uint32_t flags);
/// The same, also giving the button; in a pulldown menu it makes a submenu.
GuiWidget *GuiMenu_addPulldownWithButton(GuiWidget *parent, std::string_view title, uint32_t flags,
                                         GuiWidget **cascadeButton);
/// A managed push button (or toggle button with 0x200 or 0x400) in the menu, with its key shown after a tab, calling
/// `chosen` when chosen (a toggle also when its state is set with notification). A toggle entry with a key is a
/// programming error.
GuiWidget *GuiMenu_addItem(GuiWidget *menu, std::string_view title, uint32_t flags, std::function<void()> chosen);
GuiWidget *GuiMenu_addSeparator(GuiWidget *menu);

/// The accelerator text of a key and modifier bits, as "Ctrl Shift<Key>S".
std::string GuiMenu_acceleratorText(int key, uint32_t flags);
/// Reads an accelerator text into a menu entry's key and modifier bits, registers a special key with the shell's key
/// masks, and rewrites the entry's text. Without "<Key>" nothing happens; an unknown key name gives key 0.
void GuiMenu_setAccelerator(GuiWidget *item, std::string_view text);
/// What a menu shows of a key: "Enter", "F5", "S", "???" for none.
std::string GuiMenu_keyName(int key);
/// The full text of a menu entry: its label, and with a key a tab, "Ctrl-", "Alt-", "Shift-" as set, and the key.
std::string GuiMenu_entryText(const GuiWidget *item);

/// Puts a managed menu entry into its native menu (internal to the layer).
void GuiMenu_showEntry(GuiWidget *item);
void GuiMenu_hideEntry(GuiWidget *item);
/// The pulldown menus that exist, in the order of the accelerator search.
const std::vector<GuiWidget *> &GuiMenu_pulldowns();
int GuiMenu_takePulldownSlot(GuiWidget *menu);
void GuiMenu_freePulldownSlot(GuiWidget *menu);
