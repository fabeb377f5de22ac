#include "stats/scaling/ProximityConversions.h"

#include "stats/tables/TableOfRealExtensions.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/num/Eigensystem.h"
#include "sys/num/Lapack.h"
#include "sys/num/Matrices.h"

#include <algorithm>
#include <cmath>

namespace {

/// The largest real part among the eigenvalues of m with no imaginary part; undefined when there is none or LAPACK
/// fails.
double largestRealEigenvalue(Array2D<double> &m) {
    const long n = m.numberOfRows();
    Array<double> wr(n), wi(n);
    double optimalSize = 0.0, none = 0.0;
    if (NUMlapack_dgeev('N', 'N', n, m.data(), n, wr.data(), wi.data(), &none, 1, &none, 1, &optimalSize, -1) != 0)
        return NUMundefined;
    Array<double> work(std::max(NUMtruncate(optimalSize), 4 * n));
    if (NUMlapack_dgeev('N', 'N', n, m.data(), n, wr.data(), wi.data(), &none, 1, &none, 1, work.data(), work.size()) !=
        0)
        return NUMundefined;
    double largest = NUMundefined;
    for (long i = 1; i <= n; i++)
        if (wi[i] == 0.0 && (!NUMdefined(largest) || wr[i] > largest))
            largest = wr[i];
    return largest;
}

}  // namespace

std::optional<AdditiveConstant> Dissimilarity_getAdditiveConstant(const Dissimilarity &me) {
    const long n = me.numberOfRows;
    if (n < 1)
        return Melder_error("Dissimilarity_getAdditiveConstant: Matrix part is empty.");
    AdditiveConstant result;
    Array2D<double> d1(n, n), d2(n, n);
    double sum = 0.0;
    long count = 0;
    for (long i = 1; i <= n; i++)
        for (long j = i + 1; j <= n; j++) {
            const double delta = (me.data[i][j] + me.data[j][i]) / 2.0;
            if (delta > 0.0) {
                sum += delta;
                count++;
            }
            d1[i][j] = d1[j][i] = -delta / 2.0;
            d2[i][j] = d2[j][i] = -delta * delta / 2.0;
        }
    if (count == 0)
        return result;
    result.constant = sum / static_cast<double>(count);
    NUMdoubleCentre_d(d1);
    NUMdoubleCentre_d(d2);
    // Row by row, m is to LAPACK its transpose, which has the same eigenvalues.
    Array2D<double> m(2 * n, 2 * n);
    for (long i = 1; i <= n; i++) {
        for (long j = 1; j <= n; j++) {
            m[i][n + j] = 2.0 * d2[i][j];
            m[n + i][n + j] = -4.0 * d1[i][j];
        }
        m[n + i][i] = -1.0;
    }
    const double largest = largestRealEigenvalue(m);
    if (NUMdefined(largest) && largest > 0.0) {
        result.constant = largest;
        result.found = true;
    }
    return result;
}

Owned<Distance> Dissimilarity_to_Distance(const Dissimilarity &me, MeasurementScale scale) {
    double constant = 0.0;
    if (scale == MeasurementScale::ordinal) {
        auto estimate = Dissimilarity_getAdditiveConstant(me);
        if (!estimate)
            return nullptr;
        if (!estimate->found)
            Melder_warning("Dissimilarity_to_Distance: could not determine \"additive constant\", the average "
                           "dissimilarity was used as its value.");
        constant = estimate->constant;
    }
    auto thee = Distance_create(me.numberOfRows);
    if (!thee || !TableOfReal_copyLabels(me, *thee, 1, 1))
        return nullptr;
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = i + 1; j <= me.numberOfColumns; j++)
            thee->data[i][j] = thee->data[j][i] = (me.data[i][j] + me.data[j][i]) * 0.5 + constant;
    return thee;
}

Owned<Configuration> Distance_to_Configuration_torsca(const Distance &me, long numberOfDimensions) {
    const long n = me.numberOfRows;
    if (numberOfDimensions > n)
        return Melder_error("Distance_to_Configuration_torsca: number of dimensions too high.");
    if (numberOfDimensions < 1)
        return Melder_error("Distance_to_Configuration_torsca: the number of dimensions must be at least 1.");
    auto scalarProducts = Distance_to_ScalarProduct(me, false);
    if (!scalarProducts)
        return nullptr;
    auto thee = Configuration_create(n, numberOfDimensions);
    if (!thee || !TableOfReal_copyLabels(me, *thee, 1, 0))
        return nullptr;
    Array2D<double> eigenvectors(n, n);
    if (!NUMeigensystem_d(scalarProducts->data, eigenvectors, {}))
        return Melder_error("Distance_to_Configuration_torsca: the eigen analysis did not converge.");
    const Array2D<double> &s = scalarProducts->data;
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= numberOfDimensions; j++) {
            double sum = 0.0;
            for (long k = 1; k <= n; k++)
                sum += s[i][k] * eigenvectors[j][k];
            thee->data[i][j] = sum;
        }
    return thee;
}
