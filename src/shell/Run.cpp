// Running a script: its lines and labels, the statement of each line, and the searches for the matching lines of
// blocks, which are made once per run.

#include "shell/Interpreter.h"
#include "shell/ScriptCommands.h"
#include "shell/ScriptForm.h"
#include "shell/ScriptRun.h"

#include "sys/Numbers.h"
#include "sys/files/MelderFile.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/melder/Memory.h"
#include "sys/melder/System.h"

#include <cstdlib>
#include <new>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
// The letter tests cover ASCII only, whatever the locale: an accented letter is neither lower nor
// upper case, and it ends a word.
bool isLowerCase(char c) {
    return c >= 'a' && c <= 'z';
}
bool isUpperCase(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLetterOrDigit(char c) {
    return isLowerCase(c) || isUpperCase(c) || (c >= '0' && c <= '9');
}
// The underscore is added here and not in `isLetterOrDigit`, because `readAssignmentOrDirective`
// must stop before it to tell "Sound_hello" from a command.
bool isWordCharacter(char c) {
    return isLetterOrDigit(c) || c == '_';
}

// The result is a view into the same characters and not a copy; `partOf` relies on that to compute
// positions in the line.
std::string_view skipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        i++;
    return text.substr(i);
}

std::string_view trimTrailingBlanks(std::string_view text) {
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

/// The keyword followed by the end of the line, a blank or a tab.
bool beginsWithStatement(std::string_view line, std::string_view keyword) {
    return line.starts_with(keyword) && (line.size() == keyword.size() || isBlank(line[keyword.size()]));
}

/// The keyword not followed by a letter, digit or underscore, so that a variable such as "elsewhere" or "endif2" does
/// not end a skipped block.
bool beginsWithKeyword(std::string_view line, std::string_view keyword) {
    // This is the looser of the two tests: "endif;" passes here but not in `beginsWithStatement`,
    // which wants a blank or the end of the line.
    return line.starts_with(keyword) && (line.size() == keyword.size() || !isWordCharacter(line[keyword.size()]));
}

/// How a line ended.
enum class Step {
    // A jump also ends with this step: the statement sets `run.lineNumber` to the line before the
    // one wanted, and the main loop adds 1.
    NEXT,                ///< go on with the line after the current one
    END,                 ///< a plain "exit"
    FAILED,              ///< with the line trailer
    FAILED_TRAILERLESS,  ///< an assertion or an "exit" with a message
};

// Written after a comma, as in `return Melder_error(...), failed();`, it turns a reported message
// into the step that stops the run.
Step failed() {
    return Step::FAILED;
}

// ---------------------------------------------------------------------------------------------------------------------
// Searches

struct SearchRule {
    // The closing lines "endfor", "endwhile" and "until" search backward for their opening line;
    // the other searches look ahead.
    bool forward;
    /// The line at depth 0 that ends the search: 0 for none, 1 to continue after it, 2 to continue at it with an
    /// "elsif" pending.
    int (*ends)(std::string_view line);
    // `lowers` is asked only at a depth above 0, where it closes a nested block, while `raises`
    // opens one at any depth. In a backward search the roles are swapped: an "endfor" raises the
    // depth and a "for" lowers it.
    bool (*lowers)(std::string_view line);
    bool (*raises)(std::string_view line);
    const char *message;
};

bool isEndif(std::string_view line) {
    return beginsWithKeyword(line, "endif");
}
bool isEndifStatement(std::string_view line) {
    return beginsWithStatement(line, "endif");
}
// The space is part of the test, as it is in `readLine`: a variable such as "iffy" opens no block.
bool isIf(std::string_view line) {
    return line.starts_with("if ");
}
bool isFor(std::string_view line) {
    return line.starts_with("for ");
}
bool isEndfor(std::string_view line) {
    return beginsWithKeyword(line, "endfor");
}
bool isEndforStatement(std::string_view line) {
    return beginsWithStatement(line, "endfor");
}
bool isWhile(std::string_view line) {
    return line.starts_with("while ");
}
bool isEndwhileStatement(std::string_view line) {
    return beginsWithStatement(line, "endwhile");
}
bool isRepeatStatement(std::string_view line) {
    return beginsWithStatement(line, "repeat");
}
bool isUntil(std::string_view line) {
    return line.starts_with("until ");
}
// For forms and procedures, which do not nest: the depth stays 0, so the first closing line ends
// the search.
bool never(std::string_view) {
    return false;
}

// The rows are indexed by the number of the `BlockSearch` value, so they must stay in the order of
// that enumeration.
const SearchRule searchRules[NUMBER_OF_BLOCK_SEARCHES] = {
    // IF_FALSE
    {true,
     [](std::string_view line) {
         // The run goes on after the "else" line and does not execute it, since executing an
         // "else" skips its block.
         if (isEndif(line) || beginsWithKeyword(line, "else"))
             return 1;
         // An "elsif" line must itself be executed, because its condition decides what comes next.
         return line.starts_with("elsif ") || line.starts_with("elif ") ? 2 : 0;
     },
     isEndif, isIf, "Unmatched 'if'."},
    // ELSIF_FALSE
    {true,
     [](std::string_view line) {
         if (isEndifStatement(line) || beginsWithStatement(line, "else"))
             return 1;
         return beginsWithStatement(line, "elsif") || beginsWithStatement(line, "elif") ? 2 : 0;
     },
     isEndifStatement, isIf, "Unmatched 'elsif'."},
    // ELSIF_DONE
    {true, [](std::string_view line) { return isEndifStatement(line) ? 1 : 0; }, isEndifStatement, isIf,
     "'elsif' not matched with 'endif'."},
    // ELSE
    {true, [](std::string_view line) { return isEndifStatement(line) ? 1 : 0; }, isEndifStatement, isIf,
     "Unmatched 'else'."},
    // FOR_EMPTY
    {true, [](std::string_view line) { return isEndfor(line) ? 1 : 0; }, isEndfor, isFor, "Unmatched 'for'."},
    // ENDFOR
    {false, [](std::string_view line) { return isFor(line) ? 2 : 0; }, isFor, isEndforStatement, "Unmatched 'endfor'."},
    // WHILE_FALSE
    {true, [](std::string_view line) { return isEndwhileStatement(line) ? 1 : 0; }, isEndwhileStatement, isWhile,
     "Unmatched 'while'."},
    // ENDWHILE
    {false, [](std::string_view line) { return isWhile(line) ? 2 : 0; }, isWhile, isEndwhileStatement,
     "Unmatched 'endwhile'."},
    // UNTIL_FALSE
    {false, [](std::string_view line) { return isRepeatStatement(line) ? 1 : 0; }, isRepeatStatement, isUntil,
     "Unmatched 'until'."},
    // FORM
    {true, [](std::string_view line) { return line.starts_with("endform") ? 1 : 0; }, never, never,
     "Unmatched 'form'."},
    // PROCEDURE
    {true, [](std::string_view line) { return beginsWithStatement(line, "endproc") ? 1 : 0; }, never, never,
     "Unmatched 'proc'."},
};

/// Finds the matching line of the block that the current line starts or ends; false with the rule's message when the
/// text has none. Out of line, so that going to a match already found stays small enough to be inlined.
[[gnu::noinline]] bool searchMatch(ScriptRun &run, BlockSearch search, BlockMatch &match) {
    const SearchRule &rule = searchRules[static_cast<int>(search)];
    long depth = 0;
    const long step = rule.forward ? 1 : -1;
    // The lines are searched as written, without substitution, so a match found once holds for the
    // whole run.
    for (long line = run.lineNumber + step; line >= 1 && line <= run.numberOfLines(); line += step) {
        const std::string_view text = run.lines[line];
        if (depth == 0) {
            if (const int how = rule.ends(text)) {
                match.known = true;
                match.current = how == 2 ? line - 1 : line;
                // Backward rules also answer 2, to execute the "for" or "while" line again, but
                // there no "elsif" is pending.
                match.elsifPending = how == 2 && rule.forward;
                return true;
            }
        } else if (rule.lowers(text)) {
            depth--;
            continue;
        }
        if (rule.raises(text))
            depth++;
    }
    return Melder_error("{}", rule.message);
}

/// Goes to the matching line of the block that the current line starts or ends, which is searched once per run; false
/// with the rule's message when the text has none. Sets the current line and the "elsif" flag as the match says.
bool jumpToMatch(ScriptRun &run, BlockSearch search) {
    // Matches are kept by line and by kind of search, since one line can start different searches:
    // an "elsif" uses ELSIF_FALSE when its condition fails and ELSIF_DONE when an earlier branch
    // has run.
    BlockMatch &match = run.caches[run.lineNumber].matches[static_cast<int>(search)];
    if (!match.known && !searchMatch(run, search, match))
        return false;
    run.lineNumber = match.current;
    // The flag is only set here; the "elsif" line to which the jump leads clears it.
    if (match.elsifPending)
        run.elsifPending = true;
    // Tells the "for" line that it is reached from its "endfor", so that it counts on instead of
    // starting anew.
    if (search == BlockSearch::ENDFOR)
        run.forContinuing = true;
    return true;
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------------------------------------
// Lines, labels and variables

/// Splits the text into lines without their indentation, registers the labels, and joins continuation lines.
bool prepareLines(Interpreter &me, ScriptRun &run, std::string_view text) {
    // Element 0 is an empty filler, so that line numbers count from 1.
    run.lines.assign(1, std::string());
    size_t position = 0;
    for (;;) {
        size_t end = position;
        // A line ends at "\n", at "\r" or at the pair "\r\n", which counts once. What follows the
        // last line end is a line too, so an empty text gives one empty line.
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            end++;
        run.lines.emplace_back(skipBlanks(text.substr(position, end - position)));
        const std::string &line = run.lines.back();
        if (line.starts_with("label ")) {
            // The run has not started yet; this is set so that the trailer added by
            // `Interpreter_run` names the line of the failing label.
            run.lineNumber = run.numberOfLines();
            const std::string_view name = std::string_view(line).substr(6);
            for (const ScriptLabel &label : me.labels)
                if (label.name == name) {
                    const std::string shown(name);
                    return Melder_error("Duplicate label \"{}\".", shown);
                }
            if (me.labels.size() == 30)
                return Melder_error("Too many labels.");
            me.labels.push_back({std::string(name.substr(0, 47)), run.numberOfLines()});
        }
        if (end >= text.size())
            break;
        position = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
    }
    for (long line = run.numberOfLines(); line >= 2; line--)
        if (run.lines[line].starts_with("...")) {
            run.lines[line - 1] += std::string_view(run.lines[line]).substr(3);
            run.lines[line].clear();
        }
    const long numberOfLines = run.numberOfLines();
    run.caches.clear();
    run.caches.resize(numberOfLines + 1);
    // Done after the joining, so that a quote in a continuation line counts for the line that took
    // it in. `substitute` cannot change a line without a quote, so the reading and the formulas of
    // such a line are kept for the whole run.
    for (long line = 1; line <= numberOfLines; line++)
        run.caches[line].mayChange = run.lines[line].find('\'') != std::string::npos;
    return true;
}

// Gives the run a fresh set of variables: first those of the script's parameters, then the
// predefined texts. The two directories are read here, before the first line runs.
bool makeVariables(Interpreter &me) {
    me.variables.clear();
    for (long entry = 1; entry <= static_cast<long>(me.parameters.size()); entry++) {
        const ScriptParameter &parameter = me.parameters[entry - 1];
        if (parameter.name.empty())
            continue;
        std::string name = ScriptParameter_shortName(parameter.name);
        if (!Interpreter_addParameterVariables(me, parameter.kind, name, entry))
            return false;
        // A parameter whose name begins with a capital gets its variables under both spellings:
        // "Times" also becomes "times".
        if (isUpperCase(name[0])) {
            name[0] = static_cast<char>(name[0] - 'A' + 'a');
            if (!Interpreter_addParameterVariables(me, parameter.kind, name, entry))
                return false;
        }
    }
    return Interpreter_addStringVariable(me, "newline$", "\n") && Interpreter_addStringVariable(me, "tab$", "\t") &&
           Interpreter_addStringVariable(me, "shellDirectory$", Melder_getShellDirectory().path) &&
           Interpreter_addStringVariable(me, "defaultDirectory$", Melder_getDefaultDir().path);
}

/// Replaces each 'name' (or 'name:decimals', 'name:decimals%') of an existing variable by its value.
void substitute(Interpreter &me, std::string &line) {
    size_t position = 0;
    for (;;) {
        const size_t open = line.find('\'', position);
        if (open == std::string::npos)
            return;
        const size_t close = line.find('\'', open + 1);
        if (close == std::string::npos)
            return;
        // Two quotes in a row enclose no name, but the second may open a reference, so the search
        // resumes at it: in "''x'" it goes on to find 'x'.
        if (close == open + 1) {
            position = close;
            continue;
        }
        std::string_view reference = std::string_view(line).substr(open + 1, close - open - 1);
        // Splits "x:2" into the name "x" and the format "2". Both are views into `line`, so they
        // must be used before the line is replaced below.
        const size_t colon = reference.find(':');
        std::string_view format;
        if (colon != std::string_view::npos) {
            format = reference.substr(colon + 1);
            reference = reference.substr(0, colon);
        }
        const InterpreterVariable *variable = Interpreter_hasVariable(me, reference);
        if (!variable) {
            // An unknown name leaves the text as it stands, and its closing quote may still open
            // the next reference.
            position = close;
            continue;
        }
        std::string value;
        // Text is inserted whole; a format after the name has no effect on it.
        if (variable->stringValue) {
            value = *variable->stringValue;
        } else if (colon == std::string_view::npos) {
            value = Melder_double(variable->numericValue);
        } else {
            // `strtol` needs text that ends in a null character, which a view into the line does
            // not provide. A format without digits counts as 0 decimals.
            const std::string digits(format);
            // A precision beyond what a double holds shows nothing more, and a huge one would only exhaust memory.
            const long decimals = std::min(std::strtol(digits.c_str(), nullptr, 10), 100L);
            if (format.find('%') != std::string_view::npos)
                value = Melder_percent(variable->numericValue, std::max(decimals, 0L));
            else if (decimals >= 0)
                value = Melder_fixed(variable->numericValue, decimals);
            else
                value = Melder_double(variable->numericValue);
        }
        // The search goes on behind the inserted value, so quotes inside a value are not taken for
        // references. In "a'x'b" with x = 3, `open` is 1 and `close` is 3; the line becomes "a3b"
        // and the search resumes at position 2.
        line.replace(open, close + 1 - open, value);
        position = open + value.size();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Statements

/// The stretch of the line that a view into it covers.
LinePart partOf(std::string_view line, std::string_view part) {
    // `part` must be a view into `line` itself. Positions are stored instead of views, so that a
    // reading still fits when a later pass has the same text in a refilled buffer.
    return {static_cast<size_t>(part.data() - line.data()), part.size()};
}

/// The rest of the line from that position.
LinePart restOf(std::string_view line, size_t start) {
    return {start, line.size() - start};
}

// Begins with a new `ReadLine`, so nothing of the line's earlier reading, such as its variable or
// its formulas, is carried over.
ReadLine readAs(LineKind kind) {
    ReadLine read;
    read.kind = kind;
    return read;
}

ReadLine readWithExpression(LineKind kind, std::string_view line, size_t start) {
    ReadLine read = readAs(kind);
    read.expression = restOf(line, start);
    return read;
}

ReadLine readWithName(LineKind kind, std::string_view line, size_t start) {
    ReadLine read = readAs(kind);
    read.name = restOf(line, start);
    return read;
}

// The message is stored and not reported here: a malformed line fails only when it is executed, so
// one inside a skipped block does not stop the script.
ReadLine malformed(const char *message) {
    ReadLine read = readAs(LineKind::MALFORMED);
    read.message = message;
    return read;
}

/// "for name to end" or "for name from start to end".
ReadLine readFor(std::string_view line) {
    // In "for i from 1 to 10" the " from " is at 5 and the " to " at 12: the name is "i", the
    // start is the one character at 11, and the end expression begins at 16.
    size_t from = line.find(" from ");
    size_t to = line.find(" to ", from == std::string_view::npos ? 0 : from);
    if (to == std::string_view::npos) {
        if (line.find(" to ") == std::string_view::npos)
            return malformed("Missing 'to' in 'for' loop.");
        // The only " to " comes before the " from ", so this is a loop without a start, and " from
        // " is left as part of the end expression.
        from = std::string_view::npos;
        to = line.find(" to ");
    }
    const size_t nameEnd = from != std::string_view::npos ? from : to;
    // The name begins at position 4. In "for to 5" the " to " is at 3, and the test keeps the
    // unsigned subtraction from wrapping, so that the name is empty and the line is malformed.
    const std::string_view name = trimTrailingBlanks(skipBlanks(line.substr(4, nameEnd > 4 ? nameEnd - 4 : 0)));
    if (name.empty())
        return malformed("Missing loop variable after 'for'.");
    ReadLine read = readWithExpression(LineKind::FOR, line, to + 4);
    read.name = partOf(line, name);
    if (from != std::string_view::npos) {
        read.hasFrom = true;
        read.from = {from + 6, to - from - 6};
    }
    return read;
}

/// A line that begins with a lower-case letter and is no statement: an assignment, or else a directive.
ReadLine readAssignmentOrDirective(std::string_view line) {
    size_t length = 0;
    while (length < line.size() && isWordCharacter(line[length]))
        length++;
    if (length < line.size() && line[length] == '$') {
        ReadLine read = readAs(LineKind::STRING_ASSIGNMENT);
        read.name = {0, length + 1};
        const std::string_view rest = skipBlanks(line.substr(length + 1));
        // The first fit is taken, so ">>" must come before ">". When none fits, the operation
        // stays unset, which `stringAssignment` reports when the line is executed.
        constexpr std::pair<std::string_view, char> operations[] = {{"=", '='}, {">>", 'a'}, {">", '>'}, {"<", '<'}};
        for (auto [text, code] : operations)
            if (rest.starts_with(text)) {
                read.operation = code;
                read.expression = partOf(line, skipBlanks(rest.substr(text.size())));
                break;
            }
        return read;
    }
    // A lone word assigns nothing, so it is passed on as a command.
    if (length == line.size())
        return readAs(LineKind::COMMAND);
    const std::string_view rest = skipBlanks(line.substr(length));
    std::string_view expression;
    char operation = 0;
    if (rest.starts_with("=")) {
        operation = '=';
        expression = rest.substr(1);
    } else if (rest.size() >= 2 && rest[1] == '=' &&
               (rest[0] == '+' || rest[0] == '-' || rest[0] == '*' || rest[0] == '/')) {
        // The operator's first character is its code: "x += 2" gives '+', and the expression
        // follows the operator's two characters.
        operation = rest[0];
        expression = rest.substr(2);
    } else {
        return readAs(LineKind::COMMAND);
    }
    expression = skipBlanks(expression);
    ReadLine read = readAs(LineKind::NUMERIC_ASSIGNMENT);
    read.name = {0, length};
    read.operation = operation;
    read.expression = partOf(line, expression);
    // Measures the first word of the expression. A single capitalized word that fills the whole
    // expression counts as a command too.
    size_t word = 0;
    while (word < expression.size() && isLetterOrDigit(expression[word]))
        word++;
    // "x = Get mean..." takes the command's answer, but "x = Sound_hello [5]" is a formula.
    read.capturesCommand =
        !expression.empty() && isUpperCase(expression[0]) && (word == expression.size() || expression[word] != '_');
    return read;
}

/// What the line is, from its text alone (after substitution).
ReadLine readLine(std::string_view line) {
    // Statements and assignments begin with a lower-case letter. Everything else, the empty line
    // included, is left to the command interpreter when the line is executed.
    if (line.empty() || !isLowerCase(line[0]))
        return readAs(LineKind::COMMAND);
    // The first letter leaves only a few keywords to compare. A line that fits none of them leaves
    // the switch and is tried as an assignment: "endpoint = 3" begins with 'e' but is no
    // statement.
    switch (line[0]) {
    case 'a':
        if (line.starts_with("assert "))
            return readWithExpression(LineKind::ASSERT, line, 7);
        break;
    case 'c':
        if (line.starts_with("call "))
            return readAs(LineKind::CALL);
        break;
    case 'd':
        if (line.starts_with("dec "))
            return readWithName(LineKind::DEC, line, 4);
        break;
    case 'e':
        if (beginsWithStatement(line, "endif"))
            return readAs(LineKind::ENDIF);
        if (beginsWithStatement(line, "endfor"))
            return readAs(LineKind::ENDFOR);
        if (beginsWithStatement(line, "endwhile"))
            return readAs(LineKind::ENDWHILE);
        if (beginsWithStatement(line, "endproc"))
            return readAs(LineKind::ENDPROC);
        if (beginsWithStatement(line, "else"))
            return readAs(LineKind::ELSE);
        if (line.starts_with("elsif ") || line.starts_with("elif "))
            return readWithExpression(LineKind::ELSIF, line, 5);
        // "exitCode = 3" and the like are assignments.
        if (line == "exit")
            return readAs(LineKind::EXIT);
        if (beginsWithStatement(line, "exit"))
            return readWithExpression(LineKind::EXIT_WITH_MESSAGE, line, std::min<size_t>(5, line.size()));
        break;
    case 'f':
        if (line.starts_with("for "))
            return readFor(line);
        if (line.starts_with("form "))
            return readAs(LineKind::FORM);
        break;
    case 'g':
        if (line.starts_with("goto "))
            return readAs(LineKind::GOTO);
        break;
    case 'i':
        if (line.starts_with("if "))
            return readWithExpression(LineKind::IF, line, 3);
        if (line.starts_with("inc "))
            return readWithName(LineKind::INC, line, 4);
        break;
    case 'l':
        if (line.starts_with("label "))
            return readAs(LineKind::LABEL);
        break;
    case 'p':
        if (line.starts_with("procedure "))
            return readAs(LineKind::PROCEDURE);
        break;
    case 'r':
        if (beginsWithStatement(line, "repeat"))
            return readAs(LineKind::REPEAT);
        break;
    case 's':
        if (beginsWithStatement(line, "stopwatch"))
            return readAs(LineKind::STOPWATCH);
        break;
    case 'u':
        if (line.starts_with("until "))
            return readWithExpression(LineKind::UNTIL, line, 6);
        break;
    case 'w':
        if (line.starts_with("while "))
            return readWithExpression(LineKind::WHILE, line, 6);
        break;
    }
    return readAssignmentOrDirective(line);
}

// The slots belong to the line in `run.lineNumber`, so a statement must evaluate its expressions
// before it jumps. Growing the list can move its elements: do not hold the returned reference
// across a call for a higher slot.
CachedFormula &slotOf(ScriptRun &run, size_t slot) {
    std::vector<CachedFormula> &formulas = run.caches[run.lineNumber].formulas;
    if (formulas.size() <= slot)
        formulas.resize(slot + 1);
    return formulas[slot];
}

/// Whether the formula kept in the slot is that of the expression: a line that no substitution changes always has
/// the same expression in a slot.
bool holdsFormulaOf(const ScriptRun &run, const CachedFormula &cached, std::string_view expression) {
    // On a changing line the texts are compared. "x = 'n' + 1" reads "3 + 1" on one pass and may
    // read "4 + 1" on the next, and a kept formula serves only the text from which it was made.
    return cached.formula && (!run.caches[run.lineNumber].mayChange || cached.expression == expression);
}

/// Evaluates a numeric expression of the current line with the formula kept in the line's slot.
bool numeric(Interpreter &me, ScriptRun &run, size_t slot, std::string_view expression, double *value) {
    // A fitting formula is run without being compiled again. Otherwise the slot is handed to the
    // evaluation, so that the new formula can be kept there.
    CachedFormula &cached = slotOf(run, slot);
    if (holdsFormulaOf(run, cached, expression))
        return Formula_run(*cached.formula, 0, 0, value, nullptr);
    return ScriptRun_evaluate(&me, expression, FormulaType::NUMERIC, value, nullptr, &cached);
}

// The counterpart of the function above for text: the result pointer for the number is null, and
// the one for the text is filled.
bool string(Interpreter &me, ScriptRun &run, size_t slot, std::string_view expression, std::string *value) {
    CachedFormula &cached = slotOf(run, slot);
    if (holdsFormulaOf(run, cached, expression))
        return Formula_run(*cached.formula, 0, 0, nullptr, value);
    return ScriptRun_evaluate(&me, expression, FormulaType::STRING, nullptr, value, &cached);
}

/// Evaluates a numeric expression of the statement the slow way, and keeps its formula in the line for later passes.
bool compileNumeric(Interpreter &me, ScriptRun &run, ReadLine &read, size_t slot, std::string_view expression,
                    double *value) {
    if (!numeric(me, run, slot, expression, value))
        return false;
    // Only a line with a fixed text gets these shortcuts. On a changing line the next pass may
    // bring another expression, and a pointer kept here would bypass the comparison in
    // `holdsFormulaOf`.
    if (!run.caches[run.lineNumber].mayChange)
        if (Formula *formula = slotOf(run, slot).formula.get()) {  // none for one that names objects
            read.formulas[slot] = formula;
            read.soleValues[slot] = Formula_soleValue(*formula);
            if (!read.soleValues[slot] && Formula_isConstant(*formula)) {
                read.constants[slot] = *value;  // "10^7" is computed once, as "10000000" is read once
                // This points into the reading itself, so the `ReadLine` must stay where it is: in
                // a copy the pointer would still lead to the old place.
                read.soleValues[slot] = &read.constants[slot];
            }
        }
    return true;
}

/// Evaluates a numeric expression of the statement with the formula that the line keeps in the slot, which the
/// statement then runs at once on later passes.
inline bool numeric(Interpreter &me, ScriptRun &run, ReadLine &read, size_t slot, std::string_view expression,
                    double *value) {
    // There are three speeds: a sole value is copied, a known formula is run, and only otherwise
    // is the slot consulted. The sole value is read through its pointer on each pass, so a changed
    // variable is noticed.
    if (const double *sole = read.soleValues[slot]) {
        *value = *sole;
        return true;
    }
    if (Formula *formula = read.formulas[slot])
        return Formula_run(*formula, 0, 0, value, nullptr);
    return compileNumeric(me, run, read, slot, expression, value);
}

// A text expression always has slot 0. Where no formula could be kept, the pointer stays null and
// each pass goes through the slot again.
bool string(Interpreter &me, ScriptRun &run, ReadLine &read, std::string_view expression, std::string *value) {
    if (Formula *formula = read.formulas[0])
        return Formula_run(*formula, 0, 0, nullptr, value);
    if (!string(me, run, 0, expression, value))
        return false;
    if (!run.caches[run.lineNumber].mayChange)
        read.formulas[0] = slotOf(run, 0).formula.get();
    return true;
}

/// A condition holds when it is not 0; the undefined value holds too.
bool condition(Interpreter &me, ScriptRun &run, ReadLine &read, std::string_view expression, bool *holds) {
    double value = 0.0;
    // "if" does not use this function, because there an undefined value is an error.
    if (!numeric(me, run, read, 0, expression, &value))
        return false;
    *holds = value != 0.0;
    return true;
}

/// The statement's variable, looked up (and made if absent) at its first execution.
InterpreterVariable *ownVariable(Interpreter &me, std::string_view line, ReadLine &read) {
    // The pointer is kept for later passes, so variables must not move in memory while the run
    // lasts. A changing line that gets a new text is read anew and looks up its variable again.
    if (!read.variable)
        read.variable = Interpreter_lookUpVariable(me, read.name.of(line));
    return read.variable;
}

// Unlike in `condition`, an undefined value does not pass here. The message already names the line
// and the expression, so no trailer is added.
Step assertStatement(Interpreter &me, ScriptRun &run, ReadLine &read, std::string_view expression) {
    double value = 0.0;
    if (!numeric(me, run, read, 0, expression, &value))
        return failed();
    if (value != 0.0 && !NUMhasNoNumber(value))
        return Step::NEXT;
    const std::string shown(expression);
    Melder_error("Script assertion fails in line {} ({}):\n   {}", run.lineNumber, value == 0.0 ? "false" : "undefined",
                 shown);
    return Step::FAILED_TRAILERLESS;
}

// Serves "inc" with 1 and "dec" with -1. A variable that does not exist is made, whereas "+=" and
// the like refuse it.
Step incrementStatement(Interpreter &me, std::string_view line, ReadLine &read, double increment) {
    InterpreterVariable *variable = ownVariable(me, line, read);
    if (!variable)
        return failed();
    variable->numericValue += increment;
    return Step::NEXT;
}

/// The end is evaluated on every pass (a constant one only on the first), the start only on the first.
Step forStatement(Interpreter &me, ScriptRun &run, std::string_view line, ReadLine &read) {
    InterpreterVariable *variable = ownVariable(me, line, read);
    if (!variable)
        return failed();
    // Evaluated before the loop variable gets its new value, so an end expression that mentions
    // the loop variable sees the value from before this pass.
    double end = 0.0;
    if (!numeric(me, run, read, 0, read.expression.of(line), &end))
        return failed();
    double value = 1.0;
    // Coming from "endfor", the loop counts on from the variable's present value, which the body
    // may have changed. On another arrival, such as an outer loop running into it again, it begins
    // at its start value, or at 1 without one.
    if (run.forContinuing) {
        run.forContinuing = false;
        value = variable->numericValue + 1.0;
    } else if (read.hasFrom) {
        if (!numeric(me, run, read, 1, read.from.of(line), &value))
            return failed();
    }
    variable->numericValue = value;
    // The variable has been set by now, so after "for i from 1 to 3" it holds 4. The jump goes to
    // the "endfor" line without executing it, and the run continues below it.
    if (value > end && !jumpToMatch(run, BlockSearch::FOR_EMPTY))
        return failed();
    return Step::NEXT;
}

/// Goes back to the "for" line, which counts on. Where that line can do nothing else (it has run before, its text
/// never changes, its end is one number, one variable or a constant expression, and the loop goes on), counts on here
/// instead and goes on with the first line of the body, as the "for" line would.
Step endforStatement(ScriptRun &run) {
    if (!jumpToMatch(run, BlockSearch::ENDFOR))
        return failed();
    const long forLine = run.lineNumber + 1;
    const LineCache &cache = run.caches[forLine];
    const ReadLine &read = cache.read;
    // If one of these conditions is not met, the "for" line does the work itself, with
    // `forContinuing` still set.
    if (cache.mayChange || read.kind != LineKind::FOR || !read.variable || !read.soleValues[0] || Melder_hasError())
        return Step::NEXT;
    const double value = read.variable->numericValue + 1.0;
    if (value > *read.soleValues[0])
        return Step::NEXT;  // the "for" line ends the loop
    read.variable->numericValue = value;
    // The "for" line is not executed this time, so its flag must be cleared here. Otherwise the
    // next "for" to run, for instance a nested one, would count on from its old value instead of
    // starting.
    run.forContinuing = false;
    run.lineNumber = forLine;
    return Step::NEXT;
}

Step gotoStatement(Interpreter &me, ScriptRun &run, std::string_view line, ReadLine &read) {
    // In "goto again x < 5" the label is "again" and the condition is "x < 5". Without a condition
    // the jump is made each time.
    const std::string_view rest = line.substr(5);
    if (!rest.empty() && rest[0] == ' ')
        return Melder_error("Missing label name after 'goto'."), failed();
    const size_t blank = rest.find(' ');
    // Names are cut to 47 characters, the length that `prepareLines` stores. The minimum also
    // covers a missing blank, since `blank` is then the largest number of its type.
    const std::string_view name = rest.substr(0, std::min<size_t>(blank, 47));
    bool jump = true;
    if (blank != std::string_view::npos && !condition(me, run, read, rest.substr(blank + 1), &jump))
        return failed();
    // The label is looked up even when the condition does not hold, so a failed lookup stops the
    // script either way.
    const long label = Interpreter_lookUpLabel(me, name);
    if (label == 0)
        return failed();
    // The run lands on the label's line and continues below it. Label numbers count from 1,
    // because 0 stands for a failed lookup.
    if (jump)
        run.lineNumber = me.labels[label - 1].line;
    return Step::NEXT;
}

/// The first line that defines the procedure, or 0 with a message.
long findProcedure(ScriptRun &run, const std::string &name) {
    // The lines do not change during the run, so a procedure found once is found here on later
    // calls. Failures are not kept, since they stop the script.
    if (auto found = run.procedures.find(name); found != run.procedures.end())
        return found->second;
    for (long line = 1; line <= run.numberOfLines(); line++) {
        const std::string_view text = run.lines[line];
        if (!text.starts_with("procedure "))
            continue;
        const std::string_view rest = skipBlanks(text.substr(10));
        size_t length = 0;
        while (length < rest.size() && !isBlank(rest[length]))
            length++;
        // The search reads the definitions from the top, so a nameless one stops it before the
        // procedures below are looked at.
        if (length == 0) {
            Melder_error("Missing procedure name after 'procedure'.");
            return 0;
        }
        // The whole name must agree, and the first definition is the one that counts.
        if (rest.substr(0, length) == name) {
            run.procedures.emplace(name, line);
            return line;
        }
    }
    Melder_error("Procedure \"{}\" not found.", name);
    return 0;
}

// Assigns the arguments one by one to the variables named on the "procedure" line, remembers the
// calling line and goes to the procedure. The parameters are ordinary variables of the script:
// only the line is stacked, so a nested call of the same procedure overwrites their values.
Step callStatement(Interpreter &me, ScriptRun &run, std::string_view line) {
    std::string_view call = skipBlanks(line.substr(5));
    size_t length = 0;
    while (length < call.size() && !isBlank(call[length]))
        length++;
    if (length == 0)
        return Melder_error("Missing procedure name after 'call'."), failed();
    const std::string name(call.substr(0, length));
    std::string_view arguments = call.substr(length);
    const bool hasArguments = !arguments.empty();
    const long procedureLine = findProcedure(run, name);
    if (procedureLine == 0)
        return failed();
    // `findProcedure` has matched a name of exactly `length` characters on this line, so what
    // follows it is the parameter list.
    std::string_view parameters = skipBlanks(std::string_view(run.lines[procedureLine]).substr(10)).substr(length);
    const bool hasParameters = !parameters.empty();
    if (hasArguments && !hasParameters)
        return Melder_error("Call to procedure \"{}\" has too many arguments.", name), failed();
    if (hasParameters && !hasArguments)
        return Melder_error("Call to procedure \"{}\" has too few arguments.", name), failed();
    // Counts the numeric arguments only, so that each has its own formula slot in the calling
    // line.
    size_t slot = 0;
    for (parameters = skipBlanks(parameters); !parameters.empty(); parameters = skipBlanks(parameters)) {
        size_t end = 0;
        while (end < parameters.size() && !isBlank(parameters[end]))
            end++;
        const std::string_view parameter = parameters.substr(0, end);
        parameters = parameters.substr(end);
        const bool isLast = skipBlanks(parameters).empty();
        std::string argument;
        // The last parameter takes all that is left of the line as it stands, blanks and quotes
        // included. With "procedure show a$ b$", the line "call show one two three" sets a$ to
        // "one" and b$ to "two three".
        if (isLast) {
            arguments = skipBlanks(arguments);
            argument = arguments;
        } else {
            argument = ScriptRun_nextArgument(arguments);
        }
        InterpreterVariable *variable = nullptr;
        if (parameter.ends_with('$')) {
            if (!(variable = Interpreter_lookUpVariable(me, parameter)))
                return failed();
            variable->stringValue = std::move(argument);
        } else {
            double value = 0.0;
            if (!numeric(me, run, slot++, argument, &value) || !(variable = Interpreter_lookUpVariable(me, parameter)))
                return failed();
            variable->numericValue = value;
        }
    }
    // Tested before the push, so at most MAXIMUM_CALL_DEPTH calls are open at once; this stops
    // endless recursion.
    if (static_cast<long>(run.callStack.size()) >= MAXIMUM_CALL_DEPTH)
        return Melder_error("Call depth greater than {}.", MAXIMUM_CALL_DEPTH), failed();
    // "endproc" returns to this line, after which the main loop goes on with the one below the
    // call.
    run.callStack.push_back(run.lineNumber);
    run.lineNumber = procedureLine;
    return Step::NEXT;
}

/// Runs a command with its Info output caught, which becomes the value of an assignment.
bool captureCommand(Interpreter &me, std::string_view command, std::string *captured) {
    captured->clear();
    Melder_divertInfo diversion(*captured);
    return Interpreter_executeCommandLine(&me, command);
}

Step stringAssignment(Interpreter &me, ScriptRun &run, std::string_view line, ReadLine &read) {
    const std::string_view name = read.name.of(line);
    const std::string shown(name);
    if (read.operation == 0)
        return Melder_error("Missing '=', '<', or '>' after variable {}.", shown), failed();
    const std::string_view rest = read.expression.of(line);
    if (rest.empty())
        return (read.operation == '=' ? Melder_error("Missing expression after variable {}.", shown)
                                      : Melder_error("Missing file name after variable {}.", shown)),
               failed();
    if (read.operation == '=') {
        std::string value;
        // A capital marks a command, whose Info output becomes the text; anything else is a string
        // formula. The value is built apart from the variable, which a failed command or formula
        // therefore leaves unassigned.
        if (isUpperCase(rest[0]) ? !captureCommand(me, rest, &value) : !string(me, run, read, rest, &value))
            return failed();
        InterpreterVariable *variable = ownVariable(me, line, read);
        if (!variable)
            return failed();
        variable->stringValue = std::move(value);
        return Step::NEXT;
    }
    const MelderFile file = Melder_relativePathToFile(rest);
    if (read.operation == '<') {
        auto text = MelderFile_readText(file);
        // The variable is looked up only after the file has been read, so a failed read does not
        // make one.
        InterpreterVariable *variable = text ? ownVariable(me, line, read) : nullptr;
        if (!variable)
            return failed();
        variable->stringValue = std::move(*text);
        return Step::NEXT;
    }
    // Writing needs a variable that exists already and does not make it. One without text writes
    // an empty text.
    InterpreterVariable *variable = Interpreter_hasVariable(me, name);
    if (!variable)
        return Melder_error("Variable {} undefined.", shown), failed();
    const std::string_view text = variable->stringValue ? std::string_view(*variable->stringValue) : "";
    if (!(read.operation == '>' ? MelderFile_writeText(file, text) : MelderFile_appendText(file, text)))
        return failed();
    return Step::NEXT;
}

Step numericAssignment(Interpreter &me, ScriptRun &run, std::string_view line, ReadLine &read) {
    const std::string_view expression = read.expression.of(line);
    if (expression.empty()) {
        const std::string shown(read.name.of(line));
        return Melder_error("Missing expression after variable {}.", shown), failed();
    }
    double value = 0.0;
    if (read.capturesCommand) {
        std::string captured;
        if (!captureCommand(me, expression, &captured))
            return failed();
        // A command that wrote nothing to the Info output gives the undefined value.
        value = captured.empty() ? NUMundefined : Melder_atof(captured);
    } else if (!numeric(me, run, read, 0, expression, &value)) {
        return failed();
    }
    if (read.operation == '=') {
        InterpreterVariable *variable = ownVariable(me, line, read);
        if (!variable)
            return failed();
        variable->numericValue = value;
        return Step::NEXT;
    }
    // A compound assignment does not make its variable.
    if (!read.variable)
        read.variable = Interpreter_hasVariable(me, read.name.of(line));
    if (!read.variable) {
        const std::string shown(read.name.of(line));
        return Melder_error("Unknown variable {}.", shown), failed();
    }
    double &target = read.variable->numericValue;
    // An undefined variable stays undefined under each compound operation. The right side has been
    // evaluated by then, so its errors still stop the script.
    if (NUMhasNoNumber(target))
        return Step::NEXT;
    switch (read.operation) {
    case '+': target += value; break;
    case '-': target -= value; break;
    case '*': target *= value; break;
    // Dividing by 0 gives the undefined value and not an infinity: with x = 6, "x /= 4" gives 1.5
    // and "x /= 0" makes x undefined.
    default: target = value == 0.0 ? NUMundefined : target / value;
    }
    return Step::NEXT;
}

Step branch(bool ok) {
    return ok ? Step::NEXT : failed();
}

/// Runs one line after substitution, as it was read.
Step statement(Interpreter &me, ScriptRun &run, std::string_view line, ReadLine &read) {
    bool holds = false;
    switch (read.kind) {
    case LineKind::UNREAD: break;
    case LineKind::COMMAND: return branch(Interpreter_executeCommandLine(&me, line));
    case LineKind::MALFORMED: return Melder_error("{}", read.message), failed();
    case LineKind::NUMERIC_ASSIGNMENT: return numericAssignment(me, run, line, read);
    case LineKind::STRING_ASSIGNMENT: return stringAssignment(me, run, line, read);
    case LineKind::ASSERT: return assertStatement(me, run, read, read.expression.of(line));
    case LineKind::CALL: return callStatement(me, run, line);
    case LineKind::INC: return incrementStatement(me, line, read, 1.0);
    case LineKind::DEC: return incrementStatement(me, line, read, -1.0);
    case LineKind::IF: {
        double value = 0.0;
        if (!numeric(me, run, read, 0, read.expression.of(line), &value))
            return failed();
        // Stricter than "elsif", "while" and "until", whose conditions hold for an undefined
        // value.
        if (NUMhasNoNumber(value))
            return Melder_error("The value of the 'if' condition is undefined."), failed();
        return value != 0.0 ? Step::NEXT : branch(jumpToMatch(run, BlockSearch::IF_FALSE));
    }
    case LineKind::ELSIF:
        // Without the flag the run has come here from the end of the branch above, so the rest up
        // to "endif" is skipped.
        if (!run.elsifPending)
            return branch(jumpToMatch(run, BlockSearch::ELSIF_DONE));
        // The flag serves this line alone. If the condition fails and another "elsif" follows, the
        // search sets it again.
        run.elsifPending = false;
        if (!condition(me, run, read, read.expression.of(line), &holds))
            return failed();
        return holds ? Step::NEXT : branch(jumpToMatch(run, BlockSearch::ELSIF_FALSE));
    // A failed condition jumps past this line, so the run gets here from the branch above and
    // skips the alternative.
    case LineKind::ELSE: return branch(jumpToMatch(run, BlockSearch::ELSE));
    case LineKind::ENDIF: return Step::NEXT;
    case LineKind::FOR: return forStatement(me, run, line, read);
    case LineKind::ENDFOR: return endforStatement(run);
    case LineKind::WHILE:
        if (!condition(me, run, read, read.expression.of(line), &holds))
            return failed();
        return holds ? Step::NEXT : branch(jumpToMatch(run, BlockSearch::WHILE_FALSE));
    case LineKind::ENDWHILE: return branch(jumpToMatch(run, BlockSearch::ENDWHILE));
    case LineKind::REPEAT: return Step::NEXT;
    case LineKind::UNTIL:
        if (!condition(me, run, read, read.expression.of(line), &holds))
            return failed();
        return holds ? Step::NEXT : branch(jumpToMatch(run, BlockSearch::UNTIL_FALSE));
    case LineKind::GOTO: return gotoStatement(me, run, line, read);
    case LineKind::LABEL: return Step::NEXT;
    // A definition met in the normal flow is skipped as a whole. A call does not execute this
    // line: it goes on with the one below.
    case LineKind::PROCEDURE: return branch(jumpToMatch(run, BlockSearch::PROCEDURE));
    case LineKind::ENDPROC:
        if (run.callStack.empty())
            return Melder_error("Unmatched 'endproc'."), failed();
        run.lineNumber = run.callStack.back();
        run.callStack.pop_back();
        return Step::NEXT;
    case LineKind::FORM: return branch(jumpToMatch(run, BlockSearch::FORM));
    case LineKind::EXIT: return Step::END;
    case LineKind::EXIT_WITH_MESSAGE: {
        const std::string message(read.expression.of(line));
        Melder_error("{}", message);
        // A plain "exit" with a message is a wanted stop, so the message stands without the
        // trailer.
        return line.starts_with("exit ") ? Step::FAILED_TRAILERLESS : failed();
    }
    case LineKind::STOPWATCH: (void)Melder_stopwatch(); return Step::NEXT;
    }
    Melder_assert(false);  // the run reads every line before it runs it
    return failed();
}

/// The line after substitution, read again when its text differs from the text that it was read from last.
std::string_view substituteAndRead(Interpreter &me, ScriptRun &run, LineCache &cache, std::string_view line) {
    // The run has one buffer for its changing lines, so the returned view holds only until the
    // next substitution.
    run.buffer = line;
    substitute(me, run.buffer);
    // When the text is the same as before, the reading stays, and with it the variable already
    // looked up.
    if (cache.read.kind == LineKind::UNREAD || cache.read.text != run.buffer) {
        cache.read = readLine(run.buffer);
        cache.read.text = run.buffer;
    }
    return run.buffer;
}

/// Adds the trailer that names the failing line as it was written.
void addTrailer(const ScriptRun &run, long lineNumber) {
    while (lineNumber > 1 && run.lines[lineNumber].empty())
        lineNumber--;
    Melder_error("Script line {} not performed or completed:\n\\<< {} \\>>", lineNumber, run.lines[lineNumber]);
}

/// Clears the run's state from the interpreter however the run ends.
class RunScope : Pinned {
public:
    // While `me.run` is set, `Interpreter_run` refuses to start the same interpreter a second
    // time.
    RunScope(Interpreter &me, ScriptRun &run) : me_(me) { me.run = &run; }
    ~RunScope() {
        me_.labels.clear();
        me_.run = nullptr;
    }

private:
    Interpreter &me_;
};

}  // namespace

// Takes the first argument off `arguments` and leaves what follows it. Inside quotes, two quotes
// stand for one: "say ""hi""" 5 gives the argument say "hi" and leaves the blank and the 5.
std::string ScriptRun_nextArgument(std::string_view &arguments, bool *quoteClosed) {
    arguments = skipBlanks(arguments);
    std::string argument;
    size_t i = 0;
    if (quoteClosed)
        *quoteClosed = true;
    if (!arguments.empty() && arguments[0] == '"') {
        // Stays false when the text ends before the closing quote; the argument is then all that
        // was left. An argument without quotes counts as closed.
        if (quoteClosed)
            *quoteClosed = false;
        for (i = 1; i < arguments.size(); i++) {
            if (arguments[i] == '"') {
                if (i + 1 < arguments.size() && arguments[i + 1] == '"') {
                    argument += '"';
                    i++;
                } else {
                    // Steps over the closing quote, so that the next argument can begin right
                    // behind it, even without a blank.
                    i++;
                    if (quoteClosed)
                        *quoteClosed = true;
                    break;
                }
            } else {
                argument += arguments[i];
            }
        }
    } else {
        while (i < arguments.size() && !isBlank(arguments[i]))
            argument += arguments[i++];
    }
    arguments = arguments.substr(i);
    return argument;
}

bool Interpreter_run(Interpreter &me, std::string_view text) {
    if (me.run)
        return Melder_error("This script is already running.");
    ScriptCommands *commands = ScriptCommands_get();
    // A script that belongs to an editor needs that editor in scope before its first line runs.
    // For other scripts the scope is emptied, so that an earlier script's editor does not linger.
    if (me.editorClass) {
        const std::string name = me.environmentName.value_or("");
        if (!commands)
            return Melder_error("Editor \"{}\" does not exist.", name);
        if (!commands->setEditorInScope(name))
            return false;
    } else if (commands) {
        (void)commands->setEditorInScope({});
    }
    ScriptRun run;
    // Declared after `run`, so whichever way the function ends, the interpreter's pointer is
    // cleared before `run` is destroyed.
    RunScope scope(me, run);
    me.labels.clear();
    if (!prepareLines(me, run, text)) {
        addTrailer(run, run.lineNumber);
        return false;
    }
    if (!makeVariables(me)) {
        // No line has been executed yet, so the trailer names the first.
        addTrailer(run, 1);
        return false;
    }
    for (run.lineNumber = 1; run.lineNumber <= run.numberOfLines(); run.lineNumber++) {
        // Kept apart because a statement can change `run.lineNumber` before it fails, while the
        // trailer must name the line that was executed.
        const long lineNumber = run.lineNumber;
        Step step;
        try {
            std::string_view line = run.lines[lineNumber];
            LineCache &cache = run.caches[lineNumber];
            // A changing line is substituted on each pass. A fixed one is read on its first pass
            // only, after which its reading is used as it stands.
            if (cache.mayChange)
                line = substituteAndRead(me, run, cache, line);
            else if (cache.read.kind == LineKind::UNREAD)
                cache.read = readLine(line);
            step = statement(me, run, line, cache.read);
        } catch (const std::bad_alloc &failure) {
            // A string or an array that outgrows the memory stops the script at its line, as a failing command does.
            Melder_error("{}", Melder_outOfMemoryMessage(failure));
            step = Step::FAILED;
        }
        if (step == Step::NEXT && Melder_hasError())
            step = Step::FAILED;  // a command that reported success but left an error, as "execute" does
        if (step == Step::END)
            break;
        if (step == Step::FAILED) {
            addTrailer(run, lineNumber);
            return false;
        }
        if (step == Step::FAILED_TRAILERLESS)
            return false;
    }
    // The check inside the loop covers lines that go on to the next. After "exit" the loop is left
    // without it, so an error still standing is caught here.
    return !Melder_hasError();
}
