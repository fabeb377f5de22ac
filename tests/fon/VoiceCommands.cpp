/*
 * Plays a Pitch and a PointProcess through their commands while a sound server records, and
 * measures how long the recording is loud. Both objects describe half a second at 200 pulses per
 * second, so one threshold serves all four cases. The test is skipped where the server isn't
 * installed.
 */
#include "fon/PitchCommands.h"
#include "fon/PointProcessCommands.h"

#include "analysis/pitch/Pitch.h"
#include "analysis/tiers/PointProcess.h"
#include "shell/ObjectList.h"
#include "sound/audio/MelderAudio.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"
#include "support/SoundServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

class VoiceCommands : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        static const bool registered = (lirbo_Pitch_addActions(), lirbo_PointProcess_addActions(), true);
        (void)registered;
        silenceMessages();
    }
};

/// Half a second of frames at 200 Hz.
Owned<Pitch> steadyPitch() {
    auto me = Pitch_create(0.0, 0.5, 50, 0.01, 0.005, 600.0, 1);
    // Frames and candidates count from 1; the frame centres run from 0.005 to 0.495 s.
    for (long i = 1; i <= 50; ++i)
        me->frame[i].candidate[1] = {200.0, 0.9};
    return me;
}

/// Pulses 5 ms apart over 0.5 s.
Owned<PointProcess> steadyPulses() {
    auto me = PointProcess_create(0.0, 0.5, 100);
    // The pulses run from 0.0025 to 0.4975 s and fill the capacity of 100.
    for (long i = 0; i < 100; ++i)
        EXPECT_TRUE(PointProcess_addPoint(*me, 0.0025 + 0.005 * i));
    return me;
}

/// The time from the first to the last sample (at 44100 Hz) that is louder than a hundredth of the largest.
double heardDuration(const std::vector<int16_t> &samples) {
    long first = -1, last = -1;
    // Quiet stretches between the first and last loud samples count as heard, so separate pulses
    // give one duration. Silence, or a single loud sample, gives 0.
    for (long i = 0; i < std::ssize(samples); ++i)
        if (std::abs(samples[size_t(i)]) > 327) {
            if (first < 0)
                first = i;
            last = i;
        }
    return first < 0 ? 0.0 : double(last - first) / 44100;
}

TEST_F(VoiceCommands, PlaysAndHumsPitchesAndPulses) {
    if (!SoundServer::isInstalled())
        GTEST_SKIP() << "no pulseaudio and parec on this machine";
    SoundServer server;
    ASSERT_TRUE(server.isReady()) << "the sound server did not start";
    // Listening stops right after the action returns, so the sound has to be played within the
    // call.
    MelderAudio_setMaximumAsynchronicity(MelderAudio_SYNCHRONOUS);
    // The order of insertion gives the positions used below: the Pitch is 1, the pulses are 2.
    ASSERT_GT(lirbo_newObject(steadyPitch(), "steady"), 0);
    ASSERT_GT(lirbo_newObject(steadyPulses(), "steady"), 0);
    struct Case {
        long position;
        const char *title;
    };
    for (const Case &c : {Case{1, "Play pulses"}, Case{1, "Hum"}, Case{2, "Play as pulse train"}, Case{2, "Hum"}}) {
        select({c.position});
        server.startListening();
        ASSERT_TRUE(action(c.title)) << c.title << ": " << error();
        EXPECT_GT(heardDuration(server.stopListening()), 0.3) << c.title;  // most of the half second
    }
    MelderAudio_setMaximumAsynchronicity(MelderAudio_ASYNCHRONOUS);
}

}  // namespace
