/*
 * Fills the menus for Activation, Categories, ClassificationTable, Confusion, Matrix and Pattern
 * objects with their commands. Each registration function sets up rows that say which classes, and
 * how many objects of each, must be selected, and then hangs titled handles on those rows. A
 * handle runs later, when its command is chosen, so it looks up its objects at that moment instead
 * of holding on to them. The handlers written out here that make an object pass it to publish, and
 * refresh the selection only if publish succeeds. Where a menu position matters, a command gives
 * the title of the entry it follows, so a renamed title must be changed there as well.
 */
#include "stats/commands/ClassificationCommands.h"

#include "annotation/table/TableOfReal.h"
#include "fon/FormPieces.h"
#include "fon/TableOfRealCommands.h"
#include "shell/Commands.h"
#include "stats/classification/Confusion.h"
#include "stats/classification/Pattern.h"
#include "stats/commands/Reports.h"
#include "stats/commands/TableOfRealStatsCommands.h"
#include "stats/editors/CategoriesEditor.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "stats/tables/TableOfRealPlots.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <string>
#include <vector>

using namespace commands;

namespace {

/// The two selected Categories, the upper one in the list first.
std::pair<Categories *, Categories *> twoCategories() {
    // Both elements are read without looking at the size, so call this only from commands
    // registered for exactly two Categories, as the `two` rows below are. The pointers refer to
    // the objects in the list itself; the caller does not own them.
    const std::vector<long> two = selected<Categories>();
    return {&objectAt<Categories>(two[0]), &objectAt<Categories>(two[1])};
}

/// A TableOfReal of the cells of the one selected matrix (of any matrix class) with the category labels as row
/// labels. Fails with "Matrix_and_Categories_to_TableOfReal: number of rows and number of categories must be equal.".
Owned<TableOfReal> Matrix_and_Categories_to_TableOfReal(const Matrix &me, const Categories &categories) {
    // This has to come before the copying, because the loop below asks for one category per matrix
    // row: a matrix of 4 rows with 3 categories would otherwise ask for a fourth label. The error
    // return becomes a null table for the caller.
    if (me.ny != categories.size())
        return Melder_error(
            "Matrix_and_Categories_to_TableOfReal: number of rows and number of categories must be equal.");
    // The Categories can name only the rows, so the columns get generated labels. If either the
    // table or its labels cannot be made, the result is null, as it is for unequal sizes.
    auto thee = TableOfReal_create(me.ny, me.nx);
    if (!thee || !TableOfReal_setSequentialColumnLabels(*thee, 0, 0, "", 1, 1))
        return nullptr;
    // Rows, columns and categories all count from 1 here, with the upper bound included, so
    // category i becomes the label of matrix row i.
    for (long i = 1; i <= me.ny; i++) {
        thee->rowLabels[i] = categories.text(i);
        for (long j = 1; j <= me.nx; j++)
            thee->data[i][j] = me.z[i][j];
    }
    return thee;
}

// One handle serves three selections: an Activation, a Matrix or a Pattern, each together with one
// Categories. It asks for a Matrix, and finds the other two classes as kinds of Matrix. Both
// lookups expect a single object, so the rows that use it must require one of each.
CommandHandle matrixAndCategoriesToTableOfReal() {
    return plain([] {
        // A null table, as after unequal sizes, is handed on as it is. When publish returns false
        // the command ends here and the selection is not refreshed.
        if (!publish(Matrix_and_Categories_to_TableOfReal(onlySelected<Matrix>(), onlySelected<Categories>()), {}))
            return false;
        return lirbo_updateSelection(), true;
    });
}

}  // namespace

void lirbo_Activation_addActions() {
    const ActionRows any{{&classActivation, 0}};
    any.header("Modify");
    // The label only tells the user how the formula runs over the cells. By that loop, the default
    // formula `self` gives each cell the value it already has.
    any.add("Formula...", 0,
            applyFormulaToSelection(dialog(
                "Activation: Formula", noHelp(),
                label("", "for col := 1 to ncol do { self [row, col] := `formula' ; x := x + dx } y := y + dy }}"),
                text("formula", "self"))));
    any.header("Hack");
    any.add("To Matrix", 0, convertEach<Activation>(Activation_to_Matrix));
    ActionRows{{&classActivation, 1}, {&classCategories, 1}}.add("To TableOfReal", 0,
                                                                 matrixAndCategoriesToTableOfReal());
}

void lirbo_Categories_addActions() {
    // The number in a row is the count of selected objects it asks for, and 0 leaves the count
    // open. Commands that call twoCategories belong on `two`, since that helper reads two
    // elements.
    const ActionRows any{{&classCategories, 0}}, one{{&classCategories, 1}}, two{{&classCategories, 2}};
    any.add("Edit", 0, edit<Categories>([](GuiWidget *parent, const std::string &title, Categories &me, Data *) {
                return CategoriesEditor_create(parent, title, me);
            }));
    any.header("Query -                ");
    // The worker delivers a count and a fraction together, but only the count is shown. When it
    // fails, as its false result tells, the command fails too and prints nothing, unlike "Get
    // number of differences" below, which turns a negative count into an answer.
    two.add("Get difference", hidden(1), plain([] {
                auto [first, second] = twoCategories();
                long number = 0;
                double fraction = 0.0;
                if (!OrderedOfString_difference(*first, *second, number, fraction))
                    return false;
                Melder_information("{} differences", number);
                return true;
            }),
            "Query -                ");
    two.add("Get number of differences", 1, plain([] {
                auto [first, second] = twoCategories();
                const long number = OrderedOfString_getNumberOfDifferences(*first, *second);
                // A negative count means that the two lists differ in length, so that items cannot
                // be compared pair by pair. This is reported as an ordinary answer and the command
                // still succeeds, so whoever reads the answer has to expect the -1.
                if (number < 0)
                    Melder_information("-1 (undefined: number of elements differ!)");
                else
                    Melder_information("{} differences", number);
                return true;
            }),
            "Query -                ");
    two.add("Get fraction different", 1, plain([] {
                auto [first, second] = twoCategories();
                Melder_information("{}", Melder_double(OrderedOfString_getFractionDifferent(*first, *second)));
                return true;
            }),
            "Query -                ");
    any.header("Modify -               ");
    one.add(
        "Append 1 category...", 1,
        modifyEach<Categories>(
            dialog("Categories: Append 1 category", help("Categories: Append 1 category..."), sentence("Category", "")),
            [](Categories &me, const std::string &category) { OrderedOfString_append(me, category); }),
        "Modify -               ");
    any.header("Extract");
    any.add("To unique Categories", 0, convertEach<Categories>(Categories_selectUniqueItems));
    any.header("Analyse");
    two.add("To Confusion", 0, convertTwo<Categories>(Categories_to_Confusion));
    any.header("Synthesize");
    two.add("Join", 0, plain([] {
                auto [first, second] = twoCategories();
                // Joining gives a general collection of strings, which still has to be converted
                // before it can be published as Categories. If the joining fails there is nothing
                // to convert, and the null goes to publish instead.
                auto joined = OrderedOfString_joinItems(*first, *second);
                if (!publish(joined ? OrderedOfString_to_Categories(*joined) : nullptr, {}))
                    return false;
                return lirbo_updateSelection(), true;
            }));
    // However many Categories are selected, one new object comes out, made from the last of them
    // in the list. With the objects 3, 5 and 8 selected, number 8 is permuted. The selected object
    // itself is passed on as the source of a new one.
    any.add("Permute items", 0, plain([] {
                const std::vector<long> all = selected<Categories>();
                if (!publish(OrderedOfString_permuteItemsRandomly(objectAt<Categories>(all.back())), {}))
                    return false;
                return lirbo_updateSelection(), true;
            }));
    any.add("To Strings", 0, convertEach<Categories>(Categories_to_Strings));
}

void lirbo_ClassificationTable_addActions() {
    const ActionRows any{{&classClassificationTable, 0}};
    any.add("ClassificationTable help", 0, helpPage("ClassificationTable"));
    lirbo_addTableOfRealCommands(classClassificationTable);
    any.add("To Confusion", 0, convertEach<ClassificationTable>(ClassificationTable_to_Confusion));
    any.add("To Strings (max. prob.)", 0, convertEach<ClassificationTable>(ClassificationTable_to_Strings));
}

void lirbo_Confusion_addActions() {
    const ActionRows any{{&classConfusion, 0}}, one{{&classConfusion, 1}};
    any.add("Confusion help", 0, helpPage("Confusion"));
    lirbo_addTableOfRealSubclassCommands(classConfusion);
    // From here the statistics form a chain of positions: this header follows "Get value...", the
    // fraction follows the header, the row sum follows the fraction, then come the column sum and
    // the grand sum. To insert or rename an entry, adapt the title that the next one refers to.
    one.header("-- confusion statistics --", 1, "Get value...");
    // The worker also counts the correct responses, but the answer leaves that number out. The
    // answer is a text with words in it, such as "0.75 fraction correct", and not a bare number.
    one.add("Get fraction correct", 1, query<Confusion>([](const Confusion &me) {
                double fraction = 0.0;
                long numberOfCorrect = 0;
                Confusion_getFractionCorrect(me, fraction, numberOfCorrect);
                return Melder_double(fraction) + " fraction correct";
            }),
            "-- confusion statistics --");
    // The sums are written for TableOfReal and are used unchanged here, because a selected
    // Confusion is found as a TableOfReal too.
    one.add(
        "Get row sum...", 1,
        query<TableOfReal>(dialog("TableOfReal: Get row sum", noHelp(), integer("Row", "1")), TableOfReal_getRowSum),
        "Get fraction correct");
    one.add("Get column sum...", 1,
            query<TableOfReal>(dialog("TableOfReal: Get column sum", noHelp(), integer("Column", "1")),
                               TableOfReal_getColumnSum),
            "Get row sum...");
    one.add("Get grand sum", 1, query<TableOfReal>(TableOfReal_getGrandSum), "Get column sum...");
    any.add("To TableOfReal (marginals)", 0, convertEach<Confusion>(Confusion_to_TableOfReal_marginals),
            "To TableOfReal");
    any.header("Analyse");
    // By default "a" is replaced by "a", which changes no label, so the user has to fill in both
    // texts for the command to have an effect on them.
    any.add(
        "Condense...", 0,
        convertEach<Confusion>(dialog("Confusion: Condense", help("Confusion: Condense..."), sentence("Search", "a"),
                                      sentence("Replace", "a"), integer("Replace limit", "0 (=unlimited)"),
                                      choice<bool>("Search and replace are", 1, {"Literals", "Regular Expressions"})),
                               Confusion_condense));
    ActionRows{{&classConfusion, 2}}.add(
        "To difference matrix", 0, plain([] {
            // The upper Confusion in the list is the first operand, whatever the order in which
            // the user clicked them.
            const std::vector<long> two = selected<Confusion>();
            if (!publish(Confusion_difference(objectAt<Confusion>(two[0]), objectAt<Confusion>(two[1])), {}))
                return false;
            return lirbo_updateSelection(), true;
        }));

    const ActionRows withPositions{{&classConfusion, 1}, {&classMatrix, 1}};
    withPositions.header("Draw");
    withPositions.add("Draw confusion...", 0,
                      withDialog(dialog("Confusion & Matrix: Draw confusions with arrows", noHelp(),
                                        integer("Category position", "0 (=all)"), real("lower level(%)", "0"),
                                        real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0"),
                                        real("left Vertical range", "0.0"), real("right Vertical range", "0.0"),
                                        boolean("Garnish", true)),
                                 [](long position, double lowerPercentage, double xmin, double xmax, double ymin,
                                    double ymax, bool garnish) -> bool {
                                     // The field is an integer and not a natural number because 0
                                     // must pass: it stands for all categories. Only negative
                                     // positions are refused here, and that happens before the
                                     // drawing is opened, so this error needs no endDrawing. A
                                     // position that is too high goes on to the drawing function.
                                     if (position < 0)
                                         return Melder_error("Category position must be >= 0");
                                     beginDrawing();
                                     // The result is kept in a variable so that endDrawing also
                                     // runs after a failed drawing. Returning the call directly
                                     // would leave the drawing begun above unfinished.
                                     const bool drawn = Confusion_Matrix_draw(
                                         onlySelected<Confusion>(), onlySelected<Matrix>(), pictureGraphics(), position,
                                         lowerPercentage, xmin, xmax, ymin, ymax, garnish);
                                     endDrawing();
                                     return drawn;
                                 }));
}

void lirbo_Matrix_addClassificationActions() {
    const ActionRows any{{&classMatrix, 0}};
    any.add("To Pattern...", 1,
            convertEach<Matrix>(dialog("Matrix: To Pattern", noHelp(), natural("Join", "1")), Matrix_to_Pattern),
            "To TableOfReal");
    // This position depends on the title of the command just above, which itself follows "To
    // TableOfReal".
    any.add("To Activation", 1, convertEach<Matrix>(Matrix_to_Activation), "To Pattern...");
    ActionRows{{&classMatrix, 1}, {&classCategories, 1}}.add("To TableOfReal", 0, matrixAndCategoriesToTableOfReal());
}

void lirbo_Pattern_addActions() {
    const ActionRows any{{&classPattern, 0}};
    any.header("Draw");
    any.add("Draw...", 0,
            drawEach<Pattern>(dialog("Pattern: Draw", noHelp(), natural("Pattern number", "1"),
                                     real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0"),
                                     real("left Vertical range", "0.0"), real("right Vertical range", "0.0"),
                                     boolean("Garnish", true)),
                              Pattern_draw));
    any.header(modifyHeader);
    // As the label tells, x and y here start at 1 and go up by 1, so they equal the column and row
    // numbers: in row 2, column 3, x is 3 and y is 2. The Activation formula steps by dx and dy
    // instead.
    any.add("Formula...", 1,
            applyFormulaToSelection(dialog("Pattern: Formula", noHelp(),
                                           label("", "        y := 1; for row := 1 to nrow do { x := 1; for col := 1 "
                                                     "to ncol do { self [row, col] := `formula' ; x := x + 1 } y "
                                                     ":= y + 1 }}"),
                                           text("formula", "self"))));
    any.add("Set value...", 1,
            modifyEach<Pattern>(dialog("Pattern: Set value", help("Pattern: Set value..."), natural("Row number", "1"),
                                       natural("Column number", "1"), real("New value", "0.0")),
                                [](Pattern &me, long row, long column, double value) -> bool {
                                    // The natural-number fields take care of the lower bound, so
                                    // only the upper one is tested. The test is made for each
                                    // Pattern separately, because the selected ones can differ in
                                    // size: row 7 fits a Pattern of 10 rows but is refused for one
                                    // of 5. Without it the assignment below would write outside
                                    // the matrix.
                                    if (row > me.ny)
                                        return Melder_error("Row number must not be greater than number of rows.");
                                    if (column > me.nx)
                                        return Melder_error(
                                            "Column number must not be greater than number of columns.");
                                    // Cells are stored in single precision, so a value such as 0.1
                                    // is rounded to the nearest float and reads back slightly
                                    // different from what was typed.
                                    me.z[row][column] = static_cast<float>(value);
                                    return true;
                                }));
    // Offered for several Patterns, so it converts each of them.
    any.add("To Matrix", 0, convertEach<Pattern>(Pattern_to_Matrix));
    ActionRows{{&classPattern, 1}, {&classCategories, 1}}.add("To TableOfReal", 0, matrixAndCategoriesToTableOfReal());
}
