#include "sound/MatrixFormula.h"

#include "formula/Formula.h"

bool Matrix_formula(Matrix &me, std::string_view expression, Matrix *target) {
    Matrix &result = target ? *target : me;
    Melder_assert(result.ny == me.ny && result.nx == me.nx);
    auto formula = Formula_compile(nullptr, &me, expression, FormulaType::NUMERIC, true);
    if (!formula)
        return false;
    for (long row = 1; row <= me.ny; row++)
        for (long column = 1; column <= me.nx; column++) {
            double value;
            if (!Formula_run(*formula, row, column, &value, nullptr))
                return false;
            result.z[row][column] = static_cast<float>(value);
        }
    return true;
}
