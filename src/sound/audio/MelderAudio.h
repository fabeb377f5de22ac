#pragma once

// All sound output of the program: one sound of 16-bit samples plays at a time, and the program waits for it in one
// of four ways, by the asynchronicity level in force. The device plays from its own copy; everything here, callbacks
// included, runs on the program's one thread, by polling.

#include <cstdint>
#include <functional>

/// The asynchronicity levels, by their codes, as the "Sound output prefs..." dialog names them.
enum MelderAudio_ASYNCHRONICITY : int {
    MelderAudio_SYNCHRONOUS = 0,    ///< "Synchronous (nothing)": waits, with no callback until the end
    MelderAudio_CALLING_BACK = 1,   ///< "Calling back (view running cursor)": waits, calling back
    MelderAudio_INTERRUPTABLE = 2,  ///< "Interruptable (Escape key stops playing)": waits, calling back; Escape stops
    MelderAudio_ASYNCHRONOUS = 3    ///< "Asynchronous (anything)": returns at once; idle work calls back
};

/// Registers "Audio.maximumAsynchronicity" (default 3), "Audio.useInternalSpeaker" (1; stored only),
/// "Audio.outputGain" (1.0; stored only) and "Audio.zeroPadding" (0.0 seconds). Start-up calls it once.
void MelderAudio_prefs();

/// The upper bound of the level; the setters first stop a sound that plays (not explicitly).
void MelderAudio_setMaximumAsynchronicity(int level);
int MelderAudio_getMaximumAsynchronicity();
/// Seconds of silence played before and after a sound; a negative or undefined value counts as 0 where it is used.
void MelderAudio_setZeroPadding(double seconds);
double MelderAudio_getZeroPadding();
/// The zero padding as it is used: the preference when it is a positive number, else 0.
double MelderAudio_getUsableZeroPadding();

/// The rate when it is one of 8000, 11025, 16000, 22050, 32000, 44100 and 48000 Hz, else 22050.
long MelderAudio_getSupportedRate(long samplingFrequency);

/// Called with the number of frames played so far (0 .. the number of frames; the last call, once the sound is over,
/// 1 .. the number of frames); returning false asks to stop. During the last call `MelderAudio_isPlaying` is false.
using MelderAudio_PlayCallback = std::function<bool(long numberOfFramesPlayed)>;

/// Plays `numberOfFrames` frames of `numberOfChannels` interleaved samples at `samplingFrequency` Hz, after stopping
/// a sound that plays (not explicitly). The level is 2 while a script runs, else 3, and at most the preference. At
/// level 3 this returns at once and idle work calls back about every 11 ms; below, it returns after the last
/// callback. Without idle work (no work procedures installed), level 3 waits as level 1 does. The samples are copied:
/// the caller may free them at once, though the last callback still comes. False with a message when the device
/// cannot play (then no callback comes).
[[nodiscard]] bool Melder_play16(const int16_t *buffer, long samplingFrequency, long numberOfFrames,
                                 int numberOfChannels, MelderAudio_PlayCallback callback);

/// Stores the explicit flag; stops an asynchronous sound (with its last callback) and returns true; false when nothing
/// plays or the sound plays at a level below 3 (which its own wait stops).
bool MelderAudio_stopPlayback(bool explicitly);
/// Whether the last stop was explicit: by `MelderAudio_stopPlayback (true)` or by the Escape key.
bool MelderAudio_stopWasExplicit();
/// Whether a sound plays now (false during its last callback).
bool MelderAudio_isPlaying();

/// How idle work of the event loop is asked for: `add` registers a procedure that is called at idle moments until it
/// returns true (and returns its id), `remove` takes it away. The window layer installs these; null removes them.
using MelderAudio_WorkProcedure = std::function<bool()>;
void MelderAudio_setWorkProcedures(std::function<long(MelderAudio_WorkProcedure procedure)> add,
                                   std::function<void(long id)> remove);
/// Whether a script, or a command from a script, runs now; the shell installs it. Without it, none does.
void MelderAudio_setScriptIsRunningProcedure(bool (*procedure)());
