/*
 * Builds the rows of commands that appear for a selected Pitch, alone or together with an
 * Intensity, PitchTier, PointProcess, Sound or TextTier. Each row pairs a button text with a
 * CommandHandle: a lambda or worker function wrapped by query, convertEach, modifyEach, withDialog
 * or plain. A dialog's fields arrive as the lambda's arguments in the order in which they are
 * listed, so fields and parameters have to change together. Radio and menu choices arrive counted
 * from 1. The three public functions at the end only register rows; the work runs later, on
 * whatever is selected then.
 */
#include "fon/PitchCommands.h"

#include "analysis/intensity/Intensity.h"
#include "analysis/manipulation/Manipulation.h"
#include "analysis/pitch/Phonetogram.h"
#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/PitchMatrix.h"
#include "analysis/pitch/PitchOperations.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/pulses/PulseTrain.h"
#include "analysis/pulses/VoiceReport.h"
#include "analysis/tiers/PitchConversions.h"
#include "analysis/tiers/PitchSine.h"
#include "analysis/tiers/PitchTierPitchDraw.h"
#include "annotation/textgrid/TextGrid.h"
#include "editors/PitchEditor.h"
#include "fon/FormPieces.h"
#include "fon/SoundCommands.h"
#include "fon/StandardSets.h"
#include "shell/Commands.h"
#include "sound/Function.h"
#include "sound/SampledStatistics.h"
#include "sys/Numbers.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <array>
#include <string>
#include <vector>

using namespace commands;

namespace {

// The Sampled and FunctionClass functions take the unit as a plain int, whereas the dialogs and
// the Pitch functions use the enum; this is the one bridge between the two.
int code(Pitch_Unit unit) {
    return static_cast<int>(unit);
}

/// A frequency as a value line: a logarithmic result back in hertz, then a blank and the unit's Info text, which
/// stays after "--undefined--" as well.
std::string valueLine(double value, Pitch_Unit unit) {
    // The logarithm has to be undone before printing, because the workers compute in the requested
    // unit and the text from getUnitText is put straight behind the number.
    const double shown = FunctionClass_undoLogarithm(classPitch, value, Pitch_LEVEL_FREQUENCY, code(unit));
    return Melder_double(shown) + " " + FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, code(unit), 0);
}

/// A slope line: "%.17g" keeps up to 17 significant digits, with no trailing zeros.
std::string slopeLine(long numberOfVoicedFrames, double slope, const char *unit) {
    // A slope needs two voiced frames to run between. With 0 or 1 of them the slope argument is
    // not looked at, so callers may pass it while it is still undefined.
    if (numberOfVoicedFrames < 2)
        return "--undefined--";
    // A slope of 12.5 with the unit "Semitones" gives "12.5 Semitones/s".
    return Melder_format("{:.17g} {}/s", slope, unit);
}

// Drawing

struct FrequencyScale {
    const char *unitLabel;  // "(Hz)" and the like
    // Chooses the kind of field for the minimum: true gives a field for positive numbers, which a
    // logarithmic axis needs because zero has no logarithm. Only the logarithmic scale sets it.
    bool positiveMinimum;
    // Default texts of the two range fields, kept as strings so that the dialog shows them exactly
    // as written, "0" as well as "0.0".
    const char *minimum, *maximum;
};

/// The dialog and the drawing of one unit: the time range, the frequency range in the unit and "Garnish". The range
/// is checked before the Picture is touched, so a refused range draws nothing.
CommandHandle drawCommand(const std::string &formTitle, const FrequencyScale &scale, Pitch_Unit unit, bool speckle) {
    // For the hertz scale the labels become "left Frequency range (Hz)" and "right Frequency range
    // (Hz)".
    const std::string left = std::string("left Frequency range ") + scale.unitLabel,
                      right = std::string("right Frequency range ") + scale.unitLabel;
    Field<double> minimum = scale.positiveMinimum ? positive(left, scale.minimum) : real(left, scale.minimum);
    // An upper limit in hertz has to be above zero. In semitones a negative one makes sense, since
    // the scale is relative to 100 Hz: -12 semitones is 50 Hz. Mel and ERB take the real field
    // too.
    Field<double> maximum = unit == Pitch_Unit::hertz || unit == Pitch_Unit::hertzLogarithmic
                                ? positive(right, scale.maximum)
                                : real(right, scale.maximum);
    const bool semitones = unit == Pitch_Unit::semitones100;
    // Both branches must have the same type for the conditional to compile, and both feed the same
    // five-argument lambda below. The extra label for semitones is therefore text only and adds no
    // argument.
    auto form =
        semitones
            ? dialog(formTitle, help("Pitch: Draw..."), timeRangeFields(),
                     label("", "Range in semitones re 100 Hertz:"), minimum, maximum, boolean("Garnish", true))
            : dialog(formTitle, help("Pitch: Draw..."), timeRangeFields(), minimum, maximum, boolean("Garnish", true));
    // Captures the two values by copy. The scale argument refers to an array local to
    // addDrawingActions, which is gone by the time the command runs, so it must not be captured by
    // reference.
    return withDialog(std::move(form), [unit, speckle](double tmin, double tmax, double fmin, double fmax,
                                                       bool garnish) {
        if (!checkFrequencyRange(fmin, fmax))
            return false;
        beginDrawing();
        // All selected Pitches go into one drawing with the same ranges, between a single
        // beginDrawing and endDrawing.
        for (long position : selected<Pitch>())
            Pitch_draw(objectAt<Pitch>(position), pictureGraphics(), tmin, tmax, fmin, fmax, garnish, speckle, unit);
        endDrawing();
        return true;
    });
}

// Adds ten rows, a Draw and a Speckle for each of the five scales, out of one table. A new scale
// needs one more entry and a larger array size.
void addDrawingActions(const ActionRows &pitches) {
    struct Scale {
        const char *name;  // after "Draw" and "Speckle"
        Pitch_Unit unit;
        // Separate defaults for the two verbs. They differ only for mel, where the texts are "0.0"
        // and "500.0" for drawing but "0" and "500" for speckling; the values are equal.
        FrequencyScale draw, speckle;
    };
    // The empty name of the first entry gives plain "Draw..." and "Speckle..."; the other names
    // begin with a blank because they are glued directly to the verb.
    const std::array<Scale, 5> scales{{
        {"", Pitch_Unit::hertz, {"(Hz)", false, "0.0", "500.0"}, {"(Hz)", false, "0.0", "500.0"}},
        {" logarithmic",
         Pitch_Unit::hertzLogarithmic,
         {"(Hz)", true, "50.0", "500.0"},
         {"(Hz)", true, "50.0", "500.0"}},
        {" semitones", Pitch_Unit::semitones100, {"(st)", false, "-12.0", "30.0"}, {"(st)", false, "-12.0", "30.0"}},
        {" mel", Pitch_Unit::mel, {"(mel)", false, "0.0", "500.0"}, {"(mel)", false, "0", "500"}},
        {" erb", Pitch_Unit::erb, {"(ERB)", false, "0", "10.0"}, {"(ERB)", false, "0", "10.0"}},
    }};
    // The verb is the outer loop, so all the Draw rows are added before the first Speckle row.
    for (bool speckle : {false, true}) {
        const std::string verb = speckle ? "Speckle" : "Draw";
        // With the verb "Draw" and the name " mel" the row is called "Draw mel..." and its dialog
        // "Pitch: Draw mel".
        for (const Scale &scale : scales)
            pitches.add(
                verb + scale.name + "...", 1,
                drawCommand("Pitch: " + verb + scale.name, speckle ? scale.speckle : scale.draw, scale.unit, speckle));
    }
}

// Queries

std::vector<std::string> peakInterpolations() {
    // The order matters: the queries below compare the choice with 2 to switch parabolic
    // interpolation on, and their radios also start at 2.
    return {"None", "Parabolic"};
}

/// An extremum's value line through `worker(me, tmin, tmax, unit, interpolate)`.
template <class W>
CommandHandle extremumQuery(const char *title, W worker) {
    // The worker may be a function or a lambda, as long as it takes the five arguments named
    // above. It is copied into the handler, which outlives this call.
    return query<Pitch>(
        dialog(title, noHelp(), timeRangeFields(), pitchUnitField(), radio("Interpolation", 2, peakInterpolations())),
        [worker](const Pitch &me, double tmin, double tmax, Pitch_Unit unit, long interpolation) {
            return valueLine(worker(me, tmin, tmax, unit, interpolation == 2), unit);
        });
}

/// An extremum's time in seconds through `worker(me, tmin, tmax, unit, interpolate)`.
template <class W>
CommandHandle timeOfExtremumQuery(const char *title, W worker) {
    // Differs from extremumQuery in what happens to the result: a time is in seconds whatever the
    // pitch unit, so it skips valueLine and gets a fixed unit text. The unit is still passed on,
    // since the worker searches in it.
    return query<Pitch>(
        dialog(title, noHelp(), timeRangeFields(), pitchUnitField(), radio("Interpolation", 2, peakInterpolations())),
        [worker](const Pitch &me, double tmin, double tmax, Pitch_Unit unit, long interpolation) {
            return worker(me, tmin, tmax, unit, interpolation == 2);
        },
        "seconds");
}

// Asks for a unit from its own menu instead of pitchUnitField, because the unit texts here are
// those of a spread and not those of a frequency.
CommandHandle standardDeviationQuery() {
    struct Option {
        Pitch_Unit unit;
        const char *text;
    };
    // Must stay in the order of the menu below, which is used as an index. Being static, the array
    // can be read by the lambda without a capture.
    static constexpr std::array<Option, 5> options{{{Pitch_Unit::hertz, "Hz"},
                                                    {Pitch_Unit::mel, "mel"},
                                                    {Pitch_Unit::logHertz, "logHz"},
                                                    {Pitch_Unit::semitones1, "semitones"},
                                                    {Pitch_Unit::erb, "ERB"}}};
    return query<Pitch>(dialog("Pitch: Get standard deviation", noHelp(), timeRangeFields(),
                               optionMenu("Unit", 1, {"Hertz", "mel", "logHertz", "semitones", "ERB"})),
                        [](const Pitch &me, double tmin, double tmax, long option) {
                            // The menu counts from 1 and the array from 0: choosing "semitones",
                            // the fourth item, reads options[3], which holds semitones1.
                            const Option &chosen = options[static_cast<size_t>(option - 1)];
                            // Does not go through valueLine: a standard deviation in a logarithmic
                            // unit is a distance on that scale, and turning it back into hertz as
                            // if it were a frequency would give a meaningless number.
                            return Melder_double(Pitch_getStandardDeviation(me, tmin, tmax, chosen.unit)) + " " +
                                   chosen.text;
                        });
}

CommandHandle meanAbsoluteSlopeQuery() {
    struct Option {
        // Returns the number of voiced frames and delivers the slope through the reference.
        // slopeLine needs both, the count to decide whether the slope means anything.
        long (*worker)(const Pitch &, double &);
        const char *text;
    };
    // One worker per unit, in the order of the radio buttons below; "Semitones" is button 3 and
    // thus options[2].
    static constexpr std::array<Option, 4> options{{{Pitch_getMeanAbsSlope_hertz, "Hertz"},
                                                    {Pitch_getMeanAbsSlope_mel, "Mel"},
                                                    {Pitch_getMeanAbsSlope_semitones, "Semitones"},
                                                    {Pitch_getMeanAbsSlope_erb, "ERB"}}};
    return query<Pitch>(
        dialog("Pitch: Get mean absolute slope", noHelp(), radio("Unit", 1, {"Hertz", "Mel", "Semitones", "ERB"})),
        [](const Pitch &me, long option) {
            const Option &chosen = options[static_cast<size_t>(option - 1)];
            // Starts as undefined so that the variable has a definite value even if the worker
            // leaves it alone.
            double slope = NUMundefined;
            const long numberOfVoicedFrames = chosen.worker(me, slope);
            return slopeLine(numberOfVoicedFrames, slope, chosen.text);
        });
}

// Registers the queries of exactly one Pitch and, at the end, the one of exactly two. The number
// beside the class in ActionRows is how many objects must be selected; 0, used for the other rows,
// allows any number.
void addQueryActions() {
    const ActionRows one{{&classPitch, 1}};
    one.header("-- get content --", 1);
    one.add("Count voiced frames", 1,
            query<Pitch>([](const Pitch &me) { return Pitch_countVoicedFrames(me); }, " voiced frames"));
    // Takes a time in seconds and may interpolate between frames; button 2, "Linear", turns that
    // on. "Get value in frame..." below takes a frame number instead and reads that one frame, so
    // it has no interpolation to ask about.
    one.add("Get value at time...", 1,
            query<Pitch>(
                dialog("Pitch: Get value at time", help("Pitch: Get value at time..."), real("Time (s)", "0.5"),
                       pitchUnitField(), radio("Interpolation", 2, {"Nearest", "Linear"})),
                [](const Pitch &me, double time, Pitch_Unit unit, long interpolation) {
                    return valueLine(
                        Sampled_getValueAtX(me, time, Pitch_LEVEL_FREQUENCY, code(unit), interpolation == 2), unit);
                }));
    one.add("Get value in frame...", 1,
            query<Pitch>(dialog("Pitch: Get value in frame", help("Pitch: Get value in frame..."),
                                integer("Frame number", "10"), pitchUnitField()),
                         [](const Pitch &me, long frame, Pitch_Unit unit) {
                             return valueLine(Sampled_getValueAtIndex(me, frame, Pitch_LEVEL_FREQUENCY, code(unit)),
                                              unit);
                         }));
    one.header("-- get extreme --", 1);
    // The minimum is read through the general Sampled function, which also wants a level and an
    // int unit, so a lambda adapts it to the worker's form. Pitch_getMaximum below already has
    // that form and is passed as it is.
    one.add("Get minimum...", 1,
            extremumQuery("Pitch: Get minimum",
                          [](const Pitch &me, double tmin, double tmax, Pitch_Unit unit, bool interpolate) {
                              return Sampled_getMinimum(me, tmin, tmax, Pitch_LEVEL_FREQUENCY, code(unit), interpolate);
                          }));
    one.add("Get time of minimum...", 1, timeOfExtremumQuery("Pitch: Get time of minimum", Pitch_getTimeOfMinimum));
    one.add("Get maximum...", 1, extremumQuery("Pitch: Get maximum", Pitch_getMaximum));
    one.add("Get time of maximum...", 1, timeOfExtremumQuery("Pitch: Get time of maximum", Pitch_getTimeOfMaximum));
    one.header("-- get statistics --", 1);
    // The quantile is a fraction: 0.50 is the median. The remark in brackets belongs to the
    // default text only; the lambda receives a number.
    one.add("Get quantile...", 1,
            query<Pitch>(dialog("Pitch: Get quantile", noHelp(), timeRangeFields(), real("Quantile", "0.50 (= median)"),
                                pitchUnitField()),
                         [](const Pitch &me, double tmin, double tmax, double quantile, Pitch_Unit unit) {
                             return valueLine(
                                 Sampled_getQuantile(me, tmin, tmax, quantile, Pitch_LEVEL_FREQUENCY, code(unit)),
                                 unit);
                         }));
    one.add("Get mean...", 1,
            query<Pitch>(dialog("Pitch: Get mean", noHelp(), timeRangeFields(), pitchUnitField()),
                         [](const Pitch &me, double tmin, double tmax, Pitch_Unit unit) {
                             return valueLine(Pitch_getMean(me, tmin, tmax, unit), unit);
                         }));
    one.add("Get standard deviation...", 1, standardDeviationQuery());
    one.header("-- get slope --", 1);
    one.add("Get mean absolute slope...", 1, meanAbsoluteSlopeQuery());
    // Has no dialog because the result comes in semitones only, hence the fixed unit text. The
    // undefined start value and the test on the number of voiced frames work as in the mean
    // absolute slope.
    one.add("Get slope without octave jumps", 1, query<Pitch>([](const Pitch &me) {
                double slope = NUMundefined;
                const long numberOfVoicedFrames = Pitch_getMeanAbsSlope_noOctave(me, slope);
                return slopeLine(numberOfVoicedFrames, slope, "Semitones");
            }));
    const ActionRows two{{&classPitch, 2}};
    two.header("-- query two --", 1);
    two.add("Count differences", 1, plain([] {
                const std::vector<long> both = selected<Pitch>();
                // The row is offered for two Pitches only, so this states a precondition for the
                // two index accesses that follow rather than handling user input.
                Melder_assert(both.size() == 2);
                // Nothing is returned that could be shown as a query's answer, which is why this
                // command is wrapped in plain. The Pitches are passed in the order in which
                // selected lists them.
                Pitch_difference(objectAt<Pitch>(both[0]), objectAt<Pitch>(both[1]));
                // The comma expression updates the selection first and then reports success with
                // the true behind it. Other commands in these menus end in the same way.
                return lirbo_updateSelection(), true;
            }));
}

/// Plays every selected Pitch over its whole domain; the first failure ends the command.
CommandHandle playCommand(bool (*play)(const Pitch &, double, double)) {
    return plain([play] {
        // Declared outside the loop so that it exists during every call of play and is destroyed
        // only when the command ends, also when it ends early through a failure.
        SoundsOneAfterAnother oneAfterAnother;
        for (long position : selected<Pitch>())
            if (!play(objectAt<Pitch>(position), 0.0, 0.0))
                return false;
        return true;
    });
}

// The two rows without a dialog share one worker and differ only in its last argument: false gives
// pulses, true gives the hum.
void addSynthesisActions(const ActionRows &pitches) {
    pitches.header("Synthesize");
    pitches.add("To Sound (pulses)", 0,
                convertEach<Pitch>([](const Pitch &me) { return Pitch_to_Sound(me, 0.0, 0.0, false); }));
    pitches.add("To Sound (hum)", 0,
                convertEach<Pitch>([](const Pitch &me) { return Pitch_to_Sound(me, 0.0, 0.0, true); }));
    pitches.add(
        "To Sound (sine)...", 1,
        convertEach<Pitch>(dialog("Pitch: To Sound (sine)", noHelp(), positive("Sampling frequency (Hz)", "44100"),
                                  radio("Cut voiceless stretches", 2, {"exactly", "at nearest zero crossings"})),
                           [](const Pitch &me, double samplingFrequency, long cut) {
                               // Button 2 asks for cuts at the nearest zero crossings and is the
                               // default; button 1 cuts exactly at the edges of the voiceless
                               // stretches.
                               return Pitch_to_Sound_sine(me, 0.0, 0.0, samplingFrequency, cut == 2);
                           }));
}

// Functions whose parameters already match are passed to convertEach directly. In "Smooth..." the
// single dialog field becomes the second argument of Pitch_smooth, the bandwidth in hertz.
void addConversionActions(const ActionRows &pitches) {
    pitches.header("Convert");
    pitches.add("Kill octave jumps", 0, convertEach(Pitch_killOctaveJumps));
    pitches.add("Interpolate", 0, convertEach(Pitch_interpolate));
    pitches.add("Smooth...", 0,
                convertEach(dialog("Pitch: Smooth", help("Pitch: Smooth..."), real("Bandwidth (Hertz)", "10.0")),
                            Pitch_smooth));
    // Follows the order of the radio buttons: "Hertz (logarithmic)" is button 2 and reads
    // fitUnits[1].
    static constexpr std::array<Pitch_Unit, 5> fitUnits{Pitch_Unit::hertz, Pitch_Unit::hertzLogarithmic,
                                                        Pitch_Unit::mel, Pitch_Unit::semitones1, Pitch_Unit::erb};
    pitches.add(
        "Subtract linear fit...", 0,
        convertEach<Pitch>(dialog("Pitch: subtract linear fit", noHelp(),
                                  radio("Unit", 1, {"Hertz", "Hertz (logarithmic)", "Mel", "Semitones", "ERB"})),
                           [](const Pitch &me, long option) {
                               return Pitch_subtractLinearFit(me, fitUnits[static_cast<size_t>(option - 1)]);
                           }));
    pitches.add("Down to PitchTier", 0, convertEach(Pitch_to_PitchTier));
    pitches.add("To Matrix", 0, convertEach(Pitch_to_Matrix));
}

void addPitchTierActions() {
    const ActionRows withTier{{&classPitch, 1}, {&classPitchTier, 1}};
    // The line type arrives as the enum itself, because choice converts the button; no index has
    // to be decoded in the lambda.
    withTier.add("Draw...", 0,
                 withDialog(dialog("PitchTier & Pitch: Draw", noHelp(), timeRangeFields(),
                                   real("From frequency (Hz)", "0.0"), real("To frequency (Hz)", "500.0"),
                                   choice<PitchTier_NonPeriodicLineType>("Line type for non-periodic intervals", 2,
                                                                         {"Normal", "Dotted", "Blank"}),
                                   boolean("Garnish", true)),
                            [](double tmin, double tmax, double fmin, double fmax,
                               PitchTier_NonPeriodicLineType lineType, bool garnish) {
                                beginDrawing();
                                // onlySelected can be used because the row asks for one object of
                                // each class. The worker wants the tier first, although the row
                                // lists the Pitch first.
                                PitchTier_Pitch_draw(onlySelected<PitchTier>(), onlySelected<Pitch>(),
                                                     pictureGraphics(), tmin, tmax, fmin, fmax, lineType, garnish);
                                endDrawing();
                                return true;
                            }));
    // The first two template arguments are the classes of the worker's parameters, in order; the
    // third is the class of the object whose name the result takes over. A Pitch called "hello"
    // gives "hello_stylized".
    withTier.add("To Pitch", 0,
                 convertPairNamedAfter<Pitch, PitchTier, Pitch>(Pitch_PitchTier_to_Pitch, "%s_stylized"));
}

void addPulsesAndSoundActions() {
    const ActionRows withPulses{{&classPitch, 1}, {&classPointProcess, 1}};
    withPulses.add("To PitchTier", 0,
                   convertPairNamedAfter<Pitch, PointProcess, Pitch>(Pitch_PointProcess_to_PitchTier));
    // The same row set with a Sound added: three objects, one of each class, so that onlySelected
    // finds each of them without ambiguity.
    const ActionRows withPulsesAndSound{{&classPitch, 1}, {&classPointProcess, 1}, {&classSound, 1}};
    // The dialog takes its defaults from a default-constructed settings object, so changing a
    // default there changes it here too. The number passed to defaultText differs per field: 1 for
    // the pitch range and the factors, 2 for the thresholds.
    const VoiceReportSettings standard;
    withPulsesAndSound.add(
        "Voice report...", 0,
        withDialog(dialog("Voice report", help("Voice"), timeRangeFields(),
                          positive("left Pitch range (Hz)", defaultText(standard.floor, 1)),
                          positive("right Pitch range (Hz)", defaultText(standard.ceiling, 1)),
                          positive("Maximum period factor", defaultText(standard.maximumPeriodFactor, 1)),
                          positive("Maximum amplitude factor", defaultText(standard.maximumAmplitudeFactor, 1)),
                          real("Silence threshold", defaultText(standard.silenceThreshold, 2)),
                          real("Voicing threshold", defaultText(standard.voicingThreshold, 2))),
                   [](double tmin, double tmax, double floor, double ceiling, double periodFactor,
                      double amplitudeFactor, double silenceThreshold, double voicingThreshold) {
                       // The report is written between open and close, so these two have to
                       // enclose the worker call.
                       MelderInfo_open();
                       // The braces build the settings by position: floor, ceiling, period factor,
                       // amplitude factor, silence threshold, voicing threshold. Swapping two of
                       // these doubles would still compile.
                       Sound_Pitch_PointProcess_voiceReport(
                           onlySelected<Sound>(), onlySelected<Pitch>(), onlySelected<PointProcess>(), tmin, tmax,
                           {floor, ceiling, periodFactor, amplitudeFactor, silenceThreshold, voicingThreshold});
                       MelderInfo_close();
                       return lirbo_updateSelection(), true;
                   }));
    const ActionRows withSound{{&classPitch, 1}, {&classSound, 1}};
    // The template arguments name the Sound first because the worker takes it first; the order of
    // the classes in the row set does not matter for that.
    withSound.add("To PointProcess (cc)", 0, convertPair<Sound, Pitch>(Sound_Pitch_to_PointProcess_cc));
    withSound.add("To PointProcess (peaks)...", 0,
                  convertPair<Sound, Pitch>(dialog("Sound & Pitch: To PointProcess (peaks)", noHelp(),
                                                   boolean("Include maxima", true), boolean("Include minima", false)),
                                            Sound_Pitch_to_PointProcess_peaks));
    // The result is named after the Pitch, although the Sound is the worker's first argument.
    withSound.add("To Manipulation", 0, convertPairNamedAfter<Sound, Pitch, Pitch>(Sound_Pitch_to_Manipulation));
}

/// An empty TextGrid or tier over the domain of every selected Pitch.
void addAnnotationActions(const ActionRows &pitches) {
    // The new objects take only xmin and xmax from the Pitch; its contour is not read by any of
    // these three conversions.
    pitches.header("Annotate -   ");
    // The second field picks out of the first the tiers that are to contain points. The defaults
    // give three tiers, "Mary" and "John" with intervals and "bell" with points.
    pitches.add("To TextGrid...", 1,
                convertEach<Pitch>(dialog("To TextGrid...", help("Pitch: To TextGrid..."),
                                          sentence("Tier names", "Mary John bell"), sentence("Point tiers", "bell")),
                                   [](const Pitch &me, const std::string &tierNames, const std::string &pointTiers) {
                                       return TextGrid_create(me.xmin, me.xmax, tierNames, pointTiers);
                                   }));
    pitches.header("-- to single tier --", 1);
    pitches.add("To TextTier", 1,
                convertEach<Pitch>([](const Pitch &me) { return TextTier_create(me.xmin, me.xmax); }));
    pitches.add("To IntervalTier", 1,
                convertEach<Pitch>([](const Pitch &me) { return IntervalTier_create(me.xmin, me.xmax); }));
}

/// The phonetogram of the selected Intensity and Pitch with the drawing method's bits (1 speckles, 2 curve).
template <class... Extra>
CommandHandle phonetogramCommand(Extra... drawingMethod) {
    // The pack holds either one radio field or nothing, and its field is appended last, so the
    // lambda's method pack has one value or none to match.
    return withDialog(dialog("Plot intensity by pitch", noHelp(), real("From frequency (Hertz)", "0.0"),
                             real("To frequency (Hertz)", "0.0 (= auto)"), real("From intensity (dB)", "0.0"),
                             real("To intensity (dB)", "100.0"), boolean("Garnish", true), drawingMethod...),
                      [](double fmin, double fmax, double dBmin, double dBmax, bool garnish, auto... method) {
                          // Speckles are the value when the dialog has no method field: the fold
                          // over the comma operator is then empty and assigns nothing. With the
                          // field, the button number is itself the set of bits: "Speckles and
                          // curve" is button 3, which is 1 + 2.
                          int connection = Pitch_Intensity_SPECKLES;
                          ((connection = static_cast<int>(method)), ...);
                          beginDrawing();
                          Pitch_Intensity_draw(onlySelected<Pitch>(), onlySelected<Intensity>(), pictureGraphics(),
                                               fmin, fmax, dBmin, dBmax, garnish, connection);
                          endDrawing();
                          return true;
                      });
}

void addIntensityActions() {
    const ActionRows withIntensity{{&classIntensity, 1}, {&classPitch, 1}};
    withIntensity.header("Draw");
    // The visible row offers the choice of method. The hidden "Speckle (phonetogram)..." below
    // passes no field and therefore draws speckles every time.
    withIntensity.add("Draw (phonetogram)...", 0,
                      phonetogramCommand(radio("Drawing method", 1, {"Speckles", "Curve", "Speckles and curve"})));
    withIntensity.add("Speckle (phonetogram)...", hidden(), phonetogramCommand());
}

}  // namespace

// Rows are added in the order of these calls, and each header is followed by the rows that belong
// under it. A helper that adds no header of its own, such as addDrawingActions, has to stay
// directly behind the header added here.
void lirbo_Pitch_addActions() {
    const ActionRows pitches{{&classPitch, 0}};
    pitches.add("Pitch help", 0, helpPage("Pitch"));
    // Needs exactly one Pitch, unlike the rows of pitches. The editor receives it by non-const
    // reference, and the last parameter, a possible second object, is not used for a Pitch.
    ActionRows{{&classPitch, 1}}.add("Edit", 0,
                                     edit<Pitch>([](GuiWidget *parent, const std::string &title, Pitch &me, Data *) {
                                         return PitchEditor_create(parent, title, me);
                                     }));
    pitches.header("Play -           ");
    // Pitch_play and Pitch_hum have the same signature, so one helper serves both rows.
    pitches.add("Play pulses", 1, playCommand(Pitch_play));
    pitches.add("Hum", 1, playCommand(Pitch_hum));
    pitches.header("Draw -           ");
    addDrawingActions(pitches);
    pitches.header("Query -          ");
    // The queries about the frame sampling are registered first and so come before those about the
    // contour.
    lirbo_addFrameSamplingQueries(classPitch);
    addQueryActions();
    pitches.header("Modify -          ");
    // Works on the selected Pitch itself, hence the non-const reference, and makes no new object.
    // The default formula doubles each frequency, for example 150 Hz to 300 Hz, one octave up.
    pitches.add("Formula...", 1,
                modifyEach<Pitch>(dialog("Pitch: Formula", help("Formula..."),
                                         label("", "x = time; col = frame; row = candidate (1 = current path); "
                                                   "frequency (time, candidate) :="),
                                         text("formula", "self*2; Example: octave jump up")),
                                  [](Pitch &me, const std::string &formula) { return Pitch_formula(me, formula); }));
    addAnnotationActions(pitches);
    pitches.header("Analyse");
    pitches.add("To PointProcess", 0, convertEach(Pitch_to_PointProcess));
    addSynthesisActions(pitches);
    addConversionActions(pitches);
}

// Selections of different classes, kept apart from the rows of a lone Pitch so that the caller can
// register them at another moment.
void lirbo_Pitch_addPairActions() {
    addIntensityActions();
    addPitchTierActions();
    addPulsesAndSoundActions();
}

void lirbo_Pitch_addTextTierActions() {
    const ActionRows withTextTier{{&classPitch, 1}, {&classTextTier, 1}};
    withTextTier.add("To PitchTier...", 0,
                     convertPairNamedAfter<Pitch, TextTier, Pitch>(
                         dialog("Pitch & TextTier to PitchTier", help("Pitch & TextTier: To PitchTier..."),
                                radio("Unvoiced strategy", 3, {"Zero", "Error", "Interpolate"})),
                         [](const Pitch &pitch, const TextTier &tier, long strategy) {
                             // The buttons count from 1 and the enum from 0: the default
                             // "Interpolate", button 3, becomes the value 2. The labels therefore
                             // have to stay in the order of the enum's values.
                             return Pitch_AnyTier_to_PitchTier(pitch, tier,
                                                               static_cast<Pitch_CheckMethod>(strategy - 1));
                         }));
}
