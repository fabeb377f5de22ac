#pragma once

// The commands of matrices: creating them from a formula, reading and writing them as plain numbers, drawing and
// painting them, their queries and changes in place, and the conversions and casts that make new objects from them.

#include "gui/Command.h"

/// The fixed commands "Create Matrix..." and "Create simple Matrix..." of the "New" menu, in the submenu made just
/// before.
void lirbo_Matrix_addNewCommands();
/// "Read Matrix from raw text file..." and the hidden "Read Matrix from LVS AP file..." of the "Read" menu.
void lirbo_Matrix_addReadCommands();

/// "To ParamCurve" of the two selected objects, Matrices or a Matrix and a Sound in either order: the upper one in
/// the list gives x (a Matrix its first row), the other y, over the overlap of their domains. One command for every row
/// that offers it.
CommandHandle lirbo_Matrix_toParamCurve();

/// The actions of Matrix alone: help, writing, the movie, drawing, the queries, the changes in place, and the
/// analyses, combinations and casts.
void lirbo_Matrix_addActions();
