#pragma once

// What every tier shares: a time domain and a set of points in strictly increasing time, each of which begins with
// its time; with the searches, window counts, insertion and removal that serve every kind of tier alike.

#include "analysis/pulses/PointProcess.h"
#include "sound/Function.h"
#include "sys/Collection.h"
#include "sys/melder/Error.h"
#include "sys/oo/FieldVisitor.h"

extern const ClassRecord classAnyPoint, classPointSet, classAnyTier;

/// The base of every point of a tier.
struct AnyPoint : Data {
    THING_CLASS(AnyPoint)
    double time = 0.0;  ///< s

    void visitFields(FieldVisitor &v) override;
};

/// Points sorted by strictly increasing time; it refuses a point at a time that it holds already.
struct PointSet : SortedSetOfDouble {
    THING_CLASS(PointSet)
    PointSet() : SortedSetOfDouble(&classAnyPoint) {}
    /// For points of that class, a subclass of `AnyPoint`.
    explicit PointSet(const ClassRecord *pointClass) : SortedSetOfDouble(pointClass) {}

    double key(const Thing &item) const override { return static_cast<const AnyPoint &>(item).time; }
};

/// A tier: the points may lie outside the domain; nothing checks this.
struct AnyTier : Function {
    THING_CLASS(AnyTier)
    PointSet points;

    AnyTier() = default;
    explicit AnyTier(const ClassRecord *pointClass) : points(pointClass) {}

    long numberOfPoints() const { return points.size(); }
    /// The time of point i, 1..numberOfPoints().
    double timeOfPoint(long i) const { return points.at<AnyPoint>(i).time; }
};

// Searches by bisection; 0 or the number of points + 1 stands for "none".

/// The last point at or before the time: 0 if the tier is empty or every point is later.
long AnyTier_timeToLowIndex(const AnyTier &me, double time);
/// The first point at or after the time: the number of points + 1 if every point is earlier; 0 for an empty tier.
long AnyTier_timeToHighIndex(const AnyTier &me, double time);
/// The nearest point; of two equally near, the earlier. 0 for an empty tier.
long AnyTier_timeToNearestIndex(const AnyTier &me, double time);
/// The points with tmin <= time <= tmax, ileft..iright: their number. For an empty tier 0, leaving the outputs alone.
long AnyTier_getWindowPoints(const AnyTier &me, double tmin, double tmax, long &ileft, long &iright);
/// The point exactly at the time, or 0.
long AnyTier_hasPoint(const AnyTier &me, double time);

/// Inserts the point, which must be of the tier's point class; a point at a time that the tier holds already is
/// dropped, and the old one stays.
void AnyTier_addPoint(AnyTier &me, Owned<AnyPoint> point);
/// Nothing if the index lies outside 1..numberOfPoints().
void AnyTier_removePoint(AnyTier &me, long index);
void AnyTier_removePointNear(AnyTier &me, double time);
/// The points with tmin <= time <= tmax.
void AnyTier_removePointsBetween(AnyTier &me, double tmin, double tmax);

// Files

/// Visits the points of a tier of `Point`s as "points: size" and "points [i]:". On reading, the tier's points are
/// replaced, each read point is inserted in time order (so a repeated time keeps the first), and `afterPoint(v)` may
/// read what an older layout stored after each point.
template <class Point, class AfterPoint>
void AnyTier_visitPoints(AnyTier &me, FieldVisitor &v, AfterPoint afterPoint) {
    long n = me.numberOfPoints();
    v.i4("points: size", n);
    if (v.failed())
        return;
    if (!v.beginArray({"points"}, FieldType::struct_, {1, {1, n}, {}, &n})) {
        if (!v.failed()) {
            Point prototype;
            v.beginGroup({"points"}, FieldVisitor::Group::structure);
            prototype.visitFields(v);
            v.endGroup();
        }
        return;
    }
    if (v.isReading()) {
        if (n < 0) {
            Melder_error("Found an impossible number of elements.");
            return v.fail();
        }
        Collection_removeAllItems(me.points);
    }
    for (long i = 1; i <= n && !v.failed(); ++i) {
        v.beginGroup({"points", i}, FieldVisitor::Group::structElement);
        if (v.isReading()) {
            auto newPoint = Thing_new<Point>();
            newPoint->visitFields(v);
            afterPoint(v);
            if (!v.failed())
                AnyTier_addPoint(me, std::move(newPoint));
        } else {
            me.points.template at<Point>(i).visitFields(v);
        }
        v.endGroup();
    }
}
template <class Point>
void AnyTier_visitPoints(AnyTier &me, FieldVisitor &v) {
    AnyTier_visitPoints<Point>(me, v, [](FieldVisitor &) {});
}

/// The times of all points, on the tier's domain.
[[nodiscard]] Owned<PointProcess> AnyTier_downto_PointProcess(const AnyTier &me);
