/*
 * Plays parts of sound files through LongSound_playPart and checks the calls to the play callback,
 * the error messages and, where a sound server can run, what really sounded. The fixture writes a
 * sine to a temporary WAV file and opens it as a long sound. It also makes playing wait until the
 * sound has ended, so a test can look at the recorded calls as soon as LongSound_playPart returns.
 */
#include "sound/audio/LongSoundAudio.h"

#include "sound/audio/MelderAudio.h"
#include "sound/files/AudioFile.h"
#include "sound/files/SoundFiles.h"
#include "sys/melder/Error.h"

#include "support/Messages.h"
#include "support/SoundServer.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

struct Call {
    int phase;
    double time;
};

/// A play callback that adds each call to `calls`.
Sound_PlayCallback remember(std::vector<Call> &calls) {
    // The vector is held by reference, so it has to live until playing is over. Returning true
    // lets the sound go on.
    return [&calls](int phase, double, double, double time) {
        calls.push_back({phase, time});
        return true;
    };
}

class LongSoundPlaying : public testing::Test {
protected:
    void SetUp() override {
        // The buffer length and the audio settings belong to the whole program, so they are saved
        // or set here and put back in TearDown, which also runs after a failed assertion.
        savedPref = LongSound_getBufferLengthPref();
        MelderAudio_setMaximumAsynchronicity(MelderAudio_CALLING_BACK);
    }
    void TearDown() override {
        LongSound_setBufferLengthPref(savedPref);
        MelderAudio_setMaximumAsynchronicity(MelderAudio_ASYNCHRONOUS);
        MelderAudio_setZeroPadding(0.0);
        Melder_clearError();
    }

    /// A mono WAV file of a sine, opened as a long sound.
    Owned<LongSound> sineFile(double seconds, double samplingFrequency, double frequency) {
        Owned<Sound> sine = Sound_createSimple(0.0, seconds, samplingFrequency);
        for (long i = 1; i <= sine->nx; i++)
            sine->z[1][i] = float(0.5 * std::sin(2 * M_PI * frequency * (sine->x1 + double(i - 1) * sine->dx)));
        const MelderFile file{folder / "sine.wav"};
        // The amplitude of 0.5 becomes about 16384 in 16-bit samples, the peak that the listening
        // test expects.
        EXPECT_TRUE(Sounds_writeToAudioFile16(*sine, nullptr, file, Melder_WAV)) << Melder_getError();
        return LongSound_open(file);
    }

    TemporaryFolder folder;
    long savedPref = 60;
    messages::Collected<messages::Error> shownErrors;
};

double seconds(std::chrono::steady_clock::time_point since) {
    // The steady clock is used because a change of the system time cannot disturb it.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

TEST_F(LongSoundPlaying, AReversedOrEmptyWindowPlaysNothingAndCallsNoCallback) {
    Owned<LongSound> me = sineFile(1.0, 8000, 440);
    ASSERT_TRUE(me);
    std::vector<Call> calls;
    // A reversed window, one wholly past the end of the 1 s file, and one without length. None of
    // them counts as an error, so no message may appear either.
    for (const auto &[tmin, tmax] : {std::pair{0.6, 0.2}, std::pair{2.0, 3.0}, std::pair{0.5, 0.5}}) {
        LongSound_playPart(*me, tmin, tmax, remember(calls));
        EXPECT_TRUE(calls.empty()) << tmin << " " << tmax;
        EXPECT_EQ(shownErrors.last(), "");
        EXPECT_FALSE(MelderAudio_isPlaying());
    }
}

TEST_F(LongSoundPlaying, APartLongerThanTheBufferIsRefusedWithItsLength) {
    // Set before the file is opened. The part of 12.7 s fits in the 15 s file, so only the 10 s
    // buffer can be the reason for refusing it.
    LongSound_setBufferLengthPref(10);
    Owned<LongSound> me = sineFile(15.0, 8000, 440);
    ASSERT_TRUE(me);
    std::vector<Call> calls;
    LongSound_playPart(*me, 0.0, 12.7, remember(calls));
    // The message gives whole seconds and cuts off the rest: 12.7 becomes 12.
    EXPECT_EQ(shownErrors.last(), "Sound too long (12 seconds). Cannot play.\n");
    EXPECT_TRUE(calls.empty());
}

TEST_F(LongSoundPlaying, PlaysItsPartAtTheFilesRateOrResampledWithTheThreePhases) {
    if (!SoundServer::isInstalled())
        GTEST_SKIP() << "no pulseaudio and parec on this machine";
    SoundServer server;
    ASSERT_TRUE(server.isReady()) << "the sound server did not start";
    MelderAudio_setZeroPadding(0.2);
    for (double rate : {16000.0, 12000.0, 96000.0}) {  // played at 16000, 22050 and 44100 Hz
        Owned<LongSound> me = sineFile(1.0, rate, 1000);
        ASSERT_TRUE(me);
        std::vector<Call> calls;
        // Listening starts before playing, so that the beginning of the tone is not missed.
        server.startListening();
        const auto start = std::chrono::steady_clock::now();
        LongSound_playPart(*me, 0.25, 0.75, remember(calls));
        // The full time is 0.5 + 2 · 0.2 = 0.9 s, and 0.05 s is left for the inexact end of the
        // wait.
        EXPECT_GT(seconds(start), 0.85) << rate;  // half a second and twice 0.2 s of silence, waited for
        const HeardTone tone = listenForTone(server.stopListening(), 4000);
        EXPECT_NEAR(tone.frequency, 1000, 20) << rate;
        // A sine with peak 16384 is above 4000 in absolute value for 1 - (2/π) · asin(4000/16384),
        // or about 0.84, of the time. Half a second therefore gives about 0.42 s of loud samples,
        // and the whole file would give 0.84 s.
        EXPECT_NEAR(double(tone.loudSamples) / 44100, 0.5 * 0.84, 0.06) << rate;  // the part, not the whole file
        EXPECT_NEAR(tone.peak, 16384, 800) << rate;
        ASSERT_GE(calls.size(), 3u) << rate;
        EXPECT_EQ(calls.front().phase, Sound_PLAY_STARTING);
        EXPECT_EQ(calls.front().time, 0.25);
        EXPECT_EQ(calls.back().phase, Sound_PLAY_ENDED);
        EXPECT_EQ(calls.back().time, 0.75);
        // Leaves out the first and the last call, which are the start and the end. The condition
        // adds to i because subtracting from an unsigned size could wrap around.
        for (size_t i = 1; i + 1 < calls.size(); i++) {
            EXPECT_EQ(calls[i].phase, Sound_PLAY_PLAYING);
            EXPECT_GE(calls[i].time, 0.25 - 0.001);
            EXPECT_LE(calls[i].time, 0.75);
        }
        EXPECT_EQ(shownErrors.last(), "") << rate;
    }
}
