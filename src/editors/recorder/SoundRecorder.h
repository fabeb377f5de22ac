#pragma once

// The sound recorder: a window that records mono or stereo 16-bit sound from the audio input into one buffer in
// memory, with a level meter per channel, a progress bar for the filled part of the buffer, a choice of sampling
// frequencies, and buttons to record, stop, play the recording and put it into the object list; its File menu writes
// the recording to sound files. The input fills the buffer on its own; a work procedure of the event loop polls it
// about every 10 ms for the meters and the progress bar and keeps the buttons in step with the state. A recording
// cannot be longer than the buffer; a new recording overwrites the last.

#include "editors/recorder/SoundInput.h"
#include "graphics/GraphicsScreen.h"
#include "gui/Editor.h"
#include "sys/files/MelderFile.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>

extern const ClassRecord classSoundRecorder;

/// The sampling frequencies of the toggles, in Hz.
inline constexpr std::array<double, 10> SoundRecorder_rates = {8000.0,      9800.0,  11025.0, 16000.0, 22050.0,
                                                               22254.54545, 24000.0, 32000.0, 44100.0, 48000.0};
/// Which of them are offered.
inline constexpr std::array<bool, 10> SoundRecorder_offered = {true,  false, true, true, true,
                                                               false, false, true, true, true};

struct SoundRecorder : Editor {
    THING_CLASS(SoundRecorder)

    int numberOfChannels = 1;  ///< 1 or 2, fixed at creation
    long workProcId = 0;
    long nsamp = 0;  ///< the frames of the last recording, fixed by Stop
    long nmax = 0;   ///< the frames that the buffer holds
    bool recording = false;
    int lastLeftMaximum = 0, lastRightMaximum = 0;  ///< the levels shown in the meters
    struct FreeSamples {
        void operator()(int16_t *samples) const { std::free(samples); }
    };
    std::unique_ptr<int16_t[], FreeSamples> buffer;  ///< numberOfChannels x nmax values, stereo frames left, right
    std::unique_ptr<SoundInputDevice> input;
    bool inputOpen = false;  ///< from Record until the input is closed

    GuiWidget *progressScale = nullptr, *recordButton = nullptr, *stopButton = nullptr, *playButton = nullptr,
              *closeButton = nullptr;
    GuiWidget *leftButton = nullptr, *rightButton = nullptr, *leftName = nullptr, *rightName = nullptr;
    std::array<GuiWidget *, 10> rateToggles{};  ///< null for the rates not offered
    GuiWidget *leftMeter = nullptr, *rightMeter = nullptr;
    Owned<GraphicsScreen> leftGraphics, rightGraphics;

    /// What the work procedure showed last, so that it touches the widgets only when something changes.
    std::chrono::steady_clock::time_point lastPoll{};
    int shownProgress = -1;
    int shownState = -1;

    ~SoundRecorder() override;
    bool hasEditMenu() const override { return false; }
    bool hasScriptMenu() const override { return false; }
    void buildMenus() override;
    void buildContents() override;
    void closeWindow() override;
};

/// Registers "SoundRecorder.bufferSize_MB" (4), "SoundRecorder.coupleSliders" (1), "SoundRecorder.mac.defaultDevice"
/// and "SoundRecorder.mac.defaultSource" (""), which only the first is used of. Start-up calls it once.
void SoundRecorder_prefs();
/// The size of the buffer of recorders made from now on, in megabytes (10^6 bytes).
int SoundRecorder_getBufferSizePref();
/// Stores the size clamped to 1 .. 1000 megabytes.
void SoundRecorder_setBufferSizePref(int megabytes);

/// The sampling frequency of every recorder, in Hz: 22050 at start; the toggles change it. Playing, saving and
/// writing use it as it is then, so a rate chosen after Stop relabels the recording.
double SoundRecorder_getSamplingFrequency();
/// What a sampling-frequency toggle does when it is switched on.
void SoundRecorder_setSamplingFrequency(double rate);

/// A new recorder window for 1 or 2 channels under `parent`, polling its input from now on; null, with the last
/// line "SoundRecorder not created.", when there is no input device, no stereo input for 2 channels, no memory for
/// 100000 frames, or no window.
[[nodiscard]] SoundRecorder *SoundRecorder_create(GuiWidget *parent, int numberOfChannels);

/// The size of the window that holds the meters, the toggles, the buttons and the name fields, in pixels.
void SoundRecorder_windowSize(int &width, int &height);

/// Record: forgets the last recording and starts filling the buffer from its start. A failure to start is shown,
/// ending in "Cannot record."; the recorder is then in the recording state all the same, and Stop releases the input.
void SoundRecorder_record(SoundRecorder *me);
/// Stop: when recording, fixes `nsamp` (the frames filled, at most `nmax`) and releases the input, even when
/// stopping it fails; a failure is shown, ending in "Cannot stop recording.".
void SoundRecorder_stopRecording(SoundRecorder *me);
/// Play: plays the recording at the current sampling frequency; nothing while recording or when it is empty.
void SoundRecorder_play(SoundRecorder *me);
/// One pass of the work procedure, whatever time it is: the buttons and toggles, and while recording the progress bar
/// and the meters over the last 1000 frames in the buffer.
void SoundRecorder_poll(SoundRecorder *me);
/// The meters' levels (0 .. 32768): a level above 30000 is held and sinks by 2000000 / rate per call.
void SoundRecorder_showMaxima(SoundRecorder *me, int leftMaximum, int rightMaximum);
/// Paints a meter's bar up to `level` (0 .. 32768): green up to 23000, yellow up to 30000, red above, light grey
/// over the rest.
void SoundRecorder_drawMeterBar(Graphics &graphics, int level);

/// Puts the left (or only) channel, or the right one, of the recording into the object list as a Sound at the
/// current sampling frequency, named by the channel's name field (samples are the 16-bit values / 32768). Nothing
/// when the recording is empty; a Sound that cannot be made is shown, ending in "You can still save to file.".
void SoundRecorder_saveLeftToList(SoundRecorder *me);
void SoundRecorder_saveRightToList(SoundRecorder *me);
/// Writes the recording as a 16-bit sound file of the type (Melder_WAV ...): a mono recording, or `channel` 0 (left)
/// or 1 (right) of a stereo one as a mono file, or with `channel` -1 both channels of a stereo recording. False,
/// ending in "Audio file not written.", when writing fails; a file that was there survives a failure.
[[nodiscard]] bool SoundRecorder_writeAudioFile(SoundRecorder *me, const MelderFile &file, int audioFileType,
                                                int channel);
