// Lines written to the Info window one at a time, as a script's loop of print lines does: ten times the lines may
// cost at most twelve times the time, so that the window grows by the new text only.

#include "Bench.h"

#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiText.h"
#include "gui/TextEditor.h"
#include "sys/melder/Info.h"

#include <cstdlib>

namespace {

InfoWindowText theState;
GuiWidget *theText = nullptr;

void writeLines(long numberOfLines) {
    Melder_clearInfo();
    for (long line = 1; line <= numberOfLines; line++)
        Melder_info("Line %ld: an answer of a query with a few numbers 0.123456 1.234567", line);
}

void InfoWindow_lines(benchmark::State &state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static char name[] = "Lirbo";
    static char *argv[] = {name, nullptr};
    GuiApp_initialize("Lirbo", 1, argv);
    GuiWidget *shell = GuiWidget_createShell(nullptr, "info");
    XtVaSetValues(shell, {{XmNwidth, 600}, {XmNheight, 400}});
    GuiWidget *form = GuiWidget_createForm(shell, "form");
    theText = GuiText_createScrolled(form, "text", 0);
    GuiWidget_manage(theText);
    GuiWidget_manage(form);
    Melder_setInformationProcedure(
        [](const std::string &info, size_t unchanged) { InfoWindowText_show(theState, theText, info, unchanged); });
    constexpr long fewLines = 2000;
    reportRatio(
        state, 12.0, [] { writeLines(10 * fewLines); }, [] { writeLines(fewLines); });
    Melder_setInformationProcedure(nullptr);
    GuiWidget_destroy(shell);
    GuiApp_processWaitingEvents();
}
LIRBO_BENCHMARK(InfoWindow_lines);

}  // namespace
