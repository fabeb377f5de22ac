/*
 * Builds the commands of matrices and registers them in the fixed menus and in the action rows for
 * selected objects. Dialog fields reach the workers as arguments in the order in which they are
 * declared, so each dialog and its worker must be changed together. Queries work on one matrix,
 * while drawing, changes and casts mostly run over the whole selection. Commands that make objects
 * list them first and update the selection afterwards. The command that joins two objects into a
 * curve is shared with the rows registered elsewhere for a Matrix and a Sound.
 */
#include "fon/MatrixCommands.h"

#include "analysis/auditory/Cochleagram.h"
#include "analysis/auditory/Excitation.h"
#include "analysis/harmonicity/Harmonicity.h"
#include "analysis/intensity/Intensity.h"
#include "analysis/pitch/PitchMatrix.h"
#include "analysis/spectrum/Ltas.h"
#include "analysis/spectrum/Spectrogram.h"
#include "analysis/spectrum/Spectrum.h"
#include "analysis/tiers/PitchConversions.h"
#include "analysis/tiers/PointProcess.h"
#include "analysis/vocaltract/VocalTract.h"
#include "annotation/curves/ParamCurve.h"
#include "annotation/curves/Polygon.h"
#include "annotation/stats/Transition.h"
#include "annotation/table/TableOfRealOperations.h"
#include "fon/FormPieces.h"
#include "shell/Commands.h"
#include "sound/Matrix.h"
#include "sound/MatrixFiles.h"
#include "sound/MatrixFormula.h"
#include "sound/MatrixPictures.h"
#include "sound/Sound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <string>
#include <vector>

using namespace commands;

namespace {

// Creating

/// Lists the new matrix under `name` as the only selected object, then fills it from the formula; a formula that
/// fails leaves the matrix in the list with the cells done so far.
bool publishAndFill(Owned<Matrix> matrix, const std::string &name, const std::string &formula) {
    // The callers hand over the result of the creation untested, so a failed creation is caught
    // here.
    if (!matrix)
        return false;
    // The plain pointer is taken before the move empties `matrix`; from then on the list owns the
    // object and this pointer only borrows it.
    Matrix *me = matrix.get();
    if (!lirbo_newObject(std::move(matrix), name))
        return false;
    // The selection is updated before the formula runs, so the new matrix is the selected object
    // even when the formula fails.
    lirbo_updateSelection();
    // The result is stored instead of returned at once, because the change must be announced even
    // after a failure: some cells may already have new values.
    const bool ok = Matrix_formula(*me, formula, nullptr);
    lirbo_dataChanged(*me);
    // Success needs both a formula that reports success and no message left pending.
    return ok && !Melder_hasError();
}

CommandHandle createMatrix() {
    // The twelve fields with a value match the twelve parameters of the lambda one by one; the
    // label yields no argument. Many neighbours are doubles, so exchanging two of them in one
    // place only would still compile and silently swap their values.
    return withDialog(
        dialog("Create Matrix", help("Create Matrix..."), word("Name", "xy"), real("xmin", "1.0"), real("xmax", "1.0"),
               natural("Number of columns", "1"), positive("dx", "1.0"), real("x1", "1.0"), real("ymin", "1.0"),
               real("ymax", "1.0"), natural("Number of rows", "1"), positive("dy", "1.0"), real("y1", "1.0"),
               label("", "Formula:"), text("formula", "x*y")),
        [](const std::string &name, double xmin, double xmax, long nx, double dx, double x1, double ymin, double ymax,
           long ny, double dy, double y1, const std::string &formula) -> bool {
            // Equal limits are accepted: the defaults xmin = xmax = 1 pass and describe a domain
            // of zero width with one column at x1 = 1. Only the order of the limits is tested
            // here; the counts and distances are restricted by their natural and positive fields.
            if (xmax < xmin)
                return Melder_error("xmax ({:.8g}) should not be less than xmin ({:.8g}).", xmax, xmin);
            if (ymax < ymin)
                return Melder_error("ymax ({:.8g}) should not be less than ymin ({:.8g}).", ymax, ymin);
            return publishAndFill(Matrix_create(xmin, xmax, nx, dx, x1, ymin, ymax, ny, dy, y1), name, formula);
        });
}

CommandHandle createSimpleMatrix() {
    // Rows come before columns here, unlike in the full dialog above, and the lambda follows with
    // ny before nx.
    return withDialog(dialog("Create simple Matrix", help("Create simple Matrix..."), word("Name", "xy"),
                             natural("Number of rows", "10"), natural("Number of columns", "10"), label("", "Formula:"),
                             text("formula", "x*y")),
                      [](const std::string &name, long ny, long nx, const std::string &formula) {
                          return publishAndFill(Matrix_createSimple(ny, nx), name, formula);
                      });
}

// Help, writing, the movie, drawing

CommandHandle playMovie() {
    return plain([] {
        Graphics *g = movieGraphics("Matrix movie", 300, 300);
        if (!g)
            return false;
        // All selected matrices play one after another in the same graphics, which is obtained
        // once before the loop.
        for (long position : selected<Matrix>())
            Matrix_playMovie(objectAt<Matrix>(position), *g);
        return lirbo_updateSelection(), true;
    });
}

/// "From x =", "To x =", "From y =", "To y =": the part of the matrix, each range empty for the whole domain.
Fields<Field<double>, Field<double>, Field<double>, Field<double>> xyRangeFields() {
    // The four fields are returned as a group, so that every drawing dialog can splice them in and
    // its worker receives them as its first four numbers after the graphics.
    return fields(real("From x =", "0.0"), real("To x =", "0.0"), real("From y =", "0.0"), real("To y =", "0.0"));
}

using Painter = void (*)(const Matrix &, Graphics &, double, double, double, double, double, double);

/// A drawing of the part of the matrix over a value range ("Minimum", "Maximum"; empty for the cells' own).
CommandHandle painting(const char *title, Painter worker) {
    // The six numbers of a Painter are the x range, the y range and the value range, in the order
    // of these fields. A worker with other arguments, such as the single height of one contour,
    // needs a dialog of its own.
    return drawEach<Matrix>(dialog(title, noHelp(), xyRangeFields(), real("Minimum", "0.0"), real("Maximum", "0.0")),
                            worker);
}

void addHelpWriteAndDrawActions() {
    // Writing and the movie are offered for one matrix, drawing for any number of them.
    const ActionRows matrices{{&classMatrix, 0}}, one{{&classMatrix, 1}};
    matrices.add("Matrix help", 0, helpPage("Matrix"));
    one.add("Write to matrix text file...", 0,
            writeFile<Matrix>("Write Matrix to matrix text file", "mat", Matrix_writeToMatrixTextFile));
    one.add("Write to headerless spreadsheet file...", 0,
            writeFile<Matrix>("Write Matrix to spreadsheet", "txt", Matrix_writeToSpreadsheetFile));
    one.add("Play movie", 0, playMovie());
    // The rows with depth 1 that follow belong to the submenu opened by this header, so the order
    // of these calls is the layout of the menu.
    matrices.header("Draw -          ");
    matrices.add("Draw rows...", 1, painting("Draw rows", Matrix_drawRows));
    matrices.add("Draw one contour...", 1,
                 drawEach<Matrix>(dialog("Draw one altitude contour", noHelp(), xyRangeFields(), real("Height", "0.5")),
                                  Matrix_drawOneContour));
    matrices.add("Draw contours...", 1, painting("Draw altitude contours", Matrix_drawContours));
    matrices.add("Paint image...", 1, painting("Matrix: Paint grey image", Matrix_paintImage));
    matrices.add("Paint contours...", 1, painting("Matrix: Paint altitude contours with greys", Matrix_paintContours));
    // This dialog is spelled out because it has a help page, whereas painting() makes dialogs
    // without help.
    matrices.add("Paint cells...", 1,
                 drawEach<Matrix>(dialog("Matrix: Paint cells with greys", help("Matrix: Paint cells..."),
                                         xyRangeFields(), real("Minimum", "0.0"), real("Maximum", "0.0")),
                                  Matrix_paintCells));
    matrices.add("Paint surface...", 1, painting("Matrix: Paint 3-D surface plot", Matrix_paintSurface));
}

// Queries

/// The value of the cell, or false after the message of a row or column beyond the matrix (the row is tested first).
bool answerValueInCell(long row, long column) {
    const Matrix &me = onlySelected<Matrix>();
    // Only the upper limits need a test, since the natural fields give numbers from 1 and cells
    // are counted from 1. In a matrix of 10 rows and 5 columns, row 11 stops here, and row 10 with
    // column 6 stops at the next test.
    if (row > me.ny)
        return Melder_error("Row number must not exceed number of rows.");
    if (column > me.nx)
        return Melder_error("Column number must not exceed number of columns.");
    answer(double(me.z[row][column]), {});
    return true;
}

void addQueryActions() {
    const ActionRows one{{&classMatrix, 1}};
    one.header("Query -          ");
    one.add("Get lowest x", 1, query<Matrix>([](const Matrix &me) { return me.xmin; }));
    one.add("Get highest x", 1, query<Matrix>([](const Matrix &me) { return me.xmax; }));
    one.add("Get lowest y", 1, query<Matrix>([](const Matrix &me) { return me.ymin; }));
    one.add("Get highest y", 1, query<Matrix>([](const Matrix &me) { return me.ymax; }));
    one.header("-- get structure --", 1);
    one.add("Get number of rows", 1, query<Matrix>([](const Matrix &me) { return me.ny; }));
    one.add("Get number of columns", 1, query<Matrix>([](const Matrix &me) { return me.nx; }));
    one.add("Get row distance", 1, query<Matrix>([](const Matrix &me) { return me.dy; }));
    one.add("Get column distance", 1, query<Matrix>([](const Matrix &me) { return me.dx; }));
    // The row number is passed on as a double and is not compared with the number of rows here,
    // unlike in the query of a cell.
    one.add("Get y of row...", 1,
            query<Matrix>(dialog("Matrix: Get y of row", noHelp(), natural("Row number", "1")),
                          [](const Matrix &me, long row) { return Matrix_getYOfRow(me, double(row)); }));
    one.add("Get x of column...", 1,
            query<Matrix>(dialog("Matrix: Get x of column", noHelp(), natural("Column number", "1")),
                          [](const Matrix &me, long column) { return Matrix_getXOfColumn(me, double(column)); }));
    one.header("-- get value --", 1);
    one.add("Get value in cell...", 1,
            withDialog(dialog("Matrix: Get value in cell", noHelp(), natural("Row number", "1"),
                              natural("Column number", "1")),
                       answerValueInCell));
    one.add("Get value at xy...", 1,
            query<Matrix>(dialog("Matrix: Get value at xy", noHelp(), real("X", "0"), real("Y", "0")),
                          [](const Matrix &me, double x, double y) {
                              // The answer is a text that repeats the place asked for: a value of
                              // 5 at x = 2 and y = 3 reads "5 (at x = 2 and y = 3)".
                              return Melder_double(Matrix_getValueAtXY(me, x, y)) + " (at x = " + Melder_double(x) +
                                     " and y = " + Melder_double(y) + ")";
                          }));
    one.add("Get sum", 1, query<Matrix>(Matrix_getSum));
}

// Changes in place

bool setValue(Matrix &me, long row, long column, double value) {
    // Both limits are tested before anything is written, so a refused matrix stays unchanged. The
    // test is made for each selected matrix separately: row 8 fits one with 10 rows but not one
    // with 5.
    if (row > me.ny)
        return Melder_error("Row number must not be greater than number of rows.");
    if (column > me.nx)
        return Melder_error("Column number must not be greater than number of columns.");
    // Cells are stored in single precision, so a value may come back slightly different: 0.1 is
    // kept as about 0.1000000015.
    me.z[row][column] = float(value);
    return true;
}

void addModifyActions() {
    const ActionRows matrices{{&classMatrix, 0}};
    matrices.header("Modify -          ");
    // The label only shows the user how the cells are visited, row by row. The default formula
    // "self" gives each cell its own value back and so changes nothing.
    matrices.add("Formula...", 1,
                 applyFormulaToSelection(dialog(
                     "Matrix Formula", help("Formula..."),
                     label("", "y := y1; for row := 1 to nrow do { x := x1; for col := 1 to ncol do { self [row, col] "
                               ":= `formula' ; x := x + dx } y := y + dy }"),
                     text("formula", "self"))));
    matrices.add(
        "Set value...", 1,
        modifyEach<Matrix>(dialog("Matrix: Set value", help("Matrix: Set value..."), natural("Row number", "1"),
                                  natural("Column number", "1"), real("New value", "0.0")),
                           setValue));
}

// New objects

CommandHandle eigen() {
    return plain([] {
        // The selected positions are collected once, before the loop, so the objects added below
        // do not lengthen it.
        for (long position : selected<Matrix>()) {
            Owned<Matrix> eigenvectors, eigenvalues;
            // The tests run from left to right and stop at the first failure, so the two results
            // are listed only after the analysis has filled both, vectors before values. A failure
            // at a later matrix ends the command, but the pairs already listed for earlier ones
            // are not withdrawn here.
            if (!Matrix_eigen(objectAt<Matrix>(position), eigenvectors, eigenvalues) ||
                !lirbo_newObject(std::move(eigenvectors), "eigenvectors") ||
                !lirbo_newObject(std::move(eigenvalues), "eigenvalues"))
                return false;
        }
        return lirbo_updateSelection(), true;
    });
}

void addNewObjectActions() {
    // Combining needs exactly two matrices, while the analyses and casts take each selected matrix
    // by itself.
    const ActionRows matrices{{&classMatrix, 0}}, two{{&classMatrix, 2}};
    matrices.header("Analyse");
    matrices.add("Eigen", 0, eigen());
    matrices.header("Synthesize");
    matrices.add("Power...", 0,
                 convertEach<Matrix>(dialog("Matrix: Power...", noHelp(), natural("Power", "2")), Matrix_power));
    matrices.header("Combine two Matrices -");
    two.add("Merge (append rows)", 1, convertTwo<Matrix>(Matrix_appendRows));
    two.add("To ParamCurve", 1, lirbo_Matrix_toParamCurve());
    matrices.header("Cast -");
    matrices.add("To Cochleagram", 1, convertEach<Matrix>(Matrix_to_Cochleagram));
    matrices.add("To Excitation", 1, convertEach<Matrix>(Matrix_to_Excitation));
    matrices.add("To Harmonicity", 1, convertEach<Matrix>(Matrix_to_Harmonicity));
    matrices.add("To Intensity", 1, convertEach<Matrix>(Matrix_to_Intensity));
    matrices.add("To Ltas", 1, convertEach<Matrix>(Matrix_to_Ltas));
    matrices.add("To Pitch", 1, convertEach<Matrix>(Matrix_to_Pitch));
    matrices.add("To PointProcess", 1, convertEach<Matrix>(Matrix_to_PointProcess));
    matrices.add("To Polygon", 1, convertEach<Matrix>(Matrix_to_Polygon));
    // The row is an integer field and not a natural one because negative numbers are meaningful
    // here: -1 stands for the last row.
    matrices.add("To Sound (slice)...", 1,
                 convertEach<Matrix>(dialog("Matrix: To Sound", noHelp(), integer("Row", "1"),
                                            label("", "(negative values count from last row)")),
                                     Matrix_to_Sound));
    matrices.add("To Spectrogram", 1, convertEach<Matrix>(Matrix_to_Spectrogram));
    matrices.add("To TableOfReal", 1, convertEach<Matrix>(Matrix_to_TableOfReal));
    matrices.add("To Spectrum", 1, convertEach<Matrix>(Matrix_to_Spectrum));
    matrices.add("To Transition", 1, convertEach<Matrix>(Matrix_to_Transition));
    matrices.add("To VocalTract", 1, convertEach<Matrix>(Matrix_to_VocalTract));
}

}  // namespace

CommandHandle lirbo_Matrix_toParamCurve() {
    // The command is built at the first call and the same one is returned ever after. It captures
    // nothing and finds its two objects when it runs, so a single instance can serve several rows.
    static const CommandHandle command = plain([] {
        std::vector<long> two;  // the two selected objects in list order: Matrices, or a Matrix and a Sound
        // The whole list is walked from position 1 upwards, because the selection may mix two
        // classes and its order decides the axes. With a Sound at position 1 and a Matrix at
        // position 3, `two` becomes {1, 3} and the Sound gives x.
        for (long position = 1; position <= lirbo_numberOfObjects(); position++)
            if (lirbo_object(position).selected)
                two.push_back(position);
        // The rows that offer this command require two selected objects; the code below indexes
        // both without further tests.
        Melder_assert(two.size() == 2);
        // A Sound is a curve as it is; a Matrix gives its first row.
        Owned<Sound> converted[2];
        // These pointers own nothing. They point either into the list or into `converted`, which
        // is declared outside the loop so that it lives until the curve has been made.
        const Sound *curves[2];
        for (int i = 0; i < 2; i++) {
            // A Sound can be fetched as a Matrix too, since its class derives from Matrix; the
            // test below finds out which of the two it is.
            const Matrix &me = objectAt<Matrix>(two[i]);
            if (Thing_member(me, classSound)) {
                curves[i] = &static_cast<const Sound &>(me);
            } else {
                // The assignment and the test are one step: an empty result ends the command, and
                // a sound converted in the first round is then released by its owner.
                if (!(converted[i] = Matrix_to_Sound(me, 1)))
                    return false;
                curves[i] = converted[i].get();
            }
        }
        // The names are joined in the same order as the axes, so "a" above "b" in the list gives
        // "a_b".
        if (!publish(ParamCurve_create(*curves[0], *curves[1]),
                     lirbo_getObjectName(two[0]) + "_" + lirbo_getObjectName(two[1])))
            return false;
        return lirbo_updateSelection(), true;
    });
    return command;
}

void lirbo_Matrix_addNewCommands() {
    const MenuRows newMenu("Objects", "New");
    // Depth 1 places both commands in the submenu that was added last to this menu, so that
    // submenu has to exist before this function is called.
    newMenu.add("Create Matrix...", 1, createMatrix());
    newMenu.add("Create simple Matrix...", 1, createSimpleMatrix());
}

void lirbo_Matrix_addReadCommands() {
    const MenuRows read("Objects", "Read");
    read.add("Read Matrix from raw text file...", 0,
             readFile("Read Matrix from raw text file", Matrix_readFromRawTextFile));
    read.add("Read Matrix from LVS AP file...", hidden(),
             readFile("Read Matrix from LVS AP file", Matrix_readFromLvsApFile));
}

// The groups are registered in the order in which they are to appear.
void lirbo_Matrix_addActions() {
    addHelpWriteAndDrawActions();
    addQueryActions();
    addModifyActions();
    addNewObjectActions();
}
