#pragma once

// Commands as rows: a title, a dialog and a worker. The kinds of command (convert, create, modify, query, draw, read,
// write, edit, help, hint) each carry out the handler protocol, the walk over the selection, the naming and the
// publishing once; a row names its kind, its dialog's fields and its worker, and the fields reach the worker typed
// and in order, so that a row that does not fit its worker does not compile:
//
//     using namespace commands;
//     ActionRows sound{{classSound}};
//     sound.add("To Pitch...", 1,
//               convertEach(dialog("Sound: To Pitch", help("Sound: To Pitch..."),
//                                  real("Time step (s)", "0.0 (= auto)"),
//                                  positive("Pitch floor (Hz)", "75.0"),
//                                  positive("Pitch ceiling (Hz)", "600.0")),
//                           Sound_to_Pitch));
//     ActionRows oneSound{{classSound, 1}};
//     oneSound.add("Get intensity (dB)", 1, query(Sound_getIntensity_dB, "dB"));
//
// A dialog's form is made on the command's first use, and its widgets when it is first shown. A script line's
// arguments are parsed into the form first and the worker runs after, so the two failures stay apart.

#include "gui/UiFile.h"
#include "gui/UiForm.h"
#include "shell/Actions.h"
#include "shell/Command.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "sys/files/MelderFile.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class Graphics;
struct Editor;

/// The window under which command dialogs appear (the Objects window); null: forms build no dialog.
void Commands_setDialogParent(GuiWidget *parent);
GuiWidget *Commands_dialogParent();

namespace commands {

// Fields

/// A field of the dialog whose value reaches the worker as a `V`.
template <class V>
struct Field {
    UiFieldSpec spec;
    V (*read)(const UiField &field);
};

/// A text in the dialog, which reaches no worker.
struct LabelField {
    UiFieldSpec spec;
};

namespace detail {
inline double realOf(const UiField &f) {
    return f.realValue;
}
inline long integerOf(const UiField &f) {
    return f.integerValue;
}
inline bool booleanOf(const UiField &f) {
    return f.integerValue != 0;
}
inline std::string stringOf(const UiField &f) {
    return f.stringValue;
}
}  // namespace detail

inline Field<double> real(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_real(label, defaultText), detail::realOf};
}
/// A real number above 0.
inline Field<double> positive(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_positive(label, defaultText), detail::realOf};
}
inline Field<long> integer(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_integer(label, defaultText), detail::integerOf};
}
/// A whole number above 0.
inline Field<long> natural(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_natural(label, defaultText), detail::integerOf};
}
inline Field<std::string> word(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_word(label, defaultText), detail::stringOf};
}
inline Field<std::string> sentence(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_sentence(label, defaultText), detail::stringOf};
}
/// A text of several lines; `name` is the field's name.
inline Field<std::string> text(std::string_view name, std::string_view defaultText) {
    return {UiFieldSpec_text(name, defaultText), detail::stringOf};
}
/// A colour: the number 0 to 15 of a named colour, or a grey value between 0 and 1.
inline Field<double> colour(std::string_view label, std::string_view defaultText) {
    return {UiFieldSpec_colour(label, defaultText), detail::realOf};
}
inline Field<bool> boolean(std::string_view label, bool defaultValue) {
    return {UiFieldSpec_boolean(label, defaultValue), detail::booleanOf};
}
/// The 1-based number of the chosen button.
inline Field<long> radio(std::string_view label, long defaultButton, std::vector<std::string> buttons) {
    return {UiFieldSpec_radio(label, defaultButton, std::move(buttons)), detail::integerOf};
}
/// The 1-based number of the chosen item.
inline Field<long> optionMenu(std::string_view label, long defaultItem, std::vector<std::string> items) {
    return {UiFieldSpec_optionMenu(label, defaultItem, std::move(items)), detail::integerOf};
}
/// The text of the chosen button.
inline Field<std::string> radioText(std::string_view label, long defaultButton, std::vector<std::string> buttons) {
    return {UiFieldSpec_radio(label, defaultButton, std::move(buttons)),
            [](const UiField &f) { return f.options[static_cast<size_t>(f.integerValue - 1)].name; }};
}
/// The button chosen as a value of `E`: the first button is `E(0)`, the next `E(1)` and so on (with `long`, a code
/// counted from 0).
template <class E>
Field<E> choice(std::string_view label, long defaultButton, std::vector<std::string> buttons) {
    return {UiFieldSpec_radio(label, defaultButton, std::move(buttons)),
            [](const UiField &f) { return static_cast<E>(f.integerValue - 1); }};
}
/// A value of an enumerated type by its names.
template <class E>
Field<E> enumeration(std::string_view label, const Enumeration &names, E defaultValue) {
    return {UiFieldSpec_enum(label, names, static_cast<long>(defaultValue)),
            [](const UiField &f) { return static_cast<E>(f.integerValue); }};
}
/// The 1-based position of the chosen string.
inline Field<long> list(std::string_view label, std::vector<std::string> strings, long defaultPosition) {
    return {UiFieldSpec_list(label, std::move(strings), defaultPosition), detail::integerOf};
}
/// A line of text in the dialog; `name` is "" or "label".
inline LabelField label(std::string_view name, std::string_view text) {
    return {UiFieldSpec_label(name, text)};
}

// Dialogs

/// The manual page of a dialog's Help button; empty for none.
struct Help {
    std::string page;
};
inline Help help(std::string_view page) {
    return {std::string(page)};
}
inline Help noHelp() {
    return {};
}

/// Fields that go into dialogs together, in order: the pieces that many dialogs share. In `dialog(...)` a group
/// stands for its fields.
template <class... Parts>
struct Fields {
    std::tuple<Parts...> parts;
};

namespace detail {
template <class Part>
std::tuple<Part> partsOf(Part part) {
    return {std::move(part)};
}
template <class... Parts>
std::tuple<Parts...> partsOf(Fields<Parts...> group) {
    return std::move(group.parts);
}
template <class Tuple>
struct FieldsOf;
template <class... Parts>
struct FieldsOf<std::tuple<Parts...>> {
    using type = Fields<Parts...>;
};
}  // namespace detail

/// These fields and the fields of these groups, in order, as one group.
template <class... Parts>
auto fields(Parts... parts) {
    auto all = std::tuple_cat(detail::partsOf(std::move(parts))...);
    return typename detail::FieldsOf<decltype(all)>::type{std::move(all)};
}

/// A dialog whose fields give the values `V...` in order.
template <class... V>
struct Dialog {
    std::string title;
    Help help;
    std::vector<UiFieldSpec> specs;
    std::vector<long> valueFields;  ///< the 0-based field of each value
    std::tuple<V (*)(const UiField &)...> readers;
};

namespace detail {
template <class V>
std::tuple<V> valueType(const Field<V> &);
std::tuple<> valueType(const LabelField &);
template <class... Parts>
using ValuesOf = decltype(std::tuple_cat(valueType(std::declval<Parts>())...));

template <class Tuple>
struct DialogOf;
template <class... V>
struct DialogOf<std::tuple<V...>> {
    using type = Dialog<V...>;
};

template <class V>
auto readerOf(const Field<V> &field) {
    return std::make_tuple(field.read);
}
inline std::tuple<> readerOf(const LabelField &) {
    return {};
}
template <class V>
void noteValueField(std::vector<long> &valueFields, long index, const Field<V> &) {
    valueFields.push_back(index);
}
inline void noteValueField(std::vector<long> &, long, const LabelField &) {}

template <class... Parts>
auto dialogOf(std::string_view title, Help help, const Parts &...parts) -> typename DialogOf<ValuesOf<Parts...>>::type {
    typename DialogOf<ValuesOf<Parts...>>::type result;
    result.title = std::string(title);
    result.help = std::move(help);
    long index = 0;
    ((result.specs.push_back(parts.spec), noteValueField(result.valueFields, index++, parts)), ...);
    result.readers = std::tuple_cat(readerOf(parts)...);
    return result;
}
}  // namespace detail

/// The dialog titled `title` with these fields (and groups of fields) in order.
template <class... Parts>
auto dialog(std::string_view title, Help help, Parts... parts) {
    return std::apply([&](const auto &...all) { return detail::dialogOf(title, std::move(help), all...); },
                      fields(std::move(parts)...).parts);
}

// The handler protocol, written once

/// A command with a dialog. No sender: the dialog is shown. A text: the arguments fill the form, then the command
/// runs. Its own dialog: the command runs with the form's values.
class FormCommand : public Command {
public:
    bool run(const UiSender &sender) override;
    /// The form, made on the first call.
    UiForm &form();
    /// Before every showing of the dialog, `fill` puts the values in force into its fields (a settings dialog).
    void setBeforeShowing(std::function<void(UiForm &)> fill) { beforeShowing_ = std::move(fill); }
    /// The command that is registered in this one's place, whose registrations the selection check of the dialog
    /// looks for; this one itself unless it serves another.
    void setRegistered(Command &registered) { registered_ = &registered; }

protected:
    FormCommand(std::string title, Help help, std::vector<UiFieldSpec> specs);
    /// The command itself, with the confirmed values in the form.
    [[nodiscard]] virtual bool execute() = 0;

private:
    std::string title_;
    Help help_;
    std::vector<UiFieldSpec> specs_;
    Owned<UiForm> form_;
    std::function<void(UiForm &)> beforeShowing_;
    Command *registered_ = this;
};

/// A command with a dialog that runs `action` with the dialog's values.
template <class... V>
class DialogCommand final : public FormCommand {
public:
    using Action = std::function<bool(const V &...)>;
    DialogCommand(Dialog<V...> dialog, Action action)
        : FormCommand(std::move(dialog.title), std::move(dialog.help), std::move(dialog.specs)),
          valueFields_(std::move(dialog.valueFields)), readers_(dialog.readers), action_(std::move(action)) {}

private:
    bool execute() override { return callWithValues(std::index_sequence_for<V...>{}); }
    template <size_t... I>
    bool callWithValues(std::index_sequence<I...>) {
        UiForm &f = form();
        return action_(std::get<I>(readers_)(*f.field[static_cast<size_t>(valueFields_[I])])...);
    }
    std::vector<long> valueFields_;
    std::tuple<V (*)(const UiField &)...> readers_;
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
    ReadCommand(std::string title, std::function<bool(const MelderFile &)> action)
        : title_(std::move(title)), action_(std::move(action)) {}
    bool run(const UiSender &sender) override;

private:
    std::string title_;
    std::function<bool(const MelderFile &)> action_;
    Owned<UiInfile> dialog_;
};

/// A command that writes the selection to a file: a save dialog proposing "NAME.EXTENSION", or `proposedName` when
/// that is given, whatever is selected; a path from a script line.
class WriteCommand final : public Command {
public:
    WriteCommand(std::string title, std::string extension, std::function<bool(const MelderFile &)> action,
                 std::string proposedName = {})
        : title_(std::move(title)), extension_(std::move(extension)), proposedName_(std::move(proposedName)),
          action_(std::move(action)) {}
    bool run(const UiSender &sender) override;

private:
    std::string title_, extension_, proposedName_;
    std::function<bool(const MelderFile &)> action_;
    Owned<UiOutfile> dialog_;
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
    /// The command whose dialog users see.
    FormCommand &current() const { return *current_; }

private:
    std::shared_ptr<FormCommand> current_, older_;
};

template <class... V, class F>
CommandHandle withDialog(Dialog<V...> dialog, F &&action) {
    return std::make_shared<DialogCommand<V...>>(std::move(dialog), std::forward<F>(action));
}
/// `current` and `older` are commands with a dialog.
CommandHandle withFallback(CommandHandle current, CommandHandle older);
/// A dialog of settings: before every showing, `show(form)` puts the settings in force into its fields; OK runs
/// `action(values...)`.
template <class... V, class S, class F>
CommandHandle settings(Dialog<V...> dialog, S show, F &&action) {
    auto command = std::make_shared<DialogCommand<V...>>(std::move(dialog), std::forward<F>(action));
    command->setBeforeShowing(std::move(show));
    return command;
}
template <class F>
CommandHandle plain(F &&action) {
    return std::make_shared<PlainCommand>(std::forward<F>(action));
}

// The selection

/// The positions of the selected entries whose class is `T` or a descendant, in list order.
template <class T>
std::vector<long> selected() {
    std::vector<long> positions;
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        if (lirbo_object(i).selected && Thing_member(*lirbo_object(i).object, classOf<T>()))
            positions.push_back(i);
    return positions;
}
template <class T>
T &objectAt(long position) {
    return static_cast<T &>(*lirbo_object(position).object);
}
namespace detail {
/// The object of the only selected entry of exactly that class or, when no selected entry is of exactly that class,
/// of the only selected one of a descendant; not one is a programming error.
Data &onlySelectedObject(const ClassRecord &klas);
/// The own names of the entries of the two objects joined by "_", or one name when they are equal.
std::string combinedName(const Data &first, const Data &second);
}  // namespace detail

/// The only selected object of exactly class `T` or else of a descendant (a worker shared by several classes, or two
/// related classes selected together, as a Matrix and a Sound); the registration guarantees one.
template <class T>
T &onlySelected() {
    return static_cast<T &>(detail::onlySelectedObject(classOf<T>()));
}

/// The own name of a listed object (its entry's name without the class name); empty for an object not in the list.
std::string ownName(const Data &object);

// The pieces of which the row kinds below are made, for handlers that no kind fits.

/// Puts a result into the object list under `name`; false when the list refused it or the worker failed (a null
/// result, with the reason on the error stack). The caller updates the selection once all results are in.
bool publish(Owned<Data> result, std::string_view name);
/// Writes a query's answer to the Info window: a number with its unit ("--undefined--" without), a count with its
/// unit text, a truth as 1 or 0, a text as it is.
void answer(double value, std::string_view unit);
void answer(long value, std::string_view unit);
void answer(int value, std::string_view unit);
void answer(bool value, std::string_view unit);
void answer(const std::string &value, std::string_view unit);
/// Calls `perObject` for each selected `T`; false as soon as one fails.
template <class T, class F>
bool forEachSelected(F &&perObject) {
    for (long position : selected<T>())
        if (!perObject(position, objectAt<T>(position)))
            return false;
    return true;
}

namespace detail {
template <class W>
struct FirstArgument;
template <class R, class A, class... Rest>
struct FirstArgument<R (*)(A, Rest...)> {
    using type = std::remove_cvref_t<A>;
};
template <class W>
using ObjectOf = typename FirstArgument<W>::type;

/// A name pattern: "%s" stands for the source's own name.
std::string nameFromPattern(std::string_view pattern, std::string_view sourceName);
/// Lists `worker(a, b, values...)` of the only selected `A` and `B` under `name`, or under their names combined.
template <class A, class B, class W, class... V>
bool convertThePair(const W &worker, const std::string &name, const V &...values) {
    A &a = onlySelected<A>();
    B &b = onlySelected<B>();
    if (!publish(worker(a, b, values...), name.empty() ? combinedName(a, b) : name))
        return false;
    return lirbo_updateSelection(), true;
}
/// Lists `worker(a, b, values...)` of the only selected `A` and `B` under `pattern`, "%s" standing for the own name
/// of the one that is the `Source`.
template <class A, class B, class Source, class W, class... V>
bool convertThePairNamedAfter(const W &worker, const std::string &pattern, const V &...values) {
    static_assert(std::is_same_v<Source, A> || std::is_same_v<Source, B>, "the result is named after A or B");
    A &a = onlySelected<A>();
    B &b = onlySelected<B>();
    const Data &source = std::is_same_v<Source, A> ? static_cast<const Data &>(a) : static_cast<const Data &>(b);
    if (!publish(worker(a, b, values...), nameFromPattern(pattern, ownName(source))))
        return false;
    return lirbo_updateSelection(), true;
}
/// Succeeds for a worker that returns nothing, else tells its boolean.
template <class F>
bool succeeded(F &&call) {
    if constexpr (std::is_void_v<std::invoke_result_t<F>>)
        return call(), true;
    else
        return static_cast<bool>(call());
}
}  // namespace detail

/// The drawing protocol: the Picture's `Graphics`, framed by beginning and ending a drawing.
Graphics &pictureGraphics();
void beginDrawing();
void endDrawing();

// The kinds

/// Conversion: for each selected `T`, `worker(object, values...)` gives a new object, listed under `name` ("%s" is
/// the source's own name; empty is the source's own name).
template <class T, class... V, class W>
CommandHandle convertEach(Dialog<V...> dialog, W worker, std::string_view name = {}) {
    return withDialog(std::move(dialog), [worker, name = std::string(name)](const V &...values) {
        if (!forEachSelected<T>([&](long position, T &me) {
                return publish(worker(me, values...), detail::nameFromPattern(name, lirbo_object(position).name()));
            }))
            return false;
        return lirbo_updateSelection(), true;
    });
}
template <class... V, class W>
CommandHandle convertEach(Dialog<V...> dialog, W worker, std::string_view name = {}) {
    return convertEach<detail::ObjectOf<W>>(std::move(dialog), worker, name);
}
template <class T, class W>
CommandHandle convertEach(W worker, std::string_view name = {}) {
    return plain([worker, name = std::string(name)] {
        if (!forEachSelected<T>([&](long position, T &me) {
                return publish(worker(me), detail::nameFromPattern(name, lirbo_object(position).name()));
            }))
            return false;
        return lirbo_updateSelection(), true;
    });
}
template <class W>
CommandHandle convertEach(W worker, std::string_view name = {}) {
    return convertEach<detail::ObjectOf<W>>(worker, name);
}

/// Conversion of the only selected `A` and `B` together: `worker(a, b, values...)`, listed under `name`, or under the
/// two names joined by "_" (one name when they are equal) when `name` is empty.
template <class A, class B, class... V, class W>
CommandHandle convertPair(Dialog<V...> dialog, W worker, std::string_view name = {}) {
    return withDialog(std::move(dialog), [worker, name = std::string(name)](const V &...values) {
        return detail::convertThePair<A, B>(worker, name, values...);
    });
}
template <class A, class B, class W>
CommandHandle convertPair(W worker, std::string_view name = {}) {
    return plain([worker, name = std::string(name)] { return detail::convertThePair<A, B>(worker, name); });
}

/// Conversion of the only selected `A` and `B` together, as `convertPair`, listed under the name of one of them: the
/// `Source`, `A` or `B`, whose own name stands for "%s" in `pattern`.
template <class A, class B, class Source, class... V, class W>
CommandHandle convertPairNamedAfter(Dialog<V...> dialog, W worker, std::string_view pattern = "%s") {
    return withDialog(std::move(dialog), [worker, pattern = std::string(pattern)](const V &...values) {
        return detail::convertThePairNamedAfter<A, B, Source>(worker, pattern, values...);
    });
}
template <class A, class B, class Source, class W>
CommandHandle convertPairNamedAfter(W worker, std::string_view pattern = "%s") {
    return plain([worker, pattern = std::string(pattern)] {
        return detail::convertThePairNamedAfter<A, B, Source>(worker, pattern);
    });
}

/// Conversion as `convertEach`, listed under `name(sourceName, values...)`.
template <class T, class... V, class W, class N>
CommandHandle convertEachNamed(Dialog<V...> dialog, W worker, N name) {
    return withDialog(std::move(dialog), [worker, name](const V &...values) {
        if (!forEachSelected<T>([&](long position, T &me) {
                Owned<Data> result = worker(me, values...);
                std::string resultName = result ? name(lirbo_object(position).name(), values...) : std::string();
                return publish(std::move(result), resultName);
            }))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// Conversion of the two selected `T`, the upper one in the list first: `worker(first, second, values...)`, listed
/// under `prefix` followed by their own names joined by "_".
template <class T, class... V, class W>
CommandHandle convertTwo(Dialog<V...> dialog, W worker, std::string_view prefix = {}) {
    return withDialog(std::move(dialog), [worker, prefix = std::string(prefix)](const V &...values) {
        const std::vector<long> two = selected<T>();
        Melder_assert(two.size() == 2);
        if (!publish(worker(objectAt<T>(two[0]), objectAt<T>(two[1]), values...),
                     prefix + lirbo_getObjectName(two[0]) + "_" + lirbo_getObjectName(two[1])))
            return false;
        return lirbo_updateSelection(), true;
    });
}
template <class T, class W>
CommandHandle convertTwo(W worker, std::string_view prefix = {}) {
    return plain([worker, prefix = std::string(prefix)] {
        const std::vector<long> two = selected<T>();
        Melder_assert(two.size() == 2);
        if (!publish(worker(objectAt<T>(two[0]), objectAt<T>(two[1])),
                     prefix + lirbo_getObjectName(two[0]) + "_" + lirbo_getObjectName(two[1])))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// Creation: `worker(values...)` gives a new object, listed under the value of the dialog's field "Name".
template <class... V, class W>
CommandHandle create(Dialog<V...> dialog, W worker) {
    auto command = std::make_shared<std::weak_ptr<Command>>();
    auto handle = withDialog(std::move(dialog), [worker, command](const V &...values) {
        Owned<Data> result = worker(values...);
        auto self = std::static_pointer_cast<FormCommand>(command->lock());
        std::string name = result ? UiForm_getString(self->form(), "Name") : std::string();
        if (!publish(std::move(result), name))
            return false;
        return lirbo_updateSelection(), true;
    });
    *command = handle;
    return handle;
}

/// Modification in place: `worker(object, values...)` for each selected `T`, returning nothing or its success; the
/// object's editors are told.
template <class T, class... V, class W>
CommandHandle modifyEach(Dialog<V...> dialog, W worker) {
    return withDialog(std::move(dialog), [worker](const V &...values) {
        if (!forEachSelected<T>([&](long, T &me) {
                bool ok = detail::succeeded([&] { return worker(me, values...); });
                if (ok)
                    lirbo_dataChanged(me);
                return ok;
            }))
            return false;
        return lirbo_updateSelection(), true;
    });
}
template <class T, class W>
CommandHandle modifyEach(W worker) {
    return plain([worker] {
        if (!forEachSelected<T>([&](long, T &me) {
                bool ok = detail::succeeded([&] { return worker(me); });
                if (ok)
                    lirbo_dataChanged(me);
                return ok;
            }))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// A formula applied in place: `worker(object, values...)` for each selected `T`, from the last in the list up to the
/// first. The object's editors are told even when it fails, since the cells done before the failure keep their new
/// values; the command fails as soon as the error stack is not empty.
template <class T, class... V, class W>
CommandHandle formulaEach(Dialog<V...> dialog, W worker) {
    return withDialog(std::move(dialog), [worker](const V &...values) {
        const std::vector<long> positions = selected<T>();
        for (auto position = positions.rbegin(); position != positions.rend(); ++position) {
            T &me = objectAt<T>(*position);
            const bool ok = detail::succeeded([&] { return worker(me, values...); });
            lirbo_dataChanged(me);
            if (!ok || Melder_hasError())
                return false;
        }
        return lirbo_updateSelection(), true;
    });
}

/// Query of the only selected `T`: the answer of `worker(object, values...)` replaces the Info text, a number with
/// its unit ("--undefined--" without), a count with its unit text, a text as it is.
template <class T, class... V, class W>
CommandHandle query(Dialog<V...> dialog, W worker, std::string_view unit = {}) {
    return withDialog(std::move(dialog), [worker, unit = std::string(unit)](const V &...values) {
        answer(worker(onlySelected<T>(), values...), unit);
        return true;
    });
}
template <class... V, class W>
CommandHandle query(Dialog<V...> dialog, W worker, std::string_view unit = {}) {
    return query<detail::ObjectOf<W>>(std::move(dialog), worker, unit);
}
template <class T, class W>
CommandHandle query(W worker, std::string_view unit = {}) {
    return plain([worker, unit = std::string(unit)] {
        answer(worker(onlySelected<T>()), unit);
        return true;
    });
}
template <class W>
CommandHandle query(W worker, std::string_view unit = {}) {
    return query<detail::ObjectOf<W>>(worker, unit);
}

/// Drawing: `worker(object, graphics, values...)` for each selected `T` into the Picture, returning nothing or its
/// success (a worker that refuses its values draws nothing and fails the command); the selection stays.
template <class T, class... V, class W>
CommandHandle drawEach(Dialog<V...> dialog, W worker) {
    return withDialog(std::move(dialog), [worker](const V &...values) {
        beginDrawing();
        const bool ok = forEachSelected<T>(
            [&](long, T &me) { return detail::succeeded([&] { return worker(me, pictureGraphics(), values...); }); });
        endDrawing();
        return ok;
    });
}
template <class... V, class W>
CommandHandle drawEach(Dialog<V...> dialog, W worker) {
    return drawEach<detail::ObjectOf<W>>(std::move(dialog), worker);
}

/// Drawing without an object: `worker(graphics, values...)` into the Picture, returning nothing or its success.
template <class... V, class W>
CommandHandle draw(Dialog<V...> dialog, W worker) {
    return withDialog(std::move(dialog), [worker](const V &...values) {
        beginDrawing();
        const bool ok = detail::succeeded([&] { return worker(pictureGraphics(), values...); });
        endDrawing();
        if (ok)
            lirbo_updateSelection();
        return ok;
    });
}
template <class W>
CommandHandle draw(W worker) {
    return plain([worker] {
        beginDrawing();
        const bool ok = detail::succeeded([&] { return worker(pictureGraphics()); });
        endDrawing();
        if (ok)
            lirbo_updateSelection();
        return ok;
    });
}

/// Reading: `reader(file)` gives a new object, listed under the file's name.
template <class W>
CommandHandle readFile(std::string_view title, W reader) {
    return std::make_shared<ReadCommand>(std::string(title), [reader](const MelderFile &file) {
        if (!publish(reader(file), MelderFile_name(file)))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// Writing the only selected `T`: `writer(object, file)` gives its success. An empty extension proposes the class name.
template <class T, class W>
CommandHandle writeFile(std::string_view title, std::string_view extension, W writer) {
    return std::make_shared<WriteCommand>(std::string(title), std::string(extension), [writer](const MelderFile &file) {
        return static_cast<bool>(writer(onlySelected<T>(), file));
    });
}
template <class W>
CommandHandle writeFile(std::string_view title, std::string_view extension, W writer) {
    return writeFile<detail::ObjectOf<W>>(title, extension, writer);
}

/// Reading into what is no object (the Picture): `reader(file)` gives its success.
template <class W>
CommandHandle openFile(std::string_view title, W reader) {
    return std::make_shared<ReadCommand>(std::string(title), [reader](const MelderFile &file) {
        if (!reader(file))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// Writing what is no object (the Picture): `writer(file)` gives its success; the save dialog proposes `proposedName`.
template <class W>
CommandHandle saveFile(std::string_view title, std::string_view proposedName, W writer) {
    return std::make_shared<WriteCommand>(
        std::string(title), std::string(), [writer](const MelderFile &file) { return static_cast<bool>(writer(file)); },
        std::string(proposedName));
}

/// Editing: for each selected `T`, `make(parent, fullName, object, lastSelectedSound)` gives a new editor (null when
/// it failed), attached to its entry.
template <class T, class W>
CommandHandle edit(W make) {
    return plain([make] {
        Data *sound = nullptr;
        for (long i = 1; i <= lirbo_numberOfObjects(); i++)
            if (lirbo_object(i).selected && lirbo_object(i).klas().className == std::string_view("Sound"))
                sound = lirbo_object(i).object.get();
        if (!forEachSelected<T>([&](long position, T &me) {
                Editor *editor = make(Commands_dialogParent(), lirbo_object(position).fullName, me, sound);
                return lirbo_installEditor(editor, position);
            }))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// Help: opens the manual on that page.
CommandHandle helpPage(std::string_view page);
/// A hint for a command that the user looks for in the wrong place: the text goes to the Info window.
CommandHandle hint(std::string_view text);

// Registration

/// The flags of a hidden row at that depth.
constexpr uint32_t hidden(int depth = 0) {
    return lirbo_HIDDEN | lirbo_depth(depth);
}

/// Registers actions for one combination of classes and counts.
class ActionRows {
public:
    ActionRows(std::initializer_list<ClassCount> classes);
    /// A command; `flags` below 8 is the depth.
    void add(std::string_view title, uint32_t flags, CommandHandle command, std::string_view after = {}) const;
    /// A submenu title, a label, or a separator ("-" title), by what follows it.
    void header(std::string_view title, uint32_t flags = 0) const;

private:
    std::array<ClassCount, 4> classes_{};
};

/// Registers fixed commands in one menu of one window.
class MenuRows {
public:
    MenuRows(std::string_view window, std::string_view menu) : window_(window), menu_(menu) {}
    GuiWidget *add(std::string_view title, uint32_t flags, CommandHandle command, std::string_view after = {}) const;
    /// A submenu, or a separator ("-" title).
    GuiWidget *header(std::string_view title, uint32_t flags = 0) const;

private:
    std::string window_, menu_;
};

}  // namespace commands
