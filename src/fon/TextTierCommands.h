#pragma once

/// "Read TextTier from Xwaves..." in the Read menu, under "Read from special tier file...".
void lirbo_TextTier_addReadCommands();
/// The actions of selected TextTiers: help, adding points, the times of points with a text, collecting into a
/// TextGrid, and the conversion to a PointProcess.
void lirbo_TextTier_addActions();
