#pragma once

// The square tables of multidimensional scaling: how near or far items are from each other (`Dissimilarity`,
// `Similarity`, `Distance`, all `Proximity`), the scalar products of points, the weights of pairs and the saliences of
// dimensions, with their collections and the sorted list of dissimilarities that the scalings iterate over.
// Cell [i][j] relates item i (row) to item j (column); row and column labels name the items.

#include "annotation/table/TableOfReal.h"
#include "stats/classification/Confusion.h"
#include "stats/tables/Configuration.h"
#include "stats/tables/TableOfRealExtensions.h"

extern const ClassRecord classProximity, classDissimilarity, classSimilarity, classDistance, classScalarProduct,
    classWeight, classSalience, classProximities, classConfusions, classDistances, classDissimilarities,
    classScalarProducts;

/// A square table; a file with another shape is refused.
struct Proximity : TableOfReal {
    THING_CLASS(Proximity)
    bool isConsistent() const override;
};
struct Dissimilarity : Proximity {
    THING_CLASS(Dissimilarity)
};
struct Similarity : Proximity {
    THING_CLASS(Similarity)
};
struct Distance : Proximity {
    THING_CLASS(Distance)
};
/// A square table of scalar products of points.
struct ScalarProduct : TableOfReal {
    THING_CLASS(ScalarProduct)
    bool isConsistent() const override;
};
/// A square table of the weight of each pair of items in a fit; a weight of 0 leaves the pair out.
struct Weight : TableOfReal {
    THING_CLASS(Weight)
    bool isConsistent() const override;
};
/// One row per source (subject), one column per dimension: the weight that the source gives to the dimension.
struct Salience : TableOfReal {
    THING_CLASS(Salience)
};

struct Proximities : TablesOfReal {
    THING_CLASS(Proximities)
    Proximities() : TablesOfReal(&classProximity) {}
    explicit Proximities(const ClassRecord *itemClass) : TablesOfReal(itemClass) {}
};
struct Confusions : Proximities {
    THING_CLASS(Confusions)
    Confusions() : Proximities(&classConfusion) {}
};
struct Distances : Proximities {
    THING_CLASS(Distances)
    Distances() : Proximities(&classDistance) {}
};
struct Dissimilarities : Proximities {
    THING_CLASS(Dissimilarities)
    Dissimilarities() : Proximities(&classDissimilarity) {}
};
struct ScalarProducts : TablesOfReal {
    THING_CLASS(ScalarProducts)
    ScalarProducts() : TablesOfReal(&classScalarProduct) {}
};

/// n x n zeros, rows and columns labelled "1" .. "n"; null with a message for n below 1.
[[nodiscard]] Owned<Dissimilarity> Dissimilarity_create(long numberOfPoints);
[[nodiscard]] Owned<Similarity> Similarity_create(long numberOfPoints);
[[nodiscard]] Owned<Distance> Distance_create(long numberOfPoints);
/// n x n zeros without labels.
[[nodiscard]] Owned<ScalarProduct> ScalarProduct_create(long numberOfPoints);
/// n x n ones without labels.
[[nodiscard]] Owned<Weight> Weight_create(long numberOfPoints);
/// Every cell 1/√numberOfDimensions, columns labelled "dimension 1" ..., no row labels.
[[nodiscard]] Owned<Salience> Salience_create(long numberOfSources, long numberOfDimensions);
/// Every cell back to 1/√numberOfColumns, the columns relabelled "dimension 1" ....
void Salience_setDefaults(Salience &me);

[[nodiscard]] Owned<Distances> Distances_create();

// Copies of a table, cells and labels, as each kind. The proximities must be square ("TableOfReal_to_Dissimilarity:
// TableOfReal must be a square matrix.") and without negative cells ("All matrix entries should be positive!"); a
// scalar product must be square; saliences and weights must have no negative cell, and weights must be square.

[[nodiscard]] Owned<Dissimilarity> TableOfReal_to_Dissimilarity(const TableOfReal &me);
[[nodiscard]] Owned<Similarity> TableOfReal_to_Similarity(const TableOfReal &me);
[[nodiscard]] Owned<Distance> TableOfReal_to_Distance(const TableOfReal &me);
[[nodiscard]] Owned<ScalarProduct> TableOfReal_to_ScalarProduct(const TableOfReal &me);
[[nodiscard]] Owned<Salience> TableOfReal_to_Salience(const TableOfReal &me);
[[nodiscard]] Owned<Weight> TableOfReal_to_Weight(const TableOfReal &me);
[[nodiscard]] Owned<Dissimilarity> Distance_to_Dissimilarity(const Distance &me);
/// A Weight with my labels, 1 off the diagonal and 0 on it.
[[nodiscard]] Owned<Weight> Dissimilarity_to_Weight(const Dissimilarity &me);

/// The dissimilarities of one table as a list in ascending order: each pair i < j with (d[i][j] + d[j][i]) / 2 > 0;
/// a zero or negative value marks a missing pair, which is left out. Entries with equal values keep no particular
/// order. In memory only.
struct MDSVec {
    long numberOfPoints = 0;  ///< n, the size of the table it came from
    Array<double> proximity;  ///< [1..numberOfProximities], ascending
    Array<long> rowIndex;     ///< item i of each entry
    Array<long> columnIndex;  ///< item j of each entry, i < j
    long numberOfProximities() const { return proximity.size(); }
};
MDSVec Dissimilarity_to_MDSVec(const Dissimilarity &me);
/// Copies the cells above the diagonal of a square table to their mirror images below it, block by block, so that
/// a symmetric table can be filled by writing its upper triangle alone.
void NUMcopyUpperToLowerTriangle(Array2D<double> &a);

/// The Minkowski distances of the points with the configuration's metric and dimension weights, labelled with its
/// row labels: (Σ_k w[k] |Δ_k|^m)^(1/m), computed relative to the largest |Δ_k| so that large metrics stay finite.
/// Coinciding points are at 0.
[[nodiscard]] Owned<Distance> Configuration_to_Distance(const Configuration &me);
/// The same distances from point i to the points j > i, in `distances[j]`; the other elements are left alone.
void Configuration_distancesFromPoint(const Configuration &me, long i, ArrayView<double> distances);
/// The doubly centred −δ²/2 of the symmetrised distances δ, with the distance's labels and name; with `normalize`,
/// scaled to a total sum of squares of 1.
[[nodiscard]] Owned<ScalarProduct> Distance_to_ScalarProduct(const Distance &me, bool normalize);
/// One scalar product per distance, in order; null when any conversion fails.
[[nodiscard]] Owned<ScalarProducts> Distances_to_ScalarProducts(Borrowed<const Distance> distances, bool normalize);
