/*
 * Registers the commands for a selected CCA, alone or together with a TableOfReal or a
 * Correlation. Each row joins a title to a handler, with a dialog in between where the command
 * needs arguments. The values of the dialog fields reach the handler in the order of the fields,
 * after the selected objects, so fields and parameters have to be changed together. The computing
 * and drawing are left to the CCA functions; the code here passes arguments on and formats one
 * report.
 */
#include "stats/commands/CCACommands.h"

#include "shell/Commands.h"
#include "stats/commands/Reports.h"
#include "stats/multivariate/CCA.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

using namespace commands;

namespace {

// The handlers receive the choice as a number, so the order of this list carries meaning: y comes
// first, although the menu is titled "X or Y". Both eigenvector dialogs take their list from here
// and so stay in step.
std::vector<std::string> parts() {
    return {"y", "x"};
}

}  // namespace

void lirbo_CCA_addActions() {
    const ActionRows one{{&classCCA, 1}};
    // Labels and the help entry yield no argument: the eleven value fields, from the option menu
    // to Garnish, match the eleven parameters that follow the Graphics.
    one.add("Draw eigenvector...", 0,
            drawEach<CCA>(
                dialog("CCA: Draw eigenvector", help("Eigen: Draw eigenvector..."), optionMenu("X or Y", 1, parts()),
                       integer("Eigenvector number", "1"), label("", "Multiply by eigenvalue?"),
                       boolean("Component loadings", false), label("", "Select part of the eigenvector:"),
                       integer("left Element range", "0"), integer("right Element range", "0"),
                       real("left Amplitude range", "-1.0"), real("right Amplitude range", "1.0"),
                       positive("Mark size (mm)", "1.0"), sentence("Mark string (+xo.)", "+"),
                       boolean("Connect points", true), boolean("Garnish", true)),
                [](const CCA &me, Graphics &g, long part, long ivec, bool loadings, long first, long last, double ymin,
                   double ymax, double markSize, const std::string &mark, bool connect, bool garnish) {
                    // The order changes here: loadings comes third in the dialog, but
                    // CCA_drawEigenvector takes it after the element and amplitude ranges. Several
                    // neighbouring arguments are numbers or booleans that convert silently, so the
                    // compiler would not notice an exchange.
                    CCA_drawEigenvector(me, g, part, ivec, first, last, ymin, ymax, loadings, markSize, mark, connect,
                                        garnish);
                }));
    one.add("Get number of correlations", 0, query<CCA>([](const CCA &me) { return me.numberOfCoefficients; }));
    // The index is not compared with numberOfCoefficients here; it goes on to
    // CCA_getCorrelationCoefficient as entered.
    one.add("Get correlation...", 0,
            query<CCA>(dialog("CCA: Get canonical correlation coefficient",
                              help("CCA: Get canonical correlation coefficient"), natural("Coefficient number", "1")),
                       [](const CCA &me, long index) { return CCA_getCorrelationCoefficient(me, index); }));
    one.add("Get eigenvector element...", 0,
            query<CCA>(dialog("CCA: Get eigenvector element", help("Eigen: Get eigenvector element..."),
                              optionMenu("X or Y", 1, parts()), natural("Eigenvector number", "1"),
                              natural("Element number", "1")),
                       [](const CCA &me, long part, long ivec, long element) {
                           return CCA_getEigenvectorElement(me, part, ivec, element);
                       }));
    one.add("Get zero correlation probability...", 0,
            query<CCA>(dialog("CCA: Get zero correlation probability", help("CCA: Get zero correlation probability..."),
                              natural("Coefficient number", "1")),
                       [](const CCA &me, long index) {
                           // One call yields the probability together with the chi-square and
                           // degrees of freedom it belongs to, so the three numbers in the report
                           // come from the same test. The handler returns text rather than a
                           // number to show them in one line, with the probability first.
                           const CCA_Test test = CCA_getZeroCorrelationProbability(me, index);
                           return Melder_format("{} (=probability for chisq = {} and ndf = {})",
                                                Melder_double17(test.probability), Melder_double17(test.chiSquare),
                                                NUMtruncate(test.numberOfDegreesOfFreedom));
                       }));

    const ActionRows withTable{{&classCCA, 1}, {&classTableOfReal, 1}};
    // The conversion function is the handler itself, without a lambda, so its parameters after the
    // two objects must match the dialog: here one integer. The default text "0 (=all)" tells the
    // user what 0 means; this row does nothing special for it.
    withTable.add(
        "To TableOfReal (scores)...", 0,
        convertPairNamedAfter<CCA, TableOfReal, CCA>(dialog("CCA & TableOfReal: To TableOfReal (scores)",
                                                            help("CCA & TableOfReal: To TableOfReal (scores)..."),
                                                            integer("Number of canonical correlations", "0 (=all)")),
                                                     CCA_and_TableOfReal_scores, "%s_scores"));
    // Needs no arguments, hence no dialog: the function takes just the two objects.
    withTable.add("To TableOfReal (loadings)", 0,
                  convertPairNamedAfter<CCA, TableOfReal, CCA>(CCA_and_TableOfReal_factorLoadings, "%s_loadings"));
    // The column number says where the predicting data begin in the table. Naming differs from the
    // two rows above: resultsOwnName takes the place of a pattern such as "%s_scores".
    withTable.add(
        "Predict...", 0,
        convertPairNamed<CCA, TableOfReal>(dialog("CCA & TableOfReal: Predict", help("CCA & TableOfReal: Predict..."),
                                                  label("", "The data set from which to predict starts at..."),
                                                  integer("Column number", "1")),
                                           CCA_and_TableOfReal_predict, resultsOwnName));
    // Has the same title and name pattern as the loadings command for a TableOfReal; the selected
    // classes decide which of the two functions runs.
    ActionRows{{&classCCA, 1}, {&classCorrelation, 1}}.add(
        "To TableOfReal (loadings)", 0,
        convertPairNamedAfter<CCA, Correlation, CCA>(CCA_and_Correlation_factorLoadings, "%s_loadings"));
}
