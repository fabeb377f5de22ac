#include "stats/decomposition/Eigen.h"

#include "stats/decomposition/SVD.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Eigensystem.h"
#include "sys/num/MachineParameters.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classEigen = ClassRecord::of<Eigen, Data>();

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
    if (numberOfEigenvalues < 0 || dimension < 0)
        return Melder_error("An Eigen cannot have {} eigenvalues of dimension {}.", numberOfEigenvalues, dimension);
    return true;
}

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

bool Eigen_initFromSymmetricMatrix(Eigen &me, Array2DView<const double> a) {
    const long n = a.numberOfRows();
    for (long i = a.rows().lo; i <= a.rows().hi; i++)
        for (const double x : a[i])
            if (!std::isfinite(x))
                return Melder_error("Eigen_initFromSymmetricMatrix: the matrix contains undefined or infinite values.");
    if (!Eigen_init(me, n, n))
        return false;
    return NUMeigensystem_d(a, me.eigenvectors, me.eigenvalues);
}

bool Eigen_initFromSquareRoot(Eigen &me, Array2DView<const double> a) {
    const long numberOfColumns = a.numberOfColumns();
    auto svd = SVD_create(a.numberOfRows(), numberOfColumns);
    if (!svd)
        return false;
    for (long i = 1; i <= svd->numberOfRows; i++)
        for (long j = 1; j <= numberOfColumns; j++)
            svd->u[i][j] = a[a.rows().lo + i - 1][a.columns().lo + j - 1];
    if (!SVD_compute(*svd, false))
        return false;
    const long numberOfZeroed = SVD_zeroSmallSingularValues(*svd, 0.0);
    if (numberOfZeroed >= numberOfColumns)
        return Melder_error("Eigen_initFromSquareRoot: all singular values are zero.");
    if (!Eigen_init(me, numberOfColumns - numberOfZeroed, numberOfColumns))
        return false;
    long k = 0;
    for (long i = 1; i <= numberOfColumns; i++) {
        if (svd->d[i] <= 0.0)
            continue;
        k++;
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
    double max = -1.0;
    for (long j = pairs.k + 1; j <= kl; j++) {
        const double ratio = pairs.alpha[j] / pairs.beta[j];
        lambda[j] = ratio * ratio;
        max = std::max(max, lambda[j]);
    }
    const double threshold = max * NUMmachineParameters().eps;
    long numberOfKept = 0;
    for (long j = pairs.k + 1; j <= kl; j++)
        numberOfKept += lambda[j] >= threshold && max > 0.0;
    if (numberOfKept < 1)
        return Melder_error("{}: No eigenvectors can be found. Matrix too singular.", caller);
    if (!Eigen_init(me, numberOfKept, n))
        return false;
    long i = 0;
    for (long j = pairs.k + 1; j <= kl; j++) {
        if (lambda[j] < threshold)
            continue;
        i++;
        me.eigenvalues[i] = lambda[j];
        for (long c = 1; c <= n; c++)
            me.eigenvectors[i][c] = pairs.x[c][j];
    }
    Eigen_sort(me);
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
    if (total == 0.0 || !NUMdefined(total))
        return 1;
    long i = 1;
    double sum = me.eigenvalues[1];
    while (i < me.numberOfEigenvalues && sum / total < fraction)
        sum += me.eigenvalues[++i];
    return i;
}

void Eigen_sort(Eigen &me) {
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
    for (size_t i = 1; i < eigens.size(); i++)
        if (eigens[i]->dimension != first.dimension)
            return Melder_error(
                "Eigens_alignEigenvectors: The dimension of the eigenvectors must be equal (Object {} offending).",
                i + 1);
    for (size_t i = 1; i < eigens.size(); i++) {
        Eigen &other = *eigens[i];
        const long n = std::min(first.numberOfEigenvalues, other.numberOfEigenvalues);
        for (long j = 1; j <= n; j++) {
            double inner = 0.0;
            for (long k = 1; k <= first.dimension; k++)
                inner += first.eigenvectors[j][k] * other.eigenvectors[j][k];
            if (inner < 0.0)
                Eigen_invertEigenvector(other, j);
        }
    }
    return true;
}

bool Eigens_getAnglesBetweenSubspaces(const Eigen &me, const Eigen &thee, long from, long to,
                                      ArrayView<double> angles_degrees) {
    if (me.dimension != thee.dimension)
        return Melder_error("The eigenvectors must have the same dimension.");
    if (from < 1 || from > to || to > std::min(me.numberOfEigenvalues, thee.numberOfEigenvalues))
        return Melder_error("Eigenvector range too large.");
    const long r = to - from + 1;
    Melder_assert(angles_degrees.size() == r);
    Array2D<double> c(r, r);
    for (long i = 1; i <= r; i++)
        for (long j = 1; j <= r; j++) {
            double inner = 0.0;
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
        angles_degrees[angles_degrees.lo() + j - 1] = std::acos(cosine) * 180.0 / NUMpi;
    }
    return true;
}

double Eigens_getAngleBetweenEigenplanes(const Eigen &me, const Eigen &thee) {
    Array<double> angles(2);
    if (!Eigens_getAnglesBetweenSubspaces(me, thee, 1, 2, angles)) {
        Melder_clearError();
        return NUMundefined;
    }
    return angles[2];
}
