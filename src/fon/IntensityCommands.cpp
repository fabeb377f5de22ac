/*
 * Fills three sets of rows for selected Intensity objects: any number of them, exactly one, and
 * one together with a PointProcess. Commands that treat each object by itself stand in the first
 * set; queries stand in the second, since they give one answer. Each row gets a handle built here
 * from a form and a worker, and the worker runs only when the command is carried out. The frame
 * and contour queries come from functions that take the class as an argument.
 */
#include "fon/IntensityCommands.h"

#include "analysis/tiers/IntensityTier.h"
#include "fon/FormPieces.h"
#include "fon/StandardSets.h"
#include "shell/Commands.h"
#include "sound/SampledStatistics.h"

using namespace commands;

namespace {

/// "Get mean...": averaged in energy, sones or dB; a script line with only the time range (the older form of the
/// command) averages the dB values.
CommandHandle meanQuery() {
    CommandHandle current = query<Intensity>(
        dialog("Intensity: Get mean", help("Intensity: Get mean..."), timeRangeFields(),
               radio("Averaging method", 1, {"energy", "sones", "dB"})),
        [](const Intensity &me, double tmin, double tmax, long method) {
            // The number of the radio button is itself the unit code (1 energy, 2 sones, 3 dB), so
            // the buttons cannot be reordered without changing what is computed.
            return Sampled_getMeanInStandardUnit(me, tmin, tmax, 0, static_cast<int>(method), true);
        },
        "dB");
    CommandHandle older = query<Intensity>(
        dialog("Intensity: Get mean", help("Intensity: Get mean..."), timeRangeFields()),
        [](const Intensity &me, double tmin, double tmax) {
            // Unit code 0 is none of the three radio choices. A line without a method can
            // therefore give another mean than the default choice 1, energy.
            return Sampled_getMeanInStandardUnit(me, tmin, tmax, 0, 0, true);
        },
        "dB");
    // The form with the method goes first; the second takes the lines that give two values only.
    return withFallback(current, older);
}

}  // namespace

void lirbo_Intensity_addActions() {
    const ActionRows intensities{{&classIntensity, 0}};
    intensities.add("Intensity help", 0, helpPage("Intensity"));
    intensities.add(
        "Draw...", 0,
        drawEach<Intensity>(dialog("Draw Intensity", noHelp(), timeRangeFields(), real("Minimum (dB)", "0.0"),
                                   real("Maximum (dB)", "0.0 (= auto)"), boolean("Garnish", true)),
                            Intensity_draw));
    const ActionRows one{{&classIntensity, 1}};
    one.header("Query -          ");
    lirbo_addFrameSamplingQueries(classIntensity);
    lirbo_addContourQueries(classIntensity, "Intensity", "dB");
    one.header("-- get statistics --", 1);
    one.add(
        "Get quantile...", 1,
        query<Intensity>(dialog("Intensity: Get quantile", noHelp(), timeRangeFields(), real("Quantile (0-1)", "0.50")),
                         Intensity_getQuantile, "dB"));
    one.add("Get mean...", 1, meanQuery());
    one.add(
        "Get standard deviation...", 1,
        query<Intensity>(
            dialog("Intensity: Get standard deviation", help("Intensity: Get standard deviation..."),
                   timeRangeFields()),
            [](const Intensity &me, double tmin, double tmax) { return Vector_getStandardDeviation(me, tmin, tmax); },
            "dB"));
    intensities.header("Modify");
    // The formula is worked out frame by frame, so accepting the default 0 sets all frames to 0
    // dB.
    intensities.add("Formula...", 0,
                    applyFormulaToSelection(dialog(
                        "Intensity Formula", noHelp(),
                        label("label", "`x' is the time in seconds, `col' is the frame number, `self' is in dB"),
                        label("", "x := x1;   for col := 1 to ncol do { self [col] := `formula' ; x := x + dx }"),
                        text("formula", "0"))));
    intensities.header("Analyse");
    intensities.add("To IntensityTier (peaks)", 0, convertEach(Intensity_to_IntensityTier_peaks));
    intensities.add("To IntensityTier (valleys)", 0, convertEach(Intensity_to_IntensityTier_valleys));
    intensities.header("Convert");
    intensities.add("Down to IntensityTier", 0, convertEach(Intensity_downto_IntensityTier));
    intensities.add("Down to Matrix", 0, convertEach(Intensity_to_Matrix));

    // Both counts are 1 because the worker takes one object of each class. The result is named
    // after the Intensity.
    const ActionRows withPulses{{&classIntensity, 1}, {&classPointProcess, 1}};
    withPulses.add("To IntensityTier", 0,
                   convertPairNamedAfter<Intensity, PointProcess, Intensity>(Intensity_PointProcess_to_IntensityTier));
}
