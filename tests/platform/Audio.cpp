/*
 * Plays and records generated sine tones through the platform's audio functions and checks what
 * arrives by frequency, peak and loudness. One test runs with no sound device and expects failures
 * and zeros; the others start a sound server of their own, or are skipped where it is not
 * installed. Playing goes on in the background while the test polls or sleeps, so the tones are
 * made longer than the stretch to be observed. Limits on time and level are loose, because a real
 * server adds delays.
 */
#include "platform/Audio.h"

#include "support/SoundServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// Makes mono 16-bit samples at 44100 Hz, starting at phase zero: 0.1 seconds gives 4410 samples.
// The amplitude is in sample units and has to stay within 32767 to fit the type.
std::vector<int16_t> tone(double seconds, double frequency, double amplitude) {
    std::vector<int16_t> samples(size_t(std::lround(seconds * 44100)));
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * frequency * double(i) / 44100)));
    return samples;
}

// A macro, not a function: the skip and the assertion must return from the test itself, and the
// server it declares has to live until the test ends. For that reason it is not wrapped in a block
// either.
#define REQUIRE_SOUND_SERVER(server)                                                                                   \
    if (!SoundServer::isInstalled())                                                                                   \
        GTEST_SKIP() << "no pulseaudio and parec on this machine";                                                     \
    SoundServer server;                                                                                                \
    ASSERT_TRUE(server.isReady()) << "the sound server did not start"

}  // namespace

TEST(Audio, WithoutADeviceNothingPlaysOrRecords) {
    if (!NoSoundDevice::isPossible())
        GTEST_SKIP() << "a sound card, or a leak checker that the drivers upset";
    NoSoundDevice none;
    const std::vector<int16_t> samples = tone(0.1, 1000, 10000);
    const PlatformAudioResult played = Platform_audioStartPlaying(samples.data(), long(samples.size()), 1, 44100);
    EXPECT_FALSE(played);
    EXPECT_FALSE(Platform_audioIsPlaying());
    std::vector<int16_t> recorded(4410);
    EXPECT_FALSE(Platform_audioRecord(recorded.data(), long(recorded.size()), 44100));
    EXPECT_EQ(Platform_audioInputChannels(), 0);
    EXPECT_FALSE(Platform_audioStartRecording(recorded.data(), long(recorded.size()), 1, 44100));
    EXPECT_EQ(Platform_audioStopRecording(), 0);
}

TEST(Audio, APlayedToneReachesTheServerAndTheEndIsReported) {
    REQUIRE_SOUND_SERVER(server);
    const std::vector<int16_t> samples = tone(0.5, 1000, 16384);
    // Listening starts before playing, so that the beginning of the tone is not missed.
    server.startListening();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Platform_audioStartPlaying(samples.data(), long(samples.size()), 1, 44100));
    long previous = 0;
    // The limit of five seconds turns a sound that never ends into a failed check instead of a
    // test that hangs.
    while (Platform_audioIsPlaying() && std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        const long played = Platform_audioFramesPlayed();
        EXPECT_GE(played, previous);
        EXPECT_LE(played, long(samples.size()));
        previous = played;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(Platform_audioIsPlaying());
    EXPECT_EQ(Platform_audioFramesPlayed(), long(samples.size()));
    EXPECT_GT(elapsed, 0.45);  // it played in real time, not all at once
    const HeardTone heard = listenForTone(server.stopListening(), 4000);
    EXPECT_NEAR(heard.frequency, 1000, 20);
    EXPECT_NEAR(heard.peak, 16384, 400);
    // The tone has 22050 samples, of which some 18500 should be loud; the bound of 13230 leaves
    // room for losses at the edges.
    EXPECT_GT(heard.loudSamples, 0.5 * 44100 * 0.6);  // a sine is above a quarter of its peak 84 % of the time
}

TEST(Audio, StoppingEndsTheSoundAtOnceAndKeepsThePosition) {
    REQUIRE_SOUND_SERVER(server);
    const std::vector<int16_t> samples = tone(5.0, 440, 8000);
    ASSERT_TRUE(Platform_audioStartPlaying(samples.data(), long(samples.size()), 1, 44100));
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    EXPECT_TRUE(Platform_audioIsPlaying());
    Platform_audioStop();
    EXPECT_FALSE(Platform_audioIsPlaying());
    // The position is still readable after the stop. After 0.6 seconds of a 5 second tone it must
    // lie below 44100 frames, that is one second.
    const long played = Platform_audioFramesPlayed();
    EXPECT_GT(played, 0);
    EXPECT_LT(played, 44100);
}

TEST(Audio, RecordingHearsWhatPlays) {
    REQUIRE_SOUND_SERVER(server);
    const std::vector<int16_t> samples = tone(3.0, 500, 12000);
    ASSERT_TRUE(Platform_audioStartPlaying(samples.data(), long(samples.size()), 1, 44100));
    // Lets the sound get through the server first, so that the recording does not begin with
    // silence. The 3 second tone outlasts this wait and the half second recorded.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<int16_t> recorded(22050);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Platform_audioRecord(recorded.data(), long(recorded.size()), 44100));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Platform_audioStop();
    // Recording 22050 samples takes about half a second, so a call that returned at once, without
    // waiting for them, would fail here.
    EXPECT_GT(elapsed, 0.3);
    const HeardTone heard = listenForTone(recorded, 3000);
    EXPECT_NEAR(heard.frequency, 500, 15);
    EXPECT_NEAR(heard.peak, 12000, 400);
}

TEST(Audio, ARecordingInTheBackgroundFillsItsBufferOnceAndKeepsTheDeviceForItself) {
    REQUIRE_SOUND_SERVER(server);
    EXPECT_GE(Platform_audioInputChannels(), 2);  // the server's monitor is stereo
    const std::vector<int16_t> samples = tone(6.0, 500, 12000);
    ASSERT_TRUE(Platform_audioStartPlaying(samples.data(), long(samples.size()), 1, 44100));
    // Lengths are passed in frames, but a stereo frame takes two samples: 13230 frames, or 0.3
    // seconds, need 26460 elements.
    std::vector<int16_t> recorded(2 * 13230, 0);
    ASSERT_TRUE(Platform_audioStartRecording(recorded.data(), 13230, 2, 44100));
    std::vector<int16_t> other(4410);
    // Attempted while the background recording holds the device; it has to be refused as busy and
    // must not disturb the first recording, whose count and content are checked below.
    const PlatformAudioResult second = Platform_audioRecord(other.data(), long(other.size()), 44100);
    EXPECT_EQ(second.failure, PlatformAudioFailure::deviceBusy);
    long previous = 0;
    const auto start = std::chrono::steady_clock::now();
    while (Platform_audioFramesRecorded() < 13230 &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(5)) {
        const long frames = Platform_audioFramesRecorded();
        EXPECT_GE(frames, previous);
        previous = frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Time for about 4410 more frames to come in, which would raise the count if recording went on
    // past the end of the buffer.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(Platform_audioStopRecording(), 13230);  // the buffer filled once, and no further
    // Stopping returns the final count and resets it, so the count has to be taken from the return
    // value.
    EXPECT_EQ(Platform_audioFramesRecorded(), 0);
    Platform_audioStop();
    for (int channel = 0; channel < 2; channel++) {
        std::vector<int16_t> heard(13230);
        // The channels are interleaved: frame 100 has its samples at 200 and 201. Checking each
        // channel separately would reveal one that is silent or mixed up.
        for (size_t i = 0; i < heard.size(); i++)
            heard[i] = recorded[2 * i + size_t(channel)];
        const HeardTone tone = listenForTone(heard, 3000);
        EXPECT_NEAR(tone.frequency, 500, 15) << "channel " << channel;
        EXPECT_NEAR(tone.peak, 12000, 400) << "channel " << channel;
    }
}
