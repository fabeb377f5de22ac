/*
 * Returns fixed pixel sizes; nothing here asks the platform.
 */
#include "gui/GuiLook.h"

int GuiLook_getMenuBarHeight() {
    return 0;
}
int GuiLook_getScreenMargin() {
    return 20;
}
int GuiLook_getScrollBarWidth() {
    return 17;
}
int GuiLook_getPushButtonHeight() {
    return 17;
}
