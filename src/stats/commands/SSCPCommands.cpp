#include "stats/commands/SSCPCommands.h"

#include "shell/Actions.h"
#include "shell/Commands.h"
#include "stats/commands/Reports.h"
#include "stats/commands/TableOfRealStatsCommands.h"
#include "stats/multivariate/ConcentrationEllipses.h"
#include "stats/multivariate/CovarianceTests.h"
#include "stats/multivariate/PCA.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

using namespace commands;

namespace {

/// The extraction pull-down of the TableOfReal set, after which "Extract centroid" goes.
constexpr const char *tableExtractHeader = "Extract part -";

auto axesAndRanges() {
    return fields(natural("Index for X-axis", "1"), natural("Index for Y-axis", "2"),
                  real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0"),
                  real("left Vertical range", "0.0"), real("right Vertical range", "0.0"), boolean("Garnish", true));
}

CommandHandle drawEllipse(std::string_view title, Field<double> scale, bool confidence) {
    return drawEach<SSCP>(
        dialog(title, confidence ? noHelp() : help("SSCP: Draw sigma ellipse..."), scale, axesAndRanges()),
        [confidence](const SSCP &me, Graphics &g, double scaleValue, long d1, long d2, double xmin, double xmax,
                     double ymin, double ymax, bool garnish) {
            SSCP_drawConcentrationEllipse(me, g, scaleValue, confidence, d1, d2, xmin, xmax, ymin, ymax, garnish);
        });
}

CommandHandle ellipseArea(std::string_view title, Field<double> scale, bool confidence) {
    return query<SSCP>(
        dialog(title, help(confidence ? "SSCP: Get confidence ellipse area..." : "SSCP: Get sigma ellipse area..."),
               scale, natural("Index for X-axis", "1"), natural("Index for Y-axis", "2")),
        [confidence](const SSCP &me, double scaleValue, long d1, long d2) {
            return SSCP_getConcentrationEllipseArea(me, scaleValue, confidence, d1, d2);
        });
}

/// "Get diagonality (bartlett)..." of an SSCP or a Covariance.
CommandHandle sscpDiagonality() {
    return withDialog(dialog("SSCP: Get diagonality (bartlett)", help("SSCP: Get diagonality (bartlett)..."),
                             natural("Number of contraints", "1")),
                      [](long numberOfConstraints) {
                          const SSCP &me = onlySelected<SSCP>();
                          const CovarianceTest test = SSCP_testDiagonality_bartlett(me, numberOfConstraints);
                          const long p = me.numberOfRows;
                          Melder_information("{} (=probability, based on chisq= {}, ndf = {})",
                                             Melder_double17(test.probability), Melder_double17(test.statistic),
                                             p * (p - 1) / 2);
                          return true;
                      });
}

/// A test's Info line, or its failure with the worker's message and nothing shown.
template <class Report>
bool reportTest(const std::optional<CovarianceTest> &test, Report report) {
    if (!test)
        return false;
    report(*test);
    return true;
}

/// A test of the selected Covariance with the dialog's values, reported as `reportTest` does.
template <class... V, class Test, class Report>
CommandHandle covarianceTest(Dialog<V...> dialog, Test test, Report report) {
    return withDialog(std::move(dialog), [test, report](const V &...values) {
        return reportTest(test(onlySelected<Covariance>(), values...), report);
    });
}

/// The SSCP statistics queries of one selected `klas`, after the table's "Get value...".
void lirbo_SSCP_addStatisticsQueries(const ClassRecord &klas) {
    const ActionRows one{{&klas, 1}};
    one.add("-- statistics --", 1, nullptr, "Get value...");  // a header inside the query pull-down
    one.add("Get number of observations", 1,
            query<SSCP>([](const SSCP &me) { return Melder_double17(SSCP_getNumberOfObservations(me)); }),
            "-- statistics --");
    one.add("Get degrees of freedom", 1,
            query<SSCP>([](const SSCP &me) { return Melder_double17(SSCP_getDegreesOfFreedom(me)); }),
            "Get number of observations");
    one.add("Get centroid element...", 1,
            withDialog(dialog("SSCP: Get centroid element", help("SSCP: Get centroid element"), natural("Number", "1")),
                       [](long number) -> bool {
                           const SSCP &me = onlySelected<SSCP>();
                           if (number < 1 || number > me.numberOfColumns || number > me.centroid.size())
                               return Melder_error("SSCP_getCentroidElement: \"Number\" must be smaller than {}.",
                                                   me.numberOfColumns + 1);
                           answer(me.centroid[number], {});
                           return true;
                       }),
            "Get degrees of freedom");
    one.add("Get ln(determinant)", 1, query<SSCP>([](const SSCP &me) { return SSCP_getLnDeterminant(me); }),
            "Get centroid element...");
}

/// "Extract centroid" of `klas`, in the table's extraction pull-down.
void lirbo_SSCP_addExtractCentroid(const ClassRecord &klas) {
    ActionRows{{&klas, 1}}.add("Extract centroid", 1, convertEach<SSCP>(SSCP_extractCentroid, "%s_centroid"),
                               tableExtractHeader);
}

}  // namespace

void lirbo_SSCP_addActions() {
    const ActionRows any{{&classSSCP, 0}}, one{{&classSSCP, 1}};
    any.add("SSCP help", 0, helpPage("SSCP"));
    lirbo_addTableOfRealSubclassCommands(classSSCP);
    (void)lirbo_removeAction(&classSSCP, nullptr, nullptr, "Append");
    any.add("Draw sigma ellipse...", 1,
            drawEllipse("SSCP: Draw sigma ellipse", positive("Number of sigmas", "1.0"), false), headers::draw);
    any.add("Draw confidence ellipse...", 1,
            drawEllipse("SSCP: Draw confidence ellipse", positive("Confidence level", "0.95"), true), headers::draw);
    lirbo_SSCP_addStatisticsQueries(classSSCP);
    one.add("Get diagonality (bartlett)...", 1, sscpDiagonality(), "Get ln(determinant)");
    one.add("Get total variance", 1, query<SSCP>([](const SSCP &me) { return SSCP_getTotalVariance(me); }),
            "Get diagonality (bartlett)...");
    one.add("Get sigma ellipse area...", 1,
            ellipseArea("SSCP: Get sigma ellipse area", positive("Number of sigmas", "1.0"), false),
            "Get total variance");
    one.add("Get confidence ellipse area...", 1,
            ellipseArea("SSCP: Get confidence ellipse area", positive("Confidence level", "0.95"), true),
            "Get sigma ellipse area...");
    one.add("Get fraction variation...", 1,
            query<SSCP>(dialog("SSCP: Get fraction variation", help("SSCP: Get fraction variation..."),
                               natural("From dimension", "1"), natural("To dimension", "1")),
                        [](const SSCP &me, long from, long to) { return SSCP_getFractionVariation(me, from, to); }),
            "Get confidence ellipse area...");
    lirbo_SSCP_addExtractCentroid(classSSCP);
    any.add("To PCA", 0, convertEach<SSCP>(SSCP_to_PCA));
    any.add("To Correlation", 0, convertEach<SSCP>(SSCP_to_Correlation));
    any.add("To Covariance...", 0,
            convertEach<SSCP>(
                dialog("SSCP: To Covariance", help("SSCP: To Covariance..."), natural("Number of constraints", "1")),
                SSCP_to_Covariance));
}

void lirbo_Covariance_addActions() {
    const ActionRows any{{&classCovariance, 0}}, one{{&classCovariance, 1}};
    any.add("Covariance help", 0, helpPage("Covariance"));
    lirbo_addTableOfRealSubclassCommands(classCovariance);
    lirbo_SSCP_addStatisticsQueries(classCovariance);
    lirbo_SSCP_addExtractCentroid(classCovariance);
    one.add("Get diagonality (bartlett)...", 1, sscpDiagonality(), "Get ln(determinant)");
    one.add("Get significance of one mean...", 1,
            covarianceTest(dialog("Covariance: Get significance of one mean",
                                  help("Covariance: Get significance of one mean..."),
                                  label("", "Get probability that the mean with"), natural("Index", "1"),
                                  label("", "differs from"), real("Value", "0.0"),
                                  label("", "(Null hypothesis: the observed difference is due to chance.)")),
                           Covariance_getSignificanceOfOneMean,
                           [](const CovarianceTest &test) {
                               reportProbability(test.probability, "t", test.statistic,
                                                 Melder_format("{}", NUMtruncate(test.numberOfDegreesOfFreedom)));
                           }),
            "Get diagonality (bartlett)...");
    one.add("Get significance of means difference...", 1,
            covarianceTest(dialog("Covariance: Get significance of means difference",
                                  help("Covariance: Get significance of means difference..."),
                                  label("", "Get probability that the difference between means"),
                                  natural("Index1", "1"), natural("Index2", "2"), label("", "differs from"),
                                  real("Value", "0.0"), label("", "when the means are"), boolean("Paired", true),
                                  label("", "and have"), boolean("Equal variances", true)),
                           Covariance_getSignificanceOfTwoMeans,
                           [](const CovarianceTest &test) {
                               reportProbability(test.probability, "t", test.statistic,
                                                 Melder_significant(test.numberOfDegreesOfFreedom, 7));
                           }),
            "Get significance of one mean...");
    one.add("Get significance of one variance...", 1,
            covarianceTest(dialog("Covariance: Get significance of one variance",
                                  help("Covariance: Get significance of one variance..."),
                                  label("", "Get probability that the variance with"), natural("Index", "1"),
                                  label("", "differs from"), real("Value", "0.0"),
                                  label("", "(Null hypothesis: the observed difference is due to chance.)")),
                           Covariance_getSignificanceOfOneVariance,
                           [](const CovarianceTest &test) {
                               reportProbability(test.probability, "chisq", test.statistic,
                                                 Melder_significant(test.numberOfDegreesOfFreedom, 7));
                           }),
            "Get significance of means difference...");
    one.add("Get significance of variances ratio...", 1,
            covarianceTest(dialog("Covariance: Get significance of variances ratio",
                                  help("Covariance: Get significance of variances ratio..."), natural("Index1", "1"),
                                  natural("Index2", "2"), real("Hypothesized ratio", "1.0")),
                           Covariance_getSignificanceOfRatioOfTwoVariances,
                           [](const CovarianceTest &test) {
                               const long ndf = NUMtruncate(test.numberOfDegreesOfFreedom);
                               Melder_information("{} (=probability, based on F = {}, ndf1 = {} and ndf2 = {})",
                                                  Melder_double17(test.probability), Melder_double17(test.statistic),
                                                  ndf, ndf);
                           }),
            "Get significance of one variance...");
    one.add("Get fraction variance...", 1,
            query<SSCP>(dialog("Covariance: Get fraction variance", help("Covariance: Get fraction variance..."),
                               natural("From dimension", "1"), natural("To dimension", "1")),
                        [](const SSCP &me, long from, long to) { return SSCP_getFractionVariation(me, from, to); }),
            "Get significance of variances ratio...");
    any.add("To TableOfReal (random sampling)...", 0,
            convertEach<Covariance>(dialog("Covariance: To TableOfReal (random sampling)",
                                           help("Covariance: To TableOfReal (random sampling)..."),
                                           integer("Number of data points", "0")),
                                    Covariance_to_TableOfReal_randomSampling));
    ActionRows{{&classCovariance, 2}}.add(
        "Difference", 0, plain([] {
            const std::vector<long> two = selected<Covariance>();
            return reportTest(Covariance_difference(objectAt<Covariance>(two[0]), objectAt<Covariance>(two[1])),
                              [](const CovarianceTest &test) {
                                  Melder_information("{} (=probability, based chisq = {} and ndf = {}",
                                                     Melder_double17(test.probability), Melder_double17(test.statistic),
                                                     NUMtruncate(test.numberOfDegreesOfFreedom));
                              });
        }));
    any.add("To Correlation", 0, convertEach<Covariance>(SSCP_to_Correlation));
    any.add("To PCA", 0, convertEach<SSCP>(SSCP_to_PCA));
}

void lirbo_Correlation_addActions() {
    const ActionRows any{{&classCorrelation, 0}}, one{{&classCorrelation, 1}};
    any.add("Correlation help", 0, helpPage("Correlation"));
    lirbo_addTableOfRealSubclassCommands(classCorrelation);
    lirbo_SSCP_addStatisticsQueries(classCorrelation);
    lirbo_SSCP_addExtractCentroid(classCorrelation);
    one.add("Get diagonality (bartlett)...", 1,
            withDialog(dialog("Correlation: Get diagonality (bartlett)", help("SSCP: Get diagonality (bartlett)..."),
                              natural("Number of contraints", "1")),
                       [](long numberOfConstraints) {
                           const Correlation &me = onlySelected<Correlation>();
                           const CovarianceTest test = Correlation_testDiagonality_bartlett(me, numberOfConstraints);
                           const long p = me.numberOfRows;
                           reportProbability(test.probability, "chisq", test.statistic,
                                             Melder_format("{}", p * (p - 1) / 2));
                           return true;
                       }),
            "Get ln(determinant)");
    any.add(
        "Confidence intervals...", 0,
        convertEach<Correlation>(
            dialog("Correlation: Confidence intervals...", help("Correlation: Confidence intervals..."),
                   positive("Confidence level (0-1)", "0.95"), integer("Number of tests (Bonferroni correction)", "0"),
                   choice<CorrelationInterval, CorrelationInterval::ruben>("Approximation", 1, {"Ruben", "Fisher"})),
            Correlation_getConfidenceIntervals));
    any.add("To PCA", 0, convertEach<SSCP>(SSCP_to_PCA));
}
