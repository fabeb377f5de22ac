/*
 * Turns the user's changes to the menus into command lines and, at a later start, executes those
 * lines again. The writer begins a string with a comment header, lets the two save functions
 * append to it and writes the result in one go. Each save function goes through its table twice,
 * first for numbered script entries and then for built-in ones that the user hid or showed. Table
 * positions count from 1.
 */
#include "shell/ButtonsFile.h"

#include "shell/Actions.h"
#include "shell/Execute.h"
#include "shell/MenuCommands.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include <algorithm>

namespace {

/// A text in double quotes, in which each double quote is doubled.
std::string quoted(std::string_view text) {
    std::string result = "\"";
    for (char c : text) {
        result += c;
        // The quote itself is already in, so this adds its twin: a"b comes out as "a""b".
        if (c == '"')
            result += '"';
    }
    return result + '"';
}

/// The class name as a word of a line; two double quotes for an absent class.
std::string classWord(const ClassRecord *klas) {
    return klas ? klas->className : "\"\"";
}

/// A text with a line end would split its line, and the rest would run as a command of its own at the next start.
bool fitsOnOneLine(std::initializer_list<std::string_view> texts) {
    return std::none_of(texts.begin(), texts.end(),
                        [](std::string_view text) { return text.find_first_of("\n\r") != std::string_view::npos; });
}

}  // namespace

void lirbo_saveMenuCommands(std::string &text) {
    const long n = lirbo_getNumberOfMenuCommands();
    long maximum = 0;
    for (long i = 1; i <= n; i++)
        maximum = std::max(maximum, lirbo_getMenuCommand(i)->sequenceNumber);
    // Going by number puts a script entry behind any earlier one that its `after` names, which
    // then exists on replay. Gaps do no harm: with numbers 1 and 4 the loop tries 2 and 3 as well
    // and adds nothing.
    for (long number = 1; number <= maximum; number++) {
        for (long i = 1; i <= n; i++) {
            const MenuCommand &entry = *lirbo_getMenuCommand(i);
            if (entry.sequenceNumber != number || entry.hidden || entry.window.empty())
                continue;
            if (entry.menu.empty() || entry.title.empty())
                continue;
            if (fitsOnOneLine({entry.window, entry.menu, entry.title, entry.after, entry.script}))
                text += "Add menu command... " + quoted(entry.window) + " " + quoted(entry.menu) + " " +
                        quoted(entry.title) + " " + quoted(entry.after) + " " + std::to_string(entry.depth) + " " +
                        entry.script + "\n";
            // The number is done, even when a line end kept its entry out of the text.
            break;
        }
    }
    for (long i = 1; i <= n; i++) {
        const MenuCommand &entry = *lirbo_getMenuCommand(i);
        // Script entries belong to the pass above. A numbered one that is hidden gets no line in
        // either pass, so the file keeps no trace of it.
        if (!entry.changedByUser || entry.window.empty() || entry.menu.empty() || entry.title.empty() ||
            entry.sequenceNumber != 0 || entry.isScript())
            continue;
        if (fitsOnOneLine({entry.window, entry.menu, entry.title}))
            text += std::string(entry.hidden ? "Hide" : "Show") + " menu command... " + quoted(entry.window) + " " +
                    quoted(entry.menu) + " " + entry.title + "\n";
    }
}

void lirbo_saveActions(std::string &text) {
    const long n = lirbo_getNumberOfActions();
    long maximum = 0;
    for (long i = 1; i <= n; i++)
        maximum = std::max(maximum, lirbo_getAction(i)->sequenceNumber);
    for (long number = 1; number <= maximum; number++) {
        for (long i = 1; i <= n; i++) {
            const Action &action = *lirbo_getAction(i);
            if (action.sequenceNumber != number || action.hidden || action.title.empty())
                continue;
            if (fitsOnOneLine({action.title, action.after, action.script})) {
                text += "Add action command...";
                // Three pairs are written even for a single class, so that the title is always the
                // seventh argument.
                for (size_t c = 0; c < 3; c++)
                    text += " " + classWord(action.classes[c].klas) + " " + std::to_string(action.classes[c].count);
                text += " " + quoted(action.title) + " " + quoted(action.after) + " " + std::to_string(action.depth) +
                        " " + action.script + "\n";
            }
            break;
        }
    }
    for (long i = 1; i <= n; i++) {
        const Action &action = *lirbo_getAction(i);
        if (!action.changedByUser || action.title.empty() || action.sequenceNumber != 0 || action.isScript())
            continue;
        if (!fitsOnOneLine({action.title}))
            continue;
        text += std::string(action.hidden ? "Hide" : "Show") + " action command...";
        for (size_t c = 0; c < 3; c++)
            text += " " + classWord(action.classes[c].klas);
        text += " " + action.title + "\n";
    }
}

bool lirbo_writeButtonsFile(const MelderFile &file, std::string_view programName) {
    // Leaving the old file alone counts as success, so the caller has no error to report.
    if (lirbo_phase() < 3)
        return true;
    std::string text = "# Buttons (1).\n"
                       "# This file is generated automatically when you quit the " +
                       std::string(programName) +
                       " program.\n"
                       "# It contains the buttons that you added interactively to the fixed or dynamic menus,\n"
                       "# and the buttons that you hid or showed.\n\n";
    lirbo_saveMenuCommands(text);
    lirbo_saveActions(text);
    // The access matters to the next start: `MelderFile_readOwnText` refuses a file that another
    // user could have written.
    return MelderFile_writeText(file, text, OutputFile::Access::userOnly);
}

void lirbo_replayButtonsFile(const MelderFile &file) {
    // An error left from before would pass for a failed read in the check below.
    Melder_clearError();
    // Its lines run as commands: a file that another user could have written is shown, and nothing of it runs.
    const std::optional<std::string> text = MelderFile_readOwnText(file);
    if (!text && Melder_hasError())
        Melder_flushError();
    if (text) {
        std::string_view rest = *text;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            const std::string_view line = rest.substr(0, end);
            // Without the test for npos, end + 1 would wrap around to 0 and the last line would
            // run forever. For "a\nb" the lines are a, with b as the rest, and then b, with an
            // empty rest that ends the loop.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            if (!lirbo_executeCommand(nullptr, line))
                Melder_clearError();
        }
    }
    Melder_clearError();
}
