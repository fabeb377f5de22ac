/*
 * Moves frequencies between the candidates of a Pitch and the cells of a Matrix, column i standing
 * for frame i. Pitch_to_Matrix and Matrix_to_Pitch handle one row, the path, while Pitch_formula
 * gives every candidate a row and copies the cells back afterwards. The cells are floats, so
 * frequencies return in single precision.
 */
#include "analysis/pitch/PitchMatrix.h"

#include "sound/MatrixFormula.h"
#include "sys/melder/Error.h"

Owned<Matrix> Pitch_to_Matrix(const Pitch &me) {
    auto thee = Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, 1.0, 1, 1.0, 1.0);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= me.nx; ++i) {
        const double frequency = me.frame[i].candidate[1].frequency;
        thee->z[1][i] = static_cast<float>(frequency > 0.0 && frequency < me.ceiling ? frequency : 0.0);
    }
    return thee;
}

Owned<Pitch> Matrix_to_Pitch(const Matrix &me) {
    auto thee = Pitch_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 5000.0, 2);
    if (!thee)
        return Melder_error("(Matrix_to_Pitch:) Not performed.");
    for (long i = 1; i <= me.nx; ++i) {
        Pitch_Frame &frame = thee->frame[i];
        const double value = me.z[1][i];
        if (value == 0.0) {
            frame.candidate[1] = {0.0, 0.4};
            frame.intensity = 0.0f;
        } else {
            // Pitch_create gave the frame one candidate, enough for an unvoiced frame; a voiced
            // one needs two.
            Pitch_Frame_init(frame, 2);
            frame.candidate[1] = {value, 0.9};
            frame.candidate[2] = {0.0, 0.4};
            frame.intensity = 1.0f;
        }
    }
    return thee;
}

bool Pitch_formula(Pitch &me, std::string_view formula) {
    auto candidates =
        Matrix_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, 1.0, me.maxnCandidates, me.maxnCandidates, 1.0, 1.0);
    if (!candidates)
        return Melder_error("(Pitch_formula:) Not performed.");
    // Needs nCandidates <= maxnCandidates in each frame, or k would run past the last row.
    for (long i = 1; i <= me.nx; ++i)
        for (long k = 1; k <= me.frame[i].nCandidates; ++k)
            candidates->z[k][i] = static_cast<float>(me.frame[i].candidate[k].frequency);
    // Nothing is written to the Pitch before this succeeds, so a failing formula leaves it
    // unchanged.
    if (!Matrix_formula(*candidates, formula, nullptr))
        return Melder_error("(Pitch_formula:) Not performed.");
    for (long i = 1; i <= me.nx; ++i)
        for (long k = 1; k <= me.frame[i].nCandidates; ++k)
            me.frame[i].candidate[k].frequency = candidates->z[k][i];
    return true;
}
