// The multivariate analyses of large tables against numpy and scikit-learn on the same data, one thread on both sides:
// a PCA of 20000 x 50 against the fastest route to the same components in numpy (centring, the cross-product matrix
// and its symmetric eigendecomposition; an SVD would compute the left vectors too), a covariance matrix against
// numpy.cov, a discriminant analysis of 20000 x 20 in 10 groups against LinearDiscriminantAnalysis (eigen solver),
// and the growth of the PCA's time with ten times the rows. Python times its own work, so that its start-up and the
// making of its data do not count; the program and Python take turns, round after round, and the figure is the
// median of the rounds' ratios.

#include "Bench.h"

#include "stats/multivariate/Discriminant.h"
#include "stats/multivariate/PCA.h"
#include "sys/num/Random.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {

/// The shortest of three runs of `work` (Python statements on X and y) in Debian's Python, one thread; 0 when it
/// could not be run.
double pythonSeconds(long rows, long columns, long groups, const std::string &work) {
    return pythonBestOf({.environment = std::string(pythonCurrentOpenBlas) + " " + pythonOneThread,
                         .setup = "import numpy\n"
                                  "rng = numpy.random.default_rng(1)\n"
                                  "X = rng.standard_normal((" +
                                  std::to_string(rows) + ", " + std::to_string(columns) +
                                  "))\n"
                                  "y = numpy.arange(" +
                                  std::to_string(rows) + ") % " + std::to_string(groups) +
                                  "\n"
                                  "X += y[:, None] * 0.1\n",
                         .timed = work + "\n"});
}

/// Random normal cells with a shift by group, and the group as the row label.
Owned<TableOfReal> randomTable(long rows, long columns, long groups) {
    auto me = TableOfReal_create(rows, columns);
    NUMrandomRestart(1);
    for (long i = 1; i <= rows; i++) {
        const long group = i % groups;
        me->rowLabels[i] = "g" + std::to_string(group);
        for (long j = 1; j <= columns; j++)
            me->data[i][j] = NUMrandomGauss(0.0, 1.0) + 0.1 * group;
    }
    return me;
}

/// Reports the program's time for `work` in units of Python's for `python` on a table of the same size, one run of
/// Python (its best of three) a round; skipped with `failure` when Python cannot do it.
void reportAgainstPython(benchmark::State &state, double limit, long rows, long columns, long groups,
                         const std::string &python, const char *failure, std::function<void()> work) {
    if (pythonSeconds(rows, columns, groups, python) <= 0.0)
        return state.SkipWithError(failure);
    reportFigure(state, limit, [&] {
        return pairedRatio(repeating(std::move(work)), [&] { return pythonSeconds(rows, columns, groups, python); });
    });
}

void pcaOf20000x50(benchmark::State &state) {
    auto table = randomTable(20000, 50, 1);
    reportAgainstPython(state, 1.2, 20000, 50, 1, "C = X - X.mean(0); numpy.linalg.eigh(C.T @ C)",
                        "numpy could not be run", [&] { (void)TableOfReal_to_PCA(*table); });
}
LIRBO_BENCHMARK(pcaOf20000x50);

void covarianceOf20000x50(benchmark::State &state) {
    auto table = randomTable(20000, 50, 1);
    reportAgainstPython(state, 1.5, 20000, 50, 1, "numpy.cov(X, rowvar=False)", "numpy could not be run",
                        [&] { (void)TableOfReal_to_Covariance(*table); });
}
LIRBO_BENCHMARK(covarianceOf20000x50);

void discriminantOf20000x20In10Groups(benchmark::State &state) {
    auto table = randomTable(20000, 20, 10);
    reportAgainstPython(state, 2.0, 20000, 20, 10,
                        "from sklearn.discriminant_analysis import LinearDiscriminantAnalysis; "
                        "LinearDiscriminantAnalysis(solver=\"eigen\").fit(X, y)",
                        "scikit-learn could not be run", [&] { (void)TableOfReal_to_Discriminant(*table); });
}
LIRBO_BENCHMARK(discriminantOf20000x20In10Groups);

void pcaTenTimesTheRows(benchmark::State &state) {
    auto small = randomTable(20000, 50, 1), large = randomTable(200000, 50, 1);
    reportRatio(
        state, 12.0, [&] { (void)TableOfReal_to_PCA(*large); }, [&] { (void)TableOfReal_to_PCA(*small); });
}
LIRBO_BENCHMARK(pcaTenTimesTheRows);

}  // namespace
