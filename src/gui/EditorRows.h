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
//              saveDialog("Write selection to WAV file", [](SoundEditor &me) { return proposedName(me, "wav"); }),
//              writeSelection);  // bool writeSelection(SoundEditor &, const MelderFile &)
//
// A dialog that shows values in force before it opens (the cursor, a setting) gets them from `prefill`, a function of
// the editor that gives a tuple of all the dialog's values in order (`keep` for a field that keeps what it shows). The
// rows of an editor class are built once; each editor installs them in `buildMenus` (`EditorRows::install`) and so
// makes commands of its own, which own its dialogs. The handler protocol is that of every command (`gui/Command.h`):
// the menu entry shows the dialog or runs the worker, OK runs it with the dialog's values, and a script line between
// "editor" and "endeditor" finds the command by title and fills the dialog from its arguments.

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

/// The save dialog of a command that writes a file: its title, and the name that it proposes, a function of the
/// editor.
template <class N>
struct SaveDialog {
    std::string title;
    N proposedName;
};
template <class N>
SaveDialog<N> saveDialog(std::string_view title, N proposedName) {
    return {std::string(title), std::move(proposedName)};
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
        std::function<GuiWidget *&(Editor &)> entry;  ///< where the editor keeps the entry's widget, if it does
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
        /// A command that writes a file: `worker(editor, file)` with the file chosen in the save dialog, or named by
        /// a script line (relative to the script's folder).
        template <class N, class W>
        const Menu &add(std::string_view title, MenuFlags flags, SaveDialog<N> dialog, W worker) const {
            return addRow(title, flags, [dialog = std::move(dialog), worker](Editor &editor) -> Owned<Command> {
                E &me = static_cast<E &>(editor);
                return std::make_unique<WriteCommand>(
                    Editor_commandHost(editor), dialog.title,
                    [&me, name = dialog.proposedName](UiOutfile &outfile) { (void)UiOutfile_show(outfile, name(me)); },
                    [&me, worker](const MelderFile &file) {
                        return detail::succeeded([&] { return worker(me, file); });
                    });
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
            rows_->rows_.push_back({menu_, std::string(title), flags, std::move(make), nullptr});
            return *this;
        }
        EditorRows *rows_;
        std::string menu_;
    };

    /// The rows of the menu titled `title`, which is made when the editor has none of that title.
    Menu menu(std::string_view title) {
        rows_.push_back({std::string(title), {}, {}, nullptr, nullptr});
        return Menu(*this, std::string(title));
    }
};

}  // namespace commands
