// The grammar of metrical stress: every footing and stress pattern of words of two to seven syllables, with the
// constraints on feet, stress and weight.

#include "OT/OTGrammar_build.h"
#include "sys/melder/Error.h"

#include <array>

namespace {

enum Constraint {
    WSP = 1,
    FtNonfinal,
    Iambic,
    Parse,
    FootBin,
    WFL,
    WFR,
    MainL,
    MainR,
    AFL,
    AFR,
    Nonfinal,
    Trochaic,
    FtBimor,
    FtBisyl,
    Peripheral,
    MainNonfinal,
    HeadNonfinal,
    Clash,
    Lapse,
    WeightByPosition,
    StarCmu,
    numberOfMetricsConstraints = StarCmu
};

const char *const constraintNames[] = {
    "",           "WSP",          "FtNonfinal",   "Iambic", "Parse",    "FootBin",          "WFL",     "WFR",
    "Main-L",     "Main-R",       "AFL",          "AFR",    "Nonfinal", "Trochaic",         "FtBimor", "FtBisyl",
    "Peripheral", "MainNonfinal", "HeadNonfinal", "*Clash", "*Lapse",   "WeightByPosition", "*C\\mu"};

constexpr int maximumSyllables = 7;

/// One syllable of a candidate: its surface weight letter (L, H, K, J), its stress (0, 1 main, 2 secondary) and the
/// foot it belongs to (0 outside any foot, else the number of the foot's head, 1-based).
struct Syllable {
    char letter = 'L';
    int stress = 0;
    int foot = 0;
};

struct Word {
    int numberOfSyllables = 0;
    std::array<int, maximumSyllables + 1> type{};  ///< [1..n]: 1 light, 2 heavy, 3 closed
    std::array<Syllable, maximumSyllables + 1> syllable{};
};

bool isHeavy(char letter) {
    return letter == 'H' || letter == 'J';
}

/// The candidate text: the overt form, then the structure with its feet.
std::string candidateText(const Word &word, bool overtFormsHaveSecondaryStress) {
    const int n = word.numberOfSyllables;
    std::string text = "[";
    for (int i = 1; i <= n; i++) {
        const Syllable &syllable = word.syllable[i];
        if (i > 1)
            text += ' ';
        text += syllable.letter;
        if (syllable.stress == 1 || (syllable.stress == 2 && overtFormsHaveSecondaryStress))
            text += static_cast<char>('0' + syllable.stress);
    }
    text += "] \\-> /";
    for (int i = 1; i <= n; i++) {
        const Syllable &syllable = word.syllable[i];
        if (i > 1)
            text += ' ';
        if (syllable.foot != 0 && (i == 1 || word.syllable[i - 1].foot != syllable.foot))
            text += '(';
        text += syllable.letter;
        if (syllable.stress != 0)
            text += static_cast<char>('0' + syllable.stress);
        if (syllable.foot != 0 && (i == n || word.syllable[i + 1].foot != syllable.foot))
            text += ')';
    }
    return text + "/";
}

/// The marks of a candidate, by the structure between the slashes.
OTCandidate candidateOf(const Word &word, bool overtFormsHaveSecondaryStress) {
    const int n = word.numberOfSyllables;
    OTCandidate candidate;
    candidate.output = candidateText(word, overtFormsHaveSecondaryStress);
    candidate.numberOfConstraints = numberOfMetricsConstraints;
    candidate.marks = Array<int>(numberOfMetricsConstraints);
    Array<int> &marks = candidate.marks;
    auto syllable = [&](int i) -> const Syllable & { return word.syllable[static_cast<size_t>(i)]; };
    auto firstOfFoot = [&](int i) { return i == 1 || syllable(i - 1).foot != syllable(i).foot; };
    auto lastOfFoot = [&](int i) { return i == n || syllable(i + 1).foot != syllable(i).foot; };
    int unstressedRun = 0;
    for (int i = 1; i <= n; i++) {
        const Syllable &s = syllable(i);
        const bool stressed = s.stress != 0;
        if (isHeavy(s.letter) && !stressed)
            marks[WSP]++;
        if (stressed) {
            if (lastOfFoot(i))
                marks[FtNonfinal]++;
            else
                marks[Iambic]++;
            if (!firstOfFoot(i))
                marks[Trochaic]++;
            if (i < n && syllable(i + 1).stress != 0)
                marks[Clash]++;
        }
        if (s.foot == 0) {
            marks[Parse]++;
            if (i > 1 && i < n)
                marks[Peripheral]++;
        }
        unstressedRun = stressed ? 0 : unstressedRun + 1;
        if (unstressedRun >= 3)
            marks[Lapse]++;
        if (s.letter == 'K')
            marks[WeightByPosition]++;
        if (s.letter == 'J')
            marks[StarCmu]++;
        if (s.foot != 0 && firstOfFoot(i)) {  // a foot from i to its last syllable
            int last = i;
            while (!lastOfFoot(last))
                last++;
            int moras = 0;
            for (int j = i; j <= last; j++)
                moras += isHeavy(syllable(j).letter) ? 2 : 1;
            if (last == i && !isHeavy(s.letter))
                marks[FootBin]++;
            if (moras != 2)
                marks[FtBimor]++;
            if (last == i)
                marks[FtBisyl]++;
            marks[AFL] += i - 1;
            marks[AFR] += n - last;
            if (syllable(s.foot).stress == 1) {  // the foot that holds the main stress
                marks[MainL] += i - 1;
                marks[MainR] += n - last;
            }
        }
    }
    if (syllable(1).foot == 0)
        marks[WFL] = 1;
    if (syllable(n).foot == 0) {
        marks[WFR] = 1;
    } else {
        marks[Nonfinal] = 1;
        const bool finalFootHasMainStress = syllable(syllable(n).foot).stress == 1;
        marks[MainNonfinal] = finalFootHasMainStress;
        marks[HeadNonfinal] = syllable(n).stress == 1 ? 2 : finalFootHasMainStress ? 1 : 0;
    }
    return candidate;
}

/// Every footing of a stress pattern, syllable by syllable: an unstressed syllable is unfooted, the dependent of the
/// following head (an iamb) or of the preceding head that has no dependent yet (a trochee).
template <class Visit>
void forEachFooting(Word &word, int i, std::array<bool, maximumSyllables + 2> &hasDependent, Visit &visit) {
    const int n = word.numberOfSyllables;
    if (i > n) {
        visit(word);
        return;
    }
    Syllable &s = word.syllable[static_cast<size_t>(i)];
    if (s.stress != 0) {
        s.foot = i;
        forEachFooting(word, i + 1, hasDependent, visit);
        return;
    }
    s.foot = 0;
    forEachFooting(word, i + 1, hasDependent, visit);
    if (i < n && word.syllable[static_cast<size_t>(i) + 1].stress != 0) {
        s.foot = i + 1;
        hasDependent[static_cast<size_t>(i) + 1] = true;
        forEachFooting(word, i + 1, hasDependent, visit);
        hasDependent[static_cast<size_t>(i) + 1] = false;
    }
    if (i > 1 && word.syllable[static_cast<size_t>(i) - 1].stress != 0 && !hasDependent[static_cast<size_t>(i) - 1]) {
        s.foot = i - 1;
        hasDependent[static_cast<size_t>(i) - 1] = true;
        forEachFooting(word, i + 1, hasDependent, visit);
        hasDependent[static_cast<size_t>(i) - 1] = false;
    }
    s.foot = 0;
}

/// All candidates of an underlying form, in the order: main stress, secondary stresses, footing, surface weights.
std::vector<OTCandidate> candidatesOf(Word word, bool overtFormsHaveSecondaryStress) {
    const int n = word.numberOfSyllables;
    std::vector<int> closed;
    for (int i = 1; i <= n; i++)
        if (word.type[static_cast<size_t>(i)] == 3)
            closed.push_back(i);
    std::vector<OTCandidate> candidates;
    auto visit = [&](Word &footed) {
        const long numberOfChoices = 1L << closed.size();
        for (long choice = 0; choice < numberOfChoices; choice++) {
            for (size_t k = 0; k < closed.size(); k++)  // the earliest closed syllable varies slowest
                footed.syllable[static_cast<size_t>(closed[k])].letter =
                    (choice >> (closed.size() - 1 - k) & 1) ? 'J' : 'K';
            candidates.push_back(candidateOf(footed, overtFormsHaveSecondaryStress));
        }
    };
    for (int i = 1; i <= n; i++)
        word.syllable[static_cast<size_t>(i)].letter = word.type[static_cast<size_t>(i)] == 2 ? 'H' : 'L';
    for (int main = 1; main <= n; main++) {
        const long numberOfPatterns = 1L << (n - 1);
        for (long pattern = 0; pattern < numberOfPatterns; pattern++) {
            int bit = n - 2;  // the earliest other syllable is the most significant bit
            for (int i = 1; i <= n; i++) {
                Syllable &s = word.syllable[static_cast<size_t>(i)];
                s.stress = i == main ? 1 : (pattern >> bit-- & 1) ? 2 : 0;
                s.foot = 0;
            }
            std::array<bool, maximumSyllables + 2> hasDependent{};
            forEachFooting(word, 1, hasDependent, visit);
        }
    }
    return candidates;
}

/// The segmental spelling of a candidate text with codas: the overt syllables as cv, cv: or cvc, the structure's as
/// cV with V for a heavy vowel, c for a coda without a mora and C for one with a mora; syllables joined by ".".
std::string segmental(std::string_view text) {
    std::string result;
    bool structure = false;
    for (size_t i = 0; i < text.size(); i++) {
        const char c = text[i];
        if (c == '/')
            structure = true;
        if (c == 'L' || c == 'H' || c == 'K' || c == 'J') {
            std::string stress;
            if (i + 1 < text.size() && (text[i + 1] == '1' || text[i + 1] == '2'))
                stress = text[++i];
            if (!structure)
                result += std::string("cv") + (c == 'H' ? ":" : c == 'L' ? "" : "c") + stress;
            else
                result += "cV" + stress + (c == 'H' ? "V" : c == 'K' ? "c" : c == 'J' ? "C" : "");
        } else if (c == ' ' && i > 0 && text[i - 1] != ']' && i + 1 < text.size() && text[i + 1] != '/' &&
                   text[i + 1] != '\\') {
            result += '.';
        } else {
            result += c;
        }
    }
    return result;
}

/// Every constraint at 100; with a high foot form FtNonfinal and Iambic above and Trochaic far below, with WSP
/// high also WSP on top.
std::vector<std::pair<std::string, double>> initialConstraints(OTGrammarMetricsRanking initialRanking) {
    std::vector<std::pair<std::string, double>> constraints;
    for (int icons = 1; icons <= numberOfMetricsConstraints; icons++)
        constraints.emplace_back(constraintNames[icons], 100.0);
    if (initialRanking != OTGrammarMetricsRanking::equal) {
        constraints[FtNonfinal - 1].second = constraints[Iambic - 1].second = 101.0;
        constraints[Trochaic - 1].second = -1e9;
        if (initialRanking == OTGrammarMetricsRanking::wspHigh)
            constraints[WSP - 1].second = 102.0;
    }
    return constraints;
}

/// The underlying forms: every sequence of two to five syllables of the types (light, heavy and, with codas,
/// closed), the last varying fastest, then six and seven light syllables.
std::vector<Word> underlyingForms(bool includeCodas) {
    const int numberOfTypes = includeCodas ? 3 : 2;
    std::vector<Word> forms;
    for (int n = 2; n <= 5; n++) {
        long numberOfForms = 1;
        for (int i = 1; i <= n; i++)
            numberOfForms *= numberOfTypes;
        for (long code = 0; code < numberOfForms; code++) {
            Word word;
            word.numberOfSyllables = n;
            long rest = code;
            for (int i = n; i >= 1; i--) {
                word.type[static_cast<size_t>(i)] = static_cast<int>(rest % numberOfTypes) + 1;
                rest /= numberOfTypes;
            }
            forms.push_back(word);
        }
    }
    for (int n = 6; n <= 7; n++) {
        Word word;
        word.numberOfSyllables = n;
        for (int i = 1; i <= n; i++)
            word.type[static_cast<size_t>(i)] = 1;
        forms.push_back(word);
    }
    return forms;
}

/// The input of a tableau: "|L H|", or with codas "|cv.cv:.cvc|".
std::string inputOf(const Word &word, bool includeCodas) {
    static const char *const plainSyllables[] = {"", "L", "H"}, *const segmentalSyllables[] = {"", "cv", "cv:", "cvc"};
    std::string input = "|";
    for (int i = 1; i <= word.numberOfSyllables; i++) {
        if (i > 1)
            input += includeCodas ? "." : " ";
        const int type = word.type[static_cast<size_t>(i)];
        input += includeCodas ? segmentalSyllables[type] : plainSyllables[type];
    }
    return input + "|";
}

/// The constraints that the choices leave out of the full set.
std::vector<const char *> constraintsLeftOut(OTGrammarTrochaicity trochaicityConstraint, bool includeFootBimoraic,
                                             bool includeFootBisyllabic, bool includePeripheral,
                                             OTGrammarNonfinality nonfinalityConstraint, bool includeClashAndLapse,
                                             bool includeCodas) {
    std::vector<const char *> removals;
    removals.push_back(trochaicityConstraint == OTGrammarTrochaicity::ftNonfinal ? "Trochaic" : "FtNonfinal");
    if (!includeFootBimoraic)
        removals.push_back("FtBimor");
    if (!includeFootBisyllabic)
        removals.push_back("FtBisyl");
    if (!includePeripheral)
        removals.push_back("Peripheral");
    if (nonfinalityConstraint != OTGrammarNonfinality::nonfinal)
        removals.push_back("Nonfinal");
    if (nonfinalityConstraint != OTGrammarNonfinality::mainNonfinal)
        removals.push_back("MainNonfinal");
    if (nonfinalityConstraint != OTGrammarNonfinality::headNonfinal)
        removals.push_back("HeadNonfinal");
    if (!includeClashAndLapse) {
        removals.push_back("*Clash");
        removals.push_back("*Lapse");
    }
    if (!includeCodas) {
        removals.push_back("WeightByPosition");
        removals.push_back("*C\\mu");
    }
    return removals;
}

}  // namespace

Owned<OTGrammar> OTGrammar_createMetricsGrammar(OTGrammarMetricsRanking initialRanking,
                                                OTGrammarTrochaicity trochaicityConstraint, bool includeFootBimoraic,
                                                bool includeFootBisyllabic, bool includePeripheral,
                                                OTGrammarNonfinality nonfinalityConstraint,
                                                bool overtFormsHaveSecondaryStress, bool includeClashAndLapse,
                                                bool includeCodas) {
    std::vector<OTGrammarTableau> tableaus;
    for (const Word &word : underlyingForms(includeCodas))
        tableaus.push_back(
            OTGrammar_tableau(inputOf(word, includeCodas), candidatesOf(word, overtFormsHaveSecondaryStress)));
    auto me = OTGrammar_createFromParts(initialConstraints(initialRanking), {}, std::move(tableaus));
    if (!me)
        return {};
    for (const char *name :
         constraintsLeftOut(trochaicityConstraint, includeFootBimoraic, includeFootBisyllabic, includePeripheral,
                            nonfinalityConstraint, includeClashAndLapse, includeCodas))
        if (!OTGrammar_removeConstraint(*me, name))
            return {};
    if (includeCodas)
        for (OTGrammarTableau &tableau : me->tableaus)
            for (OTCandidate &candidate : tableau.candidates)
                candidate.output = segmental(candidate.output);
    return me;
}
