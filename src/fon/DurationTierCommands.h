#pragma once

/// "Create DurationTier..." in the New menu's tiers.
void lirbo_DurationTier_addNewCommand();
/// The actions of selected DurationTier objects: help, the tier queries and the target duration, the point
/// removals, adding points, the formula and the pulses.
void lirbo_DurationTier_addActions();
