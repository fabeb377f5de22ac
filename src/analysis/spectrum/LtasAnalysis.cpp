// Long-term average spectra of spectra, of whole sounds, and of the periods between glottal pulses.

#include "analysis/spectrum/Ltas.h"

#include "sound/SampledStatistics.h"
#include "sound/SoundEditing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <cmath>

namespace {

// Zero and undefined energy both become the silent level, so the logarithm never gets a 0. An
// energy of 100 times the threshold gives 20 dB.
double levelOf(double energy) {
    return energy == 0.0 || !NUMdefined(energy) ? Spectrum_silentLevel_dB
                                                : 10.0 * std::log10(energy / Spectrum_auditoryThreshold);
}

}  // namespace

Owned<Ltas> Spectrum_to_Ltas(const Spectrum &me, double bandWidth) {
    if (!(bandWidth > me.dx))
        return Melder_error("Bandwidth must be greater than {:f}.", me.dx);
    // Rounding up lets the last band stick out past the domain: 0..5000 Hz in bands of 300 Hz
    // gives 17 bands, the last from 4800 to 5100 Hz.
    const long numberOfBands = NUMceiling((me.xmax - me.xmin) / bandWidth);
    auto thee = Ltas_create(numberOfBands, bandWidth);
    if (!thee)
        return nullptr;
    // Ltas_create starts its bands at 0 Hz, so the domain and the first centre are replaced by
    // values that follow the spectrum.
    thee->xmin = me.xmin;
    thee->xmax = me.xmax;
    thee->x1 = me.xmin + 0.5 * bandWidth;
    for (long iband = 1; iband <= numberOfBands; ++iband) {
        const double fmin = me.xmin + (iband - 1) * bandWidth, fmax = fmin + bandWidth;
        const double meanPowerDensity = Sampled_getMean(me, fmin, fmax, 0, Spectrum_UNIT_POWER_DENSITY, false);
        thee->z[1][iband] = static_cast<float>(levelOf(meanPowerDensity * me.dx));
    }
    return thee;
}

Owned<Ltas> Spectrum_to_Ltas_1to1(const Spectrum &me) {
    auto thee = Thing_new<Ltas>();
    if (!Matrix_init(*thee, me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, 1.0, 1, 1.0, 1.0))
        return Melder_error("Ltas not created.");
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = static_cast<float>(me.valueAtSample(i, 0, Spectrum_UNIT_DB));
    return thee;
}

Owned<Ltas> Sound_to_Ltas(const Sound &me, double bandWidth) {
    auto spectrum = Sound_to_Spectrum(me, true);
    if (!spectrum)
        return nullptr;
    auto thee = Spectrum_to_Ltas(*spectrum, bandWidth);
    if (!thee)
        return nullptr;
    // The padding with zeros spread the sound's energy over more bins than it has samples.
    const double correction_dB = -10.0 * std::log10(me.nx * spectrum->dx * me.dx);
    // With N points after padding the bin width is 1 / (N * me.dx), so the product inside the
    // logarithm is me.nx / N. If 3000 samples were padded to 4096 it is about 0.732 and each level
    // rises by 1.35 dB; without padding the correction is 0.
    for (float &level : thee->z[1])
        level = static_cast<float>(level + correction_dB);
    return thee;
}

namespace {

/// The periods around the pulses 2 .. nt − 1 that pass the period criteria, each as a one-period spectrum.
class PeriodWalk {
public:
    PeriodWalk(const PointProcess &pulses, const Sound &sound, double shortestPeriod, double longestPeriod,
               double maximumPeriodFactor)
        : pulses_(pulses), sound_(sound), shortestPeriod_(shortestPeriod), longestPeriod_(longestPeriod),
          maximumPeriodFactor_(maximumPeriodFactor) {}

    // Each period needs a neighbouring pulse on both sides, so 3 pulses are the minimum. Callers
    // ask this before they create the ProgressScope; a walk without accepted periods ends in the
    // same message.
    static bool hasPeriods(const PointProcess &pulses) {
        if (pulses.nt - 2 < 1)
            return Melder_error("Cannot compute an Ltas if there are no periods in the point process.");
        return true;
    }

    /// Calls `take` with the spectrum of every period that counts; the number of them, or -1 after a message.
    template <class Take>
    long run(Take take) {
        // Starts from the number of inner pulses and loses one for each rejected period. When -1
        // is returned, take may already have run for earlier periods, so callers must drop what
        // they gathered.
        long numberOfPeriods = pulses_.nt - 2;
        for (long i = 2; i < pulses_.nt; ++i) {
            if (!Melder_progress(static_cast<double>(i) / pulses_.nt,
                                 "Sound & PointProcess: To Ltas: pulse {} out of {}", i, pulses_.nt))
                return -1;
            const double left = pulses_.t[i] - pulses_.t[i - 1], right = pulses_.t[i + 1] - pulses_.t[i];
            const double factor = std::max(left / right, right / left);
            // The condition is negated as a whole, so that a NaN factor, which arises when left
            // and right are both 0, also rejects the period.
            if (!(left >= shortestPeriod_ && left <= longestPeriod_ && right >= shortestPeriod_ &&
                  right <= longestPeriod_ && factor <= maximumPeriodFactor_)) {
                --numberOfPeriods;
                continue;
            }
            // The part reaches halfway to each neighbour: a pulse at 1.000 s with 0.010 s before
            // it and 0.012 s after it gives 0.995..1.006 s, as long as the mean of the two
            // distances.
            auto period = Sound_extractPart(sound_, pulses_.t[i] - 0.5 * left, pulses_.t[i] + 0.5 * right,
                                            Sound_WINDOW::rectangular, 1.0, false);
            if (!period)
                return -1;
            // Without padding the bins are spaced by 1 over the length of the part, which puts
            // harmonic j - 1 in bin j.
            auto spectrum = Sound_to_Spectrum(*period, false);
            if (!spectrum)
                return -1;
            take(*spectrum);
        }
        if (numberOfPeriods < 1) {
            Melder_error("Cannot compute an Ltas if there are no periods in the point process.");
            return -1;
        }
        return numberOfPeriods;
    }

private:
    const PointProcess &pulses_;
    const Sound &sound_;
    double shortestPeriod_, longestPeriod_, maximumPeriodFactor_;
};

/// Each undefined band takes the straight line in frequency between its nearest defined neighbours, or the value of
/// the one neighbour there is; the bands below include those filled before.
bool fillEmptyBands(Ltas &me) {
    ArrayView<float> level = me.z[1];
    Array<char> wasDefined(me.nx);
    for (long i = 1; i <= me.nx; ++i)
        wasDefined[i] = NUMdefined(level[i]);
    // The nearest band below with a value and the nearest band above that had one only move up: one walk.
    long below = 0, above = 1;
    // The loop header updates below before it raises i, so below may be a band that was filled
    // just now. With levels 10, empty, empty, 40, band 2 gets 10 + 30 / 3 = 20; band 3 then lies
    // halfway between 20 and 40 and gets 30, still on the same line.
    for (long i = 1; i <= me.nx; below = NUMdefined(level[i]) ? i : below, ++i) {
        if (wasDefined[i])
            continue;
        if (above <= i)
            for (above = i + 1; above <= me.nx && !wasDefined[above];)
                ++above;
        const bool haveBelow = below >= 1, haveAbove = above <= me.nx;
        if (haveBelow && haveAbove) {
            const double fraction = static_cast<double>(i - below) / (above - below);
            level[i] = static_cast<float>(level[below] + fraction * (level[above] - level[below]));
        } else if (haveBelow) {
            level[i] = level[below];
        } else if (haveAbove) {
            level[i] = level[above];
        } else {
            // Reached at band 1 only: once that band has or receives a value, each later one has a
            // neighbour below.
            return Melder_error("Cannot create an Ltas without energy in any bins.");
        }
    }
    return true;
}

}  // namespace

Owned<Ltas> PointProcess_Sound_to_Ltas(const PointProcess &pulses, const Sound &sound, double maximumFrequency,
                                       double bandWidth, double shortestPeriod, double longestPeriod,
                                       double maximumPeriodFactor) {
    const long numberOfBands = NUMtruncate(maximumFrequency / bandWidth);
    auto thee = Ltas_create(numberOfBands, bandWidth);
    if (!thee)
        return nullptr;
    // The number of bands was rounded down, so the domain can end above the last band: 5050 Hz in
    // bands of 100 Hz gives 50 bands, up to 5000 Hz.
    thee->xmax = maximumFrequency;
    Array<double> energy(numberOfBands), count(numberOfBands);
    if (!PeriodWalk::hasPeriods(pulses))
        return nullptr;
    ProgressScope progress;
    const double numberOfSamples = sound.nx;
    PeriodWalk walk(pulses, sound, shortestPeriod, longestPeriod, maximumPeriodFactor);
    const long numberOfPeriods = walk.run([&](const Spectrum &spectrum) {
        for (long j = 1; j <= spectrum.nx; ++j) {
            // Rounding up puts a bin on a boundary into the lower band: with bands of 100 Hz, 200
            // Hz goes to band 2 and 250 Hz to band 3. A bin at 0 Hz gives band 0 and is left out.
            const long band = NUMceiling((spectrum.xmin + (j - 1) * spectrum.dx) / bandWidth);
            if (band >= 1 && band <= numberOfBands) {
                energy[band] += Spectrum_binPower(spectrum, j) * numberOfSamples;
                count[band] += 1.0;
            }
        }
    });
    if (numberOfPeriods < 0)
        return nullptr;
    // A band that received no bin is marked undefined, which is what fillEmptyBands looks for; it
    // also avoids dividing by a count of 0.
    for (long band = 1; band <= numberOfBands; ++band)
        thee->z[1][band] = count[band] == 0.0
                               ? static_cast<float>(NUMundefined)
                               : static_cast<float>(10.0 * std::log10(energy[band] / count[band] * numberOfSamples));
    if (!fillEmptyBands(*thee))
        return nullptr;
    return thee;
}

Owned<Ltas> PointProcess_Sound_to_Ltas_harmonics(const PointProcess &pulses, const Sound &sound, long maximumHarmonic,
                                                 double shortestPeriod, double longestPeriod,
                                                 double maximumPeriodFactor) {
    auto thee = Ltas_create(maximumHarmonic, 1.0);
    if (!thee)
        return nullptr;
    if (!PeriodWalk::hasPeriods(pulses))
        return nullptr;
    ProgressScope progress;
    Array<double> energy(maximumHarmonic);
    const double numberOfSamples = sound.nx;
    PeriodWalk walk(pulses, sound, shortestPeriod, longestPeriod, maximumPeriodFactor);
    const long numberOfPeriods = walk.run([&](const Spectrum &spectrum) {
        // Indexing by bin keeps a harmonic together while the period varies: bin 3 is 200 Hz for a
        // period of 0.010 s and 250 Hz for 0.008 s, and both go to band 3. A short period can have
        // fewer bins than maximumHarmonic, hence the minimum.
        for (long j = 1; j <= std::min(maximumHarmonic, spectrum.nx); ++j)
            energy[j] += Spectrum_binPower(spectrum, j) * numberOfSamples;
    });
    if (numberOfPeriods < 0)
        return nullptr;
    for (long j = 1; j <= maximumHarmonic; ++j)
        thee->z[1][j] = energy[j] == 0.0 ? static_cast<float>(Spectrum_silentLevel_dB)
                                         : static_cast<float>(10.0 * std::log10(energy[j]));
    return thee;
}
