#pragma once

// The commands of Index and StringsIndex: class and label queries, extraction, and conversion to a Permutation or
// a Strings.

#include "sys/Thing.h"

/// StringsIndex's shared and own commands and Index's, in the order of the menus.
void lirbo_Index_addActions();
