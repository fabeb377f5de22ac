#pragma once

// A learner's run over a schedule of plasticities, for both kinds of grammar: the levels one after another, each with
// its replications, under a monitor window that names each datum and marks the rankings as they move.

#include "OT/LearningSettings.h"
#include "OT/Rankings.h"
#include "graphics/Graphics.h"
#include "sys/melder/Error.h"
#include "sys/melder/Progress.h"

#include <optional>

/// How a run ended. An interrupted run keeps the rankings that it reached and counts as done; a failed one could not
/// draw or learn a datum, and has the reason on the error stack.
enum class OTScheduleEnd { completed, interrupted, failed };

/// The monitor window of a run: its title, then the rankings of the first 14 constraints as short dashes, about 400
/// times a run.
class OTLearningMonitor {
public:
    OTLearningMonitor(const char *title, long total);
    /// The dashes of the grammar as it stands after this many of the run's data.
    void mark(const OTRankings &grammar, long datum);

private:
    long total_;
    Graphics *graphics_ = nullptr;
};

/// The `total` (checked by the caller) data of the settings' schedule: `numberOfPlasticities` levels of
/// `replicationsPerPlasticity` data, the first level at the initial plasticity and each next one at the plasticity of
/// the one before times the decrement. For each datum in turn `draw()` gives it (empty: the run fails); the monitor
/// marks the grammar; `show(fraction, number, datum)` names it in the monitor window, and is false when the user
/// interrupted, which ends the run after "Only N `data` out of `total` were processed."; then
/// `learn(datum, number, plasticity)` learns it (false: the run fails).
template <class Draw, class Show, class Learn>
OTScheduleEnd OTRankings_learnOnSchedule(const OTRankings &grammar, const OTLearningSettings &settings, long total,
                                         const char *title, const char *data, Draw draw, Show show, Learn learn) {
    ProgressScope progress;
    OTLearningMonitor monitor(title, total);
    double plasticity = settings.initialPlasticity;
    long number = 0;
    for (long level = 1; level <= settings.numberOfPlasticities; level++) {
        for (long replication = 1; replication <= settings.replicationsPerPlasticity; replication++) {
            const auto datum = draw();
            if (!datum)
                return OTScheduleEnd::failed;
            ++number;
            monitor.mark(grammar, number);
            if (!show(static_cast<double>(number) / static_cast<double>(total), number, *datum)) {
                Melder_flushError("Only {} {} out of {} were processed.", number - 1, data, total);
                return OTScheduleEnd::interrupted;
            }
            if (!learn(*datum, number, plasticity))
                return OTScheduleEnd::failed;
        }
        plasticity *= settings.plasticityDecrement;
    }
    (void)Melder_monitor(1.0, "");
    return OTScheduleEnd::completed;
}
