/*
 * Registers the actions of selected Transitions and Distributions, alone and together. The
 * callbacks fetch the selected objects, call the numerical function and publish what it returns;
 * the selection is updated only after publishing has succeeded. Learning a Transition comes in
 * four variants, with or without a second Distributions and with or without an existing
 * Transition, and they share one dialog and one publishing helper. In the Distributions menu some
 * rows are placed by naming another row, so the order of registration matters there.
 */
#include "fon/TransitionCommands.h"

#include "annotation/stats/Distributions.h"
#include "annotation/stats/Transition.h"
#include "annotation/table/TableOfRealDraw.h"
#include "fon/TableOfRealCommands.h"
#include "shell/Commands.h"
#include "sys/melder/Error.h"

#include <string>
#include <utility>
#include <vector>

using namespace commands;

void lirbo_Transition_addActions() {
    // The number beside a class is the count that must be selected; 0 sets no fixed count.
    const ActionRows any{{&classTransition, 0}};
    any.add("Transition help", 0, helpPage("Transition"));
    any.header("Draw");
    any.add("Draw as numbers...", 0,
            drawEach<Transition>(
                dialog("Draw as numbers", noHelp(), radio("Format", 1, {"decimal", "exponential", "free", "rational"}),
                       natural("Precision", "2")),
                [](const Transition &me, Graphics &g, long format, long precision) {
                    // Checked while precision is still a long, before the narrowing to int and
                    // before anything is drawn.
                    if (!TableOfReal_checkPrecision(precision))
                        return false;
                    Transition_drawAsNumbers(me, g, static_cast<int>(format), static_cast<int>(precision));
                    return true;
                }));
    any.header("Analyse");
    any.add("Eigen", 0, plain([] {
                for (long position : selected<Transition>()) {
                    // Declared inside the loop, so each Transition starts with empty handles;
                    // publish then takes both over by move.
                    Owned<Matrix> vectors, values;
                    if (!Transition_eigen(objectAt<Transition>(position), vectors, values))
                        return false;
                    // The left side runs first: eigenvectors are listed before eigenvalues, and if
                    // publishing them fails the eigenvalues are dropped.
                    if (!publish(std::move(vectors), "eigenvectors") || !publish(std::move(values), "eigenvalues"))
                        return false;
                }
                return lirbo_updateSelection(), true;
            }));
    any.add("Conflate", 0, convertEach<Transition>(Transition_to_Distributions_conflate));
    any.header("Synthesize");
    any.add("Power...", 0,
            convertEach<Transition>(dialog("Transition: Power...", noHelp(), natural("Power", "2")), Transition_power));
    any.header("Cast");
    any.add("To Matrix", 0, convertEach<Transition>(Transition_to_Matrix));
}

namespace {

/// The two selected Distributions, the upper one in the list first.
std::pair<const Distributions &, const Distributions &> twoDistributions() {
    const std::vector<long> two = selected<Distributions>();
    // Holds because the rows that call this function are registered for exactly two Distributions.
    // A new caller must ask for the same count.
    Melder_assert(two.size() == 2);
    // The pair holds references to the listed objects, not copies, so it must not outlive them.
    return {objectAt<Distributions>(two[0]), objectAt<Distributions>(two[1])};
}

/// "Environment" and "Greedy", the fields of every "To Transition" dialog.
auto transitionDialog(std::string_view title) {
    // The field order fixes the callback's parameters: first a long for the environment, then a
    // bool for greedy.
    return dialog(title, noHelp(), natural("Environment", "1"), boolean("Greedy", true));
}

/// Publishes a learnt Transition without a name.
bool publishTransition(Owned<Transition> transition) {
    if (!publish(std::move(transition), ""))
        return false;
    return lirbo_updateSelection(), true;
}

void addDistributionsTransitionActions() {
    // These rows appear for one Distributions together with one Transition, which is what lets the
    // callbacks use onlySelected for both classes.
    const ActionRows withTransition{{&classDistributions, 1}, {&classTransition, 1}};
    withTransition.add(
        "Map", 0, plain([] {
            if (!publish(Distributions_Transition_map(onlySelected<Distributions>(), onlySelected<Transition>()),
                         "surface"))
                return false;
            return lirbo_updateSelection(), true;
        }));
    withTransition.add(
        "To Transition...", 0, withDialog(transitionDialog("To Transition"), [](long environment, bool greedy) {
            // The selected Transition goes in as the fourth argument, where the row for a
            // Distributions alone passes nullptr; the nullptr here means that there is no second
            // Distributions.
            return publishTransition(Distributions_to_Transition(onlySelected<Distributions>(), nullptr, environment,
                                                                 &onlySelected<Transition>(), greedy));
        }));
    ActionRows{{&classDistributions, 2}, {&classTransition, 1}}.add(
        "To Transition (noise)...", 0,
        withDialog(transitionDialog("To Transition (noise)"), [](long environment, bool greedy) {
            // List order decides the roles: the upper Distributions is the underlying one, the
            // lower one the surface. Swapping them would change what is learnt.
            const auto [underlying, surface] = twoDistributions();
            return publishTransition(
                Distributions_to_Transition(underlying, &surface, environment, &onlySelected<Transition>(), greedy));
        }));
}

}  // namespace

void lirbo_Distributions_addActions() {
    const ActionRows any{{&classDistributions, 0}}, one{{&classDistributions, 1}}, two{{&classDistributions, 2}};
    any.add("Distributions help", 0, helpPage("Distributions"));
    lirbo_addTableOfRealCommands(classDistributions);
    // The last argument refers to another row by its title. The separator below names this row,
    // and the row for two Distributions names that separator, so these calls must stay in this
    // order and after the table commands.
    one.add(
        "Get probability (label)...", 1,
        query<Distributions>(dialog("Get probability", noHelp(), natural("Column number", "1"), sentence("String", "")),
                             [](const Distributions &me, long column, const std::string &string) {
                                 // The dialog delivers the column first and the string second, but
                                 // the function takes the string first.
                                 return Distributions_getProbability(me, string, column);
                             }),
        "Get value...");
    // A separator is a row without a command, hence the nullptr.
    any.add("-- get from two --", 1, nullptr, "Get probability (label)...");
    two.add("Get mean absolute difference...", 1,
            withDialog(dialog("Get mean difference", noHelp(), natural("Column number", "1")),
                       [](long column) {
                           const auto [first, second] = twoDistributions();
                           answer(Distributions_getMeanAbsoluteDifference(first, second, column), "");
                           return true;
                       }),
            "-- get from two --");
    any.add("-- add --", 1, nullptr, "Append");
    any.add("Add", 1, plain([] {
                std::vector<const Distributions *> distributions;
                // Collects pointers to the listed objects without copying them or taking them
                // over. All go into one call, so the command gives a single sum instead of one
                // result per object.
                for (long position : selected<Distributions>())
                    distributions.push_back(&objectAt<Distributions>(position));
                if (!publish(Distributions_addMany(distributions), "added"))
                    return false;
                return lirbo_updateSelection(), true;
            }),
            "-- add --");
    any.header("Generate");
    any.add("To Strings...", 0,
            convertEach<Distributions>(
                dialog("To Strings", noHelp(), natural("Column number", "1"), natural("Number of strings", "1000")),
                Distributions_to_Strings));
    any.add("To Strings (exact)...", 0,
            convertEach<Distributions>(dialog("To Strings (exact)", noHelp(), natural("Column number", "1")),
                                       Distributions_to_Strings_exact));
    any.header("Learn");
    one.add("To Transition...", 0, withDialog(transitionDialog("To Transition"), [](long environment, bool greedy) {
                return publishTransition(
                    Distributions_to_Transition(onlySelected<Distributions>(), nullptr, environment, nullptr, greedy));
            }));
    two.add("To Transition (noise)...", 0,
            withDialog(transitionDialog("To Transition (noise)"), [](long environment, bool greedy) {
                // With two Distributions the second is passed by address as the surface form; the
                // plain row above passes nullptr in that place.
                const auto [underlying, surface] = twoDistributions();
                return publishTransition(
                    Distributions_to_Transition(underlying, &surface, environment, nullptr, greedy));
            }));
    addDistributionsTransitionActions();
}
