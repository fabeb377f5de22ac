/*
 * Keeps a script's variables and labels, evaluates its expressions, splices in include files and
 * carries out command lines. `Interpreter_executeCommandLine` strips the prefixes of a line and
 * hands the rest, by its first character, to `executeTitle`, `executeDirective` or
 * `shellDirective`. What needs the shell goes through the shared pointer `theCommands`, which is
 * set from outside and may be null; then those lines fail with a message. Expressions are compiled
 * and then run by `runFormula`, with a cache that the caller may lend. Failures leave a message
 * through `Melder_error` and come back as false, null or 0.
 */
#include "shell/Interpreter.h"

#include "shell/ScriptCommands.h"
#include "shell/ScriptForm.h"
#include "shell/ScriptRun.h"

#include "sys/Numbers.h"
#include "sys/files/MelderFile.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/melder/System.h"
#include "sys/text/NUMstrings.h"

#include <cmath>
#include <cstdlib>

namespace {

// Borrowed, not owned: the object must live for as long as it is installed here. Null until
// `ScriptCommands_set` is called.
ScriptCommands *theCommands = nullptr;

// ASCII only and independent of the locale, so a line that starts with an accented letter, a digit
// or a blank counts as a command title, not as a directive.
bool isLowerCase(char c) {
    return c >= 'a' && c <= 'z';
}

/// Whether "(=" stands outside the double quotes of text constants.
bool hasUnquotedParenthesisEquals(std::string_view text) {
    // A doubled quote inside a text constant toggles this twice, which leaves the state as it was.
    bool inQuotes = false;
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && text[i] == '(' && i + 1 < text.size() && text[i + 1] == '=')
            return true;
    }
    return false;
}

// Returns true when the name may be used, and false with a message when it is reserved: the result
// is the opposite of what the name suggests, so callers test for `!refusedName (...)`.
bool refusedName(std::string_view name) {
    if (name == "e")
        return Melder_error("You cannot use 'e' as the name of a variable (e is the constant 2.71...).");
    if (name == "pi")
        return Melder_error("You cannot use 'pi' as the name of a variable (pi is the constant 3.14...).");
    if (name == "undefined")
        return Melder_error("You cannot use 'undefined' as the name of a variable.");
    return true;
}

/// Makes the interpreter current for as long as one command line runs, and puts back whichever was current before,
/// since a command may run another script.
class ScopedCurrentInterpreter : Pinned {
public:
    // `saved_` is read before the new interpreter is set, so nested scopes unwind in the right
    // order; `interpreter` may be null.
    explicit ScopedCurrentInterpreter(Interpreter *interpreter) : saved_(UiInterpreter_get()) {
        UiInterpreter_set(interpreter);
    }
    ~ScopedCurrentInterpreter() { UiInterpreter_set(saved_); }

private:
    Interpreter *saved_;
};

}  // namespace

void ScriptCommands_set(ScriptCommands *commands) {
    theCommands = commands;
}

ScriptCommands *ScriptCommands_get() {
    return theCommands;
}

// ---------------------------------------------------------------------------------------------------------------------
// Variables

Interpreter::Interpreter() = default;
Interpreter::~Interpreter() = default;

// Finds only: a formula that mentions an unknown name gets null and does not bring a variable into
// being.
FormulaVariable *Interpreter::formulaVariable(std::string_view name) {
    return Interpreter_hasVariable(*this, name);
}

Owned<Interpreter> Interpreter_create(std::optional<std::string> environmentName, const ClassRecord *editorClass) {
    auto me = std::make_unique<Interpreter>();
    me->environmentName = std::move(environmentName);
    me->editorClass = editorClass;
    return me;
}

InterpreterVariable *Interpreter_hasVariable(Interpreter &me, std::string_view name) {
    auto found = me.variables.find(std::string(name));
    return found == me.variables.end() ? nullptr : &found->second;
}

// Refusal is tested only for absent names, just before creation, so this is the one place here
// where a variable comes into existence; the two functions that add variables go through it.
InterpreterVariable *Interpreter_lookUpVariable(Interpreter &me, std::string_view name) {
    if (InterpreterVariable *variable = Interpreter_hasVariable(me, name))
        return variable;
    if (!refusedName(name))
        return nullptr;
    // The map's elements keep their address when it grows, so a pointer returned here stays good
    // while other variables are added; erasing or clearing ends that.
    return &me.variables[std::string(name)];
}

bool Interpreter_addNumericVariable(Interpreter &me, std::string_view name, double value) {
    // An existing variable keeps its value, and the call still succeeds: adding "x" with 5 when
    // "x" is 3 leaves 3.
    if (Interpreter_hasVariable(me, name))
        return true;
    InterpreterVariable *variable = Interpreter_lookUpVariable(me, name);
    if (!variable)
        return false;
    variable->numericValue = value;
    return true;
}

InterpreterVariable *Interpreter_addStringVariable(Interpreter &me, std::string_view name, std::string_view text) {
    if (InterpreterVariable *existing = Interpreter_hasVariable(me, name))
        return existing;
    // The name is known to be absent here, so null can only mean that it was refused.
    InterpreterVariable *variable = Interpreter_lookUpVariable(me, name);
    if (variable)
        variable->stringValue = std::string(text);
    return variable;
}

long Interpreter_lookUpLabel(Interpreter &me, std::string_view name) {
    // The scan stops at the first match, so of equal names the earliest label wins. The index is
    // shifted by one to keep 0 free for "unknown".
    for (size_t i = 0; i < me.labels.size(); i++)
        if (me.labels[i].name == name)
            return static_cast<long>(i) + 1;
    std::string copy(name);
    Melder_error("Unknown label \"{}\".", copy);
    return 0;
}

// ---------------------------------------------------------------------------------------------------------------------
// Expressions

namespace {

// Picks the output by the type that the compiled formula has, not by what the caller asked for.
// Only the matching pointer is passed on; the other variable is left untouched. `isText` may be
// null.
bool runFormula(Formula &formula, double *number, std::string *text, bool *isText) {
    if (formula.type == FormulaType::STRING) {
        if (isText)
            *isText = true;
        return Formula_run(formula, 0, 0, nullptr, text);
    }
    if (isText)
        *isText = false;
    return Formula_run(formula, 0, 0, number, nullptr);
}

}  // namespace

// Tries three ways in turn: the formula kept in `cache`, the number at the start of a dialog
// value, and a fresh compilation. `number` must be given for a numeric expression and `text` for a
// string one.
bool ScriptRun_evaluate(Interpreter *me, std::string_view expression, FormulaType type, double *number,
                        std::string *text, CachedFormula *cache) {
    bool *isText = nullptr;
    // Only the text is compared, not the type or the interpreter, so one cache must serve one
    // place in one script.
    if (cache && cache->formula && cache->expression == expression)
        return runFormula(*cache->formula, number, text, isText);
    // This comes before compilation because such a text is no formula: "0.01 (= auto)" yields
    // 0.01. It returns without filling the cache.
    if (type == FormulaType::NUMERIC && hasUnquotedParenthesisEquals(expression)) {
        *number = Melder_atof(expression);
        return true;
    }
    auto formula = Formula_compile(me, nullptr, expression, type, false);
    if (!formula)
        return false;
    // Run before the cache takes the formula over, since `formula` is empty after the move.
    const bool ok = runFormula(*formula, number, text, isText);
    // A formula with entries in `objects` is not kept, so it is compiled afresh at each
    // evaluation. A formula that compiled but failed to run is kept all the same, as the failure
    // lies in the run.
    if (cache && formula->objects.empty()) {
        cache->expression = expression;
        cache->formula = std::move(formula);
    }
    return ok;
}

bool Interpreter_numericExpression(Interpreter *me, std::string_view expression, double *value) {
    return ScriptRun_evaluate(me, expression, FormulaType::NUMERIC, value, nullptr, nullptr);
}

bool Interpreter_stringExpression(Interpreter *me, std::string_view expression, std::string *value) {
    return ScriptRun_evaluate(me, expression, FormulaType::STRING, nullptr, value, nullptr);
}

bool Interpreter_anyExpression(Interpreter *me, std::string_view expression, double *number, std::string *text,
                               bool *isText) {
    auto formula = Formula_compile(me, nullptr, expression, FormulaType::EITHER, false);
    if (!formula)
        return false;
    // With both outputs null the formula is run directly, and `isText` is not set.
    if (!number && !text)
        return Formula_run(*formula, 0, 0, nullptr, nullptr);
    double ignoredNumber = 0.0;
    std::string ignoredText;
    return runFormula(*formula, number ? number : &ignoredNumber, text ? text : &ignoredText, isText);
}

// ---------------------------------------------------------------------------------------------------------------------
// Include files

bool Interpreter_expandIncludes(std::string &text) {
    constexpr std::string_view keyword = "include ";
    for (int pass = 0;; pass++) {
        // Each pass opens one level of nesting, and a last one has to find nothing. Ten levels use
        // passes 0 to 9, and pass 10 returns true; with an eleventh level, pass 10 still finds a
        // line and pass 11 stops here. This is also what ends a file that includes itself.
        if (pass > 10)
            return Melder_error("Include files nested too deep. Probably cyclic.");
        bool found = false;
        size_t searchFrom = 0;
        for (;;) {
            size_t start = text.find(keyword, searchFrom);
            // Accepts the keyword only at the start of the text or right after a newline, so an
            // "include " in the middle of a line, or after an indent, stays as it is.
            while (start != std::string::npos && start > 0 && text[start - 1] != '\n')
                start = text.find(keyword, start + 1);
            if (start == std::string::npos)
                break;
            found = true;
            size_t lineEnd = text.find('\n', start);
            const bool hasLineEnd = lineEnd != std::string::npos;
            if (!hasLineEnd)
                lineEnd = text.size();
            // Copied into a string of its own, because `text` is replaced below.
            const std::string name(NUMstring_skipBlanks(
                std::string_view(text).substr(start + keyword.size(), lineEnd - start - keyword.size())));
            const MelderFile file = Melder_relativePathToFile(name);
            auto included = MelderFile_readText(file);
            if (!included) {
                // Drops the reader's own message so that only the one about the include file
                // remains. Lines expanded earlier stay expanded in `text` after this failure.
                Melder_clearError();
                return Melder_error("Include file \"{}\" not read.", file.path);
            }
            std::string expanded = text.substr(0, start);
            expanded += *included;
            expanded += '\n';
            // The search goes on behind the inserted text, which leaves its own include lines to
            // the next pass; otherwise the pass count would not measure depth. With "include a\nx"
            // and a file that holds "y=1", the text becomes "y=1\nx" and the search resumes at 4,
            // at the "x".
            const size_t resume = expanded.size();
            if (hasLineEnd)
                expanded.append(text, lineEnd + 1);
            text = std::move(expanded);
            searchFrom = resume;
        }
        if (!found)
            return true;
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Command lines that are no statements

namespace {

// Offers the line to the shell as a title with arguments, and chooses a message when nothing
// answers to it.
bool executeTitle(Interpreter *me, std::string_view line) {
    std::string_view title = line, arguments;
    // The arguments follow the first "..." after a blank; a title such as "Log script 3 (...)" goes on after its dots.
    if (const size_t dots = line.find("...");
        dots != std::string_view::npos && dots + 3 < line.size() && (line[dots + 3] == ' ' || line[dots + 3] == '\t')) {
        // "To Pitch... 0.01 75" has its dots at 8 and a blank at 11, so the title is "To Pitch..."
        // and the arguments start at 12. Only the first "..." is looked at; if no blank or tab
        // follows it, the whole line is the title.
        title = line.substr(0, dots + 3);
        arguments = line.substr(dots + 4);
    }
    // This initial value lets a line without installed commands fall through to the messages
    // below.
    CommandOutcome outcome = CommandOutcome::NOT_FOUND;
    if (theCommands) {
        ScopedCurrentInterpreter current(me);
        outcome = theCommands->executeCommand(me, title, arguments);
    }
    if (outcome == CommandOutcome::RAN)
        return true;
    // An error that is already there explains more than "not available" would, so it is kept.
    if (outcome == CommandOutcome::FAILED || Melder_hasError())
        return false;
    const std::string text(line);
    if (line.starts_with("ARGS "))
        return Melder_error("Command \"ARGS\" no longer supported. Instead use \"form\" and \"endform\".");
    // Assignments to lower-case names do not get here, because lines starting with a lower-case
    // letter go to `executeDirective`; a line such as "X = 3" does.
    if (line.find('=') != std::string_view::npos)
        return Melder_error(
            "Command \"{}\" not recognized.\nProbable cause: you are trying to use a variable name that starts with a "
            "capital.",
            text);
    return Melder_error("Command \"{}\" not available for current selection.", text);
}

// Passes the line on whole, keyword included, so the shell does its own reading of it.
bool shellDirective(Interpreter *me, std::string_view line) {
    if (theCommands)
        return theCommands->executeShellDirective(me, line);
    const std::string text(line);
    return Melder_error("Command \"{}\" not available for current selection.", text);
}

bool fileAppend(std::string_view rest) {
    const std::string name = ScriptRun_nextArgument(rest);
    if (name.empty())
        return Melder_error("Missing file name after `fileappend'.");
    // With nothing after the name the directive succeeds without touching the file. The test also
    // guards the `substr(1)` below, which would throw on an empty view if the position lay beyond
    // its end.
    if (rest.empty())
        return true;
    // Drops just the one separating character, so further blanks before the text are written to
    // the file.
    return MelderFile_appendText(Melder_relativePathToFile(name), rest.substr(1));
}

// `calledUnix` affects only the wording of the message, which names the directive that the script
// used.
bool systemCommand(std::string_view command, bool calledUnix) {
    const std::string text(command);
    if (Melder_system(text))
        return true;
    if (calledUnix)
        return Melder_error("Unix command \"{}\" returned error status;\nif you want to ignore this, use "
                            "`unix_nocheck' instead of `unix'.",
                            text);
    return Melder_error("System command \"{}\" returned error status;\nif you want to ignore this, use "
                        "`system_nocheck' instead of `system'.",
                        text);
}

bool pause(std::string_view text) {
    const std::string shown(NUMstring_skipBlanks(text));
    // Remembered so that the script goes on in the same folder, whatever is done during the pause.
    const MelderDir directory = Melder_getDefaultDir();
    if (theCommands)
        theCommands->pauseBegins();
    const bool goOn = Melder_pause("{}", shown);
    // Comes before the test of `goOn`, so that `pauseBegins` is matched by `pauseEnds` when the
    // user interrupts too.
    if (theCommands)
        theCommands->pauseEnds();
    Melder_setDefaultDir(directory);
    if (!goOn)
        return Melder_error("You interrupted the script.");
    return true;
}

struct RetiredCommand {
    std::string_view beginning;
    const char *message;
};

// The blank that ends each beginning is part of the match: it keeps "getnumberofselected x" from
// being taken for "getnumber ". A bare "let" therefore matches nothing and becomes an unknown
// command.
constexpr RetiredCommand retiredCommands[] = {
    {"getinfostring ", "Command \"getinfostring\" no longer supported. Consult scripting tutorial or the author."},
    {"getinfonumber ", "Command \"getinfonumber\" no longer supported. Consult scripting tutorial or the author."},
    {"getnameofselected ",
     "Command \"getnameofselected\" no longer supported. Instead use things like: name$ = selected$ (\"Sound\")"},
    {"getidofselected ",
     "Command \"getidofselected\" no longer supported. Instead use things like: id = selected (\"Sound\")"},
    {"getnumberofselected ", "Command \"getnumberofselected\" no longer supported. Instead use things like: n = "
                             "numberOfSelected (\"Sound\")"},
    {"getnumber ", "Command \"getnumber\" no longer supported. Instead use things like: \"variable = Menu command\"."},
    {"getstring ", "Command \"getstring\" no longer supported. Instead use things like: \"variable$ = Menu command\"."},
    {"let ", "Command \"let\" no longer supported. Instead use things like: \"variable = numeric-formula\" or "
             "\"variable$ = string-formula\"."},
    {"proc ", "Command \"proc\" no longer supported. Instead use \"procedure\", and distinguish between numeric "
              "variables and string variables."},
    {"copy ", "Command \"copy x y\" no longer supported. Instead use normal assignments, i.e. y = x."},
};

// Compares the line with one keyword after another. Keywords that end in a blank need something
// after them, while "clearinfo", "printtab", "pause", "editor" and the like match any line that
// begins with them.
bool executeDirective(Interpreter *me, std::string_view line) {
    auto after = [&](std::string_view keyword) { return line.substr(keyword.size()); };
    if (line.starts_with("select ") || line.starts_with("plus ") || line.starts_with("minus "))
        return shellDirective(me, line);
    if (line.starts_with("echo ")) {
        const std::string text(after("echo "));
        // The text is an argument, not the format, so braces in it are shown as they stand.
        Melder_information("{}", text);
        return true;
    }
    if (line.starts_with("clearinfo")) {
        Melder_clearInfo();
        return true;
    }
    if (line.starts_with("print ")) {
        const std::string text(after("print "));
        Melder_print("{}", text);
        return true;
    }
    if (line.starts_with("printtab")) {
        Melder_print("\t");
        return true;
    }
    if (line.starts_with("printline")) {
        // Removes exactly one blank: "printline  x" prints a blank and "x", and a bare "printline"
        // prints only the newline.
        const std::string text(line.size() > 9 && line[9] == ' ' ? line.substr(10) : std::string_view());
        Melder_print("{}\n", text);
        return true;
    }
    // The whole rest of the line is the file name, blanks included, unlike `fileappend`, which
    // takes one argument as the name.
    if (line.starts_with("fappendinfo "))
        return MelderFile_appendText(Melder_relativePathToFile(after("fappendinfo ")), Melder_getInfo());
    if (line.starts_with("unix "))
        return systemCommand(after("unix "), true);
    if (line.starts_with("unix_nocheck ") || line.starts_with("system_nocheck ")) {
        (void)Melder_system(std::string(line.substr(line.find(' ') + 1)));
        // The result is ignored, so a message left by the failed command has to go as well. The
        // first blank of the line is the one that ends the keyword, which lets one `substr` serve
        // both directives.
        Melder_clearError();
        return true;
    }
    if (line.starts_with("system "))
        return systemCommand(after("system "), false);
    if (line.starts_with("pause"))
        return pause(after("pause"));
    if (line.starts_with("execute ") || line.starts_with("editor") || line.starts_with("endeditor") ||
        line.starts_with("sendlirbo ") || line.starts_with("sendsocket "))
        return shellDirective(me, line);
    if (line.starts_with("filedelete ")) {
        const std::string_view name = NUMstring_skipBlanks(after("filedelete "));
        if (name.empty())
            return Melder_error("Missing file name after `filedelete'.");
        MelderFile_delete(Melder_relativePathToFile(name));
        return true;
    }
    if (line.starts_with("fileappend "))
        return fileAppend(after("fileappend "));
    for (const RetiredCommand &retired : retiredCommands)
        if (line.starts_with(retired.beginning))
            return Melder_error("{}", retired.message);
    const std::string text(line);
    return Melder_error("Unknown command: {}", text);
}

}  // namespace

bool Interpreter_executeCommandLine(Interpreter *me, std::string_view line) {
    // The prefixes are peeled off one by one rather than by recursion, so that no line, however long, runs deep.
    bool nocheck = false;
    // These live until the function returns, so the command runs with warnings or progress off,
    // and the former state comes back on each way out.
    std::optional<Melder_warningOff> warningsOff;
    std::optional<Melder_progressOff> progressOff;
    for (;;) {
        if (line.starts_with("nowarn ")) {
            line.remove_prefix(7);
            // A repeated prefix has no further effect.
            if (!warningsOff)
                warningsOff.emplace();
        } else if (line.starts_with("noprogress ")) {
            line.remove_prefix(11);
            if (!progressOff)
                progressOff.emplace();
        } else if (line.starts_with("nocheck ")) {
            line.remove_prefix(8);
            nocheck = true;
        } else {
            break;
        }
    }
    bool ok = true;
    // A line that held only prefixes is empty by now and does nothing. Leading blanks are not
    // skipped here: a line that begins with one would be looked up as a title.
    if (line.empty() || line[0] == '#' || line[0] == '!' || line[0] == ';')
        ok = true;
    else if (line[0] == '.' || line[0] == '+' || line[0] == '-')
        ok = shellDirective(me, line);
    else if (!isLowerCase(line[0]))
        ok = executeTitle(me, line);
    else
        ok = executeDirective(me, line);
    if (nocheck) {
        // Clearing matters as much as returning true: a leftover message would make a later
        // `executeTitle` return early at its `Melder_hasError` test, with the old message instead
        // of its own.
        Melder_clearError();
        return true;
    }
    return ok;
}
