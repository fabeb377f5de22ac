/*
 * Registers the menu entries for linear-prediction and cepstral objects, pairing titles with
 * command handles that do their work when an entry is chosen. A handle joins a dialog, whose value
 * fields become arguments in the order they are listed, to a worker function from the analysis
 * code; wrappers such as convertEach and drawEach supply the selected objects ahead of those
 * arguments. Where a value needs a range test, checked puts a predicate before the worker, and a
 * false result with its error message stops the command. lirbo_LPC_addActions runs the four
 * registering functions, and the Sound entries must stay in sequence because they name the entry
 * they follow.
 */
#include "speech/commands/LPCCommands.h"

#include "analysis/formant/Formant.h"
#include "analysis/lpc/LPCConversions.h"
#include "analysis/lpc/LPCFilter.h"
#include "analysis/lpc/SoundToLPC.h"
#include "analysis/series/Polynomial.h"
#include "analysis/spectrum/Spectrogram.h"
#include "analysis/spectrum/Spectrum.h"
#include "fon/StandardSets.h"
#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "speech/cepstrum/CepstralDistances.h"
#include "speech/cepstrum/Cepstrum.h"
#include "speech/commands/CCCommands.h"
#include "speech/filterbank/FilterBank.h"
#include "speech/lpc/LPCToVocalTract.h"
#include "speech/phase/SpectrumCepstrum.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <string>

using namespace commands;

namespace {

/// A coefficient count of the cepstral conversions: 0 means the most the object allows, below 0 nothing.
bool checkNumberOfCoefficients(long numberOfCoefficients) {
    if (numberOfCoefficients < 0)
        return Melder_error("Number of coefficients must be greater or equal zero.");
    // Zero is passed on unchanged, because the largest possible count depends on the object and
    // none is at hand here; LFCC_to_LPC and LPC_to_LFCC receive the 0 themselves. That is why both
    // dialogs use an integer field with default 0 and not a natural one. An entry of -1 stops with
    // the message, while 0 and 12 both pass.
    return true;
}

/// The fields that the four "Sound: To LPC" dialogs share: the warnings, the prediction order, the window and the
/// time step, and the pre-emphasis.
auto soundToLPCFields() {
    // Labels show text and yield no argument, so these eight fields deliver four values: with the
    // defaults 16, 0.025, 0.005 and 50.0. The predicates and the analysis functions take them by
    // position, and three of them are doubles, so swapping two of those fields would still compile
    // and quietly feed the window length in as the time step, for instance.
    return fields(label("", "Warning 1:  for formant analysis, use \"To Formant\" instead."),
                  label("", "Warning 2:  if you do use \"To LPC\", you may want to resample first."),
                  label("", "Click Help for more details."), label("", ""), natural("Prediction order", "16"),
                  positive("Analysis window duration (s)", "0.025"), positive("Time step (s)", "0.005"),
                  real("Pre-emphasis frequency (Hz)", "50.0"));
}

/// The check of the shared fields, before any analysis.
bool checkPreEmphasis(double preEmphasisFrequency) {
    // Zero is accepted and goes on to the analysis; -0.5 is stopped. The cause is recorded before
    // the advice, and the second call supplies the false result that ends the command.
    if (preEmphasisFrequency < 0.0) {
        Melder_appendError("Pre-emphasis frequencies cannot be negative.");
        return Melder_error("Please use a positive or zero pre-emphasis frequency.");
    }
    return true;
}

/// "Sound: To LPC (...)" for a method without tolerances: every selected Sound, each named after its source.
template <class W>
CommandHandle soundToLPC(std::string_view title, W worker) {
    // The help page has the dialog's title plus three dots: "Sound: To LPC (burg)" leads to
    // "Sound: To LPC (burg)...". The local string hides the function of the same name, hence the
    // qualified commands::help in the dialog below.
    const std::string help = std::string(title) + "...";
    return convertEach<Sound>(
        checked(dialog(title, commands::help(help), soundToLPCFields()),
                [](long, double, double, double preEmphasis) { return checkPreEmphasis(preEmphasis); }),
        worker);
}

/// The spectral fields of the LPC spectra: the resolution, the bandwidth reduction and the de-emphasis.
auto spectrumFields() {
    // These three values come last in the argument list of both users: "To Spectrum (slice)..."
    // puts its time field before them, "To Spectrogram..." has nothing before them. A field added
    // here therefore changes the parameters that LPC_to_Spectrum and LPC_to_Spectrogram must both
    // accept.
    return fields(real("Minimum frequency resolution (Hz)", "20.0"), real("Bandwidth reduction (Hz)", "0.0"),
                  real("De-emphasis frequency (Hz)", "50.0"));
}

/// "Get  number of coefficients...": a frame beyond the last writes its line to the Info window and fails.
bool numberOfCoefficientsInFrame(long frameNumber) {
    // Relies on exactly one LPC being selected, which is why the entry is registered through the
    // rows with count 1 in addLPCActions.
    const LPC &me = onlySelected<LPC>();
    if (frameNumber > me.nx) {
        Melder_information("-1 coefficients (frame number was not defined)");
        return Melder_error("Frame number is too large.\n\nPlease choose a number between 1 and {}.", me.nx);
    }
    // Frames are numbered from 1 to nx and the array is indexed with the same number, so no offset
    // is applied. The lower bound rests on the dialog's natural field, since only the upper one is
    // tested above.
    Melder_information("{} coefficients", me.frame[frameNumber].nCoefficients);
    return true;
}

void addCepstrumActions() {
    const ActionRows cepstra{{&classCepstrum, 0}};
    cepstra.add("Cepstrum help", 0, helpPage("Cepstrum"));
    cepstra.add("Draw...", 0,
                drawEach<Cepstrum>(dialog("Cepstrum: Draw", help("Cepstrum: Draw..."), real("Minimum quefrency", "0.0"),
                                          real("Maximum quefrency", "0.0"), real("Minimum", "0.0"),
                                          real("Maximum", "0.0"), boolean("Garnish", false)),
                                   Cepstrum_draw));
    cepstra.add("To Spectrum", 0, convertEach<Cepstrum>(Cepstrum_to_Spectrum));
    cepstra.add("To Matrix", 0, convertEach<Cepstrum>(Cepstrum_to_Matrix));

    // Rows with count 0 go with wrappers that treat each selected object separately; the rows with
    // count 2 are for the comparison, which needs a pair.
    const ActionRows cepstrumcs{{&classCepstrumc, 0}}, two{{&classCepstrumc, 2}};
    cepstrumcs.header("Analyse");
    cepstrumcs.add("To LPC", 0, convertEach<Cepstrumc>(Cepstrumc_to_LPC));
    // The same two template arguments appear in settingsFields and withSettings: the first lays
    // out the fields, the second gathers their values into the CepstralDistanceSettings that
    // Cepstrumc_difference takes. Changing them in one place only would break the match between
    // dialog and worker.
    two.add("To DTW...", 0,
            convertTwoNamed<Cepstrumc>(
                dialog("Cepstrumc: To DTW", help("Cepstrumc: To DTW..."),
                       settingsFields<CepstralDistanceSettings, CepstralDistanceSettings::OfCepstra>()),
                withSettings<CepstralDistanceSettings, CepstralDistanceSettings::OfCepstra>(Cepstrumc_difference),
                resultsOwnName));
    cepstrumcs.header("Hack");
    cepstrumcs.add("To Matrix", 0, convertEach<Cepstrumc>(Cepstrumc_to_Matrix));
}

void addFormantAndLFCCActions() {
    const ActionRows formants{{&classFormant, 0}};
    formants.header("Analyse");
    // The dialog asks for a frequency but Formant_to_LPC takes a sampling period, so the lambda
    // passes the reciprocal: 16000 Hz becomes 0.0000625 s. A zero has no usable reciprocal, so the
    // field is positive and not real.
    formants.add(
        "To LPC...", 0,
        convertEach<Formant>(
            dialog("Formant: To LPC", noHelp(), positive("Sampling frequency (Hz)", "16000.0")),
            [](const Formant &me, double samplingFrequency) { return Formant_to_LPC(me, 1.0 / samplingFrequency); }));

    const ActionRows lfccs{{&classLFCC, 0}};
    lfccs.add("LFCC help", 0, helpPage("LFCC"));
    // Registered between the help entry and "To LPC...", so the entries that LFCC shares with
    // other coefficient classes come between these two.
    lirbo_CC_addCommonActions(classLFCC);
    lfccs.add("To LPC...", 0,
              convertEach<LFCC>(
                  checked(dialog("LFCC: To LPC", help("LFCC: To LPC..."), integer("Number of coefficients", "0")),
                          checkNumberOfCoefficients),
                  LFCC_to_LPC));
}

void addLPCActions() {
    // Most LPC entries handle every selected object in turn; the two queries that go through the
    // second set of rows report on a single LPC and need a selection of exactly one.
    const ActionRows lpcs{{&classLPC, 0}}, one{{&classLPC, 1}};
    lpcs.add("LPC help", 0, helpPage("LPC"));
    lpcs.header(headers::draw);
    lpcs.add("Draw gain...", 1,
             drawEach<LPC>(dialog("LPC: Draw gain", help("LPC: Draw gain..."), real("From time (seconds)", "0.0"),
                                  real("To time (seconds)", "0.0 (=all)"), real("Minimum gain", "0.0"),
                                  real("Maximum gain", "0.0"), boolean("Garnish", true)),
                           LPC_drawGain));
    lpcs.add("Draw poles...", 1,
             drawEach<LPC>(dialog("LPC: Draw poles", help("LPC: Draw poles..."), real("Time (seconds)", "0.0"),
                                  boolean("Garnish", true)),
                           LPC_drawPoles));
    lpcs.header(headers::query);
    lirbo_addFrameSamplingQueries(classLPC);
    one.add("Get sampling interval", 1,
            query<LPC>([](const LPC &me) { return Melder_format("{} seconds", Melder_double(me.samplingPeriod)); }));
    one.add("Get  number of coefficients...", 1,
            withDialog(dialog("LPC: Get number of coefficients", help("LPC: Get number of coefficients..."),
                              natural("Frame number", "1")),
                       numberOfCoefficientsInFrame));
    lpcs.header("Extract");
    lpcs.add("To Spectrum (slice)...", 0,
             convertEach<LPC>(dialog("LPC: To Spectrum", help("LPC: To Spectrum (slice)..."),
                                     real("Time (seconds)", "0.0"), spectrumFields()),
                              LPC_to_Spectrum));
    lpcs.add(
        "To VocalTract (slice)...", 0,
        convertEach<LPC>(dialog("LPC: To VocalTract", help("LPC: To VocalTract (slice)..."), real("Time (s)", "0.0"),
                                positive("Length (m)", "0.17"), boolean("Length according to Wakita", false)),
                         LPC_to_VocalTract));
    lpcs.add("To Polynomial (slice)...", 0,
             convertEach<LPC>(
                 dialog("LPC: To Polynomial", help("LPC: To Polynomial (slice)..."), real("Time (seconds)", "0.0")),
                 LPC_to_Polynomial));
    lpcs.add("To Matrix", 0, convertEach<LPC>(LPC_to_Matrix));
    lpcs.header("Analyse");
    // Both Formant entries run the same conversion and differ only in its second argument, 50.0
    // here and 0.0 for "keep all". A change to one should be weighed against the other, as users
    // compare their results.
    lpcs.add("To Formant", 0, convertEach<LPC>([](const LPC &me) { return LPC_to_Formant(me, 50.0); }));
    lpcs.add("To Formant (keep all)", 0, convertEach<LPC>([](const LPC &me) { return LPC_to_Formant(me, 0.0); }));
    lpcs.add("To LFCC...", 0,
             convertEach<LPC>(
                 checked(dialog("LPC: To LFCC", help("LPC: To LFCC..."), integer("Number of coefficients", "0")),
                         checkNumberOfCoefficients),
                 LPC_to_LFCC));
    lpcs.add("To Spectrogram...", 0,
             convertEach<LPC>(dialog("LPC: To Spectrogram", help("LPC: To Spectrogram..."), spectrumFields()),
                              LPC_to_Spectrogram));

    const ActionRows withSound{{&classLPC, 1}, {&classSound, 1}};
    withSound.header("Analyse");
    // The template order LPC, Sound must match the parameter order of the two filter functions.
    // Only the forward filter has an option, so the inverse one below is registered without a
    // dialog and runs at once.
    withSound.add("Filter...", 0,
                  convertPairNamed<LPC, Sound>(
                      dialog("LPC & Sound: Filter", help("LPC & Sound: Filter..."), boolean("Use LPC gain", false)),
                      LPC_and_Sound_filter, resultsOwnName));
    withSound.add("Filter (inverse)", 0, convertPairNamed<LPC, Sound>(LPC_and_Sound_filterInverse, resultsOwnName));
}

void addSoundActions() {
    const ActionRows sounds{{&classSound, 0}};
    // The last argument names the entry after which the new one is placed, so each of these must
    // be registered after the one it names: autocorrelation, covariance, burg, marple, MFCC.
    // Renaming an entry means changing the text in its successor too.
    sounds.add("To LPC (autocorrelation)...", 1,
               soundToLPC("Sound: To LPC (autocorrelation)", Sound_to_LPC_autocorrelation), "To Formant (sl)...");
    sounds.add("To LPC (covariance)...", 1, soundToLPC("Sound: To LPC (covariance)", Sound_to_LPC_covariance),
               "To LPC (autocorrelation)...");
    sounds.add("To LPC (burg)...", 1, soundToLPC("Sound: To LPC (burg)", Sound_to_LPC_burg), "To LPC (covariance)...");
    // The two tolerances follow the shared fields, so the worker and the predicate receive six
    // values instead of four. This is why the soundToLPC helper, whose predicate takes four, is
    // not used here, although the pre-emphasis test is the same.
    sounds.add("To LPC (marple)...", 1,
               convertEach<Sound>(
                   checked(dialog("Sound: To LPC (marple)", help("Sound: To LPC (marple)..."), soundToLPCFields(),
                                  positive("Tolerance 1", "1e-6"), positive("Tolerance 2", "1e-6")),
                           [](long, double, double, double preEmphasis, double, double) {
                               return checkPreEmphasis(preEmphasis);
                           }),
                   Sound_to_LPC_marple),
               "To LPC (burg)...");
    sounds.add("To MFCC...", 1,
               convertEach<Sound>(dialog("Sound: To MFCC", help("Sound: To MFCC..."),
                                         natural("Number of coefficients", "12"), settingsFields<MelFilterSettings>()),
                                  withSettings<MelFilterSettings>([](const Sound &me, long numberOfCoefficients,
                                                                     const MelFilterSettings &filters) -> Owned<MFCC> {
                                      // 24 coefficients are accepted and 25 are refused before any
                                      // filtering starts. The lambda spells out its return type
                                      // because the error result and the MFCC have different
                                      // types, from which none could be deduced.
                                      if (numberOfCoefficients > 24)
                                          return Melder_error("Number of coefficients must be < 25.");
                                      return Sound_to_MFCC(me, numberOfCoefficients, filters);
                                  })),
               "To LPC (marple)...");
}

}  // namespace

void lirbo_LPC_addActions() {
    addCepstrumActions();
    addFormantAndLFCCActions();
    addLPCActions();
    addSoundActions();
}
