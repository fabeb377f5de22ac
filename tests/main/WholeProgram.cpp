#include "main/Program.h"

#include "main/WholeProgram.h"

#include "gui/GuiApp.h"
#include "shell/Actions.h"
#include "shell/Commands.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "shell/Picture.h"
#include "shell/Startup.h"
#include "support/Messages.h"
#include "support/RemovedAtTheEnd.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <thread>

#include <sys/resource.h>

namespace {

std::vector<LibraryRegistration> theRegistrations;

std::vector<ActionRow> actionRows() {
    std::vector<ActionRow> rows;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++) {
        const Action &action = *lirbo_getAction(i);
        std::string selection;
        for (const ClassCount &entry : action.classes)
            if (entry.klas)
                selection += (selection.empty() ? "" : " & ") + std::string(entry.klas->className) +
                             (entry.count ? " " + std::to_string(entry.count) : "");
        rows.push_back({selection, action.title});
    }
    return rows;
}

std::vector<MenuRow> menuRows() {
    std::vector<MenuRow> rows;
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++)
        if (const MenuCommand &command = *lirbo_getMenuCommand(i); command.window == "Objects")
            rows.push_back({command.menu, command.title});
    return rows;
}

/// The rows of `after` that `before` lacks (as many of each as it lacks), in the order of `after`.
template <class Row>
std::vector<Row> rowsAdded(const std::vector<Row> &before, const std::vector<Row> &after) {
    std::vector<Row> old = before, added;
    for (const Row &row : after)
        if (auto found = std::find(old.begin(), old.end(), row); found != old.end())
            old.erase(found);
        else
            added.push_back(row);
    return added;
}

/// Runs the libraries' initialisers as `lirbo_initLibraries` does, but in that order of the list's positions (all of
/// them, as listed, when it is empty), keeping what each adds and what it complains of.
void registerLibraries(const std::vector<size_t> &order) {
    std::vector<const LibraryInitialiser *> libraries;
    for (size_t i = 0; i < lirbo_libraries().size(); i++)
        libraries.push_back(&lirbo_libraries()[order.empty() ? i : order.at(i)]);
    for (const LibraryInitialiser *listed : libraries) {
        const LibraryInitialiser &library = *listed;
        LibraryRegistration &registration = theRegistrations.emplace_back();
        registration.name = library.name;
        const messages::Collected<messages::Warning> warnings;
        const messages::Collected<messages::Error> errors;  // a refused row is shown at once: not in a box here
        const std::vector<ActionRow> actionsBefore = actionRows();
        const std::vector<MenuRow> menuCommandsBefore = menuRows();
        Melder_clearError();
        lirbo_initLibrary(library);
        registration.complaints += warnings.all("\n") + errors.all("\n") + Melder_getError();
        Melder_clearError();
        const std::vector<ActionRow> actionsAfter = actionRows();
        registration.added = rowsAdded(actionsBefore, actionsAfter);
        registration.removed = rowsAdded(actionsAfter, actionsBefore);
        registration.menuCommands = rowsAdded(menuCommandsBefore, menuRows());
    }
}

std::string startProgram(const std::vector<size_t> &order = {}) {
    const char *homes = std::getenv("LIRBO_TEST_HOMES");  // where the test runner wants them, else with the rest
    std::string home = ((homes && *homes ? std::filesystem::path(homes) : std::filesystem::temp_directory_path()) /
                        "lirbo-home-XXXXXX")
                           .string();
    if (!mkdtemp(home.data()))
        std::abort();
    removeAtTheEnd(home);
    std::filesystem::current_path(home);  // what a command writes to a name without a folder goes there too
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", home.c_str(), 1);  // no running copy of the program is seen from here
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_LOGGING_RULES", "default.warning=false", 1);
    static char name[] = "lirbo-test";
    static char *arguments[] = {name, nullptr};
    lirbo_setLogo(lirbo_aboutPictureWidth_mm, lirbo_aboutPictureHeight_mm, lirbo_drawAboutPicture);
    lirbo_init("Lirbo", 1, arguments);
    registerLibraries(order);
    // An assertion or other fatal error ends the test at once with its text, instead of waiting for a click.
    Melder_setFatalProcedure([](const std::string &text) { std::fprintf(stderr, "%s\n", text.c_str()); });
    Melder_setWarningProcedure([](const std::string &) {});
    Melder_setErrorProcedure([](const std::string &) {});
    Melder_setPauseProcedure([](const std::string &) { return true; });
    Melder_setInformationProcedure([](const std::string &, size_t) {});
    Melder_setProgressDisplays(nullptr, nullptr);
    lirbo_start();
    Melder_clearError();
    return home;
}

}  // namespace

constexpr rlim_t theMemoryLimit = rlim_t(4) << 30;  // bytes: far beyond any fixture, well below any machine

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer reserves far more address space than any limit would allow: there, a single allocation beyond
// what the limit leaves fails instead, as a failing allocation does in the other builds, where the program's own code,
// libraries and threads take about a gigabyte of the limit. (A failing `new` still ends the process there: sizes from
// dialogs are refused before anything of their size is made with it.)
extern "C" const char *__asan_default_options() {
    return "allocator_may_return_null=1:max_allocation_size_mb=3072";
}
#endif

void limitMemory() {
#ifndef __SANITIZE_ADDRESS__
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > theMemoryLimit) {
        limit.rlim_cur = theMemoryLimit;
        setrlimit(RLIMIT_AS, &limit);
    }
#endif
}

std::vector<const char *> hardNumberTexts(bool isReal, bool beyond32BitsForReals) {
    if (isReal && !beyond32BitsForReals)
        return {"0", "-1", "1e300", "4.9e-324", "undefined"};
    if (isReal)
        return {"0", "-1", "1e300", "4.9e-324", "undefined", "2147483648", "-2147483649"};
    return {"0", "-1", "9223372036854775807", "undefined", "2147483648", "-2147483649"};
}

std::vector<const char *> oddShapeNumberTexts(bool isReal) {
    if (isReal)
        return {"1", "0", "-1", "2147483648", "undefined", "1e300", "4.9e-324"};
    return {"1", "0", "-1", "2147483648", "undefined", "9223372036854775807"};
}

void clearProgram() {
    lirbo_removeAllObjects();
    if (Picture *picture = lirbo_picture_get())
        Picture_erase(*picture);
    Melder_clearInfo();
    Melder_clearError();
    GuiApp_freeDestroyedWidgets();  // the menus that selections rebuilt, which the event loop frees between commands
}

const std::vector<LibraryRegistration> &libraryRegistrations() {
    (void)ensureProgram();
    return theRegistrations;
}

std::vector<ActionRow> startProgramInOrder(const std::vector<size_t> &order, std::string &complaints) {
    (void)startProgram(order);
    for (const LibraryRegistration &library : theRegistrations)
        complaints += library.complaints;
    return actionRows();
}

std::vector<ActionRow> actionRowsOfTheProgram() {
    (void)ensureProgram();
    return actionRows();
}

const std::string &ensureProgram() {
    static const std::string home = startProgram();
    return home;
}

std::vector<std::string> defaultTexts(const UiForm &form) {
    std::vector<std::string> texts;
    for (const Owned<UiField> &field : form.field) {
        switch (field->type) {
        case UI_LABEL: continue;
        case UI_BOOLEAN: texts.push_back(field->integerDefaultValue ? "yes" : "no"); break;
        case UI_RADIO:
        case UI_OPTIONMENU: texts.push_back(field->options.at(size_t(field->integerDefaultValue - 1)).name); break;
        case UI_ENUM: texts.push_back(field->enumeration->names[size_t(field->integerDefaultValue)]); break;
        case UI_LIST: texts.push_back(field->strings.at(size_t(field->integerDefaultValue - 1))); break;
        case UI_REAL:
        case UI_POSITIVE:
        case UI_INTEGER:
        case UI_NATURAL:
            texts.push_back(field->stringDefaultValue.substr(0, field->stringDefaultValue.find(" (")));
            break;
        default: texts.push_back(field->stringDefaultValue);
        }
    }
    return texts;
}

std::string argumentLine(const std::vector<std::string> &texts) {
    std::string line;
    for (size_t i = 0; i < texts.size(); i++) {
        if (i > 0)
            line += ' ';
        if (i + 1 == texts.size()) {
            line += texts[i];
            continue;
        }
        line += '"';
        for (char c : texts[i])
            line += c == '"' ? std::string("\"\"") : std::string(1, c);
        line += '"';
    }
    return line;
}

UiForm *formOf(Command &command) {
    if (auto *fallback = dynamic_cast<commands::FallbackCommand *>(&command))
        return &fallback->current().form();
    if (auto *formCommand = dynamic_cast<commands::FormCommand *>(&command))
        return &formCommand->form();
    return nullptr;
}

Watchdog::Watchdog() {
    std::thread([this] {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
            std::lock_guard lock(mutex_);
            if (running_ && std::chrono::steady_clock::now() - start_ > std::chrono::seconds(60)) {
                std::fprintf(stderr, "Endless or far too slow: %s\n", what_.c_str());
                std::abort();
            }
        }
    }).detach();
}

void Watchdog::start(std::string what) {
    std::lock_guard lock(mutex_);
    what_ = std::move(what), start_ = std::chrono::steady_clock::now(), running_ = true;
}

void Watchdog::stop() {
    std::lock_guard lock(mutex_);
    running_ = false;
}

Watchdog &watchdog() {
    static Watchdog theWatchdog;
    return theWatchdog;
}
