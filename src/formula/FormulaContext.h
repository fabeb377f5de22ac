#pragma once

// What formulas need of the world above them: the variables of the script that runs them, and the object list for
// named objects and the selection functions. The scripting language and the object list fill these in at start-up;
// without them a formula has no variables and sees an empty object list.

#include "sys/Data.h"

#include <optional>
#include <string>
#include <string_view>

/// One script variable as a formula reads it. The interpreter owns its variables and keeps each at its address for as
/// long as it lives; a compiled formula holds the variables that it names and reads their values at the moment it runs,
/// so it must be compiled again once the interpreter forgets its variables.
struct FormulaVariable {
    double numericValue = 0.0;
    OptionalText stringValue;  ///< absent for a numeric variable; a formula reads it as an empty text
};

/// The variables of one script.
class FormulaInterpreter {
public:
    /// The variable of exactly that name (a string variable's name ends in "$"), or null; never creates one.
    virtual FormulaVariable *formulaVariable(std::string_view name) = 0;

protected:
    ~FormulaInterpreter() = default;
};

/// An object of the list, by the id (above 0) that stays with it while it is listed.
struct FormulaObject {
    long id = 0;
    const Data *object = nullptr;
};

/// The object list and the current script, as formulas see them.
class FormulaEnvironment {
public:
    /// The interpreter on whose behalf a script command is being executed, or null; formulas compiled without an
    /// interpreter use its variables.
    virtual FormulaInterpreter *currentInterpreter() { return nullptr; }
    /// The object whose full name (class name, a blank, own name) is exactly `fullName`, searched from the last
    /// object of the list to the first; nothing if there is none.
    virtual std::optional<FormulaObject> objectWithFullName(std::string_view) { return {}; }
    /// The listed object with that id, or null if it has been removed since.
    virtual const Data *objectWithId(long) { return nullptr; }
    /// The id of the n-th selected object of exactly that class (-1 is the last); nothing if there is none.
    virtual std::optional<long> idOfSelected(const ClassRecord &, long) { return {}; }
    /// The own name of the n-th selected object of exactly that class (-1 is the last); nothing if there is none.
    virtual std::optional<std::string> nameOfSelected(const ClassRecord &, long) { return {}; }
    /// The number of selected objects of exactly that class.
    virtual long numberOfSelected(const ClassRecord &) { return 0; }

protected:
    ~FormulaEnvironment() = default;
};

/// Makes formulas use that environment; null restores the one without variables or objects.
void Formula_setEnvironment(FormulaEnvironment *environment);
FormulaEnvironment &Formula_environment();
