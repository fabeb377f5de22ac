#pragma once

// `Matrix`, a grid of float values sampled regularly along x (columns) and y (rows): the base of `Vector` and `Sound`
// and of the two-dimensional analysis results.

#include "sound/Sampled.h"
#include "sys/Array2D.h"

extern const ClassRecord classMatrix;

/// Cell z[i][j] lies at x = x1 + (j - 1) dx, y = y1 + (i - 1) dy, and stands for the rectangle of dx by dy around it.
struct Matrix : Sampled {
    THING_CLASS(Matrix)
    double ymin = 0.0, ymax = 0.0;  ///< the y domain
    long ny = 0;                    ///< number of rows
    double dy = 0.0;                ///< distance between the y of two neighbouring rows
    double y1 = 0.0;                ///< y of row 1
    Array2D<float> z;               ///< [1..ny][1..nx]

    void visitFields(FieldVisitor &v) override;
    /// Refuses fewer than one row or column.
    bool isConsistent() const override;
    /// Replaces the Info text by the domains, grids and the extreme cells.
    void info() const override;

    std::optional<double> queryNrow() const override { return static_cast<double>(ny); }
    std::optional<double> queryNcol() const override { return static_cast<double>(nx); }
    std::optional<double> queryYmin() const override { return ymin; }
    std::optional<double> queryYmax() const override { return ymax; }
    std::optional<double> queryNy() const override { return static_cast<double>(ny); }
    std::optional<double> queryDy() const override { return dy; }
    std::optional<double> yOfRow(long i) const override { return y1 + (i - 1) * dy; }
    /// z[row][column], 0 outside the matrix.
    std::optional<double> valueAtCell(long row, long column) const override;
    /// `valueAtCell` of a stretch at once; a class below that overrides `valueAtCell` overrides this too.
    bool valuesAtCells(long row, ArrayView<double> values) const override;
    /// Bilinear interpolation in which the cells outside the matrix count as 0.
    std::optional<double> valueAtXY(double x, double y) const override;
    /// The level is the row; undefined outside the matrix.
    double valueAtSample(long isample, long ilevel, int unit) const override;

    /// Whether the class adds no fields to Matrix's, so that rows appended to an object of it keep its class (a
    /// spectrogram stays a spectrogram). Such a class overrides this to say yes.
    virtual bool sharesMatrixLayout() const { return false; }
};

/// `Sampled_init`, the y grid, and zeroed cells; false with a message if the cells cannot be made (fewer than one row
/// or column, or too many).
[[nodiscard]] bool Matrix_init(Matrix &me, double xmin, double xmax, long nx, double dx, double x1, double ymin,
                               double ymax, long ny, double dy, double y1);
[[nodiscard]] Owned<Matrix> Matrix_create(double xmin, double xmax, long nx, double dx, double x1, double ymin,
                                          double ymax, long ny, double dy, double y1);
/// Cell (i, j) at x = j, y = i, over 0.5..numberOfColumns + 0.5 by 0.5..numberOfRows + 0.5.
[[nodiscard]] Owned<Matrix> Matrix_createSimple(long numberOfRows, long numberOfColumns);
/// A plain Matrix with the sampling and cells of a matrix of any class (a Sound, an Intensity, a DTW's distances, ...).
[[nodiscard]] Owned<Matrix> Matrix_copyAsMatrix(const Matrix &me);

// Coordinates; rows and columns may be real-valued, and the nearest ones round halves up.
inline double Matrix_getXOfColumn(const Matrix &me, double column) {
    return me.x1 + (column - 1) * me.dx;
}
inline double Matrix_getYOfRow(const Matrix &me, double row) {
    return me.y1 + (row - 1) * me.dy;
}
inline double Matrix_getColumnFromX(const Matrix &me, double x) {
    return (x - me.x1) / me.dx + 1;
}
inline double Matrix_getRowFromY(const Matrix &me, double y) {
    return (y - me.y1) / me.dy + 1;
}
inline long Matrix_getNearestColumnToX(const Matrix &me, double x) {
    return NUMfloor((x - me.x1) / me.dx + 1 + 0.5);
}
inline long Matrix_getNearestRowToY(const Matrix &me, double y) {
    return NUMfloor((y - me.y1) / me.dy + 1 + 0.5);
}
/// The columns whose x lies in xmin..xmax, clipped to 1..nx: their number, 0 if none.
long Matrix_windowToColumnRange(const Matrix &me, double xmin, double xmax, long &ixmin, long &ixmax);
/// The rows whose y lies in ymin..ymax, clipped to 1..ny: their number, 0 if none.
long Matrix_windowToRowRange(const Matrix &me, double ymin, double ymax, long &iymin, long &iymax);

/// The smallest and largest cell of the block ixmin..ixmax by iymin..iymax, where an index 0 means the matrix's own
/// bound: the number of cells in the block. An empty block gives 0 and leaves the extremes as they were.
long Matrix_getExtremaInCells(const Matrix &me, long ixmin, long ixmax, long iymin, long iymax, double &minimum,
                              double &maximum);
/// Bilinear interpolation with the edge cells extended; undefined more than half a cell outside the matrix.
double Matrix_getValueAtXY(const Matrix &me, double x, double y);
/// The sum of all cells.
double Matrix_getSum(const Matrix &me);

/// Me to a whole power, products accumulated in the float cells; a power below 2 gives a copy. Fails with
/// "(Matrix_power:) Matrix not square.".
[[nodiscard]] Owned<Matrix> Matrix_power(const Matrix &me, long power);
/// Always fails: "(Matrix_eigen:) Not implemented. Write to the authors." for a square matrix, "(Matrix_eigen:)
/// Matrix not square." otherwise.
[[nodiscard]] bool Matrix_eigen(const Matrix &me, Owned<Matrix> &eigenvectors, Owned<Matrix> &eigenvalues);
/// My rows, then thy rows, each row with its own columns and zeros after them; the x grid spans both. The result
/// has my class if that class shares Matrix's layout, else it is a Matrix.
[[nodiscard]] Owned<Matrix> Matrix_appendRows(const Matrix &me, const Matrix &thee);
