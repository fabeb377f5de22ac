/*
 * Fills the action menu of the Spectrum class. One entry function adds help and the editor, then
 * calls three helpers: drawing, queries, and changes with conversions. A row ties a title to a
 * command handle, and the handles come from wrappers such as query, modifyEach and convertEach,
 * which join a dialog to a worker function. The dialog's values reach the worker by position,
 * after the Spectrum, so fields and worker parameters must stay in the same order. Queries are
 * registered for one selected Spectrum, drawing and conversions for any number.
 */
#include "fon/SpectrumCommands.h"

#include "analysis/auditory/Excitation.h"
#include "analysis/formant/SpectrumToFormant.h"
#include "analysis/spectrum/Ltas.h"
#include "analysis/spectrum/SpectralFiltering.h"
#include "analysis/spectrum/Spectrogram.h"
#include "analysis/spectrum/Spectrum.h"
#include "editors/SpectrumEditor.h"
#include "fon/FormPieces.h"
#include "shell/Commands.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

using namespace commands;

namespace {

// Supplies the last three values of both drawing dialogs: minimum, maximum, garnish. The two power
// limits have the same type, so swapping them here would still compile and would exchange them in
// both drawings.
auto powerRangeFields() {
    return fields(real("Minimum power (dB/Hz)", "0 (= auto)"), real("Maximum power (dB/Hz)", "0 (= auto)"),
                  boolean("Garnish", true));
}

// The linear drawing hands its values straight to Spectrum_draw, and its right limit of 0.0 stands
// for the whole range. The logarithmic one cannot offer that: its two limits are positive fields,
// because 0 Hz has no place on a logarithmic axis.
void addDrawingActions(const ActionRows &spectra) {
    spectra.header("Draw -          ");
    spectra.add("Draw...", 1,
                drawEach<Spectrum>(dialog("Spectrum: Draw", noHelp(), real("left Frequency range (Hz)", "0.0"),
                                          real("right Frequency range (Hz)", "0.0 (= all)"), powerRangeFields()),
                                   Spectrum_draw));
    // A range that is not increasing would mean the whole domain from 0 Hz, which has no logarithm.
    spectra.add(
        "Draw (log freq)...", 1,
        drawEach<Spectrum>(dialog("Spectrum: Draw (log freq)", noHelp(), positive("left Frequency range (Hz)", "10.0"),
                                  positive("right Frequency range (Hz)", "10000.0"), powerRangeFields()),
                           [](const Spectrum &me, Graphics &g, double fmin, double fmax, double minimum, double maximum,
                              bool garnish) {
                               // The test must precede the drawing, so that a refused range draws
                               // nothing for this spectrum. The default 10 to 10000 Hz goes on;
                               // 500 to 500 Hz does not increase and ends the worker with false.
                               if (!checkFrequencyRange(fmin, fmax))
                                   return false;
                               Spectrum_drawLogFreq(me, g, fmin, fmax, minimum, maximum, garnish);
                               return true;
                           }));
}

/// A part of a bin (row 1 real, row 2 imaginary); a bin beyond the last is refused before anything is written.
CommandHandle binValueQuery(const char *title, long row) {
    // The declared bool return type lets the result of Melder_error and the plain true share one
    // lambda. The row number is captured by value because the command runs long after this
    // function has returned.
    return withDialog(dialog(title, noHelp(), natural("Bin number", "100")), [row](long bin) -> bool {
        // The worker gets no object from withDialog and fetches it itself, which requires that the
        // row be registered for exactly one Spectrum.
        const Spectrum &me = onlySelected<Spectrum>();
        // Just the upper end is tested here; the lower end rests on the field being a natural
        // number. With 513 bins, 513 is answered and 514 is refused.
        if (bin > me.nx)
            return Melder_error("Bin number must not exceed number of bins.");
        Melder_informationReal(me.z[row][bin]);
        return true;
    });
}

// Gives four values in the order low floor, low ceiling, high floor, high ceiling. Both difference
// queries pass them on unchanged, so this order must match the parameters of both workers.
auto bandDifferenceDialog(const char *title) {
    return dialog(title, noHelp(), real("Low band floor (Hz)", "0"), real("Low band ceiling (Hz)", "500"),
                  real("High band floor (Hz)", "500"), real("High band ceiling (Hz)", "4000"));
}

/// A moment of the power spectrum by `worker(me, power)`.
CommandHandle momentQuery(const char *title, double (*worker)(const Spectrum &, double), std::string_view unit) {
    // The help page is the dialog title plus three dots: "Spectrum: Get kurtosis" leads to
    // "Spectrum: Get kurtosis...". Renaming a title therefore also changes the page that its help
    // button asks for.
    return query<Spectrum>(dialog(title, help(std::string(title) + "..."), positive("Power", "2.0")), worker, unit);
}

// The number after a title is its depth in the menu: the rows on the frequency axis sit at 2 under
// headers at 1, while the rows from the bin contents onward sit at 1 beside their headers.
void addQueryActions() {
    const ActionRows one{{&classSpectrum, 1}};
    one.header("Query -          ");
    one.header("Frequency domain", 1);
    one.add("Get lowest frequency", 2, query<Spectrum>([](const Spectrum &me) { return me.xmin; }, "Hertz"));
    one.add("Get highest frequency", 2, query<Spectrum>([](const Spectrum &me) { return me.xmax; }, "Hertz"));
    one.header("Frequency sampling", 1);
    one.add("Get number of bins", 2, query<Spectrum>([](const Spectrum &me) { return me.nx; }, " bins"));
    one.add("Get bin width", 2, query<Spectrum>([](const Spectrum &me) { return me.dx; }, "Hertz"));
    // The visible and the hidden title share one handle, so that scripts using either wording get
    // the same dialog and the same answer. A change to this query thus affects both.
    const CommandHandle frequencyFromBin = query<Spectrum>(
        dialog("Spectrum: Get frequency from bin", noHelp(), natural("Band number", "1")),
        [](const Spectrum &me, long bin) { return Sampled_getXFromIndex(me, double(bin)); }, "Hertz");
    one.add("Get frequency from bin number...", 2, frequencyFromBin);
    one.add("Get frequency from bin...", hidden(2), frequencyFromBin);
    // Nothing here rounds the result, so a frequency halfway between bins 100 and 101 is answered
    // as 100.5. A caller that needs a whole bin must round it before using it in the bin queries.
    const CommandHandle binFromFrequency =
        query<Spectrum>(dialog("Spectrum: Get bin from frequency", noHelp(), real("Frequency (Hz)", "2000")),
                        [](const Spectrum &me, double frequency) { return Sampled_getIndexFromX(me, frequency); });
    one.add("Get bin number from frequency...", 2, binFromFrequency);
    one.add("Get bin from frequency...", hidden(2), binFromFrequency);
    one.header("-- get content --", 1);
    // The last argument is the row of the matrix, so this query and the next differ just in 1 for
    // the real and 2 for the imaginary part.
    one.add("Get real value in bin...", 1, binValueQuery("Spectrum: Get real value in bin", 1));
    one.add("Get imaginary value in bin...", 1, binValueQuery("Spectrum: Get imaginary value in bin", 2));
    one.header("-- get energy --", 1);
    one.add("Get band energy...", 1,
            query<Spectrum>(dialog("Spectrum: Get band energy", noHelp(), real("Band floor (Hz)", "200.0"),
                                   real("Band ceiling (Hz)", "1000")),
                            Spectrum_getBandEnergy, "Pa2 sec"));
    // The unit follows from dividing an energy in Pa2 sec by a width in Hz: a second is 1/Hz,
    // which leaves Pa2 / Hz2. For the default band the width is 1000 - 200 = 800 Hz.
    one.add("Get band density...", 1,
            query<Spectrum>(dialog("Spectrum: Get band density", noHelp(), real("Band floor (Hz)", "200.0"),
                                   real("Band ceiling (Hz)", "1000")),
                            Spectrum_getBandDensity, " Pa2 / Hz2"));
    // A difference between two bands is answered in dB, not in the energy unit of the single-band
    // query above.
    one.add("Get band energy difference...", 1,
            query<Spectrum>(bandDifferenceDialog("Spectrum: Get band energy difference"),
                            Spectrum_getBandEnergyDifference, "dB"));
    one.add("Get band density difference...", 1,
            query<Spectrum>(bandDifferenceDialog("Spectrum: Get band density difference"),
                            Spectrum_getBandDensityDifference, "dB"));
    one.header("-- get moments --", 1);
    one.add("Get centre of gravity...", 1,
            momentQuery("Spectrum: Get centre of gravity", Spectrum_getCentreOfGravity, "Hertz"));
    one.add("Get standard deviation...", 1,
            momentQuery("Spectrum: Get standard deviation", Spectrum_getStandardDeviation, "Hertz"));
    one.add("Get skewness...", 1, momentQuery("Spectrum: Get skewness", Spectrum_getSkewness, ""));
    one.add("Get kurtosis...", 1, momentQuery("Spectrum: Get kurtosis", Spectrum_getKurtosis, ""));
    // This one has two fields and so cannot go through momentQuery, whose workers take a power
    // alone. The unit is worded with the field name because it varies with the answer given there:
    // a moment of 3.0 yields Hertz to the third power.
    one.add("Get central moment...", 1,
            query<Spectrum>(dialog("Spectrum: Get central moment", help("Spectrum: Get central moment..."),
                                   positive("Moment", "3.0"), positive("Power", "2.0")),
                            Spectrum_getCentralMoment, "Hertz to the power 'moment'"));
}

/// The band of a Hann filter, changed in place; the spectrum's editors are told.
auto hannBandDialog(std::string_view title, std::string_view helpPage) {
    // The values arrive as from, to and smoothing in both the pass and the stop filter, whose
    // workers must therefore keep the same parameter order.
    return dialog(title, help(helpPage), real("From frequency (Hz)", "500"), real("To frequency (Hz)", "1000"),
                  positive("Smoothing (Hz)", "100"));
}

void addModifyAndConvertActions(const ActionRows &spectra) {
    spectra.header("Modify -          ");
    // According to the labels the formula runs over the whole real row first and then over the
    // whole imaginary row, with x starting again at 0. With a dx of 20 Hz, column 3 has x = 40 in
    // both passes. A formula that should touch one part alone has to test `row'.
    spectra.add(
        "Formula...", 1,
        applyFormulaToSelection(dialog(
            "Spectrum: Formula", help("Spectrum: Formula..."),
            label("", "`x' is the frequency in Hertz, `col' is the bin number;   `y' = `row' is 1 (real part) or 2 "
                      "(imaginary part)"),
            label("", "y := 1;   row := 1;   x := 0;   for col := 1 to ncol do { self [1, col] := `formula' ; x "
                      ":= x + dx }"),
            label("", "y := 2;   row := 2;   x := 0;   for col := 1 to ncol do { self [2, col] := `formula' ; x "
                      ":= x + dx }"),
            text("formula", "0"))));
    // Both filters go through modifyEach and overwrite the selected spectra. The two smoothing
    // commands further down go through convertEach instead and yield new objects.
    spectra.add("Filter (pass Hann band)...", 1,
                modifyEach<Spectrum>(
                    hannBandDialog("Spectrum: Filter (pass Hann band)", "Spectrum: Filter (pass Hann band)..."),
                    Spectrum_passHannBand));
    spectra.add("Filter (stop Hann band)...", 1,
                modifyEach<Spectrum>(
                    hannBandDialog("Spectrum: Filter (stop Hann band)", "Spectrum: Filter (stop Hann band)..."),
                    Spectrum_stopHannBand));
    spectra.header("Analyse");
    spectra.add("To Excitation...", 0,
                convertEach(dialog("Spectrum: To Excitation", noHelp(), positive("Frequency resolution (Bark)", "0.1")),
                            Spectrum_to_Excitation));
    // The label is shown to the user but yields no value, so the worker receives the spectrum and
    // the maximum number of formants alone.
    spectra.add("To Formant (peaks)...", 0,
                convertEach(dialog("Spectrum: To Formant (peaks)", noHelp(),
                                   label("", "Warning: this simply picks peaks from 0 Hz up!"),
                                   natural("Maximum number of formants", "1000")),
                            Spectrum_to_Formant));
    spectra.add("To Ltas...", 0,
                convertEach<Spectrum>(
                    dialog("Spectrum: To Long-term average spectrum", noHelp(), positive("Bandwidth (Hz)", "1000")),
                    Spectrum_to_Ltas));
    spectra.add("To Ltas (1-to-1)", 0, convertEach(Spectrum_to_Ltas_1to1));
    spectra.add("To Spectrogram", 0, convertEach(Spectrum_to_Spectrogram));
    spectra.header("Convert");
    spectra.add("Cepstral smoothing...", 0,
                convertEach(dialog("Spectrum: Cepstral smoothing", noHelp(), positive("Bandwidth (Hz)", "500.0")),
                            Spectrum_cepstralSmoothing));
    spectra.add("LPC smoothing...", 0,
                convertEach(dialog("Spectrum: LPC smoothing", noHelp(), natural("Number of peaks", "5"),
                                   positive("Pre-emphasis from (Hz)", "50.0")),
                            Spectrum_LPCSmoothing));
    spectra.header("Synthesize");
    // One handle serves the listed title and the hidden one, which keeps the older wording usable
    // without a second command.
    const CommandHandle toSound = convertEach(Spectrum_to_Sound);
    spectra.add("To Sound", 0, toSound);
    spectra.add("To Sound (fft)", hidden(), toSound);
    spectra.header("Hack");
    spectra.add("To Matrix", 0, convertEach(Spectrum_to_Matrix));
}

}  // namespace

// The order of these calls is the order in which the rows are registered, so moving a call moves
// its group in the menu.
void lirbo_Spectrum_addActions() {
    const ActionRows spectra{{&classSpectrum, 0}};
    spectra.add("Spectrum help", 0, helpPage("Spectrum"));
    // Editing is registered for a single selected Spectrum, unlike the rows in `spectra'. The
    // editor is given the object itself by non-const reference, not a copy made here; the last
    // callback argument is not used.
    ActionRows{{&classSpectrum, 1}}.add(
        "Edit", 0, edit<Spectrum>([](GuiWidget *parent, const std::string &title, Spectrum &me, Data *) {
            return SpectrumEditor_create(parent, title, me);
        }));
    addDrawingActions(spectra);
    addQueryActions();
    addModifyAndConvertActions(spectra);
}
