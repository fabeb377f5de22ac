#pragma once

// Principal component analysis: an `Eigen` of the covariance structure of a table, with the variable names, the
// column means and the number of observations, so that data can be projected on the components and reconstructed.

#include "stats/decomposition/Eigen.h"
#include "stats/multivariate/SSCP.h"
#include "stats/tables/Configuration.h"

#include <string_view>

extern const ClassRecord classPCA;

struct PCA : Eigen {
    THING_CLASS(PCA)
    long numberOfObservations = 0;
    Array<OptionalText> labels;  ///< [1..dimension]: the variable names
    Array<double> centroid;      ///< [1..dimension]: the column means of the analysed data

    void visitFields(FieldVisitor &v) override;
    /// Replaces the Info text by the numbers of components, dimensions and observations.
    void info() const override;
};

/// From the singular value decomposition of the centred data: the eigenvalues are variances (divided by n - 1).
/// Fails for fewer than two rows, a table of zeros, and undefined cells; warns with fewer rows than columns.
[[nodiscard]] Owned<PCA> TableOfReal_to_PCA(const TableOfReal &me);
/// The eigen analysis of the stored matrix itself (sums of squares, variances or correlations).
[[nodiscard]] Owned<PCA> SSCP_to_PCA(const SSCP &me);
/// The scores of the rows (not centred) on the first numberOfDimensions components (0 or more than there are: all),
/// labelled "pc1", "pc2", ...
[[nodiscard]] Owned<Configuration> PCA_and_TableOfReal_to_Configuration(const PCA &me, const TableOfReal &table,
                                                                        long numberOfDimensions);
/// The scores of the table on its own principal components; numberOfDimensions <= 0 or above the number of columns
/// means all.
[[nodiscard]] Owned<Configuration> TableOfReal_to_Configuration_pca(const TableOfReal &me, long numberOfDimensions);
/// Row i = Σ_k configuration[i][k] e_k, with the PCA's labels; the centroid is not added.
[[nodiscard]] Owned<TableOfReal> PCA_and_Configuration_to_TableOfReal(const PCA &me,
                                                                      const Configuration &configuration);
/// One row reconstructed from the component values in the text (separated by blanks, commas or tabs).
[[nodiscard]] Owned<TableOfReal> PCA_to_TableOfReal_reconstruct1(const PCA &me, std::string_view coefficients);
/// The fraction of the table's variation on the components from..to; undefined for a bad range or a table that the
/// PCA cannot project.
double PCA_and_TableOfReal_getFractionVariance(const PCA &me, const TableOfReal &table, long from, long to);

struct PCA_EqualityTest {
    double probability = 1.0, chiSquare = 0.0, numberOfDegreesOfFreedom = 0.0;
};
/// The test that eigenvalues from..to are equal (Bartlett); from < 1 means 1, and to <= from the whole range.
PCA_EqualityTest PCA_getEqualityOfEigenvalues(const PCA &me, long from, long to, bool conservative);
