#pragma once

// What every tier shares: a time domain and a set of points in strictly increasing time, each of which begins with
// its time; with the searches, window counts, insertion and removal that serve every kind of tier alike.

#include "analysis/tiers/PointProcess.h"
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

/// Whether every point is of `pointClass` (a subclass of `AnyPoint`) and consistent, in strictly increasing order of
/// time; false with the first fault on the error stack.
[[nodiscard]] bool AnyTier_pointsAreConsistent(const AnyTier &me, const ClassRecord &pointClass);

/// Visits a collection of `Item`s as "`sizeLabel`" and "`name` [i]:". On reading, the collection's items are replaced,
/// each read item is added as `Collection_addItem` adds it (so a sorted collection keeps the first of equal keys),
/// and `afterItem(v)` may read what an older layout stored after each item.
template <class Item, class AfterItem>
void Collection_visitStructs(Collection &me, FieldVisitor &v, const char *sizeLabel, const char *name,
                             AfterItem afterItem) {
    long n = me.size();
    v.i4(sizeLabel, n);
    if (v.failed())
        return;
    if (!v.beginArray({name}, FieldType::struct_, {1, {1, n}, {}, &n})) {
        if (!v.failed()) {
            Item prototype;
            v.beginGroup({name}, FieldVisitor::Group::structure);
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
        Collection_removeAllItems(me);
    }
    for (long i = 1; i <= n && !v.failed(); ++i) {
        v.beginGroup({name, i}, FieldVisitor::Group::structElement);
        if (v.isReading()) {
            auto newItem = Thing_new<Item>();
            newItem->visitFields(v);
            afterItem(v);
            if (!v.failed())
                (void)Collection_addItem(me, std::move(newItem));
        } else {
            me.template at<Item>(i).visitFields(v);
        }
        v.endGroup();
    }
}

template <class Item>
void Collection_visitStructs(Collection &me, FieldVisitor &v, const char *sizeLabel, const char *name) {
    Collection_visitStructs<Item>(me, v, sizeLabel, name, [](FieldVisitor &) {});
}

/// Visits the points of a tier of `Point`s as "points: size" and "points [i]:", as `Collection_visitStructs` does.
template <class Point, class AfterPoint>
void AnyTier_visitPoints(AnyTier &me, FieldVisitor &v, AfterPoint afterPoint) {
    Collection_visitStructs<Point>(me.points, v, "points: size", "points", afterPoint);
}
template <class Point>
void AnyTier_visitPoints(AnyTier &me, FieldVisitor &v) {
    AnyTier_visitPoints<Point>(me, v, [](FieldVisitor &) {});
}

/// The times of all points, on the tier's domain.
[[nodiscard]] Owned<PointProcess> AnyTier_downto_PointProcess(const AnyTier &me);
