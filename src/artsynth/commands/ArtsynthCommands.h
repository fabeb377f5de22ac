#pragma once

/// The "Articulatory synthesis" submenu of the New menu.
void lirbo_Artsynth_addNewCommands();
/// The actions of Art, Artword and Speaker, and of their combinations.
void lirbo_Artsynth_addActions();
