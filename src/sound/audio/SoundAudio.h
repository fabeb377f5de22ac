#pragma once

// Playing sounds and recording them, through the program's one sound output (`Melder_play16`).

#include "sound/Sound.h"

#include <functional>

/// The phases of playing, as the play callback sees them.
enum Sound_PLAY_PHASE : int {
    Sound_PLAY_STARTING = 1,  ///< once, before the first sample; the time is tmin
    Sound_PLAY_PLAYING = 2,   ///< while playing, with the time reached
    Sound_PLAY_ENDED = 3      ///< once, at the end, also after a stop; nothing plays any longer
};
/// Told where playing has come, in seconds: tmin during the silence before the samples, tmax during the silence after
/// them. Returning false asks to stop.
using Sound_PlayCallback = std::function<bool(int phase, double tmin, double tmax, double time)>;

/// Plays the samples whose times lie in tmin..tmax (seconds), with "Audio.zeroPadding" seconds of silence before and
/// after, as 16-bit values (1.0 gives 32767, -1.0 gives -32768, values beyond are clipped). A sound at a rate that the
/// device is not given (`MelderAudio_getSupportedRate`) is first resampled to 22050 Hz. The part is copied: the
/// sound may go while it plays. Plays nothing, and calls no callback, when no sample lies in the range. A failure is
/// shown, not returned.
void Sound_playPart(const Sound &me, double tmin, double tmax, Sound_PlayCallback callback = {});
/// The whole domain.
void Sound_play(const Sound &me, Sound_PlayCallback callback = {});

/// Records `duration` seconds from the default input at `samplingFrequency` Hz (one of the rates that the device is
/// given), mono, with the samples in -1..1. The input source (1 microphone, 2 line, 3 digital), gain and balance are
/// not used on this platform. Null with a message ending in "Sound not recorded." on failure.
[[nodiscard]] Owned<Sound> Sound_record(int inputSource, double gain, double balance, double samplingFrequency,
                                        double duration);
