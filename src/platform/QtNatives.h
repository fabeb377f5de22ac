#pragma once

// What the controls and menus hold in the toolkit; only the implementation of this folder sees it.

#include "platform/Control.h"
#include "platform/Menu.h"

#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <memory>

struct PlatformControl::Native {
    PlatformControlKind kind;
    PlatformControl *owner = nullptr;
    PlatformControlListener *listener = nullptr;
    QPointer<QWidget> widget;  ///< the whole control; null once the toolkit has freed it
    QPointer<QWidget> client;  ///< where children go: the client area of a window, else the widget itself
    QPointer<QMenuBar> menuBar;
    QPointer<QToolButton> helpButton;
    int clientWidth = -1, clientHeight = -1;  ///< a window's client size as last set or reported
    long scrollMinimum = 0;
    /// Connections made with this as context end with the control.
    std::unique_ptr<QObject> relay = std::make_unique<QObject>();

    void layOutWindow();
};

struct PlatformMenu::Native {
    std::unique_ptr<QMenu> menu;
};

struct PlatformMenuEntry::Native {
    PlatformMenuEntryKind kind;
    std::unique_ptr<QAction> action;
    PlatformMenuListener *listener = nullptr;
};

/// The implementation's view of the shared state of the application.
namespace PlatformQt {
/// Puts a widget aside, hidden, to be freed at the next collection.
void discard(QWidget *widget);
/// Counts a modal dialog while it lives.
struct ModalScope {
    ModalScope();
    ~ModalScope();
};
}  // namespace PlatformQt
