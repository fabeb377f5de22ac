#pragma once

// The scrolling window of marked-up paragraphs: one page at a time, laid out in inches, with clickable links, a history
// of visited pages, page-number buttons, a choice of font and size, and printing with headers and footers. A subclass
// draws a page by calling the paragraph functions below in page order from its `draw`, and follows a link with its
// `goToPage`.
//
// A subclass's `create` gives the new page its own fields and hands it to `HyperPage_openWindow`.
//
// Screen coordinates are inches: the window's top edge is y = 320, its left edge x = 0 and its right edge x =
// `rightMargin`; the page hangs from y = 320 + `top` / 5. On paper the first line hangs from y = 11.2, headers stand
// at y = 12 and the footer line at 13 - the paper height.

#include "graphics/GraphicsScreen.h"
#include "gui/Editor.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Graphics;
class GraphicsScreen;

/// One link as it was drawn: its name (the text after "@" or "@@" up to "|" or "@") and its rectangle in inches.
struct HyperLink {
    std::string name;
    double x1, x2, y1, y2;
};

/// The headers and footers of printed sheets, as the print dialogs give them; `mirror` swaps inside and outside on
/// even sheets.
struct PrintHeaders {
    std::string insideHeader, middleHeader, outsideHeader, insideFooter, middleFooter, outsideFooter;
    bool mirror = true;
};
/// What a print dialog proposes for a page that has them (its date, title and author); none: the field keeps what it
/// shows.
struct ProposedHeaders {
    std::optional<std::string> insideHeader, outsideHeader, insideFooter;
};

extern const ClassRecord classHyperPage;

struct HyperPage : Editor {
    THING_CLASS(HyperPage)

    static constexpr int historySize = 20;
    static constexpr long scrollMaximum = 1600, scrollSlider = 25, scrollPage = 24;

    GuiWidget *drawingArea = nullptr, *verticalScrollBar = nullptr;
    Owned<GraphicsScreen> g;   ///< the screen, with "@" links and "$" code on
    Graphics *ps = nullptr;    ///< the printer, while printing
    double x = 0.0, y = 0.0;   ///< the left edge and the line of the paragraph being laid out, inches
    double rightMargin = 0.0;  ///< the usable width of the drawing area, inches
    double bottom = 310.0;     ///< the window's bottom edge, inches (y = 320 is the top edge)
    double previousBottomSpacing = 0.0;
    long pageNumber = 0;                          ///< of the sheet being printed; 0 for no page numbers
    std::optional<std::vector<HyperLink>> links;  ///< of the last screen rendering; none after `HyperPage_clear`
    bool printing = false;
    long top = 0;  ///< the scroll position in fifths of an inch, 0..1600
    bool mirror = true;
    std::string insideHeader, middleHeader, outsideHeader, insideFooter, middleFooter, outsideFooter;
    int font = 1;       ///< 0 Helvetica, 1 Times, 2 Courier, 3 New Century Schoolbook, 4 Palatino
    int fontSize = 12;  ///< points
    std::array<std::string, historySize> history;  ///< the titles of the pages visited; empty entries unused
    int historyPointer = 0;
    std::optional<std::string> currentPageTitle;
    std::array<GuiWidget *, 5> fontSizeButtons{};

    HyperPage() = default;
    ~HyperPage() override;

    /// Draws the page by calling the paragraph functions in order.
    virtual void draw() {}
    virtual long numberOfPages() { return 0; }
    virtual long currentPageNumber() { return 0; }
    /// 1: the page was found and is now current; -1: the link was handled without a change of page (a sound was
    /// played); 0: failure (with a message), or the page must simply be drawn again.
    virtual int goToPage(const std::string &) { return 0; }
    /// True when the page of that number is now current; false with a message.
    virtual bool goToPageNumber(long) { return false; }
    /// The headers and footers that the print dialog proposes for the current page; none: the dialog keeps what it
    /// shows.
    virtual ProposedHeaders proposedHeaders() const { return {}; }
    virtual bool hasHistory() const { return false; }
    virtual bool isOrdered() const { return false; }

    bool hasEditMenu() const override { return false; }
    void buildMenus() override;
    void buildContents() override;
    void dataChanged() override;

    /// Whether a rendering is under way: a script paragraph that makes the window paint again paints nothing.
    bool rendering = false;
};

/// Registers "HyperPage.font" and "HyperPage.fontSize".
void HyperPage_prefs();

/// Makes the window of a new page (462 by 800 pixels) and its screen `Graphics`, with the font and size of the
/// preferences, and hands the page to the window, as `Editor_openWindow` does. Null with a message; the page is gone
/// then.
[[nodiscard]] HyperPage *HyperPage_openWindow(Owned<HyperPage> page, GuiWidget *parent, std::string_view title,
                                              Data *data);
/// The same, typed: the page of the class that was made.
template <std::derived_from<HyperPage> T>
[[nodiscard]] T *HyperPage_openWindow(Owned<T> page, GuiWidget *parent, std::string_view title, Data *data) {
    return static_cast<T *>(HyperPage_openWindow(Owned<HyperPage>(std::move(page)), parent, title, data));
}

/// Goes to the page of that title through `goToPage`; on success records it in the history and scrolls to the top.
/// False when the page was not found (with a message) or when the link was handled otherwise.
bool HyperPage_goToPage(HyperPage *me, const std::string &title);
/// Goes to the page of that number through `goToPageNumber` and scrolls to the top; the history is not touched.
bool HyperPage_goToPage_i(HyperPage *me, long pageNumber);
/// Asks for a repaint and forgets the links.
void HyperPage_clear(HyperPage *me);
void HyperPage_setFontSize(HyperPage *me, int size);
/// Records a title in the history (after the last entry; nothing when it is the entry at or before the pointer).
void HyperPage_saveHistory(HyperPage *me, const std::optional<std::string> &title);
bool HyperPage_goBack(HyperPage *me);
bool HyperPage_goForward(HyperPage *me);
/// Follows the first link whose rectangle holds the point (inches) strictly; false when none does.
bool HyperPage_clickAt(HyperPage *me, double x, double y);
/// After a change of the window's size in pixels: the screen coordinates follow.
void HyperPage_followSize(HyperPage *me, int width, int height, int marginWidth, int marginHeight);
/// Clears the screen and renders the page on it.
void HyperPage_render(HyperPage *me);

// ---- Layout. Each paragraph goes below the previous one at the current position. ----

/// A paragraph in any font (0..4), size (points) and style; `minFooterDistance`, `x` and `secondIndent` in inches;
/// the spacings in the unit of the font size / 12 inches; `rule` draws a line.
void HyperPage_drawParagraph(HyperPage *me, std::string_view text, int font, int size, Graphics_FontStyle style,
                             double minFooterDistance, double x, double secondIndent, double topSpacing,
                             double bottomSpacing, bool rule);
void HyperPage_pageTitle(HyperPage *me, std::string_view text);
void HyperPage_intro(HyperPage *me, std::string_view text);
void HyperPage_entry(HyperPage *me, std::string_view text);
void HyperPage_paragraph(HyperPage *me, std::string_view text);
void HyperPage_listItem(HyperPage *me, std::string_view text);
void HyperPage_listItem1(HyperPage *me, std::string_view text);
void HyperPage_listItem2(HyperPage *me, std::string_view text);
void HyperPage_listItem3(HyperPage *me, std::string_view text);
void HyperPage_listTag(HyperPage *me, std::string_view text);
void HyperPage_listTag1(HyperPage *me, std::string_view text);
void HyperPage_listTag2(HyperPage *me, std::string_view text);
void HyperPage_listTag3(HyperPage *me, std::string_view text);
void HyperPage_definition(HyperPage *me, std::string_view text);
void HyperPage_definition1(HyperPage *me, std::string_view text);
void HyperPage_definition2(HyperPage *me, std::string_view text);
void HyperPage_definition3(HyperPage *me, std::string_view text);
/// A line of code in Courier, drawn as it is typed: its double quotes stay straight and a tab goes on to the next
/// column that is a multiple of 8.
void HyperPage_code(HyperPage *me, std::string_view text);
/// `level` 1 to 5.
void HyperPage_codeIndented(HyperPage *me, int level, std::string_view text);
void HyperPage_prototype(HyperPage *me, std::string_view text);
/// One centred line, never wrapped.
void HyperPage_formula(HyperPage *me, std::string_view text);
/// A picture drawn by the function into the unit square of its rectangle; a positive size (inches) grows with the
/// font size, a negative one is absolute. An empty function draws nothing. The function is called before this returns,
/// so it may capture what the page hands it.
void HyperPage_picture(HyperPage *me, double width, double height, const std::function<void(Graphics &)> &draw);
/// A script whose drawing commands draw into the rectangle; its errors are discarded.
void HyperPage_script(HyperPage *me, double width, double height, std::string_view script);

/// Starts a rendering on the screen.
void HyperPage_initScreen(HyperPage *me);
/// Starts a printed sheet: headers, footers and the page number.
void HyperPage_initSheet(HyperPage *me);
/// Prints the page on the printer's `Graphics`.
void HyperPage_print(HyperPage *me, Graphics &printer);
/// Takes the three headers, the three footers and "Mirror even/odd headers" of a print dialog.
void HyperPage_setPrintHeaders(HyperPage *me, const PrintHeaders &headers);
