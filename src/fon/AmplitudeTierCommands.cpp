/*
 * Puts the commands for AmplitudeTier objects into the menus: one function for the New menu, one
 * for selected tiers, and one for a tier selected together with a Sound. Each row joins a title to
 * a command handle, which is built from a form, if the command needs one, and the function that
 * does the work. The functions here do none of that work themselves; it starts when a command is
 * chosen. The editing command is shared by the two selection functions.
 */
#include "fon/AmplitudeTierCommands.h"

#include "analysis/pulses/PulseTrain.h"
#include "analysis/pulses/Shimmer.h"
#include "analysis/tiers/AmplitudeTier.h"
#include "annotation/table/TierTables.h"
#include "editors/RealTierEditor.h"
#include "fon/FormPieces.h"
#include "fon/StandardSets.h"
#include "fon/TierCommands.h"

#include <string>

using namespace commands;

namespace {

using TierShimmer = double (*)(const AmplitudeTier &, double, double, double);

// The shimmer measures share one signature and one set of fields, so they differ here only in
// title and function. The help page is the form title plus three dots: "AmplitudeTier: Get shimmer
// (apq3)" leads to "AmplitudeTier: Get shimmer (apq3)...".
CommandHandle shimmerQuery(const char *formTitle, TierShimmer measure) {
    return query<AmplitudeTier>(dialog(formTitle, help(std::string(formTitle) + "..."), shimmerFields()),
                                [measure](const AmplitudeTier &me, double shortest, double longest, double factor) {
                                    // The values arrive in the order of the fields of
                                    // shimmerFields(), which must remain shortest, longest,
                                    // factor. `measure` is captured by value because the command
                                    // outlives the call that made it.
                                    return measure(me, shortest, longest, factor);
                                });
}

/// One editor for each selected tier, with a copy of the last selected Sound, if any.
CommandHandle editAmplitudeTier() {
    // Made at the first call and then reused, so that "Edit" is the same command with and without
    // a Sound.
    static const CommandHandle command =
        edit<AmplitudeTier>([](GuiWidget *parent, const std::string &title, AmplitudeTier &me, Data *sound) {
            // Without a selected Sound the pointer is null, and the cast keeps it null.
            return AmplitudeTierEditor_create(parent, title, me, static_cast<Sound *>(sound), true);
        });
    return command;
}

}  // namespace

// The stated return type turns the new tier into the general Owned<Data> that createTier works
// with.
void lirbo_AmplitudeTier_addNewCommand() {
    MenuRows("Objects", "New")
        .add("Create AmplitudeTier...", 1,
             createTier("Create empty AmplitudeTier", "",
                        [](double tmin, double tmax) -> Owned<Data> { return AmplitudeTier_create(tmin, tmax); }));
}

void lirbo_AmplitudeTier_addActions() {
    // The number after the class is how many objects must be selected, 0 standing for any number.
    // Queries that answer one value go to `one`; commands that can treat the tiers one by one go
    // to `tiers`.
    const ActionRows tiers{{&classAmplitudeTier, 0}}, one{{&classAmplitudeTier, 1}};
    tiers.add("AmplitudeTier help", 0, helpPage("AmplitudeTier"));
    one.add("Edit", 0, editAmplitudeTier());
    // This row explains and does nothing else; the command it describes is added by
    // lirbo_AmplitudeTier_addPairActions.
    tiers.add("Edit with Sound?", 0,
              hint("To include a copy of a Sound in your AmplitudeTier editor:\n"
                   "   select an AmplitudeTier and a Sound, and click \"Edit\"."));
    // Below the headers that end in a dash the rows have depth 1, below the others depth 0; a new
    // row should follow its header.
    tiers.header("Query -          ");
    lirbo_addTierQueries(classAmplitudeTier);
    one.add("Get shimmer (local)...", 1,
            shimmerQuery("AmplitudeTier: Get shimmer (local)", AmplitudeTier_getShimmer_local));
    one.add("Get shimmer (local_dB)...", 1,
            shimmerQuery("AmplitudeTier: Get shimmer (local, dB)", AmplitudeTier_getShimmer_local_dB));
    one.add("Get shimmer (apq3)...", 1,
            shimmerQuery("AmplitudeTier: Get shimmer (apq3)", AmplitudeTier_getShimmer_apq3));
    one.add("Get shimmer (apq5)...", 1,
            shimmerQuery("AmplitudeTier: Get shimmer (apq5)", AmplitudeTier_getShimmer_apq5));
    one.add("Get shimmer (apq11)...", 1,
            shimmerQuery("AmplitudeTier: Get shimmer (apq11)", AmplitudeTier_getShimmer_apq11));
    one.add("Get shimmer (dda)...", 1, shimmerQuery("AmplitudeTier: Get shimmer (dda)", AmplitudeTier_getShimmer_dda));
    tiers.header("Modify -          ");
    lirbo_addPointRemovalCommands(classAmplitudeTier);
    tiers.add("Add point...", 1,
              addPointToTier("Add one point", "AmplitudeTier: Add point...", "Sound pressure (Pa)", "0.8"));
    // The formula is applied point by point. The proposed one changes a value of 0.8 into -0.8;
    // what follows the semicolon is a remark.
    tiers.add("Formula...", 1,
              tierFormula("AmplitudeTier: Formula", "AmplitudeTier: Formula...",
                          "   # self = the value of the colth point, in Pascal", "- self ; upside down"));
    tiers.header("Synthesize");
    // The fields are handed over in the order in which they stand here, so it has to match the
    // parameters of AmplitudeTier_to_Sound after the tier.
    tiers.add(
        "To Sound (pulse train)...", 0,
        convertEach(dialog("AmplitudeTier: To Sound (pulse train)", help("AmplitudeTier: To Sound (pulse train)..."),
                           positive("Sampling frequency (Hz)", "44100"),
                           natural("Interpolation depth (samples)", "2000")),
                    AmplitudeTier_to_Sound));
    tiers.header("Convert");
    tiers.add("To IntensityTier...", 0,
              convertEach(dialog("AmplitudeTier: To IntensityTier", help("AmplitudeTier: To IntensityTier..."),
                                 real("Threshold (dB)", "-10000.0")),
                          AmplitudeTier_to_IntensityTier));
    // The class is written out because this function serves other kinds of tier too and does not
    // tell which one is meant; in the next row the function itself does.
    tiers.add("Down to PointProcess", 0, convertEach<AmplitudeTier>(AnyTier_downto_PointProcess));
    tiers.add("Down to TableOfReal", 0, convertEach(AmplitudeTier_downto_TableOfReal));
}

void lirbo_AmplitudeTier_addPairActions() {
    const ActionRows withSound{{&classAmplitudeTier, 1}, {&classSound, 1}};
    withSound.add("Edit", 0, editAmplitudeTier());
    // The pattern forms the name of the result: "hello" becomes "hello_amp".
    withSound.add("Multiply", 0,
                  convertPairNamedAfter<Sound, AmplitudeTier, Sound>(Sound_AmplitudeTier_multiply, "%s_amp"));
}
