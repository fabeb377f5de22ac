/*
 * Carries out the instructions that fetch a number from an object, working on the machine's
 * stacks. `objectInstruction` settles which object is meant and passes it to a method for the form
 * of reference; that method pops the indexes or arguments, queries the object and pushes one
 * number. An empty optional means that the class does not answer the query, so the method tries
 * another or refuses. Indexes left out come from `row_` and `column_`, where 0 means that there is
 * no such loop; implicit x and y values come from the current object. `labelIndex` turns a label
 * into a number that can serve as an index.
 */
#include "formula/Machine.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"

// The values of objects in formulas: each instruction asks the object's class in a fixed order, and the first query
// that the class answers gives the value.

namespace {

/// A refusal that names the object as "self" or as "this object"; the two wordings of one refusal differ in more than
/// that, so each is given whole.
Failure refuseObject(bool isSelf, FormatString<const char *> asSelf, FormatString<const char *> asObject,
                     const Data &me) {
    return isSelf ? Melder_error(asSelf, Thing_className(me)) : Melder_error(asObject, Thing_className(me));
}

}  // namespace

// A negative index stands for the current object, and the result is null if there is none. Other
// indexes must lie within `formula_.objects`.
const Data *FormulaMachine::objectOf(long object) const {
    return object < 0 ? formula_.self : formula_.objects[object].object;
}

// Takes one text off the text stack and leaves one number on the number stack: the label of the
// third column gives 3.
bool FormulaMachine::labelIndex(int symbol, long object) {
    // A label of "self" is looked up before the instruction that would refuse a formula without a current object.
    if (!objectOf(object))
        return Melder_error("The name \"self\" is restricted to formulas for objects.");
    const Data &data = *objectOf(object);
    std::string label = std::move(texts_[--t_]);
    // A moved-from string has unspecified contents, so the slot is emptied explicitly before it is
    // used again.
    texts_[t_].clear();
    const bool isRow = symbol == ROW_INDEX;
    const std::optional<long> index = isRow ? data.rowIndexOfLabel(label) : data.columnIndexOfLabel(label);
    // Two failures are kept apart: no value means that the object has no labels of this kind,
    // while 0 means that it has them but not this one. Valid indexes therefore start at 1.
    if (!index)
        return Melder_error("No {} labels for this object.", isRow ? "row" : "column");
    if (*index == 0)
        return Melder_error("No {} \"{}\" for this object.", isRow ? "row" : "column", label);
    numbers_[n_++] = static_cast<double>(*index);
    return true;
}

namespace {

// Indexes are computed as real numbers, so they are rounded and not cut off: 2.9999 means 3.
long indexOf(double value) {
    return NUMround(value);
}

}  // namespace

// Relies on `numberStack` having a slot at `n_`; the depth is not tested here. The constant result
// lets callers push and report success in one statement.
bool FormulaMachine::push(double value) {
    numbers_[n_++] = value;
    return true;
}

bool FormulaMachine::objectInstruction(FormulaInstruction &instruction) {
    const int symbol = instruction.symbol;
    const long object = instruction.integer;
    // Depends on the numbering of the symbols: those up to `SELFFUNKTIE2` refer to the current
    // object. A new symbol has to be placed on the right side of this limit.
    const bool isSelf = symbol <= SELFFUNKTIE2;
    // Must come before the next statement, which dereferences `formula_.self`.
    if (isSelf && !formula_.self)
        return Melder_error("The name \"self\" is restricted to formulas for objects.");
    const Data &me = isSelf ? *formula_.self : *objectOf(object);
    // Where two symbols share a method, `isSelf` only selects the wording of a refusal. One
    // argument in parentheses has separate methods, because the messages about a missing y differ
    // in more than wording.
    switch (symbol) {
    case SELF0:
    case MATRIKS0: return valueWithoutIndexes(instruction, me, isSelf);
    case SELFMATRIKS1:
    case MATRIKS1: return valueAtColumn(me, isSelf);
    case SELFMATRIKS2:
    case MATRIKS2: return valueAtRowAndColumn(me, isSelf);
    case SELFFUNKTIE1: return selfValueAtX(me);
    case SELFFUNKTIE2:
    case FUNKTIE2: return valueAtXY(me, isSelf);
    case FUNKTIE0: return valueWithoutArguments(me);
    case FUNKTIE1: return valueAtX(me);
    default: return Melder_error("Symbol \"{}\" without action.", Formula_symbolName(symbol));
    }
}

// Self[] or object[]: a plain value, or else the cell at the loop's column or at its row and column.
bool FormulaMachine::valueWithoutIndexes(FormulaInstruction &instruction, const Data &me, bool isSelf) {
    std::optional<double> value;
    // The inner parentheses mark an intended assignment: the condition tests whether the optional
    // has a value, not whether that value is nonzero.
    if ((value = me.plainValue()))
        return push(*value);
    // The class is asked before the loop is checked, even with column 0. An answer shows that the
    // class works by column, so the refusal below can name the index that is missing; the value
    // itself is then dropped.
    if ((value = me.valueAtColumn(column_))) {
        // Noted in the instruction itself, so it outlasts this call. It is set before the loop
        // test and so also when the reference is refused.
        instruction.answeredBy = ANSWERED_BY_COLUMN;
        if (column_ == 0)
            return refuseObject(
                isSelf,
                "We are not in a loop, hence no implicit column index for the current {} object (self).\nTry using the [column] index explicitly.",
                "We are not in a loop,\nhence no implicit column index for this {} object.\nTry using the [column] index explicitly.",
                me);
        return push(*value);
    }
    if ((value = me.valueAtCell(row_, column_))) {
        instruction.answeredBy = ANSWERED_BY_CELL;
        // Separates two cases of a missing row. With row 0 and column 5 there is a loop over
        // columns, so only [row] is asked for; with 0 and 0 the next test asks for both.
        if (row_ == 0 && column_ != 0)
            return refuseObject(
                isSelf,
                "We are not in a loop over columns only,\nhence no implicit row index for the current {} object (self).\nTry using the [row] index explicitly.",
                "We are not in a loop over columns only,\nhence no implicit row index for this {} object.\nTry using the [row] index explicitly.",
                me);
        if (row_ == 0)
            return refuseObject(
                isSelf,
                "We are not in a loop over rows and columns,\nhence no implicit row and column indexing for the current {} object (self).\nTry using both [row, column] indexes explicitly.",
                "We are not in a loop over rows and columns,\nhence no implicit row and column indexing for this {} object.\nTry using both [row, column] indexes explicitly.",
                me);
        return push(*value);
    }
    return refuseObject(isSelf, "{} objects (like self) accept no [] indexing.", "{} objects accept no [] indexing.",
                        me);
}

// [column]: the value at that column, or else the cell at the loop's row and that column.
bool FormulaMachine::valueAtColumn(const Data &me, bool isSelf) {
    std::optional<double> value;
    const long column = indexOf(numbers_[--n_]);
    if ((value = me.valueAtColumn(column)))
        return push(*value);
    // In row 2 of a loop, [3] ends up here as the cell (2, 3) if the class did not answer for
    // column 3 alone.
    if ((value = me.valueAtCell(row_, column))) {
        if (row_ == 0)
            return refuseObject(
                isSelf,
                "We are not in a loop,\nhence no implicit row index for the current {} object (self).\nTry using both [row, column] indexes instead.",
                "We are not in a loop,\nhence no implicit row index for this {} object.\nTry using both [row, column] indexes instead.",
                me);
        return push(*value);
    }
    return refuseObject(isSelf, "{} objects (like self) accept no [column] indexes.",
                        "{} objects accept no [column] indexes.", me);
}

bool FormulaMachine::valueAtRowAndColumn(const Data &me, bool isSelf) {
    // The row was pushed before the column, so it lies deeper: for [2, 5], `numbers_[n_]` is 2 and
    // `numbers_[n_ + 1]` is 5. Both can still be read after the depth is lowered, because nothing
    // is overwritten until `push`.
    n_ -= 2;
    if (const std::optional<double> value = me.valueAtCell(indexOf(numbers_[n_]), indexOf(numbers_[n_ + 1])))
        return push(*value);
    return refuseObject(isSelf, "{} objects like \"self\" accept no [row, column] indexing.",
                        "{} objects accept no [row, column] indexing.", me);
}

// Self(x): the value at x, or else at x and the y of the loop's row.
bool FormulaMachine::selfValueAtX(const Data &me) {
    std::optional<double> value;
    const double x = numbers_[--n_];
    if ((value = me.valueAtX(x)))
        return push(*value);
    const std::optional<double> y = me.yOfRow(row_);
    // The 0.0 only stands in for a missing y, to find out whether the class takes (x, y) at all. A
    // value obtained with it is not pushed, since the test below refuses first.
    if ((value = me.valueAtXY(x, y.value_or(0.0)))) {
        if (!y)
            return Melder_error(
                "The current {} object (self) accepts no implicit y values.\nTry using both (x, y) arguments instead.",
                Thing_className(me));
        return push(*value);
    }
    return Melder_error("{} objects like \"self\" accept no (x) values.", Thing_className(me));
}

// The stack order is the same as for a row and column, but x and y are passed on without rounding.
bool FormulaMachine::valueAtXY(const Data &me, bool isSelf) {
    n_ -= 2;
    if (const std::optional<double> value = me.valueAtXY(numbers_[n_], numbers_[n_ + 1]))
        return push(*value);
    return refuseObject(isSelf, "{} objects like \"self\" accept no (x, y) values.",
                        "{} objects accept no (x, y) values.", me);
}

// object(): a value without arguments, or else the value at the x (and y) of the current object's loop.
bool FormulaMachine::valueWithoutArguments(const Data &me) {
    // `me` is the object named in the formula and `current` the one whose loop is running;
    // `current` may be null.
    const Data *current = formula_.self;
    auto name = [&] { return Thing_className(me); };
    // Dereferences `current`, so it may be called only after the test for null. Being a lambda, it
    // does nothing until then.
    auto currentName = [&] { return Thing_className(*current); };
    std::optional<double> value;
    if ((value = me.valueNoArguments()))
        return push(*value);
    // The column is turned into an x by the current object, and `me` is then asked at that x.
    // Objects with different columns are thus matched by x: if column 3 lies at 0.25 here, the
    // other object is read at 0.25, whatever its column there.
    const std::optional<double> x = current ? current->xOfColumn(column_) : std::nullopt;
    if ((value = me.valueAtX(x.value_or(0.0)))) {
        // Without a current object x is empty as well, so this test has to come first; the message
        // for a missing x also needs the name of the current object.
        if (!current)
            return Melder_error(
                "No current object (we are not in a Formula command),\nhence no implicit x value for this {} object.\nTry using the (x) argument explicitly.",
                name());
        if (!x)
            return Melder_error(
                "The current {} object gives no implicit x values,\nhence no implicit x value for this {} object.\nTry using the (x) argument explicitly.",
                currentName(), name());
        return push(*value);
    }
    const std::optional<double> y = current ? current->yOfRow(row_) : std::nullopt;
    if ((value = me.valueAtXY(x.value_or(0.0), y.value_or(0.0)))) {
        if (!current)
            return Melder_error(
                "No current object (we are not in a Formula command),\nhence no implicit x or y values for this {} object.\nTry using both (x, y) arguments explicitly.",
                name());
        if (!x)
            return Melder_error(
                "The current {} object gives no implicit x values,\nhence no implicit x value for this {} object.\nTry using both (x, y) arguments explicitly.",
                currentName(), name());
        if (!y)
            return Melder_error(
                "The current {} object gives no implicit y values,\nhence no implicit y value for this {} object.\nTry using the (y) argument explicitly.",
                currentName(), name());
        return push(*value);
    }
    return Melder_error("{} objects accept no () values.", name());
}

// object(x): the value at x, or else at x and the y of the current object's loop.
bool FormulaMachine::valueAtX(const Data &me) {
    const Data *current = formula_.self;
    std::optional<double> value;
    // The x is popped once and kept, because both queries below use it.
    const double x = numbers_[--n_];
    if ((value = me.valueAtX(x)))
        return push(*value);
    const std::optional<double> y = current ? current->yOfRow(row_) : std::nullopt;
    if ((value = me.valueAtXY(x, y.value_or(0.0)))) {
        // As y is also empty when there is no current object, this test must precede the one for
        // y, whose message dereferences `current`.
        if (!current)
            return Melder_error(
                "No current object (we are not in a Formula command),\nhence no implicit y value for this {} object.\nTry using both (x, y) arguments instead.",
                Thing_className(me));
        if (!y)
            return Melder_error(
                "The current {} object gives no implicit y values,\nhence no implicit y value for this {} object.\nTry using both (x, y) arguments instead.",
                Thing_className(*current), Thing_className(me));
        return push(*value);
    }
    return Melder_error("{} objects accept no (x) values.", Thing_className(me));
}
