// What the start-up benchmark times, one start per process: "empty" starts the toolkit and shows one empty window;
// "program" starts the whole program, every library registered, up to its event loop; "programWithoutPages" the same
// without the manual's built-in pages. Each then handles the waiting events once and ends at once.

#include "fon/Initialiser.h"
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
    } else if (argc == 2 &&
               (std::strcmp(argv[1], "program") == 0 || std::strcmp(argv[1], "programWithoutPages") == 0)) {
        lirbo_setLogo(lirbo_aboutPictureWidth_mm, lirbo_aboutPictureHeight_mm, lirbo_drawAboutPicture);
        lirbo_init("Lirbo", 1, argv);
        if (std::strcmp(argv[1], "program") == 0)
            lirbo_initLibraries();
        else
            lirbo_qelfon_init(false);
        Melder_setInformationProcedure([](const std::string &, size_t) {});
        lirbo_start();
    } else {
        return 2;
    }
    GuiApp_processWaitingEvents();
    _exit(0);
}
