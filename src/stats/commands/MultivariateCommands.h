#pragma once

// The commands of the multivariate analyses: the "Multivariate statistics" conversions of a TableOfReal, the PCA
// and Discriminant queries, and the report of the machine's floating-point properties.

/// "Report floating point properties" in the "Goodies" menu of the Objects window.
void lirbo_Mulvo_addFloatingPointReport();
/// The TableOfReal conversions to SSCP, Covariance, Correlation, PCA, Discriminant, CCA and SVD.
void lirbo_TableOfReal_addMultivariateActions();
/// The actions of a selected PCA and of a selected Discriminant.
void lirbo_PCA_addActions();
void lirbo_Discriminant_addActions();
