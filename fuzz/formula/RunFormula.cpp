// Formulas, compiled and run as a script's expressions and a formula command over an object's cells run them. The
// first byte of the input chooses how (its low two bits the type: number, text or either; the next bit whether the
// formula is optimised; the next whether it runs over the cells of a Sound rather than of a Matrix); the rest is the
// formula.

#include "Targets.h"

#include "formula/Formula.h"
#include "sound/Matrix.h"
#include "sound/MatrixFormula.h"
#include "sound/Sound.h"
#include "sys/melder/Error.h"

void Fuzz_runFormula(std::string_view bytes) {
    if (bytes.empty())
        return;
    const unsigned char how = static_cast<unsigned char>(bytes[0]);
    const std::string_view text = bytes.substr(1);
    const FormulaType type = static_cast<FormulaType>((how & 3) % 3);
    const bool optimise = how & 4;
    Owned<Matrix> self;
    if (how & 8) {
        Owned<Sound> sound = Sound_create(0.0, 0.5, 5, 0.1, 0.05);
        if (sound)
            self = std::move(sound);
    } else {
        self = Matrix_createSimple(2, 3);
    }
    if (!Fuzz_check(self != nullptr, "object"))
        return;
    for (long row = 1; row <= self->ny; row++)
        for (long column = 1; column <= self->nx; column++)
            self->z[row][column] = static_cast<float>(row * 10 + column) / 7.0f;

    Owned<Formula> formula = Formula_compile(nullptr, self.get(), text, type, optimise);
    if (!Fuzz_check(formula != nullptr, "compile"))
        return;
    double number = 0.0;
    std::string result;
    Fuzz_check(Formula_run(*formula, 1, 2, &number, &result), "run");
    if (type == FormulaType::NUMERIC)
        Fuzz_check(Matrix_formula(*self, text, nullptr), "over the cells");
}
