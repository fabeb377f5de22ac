#pragma once

// An editor's menus as rows of the same kind as the object commands: a menu, a title, how the entry shows, an
// optional dialog, and a worker that takes the editor and the dialog's values, typed and in order:
//
//     using namespace commands;
//     EditorRows<ManipulationEditor> rows;
//     EditorRows<ManipulationEditor>::Menu pulse = rows.menu("Pulse");
//     pulse.add("Add pulse at cursor", key('P'), addPulseAtCursor);  // bool addPulseAtCursor(ManipulationEditor &)
//     pulse.add("Add pulse at...", {}, dialog("Add pulse", noHelp(), real("Position (s)", "0.0")),
//               prefill([](ManipulationEditor &me) { return std::tuple(cursor(me)); }), addPulse);
//     pulse.separator("-- remove pulses --");
//     file.add("Write selection to WAV file...", {},
//              saveFile("Write selection to WAV file", [](SoundEditor &me) { return proposedName(me, "wav"); },
//                       writeSelection));  // bool writeSelection(SoundEditor &, const MelderFile &)
//
// A dialog that shows values in force before it opens (the cursor, a setting) gets them from `prefill`, a function of
// the editor that gives a tuple of all the dialog's values in order (`keep` for a field that keeps what it shows, an
// empty optional for one that keeps it this time). The rows of an editor class are built once; each editor installs
// them in `buildMenus` (`EditorRows::install`) and so makes commands of its own, which own its dialogs. The handler
// protocol is that of every command (`gui/Command.h`): the menu entry shows the dialog or runs the worker, OK runs it
// with the dialog's values, and a script line between "editor" and "endeditor" finds the command by title and fills the
// dialog from its arguments.

#include "gui/Command.h"
#include "gui/MenuFlags.h"
#include "sys/melder/Messages.h"

#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

struct Editor;
struct EditorCommand;

/// The host of an editor's command dialogs: under the editor's window, keeping the editor in memory while a dialog
/// is confirmed.
const CommandHost &Editor_commandHost(Editor &editor);

namespace commands {

/// The values that a dialog shows before it opens, as a function of the editor.
template <class S>
struct Prefill {
    S values;
};
template <class S>
Prefill<S> prefill(S values) {
    return {std::move(values)};
}

/// The worker of a Help entry: shows the manual's page titled `page`.
inline auto manualPage(std::string_view page) {
    return [page = std::string(page)](Editor &) {
        Melder_help(page);
        return true;
    };
}

/// A command that writes a file: the user chooses one in a save dialog titled `title`, which proposes the name
/// `propose(editor)`; a script line gives the path. The worker takes the editor and the file.
template <class P, class W>
struct SaveFile {
    std::string title;
    P propose;
    W worker;
};
template <class P, class W>
SaveFile<P, W> saveFile(std::string_view title, P propose, W worker) {
    return {std::string(title), std::move(propose), std::move(worker)};
}

/// A command on a file that the user finds in a way of the editor's own (a file dialog that it keeps, a question
/// first): the user's choice runs `ask(editor)`, a script line's arguments are the path of the file that
/// `worker(editor, file)` takes, relative to the default folder.
template <class A, class W>
struct FileArgument {
    A ask;
    W worker;
};
template <class A, class W>
FileArgument<A, W> fileArgument(A ask, W worker) {
    return {std::move(ask), std::move(worker)};
}

/// A dialog whose fields depend on the editor's data: `make(editor)` gives it when the command is first used.
template <class F>
struct DialogOfEditor {
    F make;
};
template <class F>
DialogOfEditor<F> dialogOfEditor(F make) {
    return {std::move(make)};
}

/// A command of a kind of the editor's own, which `make(editor)` gives: one that keeps a dialog of its own making.
template <class F>
struct CommandOfEditor {
    F make;
};
template <class F>
CommandOfEditor<F> commandOfEditor(F make) {
    return {std::move(make)};
}

/// The rows of an editor class, without their editor type.
class EditorRowTable {
public:
    /// Adds the rows' entries to the editor's menus in order, each with a command of the editor's own. A menu that
    /// the editor does not have yet is made at the right of the others.
    void install(Editor &editor) const;

protected:
    struct Row {
        std::string menu, title;  ///< a title and no `make`: a separator; no title: the menu itself
        MenuFlags flags;
        std::function<Owned<Command>(Editor &)> make;
        std::function<GuiWidget *&(Editor &)> entry;        ///< where the editor keeps the entry's widget, if it does
        std::function<EditorCommand *&(Editor &)> command;  ///< where the editor keeps the command, if it does
    };
    std::vector<Row> rows_;
};

template <class E>
class EditorRows : public EditorRowTable {
public:
    /// The rows of one menu.
    class Menu {
    public:
        /// The entry just added keeps its widget where `slot(editor)` says.
        template <class Slot>
        const Menu &entryIn(Slot slot) const {
            rows_->rows_.back().entry = [slot](Editor &editor) -> GuiWidget *& {
                return slot(static_cast<E &>(editor));
            };
            return *this;
        }
        /// The command just added is kept where `slot(editor)` says.
        template <class Slot>
        const Menu &commandIn(Slot slot) const {
            rows_->rows_.back().command = [slot](Editor &editor) -> EditorCommand *& {
                return slot(static_cast<E &>(editor));
            };
            return *this;
        }
        /// A command without a dialog: `worker(editor)`, returning nothing or its success; a script line's arguments
        /// are ignored.
        template <class W>
        const Menu &add(std::string_view title, MenuFlags flags, W worker) const {
            return addRow(title, flags, [worker](Editor &editor) -> Owned<Command> {
                return std::make_unique<PlainCommand>(
                    [&me = static_cast<E &>(editor), worker] { return detail::succeeded([&] { return worker(me); }); });
            });
        }
        /// A command with a dialog: `worker(editor, values...)`.
        template <class... V, class W>
        const Menu &add(std::string_view title, MenuFlags flags, Dialog<V...> dialog, W worker) const {
            return addRow(title, flags, [dialog = std::move(dialog), worker](Editor &editor) -> Owned<Command> {
                return dialogCommand(editor, dialog, worker);
            });
        }
        /// A command with a dialog that shows `shown.values(editor)` whenever it opens.
        template <class... V, class S, class W>
        const Menu &add(std::string_view title, MenuFlags flags, Dialog<V...> dialog, Prefill<S> shown,
                        W worker) const {
            return addRow(title, flags,
                          [dialog = std::move(dialog), shown = std::move(shown.values), worker](Editor &editor) {
                              auto command = dialogCommand(editor, dialog, worker);
                              command->setShownValues([&me = static_cast<E &>(editor), shown] { return shown(me); });
                              return Owned<Command>(std::move(command));
                          });
        }
        /// A command with a dialog that `dialog.make(editor)` gives on the command's first use.
        template <class F, class W>
        const Menu &add(std::string_view title, MenuFlags flags, DialogOfEditor<F> dialog, W worker) const {
            return addRow(title, flags, [make = std::move(dialog.make), worker](Editor &editor) -> Owned<Command> {
                return std::make_unique<CommandOnFirstUse>([&editor, make, worker]() -> Owned<Command> {
                    return dialogCommand(editor, make(static_cast<E &>(editor)), worker);
                });
            });
        }
        /// A command that writes a file chosen in a save dialog or named by a script line.
        template <class P, class W>
        const Menu &add(std::string_view title, MenuFlags flags, SaveFile<P, W> save) const {
            return addRow(title, flags, [save = std::move(save)](Editor &editor) -> Owned<Command> {
                auto &me = static_cast<E &>(editor);
                return std::make_unique<WriteCommand>(
                    Editor_commandHost(editor), save.title,
                    [&me, propose = save.propose](UiOutfile &dialog) { (void)UiOutfile_show(dialog, propose(me)); },
                    [&me, worker = save.worker](const MelderFile &file) {
                        return detail::succeeded([&] { return worker(me, file); });
                    });
            });
        }
        /// A command on a file that the user finds in the editor's own way and a script line names.
        template <class A, class W>
        const Menu &add(std::string_view title, MenuFlags flags, FileArgument<A, W> file) const {
            return addRow(title, flags, [file = std::move(file)](Editor &editor) -> Owned<Command> {
                auto &me = static_cast<E &>(editor);
                return std::make_unique<FileArgumentCommand>(
                    [&me, ask = file.ask] { return detail::succeeded([&] { return ask(me); }); },
                    [&me, worker = file.worker](const MelderFile &path) {
                        return detail::succeeded([&] { return worker(me, path); });
                    });
            });
        }
        /// A command of the editor's own kind.
        template <class F>
        const Menu &add(std::string_view title, MenuFlags flags, CommandOfEditor<F> command) const {
            return addRow(title, flags, [make = std::move(command.make)](Editor &editor) -> Owned<Command> {
                return make(static_cast<E &>(editor));
            });
        }
        /// A separator; its title is for scripts and readers only.
        const Menu &separator(std::string_view title) const { return addRow(title, {}, nullptr); }

    private:
        friend class EditorRows;
        Menu(EditorRows &rows, std::string title) : rows_(&rows), menu_(std::move(title)) {}
        template <class... V, class W>
        static std::unique_ptr<DialogCommand<V...>> dialogCommand(Editor &editor, const Dialog<V...> &dialog,
                                                                  const W &worker) {
            return std::make_unique<DialogCommand<V...>>(
                Editor_commandHost(editor), dialog, [&me = static_cast<E &>(editor), worker](const V &...values) {
                    return detail::succeeded([&] { return worker(me, values...); });
                });
        }
        const Menu &addRow(std::string_view title, MenuFlags flags,
                           std::function<Owned<Command>(Editor &)> make) const {
            rows_->rows_.push_back({menu_, std::string(title), flags, std::move(make), nullptr, nullptr});
            return *this;
        }
        EditorRows *rows_;
        std::string menu_;
    };

    /// The rows of the menu titled `title`, which is made when the editor has none of that title.
    Menu menu(std::string_view title) {
        rows_.push_back({std::string(title), {}, {}, nullptr, nullptr, nullptr});
        return Menu(*this, std::string(title));
    }
};

}  // namespace commands
