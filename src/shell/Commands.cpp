/*
 * Holds the parts of the command rows that need no template: the host of the object commands'
 * dialogs, factories for several kinds of command, the naming and listing of results, and the
 * registration of rows. A factory wraps an action in a command, and `ActionRows` or `MenuRows`
 * passes that to the action or menu table. When the command runs, its result goes through
 * `publish` or `answer`. The dialog parent is the one piece of changeable state kept here.
 */
#include "shell/Commands.h"

#include "gui/UiFile.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

namespace {

// Null until `Commands_setDialogParent` is called; `haveWindows` takes null to mean a run without
// windows.
GuiWidget *theDialogParent = nullptr;

/// The check of every OK, Apply and save of a command's dialog, however the dialog was first made: an action's
/// selection must still fit it; a fixed command has none to fit.
bool selectionStillFits(Command *command) {
    // Searches by address at every check, since one command can serve several actions. The first
    // match will do, because `lirbo_checkSelection` is given the command and not the position.
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        if (lirbo_getAction(i)->command.get() == command)
            return lirbo_checkSelection(command);
    return true;
}

}  // namespace

void Commands_setDialogParent(GuiWidget *parent) {
    theDialogParent = parent;
}

GuiWidget *Commands_dialogParent() {
    return theDialogParent;
}

namespace commands {

namespace {

/// Object commands' dialogs stand under the Objects window; each OK, Apply and save checks that an action's selection
/// still fits it (a fixed command has none to fit).
class ObjectCommands final : public CommandHost {
public:
    GuiWidget *dialogParent() const override { return theDialogParent; }
    std::optional<UiAllowExecution> allowExecution(Command &registered) const override {
        // Holds a bare pointer: the command owns its dialog, and a shared handle kept by that
        // dialog would make a cycle that frees neither.
        return UiAllowExecution{[command = &registered] { return selectionStillFits(command); }};
    }
};

}  // namespace

bool haveWindows(std::string_view withoutWindows) {
    if (theDialogParent)
        return true;
    return Melder_error("{}", withoutWindows);
}

const CommandHost &objectCommands() {
    static const ObjectCommands host;
    return host;
}

CommandHandle fileReader(std::string_view title, std::function<bool(const MelderFile &)> action) {
    return std::make_shared<ReadCommand>(objectCommands(), std::string(title), std::move(action));
}

CommandHandle fileWriter(std::string_view title, std::string_view extension,
                         std::function<bool(const MelderFile &)> action) {
    // The title and the extension are copied because the views may be gone by the time the dialog
    // is shown.
    return std::make_shared<WriteCommand>(
        objectCommands(), std::string(title),
        [extension = std::string(extension)](UiOutfile &dialog) { (void)lirbo_showOutfile(dialog, extension); },
        std::move(action));
}

CommandHandle withFallback(CommandHandle current, CommandHandle older) {
    auto currentForm = std::dynamic_pointer_cast<FormCommand>(std::move(current));
    auto olderForm = std::dynamic_pointer_cast<FormCommand>(std::move(older));
    // A command of a kind without a form casts to null and stops here, at registration, instead of
    // at its first use.
    Melder_assert(currentForm && olderForm);
    return std::make_shared<FallbackCommand>(std::move(currentForm), std::move(olderForm));
}

namespace detail {

std::string nameFromPattern(std::string_view pattern, std::string_view sourceName) {
    if (pattern.empty())
        return std::string(sourceName);
    std::string name;
    for (size_t i = 0; i < pattern.size(); i++) {
        // A lone "%" is kept, also at the very end, and an inserted name is not searched again:
        // "%s_50%" with the source a gives "a_50%".
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            name += sourceName;
            i++;
        } else {
            name += pattern[i];
        }
    }
    return name;
}

Data &onlySelectedObject(const ClassRecord &klas) {
    Data *object = lirbo_onlySelectedOfClass(klas);
    // Descendants count only when nothing of the exact class is selected. Two objects of the exact
    // class therefore end in the assertion, not in a descendant being picked.
    if (!object && lirbo_countSelected(klas) == 0)
        object = lirbo_onlySelectedMemberOfClass(klas);
    Melder_assert(object);
    return *object;
}

std::string combinedName(const Data &first, const Data &second) {
    const std::string one = ownName(first), two = ownName(second);
    return one == two ? one : one + "_" + two;
}

}  // namespace detail

bool publish(Owned<Data> result, std::string_view name) {
    return lirbo_newObject(std::move(result), name) != 0;
}

void answer(double value, std::string_view unit) {
    Melder_informationReal(value, unit);
}

void answer(long value, std::string_view unit) {
    Melder_information("{}{}", value, std::string(unit));
}

void answer(int value, std::string_view unit) {
    // The cast selects the overload for long; without it this function would call itself without
    // end.
    answer(static_cast<long>(value), unit);
}

void answer(bool value, std::string_view unit) {
    answer(static_cast<long>(value), unit);
}

// Text workers must return std::string: a const char * would go to the bool overload, since C++
// prefers that conversion, and be answered as 1.
void answer(const std::string &value, std::string_view) {
    Melder_information("{}", value);
}

std::string ownName(const Data &object) {
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        if (lirbo_object(i).object.get() == &object)
            return lirbo_getObjectName(i);
    return {};
}

CommandHandle helpPage(std::string_view page) {
    return plain([page = std::string(page)] {
        Melder_help(page);
        return lirbo_updateSelection(), true;
    });
}

CommandHandle hint(std::string_view text) {
    return plain([text = std::string(text)] {
        Melder_information("{}", text);
        return true;
    });
}

ActionRows::ActionRows(std::initializer_list<ClassCount> classes) {
    // Places not given keep their default value, and a fifth class makes `at` throw.
    size_t i = 0;
    for (const ClassCount &c : classes)
        classes_.at(i++) = c;
}

void ActionRows::add(std::string_view title, RowFlags flags, CommandHandle command, std::string_view after) const {
    lirbo_addAction(classes_, title, after, flags, std::move(command));
}

void ActionRows::header(std::string_view title, RowFlags flags, std::string_view after) const {
    lirbo_addAction(classes_, title, after, flags, nullptr);
}

GuiWidget *MenuRows::add(std::string_view title, RowFlags flags, CommandHandle command, std::string_view after) const {
    return lirbo_addMenuCommand(window_, menu_, title, after, flags, std::move(command));
}

GuiWidget *MenuRows::header(std::string_view title, RowFlags flags) const {
    return lirbo_addMenuCommand(window_, menu_, title, {}, flags, nullptr);
}

}  // namespace commands
