/*
 * Sets and reads widget properties by resource number, and connects callbacks by resource number.
 * Setting runs in two stages: each argument is offered to a chain of group setters that store it
 * in the record and partly show it at once, and when all are stored, GuiWidget_setResources does
 * the shared work of placing, moving, resizing children and refreshing a scroll bar. Reading
 * answers from the record or, for some list properties, from the native list. Callbacks are
 * wrapped with their closure and put in a single slot or a list of fixed length. An unknown number
 * flushes a message and ends the call.
 */
#include "gui/GuiResource.h"

#include <array>

namespace {

// Indexed by resource number, so the strings must stand in exactly the order of the XmN constants.
// A string too many does not compile, but one too few goes unnoticed: the names after the gap
// shift and the last element becomes null.
constexpr std::array<const char *, XmNend + 1> theNames = {
    "XmNnull",
    "XmNaccelerator",
    "XmNaccelerators",
    "XmNacceleratorText",
    "XmNactivateCallback",
    "XmNadjustLast",
    "XmNadjustMargin",
    "XmNalignment",
    "XmNallowOverlap",
    "XmNallowShellResize",
    "XmNancestorSensitive",
    "XmNargc",
    "XmNargv",
    "XmNarmCallback",
    "XmNarmColor",
    "XmNarmPixmap",
    "XmNautomaticSelection",
    "XmNautoShowCursorPosition",
    "XmNautoUnmanage",
    "XmNbackground",
    "XmNbackgroundPixmap",
    "XmNbaseHeight",
    "XmNbaseWidth",
    "XmNblinkRate",
    "XmNborderColor",
    "XmNborderPixmap",
    "XmNborderWidth",
    "XmNbottomAttachment",
    "XmNbottomOffset",
    "XmNbottomPosition",
    "XmNbottomShadowColor",
    "XmNbottomShadowPixmap",
    "XmNbottomWidget",
    "XmNbrowseSelectionCallback",
    "XmNbuttonFontList",
    "XmNcancelButton",
    "XmNcancelCallback",
    "XmNcancelLabelString",
    "XmNcascadePixmap",
    "XmNcascadingCallback",
    "XmNchildren",
    "XmNclipWindow",
    "XmNcolormap",
    "XmNcolumns",
    "XmNcreatePopupChildProc",
    "XmNcursorPosition",
    "XmNcursorPositionVisible",
    "XmNdecimalPoints",
    "XmNdecrementCallback",
    "XmNdefaultActionCallback",
    "XmNdefaultButton",
    "XmNdefaultButtonType",
    "XmNdefaultButtonShadowThickness",
    "XmNdefaultFontList",
    "XmNdefaultPosition",
    "XmNdeleteResponse",
    "XmNdepth",
    "XmNdestroyCallback",
    "XmNdialogStyle",
    "XmNdialogTitle",
    "XmNdialogType",
    "XmNdisarmCallback",
    "XmNdragCallback",
    "XmNeditable",
    "XmNeditMode",
    "XmNentryAlignment",
    "XmNentryBorder",
    "XmNentryCallback",
    "XmNentryClass",
    "XmNexposeCallback",
    "XmNextendedSelectionCallback",
    "XmNfillOnArm",
    "XmNfillOnSelect",
    "XmNfocusCallback",
    "XmNfontList",
    "XmNforeground",
    "XmNfractionBase",
    "XmNgainPrimaryCallback",
    "XmNgeometry",
    "XmNheight",
    "XmNheightInc",
    "XmNhelpCallback",
    "XmNhelpLabelString",
    "XmNhighlightColor",
    "XmNhighlightOnEnter",
    "XmNhighlightPixmap",
    "XmNhighlightThickness",
    "XmNhorizontalScrollBar",
    "XmNhorizontalSpacing",
    "XmNiconic",
    "XmNiconMask",
    "XmNiconName",
    "XmNiconNameEncoding",
    "XmNiconPixmap",
    "XmNiconWindow",
    "XmNiconX",
    "XmNiconY",
    "XmNincrement",
    "XmNincrementCallback",
    "XmNindicatorOn",
    "XmNindicatorSize",
    "XmNindicatorType",
    "XmNinitialDelay",
    "XmNinitialResourcesPersistent",
    "XmNinitialState",
    "XmNinput",
    "XmNinputCallback",
    "XmNinsertPosition",
    "XmNisAligned",
    "XmNisHomogeneous",
    "XmNitemCount",
    "XmNitems",
    "XmNkeyboardFocusPolicy",
    "XmNlabelFontList",
    "XmNlabelInsensitivePixmap",
    "XmNlabelPixmap",
    "XmNlabelString",
    "XmNlabelType",
    "XmNleftAttachment",
    "XmNleftOffset",
    "XmNleftPosition",
    "XmNleftWidget",
    "XmNlistMarginHeight",
    "XmNlistMarginWidth",
    "XmNlistSizePolicy",
    "XmNlistSpacing",
    "XmNlosePrimaryCallback",
    "XmNlosingFocusCallback",
    "XmNmapCallback",
    "XmNmappedWhenManaged",
    "XmNmappingDelay",
    "XmNmarginBottom",
    "XmNmarginHeight",
    "XmNmarginLeft",
    "XmNmarginRight",
    "XmNmarginTop",
    "XmNmarginWidth",
    "XmNmaxAspectX",
    "XmNmaxAspectY",
    "XmNmaxHeight",
    "XmNmaximum",
    "XmNmaxLength",
    "XmNmaxWidth",
    "XmNmenuAccelerator",
    "XmNmenuHelpWidget",
    "XmNmenuHistory",
    "XmNmessageAlignment",
    "XmNmessageString",
    "XmNminAspectX",
    "XmNminAspectY",
    "XmNminHeight",
    "XmNminimizeButtons",
    "XmNminimum",
    "XmNminWidth",
    "XmNmnemonic",
    "XmNmnemonicCharSet",
    "XmNmodifyVerifyCallback",
    "XmNmotionVerifyCallback",
    "XmNmoveCallback",
    "XmNmultiClick",
    "XmNmultipleSelectionCallback",
    "XmNmwmDecorations",
    "XmNmwmFunctions",
    "XmNmwmInputMode",
    "XmNmwmMenu",
    "XmNnavigationType",
    "XmNnoResize",
    "XmNnumChildren",
    "XmNnumColumns",
    "XmNokCallback",
    "XmNokLabelString",
    "XmNorientation",
    "XmNoverrideRedirect",
    "XmNpacking",
    "XmNpageDecrementCallback",
    "XmNpageIncrement",
    "XmNpageIncrementCallback",
    "XmNpendingDelete",
    "XmNpopdownCallback",
    "XmNpopupCallback",
    "XmNpopupEnabled",
    "XmNprocessingDirection",
    "XmNpushButtonEnabled",
    "XmNradioAlwaysOne",
    "XmNradioBehavior",
    "XmNrecomputeSize",
    "XmNrepeatDelay",
    "XmNresizable",
    "XmNresizeCallback",
    "XmNresizeHeight",
    "XmNresizePolicy",
    "XmNresizeWidth",
    "XmNrightAttachment",
    "XmNrightOffset",
    "XmNrightPosition",
    "XmNrightWidget",
    "XmNrowColumnType",
    "XmNrows",
    "XmNrubberPositioning",
    "XmNsaveUnder",
    "XmNscaleHeight",
    "XmNscaleMultiple",
    "XmNscaleWidth",
    "XmNscreen",
    "XmNscrollBarDisplayPolicy",
    "XmNscrollBarPlacement",
    "XmNscrolledWindowMarginHeight",
    "XmNscrolledWindowMarginWidth",
    "XmNscrollHorizontal",
    "XmNscrollingPolicy",
    "XmNscrollLeftSide",
    "XmNscrollTopSide",
    "XmNscrollVertical",
    "XmNselectColor",
    "XmNselectedItemCount",
    "XmNselectedItems",
    "XmNselectInsensitivePixmap",
    "XmNselectionArray",
    "XmNselectionArrayCount",
    "XmNselectionPolicy",
    "XmNselectPixmap",
    "XmNselectThreshold",
    "XmNsensitive",
    "XmNset",
    "XmNshadowThickness",
    "XmNshadowType",
    "XmNshowArrows",
    "XmNshowAsDefault",
    "XmNshowValue",
    "XmNsingleSelectionCallback",
    "XmNsliderSize",
    "XmNsource",
    "XmNspacing",
    "XmNstringDirection",
    "XmNsubMenuId",
    "XmNsymbolPixmap",
    "XmNtextFontList",
    "XmNtextTranslations",
    "XmNtitle",
    "XmNtitleEncoding",
    "XmNtitleString",
    "XmNtoBottomCallback",
    "XmNtopAttachment",
    "XmNtopCharacter",
    "XmNtopItemPosition",
    "XmNtopOffset",
    "XmNtopPosition",
    "XmNtopShadowColor",
    "XmNtopShadowPixmap",
    "XmNtopWidget",
    "XmNtoTopCallback",
    "XmNtransient",
    "XmNtransientFor",
    "XmNtranslations",
    "XmNtraversalOn",
    "XmNtroughColor",
    "XmNunmapCallback",
    "XmNuserData",
    "XmNvalue",
    "XmNvalueChangedCallback",
    "XmNverifyBell",
    "XmNverticalScrollBar",
    "XmNverticalSpacing",
    "XmNvisibleItemCount",
    "XmNvisibleWhenOff",
    "XmNvisual",
    "XmNvisualPolicy",
    "XmNwaitForWm",
    "XmNwidth",
    "XmNwidthInc",
    "XmNwindowGroup",
    "XmNwinGravity",
    "XmNwmTimeout",
    "XmNwordWrap",
    "XmNworkWindow",
    "XmNx",
    "XmNy",
    "XmNend",
};

}  // namespace

/// The name of a resource, such as "XmNbackground"; null outside 0 to 277.
static const char *GuiResource_name(int resource) {
    return resource >= 0 && resource <= XmNend ? theNames[resource] : nullptr;
}

#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiMenu.h"
#include "gui/GuiScrolledWindow.h"
#include "gui/GuiText.h"
#include "gui/GuiWidget.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "platform/Menu.h"

#include "sys/melder/Error.h"
#include <algorithm>

// Pastes the class name into the constant, so MEMBER(me, Form) compares with xmFormWidgetClass.
// This is a test for equality with one class, and the forms for two and three classes evaluate
// their widget argument more than once.
#define MEMBER(me, Class) ((me)->widgetClass == xm##Class##WidgetClass)
#define MEMBER2(me, Class1, Class2) (MEMBER(me, Class1) || MEMBER(me, Class2))
#define MEMBER3(me, Class1, Class2, Class3) (MEMBER(me, Class1) || MEMBER(me, Class2) || MEMBER(me, Class3))

namespace {

long number(const GuiArgument &argument) {
    // A value of the wrong kind is a programming error and stops here, before a meaningless field
    // is read.
    Melder_assert(argument.value.kind == GuiValue::Kind::number);
    return argument.value.number;
}

GuiWidget *widget(const GuiArgument &argument) {
    // A plain 0 in the argument list counts as a number, so it is let through here as the way to
    // name no widget.
    Melder_assert(argument.value.kind == GuiValue::Kind::widget ||
                  (argument.value.kind == GuiValue::Kind::number && argument.value.number == 0));
    return argument.value.widget;
}

const std::string &text(const GuiArgument &argument) {
    Melder_assert(argument.value.kind == GuiValue::Kind::text);
    // The reference points into the argument and is valid no longer than the argument is.
    return argument.value.text;
}

void setLabelText(GuiWidget *me, const std::string &label) {
    // Stored first, because the text of a menu entry is built from the name and the key together,
    // and because XtVaGetValues answers label queries from it.
    me->name = label;
    if (me->inMenu) {
        if (me->entry)
            me->entry->setText(Gui_textForDisplay(GuiMenu_entryText(me)));
        return;
    }
    // Without a window of its own the widget keeps just the new name.
    if (me->windowless || !me->window)
        return;
    if (MEMBER(me, Label)) {
        // A label grows to its text plus 10 pixels but never shrinks: at width 50, a text of 70
        // pixels makes it 80, and one of 30 leaves it at 50. Only the record changes here;
        // GuiWidget_setResources notices the new width and moves the native window.
        const int wanted = GuiWidget_textWidth(label) + 10;
        if (me->width < wanted)
            me->width = wanted;
    }
    me->window->setText(Gui_textForDisplay(label));
}

int shellHeightLimit() {
    // The whole window, with its frame and title, must fit on the screen.
    constexpr int frameAndTitle = 15 + 30;
    // On a screen 1080 pixels high this gives 1080 - 45 = 1035.
    return GuiScreen_getHeight() - frameAndTitle;
}

/// What the resources of one `XtVaSetValues` call changed, for the steps after them.
struct ResourceChanges {
    // A change of size has no flag, because GuiWidget_setResources finds it by comparing the size
    // before and after.
    bool attachments = false, moved = false, scrollBar = false;
};

/// The place and size of the widget, and how it is attached to its parent. False for a resource of another kind.
bool setPlacementResource(GuiWidget *me, const GuiArgument &argument, ResourceChanges &changes) {
    // Sides and offsets are only stored and flagged here. The place that follows from them depends
    // on all sides together, so it is computed once, after the last argument.
    switch (argument.resource) {
    case XmNbottomAttachment: me->bottomAttachment = int(number(argument)), changes.attachments = true; break;
    case XmNbottomOffset: me->bottomOffset = int(number(argument)), changes.attachments = true; break;
    case XmNleftAttachment: me->leftAttachment = int(number(argument)), changes.attachments = true; break;
    case XmNleftOffset: me->leftOffset = int(number(argument)), changes.attachments = true; break;
    case XmNrightAttachment: me->rightAttachment = int(number(argument)), changes.attachments = true; break;
    case XmNrightOffset: me->rightOffset = int(number(argument)), changes.attachments = true; break;
    case XmNtopAttachment: me->topAttachment = int(number(argument)), changes.attachments = true; break;
    case XmNtopOffset: me->topOffset = int(number(argument)), changes.attachments = true; break;
    case XmNcolumns:
        Melder_assert(MEMBER(me, Text));
        // Nine pixels a column and 4 extra: 40 columns make 364 pixels.
        me->width = int(number(argument)) * 9 + 4;
        break;
    case XmNheight:
        // Negative heights become 0, and a shell is cut to the screen: 2000 pixels on a screen
        // 1080 high become 1035.
        me->height = int(std::max(number(argument), 0L));
        if (MEMBER(me, Shell))
            me->height = std::min(me->height, shellHeightLimit());
        break;
    case XmNscaleHeight: Melder_assert(MEMBER(me, Scale)), me->height = int(std::max(number(argument), 0L)); break;
    case XmNscaleWidth: Melder_assert(MEMBER(me, Scale)), me->width = int(std::max(number(argument), 0L)); break;
    case XmNvisibleItemCount:
        Melder_assert(MEMBER(me, List));
        me->visibleItemCount = int(number(argument));
        // In a scrolled window the count sizes that window, not the list directly: 10 items need
        // 10 * 15 + 16 = 166 pixels, so a window 100 high grows by 66.
        if (me->parent && MEMBER(me->parent, ScrolledWindow)) {
            const int heightChange = me->visibleItemCount * 15 + 16 - me->parent->height;
            // The parent is moved and its children resized right here, since the steps after the
            // last argument look only at the size of the widget being set. The new height must be
            // in the record before GuiWidget_moveNative reads it.
            me->parent->height += heightChange;
            GuiWidget_moveNative(me->parent);
            GuiWidget_resizeChildren(me->parent, 0, heightChange);
        } else {
            me->height = me->visibleItemCount * 15;
        }
        break;
    case XmNwidth: me->width = int(std::max(number(argument), 0L)); break;
    case XmNx:
        me->x = int(number(argument)), changes.moved = true;
        me->positionSet = true;
        break;
    case XmNy:
        me->y = int(number(argument)), changes.moved = true;
        me->positionSet = true;
        break;
    // False only means that this group does not know the resource; setResource then tries the next
    // group.
    default: return false;
    }
    return true;
}

/// The buttons, title and message of a dialog or message box. False for a resource of another kind.
bool setDialogResource(GuiWidget *me, const GuiArgument &argument) {
    const int resource = argument.resource;
    switch (resource) {
    case XmNautoUnmanage: me->autoUnmanage = number(argument) != 0; break;
    case XmNcancelButton:
        Melder_assert(MEMBER3(me, Form, BulletinBoard, MessageBox));
        me->cancelButton = widget(argument);
        // The shell keeps its own copy of the button, so both records have to change together. The
        // same holds for the default button, the dialog style and the dialog type below.
        if (me->shell)
            me->shell->cancelButton = me->cancelButton;
        break;
    case XmNcancelLabelString:
    case XmNhelpLabelString:
    case XmNokLabelString: {
        Melder_assert(MEMBER(me, MessageBox));
        // The label belongs to one of the box's own buttons, so it is that button's name that
        // changes, not the name of the box.
        GuiWidget *button = resource == XmNcancelLabelString ? me->cancelButtonOfBox
                            : resource == XmNhelpLabelString ? me->helpButton
                                                             : me->okButton;
        setLabelText(button, text(argument));
        break;
    }
    case XmNdefaultButton: {
        Melder_assert(MEMBER3(me, Form, BulletinBoard, MessageBox));
        GuiWidget *button = widget(argument);
        // Null is accepted and leaves the dialog without a default button; any other widget has to
        // be a push button.
        Melder_assert(!button || MEMBER(button, PushButton));
        me->defaultButton = button;
        if (me->shell)
            me->shell->defaultButton = button;
        break;
    }
    case XmNdeleteResponse:
        Melder_assert(MEMBER(me, Shell));
        me->deleteResponse = int(number(argument));
        break;
    case XmNdialogStyle:
        Melder_assert(MEMBER3(me, Form, BulletinBoard, MessageBox));
        me->dialogStyle = int(number(argument));
        if (me->shell)
            me->shell->dialogStyle = me->dialogStyle;
        break;
    case XmNdialogType:
        Melder_assert(MEMBER(me, MessageBox));
        me->dialogType = int(number(argument));
        if (me->shell)
            me->shell->dialogType = me->dialogType;
        break;
    case XmNdialogTitle:
        Melder_assert(MEMBER3(me, Form, BulletinBoard, MessageBox));
        // The title is not kept in a record but goes straight to the shell's window, so it takes
        // effect only when that window exists.
        if (me->shell && me->shell->window)
            me->shell->window->setText(Gui_textForDisplay(text(argument)));
        break;
    case XmNmessageString:
        Melder_assert(MEMBER(me, MessageBox));
        // Like the title, the message goes directly to a native window, here that of the box's
        // message widget.
        if (me->messageText && me->messageText->window)
            me->messageText->window->setText(Gui_textForDisplay(text(argument)));
        break;
    default: return false;
    }
    return true;
}

/// The range, position and steps of a scroll bar, a scale or a list. False for a resource of another kind.
bool setRangeResource(GuiWidget *me, const GuiArgument &argument, ResourceChanges &changes) {
    const int resource = argument.resource;
    switch (resource) {
    case XmNhorizontalScrollBar:
    case XmNverticalScrollBar:
        Melder_assert(MEMBER(me, ScrolledWindow));
        // The orientation tells which of the two bars the given widget replaces.
        GuiScrolledWindow_replaceBar(me, widget(argument),
                                     resource == XmNhorizontalScrollBar ? XmHORIZONTAL : XmVERTICAL);
        break;
    // The two steps do not ask for a refresh of the native bar: GuiScrollBar_onScroll reads them
    // from the record whenever the user moves by a line or page.
    case XmNincrement:
        Melder_assert(MEMBER(me, ScrollBar));
        me->increment = number(argument);
        break;
    case XmNpageIncrement:
        Melder_assert(MEMBER(me, ScrollBar));
        me->pageIncrement = number(argument);
        break;
    // Range, value and slider size only raise a flag. A call that changes several of them shows
    // the bar once, with the final values, so a half-changed set such as a new maximum with the
    // old value is never shown.
    case XmNmaximum: me->maximum = number(argument), changes.scrollBar = true; break;
    case XmNminimum: me->minimum = number(argument), changes.scrollBar = true; break;
    case XmNvalue:
        me->value = number(argument), changes.scrollBar = true;
        // A scale is not covered by the refresh after the last argument, so its bar is set here,
        // cut to 0 to 1000 while the record keeps the full value.
        if (MEMBER(me, Scale) && me->window)
            me->window->setProgress(int(std::clamp(me->value, 0L, 1000L)));
        break;
    case XmNsliderSize:
        Melder_assert(MEMBER(me, ScrollBar));
        me->sliderSize = number(argument), changes.scrollBar = true;
        break;
    case XmNtopItemPosition:
        Melder_assert(MEMBER(me, List));
        // Positions count from 1 here as well; GuiList_setTopPos turns them into native indices.
        GuiList_setTopPos(me, int(number(argument)));
        break;
    default: return false;
    }
    return true;
}

/// The texts that a widget shows, and whether they can be edited. False for a resource of another kind.
bool setTextResource(GuiWidget *me, const GuiArgument &argument) {
    switch (argument.resource) {
    case XmNaccelerator:
        Melder_assert(MEMBER(me, PushButton));
        // Outside a menu the resource is accepted without effect. Inside one,
        // GuiMenu_setAccelerator also rewrites the text of the entry.
        if (me->inMenu)
            GuiMenu_setAccelerator(me, text(argument));
        break;
    // Accepted after the class check but without effect: what a menu shows of a key is derived
    // from the accelerator itself.
    case XmNacceleratorText: Melder_assert(MEMBER(me, PushButton)); break;
    case XmNalignment:
        me->alignment = int(number(argument));
        if (me->window)
            me->window->setAlignment(me->alignment);
        break;
    case XmNeditable:
        Melder_assert(MEMBER(me, Text));
        me->editable = number(argument) != 0;
        break;
    case XmNiconName: Melder_assert(MEMBER(me, Shell)); break;
    case XmNlabelString:
        Melder_assert(MEMBER3(me, Label, PushButton, CascadeButton));
        setLabelText(me, text(argument));
        break;
    case XmNtitle:
        Melder_assert(MEMBER(me, Shell));
        if (me->window)
            me->window->setText(Gui_textForDisplay(text(argument)));
        break;
    case XmNtitleString:
        Melder_assert(MEMBER(me, Scale));
        // Unlike the title of a shell, that of a scale is kept as its name, from which a later
        // query answers.
        me->name = text(argument);
        if (me->window)
            me->window->setText(Gui_textForDisplay(me->name));
        break;
    case XmNwordWrap:
        Melder_assert(MEMBER(me, Text));
        GuiText_setWordWrap(me, number(argument) != 0);
        break;
    default: return false;
    }
    return true;
}

/// How a row-column, list, toggle or cascade button behaves and what it holds. False for a resource of another kind.
bool setStructureResource(GuiWidget *me, const GuiArgument &argument) {
    switch (argument.resource) {
    case XmNentryAlignment: Melder_assert(MEMBER(me, RowColumn)); break;
    case XmNorientation:
        Melder_assert(MEMBER3(me, RowColumn, ScrollBar, Scale));
        me->orientation = int(number(argument));
        break;
    case XmNpacking: Melder_assert(MEMBER(me, RowColumn)), me->packing = int(number(argument)); break;
    case XmNradioBehavior: Melder_assert(MEMBER(me, RowColumn)), me->radioBehavior = number(argument) != 0; break;
    case XmNrowColumnType: Melder_assert(MEMBER(me, RowColumn)), me->rowColumnType = int(number(argument)); break;
    // Only the record changes: the native list was made for one or for several selected items when
    // it was created.
    case XmNselectionPolicy: Melder_assert(MEMBER(me, List)), me->selectionPolicy = int(number(argument)); break;
    case XmNset:
        Melder_assert(MEMBER(me, ToggleButton));
        // Sets the state without calling the value-changed list; GuiToggle_setState with
        // notification does that. When there is neither entry nor window yet, the stored state
        // waits in the record.
        me->set = number(argument) != 0;
        if (me->entry)
            me->entry->setChecked(me->set);
        else if (me->window)
            me->window->setChecked(me->set);
        break;
    case XmNsubMenuId: {
        Melder_assert(MEMBER(me, CascadeButton));
        // Menu and button point at each other, so both links are set together. Null is accepted
        // and links no menu.
        me->subMenu = widget(argument);
        if (me->subMenu)
            me->subMenu->cascadeButton = me;
        break;
    }
    default: return false;
    }
    return true;
}

/// The resources that these widgets accept and do without.
bool isIgnoredResource(int resource) {
    // These count as handled, so the call goes on with the next argument. Some can still be
    // queried: XmNitemCount is ignored here, but XtVaGetValues answers it from the list.
    switch (resource) {
    case XmNborderWidth:
    case XmNeditMode:
    case XmNindicatorType:
    case XmNitemCount:
    case XmNlistSizePolicy:
    case XmNmarginHeight:
    case XmNmarginWidth:
    case XmNmenuHelpWidget:
    case XmNrows:
    case XmNscrollBarDisplayPolicy:
    case XmNscrollingPolicy:
    case XmNspacing:
    case XmNtraversalOn: return true;
    default: return false;
    }
}

/// Sets one resource. False, after flushing a message, for a resource that no widget knows: the call stops there.
bool setResource(GuiWidget *me, const GuiArgument &argument, ResourceChanges &changes) {
    // The chain stops at the first group that knows the resource, so a number handled in two
    // groups would reach only the earlier one. The groups store values as they are tried, and the
    // ignored resources come last.
    if (setPlacementResource(me, argument, changes) || setDialogResource(me, argument) ||
        setRangeResource(me, argument, changes) || setTextResource(me, argument) ||
        setStructureResource(me, argument) || isIgnoredResource(argument.resource))
        return true;
    const int resource = argument.resource;
    // The test keeps the table lookup to real names. Number 0, XmNnull, counts as out of range
    // here.
    if (resource > XmNnull && resource <= XmNend)
        Melder_flushError("(XtVaSetValues:) Unknown resource \"{}\".", GuiResource_name(resource));
    else
        Melder_flushError("(XtVaSetValues:) Resource out of range ({}).", resource);
    return false;
}

/// Places the widget by its attachments to the sides of its parent, a form or a scrolled window.
void placeByAttachments(GuiWidget *me) {
    GuiWidget *parent = me->parent;
    Melder_assert(parent && MEMBER2(parent, Form, ScrolledWindow));
    // Any attachment other than 0 ties the side to the parent's edge. In a parent 400 wide,
    // offsets of 10 and 20 on both sides give x = 10 and width 400 - 10 - 20 = 370; with only the
    // right side tied, a widget 100 wide keeps its width and gets x = 400 - 100 - 20 = 280. With
    // neither side tied, x and width stay as they are.
    if (me->leftAttachment) {
        me->x = me->leftOffset;
        if (me->rightAttachment)
            me->width = parent->width - me->x - me->rightOffset;
    } else if (me->rightAttachment) {
        me->x = parent->width - me->width - me->rightOffset;
    }
    // The same rule from top to bottom, with y and height.
    if (me->topAttachment) {
        me->y = me->topOffset;
        if (me->bottomAttachment)
            me->height = parent->height - me->y - me->bottomOffset;
    } else if (me->bottomAttachment) {
        me->y = parent->height - me->height - me->bottomOffset;
    }
    // Offsets that together exceed the parent would give a negative size, which becomes 0.
    me->width = std::max(me->width, 0);
    me->height = std::max(me->height, 0);
}

}  // namespace

void XtVaSetValues(GuiWidget *me, std::initializer_list<GuiArgument> resources) {
    // The span borrows the list's array without copying it; that array lasts for the whole call.
    GuiWidget_setResources(me, std::span<const GuiArgument>(resources.begin(), resources.size()));
}

void GuiWidget_setResources(GuiWidget *me, std::span<const GuiArgument> resources) {
    ResourceChanges changes;
    // Taken before any argument is stored, since the setters write the new size straight into the
    // record.
    const int oldWidth = me->width, oldHeight = me->height;
    // An unknown resource ends the whole call: arguments before it stay stored, those after it are
    // not looked at, and the steps below do not run.
    for (const GuiArgument &argument : resources)
        if (!setResource(me, argument, changes))
            return;
    // Comes before the comparison of sizes, because a widget tied on two opposite sides can change
    // its width or height here.
    if (changes.attachments)
        placeByAttachments(me);
    const bool resized = me->width != oldWidth || me->height != oldHeight;
    // One native move serves all arguments, so x, y, width and height given together do not show
    // up as separate jumps.
    if (changes.moved || changes.attachments || resized)
        GuiWidget_moveNative(me);
    // Children are given the difference, not the new size: from 200 to 260 pixels wide they get
    // 60. The widget's own window already has its new size by then.
    if (resized)
        GuiWidget_resizeChildren(me, me->width - oldWidth, me->height - oldHeight);
    // A row or column fits itself to its children when they are managed; a child that changes its size later (the
    // chosen item's button of an option menu) needs the same room, or the row clips it.
    if (resized && me->managed && me->parent && me->parent->isA(xmRowColumnWidgetClass))
        GuiWidget_relayout(me->parent);
    // Minimum, maximum and value are also stored for other classes, so the flag alone is not
    // enough to call for a scroll-bar refresh.
    if (changes.scrollBar && MEMBER(me, ScrollBar))
        GuiScrollBar_updateNative(me);
}

void XtVaGetValues(GuiWidget *me, std::initializer_list<GuiQuery> queries) {
    for (const GuiQuery &query : queries) {
        const int resource = query.resource;
        // Both helpers check that the caller's destination has the right kind before writing
        // through its pointer; a mismatch is a programming error.
        auto put = [&query](long value) {
            Melder_assert(query.result.kind == GuiResult::Kind::number);
            *query.result.number = value;
        };
        auto putWidget = [&query](GuiWidget *value) {
            Melder_assert(query.result.kind == GuiResult::Kind::widget);
            *query.result.widget = value;
        };
        switch (resource) {
        case XmNautoUnmanage: put(me->autoUnmanage); break;
        case XmNbottomAttachment:
        case XmNbottomOffset:
        case XmNleftAttachment:
        case XmNleftOffset:
        case XmNrightAttachment:
        case XmNrightOffset:
        case XmNtopAttachment:
        case XmNtopOffset:
            // Attachments can be queried only for children of a form.
            Melder_assert(me->parent && me->parent->widgetClass == xmFormWidgetClass);
            put(resource == XmNbottomAttachment  ? me->bottomAttachment
                : resource == XmNbottomOffset    ? me->bottomOffset
                : resource == XmNleftAttachment  ? me->leftAttachment
                : resource == XmNleftOffset      ? me->leftOffset
                : resource == XmNrightAttachment ? me->rightAttachment
                : resource == XmNrightOffset     ? me->rightOffset
                : resource == XmNtopAttachment   ? me->topAttachment
                                                 : me->topOffset);
            break;
        case XmNcancelButton:
        case XmNdefaultButton:
            Melder_assert(MEMBER3(me, Form, BulletinBoard, MessageBox));
            putWidget(resource == XmNcancelButton ? me->cancelButton : me->defaultButton);
            break;
        // A fixed answer that does not follow the width of the widget.
        case XmNcolumns: put(40); break;
        case XmNdeleteResponse: Melder_assert(MEMBER(me, Shell)), put(me->deleteResponse); break;
        case XmNdialogStyle: Melder_assert(MEMBER2(me, Form, BulletinBoard)), put(me->dialogStyle); break;
        case XmNdialogType: Melder_assert(MEMBER(me, MessageBox)), put(me->dialogType); break;
        // Titles and icon names are not kept as resources, so these queries answer 0, and the
        // destination has to be a number even for the ones that are texts when set.
        case XmNdialogTitle:
        case XmNiconName:
        case XmNtitle:
        case XmNentryAlignment:
        case XmNmarginHeight:
        case XmNmarginWidth: put(0); break;
        case XmNheight: put(me->height); break;
        case XmNwidth: put(me->width); break;
        case XmNx: put(me->x); break;
        case XmNy: put(me->y); break;
        case XmNhorizontalScrollBar: Melder_assert(MEMBER(me, ScrolledWindow)), putWidget(me->horizontalBar); break;
        case XmNverticalScrollBar: Melder_assert(MEMBER(me, ScrolledWindow)), putWidget(me->verticalBar); break;
        case XmNincrement: Melder_assert(MEMBER(me, ScrollBar)), put(me->increment); break;
        case XmNpageIncrement: Melder_assert(MEMBER(me, ScrollBar)), put(me->pageIncrement); break;
        case XmNsliderSize: Melder_assert(MEMBER(me, ScrollBar)), put(me->sliderSize); break;
        // The native list holds the items, so it is asked; without a native list the answer is 0.
        case XmNitemCount: Melder_assert(MEMBER(me, List)), put(GuiList_getItemCount(me)); break;
        case XmNlabelString:
        case XmNtitleString:
            Melder_assert(MEMBER3(me, Label, CascadeButton, Scale) || MEMBER(me, PushButton));
            Melder_assert(query.result.kind == GuiResult::Kind::text);
            *query.result.text = me->name;
            break;
        case XmNmaximum: put(me->maximum); break;
        case XmNminimum: put(me->minimum); break;
        case XmNvalue: put(me->value); break;
        case XmNnumChildren: put(long(me->children().size())); break;
        case XmNorientation: Melder_assert(MEMBER2(me, RowColumn, ScrollBar)), put(me->orientation); break;
        case XmNpacking: Melder_assert(MEMBER(me, RowColumn)), put(me->packing); break;
        case XmNradioBehavior: Melder_assert(MEMBER(me, RowColumn)), put(me->radioBehavior); break;
        case XmNrowColumnType: Melder_assert(MEMBER(me, RowColumn)), put(me->rowColumnType); break;
        case XmNselectionPolicy: Melder_assert(MEMBER(me, List)), put(me->selectionPolicy); break;
        case XmNvisibleItemCount: Melder_assert(MEMBER(me, List)), put(me->visibleItemCount); break;
        case XmNsubMenuId: Melder_assert(MEMBER(me, CascadeButton)), putWidget(me->subMenu); break;
        // Asks the native list, so scrolling by the user is taken into account; the answer is 1
        // before that list exists.
        case XmNtopItemPosition: Melder_assert(MEMBER(me, List)), put(GuiList_getTopPos(me)); break;
        default:
            if (resource > XmNnull && resource <= XmNend)
                Melder_flushError("(XtVaGetValues:) Unknown resource \"{}\".", GuiResource_name(resource));
            else
                Melder_flushError("(XtVaGetValues:) Resource out of range ({}).", resource);
            // Destinations of earlier queries are already filled; this one and the later ones stay
            // untouched.
            return;
        }
    }
}

void XtAddCallback(GuiWidget *me, int resource, GuiCallbackProcedure procedure, void *closure) {
    GuiCallback callback;
    // With a null procedure the callback stays empty, so registering null in a single slot removes
    // what was there.
    if (procedure)
        callback.function = [procedure, closure](GuiWidget *widget, const GuiCallData *callData) {
            procedure(widget, closure, callData);
        };
    // Lists have MAXNUM_CALLBACKS places and fill from the front, so callbacks stand in the order
    // in which they were added. A full list is a programming error.
    auto addToList = [&callback](GuiCallbackList &list) {
        int i = 0;
        while (i < MAXNUM_CALLBACKS && list[i])
            ++i;
        Melder_assert(i < MAXNUM_CALLBACKS);
        list[i] = callback;
    };
    switch (resource) {
    // A single slot: a later registration replaces the earlier one, whereas the list cases below
    // add to what is there.
    case XmNactivateCallback: me->activate = callback; break;
    // The three kinds of selection share one slot, whatever the policy of the list, so registering
    // a second kind replaces the first.
    case XmNbrowseSelectionCallback:
    case XmNextendedSelectionCallback:
    case XmNsingleSelectionCallback: me->selection = callback; break;
    case XmNcancelCallback:
        Melder_assert(me->widgetClass == xmMessageBoxWidgetClass), addToList(me->cancelCallbacks);
        break;
    case XmNdefaultActionCallback:
        Melder_assert(me->widgetClass == xmListWidgetClass), me->defaultAction = callback;
        break;
    case XmNdestroyCallback: me->destroy = callback; break;
    case XmNdragCallback: Melder_assert(me->widgetClass == xmScrollBarWidgetClass), addToList(me->dragCallbacks); break;
    case XmNexposeCallback: me->expose = callback; break;
    case XmNhelpCallback:
        Melder_assert(me->widgetClass == xmMessageBoxWidgetClass), addToList(me->helpCallbacks);
        break;
    case XmNinputCallback: me->input = callback; break;
    case XmNmodifyVerifyCallback:
        Melder_assert(me->widgetClass == xmTextWidgetClass), addToList(me->modifyVerifyCallbacks);
        break;
    case XmNmoveCallback:
        Melder_assert(me->widgetClass == xmDrawingAreaWidgetClass), addToList(me->moveCallbacks);
        break;
    case XmNokCallback: Melder_assert(me->widgetClass == xmMessageBoxWidgetClass), addToList(me->okCallbacks); break;
    case XmNresizeCallback: me->resize = callback; break;
    case XmNvalueChangedCallback:
        // The only list shared by several classes; scroll bars, texts and toggles each report
        // their changes through it.
        Melder_assert(MEMBER3(me, ScrollBar, Text, ToggleButton));
        addToList(me->valueChangedCallbacks);
        break;
    // Accepted without being stored: GuiScrollBar_onScroll reports line and page steps through the
    // value-changed list, with the scroll code telling them apart.
    case XmNdecrementCallback:
    case XmNincrementCallback:
    case XmNpageDecrementCallback:
    case XmNpageIncrementCallback: break;
    default:
        // Unlike in the two functions above, number 0 counts here as an unknown name, not as out
        // of range.
        if (resource >= XmNnull && resource <= XmNend)
            Melder_flushError("(XtAddCallback:) Unknown callback \"{}\".", GuiResource_name(resource));
        else
            Melder_flushError("(XtAddCallback:) Callback name out of range ({}).", resource);
    }
}

long GuiApp_internAtom(std::string_view name) {
    // Knows a single name; any other gives 0.
    return name == "WM_DELETE_WINDOW" ? GuiProtocol_deleteWindow : 0;
}

void GuiShell_addProtocolCallback(GuiWidget *shell, long protocol, GuiCallbackProcedure procedure, void *closure) {
    // Other protocols are ignored. The shell has one slot for closing, so a second registration
    // replaces the first.
    if (protocol == GuiProtocol_deleteWindow)
        shell->close.function = [procedure, closure](GuiWidget *widget, const GuiCallData *callData) {
            procedure(widget, closure, callData);
        };
}
