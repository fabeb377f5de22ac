#pragma once

// How a grammar of either kind learns: one struct for every learning command, its member initialisers the commands'
// defaults, and for each of their dialogs a declaration of the members that it shows, in its order.

#include "sys/Settings.h"

#include <string>
#include <tuple>
#include <vector>

/// The reranking strategies of an `OTGrammar`, in the order of the option menu "Reranking strategy".
enum class OTGrammarRerankingStrategy : int {
    demotionOnly = 0,
    symmetricOne = 1,
    symmetricAll = 2,
    weightedUncancelled = 3,
    weightedAll = 4,
    edcd = 5,
};
/// The option texts, in that order.
const char *OTGrammar_rerankingStrategyText(OTGrammarRerankingStrategy strategy);

/// The learning directions of an `OTMulti`, in the order of the option menu "Learn".
enum class OTMultiDirection : int { forward = 0, backward = 1, bidirectionally = 2 };

struct OTLearningSettings {
    double evaluationNoise = 2.0;  ///< the standard deviation of the noise of each evaluation
    OTGrammarRerankingStrategy strategy = OTGrammarRerankingStrategy::symmetricAll;  ///< of an `OTGrammar`
    OTMultiDirection direction = OTMultiDirection::bidirectionally;                  ///< of an `OTMulti`
    double plasticity = 0.1;                  ///< the size of a step, for data that come without a schedule
    double initialPlasticity = 1.0;           ///< the size of a step on the first level of a schedule
    long replicationsPerPlasticity = 100000;  ///< the data of each level
    double plasticityDecrement = 0.1;         ///< the factor from the plasticity of one level to that of the next
    long numberOfPlasticities = 4;            ///< the levels
    double relativeSpreading = 0.1;   ///< each step a Gaussian draw around it with this relative deviation (0: none)
    bool honourLocalRankings = true;  ///< repair every fixed ranking that a step violates
    long numberOfChews = 1;           ///< how often each datum is learned in a row
    long storeHistoryEvery = 0;       ///< every how many data a history row is written; 0: no history

    // Each member with its label and its range, once.
    using S = OTLearningSettings;
    static auto noise() { return settings::real(&S::evaluationNoise, "Evaluation noise"); }
    static auto reranking() {
        std::vector<std::string> texts;
        for (int code = 0; code <= static_cast<int>(OTGrammarRerankingStrategy::edcd); code++)
            texts.emplace_back(OTGrammar_rerankingStrategyText(static_cast<OTGrammarRerankingStrategy>(code)));
        return settings::optionMenu(&S::strategy, "Reranking strategy", std::move(texts));
    }
    static auto learn() {
        return settings::optionMenu(&S::direction, "Learn", {"forward", "backward", "bidirectionally"});
    }
    static auto step() { return settings::real(&S::plasticity, "Plasticity"); }
    static auto schedule() {
        return std::tuple(settings::real(&S::initialPlasticity, "Initial plasticity"),
                          settings::integer(&S::replicationsPerPlasticity, "Replications per plasticity"),
                          settings::real(&S::plasticityDecrement, "Plasticity decrement"),
                          settings::integer(&S::numberOfPlasticities, "Number of plasticities"));
    }
    static auto spreading() { return settings::real(&S::relativeSpreading, "Rel. plasticity spreading"); }
    static auto honour() { return settings::boolean(&S::honourLocalRankings, "Honour local rankings"); }
    static auto chews() { return settings::natural(&S::numberOfChews, "Number of chews"); }
    static auto history() { return settings::integer(&S::storeHistoryEvery, "Store history every"); }

    /// Every member, in the order of the largest dialog of each kind of grammar.
    static auto declaration() {
        return std::tuple_cat(std::tuple(noise(), reranking(), learn()), schedule(),
                              std::tuple(step(), spreading(), honour(), chews(), history()));
    }

    // The dialogs, each a declaration of the members that it shows.

    /// One datum of an `OTGrammar` ("Learn one...").
    struct OneDatum {
        static auto declaration() { return std::tuple(noise(), reranking(), step(), spreading(), honour()); }
    };
    /// One datum or a list of them, chewed ("Learn one from partial output...", "Learn..." with two Strings).
    struct Chewed {
        static auto declaration() { return std::tuple_cat(OneDatum::declaration(), std::tuple(chews())); }
    };
    /// A list of partial outputs, with a history ("Learn from partial outputs..." with Strings).
    struct ChewedWithHistory {
        static auto declaration() { return std::tuple_cat(Chewed::declaration(), std::tuple(history())); }
    };
    /// Data drawn from a distribution on a schedule of plasticities ("Learn..." with a PairDistribution).
    struct Scheduled {
        static auto declaration() {
            return std::tuple_cat(std::tuple(noise(), reranking()), schedule(),
                                  std::tuple(spreading(), honour(), chews()));
        }
    };
    /// As `Scheduled`, with a history ("Learn from partial outputs..." with Distributions).
    struct ScheduledWithHistory {
        static auto declaration() { return std::tuple_cat(Scheduled::declaration(), std::tuple(history())); }
    };
    /// One pair of forms of an `OTMulti`, under the disharmonies as they stand ("Learn one...").
    struct MultiOneDatum {
        static auto declaration() { return std::tuple(learn(), step(), spreading()); }
    };
    /// Pairs of forms of an `OTMulti` drawn on a schedule ("Learn..." with a PairDistribution).
    struct MultiScheduled {
        static auto declaration() {
            return std::tuple_cat(std::tuple(noise(), learn()), schedule(), std::tuple(spreading()));
        }
    };

    /// True when the number of chews is at least 1 (as its dialog field makes it); false after the message.
    [[nodiscard]] bool check() const { return settings::checkRanges(*this); }
};
