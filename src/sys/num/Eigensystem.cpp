/*
 * Decomposes symmetric matrices by three separate routes: LAPACK's dsyev for the full system, a
 * closed form for 2 x 2, and repeated multiplication for the dominant eigenvector alone. The full
 * route works on a copy and reverses LAPACK's order; the principal components rely on this when
 * they take the first rows as the leading eigenvectors. Views may start at any index, so cells are
 * reached by offset from the lower bounds.
 */
#include "sys/num/Eigensystem.h"

#include "sys/Numbers.h"
#include "sys/num/Lapack.h"

#include <utility>

bool NUMeigensystem_d(Array2DView<const double> a, Array2DView<double> eigenvectors, ArrayView<double> eigenvalues) {
    const long n = a.numberOfRows();
    Melder_assert(a.numberOfColumns() == n);
    Melder_assert(eigenvectors.rows().empty() ||
                  (eigenvectors.numberOfRows() == n && eigenvectors.numberOfColumns() == n));
    Melder_assert(eigenvalues.empty() || eigenvalues.size() == n);
    if (n < 1)
        return true;

    // A symmetric matrix stored row by row is the same to LAPACK, which stores the eigenvectors as its columns: our
    // rows. LAPACK's upper triangle is our lower one.
    Array2D<double> vectors(n, n);
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= n; j++)
            vectors[i][j] = a[a.rows().lo + i - 1][a.columns().lo + j - 1];
    Array<double> values(n);
    // A work size of -1 makes dsyev only report the best size, as a double in the first work
    // element; the second call does the computing.
    double optimalSize;
    if (NUMlapack_dsyev('V', 'U', n, vectors.data(), n, values.data(), &optimalSize, -1) != 0)
        return Melder_error("NUMeigensystem_d: the eigenvalues could not be computed.");
    Array<double> work(std::max(NUMtruncate(optimalSize), 1L));
    if (NUMlapack_dsyev('V', 'U', n, vectors.data(), n, values.data(), work.data(), work.size()) != 0)
        return Melder_error("NUMeigensystem_d: the eigenvalues do not converge.");

    // LAPACK's order is ascending.
    for (long i = 1; i <= n / 2; i++) {
        // The middle row of an odd n stays: for n = 5, rows 1 and 5 and rows 2 and 4 change
        // places.
        const long partner = n + 1 - i;
        std::swap(values[i], values[partner]);
        std::swap_ranges(vectors[i].begin(), vectors[i].end(), vectors[partner].begin());
    }
    if (!eigenvalues.empty())
        std::copy(values.begin(), values.end(), eigenvalues.begin());
    if (!eigenvectors.rows().empty())
        for (long i = 1; i <= n; i++)
            std::copy(vectors[i].begin(), vectors[i].end(), eigenvectors[eigenvectors.rows().lo + i - 1].begin());
    return true;
}

NUMeigensystem2x2_result NUMeigensystem2x2(double a, double b, double c) {
    const double sm = a + c, df = a - c, adf = std::fabs(df), tb = b + b, ab = std::fabs(tb);
    const double acmx = std::fabs(a) > std::fabs(c) ? a : c, acmn = std::fabs(a) > std::fabs(c) ? c : a;
    // √(df² + tb²), with the larger term taken out so that its square cannot overflow; the last
    // case also covers both being 0, where the ratio would be 0 / 0.
    const double rt = adf > ab   ? adf * std::sqrt(1.0 + (ab / adf) * (ab / adf))
                      : adf < ab ? ab * std::sqrt(1.0 + (adf / ab) * (adf / ab))
                                 : ab * std::sqrt(2.0);
    NUMeigensystem2x2_result result;
    int sgn1;
    // rt is given the sign of sm, so that the two add without cancelling; rt2 then follows from
    // the determinant, as (a c - b²) / rt1. For a = c = 2 and b = 1, sm = 4 and rt = 2 give rt1 =
    // 3 and rt2 = 1.
    if (sm < 0.0) {
        result.rt1 = 0.5 * (sm - rt);
        sgn1 = -1;
        // Computed thus, the smaller eigenvalue keeps its accuracy.
        result.rt2 = (acmx / result.rt1) * acmn - (b / result.rt1) * b;
    } else if (sm > 0.0) {
        result.rt1 = 0.5 * (sm + rt);
        sgn1 = 1;
        result.rt2 = (acmx / result.rt1) * acmn - (b / result.rt1) * b;
    } else {
        result.rt1 = 0.5 * rt;
        result.rt2 = -0.5 * rt;
        sgn1 = 1;
    }
    int sgn2;
    double cs;
    if (df >= 0.0) {
        cs = df + rt;
        sgn2 = 1;
    } else {
        cs = df - rt;
        sgn2 = -1;
    }
    if (std::fabs(cs) > ab) {
        const double ct = -tb / cs;
        result.sn1 = 1.0 / std::sqrt(1.0 + ct * ct);
        result.cs1 = ct * result.sn1;
    } else if (ab == 0.0) {
        // Here b = 0 and a = c, so any direction is an eigenvector.
        result.cs1 = 1.0;
        result.sn1 = 0.0;
    } else {
        const double tn = -cs / tb;
        result.cs1 = 1.0 / std::sqrt(1.0 + tn * tn);
        result.sn1 = tn * result.cs1;
    }
    // With equal signs the vector found so far belongs to rt2, and a quarter turn makes it that of
    // rt1: for a = c = 2 and b = 1, (0.707, -0.707) becomes (0.707, 0.707).
    if (sgn1 == sgn2) {
        const double tn = result.cs1;
        result.cs1 = -result.sn1;
        result.sn1 = tn;
    }
    return result;
}

double NUMdominantEigenvector_d(Array2DView<const double> m, ArrayView<double> q, double tolerance) {
    const long n = m.numberOfRows();
    Melder_assert(m.numberOfColumns() == n && q.size() == n);
    const auto cell = [&](long i, long j) { return m[m.rows().lo + i - 1][m.columns().lo + j - 1]; };
    const ArrayView<double> v = q.part(q.lo(), q.hi());  // numbered from 1
    const auto rayleighQuotient = [&] {
        double quotient = 0.0;
        for (long i = 1; i <= n; i++) {
            double mv = 0.0;
            for (long j = 1; j <= n; j++)
                mv += cell(i, j) * v[j];
            quotient += v[i] * mv;
        }
        return quotient;
    };

    double lambda0 = rayleighQuotient();
    // A nonzero quotient also means that m v is not null, so the first norm below can be divided
    // by.
    if (lambda0 == 0.0)
        return 0.0;
    // Takes the whole product m v before v changes, since each row needs all of the old v.
    Array<double> z(n);
    double lambda = lambda0;
    for (long iteration = 1; iteration <= 30; iteration++) {
        double norm = 0.0;
        for (long i = 1; i <= n; i++) {
            z[i] = 0.0;
            for (long j = 1; j <= n; j++)
                z[i] += cell(i, j) * v[j];
            norm += z[i] * z[i];
        }
        norm = std::sqrt(norm);
        for (long i = 1; i <= n; i++)
            v[i] = z[i] / norm;
        lambda = rayleighQuotient();
        if (std::fabs(lambda - lambda0) <= tolerance)
            break;
        lambda0 = lambda;
    }
    return lambda;
}

bool NUMprincipalComponents(Array2DView<const double> a, long numberOfComponents, Array2DView<double> pc) {
    const long n = a.numberOfRows();
    Melder_assert(numberOfComponents >= 0 && numberOfComponents <= n);
    Melder_assert(pc.numberOfRows() == n && pc.numberOfColumns() == numberOfComponents);
    Array2D<double> e(n, n);
    if (!NUMeigensystem_d(a, e, {}))
        return false;
    const auto cell = [&](long i, long j) { return a[a.rows().lo + i - 1][a.columns().lo + j - 1]; };
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= numberOfComponents; j++) {
            double sum = 0.0;
            // Runs down column i through both triangles of a, unlike the decomposition, which
            // reads only one.
            for (long k = 1; k <= n; k++)
                sum += cell(k, i) * e[j][k];  // row j of e is eigenvector j
            pc[pc.rows().lo + i - 1][pc.columns().lo + j - 1] = sum;
        }
    return true;
}
