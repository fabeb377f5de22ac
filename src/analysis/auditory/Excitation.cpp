/*
 * Computes excitation patterns in phon over the Bark scale from spectra, and derives loudness,
 * drawings and formants from them. The main path sums a spectrum's power per band, spreads it over
 * the other bands with a masking curve, and turns the resulting sound pressure into a loudness
 * level that depends on place. Going the other way, peaks of a pattern become formants by
 * parabolic interpolation. Both directions use the same Bark-to-hertz function, so band edges and
 * formant frequencies agree.
 */
#include "analysis/auditory/Excitation.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sys/melder/Info.h"
#include "sys/num/AuditoryScales.h"
#include "sys/num/Interpolation.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

constinit const ClassRecord classExcitation = ClassRecord::of<Excitation, Vector>();

namespace {

/// The loudness in sones doubles with every 10 phon above 40.
constexpr double referencePhon = 40.0, phonPerDoubling = 10.0;
constexpr long maximumNumberOfReportedMaxima = 15;
/// The bands cover this many Bark.
constexpr double barkRange = 25.6;
/// The bandwidth of a peak is measured this many phon below it.
constexpr double bandwidthLevel = 3.0;

}  // namespace

void Excitation::info() const {
    Melder_info("Loudness {:.2f} sones.", Excitation_getLoudness(*this));
    const auto y = z[1];
    long reported = 0;
    for (long j = 2; j < nx && reported < maximumNumberOfReportedMaxima; ++j) {
        // Strictly above the left neighbour but only at least equal to the right one, so a flat
        // top counts once, at its left edge: of 3, 5, 5, 4 only the first 5 is reported.
        if (!(y[j] > y[j - 1] && y[j] >= y[j + 1]))
            continue;
        double position;
        const double level = NUMimproveMaximum_f(y, j, NUM_PEAK_INTERPOLATE_SINC70, &position);
        const double bark = x1 + (position - 1) * dx;
        Melder_info("Maximum at {:.2f} Bark, {} Hertz, {:.1f} phon.", bark, static_cast<long>(NUMbarkToHertz(bark)),
                    level);
        ++reported;
    }
}

double Excitation_barkToHertz(double bark) {
    return 650.0 * std::sinh(bark / 7.0);
}

double Excitation_soundPressureToPhon(double soundPressure, double bark) {
    if (soundPressure <= 0.0)
        return 0.0;
    double dB = 20.0 * std::log10(soundPressure / 2.0e-5);
    // Below 8 Bark and 90 dB the ear needs extra level, growing with the square of both distances:
    // 40 dB at 3 Bark gives lack = 5 * 50 = 250, so 250 * 250 / 2500 = 25 dB are taken off and 15
    // remain.
    if (dB < 90.0 && bark < 8.0) {
        const double lack = (8.0 - bark) * (90.0 - dB);
        dB -= lack * lack / 2500.0;
    }
    // A gain of at most 5 dB, centred at 3.6 * 5 = 18 Bark. It is added after the low-place
    // correction, which therefore works on the uncorrected level.
    const double bump = bark / 3.6 - 5.0;
    dB += 5.0 * std::exp(-bump * bump);
    if (bark > 20.0)
        dB -= 0.5 * (bark - 20.0) * (bark - 20.0);
    return std::max(dB, 0.0);
}

Owned<Excitation> Excitation_create(double df, long nf) {
    auto me = Thing_new<Excitation>();
    if (!Matrix_init(*me, 0.0, nf * df, nf, df, 0.5 * df, 1.0, 1.0, 1, 1.0, 1.0))
        return nullptr;
    return me;
}

// Integrates 2^((phon - 40) / 10) over place. A band at 0 phon still contributes 1/16 sone per
// Bark, so an all-zero pattern over 25.6 Bark has a loudness of 1.6 sones, not 0.
double Excitation_getLoudness(const Excitation &me) {
    double sum = 0.0;
    for (const float phon : me.z[1])
        sum += std::pow(2.0, (phon - referencePhon) / phonPerDoubling);
    return sum * me.dx;
}

void Excitation_draw(const Excitation &me, Graphics &g, double fmin, double fmax, double minimum, double maximum,
                     bool garnish) {
    if (fmax <= fmin) {
        fmin = me.xmin;
        fmax = me.xmax;
    }
    long ifmin, ifmax;
    Matrix_windowToColumnRange(me, fmin, fmax, ifmin, ifmax);
    // The test on the columns keeps minmax_element from being dereferenced on an empty range. The
    // widening by 20 phon below then serves both a constant pattern and a window without bands.
    if (maximum <= minimum && ifmax >= ifmin) {
        const auto [lowest, highest] = std::minmax_element(&me.z[1][ifmin], &me.z[1][ifmax] + 1);
        minimum = *lowest;
        maximum = *highest;
    }
    if (maximum <= minimum) {
        minimum -= 20.0;
        maximum += 20.0;
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, fmin, fmax, minimum, maximum);
    // A curve needs two bands. The span counts from 0 while the columns count from 1, hence the -
    // 1 on both indices.
    if (ifmax > ifmin)
        Graphics_function(g, std::span<const float>(me.z[1].data(), static_cast<size_t>(me.nx)), ifmin - 1, ifmax - 1,
                          Matrix_getXOfColumn(me, ifmin), Matrix_getXOfColumn(me, ifmax));
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, "Frequency (Bark)");
        Graphics_textLeft(g, true, "Excitation (phon)");
        Graphics_marksBottomEvery(g, 1.0, 5.0, true, true, false);
        Graphics_marksLeftEvery(g, 1.0, 20.0, true, true, false);
    }
}

Owned<Matrix> Excitation_to_Matrix(const Excitation &me) {
    return Matrix_copyAsMatrix(me);
}

Owned<Excitation> Matrix_to_Excitation(const Matrix &me) {
    auto thee = Thing_new<Excitation>();
    if (!Matrix_init(*thee, me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, 1.0, 1, 1.0, 1.0))
        return nullptr;
    std::copy(me.z[1].begin(), me.z[1].end(), thee->z[1].begin());
    return thee;
}

Owned<Excitation> Spectrum_to_Excitation(const Spectrum &me, double dbark) {
    const long nbark = NUMfloor(barkRange / dbark + 0.5);
    auto thee = Excitation_create(dbark, nbark);
    if (!thee)
        return nullptr;
    // Element 0 of these vectors is unused, so that the indices match the bands; the edges have
    // one entry more, for the upper edge of the last band.
    std::vector<double> spreading(static_cast<size_t>(nbark) + 1), edge(static_cast<size_t>(nbark) + 2);
    std::vector<long> edgeBin(static_cast<size_t>(nbark) + 2);
    for (long j = 1; j <= nbark; ++j) {
        // NOLINTNEXTLINE(bugprone-integer-division): the spreading is centred on the whole band nbark / 2
        const double z = dbark * static_cast<double>(j - nbark / 2) + 0.474;
        // The offset 0.474 puts the top of the curve, about 0 dB, at j = nbark / 2: 15.81 + 3.555
        // - 19.366 is nearly 0. Far from there it falls by about 25 dB per Bark towards lower
        // places and 10 dB per Bark towards higher ones.
        spreading[j] = std::pow(10.0, 1.581 + 0.75 * z - 1.75 * std::sqrt(1.0 + z * z));
    }
    for (long i = 1; i <= nbark + 1; ++i) {
        edge[i] = Excitation_barkToHertz(dbark * static_cast<double>(i - 1));
        edgeBin[i] = Sampled_getNearestIndexToX(me, edge[i]);
    }
    const auto re = me.z[1], im = me.z[2];
    std::vector<double> spread(2 * static_cast<size_t>(nbark) + 1, 0.0);
    for (long i = 1; i <= nbark; ++i) {
        // A band ends one bin before the next band's first bin, so no bin is counted twice. Where
        // two edges round to the same bin the band is empty and receives only what its neighbours
        // spread into it.
        const long first = std::max(edgeBin[i], 1L), last = std::min(edgeBin[i + 1] - 1, me.nx);
        if (last < first)
            continue;
        double energy = 0.0;
        for (long k = first; k <= last; ++k)
            energy += static_cast<double>(re[k]) * re[k] + static_cast<double>(im[k]) * im[k];
        // The mean power density of the bins times the band's exact width in hertz, so that the
        // rounding of the edges to bins does not change the power; the factor 2 accounts for the
        // negative frequencies.
        energy *= 2.0 * (edge[i + 1] - edge[i]) / static_cast<double>(last - first + 1) * me.dx;
        for (long j = 1; j <= nbark; ++j)
            spread[i + j] += energy * spreading[j];
    }
    // The curve's top sits at index nbark / 2, so band i is read that much further on: with 256
    // bands, power from band 10 peaks at spread[138] and is read back for i = 10. The root turns
    // the summed power into a pressure.
    for (long i = 1; i <= nbark; ++i)
        thee->z[1][i] = static_cast<float>(
            Excitation_soundPressureToPhon(std::sqrt(spread[nbark / 2 + i]), (static_cast<double>(i) - 0.5) * dbark));
    return thee;
}

Owned<Formant> Excitation_to_Formant(const Excitation &me, long maxnFormants) {
    auto thee = Formant_create(0.0, 1.0, 1, 1.0, 0.5, maxnFormants);
    if (!thee)
        return nullptr;
    const long nx = me.nx;
    const auto p = me.z[1];
    auto bark = [&](double position) { return me.x1 + (position - 1.0) * me.dx; };
    Formant_Frame &frame = thee->frame[1];
    Formant_Frame_init(frame, std::max(maxnFormants, 0L));
    long found = 0;
    for (long k = 2; k < nx && found < maxnFormants; ++k) {
        if (!(p[k] > p[k - 1] && p[k] >= p[k + 1]))
            continue;
        const double before = p[k - 1], at = p[k], after = p[k + 1];
        // Positive at every maximum accepted above, so the divisions hold. With 50, 60, 58: d =
        // 12, the vertex lies 0.5 * 8 / 12 = 0.33 band to the right, at 60.67 phon, and the
        // bandwidth level is 57.67.
        const double d = 2.0 * at - before - after;
        const double place = bark(k + 0.5 * (after - before) / d);
        const double level = at + 0.125 * (after - before) * (after - before) / d - bandwidthLevel;
        long j = k - 1;
        while (p[j] > level && j > 1)
            --j;
        // Interpolates linearly between the two bands around the crossing; in the example p[k - 1]
        // = 50 gives k - 1 + 7.67 / 10 = k - 0.23. If the walk reached the first band still above
        // the level, the edge of the domain is used.
        const double lower = p[j] > level ? me.xmin : bark(j + (level - p[j]) / (p[j + 1] - p[j]));
        j = k + 1;
        while (p[j] > level && j < nx)
            ++j;
        const double upper = p[j] > level ? me.xmax : bark(j - (level - p[j]) / (p[j - 1] - p[j]));
        frame.formant[++found] = {static_cast<float>(Excitation_barkToHertz(place)),
                                  static_cast<float>(Excitation_barkToHertz(upper) - Excitation_barkToHertz(lower))};
    }
    // The array was sized for the maximum; it is cut to the peaks found so that its length and
    // nFormants agree.
    frame.formant.resize(found);
    frame.nFormants = found;
    return thee;
}
