/*
 * Fills the New menu and the dynamic action list with the commands for a PointProcess, for two of
 * them, and for one together with a Sound. Small helpers at the top build a command from a form
 * and a worker function, and the add functions below attach these commands to rows that state
 * which classes, and how many objects of each, must be selected. The form hands its values to the
 * worker in the order of its fields, so both lists must change together. Workers report failure
 * through false or a null result, and the selection is refreshed only after a success.
 */
#include "fon/PointProcessCommands.h"

#include "analysis/pulses/GlottalPulses.h"
#include "analysis/pulses/PulseTrain.h"
#include "analysis/pulses/Shimmer.h"
#include "analysis/spectrum/Ltas.h"
#include "analysis/tiers/AmplitudeTier.h"
#include "analysis/tiers/IntensityTier.h"
#include "analysis/tiers/Jitter.h"
#include "analysis/tiers/PitchConversions.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/PointProcess.h"
#include "annotation/textgrid/TextGridConversions.h"
#include "editors/PointEditor.h"
#include "fon/FormPieces.h"
#include "fon/SoundCommands.h"
#include "fon/StandardSets.h"
#include "shell/Commands.h"
#include "sound/Matrix.h"
#include "sys/melder/Error.h"

#include <string>

using namespace commands;

namespace {

/// Lists the result under the name; false when the worker failed or the list refused it.
bool publishAs(Owned<Data> result, const std::string &name) {
    // The result is moved away here and may be null, so a caller can pass on what its worker
    // returned without testing it first.
    if (!publish(std::move(result), name))
        return false;
    // The comma operator refreshes the selection first and then yields true, so the refresh is
    // skipped when nothing was listed.
    return lirbo_updateSelection(), true;
}

// Sets the error and returns a Failure, which the caller can return directly where an owned object
// is expected. The message names the finishing time first, so the two arguments go in the opposite
// order to the parameters: a start of 2 and a finish of 1 give "Finishing time (1) should not be
// less than starting time (2)."
Failure refuseReversedDomain(double startingTime, double finishingTime) {
    return Melder_error("Finishing time ({:.8g}) should not be less than starting time ({:.8g}).", finishingTime,
                        startingTime);
}

/// The time range, the shortest and longest period and the maximum period factor that admit a period.
Fields<Field<double>, Field<double>, Field<double>, Field<double>, Field<double>> periodFields() {
    // The three period defaults come from a default-constructed PulseSettings, so a change there
    // reaches each form built on these fields. The time range supplies the first two of the five
    // values, which is why workers receive tmin and tmax before the periods and the factor.
    const PulseSettings standard;
    return fields(timeRangeFields(), real("Shortest period (s)", defaultText(standard.shortestPeriod, 4)),
                  real("Longest period (s)", defaultText(standard.longestPeriod, 2)),
                  positive("Maximum period factor", defaultText(standard.maximumPeriodFactor, 1)));
}

/// A period query: "PointProcess: " and the title without its dots, with the period fields.
template <class Measure>
CommandHandle periodQuery(const std::string &title, Measure measure, const char *unit) {
    // The title must end in three dots, because exactly three characters are cut off without a
    // check. "Get jitter (rap)..." becomes the form title "PointProcess: Get jitter (rap)", and
    // the dots are put back below to obtain the name of the help page.
    const std::string formTitle = "PointProcess: " + title.substr(0, title.size() - 3);
    // The measure is a template parameter, so its own return type passes through to the query,
    // whether it is a count or a real number. It is captured by value because the command runs
    // long after this function has returned.
    return query<PointProcess>(
        dialog(formTitle, help(formTitle + "..."), periodFields()),
        [measure](const PointProcess &me, double tmin, double tmax, double shortest, double longest, double factor) {
            return measure(me, tmin, tmax, shortest, longest, factor);
        },
        unit);
}

using ShimmerMeasure = double (*)(const PointProcess &, const Sound &, double, double, double, double, double, double);

// Shares one form among the shimmer measures: the five period fields plus the amplitude factor,
// whose default also comes from PulseSettings. Title and help page are separate arguments because
// neither has to follow from the button text: the button "Get shimmer (local_dB)..." opens a form
// and a page that say "(local, dB)".
CommandHandle shimmerQuery(const char *formTitle, const char *helpPage, ShimmerMeasure measure) {
    return query<PointProcess>(
        dialog(formTitle, help(helpPage), periodFields(),
               positive("Maximum amplitude factor", defaultText(PulseSettings{}.maximumAmplitudeFactor, 1))),
        [measure](const PointProcess &me, double tmin, double tmax, double shortest, double longest,
                  double periodFactor, double amplitudeFactor) {
            // The Sound is looked up when the command runs, not when it is registered, so it is
            // the one selected at that moment. This relies on the action row asking for exactly
            // one Sound. The six numbers after it are all doubles, so the compiler would not
            // notice two of them being swapped.
            return measure(me, onlySelected<Sound>(), tmin, tmax, shortest, longest, periodFactor, amplitudeFactor);
        });
}

/// One of the set operations on the two selected processes, the upper one in the list first.
CommandHandle setOperation(Owned<PointProcess> (*operation)(const PointProcess &, const PointProcess &),
                           const char *name) {
    // The operation and the name are copied into the command, which outlives this call. The name
    // is used for the result as it stands, without the names of the two sources.
    return plain([operation, name] {
        const std::vector<long> two = selected<PointProcess>();
        // Holds because these commands are attached only to a row that asks for two
        // PointProcesses; a row with another count would break the indexing below.
        Melder_assert(two.size() == 2);
        // The order of the arguments matters for the difference, which is not symmetric: swapping
        // the two would subtract the upper process from the lower one. A null result is turned
        // into false by publishAs.
        return publishAs(operation(objectAt<PointProcess>(two[0]), objectAt<PointProcess>(two[1])), name);
    });
}

/// Plays every selected process in turn; the first failure ends the command.
template <class Play>
CommandHandle playCommand(Play play) {
    // The play function is called with the process alone, so a player that needs more arguments
    // has to be wrapped in a lambda that supplies them.
    return plain([play] {
        // Declared outside the loop so that it stays alive across all the sounds and is destroyed
        // on either way out, the early return included. Inside the loop it would end after each
        // sound.
        SoundsOneAfterAnother oneAfterAnother;
        for (long position : selected<PointProcess>())
            if (!play(objectAt<PointProcess>(position)))
                return false;
        // Playing adds and changes no objects, so there is no selection to refresh here.
        return true;
    });
}

// Drawing and playing work on any number of selected processes, one after the other, so these rows
// use the caller's unrestricted selection.
void addPlayAndDrawActions(const ActionRows &processes) {
    processes.header("Play -          ");
    processes.add("Play as pulse train", 1, playCommand(PointProcess_play));
    // The hum worker wants a time range. The lambda gives it the whole domain of the process, so
    // that it fits the one-argument form that playCommand calls.
    processes.add("Hum", 1, playCommand([](const PointProcess &me) { return PointProcess_hum(me, me.xmin, me.xmax); }));
    // The form yields three values, the two ends of the time range and the garnish flag, and the
    // drawing function takes them in that order.
    processes.add(
        "Draw...", 0,
        drawEach<PointProcess>(dialog("PointProcess: Draw", noHelp(), timeRangeFields(), boolean("Garnish", true)),
                               PointProcess_draw));
}

// The help page is the form title with three dots added, so "PointProcess: Get low index" leads to
// "PointProcess: Get low index...". Renaming a form here therefore also changes which page its
// help button looks for.
CommandHandle indexQuery(const char *formTitle, long (*worker)(const PointProcess &, double)) {
    return query<PointProcess>(dialog(formTitle, help(std::string(formTitle) + "..."), real("Time (s)", "0.5")),
                               [worker](const PointProcess &me, double time) { return worker(me, time); });
}

// A query gives a single answer, so its rows ask for exactly one selected process instead of using
// the unrestricted rows passed to the other add functions.
void addQueryActions() {
    const ActionRows one{{&classPointProcess, 1}};
    one.header("-- script get --", 1);
    one.add("Get number of points", 1, query<PointProcess>([](const PointProcess &me) { return me.nt; }));
    one.add("Get low index...", 1, indexQuery("PointProcess: Get low index", PointProcess_getLowIndex));
    one.add("Get high index...", 1, indexQuery("PointProcess: Get high index", PointProcess_getHighIndex));
    one.add("Get nearest index...", 1, indexQuery("PointProcess: Get nearest index", PointProcess_getNearestIndex));
    // Points are numbered from 1 up to and including nt. Only the upper bound is tested here; the
    // lower one rests on the field accepting natural numbers only. With five points, index 5 gives
    // the last time and the default of 10 gives an undefined value instead of a read past the end.
    one.add("Get time from index...", 1,
            query<PointProcess>(
                dialog("Get time", noHelp(), natural("Point number", "10")),
                [](const PointProcess &me, long i) { return i <= me.nt ? me.t[i] : NUMundefined; }, "seconds"));
    one.add("Get interval...", 1,
            query<PointProcess>(
                dialog("PointProcess: Get interval", help("PointProcess: Get interval..."), real("Time (s)", "0.5")),
                PointProcess_getInterval, "seconds"));
    // These rows share the form of periodQuery, so the same time range and period limits can be
    // entered for each measure and the answers compared.
    one.header("-- periods --", 1);
    // A count has no unit, hence the empty string. The relative jitter measures below pass one for
    // the same reason, being ratios of durations.
    one.add("Get number of periods...", 1,
            periodQuery("Get number of periods...", PointProcess_getNumberOfPeriods, ""));
    one.add("Get mean period...", 1, periodQuery("Get mean period...", PointProcess_getMeanPeriod, "seconds"));
    one.add("Get stdev period...", 1, periodQuery("Get stdev period...", PointProcess_getStdevPeriod, "seconds"));
    one.add("Get jitter (local)...", 1, periodQuery("Get jitter (local)...", PointProcess_getJitter_local, ""));
    one.add("Get jitter (local, absolute)...", 1,
            periodQuery("Get jitter (local, absolute)...", PointProcess_getJitter_local_absolute, " seconds"));
    one.add("Get jitter (rap)...", 1, periodQuery("Get jitter (rap)...", PointProcess_getJitter_rap, ""));
    one.add("Get jitter (ppq5)...", 1, periodQuery("Get jitter (ppq5)...", PointProcess_getJitter_ppq5, ""));
    one.add("Get jitter (ddp)...", 1, periodQuery("Get jitter (ddp)...", PointProcess_getJitter_ddp, ""));
}

/// A change of every selected process that cannot fail.
template <class V, class W>
CommandHandle changeEach(const char *formTitle, Field<V> field, W worker) {
    // Suits commands with a single field only. A command with more fields calls modifyEach itself
    // and spells out its help page.
    return modifyEach<PointProcess>(dialog(formTitle, help(std::string(formTitle) + "..."), field), worker);
}

/// A change of every selected process that tells the editors also when it fails, since part of it may be done.
template <class... V, class W>
CommandHandle fillEach(Dialog<V...> dialog, W worker) {
    // Takes a complete dialog, so it serves forms with any number of fields; the worker receives
    // the process first and then the form values.
    return withDialog(std::move(dialog), [worker](const V &...values) {
        for (long position : selected<PointProcess>()) {
            PointProcess &me = objectAt<PointProcess>(position);
            // The outcome is kept instead of tested at once, because the editors must be told
            // first. If the second of three processes fails, the first stays changed, the second
            // is still reported to its editors, and the third is not touched.
            const bool ok = worker(me, values...);
            lirbo_dataChanged(me);
            if (!ok)
                return false;
        }
        // Reached only when every process succeeded; after a failure the command returns above
        // without this refresh.
        return lirbo_updateSelection(), true;
    });
}

// These commands change the selected processes in place and list no new objects. The ones that can
// stop halfway go through fillEach, the others through changeEach or modifyEach.
void addModificationActions(const ActionRows &processes) {
    processes.header("Modify -          ");
    processes.add("Add point...", 1,
                  changeEach("PointProcess: Add point", real("Time (s)", "0.5"),
                             [](PointProcess &me, double time) { return PointProcess_addPoint(me, time); }));
    processes.add("Remove point...", 1,
                  changeEach("PointProcess: Remove point", natural("Index", "1"), PointProcess_removePoint));
    processes.add("Remove point near...", 1,
                  changeEach("PointProcess: Remove point near", real("Time (s)", "0.5"), PointProcess_removePointNear));
    // Two fields are more than changeEach can carry, so the dialog is written out here, and
    // likewise for the time range version below.
    processes.add("Remove points...", 1,
                  modifyEach<PointProcess>(dialog("PointProcess: Remove points", help("PointProcess: Remove points..."),
                                                  natural("From index", "1"), natural("To index", "10")),
                                           PointProcess_removePoints));
    processes.add("Remove points between...", 1,
                  modifyEach<PointProcess>(
                      dialog("PointProcess: Remove points between", help("PointProcess: Remove points between..."),
                             real("left Time range (s)", "0.3"), real("right Time range (s)", "0.7")),
                      PointProcess_removePointsBetween));
    processes.header("-- voice --", 1);
    processes.add("Fill...", 1,
                  fillEach(dialog("PointProcess: Fill", noHelp(), timeRangeFields(), positive("Period (s)", "0.01")),
                           [](PointProcess &me, double tmin, double tmax, double period) {
                               return PointProcess_fill(me, tmin, tmax, period);
                           }));
    // The form bears a different title from the button. Its two values are both durations in
    // seconds: first the period to fill in, then the longest interval that still counts as voiced.
    processes.add(
        "Voice...", 1,
        fillEach(dialog("PointProcess: Fill unvoiced parts", noHelp(), positive("Period (s)", "0.01"),
                        positive("Maximum voiced period (s)", "0.02000000001")),
                 [](PointProcess &me, double period, double maxT) { return PointProcess_voice(me, period, maxT); }));
}

void addAnnotationActions(const ActionRows &processes) {
    processes.header("Annotate -   ");
    processes.add("To TextGrid...", 1,
                  convertEach<PointProcess>(
                      dialog("PointProcess: To TextGrid...", help("PointProcess: To TextGrid..."),
                             sentence("Tier names", "Mary John bell"), sentence("Point tiers", "bell")),
                      [](const PointProcess &me, const std::string &tierNames, const std::string &pointTiers) {
                          // Only the time domain of the process is used; its points do not enter
                          // the TextGrid. With the default texts the tier names are Mary, John and
                          // bell, and bell is also listed as a point tier.
                          return TextGrid_create(me.xmin, me.xmax, tierNames, pointTiers);
                      }));
    processes.header("-- to single tier --", 1);
    // As with the TextGrid, the new tier receives the start and end of the process and none of its
    // points. PointProcess_upto_TextTier, used further down, is the conversion that is given the
    // process itself.
    processes.add("To TextTier", 1,
                  convertEach<PointProcess>([](const PointProcess &me) { return TextTier_create(me.xmin, me.xmax); }));
    processes.add("To IntervalTier", 1, convertEach<PointProcess>([](const PointProcess &me) {
                      return IntervalTier_create(me.xmin, me.xmax);
                  }));
}

// The headers and most commands hang on the caller's rows for any number of processes, whereas the
// set operations need their own rows for exactly two, as the assertion in setOperation demands.
void addConversionActions(const ActionRows &processes) {
    const ActionRows two{{&classPointProcess, 2}};
    processes.header("Set calculus");
    two.add("Union", 0, setOperation(PointProcesses_union, "union"));
    two.add("Intersection", 0, setOperation(PointProcesses_intersection, "intersection"));
    two.add("Difference", 0, setOperation(PointProcesses_difference, "difference"));
    processes.header("Analyse");
    // Pitch is the inverse of the interval between pulses, so the default maximum of 0.02 s
    // corresponds to a pitch of 50 Hz.
    processes.add("To PitchTier...", 0,
                  convertEach(dialog("PointProcess: To PitchTier", help("PointProcess: To PitchTier..."),
                                     positive("Maximum interval (s)", "0.02")),
                              PointProcess_to_PitchTier));
    processes.add("To TextGrid (vuv)...", 0,
                  convertEach(dialog("PointProcess: To TextGrid (vuv)...", help("PointProcess: To TextGrid (vuv)..."),
                                     positive("Maximum period (s)", "0.02"), real("Mean period (s)", "0.01")),
                              PointProcess_to_TextGrid_vuv));
    processes.header("Synthesize");
    // The four values go to the worker by position: sampling frequency, adaptation factor,
    // adaptation time and interpolation depth. The last is a whole number of samples, the others
    // are real.
    processes.add(
        "To Sound (pulse train)...", 0,
        convertEach(dialog("PointProcess: To Sound (pulse train)", help("PointProcess: To Sound (pulse train)..."),
                           positive("Sampling frequency (Hz)", "44100"), positive("Adaptation factor", "1.0"),
                           positive("Adaptation time (s)", "0.05"), natural("Interpolation depth (samples)", "2000")),
                    PointProcess_to_Sound_pulseTrain));
    // Seven values are passed by position. Collision phase is a real field and not a positive one,
    // so that zero can be entered.
    processes.add(
        "To Sound (phonation)...", 0,
        convertEach(dialog("PointProcess: To Sound (phonation)", help("PointProcess: To Sound (phonation)..."),
                           positive("Sampling frequency (Hz)", "44100"), positive("Adaptation factor", "1.0"),
                           positive("Maximum period (s)", "0.05"), positive("Open phase", "0.7"),
                           real("Collision phase", "0.03"), positive("Power 1", "3.0"), positive("Power 2", "4.0")),
                    PointProcess_to_Sound_phonation));
    processes.add("To Sound (hum)...", 0, convertEach(PointProcess_to_Sound_hum));
    processes.header("Convert");
    processes.add("To Matrix", 0, convertEach(PointProcess_to_Matrix));
    // The "Up to" commands ask for the one thing a bare point lacks, here a text and below a
    // frequency or an intensity, and hand that single value to the worker for the whole process.
    processes.add(
        "Up to TextTier...", 0,
        convertEach<PointProcess>(
            dialog("PointProcess: Up to TextTier", help("PointProcess: Up to TextTier..."), sentence("Text", "")),
            [](const PointProcess &me, const std::string &text) { return PointProcess_upto_TextTier(me, text); }));
    processes.add("Up to PitchTier...", 0,
                  convertEach(dialog("PointProcess: Up to PitchTier", help("PointProcess: Up to PitchTier..."),
                                     positive("Frequency (Hz)", "190.0")),
                              PointProcess_upto_PitchTier));
    processes.add("Up to IntensityTier...", 0,
                  convertEach(dialog("PointProcess: Up to IntensityTier", help("PointProcess: Up to IntensityTier..."),
                                     positive("Intensity (dB)", "70.0")),
                              PointProcess_upto_IntensityTier));
}

/// The amplitude tier of the selected pulses in the selected sound, named after both ("sound_pulses"); a worker
/// that finds too few pulses says so.
template <class W>
bool publishAmplitudeTier(W worker) {
    // Both lookups need exactly one object of their class, which the row for a PointProcess with a
    // Sound provides.
    const PointProcess &pulses = onlySelected<PointProcess>();
    const Sound &sound = onlySelected<Sound>();
    Owned<AmplitudeTier> tier = worker(pulses, sound);
    // A null tier can mean a real failure, which has already set its own message, or simply too
    // few pulses, which sets none. The test adds a message only in the second case, so an earlier
    // error is not mixed with this one. Either way publishAs receives the null and returns false.
    if (!tier && !Melder_hasError())
        Melder_error("Fewer than three pulses in the time range.");
    // The Sound comes first in the name although the worker takes the pulses first: a Sound "a"
    // with pulses "b" gives "a_b".
    return publishAs(std::move(tier), ownName(sound) + "_" + ownName(pulses));
}

// All rows here ask for one PointProcess and one Sound, and the helpers that call onlySelected
// depend on that.
void addSoundActions() {
    const ActionRows withSound{{&classPointProcess, 1}, {&classSound, 1}};
    withSound.add("Edit", 0,
                  edit<PointProcess>([](GuiWidget *parent, const std::string &title, PointProcess &me, Data *sound) {
                      // The second object arrives as plain Data. The cast is valid because the
                      // only other class in this row is Sound; adding these lines to a row with
                      // another class would make it undefined behaviour.
                      return PointEditor_create(parent, title, me, static_cast<Sound *>(sound), true);
                  }));
    withSound.header("Query");
    withSound.add("Get shimmer (local)...", 0,
                  shimmerQuery("PointProcess & Sound: Get shimmer (local)",
                               "PointProcess & Sound: Get shimmer (local)...", PointProcess_Sound_getShimmer_local));
    withSound.add("Get shimmer (local_dB)...", 0,
                  shimmerQuery("PointProcess & Sound: Get shimmer (local, dB)",
                               "PointProcess & Sound: Get shimmer (local, dB)...",
                               PointProcess_Sound_getShimmer_local_dB));
    withSound.add("Get shimmer (apq3)...", 0,
                  shimmerQuery("PointProcess & Sound: Get shimmer (apq3)",
                               "PointProcess & Sound: Get shimmer (apq3)...", PointProcess_Sound_getShimmer_apq3));
    withSound.add("Get shimmer (apq5)...", 0,
                  shimmerQuery("PointProcess & Sound: Get shimmer (apq)", "PointProcess & Sound: Get shimmer (apq5)...",
                               PointProcess_Sound_getShimmer_apq5));
    withSound.add("Get shimmer (apq11)...", 0,
                  shimmerQuery("PointProcess & Sound: Get shimmer (apq11)",
                               "PointProcess & Sound: Get shimmer (apq11)...", PointProcess_Sound_getShimmer_apq11));
    withSound.add("Get shimmer (dda)...", 0,
                  shimmerQuery("PointProcess & Sound: Get shimmer (dda)", "PointProcess & Sound: Get shimmer (dda)...",
                               PointProcess_Sound_getShimmer_dda));
    withSound.header("Modify");
    // Copies just the two ends of the Sound's domain into the pulses. The points keep their times:
    // none is shifted, scaled or removed. Open editors are notified because the object is changed
    // in place.
    withSound.add("Transplant time domain", 0, plain([] {
                      PointProcess &pulses = onlySelected<PointProcess>();
                      const Sound &sound = onlySelected<Sound>();
                      pulses.xmin = sound.xmin;
                      pulses.xmax = sound.xmax;
                      lirbo_dataChanged(pulses);
                      return lirbo_updateSelection(), true;
                  }));
    withSound.header("Analyse");
    withSound.add("To AmplitudeTier (point)", 0,
                  plain([] { return publishAmplitudeTier(PointProcess_Sound_to_AmplitudeTier_point); }));
    withSound.add("To AmplitudeTier (period)...", 0,
                  withDialog(dialog("PointProcess & Sound: To AmplitudeTier (period)", noHelp(), periodFields()),
                             [](double tmin, double tmax, double shortest, double longest, double factor) {
                                 // Binds the five form values so that the worker fits the
                                 // two-argument call in publishAmplitudeTier. Capturing by
                                 // reference is fine, since the lambda is called before that
                                 // function returns and is not stored.
                                 return publishAmplitudeTier([&](const PointProcess &pulses, const Sound &sound) {
                                     return PointProcess_Sound_to_AmplitudeTier_period(pulses, sound, tmin, tmax,
                                                                                       shortest, longest, factor);
                                 });
                             }));
    // The period limits are written out here and in the harmonics form below, so a change in
    // PulseSettings does not reach them. Neither form has a time range.
    withSound.add("To Ltas...", 0,
                  convertPairNamedAfter<PointProcess, Sound, Sound>(
                      dialog("PointProcess & Sound: To Ltas", noHelp(), positive("Maximum frequency (Hz)", "5000"),
                             positive("Band width (Hz)", "100"), real("Shortest period (s)", "0.0001"),
                             real("Longest period (s)", "0.02"), positive("Maximum period factor", "1.3")),
                      PointProcess_Sound_to_Ltas));
    withSound.add("To Ltas (only harmonics)...", 0,
                  convertPairNamedAfter<PointProcess, Sound, Sound>(
                      dialog("PointProcess & Sound: To Ltas (harmonics", noHelp(), natural("Maximum harmonic", "20"),
                             real("Shortest period (s)", "0.0001"), real("Longest period (s)", "0.02"),
                             positive("Maximum period factor", "1.3")),
                      PointProcess_Sound_to_Ltas_harmonics));
}

}  // namespace

void lirbo_PointProcess_addNewCommands() {
    const MenuRows newMenu("Objects", "New");
    newMenu.add(
        "Create empty PointProcess...", 1,
        create(dialog("Create an empty PointProcess", help("Create empty PointProcess..."), word("Name", "empty"),
                      real("Starting time (s)", "0.0"), real("Finishing time (s)", "1.0")),
               [](const std::string &, double start, double finish) -> Owned<PointProcess> {
                   // Equal times pass, so a domain of zero length is accepted; only a finish
                   // before the start is refused. The lambda states its return type because its
                   // two branches return different types, a Failure and an owned process. The name
                   // from the form is not needed here.
                   if (finish < start)
                       return refuseReversedDomain(start, finish);
                   return PointProcess_create(start, finish, 0);
               }));
    // The density is the expected number of points per second, so the defaults give about 100
    // points in one second, with the actual count varying from run to run.
    newMenu.add("Create Poisson process...", 1,
                create(dialog("Create Poisson process", help("Create Poisson process..."), word("Name", "poisson"),
                              real("Starting time (s)", "0.0"), real("Finishing time (s)", "1.0"),
                              positive("Density (/s)", "100.0")),
                       [](const std::string &, double start, double finish, double density) {
                           return PointProcess_createPoissonProcess(start, finish, density);
                       }));
}

// The calls follow the layout of the list: each header is added before the commands that belong
// under it, and the time domain queries come between the "Query" header and the other queries.
void lirbo_PointProcess_addActions() {
    const ActionRows processes{{&classPointProcess, 0}};
    processes.add("PointProcess help", 0, helpPage("PointProcess"));
    processes.header("Edit -          ");
    // "Edit alone" is what it says: the editor shows no Sound, even when one is selected too.
    ActionRows{{&classPointProcess, 1}}.add(
        "Edit alone", 1, edit<PointProcess>([](GuiWidget *parent, const std::string &title, PointProcess &me, Data *) {
            return PointEditor_create(parent, title, me, nullptr, true);
        }));
    // This entry computes nothing: it only tells the user that the editor with a Sound is reached
    // by selecting both objects.
    processes.add("Edit with Sound?", 1,
                  hint("To include a copy of a Sound in your PointProcess editor:\n"
                       "   select a PointProcess and a Sound, and click \"Edit\"."));
    addPlayAndDrawActions(processes);
    processes.header("Query -          ");
    lirbo_addTimeDomainQueries(classPointProcess);
    addQueryActions();
    addModificationActions(processes);
    addAnnotationActions(processes);
    addConversionActions(processes);
}

void lirbo_PointProcess_addPairActions() {
    addSoundActions();
}
