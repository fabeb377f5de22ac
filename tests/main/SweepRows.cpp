/*
 * Builds the list of commands that a sweep runs, and gives the steps for running one of them.
 * sweptRows gathers the object actions and the fixed menu commands, minus scripts and those that
 * need a person or a device. For each row a caller goes through fillSelection, then selectionFits,
 * then runQuietly, because each step relies on the object list that the one before left behind.
 * Nothing here empties that list, so the caller does so between rows.
 */
#include "main/SweepRows.h"

#include "main/Fixtures.h"
#include "main/WholeProgram.h"

#include "shell/Actions.h"
#include "shell/CommandCalls.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "sound/Sound.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

/// Rows that a sweep cannot answer, by the start of their titles: they wait for a person, play (a movie plays its
/// sound) or record; and "Run", which opens an experiment for a listener.
bool needsPersonOrDevice(const std::string &title) {
    if (title == "Run")  // an experiment waits for its listener
        return true;
    // These match as prefixes, so a longer title such as "Play part..." is left out too, whereas
    // "Run" above has to be the whole title.
    for (const char *prefix : {"Play", "Hum", "Record", "Sound recorder", "Movie"})
        if (title.starts_with(prefix))
            return true;
    return false;
}

/// Fixed commands left out, by title, with the reason.
const std::vector<std::pair<std::string, std::string>> &fixedLeftOut() {
    static const std::vector<std::pair<std::string, std::string>> titles{
        {"Quit", "ends the program"},
        {"Print...", "shows the printer's dialog"},
        {"PostScript settings...", "shows its dialog from a script too: the settings are the user's"},
        {"Open Lirbo script...", "shows a file dialog from a script too"},
    };
    return titles;
}

std::vector<Row> actionRows() {
    std::vector<Row> rows;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++) {
        const Action &action = *lirbo_getAction(i);
        if (!action.command || action.isScript())
            continue;
        if (needsPersonOrDevice(action.title)) {
            if (std::getenv("LIRBO_SWEEP_LOG"))
                std::printf("left out: action \"%s\"\n", action.title.c_str());
            continue;
        }
        Row row{action.title, {}, {}, action.command};
        for (const ClassCount &c : action.classes) {
            if (!c.klas)
                continue;
            row.where += (row.where.empty() ? "" : " & ") + std::string(c.klas->className);
            // A count of 0 still puts one object in the selection: classes A with count 0 and B
            // with count 2 give "A & B" and the selection A, B, B.
            for (int k = 0; k < std::max(c.count, 1); k++)
                row.selection.push_back(c.klas);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// These rows keep an empty selection, which fillSelection answers with a single Sound and
// selectionFits accepts without a look at the actions.
std::vector<Row> fixedRows() {
    std::vector<Row> rows;
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
        const MenuCommand &item = *lirbo_getMenuCommand(i);
        if (!item.command || item.isScript() || (item.window != "Objects" && item.window != "Picture"))
            continue;
        bool leftOut = needsPersonOrDevice(item.title);
        for (const auto &[title, reason] : fixedLeftOut())
            leftOut |= item.title == title;
        if (leftOut && std::getenv("LIRBO_SWEEP_LOG"))
            std::printf("left out: %s: %s \"%s\"\n", item.window.c_str(), item.menu.c_str(), item.title.c_str());
        if (!leftOut)
            rows.push_back({item.title, item.window + ": " + item.menu, {}, item.command});
    }
    return rows;
}

}  // namespace

// The order matters: ScreenAndPrint shares the rows out by index, shard 3 taking rows 3, 35, 67
// and so on, so it must come out the same in every shard's process.
std::vector<Row> sweptRows() {
    std::vector<Row> rows = actionRows();
    const std::vector<Row> fixed = fixedRows();
    rows.insert(rows.end(), fixed.begin(), fixed.end());
    return rows;
}

// On false, objects made before the failure stay in the list. With a shape, each entry of
// shapeClass becomes a copy of it instead of a fixture.
bool fillSelection(const Row &row, std::set<std::string> &unmade, const Data *shape, const ClassRecord *shapeClass) {
    for (const ClassRecord *klas : row.selection)
        if (shape && klas == shapeClass) {
            if (!lirbo_newObject(Data_copy(*shape), "odd"))
                return false;
        } else if (!newFixture(*klas)) {
            unmade.insert(std::string(klas->className) + ": " + Melder_getError());
            Melder_clearError();
            return false;
        }
    if (row.selection.empty() && !newFixture(classSound))  // the buttons under the list want a selection
        return false;
    // This selects whatever the list holds, so an object left from an earlier row would join the
    // selection.
    lirbo_selectAll();
    lirbo_updateButtons();
    return true;
}

// Compares commands, not titles, so one executable action with the row's command is enough.
bool selectionFits(const Row &row) {
    if (row.selection.empty())
        return true;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        if (const Action &action = *lirbo_getAction(i); action.command == row.command && action.executable)
            return true;
    return false;
}

bool runQuietly(const Row &row, const std::string &arguments, const std::string &what) {
    watchdog().start(what);
    // Text already buffered must go out before the descriptor is switched, or it would vanish into
    // /dev/null.
    std::fflush(stdout);
    const int output = dup(STDOUT_FILENO);  // "Write to console" and its kind write whole objects there
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    close(nowhere);
    bool succeeded = false;
    std::string thrown;
    try {
        succeeded = Command_dispatch(*row.command, UiSender::ofText(arguments));
    } catch (const std::exception &failure) {
        thrown = failure.what();
    }
    // Flushed while the descriptor still points to /dev/null; otherwise the command's buffered
    // output would appear on the restored stdout.
    std::fflush(stdout);
    dup2(output, STDOUT_FILENO);
    close(output);
    watchdog().stop();
    // Reported only now that stdout is back, so that the failure message can be seen.
    if (!thrown.empty()) {
        ADD_FAILURE() << what << "\nthrew " << thrown;
        Melder_clearError();
        return Melder_error("The command threw {}.", thrown);
    }
    return succeeded;
}
