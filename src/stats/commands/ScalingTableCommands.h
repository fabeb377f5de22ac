#pragma once

// The table commands that the scaling library adds: norms, normalising, standardising and centring of tables in
// place, and the casts of a TableOfReal into the scaling classes.

#include "annotation/table/TableOfReal.h"

/// "Get table norm", the normalisations and standardisations, and the hidden "Test sorting..." for `klas`.
void lirbo_TableOfReal_addExtraCommands(const ClassRecord &klas);
/// The extra commands, the three centrings and the casts of a TableOfReal.
void lirbo_TableOfReal_addScalingActions();
