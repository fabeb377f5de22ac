#pragma once

// Views of an FFNet: its topology, the activities of its units for one pattern, its weights as squares or as a
// table, its learning curve, and the lines where a unit's decision boundary crosses a plane spanned by two
// eigenvectors; and the weights of a layer as a table or a matrix, and back.

#include "FFNet/FFNet.h"
#include "annotation/table/TableOfReal.h"
#include "graphics/Graphics.h"
#include "sound/Matrix.h"
#include "stats/tables/MatrixExtensions.h"

struct Eigen;
struct PCA;
struct Pattern;

// The weight matrix of layer L has a column for every unit of layer L and a row for every unit of layer L - 1, plus
// a last row for the biases.

/// Rows labelled "L0-1", .., "Bias", columns "L1-1", ..; fails with the layer check's explanation.
[[nodiscard]] Owned<TableOfReal> FFNet_extractWeights(const FFNet &me, long layer);
/// The weights (or, with deltaWeights, the gradient of the last pattern) of the layer in single precision.
[[nodiscard]] Owned<Matrix> FFNet_weightsToMatrix(const FFNet &me, long layer, bool deltaWeights);
/// A copy of me whose weights into the layer are the cells of the Matrix.
[[nodiscard]] Owned<FFNet> FFNet_weightsFromMatrix(const FFNet &me, const Matrix &matrix, long layer);

void FFNet_drawTopology(const FFNet &me, Graphics &g);
/// Propagates pattern row `row` and draws the activities of every unit, each as a circle whose radius grows with the
/// size of its activity, filled for a negative one; nothing for a row out of range or a Pattern whose width
/// is not the number of inputs.
void FFNet_Pattern_drawActivation(FFNet &me, const Pattern &pattern, Graphics &g, long row);
/// Scaled by the largest weight of the layer (`whole`), per unit below (`perRow`) or per unit of the layer.
void FFNet_drawWeightsToLayer(const FFNet &me, Graphics &g, long layer, MatrixScaling scale, bool garnish);
/// Fails, drawing nothing, for a layer out of range.
[[nodiscard]] bool FFNet_drawWeights(const FFNet &me, Graphics &g, long layer, bool garnish);
void FFNet_drawCostHistory(const FFNet &me, Graphics &g, long iFrom, long iTo, double costMin, double costMax,
                           bool garnish);
/// The decision lines of the units of layer 1 in the plane of eigenvectors |xComponent| and |yComponent|.
void FFNet_Eigen_drawIntersection(const FFNet &me, const Eigen &eigen, Graphics &g, long xComponent, long yComponent,
                                  double xmin, double xmax, double ymin, double ymax);
void FFNet_PCA_drawDecisionPlaneInEigenspace(const FFNet &me, const PCA &pca, Graphics &g, long unit, long layer,
                                             long horizontal, long vertical, double xmin, double xmax, double ymin,
                                             double ymax);
