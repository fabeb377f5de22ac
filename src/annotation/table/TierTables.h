#pragma once

// Tiers of numbers written out as tables: one row per point, the time in the first column.

#include "analysis/tiers/AmplitudeTier.h"
#include "analysis/tiers/FormantTier.h"
#include "analysis/tiers/IntensityTier.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/RealTier.h"
#include "annotation/table/TableOfReal.h"

#include <string_view>

// A tier without points cannot be tabulated: these return null after "(TableOfReal_init:) Cannot create cell-less
// table.". The tables have no row labels.

/// Two columns with the given labels: the time (s) and the value of each point.
[[nodiscard]] Owned<TableOfReal> RealTier_downto_TableOfReal(const RealTier &me, std::string_view timeLabel,
                                                             std::string_view valueLabel);
/// "Time (s)" and "Sound pressure (Pa)".
[[nodiscard]] Owned<TableOfReal> AmplitudeTier_downto_TableOfReal(const AmplitudeTier &me);
/// "Time (s)" and "Intensity (dB)".
[[nodiscard]] Owned<TableOfReal> IntensityTier_downto_TableOfReal(const IntensityTier &me);
/// "Time" and "F0": in Hz, or with `useSemitones` in semitones re 100 Hz (undefined for a value of 0 Hz or less).
[[nodiscard]] Owned<TableOfReal> PitchTier_downto_TableOfReal(const PitchTier &me, bool useSemitones);
/// "Time", then for formant numbers 1 up to the largest number of formants of any point "F%d" when formants are
/// included and "B%d" when bandwidths are included, F before B for each number. A point with fewer formants gives
/// its stored slots beyond its count, 0 when it never had them.
[[nodiscard]] Owned<TableOfReal> FormantTier_downto_TableOfReal(const FormantTier &me, bool includeFormants,
                                                                bool includeBandwidths);
