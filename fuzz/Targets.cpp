/*
 * Keeps the table of fuzz targets and the state around one run. Fuzz_run clears the recorded fault
 * and the outcome text, calls the target's entry, and hands over what the entry reported through
 * Fuzz_check and Fuzz_fail, which write to that same file-level state. Fuzz_start has to come
 * before any run, since it makes the home folder that Fuzz_writeFile writes into. The state has no
 * lock, so runs must follow one another.
 */
#include "Targets.h"

#include "main/Program.h"
#include "shell/Startup.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"

#include <array>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

// FuzzTarget_find returns pointers into this array, which stay valid because it has static
// storage.
constexpr std::array theTargets{
    FuzzTarget{"objects", Fuzz_readObjectFile},
    FuzzTarget{"forms", Fuzz_readObjectInEveryForm},
    FuzzTarget{"sounds", Fuzz_readSoundFile},
    FuzzTarget{"labels", Fuzz_readLabelFile},
    FuzzTarget{"pictures", Fuzz_readPictureFile},
    FuzzTarget{"manuals", Fuzz_readManualFile},
    FuzzTarget{"formulas", Fuzz_runFormula},
    FuzzTarget{"regexes", Fuzz_matchRegularExpression},
    // The object files of the further libraries, each family with seeds of its own.
    FuzzTarget{"statistics", Fuzz_readObjectFile},
    FuzzTarget{"speech", Fuzz_readObjectFile},
    FuzzTarget{"networks", Fuzz_readObjectFile},
    FuzzTarget{"grammars", Fuzz_readObjectFile},
    FuzzTarget{"synthesis", Fuzz_readObjectFile},
    FuzzTarget{"experiments", Fuzz_readExperimentFile},
};

// Empty until Fuzz_start sets it; Fuzz_writeFile puts it in front of each name.
std::string theHome;
std::optional<std::string> theFault;
std::string theOutcomes;

// Runs at exit, where an exception would end the program: the error_code overload reports a failed
// removal instead of throwing.
void removeHome() {
    std::error_code ignored;
    std::filesystem::remove_all(theHome, ignored);
}

// Only fatal errors still print, so that the reason for an abort can be read.
void silenceMessages() {
    Melder_setWarningProcedure([](const std::string &) {});
    Melder_setErrorProcedure([](const std::string &) {});
    Melder_setFatalProcedure([](const std::string &text) { std::fprintf(stderr, "Fatal error: %s\n", text.c_str()); });
    Melder_setPauseProcedure([](const std::string &) { return true; });
    Melder_setInformationProcedure([](const std::string &, size_t) {});
    Melder_setProgressDisplays(nullptr, nullptr);
}

}  // namespace

const FuzzTarget *FuzzTarget_find(std::string_view name) {
    for (const FuzzTarget &target : theTargets)
        if (target.name == name)
            return &target;
    return nullptr;
}

void Fuzz_start() {
    static const bool started = [] {
        std::setlocale(LC_ALL, "C");
        std::string pattern = (std::filesystem::temp_directory_path() / "lirbo-fuzz-XXXXXX").string();
        // mkdtemp replaces the X's in place, so from here on the pattern is the real path.
        if (!mkdtemp(pattern.data())) {
            std::perror("cannot make a home folder");
            std::exit(1);
        }
        theHome = pattern;
        std::atexit(removeHome);
        // Set before the program starts, since Qt chooses its platform plugin when its application
        // object is made; the offscreen one needs no display.
        setenv("HOME", theHome.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", theHome.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_LOGGING_RULES", "default.warning=false", 1);
        static char name[] = "lirbo-fuzz";
        static char *arguments[] = {name, nullptr};
        lirbo_init("Lirbo", 1, arguments);
        lirbo_initLibraries();
        silenceMessages();
        lirbo_start();
        silenceMessages();  // the start may have put its own procedures back
        return true;
    }();
    (void)started;
}

std::optional<std::string> Fuzz_run(const FuzzTarget &target, std::string_view bytes, std::string *outcomes) {
    Melder_clearError();
    theFault.reset();
    theOutcomes.clear();
    target.entry(bytes);
    // Fuzz_check empties the error stack, so a message still here came after the last check. A
    // fault recorded earlier takes precedence.
    if (Melder_hasError())
        theFault = theFault.value_or("left a message unchecked: " + Melder_getError());
    Melder_clearError();
    Melder_clearInfo();
    if (outcomes)
        *outcomes = theOutcomes;
    return theFault;
}

// The message is copied before the stack is emptied. A refusal with message "x" gives the line
// "what: refused: x" and no fault; without a message it gives a fault as well.
bool Fuzz_check(bool accepted, std::string_view what) {
    const bool hasMessage = Melder_hasError();
    const std::string message = hasMessage ? Melder_getError() : std::string();
    theOutcomes += std::string(what) + (accepted ? ": accepted" : ": refused: " + message) + "\n";
    if (!theFault && !accepted && !hasMessage)
        theFault = std::string(what) + ": refused the input without a message";
    else if (!theFault && accepted && hasMessage)
        theFault = std::string(what) + ": accepted the input but left a message: " + message;
    Melder_clearError();
    return accepted;
}

void Fuzz_fail(std::string_view fault) {
    if (!theFault)
        theFault = std::string(fault);
}

std::string Fuzz_writeFile(std::string_view name, std::string_view bytes) {
    const std::string path = theHome + "/" + std::string(name);
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    FILE *file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    // fclose comes first in the test below, so the file is closed after a short write too, and a
    // failure to flush buffered bytes also counts.
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) != 0 || !written)
        return {};
    return path;
}
