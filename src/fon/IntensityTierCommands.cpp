#include "fon/IntensityTierCommands.h"

#include "analysis/intensity/IntensityTier.h"
#include "analysis/tiers/AmplitudeTier.h"
#include "annotation/table/TierTables.h"
#include "fon/StandardSets.h"
#include "fon/TierCommands.h"

using namespace commands;

namespace {

CommandHandle multiply(bool withDialog) {
    const auto worker = [](bool scale) {
        const Sound &sound = onlySelected<Sound>();
        auto result = Sound_IntensityTier_multiply(sound, onlySelected<IntensityTier>(), scale);
        if (!commands::detail::publish(std::move(result), commands::detail::nameFromPattern(
                                                              "%s_int", commands::detail::combinedName(sound, sound))))
            return false;
        return lirbo_updateSelection(), true;
    };
    if (withDialog)
        return commands::withDialog(dialog("Sound & IntervalTier: Multiply", noHelp(), boolean("Scale to 0.9", true)),
                                    worker);
    return plain([worker] { return worker(true); });
}

}  // namespace

void lirbo_IntensityTier_addNewCommand() {
    MenuRows("Objects", "New")
        .add("Create IntensityTier...", 1,
             createTier("Create empty IntensityTier", "",
                        [](double tmin, double tmax) -> Owned<Data> { return IntensityTier_create(tmin, tmax); }));
}

void lirbo_IntensityTier_addActions() {
    const ActionRows tiers{{&classIntensityTier, 0}};
    tiers.add("IntensityTier help", 0, helpPage("IntensityTier"));
    tiers.header("Query -          ");
    lirbo_addTierQueries(classIntensityTier);
    tiers.header("Modify -          ");
    lirbo_addPointRemovalCommands(classIntensityTier);
    tiers.add("Add point...", 1,
              addPointToTier("Add one point", "IntensityTier: Add point...", "Intensity (dB)", "75"));
    tiers.add("Formula...", 1,
              tierFormula("IntensityTier: Formula", "IntensityTier: Formula...",
                          "   # self = the value of the colth point, in dB", "self + 3.0"));
    tiers.header("Convert");
    tiers.add("To AmplitudeTier", 0, convertEach(IntensityTier_to_AmplitudeTier));
    tiers.add("Down to PointProcess", 0, convertEach<IntensityTier>(AnyTier_downto_PointProcess));
    tiers.add("Down to TableOfReal", 0, convertEach(IntensityTier_downto_TableOfReal));

    const ActionRows withPulses{{&classIntensityTier, 1}, {&classPointProcess, 1}};
    withPulses.add("To IntensityTier", 0, plain([] {
                       const IntensityTier &me = onlySelected<IntensityTier>();
                       auto result = IntensityTier_PointProcess_to_IntensityTier(me, onlySelected<PointProcess>());
                       if (!commands::detail::publish(std::move(result), commands::detail::combinedName(me, me)))
                           return false;
                       return lirbo_updateSelection(), true;
                   }));
    const ActionRows withSound{{&classIntensityTier, 1}, {&classSound, 1}};
    withSound.add("Multiply", hidden(), multiply(false));
    withSound.add("Multiply...", 0, multiply(true));
}
