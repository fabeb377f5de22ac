#include "OT/Tableau.h"
#include "OT/OTGrammar_build.h"

#include "support/DrawingCatcher.h"
#include "support/TemporaryFolder.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

/// Keeps every text run as its characters (special ones as their backslash codes) with the colour it was drawn in,
/// and counts the painted cells.
struct TableauCatcher : DrawingCatcher {
    struct Run {
        std::string text;
        int colour;
    };
    std::vector<Run> runs;
    long paintedRectangles = 0;

    void v_textRun(int, int, std::span<const Graphics_Char> chars, double) override {
        std::string text;
        for (const Graphics_Char &c : chars)
            text += c.second == ' ' ? std::string(1, c.first) : std::string{'\\', c.first, c.second};
        runs.push_back({text, colour});
    }
    void v_paintRectangle(int, int, int, int) override { paintedRectangles++; }
    long count(const std::string &text, int inColour) const {
        return std::ranges::count_if(runs, [&](const Run &run) { return run.text == text && run.colour == inColour; });
    }
};

Owned<OTGrammar> noCoda(double noCodaRanking) {
    return OTGrammar_createFromParts(
        {{"N\\s{O}C\\s{ODA}", noCodaRanking}, {"P\\s{ARSE}", 90.0}}, {},
        {OTGrammar_tableau("pat", {OTGrammar_candidate("pa", {0, 1}), OTGrammar_candidate("pat", {1, 0})}),
         OTGrammar_tableau("pa", {OTGrammar_candidate("pa", {0, 0})})});
}

TEST(Tableau, FingerExclamationAndShadingFollowTheCrucialCells) {
    struct Case {
        const char *input;
        double noCodaRanking;
        long fingers, redFingers, fatal, painted;
    };
    for (const Case &c : {
             Case{"pat", 100.0, 1, 0, 1, 2},  // pa wins; pat loses on NOCODA; each row shaded after rank 1
             Case{"pa", 100.0, 1, 0, 0, 2},   // one candidate: its crucial cell is 0, so every cell is grey
             Case{"pat", 90.0, 0, 2, 0, 0},   // a tie of both constraints: two red fingers and no shading
         }) {
        auto grammar = noCoda(c.noCodaRanking);
        TableauCatcher g;
        OTGrammar_drawTableau(*grammar, g, c.input);
        EXPECT_EQ(g.count("\\pf", Graphics_BLACK), c.fingers) << c.input << c.noCodaRanking;
        EXPECT_EQ(g.count("\\pf", Graphics_RED), c.redFingers) << c.input << c.noCodaRanking;
        EXPECT_EQ(g.count("*!", Graphics_BLACK), c.fatal) << c.input << c.noCodaRanking;
        EXPECT_EQ(g.paintedRectangles, c.painted) << c.input << c.noCodaRanking;
    }
    auto grammar = noCoda(100.0);
    EXPECT_EQ(OTGrammar_getCrucialCell(*grammar, 1, 2, 1, 1), 1);
    EXPECT_EQ(OTGrammar_getCrucialCell(*grammar, 1, 1, 1, 1), 1);  // the winner is shaded where the runner-up lost
    EXPECT_EQ(OTGrammar_getCrucialCell(*grammar, 2, 1, 1, 1), 0);
}

TEST(Tableau, ALoserInATieGroupHasRedMarksAndNoExclamation) {
    auto grammar = OTGrammar_createFromParts(
        {{"A", 100.0}, {"B", 100.0}, {"C", 90.0}}, {},
        {OTGrammar_tableau("in", {OTGrammar_candidate("good", {0, 0, 1}), OTGrammar_candidate("bad", {1, 1, 0})})});
    EXPECT_EQ(OTGrammar_getCrucialCell(*grammar, 1, 2, 1, 1), 2);  // the last constraint of the fatal group
    TableauCatcher g;
    OTGrammar_drawTableau(*grammar, g, "in");
    EXPECT_EQ(g.count("*", Graphics_RED), 2);
    EXPECT_EQ(g.count("*!", Graphics_BLACK), 0);
}

TEST(Tableau, NegativeMarksShowNoAsterisksAndTheFatalCellItsExclamation) {
    // A file may hold negative marks: "y" loses on A, where it has fewer negative marks than the winner.
    auto grammar = OTGrammar_createFromParts(
        {{"A", 100.0}, {"B", 90.0}}, {},
        {OTGrammar_tableau("in", {OTGrammar_candidate("x", {-3, 0}), OTGrammar_candidate("y", {-1, 0})})});
    TableauCatcher g;
    OTGrammar_drawTableau(*grammar, g, "in");
    EXPECT_EQ(g.count("!", Graphics_BLACK), 1);
    TemporaryFolder folder;
    const MelderFile file{folder / "tableau.txt"};
    ASSERT_TRUE(OTGrammar_writeToHeaderlessSpreadsheetFile(*grammar, file));
    EXPECT_NE(MelderFile_readText(file).value_or("").find("loser\ty\t!\t\n"), std::string::npos);

    auto multi = OTMulti_create({"A", "B"});
    OTMulti_addCandidate(*multi, "x", {-3, 0});
    OTMulti_addCandidate(*multi, "y", {-1, 0});
    TableauCatcher multiPicture;
    OTMulti_drawTableau(*multi, multiPicture, "", "");
    EXPECT_EQ(multiPicture.count("!", Graphics_BLACK), 1);

    // Marks as large as a text file holds: the tie group of A and B is summed without overflow, so "x" loses there.
    const int most = std::numeric_limits<int>::max();
    auto huge = OTGrammar_createFromParts(
        {{"A", 100.0}, {"B", 100.0}, {"C", 90.0}}, {},
        {OTGrammar_tableau("in", {OTGrammar_candidate("x", {most, most, 0}), OTGrammar_candidate("y", {0, 0, 1})})});
    EXPECT_EQ(OTGrammar_getCrucialCell(*huge, 1, 1, 2, 1), 2);
}

TEST(Tableau, AMissingInputDrawsNothing) {
    auto grammar = noCoda(100.0);
    TableauCatcher g;
    Melder_clearError();
    OTGrammar_drawTableau(*grammar, g, "tap");
    EXPECT_TRUE(g.runs.empty());
    EXPECT_TRUE(g.polylines.empty());
    EXPECT_FALSE(Melder_hasError());  // shown and cleared
}

TEST(Tableau, TwoFormsMarkTheirThreeWinners) {
    auto me = OTMulti_create({"*G\\s{ESTURE}", "*R\\s{EPLACE}"});
    OTMulti_addCandidate(*me, "|an+pa| /anpa/ [anpa]", {1, 0});
    OTMulti_addCandidate(*me, "|an+pa| /ampa/ [ampa]", {0, 1});
    OTMulti_addCandidate(*me, "|at+ma| /atma/", {1, 0});
    me->constraints[1].ranking = me->constraints[1].disharmony = 102.0;
    OTMulti_sort(*me);
    {
        TableauCatcher g;  // one form: the finger, "!" and grey, as for tableaus with inputs
        OTMulti_drawTableau(*me, g, "|an+pa|", "");
        EXPECT_EQ(g.count("\\pf", Graphics_BLACK), 1);
        EXPECT_EQ(g.count("*!", Graphics_BLACK), 1);
        EXPECT_EQ(g.paintedRectangles, 2);
    }
    {
        // Both forms: [anpa] alone picks /anpa/ [anpa], |an+pa| alone /ampa/ [ampa]; the overall winner is
        // /anpa/ [anpa] (the only one that holds both); the rows shown are those that hold either form.
        TableauCatcher g;
        OTMulti_drawTableau(*me, g, "[anpa]", "|an+pa|");
        EXPECT_EQ(g.count("\\Vr", Graphics_BLACK), 1);
        EXPECT_EQ(g.count("\\pf", Graphics_BLACK), 2);
        EXPECT_EQ(g.count("\\->", Graphics_BLACK), 1);  // the overall winner differs from the form-2 winner
        EXPECT_EQ(g.count("\\<-", Graphics_BLACK), 1);
        EXPECT_EQ(g.paintedRectangles, 0);
    }
    {
        // A row that lacks a form is no optimum for it, even when its marks equal those of that form's winner.
        auto other = OTMulti_create({"A", "B"});
        OTMulti_addCandidate(*other, "/x/ [a]", {0, 1});
        OTMulti_addCandidate(*other, "/x/ [b]", {0, 1});
        OTMulti_addCandidate(*other, "/y/ [a]", {1, 0});
        other->constraints[1].ranking = other->constraints[1].disharmony = 102.0;
        OTMulti_sort(*other);
        TableauCatcher g;
        OTMulti_drawTableau(*other, g, "[a]", "/x/");
        EXPECT_EQ(g.count("\\Vr", Graphics_BLACK), 1);  // only /x/ [a] holds both forms
        EXPECT_EQ(g.count("\\pf", Graphics_BLACK), 1);  // only /x/ [a] of the two holds [a]
        EXPECT_EQ(g.count("\\pf", Graphics_RED), 2);    // both hold /x/ and tie
        EXPECT_EQ(g.count("\\<-", Graphics_BLACK), 1);  // /x/ [b] wins for /x/ alone, not overall
    }
    {
        TableauCatcher g;
        OTMulti_drawTableau(*me, g, "[xyz]", "");
        ASSERT_EQ(g.runs.size(), 1u);
        EXPECT_EQ(g.runs[0].text, "(no matching candidates)");
        EXPECT_FALSE(Melder_hasError());
    }
}

TEST(Tableau, TheSpreadsheetHasOneLinePerRowOfTheTableau) {
    TemporaryFolder folder;
    auto grammar = noCoda(100.0);
    grammar->numberOfTableaus = 1;
    grammar->tableaus.resize(1);
    const MelderFile file{folder / "tableau.txt"};
    ASSERT_TRUE(OTGrammar_writeToHeaderlessSpreadsheetFile(*grammar, file));
    const std::optional<std::string> text = MelderFile_readText(file);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, "CONSTRAINTS\t\tN\\s{O}C\\s{ODA}\tP\\s{ARSE}\n"
                     "rankings\t\t100.000000\t90.000000\n"
                     "disharmonies\t\t100.000000\t90.000000\n"
                     "\t\t\n"
                     "INPUT\tpat\tN\\s{O}C\\s{ODA}\tP\\s{ARSE}\n"
                     "winner\tpa\t\t*\n"
                     "loser\tpat\t*!\t\n");

    // A two-line name gives a second header row; a loser in a tie group gets "=" instead of "!".
    auto tied = OTGrammar_createFromParts(
        {{"A\n(x)", 100.0}, {"B", 100.0}, {"C", 90.0}}, {},
        {OTGrammar_tableau("in", {OTGrammar_candidate("good", {0, 0, 1}), OTGrammar_candidate("bad", {1, 1, 0})})});
    ASSERT_TRUE(OTGrammar_writeToHeaderlessSpreadsheetFile(*tied, file));
    EXPECT_EQ(MelderFile_readText(file).value_or(""), "CONSTRAINTS\t\tA\tB\tC\n"
                                                      "\t\t(x)\t\t\n"
                                                      "rankings\t\t100.000000\t100.000000\t90.000000\n"
                                                      "disharmonies\t\t100.000000\t100.000000\t90.000000\n"
                                                      "\t\t\t\n"
                                                      "INPUT\tin\tA\tB\tC\n"
                                                      "\t\t(x)\t\t\n"
                                                      "winner\tgood\t\t\t*\n"
                                                      "loser\tbad\t=*\t=*\t\n");
}

}  // namespace
