/*
 * Finds the cheapest warping path through a matrix of frame distances, and answers queries, draws
 * pictures and builds outlines from it. Spectrograms_to_DTW fills z and then runs DTW_findPath,
 * while DTW_pathFinder_band searches an existing z within a band. Both searches go forward column
 * by column, keeping a step code for each cell but costs for the last few columns only, and then
 * let tracePath follow the codes back from the end cell. tracePath stores path, pathLength and
 * weightedDistance together, and the queries and the path drawing depend on them, so a search has
 * to succeed first. Rows, columns and path points count from 1.
 */
#include "speech/dtw/DTW.h"

#include "analysis/spectrum/Spectrogram.h"
#include "graphics/Graphics.h"
#include "graphics/Marks.h"
#include "graphics/Primitives.h"
#include "sound/MatrixPictures.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classDTW = ClassRecord::of<DTW, Matrix>();

namespace {

/// The cost that stands for "cannot be reached".
constexpr float unreachable = 1e38f;

/// The step codes of a search, one byte a cell, column by column.
class StepCodes {
public:
    [[nodiscard]] bool init(long nx, long ny) {
        ny_ = ny;
        return codes_.allocate(0, nx * ny - 1);
    }
    // Cells count from 1 and the codes from 0, with a whole column lying together: with ny = 5,
    // cell (3, 2) is code 2 * 5 + 1 = 11.
    DTW_Step &operator()(long x, long y) { return codes_[(x - 1) * ny_ + (y - 1)]; }

private:
    Array<DTW_Step> codes_;
    long ny_ = 0;
};

/// The cumulative costs of the last few columns, which is all that a search looks back at.
class CostColumns {
public:
    explicit CostColumns(long ny) : costs_(1, 4 * (ny + 1)), ny_(ny) {}
    // Column x takes over the slot of column x - 4, so only x and the three columns before it can
    // be read. The mask also keeps a negative x in range: -1 & 3 is 3, where -1 % 4 would be -1.
    float *column(long x) { return costs_.data() + (x & 3) * (ny_ + 1); }

private:
    Array<float> costs_;
    long ny_;
};

/// The columns of distances z[1..ny][x], for searches that run along a column in memory. A column of a large matrix
/// lies one row apart in memory a cell, so the columns are gathered a few at a time, a stretch of each row at once.
class DistanceColumns {
public:
    // Keeps a reference to the matrix, which must outlive this object and keep its distances
    // unchanged while columns are being taken.
    explicit DistanceColumns(const DTW &me) : me_(me), tile_(0, tileWidth * (me.ny + 1) - 1) {}
    /// column[1..ny] = z[1..ny][x].
    void take(long x, float *column) {
        // Taking the columns in ascending order refills the tile once every 16 columns, at x = 1,
        // 17, 33 and so on. Jumping back and forth would gather all rows again at each jump.
        if (x < first_ || x >= first_ + tileWidth) {
            first_ = x;
            // The last tile may be narrower: with nx = 20 the refill at x = 17 gathers 4 columns,
            // so that no row is read past its end.
            const long width = std::min(tileWidth, me_.nx - x + 1), stride = me_.ny + 1;
            float *tile = tile_.data();
            for (long y = 1; y <= me_.ny; ++y) {
                const float *row = &me_.z[y][x];
                for (long k = 0; k < width; ++k)
                    tile[k * stride + y] = row[k];
            }
        }
        const float *gathered = tile_.data() + (x - first_) * (me_.ny + 1);
        std::copy(gathered + 1, gathered + me_.ny + 1, column + 1);
    }

private:
    static constexpr long tileWidth = 16;
    const DTW &me_;
    Array<float> tile_;
    // One tile width below 0, so that the first call, with x = 1, falls outside the tile and fills
    // it.
    long first_ = -tileWidth;
};

/// Stores the path that ends in (x, y), following the codes back, and the weighted distance of its end cost.
bool tracePath(DTW &me, StepCodes &codes, long x, long y, float endCost, bool stopAtStart) {
    // The longest path has no diagonal steps: nx - 1 steps along x, ny - 1 along y, and the
    // starting cell. The points are filled in from the back, because the trace runs from the end
    // to the start.
    const long room = me.nx + me.ny - 1;
    Array<DTW_State> path(room);
    long index = room;
    path[index] = {x, y};
    // With stopAtStart the trace ends only at a pathStart code. Without it, it ends at the first
    // cell met in column 1, in whichever row that is, so the codes of column 1 are not followed.
    while (stopAtStart ? true : x > 1) {
        const DTW_Step code = codes(x, y);
        if (stopAtStart && code == DTW_Step::pathStart)
            break;
        if (code == DTW_Step::diagonal)
            --x, --y;
        else if (code == DTW_Step::x)
            --x;
        else if (code == DTW_Step::y)
            --y;
        else if (stopAtStart)
            return Melder_error("DTW_pathfinder: Path stops at (x, y) = ({}, {}).", x, y);
        else
            return Melder_error("DTW_findPath: illegal path");
        // Checked before the point is stored and before the next code is read, so that a bad code
        // cannot lead outside either array.
        if (--index < 1 || x < 1 || y < 1)
            return Melder_error("DTW_findPath: illegal path");
        path[index] = {x, y};
    }
    // In a 3 by 3 matrix with two diagonal steps, index goes from 5 to 3 and the length is 6 - 3 =
    // 3. The object is changed only from here on, so a failed trace leaves the old path in place.
    me.pathLength = me.nx + me.ny - index;
    me.path = Array<DTW_State>(me.pathLength);
    std::copy(&path[index], &path[index] + me.pathLength, &me.path[1]);
    // The divisor does not depend on the path's length. When a diagonal step weighs as much as one
    // x step and one y step, all paths between the same two cells have the same total weight, so
    // long and short paths compare fairly.
    me.weightedDistance = endCost / (me.nx + me.ny);
    return true;
}

/// The row of column x at the centre of the band: its distance from the line of the band's slope, in rows.
struct BandGeometry {
    // The number of rows allowed on each side of the centre row, so a column has at most 2 *
    // halfWidth + 1 of them.
    long halfWidth = 0;
    double slope = 1.0;
};

BandGeometry bandGeometry(const DTW &me, double adjustmentWindowDuration, bool adjustmentWindowIncludesEnd) {
    BandGeometry band;
    band.halfWidth = NUMceiling(std::fabs(adjustmentWindowDuration) / me.dx);
    // The line then runs from corner to corner of the two domains: 1 s of prototype against 2 s of
    // candidate gives slope 0.5. Otherwise the slope stays 1, equal time on both axes.
    if (adjustmentWindowIncludesEnd)
        band.slope = (me.ymax - me.ymin) / (me.xmax - me.xmin);
    return band;
}

/// The allowed rows of column x: lowest is ny + 1 when the band lies above the matrix, highest 0 when below it.
void bandRowRange(const DTW &me, const BandGeometry &band, long x, long &lowest, long &highest) {
    const long centre = NUMtruncate((me.ymin + band.slope * (me.x1 + (x - 1) * me.dx - me.xmin) - me.y1) / me.dy);
    // A band outside the matrix must give an empty range, with lowest above highest. With ny = 10
    // and halfWidth 1, centre 12 gives 11 to 10, and centre -3 gives 1 to 0.
    highest = std::clamp(centre + band.halfWidth, 0L, me.ny);
    lowest = centre - band.halfWidth;
    if (lowest < 1)
        lowest = 1;
    else if (lowest > me.ny)
        lowest = me.ny + 1;
}

// A band of slope 1 misses the end corner by the difference of the two durations, so the window
// has to make up for that: 1.0 s and 1.3 s with a window of 0.2 s are refused, as 1.2 < 1.3. A
// band that includes the end passes through the corner and needs no test.
bool checkAdjustmentWindow(const DTW &me, double adjustmentWindowDuration, bool adjustmentWindowIncludesEnd,
                           const char *caller) {
    const double durationx = me.xmax - me.xmin, durationy = me.ymax - me.ymin;
    const double shorter = std::min(durationx, durationy), longer = std::max(durationx, durationy);
    if (!adjustmentWindowIncludesEnd && shorter + adjustmentWindowDuration < longer)
        return Melder_error("{}: There is a conflict between the chosen parameters.\n We cannot 'Match end "
                            "positions' because the sum of the durations of the shortest \nobject and the adjustment "
                            "window is shorter than the duration of the longest object and you have not \nchosen to "
                            "include the end point in the adjustment window.\nSuggestions:\n1. Include end point in "
                            "adjustment window, or,\n2. Uncheck 'Match end positions'.",
                            caller);
    return true;
}

/// The rows of column x that n non-diagonal steps followed by at least d diagonal ones allow; false if none.
bool slopeRowRange(const DTW &me, long n, long d, long x, long &lowest, long &highest) {
    // Has to come before the formulas below, since up divides by d.
    if (d == 0) {
        lowest = 1, highest = me.ny + 1;
        return true;
    }
    // Only the diagonal is left, and ny is not looked at, so this case never reports a conflict.
    if (n < 2) {
        lowest = highest = x;
        return true;
    }
    // P is what one cycle of a run and d diagonal steps covers along the run's axis, against d
    // along the other. After u columns up gives the highest row and lo the lowest: with n = 3 and
    // d = 2, P is 4, up(2) = 4 + 3 = 7 and lo(4) = 2 + 1 = 3.
    const long P = n + d - 1;
    const auto up = [=](long u) { return (u / d) * P + n + u % d; };
    const auto lo = [=](long u) {
        const long r = u % P;
        return (u / P) * d + (r > n ? r - n + 1 : 1);
    };
    // The first pair bounds the row as seen from the start, the second as seen from the end, with
    // nx - x columns to go. The allowed rows are where both agree: with n = 3, d = 2 and nx = ny =
    // 9, column 5 gets 3 to 7.
    const long up1 = up(x - 1), lo1 = lo(x - 1), up2 = up(me.nx - x), lo2 = lo(me.nx - x);
    // The two ranges do not meet, so no path can join the corners. With n = 3, d = 2, nx = 3 and
    // ny = 30, column 1 reaches up to row 3, but the end asks for row 22 or higher.
    if (lo1 > me.ny - lo2 + 1 || me.ny - up2 - 1 > up1)
        return false;
    lowest = std::max(lo1, me.ny - up2 - 1);
    highest = std::min(up1, me.ny - lo2 + 1);
    return true;
}

template <class RowRange>
Owned<Polygon> polygonOfRows(const DTW &me, RowRange rowRange) {
    auto thee = Polygon_create(4 * me.nx + 1);
    if (!thee)
        return nullptr;
    for (long x = 1; x <= me.nx; ++x) {
        long lo = 0, hi = 0;
        if (!rowRange(x, lo, hi))
            return Melder_error("");
        if (lo > me.ny)
            break;
        // Half a step is added on each side of the centres, so that the outline encloses whole
        // cells.
        const double xl = me.x1 + (x - 1) * me.dx - me.dx / 2.0, xr = xl + me.dx;
        const double yt = me.y1 + (hi - 1) * me.dy + me.dy / 2.0, yb = me.y1 + (lo - 1) * me.dy - me.dy / 2.0;
        // The upper edge runs from left to right through points 1 to 2 * nx, the lower edge back
        // from right to left through the rest. With nx = 3, column 1 fills points 1, 2, 12 and 11,
        // column 3 fills 5, 6, 8 and 7, and point 13 closes the outline.
        const long top = 2 * x - 1, bottom = 4 * me.nx - 2 * x + 2;
        thee->x[top] = static_cast<float>(xl), thee->y[top] = static_cast<float>(yt);
        thee->x[top + 1] = static_cast<float>(xr), thee->y[top + 1] = static_cast<float>(yt);
        thee->x[bottom] = static_cast<float>(xl), thee->y[bottom] = static_cast<float>(yb);
        thee->x[bottom - 1] = static_cast<float>(xr), thee->y[bottom - 1] = static_cast<float>(yb);
    }
    thee->x[4 * me.nx + 1] = thee->x[1];
    thee->y[4 * me.nx + 1] = thee->y[1];
    return thee;
}

void garnishMarks(Graphics &g) {
    Graphics_drawInnerBox(g);
    Graphics_marksLeft(g, 2, true, true, false);
    Graphics_marksBottom(g, 2, true, true, false);
}

}  // namespace

void DTW_State::visitFields(FieldVisitor &v) {
    v.i4("x", x);
    v.i4("y", y);
}

void DTW::visitFields(FieldVisitor &v) {
    Matrix::visitFields(v);
    v.r8("weightedDistance", weightedDistance);
    v.i4("pathLength", pathLength);
    // Tested between reading the length and reading the path, so that a damaged count is never
    // used as the number of points to read.
    if (v.isReading() && !v.failed() && (pathLength < 0 || pathLength > nx + ny - 1)) {
        Melder_error("A DTW of {} by {} frames cannot have a path of {} points.", ny, nx, pathLength);
        return v.fail();
    }
    v.structs("path", path, pathLength);
}

bool DTW::isConsistent() const {
    if (!Matrix::isConsistent())
        return false;
    // The length has to be in range before the loop uses it to index the path.
    if (pathLength < 0 || pathLength > nx + ny - 1)
        return Melder_error("A DTW of {} by {} frames cannot have a path of {} points.", ny, nx, pathLength);
    for (long i = 1; i <= pathLength; ++i) {
        const DTW_State &p = path[i];
        if (p.x < 1 || p.x > nx || p.y < 1 || p.y > ny)
            return Melder_error("Point {} of the path of the DTW lies outside its {} by {} frames.", i, ny, nx);
        if (i > 1) {
            const long stepx = p.x - path[i - 1].x, stepy = p.y - path[i - 1].y;
            // The sum of 0 catches a repeated point. The path may begin and end anywhere in the
            // matrix, since only the steps between neighbours are tested.
            if (stepx < 0 || stepy < 0 || stepx > 1 || stepy > 1 || stepx + stepy == 0)
                return Melder_error("Point {} of the path of the DTW does not follow from point {}.", i, i - 1);
        }
    }
    return true;
}

void DTW::info() const {
    Melder_info("DTW info");
    Melder_info("Name: {}", name ? name->c_str() : "");
    Melder_info("Domain prototype: from {:.8g} to {:.8g}", ymin, ymax);
    Melder_info("Domain candidate: from {:.8g} to {:.8g}", xmin, xmax);
    Melder_info("Number of frames prototype: {}", ny);
    Melder_info("Number of frames candidate: {}", nx);
    Melder_info("Path length {} (frames)", pathLength);
    Melder_info("Global warped distance: {:.8g}", weightedDistance);
    // Only in a square matrix does z[i][i] run from corner to corner.
    if (nx == ny) {
        double sum = 0.0;
        for (long i = 1; i <= nx; ++i)
            sum += z[i][i];
        Melder_info("");
        Melder_info("Distance along diagonal: {:.8g}", sum / nx);
    }
}

Owned<DTW> DTW_create(double tminp, double tmaxp, long ntp, double dtp, double t1p, double tminc, double tmaxc,
                      long ntc, double dtc, double t1c) {
    auto me = Thing_new<DTW>();
    // Matrix_init takes the x axis first, so the candidate's sampling goes before the prototype's,
    // the reverse of this function's own parameters.
    if (!Matrix_init(*me, tminc, tmaxc, ntc, dtc, t1c, tminp, tmaxp, ntp, dtp, t1p))
        return nullptr;
    return me;
}

namespace {

/// A warning where the ratio of the longer duration to the shorter exceeds the largest slope that the path may take.
void warnAboutDurationRatio(const DTW &me, double largestSlope) {
    double ratio = (me.ymax - me.ymin) / (me.xmax - me.xmin);
    // The ratio is turned over to be at least 1, so one limit serves both directions: 0.4 becomes
    // 2.5, which exceeds the 2.0 of 1/2 < slope < 2. The search goes on after the warning.
    if (ratio < 1.0)
        ratio = 1.0 / ratio;
    if (ratio > largestSlope)
        Melder_warning("DTW_findPath: There is a conflict between the chosen slope constraint and the relative  "
                       "duration.\n The duration ratio of the longest and the shortest object is {:.17g}. This implies "
                       "that the largest slope in the \nconstraint must have a value greater or equal to this ratio.",
                       ratio);
}

/// The cumulative costs of the current column and the three before it, and the distances of the current column
/// and the two before it, around the cells of one column of a search.
struct CellNeighbourhood {
    // Not const, because cheapestStep writes D0[y] here and reads the rows below it, which is why
    // the rows must be visited upwards.
    float *D0;
    const float *D1, *D2, *D3;
    const float *z0, *z1, *z2;
};

/// The cheapest step into cell (x, y) that the slope constraint (1 to 4) allows, its cumulative cost into D0[y]: the
/// diagonal step, which counts the cell's distance twice, unless a step along x or y is cheaper. Near the start a
/// constraint that needs more cells than there are falls back to a weaker one.
DTW_Step cheapestStep(StepCodes &code, const CellNeighbourhood &cells, long x, long y, int slopeConstraint) {
    float *D0 = cells.D0;
    const float *D1 = cells.D1, *D2 = cells.D2, *D3 = cells.D3, *z0 = cells.z0, *z1 = cells.z1, *z2 = cells.z2;
    const float zc = z0[y];
    float best = D1[y - 1] + 2.0f * zc;
    DTW_Step step = DTW_Step::diagonal;
    // Only a strictly lower cost replaces the best one, so on a tie the diagonal wins over x, and
    // x over y.
    const auto consider = [&](float cost, DTW_Step direction) {
        if (cost < best)
            best = cost, step = direction;
    };
    int constraint = slopeConstraint;
    // The limits keep columns x - 3 and x - 2 from being read before they exist. The order of the
    // tests matters, as 4 may drop to 3 and then to 1: under constraint 4, cell (3, 3) is searched
    // with 3 and cell (2, 5) with 1.
    if (constraint == 4 && !(x >= 4 && y >= 3))
        constraint = 3;
    if (constraint == 3 && !(x >= 3 && y >= 3))
        constraint = 1;
    if (constraint == 2 && !(x >= 4 && y >= 4))
        constraint = 1;
    switch (constraint) {
    case 1:
        consider(D1[y] + zc, DTW_Step::x);
        consider(D0[y - 1] + zc, DTW_Step::y);
        break;
    case 2:
        // Up to two steps in one direction may follow a diagonal one. For (6, 4) the run is (3,
        // 3), (4, 4), (5, 4), (6, 4): three columns for one row, the slope of 1/3. The codes of
        // the earlier cells must match the run, because tracePath will follow those same codes
        // back.
        if (code(x - 1, y) == DTW_Step::x && code(x - 2, y) == DTW_Step::diagonal)
            consider(D3[y - 1] + 2.0f * z2[y] + z1[y] + zc, DTW_Step::x);
        if (code(x - 1, y) == DTW_Step::diagonal)
            consider(D2[y - 1] + 2.0f * z1[y] + zc, DTW_Step::x);
        if (code(x, y - 1) == DTW_Step::diagonal)
            consider(D1[y - 2] + 2.0f * z0[y - 1] + zc, DTW_Step::y);
        if (code(x, y - 1) == DTW_Step::y && code(x, y - 2) == DTW_Step::diagonal)
            consider(D1[y - 3] + 2.0f * z0[y - 2] + z0[y - 1] + zc, DTW_Step::y);
        break;
    case 3:
        // One step along an axis needs a diagonal one right before it, so the flattest run takes
        // two columns for one row.
        if (code(x - 1, y) == DTW_Step::diagonal)
            consider(D2[y - 1] + 2.0f * z1[y] + zc, DTW_Step::x);
        if (code(x, y - 1) == DTW_Step::diagonal)
            consider(D1[y - 2] + 2.0f * z0[y - 1] + zc, DTW_Step::y);
        break;
    case 4:
        // One step along an axis needs two diagonal ones before it: from (x - 3, y - 2) the run
        // covers three columns and two rows, the slope of 2/3.
        if (code(x - 1, y) == DTW_Step::diagonal && code(x - 2, y - 1) == DTW_Step::diagonal)
            consider(D3[y - 2] + 2.0f * z2[y - 1] + 2.0f * z1[y] + zc, DTW_Step::x);
        // At y = 3 the cost would come from row 0, but the test fails there, since DTW_findPath
        // gives row 1 the code x in the columns after the first.
        if (code(x, y - 1) == DTW_Step::diagonal && code(x - 1, y - 2) == DTW_Step::diagonal)
            consider(D2[y - 3] + 2.0f * z1[y - 2] + 2.0f * z0[y - 1] + zc, DTW_Step::y);
        break;
    }
    D0[y] = best;
    return step;
}

/// The row of the lowest cost in a column of ny costs; the highest of equal ones.
long cheapestRow(const float *costs, long ny) {
    long row = ny;
    for (long y = ny - 1; y >= 1; --y)
        if (costs[y] < costs[row])
            row = y;
    return row;
}

}  // namespace

bool DTW_findPath(DTW &me, bool matchStart, bool matchEnd, DTW_Slope slope) {
    // Indexed by the constraint's code, which starts at 1. The huge value for "no restriction"
    // keeps the warning from appearing.
    static constexpr double largestSlope[] = {0.0, 1e38, 3.0, 2.0, 1.5};
    const int slopeConstraint = static_cast<int>(slope);
    if (slopeConstraint < 1 || slopeConstraint > 4)
        return Melder_error("DTW_findPath: Invalid slope constraint.");
    const long nx = me.nx, ny = me.ny;
    warnAboutDurationRatio(me, largestSlope[slopeConstraint]);
    StepCodes code;
    if (!code.init(nx, ny))
        return false;
    CostColumns costs(ny);
    Array<float> zbuffer(1, 3 * (ny + 1));
    const auto zcolumn = [&](long x) { return zbuffer.data() + (x % 3) * (ny + 1); };

    ProgressScope progress;
    (void)Melder_progress(0.0, "Find path");
    float *D = costs.column(1), *z = zcolumn(1);
    DistanceColumns distances(me);
    distances.take(1, z);
    // Each cell of column 1 costs just its own distance, so the path may start in any row.
    for (long y = 1; y <= ny; ++y)
        D[y] = z[y];
    // The start is bound to row 1 through the cost: a path from a higher row begins so expensive
    // that it loses to a path from (1, 1).
    if (matchStart)
        for (long y = 2; y <= ny; ++y)
            D[y] = unreachable, code(1, y) = DTW_Step::pathStart;

    for (long x = 2; x <= nx; ++x) {
        // At x = 2 some of these pointers stand for columns 0 and -1, which do not exist. The
        // limits on x in cheapestStep keep them from being read.
        float *D0 = costs.column(x), *D1 = costs.column(x - 1), *D2 = costs.column(x - 2), *D3 = costs.column(x - 3);
        float *z0 = zcolumn(x), *z1 = zcolumn(x - 1), *z2 = zcolumn(x - 2);
        distances.take(x, z0);
        // Row 1 has no row below it, so it is reached along x whatever the slope constraint.
        D0[1] = D1[1] + z0[1];
        code(x, 1) = DTW_Step::x;
        const CellNeighbourhood cells{D0, D1, D2, D3, z0, z1, z2};
        for (long y = 2; y <= ny; ++y)
            code(x, y) = cheapestStep(code, cells, x, y, slopeConstraint);
        // Asked at x = 2, 12, 22 and so on. A refusal returns before tracePath has touched the
        // object.
        if (x % 10 == 2 && !Melder_progress(0.999 * x / nx, "Calculate time warp: frame {} from {}", x, nx))
            return false;
    }
    (void)Melder_progress(1.0, "");

    const float *last = costs.column(nx);
    const long endRow = matchEnd ? ny : cheapestRow(last, ny);
    return tracePath(me, code, nx, endRow, last[endRow], false);
}

bool DTW_pathFinder_band(DTW &me, const DtwBandSettings &settings) {
    // The names are bound by position, so they must follow the order of the members in
    // DtwBandSettings.
    const auto [adjustmentWindowDuration, adjustmentWindowIncludesEnd, xWeight, yWeight, diagonalWeight] = settings;
    if (!checkAdjustmentWindow(me, adjustmentWindowDuration, adjustmentWindowIncludesEnd, "DTW_pathFinder_band"))
        return false;
    const long nx = me.nx, ny = me.ny;
    const BandGeometry band = bandGeometry(me, adjustmentWindowDuration, adjustmentWindowIncludesEnd);
    StepCodes code;
    if (!code.init(nx, ny))
        return false;
    CostColumns costs(ny);
    Array<float> zcolumn(1, ny + 1);
    float *z = zcolumn.data();
    DistanceColumns distances(me);
    const auto usable = [](DTW_Step c) { return c != DTW_Step::unreachable && c != DTW_Step::outsideBand; };

    ProgressScope progress;
    (void)Melder_progress(0.0, "Find path");
    long numberOfUnreachable = 0, numberOfVisited = 0;
    for (long x = 1; x <= nx; ++x) {
        long lowest = 0, highest = 0;
        bandRowRange(me, band, x, lowest, highest);
        // Cells outside the band get their code before the costs are worked out, because the
        // search looks at the codes of neighbours that may lie there, such as the cell below the
        // lowest allowed row.
        for (long y = highest + 1; y <= ny; ++y)
            code(x, y) = DTW_Step::outsideBand;
        for (long y = 1; y < std::min(lowest, ny + 1); ++y)
            code(x, y) = DTW_Step::outsideBand;
        float *D0 = costs.column(x);
        // The slot still holds the costs of column x - 4.
        std::fill(D0 + 1, D0 + ny + 1, unreachable);
        distances.take(x, z);
        if (x == 1) {
            // Set whatever the band allows, as tracePath needs this code to end its trace.
            code(1, 1) = DTW_Step::pathStart;
            D0[1] = z[1];
            for (long y = 2; y <= std::min(lowest, ny); ++y) {
                code(1, y) = DTW_Step::y;
                D0[y] = static_cast<float>(D0[y - 1] + yWeight * z[y]);
            }
            continue;
        }
        const float *D1 = costs.column(x - 1);
        // Row 1 can only be entered along x. The band does not move down as x grows, so row 1 of
        // the column before was reached as well.
        if (lowest == 1) {
            code(x, 1) = DTW_Step::x;
            D0[1] = static_cast<float>(D1[1] + xWeight * z[1]);
        }
        for (long y = std::max(lowest, 2L); y <= std::min(highest, ny); ++y) {
            double best = unreachable;
            DTW_Step step = DTW_Step::unreachable;
            // Candidates are tried as diagonal, x, y and replaced only by a lower cost, so ties go
            // to the diagonal.
            if (usable(code(x - 1, y - 1)))
                best = D1[y - 1] + diagonalWeight * z[y], step = DTW_Step::diagonal;
            if (usable(code(x - 1, y))) {
                const double cost = D1[y] + xWeight * z[y];
                if (cost < best)
                    best = cost, step = DTW_Step::x;
            }
            if (usable(code(x, y - 1))) {
                const double cost = D0[y - 1] + yWeight * z[y];
                if (cost < best)
                    best = cost, step = DTW_Step::y;
            }
            ++numberOfVisited;
            // The count goes up only for cells without a predecessor, and the first 99 of them are
            // listed one by one.
            if (step == DTW_Step::unreachable && ++numberOfUnreachable < 100)
                MelderInfo_writeLine("direction == DTW_UNREACHABLE, x {}, y {}", x, y);
            code(x, y) = step;
            D0[y] = static_cast<float>(best);
        }
        if (x % 10 == 2 && !Melder_progress(0.999 * x / nx, "Calculate time warp: frame {} from {}", x, nx))
            return false;
    }
    (void)Melder_progress(1.0, "");
    if (numberOfUnreachable > 0)
        MelderInfo_writeLine("{} cells from {} had no valid direction assigned.", numberOfUnreachable, numberOfVisited);
    // If the end cell has no usable code, tracePath reports where the path stops and the search
    // fails.
    return tracePath(me, code, nx, ny, costs.column(nx)[ny], true);
}

double DTW_getTimeAlongPath(const DTW &me, double t, bool lowest) {
    if (t < me.xmin || t > me.xmax)
        return t;
    // A time near the edge of the domain can lie nearest to a column beyond the first or last
    // frame.
    const long column = std::clamp(Matrix_getNearestColumnToX(me, t), 1L, me.nx);
    long first = 0, last = 0;
    for (long i = 1; i <= me.pathLength; ++i) {
        // Path points of one column lie together and their rows rise, so the first is the lowest.
        // In (1, 1), (2, 2), (2, 3), (3, 4), column 2 gives rows 2 and 3.
        if (me.path[i].x == column) {
            if (first == 0)
                first = i;
            last = i;
        } else if (first != 0) {
            break;
        }
    }
    if (first == 0)
        return t;
    return Matrix_getYOfRow(me, static_cast<double>(me.path[lowest ? first : last].y));
}

long DTW_getMaximumConsecutiveSteps(const DTW &me, DTW_Step direction) {
    // Counting starts at 1, so the result is in cells: (1, 1), (2, 1), (3, 1), (4, 2) gives 3
    // along x. A path of at most one point gives 1.
    long count = 1, maximum = 1;
    for (long k = 2; k <= me.pathLength; ++k) {
        const DTW_State &from = me.path[k - 1], &to = me.path[k];
        const DTW_Step step = to.y == from.y ? DTW_Step::x : to.x == from.x ? DTW_Step::y : DTW_Step::diagonal;
        if (step == direction)
            ++count;
        // The end of the path also closes a run, or one that lasts to the final point would be
        // missed.
        if (step != direction || k == me.pathLength) {
            maximum = std::max(maximum, count);
            count = 1;
        }
    }
    return maximum;
}

void DTW_drawPath(const DTW &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, bool garnish) {
    if (xmin >= xmax)
        xmin = me.xmin, xmax = me.xmax;
    if (ymin >= ymax)
        ymin = me.ymin, ymax = me.ymax;
    long ixmin = 0, ixmax = 0, iymin = 0, iymax = 0;
    if (Matrix_windowToColumnRange(me, xmin, xmax, ixmin, ixmax) == 0 ||
        Matrix_windowToRowRange(me, ymin, ymax, iymin, iymax) == 0)
        return;
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
    if (me.pathLength > 0) {
        long first = me.pathLength, last = me.pathLength;
        for (long i = 1; i <= me.pathLength; ++i)
            if (me.path[i].x >= ixmin) {
                first = i;
                break;
            }
        // The last point is the first one beyond the window's right column, so the line runs on to
        // the edge instead of stopping at the last cell inside.
        for (long i = first; i <= me.pathLength; ++i)
            if (me.path[i].x > ixmax) {
                last = i;
                break;
            }
        for (long i = first + 1; i <= last; ++i)
            Graphics_line(g, Matrix_getXOfColumn(me, me.path[i - 1].x), Matrix_getYOfRow(me, me.path[i - 1].y),
                          Matrix_getXOfColumn(me, me.path[i].x), Matrix_getYOfRow(me, me.path[i].y));
    }
    Graphics_restoreOuterViewport(g);
    if (garnish)
        garnishMarks(g);
}

void DTW_paintDistances(const DTW &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, double minimum,
                        double maximum, bool garnish) {
    if (xmin >= xmax)
        xmin = me.xmin, xmax = me.xmax;
    if (ymin >= ymax)
        ymin = me.ymin, ymax = me.ymax;
    Matrix_paintCells(me, g, xmin, xmax, ymin, ymax, minimum, maximum);  // in the inner viewport, as the path
    if (garnish)
        garnishMarks(g);
}

Owned<Matrix> DTW_distancesToMatrix(const DTW &me) {
    return Matrix_copyAsMatrix(me);
}

Owned<DTW> DTW_swapAxes(const DTW &me) {
    // The x sampling is passed in the prototype's place and the y sampling in the candidate's.
    auto thee = DTW_create(me.xmin, me.xmax, me.nx, me.dx, me.x1, me.ymin, me.ymax, me.ny, me.dy, me.y1);
    if (!thee)
        return nullptr;
    for (long x = 1; x <= me.nx; ++x)
        for (long y = 1; y <= me.ny; ++y)
            thee->z[x][y] = me.z[y][x];
    thee->pathLength = me.pathLength;
    // Still valid after the exchange, as the divisor nx + ny stays the same.
    thee->weightedDistance = me.weightedDistance;
    thee->path = Array<DTW_State>(me.pathLength);
    for (long i = 1; i <= me.pathLength; ++i)
        thee->path[i] = {me.path[i].y, me.path[i].x};
    return thee;
}

Owned<Polygon> DTW_to_Polygon_band(const DTW &me, double adjustmentWindowDuration, bool adjustmentWindowIncludesEnd) {
    if (!checkAdjustmentWindow(me, adjustmentWindowDuration, adjustmentWindowIncludesEnd, "DTW_to_Polygon_band"))
        return nullptr;
    const BandGeometry band = bandGeometry(me, adjustmentWindowDuration, adjustmentWindowIncludesEnd);
    // Takes its rows from the same bandRowRange as DTW_pathFinder_band, so the outline follows the
    // band of the search.
    return polygonOfRows(me, [&](long x, long &lo, long &hi) {
        bandRowRange(me, band, x, lo, hi);
        return true;
    });
}

Owned<Polygon> DTW_to_Polygon_slopes(const DTW &me, long nonDiagonalSteps, long diagonalSteps) {
    if (nonDiagonalSteps < 0 || diagonalSteps < 0)
        return Melder_error("DTW_to_Polygon_slopes: the numbers of steps should not be negative.");
    long lo = 0, hi = 0;
    // Column 1 is tried beforehand so that a conflict can be explained with the ratio of the
    // durations. polygonOfRows still tests each column it visits.
    if (!slopeRowRange(me, nonDiagonalSteps, diagonalSteps, 1, lo, hi)) {
        double ratio = (me.ymax - me.ymin) / (me.xmax - me.xmin);
        if (ratio < 1.0)
            ratio = 1.0 / ratio;
        return Melder_error("DTW_to_Polygon_slopes: The slope constraints cannot be satisfied.\nHint:\nTo follow the "
                            "the shortest path diagonal, the quotient 'Non-diagonal steps'/'Diagonal steps' is {:.4g}.",
                            ratio);
    }
    return polygonOfRows(me, [&](long x, long &lowest, long &highest) {
        return slopeRowRange(me, nonDiagonalSteps, diagonalSteps, x, lowest, highest);
    });
}

Owned<DTW> Spectrograms_to_DTW(const Spectrogram &prototype, const Spectrogram &candidate, bool matchStart,
                               bool matchEnd, DTW_Slope slopeConstraint) {
    if (prototype.ymin != candidate.ymin || prototype.ymax != candidate.ymax || prototype.ny != candidate.ny)
        return Melder_error("Spectrograms_to_DTW: #frequencies and/or frequency ranges do not match.");
    auto me = DTW_create(prototype.xmin, prototype.xmax, prototype.nx, prototype.dx, prototype.x1, candidate.xmin,
                         candidate.xmax, candidate.nx, candidate.dx, candidate.x1);
    if (!me)
        return nullptr;
    const long nbins = prototype.ny;
    // The levels frame by frame, so that each distance runs over the bins in memory.
    const auto levels = [nbins](const Spectrogram &s) {
        Array<double> frames(1, s.nx * nbins);
        for (long k = 1; k <= nbins; ++k)
            for (long j = 1; j <= s.nx; ++j)
                frames[(j - 1) * nbins + k] = 10.0 * std::log10(static_cast<double>(s.z[k][j]));
        return frames;
    };
    const Array<double> L1 = levels(prototype), L2 = levels(candidate);
    {
        // The block ends this progress display before DTW_findPath starts its own.
        ProgressScope progress;
        (void)Melder_progress(0.0, "");
        for (long i = 1; i <= me->ny; ++i) {
            const double *a = &L1[(i - 1) * nbins + 1];
            for (long j = 1; j <= me->nx; ++j) {
                const double *b = &L2[(j - 1) * nbins + 1];
                double sum = 0.0;
                for (long k = 0; k < nbins; ++k)
                    sum += std::fabs(a[k] - b[k]);
                // The mean keeps the distance in dB whatever the number of bins: levels of 60 and
                // 50 against 57 and 54 give (3 + 4) / 2 = 3.5.
                me->z[i][j] = static_cast<float>(sum / nbins);
            }
            if (i % 10 == 1 &&
                !Melder_progress(0.999 * i / me->ny, "Calculate distances: column {} from {}", i, me->ny))
                return nullptr;
        }
        (void)Melder_progress(1.0, "");
    }
    if (!DTW_findPath(*me, matchStart, matchEnd, slopeConstraint))
        return nullptr;
    return me;
}
