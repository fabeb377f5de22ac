/*
 * Keeps the intervals of a tier sorted by start time and finds the interval that holds or touches
 * a given time. The lookups share one bisection over the starts and then test the end of the
 * interval it found, so a time in a gap gives 0. They depend on the order of the set, so a start
 * changed in place must stay between its neighbours. A new tier has one unlabelled interval over
 * its whole domain; adding an interval leaves its neighbours as they are, while removing a
 * boundary merges two.
 */
#include "annotation/textgrid/IntervalTier.h"

#include "analysis/tiers/AnyTier.h"
#include "annotation/textgrid/LabelText.h"
#include "sys/melder/Error.h"

constinit const ClassRecord classTextInterval = ClassRecord::of<TextInterval, Function>();
constinit const ClassRecord classIntervalSet = ClassRecord::of<IntervalSet, SortedSetOfDouble>();
constinit const ClassRecord classIntervalTier = ClassRecord::of<IntervalTier, Function>();

namespace {

/// The number of intervals that start at or before t (`inclusive`) or before t.
long numberOfStartsUpTo(const IntervalTier &me, double t, bool inclusive) {
    const long n = me.numberOfIntervals();
    if (n >= 1 && (inclusive ? me.interval(n).xmin <= t : me.interval(n).xmin < t))
        return n;  // at once where boundaries are appended in order, as when a script labels from left to right
    // Interval `left` (or the imaginary 0) starts early enough, `right` (or the imaginary n + 1)
    // does not. With starts 0, 1 and 2.5 and t = 1 the result is 2 if inclusive and 1 if not.
    long left = 0, right = n + 1;
    while (right - left > 1) {
        const long mid = (left + right) / 2;
        const double start = me.interval(mid).xmin;
        if (inclusive ? start <= t : start < t)
            left = mid;
        else
            right = mid;
    }
    return left;
}

}  // namespace

void TextInterval::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    visitLabelText(v, "text", text);
}

void IntervalTier::visitFields(FieldVisitor &v) {
    Function::visitFields(v);
    Collection_visitStructs<TextInterval>(intervals, v, "intervals: size", "intervals");
}

bool IntervalTier::isConsistent() const {
    if (!Function::isConsistent())
        return false;
    for (long i = 1; i <= numberOfIntervals(); ++i) {
        // The class comes first, because interval(i) below treats the item as a TextInterval.
        if (!Thing_member(*intervals.item[i], classTextInterval))
            return Melder_error("Interval {} of the tier is not a TextInterval.", i);
        if (!interval(i).isConsistent())
            return false;
        // Only the starts are compared, so gaps and overlaps pass.
        if (i > 1 && !(interval(i).xmin > interval(i - 1).xmin))
            return Melder_error("The intervals of the tier are not in order at interval {}.", i);
    }
    return true;
}

Owned<TextInterval> TextInterval_create(double xmin, double xmax, OptionalText text) {
    auto me = Thing_new<TextInterval>();
    Function_init(*me, xmin, xmax);
    me->text = std::move(text);
    return me;
}

void TextInterval_setText(TextInterval &me, OptionalText text) {
    me.text = std::move(text);
}

Owned<IntervalTier> IntervalTier_create(double xmin, double xmax) {
    auto me = Thing_new<IntervalTier>();
    Function_init(*me, xmin, xmax);
    IntervalTier_addInterval(*me, xmin, xmax, std::nullopt);
    return me;
}

void IntervalTier_addInterval(IntervalTier &me, double xmin, double xmax, OptionalText text) {
    (void)Collection_addItem(me.intervals, TextInterval_create(xmin, xmax, std::move(text)));
}

void IntervalTier_removeText(IntervalTier &me) {
    for (long i = 1; i <= me.numberOfIntervals(); ++i)
        me.interval(i).text.reset();
}

long IntervalTier_getIntervalLeftClosed(const IntervalTier &me, double t) {
    const long i = numberOfStartsUpTo(me, t, true);
    // The start is known to be at or before t, so the end decides. A shared boundary belongs to
    // the interval on its right.
    return i >= 1 && t < me.interval(i).xmax ? i : 0;
}

long IntervalTier_getIntervalAtTime(const IntervalTier &me, double t) {
    const long n = me.numberOfIntervals();
    // Without this case the very end of the tier would lie in no interval, as the intervals are
    // open on the right.
    if (n >= 1 && t == me.xmax)
        return n;
    return IntervalTier_getIntervalLeftClosed(me, t);
}

long IntervalTier_getIntervalRightClosed(const IntervalTier &me, double t) {
    const long i = numberOfStartsUpTo(me, t, false);
    // Here a shared boundary belongs to the interval on its left, and the start of the first
    // interval gives 0.
    return i >= 1 && t <= me.interval(i).xmax ? i : 0;
}

long IntervalTier_hasTime(const IntervalTier &me, double t) {
    const long n = me.numberOfIntervals();
    if (n == 0)
        return 0;
    const long i = numberOfStartsUpTo(me, t, true);
    if (i >= 1 && me.interval(i).xmin == t)
        return i;
    return me.interval(n).xmax == t ? n : 0;
}

long IntervalTier_findBoundary(const IntervalTier &me, double t) {
    const long i = numberOfStartsUpTo(me, t, true);
    // The start of interval 1 is the edge of the tier and has no left neighbour to merge with,
    // hence i >= 2.
    return i >= 2 && me.interval(i).xmin == t ? i : 0;
}

void IntervalTier_removeBoundary(IntervalTier &me, long boundary) {
    Melder_assert(boundary >= 2 && boundary <= me.numberOfIntervals());
    TextInterval &left = me.interval(boundary - 1);
    const TextInterval &right = me.interval(boundary);
    // `right` refers to the item that is removed below, so its end and text must be taken first.
    // Texts "a" and "b" become "ab"; two absent texts stay absent.
    left.xmax = right.xmax;
    if (right.text)
        left.text = left.text ? *left.text + *right.text : *right.text;
    Collection_removeItem(me.intervals, boundary);
}
