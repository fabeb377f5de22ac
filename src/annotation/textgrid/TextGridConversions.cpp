/*
 * Turns tiers into point processes, tables and parts of sounds, and builds grids from pulses or
 * from a chain of sounds. The queries on tiers walk the items in order and collect those whose
 * text passes a filter; there are two filters, which treat an absent text differently. The
 * functions that cut sounds first check that the tier number denotes an interval tier, then gather
 * the parts in the order of the intervals. Where a step reports failure, the partial result is
 * dropped and the caller gets null or an empty optional.
 */
#include "annotation/textgrid/TextGridConversions.h"

#include "annotation/textgrid/TextGridEditing.h"
#include "sound/SoundEditing.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <algorithm>

namespace {

constexpr long initialCapacity = 10;

// An absent text and one of length zero count as the same here, so the filters need not tell them
// apart in an item.
bool isEmpty(const OptionalText &text) {
    return !text || text->empty();
}

/// The text rule of the point queries.
bool textFits(const OptionalText &itemText, const OptionalText &text) {
    // An absent or empty `text` selects the unlabelled items, not all of them. Otherwise the match
    // is exact: "a" does not fit "ab".
    if (isEmpty(text))
        return isEmpty(itemText);
    return itemText && *itemText == *text;
}

/// The times `timeOf(interval)` of the intervals whose text fits.
template <class T>
Owned<PointProcess> intervalTimes(const IntervalTier &me, const OptionalText &text, T timeOf) {
    Owned<PointProcess> thee = PointProcess_create(me.xmin, me.xmax, initialCapacity);
    for (long i = 1; i <= me.numberOfIntervals(); ++i) {
        const TextInterval &interval = me.interval(i);
        if (textFits(interval.text, text) && !PointProcess_addPoint(*thee, timeOf(interval)))
            return nullptr;
    }
    return thee;
}

/// The label rule of the tables.
bool labelFits(const OptionalText &itemText, const OptionalText &label) {
    // Unlike in textFits, an absent label lets every item through, and only an empty one asks for
    // unlabelled items. For the texts "a", "" and absent, an absent label gives three rows, an
    // empty one two and "a" one.
    if (!label)
        return true;
    if (label->empty())
        return isEmpty(itemText);
    return itemText && *itemText == *label;
}

/// A table with a row for every item whose text fits and these columns, filled by `fill(row, item)`.
template <class Items, class Fill>
Owned<TableOfReal> tableOf(const Items &items, long n, const OptionalText &label,
                           std::initializer_list<const char *> columns, Fill fill) {
    // The table gets its full size at creation, so the rows are counted first. Both passes must
    // use the same filter, or `row` would not end at numberOfRows.
    long numberOfRows = 0;
    for (long i = 1; i <= n; ++i)
        if (labelFits(items(i), label))
            ++numberOfRows;
    Owned<TableOfReal> thee = TableOfReal_create(numberOfRows, static_cast<long>(columns.size()));
    if (!thee)
        return nullptr;
    long column = 0;
    for (const char *name : columns)
        TableOfReal_setColumnLabel(*thee, ++column, std::string(name));
    long row = 0;
    for (long i = 1; i <= n; ++i) {
        if (!labelFits(items(i), label))
            continue;
        // Row labels are set from the item's own text, which matters when the label is absent and
        // the rows differ; an absent text becomes an empty row label.
        TableOfReal_setRowLabel(*thee, ++row, items(i).value_or(std::string()));
        fill(*thee, row, i);
    }
    return thee;
}

// Interpolates linearly: phase 0 gives the start, 1 the end and 0.5 the middle. For the interval
// 2..4 and phase 0.25 it is 0.25 * 4 + 0.75 * 2 = 2.5. The phase is not clamped, so a value
// outside 0..1 gives a time outside the interval.
double phaseTime(const TextInterval &interval, double phase) {
    return phase * interval.xmax + (1.0 - phase) * interval.xmin;
}

/// The interval tier `tier` of the grid, or null after the message.
const IntervalTier *soundCuttingTier(const TextGrid &me, long tier) {
    // The range must be checked before intervalTier(tier) below, which fetches the tier by this
    // number.
    if (tier < 1 || tier > me.numberOfTiers())
        return Melder_errorNull("Tier number {} out of range 1..{}.", tier, me.numberOfTiers());
    const IntervalTier *intervalTier = me.intervalTier(tier);
    if (!intervalTier)
        return Melder_errorNull("Tier {} is not an interval tier.", tier);
    return intervalTier;
}

/// Adds the part of the sound under the interval, named `name`.
bool addPart(Collection &parts, const Sound &sound, const TextInterval &interval, bool preserveTimes,
             OptionalText name) {
    Owned<Sound> part =
        Sound_extractPart(sound, interval.xmin, interval.xmax, Sound_WINDOW::rectangular, 1.0, preserveTimes);
    if (!part)
        return false;
    Thing_setName(*part, std::move(name));
    // Inserting at size + 1 appends, so the parts stay in the order in which they were cut.
    Collection_insert(parts, std::move(part), parts.size() + 1);
    return true;
}

}  // namespace

Owned<PointProcess> TextTier_getPoints(const TextTier &me, const OptionalText &text) {
    Owned<PointProcess> thee = PointProcess_create(me.xmin, me.xmax, initialCapacity);
    for (long i = 1; i <= me.numberOfPoints(); ++i) {
        const TextPoint &point = me.point(i);
        if (textFits(point.mark, text) && !PointProcess_addPoint(*thee, point.time))
            return nullptr;
    }
    return thee;
}

Owned<PointProcess> IntervalTier_getStartingPoints(const IntervalTier &me, const OptionalText &text) {
    return intervalTimes(me, text, [](const TextInterval &interval) { return interval.xmin; });
}

Owned<PointProcess> IntervalTier_getEndPoints(const IntervalTier &me, const OptionalText &text) {
    return intervalTimes(me, text, [](const TextInterval &interval) { return interval.xmax; });
}

Owned<PointProcess> IntervalTier_getCentrePoints(const IntervalTier &me, const OptionalText &text) {
    return intervalTimes(me, text, [](const TextInterval &interval) { return (interval.xmin + interval.xmax) * 0.5; });
}

namespace {

/// Each pulse that lies on the start (`atStart`) or else the end of an interval, moved to the time at `phase` in it.
Owned<PointProcess> pulsesOnIntervalEdgesToPhase(const IntervalTier &me, const PointProcess &pulses, double phase,
                                                 bool atStart) {
    // The result takes the domain of the tier, not that of the pulses.
    Owned<PointProcess> thee = PointProcess_create(me.xmin, me.xmax, initialCapacity);
    for (long i = 1; i <= pulses.nt; ++i) {
        const double t = pulses.t[i];
        // The kind of lookup matters where two intervals meet. With intervals 0..1 and 1..3, a
        // pulse at 1 and phase 0.5, the start lookup finds the second interval and gives 2, the
        // end lookup finds the first and gives 0.5.
        const long interval =
            atStart ? IntervalTier_getIntervalLeftClosed(me, t) : IntervalTier_getIntervalRightClosed(me, t);
        if (interval == 0)
            continue;
        const TextInterval &edges = me.interval(interval);
        // The comparison is exact: a pulse inside an interval, however near its edge, is left out
        // rather than moved.
        if (t == (atStart ? edges.xmin : edges.xmax) && !PointProcess_addPoint(*thee, phaseTime(edges, phase)))
            return nullptr;
    }
    return thee;
}

}  // namespace

Owned<PointProcess> IntervalTier_PointProcess_startToCentre(const IntervalTier &me, const PointProcess &pulses,
                                                            double phase) {
    return pulsesOnIntervalEdgesToPhase(me, pulses, phase, true);
}

Owned<PointProcess> IntervalTier_PointProcess_endToCentre(const IntervalTier &me, const PointProcess &pulses,
                                                          double phase) {
    return pulsesOnIntervalEdgesToPhase(me, pulses, phase, false);
}

Owned<TableOfReal> IntervalTier_downto_TableOfReal(const IntervalTier &me, const OptionalText &label) {
    // The explicit return type makes the lambda hand out a reference; without it every lookup
    // would copy the text.
    return tableOf([&](long i) -> const OptionalText & { return me.interval(i).text; }, me.numberOfIntervals(), label,
                   {"Start", "End", "Duration"},
                   [&](TableOfReal &table, long row, long i) {
                       const TextInterval &interval = me.interval(i);
                       table.data[row][1] = interval.xmin;
                       table.data[row][2] = interval.xmax;
                       table.data[row][3] = interval.xmax - interval.xmin;
                   });
}

Owned<TableOfReal> IntervalTier_downto_TableOfReal_any(const IntervalTier &me) {
    // The absent label is what selects all intervals; an empty string here would select the
    // unlabelled ones only.
    return IntervalTier_downto_TableOfReal(me, std::nullopt);
}

Owned<TableOfReal> TextTier_downto_TableOfReal(const TextTier &me, const OptionalText &label) {
    return tableOf([&](long i) -> const OptionalText & { return me.point(i).mark; }, me.numberOfPoints(), label,
                   {"Time"}, [&](TableOfReal &table, long row, long i) { table.data[row][1] = me.point(i).time; });
}

Owned<TableOfReal> TextTier_downto_TableOfReal_any(const TextTier &me) {
    return TextTier_downto_TableOfReal(me, std::nullopt);
}

Owned<TextTier> PointProcess_upto_TextTier(const PointProcess &me, const OptionalText &text) {
    Owned<TextTier> thee = TextTier_create(me.xmin, me.xmax);
    // Every point gets the same text.
    for (long i = 1; i <= me.nt; ++i)
        TextTier_addPoint(*thee, me.t[i], text);
    return thee;
}

Owned<TextGrid> PointProcess_to_TextGrid_vuv(const PointProcess &me, double maximumPeriod, double meanPeriod) {
    Owned<TextGrid> thee = TextGrid_create(me.xmin, me.xmax, "vuv", "");
    IntervalTier &tier = *thee->intervalTier(1);
    // The new tier has one interval over the whole domain. It must go first, since it would make
    // the set refuse the first interval added below, which starts at xmin too.
    Collection_removeAllItems(tier.intervals);
    // Everything from xmin to `end` is covered by the intervals added so far, and each new one
    // starts there. For pulses at 1.00, 1.01, 1.02 and 1.50 in the domain 0..2, a maximum period
    // of 0.02 and a mean period of 0.01, the boundaries come at 0.995, 1.025, 1.495 and 1.505,
    // with "U" and "V" in turn.
    double end = me.xmin;
    const double half = meanPeriod * 0.5;
    long i = 1;
    while (i <= me.nt) {
        // A voiced stretch begins half a mean period before its first pulse, but not beyond the
        // domain. If that is at or before `end`, as with a pulse close to xmin, the stretch starts
        // at `end` instead, which prevents an overlap and leaves out the "U".
        double left = std::min(me.t[i] - half, me.xmax);
        if (left > end)
            IntervalTier_addInterval(tier, end, left, std::string("U"));
        else
            left = end;
        // Stepping past the first pulse guarantees that t[i - 1] exists in the loop below. That
        // loop stops at the first pulse after too long a gap, so i - 1 is then the last pulse of
        // the stretch.
        ++i;
        while (i <= me.nt && me.t[i] - me.t[i - 1] <= maximumPeriod)
            ++i;
        const double right = std::min(me.t[i - 1] + half, me.xmax);
        if (right > left) {
            IntervalTier_addInterval(tier, left, right, std::string("V"));
            end = right;
        } else {
            end = left;  // no empty "V", which would take the place of the next "U"
        }
    }
    // Covers the rest of the domain; without any pulses this is a single "U" from xmin to xmax.
    if (me.xmax > end)
        IntervalTier_addInterval(tier, end, me.xmax, std::string("U"));
    return thee;
}

std::optional<RecoverableChain> Sounds_concatenateRecoverably(std::span<const Sound *const> sounds) {
    // The first sound supplies the sampling period that all the others must match exactly, so
    // there has to be one.
    Melder_assert(!sounds.empty());
    const double dx = sounds[0]->dx;
    long numberOfSamples = 0;
    for (const Sound *sound : sounds) {
        if (sound->dx != dx) {
            Melder_error("To concatenate sounds, their sampling frequencies must be equal.\n");
            return Melder_error("You could resample one or more of the sounds before concatenating.");
        }
        numberOfSamples += sound->nx;
    }
    // The length follows from the number of samples, not from the domains of the sounds, whose own
    // start times play no part. Sounds of 3 and 5 samples with dx = 0.1 give a duration of 0.8 and
    // a boundary at 0.3.
    const double duration = static_cast<double>(numberOfSamples) * dx;
    RecoverableChain chain{Sound_create(0.0, duration, numberOfSamples, dx, 0.5 * dx),
                           TextGrid_create(0.0, duration, "labels", "")};
    if (!chain.sound)
        return {};
    long done = 0;
    for (size_t i = 0; i < sounds.size(); ++i) {
        const Sound &sound = *sounds[i];
        for (long sample = 1; sample <= sound.nx; ++sample)
            chain.sound->z[1][done + sample] = sound.z[1][sample];
        // `done` is still the number of samples before this sound, so the boundary falls at its
        // start. It splits the last interval, and the new one has number i + 1, so it must exist
        // before the text is set. The first sound starts at the edge of the tier and needs no
        // boundary.
        if (i > 0 && !TextGrid_insertBoundary(*chain.grid, 1, static_cast<double>(done) * dx))
            return {};
        if (!TextGrid_setIntervalText(*chain.grid, 1, static_cast<long>(i) + 1, sound.name.value_or(std::string())))
            return {};
        // Comes last, because both the copying and the boundary use the count without this sound.
        done += sound.nx;
    }
    return chain;
}

namespace {

/// The part of the sound under each interval of the tier (only those with a non-empty text if `nonemptyOnly`), named
/// after its text, or "untitled" when it has none.
Owned<Collection> extractIntervals(const TextGrid &me, const Sound &sound, long tier, bool preserveTimes,
                                   bool nonemptyOnly) {
    const IntervalTier *intervalTier = soundCuttingTier(me, tier);
    if (!intervalTier)
        return nullptr;
    // The number of intervals is an upper bound for the number of parts, as blank ones may be
    // skipped.
    Owned<Collection> parts = Collection_create(nullptr, intervalTier->numberOfIntervals());
    for (long i = 1; i <= intervalTier->numberOfIntervals(); ++i) {
        const TextInterval &interval = intervalTier->interval(i);
        if (nonemptyOnly && isEmpty(interval.text))
            continue;
        // Only an absent text gives "untitled"; a text that is present but empty is passed on as
        // an empty name.
        if (!addPart(*parts, sound, interval, preserveTimes, interval.text ? *interval.text : "untitled"))
            return nullptr;
    }
    return parts;
}

}  // namespace

Owned<Collection> TextGrid_Sound_extractAllIntervals(const TextGrid &me, const Sound &sound, long tier,
                                                     bool preserveTimes) {
    return extractIntervals(me, sound, tier, preserveTimes, false);
}

Owned<Collection> TextGrid_Sound_extractNonemptyIntervals(const TextGrid &me, const Sound &sound, long tier,
                                                          bool preserveTimes) {
    Owned<Collection> parts = extractIntervals(me, sound, tier, preserveTimes, true);
    // Null means that an error has been reported already, so the warning is for a successful
    // search without results. The empty collection is still returned.
    if (parts && parts->size() == 0)
        Melder_warning("No non-empty intervals were found.");
    return parts;
}

Owned<Collection> TextGrid_Sound_extractIntervalsWhere(const TextGrid &me, const Sound &sound, long tier,
                                                       StringCriterion criterion, std::string_view text,
                                                       bool preserveTimes) {
    const IntervalTier *intervalTier = soundCuttingTier(me, tier);
    if (!intervalTier)
        return nullptr;
    Owned<Collection> parts = Collection_create(nullptr, initialCapacity);
    const std::string soundName = sound.name.value_or(std::string()), wanted(text);
    for (long i = 1; i <= intervalTier->numberOfIntervals(); ++i) {
        const TextInterval &interval = intervalTier->interval(i);
        // An absent text is tested as an empty one, so an unlabelled interval is selected by any
        // criterion that an empty text meets.
        if (!Melder_stringMatchesCriterion(interval.text.value_or(std::string()), criterion, text))
            continue;
        // The number counts the parts found, not the intervals of the tier: for a sound "s" and
        // the text "a" the third match is "s_a_3", even if it is interval 9. The size is read
        // before the part is added, hence the + 1.
        const std::string name = soundName + "_" + wanted + "_" + std::to_string(parts->size() + 1);
        if (!addPart(*parts, sound, interval, preserveTimes, name))
            return nullptr;
    }
    // Finding nothing is no error: the caller gets a warning and an empty collection, whereas null
    // is kept for failures.
    if (parts->size() == 0)
        Melder_warning("No label that {} the text \"{}\" was found.", Melder_stringCriterionText(criterion), wanted);
    return parts;
}
