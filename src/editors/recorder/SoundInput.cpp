/*
 * Records from the machine's default sound input through the platform's audio calls, and hands out
 * such devices through a replaceable maker function. Starting again, closing and destroying a
 * device all pass through the same stop, guarded by one flag that tells whether a recording runs.
 * The maker is one value for the whole program, so a new one affects only devices made afterwards.
 */
#include "editors/recorder/SoundInput.h"

#include "platform/Audio.h"
#include "sys/melder/Error.h"

namespace {

/// The reason that the system gives for a failure of its audio input.
const char *reasonOf(const PlatformAudioResult &result) {
    switch (result.failure) {
    case PlatformAudioFailure::noDevice: return "No sound driver present.";
    case PlatformAudioFailure::deviceBusy: return "The sound input is in use by another recording.";
    case PlatformAudioFailure::badFormat:
        return "The sound input does not take this sampling frequency or this number of channels.";
    case PlatformAudioFailure::noMemory: return "Out of memory.";
    default: return "Unknown sound error.";
    }
}

class DefaultInput final : public SoundInputDevice {
public:
    ~DefaultInput() override { DefaultInput::close(); }
    int maximumNumberOfChannels() override { return Platform_audioInputChannels(); }
    bool start(int16_t *buffer, long numberOfFrames, int numberOfChannels, long samplingFrequency) override {
        // Ends a recording that still runs, so that its buffer is given back before the next one
        // is handed over.
        close();
        const PlatformAudioResult result =
            Platform_audioStartRecording(buffer, numberOfFrames, numberOfChannels, samplingFrequency);
        if (!result)
            return Melder_error("{}", reasonOf(result));
        running_ = true;
        stopped_ = 0;
        return true;
    }
    // Live count while running; afterwards the count that the stop returned, which stays readable
    // after `close`.
    long position() override { return running_ ? Platform_audioFramesRecorded() : stopped_; }
    bool stop() override {
        if (running_) {
            stopped_ = Platform_audioStopRecording();
            running_ = false;
        }
        return true;
    }
    void close() override {
        if (running_)
            (void)stop();
    }

private:
    bool running_ = false;
    long stopped_ = 0;
};

std::unique_ptr<SoundInputDevice> makeDefaultInput() {
    return std::make_unique<DefaultInput>();
}

SoundInputMaker theMaker = makeDefaultInput;

}  // namespace

void SoundInput_setMaker(SoundInputMaker maker) {
    theMaker = maker ? maker : makeDefaultInput;
}

std::unique_ptr<SoundInputDevice> SoundInput_make() {
    return theMaker();
}
