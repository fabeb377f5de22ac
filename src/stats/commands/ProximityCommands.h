#pragma once

// The commands of the proximity tables, of the Configuration operations and of the scaling examples: conversions
// between confusions, similarities, dissimilarities and distances, configurations of covariance matrices, the
// drawings of configurations and saliences, and the New-menu examples and drawings of the scaling library.

/// "Create letter R example...", "Create INDSCAL Brenstam Ulfe example...", "Create Configuration...", "Draw
/// splines..." and "Draw MDS class relations" in the New menu's scaling pull-down.
void lirbo_MDS_addNewMenuCommands();
/// The commands of a Configuration alone.
void lirbo_Configuration_addActions();
/// "To Dissimilarity (pdf)...", "To Similarity..." and "Sum" of a Confusion.
void lirbo_Confusion_addProximityCommands();
void lirbo_Correlation_addConfigurationCommand();
void lirbo_Covariance_addConfigurationCommand();
void lirbo_Salience_addActions();
void lirbo_Similarity_addActions();
void lirbo_ScalarProduct_addActions();
void lirbo_Weight_addActions();
/// "To Similarity (cc)" of Configurations with a Weight.
void lirbo_Configuration_Weight_addActions();
