#pragma once

// Data projected on the eigenvectors of an `Eigen` (or of a PCA or a Discriminant): the rows of a table, the
// columns (frames) of a matrix, and a cross-product matrix with its centroid.

#include "sound/Matrix.h"
#include "stats/decomposition/Eigen.h"
#include "stats/multivariate/SSCP.h"
#include "stats/tables/Configuration.h"

#include <string_view>

/// target[i][toColumnFirst + j - 1] = Σ_k e_j[k] table[i][fromColumnFirst + k - 1] for j = 1..m, m = toColumnLast -
/// toColumnFirst + 1; the table is not centred and other cells of the target stay. Fails, touching nothing, for a
/// column selection outside either table, a selection that is not as wide as the eigenvectors, or m beyond the
/// number of eigenvectors.
[[nodiscard]] bool Eigen_and_TableOfReal_project_into(const Eigen &me, const TableOfReal &table, long fromColumnFirst,
                                                      long fromColumnLast, TableOfReal &target, long toColumnFirst,
                                                      long toColumnLast);
/// The projection of the columns fromColumn..end on the first numberOfComponents eigenvectors (0: all), with the
/// table's row labels.
[[nodiscard]] Owned<TableOfReal> Eigen_and_TableOfReal_project(const Eigen &me, const TableOfReal &table,
                                                               long fromColumn, long numberOfComponents);
/// The projection of all the table's columns on the first numberOfDimensions eigenvectors (the caller checks that
/// count), with the table's row labels and the columns labelled columnPrefix followed by 1, 2, ...
[[nodiscard]] Owned<Configuration> Eigen_and_TableOfReal_to_Configuration(const Eigen &me, const TableOfReal &table,
                                                                          long numberOfDimensions,
                                                                          std::string_view columnPrefix);
/// The target with the matrix's x sampling and numberOfDimensions rows (0: all) at y = 1, 2, ...
[[nodiscard]] Owned<Matrix> Eigen_and_Matrix_project(const Eigen &me, const Matrix &matrix, long numberOfDimensions);
/// Cell (i, j) = e_iᵀ S e_j, centroid e_iᵀ c, the same number of observations; a Covariance stays a Covariance.
[[nodiscard]] Owned<SSCP> SSCP_and_Eigen_project(const Eigen &me, const SSCP &sscp);
[[nodiscard]] Owned<Covariance> Covariance_and_Eigen_project(const Eigen &me, const Covariance &covariance);
/// The generalised eigen analysis of the two data matrices (`Eigen_initFromSquareRootPair`).
[[nodiscard]] Owned<Eigen> TablesOfReal_to_Eigen(const TableOfReal &me, const TableOfReal &thee);
