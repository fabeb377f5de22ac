#pragma once

// The dialog fields that the grammar commands and the grammar editors share.

#include "OT/OTGrammar.h"
#include "OT/OTMulti.h"
#include "gui/CommandFields.h"

#include <string>
#include <vector>

namespace commands {

/// "Reranking strategy": the six strategies, "Symmetric all" by default.
inline Field<OTGrammarRerankingStrategy> rerankingStrategy() {
    std::vector<std::string> texts;
    for (int code = 0; code <= static_cast<int>(OTGrammarRerankingStrategy::edcd); code++)
        texts.emplace_back(OTGrammar_rerankingStrategyText(static_cast<OTGrammarRerankingStrategy>(code)));
    return menuChoice<OTGrammarRerankingStrategy>(
        "Reranking strategy", static_cast<long>(OTGrammarRerankingStrategy::symmetricAll) + 1, std::move(texts));
}

/// "Learn": forward, backward or bidirectionally (the default).
inline Field<OTMultiDirection> learningDirection() {
    return menuChoice<OTMultiDirection>("Learn", 3, {"forward", "backward", "bidirectionally"});
}

}  // namespace commands
