#pragma once

// The state of one run of a script, kept apart from the interpreter so that the statements can share it.

#include "formula/Formula.h"
#include "shell/Interpreter.h"

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

/// The searches for the matching line of a block, one per statement that starts one.
enum class BlockSearch {
    IF_FALSE,
    ELSIF_FALSE,
    ELSIF_DONE,
    ELSE,
    FOR_EMPTY,
    ENDFOR,
    WHILE_FALSE,
    ENDWHILE,
    UNTIL_FALSE,
    FORM,
    PROCEDURE,
};
inline constexpr int NUMBER_OF_BLOCK_SEARCHES = 11;

/// Where a search ended: the line that becomes current (the run goes on with the next one), and whether an "elsif"
/// waits to be evaluated there.
struct BlockMatch {
    bool known = false;  ///< false until searched
    long current = 0;
    bool elsifPending = false;
};

/// A formula of a line, kept for as long as the line's expression reads the same.
struct CachedFormula {
    std::string expression;
    Owned<Formula> formula;
};

/// What a line is, by the statement that its text begins with.
enum class LineKind : unsigned char {
    UNREAD,     ///< not read yet, or read from a text that substitution has changed since
    COMMAND,    ///< a directive or a command of the menus, which goes to `Interpreter_executeCommandLine`
    MALFORMED,  ///< a statement that cannot run, with its message
    NUMERIC_ASSIGNMENT,
    STRING_ASSIGNMENT,
    ASSERT,
    CALL,
    INC,
    DEC,
    IF,
    ELSIF,
    ELSE,
    ENDIF,
    FOR,
    ENDFOR,
    WHILE,
    ENDWHILE,
    REPEAT,
    UNTIL,
    GOTO,
    LABEL,
    PROCEDURE,
    ENDPROC,
    FORM,
    EXIT,
    EXIT_WITH_MESSAGE,
    STOPWATCH,
};

/// A stretch of a line's text.
struct LinePart {
    size_t start = 0, size = 0;
    std::string_view of(std::string_view line) const { return line.substr(start, size); }
};

/// A line as read once: its kind and the parts that its statement needs, as stretches of the text that it was read
/// from, which the line's formulas were compiled from too.
struct ReadLine {
    LineKind kind = LineKind::UNREAD;
    /// Of an assignment: '=', '+', '-', '*' or '/' for numbers; '=', '<', '>' or 'a' (">>") for texts, 0 for none.
    char operation = 0;
    /// Of a numeric assignment: whether its value is the answer of a command.
    bool capturesCommand = false;
    /// Of a "for": whether it has a "from".
    bool hasFrom = false;
    LinePart name;        ///< the variable that the statement assigns to or counts with
    LinePart expression;  ///< the expression or condition, the end of a loop, the message of an "exit"
    LinePart from;        ///< the start of a loop
    /// The statement's own variable once it has been found; variables stay where they are while the run lasts.
    InterpreterVariable *variable = nullptr;
    /// The formulas of the statement's expressions once compiled, by slot, for a line that substitution leaves as it
    /// is; they are owned by the line's cache.
    std::array<Formula *, 2> formulas{};
    /// Of a formula that is one number or one variable: where its value stands (`Formula_soleValue`); of a constant
    /// formula, its value as computed at its first run, in `constants`.
    std::array<const double *, 2> soleValues{};
    std::array<double, 2> constants{};
    /// Of a malformed statement.
    const char *message = nullptr;
    /// For a line that substitution may change: the text that it was read from.
    std::string text;
};

/// What a line keeps between its executions. Searches look at the lines as written, so their matches never change
/// during a run. A line is read once, and its formulas are compiled once; a line that substitution may change is read
/// again whenever its text differs from the last, and its formulas are kept per expression text.
struct LineCache {
    /// Whether the line holds a quote, so that substitution may change it.
    bool mayChange = false;
    ReadLine read;
    std::vector<CachedFormula> formulas;
    std::array<BlockMatch, NUMBER_OF_BLOCK_SEARCHES> matches;
};

class ScriptRun {
public:
    /// 1-based; each line without its indentation, continuation lines joined onto their first line.
    std::vector<std::string> lines;
    std::vector<LineCache> caches;
    long lineNumber = 0;
    std::vector<long> callStack;
    bool elsifPending = false, forContinuing = false;
    /// The current line after substitution.
    std::string buffer;
    /// The line of each procedure called so far, by name.
    std::unordered_map<std::string, long> procedures;

    long numberOfLines() const { return static_cast<long>(lines.size()) - 1; }
};

inline constexpr long MAXIMUM_CALL_DEPTH = 50;

/// Compiles and runs an expression. With a cache, the formula is kept there for the next evaluation of the same text,
/// unless it names objects: a later object of the same name has another id.
[[nodiscard]] bool ScriptRun_evaluate(Interpreter *me, std::string_view expression, FormulaType type, double *number,
                                      std::string *text, CachedFormula *cache);
/// The word at the start of `arguments` after blanks, or the text in double quotes there, in which two double quotes
/// stand for one; `arguments` moves on to just after it. `quoteClosed`, if given, tells whether a quoted text found its
/// closing quote.
std::string ScriptRun_nextArgument(std::string_view &arguments, bool *quoteClosed = nullptr);
