/*
 * Registers the statistics and drawing commands of TableOfReal, and the command set that table
 * subclasses share. Each registration ties a title and a selection to a worker, usually through a
 * dialog whose fields supply the arguments in order. Many titles are placed after a title
 * registered shortly before, so renaming or moving one command affects the next. Only the split
 * into Pattern and Categories handles the selection itself, because it yields two objects.
 */
#include "stats/commands/TableOfRealStatsCommands.h"

#include "fon/TableOfRealCommands.h"
#include "shell/Commands.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "stats/tables/TableOfRealPlots.h"
#include "sys/melder/Error.h"

#include <vector>

using namespace commands;

namespace {

/// The Pattern and the Categories of a split, both under the table's name, the Pattern first.
bool splitIntoPatternAndCategories(long rowFrom, long rowTo, long colFrom, long colTo) {
    // The command is registered for one selected table, so the front position is that table; it
    // serves for the object and for its name.
    const long position = selected<TableOfReal>().front();
    const TableOfReal &me = objectAt<TableOfReal>(position);
    auto split = TableOfReal_split(me, rowFrom, rowTo, colFrom, colTo);
    // An empty result means that the split failed; the command then stops before anything is
    // published.
    if (!split)
        return false;
    const std::string name = lirbo_getObjectName(position);
    if (!publish(std::move(split->first), name) || !publish(std::move(split->second), name))
        return false;
    return lirbo_updateSelection(), true;
}

// Builds a new handle at each call, because two titles share this action. The four fields fill the
// row range and then the column range of the split; a 0 is handed on as it is, and its meaning is
// left to `TableOfReal_split`.
CommandHandle splitCommand() {
    return withDialog(dialog("TableOfReal: To Pattern and Categories",
                             help("TableOfReal: To Pattern and Categories..."), integer("left Row range", "0"),
                             integer("right Row range", "0 (=all)"), integer("left Column range", "0"),
                             integer("right Column range", "0 (=all)")),
                      splitIntoPatternAndCategories);
}

}  // namespace

void lirbo_addTableOfRealSubclassCommands(const ClassRecord &klas) {
    // The shared set comes first, so that the command added next can take its place after "To
    // Matrix".
    lirbo_addTableOfRealCommands(klas);
    // The objects are read as TableOfReal, their base, so `klas` must be the record of a class
    // derived from it. The row takes the address of the record, not a copy.
    ActionRows{{&klas, 0}}.add("To TableOfReal", 1, convertEach<TableOfReal>(TableOfReal_to_TableOfReal), "To Matrix");
}

void lirbo_TableOfReal_addStatisticsActions() {
    const ActionRows any{{&classTableOfReal, 0}}, one{{&classTableOfReal, 1}};
    // This makes one table out of the whole selection, whereas the `convertEach` commands here
    // work on each table separately.
    any.add("Append columns", 1, convertAll<TableOfReal>(TablesOfReal_appendColumns, "columns_appended"), "Append");
    any.header("Multivariate statistics -");
    any.add("To TableOfReal (means by row labels)...", 1,
            convertEach<TableOfReal>(dialog("TableOfReal: Means by row labels",
                                            help("TableOfReal: To TableOfReal (means by row labels)..."),
                                            boolean("Expand", false)),
                                     TableOfReal_meansByRowLabels, "%s_byrowlabels"));
    one.add("To Pattern and Categories...", 1, splitCommand(), "To Matrix");
    // A second, hidden title for the same action. It is placed after the visible one, which
    // therefore has to be added before it.
    one.add("Split into Pattern and Categories...", hidden(1), splitCommand(), "To Pattern and Categories...");
    any.add("To Permutation (sort row labels)", 1, convertEach<TableOfReal>(TableOfReal_to_Permutation_sortRowLabels),
            "To Matrix");

    // Needs one table and one Permutation selected together; the name of the result is formed from
    // both.
    ActionRows{{&classTableOfReal, 1}, {&classPermutation, 1}}.add(
        "Permute rows", 0,
        convertPairNamed<TableOfReal, Permutation>(TableOfReal_and_Permutation_permuteRows, bothNames));
}

void lirbo_TableOfReal_addPlotActions() {
    const ActionRows any{{&classTableOfReal, 0}};
    // Both fields are booleans, so swapping them would still compile but would exchange the choice
    // of triangle with the choice of inverse. With the defaults the lower factor is made, not
    // inverted.
    any.add("To TableOfReal (cholesky)...", hidden(0),
            convertEach<TableOfReal>(dialog("TableOfReal: Cholesky decomposition", noHelp(),
                                            boolean("Upper (else L)", false), boolean("Inverse", false)),
                                     TableOfReal_choleskyDecomposition));
    // This header starts a chain: the scatter plot is placed after it, the scatter plot matrix
    // after the scatter plot, the box plots after the matrix and the biplot after the box plots. A
    // changed title must be changed in the next call as well.
    any.header("-- scatter plots --", 1, "Draw top and bottom lines...");
    // Of the fourteen fields, the two labels only show text; the other twelve match the twelve
    // dialog parameters of the lambda one for one. Several neighbours share a type, so a wrong
    // order would not be caught by the compiler.
    any.add("Draw scatter plot...", 1,
            drawEach<TableOfReal>(
                dialog("TableOfReal: Draw scatter plot", noHelp(), label("", "Select the part of the table"),
                       natural("Horizontal axis column number", "1"), natural("Vertical axis column number", "2"),
                       integer("left Row number range", "0"), integer("right Row number range", "0"),
                       label("", "Select the drawing area limits"), real("left Horizontal range", "0.0"),
                       real("right Horizontal range", "0.0"), real("left Vertical range", "0.0"),
                       real("right Vertical range", "0.0"), natural("Label size", "12"),
                       boolean("Use row labels", false), word("Label", "+"), boolean("Garnish", true)),
                [](const TableOfReal &me, Graphics &g, long icx, long icy, long rowFrom, long rowTo, double xmin,
                   double xmax, double ymin, double ymax, long labelSize, bool useRowLabels, const std::string &label,
                   bool garnish) {
                    // Zeros for the row range or the axis limits are not interpreted here; they
                    // reach the drawing function unchanged.
                    TableOfReal_drawScatterPlot(me, g, icx, icy, rowFrom, rowTo, xmin, xmax, ymin, ymax, labelSize,
                                                useRowLabels, label, garnish);
                }),
            "-- scatter plots --");
    // No lambda is needed, as the three fields already have the order of the worker's last
    // parameters.
    any.add(
        "Draw scatter plot matrix...", 1,
        drawEach<TableOfReal>(dialog("TableOfReal: Draw scatter plots matrix", noHelp(), integer("From column", "0"),
                                     integer("To column", "0"), positive("Fraction white", "0.1")),
                              TableOfReal_drawScatterPlotMatrix),
        "Draw scatter plot...");
    // The rows come before the columns here, then the vertical range; the seven values go straight
    // to the worker in that order.
    any.add("Draw box plots...", 1,
            drawEach<TableOfReal>(dialog("TableOfReal: Draw box plots", help("TableOfReal: Draw box plots..."),
                                         integer("From row", "0"), integer("To row", "0"), integer("From column", "0"),
                                         integer("To column", "0"), real("left Vertical range", "0.0"),
                                         real("right Vertical range", "0.0"), boolean("Garnish", true)),
                                  TableOfReal_drawBoxPlots),
            "Draw scatter plot matrix...");
    any.add("Draw biplot...", 1,
            drawEach<TableOfReal>(
                dialog("TableOfReal: Draw biplot", help("TableOfReal: Draw biplot..."), label("", ""),
                       real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0"),
                       real("left Vertical range", "0.0"), real("right Vertical range", "0.0"),
                       real("Split factor", "0.5"), integer("Label size", "10"), boolean("Garnish", true)),
                [](const TableOfReal &me, Graphics &g, double xmin, double xmax, double ymin, double ymax,
                   double splitFactor, long labelSize, bool garnish) {
                    // The result of the worker is returned to `drawEach`, unlike in the scatter
                    // plot above, whose lambda returns nothing.
                    return TableOfReal_drawBiplot(me, g, xmin, xmax, ymin, ymax, splitFactor, labelSize, garnish);
                }),
            "Draw box plots...");
}
