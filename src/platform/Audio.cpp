/*
 * Plays and records 16-bit sound through PortAudio, with at most one `Playback` and one
 * `Recording` alive at a time, each held by a global pointer. Starting one opens a stream whose
 * callback runs on the device's thread and copies samples out of or into a buffer; the program's
 * thread follows it by polling atomic counters. The callbacks touch just the object passed as
 * `closure`, so that object must outlive its stream: the close functions abort and close the
 * stream first and free the object last. The globals themselves have no lock and belong to the
 * program's thread. A failed start also shuts PortAudio down when no other stream needs it.
 */
#include "platform/Audio.h"

#include <alsa/asoundlib.h>
#include <portaudio.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The drivers that the audio system probes (ALSA, JACK, the sound server's client) write their complaints to the
// standard error; the user's terminal is no place for them.
struct QuietStandardError {
    // The copy of the original standard error, or -1 when nothing was redirected, in which case
    // the destructor does nothing.
    int saved = -1;
    QuietStandardError() {
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (null < 0)
            return;
        saved = dup(STDERR_FILENO);
        // Redirects only once the original is saved, since otherwise it could not be put back.
        if (saved >= 0)
            dup2(null, STDERR_FILENO);
        // Descriptor 2 now refers to /dev/null by itself, so this extra descriptor is not needed
        // any more.
        close(null);
    }
    ~QuietStandardError() {
        if (saved < 0)
            return;
        dup2(saved, STDERR_FILENO);
        close(saved);
    }
    // A copy would restore and close the same saved descriptor a second time.
    QuietStandardError(const QuietStandardError &) = delete;
    QuietStandardError &operator=(const QuietStandardError &) = delete;
};

void silentAlsaHandler(const char *, int, const char *, int, const char *, ...) {}

// True between a successful `Pa_Initialize` and its one `Pa_Terminate`. PortAudio wants these
// calls in pairs, so both go through `openSystem` and `closeSystemIfUnused`.
bool theSystemIsOpen = false;

// Sorts PortAudio's error numbers into the few reasons that callers tell apart and keeps the
// number itself in `code`. For example, paInvalidSampleRate becomes `badFormat`, and a number not
// listed becomes `other`.
PlatformAudioResult failure(PaError error) {
    switch (error) {
    case paNoError: return {};
    case paNoDevice:
    case paInvalidDevice:
    case paNotInitialized: return {PlatformAudioFailure::noDevice, error};
    case paDeviceUnavailable:
    case paUnanticipatedHostError: return {PlatformAudioFailure::deviceBusy, error};
    case paInvalidSampleRate:
    case paInvalidChannelCount:
    case paSampleFormatNotSupported:
    case paBadIODeviceCombination: return {PlatformAudioFailure::badFormat, error};
    case paInsufficientMemory: return {PlatformAudioFailure::noMemory, error};
    default: return {PlatformAudioFailure::other, error};
    }
}

bool openSystem() {
    if (theSystemIsOpen)
        return true;
    snd_lib_error_set_handler(silentAlsaHandler);  // ALSA also complains from the device's own thread
    QuietStandardError quiet;
    theSystemIsOpen = Pa_Initialize() == paNoError;
    return theSystemIsOpen;
}

// Declared ahead of their definitions because `closeSystemIfUnused` must look at both pointers.
struct Playback;
struct Recording;
std::unique_ptr<Playback> thePlayback;
std::unique_ptr<Recording> theRecording;

// After a failure: closes the audio system when no stream uses it, so that the next use looks for devices anew.
void closeSystemIfUnused() {
    if (theSystemIsOpen && !thePlayback && !theRecording) {
        QuietStandardError quiet;
        Pa_Terminate();
        theSystemIsOpen = false;
    }
}

// Describes one side of a stream. `promptly` matters for input only; without device information
// the latency is 0.1 seconds.
PaStreamParameters parameters(PaDeviceIndex device, int numberOfChannels, bool output, bool promptly = false) {
    const PaDeviceInfo *info = Pa_GetDeviceInfo(device);
    PaStreamParameters result{};
    result.device = device;
    result.channelCount = numberOfChannels;
    // Without paNonInterleaved this means interleaved samples, which is what the `memcpy` calls in
    // both callbacks count on.
    result.sampleFormat = paInt16;
    // The generous latency of the device: nothing is lost when the program is busy for a while. Input that the
    // program shows as it comes (level meters) takes the short one: the device's thread copies it away at once.
    result.suggestedLatency = !info      ? 0.1
                              : output   ? info->defaultHighOutputLatency
                              : promptly ? info->defaultLowInputLatency
                                         : info->defaultHighInputLatency;
    return result;
}

struct Playback {
    std::vector<int16_t> samples;
    long numberOfFrames = 0;
    int numberOfChannels = 1;
    long samplingFrequency = 0;
    PaStream *stream = nullptr;
    // Written by the device's thread, read by the program's.
    std::atomic<long> framesGiven{0};
    std::atomic<double> timeOfFirstFrame{-1.0};  // in stream time, when the first frame reaches the ear
    std::atomic<bool> finished{false};
    // The program's own.
    long framesHeard = 0;

    // PortAudio calls this on the device's thread whenever it wants `frameCount` more frames. It
    // must not block or allocate, so it only copies from the finished buffer and stores atomics.
    static int give(const void *, void *output, unsigned long frameCount, const PaStreamCallbackTimeInfo *time,
                    PaStreamCallbackFlags, void *closure) {
        Playback &me = *static_cast<Playback *>(closure);
        const long given = me.framesGiven.load(std::memory_order_relaxed);
        // True in the first call only; it fixes the zero point from which
        // `Platform_audioFramesPlayed` measures.
        if (given == 0 && me.timeOfFirstFrame.load(std::memory_order_relaxed) < 0.0) {
            double start = time ? time->outputBufferDacTime : 0.0;
            // Some host systems give no output time; then the stream's clock now plus the output
            // latency stands in for it.
            if (start <= 0.0) {
                const PaStreamInfo *info = Pa_GetStreamInfo(me.stream);
                start = Pa_GetStreamTime(me.stream) + (info ? info->outputLatency : 0.0);
            }
            me.timeOfFirstFrame.store(start, std::memory_order_relaxed);
        }
        // The last block is usually shorter than asked for. With 1000 frames in blocks of 256, the
        // fourth call finds 768 given, copies 232 and fills the other 24 with silence.
        const long count = std::min(long(frameCount), me.numberOfFrames - given);
        auto *to = static_cast<int16_t *>(output);
        const size_t width = size_t(me.numberOfChannels);
        std::memcpy(to, me.samples.data() + size_t(given) * width, size_t(count) * width * sizeof(int16_t));
        std::fill(to + size_t(count) * width, to + size_t(frameCount) * width, int16_t(0));
        me.framesGiven.store(given + count, std::memory_order_release);
        // paComplete lets the device play out what it was given before the stream ends; only then
        // does PortAudio call `end`.
        return given + count >= me.numberOfFrames ? paComplete : paContinue;
    }
    // Called by PortAudio when the stream becomes inactive. It only sets a flag, because the
    // stream cannot be closed from its own callback; `updatePlayback` does that later on the
    // program's thread.
    static void end(void *closure) {
        static_cast<Playback *>(closure)->finished.store(true, std::memory_order_release);
    }
};

long theFramesHeardLast = 0;  // of the sound that played last, once it is gone

// Aborting drops what is still queued. The count is saved before the object goes, so that
// `Platform_audioFramesPlayed` can still answer afterwards; callers bring `framesHeard` up to date
// first.
void closePlayback() {
    if (!thePlayback)
        return;
    if (thePlayback->stream) {
        QuietStandardError quiet;
        Pa_AbortStream(thePlayback->stream);
        Pa_CloseStream(thePlayback->stream);
    }
    theFramesHeardLast = thePlayback->framesHeard;
    thePlayback.reset();
}

// Notices the end of a sound that finished by itself.
void updatePlayback() {
    if (thePlayback && thePlayback->finished.load(std::memory_order_acquire)) {
        // The clock may not have been asked since the last frames sounded, so the count is set to
        // the full length here, before `closePlayback` saves it.
        thePlayback->framesHeard = thePlayback->numberOfFrames;
        closePlayback();
    }
}

}  // namespace

PlatformAudioResult Platform_audioStartPlaying(const int16_t *samples, long numberOfFrames, int numberOfChannels,
                                               long samplingFrequency) {
    Platform_audioStop();
    // If this start fails, the count must be 0 and not that of the sound before.
    theFramesHeardLast = 0;
    if (!openSystem())
        return {PlatformAudioFailure::noDevice, paNotInitialized};
    const PaDeviceIndex device = Pa_GetDefaultOutputDevice();
    if (device == paNoDevice) {
        closeSystemIfUnused();
        return {PlatformAudioFailure::noDevice, paNoDevice};
    }
    auto playback = std::make_unique<Playback>();
    // The length counts values, not frames: 1000 stereo frames are 2000 samples.
    playback->samples.assign(samples, samples + size_t(numberOfFrames) * size_t(numberOfChannels));
    playback->numberOfFrames = numberOfFrames;
    playback->numberOfChannels = numberOfChannels;
    playback->samplingFrequency = samplingFrequency;
    const PaStreamParameters output = parameters(device, numberOfChannels, true);
    PaError error;
    {
        QuietStandardError quiet;
        // The callback gets the address of the `Playback`, which stays the same when the pointer
        // is moved into `thePlayback` below.
        error = Pa_OpenStream(&playback->stream, nullptr, &output, double(samplingFrequency),
                              paFramesPerBufferUnspecified, paClipOff, Playback::give, playback.get());
        if (error == paNoError) {
            Pa_SetStreamFinishedCallback(playback->stream, Playback::end);
            error = Pa_StartStream(playback->stream);
            if (error != paNoError) {
                // The stream must be closed here, because `playback` is freed on return and the
                // stream still holds its address.
                Pa_CloseStream(playback->stream);
                playback->stream = nullptr;
            }
        } else {
            playback->stream = nullptr;
        }
    }
    if (error != paNoError) {
        // `thePlayback` is still null here, so only a running recording keeps the audio system
        // open.
        closeSystemIfUnused();
        return failure(error);
    }
    // A very short sound may have finished already; its flag is then noticed by the next
    // `updatePlayback`.
    thePlayback = std::move(playback);
    return {};
}

bool Platform_audioIsPlaying() {
    updatePlayback();
    return thePlayback != nullptr;
}

// Derives the position from the stream's clock, since the frames given run ahead of those heard by
// the device's latency.
long Platform_audioFramesPlayed() {
    updatePlayback();
    if (!thePlayback)
        return theFramesHeardLast;
    Playback &me = *thePlayback;
    const double start = me.timeOfFirstFrame.load(std::memory_order_relaxed);
    if (start >= 0.0) {
        // With a start at 10.0 s, a clock at 10.5 s and 44100 Hz this gives 22050. Before the
        // first frame sounds it is negative, and the count stays as it was.
        const double heard = std::floor((Pa_GetStreamTime(me.stream) - start) * double(me.samplingFrequency));
        const long given = me.framesGiven.load(std::memory_order_acquire);
        // The count only grows, and never passes the frames given: if only 20000 were given in
        // that example, the answer is 20000. The comparison is made in double, so that a huge
        // value is never converted to long.
        if (heard > double(me.framesHeard))
            me.framesHeard = std::min(heard >= double(given) ? given : long(heard), me.numberOfFrames);
    }
    return me.framesHeard;
}

void Platform_audioStop() {
    if (!thePlayback)
        return;
    // Called for its effect on `framesHeard`, which `closePlayback` saves. It may find the sound
    // finished and close it itself; `closePlayback` then does nothing.
    Platform_audioFramesPlayed();
    closePlayback();
}

namespace {

struct Recording {
    int16_t *samples = nullptr;  // the caller's, or `own`
    std::vector<int16_t> own;
    long numberOfFrames = 0;
    int numberOfChannels = 1;
    PaStream *stream = nullptr;
    // Written by the device's thread after the samples themselves; a reader that loads it with
    // acquire may read all frames below it.
    std::atomic<long> framesTaken{0};

    // The counterpart of `Playback::give`: appends the delivered frames after those taken and cuts
    // the last block at the end of the buffer.
    static int take(const void *input, void *, unsigned long frameCount, const PaStreamCallbackTimeInfo *,
                    PaStreamCallbackFlags, void *closure) {
        Recording &me = *static_cast<Recording *>(closure);
        const long taken = me.framesTaken.load(std::memory_order_relaxed);
        const long count = std::min(long(frameCount), me.numberOfFrames - taken);
        const size_t width = size_t(me.numberOfChannels);
        // A null input counts as silence, so that the frames keep their place in time and the
        // count goes on.
        if (input)
            std::memcpy(me.samples + size_t(taken) * width, input, size_t(count) * width * sizeof(int16_t));
        else
            std::fill(me.samples + size_t(taken) * width, me.samples + size_t(taken + count) * width, int16_t(0));
        me.framesTaken.store(taken + count, std::memory_order_release);
        return taken + count >= me.numberOfFrames ? paComplete : paContinue;
    }
};

// The recording object is gone after `closeRecording`, so its final count is kept here for
// `Platform_audioStopRecording`.
long theLastFramesRecorded = 0;

void closeRecording() {
    if (theRecording && theRecording->stream) {
        QuietStandardError quiet;
        Pa_AbortStream(theRecording->stream);
        Pa_CloseStream(theRecording->stream);
    }
    // Read only after the stream is closed, when no callback can raise it any more.
    theLastFramesRecorded = theRecording ? theRecording->framesTaken.load(std::memory_order_acquire) : 0;
    theRecording.reset();
}

/// Opens and starts the default input into the buffer (one of its own when `samples` is null), with the short
/// latency when the frames are looked at `promptly`; the recording is `theRecording` on success.
PlatformAudioResult startRecording(int16_t *samples, long numberOfFrames, int numberOfChannels, long samplingFrequency,
                                   bool promptly) {
    // Unlike playing, a new recording does not replace the running one, whose buffer belongs to
    // another caller.
    if (theRecording)
        return {PlatformAudioFailure::deviceBusy, 0};
    if (!openSystem())
        return {PlatformAudioFailure::noDevice, paNotInitialized};
    const PaDeviceIndex device = Pa_GetDefaultInputDevice();
    if (device == paNoDevice) {
        closeSystemIfUnused();
        return {PlatformAudioFailure::noDevice, paNoDevice};
    }
    // Set before the stream is opened, so every failure from here on must go through
    // `closeRecording`, or later recordings would be refused as busy.
    theRecording = std::make_unique<Recording>();
    if (!samples) {
        theRecording->own.assign(size_t(numberOfFrames) * size_t(numberOfChannels), 0);
        samples = theRecording->own.data();
    }
    theRecording->samples = samples;
    theRecording->numberOfFrames = numberOfFrames;
    theRecording->numberOfChannels = numberOfChannels;
    const PaStreamParameters input = parameters(device, numberOfChannels, false, promptly);
    PaError error;
    {
        QuietStandardError quiet;
        error = Pa_OpenStream(&theRecording->stream, &input, nullptr, double(samplingFrequency),
                              paFramesPerBufferUnspecified, paClipOff, Recording::take, theRecording.get());
        // With a null stream `closeRecording` skips the PortAudio calls. When only the start
        // fails, the stream stays set and is closed there.
        if (error != paNoError)
            theRecording->stream = nullptr;
        else
            error = Pa_StartStream(theRecording->stream);
    }
    if (error != paNoError) {
        // This comes first, because `closeSystemIfUnused` does nothing while `theRecording` is
        // set.
        closeRecording();
        closeSystemIfUnused();
        return failure(error);
    }
    return {};
}

}  // namespace

PlatformAudioResult Platform_audioRecord(int16_t *samples, long numberOfFrames, long samplingFrequency) {
    // Null asks for a buffer of the recording's own, so the caller's samples remain untouched
    // unless all frames arrive.
    if (const PlatformAudioResult started = startRecording(nullptr, numberOfFrames, 1, samplingFrequency, false);
        !started)
        return started;
    using Clock = std::chrono::steady_clock;
    long lastCount = 0;
    // Counting from the start also covers a device that never delivers anything: it is given up
    // after two seconds.
    Clock::time_point lastProgress = Clock::now();
    for (;;) {
        const long taken = theRecording->framesTaken.load(std::memory_order_acquire);
        if (taken >= numberOfFrames)
            break;
        if (taken > lastCount) {
            lastCount = taken;
            lastProgress = Clock::now();
        } else if (Clock::now() - lastProgress > std::chrono::seconds(2)) {
            closeRecording();
            return {PlatformAudioFailure::other, 0};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    {
        QuietStandardError quiet;
        Pa_StopStream(theRecording->stream);
    }
    // Must precede `closeRecording`, which frees `own`.
    std::copy(theRecording->own.begin(), theRecording->own.end(), samples);
    closeRecording();
    return {};
}

int Platform_audioInputChannels() {
    if (!openSystem())
        return 0;
    const PaDeviceIndex device = Pa_GetDefaultInputDevice();
    const PaDeviceInfo *info = device == paNoDevice ? nullptr : Pa_GetDeviceInfo(device);
    const int channels = info ? std::max(info->maxInputChannels, 0) : 0;
    // With a usable input the audio system stays open for the recording that may follow; otherwise
    // it is closed, so that the next call probes the devices again.
    if (channels == 0)
        closeSystemIfUnused();
    return channels;
}

PlatformAudioResult Platform_audioStartRecording(int16_t *samples, long numberOfFrames, int numberOfChannels,
                                                 long samplingFrequency) {
    // A null buffer must be refused here, because `startRecording` would take it as a request for
    // a buffer of its own.
    if (!samples || numberOfFrames < 1 || numberOfChannels < 1)
        return {PlatformAudioFailure::badFormat, 0};
    return startRecording(samples, numberOfFrames, numberOfChannels, samplingFrequency, true);
}

long Platform_audioFramesRecorded() {
    // A full recording stays in `theRecording` until it is stopped, so its count remains readable
    // after the device has ended by itself.
    return theRecording ? theRecording->framesTaken.load(std::memory_order_acquire) : 0;
}

long Platform_audioStopRecording() {
    if (!theRecording)
        return 0;
    // Closing waits for the device's last delivery, after which the count no longer changes.
    closeRecording();
    return theLastFramesRecorded;
}
