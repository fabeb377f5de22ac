#pragma once

// The registration of the multidimensional-scaling commands: the classes readable by name, the "Multidimensional
// scaling" pull-down of the New menu and the actions of the scaling classes.

/// Called by `lirbo_stats_init` at the end of its registration of commands, before its manual pages.
void lirbo_MDS_addCommands();
