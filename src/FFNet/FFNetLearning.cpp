/*
 * Trains an FFNet by giving it to a minimizer as the function to minimise, and uses it to get
 * costs, activities and labels for the rows of a Pattern. A learning call first codes any
 * Categories as target activities, then keeps or creates a minimizer, lends the data to the net
 * and starts the minimizer, which calls back for the cost and its gradient. The net is the shared
 * state: propagation leaves activities in it, and the error, the weight derivatives and the
 * winning unit are read from there, so those calls must follow propagation row by row. Rows, units
 * and weights count from 1.
 */
#include "FFNet/FFNetLearning.h"

#include "stats/tables/IrisData.h"
#include "stats/tables/TableOfRealExtensions.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <cmath>

namespace {

// Heads the error lines together with the operation name, as in "FFNet & Pattern & Activation:
// Learn".
constexpr std::string_view activationGroup = "FFNet & Pattern & Activation";
constexpr std::string_view categoriesGroup = "FFNet & Pattern & Categories";

// The checks of a learning or cost operation: true, or false after one error line that names the operation.

/// The Pattern's columns must be the net's inputs.
bool patternFitsInputs(const FFNet &me, const Pattern &pattern, std::string_view group, std::string_view name) {
    if (pattern.nx != me.nInputs)
        return Melder_error("{}: {}\nThe Pattern and the FFNet do not match.\nThe number of colums in the Pattern ({}) "
                            "must equal the number of inputs in the FFNet ({}).",
                            group, name, pattern.nx, me.nInputs);
    return true;
}

// Tests sizes before values, and the first failure is the one reported. For a net with 4 inputs
// and 3 outputs and 150 examples, the Pattern must be 150 rows by 4 columns and the Activation 150
// rows by 3 columns, with both holding values from 0 to 1. The loops that later walk both tables
// by the Pattern's row count depend on the equal number of rows.
bool checkActivationDimensions(const FFNet &me, const Pattern &pattern, const Activation &activation,
                               std::string_view name) {
    if (!patternFitsInputs(me, pattern, activationGroup, name))
        return false;
    if (activation.nx != me.nOutputs)
        return Melder_error("{}: {}\nThe Activation and the FFNet do not match.\nThe number of colums in the "
                            "Activation ({}) must equal the number of outputs in the FFNet ({})",
                            activationGroup, name, activation.nx, me.nOutputs);
    if (pattern.ny != activation.ny)
        return Melder_error("{}: {}\nThe Pattern and the Activation do not match.\nThe number of rows in the Pattern "
                            "({}) must equal the number of rows in the Activation ({}).",
                            activationGroup, name, pattern.ny, activation.ny);
    if (!Pattern_checkElements(pattern))
        return Melder_error("{}: {}\nThe elements in the Pattern are not all in the interval [0, 1].\nThe input of "
                            "the neural net can only process values that are between 0 and 1.\nYou could use a "
                            "\"Formula...\" to scale the Pattern values first.",
                            activationGroup, name);
    if (!Activation_checkElements(activation))
        return Melder_error("{}: {}\nThe elements in the Activation are not all in the interval [0, 1].\nThe output "
                            "of the neural net can only process values that are between 0 and 1.\nYou could use "
                            "\"Formula...\" to scale the Activation values first.",
                            activationGroup, name);
    return true;
}

// Checks only what can be seen without coding the labels: one label per pattern row, the input
// width and the input range. Whether the labels suit the output units is decided afterwards in
// FFNet_Categories_to_Activation.
bool checkCategoriesDimensions(const FFNet &me, const Pattern &pattern, const Categories &categories,
                               std::string_view name) {
    if (!patternFitsInputs(me, pattern, categoriesGroup, name))
        return false;
    if (categories.size() != pattern.ny)
        return Melder_error("{}: {}\nThe Pattern and the categories do not match.\nThe number of rows in the Pattern "
                            "({}) must equal the number of categories ({}).",
                            categoriesGroup, name, pattern.ny, categories.size());
    if (!Pattern_checkElements(pattern))
        return Melder_error("{}: {}\nThe elements in the Pattern are not all in the interval [0, 1].\nThe input of "
                            "the neural net can only process values that are between 0 and 1.\nYou could use "
                            "\"Formula...\" to scale the Pattern values first.",
                            categoriesGroup, name);
    return true;
}

/// Lends the rows of a Pattern and its targets to the net for one learning run; the net forgets them however the
/// run ends, so that no later evaluation reads objects that may be gone.
class LearningRun {
public:
    // Stores plain addresses, so the Pattern and the Activation must outlive this object. That
    // matters for learning from Categories, where the Activation is a local of the calling
    // function.
    LearningRun(FFNet &me, const Pattern &pattern, const Activation &activation) : me_(me) {
        me.nPatterns = pattern.ny;
        me.inputPattern = &pattern;
        me.targetActivation = &activation;
    }
    // A copy would clear the net's pointers when it was destroyed, while the first object's run
    // was still going on.
    LearningRun(const LearningRun &) = delete;
    LearningRun &operator=(const LearningRun &) = delete;
    // With nPatterns at 0, a later cost evaluation skips its loop over the patterns and so does
    // not touch the null pointers.
    ~LearningRun() {
        me_.nPatterns = 0;
        me_.inputPattern = nullptr;
        me_.targetActivation = nullptr;
    }

private:
    FFNet &me_;
};

// Goes by the array's own bounds, so it works for any first index; an empty array counts as
// finite.
bool allFinite(ArrayView<const double> values) {
    for (long i = values.lo(); i <= values.hi(); i++)
        if (!std::isfinite(values[i]))
            return false;
    return true;
}

// Runs the minimizer that the net already holds; learnWith must have put it there. With reset, the
// search starts from the net's current weights; without it, the minimizer goes on from its own
// state. The result is false after a failed check or a divergence, and otherwise whatever the
// minimizer reports.
bool learnCommon(FFNet &me, const Pattern &pattern, const Activation &activation, const FFNetLearningSettings &settings,
                 bool reset) {
    // learnWith checks the dimensions only when it has to create a minimizer, so a call that
    // continues with a kept one is checked here for the first time.
    if (!checkActivationDimensions(me, pattern, activation, "Learn"))
        return false;
    // Copies the weights in full, unselected ones included, before the run, because each cost
    // evaluation writes its trial values straight into me.w.
    const Array<double> weightsBefore = me.w;
    const LearningRun run(me, pattern, activation);
    FFNet_setCostFunction(me, settings.costFunction);
    Minimizer &minimizer = *me.minimizer;
    if (reset) {
        // Packs the selected weights into a gapless vector, the form the minimizer works with. If
        // weights 1, 3 and 4 of 5 are selected, dimension is 3 and start becomes w[1], w[3], w[4].
        // FFNet_evaluateCost unpacks in this same order, so the two loops must stay in step.
        Array<double> start(1, me.dimension);
        for (long i = 1, k = 1; i <= me.nWeights; i++)
            if (me.wSelected[i])
                start[k++] = me.w[i];
        const ArrayView<const double> guess = start;
        Minimizer_reset(minimizer, &guess);
    }
    const bool completed = Minimizer_minimize(minimizer, settings.maximumNumberOfEpochs, settings.tolerance, true);
    // Both tests are needed: the weights come from the last evaluation, while the minimum is the
    // minimizer's own record, and either may overflow without the other. The minimizer is dropped
    // along with the weights, since it would otherwise resume from the diverged state; the next
    // learning call then creates a new one that starts from the restored weights.
    if (!allFinite(me.w) || !std::isfinite(minimizer.minimum)) {
        me.w = weightsBefore;
        me.minimizer.reset();
        return Melder_error("Learning diverged: the cost or the weights are no longer finite numbers. The FFNet "
                            "keeps its weights from before learning; you could try a smaller learning rate.");
    }
    return completed;
}

/// Learning with a minimizer of class M: a kept minimizer of another class, or made for another selection of
/// weights, is replaced by a new one, which starts from the current weights.
template <class M, class F>
bool learnWith(FFNet &me, const Pattern &pattern, const Activation &activation, const FFNetLearningSettings &settings,
               std::unique_ptr<M> (*create)(long, MinimizerFunction &), F setParameters) {
    bool reset = false;
    // The dynamic_cast gives null for a minimizer of another class, which is how a switch between
    // the two learning methods is noticed. A change in the number of selected weights also rules
    // out the old minimizer, as its vectors would have the wrong length.
    if (me.minimizer && (!dynamic_cast<M *>(me.minimizer.get()) || me.minimizer->numberOfParameters != me.dimension)) {
        me.minimizer.reset();
        reset = true;
    }
    if (!me.minimizer) {
        // Checked before creation, so that unsuitable data does not leave the net with a minimizer
        // that was never given a starting point; a later call would take it for one to be
        // continued.
        if (!checkActivationDimensions(me, pattern, activation, "Learn"))
            return false;
        me.minimizer = create(me.dimension, me);
        if (!me.minimizer)
            return false;
        reset = true;
    }
    // The cast holds because the minimizer either passed the dynamic_cast above or was just made
    // by create. Parameters are set on every call, so a new learning rate or momentum also reaches
    // a kept minimizer.
    setParameters(static_cast<M &>(*me.minimizer));
    return learnCommon(me, pattern, activation, settings, reset);
}

/// The Categories as target activities, for the learning and cost operations.
Owned<Activation> targetsOf(FFNet &me, const Pattern &pattern, const Categories &categories, std::string_view name) {
    if (!checkCategoriesDimensions(me, pattern, categories, name))
        return nullptr;
    return FFNet_Categories_to_Activation(me, categories);
}

bool patternInUnitInterval(const Pattern &pattern, std::string_view operation) {
    if (Pattern_checkElements(pattern))
        return true;
    return Melder_error("{}: The elements in the Pattern are not all in the interval [0, 1].\nThe input of the neural "
                        "net can only process values that are between 0 and 1.\nYou could use \"Formula...\" to "
                        "scale the Pattern values first.",
                        operation);
}

}  // namespace

// Learning

bool FFNet_Pattern_Activation_learn(FFNet &me, const Pattern &pattern, const Activation &activation,
                                    const FFNetLearningSettings &settings) {
    // This minimizer has nothing to take from the settings beyond what learnCommon passes on,
    // hence the empty function.
    return learnWith<VDSmagtMinimizer>(me, pattern, activation, settings, VDSmagtMinimizer_create,
                                       [](VDSmagtMinimizer &) {});
}

bool FFNet_Pattern_Activation_learnSlow(FFNet &me, const Pattern &pattern, const Activation &activation,
                                        const FFNetLearningSettings &settings) {
    return learnWith<SteepestDescentMinimizer>(me, pattern, activation, settings, SteepestDescentMinimizer_create,
                                               [&](SteepestDescentMinimizer &minimizer) {
                                                   minimizer.setParameters(settings.learningRate, settings.momentum);
                                               });
}

bool FFNet_Pattern_Categories_learn(FFNet &me, const Pattern &pattern, const Categories &categories,
                                    const FFNetLearningSettings &settings) {
    // The coded targets live until this function returns, which is after the net has let go of
    // them at the end of the run.
    auto activation = targetsOf(me, pattern, categories, "Learn");
    return activation && FFNet_Pattern_Activation_learn(me, pattern, *activation, settings);
}

bool FFNet_Pattern_Categories_learnSlow(FFNet &me, const Pattern &pattern, const Categories &categories,
                                        const FFNetLearningSettings &settings) {
    auto activation = targetsOf(me, pattern, categories, "Learn");
    return activation && FFNet_Pattern_Activation_learnSlow(me, pattern, *activation, settings);
}

// Unpacks p into the selected weights and leaves the others as they are, then adds up error and
// derivatives over the lent patterns. The net keeps the weights of p afterwards. Without lent
// patterns the cost is 0 and dw is all zeros.
double FFNet_evaluateCost(FFNet &me, ArrayView<const double> p) {
    for (long i = 1; i <= me.nWeights; i++)
        me.dw[i] = 0.0;
    for (long i = 1, k = p.lo(); i <= me.nWeights; i++)
        if (me.wSelected[i])
            me.w[i] = p[k++];
    double cost = 0.0;
    // Both pointers are shifted by one so that index i means the same weight here as in the net's
    // own arrays, which start at 1.
    double *dw = &me.dw[1] - 1;
    const double *dwi = &me.dwi[1] - 1;
    for (long k = 1; k <= me.nPatterns; k++) {
        // The order is fixed: the error needs the output activities of this row, and
        // FFNet_computeDWeight gets neither row nor target and so works from what the two calls
        // before it left in the net. It leaves the derivatives of this one pattern in dwi, which
        // must be added to dw before the next row replaces them.
        FFNet_propagate(me, me.inputPattern->z[k], nullptr);
        cost += FFNet_computeError(me, me.targetActivation->z[k]);
        FFNet_computeDWeight(me);
        for (long i = 1; i <= me.nWeights; i++)
            dw[i] += dwi[i];
    }
    return cost;
}

// Computes nothing and ignores the point it is given: dw must still hold the sums of a cost
// evaluation at that same point. It packs them like the weights, so with weights 1, 3 and 4
// selected, dp receives dw[1], dw[3] and dw[4].
void FFNet_evaluateGradient(FFNet &me, ArrayView<const double>, ArrayView<double> dp) {
    for (long i = 1, k = dp.lo(); i <= me.nWeights; i++)
        if (me.wSelected[i])
            dp[k++] = me.dw[i];
}

// The minimizer counts its cost evaluations itself.
double FFNet::cost(ArrayView<const double> p) {
    return FFNet_evaluateCost(*this, p);
}

void FFNet::gradient(ArrayView<const double> p, ArrayView<double> dp) {
    FFNet_evaluateGradient(*this, p, dp);
}

// Costs

double FFNet_Pattern_Activation_getCosts_total(FFNet &me, const Pattern &pattern, const Activation &activation,
                                               FFNetCost costFunctionType) {
    if (!checkActivationDimensions(me, pattern, activation, "Get cost"))
        return NUMundefined;
    // Has to come before the loop, since FFNet_computeError takes no cost function as an argument
    // and uses the one set in the net.
    FFNet_setCostFunction(me, costFunctionType);
    double cost = 0.0;
    for (long i = 1; i <= pattern.ny; i++) {
        FFNet_propagate(me, pattern.z[i], nullptr);
        cost += FFNet_computeError(me, activation.z[i]);
    }
    return cost;
}

double FFNet_Pattern_Activation_getCosts_average(FFNet &me, const Pattern &pattern, const Activation &activation,
                                                 FFNetCost costFunctionType) {
    const double total = FFNet_Pattern_Activation_getCosts_total(me, pattern, activation, costFunctionType);
    // The undefined value is passed on as it is and not divided. A total of 6 over 150 patterns
    // gives 0.04.
    return total == NUMundefined ? NUMundefined : total / pattern.ny;
}

double FFNet_Pattern_Categories_getCosts_total(FFNet &me, const Pattern &pattern, const Categories &categories,
                                               FFNetCost costFunctionType) {
    auto activation = targetsOf(me, pattern, categories, "Get cost");
    return activation ? FFNet_Pattern_Activation_getCosts_total(me, pattern, *activation, costFunctionType)
                      : NUMundefined;
}

double FFNet_Pattern_Categories_getCosts_average(FFNet &me, const Pattern &pattern, const Categories &categories,
                                                 FFNetCost costFunctionType) {
    const double total = FFNet_Pattern_Categories_getCosts_total(me, pattern, categories, costFunctionType);
    return total == NUMundefined ? NUMundefined : total / pattern.ny;
}

// Classification

Owned<Activation> FFNet_Pattern_to_Activation(FFNet &me, const Pattern &pattern, long layer) {
    if (layer < 1 || layer > me.nLayers)
        layer = me.nLayers;
    if (pattern.nx != me.nInputs)
        return Melder_error(
            "FFNet_Pattern_to_Activation: The Pattern and the FFNet do not match.\nThe number of colums "
            "in the Pattern ({}) must equal the number of inputs in the FFNet ({}).",
            pattern.nx, me.nInputs);
    if (!patternInUnitInterval(pattern, "FFNet_Pattern_to_Activation"))
        return nullptr;
    auto thee = Activation_create(pattern.ny, me.nUnitsInLayer[layer]);
    if (!thee)
        return nullptr;
    // One buffer serves all rows; it must have as many elements as the chosen layer has units, and
    // its double values are narrowed to float when stored.
    Array<double> activity(1, me.nUnitsInLayer[layer]);
    for (long i = 1; i <= pattern.ny; i++) {
        FFNet_propagateToLayer(me, pattern.z[i], activity, layer);
        for (long j = 1; j <= me.nUnitsInLayer[layer]; j++)
            thee->z[i][j] = static_cast<float>(activity[j]);
    }
    return thee;
}

Owned<Categories> FFNet_Pattern_to_Categories(FFNet &me, const Pattern &pattern, FFNetLabeling labeling) {
    // The winning unit is only a number; its label is looked up in the net's output categories, so
    // without them there is nothing to return.
    if (!me.outputCategories)
        return Melder_error("FFNet_Pattern_to_Categories: FFNet has no output categories.");
    if (pattern.nx != me.nInputs)
        return Melder_error(
            "FFNet_Pattern_to_Categories: The Pattern and the FFNet do not match.\nThe number of colums "
            "in the Pattern ({}) must equal the number of inputs in the FFNet ({}).",
            pattern.nx, me.nInputs);
    if (!Pattern_checkElements(pattern))
        return Melder_error("FFNet_Pattern_to_Categories\nThe elements in the Pattern are not all in the interval [0, "
                            "1].\nThe input of the neural net can only process values that are between 0 and 1.\nYou "
                            "could use \"Formula...\" to scale the Pattern values first.");
    auto thee = Categories_create();
    for (long k = 1; k <= pattern.ny; k++) {
        FFNet_propagate(me, pattern.z[k], nullptr);
        // Reads the activities that the propagation of row k just left in the net. Labels are
        // appended in row order, so label k belongs to pattern k.
        const long unit = FFNet_getWinningUnit(me, labeling);
        OrderedOfString_append(*thee, me.outputCategories->text(unit));
    }
    return thee;
}

long FFNet_stochastic(const FFNet &me, ArrayView<const float> row) {
    float sum = 0.0f;
    for (long j = 1; j <= me.nOutputs; j++)
        sum += row[j];
    // Scaling the draw by the sum saves normalising the row. For the values 1 and 3 the sum is 4;
    // a draw of 0.5 gives r = 2, the running sum goes 1, 4, and unit 2 is chosen, as it is for
    // three quarters of the draws. This needs values that are not negative.
    const double r = NUMrandomUniform(0.0, 1.0) * sum;
    sum = 0.0f;
    for (long j = 1; j <= me.nOutputs; j++) {
        sum += row[j];
        // The strict comparison passes over leading units of value 0 even when r is 0.
        if (sum > r)
            return j;
    }
    return 1;  // a row without activity: no unit stands out
}

namespace {

/// The first largest of row [1..nOutputs].
long winnerTakesAll(const FFNet &me, ArrayView<const float> row) {
    long winner = 1;
    double maximum = row[1];
    for (long j = 2; j <= me.nOutputs; j++)
        if (row[j] > maximum) {
            maximum = row[j];
            winner = j;
        }
    return winner;
}

}  // namespace

Owned<Categories> FFNet_Activation_to_Categories(const FFNet &me, const Activation &activation,
                                                 FFNetLabeling labeling) {
    if (!me.outputCategories)
        return Melder_error("FFNet & Activation: To Categories\nThe neural net has no Categories (has the FFNet been "
                            "trained yet?).");
    if (activation.nx != me.nOutputs)
        return Melder_error("FFNet & Activation: To Categories\nThe number of columns in the Activation must equal the "
                            "number of outputs of FFNet.");
    auto thee = Categories_create();
    for (long i = 1; i <= activation.ny; i++) {
        // The activities come from the table and not from the net, so nothing is propagated and
        // the net can stay const.
        const long index = labeling == FFNetLabeling::stochastic ? FFNet_stochastic(me, activation.z[i])
                                                                 : winnerTakesAll(me, activation.z[i]);
        OrderedOfString_append(*thee, me.outputCategories->text(index));
    }
    return thee;
}

Owned<Activation> FFNet_Categories_to_Activation(FFNet &me, const Categories &categories) {
    auto unique = Categories_selectUniqueItems(categories);
    if (!unique)
        return Melder_error("There is not enough memory to create a Categories.");
    if (me.outputCategories) {
        // Every distinct label must be known to the net, but not every known label has to occur: a
        // net with three categories accepts data that use two of them.
        const long count = OrderedOfString_isSubsetOf(*unique, *me.outputCategories, nullptr);
        if (count != unique->size() || count > me.nOutputs)
            return Melder_error("The Categories do not match the categories of the FFNet.");
    } else {
        if (unique->size() != me.nOutputs)
            return Melder_error("The Categories have {} different labels, but the FFNet has {} outputs: without "
                                "output categories of its own, it needs one label for every output unit.",
                                unique->size(), me.nOutputs);
    }
    auto thee = Activation_create(categories.size(), me.nOutputs);
    if (!thee)
        return nullptr;
    // The position of a label in this list is its output unit. If the list is "a", "b", the labels
    // "b", "a", "b" become the rows (0, 1), (1, 0), (0, 1).
    const Categories &known = me.outputCategories ? *me.outputCategories : *unique;
    for (long i = 1; i <= categories.size(); i++) {
        const long index = OrderedOfString_indexOfItem_c(known, categories.text(i));
        if (index == 0)
            return Melder_error("The FFNet doesn't know the category \"{}\" from Categories.", categories.text(i));
        thee->z[i][index] = 1.0f;
    }
    // Adopted only after every label has been coded, so a failure on the way leaves the net
    // without categories. From then on the order of this list ties labels to output units.
    if (!me.outputCategories)
        me.outputCategories = std::move(unique);
    return thee;
}

Owned<Collection> FFNet_createIrisExample(long numberOfHidden1, long numberOfHidden2) {
    auto net = FFNet_create(4, numberOfHidden1, numberOfHidden2, 3, false);
    if (!net)
        return nullptr;
    net->outputCategories = Categories_createWithSequentialNumbers(3);
    Thing_setName(*net, FFNet_createNameFromTopology(*net));
    auto iris = TableOfReal_createIrisExample();
    if (!iris)
        return nullptr;
    auto parts = TableOfReal_split(*iris, 0, 0, 0, 0);
    if (!parts)
        return nullptr;
    // Bound by reference, so the moves into the collection below take the objects out of parts
    // itself.
    auto &[pattern, categories] = *parts;
    // The measurements are in centimetres and mostly above 1, while learning accepts inputs from 0
    // to 1 only; 5.1 becomes 0.51.
    for (long i = 1; i <= pattern->ny; i++)
        for (long j = 1; j <= pattern->nx; j++)
            pattern->z[i][j] /= 10.0f;
    Thing_setName(*pattern, std::string("iris"));
    Thing_setName(*categories, std::string("iris"));
    auto collection = Collection_create(nullptr, 3);
    // Each move empties its pointer, so naming and scaling have to be finished before this point.
    Collection_addItem(*collection, std::move(net));
    Collection_addItem(*collection, std::move(pattern));
    Collection_addItem(*collection, std::move(categories));
    return collection;
}
