#pragma once

// A compiled formula: its program of instructions for the stack machine, with the texts and objects that the
// instructions name, and the stacks that its runs reuse.

#include "formula/Blocks.h"
#include "formula/FormulaContext.h"
#include "formula/Symbols.h"

#include <string>
#include <vector>

enum class FormulaType {
    NUMERIC = 0,
    STRING = 1,
    EITHER = 2,  ///< numeric if it compiles as a number, else a text
};

struct FormulaInstruction {
    int symbol = NO_SYMBOL;
    /// While compiling, the label of a jump or of `LABEL`; afterwards the index of the instruction that a jump goes to.
    /// The text of `STRING` and the object of the object instructions, as an index into the formula's lists.
    long integer = 0;
    double number = 0.0;                  ///< of `NUMBER`
    FormulaVariable *variable = nullptr;  ///< of `NUMERIC_VARIABLE` and `STRING_VARIABLE`
    /// Of "self" and an object without indexes: the query that its class answered at the first run. A class answers
    /// the same queries for all its objects, so later runs ask that one at once.
    int answeredBy = 0;
};

inline constexpr int ANSWERED_BY_COLUMN = 1, ANSWERED_BY_CELL = 2;

class Formula {
public:
    FormulaType type = FormulaType::NUMERIC;  ///< what the program gives: never `EITHER` after compiling
    bool optimised = false;
    const Data *self = nullptr;  ///< the current object, or null
    std::string expression;
    std::vector<FormulaInstruction> program;  ///< 0-based, ending in `END_`
    std::vector<std::string> texts;
    /// The objects that the formula names. One with id 0 is the current object, which its caller keeps alive; the
    /// others are looked up by id before each run, since the list may have changed since compiling.
    std::vector<FormulaObject> objects;

    // Reused by every run, so that a run over many cells allocates nothing.
    std::vector<double> numberStack;
    std::vector<std::string> textStack;
    /// The program rewritten for blocks of cells, made for an optimised formula.
    FormulaBlocks blocks;
};
