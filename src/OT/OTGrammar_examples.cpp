// The small built-in grammars of the tutorial: syllable structure, nasal place assimilation, tongue-root harmony.

#include "OT/OTGrammar_build.h"

#include "sys/melder/Error.h"
#include "sys/num/Random.h"

// Builds grammars out of plain lists and returns them ready for use. The creators write their
// constraints, candidates and violation marks as literals or work them out in loops, wrap them
// with the candidate and tableau helpers, and hand everything to one assembling function. That
// function moves the lists into arrays counted from 1, starts the index in the order given and
// evaluates once without noise. Marks and fixed rankings point at constraints by position, so the
// order of a constraint list is part of its meaning.
Owned<OTGrammar> OTGrammar_createFromParts(std::vector<std::pair<std::string, double>> constraints,
                                           std::vector<OTGrammarFixedRanking> fixedRankings,
                                           std::vector<OTGrammarTableau> tableaus) {
    auto me = Thing_new<OTGrammar>();
    me->numberOfConstraints = static_cast<long>(constraints.size());
    me->constraints = Array<OTConstraint>(me->numberOfConstraints);
    me->index = Array<long>(me->numberOfConstraints);
    for (long icons = 1; icons <= me->numberOfConstraints; icons++) {
        auto &[name, ranking] = constraints[static_cast<size_t>(icons - 1)];
        me->constraints[icons].name = std::move(name);
        me->constraints[icons].ranking = ranking;
        me->index[icons] = icons;
    }
    me->numberOfFixedRankings = static_cast<long>(fixedRankings.size());
    me->fixedRankings = Array<OTGrammarFixedRanking>::copyOf({fixedRankings.data(), me->numberOfFixedRankings});
    me->numberOfTableaus = static_cast<long>(tableaus.size());
    me->tableaus = Array<OTGrammarTableau>(me->numberOfTableaus);
    for (long itab = 1; itab <= me->numberOfTableaus; itab++)
        me->tableaus[itab] = std::move(tableaus[static_cast<size_t>(itab - 1)]);
    OTGrammar_newDisharmonies(*me, 0.0);
    return me;
}

// The marks are positional: {0, 1} means no violation of constraint 1 and one of constraint 2. The
// list must be as long as the constraint list of the grammar that the candidate goes into.
OTCandidate OTGrammar_candidate(std::string output, std::initializer_list<int> marks) {
    OTCandidate candidate;
    candidate.output = std::move(output);
    candidate.marks = Array<int>::of(marks);
    candidate.numberOfConstraints = candidate.marks.size();
    return candidate;
}

OTGrammarTableau OTGrammar_tableau(std::string input, std::vector<OTCandidate> candidates) {
    OTGrammarTableau tableau;
    tableau.input = std::move(input);
    tableau.numberOfCandidates = static_cast<long>(candidates.size());
    tableau.candidates = Array<OTCandidate>(tableau.numberOfCandidates);
    for (long icand = 1; icand <= tableau.numberOfCandidates; icand++)
        tableau.candidates[icand] = std::move(candidates[static_cast<size_t>(icand - 1)]);
    return tableau;
}

// With 100 above 90 and no noise, "pat" surfaces as "pa", whose single mark is on the lower
// constraint. The input "pa" has one candidate, so it cannot go wrong.
Owned<OTGrammar> OTGrammar_createNoCodaGrammar() {
    return OTGrammar_createFromParts(
        {{"N\\s{O}C\\s{ODA}", 100.0}, {"P\\s{ARSE}", 90.0}}, {},
        {OTGrammar_tableau("pat", {OTGrammar_candidate("pa", {0, 1}), OTGrammar_candidate("pat", {1, 0})}),
         OTGrammar_tableau("pa", {OTGrammar_candidate("pa", {0, 0})})});
}

// Without noise "at+ma" stays "atma" (102.7 is violated rather than 112) and "an+pa" becomes
// "ampa" (100 rather than 102.7). The second margin is only 2.7, so evaluation noise can reverse
// it far more easily than the first, which is 9.3.
Owned<OTGrammar> OTGrammar_createPlaceAssimilationGrammar() {
    return OTGrammar_createFromParts(
        {{"*G\\s{ESTURE}", 102.7}, {"*R\\s{EPLACE} (n, m)", 100.0}, {"*R\\s{EPLACE} (t, p)", 112.0}}, {},
        {OTGrammar_tableau("an+pa", {OTGrammar_candidate("anpa", {1, 0, 0}), OTGrammar_candidate("ampa", {0, 1, 0})}),
         OTGrammar_tableau("at+ma", {OTGrammar_candidate("atma", {1, 0, 0}), OTGrammar_candidate("apma", {0, 0, 1})})});
}

// The strings must match the inputs and outputs of the place assimilation grammar letter for
// letter, because learning finds tableaus and candidates by text.
Owned<PairDistribution> OTGrammar_createPlaceAssimilationDistribution() {
    auto me = PairDistribution_create();
    PairDistribution_add(*me, "at+ma", "atma", 100.0);
    PairDistribution_add(*me, "at+ma", "apma", 0.0);
    PairDistribution_add(*me, "an+pa", "anpa", 20.0);
    PairDistribution_add(*me, "an+pa", "ampa", 80.0);
    return me;
}

Owned<OTGrammar> OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints constraintSet,
                                                   OTGrammarTongueRootRanking ranking) {
    const bool nine = constraintSet == OTGrammarTongueRootConstraints::nine;
    // Later code uses these positions as numbers: 3 and 4 for the two parse constraints, 5 for the
    // contour. The four extra ones are added at the end, so the first five keep their numbers in
    // both sets.
    std::vector<std::pair<std::string, double>> constraints = {{"*[rtr / hi]", 100.0},
                                                               {"*[atr / lo]", 100.0},
                                                               {"P\\s{ARSE}\n(rtr)", 100.0},
                                                               {"P\\s{ARSE}\n(atr)", 100.0},
                                                               {"*G\\s{ESTURE}\n(contour)", 100.0}};
    if (nine)
        constraints.insert(
            constraints.end(),
            {{"*[rtr / mid]", 100.0}, {"*[rtr / lo]", 100.0}, {"*[atr / mid]", 100.0}, {"*[atr / hi]", 100.0}});
    if (ranking == OTGrammarTongueRootRanking::random) {
        for (auto &constraint : constraints)
            constraint.second = NUMrandomGauss(100.0, 10.0);
    } else if (ranking == OTGrammarTongueRootRanking::infant) {
        // Zero-based 2 and 3 are constraints 3 and 4, so faithfulness to the input starts 50 below
        // everything else.
        constraints[2].second = constraints[3].second = 50.0;
    } else if (ranking == OTGrammarTongueRootRanking::wolof) {
        // The smaller set uses only the first five values. The last four agree with the fixed
        // rankings below, for instance 100 over 0 over -10 for constraints 1, 6 and 7.
        const double wolof[] = {100.0, 10.0, 50.0, 20.0, 30.0, 0.0, -10.0, 0.0, -10.0};
        for (size_t icons = 0; icons < constraints.size(); icons++)
            constraints[icons].second = wolof[icons];
    }
    std::vector<OTGrammarFixedRanking> fixedRankings;
    // Two chains, 1 over 6 over 7 and 2 over 8 over 9. They name constraints that exist only in
    // the larger set.
    if (nine)
        fixedRankings = {{1, 6}, {6, 7}, {2, 8}, {8, 9}};
    // Vowels 0..2 have an advanced tongue root (high, mid, low), 3..5 a retracted one in the same order.
    static const char *const vowels[] = {"i", "e", "\\sw", "\\ic", "\\ep", "a"};
    const long numberOfConstraints = static_cast<long>(constraints.size());
    auto bannedBy = [nine](int vowel) {  // the constraint that bans a vowel, or 0
        // In the set of five only vowels 2 and 3 are banned. In the set of nine each vowel has
        // exactly one constraint against it.
        static const int five[] = {0, 0, 2, 1, 0, 0}, all[] = {9, 8, 2, 1, 6, 7};
        return nine ? all[vowel] : five[vowel];
    };
    std::vector<OTGrammarTableau> tableaus;
    for (int first = 0; first < 6; first++) {
        for (int second = 0; second < 6; second++) {
            std::vector<OTCandidate> candidates;
            for (int change = 0; change < 4; change++) {
                const bool changeFirst = change == 1 || change == 3, changeSecond = change >= 2;
                // Adding 3 modulo 6 flips the tongue root and keeps the height: vowel 1 becomes 4,
                // and 4 becomes 1.
                const int f = changeFirst ? (first + 3) % 6 : first, s = changeSecond ? (second + 3) % 6 : second;
                OTCandidate candidate;
                candidate.output = std::string(vowels[f]) + "t" + vowels[s];
                candidate.numberOfConstraints = numberOfConstraints;
                candidate.marks = Array<int>(numberOfConstraints);
                // The same vowel twice gives two marks on its constraint.
                for (const int vowel : {f, s})
                    if (const int icons = bannedBy(vowel))
                        candidate.marks[icons] += 1;
                if ((f < 3) != (s < 3))
                    candidate.marks[5] += 1;
                // The mark goes by the input vowel, whose value is lost. For first 0, second 4 and
                // change 1, the output vowels are 3 and 4, so the marks are one on constraint 1,
                // one on 4 and, with nine constraints, one on 6.
                if (changeFirst)
                    candidate.marks[first >= 3 ? 3 : 4] += 1;
                if (changeSecond)
                    candidate.marks[second >= 3 ? 3 : 4] += 1;
                candidates.push_back(std::move(candidate));
            }
            tableaus.push_back(
                OTGrammar_tableau(std::string(vowels[first]) + "t" + vowels[second], std::move(candidates)));
        }
    }
    return OTGrammar_createFromParts(std::move(constraints), std::move(fixedRankings), std::move(tableaus));
}
