// A listening experiment run in the whole program as a user runs it: the manual's example made and read as printed,
// run from its "Run" button in the runner window with clicks and keys, and its results extracted.

#include "main/WholeProgram.h"

#include "manual/ManPages.h"
#include "manual/ManualStartup.h"
#include "shell/Actions.h"
#include "shell/Execute.h"
#include "shell/ObjectList.h"
#include "sound/audio/MelderAudio.h"
#include "speech/editors/RunnerMFC.h"
#include "support/SoundServer.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

class ExperimentRunner : public testing::Test {
protected:
    void SetUp() override {
        (void)ensureProgram();
        clearProgram();
        if (SoundServer::isInstalled())
            server.emplace();  // the stimuli play into a server of the test's own
    }
    void TearDown() override { clearProgram(); }

    /// The code paragraphs of the "ExperimentMFC" page: the script that makes the tones, then the experiment file.
    static std::pair<std::string, std::string> printedExample() {
        ManPages &pages = Manual_programPages();
        const long page = ManPages_lookUp(pages, "ExperimentMFC");
        std::string script, file;
        if (page < 1)
            return {};
        for (const ManPage_Paragraph &paragraph : pages.pages[static_cast<size_t>(page - 1)]->paragraphs) {
            const bool code = paragraph.type == ManPage_TYPE::code ||
                              (paragraph.type >= ManPage_TYPE::code1 && paragraph.type <= ManPage_TYPE::code5);
            if (code)
                (std::string_view(paragraph.text).starts_with("File type") || !file.empty() ? file : script) +=
                    std::string(paragraph.text) + "\n";
            else if (!file.empty())
                break;
        }
        return {script, file};
    }
    static bool run(const std::string &line) {
        const bool ok = lirbo_executeScriptFromText(line);
        EXPECT_TRUE(ok) << line << ": " << Melder_getError();
        return ok;
    }
    /// The messages of a line that fails, emptied from the stack.
    static std::string failure(const std::string &line) {
        EXPECT_FALSE(lirbo_executeScriptFromText(line)) << line;
        std::string stack = Melder_getError();
        Melder_clearError();
        return stack;
    }
    /// Reads the experiment file, runs it, and returns its runner.
    static RunnerMFC *readAndRun(const std::string &path) {
        if (!run("Read from file... " + path) || !run("Run"))
            return nullptr;
        return dynamic_cast<RunnerMFC *>(lirbo_object(lirbo_numberOfObjects()).editors[0]);
    }
    static void clickOn(RunnerMFC &me, const ResponseMFC &button) {
        RunnerMFC_click(me, 0.5 * (button.left + button.right), 0.5 * (button.bottom + button.top));
    }
    static void clickOn(RunnerMFC &me, const GoodnessMFC &button) {
        RunnerMFC_click(me, 0.5 * (button.left + button.right), 0.5 * (button.bottom + button.top));
    }
    /// Runs the printed script in the folder and saves the printed experiment file there as "tones.txt".
    static void makePrintedExample(const TemporaryFolder &example) {
        const auto [script, file] = printedExample();
        ASSERT_NE(script.find("Write to WAV file... tone450.wav"), std::string::npos) << script;
        {
            ScopedDefaultDir inExample({example.path()});
            ASSERT_TRUE(run(script));
        }
        std::ofstream(example / "tones.txt") << file;
        EXPECT_EQ(example.contents(), "tone200.wav tone300.wav tone450.wav tones.txt");
        lirbo_removeAllObjects();
    }
    std::optional<SoundServer> server;
};

TEST_F(ExperimentRunner, TheManualsExampleRunsAsPrintedWithGoodnessRatingsAndAPause) {
    TemporaryFolder example;
    makePrintedExample(example);
    RunnerMFC *runner = readAndRun(example / "tones.txt");
    ASSERT_TRUE(runner);
    ExperimentMFC &me = runner->experiment();
    EXPECT_EQ(me.numberOfTrials, 6);
    EXPECT_EQ(me.trial, 0);
    EXPECT_NE(failure("Extract results").find("Experiment not finished."), std::string::npos);

    RunnerMFC_key(*runner, U'l');  // keys do not start the experiment
    EXPECT_EQ(me.trial, 0);
    RunnerMFC_click(*runner, 0.5, 0.5);
    EXPECT_EQ(me.trial, 1);
    for (long t = 1; t <= 6; t++) {
        ASSERT_EQ(me.trial, t);
        ASSERT_FALSE(me.pausing);
        const long choice = t % 2 + 1;
        clickOn(*runner, me.response[choice]);
        EXPECT_EQ(me.responses[t], choice);  // the button is red now; the goodness buttons wait
        EXPECT_EQ(me.trial, t);
        clickOn(*runner, me.response[3 - choice]);  // a second response changes nothing
        RunnerMFC_key(*runner, U'h');               // nor does a key
        EXPECT_EQ(me.responses[t], choice);
        RunnerMFC_click(*runner, 0.5, 0.95);  // nor a click beside the buttons
        EXPECT_EQ(me.trial, t);
        clickOn(*runner, me.goodness[(t - 1) % 3 + 1]);
        if (t == 3) {
            EXPECT_TRUE(me.pausing);  // after every three trials
            EXPECT_EQ(me.trial, 3);
            RunnerMFC_key(*runner, U'l');  // a key does not end the pause
            EXPECT_TRUE(me.pausing);
            RunnerMFC_click(*runner, 0.5, 0.5);
        }
    }
    EXPECT_EQ(me.trial, 7);
    EXPECT_FALSE(me.pausing);  // no pause after the last trial
    RunnerMFC_click(*runner, 0.5, 0.5);
    EXPECT_EQ(me.trial, 7);

    ASSERT_TRUE(run("Extract results"));
    const auto &results = static_cast<const ResultsMFC &>(*lirbo_object(lirbo_numberOfObjects()).object);
    EXPECT_EQ(lirbo_object(lirbo_numberOfObjects()).fullName, "ResultsMFC tones");
    ASSERT_EQ(results.numberOfTrials, 6);
    for (long t = 1; t <= 6; t++) {
        EXPECT_EQ(results.result[t].stimulus, me.stimulus[me.stimuli[t]].name);
        EXPECT_EQ(results.result[t].response, t % 2 ? "high" : "low");
        EXPECT_EQ(results.result[t].goodness, static_cast<double>((t - 1) % 3 + 1));
    }
    ASSERT_TRUE(run("To Categories (responses)"));
    ASSERT_TRUE(run("Get enthropy"));
    EXPECT_EQ(Melder_getInfo(), "1 bits\n");  // three "low" and three "high"
}

TEST_F(ExperimentRunner, KeysAnswerAndAFailedSecondRunLeavesTheFirstWindowWithoutTrials) {
    TemporaryFolder folder;
    for (const char *name : {"a", "b"}) {
        ScopedDefaultDir inFolder({folder.path()});
        ASSERT_TRUE(run(std::string("Create Sound... ") + name + " 0 0.1 22050 0.1 * sin (2 * pi * 400 * x)\n" +
                        "Write to WAV file... " + name + ".wav\nRemove"));
    }
    std::ofstream(folder / "ab.txt") << "File type = \"ooTextFile\"\nObject class = \"ExperimentMFC 3\"\n"
                                        "\"\" \".wav\" \"\" \"\" 0 0 2 \"a\" \"b\" 2 2 <CyclicNonRandom>\n"
                                        "\"start\" \"run\" \"pause\" \"end\"\n"
                                        "3 0 0.1 0.9 1 \"choose:\" \"\" \"\"\n"
                                        "  0.2 0.5 0.2 0.8 \"A\" \"a\" \"A\"\n  0.5 0.8 0.2 0.8 \"B\" \"b\" \"B\"\n0\n";
    RunnerMFC *runner = readAndRun(folder / "ab.txt");
    ASSERT_TRUE(runner);
    ExperimentMFC &me = runner->experiment();
    RunnerMFC_click(*runner, 0.5, 0.5);
    ASSERT_EQ(me.trial, 1);
    RunnerMFC_click(*runner, 0.15, 0.5);  // the label without a category is no button
    RunnerMFC_key(*runner, U'x');         // nor is a key that no button has
    RunnerMFC_key(*runner, 0);            // nor a key without a character
    EXPECT_EQ(me.trial, 1);
    EXPECT_EQ(me.responses[1], 0);
    RunnerMFC_key(*runner, U'b');
    EXPECT_EQ(me.responses[1], 3);
    EXPECT_EQ(me.trial, 2);
    RunnerMFC_key(*runner, U'a');
    EXPECT_TRUE(me.pausing);
    RunnerMFC_key(*runner, U'a');  // keys do not end a pause
    EXPECT_EQ(me.trial, 2);

    // Another run of the same experiment that cannot start empties the run that the first window shows.
    std::filesystem::remove(folder / "b.wav");
    const std::string stack = failure("Run");
    EXPECT_NE(stack.find("b.wav"), std::string::npos) << stack;
    EXPECT_NE(stack.find("Cannot start experiment."), std::string::npos) << stack;
    EXPECT_EQ(me.numberOfTrials, 0);
    RunnerMFC_click(*runner, 0.65, 0.5);
    RunnerMFC_key(*runner, U'a');
    EXPECT_EQ(me.trial, 0);
    EXPECT_EQ(me.numberOfTrials, 0);
}

}  // namespace

namespace {

TEST_F(ExperimentRunner, ClosingTheWindowStopsTheStimulusThatPlays) {
    if (!server || !server->isReady())
        GTEST_SKIP() << "no sound server of our own";
    TemporaryFolder example;
    makePrintedExample(example);
    RunnerMFC *runner = readAndRun(example / "tones.txt");
    ASSERT_TRUE(runner);
    RunnerMFC_click(*runner, 0.5, 0.5);  // half a second of silence and a tone of 0.4 s
    EXPECT_TRUE(MelderAudio_isPlaying());
    Editor_forget(runner);
    EXPECT_FALSE(MelderAudio_isPlaying());
}

}  // namespace
