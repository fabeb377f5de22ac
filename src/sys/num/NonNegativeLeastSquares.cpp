/*
 * Solves for one coefficient at a time while the others stay fixed, and after each sweep over the
 * columns measures the residual sum of squares to decide whether another sweep is needed. Each new
 * coefficient goes into b at once, so the later columns of the same sweep already work with it.
 */
#include "sys/num/NonNegativeLeastSquares.h"

#include <cmath>

void NUMnonNegativeLeastSquares(Array2DView<const double> x, ArrayView<const double> y, double tolerance,
                                long maximumNumberOfSweeps, ArrayView<double> b) {
    const long nr = x.numberOfRows(), nc = x.numberOfColumns();
    Melder_assert(y.size() == nr && b.size() == nc);
    const auto cell = [&](long k, long l) { return x[x.rows().lo + k - 1][x.columns().lo + l - 1]; };
    const auto target = [&](long k) { return y[y.lo() + k - 1]; };
    const auto coefficient = [&](long l) -> double & { return b[b.lo() + l - 1]; };

    double rss_old = 0.0;
    for (long sweep = 1; sweep <= maximumNumberOfSweeps; sweep++) {
        for (long j = 1; j <= nc; j++) {
            double numerator = 0.0, denominator = 0.0;
            for (long k = 1; k <= nr; k++) {
                double residual = target(k);
                for (long l = 1; l <= nc; l++)
                    if (l != j)
                        residual -= coefficient(l) * cell(k, l);
                // The optimum is the projection of the residual on column j: a column (1, 2) with
                // residual (2, 4) gives 10 / 5 = 2.
                numerator += cell(k, j) * residual;
                denominator += cell(k, j) * cell(k, j);
            }
            // A column of zeros cannot explain anything: its coefficient is 0 rather than 0 / 0.
            const double optimum = denominator > 0.0 ? numerator / denominator : 0.0;
            coefficient(j) = optimum < 0.0 ? 0.0 : optimum;
        }
        double rss = 0.0;
        for (long k = 1; k <= nr; k++) {
            double residual = target(k);
            for (long l = 1; l <= nc; l++)
                residual -= coefficient(l) * cell(k, l);
            rss += residual * residual;
        }
        // The test for 0 comes first because the change is divided by rss. As rss_old starts at 0,
        // the first sweep shows a relative change of 1.
        if (rss == 0.0 || std::fabs(rss - rss_old) / rss < tolerance)
            return;
        rss_old = rss;
    }
}
