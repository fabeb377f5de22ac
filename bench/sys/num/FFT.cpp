// The real transform against FFTW's real-to-complex transform of the same length: a forward and a backward transform
// and the division by n, on either side, so that the repeated work starts from the same signal each time without a
// copy (whose cost would depend on where the arrays happen to lie). FFTW plans by measurement, except for the prime
// length, whose measured plan takes minutes to make.

#include "Bench.h"

#include "sys/num/FFT.h"

#include <algorithm>
#include <cmath>
#include <fftw3.h>

namespace {

void realFFT(benchmark::State &state) {
    const long n = state.range(0);
    const double limit = n > 100000 ? 5.0 : 3.0;
    const double scale = 1.0 / static_cast<double>(n);
    Array<double> data(n);
    for (long i = 1; i <= n; ++i)
        data[i] = std::sin(0.1 * static_cast<double>(i)) + 0.01 * static_cast<double>(i % 17);

    NUMfft_Table table;
    if (!NUMfft_Table_init(table, n)) {
        state.SkipWithError("no table");
        return;
    }
    double *in = fftw_alloc_real(n);
    fftw_complex *out = fftw_alloc_complex(n / 2 + 1);
    const unsigned flags = n > 100000 ? FFTW_ESTIMATE : FFTW_MEASURE;
    fftw_plan forward = fftw_plan_dft_r2c_1d(static_cast<int>(n), in, out, flags);
    fftw_plan backward = fftw_plan_dft_c2r_1d(static_cast<int>(n), out, in, flags);
    std::copy(data.begin(), data.end(), in);  // planning by measurement overwrites the arrays

    reportRatio(
        state, limit,
        [&] {
            NUMfft_forward(table, data);
            NUMfft_backward(table, data);
            for (double &value : data)
                value *= scale;
        },
        [&] {
            fftw_execute(forward);
            fftw_execute(backward);
            for (long i = 0; i < n; ++i)
                in[i] *= scale;
        });

    fftw_destroy_plan(backward);
    fftw_destroy_plan(forward);
    fftw_free(out);
    fftw_free(in);
}

}  // namespace

LIRBO_BENCHMARK(realFFT)->Arg(1024)->Arg(4096)->Arg(1000003);
