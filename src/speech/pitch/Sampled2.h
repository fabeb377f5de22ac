#pragma once

// `Sampled2`, a regular sampling in two dimensions: nx points along x and ny along y, each at the centre of its cell.

#include "sys/Array2D.h"
#include "sys/Data.h"

extern const ClassRecord classSampled2;

/// Point (row, column) lies at x = x1 + (column − 1) dx, y = y1 + (row − 1) dy.
struct Sampled2 : Data {
    THING_CLASS(Sampled2)
    double xmin = 0.0, xmax = 0.0;
    long nx = 0;
    double dx = 0.0, x1 = 0.0;
    double ymin = 0.0, ymax = 0.0;
    long ny = 0;
    double dy = 0.0, y1 = 0.0;

    void visitFields(FieldVisitor &v) override;
    /// Refuses reversed domains, fewer than one point along either dimension and steps that are not positive.
    bool isConsistent() const override;
    std::optional<double> queryXmin() const override { return xmin; }
    std::optional<double> queryXmax() const override { return xmax; }
    std::optional<double> queryYmin() const override { return ymin; }
    std::optional<double> queryYmax() const override { return ymax; }
    std::optional<double> queryNx() const override { return static_cast<double>(nx); }
    std::optional<double> queryNy() const override { return static_cast<double>(ny); }
    std::optional<double> queryDx() const override { return dx; }
    std::optional<double> queryDy() const override { return dy; }
    std::optional<double> xOfColumn(long i) const override { return x1 + (i - 1) * dx; }
    std::optional<double> yOfRow(long i) const override { return y1 + (i - 1) * dy; }
};

void Sampled2_init(Sampled2 &me, double xmin, double xmax, long nx, double dx, double x1, double ymin, double ymax,
                   long ny, double dy, double y1);
inline double Sampled2_rowToY(const Sampled2 &me, double row) {
    return me.y1 + (row - 1) * me.dy;
}
inline double Sampled2_columnToX(const Sampled2 &me, double column) {
    return me.x1 + (column - 1) * me.dx;
}
/// The extremes of the cells of columns c1..c2 and rows r1..r2 (0 for either bound: the whole range), clipped to
/// the matrix: the number of cells, 0 (with the extremes untouched) for an empty block.
long Sampled2_getWindowExtrema(const Sampled2 &me, const Array2D<double> &z, long c1, long c2, long r1, long r2,
                               double &minimum, double &maximum);
