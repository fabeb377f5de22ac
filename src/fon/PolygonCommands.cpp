/*
 * Attaches the drawing, changing and converting commands to selected polygons, and separately one
 * command that resynthesizes a Sound from four objects selected together. Most polygon commands
 * run over each selected polygon in turn; the connection between two polygons has its own row,
 * because it needs both at once. Drawing goes to the picture, changes are made in the polygon
 * itself, and only the conversion and the resynthesis list new objects.
 */
#include "fon/PolygonCommands.h"

#include "analysis/manipulation/OverlapAdd.h"
#include "analysis/tiers/DurationTier.h"
#include "annotation/curves/Polygon.h"
#include "shell/Commands.h"

using namespace commands;

void lirbo_Polygon_addActions() {
    // A count of 0 admits any number of polygons, a count of 2 exactly two.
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
    // A lambda rather than a shared variable, so that each of the two circle forms gets its own
    // fresh set of the same five fields.
    auto circleFields = [] {
        return fields(real("Xmin", "0.0"), real("Xmax", "0.0 (= all)"), real("Ymin", "0.0"),
                      real("Ymax", "0.0 (= all)"), positive("Diameter (mm)", "3"));
    };
    any.add("Draw circles...", 0,
            drawEach<Polygon>(dialog("Polygon: Draw circles", noHelp(), circleFields()), Polygon_drawCircles));
    any.add("Paint circles...", 0,
            drawEach<Polygon>(dialog("Polygon: Paint circles", noHelp(), circleFields()), Polygon_paintCircles));
    // Written out by hand because drawEach handles one polygon at a time, while a connection needs
    // both.
    two.add("Draw connection...", 0,
            withDialog(dialog("Polygons: Draw connection", noHelp(), real("Xmin", "0.0"), real("Xmax", "0.0 (= all)"),
                              real("Ymin", "0.0"), real("Ymax", "0.0 (= all)"), boolean("Arrow", false),
                              positive("Relative length", "0.9")),
                       [](double xmin, double xmax, double ymin, double ymax, bool arrow, double relativeLength) {
                           // The row guarantees two entries, so both indexes below exist. Their
                           // order decides which polygon is passed first, which matters once an
                           // arrow is drawn.
                           const std::vector<long> both = selected<Polygon>();
                           // The drawing must stay between this call and endDrawing, which
                           // drawEach takes care of for the other drawing commands.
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
                           // Stops at the first failure; polygons handled before it keep their
                           // changes, and later ones are not touched.
                           for (long position : selected<Polygon>())
                               if (!Polygon_salesperson(objectAt<Polygon>(position), iterations))
                                   return false;
                           return true;
                       }));
    any.header("Hack");
    any.add("To Matrix", 0, convertEach<Polygon>(Polygon_to_Matrix));
}

void lirbo_Sound_addOverlapAddAction() {
    ActionRows{{&classDurationTier, 1}, {&classPitchTier, 1}, {&classPointProcess, 1}, {&classSound, 1}}.add(
        "To Sound...", 0,
        withDialog(dialog("To Sound", noHelp(), positive("Longest period (s)", "0.02")), [](double longestPeriod) {
            // The four objects are fetched when the command runs, each the only one of its class.
            // The PitchTier goes in as a pointer, the others as references. When publish fails,
            // the && skips the refresh and the command returns false.
            return publish(Sound_PointProcess_PitchTier_DurationTier_to_Sound(
                               onlySelected<Sound>(), onlySelected<PointProcess>(), &onlySelected<PitchTier>(),
                               onlySelected<DurationTier>(), longestPeriod),
                           "manip") &&
                   (lirbo_updateSelection(), true);
        }));
}
