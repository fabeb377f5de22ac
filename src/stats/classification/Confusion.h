#pragma once

// `Confusion`, a confusion matrix: how often each stimulus (row) drew each response (column), with the stimulus
// names as row labels and the response names as column labels.

#include "annotation/table/TableOfReal.h"
#include "sound/Matrix.h"
#include "stats/classification/Categories.h"
#include "stats/classification/ClassificationTable.h"

#include <string_view>

extern const ClassRecord classConfusion;

/// Cell (i, j) counts stimulus i answered as response j. A correct answer is a cell whose row and column labels are
/// the same text.
struct Confusion : TableOfReal {
    THING_CLASS(Confusion)
    /// Replaces the Info text by the numbers of rows and columns, the entropies, the number of entries and the
    /// fraction correct.
    void info() const override;
};

/// Entropies in bits of a table of counts, y being the row variable; terms with a count of 0 are left out.
struct TableEntropies {
    double h = 0.0, hx = 0.0, hy = 0.0, hygx = 0.0, hxgy = 0.0, uygx = 0.0, uxgy = 0.0, uxy = 0.0;
};

[[nodiscard]] Owned<Confusion> Confusion_create(long numberOfRows, long numberOfColumns);
/// Rows are the distinct stimulus labels, columns the distinct response labels, each in ascending byte order. Fails
/// with "Categories_to_Confusion: dimensions do not agree." for lists of different sizes.
[[nodiscard]] Owned<Confusion> Categories_to_Confusion(const Categories &stimuli, const Categories &responses);
/// A copy as a Confusion; fails with "All matrix entries should be positive!" for a negative cell.
[[nodiscard]] Owned<Confusion> TableOfReal_to_Confusion(const TableOfReal &me);
/// Stimuli from the row labels (rows without one skipped), responses from the winning columns. Fails with
/// "ClassificationTable_to_Confusion: every row needs a label." when that leaves them unequal in number.
[[nodiscard]] Owned<Confusion> ClassificationTable_to_Confusion(const ClassificationTable &me);
/// My cells with the row sums in an extra last column, the column sums in an extra last row, the total in the corner.
[[nodiscard]] Owned<TableOfReal> Confusion_to_TableOfReal_marginals(const Confusion &me);
/// A Matrix of my cells minus thine, over 0.5..n + 0.5 in both directions; fails with "Confusion_difference:
/// dimensions not equal.".
[[nodiscard]] Owned<Matrix> Confusion_difference(const Confusion &me, const Confusion &thee);
/// The fraction of the entries that are correct and their number; undefined and -1 when any row or column label is
/// absent or empty (the fraction stays undefined when there are no entries, and both when a cell is infinite or
/// undefined).
void Confusion_getFractionCorrect(const Confusion &me, double &fraction, long &numberOfCorrect);
TableEntropies TableOfReal_getEntropies(const TableOfReal &me);
/// Labels changed by replacing `search` (a regular expression when `isRegexp`) by `replace` at most
/// `maximumNumberOfReplaces` times per label (0 or less: all); rows and columns that get equal labels are summed.
/// Fails with "Confusion_condense: no row or column labels." when either kind is absent.
[[nodiscard]] Owned<Confusion> Confusion_condense(const Confusion &me, std::string_view search,
                                                  std::string_view replace, long maximumNumberOfReplaces,
                                                  bool isRegexp);
