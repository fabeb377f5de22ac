#pragma once

// The commands of the sound recorder: "Record mono Sound..." and "Record stereo Sound..." in the "New" menu, which
// open the one recorder window of the program, and "Sound input prefs..." in the "Preferences" menu.

/// "Record mono Sound..." and "Record stereo Sound...", at the top of the "New" menu.
void lirbo_Sound_addRecordCommands();
struct SoundRecorder;
/// The recorder window that these commands opened last, while it is open; else null.
SoundRecorder *lirbo_Sound_openRecorder();
/// "Sound input prefs...", which sets the buffer size of recorders opened later.
void lirbo_Sound_addInputPreferencesCommand();
