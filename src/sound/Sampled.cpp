#include "sound/Sampled.h"

#include "sys/melder/Error.h"
#include "sys/num/Sorting.h"

#include <cmath>

constinit const ClassRecord classSampled = ClassRecord::of<Sampled, Function>();

namespace {

/// What no object of a sampled class can be: `isConsistent`, which every form of file asks after reading, refuses
/// it, so that no loop over the samples or the frames runs on a step of 0.
[[nodiscard]] bool checkGrid(const Sampled &me) {
    if (me.nx < 0)
        return Melder_error("Wrong number of samples {}.", me.nx);
    if (!(me.dx > 0.0 && std::isfinite(me.dx)))
        return Melder_error("Wrong sampling period {:.8g}: it should be positive.", me.dx);
    if (!std::isfinite(me.x1))
        return Melder_error("Wrong x of the first sample {:.8g}.", me.x1);
    return true;
}

}  // namespace

void Sampled::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    v.i4("nx", nx);
    v.r8("dx", dx);
    v.r8("x1", x1);
}

bool Sampled::isConsistent() const {
    return Function::isConsistent() && checkGrid(*this);
}

bool Sampled::xOfColumns(ArrayView<double> values) const {
    const double first = x1, step = dx;  // read once: for all the compiler knows, the values could be my fields
    for (long i = values.lo(); i <= values.hi(); i++)
        values[i] = first + (i - 1) * step;
    return true;
}

double Sampled::valueAtSample(long, long, int) const {
    return NUMundefined;
}

void Sampled_init(Sampled &me, double xmin, double xmax, long nx, double dx, double x1) {
    Function_init(me, xmin, xmax);
    me.nx = nx;
    me.dx = dx;
    me.x1 = x1;
}

long Sampled_windowToIndexRange(const Sampled &me, double xmin, double xmax, long &imin, long &imax) {
    imin = std::max(Sampled_getIndexAtOrAfterX(me, xmin), 1L);
    imax = std::min(Sampled_getIndexAtOrBeforeX(me, xmax), me.nx);
    return imax < imin ? 0 : imax - imin + 1;
}

bool Sampled_layOutFrames(const Sampled &me, double windowDuration, double timeStep, long &numberOfFrames,
                          double &firstTime) {
    Melder_assert(windowDuration > 0.0);
    Melder_assert(timeStep > 0.0);
    const double myDuration = me.dx * me.nx;
    if (windowDuration > myDuration)
        return Melder_error("{} shorter than window length.", Thing_className(me));
    numberOfFrames = NUMfloor((myDuration - windowDuration) / timeStep) + 1;
    Melder_assert(numberOfFrames >= 1);
    const double ourMidTime = me.x1 - 0.5 * me.dx + 0.5 * myDuration;
    // Evaluated in this order, which every analysis's frame times follow to the last bit; a single frame lies in the
    // middle however long the step, which a difference of two large half steps would lose.
    const double thyDuration = numberOfFrames * timeStep;
    firstTime = numberOfFrames == 1 ? ourMidTime : ourMidTime - 0.5 * thyDuration + 0.5 * timeStep;
    return true;
}

double Sampled_getValueAtIndex(const Sampled &me, long i, long ilevel, int unit) {
    if (i < 1 || i > me.nx)
        return NUMundefined;
    return me.valueAtSample(i, ilevel, unit);
}

double Sampled_getValueAtX(const Sampled &me, double x, long ilevel, int unit, bool interpolate) {
    if (x < me.xmin || x > me.xmax)
        return NUMundefined;
    if (!interpolate)
        return Sampled_getValueAtIndex(me, Sampled_getNearestIndexToX(me, x), ilevel, unit);
    const double r = Sampled_getIndexFromX(me, x);
    const long left = NUMfloor(r);
    double phase = r - left;
    long near = left, far = left + 1;
    if (phase >= 0.5) {
        near = left + 1;
        far = left;
        phase = 1.0 - phase;
    }
    if (near < 1 || near > me.nx)
        return NUMundefined;
    const double valueNear = me.valueAtSample(near, ilevel, unit);
    if (!NUMdefined(valueNear))
        return NUMundefined;
    if (far >= 1 && far <= me.nx) {
        const double valueFar = me.valueAtSample(far, ilevel, unit);
        if (NUMdefined(valueFar))
            return (valueFar - valueNear) * phase + valueNear;
    }
    return valueNear;
}

long Sampled_countDefinedSamples(const Sampled &me, long ilevel, int unit) {
    long count = 0;
    for (long i = 1; i <= me.nx; ++i)
        if (NUMdefined(me.valueAtSample(i, ilevel, unit)))
            ++count;
    return count;
}

Array<double> Sampled_getSortedValues(const Sampled &me, long ilevel, int unit) {
    Array<double> values;
    values.reserve(me.nx);
    for (long i = 1; i <= me.nx; ++i)
        if (const double value = me.valueAtSample(i, ilevel, unit); NUMdefined(value))
            values.append(value);
    NUMsort_d(values);
    return values;
}
