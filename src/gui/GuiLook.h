#pragma once

// Pixel sizes that callers use to place widgets.

/// The menu bar lies above a window's client area, so content starts at 0.
int GuiLook_getMenuBarHeight();
/// Kept free at the bottom of the screen when editor windows are placed.
int GuiLook_getScreenMargin();
/// The thickness of scroll bars that callers place themselves.
int GuiLook_getScrollBarWidth();
/// The height of push buttons that callers place themselves.
int GuiLook_getPushButtonHeight();
