#pragma once

/// "Create IntensityTier..." in the New menu's tiers.
void lirbo_IntensityTier_addNewCommand();
/// The actions of selected IntensityTier objects (help, the tier queries, the point removals, adding points, the
/// formula and the pulses), and of an IntensityTier with a PointProcess or a Sound.
void lirbo_IntensityTier_addActions();
