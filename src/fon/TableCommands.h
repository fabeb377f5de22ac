#pragma once

// The commands of tables of texts: creating and reading them, the scatter plot, queries by column label, the
// statistics reports, changes of cells and structure, computed columns, and extraction and conversion.

/// "Create Table..." in the "New" menu, in the submenu made just before.
void lirbo_Table_addNewCommands();
/// "Read Table from table file...", "...from comma-separated file..." and "...from tab-separated file..." in the
/// "Read" menu.
void lirbo_Table_addReadCommands();
/// The actions of Table.
void lirbo_Table_addActions();
