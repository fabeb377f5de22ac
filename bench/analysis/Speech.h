#pragma once

// The speech that the analyses are timed on, and the yardstick that they are timed against: sptk's RAPT pitch tracker
// on the same samples.

#include "Bench.h"

#include "sound/Sound.h"

#include <functional>

/// The 16-kHz recordings of pocketsphinx-testdata one after the other, repeated to fill the duration; null if there
/// are none.
Owned<Sound> speech(double duration);

/// Reports the time of `analyse` on a minute of speech in units of the time of `sptk pitch -a 0 -s 16 -p 160 -L 75
/// -H 600` on it; skips when sptk or the recordings are missing.
void againstSptk(benchmark::State &state, double limit, const std::function<void(const Sound &)> &analyse);

/// Reports the time of `analyse` on a minute of speech in units of its time on six seconds of it.
void tenTimesLonger(benchmark::State &state, const std::function<void(const Sound &)> &analyse, double limit = 15.0);
