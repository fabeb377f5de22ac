#pragma once

// The registration of the multidimensional-scaling commands: the "Multidimensional scaling" pull-down of the New menu
// and the actions of the scaling classes, each after those of the rest of the statistics library.

void lirbo_MDS_addFixedMenuCommands();
void lirbo_MDS_addActions();
