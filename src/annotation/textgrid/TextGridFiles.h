#pragma once

// TextGrids in the chronological text file, which lists the intervals and points of all tiers together in time order
// so that it reads as a transcript; and single tiers from the label files of xwaves.

#include "annotation/textgrid/TextGrid.h"

#include <string_view>

/// The header of a chronological file, quotes included.
inline constexpr std::string_view TextGrid_chronologicalHeader = "\"Lirbo chronological TextGrid text file\"";

/// Writes the header, the domain, the number of tiers, each tier's class, name and domain, then every interval and
/// point in order of time (of an interval its start) and, at equal times, of tier number. Texts are quoted with
/// their quotes doubled. The old file stays when the writing fails.
[[nodiscard]] bool TextGrid_writeToChronologicalTextFile(const TextGrid &me, const MelderFile &file);
/// Reads what the writer writes (absent texts and names come back empty); the end of the file after any entry ends
/// the grid. Fails with "Not a chronological TextGrid text file.", "Unknown tier class \"%s\".", "Wrong tier
/// number %ld." or a reader's message, then "(TextGrid_readFromChronologicalTextFile:) File %s not read.".
[[nodiscard]] Owned<TextGrid> TextGrid_readFromChronologicalTextFile(const MelderFile &file);
/// The recogniser of chronological files: a file that starts with the header.
[[nodiscard]] Owned<Data> TextGrid_recognizeChronologicalTextFile(std::string_view header, const MelderFile &file);

/// A point tier from an xwaves label file: header lines up to a line that starts with "#", then lines of a time in
/// seconds, a number (ignored) and a label word. Its domain is 0..100 s without points, else it ends 1 s after the
/// last point and starts at 0 or, for a first point before 0, 1 s before it. Fails with "No '#' line.", "Line too
/// short: \"%s\".", or for a time that is no number, then "(TextTier_readFromXwaves:) Not read.".
[[nodiscard]] Owned<TextTier> TextTier_readFromXwaves(const MelderFile &file);
/// An interval tier from an xwaves label file: each label ends an interval that began at the previous label's time
/// (the first at 0), and the tier ends at the last label's time (100 s without labels). A label at the previous
/// label's time would make an interval of no length, and adds nothing; a time before the previous one fails with
/// "Time %s comes before the previous label's time %s.". Other messages as for point tiers, then
/// "(IntervalTier_readFromXwaves:) Not read.".
[[nodiscard]] Owned<IntervalTier> IntervalTier_readFromXwaves(const MelderFile &file);
