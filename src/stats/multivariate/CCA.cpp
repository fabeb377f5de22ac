/*
 * Computes a canonical correlation analysis from a table and derives coefficients, a significance
 * test, scores, predictions, loadings and drawings from it. TableOfReal_to_CCA centres the two
 * column blocks, decomposes each by SVD and takes a third SVD of the product of their left
 * singular vectors, whose singular values are the canonical correlations. Their squares are stored
 * as eigenvalues in both y and x, so the later functions read them from y alone. Those functions
 * dereference the parts without testing them, so they need an object that would pass isConsistent.
 * Indices count from 1 throughout.
 */
#include "stats/multivariate/CCA.h"

#include "stats/decomposition/SVD.h"
#include "stats/multivariate/EigenProjections.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Distributions.h"
#include "sys/num/Matrices.h"
#include "sys/text/NUMstrings.h"

#include <cmath>

constinit const ClassRecord classCCA = ClassRecord::of<CCA, Data>();

namespace {

// Gives the copy an object of its own; a null part stays null, so a default-constructed CCA can be
// copied too.
template <class T>
Owned<T> copyOf(const Owned<T> &object) {
    return object ? Data_copy(*object) : nullptr;
}

}  // namespace

CCA::CCA(const CCA &other)
    : Data(other), numberOfCoefficients(other.numberOfCoefficients), numberOfObservations(other.numberOfObservations),
      yLabels(copyOf(other.yLabels)), xLabels(copyOf(other.xLabels)), y(copyOf(other.y)), x(copyOf(other.x)) {}

CCA &CCA::operator=(const CCA &other) {
    // The copy is complete before anything here is replaced, so an exception thrown while copying
    // leaves this object unchanged. The second step uses the defaulted move assignment and
    // therefore does not recurse.
    if (this != &other) {
        CCA copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void CCA::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.i4("numberOfCoefficients", numberOfCoefficients);
    v.i4("numberOfObservations", numberOfObservations);
    v.object("yLabels", yLabels);
    v.object("xLabels", xLabels);
    v.object("y", y);
    v.object("x", x);
}

bool CCA::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // The null tests stand first because the comparisons after them dereference the parts. With nc
    // = 2, ny = 2 and nx = 3, y needs 2 eigenvalues, dimension 2 and 2 labels, and x needs 2
    // eigenvalues, dimension 3 and 3 labels. Melder_error converts to false here and to a null
    // Owned in the functions that return objects.
    if (!yLabels || !xLabels || !y || !x || numberOfCoefficients < 1 ||
        y->numberOfEigenvalues != numberOfCoefficients || x->numberOfEigenvalues != numberOfCoefficients ||
        y->dimension != yLabels->numberOfStrings || x->dimension != xLabels->numberOfStrings)
        return Melder_error("The parts of the CCA do not agree.");
    return true;
}

void CCA::info() const {
    Melder_information("CCA info\nName: {}\nNumber of coefficients: {}\nny: {}\nnx: {}\n", name.value_or(""),
                       numberOfCoefficients, y ? y->dimension : 0, x ? x->dimension : 0);
}

Owned<CCA> TableOfReal_to_CCA(const TableOfReal &me, long ny) {
    constexpr const char *caller = "TableOfReal_to_CCA";
    const long n = me.numberOfRows, p = me.numberOfColumns, nx = p - ny;
    // Both parts need at least one column. For p = 5 this admits ny from 1 to 4, and the next test
    // narrows that to 1 or 2.
    if (ny < 1 || ny > p - 1)
        return Melder_error("{}: Dimension of first part not correct.", caller);
    // With ny <= nx the matrix C below has at least as many rows as columns, and ny is the upper
    // limit for the number of correlations.
    if (ny > nx)
        return Melder_error("{}: The dimension of the dependent part ({}) must be less than or equal to the "
                            "dimension of the independent part ({}).",
                            caller, ny, nx);
    if (n < ny)
        return Melder_error("{}: The number of observations must be larger then {}", caller, ny);
    // Tested before any arithmetic, since one undefined cell would spread through its column mean
    // to the whole column and from there into the decomposition.
    if (NUMdmatrix_hasInfinities(me.data))
        return Melder_error("{}: the table contains undefined cells.", caller);
    // The u of each SVD takes in the data and is overwritten by the left singular vectors in
    // SVD_compute, so me.data itself is not touched.
    auto svdy = SVD_create(n, ny), svdx = SVD_create(n, nx);
    if (!svdy || !svdx)
        return nullptr;
    for (long i = 1; i <= n; i++) {
        for (long j = 1; j <= ny; j++)
            svdy->u[i][j] = me.data[i][j];
        for (long j = 1; j <= nx; j++)
            svdx->u[i][j] = me.data[i][ny + j];
    }
    if (NUMfrobeniusNorm(svdy->u) == 0.0 || NUMfrobeniusNorm(svdx->u) == 0.0)
        return Melder_error("{}: One of the parts of the table contains only zeros.", caller);
    // Without centring, the column means would enter the cross products and the singular values of
    // C would not be correlations.
    NUMcentreColumns_d(svdy->u);
    NUMcentreColumns_d(svdx->u);
    if (!SVD_compute(*svdy) || !SVD_compute(*svdx))
        return nullptr;
    // zy and zx count the singular values set to zero. The weight sums below stop at ny - zy and
    // nx - zx, which keeps those zeros out of the divisors and relies on the zeroed values
    // standing last.
    const long zy = SVD_zeroSmallSingularValues(*svdy, 0.0), zx = SVD_zeroSmallSingularValues(*svdx, 0.0);
    // C = Uxᵀ Uy has a row for each x direction and a column for each y direction. That is why
    // svdc->u later serves the x weights and svdc->v the y weights; swapping the factors would
    // swap these roles.
    Array2D<double> c(nx, ny);
    for (long j = 1; j <= nx; j++)
        for (long k = 1; k <= ny; k++) {
            double sum = 0.0;
            for (long l = 1; l <= n; l++)
                sum += svdx->u[l][j] * svdy->u[l][k];
            c[j][k] = sum;
        }
    auto svdc = SVD_createFromMatrix(c);
    if (!svdc)
        return nullptr;
    // Only the nonzero correlations are kept: ny = 3 with one zeroed singular value gives nc = 2.
    const long zc = SVD_zeroSmallSingularValues(*svdc, 0.0), nc = ny - zc;
    if (nc < 1)
        return Melder_error("{}: there are no canonical correlations.", caller);
    auto thee = Thing_new<CCA>();
    thee->numberOfCoefficients = nc;
    thee->numberOfObservations = n;
    thee->yLabels = Strings_create(ny);
    thee->xLabels = Strings_create(nx);
    thee->y = Eigen_create(nc, ny);
    thee->x = Eigen_create(nc, nx);
    if (!thee->y || !thee->x)
        return nullptr;
    for (long j = 1; j <= ny; j++)
        thee->yLabels->strings[j] = me.columnLabels[j];
    for (long j = 1; j <= nx; j++)
        thee->xLabels->strings[j] = me.columnLabels[ny + j];
    // The weights of a part map its centred data to the canonical variates: V D⁻¹ times the singular vectors of C,
    // over the directions that the part's decomposition keeps.
    for (long k = 1; k <= nc; k++) {
        // Stored squared, as eigenvalues: a correlation of 0.8 is kept as 0.64, and
        // CCA_getCorrelationCoefficient takes the root again.
        thee->y->eigenvalues[k] = thee->x->eigenvalues[k] = svdc->d[k] * svdc->d[k];
        for (long l = 1; l <= ny; l++) {
            double sum = 0.0;
            for (long m = 1; m <= ny - zy; m++)
                sum += svdc->v[m][k] * svdy->v[l][m] / svdy->d[m];
            thee->y->eigenvectors[k][l] = sum;
        }
        for (long m = 1; m <= nx; m++) {
            double sum = 0.0;
            for (long g = 1; g <= nx - zx; g++)
                sum += svdc->u[g][k] * svdx->v[m][g] / svdx->d[g];
            thee->x->eigenvectors[k][m] = sum;
        }
    }
    // Normalizing comes after all the sums and replaces the scale that D⁻¹ gave the weights, so
    // scores computed from them depend on the normalized lengths.
    Eigen_normalizeEigenvectors(*thee->y);
    Eigen_normalizeEigenvectors(*thee->x);
    return thee;
}

double CCA_getCorrelationCoefficient(const CCA &me, long index) {
    if (index < 1 || index > me.numberOfCoefficients)
        return NUMundefined;
    // The lower bound of 0 keeps a slightly negative eigenvalue from giving a NaN.
    return std::sqrt(std::max(me.y->eigenvalues[index], 0.0));
}

double CCA_getEigenvectorElement(const CCA &me, long part, long ivec, long element) {
    return Eigen_getEigenvectorElement(part == 1 ? *me.y : *me.x, ivec, element);
}

CCA_Test CCA_getZeroCorrelationProbability(const CCA &me, long index) {
    // What the early returns hand back: chi-square and probability undefined, with zero degrees of
    // freedom.
    CCA_Test result{NUMundefined, 0.0, NUMundefined};
    const long nc = me.numberOfCoefficients, ny = me.y->dimension, nx = me.x->dimension;
    if (index < 1 || index > nc)
        return result;
    // Wilks' lambda over the correlations from index on. Eigenvalues 0.64 and 0.25 give 0.36 ·
    // 0.75 = 0.27 for index 1 and 0.75 for index 2.
    double lambda = 1.0;
    for (long i = index; i <= nc; i++)
        lambda *= 1.0 - me.y->eigenvalues[i];
    if (lambda <= 0.0)
        return result;  // a correlation of 1 leaves nothing to test
    // With ny = 2 and nx = 3 this is 3 · 2 = 6 for index 1 and 2 · 1 = 2 for index 2.
    result.numberOfDegreesOfFreedom = static_cast<double>((nx - index + 1) * (ny - index + 1));
    // Bartlett's statistic −(N − 1 − (ny + nx + 1) / 2) ln Λ, with its half kept.
    const double q = static_cast<double>(ny + nx + 3) / 2.0;
    // The minus sign of the formula is absorbed by writing q − N instead of N − q. For ny = 2, nx
    // = 3, N = 50 and Λ = 0.27, q is 4 and the statistic is −1.309 · −46, about 60.2.
    result.chiSquare = std::log(lambda) * (q - static_cast<double>(me.numberOfObservations));
    result.probability = NUMchiSquareQ(result.chiSquare, NUMtruncate(result.numberOfDegreesOfFreedom));
    return result;
}

Owned<TableOfReal> CCA_and_TableOfReal_scores(const CCA &me, const TableOfReal &table, long numberOfFactors) {
    constexpr const char *caller = "CCA_and_TablesOfReal_scores";
    const long ny = me.y->dimension, nx = me.x->dimension, nc = me.numberOfCoefficients;
    if (table.numberOfColumns != ny + nx)
        return Melder_error("{}: the number of columns in the table ({}) does not agree with the dimensions of the "
                            "CCA object (ny + nx = {} + {}).",
                            caller, table.numberOfColumns, ny, nx);
    // Zero is replaced before the range test, which would otherwise reject it.
    if (numberOfFactors == 0)
        numberOfFactors = nc;
    if (numberOfFactors < 1 || numberOfFactors > nc)
        return Melder_error("{}: number of factors must be in interval [1, {}].", caller, nc);
    // The y scores fill the first half of the columns and the x scores the second: two factors
    // give y_1, y_2, x_1, x_2.
    auto thee = TableOfReal_create(table.numberOfRows, 2 * numberOfFactors);
    // The order of the tests matters: *thee is dereferenced only after the null test, and a failed
    // projection discards the partly filled table.
    if (!thee || !Eigen_and_TableOfReal_project_into(*me.y, table, 1, ny, *thee, 1, numberOfFactors) ||
        !Eigen_and_TableOfReal_project_into(*me.x, table, ny + 1, ny + nx, *thee, numberOfFactors + 1,
                                            2 * numberOfFactors))
        return nullptr;
    NUMstrings_copyElements(table.rowLabels, thee->rowLabels, 1, table.numberOfRows);
    NUMstrings_setSequentialNumbering(thee->columnLabels, 1, numberOfFactors, "y_", 1, 1);
    NUMstrings_setSequentialNumbering(thee->columnLabels, numberOfFactors + 1, 2 * numberOfFactors, "x_", 1, 1);
    return thee;
}

Owned<TableOfReal> CCA_and_TableOfReal_predict(const CCA &me, const TableOfReal &table, long from) {
    constexpr const char *caller = "CCA_and_TableOfReal_predict";
    const long ny = me.y->dimension, nx = me.x->dimension;
    // The loops below run to ny over the eigenvalues and eigenvectors, so with fewer coefficients
    // they would read past the stored ones.
    if (me.numberOfCoefficients != ny)
        return Melder_error("{}: There are not enough correlations present for prediction.", caller);
    if (from == 0)
        from = 1;
    // Counts the columns from `from` to the end: 7 columns with from = 3 leave 5, which must equal
    // nx.
    if (from < 1 || table.numberOfColumns - from + 1 != nx)
        return Melder_error("{}: the number of columns to analyze must be equal to {}.", caller, nx);
    auto s = Eigen_and_TableOfReal_project(*me.x, table, from, ny);
    if (!s)
        return nullptr;
    auto thee = TableOfReal_create(table.numberOfRows, ny);
    if (!thee)
        return nullptr;
    NUMstrings_copyElements(table.rowLabels, thee->rowLabels, 1, table.numberOfRows);
    NUMstrings_copyElements(me.yLabels->strings, thee->columnLabels, 1, ny);
    for (long r = 1; r <= table.numberOfRows; r++)
        for (long j = 1; j <= ny; j++) {
            // Each x score is shrunk by its correlation to predict the matching y score, and the y
            // weights then carry it back to variable j. A correlation of 0.8, a weight of 0.6 and
            // a score of 2 add 0.96.
            double sum = 0.0;
            for (long i = 1; i <= ny; i++)
                sum += std::sqrt(std::max(me.y->eigenvalues[i], 0.0)) * me.y->eigenvectors[i][j] * s->data[r][i];
            thee->data[r][j] = sum;
        }
    return thee;
}

Owned<TableOfReal> CCA_and_Correlation_factorLoadings(const CCA &me, const Correlation &correlation) {
    const long ny = me.y->dimension, nx = me.x->dimension, nc = me.numberOfCoefficients;
    // Only the size can be tested here; the variables must also stand in the order of the
    // analysis, the ny dependent ones first, because the sums below pick their columns by
    // position.
    if (correlation.numberOfColumns != ny + nx || correlation.numberOfRows != ny + nx)
        return Melder_error("CCA_and_Correlation_dvFactorLoadings: the number of columns in the Correlation object "
                            "must equal the sum of the dimensions in the CCA object");
    auto thee = TableOfReal_create(2 * nc, correlation.numberOfColumns);
    if (!thee)
        return nullptr;
    NUMstrings_copyElements(correlation.columnLabels, thee->columnLabels, 1, correlation.numberOfColumns);
    NUMstrings_setSequentialNumbering(thee->rowLabels, 1, nc, "dv", 1, 1);
    NUMstrings_setSequentialNumbering(thee->rowLabels, nc + 1, 2 * nc, "iv", 1, 1);
    for (long j = 1; j <= correlation.numberOfColumns; j++)
        for (long i = 1; i <= nc; i++) {
            // Row j of the correlation matrix times the weights of factor i, over the first ny
            // columns for y and the remaining nx for x.
            double sumy = 0.0, sumx = 0.0;
            for (long k = 1; k <= ny; k++)
                sumy += correlation.data[j][k] * me.y->eigenvectors[i][k];
            for (long k = 1; k <= nx; k++)
                sumx += correlation.data[j][ny + k] * me.x->eigenvectors[i][k];
            thee->data[i][j] = sumy;
            thee->data[nc + i][j] = sumx;
        }
    return thee;
}

Owned<TableOfReal> CCA_and_TableOfReal_factorLoadings(const CCA &me, const TableOfReal &table) {
    auto correlation = TableOfReal_to_Correlation(table);
    if (!correlation)
        return nullptr;
    return CCA_and_Correlation_factorLoadings(me, *correlation);
}

void CCA_drawEigenvector(const CCA &me, Graphics &g, long part, long ivec, long first, long last, double ymin,
                         double ymax, bool weigh, double markSize_mm, std::string_view markString, bool connect,
                         bool garnish) {
    // Weights and labels are chosen by the same test, so the names drawn belong to the part whose
    // weights are shown.
    const Eigen &eigen = part == 1 ? *me.y : *me.x;
    const Strings &labels = part == 1 ? *me.yLabels : *me.xLabels;
    Eigen_drawEigenvector(eigen, g, ivec, first, last, ymin, ymax, weigh, markSize_mm, markString, connect,
                          &labels.strings, garnish);
}
