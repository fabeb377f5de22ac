#pragma once

// The table commands that the scaling library adds: norms, normalising, standardising and centring of tables in
// place, and the casts of a TableOfReal into the scaling classes.

#include "annotation/table/TableOfReal.h"

/// "Get table norm", the normalisations and standardisations, and the hidden "Test sorting..." for `klas`.
void lirbo_TableOfReal_addExtraCommands(const ClassRecord &klas);
/// The extra commands, the three centrings and the casts of a TableOfReal.
void lirbo_TableOfReal_addScalingActions();

/// Rows 3 to 6 become the sorting results of rows 1 and 2: row 1 sorted; row 1 sorted with row 2 moving along;
/// the index that sorts row `rowToIndex`. Fails with "TabelOfReal_sort2: we want at least 6 rows!!" or
/// "TabelOfReal_sort2: rowtoindex <= 2", leaving the table as it was.
[[nodiscard]] bool TabelOfReal_sort2(TableOfReal &me, long rowToIndex);
