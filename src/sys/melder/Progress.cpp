/*
 * Decides when a progress report is worth showing, forwards it to a borrowed display, and turns a
 * refusal by that display into the error "Interrupted!". Callers first ask `MelderProgress_isDue`,
 * which applies the off counter, the debug option and the throttle; `MelderProgress_report` checks
 * none of these. Each of the two windows remembers whether it is shown, so that `ProgressScope`
 * can hide what an abandoned computation left.
 */
#include "sys/melder/Progress.h"

#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/text/Longchar.h"

#include <chrono>

namespace {

constexpr auto refreshInterval = std::chrono::milliseconds(250);
constexpr int debugNoProgress = 14;  // the "Debug option" that silences progress windows

int theProgressAllowed = 0;  // windows are shown while this is 0 or more
ProgressDisplay *theProgressDisplay = nullptr, *theMonitorDisplay = nullptr;

/// One window's throttle and refresh.
struct Window {
    // A reference to the global pointer, so that a display installed later is seen here without
    // rebuilding the window.
    ProgressDisplay *&display;
    std::chrono::steady_clock::time_point lastRefresh{};
    bool shown = false;

    bool isDue(double fraction) const {
        const bool isEnd = fraction <= 0.0 || fraction >= 1.0;
        if (!isEnd && std::chrono::steady_clock::now() - lastRefresh <= refreshInterval)
            return false;
        return display != nullptr;
    }

    /// False if the user interrupted.
    bool report(double fraction, const std::string &message) {
        if (!display)
            return true;
        const std::string text = Longchar_nativize(message);
        bool goOn = true;
        if (fraction >= 1.0)
            display->hide();
        else
            goOn = display->refresh(std::max(fraction, 0.0), text);
        // Remembered for `end`: a window that was finished or interrupted is already hidden, and
        // is not hidden again.
        shown = goOn && fraction < 1.0;
        if (!goOn)
            display->hide();
        // Taken after the refresh, so that time spent handling events does not use up the next 250
        // ms.
        lastRefresh = std::chrono::steady_clock::now();
        if (!goOn)
            return Melder_error("Interrupted!");
        return true;
    }

    void end() {
        if (shown && display)
            display->hide();
        shown = false;
    }
};

Window theProgressWindow{theProgressDisplay}, theMonitorWindow{theMonitorDisplay};

}  // namespace

bool MelderProgress_isDue(ProgressWindowKind kind, double fraction) {
    if (theProgressAllowed < 0)
        return false;
    // The debug option silences the progress window only; monitor reports still get through.
    if (kind == ProgressWindowKind::progress)
        return Melder_debug != debugNoProgress && theProgressWindow.isDue(fraction);
    return theMonitorWindow.isDue(fraction);
}

bool MelderProgress_report(ProgressWindowKind kind, double fraction, const std::string &text) {
    return (kind == ProgressWindowKind::progress ? theProgressWindow : theMonitorWindow).report(fraction, text);
}

Graphics *Melder_monitorGraphics() {
    return theProgressAllowed >= 0 && theMonitorWindow.shown && theMonitorDisplay ? theMonitorDisplay->graphics()
                                                                                  : nullptr;
}

// Ends both windows, whoever opened them. If an outer computation is still running, its next due
// report shows its window again.
ProgressScope::~ProgressScope() {
    theProgressWindow.end();
    theMonitorWindow.end();
}

Melder_progressOff::Melder_progressOff() {
    --theProgressAllowed;
}

Melder_progressOff::~Melder_progressOff() {
    ++theProgressAllowed;
}

void Melder_setProgressDisplays(ProgressDisplay *progress, ProgressDisplay *monitor) {
    // Must come before the pointers change: afterwards `hide` would go to the new display, and the
    // old window would stay on screen.
    theProgressWindow.end();
    theMonitorWindow.end();
    theProgressDisplay = progress;
    theMonitorDisplay = monitor;
}
