#pragma once

// Sound output and input through the machine's default audio device, as 16-bit linear samples. The audio system is
// opened by the first call that needs it, and again by the next call after it found no device (so that a sound
// server started later is found); what its drivers print goes nowhere. One sound plays at a time. The device runs on
// its own, from a copy of the samples; the program asks from its one thread how far it has come.

#include <cstdint>

/// Why the device did not do what was asked.
enum class PlatformAudioFailure {
    none,
    noDevice,    ///< no audio system or no default device of the kind needed
    deviceBusy,  ///< the device exists but cannot be opened now
    badFormat,   ///< the device takes no such rate, channel count or sample format
    noMemory,
    other
};

struct PlatformAudioResult {
    PlatformAudioFailure failure = PlatformAudioFailure::none;
    long code = 0;  ///< the audio system's own error number (negative), 0 if none
    explicit operator bool() const { return failure == PlatformAudioFailure::none; }
};

/// Starts playing a copy of `numberOfFrames` (at least 1) frames of `numberOfChannels` interleaved samples at
/// `samplingFrequency` Hz, and returns at once. A sound that is still playing is stopped first.
[[nodiscard]] PlatformAudioResult Platform_audioStartPlaying(const int16_t *samples, long numberOfFrames,
                                                             int numberOfChannels, long samplingFrequency);
/// Whether the sound started last is still to be heard: false once its last frame has left the device, after
/// `Platform_audioStop`, and before anything was played.
bool Platform_audioIsPlaying();
/// The number of frames of the sound started last that have been heard: 0 .. its number of frames, never smaller than
/// at the previous call; all of them once it is no longer playing by itself having finished, and what was heard when
/// it was stopped.
long Platform_audioFramesPlayed();
/// Stops the sound at once, dropping what was not heard, and frees the device; does nothing when nothing plays.
void Platform_audioStop();

/// Records `numberOfFrames` (at least 1) mono frames at `samplingFrequency` Hz from the default input into `samples`,
/// polling until they are all there (so about numberOfFrames / samplingFrequency seconds). When the device stops
/// delivering for two seconds, this gives up with `PlatformAudioFailure::other` and code 0.
[[nodiscard]] PlatformAudioResult Platform_audioRecord(int16_t *samples, long numberOfFrames, long samplingFrequency);

/// The most channels that the default input offers; 0 when there is no audio system or no default input.
int Platform_audioInputChannels();
/// Starts filling `samples` (`numberOfFrames` frames, at least 1, of `numberOfChannels` interleaved values) from the
/// default input at `samplingFrequency` Hz, from the first frame on, and returns at once. The device stops by itself
/// when the buffer is full. The buffer must stay until `Platform_audioStopRecording`; only the frames that
/// `Platform_audioFramesRecorded` counts may be read meanwhile. Fails with `deviceBusy` while another recording runs.
[[nodiscard]] PlatformAudioResult Platform_audioStartRecording(int16_t *samples, long numberOfFrames,
                                                               int numberOfChannels, long samplingFrequency);
/// The number of frames of the running recording that are in the buffer: 0 .. its number of frames, never smaller
/// than at the previous call; 0 when none runs.
long Platform_audioFramesRecorded();
/// Stops the running recording and frees the device: nothing is written into its buffer afterwards. Returns the
/// number of frames recorded; 0 when none runs.
long Platform_audioStopRecording();
