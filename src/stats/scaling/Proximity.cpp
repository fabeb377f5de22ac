/*
 * Creates the tables used in scaling, converts between them, and turns configurations into
 * distances and distances into scalar products. Creation and conversion of the square kinds go
 * through two templates that guarantee the shape, which isConsistent tests again. Symmetric
 * results are computed for the pairs i < j and then mirrored, while input tables may be asymmetric
 * and have their two halves averaged. Dissimilarity_to_MDSVec reduces a table to a sorted list of
 * its positive pairs, the form in which the monotone regression takes it. Distances have a fast
 * Euclidean path, with a slower scaled form for extreme values.
 */
#include "stats/scaling/Proximity.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

constinit const ClassRecord classProximity = ClassRecord::of<Proximity, TableOfReal>();
constinit const ClassRecord classDissimilarity = ClassRecord::of<Dissimilarity, Proximity>();
constinit const ClassRecord classSimilarity = ClassRecord::of<Similarity, Proximity>();
constinit const ClassRecord classDistance = ClassRecord::of<Distance, Proximity>();
// Scalar products and weights sit directly under TableOfReal and so do not inherit the squareness
// test of Proximity; each has its own below. A Salience has a row per source and a column per
// dimension, and need not be square.
constinit const ClassRecord classScalarProduct = ClassRecord::of<ScalarProduct, TableOfReal>();
constinit const ClassRecord classWeight = ClassRecord::of<Weight, TableOfReal>();
constinit const ClassRecord classSalience = ClassRecord::of<Salience, TableOfReal>();
constinit const ClassRecord classProximities = ClassRecord::of<Proximities, TablesOfReal>();
constinit const ClassRecord classConfusions = ClassRecord::of<Confusions, Proximities>();
constinit const ClassRecord classDistances = ClassRecord::of<Distances, Proximities>();
constinit const ClassRecord classDissimilarities = ClassRecord::of<Dissimilarities, Proximities>();
constinit const ClassRecord classScalarProducts = ClassRecord::of<ScalarProducts, TablesOfReal>();

namespace {

bool isSquare(const TableOfReal &me, std::string_view className) {
    if (me.numberOfRows != me.numberOfColumns)
        return Melder_error("A {} must be square, not {} by {}.", className, me.numberOfRows, me.numberOfColumns);
    return true;
}

template <class T>
Owned<T> createSquare(long numberOfPoints, bool labelled) {
    auto me = Thing_new<T>();
    if (!TableOfReal_init(*me, numberOfPoints, numberOfPoints))
        return nullptr;
    if (labelled && (!TableOfReal_setSequentialRowLabels(*me, 0, 0, "", 1, 1) ||
                     !TableOfReal_setSequentialColumnLabels(*me, 0, 0, "", 1, 1)))
        return nullptr;
    return me;
}

// The caller passes its own name for the message. The entries are tested on request: scalar
// products go without, because double centring gives them negative entries.
template <class T>
Owned<T> squareCopyAs(const TableOfReal &me, std::string_view function, bool positive) {
    if (me.numberOfRows != me.numberOfColumns)
        return Melder_error("{}: TableOfReal must be a square matrix.", function);
    if (positive && !TableOfReal_checkPositive(me))
        return nullptr;
    return TableOfReal_copyAs<T>(me);
}

}  // namespace

// The class name is looked up from the object, so that a Distance or a Similarity is reported
// under its own name.
bool Proximity::isConsistent() const {
    return TableOfReal::isConsistent() && isSquare(*this, Thing_className(*this));
}
bool ScalarProduct::isConsistent() const {
    return TableOfReal::isConsistent() && isSquare(*this, "ScalarProduct");
}
bool Weight::isConsistent() const {
    return TableOfReal::isConsistent() && isSquare(*this, "Weight");
}

Owned<Dissimilarity> Dissimilarity_create(long numberOfPoints) {
    return createSquare<Dissimilarity>(numberOfPoints, true);
}
Owned<Similarity> Similarity_create(long numberOfPoints) {
    return createSquare<Similarity>(numberOfPoints, true);
}
Owned<Distance> Distance_create(long numberOfPoints) {
    return createSquare<Distance>(numberOfPoints, true);
}
Owned<ScalarProduct> ScalarProduct_create(long numberOfPoints) {
    return createSquare<ScalarProduct>(numberOfPoints, false);
}

// All pairs count equally here, an item with itself included; Dissimilarity_to_Weight differs in
// giving the diagonal 0.
Owned<Weight> Weight_create(long numberOfPoints) {
    auto me = createSquare<Weight>(numberOfPoints, false);
    if (me)
        me->data.fill(1.0);
    return me;
}

Owned<Salience> Salience_create(long numberOfSources, long numberOfDimensions) {
    auto me = Thing_new<Salience>();
    if (!TableOfReal_init(*me, numberOfSources, numberOfDimensions))
        return nullptr;
    Salience_setDefaults(*me);
    return me;
}

void Salience_setDefaults(Salience &me) {
    // The squares of each row sum to 1: with four dimensions every salience is 0.5, and 4 · 0.25 =
    // 1.
    me.data.fill(1.0 / std::sqrt(static_cast<double>(me.numberOfColumns)));
    for (long j = 1; j <= me.numberOfColumns; j++)
        TableOfReal_setColumnLabel(me, j, Melder_format("dimension {}", j));
}

Owned<Distances> Distances_create() {
    return Thing_new<Distances>();
}

Owned<Dissimilarity> TableOfReal_to_Dissimilarity(const TableOfReal &me) {
    return squareCopyAs<Dissimilarity>(me, "TableOfReal_to_Dissimilarity", true);
}
Owned<Similarity> TableOfReal_to_Similarity(const TableOfReal &me) {
    return squareCopyAs<Similarity>(me, "TableOfReal_to_Similarity", true);
}
Owned<Distance> TableOfReal_to_Distance(const TableOfReal &me) {
    return squareCopyAs<Distance>(me, "TableOfReal_to_Distance", true);
}
Owned<ScalarProduct> TableOfReal_to_ScalarProduct(const TableOfReal &me) {
    return squareCopyAs<ScalarProduct>(me, "TableOfReal_to_ScalarProduct", false);
}
Owned<Salience> TableOfReal_to_Salience(const TableOfReal &me) {
    if (!TableOfReal_checkPositive(me))
        return nullptr;
    return TableOfReal_copyAs<Salience>(me);
}
Owned<Weight> TableOfReal_to_Weight(const TableOfReal &me) {
    // Every use of a Weight pairs items, so a table that is not square would be read past its end.
    return squareCopyAs<Weight>(me, "TableOfReal_to_Weight", true);
}
Owned<Dissimilarity> Distance_to_Dissimilarity(const Distance &me) {
    return TableOfReal_copyAs<Dissimilarity>(me);
}

// The copy supplies the size and the labels; its values are all replaced.
Owned<Weight> Dissimilarity_to_Weight(const Dissimilarity &me) {
    auto thee = TableOfReal_copyAs<Weight>(me);
    if (!thee)
        return nullptr;
    thee->data.fill(1.0);
    for (long i = 1; i <= me.numberOfRows; i++)
        thee->data[i][i] = 0.0;
    return thee;
}

namespace {

/// A pair of the upper triangle with its proximity, whose bits, for a positive number (infinity included), order
/// like the number itself.
struct ProximityEntry {
    std::uint64_t key;
    std::int32_t row, column;
};

/// Sorts the entries by key, keeping the order of equal keys: a least-significant-digit radix sort, eleven bits a
/// pass, in time linear in the number of entries; a digit that all keys share costs no pass.
void sortKeepingTies(std::vector<ProximityEntry> &entries) {
    // Rounded up, 64 bits make six digits: five of 11 bits and a last one of 9.
    constexpr int bitsPerDigit = 11, numberOfDigits = (64 + bitsPerDigit - 1) / bitsPerDigit;
    constexpr std::size_t numberOfBuckets = std::size_t{1} << bitsPerDigit;
    std::vector<std::size_t> counts(numberOfDigits * numberOfBuckets, 0);
    // One reading fills the counts for all digits. They stay valid through the passes, since
    // moving entries around does not change how many share a digit.
    for (const ProximityEntry &entry : entries)
        for (int digit = 0; digit < numberOfDigits; digit++)
            counts[digit * numberOfBuckets + ((entry.key >> (digit * bitsPerDigit)) & (numberOfBuckets - 1))]++;
    std::vector<ProximityEntry> other(entries.size());
    for (int digit = 0; digit < numberOfDigits; digit++) {
        std::size_t *const count = &counts[digit * numberOfBuckets];
        // A bucket that holds all the entries means that this pass would change nothing. For an
        // empty list the first count, 0, already matches, so no pass runs.
        if (std::find(count, count + numberOfBuckets, entries.size()) != count + numberOfBuckets)
            continue;  // every key has this digit
        std::size_t start = 0;
        // Turns the counts into the position where each bucket starts: counts 3, 0, 2 become 0, 3,
        // 3, and start ends at 5.
        for (std::size_t bucket = 0; bucket < numberOfBuckets; bucket++)
            start += std::exchange(count[bucket], start);
        // Entries are placed in the order in which they come, which keeps ties in order. The sort
        // depends on it: the order made by the lower digits must survive the passes over the
        // higher ones.
        for (const ProximityEntry &entry : entries)
            other[count[(entry.key >> (digit * bitsPerDigit)) & (numberOfBuckets - 1)]++] = entry;
        // After each pass that runs, the latest order is back in entries, so skipped passes need
        // no bookkeeping.
        entries.swap(other);
    }
}

}  // namespace

MDSVec Dissimilarity_to_MDSVec(const Dissimilarity &me) {
    const long n = me.numberOfRows;
    std::vector<ProximityEntry> entries;
    entries.reserve(static_cast<size_t>(n * (n - 1) / 2));
    // The two halves are averaged, so 2 and 4 count as 3. Averages that are zero, negative or NaN
    // are left out, which also keeps the bit patterns in numerical order, as negative numbers
    // would not be.
    for (long i = 1; i <= n; i++)
        for (long j = i + 1; j <= n; j++)
            if (const double p = 0.5 * (me.data[i][j] + me.data[j][i]); p > 0.0)
                entries.push_back(
                    {std::bit_cast<std::uint64_t>(p), static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)});
    // Equal values keep no particular order; they are kept in table order, in which the entries come.
    sortKeepingTies(entries);
    const long count = std::ssize(entries);
    MDSVec vec;
    vec.numberOfPoints = n;
    vec.proximity = Array<double>(count);
    vec.rowIndex = vec.columnIndex = Array<long>(count);
    for (long k = 1; k <= count; k++) {
        // The vector counts from 0, the arrays of the vec from 1.
        const ProximityEntry &entry = entries[static_cast<size_t>(k - 1)];
        vec.proximity[k] = std::bit_cast<double>(entry.key);
        vec.rowIndex[k] = entry.row;
        vec.columnIndex[k] = entry.column;
    }
    return vec;
}

void NUMcopyUpperToLowerTriangle(Array2D<double> &a) {
    constexpr long block = 64;  // rows and columns: two blocks of doubles stay in the cache together
    const long n = a.numberOfRows();
    // Blocks left of the diagonal are skipped, and within a diagonal block j starts at i + 1, so
    // the diagonal and the source values stay as they are. For n = 100 the blocks start at (1, 1),
    // (1, 65) and (65, 65).
    for (long ib = 1; ib <= n; ib += block)
        for (long jb = ib; jb <= n; jb += block)
            for (long i = ib; i < std::min(ib + block, n + 1); i++)
                for (long j = std::max(jb, i + 1); j < std::min(jb + block, n + 1); j++)
                    a[j][i] = a[i][j];
}

namespace {

/// The Euclidean distances from point i to the points j > i as plain roots of sums of squares, in a loop without
/// branches over the K columns; false when some sum has overflowed, lost its precision to underflow or is 0 (the
/// scaled form must then do the row).
template <long K>
bool euclideanDistancesFromPoint(const Configuration &me, long i, ArrayView<double> distances) {
    const long n = me.numberOfRows;
    // The rows are read as one contiguous run of K numbers each, so the configuration must have
    // exactly K columns; the caller tests this before choosing K.
    const double *const xs = me.data.data();
    double w[K], xi[K];
    for (long k = 0; k < K; k++) {
        w[k] = me.w[k + 1];
        xi[k] = xs[(i - 1) * K + k];
    }
    double *const out = distances.data() - distances.lo();  // out[j] is distances[j]
    for (long j = i + 1; j <= n; j++) {
        const double *const xj = xs + (j - 1) * K;
        double sum = 0.0;
        for (long k = 0; k < K; k++) {
            const double difference = xi[k] - xj[k];
            sum += w[k] * difference * difference;
        }
        out[j] = sum;
    }
    // The roots apart, in a loop that the compiler can do two or four at a time.
    double outside = 0.0;
    for (long j = i + 1; j <= n; j++) {
        const double sum = out[j];
        // Counts the sums out of range without a branch; a NaN counts too, since it fails both
        // comparisons. Such entries still get a root, but the caller then computes the whole row
        // again.
        outside += sum > 1e-300 && sum < 1e300 ? 0.0 : 1.0;
        out[j] = std::sqrt(sum);
    }
    return outside == 0.0;
}

}  // namespace

void Configuration_distancesFromPoint(const Configuration &me, long i, ArrayView<double> distances) {
    // The last point has no later points and skips the fast form. When that form returns false,
    // the loop below overwrites whatever it wrote.
    if (me.metric == 2 && i < me.numberOfRows &&
        ((me.numberOfColumns == 2 && euclideanDistancesFromPoint<2>(me, i, distances)) ||
         (me.numberOfColumns == 3 && euclideanDistancesFromPoint<3>(me, i, distances))))
        return;
    const double metric = static_cast<double>(me.metric);
    const ArrayView<const double> xi = me.data[i];
    for (long j = i + 1; j <= me.numberOfRows; j++) {
        const ArrayView<const double> xj = me.data[j];
        if (me.metric == 2) {
            // Euclidean: the plain sum of squares, unless it overflows or loses its precision to underflow, when the
            // scaled form below takes over.
            double sum = 0.0;
            // Tells coinciding points, whose distance is exactly 0, from points so close that the
            // sum vanishes: a difference of 1e-200 squares to 0 but still sets this, and the
            // scaled form recovers the distance.
            bool apart = false;
            for (long k = 1; k <= me.numberOfColumns; k++) {
                const double difference = xi[k] - xj[k];
                sum += me.w[k] * difference * difference;
                apart = apart || difference != 0.0;
            }
            if (!apart || (sum > 1e-300 && sum < 1e300)) {
                distances[j] = apart ? std::sqrt(sum) : 0.0;
                continue;
            }
        }
        // Dividing by the largest difference keeps the ratios between 0 and 1, so their powers
        // cannot overflow. Differences of 3e200 and 4e200 with weights of 1 give ratios 0.75 and
        // 1, a sum of 1.5625 and a distance of 4e200 · 1.25 = 5e200.
        double dmax = 0.0;
        for (long k = 1; k <= me.numberOfColumns; k++)
            dmax = std::max(dmax, std::fabs(xi[k] - xj[k]));
        double d = 0.0;
        // When all the coordinates agree, the distance stays 0 and the division by dmax is
        // avoided.
        if (dmax > 0.0) {
            double sum = 0.0;
            for (long k = 1; k <= me.numberOfColumns; k++) {
                const double relative = std::fabs(xi[k] - xj[k]) / dmax;
                sum += me.w[k] * (me.metric == 2 ? relative * relative : std::pow(relative, metric));
            }
            d = dmax * (me.metric == 2 ? std::sqrt(sum) : std::pow(sum, 1.0 / metric));
        }
        distances[j] = d;
    }
}

Owned<Distance> Configuration_to_Distance(const Configuration &me) {
    auto thee = Distance_create(me.numberOfRows);
    if (!thee || !TableOfReal_copyLabels(me, *thee, 1, -1))
        return nullptr;
    // Each call fills just the part of row i to the right of the diagonal, so the mirroring has to
    // wait until the rows are done.
    for (long i = 1; i <= me.numberOfRows; i++)
        Configuration_distancesFromPoint(me, i, thee->data[i]);
    NUMcopyUpperToLowerTriangle(thee->data);
    return thee;
}

Owned<ScalarProduct> Distance_to_ScalarProduct(const Distance &me, bool normalize) {
    auto thee = ScalarProduct_create(me.numberOfRows);
    if (!thee)
        return nullptr;
    thee->rowLabels = me.rowLabels;
    thee->columnLabels = me.columnLabels;
    if (me.name)
        Thing_setName(*thee, me.name);
    // Double centring of −½ d² yields the scalar products about the centroid. Two points at
    // distance 2 have −2 off the diagonal; with row, column and overall means of −1, this becomes
    // 1 on the diagonal and −1 off it, the products of the coordinates 1 and −1.
    for (long i = 1; i <= me.numberOfRows; i++)
        for (long j = i + 1; j <= me.numberOfColumns; j++) {
            const double delta = 0.5 * (me.data[i][j] + me.data[j][i]);
            thee->data[i][j] = thee->data[j][i] = -0.5 * delta * delta;
        }
    // Centring comes before normalising because it changes the sum of squares, which has to be
    // right for the final table.
    TableOfReal_doubleCentre(*thee);
    if (normalize)
        TableOfReal_normalizeTable(*thee, 1.0);
    return thee;
}

Owned<ScalarProducts> Distances_to_ScalarProducts(Borrowed<const Distance> distances, bool normalize) {
    auto thee = Thing_new<ScalarProducts>();
    for (const Distance *distance : distances) {
        auto product = Distance_to_ScalarProduct(*distance, normalize);
        // One failure discards the products collected so far, so the caller gets either a full set
        // or null.
        if (!product)
            return nullptr;
        Collection_addItem(*thee, std::move(product));
    }
    return thee;
}
