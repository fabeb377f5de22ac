#pragma once

// Windows and the controls in them, at fixed pixel positions. A control is made by `PlatformControl::create`, placed
// with `setGeometry` in its parent's coordinates, and reports what the user does to its listener. Nothing reports a
// change that the program made itself. Texts are UTF-8.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class PlatformMenu;

enum class PlatformControlKind {
    window,           ///< a top-level window whose client area holds the children (a menu bar, if any, lies above it)
    dialogWindow,     ///< the same, with a dialog frame, owned by its parent's window
    container,        ///< a plain area that holds children, light grey
    framedContainer,  ///< the same with a thin border
    drawingArea,      ///< a white area with a border showing its image (see `image`)
    label,
    pushButton,
    checkBox,
    radioButton,
    horizontalScrollBar,
    verticalScrollBar,
    progressBar,   ///< values 0 to 1000
    textField,     ///< an editable text of any length in the font of the controls, with Tab moving the focus on
    scrolledText,  ///< an editable text of any length in a fixed-width font, with scroll bars and Tab as a character
    singleList,    ///< a list of texts of which the user selects at most one
    multipleList   ///< a list of texts of which the user selects any number (with Shift and Ctrl)
};

/// What the clipboard operations of a text do.
enum class PlatformTextAction { cut, copy, paste, erase, undo, redo };

/// What scroll bars report: `value` is the new value in the units of `setScrollBar`.
enum class PlatformScroll { lineUp, lineDown, pageUp, pageDown, toTop, toBottom, drag, released };

/// The receiver of a control's reports; a report comes only from the user or the window system.
class PlatformControlListener {
public:
    virtual ~PlatformControlListener() = default;
    /// A push button was clicked; a check box or radio button was clicked and has changed its state.
    virtual void control_activated() {}
    virtual void control_scrolled(PlatformScroll, long /*value*/) {}
    /// The user asked to close a window; the window stays until the program hides or destroys it.
    virtual void control_closeRequested() {}
    /// A window's client area got this size from the user or the window system.
    virtual void control_resized(int /*width*/, int /*height*/) {}
    /// A window became the active one, or stopped being it (also when minimised).
    virtual void control_activationChanged(bool /*active*/) {}
    /// A drawing area should be drawn again: sent after the event that caused it (first showing, a resize, a request),
    /// never inside painting, and several requests in one turn of the loop give one report.
    virtual void control_exposed() {}
    /// The left button went down in a drawing area, at this pixel of it.
    virtual void control_mouseDown(int /*x*/, int /*y*/, int /*modifiers*/) {}
    /// The wheel turned over a drawing area by this many lines (of the system's lines per notch; positive downwards
    /// or to the right); whether something scrolled by it, else the area's parents get the turn.
    virtual bool control_wheel(int /*lines*/, bool /*horizontal*/) { return false; }
    /// The user changed a text; each change is reported at once.
    virtual void control_textChanged() {}
    /// A text got or lost the keyboard focus.
    virtual void control_focusChanged(bool /*in*/) {}
    /// The user changed which items of a list are selected.
    virtual void control_selectionChanged() {}
    /// The user double-clicked an item of a list (after its selection was reported).
    virtual void control_doubleClicked() {}
};

/// The pixels of a drawing area: 32-bit words 0xffRRGGBB, row after row. They stay valid until the area's size
/// changes; after drawing, `updateImage` shows the changed part. The area is `width` x `height` pixels of the window;
/// on a fine screen each of those is `pixelRatio` x `pixelRatio` of the screen's, and the image has the screen's
/// (see `Canvas`).
struct PlatformImage {
    uint32_t *pixels = nullptr;
    int width = 0, height = 0;
    long wordsPerRow = 0;
    double pixelRatio = 1.0;
};

class PlatformControl {
public:
    /// A new, hidden control in `parent` (a window or container; null for windows without owner).
    static std::unique_ptr<PlatformControl> create(PlatformControlKind kind, PlatformControl *parent);
    /// Hides the control at once and stops its reports; it and its children are freed at the next
    /// `Platform_collectGarbage`, so that a report may destroy its own control.
    virtual ~PlatformControl();
    PlatformControl(const PlatformControl &) = delete;
    PlatformControl &operator=(const PlatformControl &) = delete;

    PlatformControlKind kind() const;
    void setListener(PlatformControlListener *listener);

    /// Pixels in the parent's client area; for a window, the place of its outer frame on the screen and the size of
    /// its client area (below its menu bar). A window moves only when `move` is true.
    void setGeometry(int x, int y, int width, int height, bool move = true);
    void show();
    void hide();
    bool isVisible() const;
    void setEnabled(bool enabled);
    /// The text of a label, button or progress bar, or the title of a window.
    void setText(std::string_view text);
    /// 1 left, 2 centred, 3 right.
    void setAlignment(int alignment);
    void setChecked(bool checked);
    bool isChecked() const;
    /// A scroll bar from `minimum` to `maximum` (up to about 2e9 apart) with a slider of `sliderSize`, so that
    /// `value` goes from `minimum` to `maximum - sliderSize`. `value` is clipped into that range.
    void setScrollBar(long minimum, long maximum, long sliderSize, long value, long increment, long pageIncrement);
    /// A progress bar at 0 to 1000.
    void setProgress(int value);
    /// Shows a window (restored when it was minimised), raises it above the others and gives it the keyboard focus.
    void raise();
    /// Lets a window that was made under another live on when that one goes: it no longer belongs to it.
    void releaseFromOwner();
    /// Gives the keyboard focus to this control.
    void setFocus();
    /// Shows `menu` as a popup whose top left is at this control's left edge, `fromBottom` pixels above its bottom.
    void popUpMenu(PlatformMenu &menu, int fromBottom);
    /// Redraws what is out of date in this control and its children now, without waiting for the event loop.
    void repaintNow();

    /// A window's menu bar, made on first use: menus are added to it in order, and one marked as "help" sits at the
    /// right end. The menu bar lies above the client area and does not count in the window's size.
    void addMenuToBar(PlatformMenu &menu, std::string_view title, bool help);
    void removeMenuFromBar(PlatformMenu &menu);
    void setMenuBarVisible(bool visible);
    /// The height in pixels of a window's menu bar; 0 without one.
    int menuBarHeight() const;

    /// A drawing area's pixels (white when made or grown).
    PlatformImage image();
    /// Shows the changed pixels of a drawing area at the next repaint.
    void updateImage(int x, int y, int width, int height);
    /// Asks for one `control_exposed` report after the current event.
    void requestExpose();
    /// Where the pointer was at the latest mouse event in a drawing area, in its pixels.
    void lastMousePosition(int &x, int &y) const;

    // Texts. A text is UTF-8 with LF line ends; positions in it are byte offsets, 0 to its length, and a position
    // inside a character counts as the start of that character. What the program changes is not reported back.

    /// The whole text, no-break spaces and all.
    std::string text() const;
    /// Replaces the bytes `from` to `to` (clipped to the text, `to` at least `from`) by `text`.
    void replaceText(long from, long to, std::string_view text);
    /// Adds `text` at the end; costs in proportion to the added text only.
    void appendText(std::string_view text);
    /// The selection as byte offsets; an empty one is the caret.
    void textSelection(long &from, long &to) const;
    void setTextSelection(long from, long to);
    void scrollToCaret();
    /// Cuts, copies, pastes or erases as the text's own keys do; a change is reported as the user's.
    void textAction(PlatformTextAction action);
    /// Whether the text's own undo (or redo) has a step to take.
    bool canUndoText(bool redo) const;
    /// Whether long lines wrap at the right edge (else the text scrolls sideways).
    void setWordWrap(bool wrap);

    // Lists. Items count from 0; an index outside the list is ignored.

    /// Puts an item before item `index`; at or beyond the end appends.
    void insertItem(int index, std::string_view text);
    void removeItem(int index);
    void removeAllItems();
    int numberOfItems() const;
    std::string itemText(int index) const;
    /// In a single-selection list, selecting an item deselects the others.
    void setItemSelected(int index, bool selected);
    /// The selected items in ascending order.
    std::vector<int> selectedItems() const;
    /// Scrolls so that the item is the top one shown.
    void setTopItem(int index);
    /// The item shown at the top.
    int topItem() const;

    /// The width in pixels of a text in the font of the controls.
    static int textWidth(std::string_view text);
    /// The width in pixels in which a push button, check box or radio button shows the text whole (with its frame,
    /// margins or mark); for any other kind, the width of the text alone.
    static int fittingWidth(PlatformControlKind kind, std::string_view text);

    struct Native;  ///< what the implementation holds
    Native &native() { return *native_; }

private:
    explicit PlatformControl(std::unique_ptr<Native> native);
    std::unique_ptr<Native> native_;
};
