// The test driver: the whole program, offscreen and with a home folder of its own, runs one script and ends.
//
//     run-script FILE [ARGUMENTS]
//
// The arguments fill the script's form, as a script line's arguments do. The Info text that is left at the end goes
// to standard output, warnings and errors to standard error. Nothing waits for a person: a pause goes on at once. The
// exit code is 0, or 1 when the script failed. The home folder is new and removed afterwards, unless RUN_SCRIPT_HOME
// names one, which stays: so a test can see what a run leaves for the next.

#include "gui/GuiWidget.h"
#include "main/Program.h"
#include "shell/Actions.h"
#include "shell/Execute.h"
#include "shell/Startup.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

#include "support/RemovedAtTheEnd.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#ifdef __SANITIZE_ADDRESS__
// A script that plays on a machine without a sound card makes the sound library load its plugins and unload them
// again; the memory that they leave behind is known to the leak checker's suppressions only by the plugin loader, which
// the quick stack walk does not reach, since the plugins keep no frame pointers. The full walk does.
extern "C" const char *__asan_default_options() {
    return "fast_unwind_on_malloc=0";
}
#endif

namespace {

std::string theHome;

void toStandardError(const char *kind, const std::string &text) {
    const std::string shown = Gui_textForDisplay(text);
    std::fprintf(stderr, "%s%s%s", kind, shown.c_str(), shown.ends_with('\n') ? "" : "\n");
}

void atTheEnd() {
    const std::string info = Gui_textForDisplay(Melder_getInfo());
    std::fwrite(info.data(), 1, info.size(), stdout);
    if (!info.empty() && !info.ends_with('\n'))
        std::fputc('\n', stdout);
    std::fflush(stdout);
}

/// The arguments as one script line gives them: each but the last a word, or in double quotes when it holds blanks or
/// begins with a quote; the last as it is, since it takes the rest of the line.
std::string argumentText(int argc, char **argv) {
    std::string text;
    for (int i = 2; i < argc; i++) {
        std::string argument = argv[i];
        const bool quote = i < argc - 1 && (argument.empty() || argument.find_first_of(" \t") != std::string::npos ||
                                            argument.front() == '"');
        if (quote) {
            std::string quoted = "\"";
            for (char c : argument)
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            argument = quoted + "\"";
        }
        text += (i > 2 ? " " : "") + argument;
    }
    return text;
}

void installConsoleProcedures() {
    Melder_setWarningProcedure([](const std::string &text) { toStandardError("Warning: ", text); });
    Melder_setErrorProcedure([](const std::string &stack) { toStandardError("Error: ", stack); });
    Melder_setFatalProcedure([](const std::string &text) { toStandardError("Fatal error: ", text); });
    Melder_setPauseProcedure([](const std::string &text) {
        toStandardError("Pause: ", text);
        return true;
    });
    Melder_setInformationProcedure([](const std::string &, size_t) {});
    Melder_setProgressDisplays(nullptr, nullptr);
}

}  // namespace

int main(int argc, char **argv) {
    std::setlocale(LC_ALL, "C");
    if (argc < 2) {
        std::fprintf(stderr, "usage: run-script FILE [ARGUMENTS]\n");
        return 1;
    }
    NUMrandom_initWithSeed(1);  // every run of a test draws the same random numbers, so that it passes or fails alike
    if (const char *kept = std::getenv("RUN_SCRIPT_HOME")) {
        theHome = kept;  // a test of what outlives a run: the caller keeps the folder
    } else {
        std::string pattern = (std::filesystem::temp_directory_path() / "lirbo-home-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::perror("run-script: cannot make a home folder");
            return 1;
        }
        theHome = pattern;
        removeAtTheEnd(theHome);
    }
    setenv("HOME", theHome.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", theHome.c_str(), 1);  // no running copy of the program is seen from here
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_LOGGING_RULES", "default.warning=false", 1);  // the offscreen platform's remarks are no warnings of ours
    std::atexit(atTheEnd);

    static char name[] = "run-script";
    static char *programArguments[] = {name, nullptr};
    lirbo_setLogo(lirbo_aboutPictureWidth_mm, lirbo_aboutPictureHeight_mm, lirbo_drawAboutPicture);
    lirbo_init("Lirbo", 1, programArguments);
    lirbo_initLibraries();
    installConsoleProcedures();
    lirbo_start();

    const MelderFile script = Melder_relativePathToFile(argv[1]);
    lirbo_hideMenus();  // as for every script that the user runs: the menus follow the selection when it ends
    const bool ok = argc > 2 ? lirbo_executeScriptFromFile(script, argumentText(argc, argv))
                             : lirbo_executeScriptFromFile(script, std::nullopt);
    lirbo_showMenus();
    if (!ok)
        Melder_flushError();
    lirbo_exit(ok ? 0 : 1);
}
