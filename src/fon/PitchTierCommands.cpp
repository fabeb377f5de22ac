/*
 * Registers the commands of a PitchTier: creating, saving, editing, playing, drawing, querying,
 * modifying and converting it. The helpers in the unnamed namespace build CommandHandles for rows
 * that share a pattern or loop over the selection themselves; the other rows wrap a worker or a
 * lambda on the spot. Dialog fields become arguments in the order in which they are listed. Rows
 * of "one" need a single selected tier, while those of "tiers" accept several and treat them in
 * turn.
 */
#include "fon/PitchTierCommands.h"

#include "analysis/pulses/PulseTrain.h"
#include "analysis/tiers/PitchConversions.h"
#include "analysis/tiers/PitchSine.h"
#include "analysis/tiers/PitchTier.h"
#include "analysis/tiers/RealTierConversions.h"
#include "analysis/tiers/RealTierStatistics.h"
#include "annotation/table/TierTables.h"
#include "editors/RealTierEditor.h"
#include "fon/FormPieces.h"
#include "fon/StandardSets.h"
#include "fon/TierCommands.h"
#include "sys/melder/Error.h"

#include <array>

using namespace commands;

namespace {

// The four statistics differ only in title and worker. The workers are written for RealTier, so
// the lambda takes the PitchTier and passes it on as its base class.
CommandHandle statistic(const char *title, double (*worker)(const RealTier &, double, double)) {
    // The help page is the title with three dots: "PitchTier: Get mean (curve)" opens "PitchTier:
    // Get mean (curve)...".
    return query<PitchTier>(
        dialog(title, help(std::string(title) + "..."), timeRangeFields()),
        [worker](const PitchTier &me, double tmin, double tmax) { return worker(me, tmin, tmax); }, "Hz");
}

CommandHandle drawCommand() {
    return withDialog(dialog("PitchTier: Draw", noHelp(), timeRangeFields(), real("Minimum frequency (Hz)", "0.0"),
                             positive("Maximum frequency (Hz)", "500.0"), boolean("Garnish", true)),
                      [](double tmin, double tmax, double fmin, double fmax, bool garnish) {
                          // Comes before beginDrawing, so that a refused range leaves the Picture
                          // untouched.
                          if (!checkFrequencyRange(fmin, fmax))
                              return false;
                          beginDrawing();
                          // Every selected tier is drawn with the same time and frequency range,
                          // so the curves can be compared within one picture.
                          for (long position : selected<PitchTier>())
                              PitchTier_draw(objectAt<PitchTier>(position), pictureGraphics(), tmin, tmax, fmin, fmax,
                                             garnish);
                          endDrawing();
                          return true;
                      });
}

/// Every selected tier is shifted in turn; a tier whose shift fails half-way keeps the points shifted so far, so
/// its editors are told before the command stops.
CommandHandle shiftCommand() {
    // In the order of the menu below, which indexes it from 1: "semitones" is item 4 and reads
    // units[3]. The shift is expressed in the chosen unit, so -20 means something quite different
    // in hertz and in semitones.
    static constexpr std::array<Pitch_Unit, 5> units{Pitch_Unit::hertz, Pitch_Unit::mel, Pitch_Unit::logHertz,
                                                     Pitch_Unit::semitones1, Pitch_Unit::erb};
    return withDialog(dialog("PitchTier: Shift frequencies", noHelp(), real("left Time range (s)", "0.0"),
                             real("right Time range (s)", "1000.0"), real("Frequency shift", "-20.0"),
                             optionMenu("Unit", 1, {"Hertz", "mel", "logHertz", "semitones", "ERB"})),
                      [](double tmin, double tmax, double shift, long option) {
                          for (long position : selected<PitchTier>()) {
                              PitchTier &me = objectAt<PitchTier>(position);
                              const bool ok = PitchTier_shiftFrequency(me, tmin, tmax, shift,
                                                                       units[static_cast<size_t>(option - 1)]);
                              // Must stay ahead of the test below; after an early return the
                              // editors would go on showing the old points.
                              lirbo_dataChanged(me);
                              // Either sign of failure stops the loop: a false result or an error
                              // that is already pending. Tiers handled earlier keep their shift,
                              // and the selection update below is skipped.
                              if (!ok || Melder_hasError())
                                  return false;
                          }
                          return lirbo_updateSelection(), true;
                      });
}

/// Plays every selected tier in turn; the first failure ends the command.
CommandHandle playCommand(bool (*play)(const PitchTier &)) {
    // The parameter is a plain function pointer, so besides functions it accepts a lambda without
    // captures, as "Play sine" uses to fill in the extra time arguments.
    return plain([play] {
        for (long position : selected<PitchTier>())
            if (!play(objectAt<PitchTier>(position)))
                return false;
        return true;
    });
}

}  // namespace

void lirbo_PitchTier_addNewCommand() {
    MenuRows("Objects", "New")
        .add("Create PitchTier...", 1,
             createTier("Create empty PitchTier", "",
                        [](double tmin, double tmax) -> Owned<Data> { return PitchTier_create(tmin, tmax); }));
}

void lirbo_PitchTier_addActions() {
    // The count 1 is for commands that give one answer, write one file or open one editor; the
    // count 0 allows any number of tiers.
    const ActionRows one{{&classPitchTier, 1}}, tiers{{&classPitchTier, 0}};
    // This row and the next differ in the writer and in the file extension, "PitchTier" against
    // "txt"; the second format has no header.
    one.add(
        "Write to PitchTier spreadsheet file...", 0,
        writeFile<PitchTier>("Write PitchTier to spreadsheet", "PitchTier", PitchTier_writeToPitchTierSpreadsheetFile));
    one.add("Write to headerless spreadsheet file...", 0,
            writeFile<PitchTier>("Write PitchTier to spreadsheet", "txt", PitchTier_writeToHeaderlessSpreadsheetFile));
    tiers.add("PitchTier help", 0, helpPage("PitchTier"));
    // One handle for two rows: "Edit" for a tier alone and, at the very end, for a tier with a
    // Sound. The cast to Sound is unchecked and relies on those being the only selections that use
    // the handle; a null pointer stays null through it.
    const CommandHandle editor =
        edit<PitchTier>([](GuiWidget *parent, const std::string &title, PitchTier &me, Data *sound) {
            return PitchTierEditor_create(parent, title, me, static_cast<Sound *>(sound), true);
        });
    one.add("Edit", 0, editor);
    // Performs nothing on the tier: it only tells the user which objects to select. The "&
    // Manipulation: Replace?" row further on works in the same way.
    tiers.add("Edit with Sound?", 0,
              hint("To include a copy of a Sound in your PitchTier editor:\n"
                   "   select a PitchTier and a Sound, and click \"Edit\"."));
    tiers.add("Play pulses", 0, playCommand(PitchTier_playPulses));
    tiers.add("Hum", 0, playCommand(PitchTier_hum));
    tiers.add("Play sine", 0, playCommand([](const PitchTier &me) { return PitchTier_play(me, 0.0, 0.0); }));
    tiers.add("Draw...", 0, drawCommand());
    tiers.add("& Manipulation: Replace?", 0,
              hint("To replace the PitchTier in a Manipulation object,\nselect a PitchTier object and a "
                   "Manipulation object\nand choose \"Replace pitch\"."));
    tiers.header("Query -          ");
    lirbo_addTierQueries(classPitchTier);
    one.header("-- get content --", 1);
    // Asks for a time, so the answer may lie between points. "Get value at index..." below asks
    // for a point number and gives the value of that point itself.
    one.add(
        "Get value at time...", 1,
        query<PitchTier>(
            dialog("PitchTier: Get value at time", help("PitchTier: Get value at time..."), real("Time (s)", "0.5")),
            [](const PitchTier &me, double time) { return RealTier_getValueAtTime(me, time); }, "Hz"));
    one.add("Get value at index...", 1,
            query<PitchTier>(
                dialog("PitchTier: Get value at index", help("PitchTier: Get value at index..."),
                       integer("Point number", "10")),
                [](const PitchTier &me, long index) { return RealTier_getValueAtIndex(me, index); }, "Hz"));
    one.header("-- get statistics --", 1);
    // The "(curve)" and "(points)" variants answer different questions: the first takes the line
    // through the points over time, the second only the points, however unevenly they are spaced.
    one.add("Get mean (curve)...", 1, statistic("PitchTier: Get mean (curve)", RealTier_getMean_curve));
    one.add("Get mean (points)...", 1, statistic("PitchTier: Get mean (points)", RealTier_getMean_points));
    one.add("Get standard deviation (curve)...", 1,
            statistic("PitchTier: Get standard deviation (curve)", RealTier_getStandardDeviation_curve));
    one.add("Get standard deviation (points)...", 1,
            statistic("PitchTier: Get standard deviation (points)", RealTier_getStandardDeviation_points));
    tiers.header("Modify -          ");
    lirbo_addPointRemovalCommands(classPitchTier);
    tiers.add("Add point...", 1,
              addPointToTier("PitchTier: Add point", "PitchTier: Add point...", "Pitch (Hz)", "200"));
    // In the formula, self is a point's value in hertz. The default doubles it, so a point at 200
    // Hz moves to 400 Hz.
    tiers.add("Formula...", 1,
              tierFormula("PitchTier: Formula", "PitchTier: Formula...",
                          "   # self = the value of the colth point, in Hertz", "self * 2 ; one octave up"));
    tiers.header("-- stylize --", 1);
    // Button 2, "Semitones", is the default, so the resolution of 4.0 is in semitones unless "Hz"
    // is chosen. The lambda returns nothing, whereas the one for the quadratic interpolation
    // passes on its worker's result.
    tiers.add("Stylize...", 1,
              modifyEach<PitchTier>(
                  dialog("PitchTier: Stylize", help("PitchTier: Stylize..."), real("Frequency resolution", "4.0"),
                         radio("Unit", 2, {"Hz", "Semitones"})),
                  [](PitchTier &me, double resolution, long unit) { PitchTier_stylize(me, resolution, unit == 2); }));
    tiers.add("Interpolate quadratically...", 1,
              modifyEach<PitchTier>(dialog("PitchTier: Interpolate quadratically", noHelp(),
                                           natural("Number of points per parabola", "4"),
                                           radio("Unit", 2, {"Hz", "Semitones"})),
                                    [](PitchTier &me, long points, long unit) {
                                        return RealTier_interpolateQuadratically(me, points, unit == 2);
                                    }));
    tiers.header("-- modify frequencies --", 1);
    tiers.add("Shift frequencies...", 1, shiftCommand());
    // The field accepts positive factors only, so a point cannot become zero or negative. With 1.2
    // a point at 200 Hz within the time range goes to 240 Hz.
    tiers.add(
        "Multiply frequencies...", 1,
        modifyEach<PitchTier>(dialog("PitchTier: Multiply frequencies", noHelp(), real("left Time range (s)", "0.0"),
                                     real("right Time range (s)", "1000.0"), positive("Factor", "1.2")),
                              PitchTier_multiplyFrequencies));
    tiers.header("Synthesize -");
    tiers.add("To PointProcess", 1, convertEach(PitchTier_to_PointProcess));
    // The worker is passed without a lambda, so the five fields have to match its parameters after
    // the tier in order and type. The same holds for the eight fields of the phonation below.
    tiers.add(
        "To Sound (pulse train)...", 1,
        convertEach(dialog("PitchTier: To Sound (pulse train)", noHelp(), positive("Sampling frequency (Hz)", "44100"),
                           positive("Adaptation factor", "1.0"), positive("Adaptation time", "0.05"),
                           natural("Interpolation depth (samples)", "2000"), boolean("Hum", false)),
                    PitchTier_to_Sound_pulseTrain));
    tiers.add(
        "To Sound (phonation)...", 1,
        convertEach(dialog("PitchTier: To Sound (phonation)", noHelp(), positive("Sampling frequency (Hz)", "44100"),
                           positive("Adaptation factor", "1.0"), positive("Maximum period (s)", "0.05"),
                           positive("Open phase", "0.7"), real("Collision phase", "0.03"), positive("Power 1", "3.0"),
                           positive("Power 2", "4.0"), boolean("Hum", false)),
                    PitchTier_to_Sound_phonation));
    tiers.add("To Sound (sine)...", 1,
              convertEach<PitchTier>(
                  dialog("PitchTier: To Sound (sine)", noHelp(), positive("Sampling frequency (Hz)", "44100")),
                  [](const PitchTier &me, double samplingFrequency) {
                      return PitchTier_to_Sound_sine(me, 0.0, 0.0, samplingFrequency);
                  }));
    tiers.header("Convert -");
    // The class is written out because the worker takes tiers in general, so PitchTier cannot be
    // read off its parameter as it can for PitchTier_to_PointProcess.
    tiers.add("Down to PointProcess", 1, convertEach<PitchTier>(AnyTier_downto_PointProcess));
    tiers.add("Down to TableOfReal...", 1,
              convertEach<PitchTier>(
                  dialog("PitchTier: Down to TableOfReal", noHelp(), radio("Unit", 1, {"Hertz", "Semitones"})),
                  [](const PitchTier &me, long unit) { return PitchTier_downto_TableOfReal(me, unit == 2); }));

    const ActionRows withPulses{{&classPitchTier, 1}, {&classPointProcess, 1}};
    // Both the input and the result are PitchTiers, and the result is named after the input tier,
    // not after the PointProcess.
    withPulses.add("To PitchTier", 0,
                   convertPairNamedAfter<PitchTier, PointProcess, PitchTier>(PitchTier_PointProcess_to_PitchTier));
    ActionRows{{&classPitchTier, 1}, {&classSound, 1}}.add("Edit", 0, editor);
}
