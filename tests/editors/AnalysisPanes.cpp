/*
 * Runs the analysis panes inside a small editor and checks what their menu commands, settings,
 * logs and redraws give for sounds whose answers can be worked out by hand. The fixture fills a
 * sound with a sine, opens the editor on it and then works mostly through menu commands, the way a
 * user or script would; results come back through the Info window text, the pending error text,
 * the public fields of the panes or the recorded drawing. The analysis preferences are shared by
 * the editors, so they are reset before each fixture test and a second editor can show what the
 * first one left behind. A last group of checks converts pane settings into analysis settings
 * without an editor.
 */
#include "Fixture.h"

#include "editors/AnalysisPanes.h"
#include "editors/SoundPane.h"
#include "graphics/Recording.h"
#include "support/Recorded.h"
#include "support/TemporaryFolder.h"
#include "sys/files/MelderFile.h"
#include "sys/files/Streams.h"
#include "sys/melder/Info.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// A sound pane above an analysis pane, with the analysis menus and the logs.
struct AnalysisEditor : FunctionEditor {
    // The order of these two members matters: members are constructed in the order of declaration,
    // and analyses receives a reference to wave.
    SoundPane wave{*this};
    AnalysisPanes analyses{*this, wave};
    SoundPane *soundPane() override { return &wave; }
    AnalysisPanes *analysisPanes() override { return &analyses; }
    void viewMenuItems() override {
        wave.viewMenuItems();
        analyses.viewMenuItems();
    }
    void buildMenus() override {
        FunctionEditor::buildMenus();
        analyses.logMenuItems();
        analyses.menus();
    }
    // The sound takes the upper half and the pulses are drawn over it in the same viewport and
    // world coordinates; the analyses take the lower half.
    void draw() override {
        const Graphics_ViewportScope whole(*graphics);
        (void)Graphics_setRelativeViewport(*graphics, 0.0, 1.0, 0.5, 1.0);
        wave.draw(-1.0, 1.0);
        analyses.drawPulses();
        // The halves are fractions of the whole drawing area, so the whole viewport has to come
        // back before the lower half is set.
        whole.restore();
        (void)Graphics_setRelativeViewport(*graphics, 0.0, 1.0, 0.0, 0.5);
        analyses.draw();
    }
};

class AnalysisPaneTest : public EditorTest {
protected:
    // Tests here change the static preferences through dialogs or directly. Without this reset
    // their outcome would depend on the order in which they run. Only the analysis preferences are
    // put back here, not those of the sound pane.
    void SetUp() override {
        EditorTest::SetUp();
        AnalysisPanes::preferences() = AnalysisPanePreferences();
    }
    /// Opens an editor on 0.1 sin (2 pi f t), its sound set before the settings are copied, as the sound editors do.
    AnalysisEditor *openSine(double duration, double frequency = 200.0) {
        Sound *s = sound(0.0, duration, 10000.0);
        // Samples count from 1 to nx, and channel 1 is the one filled. A frequency of 0 makes each
        // sample sin(0) = 0, which is how the tests below ask for a silent sound.
        for (long i = 1; i <= s->nx; i++)
            s->z[1][i] = static_cast<float>(
                0.1 * std::sin(2.0 * std::numbers::pi * frequency * Sampled_getXFromIndex(*s, static_cast<double>(i))));
        Owned<AnalysisEditor> editor = Thing_new<AnalysisEditor>();
        editor->wave.sound = s;
        editor->wave.takePreferences();
        editor->analyses.takePreferences();
        // Ownership of the editor moves into the window here, so from now on only the returned
        // pointer may be used. It is null if opening failed, and then nothing is added to the list
        // of editors.
        AnalysisEditor *me = FunctionEditor_openWindow(std::move(editor), GuiApp_getApplicationShell(), "sine", s);
        if (!me)
            return nullptr;
        editors.push_back(me);
        return me;
    }
    // Clearing the error first ensures that a message read afterwards comes from this command and
    // not from an earlier refusal. The arguments travel as one string, split at blanks; an
    // argument that itself has blanks needs quotes unless it is the last.
    bool run(FunctionEditor *me, const char *command, const char *arguments = "") {
        Melder_clearError();
        return Editor_doMenuCommand(me, command, arguments);
    }
    /// The texts of one redraw, in drawing order.
    static std::vector<std::string> textsOfRedraw(FunctionEditor *me) {
        Graphics &g = *me->graphics;
        // Whatever was recorded before is dropped, and recording is on only during the one redraw,
        // so the result holds the texts of this redraw alone.
        g.record.clear();
        g.recording = true;
        FunctionEditor_redraw(me);
        g.recording = false;
        std::vector<std::string> texts;
        forEachRecorded(g, [&](int opcode, std::span<const float> a) {
            if (opcode == Graphics_TEXT)
                texts.emplace_back(Graphics_recordedText(a));
        });
        // The texts have been copied into strings by now, so the record can be emptied without
        // touching the result.
        g.record.clear();
        return texts;
    }
};

TEST_F(AnalysisPaneTest, MeasuresPitchAndIntensityOfASine) {
    AnalysisEditor *me = openSine(1.0);
    ASSERT_TRUE(me);
    ASSERT_TRUE(run(me, "Move cursor to...", "0.5"));
    ASSERT_TRUE(run(me, "Get pitch")) << Melder_getError();
    // std::stod reads the number at the start of the Info text and stops at the unit, so the same
    // text can be checked for its value and then for its wording.
    EXPECT_NEAR(std::stod(Melder_getInfo()), 200.0, 0.1) << Melder_getInfo();
    EXPECT_NE(Melder_getInfo().find("Hz (interpolated pitch at CURSOR)"), std::string::npos) << Melder_getInfo();
    // Intensity is off by default: the query says how to switch it on.
    EXPECT_FALSE(run(me, "Get intensity"));
    EXPECT_NE(Melder_getError().find("First choose \"Show intensity\""), std::string::npos);
    ASSERT_TRUE(run(me, "Show intensity"));
    EXPECT_TRUE(GuiToggle_getState(me->analyses.intensityToggle));
    ASSERT_TRUE(run(me, "Select...", "0.2 0.8"));
    ASSERT_TRUE(run(me, "Get intensity")) << Melder_getError();
    // A sine of amplitude 0.1 has a mean square of 0.1 * 0.1 / 2 = 0.005. Divided by 4e-10 this is
    // 1.25e7, so about 70.97 dB is expected. The selection of 0.6 s holds 120 whole periods, so no
    // partial period disturbs the mean.
    EXPECT_NEAR(std::stod(Melder_getInfo()), 10.0 * std::log10(0.005 / 4e-10), 0.01) << Melder_getInfo();
    EXPECT_NE(Melder_getInfo().find("dB (mean-energy intensity in SELECTION)"), std::string::npos);
    ASSERT_TRUE(run(me, "Get first formant"));
    ASSERT_TRUE(run(me, "Voice report")) << Melder_getError();
    EXPECT_NE(Melder_getInfo().find("WARNING: some of the following measurements may be imprecise."),
              std::string::npos);
    ASSERT_TRUE(run(me, "Pulse listing"));
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the listing begins with its header.
    EXPECT_EQ(Melder_getInfo().rfind("Time_s\n", 0), 0u);
}

TEST_F(AnalysisPaneTest, ListingsGiveTheCursorOrEachFrameOfTheSelection) {
    AnalysisEditor *me = openSine(1.0);
    ASSERT_TRUE(run(me, "Show intensity"));
    // A line counts only once its newline has been seen; text after the last newline would be
    // dropped. The line counts below therefore also check that each listing ends its last line.
    const auto lines = [] {
        std::vector<std::string> result;
        std::string line;
        for (char c : Melder_getInfo())
            if (c == '\n')
                result.push_back(line), line.clear();
            else
                line += c;
        return result;
    };
    // Counts the frames whose centre lies in the closed range from t1 to t2. Frame i is centred at
    // x1 + (i - 1) * dx, and the comparison adds 1 or 0.
    const auto framesIn = [](const Sampled &frames, double t1, double t2) {
        long n = 0;
        for (long i = 1; i <= frames.nx; i++) {
            const double t = frames.x1 + (i - 1) * frames.dx;
            n += t >= t1 && t <= t2;
        }
        return n;
    };
    // Equal ends make a cursor instead of a selection, for which a listing has a header and a
    // single line at exactly the cursor time, whether or not a frame is centred there.
    ASSERT_TRUE(run(me, "Select...", "0.5 0.5"));
    ASSERT_TRUE(run(me, "Pitch listing")) << Melder_getError();
    std::vector<std::string> info = lines();
    ASSERT_EQ(info.size(), 2u) << Melder_getInfo();
    EXPECT_EQ(info[0], "Time_s   F0_Hz");
    // The time takes eight characters and the gap three, so the value starts at position 11; the
    // other checks of listed values rely on the same offset.
    EXPECT_EQ(info[1].substr(0, 11), "0.500000   ");
    EXPECT_NEAR(std::stod(info[1].substr(11)), 200.0, 0.1);
    ASSERT_TRUE(run(me, "Formant listing"));
    info = lines();
    ASSERT_EQ(info.size(), 2u) << Melder_getInfo();
    EXPECT_EQ(info[0], "Time_s   F1_Hz   F2_Hz   F3_Hz   F4_Hz");

    ASSERT_TRUE(run(me, "Select...", "0.2 0.8"));
    ASSERT_TRUE(run(me, "Pitch listing"));
    info = lines();
    // One header plus one line per frame in the selection. The frames are counted in the pane's
    // own analysis, so the expectation follows whatever time step was chosen.
    ASSERT_EQ(static_cast<long>(info.size()), 1 + framesIn(*me->analyses.pitch.data, 0.2, 0.8));
    for (size_t k = 1; k < info.size(); k++)
        EXPECT_NEAR(std::stod(info[k].substr(11)), 200.0, 0.5) << info[k];
    ASSERT_TRUE(run(me, "Intensity listing"));
    info = lines();
    EXPECT_EQ(info[0], "Time_s   Intensity_dB");
    ASSERT_EQ(static_cast<long>(info.size()), 1 + framesIn(*me->analyses.intensity.data, 0.2, 0.8));
    for (size_t k = 1; k < info.size(); k++)
        EXPECT_NEAR(std::stod(info[k].substr(11)), 10.0 * std::log10(0.005 / 4e-10), 0.1) << info[k];
    ASSERT_TRUE(run(me, "Formant listing"));
    EXPECT_EQ(static_cast<long>(lines().size()), 1 + framesIn(*me->analyses.formant.data, 0.2, 0.8));
}

TEST_F(AnalysisPaneTest, QueriesNeedTheRightRange) {
    AnalysisEditor *me = openSine(1.0);
    struct Case {
        const char *select, *command, *message;
    };
    // Each row sets its own selection first: two commands get a bare cursor where they need a
    // stretch of time, and one gets a stretch where it needs a cursor inside the spectrogram.
    for (const Case &c : {
             Case{"0.5 0.5", "Get minimum pitch", "Make a selection first."},
             Case{"0.2 0.3", "Get spectral power at cursor cross", "Click inside the spectrogram first."},
             Case{"0.5 0.5", "Move cursor to maximum pitch", "Empty selection."},
         }) {
        ASSERT_TRUE(run(me, "Select...", c.select));
        EXPECT_FALSE(run(me, c.command)) << c.command;
        EXPECT_NE(Melder_getError().find(c.message), std::string::npos) << c.command << ": " << Melder_getError();
    }
    ASSERT_TRUE(run(me, "Zoom...", "0.4 0.6"));
    // The selection starts at 0.3, before the window from 0.4 to 0.6, but ends inside it. With
    // only part of it visible, the query is refused instead of answering for that part.
    ASSERT_TRUE(run(me, "Select...", "0.3 0.5"));
    EXPECT_FALSE(run(me, "Get pitch"));
    EXPECT_NE(Melder_getError().find("Command ambiguous"), std::string::npos);
    // Beyond the longest analysis nothing is recomputed, so nothing of an earlier window may answer or be published.
    ASSERT_TRUE(run(me, "Show analyses...", "yes yes no yes no 0.5"));
    // The window is now 1.0 s long against a longest analysis of 0.5 s. The pitch measured in the
    // earlier, shorter window may still be around, which is what the four commands must not use.
    ASSERT_TRUE(run(me, "Show all"));
    for (const char *command :
         {"Get pitch", "Extract visible pitch contour", "Move cursor to minimum pitch", "Log 1"}) {
        EXPECT_FALSE(run(me, command)) << command;
        EXPECT_NE(Melder_getError().find("Window too long to show analyses."), std::string::npos) << command;
    }
    Melder_clearError();
}

TEST_F(AnalysisPaneTest, AHiddenAnalysisNamesTheMenuThatShowsIt) {
    AnalysisEditor *me = openSine(1.0);
    ASSERT_TRUE(run(me, "Show analyses...", "no no no no no 10.0"));
    struct Case {
        const char *select, *command, *message;
    };
    // The menu in the message depends on the command, not just on the analysis: both pitch rows
    // miss the same contour, yet one is sent to the Pitch menu and the other to the View menu. The
    // rows that need a stretch of time get 0.2 to 0.8, so that an empty selection cannot be the
    // reason for refusal.
    for (const Case &c : {
             Case{"0.5 0.5", "Get spectral power at cursor cross",
                  "No spectrogram is visible.\nFirst choose \"Show spectrogram\" from the Spectrum menu."},
             Case{"0.5 0.5", "Get pitch",
                  "No pitch contour is visible.\nFirst choose \"Show pitch\" from the Pitch menu."},
             Case{"0.2 0.8", "Move cursor to maximum pitch",
                  "No pitch contour is visible.\nFirst choose \"Show pitch\" from the View menu."},
             Case{"0.5 0.5", "Get intensity",
                  "No intensity contour is visible.\nFirst choose \"Show intensity\" from the Intensity menu."},
             Case{"0.5 0.5", "Get first formant",
                  "No formant contour is visible.\nFirst choose \"Show formants\" from the Formant menu."},
             Case{"0.2 0.8", "Pulse listing",
                  "No pulses are visible.\nFirst choose \"Show pulses\" from the Pulses menu."},
         }) {
        ASSERT_TRUE(run(me, "Select...", c.select));
        EXPECT_FALSE(run(me, c.command)) << c.command;
        EXPECT_NE(Melder_getError().find(c.message), std::string::npos) << c.command << ": " << Melder_getError();
    }
    Melder_clearError();
}

TEST_F(AnalysisPaneTest, ResetsSettingsThatAPreferencesFileGotWrong) {
    AnalysisPanePreferences &p = AnalysisPanes::preferences();
    // The bad values must be in place before the editor opens, because it copies the preferences
    // while opening. The casts make enum values outside the known choices, as a number read from a
    // file could.
    p.timeStepStrategy = static_cast<AnalysisTimeStepStrategy>(7);
    p.pitch.unit = static_cast<Pitch_Unit>(9);
    p.pitch.method = static_cast<PitchPane_Method>(3);
    p.pitch.maximumNumberOfCandidates = 1;
    p.pitch.floor = 0.0;
    p.intensity.averagingMethod = static_cast<Intensity_Averaging>(7);
    p.spectrogram.windowShape = static_cast<Spectrogram_Window>(6);
    p.formant.numberOfPoles = 0;
    AnalysisEditor *me = openSine(0.3);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->analyses.timeStepStrategy, AnalysisTimeStepStrategy::automatic);
    EXPECT_EQ(me->analyses.pitch.unit, Pitch_Unit::hertz);
    EXPECT_EQ(me->analyses.pitch.method, PitchPane_Method::autocorrelation);
    EXPECT_EQ(me->analyses.pitch.maximumNumberOfCandidates, 15);
    EXPECT_EQ(me->analyses.pitch.floor, 75.0);
    EXPECT_EQ(me->analyses.intensity.averagingMethod, Intensity_Averaging::energy);
    EXPECT_EQ(me->analyses.spectrogram.windowShape, Spectrogram_Window::gaussian);
    EXPECT_EQ(me->analyses.formant.numberOfPoles, 10);
    // The shared preferences are repaired too, not just the editor's copy; otherwise the bad
    // values would reach the next editor.
    EXPECT_EQ(p.timeStepStrategy, AnalysisTimeStepStrategy::automatic);
    EXPECT_EQ(p.pitch.unit, Pitch_Unit::hertz);
    ASSERT_TRUE(run(me, "Get pitch"));
}

TEST_F(AnalysisPaneTest, SettingsDialogsStoreIntoEditorAndPreferences) {
    AnalysisEditor *me = openSine(0.3);
    // The dialog asks for a number of formants, but the settings keep poles, two for each formant:
    // 5.5 becomes 11. Storing an integer this way keeps the half formant.
    ASSERT_TRUE(run(me, "Formant settings...", "5000 5.5 0.025 30 1"));
    EXPECT_EQ(me->analyses.formant.numberOfPoles, 11);
    EXPECT_EQ(AnalysisPanes::preferences().formant.numberOfPoles, 11);
    // The fourth argument asks for 1 candidate. The refusal must come before anything is stored,
    // so the earlier 15 is still there afterwards.
    EXPECT_FALSE(run(me, "Advanced pitch settings...", "0 0 no 1 0.03 0.45 0.01 0.35 0.14"));
    EXPECT_NE(Melder_getError().find("Maximum number of candidates must be greater than 1."), std::string::npos);
    EXPECT_EQ(me->analyses.pitch.maximumNumberOfCandidates, 15);
    // The window shape is quoted because it contains a blank and more arguments follow it.
    ASSERT_TRUE(run(me, "Advanced spectrogram settings...", "500 100 Fourier \"Hanning (sine-squared)\" yes 90 6 0.5"));
    EXPECT_EQ(me->analyses.spectrogram.windowShape, Spectrogram_Window::hanning);
    EXPECT_EQ(me->analyses.spectrogram.dynamicCompression, 0.5);
    ASSERT_TRUE(run(me, "Show analyses...", "no no no no no 5"));
    EXPECT_FALSE(GuiToggle_getState(me->analyses.pitchToggle));
    EXPECT_FALSE(GuiToggle_getState(me->analyses.spectrogramToggle));
    FunctionEditor_redraw(me);
    ASSERT_TRUE(run(me, "Sound autoscaling"));
    EXPECT_FALSE(me->wave.autoscaling);
    // A new editor starts with the last choices.
    AnalysisEditor *next = openSine(0.3);
    EXPECT_EQ(next->analyses.formant.numberOfPoles, 11);
    EXPECT_FALSE(next->analyses.pitch.show);
    EXPECT_FALSE(next->wave.autoscaling);
    EXPECT_FALSE(GuiToggle_getState(next->wave.autoscalingToggle));
    // The command is a toggle, so this second call turns autoscaling back on. The reset in this
    // fixture covers only the analysis preferences and would not undo the choice.
    ASSERT_TRUE(run(next, "Sound autoscaling"));
}

TEST_F(AnalysisPaneTest, DrawingKeepsPendingErrorsAndCopesWithShortAndSilentSounds) {
    AnalysisEditor *me = openSine(0.05, 0.0);  // silent, and too short for an intensity contour
    ASSERT_TRUE(run(me, "Show analyses...", "yes yes yes yes yes 5"));
    (void)Melder_error("The formula failed.");
    // With all analyses switched on, the redraw also tries the intensity that this sound is too
    // short for. The exact comparison that follows shows that the earlier message is neither
    // replaced, cleared nor added to.
    FunctionEditor_redraw(me);
    EXPECT_EQ(Melder_getError(), "The formula failed.\n");
    Melder_clearError();
    EXPECT_FALSE(me->analyses.intensity.data);
    // A part beyond the sound gives nothing, not the whole sound.
    EXPECT_FALSE(me->wave.extract(2.0, 3.0));
    // The part is clipped to the sound: the start of -1.0 becomes 0.0, while the end of 0.02 lies
    // inside and is kept.
    Owned<Sound> part = me->wave.extract(-1.0, 0.02);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->xmin, 0.0);
    EXPECT_EQ(part->xmax, 0.02);
}

TEST_F(AnalysisPaneTest, LabelsTheSoundPaneAndTheIntensityViewWhateverTheSignal) {
    // A constant signal shows its value in the middle of a range of 2, and no separate zero mark.
    struct Case {
        double value;
        long zeros;
    };
    // For a constant 0 the range runs from -1 to 1 and its middle label is itself the single
    // \"0\". For 0.5 it runs from -0.5 to 1.5, so \"0.5\" appears once and \"0\" does not,
    // although zero lies within the range.
    for (const Case &c : {Case{0.0, 1}, Case{0.5, 0}}) {
        AnalysisEditor *me = openSine(0.05, 0.0);
        ASSERT_TRUE(me);
        // The samples are overwritten in the open editor's sound, before the redraw that is
        // recorded.
        for (long i = 1; i <= me->wave.sound->nx; i++)
            me->wave.sound->z[1][i] = static_cast<float>(c.value);
        ASSERT_TRUE(run(me, "Select...", "0.01 0.02"));  // no cursor value in the margin
        const std::vector<std::string> texts = textsOfRedraw(me);
        EXPECT_EQ(std::ranges::count(texts, std::string("0")), c.zeros) << c.value;
        EXPECT_EQ(std::ranges::count(texts, std::string("0.5")), c.value == 0.5 ? 1 : 0) << c.value;
        close(me);
    }
    // A sound too short for an intensity contour still shows the ends of the intensity view, without a value.
    AnalysisEditor *me = openSine(0.05);
    ASSERT_TRUE(run(me, "Show intensity"));
    const std::vector<std::string> texts = textsOfRedraw(me);
    EXPECT_FALSE(me->analyses.intensity.data);
    EXPECT_EQ(std::ranges::count(texts, std::string("50 dB")), 1);
    EXPECT_EQ(std::ranges::count(texts, std::string("100 dB")), 1);
}

TEST_F(AnalysisPaneTest, LogLinesExpandTheirPlaceholders) {
    AnalysisEditor *me = openSine(2.0);
    struct Case {
        const char *format, *line;
    };
    std::string line;
    // A name between quotes is replaced, with the digits after a colon as its number of decimals:
    // 1.23456 with 3 gives 1.235. Without a colon the value gets 17 significant digits. A lone
    // quote, an unknown name and an empty pair stay as they are. Equal times make the duration
    // 0.00, and a request for 999 decimals yields 20.
    for (const Case &c :
         {Case{"no placeholders", "no placeholders"}, Case{"a'b", "a'b"}, Case{"'time:3' s", "1.235 s"},
          Case{"'time'", "1.2345600000000001"}, Case{"'foo' and ''", "'foo' and ''"},
          Case{"'editor$''tab$'x", "sine\tx"}, Case{"'dur:2' 't1:999'", "0.00 1.23456000000000010175"}}) {
        ASSERT_TRUE(me->analyses.expandLogFormat(c.format, 1, 1.23456, 1.23456, line)) << c.format;
        EXPECT_EQ(line, c.line) << c.format;
    }
    ASSERT_TRUE(run(me, "Move cursor to...", "0.5"));
    ASSERT_TRUE(me->analyses.expandLogFormat("pitch 'f0:2'", 1, 0.5, 0.5, line));
    EXPECT_EQ(line, "pitch 200.00");
    ASSERT_TRUE(run(me, "Show pitch"));  // off
    // A placeholder that needs a hidden analysis makes the whole expansion fail with a message,
    // unlike an unknown name, which is simply copied.
    EXPECT_FALSE(me->analyses.expandLogFormat("'f0'", 1, 0.5, 0.5, line));
    EXPECT_NE(Melder_getError().find("No pitch contour is visible."), std::string::npos);
    Melder_clearError();

    TemporaryFolder folder;
    // The blank in the file name makes the test depend on the quotes around the path in the
    // settings command.
    const std::string file = folder.path() + "/pitch log.txt";
    ASSERT_TRUE(run(
        me, "Log settings...",
        ("\"Log file only\" \"" + file + "\" \"at 'time:2'\" \"Info window only\" \"x\" \"y\" \"z\" \"w\"").c_str()))
        << Melder_getError();
    // Emptied so that the later check for an empty Info window proves that logging went to the
    // file only.
    Melder_clearInfo();
    ASSERT_TRUE(run(me, "Log 1"));
    ASSERT_TRUE(run(me, "Log 1"));
    // The second call appends instead of overwriting, and each logged line gets its own newline
    // though the format has none.
    EXPECT_EQ(MelderFile_readText(Melder_relativePathToFile(file)).value_or(""), "at 0.50\nat 0.50\n");
    EXPECT_EQ(Melder_getInfo(), "");
    ASSERT_TRUE(run(me, "Delete log file 1"));
    ASSERT_TRUE(run(me, "Delete log file 1"));  // a missing file is no error
    EXPECT_FALSE(MelderFile_readText(Melder_relativePathToFile(file)));
    Melder_clearError();
}

TEST(AnalysisPaneSettings, AskTheAnalysesForTheEditorsChoices) {
    struct Case {
        PitchPane_Method method;
        bool veryAccurate;
        Pitch_Method expected;
        double periodsPerWindow;
    };
    // The method and the accuracy together pick the analysis variant, but the periods per window
    // follow the method alone: 3 for autocorrelation and 1 for cross-correlation, accurate or not.
    for (const Case c : {Case{PitchPane_Method::autocorrelation, false, Pitch_Method::AC_HANNING, 3.0},
                         Case{PitchPane_Method::autocorrelation, true, Pitch_Method::AC_GAUSS, 3.0},
                         Case{PitchPane_Method::crossCorrelation, false, Pitch_Method::FCC_NORMAL, 1.0},
                         Case{PitchPane_Method::crossCorrelation, true, Pitch_Method::FCC_ACCURATE, 1.0}}) {
        PitchPaneSettings pane;
        pane.method = c.method, pane.veryAccurate = c.veryAccurate;
        const PitchSettings asked = pane.analysis(0.01);
        EXPECT_EQ(asked.method, c.expected) << static_cast<int>(c.method) << c.veryAccurate;
        EXPECT_EQ(asked.periodsPerWindow, c.periodsPerWindow);
        EXPECT_EQ(pane.periodsPerWindow(), c.periodsPerWindow);
        EXPECT_EQ(asked.timeStep, 0.01);
        EXPECT_EQ(asked.ceiling, 500.0);  // the editors' ceiling, not the commands' 600 Hz
        EXPECT_EQ(asked.voicingThreshold, 0.45);
    }
    FormantPaneSettings formant;
    formant.numberOfPoles = 11;
    // The reverse of what the formant dialog does: 11 poles are handed on as 11 / 2 = 5.5
    // formants.
    EXPECT_EQ(formant.analysis(0.0).numberOfFormants, 5.5);
    SpectrogramPaneSettings spectrogram;
    // The argument here is the length of the window, whereas for pitch it is the time step itself.
    // The steps follow by division: 2.0 / 1000 = 0.002 s and 5000 / 250 = 20 Hz.
    const SpectrogramSettings grid = spectrogram.analysis(2.0);
    EXPECT_DOUBLE_EQ(grid.timeStep, 0.002);      // 1000 frames over the window
    EXPECT_DOUBLE_EQ(grid.frequencyStep, 20.0);  // 250 bands up to 5000 Hz
    EXPECT_EQ(grid.windowShape, Spectrogram_Window::gaussian);
}

TEST_F(AnalysisPaneTest, PitchSettingsRefuseACeilingAtOrBelowTheFloor) {
    AnalysisEditor *me = openSine(0.3);
    ASSERT_TRUE(me);
    // Equal values are the edge case: a ceiling of 300 over a floor of 300 leaves no range and is
    // refused, and the ceiling of 500 stays in force. The method needs no quotes despite its
    // blanks, because it is the last argument.
    EXPECT_FALSE(run(me, "Pitch settings...", "300 300 Hertz Intonation (AC method)"));
    EXPECT_NE(Melder_getError().find("The pitch ceiling must lie above the pitch floor."), std::string::npos);
    EXPECT_EQ(me->analyses.pitch.ceiling, 500.0);
    ASSERT_TRUE(run(me, "Pitch settings...", "100 300 Hertz Voice analysis (CC method)")) << Melder_getError();
    EXPECT_EQ(me->analyses.pitch.ceiling, 300.0);
    EXPECT_EQ(me->analyses.pitch.method, PitchPane_Method::crossCorrelation);
    Melder_clearError();
}

}  // namespace
