// What the start-up benchmark times, one start per process: "empty" starts the toolkit and shows one empty window;
// "program" starts the whole program, every library registered, up to its event loop. Each then handles the
// waiting events once and ends at once.

#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "main/Program.h"
#include "shell/Startup.h"
#include "sys/melder/Info.h"

#include <cstring>
#include <unistd.h>

int main(int argc, char **argv) {
    if (argc == 2 && std::strcmp(argv[1], "empty") == 0) {
        GuiWidget *shell = GuiApp_initialize("Empty", 1, argv);
        XtVaSetValues(shell, {{XmNwidth, 410}, {XmNheight, 560}});
        GuiWidget_manage(GuiWidget_createForm(shell, "form"));
        GuiWidget_manage(shell);
    } else if (argc == 2 && std::strcmp(argv[1], "program") == 0) {
        lirbo_setLogo(lirbo_aboutPictureWidth_mm, lirbo_aboutPictureHeight_mm, lirbo_drawAboutPicture);
        lirbo_init("Lirbo", 1, argv);
        lirbo_initLibraries();
        Melder_setInformationProcedure([](const std::string &, size_t) {});
        lirbo_start();
    } else {
        return 2;
    }
    GuiApp_processWaitingEvents();
    _exit(0);
}
