#pragma once

// A command's handler, and the handler protocol written once. Every command of the menus, the buttons, the editors
// and the script lines is one `Command` object, which owns the command's dialog and is told whom it hears from
// (`UiSender`):
//   - none: the user chose it: it shows its dialog, or runs at once when it has none;
//   - its own dialog: OK or Apply was given, or a script line filled the dialog: it runs with the dialog's values;
//   - a text: a script line's arguments, which fill the dialog, which then runs as after OK.
// An object command is shared by all the registrations that run it (synonyms, the same title for several classes),
// and its identity is what the selection check and the button callbacks look for; an editor's commands belong to the
// editor, which makes its own from its class's rows (`gui/EditorRows.h`).
//
// Where a command's dialogs appear and what they check before running is told by its `CommandHost`: under the Objects
// window with the selection check for object commands, under the editor's window for an editor's.

#include "gui/CommandFields.h"
#include "gui/UiCommand.h"
#include "gui/UiFile.h"
#include "gui/UiForm.h"
#include "sys/files/MelderFile.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

struct Editor;

class Command {
public:
    Command() = default;
    Command(const Command &) = delete;
    Command &operator=(const Command &) = delete;
    virtual ~Command() = default;

    /// True on success; false with the reasons on the error stack.
    [[nodiscard]] virtual bool run(const UiSender &sender) = 0;
    /// Destroys the widgets of the command's dialog, if it has one (the dialog's own destructor does not, since the
    /// widget layer may be gone at exit).
    virtual void destroyDialog() {}
};

using CommandHandle = std::shared_ptr<Command>;

/// Where the dialogs of a group of commands appear, and what they check before a confirmed command runs.
class CommandHost {
public:
    virtual ~CommandHost() = default;
    /// The window under which the dialogs appear; null: forms build no dialog.
    virtual GuiWidget *dialogParent() const = 0;
    /// The editor that owns the dialogs, which stays in memory while one of them is confirmed; null for none.
    virtual Editor *owner() const { return nullptr; }
    /// The check of the OK, Apply and save of the dialogs of `registered`; nothing: the check installed when the
    /// dialog was made (`UiForm_setAllowExecutionHook`).
    virtual std::optional<UiAllowExecution> allowExecution(Command & /*registered*/) const { return std::nullopt; }
};

namespace commands {

namespace detail {
template <class S>
constexpr bool isOptional = false;
template <class S>
constexpr bool isOptional<std::optional<S>> = true;

/// Succeeds for a worker that returns nothing, else tells its boolean.
template <class F>
bool succeeded(F &&call) {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>)
        return call(), true;
    else
        return static_cast<bool>(call());
}
}  // namespace detail

/// A command with a dialog. No sender: the dialog is shown. A text: the arguments fill the form, then the command
/// runs. Its own dialog: the command runs with the form's values.
class FormCommand : public Command {
public:
    bool run(const UiSender &sender) override;
    void destroyDialog() override;
    /// The form, made on the first call.
    UiForm &form();
    /// Before every showing of the dialog, `fill` puts the values in force into its fields (a settings dialog).
    void setBeforeShowing(std::function<void(UiForm &)> fill) {
        beforeShowing_ = [fill = std::move(fill)](UiForm &form) { return fill(form), true; };
    }
    /// As `setBeforeShowing`, but `fill` may refuse, with a message, to show the dialog now.
    void setBeforeShowingOrRefuse(std::function<bool(UiForm &)> fill) { beforeShowing_ = std::move(fill); }
    /// The command that is registered in this one's place, whose registrations the selection check of the dialog
    /// looks for; this one itself unless it serves another.
    void setRegistered(Command &registered) { registered_ = &registered; }

protected:
    FormCommand(const CommandHost &host, std::string title, Help help, std::vector<UiFieldSpec> specs);
    /// The command itself, with the confirmed values in the form.
    [[nodiscard]] virtual bool execute() = 0;

private:
    const CommandHost &host_;
    std::string title_;
    Help help_;
    std::vector<UiFieldSpec> specs_;
    Owned<UiForm> form_;
    std::function<bool(UiForm &)> beforeShowing_;
    Command *registered_ = this;
};

/// A command with a dialog that runs `action` with the dialog's values.
template <class... V>
class DialogCommand final : public FormCommand {
public:
    using Action = std::function<bool(const V &...)>;
    DialogCommand(const CommandHost &host, Dialog<V...> dialog, Action action)
        : FormCommand(host, std::move(dialog.title), std::move(dialog.help), std::move(dialog.specs)),
          valueFields_(std::move(dialog.valueFields)), readers_(dialog.readers), writers_(dialog.writers),
          check_(std::move(dialog.check)), action_(std::move(action)) {}

    /// Before every showing of the dialog, `values()` gives what its fields show, the values in force: a tuple with an
    /// element for each value of the dialog, `keep` for a field that keeps what it shows, and an optional that is
    /// shown when it holds a value and else keeps what the field shows.
    /// `values()` may also give an optional tuple, without which the dialog does not open and the command fails
    /// with the message that `values` left.
    template <class F>
    void setShownValues(F values) {
        setBeforeShowingOrRefuse([this, values = std::move(values)](UiForm &) {
            if constexpr (detail::isOptional<std::invoke_result_t<F &>>) {
                const auto shown = values();
                if (!shown)
                    return false;
                show(*shown);
            } else {
                show(values());
            }
            return true;
        });
    }

private:
    bool execute() override { return callWithValues(std::index_sequence_for<V...>{}); }
    UiField &valueField(size_t i) { return *form().field[static_cast<size_t>(valueFields_[i])]; }
    template <size_t... I>
    bool callWithValues(std::index_sequence<I...>) {
        if (!check_)
            return action_(std::get<I>(readers_)(valueField(I))...);
        const std::tuple<V...> values(std::get<I>(readers_)(valueField(I))...);
        return check_(std::get<I>(values)...) && action_(std::get<I>(values)...);
    }
    template <class... S>
    void show(const std::tuple<S...> &values) {
        static_assert(sizeof...(S) == sizeof...(V), "a shown value for each value of the dialog");
        UiForm_buildDialog(form());
        showEach(values, std::index_sequence_for<V...>{});
    }
    template <class Tuple, size_t... I>
    void showEach(const Tuple &values, std::index_sequence<I...>) {
        (showOne<I>(std::get<I>(values)), ...);
    }
    template <size_t I, class S>
    void showOne(const S &value) {
        if constexpr (detail::isOptional<S>) {
            if (value)
                std::get<I>(writers_)(valueField(I), *value);
        } else if constexpr (!std::is_same_v<S, Keep>) {
            std::get<I>(writers_)(valueField(I), value);
        }
    }
    std::vector<long> valueFields_;
    std::tuple<V (*)(const UiField &)...> readers_;
    std::tuple<void (*)(UiField &, const V &)...> writers_;
    std::function<bool(const V &...)> check_;
    Action action_;
};

/// A command without a dialog: the arguments of a script line are ignored.
class PlainCommand final : public Command {
public:
    explicit PlainCommand(std::function<bool()> action) : action_(std::move(action)) {}
    bool run(const UiSender &sender) override;

private:
    std::function<bool()> action_;
};

/// A command that reads a file: a file dialog for the user, a path from a script line.
class ReadCommand final : public Command {
public:
    ReadCommand(const CommandHost &host, std::string title, std::function<bool(const MelderFile &)> action)
        : host_(host), title_(std::move(title)), action_(std::move(action)) {}
    bool run(const UiSender &sender) override;

private:
    const CommandHost &host_;
    std::string title_;
    std::function<bool(const MelderFile &)> action_;
    Owned<UiInfile> dialog_;
};

/// A command that writes a file: a save dialog, which `show(dialog)` shows with the name it proposes, for the user; a
/// path from a script line.
class WriteCommand final : public Command {
public:
    WriteCommand(const CommandHost &host, std::string title, std::function<void(UiOutfile &)> show,
                 std::function<bool(const MelderFile &)> action)
        : host_(host), title_(std::move(title)), show_(std::move(show)), action_(std::move(action)) {}
    bool run(const UiSender &sender) override;

private:
    const CommandHost &host_;
    std::string title_;
    std::function<void(UiOutfile &)> show_;
    std::function<bool(const MelderFile &)> action_;
    Owned<UiOutfile> dialog_;
};

/// A command on a file that the user finds in a way of the caller's own (a dialog kept elsewhere, a question first):
/// any sender but a text runs `ask`; a script line's text is the path of the file for `action`, relative to the
/// default folder.
class FileArgumentCommand final : public Command {
public:
    FileArgumentCommand(std::function<bool()> ask, std::function<bool(const MelderFile &)> action)
        : ask_(std::move(ask)), action_(std::move(action)) {}
    bool run(const UiSender &sender) override;

private:
    std::function<bool()> ask_;
    std::function<bool(const MelderFile &)> action_;
};

/// A command that is made on its first use, by `make`: one whose dialog depends on what exists only then.
class CommandOnFirstUse final : public Command {
public:
    explicit CommandOnFirstUse(std::function<Owned<Command>()> make) : make_(std::move(make)) {}
    bool run(const UiSender &sender) override {
        if (!made_)
            made_ = make_();
        return made_->run(sender);
    }
    void destroyDialog() override {
        if (made_)
            made_->destroyDialog();
    }

private:
    std::function<Owned<Command>()> make_;
    Owned<Command> made_;
};

/// A command whose script lines may also give the arguments of an older form of its dialog: a line that the dialog
/// of `current` refuses goes, with that refusal forgotten, to `older`, whose dialog is never shown.
class FallbackCommand final : public Command {
public:
    FallbackCommand(std::shared_ptr<FormCommand> current, std::shared_ptr<FormCommand> older)
        : current_(std::move(current)), older_(std::move(older)) {
        current_->setRegistered(*this);
        older_->setRegistered(*this);
    }
    bool run(const UiSender &sender) override;
    void destroyDialog() override;
    /// The command whose dialog users see.
    FormCommand &current() const { return *current_; }

private:
    std::shared_ptr<FormCommand> current_, older_;
};

}  // namespace commands
