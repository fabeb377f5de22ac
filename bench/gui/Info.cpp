// Lines written to the Info window one at a time, as a script's loop of print lines does: ten times the lines may
// cost at most twelve times the time, so that the window grows by the new text only.

#include "Bench.h"

#include "gui/GuiApp.h"
#include "gui/InfoEditor.h"
#include "gui/MelderGui.h"
#include "sys/melder/Info.h"

#include <cstdlib>

namespace {

void writeLines(long numberOfLines) {
    Melder_clearInfo();
    for (long line = 1; line <= numberOfLines; line++)
        Melder_info("Line {}: an answer of a query with a few numbers 0.123456 1.234567", line);
    GuiApp_runIdleWork();  // the window comes to the front once
}

void InfoWindow_lines(benchmark::State &state) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static char name[] = "Lirbo";
    static char *argv[] = {name, nullptr};
    Melder_installGuiProcedures(GuiApp_initialize("Lirbo", 1, argv));
    constexpr long fewLines = 2000;
    reportRatio(
        state, 12.0, [] { writeLines(10 * fewLines); }, [] { writeLines(fewLines); });
    Melder_setInformationProcedure(nullptr);
    Editor_forget(InfoEditor_get());
    GuiApp_processWaitingEvents();
}
LIRBO_BENCHMARK(InfoWindow_lines);

}  // namespace
