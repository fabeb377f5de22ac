/*
 * Builds one-channel pressure signals, converts them to and from matrices, and reports their
 * loudness and statistics. The functions that make a sound work out a time grid and end in
 * Sound_create, which passes a failure of Matrix_init on as null. The samples sit in row 1 of the
 * matrix, indexed from 1, and the loudness measures rest on the sum of their squares. The text
 * report makes its own passes over the samples instead of calling those measures.
 */
#include "sound/Sound.h"

#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <cmath>

constinit const ClassRecord classSound = ClassRecord::of<Sound, Vector>();

namespace {

constexpr double airImpedanceFactor = 400.0;  // ρc of air, in kg m⁻² s⁻¹
constexpr double auditoryThreshold = 4e-10;   // (2·10⁻⁵ Pa)², the reference of the dB scale
constexpr double referenceIntensity_W_m2 = 1e-12;

// In the order of the values of Sound_WINDOW, 0 to 11.
constexpr const char *windowNames[] = {"Rectangular", "Triangular", "Parabolic", "Hanning",   "Hamming", "Gaussian1",
                                       "Gaussian2",   "Gaussian3",  "Gaussian4", "Gaussian5", "Kaiser1", "Kaiser2"};

double sumOfSquares(const Sound &me) {
    double sum = 0.0;
    for (const float value : me.z[1])
        sum += static_cast<double>(value) * value;
    return sum;
}

}  // namespace

constinit const Enumeration Sound_WINDOW_names{"Sound_WINDOW", windowNames};

void Sound::info() const {
    Data::info();  // NOLINT(bugprone-parent-virtual-call): a time domain replaces the matrix lines
    Melder_info("Time domain:\n   Starting time: {} seconds\n   Finishing time: {} seconds\n   Total duration: {} "
                "seconds",
                Melder_double(xmin), Melder_double(xmax), Melder_double(xmax - xmin));
    Melder_info("Time sampling:\n   Number of samples: {}\n   Sampling period: {} seconds\n   Sampling frequency: {} "
                "Hz\n   First sample centred at: {} seconds",
                nx, Melder_double(dx), Melder_single(1.0 / dx), Melder_double(x1));
    // Seeding with the first sample requires nx to be at least 1, which holds for a sound made by
    // Sound_create.
    double minimum = z[1][1], maximum = z[1][1], sum = 0.0, sumOfSquares = 0.0;
    for (const float value : z[1]) {
        minimum = std::min(minimum, static_cast<double>(value));
        maximum = std::max(maximum, static_cast<double>(value));
        sum += value;
        sumOfSquares += static_cast<double>(value) * value;
    }
    Melder_info("Amplitude:\n   Minimum: {} Pascal", Melder_single(minimum));
    Melder_info("   Maximum: {} Pascal", Melder_single(maximum));
    const double mean = sum / nx;
    Melder_info("   Mean: {} Pascal", Melder_single(mean));
    Melder_info("   Root-mean-square: {} Pascal", Melder_single(std::sqrt(sumOfSquares / nx)));
    const double energy = sumOfSquares * dx;
    Melder_info("Total energy: {} Pascal^2 sec (energy in air: {} Joule/m^2)", Melder_single(energy),
                Melder_single(energy / airImpedanceFactor));
    // Dividing by nx * dx makes dx cancel, so this is the mean square over 400, as in
    // Sound_getPowerInAir, even where the time domain is longer than the samples.
    const double power = energy / airImpedanceFactor / (nx * dx);
    if (power == 0.0)
        Melder_info("Mean power (intensity) in air: {:.8g} Watt/m^2", power);
    else
        Melder_info("Mean power (intensity) in air: {:.8g} Watt/m^2 = {:.4g} dB", power,
                    10.0 * std::log10(power / referenceIntensity_W_m2));
    // The deviations need the finished mean, hence a second pass; dividing by nx - 1 is why a
    // single sample gets no line.
    if (nx >= 2) {
        double sumOfDeviations = 0.0;
        for (const float value : z[1])
            sumOfDeviations += (value - mean) * (value - mean);
        Melder_info("Standard deviation: {:.8g} Pascal\n", std::sqrt(sumOfDeviations / (nx - 1)));
    }
}

Owned<Sound> Sound_create(double xmin, double xmax, long nx, double dx, double x1) {
    auto me = Thing_new<Sound>();
    if (!Matrix_init(*me, xmin, xmax, nx, dx, x1, 1, 1, 1, 1, 1))
        return nullptr;
    return me;
}

bool Sound_checkNumberOfSamples(double numberOfSamples) {
    // Written as a negated comparison so that a NaN, which compares false with everything, is
    // refused too.
    if (!(numberOfSamples <= Sound_maximumNumberOfSamples))
        return Melder_error("A Sound cannot have {} samples; the maximum is {} samples.",
                            Melder_bigInteger(numberOfSamples), Melder_bigInteger(Sound_maximumNumberOfSamples));
    return true;
}

Owned<Sound> Sound_createFromDuration(double duration, double samplingFrequency) {
    // A duration of 0.01 s at 44100 Hz gives 441 samples, the first centred at 0.5 / 44100 s.
    return Sound_create(0.0, duration, NUMround(duration * samplingFrequency), 1.0 / samplingFrequency,
                        0.5 / samplingFrequency);
}

Owned<Sound> Sound_createSimple(double xmin, double xmax, double samplingFrequency) {
    return Sound_create(xmin, xmax, NUMround((xmax - xmin) * samplingFrequency), 1.0 / samplingFrequency,
                        xmin + 0.5 / samplingFrequency);
}

void Sound_setSamplingFrequency(Sound &me, double samplingFrequency) {
    // nx stays fixed, so the duration changes: 1000 samples set to 500 Hz last 2 s from xmin.
    me.dx = 1.0 / samplingFrequency;
    me.x1 = me.xmin + 0.5 / samplingFrequency;
    me.xmax = me.xmin + me.nx / samplingFrequency;
}

Owned<Sound> Matrix_to_Sound(const Matrix &me, long row) {
    auto thee = Sound_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!thee)
        return nullptr;
    // With ny = 3, row -1 becomes 3 and -3 becomes 1; 0 and -5 end up at 1 after the clamp.
    if (row < 0)
        row += me.ny + 1;
    row = std::clamp(row, 1L, me.ny);
    std::copy(me.z[row].begin(), me.z[row].end(), thee->z[1].begin());
    return thee;
}

Owned<Matrix> Sound_to_Matrix(const Sound &me) {
    return Matrix_copyAsMatrix(me);
}

double Sound_getEnergyInAir(const Sound &me) {
    return sumOfSquares(me) * me.dx / airImpedanceFactor;
}

double Sound_getPowerInAir(const Sound &me) {
    return sumOfSquares(me) / me.nx / airImpedanceFactor;
}

double Sound_getIntensity_dB(const Sound &me) {
    const double sum = sumOfSquares(me);
    // The threshold is 400 times the 1e-12 W/m² reference used in info, so both give the same
    // level.
    return sum == 0.0 ? NUMundefined : 10.0 * std::log10(sum / me.nx / auditoryThreshold);
}

const char *Sound_windowShapeName(int windowShape) {
    // These codes are not those of Sound_WINDOW: 1 is Hamming here but triangular there.
    static constexpr const char *names[] = {"Square (rectangular)",   "Hamming (raised sine-squared)",
                                            "Bartlett (triangular)",  "Welch (parabolic)",
                                            "Hanning (sine-squared)", "Gaussian"};
    return windowShape >= 0 && windowShape <= 5 ? names[windowShape] : "(unknown)";
}
