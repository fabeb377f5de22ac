#pragma once

// The script interpreter. A script is a text of lines, each of them a statement of the language (an assignment, a
// condition, a loop, a procedure, a jump, an assertion), a directive, or a command of the menus and buttons, which
// goes to the shell after the variables in quotes have been substituted into it:
//
//     auto interpreter = Interpreter_create({}, nullptr);
//     if (!Interpreter_run(*interpreter, "for i to 10\n   x += i\nendfor\nprintline 'x'")) Melder_flushError();
//
// Each line is read once into its statement, the variable that it assigns to and its formulas, which are compiled
// once and kept while the script runs, so that a loop neither reads its text nor compiles its expressions again; a
// line with quotes is read again whenever substitution makes its text differ from the last. The matching lines of
// blocks are found once as well.

#include "formula/FormulaContext.h"
#include "sys/Thing.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// One script variable. A string variable's name ends in "$"; "x" and "x$" are two variables.
struct InterpreterVariable : FormulaVariable {};

/// The kinds of the entries of a script's form, by the word that begins their line.
enum class ScriptFieldKind : unsigned char {
    NONE = 0,
    WORD = 1,
    REAL,
    POSITIVE,
    INTEGER,
    NATURAL,
    BOOLEAN,
    SENTENCE,
    TEXT,
    CHOICE,
    OPTIONMENU,
    BUTTON,
    OPTION,
    COMMENT,
};

/// One entry of a script's form.
struct ScriptParameter {
    std::string name;  ///< empty for buttons, options and comments
    ScriptFieldKind kind = ScriptFieldKind::NONE;
    std::string argument;        ///< the default text, replaced by the argument when it arrives
    std::string choiceArgument;  ///< for a choice or option menu: the text of the chosen button or option
};

struct ScriptLabel {
    std::string name;  ///< at most 47 bytes
    long line = 0;
};

class ScriptRun;

class Interpreter final : public FormulaInterpreter, Pinned {
public:
    Interpreter();
    ~Interpreter();

    FormulaVariable *formulaVariable(std::string_view name) override;

    /// The name of the editor in whose scope the script runs, and its class; none outside an editor.
    std::optional<std::string> environmentName;
    const ClassRecord *editorClass = nullptr;

    /// The entries of the script's form, in their order; empty when it has none.
    std::vector<ScriptParameter> parameters;
    /// The title after "form"; empty when the script has no form.
    std::string dialogTitle;

    /// The labels of the run that is going on; none between runs.
    std::vector<ScriptLabel> labels;

    /// Every variable, by name; each stays at its address until the next run begins.
    std::unordered_map<std::string, InterpreterVariable> variables;

    /// The run that is going on, or null.
    ScriptRun *run = nullptr;
};

/// A new interpreter without variables, in the scope of the editor of that name and class, or of none.
Owned<Interpreter> Interpreter_create(std::optional<std::string> environmentName, const ClassRecord *editorClass);

/// Replaces every line that begins with "include " by the text of the file that it names, relative to the current
/// directory, in passes, so that included files may include others ten deep.
/// False after "Include files nested too deep. Probably cyclic." or "Include file \"%s\" not read.".
[[nodiscard]] bool Interpreter_expandIncludes(std::string &text);

/// Adds a numeric variable, or leaves one of that name as it is. False when the name is refused ("e", "pi" and
/// "undefined").
[[nodiscard]] bool Interpreter_addNumericVariable(Interpreter &me, std::string_view name, double value);
/// Adds a string variable with that text, or leaves one of that name as it is; null when the name is refused.
InterpreterVariable *Interpreter_addStringVariable(Interpreter &me, std::string_view name, std::string_view text);
/// The variable of that name, or null; never creates one.
InterpreterVariable *Interpreter_hasVariable(Interpreter &me, std::string_view name);
/// The variable of that name, created with the number 0 and no text when absent; null with a message when the name
/// is refused.
InterpreterVariable *Interpreter_lookUpVariable(Interpreter &me, std::string_view name);
/// The 1-based index of the label in `labels`, or 0 after "Unknown label \"%s\".".
long Interpreter_lookUpLabel(Interpreter &me, std::string_view name);

/// Runs the script from its first line to its last, to "exit" or to the first error. Every run begins with fresh
/// variables (those of the form's entries and a few of the system's). With an editor class it first makes that
/// editor the editor in scope, else it clears the scope.
/// False with the error and, for most errors, "Script line %ld not performed or completed:" with the line.
[[nodiscard]] bool Interpreter_run(Interpreter &me, std::string_view text);

/// Evaluates a numeric formula with the interpreter's variables, or those of the current interpreter for null. A text
/// that holds "(=" outside quotes (a dialog value such as "0.01 (= auto)") is the number at its start.
[[nodiscard]] bool Interpreter_numericExpression(Interpreter *me, std::string_view expression, double *value);
/// Evaluates a string formula.
[[nodiscard]] bool Interpreter_stringExpression(Interpreter *me, std::string_view expression, std::string *value);
/// Evaluates a formula of either type: a number goes to `number`, a text to `text`; with both null the result goes to
/// the Info text.
[[nodiscard]] bool Interpreter_anyExpression(Interpreter *me, std::string_view expression, double *number,
                                             std::string *text, bool *isText);

/// Executes one command line as a script line does that is no statement: empty and comment lines do nothing;
/// selection lines, command titles and the shell's directives go to the shell (ScriptCommands.h); the Info directives
/// ("echo ", "clearinfo", "print ", "printtab", "printline", "fappendinfo "), system commands, file directives,
/// "pause" and the prefixes "nowarn ", "noprogress " and "nocheck " are run here.
/// False with a message.
[[nodiscard]] bool Interpreter_executeCommandLine(Interpreter *me, std::string_view line);
