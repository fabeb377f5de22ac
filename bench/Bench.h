#pragma once

// Speed is always measured against a yardstick in the same run, so that a figure says something on any machine. The
// work and its yardstick are timed alternately, round after round, and the figure is the median of the rounds' ratios,
// so that a moment in which the machine is busy with something else spoils a round or two and not the figure.

#include <benchmark/benchmark.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

inline constexpr double NO_LIMIT = std::numeric_limits<double>::infinity();

/// The shortest time, in seconds, that `work` takes when it is repeated for a while.
double secondsFor(const std::function<void()> &work);

/// Something timed once a round: runs and returns the seconds that one run of its work took.
using Timer = std::function<double()>;

/// A timer that repeats `work` as often as makes a round of it last some milliseconds (the count is found at its first
/// round) and returns the time of one run.
Timer repeating(std::function<void()> work);

/// A measured figure: the median over rounds and the least and greatest of the rounds' figures, which show how far a
/// single round could be trusted. A figure measured once has no spread.
struct Figure {
    double median = 0.0, lowest = 0.0, highest = 0.0;
    Figure() = default;
    // NOLINTNEXTLINE(google-explicit-constructor): a figure measured once is its number
    Figure(double once) : median(once), lowest(once), highest(once) {}
    Figure(double median, double lowest, double highest) : median(median), lowest(lowest), highest(highest) {}
};

/// Runs the timers one after the other, round after round (after a round that warms them up: at least seven and as
/// many as fit in about a second, at most 31), and returns the median and the spread over the rounds of what `figure`
/// makes of the times of a round, in the order of the timers.
Figure medianOverRounds(const std::vector<Timer> &timers,
                        const std::function<double(const std::vector<double> &)> &figure);

/// The median and the spread over alternating rounds of the time of `work` divided by the time of `yardstick`.
Figure pairedRatio(const Timer &work, const Timer &yardstick);

/// Runs `measure` once and reports the figure that it returns (a ratio, or megabytes) beside its limit, with the
/// spread of its rounds.
void reportFigure(benchmark::State &state, double limit, const std::function<Figure()> &measure);

/// Reports the time of `work` in units of the time of `yardstick`, as `pairedRatio` of their repeating timers.
void reportRatio(benchmark::State &state, double limit, const std::function<void()> &work,
                 const std::function<void()> &yardstick);

/// The number of seconds that a shell command prints (a program that times its own work, such as a yardstick in the
/// system's Python, whose start-up then does not count); 0 when it could not be run or printed no number.
double secondsPrintedBy(const std::string &command);

/// A yardstick in Debian's Python that times its own work, so that its start-up and its setup do not count.
struct PythonYardstick {
    std::string environment;  ///< what stands before the interpreter on the command line: `pythonOneThread`, ...
    std::string setup;        ///< lines run once before the timing, each ending in a newline
    std::string timed;        ///< the lines that are timed, each ending in a newline
    int runs = 3;
    std::string printed = "best";  ///< the expression printed, of `best`: the shortest run, in seconds
};
/// The numeric libraries of Python on one thread, as the program computes.
inline constexpr const char *pythonOneThread = "OPENBLAS_NUM_THREADS=1 OMP_NUM_THREADS=1 MKL_NUM_THREADS=1";
/// Without the variables that keep an older OpenBLAS from its wrong kernels, which slow a current numpy.
inline constexpr const char *pythonCurrentOpenBlas = "env -u OPENBLAS_CORETYPE -u OPENBLAS_L2_SIZE";
/// What the yardstick prints: by default the shortest of its runs in seconds; 0 when it could not be run.
double pythonBestOf(const PythonYardstick &yardstick);

/// The number that a child process of the benchmarks prints; negative when it could not be run, printed no number or
/// failed.
double numberPrintedByChild(const std::string &command);

/// A new home folder for the child processes of a benchmark: from then on HOME names it, and XDG_RUNTIME_DIR too, so
/// that no running copy of the program is seen; the toolkit runs offscreen unless the environment names a platform,
/// and without its warnings. The folder is removed, with what the children left in it, when this ends.
class ChildHome {
public:
    ChildHome();
    ~ChildHome();
    ChildHome(const ChildHome &) = delete;
    ChildHome &operator=(const ChildHome &) = delete;
    /// False if no folder could be made; the environment is then left as it was.
    bool made() const { return !path_.empty(); }

private:
    std::string path_;
};

/// Registers a function that reports one figure.
#define LIRBO_BENCHMARK(function) BENCHMARK(function)->Iterations(1)
