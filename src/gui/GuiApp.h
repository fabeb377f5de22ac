#pragma once

// The start of the widget layer, the event loop, idle work, timers and the keys of menus and dialogs.

#include "gui/GuiWidget.h"

#include <functional>

/// Starts the toolkit (offscreen without a display) and makes the application shell, the first top-level shell, named
/// `applicationClassName`; returns it. `argv[0]` gives the application name (else "Unknown"), at most 99 bytes.
GuiWidget *GuiApp_initialize(std::string_view applicationClassName, int argc, char **argv);
/// Whether another copy of the program runs for this user with the preferences folder `preferencesFolder`. If so,
/// brings that copy's application shell to the front and, when `document` is not empty and an open-document callback
/// is installed, passes the document's full path to the callback (which hands it over); the caller then ends with exit
/// code 0. Otherwise this copy becomes the one that receives from later copies and from other programs: their
/// requests raise its application shell, run the user-message callback, or raise it and pass a document to the
/// received-document callback. Call it after `GuiApp_initialize`.
bool GuiApp_anotherCopyRuns(std::string_view preferencesFolder, std::string_view document);
/// The application shell, or null before `GuiApp_initialize`.
GuiWidget *GuiApp_getApplicationShell();
const std::string &GuiApp_getApplicationName();

/// Waits for events and handles them all: clicks, keys, window changes and idle work become callbacks. Loops call it
/// until their condition holds. Widgets destroyed meanwhile are freed here when no callback is running.
void GuiApp_nextEvent();
/// Handles the events that are waiting, without waiting for more (for progress windows, which poll).
void GuiApp_processWaitingEvents();
/// Frees the widgets destroyed since the last event, as the two above do, when no callback is running: for work that
/// goes on between commands without returning to the event loop.
void GuiApp_freeDestroyedWidgets();

/// Idle work: up to 9 work procedures, called at every idle moment (slots 9 down to 1) until one returns true, and up
/// to 9 one-shot timers, each called once (slots 1 up to 9) at the first idle moment after its interval. Idle work
/// runs from a short timer of the event loop, never inside itself, a message box or a file dialog; with nothing
/// registered the program uses no processor time.
/// A work procedure returns true when its work is done, which removes it.
using GuiWorkProcedure = std::function<bool()>;
/// A timer is told the id it had, which is free again by then.
using GuiTimerProcedure = std::function<void(long id)>;
/// Returns the id 1 to 9; a tenth is a programming error.
long GuiApp_addWorkProc(GuiWorkProcedure procedure);
void GuiApp_removeWorkProc(long id);
/// The interval is in milliseconds; returns the id 1 to 9.
long GuiApp_addTimeOut(unsigned long interval, GuiTimerProcedure procedure);
void GuiApp_removeTimeOut(long id);
/// Runs the work procedures and the due timers once.
void GuiApp_runIdleWork();

/// Runs the sensitive menu entry of the shell (else of the application shell) whose key is `key` (1 to 31 a special
/// key, else the character) with exactly these modifier bits (Shift 1, Ctrl 2, Alt 4); true when one ran.
bool GuiApp_handleAccelerator(GuiWidget *shell, int key, int modifiers);
/// A key as the keyboard rules of the windows see it first: menu keys, then Return and Escape for the dialog's
/// default and cancel buttons, then characters typed on buttons for the window's drawing area. True when the key
/// was used. The toolkit calls it for every key press; tests may too.
bool GuiApp_handleKey(GuiWidget *focus, int code, int modifiers, std::string_view text, bool inTextField);

/// The procedure that runs when another program sends this one a message; its result goes back.
void GuiApp_setUserMessageCallback(int (*procedure)());
/// The procedure that, in a later start of the program, hands its file over to the copy that runs.
void GuiApp_setOpenDocumentCallback(void (*procedure)(const std::string &path));
/// The procedure that, in the copy that runs, reads the file that a later start handed over; its result (0 when the
/// file was read) goes back. Without one the answer is 1.
void GuiApp_setReceivedDocumentCallback(int (*procedure)(const std::string &path));
