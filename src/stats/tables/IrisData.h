#pragma once

// The iris flower measurements, built into the program so that the analyses can be tried without data of one's own.

#include "annotation/table/TableOfReal.h"

/// 150 rows (labelled "1", "2", "3" for the three species, 50 each) by the columns "sl", "sw", "pl", "pw" (sepal and
/// petal length and width, cm), named "iris".
[[nodiscard]] Owned<TableOfReal> TableOfReal_createIrisExample();
