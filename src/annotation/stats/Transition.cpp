/*
 * Stores, checks, draws and computes with a square table of state-to-state probabilities whose
 * labels and cells are indexed from 1. The state count stands beside the two arrays and bounds the
 * loops here, so it must agree with both: Transition_create sets all three together, and
 * visitFields tests the ranges before it writes. Saving as text goes through writeText, other
 * forms through the visitor's own calls. The computing functions leave their argument unchanged
 * and hand back new objects, and where a Matrix is involved they convert between double cells here
 * and float cells there.
 */
#include "annotation/stats/Transition.h"

#include "annotation/table/TableOfRealDraw.h"
#include "graphics/Graphics.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/num/Eigensystem.h"
#include "sys/oo/TextWriter.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <vector>

// constinit has the record ready before any run-time initialisation, so static objects elsewhere
// can refer to it whatever the order of initialisation.
constinit const ClassRecord classTransition = ClassRecord::of<Transition, Data>();

namespace {

// Collects everything after the count in one string and writes it in one go. Lines begin with
// their line feed instead of ending with it. Two states labelled a and b give a line with both
// quoted labels, each followed by a tab, and then "state [1]:" with two tab-separated cells.
void writeText(Transition &me, TextWriter &writer) {
    writer.i4("numberOfStates", me.numberOfStates);
    std::string text = "\nstateLabels []: ";
    if (me.numberOfStates <= 0)
        text += "(empty)";
    text += '\n';
    for (long i = 1; i <= me.numberOfStates; i++)
        text += TextWriter::quoted(me.stateLabels[i]) + '\t';
    for (long i = 1; i <= me.numberOfStates; i++) {
        text += Melder_format("\nstate [{}]:", i);
        for (long j = 1; j <= me.numberOfStates; j++)
            text += '\t' + Melder_double(me.data[i][j]);  // "--undefined--" for an undefined cell, so it reads back
    }
    std::fwrite(text.data(), 1, text.size(), writer.stream());
}

}  // namespace

void Transition::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    // The loops below index both arrays up to numberOfStates, so a mismatch has to stop the
    // writing here. When reading, the arrays are still to be filled and the test would mean
    // nothing.
    if (!v.isReading() && (!v.holds("stateLabels", stateLabels.range(), {1, numberOfStates}) ||
                           !v.holds("data", data.rows(), {1, numberOfStates}, data.columns(), {1, numberOfStates})))
        return;
    // This comes before the count is visited, because writeText writes the count itself.
    if (auto *writer = dynamic_cast<TextWriter *>(&v))
        return writeText(*this, *writer);
    v.i4("numberOfStates", numberOfStates);
    if (v.failed())
        return;
    if (v.isReading()) {
        // Labels are appended as they arrive, so a huge count in a damaged file reserves nothing
        // in advance. An absent label becomes an empty text.
        stateLabels = Array<OptionalText>();
        for (long i = 1; i <= numberOfStates && !v.failed(); i++) {
            OptionalText label;
            v.text({"stateLabels", i}, label, 2);
            stateLabels.append(label.value_or(std::string()));
        }
    } else {
        for (long i = 1; i <= numberOfStates && !v.failed(); i++)
            v.text({"stateLabels", i}, stateLabels[i], 2);
    }
    // Without states no matrix follows the labels.
    if (v.failed() || numberOfStates < 1)
        return;
    if (v.isReading() && v.form() == FieldVisitor::Form::text) {
        // Cell by cell, after the state headings, which the reader passes over; the matrix is made only when the
        // file has held all its cells.
        std::vector<double> cells;
        for (long i = 1; i <= numberOfStates && !v.failed(); i++)
            for (long j = 1; j <= numberOfStates && !v.failed(); j++) {
                double value = 0.0;
                v.r8("data", value);
                cells.push_back(value);
            }
        if (v.failed())
            return;
        // The copy relies on the cells lying row after row in the matrix, the order in which they
        // were read. After a failed read this point is not reached and the old matrix stays.
        data = Array2D<double>(numberOfStates, numberOfStates);
        std::copy(cells.begin(), cells.end(), data.data());
        return;
    }
    v.matrix("data", data, 1, numberOfStates, 1, numberOfStates);
}

bool Transition::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    if (numberOfStates < 1)
        return Melder_error("A Transition cannot have {} states.", numberOfStates);
    return true;
}

void Transition::info() const {
    Melder_information("Number of stetes = {}", numberOfStates);
}

Owned<Transition> Transition_create(long numberOfStates) {
    if (numberOfStates < 1)
        return Melder_error("(Transition_init:) Cannot create empty matrix.");
    auto me = Thing_new<Transition>();
    // The arrays are sized from the same number as the count, which establishes the agreement that
    // the other functions depend on.
    me->numberOfStates = numberOfStates;
    me->stateLabels = Array<OptionalText>(numberOfStates);
    me->data = Array2D<double>(numberOfStates, numberOfStates);
    return me;
}

void Transition_drawAsNumbers(const Transition &me, Graphics &g, int format, int precision) {
    const long n = me.numberOfStates;
    Graphics_setInnerViewport(g);
    // Column k is centred on x = k, with half a unit of room on either side; y = 1 is the top edge
    // of the cells, and the column labels stand above it.
    Graphics_setWindow(g, 0.5, n + 0.5, 0.0, 1.0);
    const double leftMargin = Graphics_horizontalMmToWc(g, 1.0);
    // The spacing is one and a half times the font size, converted from points (72 to the inch) to
    // millimetres: a 12-point font gives 1.5 * 12 * 25.4 / 72 = 6.35 mm.
    const double lineSpacing = Graphics_verticalMmToWc(g, 1.5 * Graphics_getFontSize(g) * 25.4 / 72.0);
    double maxTextWidth = 0.0, maxTextHeight = 0.0;
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
    for (long i = 1; i <= n; i++)
        if (me.stateLabels[i] && !me.stateLabels[i]->empty()) {
            Graphics_text(g, i, 1.0, *me.stateLabels[i]);
            maxTextHeight = lineSpacing;
        }
    for (long j = 1; j <= n; j++) {
        // Row 1 is centred 0.7 of a line below the top edge, row 2 at 1.7 lines, and so on.
        const double y = 1.0 - (j - 1 + 0.7) * lineSpacing;
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
        if (me.stateLabels[j]) {
            maxTextWidth = std::max(maxTextWidth, Graphics_textWidth(g, *me.stateLabels[j]));
            Graphics_text(g, 0.5 - leftMargin, y, *me.stateLabels[j]);
        }
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        for (long k = 1; k <= n; k++)
            Graphics_text(g, k, y, formatCellValue(me.data[j][k], static_cast<CellFormat>(format), 0, precision));
    }
    // Each rule is drawn only if there were labels for it to set apart: the horizontal one spans
    // the widest row label and all columns, the vertical one runs from the column labels to half a
    // line below the centre of the last row.
    if (maxTextWidth != 0.0)
        Graphics_line(g, 0.5 - leftMargin - maxTextWidth, 1.0, n + 0.5, 1.0);
    if (maxTextHeight != 0.0)
        Graphics_line(g, 0.5, 1.0 + lineSpacing, 0.5, 1.0 - (n + 0.2) * lineSpacing);
    Graphics_restoreOuterViewport(g);
}

bool Transition_eigen(const Transition &me, Owned<Matrix> &eigenvectors, Owned<Matrix> &eigenvalues) {
    // Both results are cleared first and filled only at the very end, so a caller never sees one
    // without the other.
    eigenvectors = nullptr;
    eigenvalues = nullptr;
    const long n = me.numberOfStates;
    // The decomposition reads the lower triangle; that of the transposed matrix is the transition's upper triangle.
    Array2D<double> transposed(n, n), vectors(n, n);
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= n; j++)
            transposed[i][j] = me.data[j][i];
    Array<double> values(n);
    if (!NUMeigensystem_d(transposed, vectors, values))
        return false;
    auto valueMatrix = Matrix_createSimple(n, 1), vectorMatrix = Matrix_createSimple(n, n);
    if (!valueMatrix || !vectorMatrix)
        return false;
    for (long i = 1; i <= n; i++) {
        valueMatrix->z[i][1] = static_cast<float>(values[i]);
        for (long j = 1; j <= n; j++)
            vectorMatrix->z[i][j] = static_cast<float>(vectors[j][i]);  // column j: the eigenvector of value j
    }
    eigenvectors = std::move(vectorMatrix);
    eigenvalues = std::move(valueMatrix);
    return true;
}

Owned<Transition> Transition_power(const Transition &me, long power) {
    // The result starts as a copy, which also carries over the labels; only the cells change
    // below.
    auto thee = Owned<Transition>(new Transition(me));
    Transition work(me);
    const long n = me.numberOfStates;
    // The power so far times itself or times the matrix; `work` holds the power so far.
    const auto multiply = [&](bool squared) {
        // After the swap `work` holds the power so far and the cells of `thee` are free to be
        // overwritten. The product needs this separation, since every row and column is read again
        // for later cells.
        std::swap(thee->data, work.data);
        const Transition &right = squared ? work : me;
        for (long r = 1; r <= n; r++)
            for (long c = 1; c <= n; c++) {
                double sum = 0.0;
                for (long k = 1; k <= n; k++)
                    sum += work.data[r][k] * right.data[k][c];
                thee->data[r][c] = sum;
            }
    };
    // Over the bits of the power from the highest down: a square for each, and a product with the matrix where the
    // bit is set, so that the work follows the number of bits of the power, not the power.
    if (power > 1)
        for (int bit = std::bit_width(static_cast<unsigned long>(power)) - 2; bit >= 0; bit--) {
            multiply(true);
            if ((power >> bit) & 1)
                multiply(false);
        }
    return thee;
}

Owned<Matrix> Transition_to_Matrix(const Transition &me) {
    auto thee = Matrix_createSimple(me.numberOfStates, me.numberOfStates);
    if (!thee)
        return nullptr;
    // Narrowing to float rounds the cells, so a trip to Matrix and back need not restore them
    // exactly.
    for (long i = 1; i <= me.numberOfStates; i++)
        for (long j = 1; j <= me.numberOfStates; j++)
            thee->z[i][j] = static_cast<float>(me.data[i][j]);
    return thee;
}

Owned<Transition> Matrix_to_Transition(const Matrix &matrix) {
    // The one count has to serve for both rows and columns, so this must hold before nx is used
    // for both.
    if (matrix.nx != matrix.ny)
        return Melder_error("Matrix should be square.\n(Matrix_to_Transition:) Not performed.");
    auto thee = Transition_create(matrix.nx);
    if (!thee)
        return Melder_error("(Matrix_to_Transition:) Not performed.");
    for (long i = 1; i <= matrix.nx; i++)
        for (long j = 1; j <= matrix.nx; j++)
            thee->data[i][j] = matrix.z[i][j];
    return thee;
}
