/*
 * Defines how a spectrum is registered, read, checked and described, and computes band, moment and
 * level measures from its bins. Band energies and densities go through the general sampled
 * integral and mean in the power density unit, and the differences in dB are built on them. The
 * moments form a chain: the centre of gravity comes first, the central moment is taken around it,
 * and deviation, skewness and kurtosis are ratios or roots of central moments. Measures without an
 * answer return NUMundefined, which the later steps test for and pass on.
 */
#include "analysis/spectrum/Spectrum.h"

#include "sound/SampledStatistics.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <cmath>

// The version has to stay above 0, because visitFields takes version 0 or lower as the sign to
// negate the imaginary parts.
constinit const ClassRecord classSpectrum = ClassRecord::of<Spectrum, Matrix>({.version = 1});

namespace {

class SpectrumUnits : public FunctionUnits {
public:
    int getMaximumUnit(long) const override { return Spectrum_UNIT_DB; }
    std::string unitText(long, int unit, unsigned) const override {
        return unit == Spectrum_UNIT_POWER_DENSITY ? "Pa2/Hz2" : unit == Spectrum_UNIT_DB ? "dB/Hz" : "Pa/Hz";
    }
};

const SpectrumUnits theSpectrumUnits;
// The comma expression makes the registration run during static initialisation. It must stand
// below theSpectrumUnits, as objects at this level are initialised in order of definition.
const bool theSpectrumUnitsAreRegistered = (FunctionClass_setUnits(classSpectrum, theSpectrumUnits), true);

// Compares the stored rows as well as ny, since a count read from a file need not match the
// storage.
bool isOfTwoRows(const Matrix &me) {
    return me.ny == 2 && me.z.rows() == IndexRange{1, 2};
}

}  // namespace

void Spectrum::visitFields(FieldVisitor &v) {
    Matrix::visitFields(v);
    const bool readingFile = v.isReading() && v.form() != FieldVisitor::Form::none;
    // The shape is tested before z[2] is touched, because this runs on data that isConsistent may
    // not have accepted yet. After a failed read or with another shape the signs stay as they were
    // read.
    if (readingFile && !v.failed() && v.version() <= 0 && isOfTwoRows(*this) && z.columns() == IndexRange{1, nx})
        for (float &im : z[2])
            im = -im;
}

bool Spectrum::isConsistent() const {
    // The general matrix rules come first, so the row count is judged only on a matrix that
    // already holds together.
    if (!Matrix::isConsistent())
        return false;
    if (ny != 2)
        return Melder_error("A Spectrum should have 2 rows (real and imaginary parts), not {}.", ny);
    return true;
}

void Spectrum::info() const {
    Data::info();  // NOLINT(bugprone-parent-virtual-call): a frequency domain replaces the matrix lines
    Melder_info("Frequency domain:\n   Lowest frequency: {} Hz\n   Highest frequency: {} Hz\n   Total bandwidth: {} Hz",
                Melder_double(xmin), Melder_double(xmax), Melder_double(xmax - xmin));
    Melder_info(
        "Frequency sampling:\n   Number of frequency bins: {}\n   Bin width: {} Hz\n   First bin centred at: {} "
        "Hz",
        Melder_integer(nx), Melder_double(dx), Melder_double(x1));
    // The empty band 0 to 0 stands for the whole domain.
    Melder_info("Total energy: {} Pa2 sec", Melder_single(Spectrum_getBandEnergy(*this, 0.0, 0.0)));
}

double Spectrum::valueAtSample(long isample, long ilevel, int unit) const {
    if (isample < 1 || isample > nx)
        return NUMundefined;
    switch (unit) {
    case Spectrum_UNIT_COMPLEX:
        return ilevel == Spectrum_LEVEL_REAL        ? z[1][isample]
               : ilevel == Spectrum_LEVEL_IMAGINARY ? z[2][isample]
                                                    : NUMundefined;
    case Spectrum_UNIT_POWER_DENSITY: return 2.0 * Spectrum_binPower(*this, isample);
    // The level depends on the bin width: with re = 0.02, im = 0 and dx = 1 the power is 0.0008,
    // which is 2 million times the reference or about 63 dB. A power of 0 gets the fixed silent
    // level, as its logarithm would be minus infinity.
    case Spectrum_UNIT_DB: {
        const double power = 2.0 * Spectrum_binPower(*this, isample) * dx;
        return power == 0.0 ? Spectrum_silentLevel_dB : 10.0 * std::log10(power / Spectrum_auditoryThreshold);
    }
    default: return NUMundefined;
    }
}

Owned<Spectrum> Spectrum_create(double maximumFrequency, long numberOfBins) {
    auto me = Thing_new<Spectrum>();
    // The bins include both ends, hence the minus 1: 6 bins up to 5000 Hz lie 1000 Hz apart. A
    // single bin would divide by 0, so it gets a positive width of its own.
    const double dx = numberOfBins > 1       ? maximumFrequency / (numberOfBins - 1)
                      : maximumFrequency > 0 ? maximumFrequency
                                             : 1.0;
    if (!Matrix_init(*me, 0.0, maximumFrequency, numberOfBins, dx, 0.0, 1.0, 2.0, 2, 1.0, 1.0))
        return Melder_error("Spectrum not created.");
    return me;
}

Owned<Spectrum> Matrix_to_Spectrum(const Matrix &me) {
    if (me.ny != 2)
        return Melder_error("(Matrix_to_Spectrum:) Matrix must have exactly 2 rows.");
    auto copy = Thing_new<Spectrum>();
    // Only the Matrix part is assigned, so the object remains a Spectrum. The row check above has
    // to come first, as the bin functions read z[1] and z[2] unconditionally.
    static_cast<Matrix &>(*copy) = me;
    copy->name.reset();
    return copy;
}

Owned<Matrix> Spectrum_to_Matrix(const Spectrum &me) {
    return Matrix_copyAsMatrix(me);
}

double Spectrum_getBandEnergy(const Spectrum &me, double fmin, double fmax) {
    if (me.xmin < 0.0)
        return NUMundefined;
    return Sampled_getIntegral(me, fmin, fmax, 0, Spectrum_UNIT_POWER_DENSITY, false);
}

double Spectrum_getBandDensity(const Spectrum &me, double fmin, double fmax) {
    if (me.xmin < 0.0)
        return NUMundefined;
    return Sampled_getMean(me, fmin, fmax, 0, Spectrum_UNIT_POWER_DENSITY, false);
}

namespace {

// Positive if the high band is the stronger one: 1e-6 against 1e-8 gives -20 dB. Zeros are refused
// because the ratio or its logarithm would be infinite or undefined.
double differenceInDb(double low, double high) {
    if (!NUMdefined(low) || !NUMdefined(high) || low == 0.0 || high == 0.0)
        return NUMundefined;
    return 10.0 * std::log10(high / low);
}

}  // namespace

double Spectrum_getBandEnergyDifference(const Spectrum &me, double lowBandMin, double lowBandMax, double highBandMin,
                                        double highBandMax) {
    return differenceInDb(Spectrum_getBandEnergy(me, lowBandMin, lowBandMax),
                          Spectrum_getBandEnergy(me, highBandMin, highBandMax));
}

double Spectrum_getBandDensityDifference(const Spectrum &me, double lowBandMin, double lowBandMax, double highBandMin,
                                         double highBandMax) {
    return differenceInDb(Spectrum_getBandDensity(me, lowBandMin, lowBandMax),
                          Spectrum_getBandDensity(me, highBandMin, highBandMax));
}

namespace {

// The energy is already a square, so the exponent is halved: an energy of 0.25 weighs 0.25 for
// power 2 and 0.5 for power 1.
double weightOf(const Spectrum &me, long i, double power) {
    const double energy = Spectrum_binPower(me, i);
    return power == 2.0 ? energy : std::pow(energy, 0.5 * power);
}

}  // namespace

double Spectrum_getCentreOfGravity(const Spectrum &me, double power) {
    double sumOfWeights = 0.0, sumOfWeightedFrequencies = 0.0;
    for (long i = 1; i <= me.nx; ++i) {
        const double weight = weightOf(me, i, power);
        sumOfWeights += weight;
        sumOfWeightedFrequencies += weight * (me.x1 + (i - 1) * me.dx);
    }
    // A silent spectrum may divide 0 by 0 here, and the next line turns that into undefined.
    // Weights 1 and 3 at 100 and 200 Hz give a centre of 175 Hz.
    const double centre = sumOfWeightedFrequencies / sumOfWeights;
    return sumOfWeights == 0.0 || std::isnan(centre) ? NUMundefined : centre;
}

double Spectrum_getCentralMoment(const Spectrum &me, double moment, double power) {
    const double centre = Spectrum_getCentreOfGravity(me, power);
    if (!NUMdefined(centre))
        return NUMundefined;
    double sumOfWeights = 0.0, sum = 0.0;
    for (long i = 1; i <= me.nx; ++i) {
        const double weight = weightOf(me, i, power);
        sumOfWeights += weight;
        // Bins below the centre have a negative base, so a fractional moment gives NaN there and
        // an undefined result. In the example of 100 and 200 Hz the second moment is (75² + 3 ·
        // 25²) / 4 = 1875 Hz².
        sum += weight * std::pow(me.x1 + (i - 1) * me.dx - centre, moment);
    }
    // Powers and moments beyond the range of doubles give 0 times infinity, which is no answer.
    const double result = sum / sumOfWeights;
    return std::isnan(result) ? NUMundefined : result;
}

double Spectrum_getStandardDeviation(const Spectrum &me, double power) {
    const double m2 = Spectrum_getCentralMoment(me, 2.0, power);
    return NUMdefined(m2) ? std::sqrt(m2) : NUMundefined;
}

double Spectrum_getSkewness(const Spectrum &me, double power) {
    const double m2 = Spectrum_getCentralMoment(me, 2.0, power), m3 = Spectrum_getCentralMoment(me, 3.0, power);
    if (!NUMdefined(m2) || !NUMdefined(m3) || m2 == 0.0)
        return NUMundefined;
    // Dividing by m2 to the power 1.5 removes the unit. The same example has m3 = -93750 and a
    // skewness of about -1.15, as its tail points to the low side.
    return m3 / (m2 * std::sqrt(m2));
}

double Spectrum_getKurtosis(const Spectrum &me, double power) {
    const double m2 = Spectrum_getCentralMoment(me, 2.0, power), m4 = Spectrum_getCentralMoment(me, 4.0, power);
    if (!NUMdefined(m2) || !NUMdefined(m4) || m2 == 0.0)
        return NUMundefined;
    // Subtracting 3 puts a normal distribution at 0.
    return m4 / (m2 * m2) - 3.0;
}

bool Spectrum_getExtremaDb(const Spectrum &me, double &minimum, double &maximum) {
    double lowest = 1e300, highest = 0.0;
    for (long i = 1; i <= me.nx; ++i) {
        // This is the same power as in the dB unit of valueAtSample; the two must change together,
        // or the extrema no longer match the drawn levels.
        const double power = 2.0 * Spectrum_binPower(me, i) * me.dx;
        lowest = std::min(lowest, power);
        highest = std::max(highest, power);
    }
    // Powers are not negative, so a highest value still at 0 means that no bin has energy.
    // Returning here keeps both outputs untouched.
    if (highest == 0.0)
        return false;
    // A bin of zero power is at the floor of every other level of a spectrum, not at minus infinity.
    minimum = lowest == 0.0 ? Spectrum_silentLevel_dB : 10.0 * std::log10(lowest / Spectrum_auditoryThreshold);
    maximum = 10.0 * std::log10(highest / Spectrum_auditoryThreshold);
    return true;
}
