#pragma once

// The commands of the multivariate analyses of a TableOfReal ("Multivariate statistics -"), of the SVD, and the
// report of the machine's floating-point properties.

/// "Report floating point properties" in the "Goodies" menu of the Objects window.
void lirbo_Mulvo_addFloatingPointReport();
/// The TableOfReal conversions to SSCP, Covariance, Correlation, PCA, Discriminant, CCA, Configuration, SVD, GSVD
/// and Eigen.
void lirbo_TableOfReal_addMultivariateActions();
/// "To TableOfReal..." of a selected SVD.
void lirbo_SVD_addActions();
