/*
 * Fills the menus for a Discriminant, alone or together with a Pattern, an SSCP, a Strings or a
 * TableOfReal, and the conversion of a Pattern with Categories into a Discriminant. Commands that
 * a Discriminant shares with other eigen structures are added by the lirbo_Eigen functions, called
 * at the places where their sections belong. The ellipse commands go through a few helpers at the
 * top, which share dialog fields and tell sigma ellipses from confidence ellipses by a flag.
 * Handlers that take a group label first turn it into a group number, and stop if there is none.
 */
#include "stats/commands/DiscriminantCommands.h"

#include "shell/Commands.h"
#include "stats/commands/EigenCommands.h"
#include "stats/commands/Reports.h"
#include "stats/multivariate/CovarianceTests.h"
#include "stats/multivariate/Discriminant.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

using namespace commands;

namespace {

/// The group number of a label; fails with "Group label does not exist." when no group has it.
std::optional<long> groupOfLabel(const Discriminant &me, const std::string &label) {
    // Groups are numbered from 1, so zero or less means that the label was not found. The error is
    // recorded here; callers need only return false when they get no value.
    const long group = Discriminant_groupLabelToIndex(me, label);
    if (group <= 0) {
        Melder_appendError("Group label does not exist.");
        return std::nullopt;
    }
    return group;
}

/// The fields of "Draw sigma ellipses..." from "Discriminant plane" on, and the drawing with them.
auto planeFields() {
    // These nine fields must keep the order of the parameters of drawEllipses from `plane` on,
    // because their values reach the three drawing lambdas by position. Several neighbours have
    // the same type, so two swapped ranges would still compile and would simply draw wrongly.
    return fields(boolean("Discriminant plane", true), integer("X-dimension", "1"), integer("Y-dimension", "2"),
                  real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0"),
                  real("left Vertical range", "0.0"), real("right Vertical range", "0.0"), integer("Label size", "12"),
                  boolean("Garnish", true));
}

// The meaning of `scale` depends on `confidence`: it is a number of sigmas when that is false, and
// a probability level such as 0.95 when it is true. Without a label the ellipses of the groups are
// drawn together; with one, that of the named group.
void drawEllipses(const Discriminant &me, Graphics &g, double scale, bool confidence, const OptionalText &label,
                  bool plane, long d1, long d2, double xmin, double xmax, double ymin, double ymax, long labelSize,
                  bool garnish) {
    // The label size comes from an integer field that accepts negative and huge numbers, so it is
    // brought into the range 0 to 100 here, in one place for the three commands: 150 becomes 100
    // and -3 becomes 0.
    Discriminant_drawConcentrationEllipses(me, g, scale, confidence, label, plane, d1, d2, xmin, xmax, ymin, ymax,
                                           std::clamp(labelSize, 0L, 100L), garnish);
}

// Builds both area queries, which differ in their titles and in one field: a confidence level or a
// number of sigmas. The flag is captured by value because the handle is used long after this
// function has returned. It selects the field when the dialog is built and the meaning of `scale`
// when the command runs, so the two cannot drift apart.
CommandHandle ellipseArea(std::string_view title, std::string_view helpTitle, bool confidence) {
    return withDialog(
        dialog(title, help(helpTitle), sentence("Group label", ""),
               confidence ? positive("Confidence level (0-1)", "0.95") : positive("Number of sigmas", "1.0"),
               boolean("Discriminant plane", true), integer("X-dimension", "1"), integer("Y-dimension", "2")),
        [confidence](const std::string &label, double scale, bool plane, long d1, long d2) {
            const Discriminant &me = onlySelected<Discriminant>();
            // The label is looked up before the area is computed, since the worker wants a group
            // number. For an unknown label the command ends with the error that groupOfLabel
            // recorded.
            const auto group = groupOfLabel(me, label);
            if (!group)
                return false;
            answer(Discriminant_getConcentrationEllipseArea(me, *group, scale, confidence, plane, d1, d2), {});
            return true;
        });
}

}  // namespace

void lirbo_Discriminant_addActions() {
    // Drawing commands are offered for any number of Discriminants and treat them one by one. The
    // queries are on `one`, because several of their handlers ask for the only selected
    // Discriminant.
    const ActionRows any{{&classDiscriminant, 0}}, one{{&classDiscriminant, 1}};
    any.add("Discriminant help", 0, helpPage("Discriminant"));
    any.header(headers::draw);
    lirbo_Eigen_addDrawCommands(classDiscriminant);
    any.header("-- sscps --", 1);
    any.add(
        "Draw sigma ellipses...", 1,
        drawEach<Discriminant>(dialog("Discriminant: Draw sigma ellipses", help("Discriminant: Draw sigma ellipses..."),
                                      positive("Number of sigmas", "1.0"), planeFields()),
                               [](const Discriminant &me, Graphics &g, double sigmas, bool plane, long d1, long d2,
                                  double xmin, double xmax, double ymin, double ymax, long labelSize, bool garnish) {
                                   drawEllipses(me, g, sigmas, false, std::nullopt, plane, d1, d2, xmin, xmax, ymin,
                                                ymax, labelSize, garnish);
                               }));
    // The typed label is passed on even when it is empty, so an empty field does not select the
    // drawing of the groups together, for which std::nullopt is passed.
    any.add("Draw one sigma ellipse...", 1,
            drawEach<Discriminant>(
                dialog("Discriminant: Draw one sigma ellipse", help("Discriminant: Draw one sigma ellipse..."),
                       sentence("Label", ""), positive("Number of sigmas", "1.0"), planeFields()),
                [](const Discriminant &me, Graphics &g, const std::string &label, double sigmas, bool plane, long d1,
                   long d2, double xmin, double xmax, double ymin, double ymax, long labelSize, bool garnish) {
                    drawEllipses(me, g, sigmas, false, label, plane, d1, d2, xmin, xmax, ymin, ymax, labelSize,
                                 garnish);
                }));
    // The level travels in the same parameter as the number of sigmas above; the `true` in the
    // call is what makes it a probability.
    any.add(
        "Draw confidence ellipses...", 1,
        drawEach<Discriminant>(dialog("Discriminant: Draw confidence ellipses", noHelp(),
                                      positive("Confidence level (0-1)", "0.95"), planeFields()),
                               [](const Discriminant &me, Graphics &g, double level, bool plane, long d1, long d2,
                                  double xmin, double xmax, double ymin, double ymax, long labelSize, bool garnish) {
                                   drawEllipses(me, g, level, true, std::nullopt, plane, d1, d2, xmin, xmax, ymin, ymax,
                                                labelSize, garnish);
                               }));
    one.header(headers::query);
    one.header("-- eigen structure --", 1);
    lirbo_Eigen_addQueries(classDiscriminant);
    one.header("-- discriminant --", 1);
    one.add("Get number of functions", 1,
            query<Discriminant>([](const Discriminant &me) { return Discriminant_getNumberOfFunctions(me); }));
    // A Discriminant is an Eigen as well, so the general function answers this one directly; the
    // dimension is that of the eigenvectors and not the number of functions asked for above.
    one.add("Get dimension of functions", 1,
            query<Discriminant>([](const Discriminant &me) { return Eigen_getDimension(me); }));
    one.add("Get number of groups", 1,
            query<Discriminant>([](const Discriminant &me) { return Discriminant_getNumberOfGroups(me); }));
    one.add("Get number of observations...", 1,
            query<Discriminant>(
                dialog("Discriminant: Get number of observations", help("Discriminant: Get number of observations..."),
                       integer("Group", "0 (=total)")),
                [](const Discriminant &me, long group) { return Discriminant_getNumberOfObservations(me, group); }));
    one.header("-- tests --", 1);
    // The label gives the formula. With the eigenvalues 3 and 1, starting from 1 gives 1/4 times
    // 1/2, or 0.125, and starting from 2 leaves out the first factor and gives 0.5.
    one.add("Get Wilks lambda...", 1,
            withDialog(dialog("Discriminant: Get Wilks' lambda", help("Discriminant: Get Wilks' lambda..."),
                              label("", "Product (i=from..numberOfEigenvalues, 1 / (1 + eigenvalue[i]))"),
                              integer("From", "1")),
                       [](long from) -> bool {
                           // The integer field lets zero and negative numbers through, so they are
                           // refused here, before the product is asked for. An upper limit is not
                           // tested at this point.
                           if (from < 1)
                               return Melder_error("Number must be greater than or equal to one.");
                           answer(Discriminant_getWilksLambda(onlySelected<Discriminant>(), from), {});
                           return true;
                       }));
    one.add("Get cumulative contribution of components...", 1,
            query<Discriminant>(dialog("Discriminant: Get cumulative contribution of components",
                                       help("Eigen: Get cumulative contribution of components..."),
                                       natural("From component", "1"), natural("To component", "1")),
                                [](const Discriminant &me, long from, long to) {
                                    return Eigen_getCumulativeContributionOfComponents(me, from, to);
                                }));
    one.add("Get partial discrimination probability...", 1,
            withDialog(dialog("Discriminant: Get partial discrimination probability",
                              help("Discriminant: Get partial discrimination probability..."),
                              integer("Number of dimensions", "1")),
                       [](long k) -> bool {
                           // Unlike the starting number of Wilks' lambda, zero is allowed here,
                           // and only negative numbers are refused.
                           if (k < 0)
                               return Melder_error("Number of dimensions must be greater than or equal to zero.");
                           // The probability, the chi-square value and the degrees of freedom come
                           // from one calculation and are reported together, so that the numbers
                           // in the answer belong to each other.
                           const auto test =
                               Discriminant_getPartialDiscriminationProbability(onlySelected<Discriminant>(), k);
                           reportChiSquare(test.probability, test.chiSquare, test.numberOfDegreesOfFreedom);
                           return true;
                       }));
    one.add("Get homogeneity of covariances (box)", 1, plain([] {
                // The test compares the covariances of the separate groups, so it gets the group
                // collection and not the Discriminant. It can fail to give a result, and then
                // nothing is reported.
                const auto box = SSCPs_getHomogeneityOfCovariances_box(*onlySelected<Discriminant>().groups);
                if (!box)
                    return false;
                reportChiSquare(box->probability, box->statistic, box->numberOfDegreesOfFreedom);
                return true;
            }));
    one.header("-- ellipses --", 1);
    one.add("Get sigma ellipse area...", 1,
            ellipseArea("Discriminant: Get concentration ellipse area",
                        "Discriminant: Get concentration ellipse area...", false));
    one.add(
        "Get confidence ellipse area...", 1,
        ellipseArea("Discriminant: Get confidence ellipse area", "Discriminant: Get confidence ellipse area...", true));
    // The answer is the natural logarithm, although the title of the dialog speaks of the
    // determinant: a determinant of 1 gives 0 and one between 0 and 1 gives a negative number.
    one.add("Get ln(determinant_group)...", 1,
            withDialog(dialog("Discriminant: Get determinant (group)", help("Discriminant: Get determinant (group)..."),
                              sentence("Group label", "")),
                       [](const std::string &label) {
                           const Discriminant &me = onlySelected<Discriminant>();
                           const auto group = groupOfLabel(me, label);
                           if (!group)
                               return false;
                           answer(Discriminant_getLnDeterminant_group(me, *group), {});
                           return true;
                       }));
    one.add("Get ln(determinant_total)", 1,
            query<Discriminant>([](const Discriminant &me) { return Discriminant_getLnDeterminant_total(me); }));
    any.header(headers::modify);
    // This changes the selected Discriminant itself instead of making a new object, so earlier
    // results are not altered but later ones use the inverted vector.
    one.add("Invert eigenvector...", 1,
            modifyEach<Discriminant>(
                dialog("Discriminant: Invert eigenvector", noHelp(), natural("Index of eigenvector", "1")),
                [](Discriminant &me, long index) { Eigen_invertEigenvector(me, index); }));
    lirbo_Eigen_addAlignCommand(classDiscriminant);
    any.header(headers::extract);
    // No class is named here or in the similar lines below: convertEach deduces it from the
    // function. "Extract within-group SSCP..." has a dialog and names the class explicitly.
    one.add("Extract pooled within-groups SSCP", 1, convertEach(Discriminant_extractPooledWithinGroupsSSCP));
    one.add("Extract within-group SSCP...", 1,
            convertEach<Discriminant>(dialog("Discriminant: Extract within-group SSCP",
                                             help("Discriminant: Extract within-group SSCP..."),
                                             natural("Group index", "1")),
                                      Discriminant_extractWithinGroupSSCP));
    one.add("Extract between-groups SSCP", 1, convertEach(Discriminant_extractBetweenGroupsSSCP));
    one.add("Extract group centroids", 1, convertEach(Discriminant_extractGroupCentroids));
    one.add("Extract group standard deviations", 1, convertEach(Discriminant_extractGroupStandardDeviations));
    one.add("Extract group labels", 1, convertEach(Discriminant_extractGroupLabels));
    // This entry converts nothing. It explains which objects to select together; the command that
    // does the work is registered below, for a Discriminant with a TableOfReal.
    any.add("& TableOfReal: To ClassificationTable?", 0,
            hint("You can use the Discriminant as a classifier by \nselecting a Discriminant and a TableOfReal object "
                 "together."));

    ActionRows{{&classDiscriminant, 1}, {&classPattern, 1}}.add(
        "To Categories...", 0,
        convertPairNamed<Discriminant, Pattern>(
            dialog("Discriminant & Pattern: To Categories", help("Discriminant & Pattern: To Categories..."),
                   boolean("Pool covariance matrices", true), boolean("Use apriori probabilities", true)),
            Discriminant_and_Pattern_to_Categories, resultsOwnName));
    lirbo_Eigen_addSSCPProjection(classDiscriminant);
    const ActionRows withStrings{{&classDiscriminant, 1}, {&classStrings, 1}};
    withStrings.header("Modify Discriminant");
    // The Discriminant is changed in place, so there is nothing to publish. Instead
    // lirbo_dataChanged is told about the object, after the labels have been set. If setting them
    // fails, the command stops before that announcement.
    withStrings.add("Set group labels", 0, plain([] {
                        Discriminant &me = onlySelected<Discriminant>();
                        if (!Discriminant_setGroupLabels(me, onlySelected<Strings>()))
                            return false;
                        lirbo_dataChanged(me);
                        return lirbo_updateSelection(), true;
                    }));
    const ActionRows withTable{{&classDiscriminant, 1}, {&classTableOfReal, 1}};
    // The test is attached to the dialog, because the conversion is a ready-made function without
    // room for a check of its own. The default of 0 passes and reaches the conversion as it is;
    // only negative numbers are refused.
    withTable.add("To Configuration...", 0,
                  convertPairNamed<Discriminant, TableOfReal>(
                      checked(dialog("Discriminant & TableOfReal: To Configuration",
                                     help("Discriminant & TableOfReal: To Configuration..."),
                                     integer("Number of dimensions", "0")),
                              [](long numberOfDimensions) -> bool {
                                  if (numberOfDimensions < 0)
                                      return Melder_error("Number of dimensions must be greater equal zero.");
                                  return true;
                              }),
                      Discriminant_and_TableOfReal_to_Configuration, resultsOwnName));
    // The two switches reach the worker by position, in the same order as in "To Categories..."
    // above. Both are booleans, so an exchange would go unnoticed by the compiler.
    withTable.add("To ClassificationTable...", 0,
                  convertPairNamed<Discriminant, TableOfReal>(
                      dialog("Discriminant & TableOfReal: To ClassificationTable",
                             help("Discriminant & TableOfReal: To ClassificationTable..."),
                             boolean("Pool covariance matrices", true), boolean("Use apriori probabilities", true)),
                      Discriminant_and_TableOfReal_to_ClassificationTable, bothNames));
}

void lirbo_PatternAndCategories_addDiscriminantActions() {
    // The row asks for one object of each class, and the template arguments follow the order in
    // which the function takes them: first the Pattern, then its Categories.
    ActionRows{{&classPattern, 1}, {&classCategories, 1}}.add(
        "To Discriminant", 0, convertPairNamed<Pattern, Categories>(Pattern_and_Categories_to_Discriminant, bothNames));
}
