// What the statistics library registers on top of the phonetics library: every row of its lists and of the scaling
// lists that follow them (less those of the classes that the speech-signal tools build), each under its classes, the
// rows placed after others in their places, and a real page behind every Help of its rows.

#include "fon/Initialiser.h"
#include "gui/UiForm.h"
#include "manual/ManualStartup.h"
#include "shell/Commands.h"
#include "stats/Initialiser.h"
#include "support/ListedSets.h"
#include "support/Messages.h"
#include "sys/melder/Format.h"

#include "fon/CommandFixture.h"
#include "fon/ManualChecks.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The classes of an action in the order in which the table keeps them, joined by " & ".
std::string selectionOf(const Action &action) {
    // An entry whose klas is null is an empty slot and adds nothing, so an action of two classes
    // gives two names and one separator. An action on one Confusion and one Matrix becomes
    // "Confusion & Matrix", the form in which titlesOf is asked for it.
    std::string text;
    // The separator goes in front of a name when text already holds something. Testing text rather
    // than the position in the array keeps a leading " & " away even if the first slot is empty.
    for (const ClassCount &entry : action.classes)
        if (entry.klas)
            text += (text.empty() ? "" : " & ") + std::string(entry.klas->className);
    return text;
}

/// The same, each class followed by the number of its objects that the action needs unless any number will do.
std::string selectionWithCountsOf(const Action &action) {
    // This is the key by which registered rows are compared with theListedActions, so the spelling
    // has to match that list exactly: one space before the count and " & " between classes. The
    // order of the classes counts too, since "BarkFilter 1 & Discriminant 1" and the same pair
    // turned round are different strings.
    std::string text;
    // A count of 0 means any number and leaves no digit behind. Counts of 0 for Configuration and
    // 1 for Weight give "Configuration & Weight 1", while a count of 2 for PCA gives "PCA 2".
    for (const ClassCount &entry : action.classes)
        if (entry.klas)
            text += (text.empty() ? "" : " & ") + std::string(entry.klas->className) +
                    (entry.count ? " " + std::to_string(entry.count) : "");
    return text;
}

using Rows = std::multiset<std::pair<std::string, std::string>>;

// Takes a snapshot of the whole action table as pairs of selection and title. A multiset rather
// than a set is needed so that a row registered twice stays in twice and shows up as a difference
// against a list that names it once.
Rows actionRows() {
    Rows rows;
    // The table is numbered from 1 up to and including its size. A null action is passed over, so
    // the snapshot can hold fewer rows than the table has numbers.
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        if (const Action *action = lirbo_getAction(i))
            rows.emplace(selectionWithCountsOf(*action), action->title);
    return rows;
}

// Does for the fixed menus what actionRows does for the action table, with the menu's name in the
// place of the selection. Position in the menu is lost, because the multiset sorts by menu and
// then by title.
Rows menuCommands() {
    Rows titles;
    // Menu commands are also numbered from 1, and a null one is skipped.
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++)
        if (const MenuCommand *command = lirbo_getMenuCommand(i))
            titles.emplace(command->menu, command->title);
    return titles;
}

/// What `after` has more of than `before`.
Rows added(const Rows &before, const Rows &after) {
    // The arguments are not interchangeable: the result holds what the second has beyond the
    // first. Callers turn them round to ask the opposite question, and an empty result in both
    // directions means that the two multisets are equal.
    Rows more;
    // std::set_difference needs both ranges sorted in the same way, which two multisets of one
    // type are. It respects repeats: a row that stands twice in after and once in before comes out
    // once. The results arrive in ascending order, so inserting at the end of more is the right
    // hint.
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::inserter(more, more.end()));
    return more;
}

/// The actions and the menu commands before and after the library's registration, and what it complained of.
struct Registered {
    // The before members are taken between the two registrations, after the phonetics library and
    // ahead of the statistics library, so that the difference from the after members is the work
    // of lirbo_stats_init alone.
    Rows before, after, menusBefore, menusAfter;
    // Warnings and the error text are put together in one string, so that a single comparison with
    // "" tests for both.
    std::string errors;
};

// Performs the registration on the first call and returns the stored snapshots on later ones. The
// registration changes tables that the whole process shares, so it must run once only: a second
// run would start from tables already filled, and its before could no longer be told from its
// after.
Registered &registered() {
    // The initialiser of a function-local static runs once, whichever test or suite setup gets
    // here first. The tests therefore don't depend on the order in which they run, nor on one of
    // them being run alone.
    static Registered result = [] {
        Registered r;
        // These two objects live until the lambda returns, so both registrations run with
        // information messages silenced and warnings collected. They have to be declared before
        // the first registration call to have that effect.
        const messages::Silenced<messages::Information> quietInfo;
        messages::Collected<messages::Warning> warnings;
        // The phonetics library goes first because the statistics library registers on top of it:
        // some of its rows are placed after titles that are not in its own lists, such as "Draw
        // top and bottom lines..." for a TableOfReal.
        lirbo_fon_init();
        // Both before snapshots must stand between the two calls. Taken earlier, they would let
        // the phonetics rows count as added by the statistics library; taken later, they would
        // leave nothing to compare.
        r.before = actionRows();
        r.menusBefore = menuCommands();
        // Clears error text left over from the phonetics registration, so that what
        // Melder_getError returns below was raised by lirbo_stats_init.
        Melder_clearError();
        lirbo_stats_init(true);
        // Must be read before the two clearing calls that follow, which throw away the texts it
        // copies.
        r.errors += warnings.all("\n") + Melder_getError();
        warnings.clear();
        // The message is already stored in r.errors. Clearing it here keeps it from turning up
        // again in a later test that looks at the same global error text.
        Melder_clearError();
        // Taken after the messages have been gathered, when registration is complete. These
        // snapshots hold the phonetics rows as well, which is why the tests look at differences
        // and not at the tables themselves.
        r.after = actionRows();
        r.menusAfter = menuCommands();
        return r;
    }();
    // Returns a reference to the one static object, which lives until the program ends, so the
    // tests can hold on to it without copying the four multisets.
    return result;
}

// Ties the tests of this suite to one registration: the action and menu tables are filled before
// the first of them runs and are then read, not changed, by the tests below.
class StatisticsRegistration : public CommandFixture {
protected:
    // GoogleTest calls this once before the first test of the suite. The name and the static
    // signature must stay exactly so, or the framework would not find it and the last test, which
    // does not call registered() itself, would lose its setup.
    static void SetUpTestSuite() {
        (void)registered();
        // Comes after registered(), which sets up its own silencing and collecting of messages for
        // the length of the registration. What this call silences is for the tests that follow.
        silenceMessages();
    }
};

/// The further queries of one table that the multidimensional scaling gives its tables.
const listed::Titles theExtraTableQueries{"-- get additional --", "Get table norm",       "-- set additional --",
                                          "Normalize rows...",    "Normalize columns...", "Normalize table...",
                                          "Standardize rows",     "Standardize columns",  "Test sorting..."};

/// The commands of every function series and spline: for any number of them...
const listed::Titles theSeriesCommands{"Draw -                 ",
                                       "Draw...",
                                       "Draw basis function...",
                                       "Query -                ",
                                       "-- function specifics --",
                                       "Modify -               ",
                                       "Analyse"};

/// ... and for one.
const listed::Titles theSeriesQueries{
    "Get number of coefficients", "Get coefficient...", "Get degree",          "Get value...",  "Get minimum...",
    "Get x of minimum...",        "Get maximum...",     "Get x of maximum...", "Set domain...", "Set coefficient..."};

/// The library's actions as its lists give them, with the shared sets, and the scaling actions after them: per
/// selection (each class with the number of its objects that the action needs, unless any number will do), the
/// titles in the order of registration.
const std::vector<std::pair<const char *, std::vector<const char *>>> theListedActions{
    {"Activation", {"Modify", "Formula...", "Hack", "To Matrix"}},
    {"Activation 1 & Categories 1", {"To TableOfReal"}},
    {"BarkFilter", listed::concatenated({{"BarkFilter help"},
                                         listed::filterBankDrawings,
                                         {"Query -                ", "-- frequency scales --"},
                                         listed::filterBankModifications})},
    {"BarkFilter 1", listed::concatenated({listed::filterBankQueries, {"Draw filter functions..."}})},
    {"BarkFilter 1 & TableOfReal 1", {"Copy frames into rows..."}},
    {"Categories",
     {"Edit", "Query -                ", "Modify -               ", "Extract", "To unique Categories", "Analyse",
      "Synthesize", "Permute items", "To Strings"}},
    {"Categories 2", {"Get difference", "Get number of differences", "Get fraction different", "To Confusion", "Join"}},
    {"Categories 1", {"Append 1 category..."}},
    {"ChebyshevSeries", listed::concatenated({{"ChebyshevSeries help"}, theSeriesCommands, {"To Polynomial"}})},
    {"ChebyshevSeries 1", theSeriesQueries},
    {"CCA 1",
     {"Draw eigenvector...", "Get number of correlations", "Get correlation...", "Get eigenvector element...",
      "Get zero correlation probability..."}},
    {"CCA 1 & TableOfReal 1", {"To TableOfReal (scores)...", "To TableOfReal (loadings)", "Predict..."}},
    {"CCA 1 & Correlation 1", {"To TableOfReal (loadings)"}},
    {"Confusion", listed::concatenated({{"Confusion help"},
                                        listed::tableOfRealCommands,
                                        {"To TableOfReal", "-- confusion statistics --", "To TableOfReal (marginals)",
                                         "Analyse", "Condense...", "To ContingencyTable", "To Proximity -       ",
                                         "To Dissimilarity (pdf)...", "To Similarity...", "Sum"}})},
    {"Confusion 1",
     listed::concatenated({listed::tableOfRealQueries,
                           {"Get fraction correct", "Get row sum...", "Get column sum...", "Get grand sum"}})},
    {"Confusion 2", {"To difference matrix"}},
    {"Confusion 1 & Matrix 1", {"Draw", "Draw confusion..."}},
    {"Covariance", listed::concatenated({{"Covariance help"},
                                         listed::tableOfRealCommands,
                                         {"To TableOfReal", "To TableOfReal (random sampling)...", "To Correlation",
                                          "To PCA", "To Configuration..."}})},
    {"Covariance 1",
     listed::concatenated({listed::tableOfRealQueries,
                           {"-- statistics --", "Get number of observations", "Get degrees of freedom",
                            "Get centroid element...", "Get ln(determinant)", "Extract centroid",
                            "Get diagonality (bartlett)...", "Get significance of one mean...",
                            "Get significance of means difference...", "Get significance of one variance...",
                            "Get significance of variances ratio...", "Get fraction variance..."}})},
    {"Covariance 2", {"Difference"}},
    {"ClassificationTable",
     listed::concatenated(
         {{"ClassificationTable help"}, listed::tableOfRealCommands, {"To Confusion", "To Strings (max. prob.)"}})},
    {"ClassificationTable 1", listed::tableOfRealQueries},
    {"Correlation",
     listed::concatenated({{"Correlation help"},
                           listed::tableOfRealCommands,
                           {"To TableOfReal", "Confidence intervals...", "To PCA", "To Configuration..."}})},
    {"Correlation 1", listed::concatenated({listed::tableOfRealQueries,
                                            {"-- statistics --", "Get number of observations", "Get degrees of freedom",
                                             "Get centroid element...", "Get ln(determinant)", "Extract centroid",
                                             "Get diagonality (bartlett)..."}})},
    {"Discriminant",
     {"Discriminant help", "Draw -                 ", "Draw eigenvalues...", "Draw eigenvalues (scree)...",
      "Draw eigenvector...", "-- sscps --", "Draw sigma ellipses...", "Draw one sigma ellipse...",
      "Draw confidence ellipses...", "Modify -               ", "Align eigenvectors", "Extract -",
      "& TableOfReal: To ClassificationTable?"}},
    {"Discriminant 1",
     {"Query -                ",
      "-- eigen structure --",
      "Get eigenvalue...",
      "Get sum of eigenvalues...",
      "Get number of eigenvectors",
      "Get eigenvector dimension",
      "Get eigenvector element...",
      "-- discriminant --",
      "Get number of functions",
      "Get dimension of functions",
      "Get number of groups",
      "Get number of observations...",
      "-- tests --",
      "Get Wilks lambda...",
      "Get cumulative contribution of components...",
      "Get partial discrimination probability...",
      "Get homogeneity of covariances (box)",
      "-- ellipses --",
      "Get sigma ellipse area...",
      "Get confidence ellipse area...",
      "Get ln(determinant_group)...",
      "Get ln(determinant_total)",
      "Invert eigenvector...",
      "Extract pooled within-groups SSCP",
      "Extract within-group SSCP...",
      "Extract between-groups SSCP",
      "Extract group centroids",
      "Extract group standard deviations",
      "Extract group labels"}},
    {"Discriminant 1 & FormantFilter 1", {"Project..."}},
    {"BarkFilter 1 & Discriminant 1", {"Project..."}},
    {"Discriminant 1 & MelFilter 1", {"Project..."}},
    {"Discriminant 1 & Pattern 1", {"To Categories..."}},
    {"Discriminant 1 & SSCP 1", {"Project"}},
    {"Discriminant 1 & Strings 1", {"Modify Discriminant", "Set group labels"}},
    {"Discriminant 1 & TableOfReal 1", {"To Configuration...", "To ClassificationTable..."}},
    {"DTW",
     {"DTW help", "Draw", "Draw path...", "Paint distances...", "Query -                ", "Analyse", "Find path...",
      "Find path (band)...", "To Polygon (band)...", "To Polygon (slopes)...", "To Matrix (distances)", "Swap axes"}},
    {"DTW 1", {"Get distance (weighted)", "Get maximum consecutive steps...", "Get time along path..."}},
    {"StringsIndex 1",
     {"Get number of classes", "To Permutation...", "Extract part...", "Get class label...", "Get class index...",
      "Get label...", "To Strings"}},
    {"Index", {"Index help"}},
    {"Index 1", {"Get index..."}},
    {"Excitation", {"Synthesize", "To Excitations"}},
    {"Excitations",
     {"Modify", "Formula...", "Extract", "Extract Excitation...", "Synthesize", "Append", "Convert", "To Pattern...",
      "To TableOfReal"}},
    {"Excitation & Excitations 1", {"Add to Excitations"}},
    {"FormantFilter", listed::concatenated({{"FormantFilter help"},
                                            listed::filterBankDrawings,
                                            {"Query -                ", "-- frequency scales --"},
                                            listed::filterBankModifications,
                                            {"Draw filter functions..."}})},
    {"FormantFilter 1", listed::filterBankQueries},
    {"FormantFilter 1 & TableOfReal 1", {"Copy frames into rows..."}},
    {"ISpline", listed::concatenated({{"ISpline help"}, theSeriesCommands, {"Draw knots..."}})},
    {"ISpline 1", listed::concatenated({theSeriesQueries, {"Get order", "Scale x..."}})},
    {"LegendreSeries", listed::concatenated({{"LegendreSeries help"}, theSeriesCommands, {"To Polynomial"}})},
    {"LegendreSeries 1", theSeriesQueries},
    {"LongSound", {"Append to existing sound file..."}},
    {"Sound",
     {"Append to existing sound file...", "To Pitch (shs)...", "To Pitch (SPINET)...", "To FormantFilter...",
      "To BarkFilter...", "To MelFilter...", "Filter (gammatone)...", "Change gender..."}},
    {"LongSound & Sound", {"Append to existing sound file..."}},
    {"LongSound 2",
     {"Write to stereo AIFF file...", "Write to stereo AIFC file...", "Write to stereo WAV file...",
      "Write to stereo NeXt/Sun file...", "Write to stereo NIST file..."}},
    {"Matrix",
     {"Scatter plot...", "Draw as squares...", "Draw distribution...", "Draw cumulative distribution...", "Transpose",
      "Solve equation...", "To Pattern...", "To Activation"}},
    {"Categories 1 & Matrix 1", {"To TableOfReal"}},
    {"MelFilter", listed::concatenated({{"MelFilter help"},
                                        listed::filterBankDrawings,
                                        {"Query -                ", "-- frequency scales --"},
                                        listed::filterBankModifications,
                                        {"Draw filter functions...", "To MFCC..."}})},
    {"MelFilter 1", listed::filterBankQueries},
    {"MelFilter 1 & TableOfReal 1", {"Copy frames into rows..."}},
    {"MFCC", {"MFCC help", "To Matrix", "To MelFilter..."}},
    {"MFCC 1", listed::concatenated({{"Paint...", "Draw...", "Query -                "}, listed::frameQueries})},
    {"MFCC 2", {"To DTW..."}},
    {"MSpline", listed::concatenated({{"MSpline help"}, theSeriesCommands, {"Draw knots..."}})},
    {"MSpline 1", listed::concatenated({theSeriesQueries, {"Get order", "Scale x..."}})},
    {"Pattern", {"Draw", "Draw...", "Modify -               ", "Formula...", "Set value...", "To Matrix"}},
    {"Categories 1 & Pattern 1", {"To TableOfReal", "To Discriminant"}},
    {"PCA",
     {"PCA help", "Draw -                 ", "Draw eigenvalues...", "Draw eigenvalues (scree)...",
      "Draw eigenvector...", "Query -                ", "Modify -               ", "Align eigenvectors",
      "To TableOfReal (reconstruct 1)...", "& TableOfReal: To Configuration?", "& Configuration (reconstruct)?",
      "& Covariance: Project?"}},
    {"PCA 1",
     {"Get eigenvalue...", "Get sum of eigenvalues...", "Get number of eigenvectors", "Get eigenvector dimension",
      "Get eigenvector element...", "-- pca --", "Get equality of eigenvalues...",
      "Get fraction variance accounted for...", "Get number of components (VAF)...", "Invert eigenvector..."}},
    {"PCA 2", {"Get angle between pc1-pc2 planes", "To Procrustes..."}},
    {"Configuration 1 & PCA 1", {"To TableOfReal (reconstruct)"}},
    {"PCA 1 & SSCP 1", {"Project"}},
    {"PCA 1 & TableOfReal 1", {"To Configuration...", "Get fraction variance..."}},
    {"Covariance 1 & PCA 1", {"Project"}},
    {"FormantFilter 1 & PCA 1", {"Project..."}},
    {"BarkFilter 1 & PCA 1", {"Project..."}},
    {"MelFilter 1 & PCA 1", {"Project..."}},
    {"Permutation", {"Permutation help", "Query -                ", "Modify -               ", "Multiply"}},
    {"Permutation 1",
     {"Get number of elements", "Get value...", "Get index...", "Sort", "Swap blocks...", "Swap one from range...",
      "Permute randomly...", "Permute randomly (blocks)...", "Interleave...", "Rotate...", "Reverse...", "Invert"}},
    {"Polygon", {"Translate...", "Rotate...", "Scale...", "Reverse X", "Reverse Y"}},
    {"Categories 1 & Polygon 1", {"Draw..."}},
    {"Polynomial",
     listed::concatenated({{"Polynomial help"},
                           theSeriesCommands,
                           {"-- area --", "-- monic --", "Scale coefficients (monic)", "To Spectrum...", "To Roots",
                            "To Polynomial (derivative)", "To Polynomial (primitive)", "Scale x..."}})},
    {"Polynomial 1", listed::concatenated({theSeriesQueries, {"Get area...", "Get value (complex)..."}})},
    {"Polynomial 2", {"Multiply", "Divide..."}},
    {"Roots 1",
     {"Roots help", "Draw...", "Query -                ", "Get number of roots", "-- roots --", "Get root...",
      "Get real part of root...", "Get imaginary part of root...", "Modify -               ", "Set root..."}},
    {"Roots", {"Analyse", "To Spectrum..."}},
    {"Polynomial 1 & Roots 1", {"Polish roots"}},
    {"Sound 1", {"Write to raw 16-bit Big Endian file...", "Write to raw 16-bit Little Endian file..."}},
    {"Pitch 1 & Sound 1", {"To FormantFilter...", "Change gender..."}},
    {"Spectrogram 2", {"To DTW..."}},
    {"Spectrum", {"Draw phases...", "Conjugate", "To Matrix (unwrap)", "To Cepstrum"}},
    {"Spectrum 2", {"Multiply"}},
    {"SSCP", listed::concatenated({{"SSCP help"},
                                   listed::without(listed::tableOfRealCommands, {"Append"}),
                                   {"To TableOfReal", "Draw sigma ellipse...", "Draw confidence ellipse...", "To PCA",
                                    "To Correlation", "To Covariance..."}})},
    {"SSCP 1",
     listed::concatenated(
         {listed::tableOfRealQueries,
          {"-- statistics --", "Get number of observations", "Get degrees of freedom", "Get centroid element...",
           "Get ln(determinant)", "Get diagonality (bartlett)...", "Get total variance", "Get sigma ellipse area...",
           "Get confidence ellipse area...", "Get fraction variation...", "Extract centroid"}})},
    {"Strings", {"To Categories", "Append", "Change...", "Extract part...", "To Permutation..."}},
    {"Strings 1", {"Set string..."}},
    {"SVD", {"To TableOfReal..."}},
    {"TableOfReal",
     {"Append columns",
      "Multivariate statistics -",
      "To Discriminant",
      "To PCA",
      "To SSCP...",
      "To Covariance",
      "To Correlation",
      "To Correlation (rank)",
      "To CCA...",
      "To TableOfReal (means by row labels)...",
      "-- configurations --",
      "To Configuration (pca)...",
      "To Configuration (lda)...",
      "To Permutation (sort row labels)",
      "To TableOfReal (cholesky)...",
      "-- scatter plots --",
      "Draw scatter plot...",
      "Draw scatter plot matrix...",
      "Draw box plots...",
      "Draw biplot...",
      "Cast -         ",
      "To Confusion",
      "To Dissimilarity",
      "To Similarity",
      "To Distance",
      "To Salience",
      "To Weight",
      "To ScalarProduct",
      "To Configuration",
      "To ContingencyTable"}},
    {"TableOfReal 1",
     listed::concatenated({{"To Pattern and Categories...", "Split into Pattern and Categories...", "To SVD"},
                           theExtraTableQueries,
                           {"Centre rows", "Centre columns", "Double centre"}})},
    {"TableOfReal 2", {"To GSVD", "To Eigen (gsvd)"}},
    {"Permutation 1 & Strings 1", {"Permute strings"}},
    {"Matrix 1 & TableOfReal 1", {"Copy columns into rows..."}},
    {"Permutation 1 & TableOfReal 1", {"Permute rows"}},
    {"TextGrid", {"Extend time..."}},
    {"TextGrid 1", {"Set tier name..."}},
    {"AffineTransform", {"AffineTransform help", "Query -                ", "Invert"}},
    {"AffineTransform 1", {"Get transformation element...", "Get translation element..."}},
    {"Configuration",
     listed::concatenated(
         {{"Configuration help"},
          listed::without(listed::tableOfRealCommands,
                          {"Remove column (index)...", "Insert column (index)...", "Append"}),
          {"To TableOfReal", "Draw...", "Draw sigma ellipses...", "Draw one sigma ellipse...",
           "Draw confidence ellipses...", "Draw one confidence ellipse...", "Randomize", "Normalize...", "Centralize",
           "Rotate...", "Rotate (pc)", "Invert dimension...", "Analyse", "To Distance", "To Configuration (varimax)...",
           "To Similarity (cc)", "Match configurations - "}})},
    {"Configuration 1",
     listed::concatenated({listed::tableOfRealQueries, theExtraTableQueries, {"-- set rotations & reflections --"}})},
    {"Configuration 2", {"To Procrustes...", "To AffineTransform (congruence)..."}},
    {"ContingencyTable 1",
     listed::concatenated({listed::tableOfRealQueries,
                           {"-- statistics --", "Get chi squared probability", "Get Cramer's statistic",
                            "Get contingency coefficient", "To Configuration (ca)..."}})},
    {"ContingencyTable", listed::concatenated({listed::tableOfRealCommands, {"To TableOfReal", "Analyse"}})},
    {"Dissimilarity",
     listed::concatenated({{"Dissimilarity help"},
                           listed::tableOfRealCommands,
                           {"To TableOfReal", "Analyse", "To Configuration -     ", "To Distance...", "To Weight"}})},
    {"Dissimilarity 1",
     listed::concatenated(
         {listed::tableOfRealQueries,
          theExtraTableQueries,
          {"Get additive constant", "To Configuration (monotone mds)...", "To Configuration (i-spline mds)...",
           "To Configuration (interval mds)...", "To Configuration (ratio mds)...",
           "To Configuration (absolute mds)...", "To Configuration (kruskal)..."}})},
    {"Distance 1", listed::concatenated({listed::tableOfRealQueries, theExtraTableQueries})},
    {"Distance", listed::concatenated({listed::tableOfRealCommands,
                                       {"To TableOfReal", "Analyse", "To Configuration -     ",
                                        "To Configuration (indscal)...", "-- linear scaling --",
                                        "To Configuration (qmx)...", "To Dissimilarity", "To ScalarProduct..."}})},
    {"Procrustes",
     {"Procrustes help", "Query -                ", "Invert", "Extract transformation matrix",
      "Extract translation vector"}},
    {"Procrustes 1", {"Get transformation element...", "Get translation element...", "Get scale"}},
    {"Salience 1", listed::concatenated({listed::tableOfRealQueries, theExtraTableQueries})},
    {"Salience", listed::concatenated({listed::tableOfRealCommands, {"To TableOfReal", "Draw..."}})},
    {"Similarity",
     listed::concatenated(
         {{"Similarity help"}, listed::tableOfRealCommands, {"To TableOfReal", "Analyse", "To Dissimilarity..."}})},
    {"Similarity 1", listed::concatenated({listed::tableOfRealQueries, theExtraTableQueries})},
    {"ScalarProduct 1", listed::concatenated({listed::tableOfRealQueries, theExtraTableQueries})},
    {"ScalarProduct", listed::concatenated({listed::tableOfRealCommands, {"To TableOfReal"}})},
    {"Weight 1", listed::tableOfRealQueries},
    {"Weight", listed::concatenated({listed::tableOfRealCommands, {"To TableOfReal"}})},
    {"AffineTransform 1 & Configuration 1", {"To Configuration"}},
    {"Configuration 1 & Procrustes 1", {"To Configuration"}},
    {"Configuration & Weight 1", {"Analyse", "To Similarity (cc)"}},
    {"Dissimilarity 1 & Weight 1",
     {"Analyse -              ", "To Configuration (monotone mds)...", "To Configuration (i-spline mds)...",
      "To Configuration (interval mds)...", "To Configuration (ratio mds)...", "To Configuration (absolute mds)..."}},
    {"Configuration 1 & Dissimilarity 1",
     {"Draw -                 ",
      "Draw Shepard diagram...",
      "-- draw regressions --",
      "Draw monotone regression...",
      "Draw i-spline regression...",
      "Draw interval regression...",
      "Draw ratio regression...",
      "Draw absolute regression...",
      "Query -                ",
      "Get stress...",
      "Get stress (monotone mds)...",
      "Get stress (i-spline mds)...",
      "Get stress (interval mds)...",
      "Get stress (ratio mds)...",
      "Get stress (absolute mds)...",
      "Analyse -              ",
      "To Configuration (monotone mds)...",
      "To Configuration (i-spline mds)...",
      "To Configuration (interval mds)...",
      "To Configuration (ratio mds)...",
      "To Configuration (absolute mds)...",
      "To Configuration (kruskal)..."}},
    {"Configuration 1 & Distance 1",
     {"Draw -                 ", "Draw scatter diagram...", "Query -                ", "Analyse -              "}},
    {"Configuration 1 & Distance", {"Get VAF...", "To Configuration (indscal)..."}},
    {"Dissimilarity 1 & Distance 1", {"Draw Shepard diagram...", "Monotone regression..."}},
    {"Configuration 1 & Dissimilarity & Salience 1", {"Query -                ", "Get VAF..."}},
    {"Configuration 1 & Dissimilarity 1 & Weight 1",
     {"Query -                ", "Get stress (monotone mds)...", "Get stress (i-spline mds)...",
      "Get stress (interval mds)...", "Get stress (ratio mds)...", "Get stress (absolute mds)...",
      "Analyse -              ", "To Configuration (monotone mds)...", "To Configuration (i-spline mds)...",
      "To Configuration (interval mds)...", "To Configuration (ratio mds)...", "To Configuration (absolute mds)..."}},
    {"Configuration 1 & Distance & Salience 1",
     {"Query -                ", "Get VAF...", "Analyse", "To Configuration (indscal)..."}},
};

/// What the speech-signal tools register of those lists: every row of these classes, and the copy of columns of a
/// table into the rows of a matrix.
bool isOfTheSignalTools(const std::string &selection, const std::string &title) {
    // Cuts the selection into its classes and compares each with the names below; one match is
    // enough. "Discriminant 1 & FormantFilter 1" is thus left to the signal tools although
    // Discriminant is not one of their classes. The title plays no part here, so "To Spectrum..."
    // of a Polynomial stays in the expected rows.
    for (size_t start = 0; start < selection.size();) {
        // For the last class find returns npos, the largest size_t, and the minimum turns that
        // into the length of the text. In "BarkFilter 1 & TableOfReal 1" the first separator is
        // found at 12, so the first class with its count takes up positions 0 to 11.
        const size_t end = std::min(selection.find(" & ", start), selection.size());
        // Drops the count, if there is one. For "BarkFilter 1 & TableOfReal 1" the first space is
        // at 10, before the end at 12, and the class is the ten letters "BarkFilter". For
        // "Excitation & Excitations 1" the first space is that of the separator itself, at 10 and
        // not before the end, so the whole piece is taken.
        const std::string klas = selection.substr(
            start, selection.find(' ', start) < end ? selection.find(' ', start) - start : end - start);
        // Whole names are compared, not parts of them, which is why LongSound needs an entry of
        // its own beside Sound. A class added to the signal tools has to be added here, or its
        // rows would be reported as listed but not registered.
        for (const char *signalTool : {"BarkFilter", "DTW", "FormantFilter", "LongSound", "MelFilter", "MFCC", "Sound",
                                       "Spectrogram", "Spectrum"})
            if (klas == signalTool)
                return true;
        // Steps over the three characters of " & ". After the last class start lands three beyond
        // the length of the text, which ends the loop.
        start = end + 3;
    }
    // The one row that is left out by its title. Neither of its classes is in the names above, so
    // selection and title are both compared in full, with the counts spelt as in the list.
    return selection == "Matrix 1 & TableOfReal 1" && title == "Copy columns into rows...";
}

/// Where the program departs from its lists: the normalisations and standardisations of the extra table commands
/// work on every selected table, not on one only, and three separators of one-object queries ask for one object.
std::string asRegistered(const std::string &selection, const std::string &title) {
    // Turns "Dissimilarity 1" with "Normalize rows..." into "Dissimilarity", while "Get table
    // norm" from the same shared set keeps "Dissimilarity 1". The correction is made here because
    // theExtraTableQueries is shared as a whole by selections that all carry the count 1.
    for (const char *anyNumber :
         {"Normalize rows...", "Normalize columns...", "Normalize table...", "Standardize rows", "Standardize columns"})
        if (title == anyNumber && selection.ends_with(" 1"))
            return selection.substr(0, selection.size() - 2);
    // Works the other way round and adds the count: "-- area --" under "Polynomial" is expected
    // under "Polynomial 1". A selection with a space in it already has a count or a second class
    // and is left alone, so that no second " 1" is put behind it.
    for (const char *forOne : {"-- function specifics --", "-- confusion statistics --", "-- area --"})
        if (title == forOne && selection.find(' ') == std::string::npos)
            return selection + " 1";
    // Any other title is expected under the selection that the list gives, unchanged.
    return selection;
}

// Writes one line per row, such as PCA 2: "To Procrustes...", sorted by selection and then by
// title. No rows give an empty string, so a comparison with "" passes on an empty difference and
// otherwise prints the offending rows in the failure message.
std::string lines(const Rows &rows) {
    std::string text;
    for (const auto &[selection, title] : rows)
        text += selection + ": \"" + title + "\"\n";
    return text;
}

TEST_F(StatisticsRegistration, RegistersTheRowsOfItsListsUnderTheirClassesWithoutAnError) {
    // Fetches the stored snapshots; the registration is not repeated.
    const Registered &r = registered();
    // Uses EXPECT, not ASSERT, so that a warning or an error does not hide the comparison of rows
    // below, which may show what it was about.
    EXPECT_EQ(r.errors, "");
    // Collects the expected rows from theListedActions. Each row is first tested against the
    // signal tools under the selection as listed, since the test for the Matrix and TableOfReal
    // row needs that exact text, and only then moved to the selection that asRegistered gives.
    Rows listed;
    for (const auto &[selection, titles] : theListedActions)
        for (const char *title : titles)
            if (!isOfTheSignalTools(selection, title))
                listed.emplace(asRegistered(selection, title), title);
    // The rows that lirbo_stats_init brought in, with their repeats. A row that the phonetics
    // library had registered already and that is registered again counts here once, for the extra
    // copy.
    const Rows got = added(r.before, r.after);
    // The two directions are tested apart so that a failure says which side is at fault. A wrong
    // count shows up in both: the row appears here with the count it was registered with and in
    // the next comparison with the count that was listed.
    EXPECT_EQ(lines(added(listed, got)), "") << "registered but not listed";
    EXPECT_EQ(lines(added(got, listed)), "") << "listed but not registered";
    // Nothing of the phonetics library is taken away.
    EXPECT_EQ(lines(added(r.after, r.before)), "");
}

// Checks the additions to the fixed menus in the same way as the actions, by the difference of the
// two snapshots, so what the phonetics library put into the same menus does not matter.
TEST_F(StatisticsRegistration, AddsTheFixedCommandsOfItsLists) {
    // The gamma-tone and Shepard sounds and the raw sound readers belong to the speech-signal library; the six
    // formant-table commands need published measurements that the program does not have.
    const Registered &r = registered();
    // The order in which the rows are written here has no meaning, since the multiset sorts them.
    // The places of the commands in their menus are therefore not tested.
    const Rows listed{{"Goodies", "Report floating point properties"},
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
                      {"New", "Draw MDS class relations"}};
    // A single comparison covers missing, surplus and repeated commands, because both sides are
    // sorted multisets turned into text. A failure shows the two texts in full.
    EXPECT_EQ(lines(added(r.menusBefore, r.menusAfter)), lines(listed));
}

/// The titles of the actions of a selection, in the order of the action table (and so of the menus).
std::vector<std::string> titlesOf(std::string_view selection) {
    // Compares by selectionOf, without counts, because rows of one class with different counts
    // stand together in one menu. Asking for "Categories" also gathers the rows of "Categories 1"
    // and "Categories 2", and this is what lets the test below see "Get difference", which needs
    // two objects, after the "Query" title, which takes any number.
    std::vector<std::string> titles;
    // Walks the table by number and keeps its order, unlike actionRows, whose multiset would sort
    // the titles. A selection that no action has gives an empty vector, on which inOrder fails for
    // any non-empty order.
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        if (const Action *action = lirbo_getAction(i); action && selectionOf(*action) == selection)
            titles.push_back(action->title);
    return titles;
}

/// Whether the titles stand in this order among the others.
bool inOrder(const std::vector<std::string> &titles, const std::vector<std::string> &order) {
    // A single pass over titles: each search starts where the last one stopped, so a title that
    // stands too early is not found any more. Other titles may stand in between, and an empty
    // order is always satisfied.
    auto next = titles.begin();
    for (const std::string &title : order) {
        // The search begins at the title just found, not behind it, so the same title twice in a
        // row in order would be met by one row. Neighbouring titles in order should differ, as
        // they do in the tests below.
        next = std::find(next, titles.end(), title);
        if (next == titles.end())
            return false;
    }
    // Reached when the last title of order has been found without running off the end.
    return true;
}

// Tests positions, which the comparison of rows leaves open because its multisets are sorted. It
// checks samples: titles whose place depends on a row named at registration, and some that simply
// keep the order of their list.
TEST_F(StatisticsRegistration, PlacesRowsAfterTheirTitles) {
    (void)registered();
    // Gathered once and used for the three checks on tables. It mixes rows of both libraries and
    // of all counts, in menu order.
    const std::vector<std::string> table = titlesOf("TableOfReal");
    // "Draw top and bottom lines..." is not among the TableOfReal rows of theListedActions.
    // Finding the scatter plots after it shows that they were put at that title and not just added
    // at the end of the table; "Append" and "To Matrix" serve the same purpose in the next two
    // checks.
    EXPECT_TRUE(inOrder(table, {"Draw top and bottom lines...", "-- scatter plots --", "Draw scatter plot...",
                                "Draw scatter plot matrix...", "Draw box plots...", "Draw biplot..."}));
    EXPECT_TRUE(inOrder(table, {"Append", "Append columns", "Multivariate statistics -", "To Discriminant", "To PCA",
                                "To SSCP...", "To Covariance", "To Correlation", "To Correlation (rank)", "To CCA...",
                                "To TableOfReal (means by row labels)...", "-- configurations --",
                                "To Configuration (pca)...", "To Configuration (lda)..."}));
    // "To Permutation (sort row labels)" takes any number of tables and the two Pattern rows take
    // one, so this order can be seen only because titlesOf ignores the counts.
    EXPECT_TRUE(inOrder(table, {"To Matrix", "To Permutation (sort row labels)", "To Pattern and Categories...",
                                "Split into Pattern and Categories..."}));
    // Rows placed after the same title stand in the reverse order of their registration.
    EXPECT_TRUE(inOrder(titlesOf("Categories"), {"Query -                ", "Get fraction different",
                                                 "Get number of differences", "Get difference"}));
    // The list registers the sigma ellipse before the confidence ellipse, and the menu shows them
    // the other way round: each goes directly after the same title, so the later one pushes the
    // earlier one down.
    EXPECT_TRUE(
        inOrder(titlesOf("SSCP"), {"Draw -                 ", "Draw confidence ellipse...", "Draw sigma ellipse..."}));
    // The rows for one Permutation have to fall inside the groups opened by the rows for any
    // number: "Get number of elements" between the "Query" and "Modify" titles, and "Sort" and
    // what follows after "Modify".
    EXPECT_TRUE(inOrder(titlesOf("Permutation"), {"Permutation help", "Query -                ",
                                                  "Get number of elements", "Modify -               ", "Sort",
                                                  "Swap blocks...", "Swap one from range...", "Permute randomly..."}));
    // Here the menu keeps the order of the list exactly, so the titles are the whole Pattern entry
    // of theListedActions.
    EXPECT_TRUE(inOrder(titlesOf("Pattern"),
                        {"Draw", "Draw...", "Modify -               ", "Formula...", "Set value...", "To Matrix"}));
    // The selection is written without counts, as selectionOf gives it, although the list has this
    // entry as "Confusion 1 & Matrix 1". With the counts titlesOf would find nothing and the check
    // would fail.
    EXPECT_TRUE(inOrder(titlesOf("Confusion & Matrix"), {"Draw", "Draw confusion..."}));
}

TEST_F(StatisticsRegistration, EveryHelpNamesAPage) {
    // Collects the titles without a page instead of stopping at the first, so that one run names
    // them all.
    std::string missing;
    long count = 0;
    for (const std::string &title : ManualChecks_helpTitles()) {
        count++;
        // ManPages_lookUp gives 0 for a title that has no page, so the number itself is of no
        // interest here, only whether it is 0.
        if (ManPages_lookUp(Manual_programPages(), title) == 0)
            missing += "\"" + title + "\"\n";
    }
    EXPECT_EQ(missing, "") << count << " help titles";
    // Keeps the test from passing on nothing: with an empty or nearly empty set of help titles the
    // loop would find no missing page and the check above would hold without having tested much.
    EXPECT_GT(count, 50);
    EXPECT_NE(ManPages_lookUp(Manual_programPages(), "CategoriesEditor"), 0);  // the editor's Help menu
}

}  // namespace
