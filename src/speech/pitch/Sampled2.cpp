/*
 * Stores, checks and fills in the description of a two-dimensional grid, and finds the extremes
 * within a block of its cells. The grid holds only domains, counts, steps and first points, so the
 * cell values come in as a separate matrix, indexed row first. Sampled2_init stores its arguments
 * untested; isConsistent is where they are judged.
 */
#include "speech/pitch/Sampled2.h"

#include "sys/melder/Error.h"
#include "sys/oo/FieldVisitor.h"

#include <algorithm>

constinit const ClassRecord classSampled2 = ClassRecord::of<Sampled2, Data>();

void Sampled2::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.r8("xmin", xmin);
    v.r8("xmax", xmax);
    v.i4("nx", nx);
    v.r8("dx", dx);
    v.r8("x1", x1);
    v.r8("ymin", ymin);
    v.r8("ymax", ymax);
    v.i4("ny", ny);
    v.r8("dy", dy);
    v.r8("y1", y1);
}

bool Sampled2::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // The negated form also refuses a domain with an undefined bound, since comparisons with NaN
    // are false. An empty width, xmin equal to xmax, passes.
    if (!(xmin <= xmax && ymin <= ymax))
        return Melder_error("(Sampled2::readAscii:) xmin should <= xmax and ymin <= ymax.");
    if (nx < 1 || ny < 1)
        return Melder_error("(Sampled2::readAscii:) nx should >= 1 and ny >= 1.");
    if (!(dx > 0.0 && dy > 0.0))
        return Melder_error("(Sampled2::readAscii:) dx should > 0 and dy > 0.");
    return true;
}

void Sampled2_init(Sampled2 &me, double xmin, double xmax, long nx, double dx, double x1, double ymin, double ymax,
                   long ny, double dy, double y1) {
    me.xmin = xmin;
    me.xmax = xmax;
    me.nx = nx;
    me.dx = dx;
    me.x1 = x1;
    me.ymin = ymin;
    me.ymax = ymax;
    me.ny = ny;
    me.dy = dy;
    me.y1 = y1;
}

long Sampled2_getWindowExtrema(const Sampled2 &me, const Array2D<double> &z, long c1, long c2, long r1, long r2,
                               double &minimum, double &maximum) {
    // Only two zeros together select the whole range: columns 0 and 5 are clipped to 1..5 further
    // down.
    if (c1 == 0 && c2 == 0) {
        c1 = 1;
        c2 = me.nx;
    }
    if (r1 == 0 && r2 == 0) {
        r1 = 1;
        r2 = me.ny;
    }
    c1 = std::max(c1, 1L);
    c2 = std::min(c2, me.nx);
    r1 = std::max(r1, 1L);
    r2 = std::min(r2, me.ny);
    if (c2 < c1 || r2 < r1)
        return 0;
    // The block has at least one cell here, so its first cell can seed both extremes.
    minimum = maximum = z[r1][c1];
    for (long i = r1; i <= r2; ++i)
        for (long j = c1; j <= c2; ++j) {
            minimum = std::min(minimum, z[i][j]);
            maximum = std::max(maximum, z[i][j]);
        }
    return (c2 - c1 + 1) * (r2 - r1 + 1);
}
