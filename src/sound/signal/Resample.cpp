#include "sound/signal/Resample.h"

#include "sound/signal/FourierTables.h"
#include "sys/melder/Error.h"
#include "sys/num/Interpolation.h"

#include <cmath>

namespace {

/// Zeros on either side of the samples, which keep the circular wrap-around of the filtering off the signal.
constexpr long antiWrapSamples = 1000;

/// Where coefficient k of the packing "0 Hz, Nyquist, then (re, im) pairs" lies in the table's packing "0 Hz, (re,
/// im) pairs, Nyquist".
long tableIndex(long k, long nfft) {
    return k == 1 ? 1 : k == 2 ? nfft : k - 1;
}

/// My samples low-pass filtered below upfactor times my Nyquist frequency, on my grid.
Owned<Sound> lowPassed(const Sound &me, double upfactor) {
    const long nfft = Sound_powerOfTwoAtLeast(me.nx + 2 * antiWrapSamples);
    NUMfft_Table *table = Sound_fourierTable(nfft);
    auto filtered = Sound_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!table || !filtered)
        return nullptr;
    Array<double> data(nfft);
    for (long i = 1; i <= me.nx; ++i)
        data[antiWrapSamples + i] = me.z[1][i];
    NUMfft_forward(*table, data);
    for (long k = std::max(NUMfloor(nfft * upfactor), 1L); k <= nfft; ++k)
        data[tableIndex(k, nfft)] = 0.0;
    data[tableIndex(2, nfft)] = 0.0;
    NUMfft_backward(*table, data);
    const float scale = 1.0f / nfft;
    for (long i = 1; i <= me.nx; ++i)
        filtered->z[1][i] = static_cast<float>(data[antiWrapSamples + i] * scale);
    return filtered;
}

}  // namespace

Owned<Sound> Sound_upsample(const Sound &me) {
    const long nfft = Sound_powerOfTwoAtLeast(me.nx + 2 * antiWrapSamples);
    NUMfft_Table *table = Sound_fourierTable(nfft);
    if (!table)
        return nullptr;
    Array<double> spectrum(nfft);
    for (long i = 1; i <= me.nx; ++i)
        spectrum[antiWrapSamples + i] = me.z[1][i];
    NUMfft_forward(*table, spectrum);
    const long imin = NUMtruncate(nfft * 0.95);
    for (long k = imin + 1; k <= nfft; ++k)
        spectrum[tableIndex(k, nfft)] *= static_cast<double>(nfft - k) / (nfft - imin);
    spectrum[tableIndex(2, nfft)] = 0.0;
    // The same coefficients in a transform of twice the length, whose upper half is zero.
    Array<double> data(2 * nfft);
    std::copy(spectrum.begin(), spectrum.begin() + (nfft - 1), data.begin());
    NUMfft_Table *doubleTable = Sound_fourierTable(2 * nfft);
    auto thee = Sound_create(me.xmin, me.xmax, 2 * me.nx, 0.5 * me.dx, me.x1);
    if (!doubleTable || !thee)
        return nullptr;
    NUMfft_backward(*doubleTable, data);
    const float scale = 1.0f / nfft;
    for (long i = 1; i <= 2 * me.nx; ++i)
        thee->z[1][i] = static_cast<float>(data[2 * antiWrapSamples + i] * scale);
    return thee;
}

Owned<Sound> Sound_resample(const Sound &me, double samplingFrequency, long precision) {
    const double upfactor = samplingFrequency * me.dx;
    const long numberOfSamples = NUMround((me.xmax - me.xmin) * samplingFrequency);
    if (std::fabs(upfactor - 2.0) < 1e-6)
        return Sound_upsample(me);
    if (std::fabs(upfactor - 1.0) < 1e-6)
        return Data_copy(me);
    if (numberOfSamples < 1)
        return Melder_error("Cannot resample to 0 samples.");
    auto thee = Sound_create(me.xmin, me.xmax, numberOfSamples, 1.0 / samplingFrequency,
                             0.5 * ((me.xmin + me.xmax) - (numberOfSamples - 1) / samplingFrequency));
    if (!thee)
        return nullptr;
    Owned<Sound> filtered;
    if (upfactor < 1.0 && !(filtered = lowPassed(me, upfactor)))
        return nullptr;
    const Sound &source = filtered ? *filtered : me;
    ArrayView<const float> from = source.z[1];
    ArrayView<float> to = thee->z[1];
    for (long j = 1; j <= numberOfSamples; ++j) {
        const double index = ((j - 1) * thee->dx + thee->x1 - source.x1) / source.dx + 1.0;
        if (precision <= 1) {
            const long left = NUMfloor(index);
            const double fraction = index - left;
            to[j] = left < 1 || left >= source.nx
                        ? 0.0f
                        : static_cast<float>((1.0 - fraction) * from[left] + fraction * from[left + 1]);
        } else {
            to[j] = static_cast<float>(NUMinterpolate_sinc_f(from, index, precision));
        }
    }
    return thee;
}
