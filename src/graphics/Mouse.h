#pragma once
// Following a drag with the left mouse button in a drawing area: while the button is down, a click handler reads
// where the pointer is in world coordinates and draws its outline or cursor again (usually in XOR mode):
//     while (Graphics_mouseStillDown(g)) { Graphics_getMouseLocation(g, x, y); ... }
// Only instances on a drawing area follow the mouse.
#include "graphics/Graphics.h"

/// True while the left button is still down; the first call of a drag returns true at once, so that a quick click
/// counts as a drag. Each later call handles the waiting events (keys and clicks are dropped) and returns false once
/// the button has been released, which ends the drag. False at once on an instance without a drawing area.
bool Graphics_mouseStillDown(Graphics &me);
/// Where the pointer was at the latest mouse event, in world coordinates (the centre of its pixel); outside the
/// area while the drag holds the pointer, it is outside the window's range. Leaves x and y as they are on an
/// instance without a drawing area.
void Graphics_getMouseLocation(Graphics &me, double &x, double &y);
/// Follows the drag until the button is released, without using the positions.
void Graphics_waitMouseUp(Graphics &me);
