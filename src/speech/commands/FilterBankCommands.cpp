/*
 * Puts the filter-bank commands in the menus and connects each dialog to the drawing, query or
 * conversion function behind it. Helpers in the unnamed namespace turn a title, some wording and a
 * function into a command handle, so that the Bark, formant and mel kinds ask alike.
 * lirbo_FilterBanks_addActions takes the kinds in turn: help, then the shared set for that class,
 * then what the kind has of its own. Dialog values arrive by position, so the order of the fields
 * must agree with the parameters of the callback.
 */
#include "speech/commands/FilterBankCommands.h"

#include "fon/StandardSets.h"
#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "sound/Matrix.h"
#include "sound/MatrixPictures.h"
#include "speech/filterbank/FilterBank.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <string>

using namespace commands;

namespace {

// A button's place in the list decides which scale it yields, counted from hertz, so these words
// have to keep their order. Default buttons count from 1: a default of 2 means Bark.
const std::vector<std::string> scales{"Hertz", "Bark", "mel"};

/// The buttons of the frequency scales, the first being hertz.
Field<FilterBank_Scale> scaleChoice(std::string_view label, long defaultButton, std::vector<std::string> buttons) {
    // The list came in by value, so moving it on empties only this copy; `scales` stays whole for
    // the next dialog.
    return choice<FilterBank_Scale, FilterBank_Scale::hertz>(label, defaultButton, std::move(buttons));
}

auto sixRanges() {
    return fields(real("left Time range (s)", "0.0"), real("right Time range (s)", "0.0"),
                  real("left Frequency range", "0.0"), real("right Frequency range", "0.0"),
                  real("left Amplitude range", "0.0"), real("right Amplitude range", "0.0"));
}

template <class F>
CommandHandle matrixDrawing(const char *title, F draw) {
    // A filter bank is itself a Matrix, which lets the Matrix drawing functions take it directly.
    // Only functions with exactly these six limits after the Graphics fit here; "Draw one
    // contour..." has a height instead of an amplitude range and so builds its own dialog.
    return drawEach<FilterBank>(dialog(title, noHelp(), sixRanges()), draw);
}

/// "%s Hertz" and the like: the frequency converted to the scale, as a number.
CommandHandle frequencyQuery(const char *title, const char *page, const char *defaultFrequency, long defaultUnit,
                             FilterBank_Scale toScale, const char *unit) {
    // The command fixes the target scale and the dialog supplies the source scale; the bank is
    // left unnamed because its contents play no part in the answer. The lambda runs long after
    // this function has returned, so it captures by value. For `unit` that copies only the
    // pointer, which is why callers must pass text that lives on, such as a string literal.
    return query<FilterBank>(
        dialog(title, help(page), real("Frequency", defaultFrequency), scaleChoice("Unit", defaultUnit, scales)),
        [toScale, unit](const FilterBank &, double frequency, FilterBank_Scale fromScale) {
            return Melder_double(FilterBank_convertFrequency(frequency, fromScale, toScale)) + " " + unit;
        });
}

/// The cell nearest the time and frequency, with their distances from it; fails outside the domains.
std::optional<std::string> valueInCell(const FilterBank &me, double time, double frequency) {
    // The edges count as inside: a frequency equal to ymin or ymax passes. Frequency is tested
    // first, so a point outside both domains gets the frequency message.
    if (frequency < me.ymin || frequency > me.ymax)
        return Melder_error("Frequency out of range.");
    if (time < me.xmin || time > me.xmax)
        return Melder_error("Time out of range.");
    // A time inside the domain can still lie well before the first column's centre or after the
    // last one's. With x1 = 0.025, dx = 0.005 and time 0, the formula (0 − 0.025) / 0.005 + 1
    // gives −4; the clamp makes that column 1, so the index into z stays valid.
    const long column = std::clamp(Matrix_getNearestColumnToX(me, time), 1L, me.nx);
    const long row = std::clamp(Matrix_getNearestRowToY(me, frequency), 1L, me.ny);
    // The differences are the cell's centre minus the requested point: asking for time 0 when the
    // centre is at 0.025 reports a delta t of 0.025, and a negative value means that the cell lies
    // earlier or lower.
    return Melder_format("{:.8g} (delta t: {:.8g}, f: {:.8g})", me.z[row][column],
                         Matrix_getXOfColumn(me, column) - time, Matrix_getYOfRow(me, row) - frequency);
}

template <class T>
CommandHandle spectrumSlice(const char *title, const char *unit, const char *axisText) {
    // `unit` appears only in the field labels, as in "left Frequency range (Bark)", while
    // `axisText` goes to the drawing. The lambda is needed because that text has to be slipped in
    // between the maximum and the garnish flag, where the dialog has no field.
    const std::string left = std::string("left Frequency range (") + unit + ")",
                      right = std::string("right Frequency range (") + unit + ")";
    return drawEach<T>(dialog(title, help("FilterBank: Draw spectrum (slice)..."), positive("Time (s)", "0.1"),
                              real(left, "0.0"), real(right, "0.0"), real("left Amplitude range (dB)", "0.0"),
                              real("right Amplitude range (dB)", "0.0"), boolean("Garnish", true)),
                       [axisText](const T &me, Graphics &g, double t, double fmin, double fmax, double minimum,
                                  double maximum, bool garnish) {
                           FilterBank_drawSpectrumSlice(me, g, t, fmin, fmax, minimum, maximum, axisText, garnish);
                       });
}

/// The fields of the filter-function drawings from "Frequency scale" on.
auto filterFunctionFields(const char *thirdScale, bool dbByDefault) {
    // `thirdScale` changes only the wording of the third button, not the scale it selects. These
    // seven values form the tail of each filter-function dialog; callers put the filter range, and
    // for formant filters also the bandwidth, in front.
    return fields(scaleChoice("Frequency scale", 1, {"Hertz", "Bark", thirdScale}), real("left Frequency range", "0.0"),
                  real("right Frequency range", "0.0"), boolean("Amplitude scale in dB", dbByDefault),
                  real("left Amplitude range", "0.0"), real("right Amplitude range", "0.0"), boolean("Garnish", true));
}

/// Copies columns of the selected matrix of kind T into rows of the selected TableOfReal, in place.
template <class T>
CommandHandle columnsIntoRows(const char *title, const char *beginField, const char *endField) {
    return withDialog(dialog(title, noHelp(), natural(beginField, "1"), natural(endField, "1"),
                             label("", "Into TableOfReal"), natural("Begin row", "1"), natural("Start column", "1")),
                      [](long beginColumn, long endColumn, long beginRow, long startColumn) {
                          // Both objects are looked up when the command runs, so it needs one
                          // TableOfReal and one T in the selection, as its registrations demand.
                          // On failure it returns before the selection is updated.
                          if (!TableOfReal_matrixColumnsIntoRows(onlySelected<TableOfReal>(), onlySelected<T>(),
                                                                 beginColumn, endColumn, beginRow, startColumn))
                              return false;
                          // The comma operator updates the selection first and then returns true.
                          return lirbo_updateSelection(), true;
                      });
}

/// The actions that every filter bank shares: the matrix drawings, the frequency scales, the frame and frequency
/// queries, the intensity equalisation, the conversions to an Intensity and a Matrix, and the copying of frames into
/// a TableOfReal.
void lirbo_FilterBank_addCommonActions(const ClassRecord &klas) {
    // Buttons are registered for the concrete class `klas`, but the callbacks below are typed on
    // FilterBank, so nothing in this function may rely on one particular kind.
    const ActionRows banks{{&klas, 0}}, one{{&klas, 1}};
    banks.header(headers::draw);
    banks.add("Draw filters...", 1, matrixDrawing("FilterBank: Draw filters", Matrix_drawRows));
    banks.add("Draw one contour...", 1,
              drawEach<FilterBank>(dialog("FilterBank: Draw one contour", noHelp(), real("left Time range (s)", "0.0"),
                                          real("right Time range (s)", "0.0"), real("left Frequency range", "0.0"),
                                          real("right Frequency range", "0.0"), real("Height (dB)", "40.0")),
                                   Matrix_drawOneContour));
    banks.add("Draw contours...", 1, matrixDrawing("FilterBank: Draw contours", Matrix_drawContours));
    banks.add("Paint image...", 1, matrixDrawing("FilterBank: Paint image", Matrix_paintImage));
    banks.add("Paint contours...", 1, matrixDrawing("FilterBank: Paint contours", Matrix_paintContours));
    banks.add("Paint cells...", 1, matrixDrawing("FilterBank: Paint cells", Matrix_paintCells));
    banks.add("Paint surface...", 1, matrixDrawing("FilterBank: Paint surface", Matrix_paintSurface));
    banks.header("-- frequency scales --", 1);
    banks.add(
        "Draw frequency scales...", 1,
        drawEach<FilterBank>(
            dialog("FilterBank: Draw frequency scales", help("FilterBank: Draw frequency scales..."),
                   scaleChoice("Horizontal frequency scale", 1, scales), real("left Horizontal frequency range", "0.0"),
                   real("right Horizontal frequency range", "0.0"), scaleChoice("Vertical frequency scale", 1, scales),
                   real("left Vertical frequency range", "0.0"), real("right Vertical frequency range", "0.0"),
                   boolean("Garnish", true)),
            FilterBank_drawFrequencyScales));

    banks.header(headers::query);
    lirbo_addFrameSamplingQueries(klas);
    one.add("Get time from column...", 1,
            query<FilterBank>(
                dialog("Get time of column", noHelp(), natural("Column number", "1")),
                [](const FilterBank &me, long column) { return Matrix_getXOfColumn(me, column); }, "s"));
    one.header("-- frequencies --", 1);
    // This and the next query give the limits of the frequency domain, which need not coincide
    // with the centres of the first and last filters; "Get frequency from row..." gives those
    // centres. No unit is attached, since it differs between the kinds.
    one.add("Get lowest frequency", 1, query<FilterBank>([](const FilterBank &me) { return me.ymin; }));
    one.add("Get highest frequency", 1, query<FilterBank>([](const FilterBank &me) { return me.ymax; }));
    // Formatted here as text because the count is an integer; the queries that return a double
    // leave the formatting to `query`.
    one.add("Get number of frequencies", 1,
            query<FilterBank>([](const FilterBank &me) { return Melder_format("{}", me.ny); }));
    one.add("Get frequency distance", 1, query<FilterBank>([](const FilterBank &me) { return me.dy; }));
    one.add("Get frequency from row...", 1,
            query<FilterBank>(dialog("Get frequency of row", noHelp(), natural("Row number", "1")),
                              [](const FilterBank &me, long row) { return Matrix_getYOfRow(me, row); }));
    one.header("-- get value --", 1);
    one.add("Get value in cell...", 1,
            query<FilterBank>(
                dialog("Get value in cell", noHelp(), positive("Time (s)", "0.5"), positive("Frequency", "1")),
                valueInCell));
    one.header("-- frequency scales --", 1);
    one.add("Get frequency in Hertz...", 1,
            frequencyQuery("FilterBank: Get frequency in Hertz", "FilterBank: Get frequency in Hertz...", "10.0", 2,
                           FilterBank_Scale::hertz, "Hertz"));
    one.add("Get frequency in Bark...", 1,
            frequencyQuery("FilterBank: Get frequency in Bark", "FilterBank: Get frequency in Bark...", "93.17", 1,
                           FilterBank_Scale::bark, "Bark"));
    one.add("Get frequency in mel...", 1,
            frequencyQuery("FilterBank: Get frequency in mel", "FilterBank: Get frequency in mel...", "1000.0", 1,
                           FilterBank_Scale::mel, "mel"));

    banks.header(headers::modify);
    banks.add(
        "Equalize intensities...", 1,
        modifyEach<FilterBank>(dialog("FilterBank: Equalize intensities", noHelp(), real("Intensity (dB)", "80.0")),
                               FilterBank_equalizeIntensities));
    banks.add("To Intensity", 0, convertEach<FilterBank>(FilterBank_to_Intensity));
    banks.add("To Matrix", 0, convertEach<FilterBank>(FilterBank_to_Matrix));
    // Two conditions in one row set: exactly one TableOfReal together with exactly one bank of
    // this kind.
    ActionRows{{&classTableOfReal, 1}, {&klas, 1}}.add(
        "Copy frames into rows...", 0,
        columnsIntoRows<FilterBank>("TableOfReal &FilterBank: Copy frames into rows", "Begin frame", "End frame"));
}

}  // namespace

void lirbo_TableOfReal_addMatrixColumnsCommand() {
    ActionRows{{&classTableOfReal, 1}, {&classMatrix, 1}}.add(
        "Copy columns into rows...", 0,
        columnsIntoRows<Matrix>("TableOfReal & Matrix: Copy Matrix-columns into TableOfReal-rows", "Begin column",
                                "End column"));
}

void lirbo_FilterBanks_addActions() {
    const ActionRows barks{{&classBarkFilter, 0}}, oneBark{{&classBarkFilter, 1}};
    barks.add("BarkFilter help", 0, helpPage("BarkFilter"));
    lirbo_FilterBank_addCommonActions(classBarkFilter);
    // "Draw filters..." is the button this one is placed after, and the shared set adds it. That
    // is why the shared call comes first, here and for the other two kinds.
    barks.add("Draw spectrum (slice)...", 1,
              spectrumSlice<BarkFilter>("BarkFilter: Draw spectrum (slice)", "Bark", "Barks"), "Draw filters...");
    oneBark.add(
        "Draw filter functions...", 1,
        drawEach<BarkFilter>(dialog("BarkFilter: Draw filter functions", help("FilterBank: Draw filter functions..."),
                                    integer("left Filter range", "0"), integer("right Filter range", "0"),
                                    filterFunctionFields("mel", true)),
                             [](const BarkFilter &me, Graphics &g, long from, long to, FilterBank_Scale scale,
                                double zmin, double zmax, bool db, double ymin, double ymax, bool garnish) {
                                 // The dialog asks for the filter range before the scale, but the
                                 // function wants the scale first, so the lambda passes on (from,
                                 // to, scale) as (scale, from, to). The rest keeps its order.
                                 BarkFilter_drawSekeyHansonFilterFunctions(me, g, scale, from, to, zmin, zmax, db, ymin,
                                                                           ymax, garnish);
                             }),
        "Draw filters...");

    const ActionRows formants{{&classFormantFilter, 0}};
    formants.add("FormantFilter help", 0, helpPage("FormantFilter"));
    lirbo_FilterBank_addCommonActions(classFormantFilter);
    formants.add("Draw spectrum (slice)...", 1,
                 spectrumSlice<FormantFilter>("FormantFilter: Draw spectrum (slice)", "Hz", "Hz"), "Draw filters...");
    formants.add("Draw filter functions...", 1,
                 drawEach<FormantFilter>(dialog("FormantFilter: Draw filter functions",
                                                help("FilterBank: Draw filter functions..."),
                                                integer("left Filter range", "0"), integer("right Filter range", "0"),
                                                positive("Bandwidth (Hz)", "100.0"), filterFunctionFields("mel", true)),
                                         [](const FormantFilter &me, Graphics &g, long from, long to, double bandwidth,
                                            FilterBank_Scale scale, double zmin, double zmax, bool db, double ymin,
                                            double ymax, bool garnish) {
                                             // Another reordering: the dialog yields from, to,
                                             // bandwidth, scale, and the function takes bandwidth,
                                             // scale, from, to. Both pairs of neighbouring numbers
                                             // convert silently, so a slip here may still compile.
                                             FormantFilter_drawFilterFunctions(me, g, bandwidth, scale, from, to, zmin,
                                                                               zmax, db, ymin, ymax, garnish);
                                         }),
                 "Draw filters...");

    const ActionRows mels{{&classMelFilter, 0}};
    mels.add("MelFilter help", 0, helpPage("MelFilter"));
    lirbo_FilterBank_addCommonActions(classMelFilter);
    mels.add("Draw spectrum (slice)...", 1, spectrumSlice<MelFilter>("MelFilter: Draw spectrum (slice)", "mel", "Mels"),
             "Draw filters...");
    mels.add("Draw filter functions...", 1,
             drawEach<MelFilter>(dialog("MelFilter: Draw filter functions",
                                        help("FilterBank: Draw filter functions..."), integer("left Filter range", "0"),
                                        integer("right Filter range", "0"), filterFunctionFields("Mel", false)),
                                 [](const MelFilter &me, Graphics &g, long from, long to, FilterBank_Scale scale,
                                    double zmin, double zmax, bool db, double ymin, double ymax, bool garnish) {
                                     MelFilter_drawFilterFunctions(me, g, scale, from, to, zmin, zmax, db, ymin, ymax,
                                                                   garnish);
                                 }),
             "Draw filters...");
    mels.add("To MFCC...", 0,
             convertEach<MelFilter>(
                 dialog("MelFilter: To MFCC", help("MelFilter: To MFCC..."), natural("Number of coefficients", "12")),
                 MelFilter_to_MFCC));
}

void lirbo_Sound_addFilterBankActions() {
    const ActionRows sounds{{&classSound, 0}};
    // The last arguments form a chain: FormantFilter goes after Cochleagram, BarkFilter after
    // FormantFilter, MelFilter after BarkFilter. Each command must be added after the one it
    // names, so these calls cannot be shuffled freely.
    sounds.add("To FormantFilter...", 1,
               convertEach<Sound>(dialog("Sound: To FormantFilter", help("Sound: To FormantFilter..."),
                                         settingsFields<FormantFilterSettings>()),
                                  withSettings<FormantFilterSettings>(Sound_to_FormantFilter)),
               "To Cochleagram...");
    sounds.add("To BarkFilter...", 1,
               convertEach<Sound>(dialog("Sound: To BarkFilter", help("Sound: To BarkFilter..."),
                                         settingsFields<BarkFilterSettings>()),
                                  withSettings<BarkFilterSettings>(Sound_to_BarkFilter)),
               "To FormantFilter...");
    sounds.add("To MelFilter...", 1,
               convertEach<Sound>(
                   dialog("Sound: To MelFilter", help("Sound: To MelFilter..."), settingsFields<MelFilterSettings>()),
                   withSettings<MelFilterSettings>(Sound_to_MelFilters)),
               "To BarkFilter...");
    // The WithPitch variant has to be named twice, once for the fields of the dialog and once for
    // turning their values back into settings. If only one of them named it, the values read would
    // no longer match the fields shown.
    ActionRows{{&classSound, 1}, {&classPitch, 1}}.add(
        "To FormantFilter...", 0,
        convertPair<Sound, Pitch>(
            dialog("Sound & Pitch: To FormantFilter", help("Sound & Pitch: To FormantFilter..."),
                   settingsFields<FormantFilterSettings, FormantFilterSettings::WithPitch>()),
            withSettings<FormantFilterSettings, FormantFilterSettings::WithPitch>(Sound_and_Pitch_to_FormantFilters)));
}
