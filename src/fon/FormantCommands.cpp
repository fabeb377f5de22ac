/*
 * Registers the commands for Formant objects, alone or together with a PointProcess or a Sound.
 * Each group of rows has its own function, and the order of the calls is the order in which the
 * rows are added. Most rows join a dialog to a worker from the analysis code through a small
 * function that reorders or converts the dialog's values. The value queries share their fields and
 * their way of writing a result with its unit, so a change in one of those helpers reaches several
 * commands.
 */
#include "fon/FormantCommands.h"

#include "analysis/formant/Formant.h"
#include "analysis/formant/FormantFilter.h"
#include "analysis/formant/FormantToFormantTier.h"
#include "analysis/tiers/FormantTier.h"
#include "fon/FormPieces.h"
#include "fon/StandardSets.h"
#include "shell/Commands.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <string>

using namespace commands;

namespace {

// Shared by the queries, so that the formant number has the same label and default in each of
// them.
Field<long> formantNumberField() {
    return natural("Formant number", "1");
}

// The worker receives the unit itself instead of an option number; Hertz is the default.
Field<Formant_Unit> unitField() {
    return choice<Formant_Unit>("Unit", 1, {"Hertz", "Bark"});
}

/// The value, a blank and "Hertz" or "Bark"; "--undefined--" alone.
std::string valueLine(double value, Formant_Unit unit) {
    // Tested first, so that an undefined result is not followed by a unit.
    if (!NUMdefined(value))
        return "--undefined--";
    return Melder_double(value) + (unit == Formant_Unit::bark ? " Bark" : " Hertz");
}

// Drawing

void addDrawingActions(const ActionRows &formants) {
    // The rows that follow have depth 1, which puts them under this title.
    formants.header("Draw -          ");
    // The two time fields count as two values, so the worker gets six: tmin, tmax, the maximum
    // frequency, the dynamic range and the garnish switch come after the object and the graphics.
    formants.add(
        "Speckle...", 1,
        drawEach<Formant>(dialog("Draw Formant", help("Formant: Draw speckles..."), timeRangeFields(),
                                 positive("Maximum frequency (Hz)", "5500.0"), real("Dynamic range (dB)", "30.0"),
                                 boolean("Garnish", true)),
                          [](const Formant &me, Graphics &g, double tmin, double tmax, double fmax, double dynamicRange,
                             bool garnish) { Formant_drawSpeckles(me, g, tmin, tmax, fmax, dynamicRange, garnish); }));
    formants.add("Draw tracks...", 1,
                 drawEach<Formant>(dialog("Draw formant tracks", help("Formant: Draw tracks..."), timeRangeFields(),
                                          positive("Maximum frequency (Hz)", "5500.0"), boolean("Garnish", true)),
                                   [](const Formant &me, Graphics &g, double tmin, double tmax, double fmax,
                                      bool garnish) { Formant_drawTracks(me, g, tmin, tmax, fmax, garnish); }));
    // The default ranges run from high to low, 3000 to 400 Hz for the second formant and 1500 to
    // 100 Hz for the first. This gives the customary vowel chart, with front vowels on the left
    // and close vowels at the top, so a left limit above the right one is normal input here.
    formants.add(
        "Scatter plot...", 1,
        drawEach<Formant>(
            dialog("Formant: Scatter plot", noHelp(), timeRangeFields(), natural("Horizontal formant number", "2"),
                   real("left Horizontal range (Hz)", "3000"), real("right Horizontal range (Hz)", "400"),
                   natural("Vertical formant number", "1"), real("left Vertical range (Hz)", "1500"),
                   real("right Vertical range (Hz)", "100"), positive("Mark size (mm)", "1.0"),
                   boolean("Garnish", true), sentence("Mark string (+xo.)", "+")),
            [](const Formant &me, Graphics &g, double tmin, double tmax, long horizontal, double left1, double right1,
               long vertical, double left2, double right2, double size, bool garnish, const std::string &mark) {
                // The dialog asks for the garnish switch before the mark, but the drawing function
                // takes the mark first; the two change places here.
                Formant_scatterPlot(me, g, tmin, tmax, horizontal, left1, right1, vertical, left2, right2, size, mark,
                                    garnish);
            }));
}

// Queries

using Extremum = double (*)(const Formant &, long, double, double, Formant_Unit, bool);

// The fields of the four extremum commands. The help page is the title with three dots added:
// "Formant: Get minimum" leads to "Formant: Get minimum...". The interpolation is a plain radio,
// so its value is the option number, 1 or 2, and the callers turn it into a yes or no.
auto extremumDialog(const char *title) {
    return dialog(title, help(std::string(title) + "..."), formantNumberField(), timeRangeFields(), unitField(),
                  radio("Interpolation", 2, {"None", "Parabolic"}));
}

// For the extremum itself. The result gets the unit that the user chose, so it is written as text
// here instead of with a fixed unit. The worker is captured by value, because the command runs
// long after this function has returned.
CommandHandle extremumQuery(const char *title, Extremum worker) {
    return query<Formant>(extremumDialog(title), [worker](const Formant &me, long formantNumber, double tmin,
                                                          double tmax, Formant_Unit unit, long interpolation) {
        // Option 2 is "Parabolic", so only that choice asks the worker to interpolate between
        // frames.
        return valueLine(worker(me, formantNumber, tmin, tmax, unit, interpolation == 2), unit);
    });
}

// Uses the same fields and the same type of worker, but the result is a time. The chosen unit goes
// to the worker and does not appear in the answer, which is in seconds in both cases.
CommandHandle timeOfExtremumQuery(const char *title, Extremum worker) {
    return query<Formant>(
        extremumDialog(title),
        [worker](const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                 long interpolation) { return worker(me, formantNumber, tmin, tmax, unit, interpolation == 2); },
        "seconds");
}

/// "Get value at time..." and "Get bandwidth at time...": the interpolation radio has one option, and is not read.
CommandHandle atTimeQuery(const char *title, const char *helpPage,
                          double (*worker)(const Formant &, long, double, Formant_Unit)) {
    return query<Formant>(dialog(title, help(helpPage), formantNumberField(), real("Time (s)", "0.5"), unitField(),
                                 radio("Interpolation", 1, {"Linear"})),
                          [worker](const Formant &me, long formantNumber, double time, Formant_Unit unit, long) {
                              // The same unit goes to the worker and to the text, so the number
                              // and its label cannot disagree. The last argument, the
                              // interpolation option, has no name because it is ignored.
                              return valueLine(worker(me, formantNumber, time, unit), unit);
                          });
}

// Adds the general frame queries first, then those about formants. All rows added through the
// local condition need exactly one selected Formant, since they answer with one value.
void addQueryActions(const ActionRows &formants) {
    formants.header("Query -          ");
    lirbo_addFrameSamplingQueries(classFormant);
    const ActionRows one{{&classFormant, 1}};
    one.add("Get number of formants...", 1,
            withDialog(dialog("Formant: Get number of formants", help("Formant: Get number of formants..."),
                              natural("Frame number", "1")),
                       [](long frameNumber) -> bool {
                           // Relies on the condition of this row, which lets the command run with
                           // one Formant only.
                           const Formant &me = onlySelected<Formant>();
                           // Frames are numbered from 1 up to and including nx: with 100 frames,
                           // 100 is accepted and 101 is refused. The test must come before the
                           // frame is read below.
                           if (frameNumber > me.nx)
                               return Melder_error("There is no frame {} in a Formant with only {} frames.",
                                                   frameNumber, me.nx);
                           Melder_information("{} formants", me.frame[frameNumber].nFormants);
                           return true;
                       }));
    // The explanation is part of the returned text: a minimum of 3 reads "3 (at least this many
    // formants in every frame)".
    one.add("Get minimum number of formants", 1, query<Formant>([](const Formant &me) {
                return Melder_integer(Formant_getMinNumFormants(me)) + " (at least this many formants in every frame)";
            }));
    one.add("Get maximum number of formants", 1, query<Formant>([](const Formant &me) {
                return Melder_integer(Formant_getMaxNumFormants(me)) +
                       " (there are at most this many formants in every frame)";
            }));
    one.header("-- get value --", 1);
    one.add("Get value at time...", 1,
            atTimeQuery("Formant: Get value", "Formant: Get value at time...", Formant_getValueAtTime));
    one.add("Get bandwidth at time...", 1,
            atTimeQuery("Formant: Get bandwidth", "Formant: Get bandwidth at time...", Formant_getBandwidthAtTime));
    one.header("-- get extreme --", 1);
    one.add("Get minimum...", 1, extremumQuery("Formant: Get minimum", Formant_getMinimum));
    one.add("Get time of minimum...", 1, timeOfExtremumQuery("Formant: Get time of minimum", Formant_getTimeOfMinimum));
    one.add("Get maximum...", 1, extremumQuery("Formant: Get maximum", Formant_getMaximum));
    one.add("Get time of maximum...", 1, timeOfExtremumQuery("Formant: Get time of maximum", Formant_getTimeOfMaximum));
    one.header("-- get distribution --", 1);
    // The default text carries its own explanation after the number, in the way of "0.0 (= all)"
    // in the time range.
    one.add("Get quantile...", 1,
            query<Formant>(dialog("Formant: Get quantile", noHelp(), formantNumberField(), timeRangeFields(),
                                  unitField(), real("Quantile", "0.50 (= median)")),
                           [](const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit,
                              double quantile) {
                               // The quantile is the last field of the dialog but comes before the
                               // times in the worker. All three are plain numbers, so a wrong
                               // order would still compile.
                               return valueLine(Formant_getQuantile(me, formantNumber, quantile, tmin, tmax, unit),
                                                unit);
                           }));
    one.add("Get mean...", 1,
            query<Formant>(dialog("Formant: Get mean", help("Formant: Get mean..."), formantNumberField(),
                                  timeRangeFields(), unitField()),
                           [](const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit) {
                               return valueLine(Formant_getMean(me, formantNumber, tmin, tmax, unit), unit);
                           }));
    one.add("Get standard deviation...", 1,
            query<Formant>(dialog("Formant: Get standard deviation", noHelp(), formantNumberField(), timeRangeFields(),
                                  unitField()),
                           [](const Formant &me, long formantNumber, double tmin, double tmax, Formant_Unit unit) {
                               // A deviation is expressed in the chosen unit as well, so it takes
                               // the same text form as the mean.
                               return valueLine(Formant_getStandardDeviation(me, formantNumber, tmin, tmax, unit),
                                                unit);
                           }));
}

// Modification and conversion

void addModificationActions(const ActionRows &formants) {
    formants.header("Modify -          ");
    // The function returns nothing, so sorting reports no failure, whereas the two formula
    // commands below hand on the result of their worker.
    formants.add("Sort", 1, modifyEach<Formant>([](Formant &me) { Formant_sort(me); }));
    // The formula sees a table with formants as rows and frames as columns. With the default text
    // a second formant of 1500 Hz becomes 1700 Hz, while the other formants keep their values.
    formants.add("Formula (frequencies)...", 1,
                 modifyEach<Formant>(
                     dialog("Formant: Formula (frequencies)", help("Formant: Formula (frequencies)..."),
                            label("", "row is formant number, col is frame number: for row from 1 to nrow do "
                                      "for col from 1 to ncol do F (row, col) :="),
                            text("formula", "if row = 2 then self + 200 else self fi")),
                     [](Formant &me, const std::string &formula) { return Formant_formula_frequencies(me, formula); }));
    // Uses the same layout of rows and columns, with bandwidths in the cells. The default halves
    // each of them, so 100 Hz becomes 50 Hz and the peak gets narrower.
    formants.add("Formula (bandwidths)...", 1,
                 modifyEach<Formant>(
                     dialog("Formant: Formula (bandwidths)", help("Formant: Formula (bandwidths)..."),
                            label("", "row is formant number, col is frame number: for row from 1 to nrow do "
                                      "for col from 1 to ncol do B (row, col) :="),
                            text("formula", "self / 2 ; sharpen all peaks")),
                     [](Formant &me, const std::string &formula) { return Formant_formula_bandwidths(me, formula); }));
}

void addConversionActions(const ActionRows &formants) {
    formants.header("Convert");
    // The nine values go straight to the tracker in the order of the fields. Eight of them are
    // real numbers, so exchanging two fields would compile and silently change their meaning. The
    // default references are 1, 3, 5, 7 and 9 times 550 Hz, the pattern of resonances of a uniform
    // tube closed at one end.
    formants.add(
        "Track...", 0,
        convertEach<Formant>(dialog("Formant tracker", help("Formant: Track..."), natural("Number of tracks", "3"),
                                    real("Reference F1 (Hz)", "550"), real("Reference F2 (Hz)", "1650"),
                                    real("Reference F3 (Hz)", "2750"), real("Reference F4 (Hz)", "3850"),
                                    real("Reference F5 (Hz)", "4950"), real("Frequency cost (/kHz)", "1.0"),
                                    real("Bandwidth cost", "1.0"), real("Transition cost (/octave)", "1.0")),
                             Formant_tracker));
    formants.add("Down to FormantTier", 0, convertEach<Formant>(Formant_downto_FormantTier));
    formants.header("Hack");
    // The chosen formant number is handed on to the conversion.
    formants.add(
        "To Matrix...", 0,
        convertEach<Formant>(dialog("From Formant to Matrix", noHelp(), integer("Formant", "1")), Formant_to_Matrix));
}

/// The filtered copy of the only selected Sound, listed as "NAME_filt".
template <class W>
CommandHandle filterSound(W worker) {
    // The Sound is the first of the pair here, as in the names of the workers, although the
    // conditions of the rows list the Formant first. With "%s" standing for the name, "vowel"
    // gives "vowel_filt".
    return convertPairNamedAfter<Sound, Formant, Sound>(worker, "%s_filt");
}

}  // namespace

// The sections are added from help to conversion. Rows that need two classes are registered
// separately below.
void lirbo_Formant_addActions() {
    const ActionRows formants{{&classFormant, 0}};
    formants.add("Formant help", 0, helpPage("Formant"));
    addDrawingActions(formants);
    addQueryActions(formants);
    addModificationActions(formants);
    addConversionActions(formants);
}

// These rows appear only when one object of each of the two classes is selected.
void lirbo_Formant_addPairActions() {
    ActionRows({{&classFormant, 1}, {&classPointProcess, 1}})
        .add("To FormantTier", 0, plain([] {
                 // Taking the first position needs a list that is not empty, which the condition
                 // of one object per class ensures. Positions are kept instead of references,
                 // because the names are looked up by position as well.
                 const long formant = selected<Formant>().front(), pulses = selected<PointProcess>().front();
                 auto result =
                     Formant_PointProcess_to_FormantTier(objectAt<Formant>(formant), objectAt<PointProcess>(pulses));
                 // The new tier is named after both sources, the Formant first: "a" and "b" give
                 // "a b". When publishing fails the command fails too, and the selection is not
                 // updated.
                 if (!publish(std::move(result), lirbo_getObjectName(formant) + " " + lirbo_getObjectName(pulses)))
                     return false;
                 // The comma makes the update run first; the value returned is true.
                 return lirbo_updateSelection(), true;
             }));
    // One condition serves both filter rows, which differ only in the worker they pass on.
    const ActionRows withSound{{&classFormant, 1}, {&classSound, 1}};
    withSound.add("Filter", 0, filterSound(Sound_Formant_filter));
    withSound.add("Filter (no scale)", 0, filterSound(Sound_Formant_filter_noscale));
}
