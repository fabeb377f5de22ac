#pragma once

// Utilities on matrices and vectors of the multivariate statistics, scaling and filter banks. A function that works
// on "a block" takes a view of it (`m.part(rows, columns)`); its rows and columns keep their own indices.

#include "sys/Array2D.h"

// Centring, scaling and averaging, in place.

/// Subtracts from each row its mean.
void NUMcentreRows_d(Array2DView<double> block);
/// The mean of each column of the block into `means` (one element a column), summed in the order of the rows; 0 for a
/// block without rows.
void NUMcolumnMeans_d(Array2DView<const double> block, ArrayView<double> means);
/// Subtracts from each column its mean; when `centres` is given, its k-th element receives the mean of the k-th
/// column of the block.
void NUMcentreColumns_d(Array2DView<double> block, ArrayView<double> centres = {});
/// Centres the rows, then the columns.
void NUMdoubleCentre_d(Array2DView<double> block);

/// Scale each column (each row, the whole matrix) so that its sum of squares becomes `norm`, which must be positive;
/// a column (row, matrix) that is all zero stays.
void NUMnormalizeColumns_d(Array2DView<double> m, double norm);
void NUMnormalizeRows_d(Array2DView<double> m, double norm);
void NUMnormalize_d(Array2DView<double> m, double norm);

/// Turns each column (each row) into z-scores: the mean is subtracted and the result divided by the standard
/// deviation (n - 1 in the denominator, from the corrected two-pass sum of squares). A column (row) without variance
/// is centred only, so a constant one becomes zero. A block of one row (columns version) or one column (rows
/// version) stays.
void NUMstandardizeColumns(Array2DView<double> block);
void NUMstandardizeRows(Array2DView<double> block);

/// Replaces every cell by the mean of its column; a block of one row stays.
void NUMaverageColumns(Array2DView<double> block);

/// Divides every element by the sum of their absolute values, if that is positive, and returns that sum.
double NUMdvector_normalize1(ArrayView<double> v);

/// Values below `min` become `min`, values above `max` become `max`.
void NUMfvector_clip(ArrayView<float> v, double min, double max);

// Measures.

/// The transpose, [1..columns][1..rows], whatever the indices of m.
Array2D<double> NUMdmatrix_transpose(Array2DView<const double> m);

/// The sum of the diagonal of a square matrix.
double NUMtrace(Array2DView<const double> m);
/// The trace of the product a b of two square matrices of the same size: Σ_i Σ_j a[i][j] b[j][i].
double NUMtrace2(Array2DView<const double> a, Array2DView<const double> b);

/// The square root of the sum of squares, with running scaling so that no square overflows or underflows; 0 for an
/// empty matrix.
double NUMfrobeniusNorm(Array2DView<const double> m);

struct NUMextrema {
    double min, max;
};
/// The smallest and largest element; both undefined for an empty vector or block.
NUMextrema NUMdmatrix_extrema(Array2DView<const double> block);
NUMextrema NUMdvector_extrema(ArrayView<const double> v);
NUMextrema NUMfvector_extrema(ArrayView<const float> v);
NUMextrema NUMlvector_extrema(ArrayView<const long> v);

/// True when the block holds an infinite value (the undefined value included): its maximum is at least the overflow
/// threshold, or its minimum at most minus that.
bool NUMdmatrix_hasInfinities(Array2DView<const double> block);
