#include "fon/TransitionCommands.h"

#include "annotation/curves/Polygon.h"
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
                    if (!commands::detail::publish(std::move(vectors), "eigenvectors") ||
                        !commands::detail::publish(std::move(values), "eigenvalues"))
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

void lirbo_Polygon_addActions() {
    const ActionRows any{{&classPolygon, 0}}, two{{&classPolygon, 2}};
    any.add("Polygon help", 0, helpPage("Polygon"));
    any.header("Draw");
    any.add("Draw...", 0,
            drawEach<Polygon>(dialog("Polygon: Draw", noHelp(), real("Xmin", "0.0"), real("Xmax", "0.0"),
                                     real("Ymin", "0.0"), real("Ymax", "0.0")),
                              Polygon_draw));
    any.add(
        "Paint...", 0,
        drawEach<Polygon>(dialog("Polygon: Paint", noHelp(), colour("Colour (0-1 or name)", "0.5"), real("Xmin", "0.0"),
                                 real("Xmax", "0.0 (= all)"), real("Ymin", "0.0"), real("Ymax", "0.0 (= all)")),
                          Polygon_paint));
    auto circleFields = [] {
        return fields(real("Xmin", "0.0"), real("Xmax", "0.0 (= all)"), real("Ymin", "0.0"),
                      real("Ymax", "0.0 (= all)"), positive("Diameter (mm)", "3"));
    };
    any.add("Draw circles...", 0,
            drawEach<Polygon>(dialog("Polygon: Draw circles", noHelp(), circleFields()), Polygon_drawCircles));
    any.add("Paint circles...", 0,
            drawEach<Polygon>(dialog("Polygon: Paint circles", noHelp(), circleFields()), Polygon_paintCircles));
    two.add("Draw connection...", 0,
            withDialog(dialog("Polygons: Draw connection", noHelp(), real("Xmin", "0.0"), real("Xmax", "0.0 (= all)"),
                              real("Ymin", "0.0"), real("Ymax", "0.0 (= all)"), boolean("Arrow", false),
                              positive("Relative length", "0.9")),
                       [](double xmin, double xmax, double ymin, double ymax, bool arrow, double relativeLength) {
                           const std::vector<long> both = selected<Polygon>();
                           beginDrawing();
                           Polygons_drawConnection(objectAt<Polygon>(both[0]), objectAt<Polygon>(both[1]),
                                                   pictureGraphics(), xmin, xmax, ymin, ymax, arrow, relativeLength);
                           endDrawing();
                           return true;
                       }));
    any.header("Modify");
    any.add("Randomize", 0, plain([] {
                for (long position : selected<Polygon>())
                    Polygon_randomize(objectAt<Polygon>(position));
                return true;
            }));
    any.add("Salesperson...", 0,
            withDialog(dialog("Polygon: Find shortest path", noHelp(), natural("Number of iterations", "1")),
                       [](long iterations) {
                           for (long position : selected<Polygon>())
                               Polygon_salesperson(objectAt<Polygon>(position), iterations);
                           return true;
                       }));
    any.header("Hack");
    any.add("To Matrix", 0, convertEach<Polygon>(Polygon_to_Matrix));
}
