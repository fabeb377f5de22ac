#pragma once

// The audio input of the sound recorder: a device that fills one buffer of 16-bit frames on its own, from the first
// frame on, and that the recorder asks, from the program's one thread, how far it has come. The machine's default
// input is the device unless another maker of devices is installed (a program that simulates input, or a test).

#include <cstdint>
#include <memory>

class SoundInputDevice {
public:
    virtual ~SoundInputDevice() = default;
    /// The most channels that the input offers; 0 when there is no input device at all.
    virtual int maximumNumberOfChannels() = 0;
    /// Starts filling `buffer` (`numberOfFrames` frames of `numberOfChannels` interleaved values) at
    /// `samplingFrequency` Hz and returns at once; the buffer must stay until `close`. False, with the reason on the
    /// error stack, when the input cannot be opened or started.
    [[nodiscard]] virtual bool start(int16_t *buffer, long numberOfFrames, int numberOfChannels,
                                     long samplingFrequency) = 0;
    /// The number of frames that are in the buffer, 0 .. its size (only those may be read); -1 when the device cannot
    /// tell.
    virtual long position() = 0;
    /// Stops filling and gives the buffer back; `position` then tells how many frames were filled. False, with the
    /// reason on the error stack, when the device did not stop.
    [[nodiscard]] virtual bool stop() = 0;
    /// Frees the device, whatever happened before: nothing is written into the buffer afterwards.
    virtual void close() = 0;
};

using SoundInputMaker = std::unique_ptr<SoundInputDevice> (*)();
/// Installs the maker of the devices of recorders made from now on; null brings back the machine's default input.
void SoundInput_setMaker(SoundInputMaker maker);
/// A new device from the installed maker.
std::unique_ptr<SoundInputDevice> SoundInput_make();
