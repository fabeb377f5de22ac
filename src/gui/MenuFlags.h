#pragma once

// How a command's menu entry shows: its key and modifiers, greyed, as a toggle, or not at all (for scripts only).
// Rows name them by composing small pieces:
//     key('P')             Ctrl-P
//     key('P').withAlt()   Ctrl-Alt-P
//     key(GuiMenu_UP_ARROW).withCtrl()   Ctrl-Up (a character key always has Ctrl)
//     greyed()             an insensitive entry (a label in the menu)
//     toggle(true)         a toggle entry that is on
//     scriptOnly()         no entry; scripts find the command by its title

#include "gui/GuiMenu.h"

#include <cstdint>

struct MenuFlags {
    enum class Toggle : uint8_t { none, off, on };

    int key = 0;  ///< 0 none; 1 to 31 a `GuiMenuKey`, else the character (letters in upper case)
    bool alt = false, shift = false, ctrl = false;
    bool insensitive = false;
    Toggle toggle = Toggle::none;
    bool hidden = false;  ///< no menu entry

    constexpr MenuFlags withAlt() const {
        MenuFlags flags = *this;
        flags.alt = true;
        return flags;
    }
    constexpr MenuFlags withShift() const {
        MenuFlags flags = *this;
        flags.shift = true;
        return flags;
    }
    constexpr MenuFlags withCtrl() const {
        MenuFlags flags = *this;
        flags.ctrl = true;
        return flags;
    }
    constexpr MenuFlags greyed() const {
        MenuFlags flags = *this;
        flags.insensitive = true;
        return flags;
    }
    /// The bits of `GuiMenu_addItem`.
    constexpr uint32_t itemBits() const {
        return (static_cast<uint32_t>(key) & GuiMenu_keyMask) | (alt ? GuiMenu_option : 0u) |
               (shift ? GuiMenu_shift : 0u) | (ctrl ? GuiMenu_command : 0u) | (insensitive ? GuiMenu_insensitive : 0u) |
               (toggle == Toggle::off ? GuiMenu_toggleOff : 0u) | (toggle == Toggle::on ? GuiMenu_toggleOn : 0u);
    }
};

namespace commands {

constexpr MenuFlags key(int key) {
    MenuFlags flags;
    flags.key = key;
    return flags;
}
constexpr MenuFlags greyed() {
    return MenuFlags{}.greyed();
}
constexpr MenuFlags toggle(bool on) {
    MenuFlags flags;
    flags.toggle = on ? MenuFlags::Toggle::on : MenuFlags::Toggle::off;
    return flags;
}
constexpr MenuFlags scriptOnly() {
    MenuFlags flags;
    flags.hidden = true;
    return flags;
}

}  // namespace commands
