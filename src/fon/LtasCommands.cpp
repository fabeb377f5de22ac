/*
 * Registers the actions for selected Ltas objects: drawing, queries, the formula, trend lines,
 * merging and the Matrix. Builders in the unnamed namespace make the handles; those for extrema
 * and averages take the worker as a function pointer, so that commands with the same fields share
 * one form. Forms number their choices from 1, and each builder turns that number into what its
 * worker expects: a unit code, an interpolation code or the name of a drawing method. Queries ask
 * for exactly one Ltas, while the other commands take any number.
 */
#include "fon/LtasCommands.h"

#include "analysis/spectrum/Ltas.h"
#include "fon/FormPieces.h"
#include "shell/Commands.h"
#include "sound/SampledStatistics.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <string>
#include <vector>

using namespace commands;

namespace {

// The position in this list is the unit code that the workers get: 1 for energy, 2 for sones, 3
// for dB. Reordering the list would change the results of scripts that give the method by number.
std::vector<std::string> averagingMethods() {
    return {"energy", "sones", "dB"};
}

// The codes are one lower than the button numbers: None is 0, Parabolic 1, Cubic 2, Sinc70 3 and
// Sinc700 4.
std::vector<std::string> peakInterpolations() {
    return {"None", "Parabolic", "Cubic", "Sinc70", "Sinc700"};
}

// Both drawing forms use these five fields, which keeps the start of their argument lists the
// same.
auto frequencyRangeFields() {
    return fields(real("left Frequency range (Hz)", "0.0"), real("right Frequency range (Hz)", "0.0 (= all)"),
                  real("left Power range (dB/Hz)", "-20.0"), real("right Power range (dB/Hz)", "80.0"),
                  boolean("Garnish", true));
}

/// Older scripts give the first five fields only, and drew bars.
CommandHandle drawing() {
    // The empty label gives no value, so the worker gets the five shared fields and then the
    // method. The default, 2, is "bars", the same as in the form without a method.
    CommandHandle current =
        drawEach<Ltas>(dialog("Ltas: Draw", noHelp(), frequencyRangeFields(), label("", ""),
                              optionMenu("Drawing method", 2, {"curve", "bars", "poles", "speckles"})),
                       [](const Ltas &me, Graphics &g, double fmin, double fmax, double minimum, double maximum,
                          bool garnish, long method) {
                           // Has to keep the order of the option menu above: choice 2 looks up
                           // index 1, "bars".
                           static const char *const methods[] = {"curve", "bars", "poles", "speckles"};
                           Ltas_draw(me, g, fmin, fmax, minimum, maximum, garnish, methods[method - 1]);
                       });
    CommandHandle older =
        drawEach<Ltas>(dialog("Ltas: Draw", noHelp(), frequencyRangeFields()),
                       [](const Ltas &me, Graphics &g, double fmin, double fmax, double minimum, double maximum,
                          bool garnish) { Ltas_draw(me, g, fmin, fmax, minimum, maximum, garnish, "bars"); });
    // The form with the method goes first; a script line with five values does not fill it and is
    // left to the second.
    return withFallback(std::move(current), std::move(older));
}

/// An extremum or its frequency through `worker(me, fmin, fmax, interpolation code)`.
CommandHandle extremumQuery(const char *title, const char *fromLabel, const char *toLabel,
                            double (*worker)(const Vector &, double, double, long), const char *unit) {
    // The help page has the title of the form plus three dots, as in "Ltas: Get minimum...", so a
    // change of title also changes the page that is looked up.
    return query<Ltas>(
        dialog(title, help(std::string(title) + "..."), real(fromLabel, "0.0"), real(toLabel, "0.0 (= all)"),
               radio("Interpolation", 1, peakInterpolations())),
        [worker](const Ltas &me, double fmin, double fmax, long interpolation) {
            // From the button number, which starts at 1, to the code, which starts at 0: Parabolic
            // is button 2 and code 1.
            return worker(me, fmin, fmax, interpolation - 1);
        },
        unit);
}

/// A statistic through `worker(me, fmin, fmax, level, unit, interpolate)` in the averaging unit, in dB.
CommandHandle averageQuery(const char *title, double (*worker)(const Sampled &, double, double, long, int, bool)) {
    return query<Ltas>(
        dialog(title, help(std::string(title) + "..."), real("From frequency (Hz)", "0.0"),
               real("To frequency (Hz)", "0.0 (= all)"), radio("Averaging method", 1, averagingMethods())),
        [worker](const Ltas &me, double fmin, double fmax, long method) {
            // The level is 0 and interpolation is off, whereas the mean of an Intensity is asked
            // for with interpolation on.
            return worker(me, fmin, fmax, 0, static_cast<int>(method), false);
        },
        "dB");
}

CommandHandle localPeakHeight() {
    // Built with withDialog and not with query, because the ranges are checked first and a wrong
    // one must end the command with a message instead of a number.
    return withDialog(
        dialog("Ltas: Get local peak height", noHelp(), real("left Environment (Hz)", "1700.0"),
               real("right Environment (Hz)", "4200.0"), real("left Peak (Hz)", "2400.0"),
               real("right Peak (Hz)", "3200.0"), radio("Averaging method", 1, averagingMethods())),
        [](double environmentMin, double environmentMax, double peakMin, double peakMax, long method) -> bool {
            // Together the three checks demand environmentMin < peakMin < peakMax <
            // environmentMax, as in the defaults 1700 < 2400 < 3200 < 4200. Equal values are
            // refused too: an environment that starts at 2400 together with the peak would have no
            // part below it.
            if (environmentMin >= peakMin)
                return Melder_error("{}", "The beginning of the environment must lie before the peak.");
            if (peakMin >= peakMax)
                return Melder_error("{}", "The end of the peak must lie after its beginning.");
            if (peakMax >= environmentMax)
                return Melder_error("{}", "The end of the environment must lie after the peak.");
            // The lambda shows the value and its unit itself, since the handle does not come from
            // query.
            Melder_informationReal(Ltas_getLocalPeakHeight(onlySelected<Ltas>(), environmentMin, environmentMax,
                                                           peakMin, peakMax, static_cast<int>(method)),
                                   "dB");
            return true;
        });
}

void addQueryActions() {
    const ActionRows one{{&classLtas, 1}};
    one.header("Query -          ");
    one.header("Frequency domain", 1);
    one.add("Get lowest frequency", 2, query<Ltas>([](const Ltas &me) { return me.xmin; }, "Hertz"));
    one.add("Get highest frequency", 2, query<Ltas>([](const Ltas &me) { return me.xmax; }, "Hertz"));
    one.header("Frequency sampling", 1);
    // The same handle serves a visible row that speaks of bins and a hidden one that speaks of
    // bands. The bin width and the conversions between bin and frequency below are done in the
    // same way.
    const CommandHandle numberOfBins = query<Ltas>([](const Ltas &me) { return me.nx; }, " bins");
    one.add("Get number of bins", 2, numberOfBins);
    one.add("Get number of bands", hidden(2), numberOfBins);
    const CommandHandle binWidth = query<Ltas>([](const Ltas &me) { return me.dx; }, "Hertz");
    one.add("Get bin width", 2, binWidth);
    one.add("Get band width", hidden(2), binWidth);
    // Bins are counted from 1, so the field takes a natural number.
    const CommandHandle frequencyFromBin = query<Ltas>(
        dialog("Ltas: Get frequency from bin number", help("Ltas: Get frequency from bin number..."),
               natural("Bin number", "1")),
        [](const Ltas &me, long bin) { return Sampled_getXFromIndex(me, double(bin)); }, "Hertz");
    one.add("Get frequency from bin number...", 2, frequencyFromBin);
    one.add("Get frequency from band...", hidden(2), frequencyFromBin);
    const CommandHandle binFromFrequency =
        query<Ltas>(dialog("Ltas: Get band from frequency", help("Ltas: Get band from frequency..."),
                           real("Frequency (Hz)", "2000")),
                    [](const Ltas &me, double frequency) { return Sampled_getIndexFromX(me, frequency); });
    one.add("Get bin number from frequency...", 2, binFromFrequency);
    one.add("Get band from frequency...", hidden(2), binFromFrequency);
    one.header("-- get content --", 1);
    // This list begins with Nearest and Linear, unlike the one for extrema, but it is coded in the
    // same way: Nearest is 0 and Linear is 1.
    one.add("Get value at frequency...", 1,
            query<Ltas>(
                dialog("Ltas: Get value", help("Ltas: Get value at frequency..."), real("Frequency (Hertz)", "1500"),
                       radio("Interpolation", 1, {"Nearest", "Linear", "Cubic", "Sinc70", "Sinc700"})),
                [](const Ltas &me, double frequency, long interpolation) {
                    return Vector_getValueAtX(me, frequency, interpolation - 1);
                },
                "dB"));
    const CommandHandle valueInBin = query<Ltas>(
        dialog("Get value in bin", help("Ltas: Get value in bin..."), integer("Bin number", "100")),
        [](const Ltas &me, long bin) {
            // The integer field lets any whole number through, so the range is tested before the
            // array is read. With 100 bins, 0 and 101 give an undefined value and 100 gives the
            // last bin. The values stand in row 1, counted from 1.
            return bin < 1 || bin > me.nx ? NUMundefined : static_cast<double>(me.z[1][bin]);
        },
        "dB");
    one.add("Get value in bin...", 1, valueInBin);
    one.add("Get value in band...", hidden(1), valueInBin);
    one.header("-- get extreme --", 1);
    one.add("Get minimum...", 1,
            extremumQuery("Ltas: Get minimum", "From frequency (Hz)", "To frequency (Hz)", Vector_getMinimum, "dB"));
    one.add("Get frequency of minimum...", 1,
            extremumQuery("Ltas: Get frequency of minimum", "From frequency (s)", "To frequency (s)",
                          Vector_getXOfMinimum, "Hertz"));
    one.add("Get maximum...", 1,
            extremumQuery("Ltas: Get maximum", "From frequency (Hz)", "To frequency (Hz)", Vector_getMaximum, "dB"));
    one.add("Get frequency of maximum...", 1,
            extremumQuery("Ltas: Get frequency of maximum", "From frequency (Hz)", "To frequency (Hz)",
                          Vector_getXOfMaximum, "Hertz"));
    one.header("-- get statistics --", 1);
    one.add("Get mean...", 1, averageQuery("Ltas: Get mean", Sampled_getMeanInStandardUnit));
    // Compares two bands by their averages and answers in dB, not in dB per Hertz. By default the
    // bands meet at 1000 Hz.
    one.add("Get slope...", 1,
            query<Ltas>(
                dialog("Ltas: Get slope", noHelp(), real("left Low band (Hz)", "0.0"),
                       real("right Low band (Hz)", "1000.0"), real("left High band (Hz)", "1000.0"),
                       real("right High band (Hz)", "4000.0"), radio("Averaging method", 1, averagingMethods())),
                [](const Ltas &me, double lowMin, double lowMax, double highMin, double highMax, long method) {
                    return Ltas_getSlope(me, lowMin, lowMax, highMin, highMax, static_cast<int>(method));
                },
                "dB"));
    one.add("Get local peak height...", 1, localPeakHeight());
    one.add("Get standard deviation...", 1,
            averageQuery("Ltas: Get standard deviation", Sampled_getStandardDeviationInStandardUnit));
}

// Makes one object from the whole selection, where convertEach would make one for each Ltas. That
// is why it gathers the selection itself and gives the result a fixed name.
CommandHandle merge() {
    return plain([] {
        // Holds plain pointers to the selected objects; the vector does not own them.
        std::vector<const Ltas *> ltases;
        for (long position : selected<Ltas>())
            ltases.push_back(&objectAt<Ltas>(position));
        if (!publish(Ltases_merge(ltases), "merged"))
            return false;
        return lirbo_updateSelection(), true;
    });
}

}  // namespace

void lirbo_Ltas_addActions() {
    const ActionRows ltases{{&classLtas, 0}};
    ltases.add("Ltas help", 0, helpPage("Ltas"));
    ltases.add("Draw...", 0, drawing());
    addQueryActions();
    ltases.header("Modify");
    // An Ltas has one row, so the formula runs over the columns, one for each bin. Accepting the
    // default 0 sets all bins to 0.
    ltases.add("Formula...", 0,
               applyFormulaToSelection(dialog("Ltas Formula", noHelp(),
                                              label("", "`x' is the frequency in Hertz, `col' is the bin number"),
                                              label("", "x := x1;   for col := 1 to ncol do { self [1, col] := "
                                                        "`formula' ; x := x + dx }"),
                                              text("formula", "0"))));
    ltases.header("Convert");
    // The left edge may be 0, but the right edge must be positive. An Ltas "vowel" gives
    // "vowel_trend" here and "vowel_fit" from the subtraction below, which tells the two results
    // apart in the list.
    ltases.add("Compute trend line...", 0,
               convertEach<Ltas>(dialog("Ltas: Compute trend line", help("Ltas: Compute trend line..."),
                                        real("left Frequency range (Hz)", "600.0"),
                                        positive("right Frequency range (Hz)", "4000.0")),
                                 Ltas_computeTrendLine, "%s_trend"));
    ltases.add("Subtract trend line...", 0,
               convertEach<Ltas>(dialog("Ltas: Subtract trend line", help("Ltas: Subtract trend line..."),
                                        real("left Frequency range (Hertz)", "600.0"),
                                        positive("right Frequency range (Hertz)", "4000.0")),
                                 Ltas_subtractTrendLine, "%s_fit"));
    ltases.header("Combine");
    ltases.add("Merge", 0, merge());
    ltases.header("Hack");
    ltases.add("To Matrix", 0, convertEach(Ltas_to_Matrix));
}
