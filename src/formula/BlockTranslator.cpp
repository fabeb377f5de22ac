#include "formula/Blocks.h"
#include "formula/Program.h"

#include <algorithm>

// The stack program is read once, in order, with a stack of operands in place of the values: an instruction that
// pushes a constant, a variable or a value of the cell pushes where that value is found, and an operation pushes the
// register of its depth, a shared one when all its operands are shared. Wherever jumps leave or arrive, every operand
// is copied into the per-cell register of its depth, so that all the ways into a place agree on where the values are.

namespace {

bool isJump(int symbol) {
    return symbol == IFTRUE || symbol == IFFALSE || symbol == GOTO;
}

bool drawsRandomNumbers(int symbol) {
    return symbol == RANDOM_POISSON || symbol == RANDOM_UNIFORM || symbol == RANDOM_INTEGER || symbol == RANDOM_GAUSS;
}

}  // namespace

class FormulaBlocks::Translator {
public:
    Translator(const Formula &formula, FormulaBlocks &blocks) : program_(formula.program), me_(blocks) {}

    bool run() {
        const long size = static_cast<long>(program_.size());
        targetAt_.assign(program_.size(), -1);
        for (long i = 0; i < size; i++) {
            const FormulaInstruction &instruction = program_[i];
            if (!isJump(instruction.symbol))
                continue;
            const long to = instruction.integer;
            if (to <= i || to >= size)
                return false;
            if (targetAt_[to] < 0)
                targetAt_[to] = me_.numberOfTargets_++;
        }
        depthAtTarget_.assign(me_.numberOfTargets_, -1);
        for (long i = 0; i < size; i++) {
            if (targetAt_[i] >= 0 && !arrive(targetAt_[i]))
                return false;
            if (!reachable_)
                continue;
            const FormulaInstruction &instruction = program_[i];
            if (instruction.symbol == END_) {
                if (stack_.size() != 1)
                    return false;
                me_.result_ = stack_[0];
                return true;
            }
            if (!translate(instruction, i))
                return false;
        }
        return false;  // a program without an end
    }

    int numberOfRows() const { return numberOfRows_; }

private:
    using Operand = FormulaBlockOperand;

    bool translate(const FormulaInstruction &instruction, long place) {
        const int symbol = instruction.symbol;
        switch (symbol) {
        case NUMBER: return pushConstant(instruction.number);
        case TRUE_: return pushConstant(1.0);
        case FALSE_: return pushConstant(0.0);
        case NUMERIC_VARIABLE: {
            const int number = newNumber(0.0);
            me_.variables_.push_back({number, instruction.variable});
            return push({false, number});
        }
        case ROW: return push({false, shared(me_.rowNumber_)});
        case Y: return push({false, shared(me_.yNumber_)});
        case COL: return push({true, perCell(me_.columnRow_)});
        case X: return push({true, perCell(me_.xRow_)});
        case SELF0: return pushSelf(place);
        case NOT_:
        case MINUS:
        case SQUARE: return compute(symbol, 1);
        case LABEL: return true;
        case IFTRUE:
        case IFFALSE:
        case GOTO: return leave(instruction);
        default: break;
        }
        if (symbol >= EQ && symbol <= POWER)
            return compute(symbol, 2);
        if (drawsRandomNumbers(symbol))
            return false;
        if (symbol >= LOW_FUNCTION_1 && symbol <= HIGH_FUNCTION_1)
            return compute(symbol, 1);
        if (symbol >= LOW_FUNCTION_2 && symbol <= HIGH_FUNCTION_2)
            return compute(symbol, 2);
        if (symbol >= LOW_FUNCTION_3 && symbol <= HIGH_FUNCTION_3)
            return compute(symbol, 3);
        if (symbol >= LOW_FUNCTION_N && symbol <= HIGH_FUNCTION_N) {
            // The compiler puts the number of arguments right before the function, as a constant.
            if (stack_.empty() || stack_.back().perCell || !isConstant_[stack_.back().index])
                return false;
            const double count = me_.numbers_[stack_.back().index];
            if (!(count >= 1.0 && count < static_cast<double>(stack_.size())))
                return false;
            stack_.pop_back();
            return compute(symbol, static_cast<size_t>(count));
        }
        return false;
    }

    // Operands.
    bool push(Operand operand) {
        stack_.push_back(operand);
        return true;
    }
    int newNumber(double value) {
        me_.numbers_.push_back(value);
        isConstant_.push_back(false);
        return static_cast<int>(me_.numbers_.size()) - 1;
    }
    bool pushSelf(long place) {
        me_.selfInstructions_.push_back(place);
        return push({true, perCell(me_.selfRow_)});
    }
    bool pushConstant(double value) {
        const int number = newNumber(value);
        isConstant_[number] = true;
        return push({false, number});
    }
    /// The shared number or per-cell row kept in `place`, made on first use.
    int shared(int &place) {
        if (place < 0)
            place = newNumber(0.0);
        return place;
    }
    int perCell(int &place) {
        if (place < 0)
            place = numberOfRows_++;
        return place;
    }
    Operand sharedRegister(size_t depth) {
        if (sharedRegisters_.size() <= depth)
            sharedRegisters_.resize(depth + 1, -1);
        return {false, shared(sharedRegisters_[depth])};
    }
    Operand cellRegister(size_t depth) {
        if (cellRegisters_.size() <= depth)
            cellRegisters_.resize(depth + 1, -1);
        return {true, perCell(cellRegisters_[depth])};
    }
    static bool same(Operand a, Operand b) { return a.perCell == b.perCell && a.index == b.index; }

    /// Pops `count` operands and pushes the register that receives the result of `symbol` on them.
    bool compute(int symbol, size_t count) {
        if (stack_.size() < count)
            return false;
        FormulaBlockOperation operation;
        operation.kind = FormulaBlockOperation::COMPUTE;
        operation.symbol = symbol;
        operation.operands.assign(stack_.end() - static_cast<long>(count), stack_.end());
        stack_.resize(stack_.size() - count);
        bool perCell = false;
        for (const Operand &operand : operation.operands)
            perCell = perCell || operand.perCell;
        operation.result = perCell ? cellRegister(stack_.size()) : sharedRegister(stack_.size());
        stack_.push_back(operation.result);
        me_.operations_.push_back(std::move(operation));
        return true;
    }

    // Jumps.
    /// Copies every operand into the per-cell register of its depth.
    void settle() {
        for (size_t depth = 0; depth < stack_.size(); depth++) {
            const Operand target = cellRegister(depth);
            if (same(stack_[depth], target))
                continue;
            FormulaBlockOperation copy;
            copy.kind = FormulaBlockOperation::COPY;
            copy.result = target;
            copy.operands = {stack_[depth]};
            me_.operations_.push_back(std::move(copy));
            stack_[depth] = target;
        }
    }
    /// The stack at a place that jumps reach, with `depth` values in their per-cell registers.
    void settled(long depth) {
        stack_.clear();
        for (long i = 0; i < depth; i++)
            stack_.push_back(cellRegister(static_cast<size_t>(i)));
    }
    bool leave(const FormulaInstruction &instruction) {
        FormulaBlockOperation jump;
        jump.kind = instruction.symbol == GOTO     ? FormulaBlockOperation::JUMP
                    : instruction.symbol == IFTRUE ? FormulaBlockOperation::JUMP_IF_TRUE
                                                   : FormulaBlockOperation::JUMP_IF_FALSE;
        if (instruction.symbol != GOTO) {
            if (stack_.empty())
                return false;
            jump.operands = {stack_.back()};
            stack_.pop_back();
        }
        settle();
        jump.target = targetAt_[instruction.integer];
        long &depth = depthAtTarget_[jump.target];
        if (depth >= 0 && depth != static_cast<long>(stack_.size()))
            return false;
        depth = static_cast<long>(stack_.size());
        me_.operations_.push_back(std::move(jump));
        if (instruction.symbol == GOTO)
            reachable_ = false;
        return true;
    }
    /// At a place that jumps go to: the cells that come from before it and those that jump to it go on together.
    bool arrive(int target) {
        const long depth = depthAtTarget_[target];
        if (depth < 0)
            return true;  // only jumps that no cell reaches go here
        if (reachable_) {
            settle();
            if (static_cast<long>(stack_.size()) != depth)
                return false;
        } else {
            settled(depth);
            reachable_ = true;
        }
        FormulaBlockOperation merge;
        merge.kind = FormulaBlockOperation::MERGE;
        merge.target = target;
        me_.operations_.push_back(std::move(merge));
        return true;
    }

    const std::vector<FormulaInstruction> &program_;
    FormulaBlocks &me_;
    std::vector<Operand> stack_;
    std::vector<bool> isConstant_;                      ///< by shared number
    std::vector<int> sharedRegisters_, cellRegisters_;  ///< by depth, -1 until used
    int numberOfRows_ = 0;
    bool reachable_ = true;            ///< whether any cell can be at the current instruction
    std::vector<int> targetAt_;        ///< by instruction, the number of the place if jumps go there, else -1
    std::vector<long> depthAtTarget_;  ///< the depth of the stack that jumps bring there, -1 while none is known
};

void FormulaBlocks::make(const Formula &formula) {
    *this = FormulaBlocks();
    if (formula.type != FormulaType::NUMERIC)
        return;
    Translator translator(formula, *this);
    if (!translator.run()) {
        *this = FormulaBlocks();
        return;
    }
    usable_ = true;
    cells_.assign(static_cast<size_t>(translator.numberOfRows()) * MAXIMUM_CELLS, 0.0);
    shared_.assign(MAXIMUM_CELLS, 0.0);
    size_t mostOperands = 0;
    for (const FormulaBlockOperation &operation : operations_)
        mostOperands = std::max(mostOperands, operation.operands.size());
    arguments_.assign(mostOperands, 0.0);
    masks_.assign(static_cast<size_t>(numberOfTargets_ + 1) * MAXIMUM_CELLS, 0);
    for (int which = 0; which <= numberOfTargets_; which++)
        maskAt_.push_back(which);
    waitingCount_.assign(numberOfTargets_, 0);
    waitingSpan_.assign(numberOfTargets_, Span());
}
