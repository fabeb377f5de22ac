/*
 * Builds the action rows for selected Cochleagram objects. Three kinds of selection are told
 * apart: any number, exactly one for the movie, and exactly two for the difference. Most rows hand
 * a form and a conversion or drawing function to the shared command builders; the movie and the
 * difference have handlers of their own, which fetch the selected objects by their positions in
 * the list.
 */
#include "fon/CochleagramCommands.h"

#include "analysis/auditory/Cochleagram.h"
#include "fon/FormPieces.h"
#include "shell/Commands.h"
#include "sound/MatrixPictures.h"
#include "sys/melder/Info.h"

#include <vector>

using namespace commands;

namespace {

CommandHandle playMovie() {
    return plain([] {
        // The window is obtained before any object is touched; without one the command fails and
        // the selection is not updated.
        Graphics *g = movieGraphics("Cochleagram movie", 300, 300);
        if (!g)
            return false;
        for (long position : selected<Cochleagram>())
            Matrix_playMovie(objectAt<Cochleagram>(position), *g);
        return lirbo_updateSelection(), true;
    });
}

/// The difference of the two selected, the upper one in the list first; a failure answers nothing.
CommandHandle difference() {
    return withDialog(dialog("Cochleagram difference", noHelp(), timeRangeFields()), [](double tmin, double tmax) {
        // Both elements are used without a check of the size. That holds because the command is
        // added for a selection of exactly two.
        const std::vector<long> two = selected<Cochleagram>();
        const auto value =
            Cochleagram_difference(objectAt<Cochleagram>(two[0]), objectAt<Cochleagram>(two[1]), tmin, tmax);
        // Tests whether there is a value, not whether it is zero: a difference of 0 is still
        // reported.
        if (!value)
            return false;
        Melder_informationReal(*value, "Hertz (root-mean-square)");
        return true;
    });
}

}  // namespace

void lirbo_Cochleagram_addActions() {
    const ActionRows cochleagrams{{&classCochleagram, 0}}, one{{&classCochleagram, 1}}, two{{&classCochleagram, 2}};
    cochleagrams.add("Cochleagram help", 0, helpPage("Cochleagram"));
    one.add("Movie", 0, playMovie());
    cochleagrams.header("Info");
    two.add("Difference...", 0, difference());
    cochleagrams.header("Draw");
    cochleagrams.add(
        "Paint...", 0,
        drawEach<Cochleagram>(dialog("Paint Cochleagram", noHelp(), timeRangeFields(), boolean("Garnish", true)),
                              Cochleagram_paint));
    cochleagrams.header("Modify");
    // The two labels tell the user how the cells are visited: row by row, with `x` starting again
    // at the first column in each row. The proposed formula "self" leaves the object as it was.
    cochleagrams.add("Formula...", 0,
                     applyFormulaToSelection(dialog(
                         "Cochleagram Formula", help("Cochleagram: Formula..."),
                         label("", "`x' is time in seconds, `y' is place in Bark"),
                         label("", "y := y1; for row := 1 to nrow do { x := x1; for col := 1 to ncol do { self [row, "
                                   "col] := `formula' ; x := x + dx } y := y + dy }"),
                         text("formula", "self"))));
    cochleagrams.header("Analyse");
    // One time is asked for and used for all selected objects, so each of them yields its own
    // slice.
    cochleagrams.add("To Excitation (slice)...", 0,
                     convertEach(dialog("From Cochleagram to Excitation", noHelp(), real("Time (s)", "0.0")),
                                 Cochleagram_to_Excitation));
    cochleagrams.header("Hack");
    cochleagrams.add("To Matrix", 0, convertEach(Cochleagram_to_Matrix));
}
