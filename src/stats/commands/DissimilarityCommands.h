#pragma once

// The commands of dissimilarities: scaling by SMACOF at its five levels and by Kruskal's method, alone, with a
// Weight, from a start Configuration or with both; the stress of a Configuration; the conversions.

/// The Dissimilarity's own actions: help, the table commands, the additive constant, the scalings and conversions.
void lirbo_Dissimilarity_addActions();
/// "To Configuration (... mds)..." of one Dissimilarity with one Weight.
void lirbo_Dissimilarity_addWeightCommands();
/// The stresses of one Configuration and the scalings that start from it, with one Dissimilarity.
void lirbo_Dissimilarity_addConfigurationCommands();
/// The same with one Weight besides.
void lirbo_Dissimilarity_addConfigurationWeightCommands();
