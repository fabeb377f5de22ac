/*
 * Computes, queries, compares and draws sets of eigenvalues with their eigenvectors. A set is
 * filled by one of three initialisers: from a symmetric matrix through an eigensolver, from a data
 * matrix through its singular values, or from two data matrices through their generalised singular
 * values. The last two work out how many eigenvalues to keep before they allocate, then copy the
 * vectors from columns into rows and sort. The other functions count from 1 and rely on row i of
 * the vectors belonging to eigenvalue i, so any reordering must move both together.
 */
#include "stats/decomposition/Eigen.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "stats/decomposition/SVD.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/num/Eigensystem.h"
#include "sys/num/MachineParameters.h"
#include "sys/num/TriangleOfRows.h"

#include <algorithm>
#include <cmath>
#include <vector>

constinit const ClassRecord classEigen = ClassRecord::of<Eigen, Data>();

// The counts are visited before the arrays because they are the bounds of those arrays: a visitor
// that fills the fields must have set them by the time the bounds are passed.
void Eigen::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.i4("numberOfEigenvalues", numberOfEigenvalues);
    v.i4("dimension", dimension);
    v.vector("eigenvalues", eigenvalues, 1, numberOfEigenvalues);
    v.matrix("eigenvectors", eigenvectors, 1, numberOfEigenvalues, 1, dimension);
}

bool Eigen::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // Zero passes this test although `Eigen_init` refuses it, so the functions below must cope
    // with an empty set.
    if (numberOfEigenvalues < 0 || dimension < 0)
        return Melder_error("An Eigen cannot have {} eigenvalues of dimension {}.", numberOfEigenvalues, dimension);
    return true;
}

// The counts are written only after both allocations have succeeded, so they never announce the
// new size for arrays that could not be made.
bool Eigen_init(Eigen &me, long numberOfEigenvalues, long dimension) {
    if (!me.eigenvalues.allocate(1, numberOfEigenvalues) || !me.eigenvectors.allocate(numberOfEigenvalues, dimension))
        return false;
    me.numberOfEigenvalues = numberOfEigenvalues;
    me.dimension = dimension;
    return true;
}

Owned<Eigen> Eigen_create(long numberOfEigenvalues, long dimension) {
    auto me = Thing_new<Eigen>();
    if (!Eigen_init(*me, numberOfEigenvalues, dimension))
        return nullptr;
    return me;
}

// The matrix must be square, as its number of rows serves for both sizes. The cells are tested
// before anything is allocated, so a matrix with a NaN or an infinity leaves `me` as it was.
bool Eigen_initFromSymmetricMatrix(Eigen &me, Array2DView<const double> a) {
    const long n = a.numberOfRows();
    for (long i = a.rows().lo; i <= a.rows().hi; i++)
        for (const double x : a[i])
            if (!std::isfinite(x))
                return Melder_error("Eigen_initFromSymmetricMatrix: the matrix contains undefined or infinite values.");
    if (!Eigen_init(me, n, n))
        return false;
    // The solver writes straight into the arrays of `me`, and no sort follows: the order of the
    // eigenvalues is the one in which the solver delivers them.
    return NUMeigensystem_d(a, me.eigenvectors, me.eigenvalues);
}

namespace {

/// Descending order by selection; on ties the first found stays.
void Eigen_sort(Eigen &me) {
    // Each value is swapped together with its row of the vectors. For 2, 5, 3 the first pass swaps
    // 2 and 5, giving 5, 2, 3, and the second swaps 2 and 3, giving 5, 3, 2. At most one row swap
    // is made for each position, which matters because the rows are long compared with the values.
    for (long i = 1; i < me.numberOfEigenvalues; i++) {
        long largest = i;
        for (long j = i + 1; j <= me.numberOfEigenvalues; j++)
            if (me.eigenvalues[j] > me.eigenvalues[largest])
                largest = j;
        if (largest == i)
            continue;
        std::swap(me.eigenvalues[i], me.eigenvalues[largest]);
        std::swap_ranges(me.eigenvectors[i].begin(), me.eigenvectors[i].end(), me.eigenvectors[largest].begin());
    }
}

}  // namespace

bool Eigen_initFromSquareRoot(Eigen &me, Array2DView<const double> a, ArrayView<const double> centre) {
    const long numberOfRows = a.numberOfRows(), numberOfColumns = a.numberOfColumns();
    // A centre must have one value for each column; an empty one means no centring.
    Melder_assert(centre.empty() || centre.size() == numberOfColumns);
    std::vector<double> offset(static_cast<size_t>(numberOfColumns), 0.0);  // subtracting 0 keeps every cell
    if (!centre.empty())
        std::copy(centre.begin(), centre.end(), offset.begin());
    const auto copyRow = [&](long i, double *to) {
        // Here i counts from 1 whatever the first row index of the view is, whereas the columns
        // are reached from 0 through plain pointers.
        const double *from = a[a.rows().lo + i - 1].begin();
        for (long j = 0; j < numberOfColumns; j++)
            to[j] = from[j] - offset[static_cast<size_t>(j)];
    };
    // Many rows are reduced to their triangle as they are read, so that the matrix is never copied whole; the
    // triangle has their singular values and right vectors, and a singular value counts as zero as it would among
    // all the rows.
    const bool reduce = SVD_reducesRows(numberOfRows, numberOfColumns);
    // After a reduction only the triangle is decomposed, so 1000 rows of 5 columns need a 5 x 5
    // decomposition instead of one of 1000 x 5.
    auto svd = SVD_create(reduce ? numberOfColumns : numberOfRows, numberOfColumns);
    if (!svd)
        return false;
    if (reduce) {
        // The tolerance must follow the size of the full matrix: for 1000 rows of 5 columns it is
        // 1000 times epsilon, not the 5 times that the size of the triangle would suggest.
        svd->tolerance = NUMmachineParameters().eps * static_cast<double>(std::max(numberOfRows, numberOfColumns));
        NUMtriangleOfRows reduction(numberOfColumns);
        for (long i = 1; i <= numberOfRows; i++)
            copyRow(i, reduction.nextRow());
        const std::vector<double> &triangle = reduction.triangle();
        // `u` holds the input until the decomposition is computed. The copy takes the cells in
        // sequence, so the triangle must have the same layout and size as `u`.
        std::copy(triangle.begin(), triangle.end(), svd->u.data());
    } else {
        for (long i = 1; i <= numberOfRows; i++)
            copyRow(i, svd->u[i].begin());
    }
    if (!SVD_compute(*svd, false))
        return false;
    // This must come before the count and the loop below, which recognise a dropped direction by
    // its singular value being zero.
    const long numberOfZeroed = SVD_zeroSmallSingularValues(*svd, 0.0);
    if (numberOfZeroed >= numberOfColumns)
        return Melder_error("Eigen_initFromSquareRoot: all singular values are zero.");
    // With 5 columns and 2 zeroed singular values, 3 eigenvalues remain, each with a vector of 5
    // elements.
    if (!Eigen_init(me, numberOfColumns - numberOfZeroed, numberOfColumns))
        return false;
    long k = 0;
    for (long i = 1; i <= numberOfColumns; i++) {
        if (svd->d[i] <= 0.0)
            continue;
        k++;
        // The eigenvalues of aᵀa are the squares of the singular values of a, so a singular value
        // of 3 gives 9. The right vectors are the columns of `v` and become rows here.
        me.eigenvalues[k] = svd->d[i] * svd->d[i];
        for (long j = 1; j <= numberOfColumns; j++)
            me.eigenvectors[k][j] = svd->v[j][i];
    }
    Eigen_sort(me);
    return true;
}

bool Eigen_initFromSquareRootPair(Eigen &me, Array2DView<const double> a, Array2DView<const double> b) {
    constexpr const char *caller = "Eigen_initFromSquareRootPair";
    GeneralisedPairs pairs;
    if (!NUMgeneralisedPairs(a, b, pairs))
        return Melder_error("{}: the generalised singular value decomposition failed.", caller);
    const long n = a.numberOfColumns(), kl = pairs.k + pairs.l;
    // The first k pairs have beta 0: directions in which b is zero. Only the l others have finite eigenvalues.
    Array<double> lambda(kl);
    // A start below zero shows that no finite ratio was met. When l is 0 neither loop runs, the
    // count stays 0 and the function fails with its message.
    double max = -1.0;
    for (long j = pairs.k + 1; j <= kl; j++) {
        // For alpha 0.8 and beta 0.6 the ratio is about 1.333 and the eigenvalue about 1.778.
        // Starting at k + 1 keeps the zero betas out of this division.
        const double ratio = pairs.alpha[j] / pairs.beta[j];
        lambda[j] = ratio * ratio;
        max = std::max(max, lambda[j]);
    }
    const double threshold = max * NUMmachineParameters().eps;
    long numberOfKept = 0;
    // Each comparison adds 0 or 1. The test on `max` is needed when every ratio is 0: the
    // threshold is then 0 too, and all of them would otherwise be counted.
    for (long j = pairs.k + 1; j <= kl; j++)
        numberOfKept += lambda[j] >= threshold && max > 0.0;
    if (numberOfKept < 1)
        return Melder_error("{}: No eigenvectors can be found. Matrix too singular.", caller);
    if (!Eigen_init(me, numberOfKept, n))
        return false;
    long i = 0;
    for (long j = pairs.k + 1; j <= kl; j++) {
        // The same threshold decided the count that sized the arrays, so the two tests must change
        // together.
        if (lambda[j] < threshold)
            continue;
        i++;
        me.eigenvalues[i] = lambda[j];
        for (long c = 1; c <= n; c++)
            me.eigenvectors[i][c] = pairs.x[c][j];
    }
    Eigen_sort(me);
    // Only the vectors are rescaled; the eigenvalues do not depend on their length.
    Eigen_normalizeEigenvectors(me);
    return true;
}

double Eigen_getEigenvectorElement(const Eigen &me, long ivec, long element) {
    if (ivec < 1 || ivec > me.numberOfEigenvalues || element < 1 || element > me.dimension)
        return NUMundefined;
    return me.eigenvectors[ivec][element];
}

double Eigen_getEigenvalue(const Eigen &me, long index) {
    if (index < 1 || index > me.numberOfEigenvalues)
        return NUMundefined;
    return me.eigenvalues[index];
}

double Eigen_getSumOfEigenvalues(const Eigen &me, long from, long to) {
    if (from < 1)
        from = 1;
    if (to <= 0)
        to = me.numberOfEigenvalues;
    // Only the lower bound is clipped; a `to` beyond the last eigenvalue gives undefined. An empty
    // set ends here as well, since `to` is then 0 and `from` is 1.
    if (to > me.numberOfEigenvalues || to < from)
        return NUMundefined;
    double sum = 0.0;
    for (long i = from; i <= to; i++)
        sum += me.eigenvalues[i];
    return sum;
}

double Eigen_getCumulativeContributionOfComponents(const Eigen &me, long from, long to) {
    if (to == 0)
        to = me.numberOfEigenvalues;
    if (from < 1 || from > to || to > me.numberOfEigenvalues)
        return 0.0;
    // One pass gathers both sums. For eigenvalues 6, 3, 1 and components 1 to 2 the result is 9 /
    // 10 = 0.9. Over the full range both sums add the same terms in the same order, so the
    // quotient is exactly 1.
    double partial = 0.0, total = 0.0;
    for (long i = 1; i <= me.numberOfEigenvalues; i++) {
        total += me.eigenvalues[i];
        if (i >= from && i <= to)
            partial += me.eigenvalues[i];
    }
    return total > 0.0 ? partial / total : 0.0;
}

long Eigen_getDimensionOfFraction(const Eigen &me, double fraction) {
    const double total = Eigen_getSumOfEigenvalues(me, 0, 0);
    // An empty set has an undefined sum, so this test also keeps the code below from reading a
    // first eigenvalue that does not exist.
    if (total == 0.0 || !NUMdefined(total))
        return 1;
    long i = 1;
    double sum = me.eigenvalues[1];
    // For eigenvalues 6, 3, 1 and a fraction of 0.8, the sum goes from 0.6 of the total to 0.9,
    // and 2 is returned. The bound on i ends the loop when the fraction is above 1 or rounding
    // keeps the quotient below it.
    while (i < me.numberOfEigenvalues && sum / total < fraction)
        sum += me.eigenvalues[++i];
    return i;
}

// An eigenvector is determined only up to its sign, so the negated one still belongs to the same
// eigenvalue.
void Eigen_invertEigenvector(Eigen &me, long ivec) {
    if (ivec < 1 || ivec > me.numberOfEigenvalues)
        return;
    for (double &x : me.eigenvectors[ivec])
        x = -x;
}

void Eigen_normalizeEigenvectors(Eigen &me) {
    for (long i = 1; i <= me.numberOfEigenvalues; i++) {
        double sumOfSquares = 0.0;
        for (const double x : me.eigenvectors[i])
            sumOfSquares += x * x;
        // A zero vector has no direction, and dividing by its norm would fill it with NaN.
        if (sumOfSquares <= 0.0)
            continue;
        const double norm = std::sqrt(sumOfSquares);
        for (double &x : me.eigenvectors[i])
            x /= norm;
    }
}

bool Eigens_alignEigenvectors(Borrowed<Eigen> eigens) {
    if (eigens.size() < 2)
        return true;
    const Eigen &first = *eigens[0];
    // All dimensions are compared before any vector is negated, so a mismatch leaves every item
    // unchanged.
    for (size_t i = 1; i < eigens.size(); i++)
        if (eigens[i]->dimension != first.dimension)
            return Melder_error(
                "Eigens_alignEigenvectors: The dimension of the eigenvectors must be equal (Object {} offending).",
                i + 1);
    for (size_t i = 1; i < eigens.size(); i++) {
        Eigen &other = *eigens[i];
        // The sets may hold different numbers of eigenvectors; those without a counterpart in the
        // first set keep their sign.
        const long n = std::min(first.numberOfEigenvalues, other.numberOfEigenvalues);
        for (long j = 1; j <= n; j++) {
            double inner = 0.0;
            for (long k = 1; k <= first.dimension; k++)
                inner += first.eigenvectors[j][k] * other.eigenvectors[j][k];
            // An inner product of -0.9 becomes 0.9 after the negation. Perpendicular vectors give
            // 0 and are left alone, as neither sign is closer.
            if (inner < 0.0)
                Eigen_invertEigenvector(other, j);
        }
    }
    return true;
}

// Collects the inner products of the two ranges of eigenvectors in an r x r matrix, whose singular
// values are the cosines of the principal angles. That holds when the vectors within each set are
// orthonormal; they are not normalised here.
bool Eigens_getAnglesBetweenSubspaces(const Eigen &me, const Eigen &thee, long from, long to,
                                      ArrayView<double> angles_degrees) {
    if (me.dimension != thee.dimension)
        return Melder_error("The eigenvectors must have the same dimension.");
    if (from < 1 || from > to || to > std::min(me.numberOfEigenvalues, thee.numberOfEigenvalues))
        return Melder_error("Eigenvector range too large.");
    const long r = to - from + 1;
    // The caller provides the room: exactly r places, with any first index.
    Melder_assert(angles_degrees.size() == r);
    Array2D<double> c(r, r);
    for (long i = 1; i <= r; i++)
        for (long j = 1; j <= r; j++) {
            double inner = 0.0;
            // With from = 2, row 1 of the matrix belongs to eigenvector 2 of `me`.
            for (long k = 1; k <= me.dimension; k++)
                inner += me.eigenvectors[from + i - 1][k] * thee.eigenvectors[from + j - 1][k];
            c[i][j] = inner;
        }
    auto svd = SVD_createFromMatrix(c);
    if (!svd)
        return false;
    for (long j = 1; j <= r; j++) {
        // Rounding may put the cosine of equal subspaces a little above 1.
        const double cosine = std::clamp(svd->d[j], -1.0, 1.0);
        // A cosine of 0.5 gives 60 degrees. The arc cosine falls as its argument rises, so the
        // largest singular value gives the smallest angle.
        angles_degrees[angles_degrees.lo() + j - 1] = std::acos(cosine) * 180.0 / NUMpi;
    }
    return true;
}

double Eigens_getAngleBetweenEigenplanes(const Eigen &me, const Eigen &thee) {
    Array<double> angles(2);
    if (!Eigens_getAnglesBetweenSubspaces(me, thee, 1, 2, angles)) {
        // The undefined result already tells the caller that there is no angle, for instance when
        // a set has a single eigenvector, so the pending message is removed.
        Melder_clearError();
        return NUMundefined;
    }
    return angles[2];
}

void Eigen_drawEigenvalues(const Eigen &me, Graphics &g, long first, long last, double ymin, double ymax,
                           bool fractionOfTotal, bool cumulative, double markSize_mm, std::string_view markString,
                           bool garnish) {
    const long n = me.numberOfEigenvalues;
    if (n < 1)
        return;
    if (first < 1)
        first = 1;
    if (last < 1 || last > n)
        last = n;
    // A range of one eigenvalue, or a reversed one, is replaced by the full range.
    if (first >= last) {
        first = 1;
        last = n;
    }
    double scale = 1.0;
    if (fractionOfTotal || cumulative) {
        const double sum = Eigen_getSumOfEigenvalues(me, 0, 0);
        // The scale stays 1 for a sum that is zero, negative or undefined, so that the values are
        // never divided by it.
        if (sum > 0.0)
            scale = sum;
    }
    // Summing from i to i gives the single eigenvalue, and from 1 to i the cumulative one.
    auto value = [&](long i) { return Eigen_getSumOfEigenvalues(me, cumulative ? 1 : i, i) / scale; };
    // The two end values are enough for the range: sorted eigenvalues fall, and their cumulative
    // sums rise as long as none is negative. For 4, 2, 1 the ends give 4 and 1, which the swap
    // puts in order. Equal ends are spread by 0.5 each way, since the window needs some height.
    if (ymax <= ymin) {
        ymin = value(first);
        ymax = value(last);
        if (ymin > ymax)
            std::swap(ymin, ymax);
        if (ymin == ymax) {
            ymin -= 0.5;
            ymax += 0.5;
        }
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, first - 0.5, last + 0.5, ymin, ymax);
    for (long i = first; i <= last; i++)
        Graphics_drawMark(g, static_cast<double>(i), value(i), markSize_mm, markString);
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textLeft(g, true,
                          fractionOfTotal ? (cumulative ? "Cumulative fractional eigenvalue" : "Fractional eigenvalue")
                                          : (cumulative ? "Cumulative eigenvalue" : "Eigenvalue"));
        const double range = static_cast<double>(last - first);
        // h becomes the power of ten that leaves at most ten steps, and is halved when fewer than
        // three would remain. For indices 1 to 26 the range is 25, h is 10 and 2.5 is below 3, so
        // the marks stand at 5, 10, 15, 20 and 25.
        double h = 1.0;
        while (range / h > 10.0)
            h *= 10.0;
        const double step = range / h < 3.0 ? h / 2.0 : h;
        for (double x = std::ceil(first / step) * step; x <= last; x += step)
            Graphics_markBottom(g, std::round(x), true, true, false, {});
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_textBottom(g, true, "Index");
    }
}

void Eigen_drawEigenvector(const Eigen &me, Graphics &g, long ivec, long first, long last, double ymin, double ymax,
                           bool weigh, double markSize_mm, std::string_view markString, bool connect,
                           const Array<OptionalText> *elementLabels, bool garnish) {
    if (ivec < 1 || ivec > me.numberOfEigenvalues || me.dimension < 1)
        return;
    double xmin, xmax;
    // An explicit range puts its first and last element on the edges of the window, whereas the
    // full vector gets half a unit of margin on both sides.
    if (first < last) {
        first = std::max(first, 1L);
        last = std::min(last, me.dimension);
        // Clipping can leave one element or none, for instance when the range starts beyond the
        // vector; then nothing is drawn.
        if (first >= last)
            return;
        xmin = static_cast<double>(first);
        xmax = static_cast<double>(last);
    } else {
        first = 1;
        last = me.dimension;
        xmin = 0.5;
        xmax = me.dimension + 0.5;
    }
    // A negative eigenvalue counts as 0, as its square root would be NaN; all weighted elements
    // are then 0.
    const double w = weigh ? std::sqrt(std::max(me.eigenvalues[ivec], 0.0)) : 1.0;
    const ArrayView<const double> vector = me.eigenvectors[ivec];
    // The range is found only when both limits are equal, and from the weighted elements, since
    // those are what is drawn. A constant vector would give a window without height, hence the
    // widening by 0.5.
    if (ymin == ymax) {
        ymin = ymax = w * vector[first];
        for (long i = first + 1; i <= last; i++) {
            ymin = std::min(ymin, w * vector[i]);
            ymax = std::max(ymax, w * vector[i]);
        }
        if (ymin == ymax) {
            ymin -= 0.5;
            ymax += 0.5;
        }
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    for (long i = first; i <= last; i++) {
        Graphics_drawMark(g, static_cast<double>(i), w * vector[i], markSize_mm, markString);
        // Each line runs back to the previous element, so the first one drawn has none; that also
        // keeps i - 1 within the vector.
        if (connect && i > first)
            Graphics_line(g, i - 1.0, w * vector[i - 1], static_cast<double>(i), w * vector[i]);
    }
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        // The labels count only when there is one for every element, so that looking up `last`
        // stays within the array. An element whose own label is absent shows its number instead.
        const bool labelled = elementLabels && elementLabels->size() >= me.dimension;
        auto label = [&](long i) {
            return labelled && (*elementLabels)[i] ? *(*elementLabels)[i] : Melder_format("{}", i);
        };
        Graphics_markBottom(g, static_cast<double>(first), false, true, false, label(first));
        Graphics_markBottom(g, static_cast<double>(last), false, true, false, label(last));
        Graphics_drawInnerBox(g);
        // The product is negative only when the limits lie on opposite sides of zero, so the zero
        // line appears only inside the window.
        if (ymin * ymax < 0.0)
            Graphics_markLeft(g, 0.0, true, true, true, {});
        Graphics_marksLeft(g, 2, true, true, false);
        if (!labelled)
            Graphics_textBottom(g, true, "Element number");
    }
}
