// The conversions between a sound and its spectrum by the real Fourier transform.

#include "analysis/spectrum/Spectrum.h"

#include "sound/signal/FourierTables.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <cmath>

Owned<Spectrum> Sound_to_Spectrum(const Sound &me, bool fast) {
    const long n = fast ? Sound_powerOfTwoAtLeast(std::max(me.nx, 2L)) : me.nx;
    auto table = Sound_fourierTable(n);
    if (!table)
        return nullptr;
    Array<float> data(n);
    std::copy(me.z[1].begin(), me.z[1].end(), data.begin());
    NUMfft_forward(*table, data);

    const long numberOfBins = n / 2 + 1;
    // The bins are scaled by the sampling period as a float, and are 1 / (n T) apart.
    if (!std::isfinite(static_cast<float>(me.dx)) || !(1.0 / (n * me.dx) > 0.0) || !std::isfinite(1.0 / (n * me.dx)))
        return Melder_error("The sampling period of the Sound ({} s) is too long or too short for a spectrum.",
                            Melder_double(me.dx));
    auto thee = Spectrum_create(0.5 / me.dx, numberOfBins);
    if (!thee)
        return nullptr;
    thee->dx = 1.0 / (n * me.dx);  // for odd n the last bin lies half a bin below the Nyquist frequency
    // The scaling by the sampling period is a float product, as the bins are floats.
    const float scaling = static_cast<float>(me.dx);
    ArrayView<float> re = thee->z[1], im = thee->z[2];
    re[1] = scaling * data[1];
    im[1] = 0.0f;
    for (long k = 2; k < numberOfBins; ++k) {
        re[k] = scaling * data[2 * k - 2];
        im[k] = scaling * data[2 * k - 1];
    }
    if (n % 2 == 0) {
        re[numberOfBins] = scaling * data[n];
        im[numberOfBins] = 0.0f;
    } else if (n > 1) {
        re[numberOfBins] = scaling * data[n - 1];
        im[numberOfBins] = scaling * data[n];
    }
    return thee;
}

Owned<Sound> Spectrum_to_Sound(const Spectrum &me) {
    if (me.x1 != 0.0)
        return Melder_error("A Fourier-transformable Spectrum must have a first frequency of 0 Hz, not {:.8g} Hz.",
                            me.x1);
    if (!(me.dx > 0.0 && std::isfinite(me.dx)))
        return Melder_error("A Fourier-transformable Spectrum must have a positive bin width, not {:.8g} Hz.", me.dx);
    const ArrayView<const float> re = me.z[1], im = me.z[2];
    const long nx = me.nx;
    // A single bin is the spectrum of a single sample.
    const bool odd = nx == 1 || im[nx] != 0.0f || me.x1 + (nx - 1) * me.dx < me.xmax - 0.25 * me.dx;
    const long n = odd ? 2 * nx - 1 : 2 * nx - 2;
    const double samplingPeriod = 1.0 / (n * me.dx);
    // The bins are scaled by the bin width as a float.
    if (!std::isfinite(static_cast<float>(me.dx)) || !(samplingPeriod > 0.0 && std::isfinite(samplingPeriod)))
        return Melder_error("The bin width of the Spectrum ({} Hz) is too large or too small for a sound.",
                            Melder_double(me.dx));
    auto thee = Sound_create(0.0, 1.0 / me.dx, n, samplingPeriod, 0.5 * samplingPeriod);
    if (!thee)
        return nullptr;
    auto table = Sound_fourierTable(n);
    if (!table)
        return nullptr;

    // The bins in the half-complex order of the transform, scaled by the bin width (a float product, as the bins are).
    const float scaling = static_cast<float>(me.dx);
    ArrayView<float> amp = thee->z[1];
    amp[1] = scaling * re[1];
    for (long i = 2; i < nx; ++i) {
        amp[2 * i - 2] = scaling * re[i];
        amp[2 * i - 1] = scaling * im[i];
    }
    if (odd) {
        if (n > 1) {
            amp[n - 1] = scaling * re[nx];
            amp[n] = scaling * im[nx];
        }
    } else {
        amp[n] = scaling * re[nx];
    }
    NUMfft_backward(*table, amp);
    return thee;
}
