#pragma once

// The commands of discriminant analysis: the group ellipses, the queries on the functions, the groups and their
// tests, the extractions, and the classification of a TableOfReal or a Pattern.

/// The actions of a selected Discriminant and of a Discriminant with a Pattern, an SSCP, a Strings or a TableOfReal.
void lirbo_Discriminant_addActions();
/// "To Discriminant" of a Pattern with its Categories.
void lirbo_PatternAndCategories_addDiscriminantActions();
