// A formula over a million cells against the same expression written in C++, each writing every cell of a row of
// samples: the formula as a formula command runs it (compiled once, optimised, run per cell with the implicit x),
// the yardstick as a compiled loop.

#include "Bench.h"

#include "formula/Formula.h"

#include "sys/Array.h"
#include "sys/Numbers.h"

#include <cmath>

extern const ClassRecord classBenchSamples;

namespace {

constexpr long numberOfSamples = 1000000;
constexpr double x1 = 0.5 / 44100.0, dx = 1.0 / 44100.0;

/// One row of samples at 44100 Hz, as a sound offers them to formulas.
struct BenchSamples : Data {
    THING_CLASS(BenchSamples)
    Array<double> z{numberOfSamples};
    std::optional<double> xOfColumn(long col) const override { return x1 + static_cast<double>(col - 1) * dx; }
    std::optional<double> valueAtColumn(long col) const override {
        return col >= 1 && col <= numberOfSamples ? z[col] : 0.0;
    }
};

/// Runs the formula over every sample, as the formula command of a sound does; `same` is the expression in C++, of the
/// sample and its x, inlined into the yardstick's loop.
template <class Same>
void runFormula(benchmark::State &state, BenchSamples &samples, const char *expression, Same same, double limit) {
    auto formula = Formula_compile(nullptr, &samples, expression, FormulaType::NUMERIC, true);
    if (!formula) {
        state.SkipWithError("the formula does not compile");
        return;
    }
    Array<double> result(numberOfSamples);
    reportRatio(
        state, limit,
        [&] {
            for (long col = 1; col <= numberOfSamples; col++)
                if (!Formula_run(*formula, 1, col, &result[col], nullptr))
                    return;
            benchmark::DoNotOptimize(result[numberOfSamples]);
        },
        [&] {
            for (long col = 1; col <= numberOfSamples; col++)
                result[col] = same(samples.z[col], x1 + static_cast<double>(col - 1) * dx);
            benchmark::DoNotOptimize(result[numberOfSamples]);
        });
}

void formulaOverAMillionCells_sine(benchmark::State &state) {
    BenchSamples samples;
    runFormula(
        state, samples, "1/2 * sin (2 * pi * 377 * x)",
        [](double, double x) { return 1.0 / 2.0 * std::sin(2.0 * NUMpi * 377.0 * x); }, 4.0);
}

/// Nothing but arithmetic and the current sample, to show the cost of the machine itself.
void formulaOverAMillionCells_arithmetic(benchmark::State &state) {
    BenchSamples samples;
    for (long col = 1; col <= numberOfSamples; col++)
        samples.z[col] = 0.001 * static_cast<double>(col % 1000);
    runFormula(
        state, samples, "if self > 0.5 then self * 2 + x else self / 3 fi",
        [](double z, double x) { return z > 0.5 ? z * 2.0 + x : z / 3.0; }, NO_LIMIT);
}

}  // namespace

constinit const ClassRecord classBenchSamples = ClassRecord::of<BenchSamples, Data>();

LIRBO_BENCHMARK(formulaOverAMillionCells_sine);
LIRBO_BENCHMARK(formulaOverAMillionCells_arithmetic);
