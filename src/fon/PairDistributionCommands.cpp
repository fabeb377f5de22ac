/*
 * Registers the commands of PairDistribution and ParamCurve objects, alone and together with a
 * second object. Queries hand a number to answer(), while generation publishes two new objects and
 * then updates the selection. Some workers can report failure only through the pending message, so
 * their commands look at the error state instead of a return value. The command that makes a curve
 * from a Matrix and a Sound is borrowed from the matrix commands and not built again here.
 */
#include "fon/PairDistributionCommands.h"

#include "annotation/curves/ParamCurve.h"
#include "annotation/stats/Distributions.h"
#include "annotation/stats/PairDistribution.h"
#include "fon/MatrixCommands.h"
#include "shell/Commands.h"
#include "sound/Sound.h"
#include "sys/melder/Error.h"

#include <string>

using namespace commands;

namespace {

/// A fraction correct of the only selected PairDistribution; the command fails when the worker left a message.
CommandHandle fractionCorrect(double (*worker)(const PairDistribution &)) {
    // The worker returns a plain double, which leaves no value to signal failure; the pending
    // message is the only sign of it. One factory serves both ways of computing the fraction.
    return plain([worker] {
        answer(worker(onlySelected<PairDistribution>()), "");
        return !Melder_hasError();
    });
}

}  // namespace

void lirbo_PairDistribution_addActions() {
    // Help is offered for any number of selected objects, but the other commands use onlySelected
    // and therefore need exactly one.
    const ActionRows any{{&classPairDistribution, 0}}, one{{&classPairDistribution, 1}};
    any.add("PairDistribution help", 0, helpPage("PairDistribution"));
    one.add("To Stringses...", 0,
            withDialog(dialog("Generate two Strings objects", noHelp(), natural("Number", "1000"),
                              sentence("Name of first Strings", "input"), sentence("Name of second Strings", "output")),
                       [](long number, const std::string &firstName, const std::string &secondName) {
                           // Both Strings objects come from one call and arrive together as a
                           // pair, or not at all; the pair must be tested before its members are
                           // touched.
                           auto stringses = PairDistribution_to_Stringses(onlySelected<PairDistribution>(), number);
                           if (!stringses)
                               return false;
                           // Each half is moved out of the pair under the name typed for it. The
                           // second is not published when the first fails; when the second fails,
                           // the first has already been handed over.
                           if (!publish(std::move(stringses->first), firstName) ||
                               !publish(std::move(stringses->second), secondName))
                               return false;
                           return lirbo_updateSelection(), true;
                       }));
    any.header("Query -          ");
    one.add("Get fraction correct (maximum likelihood)", 1,
            fractionCorrect(PairDistribution_getFractionCorrect_maximumLikelihood));
    one.add("Get fraction correct (probability matching)", 1,
            fractionCorrect(PairDistribution_getFractionCorrect_probabilityMatching));
}

void lirbo_ParamCurve_addActions() {
    const ActionRows any{{&classParamCurve, 0}};
    any.add("ParamCurve help", 0, helpPage("ParamCurve"));
    any.header("Draw");
    // The seven numbers and the garnish switch go to ParamCurve_draw in this order: the range and
    // step of the parameter, then the x range, then the y range.
    any.add("Draw...", 0,
            drawEach<ParamCurve>(dialog("Draw parametrized curve", noHelp(), real("Tmin", "0.0"), real("Tmax", "0.0"),
                                        real("Step", "0.0"), real("Xmin", "0.0"), real("Xmax", "0.0"),
                                        real("Ymin", "0.0"), real("Ymax", "0.0"), boolean("Garnish", true)),
                                 ParamCurve_draw));
}

void lirbo_PairDistribution_addPairActions() {
    // This is the same command that two selected Matrices get, offered here for one of each class;
    // it sorts out by itself which object is the Sound.
    ActionRows{{&classMatrix, 1}, {&classSound, 1}}.add("To ParamCurve", 0, lirbo_Matrix_toParamCurve());
    // The column is the only thing asked for, because one selected object of each class already
    // settles the other two arguments.
    ActionRows{{&classPairDistribution, 1}, {&classDistributions, 1}}.add(
        "Get fraction correct...", 0,
        withDialog(dialog("PairDistribution & Distributions: Get fraction correct", noHelp(), natural("Column", "1")),
                   [](long column) {
                       answer(PairDistribution_Distributions_getFractionCorrect(onlySelected<PairDistribution>(),
                                                                                onlySelected<Distributions>(), column),
                              "");
                       return true;
                   }));
}
