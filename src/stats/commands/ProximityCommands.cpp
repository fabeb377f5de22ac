/*
 * Registers the commands of the proximity and configuration classes and the New menu entries that
 * create examples and drawings for them. Table-like classes first receive a shared set of commands
 * and then their own, some of which are placed relative to the shared ones. Private helpers build
 * what several commands have in common: the fields for a drawing plane, the ellipse handlers, the
 * conversion to a Configuration and the congruence computation. Handlers that produce objects
 * publish them in the object list, which then owns them, and update the selection last.
 */
#include "stats/commands/ProximityCommands.h"

#include "annotation/table/TableOfRealOperations.h"
#include "shell/Commands.h"
#include "stats/commands/Reports.h"
#include "stats/commands/ScalingTableCommands.h"
#include "stats/commands/TableOfRealStatsCommands.h"
#include "stats/multivariate/SSCP.h"
#include "stats/scaling/ProximityConversions.h"
#include "stats/scaling/ScalingDrawings.h"
#include "stats/scaling/ScalingExamples.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

using namespace commands;

namespace {

/// "Horizontal dimension" to "right Vertical range": the plane and the ranges of a Configuration drawing.
auto dimensionsAndRanges() {
    // Gives six values: two dimension numbers, then the horizontal and the vertical limits.
    // Handlers take them as d1, d2, xmin, xmax, ymin, ymax.
    return fields(natural("Horizontal dimension", "1"), natural("Vertical dimension", "2"),
                  real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0"),
                  real("left Vertical range", "0.0"), real("right Vertical range", "0.0"));
}

/// The selected objects of exactly class Configuration, in list order, borrowed.
BorrowedList<const Configuration> selectedConfigurations(bool exactly) {
    // With `exactly` false the class test is skipped, and whatever selected<Configuration>() finds
    // is taken. The pointers refer to objects owned by the object list, so the result must not be
    // kept beyond the removal of any of them.
    BorrowedList<const Configuration> list;
    for (long position : selected<Configuration>()) {
        const Configuration &me = objectAt<Configuration>(position);
        if (!exactly || &me.classRecord() == &classConfiguration)
            list.push_back(&me);
    }
    return list;
}

// Makes one Similarity from all selected Configurations together. A null weight means that none is
// used; a given one also switches on the exact class test in selectedConfigurations. The weight is
// only borrowed for the call.
bool publishCongruence(const Weight *weight) {
    if (!publish(Configurations_to_Similarity_cc(selectedConfigurations(weight != nullptr), weight), "congruence"))
        return false;
    return lirbo_updateSelection(), true;
}

// Serves several classes with one conversion: the lambda takes the selected object as T and passes
// it on as an SSCP, so T has to be convertible to that class.
template <class T>
CommandHandle toConfiguration(const char *title) {
    return convertEach<T>(
        dialog(title, noHelp(), natural("Number of dimensions", "2")),
        [](const T &me, long numberOfDimensions) { return SSCP_to_Configuration(me, numberOfDimensions); });
}

// Adds the commands common to table subclasses and then the extra statistical ones. Callers run
// this before adding their own commands.
void addProximitySubclass(const ClassRecord &klas) {
    lirbo_addTableOfRealSubclassCommands(klas);
    lirbo_TableOfReal_addExtraCommands(klas);
}

/// The drawing of the concentration ellipses of all labelled groups, or of the one whose label the dialog asks.
CommandHandle ellipsesCommand(const char *title, const char *page, bool confidence, bool oneLabel) {
    // The scale field has two meanings: a probability such as 0.95 when `confidence` is set,
    // otherwise a number of standard deviations such as 1.0. The flag travels on to the drawing
    // function, which has to read the number accordingly.
    const char *scaleLabel = confidence ? "Confidence level (0-1)" : "Number of sigmas";
    const char *scaleDefault = confidence ? "0.95" : "1.0";
    // The common end of both handlers below. It is copied into them, and it holds `confidence` by
    // value, because they run after this function has returned.
    const auto drawer = [confidence](const Configuration &me, Graphics &g, const OptionalText &label, double scale,
                                     long d1, long d2, double xmin, double xmax, double ymin, double ymax,
                                     long fontSize, bool garnish) {
        return Configuration_drawConcentrationEllipses(me, g, scale, confidence, label, d1, d2, xmin, xmax, ymin, ymax,
                                                       fontSize, garnish);
    };
    const Help helpButton = page ? help(page) : noHelp();
    // Two separate handlers are needed because the fields of a dialog determine the parameters of
    // its function. This one has an additional label in front of the scale.
    if (oneLabel)
        return drawEach<Configuration>(
            dialog(title, helpButton, sentence("Label", ""), positive(scaleLabel, scaleDefault), dimensionsAndRanges(),
                   integer("Label size", "12"), boolean("Garnish", true)),
            [drawer](const Configuration &me, Graphics &g, const std::string &label, double scale, long d1, long d2,
                     double xmin, double xmax, double ymin, double ymax, long fontSize, bool garnish) {
                return drawer(me, g, OptionalText(label), scale, d1, d2, xmin, xmax, ymin, ymax, fontSize, garnish);
            });
    // Without a label field, std::nullopt tells the drawing function to treat all labelled groups.
    return drawEach<Configuration>(
        dialog(title, helpButton, positive(scaleLabel, scaleDefault), dimensionsAndRanges(),
               integer("Label size", "12"), boolean("Garnish", true)),
        [drawer](const Configuration &me, Graphics &g, double scale, long d1, long d2, double xmin, double xmax,
                 double ymin, double ymax, long fontSize, bool garnish) {
            return drawer(me, g, std::nullopt, scale, d1, d2, xmin, xmax, ymin, ymax, fontSize, garnish);
        });
}

}  // namespace

void lirbo_MDS_addNewMenuCommands() {
    const MenuRows newMenu{"Objects", "New"};
    newMenu.add(
        "Create letter R example...", 1,
        create(dialog("Create letter R example", help("Create letter R example..."),
                      label("", "For the monotone transformation on the distances"), real("Noise range", "32.5")),
               Dissimilarity_createLetterRExample));
    // The example consists of several objects in one collection, which this handler unpacks into
    // separate entries of the object list.
    newMenu.add(
        "Create INDSCAL Brenstam Ulfe example...", 1,
        withDialog(dialog("Create INDSCAL Brenstam & Ulfe example...",
                          help("Create INDSCAL Brenstam & Ulfe example..."), real("Noise standard deviation", "0.0")),
                   [](double noiseRange) {
                       auto examples = Distances_createIndscalExample(noiseRange);
                       // Without a collection there is nothing to unpack, so the failure is
                       // reported through publish with a null object.
                       if (!examples)
                           return publish(nullptr, {});
                       // Detaching shortens the collection, so item 1 is the next one each time
                       // and the order is kept: three items go out as sizes 3, 2 and 1, until 0
                       // ends the loop. If publishing fails, the items not yet detached are freed
                       // together with the collection.
                       while (examples->size() > 0)
                           if (!publish(Thing_cast<Data>(Collection_detachItem(*examples, 1)), {}))
                               return false;
                       return lirbo_updateSelection(), true;
                   }));
    newMenu.add("Create Configuration...", 1,
                withDialog(dialog("Create Configuration", help("Create Configuration..."), word("Name", "uniform"),
                                  natural("Number of points", "10"), natural("Number of dimensions", "2"),
                                  label("", "Formula:"), text("formula", "randomUniform(-1.5, 1.5)")),
                           [](const std::string &name, long numberOfPoints, long numberOfDimensions,
                              const std::string &formula) {
                               auto me = Configuration_create(numberOfPoints, numberOfDimensions);
                               // The plain pointer is taken before ownership moves to the object
                               // list, since `me` is empty afterwards. It stays usable because the
                               // list keeps the object alive while the formula runs.
                               Configuration *configuration = me.get();
                               // Listed first, so that the formula can refer to it by its name.
                               if (!publish(std::move(me), name))
                                   return false;
                               // The outcome is stored so that the selection is updated in both
                               // cases. A formula that fails makes the command fail, but the new
                               // Configuration remains in the list.
                               const bool ok = TableOfReal_formula(*configuration, formula, nullptr);
                               lirbo_updateSelection();
                               return ok;
                           }));
    // The spline choice starts from SplineType::M with "M-spline" as the first label, so labels
    // and enumerators have to stay in the same order.
    newMenu.add("Draw splines...", 1,
                draw(dialog("Draw splines", help("spline"), real("left Horizontal range", "0.0"),
                            real("right Horizontal range", "1.0"), real("left Vertical range", "0.0"),
                            real("right Vertical range", "20.0"),
                            choice<SplineType, SplineType::M>("Spline type", 1, {"M-spline", "I-spline"}),
                            integer("Order", "3"), sentence("Interior knots", "0.3 0.5 0.6"), boolean("Garnish", true)),
                     [](Graphics &g, double xmin, double xmax, double ymin, double ymax, SplineType type, long order,
                        const std::string &knots, bool garnish) -> bool {
                         // Both ranges must have a positive width, so equal limits such as 0.0 and
                         // 0.0 are refused here before anything is drawn.
                         if (xmin >= xmax || ymin >= ymax)
                             return Melder_error("required: xmin < xmax and ymin < ymax");
                         return drawSplines(g, xmin, xmax, ymin, ymax, type, order, knots, garnish);
                     }));
    newMenu.add("Draw MDS class relations", 1, draw([](Graphics &g) { drawMDSClassRelations(g); }));
}

// The order of the calls matters throughout: shared commands first, then the removal of three of
// them, then the specific commands, many of which are placed after a title added earlier.
void lirbo_Configuration_addActions() {
    const ActionRows any{{&classConfiguration, 0}}, one{{&classConfiguration, 1}};
    any.add("Configuration help", 0, helpPage("Configuration"));
    addProximitySubclass(classConfiguration);
    // Takes back commands by their exact titles, so this has to follow the call that adds the
    // shared set. The two null classes say that the actions meant are those of Configuration
    // alone. The result is ignored on purpose.
    for (const char *title : {"Insert column (index)...", "Remove column (index)...", "Append"})
        (void)lirbo_removeAction(&classConfiguration, nullptr, nullptr, title);
    any.add("Draw...", 1,
            drawEach<Configuration>(
                dialog("Configuration: Draw", help("Configuration: Draw..."), dimensionsAndRanges(),
                       natural("Label size", "12"), boolean("Use row labels", false), word("Label", "+"),
                       boolean("Garnish", true)),
                [](const Configuration &me, Graphics &g, long d1, long d2, double xmin, double xmax, double ymin,
                   double ymax, long labelSize, bool useRowLabels, const std::string &label, bool garnish) {
                    Configuration_draw(me, g, d1, d2, xmin, xmax, ymin, ymax, labelSize, useRowLabels, label, garnish);
                }),
            headers::draw);
    // The last two arguments are `confidence` and `oneLabel`. Their four combinations give the
    // four ellipse commands; the sigma ones share a help page, the confidence ones have none.
    any.add(
        "Draw sigma ellipses...", 1,
        ellipsesCommand("Configuration: Draw sigma ellipses", "Configuration: Draw sigma ellipses...", false, false),
        "Draw...");
    any.add(
        "Draw one sigma ellipse...", 1,
        ellipsesCommand("Configuration: Draw one sigma ellipse", "Configuration: Draw sigma ellipses...", false, true),
        "Draw...");
    any.add("Draw confidence ellipses...", 1,
            ellipsesCommand("Configuration: Draw confidence ellipses", nullptr, true, false), "Draw sigma ellipses...");
    any.add("Draw one confidence ellipse...", 1,
            ellipsesCommand("Configuration: Draw one confidence ellipse", nullptr, true, true),
            "Draw sigma ellipses...");
    // "Normalize table..." is not added in this function, so the place of this command depends on
    // the shared set registered above.
    any.add("Randomize", 1, modifyEach<Configuration>(Configuration_randomize), "Normalize table...");
    any.add("Normalize...", 1,
            modifyEach<Configuration>(dialog("Configuration: Normalize", help("Configuration: Normalize..."),
                                             real("Sum of squares", "0.0"), label("", "On (INDSCAL), Off (Kruskal)"),
                                             boolean("Each dimension separately", true)),
                                      Configuration_normalize),
            "Randomize");
    // Uses the general table function as it is: centring the columns of a Configuration centres
    // its points in each dimension.
    any.add("Centralize", 1, modifyEach<Configuration>(TableOfReal_centreColumns), "Randomize");
    one.header("-- set rotations & reflections --", 1, "Centralize");
    // The angle is passed on in degrees, just as it was typed, so 60.0 arrives as 60.0. The
    // conversion to radians is left to Configuration_rotate.
    any.add("Rotate...", 1,
            modifyEach<Configuration>(dialog("Configuration: Rotate", help("Configuration: Rotate..."),
                                             natural("Dimension 1", "1"), natural("Dimension 2", "2"),
                                             real("Angle (degrees)", "60.0")),
                                      Configuration_rotate),
            "-- set rotations & reflections --");
    any.add("Rotate (pc)", 1, modifyEach<Configuration>(Configuration_rotateToPrincipalDirections), "Rotate...");
    any.add("Invert dimension...", 1,
            modifyEach<Configuration>(dialog("Configuration: Invert dimension",
                                             help("Configuration: Invert dimension..."), natural("Dimension", "1")),
                                      Configuration_invertDimension),
            "Rotate (pc)");
    any.header("Analyse");
    any.add("To Distance", 0, convertEach<Configuration>(Configuration_to_Distance));
    any.add(
        "To Configuration (varimax)...", 0,
        convertEach<Configuration>(dialog("Configuration: To Configuration (varimax)",
                                          help("Configuration: To Configuration (varimax)..."),
                                          boolean("Normalize rows", true), boolean("Quartimax", false),
                                          natural("Maximum number of iterations", "50"), positive("Tolerance", "1e-6")),
                                   Configuration_varimax));
    // Any number of Configurations can be selected, and together they give a single result,
    // without a weight.
    any.add("To Similarity (cc)", 0, plain([] { return publishCongruence(nullptr); }));
}

// Needs exactly one Weight next to the Configurations. The title is the same as for Configurations
// alone, but the combination of classes keeps the two actions apart.
void lirbo_Configuration_Weight_addActions() {
    const ActionRows rows{{&classConfiguration, 0}, {&classWeight, 1}};
    rows.header("Analyse");
    rows.add("To Similarity (cc)", 0, plain([] { return publishCongruence(&onlySelected<Weight>()); }));
}

void lirbo_Confusion_addProximityCommands() {
    const ActionRows any{{&classConfusion, 0}};
    // The trailing spaces belong to the title, and the two commands below name it as their anchor,
    // so they have to repeat it character for character.
    any.header("To Proximity -       ", {}, "Analyse");
    any.add(
        "To Dissimilarity (pdf)...", 1,
        convertEach<Confusion>(dialog("Confusion: To Dissimilarity (pdf)", help("Confusion: To Dissimilarity (pdf)..."),
                                      positive("Minimum confusion level", "0.5")),
                               Confusion_to_Dissimilarity_pdf, "%s_pdf"),
        "To Proximity -       ");
    // The labels show the formulas. With c[1][2] = 4 and c[2][1] = 2, averaging gives (4 + 2) / 2
    // = 3 for both cells. With rows (3, 1) and (2, 5), Houtgast's sum is min(3, 2) + min(1, 5) =
    // 3. The first label belongs to Symmetrization::none, so the order of labels and enumerators
    // has to agree.
    any.add("To Similarity...", 1,
            convertEach<Confusion>(dialog("Confusion: To Similarity", help("Confusion: To Similarity..."),
                                          boolean("Normalize", true),
                                          choice<Symmetrization, Symmetrization::none>(
                                              "Symmetrization", 1,
                                              {"No symmetrization", "Average (s[i][j] = (c[i][j]+c[j][i])/2)",
                                               "Houtgast (s[i][j]= sum (min(c[i][k],c[j][k])))"})),
                                   Confusion_to_Similarity),
            "To Proximity -       ");
    // All selected Confusions go into one result, so it cannot be named after a single source and
    // gets a fixed name instead.
    any.add("Sum", 1, convertAll<Confusion>(Confusions_sum, "untitled_sum"), headers::tableSynthesize);
}

// The template argument selects which objects the handler works on, so it has to match the class
// in the row.
void lirbo_Correlation_addConfigurationCommand() {
    ActionRows{{&classCorrelation, 0}}.add("To Configuration...", 0,
                                           toConfiguration<Correlation>("Correlation: To Configuration"));
}

void lirbo_Covariance_addConfigurationCommand() {
    ActionRows{{&classCovariance, 0}}.add("To Configuration...", 0,
                                          toConfiguration<Covariance>("Covariance: To Configuration"));
}

// The dialog has no range fields, so Salience_draw receives only the two dimension numbers and the
// garnish flag.
void lirbo_Salience_addActions() {
    addProximitySubclass(classSalience);
    ActionRows{{&classSalience, 0}}.add(
        "Draw...", 1,
        drawEach<Salience>(dialog("Salience: Draw", noHelp(), natural("Horizontal dimension", "1"),
                                  natural("Vertical dimension", "2"), boolean("Garnish", true)),
                           Salience_draw),
        headers::draw);
}

void lirbo_Similarity_addActions() {
    const ActionRows any{{&classSimilarity, 0}};
    any.add("Similarity help", 0, helpPage("Similarity"));
    addProximitySubclass(classSimilarity);
    any.header("Analyse");
    // The default text carries an explanation behind its number: entering 0 leaves the maximum to
    // be derived from the data.
    any.add("To Dissimilarity...", 0,
            convertEach<Similarity>(dialog("Similarity: To Dissimilarity", help("Similarity: To Dissimilarity..."),
                                           real("Maximum dissimilarity", "0.0 (=from data)")),
                                    Similarity_to_Dissimilarity));
}

// This class has no commands of its own here beyond the shared set.
void lirbo_ScalarProduct_addActions() {
    addProximitySubclass(classScalarProduct);
}

// Calls the first of the two shared registrations directly, so Weight goes without the extra
// statistical commands that addProximitySubclass would add.
void lirbo_Weight_addActions() {
    lirbo_addTableOfRealSubclassCommands(classWeight);
}
