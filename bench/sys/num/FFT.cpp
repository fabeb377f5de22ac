// The forward real transform against FFTW's real-to-complex transform of the same length, planned by measurement
// (except for the prime length, whose measured plan takes minutes to make). FFTW reads one array and writes another;
// ours transforms in place, so each of its runs first puts the signal, halved as a window would weigh it, into place,
// and the time of that, timed in the same rounds, is taken off again (a multiplication rather than a copy, because
// memmove's time differs more between processors than the transform's). The powers of two have a limit, and so has
// the prime; a length with factors 2 and 5 is there to be seen.

#include "Bench.h"

#include "sys/num/FFT.h"

#include <algorithm>
#include <cmath>
#include <fftw3.h>

namespace {

/// The one copy of the halving that both timers run: inlined into each, its speed followed wherever the compiler and
/// the linker happened to put each copy, and the difference of the two timers with it.
[[gnu::noinline]] void halve(const Array<double> &signal, Array<double> &data) {
    for (long i = 1; i <= signal.size(); ++i)
        data[i] = 0.5 * signal[i];
}

void realFFT(benchmark::State &state) {
    const long n = state.range(0);
    const bool prime = n == 1000003;
    const double limit = (n & (n - 1)) == 0 ? 1.3 : prime ? 5.0 : NO_LIMIT;
    Array<double> signal(n), data(n);
    for (long i = 1; i <= n; ++i)
        signal[i] = std::sin(0.1 * static_cast<double>(i)) + 0.01 * static_cast<double>(i % 17);

    NUMfft_Table table;
    if (!NUMfft_Table_init(table, n)) {
        state.SkipWithError("no table");
        return;
    }
    double *in = fftw_alloc_real(n);
    fftw_complex *out = fftw_alloc_complex(n / 2 + 1);
    fftw_plan forward = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, prime ? FFTW_ESTIMATE : FFTW_MEASURE);
    std::copy(signal.begin(), signal.end(), in);  // planning by measurement overwrites the arrays

    reportFigure(state, limit, [&] {
        const Timer halveAndTransform = repeating([&] {
            halve(signal, data);
            NUMfft_forward(table, data);
            benchmark::DoNotOptimize(data.data());
        });
        const Timer halving = repeating([&] {
            halve(signal, data);
            benchmark::DoNotOptimize(data.data());
        });
        const Timer fftw = repeating([&] {
            fftw_execute(forward);
            benchmark::DoNotOptimize(out);
        });
        return medianOverRounds({halveAndTransform, halving, fftw},
                                [](const std::vector<double> &times) { return (times[0] - times[1]) / times[2]; });
    });

    fftw_destroy_plan(forward);
    fftw_free(out);
    fftw_free(in);
}

}  // namespace

LIRBO_BENCHMARK(realFFT)->RangeMultiplier(2)->Range(64, 1 << 20)->Arg(1000)->Arg(1000003);
