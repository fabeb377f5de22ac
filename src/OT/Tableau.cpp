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
std::string fatalCell(int winnersMarks, int marks) {
    const int before = std::clamp(winnersMarks + 1, 0, std::max(marks, 0));
    return std::string(static_cast<size_t>(before), '*') + "!" + std::string(static_cast<size_t>(marks - before), '*');
}

std::string asterisks(int marks) {
    return std::string(static_cast<size_t>(std::max(marks, 0)), '*');
}

/// Whether the constraint at this rank lies in the tie group of the constraint at the crucial rank.
bool isInFatalTieGroup(const OTGrammar &me, long rank, long crucialCell) {
    const OTGrammarConstraint &constraint = me.constraints[me.index[rank]];
    return (constraint.tiedToTheLeft || constraint.tiedToTheRight) && crucialCell > 0 &&
           constraint.disharmony == me.constraints[me.index[crucialCell]].disharmony;
}

void drawFinger(Graphics &g, const Layout &layout, double x, double y, const char *symbol, double relativeSize,
                bool red, Graphics_HorizontalAlignment alignment = Graphics_HorizontalAlignment::LEFT,
                double rotation = 0.0) {
    Graphics_setTextAlignment(g, alignment, Graphics_VerticalAlignment::HALF);
    Graphics_setFontSize(g, static_cast<int>(std::lround(relativeSize * layout.fontSize)));
    if (red)
        Graphics_setColour(g, Graphics_RED);
    if (rotation != 0.0)
        Graphics_setTextRotation(g, rotation);
    Graphics_text(g, x, y - Graphics_verticalMmToWc(g, layout.fontSize / 12.0), symbol);
    if (rotation != 0.0)
        Graphics_setTextRotation(g, 0.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_setFontSize(g, static_cast<int>(layout.fontSize));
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
        int sum = marks[me.index[rank]], winnersSum = winnersMarks[me.index[rank]];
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
    bool twoLineHeader = false;
    for (const OTGrammarConstraint &constraint : me.constraints)
        twoLineHeader |= constraint.name.find('\n') != std::string::npos;
    const double headerHeight = layout.rowHeight * (twoLineHeader ? 1.6 : 1.0);
    double candidateWidth = Graphics_textWidth(g, tableau.input);
    for (long icand = 1; icand <= tableau.numberOfCandidates; icand++) {
        double width = Graphics_textWidth(g, tableau.candidates[icand].output);
        if (OTGrammar_compareCandidates(me, itab, icand, itab, winner) == 0)
            width += layout.fingerWidth;
        candidateWidth = std::max(candidateWidth, width);
    }
    candidateWidth += 3.0 * layout.margin;
    std::vector<double> widths(static_cast<size_t>(me.numberOfConstraints) + 1);
    double totalWidth = 0.0;
    for (long rank = 1; rank <= me.numberOfConstraints; rank++)
        totalWidth += widths[static_cast<size_t>(rank)] =
            constraintWidth(g, layout, me.constraints[me.index[rank]].name);

    const double left = layout.doubleLineDx, top = 1.0 - layout.doubleLineDy;
    const double right = 2.0 * layout.doubleLineDx + candidateWidth + totalWidth;
    const double bottom =
        top - headerHeight - layout.doubleLineDy - static_cast<double>(tableau.numberOfCandidates) * layout.rowHeight;
    Graphics_rectangle(g, left, right, bottom, top);

    // The header: the input, then the constraint names in ranking order.
    Graphics_rectangle(g, left, left + candidateWidth, top - headerHeight, top);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, left + 0.5 * candidateWidth, top - 0.5 * headerHeight, tableau.input);
    double x = left + candidateWidth + layout.doubleLineDx;
    for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
        const OTGrammarConstraint &constraint = me.constraints[me.index[rank]];
        const double width = widths[static_cast<size_t>(rank)];
        drawConstraintName(g, x, width, top, headerHeight, constraint.name);
        verticalLine(g, x, top - headerHeight, top, constraint.tiedToTheLeft);
        Graphics_line(g, x, top - headerHeight, x + width, top - headerHeight);
        x += width;
    }

    // One row per candidate.
    double y = top - headerHeight - layout.doubleLineDy;
    for (long icand = 1; icand <= tableau.numberOfCandidates; icand++) {
        const OTGrammarCandidate &candidate = tableau.candidates[icand];
        const long crucialCell = OTGrammar_getCrucialCell(me, itab, icand, winner, numberOfOptimalCandidates);
        const bool isOptimal = OTGrammar_compareCandidates(me, itab, icand, itab, winner) == 0;
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, left + candidateWidth - layout.margin, y - layout.descent, candidate.output);
        if (isOptimal)
            drawFinger(g, layout, left + layout.margin, y - layout.descent, "\\pf", 1.5, numberOfOptimalCandidates > 1);
        Graphics_rectangle(g, left, left + candidateWidth, y - layout.rowHeight, y);
        x = left + candidateWidth + layout.doubleLineDx;
        Graphics_setGrey(g, 0.9);
        for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
            const double width = widths[static_cast<size_t>(rank)];
            if (rank > crucialCell)
                Graphics_paintRectangle(g, x, x + width, y - layout.rowHeight, y);
            x += width;
        }
        Graphics_setColour(g, Graphics_BLACK);
        x = left + candidateWidth + layout.doubleLineDx;
        const Array<int> &winnersMarks = tableau.candidates[winner].marks;
        for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
            const long constraintNumber = me.index[rank];
            const OTGrammarConstraint &constraint = me.constraints[constraintNumber];
            const double width = widths[static_cast<size_t>(rank)];
            const int marks = candidate.marks[constraintNumber];
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
            if (rank == crucialCell && !isOptimal && !constraint.tiedToTheLeft && !constraint.tiedToTheRight) {
                Graphics_text(g, x + 0.5 * width, y - layout.descent, fatalCell(winnersMarks[constraintNumber], marks));
            } else {
                const bool red = !isOptimal && isInFatalTieGroup(me, rank, crucialCell);
                if (red)
                    Graphics_setColour(g, Graphics_RED);
                Graphics_text(g, x + 0.5 * width, y - layout.descent, asterisks(marks));
                if (red)
                    Graphics_setColour(g, Graphics_BLACK);
            }
            verticalLine(g, x, y - layout.rowHeight, y, constraint.tiedToTheLeft);
            Graphics_line(g, x, y, x + width, y);
            x += width;
        }
        y -= layout.rowHeight;
    }
    Graphics_rectangle(g, left, right, bottom, top);
}

void OTMulti_drawTableau(const OTMulti &me, Graphics &g, std::string_view form1, std::string_view form2) {
    const long winner = OTMulti_getWinner(me, form1, form2);
    if (winner == 0) {
        Melder_clearError();
        Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
        Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);
        Graphics_text(g, 0.0, 0.5, "(no matching candidates)");
        return;
    }
    const bool bidirectional = !form1.empty() && !form2.empty();
    long winner1 = 0, winner2 = 0;
    if (bidirectional) {
        winner1 = OTMulti_getWinner(me, form1, "");
        winner2 = OTMulti_getWinner(me, form2, "");
    }
    auto tiesWith = [&](long icand, long other) {
        return other != 0 && OTMulti_compareCandidates(me, icand, other) == 0;
    };
    auto isShown = [&](long icand) {
        if (form1.empty() && form2.empty())
            return true;
        const std::string_view text = me.textOf(icand);
        return (!form1.empty() && text.find(form1) != std::string_view::npos) ||
               (!form2.empty() && text.find(form2) != std::string_view::npos);
    };
    long numberOfOptimal = 0, numberOfOptimal1 = 0, numberOfOptimal2 = 0, numberOfRows = 0;
    for (long icand = 1; icand <= me.numberOfCandidates; icand++) {
        if (OTMulti_candidateMatches(me, icand, form1, form2) && tiesWith(icand, winner))
            numberOfOptimal++;
        if (bidirectional && OTMulti_candidateMatches(me, icand, form1, "") && tiesWith(icand, winner1))
            numberOfOptimal1++;
        if (bidirectional && OTMulti_candidateMatches(me, icand, form2, "") && tiesWith(icand, winner2))
            numberOfOptimal2++;
        if (isShown(icand))
            numberOfRows++;
    }

    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    const Layout layout(g);
    bool twoLineHeader = false;
    for (const OTConstraint &constraint : me.constraints)
        twoLineHeader |= constraint.name && constraint.name->find('\n') != std::string::npos;
    const double headerHeight = layout.rowHeight * (twoLineHeader ? 1.6 : 1.0);
    const std::string header = std::string(form1) + std::string(form2);
    double candidateWidth = Graphics_textWidth(g, form1) + Graphics_textWidth(g, form2);
    for (long icand = 1; icand <= me.numberOfCandidates; icand++)
        if (isShown(icand))
            candidateWidth = std::max(candidateWidth, Graphics_textWidth(g, me.textOf(icand)));
    candidateWidth += 3.0 * layout.margin + layout.fingerWidth * (bidirectional ? 3.0 : 1.0);
    std::vector<double> widths(static_cast<size_t>(me.numberOfConstraints) + 1);
    double totalWidth = 0.0;
    for (long rank = 1; rank <= me.numberOfConstraints; rank++)
        totalWidth += widths[static_cast<size_t>(rank)] = constraintWidth(g, layout, me.nameOf(me.index[rank]));

    const double left = layout.doubleLineDx, top = 1.0 - layout.doubleLineDy;
    const double right = 2.0 * layout.doubleLineDx + candidateWidth + totalWidth;
    const double bottom =
        top - headerHeight - layout.doubleLineDy - static_cast<double>(numberOfRows) * layout.rowHeight;
    Graphics_rectangle(g, left, right, bottom, top);
    Graphics_rectangle(g, left, left + candidateWidth, top - headerHeight, top);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_text(g, left + 0.5 * candidateWidth, top - 0.5 * headerHeight, header);
    double x = left + candidateWidth + layout.doubleLineDx;
    for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
        const double width = widths[static_cast<size_t>(rank)];
        drawConstraintName(g, x, width, top, headerHeight, me.nameOf(me.index[rank]));
        Graphics_line(g, x, top - headerHeight, x, top);
        Graphics_line(g, x, top - headerHeight, x + width, top - headerHeight);
        x += width;
    }

    double y = top - headerHeight - layout.doubleLineDy;
    const Array<int> &winnersMarks = me.candidates[winner].marks;
    for (long icand = 1; icand <= me.numberOfCandidates; icand++) {
        if (!isShown(icand))
            continue;
        const OTCandidate &candidate = me.candidates[icand];
        const long crucialCell = OTMulti_getCrucialCell(me, icand, winner, numberOfOptimal, form1, form2);
        // A row competes for a winner only when it holds that winner's forms.
        const bool isOptimal = OTMulti_candidateMatches(me, icand, form1, form2) && tiesWith(icand, winner);
        const bool isOptimal1 =
            bidirectional && OTMulti_candidateMatches(me, icand, form1, "") && tiesWith(icand, winner1);
        const bool isOptimal2 =
            bidirectional && OTMulti_candidateMatches(me, icand, form2, "") && tiesWith(icand, winner2);
        const double yText = y - layout.descent;
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
        Graphics_text(g, left + candidateWidth - layout.margin, yText, me.textOf(icand));
        if (isOptimal) {
            if (bidirectional)
                drawFinger(g, layout, left + layout.margin, yText, "\\Vr", 1.2, numberOfOptimal > 1);
            else
                drawFinger(g, layout, left + layout.margin, yText, "\\pf", 1.5, numberOfOptimal > 1);
        }
        if (isOptimal1)
            drawFinger(g, layout, left + layout.margin + layout.fingerWidth, yText, "\\pf", 1.5, numberOfOptimal1 > 1);
        if (isOptimal2)
            drawFinger(g, layout, left + layout.margin + 2.0 * layout.fingerWidth, yText, "\\pf", 1.5,
                       numberOfOptimal2 > 1, Graphics_HorizontalAlignment::RIGHT, 180.0);
        Graphics_rectangle(g, left, left + candidateWidth, y - layout.rowHeight, y);
        x = left + candidateWidth + layout.doubleLineDx;
        if (!bidirectional) {
            Graphics_setGrey(g, 0.9);
            for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
                const double width = widths[static_cast<size_t>(rank)];
                if (rank > crucialCell)
                    Graphics_paintRectangle(g, x, x + width, y - layout.rowHeight, y);
                x += width;
            }
            Graphics_setColour(g, Graphics_BLACK);
            x = left + candidateWidth + layout.doubleLineDx;
        }
        for (long rank = 1; rank <= me.numberOfConstraints; rank++) {
            const long constraintNumber = me.index[rank];
            const double width = widths[static_cast<size_t>(rank)];
            const int marks = candidate.marks[constraintNumber];
            std::string text;
            if (!bidirectional && rank == crucialCell && !isOptimal) {
                text = fatalCell(winnersMarks[constraintNumber], marks);
            } else {
                text = asterisks(marks);
                if (bidirectional && marks > 0) {
                    if ((isOptimal1 || isOptimal2) && !isOptimal)
                        text = "\\<-" + text;
                    if (isOptimal) {
                        if (!isOptimal1)
                            text += "\\->";
                        if (!isOptimal2)
                            text += "\\->";
                    }
                }
            }
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
            Graphics_text(g, x + 0.5 * width, yText, text);
            Graphics_line(g, x, y - layout.rowHeight, x, y);
            Graphics_line(g, x, y, x + width, y);
            x += width;
        }
        y -= layout.rowHeight;
    }
    Graphics_rectangle(g, left, right, bottom, top);
}

namespace {

/// The cell text of the spreadsheet: "!" at a loser's untied crucial cell, "=" before the marks of a loser in the
/// tie group where it loses.
std::string spreadsheetCell(const OTGrammar &me, long rank, long crucialCell, bool isOptimal, int marks,
                            int winnersMarks) {
    const OTGrammarConstraint &constraint = me.constraints[me.index[rank]];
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
    for (const OTGrammarConstraint &constraint : me.constraints)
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
            const OTGrammarCandidate &candidate = tableau.candidates[icand];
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
