/*
 * Fills the menus for Distance objects, alone and together with a Configuration, a Dissimilarity
 * or a Salience. Two registration functions bind class rows to handlers, and a handler reads the
 * selection at the moment it runs, not when it is registered. Scaling handlers gather the
 * Distances into a borrowed list, run the fit and pass the result to publishFit; variance queries
 * pass an optional number to showVaf. Handlers report success as true, and return false when a
 * fit, a query or a publication yields nothing.
 */
#include "stats/commands/DistanceCommands.h"

#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "stats/commands/Reports.h"
#include "stats/commands/ScalingTableCommands.h"
#include "stats/commands/TableOfRealStatsCommands.h"
#include "stats/scaling/Indscal.h"
#include "stats/scaling/ScalingDrawings.h"
#include "sys/melder/Info.h"

using namespace commands;

namespace {

// Shared heading text; the trailing spaces are part of the string, so any comparison with it has
// to include them.
constexpr const char *configurationHeader = "To Configuration -     ";

/// The selected objects of exactly class `T` (or, with `descendants`, of a descendant too), borrowed in list order.
template <class T>
BorrowedList<const T> selectedOf(bool descendants) {
    // The list holds pointers to objects that stay owned elsewhere, so it should live no longer
    // than the command that built it.
    BorrowedList<const T> list;
    for (const long position : selected<T>()) {
        const T &item = objectAt<T>(position);
        // Class records are compared by address, which tests the object's own class and not its
        // ancestry. With descendants false, an object of a class derived from T that turns up
        // among the selected positions is skipped; with true, each position found is kept.
        if (descendants || &item.classRecord() == &classOf<T>())
            list.push_back(&item);
    }
    return list;
}

// Builds the field shared by the monotone regression and the Dissimilarity variance query, so that
// both offer the same options. The default 1 selects the first label, matching MDSTies::primary;
// the labels therefore have to stay in the order of the enumerators.
auto tiesField() {
    return choice<MDSTies, MDSTies::primary>("Handling of ties", 1, {"Primary approach", "Secondary approach"});
}

/// Lists the Configuration, then the Salience, of a fit, both named "indscal".
bool publishFit(IndscalResult fit) {
    // A missing Configuration is the sign of a failed fit. Leaving here means that nothing is
    // listed and the selection is not updated.
    if (!fit.configuration)
        return false;
    // The || runs left to right and stops at the first failure, so the Configuration is listed
    // before the Salience, and the Salience is not tried if the Configuration could not be
    // published. Both members are moved from, so the fit must not be read afterwards.
    if (!publish(std::move(fit.configuration), "indscal") || !publish(std::move(fit.salience), "indscal"))
        return false;
    // The comma operator updates the selection first and then returns true; this happens only
    // after both objects have been published.
    return lirbo_updateSelection(), true;
}

// Shows the variance accounted for, if there is one. An empty optional prints nothing and makes
// the command return false, while a value of 0.0 is a real answer and is printed, because the test
// is on presence and not on the number.
bool showVaf(const std::optional<double> &vaf) {
    if (!vaf)
        return false;
    Melder_information("{}", Melder_double17(*vaf));
    return true;
}

}  // namespace

void lirbo_Distance_addActions() {
    // A count of 0 in a row accepts any number of selected Distances, where 1 asks for exactly
    // one. The handlers below therefore have to cope with several objects at once.
    const ActionRows any{{&classDistance, 0}};
    lirbo_addTableOfRealSubclassCommands(classDistance);
    lirbo_TableOfReal_addExtraCommands(classDistance);
    any.header("Analyse");
    any.header(configurationHeader);
    // The dialog's values arrive as one pack: the number of dimensions first, then the INDSCAL
    // settings. withSettings gathers the latter into an IndscalSettings for the fit, so the dialog
    // has to list its fields in that same order.
    any.add("To Configuration (indscal)...", 1,
            withDialog(dialog("Distance: To Configuration (indscal)", help("Distance: To Configuration (indscal)..."),
                              natural("Number of dimensions", "2"), settingsFields<IndscalSettings>()),
                       [fit = withSettings<IndscalSettings>(Distances_indscal)](const auto &...values) {
                           // Passing true lets objects of classes derived from Distance take part.
                           // The joint commands further down pass false and keep to exact
                           // Distances.
                           const BorrowedList<const Distance> distances = selectedOf<Distance>(true);
                           return publishFit(fit(distances, values...));
                       }));
    any.header("-- linear scaling --", RowFlags{1});
    any.add("To Configuration (qmx)...", 1,
            withDialog(dialog("Distance: To Configuration (qmx)", help("Distance: To Configuration (qmx)..."),
                              natural("Number of dimensions", "2"), boolean("Normalize scalar products", true),
                              boolean("Salience object", false)),
                       [](long numberOfDimensions, bool normalize, bool withSalience) {
                           // All selected Distances go into a single analytic solution; this is
                           // not one result per Distance.
                           auto start = Distances_to_Configuration_qmx(selectedOf<Distance>(true), numberOfDimensions,
                                                                       normalize);
                           // Checked before anything is published, so a failed computation leaves
                           // the object list as it was.
                           if (!start.configuration)
                               return false;
                           if (!publish(std::move(start.configuration), {}))
                               return false;
                           // The Salience comes with the result in any case, but is listed only if
                           // the user ticked the box; otherwise it is dropped with the local
                           // result. The Configuration has already been listed by then, so it
                           // comes first.
                           if (withSalience && !publish(std::move(start.salience), {}))
                               return false;
                           return lirbo_updateSelection(), true;
                       }));
    // Unlike the scalings above, these two conversions treat each selected Distance by itself.
    any.add("To Dissimilarity", 0, convertEach<Distance>(Distance_to_Dissimilarity));
    any.add("To ScalarProduct...", 0,
            convertEach<Distance>(dialog("Distance: To ScalarProduct", help("Distance: To ScalarProduct..."),
                                         boolean("Make sum of squares equal 1.0", true)),
                                  Distance_to_ScalarProduct));
}

void lirbo_Distance_addCombinationCommands() {
    // The drawing needs exactly one Distance, whereas the variance query and INDSCAL accept
    // several with one Configuration. That is why two sets of rows are kept, even though their
    // commands share the headings registered through the first.
    const ActionRows pair{{&classDistance, 1}, {&classConfiguration, 1}};
    const ActionRows distancesAndConfiguration{{&classDistance, 0}, {&classConfiguration, 1}};
    pair.header(headers::draw);
    pair.add("Draw scatter diagram...", 0,
             drawPair<Distance, Configuration>(
                 dialog("Distance & Configuration: Draw scatter diagram",
                        help("Distance & Configuration: Draw scatter diagram..."), real("Minimum x-distance", "0.0"),
                        real("Maximum x-distance", "0.0"), real("Minimum y-distance", "0.0"),
                        real("Maximum y-distance", "0.0"), positive("Mark size (mm)", "1.0"),
                        sentence("Mark string (+xo.)", "+"), boolean("Garnish", true)),
                 Distance_Configuration_drawScatterDiagram));
    pair.header(headers::query);
    distancesAndConfiguration.add(
        "Get VAF...", 0,
        withDialog(dialog("Distance & Configuration: Get VAF", help("Distance & Configuration: Get VAF..."),
                          boolean("Normalize scalar products", true)),
                   [](bool normalize) {
                       // onlySelected relies on the row's count of 1 for the Configuration: the
                       // command is offered for one such object only.
                       return showVaf(Distances_Configuration_vaf(selectedOf<Distance>(false),
                                                                  onlySelected<Configuration>(), normalize));
                   }));
    pair.header(headers::analyse);
    // The dialog and withSettings must name the same variant, FromStart, because the fields shown
    // have to match the values gathered. There is no field for the number of dimensions here; the
    // fit is given the selected Configuration instead.
    distancesAndConfiguration.add(
        "To Configuration (indscal)...", 1,
        withDialog(dialog("Distance & Configuration: To Configuration (indscal)",
                          help("Distance & Configuration: To Configuration (indscal)..."),
                          settingsFields<IndscalSettings, IndscalSettings::FromStart>()),
                   [fit = withSettings<IndscalSettings, IndscalSettings::FromStart>(Distances_Configuration_indscal)](
                       const auto &...values) {
                       const BorrowedList<const Distance> distances = selectedOf<Distance>(false);
                       return publishFit(fit(distances, onlySelected<Configuration>(), values...));
                   }));
    // The rows name the Distance first, but the type arguments put the Dissimilarity first, in
    // line with the drawing function. Rows describe which selection is needed; the type arguments
    // settle which object is which in the call.
    ActionRows{{&classDistance, 1}, {&classDissimilarity, 1}}.add(
        "Draw Shepard diagram...", 0,
        drawPair<Dissimilarity, Distance>(
            dialog("Distance & Dissimilarity: Draw Shepard diagram", noHelp(), real("Minimum dissimilarity", "0.0"),
                   real("Maximum dissimilarity", "0.0"), real("left Distance range", "0.0"),
                   real("right Distance range", "0.0"), positive("Mark size (mm)", "1.0"),
                   sentence("Mark string (+xo.)", "+"), boolean("Garnish", true)),
            Proximity_Distance_drawScatterDiagram));
    ActionRows{{&classDissimilarity, 1}, {&classDistance, 1}}.add(
        "Monotone regression...", 0,
        convertPairNamedAfter<Dissimilarity, Distance, Dissimilarity>(
            dialog("Dissimilarity & Distance: Monotone regression", noHelp(), tiesField()),
            Dissimilarity_Distance_monotoneRegression));
    const ActionRows dissimilaritiesWithSalience{
        {&classDissimilarity, 0}, {&classConfiguration, 1}, {&classSalience, 1}};
    dissimilaritiesWithSalience.header(headers::query);
    dissimilaritiesWithSalience.add("Get VAF...", 1,
                                    withDialog(dialog("Dissimilarity & Configuration & Salience: Get VAF",
                                                      help("Dissimilarity & Configuration & Salience: Get VAF..."),
                                                      tiesField(), boolean("Normalize scalar products", true)),
                                               [](MDSTies ties, bool normalize) {
                                                   // The Dissimilarity form takes the handling of ties
                                                   // as an extra argument ahead of the normalization
                                                   // flag; the Distance form below has no such choice.
                                                   return showVaf(Dissimilarities_Configuration_Salience_vaf(
                                                       selectedOf<Dissimilarity>(false), onlySelected<Configuration>(),
                                                       onlySelected<Salience>(), ties, normalize));
                                               }));
    const ActionRows distancesWithSalience{{&classDistance, 0}, {&classConfiguration, 1}, {&classSalience, 1}};
    distancesWithSalience.header(headers::query);
    distancesWithSalience.add("Get VAF...", 1,
                              withDialog(dialog("Distance & Configuration & Salience: Get VAF",
                                                help("Distance & Configuration & Salience: Get VAF..."),
                                                boolean("Normalize scalar products", true)),
                                         [](bool normalize) {
                                             return showVaf(Distances_Configuration_Salience_vaf(
                                                 selectedOf<Distance>(false), onlySelected<Configuration>(),
                                                 onlySelected<Salience>(), normalize));
                                         }));
    distancesWithSalience.header("Analyse");
    // Here both the Configuration and the Salience come from the selection, so the dialog and
    // withSettings use the FromStartAndSaliences variant. As before, the two must be changed
    // together.
    distancesWithSalience.add(
        "To Configuration (indscal)...", 0,
        withDialog(dialog("Distance & Configuration & Salience: To Configuration (indscal)",
                          help("Distance & Configuration & Salience: To Configuration (indscal)..."),
                          settingsFields<IndscalSettings, IndscalSettings::FromStartAndSaliences>()),
                   [fit = withSettings<IndscalSettings, IndscalSettings::FromStartAndSaliences>(
                        Distances_Configuration_Salience_indscal)](const auto &...values) {
                       const BorrowedList<const Distance> distances = selectedOf<Distance>(false);
                       return publishFit(
                           fit(distances, onlySelected<Configuration>(), onlySelected<Salience>(), values...));
                   }));
}
