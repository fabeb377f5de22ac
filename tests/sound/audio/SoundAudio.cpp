/*
 * Plays and records sounds at the different levels of asynchronicity and checks the callback's
 * phases and times, the time taken and the tone that a private sound server heard. Below the
 * asynchronous level Sound_play returns when the sound has ended. At that level it returns at
 * once, and the sound goes on only while the idle work is called, which the test does itself
 * through theWork. Tests without a server check the errors and the choice of sampling rate.
 */
#include "sound/audio/SoundAudio.h"

#include "sound/audio/MelderAudio.h"
#include "sys/melder/Error.h"

#include "support/Messages.h"
#include "support/SoundServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

// This has to be a macro: GTEST_SKIP and ASSERT_TRUE return from the function they stand in, so in
// a helper function they would leave only the helper and the test would go on. It also puts the
// server in the test's own scope, where it lives until the test ends.
#define REQUIRE_SOUND_SERVER(server)                                                                                   \
    if (!SoundServer::isInstalled())                                                                                   \
        GTEST_SKIP() << "no pulseaudio and parec on this machine";                                                     \
    SoundServer server;                                                                                                \
    ASSERT_TRUE(server.isReady()) << "the sound server did not start"

// An amplitude of 1 is full scale, so 0.5 is heard with a peak of about 16384.
Owned<Sound> sine(double seconds, double samplingFrequency, double frequency, double amplitude) {
    Owned<Sound> me = Sound_createSimple(0.0, seconds, samplingFrequency);
    for (long i = 1; i <= me->nx; i++)
        me->z[1][i] = float(amplitude * std::sin(2 * M_PI * frequency * (me->x1 + double(i - 1) * me->dx)));
    return me;
}

struct Call {
    int phase;
    double time;
};

struct Calls {
    std::vector<Call> calls;
    double tmin = 0.0, tmax = 0.0;
    int stopAt = 0;  // stop at this call of phase 2 (0: never)
    int playing = 0;
};

/// A play callback that keeps what it is told in `me`.
Sound_PlayCallback remember(Calls &me) {
    // `me` is held by reference, so it must outlive the playing, which matters most when playing
    // is asynchronous.
    return [&me](int phase, double tmin, double tmax, double time) {
        me.calls.push_back({phase, time});
        me.tmin = tmin;
        me.tmax = tmax;
        // Returning false asks for a stop. Only calls of the playing phase are counted, and the
        // count is raised before it is compared, so it is at least 1 and never equals a stopAt of
        // 0. With stopAt 1 the first playing call stops the sound.
        return !(phase == Sound_PLAY_PLAYING && ++me.playing == me.stopAt);
    };
}

// Idle work of a pretend event loop, which the test runs itself.
MelderAudio_WorkProcedure theWork;
long addWork(MelderAudio_WorkProcedure procedure) {
    // There is room for one procedure, so the number returned is a constant and removeWork need
    // not look at it.
    theWork = std::move(procedure);
    return 1;
}
void removeWork(long) {
    // An empty theWork is also how a test sees that the player has taken its work away.
    theWork = nullptr;
}

// Sets the level for one test and puts the shared audio settings back in the destructor, which
// also runs when an assertion leaves the test early. Padding and work procedures are reset too,
// although the tests set those themselves.
struct Level {
    explicit Level(int level) { MelderAudio_setMaximumAsynchronicity(level); }
    ~Level() {
        MelderAudio_setMaximumAsynchronicity(MelderAudio_ASYNCHRONOUS);
        MelderAudio_setZeroPadding(0.0);
        MelderAudio_setWorkProcedures(nullptr, nullptr);
    }
};

double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

TEST(SoundAudio, WithoutADeviceTheCommandFailsWithItsMessage) {
    if (!NoSoundDevice::isPossible())
        GTEST_SKIP() << "a sound card, or a leak checker that the drivers upset";
    // Has to exist before the first attempt to play, and covers the recording below as well.
    NoSoundDevice none;
    messages::Collected<messages::Error> shownErrors;
    Owned<Sound> tone = sine(0.2, 22050, 440, 0.5);
    Calls calls;
    Sound_play(*tone, remember(calls));
    EXPECT_NE(shownErrors.last().find("(Melder_play16:) This machine probably has no sound card."), std::string::npos)
        << shownErrors.last();
    EXPECT_FALSE(MelderAudio_isPlaying());
    // Playing shows its error, which is why shownErrors collects it. Recording returns null
    // instead and leaves its message in the error text.
    Owned<Sound> recorded = Sound_record(1, 1.0, 0.5, 44100, 0.1);
    EXPECT_FALSE(recorded);
    EXPECT_NE(Melder_getError().find("Sound not recorded."), std::string::npos);
    Melder_clearError();
}

TEST(SoundAudio, RecordingRefusesOtherRatesAndTooShortDurations) {
    // No sound server is started here, so both refusals have to come before a device is needed.
    EXPECT_FALSE(Sound_record(1, 1.0, 0.5, 12000, 1.0));
    EXPECT_EQ(Melder_getError(),
              "(Sound_record:) Audio hardware does not support sampling frequency 12000.\nSound not recorded.\n");
    Melder_clearError();
    // 0.00001 s at 8000 Hz is 0.08 of a sample, which leaves nothing to record.
    EXPECT_FALSE(Sound_record(1, 1.0, 0.5, 8000, 0.00001));
    EXPECT_EQ(Melder_getError(), "(Sound_record:) Duration too short.\nSound not recorded.\n");
    Melder_clearError();
}

TEST(SoundAudio, TheSupportedRatesAreTheDevicesOwn) {
    for (long rate : {8000L, 11025L, 16000L, 22050L, 32000L, 44100L, 48000L})
        EXPECT_EQ(MelderAudio_getSupportedRate(rate), rate);
    // An unsupported rate falls back to 22050 and not to the nearest one: 12000 is closer to
    // 11025.
    for (long rate : {0L, 10000L, 12000L, 96000L})
        EXPECT_EQ(MelderAudio_getSupportedRate(rate), 22050);
}

TEST(SoundAudio, CallingBackGoesThroughTheThreePhasesWithTheSilenceAsTminAndTmax) {
    REQUIRE_SOUND_SERVER(server);
    Level level(MelderAudio_CALLING_BACK);
    MelderAudio_setZeroPadding(0.25);
    Owned<Sound> tone = sine(0.5, 16000, 1000, 0.5);
    Calls calls;
    server.startListening();
    const auto start = std::chrono::steady_clock::now();
    Sound_playPart(*tone, 0.1, 0.4, remember(calls));
    // The sum is 0.3 + 2 · 0.25 = 0.8 s, less a margin of 0.05 s.
    EXPECT_GT(seconds(start), 0.75);  // 0.3 s of sound and twice 0.25 s of silence, waited for
    const std::vector<int16_t> heard = server.stopListening();
    ASSERT_GE(calls.calls.size(), 3u);
    EXPECT_EQ(calls.calls.front().phase, Sound_PLAY_STARTING);
    EXPECT_EQ(calls.calls.front().time, 0.1);
    EXPECT_EQ(calls.calls.back().phase, Sound_PLAY_ENDED);
    EXPECT_EQ(calls.calls.back().time, 0.4);
    // The callback is told the limits of the part, and the silence around it is not added to them.
    EXPECT_EQ(calls.tmin, 0.1);
    EXPECT_EQ(calls.tmax, 0.4);
    int atStart = 0, between = 0, atEnd = 0;
    // Sorts the playing calls by their time. The comparison with 0.1 and 0.4 is exact, so during
    // the silence the time must stand at precisely the start or the end of the part.
    for (size_t i = 1; i + 1 < calls.calls.size(); i++) {
        const Call &call = calls.calls[i];
        EXPECT_EQ(call.phase, Sound_PLAY_PLAYING);
        EXPECT_GE(call.time, calls.calls[i - 1].time);
        (call.time == 0.1 ? atStart : call.time == 0.4 ? atEnd : between)++;
    }
    EXPECT_GT(atStart, 0);  // the leading silence
    EXPECT_GT(between, 0);
    EXPECT_GT(atEnd, 0);  // the trailing silence
    const HeardTone sound = listenForTone(heard, 4000);
    EXPECT_NEAR(sound.frequency, 1000, 20);
    // About 0.84 of a sine with this peak is above the threshold of 4000, so 0.3 s gives about
    // 0.25 s. The whole sound would give 0.42 s.
    EXPECT_NEAR(double(sound.loudSamples) / 44100, 0.3 * 0.84, 0.05);  // only the part, not the whole sound
}

TEST(SoundAudio, ASoundAtAnotherRateIsResampledAndANegativePaddingCountsAsNone) {
    REQUIRE_SOUND_SERVER(server);
    Level level(MelderAudio_SYNCHRONOUS);
    MelderAudio_setZeroPadding(-1.0);
    // The device is not used at 10000 Hz, so this sound has to be converted to 22050 Hz first.
    Owned<Sound> tone = sine(0.4, 10000, 700, 0.5);
    Calls calls;
    server.startListening();
    const auto start = std::chrono::steady_clock::now();
    Sound_play(*tone, remember(calls));
    EXPECT_GT(seconds(start), 0.35);
    ASSERT_EQ(calls.calls.size(), 2u);  // synchronously, only the start and the end
    EXPECT_EQ(calls.calls[1].phase, Sound_PLAY_ENDED);
    EXPECT_EQ(calls.calls[1].time, 0.4);
    const HeardTone sound = listenForTone(server.stopListening(), 4000);
    // Played at 22050 Hz without conversion, the tone would be heard at 700 · 2.205 = 1543.5 Hz.
    EXPECT_NEAR(sound.frequency, 700, 15);
    EXPECT_NEAR(sound.peak, 16384, 800);
}

TEST(SoundAudio, ACallbackThatAsksToStopEndsTheSoundWithTheLastPhase) {
    REQUIRE_SOUND_SERVER(server);
    Level level(MelderAudio_INTERRUPTABLE);
    Owned<Sound> tone = sine(5.0, 22050, 440, 0.3);
    Calls calls;
    // The first call of the playing phase answers false, which leaves three calls: the start, that
    // one and the end.
    calls.stopAt = 1;
    const auto start = std::chrono::steady_clock::now();
    Sound_play(*tone, remember(calls));
    EXPECT_LT(seconds(start), 1.0);
    ASSERT_EQ(calls.calls.size(), 3u);
    EXPECT_EQ(calls.calls[2].phase, Sound_PLAY_ENDED);
    // The last call gives the time at which the sound was stopped, not the end of its 5 s.
    EXPECT_LT(calls.calls[2].time, 1.0);
    EXPECT_FALSE(MelderAudio_isPlaying());
    // A stop that the callback asks for does not count as explicit. Only stopPlayback(true) is
    // shown to set this.
    EXPECT_FALSE(MelderAudio_stopWasExplicit());
}

TEST(SoundAudio, AsynchronousPlayingOutlivesTheSoundAndStopsExplicitly) {
    REQUIRE_SOUND_SERVER(server);
    Level level(MelderAudio_ASYNCHRONOUS);
    // The player hands over its idle work here. These functions have to be set before Sound_play,
    // which uses them to keep the sound going after it has returned.
    MelderAudio_setWorkProcedures(addWork, removeWork);
    Calls calls;
    {
        Owned<Sound> tone = sine(5.0, 44100, 440, 0.3);
        Sound_play(*tone, remember(calls));
    }  // the sound goes; its copy plays on
    EXPECT_TRUE(MelderAudio_isPlaying());
    ASSERT_NE(theWork, nullptr);
    const auto start = std::chrono::steady_clock::now();
    // Stands in for the event loop. The work returns false as long as it wants to be called again,
    // and a 5 s sound is not finished after half a second.
    while (seconds(start) < 0.5)
        EXPECT_FALSE(theWork());
    // Returns whether something was playing, and its argument is what stopWasExplicit reports
    // afterwards.
    EXPECT_TRUE(MelderAudio_stopPlayback(true));
    EXPECT_TRUE(MelderAudio_stopWasExplicit());
    EXPECT_FALSE(MelderAudio_isPlaying());
    EXPECT_EQ(theWork, nullptr);
    ASSERT_GE(calls.calls.size(), 3u);
    EXPECT_EQ(calls.calls.back().phase, Sound_PLAY_ENDED);
    // The sound ran for about half a second, so the time of the last call must lie well inside its
    // 5 s.
    EXPECT_GT(calls.calls.back().time, 0.0);
    EXPECT_LT(calls.calls.back().time, 1.0);
    for (size_t i = 1; i + 1 < calls.calls.size(); i++)
        EXPECT_EQ(calls.calls[i].phase, Sound_PLAY_PLAYING);
    EXPECT_FALSE(MelderAudio_stopPlayback(true));  // nothing plays now
}

TEST(SoundAudio, RecordingHearsWhatPlays) {
    REQUIRE_SOUND_SERVER(server);
    Level level(MelderAudio_ASYNCHRONOUS);
    MelderAudio_setWorkProcedures(addWork, removeWork);
    // At 3 s the tone outlasts both the half second of idle work before the recording and the half
    // second that is recorded.
    Owned<Sound> tone = sine(3.0, 44100, 500, 0.5);
    Sound_play(*tone);
    const auto start = std::chrono::steady_clock::now();
    // Gets the tone going first, so that the recording does not begin with silence.
    while (seconds(start) < 0.5)
        theWork();
    Owned<Sound> recorded = Sound_record(1, 1.0, 0.5, 44100, 0.5);
    ASSERT_TRUE(recorded) << Melder_getError();
    MelderAudio_stopPlayback(false);
    // 0.5 s at 44100 Hz.
    EXPECT_EQ(recorded->nx, 22050);
    EXPECT_DOUBLE_EQ(recorded->xmax, 0.5);
    std::vector<int16_t> samples;
    double peak = 0.0;
    for (long i = 1; i <= recorded->nx; i++) {
        // listenForTone takes 16-bit samples, so the recorded values are scaled back by 32768. A
        // peak of 0.5 becomes 16384, well above the threshold of 4000.
        samples.push_back(int16_t(std::lround(recorded->z[1][i] * 32768)));
        peak = std::max(peak, double(std::abs(recorded->z[1][i])));
    }
    EXPECT_NEAR(peak, 0.5, 0.02);
    EXPECT_NEAR(listenForTone(samples, 4000).frequency, 500, 15);
}
