#pragma once

/// "Read TextTier from Xwaves..." in the Read menu, under "Read from special tier file...".
void lirbo_TextTier_addReadCommands();
/// The actions of selected TextTiers: help, the queries and point removals of every tier, adding points, the times
/// of points with a text, collecting into a TextGrid, and the conversions to a PointProcess and to tables.
void lirbo_TextTier_addActions();
