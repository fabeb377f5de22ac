// A formula over a million cells against the same expression written in C++: the formula as its command runs it
// (compiled, optimised, and run over every cell with the implicit x, y and column), the yardstick as a compiled loop
// over the same cells. Both write their results into the cells of a second object, so that every run starts from the
// same values.

#include "Bench.h"

#include "sound/MatrixFormula.h"
#include "sound/Sound.h"

#include "sys/Numbers.h"

#include <cmath>

namespace {

constexpr long numberOfSamples = 1000000;

/// Runs the formula over every cell of me into `target`; `same` is the expression in C++, of the cell's value, its x,
/// its y and its column, inlined into the yardstick's loop.
template <class Same>
void runFormula(benchmark::State &state, Matrix &me, Matrix &target, const char *expression, Same same, double limit) {
    if (!Matrix_formula(me, expression, &target)) {
        state.SkipWithError("the formula does not run");
        return;
    }
    reportRatio(
        state, limit, [&] { (void)Matrix_formula(me, expression, &target); },
        [&] {
            for (long row = 1; row <= me.ny; row++) {
                const double y = me.y1 + static_cast<double>(row - 1) * me.dy;
                const float *cells = &me.z[row][1];
                float *results = &target.z[row][1];
                for (long col = 1; col <= me.nx; col++) {
                    const double x = me.x1 + static_cast<double>(col - 1) * me.dx;
                    results[col - 1] = static_cast<float>(same(cells[col - 1], x, y, col));
                }
            }
            benchmark::DoNotOptimize(target.z[me.ny][me.nx]);
        });
}

/// A million samples at 44100 Hz, repeating a ramp from 0 to 0.999.
Owned<Sound> ramp() {
    auto sound = Sound_createFromDuration(numberOfSamples / 44100.0, 44100.0);
    for (long col = 1; col <= sound->nx; col++)
        sound->z[1][col] = static_cast<float>(0.001 * static_cast<double>(col % 1000));
    return sound;
}

void formulaOverAMillionCells_sine(benchmark::State &state) {
    auto sound = ramp(), target = ramp();
    runFormula(
        state, *sound, *target, "1/2 * sin (2 * pi * 377 * x)",
        [](double, double x, double, long) { return 1.0 / 2.0 * std::sin(2.0 * NUMpi * 377.0 * x); }, 4.0);
}

/// Nothing but arithmetic on the cell and its place in a matrix of a thousand by a thousand.
void formulaOverAMillionCells_arithmetic(benchmark::State &state) {
    auto matrix = Matrix_createSimple(1000, 1000), target = Matrix_createSimple(1000, 1000);
    for (long row = 1; row <= matrix->ny; row++)
        for (long col = 1; col <= matrix->nx; col++)
            matrix->z[row][col] = static_cast<float>(0.001 * static_cast<double>(row * col % 997));
    runFormula(
        state, *matrix, *target, "self * 2 + x * y - col / 3",
        [](double z, double x, double y, long col) { return z * 2.0 + x * y - static_cast<double>(col) / 3.0; }, 4.0);
}

/// Arithmetic in two branches, which the cells of the ramp take in long runs.
void formulaOverAMillionCells_conditional(benchmark::State &state) {
    auto sound = ramp(), target = ramp();
    runFormula(
        state, *sound, *target, "if self > 0.5 then self * 2 + x else self / 3 fi",
        [](double z, double x, double, long) { return z > 0.5 ? z * 2.0 + x : z / 3.0; }, 4.0);
}

/// A formula that reads a neighbouring cell, which keeps it to one cell at a time: the cost of the machine itself.
void formulaOverAMillionCells_neighbour(benchmark::State &state) {
    auto sound = ramp(), target = ramp();
    const float *cells = &sound->z[1][1];
    runFormula(
        state, *sound, *target, "self [col - 1] / 2 + self / 2",
        [cells](double z, double, double, long col) { return (col > 1 ? cells[col - 2] : 0.0) / 2.0 + z / 2.0; },
        NO_LIMIT);
}

}  // namespace

LIRBO_BENCHMARK(formulaOverAMillionCells_sine);
LIRBO_BENCHMARK(formulaOverAMillionCells_arithmetic);
LIRBO_BENCHMARK(formulaOverAMillionCells_conditional);
LIRBO_BENCHMARK(formulaOverAMillionCells_neighbour);
