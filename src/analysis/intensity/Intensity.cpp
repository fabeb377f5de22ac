/*
 * Keeps an intensity curve as one row of dB values and makes, converts, draws and averages it. The
 * units object translates between stored dB and energy or sones; it is registered with the class
 * during static initialisation. Quantiles and means pass a unit number to the general Sampled
 * functions, so the unit codes here and those of the averaging methods have to agree.
 */
#include "analysis/intensity/Intensity.h"

#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <cmath>
#include <numbers>

constinit const ClassRecord classIntensity = ClassRecord::of<Intensity, Vector>();

namespace {

class IntensityUnits : public FunctionUnits {
public:
    int getMaximumUnit(long) const override { return 3; }

    std::string unitText(long, int unit, unsigned) const override {
        switch (static_cast<Intensity_Unit>(unit)) {
        case Intensity_Unit::energy: return "energy";
        case Intensity_Unit::sones: return "sones";
        default: return "dB";
        }
    }

    // 60 dB becomes an energy of 10^6, and 40 dB becomes 2^4 = 16 sones. Any other unit code
    // leaves the value in dB.
    double convertToUnit(double value, long, int unit) const override {
        switch (static_cast<Intensity_Unit>(unit)) {
        case Intensity_Unit::energy: return std::pow(10.0, 0.1 * value);
        case Intensity_Unit::sones: return std::pow(2.0, 0.1 * value);
        default: return value;
        }
    }

    // The exact inverse of `convertToUnit`: an energy of 10^6 gives 60 dB again. Energy and sones
    // must be positive here, since the logarithm of 0 is minus infinity.
    double convertFromUnit(double value, long, int unit) const override {
        switch (static_cast<Intensity_Unit>(unit)) {
        case Intensity_Unit::energy: return 10.0 * std::log10(value);
        case Intensity_Unit::sones: return 10.0 * std::log2(value);
        default: return value;
        }
    }
};

// Must stand before the registration that follows, because the objects of one source file are
// initialised in the order of their definitions. The class record is constinit and so is ready
// before both.
const IntensityUnits theIntensityUnits;
// The units belong to the class whether or not the library's initialiser has run.
const bool theIntensityUnitsAreRegistered = (FunctionClass_setUnits(classIntensity, theIntensityUnits), true);

}  // namespace

void Intensity::info() const {
    Data::info();  // NOLINT(bugprone-parent-virtual-call): a time domain replaces the matrix lines
    Melder_info("Time domain:\n   Starting time: {} seconds\n   Finishing time: {} seconds\n   Total duration: {} "
                "seconds",
                Melder_double(xmin), Melder_double(xmax), Melder_double(xmax - xmin));
    Melder_info("Time sampling:\n   Number of frames: {}\n   Time step: {} seconds\n   First frame centred at: {} "
                "seconds",
                nx, Melder_double(dx), Melder_double(x1));
}

namespace {

/// Sets the sampling (one row) and zeroes the values; false with a message if they cannot be made.
[[nodiscard]] bool Intensity_init(Intensity &me, double tmin, double tmax, long nt, double dt, double t1) {
    return Matrix_init(me, tmin, tmax, nt, dt, t1, 1.0, 1.0, 1, 1.0, 1.0);
}

}  // namespace

Owned<Intensity> Intensity_create(double tmin, double tmax, long nt, double dt, double t1) {
    auto me = Thing_new<Intensity>();
    if (!Intensity_init(*me, tmin, tmax, nt, dt, t1))
        return nullptr;
    return me;
}

Owned<Matrix> Intensity_to_Matrix(const Intensity &me) {
    return Matrix_copyAsMatrix(me);
}

// Takes the x sampling and row 1 only; the values are read as dB without conversion.
Owned<Intensity> Matrix_to_Intensity(const Matrix &me) {
    auto thee = Intensity_create(me.xmin, me.xmax, me.nx, me.dx, me.x1);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i)
        thee->z[1][i] = me.z[1][i];
    return thee;
}

// Sets the window and draws the curve in whatever viewport is current. The range and limits are
// adjusted in local copies, so the caller's values stay as they were.
void Intensity_drawInside(const Intensity &me, Graphics &g, double tmin, double tmax, double minimum, double maximum) {
    Function_defaultRange(me, tmin, tmax);
    long itmin = 0, itmax = 0;
    Matrix_windowToColumnRange(me, tmin, tmax, itmin, itmax);
    // Limits that are equal or reversed, such as 0 and 0, ask for scaling to the frames in view.
    // The search starts from reversed extremes so that the first frame replaces both.
    if (maximum <= minimum) {
        minimum = 1e300;
        maximum = -1e300;
        for (long i = itmin; i <= itmax; ++i) {
            minimum = std::min(minimum, static_cast<double>(me.z[1][i]));
            maximum = std::max(maximum, static_cast<double>(me.z[1][i]));
        }
        // With no frame in view the extremes would still be ±1e300; both become 0, which the next
        // step widens to -10..10.
        if (itmax < itmin)
            minimum = maximum = 0.0;
    }
    // A flat curve would give a window without height: one at 60 dB is drawn in 50..70 dB.
    if (maximum == minimum) {
        maximum += 10.0;
        minimum -= 10.0;
    }
    Graphics_setWindow(g, tmin, tmax, minimum, maximum);
    // A line needs at least two frames; with fewer, only the window is set. The span counts from 0
    // and the columns from 1, hence the indices less one.
    if (itmax > itmin)
        Graphics_function(g, std::span<const float>(me.z[1].data(), static_cast<size_t>(me.nx)), itmin - 1, itmax - 1,
                          Matrix_getXOfColumn(me, itmin), Matrix_getXOfColumn(me, itmax));
}

void Intensity_draw(const Intensity &me, Graphics &g, double tmin, double tmax, double minimum, double maximum,
                    bool garnish) {
    // The inner viewport applies to the curve only and is undone before the garnishing.
    Graphics_setInnerViewport(g);
    Intensity_drawInside(me, g, tmin, tmax, minimum, maximum);
    Graphics_restoreOuterViewport(g);
    if (garnish)
        Graphics_garnishTimeFunction(g, "Intensity (dB)");
}

double Intensity_getQuantile(const Intensity &me, double tmin, double tmax, double quantile) {
    return Sampled_getQuantile(me, tmin, tmax, quantile, 0, static_cast<int>(Intensity_Unit::dBAlso));
}

// The median needs no averaging unit and goes to the quantile. For the other methods the
// enumerator itself is used as the unit code, so its number must be that of the unit to average
// in. Frames of 60 and 70 dB average to 65 dB in dB, but to 67.4 dB by way of energy.
double Intensity_getAverage(const Intensity &me, double tmin, double tmax, Intensity_Averaging averagingMethod) {
    if (averagingMethod == Intensity_Averaging::median)
        return Intensity_getQuantile(me, tmin, tmax, 0.5);
    return Sampled_getMeanInStandardUnit(me, tmin, tmax, 0, static_cast<int>(averagingMethod), true);
}
