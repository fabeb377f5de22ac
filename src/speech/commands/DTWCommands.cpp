/*
 * Registers the commands for time warps, and the command that makes one from two Spectrograms.
 * Searching for a path changes the selected DTW itself, whereas the polygon, matrix and axis-swap
 * commands make new objects. "Find path..." and the Spectrogram command share pathConditionFields,
 * so a change to those fields reaches both dialogs and both functions behind them.
 */
#include "speech/commands/DTWCommands.h"

#include "analysis/spectrum/Spectrogram.h"
#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "speech/commands/TimeWarpFields.h"
#include "speech/dtw/DTW.h"
#include "sys/melder/Format.h"

#include <string>

using namespace commands;

namespace {

// Four limits, horizontal before vertical, go by position to both drawing functions; whatever a
// dialog adds comes after them.
auto rangeFields() {
    return fields(real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0"),
                  real("left Vertical range", "0.0"), real("right Vertical range", "0.0"));
}

// The direction is the 1-based number of the menu option, so it must lie in 1..3. The two arrays
// run parallel to that menu: option 3 gives index 2, hence the diagonal step and the word
// "diagonal". A new option needs an entry in both arrays at the same place.
std::string maximumConsecutiveSteps(const DTW &me, long direction) {
    static constexpr DTW_Step codes[] = {DTW_Step::x, DTW_Step::y, DTW_Step::diagonal};
    static constexpr const char *words[] = {"x", "y", "diagonal"};
    const long index = direction - 1;
    return Melder_format("{} (=maximum number of consecutive steps in {} direction)",
                         DTW_getMaximumConsecutiveSteps(me, codes[index]), words[index]);
}

}  // namespace

void lirbo_DTW_addActions() {
    const ActionRows dtws{{&classDTW, 0}}, one{{&classDTW, 1}};
    dtws.add("DTW help", 0, helpPage("DTW"));
    dtws.header("Draw");
    dtws.add("Draw path...", 0,
             drawEach<DTW>(dialog("DTW: Draw path", noHelp(), rangeFields(), boolean("Garnish", false)), DTW_drawPath));
    dtws.add("Paint distances...", 0,
             drawEach<DTW>(dialog("DTW: Paint distances", noHelp(), rangeFields(), real("Minimum", "0.0"),
                                  real("Maximum", "0.0"), boolean("Garnish", false)),
                           DTW_paintDistances));
    dtws.header(headers::query);
    // Reads the value stored in the object; no path is searched for here.
    one.add("Get distance (weighted)", 1, query<DTW>([](const DTW &me) { return me.weightedDistance; }));
    one.add("Get maximum consecutive steps...", 1,
            query<DTW>(dialog("DTW: Get maximum consecutive steps", help("DTW: Get maximum consecutive steps..."),
                              optionMenu("Direction", 1, {"X", "Y", "Diagonaal"})),
                       maximumConsecutiveSteps));
    one.add("Get time along path...", 1,
            query<DTW>(dialog("DTW: Get time along path", help("DTW: Get time along path..."), real("Time (s)", "0.0"),
                              choice<bool>("In case of ambiguity choose:", 1, {"Highest", "Lowest"})),
                       DTW_getTimeAlongPath, "s"));
    dtws.header("Analyse");
    dtws.add(
        "Find path...", 0,
        modifyEach<DTW>(dialog("DTW: Find path", noHelp(), label("", "Boundary conditions"), pathConditionFields()),
                        DTW_findPath));
    dtws.add("Find path (band)...", 0,
             modifyEach<DTW>(dialog("DTW: Find path (Sakoe-Chiba band)", help("DTW: Find path (band)..."),
                                    settingsFields<DtwBandSettings>()),
                             withSettings<DtwBandSettings>(DTW_pathFinder_band)));
    dtws.add("To Polygon (band)...", 0,
             convertEach<DTW>(dialog("DTW: To Polygon (band)", help("DTW: To Polygon (band)..."),
                                     real("Adjustment window duration (s)", "0.1"),
                                     boolean("Adjustment window includes end", false)),
                              DTW_to_Polygon_band));
    // The labels and fields read as one sentence from top to bottom, so they have to keep their
    // order. With 1 and 2 filled in, one non-diagonal step must be followed by at least two
    // diagonal ones.
    dtws.add("To Polygon (slopes)...", 0,
             convertEach<DTW>(dialog("DTW: To Polygon (slopes)", help("DTW: To Polygon (slopes)..."),
                                     label("", "Slope constraints:"), label("", "This number of"),
                                     integer("Non-diagonal steps", "1"),
                                     label("", "must be followed by at least this number of"),
                                     integer("Diagonal steps", "0 (=no constraints)")),
                              DTW_to_Polygon_slopes));
    dtws.add("To Matrix (distances)", 0, convertEach<DTW>(DTW_distancesToMatrix));
    dtws.add("Swap axes", 0, convertEach<DTW>(DTW_swapAxes));
}

void lirbo_Spectrogram_addDTWActions() {
    // The count of 2 ties the command to a selection of a pair. The last argument names the
    // command after which this one is placed.
    ActionRows{{&classSpectrogram, 2}}.add(
        "To DTW...", 0,
        convertTwo<Spectrogram>(dialog("Spectrograms: To DTW", noHelp(), label("", "Boundary conditions for time warp"),
                                       pathConditionFields()),
                                Spectrograms_to_DTW),
        "To Spectrum (slice)...");
}
