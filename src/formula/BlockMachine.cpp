/*
 * Computes a numeric formula for a block of neighbouring cells in one row, operation by operation
 * instead of cell by cell. Formula_runOverCells cuts the rows into blocks and gives them to run,
 * which fills the inputs with readObject and then carries out the operations in order. Where a
 * condition differs between cells, jump moves the cells that leave from the current mask to the
 * mask of their target, and merge brings them back there; results are kept only for cells in the
 * current mask. Masks, counts and spans must change together. When run gives null, Formula_run
 * computes that block's cells one by one.
 */
#include "formula/Arithmetic.h"
#include "formula/Blocks.h"
#include "formula/Formula.h"
#include "formula/Machine.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// Two cells at a time, in the processor's vector registers: the operators of "formula/Arithmetic.h" that it computes
// so, written once more for pairs of values, with the same results lane by lane.
using Pair = double __attribute__((vector_size(16)));
using Lanes = std::int64_t __attribute__((vector_size(16)));  ///< per lane all bits set (true) or none

// Copies 16 bytes, so the element after `values` must exist too. Going through memcpy lets a pair
// start at any element, also at an odd one, which happens once jump has narrowed the span.
template <class Vector, class Element>
Vector load(const Element *values) {
    Vector pair;
    std::memcpy(&pair, values, sizeof pair);
    return pair;
}
template <class Vector, class Element>
void store(Element *values, Vector pair) {
    std::memcpy(values, &pair, sizeof pair);
}
Pair both(double value) {
    return Pair{value, value};
}

/// Calls `pairs(k)` for k = begin, begin + 2 ... while two cells are left before `end`, then `single(k)` for the last
/// one, if any.
template <class Pairs, class Single>
void forCells(long begin, long end, Pairs pairs, Single single) {
    // For begin 3 and end 8 this calls pairs(3), pairs(5) and single(7); an empty range calls
    // nothing. No pair reaches past `end`, so the loops never touch cells outside the span.
    long k = begin;
    for (; k + 1 < end; k += 2)
        pairs(k);
    if (k < end)
        single(k);
}

// FLOOR_DIV, MOD and POWER are left out, so binaryLoop computes them cell by cell with
// Formula_binary. This range and the branches of pairBinary have to agree.
template <int symbol>
constexpr bool computesPairs = (symbol >= EQ && symbol <= RDIV) || symbol == NOT_ || symbol == MINUS
                               || symbol == SQUARE;

// Computes both lanes without branching and puts in the undefined value afterwards. For RDIV with
// x = {6, 6} and y = {3, 0}, the quotient is {2, infinity} and the mask marks the second lane, so
// the result is {2, undefined}. EQ and NE skip that step, because undefined must compare equal to
// itself.
template <int symbol>
Pair pairBinary(Pair x, Pair y) {
    const Pair undefined = both(NUMundefined), one = both(1.0), zero = both(0.0);
    if constexpr (symbol == EQ)
        return x == y ? one : zero;
    else if constexpr (symbol == NE)
        return x != y ? one : zero;
    else {
        Lanes isUndefined = (x == undefined) | (y == undefined);
        Pair result;
        if constexpr (symbol == LE)
            result = x <= y ? one : zero;
        else if constexpr (symbol == LT)
            result = x < y ? one : zero;
        else if constexpr (symbol == GE)
            result = x >= y ? one : zero;
        else if constexpr (symbol == GT)
            result = x > y ? one : zero;
        else if constexpr (symbol == ADD)
            result = x + y;
        else if constexpr (symbol == SUB)
            result = x - y;
        else if constexpr (symbol == MUL)
            result = x * y;
        else {
            // Stops the compilation if computesPairs lets through an operator that has no branch
            // above, which would otherwise be computed as a division.
            static_assert(symbol == RDIV);
            isUndefined |= y == zero;
            result = x / y;
        }
        return isUndefined ? undefined : result;
    }
}

// Gives an undefined lane back as it came, so that MINUS and SQUARE cannot turn the undefined
// value into an ordinary number.
template <int symbol>
Pair pairUnary(Pair x) {
    const Pair undefined = both(NUMundefined), one = both(1.0), zero = both(0.0);
    Pair result;
    if constexpr (symbol == NOT_)
        result = x == zero ? one : zero;
    else if constexpr (symbol == MINUS)
        result = -x;
    else
        result = x * x;
    return x == undefined ? x : result;
}

/// 0, 1, 2 ... for the cells of a block.
constexpr auto offsets = [] {
    std::array<double, FormulaBlocks::MAXIMUM_CELLS> result{};
    for (size_t k = 0; k < result.size(); k++)
        result[k] = static_cast<double>(k);
    return result;
}();

// An operand of a loop over the cells: one value per cell, or one for all.
struct Cells {
    const double *values;
    double operator[](long k) const { return values[k]; }
    Pair pair(long k) const { return load<Pair>(values + k); }
};
// Has the same two ways of access as Cells but ignores the index, so that binaryLoop is compiled
// separately for a shared operand and needs no test per cell.
struct Shared {
    double value;
    double operator[](long) const { return value; }
    Pair pair(long) const { return both(value); }
};

/// Writes `value` into the cells k and k + 1 of `result` that are in the mask (both if it is null).
void storePair(double *result, long k, const std::int64_t *mask, Pair value) {
    // Lanes outside the mask get their old contents written back, since those cells may hold
    // values from another branch of the formula. With mask {-1, 0}, only cell k changes.
    if (mask)
        value = load<Lanes>(mask + k) ? value : load<Pair>(result + k);
    store(result + k, value);
}

/// result[k] = a[k] `symbol` b[k] for the cells of the span that are in the mask (all if it is null). The result may
/// be an operand's row; the operations on the cells outside the mask compute what is not kept.
template <int symbol, class A, class B>
void binaryLoop(double *result, A a, B b, FormulaBlocks::Span span, const std::int64_t *mask) {
    auto single = [&](long k) {
        if (!mask || mask[k])
            result[k] = Formula_binary<symbol>(a[k], b[k]);
    };
    // Both operands of a pair are read before the pair is stored, and a pair touches no cells but
    // its own; that is why the result may overwrite the row of an operand.
    if constexpr (computesPairs<symbol>)
        forCells(
            span.begin, span.end, [&](long k) { storePair(result, k, mask, pairBinary<symbol>(a.pair(k), b.pair(k))); },
            single);
    else
        for (long k = span.begin; k < span.end; k++)
            single(k);
}

/// The loop for either operand per cell or shared: a null row means the shared value.
template <int symbol>
void binaryCells(double *result, const double *aCells, double aShared, const double *bCells, double bShared,
                 FormulaBlocks::Span span, const std::int64_t *mask) {
    // At least one operand must have a row: the last case takes `bCells` without testing it. The
    // shared value of an operand that has a row is not used.
    if (aCells && bCells)
        binaryLoop<symbol>(result, Cells{aCells}, Cells{bCells}, span, mask);
    else if (aCells)
        binaryLoop<symbol>(result, Cells{aCells}, Shared{bShared}, span, mask);
    else
        binaryLoop<symbol>(result, Shared{aShared}, Cells{bCells}, span, mask);
}

using BinaryCells = void (*)(double *, const double *, double, const double *, double, FormulaBlocks::Span,
                             const std::int64_t *);

// Chooses the loop once per operation rather than once per cell. The default catches whatever is
// not listed, so the caller must have checked that the symbol lies in EQ..POWER, as compute does.
BinaryCells binaryCellsOf(int symbol) {
    switch (symbol) {
    case EQ: return binaryCells<EQ>;
    case NE: return binaryCells<NE>;
    case LE: return binaryCells<LE>;
    case LT: return binaryCells<LT>;
    case GE: return binaryCells<GE>;
    case GT: return binaryCells<GT>;
    case ADD: return binaryCells<ADD>;
    case SUB: return binaryCells<SUB>;
    case MUL: return binaryCells<MUL>;
    case RDIV: return binaryCells<RDIV>;
    case FLOOR_DIV: return binaryCells<FLOOR_DIV>;
    case MOD: return binaryCells<MOD>;
    default: return binaryCells<POWER>;
    }
}

template <int symbol>
void unaryCells(double *result, const double *a, FormulaBlocks::Span span, const std::int64_t *mask) {
    const Cells cells{a};
    forCells(
        span.begin, span.end, [&](long k) { storePair(result, k, mask, pairUnary<symbol>(cells.pair(k))); },
        [&](long k) {
            if (!mask || mask[k])
                result[k] = Formula_unary<symbol>(a[k]);
        });
}

/// What one instruction gives for one cell, from its arguments in order.
double computeOne(int symbol, const double *arguments, long count) {
    if (symbol >= EQ && symbol <= POWER)
        return Formula_binary(symbol, arguments[0], arguments[1]);
    if (symbol == NOT_ || symbol == MINUS || symbol == SQUARE)
        return Formula_unary(symbol, arguments[0]);
    if (symbol >= LOW_FUNCTION_1 && symbol <= HIGH_FUNCTION_1)
        return Formula_function1(symbol, arguments[0]);
    if (symbol >= LOW_FUNCTION_2 && symbol <= HIGH_FUNCTION_2)
        return Formula_function2(symbol, arguments[0], arguments[1]);
    if (symbol >= LOW_FUNCTION_3 && symbol <= HIGH_FUNCTION_3)
        return Formula_function3(symbol, arguments[0], arguments[1], arguments[2]);
    // Whatever matched no range above ends here, and this is the only call that uses `count`; the
    // others take a fixed number of arguments.
    return Formula_functionN(symbol, arguments, count);
}

}  // namespace

const double *FormulaBlocks::run(Formula &formula, long row, long firstColumn, long n) {
    // This comes before any change to the masks or to n_, so a refused block leaves them as the
    // last completed block did, and the next call can still rely on them.
    if (!readObject(formula, row, firstColumn, n))
        return nullptr;
    // Every block ends with all its cells at the end of the program and none waiting, so the masks need only be
    // fitted to the new number of cells.
    std::int64_t *at = current();
    // The current mask is adjusted rather than refilled. Going from 10 cells to 7 clears cells 7
    // to 9; going from 7 to 10 sets those three to -1, which is all bits set.
    if (n > n_)
        std::fill(at + n_, at + n, -1);
    else
        std::fill(at + n, at + n_, 0);
    n_ = active_ = n;
    span_ = {0, n};
    for (const FormulaBlockOperation &operation : operations_) {
        // Merging comes before the test for active cells, because a merge is what makes cells
        // active again after all of them have jumped.
        if (operation.kind == FormulaBlockOperation::MERGE) {
            merge(operation.target);
            continue;
        }
        if (active_ == 0)
            continue;  // all cells wait further on
        switch (operation.kind) {
        case FormulaBlockOperation::COMPUTE: compute(operation); break;
        case FormulaBlockOperation::COPY: copy(operation); break;
        default: jump(operation); break;
        }
    }
    // The row belongs to this object and the next run writes over it, so the caller has to store
    // the values first. A result that is one number for all cells is spread out over n cells
    // below.
    if (result_.perCell)
        return cells(result_.index);
    std::fill_n(shared_.data(), n, numbers_[result_.index]);
    return shared_.data();
}

bool FormulaBlocks::readObject(Formula &formula, long row, long firstColumn, long n) {
    const Data *self = formula.self;
    // Returning false here or further down makes run give null. Rows and numbers that were already
    // filled do no harm, since a later run fills them again before it computes.
    if (!self && (selfRow_ >= 0 || xRow_ >= 0 || yNumber_ >= 0))
        return false;
    if (selfRow_ >= 0) {
        // Every "self" of the program asks the query that the first runs found the class to answer.
        const int answeredBy = formula.program[selfInstructions_.front()].answeredBy;
        for (long place : selfInstructions_)
            if (formula.program[place].answeredBy != answeredBy)
                return false;
        const ArrayView<double> values(cells(selfRow_), n, firstColumn);
        const bool read = answeredBy == ANSWERED_BY_COLUMN ? self->valuesAtColumns(values)
                          : answeredBy == ANSWERED_BY_CELL ? self->valuesAtCells(row, values)
                                                           : false;
        if (!read)
            return false;
    }
    if (xRow_ >= 0 && !self->xOfColumns(ArrayView<double>(cells(xRow_), n, firstColumn)))
        return false;
    if (yNumber_ >= 0) {
        const std::optional<double> y = self->yOfRow(row);
        if (!y)
            return false;
        numbers_[yNumber_] = *y;
    }
    if (rowNumber_ >= 0)
        numbers_[rowNumber_] = static_cast<double>(row);
    if (columnRow_ >= 0) {
        // Whole numbers, so the sums are exact.
        double *column = cells(columnRow_);
        const double first = static_cast<double>(firstColumn);
        // For firstColumn 11 and n 3, the pair gives 11 and 12 and the single cell gives 13.
        forCells(
            0, n, [&](long k) { store(column + k, both(first) + load<Pair>(&offsets[k])); },
            [&](long k) { column[k] = first + offsets[k]; });
    }
    // The variables are read again for every block, so the operations work with their present
    // values.
    for (const Variable &variable : variables_)
        numbers_[variable.number] = variable.variable->numericValue;
    return true;
}

void FormulaBlocks::compute(const FormulaBlockOperation &operation) {
    const std::vector<FormulaBlockOperand> &operands = operation.operands;
    const int symbol = operation.symbol;
    // When the result is one number for the whole block, it is computed once and no mask is
    // needed. Its operands are then read as shared numbers, so none of them may have a row.
    if (!operation.result.perCell) {
        for (size_t i = 0; i < operands.size(); i++)
            arguments_[i] = numbers_[operands[i].index];
        numbers_[operation.result.index] = computeOne(symbol, arguments_.data(), static_cast<long>(operands.size()));
        return;
    }
    double *result = cells(operation.result.index);
    const std::int64_t *mask = partialMask();
    auto row = [&](const FormulaBlockOperand &operand) { return operand.perCell ? cells(operand.index) : nullptr; };
    if (symbol >= EQ && symbol <= POWER) {
        const FormulaBlockOperand &a = operands[0], &b = operands[1];
        auto shared = [&](const FormulaBlockOperand &operand) {
            return operand.perCell ? 0.0 : numbers_[operand.index];
        };
        binaryCellsOf(symbol)(result, row(a), shared(a), row(b), shared(b), span_, mask);
    } else if (symbol == NOT_) {
        unaryCells<NOT_>(result, row(operands[0]), span_, mask);
    } else if (symbol == MINUS) {
        unaryCells<MINUS>(result, row(operands[0]), span_, mask);
    } else if (symbol == SQUARE) {
        unaryCells<SQUARE>(result, row(operands[0]), span_, mask);
    } else if (symbol >= LOW_FUNCTION_1 && symbol <= HIGH_FUNCTION_1) {
        // The function is called only for cells in the mask, unlike the paired arithmetic, which
        // computes both lanes and then drops what is not wanted. The operand must have a row here.
        const double *a = row(operands[0]);
        for (long k = span_.begin; k < span_.end; k++)
            if (!mask || mask[k])
                result[k] = Formula_function1(symbol, a[k]);
    } else {
        computeEach(operation);
    }
}

void FormulaBlocks::computeEach(const FormulaBlockOperation &operation) {
    const std::vector<FormulaBlockOperand> &operands = operation.operands;
    double *result = cells(operation.result.index);
    const std::int64_t *mask = partialMask();
    const long count = static_cast<long>(operands.size());
    for (long k = span_.begin; k < span_.end; k++) {
        if (mask && !mask[k])
            continue;
        // Gathers the arguments of cell k, mixing rows and shared numbers. With a row and the
        // number 2 as operands, cell 3 gets {row[3], 2}. The buffer is the one compute uses, so it
        // holds the arguments of one call at a time.
        for (long i = 0; i < count; i++)
            arguments_[i] = operands[i].perCell ? cells(operands[i].index)[k] : numbers_[operands[i].index];
        result[k] = computeOne(operation.symbol, arguments_.data(), count);
    }
}

void FormulaBlocks::copy(const FormulaBlockOperation &operation) {
    // Only active cells are written, so branches that copy their outcomes to the same row each
    // fill in their own cells.
    double *result = cells(operation.result.index);
    const std::int64_t *mask = partialMask();
    const FormulaBlockOperand &from = operation.operands[0];
    if (from.perCell) {
        const double *values = cells(from.index);
        for (long k = span_.begin; k < span_.end; k++)
            if (!mask || mask[k])
                result[k] = values[k];
    } else {
        const double value = numbers_[from.index];
        for (long k = span_.begin; k < span_.end; k++)
            if (!mask || mask[k])
                result[k] = value;
    }
}

void FormulaBlocks::jump(const FormulaBlockOperation &operation) {
    const bool whenTrue = operation.kind == FormulaBlockOperation::JUMP_IF_TRUE;
    if (operation.kind == FormulaBlockOperation::JUMP || !operation.operands[0].perCell) {
        // A condition shared by all cells sends all active cells to the target or none, so the
        // masks need not be compared cell by cell.
        const bool jumps =
            operation.kind == FormulaBlockOperation::JUMP || (numbers_[operation.operands[0].index] != 0.0) == whenTrue;
        if (jumps)
            moveAll(operation.target);
        return;
    }
    // As the single-cell machine: "_iftrue" jumps for anything but 0 (undefined and NaN too), "_iffalse" for 0 only.
    std::int64_t *at = current();
    const double *condition = cells(operation.operands[0].index);
    const Lanes jumpsIfNonzero = whenTrue ? Lanes{-1, -1} : Lanes{0, 0};
    auto jumpingPair = [&](long k) {
        const Lanes nonzero = load<Pair>(condition + k) != both(0.0);
        // The exclusive or gives zero bits where the condition agrees with the kind of jump. With
        // whenTrue, a nonzero lane gives -1 ^ -1 = 0, which is inverted to -1: the cell jumps if
        // it is active.
        return load<Lanes>(at + k) & ~(nonzero ^ jumpsIfNonzero);
    };
    auto jumping = [&](long k) { return (condition[k] != 0.0) == whenTrue ? at[k] : std::int64_t{0}; };
    // A jumping cell counts as -1 in its lane, so subtracting the masks adds 1 per cell. Two lanes
    // are summed separately and joined after the loop.
    Lanes movedPairs = {0, 0};
    long moved = 0;
    forCells(
        span_.begin, span_.end, [&](long k) { movedPairs -= jumpingPair(k); }, [&](long k) { moved -= jumping(k); });
    moved += movedPairs[0] + movedPairs[1];
    if (moved == 0)
        return;
    if (moved == active_) {  // as usual, when the cells of a block go alike
        moveAll(operation.target);
        return;
    }
    std::int64_t *waits = waiting(operation.target);
    forCells(
        span_.begin, span_.end,
        [&](long k) {
            // `go` must be worked out before the current mask changes, because jumpingPair reads
            // that mask. Taking the cells out of one mask and adding them to the other keeps a
            // cell from being in both.
            const Lanes go = jumpingPair(k);
            store(at + k, load<Lanes>(at + k) & ~go);
            store(waits + k, load<Lanes>(waits + k) | go);
        },
        [&](long k) {
            const std::int64_t go = jumping(k);
            at[k] &= ~go;
            waits[k] |= go;
        });
    // With nobody waiting, the old span is left over from earlier and is replaced instead of
    // united. This uses span_ before it is narrowed below, since the cells that jumped may lie at
    // its ends.
    Span &waitingSpan = waitingSpan_[operation.target];
    waitingSpan = waitingCount_[operation.target] == 0 ? span_ : unite(waitingSpan, span_);
    // Here moved is less than active_, so at least one cell stays and the loops below must stop at
    // it. If cells 0 to 3 of 10 jump, active_ becomes 6 and the span {4, 10}.
    active_ -= moved;
    waitingCount_[operation.target] += moved;
    // The cells that stay are often a stretch of the block.
    while (!at[span_.begin])
        span_.begin++;
    while (!at[span_.end - 1])
        span_.end--;
}

namespace {

/// Adds the cells of one mask in the span to another, and empties the first.
void moveCells(std::int64_t *from, std::int64_t *to, FormulaBlocks::Span span) {
    // Emptying the first mask matters as much as filling the second: moveAll and merge swap masks
    // by index and count on the one with no cells being all zero.
    forCells(
        span.begin, span.end,
        [&](long k) {
            store(to + k, load<Lanes>(to + k) | load<Lanes>(from + k));
            store(from + k, Lanes{0, 0});
        },
        [&](long k) {
            to[k] |= from[k];
            from[k] = 0;
        });
}

}  // namespace

// The result also covers a gap between the two: {0, 4} and {8, 10} give {0, 10}. A span therefore
// only bounds the cells, and the mask decides which of them take part.
FormulaBlocks::Span FormulaBlocks::unite(Span a, Span b) {
    return {std::min(a.begin, b.begin), std::max(a.end, b.end)};
}

void FormulaBlocks::moveAll(int target) {
    Span &waitingSpan = waitingSpan_[target];
    if (waitingCount_[target] == 0) {
        std::swap(maskAt_[0], maskAt_[target + 1]);  // the empty mask becomes the current one
        waitingSpan = span_;
    } else {
        moveCells(current(), waiting(target), span_);
        waitingSpan = unite(waitingSpan, span_);
    }
    // span_ keeps its old value, which is harmless: with active_ at 0, run skips all operations
    // but merges, and the next merge that brings cells sets the span anew.
    waitingCount_[target] += active_;
    active_ = 0;
}

void FormulaBlocks::merge(int target) {
    if (waitingCount_[target] == 0)
        return;
    const Span waitingSpan = waitingSpan_[target];
    // With no active cells the current mask is all zero, so swapping it with the waiting one is
    // enough and leaves an empty mask for the target. Otherwise the waiting cells join those that
    // came by the ordinary way.
    if (active_ == 0) {
        std::swap(maskAt_[0], maskAt_[target + 1]);
        span_ = waitingSpan;
    } else {
        moveCells(waiting(target), current(), waitingSpan);
        span_ = unite(span_, waitingSpan);
    }
    active_ += waitingCount_[target];
    waitingCount_[target] = 0;
}

bool Formula_runOverCells(Formula &formula, long numberOfRows, long numberOfColumns, FormulaCells &cells) {
    Melder_assert(formula.type == FormulaType::NUMERIC);
    // The list cannot change between the cells, so the named objects are looked up once.
    if (!formula.objects.empty() && !Formula_refreshObjects(formula))
        return false;
    for (long row = 1; row <= numberOfRows; row++)
        for (long first = 1; first <= numberOfColumns; first += FormulaBlocks::MAXIMUM_CELLS) {
            // The last block of a row may be shorter. If blocks held 4 cells, 10 columns would
            // give blocks starting at 1, 5 and 9 with 4, 4 and 2 cells.
            const long n = std::min(FormulaBlocks::MAXIMUM_CELLS, numberOfColumns - first + 1);
            if (formula.blocks.usable())
                if (const double *values = formula.blocks.run(formula, row, first, n)) {
                    cells.store(row, ArrayView<const double>(values, n, first));
                    continue;
                }
            // Falling back concerns this block only; the next one tries the block machine again.
            for (long column = first; column < first + n; column++) {
                double value;
                // A failure ends the whole run, but the cells stored before it stay stored.
                if (!Formula_run(formula, row, column, &value, nullptr))
                    return false;
                cells.store(row, ArrayView<const double>(&value, 1, column));
            }
        }
    return true;
}
