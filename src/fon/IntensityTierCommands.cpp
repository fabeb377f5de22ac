/*
 * Registers the command that creates an empty IntensityTier, and the actions for selected ones:
 * alone, with a PointProcess or with a Sound. Two functions do this because the first fills a
 * fixed menu and the second the rows that depend on the selection. The conversions give new
 * objects, while adding a point and the formula change the selected tiers.
 */
#include "fon/IntensityTierCommands.h"

#include "analysis/tiers/AmplitudeTier.h"
#include "analysis/tiers/IntensityTier.h"
#include "annotation/table/TierTables.h"
#include "editors/RealTierEditor.h"
#include "fon/StandardSets.h"
#include "fon/TierCommands.h"

using namespace commands;

void lirbo_IntensityTier_addNewCommand() {
    MenuRows("Objects", "New")
        .add("Create IntensityTier...", 1,
             createTier("Create empty IntensityTier", "",
                        [](double tmin, double tmax) -> Owned<Data> { return IntensityTier_create(tmin, tmax); }));
}

void lirbo_IntensityTier_addActions() {
    const ActionRows tiers{{&classIntensityTier, 0}};
    tiers.add("IntensityTier help", 0, helpPage("IntensityTier"));
    // One handle serves both "Edit" rows, for a tier alone and for a tier with a Sound. The cast
    // to Sound is not checked at run time, so this handle may be put only in rows whose second
    // class, if there is one, is Sound.
    const CommandHandle editor =
        edit<IntensityTier>([](GuiWidget *parent, const std::string &title, IntensityTier &me, Data *sound) {
            return IntensityTierEditor_create(parent, title, me, static_cast<Sound *>(sound), true);
        });
    ActionRows{{&classIntensityTier, 1}}.add("Edit", 0, editor);
    tiers.add("Edit with Sound?", 0,
              hint("To include a copy of a Sound in your IntensityTier editor:\n"
                   "   select an IntensityTier and a Sound, and click \"Edit\"."));
    tiers.header("Query -          ");
    lirbo_addTierQueries(classIntensityTier);
    tiers.header("Modify -          ");
    lirbo_addPointRemovalCommands(classIntensityTier);
    tiers.add("Add point...", 1,
              addPointToTier("Add one point", "IntensityTier: Add point...", "Intensity (dB)", "75"));
    // With the default formula a point at 75 dB becomes 78 dB.
    tiers.add("Formula...", 1,
              tierFormula("IntensityTier: Formula", "IntensityTier: Formula...",
                          "   # self = the value of the colth point, in dB", "self + 3.0"));
    tiers.header("Convert");
    tiers.add("To AmplitudeTier", 0, convertEach(IntensityTier_to_AmplitudeTier));
    tiers.add("Down to PointProcess", 0, convertEach<IntensityTier>(AnyTier_downto_PointProcess));
    tiers.add("Down to TableOfReal", 0, convertEach(IntensityTier_downto_TableOfReal));

    const ActionRows withPulses{{&classIntensityTier, 1}, {&classPointProcess, 1}};
    withPulses.add(
        "To IntensityTier", 0,
        convertPairNamedAfter<IntensityTier, PointProcess, IntensityTier>(IntensityTier_PointProcess_to_IntensityTier));
    const ActionRows withSound{{&classIntensityTier, 1}, {&classSound, 1}};
    withSound.add("Edit", 0, editor);
    // Runs without a form and passes true for the scaling, which is what "Multiply..." does when
    // its default is accepted. In both, a Sound named "hello" gives "hello_int".
    withSound.add("Multiply", hidden(),
                  convertPairNamedAfter<Sound, IntensityTier, Sound>(
                      [](const Sound &sound, const IntensityTier &tier) {
                          return Sound_IntensityTier_multiply(sound, tier, true);
                      },
                      "%s_int"));
    // The one field of the form becomes the third argument of the worker, after the Sound and the
    // tier.
    withSound.add("Multiply...", 0,
                  convertPairNamedAfter<Sound, IntensityTier, Sound>(dialog("Sound & IntensityTier: Multiply",
                                                                            help("Sound & IntensityTier: Multiply"),
                                                                            boolean("Scale to 0.9", true)),
                                                                     Sound_IntensityTier_multiply, "%s_int"));
}
