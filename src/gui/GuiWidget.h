#pragma once

// The widget layer: every element of a window (top-level window, dialog, form, button, list, text, drawing area, menu,
// menu entry) is one `GuiWidget` record in a tree, whatever its class. Callers build windows with the creation calls,
// change them with resources (`XtVaSetValues`), and hear from them through callbacks. Widgets are created unmanaged;
// managing shows them and lays out their containers. Positions and sizes are fixed pixels.

#include "gui/GuiResource.h"

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PlatformControl;
class PlatformMenu;
class PlatformMenuEntry;
struct GuiWidget;

/// Class codes, one bit each, so that sets of classes are masks.
enum GuiWidgetClass : uint32_t {
    xmBulletinBoardWidgetClass = 1,
    xmDrawingAreaWidgetClass = 2,
    xmFormWidgetClass = 4,
    xmLabelWidgetClass = 0x10,
    xmListWidgetClass = 0x20,
    xmMenuBarWidgetClass = 0x40,
    xmMessageBoxWidgetClass = 0x80,
    xmPulldownMenuWidgetClass = 0x100,
    xmPushButtonWidgetClass = 0x200,
    xmRowColumnWidgetClass = 0x400,
    xmScaleWidgetClass = 0x800,
    xmScrollBarWidgetClass = 0x1000,
    xmScrolledWindowWidgetClass = 0x2000,
    xmSeparatorWidgetClass = 0x4000,
    xmShellWidgetClass = 0x8000,
    xmTextWidgetClass = 0x10000,
    xmToggleButtonWidgetClass = 0x20000,
    xmCascadeButtonWidgetClass = 0x40000
};
/// Containers that lay out their children: Shell, Form, BulletinBoard, MessageBox, RowColumn.
constexpr uint32_t GuiWidget_containerClasses = 0x8485;
/// Parents whose children use attachments: Form, ScrolledWindow.
constexpr uint32_t GuiWidget_attachingClasses = 0x2004;
/// Dialog bodies: Form, BulletinBoard, MessageBox.
constexpr uint32_t GuiWidget_dialogBodyClasses = 0x85;

/// What a drawing area's input callback receives.
enum GuiInputEventType : int { GuiInputEvent_button = 0x201, GuiInputEvent_character = 0x102 };
struct GuiInputEvent {
    int type = 0;      ///< a `GuiInputEventType`
    int x = 0, y = 0;  ///< pixels in the drawing area, for a button event
    int key = 0;       ///< the character typed (a Unicode code point), for a character event
    bool shiftKeyPressed = false;
};

/// What a scroll bar reports with its callbacks.
enum class GuiScrollCode { lineUp, lineDown, pageUp, pageDown, toTop, toBottom, drag, released };

/// The call data of a callback: the input event for input callbacks, the scroll code for scroll bars; callbacks of
/// other kinds get null.
struct GuiCallData {
    GuiInputEvent event;
    GuiScrollCode scrollCode = GuiScrollCode::released;
};

/// What a widget calls: with itself and the call data.
using GuiCallbackFunction = std::function<void(GuiWidget *widget, const GuiCallData *callData)>;
/// The same as a procedure with a closure, as the resource calls of this layer take it.
using GuiCallbackProcedure = void (*)(GuiWidget *widget, void *closure, const GuiCallData *callData);
struct GuiCallback {
    GuiCallbackFunction function;
    explicit operator bool() const { return static_cast<bool>(function); }
};
constexpr int MAXNUM_CALLBACKS = 3;
/// A callback list: filled slots are called in slot order with the same call data.
using GuiCallbackList = std::array<GuiCallback, MAXNUM_CALLBACKS>;

enum GuiAttachment : int { XmATTACH_NONE = 0, XmATTACH_FORM = 2 };
enum GuiDeleteResponse : int { XmDESTROY = 1, XmUNMAP = 2, XmDO_NOTHING = 3 };
enum GuiOrientation : int { XmVERTICAL = 1, XmHORIZONTAL = 2 };
enum GuiAlignment : int { XmALIGNMENT_BEGINNING = 1, XmALIGNMENT_CENTER = 2, XmALIGNMENT_END = 3 };
/// Selection policies 3 and 4 take one item at a time; others (1, 2) several.
enum GuiSelectionPolicy : int {
    XmMULTIPLE_SELECT = 1,
    XmEXTENDED_SELECT = 2,
    XmSINGLE_SELECT = 3,
    XmBROWSE_SELECT = 4
};
enum GuiIndicatorType : int { XmONE_OF_MANY = 1, XmN_OF_MANY = 2 };
/// A menu bar drawn as a row of buttons has row-column type 2.
constexpr int GuiRowColumn_menuBarOfButtons = 2;

/// The shell's close protocol, for `GuiShell_addProtocolCallback`.
constexpr long GuiProtocol_deleteWindow = 0x64656C77;

/// One widget. The layer owns every record; a destroyed widget is detached at once and freed later, when no callback
/// runs, so a callback may destroy its own widget.
struct GuiWidget {
    uint32_t widgetClass = 0;
    GuiWidget *parent = nullptr, *previousSibling = nullptr, *nextSibling = nullptr, *firstChild = nullptr;
    std::string name;       ///< for labels, buttons, scales, menus and menu entries also the text shown
    bool inMenu = false;    ///< made under a pulldown menu: a menu entry, never a window
    bool realised = false;  ///< the native part exists
    bool managed = false;
    bool insensitive = false;
    bool destroyed = false;                    ///< detached, waiting to be freed
    GuiWidget *textFocus = nullptr;            ///< shells: the text widget that last had the keyboard focus
    GuiWidget *shell = nullptr;                ///< the top-level shell this belongs to; a shell's own record
    std::unique_ptr<PlatformControl> window;   ///< the native window or control, if any
    std::unique_ptr<PlatformMenu> menu;        ///< pulldown menus: their popup menu
    std::unique_ptr<PlatformMenuEntry> entry;  ///< menu entries: the native entry while it is in its menu
    GuiWidget *menuBar = nullptr;              ///< shells: their native menu bar's widget, if any
    int pulldownSlot = 0;                      ///< pulldown menus: their place in the table of pulldown menus

    // Shells.
    bool dialog = false;
    std::array<uint32_t, 8> keyMask{};  ///< per combination of modifier bits, bit k: a menu entry has special key k
    GuiCallback close;
    bool positionSet = false;  ///< the program placed the window (else the window manager does)
    // Message boxes.
    GuiWidget *okButton = nullptr, *cancelButtonOfBox = nullptr, *helpButton = nullptr;
    GuiCallbackList okCallbacks{}, cancelCallbacks{}, helpCallbacks{};
    // Scrolled windows.
    GuiWidget *horizontalBar = nullptr, *verticalBar = nullptr, *clipWindow = nullptr, *workWidget = nullptr;
    // Scroll bars, texts, toggle buttons.
    bool scrollsItsWindow = false;  ///< scroll bars: made by their scrolled window, which they scroll
    GuiCallbackList valueChangedCallbacks{}, dragCallbacks{}, modifyVerifyCallbacks{}, moveCallbacks{};
    GuiCallback defaultAction;     ///< lists: kept for double clicks
    bool editable = true;          ///< texts
    int indicatorType = 0;         ///< toggle buttons
    bool set = false;              ///< toggle buttons: the state
    int acceleratorKey = 0;        ///< push buttons in menus: 1 to 31 a special key, else the character; 0 none
    int acceleratorModifiers = 0;  ///< Shift 1, Ctrl 2, Alt 4
    bool windowless = false;       ///< cascade buttons: a title in a native menu bar

    int x = 0, y = 0, width = 0, height = 0;  ///< pixels; a shell's x and y place its frame, its size is the client's
    int visibleItemCount = 0, selectionPolicy = 0;
    bool radioBehavior = false;
    int packing = 0, rowColumnType = 0, orientation = 0;
    int alignment = XmALIGNMENT_BEGINNING;
    GuiWidget *defaultButton = nullptr, *cancelButton = nullptr;
    int dialogStyle = 0, dialogType = 0;
    GuiWidget *messageText = nullptr;
    bool autoUnmanage = false;
    GuiWidget *subMenu = nullptr;        ///< cascade buttons: the menu they open
    GuiWidget *cascadeButton = nullptr;  ///< pulldown menus: the button that opens them
    long increment = 0, pageIncrement = 0, sliderSize = 0, minimum = 0, maximum = 0, value = 0;
    GuiCallback activate, destroy, expose, selection, input, resize;
    int leftAttachment = 0, rightAttachment = 0, topAttachment = 0, bottomAttachment = 0;
    int leftOffset = 0, rightOffset = 0, topOffset = 0, bottomOffset = 0;
    int deleteResponse = XmDESTROY;

    /// Kept by the layers that add classes' own behaviour (texts, lists) for their widgets.
    struct Extension {
        virtual ~Extension() = default;
    };
    std::unique_ptr<Extension> extension;
    std::unique_ptr<struct GuiWidgetReports> reports;  ///< receives what the native part reports

    GuiWidget();
    ~GuiWidget();

    bool isA(uint32_t classes) const { return (widgetClass & classes) != 0; }
    /// The children in creation order.
    std::vector<GuiWidget *> children() const;
};

// Queries.
PlatformControl *GuiWidget_getWindow(GuiWidget *me);
bool GuiWidget_isManaged(GuiWidget *me);
/// Calls the filled slots of a list in order.
void GuiCallbackList_call(GuiWidget *me, const GuiCallbackList &list, const GuiCallData *callData);

/// A text as the screen shows it: each valid UTF-8 sequence its character, any other byte a Latin-1 (or Windows)
/// character; the result is UTF-8.
std::string Gui_textForDisplay(std::string_view bytes);
