#pragma once

// Teaching an FFNet from examples and applying it. Learning minimises the total cost of the patterns of a Pattern
// (one per row) against target activities (an Activation with as many rows, or a Categories coded as one output unit
// per category) over the selected weights, with steepest descent and momentum ("Learn slow") or with conjugate
// gradients ("Learn"); every cost evaluation is one epoch over all patterns. Classification turns the activities of
// the output units into labels, by winner-takes-all or by a stochastic choice.

#include "FFNet/FFNet.h"
#include "stats/classification/Pattern.h"
#include "sys/Collection.h"
#include "sys/Settings.h"

#include <string_view>
#include <tuple>

// Learning. The weights after learning are those of the minimizer's last cost evaluation. A run that ends with a
// weight or cost that is not finite (the minimizer diverged) fails and gives the net back the weights it had before.

struct FFNetLearningSettings {
    long maximumNumberOfEpochs = 100;
    double tolerance = 1e-7;    ///< of the minimizer
    double learningRate = 0.1;  ///< of steepest descent only
    double momentum = 0.9;      ///< of steepest descent only
    FFNetCost costFunction = FFNetCost::minimumSquaredError;

    /// As learning slowly shows them.
    static auto declaration() {
        using S = FFNetLearningSettings;
        return std::tuple(settings::natural(&S::maximumNumberOfEpochs, "Maximum number of epochs"),
                          settings::positive(&S::tolerance, "Tolerance of minimizer", {.exponent = true}),
                          settings::label("Specific for this minimization", "Specifics"),
                          settings::positive(&S::learningRate, "Learning rate"),
                          settings::real(&S::momentum, "Momentum"), costFunctionChoice());
    }
    /// As learning with conjugate gradients shows them, which has no learning rate or momentum.
    struct ConjugateGradients {
        static auto declaration() {
            using S = FFNetLearningSettings;
            return std::tuple(settings::natural(&S::maximumNumberOfEpochs, "Maximum number of epochs"),
                              settings::positive(&S::tolerance, "Tolerance of minimizer", {.exponent = true}),
                              costFunctionChoice());
        }
    };
    [[nodiscard]] bool check() const { return settings::checkRanges(*this); }

private:
    static settings::Member<FFNetLearningSettings, FFNetCost> costFunctionChoice() {
        return settings::radio(&FFNetLearningSettings::costFunction, "Cost function",
                               {"Minimum-squared-error", "Minimum-cross-entropy"});
    }
};

/// Conjugate gradients, which take no learning rate or momentum; a kept steepest-descent minimizer is replaced, a
/// kept conjugate-gradient one continues.
[[nodiscard]] bool FFNet_Pattern_Activation_learn(FFNet &me, const Pattern &pattern, const Activation &activation,
                                                  const FFNetLearningSettings &settings);
/// Steepest descent with the settings' learning rate and momentum.
[[nodiscard]] bool FFNet_Pattern_Activation_learnSlow(FFNet &me, const Pattern &pattern, const Activation &activation,
                                                      const FFNetLearningSettings &settings);
[[nodiscard]] bool FFNet_Pattern_Categories_learn(FFNet &me, const Pattern &pattern, const Categories &categories,
                                                  const FFNetLearningSettings &settings);
[[nodiscard]] bool FFNet_Pattern_Categories_learnSlow(FFNet &me, const Pattern &pattern, const Categories &categories,
                                                      const FFNetLearningSettings &settings);
/// One epoch at the selected weights p [1..dimension]: the total cost, with its gradient summed into dw.
double FFNet_evaluateCost(FFNet &me, ArrayView<const double> p);
/// dw of the selected weights, as the cost evaluation just before left it.
void FFNet_evaluateGradient(FFNet &me, ArrayView<const double> p, ArrayView<double> dp);

// Costs: the total or average over all patterns, by the cost function given, which stays set; undefined after a
// failed check.

double FFNet_Pattern_Activation_getCosts_total(FFNet &me, const Pattern &pattern, const Activation &activation,
                                               FFNetCost costFunctionType);
double FFNet_Pattern_Activation_getCosts_average(FFNet &me, const Pattern &pattern, const Activation &activation,
                                                 FFNetCost costFunctionType);
double FFNet_Pattern_Categories_getCosts_total(FFNet &me, const Pattern &pattern, const Categories &categories,
                                               FFNetCost costFunctionType);
double FFNet_Pattern_Categories_getCosts_average(FFNet &me, const Pattern &pattern, const Categories &categories,
                                                 FFNetCost costFunctionType);

// Classification

/// The activities of the units of `layer` for every pattern; a layer outside 1..nLayers means the output layer.
[[nodiscard]] Owned<Activation> FFNet_Pattern_to_Activation(FFNet &me, const Pattern &pattern, long layer);
/// A label for every pattern.
[[nodiscard]] Owned<Categories> FFNet_Pattern_to_Categories(FFNet &me, const Pattern &pattern, FFNetLabeling labeling);
[[nodiscard]] Owned<Categories> FFNet_Activation_to_Categories(const FFNet &me, const Activation &activation,
                                                               FFNetLabeling labeling);
/// A unit drawn with a probability proportional to its value; unit 1 for a row that sums to 0.
long FFNet_stochastic(const FFNet &me, ArrayView<const float> row);
/// The target coding: 1 in the column of each row's category, 0 elsewhere. A net without output categories adopts
/// the distinct labels when their number is its number of outputs.
[[nodiscard]] Owned<Activation> FFNet_Categories_to_Activation(FFNet &me, const Categories &categories);

/// An FFNet of 4 inputs, the two hidden sizes and 3 outputs labelled "1", "2", "3", with Fisher's iris data as a
/// Pattern (every value divided by 10) and a Categories, both named "iris".
[[nodiscard]] Owned<Collection> FFNet_createIrisExample(long numberOfHidden1, long numberOfHidden2);
