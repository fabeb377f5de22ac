#pragma once

// A numeric program rewritten to run over a stretch of cells of one row at once: each instruction is applied to all
// the cells of the block before the next one, so that the cost of choosing an instruction is shared by the cells,
// and constants, the row, y and the script's variables are operands shared by the block rather than values pushed for
// every cell. Jumps become masks: a cell that jumps waits at the place that the jump goes to, until the block gets
// there. The results are those of the single-cell machine, number for number.
//
// Only programs whose cells cannot influence each other are rewritten: arithmetic, comparisons and the numeric
// functions on constants, variables, "row", "col", "x", "y" and "self" without indexes. What a program reads of other
// cells, of named objects, of texts, of the stopwatch or of the random generator (whose draws would come in another
// order) keeps it to one cell at a time.

#include "formula/FormulaContext.h"

#include <cstdint>
#include <vector>

class Formula;

/// Where an operation finds a value or leaves its result.
struct FormulaBlockOperand {
    bool perCell = false;  ///< one value per cell of the block, or one value for the whole block
    int index = 0;         ///< the row of per-cell values, or the number shared by the block
};

/// One step of the rewritten program, done for the cells that are at it.
struct FormulaBlockOperation {
    enum Kind {
        COMPUTE,        ///< result = the instruction `symbol` applied to the operands
        COPY,           ///< result = the one operand
        JUMP_IF_TRUE,   ///< the cells whose operand is not 0 wait for `target`
        JUMP_IF_FALSE,  ///< the cells whose operand is 0 wait for `target`
        JUMP,           ///< all cells wait for `target`
        MERGE,          ///< the cells that wait for `target` go on from here
    };
    Kind kind = COMPUTE;
    int symbol = 0;
    FormulaBlockOperand result;
    std::vector<FormulaBlockOperand> operands;
    int target = 0;
};

class FormulaBlocks {
public:
    /// The most cells of a block.
    static constexpr long MAXIMUM_CELLS = 256;
    /// The cells from `begin` to `end` - 1 of a block: those outside it are not in a mask.
    struct Span {
        long begin = 0, end = 0;
    };

    /// Rewrites the numeric program of `formula`; `usable()` then says whether it could be.
    void make(const Formula &formula);
    bool usable() const { return usable_; }

    /// The values of the cells (row, firstColumn) to (row, firstColumn + n - 1), with row and column from 1 and
    /// 1 <= n <= `MAXIMUM_CELLS`, exactly as `Formula_run` gives them one by one: [0..n-1], valid until the next call.
    /// Null, with no message and nothing changed, when the block cannot be computed at once: the current object does
    /// not give a value that the program reads for all the cells of the block, or no run of the single-cell machine
    /// has yet found which query of the object's class answers "self".
    const double *run(Formula &formula, long row, long firstColumn, long n);

private:
    class Translator;

    [[nodiscard]] bool readObject(Formula &formula, long row, long firstColumn, long n);
    void compute(const FormulaBlockOperation &operation);
    void computeEach(const FormulaBlockOperation &operation);
    void copy(const FormulaBlockOperation &operation);
    void jump(const FormulaBlockOperation &operation);
    void merge(int target);
    double *cells(int row) { return &cells_[static_cast<size_t>(row) * MAXIMUM_CELLS]; }
    /// Per cell, -1 (all bits set) if it is at the current operation, else 0; and by target, -1 if it waits for it.
    std::int64_t *mask(int which) { return &masks_[static_cast<size_t>(maskAt_[which]) * MAXIMUM_CELLS]; }
    std::int64_t *current() { return mask(0); }
    std::int64_t *waiting(int target) { return mask(target + 1); }
    /// Makes the cells at the current operation wait for `target`.
    void moveAll(int target);
    static Span unite(Span a, Span b);
    /// The mask of the cells that are at the current operation, when that is not all of them; else null.
    const std::int64_t *partialMask() { return active_ == n_ ? nullptr : current(); }

    bool usable_ = false;
    std::vector<FormulaBlockOperation> operations_;
    FormulaBlockOperand result_;
    int numberOfTargets_ = 0;
    /// The rows of per-cell values that the object fills, or -1 when the program does not read them.
    int selfRow_ = -1, xRow_ = -1, columnRow_ = -1;
    /// The shared numbers that each block fills, or -1 when the program does not read them.
    int rowNumber_ = -1, yNumber_ = -1;
    std::vector<long> selfInstructions_;  ///< the places of "self" in the formula's program
    struct Variable {
        int number;
        const FormulaVariable *variable;
    };
    std::vector<Variable> variables_;

    // Reused by every block, so that a run over many cells allocates nothing.
    std::vector<double> numbers_;    ///< the constants, and what each block fills in and computes
    std::vector<double> cells_;      ///< rows of `MAXIMUM_CELLS` per-cell values
    std::vector<double> shared_;     ///< a shared result, spread over the cells
    std::vector<double> arguments_;  ///< of one cell, for the functions
    std::vector<std::int64_t> masks_;
    std::vector<int> maskAt_;         ///< where in `masks_` the current mask and those of the targets are
    std::vector<long> waitingCount_;  ///< by target
    /// The cells of the block, and how many of them are at the current operation. Beyond the cells, every mask is 0.
    long n_ = 0, active_ = 0;
    Span span_;                      ///< of the cells at the current operation, when there are any
    std::vector<Span> waitingSpan_;  ///< by target, of the cells that wait for it, when there are any
};
