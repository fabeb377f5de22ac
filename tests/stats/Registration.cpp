// What the statistics library registers on top of the phonetics library: every row it promises (less those of the
// classes that other libraries build), each under its selection, and a real page behind every Help of its rows and
// of the scaling rows that follow them.

#include "fon/Initialiser.h"
#include "fon/TableOfRealCommands.h"
#include "gui/UiForm.h"
#include "manual/ManualStartup.h"
#include "shell/Commands.h"
#include "stats/Initialiser.h"
#include "stats/multivariate/SSCP.h"
#include "support/Messages.h"
#include "sys/melder/Format.h"

#include "fon/CommandFixture.h"
#include "fon/ManualChecks.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The classes of an action in the order in which the table keeps them, joined by " & ".
std::string selectionOf(const Action &action) {
    std::string text;
    for (const ClassCount &entry : action.classes)
        if (entry.klas)
            text += (text.empty() ? "" : " & ") + std::string(entry.klas->className);
    return text;
}

using RowCounts = std::map<std::string, long>;

RowCounts actionsBySelection() {
    RowCounts counts;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        if (const Action *action = lirbo_getAction(i))
            counts[selectionOf(*action)]++;
    return counts;
}

std::multiset<std::pair<std::string, std::string>> menuCommands() {
    std::multiset<std::pair<std::string, std::string>> titles;
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++)
        if (const MenuCommand *command = lirbo_getMenuCommand(i))
            titles.emplace(command->menu, command->title);
    return titles;
}

/// The rows per selection, the menu commands and the number of actions of the TableOfReal set, before and after the
/// library's registration.
struct Registered {
    RowCounts before, after;
    std::multiset<std::pair<std::string, std::string>> menusBefore, menusAfter;
    long tableOfRealSet = 0;
    std::string errors;
};

Registered &registered() {
    static Registered result = [] {
        Registered r;
        const messages::Silenced<messages::Information> quietInfo;
        messages::Collected<messages::Warning> warnings;
        lirbo_fon_init();
        r.before = actionsBySelection();
        r.menusBefore = menuCommands();
        Melder_clearError();
        lirbo_stats_init(true);
        r.errors += warnings.all("\n") + Melder_getError();
        warnings.clear();
        Melder_clearError();
        r.after = actionsBySelection();
        r.menusAfter = menuCommands();
        // The size of the set that the table classes share, measured on a class that has no actions otherwise.
        const long sscps = actionsBySelection()["SSCPs"];
        lirbo_addTableOfRealCommands(classSSCPs);
        r.tableOfRealSet = actionsBySelection()["SSCPs"] - sscps;
        return r;
    }();
    return result;
}

class StatisticsRegistration : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        (void)registered();
        silenceMessages();
    }
};

TEST_F(StatisticsRegistration, RegistersEveryRowOfItsClassesWithoutAnError) {
    const Registered &r = registered();
    EXPECT_EQ(r.errors, "");
    const long T = r.tableOfRealSet;
    ASSERT_GT(T, 10);
    // The rows that the library registers directly, per selection, with the shared sets: the TableOfReal set (T),
    // "To TableOfReal" of the subclass set (1), the SSCP statistics queries (5) and "Extract centroid" (1), the Eigen
    // drawings (3) and queries (5), and the Index set (3). SSCP gives up the "Append" of the TableOfReal set.
    const RowCounts expected{
        {"Activation", 4},
        {"Activation & Categories", 1},
        {"Categories", 15},
        {"CCA", 5},
        {"CCA & TableOfReal", 3},
        {"CCA & Correlation", 1},
        {"Confusion", 10 + T + 1},
        {"Confusion & Matrix", 2},
        {"Covariance", 11 + T + 1 + 5 + 1},
        {"ClassificationTable", 3 + T},
        {"Correlation", 4 + T + 1 + 5 + 1},
        {"Discriminant", 34 + 3 + 5},
        {"Discriminant & Pattern", 1},
        {"Discriminant & SSCP", 1},
        {"Discriminant & Strings", 2},
        {"Discriminant & TableOfReal", 2},
        {"StringsIndex", 3 + 3 + 1},
        {"Index", 1 + 1},
        {"Excitation", 2},
        {"Excitation & Excitations", 1},
        {"Excitations", 9},
        {"Matrix", 8},
        {"Categories & Matrix", 1},
        {"Pattern", 6},
        {"Categories & Pattern", 2},
        {"PCA", 16 + 3 + 5},
        {"Configuration & PCA", 1},
        {"PCA & SSCP", 1},
        {"PCA & TableOfReal", 2},
        {"Covariance & PCA", 1},
        {"Permutation", 16},
        {"Polygon", 5},
        {"Categories & Polygon", 1},
        {"SSCP", 11 + T + 1 - 1 + 5 + 1},
        {"Strings", 6},
        {"SVD", 1},
        {"TableOfReal", 25},
        {"Permutation & Strings", 1},
        {"Permutation & TableOfReal", 1},
        {"TextGrid", 2},
        // The function series and splines: the FunctionTerms set (17 rows), to which a spline adds three.
        {"ChebyshevSeries", 2 + 17},
        {"LegendreSeries", 2 + 17},
        {"Polynomial", 13 + 17},
        {"ISpline", 1 + 17 + 3},
        {"MSpline", 1 + 17 + 3},
        {"Roots", 12},
        {"Polynomial & Roots", 1},
    };
    // The scaling rows, which follow: the scaling classes add nine normalisation rows (E) to the subclass set, and
    // Configuration gives up three rows of the TableOfReal set ("Insert column (index)...", "Remove column (index)..."
    // and "Append").
    const long E = 9;
    const RowCounts scaling{
        {"AffineTransform", 5},
        {"AffineTransform & Configuration", 1},
        {"Configuration", 1 + (T + 1) + E - 3 + 19},
        {"Configuration & Dissimilarity", 22},
        {"Configuration & Dissimilarity & Salience", 2},
        {"Configuration & Dissimilarity & Weight", 12},
        {"Configuration & Distance", 6},
        {"Configuration & Distance & Salience", 4},
        {"Configuration & Procrustes", 1},
        {"Configuration & Weight", 2},
        {"Confusion", 5},
        {"ContingencyTable", (T + 1) + 6},
        {"Correlation", 1},
        {"Covariance", 1},
        {"Dissimilarity", 1 + (T + 1) + E + 11},
        {"Dissimilarity & Distance", 2},
        {"Dissimilarity & Weight", 6},
        {"Distance", (T + 1) + E + 7},
        {"Procrustes", 1 + 4 + 3},
        {"Salience", (T + 1) + E + 1},
        {"ScalarProduct", (T + 1) + E},
        {"Similarity", 1 + (T + 1) + E + 2},
        {"TableOfReal", E + 13},
        {"Weight", T + 1},
    };
    // Not here, being registered by the speech-signal tools: the rows of BarkFilter, DTW, FormantFilter, LongSound,
    // MelFilter, MFCC, Sound, Sound & Pitch, Spectrogram and Spectrum, the projections of the filter banks by PCA and
    // Discriminant, and TableOfReal & Matrix "Copy columns into rows...".
    RowCounts added;
    for (const auto &[selection, count] : r.after)
        if (const long more = count - (r.before.contains(selection) ? r.before.at(selection) : 0); more != 0)
            added[selection] = more;
    long total = 0, listed = 0, listedForScaling = 0;
    for (const auto &[selection, count] : added)
        total += count;
    for (const auto &[selection, count] : expected)
        listed += count;
    RowCounts due = expected;
    for (const auto &[selection, count] : scaling) {
        due[selection] += count;
        listedForScaling += count;
    }
    std::string differences;
    std::set<std::string> selections;
    for (const RowCounts *counts : std::initializer_list<const RowCounts *>{&added, &due})
        for (const auto &[selection, count] : *counts)
            selections.insert(selection);
    for (const std::string &selection : selections) {
        const long got = added.contains(selection) ? added.at(selection) : 0;
        const long owed = due.contains(selection) ? due.at(selection) : 0;
        if (got != owed)
            differences += Melder_format("{}: {} registered, {} due\n", selection, got, owed);
    }
    EXPECT_EQ(differences, "");
    EXPECT_EQ(total, listed + listedForScaling);
    // The 309 direct rows less the 52 of other libraries' classes and "Copy columns into rows...",
    // with the shared sets: five TableOfReal sets, four subclass copies, three SSCP statistics sets (6), two Eigen sets
    // (8), the Index set (3), one "Append" fewer, three FunctionTerms sets (17) and two spline sets (20).
    EXPECT_EQ(listed, 309 - 52 - 1 + 5 * T + 4 + 3 * 6 + 2 * 8 + 3 - 1 + 3 * 17 + 2 * 20);
}

TEST_F(StatisticsRegistration, AddsItsFixedCommands) {
    // Of the 18 fixed commands, the gamma-tone and Shepard sounds (2) and the raw sound readers (2) belong to the
    // speech-signal library; the six formant-table commands need
    // published measurements that the program does not have. The eight of multidimensional scaling follow.
    const Registered &r = registered();
    std::multiset<std::pair<std::string, std::string>> added;
    for (const auto &entry : r.menusAfter)
        if (r.menusAfter.count(entry) > r.menusBefore.count(entry))
            added.insert(entry);
    EXPECT_EQ(added,
              (std::multiset<std::pair<std::string, std::string>>{{"Goodies", "Report floating point properties"},
                                                                  {"New", "Create Permutation..."},
                                                                  {"New", "Polynomial"},
                                                                  {"New", "Create Polynomial..."},
                                                                  {"New", "Create LegendreSeries..."},
                                                                  {"New", "Create ChebyshevSeries..."},
                                                                  {"New", "Create MSpline..."},
                                                                  {"New", "Create ISpline..."},
                                                                  {"New", "Multidimensional scaling"},
                                                                  {"New", "MDS tutorial"},
                                                                  {"New", "-- MDS --"},
                                                                  {"New", "Create letter R example..."},
                                                                  {"New", "Create INDSCAL Brenstam Ulfe example..."},
                                                                  {"New", "Create Configuration..."},
                                                                  {"New", "Draw splines..."},
                                                                  {"New", "Draw MDS class relations"}}));
}

/// The titles of the actions of a selection, in the order of the action table (and so of the menus).
std::vector<std::string> titlesOf(std::string_view selection) {
    std::vector<std::string> titles;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        if (const Action *action = lirbo_getAction(i); action && selectionOf(*action) == selection)
            titles.push_back(action->title);
    return titles;
}

/// Whether the titles stand in this order among the others.
bool inOrder(const std::vector<std::string> &titles, const std::vector<std::string> &order) {
    auto next = titles.begin();
    for (const std::string &title : order) {
        next = std::find(next, titles.end(), title);
        if (next == titles.end())
            return false;
    }
    return true;
}

TEST_F(StatisticsRegistration, PlacesRowsAfterTheirTitles) {
    (void)registered();
    const std::vector<std::string> table = titlesOf("TableOfReal");
    EXPECT_TRUE(inOrder(table, {"Draw top and bottom lines...", "-- scatter plots --", "Draw scatter plot...",
                                "Draw scatter plot matrix...", "Draw box plots...", "Draw biplot..."}));
    EXPECT_TRUE(inOrder(table, {"Append", "Append columns", "Multivariate statistics -", "To Discriminant", "To PCA",
                                "To SSCP...", "To Covariance", "To Correlation", "To Correlation (rank)", "To CCA...",
                                "To TableOfReal (means by row labels)...", "-- configurations --",
                                "To Configuration (pca)...", "To Configuration (lda)..."}));
    EXPECT_TRUE(inOrder(table, {"To Matrix", "To Permutation (sort row labels)", "To Pattern and Categories...",
                                "Split into Pattern and Categories..."}));
    // Rows placed after the same title stand in the reverse order of their registration.
    EXPECT_TRUE(inOrder(titlesOf("Categories"), {"Query -                ", "Get fraction different",
                                                 "Get number of differences", "Get difference"}));
    EXPECT_TRUE(
        inOrder(titlesOf("SSCP"), {"Draw -                 ", "Draw confidence ellipse...", "Draw sigma ellipse..."}));
    EXPECT_TRUE(inOrder(titlesOf("Permutation"), {"Permutation help", "Query -                ",
                                                  "Get number of elements", "Modify -               ", "Sort",
                                                  "Swap blocks...", "Swap one from range...", "Permute randomly..."}));
    EXPECT_TRUE(inOrder(titlesOf("Pattern"),
                        {"Draw", "Draw...", "Modify -               ", "Formula...", "Set value...", "To Matrix"}));
    EXPECT_TRUE(inOrder(titlesOf("Confusion & Matrix"), {"Draw", "Draw confusion..."}));
}

TEST_F(StatisticsRegistration, EveryHelpNamesAPage) {
    std::string missing;
    long count = 0;
    for (const std::string &title : ManualChecks_helpTitles()) {
        count++;
        if (ManPages_lookUp(Manual_programPages(), title) == 0)
            missing += "\"" + title + "\"\n";
    }
    EXPECT_EQ(missing, "") << count << " help titles";
    EXPECT_GT(count, 50);
    EXPECT_NE(ManPages_lookUp(Manual_programPages(), "CategoriesEditor"), 0);  // the editor's Help menu
}

}  // namespace
