#include "fon/TableOfRealCommands.h"

#include "annotation/strings/Strings.h"
#include "annotation/table/TableOfReal.h"
#include "annotation/table/TableOfRealDraw.h"
#include "annotation/table/TableOfRealFiles.h"
#include "annotation/table/TableOfRealOperations.h"
#include "shell/Commands.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <cmath>
#include <string>
#include <vector>

using namespace commands;

namespace {

std::vector<std::string> numberCriteria() {
    std::vector<std::string> texts;
    for (int code = 1; code <= 6; code++)
        texts.emplace_back(Melder_numberCriterionText(static_cast<NumberCriterion>(code)));
    return texts;
}

std::vector<std::string> stringCriteria() {
    std::vector<std::string> texts;
    for (int code = 1; code <= 9; code++)
        texts.emplace_back(Melder_stringCriterionText(static_cast<StringCriterion>(code)));
    return texts;
}

/// The name of an extraction by value: the source, the number, and the value rounded to a whole number.
std::string nameWithValue(std::string_view source, long number, double value) {
    return std::string(source) + Melder_format("_{}_{}", number, NUMround(value));
}

// Drawing

/// "From row", "To row": all rows when the end lies before the start.
Fields<Field<long>, Field<long>> rowRangeFields() {
    return fields(natural("From row", "1"), integer("To row", "0 (= all)"));
}

Fields<Field<long>, Field<long>> numberFormatFields() {
    return fields(radio("Format", 3, {"decimal", "exponential", "free", "rational"}), natural("Precision", "5"));
}

using LineDrawing = void (*)(const TableOfReal &, Graphics &, long, long);

CommandHandle drawLines(const char *title, LineDrawing worker) {
    return drawEach<TableOfReal>(dialog(title, noHelp(), rowRangeFields()), worker);
}

void addDrawActions(const ActionRows &any) {
    any.header("Draw -                 ");
    any.add(
        "Draw as numbers...", 1,
        drawEach<TableOfReal>(dialog("Draw as numbers", noHelp(), rowRangeFields(), numberFormatFields()),
                              [](const TableOfReal &me, Graphics &g, long from, long to, long format, long precision) {
                                  if (!TableOfReal_checkPrecision(precision))
                                      return false;
                                  TableOfReal_drawAsNumbers(me, g, from, to, static_cast<CellFormat>(format),
                                                            static_cast<int>(precision));
                                  return true;
                              }));
    any.add("Draw as numbers if...", 1,
            drawEach<TableOfReal>(dialog("Draw as numbers if...", noHelp(), rowRangeFields(), numberFormatFields(),
                                         label("", "Condition:"), text("condition", "self <> 0")),
                                  [](const TableOfReal &me, Graphics &g, long from, long to, long format,
                                     long precision, const std::string &condition) {
                                      if (!TableOfReal_checkPrecision(precision))
                                          return false;
                                      return TableOfReal_drawAsNumbers_if(me, g, from, to,
                                                                          static_cast<CellFormat>(format),
                                                                          static_cast<int>(precision), condition);
                                  }));
    any.add("Draw as squares...", 1,
            drawEach<TableOfReal>(dialog("Draw table as squares", noHelp(), integer("From row", "1"),
                                         integer("To row", "0"), integer("From column", "1"), integer("To column", "0"),
                                         boolean("Garnish", true)),
                                  TableOfReal_drawAsSquares));
    any.header("-- draw lines --", 1);
    any.add("Draw vertical lines...", 1, drawLines("Draw vertical lines", TableOfReal_drawVerticalLines));
    any.add("Draw horizontal lines...", 1, drawLines("Draw horizontal lines", TableOfReal_drawHorizontalLines));
    any.add("Draw left and right lines...", 1,
            drawLines("Draw left and right lines", TableOfReal_drawLeftAndRightLines));
    any.add("Draw top and bottom lines...", 1,
            drawLines("Draw top and bottom lines", TableOfReal_drawTopAndBottomLines));
}

// Queries

std::string labelOrEmpty(const OptionalText &label) {
    return label.value_or(std::string());
}

bool answerValue(long row, long column) {
    const TableOfReal &me = onlySelected<TableOfReal>();
    if (row > me.numberOfRows)
        return Melder_error("Row number must not exceed number of rows.");
    if (column > me.numberOfColumns)
        return Melder_error("Column number must not exceed number of columns.");
    answer(me.data[row][column], {});
    return true;
}

/// The column's statistic, or false after "Column label does not exist.".
bool answerOfColumnLabel(const std::string &label, double (*statistic)(const TableOfReal &, long)) {
    const TableOfReal &me = onlySelected<TableOfReal>();
    const long column = TableOfReal_getColumnIndex(me, label);
    if (column == 0)
        return Melder_error("Column label does not exist.");
    answer(statistic(me, column), {});
    return true;
}

void addQueryActions(const ActionRows &any, const ActionRows &one, bool withStatistics) {
    any.header("Query -                ");
    one.add("Get number of rows", 1, query<TableOfReal>([](const TableOfReal &me) { return me.numberOfRows; }));
    one.add("Get number of columns", 1, query<TableOfReal>([](const TableOfReal &me) { return me.numberOfColumns; }));
    one.add("Get row label...", 1,
            withDialog(dialog("Get row label", noHelp(), natural("Row number", "1")), [](long row) {
                const TableOfReal &me = onlySelected<TableOfReal>();
                if (row > me.numberOfRows)
                    return static_cast<bool>(Melder_error("Row number must not be greater than number of rows."));
                answer(labelOrEmpty(me.rowLabels[row]), {});
                return true;
            }));
    one.add("Get column label...", 1,
            withDialog(dialog("Get column label", noHelp(), natural("Column number", "1")), [](long column) {
                const TableOfReal &me = onlySelected<TableOfReal>();
                if (column > me.numberOfColumns)
                    return static_cast<bool>(Melder_error("Column number must not be greater than number of columns."));
                answer(labelOrEmpty(me.columnLabels[column]), {});
                return true;
            }));
    one.add("Get row index...", 1,
            query<TableOfReal>(
                dialog("Get row index", noHelp(), sentence("Row label", "")),
                [](const TableOfReal &me, const std::string &label) { return TableOfReal_getRowIndex(me, label); }));
    one.add("Get column index...", 1,
            query<TableOfReal>(
                dialog("Get column index", noHelp(), sentence("Column label", "")),
                [](const TableOfReal &me, const std::string &label) { return TableOfReal_getColumnIndex(me, label); }));
    one.header("-- get value --", 1);
    one.add("Get value...", 1,
            withDialog(dialog("Get value", noHelp(), natural("Row number", "1"), natural("Column number", "1")),
                       answerValue));
    if (!withStatistics)
        return;
    one.header("-- get statistics --", 1);
    one.add("Get column mean (index)...", 1,
            withDialog(dialog("Get column mean", noHelp(), natural("Column number", "1")), [](long column) {
                const TableOfReal &me = onlySelected<TableOfReal>();
                if (column > me.numberOfColumns)
                    return static_cast<bool>(Melder_error("Column number must not be greater than number of columns."));
                answer(TableOfReal_getColumnMean(me, column), {});
                return true;
            }));
    one.add("Get column mean (label)...", 1,
            withDialog(dialog("Get column mean", noHelp(), sentence("Column label", "")),
                       [](const std::string &label) { return answerOfColumnLabel(label, TableOfReal_getColumnMean); }));
    one.add("Get column stdev (index)...", 1,
            query<TableOfReal>(dialog("Get column standard deviation", noHelp(), natural("Column number", "1")),
                               TableOfReal_getColumnStdev));
    one.add(
        "Get column stdev (label)...", 1,
        withDialog(dialog("Get column standard deviation", noHelp(), sentence("Column label", "1")),
                   [](const std::string &label) { return answerOfColumnLabel(label, TableOfReal_getColumnStdev); }));
}

// Changes in place

bool setValue(TableOfReal &me, long row, long column, double value) {
    if (row > me.numberOfRows)
        return Melder_error("Row number too large.");
    if (column > me.numberOfColumns)
        return Melder_error("Column number too large.");
    me.data[row][column] = value;
    return true;
}

/// The formula in every selected table in list order; a table changed before a failure stays changed.
CommandHandle formula() {
    return withDialog(dialog("TableOfReal: Formula", help("Formula..."),
                             label("", "for row from 1 to nrow do for col from 1 to ncol do self [row, col] = ..."),
                             text("formula", "if col = 5 then self + self [6] else self fi")),
                      [](const std::string &expression) {
                          for (long position : selected<TableOfReal>()) {
                              TableOfReal &me = objectAt<TableOfReal>(position);
                              const bool ok = TableOfReal_formula(me, expression, nullptr);
                              lirbo_dataChanged(me);
                              if (!ok)
                                  return false;
                          }
                          return lirbo_updateSelection(), true;
                      });
}

using LabelSetter = void (*)(TableOfReal &, long, const OptionalText &);
using IndexOfLabel = long (*)(const TableOfReal &, std::string_view);

CommandHandle setLabelByIndex(const char *title, const char *numberLabel, LabelSetter setter) {
    return modifyEach<TableOfReal>(
        dialog(title, noHelp(), natural(numberLabel, "1"), sentence("Label", "")),
        [setter](TableOfReal &me, long index, const std::string &label) { setter(me, index, label); });
}

CommandHandle setLabelByLabel(const char *title, IndexOfLabel find, LabelSetter setter) {
    return modifyEach<TableOfReal>(
        dialog(title, noHelp(), sentence("Old label", ""), sentence("New label", "")),
        [find, setter](TableOfReal &me, const std::string &oldLabel, const std::string &newLabel) {
            setter(me, find(me, oldLabel), newLabel);
        });
}

void addModifyActions(const ActionRows &any) {
    any.header("Modify -               ");
    any.add("Formula...", 1, formula());
    any.add("Set value...", 1,
            modifyEach<TableOfReal>(dialog("Set value", help("TableOfReal: Set value..."), natural("Row number", "1"),
                                           natural("Column number", "1"), real("New value", "0.0")),
                                    setValue));
    any.add("Sort by label...", 1,
            modifyEach<TableOfReal>(dialog("Sort rows by label", noHelp(), label("", "Secondary sorting keys:"),
                                           integer("Column1", "1"), integer("Column2", "0")),
                                    TableOfReal_sortByLabel));
    any.add("Sort by column...", 1,
            modifyEach<TableOfReal>(
                dialog("Sort rows by column", noHelp(), integer("Column", "1"), integer("Secondary column", "0")),
                TableOfReal_sortByColumn));
    any.header("-- structure --", 1);
    any.add("Remove row (index)...", 1,
            modifyEach<TableOfReal>(dialog("Remove row", noHelp(), natural("Row number", "1")), TableOfReal_removeRow));
    any.add("Remove column (index)...", 1,
            modifyEach<TableOfReal>(dialog("Remove column", noHelp(), natural("Column number", "1")),
                                    TableOfReal_removeColumn));
    any.add("Insert row (index)...", 1,
            modifyEach<TableOfReal>(dialog("Insert row", noHelp(), natural("Row number", "1")), TableOfReal_insertRow));
    any.add("Insert column (index)...", 1,
            modifyEach<TableOfReal>(dialog("Insert column", noHelp(), natural("Column number", "1")),
                                    TableOfReal_insertColumn));
    any.header("-- set --", 1);
    any.add("Set row label (index)...", 1, setLabelByIndex("Set row label", "Row number", TableOfReal_setRowLabel));
    any.add("Set row label (label)...", 1,
            setLabelByLabel("Set row label", TableOfReal_getRowIndex, TableOfReal_setRowLabel));
    any.add("Set column label (index)...", 1,
            setLabelByIndex("Set column label", "Column number", TableOfReal_setColumnLabel));
    any.add("Set column label (label)...", 1,
            setLabelByLabel("Set column label", TableOfReal_getColumnIndex, TableOfReal_setColumnLabel));
}

// New tables

/// The labels of the rows or columns as texts, an absent label as the empty text.
Owned<Strings> labelsAsStrings(const Array<OptionalText> &labels, long count) {
    auto thee = Strings_create(count);
    for (long i = 1; i <= count; i++)
        thee->strings[i] = labelOrEmpty(labels[i]);
    return thee;
}

Owned<Strings> TableOfReal_extractRowLabelsAsStrings(const TableOfReal &me) {
    return labelsAsStrings(me.rowLabels, me.numberOfRows);
}

Owned<Strings> TableOfReal_extractColumnLabelsAsStrings(const TableOfReal &me) {
    return labelsAsStrings(me.columnLabels, me.numberOfColumns);
}

/// The rows of all selected tables, in list order, in one table named "appended"; the selected tables stay.
CommandHandle append() {
    return plain([] {
        std::vector<const TableOfReal *> tables;
        for (long position : selected<TableOfReal>())
            tables.push_back(&objectAt<TableOfReal>(position));
        if (!publish(TablesOfReal_appendMany(tables), "appended"))
            return false;
        return lirbo_updateSelection(), true;
    });
}

Fields<LabelField, Field<std::string>, LabelField> rangeFields(const char *what) {
    return fields(label("", std::string("Create a new TableOfReal from the following ") + what + ":"),
                  text("ranges", "1 2"), label("", "To supply rising or falling ranges, use e.g. 2:6 or 5:3."));
}

void addExtractActions(const ActionRows &any) {
    any.header("Synthesize -     ");
    any.add("Append", 1, append());
    any.header("Extract part -");
    any.add("Extract row ranges...", 1,
            convertEach<TableOfReal>(dialog("Extract row ranges", noHelp(), rangeFields("rows")),
                                     TableOfReal_extractRowRanges, "%s_rows"));
    any.add("Extract rows where column...", 1,
            convertEachNamed<TableOfReal>(
                dialog("Extract rows where column", noHelp(), natural("Extract all rows where column...", "1"),
                       optionMenu("...is...", 1, numberCriteria()), real("...the value", "0.0")),
                [](const TableOfReal &me, long column, long criterion, double value) {
                    return TableOfReal_extractRowsWhereColumn(me, column, static_cast<NumberCriterion>(criterion),
                                                              value);
                },
                [](std::string_view source, long column, long, double value) {
                    return nameWithValue(source, column, value);
                }));
    any.add(
        "Extract rows where label...", 1,
        convertEachNamed<TableOfReal>(
            dialog("Extract rows where label", noHelp(),
                   optionMenu("Extract all rows whose label...", 1, stringCriteria()), sentence("...the text", "a")),
            [](const TableOfReal &me, long criterion, const std::string &text) {
                return TableOfReal_extractRowsWhereLabel(me, static_cast<StringCriterion>(criterion), text);
            },
            [](std::string_view source, long, const std::string &text) { return std::string(source) + "_" + text; }));
    any.add("Extract rows where...", 1,
            convertEach<TableOfReal>(dialog("Extract rows where", noHelp(),
                                            label("", "Extract all rows with at least one cell where:"),
                                            text("condition", "row mod 3 = 0 ; this example extracts every third row")),
                                     TableOfReal_extractRowsWhere, "%s_rows"));
    any.add("Extract column ranges...", 1,
            convertEach<TableOfReal>(dialog("Extract column ranges", noHelp(), rangeFields("columns")),
                                     TableOfReal_extractColumnRanges, "%s_cols"));
    any.add(
        "Extract columns where row...", 1,
        convertEachNamed<TableOfReal>(
            dialog("Extract columns where row", noHelp(), natural("Extract all columns where row...", "1"),
                   optionMenu("...is...", 1, numberCriteria()), real("...the value", "0.0")),
            [](const TableOfReal &me, long row, long criterion, double value) {
                return TableOfReal_extractColumnsWhereRow(me, row, static_cast<NumberCriterion>(criterion), value);
            },
            [](std::string_view source, long row, long, double value) { return nameWithValue(source, row, value); }));
    any.add(
        "Extract columns where label...", 1,
        convertEachNamed<TableOfReal>(
            dialog("Extract column where label", noHelp(),
                   optionMenu("Extract all columns whose label...", 1, stringCriteria()), sentence("...the text", "a")),
            [](const TableOfReal &me, long criterion, const std::string &text) {
                return TableOfReal_extractColumnsWhereLabel(me, static_cast<StringCriterion>(criterion), text);
            },
            [](std::string_view source, long, const std::string &text) { return std::string(source) + "_" + text; }));
    any.add(
        "Extract columns where...", 1,
        convertEach<TableOfReal>(dialog("Extract columns where", noHelp(),
                                        label("", "Extract all columns with at least one cell where:"),
                                        text("condition", "col mod 3 = 0 ; this example extracts every third column")),
                                 TableOfReal_extractColumnsWhere, "%s_cols"));
    any.header("Extract -");
    any.add("Extract row labels as Strings", 1, convertEach<TableOfReal>(TableOfReal_extractRowLabelsAsStrings));
    any.add("Extract column labels as Strings", 1, convertEach<TableOfReal>(TableOfReal_extractColumnLabelsAsStrings));
    any.header("Convert -     ");
    any.add("To Matrix", 1, convertEach<TableOfReal>(TableOfReal_to_Matrix));
}

}  // namespace

void lirbo_addTableOfRealCommands(const ClassRecord &klas) {
    const ActionRows any{{&klas, 0}}, one{{&klas, 1}};
    one.add("Write to headerless spreadsheet file...", 0,
            writeFile<TableOfReal>("Write TableOfReal to spreadsheet", "txt",
                                   TableOfReal_writeToHeaderlessSpreadsheetFile));
    addDrawActions(any);
    addQueryActions(any, one, &klas == &classTableOfReal);
    addModifyActions(any);
    addExtractActions(any);
}

void lirbo_TableOfReal_addNewCommands() {
    MenuRows("Objects", "New")
        .add("Create TableOfReal...", 1,
             create(dialog("Create TableOfReal", noHelp(), word("Name", "table"), natural("Number of rows", "10"),
                           natural("Number of columns", "3")),
                    [](const std::string &, long rows, long columns) { return TableOfReal_create(rows, columns); }));
}

void lirbo_TableOfReal_addReadCommands() {
    MenuRows("Objects", "Read")
        .add("Read TableOfReal from headerless spreadsheet file...", 0,
             readFile("Read TableOfReal from headerless spreadsheet file",
                      TableOfReal_readFromHeaderlessSpreadsheetFile));
}

void lirbo_TableOfReal_addActions() {
    ActionRows{{&classTableOfReal, 0}}.add("TableOfReal help", 0, helpPage("TableOfReal"));
    lirbo_addTableOfRealCommands(classTableOfReal);
}
