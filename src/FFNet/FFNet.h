#pragma once

// `FFNet`, a fully connected feed-forward neural network of logistic units: an input layer, at most two hidden
// layers and an output layer, every unit connected to every unit of the layer below it plus a bias. This header holds
// the object, its construction, the propagation of one pattern, the back-propagation of its errors and the gradient
// of its cost, the two cost functions, the choice of a winning output unit, the weight selection and the queries.

#include "stats/classification/Categories.h"
#include "stats/minimizers/Minimizer.h"
#include "sys/Data.h"

#include <memory>
#include <string>

extern const ClassRecord classFFNet;

struct Pattern;
struct Activation;

/// The cost of an output against its target, by its code in files.
enum class FFNetCost : int {
    minimumSquaredError = 1,  ///< ½ Σ (target − output)²
    minimumCrossEntropy = 2,  ///< −Σ (target ln output + (1 − target) ln (1 − output))
};
constexpr FFNetCost firstChoice(FFNetCost) {
    return FFNetCost::minimumSquaredError;
}

/// How the output activities choose a unit.
enum class FFNetLabeling : int {
    winnerTakesAll = 1,  ///< the first largest
    stochastic = 2,      ///< a unit drawn with a probability proportional to its activity
};
constexpr FFNetLabeling firstChoice(FFNetLabeling) {
    return FFNetLabeling::winnerTakesAll;
}

/// Nodes are numbered from 1: the inputs, the input layer's bias node, then for each layer above it its units,
/// followed (except for the output layer) by that layer's bias node; the output units are the last nOutputs nodes.
/// The weights are stored layer by layer from layer 1 upward, unit by unit, and for each unit first the weights from
/// the units of the layer below in order, then its bias weight.
struct FFNet : Data, MinimizerFunction {
    THING_CLASS(FFNet)
    FFNet() = default;
    /// Copies every stored and derived field; the copy has no minimizer and no learning run in progress.
    FFNet(const FFNet &other);
    FFNet &operator=(const FFNet &) = delete;
    ~FFNet() override = default;

    // Stored, in the order of the files.
    long nLayers = 0;           ///< layers above the input layer: 1 (no hidden layer), 2 or 3
    Array<long> nUnitsInLayer;  ///< [0..nLayers]: 0 the input layer, nLayers the output layer
    int outputsAreLinear = 0;   ///< linear output units: activity = weighted sum, derivative 1
    int nonLinearityType = 1;   ///< the hidden units are logistic whatever the value
    FFNetCost costFunctionType = FFNetCost::minimumSquaredError;  ///< a code from a file that is neither: squared error
    Owned<Categories> outputCategories;                           ///< one label per output unit, sorted; none until set
    long nWeights = 0;                                            ///< including the biases
    Array<double> w;                                              ///< [1..nWeights]

    // Derived when the net is made or read; shown by the inspector, not stored or compared.
    long nNodes = 0, nInputs = 0, nOutputs = 0;
    long dimension = 0;               ///< the number of selected weights: what a minimizer works on
    Array<double> activity;           ///< [1..nNodes]: 1 for bias nodes
    Array<long> isbias;               ///< [1..nNodes]
    Array<long> nodeFirst, nodeLast;  ///< [1..nNodes]: the nodes that feed a unit; nodeLast is their bias node
    Array<long> wFirst, wLast;        ///< [1..nNodes]: the unit's incoming weights; wLast is its bias weight
    Array<double> deriv;              ///< [1..nNodes]: d output / d net input, set by propagation
    Array<double> error;              ///< [1..nNodes]: the back-propagated error
    Array<long> wSelected;            ///< [1..nWeights]: 1 for a weight that takes part in learning
    Array<double> dw;                 ///< [1..nWeights]: the gradient summed over the patterns of the last epoch
    Array<double> dwi;                ///< [1..nWeights]: the gradient of the last single pattern
    double (*nonLinearity)(FFNet &me, double x, double &derivative) = nullptr;
    /// The cost of the current output against a target row [1..nOutputs]; fills the output errors.
    double (*costFunction)(FFNet &me, ArrayView<const float> target) = nullptr;

    // Only while a learning run is in progress.
    long nPatterns = 0;
    const Pattern *inputPattern = nullptr;
    const Activation *targetActivation = nullptr;
    /// Kept between learning runs, so that a next run goes on where the previous one stopped.
    std::unique_ptr<Minimizer> minimizer;

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    void info() const override;

    // As the function that the minimizer works on: one epoch over the patterns of the learning run.
    double cost(ArrayView<const double> p) override;
    void gradient(ArrayView<const double> p, ArrayView<double> dp) override;
};

// Construction

/// Null without a message for nInputs < 1 or nOutputs < 1 or layers too large to hold. A hidden size below 1 drops
/// that layer, so (4, 0, 5, 3) is the net (4, 5, 0, 3). All weights selected and random in [-0.1, 0.1), squared-error
/// cost, logistic units.
[[nodiscard]] Owned<FFNet> FFNet_create(long nInputs, long nUnitsInLayer1, long nUnitsInLayer2, long nOutputs,
                                        bool outputsAreLinear);
void FFNet_setCostFunction(FFNet &me, FFNetCost type);
/// Every selected weight uniform in [-wrange, wrange); the others keep theirs. Forgets the minimizer.
void FFNet_reset(FFNet &me, double wrange);
/// The unique labels become the output categories when the list has no duplicates; false otherwise.
bool FFNet_setOutputCategories(FFNet &me, const Categories &categories);
/// "4-3", "4-5-3", "4-5-6-3".
std::string FFNet_createNameFromTopology(const FFNet &me);

// Propagation and errors

/// input [1..nInputs]; output (when not null) [1..nOutputs].
void FFNet_propagate(FFNet &me, ArrayView<const float> input, ArrayView<float> *output);
/// The cost of the current output against target [1..nOutputs]; back-propagates the errors to every unit.
double FFNet_computeError(FFNet &me, ArrayView<const float> target);
/// The gradient of the last pattern's cost into dwi.
void FFNet_computeDWeight(FFNet &me);
/// After a propagation: the unit that the output activities choose.
long FFNet_getWinningUnit(FFNet &me, FFNetLabeling labeling);
/// Propagates and copies the activities of the units of `layer` (0 the input layer) to activity [1..].
void FFNet_propagateToLayer(FFNet &me, ArrayView<const float> input, ArrayView<double> activity, long layer);

// Selection and queries

void FFNet_selectAllWeights(FFNet &me);
/// Only the biases of the units of that layer; a layer outside 1..nLayers changes nothing.
void FFNet_selectBiasesInLayer(FFNet &me, long layer);
long FFNet_dimensionOfSelectedWeights(const FFNet &me);
/// Units without the bias nodes.
long FFNet_getNumberOfUnits(const FFNet &me);
/// -1 for a layer outside 0..nLayers or a unit beyond the layer's size.
long FFNet_getNodeNumberFromUnitNumber(const FFNet &me, long unit, long layer);
/// The minimum that the kept minimizer reached; undefined without one.
double FFNet_getMinimum(const FFNet &me);
/// True for 1 <= layer <= nLayers; otherwise the lines that explain which layer numbers there are, and false.
bool FFNet_checkLayerNumber(const FFNet &me, long layer);
