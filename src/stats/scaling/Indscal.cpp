/*
 * Fits one configuration of points shared by several sources, with a weight for each source on
 * each dimension, so that the scalar products of source s come near X diag(W_s) Xᵀ. Distances are
 * first turned into scalar products; an analytic start is then improved one dimension at a time,
 * and the variance accounted for decides when a run stops and which of several runs is kept. The
 * iteration step overwrites the configuration and salience it gets, so its callers here pass
 * copies or new objects. Failure travels outwards as false, an empty optional or a result without
 * a configuration.
 */
#include "stats/scaling/Indscal.h"

#include "stats/decomposition/SVD.h"
#include "sys/melder/Info.h"
#include "sys/melder/Progress.h"
#include "sys/num/Eigensystem.h"

#include <cmath>

namespace {

// The salience needs one row per source and one column per dimension, and each scalar product must
// be n x n for the n points of the configuration. The loops of the iteration and of the vaf index
// all three objects by these sizes without further checks.
[[nodiscard]] bool conform(Borrowed<const ScalarProduct> z, const Configuration &x, const Salience &w) {
    if (std::ssize(z) != w.numberOfRows || x.numberOfColumns != w.numberOfColumns)
        return Melder_error("ScalarProducts_Configuration_Salience_vaf: dimensions of input objects must conform.");
    for (size_t i = 0; i < z.size(); i++)
        if (z[i]->numberOfRows != x.numberOfRows || z[i]->numberOfColumns != x.numberOfRows)
            return Melder_error("ScalarProducts_Configuration_Salience_vaf: ScalarProduct {} does not match "
                                "Configuration.",
                                i + 1);
    return true;
}

// The list holds bare pointers into the collection, so the collection has to outlive each use of
// the list. The callers keep the owner in a local variable until they return.
std::vector<const ScalarProduct *> borrow(const ScalarProducts &products) {
    std::vector<const ScalarProduct *> list;
    for (long i = 1; i <= products.size(); i++)
        list.push_back(&products.at<ScalarProduct>(i));
    return list;
}

// The salience must have at least as many rows as there are sources; source i, counted from 0,
// names row i + 1.
void labelSources(Salience &w, Borrowed<const ScalarProduct> z) {
    for (size_t i = 0; i < z.size(); i++)
        w.rowLabels[static_cast<long>(i) + 1] = z[i]->name;
}

}  // namespace

// One sweep over the dimensions, changing both objects in place. For each dimension it takes away
// what the other dimensions explain, finds the best direction for what is left, and then fits the
// weights of the sources to that direction. Later dimensions already see the new columns and
// weights of earlier ones, so the order of the dimensions affects the result of a sweep.
bool ScalarProducts_Configuration_Salience_iterate(Borrowed<const ScalarProduct> z, Configuration &configuration,
                                                   Salience &salience) {
    if (!conform(z, configuration, salience))
        return false;
    const long n = configuration.numberOfRows, p = configuration.numberOfColumns, m = std::ssize(z);
    Array2D<double> &x = configuration.data, &w = salience.data;
    // The residuals of each source are kept, because the weights at the end of a dimension are
    // computed from the same residuals as its new column. This takes m matrices of n x n, reused
    // for each dimension.
    std::vector<Array2D<double>> r(static_cast<size_t>(m), Array2D<double>(n, n));
    Array2D<double> a(n, n);
    Array<double> v(n);
    for (long h = 1; h <= p; h++) {
        a.fill(0.0);
        for (long s = 1; s <= m; s++) {
            Array2D<double> &rs = r[static_cast<size_t>(s - 1)];
            for (long i = 1; i <= n; i++)
                for (long j = 1; j <= n; j++) {
                    double value = z[static_cast<size_t>(s - 1)]->data[i][j];
                    for (long k = 1; k <= p; k++)
                        if (k != h)
                            value -= w[s][k] * x[i][k] * x[j][k];
                    // What remains of source s once the other dimensions are taken away; an exact
                    // model would leave w[s][h] x_h x_hᵀ here.
                    rs[i][j] = value;
                    // Sources that weigh dimension h more heavily have more say in its new
                    // direction, and a source with weight 0 has none.
                    a[i][j] += w[s][h] * value;
                }
        }
        // The search for the eigenvector starts from the present column, which is usually near the
        // answer once the fit has settled.
        for (long i = 1; i <= n; i++)
            v[i] = x[i][h];
        (void)NUMdominantEigenvector_d(a, v.view(), 1e-4);
        // Only a vector of zeros has no direction; one whose elements merely sum to 0 (as a centred one does) is fine.
        if (std::all_of(v.begin(), v.end(), [](double e) { return e == 0.0; }))
            continue;
        // The new column is centred, so that the points have mean 0 on this dimension, and then
        // scaled to length 1. The scale of a dimension therefore sits in the saliences alone;
        // otherwise a larger column with smaller weights would describe the same fit.
        double mean = 0.0;
        for (long i = 1; i <= n; i++)
            mean += v[i];
        mean /= n;
        double norm = 0.0;
        for (long i = 1; i <= n; i++) {
            v[i] -= mean;
            norm += v[i] * v[i];
        }
        // Equal elements leave nothing after centring. The old column and its weights then stay as
        // they were, and the division by 0 is avoided.
        if (norm == 0.0)
            continue;
        norm = std::sqrt(norm);
        for (long i = 1; i <= n; i++)
            x[i][h] = v[i] / norm;
        for (long s = 1; s <= m; s++) {
            const Array2D<double> &rs = r[static_cast<size_t>(s - 1)];
            // For a column x of length 1 the least-squares weight of x xᵀ in the residual R is xᵀ
            // R x. A residual of exactly 2 x xᵀ gives 2.
            double product = 0.0;
            for (long i = 1; i <= n; i++)
                for (long j = 1; j <= n; j++)
                    product += x[i][h] * rs[i][j] * x[j][h];
            // A negative weight would mean a negative squared distance along this dimension, so it
            // is cut off at 0. The zeros this makes are exact, and the report of the fit counts
            // them.
            w[s][h] = std::max(0.0, product);
        }
    }
    return true;
}

// Rebuilds the scalar products that the model predicts for each source and compares them with the
// given ones, cell by cell. The result is 1 for an exact fit and falls below 0 when the
// predictions miss by more than predicting 0 everywhere would.
std::optional<double> ScalarProducts_Configuration_Salience_vaf(Borrowed<const ScalarProduct> z,
                                                                const Configuration &configuration,
                                                                const Salience &salience) {
    if (!conform(z, configuration, salience))
        return std::nullopt;
    // The dimension weights are overwritten for each source in turn, which must not reach the
    // caller's configuration.
    auto x = Data_copy(configuration);
    if (!x)
        return std::nullopt;
    double t1 = 0.0, t2 = 0.0;
    for (long s = 1; s <= std::ssize(z); s++) {
        // The distances weigh the squared differences of each dimension, so that the scalar products of the points
        // with the saliences as weights are those of the model, X diag(W_s) Xᵀ, and an exact fit accounts for all.
        for (long k = 1; k <= x->numberOfColumns; k++)
            x->w[k] = salience.data[s][k];
        auto d = Configuration_to_Distance(*x);
        if (!d)
            return std::nullopt;
        auto zHat = Distance_to_ScalarProduct(*d, false);
        if (!zHat)
            return std::nullopt;
        const ScalarProduct &zs = *z[static_cast<size_t>(s - 1)];
        for (long i = 1; i <= zs.numberOfRows; i++)
            for (long j = 1; j <= zs.numberOfRows; j++) {
                const double difference = zs.data[i][j] - zHat->data[i][j];
                t1 += difference * difference;
                t2 += zs.data[i][j] * zs.data[i][j];
            }
    }
    // The sums run over all sources together, so a source with large scalar products counts for
    // more. Squared errors of 5 against a sum of squares of 100 give 0.95; scalar products that
    // are all 0 give 0 instead of a division by 0.
    return t2 > 0.0 ? 1.0 - t1 / t2 : 0.0;
}

namespace {

/// Iterates copies until the vaf exceeds 0.999999, changes relatively by less than the tolerance, or the iterations
/// are used up; the results are named "indscal", the salience's rows after the sources. An interruption keeps the
/// fit so far.
[[nodiscard]] IndscalResult ScalarProducts_Configuration_Salience_indscal(Borrowed<const ScalarProduct> z,
                                                                          const Configuration &configuration,
                                                                          const Salience &salience, double tolerance,
                                                                          long numberOfIterations, bool showProgress) {
    if (!conform(z, configuration, salience))
        return {};
    // The start is copied, so the caller can use the same configuration and salience again for
    // another run.
    IndscalResult fit{Data_copy(configuration), Data_copy(salience), 0.0};
    if (!fit.configuration || !fit.salience)
        return {};
    // The scope exists only when progress is shown, and it ends with the function on each way out.
    std::optional<ProgressScope> progress;
    if (showProgress) {
        progress.emplace();
        (void)Melder_progress(0.0, "INDSCAL analysis");
    }
    double previous = 0.0;
    long last = 0;
    for (long i = 1; i <= numberOfIterations; i++) {
        last = i;
        if (!ScalarProducts_Configuration_Salience_iterate(z, *fit.configuration, *fit.salience))
            return {};
        const std::optional<double> vaf =
            ScalarProducts_Configuration_Salience_vaf(z, *fit.configuration, *fit.salience);
        if (!vaf)
            return {};
        fit.vaf = *vaf;
        if (fit.vaf > 0.999999)
            break;
        // The first iteration has nothing to compare with, and a previous value of 0 cannot be
        // divided by. Going from 0.9000 to 0.9004 is a relative change of about 0.00044, which
        // ends the run for a tolerance of 0.001 but not for 0.0001.
        if (i > 1 && previous != 0.0 && std::fabs(fit.vaf - previous) / previous < tolerance)
            break;
        previous = fit.vaf;
        // Dividing by one more than the number of iterations keeps the fraction below 1 while the
        // loop runs.
        if (showProgress &&
            !Melder_progress(static_cast<double>(i) / (numberOfIterations + 1), "indscal: vaf {}", fit.vaf)) {
            Melder_clearError();  // an interruption keeps the fit so far
            break;
        }
    }
    // Comparing with 0 exactly is enough, because the iteration sets a weight it cuts off to
    // precisely 0.0.
    long zeros = 0;
    for (long s = 1; s <= fit.salience->numberOfRows; s++)
        for (long k = 1; k <= fit.salience->numberOfColumns; k++)
            zeros += fit.salience->data[s][k] == 0.0;
    Thing_setName(*fit.configuration, "indscal");
    Thing_setName(*fit.salience, "indscal");
    labelSources(*fit.salience, z);
    if (showProgress) {
        MelderInfo_open();
        MelderInfo_writeLine("**************** INDSCAL results on Distances *******************\n\n{}, number of "
                             "object(s): {}",
                             "ScalarProducts", z.size());
        for (const ScalarProduct *source : z)
            MelderInfo_writeLine("  {}", source->name.value_or(""));
        if (zeros > 0)
            MelderInfo_writeLine("WARNING: {} zero weight{}!", zeros, zeros == 1 ? "" : "s");
        MelderInfo_writeLine("\n\nVariance Accounted For = {}\n\nThe optimal configuration was reached in {} "
                             "iterations",
                             fit.vaf, std::min(numberOfIterations, last));
        MelderInfo_close();
    }
    return fit;
}

}  // namespace

// Converts the distances and hands over to the fit on scalar products. The sizes are checked
// there, after the conversion, and settings.check() is not called on this way in.
IndscalResult Distances_Configuration_Salience_indscal(Borrowed<const Distance> distances,
                                                       const Configuration &configuration, const Salience &salience,
                                                       const IndscalSettings &settings) {
    auto products = Distances_to_ScalarProducts(distances, settings.normalize);
    if (!products)
        return {};
    return ScalarProducts_Configuration_Salience_indscal(borrow(*products), configuration, salience, settings.tolerance,
                                                         settings.numberOfIterations, settings.showProgress);
}

// Begins with the weights that Salience_create supplies, for callers that have a configuration but
// no saliences yet.
IndscalResult Distances_Configuration_indscal(Borrowed<const Distance> distances, const Configuration &configuration,
                                              const IndscalSettings &settings) {
    auto salience = Salience_create(std::ssize(distances), configuration.numberOfColumns);
    if (!salience)
        return {};
    return Distances_Configuration_Salience_indscal(distances, configuration, *salience, settings);
}

namespace {

/// Whether the scalar products are there and of one size, and 1 <= p <= that size; else a message.
[[nodiscard]] bool qmxSourcesFit(Borrowed<const ScalarProduct> z, long p) {
    // This test has to come first, since the size is read from the first scalar product right
    // after it.
    if (z.empty())
        return Melder_error("ScalarProducts_to_Configuration_qmx: there are no scalar products.");
    const long n = z[0]->numberOfRows;
    for (const ScalarProduct *source : z)
        if (source->numberOfRows != n)
            return Melder_error("ScalarProducts_to_Configuration_qmx: the scalar products must have equal sizes.");
    if (p < 1 || p > n)
        return Melder_error("ScalarProducts_to_Configuration_qmx: the number of dimensions must be between 1 and the "
                            "number of points ({}).",
                            n);
    return true;
}

/// The mean of the scalar products, cell by cell.
Array2D<double> meanScalarProduct(Borrowed<const ScalarProduct> z, long n) {
    // Each source has the same share, whatever the size of its values; dividing every term by m
    // gives the mean without a second pass.
    const long m = std::ssize(z);
    Array2D<double> mean(n, n);
    for (const ScalarProduct *source : z)
        for (long i = 1; i <= n; i++)
            for (long j = 1; j <= n; j++)
                mean[i][j] += source->data[i][j] / m;
    return mean;
}

/// C_s = Y⁺ Z_s Y⁺ᵀ (p x p) for every source s: its scalar product in the space of the mean's components.
std::vector<Array2D<double>> productsInComponentSpace(Borrowed<const ScalarProduct> z, const Array2D<double> &yPlus,
                                                      long n, long p) {
    // If Z_s is Y M Yᵀ and the columns of Y are independent, then Y⁺ Y is the identity and C_s is
    // M itself. The large n x n products are thus reduced to p x p ones that can be compared
    // between sources.
    const long m = std::ssize(z);
    std::vector<Array2D<double>> c(static_cast<size_t>(m), Array2D<double>(p, p));
    Array2D<double> zy(n, p);
    for (long s = 1; s <= m; s++) {
        const ScalarProduct &zs = *z[static_cast<size_t>(s - 1)];
        Array2D<double> &cs = c[static_cast<size_t>(s - 1)];
        // The buffer is shared by the sources, so what the previous one left has to be cleared
        // before adding.
        zy.fill(0.0);  // Z Y⁺ᵀ
        for (long i = 1; i <= n; i++)
            for (long l = 1; l <= n; l++)
                for (long b = 1; b <= p; b++)
                    zy[i][b] += zs.data[i][l] * yPlus[b][l];
        for (long a = 1; a <= p; a++)
            for (long b = 1; b <= p; b++) {
                double sum = 0.0;
                // Multiplying in two steps, through the n x p buffer, avoids a sum over both
                // n-sized indices for each element of C_s.
                for (long i = 1; i <= n; i++)
                    sum += yPlus[a][i] * zy[i][b];
                cs[a][b] = sum;
            }
    }
    return c;
}

/// A[i][j] = trace(C_i C_j) − trace(C_i) trace(C_j) / p, each element also written to the Info text.
Array2D<double> agreementOfSources(const std::vector<Array2D<double>> &c, long p) {
    const long m = std::ssize(c);
    auto trace = [p](const Array2D<double> &q) {
        double sum = 0.0;
        for (long k = 1; k <= p; k++)
            sum += q[k][k];
        return sum;
    };
    Array2D<double> a(m, m);
    for (long i = 1; i <= m; i++)
        for (long j = i; j <= m; j++) {
            const Array2D<double> &ci = c[static_cast<size_t>(i - 1)], &cj = c[static_cast<size_t>(j - 1)];
            double product = 0.0;
            for (long k = 1; k <= p; k++)
                for (long l = 1; l <= p; l++)
                    product += ci[k][l] * cj[l][k];
            // Subtracting the traces takes out the part of each C that is a multiple of the
            // identity; that part looks the same after any rotation and says nothing about
            // directions. For p = 2, diag(3, 1) and diag(2, 0) give 6 − 4 × 2 / 2 = 2. The matrix
            // is symmetric, so only pairs with j from i on are computed.
            a[i][j] = a[j][i] = product - trace(ci) * trace(cj) / p;
            MelderInfo_writeLine("i, j, a[i][j] {} {} {}", i, j, a[i][j]);
        }
    return a;
}

/// Σ_s e[1][s] C_s: the sources' products weighted by the elements of the first eigenvector of their agreement.
Array2D<double> combinedProduct(const std::vector<Array2D<double>> &c, const Array2D<double> &e, long p) {
    // Row 1 of e holds the first eigenvector, with one element per source, so sources that share
    // the main pattern of agreement shape the rotation most.
    const long m = std::ssize(c);
    Array2D<double> combined(p, p);
    for (long s = 1; s <= m; s++)
        for (long i = 1; i <= p; i++)
            for (long j = 1; j <= p; j++)
                combined[i][j] += e[1][s] * c[static_cast<size_t>(s - 1)][i][j];
    return combined;
}

/// x = Y Kᵀ: the components rotated to the eigenvectors k[j] of the combined product.
void rotateComponents(const Array2D<double> &y, const Array2D<double> &k, Array2D<double> &x, long n, long p) {
    // The elements of y are still needed after the first ones of x are written, so the two must be
    // different arrays.
    for (long i = 1; i <= n; i++)
        for (long j = 1; j <= p; j++) {
            double sum = 0.0;
            for (long l = 1; l <= p; l++)
                sum += y[i][l] * k[j][l];  // element l of eigenvector j
            x[i][j] = sum;
        }
}

/// The salience of source s on dimension j: k[j]ᵀ C_s k[j].
void saliencesInRotatedSpace(const std::vector<Array2D<double>> &c, const Array2D<double> &k, Salience &salience,
                             long p) {
    // These are the diagonal elements of K C_s Kᵀ; the elements off the diagonal, which the model
    // has no place for, are dropped. Unlike in the iteration, negative values are not cut off.
    const long m = std::ssize(c);
    for (long s = 1; s <= m; s++) {
        const Array2D<double> &cs = c[static_cast<size_t>(s - 1)];
        for (long j = 1; j <= p; j++) {
            double sum = 0.0;
            for (long l1 = 1; l1 <= p; l1++)
                for (long l2 = 1; l2 <= p; l2++)
                    sum += k[j][l1] * cs[l1][l2] * k[j][l2];
            salience.data[s][j] = sum;
        }
    }
}

/// The analytic start ("qmx"): the principal components of the mean scalar product, rotated to the dominant
/// eigenvector of the sources' products in that space. Refused for more dimensions than points.
[[nodiscard]] IndscalResult ScalarProducts_to_Configuration_qmx(Borrowed<const ScalarProduct> z,
                                                                long numberOfDimensions) {
    const long p = numberOfDimensions;
    // The checks precede the allocation, and they make it possible to take the number of points
    // from the first source.
    if (!qmxSourcesFit(z, p))
        return {};
    const long n = z[0]->numberOfRows, m = std::ssize(z);
    IndscalResult start{Configuration_create(n, p), Salience_create(m, p), 0.0};
    if (!start.configuration || !start.salience)
        return {};
    // The points are named after the rows of the first source; the labels of the other sources are
    // not compared with them.
    start.configuration->rowLabels = z[0]->rowLabels;
    Thing_setName(*start.configuration, "qmx");
    Thing_setName(*start.salience, "qmx");
    labelSources(*start.salience, z);

    Array2D<double> y(n, p);
    if (!NUMprincipalComponents(meanScalarProduct(z, n), p, y))
        return {};
    // The unrotated components are the answer for a single source; with more sources the rotation
    // below overwrites them.
    start.configuration->data = y;
    // One source is its own mean, so there is no agreement between sources to derive a rotation
    // from, and the salience keeps the values it was created with.
    if (m == 1)
        return start;

    Array2D<double> yPlus(p, n);
    if (!NUMpseudoInverse_d(y, 1e-14, yPlus))
        return {};
    const std::vector<Array2D<double>> c = productsInComponentSpace(z, yPlus, n, p);
    Array2D<double> e(m, m), k(p, p);
    // The order of the steps is fixed: the agreement of the sources gives the weights e, these
    // give the combined p x p product, and its eigenvectors k give the rotation used for both the
    // configuration and the saliences.
    if (!NUMeigensystem_d(agreementOfSources(c, p), e, {}))
        return {};
    if (!NUMeigensystem_d(combinedProduct(c, e, p), k, {}))
        return {};
    // Reads from the local y, not from the configuration, which is the array being written.
    rotateComponents(y, k, start.configuration->data, n, p);
    Configuration_normalize(*start.configuration, 0.0, true);
    saliencesInRotatedSpace(c, k, *start.salience, p);
    return start;
}

}  // namespace

IndscalResult Distances_to_Configuration_qmx(Borrowed<const Distance> distances, long numberOfDimensions,
                                             bool normalize) {
    auto products = Distances_to_ScalarProducts(distances, normalize);
    if (!products)
        return {};
    return ScalarProducts_to_Configuration_qmx(borrow(*products), numberOfDimensions);
}

// Runs the fit from several starts and keeps the best one. The first run begins at the analytic
// start, the later ones at random configurations with default saliences, so a single repetition
// involves no chance.
IndscalResult Distances_indscal(Borrowed<const Distance> distances, long numberOfDimensions,
                                const IndscalSettings &settings) {
    if (!settings.check())
        return {};
    const long numberOfRepetitions = settings.numberOfRepetitions;
    const bool showProgress = settings.showProgress;
    IndscalResult start = Distances_to_Configuration_qmx(distances, numberOfDimensions, settings.normalize);
    if (!start.configuration)
        return {};
    IndscalResult best;
    // With several runs the progress shown is that of the repetitions, and each run is told to
    // stay silent, which also suppresses its report in the Info window.
    const bool showRuns = showProgress && numberOfRepetitions > 1;
    std::optional<ProgressScope> progress;
    if (showRuns) {
        progress.emplace();
        (void)Melder_progress(0.0, "Indscal many times");
    }
    for (long i = 1; i <= numberOfRepetitions; i++) {
        IndscalSettings oneRun = settings;
        oneRun.showProgress = showProgress && !showRuns;
        IndscalResult fit =
            Distances_Configuration_Salience_indscal(distances, *start.configuration, *start.salience, oneRun);
        // A failing run ends the whole analysis, and the best fit found by earlier runs is not
        // returned.
        if (!fit.configuration)
            return {};
        // The first fit is taken whatever its vaf, even a negative one. After that only a strictly
        // better one replaces it: of 0.91, 0.95 and 0.95 the second is kept.
        if (!best.configuration || fit.vaf > best.vaf)
            best = std::move(fit);
        // Prepares the start of the next repetition. This must come after the fit, or the analytic
        // start would be lost before its use.
        Configuration_randomize(*start.configuration);
        Configuration_normalize(*start.configuration, 1.0, true);
        Salience_setDefaults(*start.salience);
        if (showRuns && !Melder_progress(static_cast<double>(i) / (numberOfRepetitions + 1), " {} from {}", i,
                                         numberOfRepetitions)) {
            // An interruption counts as a wish to stop, not as a failure: the message is cleared
            // and the best fit so far is returned.
            Melder_clearError();
            break;
        }
    }
    return best;
}

namespace {

/// The saliences after one iteration from default ones (on a copy of the configuration).
[[nodiscard]] Owned<Salience> ScalarProducts_Configuration_to_Salience(Borrowed<const ScalarProduct> z,
                                                                       const Configuration &configuration) {
    auto salience = Salience_create(std::ssize(z), configuration.numberOfColumns);
    auto x = Data_copy(configuration);
    // The iteration moves the points as well as the weights, so it works on the copy x and only
    // the saliences are handed back. It runs only if both objects could be made.
    if (!salience || !x || !ScalarProducts_Configuration_Salience_iterate(z, *x, *salience))
        return nullptr;
    labelSources(*salience, z);
    return salience;
}

}  // namespace

std::optional<double> Distances_Configuration_Salience_vaf(Borrowed<const Distance> distances,
                                                           const Configuration &configuration, const Salience &salience,
                                                           bool normalize) {
    // This refuses mismatched numbers of sources and dimensions before any conversion is done.
    // Whether the numbers of points agree is checked later, on the scalar products.
    if (std::ssize(distances) != salience.numberOfRows || configuration.numberOfColumns != salience.numberOfColumns) {
        Melder_error("Distances_Configuration_Salience_vaf: dimensions must conform.");
        return std::nullopt;
    }
    auto products = Distances_to_ScalarProducts(distances, normalize);
    if (!products)
        return std::nullopt;
    return ScalarProducts_Configuration_Salience_vaf(borrow(*products), configuration, salience);
}

std::optional<double> Distances_Configuration_vaf(Borrowed<const Distance> distances,
                                                  const Configuration &configuration, bool normalize) {
    auto products = Distances_to_ScalarProducts(distances, normalize);
    if (!products)
        return std::nullopt;
    // Without saliences from the caller, the weights are estimated first by one iteration. The
    // list of pointers is built anew for each call, while the products themselves stay owned here.
    auto salience = ScalarProducts_Configuration_to_Salience(borrow(*products), configuration);
    if (!salience)
        return std::nullopt;
    return ScalarProducts_Configuration_Salience_vaf(borrow(*products), configuration, *salience);
}

std::optional<double> Dissimilarities_Configuration_Salience_vaf(Borrowed<const Dissimilarity> dissimilarities,
                                                                 const Configuration &configuration,
                                                                 const Salience &salience, MDSTies ties,
                                                                 bool normalize) {
    // The dissimilarities are first replaced by disparities, values fitted to the distances in the
    // configuration that keep the order of the dissimilarities. The vaf thus judges the
    // configuration by that order and not by the raw values.
    auto disparities = Dissimilarities_Configuration_monotoneRegression(dissimilarities, configuration, ties);
    if (!disparities)
        return std::nullopt;
    // The pointers lead into the disparities, which therefore have to live until the vaf has been
    // computed.
    std::vector<const Distance *> list;
    for (long i = 1; i <= disparities->size(); i++)
        list.push_back(&disparities->at<Distance>(i));
    return Distances_Configuration_Salience_vaf(list, configuration, salience, normalize);
}
