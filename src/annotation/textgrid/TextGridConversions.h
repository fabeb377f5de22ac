#pragma once

// Tiers turned into other objects and back: the times of chosen points or intervals as a PointProcess, pulses as a
// point tier or a voiced/unvoiced segmentation, pulses moved into the intervals of a tier, and a Sound cut into the
// pieces that the intervals of a tier mark.

#include "analysis/tiers/PointProcess.h"
#include "annotation/table/TableOfReal.h"
#include "annotation/textgrid/TextGrid.h"
#include "sound/Sound.h"
#include "sys/text/Criteria.h"

#include <optional>
#include <span>

// The times of the items whose texts fit, in the tier's order, on a PointProcess over the tier's domain. A text that
// is present and not empty chooses the items with exactly that text; an absent or empty one the items whose text is
// absent or empty.

[[nodiscard]] Owned<PointProcess> TextTier_getPoints(const TextTier &me, const OptionalText &text);
/// The starts of the intervals.
[[nodiscard]] Owned<PointProcess> IntervalTier_getStartingPoints(const IntervalTier &me, const OptionalText &text);
/// The ends of the intervals.
[[nodiscard]] Owned<PointProcess> IntervalTier_getEndPoints(const IntervalTier &me, const OptionalText &text);
/// The midpoints of the intervals.
[[nodiscard]] Owned<PointProcess> IntervalTier_getCentrePoints(const IntervalTier &me, const OptionalText &text);

/// For every pulse at the start of an interval, the time phase x xmax + (1 - phase) x xmin of that interval (phase 0:
/// its start, 0.5 its centre, 1 its end); the other pulses are dropped. On the tier's domain.
[[nodiscard]] Owned<PointProcess> IntervalTier_PointProcess_startToCentre(const IntervalTier &me,
                                                                          const PointProcess &pulses, double phase);
/// The same for the pulses at the end of an interval.
[[nodiscard]] Owned<PointProcess> IntervalTier_PointProcess_endToCentre(const IntervalTier &me,
                                                                        const PointProcess &pulses, double phase);

// Tables of the times of the items whose texts fit, in the tier's order, with the item's text as row label (an empty
// one for an absent text). An absent label chooses every item, the empty label the items whose text is absent or
// empty, any other label the items with exactly that text. No item fits: "(TableOfReal_init:) Cannot create cell-less
// table.".

/// The columns "Start", "End" and "Duration" of the intervals.
[[nodiscard]] Owned<TableOfReal> IntervalTier_downto_TableOfReal(const IntervalTier &me, const OptionalText &label);
[[nodiscard]] Owned<TableOfReal> IntervalTier_downto_TableOfReal_any(const IntervalTier &me);
/// The column "Time" of the points.
[[nodiscard]] Owned<TableOfReal> TextTier_downto_TableOfReal(const TextTier &me, const OptionalText &label);
[[nodiscard]] Owned<TableOfReal> TextTier_downto_TableOfReal_any(const TextTier &me);

/// A point tier over the pulses' domain with a point at every pulse, each with a copy of the text.
[[nodiscard]] Owned<TextTier> PointProcess_upto_TextTier(const PointProcess &me, const OptionalText &text);
/// A grid over the pulses' domain with one interval tier "vuv": "V" from half a mean period before the first pulse
/// of every run of pulses (pulses at most `maximumPeriod` apart) to half a mean period after its last (at most to the
/// end of the domain), "U" between. A voiced stretch of no length (a mean period of 0 or less makes them) is left
/// out. Without pulses one "U" over the whole domain.
[[nodiscard]] Owned<TextGrid> PointProcess_to_TextGrid_vuv(const PointProcess &me, double maximumPeriod,
                                                           double meanPeriod);

/// The sounds one after the other from time 0 (their samples, of the first channel, with the sampling period of the
/// first), and a TextGrid over the same domain whose interval tier "labels" has an interval for every sound, named
/// after it, from its first to its last sample. Fails with "To concatenate sounds, their sampling frequencies must
/// be equal." and "You could resample one or more of the sounds before concatenating.".
struct RecoverableChain {
    Owned<Sound> sound;
    Owned<TextGrid> grid;
};
[[nodiscard]] std::optional<RecoverableChain> Sounds_concatenateRecoverably(std::span<const Sound *const> sounds);

// The intervals of interval tier `tier` cut the sound into parts (rectangular window), in the tier's order, which
// keep the sound's times when `preserveTimes`, else start at 0. Fail for a tier number outside the grid with "Tier
// number %ld out of range 1..%ld." and for a point tier with "Tier %ld is not an interval tier.".

/// All intervals, each part named after the interval's text ("untitled" when it has none).
[[nodiscard]] Owned<Collection> TextGrid_Sound_extractAllIntervals(const TextGrid &me, const Sound &sound, long tier,
                                                                   bool preserveTimes);
/// The intervals whose text is present and not empty, each part named after its text; none gives an empty collection
/// and the warning "No non-empty intervals were found.".
[[nodiscard]] Owned<Collection> TextGrid_Sound_extractNonemptyIntervals(const TextGrid &me, const Sound &sound,
                                                                        long tier, bool preserveTimes);
/// The intervals whose text (an absent one as empty) fits the criterion, the parts named "sound_text_1",
/// "sound_text_2" and so on; none gives an empty collection and the warning "No label that ... was found.".
[[nodiscard]] Owned<Collection> TextGrid_Sound_extractIntervalsWhere(const TextGrid &me, const Sound &sound, long tier,
                                                                     StringCriterion criterion, std::string_view text,
                                                                     bool preserveTimes);
