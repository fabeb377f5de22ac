#pragma once

// `Pattern` (input vectors, one pattern per row) and `Activation` (target or output activities, one row per pattern):
// the matrices that a classifier learns from and produces. Both are Matrices with x and y domains 1..n and steps 1.

#include "graphics/Graphics.h"
#include "sound/Matrix.h"

extern const ClassRecord classPattern, classActivation;

/// Row i is pattern i, column j component j. Values fed to a network must lie in [0, 1]; the class does not enforce
/// this, `Pattern_checkElements` reports it.
struct Pattern : Matrix {
    THING_CLASS(Pattern)
    bool sharesMatrixLayout() const override { return true; }
};

/// Row i is the activity of pattern i, column j output unit j.
struct Activation : Matrix {
    THING_CLASS(Activation)
    bool sharesMatrixLayout() const override { return true; }
};

[[nodiscard]] Owned<Pattern> Pattern_create(long nPatterns, long patternDimension);
/// Whether every cell lies in [0, 1].
bool Pattern_checkElements(const Pattern &me);
/// Row `pattern` as a curve over the columns xmin..xmax and the values ymin..ymax; nothing for a row outside 1..ny.
void Pattern_draw(const Pattern &me, Graphics &g, long pattern, double xmin, double xmax, double ymin, double ymax,
                  bool garnish);
/// Rows (r - 1) join + 1 .. r join side by side as pattern r; a join of 0 or less counts as 1. Fails with
/// "Matrix_to_Pattern:number of rows is not a multiple of join.".
[[nodiscard]] Owned<Pattern> Matrix_to_Pattern(const Matrix &me, long join);
/// A Matrix with my sampling and cells.
[[nodiscard]] Owned<Matrix> Pattern_to_Matrix(const Pattern &me);

[[nodiscard]] Owned<Activation> Activation_create(long nRows, long nColumns);
bool Activation_checkElements(const Activation &me);
/// An Activation of my cells, with domains 1..n.
[[nodiscard]] Owned<Activation> Matrix_to_Activation(const Matrix &me);
/// A Matrix with my domains, sampling and cells.
[[nodiscard]] Owned<Matrix> Activation_to_Matrix(const Activation &me);
