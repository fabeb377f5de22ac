// One epoch of learning, a cost and its gradient over all patterns, through a 50-30-10 network of logistic units with
// the squared-error cost: 10000 patterns against the same pass written with numpy's matrix products (one thread),
// and the growth of the time with ten times the patterns. Python times its own pass, so that its start-up and the
// making of its data do not count.

#include "Bench.h"

#include "FFNet/FFNetLearning.h"
#include "sys/num/Random.h"

#include <functional>
#include <string>

namespace {

/// The shortest of three numpy passes over `patterns` patterns in Debian's Python, one thread; 0 when it could not
/// be run.
double numpySeconds(long patterns) {
    return pythonBestOf({.environment = pythonOneThread,
                         .setup = "import numpy\n"
                                  "rng = numpy.random.default_rng(1)\n"
                                  "n = " +
                                  std::to_string(patterns) +
                                  "\n"
                                  "X = rng.random((n, 50)).astype(numpy.float32)\n"
                                  "T = numpy.eye(10, dtype=numpy.float32)[numpy.arange(n) % 10]\n"
                                  "W1 = rng.uniform(-0.5, 0.5, (50, 30)); b1 = rng.uniform(-0.5, 0.5, 30)\n"
                                  "W2 = rng.uniform(-0.5, 0.5, (30, 10)); b2 = rng.uniform(-0.5, 0.5, 10)\n"
                                  "def epoch():\n"
                                  "    x = X.astype(numpy.float64)\n"
                                  "    h = 1.0 / (1.0 + numpy.exp(-(x @ W1 + b1)))\n"
                                  "    y = 1.0 / (1.0 + numpy.exp(-(h @ W2 + b2)))\n"
                                  "    e = T - y\n"
                                  "    cost = 0.5 * numpy.sum(e * e)\n"
                                  "    d2 = -e * y * (1.0 - y)\n"
                                  "    gW2 = h.T @ d2; gb2 = d2.sum(0)\n"
                                  "    d1 = (d2 @ W2.T) * h * (1.0 - h)\n"
                                  "    gW1 = x.T @ d1; gb1 = d1.sum(0)\n"
                                  "    return cost\n",
                         .timed = "epoch()\n"});
}

/// A 50-30-10 net with random weights, lent random patterns in [0, 1) and one-hot targets, as during learning.
struct Epoch {
    Owned<FFNet> net = FFNet_create(50, 30, 0, 10, false);
    Owned<Pattern> pattern;
    Owned<Activation> targets;
    Array<double> point;

    explicit Epoch(long patterns) : pattern(Pattern_create(patterns, 50)), targets(Activation_create(patterns, 10)) {
        NUMrandomRestart(1);
        FFNet_reset(*net, 0.5);
        for (long i = 1; i <= patterns; i++) {
            for (long j = 1; j <= 50; j++)
                pattern->z[i][j] = static_cast<float>(NUMrandomUniform(0.0, 1.0));
            targets->z[i][(i - 1) % 10 + 1] = 1.0f;
        }
        net->nPatterns = patterns;
        net->inputPattern = pattern.get();
        net->targetActivation = targets.get();
        point = net->w;
    }
    Epoch(const Epoch &) = delete;
    Epoch &operator=(const Epoch &) = delete;
    ~Epoch() {
        net->nPatterns = 0;
        net->inputPattern = nullptr;
        net->targetActivation = nullptr;
    }
    void run() { benchmark::DoNotOptimize(FFNet_evaluateCost(*net, point)); }
};

void epochOf10000PatternsThrough50_30_10(benchmark::State &state) {
    if (numpySeconds(10000) <= 0.0)
        return state.SkipWithError("numpy could not be run");
    Epoch epoch(10000);
    reportFigure(state, 1.5,
                 [&] { return pairedRatio(repeating([&] { epoch.run(); }), [] { return numpySeconds(10000); }); });
}
LIRBO_BENCHMARK(epochOf10000PatternsThrough50_30_10);

void epochTenTimesThePatterns(benchmark::State &state) {
    Epoch small(10000), large(100000);
    reportRatio(
        state, 12.0, [&] { large.run(); }, [&] { small.run(); });
}
LIRBO_BENCHMARK(epochTenTimesThePatterns);

}  // namespace
