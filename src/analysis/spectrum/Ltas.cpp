/*
 * Defines the averaging units of the long-term average spectrum, its creation and conversion, its
 * drawing, and the measures taken from its levels. Levels are stored in dB; slopes and peak
 * heights compare means taken in a chosen unit and return the outcome in dB. Merging goes through
 * energies as well, band by band. The two trend-line functions share one least-squares fit and
 * write their result into a copy, so the input stays as it is.
 */
#include "analysis/spectrum/Ltas.h"

#include "graphics/Marks.h"
#include "sound/SampledStatistics.h"
#include "sound/SoundDraw.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <cmath>

constinit const ClassRecord classLtas = ClassRecord::of<Ltas, Vector>();

namespace {

class LtasUnits : public FunctionUnits {
public:
    int getMaximumUnit(long) const override { return Ltas_UNIT_DB_AVERAGE; }
    std::string unitText(long, int unit, unsigned) const override {
        return unit == Ltas_UNIT_ENERGY ? "energy" : unit == Ltas_UNIT_SONES ? "sones" : "dB";
    }
    // 20 dB becomes 100 as energy and 4 in sones, while the two dB units pass through unchanged.
    // convertFromUnit has to remain the inverse of this, because slopes and peak heights use it to
    // turn ratios back into dB.
    double convertToUnit(double value, long, int unit) const override {
        return unit == Ltas_UNIT_ENERGY  ? std::pow(10.0, 0.1 * value)
               : unit == Ltas_UNIT_SONES ? std::pow(2.0, 0.1 * value)
                                         : value;
    }
    double convertFromUnit(double value, long, int unit) const override {
        return unit == Ltas_UNIT_ENERGY  ? 10.0 * std::log10(value)
               : unit == Ltas_UNIT_SONES ? 10.0 * std::log2(value)
                                         : value;
    }
};

const LtasUnits theLtasUnits;
// Exists for the side effect of registering the units during static initialisation; the comma
// expression merely supplies a value. theLtasUnits has to stay above it, since objects in one
// source file are initialised in the order of their definitions.
const bool theLtasUnitsAreRegistered = (FunctionClass_setUnits(classLtas, theLtasUnits), true);

bool isDecibelUnit(int unit) {
    return unit != Ltas_UNIT_ENERGY && unit != Ltas_UNIT_SONES;
}

double meanOf(const Ltas &me, double fmin, double fmax, int unit) {
    return Sampled_getMean(me, fmin, fmax, 0, unit, false);
}

}  // namespace

void Ltas::info() const {
    Data::info();  // NOLINT(bugprone-parent-virtual-call): a frequency domain replaces the matrix lines
    Melder_info(
        "Frequency domain:\n   Lowest frequency: {} Hz\n   Highest frequency: {} Hz\n   Total frequency domain: "
        "{} Hz",
        Melder_double(xmin), Melder_double(xmax), Melder_double(xmax - xmin));
    Melder_info("Frequency sampling:\n   Number of frequency bands: {}\n   Width of each band: {} Hz\n   First band "
                "centred at: {} Hz",
                Melder_integer(nx), Melder_double(dx), Melder_double(x1));
    // Mean energy per Hz times the width of the domain is the total energy: a flat 0 dB/Hz over
    // 1000 Hz has mean 1 and total 1000, which is 30 dB.
    const double meanEnergy = Sampled_getMean(*this, xmin, xmax, 0, Ltas_UNIT_ENERGY, false);
    Melder_info("Total SPL: {} dB", Melder_single(10.0 * std::log10((xmax - xmin) * meanEnergy)));
}

Owned<Ltas> Ltas_create(long numberOfBands, double bandWidth) {
    auto me = Thing_new<Ltas>();
    if (!Matrix_init(*me, 0.0, numberOfBands * bandWidth, numberOfBands, bandWidth, 0.5 * bandWidth, 1.0, 1.0, 1, 1.0,
                     1.0))
        return Melder_error("Ltas not created.");
    return me;
}

Owned<Matrix> Ltas_to_Matrix(const Ltas &me) {
    return Matrix_copyAsMatrix(me);
}

Owned<Ltas> Matrix_to_Ltas(const Matrix &me) {
    if (me.ny != 1)
        return Melder_error("(Matrix_to_Ltas:) Matrix must have exactly 1 row.");
    auto thee = Thing_new<Ltas>();
    // Assigning through the Matrix base copies the grid and the values while the object stays an
    // Ltas. The name that comes along is dropped afterwards.
    static_cast<Matrix &>(*thee) = me;
    thee->name.reset();
    return thee;
}

void Ltas_draw(const Ltas &me, Graphics &g, double fmin, double fmax, double minimum, double maximum, bool garnish,
               std::string_view method) {
    Vector_draw(me, g, fmin, fmax, minimum, maximum, 1.0, method);
    if (!garnish)
        return;
    Graphics_setWindow(g, fmin, fmax, minimum, maximum);
    Graphics_drawInnerBox(g);
    Graphics_textBottom(g, true, "Frequency (Hz)");
    Graphics_marksBottom(g, 2, true, true, false);
    Graphics_textLeft(g, true, "Sound pressure level (dB/Hz)");
    Graphics_marksLeft(g, 2, true, true, false);
}

// In energy or sones a level difference is a ratio of means: band energies of 100 and 1000 give
// 10, which converts to 10 dB. The dB units subtract instead.
double Ltas_getSlope(const Ltas &me, double lowBandMin, double lowBandMax, double highBandMin, double highBandMax,
                     int averagingUnit) {
    const double low = meanOf(me, lowBandMin, lowBandMax, averagingUnit);
    const double high = meanOf(me, highBandMin, highBandMax, averagingUnit);
    if (!NUMdefined(low) || !NUMdefined(high))
        return NUMundefined;
    return isDecibelUnit(averagingUnit) ? high - low : theLtasUnits.convertFromUnit(high / low, 0, averagingUnit);
}

double Ltas_getLocalPeakHeight(const Ltas &me, double environmentMin, double environmentMax, double peakMin,
                               double peakMax, int averagingUnit) {
    const double pre = meanOf(me, environmentMin, peakMin, averagingUnit);
    const double post = meanOf(me, peakMax, environmentMax, averagingUnit);
    const double peak = meanOf(me, peakMin, peakMax, averagingUnit);
    if (!NUMdefined(pre) || !NUMdefined(post) || !NUMdefined(peak))
        return NUMundefined;
    // Each flank counts for half, whatever its width. With flank energies of 10 and 30 and a peak
    // energy of 2000 the ratio is 100, or 20 dB.
    const double surroundings = 0.5 * (pre + post);
    return isDecibelUnit(averagingUnit) ? peak - surroundings
                                        : theLtasUnits.convertFromUnit(peak / surroundings, 0, averagingUnit);
}

Owned<Ltas> Ltases_merge(Borrowed<const Ltas> ltases) {
    if (ltases.empty())
        return Melder_error("Cannot merge zero Ltas objects.");
    const Ltas &first = *ltases[0];
    auto thee = Data_copy(first);
    if (!thee)
        return nullptr;
    // Energies are summed in double and converted once at the end: two items at 60 dB give about
    // 63 dB, not 120.
    Array<double> energy(first.nx);
    for (long i = 1; i <= first.nx; ++i)
        energy[i] = std::pow(10.0, 0.1 * first.z[1][i]);
    for (size_t item = 1; item < ltases.size(); ++item) {
        const Ltas &other = *ltases[item];
        // Bands are added by index, so each item must have exactly the grid of the first one; the
        // comparisons allow no tolerance.
        if (other.xmin != first.xmin || other.xmax != first.xmax)
            return Melder_error("Frequency domains do not match.");
        if (other.dx != first.dx)
            return Melder_error("Bandwidths do not match.");
        if (other.nx != first.nx || other.x1 != first.x1)
            return Melder_error("Frequency bands do not match.");
        for (long i = 1; i <= first.nx; ++i)
            energy[i] += std::pow(10.0, 0.1 * other.z[1][i]);
    }
    for (long i = 1; i <= first.nx; ++i)
        thee->z[1][i] = static_cast<float>(10.0 * std::log10(energy[i]));
    return thee;
}

namespace {

/// The least-squares line through the bands whose centres lie in fmin..fmax: its level at the frequency fmid, and its
/// slope per Hz.
struct TrendLine {
    long imin = 0, imax = 0;
    double mean = 0.0, fmid = 0.0, slope = 0.0;

    double at(double frequency) const { return mean + slope * (frequency - fmid); }
};

bool trendLineOf(const Ltas &me, double fmin, double fmax, const char *caller, TrendLine &line) {
    const long n = Sampled_windowToIndexRange(me, fmin, fmax, line.imin, line.imax);
    // A single band would leave the denominator of the slope at 0; from two bands on it is
    // positive.
    if (n < 2)
        return Melder_error("({}:) Number of bins too low ({}). Should be at least 2.", caller, n);
    double sum = 0.0;
    for (long i = line.imin; i <= line.imax; ++i)
        sum += me.z[1][i];
    line.mean = sum / n;
    // This is the mean of the band centres: with x1 = 50, dx = 100 and bands 3..6 it is 50 + 100 *
    // 3.5 = 400. The deviations from it therefore sum to 0, so the line runs through (fmid, mean)
    // and the slope can be computed on its own.
    line.fmid = me.x1 + me.dx * (0.5 * (line.imin + line.imax) - 1.0);
    double numerator = 0.0, denominator = 0.0;
    for (long i = line.imin; i <= line.imax; ++i) {
        const double deviation = Sampled_getXFromIndex(me, i) - line.fmid;
        numerator += deviation * (me.z[1][i] - line.mean);
        denominator += deviation * deviation;
    }
    // Two bands 100 Hz apart at 10 and 4 dB have deviations of -50 and 50 around a mean of 7,
    // which gives -300 / 5000 = -0.06 dB per Hz.
    line.slope = numerator / denominator;
    return true;
}

}  // namespace

Owned<Ltas> Ltas_computeTrendLine(const Ltas &me, double fmin, double fmax) {
    TrendLine line;
    if (!trendLineOf(me, fmin, fmax, "Ltas_computeTrendLine", line))
        return nullptr;
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = static_cast<float>(line.at(Sampled_getXFromIndex(me, i)));
    return thee;
}

Owned<Ltas> Ltas_subtractTrendLine(const Ltas &me, double fmin, double fmax) {
    TrendLine line;
    if (!trendLineOf(me, fmin, fmax, "Ltas_subtractTrendLine", line))
        return nullptr;
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    // Inside the range the remainders sum to 0 apart from rounding, so a result of 3 there means 3
    // dB above the trend.
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = i < line.imin || i > line.imax
                            ? 0.0f
                            : static_cast<float>(me.z[1][i] - line.at(Sampled_getXFromIndex(me, i)));
    return thee;
}
