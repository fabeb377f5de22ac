/*
 * Draws the example tableaus of the manual by building a fresh grammar for each picture and
 * releasing it when the function returns. Most pictures go through drawAsItIs(), which keeps the
 * ranking that the grammar was made with, or drawInOrder(), which imposes another. The learner
 * picture sets disharmonies instead and lets sorting find the order. If a grammar can't be made,
 * the picture stays empty.
 */
#include "OT/pages/ManualPictures.h"

#include "OT/Tableau.h"

#include <initializer_list>

namespace {

/// The tableau of the input with the constraints in this order, set directly without sorting.
void drawInOrder(Owned<OTGrammar> grammar, std::initializer_list<long> order, const char *input, Graphics &g) {
    if (!grammar)
        return;
    // Rank positions count from 1, so {2, 1} sets index[1] = 2 and index[2] = 1. The list should
    // name every constraint of the grammar once; a position left out would keep its old entry.
    long rank = 1;
    for (const long constraint : order)
        grammar->index[rank++] = constraint;
    OTGrammar_drawTableau(*grammar, g, input);
}

void drawAsItIs(Owned<OTGrammar> grammar, const char *input, Graphics &g) {
    if (grammar)
        OTGrammar_drawTableau(*grammar, g, input);
}

}  // namespace

void drawNoCodaPat(Graphics &g) {
    drawAsItIs(OTGrammar_createNoCodaGrammar(), "pat", g);
}

void drawNoCodaPa(Graphics &g) {
    drawAsItIs(OTGrammar_createNoCodaGrammar(), "pa", g);
}

void drawNoCodaReversed(Graphics &g) {
    drawInOrder(OTGrammar_createNoCodaGrammar(), {2, 1}, "pat", g);
}

void drawAssimilationOwnOrderAnpa(Graphics &g) {
    // Constraint 3 comes on top, then 1, then 2.
    drawInOrder(OTGrammar_createPlaceAssimilationGrammar(), {3, 1, 2}, "an+pa", g);
}

void drawAssimilationOwnOrderAtma(Graphics &g) {
    drawInOrder(OTGrammar_createPlaceAssimilationGrammar(), {3, 1, 2}, "at+ma", g);
}

void drawAssimilationSwappedAnpa(Graphics &g) {
    drawInOrder(OTGrammar_createPlaceAssimilationGrammar(), {3, 2, 1}, "an+pa", g);
}

void drawAssimilationSwappedAtma(Graphics &g) {
    drawInOrder(OTGrammar_createPlaceAssimilationGrammar(), {3, 2, 1}, "at+ma", g);
}

void drawTongueRootWolofItI(Graphics &g) {
    drawAsItIs(
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::five, OTGrammarTongueRootRanking::wolof),
        "\\ict\\ic", g);
}

void drawTongueRootWolofItE(Graphics &g) {
    drawAsItIs(
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::five, OTGrammarTongueRootRanking::wolof),
        "it\\ep", g);
}

void drawTongueRootWolofEtE(Graphics &g) {
    drawAsItIs(
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::five, OTGrammarTongueRootRanking::wolof),
        "et\\ep", g);
}

void drawTongueRootWolofSchwa(Graphics &g) {
    drawAsItIs(
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::five, OTGrammarTongueRootRanking::wolof),
        "\\swt\\sw", g);
}

void drawTongueRootLearner(Graphics &g) {
    Owned<OTGrammar> grammar =
        OTGrammar_createTongueRootGrammar(OTGrammarTongueRootConstraints::five, OTGrammarTongueRootRanking::infant);
    if (!grammar)
        return;
    // Highest first, these values rank the constraints 5, 2, 1, 3, 4. The array counts from 0 and
    // the constraints from 1, hence the subtraction below.
    const double disharmonies[] = {3.0, 4.0, 2.0, 1.0, 5.0};
    for (long constraint = 1; constraint <= 5; constraint++)
        grammar->constraints[constraint].disharmony = disharmonies[constraint - 1];
    // Setting disharmonies leaves index untouched, so without sorting the tableau would still show
    // the infant's order.
    OTGrammar_sort(*grammar);
    OTGrammar_drawTableau(*grammar, g, "\\swt\\ic");
}
