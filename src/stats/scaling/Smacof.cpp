#include "stats/scaling/Smacof.h"

#include "stats/decomposition/SVD.h"
#include "stats/scaling/ProximityConversions.h"
#include "sys/Numbers.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<Transformator> MDSLevel_createTransformator(const MDSLevelSettings &settings, long n) {
    switch (settings.level) {
    case MDSLevel::absolute: return std::make_unique<Transformator>(n);
    case MDSLevel::ratio: return std::make_unique<RatioTransformator>(n);
    case MDSLevel::interval: return ISplineTransformator::create(n, 0, 1);
    case MDSLevel::monotone: return std::make_unique<MonotoneTransformator>(n, settings.ties);
    case MDSLevel::ispline: return ISplineTransformator::create(n, settings.numberOfInteriorKnots, settings.order);
    }
    return nullptr;
}

double Distance_Weight_stress(const Distance &disparities, const Distance &distances, const Weight &w,
                              MDSStress measure) {
    const long n = distances.numberOfRows;
    double etafit = 0.0, eta = 0.0, rho = 0.0, sumOfWeights = 0.0, sumOfDistances = 0.0;
    for (long i = 1; i <= n; i++)
        for (long j = i + 1; j <= n; j++) {
            const double weight = w.data[i][j], dhat = disparities.data[i][j], d = distances.data[i][j];
            etafit += weight * dhat * dhat;
            eta += weight * d * d;
            rho += weight * dhat * d;
            sumOfWeights += weight;
            sumOfDistances += weight * d;
        }
    const double product = etafit * eta;
    switch (measure) {
    case MDSStress::normalized:
        // Never below 0 (Cauchy-Schwarz), though rounding may take it there, where it would end a run at once.
        return product > 0.0 ? std::max(0.0, 1.0 - rho * rho / product) : NUMundefined;
    case MDSStress::kruskal1: {
        const double underRoot = product > 0.0 ? 1.0 - rho * rho / product : 0.0;
        return underRoot > 0.0 ? std::sqrt(underRoot) : NUMundefined;
    }
    case MDSStress::kruskal2: {
        const double mean = sumOfWeights > 0.0 ? sumOfDistances / sumOfWeights : 0.0;
        double variance = 0.0;
        for (long i = 1; i <= n; i++)
            for (long j = i + 1; j <= n; j++) {
                const double deviation = distances.data[i][j] - mean;
                variance += w.data[i][j] * deviation * deviation;
            }
        const double denominator = etafit * variance;
        return mean > 0.0 && denominator > 0.0 ? std::sqrt(std::max(0.0, (product - rho * rho) / denominator))
                                               : NUMundefined;
    }
    case MDSStress::raw: return etafit + eta - 2.0 * rho;
    }
    return NUMundefined;
}

namespace {

bool sizesAgree(const Dissimilarity &dissimilarity, const Configuration &configuration, const Transformator &t,
                const Weight *weight) {
    const long n = configuration.numberOfRows;
    return n > 0 && dissimilarity.numberOfRows == n && t.numberOfPoints == n && (!weight || weight->numberOfRows == n);
}

/// The given weight, or unit weights kept in `ones`.
const Weight *weightOrOnes(const Weight *weight, long n, Owned<Weight> &ones) {
    if (weight)
        return weight;
    ones = Weight_create(n);
    return ones.get();
}

}  // namespace

double Dissimilarity_Configuration_Weight_Transformator_getStress(const Dissimilarity &dissimilarity,
                                                                  const Configuration &configuration,
                                                                  Transformator &transformator, const Weight *weight,
                                                                  MDSStress measure) {
    if (!sizesAgree(dissimilarity, configuration, transformator, weight))
        return NUMundefined;
    Owned<Weight> ones;
    const Weight *w = weightOrOnes(weight, configuration.numberOfRows, ones);
    auto distances = w ? Configuration_to_Distance(configuration) : nullptr;
    auto disparities =
        distances ? transformator.transform(Dissimilarity_to_MDSVec(dissimilarity), *distances, *w) : nullptr;
    if (!disparities) {
        Melder_clearError();
        return NUMundefined;
    }
    return Distance_Weight_stress(*disparities, *distances, *w, measure);
}

double Dissimilarity_Configuration_Weight_getStress(const Dissimilarity &dissimilarity,
                                                    const Configuration &configuration, const Weight *weight,
                                                    const MDSLevelSettings &level, MDSStress measure) {
    auto transformator = MDSLevel_createTransformator(level, configuration.numberOfRows);
    if (!transformator) {
        Melder_clearError();
        return NUMundefined;
    }
    return Dissimilarity_Configuration_Weight_Transformator_getStress(dissimilarity, configuration, *transformator,
                                                                      weight, measure);
}

bool SmacofSettings::check() const {
    if (numberOfIterations < 1)
        return Melder_error("The maximum number of iterations must be at least 1.");
    if (numberOfRepetitions < 1)
        return Melder_error("The number of repetitions must be at least 1.");
    if (!(tolerance >= 0.0))
        return Melder_error("The tolerance cannot be negative.");
    return true;
}

namespace {

/// The Guttman transform X ← V⁺ (B X), with B built from the weights, disparities and distances of X.
void guttmanTransform(Array2DView<const double> vPlus, const Weight &w, const Distance &dhat, const Distance &d,
                      Array2D<double> &x, Array2D<double> &b, Array2D<double> &bx) {
    const long n = x.numberOfRows(), k = x.numberOfColumns();
    for (long i = 1; i <= n; i++) {
        double diagonal = 0.0;
        for (long j = 1; j <= n; j++) {
            const double distance = d.data[i][j];
            const double value = i != j && distance != 0.0 ? -w.data[i][j] * dhat.data[i][j] / distance : 0.0;
            b[i][j] = value;
            diagonal -= value;
        }
        b[i][i] = diagonal;
    }
    bx.fill(0.0);
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= n; j++) {
            const double bij = b[i][j];
            if (bij != 0.0)
                for (long c = 1; c <= k; c++)
                    bx[i][c] += bij * x[j][c];
        }
    x.fill(0.0);
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= n; j++) {
            const double vij = vPlus[i][j];
            for (long c = 1; c <= k; c++)
                x[i][c] += vij * bx[j][c];
        }
}

}  // namespace

Owned<Configuration> Dissimilarity_Configuration_Weight_Transformator_smacof(
    const Dissimilarity &dissimilarity, const Configuration &configuration, const Weight *weight,
    Transformator &transformator, double tolerance, long numberOfIterations, bool showProgress, double &stress) {
    if (!sizesAgree(dissimilarity, configuration, transformator, weight) ||
        (weight && weight->numberOfColumns != weight->numberOfRows))
        return Melder_error("Dissimilarity_Configuration_Weight_Transformator_smacof: dimensions!!!");
    const long n = configuration.numberOfRows;
    Owned<Weight> ones;
    const Weight *w = weightOrOnes(weight, n, ones);
    if (!w)
        return nullptr;

    Array2D<double> v(n, n), vPlus(n, n);
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= n; j++)
            if (i != j) {
                v[i][j] = -w->data[i][j];
                v[i][i] += w->data[i][j];
            }
    if (!NUMpseudoInverse_d(v, 1e-6, vPlus))
        return nullptr;

    auto x = Data_copy(configuration);
    if (!x)
        return nullptr;
    const MDSVec vec = Dissimilarity_to_MDSVec(dissimilarity);
    Array2D<double> b(n, n), bx(n, configuration.numberOfColumns);
    std::optional<ProgressScope> progress;
    if (showProgress) {
        progress.emplace();
        (void)Melder_progress(0.0, "MDS analysis");
    }
    auto d = Configuration_to_Distance(*x);
    if (!d)
        return nullptr;
    double previous = 1e38;
    stress = NUMundefined;
    for (long iteration = 1; iteration <= numberOfIterations; iteration++) {
        auto dhat = transformator.transform(vec, *d, *w);
        if (!dhat)
            return nullptr;
        guttmanTransform(vPlus, *w, *dhat, *d, x->data, b, bx);
        // The distances of the new points serve both the stress and the next transform.
        if (!(d = Configuration_to_Distance(*x)))
            return nullptr;
        stress = Distance_Weight_stress(*dhat, *d, *w, MDSStress::normalized);
        if (std::fabs(stress - previous) / previous < tolerance)
            break;
        previous = stress;
        if (showProgress &&
            !Melder_progress(static_cast<double>(iteration) / (numberOfIterations + 1), "kruskal: stress {}", stress)) {
            Melder_clearError();  // an interruption keeps what was reached
            break;
        }
    }
    return x;
}

Owned<Configuration> Dissimilarity_Configuration_Weight_Transformator_multiSmacof(const Dissimilarity &dissimilarity,
                                                                                  const Configuration &configuration,
                                                                                  const Weight *weight,
                                                                                  Transformator &transformator,
                                                                                  const SmacofSettings &settings) {
    if (!settings.check())
        return nullptr;
    auto start = Data_copy(configuration);
    if (!start)
        return nullptr;
    Owned<Configuration> best;
    double bestStress = 1e38;
    const bool showRuns = settings.showProgress && settings.numberOfRepetitions > 1;
    std::optional<ProgressScope> progress;
    if (showRuns) {
        progress.emplace();
        (void)Melder_progress(0.0, "mds many times");
    }
    for (long i = 1; i <= settings.numberOfRepetitions; i++) {
        double stress = NUMundefined;
        auto result = Dissimilarity_Configuration_Weight_Transformator_smacof(
            dissimilarity, *start, weight, transformator, settings.tolerance, settings.numberOfIterations,
            settings.showProgress && settings.numberOfRepetitions == 1, stress);
        if (!result)
            return nullptr;
        if (!best || stress < bestStress) {
            best = std::move(result);
            bestStress = stress;
        }
        Configuration_randomize(*start);
        TableOfReal_centreColumns(*start);
        if (showRuns && !Melder_progress(static_cast<double>(i) / (settings.numberOfRepetitions + 1), " {} from {}", i,
                                         settings.numberOfRepetitions)) {
            Melder_clearError();
            break;
        }
    }
    return best;
}

Owned<Configuration> Dissimilarity_Configuration_Weight_mds(const Dissimilarity &dissimilarity,
                                                            const Configuration &configuration, const Weight *weight,
                                                            const MDSLevelSettings &level,
                                                            const SmacofSettings &settings) {
    auto transformator = MDSLevel_createTransformator(level, configuration.numberOfRows);
    if (!transformator)
        return nullptr;
    return Dissimilarity_Configuration_Weight_Transformator_multiSmacof(dissimilarity, configuration, weight,
                                                                        *transformator, settings);
}

Owned<Configuration> Dissimilarity_Weight_mds(const Dissimilarity &dissimilarity, const Weight *weight,
                                              long numberOfDimensions, const MDSLevelSettings &level,
                                              const SmacofSettings &settings) {
    const MeasurementScale scale = level.level == MDSLevel::absolute ? MeasurementScale::absolute
                                   : level.level == MDSLevel::ratio || level.level == MDSLevel::interval
                                       ? MeasurementScale::ratioOrInterval
                                       : MeasurementScale::ordinal;
    auto distance = Dissimilarity_to_Distance(dissimilarity, scale);
    if (!distance)
        return nullptr;
    auto start = Distance_to_Configuration_torsca(*distance, numberOfDimensions);
    if (!start)
        return nullptr;
    return Dissimilarity_Configuration_Weight_mds(dissimilarity, *start, weight, level, settings);
}
