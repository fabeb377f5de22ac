/*
 * Records sound into one memory buffer of fixed size, shows level meters and progress meanwhile,
 * and plays the result back. Creation claims an input device and the buffer before it opens the
 * window, then installs a work procedure that polls the recorder. Record lends the buffer to the
 * device, polling reads how far the device has come, and Stop settles the number of valid frames
 * and closes the device. Buttons, rate toggles and progress are brought up to date in the poll
 * alone, from the recorder's state. The sampling frequency and the preferred buffer size are
 * shared by all recorders.
 */
#include "editors/recorder/SoundRecorder.h"

#include "graphics/Primitives.h"
#include "gui/GuiApp.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "sound/audio/MelderAudio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

constinit const ClassRecord classSoundRecorder = ClassRecord::of<SoundRecorder, Editor>();

namespace {

struct Preferences {
    int bufferSize_MB = 4;
    int coupleSliders = 1;
    std::string defaultDevice, defaultSource;
} thePreferences;

double theSamplingFrequency = 22050.0;

constexpr int largestBufferSize_MB = 1000;
constexpr long smallestBuffer = 100000;  // frames: below this, no memory is no recorder
constexpr auto pollingInterval = std::chrono::milliseconds(10);
constexpr long meterFrames = 1000;  // the meters show the loudest of the latest this many frames

int clampedBufferSize(int megabytes) {
    return std::clamp(megabytes, 1, largestBufferSize_MB);
}

long rateOfDevice() {
    return long(theSamplingFrequency);  // 22254.54545 would be 22254
}

bool pollRecorder(SoundRecorder *me) {
    if (me->isForgotten())
        return false;  // the destructor takes the procedure away
    const auto now = std::chrono::steady_clock::now();
    // The work procedure may run far more often than the meters need; this lets through at most
    // one poll per 10 ms.
    if (now - me->lastPoll < pollingInterval)
        return false;
    me->lastPoll = now;
    EditorScope scope(*me);
    // Errors that were pending before are somebody else's.
    const bool errorBefore = Melder_hasError();
    SoundRecorder_poll(me);
    if (!errorBefore && Melder_hasError())
        Melder_flushError();
    return false;
}

/// The loudest absolute values of the channels in frames `from` .. `to` - 1 of the buffer; 32768 for -32768.
void maxima(const SoundRecorder &me, long from, long to, int &left, int &right) {
    // The samples are interleaved: in stereo, frame 3 has its left value at index 6 and its right
    // value at index 7. In mono `right` stays 0, and an empty range gives 0 for both.
    left = right = 0;
    const int16_t *samples = me.buffer.get();
    const long width = me.numberOfChannels;
    for (long i = from; i < to; i++) {
        left = std::max(left, std::abs(int(samples[i * width])));
        if (width == 2)
            right = std::max(right, std::abs(int(samples[i * width + 1])));
    }
}

}  // namespace

void SoundRecorder_prefs() {
    Resources_addInt("SoundRecorder.bufferSize_MB", thePreferences.bufferSize_MB);
    Resources_addInt("SoundRecorder.coupleSliders", thePreferences.coupleSliders);
    Resources_addString("SoundRecorder.mac.defaultDevice", thePreferences.defaultDevice);
    Resources_addString("SoundRecorder.mac.defaultSource", thePreferences.defaultSource);
}

int SoundRecorder_getBufferSizePref() {
    return thePreferences.bufferSize_MB;
}

void SoundRecorder_setBufferSizePref(int megabytes) {
    thePreferences.bufferSize_MB = clampedBufferSize(megabytes);
}

double SoundRecorder_getSamplingFrequency() {
    return theSamplingFrequency;
}

void SoundRecorder_setSamplingFrequency(double rate) {
    theSamplingFrequency = rate;
}

SoundRecorder::~SoundRecorder() {
    // The order matters: the input and playback both use `buffer`, so both are ended before it is
    // freed, and the work procedure holds a bare pointer to this recorder, so it has to go too.
    SoundRecorder_stopRecording(this);
    MelderAudio_stopPlayback(false);
    if (workProcId)
        GuiApp_removeWorkProc(workProcId);
    if (input && inputOpen)
        input->close();  // whatever a failed Stop left open
    inputOpen = false;
    input.reset();  // before the buffer that it may still fill
    buffer.reset();
}

void SoundRecorder::closeWindow() {
    SoundRecorder_stopRecording(this);
    Editor::closeWindow();
}

// Until the window opens, `me` owns the recorder and a failure simply returns; after that the
// window system has it, and a failure has to go through `Editor_forget`. Each failure puts a
// general message on top of the specific one.
SoundRecorder *SoundRecorder_create(GuiWidget *parent, int numberOfChannels) {
    Owned<SoundRecorder> me = Thing_new<SoundRecorder>();
    auto fail = [] { return Melder_errorNull("SoundRecorder not created."); };
    me->input = SoundInput_make();
    const int channels = me->input->maximumNumberOfChannels();
    if (channels < 1) {
        Melder_error("No sound input devices available.");
        return fail();
    }
    if (numberOfChannels == 2 && channels < 2) {
        Melder_error("Your computer does not support stereo sound input.");
        return fail();
    }
    me->numberOfChannels = numberOfChannels == 2 ? 2 : 1;
    // Clamped again here, because a value that came in through the resources did not pass the
    // setter.
    thePreferences.bufferSize_MB = clampedBufferSize(thePreferences.bufferSize_MB);
    // A frame takes 2 bytes per channel: 4 MB gives 2,000,000 frames in mono, about 90 seconds at
    // 22050 Hz, and 1,000,000 in stereo.
    me->nmax = long(thePreferences.bufferSize_MB) * 1000000L / (me->numberOfChannels * 2L);
    for (;;) {
        // Pages that the input has not reached yet take no memory.
        me->buffer.reset(static_cast<int16_t *>(std::calloc(size_t(me->numberOfChannels) * size_t(me->nmax), 2)));
        if (me->buffer)
            break;
        // The size is tested after a failed attempt, so one attempt below the limit is still made:
        // 2,000,000 frames are halved down to 125,000, then 62,500, and only if that fails too is
        // there no recorder.
        if (me->nmax < smallestBuffer) {
            Melder_error("Out of memory: no room for a sound buffer of {} frames.", me->nmax);
            return fail();
        }
        me->nmax /= 2;
    }
    int width, height;
    SoundRecorder_windowSize(width, height);
    // The move empties `me`; from here on only the bare pointer is used.
    SoundRecorder *recorder =
        Editor_openWindow(std::move(me), parent, 100, 100, width, height, "SoundRecorder", nullptr);
    if (!recorder)
        return fail();
    auto forget = [recorder, &fail] {
        Editor_forget(recorder);
        return fail();
    };
    auto meterGraphics = [](GuiWidget *meter) -> Owned<GraphicsScreen> {
        PlatformControl *area = meter ? GuiWidget_getWindow(meter) : nullptr;
        if (!area)
            return Melder_error("The meter has no window.");
        Owned<GraphicsScreen> graphics = Graphics_createForDrawingArea(*area);
        if (graphics) {
            GraphicsScreen_followDrawingArea(*graphics);
            // The vertical axis runs in sample units, so a level can be drawn without scaling.
            Graphics_setWindow(*graphics, 0.0, 1.0, 0.0, 32768.0);
            SoundRecorder_drawMeterBar(*graphics, 0);
        }
        return graphics;
    };
    recorder->leftGraphics = meterGraphics(recorder->leftMeter);
    if (!recorder->leftGraphics)
        return forget();
    if (recorder->numberOfChannels == 2) {
        recorder->rightGraphics = meterGraphics(recorder->rightMeter);
        if (!recorder->rightGraphics)
            return forget();
    }
    // Sets the buttons and toggles right before the first run of the work procedure.
    SoundRecorder_poll(recorder);
    recorder->workProcId = GuiApp_addWorkProc([recorder] { return pollRecorder(recorder); });
    return recorder;
}

void SoundRecorder_record(SoundRecorder *me) {
    if (me->recording)
        return;
    // The previous recording is given up here, as the input fills the same buffer from its start.
    me->nsamp = 0;
    me->recording = true;
    // Otherwise a red peak held from the previous recording would sink on into this one.
    me->lastLeftMaximum = me->lastRightMaximum = 0;
    me->inputOpen = true;  // also when starting fails: Stop releases what was opened
    if (!me->input->start(me->buffer.get(), me->nmax, me->numberOfChannels, rateOfDevice())) {
        Melder_error("Audio input not opened.");
        Melder_flushError("Cannot record.");
    }
    SoundRecorder_poll(me);
}

void SoundRecorder_stopRecording(SoundRecorder *me) {
    // Makes repeated calls harmless: closing the window stops the recording, and the destructor
    // then asks again.
    if (!me->recording)
        return;
    // Cleared early, so that the poll at the end shows the idle buttons.
    me->recording = false;
    long n = me->input->position();
    if (!me->input->stop())
        Melder_error("Audio input not reset.");
    // A device that could not tell its position (-1), or had nothing yet, is asked again now that
    // it has stopped.
    if (n <= 0)
        n = me->input->position();  // what the input delivered until it stopped
    // Whatever went wrong, the recording is no longer than the buffer, and the input is free for the next Record.
    me->nsamp = std::clamp(n, 0L, me->nmax);
    me->input->close();
    me->inputOpen = false;
    if (Melder_hasError())
        Melder_flushError("Cannot stop recording.");
    if (!me->isForgotten())
        SoundRecorder_poll(me);
}

void SoundRecorder_play(SoundRecorder *me) {
    if (me->recording || me->nsamp < 1)
        return;
    if (!Melder_play16(me->buffer.get(), rateOfDevice(), me->nsamp, me->numberOfChannels, nullptr))
        Melder_flushError();
}

void SoundRecorder_poll(SoundRecorder *me) {
    if (me->isForgotten() || !me->recordButton)
        return;
    // The buttons: 1 recording, 2 idle with a recording, 0 idle without.
    const int state = me->recording ? 1 : me->nsamp >= 1 ? 2 : 0;
    // The widgets are touched only when the state changes, not at every poll.
    if (state != me->shownState) {
        me->shownState = state;
        GuiWidget_setSensitive(me->recordButton, !me->recording);
        GuiWidget_setSensitive(me->stopButton, me->recording);
        GuiWidget_setSensitive(me->playButton, state == 2);
        GuiWidget_setSensitive(me->leftButton, state == 2);
        if (me->rightButton)
            GuiWidget_setSensitive(me->rightButton, state == 2);
        for (GuiWidget *toggle : me->rateToggles)
            if (toggle)
                GuiWidget_setSensitive(toggle, !me->recording);
    }
    // The frequency is shared, so a change made elsewhere shows up here at the next poll. A
    // frequency that equals no entry of the table leaves all toggles off.
    for (size_t i = 0; i < me->rateToggles.size(); i++) {
        GuiWidget *toggle = me->rateToggles[i];
        const bool on = SoundRecorder_rates[i] == theSamplingFrequency;
        if (toggle && toggle->set != on)
            GuiToggle_setState(toggle, on, false);
    }
    if (!me->recording)
        return;  // the meters stay as last drawn
    // A position of -1 counts as 0 frames, which gives silent meters and no progress.
    const long n = std::clamp(me->input->position(), 0L, me->nmax);
    int left, right;
    // At 5000 frames this looks at 4000 .. 4999; at 250 frames, at 0 .. 249.
    maxima(*me, std::max(0L, n - meterFrames), n, left, right);
    // In thousandths of the buffer: 500,000 of 2,000,000 frames gives 250. The scale is thus set
    // only when a whole step has been made.
    const int progress = int(double(n) / double(me->nmax) * 1000.0);
    if (progress != me->shownProgress) {
        me->shownProgress = progress;
        GuiScale_setValue(me->progressScale, progress);
    }
    SoundRecorder_showMaxima(me, left, right);
}

void SoundRecorder_showMaxima(SoundRecorder *me, int leftMaximum, int rightMaximum) {
    auto follow = [](int last, int level, GraphicsScreen *graphics) {
        if (last > 30000) {
            // A peak in the red is held, and sinks slowly.
            const int decayed = int(double(last) - 2000000.0 / theSamplingFrequency);
            level = std::max(level, decayed);
        }
        if (graphics && level != last)
            SoundRecorder_drawMeterBar(*graphics, level);
        return level;
    };
    me->lastLeftMaximum = follow(me->lastLeftMaximum, leftMaximum, me->leftGraphics.get());
    if (me->numberOfChannels == 2)
        me->lastRightMaximum = follow(me->lastRightMaximum, rightMaximum, me->rightGraphics.get());
}

// Paints the full height each time, so nothing needs erasing first. Level 31000 gives green up to
// 23000, yellow up to 30000, red up to 31000 and grey from there to 32768.
void SoundRecorder_drawMeterBar(Graphics &graphics, int level) {
    const double top = 32768.0, y = std::clamp(double(level), 0.0, top);
    Graphics_setGrey(graphics, 0.9);
    Graphics_paintRectangle(graphics, 0.0, 1.0, y, top);
    Graphics_setColour(graphics, Graphics_GREEN);
    Graphics_paintRectangle(graphics, 0.0, 1.0, 0.0, std::min(y, 23000.0));
    if (y > 23000.0) {
        Graphics_setColour(graphics, Graphics_YELLOW);
        Graphics_paintRectangle(graphics, 0.0, 1.0, 23000.0, std::min(y, 30000.0));
    }
    if (y > 30000.0) {
        Graphics_setColour(graphics, Graphics_RED);
        Graphics_paintRectangle(graphics, 0.0, 1.0, 30000.0, y);
    }
    // Leaves the pen black for whatever is drawn next in these graphics.
    Graphics_setColour(graphics, Graphics_BLACK);
    Graphics_flushDrawing(graphics);
}
