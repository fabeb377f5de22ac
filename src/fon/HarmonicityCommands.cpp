/*
 * Registers the commands for selected Harmonicity objects. Drawing and the formula treat the
 * object as a Matrix, while the mean and the standard deviation have workers of their own and
 * answer in dB. The general frame and contour queries are added between the "Query" title and the
 * statistics, so the order of the calls decides where their rows land.
 */
#include "fon/HarmonicityCommands.h"

#include "analysis/harmonicity/Harmonicity.h"
#include "fon/FormPieces.h"
#include "fon/StandardSets.h"
#include "shell/Commands.h"
#include "sound/MatrixPictures.h"

using namespace commands;

void lirbo_Harmonicity_addActions() {
    const ActionRows harmonicities{{&classHarmonicity, 0}};
    harmonicities.add("Harmonicity help", 0, helpPage("Harmonicity"));
    harmonicities.header("Draw");
    // The picture is made by the drawer of matrix rows. The dialog does not ask for a range of
    // rows, so 0.0 and 0.0 are passed for it. The default minimum and maximum are equal too, which
    // the label calls automatic.
    harmonicities.add(
        "Draw...", 0,
        drawEach<Harmonicity>(dialog("Draw harmonicity", noHelp(), timeRangeFields(), real("Minimum", "0.0"),
                                     real("Maximum", "0.0 (= auto)")),
                              [](const Harmonicity &me, Graphics &g, double tmin, double tmax, double minimum,
                                 double maximum) { Matrix_drawRows(me, g, tmin, tmax, 0.0, 0.0, minimum, maximum); }));
    const ActionRows one{{&classHarmonicity, 1}};
    one.header("Query -          ");
    lirbo_addFrameSamplingQueries(classHarmonicity);
    // The name and the unit are given here because the shared queries serve other classes as well.
    lirbo_addContourQueries(classHarmonicity, "Harmonicity", "dB");
    one.header("-- get statistics --", 1);
    one.add("Get mean...", 1,
            query<Harmonicity>(
                dialog("Harmonicity: Get mean", help("Harmonicity: Get mean..."), timeRangeFields()),
                [](const Harmonicity &me, double tmin, double tmax) { return Harmonicity_getMean(me, tmin, tmax); },
                "dB"));
    // Takes only a time range; the default, from 0.0 to 0.0, means the whole domain.
    one.add("Get standard deviation...", 1,
            query<Harmonicity>(
                dialog("Harmonicity: Get standard deviation", help("Harmonicity: Get standard deviation..."),
                       timeRangeFields()),
                [](const Harmonicity &me, double tmin, double tmax) {
                    return Harmonicity_getStandardDeviation(me, tmin, tmax);
                },
                "dB"));
    harmonicities.header("Modify");
    // The work is done by the general matrix formula, on the object itself. With "self + 1" each
    // frame goes up by 1, while "self" changes nothing.
    harmonicities.add("Formula...", 0,
                      applyFormulaToSelection(
                          dialog("Harmonicity Formula", help("Harmonicity: Formula..."), label("label", "x is time"),
                                 label("", "for col := 1 to ncol do { self [col] := `formula' ; x := x + dx }"),
                                 text("formula", "self"))));
    harmonicities.header("Hack");
    harmonicities.add("To Matrix", 0, convertEach(Harmonicity_to_Matrix));
}
