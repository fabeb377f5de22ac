/*
 * Keeps the one playing sound in `thePlay` and drives it by polling the platform's device.
 * `Melder_play16` fills that state, starts the device and then either hands `workProcedure` to the
 * idle loop or waits in place, depending on the level. Every sound that has started ends in
 * `stopAndClose`, whether it ran out, its callback returned false, Escape was pressed or
 * `MelderAudio_stopPlayback` was called. Whoever calls `stopAndClose` must first bring
 * `framesPlayed` up to date, because that number goes to the last callback.
 */
#include "sound/audio/MelderAudio.h"

#include "platform/Application.h"
#include "platform/Audio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

struct Preferences {
    int maximumAsynchronicity = MelderAudio_ASYNCHRONOUS;
    int useInternalSpeaker = 1;
    double outputGain = 1.0;
    double zeroPadding = 0.0;
} thePreferences;

// This procedure and the next are either both set or both empty, so `Melder_play16` tests only
// this one.
std::function<long(MelderAudio_WorkProcedure)> theAddWorkProcedure;
std::function<void(long)> theRemoveWorkProcedure;
bool (*theScriptIsRunning)() = nullptr;

using Clock = std::chrono::steady_clock;

struct PlayState {
    long samplingFrequency = 0;
    long numberOfFrames = 0;
    int numberOfChannels = 1;
    // The level this sound was started at; later decisions about the sound go by this, not by the
    // preference.
    int asynchronicity = MelderAudio_ASYNCHRONOUS;
    long framesPlayed = 0;
    bool explicitStop = false;
    MelderAudio_PlayCallback callback = nullptr;
    void *closure = nullptr;
    Clock::time_point lastCallback;
    // The id of the registered idle procedure, 0 when there is none to remove.
    long workProcedure = 0;
    bool isPlaying = false;
} thePlay;

// Ends the sound: the device is freed before the last callback, which therefore sees that nothing plays.
void stopAndClose() {
    // A sound that ran out has all its frames counted and a silent device, so the stop is skipped
    // for it.
    if (thePlay.framesPlayed < thePlay.numberOfFrames || Platform_audioIsPlaying())
        Platform_audioStop();
    thePlay.isPlaying = false;
    // The clamp needs `numberOfFrames` to be at least 1, which `Melder_play16` ensures by refusing
    // shorter sounds. A sound stopped before its first frame reports 1.
    thePlay.framesPlayed = std::clamp(thePlay.framesPlayed, 1L, thePlay.numberOfFrames);
    // Taken out of `thePlay` first, because the callback may itself start a new sound, which
    // stores its own callback there.
    const MelderAudio_PlayCallback callback = std::move(thePlay.callback);
    thePlay.callback = nullptr;
    if (callback)
        callback(thePlay.framesPlayed);
}

// Returning true makes the idle loop drop this procedure, so the id is cleared before
// `stopAndClose` on both of those paths; a later stop then has nothing to remove.
bool workProcedure() {
    if (!Platform_audioIsPlaying()) {
        thePlay.framesPlayed = thePlay.numberOfFrames;
        thePlay.workProcedure = 0;
        stopAndClose();
        return true;
    }
    thePlay.framesPlayed = Platform_audioFramesPlayed();
    const Clock::time_point now = Clock::now();
    // Idle moments may come far more often than a cursor needs. With calls 4, 8 and 12 ms after
    // the start, only the one at 12 ms reaches the callback, and the next is due at 23 ms or
    // later.
    if (now - thePlay.lastCallback >= std::chrono::milliseconds(11)) {
        thePlay.lastCallback = now;
        // After a false answer the callback is called once more, by `stopAndClose`, now with
        // `MelderAudio_isPlaying` false.
        if (thePlay.callback && !thePlay.callback(thePlay.framesPlayed)) {
            thePlay.workProcedure = 0;
            stopAndClose();
            return true;
        }
    }
    return false;
}

// Levels 1 and 2: the caller's callback sees the position, and at level 2 Escape stops the sound.
void waitCallingBack(bool interruptable) {
    while (Platform_audioIsPlaying()) {
        thePlay.framesPlayed = Platform_audioFramesPlayed();
        if (thePlay.callback && !thePlay.callback(thePlay.framesPlayed))
            break;
        if (interruptable && Platform_isStarted() && Platform_pollInterruptible(nullptr)) {
            thePlay.explicitStop = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Tells running out from breaking off: after a break the device normally still plays, and the
    // position last read is kept.
    if (!Platform_audioIsPlaying())
        thePlay.framesPlayed = thePlay.numberOfFrames;
}

}  // namespace

void MelderAudio_prefs() {
    Resources_addInt("Audio.maximumAsynchronicity", thePreferences.maximumAsynchronicity);
    Resources_addInt("Audio.useInternalSpeaker", thePreferences.useInternalSpeaker);
    Resources_addDouble("Audio.outputGain", thePreferences.outputGain);
    Resources_addDouble("Audio.zeroPadding", thePreferences.zeroPadding);
}

void MelderAudio_setMaximumAsynchronicity(int level) {
    MelderAudio_stopPlayback(false);
    thePreferences.maximumAsynchronicity = level;
}

int MelderAudio_getMaximumAsynchronicity() {
    return thePreferences.maximumAsynchronicity;
}

void MelderAudio_setZeroPadding(double seconds) {
    MelderAudio_stopPlayback(false);
    thePreferences.zeroPadding = seconds;
}

double MelderAudio_getZeroPadding() {
    return thePreferences.zeroPadding;
}

double MelderAudio_getUsableZeroPadding() {
    const double seconds = thePreferences.zeroPadding;
    // The comparison alone already turns NaN into 0; `isfinite` also excludes infinity, which
    // could not be converted to a number of frames.
    return std::isfinite(seconds) && seconds > 0.0 ? seconds : 0.0;
}

// Callers compare the result with the rate they asked for, and a difference means the sound has to
// be converted: 44100 gives 44100, but 96000 gives 22050.
long MelderAudio_getSupportedRate(long samplingFrequency) {
    for (long rate : {8000L, 11025L, 16000L, 22050L, 32000L, 44100L, 48000L})
        if (samplingFrequency == rate)
            return rate;
    return 22050;
}

bool Melder_play16(const int16_t *buffer, long samplingFrequency, long numberOfFrames, int numberOfChannels,
                   MelderAudio_PlayCallback callback) {
    // Comes before any field is filled, so that the old sound's last callback still sees its own
    // numbers.
    if (thePlay.isPlaying)
        MelderAudio_stopPlayback(false);
    thePlay.samplingFrequency = samplingFrequency;
    thePlay.numberOfFrames = numberOfFrames;
    thePlay.numberOfChannels = numberOfChannels;
    thePlay.callback = std::move(callback);
    thePlay.asynchronicity =
        theScriptIsRunning && theScriptIsRunning() ? MelderAudio_INTERRUPTABLE : MelderAudio_ASYNCHRONOUS;
    // The preference can only lower the level: a script with preference 1 plays at 1, and with
    // preference 3 at 2.
    thePlay.asynchronicity = std::min(thePlay.asynchronicity, thePreferences.maximumAsynchronicity);
    if (thePlay.asynchronicity == MelderAudio_ASYNCHRONOUS && !theAddWorkProcedure)
        thePlay.asynchronicity = MelderAudio_CALLING_BACK;
    thePlay.explicitStop = false;
    thePlay.framesPlayed = 0;

    thePlay.isPlaying = true;
    const PlatformAudioResult result =
        numberOfFrames < 1 ? PlatformAudioResult{PlatformAudioFailure::badFormat, 0}
                           : Platform_audioStartPlaying(buffer, numberOfFrames, numberOfChannels, samplingFrequency);
    if (!result) {
        thePlay.isPlaying = false;
        thePlay.callback = nullptr;
        switch (result.failure) {
        case PlatformAudioFailure::noDevice:
            return Melder_error("(Melder_play16:) This machine probably has no sound card.");
        case PlatformAudioFailure::deviceBusy:
            return Melder_error(
                "(Melder_play16:) Cannot play a sound. Perhaps another program is playing a sound at the same time?");
        case PlatformAudioFailure::noMemory:
            return Melder_error("(Melder_play16:) Not enough free memory to play any sound at all.");
        case PlatformAudioFailure::badFormat:
            return Melder_error("(Melder_play16:) Bad sound format? Should not occur! Report bug to the author!");
        default:
            return Melder_error("(Melder_play16:) Unknown error {} while trying to play a sound? Report bug to the "
                                "author!",
                                result.code);
        }
    }
    // Counting from the start of the sound delays the first idle callback by the full interval as
    // well.
    thePlay.lastCallback = Clock::now();

    switch (thePlay.asynchronicity) {
    // Returns without `stopAndClose`, which `workProcedure` or `MelderAudio_stopPlayback` calls
    // later; the other levels reach it below the switch.
    case MelderAudio_ASYNCHRONOUS: thePlay.workProcedure = theAddWorkProcedure(workProcedure); return true;
    case MelderAudio_CALLING_BACK:
    case MelderAudio_INTERRUPTABLE: waitCallingBack(thePlay.asynchronicity == MelderAudio_INTERRUPTABLE); break;
    // Level 0, or any lower preference, cannot be broken off here, so all frames count as played.
    default:
        while (Platform_audioIsPlaying())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        thePlay.framesPlayed = numberOfFrames;
        break;
    }
    stopAndClose();
    return true;
}

bool MelderAudio_stopPlayback(bool explicitly) {
    thePlay.explicitStop = explicitly;
    if (!thePlay.isPlaying || thePlay.asynchronicity < MelderAudio_ASYNCHRONOUS)
        return false;
    // The device may have run out before idle work noticed it; the sound then counts as played to
    // its end.
    thePlay.framesPlayed = Platform_audioIsPlaying() ? Platform_audioFramesPlayed() : thePlay.numberOfFrames;
    // Kept in a local because the last callback may start another sound, whose id would then stand
    // in `thePlay` and be removed instead of this one.
    const long workProcedure = thePlay.workProcedure;
    thePlay.workProcedure = 0;
    stopAndClose();
    if (workProcedure && theRemoveWorkProcedure)
        theRemoveWorkProcedure(workProcedure);
    return true;
}

// The answer outlives the sound, so its last callback can ask for it; the next start or stop
// request overwrites it.
bool MelderAudio_stopWasExplicit() {
    return thePlay.explicitStop;
}

bool MelderAudio_isPlaying() {
    return thePlay.isPlaying;
}

void MelderAudio_setWorkProcedures(std::function<long(MelderAudio_WorkProcedure procedure)> add,
                                   std::function<void(long id)> remove) {
    // With only one of the two given, neither is kept, and level 3 falls back to waiting with
    // callbacks.
    const bool both = add && remove;
    theAddWorkProcedure = both ? std::move(add) : nullptr;
    theRemoveWorkProcedure = both ? std::move(remove) : nullptr;
}

void MelderAudio_setScriptIsRunningProcedure(bool (*procedure)()) {
    theScriptIsRunning = procedure;
}
