// What the start-up benchmark times, one start per process: "empty" starts the toolkit and shows one empty window;
// "program" starts the whole program, every library registered, up to its event loop; "programWithoutPages" the same
// without the manual's built-in pages. Each then handles the waiting events once and ends at once. "idle SECONDS"
// starts the whole program, lets the start-up logo go, waits in its event loop for that long with nothing to do,
// prints the processor seconds that the waiting took, and ends.

#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "main/Program.h"
#include "shell/Startup.h"
#include "sys/melder/Info.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace {

/// Processor seconds, user and system, of the whole process so far.
double processorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           1e-6 * double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

/// Starts the program, then lets its event loop wait; a watcher thread, which itself only sleeps, reads the clock
/// before and after. Nothing is registered with the loop, so that the program is as a user leaves it.
[[noreturn]] void idle(char **argv, double seconds) {
    lirbo_setLogo(lirbo_aboutPictureWidth_mm, lirbo_aboutPictureHeight_mm, lirbo_drawAboutPicture);
    lirbo_init("Lirbo", 1, argv);
    lirbo_initLibraries();
    Melder_setInformationProcedure([](const std::string &, size_t) {});
    lirbo_start();
    GuiApp_processWaitingEvents();
    std::thread watcher([seconds] {
        std::this_thread::sleep_for(std::chrono::seconds(3));  // past the start-up logo's two seconds
        const double before = processorSeconds();
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
        std::printf("%.6f\n", processorSeconds() - before);
        std::fflush(stdout);
        _exit(0);
    });
    watcher.detach();
    for (;;)
        GuiApp_nextEvent();
}

}  // namespace

int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "idle") == 0)
        idle(argv, std::atof(argv[2]));
    if (argc == 2 && std::strcmp(argv[1], "empty") == 0) {
        GuiWidget *shell = GuiApp_initialize("Empty", 1, argv);
        XtVaSetValues(shell, {{XmNwidth, 410}, {XmNheight, 560}});
        GuiWidget_manage(GuiWidget_createForm(shell, "form"));
        GuiWidget_manage(shell);
    } else if (argc == 2 &&
               (std::strcmp(argv[1], "program") == 0 || std::strcmp(argv[1], "programWithoutPages") == 0)) {
        lirbo_setLogo(lirbo_aboutPictureWidth_mm, lirbo_aboutPictureHeight_mm, lirbo_drawAboutPicture);
        lirbo_init("Lirbo", 1, argv);
        lirbo_initLibraries(std::strcmp(argv[1], "program") == 0);
        Melder_setInformationProcedure([](const std::string &, size_t) {});
        lirbo_start();
    } else {
        return 2;
    }
    GuiApp_processWaitingEvents();
    _exit(0);
}
