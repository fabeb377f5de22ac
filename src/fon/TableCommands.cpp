#include "fon/TableCommands.h"

#include "annotation/stats/Regression.h"
#include "annotation/table/Table.h"
#include "annotation/table/TableFiles.h"
#include "annotation/table/TableNumerics.h"
#include "annotation/table/TableStatistics.h"
#include "shell/Commands.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <string>

using namespace commands;

namespace {

/// The column of that label, or 0 after "No such column.".
long columnOrError(const Table &me, const std::string &label) {
    const long column = Table_findColumnByLabel(me, label);
    if (column == 0)
        Melder_error("No such column.");
    return column;
}

// The reports

/// The label in double quotes, at most 39 characters in all, or the column's number when it has no label.
std::string columnName(const Table &me, long column) {
    const OptionalText &label = me.columnHeaders[column].label;
    if (!label || label->empty())
        return Melder_format("{}", column);
    return ("\"" + *label + "\"").substr(0, 39);
}

enum class Statistic { pearson, kendall, student };

bool report(Statistic statistic, const std::string &left, const std::string &right, double p) {
    Table &me = onlySelected<Table>();
    const long column1 = Table_findColumnByLabel(me, left), column2 = Table_findColumnByLabel(me, right);
    if (column1 == 0 || column2 == 0)
        return Melder_error("No such column.");
    double significance, lower, upper, t = NUMundefined;
    double value;
    switch (statistic) {
    case Statistic::pearson:
        value = Table_getCorrelation_pearsonR(me, column1, column2, p, &significance, &lower, &upper);
        break;
    case Statistic::kendall:
        value = Table_getCorrelation_kendallTau(me, column1, column2, p, &significance, &lower, &upper);
        break;
    default: value = Table_getDifference_studentT(me, column1, column2, p, &t, &significance, &lower, &upper);
    }
    const std::string name1 = columnName(me, column1), name2 = columnName(me, column2);
    const double percentage = 100.0 * (1.0 - 2.0 * p);
    const char *what = statistic == Statistic::pearson ? "r" : statistic == Statistic::kendall ? "tau" : "difference";
    std::string text;
    if (statistic == Statistic::student)
        text = Melder_format("Difference between column {} and column {}:\nDifference = {}\nStudent's t = {}\n", name1,
                             name2, Melder_double17(value), Melder_double17(t));
    else
        text =
            Melder_format("Correlation between column {} and column {}:\nCorrelation = {} ({})\n", name1, name2,
                          Melder_double17(value), statistic == Statistic::pearson ? "Pearson's r" : "Kendall's tau-b");
    text += Melder_format("Significance from zero = {} (one-tailed)\nConfidence interval ({:f}%):\n"
                          "   Lower limit = {} (lowest {} that cannot be rejected with p = {:f})\n"
                          "   Upper limit = {} (highest {} that cannot be rejected with p = {:f})\n",
                          Melder_double17(significance), percentage, Melder_double17(lower), what, p,
                          Melder_double17(upper), what, p);
    Melder_information("{}", text);
    return true;
}

CommandHandle reportCommand(const char *title, Statistic statistic) {
    return withDialog(dialog(title, noHelp(), word("left Columns", ""), word("right Columns", ""),
                             positive("Significance level", "0.025")),
                      [statistic](const std::string &left, const std::string &right, double p) {
                          return report(statistic, left, right, p);
                      });
}

// Queries

void addQueryActions(const ActionRows &any, const ActionRows &one) {
    any.header("Query -                ");
    one.add("Get number of rows", 1, query<Table>([](const Table &me) { return me.numberOfRows(); }));
    one.add("Get number of columns", 1, query<Table>([](const Table &me) { return me.numberOfColumns; }));
    one.add("Get column label...", 1,
            withDialog(dialog("Table: Get column label", noHelp(), natural("Column number", "1")), [](long column) {
                const Table &me = onlySelected<Table>();
                if (column > me.numberOfColumns)
                    return static_cast<bool>(Melder_error("Column number must not be greater than number of columns."));
                answer(me.columnHeaders[column].label.value_or(std::string()), {});
                return true;
            }));
    one.add("Get column index...", 1,
            query<Table>(dialog("Table: Get column index", noHelp(), sentence("Column label", "")),
                         [](const Table &me, const std::string &label) { return Table_findColumnByLabel(me, label); }));
    one.add("Search column...", 1,
            withDialog(dialog("Table: Search column", noHelp(), word("Column label", ""), word("Value", "")),
                       [](const std::string &label, const std::string &value) {
                           const Table &me = onlySelected<Table>();
                           const long column = columnOrError(me, label);
                           if (column == 0)
                               return false;
                           answer(Table_searchColumn(me, column, value), {});
                           return true;
                       }));
    one.header("-- get value --", 1);
    one.add("Get value...", 1,
            withDialog(dialog("Table: Get value", noHelp(), natural("Row number", "1"), word("Column label", "")),
                       [](long row, const std::string &label) {
                           const Table &me = onlySelected<Table>();
                           const long column = columnOrError(me, label);
                           if (column == 0)
                               return false;
                           if (row > me.numberOfRows())
                               return static_cast<bool>(Melder_error("Row number out of range."));
                           answer(me.cell(row, column).string.value_or(std::string()), {});
                           return true;
                       }));
    any.header("Statistics -    ");
    one.add("Statistics tutorial", 1, helpPage("Statistics"));
    one.add("Report correlation (Pearson r)...", 1,
            reportCommand("Report correlation (Pearson r)", Statistic::pearson));
    one.add("Report correlation (Kendall tau)...", 1,
            reportCommand("Report correlation (Kendall tau)", Statistic::kendall));
    one.add("Report difference (Student t)...", 1, reportCommand("Report difference (Student t)", Statistic::student));
    one.add("To linear regression", 1, convertEach<Table>(Table_to_LinearRegression));
    one.add("To logistic regression", 1, convertEach<Table>(Table_to_LogisticRegression));
}

// Changes in place

/// `change(table, values...)` for each selected Table in list order, its editors told after each; the command ends
/// at the first failure, or when the error stack is not empty after a Table.
template <class... V, class F>
CommandHandle changeEach(Dialog<V...> dialog, F change, bool tellEditors = true) {
    return withDialog(std::move(dialog), [change, tellEditors](const V &...values) {
        for (long position : selected<Table>()) {
            Table &me = objectAt<Table>(position);
            const bool ok = change(me, values...);
            if (tellEditors)
                lirbo_dataChanged(me);
            if (!ok || Melder_hasError())
                return false;
        }
        return lirbo_updateSelection(), true;
    });
}

using ComputedColumn = bool (*)(Table &, long, long, const OptionalText &);

CommandHandle computedColumn(const char *title, ComputedColumn worker) {
    return changeEach(
        dialog(title, noHelp(), word("left Columns", ""), word("right Columns", ""), word("Label", "diff")),
        [worker](Table &me, const std::string &left, const std::string &right, const std::string &label) {
            const long column1 = columnOrError(me, left);
            if (column1 == 0)
                return false;
            const long column2 = columnOrError(me, right);
            if (column2 == 0)
                return false;
            return worker(me, column1, column2, label);
        });
}

void addModifyActions(const ActionRows &any) {
    any.header("Modify -        ");
    any.add("Set string value...", 1,
            changeEach(dialog("Table: Set string value", noHelp(), natural("Row number", "1"), word("Column label", ""),
                              word("String value", "xx")),
                       [](Table &me, long row, const std::string &label, const std::string &value) {
                           const long column = columnOrError(me, label);
                           return column != 0 && Table_setStringValue(me, row, column, value);
                       }));
    any.add("Set numeric value...", 1,
            changeEach(dialog("Table: Set numeric value", noHelp(), natural("Row number", "1"),
                              word("Column label", ""), real("Numeric value", "1.5")),
                       [](Table &me, long row, const std::string &label, double value) {
                           const long column = columnOrError(me, label);
                           return column != 0 && Table_setNumericValue(me, row, column, value);
                       }));
    any.add("Formula...", 1,
            changeEach(dialog("Table: Formula", help("Table: Formula..."), word("Column label", ""),
                              text("formula", "abs (self)")),
                       [](Table &me, const std::string &label, const std::string &expression) {
                           const long column = columnOrError(me, label);
                           return column != 0 && Table_formula(me, column, expression);
                       }));
    any.add("Sort rows...", 1,
            changeEach(
                dialog("Table: Sort rows", noHelp(), word("Column label", ""), word("Secondary column (optional)", "")),
                [](Table &me, const std::string &label, const std::string &secondary) {
                    const long column = columnOrError(me, label);
                    if (column == 0)
                        return false;
                    Table_sortRows(me, column, Table_findColumnByLabel(me, secondary));
                    return true;
                }));
    any.header("-- structure --", 1);
    any.add("Append row", 1, modifyEach<Table>(Table_appendRow));
    any.add("Append column...", 1,
            changeEach(dialog("Table: Append column", noHelp(), word("Label", "newcolumn")),
                       [](Table &me, const std::string &label) { return Table_appendColumn(me, label); }));
    any.add("Append sum column...", 1, computedColumn("Table: Append sum column", Table_appendSumColumn));
    any.add("Append difference column...", 1,
            computedColumn("Table: Append difference column", Table_appendDifferenceColumn));
    any.add("Append product column...", 1, computedColumn("Table: Append product column", Table_appendProductColumn));
    any.add("Append quotient column...", 1,
            computedColumn("Table: Append quotient column", Table_appendQuotientColumn));
    any.add("Remove row...", 1,
            changeEach(dialog("Table: Remove row", noHelp(), natural("Row number", "1")), Table_removeRow));
    any.add("Remove column...", 1,
            changeEach(dialog("Table: Remove column", noHelp(), word("Column label", "")),
                       [](Table &me, const std::string &label) {
                           const long column = columnOrError(me, label);
                           return column != 0 && Table_removeColumn(me, column);
                       }));
    any.add("Insert row...", 1,
            changeEach(dialog("Table: Insert row", noHelp(), natural("Position", "1")), Table_insertRow));
    any.add("Insert column...", 1,
            changeEach(dialog("Table: Insert column", noHelp(), natural("Position", "1"), word("Label", "newcolumn")),
                       [](Table &me, long position, const std::string &label) {
                           return Table_insertColumn(me, position, label);
                       }));
    any.header("-- set --", 1);
    any.add("Set column label (index)...", 1,
            changeEach(
                dialog("Set column label", noHelp(), natural("Column number", "1"), sentence("Label", "")),
                [](Table &me, long column, const std::string &label) {
                    Table_setColumnLabel(me, column, label);
                    return true;
                },
                false));
    any.add("Set column label (label)...", 1,
            changeEach(
                dialog("Set column label", noHelp(), sentence("Old label", ""), sentence("New label", "")),
                [](Table &me, const std::string &oldLabel, const std::string &newLabel) {
                    Table_setColumnLabel(me, Table_findColumnByLabel(me, oldLabel), newLabel);
                    return true;
                },
                false));
}

// New objects

void addExtractActions(const ActionRows &any) {
    any.header("Extract -     ");
    CommandHandle extract = withDialog(
        dialog("Table: Extract rows where column", noHelp(), word("Extract all rows where column...", ""),
               radio("...is...", 1,
                     {"equal to", "not equal to", "less than", "less than or equal to", "greater than",
                      "greater than or equal to"}),
               real("...the value", "0.0")),
        [](const std::string &label, long criterion, double value) {
            for (long position : selected<Table>()) {
                Table &me = objectAt<Table>(position);
                const long column = columnOrError(me, label);
                if (column == 0)
                    return false;
                const std::string name =
                    std::string(lirbo_object(position).name()) + Melder_format("_{}_{}", column, NUMround(value));
                if (!publish(Table_selectRowsWhereColumn(me, column, static_cast<NumberCriterion>(criterion), value),
                             name))
                    return false;
            }
            return lirbo_updateSelection(), true;
        });
    any.add("Extract rows where column...", 1, extract);
    any.add("Select rows where column...", hidden(1), extract);
    any.add("Down to Matrix", 0, convertEach<Table>(Table_to_Matrix));
    any.add("Down to TableOfReal", 0,
            convertEach<Table>(dialog("Table: Down to TableOfReal", noHelp(), word("Column for row labels", "")),
                               [](Table &me, const std::string &label) {
                                   return Table_to_TableOfReal(me, Table_findColumnByLabel(me, label));
                               }));
}

}  // namespace

void lirbo_Table_addNewCommands() {
    MenuRows("Objects", "New")
        .add("Create Table...", 1,
             create(dialog("Create Table", noHelp(), word("Name", "table"), natural("Number of rows", "10"),
                           natural("Number of columns", "3")),
                    [](const std::string &, long rows, long columns) { return Table_create(rows, columns); }));
}

void lirbo_Table_addReadCommands() {
    const MenuRows read("Objects", "Read");
    read.add("Read Table from table file...", 0, readFile("Read Table from table file", Table_readFromTableFile));
    read.add("Read Table from comma-separated file...", 0,
             readFile("Read Table from comma-separated file",
                      [](const MelderFile &file) { return Table_readFromCharacterSeparatedTextFile(file, ','); }));
    read.add("Read Table from tab-separated file...", 0,
             readFile("Read Table from tab-separated file",
                      [](const MelderFile &file) { return Table_readFromCharacterSeparatedTextFile(file, '\t'); }));
}

void lirbo_Table_addActions() {
    const ActionRows any{{&classTable, 0}}, one{{&classTable, 1}};
    any.add("Table help", 0, helpPage("Table"));
    one.add("Write to table file...", 0, writeFile<Table>("Write Table to table file", "txt", Table_writeToTableFile));
    any.header("Draw -                ");
    any.add("Scatter plot (mark)...", 1,
            drawEach<Table>(dialog("Scatter plot (marks)", noHelp(), word("Horizontal column", ""),
                                   real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0 (= auto)"),
                                   word("Vertical column", ""), real("left Vertical range", "0.0"),
                                   real("right Vertical range", "0.0 (= auto)"), positive("Mark size (mm)", "1.0"),
                                   boolean("Garnish", true), sentence("Mark string (+xo.)", "+")),
                            [](Table &me, Graphics &g, const std::string &horizontal, double xmin, double xmax,
                               const std::string &vertical, double ymin, double ymax, double markSize, bool garnish,
                               const std::string &mark) {
                                Table_scatterPlot_mark(me, g, Table_findColumnByLabel(me, horizontal),
                                                       Table_findColumnByLabel(me, vertical), xmin, xmax, ymin, ymax,
                                                       markSize, mark, garnish);
                            }));
    addQueryActions(any, one);
    addModifyActions(any);
    addExtractActions(any);
}
