#pragma once

// The toolkit under the windows of the program: starting it, running its events, the clock, the screen, the keyboard
// and modal message boxes. One thread and one event loop. Texts passed here are UTF-8.

#include <cstdint>
#include <string>
#include <string_view>

/// Starts the toolkit once; later calls do nothing. Without a display (neither DISPLAY nor WAYLAND_DISPLAY set) the
/// offscreen platform runs the same code, on a screen of 800 x 800 pixels whatever QT_SCALE_FACTOR says. Numbers stay
/// in the C locale whatever the user's is. Windows are not closed by closing the last one; only the program ends the
/// run.
void Platform_start(int argc, char **argv);
bool Platform_isStarted();

/// Handles every event that is waiting; with `wait`, first waits until at least one arrives (no processor time is
/// used meanwhile). Controls destroyed meanwhile are freed only by `Platform_collectGarbage`.
void Platform_processEvents(bool wait);
/// Frees the controls that were destroyed since the last call. Call it only where no callback is running.
void Platform_collectGarbage();

/// Milliseconds since the start of the program, wrapping round at 2^32.
uint32_t Platform_tickCount();

/// The size in pixels of the area that a maximised window may take on the primary screen.
int Platform_screenWidth();
int Platform_screenHeight();

/// Calls `procedure` about every `milliseconds` (at least 1) from the event loop while one is set; null stops it. The
/// procedure is never entered again while it runs, and not while a message box or file dialog is open.
void Platform_setIdleProcedure(void (*procedure)(), int milliseconds);

/// Shows a modal message box with an OK button and returns when the user has pressed it. No idle procedure runs
/// meanwhile; other windows repaint.
void Platform_messageBox(std::string_view title, std::string_view text);

/// Modifier bits of keys and clicks.
enum PlatformModifier : int { PlatformModifier_shift = 1, PlatformModifier_ctrl = 2, PlatformModifier_alt = 4 };

/// Key codes below 32 are the special keys, as the menus number them; 32 to 126 are the character on the key of a US
/// keyboard as typed (letters in upper case; with Shift the shifted character, such as '?' or '>').
enum PlatformKeyCode : int {
    PlatformKey_none = 0,
    PlatformKey_left = 1,
    PlatformKey_right = 2,
    PlatformKey_up = 3,
    PlatformKey_down = 4,
    PlatformKey_pause = 5,
    PlatformKey_delete = 6,
    PlatformKey_insert = 7,
    PlatformKey_backSpace = 8,
    PlatformKey_tab = 9,
    PlatformKey_home = 11,
    PlatformKey_end = 12,
    PlatformKey_return = 13,
    PlatformKey_pageUp = 14,
    PlatformKey_pageDown = 15,
    PlatformKey_escape = 16,
    PlatformKey_f1 = 17,  ///< F1 to F12 are 17 to 28
    PlatformKey_help = 0x100,
    PlatformKey_other = 0x101  ///< a key without a code here (a modifier alone, a key of another layout)
};

class PlatformControl;

/// A key pressed somewhere in the program's windows, seen once, before any control or focus change handles it.
struct PlatformKeyEvent {
    int code = PlatformKey_none;        ///< a `PlatformKeyCode` or a character 32..126
    int modifiers = 0;                  ///< `PlatformModifier` bits held down
    std::string text;                   ///< what the key types, UTF-8; empty for keys that type nothing
    PlatformControl *target = nullptr;  ///< our innermost control that holds the focus in the window that has the key
    bool inTextField = false;           ///< the focus is in an editable text
};

/// The procedure sees every key press in the program's own windows first; true consumes the key, false lets the
/// focused control have it. It sees no key while the toolkit's own modal dialog is up (a file dialog, a message box,
/// the printer's dialog), nor the keys of such a dialog's window, even though that window belongs to one of ours.
void Platform_setKeyProcedure(bool (*procedure)(const PlatformKeyEvent &event));

/// Whether the left mouse button is down now, as the latest events say.
bool Platform_isMouseButtonDown();

/// One step of following a drag with the left button. The first step after the press returns true at once (so that a
/// quick click still counts as a drag); each later step waits a few milliseconds, handles the waiting events with
/// keys and clicks dropped and mouse moves recorded, and returns false once the button is up or the pointer grab is
/// lost. `PlatformControl::lastMousePosition` says where the pointer went.
bool Platform_dragStep(bool first);

/// For long computations and playing, which poll the event loop: handles the waiting events without waiting, with
/// idle work held back and all keys and clicks dropped except Escape and clicks on `allowed` (an Interrupt button;
/// may be null). Windows still repaint. True when Escape was pressed since the last poll.
bool Platform_pollInterruptible(PlatformControl *allowed);
