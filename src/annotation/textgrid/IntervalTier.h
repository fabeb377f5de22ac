#pragma once

// `IntervalTier`: contiguous intervals that cover the tier's domain, each with a text, which may be absent. Interval 1
// starts at the tier's xmin, interval i + 1 where interval i ends, and the last ends at the tier's xmax; every edit
// keeps this. Some foreign files and conversions make tiers with gaps, which every lookup still serves.

#include "sound/Function.h"
#include "sys/Collection.h"

extern const ClassRecord classTextInterval, classIntervalSet, classIntervalTier;

struct TextInterval : Function {
    THING_CLASS(TextInterval)
    OptionalText text;

    /// The domain, then the text; a text that does not fit a 16-bit length fails the binary writer.
    void visitFields(FieldVisitor &v) override;
};

/// Intervals in strictly increasing order of their starts; it refuses an interval that starts where one starts
/// already.
struct IntervalSet : SortedSetOfDouble {
    THING_CLASS(IntervalSet)
    IntervalSet() : SortedSetOfDouble(&classTextInterval) {}

    double key(const Thing &item) const override { return static_cast<const TextInterval &>(item).xmin; }
};

struct IntervalTier : Function {
    THING_CLASS(IntervalTier)
    IntervalSet intervals;

    /// The domain, the number of intervals, then each interval's domain and text; intervals are put in order as they
    /// are read, and of two with one start the first stays.
    void visitFields(FieldVisitor &v) override;
    /// Refuses intervals that are not TextIntervals with xmin <= xmax in strictly increasing order of their starts.
    bool isConsistent() const override;

    long numberOfIntervals() const { return intervals.size(); }
    const TextInterval &interval(long i) const { return intervals.at<TextInterval>(i); }
    TextInterval &interval(long i) { return intervals.at<TextInterval>(i); }
};

/// An interval with a copy of the text; the times are not checked.
[[nodiscard]] Owned<TextInterval> TextInterval_create(double xmin, double xmax, OptionalText text);
/// Replaces the text by a copy.
void TextInterval_setText(TextInterval &me, OptionalText text);

/// A tier over the domain with one interval xmin..xmax without a text, and without a name.
[[nodiscard]] Owned<IntervalTier> IntervalTier_create(double xmin, double xmax);
/// Inserts an interval with a copy of the text where its start belongs; one that starts where an interval starts
/// already is dropped silently. Neither the domain nor the covering is checked: that is the caller's business.
void IntervalTier_addInterval(IntervalTier &me, double xmin, double xmax, OptionalText text);
/// Makes every text absent.
void IntervalTier_removeText(IntervalTier &me);

// Lookups by exact comparison of times, by bisection over the starts: each gives an interval number 1..n, or 0 when
// none fits (also on a tier without intervals). On a tier whose intervals overlap (no edit makes one) the interval
// found is the last that starts early enough.

/// The interval with xmin <= t < xmax.
long IntervalTier_getIntervalLeftClosed(const IntervalTier &me, double t);
/// The last interval when t is the tier's xmax exactly, else the interval with xmin <= t < xmax.
long IntervalTier_getIntervalAtTime(const IntervalTier &me, double t);
/// The interval with xmin < t <= xmax.
long IntervalTier_getIntervalRightClosed(const IntervalTier &me, double t);
/// Whether t is a boundary of the tier, both edges included: the interval that starts at t, or the last interval
/// when t is where it ends.
long IntervalTier_hasTime(const IntervalTier &me, double t);
/// The interval 2..n that starts at t: the interior boundaries only.
long IntervalTier_findBoundary(const IntervalTier &me, double t);
/// Removes the interior boundary at the start of interval 2..n: the interval on its left takes the right one's end and
/// the two texts after each other.
void IntervalTier_removeBoundary(IntervalTier &me, long boundary);
