/*
 * Registers the reading of Xwaves tiers and the actions for IntervalTiers, alone or with a
 * PointProcess or TextTiers. Two templates build the commands that come in families: one asks for
 * a text and makes pulses from each selected tier, the other asks for a phase and works on one
 * tier with one PointProcess. They differ within a family only in titles and worker. Results go
 * through publish, and the selection is updated only after all of them have succeeded.
 */
#include "fon/IntervalTierCommands.h"

#include "annotation/textgrid/TextGridConversions.h"
#include "annotation/textgrid/TextGridFiles.h"
#include "fon/TextGridCommands.h"
#include "shell/Commands.h"
#include "sys/Numbers.h"

#include <string>

using namespace commands;

namespace {

/// The times of the intervals with the text, named after the text itself ("untitled" for an empty text).
template <class W>
CommandHandle pointsOfIntervals(const char *title, W worker) {
    // The worker is captured by copy, because the lambda runs when the command is carried out,
    // after this function has returned.
    return withDialog(dialog(title, noHelp(), sentence("Text", "")), [worker](const std::string &text) {
        // Each selected tier gives its own object, and all of these get the same name. The first
        // failure ends the loop, so later tiers are not handled.
        for (long position : selected<IntervalTier>())
            if (!publish(worker(objectAt<IntervalTier>(position), text), text))
                return false;
        return lirbo_updateSelection(), true;
    });
}

/// "tier pulses percent": the phase in whole percents, truncated.
template <class W>
CommandHandle pulsesToCentre(const char *title, const char *helpPage, W worker) {
    // Here `helpPage` is the parameter, a page title, and hides the function of that name used for
    // the help button.
    return withDialog(dialog(title, help(helpPage), real("Phase (0-1)", "0.5")), [worker](double phase) {
        // Relies on rows that ask for exactly one object of each class.
        const IntervalTier &tier = onlySelected<IntervalTier>();
        const PointProcess &pulses = onlySelected<PointProcess>();
        // A tier "words" with pulses "hello" and phase 0.127 gives "words hello 12". An object
        // without a name leaves its part empty, but the spaces stay.
        const std::string name = tier.name.value_or(std::string()) + " " + pulses.name.value_or(std::string()) + " " +
                                 std::to_string(NUMtruncate(phase * 100.0));
        if (!publish(worker(tier, pulses, phase), name))
            return false;
        return lirbo_updateSelection(), true;
    });
}

}  // namespace

void lirbo_IntervalTier_addReadCommands() {
    const MenuRows read("Objects", "Read");
    read.add("Read IntervalTier from Xwaves...", 1,
             readFile("Read IntervalTier from Xwaves", IntervalTier_readFromXwaves));
}

void lirbo_IntervalTier_addActions() {
    const ActionRows tiers{{&classIntervalTier, 0}};
    tiers.add("IntervalTier help", 0, helpPage("IntervalTier"));
    tiers.header("Collect");
    tiers.add("Into TextGrid", 0, lirbo_TextGrid_intoTextGridCommand());
    tiers.header("Analyse");
    tiers.add("Get starting points...", 0,
              pointsOfIntervals("IntervalTier: Get starting points", IntervalTier_getStartingPoints));
    tiers.add("Get centre points...", 0,
              pointsOfIntervals("IntervalTier: Get centre points", IntervalTier_getCentrePoints));
    tiers.add("Get end points...", 0, pointsOfIntervals("IntervalTier: Get end points", IntervalTier_getEndPoints));
    tiers.header("Convert");
    // Runs without a form; the next command asks for a label and passes it to its worker.
    tiers.add("Down to TableOfReal (any)", 0, convertEach(IntervalTier_downto_TableOfReal_any));
    tiers.add("Down to TableOfReal...", 0,
              convertEach<IntervalTier>(dialog("IntervalTier: Down to TableOfReal", noHelp(), sentence("Label", "")),
                                        [](const IntervalTier &me, const std::string &label) {
                                            return IntervalTier_downto_TableOfReal(me, label);
                                        }));
}

void lirbo_IntervalTier_addMultipleClassActions() {
    const ActionRows withPulses{{&classIntervalTier, 1}, {&classPointProcess, 1}};
    withPulses.add("Start to centre...", 0,
                   pulsesToCentre("From start to centre", "IntervalTier & PointProcess: Start to centre...",
                                  IntervalTier_PointProcess_startToCentre));
    withPulses.add("End to centre...", 0,
                   pulsesToCentre("From end to centre", "IntervalTier & PointProcess: End to centre...",
                                  IntervalTier_PointProcess_endToCentre));
    // Both counts are 0, so any number of tiers of each class can be collected together, through
    // the same command as for IntervalTiers alone.
    const ActionRows withPointTiers{{&classIntervalTier, 0}, {&classTextTier, 0}};
    withPointTiers.header("Collect");
    withPointTiers.add("Into TextGrid", 0, lirbo_TextGrid_intoTextGridCommand());
}
