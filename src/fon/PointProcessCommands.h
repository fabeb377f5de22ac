#pragma once

/// "Create empty PointProcess..." and "Create Poisson process..." in the "Tiers" submenu of the "New" menu.
void lirbo_PointProcess_addNewCommands();
/// The actions of PointProcess, and of PointProcess with a Sound.
void lirbo_PointProcess_addActions();
