/*
 * Runs a compiled formula as a program for a stack machine, with one stack for numbers and one for
 * texts. Formula_run first looks up the named objects again, then lets FormulaMachine::run step
 * through the instructions until END_, and finally hands the one value left on a stack to the
 * caller or to the Info text. The loop handles numeric work itself and passes instructions on
 * objects, labels and texts to otherInstruction. Formula_prepareStacks has to size the stacks
 * before a run, because pushing checks no bounds. The two queries near the end tell callers when
 * they can do without repeated runs.
 */
#include "formula/Arithmetic.h"
#include "formula/Formula.h"
#include "formula/Machine.h"
#include "formula/Optimiser.h"

#include "sys/Numbers.h"
#include "sys/melder/Info.h"
#include "sys/melder/System.h"

#include <algorithm>
#include <cmath>

// To be called again whenever the program has grown, since the depths follow from its length: 5
// instructions give 6 places on each stack.
void Formula_prepareStacks(Formula &formula) {
    // No instruction pushes more than one value, so the program's length bounds both depths.
    formula.numberStack.assign(formula.program.size() + 1, 0.0);
    formula.textStack.assign(formula.program.size() + 1, std::string());
}

namespace {

/// Replaces the top two numbers of the stack by the operator's result.
template <int operatorSymbol>
[[gnu::always_inline]] inline void binaryStep(double *x, long &n) {
    // After the decrement x[n] is the right operand and x[n - 1] the left one, which matters for
    // SUB, RDIV and POWER. With 7 and 2 on the stack and n = 2, SUB sets n to 1 and x[0] to 7 - 2
    // = 5.
    n--;
    x[n - 1] = Formula_binary<operatorSymbol>(x[n - 1], x[n]);
}

}  // namespace

/// The instructions on objects, labels and texts, which work on the stacks' depths `n_` and `t_`.
bool FormulaMachine::otherInstruction(FormulaInstruction &instruction) {
    // The range tests here and below rely on the order in which the symbols are declared, so a new
    // symbol has to be placed inside the range of its own kind.
    if (instruction.symbol >= SELF0 && instruction.symbol <= FUNKTIE2)
        return objectInstruction(instruction);
    if (instruction.symbol == ROW_INDEX || instruction.symbol == COLUMN_INDEX)
        return labelIndex(instruction.symbol, instruction.integer);
    if (instruction.symbol == STRING) {
        // The text is copied, because text functions alter their stack places or move out of them,
        // while the formula's own text has to survive for the next run.
        texts_[t_++] = formula_.texts[instruction.integer];
        return true;
    }
    if (instruction.symbol == STRING_VARIABLE) {
        const OptionalText &value = instruction.variable->stringValue;
        texts_[t_++] = value ? *value : std::string();
        return true;
    }
    // The text functions lie in three ranges.
    if ((instruction.symbol >= LOW_STRING_FUNCTION && instruction.symbol <= HIGH_STRING_FUNCTION) ||
        (instruction.symbol >= STR_EQ && instruction.symbol <= STR_SUB) || instruction.symbol == SELECTED2 ||
        instruction.symbol == SELECTED2_STR)
        return textFunction(instruction.symbol);
    // Reached by a symbol that neither the loop nor any of the ranges above knows.
    return Melder_error("Symbol \"{}\" without action.", Formula_symbolName(instruction.symbol));
}

// Executes the program from its first instruction and leaves the result on one of the stacks. The
// program must contain an END_ on every path, because that is the only successful way out and the
// loop does not compare `pc` with the program's length. False means that a message has been given.
bool FormulaMachine::run() {
    FormulaInstruction *program = formula_.program.data();
    double *x = numbers_;
    long n = 0;  // kept in a local, for speed; `n_` is set around the calls that need it
    for (long pc = 0;; pc++) {
        FormulaInstruction &instruction = program[pc];
        switch (instruction.symbol) {
        case NUMBER: x[n++] = instruction.number; break;
        case TRUE_: x[n++] = 1.0; break;
        case FALSE_: x[n++] = 0.0; break;
        case NUMERIC_VARIABLE: x[n++] = instruction.variable->numericValue; break;
        case ROW: x[n++] = static_cast<double>(row_); break;
        case COL: x[n++] = static_cast<double>(column_); break;
        case STOPWATCH: x[n++] = Melder_stopwatch(); break;
        case X: {
            // Leaving with an error here does not write `n` back: the run is over, and the
            // cleaning up in failedRun looks only at the depth of the text stack, which is kept in
            // `t_` throughout.
            const std::optional<double> value = formula_.self->xOfColumn(column_);
            if (!value)
                return Melder_error("No values for \"x\" for this object.");
            x[n++] = *value;
            break;
        }
        case Y: {
            const std::optional<double> value = formula_.self->yOfRow(row_);
            if (!value)
                return Melder_error("No values for \"y\" for this object.");
            x[n++] = *value;
            break;
        }
        case NOT_: x[n - 1] = Formula_unary<NOT_>(x[n - 1]); break;
        case EQ: binaryStep<EQ>(x, n); break;
        case NE: binaryStep<NE>(x, n); break;
        case LE: binaryStep<LE>(x, n); break;
        case LT: binaryStep<LT>(x, n); break;
        case GE: binaryStep<GE>(x, n); break;
        case GT: binaryStep<GT>(x, n); break;
        case ADD: binaryStep<ADD>(x, n); break;
        case SUB: binaryStep<SUB>(x, n); break;
        case MUL: binaryStep<MUL>(x, n); break;
        case RDIV: binaryStep<RDIV>(x, n); break;
        case FLOOR_DIV: binaryStep<FLOOR_DIV>(x, n); break;
        case MOD: binaryStep<MOD>(x, n); break;
        case POWER: binaryStep<POWER>(x, n); break;
        case MINUS: x[n - 1] = Formula_unary<MINUS>(x[n - 1]); break;
        case SQUARE: x[n - 1] = Formula_unary<SQUARE>(x[n - 1]); break;
        // Both conditional jumps pop their condition whether or not they jump.
        case IFTRUE:
            if (x[--n] != 0.0)
                pc = instruction.integer - 1;
            break;
        case IFFALSE:
            if (x[--n] == 0.0)
                pc = instruction.integer - 1;
            break;
        case GOTO: pc = instruction.integer - 1; break;
        // Only marks a place to jump to, and leaves the stacks alone.
        case LABEL: break;
        case SELF0:
            // The usual case of a formula command: the current cell, by the query that the class answered before.
            if (instruction.answeredBy == ANSWERED_BY_COLUMN && column_ != 0) {
                // A cell for which the object has no value yields undefined and does not end the
                // run.
                x[n++] = formula_.self->valueAtColumn(column_).value_or(NUMundefined);
                break;
            }
            if (instruction.answeredBy == ANSWERED_BY_CELL && row_ != 0) {
                x[n++] = formula_.self->valueAtCell(row_, column_).value_or(NUMundefined);
                break;
            }
            // The called method pushes and pops through `n_`, so the local depth has to be written
            // before the call and read back after it.
            n_ = n;
            if (!objectInstruction(instruction))
                return false;
            n = n_;
            break;
        // The depth is written back so that Formula_run can check and fetch the result.
        case END_: n_ = n; return true;
        default:
            // These functions replace their arguments by their value, so the depth falls by the
            // number of arguments less one.
            if (instruction.symbol >= LOW_FUNCTION_1 && instruction.symbol <= HIGH_FUNCTION_1) {
                x[n - 1] = Formula_function1(instruction.symbol, x[n - 1]);
            } else if (instruction.symbol >= LOW_FUNCTION_2 && instruction.symbol <= HIGH_FUNCTION_2) {
                n--;
                x[n - 1] = Formula_function2(instruction.symbol, x[n - 1], x[n]);
            } else if (instruction.symbol >= LOW_FUNCTION_3 && instruction.symbol <= HIGH_FUNCTION_3) {
                n -= 2;
                x[n - 1] = Formula_function3(instruction.symbol, x[n - 1], x[n], x[n + 1]);
            } else if (instruction.symbol >= LOW_FUNCTION_N && instruction.symbol <= HIGH_FUNCTION_N) {
                // The number of arguments lies on top of the arguments themselves. For the maximum
                // of 4, 9 and 2 the stack holds 4 9 2 3: `count` becomes 3, n goes from 4 to 3 to
                // 0, x[0] becomes 9 and n ends at 1.
                const long count = static_cast<long>(x[--n]);
                n -= count;
                x[n] = Formula_functionN(instruction.symbol, &x[n], count);
                n++;
            } else {
                n_ = n;
                if (!otherInstruction(instruction))
                    return false;
                n = n_;
            }
        }
    }
}

// Out of line, as are the rare ways out of `Formula_run` below, so that a run that gives a number takes few
// instructions.
[[gnu::noinline]] bool Formula_refreshObjects(Formula &formula) {
    // A pointer kept from an earlier run may belong to an object that has since been removed, so
    // each is looked up again by its id before the run. Entries with id 0 are not looked up and
    // keep the pointer they have.
    for (FormulaObject &object : formula.objects) {
        if (object.id == 0)
            continue;
        object.object = Formula_environment().objectWithId(object.id);
        if (!object.object)
            return Melder_error("An object that the formula names has been removed.");
    }
    return true;
}

namespace {

/// Hands over the result of a run that went well, or writes it to the Info text.
[[gnu::noinline]] void deliver(Formula &formula, FormulaMachine &machine, double *numberResult,
                               std::string *textResult) {
    // The asserts hold the compiler to its promise that a program leaves exactly one value, on the
    // stack that belongs to the formula's type.
    if (formula.type == FormulaType::NUMERIC) {
        Melder_assert(machine.numberDepth() == 1 && machine.textDepth() == 0);
        const double result = machine.number(0);
        if (numberResult)
            *numberResult = result;
        else
            Melder_information("{}", Melder_double(result));
    } else {
        Melder_assert(machine.numberDepth() == 0 && machine.textDepth() == 1);
        std::string &result = machine.text(0);
        if (textResult)
            *textResult = std::move(result);
        else
            Melder_information("{}", result);
        // Also needed after the move, which leaves the string in an unspecified state.
        result.clear();
    }
}

// Empties the texts that a broken-off run left below the current depth; places above it were
// cleared when they were popped. It returns false so that the caller can pass that on directly.
[[gnu::noinline]] bool failedRun(FormulaMachine &machine) {
    for (long i = 0; i < machine.textDepth(); i++)
        machine.text(i).clear();
    return false;
}

}  // namespace

bool Formula_run(Formula &formula, long row, long column, double *numberResult, std::string *textResult) {
    // Has to come before the machine runs, which reads the object pointers without checking
    // whether they still hold.
    if (!formula.objects.empty() && !Formula_refreshObjects(formula))
        return false;
    FormulaMachine machine(formula, row, column);
    if (!machine.run())
        return failedRun(machine);
    // The usual case, a number for the caller, without a detour.
    if (formula.type == FormulaType::NUMERIC && numberResult && machine.numberDepth() == 1 &&
        machine.textDepth() == 0) {
        *numberResult = machine.number(0);
        return true;
    }
    deliver(formula, machine, numberResult, textResult);
    return true;
}

// Recognises a program of exactly two instructions, a value and END_.
const double *Formula_soleValue(const Formula &formula) {
    if (formula.type != FormulaType::NUMERIC || !formula.objects.empty() || formula.program.size() != 2 ||
        formula.program[1].symbol != END_)
        return nullptr;
    const FormulaInstruction &only = formula.program[0];
    if (only.symbol == NUMBER)
        return &only.number;
    if (only.symbol == NUMERIC_VARIABLE)
        return &only.variable->numericValue;
    return nullptr;
}

bool Formula_isConstant(const Formula &formula) {
    if (formula.type != FormulaType::NUMERIC || !formula.objects.empty() || !formula.texts.empty())
        return false;
    // Works as a list of what is allowed: symbols such as ROW, X, STOPWATCH and NUMERIC_VARIABLE
    // match nothing here and so make the formula not constant.
    auto isConstant = [](int symbol) {
        switch (symbol) {
        // The random functions have to be named before the default case, whose range of functions
        // includes them.
        case RANDOM_POISSON:
        case RANDOM_UNIFORM:
        case RANDOM_INTEGER:
        case RANDOM_GAUSS: return false;
        case NUMBER:
        case NUMBER_PI:
        case NUMBER_E:
        case NUMBER_UNDEFINED:
        case TRUE_:
        case FALSE_:
        case IFTRUE:
        case IFFALSE:
        case GOTO:
        case LABEL:
        case SQUARE:
        case END_: return true;
        // The second range runs from the functions of one argument through those of any number of
        // arguments, so a new function that can vary between runs needs a case of its own above.
        default: return (symbol >= OR_ && symbol <= MINUS) || (symbol >= LOW_FUNCTION_1 && symbol <= HIGH_FUNCTION_N);
        }
    };
    return std::all_of(formula.program.begin(), formula.program.end(),
                       [&](const FormulaInstruction &instruction) { return isConstant(instruction.symbol); });
}

// For a symbol known only at run time. It goes through the same templates as the run loop, so both
// give identical results; a symbol that is no binary operator gives undefined.
double Formula_binary(int symbol, double x, double y) {
    switch (symbol) {
    case EQ: return Formula_binary<EQ>(x, y);
    case NE: return Formula_binary<NE>(x, y);
    case LE: return Formula_binary<LE>(x, y);
    case LT: return Formula_binary<LT>(x, y);
    case GE: return Formula_binary<GE>(x, y);
    case GT: return Formula_binary<GT>(x, y);
    case ADD: return Formula_binary<ADD>(x, y);
    case SUB: return Formula_binary<SUB>(x, y);
    case MUL: return Formula_binary<MUL>(x, y);
    case RDIV: return Formula_binary<RDIV>(x, y);
    case FLOOR_DIV: return Formula_binary<FLOOR_DIV>(x, y);
    case MOD: return Formula_binary<MOD>(x, y);
    case POWER: return Formula_binary<POWER>(x, y);
    default: return NUMundefined;
    }
}

// The counterpart for one operand, with the same agreement with the run loop.
double Formula_unary(int symbol, double x) {
    switch (symbol) {
    case NOT_: return Formula_unary<NOT_>(x);
    case MINUS: return Formula_unary<MINUS>(x);
    case SQUARE: return Formula_unary<SQUARE>(x);
    default: return NUMundefined;
    }
}
