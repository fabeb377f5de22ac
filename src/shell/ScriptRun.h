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

/// What a line keeps between its executions. Searches look at the lines as written, so their matches never change
/// during a run; formulas are kept per expression text, since substitution may change it.
struct LineCache {
    std::array<BlockMatch, NUMBER_OF_BLOCK_SEARCHES> matches;
    std::vector<CachedFormula> formulas;
};

class ScriptRun {
public:
    /// 1-based; each line without its indentation, continuation lines joined onto their first line.
    std::vector<std::string> lines;
    std::vector<LineCache> caches;
    /// Whether the line holds a quote, so that substitution may change it.
    std::vector<bool> mayChange;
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
