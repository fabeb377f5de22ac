/*
 * Fills the menu of ContingencyTable with its statistics and its correspondence analysis, and
 * gives Confusion a conversion into such a table. The statistics share one template that turns a
 * plain function into a query handle.
 */
#include "stats/commands/ContingencyTableCommands.h"

#include "shell/Commands.h"
#include "stats/commands/Reports.h"
#include "stats/commands/TableOfRealStatsCommands.h"
#include "stats/scaling/ContingencyTable.h"
#include "sys/melder/Info.h"

using namespace commands;

namespace {

// The function is a template argument, so each statistic gets its own lambda without a capture. It
// must take a const ContingencyTable and return a double.
template <double (*statistic)(const ContingencyTable &)>
CommandHandle statisticQuery() {
    return query<ContingencyTable>([](const ContingencyTable &me) { return Melder_double17(statistic(me)); });
}

}  // namespace

void lirbo_ContingencyTable_addActions() {
    const ActionRows any{{&classContingencyTable, 0}}, one{{&classContingencyTable, 1}};
    lirbo_addTableOfRealSubclassCommands(classContingencyTable);
    // There is no handle here: the entry is a separator that the first statistic refers to for its
    // position.
    one.add("-- statistics --", 1, nullptr, "Get value...");
    one.add("Get chi squared probability", 1, statisticQuery<ContingencyTable_chisqProbability>(), "-- statistics --");
    one.add("Get Cramer's statistic", 1, statisticQuery<ContingencyTable_cramersStatistic>(),
            "Get chi squared probability");
    one.add("Get contingency coefficient", 1, statisticQuery<ContingencyTable_contingencyCoefficient>(),
            "Get Cramer's statistic");
    any.header("Analyse");
    // The dialog opens on the third, symmetric scaling, while the template argument names the
    // value of the first text. Keep the texts in the order of the enumeration.
    one.add(
        "To Configuration (ca)...", 0,
        convertEach<ContingencyTable>(
            dialog("ContingencyTable: To Configuration (ca)", help("ContingencyTable: To Configuration (ca)..."),
                   natural("Number of dimensions", "2"),
                   choice<CorrespondenceScaling, CorrespondenceScaling::rowPointsInCentreOfColumnPoints>(
                       "Scaling of final configuration", 3,
                       {"Row points in centre of gravity of column points",
                        "Column points in centre of gravity of row points", "Row points and column points symmetric"})),
            ContingencyTable_to_Configuration_ca));
}

void lirbo_Confusion_addContingencyTableCommand() {
    ActionRows{{&classConfusion, 0}}.add("To ContingencyTable", 0,
                                         convertEach<Confusion>(Confusion_to_ContingencyTable), "To Matrix");
}
