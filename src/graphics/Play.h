#pragma once
// Drawing a recording again.
#include "graphics/Graphics.h"

/// Replays my recording onto `thee`, which may be me; thee records what it draws if its own recording is on, while
/// mine is off for the duration. Every record is checked against its argument count first; replay stops at a record
/// that is not valid, or whose operation this build cannot draw, with "Graphics_play: unknown opcode (%d)." and the
/// values that follow. An unknown colour code draws black and an unknown font code Helvetica.
void Graphics_play(Graphics &me, Graphics &thee);
