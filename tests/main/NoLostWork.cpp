// A save that hits a full disk, or a process killed while it saves, leaves the old file whole: for objects, sounds,
// scripts, pictures, preferences and buttons.

#include "main/WholeProgram.h"

#include "OT/OTGrammar.h"
#include "OT/Tableau.h"
#include "graphics/Primitives.h"
#include "shell/Actions.h"
#include "shell/ButtonsFile.h"
#include "shell/Picture.h"
#include "shell/ScriptEditor.h"
#include "sound/Sound.h"
#include "sound/files/AudioFile.h"
#include "sound/files/SoundFiles.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"
#include "sys/melder/Resources.h"

#include "gui/GuiText.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

/// A sound of `seconds` at 16 kHz.
Owned<Sound> tone(double seconds) {
    Owned<Sound> me = Sound_createFromDuration(seconds, 16000.0);
    for (long i = 1; i <= me->nx; i++)
        me->z[1][i] = float(0.5 * std::sin(0.1 * i));
    return me;
}

/// A grammar with 3136 candidates to a tableau, written by hand in its text form; the small one has a few.
Owned<OTGrammar> grammar(bool large) {
    return large ? OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking::equal, OTGrammarTrochaicity::ftNonfinal,
                                                  true, true, true, OTGrammarNonfinality::nonfinal, false, true, true)
                 : OTGrammar_createNoCodaGrammar();
}

/// One kind of work and how the program saves it; `large` makes it take a while. What is drawn before the saving
/// process starts (the window system's threads do not come along into a forked process).
struct Kind {
    const char *name;
    std::function<bool(const MelderFile &, bool large)> save;
    std::function<void(bool large)> prepare = [](bool) {};
};

const std::vector<Kind> &kinds() {
    static std::string hugePreference;
    static const std::vector<Kind> all{
        {"object",
         [](const MelderFile &file, bool large) { return Data_writeToTextFile(*tone(large ? 200.0 : 0.1), file); }},
        {"grammar", [](const MelderFile &file, bool large) { return Data_writeToTextFile(*grammar(large), file); }},
        {"tableaus", [](const MelderFile &file,
                        bool large) { return OTGrammar_writeToHeaderlessSpreadsheetFile(*grammar(large), file); }},
        {"sound",
         [](const MelderFile &file, bool large) {
             return Sounds_writeToAudioFile16(*tone(large ? 300.0 : 0.1), nullptr, file, Melder_WAV);
         }},
        {"script",
         [](const MelderFile &file, bool large) {
             ScriptEditor *editor = ScriptEditor_createFromText(nullptr, nullptr, std::nullopt);
             if (!editor)
                 return false;
             GuiText_setString(editor->text, std::string(large ? 10'000'000 : 100, 'x'));
             const bool saved = TextEditor_save(editor, file);
             Editor_forget(editor);
             return saved;
         }},
        {"picture",
         [](const MelderFile &file, bool) { return Picture_writeToLirboPictureFile(*lirbo_picture_get(), file); },
         [](bool large) {
             Picture_erase(*lirbo_picture_get());
             std::vector<float> x(large ? 500'000 : 10), y(x.size());
             for (size_t i = 0; i < x.size(); i++)
                 x[i] = float(i) / float(x.size()), y[i] = float(i % 2);
             Graphics_polyline(lirbo_picture_graphics(), x, y);
         }},
        {"preferences",
         [](const MelderFile &file, bool large) {
             if (large) {  // in the child only: the registry keeps it for the rest of the run
                 hugePreference = std::string(50'000'000, 'p');
                 Resources_addString("Test.huge", hugePreference);
             }
             Resources_write(file);  // tells no failure: it runs as the program ends
             return !Melder_hasError();
         }},
        {"buttons",
         [](const MelderFile &file, bool large) {
             for (long i = 1; large && i <= 40; i++)
                 if (!lirbo_addActionScript("Sound", 0, "", 0, "", 0, "Script " + std::to_string(i), "", 0,
                                            "/" + std::string(1'000'000, 's')))
                     return false;
             return lirbo_writeButtonsFile(file, "Lirbo");
         }},
    };
    return all;
}

void PrintTo(const Kind &kind, std::ostream *out) {
    *out << kind.name;
}

const std::string oldContents = "the old file, which must stay whole\n";

class NoLostWork : public testing::TestWithParam<Kind> {
protected:
    static void SetUpTestSuite() { (void)ensureProgram(); }
    void TearDown() override {
        Picture_erase(*lirbo_picture_get());
        Melder_clearError();
    }
};

TEST_P(NoLostWork, AFullDiskLeavesTheOldFile) {
    TemporaryFolder folder;
    const MelderFile file{folder / "work"};
    writeFile(file.path, oldContents);
    GetParam().prepare(false);
    bool saved;
    {
        DiskFullAfter limit(16);
        saved = GetParam().save(file, false);
    }
    if (std::string(GetParam().name) != "preferences") {
        EXPECT_FALSE(saved);
        EXPECT_TRUE(Melder_hasError());
    }
    EXPECT_EQ(readFile(file.path), oldContents);
    EXPECT_EQ(folder.contents(), "work") << "nothing half-written is left beside it";

    Melder_clearError();
    ASSERT_TRUE(GetParam().save(file, false)) << Melder_getError();  // and with room, the new file takes its place
    EXPECT_NE(readFile(file.path), oldContents);
    EXPECT_EQ(folder.contents(), "work");
}

/// In a child: a save of a small piece of work under a limit of 16 bytes on a file's size, then one without. 0 if the
/// first failed with a message (the preferences tell no failure) and the second succeeded, else which went wrong.
int saveBeyondTheLimitThenWithin(const Kind &kind, const MelderFile &file) {
    rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    const rlimit limit{16, saved.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);  // the program itself takes care that writing beyond it fails
    const bool savedBeyond = kind.save(file, false);
    setrlimit(RLIMIT_FSIZE, &saved);
    if (std::string(kind.name) != "preferences" && (savedBeyond || !Melder_hasError()))
        return 1;
    if (readFile(file.path) != oldContents)
        return 2;
    Melder_clearError();
    if (!kind.save(file, false))
        return 3;
    return readFile(file.path) != oldContents ? 0 : 4;
}

const char *const whatWentWrong =
    "1: the save beyond the limit did not fail, 2: it cost the old file, 3: the save within failed, 4: it wrote nothing";

TEST_P(NoLostWork, ALimitOnTheFileSizeFailsTheSaveWithAMessage) {
    TemporaryFolder folder;
    const MelderFile file{folder / "work"};
    writeFile(file.path, oldContents);
    GetParam().prepare(false);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        _exit(saveBeyondTheLimitThenWithin(GetParam(), file));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << whatWentWrong;
    EXPECT_EQ(folder.contents(), "work") << "nothing half-written is left beside it";
}

TEST_P(NoLostWork, AFileInAFolderThatMayNotBeWrittenKeepsItsContentsOnAFullDisk) {
    TemporaryFolder folder;
    const MelderFile file{folder / "work"};
    writeFile(file.path, oldContents);
    chmod(file.path.c_str(), 0666);
    chmod(folder.path().c_str(), 0555);
    GetParam().prepare(false);
    EXPECT_EQ(inChildWherePermissionsBind([&] { return saveBeyondTheLimitThenWithin(GetParam(), file); }), 0)
        << whatWentWrong;
    chmod(folder.path().c_str(), 0755);
    EXPECT_EQ(folder.contents(), "work");
}

TEST_P(NoLostWork, AProcessKilledWhileSavingLeavesTheOldFile) {
    TemporaryFolder folder;
    const MelderFile file{folder / "work"};
    GetParam().prepare(true);
    // A save that ends between two looks is not caught; it is tried again, a few times.
    bool caughtInTheAct = false;
    for (int attempt = 1; attempt <= 10 && !caughtInTheAct; ++attempt) {
        for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove(entry.path());
        writeFile(file.path, oldContents);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            (void)GetParam().save(file, true);
            _exit(0);
        }
        // As soon as the new file beside it has grown, the saving process is killed.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!caughtInTheAct && std::chrono::steady_clock::now() < deadline) {
            for (const auto &entry : std::filesystem::directory_iterator(folder.path()))
                if (entry.path().filename() != "work" && entry.file_size() > 100'000)
                    caughtInTheAct = true;
            if (!caughtInTheAct) {
                int status = 0;
                if (waitpid(child, &status, WNOHANG) == child)
                    break;  // done before it was caught
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        }
        kill(child, SIGKILL);
        int status = 0;
        (void)waitpid(child, &status, 0);
        if (caughtInTheAct) {
            EXPECT_TRUE(WIFSIGNALED(status));
            EXPECT_EQ(readFile(file.path), oldContents);
        }
    }
    ASSERT_TRUE(caughtInTheAct) << "every save ended before it could be interrupted";
}

INSTANTIATE_TEST_SUITE_P(Kinds, NoLostWork, testing::ValuesIn(kinds()),
                         [](const testing::TestParamInfo<Kind> &info) { return std::string(info.param.name); });

}  // namespace
