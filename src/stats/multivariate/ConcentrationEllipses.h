#pragma once

// The sigma and confidence ellipses of SSCP objects: their scale, area and bounding box, their drawing for one SSCP
// or for every group of a collection, and the reduction of an SSCP to two dimensions, by picking two variables or by
// projecting on two directions.

#include "graphics/Graphics.h"
#include "stats/multivariate/SSCP.h"

/// The factor f of the semi-axes √e_k f / 2. A sigma ellipse (confidence off) of `scale` sigmas has f = 2 scale /
/// √(n - 1); a confidence ellipse of level `scale` has f = 2 √(p F (n - 1) / (n (n - p))), F the upper (1 - level)
/// point of F(p, n - p). Negative when there is no ellipse (n - p < 1, or n < 2 for a sigma ellipse).
double SSCP_getEllipseScaleFactor(const SSCP &me, double scale, bool confidence);
/// The projection on two directions of length p: cell (q, r) = w_qᵀ S w_r, centroid cᵀ w_q, the same N.
[[nodiscard]] Owned<SSCP> SSCP_toTwoDimensions(const SSCP &me, ArrayView<const double> w1, ArrayView<const double> w2);
[[nodiscard]] Owned<SSCPs> SSCPs_toTwoDimensions(const SSCPs &me, ArrayView<const double> w1,
                                                 ArrayView<const double> w2);

struct EllipseBox {
    double xmin = 1e38, xmax = -1e38, ymin = 1e38, ymax = -1e38;
};
/// The box around the ellipse of a two-dimensional SSCP.
EllipseBox SSCP_getEllipseBoundingBoxCoordinates(const SSCP &me2D, double scale, bool confidence);

/// π (f / 2)² √(e1 e2) of the extract of d1 and d2; 0 for a bad pair or no ellipse.
double SSCP_getConcentrationEllipseArea(const SSCP &me, double scale, bool confidence, long d1, long d2);
/// Nothing for a bad pair; an empty range (xmin = xmax, ymin = ymax) becomes the ellipse's box.
void SSCP_drawConcentrationEllipse(const SSCP &me, Graphics &g, double scale, bool confidence, long d1, long d2,
                                   double xmin, double xmax, double ymin, double ymax, bool garnish);
/// The ellipses of the items (only those named `label` when it is given), labelled with their names in fontSize.
void SSCPs_drawConcentrationEllipses(const SSCPs &me, Graphics &g, double scale, bool confidence,
                                     const OptionalText &label, long d1, long d2, double xmin, double xmax, double ymin,
                                     double ymax, double fontSize, bool garnish);
