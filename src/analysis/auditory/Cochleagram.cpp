/*
 * Creates, paints, compares and converts cochleagrams, which are matrices with time along the
 * columns and place along the rows. Painting and comparing turn a time window into a range of
 * columns first and then work on those columns, with an empty or reversed window replaced by the
 * whole domain. The conversions copy values into new objects and leave their source unchanged.
 */
#include "analysis/auditory/Cochleagram.h"

#include "graphics/Grey.h"
#include "graphics/Marks.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classCochleagram = ClassRecord::of<Cochleagram, Matrix>();

namespace {

/// Painting raises a peak along place, with its two neighbours, by this many phon.
constexpr float peakRaise = 10.0f;

}  // namespace

Owned<Cochleagram> Cochleagram_create(double tmin, double tmax, long nt, double dt, double t1, double df, long nf) {
    auto me = Thing_new<Cochleagram>();
    // With df 0.5 and nf 50 the places span 0 to 25 Bark, with centres at 0.25, 0.75 and so on up
    // to 24.75.
    if (!Matrix_init(*me, tmin, tmax, nt, dt, t1, 0.0, nf * df, nf, df, 0.5 * df))
        return nullptr;
    return me;
}

void Cochleagram_paint(const Cochleagram &me, Graphics &g, double tmin, double tmax, bool garnish) {
    static const float borders[] = {25, 30, 35, 40, 45, 50, 55, 60, 65, 70, 75, 80};
    if (tmax <= tmin) {
        tmin = me.xmin;
        tmax = me.xmax;
    }
    long itmin, itmax;
    Matrix_windowToColumnRange(me, tmin, tmax, itmin, itmax);
    // Peaks are sought in the untouched values while the raising goes into this copy; otherwise
    // one raised peak would alter the comparisons for the next row.
    Array2D<float> raised = me.z;
    for (long it = itmin; it <= itmax; ++it)
        for (long iy = 2; iy < me.ny; ++iy)
            if (me.z[iy][it] > me.z[iy - 1][it] && me.z[iy][it] > me.z[iy + 1][it]) {
                // Neighbouring values 40, 50, 45 become 50, 60, 55. A row between two peaks is
                // raised twice, by 20 in total. The first and last rows lack a neighbour and
                // aren't tested as peaks.
                raised[iy - 1][it] += peakRaise;
                raised[iy][it] += peakRaise;
                raised[iy + 1][it] += peakRaise;
            }
    Graphics_setWindow(g, tmin, tmax, 0.0, me.ny * me.dy);
    Graphics_setInnerViewport(g);
    Graphics_grey(g, raised.view(), itmin, itmax, Matrix_getXOfColumn(me, itmin), Matrix_getXOfColumn(me, itmax), 1,
                  me.ny, 0.5 * me.dy, (me.ny - 0.5) * me.dy, ArrayView<const float>(borders, std::ssize(borders)));
    Graphics_restoreOuterViewport(g);
    if (garnish) {
        Graphics_drawInnerBox(g);
        Graphics_textBottom(g, true, "Time (s)");
        Graphics_marksBottom(g, 2, true, true, false);
        Graphics_textLeft(g, true, "Place (Bark)");
        Graphics_marksLeftEvery(g, 1.0, 5.0, true, true, false);
    }
}

std::optional<double> Cochleagram_difference(const Cochleagram &me, const Cochleagram &thee, double tmin, double tmax) {
    if (me.nx != thee.nx || me.dx != thee.dx || me.x1 != thee.x1 || me.ny != thee.ny) {
        Melder_error("Cochleagram_difference: unequal time sampling or number of frequencies.");
        return std::nullopt;
    }
    if (tmax <= tmin) {
        tmin = me.xmin;
        tmax = me.xmax;
    }
    long itmin, itmax;
    const long nt = Matrix_windowToColumnRange(me, tmin, tmax, itmin, itmax);
    // Leaving here also keeps the mean below from dividing by zero.
    if (nt == 0) {
        Melder_error("Cochleagram_difference: window too short.");
        return std::nullopt;
    }
    double sum = 0.0;
    for (long iy = 1; iy <= me.ny; ++iy)
        for (long it = itmin; it <= itmax; ++it) {
            const double difference = static_cast<double>(me.z[iy][it]) - thee.z[iy][it];
            sum += difference * difference;
        }
    // The sum has nt * ny terms, so a constant difference of 3 gives exactly 3, whatever the
    // window's length.
    return std::sqrt(sum / (nt * me.ny));
}

Owned<Excitation> Cochleagram_to_Excitation(const Cochleagram &me, double t) {
    // A time before the first or after the last frame would give a column outside 1..nx, so it is
    // moved to the nearest end.
    const long column = std::clamp(Matrix_getNearestColumnToX(me, t), 1L, me.nx);
    auto thee = Excitation_create(me.dy, me.ny);
    if (!thee)
        return nullptr;
    // The pattern turns from a column into a row: place is the row number here and the column
    // number in the excitation.
    for (long iy = 1; iy <= me.ny; ++iy)
        thee->z[1][iy] = me.z[iy][column];
    return thee;
}

Owned<Matrix> Cochleagram_to_Matrix(const Cochleagram &me) {
    return Matrix_copyAsMatrix(me);
}

Owned<Cochleagram> Matrix_to_Cochleagram(const Matrix &me) {
    auto thee = Cochleagram_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, me.dy, me.ny);
    if (!thee)
        return nullptr;
    // The shapes agree because the cochleagram was created with the matrix's own nx and ny.
    thee->z = me.z;
    return thee;
}
