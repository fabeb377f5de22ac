/*
 * Offers the commands on selected Spectrograms: viewing, querying, painting, converting and
 * changing them by formula. The functions in the unnamed namespace each build one command, mostly
 * by pairing a dialog with the function that does the work. lirbo_Spectrogram_addActions then adds
 * these and some commands built in place, under their headers. No state is kept here between
 * commands; what they work on comes from the selection.
 */
#include "fon/SpectrogramCommands.h"

#include "analysis/spectrum/Spectrogram.h"
#include "editors/SpectrogramEditor.h"
#include "fon/FormPieces.h"
#include "fon/StandardSets.h"
#include "shell/Commands.h"
#include "sound/MatrixPictures.h"
#include "sys/melder/Format.h"

#include <string>

using namespace commands;

namespace {

CommandHandle playMovie() {
    return plain([] {
        Graphics *g = movieGraphics("Spectrogram movie", 300, 300);
        // Without a movie window the command fails before anything is played.
        if (!g)
            return false;
        // One Graphics serves the whole loop, so the movies of several objects would follow each
        // other in the same window.
        for (long position : selected<Spectrogram>())
            Matrix_playMovie(objectAt<Spectrogram>(position), *g);
        return lirbo_updateSelection(), true;
    });
}

CommandHandle powerAt() {
    return query<Spectrogram>(dialog("Spectrogram: Get power at (time, frequency)", noHelp(), real("Time (s)", "0.5"),
                                     real("Frequency (Hz)", "1000")),
                              [](const Spectrogram &me, double time, double frequency) {
                                  // The answer repeats the time and frequency as they were typed,
                                  // not those of a nearby cell. With the defaults it ends in "(at
                                  // time = 0.5 seconds and frequency = 1000 Hz)".
                                  return Melder_double(Matrix_getValueAtXY(me, time, frequency)) +
                                         " Pa2/Hz (at time = " + Melder_double(time) +
                                         " seconds and frequency = " + Melder_double(frequency) + " Hz)";
                              });
}

// The values go to Spectrogram_paintWithGarnish in the order of the fields, beginning with the
// time range, so a field cannot be moved or inserted without changing that function's parameters
// too. A right frequency of 0.0 stands for the whole range.
CommandHandle paint() {
    return drawEach<Spectrogram>(dialog("Spectrogram: Paint", help("Spectrogram: Paint..."), timeRangeFields(),
                                        real("left Frequency range (Hz)", "0.0"),
                                        real("right Frequency range (Hz)", "0.0 (= all)"),
                                        real("Maximum (dB/Hz)", "100.0"), boolean("Autoscaling", true),
                                        positive("Dynamic range (dB)", "50.0"), real("Pre-emphasis (dB/oct)", "6.0"),
                                        real("Dynamic compression (0-1)", "0.0"), boolean("Garnish", true)),
                                 Spectrogram_paintWithGarnish);
}

// The default formula makes later frames weaker: at x = 0 the factor is 1, at x = 0.1 s it is exp
// (-1), about 0.37, and at x = 0.2 s about 0.14.
CommandHandle formula() {
    return applyFormulaToSelection(
        dialog("Spectrogram: Formula", help("Spectrogram: Formula..."), label("", "Do for all times and frequencies:"),
               label("", "   `x' is the time in seconds"), label("", "   `y' is the frequency in Hertz"),
               label("", "   `self' is the current value in Pa^2/Hz"), label("", "   Replace all values with:"),
               text("formula", "self * exp (- x / 0.1)")));
}

}  // namespace

void lirbo_Spectrogram_addActions() {
    // The number beside the class is the count of selected objects that the rows ask for: 1 for a
    // single Spectrogram, 0 for no fixed number. Viewing, the movie and the power query use `one`.
    const ActionRows spectrograms{{&classSpectrogram, 0}}, one{{&classSpectrogram, 1}};
    spectrograms.add("Spectrogram help", 0, helpPage("Spectrogram"));
    one.add("View", 0, edit<Spectrogram>([](GuiWidget *parent, const std::string &title, Spectrogram &me, Data *) {
                return SpectrogramEditor_create(parent, title, me);
            }));
    one.add("Movie", 0, playMovie());
    spectrograms.header("Query -          ");
    lirbo_addFrameSamplingQueries(classSpectrogram);
    // Depth 1, unlike the 0 of the other rows here, places this query beneath the "Query" header,
    // so it has to follow that header.
    one.add("Get power at...", 1, powerAt());
    spectrograms.header("Draw");
    spectrograms.add("Paint...", 0, paint());
    spectrograms.header("Analyse");
    spectrograms.add(
        "To Spectrum (slice)...", 0,
        convertEach<Spectrogram>(dialog("Spectrogram: To Spectrum (slice)", noHelp(), real("Time (seconds)", "0.0")),
                                 Spectrogram_to_Spectrum));
    spectrograms.header("Synthesize");
    spectrograms.add(
        "To Sound...", 0,
        convertEach<Spectrogram>(dialog("Spectrogram: To Sound", noHelp(), real("Sampling frequency (Hz)", "44100")),
                                 Spectrogram_to_Sound));
    spectrograms.header("Modify");
    spectrograms.add("Formula...", 0, formula());
    spectrograms.header("Hack");
    // The conversion needs no values from the user, so convertEach gets the function alone,
    // without a dialog.
    spectrograms.add("To Matrix", 0, convertEach(Spectrogram_to_Matrix));
}
