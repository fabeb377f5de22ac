#include "fon/TransitionCommands.h"

#include "annotation/stats/Distributions.h"
#include "annotation/stats/Transition.h"
#include "fon/TableOfRealCommands.h"
#include "shell/Commands.h"

using namespace commands;

void lirbo_Transition_addActions() {
    const ActionRows any{{&classTransition, 0}};
    any.add("Transition help", 0, helpPage("Transition"));
    any.header("Draw");
    any.add("Draw as numbers...", 0,
            drawEach<Transition>(
                dialog("Draw as numbers", noHelp(), radio("Format", 1, {"decimal", "exponential", "free", "rational"}),
                       natural("Precision", "2")),
                [](const Transition &me, Graphics &g, long format, long precision) {
                    Transition_drawAsNumbers(me, g, static_cast<int>(format), static_cast<int>(precision));
                }));
    any.header("Analyse");
    any.add("Eigen", 0, plain([] {
                for (long position : selected<Transition>()) {
                    Owned<Matrix> vectors, values;
                    if (!Transition_eigen(objectAt<Transition>(position), vectors, values))
                        return false;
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

void lirbo_Distributions_addActions() {
    ActionRows{{&classDistributions, 0}}.add("Distributions help", 0, helpPage("Distributions"));
    lirbo_addTableOfRealCommands(classDistributions);
}
