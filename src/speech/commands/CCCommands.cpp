/*
 * Builds the menus for cepstral coefficients by tying each button's dialog to the function that
 * does the work. The shared set takes the class record as a parameter: buttons are registered for
 * that concrete class, while the callbacks are typed on the CC base. The MFCC function puts its
 * help first, then calls the shared set, then adds the one conversion that needs a real MFCC.
 */
#include "speech/commands/CCCommands.h"

#include "fon/StandardSets.h"
#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "speech/cepstrum/CepstralDistances.h"
#include "speech/filterbank/FilterBank.h"

using namespace commands;

void lirbo_CC_addCommonActions(const ClassRecord &klas) {
    const ActionRows all{{&klas, 0}}, one{{&klas, 1}}, two{{&klas, 2}};
    // The fields reach CC_paint by position, after the Graphics, so their order must follow its
    // parameters. Swapping the two coefficient fields would still compile and paint the wrong
    // range. The zeros ask for the whole duration, every coefficient and the extremes.
    one.add("Paint...", 1,
            drawEach<CC>(dialog("CC: Paint", help("CC: Paint..."), real("left Time range (s)", "0.0"),
                                real("right Time range (s)", "0.0"), integer("From coefficient", "0"),
                                integer("To coefficient", "0"), real("Minimum", "0.0"), real("Maximum", "0.0"),
                                boolean("Garnish", true)),
                         CC_paint));
    one.add("Draw...", 1,
            drawEach<CC>(dialog("CC: Draw c0", help("CC: Draw c0..."), real("left Time range (s)", "0.0"),
                                real("right Time range (s)", "0.0"), real("left Amplitude range", "0.0"),
                                real("right Amplitude range", "0.0"), boolean("Garnish", true)),
                         CC_drawC0));
    one.header(headers::query);
    lirbo_addFrameSamplingQueries(klas);
    all.add("To Matrix", 0, convertEach<CC>(CC_to_Matrix));
    two.add("To DTW...", 0,
            convertTwo<CC>(dialog("CC: To DTW", help("CC: To DTW..."), settingsFields<CepstralDistanceSettings>()),
                           withSettings<CepstralDistanceSettings>(CCs_to_DTW)));
}

void lirbo_MFCC_addActions() {
    const ActionRows mfccs{{&classMFCC, 0}};
    mfccs.add("MFCC help", 0, helpPage("MFCC"));
    lirbo_CC_addCommonActions(classMFCC);
    mfccs.add(
        "To MelFilter...", 0,
        convertEach<MFCC>(dialog("MFCC: To MelFilter", help("MFCC: To MelFilter..."), integer("From coefficient", "0"),
                                 integer("To coefficient", "0"), positive("Position of first filter (mel)", "100.0"),
                                 positive("Distance between filters (mel)", "100.0")),
                          MFCC_to_MelFilter));
}
