#pragma once

// `Function`, the base of every object that lives on an x domain (nearly always time), and the units in which its
// subclasses show their values.

#include "sys/Data.h"

#include <string>

/// The units of one class of functions. A unit is a small code from `getMinimumUnit` to `getMaximumUnit` of a level
/// (a quantity of the object, such as a row or a formant number); unit 0 is the standard unit, the one in which the
/// object stores its values. The units depend on the class, the level and the unit only, never on an instance, so
/// a class with units of its own has one constant object of these, registered with `FunctionClass_setUnits`.
struct FunctionUnits {
    virtual ~FunctionUnits() = default;
    virtual int getMinimumUnit(long /*ilevel*/) const { return 0; }
    virtual int getMaximumUnit(long /*ilevel*/) const { return 0; }
    /// The unit's name for labels and menus; the flags are bits that each class interprets (short or long texts).
    virtual std::string unitText(long /*ilevel*/, int /*unit*/, unsigned /*flags*/) const { return ""; }
    /// Whether values in the unit are the base-10 logarithm of a quantity.
    virtual bool isLogarithmicUnit(long /*ilevel*/, int /*unit*/) const { return false; }
    /// From the standard unit to `unit`.
    virtual double convertToUnit(double value, long /*ilevel*/, int /*unit*/) const { return value; }
    /// From `unit` to the standard unit.
    virtual double convertFromUnit(double value, long /*ilevel*/, int /*unit*/) const { return value; }
};

extern const ClassRecord classFunction;

/// Abstract: the domain xmin..xmax, with xmin <= xmax (a domain of zero length is legal).
struct Function : Data {
    THING_CLASS(Function)
    double xmin = 0.0, xmax = 0.0;

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    std::optional<double> queryXmin() const override { return xmin; }
    std::optional<double> queryXmax() const override { return xmax; }

    /// The units of the object's class (`FunctionClass_units`).
    const FunctionUnits &units() const;
};

void Function_init(Function &me, double xmin, double xmax);

/// Makes `units` the units of `klas` and of its subclasses that have none of their own.
void FunctionClass_setUnits(const ClassRecord &klas, const FunctionUnits &units);
/// The units of the class, or of its nearest ancestor that has some; `Function`'s (one unit, no conversion) if none.
const FunctionUnits &FunctionClass_units(const ClassRecord &klas);

// The class-level unit operations. The unit must lie in the level's range (a programming error otherwise).
std::string FunctionClass_getUnitText(const ClassRecord &klas, long ilevel, int unit, unsigned flags);
bool FunctionClass_isUnitLogarithmic(const ClassRecord &klas, long ilevel, int unit);
/// The value in `unit`; undefined stays undefined.
double FunctionClass_standardToUnit(const ClassRecord &klas, double value, long ilevel, int unit);
/// The value in the standard unit; undefined stays undefined.
double FunctionClass_unitToStandard(const ClassRecord &klas, double value, long ilevel, int unit);
/// 10 to the power of a defined value in a logarithmic unit; any other value unchanged.
double FunctionClass_undoLogarithm(const ClassRecord &klas, double value, long ilevel, int unit);

/// An empty or reversed range (xmin >= xmax) becomes the whole domain.
void Function_defaultRange(const Function &me, double &xmin, double &xmax);
/// Whether steps of `step` tell the times of the domain apart: false, after the message "The <what> (<step> s) is
/// finer than times near <x> s can be told apart (<spacing> s).", where the doubles lie further apart at an end of the
/// domain, and for a step that is no positive number. Walks over time and lists of times refuse at once what would
/// not advance or would heap up their times.
[[nodiscard]] bool Function_checkStep(const Function &me, double step, const char *what);
/// Intersects the range with the domain, keeping the direction of a reversed range. True if the clipped range is not
/// empty; a range of equal ends is empty and stays as it is. A comparison with NaN counts as not empty.
bool Function_clipRange(const Function &me, double &x1, double &x2);
