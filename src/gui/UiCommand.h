#pragma once

// What every command handler is told, the check that may refuse a command, and the command history: the text into
// which each command that the user gives writes itself as a script line, so that a session can be replayed.

#include "sys/Thing.h"
#include "sys/melder/Format.h"

#include <functional>
#include <string>

/// Whom a command handler hears from, which says what it is to do.
struct UiSender {
    enum class Kind {
        none,    ///< the user chose the command: show its dialog, or run at once a command without arguments
        dialog,  ///< the command's own dialog was confirmed: run with its values or its chosen file
        text     ///< a script line: `text` holds the arguments (possibly empty, which is not "none"), which fill the
                 ///< dialog
    };
    Kind kind = Kind::none;
    /// The confirming dialog: the command's `UiForm` or `UiFile`.
    Thing *dialog = nullptr;
    std::string text;

    static UiSender ofDialog(Thing &dialog) { return {Kind::dialog, &dialog, {}}; }
    static UiSender ofText(std::string text) { return {Kind::text, nullptr, std::move(text)}; }
    bool isNone() const { return kind == Kind::none; }
    bool isDialog(const Thing &candidate) const { return kind == Kind::dialog && dialog == &candidate; }
    bool isText() const { return kind == Kind::text; }
};

/// A command handler: true on success, false with the reasons on the error stack.
using UiCommandHandler = std::function<bool(const UiSender &sender)>;

/// The check asked before a confirmed command runs: true allows it; false refuses it after putting the reason on the
/// error stack. The shell installs its selection check around the calls of its commands; forms and save dialogs keep
/// the check that was installed when they were finished or made.
using UiAllowExecutionHook = std::function<bool()>;
struct UiAllowExecution {
    UiAllowExecutionHook hook;
    explicit operator bool() const { return static_cast<bool>(hook); }
    /// True when there is no hook or the hook allows.
    [[nodiscard]] bool allows() const { return !hook || hook(); }
};
/// Installs the check; an empty one removes it.
void UiForm_setAllowExecutionHook(UiAllowExecutionHook hook);
UiAllowExecution UiForm_getAllowExecutionHook();

/// Appends the text to the history. False when memory runs out; the history then holds what it held before.
bool UiHistory_writeText(std::string_view text);
/// Appends the formatted text to the history. Texts of the user go in as arguments of "{}". False when memory runs
/// out; the history then holds what it held before.
template <class... Args>
bool UiHistory_write(FormatString<Args...> format, const Args &...arguments) {
    try {
        return UiHistory_writeText(Melder_format(format, arguments...));
    } catch (const std::bad_alloc &) {
        return false;
    }
}
/// The history; absent when nothing was written since the start or the last clearing.
const OptionalText &UiHistory_get();
/// The length of the history in bytes; 0 when absent.
size_t UiHistory_length();
/// The text after the last line end: the line that is being written; empty when the history is absent.
std::string UiHistory_lastLine();
/// Empties the history; the next write starts afresh.
void UiHistory_clear();
