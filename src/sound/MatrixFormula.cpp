/*
 * Compiles an expression against a matrix and runs it over the cells, each result passing through
 * a small receiver that narrows it to a float in the target matrix.
 */
#include "sound/MatrixFormula.h"

#include "formula/Formula.h"

namespace {

/// Rounds the results to floats in the cells of the target.
class MatrixCells : public FormulaCells {
public:
    explicit MatrixCells(Matrix &target) : target_(target) {}
    void store(long row, ArrayView<const double> values) override {
        // The values carry their own column bounds, so only lo..hi of the row is written and other
        // cells keep their contents.
        const ArrayView<float> cells = target_.z[row];
        for (long column = values.lo(); column <= values.hi(); column++)
            cells[column] = static_cast<float>(values[column]);
    }

private:
    Matrix &target_;
};

}  // namespace

bool Matrix_formula(Matrix &me, std::string_view expression, Matrix *target) {
    Matrix &result = target ? *target : me;
    Melder_assert(result.ny == me.ny && result.nx == me.nx);
    auto formula = Formula_compile(nullptr, &me, expression, FormulaType::NUMERIC, true);
    if (!formula)
        return false;
    MatrixCells cells(result);
    return Formula_runOverCells(*formula, me.ny, me.nx, cells);
}
