#pragma once

#include "sys/Thing.h"

/// The actions of selected BarkFilter, MelFilter and FormantFilter objects.
void lirbo_FilterBanks_addActions();
/// The filter-bank analyses of selected Sounds, after "To Cochleagram...", and of a Sound with a Pitch.
void lirbo_Sound_addFilterBankActions();

/// TableOfReal & Matrix "Copy columns into rows...": columns of the matrix into rows of the table, in place.
void lirbo_TableOfReal_addMatrixColumnsCommand();
