/*
 * Runs the recording menu commands with a fake sound input, checking which recorder is open, what
 * it saves to the object list and how large its buffer is. SetUp installs a maker that hands out
 * FilledInput devices. Their constructor and destructor count in the shared counts, from which a
 * test reads when a recorder's input was created and released.
 */
#include "fon/SoundRecorderCommands.h"

#include "editors/recorder/SoundRecorder.h"
#include "gui/GuiApp.h"
#include "shell/Commands.h"
#include "sound/Sound.h"
#include "support/WidgetLayer.h"

#include "CommandFixture.h"

#include <cstdlib>

namespace {

/// An input of two channels that fills its buffer with 1000 frames of 8192 and -8192 as soon as it starts.
struct Counts {
    int made = 0, gone = 0;
} counts;

class FilledInput final : public SoundInputDevice {
public:
    FilledInput() { counts.made++; }
    ~FilledInput() override { counts.gone++; }
    int maximumNumberOfChannels() override { return 2; }
    bool start(int16_t *buffer, long numberOfFrames, int numberOfChannels, long) override {
        // Samples are interleaved: channel k of frame i sits at i * numberOfChannels + k, so
        // stereo frame 2 fills elements 4 and 5. The second bound keeps a short buffer from being
        // overrun.
        for (long i = 0; i < 1000 && i < numberOfFrames; i++)
            for (int k = 0; k < numberOfChannels; k++)
                buffer[i * numberOfChannels + k] = int16_t(k == 0 ? 8192 : -8192);
        return true;
    }
    // Matches the number of frames start writes, which is why a recording stopped at once has
    // nsamp 1000.
    long position() override { return 1000; }
    bool stop() override { return true; }
    void close() override {}
};

class SoundRecorderCommands : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        ensureWidgetLayer();
        // The static initialiser registers the commands once per process, even if the suite is set
        // up again.
        static const bool registered =
            (lirbo_Sound_addRecordCommands(), lirbo_Sound_addInputPreferencesCommand(), true);
        (void)registered;
        silenceMessages();
    }
    void SetUp() override {
        CommandFixture::SetUp();
        // Zeroed for each test, so the expected counts don't depend on test order.
        counts = Counts{};
        SoundInput_setMaker([]() -> std::unique_ptr<SoundInputDevice> { return std::make_unique<FilledInput>(); });
        SoundRecorder_setSamplingFrequency(22050.0);
    }
    void TearDown() override {
        // The first test has closed its recorder by now, so this argument can be null.
        Editor_forget(lirbo_Sound_openRecorder());
        SoundInput_setMaker(nullptr);
        CommandFixture::TearDown();
    }
};

TEST_F(SoundRecorderCommands, ThereIsOneRecorderWhichTheOtherChannelCountReplaces) {
    ASSERT_TRUE(menu("Record mono Sound...")) << error();
    SoundRecorder *mono = lirbo_Sound_openRecorder();
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->numberOfChannels, 1);
    ASSERT_TRUE(menu("Record mono Sound..."));
    EXPECT_EQ(lirbo_Sound_openRecorder(), mono);  // raised, not made again
    EXPECT_EQ(counts.made, 1);
    ASSERT_TRUE(menu("Record stereo Sound..."));
    SoundRecorder *stereo = lirbo_Sound_openRecorder();
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->numberOfChannels, 2);
    EXPECT_EQ(counts.made, 2);
    EXPECT_EQ(counts.gone, 1);  // the mono recorder went with its input
    // Closing the window forgets it.
    EXPECT_TRUE(Editor_doMenuCommand(stereo, "Close", ""));
    EXPECT_EQ(lirbo_Sound_openRecorder(), nullptr);
    EXPECT_EQ(counts.gone, 2);
}

TEST_F(SoundRecorderCommands, SavedChannelsGoIntoTheListUnderTheirNames) {
    ASSERT_TRUE(menu("Record stereo Sound..."));
    SoundRecorder *me = lirbo_Sound_openRecorder();
    ASSERT_NE(me, nullptr);
    SoundRecorder_record(me);
    SoundRecorder_stopRecording(me);
    ASSERT_EQ(me->nsamp, 1000);
    SoundRecorder_saveLeftToList(me);
    SoundRecorder_saveRightToList(me);
    ASSERT_EQ(lirbo_numberOfObjects(), 2);
    EXPECT_EQ(lirbo_object(1).fullName, "Sound left");
    EXPECT_EQ(lirbo_object(2).fullName, "Sound right");
    EXPECT_TRUE(lirbo_object(2).selected);
    const auto &right = static_cast<const Sound &>(*lirbo_object(2).object);
    EXPECT_EQ(right.nx, 1000);
    // Sample indices start at 1, so this is the last one: -8192 / 32768 = -0.25.
    EXPECT_EQ(right.z[1][1000], -0.25f);
}

TEST_F(SoundRecorderCommands, TheInputPreferencesSetTheBufferOfLaterRecorders) {
    EXPECT_FALSE(menu("Sound input prefs...", "1001"));
    EXPECT_EQ(error(), "Buffer size cannot exceed 1000 megabytes.\n");
    ASSERT_TRUE(menu("Sound input prefs...", "8"));
    EXPECT_EQ(SoundRecorder_getBufferSizePref(), 8);
    ASSERT_TRUE(menu("Record mono Sound..."));
    // 8 megabytes of 1000000 bytes hold 4000000 mono samples of two bytes.
    EXPECT_EQ(lirbo_Sound_openRecorder()->nmax, 4000000);
    // The fixture doesn't reset this preference, so the test must not leave 8 behind.
    SoundRecorder_setBufferSizePref(4);
}

}  // namespace
