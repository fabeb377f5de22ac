/*
 * Implements a grid of float cells addressed as `z[row][column]`, both counted from 1, with x
 * running over the columns and y over the rows. The centre of column c lies at x1 + (c - 1) * dx,
 * and rows follow the same rule with y1 and dy; the lookups by position and the window functions
 * all invert this formula. Reading checks the grid before the cells are sized from it. Creation,
 * copying, powers and appending return new matrices and leave their inputs unchanged.
 */
#include "sound/Matrix.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <algorithm>
#include <bit>
#include <cmath>

constinit const ClassRecord classMatrix = ClassRecord::of<Matrix, Sampled>();

namespace {

/// Older text files hold the ten numbers of both grids, without the form of `Sampled`.
void visitOlderTextHeader(Matrix &me, FieldVisitor &v) {
    // The order of these calls is the order of the numbers in the older file, which differs from
    // that of the present form.
    v.r8("xmin", me.xmin);
    v.r8("xmax", me.xmax);
    v.r8("ymin", me.ymin);
    v.r8("ymax", me.ymax);
    v.i4("nx", me.nx);
    v.i4("ny", me.ny);
    v.r8("dx", me.dx);
    v.r8("dy", me.dy);
    v.r8("x1", me.x1);
    v.r8("y1", me.y1);
}

bool checkTextHeader(const Matrix &me) {
    if (me.xmin > me.xmax || me.ymin > me.ymax)
        return Melder_error("(Matrix::readAscii:) xmin should <= xmax and ymin <= ymax.");
    if (me.nx < 1 || me.ny < 1)
        return Melder_error("(Matrix::readAscii:) nx should >= 1 and ny >= 1.");
    if (me.dx <= 0.0 || me.dy <= 0.0)
        return Melder_error("(Matrix::readAscii:) dx should > 0 and dy > 0.");
    return true;
}

/// The grid of rows, as `Sampled` checks that of the columns, in every form of file.
[[nodiscard]] bool checkRows(const Matrix &me) {
    if (!(std::isfinite(me.ymin) && std::isfinite(me.ymax) && me.ymin <= me.ymax))
        return Melder_error("Wrong ymin {:.8g} and ymax {:.8g}.", me.ymin, me.ymax);
    // The row functions divide by `dy`, so zero must not pass. Writing the test as a negation also
    // refuses NaN.
    if (!(me.dy > 0.0 && std::isfinite(me.dy) && std::isfinite(me.y1)))
        return Melder_error("Wrong dy {:.8g} or y1 {:.8g}: dy should be positive.", me.dy, me.y1);
    return true;
}

// Cells outside the grid count as 0, which lets the callers ask for neighbours beyond an edge.
float cellOrZero(const Matrix &me, long row, long column) {
    return row >= 1 && row <= me.ny && column >= 1 && column <= me.nx ? me.z[row][column] : 0.0f;
}

}  // namespace

void Matrix::visitFields(FieldVisitor &v) {
    const bool readingText = v.isReading() && v.form() == FieldVisitor::Form::text;
    // A negative version marks the older text form. Writing does not come here, so a matrix is
    // written in the present form.
    if (readingText && v.version() < 0) {
        Data::visitFields(v);  // NOLINT(bugprone-parent-virtual-call): the older form has its own header
        visitOlderTextHeader(*this, v);
    } else {
        Sampled::visitFields(v);
        v.r8("ymin", ymin);
        v.r8("ymax", ymax);
        v.i4("ny", ny);
        v.r8("dy", dy);
        v.r8("y1", y1);
    }
    if (v.failed())
        return;
    if (readingText && !checkTextHeader(*this))
        return v.fail();
    // `Sampled::isConsistent` is named explicitly: the virtual call would also demand cells, which
    // is not yet asked for here.
    if (v.isReading() && (!Sampled::isConsistent() || !checkRows(*this)))
        return v.fail();
    if (v.isReading() && (nx < 1 || ny < 1))
        return;  // a binary file without cells, which `isConsistent` refuses
    v.matrix("z", z, 1, ny, 1, nx);
}

bool Matrix::isConsistent() const {
    if (!Sampled::isConsistent() || !checkRows(*this))
        return false;
    if (nx < 1 || ny < 1)
        return Melder_error("A Matrix should have at least one row and one column, not {} by {}.", ny, nx);
    return true;
}

void Matrix::info() const {
    // These zeros are shown if the matrix has no cells, as the call below then leaves them
    // untouched.
    double minimum = 0.0, maximum = 0.0;
    Matrix_getExtremaInCells(*this, 1, nx, 1, ny, minimum, maximum);
    Melder_information(
        "xmin = {:.8g}\nxmax = {:.8g}\nymin = {:.8g}\nymax = {:.8g}\nNumber of columns = {}\nNumber of rows = "
        "{}\ndx = {:.8g} (-> sampling frequency {:.8g})\ndy = {:.8g} (-> sampling frequency {:.8g})\nx1 = "
        "{:.8g}\ny1 = {:.8g}\nMinimum value = {:.8g}\nMaximum value = {:.8g}",
        xmin, xmax, ymin, ymax, nx, ny, dx, 1.0 / dx, dy, 1.0 / dy, x1, y1, minimum, maximum);
}

std::optional<double> Matrix::valueAtCell(long row, long column) const {
    return cellOrZero(*this, row, column);
}

bool Matrix::valuesAtCells(long row, ArrayView<double> values) const {
    // The columns that are cells of the row are read without a test each; the others are 0.
    const long first = std::max(values.lo(), 1L), last = std::min(values.hi(), nx);
    // A row outside the matrix, or a range that meets none of its columns, gives only zeros and
    // still succeeds.
    if (row < 1 || row > ny || first > last) {
        std::fill(values.begin(), values.end(), 0.0);
        return true;
    }
    // `begin()` stands for index `values.lo()`, so indices are turned into offsets. For a view
    // over 0 to 5 and 3 columns, index 0 is zeroed here, 4 and 5 by the next line, and 1 to 3 are
    // copied.
    std::fill(values.begin(), values.begin() + (first - values.lo()), 0.0);
    std::fill(values.begin() + (last + 1 - values.lo()), values.end(), 0.0);
    const ArrayView<const float> cells = z[row];
    for (long column = first; column <= last; column++)
        values[column] = cells[column];
    return true;
}

std::optional<double> Matrix::valueAtXY(double x, double y) const {
    // Interpolates linearly between the four cells around the point. With x1 = 0.5, dx = 1 and x =
    // 1.75, c is 2.25, so column 2 weighs 0.75 and column 3 weighs 0.25. Neighbours outside count
    // as 0, so values fade to 0 past the outer centres, unlike in `Matrix_getValueAtXY`.
    const double r = (y - y1) / dy + 1.0, c = (x - x1) / dx + 1.0;
    const long i = NUMfloor(r), j = NUMfloor(c);
    const double fr = r - i, fc = c - j;
    return cellOrZero(*this, i + 1, j) * (1.0 - fc) * fr + cellOrZero(*this, i, j) * (1.0 - fc) * (1.0 - fr) +
           cellOrZero(*this, i, j + 1) * fc * (1.0 - fr) + cellOrZero(*this, i + 1, j + 1) * fc * fr;
}

double Matrix::valueAtSample(long isample, long ilevel, int unit) const {
    // The level is the row here. Positions outside the grid are undefined and not 0, in contrast
    // to `valueAtCell`.
    if (ilevel < 1 || ilevel > ny || isample < 1 || isample > nx)
        return NUMundefined;
    const double value = z[ilevel][isample];
    return NUMdefined(value) ? units().convertToUnit(value, ilevel, unit) : value;
}

bool Matrix_init(Matrix &me, double xmin, double xmax, long nx, double dx, double x1, double ymin, double ymax, long ny,
                 double dy, double y1) {
    Sampled_init(me, xmin, xmax, nx, dx, x1);
    me.ymin = ymin;
    me.ymax = ymax;
    me.ny = ny;
    me.dy = dy;
    me.y1 = y1;
    // The grid is filled in even when this fails, so after false the matrix has its numbers but
    // must not be used.
    return me.z.allocate(ny, nx);
}

Owned<Matrix> Matrix_create(double xmin, double xmax, long nx, double dx, double x1, double ymin, double ymax, long ny,
                            double dy, double y1) {
    auto me = Thing_new<Matrix>();
    if (!Matrix_init(*me, xmin, xmax, nx, dx, x1, ymin, ymax, ny, dy, y1))
        return nullptr;
    return me;
}

// Puts the centres on whole numbers, so that x is the column number and y the row number: 3
// columns give a domain of 0.5 to 3.5.
Owned<Matrix> Matrix_createSimple(long numberOfRows, long numberOfColumns) {
    return Matrix_create(0.5, numberOfColumns + 0.5, numberOfColumns, 1, 1, 0.5, numberOfRows + 0.5, numberOfRows, 1,
                         1);
}

Owned<Matrix> Matrix_copyAsMatrix(const Matrix &me) {
    auto thee = Thing_new<Matrix>();
    *thee = me;  // only the Matrix part: what a class adds to it is not copied
    return thee;
}

// Selects the columns whose centres lie in the window. With x1 = 0.5, dx = 1 and a window of 1 to
// 3, the centres 1.5 and 2.5 qualify, which gives columns 2 to 3 and the result 2. When the result
// is 0, the two indices do not form a usable range.
long Matrix_windowToColumnRange(const Matrix &me, double xmin, double xmax, long &ixmin, long &ixmax) {
    ixmin = std::max(NUMceiling((xmin - me.x1) / me.dx) + 1, 1L);
    ixmax = std::min(NUMfloor((xmax - me.x1) / me.dx) + 1, me.nx);
    return ixmax < ixmin ? 0 : ixmax - ixmin + 1;
}

long Matrix_windowToRowRange(const Matrix &me, double ymin, double ymax, long &iymin, long &iymax) {
    iymin = std::max(NUMceiling((ymin - me.y1) / me.dy) + 1, 1L);
    iymax = std::min(NUMfloor((ymax - me.y1) / me.dy) + 1, me.ny);
    return iymax < iymin ? 0 : iymax - iymin + 1;
}

long Matrix_getExtremaInCells(const Matrix &me, long ixmin, long ixmax, long iymin, long iymax, double &minimum,
                              double &maximum) {
    // A bound of 0 stands for the edge of the matrix. Other bounds are not clipped, so the caller
    // must keep them within the grid.
    if (ixmin == 0)
        ixmin = 1;
    if (ixmax == 0)
        ixmax = me.nx;
    if (iymin == 0)
        iymin = 1;
    if (iymax == 0)
        iymax = me.ny;
    // For an empty range `minimum` and `maximum` keep what the caller put in them.
    if (ixmax < ixmin || iymax < iymin)
        return 0;
    // Four independent chains per extreme, in float as the cells are: a long sound is scanned at the speed of
    // reading it. A comparison with NaN keeps what a chain holds, as one chain would.
    const float first = me.z[iymin][ixmin];
    // All chains start from a cell of the range itself, so no artificial start value can end up in
    // the result.
    float low[4] = {first, first, first, first}, high[4] = {first, first, first, first};
    for (long row = iymin; row <= iymax; ++row) {
        const float *cell = &me.z[row][ixmin];
        const long n = ixmax - ixmin + 1;
        long i = 0;
        // Takes the cells in groups of four. With 10 columns, 8 are handled here and the remaining
        // 2 go into chain 0 below.
        for (; i + 4 <= n; i += 4)
            for (int k = 0; k < 4; k++) {
                const float value = cell[i + k];
                low[k] = value < low[k] ? value : low[k];
                high[k] = value > high[k] ? value : high[k];
            }
        for (; i < n; i++) {
            low[0] = cell[i] < low[0] ? cell[i] : low[0];
            high[0] = cell[i] > high[0] ? cell[i] : high[0];
        }
    }
    minimum = std::min({low[0], low[1], low[2], low[3]});
    maximum = std::max({high[0], high[1], high[2], high[3]});
    return (ixmax - ixmin + 1) * (iymax - iymin + 1);
}

double Matrix_getValueAtXY(const Matrix &me, double x, double y) {
    const double r = (y - me.y1) / me.dy + 1.0;
    // Accepts points up to half a cell beyond the outer centres. The negated form also makes a NaN
    // position undefined.
    if (!(r >= 0.5 && r <= me.ny + 0.5))
        return NUMundefined;
    const double c = (x - me.x1) / me.dx + 1.0;
    if (!(c >= 0.5 && c <= me.nx + 0.5))
        return NUMundefined;
    const long i = NUMfloor(r), j = NUMfloor(c);
    const double fr = r - i, fc = c - j;
    // Near an edge both neighbours become the same cell, so the value stays constant there. For c
    // = 0.6, j is 0 and `left` and `right` are both 1, so column 1 gets the full weight.
    const long lower = std::max(i, 1L), upper = std::min(i + 1, me.ny);
    const long left = std::max(j, 1L), right = std::min(j + 1, me.nx);
    return (1.0 - fc) * fr * me.z[upper][left] + (1.0 - fc) * (1.0 - fr) * me.z[lower][left] +
           fc * (1.0 - fr) * me.z[lower][right] + fc * fr * me.z[upper][right];
}

double Matrix_getSum(const Matrix &me) {
    // Summed in double, although the cells are float, to limit rounding over many cells.
    double sum = 0.0;
    for (const float value : me.z.cells())
        sum += value;
    return sum;
}

Owned<Matrix> Matrix_power(const Matrix &me, long power) {
    if (me.nx != me.ny)
        return Melder_error("(Matrix_power:) Matrix not square.");
    // `thee` starts as the matrix itself, its first power, and `him` provides a second set of
    // cells to multiply from.
    auto thee = Data_copy(me), him = Data_copy(me);
    if (!thee || !him)
        return nullptr;
    // The power so far times itself or times the matrix; `him` holds the power so far.
    const auto multiply = [&](bool squared) {
        // A product cannot be written over its own factors, so the power so far moves to `him` and
        // the old cells of `him` are overwritten with the result.
        std::swap(thee->z, him->z);
        const Matrix &right = squared ? *him : me;
        for (long irow = 1; irow <= me.ny; ++irow)
            for (long icol = 1; icol <= me.nx; ++icol) {
                float &cell = thee->z[irow][icol];
                cell = 0.0f;
                for (long i = 1; i <= me.nx; ++i)
                    cell += him->z[irow][i] * right.z[i][icol];
            }
    };
    // Over the bits of the power from the highest down: a square for each, and a product with the matrix where the
    // bit is set, so that the work follows the number of bits of the power, not the power.
    if (power > 1)
        for (int bit = std::bit_width(static_cast<unsigned long>(power)) - 2; bit >= 0; bit--) {
            // The highest bit is covered by the starting copy. For power 5, binary 101, the loop
            // squares to 2, finds that bit clear, squares to 4 and multiplies once to reach 5.
            multiply(true);
            if ((power >> bit) & 1)
                multiply(false);
        }
    return thee;
}

bool Matrix_eigen(const Matrix &me, Owned<Matrix> &eigenvectors, Owned<Matrix> &eigenvalues) {
    eigenvectors = nullptr;
    eigenvalues = nullptr;
    if (me.nx != me.ny)
        return Melder_error("(Matrix_eigen:) Matrix not square.");
    return Melder_error("(Matrix_eigen:) Not implemented. Write to the authors.");
}

Owned<Matrix> Matrix_appendRows(const Matrix &me, const Matrix &thee) {
    // Steps and first row come from `me`; `thee` adds its height and its rows. Appending 2 rows
    // over a height of 2 to 3 rows over 0 to 3 gives 5 rows over 0 to 5. The width is that of the
    // wider matrix, and cells beyond a shorter row are not copied to.
    auto him = Matrix_create(std::min(me.xmin, thee.xmin), std::max(me.xmax, thee.xmax), std::max(me.nx, thee.nx),
                             me.dx, std::min(me.x1, thee.x1), me.ymin, me.ymax + (thee.ymax - thee.ymin),
                             me.ny + thee.ny, me.dy, me.y1);
    if (!him)
        return nullptr;
    for (long i = 1; i <= me.ny; ++i)
        std::copy(me.z[i].begin(), me.z[i].end(), him->z[i].begin());
    // Row 1 of `thee` lands just below the last row of `me`.
    for (long i = 1; i <= thee.ny; ++i)
        std::copy(thee.z[i].begin(), thee.z[i].end(), him->z[me.ny + i].begin());
    // The result takes the class of `me` when that class adds nothing to the matrix layout and can
    // be created; otherwise it is a plain `Matrix`. The cells are moved, not copied again.
    if (me.sharesMatrixLayout() && me.classRecord().create) {
        Owned<Matrix> same(static_cast<Matrix *>(me.classRecord().create().release()));
        static_cast<Matrix &>(*same) = std::move(*him);
        return same;
    }
    return him;
}
