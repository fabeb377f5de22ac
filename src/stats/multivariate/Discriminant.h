#pragma once

// Linear discriminant analysis of a labelled table: an `Eigen` whose eigenvectors are the discriminant directions,
// with the SSCP of every group, the total SSCP, the a-priori probability of each group and the costs of
// misclassification; and the classification of new data by the posterior probabilities of the groups.

#include "stats/classification/ClassificationTable.h"
#include "stats/classification/Pattern.h"
#include "stats/decomposition/Eigen.h"
#include "stats/multivariate/ConcentrationEllipses.h"
#include "stats/multivariate/SSCP.h"
#include "stats/tables/Configuration.h"

extern const ClassRecord classDiscriminant;

struct Discriminant : Eigen {
    THING_CLASS(Discriminant)
    long numberOfGroups = 0;
    Owned<SSCPs> groups;                 ///< one per group, named after its label, in ascending label order
    Owned<SSCP> total;                   ///< of all rows
    Array<double> aprioriProbabilities;  ///< [1..numberOfGroups]: N_k / N
    Array2D<double> costs;               ///< [1..numberOfGroups][1..numberOfGroups]: 0 on the diagonal, 1 elsewhere

    Discriminant() = default;
    Discriminant(const Discriminant &other);
    Discriminant &operator=(const Discriminant &other);
    Discriminant(Discriminant &&) = default;
    Discriminant &operator=(Discriminant &&) = default;

    void visitFields(FieldVisitor &v) override;
    /// That both SSCPs are there, one group a count, and every SSCP of the eigenvectors' dimension.
    bool isConsistent() const override;
    /// Replaces the Info text by the numbers of groups, variables, functions and observations.
    void info() const override;
};

/// Fails for undefined cells, an unlabelled row, fewer than two groups of more than one row, and when the
/// generalised eigen analysis fails.
[[nodiscard]] Owned<Discriminant> TableOfReal_to_Discriminant(const TableOfReal &me);

/// min(dimension, numberOfGroups - 1, numberOfEigenvalues).
long Discriminant_getNumberOfFunctions(const Discriminant &me);
inline long Discriminant_getNumberOfGroups(const Discriminant &me) {
    return me.numberOfGroups;
}
/// Group 0: the total; 1..g: that group; any other: -1.
long Discriminant_getNumberOfObservations(const Discriminant &me, long group);
/// The first group with this name; 0 when none.
long Discriminant_groupLabelToIndex(const Discriminant &me, std::string_view label);
/// Each group takes its string as its name ("?" for an absent one). Fails with "Discriminant_setGroupLabels: The
/// number of strings must equal the number of groups." for another count.
[[nodiscard]] bool Discriminant_setGroupLabels(Discriminant &me, const Strings &strings);
/// The names of the groups.
[[nodiscard]] Owned<Strings> Discriminant_extractGroupLabels(const Discriminant &me);
/// Π_{i=from+1..f} 1 / (1 + λ_i); from < 1 counts as 1, and 1 when from >= f.
double Discriminant_getWilksLambda(const Discriminant &me, long from);
struct Discriminant_Test {
    double probability = 1.0, chiSquare = 0.0, numberOfDegreesOfFreedom = 0.0;
};
/// Bartlett's chi-square of the functions after the first k.
Discriminant_Test Discriminant_getPartialDiscriminationProbability(const Discriminant &me, long k);
/// ln det of the covariance matrix (N - 1) of a group (undefined for a bad index) or of all rows.
double Discriminant_getLnDeterminant_group(const Discriminant &me, long group);
double Discriminant_getLnDeterminant_total(const Discriminant &me);

[[nodiscard]] Owned<SSCP> Discriminant_extractWithinGroupSSCP(const Discriminant &me, long group);
[[nodiscard]] Owned<SSCP> Discriminant_extractPooledWithinGroupsSSCP(const Discriminant &me);
[[nodiscard]] Owned<SSCP> Discriminant_extractBetweenGroupsSSCP(const Discriminant &me);
[[nodiscard]] Owned<TableOfReal> Discriminant_extractGroupCentroids(const Discriminant &me);
/// √(S_k[j][j] / (N_k - 1)); undefined where N_k - 1 < 1.
[[nodiscard]] Owned<TableOfReal> Discriminant_extractGroupStandardDeviations(const Discriminant &me);

/// The projections of the rows on the first numberOfDimensions eigenvectors (0: all functions), labelled
/// "Eigenvector 1", ...
[[nodiscard]] Owned<Configuration> Discriminant_and_TableOfReal_to_Configuration(const Discriminant &me,
                                                                                 const TableOfReal &table,
                                                                                 long numberOfDimensions);
[[nodiscard]] Owned<Configuration> TableOfReal_to_Configuration_lda(const TableOfReal &me, long numberOfDimensions);

/// The posterior probabilities of the groups for every row of `table`, into `target` (rows of the table, a column
/// per group, labelled with the row labels and group names): from the pooled covariance matrix, or from each
/// group's own where it is positive definite (the others take the pooled one, with a warning). Fails when the
/// table is not as wide as the dimension or the pooled matrix is not positive definite.
[[nodiscard]] bool Discriminant_and_TableOfReal_classify(Discriminant &me, const TableOfReal &table,
                                                         bool poolCovarianceMatrices, bool useAprioriProbabilities,
                                                         TableOfReal &target);
/// The posterior probabilities as a ClassificationTable (`Discriminant_and_TableOfReal_classify`).
[[nodiscard]] Owned<ClassificationTable>
Discriminant_and_TableOfReal_to_ClassificationTable(Discriminant &me, const TableOfReal &table,
                                                    bool poolCovarianceMatrices, bool useAprioriProbabilities);
/// The analysis of the patterns with the categories as their labels; the counts must be equal.
[[nodiscard]] Owned<Discriminant> Pattern_and_Categories_to_Discriminant(const Pattern &me,
                                                                         const Categories &categories);
/// The label of the most probable group of every pattern.
[[nodiscard]] Owned<Categories> Discriminant_and_Pattern_to_Categories(Discriminant &me, const Pattern &pattern,
                                                                       bool poolCovarianceMatrices,
                                                                       bool useAprioriProbabilities);
/// The area of a group's ellipse in dimensions d1 and d2 of the data or, with `discriminantDirections`, of the
/// discriminant space; undefined for a group outside 1..g.
double Discriminant_getConcentrationEllipseArea(const Discriminant &me, long group, double scale, bool confidence,
                                                bool discriminantDirections, long d1, long d2);
/// The ellipses of the groups in dimensions d1 and d2 of the data or of the discriminant space (d1 = d2 = 0: the
/// first two functions); in the discriminant space nothing is drawn, with a warning, when there is only one
/// function.
void Discriminant_drawConcentrationEllipses(const Discriminant &me, Graphics &g, double scale, bool confidence,
                                            const OptionalText &label, bool discriminantDirections, long d1, long d2,
                                            double xmin, double xmax, double ymin, double ymax, double fontSize,
                                            bool garnish);
