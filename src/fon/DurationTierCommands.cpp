/*
 * Builds the menu rows for DurationTier objects: creation in the New menu, and editing, queries,
 * changes and conversion for selected tiers. The parts that other tiers have as well come from
 * shared helpers, which get the class or the texts of the form. What is particular to this tier is
 * the target duration and the relative unit of its values.
 */
#include "fon/DurationTierCommands.h"

#include "analysis/tiers/DurationTier.h"
#include "editors/RealTierEditor.h"
#include "fon/StandardSets.h"
#include "fon/TierCommands.h"

using namespace commands;

void lirbo_DurationTier_addNewCommand() {
    MenuRows("Objects", "New")
        .add("Create DurationTier...", 1,
             createTier("Create empty DurationTier", "Create DurationTier...",
                        [](double tmin, double tmax) -> Owned<Data> { return DurationTier_create(tmin, tmax); }));
}

void lirbo_DurationTier_addActions() {
    const ActionRows tiers{{&classDurationTier, 0}};
    tiers.add("DurationTier help", 0, helpPage("DurationTier"));
    // One handle serves both "Edit" rows, for a tier alone and for a tier with a Sound. In the
    // first case `sound` is null, and the cast leaves it so.
    const CommandHandle editor =
        edit<DurationTier>([](GuiWidget *parent, const std::string &title, DurationTier &me, Data *sound) {
            return DurationTierEditor_create(parent, title, me, static_cast<Sound *>(sound), true);
        });
    ActionRows{{&classDurationTier, 1}}.add("Edit", 0, editor);
    tiers.add("Edit with Sound?", 0,
              hint("To include a copy of a Sound in your DurationTier editor:\n"
                   "   select a DurationTier and a Sound, and click \"Edit\"."));
    ActionRows{{&classDurationTier, 1}, {&classSound, 1}}.add("Edit", 0, editor);
    // A hint only: the replacing itself is offered for a selection of both objects and is not
    // added here.
    tiers.add("& Manipulation: Replace?", 0,
              hint("To replace the DurationTier in a Manipulation object,\nselect a DurationTier object and a "
                   "Manipulation object\nand choose \"Replace duration\"."));
    tiers.header("Query -          ");
    lirbo_addTierQueries(classDurationTier);
    const ActionRows one{{&classDurationTier, 1}};
    // Depth 1 keeps this heading inside the list of queries.
    one.header("-- get content --", 1);
    // The two times go to the function in this order, left before right.
    one.add("Get target duration...", 1,
            query<DurationTier>(dialog("Get target duration", noHelp(), real("left Time range (s)", "0.0"),
                                       real("right Time range (s)", "1.0")),
                                DurationTier_getTargetDuration, "seconds"));
    tiers.header("Modify -          ");
    lirbo_addPointRemovalCommands(classDurationTier);
    // Values are factors, not seconds: at 1.5 a stretch of 0.2 s comes to last 0.3 s.
    tiers.add(
        "Add point...", 1,
        addPointToTier("Add one point to DurationTier", "DurationTier: Add point...", "Relative duration", "1.5"));
    // Multiplies what is there, point by point: a point at 1.2 goes to 1.8.
    tiers.add("Formula...", 1,
              tierFormula("DurationTier: Formula", "DurationTier: Formula...",
                          "   # self = the value of the colth point, in relative units", "self * 1.5 ; slow down"));
    tiers.header("Convert");
    // The class must be named, since the function is shared with other tiers.
    tiers.add("Down to PointProcess", 0, convertEach<DurationTier>(AnyTier_downto_PointProcess));
}
