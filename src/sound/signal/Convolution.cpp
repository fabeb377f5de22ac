/*
 * Combines two sounds of equal sampling period into a new one. Convolution goes through a Fourier
 * transform padded to hold the full result, while cross-correlation sums products directly at each
 * lag, so its cost grows with the number of lags times the length of the sounds. Both return null
 * with a message if the periods differ at all, since the comparison is exact.
 */
#include "sound/signal/Convolution.h"

#include "sound/signal/FourierTables.h"
#include "sys/melder/Error.h"

#include <cmath>

Owned<Sound> Sounds_convolve(const Sound &me, const Sound &thee) {
    if (me.dx != thee.dx)
        return Melder_error("Sounds_convolve: sampling frequencies do not match.");
    // The full result has n3 samples, and a transform at least that long keeps its tail from
    // wrapping round onto its start. Lengths 1000 and 500 give 1499, hence 2048.
    const long n3 = me.nx + thee.nx - 1, nfft = Sound_powerOfTwoAtLeast(n3);
    auto table = Sound_fourierTable(nfft);
    auto him = Sound_create(me.xmin + thee.xmin, me.xmax + thee.xmax, n3, me.dx, me.x1 + thee.x1);
    if (!table || !him)
        return nullptr;
    // The sounds fill only the start of these arrays; the rest must be zero for the padding to
    // work.
    Array<double> a(nfft), b(nfft);
    std::copy(me.z[1].begin(), me.z[1].end(), a.begin());
    std::copy(thee.z[1].begin(), thee.z[1].end(), b.begin());
    NUMfft_forward(*table, a);
    NUMfft_forward(*table, b);
    // The spectrum is packed: the real value at frequency 0 comes first, then pairs of real and
    // imaginary parts, and for an even length the real value at the highest frequency last. The
    // two real ones are multiplied outside the loop.
    b[1] *= a[1];
    for (long k = 2; k + 1 <= nfft; k += 2) {
        const double re = b[k] * a[k] - b[k + 1] * a[k + 1], im = b[k + 1] * a[k] + b[k] * a[k + 1];
        b[k] = re;
        b[k + 1] = im;
    }
    if (nfft % 2 == 0 && nfft > 1)
        b[nfft] *= a[nfft];
    NUMfft_backward(*table, b);
    // Forward and backward transforms together multiply by nfft, which is divided out here.
    for (long i = 1; i <= n3; ++i)
        him->z[1][i] = static_cast<float>(b[i] / nfft);
    return him;
}

Owned<Sound> Sounds_crossCorrelation(const Sound &me, const Sound &thee, double tmin, double tmax, bool normalize) {
    if (me.dx != thee.dx)
        return Melder_error("(Sounds_crossCorrelation:) Sampling frequencies do not match.");
    double dphase = (thee.x1 - me.x1) / me.dx;
    // Keeps a fraction from 0 up to 1, also for negative differences. With a fraction of 0.3, a
    // step of 1 ms and a window from -2 to 2 ms, i1 is -2 and i2 is 1: four lags from -1.7 to 1.3
    // ms.
    dphase -= std::floor(dphase);
    const long i1 = NUMceiling(tmin / me.dx - dphase), i2 = NUMfloor(tmax / me.dx - dphase);
    const long n = i2 - i1 + 1;
    if (n < 1)
        return Melder_error("(Sounds_crossCorrelation:) Window too small.");
    auto him = Sound_create(tmin, tmax, n, me.dx, (i1 + dphase) * me.dx);
    if (!him)
        return nullptr;
    ArrayView<const float> x = me.z[1], y = thee.z[1];
    ArrayView<float> r = him->z[1];
    for (long i = 1; i <= n; ++i) {
        const long shift = i - 1 + i1;
        // The bounds keep both indices inside their sounds. At a shift of -2, j starts at 3, where
        // shift + j is 1.
        for (long j = std::max(1L, 1 - shift); j <= me.nx && shift + j <= thee.nx; ++j)
            r[i] += x[j] * y[shift + j];  // accumulated in the float sample
    }
    if (!normalize) {
        for (float &value : r)
            value = static_cast<float>(value * me.dx);
        return him;
    }
    double power1 = 0.0, power2 = 0.0;
    for (const float value : x)
        power1 += static_cast<double>(value) * value;
    for (const float value : y)
        power2 += static_cast<double>(value) * value;
    // With a silent sound the sums are left as they are, which avoids dividing by zero. Otherwise
    // the values lie between -1 and 1, apart from rounding.
    if (power1 != 0.0 && power2 != 0.0) {
        const double factor = 1.0 / (std::sqrt(power1) * std::sqrt(power2));
        for (float &value : r)
            value = static_cast<float>(value * factor);
    }
    return him;
}
