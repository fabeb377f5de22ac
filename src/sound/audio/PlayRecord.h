#pragma once

// What the play callback of a sound or a long sound needs, copied from it, since it may be gone before its part has
// finished playing.

#include "sound/audio/SoundAudio.h"

#include <cstdint>
#include <vector>

struct Sound_PlayRecord {
    long numberOfSamples = 0;  ///< the frames of the part, without the silences
    long firstIndex = 0;       ///< the sample of the part's first frame
    long silence = 0;          ///< the silent frames before and after the part
    double tmin = 0.0, tmax = 0.0, dx = 1.0, x1 = 0.0;
    std::vector<int16_t> buffer;
    Sound_PlayCallback callback;
};

/// The callback of `Melder_play16` for a `Sound_PlayRecord`: tells its callback the phase and the time reached
/// (tmin during the silence before the part, tmax after it), and frees the buffer when playing has ended.
bool Sound_PlayRecord_tell(Sound_PlayRecord &me, long framesPlayed);
