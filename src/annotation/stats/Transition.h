#pragma once

// `Transition`, the matrix of a discrete Markov chain: cell [i][j] is the probability of moving from state i to state
// j in one step; each state may carry a label.

#include "sound/Matrix.h"
#include "sys/Data.h"

class Graphics;

extern const ClassRecord classTransition;

struct Transition : Data {
    THING_CLASS(Transition)
    long numberOfStates = 0;
    Array<OptionalText> stateLabels;  ///< [1..numberOfStates]
    Array2D<double> data;             ///< [1..numberOfStates][1..numberOfStates]

    /// The text form has its own layout: the labels on one line, each state's row of cells on one line.
    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    /// Replaces the Info text by "Number of stetes = " and the number of states.
    void info() const override;
};

/// A transition of absent labels and zero cells; fails with "(Transition_init:) Cannot create empty matrix." for a
/// count below 1.
[[nodiscard]] Owned<Transition> Transition_create(long numberOfStates);
/// The matrix drawn as a table of numbers (the formats of the table drawings), the state labels above and beside it.
void Transition_drawAsNumbers(const Transition &me, Graphics &g, int format, int precision);
/// The eigenvalues (n x 1, descending) and eigenvectors (n x n, column j for eigenvalue j). The matrix is taken as
/// symmetric, with the upper triangle of the transition matrix: for a transition that is not symmetric these are
/// not its own eigenvalues ([[0.9, 0.1], [0.5, 0.5]] gives 0.9236 and 0.4764, not 1 and 0.4).
[[nodiscard]] bool Transition_eigen(const Transition &me, Owned<Matrix> &eigenvectors, Owned<Matrix> &eigenvalues);
/// The matrix raised to the power; a power of 1 or less gives a copy.
[[nodiscard]] Owned<Transition> Transition_power(const Transition &me, long power);
/// A square Matrix of the cells, in single precision.
[[nodiscard]] Owned<Matrix> Transition_to_Matrix(const Transition &me);
/// A transition with the cells of a square matrix and absent labels; fails with "Matrix should be square.".
[[nodiscard]] Owned<Transition> Matrix_to_Transition(const Matrix &matrix);
