#include "main/Program.h"
#include "shell/Startup.h"

int main(int argc, char **argv) {
    lirbo_setLogo(lirbo_aboutPictureWidth_mm, lirbo_aboutPictureHeight_mm, lirbo_drawAboutPicture);
    lirbo_init("Lirbo", argc, argv);
    lirbo_initLibraries();
    lirbo_run();
}
