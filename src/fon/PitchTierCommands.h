#pragma once

/// "Create PitchTier..." in the New menu's tiers.
void lirbo_PitchTier_addNewCommand();
/// The actions of selected PitchTier objects (writing, help, drawing, the tier and statistics queries, the point
/// removals and changes, stylization and interpolation, the pulses), and of a PitchTier with a PointProcess.
void lirbo_PitchTier_addActions();
