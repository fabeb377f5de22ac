#pragma once

// The tableau pictures of the grammar pages. Each builds an example grammar, draws the tableau of one input into the
// viewport that the page gives it, and lets the grammar go.

#include "graphics/Graphics.h"

/// The NoCoda grammar: its tableaus for "pat" and "pa", and for "pat" with PARSE above NOCODA.
void drawNoCodaPat(Graphics &g);
void drawNoCodaPa(Graphics &g);
void drawNoCodaReversed(Graphics &g);
/// The place-assimilation grammar in the order *REPLACE (t, p) >> *GESTURE >> *REPLACE (n, m), and with the lower two
/// swapped.
void drawAssimilationOwnOrderAnpa(Graphics &g);
void drawAssimilationOwnOrderAtma(Graphics &g);
void drawAssimilationSwappedAnpa(Graphics &g);
void drawAssimilationSwappedAtma(Graphics &g);
/// The five-constraint tongue-root grammar with the Wolof ranking, for four inputs.
void drawTongueRootWolofItI(Graphics &g);
void drawTongueRootWolofItE(Graphics &g);
void drawTongueRootWolofEtE(Graphics &g);
void drawTongueRootWolofSchwa(Graphics &g);
/// A learner of the tongue-root grammar on its way, for the input with a schwa and a lax i.
void drawTongueRootLearner(Graphics &g);
