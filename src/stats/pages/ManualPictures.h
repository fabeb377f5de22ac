#pragma once

// The pictures of the statistics library's manual pages. Each draws into the viewport that the page gives it.

#include "graphics/Graphics.h"

/// The parts of a box plot with their names: box, whiskers, fences and the two kinds of outliers.
void drawBoxPlotAnatomy(Graphics &g);
/// The iris flowers in standardised sepal length and width, each marked by its species.
void drawDiscriminantScatterPlot(Graphics &g);
/// The same flowers on the first two discriminant functions of the species.
void drawDiscriminantConfiguration(Graphics &g);
/// The one-sigma ellipses of the three species in standardised sepal length and width.
void drawDiscriminantSigmaEllipses(Graphics &g);
/// The four blocks of the sums-of-squares matrix of the dependent and the independent variables.
void drawSSCPPartition(Graphics &g);
/// The 32 points of the letter R, and the configuration that scaling fits to its dissimilarities.
void drawLetterR(Graphics &g);
void drawLetterRFit(Graphics &g);
/// The letter R's dissimilarities against the fitted distances, raw and through the monotone regression.
void drawLetterRShepardDiagram(Graphics &g);
void drawLetterRMonotoneFit(Graphics &g);
/// The 3 x 3 grid of the individual-differences example and the saliences of its eight sources.
void drawIndscalExampleConfiguration(Graphics &g);
void drawIndscalExampleSalience(Graphics &g);
/// The scaling classes and the conversions between them.
void drawScalingClassRelations(Graphics &g);
/// The bases of the third-order M- and I-splines with interior knots 0.3, 0.5 and 0.6.
void drawMSplineBasis(Graphics &g);
void drawISplineBasis(Graphics &g);
