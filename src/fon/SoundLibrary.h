#pragma once

// The sound part of the phonetics commands: the recognisers of sound files, the audio preferences and hooks, and the
// commands of sounds and long sounds.

/// Registers, in this order: the recognisers of empty files, sound files (AIFF, AIFC, WAV, NeXT/Sun, NIST, read as
/// one channel), Sesam, Bell-Labs and Kay files; the preferences of playing and of long sounds; the hooks through
/// which the manual records and plays; the fixed commands of sounds in the "New", "Read", "Goodies" and
/// "Preferences" menus; the actions of LongSound, of Sound, and of the two together. The phonetics initialiser calls
/// it once, after the classes are known and before its own fixed commands.
void lirbo_Sound_registerCommands();
