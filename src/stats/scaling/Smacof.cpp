#include "stats/scaling/Smacof.h"

#include "stats/decomposition/SVD.h"
#include "stats/scaling/ProximityConversions.h"
#include "sys/Numbers.h"
#include "sys/melder/Progress.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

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

namespace {

/// 1 − ρ² / (η̂ η), never below 0 (Cauchy-Schwarz), though rounding may take it there, where it would end a run at
/// once.
double normalizedStress(double etafit, double eta, double rho) {
    const double product = etafit * eta;
    return product > 0.0 ? std::max(0.0, 1.0 - rho * rho / product) : NUMundefined;
}

}  // namespace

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
    case MDSStress::normalized: return normalizedStress(etafit, eta, rho);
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
    if (!settings::checkRanges(*this))
        return false;
    if (!(tolerance >= 0.0))
        return Melder_error("The tolerance cannot be negative.");
    return true;
}

namespace {

/// The Moore-Penrose inverse of V, the matrix of the weights (v[i][j] = −w[i][j] off the diagonal, rows summing to
/// 0). When every pair has the same weight c > 0, V = c (n I − 1 1ᵀ) and V⁺ = (I − 1 1ᵀ / n) / (c n), which is applied
/// in O(n k) without forming it; other weights need the pseudo-inverse itself, computed once a run.
struct WeightsInverse {
    double equalWeight = 0.0;  ///< c when every pair i ≠ j has this positive weight; 0 when `vPlus` holds V⁺
    bool symmetric = false;    ///< w[i][j] = w[j][i] for every pair
    Array2D<double> vPlus;

    [[nodiscard]] bool init(const Weight &w) {
        const long n = w.numberOfRows;
        const double first = n > 1 ? w.data[1][2] : 0.0;
        bool equal = first > 0.0;
        symmetric = true;
        for (long i = 1; i <= n; i++)
            for (long j = i + 1; j <= n; j++) {
                equal = equal && w.data[i][j] == first && w.data[j][i] == first;
                symmetric = symmetric && w.data[i][j] == w.data[j][i];
            }
        if (equal) {
            equalWeight = first;
            return true;
        }
        Array2D<double> v(n, n);
        for (long i = 1; i <= n; i++)
            for (long j = 1; j <= n; j++)
                if (i != j) {
                    v[i][j] = -w.data[i][j];
                    v[i][i] += w.data[i][j];
                }
        vPlus = Array2D<double>(n, n);
        return NUMpseudoInverse_d(v, 1e-6, vPlus);
    }

    /// x = V⁺ y.
    void apply(const Array2D<double> &y, Array2D<double> &x) const {
        const long n = y.numberOfRows(), k = y.numberOfColumns();
        if (equalWeight > 0.0) {
            const double scale = 1.0 / (equalWeight * static_cast<double>(n));
            for (long c = 1; c <= k; c++) {
                double mean = 0.0;
                for (long i = 1; i <= n; i++)
                    mean += y[i][c];
                mean /= static_cast<double>(n);
                for (long i = 1; i <= n; i++)
                    x[i][c] = (y[i][c] - mean) * scale;
            }
            return;
        }
        x.fill(0.0);
        for (long i = 1; i <= n; i++)
            for (long j = 1; j <= n; j++) {
                const double vij = vPlus[i][j];
                for (long c = 1; c <= k; c++)
                    x[i][c] += vij * y[j][c];
            }
    }
};

/// Row i of B X, Σ_j b[i][j] (x_j − x_i) over j ≥ `from`, added to row i of bx, and with symmetric weights the
/// opposite steps to the rows j > i; `row` holds b[i][j]. K is the number of columns, or 0 for any number. Row i's
/// sums are kept apart while they grow (no row j is row i, or its step is 0), in the order of j.
template <long K>
void addRowOfB(const std::vector<double> &row, const Array2D<double> &x, Array2D<double> &bx, long i, long from,
               bool symmetric) {
    const long n = x.numberOfRows(), k = K > 0 ? K : x.numberOfColumns();
    const double *const xs = x.data();
    double *const bxs = bx.data();
    constexpr long kept = K > 0 ? K : 1;
    double xi[kept], sum[kept];
    if constexpr (K > 0)
        for (long c = 0; c < K; c++) {
            xi[c] = xs[(i - 1) * K + c];
            sum[c] = bxs[(i - 1) * K + c];
        }
    for (long j = from; j <= n; j++) {
        const double bij = row[static_cast<size_t>(j)];
        const double *const xj = xs + (j - 1) * k;
        double *const bxj = bxs + (j - 1) * k;
        if constexpr (K > 0) {
            for (long c = 0; c < K; c++) {
                const double step = bij * (xj[c] - xi[c]);
                sum[c] += step;
                if (symmetric)
                    bxj[c] -= step;
            }
        } else {
            const double *const xOfI = xs + (i - 1) * k;
            double *const bxOfI = bxs + (i - 1) * k;
            for (long c = 0; c < k; c++) {
                const double step = bij * (xj[c] - xOfI[c]);
                bxOfI[c] += step;
                if (symmetric)
                    bxj[c] -= step;
            }
        }
    }
    if constexpr (K > 0)
        for (long c = 0; c < K; c++)
            bxs[(i - 1) * K + c] = sum[c];
}

/// The Guttman transform X ← V⁺ (B X), with B built from the weights, disparities and distances of X: b[i][j] =
/// −w[i][j] dhat[i][j] / d[i][j] off the diagonal (0 where d is 0), and rows that sum to 0, so that row i of B X is
/// Σ_j b[i][j] (x_j − x_i), found without forming B. The disparities and distances are symmetric; so is B when the
/// weights are, and each pair is then visited once.
/// Row i of B, b[i][j] for j ≥ `from`, into `row`, in a loop without branches; a pair at distance 0 adds nothing.
void rowOfB(double equalWeight, ArrayView<const double> distances, ArrayView<const double> disparities,
            ArrayView<const double> weights, long i, long from, long n, std::vector<double> &row) {
    for (long j = from; j <= n; j++) {
        const double distance = distances[j], apart = distance != 0.0 ? 1.0 : 0.0;
        const double weight = equalWeight > 0.0 ? equalWeight : weights[j];
        row[static_cast<size_t>(j)] = -apart * weight * disparities[j] / (distance != 0.0 ? distance : 1.0);
    }
    row[static_cast<size_t>(i)] = 0.0;
}

/// Row i of B X added to bx, for the number of columns at hand.
void addRowOfB(const std::vector<double> &row, const Array2D<double> &x, Array2D<double> &bx, long i, long from,
               bool symmetric) {
    switch (x.numberOfColumns()) {  // the usual dimensions with their own loops, whose sums stay in registers
    case 1: addRowOfB<1>(row, x, bx, i, from, symmetric); break;
    case 2: addRowOfB<2>(row, x, bx, i, from, symmetric); break;
    case 3: addRowOfB<3>(row, x, bx, i, from, symmetric); break;
    default: addRowOfB<0>(row, x, bx, i, from, symmetric); break;
    }
}

void guttmanTransform(const WeightsInverse &inverse, const Weight &w, const Distance &dhat, const Distance &d,
                      Array2D<double> &x, Array2D<double> &bx, std::vector<double> &row) {
    const long n = x.numberOfRows();
    bx.fill(0.0);
    for (long i = 1; i <= n; i++) {
        const long from = inverse.symmetric ? i + 1 : 1;
        rowOfB(inverse.equalWeight, d.data[i], dhat.data[i], w.data[i], i, from, n, row);
        addRowOfB(row, x, bx, i, from, inverse.symmetric);
    }
    inverse.apply(bx, x);
}

/// For disparities that stay the same through a run and symmetric weights, one pass over the pairs instead of a
/// table of distances: the distances of the points, a row at a time, serve both the normalised stress of the points
/// with the disparities (when `withStress`) and, when `bx` is given, the rows of B X (zeroed first) of the next Guttman
/// transform. The sums are those of the separate steps, in their order.
double stressAndNextB(const Configuration &x, const WeightsInverse &inverse, const Weight &w, const Distance &dhat,
                      bool withStress, Array2D<double> *bx, std::vector<double> &distances, std::vector<double> &row) {
    const long n = x.numberOfRows;
    const double equalWeight = inverse.equalWeight;
    const ArrayView<double> distancesOfRow(distances.data() + 1, n);
    double etafit = 0.0, eta = 0.0, rho = 0.0;
    if (bx)
        bx->fill(0.0);
    for (long i = 1; i <= n; i++) {
        Configuration_distancesFromPoint(x, i, distancesOfRow);
        const ArrayView<const double> disparities = dhat.data[i], weights = w.data[i];
        if (withStress)
            for (long j = i + 1; j <= n; j++) {
                const double weight = equalWeight > 0.0 ? equalWeight : weights[j], disparity = disparities[j],
                             distance = distancesOfRow[j];
                etafit += weight * disparity * disparity;
                eta += weight * distance * distance;
                rho += weight * disparity * distance;
            }
        if (bx) {
            rowOfB(equalWeight, distancesOfRow, disparities, weights, i, i + 1, n, row);
            addRowOfB(row, x.data, *bx, i, i + 1, true);
        }
    }
    return withStress ? normalizedStress(etafit, eta, rho) : NUMundefined;
}

/// The distances of the points into the cells of d above the diagonal, mirrored too when the weights are not
/// symmetric (the Guttman transform then reads whole rows); with disparities, also their normalised stress, summed
/// row by row while the row of distances is fresh in the cache. The sums are those of `Distance_Weight_stress`, in
/// its order.
double distancesAndStress(const Configuration &x, const WeightsInverse &inverse, const Weight &w, const Distance *dhat,
                          Distance &d) {
    const long n = x.numberOfRows;
    const double equalWeight = inverse.equalWeight;
    double etafit = 0.0, eta = 0.0, rho = 0.0;
    for (long i = 1; i <= n; i++) {
        const ArrayView<double> distances = d.data[i];
        Configuration_distancesFromPoint(x, i, distances);
        if (!dhat)
            continue;
        const ArrayView<const double> disparities = dhat->data[i], weights = w.data[i];
        for (long j = i + 1; j <= n; j++) {
            const double weight = equalWeight > 0.0 ? equalWeight : weights[j], disparity = disparities[j],
                         distance = distances[j];
            etafit += weight * disparity * disparity;
            eta += weight * distance * distance;
            rho += weight * disparity * distance;
        }
    }
    if (!inverse.symmetric)
        NUMcopyUpperToLowerTriangle(d.data);
    return normalizedStress(etafit, eta, rho);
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

    WeightsInverse inverse;
    if (!inverse.init(*w))
        return nullptr;

    auto x = Data_copy(configuration);
    if (!x)
        return nullptr;
    const MDSVec vec = Dissimilarity_to_MDSVec(dissimilarity);
    Array2D<double> bx(n, configuration.numberOfColumns);
    std::vector<double> row(static_cast<size_t>(n + 1));
    std::optional<ProgressScope> progress;
    if (showProgress) {
        progress.emplace();
        (void)Melder_progress(0.0, "MDS analysis");
    }
    stress = NUMundefined;
    double previous = 1e38;
    /// Whether the stress ends the run, or an interruption does.
    const auto stops = [&](long iteration) {
        if (std::fabs(stress - previous) / previous < tolerance)
            return true;
        previous = stress;
        if (showProgress &&
            !Melder_progress(static_cast<double>(iteration) / (numberOfIterations + 1), "kruskal: stress {}", stress)) {
            Melder_clearError();  // an interruption keeps what was reached
            return true;
        }
        return false;
    };
    auto dhat = Distance_create(n);
    if (!dhat)
        return nullptr;
    if (!transformator.dependsOnDistances() && inverse.symmetric) {
        // The disparities once, and no table of distances: each pass over the pairs gives the stress of the points
        // and the next B X. The absolute level reads no distances.
        if (!transformator.transform(vec, *dhat, *w, *dhat))
            return nullptr;
        std::vector<double> distances(static_cast<size_t>(n + 1));
        (void)stressAndNextB(*x, inverse, *w, *dhat, false, &bx, distances, row);
        for (long iteration = 1; iteration <= numberOfIterations; iteration++) {
            inverse.apply(bx, x->data);
            stress = stressAndNextB(*x, inverse, *w, *dhat, true, iteration < numberOfIterations ? &bx : nullptr,
                                    distances, row);
            if (stops(iteration))
                break;
        }
        return x;
    }
    // A table of distances for the whole run, of which only the cells above the diagonal are read when the weights
    // are symmetric.
    auto d = Distance_create(n);
    if (!d)
        return nullptr;
    (void)distancesAndStress(*x, inverse, *w, nullptr, *d);
    const bool newDisparities = transformator.dependsOnDistances();
    for (long iteration = 1; iteration <= numberOfIterations; iteration++) {
        if ((iteration == 1 || newDisparities) && !transformator.transform(vec, *d, *w, *dhat))
            return nullptr;
        guttmanTransform(inverse, *w, *dhat, *d, x->data, bx, row);
        // The distances of the new points serve both the stress and the next transform.
        stress = distancesAndStress(*x, inverse, *w, dhat.get(), *d);
        if (stops(iteration))
            break;
    }
    return x;
}

namespace {

/// The configuration of lowest stress of `numberOfRepetitions` runs, the first from the given configuration, the
/// others from centred random ones. An interruption keeps the best so far.
[[nodiscard]] Owned<Configuration> Dissimilarity_Configuration_Weight_Transformator_multiSmacof(
    const Dissimilarity &dissimilarity, const Configuration &configuration, const Weight *weight,
    Transformator &transformator, const SmacofSettings &settings) {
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

}  // namespace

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
