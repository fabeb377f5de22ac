/*
 * Keeps a polygon as two parallel arrays of coordinates, counted from 1, in which x[i] and y[i]
 * together make point i, so code that reorders points must treat both arrays alike. The tour
 * search works on lists of point numbers and a table of distances, and the coordinates are
 * rewritten once, after the last search. The drawing functions share one order of calls: set the
 * inner viewport and the window, draw under a clip, restore the outer viewport.
 */
#include "annotation/curves/Polygon.h"

#include "graphics/Graphics.h"
#include "graphics/Primitives.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <vector>

constinit const ClassRecord classPolygon = ClassRecord::of<Polygon, Data>();

void Polygon::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.i4("numberOfPoints", numberOfPoints);
    if (v.failed())
        return;
    // The count is checked before anything is sized or looped by it, so a count of 0 or less ends
    // the reading with both arrays untouched.
    if (v.isReading() && numberOfPoints < 1) {
        Melder_error("(Polygon::read{}:) Cannot read 'number of points' < 1.",
                     v.form() == FieldVisitor::Form::binary ? "Binary" : "Ascii");
        return v.fail();
    }
    if (v.form() != FieldVisitor::Form::text) {
        v.vector("x", x, 1, numberOfPoints);
        v.vector("y", y, 1, numberOfPoints);
        return;
    }
    // Point by point: x [i], then y [i].
    if (v.isReading()) {
        // Reading appends to empty arrays, so they grow with the points really read, not with the
        // count that the file promises.
        x = Array<float>();
        // The loop below indexes both arrays from 1 to numberOfPoints, so their ranges are checked
        // against that first.
        y = Array<float>();
    } else if (!v.holds("x", x.range(), {1, numberOfPoints}) || !v.holds("y", y.range(), {1, numberOfPoints})) {
        return;
    }
    for (long i = 1; i <= numberOfPoints && !v.failed(); i++) {
        double xi = v.isReading() ? 0.0 : x[i], yi = v.isReading() ? 0.0 : y[i];
        v.real({"x", i}, xi, FieldType::float_);
        v.real({"y", i}, yi, FieldType::float_);
        if (v.isReading()) {
            x.append(static_cast<float>(xi));
            y.append(static_cast<float>(yi));
        }
    }
}

bool Polygon::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // setWindow relies on this minimum: it dereferences the smallest and largest coordinate, which
    // an empty array does not have.
    if (numberOfPoints < 1)
        return Melder_error("A Polygon cannot have {} points.", numberOfPoints);
    return true;
}

void Polygon::info() const {
    Melder_information("Number of points: {}\nPerimeter: {:.8g}", numberOfPoints, Polygon_perimeter(*this));
}

Owned<Polygon> Polygon_create(long numberOfPoints) {
    if (numberOfPoints < 1)
        return Melder_error("Polygon not created.");
    auto me = Thing_new<Polygon>();
    me->numberOfPoints = numberOfPoints;
    me->x = Array<float>(numberOfPoints);
    me->y = Array<float>(numberOfPoints);
    return me;
}

void Polygon_randomize(Polygon &me) {
    for (long i = 1; i <= me.numberOfPoints; i++) {
        // The draw includes i itself, so that a point can also stay in place. One j serves both
        // arrays, which keeps the two coordinates of a point together.
        const long j = NUMrandomInteger(i, me.numberOfPoints);
        std::swap(me.x[i], me.x[j]);
        std::swap(me.y[i], me.y[j]);
    }
}

double Polygon_perimeter(const Polygon &me) {
    const long n = me.numberOfPoints;
    if (n < 1)
        return 0.0;
    // The sum starts with the closing edge, from point n to point 1. Two points therefore count
    // their distance twice: (0, 0) and (3, 4) give 5 + 5 = 10.
    double perimeter = std::hypot(me.x[n] - me.x[1], me.y[n] - me.y[1]);
    for (long i = 1; i < n; i++)
        perimeter += std::hypot(me.x[i + 1] - me.x[i], me.y[i + 1] - me.y[i]);
    return perimeter;
}

namespace {

/// A closed tour t[0..n] with t[0] == t[n], over whole-number distances.
class TourSearch {
public:
    // Row and column 0 of the table stay unused, so that point numbers index it directly. It takes
    // (n + 1) squared cells, which is 1002001 for 1000 points.
    explicit TourSearch(const Polygon &me) : n_(me.numberOfPoints), d_(static_cast<size_t>((n_ + 1) * (n_ + 1)), 0) {
        // Fractions are cut off: 14.14 counts as 14. A positive gain is thus at least 1, which
        // guarantees that the improvement loops end.
        for (long i = 1; i <= n_; i++)
            for (long j = i + 1; j <= n_; j++)
                d(i, j) = d(j, i) = static_cast<long>(std::hypot(me.x[i] - me.x[j], me.y[i] - me.y[j]));
    }
    long length(const std::vector<long> &t) const {
        long sum = 0;
        for (long k = 1; k <= n_; k++)
            sum += dist(t[k - 1], t[k]);
        return sum;
    }
    /// Whether the first improving reversal was found, repeatedly; the length falls by the gains.
    bool twoExchange(std::vector<long> &t, long &length) const {
        bool improved = false;
        long p = t[0];
        // Reversing places i to j - 1 replaces the edges p-c and e-f by p-e and c-f; the edges in
        // between keep their length because distances are symmetric. Places 0 and n are never part
        // of a reversal, so the tour stays closed.
        for (long i = 1; i < n_ - 1;) {
            const long c = t[i];
            bool exchanged = false;
            for (long j = i + 2; j <= n_; j++) {
                const long e = t[j - 1], f = t[j];
                // Points 1 to 4 at (0, 0), (10, 10), (10, 0) and (0, 10) give the tour 4 1 2 3 4
                // of length 48. At i = 2, j = 4 the gain is 14 + 14 - 10 - 10 = 8, and the tour
                // becomes 4 1 3 2 4 of length 40.
                const long gain = dist(p, c) + dist(e, f) - dist(p, e) - dist(c, f);
                if (gain > 0) {
                    std::reverse(t.begin() + i, t.begin() + j);
                    length -= gain;
                    improved = exchanged = true;
                    break;
                }
            }
            // After an exchange i stays, because place i now holds another point, whose edge from
            // p has to be tried again.
            if (!exchanged) {
                p = c;
                i++;
            }
        }
        return improved;
    }
    /// n passes, each turning the tour by one place and moving one or two points, reversed, between its first two.
    bool segmentMove(std::vector<long> &t, long &length) const {
        long longest = 0;
        for (long k = 1; k <= n_; k++)
            longest = std::max(longest, dist(t[k - 1], t[k]));
        bool improved = false;
        std::vector<long> moved(t.size());
        for (long pass = 1; pass <= n_; pass++) {
            for (long k = 0; k < n_; k++)
                t[k] = t[k + 1];
            t[n_] = t[0];
            const long a = t[0], b = t[1];
            bool done = false;
            for (long i = 3; i < n_ - 1 && !done; i++) {
                const long c = t[i - 1];
                // The part of the gain that does not depend on where the segment ends. The edge
                // after the segment can still add to it; the longest edge on entry stands for that
                // edge in the test below.
                const long g1 = dist(a, b) + dist(c, t[i]) - dist(b, t[i]);
                if (g1 + longest <= 0)
                    continue;
                // j is the place after the segment, which is thus one or two points long. The
                // bounds on i and j leave nothing to try with fewer than six points.
                for (long j = i + 1; j < std::min(i + 3, n_ - 1) && !done; j++) {
                    const long gain = g1 + dist(t[j - 1], t[j]) - dist(t[j - 1], a) - dist(c, t[j]);
                    if (gain <= 0)
                        continue;
                    long m = 0;
                    // The new order is a, the segment backwards, the points from b to c, then the
                    // rest. With i = 3 and j = 5, places 0 1 2 3 4 5 become 0 4 3 1 2 5. All n + 1
                    // places are filled, and the last still equals the first.
                    moved[m++] = a;
                    for (long k = j - 1; k >= i; k--)
                        moved[m++] = t[k];
                    for (long k = 1; k <= i - 1; k++)
                        moved[m++] = t[k];
                    for (long k = j; k <= n_; k++)
                        moved[m++] = t[k];
                    std::swap(t, moved);
                    length -= gain;
                    // Ends both loops, since a, b and c describe the tour before the swap. A pass
                    // makes at most one move.
                    done = improved = true;
                }
            }
        }
        return improved;
    }

private:
    long &d(long i, long j) { return d_[static_cast<size_t>(i * (n_ + 1) + j)]; }
    long dist(long i, long j) const { return d_[static_cast<size_t>(i * (n_ + 1) + j)]; }
    // Must stay declared before d_, whose size is computed from it: members are initialised in
    // order of declaration.
    long n_;
    std::vector<long> d_;
};

}  // namespace

bool Polygon_salesperson(Polygon &me, long numberOfIterations) {
    const long n = me.numberOfPoints;
    if (n < 1)
        return true;
    const TourSearch search(me);
    std::vector<long> tour(static_cast<size_t>(n + 1));
    for (long k = 1; k <= n; k++)
        tour[static_cast<size_t>(k)] = k;
    // Place 0 repeats place n, the closed form that the length and both kinds of move rely on.
    tour[0] = tour[static_cast<size_t>(n)];
    // The given order is the best so far, so that an input that is already optimal stays as it is.
    std::vector<long> best = tour;
    long bestLength = search.length(tour), numberOfShortest = 0;
    ProgressScope scope;
    for (long iteration = 1; iteration <= numberOfIterations; iteration++) {
        // The fraction stays below 1: four searches show 0.2 to 0.8.
        if (!Melder_progress(static_cast<double>(iteration) / (static_cast<double>(numberOfIterations) + 1.0),
                             "Search {} out of {}", iteration, numberOfIterations))
            return false;
        if (iteration > 1) {
            for (long k = 1; k <= n; k++)
                std::swap(tour[static_cast<size_t>(k)], tour[static_cast<size_t>(NUMrandomInteger(k, n))]);
            tour[0] = tour[static_cast<size_t>(n)];
        }
        long length = search.length(tour);
        // Reversals run until they yield nothing, then segment moves are tried. A successful move
        // can make new reversals possible, so the round starts again.
        do {
            while (search.twoExchange(tour, length)) {
            }
        } while (search.segmentMove(tour, length));
        if (length < bestLength) {
            best = tour;
            bestLength = length;
            numberOfShortest = 1;
        } else if (length == bestLength) {
            numberOfShortest++;
        }
    }
    if (numberOfIterations > 1)
        Melder_casual("Polygon_salesperson: found {} times the same shortest path.", numberOfShortest);
    // Copies, because the loop overwrites cells from which later points still have to be read.
    const Array<float> x = me.x, y = me.y;
    for (long k = 1; k <= n; k++) {
        me.x[k] = x[best[static_cast<size_t>(k)]];
        me.y[k] = y[best[static_cast<size_t>(k)]];
    }
    return true;
}

namespace {

void setWindow(const Polygon &me, Graphics &g, double xmin, double xmax, double ymin, double ymax) {
    // Equal ends ask for the range of the points; ends in descending order are not equal and go
    // through unchanged.
    if (xmax == xmin) {
        const auto [lo, hi] = std::minmax_element(me.x.begin(), me.x.end());
        xmin = *lo;
        xmax = *hi;
        if (xmax == xmin) {
            xmin -= 1.0;
            xmax += 1.0;
        }
    }
    if (ymax == ymin) {
        const auto [lo, hi] = std::minmax_element(me.y.begin(), me.y.end());
        ymin = *lo;
        ymax = *hi;
        if (ymax == ymin) {
            ymin -= 1.0;
            ymax += 1.0;
        }
    }
    Graphics_setInnerViewport(g);
    Graphics_setWindow(g, xmin, xmax, ymin, ymax);
}

// The span borrows the storage of the array, so it must not outlive the array or a change of its
// size.
std::span<const float> points(const Array<float> &a) {
    return {a.data(), static_cast<size_t>(a.size())};
}

}  // namespace

void Polygon_draw(const Polygon &me, Graphics &g, double xmin, double xmax, double ymin, double ymax) {
    setWindow(me, g, xmin, xmax, ymin, ymax);
    {
        // The block ends the life of the clip before the outer viewport is restored.
        const Graphics_ClipToWindow clip(g);
        Graphics_polyline(g, points(me.x), points(me.y));
    }
    Graphics_restoreOuterViewport(g);
}

void Polygon_paint(const Polygon &me, Graphics &g, double colour, double xmin, double xmax, double ymin, double ymax) {
    setWindow(me, g, xmin, xmax, ymin, ymax);
    // A colour of 0.3 has floor 0 and is a grey; 2.7 gives colour number 2. Because of the floor,
    // -0.5 gives -1 and counts as a colour number too.
    const int colourNumber = static_cast<int>(std::floor(colour));
    if (colourNumber != 0)
        Graphics_setColour(g, colourNumber);
    else
        Graphics_setGrey(g, colour);
    {
        const Graphics_ClipToWindow clip(g);
        Graphics_fillArea(g, points(me.x), points(me.y));
    }
    if (colourNumber == 0)
        Graphics_setGrey(g, 0.0);
    Graphics_restoreOuterViewport(g);
}

namespace {

/// A circle of the diameter around every point, outlined or painted by `circle`.
void circles(const Polygon &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, double diameter_mm,
             void (*circle)(Graphics &, double, double, double)) {
    setWindow(me, g, xmin, xmax, ymin, ymax);
    for (long i = 1; i <= me.numberOfPoints; i++) {
        const Graphics_ClipToWindow clip(g);
        circle(g, me.x[i], me.y[i], diameter_mm);
    }
    Graphics_restoreOuterViewport(g);
}

}  // namespace

void Polygon_drawCircles(const Polygon &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                         double diameter_mm) {
    circles(me, g, xmin, xmax, ymin, ymax, diameter_mm, Graphics_circleMm);
}

void Polygon_paintCircles(const Polygon &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                          double diameter_mm) {
    circles(me, g, xmin, xmax, ymin, ymax, diameter_mm, Graphics_paintCircleMm);
}

void Polygons_drawConnection(const Polygon &me, const Polygon &thee, Graphics &g, double xmin, double xmax, double ymin,
                             double ymax, bool arrow, double relativeLength) {
    setWindow(me, g, xmin, xmax, ymin, ymax);
    // The fraction left out at both ends. A relative length of 0.8 gives f = 0.1, so a line from x
    // = 0 to x = 10 runs from 1 to 9; a length of 0 puts both ends at the midpoint.
    const double f = 0.5 * (1.0 - relativeLength);
    for (long i = 1; i <= std::min(me.numberOfPoints, thee.numberOfPoints); i++) {
        const Graphics_ClipToWindow clip(g);
        const double x1 = (1.0 - f) * me.x[i] + f * thee.x[i], y1 = (1.0 - f) * me.y[i] + f * thee.y[i];
        const double x2 = f * me.x[i] + (1.0 - f) * thee.x[i], y2 = f * me.y[i] + (1.0 - f) * thee.y[i];
        if (arrow)
            Graphics_arrow(g, x1, y1, x2, y2);
        else
            Graphics_line(g, x1, y1, x2, y2);
    }
    Graphics_restoreOuterViewport(g);
}

Owned<Matrix> Polygon_to_Matrix(const Polygon &me) {
    const long n = me.numberOfPoints;
    auto thee = Matrix_create(1.0, n, n, 1.0, 1.0, 1.0, 2.0, 2, 1.0, 1.0);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= n; i++) {
        thee->z[1][i] = me.x[i];
        thee->z[2][i] = me.y[i];
    }
    return thee;
}

Owned<Polygon> Matrix_to_Polygon(const Matrix &me) {
    // Rows are tested first, so a matrix of 2 by 2 is read by rows: rows (1, 2) and (3, 4) give
    // the points (1, 3) and (2, 4).
    const bool byColumns = me.ny == 2;
    if (!byColumns && me.nx != 2)
        return Melder_error("Matrix_to_Polygon: matrix must have exactly 2 rows or columns.");
    const long n = byColumns ? me.nx : me.ny;
    auto thee = Polygon_create(n);
    if (!thee)
        return nullptr;
    for (long i = 1; i <= n; i++) {
        thee->x[i] = byColumns ? me.z[1][i] : me.z[i][1];
        thee->y[i] = byColumns ? me.z[2][i] : me.z[i][2];
    }
    return thee;
}
