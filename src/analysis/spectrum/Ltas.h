#pragma once

// `Ltas`, the long-term average spectrum: sound pressure levels in dB/Hz in equal frequency bands, made from a
// spectrum, a sound, or the periods of a sound between glottal pulses.

#include "analysis/spectrum/Spectrum.h"
#include "analysis/tiers/PointProcess.h"
#include "sys/Collection.h"

#include <string_view>

extern const ClassRecord classLtas;

/// The units in which means are taken: the level itself in dB (0 and 3), the energy 10^(v / 10) (1), or a
/// loudness-like unit 2^(v / 10) that doubles every 10 dB (2). The means come back in dB.
inline constexpr int Ltas_UNIT_DB = 0, Ltas_UNIT_ENERGY = 1, Ltas_UNIT_SONES = 2, Ltas_UNIT_DB_AVERAGE = 3;

/// x is frequency in Hz: nx bands of dx from x1 over xmin..xmax; z[1][i] the level of band i in dB/Hz re 4e-10 Pa².
struct Ltas : Vector {
    THING_CLASS(Ltas)

    /// The frequency domain, the bands, and the total sound pressure level.
    void info() const override;
};

/// numberOfBands zero bands of bandWidth Hz from 0 Hz, the first centred at bandWidth / 2. Null after a message for
/// fewer than one band.
[[nodiscard]] Owned<Ltas> Ltas_create(long numberOfBands, double bandWidth);
[[nodiscard]] Owned<Matrix> Ltas_to_Matrix(const Ltas &me);
/// Fails with "(Matrix_to_Ltas:) Matrix must have exactly 1 row." for another number of rows.
[[nodiscard]] Owned<Ltas> Matrix_to_Ltas(const Matrix &me);

/// The levels as a curve, "bars", "poles" or "speckles" in the inner viewport over fmin..fmax (equal: the whole
/// domain) by minimum..maximum dB (equal: the extremes, or 1 dB around a constant stretch). With garnish: box,
/// "Frequency (Hz)", "Sound pressure level (dB/Hz)" and two numbered marks on each axis.
void Ltas_draw(const Ltas &me, Graphics &g, double fmin, double fmax, double minimum, double maximum, bool garnish,
               std::string_view method);

/// The mean level of the high band minus that of the low band, the means taken in the averaging unit (1, 2 or 3)
/// and the ratio converted back to dB; undefined if either band has no mean.
double Ltas_getSlope(const Ltas &me, double lowBandMin, double lowBandMax, double highBandMin, double highBandMax,
                     int averagingUnit);
/// The mean over peakMin..peakMax above the mean of the two flanks environmentMin..peakMin and
/// peakMax..environmentMax, in dB by way of the averaging unit; undefined if any of the three has no mean.
double Ltas_getLocalPeakHeight(const Ltas &me, double environmentMin, double environmentMax, double peakMin,
                               double peakMax, int averagingUnit);

/// The energy sum of the levels of all items, band by band. Fails with "Cannot merge zero Ltas objects.",
/// "Frequency domains do not match.", "Bandwidths do not match." or "Frequency bands do not match.".
[[nodiscard]] Owned<Ltas> Ltases_merge(Borrowed<const Ltas> ltases);

/// The least-squares line through the levels of the bands whose centres lie in fmin..fmax, over all bands. Fails with
/// "(Ltas_computeTrendLine:) Number of bins too low (%ld). Should be at least 2.".
[[nodiscard]] Owned<Ltas> Ltas_computeTrendLine(const Ltas &me, double fmin, double fmax);
/// The levels minus that line inside the range, 0 outside it. Fails as `Ltas_computeTrendLine`, naming itself.
[[nodiscard]] Owned<Ltas> Ltas_subtractTrendLine(const Ltas &me, double fmin, double fmax);

/// Bands of bandWidth over the spectrum's domain, each holding the mean per-bin level in dB/Hz of the bins it
/// covers (−300 for none or silence). Fails with "Bandwidth must be greater than %f." for a band width not above the
/// bin width.
[[nodiscard]] Owned<Ltas> Spectrum_to_Ltas(const Spectrum &me, double bandWidth);
/// One band per bin, holding the bin's level in dB/Hz.
[[nodiscard]] Owned<Ltas> Spectrum_to_Ltas_1to1(const Spectrum &me);
/// `Spectrum_to_Ltas` of the fast spectrum, corrected for the padding with zeros.
[[nodiscard]] Owned<Ltas> Sound_to_Ltas(const Sound &me, double bandWidth);

/// The mean power of the one-period spectra of the periods around each pulse but the first and the last, in bands of
/// bandWidth up to maximumFrequency. A period is skipped if either side lies outside shortestPeriod..longestPeriod or
/// the two sides differ by more than maximumPeriodFactor. Empty bands are interpolated from their neighbours. Fails
/// with "Cannot compute an Ltas if there are no periods in the point process.", "Cannot create an Ltas without
/// energy in any bins." or "Interrupted!".
[[nodiscard]] Owned<Ltas> PointProcess_Sound_to_Ltas(const PointProcess &pulses, const Sound &sound,
                                                     double maximumFrequency, double bandWidth, double shortestPeriod,
                                                     double longestPeriod, double maximumPeriodFactor);
/// The summed power of harmonic j − 1 (bin j of each one-period spectrum) in band j of width 1, for j up to
/// maximumHarmonic, −300 dB where there is none. Fails as `PointProcess_Sound_to_Ltas`.
[[nodiscard]] Owned<Ltas> PointProcess_Sound_to_Ltas_harmonics(const PointProcess &pulses, const Sound &sound,
                                                               long maximumHarmonic, double shortestPeriod,
                                                               double longestPeriod, double maximumPeriodFactor);
