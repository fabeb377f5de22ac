/*
 * Registers the commands for selected Excitation objects. The rows are added through two
 * conditions: one without a fixed number of selected objects, whose workers run for each of them,
 * and one that needs exactly one, for the query. Dialog values reach the workers in the order in
 * which the fields are listed.
 */
#include "fon/ExcitationCommands.h"

#include "analysis/auditory/Excitation.h"
#include "fon/FormPieces.h"
#include "shell/Commands.h"

using namespace commands;

void lirbo_Excitation_addActions() {
    const ActionRows excitations{{&classExcitation, 0}}, one{{&classExcitation, 1}};
    excitations.add("Excitation help", 0, helpPage("Excitation"));
    excitations.header("Draw");
    excitations.add("Draw...", 0,
                    drawEach<Excitation>(dialog("Draw Excitation", noHelp(), real("From frequency (Bark)", "0"),
                                                real("To frequency (Bark)", "25.6"), real("Minimum (phon)", "0"),
                                                real("Maximum (phon)", "100"), boolean("Garnish", true)),
                                         Excitation_draw));
    excitations.header("Analyse");
    excitations.add(
        "To Formant...", 0,
        convertEach(dialog("From Excitation to Formant", noHelp(), natural("Maximum number of formants", "20")),
                    Excitation_to_Formant));
    one.header("Query -          ");
    // Goes through the condition for one object, because the answer is a single number, shown with
    // "sones" after it.
    one.add("Get loudness", 0, query(Excitation_getLoudness, "sones"));
    excitations.header("Modify");
    // The text is applied by the general matrix formula, so an Excitation is treated as one row of
    // bins. The default "self" gives each bin its own value back.
    excitations.add("Formula...", 0,
                    applyFormulaToSelection(dialog(
                        "Excitation Formula", help("Excitation: Formula..."),
                        label("", "`x' is the place in Bark, `col' is the bin number"),
                        label("", "x := 0;   for col := 1 to ncol do { self [1, col] := `formula' ; x := x + dx }"),
                        text("formula", "self"))));
    excitations.header("Hack");
    excitations.add("To Matrix", 0, convertEach(Excitation_to_Matrix));
}
