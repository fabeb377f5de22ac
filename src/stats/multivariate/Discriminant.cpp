/*
 * Builds a linear discriminant model from a table whose row labels name the groups, and then
 * tests, reports, draws and applies it. Construction stores the sums of squares per group and in
 * total, and derives the eigenvectors and eigenvalues from the between-groups and within-groups
 * variation. Wilks' lambda and the chi-square test read the eigenvalues, and projections use the
 * eigenvectors. Classification uses neither: it works in the space of the original variables from
 * the group centroids and covariances. Groups, eigenvectors and table rows are all counted from 1.
 */
#include "stats/multivariate/Discriminant.h"

#include "graphics/Marks.h"
#include "stats/multivariate/EigenProjections.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/num/Cholesky.h"
#include "sys/num/Distributions.h"
#include "sys/num/Matrices.h"
#include "sys/text/NUMstrings.h"

#include <cmath>

// constinit forces initialisation at compile time, so the record does not depend on the order in
// which static objects are constructed.
constinit const ClassRecord classDiscriminant = ClassRecord::of<Discriminant, Eigen>();

namespace {

// A null pointer stays null; without the test it would be dereferenced for Data_copy.
template <class T>
Owned<T> copyOf(const Owned<T> &object) {
    return object ? Data_copy(*object) : nullptr;
}

}  // namespace

// The groups and the total are duplicated as objects, so that the new discriminant can be
// relabelled or destroyed without touching the other one.
Discriminant::Discriminant(const Discriminant &other)
    : Eigen(other), numberOfGroups(other.numberOfGroups), groups(copyOf(other.groups)), total(copyOf(other.total)),
      aprioriProbabilities(other.aprioriProbabilities), costs(other.costs) {}

// The full copy is made before this object changes. The last step relies on a separate move
// assignment: without one, the moved object would bind to this same operator, which would call
// itself without end.
Discriminant &Discriminant::operator=(const Discriminant &other) {
    if (this != &other) {
        Discriminant copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Discriminant::visitFields(FieldVisitor &v) {
    Eigen::visitFields(v);
    // The number of groups has to come before the priors and the costs, whose bounds are taken
    // from it.
    v.i4("numberOfGroups", numberOfGroups);
    v.object("groups", groups);
    v.object("total", total);
    v.vector("aprioriProbabilities", aprioriProbabilities, 1, numberOfGroups);
    v.matrix("costs", costs, 1, numberOfGroups, 1, numberOfGroups);
}

// The order of the checks matters: the pointers are tested before they are dereferenced, and the
// group count is matched with the collection before the loop indexes it. Other functions in the
// model index groups up to numberOfGroups and columns up to dimension without checking again.
bool Discriminant::isConsistent() const {
    if (!Eigen::isConsistent())
        return false;
    if (!groups || !total || numberOfGroups < 1 || groups->size() != numberOfGroups)
        return Melder_error("A Discriminant needs its groups and its total.");
    if (!SSCP_checkSquare(*total, "Discriminant") || total->numberOfRows != dimension)
        return false;
    for (long k = 1; k <= numberOfGroups; k++)
        if (!SSCP_checkSquare(groups->at(k), "Discriminant") || groups->at(k).numberOfRows != dimension)
            return Melder_error("Group {} of the Discriminant does not have dimension {}.", k, dimension);
    return true;
}

void Discriminant::info() const {
    Melder_information("Number of groups = {}\nNumber of variables = {}\nNumber of discriminant functions = {}\n"
                       "Number of observations (total) = {}",
                       numberOfGroups, dimension, Discriminant_getNumberOfFunctions(*this),
                       total ? NUMtruncate(total->numberOfObservations) : 0);
}

// The steps are validation, sorting by label, sums of squares per group and in total, and finally
// the eigenvectors from two data matrices that act as square roots of the between-groups and
// within-groups variation. A failure at any step returns null, and the partly built object is
// released.
Owned<Discriminant> TableOfReal_to_Discriminant(const TableOfReal &me) {
    constexpr const char *caller = "TableOfReal_to_Discriminant";
    if (me.numberOfRows < 1 || me.numberOfColumns < 1)
        return Melder_error("{}: the table is empty.", caller);
    if (NUMdmatrix_hasInfinities(me.data))
        return Melder_error("{}: table contains infinities.", caller);
    for (long i = 1; i <= me.numberOfRows; i++)
        if (!me.rowLabels[i] || me.rowLabels[i]->empty())
            return Melder_error("{}: At least one of the rows has no label.", caller);
    // Sorting brings equal labels together, so that a group is one contiguous block of rows in the
    // steps that follow. It works on a copy, and the caller's table keeps its order.
    auto sorted = TableOfReal_sortByRowLabel(me);
    if (!sorted)
        return nullptr;
    bool everyColumnLabelled = true;
    for (long j = 1; j <= me.numberOfColumns; j++)
        everyColumnLabelled = everyColumnLabelled && me.columnLabels[j] && !me.columnLabels[j]->empty();
    // One missing label is enough to number the columns as c1, c2 and so on; this too happens in
    // the sorted copy only.
    if (!everyColumnLabelled)
        NUMstrings_setSequentialNumbering(sorted->columnLabels, 1, me.numberOfColumns, "c", 1, 1);

    auto thee = Thing_new<Discriminant>();
    thee->groups = TableOfReal_to_SSCPs_byLabel(*sorted);
    if (!thee->groups)
        return nullptr;
    thee->total = TableOfReal_to_SSCP(*sorted, 0, 0, 0, 0);
    if (!thee->total)
        return nullptr;
    const long g = thee->groups->size(), n = me.numberOfRows, p = me.numberOfColumns;
    // The number of discriminant functions is at most g - 1, so a single group would leave nothing
    // to separate.
    if (g < 2)
        return Melder_error("{}: number of groups must be greater than one.", caller);
    thee->numberOfGroups = g;

    // The within-groups data: every row minus the mean of the rows with its label.
    auto within = Data_copy(*sorted);
    if (!within)
        return nullptr;
    TableOfReal_centreColumns_byRowLabel(*within);
    Array<double> grandCentroid(p);
    double sumOfN = 0.0;
    // The group means are weighted by group size. Groups of 10 and 30 rows with means 2 and 6 give
    // 200 / 40 = 5, not the plain average 4.
    for (long k = 1; k <= g; k++) {
        const SSCP &group = thee->groups->at(k);
        sumOfN += group.numberOfObservations;
        for (long j = 1; j <= p; j++)
            grandCentroid[j] += group.numberOfObservations * group.centroid[j];
    }
    for (double &x : grandCentroid)
        x /= sumOfN;
    if (!thee->aprioriProbabilities.allocate(1, g) || !thee->costs.allocate(g, g))
        return nullptr;
    Array2D<double> between(g, p);
    for (long k = 1; k <= g; k++) {
        const SSCP &group = thee->groups->at(k);
        // The prior of a group is its share of the rows: 10 and 30 rows give 0.25 and 0.75.
        thee->aprioriProbabilities[k] = group.numberOfObservations / n;
        // With the square root of the group size as weight, the matrix times its own transpose
        // yields the between-groups sums of squares. In the example of 10 and 30 rows, the
        // deviations -3 and 1 contribute 10 * 9 + 30 * 1 = 120.
        const double weight = std::sqrt(group.numberOfObservations);
        for (long j = 1; j <= p; j++)
            between[k][j] = weight * (group.centroid[j] - grandCentroid[j]);
    }
    // Passes the data matrices themselves instead of their cross-products, which would square the
    // condition number and lose precision.
    if (!Eigen_initFromSquareRootPair(*thee, between, within->data))
        return nullptr;
    // Unit costs: every misclassification weighs the same and a correct one costs nothing.
    for (long k = 1; k <= g; k++)
        for (long l = 1; l <= g; l++)
            thee->costs[k][l] = k == l ? 0.0 : 1.0;
    return thee;
}

// The group means span at most g - 1 dimensions, so 4 variables and 3 groups give at most 2
// functions, and fewer when fewer eigenvalues were kept.
long Discriminant_getNumberOfFunctions(const Discriminant &me) {
    return std::min({me.dimension, me.numberOfGroups - 1, me.numberOfEigenvalues});
}

// Group 0 stands for all groups together; any other index outside the range yields -1 without
// raising an error.
long Discriminant_getNumberOfObservations(const Discriminant &me, long group) {
    if (group == 0)
        return NUMtruncate(me.total->numberOfObservations);
    if (group < 1 || group > me.numberOfGroups)
        return -1;
    return NUMtruncate(me.groups->at(group).numberOfObservations);
}

// Unnamed groups are skipped, and the first match wins if a name occurs twice. The result 0 cannot
// be confused with a group, as these start at 1.
long Discriminant_groupLabelToIndex(const Discriminant &me, std::string_view label) {
    for (long k = 1; k <= me.numberOfGroups; k++)
        if (me.groups->at(k).name && *me.groups->at(k).name == label)
            return k;
    return 0;
}

bool Discriminant_setGroupLabels(Discriminant &me, const Strings &strings) {
    if (strings.numberOfStrings != me.numberOfGroups)
        return Melder_error("Discriminant_setGroupLabels: The number of strings must equal the number of groups.");
    // A missing string becomes "?", so after this call no group is left without a name. The count
    // was checked first, so a mismatch leaves the old names in place.
    for (long k = 1; k <= me.numberOfGroups; k++)
        Thing_setName(me.groups->at(k), strings.strings[k] ? strings.strings[k] : OptionalText("?"));
    return true;
}

Owned<Strings> Discriminant_extractGroupLabels(const Discriminant &me) {
    auto thee = Strings_create(me.numberOfGroups);
    if (!thee)
        return nullptr;
    for (long k = 1; k <= me.numberOfGroups; k++)
        thee->strings[k] = me.groups->at(k).name;
    return thee;
}

namespace {

/// Σ_k (N_k - 1), truncated after each addition.
long Discriminant_getDegreesOfFreedom(const Discriminant &me) {
    // Groups of 10, 12 and 8 observations give 9 + 11 + 7 = 27.
    long ndf = 0;
    for (long k = 1; k <= me.numberOfGroups; k++)
        ndf = NUMtruncate(ndf + me.groups->at(k).numberOfObservations - 1.0);
    return ndf;
}

}  // namespace

double Discriminant_getWilksLambda(const Discriminant &me, long from) {
    const long f = Discriminant_getNumberOfFunctions(me);
    if (from < 1)
        from = 1;
    if (from >= f)
        return 1.0;
    double lambda = 1.0;
    // The product runs over the functions after `from`. Eigenvalues 3, 1 and 0.25 with from = 1
    // give 1 / 2 * 1 / 1.25 = 0.4; small values mean that the remaining functions still separate
    // the groups.
    for (long i = from + 1; i <= f; i++)
        lambda /= 1.0 + me.eigenvalues[i];
    return lambda;
}

// Tests whether the functions after the first k still discriminate; k = 0 tests them all together.
// With no functions left, or with eigenvalues that are all zero, the result is returned as
// constructed.
Discriminant_Test Discriminant_getPartialDiscriminationProbability(const Discriminant &me, long k) {
    Discriminant_Test result;
    const long f = Discriminant_getNumberOfFunctions(me), g = me.numberOfGroups, p = me.dimension;
    if (k >= f)
        return result;
    double lambda = 1.0;
    for (long i = k + 1; i <= f; i++)
        lambda /= 1.0 + me.eigenvalues[i];
    if (lambda == 1.0)
        return result;
    // Bartlett's −(N − 1 − (p + g) / 2) ln Λ, with N − g degrees of freedom and the half kept.
    const double q = static_cast<double>(g - p) / 2.0;
    result.chiSquare = -std::log(lambda) * (static_cast<double>(Discriminant_getDegreesOfFreedom(me)) + q - 1.0);
    // For p = 4 and g = 3 this is 8 when k = 0 and 3 when k = 1.
    result.numberOfDegreesOfFreedom = static_cast<double>((p - k) * (g - k - 1));
    result.probability = NUMchiSquareQ(result.chiSquare, NUMtruncate(result.numberOfDegreesOfFreedom));
    return result;
}

namespace {

// A group without a usable covariance matrix is reported as undefined. The error is cleared
// because the callers return a bare number and would otherwise leave it pending.
double lnDeterminantOfCovariance(const SSCP &sscp) {
    auto covariance = SSCP_to_Covariance(sscp, 1);
    if (!covariance) {
        Melder_clearError();
        return NUMundefined;
    }
    return SSCP_getLnDeterminant(*covariance);
}

}  // namespace

double Discriminant_getLnDeterminant_group(const Discriminant &me, long group) {
    if (group < 1 || group > me.numberOfGroups)
        return NUMundefined;
    return lnDeterminantOfCovariance(me.groups->at(group));
}

double Discriminant_getLnDeterminant_total(const Discriminant &me) {
    return lnDeterminantOfCovariance(*me.total);
}

Owned<SSCP> Discriminant_extractWithinGroupSSCP(const Discriminant &me, long group) {
    if (group < 1 || group > me.numberOfGroups)
        return Melder_error("Discriminant_extractWithinGroupSSCP: index must be in interval [1,{}]", me.numberOfGroups);
    return Data_copy(me.groups->at(group));
}

Owned<SSCP> Discriminant_extractPooledWithinGroupsSSCP(const Discriminant &me) {
    return SSCPs_sum(*me.groups);
}

// Uses the decomposition total = within + between, so the result is the total minus the pooled
// matrix. Only the matrix cells are changed; the other fields, such as the number of observations,
// are those of the total.
Owned<SSCP> Discriminant_extractBetweenGroupsSSCP(const Discriminant &me) {
    auto pooled = SSCPs_sum(*me.groups);
    auto thee = pooled ? Data_copy(*me.total) : nullptr;
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.dimension; i++)
        for (long j = 1; j <= me.dimension; j++)
            thee->data[i][j] -= pooled->data[i][j];
    return thee;
}

namespace {

Owned<TableOfReal> groupTable(const Discriminant &me) {
    auto thee = TableOfReal_create(me.numberOfGroups, me.dimension);
    if (!thee)
        return nullptr;
    // The groups were made from one table and share its columns, so the labels of the first group
    // serve for them all.
    NUMstrings_copyElements(me.groups->at(1).columnLabels, thee->columnLabels, 1, me.dimension);
    for (long k = 1; k <= me.numberOfGroups; k++)
        thee->rowLabels[k] = me.groups->at(k).name;
    return thee;
}

}  // namespace

Owned<TableOfReal> Discriminant_extractGroupCentroids(const Discriminant &me) {
    auto thee = groupTable(me);
    if (!thee)
        return nullptr;
    for (long k = 1; k <= me.numberOfGroups; k++)
        for (long j = 1; j <= me.dimension; j++)
            thee->data[k][j] = me.groups->at(k).centroid[j];
    return thee;
}

Owned<TableOfReal> Discriminant_extractGroupStandardDeviations(const Discriminant &me) {
    auto thee = groupTable(me);
    if (!thee)
        return nullptr;
    for (long k = 1; k <= me.numberOfGroups; k++) {
        const SSCP &group = me.groups->at(k);
        const long degreesOfFreedom = NUMtruncate(group.numberOfObservations - 1.0);
        // The diagonal holds sums of squares, so a group of 5 with 36 on the diagonal has a
        // standard deviation of sqrt(36 / 4) = 3. A group of one observation gives undefined
        // values instead of a division by zero.
        for (long j = 1; j <= me.dimension; j++)
            thee->data[k][j] = degreesOfFreedom < 1 ? NUMundefined : std::sqrt(group.data[j][j] / degreesOfFreedom);
    }
    return thee;
}

Owned<Configuration> Discriminant_and_TableOfReal_to_Configuration(const Discriminant &me, const TableOfReal &table,
                                                                   long numberOfDimensions) {
    // Zero asks for the default, the number of discriminant functions. An explicit request may go
    // beyond that, up to the number of stored eigenvectors.
    if (numberOfDimensions == 0)
        numberOfDimensions = Discriminant_getNumberOfFunctions(me);
    if (numberOfDimensions < 1 || numberOfDimensions > me.numberOfEigenvalues)
        return Melder_error("Discriminant_and_TableOfReal_to_Configuration: the number of dimensions must lie in "
                            "[1, {}].",
                            me.numberOfEigenvalues);
    return Eigen_and_TableOfReal_to_Configuration(me, table, numberOfDimensions, "Eigenvector ");
}

Owned<Configuration> TableOfReal_to_Configuration_lda(const TableOfReal &me, long numberOfDimensions) {
    auto discriminant = TableOfReal_to_Discriminant(me);
    if (!discriminant)
        return nullptr;
    // Projects the caller's own table and not the sorted copy used to build the discriminant, so
    // the rows are offered in their original order.
    return Discriminant_and_TableOfReal_to_Configuration(*discriminant, me, numberOfDimensions);
}

namespace {

/// The inverse of the Cholesky factor of a covariance matrix (in its lower triangle), with ln det.
struct InverseFactor {
    // Cells above the diagonal are not part of the factor and must not be read as if they were
    // zero.
    Array2D<double> inverse;
    double lnDeterminant = 0.0;
};

// Dividing sums of squares by the degrees of freedom gives the covariance matrix, which is then
// factored and inverted in a copy. The result is empty when there are no degrees of freedom or the
// matrix is not positive definite, and no error is raised, so that the caller can choose a
// fallback.
std::optional<InverseFactor> inverseFactor(const SSCP &sscp, double divisor) {
    if (divisor <= 0.0)
        return {};
    InverseFactor result{sscp.data};
    for (double &x : result.inverse.cells())
        x /= divisor;
    const auto lnDeterminant = NUMcholeskyInverse(result.inverse);
    if (!lnDeterminant)
        return {};
    result.lnDeterminant = *lnDeterminant;
    return result;
}

// Multiplies the deviation from the centre by the inverse factor and sums the squares, which
// equals the quadratic form with the full inverse and cannot be negative. With diagonal cells 1/2
// and 1/3, a zero below the diagonal and deviations 4 and 3, the terms are 2 and 1, so the result
// is 5.
double mahalanobisDistanceSquared(const Array2D<double> &inverse, ArrayView<const double> x,
                                  ArrayView<const double> centre) {
    const long p = centre.size();
    double d2 = 0.0;
    for (long r = p; r >= 1; r--) {
        double sum = 0.0;
        for (long j = 1; j <= r; j++)
            sum += inverse[r][j] * (x[j] - centre[j]);
        d2 += sum * sum;
    }
    return d2;
}

}  // namespace

// Fills a target that the caller has already created with one row per table row and one column per
// group. The cells become posterior probabilities that sum to 1 in a row. The checks that can fail
// come before the first write to the target.
bool Discriminant_and_TableOfReal_classify(Discriminant &me, const TableOfReal &table, bool poolCovarianceMatrices,
                                           bool useAprioriProbabilities, TableOfReal &target) {
    constexpr const char *caller = "Discriminant_and_TableOfReal_to_ClassificationTable";
    const long g = me.numberOfGroups, p = me.dimension, m = table.numberOfRows;
    if (table.numberOfColumns != p)
        return Melder_error("{}: the number of columns does not agree with the dimension of the discriminant.", caller);
    Melder_assert(target.numberOfRows == m && target.numberOfColumns == g);
    auto pooledSSCP = SSCPs_sum(*me.groups);
    if (!pooledSSCP)
        return false;
    // The pooled matrix is needed even when separate matrices are requested, because it is the
    // fallback for groups that have no usable one.
    std::optional<InverseFactor> pooled = inverseFactor(*pooledSSCP, pooledSSCP->numberOfObservations - g);
    if (!pooled)
        return Melder_error("{}: the pooled covariance matrix is not positive definite.", caller);
    // All groups start with the pooled factor, and only those with a valid factor of their own are
    // redirected. The pointers refer into `pooled` and `own`, so neither may be resized or
    // reassigned while the factors are in use.
    std::vector<const InverseFactor *> factors(static_cast<size_t>(g), &*pooled);
    std::vector<std::optional<InverseFactor>> own(static_cast<size_t>(g));
    if (!poolCovarianceMatrices) {
        long numberOfFallbacks = 0;
        for (long k = 1; k <= g; k++) {
            const SSCP &group = me.groups->at(k);
            own[static_cast<size_t>(k - 1)] =
                inverseFactor(group, static_cast<double>(NUMtruncate(group.numberOfObservations - 1.0)));
            // A group can lack its own factor when it has too few observations: with 3 variables,
            // at least 4 are needed for a positive definite matrix.
            if (own[static_cast<size_t>(k - 1)])
                factors[static_cast<size_t>(k - 1)] = &*own[static_cast<size_t>(k - 1)];
            else
                numberOfFallbacks++;
        }
        if (numberOfFallbacks > 0)
            Melder_warning("{}: {} groups use pooled covariance matrix.", caller, numberOfFallbacks);
    }
    // This rewrites the priors stored in the discriminant, which is why `me` is not const here or
    // in the callers.
    NUMdvector_normalize1(me.aprioriProbabilities);
    Array<double> logPrior(g), score(g);
    // Without priors the groups count equally, ln(1 / g), which is -1.386 for 4 groups. A prior of
    // zero becomes minus infinity, which ends up as probability 0.
    for (long k = 1; k <= g; k++)
        logPrior[k] = useAprioriProbabilities ? std::log(me.aprioriProbabilities[k]) : -std::log(g);
    for (long i = 1; i <= m; i++)
        target.rowLabels[i] = table.rowLabels[i];
    for (long k = 1; k <= g; k++) {
        const auto &name = me.groups->at(k).name;
        target.columnLabels[k] = name ? *name : std::string("?");
    }
    for (long i = 1; i <= m; i++) {
        double largest = -1e308;
        for (long k = 1; k <= g; k++) {
            const InverseFactor &factor = *factors[static_cast<size_t>(k - 1)];
            const double d2 = mahalanobisDistanceSquared(factor.inverse, table.data[i], me.groups->at(k).centroid);
            // The logarithm of the prior times the normal density. The term with 2π is left out
            // because it is equal for all groups and would cancel in the normalisation; the
            // determinant matters only when groups have different matrices.
            score[k] = logPrior[k] - 0.5 * (d2 + factor.lnDeterminant);
            largest = std::max(largest, score[k]);
        }
        double sum = 0.0;
        // Subtracting the largest score before exponentiating makes the best group exactly 1, so
        // the sum cannot underflow. Scores -1000 and -1002 would both become 0 directly, but here
        // they give 1 and 0.135, and after division 0.881 and 0.119.
        for (long k = 1; k <= g; k++)
            sum += (target.data[i][k] = std::exp(score[k] - largest));
        for (long k = 1; k <= g; k++)
            target.data[i][k] /= sum;
    }
    return true;
}

Owned<ClassificationTable> Discriminant_and_TableOfReal_to_ClassificationTable(Discriminant &me,
                                                                               const TableOfReal &table,
                                                                               bool poolCovarianceMatrices,
                                                                               bool useAprioriProbabilities) {
    auto thee = ClassificationTable_create(table.numberOfRows, me.numberOfGroups);
    if (!thee ||
        !Discriminant_and_TableOfReal_classify(me, table, poolCovarianceMatrices, useAprioriProbabilities, *thee))
        return nullptr;
    return thee;
}

namespace {

/// The cells of the patterns, with the categories as row labels.
Owned<TableOfReal> labelledPatterns(const Pattern &me, const Categories *categories) {
    if (categories && categories->size() != me.ny)
        return Melder_error("Pattern_and_Categories_to_Discriminant: number of rows and number of categories must "
                            "be equal.");
    auto thee = TableOfReal_create(me.ny, me.nx);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.ny; i++) {
        if (categories)
            thee->rowLabels[i] = categories->text(i);
        for (long j = 1; j <= me.nx; j++)
            thee->data[i][j] = me.z[i][j];
    }
    return thee;
}

}  // namespace

Owned<Discriminant> Pattern_and_Categories_to_Discriminant(const Pattern &me, const Categories &categories) {
    auto table = labelledPatterns(me, &categories);
    if (!table)
        return nullptr;
    return TableOfReal_to_Discriminant(*table);
}

// Goes from patterns to an unlabelled table, then to probabilities per group, and from these to
// one category per pattern. Like the classification it calls, it can change the stored priors.
Owned<Categories> Discriminant_and_Pattern_to_Categories(Discriminant &me, const Pattern &pattern,
                                                         bool poolCovarianceMatrices, bool useAprioriProbabilities) {
    auto table = labelledPatterns(pattern, nullptr);
    if (!table)
        return nullptr;
    auto classification = Discriminant_and_TableOfReal_to_ClassificationTable(me, *table, poolCovarianceMatrices,
                                                                              useAprioriProbabilities);
    if (!classification)
        return nullptr;
    return ClassificationTable_to_Categories(*classification);
}

// The meaning of d1 and d2 depends on the directions: they number the original variables, or the
// discriminant functions once the group has been projected on the eigenvectors.
double Discriminant_getConcentrationEllipseArea(const Discriminant &me, long group, double scale, bool confidence,
                                                bool discriminantDirections, long d1, long d2) {
    if (group < 1 || group > me.numberOfGroups)
        return NUMundefined;
    const SSCP &sscp = me.groups->at(group);
    if (!discriminantDirections)
        return SSCP_getConcentrationEllipseArea(sscp, scale, confidence, d1, d2);
    auto projected = SSCP_and_Eigen_project(me, sscp);
    if (!projected)
        return Melder_clearError(), NUMundefined;
    return SSCP_getConcentrationEllipseArea(*projected, scale, confidence, d1, d2);
}

void Discriminant_drawConcentrationEllipses(const Discriminant &me, Graphics &g, double scale, bool confidence,
                                            const OptionalText &label, bool discriminantDirections, long d1, long d2,
                                            double xmin, double xmax, double ymin, double ymax, double fontSize,
                                            bool garnish) {
    if (!discriminantDirections)
        return SSCPs_drawConcentrationEllipses(*me.groups, g, scale, confidence, label, d1, d2, xmin, xmax, ymin, ymax,
                                               fontSize, garnish);
    const long numberOfFunctions = Discriminant_getNumberOfFunctions(me);
    if (numberOfFunctions <= 1)
        return Melder_warning("Discriminant_drawConcentrationEllipses: Nothing drawn because there is only one "
                              "dimension in the discriminant space.");
    // Two zeros select the first two functions. Other invalid or equal choices draw nothing,
    // without a message.
    if (d1 == 0 && d2 == 0) {
        d1 = 1;
        d2 = std::min(numberOfFunctions, 2L);
    }
    if (d1 < 1 || d1 > numberOfFunctions || d2 < 1 || d2 > numberOfFunctions || d1 == d2)
        return;
    auto projected = SSCPs_toTwoDimensions(*me.groups, me.eigenvectors[d1], me.eigenvectors[d2]);
    // Nothing is returned to the caller, so a failed projection ends the drawing and its error is
    // dropped.
    if (!projected)
        return Melder_clearError();
    // The projected groups have only two dimensions, so the axes are 1 and 2 whatever d1 and d2
    // were. Garnishing is switched off here because the axis texts below must show the original
    // function numbers.
    SSCPs_drawConcentrationEllipses(*projected, g, scale, confidence, label, 1, 2, xmin, xmax, ymin, ymax, fontSize,
                                    false);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_textLeft(g, true, Melder_format("function {}", d2));
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_textBottom(g, true, Melder_format("function {}", d1));
    }
}
