#pragma once

// What a widget's native part reports, turned into the widget's callbacks (the layer's own view).

#include "gui/GuiWidget.h"
#include "platform/Control.h"
#include "platform/Menu.h"

struct GuiWidgetReports final : PlatformControlListener, PlatformMenuListener {
    explicit GuiWidgetReports(GuiWidget *widget) : me(widget) {}
    GuiWidget *me;

    void control_activated() override;
    void control_scrolled(PlatformScroll scroll, long value) override;
    void control_closeRequested() override;
    void control_resized(int width, int height) override;
    void control_activationChanged(bool active) override;
    void control_exposed() override;
    void control_mouseDown(int x, int y, int modifiers) override;
    bool control_wheel(int lines, bool horizontal) override;
    void menuEntry_chosen() override;
    void control_textChanged() override;
    void control_focusChanged(bool in) override;
    void control_selectionChanged() override;
    void control_doubleClicked() override;
};

/// The widget whose native control this is, or null.
GuiWidget *GuiWidget_ofControl(PlatformControl *control);
/// Records the native control of a widget (so that keys find it) and connects its reports.
void GuiWidget_attachControl(GuiWidget *me, std::unique_ptr<PlatformControl> control);
/// Counts the callbacks running, so that destroyed records are freed only outside them.
struct GuiCallbackScope {
    GuiCallbackScope();
    ~GuiCallbackScope();
};
bool GuiWidget_insideCallback();
/// Frees the records of destroyed widgets (outside callbacks only).
void GuiWidget_freeDestroyed();
/// Keeps a destroyed record until it can be freed.
void GuiWidget_bury(GuiWidget *me);
