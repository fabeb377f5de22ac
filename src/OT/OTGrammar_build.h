#pragma once

// Building grammars in code, as the built-in examples do.

#include "OT/OTGrammar.h"

#include <initializer_list>
#include <vector>

/// A grammar of these constraints (name and ranking), fixed rankings and tableaus, sorted and evaluated with noise 0.
Owned<OTGrammar> OTGrammar_createFromParts(std::vector<std::pair<std::string, double>> constraints,
                                           std::vector<OTGrammarFixedRanking> fixedRankings,
                                           std::vector<OTGrammarTableau> tableaus);
OTCandidate OTGrammar_candidate(std::string output, std::initializer_list<int> marks);
OTGrammarTableau OTGrammar_tableau(std::string input, std::vector<OTCandidate> candidates);
