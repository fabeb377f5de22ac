/*
 * Builds the menu rows that turn each selected Sound into a new analysis object, such as a pitch
 * contour, pulses, a spectrum, formants or an intensity curve. The helpers in the unnamed
 * namespace pair a dialog with a worker, whose parameters take the values of the dialog's fields
 * in the order in which the fields stand. Where a setting has to be tested first, a small lambda
 * does so and returns null instead of starting the analysis. lirbo_Sound_addAnalysisActions then
 * adds the rows, and the order of its calls gives the order in the menu.
 */
#include "fon/SoundAnalysisCommands.h"

#include "analysis/auditory/Cochleagram.h"
#include "analysis/formant/SoundToFormant.h"
#include "analysis/harmonicity/HarmonicityGNE.h"
#include "analysis/harmonicity/SoundToHarmonicity.h"
#include "analysis/intensity/SoundToIntensity.h"
#include "analysis/manipulation/Manipulation.h"
#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "analysis/spectrum/Ltas.h"
#include "analysis/spectrum/Spectrogram.h"
#include "fon/FormPieces.h"
#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "sound/Sound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <string>
#include <vector>

using namespace commands;

namespace {

/// The fields of the two dialogs that choose the pitch method's variant and all its path costs; the floor and
/// ceiling show `decimals` decimals.
auto pitchMethodDialog(std::string_view title, int decimals) {
    // The defaults shown come from a default-constructed PitchSettings, so the dialog follows that
    // structure when its values change.
    const PitchSettings standard;
    // Ten values come out: time step, floor, candidates, accuracy, five path costs from
    // pitchPathFields(), and the ceiling. The labels hand over nothing. Moving a field here means
    // moving the matching parameter in toPitchBy too; two neighbouring doubles that were swapped
    // would still compile.
    return dialog(title, help(std::string(title) + "..."), label("", "Finding the candidates"),
                  real("Time step (s)", "0.0 (= auto)"),
                  positive("Pitch floor (Hz)", defaultText(standard.floor, decimals)),
                  natural("Max. number of candidates", Melder_integer(standard.maximumNumberOfCandidates)),
                  boolean("Very accurate", false), label("", "Finding a path"), pitchPathFields(),
                  positive("Pitch ceiling (Hz)", defaultText(standard.ceiling, decimals)));
}

/// A pitch analysis of each selected Sound by one of the two general methods (`PitchSettings::ac` or `::cc`).
CommandHandle toPitchBy(std::string_view title, int decimals, PitchSettings (*method)(bool veryAccurate)) {
    // The lambda keeps its own copy of the `method` pointer, because the handle is used long after
    // this function has returned.
    return convertEach<Sound>(pitchMethodDialog(title, decimals),
                              [method](const Sound &me, double timeStep, double floor, long candidates,
                                       bool veryAccurate, double silence, double voicing, double octave,
                                       double octaveJump, double voicedUnvoiced, double ceiling) -> Owned<Pitch> {
                                  // `method` builds a complete PitchSettings for the variant and
                                  // accuracy, so it has to run first. The assignments below then
                                  // replace what the dialog governs and leave the rest as `method`
                                  // set it; in the reverse order the user's values would be lost.
                                  PitchSettings settings = method(veryAccurate);
                                  settings.timeStep = timeStep;
                                  settings.floor = floor;
                                  settings.maximumNumberOfCandidates = candidates;
                                  settings.silenceThreshold = silence;
                                  settings.voicingThreshold = voicing;
                                  settings.octaveCost = octave;
                                  settings.octaveJumpCost = octaveJump;
                                  settings.voicedUnvoicedCost = voicedUnvoiced;
                                  settings.ceiling = ceiling;
                                  // Tested when all the values are in. A refusal gives null for
                                  // this Sound, and the analysis is not started.
                                  if (!settings.check())
                                      return nullptr;
                                  return Sound_to_Pitch_general(me, settings);
                              });
}

/// The standard pitch analysis of each selected Sound.
CommandHandle toPitch() {
    const PitchSettings standard;
    // The time step is a real field and not a positive one, because 0 is a valid answer here: it
    // asks for an automatic step, as the remark in the default text says.
    return convertEach<Sound>(
        dialog("Sound: To Pitch", help("Sound: To Pitch..."), real("Time step (s)", "0.0 (= auto)"),
               positive("Pitch floor (Hz)", defaultText(standard.floor, 1)),
               positive("Pitch ceiling (Hz)", defaultText(standard.ceiling, 1))),
        [](const Sound &me, double timeStep, double floor, double ceiling) -> Owned<Pitch> {
            // Members that are not named keep the defaults of PitchSettings, so this short form
            // runs with the standard number of candidates and the standard path costs.
            const PitchSettings settings{.timeStep = timeStep, .floor = floor, .ceiling = ceiling};
            if (!settings.check())
                return nullptr;
            return Sound_to_Pitch_general(me, settings);
        });
}

// A dialog with just a pitch range, shown without decimals. The title plus "..." doubles as the
// name of the help page, so a change of title also changes which page is opened.
auto pitchRangeDialog(std::string_view title) {
    const PulseSettings standard;
    return dialog(title, help(std::string(title) + "..."),
                  positive("Minimum pitch (Hz)", defaultText(standard.minimumPitch, 0)),
                  positive("Maximum pitch (Hz)", defaultText(standard.maximumPitch, 0)));
}

// Puts the two limits into a temporary PulseSettings, whose other members keep their defaults, and
// lets its check judge them. The pulse commands and "To Manipulation..." thus share one rule for a
// pitch range. Callers return null when this is false.
bool checkPitchRange(double minimum, double maximum) {
    return PulseSettings{.minimumPitch = minimum, .maximumPitch = maximum}.check();
}

/// The dialog of the two periodicity-based harmonicity analyses.
auto harmonicityDialog(std::string_view title, std::string_view periodsPerWindow) {
    // `periodsPerWindow` is text because it is the default shown in the field: "1.0" for the cc
    // row and "4.5" for the ac row. Both workers must take the four numbers in this order.
    return dialog(title, help(std::string(title) + "..."), positive("Time step (s)", "0.01"),
                  positive("Minimum pitch (Hz)", "75"), real("Silence threshold", "0.1"),
                  positive("Periods per window", periodsPerWindow));
}

/// "To Intensity...", whose older form, without "Subtract mean", scripts may still use: it subtracts no mean.
CommandHandle toIntensity() {
    const IntensitySettings standard;
    // Called once for each of the two dialogs below, so that each gets a field of its own with the
    // same default.
    const auto minimumPitch = [standard] {
        return positive("Minimum pitch (Hz)", defaultText(standard.minimumPitch, 0));
    };
    CommandHandle current = convertEach<Sound>(
        dialog("Sound: To Intensity", help("Sound: To Intensity..."), minimumPitch(),
               real("Time step (s)", "0.0 (= auto)"), boolean("Subtract mean", standard.subtractMean)),
        [](const Sound &me, double minimumPitch, double timeStep, bool subtractMean) {
            // The braces fill IntensitySettings by position, so its members must stay in the order
            // minimum pitch, time step, subtract mean.
            return Sound_to_Intensity(me, {minimumPitch, timeStep, subtractMean});
        });
    CommandHandle older = convertEach<Sound>(
        dialog("Sound: To Intensity", help("Sound: To Intensity..."), minimumPitch(),
               real("Time step (s)", "0.0 (= auto)")),
        [](const Sound &me, double minimumPitch, double timeStep) {
            // `subtractMean` is written out as false because leaving it out would give the
            // structure's default, which is what the current dialog offers, and the result of an
            // old script would then depend on that default.
            return Sound_to_Intensity(me, {.minimumPitch = minimumPitch, .timeStep = timeStep, .subtractMean = false});
        });
    // A script that gives two values, such as 75 and 0, has none for "Subtract mean" and is served
    // by the older form; three values belong to the current one.
    return withFallback(current, older);
}

/// A formant analysis of each selected Sound, with the number of formants read by its label in the dialog.
CommandHandle toFormantBy(std::string_view title, std::string_view helpPage, std::string_view numberLabel,
                          Owned<Formant> (*analyse)(const Sound &, const FormantSettings &)) {
    const FormantSettings standard;
    return convertEach<Sound>(
        dialog(title, help(helpPage), real("Time step (s)", "0.0 (= auto)"),
               natural(numberLabel, defaultText(standard.numberOfFormants, 0)),
               real("Maximum formant (Hz)", defaultText(standard.maximumFormant, 0) + " (= adult female)"),
               positive("Window length (s)", defaultText(standard.windowLength, 3)),
               positive("Pre-emphasis from (Hz)", defaultText(standard.preEmphasisFrom, 0))),
        [analyse](const Sound &me, double timeStep, long numberOfFormants, double maximumFormant, double windowLength,
                  double preEmphasis) {
            // The dialog reads a whole number while the setting is a double, and brace
            // initialization does not accept an implicit conversion from long to double, hence the
            // cast. The named members must follow the order in which FormantSettings declares
            // them.
            return analyse(me, {.timeStep = timeStep,
                                .numberOfFormants = static_cast<double>(numberOfFormants),
                                .maximumFormant = maximumFormant,
                                .windowLength = windowLength,
                                .preEmphasisFrom = preEmphasis});
        });
}

/// The analyses of the spectrum: the spectrum itself (fast or of the sound's own length), the long-term average
/// spectrum, and the spectrogram with both oversampling limits at 8.
void addSpectralActions(const ActionRows &sound) {
    sound.header("Spectrum -");
    sound.add("To Spectrum...", 1,
              convertEach<Sound>(dialog("Sound: To Spectrum", help("Sound: To Spectrum..."), boolean("Fast", true)),
                                 Sound_to_Spectrum));
    // One handle with the flag fixed at true serves two hidden titles. They do what "To
    // Spectrum..." does with "Fast" switched on, but without a dialog; the hidden (dft) row below
    // fixes the flag at false.
    const CommandHandle fast = convertEach<Sound>([](const Sound &me) { return Sound_to_Spectrum(me, true); });
    sound.add("To Spectrum (fft)", hidden(1), fast);
    sound.add("To Spectrum", hidden(1), fast);
    sound.add("To Spectrum (dft)", hidden(1),
              convertEach<Sound>([](const Sound &me) { return Sound_to_Spectrum(me, false); }));
    sound.add(
        "To Ltas...", 1,
        convertEach<Sound>(dialog("Sound: To long-term average spectrum", noHelp(), positive("Bandwidth (Hz)", "1000")),
                           Sound_to_Ltas));
    sound.header("-- spectrotemporal --", 1);
    // settingsFields makes the dialog's fields from SpectrogramSettings, and withSettings gathers
    // the values into the same structure for the worker. Both must name the same structure, or the
    // fields and the values no longer match.
    sound.add("To Spectrogram...", 1,
              convertEach<Sound>(dialog("Sound: To Spectrogram", help("Sound: To Spectrogram..."),
                                        settingsFields<SpectrogramSettings>()),
                                 withSettings<SpectrogramSettings>(Sound_to_Spectrogram)));
}

}  // namespace

// The number after a title is the depth of the row: a row at depth 1 belongs to the header at
// depth 0 above it. Moving a call therefore can move a row to another group.
void lirbo_Sound_addAnalysisActions() {
    const ActionRows sound{{&classSound}};
    sound.header("Analyse");
    sound.header("Periodicity -        ");
    sound.add("To Pitch...", 1, toPitch());
    // The ac and cc rows share their fields and differ in the method and in the decimals shown:
    // one for ac, none for cc.
    sound.add("To Pitch (ac)...", 1, toPitchBy("Sound: To Pitch (ac)", 1, PitchSettings::ac));
    sound.add("To Pitch (cc)...", 1, toPitchBy("Sound: To Pitch (cc)", 0, PitchSettings::cc));
    sound.add("To PointProcess (periodic, cc)...", 1,
              convertEach<Sound>(pitchRangeDialog("Sound: To PointProcess (periodic, cc)"),
                                 [](const Sound &me, double minimum, double maximum) -> Owned<PointProcess> {
                                     // The range is tested for each Sound before its analysis, so
                                     // a refused range makes no PointProcess.
                                     if (!checkPitchRange(minimum, maximum))
                                         return nullptr;
                                     return Sound_to_PointProcess_periodic_cc(me, minimum, maximum);
                                 }));
    sound.add(
        "To PointProcess (periodic, peaks)...", 1,
        convertEach<Sound>(
            dialog("Sound: To PointProcess (periodic, peaks)", help("Sound: To PointProcess (periodic, peaks)..."),
                   positive("Minimum pitch (Hz)", defaultText(PulseSettings{}.minimumPitch, 0)),
                   positive("Maximum pitch (Hz)", defaultText(PulseSettings{}.maximumPitch, 0)),
                   boolean("Include maxima", true), boolean("Include minima", false)),
            [](const Sound &me, double minimum, double maximum, bool maxima, bool minima) -> Owned<PointProcess> {
                if (!checkPitchRange(minimum, maximum))
                    return nullptr;
                return Sound_to_PointProcess_periodic_peaks(me, minimum, maximum, maxima, minima);
            }));
    sound.header("-- hnr --", 1);
    // The worker is passed as it is. The default window of 1.0 period lies below the minimum of 3
    // that the ac row demands, so that test cannot move to something the two rows share.
    sound.add("To Harmonicity (cc)...", 1,
              convertEach(harmonicityDialog("Sound: To Harmonicity (cc)", "1.0"), Sound_to_Harmonicity_cc));
    sound.add("To Harmonicity (ac)...", 1,
              convertEach<Sound>(harmonicityDialog("Sound: To Harmonicity (ac)", "4.5"),
                                 [](const Sound &me, double timeStep, double minimumPitch, double silenceThreshold,
                                    double periodsPerWindow) -> Owned<Harmonicity> {
                                     // The limit itself is allowed: 4.5 and 3.0 pass, while 2.9
                                     // gives null with this message and no analysis.
                                     if (periodsPerWindow < 3.0)
                                         return Melder_errorNull("Number of periods per window must be >= 3.");
                                     return Sound_to_Harmonicity_ac(me, timeStep, minimumPitch, silenceThreshold,
                                                                    periodsPerWindow);
                                 }));
    sound.add("To Harmonicity (gne)...", 1,
              convertEach(dialog("Sound: To Harmonicity (gne)", noHelp(), positive("Minimum frequency (Hz)", "500"),
                                 positive("Maximum frequency (Hz)", "4500"), positive("Bandwidth (Hz)", "1000"),
                                 positive("Step (Hz)", "80")),
                          Sound_to_Harmonicity_GNE));
    addSpectralActions(sound);
    sound.add("To Cochleagram...", 1,
              convertEach(dialog("Sound: To Cochleagram", noHelp(), positive("Time step (s)", "0.01"),
                                 positive("Frequency resolution (Bark)", "0.1"), positive("Window length (s)", "0.03"),
                                 real("Forward-masking time (s)", "0.03")),
                          Sound_to_Cochleagram));
    // The label hands over nothing, so the worker gets the time step, the frequency resolution,
    // the synapse flag and then the four rates. The rates are passed whether or not "Has synapse"
    // is on.
    sound.add(
        "To Cochleagram (kwt)...", hidden(1),
        convertEach(dialog("Sound: To Cochleagram (kwt)", noHelp(), positive("Time step (s)", "0.01"),
                           positive("Frequency resolution (Bark)", "0.1"), boolean("Has synapse", true),
                           label("", "Meddis synapse properties"), positive("   replenishment rate (/sec)", "5.05"),
                           positive("   loss rate (/sec)", "2500"), positive("   return rate (/sec)", "6580"),
                           positive("   reprocessing rate (/sec)", "66.31")),
                    Sound_to_Cochleagram_synapse));
    sound.header("Formants & LPC -");
    sound.add("To Formant (burg)...", 1,
              toFormantBy("Sound: To Formant (Burg method)", "Sound: To Formant (burg)...", "Max. number of formants",
                          Sound_to_Formant_burg));
    // This header stands at depth 1, inside the formant group, which is why the two rows that
    // belong to it are added at depth 2.
    sound.header("To Formant (hack)", 1);
    sound.add("To Formant (keep all)...", 2,
              toFormantBy("Sound: To Formant (keep all)", "Sound: To Formant (keep all)...", "Max. number of formants",
                          Sound_to_Formant_keepAll));
    sound.add("To Formant (sl)...", 2,
              toFormantBy("Sound: To Formant (sl)", "Sound: To Formant (sl)...", "Number of formants",
                          Sound_to_Formant_splitLevinson));
    sound.header("Points -          ");
    sound.add("To PointProcess (extrema)...", 1,
              convertEach<Sound>(dialog("Sound: To PointProcess (extrema)", noHelp(), boolean("Include maxima", true),
                                        boolean("Include minima", false),
                                        radio("Interpolation", 4, {"None", "Parabolic", "Cubic", "Sinc70", "Sinc700"})),
                                 [](const Sound &me, bool maxima, bool minima, long interpolation) {
                                     // The radio buttons count from 1 and the worker's codes from
                                     // 0, so the default button 4, Sinc70, arrives as 3. The
                                     // interpolation is the last field of the dialog but comes
                                     // before the two flags in the call.
                                     return Sound_to_PointProcess_extrema(me, interpolation - 1, maxima, minima);
                                 }));
    sound.add(
        "To PointProcess (zeroes)...", 1,
        convertEach(dialog("Get zeroes", noHelp(), boolean("Include raisers", true), boolean("Include fallers", false)),
                    Sound_to_PointProcess_zeroes));
    // Depth 0 puts this row back at the top level, outside the "Points" group above it.
    sound.add("To Intensity...", 0, toIntensity());
    sound.header("Manipulate");
    sound.add(
        "To Manipulation...", 0,
        convertEach<Sound>(dialog("Sound: To Manipulation", help("Manipulation"), positive("Time step (s)", "0.01"),
                                  positive("Minimum pitch (Hz)", "75"), positive("Maximum pitch (Hz)", "600")),
                           [](const Sound &me, double timeStep, double minimum, double maximum) -> Owned<Manipulation> {
                               // The dialog writes out its own defaults of 75 and 600 Hz, but the
                               // range goes through the same test as that of the pulse commands.
                               if (!checkPitchRange(minimum, maximum))
                                   return nullptr;
                               return Sound_to_Manipulation(me, timeStep, minimum, maximum);
                           }));
    sound.header("Synthesize");
}
