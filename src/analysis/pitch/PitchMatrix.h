#pragma once

// A `Pitch` as a `Matrix` and back, and the formula on the candidates of a Pitch, which works on such a matrix.

#include "analysis/pitch/Pitch.h"
#include "sound/Matrix.h"

#include <string_view>

/// One row on the x sampling of the Pitch, holding the first candidate's frequency of every frame (0 if unvoiced).
[[nodiscard]] Owned<Matrix> Pitch_to_Matrix(const Pitch &me);
/// A Pitch on the x sampling of the first row, with ceiling 5000 Hz and room for 2 candidates: a cell other than 0
/// gives the candidates (value, 0.9) and (0, 0.4) and intensity 1, a cell of 0 only (0, 0.4) and intensity 0.
[[nodiscard]] Owned<Pitch> Matrix_to_Pitch(const Matrix &me);
/// Applies the formula to the frequencies of all candidates, as the cells of a matrix with one row per candidate
/// (row 1 the path) and one column per frame; strengths do not change. Fails with the formula's message and
/// "(Pitch_formula:) Not performed.".
[[nodiscard]] bool Pitch_formula(Pitch &me, std::string_view formula);
