#pragma once

// The commands of tables of real numbers: creating and reading them, drawing them as numbers, squares and lines,
// their queries, changes in place, sorting, extraction and conversion, and writing the spreadsheet file.

#include "sys/Thing.h"

/// The command set of TableOfReal, registered for `klas` (TableOfReal or a class derived from it) at the place where
/// it is called: writing, drawing, queries, changes, appending, extraction and conversion to Matrix, acting on every
/// selected object of that class as a TableOfReal. The column statistics are added for TableOfReal itself only.
void lirbo_addTableOfRealCommands(const ClassRecord &klas);

/// "Create TableOfReal..." in the "New" menu, in the submenu made just before.
void lirbo_TableOfReal_addNewCommands();
/// "Read TableOfReal from headerless spreadsheet file..." in the "Read" menu.
void lirbo_TableOfReal_addReadCommands();
/// "TableOfReal help", then the command set for TableOfReal.
void lirbo_TableOfReal_addActions();
