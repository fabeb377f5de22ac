/*
 * Creates widgets in two steps: GuiWidget_makeRecord links a record into the tree with default
 * geometry, and GuiWidget_createNative then makes the platform control that its class needs. The
 * functions generated by CREATE do just these steps, while GuiWidget_create stores between them
 * the few resources that decide the kind of control. The parent's native part must exist first,
 * because controls are made inside it. Composite widgets such as message boxes create their
 * children through the same functions.
 */
#include "gui/GuiCreate.h"
#include "gui/GuiApp.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "gui/GuiReports.h"
#include "gui/GuiScrolledWindow.h"
#include "gui/GuiText.h"
#include "platform/Application.h"
#include "sys/melder/Error.h"

namespace {

// Carries the word "dialog" from GuiWidget_createDialogShell to GuiWidget_createNative, since the
// function for shells between them has no parameter for it.
bool theCreatingDialogShell = false;

/// Links a new record into the tree and gives it its default geometry.
void defaultGeometry(GuiWidget *me) {
    GuiWidget *parent = me->parent;
    const int parentWidth = parent ? parent->width : 0, parentHeight = parent ? parent->height : 0;
    auto buttonWidth = [me] {
        const int textWidth = GuiWidget_textWidth(me->name);
        // The two cases meet without a jump: a text of 30 or 31 pixels gives 41, one of 32 gives
        // 42.
        return textWidth > 30 ? textWidth + 10 : 41;
    };
    switch (me->widgetClass) {
    case xmDrawingAreaWidgetClass: me->x = 2, me->y = 2, me->width = 100, me->height = 100; break;
    case xmFormWidgetClass:
        me->width = parentWidth;
        // A form directly in a shell fills it; elsewhere it starts 10 high.
        me->height = parent && parent->isA(xmShellWidgetClass) ? parentHeight : 10;
        break;
    case xmLabelWidgetClass:
        me->x = 2, me->y = 2, me->width = GuiWidget_textWidth(me->name) + 10, me->height = 17;
        me->alignment = XmALIGNMENT_BEGINNING;
        break;
    case xmMenuBarWidgetClass: me->width = 10, me->height = 10; break;
    case xmPushButtonWidgetClass: me->x = 2, me->y = 2, me->width = buttonWidth(), me->height = 22; break;
    case xmRowColumnWidgetClass:
        me->width = 10, me->height = 10;
        me->orientation = XmVERTICAL;
        break;
    case xmScaleWidgetClass: me->width = 300, me->height = 25; break;
    case xmScrollBarWidgetClass: me->width = 16, me->height = 100; break;
    case xmSeparatorWidgetClass: me->width = parentWidth, me->height = 10; break;
    case xmShellWidgetClass:
        me->x = 20, me->y = 3, me->width = 30, me->height = 50;
        me->deleteResponse = XmDESTROY;
        break;
    case xmTextWidgetClass: me->x = 2, me->y = 2, me->width = 102, me->height = 17; break;
    case xmToggleButtonWidgetClass:
        me->x = 2, me->y = 2, me->width = GuiWidget_textWidth(me->name) + 25, me->height = 17;
        break;
    case xmCascadeButtonWidgetClass:
        if (parent && parent->rowColumnType == GuiRowColumn_menuBarOfButtons) {
            // The name is cut just after the first " -", before the width is measured: "File -x"
            // becomes "File -".
            if (auto cut = me->name.find(" -"); cut != std::string::npos)
                me->name.resize(cut + 2);
            me->x = 2, me->y = 2, me->width = buttonWidth(), me->height = 26;
        } else {
            me->width = parentWidth, me->height = parentHeight;
            // A cascade button outside a bar of buttons gets no control of its own;
            // GuiWidget_createNative skips it.
            me->windowless = true;
        }
        me->alignment = XmALIGNMENT_BEGINNING;
        break;
    default:  // bulletin boards, lists, message boxes, pulldown menus, scrolled windows
        me->width = parentWidth, me->height = parentHeight;
    }
    // Inside a scrolled window these values replace the ones of the class. A text gets a large
    // fixed size; other children leave 17 pixels free at the right and bottom, enough for a scroll
    // bar 16 wide.
    if (parent && parent->isA(xmScrolledWindowWidgetClass)) {
        me->x = me->y = 1;
        if (me->isA(xmTextWidgetClass))
            me->width = 3000, me->height = 30000;
        else
            me->width = parentWidth - 17, me->height = parentHeight - 17;
    }
    // A small parent can make the size negative: a scrolled window 10 wide gives 10 - 17 = -7,
    // which becomes 0.
    me->width = std::max(me->width, 0);
    me->height = std::max(me->height, 0);
}

std::unique_ptr<PlatformControl> makeControl(PlatformControlKind kind, GuiWidget *me) {
    int dx, dy;
    // The parent in the tree may have no window of its own. The nearest native one is used
    // instead, and dx and dy shift the position to its coordinates.
    GuiWidget *parent = GuiWidget_nativeParent(me, dx, dy);
    auto control = PlatformControl::create(kind, parent ? parent->window.get() : nullptr);
    // The last argument is false only for a shell whose position was not set.
    control->setGeometry(me->x + dx, me->y + dy, me->width, me->height,
                         !me->isA(xmShellWidgetClass) || me->positionSet);
    return control;
}

GuiWidget *createPushButtonIn(GuiWidget *parent, const char *name, int x, int y, int width) {
    GuiWidget *button = GuiWidget_createPushButton(parent, name);
    button->x = x, button->y = y, button->width = width;
    // The control was already made with the default geometry, so the new fields must be passed on
    // to it. The height stays the default 22.
    GuiWidget_moveNative(button);
    GuiWidget_manage(button);
    return button;
}

void callBoxList(GuiWidget *button, GuiCallbackList GuiWidget::*list) {
    // The box is looked up before its callbacks run. The list is given as a pointer to a member,
    // so that one function serves all three buttons.
    GuiWidget *box = button->parent;
    GuiCallbackList_call(box, box->*list, nullptr);
    // Help leaves the box open. The destroyed mark is tested because a callback may have destroyed
    // the box, which then must not be unmanaged.
    if (box->autoUnmanage && !box->destroyed && list != &GuiWidget::helpCallbacks)
        GuiWidget_unmanage(box);
}
void onOk(GuiWidget *button, void *, const GuiCallData *) {
    callBoxList(button, &GuiWidget::okCallbacks);
}
void onCancel(GuiWidget *button, void *, const GuiCallData *) {
    callBoxList(button, &GuiWidget::cancelCallbacks);
}
void onHelp(GuiWidget *button, void *, const GuiCallData *) {
    callBoxList(button, &GuiWidget::helpCallbacks);
}

}  // namespace

int GuiWidget_textWidth(std::string_view text) {
    // Before the toolkit starts there is no font to measure with, so each byte counts as 7 pixels:
    // "Cancel" gives 42.
    if (!Platform_isStarted())
        return int(7 * text.size());
    return PlatformControl::textWidth(Gui_textForDisplay(text));
}

int GuiWidget_buttonWidth(std::string_view text, uint32_t widgetClass, bool radio) {
    const bool toggle = widgetClass == xmToggleButtonWidgetClass;
    // Adds the same margins as the default geometry: "Cancel" is estimated at 52 as a push button
    // and 67 as a toggle button.
    if (!Platform_isStarted())
        return GuiWidget_textWidth(text) + (toggle ? 25 : 10);
    return PlatformControl::fittingWidth(!toggle ? PlatformControlKind::pushButton
                                         : radio ? PlatformControlKind::radioButton
                                                 : PlatformControlKind::checkBox,
                                         Gui_textForDisplay(text));
}

GuiWidget *GuiWidget_makeRecord(GuiWidget *parent, uint32_t widgetClass, std::string_view name) {
    auto me = new GuiWidget;
    me->widgetClass = widgetClass;
    me->parent = parent;
    me->name = name;
    if (parent) {
        // Must be known before the geometry is set below, because a menu entry has no place or
        // size of its own.
        me->inMenu = parent->isA(xmPulldownMenuWidgetClass);
        if (GuiWidget *last = parent->firstChild) {
            // New children go at the end, so that the list keeps the order of creation, which
            // searches and layouts follow.
            while (last->nextSibling)
                last = last->nextSibling;
            last->nextSibling = me;
            me->previousSibling = last;
        } else {
            parent->firstChild = me;
        }
    }
    // A shell is its own shell; every other widget inherits the one of its parent. Without a
    // parent it stays null, which callers have to test.
    me->shell = me->isA(xmShellWidgetClass) ? me : parent ? parent->shell : nullptr;
    if (!me->inMenu)
        defaultGeometry(me);
    // A dialog body is attached to all four edges of its shell, so that it follows when the shell
    // is resized.
    if (parent && parent->isA(xmShellWidgetClass) && me->isA(GuiWidget_dialogBodyClasses))
        me->leftAttachment = me->rightAttachment = me->topAttachment = me->bottomAttachment = XmATTACH_FORM;
    // Only this exact name is sent to the right edge.
    if (me->isA(xmCascadeButtonWidgetClass) && me->name == "Help")
        me->rightAttachment = XmATTACH_FORM;
    // A child counts as the scrolled content only once the clip window exists, and scroll bars
    // never do. A later child takes the place of an earlier one.
    if (parent && parent->isA(xmScrolledWindowWidgetClass) && parent->clipWindow && !me->isA(xmScrollBarWidgetClass))
        parent->workWidget = me;
    return me;
}

namespace {

void makePulldownMenu(GuiWidget *me) {
    me->menu = std::make_unique<PlatformMenu>();
    // Accelerators are found by going through the pulldown menus in their slots, so a menu without
    // one would not answer its keys.
    GuiMenu_takePulldownSlot(me);
}

/// A window's own menu bar goes above its client area; any other bar is a row of buttons.
void createMenuBar(GuiWidget *me) {
    GuiWidget *parent = me->parent;
    // Only the first bar of an ordinary window, outside a row column, becomes the window's own. It
    // gets no control here: its menus are added to the window one by one as they are created.
    if (me->shell && !me->shell->dialog && !me->shell->menuBar && !(parent && parent->isA(xmRowColumnWidgetClass))) {
        me->shell->menuBar = me;  // the shell's own bar, above its client area
    } else {
        // The class itself changes, so from here on the bar is treated as a row column. The type
        // set below makes defaultGeometry give its cascade buttons the size of real buttons.
        me->widgetClass = xmRowColumnWidgetClass;
        me->orientation = XmHORIZONTAL;
        me->rowColumnType = GuiRowColumn_menuBarOfButtons;
        GuiWidget_attachControl(me, makeControl(PlatformControlKind::container, me));
    }
}

/// A message box: its OK, Cancel and Help buttons and the text of its message.
void createMessageBox(GuiWidget *me) {
    // The container comes first, since the buttons and the label are made inside it.
    GuiWidget_attachControl(me, makeControl(PlatformControlKind::container, me));
    // The three buttons are 100 wide and stand 110 apart, which leaves gaps of 10 and ends the row
    // at 330.
    me->okButton = createPushButtonIn(me, "OK", 10, 105, 100);
    me->cancelButtonOfBox = createPushButtonIn(me, "Cancel", 120, 105, 100);
    me->helpButton = createPushButtonIn(me, "Help", 230, 105, 100);
    XtAddCallback(me->okButton, XmNactivateCallback, onOk, nullptr);
    XtAddCallback(me->cancelButtonOfBox, XmNactivateCallback, onCancel, nullptr);
    XtAddCallback(me->helpButton, XmNactivateCallback, onHelp, nullptr);
    // The message is plain text that the user reads, not edits: a label of the same place and size.
    me->messageText = GuiWidget_createLabel(me, "text");
    // The label starts at y = 2 by default, so a height of 100 ends it at 102, just above the
    // buttons at 105.
    me->messageText->width = 342, me->messageText->height = 100;
    GuiWidget_moveNative(me->messageText);
    GuiWidget_manage(me->messageText);
}

void createScrollBar(GuiWidget *me) {
    // The orientation must be settled before the control is made, because it picks the kind. The
    // name decides first, then an orientation set earlier, and horizontal is the fallback.
    if (me->name == "verticalScrollBar")
        me->orientation = XmVERTICAL;
    else if (!me->orientation)
        me->orientation = XmHORIZONTAL;
    GuiWidget_attachControl(me, makeControl(me->orientation == XmVERTICAL ? PlatformControlKind::verticalScrollBar
                                                                          : PlatformControlKind::horizontalScrollBar,
                                            me));
    // A slider as long as the whole range of 0 to 100 means that there is nothing to scroll yet.
    me->minimum = 0, me->maximum = 100, me->value = 0, me->sliderSize = 100;
    GuiScrollBar_updateNative(me);
}

}  // namespace

void GuiWidget_createNative(GuiWidget *me) {
    if (me->realised)
        return;
    // Set before any work, so that a second call for the same widget returns at once and makes no
    // second control.
    me->realised = true;
    GuiWidget *parent = me->parent;
    if (me->inMenu) {
        // A submenu needs a menu object at once, because its own entries will be put into it.
        if (me->isA(xmPulldownMenuWidgetClass))
            makePulldownMenu(me);
        return;  // an entry appears in its menu when managed
    }
    switch (me->widgetClass) {
    case xmBulletinBoardWidgetClass:
        GuiWidget_attachControl(me, makeControl(PlatformControlKind::framedContainer, me));
        break;
    case xmDrawingAreaWidgetClass:
        GuiWidget_attachControl(me, makeControl(PlatformControlKind::drawingArea, me));
        break;
    case xmFormWidgetClass:
    case xmRowColumnWidgetClass:
    case xmScrolledWindowWidgetClass:
        GuiWidget_attachControl(me, makeControl(PlatformControlKind::container, me));
        break;
    case xmLabelWidgetClass:
        GuiWidget_attachControl(me, makeControl(PlatformControlKind::label, me));
        me->window->setText(Gui_textForDisplay(me->name));
        me->window->setAlignment(me->alignment);
        break;
    case xmMenuBarWidgetClass: createMenuBar(me); break;
    case xmMessageBoxWidgetClass: createMessageBox(me); break;
    case xmPulldownMenuWidgetClass:
        makePulldownMenu(me);
        // Only a menu in the window's own bar is attached to the window. Under a bar of buttons,
        // the cascade button pops it up when pressed. A menu named Help is flagged, so that the
        // bar can treat it apart.
        if (parent && parent->isA(xmMenuBarWidgetClass) && me->shell && me->shell->menuBar == parent)
            me->shell->window->addMenuToBar(*me->menu, Gui_textForDisplay(me->name), me->name == "Help");
        break;
    case xmPushButtonWidgetClass:
        GuiWidget_attachControl(me, makeControl(PlatformControlKind::pushButton, me));
        me->window->setText(Gui_textForDisplay(me->name));
        break;
    case xmScaleWidgetClass:
        GuiWidget_attachControl(me, makeControl(PlatformControlKind::progressBar, me));
        me->window->setText(Gui_textForDisplay(me->name));
        break;
    case xmScrollBarWidgetClass: createScrollBar(me); break;
    case xmSeparatorWidgetClass: break;  // outside menus it shows nothing
    case xmShellWidgetClass:
        me->dialog = theCreatingDialogShell;
        GuiWidget_attachControl(
            me, makeControl(me->dialog ? PlatformControlKind::dialogWindow : PlatformControlKind::window, me));
        // The application name serves as title until another one is set.
        me->window->setText(Gui_textForDisplay(GuiApp_getApplicationName()));
        break;
    case xmToggleButtonWidgetClass: {
        // Either the parent or the toggle itself can ask for a radio button. Both settings must be
        // in place before this point, as the kind of control is chosen here.
        const bool radio = (parent && parent->radioBehavior) || me->indicatorType == XmONE_OF_MANY;
        GuiWidget_attachControl(
            me, makeControl(radio ? PlatformControlKind::radioButton : PlatformControlKind::checkBox, me));
        me->window->setText(Gui_textForDisplay(me->name));
        break;
    }
    case xmCascadeButtonWidgetClass:
        if (!me->windowless) {
            GuiWidget_attachControl(me, makeControl(PlatformControlKind::pushButton, me));
            me->window->setText(Gui_textForDisplay(me->name));
        }
        break;
    case xmListWidgetClass: GuiList_createNative(me); break;
    case xmTextWidgetClass: GuiText_createNative(me); break;
    default: break;
    }
    // Comes after the switch because the parts are placed inside the container that was attached
    // there.
    if (me->isA(xmScrolledWindowWidgetClass))
        GuiScrolledWindow_createParts(me);
}

// Makes a function that creates a widget with the defaults of its class. What must be known before
// the control exists can't be given this way; GuiWidget_create is there for that.
#define CREATE(function, widgetClass)                                                                                  \
    GuiWidget *function(GuiWidget *parent, std::string_view name) {                                                    \
        GuiWidget *me = GuiWidget_makeRecord(parent, widgetClass, name);                                               \
        GuiWidget_createNative(me);                                                                                    \
        return me;                                                                                                     \
    }
CREATE(GuiWidget_createBulletinBoard, xmBulletinBoardWidgetClass)
CREATE(GuiWidget_createCascadeButton, xmCascadeButtonWidgetClass)
CREATE(GuiWidget_createDrawingArea, xmDrawingAreaWidgetClass)
CREATE(GuiWidget_createForm, xmFormWidgetClass)
CREATE(GuiWidget_createLabel, xmLabelWidgetClass)
CREATE(GuiWidget_createList, xmListWidgetClass)
CREATE(GuiWidget_createMenuBar, xmMenuBarWidgetClass)
CREATE(GuiWidget_createMessageBox, xmMessageBoxWidgetClass)
CREATE(GuiWidget_createPulldownMenu, xmPulldownMenuWidgetClass)
CREATE(GuiWidget_createPushButton, xmPushButtonWidgetClass)
CREATE(GuiWidget_createRowColumn, xmRowColumnWidgetClass)
CREATE(GuiWidget_createScale, xmScaleWidgetClass)
CREATE(GuiWidget_createScrollBar, xmScrollBarWidgetClass)
CREATE(GuiWidget_createScrolledWindow, xmScrolledWindowWidgetClass)
CREATE(GuiWidget_createSeparator, xmSeparatorWidgetClass)
CREATE(GuiWidget_createShell, xmShellWidgetClass)
CREATE(GuiWidget_createToggleButton, xmToggleButtonWidgetClass)
#undef CREATE

GuiWidget *GuiWidget_createDialogShell(GuiWidget *parent, std::string_view name) {
    theCreatingDialogShell = true;
    GuiWidget *me = GuiWidget_createShell(parent, name);
    // Cleared straight after the shell is made, or the next ordinary shell would become a dialog
    // too.
    theCreatingDialogShell = false;
    return me;
}

GuiWidget *GuiWidget_createFormDialog(GuiWidget *parent, std::string_view name) {
    return GuiWidget_createForm(GuiWidget_createDialogShell(parent, name), name);
}

GuiWidget *GuiWidget_createMessageDialog(GuiWidget *parent, std::string_view name) {
    GuiWidget *shell = GuiWidget_createDialogShell(parent, name);
    // Closing the window only hides it, so that the same dialog can be shown again.
    shell->deleteResponse = XmUNMAP;
    // Counts on a dialog of 300 by 172, centred across and with a third of the spare height above
    // it. On a screen of 1920 by 1080 that gives x = 810 and y = 302.
    shell->x = (GuiScreen_getWidth() - 300) / 2;
    shell->y = (GuiScreen_getHeight() - 172) / 3;
    // Must be set before the move below, since a shell without it has no position of its own to
    // apply.
    shell->positionSet = true;
    GuiWidget_moveNative(shell);
    return GuiWidget_createMessageBox(shell, name);
}

GuiWidget *GuiWidget_create(std::string_view name, uint32_t widgetClass, GuiWidget *parent,
                            std::initializer_list<GuiArgument> resources) {
    GuiWidget *me = GuiWidget_makeRecord(parent, widgetClass, name);
    // These three resources shape the native control, so they are stored before it is made. The
    // assertions stop an indicator type or selection policy given to a class that has none.
    for (const GuiArgument &argument : resources) {
        if (argument.resource == XmNalignment) {
            me->alignment = int(argument.value.number);
        } else if (argument.resource == XmNindicatorType) {
            Melder_assert(me->widgetClass == xmToggleButtonWidgetClass);
            me->indicatorType = int(argument.value.number);
        } else if (argument.resource == XmNselectionPolicy) {
            Melder_assert(me->widgetClass == xmListWidgetClass);
            me->selectionPolicy = int(argument.value.number);
        }
    }
    GuiWidget_createNative(me);
    // The whole list is applied now that there is a control to show it, including the resources
    // already stored above.
    XtVaSetValues(me, resources);
    return me;
}

GuiWidget *GuiWidget_createManaged(std::string_view name, uint32_t widgetClass, GuiWidget *parent,
                                   std::initializer_list<GuiArgument> resources) {
    GuiWidget *me = GuiWidget_create(name, widgetClass, parent, resources);
    // Managed last, so that the widget first appears with its resources in place.
    GuiWidget_manage(me);
    return me;
}
