#pragma once

// The statistics commands of every TableOfReal: conversions, grouping, splitting and sorting, and the command set
// that the table classes of this library share.

#include "sys/Thing.h"

/// The TableOfReal command set for `klas`, then "To TableOfReal" after "To Matrix": a plain copy of cells and labels.
void lirbo_addTableOfRealSubclassCommands(const ClassRecord &klas);
/// The statistics actions of TableOfReal, of two tables, and of a table with a Permutation.
void lirbo_TableOfReal_addStatisticsActions();
/// The hidden Cholesky factor and the table's scatter plots, box plots and biplot, after the other drawings.
void lirbo_TableOfReal_addPlotActions();
