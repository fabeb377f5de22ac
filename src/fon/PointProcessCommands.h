#pragma once

/// "Create empty PointProcess..." and "Create Poisson process..." in the "Tiers" submenu of the "New" menu.
void lirbo_PointProcess_addNewCommands();
/// The actions of PointProcess, and of two PointProcesses together.
void lirbo_PointProcess_addActions();
/// The actions of a PointProcess with a Sound.
void lirbo_PointProcess_addPairActions();
