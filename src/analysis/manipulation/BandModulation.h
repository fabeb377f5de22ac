#pragma once

// Deepening the slow amplitude modulations within bands of one Bark, which makes speech easier to understand in
// noise.

#include "sound/Sound.h"

/// The sound with the band fromFrequency..toFrequency (Hz, Hann flanks of bandSmoothing Hz) rebuilt from bands one
/// Bark wide whose intensity modulations between slowModulation and fastModulation Hz are deepened, by up to
/// enhancement dB near 13 Bark and less towards both ends of the scale; its peak scaled to 0.99. Shows progress;
/// null after "Interrupted!" or a failing transform.
[[nodiscard]] Owned<Sound> Sound_deepenBandModulation(const Sound &me, double enhancement, double fromFrequency,
                                                      double toFrequency, double slowModulation, double fastModulation,
                                                      double bandSmoothing);
