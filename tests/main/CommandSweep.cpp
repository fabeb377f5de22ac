// Every command that needs no person, run as a script line runs it on small objects of every class it takes: with the
// defaults of its dialog, then with each number field in turn at 0, -1, a huge value and undefined. Each run ends in
// success with an empty error stack or in failure with a message; the sanitizer build runs the same sweep for crashes,
// undefined behaviour and leaks. The commands are read from the registries and the objects from the fixtures, so that
// a library joins by registering its commands and adding rows for its classes.

#include "main/Fixtures.h"
#include "main/WholeProgram.h"

#include "shell/Actions.h"
#include "shell/CommandCalls.h"
#include "shell/Commands.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "shell/Picture.h"
#include "sound/Sound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int numberOfShards = 8;

/// A registered command and what it needs.
struct Row {
    std::string title;
    std::string where;                           ///< "Sound & Pitch" for an action, "Objects: New" for a fixed command
    std::vector<const ClassRecord *> selection;  ///< one class per object to select; empty for a fixed command
    CommandHandle command;
};

/// Rows that a sweep cannot answer, by the start of their titles: they wait for a person, play (a movie plays its
/// sound) or record; and "Run", which opens an experiment for a listener.
bool needsPersonOrDevice(const std::string &title) {
    if (title == "Run")  // an experiment waits for its listener
        return true;
    for (const char *prefix : {"Play", "Hum", "Record", "Sound recorder", "Movie"})
        if (title.starts_with(prefix))
            return true;
    return false;
}

/// Whether the title asks a question, whose answer replaces the Info text. (Other commands may add to it: a path
/// search lists the cells that it could not reach.)
bool asks(const std::string &title) {
    for (const char *prefix : {"Get ", "Is ", "Count ", "Report "})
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

/// Commands whose success leaves a failure on the error stack, for the script that runs them to stop at.
bool reportsThroughTheStack(const std::string &title) {
    return title == "Run script...";  // as the "execute" directive: the called script's failure stops the caller
}

/// Cases where a value merely asks for very long work, by title, field name and value, with the reason.
struct LongWork {
    std::string title, field, value, reason;
};
const std::vector<LongWork> &longWork() {
    static const std::vector<LongWork> cases = [] {
        std::vector<LongWork> all;
        const std::string huge = "9223372036854775807";
        for (const char *title :
             {"To Configuration (monotone mds)...", "To Configuration (i-spline mds)...",
              "To Configuration (interval mds)...", "To Configuration (ratio mds)...",
              "To Configuration (absolute mds)...", "To Configuration (kruskal)...", "To Configuration (indscal)..."}) {
            all.push_back({title, "Number of repetitions", huge, "that many scalings, one after the other"});
            all.push_back({title, "Maximum number of iterations", huge, "a scaling that need not converge"});
        }
        return all;
    }();
    return cases;
}

bool isLongWork(const std::string &title, const std::string &field, const std::string &value) {
    for (const LongWork &c : longWork())
        if (c.title == title && c.field == field && c.value == value)
            return true;
    return false;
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
            for (int k = 0; k < std::max(c.count, 1); k++)
                row.selection.push_back(c.klas);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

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

class CommandSweep : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() { (void)ensureProgram(); }
    void SetUp() override { clearProgram(); }
    void TearDown() override { clearProgram(); }

    /// Fills the list with the row's selection; false (with the classes noted) when a class has no fixture.
    bool fill(const Row &row) {
        for (const ClassRecord *klas : row.selection)
            if (!newFixture(*klas)) {
                unmade_.insert(std::string(klas->className) + ": " + Melder_getError());
                Melder_clearError();
                return false;
            }
        if (row.selection.empty() && !newFixture(classSound))  // the buttons under the list want a selection
            return false;
        lirbo_selectAll();
        lirbo_updateButtons();
        return true;
    }

    /// Whether the selection fits the row's action now.
    static bool fits(const Row &row) {
        if (row.selection.empty())
            return true;
        for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
            if (const Action &action = *lirbo_getAction(i); action.command == row.command && action.executable)
                return true;
        return false;
    }

    /// One run: a success with an empty error stack or a failure with a message.
    void run(const Row &row, const std::string &arguments) {
        clearProgram();
        if (!fill(row) || !fits(row)) {
            unfit_.insert(row.where + ": " + row.title);
            return;
        }
        const std::string what = row.where + ": \"" + row.title + "\" " + arguments;
        watchdog().start(what);
        std::fflush(stdout);
        // What an earlier command left in the Info text: a query's answer replaces it.
        const std::string earlier = "(an earlier line)\n";
        Melder_information("(an earlier line)");
        const int output = dup(STDOUT_FILENO);  // "Write to console" and its kind write whole objects there
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
        const bool succeeded = Command_dispatch(*row.command, UiSender::ofText(arguments));
        std::fflush(stdout);
        dup2(output, STDOUT_FILENO);
        close(output);
        watchdog().stop();
        runs_++;
        const std::string &info = Melder_getInfo();
        EXPECT_FALSE(succeeded && asks(row.title) && info != earlier && info.starts_with(earlier))
            << what << "\nanswered below the earlier Info text instead of replacing it:\n"
            << info;
        if (succeeded && !reportsThroughTheStack(row.title))
            EXPECT_FALSE(Melder_hasError()) << what << "\nsucceeded with " << Melder_getError();
        else
            EXPECT_TRUE(Melder_hasError()) << what << "\nfailed without a message";
        if (!succeeded && std::getenv("LIRBO_SWEEP_LOG"))
            std::printf("refused: %s: %s", what.c_str(), Melder_getError().c_str());
        refusals_ += !succeeded;
        clearProgram();
    }

    /// The row with its defaults and with each number field at each hard value.
    void sweep(const Row &row) {
        const std::string home = ensureProgram();
        if (dynamic_cast<commands::WriteCommand *>(row.command.get())) {
            std::filesystem::create_directories(home + "/written");
            return run(row, home + "/written/file");
        }
        if (dynamic_cast<commands::ReadCommand *>(row.command.get()))
            return run(row, home + "/absent file");
        UiForm *form = formOf(*row.command);
        if (!form)
            return run(row, "");
        const std::vector<std::string> defaults = defaultTexts(*form);
        run(row, argumentLine(defaults));
        size_t index = 0;
        for (const Owned<UiField> &field : form->field) {
            if (field->type == UI_LABEL)
                continue;
            const bool isReal = field->type == UI_REAL || field->type == UI_POSITIVE;
            const bool isInteger = field->type == UI_INTEGER || field->type == UI_NATURAL;
            if (isReal || isInteger)
                for (const char *value : {"0", "-1", isReal ? "1e300" : "9223372036854775807", "undefined"}) {
                    if (isLongWork(row.title, field->name, value))
                        continue;
                    std::vector<std::string> texts = defaults;
                    texts[index] = value;
                    run(row, argumentLine(texts));
                }
            index++;
        }
    }

    long runs_ = 0, refusals_ = 0;
    std::set<std::string> unmade_, unfit_;
};

TEST_P(CommandSweep, EveryCommandEndsInAResultOrAMessage) {
    (void)ensureProgram();
    std::vector<Row> rows = actionRows();
    const std::vector<Row> fixed = fixedRows();
    rows.insert(rows.end(), fixed.begin(), fixed.end());
    ASSERT_GT(rows.size(), 500u);
    long swept = 0;
    for (size_t i = size_t(GetParam()); i < rows.size(); i += numberOfShards) {
        sweep(rows[i]);
        swept++;
    }
    std::printf("%ld commands, %ld runs, %ld refused with a message\n", swept, runs_, refusals_);
    for (const std::string &klas : unmade_)
        std::printf("no fixture: %s\n", klas.c_str());
    for (const std::string &title : unfit_)
        std::printf("selection not satisfied: %s\n", title.c_str());
    EXPECT_TRUE(unmade_.empty());
}

INSTANTIATE_TEST_SUITE_P(Shards, CommandSweep, testing::Range(0, numberOfShards));

}  // namespace
