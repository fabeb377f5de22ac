#include "OT/OTGrammar.h"

#include "OT/Rankings.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/oo/TextWriter.h"

#include <climits>
#include <cmath>
#include <cstdio>

constinit const ClassRecord classOTGrammar = ClassRecord::of<OTGrammar, Data>();
constinit const ClassRecord classOTHistory = ClassRecord::of<OTHistory, TableOfReal>();

void OTGrammarConstraint::visitFields(FieldVisitor &v) {
    v.s2("name", name);
    v.r8("ranking", ranking);
    v.r8("disharmony", disharmony);
    if (v.form() == FieldVisitor::Form::none) {  // the files leave the tie flags to the sort after reading
        v.i1("tiedToTheLeft", tiedToTheLeft);
        v.i1("tiedToTheRight", tiedToTheRight);
    }
}

void OTGrammarFixedRanking::visitFields(FieldVisitor &v) {
    v.i4("higher", higher);
    v.i4("lower", lower);
}

void OTGrammarCandidate::visitFields(FieldVisitor &v) {
    v.s2("output", output);
    v.i4("numberOfConstraints", numberOfConstraints);
    v.vector("marks", marks, 1, numberOfConstraints);
}

void OTGrammarTableau::visitFields(FieldVisitor &v) {
    v.s2("input", input);
    v.i4("numberOfCandidates", numberOfCandidates);
    v.structs("candidates", candidates, numberOfCandidates);
}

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

/// All digits; what is not finite as undefined, as every text form writes it.
std::string realText(double value) {
    return std::isfinite(value) ? Melder_format("{:.17g}", value) : Melder_double(NUMundefined);
}

void writeText(const OTGrammar &me, FILE *f) {
    std::string text = Melder_format("\n{} constraints", me.numberOfConstraints);
    for (long icons = 1; icons <= me.numberOfConstraints; icons++) {
        const OTGrammarConstraint &constraint = me.constraints[icons];
        text += Melder_format("\nconstraint [{}]: {} {} {} ! {}", icons, TextWriter::quoted(constraint.name),
                              realText(constraint.ranking), realText(constraint.disharmony),
                              OTGrammar_plainConstraintName(constraint.name));
    }
    text += Melder_format("\n\n{} fixed rankings", me.numberOfFixedRankings);
    for (long irank = 1; irank <= me.numberOfFixedRankings; irank++)
        text += Melder_format("\n   {} {}", me.fixedRankings[irank].higher, me.fixedRankings[irank].lower);
    text += Melder_format("\n\n{} tableaus", me.numberOfTableaus);
    std::fwrite(text.data(), 1, text.size(), f);
    for (long itab = 1; itab <= me.numberOfTableaus; itab++) {
        const OTGrammarTableau &tableau = me.tableaus[itab];
        text =
            Melder_format("\ninput [{}]: {} {}", itab, TextWriter::quoted(tableau.input), tableau.numberOfCandidates);
        for (long icand = 1; icand <= tableau.numberOfCandidates; icand++) {
            const OTGrammarCandidate &candidate = tableau.candidates[icand];
            text += Melder_format("\n   candidate [{}]: {}", icand, TextWriter::quoted(candidate.output));
            for (long icons = 1; icons <= candidate.numberOfConstraints; icons++)
                text += Melder_format(" {}", candidate.marks[icons]);
        }
        std::fwrite(text.data(), 1, text.size(), f);
    }
}

/// Reads a count; one below `minimum` fails the reading after the message of `tooFew`. False when the reading failed.
template <class Message>
bool readCount(FieldVisitor &v, const char *name, long &count, long minimum, Message tooFew) {
    v.i4(name, count);
    if (v.failed())
        return false;
    if (count < minimum) {
        tooFew();
        v.fail();
        return false;
    }
    return true;
}

/// Element by element, so that a count from a damaged file makes nothing large before its elements are there.
void readText(OTGrammar &me, FieldVisitor &v) {
    if (!readCount(v, "numberOfConstraints", me.numberOfConstraints, 1, [] { Melder_error("No constraints."); }))
        return;
    me.constraints = Array<OTGrammarConstraint>();
    for (long icons = 1; icons <= me.numberOfConstraints && !v.failed(); icons++) {
        OTGrammarConstraint constraint;
        v.s2("name", constraint.name);
        v.r8("ranking", constraint.ranking);
        v.r8("disharmony", constraint.disharmony);
        me.constraints.append(std::move(constraint));
    }
    if (!readCount(v, "numberOfFixedRankings", me.numberOfFixedRankings, 0,
                   [&] { Melder_error("Number of fixed rankings ({}) negative.", me.numberOfFixedRankings); }))
        return;
    me.fixedRankings = Array<OTGrammarFixedRanking>();
    for (long irank = 1; irank <= me.numberOfFixedRankings && !v.failed(); irank++) {
        OTGrammarFixedRanking fixedRanking;
        v.i4("higher", fixedRanking.higher);
        v.i4("lower", fixedRanking.lower);
        me.fixedRankings.append(fixedRanking);
    }
    if (!readCount(v, "numberOfTableaus", me.numberOfTableaus, 1, [] { Melder_error("No tableaus."); }))
        return;
    me.tableaus = Array<OTGrammarTableau>();
    for (long itab = 1; itab <= me.numberOfTableaus && !v.failed(); itab++) {
        OTGrammarTableau tableau;
        v.s2("input", tableau.input);
        if (!readCount(v, "numberOfCandidates", tableau.numberOfCandidates, 1,
                       [itab] { Melder_error("No candidates in tableau {}.", itab); }))
            return;
        for (long icand = 1; icand <= tableau.numberOfCandidates && !v.failed(); icand++) {
            OTGrammarCandidate candidate;
            v.s2("output", candidate.output);
            candidate.numberOfConstraints = me.numberOfConstraints;
            candidate.marks = Array<int>(me.numberOfConstraints);
            for (long icons = 1; icons <= me.numberOfConstraints && !v.failed(); icons++) {
                long mark = 0;
                v.integer({"marks", icons}, mark, FieldType::long_);  // the text form is not limited to 16 bits
                if (mark < INT_MIN || mark > INT_MAX) {
                    Melder_error("Mark {} of candidate {} of tableau {} out of range.", mark, icand, itab);
                    return v.fail();
                }
                candidate.marks[icons] = static_cast<int>(mark);
            }
            tableau.candidates.append(std::move(candidate));
        }
        me.tableaus.append(std::move(tableau));
    }
    if (!v.failed())
        OTRankings_renumber(me);
}

/// The binary form stores marks in 16 bits; a larger mark would come back as another number.
bool marksFitInSixteenBits(const OTGrammar &me) {
    for (long itab = 1; itab <= me.numberOfTableaus; itab++)
        for (const OTGrammarCandidate &candidate : me.tableaus[itab].candidates)
            for (const int mark : candidate.marks)
                if (mark < -32768 || mark > 32767)
                    return Melder_error("Candidate \"{}\" has {} marks on one constraint, which a binary file cannot "
                                        "hold; save as a text file instead.",
                                        candidate.output, mark);
    return true;
}

}  // namespace

void OTGrammar::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    if (v.form() == FieldVisitor::Form::text && v.isReading()) {
        readText(*this, v);
    } else if (auto *writer = dynamic_cast<TextWriter *>(&v)) {
        if (!writer->holds("constraints", constraints.range(), {1, numberOfConstraints}) ||
            !writer->holds("fixedRankings", fixedRankings.range(), {1, numberOfFixedRankings}) ||
            !writer->holds("tableaus", tableaus.range(), {1, numberOfTableaus}))
            return;
        for (const OTGrammarTableau &tableau : tableaus) {
            if (!writer->holds("candidates", tableau.candidates.range(), {1, tableau.numberOfCandidates}))
                return;
            for (const OTGrammarCandidate &candidate : tableau.candidates)
                if (!writer->holds("marks", candidate.marks.range(), {1, candidate.numberOfConstraints}))
                    return;
        }
        writeText(*this, writer->stream());
    } else {
        if (v.form() == FieldVisitor::Form::binary && !v.isReading() && !marksFitInSixteenBits(*this))
            return v.fail();
        v.i4("numberOfConstraints", numberOfConstraints);
        v.structs("constraints", constraints, numberOfConstraints);
        v.vector("index", index, 1, numberOfConstraints);
        v.i4("numberOfFixedRankings", numberOfFixedRankings);
        v.structs("fixedRankings", fixedRankings, numberOfFixedRankings);
        v.i4("numberOfTableaus", numberOfTableaus);
        v.structs("tableaus", tableaus, numberOfTableaus);
    }
    // What was read becomes subscripts at once: the sort runs only over a grammar that holds together.
    if (v.isReading() && !v.failed()) {
        if (!isConsistent())
            return v.fail();
        OTRankings_sortAsSaved(*this, OTGrammar_sort);
    }
}

bool OTGrammar::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    if (numberOfConstraints < 1)
        return Melder_error("No constraints.");
    if (constraints.range() != IndexRange{1, numberOfConstraints} ||
        index.range() != IndexRange{1, numberOfConstraints})
        return Melder_error("The numbers of constraints do not agree.");
    std::vector<char> seen(static_cast<size_t>(numberOfConstraints) + 1, 0);
    for (long i = 1; i <= numberOfConstraints; i++) {
        const long icons = index[i];
        if (icons < 1 || icons > numberOfConstraints || seen[static_cast<size_t>(icons)])
            return Melder_error("The ranking order is not a permutation of the constraints (position {} holds {}).", i,
                                icons);
        seen[static_cast<size_t>(icons)] = 1;
    }
    if (numberOfFixedRankings < 0 || fixedRankings.size() != numberOfFixedRankings)
        return Melder_error("The number of fixed rankings does not agree.");
    for (long irank = 1; irank <= numberOfFixedRankings; irank++) {
        const OTGrammarFixedRanking &fixedRanking = fixedRankings[irank];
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
            const OTGrammarCandidate &candidate = tableau.candidates[icand];
            if (candidate.numberOfConstraints != numberOfConstraints ||
                candidate.marks.range() != IndexRange{1, numberOfConstraints})
                return Melder_error("Candidate {} of tableau {} has {} marks instead of {}.", icand, itab,
                                    candidate.marks.size(), numberOfConstraints);
        }
    }
    return true;
}

void OTGrammar::info() const {
    Data::info();
    long numberOfCandidates = 0, numberOfViolations = 0;
    for (const OTGrammarTableau &tableau : tableaus) {
        numberOfCandidates += tableau.numberOfCandidates;
        for (const OTGrammarCandidate &candidate : tableau.candidates)
            for (const int mark : candidate.marks)
                numberOfViolations += mark;
    }
    MelderInfo_writeLine("Number of constraints: {}", numberOfConstraints);
    MelderInfo_writeLine("Number of tableaus: {}", numberOfTableaus);
    MelderInfo_writeLine("Number of candidates: {}", numberOfCandidates);
    MelderInfo_writeLine("Number of violation marks: {}", numberOfViolations);
    MelderInfo_close();
}

void OTGrammar_sort(OTGrammar &me) {
    const long n = me.numberOfConstraints;
    for (long i = 1; i < n; i++) {
        long best = i;
        for (long j = i + 1; j <= n; j++) {
            const OTGrammarConstraint &candidate = me.constraints[me.index[j]];
            const OTGrammarConstraint &current = me.constraints[me.index[best]];
            if (candidate.disharmony > current.disharmony ||
                (candidate.disharmony == current.disharmony && candidate.name < current.name))
                best = j;
        }
        std::swap(me.index[i], me.index[best]);
    }
    for (long i = 1; i <= n; i++) {
        OTGrammarConstraint &constraint = me.constraints[me.index[i]];
        constraint.tiedToTheLeft = i > 1 && me.constraints[me.index[i - 1]].disharmony == constraint.disharmony;
        constraint.tiedToTheRight = i < n && me.constraints[me.index[i + 1]].disharmony == constraint.disharmony;
    }
}
