#pragma once

// `RealTier`, points of (time, value) that describe a function of time: linear between the points and constant
// beyond the first and the last. The base of `PitchTier` and of the other tiers of real values.

#include "analysis/tiers/AnyTier.h"
#include "graphics/Graphics.h"

extern const ClassRecord classRealPoint, classRealTier;

struct RealPoint : AnyPoint {
    THING_CLASS(RealPoint)
    double value = 0.0;  ///< in the unit of the tier's quantity

    void visitFields(FieldVisitor &v) override;
};

/// Its points are `RealPoint`s.
struct RealTier : AnyTier {
    THING_CLASS(RealTier)
    RealTier() : AnyTier(&classRealPoint) {}

    /// The number of points, then each point's time and value; a file with two points at one time keeps the first.
    void visitFields(FieldVisitor &v) override;
    /// Refuses points that are not in strictly increasing time.
    bool isConsistent() const override;

    const RealPoint &point(long i) const { return points.at<RealPoint>(i); }
    RealPoint &point(long i) { return points.at<RealPoint>(i); }

    // What formulas ask: the points are the columns, their times the x, their values the cells.
    std::optional<double> queryNcol() const override { return static_cast<double>(numberOfPoints()); }
    std::optional<double> queryNx() const override { return static_cast<double>(numberOfPoints()); }
    std::optional<double> xOfColumn(long i) const override;
    std::optional<double> valueAtColumn(long i) const override;
    std::optional<double> valueAtX(double x) const override;
};

void RealTier_init(RealTier &me, double tmin, double tmax);
/// Empty.
[[nodiscard]] Owned<RealTier> RealTier_create(double tmin, double tmax);
/// A point at a time that the tier holds already leaves the old value. Fails with "Cannot add a point at an undefined
/// time." for a time that is no finite number.
[[nodiscard]] bool RealTier_addPoint(RealTier &me, double time, double value);
/// Undefined outside 1..numberOfPoints().
double RealTier_getValueAtIndex(const RealTier &me, long index);
/// Linear between the points, constant beyond the ends; undefined for an empty tier.
double RealTier_getValueAtTime(const RealTier &me, double time);

/// The curve in the world window tmin..tmax by ymin..ymax (tmax <= tmin: the whole domain) of the inner viewport: a
/// dot of 1 mm at every point in the window, with lines between them and on to the window's edges; with garnish, the
/// box, "Time (s)", marks at the bottom and the left, and the quantity text (if any) at the left.
void RealTier_draw(const RealTier &me, Graphics &g, double tmin, double tmax, double ymin, double ymax, bool garnish,
                   const char *quantity);

/// A tier on the domain of the pulses with a point of the value at every pulse; of `klas`, a `RealTier` or a subclass
/// without fields of its own.
[[nodiscard]] Owned<RealTier> PointProcess_upto_RealTier(const PointProcess &me, double value, const ClassRecord &klas);
