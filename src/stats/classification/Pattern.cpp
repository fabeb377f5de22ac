/*
 * Makes Pattern and Activation matrices and converts them from and to plain Matrices. New objects
 * of both classes get their layout from createUnitMatrix, and both range checks run through
 * cellsInUnitInterval. On the way in, cells are placed in a fresh 1..n layout; on the way back,
 * copyAsMatrix takes the sampling and the name along too.
 */
#include "stats/classification/Pattern.h"

#include "graphics/Marks.h"
#include "sound/MatrixPictures.h"
#include "sys/melder/Error.h"

constinit const ClassRecord classPattern = ClassRecord::of<Pattern, Matrix>();
constinit const ClassRecord classActivation = ClassRecord::of<Activation, Matrix>();

namespace {

/// A matrix of zeros with domains 1..n, not 0.5..n + 0.5: a row or column number is its coordinate. Fails for a
/// count below 1.
template <class T>
Owned<T> createUnitMatrix(long numberOfRows, long numberOfColumns) {
    auto me = Thing_new<T>();
    // Matrix_init takes the columns (x) before the rows (y), the reverse of this function's own
    // parameters. First centre 1 and step 1 make column j lie at x = j.
    if (!Matrix_init(*me, 1.0, static_cast<double>(numberOfColumns), numberOfColumns, 1.0, 1.0, 1.0,
                     static_cast<double>(numberOfRows), numberOfRows, 1.0, 1.0))
        return nullptr;
    return me;
}

bool cellsInUnitInterval(const Matrix &me) {
    for (long i = 1; i <= me.ny; i++)
        for (long j = 1; j <= me.nx; j++)
            if (me.z[i][j] < 0.0f || me.z[i][j] > 1.0f)
                return false;
    return true;
}

Owned<Matrix> copyAsMatrix(const Matrix &me) {
    auto thee = Thing_new<Matrix>();
    static_cast<Matrix &>(*thee) = me;
    thee->name = me.name;
    return thee;
}

}  // namespace

Owned<Pattern> Pattern_create(long nPatterns, long patternDimension) {
    return createUnitMatrix<Pattern>(nPatterns, patternDimension);
}

bool Pattern_checkElements(const Pattern &me) {
    return cellsInUnitInterval(me);
}

void Pattern_draw(const Pattern &me, Graphics &g, long pattern, double xmin, double xmax, double ymin, double ymax,
                  bool garnish) {
    if (pattern < 1 || pattern > me.ny)
        return;
    // Row centres are whole numbers, so a band of half a row to either side holds just this row:
    // pattern 3 gives 2.5..3.5.
    Matrix_drawRows(me, g, xmin, xmax, pattern - 0.5, pattern + 0.5, ymin, ymax);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_marksLeft(g, 2, true, true, false);
        Graphics_marksBottom(g, 2, true, true, false);
    }
}

Owned<Pattern> Matrix_to_Pattern(const Matrix &me, long join) {
    // Must come before the remainder below, which would divide by zero for a join of 0.
    if (join < 1)
        join = 1;
    // Also refuses a join larger than ny, since 4 % 8 is 4.
    if (me.ny % join != 0)
        return Melder_error("Matrix_to_Pattern:number of rows is not a multiple of join.");
    auto thee = Pattern_create(me.ny / join, join * me.nx);
    if (!thee)
        return nullptr;
    for (long r = 1; r <= thee->ny; r++)
        for (long k = 1; k <= join; k++) {
            // With join 2 and nx 3, pattern 2 takes row 3 into columns 1..3 and row 4 into columns
            // 4..6.
            const long row = (r - 1) * join + k;
            for (long j = 1; j <= me.nx; j++)
                thee->z[r][(k - 1) * me.nx + j] = me.z[row][j];
        }
    return thee;
}

Owned<Matrix> Pattern_to_Matrix(const Pattern &me) {
    return copyAsMatrix(me);
}

Owned<Activation> Activation_create(long nRows, long nColumns) {
    return createUnitMatrix<Activation>(nRows, nColumns);
}

bool Activation_checkElements(const Activation &me) {
    return cellsInUnitInterval(me);
}

Owned<Activation> Matrix_to_Activation(const Matrix &me) {
    auto thee = Activation_create(me.ny, me.nx);
    if (!thee)
        return nullptr;
    // Assigns the cells alone, so the domains stay as created, whatever the sampling of me.
    thee->z = me.z;
    return thee;
}

Owned<Matrix> Activation_to_Matrix(const Activation &me) {
    return copyAsMatrix(me);
}
