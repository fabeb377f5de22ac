#pragma once

// Speed is always measured against a yardstick in the same run, so that a figure says something on any machine.

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>

inline constexpr double NO_LIMIT = std::numeric_limits<double>::infinity();

/// The shortest time, in seconds, that `work` takes when it is repeated for a while.
double secondsFor(const std::function<void()> &work);

/// Runs `measure` once and reports the figure that it returns (a ratio, or megabytes) beside its limit.
void reportFigure(benchmark::State &state, double limit, const std::function<double()> &measure);

/// Reports the time of `work` in units of the time of `yardstick`.
void reportRatio(benchmark::State &state, double limit, const std::function<void()> &work,
                 const std::function<void()> &yardstick);

/// Registers a function that reports one figure.
#define LIRBO_BENCHMARK(function) BENCHMARK(function)->Iterations(1)
