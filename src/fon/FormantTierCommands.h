#pragma once

/// "Create FormantTier..." in the New menu's tiers.
void lirbo_FormantTier_addNewCommand();
/// The actions of selected FormantTier objects: help, speckles, the tier queries and the value queries, the point
/// removals and adding a point.
void lirbo_FormantTier_addActions();
/// The actions of a FormantTier with a Sound ("Filter", "Filter (no scale)").
void lirbo_FormantTier_addPairActions();
