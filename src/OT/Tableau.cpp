#include "OT/Tableau.h"

#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

/// The sizes of one tableau, in world coordinates of the 0..1 window, from the current font size.
struct Layout {
    double fontSize, margin, fingerWidth, doubleLineDx, doubleLineDy, rowHeight, descent;

    explicit Layout(Graphics &g) {
        fontSize = Graphics_getFontSize(g);
        margin = Graphics_horizontalMmToWc(g, 1.0);
        fingerWidth = Graphics_horizontalMmToWc(g, 7.0) * fontSize / 12.0;
        doubleLineDx = Graphics_horizontalMmToWc(g, 0.9);
        doubleLineDy = Graphics_verticalMmToWc(g, 0.9);
        rowHeight = Graphics_verticalMmToWc(g, 1.5 * fontSize * 25.4 / 72.0);
        descent = rowHeight * 0.5;
    }
};

/// A constraint name split at its newline.
struct NameLines {
    std::string_view first, second;
    bool twoLines = false;
};

NameLines linesOf(std::string_view name) {
    const size_t newline = name.find('\n');
    if (newline == std::string_view::npos)
        return {name, {}, false};
    return {name.substr(0, newline), name.substr(newline + 1), true};
}

double constraintWidth(Graphics &g, const Layout &layout, std::string_view name) {
    const NameLines lines = linesOf(name);
    double width = Graphics_textWidth(g, lines.first);
    if (lines.twoLines)
        width = std::max(width, Graphics_textWidth(g, lines.second));
    return width + 2.0 * layout.margin;
}

/// Draws a header name centred in its column; a two-line name with its first line at the top and its second at the
/// bottom of the header.
void drawConstraintName(Graphics &g, double x, double width, double top, double headerHeight, std::string_view name) {
    const NameLines lines = linesOf(name);
    if (lines.twoLines) {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::TOP);
        Graphics_text(g, x + 0.5 * width, top, lines.first);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
        Graphics_text(g, x + 0.5 * width, top - headerHeight, lines.second);
    } else {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, x + 0.5 * width, top - 0.5 * headerHeight, lines.first);
    }
}

void verticalLine(Graphics &g, double x, double y1, double y2, bool dotted) {
    Graphics_setLineType(g, dotted ? Graphics_DOTTED : Graphics_DRAWN);
    Graphics_line(g, x, y1, x, y2);
    Graphics_setLineType(g, Graphics_DRAWN);
}

/// The text of a crucial cell: the winner's number of marks plus one asterisk, "!", the candidate's other asterisks.
/// A negative number of marks (which a file may hold) shows no asterisks, as in every other cell.
std::string fatalCell(int winnersMarks, int marks) {
    const long asterisksShown = std::max(marks, 0);
    const long before = std::clamp(static_cast<long>(winnersMarks) + 1, 0L, asterisksShown);
    return std::string(static_cast<size_t>(before), '*') + "!" +
           std::string(static_cast<size_t>(asterisksShown - before), '*');
}

std::string asterisks(int marks) {
    return std::string(static_cast<size_t>(std::max(marks, 0)), '*');
}

/// Whether the constraint at this rank lies in the tie group of the constraint at the crucial rank.
bool isInFatalTieGroup(const OTGrammar &me, long rank, long crucialCell) {
    const OTConstraint &constraint = me.constraints[me.index[rank]];
    return (constraint.tiedToTheLeft || constraint.tiedToTheRight) && crucialCell > 0 &&
           constraint.disharmony == me.constraints[me.index[crucialCell]].disharmony;
}

void drawFinger(Graphics &g, const Layout &layout, double x, double y, const char *symbol, double relativeSize,
                bool red, Graphics_HorizontalAlignment alignment = Graphics_HorizontalAlignment::LEFT,
                double rotation = 0.0) {
    Graphics_setTextAlignment(g, alignment, Graphics_VerticalAlignment::HALF);
    Graphics_setFontSize(g, std::round(relativeSize * layout.fontSize));
    if (red)
        Graphics_setColour(g, Graphics_RED);
    if (rotation != 0.0)
        Graphics_setTextRotation(g, rotation);
    Graphics_text(g, x, y - Graphics_verticalMmToWc(g, layout.fontSize / 12.0), symbol);
    if (rotation != 0.0)
        Graphics_setTextRotation(g, 0.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_setFontSize(g, layout.fontSize);
}

}  // namespace

long OTGrammar_getCrucialCell(const OTGrammar &me, long itab, long icand, long iwinner,
                              long numberOfOptimalCandidates) {
    const OTGrammarTableau &tableau = me.tableaus[itab];
    if (tableau.numberOfCandidates < 2)
        return 0;
    if (OTGrammar_compareCandidates(me, itab, icand, itab, iwinner) == 0) {
        if (numberOfOptimalCandidates > 1)
            return me.numberOfConstraints;
        long best = 0;
        for (long jcand = 1; jcand <= tableau.numberOfCandidates; jcand++) {
            if (OTGrammar_compareCandidates(me, itab, jcand, itab, iwinner) == 0)
                continue;
            if (best == 0 || OTGrammar_compareCandidates(me, itab, jcand, itab, best) < 0)
                best = jcand;
        }
        if (best == 0)
            return 0;
        return OTGrammar_getCrucialCell(me, itab, best, iwinner, 1);
    }
    const Array<int> &marks = tableau.candidates[icand].marks, &winnersMarks = tableau.candidates[iwinner].marks;
    for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
        long sum = marks[me.index[rank]], winnersSum = winnersMarks[me.index[rank]];  // a tie group may sum beyond int
        while (rank < me.numberOfConstraints && me.constraints[me.index[rank]].tiedToTheRight) {
            rank++;
            sum += marks[me.index[rank]];
            winnersSum += winnersMarks[me.index[rank]];
        }
        if (sum > winnersSum)
            return rank;
    }
    return me.numberOfConstraints;
}

namespace {

/// The constraint names in ranking order, [1..numberOfConstraints].
std::vector<std::string_view> namesByRank(const OTGrammar &me) {
    std::vector<std::string_view> names(static_cast<size_t>(me.numberOfConstraints) + 1);
    for (long rank = 1; rank <= me.numberOfConstraints; rank++)
        names[static_cast<size_t>(rank)] = me.constraints[me.index[rank]].name;
    return names;
}

std::vector<std::string_view> namesByRank(const OTMulti &me) {
    std::vector<std::string_view> names(static_cast<size_t>(me.numberOfConstraints) + 1);
    for (long rank = 1; rank <= me.numberOfConstraints; rank++)
        names[static_cast<size_t>(rank)] = me.nameOf(me.index[rank]);
    return names;
}

/// Where the parts of one tableau lie: the candidate column at the left, then one column per constraint in ranking
/// order, under a header of the input and the constraint names.
struct Frame {
    const Layout &layout;
    std::vector<std::string_view> names;  ///< [1..numberOfConstraints], by rank
    /// [1..numberOfConstraints], by rank: whether the line left of the column is dotted (it lies within a tie group);
    /// empty for grammars that draw no tie groups, whose lines are all solid.
    std::vector<char> dottedLeft;
    double headerHeight = 0.0, candidateWidth = 0.0;
    std::vector<double> widths;  ///< [1..numberOfConstraints], by rank
    double left = 0.0, top = 0.0, right = 0.0, bottom = 0.0;

    /// A header of two lines when any name has two; the columns as wide as their names.
    Frame(Graphics &g, const Layout &layout_, std::vector<std::string_view> names_, std::vector<char> dottedLeft_,
          double candidateWidth_, long numberOfRows)
        : layout(layout_), names(std::move(names_)), dottedLeft(std::move(dottedLeft_)),
          candidateWidth(candidateWidth_), widths(names.size()) {
        bool twoLineHeader = false;
        for (size_t rank = 1; rank < names.size(); rank++)
            twoLineHeader |= linesOf(names[rank]).twoLines;
        headerHeight = layout.rowHeight * (twoLineHeader ? 1.6 : 1.0);
        double totalWidth = 0.0;
        for (size_t rank = 1; rank < names.size(); rank++)
            totalWidth += widths[rank] = constraintWidth(g, layout, names[rank]);
        left = layout.doubleLineDx;
        top = 1.0 - layout.doubleLineDy;
        right = 2.0 * layout.doubleLineDx + candidateWidth + totalWidth;
        bottom = top - headerHeight - layout.doubleLineDy - static_cast<double>(numberOfRows) * layout.rowHeight;
    }
    long numberOfConstraints() const { return static_cast<long>(names.size()) - 1; }
    double width(long rank) const { return widths[static_cast<size_t>(rank)]; }
    /// The left edge of the first constraint's column.
    double firstColumn() const { return left + candidateWidth + layout.doubleLineDx; }
    /// The top of the first candidate's row.
    double firstRow() const { return top - headerHeight - layout.doubleLineDy; }

    void outline(Graphics &g) const { Graphics_rectangle(g, left, right, bottom, top); }
    /// The line at the left of a constraint's column, from y1 to y2.
    void leftLine(Graphics &g, long rank, double x, double y1, double y2) const {
        if (dottedLeft.empty())
            Graphics_line(g, x, y1, x, y2);
        else
            verticalLine(g, x, y1, y2, dottedLeft[static_cast<size_t>(rank)]);
    }
};

/// The header: this text above the candidates, then the constraint names.
void drawHeader(Graphics &g, const Frame &f, std::string_view text) {
    Graphics_rectangle(g, f.left, f.left + f.candidateWidth, f.top - f.headerHeight, f.top);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, f.left + 0.5 * f.candidateWidth, f.top - 0.5 * f.headerHeight, text);
    double x = f.firstColumn();
    for (long rank = 1; rank <= f.numberOfConstraints(); rank++) {
        const double width = f.width(rank);
        drawConstraintName(g, x, width, f.top, f.headerHeight, f.names[static_cast<size_t>(rank)]);
        f.leftLine(g, rank, x, f.top - f.headerHeight, f.top);
        Graphics_line(g, x, f.top - f.headerHeight, x + width, f.top - f.headerHeight);
        x += width;
    }
}

/// A candidate's text at the right of its cell in the row whose top is at y.
void drawCandidateText(Graphics &g, const Frame &f, double y, std::string_view text) {
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, f.left + f.candidateWidth - f.layout.margin, y - f.layout.descent, text);
}

void outlineCandidateCell(Graphics &g, const Frame &f, double y) {
    Graphics_rectangle(g, f.left, f.left + f.candidateWidth, y - f.layout.rowHeight, y);
}

/// Grey over the cells of a row that lie after its crucial cell.
void paintCellsThatNoLongerMatter(Graphics &g, const Frame &f, double y, long crucialCell) {
    Graphics_setGrey(g, 0.9);
    double x = f.firstColumn();
    for (long rank = 1; rank <= f.numberOfConstraints(); rank++) {
        const double width = f.width(rank);
        if (rank > crucialCell)
            Graphics_paintRectangle(g, x, x + width, y - f.layout.rowHeight, y);
        x += width;
    }
    Graphics_setColour(g, Graphics_BLACK);
}

/// A cell's text, centred, with the lines at its left and at its top.
void drawCell(Graphics &g, const Frame &f, long rank, double x, double y, std::string_view text) {
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, x + 0.5 * f.width(rank), y - f.layout.descent, text);
    f.leftLine(g, rank, x, y - f.layout.rowHeight, y);
    Graphics_line(g, x, y, x + f.width(rank), y);
}

// ---- OTGrammar ----

std::vector<char> tiesToTheLeft(const OTGrammar &me) {
    std::vector<char> dotted(static_cast<size_t>(me.numberOfConstraints) + 1, 0);
    for (long rank = 1; rank <= me.numberOfConstraints; rank++)
        dotted[static_cast<size_t>(rank)] = static_cast<char>(me.constraints[me.index[rank]].tiedToTheLeft != 0);
    return dotted;
}

/// The marks of one candidate's row: "!" at a loser's untied crucial cell, red marks in the tie group where it loses.
void drawGrammarMarks(Graphics &g, const Frame &f, const OTGrammar &me, const OTCandidate &candidate,
                      const OTCandidate &winner, long crucialCell, bool isOptimal, double y) {
    double x = f.firstColumn();
    for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
        const long constraintNumber = me.index[rank];
        const OTConstraint &constraint = me.constraints[constraintNumber];
        const int marks = candidate.marks[constraintNumber];
        if (rank == crucialCell && !isOptimal && !constraint.tiedToTheLeft && !constraint.tiedToTheRight) {
            drawCell(g, f, rank, x, y, fatalCell(winner.marks[constraintNumber], marks));
        } else {
            const bool red = !isOptimal && isInFatalTieGroup(me, rank, crucialCell);
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
            if (red)
                Graphics_setColour(g, Graphics_RED);
            Graphics_text(g, x + 0.5 * f.width(rank), y - f.layout.descent, asterisks(marks));
            if (red)
                Graphics_setColour(g, Graphics_BLACK);
            f.leftLine(g, rank, x, y - f.layout.rowHeight, y);
            Graphics_line(g, x, y, x + f.width(rank), y);
        }
        x += f.width(rank);
    }
}

}  // namespace

void OTGrammar_drawTableau(const OTGrammar &me, Graphics &g, std::string_view input) {
    const long itab = OTGrammar_getTableau(me, input);
    if (itab == 0) {
        Melder_flushError("This grammar accepts no input \"{}\".", input);
        return;
    }
    const OTGrammarTableau &tableau = me.tableaus[itab];
    const long winner = OTGrammar_getWinner(me, itab);
    long numberOfOptimalCandidates = 0;
    for (long icand = 1; icand <= tableau.numberOfCandidates; icand++)
        if (OTGrammar_compareCandidates(me, itab, icand, itab, winner) == 0)
            numberOfOptimalCandidates++;

    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    const Layout layout(g);
    double candidateWidth = Graphics_textWidth(g, tableau.input);
    for (long icand = 1; icand <= tableau.numberOfCandidates; icand++) {
        double width = Graphics_textWidth(g, tableau.candidates[icand].output);
        if (OTGrammar_compareCandidates(me, itab, icand, itab, winner) == 0)
            width += layout.fingerWidth;
        candidateWidth = std::max(candidateWidth, width);
    }
    candidateWidth += 3.0 * layout.margin;
    const Frame f(g, layout, namesByRank(me), tiesToTheLeft(me), candidateWidth, tableau.numberOfCandidates);
    f.outline(g);
    drawHeader(g, f, tableau.input);

    double y = f.firstRow();
    for (long icand = 1; icand <= tableau.numberOfCandidates; icand++) {
        const OTCandidate &candidate = tableau.candidates[icand];
        const long crucialCell = OTGrammar_getCrucialCell(me, itab, icand, winner, numberOfOptimalCandidates);
        const bool isOptimal = OTGrammar_compareCandidates(me, itab, icand, itab, winner) == 0;
        drawCandidateText(g, f, y, candidate.output);
        if (isOptimal)
            drawFinger(g, layout, f.left + layout.margin, y - layout.descent, "\\pf", 1.5,
                       numberOfOptimalCandidates > 1);
        outlineCandidateCell(g, f, y);
        paintCellsThatNoLongerMatter(g, f, y, crucialCell);
        drawGrammarMarks(g, f, me, candidate, tableau.candidates[winner], crucialCell, isOptimal, y);
        y -= layout.rowHeight;
    }
    f.outline(g);
}

namespace {

// ---- OTMulti ----

/// The winners of a tableau of one or two forms: the candidate that holds both, and with both forms also the
/// candidates that hold only form 1 and only form 2, with the numbers of candidates that tie with each.
struct MultiWinners {
    const OTMulti &me;
    std::string_view form1, form2;
    bool bidirectional;
    long winner, winner1 = 0, winner2 = 0;
    long numberOfOptimal = 0, numberOfOptimal1 = 0, numberOfOptimal2 = 0;

    MultiWinners(const OTMulti &grammar, std::string_view form1_, std::string_view form2_, long winner_)
        : me(grammar), form1(form1_), form2(form2_), bidirectional(!form1.empty() && !form2.empty()), winner(winner_) {
        if (bidirectional) {
            winner1 = OTMulti_getWinner(me, form1, "");
            winner2 = OTMulti_getWinner(me, form2, "");
        }
        for (long icand = 1; icand <= me.numberOfCandidates; icand++) {
            numberOfOptimal += isOptimal(icand);
            numberOfOptimal1 += isOptimal1(icand);
            numberOfOptimal2 += isOptimal2(icand);
        }
    }
    bool tiesWith(long icand, long other) const {
        return other != 0 && OTMulti_compareCandidates(me, icand, other) == 0;
    }
    // A row competes for a winner only when it holds that winner's forms.
    bool isOptimal(long icand) const {
        return OTMulti_candidateMatches(me, icand, form1, form2) && tiesWith(icand, winner);
    }
    bool isOptimal1(long icand) const {
        return bidirectional && OTMulti_candidateMatches(me, icand, form1, "") && tiesWith(icand, winner1);
    }
    bool isOptimal2(long icand) const {
        return bidirectional && OTMulti_candidateMatches(me, icand, form2, "") && tiesWith(icand, winner2);
    }
    /// The rows are the candidates that hold either form (all of them when there is none).
    bool isShown(long icand) const {
        if (form1.empty() && form2.empty())
            return true;
        const std::string_view text = me.textOf(icand);
        return (!form1.empty() && text.find(form1) != std::string_view::npos) ||
               (!form2.empty() && text.find(form2) != std::string_view::npos);
    }
};

void drawNoMatchingCandidates(Graphics &g) {
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_text(g, 0.0, 0.5, "(no matching candidates)");
}

/// The fingers of one row: for both forms (a double arrow when there are two), for form 1 and, turned, for form 2.
void drawMultiFingers(Graphics &g, const Frame &f, const MultiWinners &w, long icand, double yText) {
    const Layout &layout = f.layout;
    if (w.isOptimal(icand)) {
        if (w.bidirectional)
            drawFinger(g, layout, f.left + layout.margin, yText, "\\Vr", 1.2, w.numberOfOptimal > 1);
        else
            drawFinger(g, layout, f.left + layout.margin, yText, "\\pf", 1.5, w.numberOfOptimal > 1);
    }
    if (w.isOptimal1(icand))
        drawFinger(g, layout, f.left + layout.margin + layout.fingerWidth, yText, "\\pf", 1.5, w.numberOfOptimal1 > 1);
    if (w.isOptimal2(icand))
        drawFinger(g, layout, f.left + layout.margin + 2.0 * layout.fingerWidth, yText, "\\pf", 1.5,
                   w.numberOfOptimal2 > 1, Graphics_HorizontalAlignment::RIGHT, 180.0);
}

/// A cell of a row: with one form the fatal "!" at a loser's crucial cell; with two forms arrows that show in which
/// direction a candidate that wins for one form only would move the learner.
std::string multiCellText(const MultiWinners &w, long icand, long rank, long crucialCell) {
    const OTMulti &me = w.me;
    const long constraintNumber = me.index[rank];
    const int marks = me.candidates[icand].marks[constraintNumber];
    const bool isOptimal = w.isOptimal(icand), isOptimal1 = w.isOptimal1(icand), isOptimal2 = w.isOptimal2(icand);
    if (!w.bidirectional && rank == crucialCell && !isOptimal)
        return fatalCell(me.candidates[w.winner].marks[constraintNumber], marks);
    std::string text = asterisks(marks);
    if (w.bidirectional && marks > 0) {
        if ((isOptimal1 || isOptimal2) && !isOptimal)
            text = "\\<-" + text;
        if (isOptimal) {
            if (!isOptimal1)
                text += "\\->";
            if (!isOptimal2)
                text += "\\->";
        }
    }
    return text;
}

}  // namespace

void OTMulti_drawTableau(const OTMulti &me, Graphics &g, std::string_view form1, std::string_view form2) {
    const long winner = OTMulti_getWinner(me, form1, form2);
    if (winner == 0) {
        Melder_clearError();
        drawNoMatchingCandidates(g);
        return;
    }
    const MultiWinners w(me, form1, form2, winner);
    long numberOfRows = 0;
    for (long icand = 1; icand <= me.numberOfCandidates; icand++)
        numberOfRows += w.isShown(icand);

    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    const Layout layout(g);
    double candidateWidth = Graphics_textWidth(g, form1) + Graphics_textWidth(g, form2);
    for (long icand = 1; icand <= me.numberOfCandidates; icand++)
        if (w.isShown(icand))
            candidateWidth = std::max(candidateWidth, Graphics_textWidth(g, me.textOf(icand)));
    candidateWidth += 3.0 * layout.margin + layout.fingerWidth * (w.bidirectional ? 3.0 : 1.0);
    const Frame f(g, layout, namesByRank(me), {}, candidateWidth, numberOfRows);
    f.outline(g);
    drawHeader(g, f, std::string(form1) + std::string(form2));

    double y = f.firstRow();
    for (long icand = 1; icand <= me.numberOfCandidates; icand++) {
        if (!w.isShown(icand))
            continue;
        const long crucialCell = OTMulti_getCrucialCell(me, icand, winner, w.numberOfOptimal, form1, form2);
        drawCandidateText(g, f, y, me.textOf(icand));
        drawMultiFingers(g, f, w, icand, y - layout.descent);
        outlineCandidateCell(g, f, y);
        if (!w.bidirectional)
            paintCellsThatNoLongerMatter(g, f, y, crucialCell);
        double x = f.firstColumn();
        for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
            drawCell(g, f, rank, x, y, multiCellText(w, icand, rank, crucialCell));
            x += f.width(rank);
        }
        y -= layout.rowHeight;
    }
    f.outline(g);
}

namespace {

/// The cell text of the spreadsheet: "!" at a loser's untied crucial cell, "=" before the marks of a loser in the
/// tie group where it loses.
std::string spreadsheetCell(const OTGrammar &me, long rank, long crucialCell, bool isOptimal, int marks,
                            int winnersMarks) {
    const OTConstraint &constraint = me.constraints[me.index[rank]];
    if (rank == crucialCell && !isOptimal && !constraint.tiedToTheLeft && !constraint.tiedToTheRight)
        return fatalCell(winnersMarks, marks);
    std::string text;
    if (!isOptimal && isInFatalTieGroup(me, rank, crucialCell))
        text = "=";
    return text + asterisks(marks);
}

std::string headerRows(const OTGrammar &me, bool twoLineHeader) {
    std::string text;
    for (long rank = 1; rank <= me.numberOfConstraints; rank++)
        text += "\t" + std::string(linesOf(me.constraints[me.index[rank]].name).first);
    text += "\n";
    if (twoLineHeader) {
        text += "\t";
        for (long rank = 1; rank <= me.numberOfConstraints; rank++)
            text += "\t" + std::string(linesOf(me.constraints[me.index[rank]].name).second);
        text += "\n";
    }
    return text;
}

}  // namespace

bool OTGrammar_writeToHeaderlessSpreadsheetFile(const OTGrammar &me, const MelderFile &file) {
    OutputFile output(file);
    if (!output)
        return false;
    bool twoLineHeader = false;
    for (const OTConstraint &constraint : me.constraints)
        twoLineHeader |= constraint.name.find('\n') != std::string::npos;
    const std::string header = headerRows(me, twoLineHeader);
    std::string text = "CONSTRAINTS\t" + header + "rankings\t";
    for (long rank = 1; rank <= me.numberOfConstraints; rank++)
        text += Melder_format("\t{:f}", me.constraints[me.index[rank]].ranking);
    text += "\ndisharmonies\t";
    for (long rank = 1; rank <= me.numberOfConstraints; rank++)
        text += Melder_format("\t{:f}", me.constraints[me.index[rank]].disharmony);
    text += "\n";
    for (long itab = 1; itab <= me.numberOfTableaus; itab++) {
        const OTGrammarTableau &tableau = me.tableaus[itab];
        const long winner = OTGrammar_getWinner(me, itab);
        const long numberOfOptimalCandidates = OTGrammar_getNumberOfOptimalCandidates(me, itab);
        text += std::string(static_cast<size_t>(me.numberOfConstraints), '\t');
        text += "\nINPUT\t" + tableau.input + header;
        for (long icand = 1; icand <= tableau.numberOfCandidates; icand++) {
            const OTCandidate &candidate = tableau.candidates[icand];
            const long crucialCell = OTGrammar_getCrucialCell(me, itab, icand, winner, numberOfOptimalCandidates);
            const bool isOptimal = OTGrammar_compareCandidates(me, itab, icand, itab, winner) == 0;
            text += isOptimal ? (numberOfOptimalCandidates > 1 ? "co-winner" : "winner") : "loser";
            text += "\t" + candidate.output;
            for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
                const long constraintNumber = me.index[rank];
                text += "\t" + spreadsheetCell(me, rank, crucialCell, isOptimal, candidate.marks[constraintNumber],
                                               tableau.candidates[winner].marks[constraintNumber]);
            }
            text += "\n";
        }
    }
    output.write(text);
    return output.commit();
}
