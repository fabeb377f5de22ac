/*
 * Assigns each row of scores to the column with its largest score and passes on that column's
 * label. One helper picks the winner for both conversions, which differ when the winning column
 * has no label: the Categories gets one item fewer, while the Strings keeps an absent text at the
 * row's own position.
 */
#include "stats/classification/ClassificationTable.h"

#include "sys/melder/Error.h"

constinit const ClassRecord classClassificationTable = ClassRecord::of<ClassificationTable, TableOfReal>();

Owned<ClassificationTable> ClassificationTable_create(long numberOfRows, long numberOfColumns) {
    auto me = Thing_new<ClassificationTable>();
    if (!TableOfReal_init(*me, numberOfRows, numberOfColumns))
        return nullptr;
    return me;
}

namespace {

/// The column of a row's largest score: the first of equal ones.
long ClassificationTable_getWinningColumn(const ClassificationTable &me, long row) {
    long winner = 1;
    // A strict comparison keeps the earlier column on a tie: scores 0.2, 0.4, 0.4 give column 2.
    for (long column = 2; column <= me.numberOfColumns; column++)
        if (me.data[row][column] > me.data[row][winner])
            winner = column;
    return winner;
}

}  // namespace

Owned<Categories> ClassificationTable_to_Categories(const ClassificationTable &me) {
    auto thee = Categories_create();
    // The helper starts from column 1, so a table without columns must not reach it.
    if (me.numberOfColumns < 1)
        return thee;
    for (long row = 1; row <= me.numberOfRows; row++)
        OrderedOfString_append(*thee, me.columnLabels[ClassificationTable_getWinningColumn(me, row)]);
    return thee;
}

Owned<Strings> ClassificationTable_to_Strings(const ClassificationTable &me) {
    if (me.numberOfRows < 1)
        return Melder_error("ClassificationTable_to_Strings: the table has no rows.");
    auto thee = Strings_create(me.numberOfRows);
    if (me.numberOfColumns < 1)
        return thee;
    for (long row = 1; row <= me.numberOfRows; row++)
        thee->strings[row] = me.columnLabels[ClassificationTable_getWinningColumn(me, row)];
    return thee;
}
