#pragma once

// The recording and playing that lower libraries ask for (the manual's Record, Play and Copy buttons and its sound
// links): the latest recording, the latest sound read from a file, and which of them played last.

/// Installs the record, record-from-file (read a sound file and play it), play and publish-played procedures of
/// `sys/melder/Messages.h`. Start-up calls it once.
void Sound_installAudioHooks();
