#pragma once

// The commands of the optimality-theory grammars.

/// The "Optimality Theory" submenu of the Objects window's New menu: the tutorial and the example grammars.
void lirbo_OT_addNewCommands();
/// The actions of selected OTGrammars, of OTHistory, of OTMultis, and of grammars with Strings, Distributions and
/// PairDistribution, in the order of their buttons.
void lirbo_OT_addActions();
