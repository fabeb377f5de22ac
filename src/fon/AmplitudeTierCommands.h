#pragma once

/// "Create AmplitudeTier..." in the "Tiers" submenu of the "New" menu.
void lirbo_AmplitudeTier_addNewCommand();
/// The actions of AmplitudeTier.
void lirbo_AmplitudeTier_addActions();
/// The actions of an AmplitudeTier with a Sound.
void lirbo_AmplitudeTier_addPairActions();
