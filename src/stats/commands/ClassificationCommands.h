#pragma once

// The commands of the classification data: Activation, Categories, ClassificationTable, Confusion and Pattern, and
// the Matrix commands that make Patterns, Activations and labelled tables.

/// Activation's, then Activation with Categories.
void lirbo_Activation_addActions();
void lirbo_Categories_addActions();
void lirbo_ClassificationTable_addActions();
void lirbo_Confusion_addActions();
/// Matrix's "To Activation" and "To Pattern...", and Matrix with Categories.
void lirbo_Matrix_addClassificationActions();
/// Pattern's, then Pattern with Categories.
void lirbo_Pattern_addActions();
