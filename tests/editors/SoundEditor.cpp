/*
 * Drives the sound editor through its menu commands, given as text the way a script line would
 * give them, and checks both the edited sound and the editor's selection, window and error
 * message. A test makes a sound, opens an editor on it with edit and sends commands with run, so
 * the order of the commands is part of what is tested. The Sound clipboard is shared by the
 * editors: what one of them copies, another can paste. Other tests write a selection to a file and
 * read it back, compare it with what sox cuts out, or view a LongSound.
 */
#include "Fixture.h"

#include "editors/SoundEditor.h"
#include "platform/Control.h"
#include "sound/files/LongSound.h"
#include "sound/files/SoundFiles.h"
#include "support/SoundServer.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

class SoundEditorTest : public EditorTest {
protected:
    // The pane preferences are reached without an editor, so they outlast the editors of one test.
    // Putting back default values here keeps the formant and spectrogram settings that one test
    // makes from reaching the next.
    void SetUp() override {
        EditorTest::SetUp();
        AnalysisPanes::preferences() = AnalysisPanePreferences();
    }
    // Returns null when the editor cannot be made, and only registers a real one in the fixture's
    // list, so callers that go on to use the pointer check it first.
    SoundEditor *edit(Data *data) {
        SoundEditor *me = SoundEditor_create(GuiApp_getApplicationShell(), "Sound test", data);
        if (me)
            editors.push_back(me);
        return me;
    }
    /// A ramp of 1000 samples at 10 kHz: sample i holds i.
    Sound *ramp() {
        // 0.1 s at 10 kHz gives the 1000 samples. Whole numbers of this size are exact in a float,
        // so the tests can compare samples with EXPECT_EQ and read from a value where the sample
        // came from.
        Sound *s = sound(0.0, 0.1, 10000.0);
        for (long i = 1; i <= s->nx; i++)
            s->z[1][i] = static_cast<float>(i);
        return s;
    }
    // Clears the error before the command runs, so that a message read afterwards comes from this
    // command and not from an earlier refusal.
    bool run(Editor *me, const char *command, const char *arguments = "") {
        Melder_clearError();
        return Editor_doMenuCommand(me, command, arguments);
    }
};

TEST_F(SoundEditorTest, CutsAndPastesSamplesWithUndo) {
    Sound *s = ramp();
    SoundEditor *me = edit(s);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->minimum, 1.0);
    EXPECT_EQ(me->maximum, 1000.0);
    // Sample i lies at (i - 0.5) * 0.1 ms. Sample 100 at 9.95 ms falls just before the selection,
    // 101 at 10.05 ms is the first inside and 200 at 19.95 ms the last.
    ASSERT_TRUE(run(me, "Select...", "0.01 0.02"));  // samples 101..200
    ASSERT_TRUE(run(me, "Cut"));
    ASSERT_TRUE(SoundEditor_clipboard());
    EXPECT_EQ(SoundEditor_clipboard()->nx, 100);
    EXPECT_EQ(SoundEditor_clipboard()->z[1][1], 101.0f);
    EXPECT_NEAR(SoundEditor_clipboard()->xmax, 0.01, 1e-15);
    EXPECT_EQ(s->nx, 900);
    EXPECT_NEAR(s->xmax, 0.09, 1e-15);
    // The old sample 201 has moved up to place 101: the cut closes the gap instead of filling it
    // with silence.
    EXPECT_EQ(s->z[1][101], 201.0f);
    // The selection shrinks to a cursor where the cut began. The paste below relies on this, as it
    // inserts at that cursor and so rebuilds the ramp exactly.
    EXPECT_NEAR(me->selectionStart, 0.01, 1e-15);
    EXPECT_EQ(me->selectionStart, me->selectionEnd);
    EXPECT_FALSE(me->group);
    EXPECT_NEAR(me->tmax, 0.09, 1e-15);
    ASSERT_TRUE(run(me, "Paste after selection"));
    EXPECT_EQ(s->nx, 1000);
    for (long i = 1; i <= 1000; i++)
        ASSERT_EQ(s->z[1][i], static_cast<float>(i)) << i;
    EXPECT_NEAR(me->selectionEnd - me->selectionStart, 0.01, 1e-15);
    // One undo takes back one command: the cut before the paste stays in force, which is why 900
    // samples are expected and not 1000.
    Editor_undo(me);  // the paste goes
    EXPECT_EQ(s->nx, 900);
    EXPECT_NEAR(me->tmax, 0.09, 1e-15);
    // Cutting everything is refused and changes nothing.
    ASSERT_TRUE(run(me, "Select...", "0 1"));
    EXPECT_FALSE(run(me, "Cut"));
    EXPECT_NE(Melder_getError().find("You cannot cut all of the signal away"), std::string::npos);
    EXPECT_EQ(s->nx, 900);
    Melder_clearError();
}

TEST_F(SoundEditorTest, PasteRefusesAnotherSamplingFrequencyAndBringsTheWindowIntoTheNewDomain) {
    Sound *other = sound(0.0, 0.1, 8000.0);
    SoundEditor *source = edit(other);
    ASSERT_TRUE(run(source, "Select...", "0.01 0.02"));
    ASSERT_TRUE(run(source, "Copy selection to Sound clipboard"));
    Sound *s = sound(10.0, 11.0, 1000.0);
    SoundEditor *me = edit(s);
    // The clipboard holds samples at 8000 Hz from the other editor, and this sound has 1000 Hz.
    EXPECT_FALSE(run(me, "Paste after selection"));
    EXPECT_NE(Melder_getError().find("sampling frequency of clipboard does not match"), std::string::npos);
    Melder_clearError();
    Sound *same = sound(0.0, 0.2, 1000.0);
    SoundEditor *copier = edit(same);
    ASSERT_TRUE(run(copier, "Select...", "0.05 0.1"));
    ASSERT_TRUE(run(copier, "Copy selection to Sound clipboard"));
    // After the paste the domain starts at 0 and is about one second long, so a window at 10.2 to
    // 10.4 s would lie wholly outside it. The checks below ask for a window that is inside the new
    // domain and not empty.
    ASSERT_TRUE(run(me, "Zoom...", "10.2 10.4"));
    ASSERT_TRUE(run(me, "Paste after selection"));
    EXPECT_EQ(s->xmin, 0.0);
    EXPECT_LE(me->windowEnd, me->tmax);
    EXPECT_GE(me->windowStart, me->tmin);
    EXPECT_LT(me->windowStart, me->windowEnd);
}

TEST_F(SoundEditorTest, ExtractsWritesAndReports) {
    SoundEditor *me = edit(ramp());
    std::vector<std::string> names;
    // The callback writes into names by reference, so names has to outlive the commands that
    // publish. The cast to Sound holds because the two commands below extract sounds.
    Editor_setPublishCallback(me, [&names](Editor &, Owned<Data> object) {
        names.push_back(object->name.value_or("(none)") + " " + std::to_string(static_cast<Sound &>(*object).nx));
    });
    ASSERT_TRUE(run(me, "Select...", "0.01 0.02"));
    ASSERT_TRUE(run(me, "Extract sound selection (time from 0)"));
    ASSERT_TRUE(run(me, "Extract windowed sound selection...", "piece Hanning 1 yes"));
    // The plain extraction publishes a sound without a name. The windowed one takes its name from
    // the first argument, and both hold the 100 selected samples.
    EXPECT_EQ(names, (std::vector<std::string>{"(none) 100", "piece 100"}));
    TemporaryFolder folder;
    const std::string path = folder.path() + "/part.wav";
    ASSERT_TRUE(run(me, "Write sound selection to WAV file...", path.c_str())) << Melder_getError();
    Owned<Sound> back = Sound_readFromSoundFile(Melder_relativePathToFile(path));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nx, 100);
    ASSERT_TRUE(run(me, "Formant settings...", "5500 5 0.025 30 1"));
    // The last two arguments, 6 and 0.5, come back in the report as the pre-emphasis and the
    // dynamic compression.
    ASSERT_TRUE(run(me, "Advanced spectrogram settings...", "1000 250 Fourier Gaussian yes 100 6 0.5"));
    ASSERT_TRUE(run(me, "Settings report"));
    const std::string &report = Melder_getInfo();
    EXPECT_NE(report.find("Data class: Sound\n"), std::string::npos);
    EXPECT_NE(report.find("Spectrogram dynamicCompression: 0.5\n"), std::string::npos) << report;
    EXPECT_NE(report.find("Spectrogram pre-emphasis: 6 dB/octave\n"), std::string::npos);
    EXPECT_NE(report.find("Pitch unit: Hertz\n"), std::string::npos) << report;
    // Zero crossings: the ramp has none, so nothing moves.
    ASSERT_TRUE(run(me, "Move cursor to nearest zero crossing"));
    ASSERT_TRUE(run(me, "Set selection to zero"));
    ASSERT_TRUE(run(me, "Reverse selection"));
}

TEST_F(SoundEditorTest, TheSelectionWrittenAsWavHoldsTheSamplesThatSoxTrimsOut) {
    if (!soundServer::isInstalled("sox"))
        GTEST_SKIP() << "no sox on this machine";
    TemporaryFolder folder;
    const std::string whole = folder.path() + "/whole.wav", part = folder.path() + "/part.wav",
                      trimmed = folder.path() + "/trimmed.wav";
    Sound *s = sound(0.0, 0.1, 10000.0);
    for (long i = 1; i <= s->nx; i++)
        s->z[1][i] = static_cast<float>(0.5 * std::sin(0.37 * static_cast<double>(i)));
    ASSERT_TRUE(Sounds_writeToAudioFile16(*s, nullptr, Melder_relativePathToFile(whole), 3));
    // The editor works on the samples as the file holds them.
    Owned<Sound> quantized = Sound_readFromSoundFile(Melder_relativePathToFile(whole));
    // The equal length matters for the loop below, which indexes both sounds by the length of s.
    ASSERT_TRUE(quantized && quantized->nx == s->nx);
    for (long i = 1; i <= s->nx; i++)
        s->z[1][i] = quantized->z[1][i];
    SoundEditor *me = edit(s);
    // Sample i lies at 0.05 ms + (i - 1) 0.1 ms: 0.0123 .. 0.0456 s holds samples 124 .. 456, which sox counts
    // from 0 as 123 on, 333 of them.
    ASSERT_TRUE(run(me, "Select...", "0.0123 0.0456"));
    ASSERT_TRUE(run(me, "Write sound selection to WAV file...", part.c_str())) << Melder_getError();
    // The suffix s makes sox count in samples instead of seconds, so no rounding of times enters
    // the comparison. The quotes keep a path with spaces in one piece.
    const std::string command = "sox '" + whole + "' '" + trimmed + "' trim 123s 333s";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    Owned<Sound> ours = Sound_readFromSoundFile(Melder_relativePathToFile(part));
    Owned<Sound> theirs = Sound_readFromSoundFile(Melder_relativePathToFile(trimmed));
    ASSERT_TRUE(ours && theirs);
    ASSERT_EQ(ours->nx, 333);
    ASSERT_EQ(theirs->nx, 333);
    for (long i = 1; i <= 333; i++)
        ASSERT_EQ(ours->z[1][i], theirs->z[1][i]) << "sample " << i;
    close(me);
}

TEST_F(SoundEditorTest, ViewsALongSoundOnItsFirstThirtySeconds) {
    TemporaryFolder folder;
    const std::string path = folder.path() + "/long.wav";
    // 40 s is longer than the 30 s the editor first shows, so the window has to end before the
    // sound does.
    Owned<Sound> source = Sound_createSimple(0.0, 40.0, 1000.0);
    ASSERT_TRUE(Sounds_writeToAudioFile16(*source, nullptr, Melder_relativePathToFile(path), 3));
    Owned<LongSound> longSound = LongSound_open(Melder_relativePathToFile(path));
    ASSERT_TRUE(longSound);
    SoundEditor *me = edit(longSound.get());
    ASSERT_TRUE(me);
    EXPECT_EQ(me->windowStart, 0.0);
    EXPECT_EQ(me->windowEnd, 30.0);
    // Typing in an editor of the same object reaches the viewer as a data change, which only redraws.
    me->dataChanged();
    // A LongSound can be viewed and copied from, but Cut is refused.
    EXPECT_FALSE(run(me, "Cut"));
    ASSERT_TRUE(run(me, "Select...", "1 2"));
    ASSERT_TRUE(run(me, "Copy selection to Sound clipboard"));
    EXPECT_EQ(SoundEditor_clipboard()->nx, 1000);
    // Writing the selection over the file that is being viewed would destroy it.
    EXPECT_FALSE(run(me, "Write sound selection to WAV file...", path.c_str()));
    Melder_clearError();
    ASSERT_TRUE(run(me, "Settings report"));
    // Closed while longSound, which the test owns and the editor was given by pointer, still
    // exists.
    close(me);
}

/// A look at the editor on real speech, when there is some: with LIRBO_LOOK_DIR set, the drawing is saved there.
TEST_F(SoundEditorTest, DrawsRealSpeech) {
    const char *speech = "/usr/share/pocketsphinx/test/data/librivox/sense_and_sensibility_01_austen_64kb-0870.wav";
    if (!std::filesystem::exists(speech))
        GTEST_SKIP() << "no speech installed";
    // Holds warnings back until the end of the test, when the object goes out of scope.
    Melder_warningOff warningsOff;
    Owned<Sound> s = Sound_readFromSoundFile(Melder_relativePathToFile(speech));
    ASSERT_TRUE(s);
    SoundEditor *me = edit(s.get());
    ASSERT_TRUE(me);
    ASSERT_TRUE(run(me, "Show intensity"));
    ASSERT_TRUE(run(me, "Show pulses"));
    ASSERT_TRUE(run(me, "Zoom...", "0.5 2.5"));
    ASSERT_TRUE(run(me, "Select...", "1.0 1.3"));
    // The analyses are looked at after a redraw of the zoomed window: pitch, formant and
    // spectrogram must all have data by then.
    FunctionEditor_redraw(me);
    ASSERT_TRUE(me->analyses.pitch.data);
    ASSERT_TRUE(me->analyses.formant.data);
    ASSERT_TRUE(me->analyses.spectrogram.data);
    if (const char *folder = std::getenv("LIRBO_LOOK_DIR")) {
        const PlatformImage image = GuiWidget_getWindow(me->drawingArea)->image();
        FILE *f = std::fopen((std::string(folder) + "/sound-editor.ppm").c_str(), "wb");
        ASSERT_TRUE(f);
        std::fprintf(f, "P6\n%d %d\n255\n", image.width, image.height);
        for (int row = 0; row < image.height; row++)
            for (int col = 0; col < image.width; col++) {
                // Rows start wordsPerRow apart, which need not equal the width. A pixel holds red,
                // green and blue in its low 24 bits, and each cast keeps the lowest eight:
                // 0xFF8040 is written as 255, 128, 64.
                const uint32_t pixel = image.pixels[row * image.wordsPerRow + col];
                const unsigned char rgb[3] = {static_cast<unsigned char>(pixel >> 16),
                                              static_cast<unsigned char>(pixel >> 8),
                                              static_cast<unsigned char>(pixel)};
                std::fwrite(rgb, 1, 3, f);
            }
        std::fclose(f);
    }
}

}  // namespace
