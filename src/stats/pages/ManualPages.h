#pragma once

// The registration functions of the statistics library's manual pages, made from the page files beside this header.
// Each adds the pages of one group to the program's manual; the library's initialiser calls them all.

#include "manual/ManPages.h"

/// Classification data: Categories, ClassificationTable, Confusion, Pattern, and the TableOfReal splits and groupings;
/// the syntax of the regular expressions with which labels are searched and changed.
void ManPages_addClassificationPages(ManPages &me);
/// Principal components, discriminant and canonical correlation analyses, and the SSCP family.
void ManPages_addMultivariatePages(ManPages &me);
/// Permutation and its commands.
void ManPages_addPermutationPages(ManPages &me);
/// Multidimensional scaling: configurations, proximities, transforms, contingency tables and their commands.
void ManPages_addMDSPages(ManPages &me);
/// Polynomials, the Legendre and Chebyshev series, M- and I-splines, and roots.
void ManPages_addFunctionTermsPages(ManPages &me);
