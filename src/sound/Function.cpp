/*
 * Keeps the domain of a function valid and finds the units for its class. Units are registered per
 * class record in one shared table, and a lookup climbs from the class to its ancestors until it
 * meets an entry. The conversions go through that lookup, while the range functions at the end
 * work on the domain alone.
 */
#include "sound/Function.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <cmath>
#include <map>

constinit const ClassRecord classFunction = ClassRecord::of<Function, Data>();

namespace {

const FunctionUnits theStandardUnits;

// The map is built at its first use, so a class can register its units during static
// initialisation, in whatever order the files come.
std::map<const ClassRecord *, const FunctionUnits *> &theUnits() {
    static std::map<const ClassRecord *, const FunctionUnits *> units;
    return units;
}

const FunctionUnits &checkedUnits(const ClassRecord &klas, long ilevel, int unit) {
    const FunctionUnits &units = FunctionClass_units(klas);
    Melder_assert(unit >= units.getMinimumUnit(ilevel) && unit <= units.getMaximumUnit(ilevel));
    return units;
}

}  // namespace

namespace {

/// Refused as soon as it is read, in every form of file, before anything is sized from it.
[[nodiscard]] bool checkDomain(const Function &me) {
    // The finiteness tests are needed because infinite ends in the right order would pass the
    // comparison. Equal ends pass.
    if (!(std::isfinite(me.xmin) && std::isfinite(me.xmax) && me.xmin <= me.xmax))
        return Melder_error("Wrong xmin {:.8g} and xmax {:.8g}.", me.xmin, me.xmax);
    return true;
}

}  // namespace

void Function::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.r8("xmin", xmin);
    v.r8("xmax", xmax);
    // Checked only when reading has succeeded so far, since otherwise the ends may not have been
    // filled in.
    if (v.isReading() && !v.failed() && !checkDomain(*this))
        v.fail();
}

bool Function::isConsistent() const {
    return Data::isConsistent() && checkDomain(*this);
}

const FunctionUnits &Function::units() const {
    return FunctionClass_units(classRecord());
}

void Function_init(Function &me, double xmin, double xmax) {
    me.xmin = xmin;
    me.xmax = xmax;
}

void FunctionClass_setUnits(const ClassRecord &klas, const FunctionUnits &units) {
    // Only the address is kept, so the units must outlive their use. A second registration for the
    // same class replaces the first.
    theUnits()[&klas] = &units;
}

const FunctionUnits &FunctionClass_units(const ClassRecord &klas) {
    const auto &units = theUnits();
    // The nearest record wins, so a subclass with units of its own hides those of its parent.
    for (const ClassRecord *record = &klas; record; record = record->parent)
        if (auto found = units.find(record); found != units.end())
            return *found->second;
    return theStandardUnits;
}

std::string FunctionClass_getUnitText(const ClassRecord &klas, long ilevel, int unit, unsigned flags) {
    return checkedUnits(klas, ilevel, unit).unitText(ilevel, unit, flags);
}

bool FunctionClass_isUnitLogarithmic(const ClassRecord &klas, long ilevel, int unit) {
    return checkedUnits(klas, ilevel, unit).isLogarithmicUnit(ilevel, unit);
}

double FunctionClass_standardToUnit(const ClassRecord &klas, double value, long ilevel, int unit) {
    return NUMdefined(value) ? FunctionClass_units(klas).convertToUnit(value, ilevel, unit) : value;
}

double FunctionClass_unitToStandard(const ClassRecord &klas, double value, long ilevel, int unit) {
    return NUMdefined(value) ? FunctionClass_units(klas).convertFromUnit(value, ilevel, unit) : value;
}

double FunctionClass_undoLogarithm(const ClassRecord &klas, double value, long ilevel, int unit) {
    // In a logarithmic unit, 2 becomes 100.
    return NUMdefined(value) && FunctionClass_units(klas).isLogarithmicUnit(ilevel, unit) ? std::pow(10.0, value)
                                                                                          : value;
}

bool Function_checkStep(const Function &me, double step, const char *what) {
    // Doubles lie furthest apart at the end with the larger magnitude: a domain from -5000 to 10
    // is judged at 5000.
    const double farthest = std::max(std::fabs(me.xmin), std::fabs(me.xmax)), spacing = NUMspacingAt(farthest);
    // A NaN step fails this comparison and is refused as well.
    if (step >= spacing)
        return true;
    return Melder_error("The {} ({} s) is finer than times near {} s can be told apart ({} s).", what,
                        Melder_double(step), Melder_double(farthest), Melder_double(spacing));
}

void Function_defaultRange(const Function &me, double &xmin, double &xmax) {
    if (xmin >= xmax) {
        xmin = me.xmin;
        xmax = me.xmax;
    }
}

bool Function_clipRange(const Function &me, double &x1, double &x2) {
    if (x1 == x2)
        return false;
    // For a domain of 0 to 1, the range 0.5 to 3 becomes 0.5 to 1, and 3 to 0.5 becomes 1 to 0.5.
    // The range 2 to 3 becomes 2 to 1 and gives false, so the ends may have changed even then.
    if (x1 < x2) {
        if (x1 < me.xmin)
            x1 = me.xmin;
        if (x2 > me.xmax)
            x2 = me.xmax;
        return !(x2 <= x1);
    }
    if (x2 < me.xmin)
        x2 = me.xmin;
    if (x1 > me.xmax)
        x1 = me.xmax;
    return !(x1 <= x2);
}
