#pragma once

// Playing a part of a long sound from its buffer, through the program's one sound output (`Melder_play16`).

#include "sound/audio/SoundAudio.h"
#include "sound/files/LongSound.h"

/// Brings the frames in tmin..tmax (seconds) into the buffer and plays them, with "Audio.zeroPadding" seconds of
/// silence before and after (a negative or undefined padding counts as none); the callback's phases and times are
/// those of `Sound_playPart`. A file whose rate the device is not given (`MelderAudio_getSupportedRate`) is played
/// at 11025, 22050 or 44100 Hz (the first at or above its rate, else the last), by linear interpolation. The part is
/// copied, so the long sound may go while it plays. Plays nothing, and calls no callback, when fewer than two frames
/// lie in the range (a reversed range included). A part longer than the buffer shows "Sound too long (%ld seconds).
/// Cannot play."; this and every other failure is shown, not returned.
void LongSound_playPart(LongSound &me, double tmin, double tmax, Sound_PlayCallback callback = {});
