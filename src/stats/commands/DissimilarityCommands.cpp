/*
 * Fills the menus for multidimensional scaling of a Dissimilarity, alone or with a Weight, a
 * Configuration or both. Five small types describe the measurement levels, and templates build
 * from each type a dialog and a handler for fitting, stress queries and regression drawings. A
 * handler receives the dialog's values as one pack and splits it by position: the level's own
 * values come first, the fixed group of settings last. The order of fields in a dialog and the
 * order of reading must therefore change together. Kruskal's method stands beside this with
 * handlers of its own.
 */
#include "stats/commands/DissimilarityCommands.h"

#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "stats/commands/Reports.h"
#include "stats/commands/ScalingTableCommands.h"
#include "stats/commands/TableOfRealStatsCommands.h"
#include "stats/scaling/Kruskal.h"
#include "stats/scaling/ProximityConversions.h"
#include "stats/scaling/ScalingDrawings.h"
#include "stats/scaling/Smacof.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <tuple>
#include <utility>

using namespace commands;

namespace {

constexpr const char *configurationHeader = "To Configuration -     ";

auto stressMeasure() {
    return choice<MDSStress, MDSStress::normalized>("Stress measure", 1,
                                                    {"Normalized", "Kruskal's stress-1", "Kruskal's stress-2", "Raw"});
}

auto ties() {
    return choice<MDSTies, MDSTies::primary>("Handling of ties", 1, {"Primary approach", "Secondary approach"});
}

// The formulas differ in the denominator. Take distances 1, 2 and 3, with mean 2, and a summed
// squared error of 0.5: formula 1 divides by 14 and gives about 0.19, formula 2 divides by 2 and
// gives 0.5. Stresses from different formulas cannot be compared.
auto stressFormula() {
    return choice<KruskalStress, KruskalStress::formula1>(
        "Stress calculation", 1,
        {"Formula1 (sqrt (SUM((dist[k]-fit[k])^2) / SUM((dist[k])^2))",
         "Formula2 (sqrt (SUM((dist[k]-fit[k])^2) / SUM((dist[k]-dbar)^2))"});
}

auto dimensions() {
    // The label yields no value, so the number of dimensions is the first one a handler receives.
    return fields(label("", "Configuration"), natural("Number of dimensions", "2"));
}

/// A level of SMACOF as the dialogs offer it: the word in titles and names, and the declarations of its own fields
/// in fits, in stress queries and in regression drawings (with the weights' stress queries).
struct Absolute {
    static constexpr const char *word = "absolute", *nameWord = "absolute";
    using Fit = MDSLevelSettings::Plain<MDSLevel::absolute>;
    using Query = Fit;
    using Drawn = Fit;
};
struct Ratio {
    static constexpr const char *word = "ratio", *nameWord = "ratio";
    using Fit = MDSLevelSettings::Plain<MDSLevel::ratio>;
    using Query = Fit;
    using Drawn = Fit;
};
struct Interval {
    static constexpr const char *word = "interval", *nameWord = "interval";
    using Fit = MDSLevelSettings::Plain<MDSLevel::interval>;
    using Query = Fit;
    using Drawn = Fit;
};
// Here the drawings declare other fields than the fits and the queries do. The weighted stress
// query uses the declaration of the drawings too, as stressQuery shows.
struct Monotone {
    static constexpr const char *word = "monotone", *nameWord = "monotone";
    using Fit = MDSLevelSettings::Monotone;
    using Query = Fit;
    using Drawn = MDSLevelSettings::MonotoneOfDrawings;
};
// The two words differ only for this level: dialogs and menus say "i-spline", while names of
// results get "ispline", without the hyphen.
struct ISpline {
    static constexpr const char *word = "i-spline", *nameWord = "ispline";
    using Fit = MDSLevelSettings::ISpline;
    using Query = MDSLevelSettings::ISplineOfQueries;
    using Drawn = Query;
};

/// The level's settings from the first values of a dialog, those of the fields that `D` declares.
template <class D, class... V>
MDSLevelSettings levelFrom(const std::tuple<V...> &values) {
    // The number of values to take is counted from the fields that `D` declares, at compile time.
    // If `D` has three fields and the dialog gives seven values, elements 0 to 2 are read and the
    // others are left to the caller. `D` must be the declaration with which the dialog was built,
    // or values would end up in the wrong members.
    constexpr std::size_t numberOfLevelValues = std::tuple_size_v<decltype(settings::members<D>())>;
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return settings::fromValues<MDSLevelSettings, D>(std::get<I>(values)...);
    }
    (std::make_index_sequence<numberOfLevelValues>{});
}

/// The minimization parameters, the last values of a fitting dialog.
template <class... V>
SmacofSettings smacofFrom(const std::tuple<V...> &values) {
    // Counts back from the end, so the number of level fields does not matter. With 7 values and 4
    // minimization settings, the indices are 7 - 4 + I, which is 3 to 6. This works only as long
    // as the SmacofSettings fields close the dialog.
    constexpr std::size_t n = sizeof...(V);
    return [&]<std::size_t... I>(std::index_sequence<I...>) {
        return settings::fromValues<SmacofSettings>(std::get<n - sizeof...(I) + I>(values)...);
    }
    (std::make_index_sequence<std::tuple_size_v<decltype(settings::members<SmacofSettings>())>>{});
}

/// Without a start configuration, the I-spline of order 0 needs an interior knot; the worker checks the rest.
bool orderZeroTest(const MDSLevelSettings &level) {
    // All three conditions must hold for a refusal. Order 0 without interior knots is refused;
    // order 0 with one knot passes, and so does order 1 with none. Other levels pass whatever
    // these two members contain.
    if (level.level == MDSLevel::ispline && level.order <= 0 && level.numberOfInteriorKnots <= 0)
        return Melder_error("Order-zero spline must at least have 1 interior knot.");
    return true;
}

std::string titleOf(std::string_view selection, std::string_view what, const char *word) {
    // For example, "Dissimilarity", "To Configuration" and "ratio" give "Dissimilarity: To
    // Configuration (ratio mds)". With three dots added, this title also serves as the name of a
    // help page, so changing the format changes those names too.
    return Melder_format("{}: {} ({} mds)", selection, what, word);
}

/// "To Configuration (LEVEL mds)..." from the classical start, with the Weight or without.
template <class Level>
CommandHandle fitFromScratch(bool withWeight) {
    const std::string selection = withWeight ? "Dissimilarity & Weight" : "Dissimilarity";
    const std::string title = titleOf(selection, "To Configuration", Level::word);
    using Fit = typename Level::Fit;
    return withDialog(dialog(title, help(title + "..."), dimensions(), settingsFields<MDSLevelSettings, Fit>(),
                             settingsFields<SmacofSettings>()),
                      [withWeight](long numberOfDimensions, const auto &...rest) {
                          // The number of dimensions has already been taken off as a separate
                          // parameter, so this tuple starts with the level's values and ends with
                          // the minimization settings, as levelFrom and smacofFrom require.
                          const auto values = std::make_tuple(rest...);
                          const MDSLevelSettings level = levelFrom<Fit>(values);
                          if (!orderZeroTest(level))
                              return false;
                          const Dissimilarity &me = onlySelected<Dissimilarity>();
                          // The Weight is looked up only when the command was registered for a
                          // selection that contains one. A null pointer stands for fitting without
                          // weights, so both cases share one call.
                          const Weight *weight = withWeight ? &onlySelected<Weight>() : nullptr;
                          auto result =
                              Dissimilarity_Weight_mds(me, weight, numberOfDimensions, level, smacofFrom(values));
                          // The result is named after the Dissimilarity and the level: "cities"
                          // fitted at the monotone level becomes "cities_monotone".
                          if (!publish(std::move(result), ownName(me) + "_" + Level::nameWord))
                              return false;
                          return lirbo_updateSelection(), true;
                      });
}

/// "To Configuration (LEVEL mds)..." from the selected Configuration, with the Weight or without.
template <class Level>
CommandHandle fitFromStart(bool withWeight) {
    const std::string selection =
        withWeight ? "Dissimilarity & Configuration & Weight" : "Dissimilarity & Configuration";
    const std::string title = titleOf(selection, "To Configuration", Level::word);
    // With a Weight, the five levels share one help page; without it, each level has a page that
    // is called after its own title.
    const std::string page = withWeight ? "Dissimilarity & Configuration & Weight: To Configuration..." : title + "...";
    using Fit = typename Level::Fit;
    return withDialog(
        dialog(title, help(page), settingsFields<MDSLevelSettings, Fit>(), settingsFields<SmacofSettings>()),
        [withWeight](const auto &...all) {
            // The start configuration is an object and its dimensions are not asked for, so the
            // whole pack consists of level values followed by minimization settings. The
            // order-zero test of fitFromScratch is not made here.
            const auto values = std::make_tuple(all...);
            const MDSLevelSettings level = levelFrom<Fit>(values);
            const Dissimilarity &me = onlySelected<Dissimilarity>();
            const Weight *weight = withWeight ? &onlySelected<Weight>() : nullptr;
            auto result = Dissimilarity_Configuration_Weight_mds(me, onlySelected<Configuration>(), weight, level,
                                                                 smacofFrom(values));
            // The middle part keeps these results apart from those of fitFromScratch: "_s_" marks
            // a start configuration and "_sw_" a start configuration with a Weight, as in
            // "cities_sw_ispline".
            const std::string name = ownName(me) + (withWeight ? "_sw_" : "_s_") + Level::nameWord;
            if (!publish(std::move(result), name))
                return false;
            return lirbo_updateSelection(), true;
        });
}

/// "Get stress (LEVEL mds)..." of the selected Configuration, with the Weight or without, whose level's fields `D`
/// declares.
template <class Level, class D>
CommandHandle stressQueryOf(bool withWeight) {
    const std::string selection =
        withWeight ? "Dissimilarity & Configuration & Weight" : "Dissimilarity & Configuration";
    const std::string title = titleOf(selection, "Get stress", Level::word);
    return withDialog(dialog(title, help(title + "..."), settingsFields<MDSLevelSettings, D>(), stressMeasure()),
                      [withWeight](const auto &...all) {
                          const auto values = std::make_tuple(all...);
                          const MDSLevelSettings level = levelFrom<D>(values);
                          // stressMeasure is the last field of the dialog, so its value is the
                          // last of the pack. levelFrom reads only as many values from the front
                          // as `D` declares and does not touch it.
                          const MDSStress measure = std::get<sizeof...(all) - 1>(values);
                          const Weight *weight = withWeight ? &onlySelected<Weight>() : nullptr;
                          const double stress = Dissimilarity_Configuration_Weight_getStress(
                              onlySelected<Dissimilarity>(), onlySelected<Configuration>(), weight, level, measure);
                          Melder_information("{}", Melder_double17(stress));
                          return true;
                      });
}

template <class Level>
CommandHandle stressQuery(bool withWeight) {
    // The choice of declaration makes a difference for Monotone alone. ISpline uses one
    // declaration for queries and drawings, and the three plain levels use one for everything.
    return withWeight ? stressQueryOf<Level, typename Level::Drawn>(true)
                      : stressQueryOf<Level, typename Level::Query>(false);
}

/// The ranges and marks of the Shepard diagram and the regression drawings: seven values.
auto shepardRanges() {
    // regressionDrawing relies on there being exactly seven values, in this order. A field added
    // or removed here needs a change of the 7 and of the list of arguments there.
    return fields(real("left Proximity range", "0.0"), real("right Proximity range", "0.0"),
                  real("left Distance range", "0.0"), real("right Distance range", "0.0"),
                  positive("Mark size (mm)", "1.0"), sentence("Mark string (+xo.)", "+"), boolean("Garnish", true));
}

/// "Draw LEVEL regression...": the dissimilarities against the disparities that the level makes of the distances
/// of the selected Configuration.
template <class Level>
CommandHandle regressionDrawing() {
    const std::string title = titleOf("Dissimilarity & Configuration", "Draw regression", Level::word);
    using Drawn = typename Level::Drawn;
    return withDialog(dialog(title, help(title + "..."), settingsFields<MDSLevelSettings, Drawn>(), shepardRanges()),
                      [](const auto &...all) {
                          const auto values = std::make_tuple(all...);
                          // For a level with 2 fields the pack has 9 values, so `first` is 2 and
                          // the ranges and marks are elements 2 to 8. The level's values lie
                          // before them.
                          constexpr std::size_t first = sizeof...(all) - 7;  // the first of the Shepard ranges
                          const MDSLevelSettings level = levelFrom<Drawn>(values);
                          const Dissimilarity &me = onlySelected<Dissimilarity>();
                          // Made before the drawing is opened, so that a failure can return at
                          // once without an endDrawing. It is made for the number of rows of this
                          // Dissimilarity, so it cannot be kept for another one.
                          const auto transformator = MDSLevel_createTransformator(level, me.numberOfRows);
                          if (!transformator)
                              return false;
                          beginDrawing();
                          // The outcome is stored first, because endDrawing has to follow
                          // beginDrawing even when the drawing fails.
                          const bool ok = Dissimilarity_Configuration_drawRegression(
                              me, onlySelected<Configuration>(), nullptr, *transformator, pictureGraphics(),
                              std::get<first>(values), std::get<first + 1>(values), std::get<first + 2>(values),
                              std::get<first + 3>(values), std::get<first + 4>(values), std::get<first + 5>(values),
                              std::get<first + 6>(values));
                          endDrawing();
                          return ok;
                      });
}

/// The five levels in the order of the menus.
template <class F>
void forEachLevel(F &&perLevel) {
    // The objects are empty; they are passed so that a generic lambda can deduce the level from
    // the type of its argument. A level added here appears in each menu loop below, and needs the
    // members `word`, `nameWord`, `Fit`, `Query` and `Drawn`.
    perLevel(Monotone{});
    perLevel(ISpline{});
    perLevel(Interval{});
    perLevel(Ratio{});
    perLevel(Absolute{});
}

template <class Level>
std::string fitTitle() {
    return Melder_format("To Configuration ({} mds)...", Level::word);
}

template <class Level>
std::string stressTitle() {
    return Melder_format("Get stress ({} mds)...", Level::word);
}

CommandHandle kruskalFromScratch() {
    return convertEach<Dissimilarity>(
        dialog("Dissimilarity: To Configuration (kruskal)", help("Dissimilarity: To Configuration (kruskal)..."),
               dimensions(), natural("Distance metric", "2 (=Euclidean)"), settingsFields<KruskalSettings>()),
        withSettings<KruskalSettings>(Dissimilarity_kruskal));
}

CommandHandle kruskalFromStart() {
    // The name pattern has the same "_s_" for a start configuration as fitFromStart uses.
    return convertPairNamedAfter<Dissimilarity, Configuration, Configuration>(
        dialog("Dissimilarity & Configuration: To Configuration (kruskal)",
               help("Dissimilarity & Configuration: To Configuration (kruskal)..."), settingsFields<KruskalSettings>()),
        withSettings<KruskalSettings>(Dissimilarity_Configuration_kruskal), "%s_s_kruskal");
}

}  // namespace

void lirbo_Dissimilarity_addActions() {
    const ActionRows any{{&classDissimilarity, 0}}, one{{&classDissimilarity, 1}};
    any.add("Dissimilarity help", 0, helpPage("Dissimilarity"));
    lirbo_addTableOfRealSubclassCommands(classDissimilarity);
    lirbo_TableOfReal_addExtraCommands(classDissimilarity);
    // The constant is an estimate that may not exist. Then the handler returns no text at all,
    // instead of printing a number that could be taken for a constant.
    one.add("Get additive constant", 1, query<Dissimilarity>([](const Dissimilarity &me) -> std::optional<std::string> {
                const auto estimate = Dissimilarity_getAdditiveConstant(me);
                if (!estimate)
                    return std::nullopt;
                return Melder_double17(estimate->constant);
            }),
            "Get table norm");
    any.header("Analyse");
    any.header(configurationHeader);
    // These go on `one`, because the handler asks for the only selected Dissimilarity. The `false`
    // must agree with the row: with `true` the handler would look for a Weight that this selection
    // does not contain.
    forEachLevel([&]<class Level>(Level) { one.add(fitTitle<Level>(), 1, fitFromScratch<Level>(false)); });
    one.add("To Configuration (kruskal)...", 1, kruskalFromScratch());
    any.add("To Distance...", 0,
            convertEach<Dissimilarity>(dialog("Dissimilarity: To Distance", help("Dissimilarity: To Distance..."),
                                              boolean("Scale (additive constant)", true)),
                                       [](const Dissimilarity &me, bool scale) {
                                           // The switch is translated into a measurement scale:
                                           // when it is on, the dissimilarities are treated as
                                           // ordinal, and when it is off, as absolute.
                                           return Dissimilarity_to_Distance(me, scale ? MeasurementScale::ordinal
                                                                                      : MeasurementScale::absolute);
                                       }));
    any.add("To Weight", 0, convertEach<Dissimilarity>(Dissimilarity_to_Weight));
}

void lirbo_Dissimilarity_addWeightCommands() {
    const ActionRows pair{{&classDissimilarity, 1}, {&classWeight, 1}};
    pair.header(headers::analyse);
    // The titles are the same as for a Dissimilarity alone; the selection decides which version
    // the user gets, and `true` makes the handler take the Weight into account.
    forEachLevel([&]<class Level>(Level) { pair.add(fitTitle<Level>(), 1, fitFromScratch<Level>(true)); });
}

void lirbo_Dissimilarity_addConfigurationCommands() {
    const ActionRows pair{{&classDissimilarity, 1}, {&classConfiguration, 1}};
    pair.header(headers::draw);
    pair.add("Draw Shepard diagram...", 1,
             drawPair<Dissimilarity, Configuration>(
                 dialog("Dissimilarity & Configuration: Draw Shepard diagram",
                        help("Dissimilarity & Configuration: Draw Shepard diagram..."), shepardRanges()),
                 Dissimilarity_Configuration_drawShepardDiagram));
    pair.header("-- draw regressions --", 1);
    forEachLevel([&]<class Level>(Level) {
        pair.add(Melder_format("Draw {} regression...", Level::word), 1, regressionDrawing<Level>());
    });
    pair.header(headers::query);
    // This is Kruskal's stress, with a choice of tie handling and formula. The queries added below
    // it, one for each level, first ask for the level's settings and then for one of four
    // measures.
    pair.add("Get stress...", 1,
             withDialog(dialog("Dissimilarity & Configuration: Get stress",
                               help("Dissimilarity & Configuration: get stress"), ties(), stressFormula()),
                        [](MDSTies ties, KruskalStress formula) {
                            const double stress = Dissimilarity_Configuration_getStress(
                                onlySelected<Dissimilarity>(), onlySelected<Configuration>(), ties, formula);
                            Melder_information("{}", Melder_double17(stress));
                            return true;
                        }));
    forEachLevel([&]<class Level>(Level) { pair.add(stressTitle<Level>(), 1, stressQuery<Level>(false)); });
    pair.header(headers::analyse);
    forEachLevel([&]<class Level>(Level) { pair.add(fitTitle<Level>(), 1, fitFromStart<Level>(false)); });
    pair.add("To Configuration (kruskal)...", 1, kruskalFromStart());
}

void lirbo_Dissimilarity_addConfigurationWeightCommands() {
    // With three objects selected there are stress queries and SMACOF fits, but no drawings and no
    // Kruskal fit. The `true` in both loops matches the Weight in this row.
    const ActionRows three{{&classDissimilarity, 1}, {&classConfiguration, 1}, {&classWeight, 1}};
    three.header(headers::query);
    forEachLevel([&]<class Level>(Level) { three.add(stressTitle<Level>(), 1, stressQuery<Level>(true)); });
    three.header(headers::analyse);
    forEachLevel([&]<class Level>(Level) { three.add(fitTitle<Level>(), 1, fitFromStart<Level>(true)); });
}
