/*
 * Stores a grammar, checks it and prints its totals. Writing as text takes a route of its own: the
 * array ranges are compared with the counts, and then the whole layout is built as strings and
 * sent to the stream. Reading, and writing in another form, go field by field through one sequence
 * of visitor calls, in which a count comes before the array it belongs to. A grammar that was just
 * read is checked first and sorted after that.
 */
#include "OT/OTGrammar.h"

#include "OT/Rankings.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/oo/TextWriter.h"

#include <cstdio>

// Constant initialization makes both records ready before the dynamic initializers of other static
// objects run.
constinit const ClassRecord classOTGrammar = ClassRecord::of<OTGrammar, Data>();
constinit const ClassRecord classOTHistory = ClassRecord::of<OTHistory, TableOfReal>();

// The order matters: `writeText` puts the higher constraint before the lower one as well, so what
// it writes can be read back through these two calls.
void OTGrammarFixedRanking::visitFields(FieldVisitor &v) {
    v.i4("higher", higher);
    v.i4("lower", lower);
}

// Works in one pass. The text "\s{ab}", a newline and "c" become "ab c": the opening three
// characters are skipped by moving `i`, the brace is dropped and the newline turns into a blank.
// Every "}" disappears, also one that closes no "\s{"; other backslash sequences stay as they are.
// Near the end of the name `substr` gives a shorter piece, which simply does not match.
std::string OTGrammar_plainConstraintName(std::string_view name) {
    std::string plain;
    for (size_t i = 0; i < name.size(); i++) {
        if (name[i] == '\n')
            plain += ' ';
        else if (name.substr(i, 3) == "\\s{")
            i += 2;
        else if (name[i] != '}')
            plain += name[i];
    }
    return plain;
}

namespace {

// Subscripts from 1 up to each count without testing, so the caller must have compared the counts
// with the array ranges, as `visitFields` does.
void writeText(const OTGrammar &me, FILE *f) {
    // Each item begins with a newline instead of ending in one, so it closes the line on which the
    // stream stands.
    std::string text = Melder_format("\n{} constraints", me.numberOfConstraints);
    for (long icons = 1; icons <= me.numberOfConstraints; icons++) {
        const OTConstraint &constraint = me.constraints[icons];
        text += Melder_format("\nconstraint [{}]: {} {} {} ! {}", icons, TextWriter::quoted(constraint.name),
                              Melder_double17(constraint.ranking), Melder_double17(constraint.disharmony),
                              OTGrammar_plainConstraintName(constraint.name));
    }
    text += Melder_format("\n\n{} fixed rankings", me.numberOfFixedRankings);
    for (long irank = 1; irank <= me.numberOfFixedRankings; irank++)
        text += Melder_format("\n   {} {}", me.fixedRankings[irank].higher, me.fixedRankings[irank].lower);
    text += Melder_format("\n\n{} tableaus", me.numberOfTableaus);
    // The part before the tableaus goes out first; after that the buffer holds one tableau at a
    // time, however many there are.
    std::fwrite(text.data(), 1, text.size(), f);
    for (long itab = 1; itab <= me.numberOfTableaus; itab++) {
        const OTGrammarTableau &tableau = me.tableaus[itab];
        // An assignment, not an addition: the earlier text has already been written and would
        // otherwise appear twice.
        text =
            Melder_format("\ninput [{}]: {} {}", itab, TextWriter::quoted(tableau.input), tableau.numberOfCandidates);
        for (long icand = 1; icand <= tableau.numberOfCandidates; icand++) {
            const OTCandidate &candidate = tableau.candidates[icand];
            text += Melder_format("\n   candidate [{}]: {}", icand, TextWriter::quoted(candidate.output));
            for (long icons = 1; icons <= candidate.numberOfConstraints; icons++)
                text += Melder_format(" {}", candidate.marks[icons]);
        }
        std::fwrite(text.data(), 1, text.size(), f);
    }
}

/// The binary form stores marks in 16 bits; a larger mark would come back as another number.
bool marksFitInSixteenBits(const OTGrammar &me) {
    // The bounds are those of a signed 16-bit integer: 32767 fits, but 32768 would come back as
    // -32768. The first mark outside them ends the search.
    for (long itab = 1; itab <= me.numberOfTableaus; itab++)
        for (const OTCandidate &candidate : me.tableaus[itab].candidates)
            for (const int mark : candidate.marks)
                if (mark < -32768 || mark > 32767)
                    return Melder_error("Candidate \"{}\" has {} marks on one constraint, which a binary file cannot "
                                        "hold; save as a text file instead.",
                                        candidate.output, mark);
    return true;
}

}  // namespace

namespace {

// The count is visited before the candidates because it gives the range of their array. When it is
// below 1 the visit ends here and the candidates are not touched.
void visitTableau(FieldVisitor &v, OTGrammarTableau &tableau, long itab, const long &numberOfConstraints) {
    v.s2("input", tableau.input);
    if (!v.i4AtLeast("numberOfCandidates", tableau.numberOfCandidates, 1,
                     [itab] { Melder_error("No candidates in tableau {}.", itab); }))
        return;
    v.structs("candidates", tableau.candidates, 1, tableau.numberOfCandidates, [&](OTCandidate &candidate, long) {
        OTCandidate_visitFields(candidate, v, "output", numberOfConstraints);
    });
}

}  // namespace

void OTGrammar::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    // The text writer is recognized by its type, since only this visitor gets the separate layout;
    // a text reader continues below with the ordinary fields.
    if (auto *writer = dynamic_cast<TextWriter *>(&v)) {
        // `writeText` relies on these ranges: a count of 3 over an array of 2 tableaus would make
        // it subscript past the end. The outer arrays are tested before the loop below looks
        // inside the tableaus.
        if (!writer->holds("constraints", constraints.range(), {1, numberOfConstraints}) ||
            !writer->holds("fixedRankings", fixedRankings.range(), {1, numberOfFixedRankings}) ||
            !writer->holds("tableaus", tableaus.range(), {1, numberOfTableaus}))
            return;
        for (const OTGrammarTableau &tableau : tableaus) {
            if (!writer->holds("candidates", tableau.candidates.range(), {1, tableau.numberOfCandidates}))
                return;
            for (const OTCandidate &candidate : tableau.candidates)
                if (!writer->holds("marks", candidate.marks.range(), {1, candidate.numberOfConstraints}))
                    return;
        }
        return writeText(*this, writer->stream());
    }
    // Tested before the constraints, fixed rankings and tableaus are visited, so that a mark that
    // does not fit is found before any of them is written.
    if (v.form() == FieldVisitor::Form::binary && !v.isReading() && !marksFitInSixteenBits(*this))
        return v.fail();
    // The same fields in every other form; the text form holds no index, which the sort after reading makes.
    OTRankings_visitFields(*this, v);
    // Zero is allowed here, as a grammar can do without fixed rankings, whereas it needs at least
    // one tableau.
    if (!v.i4AtLeast("numberOfFixedRankings", numberOfFixedRankings, 0,
                     [this] { Melder_error("Number of fixed rankings ({}) negative.", numberOfFixedRankings); }))
        return;
    v.structs("fixedRankings", fixedRankings, numberOfFixedRankings);
    if (!v.i4AtLeast("numberOfTableaus", numberOfTableaus, 1, [] { Melder_error("No tableaus."); }))
        return;
    v.structs("tableaus", tableaus, 1, numberOfTableaus,
              [&](OTGrammarTableau &tableau, long itab) { visitTableau(v, tableau, itab, numberOfConstraints); });
    // What was read becomes subscripts at once: the sort runs only over a grammar that holds together.
    if (v.isReading() && !v.failed()) {
        if (!isConsistent())
            return v.fail();
        OTRankings_sortAsSaved(*this);
    }
}

// The checks build on each other: the rankings come first because the later tests measure against
// `numberOfConstraints`, and each array range is compared with its count before the loop that
// subscripts it. The first disagreement is reported and ends the check.
bool OTGrammar::isConsistent() const {
    if (!Data::isConsistent() || !OTRankings_isConsistent(*this))
        return false;
    if (numberOfFixedRankings < 0 || fixedRankings.size() != numberOfFixedRankings)
        return Melder_error("The number of fixed rankings does not agree.");
    for (long irank = 1; irank <= numberOfFixedRankings; irank++) {
        const OTGrammarFixedRanking &fixedRanking = fixedRankings[irank];
        // With 5 constraints, both 0 and 6 are refused. Only the range of the two numbers is
        // tested, not whether the fixed rankings agree with one another.
        if (fixedRanking.higher < 1 || fixedRanking.higher > numberOfConstraints || fixedRanking.lower < 1 ||
            fixedRanking.lower > numberOfConstraints)
            return Melder_error("Fixed ranking {} ({} above {}) names a constraint that does not exist.", irank,
                                fixedRanking.higher, fixedRanking.lower);
    }
    if (numberOfTableaus < 1)
        return Melder_error("No tableaus.");
    if (tableaus.range() != IndexRange{1, numberOfTableaus})
        return Melder_error("The number of tableaus does not agree.");
    for (long itab = 1; itab <= numberOfTableaus; itab++) {
        const OTGrammarTableau &tableau = tableaus[itab];
        if (tableau.numberOfCandidates < 1)
            return Melder_error("No candidates in tableau {}.", itab);
        if (tableau.candidates.range() != IndexRange{1, tableau.numberOfCandidates})
            return Melder_error("The number of candidates of tableau {} does not agree.", itab);
        for (long icand = 1; icand <= tableau.numberOfCandidates; icand++) {
            const OTCandidate &candidate = tableau.candidates[icand];
            if (!OTCandidate_fits(candidate, numberOfConstraints))
                return Melder_error("Candidate {} of tableau {} has {} marks instead of {}.", icand, itab,
                                    candidate.marks.size(), numberOfConstraints);
        }
    }
    return true;
}

// The violations are the sum of the marks, not the number of cells that are not zero: a candidate
// with marks 0, 2 and 1 adds 3.
void OTGrammar::info() const {
    Data::info();
    long numberOfCandidates = 0, numberOfViolations = 0;
    for (const OTGrammarTableau &tableau : tableaus) {
        numberOfCandidates += tableau.numberOfCandidates;
        for (const OTCandidate &candidate : tableau.candidates)
            for (const int mark : candidate.marks)
                numberOfViolations += mark;
    }
    MelderInfo_writeLine("Number of constraints: {}", numberOfConstraints);
    MelderInfo_writeLine("Number of tableaus: {}", numberOfTableaus);
    MelderInfo_writeLine("Number of candidates: {}", numberOfCandidates);
    MelderInfo_writeLine("Number of violation marks: {}", numberOfViolations);
    MelderInfo_close();
}
