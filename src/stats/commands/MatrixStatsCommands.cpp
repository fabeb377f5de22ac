/*
 * Turns functions on Matrix, Polygon, Excitation and Excitations into menu commands. A
 * registration function states by class and count which selections offer a command (0 stands for
 * any number), then adds rows whose handler joins a dialog to a function. The dialog's values
 * reach that function in field order, labels contributing none, so fields and parameters have to
 * change together. The commands that gather Excitations work on the shared object list itself and
 * end by updating the selection.
 */
#include "stats/commands/MatrixStatsCommands.h"

#include "shell/Commands.h"
#include "sound/MatrixFormula.h"
#include "sound/MatrixPictures.h"
#include "stats/tables/Excitations.h"
#include "stats/tables/MatrixExtensions.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <string>
#include <vector>

using namespace commands;

namespace {

// Contributes four values to a dialog, which the handlers receive as xmin, xmax, ymin and ymax in
// this order.
auto rangeFields() {
    return fields(real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0"),
                  real("left Vertical range", "0.0"), real("right Vertical range", "0.0"));
}

/// Moves every selected Excitation, from the last entry up, into the collection, and out of the list.
void moveSelectedExcitationsInto(Excitations &collection) {
    // Counting down keeps the numbers still to be visited valid: removing entry 5 can only
    // renumber the entries behind it, which have had their turn. Counting up would skip the entry
    // that moves into the freed place.
    for (long i = lirbo_numberOfObjects(); i >= 1; i--) {
        ObjectEntry &entry = lirbo_object(i);
        // Comparing class records by address takes objects of exactly this class, so an
        // Excitations that is selected as well stays in the list.
        if (!entry.selected || &entry.object->classRecord() != &classExcitation)
            continue;
        (void)Collection_addItem(collection, Owned<Thing>(std::move(entry.object)));
        // The move above has left the entry without its object, so the entry has to go at once.
        // The reference to it must not be used after this call.
        lirbo_removeObject(i);
    }
}

// Builds the handler of both distribution commands, which differ in two field titles, the help
// page and the flag passed to the drawing. A null help gives a dialog without a help page. The
// flag is captured by value because the handler runs long after this function has returned.
CommandHandle distribution(const char *title, const char *help, bool cumulative) {
    const char *minimumTitle = cumulative ? "Minimum" : "Minimum frequency";
    const char *maximumTitle = cumulative ? "Maximum" : "Maximum frequency";
    return drawEach<Matrix>(
        dialog(title, help ? commands::help(help) : noHelp(), label("", "Selection of (part of) Matrix"), rangeFields(),
               label("", "Selection of Matrix values"), real("Minimum value", "0.0"), real("Maximum value", "0.0"),
               label("", "Display of the distribution"), natural("Number of bins", "10"), real(minimumTitle, "0.0"),
               real(maximumTitle, "0.0"), boolean("Garnish", true)),
        [cumulative](const Matrix &me, Graphics &g, double xmin, double xmax, double ymin, double ymax, double minimum,
                     double maximum, long nBins, double freqMin, double freqMax, bool garnish) {
            return Matrix_drawDistribution(me, g, xmin, xmax, ymin, ymax, minimum, maximum, nBins, freqMin, freqMax,
                                           cumulative, garnish);
        });
}

}  // namespace

// Most rows here name the title they come after, and several of those titles are added just
// before: "Draw as squares..." follows "Scatter plot...", and "Draw distribution..." follows "Draw
// as squares...". Renaming or moving a command therefore means changing the row that refers to it.
void lirbo_Matrix_addStatisticsActions() {
    const ActionRows any{{&classMatrix, 0}};
    any.add("Scatter plot...", 1,
            drawEach<Matrix>(dialog("Matrix: Scatter plot", noHelp(), integer("Column for X-axis", "1"),
                                    integer("Column for Y-axis", "2"), rangeFields(), positive("Mark size (mm)", "1.0"),
                                    sentence("Mark string (+xo.)", "+"), boolean("Garnish", true)),
                             [](const Matrix &me, Graphics &g, long xColumn, long yColumn, double xmin, double xmax,
                                double ymin, double ymax, double markSize, const std::string &mark, bool garnish) {
                                 // Column 0 is refused before anything is drawn; other numbers go
                                 // on to Matrix_scatterPlot as typed. The cast makes this return a
                                 // bool like the one below, which a lambda without a stated return
                                 // type requires.
                                 if (xColumn == 0 || yColumn == 0)
                                     return static_cast<bool>(Melder_error("X and Y component must differ from 0."));
                                 Matrix_scatterPlot(me, g, xColumn, yColumn, xmin, xmax, ymin, ymax, markSize, mark,
                                                    garnish);
                                 return true;
                             }),
            "Paint cells...");
    any.add("Draw as squares...", 1,
            drawEach<Matrix>(dialog("Matrix: Draw as squares", help("Matrix: Draw as squares..."), rangeFields(),
                                    boolean("Garnish", true)),
                             Matrix_drawAsSquares),
            "Scatter plot...");
    any.add("Draw distribution...", 1, distribution("Matrix: Draw distribution", "Matrix: Draw distribution...", false),
            "Draw as squares...");
    any.add("Draw cumulative distribution...", 1, distribution("Matrix: Draw cumulative distribution", nullptr, true),
            "Draw distribution...");
    any.add("Transpose", 0, convertEach<Matrix>(Matrix_transpose), "Synthesize");
    // The pattern names the result after its source: a Matrix called "a" gives "a_solution".
    any.add("Solve equation...", 0,
            convertEach<Matrix>(
                dialog("Matrix: Solve equation", help("Matrix: Solve equation..."), real("Tolerance", "1.19e-7")),
                Matrix_solveEquation, "%s_solution"),
            "Analyse");
}

void lirbo_Polygon_addStatisticsActions() {
    const ActionRows any{{&classPolygon, 0}};
    // Offered for several Polygons, so each of them changes.
    any.add("Translate...", 0,
            modifyEach<Polygon>(dialog("Polygon: Translate", noHelp(), real("X", "0.0"), real("Y", "0.0")),
                                Polygon_translate),
            "Modify");
    // The dialog asks for degrees while Polygon_rotate is given radians, so 90 becomes 90 * pi /
    // 180, about 1.5708. X and Y pass through unchanged.
    any.add(
        "Rotate...", 0,
        modifyEach<Polygon>(
            dialog("Polygon: Rotate", noHelp(), real("Angle (degrees)", "0.0"), real("X", "0.0"), real("Y", "0.0")),
            [](Polygon &me, double degrees, double x, double y) { Polygon_rotate(me, degrees * NUMpi / 180.0, x, y); }),
        "Translate...");
    any.add("Scale...", 0,
            modifyEach<Polygon>(dialog("Polygon: Scale polygon", noHelp(), real("X", "0.0"), real("Y", "0.0")),
                                Polygon_scale),
            "Rotate...");
    any.add("Reverse X", 0, modifyEach<Polygon>(Polygon_reverseX), "Scale...");
    any.add("Reverse Y", 0, modifyEach<Polygon>(Polygon_reverseY), "Reverse X");
    // This row needs exactly one Polygon together with exactly one Categories, unlike the rows
    // above, which take any number of Polygons alone.
    ActionRows{{&classPolygon, 1}, {&classCategories, 1}}.add(
        "Draw...", 0,
        drawPair<Polygon, Categories>(
            dialog("Polygon & Categories: Draw", noHelp(), rangeFields(), boolean("Garnish", true)),
            Polygon_Categories_draw));
}

void lirbo_Excitation_addStatisticsActions() {
    const ActionRows any{{&classExcitation, 0}};
    // The header goes in first because "To Excitations" below uses it as its place in the menu.
    any.header("Synthesize", {}, "To Formant...");
    // The selected Excitations are moved, not copied: their own entries disappear and the new
    // collection becomes their owner. The collection is filled before it is published, so the list
    // is not extended while it is being walked.
    any.add("To Excitations", 0, plain([] {
                auto collection = Excitations_create();
                moveSelectedExcitationsInto(*collection);
                if (!publish(std::move(collection), {}))
                    return false;
                // The comma expression updates the selection first and then yields true, the
                // handler's sign of success.
                return lirbo_updateSelection(), true;
            }),
            "Synthesize");
}

void lirbo_Excitations_addActions() {
    const ActionRows any{{&classExcitations, 0}};
    any.header("Modify");
    any.add("Formula...", 0,
            formulaEach<Excitations>(
                dialog("Excitations: Formula", noHelp(),
                       label("", "for all objects in Excitations do { for col := 1 to ncol do { self [col] := "
                                 "`formula' ; x := x + dx } }"),
                       text("formula", "self")),
                [](Excitations &me, const std::string &formula) {
                    // Items are numbered from 1 up to and including size(). The loop stops at the
                    // first item whose formula fails, so a failure at item 3 leaves items 1 and 2
                    // already processed.
                    for (long i = 1; i <= me.size(); i++)
                        if (!Matrix_formula(me.at<Excitation>(i), formula, nullptr))
                            return false;
                    return true;
                }));
    any.header("Extract");
    any.add("Extract Excitation...", 0,
            withDialog(dialog("Excitations: Get item", noHelp(), natural("Item number", "1")), [](long item) {
                // One dialog serves all selected collections, and each contributes its own copy of
                // the item with that number. A collection that is too short ends the command
                // there, after the copies from earlier ones have been published.
                for (long position : selected<Excitations>()) {
                    const Excitations &me = objectAt<Excitations>(position);
                    auto copy = Excitations_getItem(me, item);
                    // The range check rests on Excitations_getItem returning null: with 4 items,
                    // asking for item 5 gives no copy and the message names the range [1, 4].
                    if (!copy)
                        return static_cast<bool>(Melder_error("Item number must be in the range [1, {}].", me.size()));
                    // The name is taken out before the copy is moved into publish, since the
                    // pointer cannot be read after that. An item without a name gets an empty one.
                    const std::string name = copy->name.value_or("");
                    if (!publish(std::move(copy), name))
                        return false;
                }
                return lirbo_updateSelection(), true;
            }));
    any.header("Synthesize");
    any.add(
        "Append", 0, plain([] {
            const std::vector<long> all = selected<Excitations>();
            // The row is offered for any number of Excitations, so the handler itself has to turn
            // down a single one.
            if (all.size() < 2)
                return static_cast<bool>(Melder_error("Select two Excitations to append."));
            if (!publish(Collection_join(objectAt<Excitations>(all.front()), objectAt<Excitations>(all.back())), {}))
                return false;
            return lirbo_updateSelection(), true;
        }));
    any.header("Convert");
    any.add("To Pattern...", 0,
            convertEach<Excitations>(dialog("Excitations: To Pattern", noHelp(), natural("Join", "1")),
                                     Excitations_to_Pattern));
    any.add("To TableOfReal", 0, convertEach<Excitations>(Excitations_to_TableOfReal));
    // Offered for exactly one Excitations with any number of Excitation objects. The existing
    // collection is extended in place, so nothing new is published and only the selection needs
    // updating.
    ActionRows{{&classExcitations, 1}, {&classExcitation, 0}}.add("Add to Excitations", 0, plain([] {
                                                                      moveSelectedExcitationsInto(
                                                                          onlySelected<Excitations>());
                                                                      return lirbo_updateSelection(), true;
                                                                  }));
}
