/*
 * Builds the menu commands for TextGrids and ties them to the functions that do the work on grids,
 * sounds and pitches. The entry points at the end register rows for a combination of selected
 * classes, and the helpers in the unnamed namespace make the command behind each row from a form
 * and a lambda. When a row is chosen, its command looks up the selected objects afresh, checks the
 * values from the form, calls the worker function and then answers, draws, publishes a new object
 * or reports a change. Commands signal failure by returning false, mostly after Melder_error or a
 * look-up has set the message. Rows appear under the header registered before them, so the order
 * of the calls matters.
 */
#include "fon/TextGridCommands.h"

#include "annotation/strings/SpellingChecker.h"
#include "annotation/textgrid/TextGridConversions.h"
#include "annotation/textgrid/TextGridDraw.h"
#include "annotation/textgrid/TextGridEditing.h"
#include "annotation/textgrid/TextGridFiles.h"
#include "editors/TextGridEditor.h"
#include "fon/FormPieces.h"
#include "fon/SoundCommands.h"
#include "fon/StandardSets.h"
#include "shell/Commands.h"
#include "shell/ObjectList.h"
#include "sound/Sound.h"
#include "sound/files/LongSound.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

using namespace commands;

namespace {

/// A tier number of a dialog for the editing functions, which take an int: a number beyond that range stays beyond
/// every grid.
int tierNumber(long number) {
    // Clamping comes before the cast because a bare cast could wrap round to a valid tier: where
    // long has 64 bits, 4294967297 would turn into 1 and the first tier would be edited. Clamped,
    // it becomes INT_MAX.
    return static_cast<int>(std::clamp(number, static_cast<long>(INT_MIN), static_cast<long>(INT_MAX)));
}

// The look-ups of the queries, in the order in which they are checked.

const Function *tierOf(const TextGrid &me, long number) {
    // Tiers count from 1, and both bounds are tested before the grid is indexed. With 3 tiers, 0
    // and 4 are refused with the same message; in a grid without tiers every number is refused.
    if (number > me.numberOfTiers() || number < 1)
        return Melder_errorNull("Tier number ({}) should not be larger than number of tiers ({}).", number,
                                me.numberOfTiers());
    // The pointer is borrowed from the grid, so it must not be kept beyond the command or used
    // after the tiers have been changed.
    return &me.tier(number);
}

// Tests the number first and the kind second, so a wrong number is reported as such and not as a
// wrong kind of tier. On null the message has already been set, and callers just return false.
const IntervalTier *intervalTierOf(const TextGrid &me, long number) {
    const Function *tier = tierOf(me, number);
    if (!tier)
        return nullptr;
    if (!TextGrid_isIntervalTier(*tier))
        return Melder_errorNull("Tier should be interval tier.");
    // A static_cast checks nothing at run time; it is valid here because of the class test just
    // above, which has to stay in front of it.
    return static_cast<const IntervalTier *>(tier);
}

// The counterpart of intervalTierOf for point tiers, with the same order of checks and the same
// meaning of null.
const TextTier *pointTierOf(const TextGrid &me, long number) {
    const Function *tier = tierOf(me, number);
    if (!tier)
        return nullptr;
    if (!TextGrid_isTextTier(*tier))
        return Melder_errorNull("Tier should be point tier (TextTier).");
    return static_cast<const TextTier *>(tier);
}

// Adds the interval number as a third check, after the tier number and the kind of tier; the first
// check that fails determines the message. Intervals count from 1.
const TextInterval *intervalOf(const TextGrid &me, long tierNumber, long number) {
    const IntervalTier *tier = intervalTierOf(me, tierNumber);
    if (!tier)
        return nullptr;
    if (number > tier->numberOfIntervals() || number < 1)
        return Melder_errorNull("Interval number too large.");
    // This address points into the grid itself, so the result is for reading at once, as the
    // queries below do.
    return &tier->interval(number);
}

const TextPoint *pointOf(const TextGrid &me, long tierNumber, long number) {
    const TextTier *tier = pointTierOf(me, tierNumber);
    if (!tier)
        return nullptr;
    // A point tier without points refuses every number here, since even 1 is greater than 0.
    if (number > tier->numberOfPoints() || number < 1)
        return Melder_errorNull("Point number too large.");
    return &tier->point(number);
}

// Turns `answerFor(grid, values...)`, which returns false after an error, into a command with a
// form. The grid is looked up each time the command runs and not when the row is registered. It
// has to be used on rows that ask for one TextGrid, because onlySelected is called without a
// check.
template <class... V, class F>
CommandHandle gridQuery(Dialog<V...> dialog, F answerFor) {
    return withDialog(std::move(dialog),
                      [answerFor](const V &...values) { return answerFor(onlySelected<TextGrid>(), values...); });
}

// Shared by the queries and the changes that ask for a tier, so that the label and the starting
// value stay the same in their forms. "Count labels..." has an integer field of its own instead.
Field<long> tierField() {
    return natural("Tier number", "1");
}

void addQueryActions() {
    // The count of 1 ties these rows to a single selected grid, which gridQuery and its
    // onlySelected rely on.
    const ActionRows one{{&classTextGrid, 1}};
    one.header("-- query tiers --", 1);
    one.add("Get number of tiers", 1, query<TextGrid>([](const TextGrid &me) { return me.numberOfTiers(); }));
    one.add("Get tier name...", 1,
            gridQuery(dialog("TextGrid: Get tier name", noHelp(), tierField()), [](const TextGrid &me, long n) {
                // A failed look-up has already set its message, so returning false is all that is
                // left to do. The other queries follow the same pattern.
                const Function *tier = tierOf(me, n);
                if (!tier)
                    return false;
                // The name is optional; a tier without one gives an empty answer and not an error.
                answer(tier->name.value_or(std::string()), {});
                return true;
            }));
    one.add("Is interval tier...", 1,
            gridQuery(dialog("TextGrid: Is interval tier?", noHelp(), tierField()), [](const TextGrid &me, long n) {
                const Function *tier = tierOf(me, n);
                if (!tier)
                    return false;
                // The digit comes first and the explanation after it, so for a point tier at 2 the
                // answer reads "0 (no, tier 2 is a point tier)". Whatever is not an interval tier
                // is reported as a point tier.
                answer(TextGrid_isIntervalTier(*tier) ? Melder_format("1 (yes, tier {} is an interval tier)", n)
                                                      : Melder_format("0 (no, tier {} is a point tier)", n),
                       {});
                return true;
            }));
    one.header("-- query intervals --", 1);
    one.add(
        "Get number of intervals...", 1,
        gridQuery(dialog("TextGrid: Get number of intervals", noHelp(), tierField()), [](const TextGrid &me, long n) {
            const IntervalTier *tier = intervalTierOf(me, n);
            if (!tier)
                return false;
            answer(tier->numberOfIntervals(), {});
            return true;
        }));
    // Makes a query about one interval out of a title and a function. The function runs only after
    // the tier and the interval have been found, so it needs no checks and returns nothing. It is
    // captured by value, because the command is still used after addQueryActions has returned.
    const auto intervalQuery = [](const char *title, auto answerFor) {
        return gridQuery(dialog(title, noHelp(), tierField(), natural("Interval number", "1")),
                         [answerFor](const TextGrid &me, long n, long i) {
                             const TextInterval *interval = intervalOf(me, n, i);
                             if (!interval)
                                 return false;
                             answerFor(*interval);
                             return true;
                         });
    };
    one.add("Get starting point...", 1, intervalQuery("TextGrid: Get starting point", [](const TextInterval &interval) {
                answer(interval.xmin, "seconds");
            }));
    one.add("Get end point...", 1, intervalQuery("TextGrid: Get end point", [](const TextInterval &interval) {
                answer(interval.xmax, "seconds");
            }));
    // An interval without a text answers with an empty string, just like one whose text is empty.
    one.add("Get label of interval...", 1,
            intervalQuery("TextGrid: Get label of interval",
                          [](const TextInterval &interval) { answer(interval.text.value_or(std::string()), {}); }));
    one.add("Get interval at time...", 1,
            gridQuery(dialog("TextGrid: Get interval at time", noHelp(), tierField(), real("Time (s)", "0.5")),
                      [](const TextGrid &me, long n, double time) {
                          const IntervalTier *tier = intervalTierOf(me, n);
                          if (!tier)
                              return false;
                          // The time is not compared with the tier's domain here; the number that
                          // the look-up gives is answered as it stands.
                          answer(IntervalTier_getIntervalAtTime(*tier, time), {});
                          return true;
                      }));
    one.header("-- query points --", 1);
    one.add("Get number of points...", 1,
            gridQuery(dialog("TextGrid: Get number of points", noHelp(), tierField()), [](const TextGrid &me, long n) {
                const TextTier *tier = pointTierOf(me, n);
                if (!tier)
                    return false;
                answer(tier->numberOfPoints(), {});
                return true;
            }));
    // Does for points what intervalQuery does for intervals: the function receives a point that is
    // known to exist.
    const auto pointQuery = [](const char *title, auto answerFor) {
        return gridQuery(dialog(title, noHelp(), tierField(), natural("Point number", "1")),
                         [answerFor](const TextGrid &me, long n, long i) {
                             const TextPoint *point = pointOf(me, n, i);
                             if (!point)
                                 return false;
                             answerFor(*point);
                             return true;
                         });
    };
    one.add("Get time of point...", 1,
            pointQuery("TextGrid: Get time of point", [](const TextPoint &point) { answer(point.time, "seconds"); }));
    one.add("Get label of point...", 1, pointQuery("TextGrid: Get label of point", [](const TextPoint &point) {
                answer(point.mark.value_or(std::string()), {});
            }));
    one.header("-- query labels --", 1);
    // Uses query directly and not gridQuery, since the count is itself the answer. The tier number
    // is passed on as typed, without tierOf in between, so judging it is left to
    // TextGrid_countLabels.
    one.add("Count labels...", 1,
            query<TextGrid>(dialog("Count labels", help("TextGrid: Count labels..."), integer("Tier number", "1"),
                                   sentence("Label text", "a")),
                            [](const TextGrid &me, long tier, const std::string &text) {
                                return TextGrid_countLabels(me, tier, text);
                            }));
}

/// A new tier of class `T` over the grid's domain, named `name`, at `position` (beyond the last: at the bottom).
template <class T, class Create>
CommandHandle insertTier(const char *title, Create create) {
    return modifyEach<TextGrid>(dialog(title, noHelp(), natural("Position", "1 (= at top)"), word("Name", "")),
                                [create](TextGrid &me, long position, const std::string &name) {
                                    // The new tier gets the grid's own start and end, so its
                                    // domain agrees with that of the grid it goes into.
                                    Owned<T> tier = create(me.xmin, me.xmax);
                                    // The name has to be set before the next line, because the
                                    // move there hands the tier over to the grid and leaves `tier`
                                    // empty.
                                    Thing_setName(*tier, name);
                                    Ordered_addItemPos(me.tiers, std::move(tier), position);
                                });
}

void addModifyActions() {
    // With a count of 0 these rows are not limited to one grid; modifyEach runs the function on
    // each selected TextGrid, with the same values from the form.
    const ActionRows grids{{&classTextGrid, 0}};
    grids.header("Modify -        ");
    grids.add("Genericize", 1, modifyEach<TextGrid>(TextGrid_genericize));
    grids.add("Nativize", 1, modifyEach<TextGrid>(TextGrid_nativize));
    grids.add("Shift times...", 1,
              modifyEach<TextGrid>(dialog("TextGrid: Shift times", noHelp(), real("Time shift (s)", "0.5")),
                                   TextGrid_shiftTimes));
    grids.add("Shift to zero", 1, modifyEach<TextGrid>(TextGrid_shiftToZero));
    grids.add("Scale times...", 1,
              modifyEach<TextGrid>(dialog("TextGrid: Scale times", noHelp(), real("left New time domain (s)", "0.0"),
                                          real("right New time domain (s)", "1.0")),
                                   [](TextGrid &me, double xmin, double xmax) {
                                       // The same for every grid, so the first refusal comes before any change.
                                       if (!(xmin < xmax))
                                           return static_cast<bool>(
                                               Melder_error("Duration of time domain must be positive."));
                                       // Reached only with xmin below xmax. Because the test above
                                       // is written as !(xmin < xmax), it refuses equal limits and
                                       // also a limit that is not a number, which xmin >= xmax
                                       // would let through.
                                       TextGrid_scaleTimes(me, xmin, xmax);
                                       return true;
                                   }));
    grids.header("-- modify intervals --", 1);
    // The lambda narrows the tier number with tierNumber and hands back the bool of the editing
    // function, so a refusal there becomes the outcome of this command. The other rows that edit
    // intervals and points work the same way.
    grids.add("Insert boundary...", 1,
              modifyEach<TextGrid>(
                  dialog("TextGrid: Insert boundary", noHelp(), tierField(), real("Time (s)", "0.5")),
                  [](TextGrid &me, long tier, double t) { return TextGrid_insertBoundary(me, tierNumber(tier), t); }));
    grids.add(
        "Remove boundary at time...", 1,
        modifyEach<TextGrid>(
            dialog("TextGrid: Remove boundary at time", noHelp(), tierField(), real("Time (s)", "0.5")),
            [](TextGrid &me, long tier, double t) { return TextGrid_removeBoundaryAtTime(me, tierNumber(tier), t); }));
    // A label field is text in the form and yields no value, so the five fields give the lambda
    // three values: tier, interval and text. The parameters must keep the order of the fields that
    // do yield one.
    grids.add("Set interval text...", 1,
              modifyEach<TextGrid>(dialog("TextGrid: Set interval text", noHelp(), tierField(),
                                          natural("Interval", "1"), label("", "Text:"), text("text", "")),
                                   [](TextGrid &me, long tier, long interval, const std::string &text) {
                                       return TextGrid_setIntervalText(me, tierNumber(tier), interval, text);
                                   }));
    grids.header("-- modify points --", 1);
    grids.add("Insert point...", 1,
              modifyEach<TextGrid>(dialog("TextGrid: Insert point", noHelp(), tierField(), real("Time (s)", "0.5"),
                                          label("", "Text:"), text("text", "")),
                                   [](TextGrid &me, long tier, double t, const std::string &text) {
                                       return TextGrid_insertPoint(me, tierNumber(tier), t, text);
                                   }));
    grids.add("Set point text...", 1,
              modifyEach<TextGrid>(dialog("TextGrid: Set point text", noHelp(), tierField(), natural("Point", "1"),
                                          label("", "Text:"), text("text", "")),
                                   [](TextGrid &me, long tier, long point, const std::string &text) {
                                       return TextGrid_setPointText(me, tierNumber(tier), point, text);
                                   }));
    grids.header("-- modify tiers --", 1);
    grids.add("Insert interval tier...", 1,
              insertTier<IntervalTier>("TextGrid: Insert interval tier", IntervalTier_create));
    grids.add("Insert point tier...", 1, insertTier<TextTier>("TextGrid: Insert point tier", TextTier_create));
    grids.add(
        "Duplicate tier...", 1,
        modifyEach<TextGrid>(dialog("TextGrid: Duplicate tier", noHelp(), tierField(),
                                    natural("Position", "1 (= at top)"), word("Name", "")),
                             [](TextGrid &me, long tier, long position, const std::string &name) {
                                 // An empty grid has to be refused before the number is limited
                                 // below, because min(tier, 0) would give 0 and tiers count from
                                 // 1.
                                 const long n = me.numberOfTiers();
                                 if (n == 0)
                                     return static_cast<bool>(Melder_error(
                                         "Tier number ({}) should not be larger than number of tiers ({}).", tier, n));
                                 // A number beyond the last tier stands for the last one: with 3
                                 // tiers, 5 duplicates tier 3. The queries, in contrast, refuse
                                 // such a number. The copy is complete before the grid is touched,
                                 // so a failed copy leaves the tiers as they were.
                                 Owned<Data> copy = Data_copy(me.tier(std::min(tier, n)));
                                 if (!copy)
                                     return false;
                                 Thing_setName(*copy, name);
                                 // The position refers to the tiers before the insertion. The name
                                 // is already set at this point, as the grid takes over the copy
                                 // here.
                                 Ordered_addItemPos(me.tiers, std::move(copy), position);
                                 return true;
                             }));
    grids.add("Remove tier...", 1,
              modifyEach<TextGrid>(dialog("TextGrid: Remove tier", noHelp(), tierField()), [](TextGrid &me, long tier) {
                  // The test below also covers a grid without tiers, and it means that this
                  // command leaves at least one tier in the grid.
                  const long n = me.numberOfTiers();
                  if (n <= 1)
                      return static_cast<bool>(Melder_error("Sorry, I refuse to remove the last tier."));
                  // As in "Duplicate tier...", a number that is too high is taken as the last
                  // tier: with 4 tiers, 9 removes tier 4.
                  Collection_removeItem(me.tiers, std::min(tier, n));
                  return true;
              }));
}

void addAnalyseAndSynthesizeActions() {
    // Merging works on however many grids are selected, while the extraction of a tier names one
    // tier of one grid; hence the two sets of rows.
    const ActionRows grids{{&classTextGrid, 0}}, one{{&classTextGrid, 1}};
    grids.header("Analyse");
    one.add("Extract tier...", 0, withDialog(dialog("TextGrid: Extract tier", noHelp(), tierField()), [](long n) {
                const Function *tier = tierOf(onlySelected<TextGrid>(), n);
                // The order of the operands matters: the tier is copied and its name read only
                // once it is known to exist. A copy is published, so the grid keeps its own tier.
                if (!tier || !publish(Data_copy(*tier), tier->name.value_or(std::string())))
                    return false;
                // The comma runs lirbo_updateSelection for its effect and returns true. Commands
                // here that publish by themselves end like this, after the last publish has
                // succeeded.
                return lirbo_updateSelection(), true;
            }));
    one.add("Extract part...", 0,
            convertEach<TextGrid>(dialog("TextGrid: Extract part", noHelp(), real("left Time range (s)", "0.0"),
                                         real("right Time range (s)", "1.0"), boolean("Preserve times", false)),
                                  TextGrid_extractPart, "%s_part"));
    grids.header("Synthesize");
    grids.add("Merge", 0, plain([] {
                  // These pointers are borrowed from the object list, which keeps owning the
                  // grids. They are used for the merge before anything is published, so the list
                  // does not change while they are needed.
                  std::vector<const TextGrid *> borrowed;
                  for (long position : selected<TextGrid>())
                      borrowed.push_back(&objectAt<TextGrid>(position));
                  if (!publish(TextGrids_merge(borrowed), "merged"))
                      return false;
                  return lirbo_updateSelection(), true;
              }));
}

// Drawing with a Pitch

struct PitchScale {
    const char *name;          ///< after "Draw" and "Speckle"
    const char *separateName;  ///< after "Draw separately" and "Speckle separately"
    const char *formName;      ///< after the form's "Draw separately"
    // Passed on to the drawing function; semitones100 also makes the forms show an extra line
    // about the reference frequency.
    Pitch_Unit unit;
    const char *unitLabel;  ///< "(Hz)" and the like
    // True gives the limit a positive field, false a real one. The minimum flag holds for both
    // kinds of drawing, but the maximum has one flag for drawing on the contour and one for
    // drawing separately: plain hertz asks for a positive maximum in the first case only.
    bool positiveMinimum, positiveMaximum, positiveSeparateMaximum;
    // Starting values as the form shows them, hence text and not numbers.
    const char *minimum, *maximum;
};

// One entry serves four rows: draw and speckle, each on the contour and separately, so the five
// scales give twenty rows, in the order of this table. The logarithmic scale asks for positive
// limits throughout, since zero and negative frequencies have no logarithm.
constexpr PitchScale pitchScales[] = {
    {"", "", "", Pitch_Unit::hertz, "(Hz)", false, true, false, "0.0", "500.0"},
    {" logarithmic", " (logarithmic)", " logarithmic", Pitch_Unit::hertzLogarithmic, "(Hz)", true, true, true, "50.0",
     "500.0"},
    {" semitones", " (semitones)", " semitones", Pitch_Unit::semitones100, "(st)", false, false, false, "-12.0",
     "30.0"},
    {" mel", " (mel)", " mel", Pitch_Unit::mel, "(mel)", false, false, false, "0", "500"},
    {" erb", " (erb)", " erb", Pitch_Unit::erb, "(ERB)", false, false, false, "0", "10.0"},
};

// Builds the label from the side and the unit: "left" with the mel scale gives "left Frequency
// range (mel)". The flag is a parameter of its own, because the caller knows which of the two
// maximum flags applies.
Field<double> frequencyField(const char *side, const PitchScale &scale, bool positiveValue, const char *value) {
    const std::string label = std::string(side) + " Frequency range " + scale.unitLabel;
    return positiveValue ? positive(label, value) : real(label, value);
}

/// The texts of one tier on the contour.
CommandHandle drawOnPitch(const std::string &title, const PitchScale &scale, bool speckle) {
    const Field<double> fmin = frequencyField("left", scale, scale.positiveMinimum, scale.minimum),
                        fmax = frequencyField("right", scale, scale.positiveMaximum, scale.maximum);
    // The closing fields are bundled once, so that the two variants of the form below cannot drift
    // apart.
    const auto rest =
        fields(integer("Font size (points)", "18"), boolean("Use text styles", true), boolean("Garnish", true));
    // Both branches must have one type for the conditional expression to compile. That works
    // because the additional label yields no value, so the lambda below receives the same eight
    // values either way.
    auto form = scale.unit == Pitch_Unit::semitones100
                    ? dialog(title, noHelp(), integer("Tier", "1"), timeRangeFields(),
                             label("", "Range in semitones re 100 Hertz:"), fmin, fmax, rest)
                    : dialog(title, noHelp(), integer("Tier", "1"), timeRangeFields(), fmin, fmax, rest);
    // The unit and the speckle flag are copied into the command, which therefore does not hold on
    // to the `scale` reference.
    return withDialog(std::move(form), [unit = scale.unit, speckle](long tier, double tmin, double tmax, double fmin,
                                                                    double fmax, long fontSize, bool useTextStyles,
                                                                    bool garnish) {
        // The limits are checked before beginDrawing, so a refused range returns without leaving a
        // drawing open. Nothing returns between beginDrawing and endDrawing, and a new check
        // belongs up here as well.
        if (!checkFrequencyRange(fmin, fmax))
            return false;
        beginDrawing();
        TextGrid_Pitch_draw(onlySelected<TextGrid>(), onlySelected<Pitch>(), pictureGraphics(), tier, tmin, tmax, fmin,
                            fmax, static_cast<double>(fontSize), useTextStyles, garnish, speckle, unit);
        endDrawing();
        return true;
    });
}

/// The contour above the tiers.
CommandHandle drawAbovePitch(const std::string &title, const PitchScale &scale, bool speckle) {
    // Takes positiveSeparateMaximum where drawOnPitch takes positiveMaximum. The form has no tier
    // number and no font size but asks about boundaries; apart from that the two functions run
    // alike, including the check before beginDrawing.
    const Field<double> fmin = frequencyField("left", scale, scale.positiveMinimum, scale.minimum),
                        fmax = frequencyField("right", scale, scale.positiveSeparateMaximum, scale.maximum);
    const auto rest =
        fields(boolean("Show boundaries", true), boolean("Use text styles", true), boolean("Garnish", true));
    auto form = scale.unit == Pitch_Unit::semitones100
                    ? dialog(title, noHelp(), timeRangeFields(), label("", "Range in semitones re 100 Hertz:"), fmin,
                             fmax, rest)
                    : dialog(title, noHelp(), timeRangeFields(), fmin, fmax, rest);
    return withDialog(std::move(form), [unit = scale.unit, speckle](double tmin, double tmax, double fmin, double fmax,
                                                                    bool showBoundaries, bool useTextStyles,
                                                                    bool garnish) {
        if (!checkFrequencyRange(fmin, fmax))
            return false;
        beginDrawing();
        TextGrid_Pitch_drawSeparately(onlySelected<TextGrid>(), onlySelected<Pitch>(), pictureGraphics(), tmin, tmax,
                                      fmin, fmax, showBoundaries, useTextStyles, garnish, speckle, unit);
        endDrawing();
        return true;
    });
}

// With a Sound

/// The parts of the selected Sound that `cut(grid, sound, values...)` gives, each under its own name.
template <class... V, class W>
CommandHandle extractParts(Dialog<V...> dialog, W cut) {
    return withDialog(std::move(dialog), [cut](const V &...values) {
        // `cut` receives the grid, then the sound, then the values in the order of the form. A
        // null collection means that it failed.
        Owned<Collection> parts = cut(onlySelected<TextGrid>(), onlySelected<Sound>(), values...);
        // The collection is handed over as a whole with an empty name, because the parts bring
        // their own names.
        if (!parts || !publish(std::move(parts), {}))
            return false;
        return lirbo_updateSelection(), true;
    });
}

/// The rows of a selected Sound that make annotations, in its "Annotate" and "Combine sounds" submenus.
void addSoundAnnotationActions() {
    // The array has four slots, of which one is filled: these rows belong to one class.
    const std::array<ClassCount, 4> sounds{{{&classSound, 0}}};
    // The third argument names the row that this one follows, so the rows form a chain and must be
    // added in this order. The chain starts at "Annotation tutorial", and the last row starts from
    // "Concatenate"; neither is made here, so the rows of Sound have to come first.
    lirbo_addAction(sounds, "-- to text grid --", "Annotation tutorial", 1, nullptr);
    lirbo_addAction(
        sounds, "To TextGrid...", "-- to text grid --", 1,
        convertEach<Sound>(dialog("Sound: To TextGrid", help("Sound: To TextGrid..."),
                                  sentence("All tier names", "Mary John bell"),
                                  sentence("Which of these are point tiers?", "bell")),
                           [](const Sound &me, const std::string &tierNames, const std::string &pointTierNames) {
                               // The grid covers exactly the time domain of the Sound. The second
                               // list picks from the names in the first: with the values in the
                               // form, "Mary" and "John" become interval tiers and "bell" a point
                               // tier.
                               return TextGrid_create(me.xmin, me.xmax, tierNames, pointTierNames);
                           }));
    lirbo_addAction(sounds, "-- to single tier --", "To TextGrid...", 1, nullptr);
    lirbo_addAction(sounds, "To TextTier", "-- to single tier --", 1,
                    convertEach<Sound>([](const Sound &me) { return TextTier_create(me.xmin, me.xmax); }));
    lirbo_addAction(sounds, "To IntervalTier", "To TextTier", 1,
                    convertEach<Sound>([](const Sound &me) { return IntervalTier_create(me.xmin, me.xmax); }));
    lirbo_addAction(sounds, "Concatenate recoverably", "Concatenate", 1, plain([] {
                        std::vector<const Sound *> borrowed;
                        for (long position : selected<Sound>())
                            borrowed.push_back(&objectAt<Sound>(position));
                        // The result holds a sound and a grid that belong together, or nothing if
                        // the concatenation failed.
                        std::optional<RecoverableChain> chain = Sounds_concatenateRecoverably(borrowed);
                        // Evaluated from left to right: the chain is tested before it is opened,
                        // then the sound is published, then the grid. Both get the name "chain",
                        // which shows that they belong together.
                        if (!chain || !publish(std::move(chain->sound), "chain") ||
                            !publish(std::move(chain->grid), "chain"))
                            return false;
                        return lirbo_updateSelection(), true;
                    }));
}

/// The selected Sound and TextGrid.
void addSoundActions() {
    const ActionRows withSound{{&classSound, 1}, {&classTextGrid, 1}};
    withSound.add(
        "Draw...", 0,
        withDialog(dialog("TextGrid & Sound: Draw...", noHelp(), timeRangeFields(), boolean("Show boundaries", true),
                          boolean("Use text styles", true), boolean("Garnish", true)),
                   [](double tmin, double tmax, bool showBoundaries, bool useTextStyles, bool garnish) {
                       beginDrawing();
                       const Sound &sound = onlySelected<Sound>();
                       // The sound goes in as a pointer because the same function also draws a
                       // grid alone; "Draw..." for TextGrids passes nullptr.
                       TextGrid_Sound_draw(onlySelected<TextGrid>(), &sound, pictureGraphics(), tmin, tmax,
                                           showBoundaries, useTextStyles, garnish);
                       endDrawing();
                       return true;
                   }));
    withSound.header("Extract -       ");
    withSound.add("Extract all intervals...", 1,
                  extractParts(dialog("TextGrid & Sound: Extract all intervals", noHelp(), integer("Tier", "1"),
                                      boolean("Preserve times", false)),
                               TextGrid_Sound_extractAllIntervals));
    withSound.add("Extract non-empty intervals...", 1,
                  extractParts(dialog("TextGrid & Sound: Extract non-empty intervals", noHelp(), integer("Tier", "1"),
                                      boolean("Preserve times", false)),
                               TextGrid_Sound_extractNonemptyIntervals));
    withSound.add("Extract intervals...", hidden(1),
                  extractParts(dialog("TextGrid & Sound: Extract intervals", noHelp(), integer("Tier", "1"),
                                      boolean("Preserve times", false), sentence("Label text", "")),
                               [](const TextGrid &me, const Sound &sound, long tier, bool preserveTimes,
                                  const std::string &text) {
                                   // The same worker as for "Extract intervals where..." below,
                                   // with the criterion fixed to equality, so the form needs no
                                   // menu.
                                   return TextGrid_Sound_extractIntervalsWhere(
                                       me, sound, tier, StringCriterion::isEqualTo, text, preserveTimes);
                               }));
    // The menu texts are collected in the order of the enum values from 1 to 9. The number of the
    // chosen option can then be used directly as the criterion: the third text stands for the
    // criterion with value 3. If the enum grows, the upper bound of the loop has to grow with it.
    std::vector<std::string> criteria;
    for (int criterion = 1; criterion <= 9; ++criterion)
        criteria.emplace_back(Melder_stringCriterionText(static_cast<StringCriterion>(criterion)));
    withSound.add("Extract intervals where...", 1,
                  extractParts(dialog("TextGrid & Sound: Extract intervals", noHelp(), integer("Tier", "1"),
                                      boolean("Preserve times", false),
                                      optionMenu("Extract all intervals whose label...", 1, criteria),
                                      sentence("...the text", "")),
                               [](const TextGrid &me, const Sound &sound, long tier, bool preserveTimes, long criterion,
                                  const std::string &text) {
                                   // This cast relies on the menu having been filled in the order
                                   // of the enum, starting at 1.
                                   return TextGrid_Sound_extractIntervalsWhere(
                                       me, sound, tier, static_cast<StringCriterion>(criterion), text, preserveTimes);
                               }));
    withSound.header("Modify TextGrid");
    withSound.add("Scale times", 0, plain([] {
                      TextGrid &me = onlySelected<TextGrid>();
                      TextGrid_Function_scaleTimes(me, onlySelected<Sound>());
                      // A command made with plain has to report its change itself, after the
                      // change is complete; the functions given to modifyEach contain no such
                      // call.
                      lirbo_dataChanged(me);
                      return true;
                  }));
    withSound.header("Modify Sound");
    withSound.add("Clone time domain", 0, plain([] {
                      const TextGrid &grid = onlySelected<TextGrid>();
                      Sound &sound = onlySelected<Sound>();
                      // The samples keep their place relative to the start.
                      sound.x1 += grid.xmin - sound.xmin;
                      // The old start is needed for shifting x1, so it may be overwritten only
                      // now. For a sound from 0 to 2 s with x1 = 0.0005 and a grid from 10 to 12
                      // s, x1 becomes 10.0005 and the domain 10 to 12.
                      sound.xmin = grid.xmin;
                      // The end is copied from the grid and not shifted. No samples are added or
                      // removed, and their spacing stays the same, whatever the duration of the
                      // grid.
                      sound.xmax = grid.xmax;
                      lirbo_dataChanged(sound);
                      return true;
                  }));
}

/// The selected TextGrid with copies of every selected tier of class `T` appended.
template <class T>
CommandHandle appendTiers() {
    return plain([] {
        // The position is kept because the name of the result is taken from it below. front()
        // needs at least one selected TextGrid, which the "Append" rows require.
        const long gridPosition = selected<TextGrid>().front();
        // The tiers go into a copy, so the selected grid stays as it is. If a tier cannot be
        // added, the copy is dropped and nothing is published.
        Owned<TextGrid> grid = Data_copy(objectAt<TextGrid>(gridPosition));
        if (!grid)
            return false;
        for (long position : selected<T>())
            if (!TextGrid_addTier(*grid, objectAt<T>(position)))
                return false;
        if (!publish(std::move(grid), lirbo_getObjectName(gridPosition)))
            return false;
        return lirbo_updateSelection(), true;
    });
}

// Editing

/// The position of the only selected object of exactly that class, or 0.
long selectedPosition(const ClassRecord &klas) {
    // Comparing the addresses of the class records matches the exact class and leaves out derived
    // ones. Positions start at 1, which keeps 0 free for "none"; the first match wins.
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        if (lirbo_object(i).selected && &lirbo_object(i).object->classRecord() == &klas)
            return i;
    return 0;
}

/// One editor for every selected TextGrid, with the selected Sound or LongSound and SpellingChecker, attached to
/// the grid and to the long sound and the checker; only an editor of a grid alone or with a Sound publishes through
/// the TextGrid's own callback.
CommandHandle editTextGrids() {
    return plain([] {
        // The selection is examined when the command runs, so one and the same command serves the
        // rows for a TextGrid alone and for its combinations with a Sound, a LongSound and a
        // SpellingChecker.
        const long soundPosition = selectedPosition(classSound), longSoundPosition = selectedPosition(classLongSound),
                   checkerPosition = selectedPosition(classSpellingChecker);
        // A Sound would take precedence over a LongSound, but none of the "Edit" rows here
        // combines the two.
        Data *sound = soundPosition       ? lirbo_object(soundPosition).object.get()
                      : longSoundPosition ? lirbo_object(longSoundPosition).object.get()
                                          : nullptr;
        Data *checker = checkerPosition ? lirbo_object(checkerPosition).object.get() : nullptr;
        for (long position : selected<TextGrid>()) {
            TextGridEditor *editor = TextGridEditor_create(Commands_dialogParent(), lirbo_object(position).fullName,
                                                           objectAt<TextGrid>(position), sound, checker);
            if (!editor)
                return false;
            bool attached;
            // The number of positions decides which function attaches the editor: a grid at 2 with
            // a LongSound at 4 and no checker gives lirbo_installEditor2(editor, 2, 4). A selected
            // Sound is not among the positions, since the editor includes a copy of it, as the
            // hint for "& Sound: Edit?" says.
            if (longSoundPosition && checkerPosition)
                attached = lirbo_installEditor3(editor, position, longSoundPosition, checkerPosition);
            else if (longSoundPosition)
                attached = lirbo_installEditor2(editor, position, longSoundPosition);
            else if (checkerPosition)
                attached = lirbo_installEditor2(editor, position, checkerPosition);
            else
                attached = lirbo_installEditor(editor, position);
            if (!attached)
                return false;
            // Set after the editor has been attached, and once for each editor, as the loop opens
            // one per grid.
            if (!longSoundPosition && !checkerPosition)
                Editor_setPublishCallback(editor, lirbo_Sound_publishFromEditor);
        }
        return lirbo_updateSelection(), true;
    });
}

}  // namespace

void lirbo_TextGrid_addNewCommands() {
    MenuRows("Objects", "New")
        .add("Create TextGrid...", 0,
             withDialog(
                 dialog("Create TextGrid", help("Create TextGrid..."),
                        label("", "Hint: to label or segment an existing Sound,"),
                        label("", "select that Sound and choose \"To TextGrid...\"."), real("Starting time (s)", "0.0"),
                        real("Finishing time (s)", "1.0"), sentence("All tier names", "Mary John bell"),
                        sentence("Which of these are point tiers?", "bell")),
                 [](double tmin, double tmax, const std::string &tierNames, const std::string &pointTiers) {
                     // Written as a negation so that equal times and times that are not numbers
                     // are refused too, before a grid is made.
                     if (!(tmax > tmin))
                         return static_cast<bool>(Melder_error("Finishing time should be greater than starting time"));
                     // The list of tier names doubles as the name given to the new object.
                     if (!publish(TextGrid_create(tmin, tmax, tierNames, pointTiers), tierNames))
                         return false;
                     return lirbo_updateSelection(), true;
                 }));
}

// Separate from lirbo_TextGrid_addActions because these rows belong to Sound and hook into its
// existing rows; it makes addSoundAnnotationActions reachable from outside the unnamed namespace.
void lirbo_TextGrid_addSoundActions() {
    addSoundAnnotationActions();
}

void lirbo_TextGrid_addActions() {
    const ActionRows grids{{&classTextGrid, 0}}, one{{&classTextGrid, 1}};
    // The rows follow the order of these calls, so moving a call moves its rows to another header.
    grids.add("TextGrid help", 0, helpPage("TextGrid"));
    one.add("Write to chronological text file...", 0,
            writeFile<TextGrid>("Text file", "TextGrid", TextGrid_writeToChronologicalTextFile));
    grids.header("Edit");
    one.add("Edit", 0, editTextGrids());
    one.add("& Sound: Edit?", 0,
            hint("To include a copy of a Sound in your TextGrid editor:\n"
                 "   select a TextGrid and a Sound, and click \"Edit\"."));
    grids.header("Draw");
    grids.add("Draw...", 0,
              drawEach<TextGrid>(dialog("TextGrid: Draw", noHelp(), timeRangeFields(), boolean("Show boundaries", true),
                                        boolean("Use text styles", true), boolean("Garnish", true)),
                                 [](const TextGrid &me, Graphics &g, double tmin, double tmax, bool showBoundaries,
                                    bool useTextStyles, bool garnish) {
                                     // nullptr stands for "no sound", which leaves the grid to be
                                     // drawn by itself.
                                     TextGrid_Sound_draw(me, nullptr, g, tmin, tmax, showBoundaries, useTextStyles,
                                                         garnish);
                                 }));
    one.add("& Sound: Draw?", 0, hint("You can draw a TextGrid together with a Sound after selecting them both."));
    one.add("& Pitch: Draw?", 0, hint("You can draw a TextGrid together with a Pitch after selecting them both."));
    // This header has to come before the two calls below, as addQueryActions adds subheaders but
    // no main header. addModifyActions and addAnalyseAndSynthesizeActions bring their own.
    grids.header("Query -          ");
    lirbo_addTimeDomainQueries(classTextGrid);
    addQueryActions();
    addModifyActions();
    addAnalyseAndSynthesizeActions();
}

void lirbo_TextGrid_addPitchActions() {
    const ActionRows withPitch{{&classPitch, 1}, {&classTextGrid, 1}};
    withPitch.header("Draw -           ");
    // The outer loop runs over the manner of drawing, so the five "Draw" rows come first and the
    // five "Speckle" rows after them.
    for (bool speckle : {false, true})
        for (const PitchScale &scale : pitchScales) {
            const std::string verb = speckle ? "Speckle" : "Draw";
            // The title of the row and that of the form share verb and scale: speckling in ERB
            // gives "Speckle erb..." and "TextGrid & Pitch: Speckle erb".
            withPitch.add(verb + scale.name + "...", 1,
                          drawOnPitch("TextGrid & Pitch: " + verb + scale.name, scale, speckle));
        }
    withPitch.header("-- draw separately --", 1);
    for (bool speckle : {false, true})
        for (const PitchScale &scale : pitchScales) {
            const std::string verb = speckle ? "Speckle separately" : "Draw separately";
            // Here the titles differ, which is why the table holds two names: the row reads "Draw
            // separately (mel)..." and the form "TextGrid & Pitch: Draw separately mel".
            withPitch.add(verb + scale.separateName + "...", 1,
                          drawAbovePitch("TextGrid & Pitch: " + verb + scale.formName, scale, speckle));
        }
}

void lirbo_TextGrid_addMultipleClassActions() {
    // Each combination of classes needs a row of its own, but they can share editTextGrids, which
    // finds out for itself what is selected. A new combination needs a row here and a matching
    // branch there.
    ActionRows({{&classLongSound, 1}, {&classTextGrid, 1}}).add("Edit", 0, editTextGrids());
    ActionRows({{&classSound, 1}, {&classTextGrid, 1}}).add("Edit", 0, editTextGrids());
    addSoundActions();
    // The same change as "Scale times" for a Sound, with the time domain taken from the LongSound;
    // the grid is modified and the sound is only read.
    ActionRows({{&classLongSound, 1}, {&classTextGrid, 1}}).add("Scale times", 0, plain([] {
                                                                    TextGrid &me = onlySelected<TextGrid>();
                                                                    TextGrid_Function_scaleTimes(
                                                                        me, onlySelected<LongSound>());
                                                                    lirbo_dataChanged(me);
                                                                    return true;
                                                                }));
    // The template argument has to match the tier class of the row, since appendTiers looks up the
    // selected tiers by that class.
    ActionRows({{&classTextGrid, 1}, {&classTextTier, 1}}).add("Append", 0, appendTiers<TextTier>());
    ActionRows({{&classTextGrid, 1}, {&classIntervalTier, 1}}).add("Append", 0, appendTiers<IntervalTier>());
    ActionRows({{&classSpellingChecker, 1}, {&classTextGrid, 1}}).add("Edit", 0, editTextGrids());
    ActionRows({{&classLongSound, 1}, {&classSpellingChecker, 1}, {&classTextGrid, 1}}).add("Edit", 0, editTextGrids());
    ActionRows({{&classSound, 1}, {&classSpellingChecker, 1}, {&classTextGrid, 1}}).add("Edit", 0, editTextGrids());
}

CommandHandle lirbo_TextGrid_intoTextGridCommand() {
    // Built at the first call and kept, so later calls return the same command, and it can be
    // registered for several combinations of classes.
    static const CommandHandle command = plain([] {
        // Inverted, so that the first tier sets the domain.
        Owned<TextGrid> grid = TextGrid_create(1e30, -1e30, "", "");
        // Walks through the whole list and not through one class at a time, so interval tiers and
        // point tiers enter the grid in the order in which they stand in the list.
        for (long position = 1; position <= lirbo_numberOfObjects(); ++position) {
            const ObjectEntry &entry = lirbo_object(position);
            // The membership test must precede the cast below, which is valid only for objects
            // that are a Function.
            if (!entry.selected || !Thing_member(*entry.object, classFunction))
                continue;
            const auto &tier = static_cast<const Function &>(*entry.object);
            // A selected Function that is neither kind of tier is passed over without a message.
            // If a tier cannot be added, the command stops, and the unfinished grid is dropped
            // without being published.
            if ((TextGrid_isIntervalTier(tier) || TextGrid_isTextTier(tier)) && !TextGrid_addTier(*grid, tier))
                return false;
        }
        if (!publish(std::move(grid), "grid"))
            return false;
        return lirbo_updateSelection(), true;
    });
    return command;
}
