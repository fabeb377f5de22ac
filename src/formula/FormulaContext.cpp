/*
 * Keeps one unowned, program-wide pointer to the environment of formulas, which falls back to an
 * empty default and so is never null.
 */
#include "formula/FormulaContext.h"

namespace {

/// No script, and an empty object list.
class EmptyEnvironment : public FormulaEnvironment {};

EmptyEnvironment theEmptyEnvironment;
FormulaEnvironment *theEnvironment = &theEmptyEnvironment;

}  // namespace

void Formula_setEnvironment(FormulaEnvironment *environment) {
    theEnvironment = environment ? environment : &theEmptyEnvironment;
}

FormulaEnvironment &Formula_environment() {
    return *theEnvironment;
}
