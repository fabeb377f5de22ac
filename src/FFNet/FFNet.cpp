/*
 * Keeps a feedforward network as flat tables of nodes and weights, numbered from 1.
 * allocateStructures lays the tables out from nLayers and nUnitsInLayer, for a new net and for one
 * just read, and the other functions walk them in that order. A learning step calls
 * FFNet_propagate, FFNet_computeError and FFNet_computeDWeight in turn, since each uses what the
 * one before left in activity, deriv and error. The weight selection decides which weights
 * FFNet_reset draws anew; a reset or a changed selection drops the kept minimizer.
 */
#include "FFNet/FFNet.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Random.h"
#include "sys/num/SpecialFunctions.h"

#include <cmath>
#include <limits>

constinit const ClassRecord classFFNet = ClassRecord::of<FFNet, Data>();

// Written out member by member because outputCategories gets a copy of its own, so a new field
// must be added here too. The function pointers can be taken over as they are, since they receive
// the net as an argument.
FFNet::FFNet(const FFNet &other)
    : Data(other), MinimizerFunction(other), nLayers(other.nLayers), nUnitsInLayer(other.nUnitsInLayer),
      outputsAreLinear(other.outputsAreLinear), nonLinearityType(other.nonLinearityType),
      costFunctionType(other.costFunctionType),
      outputCategories(other.outputCategories ? Owned<Categories>(new Categories(*other.outputCategories)) : nullptr),
      nWeights(other.nWeights), w(other.w), nNodes(other.nNodes), nInputs(other.nInputs), nOutputs(other.nOutputs),
      dimension(other.dimension), activity(other.activity), isbias(other.isbias), nodeFirst(other.nodeFirst),
      nodeLast(other.nodeLast), wFirst(other.wFirst), wLast(other.wLast), deriv(other.deriv), error(other.error),
      wSelected(other.wSelected), dw(other.dw), dwi(other.dwi), nonLinearity(other.nonLinearity),
      costFunction(other.costFunction) {}

namespace {

// The derivative follows from the result itself: x = 0 gives y = 0.5 and a derivative of 0.25.
double sigmoid(FFNet &, double x, double &derivative) {
    const double y = NUMsigmoid(x);
    derivative = y * (1.0 - y);
    return y;
}

// The outputs are the last nOutputs nodes. The error is target minus output, which is minus the
// derivative of the cost, so FFNet_computeDWeight turns the sign. A target of 1 and an output of
// 0.8 give an error of 0.2 and a cost of 0.02.
double squaredError(FFNet &me, ArrayView<const float> target) {
    double cost = 0.0;
    for (long i = 1, o = me.nNodes - me.nOutputs + 1; i <= me.nOutputs; i++, o++) {
        const double e = target[i] - me.activity[o];
        me.error[o] = e;
        cost += e * e;
    }
    return 0.5 * cost;
}

/// A term whose factor t or 1 - t is 0 is left out, both from the cost and from the error: an output of exactly 0
/// or 1 then costs nothing where the target agrees, instead of 0 × ln 0. A linear output outside [0, 1] is no
/// probability: its cross-entropy is undefined (NaN), also where the term that would show it is left out, so that
/// such an output cannot lower the cost below 0.
double crossEntropy(FFNet &me, ArrayView<const float> target) {
    double cost = 0.0;
    for (long i = 1, o = me.nNodes - me.nOutputs + 1; i <= me.nOutputs; i++, o++) {
        const double t = target[i], y = me.activity[o];
        // Negated rather than written as y < 0 || y > 1, so that a NaN activity is caught as well.
        // Once the cost is NaN, the terms of later outputs leave it NaN.
        if (!(y >= 0.0 && y <= 1.0)) {
            me.error[o] = std::numeric_limits<double>::quiet_NaN();
            cost = std::numeric_limits<double>::quiet_NaN();
            continue;
        }
        // The error is again minus the derivative of the cost: t = 1 and y = 0.8 give e = 1 / 0.8
        // = 1.25 and a cost of -ln 0.8, about 0.22.
        double e = 0.0;
        if (t != 0.0) {
            e += t / y;
            cost -= t * std::log(y);
        }
        if (t != 1.0) {
            e -= (1.0 - t) / (1.0 - y);
            cost -= (1.0 - t) * std::log(1.0 - y);
        }
        me.error[o] = e;
    }
    return cost;
}

/// n (n >= 1) added to sum unless the total would pass what the tables can be indexed by.
bool addCount(long &sum, long n) {
    constexpr long limit = std::numeric_limits<int>::max();
    // Compared with what is left below the limit, so that the sum itself cannot overflow.
    if (n < 1 || n > limit - sum)
        return false;
    sum += n;
    return true;
}

/// The node and weight counts that the topology gives; false when they are too large.
bool countNodesAndWeights(const FFNet &me, long &nodes, long &weights) {
    // With 2 inputs, 3 hidden units and 1 output: 2 + (3 + 1) + (1 + 1) = 8 nodes and 3 × 3 + 4 ×
    // 1 = 13 weights, as each unit has a weight for every unit below it and one for the bias node.
    nodes = 0;
    weights = 0;
    if (!addCount(nodes, me.nUnitsInLayer[0]))
        return false;
    for (long j = 1; j <= me.nLayers; j++) {
        const long below = me.nUnitsInLayer[j - 1], here = me.nUnitsInLayer[j];
        if (!addCount(nodes, here + 1))  // the layer's units and the bias node of the layer below
            return false;
        // The division tests the product before it is computed; addCount then tests the running
        // total.
        if (here > std::numeric_limits<int>::max() / (below + 1) || !addCount(weights, (below + 1) * here))
            return false;
    }
    return true;
}

/// The stored output categories: their number, then each label as a SimpleString. A reader refuses any number other
/// than 0 and the number of outputs, since classification indexes the categories by output unit.
void visitOutputCategories(FFNet &me, FieldVisitor &v) {
    // When writing, this is the number that goes out; when reading, the visitor replaces it.
    long size = me.outputCategories ? me.outputCategories->size() : 0;
    v.i4("outputCategories: size", size);
    if (v.failed())
        return;
    if (v.isReading()) {
        const long outputs = me.nUnitsInLayer[me.nLayers];
        if (size != 0 && size != outputs) {
            Melder_error("The FFNet has {} output categories for {} output units.", size, outputs);
            return v.fail();
        }
        // Reading starts from a fresh collection or none, so no category from before stays behind.
        me.outputCategories = size > 0 ? Categories_create() : nullptr;
    }
    for (long i = 1; i <= size && !v.failed(); i++) {
        v.beginGroup({"outputCategories", i}, FieldVisitor::Group::structElement);
        if (v.isReading()) {
            // The label joins the collection only once its fields have been read without failure.
            auto item = Thing_new<SimpleString>();
            item->visitFields(v);
            if (!v.failed())
                Collection_addItem(*me.outputCategories, std::move(item));
        } else {
            me.outputCategories->at<SimpleString>(i).visitFields(v);
        }
        v.endGroup();
    }
}

/// Builds the node and weight tables from nLayers and nUnitsInLayer; fails when a weight count already there differs
/// from the one the topology gives, or when the counts are too large to hold.
bool allocateStructures(FFNet &me) {
    // The counts are made before any member changes, so a refusal leaves the net as it was.
    long nodes = 0, weights = 0;
    if (!countNodesAndWeights(me, nodes, weights))
        return false;
    // A weight count of 0 means that none is known yet, as init arranges; after reading, it is the
    // count from the file.
    if (me.nWeights > 0 && weights != me.nWeights)
        return false;
    me.nNodes = nodes;
    me.nWeights = weights;
    // Weights that were just read have the right size already and must survive.
    if (me.w.size() != weights)
        me.w = Array<double>(1, weights);
    me.activity = Array<double>(1, nodes);
    // Only the 1s are filled in below, so this counts on a new Array holding zeros.
    me.isbias = Array<long>(1, nodes);
    me.nodeFirst = Array<long>(1, nodes);
    me.nodeLast = Array<long>(1, nodes);
    me.wFirst = Array<long>(1, nodes);
    me.wLast = Array<long>(1, nodes);
    me.deriv = Array<double>(1, nodes);
    me.error = Array<double>(1, nodes);
    me.wSelected = Array<long>(1, weights);
    me.dw = Array<double>(1, weights);
    me.dwi = Array<double>(1, weights);
    me.nInputs = me.nUnitsInLayer[0];
    me.nOutputs = me.nUnitsInLayer[me.nLayers];
    // The bias node of the input layer comes right after the inputs. Its activity stays 1, because
    // propagation skips bias nodes.
    me.isbias[me.nInputs + 1] = 1;
    me.activity[me.nInputs + 1] = 1.0;
    // In a 2-3-1 net, nodes 1 and 2 are inputs and 3 is their bias; units 4 to 6 take nodes 1 to 3
    // through weights 1-3, 4-6 and 7-9; node 7 is the next bias; output 8 takes nodes 4 to 7
    // through weights 10-13.
    long node = me.nInputs + 2, firstNodeBelow = 1, weight = 0;
    for (long j = 1; j <= me.nLayers; j++) {
        const long below = me.nUnitsInLayer[j - 1];
        for (long k = 1; k <= me.nUnitsInLayer[j]; k++, node++) {
            me.nodeFirst[node] = firstNodeBelow;
            me.nodeLast[node] = firstNodeBelow + below;  // the bias node of the layer below
            me.wFirst[node] = weight + 1;
            // The last weight of a unit belongs to the bias node, which FFNet_selectBiasesInLayer
            // relies on.
            me.wLast[node] = weight + below + 1;
            weight += below + 1;
        }
        firstNodeBelow += below + 1;
        // The output layer has no layer above it and so gets no bias node.
        if (j < me.nLayers) {
            me.isbias[node] = 1;
            me.activity[node] = 1.0;
            node++;
        }
    }
    // Needs nWeights and the new wSelected in place, since select compares the old selection
    // weight by weight.
    FFNet_selectAllWeights(me);
    return true;
}

/// The hidden units are logistic whatever the type.
void setNonLinearity(FFNet &me, int type) {
    // The type is stored all the same, so that a net is written back with the value it was read
    // with.
    me.nonLinearityType = type;
    me.nonLinearity = sigmoid;
}

}  // namespace

// The same sequence of calls serves reading and writing, so their order is the order in the file.
// When reading, each count is checked before it sizes or indexes anything.
void FFNet::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.i4("nLayers", nLayers);
    // nLayers sets the length of the next vector, so it is tested first.
    if (v.isReading() && !v.failed() && (nLayers < 1 || nLayers > 3)) {
        Melder_error("An FFNet has 1, 2 or 3 layers above its inputs, not {}.", nLayers);
        return v.fail();
    }
    v.vector("nUnitsInLayer", nUnitsInLayer, 0, nLayers);
    if (v.isReading() && !v.failed())
        for (long j = 0; j <= nLayers; j++)
            if (nUnitsInLayer[j] < 1) {
                Melder_error("Layer {} of the FFNet has {} units; every layer needs at least 1.", j, nUnitsInLayer[j]);
                return v.fail();
            }
    v.i2("outputsAreLinear", outputsAreLinear);
    v.i2("nonLinearityType", nonLinearityType);
    v.i2("costFunctionType", costFunctionType);
    // What follows indexes nUnitsInLayer by nLayers, which is only valid if both were read.
    if (v.failed())
        return;
    visitOutputCategories(*this, v);
    v.i4("nWeights", nWeights);
    if (v.isReading() && !v.failed()) {
        // Checked before the weights are read, so that a count that does not fit the layers never
        // sets the length of w.
        long nodes = 0, weights = 0;
        if (!countNodesAndWeights(*this, nodes, weights) || weights != nWeights) {
            Melder_error("The FFNet's number of weights ({}) does not fit its layers.", nWeights);
            return v.fail();
        }
    }
    if (nWeights > 0)
        v.vector("w", w, 1, nWeights);
    // These tables follow from the topology or from the last computation, and reading rebuilds
    // them below.
    if (v.showsRunTimeFields()) {
        v.i4("nNodes", nNodes);
        v.i4("nInputs", nInputs);
        v.i4("nOutputs", nOutputs);
        v.i4("dimension", dimension);
        v.vector("activity", activity, 1, nNodes);
        v.vector("isbias", isbias, 1, nNodes);
        v.vector("nodeFirst", nodeFirst, 1, nNodes);
        v.vector("nodeLast", nodeLast, 1, nNodes);
        v.vector("wFirst", wFirst, 1, nNodes);
        v.vector("wLast", wLast, 1, nNodes);
        v.vector("deriv", deriv, 1, nNodes);
        v.vector("error", error, 1, nNodes);
        v.vector("wSelected", wSelected, 1, nWeights);
        v.vector("dw", dw, 1, nWeights);
        v.vector("dwi", dwi, 1, nWeights);
    }
    if (v.isReading() && !v.failed()) {
        nNodes = 0;  // the tables are rebuilt from what was read
        if (!allocateStructures(*this)) {
            Melder_error("The FFNet's layers are too large.");
            return v.fail();
        }
        // Function pointers cannot be stored in a file; they are set again from the types that
        // were read.
        setNonLinearity(*this, nonLinearityType);
        FFNet_setCostFunction(*this, costFunctionType);
    }
}

bool FFNet::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    // The bounds of nUnitsInLayer are tested before the lines below index it.
    if (nLayers < 1 || nLayers > 3 || nUnitsInLayer.lo() != 0 || nUnitsInLayer.hi() != nLayers)
        return false;
    for (long j = 0; j <= nLayers; j++)
        if (nUnitsInLayer[j] < 1)
            return false;
    if (outputCategories && outputCategories->size() != nUnitsInLayer[nLayers])
        return false;
    // The topology is counted afresh, and the stored node count, weight count and size of w must
    // all agree with it.
    long nodes = 0, weights = 0;
    return countNodesAndWeights(*this, nodes, weights) && weights == nWeights && w.size() == nWeights &&
           nodes == nNodes;
}

void FFNet::info() const {
    Data::info();
    Melder_info("I have {} layer{}.\nA total of {} units divided as:", nLayers, nLayers > 1 ? " (s)" : "",
                FFNet_getNumberOfUnits(*this));
    Melder_info("  {} in layer {} (output{})", nUnitsInLayer[nLayers], nLayers, outputsAreLinear ? ", LINEAR" : "");
    for (long i = nLayers - 1; i >= 1; i--)
        Melder_info("  {} in layer {} (hidden)", nUnitsInLayer[i], i);
    Melder_info("  {} in layer 0 (input)", nUnitsInLayer[0]);
    Melder_info("This net has {} weights of which {} are selected.", nWeights, FFNet_dimensionOfSelectedWeights(*this));
}

// Construction

namespace {

// A hidden layer with fewer than 1 unit is left out, and the units are filled in from the output
// down. With 4 inputs, 0 and 5 hidden units and 3 outputs, nLayers is 2 and nUnitsInLayer becomes
// 4, 5, 3.
bool init(FFNet &me, long nInputs, long nUnitsInLayer1, long nUnitsInLayer2, long nOutputs, bool outputsAreLinear) {
    if (nInputs < 1 || nOutputs < 1)
        return false;
    long numberOfLayers = 3;
    if (nUnitsInLayer1 < 1)
        numberOfLayers--;
    if (nUnitsInLayer2 < 1)
        numberOfLayers--;
    me.nLayers = numberOfLayers;
    me.nUnitsInLayer = Array<long>(0, numberOfLayers);
    me.nUnitsInLayer[numberOfLayers--] = nOutputs;
    if (nUnitsInLayer2 > 0)
        me.nUnitsInLayer[numberOfLayers--] = nUnitsInLayer2;
    if (nUnitsInLayer1 > 0)
        me.nUnitsInLayer[numberOfLayers--] = nUnitsInLayer1;
    me.nUnitsInLayer[numberOfLayers] = nInputs;
    me.outputsAreLinear = outputsAreLinear;
    // Lets allocateStructures accept whatever weight count the topology gives.
    me.nWeights = 0;
    me.w = {};
    if (!allocateStructures(me))
        return false;
    FFNet_setCostFunction(me, FFNetCost::minimumSquaredError);
    setNonLinearity(me, 1);
    // Comes after allocateStructures, which selects all weights: a reset draws values for selected
    // weights only.
    FFNet_reset(me, 0.1);
    return true;
}

}  // namespace

Owned<FFNet> FFNet_create(long nInputs, long nUnitsInLayer1, long nUnitsInLayer2, long nOutputs,
                          bool outputsAreLinear) {
    auto me = Thing_new<FFNet>();
    if (!init(*me, nInputs, nUnitsInLayer1, nUnitsInLayer2, nOutputs, outputsAreLinear))
        return nullptr;
    return me;
}

// Any type other than minimumCrossEntropy gets the squared error. The type and the function must
// change together, as the type is what is stored.
void FFNet_setCostFunction(FFNet &me, FFNetCost type) {
    me.costFunctionType = type;
    me.costFunction = type == FFNetCost::minimumCrossEntropy ? crossEntropy : squaredError;
}

// Weights that are not selected keep their values. The minimizer goes because its progress belongs
// to the old weights.
void FFNet_reset(FFNet &me, double wrange) {
    for (long i = 1; i <= me.nWeights; i++)
        if (me.wSelected[i])
            me.w[i] = NUMrandomUniform(-wrange, wrange);
    for (long i = 1; i <= me.nNodes; i++)
        me.activity[i] = me.isbias[i] ? 1.0 : 0.0;
    me.minimizer.reset();
}

bool FFNet_setOutputCategories(FFNet &me, const Categories &categories) {
    // Duplicates are refused: "a", "b", "a" has 2 unique items out of 3, and the net keeps the
    // categories it had.
    auto unique = Categories_selectUniqueItems(categories);
    if (!unique || unique->size() != categories.size())
        return false;
    me.outputCategories = std::move(unique);
    return true;
}

// Gives for instance "2-3-1", from the inputs up; layer 1 exists in every net, as nLayers is at
// least 1.
std::string FFNet_createNameFromTopology(const FFNet &me) {
    std::string name = std::to_string(me.nUnitsInLayer[0]) + "-" + std::to_string(me.nUnitsInLayer[1]);
    for (long j = 2; j <= me.nLayers; j++)
        name += "-" + std::to_string(me.nUnitsInLayer[j]);
    return name;
}

// Propagation and errors

void FFNet_propagate(FFNet &me, ArrayView<const float> input, ArrayView<float> *output) {
    for (long i = 1; i <= me.nInputs; i++)
        me.activity[i] = input[i];
    // Shifted by one, so that these plain pointers take the same indices from 1 as the arrays.
    const double *weights = &me.w[1] - 1;
    double *activity = &me.activity[1] - 1;
    // Weights are stored unit by unit in node order, so k simply counts on and stays in step with
    // wFirst and wLast, through the linear outputs too.
    long k = 1;
    const long lastNonLinear = me.outputsAreLinear ? me.nNodes - me.nOutputs : me.nNodes;
    for (long i = me.nInputs + 2; i <= lastNonLinear; i++) {
        if (me.isbias[i])
            continue;
        double sum = 0.0;
        // Runs up to and including the bias node, whose activity of 1 adds its weight as it is.
        for (long j = me.nodeFirst[i]; j <= me.nodeLast[i]; j++, k++)
            sum += weights[k] * activity[j];
        activity[i] = me.nonLinearity(me, sum, me.deriv[i]);
    }
    if (me.outputsAreLinear) {
        for (long i = lastNonLinear + 1; i <= me.nNodes; i++) {
            double sum = 0.0;
            for (long j = me.nodeFirst[i]; j <= me.nodeLast[i]; j++, k++)
                sum += weights[k] * activity[j];
            activity[i] = sum;
            // The derivative of the identity, so that FFNet_computeError needs no separate case
            // for linear outputs.
            me.deriv[i] = 1.0;
        }
    }
    if (output)
        for (long i = 1; i <= me.nOutputs; i++)
            (*output)[i] = static_cast<float>(activity[me.nNodes - me.nOutputs + i]);
}

// Needs the activities and derivatives of a preceding FFNet_propagate with the input that belongs
// to this target. The cost function fills in the errors of the output nodes only.
double FFNet_computeError(FFNet &me, ArrayView<const float> target) {
    const double cost = me.costFunction(me, target);
    // The errors below the outputs are sums built up in the loop further down, so they must start
    // at 0.
    for (long i = 1; i <= me.nNodes - me.nOutputs; i++)
        me.error[i] = 0.0;
    const double *weights = &me.w[1] - 1;
    double *error = &me.error[1] - 1;
    // From the top down: the error of a unit is complete only when all units above it have added
    // their share.
    for (long i = me.nNodes; i >= me.nInputs + 2; i--) {
        if (me.isbias[i])
            continue;
        error[i] *= me.deriv[i];
        // Units of the first layer take their input from node 1 on, and the inputs need no error.
        if (me.nodeFirst[i] > me.nInputs + 1) {
            // The offset turns a node number into the number of its weight: output 8 of a 2-3-1
            // net has nodeFirst 4 and wFirst 10, so the offset is 6 and node 4 goes with weight
            // 10. The loop stops before nodeLast, as a bias node passes no error down.
            const long first = me.nodeFirst[i], offset = me.wFirst[i] - first;
            for (long j = first; j < me.nodeLast[i]; j++)
                error[j] += error[i] * weights[offset + j];
        }
    }
    return cost;
}

// Fills dwi with the derivative of the cost with respect to each weight, selected or not. It
// overwrites the values of the previous pattern, so a caller that wants a total over patterns must
// add them up itself.
void FFNet_computeDWeight(FFNet &me) {
    double *dwi = &me.dwi[1] - 1;
    const double *activity = &me.activity[1] - 1;
    long k = 1;
    for (long i = me.nInputs + 2; i <= me.nNodes; i++) {
        if (me.isbias[i])
            continue;
        const double e = me.error[i];
        for (long j = me.nodeFirst[i]; j <= me.nodeLast[i]; j++, k++)
            dwi[k] = -e * activity[j];
    }
}

long FFNet_getWinningUnit(FFNet &me, FFNetLabeling labeling) {
    const long first = me.nNodes - me.nOutputs;
    // Draws a unit with a chance in proportion to its activity. With activities 0.2, 0.3 and 0.5,
    // s starts at 1: a draw of 0.6 exceeds the 0.5 left without unit 3 and gives 3; a draw of 0.3
    // passes on to unit 2, as it exceeds 0.2.
    if (labeling == FFNetLabeling::stochastic) {
        double s = 0.0;
        for (long i = 1; i <= me.nOutputs; i++)
            s += me.activity[first + i];
        const double r = NUMrandomUniform(0.0, s);
        for (long j = me.nOutputs; j >= 2; j--) {
            s -= me.activity[first + j];
            if (r > s)
                return j;
        }
        return 1;
    }
    long winner = 1;
    double maximum = me.activity[first + 1];
    // The strict comparison lets the lowest unit win a tie.
    for (long i = 2; i <= me.nOutputs; i++)
        if (me.activity[first + i] > maximum) {
            maximum = me.activity[first + i];
            winner = i;
        }
    return winner;
}

// Propagates through the whole net, then copies one layer. The offset skips the units and the bias
// node of each layer below: layer 1 of a 2-3-1 net starts after offset 3, at node 4. Layer 0 gives
// the inputs back.
void FFNet_propagateToLayer(FFNet &me, ArrayView<const float> input, ArrayView<double> activity, long layer) {
    FFNet_propagate(me, input, nullptr);
    long offset = 0;
    for (long i = 0; i < layer; i++)
        offset += me.nUnitsInLayer[i] + 1;
    for (long i = 1; i <= me.nUnitsInLayer[layer]; i++)
        activity[i] = me.activity[offset + i];
}

// Selection and queries

namespace {

/// A kept minimizer works on the weights that were selected when it was made: it goes when the selection changes.
void select(FFNet &me, const Array<long> &selection, long dimension) {
    // Selections are compared as zero or not zero, before the old one is overwritten.
    for (long i = 1; i <= me.nWeights; i++)
        if ((me.wSelected[i] != 0) != (selection[i] != 0)) {
            me.minimizer.reset();
            break;
        }
    me.wSelected = selection;
    me.dimension = dimension;
}

}  // namespace

void FFNet_selectAllWeights(FFNet &me) {
    Array<long> selection(1, me.nWeights);
    for (long i = 1; i <= me.nWeights; i++)
        selection[i] = 1;
    select(me, selection, me.nWeights);
}

void FFNet_selectBiasesInLayer(FFNet &me, long layer) {
    if (layer < 1 || layer > me.nLayers)
        return;
    Array<long> selection(1, me.nWeights);
    // This is the bias node of the layer below, and the units of the layer follow it. For layer 2
    // of a 2-3-1 net it is 3 + 4 = 7, so unit 8 is visited and weight 13 selected. Each unit has
    // one bias weight, hence the dimension. A layer out of range leaves the selection alone.
    long node = me.nUnitsInLayer[0] + 1;
    for (long i = 1; i < layer; i++)
        node += me.nUnitsInLayer[i] + 1;
    for (long i = node + 1; i <= node + me.nUnitsInLayer[layer]; i++)
        selection[me.wLast[i]] = 1;
    select(me, selection, me.nUnitsInLayer[layer]);
}

long FFNet_dimensionOfSelectedWeights(const FFNet &me) {
    long dimension = 0;
    for (long i = 1; i <= me.nWeights; i++)
        if (me.wSelected[i])
            dimension++;
    return dimension;
}

long FFNet_getNumberOfUnits(const FFNet &me) {
    // Each layer above the inputs brings one bias node, which is no unit: 8 nodes and 2 layers
    // leave 6 units, inputs included.
    return me.nNodes - me.nLayers;
}

long FFNet_getNodeNumberFromUnitNumber(const FFNet &me, long unit, long layer) {
    if (layer < 0 || layer > me.nLayers || unit > me.nUnitsInLayer[layer])
        return -1;
    long node = unit;
    // Unit 1 of layer 2 in a 2-3-1 net is node 1 + 3 + 4 = 8.
    for (long i = 0; i < layer; i++)
        node += me.nUnitsInLayer[i] + 1;
    return node;
}

double FFNet_getMinimum(const FFNet &me) {
    // Undefined until a minimizer is kept, and again after a reset or a changed selection.
    return me.minimizer ? Minimizer_getMinimum(*me.minimizer) : NUMundefined;
}

// Layer 0, the inputs, is refused here, though FFNet_getNodeNumberFromUnitNumber takes it. A
// refusal reports what is wrong, how many layers there are and which numbers will do, so the
// caller need not add a message.
bool FFNet_checkLayerNumber(const FFNet &me, long layer) {
    if (layer >= 1 && layer <= me.nLayers)
        return true;
    if (layer == 0)
        Melder_error("A Layer number of 0 is not allowed.");
    else if (layer < 0)
        Melder_error("A negative layer number is not allowed.");
    else
        Melder_error("A layer number of {} is too big.", layer);
    Melder_error("This FFNet has {} layer{}.\n", me.nLayers, me.nLayers >= 2 ? "s" : "");
    if (me.nLayers == 1)
        Melder_error("Please set the layer number equal to 1.");
    else if (me.nLayers == 2)
        Melder_error("Please choose a layer number equal to 1 or 2.");
    else if (me.nLayers == 3)
        Melder_error("Please choose a layer number equal to 1, 2 or 3.");
    else
        Melder_error("Please choose a layer number in the range 1 to {}", me.nLayers);
    return false;
}
