/*
 * Measures how far a configuration's distances are from a monotone function of the
 * dissimilarities, and moves the points to lower that stress. The minimizer drives a Kruskal
 * object: cost normalises the points, computes distances, regression and stress, and leaves the
 * gradient in a member, which gradient then copies out without looking at its point. A call of
 * gradient therefore has to follow a cost at the same point. During the minimization a failure
 * shows as a huge cost, and the failed flag, which stays set, tells the caller afterwards.
 */
#include "stats/scaling/Kruskal.h"

#include "stats/scaling/ProximityConversions.h"
#include "sys/Numbers.h"
#include "sys/num/Matrices.h"

#include <cmath>

namespace {

/// The stress over the entries of the vec (the pairs with a positive dissimilarity).
KruskalStressParts Kruskal_stress(const MDSVec &vec, const Distance &distances, const Distance &disparities,
                                  KruskalStress formula) {
    KruskalStressParts parts;
    const long n = vec.numberOfProximities();
    // For formula 1 the mean stays 0, so the second loop serves both formulas. Distances 3 and 4
    // with fits of 3.5 give a numerator of 0.5; formula 1 divides it by 25 for a stress of 0.141,
    // formula 2 by 0.5 around the mean 3.5 for a stress of 1.
    if (formula == KruskalStress::formula2 && n > 0) {
        for (long k = 1; k <= n; k++)
            parts.meanDistance += distances.data[vec.rowIndex[k]][vec.columnIndex[k]];
        parts.meanDistance /= n;
    }
    for (long k = 1; k <= n; k++) {
        const long i = vec.rowIndex[k], j = vec.columnIndex[k];
        const double d = distances.data[i][j], fit = disparities.data[i][j];
        parts.numerator += (d - fit) * (d - fit);
        parts.denominator += (d - parts.meanDistance) * (d - parts.meanDistance);
    }
    parts.stress = parts.denominator > 0.0 ? std::sqrt(parts.numerator / parts.denominator) : 0.0;
    return parts;
}

}  // namespace

double Dissimilarity_Configuration_getStress(const Dissimilarity &dissimilarity, const Configuration &configuration,
                                             MDSTies ties, KruskalStress formula) {
    if (dissimilarity.numberOfRows != configuration.numberOfRows) {
        Melder_clearError();
        return NUMundefined;
    }
    MDSVec vec = Dissimilarity_to_MDSVec(dissimilarity);
    auto distances = Configuration_to_Distance(configuration);
    Owned<Distance> fit;
    if (!distances || !(fit = MDSVec_Distance_monotoneRegression(vec, *distances, ties))) {
        Melder_clearError();
        return NUMundefined;
    }
    return Kruskal_stress(vec, *distances, *fit, formula).stress;
}

Kruskal::Kruskal(const Dissimilarity &dissimilarity, const Configuration &start, MDSTies ties, KruskalStress formula)
    : tiesProcessing(ties), stressFormula(formula), configuration(Data_copy(start)),
      vec(Dissimilarity_to_MDSVec(dissimilarity)), gradientMatrix(start.numberOfRows, start.numberOfColumns) {
    // The copy can be null; cost then returns before it touches the configuration, and the sizes
    // below come from start for the same reason.
    if (configuration)
        configuration->rowLabels = dissimilarity.rowLabels;
    else
        failed = true;
    const long n = start.numberOfRows, k = start.numberOfColumns;
    minimizer = VDSmagtMinimizer_create(n * k, *this);
    // Coordinate j of point i sits at (i − 1)k + j: with k = 2, the first coordinate of point 3 is
    // parameter 5. cost and gradient rely on the same layout.
    Array<double> guess(n * k);
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= k; j++)
            guess[(i - 1) * k + j] = start.data[i][j];
    const ArrayView<const double> view = guess.view();
    Minimizer_reset(*minimizer, &view);
}

double Kruskal::cost(ArrayView<const double> x) {
    if (failed)
        return 1e38;
    // Centring and scaling act on the working copy, not on x, so parameters that differ by a shift
    // or a common positive factor describe the same normalised points.
    Array2D<double> &xy = configuration->data;
    const long n = configuration->numberOfRows, k = configuration->numberOfColumns;
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= k; j++)
            xy[i][j] = x[(i - 1) * k + j];
    NUMcentreColumns_d(xy);
    NUMnormalize_d(xy, std::sqrt(static_cast<double>(n)));

    auto distances = Configuration_to_Distance(*configuration);
    Owned<Distance> fit;
    if (!distances || !(fit = MDSVec_Distance_monotoneRegression(vec, *distances, tiesProcessing))) {
        failed = true;
        return 1e38;
    }
    const KruskalStressParts parts = Kruskal_stress(vec, *distances, *fit, stressFormula);

    gradientMatrix.fill(0.0);
    // From this threshold on, numerator and denominator are both positive, so the divisions below
    // are defined; a smaller stress leaves the gradient at zero.
    if (parts.stress >= 1e-6) {
        const double metric = static_cast<double>(configuration->metric);
        for (long m = 1; m <= vec.numberOfProximities(); m++) {
            const long i = vec.rowIndex[m], j = vec.columnIndex[m];
            const double d = distances->data[i][j];
            if (d == 0.0)
                continue;  // coinciding points: the distance has no direction to grow in, and they contribute nothing
            // The derivative of √(numerator / denominator) with respect to d, the fitted value
            // held fixed. For distances 3 and 4 with fits of 3.5, formula 1 gives 0.141 · (0.5/0.5
            // − 4/25) ≈ 0.119 at d = 4.
            const double f =
                parts.stress * ((d - fit->data[i][j]) / parts.numerator - (d - parts.meanDistance) / parts.denominator);
            for (long c = 1; c <= k; c++) {
                const double delta = xy[i][c] - xy[j][c];
                // The size of the derivative of a Minkowski distance with respect to one
                // coordinate; the sign follows below. Differences of 3 and −4 at d = 5 end as 0.6
                // f and −0.8 f.
                double t = f * (configuration->metric == 2 ? std::fabs(delta) / d
                                                           : std::pow(std::fabs(delta) / d, metric - 1.0));
                if (delta < 0.0)
                    t = -t;
                gradientMatrix[i][c] += t;
                gradientMatrix[j][c] -= t;
            }
        }
    }
    return parts.stress;
}

void Kruskal::gradient(ArrayView<const double>, ArrayView<double> g) {
    const long n = gradientMatrix.numberOfRows(), k = gradientMatrix.numberOfColumns();
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= k; j++)
            g[(i - 1) * k + j] = gradientMatrix[i][j];
}

bool KruskalSettings::check() const {
    if (!settings::checkRanges(*this))
        return false;
    // The negated comparison refuses NaN as well.
    if (!(tolerance >= 0.0))
        return Melder_error("Dissimilarity_Configuration_kruskal: the tolerance cannot be negative.");
    return true;
}

Owned<Configuration> Dissimilarity_Configuration_kruskal(const Dissimilarity &dissimilarity,
                                                         const Configuration &configuration,
                                                         const KruskalSettings &settings) {
    const long n = dissimilarity.numberOfRows, k = configuration.numberOfColumns;
    if (configuration.numberOfRows != n)
        return Melder_error("Dissimilarity_Configuration_kruskal: the Configuration must have as many points ({}) as "
                            "the Dissimilarity has rows ({}).",
                            configuration.numberOfRows, n);
    // The free parameters are the nk coordinates less k for the centring and 1 for the scale. Four
    // points in two dimensions have 6 pairs against 5 and pass; in three dimensions, 6 against 8
    // are refused.
    if (n * (n - 1) / 2 < n * k - k - 1)
        return Melder_error("Dissimilarity_Configuration_kruskal: the number of data must be larger than number of "
                            "parameters in the model.");
    if (!settings.check())
        return nullptr;
    Kruskal kruskal(dissimilarity, configuration, settings.ties, settings.formula);
    if (kruskal.vec.numberOfProximities() == 0)
        return Melder_error("Dissimilarity_Configuration_kruskal: the Dissimilarity has no positive entries.");
    if (kruskal.failed)
        return nullptr;
    Minimizer_minimizeManyTimes(*kruskal.minimizer, settings.numberOfRepetitions, settings.numberOfIterations,
                                settings.tolerance);
    (void)kruskal.cost(kruskal.minimizer->point.view());  // leaves the working configuration at the best point
    // A cost that failed at any moment of the minimization leaves the flag set, so one failure
    // discards the whole result, even after successful repetitions.
    if (kruskal.failed)
        return nullptr;
    return Data_copy(*kruskal.configuration);
}

Owned<Configuration> Dissimilarity_kruskal(const Dissimilarity &dissimilarity, long numberOfDimensions, long metric,
                                           const KruskalSettings &settings) {
    if (metric < 1)
        return Melder_error("Dissimilarity_kruskal: the distance metric must be at least 1.");
    auto distance = Dissimilarity_to_Distance(dissimilarity, MeasurementScale::ratioOrInterval);
    if (!distance)
        return nullptr;
    auto start = Distance_to_Configuration_torsca(*distance, numberOfDimensions);
    if (!start)
        return nullptr;
    Configuration_normalize(*start, 1.0, false);
    // The scaling reads the metric from its start, so it has to be set before the call.
    Configuration_setMetric(*start, metric);
    return Dissimilarity_Configuration_kruskal(dissimilarity, *start, settings);
}
