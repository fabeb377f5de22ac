/*
 * Registers the commands for FormantTier objects: making one from the New menu, working on
 * selected ones, and filtering a Sound with one. Queries and removals that do not depend on the
 * kind of tier come from shared functions, called in between so that their rows land in the right
 * section. Adding a point is the one command worked out here: its text is parsed into a single
 * point first, and copies of that point then go into the selected tiers.
 */
#include "fon/FormantTierCommands.h"

#include "analysis/formant/FormantFilter.h"
#include "analysis/tiers/FormantTier.h"
#include "annotation/table/TierTables.h"
#include "fon/FormPieces.h"
#include "fon/StandardSets.h"
#include "fon/TierCommands.h"
#include "shell/Commands.h"

#include <cmath>
#include <cstdio>

using namespace commands;

namespace {

/// The point of "Add point...": the frequency-bandwidth pairs among the first twenty numbers of the text (an odd last
/// one left out). Fails with "Number of formant-bandwidth pairs must be at least 1.".
Owned<FormantPoint> pointFromPairs(double time, const std::string &pairs) {
    // The scan below can fill twenty entries, so the maximum number of formants must be at least
    // 10. The format, the list of addresses and this size have to change together.
    double numbers[2 * FormantPoint::maximumNumberOfFormants];
    const int count =
        std::sscanf(pairs.c_str(), "%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf%lf", &numbers[0],
                    &numbers[1], &numbers[2], &numbers[3], &numbers[4], &numbers[5], &numbers[6], &numbers[7],
                    &numbers[8], &numbers[9], &numbers[10], &numbers[11], &numbers[12], &numbers[13], &numbers[14],
                    &numbers[15], &numbers[16], &numbers[17], &numbers[18], &numbers[19]);
    // The scan stops at the first word that is not a number, and returns a negative count for an
    // empty text, which becomes zero pairs here. Three numbers, "500 50 1500", give 3 / 2 = 1
    // pair, and the 1500 is dropped.
    const long numberOfPairs = count > 0 ? count / 2 : 0;
    if (numberOfPairs < 1)
        return Melder_error("Number of formant-bandwidth pairs must be at least 1.");
    auto point = FormantPoint_create(time);
    point->numberOfFormants = numberOfPairs;
    // Frequencies stand at even places and bandwidths at odd ones: pair k = 1 takes numbers 2 and
    // 3, in the default text 1500 and 100.
    for (long k = 0; k < numberOfPairs; ++k) {
        point->formant[k] = numbers[2 * k];
        point->bandwidth[k] = numbers[2 * k + 1];
    }
    return point;
}

// The default text holds ten numbers, so it gives a point with five formants. The command changes
// the selected tiers in place and creates no new object.
CommandHandle addPoint() {
    return withDialog(dialog("Add one point", help("FormantTier: Add point..."), real("Time (s)", "0.5"),
                             label("", "Frequencies and bandwidths (Hz):"),
                             text("fb pairs", "500 50 1500 100 2500 150 3500 200 4500 300")),
                      [](double time, const std::string &pairs) -> bool {
                          // Refuses infinite times as well as NaN, before the text is looked at.
                          if (!std::isfinite(time))
                              return Melder_error("Cannot add a point at an undefined time.");
                          // Made once, before the loop, so that a text without a pair makes the
                          // command fail while the tiers are still unchanged.
                          auto point = pointFromPairs(time, pairs);
                          if (!point)
                              return false;
                          for (long position : selected<FormantTier>()) {
                              FormantTier &tier = objectAt<FormantTier>(position);
                              // Each tier gets a point of its own; the parsed one stays here as
                              // the model and disappears when the command ends.
                              AnyTier_addPoint(tier, Data_copy(*point));
                              // Reported for each tier right after its change.
                              lirbo_dataChanged(tier);
                          }
                          // Runs once, after the last tier, and before true is returned.
                          return lirbo_updateSelection(), true;
                      });
}

// Serves both frequency and bandwidth. Both are in Hertz and there is no choice of unit, so the
// unit can be fixed here.
CommandHandle atTimeQuery(const char *title, const char *helpPage,
                          double (*worker)(const FormantTier &, long, double)) {
    return query<FormantTier>(
        dialog(title, help(helpPage), natural("Formant number", "1"), real("Time (s)", "0.5")),
        [worker](const FormantTier &me, long formantNumber, double time) { return worker(me, formantNumber, time); },
        "Hertz");
}

/// The filtered copy of the only selected Sound, listed as "NAME_filt".
template <class W>
CommandHandle filterSound(W worker) {
    // The Sound comes first in the pair, as in the names of the two workers passed in below.
    return convertPairNamedAfter<Sound, FormantTier, Sound>(worker, "%s_filt");
}

}  // namespace

void lirbo_FormantTier_addNewCommand() {
    // The tier is returned as general Data, because the shared command for creating tiers does not
    // know the class. The two arguments are the start and end of the time domain from its dialog.
    MenuRows("Objects", "New")
        .add("Create FormantTier...", 1,
             createTier("Create empty FormantTier", "",
                        [](double tmin, double tmax) -> Owned<Data> { return FormantTier_create(tmin, tmax); }));
}

void lirbo_FormantTier_addActions() {
    const ActionRows tiers{{&classFormantTier, 0}};
    tiers.add("FormantTier help", 0, helpPage("FormantTier"));
    tiers.header("Draw -          ");
    // The drawing function is passed without a wrapper, so its parameters after the object and the
    // graphics must follow the fields: the two times, the maximum frequency and the garnish
    // switch.
    tiers.add("Speckle...", 1,
              drawEach<FormantTier>(dialog("Draw FormantTier", noHelp(), timeRangeFields(),
                                           positive("Maximum frequency (Hz)", "5500.0"), boolean("Garnish", true)),
                                    FormantTier_speckle));
    tiers.header("Query -          ");
    // Called directly after the title, so that the general tier queries come before the formant
    // values below.
    lirbo_addTierQueries(classFormantTier);
    const ActionRows one{{&classFormantTier, 1}};
    one.header("-- get value --", 1);
    one.add("Get value at time...", 1,
            atTimeQuery("FormantTier: Get value", "FormantTier: Get value at time...", FormantTier_getValueAtTime));
    one.add("Get bandwidth at time...", 1,
            atTimeQuery("FormantTier: Get bandwidth", "FormantTier: Get bandwidth at time...",
                        FormantTier_getBandwidthAtTime));
    tiers.header("Modify -          ");
    lirbo_addPointRemovalCommands(classFormantTier);
    tiers.add("Add point...", 1, addPoint());
    tiers.header("Down");
    // Both switches have the same type, so only their order tells formants from bandwidths. By
    // default the table gets the formants alone.
    tiers.add("Down to TableOfReal...", 0,
              convertEach<FormantTier>(dialog("Down to TableOfReal", noHelp(), boolean("Include formants", true),
                                              boolean("Include bandwidths", false)),
                                       FormantTier_downto_TableOfReal));
}

void lirbo_FormantTier_addPairActions() {
    // Needs exactly one object of each class, as the filter takes one tier and one Sound.
    const ActionRows withSound{{&classFormantTier, 1}, {&classSound, 1}};
    withSound.add("Filter", 0, filterSound(Sound_FormantTier_filter));
    withSound.add("Filter (no scale)", 0, filterSound(Sound_FormantTier_filter_noscale));
}
