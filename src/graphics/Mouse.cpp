/*
 * Follows a drag by polling the drawing area behind a Graphics. A static flag tells the call that
 * starts a drag from those that continue it, so the calling loop has to run until it gets false
 * before another drag can begin.
 */
#include "graphics/Mouse.h"

#include "graphics/GraphicsScreen.h"
#include "platform/Application.h"

static PlatformControl *drawingAreaOf(Graphics &me) {
    auto *screen = me.screen ? dynamic_cast<GraphicsScreen *>(&me) : nullptr;
    return screen ? screen->drawingArea : nullptr;
}

bool Graphics_mouseStillDown(Graphics &me) {
    if (!drawingAreaOf(me))
        return false;
    static bool dragging = false;  // one drag at a time: the pointer is grabbed for it
    if (!dragging) {
        dragging = true;
        return Platform_dragStep(true);
    }
    if (Platform_dragStep(false))
        return true;
    // Left set, the next drag would skip its Platform_dragStep(true).
    dragging = false;
    return false;
}

void Graphics_getMouseLocation(Graphics &me, double &x, double &y) {
    PlatformControl *area = drawingAreaOf(me);
    if (!area)
        return;
    int xDC, yDC;
    area->lastMousePosition(xDC, yDC);
    Graphics_deviceToWorld(me, Graphics_toDevice(xDC), Graphics_toDevice(yDC), x, y);
}

void Graphics_waitMouseUp(Graphics &me) {
    double x = 0.0, y = 0.0;
    while (Graphics_mouseStillDown(me))
        Graphics_getMouseLocation(me, x, y);
}
