/*
 * Tests the sound recorder against a scripted input and, at the end, against the sound input of
 * the machine. The fixture installs a maker whose devices all act on the one global `fake`: a test
 * sets channels and failures there, starts a recording, lets `deliver` write samples straight into
 * the recorder's buffer, and then polls or stops the recorder by hand so that it looks at the new
 * position. Recorders opened through the fixture are tracked until they close, and the sounds they
 * publish pass into a list that the fixture owns. Passing a null maker puts the platform's own
 * input back.
 */
#include "editors/recorder/SoundRecorder.h"
#include "support/Messages.h"
#include "support/WidgetLayer.h"

#include "gui/GuiApp.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiText.h"
#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Control.h"
#include "sound/Sound.h"
#include "sound/files/AudioFile.h"
#include "support/SoundServer.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

namespace {

/// What the fake input does and what was done to it.
struct Fake {
    // What the device claims to support; 0 plays the part of a machine without any input.
    int channels = 2;
    bool startFails = false, stopFails = false;
    long delivered = 0;  ///< the position that the input reports; may overshoot the buffer, as a driver may
    // The recorder's own memory, only borrowed between `start` and `close`.
    int16_t *buffer = nullptr;
    long size = 0;
    // Samples per frame: 1 for mono, 2 for stereo with left and right interleaved.
    int width = 1;
    long rate = 0;
    // `starts` counts attempts, so a start that fails is included.
    int starts = 0, closes = 0;
    bool open = false;
} fake;

// Keeps no state of its own: the device belongs to the recorder once made, so a test can steer and
// inspect it only through `fake`.
class FakeInput final : public SoundInputDevice {
public:
    int maximumNumberOfChannels() override { return fake.channels; }
    bool start(int16_t *buffer, long numberOfFrames, int numberOfChannels, long samplingFrequency) override {
        fake.starts++;
        fake.rate = samplingFrequency;
        // A failing start leaves `buffer` and `open` as they were; only the attempt and the rate
        // are noted.
        if (fake.startFails)
            return Melder_error("The device is busy.");
        fake.buffer = buffer, fake.size = numberOfFrames, fake.width = numberOfChannels;
        // Each recording fills the buffer from frame 0 again, also the second one on the same
        // recorder.
        fake.delivered = 0;
        fake.open = true;
        return true;
    }
    long position() override { return fake.delivered; }
    // Stopping never changes `open`, so a test that finds the input released knows that `close`
    // was called.
    bool stop() override { return fake.stopFails ? Melder_error("The device does not stop.") : true; }
    void close() override {
        fake.open = false;
        fake.buffer = nullptr;
        fake.closes++;
    }
};

/// The input fills `frames` more frames, each with `frame(i)` for frame i (0-based), as far as the buffer goes.
template <class F>
void deliver(long frames, F frame) {
    // The index runs on from earlier deliveries, so `frame` is given the position in the whole
    // recording, not in this delivery. Frames beyond `size` are dropped.
    for (long i = fake.delivered; i < fake.delivered + frames && i < fake.size; i++) {
        const auto [left, right] = frame(i);
        fake.buffer[i * fake.width] = left;
        if (fake.width == 2)
            fake.buffer[i * fake.width + 1] = right;
    }
    // Advances by the full number even where the buffer ended: with room for 100 more frames, a
    // delivery of 200 writes 100 but reports 200. The recorder has to clip the position itself.
    fake.delivered += frames;
}
void deliverConstant(long frames, int16_t left, int16_t right) {
    deliver(frames, [=](long) { return std::pair<int16_t, int16_t>(left, right); });
}

class SoundRecorderTest : public testing::Test {
protected:
    static void SetUpTestSuite() { ensureWidgetLayer(); }
    void SetUp() override {
        // Failures and counts set by one test must not reach the next.
        fake = Fake{};
        SoundInput_setMaker([]() -> std::unique_ptr<SoundInputDevice> { return std::make_unique<FakeInput>(); });
        // Both preferences are global and some tests change them. Later expectations rest on these
        // values: 4 megabytes make 1000000 stereo or 2000000 mono frames.
        SoundRecorder_setBufferSizePref(4);
        SoundRecorder_setSamplingFrequency(22050.0);
        Melder_clearError();
    }
    void TearDown() override {
        for (SoundRecorder *me : recorders)
            Editor_forget(me);
        GuiApp_processWaitingEvents();
        SoundInput_setMaker(nullptr);
        Melder_clearError();
    }
    // Opens a recorder and hooks it up to the two lists. On failure it returns null, tracks
    // nothing and leaves the message in the Melder error for the test to compare.
    SoundRecorder *open(int channels) {
        SoundRecorder *me = SoundRecorder_create(GuiApp_getApplicationShell(), channels);
        if (!me)
            return nullptr;
        recorders.push_back(me);
        // Ownership moves from the recorder to `published`, so a sound outlives its recorder. The
        // cast holds only as long as the recorder publishes nothing but Sounds.
        Editor_setPublishCallback(me, [this](Editor &, Owned<Data> object) {
            published.emplace_back(static_cast<Sound *>(object.release()));
        });
        // Takes a recorder off the list when it is destroyed, also when a test or the Close
        // command did that, so that the list names open recorders only.
        Editor_setDestroyCallback(
            me, [this](Editor &editor) { std::erase(recorders, &static_cast<SoundRecorder &>(editor)); });
        return me;
    }
    // A missing widget counts as insensitive: a true result also proves that the widget exists,
    // but a false one does not tell absent from greyed out.
    static bool sensitive(GuiWidget *widget) { return widget && !widget->insensitive; }
    // Imitates a click: the state is set first, because the callbacks expect to find the toggle
    // already on.
    static void switchOn(GuiWidget *toggle) {
        XtVaSetValues(toggle, {{XmNset, true}});
        GuiCallbackList_call(toggle, toggle->valueChangedCallbacks, nullptr);
    }

    // Not owned; the pointers are valid only while the editors are open.
    std::vector<SoundRecorder *> recorders;
    std::vector<Owned<Sound>> published;
    messages::Collected<messages::Error> shown;  ///< what was shown to the user
};

TEST_F(SoundRecorderTest, IsNotMadeWithoutAnInputOrWithoutStereoForTwoChannels) {
    // The absence of a device is reported before the lack of stereo: 0 device channels with 2
    // requested gives the first message, not the second.
    struct Case {
        int deviceChannels, channels;
        const char *message;
    } cases[] = {{0, 1, "No sound input devices available.\nSoundRecorder not created.\n"},
                 {0, 2, "No sound input devices available.\nSoundRecorder not created.\n"},
                 {1, 2, "Your computer does not support stereo sound input.\nSoundRecorder not created.\n"}};
    for (const Case &c : cases) {
        fake.channels = c.deviceChannels;
        EXPECT_EQ(open(c.channels), nullptr);
        EXPECT_EQ(Melder_getError(), c.message);
        Melder_clearError();
    }
    // One channel is enough for a mono recorder, so the refusals above depend on the combination.
    fake.channels = 1;
    EXPECT_NE(open(1), nullptr);
}

TEST_F(SoundRecorderTest, TheBufferHoldsThePreferredMegabytes) {
    // A megabyte is 1000000 bytes and a sample takes 2, so 4 megabytes hold 4000000 / (2 x 2) =
    // 1000000 stereo frames. The preference is kept within 1 to 1000: 0 and -3 become 1, and 5000
    // becomes 1000.
    struct Case {
        int preference, stored, channels;
        long frames;
    } cases[] = {
        {4, 4, 2, 1000000}, {4, 4, 1, 2000000}, {0, 1, 1, 500000}, {-3, 1, 2, 250000}, {5000, 1000, 2, 250000000}};
    for (const Case &c : cases) {
        SoundRecorder_setBufferSizePref(c.preference);
        EXPECT_EQ(SoundRecorder_getBufferSizePref(), c.stored);
        SoundRecorder *me = open(c.channels);
        ASSERT_NE(me, nullptr);
        EXPECT_EQ(me->nmax, c.frames);
        // Closed before the next one opens, so that the recorders with their large buffers do not
        // pile up.
        Editor_forget(me);
    }
}

TEST_F(SoundRecorderTest, TheWindowHasAMeterAndANameForEachChannel) {
    SoundRecorder *mono = open(1);
    ASSERT_NE(mono, nullptr);
    EXPECT_NE(mono->leftMeter, nullptr);
    EXPECT_EQ(mono->rightMeter, nullptr);
    EXPECT_EQ(mono->leftButton->name, "Save to list:");
    EXPECT_EQ(GuiText_getString(mono->leftName), "sound");
    EXPECT_EQ(mono->rightButton, nullptr);
    EXPECT_NE(Editor_getMenuCommand(mono, "File", "Write to NIST file..."), nullptr);
    EXPECT_NE(Editor_getMenuCommand(mono, "Help", "SoundRecorder help"), nullptr);
    EXPECT_EQ(Editor_getMenuCommand(mono, "Edit", "Undo"), nullptr);
    Melder_clearError();
    // Seven rates are offered; 22050 Hz is on at first.
    std::vector<std::string> rates;
    // The array has empty slots for rates that are not offered, so an index is not a rank in the
    // list below: 16000 Hz is at 3 and 44100 Hz at 8.
    for (GuiWidget *toggle : mono->rateToggles)
        if (toggle) {
            rates.push_back(toggle->name);
            EXPECT_EQ(toggle->set, toggle->name == "22050") << toggle->name;
        }
    EXPECT_EQ(rates, (std::vector<std::string>{"8000", "11025", "16000", "22050", "32000", "44100", "48000"}));
    // Before the first recording there is nothing to stop, play or save, so Record is the only one
    // of these buttons that works.
    EXPECT_TRUE(sensitive(mono->recordButton));
    EXPECT_FALSE(sensitive(mono->stopButton));
    EXPECT_FALSE(sensitive(mono->playButton));
    EXPECT_FALSE(sensitive(mono->leftButton));
    Editor_forget(mono);

    SoundRecorder *stereo = open(2);
    ASSERT_NE(stereo, nullptr);
    EXPECT_NE(stereo->rightMeter, nullptr);
    EXPECT_EQ(stereo->leftButton->name, "Save left channel to list:");
    EXPECT_EQ(stereo->rightButton->name, "Save right channel to list:");
    EXPECT_EQ(GuiText_getString(stereo->leftName), "left");
    EXPECT_EQ(GuiText_getString(stereo->rightName), "right");
    // With two channels, each can be written alone or both together into one stereo file.
    for (const char *title : {"Write left channel to WAV file...", "Write right channel to AIFC file...",
                              "Write to stereo NeXT/Sun file...", "Write to stereo NIST file..."})
        EXPECT_NE(Editor_getMenuCommand(stereo, "File", title), nullptr) << title;
}

TEST_F(SoundRecorderTest, AStereoRecordingGoesIntoTheListAsTwoSoundsAtTheRateInForce) {
    SoundRecorder *me = open(2);
    ASSERT_NE(me, nullptr);
    SoundRecorder_record(me);
    EXPECT_EQ(fake.rate, 22050);
    EXPECT_FALSE(sensitive(me->recordButton));
    EXPECT_TRUE(sensitive(me->stopButton));
    // The rate cannot be changed while the input is running at it.
    EXPECT_FALSE(sensitive(me->rateToggles[8]));
    // Half of full scale on the left and the most negative sample on the right, whose absolute
    // value does not fit in 16 bits.
    deliverConstant(1000, 16384, -32768);
    SoundRecorder_poll(me);
    EXPECT_EQ(me->lastLeftMaximum, 16384);
    EXPECT_EQ(me->lastRightMaximum, 32768);  // the absolute value of -32768, not an overflow
    // The scale ends at 1000, so one step is a thousandth of the buffer.
    EXPECT_EQ(me->progressScale->value, 1);  // 1000 of 1000000 frames
    SoundRecorder_stopRecording(me);
    EXPECT_EQ(me->nsamp, 1000);
    EXPECT_FALSE(fake.open);
    EXPECT_TRUE(sensitive(me->playButton));
    EXPECT_TRUE(sensitive(me->rightButton));

    SoundRecorder_saveLeftToList(me);
    SoundRecorder_saveRightToList(me);
    ASSERT_EQ(published.size(), 2u);
    for (size_t k = 0; k < 2; k++) {
        const Sound &sound = *published[k];
        EXPECT_EQ(sound.name.value_or(""), k == 0 ? "left" : "right");
        EXPECT_EQ(sound.nx, 1000);
        EXPECT_DOUBLE_EQ(sound.dx, 1.0 / 22050.0);
        // Samples are divided by 32768: 16384 becomes 0.5 and -32768 becomes -1. Both are exact in
        // a float, so plain equality will do. The indices of `z` start at 1, and each saved
        // channel is row 1 of its own sound.
        EXPECT_EQ(sound.z[1][1], k == 0 ? 0.5f : -1.0f);
        EXPECT_EQ(sound.z[1][1000], k == 0 ? 0.5f : -1.0f);
    }

    // A rate chosen after Stop is the rate of the samples; the other toggles go off. Return in a field saves it.
    switchOn(me->rateToggles[8]);
    EXPECT_EQ(SoundRecorder_getSamplingFrequency(), 44100.0);
    EXPECT_FALSE(me->rateToggles[4]->set);
    GuiText_setString(me->rightName, "louder");
    Editor_raise(me);  // the window takes the keyboard, and then the field
    GuiApp_processWaitingEvents();
    GuiText_restoreFocus(me->rightName);
    GuiApp_processWaitingEvents();
    ASSERT_EQ(GuiText_getFocusedText(), me->rightName);
    GuiApp_handleKey(me->rightName, PlatformKey_return, 0, "\r", true);
    ASSERT_EQ(published.size(), 3u);
    EXPECT_EQ(published[2]->name.value_or(""), "louder");
    // The samples are not resampled, only read at another rate: the same 1000 now last about 0.023
    // s instead of 0.045 s.
    EXPECT_DOUBLE_EQ(published[2]->xmax - published[2]->xmin, 1000.0 / 44100.0);
    EXPECT_EQ(published[2]->z[1][500], -1.0f);
    // Switching a toggle off does not leave the recorder without a rate.
    XtVaSetValues(me->rateToggles[8], {{XmNset, false}});
    // The state is checked only after both the callback and a poll have run, so the test does not
    // fix which of them switches the toggle on again.
    GuiCallbackList_call(me->rateToggles[8], me->rateToggles[8]->valueChangedCallbacks, nullptr);
    SoundRecorder_poll(me);
    EXPECT_EQ(SoundRecorder_getSamplingFrequency(), 44100.0);
    EXPECT_TRUE(me->rateToggles[8]->set);
}

TEST_F(SoundRecorderTest, StopFixesTheLengthAtTheBufferAndReleasesTheInputEvenWhenStoppingFails) {
    SoundRecorder *me = open(1);
    ASSERT_NE(me, nullptr);
    SoundRecorder_record(me);
    // A full buffer: the progress bar at its end, the meters over the last 1000 frames.
    deliver(me->nmax, [&](long i) { return std::pair<int16_t, int16_t>(i >= me->nmax - 1000 ? -20000 : 30000, 0); });
    // Set by hand after the delivery, since `deliver` has already brought the position exactly to
    // the end of the buffer.
    fake.delivered = me->nmax + 5000;  // the driver counts beyond the buffer
    SoundRecorder_poll(me);
    EXPECT_EQ(me->progressScale->value, 1000);
    // The older 30000 must not show: this proves that the meter looks at the last 1000 frames
    // inside the buffer, even though the reported position lies 5000 beyond it.
    EXPECT_EQ(me->lastLeftMaximum, 20000);
    fake.stopFails = true;
    SoundRecorder_stopRecording(me);
    // The length is clipped to 2000000 frames, not the 2005000 that the driver claims; saving or
    // playing would otherwise read past the buffer.
    EXPECT_EQ(me->nsamp, me->nmax);
    EXPECT_FALSE(fake.open);
    // The device's own message comes first, and each layer above it adds a line.
    EXPECT_NE(shown.all().find("The device does not stop.\nAudio input not reset.\nCannot stop recording."),
              std::string::npos)
        << shown.all();
    // A failed stop still ends the recording, so the user can start again.
    EXPECT_FALSE(me->recording);
    EXPECT_TRUE(sensitive(me->recordButton));
    // The next recording starts afresh.
    fake.stopFails = false;
    SoundRecorder_record(me);
    EXPECT_EQ(fake.starts, 2);
    EXPECT_EQ(me->nsamp, 0);
    EXPECT_TRUE(fake.open);
    // Closing the window while recording releases the input.
    EXPECT_TRUE(Editor_doMenuCommand(me, "Close", ""));
    EXPECT_FALSE(fake.open);
    // The list is emptied by the destroy callback, so the command really destroyed the editor.
    EXPECT_TRUE(recorders.empty());
}

TEST_F(SoundRecorderTest, AFailingRecordIsShownAndStopStillReleases) {
    SoundRecorder *me = open(1);
    ASSERT_NE(me, nullptr);
    fake.startFails = true;
    SoundRecorder_record(me);
    EXPECT_EQ(shown.all(), "The device is busy.\nAudio input not opened.\nCannot record.\n");
    // After a failed start the window still looks as if it were recording: Stop is the button that
    // brings it back and closes the input.
    EXPECT_FALSE(sensitive(me->recordButton));
    EXPECT_TRUE(sensitive(me->stopButton));
    SoundRecorder_stopRecording(me);
    EXPECT_EQ(me->nsamp, 0);
    // The input is closed although it never opened.
    EXPECT_EQ(fake.closes, 1);
    // Nothing was recorded: nothing to play or save.
    EXPECT_FALSE(sensitive(me->playButton));
    SoundRecorder_saveLeftToList(me);
    EXPECT_TRUE(published.empty());
}

TEST_F(SoundRecorderTest, AMeterHoldsARedPeakAndLetsItSink) {
    SoundRecorder *me = open(2);
    ASSERT_NE(me, nullptr);
    // Feeds the meters directly, without an input, so the levels are exact.
    SoundRecorder_showMaxima(me, 32767, 10000);
    EXPECT_EQ(me->lastRightMaximum, 10000);
    // Red, yellow and green from the top down; the empty part of the right bar is grey.
    const PlatformImage left = GuiWidget_getWindow(me->leftMeter)->image();
    const PlatformImage right = GuiWidget_getWindow(me->rightMeter)->image();
    // With too few rows the levels probed below could fall on the border between two colours.
    ASSERT_GE(left.height, 100);
    auto pixel = [](const PlatformImage &image, double level) {
        // Level 32768 is the top row and 0 the bottom. In an image of 100 rows, 32000 falls on row
        // 2, 26500 on row 19 and 5000 on row 84. Level 0 would give row 100, one too far, hence
        // the clamp.
        const int row = std::clamp(int((1.0 - level / 32768.0) * image.height), 0, image.height - 1);
        return image.pixels[row * image.wordsPerRow + image.width / 2] & 0xFFFFFF;
    };
    // The limits are wide, so that the exact shades may change without breaking the test.
    auto isRed = [](uint32_t c) { return (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) < 80 && (c & 0xFF) < 80; };
    auto isYellow = [](uint32_t c) { return (c >> 16 & 0xFF) > 200 && (c >> 8 & 0xFF) > 200 && (c & 0xFF) < 80; };
    auto isGreen = [](uint32_t c) { return (c >> 16 & 0xFF) < 80 && (c >> 8 & 0xFF) > 100 && (c & 0xFF) < 80; };
    EXPECT_TRUE(isRed(pixel(left, 32000))) << std::hex << pixel(left, 32000);
    EXPECT_TRUE(isYellow(pixel(left, 26500))) << std::hex << pixel(left, 26500);
    EXPECT_TRUE(isGreen(pixel(left, 5000))) << std::hex << pixel(left, 5000);
    EXPECT_TRUE(isGreen(pixel(right, 5000)));
    EXPECT_EQ(pixel(right, 20000), 0xE5E5E5u);  // grey 0.9

    // Silence: the peak sinks by 2000000 / 22050 = 90.7 a call while above 30000, then falls at once.
    SoundRecorder_showMaxima(me, 0, 0);
    // The maximum is a whole number after each call: 32767 - 90.7 = 32676.3 is kept as 32676, and
    // the next call makes that 32585. The right peak of 10000 is not above 30000 and so drops to 0
    // at once.
    EXPECT_EQ(me->lastLeftMaximum, 32676);
    EXPECT_EQ(me->lastRightMaximum, 0);
    SoundRecorder_showMaxima(me, 0, 0);
    EXPECT_EQ(me->lastLeftMaximum, 32585);
    int calls = 2;
    // The limit of 100 ends the loop with a failure if the peak never sinks.
    while (me->lastLeftMaximum > 30000 && calls < 100)
        SoundRecorder_showMaxima(me, 0, 0), calls++;
    // Dropping the fraction makes each step 91 in effect: 30 calls leave 30037, still above the
    // limit, and the 31st leaves 29946.
    EXPECT_EQ(calls, 31);  // 32767 - 31 x 90.7 is below 30000
    SoundRecorder_showMaxima(me, 0, 0);
    EXPECT_EQ(me->lastLeftMaximum, 0);
}

TEST_F(SoundRecorderTest, TheFourFileTypesHoldTheRecordingAsSoxReadsThem) {
    if (!soundServer::isInstalled("sox"))
        GTEST_SKIP() << "no sox on this machine";
    TemporaryFolder folder;
    SoundRecorder *me = open(2);
    ASSERT_NE(me, nullptr);
    SoundRecorder_record(me);
    // Left runs from -16000 to 20963 and right from 0 to -10989, so nothing overflows. The value
    // changes with each frame and differs between the channels, so swapped channels, shifted
    // frames or a wrong byte order show up.
    deliver(1000, [](long i) { return std::pair<int16_t, int16_t>(int16_t(i * 37 - 16000), int16_t(-i * 11)); });
    SoundRecorder_stopRecording(me);
    // Chosen after the recording at 22050 Hz: the files must carry the new rate with the samples
    // unchanged.
    switchOn(me->rateToggles[3]);  // 16000 Hz
    struct Case {
        int type;
        const char *soxType;
    } cases[] = {{Melder_WAV, "wav"}, {Melder_AIFC, "aifc"}, {Melder_NEXT_SUN, "au"}, {Melder_NIST, "sph"}};
    // Channel 0 writes the left channel, 1 the right, and -1 both, interleaved in one stereo file.
    for (const Case &c : cases)
        for (int channel : {0, 1, -1}) {
            const std::string path = folder.path() + "/recording." + c.soxType;
            ASSERT_TRUE(SoundRecorder_writeAudioFile(me, MelderFile{path}, c.type, channel)) << Melder_getError();
            const std::string raw = folder.path() + "/read.raw";
            // sox turns every type into headerless 16-bit little-endian samples, so one comparison
            // serves all four whatever their own byte order.
            const std::string command = std::string("sox -t ") + c.soxType + " '" + path +
                                        "' -t raw -e signed-integer -b 16 -L '" + raw + "' 2>/dev/null";
            ASSERT_EQ(std::system(command.c_str()), 0) << command;
            std::ifstream file(raw, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            const size_t width = channel == -1 ? 2 : 1;
            // Two bytes a sample: 2000 bytes for one channel, 4000 for both.
            ASSERT_EQ(bytes.size(), 1000 * width * 2) << c.soxType << " " << channel;
            for (long i = 0; i < 1000; i++)
                for (size_t k = 0; k < width; k++) {
                    const size_t at = (size_t(i) * width + k) * 2;
                    // Each byte passes through uint8_t because a negative char would spread its
                    // sign over the high byte. Putting the value together by hand also makes the
                    // test independent of the machine's byte order.
                    const int16_t value = int16_t(uint8_t(bytes[at]) | uint8_t(bytes[at + 1]) << 8);
                    // The right channel is expected in a file of that channel alone, or as the
                    // second sample of a stereo frame.
                    const bool right = channel == 1 || k == 1;
                    ASSERT_EQ(value, right ? int16_t(-i * 11) : int16_t(i * 37 - 16000)) << c.soxType << " " << i;
                }
            // The raw file has been read by now and is reused for the text that sox prints.
            const std::string rate = "sox --i -r '" + path + "' > '" + raw + "'";
            ASSERT_EQ(std::system(rate.c_str()), 0);
            std::ifstream rateFile(raw);
            // Stays 0, and so fails the check, if sox prints no number.
            long samplingFrequency = 0;
            rateFile >> samplingFrequency;
            EXPECT_EQ(samplingFrequency, 16000);
        }
}

TEST_F(SoundRecorderTest, WithoutASoundDeviceThereIsNoRecorder) {
    if (!NoSoundDevice::isPossible())
        GTEST_SKIP() << "a sound card, or a leak checker that the drivers upset";
    NoSoundDevice none;
    // The fixture's fake input reports two channels; without this the recorder would open.
    SoundInput_setMaker(nullptr);
    EXPECT_EQ(open(1), nullptr);
    EXPECT_EQ(Melder_getError(), "No sound input devices available.\nSoundRecorder not created.\n");
}

/// A tone of `frequency` Hz at 44100 Hz.
std::vector<int16_t> tone(double seconds, double frequency, double amplitude) {
    // The amplitude must not exceed 32767, or the samples no longer fit. Six seconds make 264600
    // of them.
    std::vector<int16_t> samples(size_t(std::lround(seconds * 44100)));
    for (size_t i = 0; i < samples.size(); i++)
        samples[i] = int16_t(std::lround(amplitude * std::sin(2 * M_PI * frequency * double(i) / 44100)));
    return samples;
}

TEST_F(SoundRecorderTest, RecordsWhatTheSoundServerPlaysInMonoAndStereo) {
    if (!SoundServer::isInstalled())
        GTEST_SKIP() << "no pulseaudio and parec on this machine";
    // Declared before any recorder is opened and kept until the test ends, as both rounds play and
    // record through it.
    SoundServer server;
    ASSERT_TRUE(server.isReady()) << "the sound server did not start";
    SoundInput_setMaker(nullptr);
    // The same rate as the tone, so the expected frequency and the frame counts below need no
    // conversion.
    SoundRecorder_setSamplingFrequency(44100.0);
    for (int channels : {1, 2}) {
        SoundRecorder *me = open(channels);
        ASSERT_NE(me, nullptr) << Melder_getError();
        // Long enough to outlast the wait of 0.4 s and the loop's limit of 4 s. The samples stay
        // alive until playing has been stopped.
        const std::vector<int16_t> samples = tone(6.0, 440.0, 12000.0);
        ASSERT_TRUE(Platform_audioStartPlaying(samples.data(), long(samples.size()), 1, 44100));
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        SoundRecorder_record(me);
        // SoundRecorder_record reports a failure only by showing it, so the shown messages are
        // what tells whether it worked.
        ASSERT_TRUE(shown.all().empty()) << shown.all();
        int loudestShown = 0;
        const auto start = std::chrono::steady_clock::now();
        // The sound server may take a second to deliver the first input of a program.
        while (me->input->position() < long(0.6 * 44100) &&
               std::chrono::steady_clock::now() - start < std::chrono::seconds(4)) {
            GuiApp_runIdleWork();  // the recorder's work procedure
            // The meter is sampled over the whole loop, because a single look could come before
            // the first input arrived.
            loudestShown = std::max(loudestShown, me->lastLeftMaximum);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_GT(me->progressScale->value, 0);
        SoundRecorder_stopRecording(me);
        Platform_audioStop();
        EXPECT_NEAR(loudestShown, 12000, 600);
        // The loop aims at 0.6 s, or 26460 frames. The lower bound fails when it ran out of time
        // without enough input; the upper one leaves room for what arrives between the last look
        // and the stop.
        EXPECT_GT(me->nsamp, long(0.5 * 44100));
        EXPECT_LT(me->nsamp, long(0.8 * 44100));
        for (int channel = 0; channel < channels; channel++) {
            // Picks one channel out of the interleaved buffer: in stereo, channel 1 takes samples
            // 1, 3, 5 and so on.
            std::vector<int16_t> heard(size_t(me->nsamp));
            for (long i = 0; i < me->nsamp; i++)
                heard[size_t(i)] = me->buffer[size_t(i * channels + channel)];
            const HeardTone tone = listenForTone(heard, 3000);
            // The tone is played in mono, so both channels of a stereo recording must carry it.
            EXPECT_NEAR(tone.frequency, 440.0, 10.0) << channels << " channels, channel " << channel;
            EXPECT_NEAR(tone.peak, 12000, 400) << channels << " channels, channel " << channel;
        }
        // Closes this recorder before the next round opens one with another number of channels.
        Editor_forget(me);
    }
}

}  // namespace
