// Multidimensional scaling against scikit-learn on the same dissimilarities from the same start, one thread on both
// sides: 100 iterations of metric SMACOF on 500 points in 2 dimensions against sklearn.manifold.smacof (one start,
// 100 iterations, no stopping on the stress); the growth of SMACOF's time with ten times the points, for the same
// 100 iterations (2000 points against 200, each run with its sort of the dissimilarities), and of the monotone
// regression's with ten times the values. Python times its own work, so that its start-up and the reading of the
// data do not count; the program and Python take turns, round after round, and the figure is the median of the
// rounds' ratios.

#include "Bench.h"

#include "stats/scaling/Smacof.h"
#include "stats/scaling/Transformator.h"
#include "stats/tables/Configuration.h"
#include "sys/num/MonotoneRegression.h"
#include "sys/num/Random.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr long smacofIterations = 100;

/// The distances of random points in the plane, each disturbed by uniform noise and made symmetric again, and a
/// random start configuration.
struct ScalingProblem {
    Owned<Dissimilarity> dissimilarity;
    Owned<Configuration> start;
};

ScalingProblem randomProblem(long numberOfPoints) {
    NUMrandomRestart(1);
    auto points = Configuration_create(numberOfPoints, 2);
    auto start = Configuration_create(numberOfPoints, 2);
    auto dissimilarity = Dissimilarity_create(numberOfPoints);
    if (!points || !start || !dissimilarity)
        return {};
    for (long i = 1; i <= numberOfPoints; i++)
        for (long k = 1; k <= 2; k++) {
            points->data[i][k] = NUMrandomGauss(0.0, 1.0);
            start->data[i][k] = NUMrandomGauss(0.0, 1.0);
        }
    for (long i = 1; i <= numberOfPoints; i++)
        for (long j = i + 1; j <= numberOfPoints; j++) {
            const double dx = points->data[i][1] - points->data[j][1], dy = points->data[i][2] - points->data[j][2];
            dissimilarity->data[i][j] = dissimilarity->data[j][i] =
                std::sqrt(dx * dx + dy * dy) + NUMrandomUniform(0.0, 0.5);
        }
    return {std::move(dissimilarity), std::move(start)};
}

/// The cells of the table, row by row, as numpy reads them with `fromfile`.
bool writeCells(const TableOfReal &table, const std::string &path) {
    std::ofstream out(path, std::ios::binary);
    for (long i = 1; i <= table.numberOfRows; i++)
        for (long j = 1; j <= table.numberOfColumns; j++)
            out.write(reinterpret_cast<const char *>(&table.data[i][j]), sizeof(double));
    return static_cast<bool>(out);
}

/// The same dissimilarities and start in a temporary folder, for Python; removed at the end of the benchmark.
struct SharedProblem {
    std::string folder;
    explicit SharedProblem(const ScalingProblem &problem) {
        std::string pattern = (std::filesystem::temp_directory_path() / "lirbo-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            return;
        folder = pattern;
        if (!writeCells(*problem.dissimilarity, folder + "/d") || !writeCells(*problem.start, folder + "/x"))
            folder.clear();
    }
    ~SharedProblem() {
        if (!folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        }
    }
    SharedProblem(const SharedProblem &) = delete;
    SharedProblem &operator=(const SharedProblem &) = delete;
};

/// The shortest of three runs of scikit-learn's metric SMACOF on the shared problem of n points, one thread; 0 when
/// it could not be run or did not do all its iterations.
double sklearnSeconds(const SharedProblem &shared, long n) {
    return pythonBestOf(
        {.environment = pythonOneThread,
         .setup = "import numpy\n"
                  "from sklearn.manifold import smacof\n"
                  "n = " +
                  std::to_string(n) +
                  "\n"
                  "D = numpy.fromfile(\"" +
                  shared.folder +
                  "/d\").reshape(n, n)\n"
                  "X = numpy.fromfile(\"" +
                  shared.folder + "/x\").reshape(n, 2)\n",
         .timed = "_, _, iterations = smacof(D, metric=True, n_components=2, init=X, n_init=1, max_iter=" +
                  std::to_string(smacofIterations) + ", eps=0.0, normalized_stress=False, return_n_iter=True)\n",
         .printed = "best if iterations == " + std::to_string(smacofIterations) + " else 0"});
}

/// One run of metric (absolute) SMACOF without stopping on the stress: every iteration is done.
void smacof(const ScalingProblem &problem, long numberOfIterations) {
    Transformator absolute(problem.dissimilarity->numberOfRows);
    double stress = 0.0;
    (void)Dissimilarity_Configuration_Weight_Transformator_smacof(*problem.dissimilarity, *problem.start, nullptr,
                                                                  absolute, 0.0, numberOfIterations, false, stress);
}

void smacofOf500Points(benchmark::State &state) {
    const ScalingProblem problem = randomProblem(500);
    const SharedProblem shared(problem);
    if (shared.folder.empty() || sklearnSeconds(shared, 500) <= 0.0)
        return state.SkipWithError("scikit-learn could not be run");
    reportFigure(state, 1.0, [&] {
        return pairedRatio(repeating([&] { smacof(problem, smacofIterations); }),
                           [&] { return sklearnSeconds(shared, 500); });
    });
}
LIRBO_BENCHMARK(smacofOf500Points);

void smacofTenTimesThePoints(benchmark::State &state) {
    const ScalingProblem small = randomProblem(200), large = randomProblem(2000);
    reportRatio(
        state, 120.0, [&] { smacof(large, smacofIterations); }, [&] { smacof(small, smacofIterations); });
}
LIRBO_BENCHMARK(smacofTenTimesThePoints);

/// A noisy rising sequence, whose many small falls make the regression pool often.
Array<double> noisyRise(long n) {
    NUMrandomRestart(1);
    Array<double> x(n);
    for (long i = 1; i <= n; i++)
        x[i] = static_cast<double>(i) / static_cast<double>(n) + NUMrandomGauss(0.0, 0.1);
    return x;
}

void monotoneRegressionTenTimesTheValues(benchmark::State &state) {
    const Array<double> small = noisyRise(100000), large = noisyRise(1000000);
    Array<double> smallFit(small.size()), largeFit(large.size());
    reportRatio(
        state, 15.0, [&] { NUMmonotoneRegression(large, largeFit); }, [&] { NUMmonotoneRegression(small, smallFit); });
}
LIRBO_BENCHMARK(monotoneRegressionTenTimesTheValues);

}  // namespace
