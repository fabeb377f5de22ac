#pragma once

// The dialog fields that the grammar commands and the grammar editors share.

#include "OT/OTGrammar.h"
#include "OT/OTMulti.h"
#include "gui/CommandFields.h"

#include <string>
#include <vector>

namespace commands {

/// "Reranking strategy": the six strategies, "Symmetric all" by default; the value is the strategy number plus 1.
inline Field<long> rerankingStrategy() {
    std::vector<std::string> texts;
    for (int strategy = OTGrammar_DEMOTION_ONLY; strategy <= OTGrammar_EDCD; strategy++)
        texts.emplace_back(OTGrammar_rerankingStrategyText(strategy));
    return optionMenu("Reranking strategy", OTGrammar_SYMMETRIC_ALL + 1, std::move(texts));
}

/// "Learn": forward (1), backward (2) or bidirectionally (3, the default), the direction's own code.
inline Field<long> learningDirection() {
    return optionMenu("Learn", 3, {"forward", "backward", "bidirectionally"});
}

inline OTMultiDirection directionOf(long choice) {
    return static_cast<OTMultiDirection>(choice);
}

inline int strategyOf(long choice) {
    return static_cast<int>(choice) - 1;
}

}  // namespace commands
