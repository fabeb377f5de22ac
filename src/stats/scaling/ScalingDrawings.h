#pragma once

// The pictures of scaling: proximities against distances or disparities (the Shepard diagram and the regression
// diagrams of each transformation level), the plane of a configuration with its labels or its group ellipses, the
// weights of the sources, the spline bases of the I-spline level and a diagram of the classes and their conversions.
// Each draws into the current outer viewport of the Graphics without clearing it.

#include "graphics/Graphics.h"
#include "stats/scaling/Transformator.h"

#include <string_view>

/// The texts of the configuration's points in the plane of two dimensions (weighted by the dimension weights): the
/// row labels, or `label` for every point. Equal range bounds mean the data's extremes. Points whose text has no
/// visible character are counted in a warning.
void Configuration_draw(const Configuration &me, Graphics &g, long dimension1, long dimension2, double xmin,
                        double xmax, double ymin, double ymax, double labelSize, bool useRowLabels,
                        std::string_view label, bool garnish);
/// The sigma (or, with `confidence`, confidence) ellipses of the groups of rows with equal labels, only that of
/// `label` when one is given. Nothing is drawn when the rows cannot be grouped: false, with the reason.
[[nodiscard]] bool Configuration_drawConcentrationEllipses(const Configuration &me, Graphics &g, double scale,
                                                           bool confidence, const OptionalText &label, long dimension1,
                                                           long dimension2, double xmin, double xmax, double ymin,
                                                           double ymax, double fontSize, bool garnish);

/// A mark at (proximity, distance) for every pair i < j inside the ranges; an empty range is the data's. Nothing for
/// fewer than two points; fails with "Proximity_Distance_drawScatterDiagram: dimensions and labels must be the
/// same." when the tables differ in size or labels.
[[nodiscard]] bool Proximity_Distance_drawScatterDiagram(const Proximity &me, const Distance &distance, Graphics &g,
                                                         double xmin, double xmax, double ymin, double ymax,
                                                         double markSize, std::string_view mark, bool garnish);
/// The dissimilarities against the distances of the configuration.
[[nodiscard]] bool Dissimilarity_Configuration_drawShepardDiagram(const Dissimilarity &me,
                                                                  const Configuration &configuration, Graphics &g,
                                                                  double xmin, double xmax, double ymin, double ymax,
                                                                  double markSize, std::string_view mark, bool garnish);
[[nodiscard]] bool Distance_Configuration_drawScatterDiagram(const Distance &me, const Configuration &configuration,
                                                             Graphics &g, double xmin, double xmax, double ymin,
                                                             double ymax, double markSize, std::string_view mark,
                                                             bool garnish);
/// The dissimilarities against the disparities of the transformator (the regression of the distances on the
/// dissimilarities at that level), with unit weights when none are given.
[[nodiscard]] bool Dissimilarity_Configuration_drawRegression(const Dissimilarity &me,
                                                              const Configuration &configuration, const Weight *weight,
                                                              Transformator &transformator, Graphics &g, double xmin,
                                                              double xmax, double ymin, double ymax, double markSize,
                                                              std::string_view mark, bool garnish);
/// The dissimilarities against their monotone regression, not normalised.
[[nodiscard]] bool Dissimilarity_Configuration_drawMonotoneFit(const Dissimilarity &me,
                                                               const Configuration &configuration, Graphics &g,
                                                               MDSTies ties, double xmin, double xmax, double ymin,
                                                               double ymax, double markSize, std::string_view mark,
                                                               bool garnish);

/// The sources as their row labels in the plane of two dimensions, from 0 to the largest weight of the columns from
/// the one to the other (at least 1). Nothing for a dimension outside the table.
void Salience_draw(const Salience &me, Graphics &g, long xdimension, long ydimension, bool garnish);

enum class SplineType { M = 1, I = 2 };
/// The basis functions of the M- or I-splines of the given order on (low, high) with the interior knots of the text
/// (separated by blanks, commas or tabs). A knot outside the interval, or more than 100 knots, gives a warning and
/// draws nothing; fails with a message for a negative order.
[[nodiscard]] bool drawSplines(Graphics &g, double low, double high, double ymin, double ymax, SplineType type,
                               long order, std::string_view interiorKnots, bool garnish);

/// The diagram of the scaling classes and the conversions between them.
void drawMDSClassRelations(Graphics &g);
