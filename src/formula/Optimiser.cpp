/*
 * Shortens a formula's program for the stack machine, then makes its jumps directly executable.
 * The jump rewrites look at neighbouring instructions and at what follows a jump's label, while
 * constant folding works on the tail of a rebuilt program. Both move instructions, so they have to
 * run before labels are resolved: from then on a jump holds an index, which a later insertion or
 * removal would leave pointing at the wrong place.
 */
#include "formula/Optimiser.h"

#include "formula/Arithmetic.h"

#include <algorithm>

namespace {

bool isConditionalJump(int symbol) {
    return symbol == IFTRUE || symbol == IFFALSE;
}

bool isJump(int symbol) {
    return symbol == IFTRUE || symbol == IFFALSE || symbol == GOTO;
}

class JumpOptimiser {
public:
    JumpOptimiser(std::vector<FormulaInstruction> &program, long &labelCount) : p_(program), labelCount_(labelCount) {}

    void run() {
        while (pass()) {
        }
    }

private:
    /// One rewrite, if any applies; true if the program changed.
    bool pass() {
        // Each insertion or removal makes the stored positions stale, so they are found anew
        // before each search, which stops at its first rewrite.
        findLabels();
        for (size_t i = 0; i + 1 < p_.size(); i++)
            if (rewriteAt(i))
                return true;
        // Removing a label can bring together two instructions that now match a rewrite, so it
        // counts as a change and causes another pass.
        return removeUnusedLabels();
    }

    void findLabels() {
        // Label -n has slot n, slot 0 stays unused, and -1 marks a label without an instruction in
        // the program.
        where_.assign(labelCount_ + 1, -1);
        for (size_t i = 0; i < p_.size(); i++)
            if (p_[i].symbol == LABEL)
                where_[-p_[i].integer] = static_cast<long>(i);
    }
    /// The instruction after the label's own, or null.
    FormulaInstruction *afterLabel(long label) {
        // The result points into the program's own storage and must not be used after an insertion
        // or erasure.
        const long at = where_[-label];
        return at >= 0 && at + 1 < static_cast<long>(p_.size()) ? &p_[at + 1] : nullptr;
    }
    void replace(size_t i, size_t count, std::initializer_list<FormulaInstruction> by) {
        p_.erase(p_.begin() + i, p_.begin() + i + count);
        p_.insert(p_.begin() + i, by);
    }
    FormulaInstruction jump(int symbol, long label) { return {symbol, label, 0.0, nullptr}; }

    bool rewriteAt(size_t i) {
        const int a = p_[i].symbol, b = p_[i + 1].symbol;
        const long bLabel = p_[i + 1].integer;
        // A constant that is carried to a conditional jump settles that jump in advance, so the
        // goto can skip it.
        if ((a == TRUE_ || a == FALSE_) && b == GOTO) {
            const FormulaInstruction *target = afterLabel(bLabel);
            if (target && isConditionalJump(target->symbol)) {
                const bool jumps = (a == TRUE_) == (target->symbol == IFTRUE);
                if (jumps) {
                    replace(i, 2, {jump(GOTO, target->integer)});
                } else {
                    // The jump would fall through, so a new label right behind it becomes the
                    // destination. With 5 labels the new one is -6; where_ has no slot for it
                    // until the next pass.
                    const long newLabel = -++labelCount_;
                    const long targetIndex = target - p_.data();
                    p_.insert(p_.begin() + targetIndex + 1, jump(LABEL, newLabel));
                    replace(i, 2, {jump(GOTO, newLabel)});
                }
                return true;
            }
        }
        // A conditional jump that merely hops over a goto: "IFTRUE -1, GOTO -2, LABEL -1" becomes
        // "IFFALSE -2, LABEL -1".
        if (isConditionalJump(a) && b == GOTO && i + 2 < p_.size() && p_[i + 2].symbol == LABEL &&
            p_[i + 2].integer == p_[i].integer) {
            replace(i, 2, {jump(a == IFTRUE ? IFFALSE : IFTRUE, bLabel)});
            return true;
        }
        // Code behind a goto is unreachable up to the next label. The test on b ensures that at
        // least one instruction goes, so that true is returned only for a real change.
        if (a == GOTO && b != LABEL && b != END_) {
            size_t end = i + 1;
            while (end < p_.size() && p_[end].symbol != LABEL && p_[end].symbol != END_)
                end++;
            p_.erase(p_.begin() + i + 1, p_.begin() + end);
            return true;
        }
        if ((a == TRUE_ && b == IFFALSE) || (a == FALSE_ && b == IFTRUE)) {
            p_.erase(p_.begin() + i, p_.begin() + i + 2);
            return true;
        }
        if ((a == TRUE_ && b == IFTRUE) || (a == FALSE_ && b == IFFALSE)) {
            replace(i, 2, {jump(GOTO, bLabel)});
            return true;
        }
        // A conditional jump that lands on a goto takes over its destination.
        if (isConditionalJump(a)) {
            const FormulaInstruction *target = afterLabel(p_[i].integer);
            if (target && target->symbol == GOTO) {
                p_[i].integer = target->integer;
                return true;
            }
        }
        if (a == NOT_ && isConditionalJump(b)) {
            replace(i, 2, {jump(b == IFTRUE ? IFFALSE : IFTRUE, bLabel)});
            return true;
        }
        return false;
    }

    bool removeUnusedLabels() {
        std::vector<bool> used(labelCount_ + 1, false);
        for (const FormulaInstruction &instruction : p_)
            if (isJump(instruction.symbol))
                used[-instruction.integer] = true;
        const size_t before = p_.size();
        std::erase_if(p_, [&](const FormulaInstruction &instruction) {
            return instruction.symbol == LABEL && !used[-instruction.integer];
        });
        return p_.size() != before;
    }

    std::vector<FormulaInstruction> &p_;
    long &labelCount_;
    std::vector<long> where_;  ///< the index of each label's instruction, by minus the label
};

/// Folds what the last instruction of `code` makes foldable; true if it did.
bool foldTail(std::vector<FormulaInstruction> &code) {
    const size_t size = code.size();
    // The operand must stand directly before its operator. A label in between prevents the fold,
    // as another path could arrive there with a different operand.
    if (size < 2 || code[size - 2].symbol != NUMBER)
        return false;
    FormulaInstruction &constant = code[size - 2];
    const int last = code[size - 1].symbol;
    // The constant's place is reused for the operator: 3 2 POWER becomes 3 SQUARE, which the next
    // call folds to 9.
    if (constant.number == 2.0 && last == POWER) {
        code.pop_back();
        constant.symbol = SQUARE;
        return true;
    }
    if (last == MINUS || last == SQUARE) {
        constant.number = Formula_unary(last, constant.number);
        code.pop_back();
        return true;
    }
    if (size >= 3 && code[size - 3].symbol == NUMBER && (last == ADD || last == SUB || last == MUL || last == RDIV)) {
        // The earlier constant is the left operand, which matters for SUB and RDIV: 5 3 SUB gives
        // 2.
        code[size - 3].number = Formula_binary(last, code[size - 3].number, constant.number);
        code.resize(size - 2);
        return true;
    }
    return false;
}

}  // namespace

void Formula_optimiseJumps(std::vector<FormulaInstruction> &program, long &labelCount) {
    JumpOptimiser(program, labelCount).run();
}

void Formula_foldConstants(std::vector<FormulaInstruction> &program) {
    // A fold only makes a constant or a square, which can fold further only with what precedes it or with what comes
    // later, so one pass that folds at the end of the code made so far reaches the same program as repeated passes.
    std::vector<FormulaInstruction> code;
    code.reserve(program.size());
    for (const FormulaInstruction &instruction : program) {
        code.push_back(instruction);
        while (foldTail(code)) {
        }
    }
    program = std::move(code);
}

void Formula_resolveLabels(std::vector<FormulaInstruction> &program, long labelCount, bool removeLabels) {
    std::vector<long> target(labelCount + 1, -1);
    std::vector<FormulaInstruction> resolved;
    resolved.reserve(program.size());
    for (const FormulaInstruction &instruction : program) {
        if (instruction.symbol == LABEL) {
            // For a label met when 4 instructions have been kept, the target is 4 if the label is
            // dropped, and 5 if it stays and takes place 4 itself.
            target[-instruction.integer] = static_cast<long>(resolved.size()) + (removeLabels ? 0 : 1);
            if (removeLabels)
                continue;
        }
        resolved.push_back(instruction);
    }
    // Jumps are filled in after the copying, since a forward jump comes before its label's place
    // is known.
    for (FormulaInstruction &instruction : resolved)
        if (isJump(instruction.symbol))
            instruction.integer = target[-instruction.integer];
    program = std::move(resolved);
}
