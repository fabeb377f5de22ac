#pragma once

// The commands of Permutation: creating one, its queries, changes in place, derived permutations and composition.

/// "Create Permutation..." in the "New" menu.
void lirbo_Permutation_addNewCommands();
void lirbo_Permutation_addActions();
