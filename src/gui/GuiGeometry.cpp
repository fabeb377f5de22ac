/*
 * Keeps the tree of widget records and their native windows in step while widgets are managed,
 * unmanaged, laid out, resized and destroyed. The record holds the geometry, and
 * GuiWidget_moveNative hands it on to the window. Managing or unmanaging a child works upward: a
 * container parent computes its extent anew and passes the change to its own parent. A change of
 * size works downward, each child following its attachments. The managed flag has to be set before
 * layout or showing, because both pass over unmanaged children.
 */
#include "gui/GuiGeometry.h"
#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiMenu.h"
#include "gui/GuiReports.h"
#include "gui/GuiScrolledWindow.h"
#include "gui/GuiText.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "sys/melder/Error.h"

namespace {

// Such a body and its shell act as one: managing the body opens the shell, and unmanaging or
// destroying the body is forwarded to the shell.
bool isDialogBodyOfShell(const GuiWidget *me) {
    return me->isA(GuiWidget_dialogBodyClasses) && me->parent && me->parent->isA(xmShellWidgetClass);
}

// One step of the climb. GuiWidget_relayout calls this again for the parent, so the change goes up
// until it meets a shell, a missing parent or a parent that is neither a container nor a scrolled
// window.
void layOutOrScrollParent(GuiWidget *me) {
    GuiWidget *parent = me->parent;
    if (!parent || me->isA(xmShellWidgetClass))
        return;
    if (parent->isA(GuiWidget_containerClasses))
        GuiWidget_relayout(parent);
    else if (parent->isA(xmScrolledWindowWidgetClass))
        GuiScrolledWindow_update(parent);
}

// Shows a widget and then its managed descendants, without changing a managed flag. The recursion
// skips pulldown menus, which the assertion relies on.
void showNative(GuiWidget *me) {
    Melder_assert(me->widgetClass != xmPulldownMenuWidgetClass);
    if (me->inMenu) {
        GuiMenu_showEntry(me);
        return;
    }
    if (me->isA(xmCascadeButtonWidgetClass) && me->parent && me->parent->isA(xmMenuBarWidgetClass)) {
        // a title of a native menu bar: its menu is in the bar already
    } else if (me->isA(xmMenuBarWidgetClass) && me->shell && me->shell->menuBar == me) {
        me->shell->window->setMenuBarVisible(true);
    } else if (me->window) {
        me->window->show();
    }
    // An unmanaged child hides its whole subtree; that is shown when the child itself is managed.
    // Nested shells are opened on their own.
    for (GuiWidget *child = me->firstChild; child; child = child->nextSibling)
        if (child->managed && !child->isA(xmShellWidgetClass | xmPulldownMenuWidgetClass))
            showNative(child);
}

// The walk starts at the widget itself and ends at its nearest shell, so a dialog can be shown
// whatever the state of the window above it. Pulldown menus do not count as hidden ancestors.
bool ancestorsShown(GuiWidget *me) {
    for (GuiWidget *widget = me; widget; widget = widget->parent) {
        if (!widget->managed && !widget->isA(xmPulldownMenuWidgetClass))
            return false;
        if (widget->isA(xmShellWidgetClass))
            return true;
    }
    return true;
}

void forgetFocusText(GuiWidget *shell) {
    if (shell)
        shell->textFocus = nullptr;
}

// Attachments decide what a change does. With a width change of 20, a child attached left and
// right grows from 100 to 120, one attached only right moves 20 to the right, and one without a
// right attachment stays as it is. Height works the same way with top and bottom.
void resizeChild(GuiWidget *child, int widthChange, int heightChange, bool userResize) {
    const int oldX = child->x, oldY = child->y, oldWidth = child->width, oldHeight = child->height;
    if (child->rightAttachment) {
        if (child->leftAttachment)
            child->width += widthChange;
        else
            child->x += widthChange;
    }
    if (child->bottomAttachment) {
        if (child->topAttachment)
            child->height += heightChange;
        else
            child->y += heightChange;
    }
    child->width = std::max(child->width, 0);
    child->height = std::max(child->height, 0);
    // Taken after the clamping, so the descendants get the change that really happened: a child 30
    // wide with a change of -50 ends at 0 and passes on -30.
    const int childWidthChange = child->width - oldWidth, childHeightChange = child->height - oldHeight;
    // In a resize by the user the call below sets the native geometry itself and goes on even if
    // this child did not change.
    if (userResize) {
        GuiWidget_propagateShellResize(child, childWidthChange, childHeightChange);
        return;
    }
    if (child->x != oldX || child->y != oldY)
        GuiWidget_moveNative(child);
    // Not reached by a mere move, which is why the native window has been moved separately above.
    if (childWidthChange || childHeightChange)
        GuiWidget_resizeChildren(child, childWidthChange, childHeightChange);
}

void callResize(GuiWidget *me) {
    if (me->isA(xmDrawingAreaWidgetClass) && me->resize) {
        GuiCallbackScope scope;
        me->resize.function(me, nullptr);
    }
}

/// A dialog shell whose parent goes: it stands alone from now on, and so does its window.
void detachDialog(GuiWidget *shell) {
    GuiWidget *parent = shell->parent;
    if (shell->previousSibling)
        shell->previousSibling->nextSibling = shell->nextSibling;
    else if (parent)
        parent->firstChild = shell->nextSibling;
    if (shell->nextSibling)
        shell->nextSibling->previousSibling = shell->previousSibling;
    // Clears nextSibling as well, so a loop over the siblings must have read it before the call.
    shell->parent = shell->previousSibling = shell->nextSibling = nullptr;
    if (shell->window)
        shell->window->releaseFromOwner();
}

}  // namespace

void GuiWidget_manage(GuiWidget *me) {
    if (me->managed)
        return;
    // The bars come first, while the scrolled window is still unmanaged: ancestorsShown is false
    // for them, and they appear together with the scrolled window further down.
    if (me->isA(xmScrolledWindowWidgetClass)) {
        if (me->horizontalBar)
            GuiWidget_manage(me->horizontalBar);
        if (me->verticalBar)
            GuiWidget_manage(me->verticalBar);
    }
    // Must precede the layout, which leaves out unmanaged children and would reserve no room for
    // this one.
    me->managed = true;
    if (!me->isA(xmShellWidgetClass)) {
        if (me->parent && me->parent->isA(GuiWidget_containerClasses))
            GuiWidget_relayout(me->parent);
        if (me->isA(xmScrolledWindowWidgetClass))
            GuiScrolledWindow_update(me);
        if (me->parent && me->parent->isA(xmScrolledWindowWidgetClass))
            GuiScrolledWindow_update(me->parent);
    }
    // The shell's flag is set directly; showing the shell then reaches the body as its managed
    // child.
    if (isDialogBodyOfShell(me)) {
        // NOLINTNEXTLINE(clang-analyzer-core.NullDereference): a dialog body of a shell has a parent
        me->parent->managed = true;
        showNative(me->parent);
    } else if (me->inMenu) {
        if (!me->isA(xmPulldownMenuWidgetClass))
            showNative(me);
    } else if (ancestorsShown(me) && !me->isA(xmPulldownMenuWidgetClass)) {
        showNative(me);
    }
    // A text or list brings up the scrolled window around it. If that was unmanaged until now, the
    // text was not shown above and appears with it here.
    if (me->isA(xmTextWidgetClass | xmListWidgetClass) && me->parent && me->parent->isA(xmScrolledWindowWidgetClass))
        GuiWidget_manage(me->parent);
}

void GuiWidget_manageChildren(std::initializer_list<GuiWidget *> widgets) {
    for (GuiWidget *widget : widgets)
        GuiWidget_manage(widget);
}

// Descendants keep their managed flags, so that managing the widget again brings back the same
// ones; the exception is a dialog body, whose flag falls with its shell.
void GuiWidget_unmanage(GuiWidget *me) {
    if (!me->managed)
        return;
    if (me->inMenu) {
        if (!me->isA(xmPulldownMenuWidgetClass))
            GuiMenu_hideEntry(me);
    } else if (isDialogBodyOfShell(me)) {
        GuiWidget_unmanage(me->parent);
    } else if (me->isA(xmShellWidgetClass)) {
        forgetFocusText(me);
        if (me->window)
            me->window->hide();
        // Otherwise the next GuiWidget_manage of the body would return at once and the dialog
        // would not open again.
        if (me->firstChild && me->firstChild->isA(GuiWidget_dialogBodyClasses))
            me->firstChild->managed = false;
    } else if (me->isA(xmTextWidgetClass)) {
        if (me->window)
            me->window->hide();
        if (me->shell && me->shell->textFocus == me)
            me->shell->textFocus = nullptr;
    } else if (me->isA(xmLabelWidgetClass | xmPushButtonWidgetClass | xmScrollBarWidgetClass |
                       xmToggleButtonWidgetClass)) {
        if (me->window)
            me->window->hide();
    } else if (me->isA(xmCascadeButtonWidgetClass)) {
        if (me->window && !(me->parent && me->parent->isA(xmMenuBarWidgetClass)))
            me->window->hide();
    } else if (me->isA(xmMenuBarWidgetClass) && me->shell && me->shell->menuBar == me) {
        me->shell->window->setMenuBarVisible(false);  // a window may do without its menus
    }
    // Cleared before the layout, so that the parent no longer counts this widget.
    me->managed = false;
    layOutOrScrollParent(me);
}

void GuiWidget_unmanageChildren(std::initializer_list<GuiWidget *> widgets) {
    for (GuiWidget *widget : widgets)
        GuiWidget_unmanage(widget);
}

// Takes down the subtree first, then each link that the shell, the menus, the siblings and the
// parent hold to the widget, and hands the record to GuiWidget_bury last. A second call does
// nothing.
void GuiWidget_destroy(GuiWidget *me) {
    if (me->destroyed)
        return;
    // The shell destroys the body in its own child loop. By then the shell is marked destroyed, so
    // that second call passes this test and does the work.
    if (isDialogBodyOfShell(me) && me->parent->window && !me->parent->destroyed) {
        GuiWidget_destroy(me->parent);
        return;
    }
    me->destroyed = true;
    if (me->window)
        me->window->setListener(nullptr);  // nothing reaches the widget any more
    if (me->isA(xmShellWidgetClass))
        GuiWidget_unmanage(me);
    for (GuiWidget *child = me->firstChild, *next; child; child = next) {
        // Read now, because both branches clear the child's sibling links.
        next = child->nextSibling;
        if (child->isA(xmShellWidgetClass))
            detachDialog(child);  // its owner should have destroyed it first; it must not keep a freed parent
        else
            GuiWidget_destroy(child);
    }
    // The callback runs when the children are gone but the widget is still linked to its parent
    // and shell, so it can still reach them.
    if (me->destroy) {
        GuiCallbackScope scope;
        me->destroy.function(me, nullptr);
    }
    if (me->isA(xmPulldownMenuWidgetClass)) {
        GuiWidget *bar = me->parent;
        if (bar && bar->isA(xmMenuBarWidgetClass) && me->shell && me->shell->window && me->menu)
            me->shell->window->removeMenuFromBar(*me->menu);
        // The button may have been given another submenu since; only a link that still points here
        // is cleared.
        if (me->cascadeButton && me->cascadeButton->subMenu == me)
            me->cascadeButton->subMenu = nullptr;
        GuiMenu_freePulldownSlot(me);
    }
    // The shell outlives the widget and must not keep pointers to it.
    if (me->shell && me->shell != me) {
        GuiWidget *shell = me->shell;
        if (shell->defaultButton == me)
            shell->defaultButton = nullptr;
        if (shell->cancelButton == me)
            shell->cancelButton = nullptr;
        if (shell->textFocus == me)
            shell->textFocus = nullptr;
        if (shell->menuBar == me)
            shell->menuBar = nullptr;
    }
    if (me->isA(xmTextWidgetClass))
        GuiText_forget(me);
    if (me->isA(xmCascadeButtonWidgetClass) && me->subMenu && me->subMenu->cascadeButton == me)
        me->subMenu->cascadeButton = nullptr;
    // Unlink from the tree.
    if (GuiWidget *parent = me->parent) {
        if (me->previousSibling)
            me->previousSibling->nextSibling = me->nextSibling;
        else
            parent->firstChild = me->nextSibling;
        if (me->nextSibling)
            me->nextSibling->previousSibling = me->previousSibling;
        if (parent->isA(xmScrolledWindowWidgetClass)) {
            if (parent->workWidget == me) {
                // Cleared before the update, which would otherwise still find the departing work
                // widget.
                parent->workWidget = nullptr;
                GuiScrolledWindow_update(parent);
            }
            if (parent->horizontalBar == me)
                parent->horizontalBar = nullptr;
            if (parent->verticalBar == me)
                parent->verticalBar = nullptr;
            if (parent->clipWindow == me)
                parent->clipWindow = nullptr;
        }
        // A parent that is not the shell can hold default and cancel buttons of its own.
        if (parent->defaultButton == me)
            parent->defaultButton = nullptr;
        if (parent->cancelButton == me)
            parent->cancelButton = nullptr;
    }
    me->parent = me->previousSibling = me->nextSibling = nullptr;
    GuiWidget_bury(me);
}

void GuiWidget_setSensitive(GuiWidget *me, bool sensitive) {
    if (me->insensitive == !sensitive)
        return;
    me->insensitive = !sensitive;
    // Without a parent only the flag is recorded.
    if (!me->parent)
        return;
    if (me->isA(xmPulldownMenuWidgetClass)) {
        if (me->menu)
            me->menu->setEnabled(sensitive);
        // A menu and the button that opens it change together.
        if (me->cascadeButton)
            GuiWidget_setSensitive(me->cascadeButton, sensitive);
    } else if (me->inMenu) {
        if (me->entry)
            me->entry->setEnabled(sensitive);
    } else if (me->window) {
        me->window->setEnabled(sensitive);
    }
}

void GuiWidget_updateDisplay(GuiWidget *me) {
    GuiWidget *widget = me;
    while (widget && !widget->window)
        widget = widget->parent;
    if (widget)
        widget->window->repaintNow();
}

// A row-column places its managed children one after another; other classes only measure them. Two
// children of 50 by 20 and 40 by 20, both at 0, 0 in a horizontal row-column, land at x 2 and x 55
// (2 + 50 + 3), and the row-column becomes 97 by 24. Without managed children the size stays as it
// was.
void GuiWidget_relayout(GuiWidget *me) {
    int nextX = 2, nextY = 2, right = 0, bottom = 0;
    const bool rowColumn = me->isA(xmRowColumnWidgetClass);
    for (GuiWidget *child = me->firstChild; child; child = child->nextSibling) {
        if (!child->managed || child->isA(xmShellWidgetClass))
            continue;
        if (rowColumn) {
            // A position only grows: a child already further right or down stays there, even when
            // one before it has been unmanaged.
            child->x = std::max(child->x, nextX);
            child->y = std::max(child->y, nextY);
            nextX = child->x, nextY = child->y;
            if (me->orientation == XmHORIZONTAL)
                nextX += child->width + 3;
            else
                nextY += child->height + 1;
        }
        right = std::max(right, child->x + child->width);
        bottom = std::max(bottom, child->y + child->height);
        // These classes never shrink to their children, so a size set larger is kept; the others
        // fit the extent exactly.
        if (me->isA(xmShellWidgetClass | xmFormWidgetClass | xmBulletinBoardWidgetClass | xmMessageBoxWidgetClass)) {
            me->width = std::max(me->width, right);
            me->height = std::max(me->height, bottom);
        } else if (rowColumn) {
            me->width = right + 2;
            me->height = bottom + 2;
        } else {
            me->width = right;
            me->height = bottom;
        }
        if (rowColumn)
            GuiWidget_moveNative(child);
    }
    GuiWidget_moveNative(me);
    layOutOrScrollParent(me);
}

// Finds the widget whose window holds this one, and the offset from record to native coordinates.
// In a scrolled window, children other than the bars and the clip window itself sit in the clip
// window: with that at x 4, a child at x 10 gets dx -4 and native x 6.
GuiWidget *GuiWidget_nativeParent(GuiWidget *me, int &dx, int &dy) {
    dx = dy = 0;
    GuiWidget *parent = me->parent;
    if (parent && parent->isA(xmScrolledWindowWidgetClass) && parent->clipWindow && parent->clipWindow != me &&
        !me->isA(xmScrollBarWidgetClass)) {
        dx = -parent->clipWindow->x, dy = -parent->clipWindow->y;
        return parent->clipWindow;
    }
    while (parent && !parent->window)
        parent = parent->parent;  // a windowless widget (a native menu bar) holds nothing of its own
    return parent;
}

void GuiWidget_moveNative(GuiWidget *me) {
    if (!me->window)
        return;
    int dx, dy;
    GuiWidget_nativeParent(me, dx, dy);
    // The last argument is false only for a shell whose position has not been set.
    me->window->setGeometry(me->x + dx, me->y + dy, me->width, me->height,
                            !me->isA(xmShellWidgetClass) || me->positionSet);
}

// Expects the new size in the record already. Only forms, scrolled windows and shells pass the
// change on to children.
void GuiWidget_resizeChildren(GuiWidget *me, int widthChange, int heightChange) {
    if (!me->isA(xmShellWidgetClass) && me->window) {
        GuiWidget_moveNative(me);
        callResize(me);
    }
    if (me->isA(xmFormWidgetClass | xmScrolledWindowWidgetClass)) {
        for (GuiWidget *child : me->children())
            if (!child->isA(xmShellWidgetClass) && !child->destroyed)
                resizeChild(child, widthChange, heightChange, false);
    } else if (me->isA(xmShellWidgetClass)) {
        // Directly in a shell, forms and scrolled windows take the whole change, whatever their
        // attachments: a form of 400 by 300 with changes 50 and -20 becomes 450 by 280.
        for (GuiWidget *child : me->children())
            if (child->isA(xmFormWidgetClass | xmScrolledWindowWidgetClass) && !child->destroyed) {
                child->width = std::max(child->width + widthChange, 0);
                child->height = std::max(child->height + heightChange, 0);
                GuiWidget_resizeChildren(child, widthChange, heightChange);
            }
    }
}

// Unlike GuiWidget_resizeChildren, this descends through widgets of every class, and children of a
// shell follow their attachments too.
void GuiWidget_propagateShellResize(GuiWidget *me, int widthChange, int heightChange) {
    if (!me->isA(xmShellWidgetClass) && me->window) {
        GuiWidget_moveNative(me);
        callResize(me);
    }
    // Resize callbacks run between the children, so the destroyed flag is tested anew for each
    // child.
    for (GuiWidget *child : me->children())
        if (!child->isA(xmShellWidgetClass) && !child->destroyed)
            resizeChild(child, widthChange, heightChange, true);
    // Comes last, when the children have their new geometry.
    if (me->isA(xmScrolledWindowWidgetClass))
        GuiScrolledWindow_update(me);
}

// Leaves the managed flag alone and ignores widgets that are not shells.
void GuiShell_show(GuiWidget *me) {
    if (me->isA(xmShellWidgetClass) && me->window)
        me->window->show();
}

// Accepts any widget in the window, or null, which does nothing.
void GuiWindow_raise(GuiWidget *me) {
    GuiWidget *shell = me ? me->shell : nullptr;
    if (shell && shell->window)
        shell->window->raise();
}

GuiWidget *GuiWindow_createTopLevel() {
    return GuiWidget_createShell(nullptr, "Veridivov");
}

// Until the platform has started there is no screen to ask, so fixed measures stand in, here and
// for the height.
int GuiScreen_getWidth() {
    return Platform_isStarted() ? Platform_screenWidth() : 1024;
}
int GuiScreen_getHeight() {
    return Platform_isStarted() ? Platform_screenHeight() : 768;
}
int GuiScreen_getResolution(GuiWidget *) {
    return 72;
}
