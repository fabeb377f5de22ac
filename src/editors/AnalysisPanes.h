#pragma once

// The analysis panes of the sound editors: the spectrogram, pitch, intensity and formant contours of the visible
// part of a sound, painted one over the other in one pane, and the pulses drawn over the sound pane. Each analysis
// has its settings (kept as preferences, so that a new editor starts with the last choices), its object computed for
// the window when it is shown and the window is at most `longestAnalysis` long, and its menu with extract and query
// commands; the panes also bring the two logs of measurements. The panes belong to the editor that shows them (the
// sound editor, the TextGrid editor with a sound) and take their samples from its sound pane.

#include "analysis/formant/Formant.h"
#include "analysis/formant/SoundToFormant.h"
#include "analysis/intensity/Intensity.h"
#include "analysis/intensity/SoundToIntensity.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/pulses/VoiceReport.h"
#include "analysis/spectrum/Spectrogram.h"
#include "analysis/tiers/PointProcess.h"

#include <string>

struct FunctionEditor;
struct GuiWidget;
struct SoundPane;

/// How the pitch, formant and intensity analyses space their frames; the codes are those of the preferences.
enum class AnalysisTimeStepStrategy : int {
    automatic = 1,      ///< each analysis's own step
    fixed = 2,          ///< `fixedTimeStep`
    viewDependent = 3,  ///< `numberOfTimeStepsPerView` over the window
};
/// What the pitch analysis is optimised for, with the codes of the preferences.
enum class PitchPane_Method : int {
    autocorrelation = 1,   ///< intonation
    crossCorrelation = 2,  ///< voice analysis
};
/// The spectrogram analyses, with the codes of the preferences.
enum class SpectrogramPane_Method : int {
    fourier = 1,
};

/// The defaults of the analyses come from their settings types; the editors' own choices (a pitch ceiling of 500
/// Hz, the spectrogram's steps per window) are named there too.
struct SpectrogramPaneSettings {
    static constexpr SpectrogramSettings standard{};
    bool show = true;
    double viewFrom = 0.0, viewTo = standard.maximumFrequency;  ///< Hz; the top is also the analysis's maximum
    double windowLength = standard.windowLength;                ///< s
    double dynamicRange = 70.0;                                 ///< dB
    long timeSteps = SpectrogramSettings::editorNumberOfTimeSteps,
         frequencySteps = SpectrogramSettings::editorNumberOfFrequencySteps;
    SpectrogramPane_Method method = SpectrogramPane_Method::fourier;
    Spectrogram_Window windowShape = standard.windowShape;
    bool autoscaling = true;
    double maximum = 100.0;           ///< dB/Hz
    double preemphasis = 6.0;         ///< dB/octave
    double dynamicCompression = 0.0;  ///< 0..1
    double cursor = 0.0;              ///< Hz: the frequency cursor

    /// The analysis of a window `duration` seconds long: `timeSteps` frames over it, `frequencySteps` bands up to
    /// the top of the view.
    SpectrogramSettings analysis(double duration) const;
};
struct SpectrogramPane : SpectrogramPaneSettings {
    Owned<Spectrogram> data;  ///< null until computed
};

struct PitchPaneSettings {
    static constexpr PitchSettings standard{};
    bool show = true;
    double floor = standard.floor, ceiling = PitchSettings::editorCeiling;  ///< Hz
    Pitch_Unit unit = Pitch_Unit::hertz;
    double viewFrom = 0.0, viewTo = 0.0;  ///< in the unit; an empty range means floor to ceiling
    PitchPane_Method method = PitchPane_Method::autocorrelation;
    bool veryAccurate = false;
    long maximumNumberOfCandidates = standard.maximumNumberOfCandidates;
    double silenceThreshold = standard.silenceThreshold, voicingThreshold = standard.voicingThreshold,
           octaveCost = standard.octaveCost, octaveJumpCost = standard.octaveJumpCost,
           voicedUnvoicedCost = standard.voicedUnvoicedCost;

    /// The analysis that these ask for, with this time step (0: automatic).
    PitchSettings analysis(double timeStep) const;
    /// The periods of the floor that a window holds: 3 for autocorrelation, 1 for cross-correlation.
    double periodsPerWindow() const;
};
struct PitchPane : PitchPaneSettings {
    Owned<Pitch> data;  ///< null until computed
};

struct IntensityPaneSettings {
    bool show = false;
    double viewFrom = 50.0, viewTo = 100.0;  ///< dB
    Intensity_Averaging averagingMethod = Intensity_Averaging::energy;
    bool subtractMeanPressure = IntensitySettings{}.subtractMean;

    /// The analysis with the pitch floor as its minimum pitch and an automatic time step.
    IntensitySettings analysis(double pitchFloor) const;
};
struct IntensityPane : IntensityPaneSettings {
    Owned<Intensity> data;  ///< null until computed
};

struct FormantPaneSettings {
    static constexpr FormantSettings standard{};
    bool show = true;
    double maximumFormant = standard.maximumFormant;                          ///< Hz
    long numberOfPoles = static_cast<long>(2.0 * standard.numberOfFormants);  ///< twice the number of formants
    double windowLength = standard.windowLength;                              ///< s
    double dynamicRange = 30.0;                                               ///< dB
    double dotSize = 1.0;                                                     ///< mm
    Formant_Method method = Formant_Method::burg;
    double preemphasisFrom = standard.preEmphasisFrom;  ///< Hz

    /// The analysis that these ask for, with this time step (0: automatic).
    FormantSettings analysis(double timeStep) const;
};
struct FormantPane : FormantPaneSettings {
    Owned<Formant> data;  ///< null until computed
};

struct PulsesPaneSettings {
    static constexpr PulseSettings standard{};
    bool show = true;
    double maximumPeriodFactor = standard.maximumPeriodFactor, maximumAmplitudeFactor = standard.maximumAmplitudeFactor;
};
struct PulsesPane : PulsesPaneSettings {
    Owned<PointProcess> data;  ///< null until computed
};

/// The settings of the five analyses without their objects: what the preferences hold.
struct AnalysisPanePreferences {
    double longestAnalysis = 10.0;  ///< s
    AnalysisTimeStepStrategy timeStepStrategy = AnalysisTimeStepStrategy::automatic;
    double fixedTimeStep = 0.01;  ///< s
    long numberOfTimeStepsPerView = 100;
    SpectrogramPaneSettings spectrogram;
    PitchPaneSettings pitch;
    IntensityPaneSettings intensity;
    FormantPaneSettings formant;
    PulsesPaneSettings pulses;
};

/// One of the two logs: where its line goes and what it says.
struct AnalysisLog {
    int toInfoWindow = 1, toLogFile = 1;
    std::string fileName;  ///< at most 259 bytes
    std::string format;    ///< at most 259 bytes
};

struct AnalysisPanes {
    FunctionEditor &editor;
    SoundPane &wave;  ///< where the samples come from

    double longestAnalysis = 10.0;  ///< s: analyses are computed only for a window at most this long
    AnalysisTimeStepStrategy timeStepStrategy = AnalysisTimeStepStrategy::automatic;
    double fixedTimeStep = 0.01;
    long numberOfTimeStepsPerView = 100;
    SpectrogramPane spectrogram;
    PitchPane pitch;
    IntensityPane intensity;
    FormantPane formant;
    PulsesPane pulses;
    GuiWidget *spectrogramToggle = nullptr, *pitchToggle = nullptr, *intensityToggle = nullptr,
              *formantToggle = nullptr, *pulsesToggle = nullptr;

    AnalysisPanes(FunctionEditor &owner, SoundPane &samples);
    AnalysisPanes(const AnalysisPanes &) = delete;
    AnalysisPanes &operator=(const AnalysisPanes &) = delete;

    /// Whether a contour or the spectrogram is shown, which takes the analysis pane (the pulses go over the sound).
    bool anyShown() const { return spectrogram.show || pitch.show || intensity.show || formant.show; }
    /// Takes the settings from the preferences; any setting out of its range (a preferences file may hold anything)
    /// is reset to its default, in the preference too. Forgets the analyses.
    void takePreferences();
    /// The settings become the preferences (the settings commands do this).
    void storePreferences() const;
    /// Forgets the five analysis objects.
    void forget();

    void computeSpectrogram();
    void computePitch();
    /// The pitch of the window, whether or not it is shown or current.
    void computePitchNow();
    void computeIntensity();
    void computeFormants();
    void computePulses();
    /// What the voice report asks for: the range and thresholds of the pitch settings, the factors of the pulses'.
    VoiceReportSettings voiceReportSettings() const;
    /// 1 for a cursor t1 = t2 (only with allowCursor), 2 for a selection t1..t2 inside the window; 0 with a message.
    [[nodiscard]] int getRange(bool allowCursor, double &t1, double &t2) const;

    /// The analysis pane in the current viewport.
    void draw();
    /// The pulses over the sound pane, in the current viewport.
    void drawPulses();

    /// The Spectrum, Pitch, Intensity, Formant and Pulses menus.
    void menus();
    /// Adds "Show analyses...", "Time step settings..." to the View menu.
    void viewMenuItems();
    /// Adds the log items to the Query menu.
    void logMenuItems();
    /// Writes the line of log 1 or 2; false with a message.
    [[nodiscard]] bool log(int which);
    /// The line that a log format gives for the range t1..t2 (range 1 a cursor); false with a message when a value
    /// that the format names cannot be had.
    [[nodiscard]] bool expandLogFormat(const std::string &format, int range, double t1, double t2,
                                       std::string &line) const;

    /// Registers the analysis settings and the logs; start-up calls it once.
    static void registerPreferences();
    /// The analysis settings as the preferences hold them (tests change them as a preferences file would).
    static AnalysisPanePreferences &preferences();
    /// The two logs and the two log scripts as the preferences hold them.
    static AnalysisLog &logPreferences(int which);
    static std::string &logScriptPreference(int which);  // 3 or 4
};
