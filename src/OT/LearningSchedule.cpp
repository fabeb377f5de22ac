/*
 * Opens the monitor window and draws the rankings in it at intervals; without graphics, marking
 * does nothing.
 */
#include "OT/LearningSchedule.h"

OTLearningMonitor::OTLearningMonitor(const char *title, long total) : total_(total) {
    (void)Melder_monitor(0.0, "{}", title);
    graphics_ = Melder_monitorGraphics();
    if (graphics_)
        Graphics_clearWs(*graphics_);
}

void OTLearningMonitor::mark(const OTRankings &grammar, long datum) {
    // A total of 400000 gives a step of 1001, hence 399 marks.
    if (!graphics_ || datum % (total_ / 400 + 1) != 0)
        return;
    OTRankings_drawDashes(*graphics_, grammar, datum, total_);
    Graphics_setColour(*graphics_, 0);
    Graphics_flushDrawing(*graphics_);
}
