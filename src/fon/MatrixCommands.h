#pragma once

// The commands of matrices: creating them from a formula, reading and writing them as plain numbers, drawing and
// painting them, their queries and changes in place, and the conversions and casts that make new objects from them.

/// The fixed commands "Create Matrix..." and "Create simple Matrix..." of the "New" menu, in the submenu made just
/// before.
void lirbo_Matrix_addNewCommands();
/// "Read Matrix from raw text file..." and the hidden "Read Matrix from LVS AP file..." of the "Read" menu.
void lirbo_Matrix_addReadCommands();

/// The actions of Matrix alone: help, writing, the movie, drawing, the queries, the changes in place, and the
/// analyses, combinations and casts.
void lirbo_Matrix_addActions();
