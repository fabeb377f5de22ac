#pragma once

// The commands of long sounds: opening a sound file as a long sound, playing parts of it, its sampling queries,
// extracting parts as sounds, writing it whole, by channel or in part to new sound files, and the buffer preference.

/// "Open long sound file..." in the "Read" menu, with Ctrl-L.
void lirbo_LongSound_addReadCommands();
/// "LongSound prefs..." in the "Preferences" menu.
void lirbo_LongSound_addPreferencesCommands();
/// The actions of LongSound.
void lirbo_LongSound_addActions();
