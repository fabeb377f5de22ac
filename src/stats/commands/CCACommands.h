#pragma once

// The commands of canonical correlation analysis: its queries, drawing, scores, loadings and predictions.

/// The actions of a selected CCA and of a CCA with a TableOfReal or a Correlation.
void lirbo_CCA_addActions();
