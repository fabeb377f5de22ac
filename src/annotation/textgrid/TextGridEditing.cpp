/*
 * Changes grids in place (boundaries, points, texts, tier names, the time axis, the spelling of
 * texts) and makes new ones by merging or by cutting out a part. The edits addressed by tier
 * number check the number, then the kind of tier, then the item or time, and report an error
 * before they change anything. Shifting and scaling send every time of the grid through one
 * mapping, and the spelling changes visit every text in the same generic way. Items are numbered
 * from 1 and kept in time order, which the edits have to preserve.
 */
#include "annotation/textgrid/TextGridEditing.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <cmath>

namespace {

/// Calls `interval(TextInterval &)` and `point(TextPoint &)` for every item of every tier.
template <class I, class P>
void forEachItem(TextGrid &me, I interval, P point) {
    // The callbacks get references to the items themselves, so what they assign changes the grid.
    for (long itier = 1; itier <= me.numberOfTiers(); ++itier) {
        if (IntervalTier *tier = me.intervalTier(itier)) {
            for (long i = 1; i <= tier->numberOfIntervals(); ++i)
                interval(tier->interval(i));
        } else if (TextTier *pointTier = me.textTier(itier)) {
            for (long i = 1; i <= pointTier->numberOfPoints(); ++i)
                point(pointTier->point(i));
        }
    }
}

/// Every time of the grid through `map`.
template <class M>
void mapTimes(TextGrid &me, M map) {
    // Domains and items must go through the same mapping: equal times then stay equal, so
    // neighbouring intervals keep sharing their boundary and the outer ones stay on the edges of
    // the tier. The mapping must not read the grid's own times, which change along the way.
    for (long itier = 1; itier <= me.numberOfTiers(); ++itier) {
        Function &tier = me.tier(itier);
        tier.xmin = map(tier.xmin);
        tier.xmax = map(tier.xmax);
    }
    forEachItem(
        me,
        [&](TextInterval &interval) {
            interval.xmin = map(interval.xmin);
            interval.xmax = map(interval.xmax);
        },
        [&](TextPoint &point) { point.time = map(point.time); });
    me.xmin = map(me.xmin);
    me.xmax = map(me.xmax);
}

// The cast matters: where char is signed, bytes from 128 up are negative and would fail the
// comparison. The value 127 counts as high too.
bool hasHighByte(const std::string &text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 127; });
}

}  // namespace

// Splits the interval around t in two. The text stays with the left part and the right part starts
// empty: "a" on 1..3 cut at 2 becomes "a" on 1..2 and an empty text on 2..3.
bool TextGrid_insertBoundary(TextGrid &me, int tier, double t) {
    if (tier < 1 || tier > me.numberOfTiers())
        return Melder_error("Cannot add a boundary on tier {}, because that tier does not exist.", tier);
    IntervalTier *intervalTier = me.intervalTier(tier);
    if (!intervalTier)
        return Melder_error("Cannot add a boundary on tier {}, because that tier is not an interval tier.", tier);
    // Cutting at an existing boundary would leave an interval without length.
    if (IntervalTier_hasTime(*intervalTier, t))
        return Melder_error("Cannot add a boundary at {:f} seconds, because there is already a boundary there.", t);
    // The tier's end time finds the last interval also where the intervals stop short of it (a part taken beyond
    // the grid); a boundary there would make an interval that ends before it starts.
    const long i = IntervalTier_getIntervalAtTime(*intervalTier, t);
    if (i == 0 || !(t < intervalTier->interval(i).xmax))
        return Melder_error(
            "Cannot add a boundary at {:f} seconds, because this is outside the time domain of the intervals.", t);
    TextInterval &left = intervalTier->interval(i);
    // Made before the left part is shortened, because it takes over the old end time.
    Owned<TextInterval> right = TextInterval_create(t, left.xmax, std::string());
    left.xmax = t;
    // Position i + 1, right behind the left part, keeps the intervals in time order.
    Collection_insert(intervalTier->intervals, std::move(right), i + 1);
    return true;
}

// Finds the interval that starts at t, the one to the right of the boundary, and leaves the
// joining with its left neighbour to `IntervalTier_removeBoundary`.
bool TextGrid_removeBoundaryAtTime(TextGrid &me, int tier, double t) {
    if (tier < 1 || tier > me.numberOfTiers())
        return Melder_error("Cannot remove a boundary from tier {}, because that tier does not exist.", tier);
    IntervalTier *intervalTier = me.intervalTier(tier);
    if (!intervalTier)
        return Melder_error("Cannot remove a boundary from tier {}, because that tier is not an interval tier.", tier);
    // Only a time where an interval starts is a boundary that can go; the tier's end time is not one.
    const long starting = IntervalTier_hasTime(*intervalTier, t);
    if (starting == 0 || intervalTier->interval(starting).xmin != t)
        return Melder_error("Cannot remove a boundary at {:f} seconds, because there is no boundary there.", t);
    const long i = IntervalTier_getIntervalAtTime(*intervalTier, t);
    if (i == 0)
        return Melder_error(
            "Cannot remove a boundary at {:f} seconds, because this is outside the time domain of the intervals.", t);
    // The first interval has no left neighbour to be joined with.
    if (i == 1)
        return Melder_error("Cannot remove a boundary at {:f} seconds, because this is at the left edge of the tier.",
                            t);
    IntervalTier_removeBoundary(*intervalTier, i);
    return true;
}

// An absent text is accepted as well as an empty one and handed on as it is.
bool TextGrid_setIntervalText(TextGrid &me, int tier, long interval, const OptionalText &text) {
    if (tier < 1 || tier > me.numberOfTiers())
        return Melder_error("Cannot modify tier {}, because that tier does not exist.", tier);
    IntervalTier *intervalTier = me.intervalTier(tier);
    if (!intervalTier)
        return Melder_error("Cannot modify tier {}, because that tier is not an interval tier.", tier);
    if (interval < 1 || interval > intervalTier->numberOfIntervals())
        return Melder_error("Cannot modify interval {} on tier {}, because that interval does not exist.", interval,
                            tier);
    TextInterval_setText(intervalTier->interval(interval), text);
    return true;
}

// Two points of a tier may not share a time, so an occupied time is refused rather than its text
// replaced.
bool TextGrid_insertPoint(TextGrid &me, int tier, double t, const OptionalText &text) {
    if (tier < 1 || tier > me.numberOfTiers())
        return Melder_error("Cannot add a point on tier {}, because that tier does not exist.", tier);
    TextTier *pointTier = me.textTier(tier);
    if (!pointTier)
        return Melder_error("Cannot add a point on tier {}, because that tier is not a point tier.", tier);
    if (AnyTier_hasPoint(*pointTier, t))
        return Melder_error("Cannot add a point at {:f} seconds, because there is already a point there.", t);
    if (!std::isfinite(t))  // it would have no place in the order of the points
        return Melder_error("Cannot add a point at an undefined time.");
    TextTier_addPoint(*pointTier, t, text);
    return true;
}

// Changes just the text; the point keeps its time and therefore its number.
bool TextGrid_setPointText(TextGrid &me, int tier, long point, const OptionalText &text) {
    if (tier < 1 || tier > me.numberOfTiers())
        return Melder_error("Cannot modify tier {}, because that tier does not exist.", tier);
    TextTier *pointTier = me.textTier(tier);
    if (!pointTier)
        return Melder_error("Cannot modify tier {}, because that tier is not a point tier.", tier);
    if (point < 1 || point > pointTier->numberOfPoints())
        return Melder_error("Cannot modify point {} on tier {}, because that point does not exist.", point, tier);
    TextPoint_setText(pointTier->point(point), text);
    return true;
}

bool TextGrid_addTier(TextGrid &me, const Function &tier) {
    Owned<Data> copy = Data_copy(tier);
    if (!copy)
        return false;
    Collection_insert(me.tiers, std::move(copy), me.numberOfTiers() + 1);
    me.xmin = std::min(me.xmin, tier.xmin);
    me.xmax = std::max(me.xmax, tier.xmax);
    return true;
}

// Starts from a copy of the first grid and appends the tiers of the others in the order given, so
// the inputs stay unchanged and the domain grows to span them all. Tiers with the same name are
// all kept. If a copy fails, the unfinished result is dropped and null returned.
Owned<TextGrid> TextGrids_merge(std::span<const TextGrid *const> grids) {
    if (grids.empty())
        return Melder_error("Cannot merge zero TextGrid objects.");
    Owned<TextGrid> thee = Data_copy(*grids[0]);
    if (!thee)
        return nullptr;
    for (size_t igrid = 1; igrid < grids.size(); ++igrid)
        for (long itier = 1; itier <= grids[igrid]->numberOfTiers(); ++itier)
            if (!TextGrid_addTier(*thee, grids[igrid]->tier(itier)))
                return nullptr;
    return thee;
}

// Works for both kinds of tier, as the name belongs to the tier and not to its items.
bool TextGrid_renameTier(TextGrid &me, int tier, const OptionalText &name) {
    if (tier < 1 || tier > me.numberOfTiers())
        return Melder_error("TextGrid_renameTier: Tier number ({}) should not be larger than the number of tiers ({}).",
                            tier, static_cast<int>(me.numberOfTiers()));
    Thing_setName(me.tier(tier), name);
    return true;
}

// The sign of the extension is ignored: the domain can only grow. Position 0 adds time at the end,
// any other value at the start. A grid 0..2 extended by 0.5 becomes 0..2.5 or -0.5..2.
void TextGrid_extendTime(TextGrid &me, double extension, int position) {
    if (extension == 0.0)
        return;
    extension = std::fabs(extension);
    const bool atEnd = position == 0;
    const double xmin = atEnd ? me.xmin : me.xmin - extension, xmax = atEnd ? me.xmax + extension : me.xmax;
    for (long itier = 1; itier <= me.numberOfTiers(); ++itier) {
        Function &tier = me.tier(itier);
        // Saved before the domain changes, because the new interval starts or ends at the old edge
        // of this tier, which need not be the grid's. In a grid 0..2 extended to 2.5, a tier that
        // ended at 1.8 gets an empty interval 1.8..2.5 and so no gap.
        const double oldXmin = tier.xmin, oldXmax = tier.xmax;
        if (atEnd)
            tier.xmax = xmax;
        else
            tier.xmin = xmin;
        // A point tier needs no filling, so its wider domain is enough.
        if (IntervalTier *intervalTier = me.intervalTier(itier))
            IntervalTier_addInterval(*intervalTier, atEnd ? oldXmax : xmin, atEnd ? xmax : oldXmin, std::string());
    }
    me.xmin = xmin;
    me.xmax = xmax;
}

void TextGrid_shiftTimes(TextGrid &me, double shift) {
    mapTimes(me, [shift](double t) { return t + shift; });
}

// The shift is passed by value, so it stays the same while the grid's own start time is being
// moved.
void TextGrid_shiftToZero(TextGrid &me) {
    TextGrid_shiftTimes(me, -me.xmin);
}

// Does nothing if the domain already fits, if the new one has no positive length, or if the old
// one has none, which would mean a division by zero.
void TextGrid_scaleTimes(TextGrid &me, double xmin, double xmax) {
    if ((xmin == me.xmin && xmax == me.xmax) || !(xmax > xmin) || !(me.xmax > me.xmin))
        return;
    // Copies of the old edges, as the mapping is still in use while the grid's times change.
    const double oldXmin = me.xmin, oldXmax = me.xmax, factor = (xmax - xmin) / (oldXmax - oldXmin);
    // The old edges map to the new ones exactly, where the formula could miss them by a rounding
    // error and leave the last interval just off the end of its tier. From 0..2 to 1..5 the factor
    // is 2, and 0.5 becomes 1 + 2 x 0.5 = 2.
    mapTimes(me, [=](double t) { return t == oldXmin ? xmin : t == oldXmax ? xmax : xmin + factor * (t - oldXmin); });
}

void TextGrid_Function_scaleTimes(TextGrid &me, const Function &function) {
    TextGrid_scaleTimes(me, function.xmin, function.xmax);
}

// Works on a full copy, from which it removes what lies outside tmin..tmax. If tmax does not
// exceed tmin, the whole copy comes back with its times as they were, whatever `preserveTimes`
// says.
Owned<TextGrid> TextGrid_extractPart(const TextGrid &me, double tmin, double tmax, bool preserveTimes) {
    Owned<TextGrid> thee = Data_copy(me);
    if (!thee || tmax <= tmin)
        return thee;
    for (long itier = 1; itier <= thee->numberOfTiers(); ++itier) {
        if (IntervalTier *tier = thee->intervalTier(itier)) {
            // Intervals that only touch the part go as well, or clipping would leave them without
            // length. For the part 2..5 an interval 0..2 is dropped, 2..4 stays and 4..6 becomes
            // 4..5.
            tier->intervals.item.removeIf([=](const Owned<Thing> &item) {
                const auto &interval = static_cast<const TextInterval &>(*item);
                return interval.xmin >= tmax || interval.xmax <= tmin;
            });
            for (long i = 1; i <= tier->numberOfIntervals(); ++i) {
                TextInterval &interval = tier->interval(i);
                interval.xmin = std::max(interval.xmin, tmin);
                interval.xmax = std::min(interval.xmax, tmax);
            }
        } else if (TextTier *pointTier = thee->textTier(itier)) {
            long first = 0, last = 0;
            if (AnyTier_getWindowPoints(*pointTier, tmin, tmax, first, last) == 0) {
                Collection_removeAllItems(pointTier->points);
            } else {
                // The tail goes first: removing the head would renumber the points, and `last`
                // would no longer fit. With nothing to cut at the start the range is 1 to 0, which
                // is empty.
                pointTier->points.item.remove(last + 1, pointTier->numberOfPoints());
                pointTier->points.item.remove(1, first - 1);
            }
        }
        // The domain becomes the part as asked for, even where it reaches beyond the grid; the
        // intervals are not stretched to fill it.
        Function_init(thee->tier(itier), tmin, tmax);
    }
    Function_init(*thee, tmin, tmax);
    // Has to follow the setting of the domain, since the shift is taken from the new start: the
    // part 2..5 then runs from 0 to 3.
    if (!preserveTimes)
        TextGrid_shiftToZero(*thee);
    return thee;
}

// Counts exact matches only. An absent label matches nothing, not even an empty text, and a tier
// number outside the grid gives 0 without an error.
long TextGrid_countLabels(const TextGrid &me, long tier, std::string_view text) {
    if (tier < 1 || tier > me.numberOfTiers())
        return 0;
    long count = 0;
    if (const IntervalTier *intervalTier = me.intervalTier(tier)) {
        for (long i = 1; i <= intervalTier->numberOfIntervals(); ++i)
            if (const OptionalText &label = intervalTier->interval(i).text; label && *label == text)
                ++count;
    } else if (const TextTier *pointTier = me.textTier(tier)) {
        for (long i = 1; i <= pointTier->numberOfPoints(); ++i)
            if (const OptionalText &label = pointTier->point(i).mark; label && *label == text)
                ++count;
    }
    return count;
}

// Texts with low bytes only are left as they are, and absent ones stay absent.
void TextGrid_genericize(TextGrid &me) {
    const auto genericize = [](OptionalText &text) {
        if (text && hasHighByte(*text))
            text = Longchar_genericize(*text);
    };
    forEachItem(
        me, [&](TextInterval &interval) { genericize(interval.text); },
        [&](TextPoint &point) { genericize(point.mark); });
}

void TextGrid_nativize(TextGrid &me) {
    // There is no test for high bytes as in the opposite direction: every text that is present is
    // converted, including those made up of low bytes.
    const auto nativize = [](OptionalText &text) {
        if (text)
            text = Longchar_nativize(*text);
    };
    forEachItem(
        me, [&](TextInterval &interval) { nativize(interval.text); }, [&](TextPoint &point) { nativize(point.mark); });
}
