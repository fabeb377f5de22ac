#include "stats/commands/ScalingTableCommands.h"

#include "shell/Commands.h"
#include "stats/classification/Confusion.h"
#include "stats/commands/Reports.h"
#include "stats/scaling/ContingencyTable.h"
#include "stats/scaling/Proximity.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/melder/Error.h"
#include "sys/num/Sorting.h"

using namespace commands;

namespace {

/// Rows 3 to 6 become the sorting results of rows 1 and 2: row 1 sorted; row 1 sorted with row 2 moving along;
/// the index that sorts row `rowToIndex`. Fails with "TabelOfReal_sort2: we want at least 6 rows!!" or
/// "TabelOfReal_sort2: rowtoindex <= 2", leaving the table as it was.
[[nodiscard]] bool TabelOfReal_sort2(TableOfReal &me, long rowToIndex) {
    const long n = me.numberOfColumns;
    if (me.numberOfRows < 6)
        return Melder_error("TabelOfReal_sort2: we want at least 6 rows!!");
    if (rowToIndex < 1 || rowToIndex > 2)
        return Melder_error("TabelOfReal_sort2: rowtoindex <= 2");
    Array<long> index(n);
    for (long j = 1; j <= n; j++) {
        me.data[3][j] = me.data[4][j] = me.data[1][j];
        me.data[5][j] = me.data[2][j];
    }
    NUMsort_d(me.data[3]);
    NUMsort2_dd(me.data[4], me.data[5]);
    NUMindexSort_d(me.data[rowToIndex], index);
    for (long j = 1; j <= n; j++)
        me.data[6][j] = static_cast<double>(index[j]);
    return true;
}

CommandHandle normalize(const char *title, const char *page, void (*worker)(TableOfReal &, double)) {
    return modifyEach<TableOfReal>(dialog(title, help(page), positive("Norm", "1.0")), worker);
}

template <class T, class W>
void addCast(const ActionRows &rows, const char *title, W worker) {
    rows.add(title, 1, convertEach<TableOfReal>([worker](const TableOfReal &me) -> Owned<T> { return worker(me); }));
}

}  // namespace

void lirbo_TableOfReal_addExtraCommands(const ClassRecord &klas) {
    const ActionRows any{{&klas, 0}}, one{{&klas, 1}};
    one.add("-- get additional --", 1, nullptr, "Get value...");
    one.add("Get table norm", 1,
            query<TableOfReal>([](const TableOfReal &me) { return Melder_double17(TableOfReal_getTableNorm(me)); }),
            "-- get additional --");
    one.add("-- set additional --", 1, nullptr, "Set column label (label)...");
    any.add("Normalize rows...", 1,
            normalize("TableOfReal: Normalize rows", "TableOfReal: Normalize rows...", TableOfReal_normalizeRows),
            "-- set additional --");
    any.add(
        "Normalize columns...", 1,
        normalize("TableOfReal: Normalize columns", "TableOfReal: Normalize columns...", TableOfReal_normalizeColumns),
        "Normalize rows...");
    any.add("Normalize table...", 1,
            normalize("TableOfReal: Normalize table", "TableOfReal: Normalize table...", TableOfReal_normalizeTable),
            "Normalize columns...");
    any.add("Standardize rows", 1, modifyEach<TableOfReal>(TableOfReal_standardizeRows), "Normalize table...");
    any.add("Standardize columns", 1, modifyEach<TableOfReal>(TableOfReal_standardizeColumns), "Standardize rows");
    one.add("Test sorting...", hidden(1),
            modifyEach<TableOfReal>(dialog("TabelOfReal: Sort and index", noHelp(), natural("Row to index", "1")),
                                    [](TableOfReal &me, long rowToIndex) { return TabelOfReal_sort2(me, rowToIndex); }),
            "Standardize columns");
}

void lirbo_TableOfReal_addScalingActions() {
    const ActionRows any{{&classTableOfReal, 0}}, one{{&classTableOfReal, 1}};
    lirbo_TableOfReal_addExtraCommands(classTableOfReal);
    // Each row loses its own mean; the columns are left as they are.
    one.add("Centre rows", 1, modifyEach<TableOfReal>(TableOfReal_centreRows), "Normalize table...");
    one.add("Centre columns", 1, modifyEach<TableOfReal>(TableOfReal_centreColumns), "Centre rows");
    one.add("Double centre", 1, modifyEach<TableOfReal>(TableOfReal_doubleCentre), "Centre columns");
    any.header("Cast -         ");
    addCast<Confusion>(any, "To Confusion", TableOfReal_to_Confusion);
    addCast<Dissimilarity>(any, "To Dissimilarity", TableOfReal_to_Dissimilarity);
    addCast<Similarity>(any, "To Similarity", TableOfReal_to_Similarity);
    addCast<Distance>(any, "To Distance", TableOfReal_to_Distance);
    addCast<Salience>(any, "To Salience", TableOfReal_to_Salience);
    addCast<Weight>(any, "To Weight", TableOfReal_to_Weight);
    addCast<ScalarProduct>(any, "To ScalarProduct", TableOfReal_to_ScalarProduct);
    addCast<Configuration>(any, "To Configuration", TableOfReal_to_Configuration);
    addCast<ContingencyTable>(any, "To ContingencyTable", TableOfReal_to_ContingencyTable);
}
