#pragma once

// The registration functions of the statistics library's manual pages, made from the page files beside this header.
// Each adds the pages of one group to the program's manual; the library's initialiser calls them all.

#include "manual/ManPages.h"

/// The classes and commands of the statistics library in the order of their titles: classification data, the
/// multivariate analyses, functions of one variable, filter banks, time warping, signal tools and regular expressions;
/// then the literature that these pages cite.
void ManPages_addMulvoToolsPages(ManPages &me);
/// Multidimensional scaling: configurations, proximities, transforms, contingency tables and their commands; then the
/// literature that these pages cite.
void ManPages_addMDSPages(ManPages &me);
/// Permutation, Index and their commands.
void ManPages_addPermutationPages(ManPages &me);
/// The further queries and conversions of the statistics library that the dialogs' Help buttons name.
void ManPages_addMulvoCommandPages(ManPages &me);
