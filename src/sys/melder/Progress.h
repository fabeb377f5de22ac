#pragma once

// Long computations say how far they are, which lets windows repaint and the user interrupt.

#include "sys/ScopeGuard.h"
#include "sys/melder/Format.h"

#include <optional>
#include <string>

class Graphics;

enum class ProgressWindowKind { progress, monitor };

/// Whether a report of this fraction would reach a window now: the ends always, else once in 250 ms.
bool MelderProgress_isDue(ProgressWindowKind kind, double fraction);
/// Shows the fraction and the text. False after an interruption, with "Interrupted!" on the error stack.
[[nodiscard]] bool MelderProgress_report(ProgressWindowKind kind, double fraction, const std::string &text);

/// A fraction of 0 starts a computation and 1 ends it; in between the window is refreshed every 250 ms at most, and
/// other calls cost next to nothing (the text is not even formatted). False after an interruption, with
/// "Interrupted!" on the error stack.
template <class... Args>
[[nodiscard]] bool Melder_progress(double fraction, FormatString<Args...> format, const Args &...arguments) {
    if (!MelderProgress_isDue(ProgressWindowKind::progress, fraction))
        return true;
    return MelderProgress_report(ProgressWindowKind::progress, fraction, Melder_format(format, arguments...));
}

/// As `Melder_progress`, in a window that also has a drawing area.
template <class... Args>
[[nodiscard]] bool Melder_monitor(double fraction, FormatString<Args...> format, const Args &...arguments) {
    if (!MelderProgress_isDue(ProgressWindowKind::monitor, fraction))
        return true;
    return MelderProgress_report(ProgressWindowKind::monitor, fraction, Melder_format(format, arguments...));
}
/// The drawing area of the monitor window; null while no such window is shown.
Graphics *Melder_monitorGraphics();

/// Ends the computation when the scope is left, so that no failure leaves the progress or monitor window behind.
struct [[nodiscard]] ProgressScope : Pinned {
    ~ProgressScope();
};

/// No progress or monitor window is shown while one of these lives.
struct [[nodiscard]] Melder_progressOff : Pinned {
    Melder_progressOff();
    ~Melder_progressOff();
};

/// A progress or monitor window, as installed by the user interface.
class ProgressDisplay {
public:
    virtual ~ProgressDisplay() = default;
    /// Shows the window with a fraction in [0, 1) and handles waiting events. False if the user interrupted.
    virtual bool refresh(double fraction, const std::string &text) = 0;
    virtual void hide() = 0;
    virtual Graphics *graphics() { return nullptr; }
};

/// The displays are borrowed; with null, computations run unseen.
void Melder_setProgressDisplays(ProgressDisplay *progress, ProgressDisplay *monitor);
