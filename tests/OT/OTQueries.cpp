// The queries of both kinds of grammar answer in the Info text, replacing whatever it held.

#include "OT/Initialiser.h"
#include "OT/OTMulti.h"
#include "OTTesting.h"
#include "annotation/Startup.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"

#include <string>

namespace {

// Puts a grammar in the object list, selects it and runs queries by their menu titles, so a test
// covers argument parsing and the answer text as well as the computation.
class OTQueries : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        // The static's initialiser runs once per process, so the registrations are not repeated;
        // the comma expression drops their results and yields true.
        static const bool registered = (Annotation_initLibrary(), lirbo_OT_init(false), true);
        (void)registered;
        silenceMessages();
    }
    struct Case {
        const char *title, *arguments, *answer;
    };
    /// Each query, run after an earlier line, leaves only its answer in the Info text.
    void expectAnswers(std::initializer_list<Case> cases) {
        for (const Case &query : cases) {
            // With this line already in the Info text, a query that appended its answer would fail
            // the comparison.
            Melder_information("an earlier line");
            // A failed ASSERT leaves this helper at once, so the remaining queries of the list are
            // skipped.
            ASSERT_TRUE(action(query.title, query.arguments)) << query.title << ": " << error();
            // The newline is added here, so the answers in the cases leave out their last one.
            EXPECT_EQ(Melder_getInfo(), std::string(query.answer) + "\n") << query.title;
        }
    }
};

TEST_F(OTQueries, TheQueriesOfAGrammarOfTableausReplaceTheInfo) {
    // A outranks B, so the candidate that violates only B wins.
    ASSERT_GT(lirbo_newObject(grammarOf({{"A", 100.0}, {"B", 90.0}}, {{1, 0}, {0, 1}}), "g"), 0);
    // The number of objects serves as the position of the grammar just added.
    select({lirbo_numberOfObjects()});
    // Arguments count from 1: "1 1 1" asks for tableau 1, candidate 1, constraint 1, and c1 has
    // one mark on A.
    expectAnswers({{"Get number of constraints", "", "2"},
                   {"Get constraint...", "2", "B"},
                   {"Get ranking value...", "1", "100"},
                   {"Get disharmony...", "2", "90"},
                   {"Get number of tableaus", "", "1"},
                   {"Get input...", "1", "in"},
                   {"Get number of candidates...", "1", "2"},
                   {"Get candidate...", "1 2", "c2"},
                   {"Get number of violations...", "1 1 1", "1"},
                   {"Get winner...", "1", "2"},
                   {"Get number of optimal candidates...", "1", "1"},
                   {"Is candidate grammatical...", "1 1", "0"},
                   {"Is candidate singly grammatical...", "1 2", "1"},
                   {"Get interpretive parse...", "c2", "Best input = 1: in\nBest output = 2: c2"},
                   {"Is partial output grammatical...", "c1", "0"},
                   {"Is partial output singly grammatical...", "c2", "1"},
                   {"Input to output...", "in 0", "c2"}});
}

TEST_F(OTQueries, TheQueriesOfAMultiLevelGrammarReplaceTheInfo) {
    auto multi = OTMulti_create({"A", "B"});
    multi->constraints[2].ranking = 90.0;
    OTMulti_addCandidate(*multi, "|a| [b]", {1, 0});
    OTMulti_addCandidate(*multi, "|a| [c]", {0, 1});
    // The ranking of B was set directly, so the disharmonies are renewed before the winner is
    // asked for.
    OTMulti_newDisharmonies(*multi, 0.0);
    ASSERT_GT(lirbo_newObject(std::move(multi), "m"), 0);
    select({lirbo_numberOfObjects()});
    // Both candidates hold |a|; the first violates A, at the higher rank, so candidate 2 wins. The
    // quotes let an empty second form be passed.
    expectAnswers({{"Get number of constraints", "", "2"},
                   {"Get constraint...", "1", "A"},
                   {"Get number of candidates", "", "2"},
                   {"Get candidate...", "2", "|a| [c]"},
                   {"Get number of violations...", "1 1", "1"},
                   {"Get winner...", "|a|", "2"},
                   {"Get output...", "\"|a|\" \"\" 0", "|a| [c]"}});
}

}  // namespace
