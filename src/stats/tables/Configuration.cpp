/*
 * Builds point configurations, at random, from a table or from fixed examples, and moves their
 * points in place by scaling, reflection and rotation. Creation sets labels, unit weights and
 * random coordinates; the conversion and the example builders start from it and then overwrite the
 * coordinates. Varimax works on a copy instead, in sweeps of plane rotations, and measures a
 * criterion after each sweep to decide when to stop. Points, dimensions and the cells that hold
 * them count from 1.
 */
#include "stats/tables/Configuration.h"

#include "stats/decomposition/SVD.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Matrices.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

constinit const ClassRecord classConfiguration = ClassRecord::of<Configuration, TableOfReal>();

// The table part goes first because the extent of w comes from its numberOfColumns.
void Configuration::visitFields(FieldVisitor &v) {
    TableOfReal::visitFields(v);
    v.i4("metric", metric);
    v.vector("w", w, 1, numberOfColumns);
}

bool Configuration::isConsistent() const {
    if (!TableOfReal::isConsistent())
        return false;
    // Below 1 the Minkowski formula breaks the triangle inequality and so gives no distance; 1
    // itself passes.
    if (metric < 1)
        return Melder_error("A Configuration cannot have metric {}.", metric);
    return true;
}

void Configuration::info() const {
    Melder_information("Number of points = {}\nNumber of dimensions = {}\nMetric = {}\n", numberOfRows, numberOfColumns,
                       metric);
}

Owned<Configuration> Configuration_create(long numberOfPoints, long numberOfDimensions) {
    auto me = Thing_new<Configuration>();
    if (!TableOfReal_init(*me, numberOfPoints, numberOfDimensions) || !me->w.allocate(1, numberOfDimensions) ||
        !TableOfReal_setSequentialRowLabels(*me, 0, 0, "", 1, 1) ||
        !TableOfReal_setSequentialColumnLabels(*me, 0, 0, "dimension ", 1, 1))
        return nullptr;
    me->w.fill(1.0);
    Configuration_randomize(*me);
    return me;
}

constinit const ClassRecord classConfigurations = ClassRecord::of<Configurations, Ordered>();

// Creation first fills the new table with random coordinates, so a conversion still draws rows
// times columns random numbers before the copy replaces them.
Owned<Configuration> TableOfReal_to_Configuration(const TableOfReal &me) {
    auto thee = Configuration_create(me.numberOfRows, me.numberOfColumns);
    if (!thee)
        return nullptr;
    TableOfReal_copyCellsAndLabels(me, *thee);
    return thee;
}

void Configuration_setMetric(Configuration &me, long metric) {
    Melder_assert(metric >= 1);
    me.metric = metric;
}

void Configuration_randomize(Configuration &me) {
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++)
            me.data[i][j] = NUMrandomUniform(-1.0, 1.0);
}

void Configuration_normalize(Configuration &me, double sumOfSquares, bool eachDimensionSeparately) {
    // Centring comes first because it changes the sums of squares that the scaling goes by,
    // whereas scaling leaves a centred column centred.
    NUMcentreColumns_d(me.data);
    if (eachDimensionSeparately)
        NUMnormalizeColumns_d(me.data, sumOfSquares > 0.0 ? std::sqrt(sumOfSquares) : 1.0);
    else
        NUMnormalize_d(me.data, std::sqrt(sumOfSquares > 0.0 ? sumOfSquares : static_cast<double>(me.numberOfRows)));
}

void Configuration_rotate(Configuration &me, long dimension1, long dimension2, double angleInDegrees) {
    // Ordering the pair makes the direction independent of the argument order: by 90 degrees,
    // dimensions (1, 2) and (2, 1) both take the point (1, 0) to (0, 1).
    const long lo = std::min(dimension1, dimension2), hi = std::max(dimension1, dimension2);
    if (lo == hi || lo < 1 || hi > me.numberOfColumns)
        return;
    const double angle = angleInDegrees * std::numbers::pi / 180.0, cs = std::cos(angle), sn = std::sin(angle);
    for (long i = 1; i <= me.numberOfRows; i++) {
        const double x = me.data[i][lo], y = me.data[i][hi];
        me.data[i][lo] = cs * x - sn * y;
        me.data[i][hi] = sn * x + cs * y;
    }
}

void Configuration_invertDimension(Configuration &me, long dimension) {
    if (dimension < 1 || dimension > me.numberOfColumns)
        return;
    for (long i = 1; i <= me.numberOfRows; i++)
        me.data[i][dimension] = -me.data[i][dimension];
}

// Multiplies the coordinate matrix by the right singular vectors. Nothing is centred here, so the
// directions run through the origin; for axes through the centroid the caller must centre first.
bool Configuration_rotateToPrincipalDirections(Configuration &me) {
    auto svd = SVD_createFromMatrix(me.data);
    if (!svd)
        return false;
    // Each projection needs all old coordinates of its row while that row is being overwritten, so
    // the sums read from x.
    const Array2D<double> x = me.data;
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = 1; j <= me.numberOfColumns; j++) {
            double projection = 0.0;
            for (long k = 1; k <= me.numberOfColumns; k++)
                projection += x[i][k] * svd->v[k][j];
            me.data[i][j] = projection;
        }
    return true;
}

namespace {

// Varimax adds up, per column, the number of rows times the variance of the squared entries;
// quartimax adds up only the fourth powers. Both favour a few large entries among small ones: for
// varimax, squares 1 and 0 give 1 - 1/2 = 0.5, but 0.5 and 0.5 give 0.5 - 0.5 = 0.
double varimaxCriterion(Array2DView<const double> y, bool quartimax) {
    double criterion = 0.0;
    for (long j = y.columns().lo; j <= y.columns().hi; j++) {
        double sumOfSquares = 0.0, sumOfFourthPowers = 0.0;
        for (long i = y.rows().lo; i <= y.rows().hi; i++) {
            const double square = y[i][j] * y[i][j];
            sumOfSquares += square;
            sumOfFourthPowers += square * square;
        }
        criterion += quartimax ? sumOfFourthPowers : sumOfFourthPowers - sumOfSquares * sumOfSquares / y.numberOfRows();
    }
    return criterion;
}

// Turns each pair of columns in its own plane by the angle that is best for that pair. Later pairs
// work on columns already turned by earlier ones, so with more than two columns one sweep may not
// be enough. u and v are scratch space, overwritten for each pair.
void varimaxSweep(Array2DView<double> y, bool quartimax, ArrayView<double> u, ArrayView<double> v) {
    const long nr = y.numberOfRows(), rowOffset = y.rows().lo - 1;
    for (long j = y.columns().lo; j < y.columns().hi; j++)
        for (long k = j + 1; k <= y.columns().hi; k++) {
            double ubar = 0.0, vbar = 0.0;
            for (long l = 1; l <= nr; l++) {
                const double yj = y[l + rowOffset][j], yk = y[l + rowOffset][k];
                // Taken as the complex number yj + i yk, a row has the square u + i v. Turning the
                // row by t turns this square by 2t, and the sums c and d, quadratic in u and v,
                // depend on 4t.
                u[l] = yj * yj - yk * yk;
                v[l] = 2.0 * yj * yk;
                ubar += u[l], vbar += v[l];
            }
            if (quartimax || nr == 1)
                ubar = vbar = 0.0;
            else
                ubar /= nr, vbar /= nr;
            double c = 0.0, d = 0.0;
            for (long l = 1; l <= nr; l++) {
                const double du = u[l] - ubar, dv = v[l] - vbar;
                c += du * dv;
                d += du * du - dv * dv;
            }
            const double r = std::sqrt(d * d + 4.0 * c * c);
            if (r == 0.0)
                continue;  // no defined angle: the pair stays, and so does the criterion
            // From cos 4t = d / r the half-angle formula gives q = cos 2t, and once more cs and
            // sn; the sign of c decides the direction. With quartimax and rows (1, 1) and (1, -1),
            // c = 0, d = -8 and r = 8, so q = 0 and cs = sn = √0.5. The rows become (0, √2) and
            // (√2, 0), and the criterion rises from 4 to 8.
            double q = std::sqrt((r + d) / (2.0 * r));
            if (c > 0.0)
                q = -q;
            const double cs = std::sqrt(std::max(0.0, 0.5 + 0.5 * q)), sn = std::sqrt(std::max(0.0, 0.5 - 0.5 * q));
            for (long l = 1 + rowOffset; l <= nr + rowOffset; l++) {
                const double yj = y[l][j], yk = y[l][k];
                if (q >= 0.0) {
                    y[l][j] = cs * yj - sn * yk;
                    y[l][k] = sn * yj + cs * yk;
                } else {
                    y[l][j] = sn * yj + cs * yk;
                    y[l][k] = cs * yj - sn * yk;
                }
            }
        }
}

}  // namespace

void NUMvarimax(Array2DView<const double> x, Array2DView<double> y, bool normalizeRows, bool quartimax,
                long maximumNumberOfIterations, double tolerance) {
    const long nr = x.numberOfRows(), nc = x.numberOfColumns();
    Melder_assert(y.numberOfRows() == nr && y.numberOfColumns() == nc);
    for (long i = 0; i < nr; i++)
        for (long j = 0; j < nc; j++)
            y[y.rows().lo + i][y.columns().lo + j] = x[x.rows().lo + i][x.columns().lo + j];
    if (nr == 0 || nc <= 1)  // no plane to rotate in
        return;
    // Two columns span a single plane, whose best angle one sweep finds directly; this overrides
    // the caller's maximum, even 0.
    if (nc == 2)
        maximumNumberOfIterations = 1;
    Array<double> h(nr), u(nr), v(nr);
    h.fill(0.0);
    if (normalizeRows)
        for (long i = 1; i <= nr; i++) {
            auto row = y[y.rows().lo + i - 1];
            double sumOfSquares = 0.0;
            for (const double value : row)
                sumOfSquares += value * value;
            // A row of zeros is not divided and keeps h[i] = 0; rotation leaves it zero, so the
            // final multiplication does not change it.
            if (sumOfSquares > 0.0) {
                h[i] = std::sqrt(sumOfSquares);
                for (double &value : row)
                    value /= h[i];
            }
        }
    double c0 = varimaxCriterion(y, quartimax);
    // The relative change divides by c0, so a criterion of exactly 0 ends the work: at the start
    // no sweep is made, later the loop breaks.
    if (c0 != 0.0)
        for (long iteration = 1; iteration <= maximumNumberOfIterations; iteration++) {
            varimaxSweep(y, quartimax, u, v);
            const double c1 = varimaxCriterion(y, quartimax);
            const bool settled = std::fabs(c0 - c1) / std::fabs(c0) <= tolerance;
            c0 = c1;
            if (settled || c0 == 0.0)
                break;
        }
    // Plane rotations keep the length of a row, so multiplying by the saved lengths restores the
    // original ones.
    if (normalizeRows)
        for (long i = 1; i <= nr; i++)
            for (double &value : y[y.rows().lo + i - 1])
                value *= h[i];
}

Owned<Configuration> Configuration_varimax(const Configuration &me, bool normalizeRows, bool quartimax,
                                           long maximumNumberOfIterations, double tolerance) {
    auto thee = Data_copy(me);
    if (!thee)
        return nullptr;
    NUMvarimax(me.data, thee->data, normalizeRows, quartimax, maximumNumberOfIterations, tolerance);
    return thee;
}

namespace {

constexpr double letterR[32][2] = {{-5, -6}, {-5, -5},    {-5, -4}, {-5, -3}, {-5, -2},     {-5, -1}, {-5, 0}, {-5, 1},
                                   {-5, 2},  {-5, 3},     {-5, 4},  {-4, 4},  {-3, 4},      {-2, 4},  {-1, 4}, {0, 4},
                                   {1, 4},   {2.25, 3.5}, {3, 2},   {3, 1},   {2.25, -0.5}, {1, -1},  {0, -1}, {-1, -1},
                                   {-2, -1}, {-3, -1},    {-4, -1}, {-1, -2}, {0, -3},      {1, -4},  {2, -5}, {3, -6}};

constexpr double letterRFit[32][2] = {
    {0.947560, 0.496308},   {0.735045, 0.533203},   {0.452845, 0.623846},   {0.463115, 0.475927},
    {0.303455, 0.503644},   {0.075185, 0.553117},   {-0.090010, 0.551187},  {-0.196310, 0.500077},
    {-0.363415, 0.404323},  {-0.542170, 0.498171},  {-0.687047, 0.498034},  {-0.673702, 0.332138},
    {-0.693365, 0.145857},  {-0.678091, -0.022111}, {-0.613826, -0.175256}, {-0.686565, -0.294487},
    {-0.577049, -0.456395}, {-0.634175, -0.591778}, {-0.371534, -0.749806}, {-0.091810, -0.780959},
    {0.054834, -0.644476},  {0.144559, -0.495268},  {0.055587, -0.224434},  {0.182018, -0.066378},
    {0.048446, -0.034985},  {0.081596, 0.161960},   {0.200636, 0.306335},   {0.285465, -0.148945},
    {0.393844, -0.308088},  {0.628323, -0.359208},  {0.785483, -0.627663},  {1.061071, -0.603894}};

}  // namespace

Owned<Configuration> Configuration_createLetterRExample(int choice) {
    auto me = Configuration_create(32, 2);
    if (!me)
        return nullptr;
    const auto &points = choice == 2 ? letterRFit : letterR;
    for (long i = 1; i <= 32; i++) {
        me->data[i][1] = points[i - 1][0];
        me->data[i][2] = points[i - 1][1];
        TableOfReal_setRowLabel(*me, i, Melder_format("{}", i));
    }
    Thing_setName(*me, choice == 2 ? "R_fit" : "R");
    return me;
}

Owned<Configuration> Configuration_createBrenstamUlfeExample() {
    auto me = Configuration_create(9, 2);
    if (!me)
        return nullptr;
    for (long i = 1; i <= 9; i++) {
        // For i = 6, column 2 and row 1 give the point (1, 0), labelled F; 1 - row puts the first
        // row at the top.
        const long column = (i - 1) % 3, row = (i - 1) / 3;  // on a 3 x 3 grid, row by row from the top left
        me->data[i][1] = static_cast<double>(column - 1);
        me->data[i][2] = static_cast<double>(1 - row);
        TableOfReal_setRowLabel(*me, i, std::string(1, static_cast<char>('A' + i - 1)));
    }
    return me;
}
