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

#include <cmath>
#include <cstdlib>
#include <new>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}
bool isLowerCase(char c) {
    return c >= 'a' && c <= 'z';
}
bool isUpperCase(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isLetterOrDigit(char c) {
    return isLowerCase(c) || isUpperCase(c) || (c >= '0' && c <= '9');
}
bool isWordCharacter(char c) {
    return isLetterOrDigit(c) || c == '_';
}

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
    return line.starts_with(keyword) && (line.size() == keyword.size() || !isWordCharacter(line[keyword.size()]));
}

bool isUndefinedValue(double value) {
    return !NUMdefined(value) || std::isnan(value);
}

/// How a line ended.
enum class Step {
    NEXT,                ///< go on with the line after the current one
    END,                 ///< a plain "exit"
    FAILED,              ///< with the line trailer
    FAILED_TRAILERLESS,  ///< an assertion or an "exit" with a message
};

Step failed() {
    return Step::FAILED;
}

// ---------------------------------------------------------------------------------------------------------------------
// Searches

struct SearchRule {
    bool forward;
    /// The line at depth 0 that ends the search: 0 for none, 1 to continue after it, 2 to continue at it with an
    /// "elsif" pending.
    int (*ends)(std::string_view line);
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
bool never(std::string_view) {
    return false;
}

const SearchRule searchRules[NUMBER_OF_BLOCK_SEARCHES] = {
    // IF_FALSE
    {true,
     [](std::string_view line) {
         if (isEndif(line) || beginsWithKeyword(line, "else"))
             return 1;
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

/// Finds the matching line of the block that the current line starts or ends, once per run; false with the rule's
/// message when the text has none. Sets the current line and the "elsif" flag as the match says.
bool jumpToMatch(ScriptRun &run, BlockSearch search) {
    BlockMatch &match = run.caches[run.lineNumber].matches[static_cast<int>(search)];
    if (!match.known) {
        const SearchRule &rule = searchRules[static_cast<int>(search)];
        long depth = 0;
        const long step = rule.forward ? 1 : -1;
        for (long line = run.lineNumber + step; line >= 1 && line <= run.numberOfLines(); line += step) {
            const std::string_view text = run.lines[line];
            if (depth == 0) {
                if (const int how = rule.ends(text)) {
                    match.known = true;
                    match.current = how == 2 ? line - 1 : line;
                    match.elsifPending = how == 2 && rule.forward;
                    break;
                }
            } else if (rule.lowers(text)) {
                depth--;
                continue;
            }
            if (rule.raises(text))
                depth++;
        }
        if (!match.known)
            return Melder_error("{}", rule.message);
    }
    run.lineNumber = match.current;
    if (match.elsifPending)
        run.elsifPending = true;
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
    run.lines.assign(1, std::string());
    size_t position = 0;
    for (;;) {
        size_t end = position;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r')
            end++;
        run.lines.emplace_back(skipBlanks(text.substr(position, end - position)));
        const std::string &line = run.lines.back();
        if (line.starts_with("label ")) {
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
    run.mayChange.assign(numberOfLines + 1, false);
    for (long line = 1; line <= numberOfLines; line++)
        run.mayChange[line] = run.lines[line].find('\'') != std::string::npos;
    return true;
}

bool makeVariables(Interpreter &me) {
    me.variables.clear();
    for (long entry = 1; entry <= static_cast<long>(me.parameters.size()); entry++) {
        const ScriptParameter &parameter = me.parameters[entry - 1];
        if (parameter.name.empty())
            continue;
        std::string name = ScriptParameter_shortName(parameter.name);
        if (!Interpreter_addParameterVariables(me, parameter.kind, name, entry))
            return false;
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
        if (close == open + 1) {
            position = close;
            continue;
        }
        std::string_view reference = std::string_view(line).substr(open + 1, close - open - 1);
        const size_t colon = reference.find(':');
        std::string_view format;
        if (colon != std::string_view::npos) {
            format = reference.substr(colon + 1);
            reference = reference.substr(0, colon);
        }
        const InterpreterVariable *variable = Interpreter_hasVariable(me, reference);
        if (!variable) {
            position = close;
            continue;
        }
        std::string value;
        if (variable->stringValue) {
            value = *variable->stringValue;
        } else if (colon == std::string_view::npos) {
            value = Melder_double(variable->numericValue);
        } else {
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
        line.replace(open, close + 1 - open, value);
        position = open + value.size();
    }
}

// ---------------------------------------------------------------------------------------------------------------------
// Statements

CachedFormula &slotOf(ScriptRun &run, size_t slot) {
    std::vector<CachedFormula> &formulas = run.caches[run.lineNumber].formulas;
    if (formulas.size() <= slot)
        formulas.resize(slot + 1);
    return formulas[slot];
}

/// Evaluates a numeric expression of the current line with the formula kept in the line's slot.
bool numeric(Interpreter &me, ScriptRun &run, size_t slot, std::string_view expression, double *value) {
    return ScriptRun_evaluate(&me, expression, FormulaType::NUMERIC, value, nullptr, &slotOf(run, slot));
}

bool string(Interpreter &me, ScriptRun &run, size_t slot, std::string_view expression, std::string *value) {
    return ScriptRun_evaluate(&me, expression, FormulaType::STRING, nullptr, value, &slotOf(run, slot));
}

/// A condition holds when it is not 0; the undefined value holds too.
bool condition(Interpreter &me, ScriptRun &run, std::string_view expression, bool *holds) {
    double value = 0.0;
    if (!numeric(me, run, 0, expression, &value))
        return false;
    *holds = value != 0.0;
    return true;
}

Step assertStatement(Interpreter &me, ScriptRun &run, std::string_view expression) {
    double value = 0.0;
    if (!numeric(me, run, 0, expression, &value))
        return failed();
    if (value != 0.0 && !isUndefinedValue(value))
        return Step::NEXT;
    const std::string shown(expression);
    Melder_error("Script assertion fails in line {} ({}):\n   {}", run.lineNumber, value == 0.0 ? "false" : "undefined",
                 shown);
    return Step::FAILED_TRAILERLESS;
}

Step incrementStatement(Interpreter &me, std::string_view name, double increment) {
    InterpreterVariable *variable = Interpreter_lookUpVariable(me, name);
    if (!variable)
        return failed();
    variable->numericValue += increment;
    return Step::NEXT;
}

Step forStatement(Interpreter &me, ScriptRun &run, std::string_view line) {
    size_t from = line.find(" from ");
    size_t to = line.find(" to ", from == std::string_view::npos ? 0 : from);
    if (to == std::string_view::npos) {
        if (line.find(" to ") == std::string_view::npos)
            return Melder_error("Missing 'to' in 'for' loop."), failed();
        from = std::string_view::npos;
        to = line.find(" to ");
    }
    const size_t nameEnd = from != std::string_view::npos ? from : to;
    const std::string_view name = trimTrailingBlanks(skipBlanks(line.substr(4, nameEnd > 4 ? nameEnd - 4 : 0)));
    if (name.empty())
        return Melder_error("Missing loop variable after 'for'."), failed();
    InterpreterVariable *variable = Interpreter_lookUpVariable(me, name);
    if (!variable)
        return failed();
    double end = 0.0;
    if (!numeric(me, run, 0, line.substr(to + 4), &end))
        return failed();
    double value = 1.0;
    if (run.forContinuing) {
        run.forContinuing = false;
        value = variable->numericValue + 1.0;
    } else if (from != std::string_view::npos) {
        if (!numeric(me, run, 1, line.substr(from + 6, to - from - 6), &value))
            return failed();
    }
    variable->numericValue = value;
    if (value > end && !jumpToMatch(run, BlockSearch::FOR_EMPTY))
        return failed();
    return Step::NEXT;
}

Step gotoStatement(Interpreter &me, ScriptRun &run, std::string_view line) {
    const std::string_view rest = line.substr(5);
    if (!rest.empty() && rest[0] == ' ')
        return Melder_error("Missing label name after 'goto'."), failed();
    const size_t blank = rest.find(' ');
    const std::string_view name = rest.substr(0, std::min<size_t>(blank, 47));
    bool jump = true;
    if (blank != std::string_view::npos && !condition(me, run, rest.substr(blank + 1), &jump))
        return failed();
    const long label = Interpreter_lookUpLabel(me, name);
    if (label == 0)
        return failed();
    if (jump)
        run.lineNumber = me.labels[label - 1].line;
    return Step::NEXT;
}

/// The first line that defines the procedure, or 0 with a message.
long findProcedure(ScriptRun &run, const std::string &name) {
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
        if (length == 0) {
            Melder_error("Missing procedure name after 'procedure'.");
            return 0;
        }
        if (rest.substr(0, length) == name) {
            run.procedures.emplace(name, line);
            return line;
        }
    }
    Melder_error("Procedure \"{}\" not found.", name);
    return 0;
}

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
    std::string_view parameters = skipBlanks(std::string_view(run.lines[procedureLine]).substr(10)).substr(length);
    const bool hasParameters = !parameters.empty();
    if (hasArguments && !hasParameters)
        return Melder_error("Call to procedure \"{}\" has too many arguments.", name), failed();
    if (hasParameters && !hasArguments)
        return Melder_error("Call to procedure \"{}\" has too few arguments.", name), failed();
    size_t slot = 0;
    for (parameters = skipBlanks(parameters); !parameters.empty(); parameters = skipBlanks(parameters)) {
        size_t end = 0;
        while (end < parameters.size() && !isBlank(parameters[end]))
            end++;
        const std::string_view parameter = parameters.substr(0, end);
        parameters = parameters.substr(end);
        const bool isLast = skipBlanks(parameters).empty();
        std::string argument;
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
    if (static_cast<long>(run.callStack.size()) >= MAXIMUM_CALL_DEPTH)
        return Melder_error("Call depth greater than {}.", MAXIMUM_CALL_DEPTH), failed();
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

Step stringAssignment(Interpreter &me, ScriptRun &run, std::string_view line, std::string_view name) {
    std::string_view rest = skipBlanks(line.substr(name.size()));
    const std::string shown(name);
    std::string_view operation;
    for (std::string_view candidate : {"=", ">>", ">", "<"})
        if (rest.starts_with(candidate)) {
            operation = candidate;
            break;
        }
    if (operation.empty())
        return Melder_error("Missing '=', '<', or '>' after variable {}.", shown), failed();
    rest = skipBlanks(rest.substr(operation.size()));
    if (rest.empty())
        return (operation == "=" ? Melder_error("Missing expression after variable {}.", shown)
                                 : Melder_error("Missing file name after variable {}.", shown)),
               failed();
    if (operation == "=") {
        std::string value;
        if (isUpperCase(rest[0]) ? !captureCommand(me, rest, &value) : !string(me, run, 0, rest, &value))
            return failed();
        InterpreterVariable *variable = Interpreter_lookUpVariable(me, name);
        if (!variable)
            return failed();
        variable->stringValue = std::move(value);
        return Step::NEXT;
    }
    const MelderFile file = Melder_relativePathToFile(rest);
    if (operation == "<") {
        auto text = MelderFile_readText(file);
        InterpreterVariable *variable = text ? Interpreter_lookUpVariable(me, name) : nullptr;
        if (!variable)
            return failed();
        variable->stringValue = std::move(*text);
        return Step::NEXT;
    }
    InterpreterVariable *variable = Interpreter_hasVariable(me, name);
    if (!variable)
        return Melder_error("Variable {} undefined.", shown), failed();
    const std::string_view text = variable->stringValue ? std::string_view(*variable->stringValue) : "";
    if (!(operation == ">" ? MelderFile_writeText(file, text) : MelderFile_appendText(file, text)))
        return failed();
    return Step::NEXT;
}

Step numericAssignment(Interpreter &me, ScriptRun &run, std::string_view name, char operation,
                       std::string_view expression) {
    expression = skipBlanks(expression);
    const std::string shown(name);
    if (expression.empty())
        return Melder_error("Missing expression after variable {}.", shown), failed();
    size_t word = 0;
    while (word < expression.size() && isLetterOrDigit(expression[word]))
        word++;
    double value = 0.0;
    if (isUpperCase(expression[0]) && (word == expression.size() || expression[word] != '_')) {
        std::string captured;
        if (!captureCommand(me, expression, &captured))
            return failed();
        value = captured.empty() ? NUMundefined : Melder_atof(captured);
    } else if (!numeric(me, run, 0, expression, &value)) {
        return failed();
    }
    if (operation == '=') {
        InterpreterVariable *variable = Interpreter_lookUpVariable(me, name);
        if (!variable)
            return failed();
        variable->numericValue = value;
        return Step::NEXT;
    }
    InterpreterVariable *variable = Interpreter_hasVariable(me, name);
    if (!variable)
        return Melder_error("Unknown variable {}.", shown), failed();
    double &target = variable->numericValue;
    if (isUndefinedValue(target))
        return Step::NEXT;
    switch (operation) {
    case '+': target += value; break;
    case '-': target -= value; break;
    case '*': target *= value; break;
    default: target = value == 0.0 ? NUMundefined : target / value;
    }
    return Step::NEXT;
}

/// A line that begins with a lower-case letter and is no statement.
Step assignmentOrDirective(Interpreter &me, ScriptRun &run, std::string_view line) {
    size_t length = 0;
    while (length < line.size() && isWordCharacter(line[length]))
        length++;
    if (length < line.size() && line[length] == '$')
        return stringAssignment(me, run, line, line.substr(0, length + 1));
    if (length == line.size())
        return Interpreter_executeCommandLine(&me, line) ? Step::NEXT : failed();
    const std::string_view name = line.substr(0, length);
    const std::string_view rest = skipBlanks(line.substr(length));
    if (rest.starts_with("="))
        return numericAssignment(me, run, name, '=', rest.substr(1));
    if (rest.size() >= 2 && rest[1] == '=' && (rest[0] == '+' || rest[0] == '-' || rest[0] == '*' || rest[0] == '/'))
        return numericAssignment(me, run, name, rest[0], rest.substr(2));
    return Interpreter_executeCommandLine(&me, line) ? Step::NEXT : failed();
}

Step branch(bool ok) {
    return ok ? Step::NEXT : failed();
}

/// One line after substitution.
Step statement(Interpreter &me, ScriptRun &run, std::string_view line) {
    if (line.empty() || !isLowerCase(line[0]))
        return branch(Interpreter_executeCommandLine(&me, line));
    bool holds = false;
    switch (line[0]) {
    case 'a':
        if (line.starts_with("assert "))
            return assertStatement(me, run, line.substr(7));
        break;
    case 'c':
        if (line.starts_with("call "))
            return callStatement(me, run, line);
        break;
    case 'd':
        if (line.starts_with("dec "))
            return incrementStatement(me, line.substr(4), -1.0);
        break;
    case 'e':
        if (beginsWithStatement(line, "endif"))
            return Step::NEXT;
        if (beginsWithStatement(line, "endfor"))
            return branch(jumpToMatch(run, BlockSearch::ENDFOR));
        if (beginsWithStatement(line, "endwhile"))
            return branch(jumpToMatch(run, BlockSearch::ENDWHILE));
        if (beginsWithStatement(line, "endproc")) {
            if (run.callStack.empty())
                return Melder_error("Unmatched 'endproc'."), failed();
            run.lineNumber = run.callStack.back();
            run.callStack.pop_back();
            return Step::NEXT;
        }
        if (beginsWithStatement(line, "else"))
            return branch(jumpToMatch(run, BlockSearch::ELSE));
        if (line.starts_with("elsif ") || line.starts_with("elif ")) {
            if (!run.elsifPending)
                return branch(jumpToMatch(run, BlockSearch::ELSIF_DONE));
            run.elsifPending = false;
            if (!condition(me, run, line.substr(5), &holds))
                return failed();
            return holds ? Step::NEXT : branch(jumpToMatch(run, BlockSearch::ELSIF_FALSE));
        }
        // "exitCode = 3" and the like are assignments.
        if (line == "exit")
            return Step::END;
        if (beginsWithStatement(line, "exit")) {
            const std::string message(line.substr(std::min<size_t>(5, line.size())));
            Melder_error("{}", message);
            return line.starts_with("exit ") ? Step::FAILED_TRAILERLESS : failed();
        }
        break;
    case 'f':
        if (line.starts_with("for "))
            return forStatement(me, run, line);
        if (line.starts_with("form "))
            return branch(jumpToMatch(run, BlockSearch::FORM));
        break;
    case 'g':
        if (line.starts_with("goto "))
            return gotoStatement(me, run, line);
        break;
    case 'i':
        if (line.starts_with("if ")) {
            double value = 0.0;
            if (!numeric(me, run, 0, line.substr(3), &value))
                return failed();
            if (isUndefinedValue(value))
                return Melder_error("The value of the 'if' condition is undefined."), failed();
            return value != 0.0 ? Step::NEXT : branch(jumpToMatch(run, BlockSearch::IF_FALSE));
        }
        if (line.starts_with("inc "))
            return incrementStatement(me, line.substr(4), 1.0);
        break;
    case 'l':
        if (line.starts_with("label "))
            return Step::NEXT;
        break;
    case 'p':
        if (line.starts_with("procedure "))
            return branch(jumpToMatch(run, BlockSearch::PROCEDURE));
        break;
    case 'r':
        if (beginsWithStatement(line, "repeat"))
            return Step::NEXT;
        break;
    case 's':
        if (beginsWithStatement(line, "stopwatch")) {
            (void)Melder_stopwatch();
            return Step::NEXT;
        }
        break;
    case 'u':
        if (line.starts_with("until ")) {
            if (!condition(me, run, line.substr(6), &holds))
                return failed();
            return holds ? Step::NEXT : branch(jumpToMatch(run, BlockSearch::UNTIL_FALSE));
        }
        break;
    case 'w':
        if (line.starts_with("while ")) {
            if (!condition(me, run, line.substr(6), &holds))
                return failed();
            return holds ? Step::NEXT : branch(jumpToMatch(run, BlockSearch::WHILE_FALSE));
        }
        break;
    }
    return assignmentOrDirective(me, run, line);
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
    RunScope(Interpreter &me, ScriptRun &run) : me_(me) { me.run = &run; }
    ~RunScope() {
        me_.labels.clear();
        me_.run = nullptr;
    }

private:
    Interpreter &me_;
};

}  // namespace

std::string ScriptRun_nextArgument(std::string_view &arguments, bool *quoteClosed) {
    arguments = skipBlanks(arguments);
    std::string argument;
    size_t i = 0;
    if (quoteClosed)
        *quoteClosed = true;
    if (!arguments.empty() && arguments[0] == '"') {
        if (quoteClosed)
            *quoteClosed = false;
        for (i = 1; i < arguments.size(); i++) {
            if (arguments[i] == '"') {
                if (i + 1 < arguments.size() && arguments[i + 1] == '"') {
                    argument += '"';
                    i++;
                } else {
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
    RunScope scope(me, run);
    me.labels.clear();
    if (!prepareLines(me, run, text)) {
        addTrailer(run, run.lineNumber);
        return false;
    }
    if (!makeVariables(me)) {
        addTrailer(run, 1);
        return false;
    }
    for (run.lineNumber = 1; run.lineNumber <= run.numberOfLines(); run.lineNumber++) {
        const long lineNumber = run.lineNumber;
        Step step;
        try {
            std::string_view line = run.lines[lineNumber];
            if (run.mayChange[lineNumber]) {
                run.buffer = line;
                substitute(me, run.buffer);
                line = run.buffer;
            }
            step = statement(me, run, line);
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
    return !Melder_hasError();
}
