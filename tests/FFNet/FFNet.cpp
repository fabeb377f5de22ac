/*
 * Tests feedforward nets from their layout in memory to learning, classifying, storing and
 * drawing. The fixture fixes the random seed and supplies small builders for labels, patterns and
 * the iris data. The tests then build a net, set its weights or let it learn, and compare the
 * outcome with values worked out by hand, with numerical derivatives or with a second run. Where a
 * call is refused, they look at the return value and, as a rule, also at the text from takeError.
 * Nodes, weights and layers count from 1, so expected indices can be read straight from the
 * topology.
 */
#include "FFNet/FFNet.h"
#include "FFNet/FFNetDrawing.h"
#include "FFNet/FFNetLearning.h"
#include "annotation/Startup.h"
#include "graphics/Graphics.h"
#include "graphics/Recording.h"
#include "gui/SettingsFields.h"
#include "stats/classification/Pattern.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr FFNetCost squaredError = FFNetCost::minimumSquaredError, crossEntropy = FFNetCost::minimumCrossEntropy;

// Googletest makes a new object of this class for each test, so the temporary folder of one test
// is not seen by another. The registered classes, the pending error text and the random generator
// are shared by the tests; SetUp puts the last two in a known state.
class FFNetTest : public testing::Test {
protected:
    // Runs once, before the first test of the suite. Data_readFromFile is not told which class to
    // expect, so the classes have to be known by name before a test reads a net back.
    static void SetUpTestSuite() {
        Annotation_initLibrary();
        Thing_recognizeClassesByName(
            {&classFFNet, &classCategories, &classSimpleString, &classPattern, &classActivation});
    }
    void SetUp() override {
        Melder_clearError();
        // A fixed seed makes the starting weights and the random patterns, and with them the
        // results of learning, the same whichever tests ran before.
        NUMrandom_initWithSeed(5);
    }
    void TearDown() override { Melder_clearError(); }

    // Keeps the order and the duplicates of the labels, as label i belongs to row i of a pattern:
    // {"c", "b", "a", "b"} becomes four items.
    static Owned<Categories> categoriesOf(const std::vector<std::string> &labels) {
        auto me = Categories_create();
        for (const std::string &label : labels)
            OrderedOfString_append(*me, label);
        return me;
    }
    static std::vector<std::string> texts(const OrderedOfString &me) {
        std::vector<std::string> result;
        for (long i = 1; i <= me.size(); i++)
            result.push_back(me.text(i));
        return result;
    }
    // Needs at least one row, and no row shorter than the first, whose length becomes the number
    // of columns. The vectors count from 0 and z from 1, hence the two subtractions.
    static Owned<Pattern> patternOf(const std::vector<std::vector<float>> &rows) {
        auto me = Pattern_create(static_cast<long>(rows.size()), static_cast<long>(rows[0].size()));
        for (long i = 1; i <= me->ny; i++)
            for (long j = 1; j <= me->nx; j++)
                me->z[i][j] = rows[i - 1][j - 1];
        return me;
    }
    // The values stay between 0 and 1, the interval outside which learning and classifying refuse
    // a pattern. They come row by row from the seeded generator, so a draw added before this call
    // changes the pattern.
    static Owned<Pattern> randomPattern(long rows, long columns) {
        auto me = Pattern_create(rows, columns);
        for (long i = 1; i <= rows; i++)
            for (long j = 1; j <= columns; j++)
                me->z[i][j] = static_cast<float>(NUMrandomUniform(0.0, 1.0));
        return me;
    }
    /// The iris example: the net, the Pattern and the Categories.
    struct Iris {
        Owned<FFNet> net;
        Owned<Pattern> pattern;
        Owned<Categories> categories;
    };
    static Iris iris(long hidden1, long hidden2) {
        auto example = FFNet_createIrisExample(hidden1, hidden2);
        Iris result;
        // Detaching item 1 moves the next item to the front, so the same index three times yields
        // the net, the pattern and the categories, in the order of the collection.
        result.net = Thing_cast<FFNet>(Collection_detachItem(*example, 1));
        result.pattern = Thing_cast<Pattern>(Collection_detachItem(*example, 1));
        result.categories = Thing_cast<Categories>(Collection_detachItem(*example, 1));
        return result;
    }
    // The share of rows whose winning label has the same text as the wanted one: 149 of 150
    // flowers give 0.993. The net must already have output categories, and `categories` must have
    // at least one item and no more items than the pattern has rows.
    static double fractionCorrect(FFNet &net, const Pattern &pattern, const Categories &categories) {
        auto answers = FFNet_Pattern_to_Categories(net, pattern, FFNetLabeling::winnerTakesAll);
        long correct = 0;
        for (long i = 1; i <= categories.size(); i++)
            correct += answers->text(i) == categories.text(i);
        return static_cast<double>(correct) / static_cast<double>(categories.size());
    }
    TemporaryFolder folder;
};

// The nodes include one bias for each layer that feeds another, and a unit has one weight for each
// node below it, the bias included. For 4-5-3 that makes 4 + 1 + 5 + 1 + 3 = 14 nodes and 5 × 5 +
// 6 × 3 = 43 weights.
TEST_F(FFNetTest, NodeAndWeightLayoutOfEachTopology) {
    struct Case {
        long inputs, hidden1, hidden2, outputs;
        long layers, nodes, weights;
        const char *name;
    };
    // A size of 0 leaves out a hidden layer, whichever of the two it is: 4, 5, 0, 3 and 4, 0, 5, 3
    // both give the net 4-5-3 with two layers. The inputs are not counted as a layer.
    for (const Case &c : {Case{4, 0, 0, 3, 1, 8, 15, "4-3"}, Case{4, 5, 0, 3, 2, 14, 43, "4-5-3"},
                          Case{4, 0, 5, 3, 2, 14, 43, "4-5-3"}, Case{4, 5, 6, 3, 3, 21, 25 + 36 + 21, "4-5-6-3"}}) {
        auto me = FFNet_create(c.inputs, c.hidden1, c.hidden2, c.outputs, false);
        ASSERT_TRUE(me);
        EXPECT_EQ(me->nLayers, c.layers) << c.name;
        EXPECT_EQ(me->nNodes, c.nodes) << c.name;
        EXPECT_EQ(me->nWeights, c.weights) << c.name;
        EXPECT_EQ(me->dimension, c.weights) << c.name;
        EXPECT_EQ(FFNet_createNameFromTopology(*me), c.name);
        // There are as many biases as layers, so the difference is the number of units, inputs
        // included: 14 - 2 = 12 for 4-5-3.
        EXPECT_EQ(FFNet_getNumberOfUnits(*me), c.nodes - c.layers);
        for (long i = 1; i <= me->nWeights; i++)
            EXPECT_TRUE(me->w[i] >= -0.1 && me->w[i] < 0.1);
    }
    // 4-3: inputs 1..4, bias 5, outputs 6..8; output unit 2 owns w[6..10], w[10] its bias.
    auto small = FFNet_create(4, 0, 0, 3, false);
    EXPECT_EQ(small->isbias[5], 1);
    EXPECT_EQ(small->wFirst[7], 6);
    EXPECT_EQ(small->wLast[7], 10);
    EXPECT_EQ(small->nodeFirst[7], 1);
    EXPECT_EQ(small->nodeLast[7], 5);
    // Output unit 2 follows the four inputs and the bias, so it is node 5 + 2 = 7. Layer 1 has
    // only three units here; asking for a fourth gives -1 and not the number of some other node.
    EXPECT_EQ(FFNet_getNodeNumberFromUnitNumber(*small, 2, 1), 7);
    EXPECT_EQ(FFNet_getNodeNumberFromUnitNumber(*small, 4, 1), -1);
    // A net without inputs or without outputs is not created, whereas 0 is a valid size for a
    // hidden layer.
    EXPECT_FALSE(FFNet_create(0, 2, 0, 3, false));
    EXPECT_FALSE(FFNet_create(2, 2, 0, 0, false));
}

TEST_F(FFNetTest, SelectingBiasesAndCheckingLayerNumbers) {
    auto me = FFNet_create(4, 5, 0, 3, false);
    FFNet_selectBiasesInLayer(*me, 1);
    EXPECT_EQ(me->dimension, 5);
    // The five hidden units own five weights each, four from the inputs and then the bias, so the
    // biases are w[5], w[10] and so on up to w[25]. The weights from w[26] on belong to layer 2
    // and stay unselected.
    for (long i = 1; i <= 43; i++)
        EXPECT_EQ(me->wSelected[i], i <= 25 && i % 5 == 0) << i;
    // This net has no layers 0 and 4. Five weights stay selected; falling back on the output layer
    // would have left three.
    for (long layer : {0L, 4L}) {
        FFNet_selectBiasesInLayer(*me, layer);
        EXPECT_EQ(FFNet_dimensionOfSelectedWeights(*me), 5);
    }
    FFNet_selectAllWeights(*me);
    EXPECT_EQ(FFNet_dimensionOfSelectedWeights(*me), 43);
    EXPECT_TRUE(FFNet_checkLayerNumber(*me, 2));
    EXPECT_FALSE(FFNet_checkLayerNumber(*me, 3));
    EXPECT_EQ(takeError(), "A layer number of 3 is too big.\nThis FFNet has 2 layers.\n\nPlease choose a layer number "
                           "equal to 1 or 2.\n");
}

TEST_F(FFNetTest, OutputsAndCostsOfANetWithZeroWeights) {
    for (bool linear : {false, true}) {
        auto me = FFNet_create(2, 3, 0, 2, linear);
        for (long i = 1; i <= me->nWeights; i++)
            me->w[i] = 0.0;
        const std::vector<float> input{0.3f, 0.9f}, target{1.0f, 0.0f};
        std::vector<float> output(2);
        ArrayView<float> out(output.data(), 2);
        FFNet_propagate(*me, ArrayView<const float>(input.data(), 2), &out);
        // With all weights 0 the input to a unit is 0, where the logistic function gives 0.5 and
        // the linear one 0.
        EXPECT_EQ(output, (std::vector<float>(2, linear ? 0.0f : 0.5f)));
        // Both linear outputs are 0, and the cross-entropy would need the logarithm of 0 for the
        // target 1.
        if (linear)
            continue;
        FFNet_setCostFunction(*me, squaredError);
        // Half the sum of the squared differences: 0.5 × (0.5² + 0.5²) = 0.25. The cross-entropy
        // below adds -ln 0.5 for each of the two outputs, whether its target is 1 or 0.
        EXPECT_DOUBLE_EQ(FFNet_computeError(*me, ArrayView<const float>(target.data(), 2)), 0.25);
        FFNet_setCostFunction(*me, crossEntropy);
        EXPECT_DOUBLE_EQ(FFNet_computeError(*me, ArrayView<const float>(target.data(), 2)), 2.0 * std::log(2.0));
    }
}

TEST_F(FFNetTest, CrossEntropyOfOutputsAtTheEndsAndBeyond) {
    // Linear outputs set by their biases (input 0). A term with a factor 0 is left out; an output outside [0, 1] is
    // no probability and makes the cost undefined, where leaving its term out would make the cost negative.
    auto me = FFNet_create(1, 0, 0, 2, true);
    FFNet_setCostFunction(*me, crossEntropy);
    struct Case {
        double y1, y2;
        float t1, t2;
        double cost;  // NaN: undefined
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the third case the target 0.5 gives ln(1 - 1) the factor 0.5, so that term counts and the
    // cost is infinite. In the fourth case the factor of ln(1 - 1.5) is 0; without that term the
    // cost would be -ln 1.5, about -0.41.
    for (const Case &c : {Case{0.5, 0.5, 1.0f, 0.0f, 2.0 * std::numbers::ln2}, Case{1.0, 0.0, 1.0f, 0.0f, 0.0},
                          Case{1.0, 0.0, 0.5f, 0.0f, NUMundefined}, Case{1.5, 0.0, 1.0f, 0.0f, nan},
                          Case{1.0, -0.5, 1.0f, 0.0f, nan}, Case{0.5, 2.0, 0.5f, 0.5f, nan}}) {
        // w[1] and w[3] come from the input, w[2] and w[4] are the biases, so the two linear
        // outputs are exactly y1 and y2.
        me->w[1] = me->w[3] = 0.0;
        me->w[2] = c.y1;
        me->w[4] = c.y2;
        const float input = 0.0f, target[2] = {c.t1, c.t2};
        // No output array is needed: the activities stay in the net, where FFNet_computeError
        // finds them. The propagation therefore has to come after the weights are set and before
        // the cost is asked for.
        FFNet_propagate(*me, ArrayView<const float>(&input, 1), nullptr);
        const double cost = FFNet_computeError(*me, ArrayView<const float>(target, 2));
        // NaN equals nothing, not even itself, so it needs isnan; NUMundefined can be compared
        // with ==.
        if (std::isnan(c.cost))
            EXPECT_TRUE(std::isnan(cost)) << c.y1 << " " << c.y2 << ": " << cost;
        else
            EXPECT_EQ(cost, c.cost) << c.y1 << " " << c.y2;
    }
    // Learning then either fails and restores the weights, or ends at a cost that is not negative.
    auto pattern = patternOf({{1.0f}, {0.0f}});
    auto categories = categoriesOf({"a", "b"});
    // The even weights are the biases. Both outputs start at 0.51 for the input 1 and at 0.5 for
    // the input 0, inside (0, 1), so the cost is defined where learning begins.
    for (long i = 1; i <= me->nWeights; i++)
        me->w[i] = i % 2 == 0 ? 0.5 : 0.01;
    if (FFNet_Pattern_Categories_learn(*me, *pattern, *categories,
                                       {.maximumNumberOfEpochs = 50, .tolerance = 1e-7, .costFunction = crossEntropy}))
        EXPECT_GE(FFNet_Pattern_Categories_getCosts_total(*me, *pattern, *categories, crossEntropy), 0.0);
    else
        EXPECT_NE(takeError().find("Learning diverged"), std::string::npos);
}

TEST_F(FFNetTest, GradientEqualsCentralDifferencesForBothCosts) {
    // A 4-5-3 net (43 weights) over a few patterns: targets anywhere in [0, 1] and one-hot ones, whose terms with a
    // factor 0 the cross-entropy leaves out.
    auto pattern = randomPattern(6, 4);
    auto targets = Activation_create(6, 3);
    // Rows 4 to 6 are the one-hot ones: i % 3 + 1 puts their 1 in columns 2, 3 and 1.
    for (long i = 1; i <= 6; i++)
        for (long j = 1; j <= 3; j++)
            targets->z[i][j] = i <= 3 ? static_cast<float>(NUMrandomUniform(0.0, 1.0)) : (i % 3 + 1 == j ? 1.0f : 0.0f);
    // Linear outputs (derivative 1) only under squared error: their values leave (0, 1).
    for (auto [costType, linear] :
         {std::pair{squaredError, false}, std::pair{crossEntropy, false}, std::pair{squaredError, true}}) {
        auto me = FFNet_create(4, 5, 0, 3, linear);
        FFNet_reset(*me, 1.0);
        FFNet_setCostFunction(*me, costType);
        // The cost is evaluated directly here, outside a learning run, so the test itself has to
        // lend the rows and their number to the net.
        me->nPatterns = 6;
        me->inputPattern = pattern.get();
        me->targetActivation = targets.get();
        Array<double> p = me->w;
        Array<double> gradient(1, 43);
        // Cost and gradient are evaluated at the same p, before the loop starts to move single
        // weights, so the gradient is that of the undisturbed net.
        FFNet_evaluateCost(*me, p);
        FFNet_evaluateGradient(*me, p, gradient);
        // The error of a central difference shrinks with h², so it is of the order of 1e-10 here;
        // rounding adds something like 1e-16 / 1e-5 = 1e-11 times the cost. The tolerance of 1e-6
        // leaves room for both.
        const double h = 1e-5;
        for (long i = 1; i <= 43; i++) {
            const double keep = p[i];
            p[i] = keep + h;
            const double above = FFNet_evaluateCost(*me, p);
            p[i] = keep - h;
            const double below = FFNet_evaluateCost(*me, p);
            // Putting back the kept value is exact; adding h to the lowered one could leave a
            // rounding error that the checks of the following weights would inherit.
            p[i] = keep;
            EXPECT_NEAR(gradient[i], (above - below) / (2.0 * h), 1e-6)
                << "cost " << static_cast<int>(costType) << (linear ? ", linear" : "") << ", weight " << i;
        }
        // The net only borrows the pattern and the targets by pointer. Clearing the fields brings
        // it back to the state in which a learning run leaves it.
        me->nPatterns = 0;
        me->inputPattern = nullptr;
        me->targetActivation = nullptr;
    }
}

TEST_F(FFNetTest, IrisCostsWithAllWeightsZero) {
    // Every output is 0.5: 150 × 3 × 0.5 × 0.25 squared error, 150 × 3 × ln 2 cross-entropy.
    Iris data = iris(0, 0);
    for (long i = 1; i <= data.net->nWeights; i++)
        data.net->w[i] = 0.0;
    EXPECT_NEAR(FFNet_Pattern_Categories_getCosts_total(*data.net, *data.pattern, *data.categories, squaredError),
                56.25, 1e-12);
    EXPECT_NEAR(FFNet_Pattern_Categories_getCosts_total(*data.net, *data.pattern, *data.categories, crossEntropy),
                450.0 * std::numbers::ln2, 1e-10);
    EXPECT_EQ(data.net->costFunctionType, crossEntropy);  // the query leaves its cost function set
    // The average is taken per pattern, not per output: 56.25 / 150 = 0.375.
    EXPECT_NEAR(FFNet_Pattern_Categories_getCosts_average(*data.net, *data.pattern, *data.categories, squaredError),
                0.375, 1e-14);
}

TEST_F(FFNetTest, IrisLearnsAsWellAsAReferenceClassifierOfTheSameShape) {
    // A multilayer perceptron of the same 4-5-3 shape (logistic hidden units, softmax outputs, quasi-Newton fit, no
    // regularisation, 500 iterations), trained on the same iris values divided by 10, classifies 98.7 % to 99.3 % of
    // the 150 flowers correctly over ten random starts (median 99.3 %). Our net, after 500 epochs of conjugate
    // gradients, classifies 99.3 % (squared error) and 100 % (cross-entropy); a sensible net gets at least 96 %.
    for (FFNetCost costType : {squaredError, crossEntropy}) {
        Iris data = iris(5, 0);
        // What follows << is evaluated only if the assertion fails, so takeError is not called
        // after a run that succeeds.
        ASSERT_TRUE(
            FFNet_Pattern_Categories_learn(*data.net, *data.pattern, *data.categories,
                                           {.maximumNumberOfEpochs = 500, .tolerance = 1e-7, .costFunction = costType}))
            << takeError();
        // At least 144 of the 150 flowers.
        EXPECT_GE(fractionCorrect(*data.net, *data.pattern, *data.categories), 0.96)
            << "cost " << static_cast<int>(costType);
        // For comparison: outputs of 0.5 everywhere cost 56.25 in squared error and 450 × ln 2 =
        // 311.9 in cross-entropy.
        EXPECT_LT(FFNet_getMinimum(*data.net), costType == squaredError ? 5.0 : 30.0);
    }
}

TEST_F(FFNetTest, LearningSlowlyLowersTheCostAndGoingOnContinuesTheMinimizer) {
    Iris data = iris(3, 0);
    const double before =
        FFNet_Pattern_Categories_getCosts_total(*data.net, *data.pattern, *data.categories, squaredError);
    // The settings are, in order, the epochs, the tolerance, the learning rate, the momentum and
    // the cost. The tolerance has to be so small that neither run stops before its 50 epochs, as
    // the iteration count below relies on that.
    ASSERT_TRUE(FFNet_Pattern_Categories_learnSlow(*data.net, *data.pattern, *data.categories,
                                                   {50, 1e-9, 0.01, 0.9, squaredError}));
    const Minimizer *kept = data.net->minimizer.get();
    ASSERT_TRUE(FFNet_Pattern_Categories_learnSlow(*data.net, *data.pattern, *data.categories,
                                                   {50, 1e-9, 0.01, 0.9, squaredError}));
    // An equal address alone could be chance, since a new minimizer may get the memory of a
    // deleted one. The count of 50 + 50 iterations shows that the second run went on where the
    // first had stopped.
    EXPECT_EQ(data.net->minimizer.get(), kept);
    EXPECT_EQ(data.net->minimizer->iteration, 100);
    EXPECT_LT(FFNet_Pattern_Categories_getCosts_total(*data.net, *data.pattern, *data.categories, squaredError),
              before);
    EXPECT_EQ(data.net->nPatterns, 0);  // the rows are lent only during a run
    EXPECT_EQ(data.net->inputPattern, nullptr);
    // Switching the method, or the selection of weights, starts a minimizer of the right size.
    ASSERT_TRUE(
        FFNet_Pattern_Categories_learn(*data.net, *data.pattern, *data.categories,
                                       {.maximumNumberOfEpochs = 5, .tolerance = 1e-9, .costFunction = squaredError}));
    // The minimizer kept from slow learning is of another class and has to be replaced; the cast
    // gives null if it was not.
    EXPECT_NE(dynamic_cast<VDSmagtMinimizer *>(data.net->minimizer.get()), nullptr);
    FFNet_selectBiasesInLayer(*data.net, 1);
    // Another selection means another number of parameters, for which a kept minimizer would have
    // the wrong size. It is dropped at once, not at the next run.
    EXPECT_EQ(data.net->minimizer, nullptr);
    ASSERT_TRUE(
        FFNet_Pattern_Categories_learn(*data.net, *data.pattern, *data.categories,
                                       {.maximumNumberOfEpochs = 5, .tolerance = 1e-9, .costFunction = squaredError}));
    // One bias for each of the three hidden units. With all weights selected again, the number
    // below is 5 × 3 + 4 × 3 = 27.
    EXPECT_EQ(data.net->minimizer->numberOfParameters, 3);
    FFNet_selectAllWeights(*data.net);
    ASSERT_TRUE(
        FFNet_Pattern_Categories_learn(*data.net, *data.pattern, *data.categories,
                                       {.maximumNumberOfEpochs = 5, .tolerance = 1e-9, .costFunction = squaredError}));
    EXPECT_EQ(data.net->minimizer->numberOfParameters, data.net->nWeights);
    FFNet_reset(*data.net, 0.1);
    // New weights make the state of the earlier search useless, so a reset drops the minimizer
    // too.
    EXPECT_EQ(data.net->minimizer, nullptr);
}

TEST_F(FFNetTest, TheLearningDialogsValuesReachTheMinimizers) {
    // Both dialogs' defaults, and their values in the order of the dialogs: each learning run from the same weights
    // ends as the same run with the settings given directly, and a rate, a momentum or a cost of its own ends
    // elsewhere.
    using Learning = FFNetLearningSettings;
    const auto slow = commands::dialog("Learn slow", commands::noHelp(), commands::settingsFields<Learning>());
    const auto fast = commands::dialog("Learn", commands::noHelp(),
                                       commands::settingsFields<Learning, Learning::ConjugateGradients>());
    // The sizes are asserted, not just expected, because the lines below index into `specs`. Slow
    // learning has five settings and the entry "Specifics" between them; the other dialog has only
    // the epochs, the tolerance and the cost.
    ASSERT_EQ(slow.specs.size(), 6u);
    ASSERT_EQ(fast.specs.size(), 3u);
    EXPECT_EQ(slow.specs[1].defaultText, "1e-7");
    EXPECT_EQ(slow.specs[2].label, "Specifics");
    EXPECT_EQ(fast.specs[2].defaultInteger, 1);

    const Iris data = iris(3, 0);
    // Lets a copy of the net learn, so that the runs compared start from the same weights, and
    // returns the final weights with the cost function. `values` is either the separate values of
    // a dialog or one settings object.
    auto weightsAfter = [&](auto learn, const auto &...values) {
        auto net = Data_copy(*data.net);
        EXPECT_TRUE(learn(*net, *data.pattern, *data.categories, values...)) << takeError();
        return std::pair(net->w, net->costFunctionType);
    };
    // This turns a function that takes a settings object into one that takes the values one by
    // one, in the order of the dialog.
    const auto slowly = commands::withSettings<Learning>(FFNet_Pattern_Categories_learnSlow);
    const auto reference = weightsAfter(slowly, 20L, 1e-9, 0.01, 0.9, crossEntropy);
    // Compared without a tolerance: the same start and the same settings have to give the same
    // steps.
    EXPECT_EQ(reference, weightsAfter(FFNet_Pattern_Categories_learnSlow, Learning{20, 1e-9, 0.01, 0.9, crossEntropy}));
    EXPECT_EQ(reference.second, crossEntropy);
    // Each of these differs from the reference in one setting: the rate, the momentum or the cost.
    // If such a change had no effect, the equality above would hold even for a value that got lost
    // on the way.
    for (const Learning &other :
         {Learning{20, 1e-9, 0.02, 0.9, crossEntropy}, Learning{20, 1e-9, 0.01, 0.5, crossEntropy},
          Learning{20, 1e-9, 0.01, 0.9, squaredError}})
        EXPECT_NE(reference.first, weightsAfter(FFNet_Pattern_Categories_learnSlow, other).first);
    // The second template argument picks the settings of this method, so three values are passed
    // here and not five.
    const auto withConjugateGradients =
        commands::withSettings<Learning, Learning::ConjugateGradients>(FFNet_Pattern_Categories_learn);
    EXPECT_EQ(weightsAfter(withConjugateGradients, 5L, 1e-9, squaredError),
              weightsAfter(FFNet_Pattern_Categories_learn,
                           Learning{.maximumNumberOfEpochs = 5, .tolerance = 1e-9, .costFunction = squaredError}));
}

TEST_F(FFNetTest, ADivergingRunFailsAndKeepsTheWeightsFromBefore) {
    // Linear outputs under the cross-entropy cost leave (0, 1) and their logarithms are not defined.
    auto me = FFNet_create(2, 0, 0, 2, true);
    FFNet_reset(*me, 5.0);
    // Taken after the reset and before the run: these are the values that the failed run has to
    // put back, exactly.
    const Array<double> before = me->w;
    auto pattern = patternOf({{1.0f, 1.0f}, {0.0f, 1.0f}});
    auto categories = categoriesOf({"a", "b"});
    EXPECT_FALSE(FFNet_Pattern_Categories_learnSlow(*me, *pattern, *categories, {20, 1e-7, 10.0, 0.9, crossEntropy}));
    EXPECT_NE(takeError().find("Learning diverged"), std::string::npos);
    for (long i = 1; i <= me->nWeights; i++)
        EXPECT_EQ(me->w[i], before[i]);
    // A kept minimizer is continued by the next run, which would then start from the diverged
    // state.
    EXPECT_EQ(me->minimizer, nullptr);
}

TEST_F(FFNetTest, TargetCodingAdoptsCategoriesAndRefusesStrangers) {
    auto me = FFNet_create(2, 4, 0, 3, false);
    // The net has no categories yet, so it adopts the distinct labels in sorted order: c, b, a, b
    // become a, b, c, one for each of the three outputs.
    auto activation = FFNet_Categories_to_Activation(*me, *categoriesOf({"c", "b", "a", "b"}));
    ASSERT_TRUE(activation);
    EXPECT_EQ(texts(*me->outputCategories), (std::vector<std::string>{"a", "b", "c"}));
    // Row 2 codes the second label, b, which is category 2, so only column 2 is 1.
    EXPECT_EQ(activation->z[2][1], 0.0f);
    EXPECT_EQ(activation->z[2][2], 1.0f);
    EXPECT_EQ(activation->z[2][3], 0.0f);
    // Once the net has its categories, some of them are enough: c and a are coded without b. A
    // label that is not among them, d, is refused.
    EXPECT_TRUE(FFNet_Categories_to_Activation(*me, *categoriesOf({"c", "a"})));
    EXPECT_FALSE(FFNet_Categories_to_Activation(*me, *categoriesOf({"a", "d"})));
    EXPECT_EQ(takeError(), "The Categories do not match the categories of the FFNet.\n");
    // Without categories of its own, the net needs as many labels as outputs.
    auto fresh = FFNet_create(2, 0, 0, 3, false);
    EXPECT_FALSE(FFNet_Categories_to_Activation(*fresh, *categoriesOf({"a", "b"})));
    EXPECT_NE(takeError(), "");
    // A refused call must not leave its two labels behind, or later labels would be checked
    // against them.
    EXPECT_EQ(fresh->outputCategories, nullptr);
}

TEST_F(FFNetTest, ClassifyingChoosesTheFirstOfEqualOutputsAndUnitOneForNoActivity) {
    auto me = FFNet_create(2, 0, 0, 3, false);
    me->outputCategories = categoriesOf({"x", "y", "z"});
    auto activation = Activation_create(3, 3);
    const float rows[3][3] = {{0.3f, 0.7f, 0.7f}, {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}};
    for (long i = 1; i <= 3; i++)
        for (long j = 1; j <= 3; j++)
            activation->z[i][j] = rows[i - 1][j - 1];
    // In row 1 units 2 and 3 tie, and the lower number wins: y. Row 3 has no activity at all,
    // which gives unit 1: x.
    EXPECT_EQ(texts(*FFNet_Activation_to_Categories(*me, *activation, FFNetLabeling::winnerTakesAll)),
              (std::vector<std::string>{"y", "z", "x"}));
    auto stochastic = FFNet_Activation_to_Categories(*me, *activation, FFNetLabeling::stochastic);
    EXPECT_NE(stochastic->text(1), "x");
    // Rows 2 and 3 leave nothing to chance: one unit is active in row 2 and none in row 3, where
    // the answer is again unit 1.
    EXPECT_EQ(stochastic->text(2), "z");
    EXPECT_EQ(stochastic->text(3), "x");
    EXPECT_EQ(FFNet_stochastic(*me, activation->z[3]), 1);
    // Failures are failures, not just messages.
    EXPECT_FALSE(FFNet_Activation_to_Categories(*me, *Activation_create(2, 2), FFNetLabeling::winnerTakesAll));
    EXPECT_NE(takeError().find("The number of columns in the Activation must equal"), std::string::npos);
    // The sizes fit this time, but a net just created has no output categories and so no labels to
    // give.
    EXPECT_FALSE(
        FFNet_Activation_to_Categories(*FFNet_create(2, 0, 0, 3, false), *activation, FFNetLabeling::winnerTakesAll));
    EXPECT_NE(takeError().find("has the FFNet been trained yet?"), std::string::npos);
}

TEST_F(FFNetTest, PatternsThatDoNotFitAreRefusedEverywhere) {
    Iris data = iris(2, 0);
    // Each of these has one fault, so that the message shows which check found it: `wide` has
    // enough rows but 5 columns, `outside` has 4 columns but the value 1.2, and `one` supplies the
    // single label that `outside` needs.
    auto wide = randomPattern(150, 5);
    auto outside = patternOf({{0.1f, 0.2f, 1.2f, 0.3f}});
    auto one = categoriesOf({"1"});
    auto empty = Categories_create();
    // `refused` makes the call and is true if it was turned down; `message` is a part of the error
    // text expected then. Storing the calls as functions delays them until the loop, where each is
    // followed by a look at its own error.
    struct Case {
        const char *what;
        std::function<bool()> refused;
        const char *message;
    };
    // The functions below capture this reference and the patterns by reference, so these have to
    // live as long as `cases`.
    FFNet &net = *data.net;
    const std::vector<Case> cases{
        {"learn, wide",
         [&] {
             return !FFNet_Pattern_Categories_learn(
                 net, *wide, *data.categories,
                 {.maximumNumberOfEpochs = 5, .tolerance = 1e-7, .costFunction = squaredError});
         },
         "The number of colums in the Pattern (5) must equal the number of inputs in the FFNet (4)."},
        {"learn, outside",
         [&] {
             return !FFNet_Pattern_Categories_learnSlow(net, *outside, *one, {5, 1e-7, 0.1, 0.9, squaredError});
         },
         "are not all in the interval [0, 1]"},
        {"learn, no labels",
         [&] {
             return !FFNet_Pattern_Categories_learn(
                 net, *data.pattern, *empty,
                 {.maximumNumberOfEpochs = 5, .tolerance = 1e-7, .costFunction = squaredError});
         },
         "must equal the number of categories (0)."},
        {"cost, wide",
         [&] {
             // A cost query returns a number, so its refusal shows as NUMundefined and not as
             // false or null.
             return FFNet_Pattern_Categories_getCosts_total(net, *wide, *data.categories, squaredError) == NUMundefined;
         },
         "Get cost"},
        {"cost, outside",
         [&] { return FFNet_Pattern_Categories_getCosts_average(net, *outside, *one, crossEntropy) == NUMundefined; },
         "are not all in the interval [0, 1]"},
        {"classify, wide", [&] { return !FFNet_Pattern_to_Categories(net, *wide, FFNetLabeling::winnerTakesAll); },
         "FFNet_Pattern_to_Categories: The Pattern"},
        {"classify, outside",
         [&] { return !FFNet_Pattern_to_Categories(net, *outside, FFNetLabeling::winnerTakesAll); },
         "are not all in the interval [0, 1]"},
        {"activation, wide", [&] { return !FFNet_Pattern_to_Activation(net, *wide, 1); },
         "FFNet_Pattern_to_Activation: The Pattern"},
        {"activation, outside", [&] { return !FFNet_Pattern_to_Activation(net, *outside, 1); },
         "are not all in the interval [0, 1]"},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(c.refused()) << c.what;
        EXPECT_NE(takeError().find(c.message), std::string::npos) << c.what;
    }
    EXPECT_EQ(FFNet_getMinimum(net), NUMundefined);  // nothing was learnt
    // A layer outside the net means the output layer.
    auto three = FFNet_create(4, 2, 2, 3, false);
    // The net 4-2-2-3 has layers 1 to 3; for 0 and 7 the three columns are those of the outputs.
    // Layer 1 gives the two columns of its hidden units.
    for (long layer : {0L, 7L})
        EXPECT_EQ(FFNet_Pattern_to_Activation(*three, *data.pattern, layer)->nx, 3);
    EXPECT_EQ(FFNet_Pattern_to_Activation(*three, *data.pattern, 1)->nx, 2);
}

TEST_F(FFNetTest, FilesOfEveryFormReadBackEqual) {
    using Writer = bool (*)(Data &, const MelderFile &);
    for (bool withCategories : {false, true}) {
        // The flag also chooses linear outputs, so both kinds of output pass through the files.
        auto me = FFNet_create(3, 4, 2, 2, withCategories);
        if (withCategories)
            me->outputCategories = categoriesOf({"u", "v w"});
        FFNet_setCostFunction(*me, crossEntropy);
        for (Writer write :
             {Writer(Data_writeToTextFile), Writer(Data_writeToShortTextFile), Writer(Data_writeToBinaryFile)}) {
            // The three forms are written in turn to the same name. Reading is not told the form,
            // so it has to recognise it from the file.
            const MelderFile file{folder / "net"};
            ASSERT_TRUE(write(*me, file)) << takeError();
            auto copy = Thing_cast<FFNet>(Data_readFromFile(file));
            ASSERT_TRUE(copy) << takeError();
            EXPECT_TRUE(Data_equal(*me, *copy));
            EXPECT_EQ(copy->nNodes, me->nNodes);
            EXPECT_EQ(copy->costFunctionType, crossEntropy);
            EXPECT_EQ(copy->outputCategories != nullptr, withCategories);
            // A net that was read has all its weights selected: 4 × 4 + 5 × 2 + 3 × 2 = 32 here.
            EXPECT_EQ(copy->dimension, me->nWeights);
        }
    }
    // Equality looks only at what is stored: a propagation or a selection does not make a net different.
    auto me = FFNet_create(2, 0, 0, 1, false);
    auto copy = Owned<FFNet>(new FFNet(*me));
    // The selection lowers the dimension of the copy from 3 to 1, and yet the two nets count as
    // equal.
    FFNet_selectBiasesInLayer(*copy, 1);
    EXPECT_TRUE(Data_equal(*me, *copy));
}

TEST_F(FFNetTest, DamagedFilesAreRefused) {
    auto me = FFNet_create(2, 0, 0, 2, false);
    me->outputCategories = categoriesOf({"a", "b"});
    ASSERT_TRUE(Data_writeToTextFile(*me, {folder / "good"}));
    const std::string good = readFile(folder / "good");
    // Gives the good text with the first occurrence of `from` replaced. If the file format changes
    // and `from` no longer occurs, the expectation names it before `replace` throws out_of_range.
    auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text, message;
    };
    // A text has one damage at a time, so that the message tells which check found it. The good
    // net has (2 + 1) × 2 = 6 weights, so 7 contradicts its layers, and one category is too few
    // for two outputs.
    const std::vector<Case> cases{
        {replaced("nLayers = 1", "nLayers = 0"), "layers above its inputs"},
        {replaced("nUnitsInLayer [1] = 2", "nUnitsInLayer [1] = 0"), "every layer needs at least 1"},
        {replaced("nWeights = 6", "nWeights = 7"), "does not fit its layers"},
        {replaced("outputCategories: size = 2", "outputCategories: size = 1"), "1 output categories for 2 output"},
        {good.substr(0, good.size() / 2), ""},
    };
    for (const Case &c : cases) {
        writeFile(folder / "bad", c.text);
        EXPECT_FALSE(Data_readFromFile({folder / "bad"})) << c.message;
        EXPECT_NE(takeError().find(c.message), std::string::npos) << c.message;
    }
}

TEST_F(FFNetTest, WeightMatricesGoBothWays) {
    auto me = FFNet_create(4, 5, 0, 3, false);
    auto matrix = FFNet_weightsToMatrix(*me, 2, false);
    ASSERT_TRUE(matrix);
    // One row for each of the five hidden units and one for the bias; one column for each output
    // unit.
    EXPECT_EQ(matrix->ny, 6);
    EXPECT_EQ(matrix->nx, 3);
    for (long unit = 1; unit <= 3; unit++)  // the last row holds the output biases: w[31], w[37], w[43]
        EXPECT_EQ(matrix->z[6][unit], static_cast<float>(me->w[25 + 6 * unit]));
    auto table = FFNet_extractWeights(*me, 1);
    EXPECT_EQ(table->rowLabels[5].value_or(""), "Bias");
    EXPECT_EQ(table->columnLabels[2].value_or(""), "L1-2");
    // Row 3, column 2 is the weight from input 3 to hidden unit 2, which owns w[6..10]: w[8]. The
    // table gives the weight unrounded, whereas the matrix above holds floats.
    EXPECT_EQ(table->data[3][2], me->w[8]);
    matrix->z[1][1] = 0.25f;
    auto changed = FFNet_weightsFromMatrix(*me, *matrix, 2);
    ASSERT_TRUE(changed);
    // Layer 1, w[1..25], is untouched. w[26] is the element [1][1] changed above, and the rest of
    // layer 2 has gone through the matrix and is rounded to float. The value 0.25 is exact in both
    // types.
    for (long i = 1; i <= 43; i++)
        EXPECT_EQ(changed->w[i], i == 26 ? 0.25 : i > 25 ? static_cast<float>(me->w[i]) : me->w[i]) << i;
    // The matrix has three columns, but layer 1 has five units.
    EXPECT_FALSE(FFNet_weightsFromMatrix(*me, *matrix, 1));
    EXPECT_NE(takeError().find("#columns in Matrix must equal #units in layer 1 (5)"), std::string::npos);
    EXPECT_FALSE(FFNet_weightsToMatrix(*me, 3, false));
    EXPECT_NE(takeError().find("FFNet_weightsToMatrix:"), std::string::npos);
    EXPECT_FALSE(FFNet_extractWeights(*me, 0));
    EXPECT_NE(takeError().find("A Layer number of 0 is not allowed."), std::string::npos);
}

/// The number of records of each opcode that a drawing made.
std::vector<long> countsOf(const Graphics &me, std::initializer_list<int> opcodes) {
    std::vector<long> counts;
    for (int opcode : opcodes) {
        long n = 0;
        // A record is its opcode, the number of its arguments and the arguments themselves, so one
        // with 3 arguments takes 5 elements. The condition asks for j + 1 because the number is
        // read there; an empty recording ends the walk at once.
        for (size_t j = 0; j + 1 < me.record.size(); j += static_cast<size_t>(me.record[j + 1]) + 2)
            n += static_cast<int>(me.record[j]) == opcode;
        counts.push_back(n);
    }
    return counts;
}

// Gives a drawing a recording of its own, so that the counts are those of one call. The viewport
// is set before the recording starts, so the record is left to the drawing.
Owned<Graphics> recording() {
    auto me = Graphics_create(600);
    Graphics_setViewport(*me, 0.0, 6.0, 0.0, 6.0);
    Graphics_startRecording(*me);
    return me;
}

TEST_F(FFNetTest, TopologyAndActivityDrawings) {
    // 3-4-5: three open input circles with arrows in, 4 + 5 filled circles, 3 × 4 + 4 × 5 connections, 5 arrows out
    // with a label above each.
    auto me = FFNet_create(3, 4, 0, 5, false);
    me->outputCategories = categoriesOf({"a", "b", "c", "d", "e"});
    auto g = recording();
    FFNet_drawTopology(*me, *g);
    // The 32 lines are the 12 + 20 connections, and the 8 arrows are three into the inputs and
    // five out of the outputs. The 3 + 9 circles are the units alone, without the biases.
    EXPECT_EQ(countsOf(*g, {Graphics_CIRCLE, Graphics_PAINT_CIRCLE, Graphics_LINE, Graphics_ARROW, Graphics_TEXT}),
              (std::vector<long>{3, 9, 32, 8, 5}));
    // Activities: a circle for every unit, none drawn for a row or a Pattern that does not fit.
    auto pattern = patternOf({{0.0f, 0.5f, 1.0f}});
    // The pattern has one row, so 0 lies before it and 2 behind it.
    for (long row : {0L, 2L}) {
        auto none = recording();
        FFNet_Pattern_drawActivation(*me, *pattern, *none, row);
        EXPECT_EQ(countsOf(*none, {Graphics_CIRCLE}), (std::vector<long>{0}));
    }
    auto wrongWidth = recording();
    FFNet_Pattern_drawActivation(*me, *patternOf({{0.5f, 0.5f}}), *wrongWidth, 1);
    EXPECT_EQ(countsOf(*wrongWidth, {Graphics_CIRCLE}), (std::vector<long>{0}));
    auto activities = recording();
    FFNet_Pattern_drawActivation(*me, *pattern, *activities, 1);
    // 3 + 4 + 5 = 12 circles. The filled circles of the topology drawing do not occur here.
    EXPECT_EQ(countsOf(*activities, {Graphics_CIRCLE, Graphics_PAINT_CIRCLE}), (std::vector<long>{12, 0}));
    // Weights of a layer that the net does not have: nothing, and the reason.
    auto weights = recording();
    EXPECT_FALSE(FFNet_drawWeights(*me, *weights, 3, true));
    EXPECT_NE(takeError().find("A layer number of 3 is too big."), std::string::npos);
    // The preparation of a drawing may already have been recorded, so a recording that is not
    // empty passes as long as it holds no line.
    EXPECT_TRUE(weights->record.empty() || countsOf(*weights, {Graphics_LINE})[0] == 0);
}

}  // namespace
