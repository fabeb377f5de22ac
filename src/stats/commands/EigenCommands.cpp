/*
 * Registers the commands for eigenvalues and eigenvectors, first as building blocks that take a
 * class record, then as the complete menu of PCA. The building blocks write their handlers in
 * terms of Eigen, so one implementation can serve a class derived from it. lirbo_PCA_addActions
 * calls them between its own headings, and that order of calls places the shared commands under
 * the right heading. Handlers look up the selected objects when they run, and dialogs check
 * entered values before the computation starts where a limit is tested here.
 */
#include "stats/commands/EigenCommands.h"

#include "shell/Commands.h"
#include "stats/commands/Reports.h"
#include "stats/multivariate/EigenProjections.h"
#include "stats/multivariate/PCA.h"
#include "stats/scaling/Procrustes.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <vector>

using namespace commands;

namespace {

// Builds the command anew at each call, so each class that registers it gets a handle of its own.
// The lambda's parameters after the Graphics follow the dialog's nine fields in order; adding or
// moving a field means changing both.
CommandHandle drawEigenvalues() {
    return drawEach<Eigen>(
        dialog("Eigen: Draw eigenvalues", help("Eigen: Draw eigenvalues..."), integer("left Eigenvalue range", "0"),
               integer("right Eigenvalue range", "0"), real("left Amplitude range", "0.0"),
               real("right Amplitude range", "0.0"), boolean("Fraction of eigenvalues summed", false),
               boolean("Cumulative", false), positive("Mark size (mm)", "1.0"), sentence("Mark string (+xo.)", "+"),
               boolean("Garnish", true)),
        [](const Eigen &me, Graphics &g, long first, long last, double ymin, double ymax, bool fraction,
           bool cumulative, double markSize, const std::string &mark, bool garnish) {
            Eigen_drawEigenvalues(me, g, first, last, ymin, ymax, fraction, cumulative, markSize, mark, garnish);
        });
}

CommandHandle drawEigenvector() {
    return drawEach<Eigen>(
        dialog("Eigen: Draw eigenvector", help("Eigen: Draw eigenvector..."), integer("Eigenvector number", "1"),
               boolean("Component loadings", false), integer("left Element range", "0"),
               integer("right Element range", "0"), real("left Amplitude range", "-1.0"),
               real("right Amplitude range", "1.0"), positive("Mark size (mm)", "1.0"),
               sentence("Mark string (+xo.)", "+"), boolean("Connect points", true), boolean("Garnish", true)),
        [](const Eigen &me, Graphics &g, long ivec, bool loadings, long first, long last, double ymin, double ymax,
           double markSize, const std::string &mark, bool connect, bool garnish) {
            // The order changes here: the loadings flag is the second field of the dialog but goes
            // in after the amplitude range. The null pointer fills a parameter for which the
            // dialog has no field.
            Eigen_drawEigenvector(me, g, ivec, first, last, ymin, ymax, loadings, markSize, mark, connect, nullptr,
                                  garnish);
        });
}

// Passes the number on without testing it; the command that uses it compares it with the number of
// eigenvalues beforehand.
double getEigenvalue(const Eigen &me, long number) {
    return Eigen_getEigenvalue(me, number);
}

/// The selected objects of the class of the Eigen that is selected, in list order.
std::vector<Eigen *> selectedEigens() {
    // The pointers are not const because the alignment changes the objects in place. They are
    // borrowed: the objects stay in the list, and this vector only refers to them.
    std::vector<Eigen *> eigens;
    for (long position : selected<Eigen>())
        eigens.push_back(&objectAt<Eigen>(position));
    return eigens;
}

}  // namespace

// The class given decides where the commands appear, while the handlers treat the selected objects
// as Eigen. It must therefore be Eigen or a class derived from it. The rows keep its address, so
// pass a lasting class record, as lirbo_PCA_addActions does with classPCA.
void lirbo_Eigen_addDrawCommands(const ClassRecord &klas) {
    const ActionRows any{{&klas, 0}};
    any.add("Draw eigenvalues...", 1, drawEigenvalues());
    // Registered as hidden, this name draws nothing: it only warns and points to the replacement.
    // The two boxes that the message wants unchecked are already off by default in the dialog of
    // "Draw eigenvalues...". Returning true lets the command end as a success in spite of the
    // warning.
    any.add("Draw eigenvalues (scree)...", hidden(1), plain([] {
                Melder_warning("The command \"Draw eigenvalues (scree)...\" has been removed.\n To get a scree plot "
                               "use \"Draw eigenvalues...\" with the arguments\n 'Fraction of eigenvalues summed' and "
                               "'Cumulative' unchecked.");
                return true;
            }));
    any.add("Draw eigenvector...", 1, drawEigenvector());
}

void lirbo_Eigen_addQueries(const ClassRecord &klas) {
    const ActionRows one{{&klas, 1}};
    one.add(
        "Get eigenvalue...", 1,
        withDialog(dialog("Eigen: Get eigenvalue", help("Eigen: Get eigenvalue..."), natural("Eigenvalue number", "1")),
                   [](long number) -> bool {
                       const Eigen &me = onlySelected<Eigen>();
                       // Eigenvalues are numbered from 1, so the last valid number equals the
                       // count. With 3 eigenvalues, 3 passes and 4 is refused with "must be
                       // smaller than 4", which is why the message adds 1.
                       if (number > me.numberOfEigenvalues)
                           return Melder_error("DO_Eigen_getEigenvalue: Eigenvalue number must be smaller than {}",
                                               me.numberOfEigenvalues + 1);
                       answer(getEigenvalue(me, number), {});
                       return true;
                   }));
    one.add("Get sum of eigenvalues...", 1,
            query<Eigen>(dialog("Eigen:Get sum of eigenvalues", help("Eigen: Get sum of eigenvalues..."),
                                integer("left Eigenvalue range", "0"), integer("right Eigenvalue range", "0")),
                         [](const Eigen &me, long from, long to) { return Eigen_getSumOfEigenvalues(me, from, to); }));
    // There is one eigenvector for each eigenvalue, so the count of eigenvalues answers this query
    // too.
    one.add("Get number of eigenvectors", 1, query<Eigen>([](const Eigen &me) { return me.numberOfEigenvalues; }));
    // The dimension is the number of elements in one eigenvector, and is kept apart from the
    // number of eigenvectors: 2 eigenvectors of dimension 5 give 2 above and 5 here.
    one.add("Get eigenvector dimension", 1, query<Eigen>([](const Eigen &me) { return me.dimension; }));
    one.add("Get eigenvector element...", 1,
            query<Eigen>(dialog("Eigen: Get eigenvector element", help("Eigen: Get eigenvector element..."),
                                natural("Eigenvector number", "1"), natural("Element number", "1")),
                         [](const Eigen &me, long ivec, long element) {
                             return Eigen_getEigenvectorElement(me, ivec, element);
                         }));
}

void lirbo_Eigen_addAlignCommand(const ClassRecord &klas) {
    ActionRows{{&klas, 0}}.add("Align eigenvectors", 1, plain([] {
                                   const std::vector<Eigen *> eigens = selectedEigens();
                                   // The alignment works on the whole selection in one call, since
                                   // the eigenvectors are brought into line with one another. If
                                   // it fails, the command stops before any change is announced.
                                   if (!Eigens_alignEigenvectors(eigens))
                                       return false;
                                   // Each object of the selection is reported as changed, whether
                                   // or not its own vectors were altered, so that whatever depends
                                   // on it can be refreshed. This comes after the alignment, when
                                   // the new values are in place.
                                   for (Eigen *eigen : eigens)
                                       lirbo_dataChanged(*eigen);
                                   return lirbo_updateSelection(), true;
                               }));
}

// Needs exactly one object of the given class and one SSCP. The type arguments name the Eigen
// first although the function's name has it second; resultsOwnName leaves the naming of the result
// to the projection.
void lirbo_Eigen_addSSCPProjection(const ClassRecord &klas) {
    ActionRows{{&klas, 1}, {&classSSCP, 1}}.add("Project", 0,
                                                convertPairNamed<Eigen, SSCP>(SSCP_and_Eigen_project, resultsOwnName));
}

// The static handle is made on the first call and reused for each later pair of classes. It sees
// the objects as Eigen and Matrix, so the two classes passed must be those or derived from them;
// the rows alone differ from pair to pair.
void lirbo_Eigen_addProjectCommand(const ClassRecord &eigenClass, const ClassRecord &matrixClass) {
    // One command serves every pair, so its dialog keeps the value last entered for all of them.
    static const CommandHandle project = convertPairNamed<Eigen, Matrix>(
        checked(
            dialog("Eigen & Matrix: Project", help("Eigen & Matrix: Project..."), integer("Number of dimensions", "0")),
            [](long numberOfDimensions) -> bool {
                // Zero is the default and has to pass, so only negative numbers are refused: -1
                // gives the error, 0 and 2 go on to the projection.
                if (numberOfDimensions < 0)
                    return Melder_error("The number of dimensions must not be negative.");
                return true;
            }),
        Eigen_and_Matrix_project, resultsOwnName);
    ActionRows{{&eigenClass, 1}, {&matrixClass, 1}}.add("Project...", 0, project);
}

void lirbo_PCA_addActions() {
    // The three sets of rows differ in how many PCAs must be selected: any number, exactly one or
    // exactly two. A handler may count on this, so moving a command to another set means checking
    // how it fetches its objects.
    const ActionRows any{{&classPCA, 0}}, one{{&classPCA, 1}}, two{{&classPCA, 2}};
    any.add("PCA help", 0, helpPage("PCA"));
    any.header(headers::draw);
    lirbo_Eigen_addDrawCommands(classPCA);
    any.header(headers::query);
    lirbo_Eigen_addQueries(classPCA);
    one.header("-- pca --", 1);
    one.add("Get equality of eigenvalues...", 1,
            withDialog(dialog("PCA: Get equality of eigenvalues", help("PCA: Get equality of eigenvalues..."),
                              integer("left Eigenvalue range", "0"), integer("right Eigenvalue range", "0"),
                              boolean("Conservative test", false)),
                       [](long from, long to, bool conservative) {
                           // The test returns its probability, chi-square and degrees of freedom
                           // together, and the three are reported as one answer. The range goes in
                           // as entered, including the default of 0 for both ends.
                           const auto test = PCA_getEqualityOfEigenvalues(onlySelected<PCA>(), from, to, conservative);
                           reportChiSquare(test.probability, test.chiSquare, test.numberOfDegreesOfFreedom);
                           return true;
                       }));
    one.add("Get fraction variance accounted for...", 1,
            withDialog(
                dialog("PCA: Get fraction variance accounted for", help("PCA: Get fraction variance accounted for..."),
                       natural("left Principal component range", "1"), natural("right Principal component range", "1")),
                [](long from, long to) -> bool {
                    // Equal ends are allowed and ask for a single component, as with the default 1
                    // to 1. A range of 3 to 2 is refused before anything is computed.
                    if (to < from)
                        return Melder_error(
                            "The second component must be greater than or equal to the first component.");
                    answer(Eigen_getCumulativeContributionOfComponents(onlySelected<PCA>(), from, to), {});
                    return true;
                }));
    one.add(
        "Get number of components (VAF)...", 1,
        query<PCA>(checked(dialog("PCA: Get number of components (VAF)", help("PCA: Get number of components (VAF)..."),
                                  positive("Variance fraction (0-1)", "0.95")),
                           [](double fraction) -> bool {
                               // The lower bound is excluded and the upper one included: 0.95 and
                               // 1.0 pass, while 95, entered as a percentage, is refused. Because
                               // the condition is written as a negated range, a value that is not
                               // a number is refused as well.
                               if (!(fraction > 0.0 && fraction <= 1.0))
                                   return Melder_error("The variance fraction must be in interval (0-1).");
                               return true;
                           }),
                   [](const PCA &me, double fraction) { return Eigen_getDimensionOfFraction(me, fraction); }));
    two.add("Get angle between pc1-pc2 planes", 1, plain([] {
                const std::vector<long> pcas = selected<PCA>();
                // Indexing 0 and 1 without a test of the size rests on the rows, which offer this
                // command for exactly two PCAs. Moved to rows with another count, it could read
                // past the end of the vector.
                const double angle = Eigens_getAngleBetweenEigenplanes(objectAt<PCA>(pcas[0]), objectAt<PCA>(pcas[1]));
                Melder_information("{} degrees (=angle of intersection between the two pc1-pc2 eigenplanes)",
                                   Melder_double(angle));
                return true;
            }));
    any.header(headers::modify);
    // Registered for one PCA only, so the helper that modifies each selected object has just one
    // to work on, and the eigenvector number applies to that one.
    one.add("Invert eigenvector...", 1,
            modifyEach<PCA>(dialog("PCA: Invert eigenvector", noHelp(), natural("Eigenvector number", "1")),
                            [](PCA &me, long number) { Eigen_invertEigenvector(me, number); }));
    lirbo_Eigen_addAlignCommand(classPCA);
    // The coefficients travel as one piece of text, here two numbers separated by a space; turning
    // them into numbers is left to the reconstruction function.
    any.add("To TableOfReal (reconstruct 1)...", 0,
            convertEach<PCA>(dialog("PCA: To TableOfReal (reconstruct)", help("PCA: To TableOfReal (reconstruct 1)..."),
                                    sentence("Coefficients", "1.0 1.0")),
                             [](const PCA &me, const std::string &coefficients) {
                                 return PCA_to_TableOfReal_reconstruct1(me, coefficients);
                             }));
    // The two PCAs play different parts, as first and second argument, so the result depends on
    // which of them is taken first. The eigenvector range applies to both.
    two.add("To Procrustes...", 0,
            convertTwo<PCA>(dialog("PCA & PCA: To Procrustes", help("PCA & PCA: To Procrustes..."),
                                   natural("left Eigenvector range", "1"), natural("right Eigenvector range", "2")),
                            [](const PCA &first, const PCA &second, long from, long to) {
                                return Eigens_to_Procrustes(first, second, from, to);
                            }));
    // Entries ending in a question mark only show a text. They tell the user which objects to
    // select together to reach the joint commands registered below, so their wording has to follow
    // if one of those is renamed.
    any.add("& TableOfReal: To Configuration?", 0,
            hint("You can get principal components by selecting a PCA and a TableOfReal\ntogether and choosing "
                 "\"To Configuration...\"."));
    any.add("& Configuration (reconstruct)?", 0,
            hint("You can reconstruct the original TableOfReal as well as possible from\n the principal components in "
                 "the Configuration and the direction vectors in the PCA object."));
    any.add("& Covariance: Project?", 0,
            hint("You can get a new Covariance object rotated to the directions of the direction vectors\n in the PCA "
                 "object by selecting a PCA and a Covariance object together."));

    ActionRows{{&classPCA, 1}, {&classConfiguration, 1}}.add(
        "To TableOfReal (reconstruct)", 0,
        convertPairNamed<PCA, Configuration>(PCA_and_Configuration_to_TableOfReal, resultsOwnName));
    // Reuses the shared registration with PCA as the class; the handler inside still works on it
    // as an Eigen.
    lirbo_Eigen_addSSCPProjection(classPCA);
    const ActionRows withTable{{&classPCA, 1}, {&classTableOfReal, 1}};
    withTable.add(
        "To Configuration...", 0,
        convertPairNamed<PCA, TableOfReal>(
            checked(dialog("PCA & TableOfReal: To Configuration", help("PCA & TableOfReal: To Configuration..."),
                           integer("Number of dimensions", "0 (=all)")),
                    [](long numberOfDimensions) -> bool {
                        if (numberOfDimensions < 0)
                            return Melder_error("Number of dimensions must be greater equal zero.");
                        return true;
                    }),
            PCA_and_TableOfReal_to_Configuration, resultsOwnName));
    // The function is passed directly, with no lambda to rearrange anything, so its parameters
    // after the two objects must match the dialog's two fields in order.
    withTable.add("Get fraction variance...", 0,
                  queryPair<PCA, TableOfReal>(dialog("PCA & TableOfReal: Get fraction variance",
                                                     help("PCA & TableOfReal: Get fraction variance..."),
                                                     natural("left Principal component range", "1"),
                                                     natural("right Principal component range", "1")),
                                              PCA_and_TableOfReal_getFractionVariance));
    // Covariance has its own projection function, apart from the SSCP one registered above, and it
    // needs no dialog.
    ActionRows{{&classPCA, 1}, {&classCovariance, 1}}.add(
        "Project", 0, convertPairNamed<PCA, Covariance>(Covariance_and_Eigen_project, resultsOwnName));
}
