/*
 * Turns the device's frame count, which includes the silences, into a time in the sound.
 */
#include "sound/audio/PlayRecord.h"

#include "sound/audio/MelderAudio.h"

bool Sound_PlayRecord_tell(Sound_PlayRecord &me, long framesPlayed) {
    int phase = Sound_PLAY_PLAYING;
    // Without silence and with `firstIndex` 1, 10 frames played give x1 + 9.5 dx, the far edge of
    // sample 10.
    const double time = framesPlayed <= me.silence ? me.tmin
                        : framesPlayed >= me.silence + me.numberOfSamples
                            ? me.tmax
                            : me.x1 + (double(framesPlayed) + double(me.firstIndex) - 1.5 - double(me.silence)) * me.dx;
    if (!MelderAudio_isPlaying()) {
        phase = Sound_PLAY_ENDED;
        me.buffer = {};
    }
    return me.callback ? me.callback(phase, me.tmin, me.tmax, time) : true;
}
