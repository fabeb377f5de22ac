/*
 * Builds a labelled table of 150 rows by 4 columns from a flat constant array of 600 measurements.
 * The public function creates an empty table, labels its columns, then goes through the rows once,
 * deriving the row label from the row number and copying four numbers. The order of the array
 * therefore carries meaning: rows 1 to 50, 51 to 100 and 101 to 150 are the three species. A call
 * makes a new table that the caller owns, so changing the result leaves the constants as they are.
 */
#include "stats/tables/IrisData.h"

#include "sys/melder/Format.h"

namespace {

/// Sepal length, sepal width, petal length and petal width in centimetres of 50 flowers of each of three species,
/// as published by Fisher (1936), row after row.
constexpr float irisData[150 * 4] = {
    5.1f, 3.5f, 1.4f, 0.2f, 4.9f, 3.0f, 1.4f, 0.2f, 4.7f, 3.2f, 1.3f, 0.2f, 4.6f, 3.1f, 1.5f, 0.2f, 5.0f, 3.6f, 1.4f,
    0.2f, 5.4f, 3.9f, 1.7f, 0.4f, 4.6f, 3.4f, 1.4f, 0.3f, 5.0f, 3.4f, 1.5f, 0.2f, 4.4f, 2.9f, 1.4f, 0.2f, 4.9f, 3.1f,
    1.5f, 0.1f, 5.4f, 3.7f, 1.5f, 0.2f, 4.8f, 3.4f, 1.6f, 0.2f, 4.8f, 3.0f, 1.4f, 0.1f, 4.3f, 3.0f, 1.1f, 0.1f, 5.8f,
    4.0f, 1.2f, 0.2f, 5.7f, 4.4f, 1.5f, 0.4f, 5.4f, 3.9f, 1.3f, 0.4f, 5.1f, 3.5f, 1.4f, 0.3f, 5.7f, 3.8f, 1.7f, 0.3f,
    5.1f, 3.8f, 1.5f, 0.3f, 5.4f, 3.4f, 1.7f, 0.2f, 5.1f, 3.7f, 1.5f, 0.4f, 4.6f, 3.6f, 1.0f, 0.2f, 5.1f, 3.3f, 1.7f,
    0.5f, 4.8f, 3.4f, 1.9f, 0.2f, 5.0f, 3.0f, 1.6f, 0.2f, 5.0f, 3.4f, 1.6f, 0.4f, 5.2f, 3.5f, 1.5f, 0.2f, 5.2f, 3.4f,
    1.4f, 0.2f, 4.7f, 3.2f, 1.6f, 0.2f, 4.8f, 3.1f, 1.6f, 0.2f, 5.4f, 3.4f, 1.5f, 0.4f, 5.2f, 4.1f, 1.5f, 0.1f, 5.5f,
    4.2f, 1.4f, 0.2f, 4.9f, 3.1f, 1.5f, 0.2f, 5.0f, 3.2f, 1.2f, 0.2f, 5.5f, 3.5f, 1.3f, 0.2f, 4.9f, 3.6f, 1.4f, 0.1f,
    4.4f, 3.0f, 1.3f, 0.2f, 5.1f, 3.4f, 1.5f, 0.2f, 5.0f, 3.5f, 1.3f, 0.3f, 4.5f, 2.3f, 1.3f, 0.3f, 4.4f, 3.2f, 1.3f,
    0.2f, 5.0f, 3.5f, 1.6f, 0.6f, 5.1f, 3.8f, 1.9f, 0.4f, 4.8f, 3.0f, 1.4f, 0.3f, 5.1f, 3.8f, 1.6f, 0.2f, 4.6f, 3.2f,
    1.4f, 0.2f, 5.3f, 3.7f, 1.5f, 0.2f, 5.0f, 3.3f, 1.4f, 0.2f, 7.0f, 3.2f, 4.7f, 1.4f, 6.4f, 3.2f, 4.5f, 1.5f, 6.9f,
    3.1f, 4.9f, 1.5f, 5.5f, 2.3f, 4.0f, 1.3f, 6.5f, 2.8f, 4.6f, 1.5f, 5.7f, 2.8f, 4.5f, 1.3f, 6.3f, 3.3f, 4.7f, 1.6f,
    4.9f, 2.4f, 3.3f, 1.0f, 6.6f, 2.9f, 4.6f, 1.3f, 5.2f, 2.7f, 3.9f, 1.4f, 5.0f, 2.0f, 3.5f, 1.0f, 5.9f, 3.0f, 4.2f,
    1.5f, 6.0f, 2.2f, 4.0f, 1.0f, 6.1f, 2.9f, 4.7f, 1.4f, 5.6f, 2.9f, 3.6f, 1.3f, 6.7f, 3.1f, 4.4f, 1.4f, 5.6f, 3.0f,
    4.5f, 1.5f, 5.8f, 2.7f, 4.1f, 1.0f, 6.2f, 2.2f, 4.5f, 1.5f, 5.6f, 2.5f, 3.9f, 1.1f, 5.9f, 3.2f, 4.8f, 1.8f, 6.1f,
    2.8f, 4.0f, 1.3f, 6.3f, 2.5f, 4.9f, 1.5f, 6.1f, 2.8f, 4.7f, 1.2f, 6.4f, 2.9f, 4.3f, 1.3f, 6.6f, 3.0f, 4.4f, 1.4f,
    6.8f, 2.8f, 4.8f, 1.4f, 6.7f, 3.0f, 5.0f, 1.7f, 6.0f, 2.9f, 4.5f, 1.5f, 5.7f, 2.6f, 3.5f, 1.0f, 5.5f, 2.4f, 3.8f,
    1.1f, 5.5f, 2.4f, 3.7f, 1.0f, 5.8f, 2.7f, 3.9f, 1.2f, 6.0f, 2.7f, 5.1f, 1.6f, 5.4f, 3.0f, 4.5f, 1.5f, 6.0f, 3.4f,
    4.5f, 1.6f, 6.7f, 3.1f, 4.7f, 1.5f, 6.3f, 2.3f, 4.4f, 1.3f, 5.6f, 3.0f, 4.1f, 1.3f, 5.5f, 2.5f, 4.0f, 1.3f, 5.5f,
    2.6f, 4.4f, 1.2f, 6.1f, 3.0f, 4.6f, 1.4f, 5.8f, 2.6f, 4.0f, 1.2f, 5.0f, 2.3f, 3.3f, 1.0f, 5.6f, 2.7f, 4.2f, 1.3f,
    5.7f, 3.0f, 4.2f, 1.2f, 5.7f, 2.9f, 4.2f, 1.3f, 6.2f, 2.9f, 4.3f, 1.3f, 5.1f, 2.5f, 3.0f, 1.1f, 5.7f, 2.8f, 4.1f,
    1.3f, 6.3f, 3.3f, 6.0f, 2.5f, 5.8f, 2.7f, 5.1f, 1.9f, 7.1f, 3.0f, 5.9f, 2.1f, 6.3f, 2.9f, 5.6f, 1.8f, 6.5f, 3.0f,
    5.8f, 2.2f, 7.6f, 3.0f, 6.6f, 2.1f, 4.9f, 2.5f, 4.5f, 1.7f, 7.3f, 2.9f, 6.3f, 1.8f, 6.7f, 2.5f, 5.8f, 1.8f, 7.2f,
    3.6f, 6.1f, 2.5f, 6.5f, 3.2f, 5.1f, 2.0f, 6.4f, 2.7f, 5.3f, 1.9f, 6.8f, 3.0f, 5.5f, 2.1f, 5.7f, 2.5f, 5.0f, 2.0f,
    5.8f, 2.8f, 5.1f, 2.4f, 6.4f, 3.2f, 5.3f, 2.3f, 6.5f, 3.0f, 5.5f, 1.8f, 7.7f, 3.8f, 6.7f, 2.2f, 7.7f, 2.6f, 6.9f,
    2.3f, 6.0f, 2.2f, 5.0f, 1.5f, 6.9f, 3.2f, 5.7f, 2.3f, 5.6f, 2.8f, 4.9f, 2.0f, 7.7f, 2.8f, 6.7f, 2.0f, 6.3f, 2.7f,
    4.9f, 1.8f, 6.7f, 3.3f, 5.7f, 2.1f, 7.2f, 3.2f, 6.0f, 1.8f, 6.2f, 2.8f, 4.8f, 1.8f, 6.1f, 3.0f, 4.9f, 1.8f, 6.4f,
    2.8f, 5.6f, 2.1f, 7.2f, 3.0f, 5.8f, 1.6f, 7.4f, 2.8f, 6.1f, 1.9f, 7.9f, 3.8f, 6.4f, 2.0f, 6.4f, 2.8f, 5.6f, 2.2f,
    6.3f, 2.8f, 5.1f, 1.5f, 6.1f, 2.6f, 5.6f, 1.4f, 7.7f, 3.0f, 6.1f, 2.3f, 6.3f, 3.4f, 5.6f, 2.4f, 6.4f, 3.1f, 5.5f,
    1.8f, 6.0f, 3.0f, 4.8f, 1.8f, 6.9f, 3.1f, 5.4f, 2.1f, 6.7f, 3.1f, 5.6f, 2.4f, 6.9f, 3.1f, 5.1f, 2.3f, 5.8f, 2.7f,
    5.1f, 1.9f, 6.8f, 3.2f, 5.9f, 2.3f, 6.7f, 3.3f, 5.7f, 2.5f, 6.7f, 3.0f, 5.2f, 2.3f, 6.3f, 2.5f, 5.0f, 1.9f, 6.5f,
    3.0f, 5.2f, 2.0f, 6.2f, 3.4f, 5.4f, 2.3f, 5.9f, 3.0f, 5.1f, 1.8f,
};

}  // namespace

// The sizes 150 and 4 recur in the array's declaration, in the loops and in the index computation,
// and 50 in the row labels, so these have to change together.
Owned<TableOfReal> TableOfReal_createIrisExample() {
    auto me = TableOfReal_create(150, 4);
    if (!me)
        return nullptr;
    // Label and number are tied together by column number alone, so this order has to stay that of
    // the four numbers within a row of `irisData`.
    const char *columnLabels[] = {"sl", "sw", "pl", "pw"};
    // The table counts from 1 and the C array from 0: column 1 takes `columnLabels[0]`.
    for (long column = 1; column <= 4; column++)
        me->columnLabels[column] = columnLabels[column - 1];
    for (long row = 1; row <= 150; row++) {
        // Integer division makes the species number: row 50 gives 49 / 50 + 1 = 1, row 51 gives 50
        // / 50 + 1 = 2, and row 150 gives 149 / 50 + 1 = 3.
        me->rowLabels[row] = Melder_format("{}", (row - 1) / 50 + 1);
        // Skips the 4 numbers of each earlier row: row 2, column 3 reads element 1 * 4 + 3 - 1 =
        // 6, which is 1.4. Widening to double keeps the float's rounding, so a cell equals 5.1f
        // rather than the double 5.1.
        for (long column = 1; column <= 4; column++)
            me->data[row][column] = static_cast<double>(irisData[(row - 1) * 4 + column - 1]);
    }
    Thing_setName(*me, "iris");
    return me;
}
