#pragma once

// `ContingencyTable`, counts of two categorical variables (rows: y, columns: x), its measures of association, and
// correspondence analysis, which places the row and the column categories in one Configuration.

#include "annotation/table/TableOfReal.h"
#include "stats/classification/Confusion.h"
#include "stats/tables/Configuration.h"

extern const ClassRecord classContingencyTable;

struct ContingencyTable : TableOfReal {
    THING_CLASS(ContingencyTable)
    bool isConsistent() const override;
    /// Replaces the Info text by the sizes, the entropies and the chi-square test.
    void info() const override;
};

[[nodiscard]] Owned<ContingencyTable> ContingencyTable_create(long numberOfRows, long numberOfColumns);
/// A copy of the cells and labels; fails with "All matrix entries should be positive!" for a negative cell.
[[nodiscard]] Owned<ContingencyTable> TableOfReal_to_ContingencyTable(const TableOfReal &me);
[[nodiscard]] Owned<ContingencyTable> Confusion_to_ContingencyTable(const Confusion &me);

/// Entropies in bits, y being the row variable; cells, rows and columns that are not positive count for nothing.
TableEntropies ContingencyTable_entropies(const ContingencyTable &me);

struct ChiSquare {
    double chisq = 0.0;
    long degreesOfFreedom = 0;
};
/// Pearson's chi-square of independence over the rows and columns whose sums are not 0; (nonzero columns − 1) ×
/// (nonzero rows − 1) degrees of freedom, and 0 for a table whose counts are all 0.
ChiSquare ContingencyTable_chisq(const ContingencyTable &me);
/// The upper-tail probability of the chi-square; 0 when chi-square and the degrees of freedom are both 0.
double ContingencyTable_chisqProbability(const ContingencyTable &me);
/// Cramér's V, √(χ² / (N (min(rows, columns) − 1))); 0 for one row or one column, or when χ² and the degrees of
/// freedom are both 0.
double ContingencyTable_cramersStatistic(const ContingencyTable &me);
/// √(χ² / (χ² + N)); 0 when χ² and the degrees of freedom are both 0.
double ContingencyTable_contingencyCoefficient(const ContingencyTable &me);

enum class CorrespondenceScaling {
    rowPointsInCentreOfColumnPoints = 1,
    columnPointsInCentreOfRowPoints = 2,
    symmetric = 3,
};
/// The rows and then the columns as points in `numberOfDimensions` (< min(rows, columns)) dimensions, labelled as the
/// table's rows and columns. Fails with "ContingencyTable_to_Configuration_ca: Dimension too high.", "...: Empty row
/// (i)." or "...: Empty column (j).".
[[nodiscard]] Owned<Configuration> ContingencyTable_to_Configuration_ca(const ContingencyTable &me,
                                                                        long numberOfDimensions,
                                                                        CorrespondenceScaling scaling);
