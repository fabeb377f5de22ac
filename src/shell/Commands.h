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

#include "gui/Command.h"
#include "gui/UiFile.h"
#include "gui/UiForm.h"
#include "shell/Actions.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "sys/Collection.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Error.h"

#include <functional>
#include <initializer_list>
#include <optional>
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

// The handler protocol (`gui/Command.h`), with the dialogs under the Objects window and an action's dialog checking
// that the selection still fits it.

/// The host of the object commands' dialogs.
const CommandHost &objectCommands();

template <class... V, class F>
CommandHandle withDialog(Dialog<V...> dialog, F &&action) {
    return std::make_shared<DialogCommand<V...>>(objectCommands(), std::move(dialog), std::forward<F>(action));
}
/// `current` and `older` are commands with a dialog.
CommandHandle withFallback(CommandHandle current, CommandHandle older);
/// A dialog of settings: before every showing, `show(form)` puts the settings in force into its fields; OK runs
/// `action(values...)`.
template <class... V, class S, class F>
CommandHandle settings(Dialog<V...> dialog, S show, F &&action) {
    auto command = std::make_shared<DialogCommand<V...>>(objectCommands(), std::move(dialog), std::forward<F>(action));
    command->setBeforeShowing(std::move(show));
    return command;
}
template <class F>
CommandHandle plain(F &&action) {
    return std::make_shared<PlainCommand>(std::forward<F>(action));
}
/// A command that reads a file: `action(file)` gives its success.
CommandHandle fileReader(std::string_view title, std::function<bool(const MelderFile &)> action);
/// A command that writes a file: the save dialog proposes "NAME.EXTENSION" from the selection (`lirbo_showOutfile`);
/// `action(file)` gives its success.
CommandHandle fileWriter(std::string_view title, std::string_view extension,
                         std::function<bool(const MelderFile &)> action);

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
namespace detail {
template <class R>
struct IsOptional : std::false_type {};
template <class R>
struct IsOptional<std::optional<R>> : std::true_type {};
/// The answer, or false for an empty optional one: the worker that gave none has said why on the error stack.
template <class R>
bool answered(const R &value, std::string_view unit) {
    if constexpr (IsOptional<R>::value) {
        if (!value)
            return false;
        answer(*value, unit);
    } else {
        answer(value, unit);
    }
    return true;
}
}  // namespace detail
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
/// Lists `worker(a, b, values...)` of the only selected `A` and `B` under `name(ownNameOfA, ownNameOfB, values...)`.
template <class A, class B, class W, class N, class... V>
bool convertThePair(const W &worker, const N &name, const V &...values) {
    A &a = onlySelected<A>();
    B &b = onlySelected<B>();
    Owned<Data> result = worker(a, b, values...);
    std::string resultName = result ? name(ownName(a), ownName(b), values...) : std::string();
    if (!publish(std::move(result), resultName))
        return false;
    return lirbo_updateSelection(), true;
}
/// Lists `worker(first, second, values...)` of the two selected `T`, the upper one in the list first, under
/// `name(ownNameOfFirst, ownNameOfSecond, values...)`.
template <class T, class W, class N, class... V>
bool convertTheTwo(const W &worker, const N &name, const V &...values) {
    const std::vector<long> two = selected<T>();
    Melder_assert(two.size() == 2);
    Owned<Data> result = worker(objectAt<T>(two[0]), objectAt<T>(two[1]), values...);
    std::string resultName =
        result ? name(lirbo_getObjectName(two[0]), lirbo_getObjectName(two[1]), values...) : std::string();
    if (!publish(std::move(result), resultName))
        return false;
    return lirbo_updateSelection(), true;
}
/// The name `name`, or the two names joined by "_" (one name when they are equal) when `name` is empty.
inline auto givenOrCombined(std::string name) {
    return [name = std::move(name)](const std::string &first, const std::string &second, const auto &...) {
        return !name.empty() ? name : first == second ? first : first + "_" + second;
    };
}
/// `pattern` with "%s" standing for the first name when `first` is set, else for the second.
inline auto afterOne(std::string pattern, bool first) {
    return [pattern = std::move(pattern), first](const std::string &a, const std::string &b, const auto &...) {
        return nameFromPattern(pattern, first ? a : b);
    };
}
/// `prefix` followed by the two names joined by "_".
inline auto prefixed(std::string prefix) {
    return [prefix = std::move(prefix)](const std::string &first, const std::string &second, const auto &...) {
        return prefix + first + "_" + second;
    };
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

/// The names of the kinds below: the result keeps its own name ("untitled" when it has none), or is listed under
/// the own names of the two joined by "_", also when they are equal.
inline constexpr auto resultsOwnName = [](const std::string &, const std::string &, const auto &...) {
    return std::string();
};
inline constexpr auto bothNames = [](const std::string &first, const std::string &second, const auto &...) {
    return first + "_" + second;
};

/// Conversion of the only selected `A` and `B` together: `worker(a, b, values...)`, listed under
/// `name(ownNameOfA, ownNameOfB, values...)`; an empty name keeps the result's own name.
template <class A, class B, class... V, class W, class N>
CommandHandle convertPairNamed(Dialog<V...> dialog, W worker, N name) {
    return withDialog(std::move(dialog), [worker, name](const V &...values) {
        return detail::convertThePair<A, B>(worker, name, values...);
    });
}
template <class A, class B, class W, class N>
CommandHandle convertPairNamed(W worker, N name) {
    return plain([worker, name] { return detail::convertThePair<A, B>(worker, name); });
}

/// Conversion of the two selected `T`, the upper one in the list first: `worker(first, second, values...)`, listed
/// under `name(ownNameOfFirst, ownNameOfSecond, values...)`; an empty name keeps the result's own name.
template <class T, class... V, class W, class N>
CommandHandle convertTwoNamed(Dialog<V...> dialog, W worker, N name) {
    return withDialog(std::move(dialog),
                      [worker, name](const V &...values) { return detail::convertTheTwo<T>(worker, name, values...); });
}
template <class T, class W, class N>
CommandHandle convertTwoNamed(W worker, N name) {
    return plain([worker, name] { return detail::convertTheTwo<T>(worker, name); });
}

/// Conversion of the only selected `A` and `B` together: `worker(a, b, values...)`, listed under `name`, or under the
/// two names joined by "_" (one name when they are equal) when `name` is empty.
template <class A, class B, class... V, class W>
CommandHandle convertPair(Dialog<V...> dialog, W worker, std::string_view name = {}) {
    return convertPairNamed<A, B>(std::move(dialog), worker, detail::givenOrCombined(std::string(name)));
}
template <class A, class B, class W>
CommandHandle convertPair(W worker, std::string_view name = {}) {
    return convertPairNamed<A, B>(worker, detail::givenOrCombined(std::string(name)));
}

/// Conversion of the only selected `A` and `B` together, as `convertPair`, listed under the name of one of them: the
/// `Source`, `A` or `B`, whose own name stands for "%s" in `pattern`.
template <class A, class B, class Source, class... V, class W>
CommandHandle convertPairNamedAfter(Dialog<V...> dialog, W worker, std::string_view pattern = "%s") {
    static_assert(std::is_same_v<Source, A> || std::is_same_v<Source, B>, "the result is named after A or B");
    return convertPairNamed<A, B>(std::move(dialog), worker,
                                  detail::afterOne(std::string(pattern), std::is_same_v<Source, A>));
}
template <class A, class B, class Source, class W>
CommandHandle convertPairNamedAfter(W worker, std::string_view pattern = "%s") {
    static_assert(std::is_same_v<Source, A> || std::is_same_v<Source, B>, "the result is named after A or B");
    return convertPairNamed<A, B>(worker, detail::afterOne(std::string(pattern), std::is_same_v<Source, A>));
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
    return convertTwoNamed<T>(std::move(dialog), worker, detail::prefixed(std::string(prefix)));
}
template <class T, class W>
CommandHandle convertTwo(W worker, std::string_view prefix = {}) {
    return convertTwoNamed<T>(worker, detail::prefixed(std::string(prefix)));
}

/// Conversion of all the selected `T` together: `worker(them)` of a `BorrowedList<const T>` in list order, listed
/// under `name`.
template <class T, class W>
CommandHandle convertAll(W worker, std::string_view name) {
    return plain([worker, name = std::string(name)] {
        BorrowedList<const T> all;
        for (long position : selected<T>())
            all.push_back(&objectAt<T>(position));
        if (!publish(worker(all), name))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// Creation: `worker(values...)` gives a new object, listed under the value of the dialog's field "Name", or under
/// its own name when the dialog has no such field.
template <class... V, class W>
CommandHandle create(Dialog<V...> dialog, W worker) {
    auto command = std::make_shared<std::weak_ptr<Command>>();
    auto handle = withDialog(std::move(dialog), [worker, command](const V &...values) {
        Owned<Data> result = worker(values...);
        auto self = std::static_pointer_cast<FormCommand>(command->lock());
        UiForm &form = self->form();
        std::string name = result && UiForm_findField(form, "Name") ? UiForm_getString(form, "Name") : std::string();
        if (!publish(std::move(result), name))
            return false;
        return lirbo_updateSelection(), true;
    });
    *command = handle;
    return handle;
}
/// Creation listed under `name(values...)`.
template <class... V, class W, class N>
CommandHandle createNamed(Dialog<V...> dialog, W worker, N name) {
    return withDialog(std::move(dialog), [worker, name](const V &...values) {
        Owned<Data> result = worker(values...);
        std::string resultName = result ? std::string(name(values...)) : std::string();
        if (!publish(std::move(result), resultName))
            return false;
        return lirbo_updateSelection(), true;
    });
}
/// Creation without a dialog: `worker()` gives a new object, listed under `name`.
template <class W>
CommandHandle create(W worker, std::string_view name) {
    return plain([worker, name = std::string(name)] {
        if (!publish(worker(), name))
            return false;
        return lirbo_updateSelection(), true;
    });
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
/// its unit ("--undefined--" without), a count with its unit text, a text as it is. A worker that answers with an
/// optional fails the command with no answer, its reason on the error stack.
template <class T, class... V, class W>
CommandHandle query(Dialog<V...> dialog, W worker, std::string_view unit = {}) {
    return withDialog(std::move(dialog), [worker, unit = std::string(unit)](const V &...values) {
        return detail::answered(worker(onlySelected<T>(), values...), unit);
    });
}
template <class... V, class W>
CommandHandle query(Dialog<V...> dialog, W worker, std::string_view unit = {}) {
    return query<detail::ObjectOf<W>>(std::move(dialog), worker, unit);
}
template <class T, class W>
CommandHandle query(W worker, std::string_view unit = {}) {
    return plain([worker, unit = std::string(unit)] { return detail::answered(worker(onlySelected<T>()), unit); });
}
template <class W>
CommandHandle query(W worker, std::string_view unit = {}) {
    return query<detail::ObjectOf<W>>(worker, unit);
}

/// Query of the only selected `A` and `B` together: the answer of `worker(a, b, values...)`, as `query` gives it.
template <class A, class B, class... V, class W>
CommandHandle queryPair(Dialog<V...> dialog, W worker, std::string_view unit = {}) {
    return withDialog(std::move(dialog), [worker, unit = std::string(unit)](const V &...values) {
        return detail::answered(worker(onlySelected<A>(), onlySelected<B>(), values...), unit);
    });
}
template <class A, class B, class W>
CommandHandle queryPair(W worker, std::string_view unit = {}) {
    return plain([worker, unit = std::string(unit)] {
        return detail::answered(worker(onlySelected<A>(), onlySelected<B>()), unit);
    });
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
template <class T, class W>
CommandHandle drawEach(W worker) {
    return plain([worker] {
        beginDrawing();
        const bool ok = forEachSelected<T>(
            [&](long, T &me) { return detail::succeeded([&] { return worker(me, pictureGraphics()); }); });
        endDrawing();
        return ok;
    });
}
template <class W>
CommandHandle drawEach(W worker) {
    return drawEach<detail::ObjectOf<W>>(worker);
}

/// Drawing of the only selected `A` and `B` together: `worker(a, b, graphics, values...)` into the Picture,
/// returning nothing or its success; the selection stays.
template <class A, class B, class... V, class W>
CommandHandle drawPair(Dialog<V...> dialog, W worker) {
    return withDialog(std::move(dialog), [worker](const V &...values) {
        beginDrawing();
        const bool ok = detail::succeeded(
            [&] { return worker(onlySelected<A>(), onlySelected<B>(), pictureGraphics(), values...); });
        endDrawing();
        return ok;
    });
}
template <class A, class B, class W>
CommandHandle drawPair(W worker) {
    return plain([worker] {
        beginDrawing();
        const bool ok =
            detail::succeeded([&] { return worker(onlySelected<A>(), onlySelected<B>(), pictureGraphics()); });
        endDrawing();
        return ok;
    });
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
    return std::make_shared<ReadCommand>(objectCommands(), std::string(title), [reader](const MelderFile &file) {
        if (!publish(reader(file), MelderFile_name(file)))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// Writing the only selected `T`: `writer(object, file)` gives its success. An empty extension proposes the class name.
template <class T, class W>
CommandHandle writeFile(std::string_view title, std::string_view extension, W writer) {
    return std::make_shared<WriteCommand>(
        objectCommands(), std::string(title),
        [extension = std::string(extension)](UiOutfile &dialog) { (void)lirbo_showOutfile(dialog, extension); },
        [writer](const MelderFile &file) { return static_cast<bool>(writer(onlySelected<T>(), file)); });
}
template <class W>
CommandHandle writeFile(std::string_view title, std::string_view extension, W writer) {
    return writeFile<detail::ObjectOf<W>>(title, extension, writer);
}

/// Reading into what is no object (the Picture): `reader(file)` gives its success.
template <class W>
CommandHandle openFile(std::string_view title, W reader) {
    return std::make_shared<ReadCommand>(objectCommands(), std::string(title), [reader](const MelderFile &file) {
        if (!reader(file))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// Writing what is no object (the Picture): `writer(file)` gives its success; the save dialog proposes `proposedName`.
template <class W>
CommandHandle saveFile(std::string_view title, std::string_view proposedName, W writer) {
    return std::make_shared<WriteCommand>(
        objectCommands(), std::string(title),
        [proposedName = std::string(proposedName)](UiOutfile &dialog) { (void)UiOutfile_show(dialog, proposedName); },
        [writer](const MelderFile &file) { return static_cast<bool>(writer(file)); });
}

/// True in a run with the windows; false, after the message `withoutWindows`, in a run without them (a script from the
/// command line), for a command that cannot do without them.
[[nodiscard]] bool haveWindows(std::string_view withoutWindows);

/// Editing: for each selected `T`, `make(parent, fullName, object, lastSelectedSound)`, or `make(parent, fullName,
/// object)` for an editor that shows no sound, gives a new editor (null when it failed), attached to its entry. An
/// editor that needs the windows, which a run without them (a script from the
/// command line) has not, names the message `withoutWindows` that the command then fails with.
template <class T, class W>
CommandHandle edit(W make, std::string_view withoutWindows = {}) {
    return plain([make, withoutWindows = std::string(withoutWindows)] {
        if (!withoutWindows.empty() && !haveWindows(withoutWindows))
            return false;
        Data *sound = nullptr;
        for (long i = 1; i <= lirbo_numberOfObjects(); i++)
            if (lirbo_object(i).selected && lirbo_object(i).klas().className == std::string_view("Sound"))
                sound = lirbo_object(i).object.get();
        if (!forEachSelected<T>([&](long position, T &me) {
                Editor *editor = nullptr;
                if constexpr (std::is_invocable_v<const W &, GuiWidget *, const std::string &, T &>)
                    editor = make(Commands_dialogParent(), lirbo_object(position).fullName, me);
                else
                    editor = make(Commands_dialogParent(), lirbo_object(position).fullName, me, sound);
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

/// A submenu header of the dynamic menu. Its title is its words padded with blanks to the width that its menus have
/// always shown: the entries placed after a header, and the script lines and buttons files that name one, use the
/// padded title, so that the blanks are part of its name.
struct MenuHeader {
    std::string_view title;
    constexpr operator std::string_view() const { return title; }
};

/// The headers that several libraries share.
namespace headers {
/// Those of the statistics, the speech-signal tools and the neural nets.
inline constexpr MenuHeader query{"Query -                "};
inline constexpr MenuHeader draw{"Draw -                 "};
inline constexpr MenuHeader modify{"Modify -               "};
inline constexpr MenuHeader analyse{"Analyse -              "};
inline constexpr MenuHeader extract{"Extract -"};
/// The query header in the width of the phonetics library's menus, which the grammars and the listening experiments'
/// results keep.
inline constexpr MenuHeader phoneticsQuery{"Query -          "};
/// The phonetics library's header of the syntheses from a table, after which other libraries place theirs.
inline constexpr MenuHeader tableSynthesize{"Synthesize -     "};
}  // namespace headers

/// Registers actions for one combination of classes and counts.
class ActionRows {
public:
    ActionRows(std::initializer_list<ClassCount> classes);
    /// A command; a plain number for `flags` is the depth.
    void add(std::string_view title, RowFlags flags, CommandHandle command, std::string_view after = {}) const;
    /// A submenu title, a label, or a separator ("-" title), by what follows it; placed like `add`.
    void header(std::string_view title, RowFlags flags = {}, std::string_view after = {}) const;

private:
    std::array<ClassCount, 4> classes_{};
};

/// Registers fixed commands in one menu of one window.
class MenuRows {
public:
    MenuRows(std::string_view window, std::string_view menu) : window_(window), menu_(menu) {}
    GuiWidget *add(std::string_view title, RowFlags flags, CommandHandle command, std::string_view after = {}) const;
    /// A submenu, or a separator ("-" title).
    GuiWidget *header(std::string_view title, RowFlags flags = {}) const;

private:
    std::string window_, menu_;
};

}  // namespace commands
