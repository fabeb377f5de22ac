#pragma once

// The edits and time operations of a TextGrid: boundaries, texts and points on one tier, tiers added, merged and
// renamed, the time domain widened, shifted and rescaled, a part extracted, labels counted, texts converted between
// native characters and backslash codes. Tiers and items are numbered from 1. A refused edit puts one line on the
// error stack and leaves the grid as it was.

#include "annotation/textgrid/TextGrid.h"

#include <span>

// Editing one tier; `tier` is a tier number and t a time in seconds.

/// Splits the interval that contains t; the text stays on the left of the new boundary, the new interval on the right
/// has an empty text. Refused for a tier that is missing or not an interval tier, at a boundary (both edges
/// included), or outside the intervals.
[[nodiscard]] bool TextGrid_insertBoundary(TextGrid &me, int tier, double t);
/// Joins the two intervals that meet at t; the left one takes the right one's end and the two texts after each other.
/// Refused for a tier that is missing or not an interval tier, where no interval starts at t (the tier's end is no
/// boundary that can be removed), outside the intervals, and at the left edge of the tier.
[[nodiscard]] bool TextGrid_removeBoundaryAtTime(TextGrid &me, int tier, double t);
/// Replaces the text of one interval by a copy.
[[nodiscard]] bool TextGrid_setIntervalText(TextGrid &me, int tier, long interval, const OptionalText &text);
/// Adds a point with a copy of the text to a point tier, at any time outside or inside the domain; refused where a
/// point is, and at an undefined time.
[[nodiscard]] bool TextGrid_insertPoint(TextGrid &me, int tier, double t, const OptionalText &text);
/// Replaces the text of one point by a copy.
[[nodiscard]] bool TextGrid_setPointText(TextGrid &me, int tier, long point, const OptionalText &text);

// The grid as a whole.

/// Appends a copy of the tier, with its name, and widens the grid's domain to the union of the two domains; the other
/// tiers keep theirs. False for a tier that cannot be copied.
[[nodiscard]] bool TextGrid_addTier(TextGrid &me, const Function &tier);
/// A copy of the first grid with copies of the tiers of the others added in order; its domain is the union of all.
/// Fails with "Cannot merge zero TextGrid objects." when there are none.
[[nodiscard]] Owned<TextGrid> TextGrids_merge(std::span<const TextGrid *const> grids);
/// Gives the tier a copy of the name; refused for a tier number outside 1..number of tiers.
[[nodiscard]] bool TextGrid_renameTier(TextGrid &me, int tier, const OptionalText &name);
/// Widens the domain by |extension| seconds at the end (position 0) or at the start (any other position); every
/// interval tier gets an interval with an empty text over the new stretch, every tier the new edge. 0: nothing.
void TextGrid_extendTime(TextGrid &me, double extension, int position);
/// Adds the shift to every time: the domains of the grid and its tiers, every interval's edges, every point.
void TextGrid_shiftTimes(TextGrid &me, double shift);
/// Shifts by minus the grid's xmin.
void TextGrid_shiftToZero(TextGrid &me);
/// Maps every time linearly from the grid's domain onto xmin..xmax, the edges exactly onto the new edges. Nothing
/// happens when the domain is xmin..xmax already, nor when either domain does not increase (that would turn the
/// order of the items around, or map them all onto one time).
void TextGrid_scaleTimes(TextGrid &me, double xmin, double xmax);
/// Onto the domain of the function (a sound, a long sound).
void TextGrid_Function_scaleTimes(TextGrid &me, const Function &function);
/// A copy that holds only the stretch tmin..tmax: intervals wholly outside are removed and the others clipped, points
/// outside removed (those at tmin or tmax stay), and every domain becomes tmin..tmax, from 0 on unless
/// `preserveTimes`. The range is not clipped to the grid. tmax <= tmin gives the whole grid with its own times.
[[nodiscard]] Owned<TextGrid> TextGrid_extractPart(const TextGrid &me, double tmin, double tmax, bool preserveTimes);
/// The number of intervals or points of the tier whose text is present and equal to the text byte for byte; 0 for a
/// tier number outside 1..number of tiers.
long TextGrid_countLabels(const TextGrid &me, long tier, std::string_view text);
/// Writes every text that holds a byte of 127 or more with backslash codes; texts of ASCII alone stay as they are.
void TextGrid_genericize(TextGrid &me);
/// Writes the backslash codes of every text as native characters.
void TextGrid_nativize(TextGrid &me);
