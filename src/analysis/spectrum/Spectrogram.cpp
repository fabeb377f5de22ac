/*
 * Creates and describes spectrograms and converts them to and from sounds, spectra and matrices.
 * Time runs along the columns and frequency along the rows, so a frame is a column and a band a
 * row of z. Cells hold powers, whereas sounds and spectra hold amplitudes: the conversions take a
 * square root on the way out and a sum of squares on the way in. Phases are lost on the way in,
 * and no conversion restores them.
 */
#include "analysis/spectrum/Spectrogram.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <algorithm>
#include <cmath>

// Initialised at compile time, so that other static initialisers can rely on it.
constinit const ClassRecord classSpectrogram = ClassRecord::of<Spectrogram, Matrix>();

void Spectrogram::info() const {
    Melder_info("Starting time: {} seconds", Melder_double(xmin));
    Melder_info("Finishing time: {} seconds (duration: {} seconds)", Melder_double(xmax), Melder_double(xmax - xmin));
    Melder_info("Number of time slices (frames): {}", Melder_integer(nx));
    Melder_info("Time step (frame distance): {} seconds", Melder_double(dx));
    Melder_info("First time slice (frame centre) at: {} seconds", Melder_double(x1));
    Melder_info("Minimum frequency: {} Hertz", Melder_double(ymin));
    Melder_info("Maximum frequency: {} Hertz", Melder_double(ymax));
    Melder_info("Number of frequency bands (bins): {}", Melder_integer(ny));
    Melder_info("Frequency step (bin width): {} Hertz", Melder_double(dy));
    Melder_info("First frequency band around (bin centre at): {} Hertz", Melder_double(y1));
}

Owned<Spectrogram> Spectrogram_create(double tmin, double tmax, long nt, double dt, double t1, double fmin, double fmax,
                                      long nf, double df, double f1) {
    auto me = Thing_new<Spectrogram>();
    if (!Matrix_init(*me, tmin, tmax, nt, dt, t1, fmin, fmax, nf, df, f1))
        return Melder_error("Spectrogram not created.");
    return me;
}

Owned<Sound> Spectrogram_to_Sound(const Spectrogram &me, double samplingFrequency) {
    // Written as a negated condition so that NaN is refused as well.
    if (!(samplingFrequency > 0.0 && std::isfinite(samplingFrequency)))
        return Melder_error("(Spectrogram_to_Sound:) The sampling frequency should be positive, not {:.8g} Hz.",
                            samplingFrequency);
    const double dt = 1.0 / samplingFrequency;
    const double numberOfSamples = std::floor((me.xmax - me.xmin) / dt);
    if (!(numberOfSamples >= 1.0))
        return Melder_error("(Spectrogram_to_Sound:) The time domain holds no sample at {:.8g} Hz.", samplingFrequency);
    // The count is checked while still a double, before it is truncated to a long.
    if (!Sound_checkNumberOfSamples(numberOfSamples))
        return nullptr;
    auto thee = Sound_create(me.xmin, me.xmax, NUMtruncate(numberOfSamples), dt, me.xmin + 0.5 * dt);
    if (!thee)
        return nullptr;
    ArrayView<float> samples = thee->z[1];
    for (long i = 1; i <= thee->nx; ++i) {
        const double t = Sampled_getXFromIndex(*thee, i);
        const double rframe = Sampled_getIndexFromX(me, t);
        // Interpolation needs the frame after this one too, hence the strict upper limit; skipped
        // samples are left as Sound_create made them. A spectrogram of one frame can never pass
        // this test.
        if (!(rframe >= 1.0 && rframe < me.nx))
            continue;
        const long iframe = NUMfloor(rframe);
        const double phase = rframe - iframe;
        double value = 0.0;
        for (long band = 1; band <= me.ny; ++band) {
            // Powers are interpolated, not amplitudes: index 3.25 takes 0.75 of frame 3 and 0.25
            // of frame 4, and halfway between powers 0 and 4 the amplitude is √2, not 1.
            const double power = me.z[band][iframe] * (1.0 - phase) + me.z[band][iframe + 1] * phase;
            // The sine runs on absolute time, so it continues without a phase jump from frame to
            // frame.
            value += std::sqrt(power) * std::sin(2.0 * NUMpi * Matrix_getYOfRow(me, band) * t);
        }
        samples[i] = static_cast<float>(value);
    }
    return thee;
}

Owned<Spectrum> Spectrogram_to_Spectrum(const Spectrogram &me, double time) {
    auto thee = Spectrum_create(me.ymax, me.ny);
    if (!thee)
        return nullptr;
    // The bands' own grid replaces the one from Spectrum_create, since the first band centre y1
    // need not lie at 0 Hz.
    thee->xmin = me.ymin;
    thee->xmax = me.ymax;
    thee->dx = me.dy;
    thee->x1 = me.y1;
    const double rframe = std::clamp(Sampled_getIndexFromX(me, time), 1.0, static_cast<double>(me.nx));
    // Infinite indices have been clamped by now, but NaN passes through the clamp; it selects
    // frame 1 instead of being converted to an integer. Index 3.9 selects frame 3.
    const long iframe = std::isfinite(rframe) ? NUMtruncate(rframe) : 1;
    for (long band = 1; band <= me.ny; ++band) {
        const double power = me.z[band][iframe];
        if (power < 0.0) {
            Melder_error("Negative values in spectrogram.");
            return Melder_error("(Spectrogram_to_Spectrum:) Not performed.");
        }
        thee->z[1][band] = static_cast<float>(std::sqrt(power));
    }
    return thee;
}

Owned<Spectrogram> Spectrum_to_Spectrogram(const Spectrum &me) {
    auto thee = Spectrogram_create(0.0, 1.0, 1, 1.0, 0.5, me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        const double re = me.z[1][i], im = me.z[2][i];
        // A bin of 3 + 4i becomes a power of 25, from which Spectrogram_to_Spectrum gets back the
        // amplitude 5.
        thee->z[i][1] = static_cast<float>(re * re + im * im);
    }
    return thee;
}

Owned<Matrix> Spectrogram_to_Matrix(const Spectrogram &me) {
    return Matrix_copyAsMatrix(me);
}

Owned<Spectrogram> Matrix_to_Spectrogram(const Matrix &me) {
    auto thee = Thing_new<Spectrogram>();
    // Assigns only the Matrix part, so the new object remains a Spectrogram. The name is cleared
    // afterwards, because the assignment would overwrite an earlier reset.
    static_cast<Matrix &>(*thee) = me;
    thee->name.reset();
    return thee;
}
