/*
 * Fills the "Neural nets" part of the New menu and the action lists of the neural nets: a row ties
 * a menu title to a callback, often through a dialog. The rows are built at registration, but the
 * callbacks run later, when the user picks a command; the dialog's values then arrive in the order
 * of its fields, so a field and its parameter have to move together. Failures come back as null or
 * false, with the reason on the error stack. The helpers at the top hold the fields, checks and
 * net-building steps that the rows draw on.
 */
#include "FFNet/commands/FFNetCommands.h"

#include "FFNet/FFNetDrawing.h"
#include "FFNet/FFNetLearning.h"
#include "gui/SettingsFields.h"
#include "shell/Commands.h"
#include "stats/decomposition/Eigen.h"
#include "stats/multivariate/PCA.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"

#include <string>

using namespace commands;

namespace {

// Shared by the New menu and the "FFNet help" action, so that both open the same manual page.
constexpr const char *pageOfNets = "Feedforward neural networks";

Field<FFNetCost> costFunctionField() {
    return choice<FFNetCost, FFNetCost::minimumSquaredError>("Cost function", 1,
                                                             {"Minimum-squared-error", "Minimum-cross-entropy"});
}

// The label is a parameter because the two dialogs that ask this word the question differently;
// the options and the resulting type stay the same for both.
Field<FFNetLabeling> labelingField(std::string_view label) {
    return choice<FFNetLabeling, FFNetLabeling::winnerTakesAll>(label, 1, {"Winner-takes-all", "Stochastic"});
}

// Bundles four fields that reach the callback as four separate numbers, in this order: left,
// right, bottom, top. A drawing function whose dialog ends with them must take its last four
// parameters in the same order.
auto rangeFields() {
    return fields(real("left Horizontal range", "0.0"), real("right Horizontal range", "0.0"),
                  real("left Vertical range", "0.0"), real("right Vertical range", "0.0"));
}

// Zero passes, because it asks for no units in that layer; -1 in either argument is refused with a
// message. It serves both as a plain check in createNet and as the dialog check of the iris
// example, so its parameters must match the two fields of that dialog.
bool refuseNegativeHiddenLayers(long hidden1, long hidden2) {
    if (hidden1 < 0 || hidden2 < 0)
        return Melder_error("The number of units in a hidden layer must be greater than or equal to 0.");
    return true;
}

// Checks the hidden layers before anything is created, so a negative number gets its own message
// instead of the one about memory. A null result means that the reason is already on the error
// stack; otherwise the caller owns the net.
Owned<FFNet> createNet(long inputs, long outputs, long hidden1, long hidden2, bool linear) {
    if (!refuseNegativeHiddenLayers(hidden1, hidden2))
        return nullptr;
    auto me = FFNet_create(inputs, hidden1, hidden2, outputs, linear);
    if (!me)
        return Melder_error("There was not enough memory to create the FFNet.\nPlease reduce some of the numbers.");
    return me;
}

// Builds the command for both kinds of net; the callers differ only in default name, help page and
// the linear flag. Inputs and outputs are natural fields, which start at 1, whereas the hidden
// layers are integer fields because 0 is a legal answer; that is why only these need the check in
// createNet.
CommandHandle createNetCommand(std::string_view title, std::string_view defaultName, std::string_view helpTitle,
                               bool linear) {
    return create(dialog(title, help(helpTitle), word("Name", defaultName), natural("Number of inputs", "4"),
                         natural("Number of outputs", "3"), integer("Number of units in hidden layer 1", "0"),
                         integer("Number of units in hidden layer 2", "0")),
                  [linear](const std::string &, long inputs, long outputs, long hidden1, long hidden2) {
                      // The name from the dialog is not needed to build the net, so its parameter
                      // stays unnamed, but it has to be there to keep the numbers after it in step
                      // with the fields. The flag is captured by value because this runs long
                      // after createNetCommand has returned.
                      return createNet(inputs, outputs, hidden1, hidden2, linear);
                  });
}

/// Whether the layer is a hidden one: the queries of hidden layers answer 0 for any other.
bool isHiddenLayer(const FFNet &me, long layer) {
    // Layer 0 holds the inputs and layer nLayers the outputs. With nLayers = 3 only layers 1 and 2
    // pass; with nLayers = 1 no layer does. The test also keeps a layer number beyond the net from
    // being used as an index.
    return layer >= 1 && layer <= me.nLayers - 1;
}

// Builds a net that fits the selected data: one input per column of the Pattern and one output per
// distinct category. The steps depend on each other, since the number of outputs is known only
// after the categories have been reduced, and the labels can be attached only once the net exists.
Owned<FFNet> patternAndCategoriesToFFNet(const Pattern &pattern, const Categories &categories, long hidden1,
                                         long hidden2) {
    // Unlike createNet, this does not refuse negative numbers but raises them to 0: -2 and 5
    // become 0 and 5.
    hidden1 = std::max(hidden1, 0L);
    hidden2 = std::max(hidden2, 0L);
    // If the items a, b, a are reduced to a and b, the net gets 2 outputs. The reduced list is
    // used twice, for the number of outputs and for their labels, so that the two agree.
    auto unique = Categories_selectUniqueItems(categories);
    if (!unique)
        return Melder_error("There is not enough memory to create the output categories.\nPlease try again with less "
                            "categories.");
    // An empty list would ask for a net without outputs, so it stops here with a message of its
    // own.
    if (unique->size() < 1)
        return Melder_error("There are not enough categories in the Categories.\nPlease try again with more "
                            "categories in the Categories.");
    auto me = FFNet_create(pattern.nx, hidden1, hidden2, unique->size(), false);
    if (!me)
        return Melder_error("There was not enough memory to create the FFNet.\nPlease try again with less hidden "
                            "nodes in the hidden layer(s).");
    // No message is added here. The net is still owned by the local variable, so returning null
    // also frees it.
    if (!FFNet_setOutputCategories(*me, *unique))
        return nullptr;
    // The name is given here, from the layers of the net; the command is therefore registered with
    // resultsOwnName.
    Thing_setName(*me, FFNet_createNameFromTopology(*me));
    return me;
}

/// Learning changes the only selected FFNet in place.
template <class Targets, class W, class... V>
bool learnSelected(W learn, const V &...values) {
    // The reference points to the selected object itself, so the learning function works on the
    // user's net and not on a copy.
    FFNet &me = onlySelected<FFNet>();
    const bool ok = learn(me, onlySelected<Pattern>(), onlySelected<Targets>(), values...);
    // Announced before the result is returned and whether or not learning succeeded, so that a net
    // altered by a run that then failed is not left without notice.
    lirbo_dataChanged(me);
    return ok;
}

/// The cost queries, learning and learning slowly, for targets of either class.
template <class Targets>
void addTripleActions(const char *group, double (*total)(FFNet &, const Pattern &, const Targets &, FFNetCost),
                      double (*average)(FFNet &, const Pattern &, const Targets &, FFNetCost),
                      bool (*learn)(FFNet &, const Pattern &, const Targets &, const FFNetLearningSettings &),
                      bool (*learnSlow)(FFNet &, const Pattern &, const Targets &, const FFNetLearningSettings &),
                      bool withHelp) {
    // The rows ask for one object of each of the three classes. The third comes from the template
    // argument, which also fixes the type of the targets in the four function pointers.
    const ActionRows rows{{&classFFNet, 1}, {&classPattern, 1}, {&classOf<Targets>(), 1}};
    const std::string prefix(group);
    // Adds one cost query. The group and the name form the dialog title, and the title plus "..."
    // names the help page: "FFNet & Pattern & Categories" and "Get total costs" give "FFNet &
    // Pattern & Categories: Get total costs...". Capturing by reference is fine for this helper
    // because it is called only within this function.
    auto costQuery = [&](const char *title, const char *name, auto cost) {
        const std::string dialogTitle = prefix + ": " + name;
        // The inner callback outlives this function, so it captures the cost function by value and
        // fetches the selected objects only when it runs.
        rows.add(title, 0,
                 withDialog(dialog(dialogTitle, help(dialogTitle + "..."), costFunctionField()),
                            [cost](FFNetCost costFunction) {
                                // The cost is a plain number with no value set apart for failure,
                                // so the error stack has to be examined after the call and before
                                // the number is shown.
                                const double value = cost(onlySelected<FFNet>(), onlySelected<Pattern>(),
                                                          onlySelected<Targets>(), costFunction);
                                if (Melder_hasError())  // the objects do not fit: the reason is on the stack
                                    return false;
                                Melder_informationReal(value, "");
                                return true;
                            }));
    };
    costQuery("Get total costs...", "Get total costs", total);
    costQuery("Get average costs...", "Get average costs", average);
    rows.header("Learn");
    using Learning = FFNetLearningSettings;
    // The dialog and the adapter name the same declaration, ConjugateGradients, so the values come
    // back for the members whose fields were shown. Changing it in one place only would put fields
    // and members out of step.
    rows.add("Learn...", 0,
             withDialog(dialog(prefix + ": Learn", withHelp ? help(prefix + ": Learn...") : noHelp(),
                               settingsFields<Learning, Learning::ConjugateGradients>()),
                        [learn = withSettings<Learning, Learning::ConjugateGradients>(learn)](const auto &...values) {
                            return learnSelected<Targets>(learn, values...);
                        }));
    // Uses the full declaration of the settings, in the dialog and in the adapter alike. As with
    // "Learn...", the help flag decides whether the dialog offers a page; the cost queries above
    // do not look at that flag.
    rows.add("Learn slow...", 0,
             withDialog(dialog(prefix + ": Learn slow", withHelp ? help(prefix + ": Learn slow...") : noHelp(),
                               settingsFields<Learning>()),
                        [learnSlow = withSettings<Learning>(learnSlow)](const auto &...values) {
                            return learnSelected<Targets>(learnSlow, values...);
                        }));
}

}  // namespace

void lirbo_FFNet_addNewCommands() {
    const MenuRows newMenu{"Objects", "New"};
    newMenu.header("Neural nets");
    newMenu.add("Feedforward neural networks", 1, helpPage(pageOfNets));
    newMenu.header("-- FFNet --", 1);
    // The check belongs to the dialog, so negative numbers are refused before the example is
    // built, and a null result can be reported as a lack of memory.
    newMenu.add("Create iris example...", 1,
                create(checked(dialog("Create iris example", help("Create iris example..."),
                                      label("", "For the feedforward neural net we need to know the:"),
                                      integer("Number of units in hidden layer 1", "0"),
                                      integer("Number of units in hidden layer 2", "0")),
                               refuseNegativeHiddenLayers),
                       [](long hidden1, long hidden2) -> Owned<Collection> {
                           // The return type is written out because the two return statements
                           // yield different types, an error result and a collection.
                           auto example = FFNet_createIrisExample(hidden1, hidden2);
                           if (!example)
                               return Melder_error("There was not enough memory to create the FFNet.\nPlease reduce "
                                                   "some of the numbers.");
                           return example;
                       }));
    newMenu.add("Create FFNet...", 1, createNetCommand("Create FFNet", "4-3", "Create FFNet...", false));
    newMenu.header("Advanced", 1);
    newMenu.add("Create Pattern...", 2,
                create(dialog("Create Pattern", noHelp(), word("Name", "1x1"), natural("Dimension of a pattern", "1"),
                              natural("Number of patterns", "1")),
                       [](const std::string &, long dimension, long numberOfPatterns) {
                           // The arguments change places: the dialog asks for the dimension first,
                           // but the number of patterns is passed first. A dimension of 4 with 150
                           // patterns is passed as (150, 4).
                           return Pattern_create(numberOfPatterns, dimension);
                       }));
    newMenu.add("Create Categories...", 2,
                create(dialog("Create Categories", noHelp(), word("Name", "empty")),
                       [](const std::string &) { return Categories_create(); }));
    // Shares its dialog title with "Create FFNet..." and differs by the final true, which makes
    // the outputs linear.
    newMenu.add("Create FFNet (linear outputs)...", 2,
                createNetCommand("Create FFNet", "4-3L", "Create FFNet (linear outputs)...", true));
}

void lirbo_FFNet_addActions() {
    // The count in a row says how many objects must be selected: 0 accepts any number of nets, 1
    // exactly one. Drawing and extraction go through each selected net, whereas the queries give a
    // single answer and so use the second list.
    const ActionRows any{{&classFFNet, 0}}, one{{&classFFNet, 1}};
    any.add("FFNet help", 0, helpPage(pageOfNets));
    any.header(headers::draw);
    any.add("Draw topology", 1, drawEach<FFNet>(FFNet_drawTopology));
    any.add("Draw weights...", 1,
            drawEach<FFNet>(dialog("FFNet: Draw weights", help("FFNet: Draw weights..."), natural("Layer number", "1"),
                                   boolean("Garnish", true)),
                            FFNet_drawWeights));
    // Kept as a hidden row; the label in its dialog sends the user to the visible command.
    any.add("Draw weights to layer...", hidden(1),
            drawEach<FFNet>(dialog("FFNet: Draw weights to layer", noHelp(),
                                   label("", "Warning: Disapproved. Use \"Draw weights..\" instead."),
                                   natural("Layer number", "1"),
                                   choice<MatrixScaling, MatrixScaling::whole>("Scale", 1,
                                                                               {"by maximum of all weights to layer",
                                                                                "by maximum weight from 'from-unit'",
                                                                                "by maximum weight to 'to-unit'"}),
                                   boolean("Garnish", true)),
                            FFNet_drawWeightsToLayer));
    any.add("Draw cost history...", 1,
            drawEach<FFNet>(dialog("FFNet: Draw cost history", help("FFNet: Draw cost history..."),
                                   integer("left Iteration_range", "0"), integer("right Iteration_range", "0"),
                                   real("left Cost_range", "0.0"), real("right Cost_range", "0.0"),
                                   boolean("Garnish", true)),
                            FFNet_drawCostHistory));
    any.header(headers::query);
    any.header("Query structure", 1);
    // The output layer is found at index nLayers itself, not at nLayers - 1, because index 0 is
    // taken by the inputs.
    one.add("Get number of outputs", 2,
            query<FFNet>([](const FFNet &me) { return me.nUnitsInLayer[me.nLayers]; }, "units"));
    one.add("Get number of hidden units...", 2,
            query<FFNet>(
                dialog("FFNet: Get number of hidden units", help("FFNet: Get number of hidden units..."),
                       natural("Hidden layer number", "1")),
                [](const FFNet &me, long layer) { return isHiddenLayer(me, layer) ? me.nUnitsInLayer[layer] : 0L; },
                "units"));
    one.add("Get number of inputs", 2, query<FFNet>([](const FFNet &me) { return me.nUnitsInLayer[0]; }, "units"));
    any.header("-- FFNet weights --", 2);
    one.add("Get number of hidden weights...", 2,
            query<FFNet>(
                dialog("FFNet: Get number of hidden weights", help("FFNet: Get number of hidden weights..."),
                       natural("Hidden layer number", "1")),
                [](const FFNet &me, long layer) {
                    // Every unit has one weight from each unit of the layer below plus a bias,
                    // hence the + 1. A hidden layer of 5 units above 4 inputs has (4 + 1) * 5 =
                    // 25. For another layer the answer is 0 and the array is not read.
                    return isHiddenLayer(me, layer) ? (me.nUnitsInLayer[layer - 1] + 1) * me.nUnitsInLayer[layer] : 0L;
                },
                "weights (inclusive biases)"));
    // The same count for the last layer: 3 outputs directly above 4 inputs give (4 + 1) * 3 = 15,
    // biases included. No layer check is needed, since the index comes from the net itself.
    one.add("Get number of output weights", 2,
            query<FFNet>(
                [](const FFNet &me) { return (me.nUnitsInLayer[me.nLayers - 1] + 1) * me.nUnitsInLayer[me.nLayers]; },
                "weights"));
    one.add("Get minimum", 1, query<FFNet>(FFNet_getMinimum));
    any.header(headers::modify);
    one.add(
        "Reset...", 1,
        modifyEach<FFNet>(dialog("FFNet: Reset", help("FFNet: Reset..."),
                                 label("", "Warning: this command destroys all previous learning."),
                                 label("", "New weights will be randomly chosen from the interval [-range, +range]."),
                                 positive("Range", "0.1")),
                          FFNet_reset));
    any.add("Select biases...", 1,
            modifyEach<FFNet>(dialog("FFNet: Select biases", help("FFNet: Select biases..."),
                                     label("", "WARNING: This command induces very specific behaviour "),
                                     label("", "during a following learning phase."), natural("Layer number", "1")),
                              FFNet_selectBiasesInLayer));
    any.add("Select all weights", 1, modifyEach<FFNet>(FFNet_selectAllWeights));
    any.header("Extract - ");
    any.add("Extract weights...", 1,
            convertEach<FFNet>(
                dialog("FFNet: Extract weights", help("FFNet: Extract weights..."), natural("Layer number", "1")),
                FFNet_extractWeights));
    // The callback exists to fix the last argument at false, which the dialog does not ask about.
    any.add("Weights to Matrix...", hidden(1),
            convertEach<FFNet>(dialog("FFNet: Weights to Matrix ", noHelp(),
                                      label("", "Warning: Use \"Extract weights..\" instead."),
                                      natural("Layer number", "1")),
                               [](const FFNet &me, long layer) { return FFNet_weightsToMatrix(me, layer, false); }));
    // This row and the next compute nothing; they only show a text telling which objects to select
    // together.
    any.add("& Pattern: Classify?", 0,
            hint("You can use the FFNet as a classifier by selecting a\nFFNet and a Pattern together and choosing \"To "
                 "Categories...\"."));
    any.add("& Pattern & Categories: Learn?", 0,
            hint("You can teach a FFNet to classify by selecting a\nFFNet, a Pattern and a Categories together and "
                 "choosing \"Learn...\"."));

    const ActionRows withActivation{{&classFFNet, 1}, {&classActivation, 1}};
    withActivation.header("Analyse");
    withActivation.add("To Categories...", 0,
                       convertPair<FFNet, Activation>(
                           dialog("FFNet & Activation: To Categories", noHelp(), labelingField("Kind of labeling")),
                           FFNet_Activation_to_Categories));

    const ActionRows withEigen{{&classFFNet, 1}, {&classEigen, 1}};
    withEigen.header("Draw");
    // The check receives all six values of the dialog, so it has to accept the four ranges as
    // well, though it looks only at the components. It refuses 0 but lets negative numbers
    // through.
    withEigen.add("Draw hyperplane intersections", 0,
                  drawPair<FFNet, Eigen>(
                      checked(dialog("FFnet & Eigen: Draw intersection", noHelp(), integer("X-component", "1"),
                                     integer("Y-component", "2"), real("xmin", "0.0"), real("xmax", "0.0"),
                                     real("ymin", "0.0"), real("ymax", "0.0")),
                              [](long x, long y, double, double, double, double) {
                                  // The cast gives both return statements the type bool, without
                                  // which the lambda's return type could not be deduced.
                                  if (x == 0 || y == 0)
                                      return static_cast<bool>(Melder_error("X and Y component must differ from 0."));
                                  return true;
                              }),
                      FFNet_Eigen_drawIntersection));

    const ActionRows withCategories{{&classFFNet, 1}, {&classCategories, 1}};
    withCategories.header("Analyse");
    withCategories.add("To Activation", 0,
                       convertPairNamed<FFNet, Categories>(FFNet_Categories_to_Activation, resultsOwnName));

    const ActionRows withMatrix{{&classFFNet, 1}, {&classMatrix, 1}};
    withMatrix.header("Modify");
    // The selected net is taken as const and stays as it is; the command returns another net with
    // the weights of one layer replaced.
    withMatrix.add("Weights from Matrix...", 0,
                   convertPairNamed<FFNet, Matrix>(
                       dialog("Replace weights by values from Matrix", noHelp(), natural("Layer", "1")),
                       [](const FFNet &me, const Matrix &matrix, long layer) {
                           // The result may be null, so the name is cleared only when there is a
                           // net; a null is passed on as the failure.
                           auto thee = FFNet_weightsFromMatrix(me, matrix, layer);
                           if (thee)
                               Thing_setName(*thee, {});  // "untitled", not the net's name
                           return thee;
                       },
                       resultsOwnName));

    const ActionRows withPattern{{&classFFNet, 1}, {&classPattern, 1}};
    withPattern.header("Draw");
    withPattern.add(
        "Draw activation...", 0,
        drawPair<FFNet, Pattern>(dialog("Draw an activation", noHelp(), natural("Pattern (row) number", "1")),
                                 FFNet_Pattern_drawActivation));
    withPattern.header("Analyse");
    withPattern.add(
        "To Categories...", 0,
        convertPair<FFNet, Pattern>(dialog("FFNet & Pattern: To Categories", help("FFNet & Pattern: To Categories..."),
                                           labelingField("Determine output category as")),
                                    FFNet_Pattern_to_Categories));
    withPattern.add("To Activation...", 0,
                    convertPair<FFNet, Pattern>(dialog("To activations in layer", noHelp(), natural("Layer", "1")),
                                                FFNet_Pattern_to_Activation));

    const ActionRows withPCA{{&classFFNet, 1}, {&classPCA, 1}};
    // The callback receives unit, layer, horizontal and vertical eigenvector, and then the four
    // numbers of rangeFields.
    withPCA.add("Draw decision plane...", 0,
                drawPair<FFNet, PCA>(dialog("FFNet & PCA: Draw decision plane", noHelp(), natural("Unit number", "1"),
                                            natural("Layer number", "1"), natural("Horizontal eigenvector number", "1"),
                                            natural("Vertical eigenvector number", "2"), rangeFields()),
                                     FFNet_PCA_drawDecisionPlaneInEigenspace));

    // This selection contains no net, because the command makes one; as it is the only row here,
    // the list needs no name.
    ActionRows{{&classPattern, 1}, {&classCategories, 1}}.add(
        "To FFNet...", 0,
        convertPairNamed<Pattern, Categories>(dialog("Pattern & Categories: To FFNet",
                                                     help("Pattern & Categories: To FFNet..."),
                                                     integer("Number of units in hidden layer 1", "0"),
                                                     integer("Number of units in hidden layer 2", "0")),
                                              patternAndCategoriesToFFNet, resultsOwnName));

    // Targets given as activations: the final false leaves the two learning dialogs without a help
    // page, while the call for Categories below turns it on.
    addTripleActions<Activation>("FFNet & Pattern & Activation", FFNet_Pattern_Activation_getCosts_total,
                                 FFNet_Pattern_Activation_getCosts_average, FFNet_Pattern_Activation_learn,
                                 FFNet_Pattern_Activation_learnSlow, false);
    addTripleActions<Categories>("FFNet & Pattern & Categories", FFNet_Pattern_Categories_getCosts_total,
                                 FFNet_Pattern_Categories_getCosts_average, FFNet_Pattern_Categories_learn,
                                 FFNet_Pattern_Categories_learnSlow, true);
}
