// Where each paragraph of a page goes, on the screen and on paper.

#include "graphics/GraphicsScreen.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "manual/HyperPage.h"
#include "shell/Actions.h"
#include "shell/Interpreter.h"
#include "shell/Picture.h"
#include "shell/Printing.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <cmath>

namespace {

// The exact value matters: HyperPage_initSheet assigns `sheetTop` to `y`, and later comparisons
// with it tell that nothing stands on the sheet yet. Both tops lie above the page, as `y`
// decreases downwards.
constexpr double screenTop = 320.0;  // inches: the window's top edge
constexpr double sheetTop = 11.2;    // inches: the first line of a sheet
constexpr double headerY = 12.0;     // inches
constexpr double paperLeft = 0.7, paperRight = 6.7, paperCentre = 3.7;

/// Paragraphs whose first line lies more than this below the window's top edge are not drawn, nor below the window.
double lowestLine(const HyperPage *me) {
    // A window 5 inches high has its bottom at 315 but gives 310, so paragraphs just below it are
    // still laid out and measured exactly. One 12 inches high has its bottom at 308 and gives 308.
    return std::min(310.0, me->bottom);
}

// `ps` is set only during HyperPage_print, which is also the only time that `printing` is true.
Graphics &currentGraphics(HyperPage *me) {
    return me->printing ? *me->ps : static_cast<Graphics &>(*me->g);
}

// The number goes up before HyperPage_initSheet, which prints it and derives the mirroring from
// it. Zero means no page numbers and must stay zero. Afterwards the printer has the header's font
// and size, so callers set their own again.
void startNewSheet(HyperPage *me) {
    Graphics_nextPage(*me->ps);
    if (me->pageNumber != 0)
        me->pageNumber++;
    HyperPage_initSheet(me);
}

/// The line of the last line of a text drawn from `firstLine`: the device gives it to the pixel, which would move
/// every paragraph after it by up to a pixel; whole lines below the first are exact.
double lastLine(Graphics &g, double firstLine, double lineHeight) {
    // For example, with lines of 0.2 inch from 300, a device position of 299.604 is 1.98 lines
    // down; that rounds to 2 and gives 299.6. A position above the first line counts as zero
    // lines, so `y` never moves up.
    const double lines = std::round((firstLine - Graphics_getTextY(g)) / lineHeight);
    return firstLine - std::max(0.0, lines) * lineHeight;
}

/// The size of a picture or script paragraph: positive sizes grow with the font size, negative ones are absolute.
double scaledSize(const HyperPage *me, double size) {
    // At 18 points a size of 3 becomes 4.5 inches, while -3 stays 3 inches at every font size.
    return size < 0.0 ? -size : size * me->fontSize / 12.0;
}

/// A code line as the Graphics layer is to draw it: its double quotes stay straight (the code for the plain double
/// quote), so that the line reads as it must be typed, and a tab goes on to the next column that is a multiple of 8,
/// as in the columns that a script writes. Elsewhere double quotes alternate between left and right quotes, and tabs
/// jump between the narrow stops that the Graphics layer keeps for tables, where columns of code would overlap.
std::string asCodeLine(std::string_view text) {
    // `column` counts places on the screen, not bytes: the loop adds one for each round, and the
    // branches that write or skip more correct it themselves.
    constexpr size_t tabWidth = 8;
    std::string out;
    out.reserve(text.size() + 8);
    size_t column = 0;
    for (size_t i = 0; i < text.size(); i++, column++) {
        // The three characters are copied together and count as one column. Otherwise the quote
        // within the code for a plain double quote would itself be replaced. A backslash with
        // fewer than two characters after it is copied as an ordinary character.
        if (text[i] == '\\' && i + 2 < text.size()) {  // a backslash code, whose second or third character may be one
            out.append(text.substr(i, 3));
            i += 2;
        } else if (text[i] == '@' && i + 1 < text.size() && text[i + 1] == '@') {  // a link's name stays as typed
            // Stops before the "|" or "@" that ends the name, or at the end of the text if there
            // is none; the next round copies that character, and text after "|" is treated as
            // ordinary code again.
            const size_t end = std::min(text.find_first_of("@|", i + 2), text.size());
            out.append(text.substr(i, end - i));
            column += end - i - 1;
            i = end - 1;
        } else if (text[i] == '"') {
            out += "\\\" ";
        } else if (text[i] == '\t') {
            // At column 3 this gives 5 spaces and the next character stands at column 8. A tab at
            // column 8 gives a full 8 spaces, never none.
            const size_t spaces = tabWidth - column % tabWidth;
            out.append(spaces, ' ');
            column += spaces - 1;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

/// The footer line on paper, inches.
static double HyperPage_footerY(const HyperPage *me) {
    (void)me;
    // On paper 11 inches high the footer stands at 13 - 11 = 2 inches. The lower limit of 1 guards
    // the division against a resolution of zero.
    const Printer &printer = Printer_settings();
    return 13.0 - static_cast<double>(printer.paperHeight) / std::max(1, printer.resolution);
}

// A larger `top` starts the page higher above the window: at 25 the page hangs from 325, so its
// first 5 inches lie out of sight. The new, empty link list takes the place of that of the
// previous rendering.
void HyperPage_initScreen(HyperPage *me) {
    me->x = 0.0;
    me->y = screenTop + me->top / 5.0;
    me->previousBottomSpacing = 0.0;
    me->links.emplace();
    me->links->reserve(100);
}

void HyperPage_initSheet(HyperPage *me) {
    Graphics &ps = *me->ps;
    // On an even sheet, say number 4, the outside texts go to the left edge and the inside ones to
    // the right; the page number also moves to the left, the outer edge.
    const bool mirrored = me->mirror && me->pageNumber % 2 == 0;
    const double footerY = HyperPage_footerY(me);
    me->y = sheetTop;
    me->x = 0.0;
    me->previousBottomSpacing = 0.0;
    Graphics_setFont(ps, 1);
    Graphics_setFontSize(ps, 12);
    Graphics_setFontStyle(ps, Graphics_FontStyle::ITALIC);
    // A wrap width of zero keeps each header and footer on one line.
    Graphics_setWrapWidth(ps, 0.0);
    // The user's texts go out as they are: no format, no length limit.
    auto write = [&](const std::string &text, Graphics_HorizontalAlignment horizontal,
                     Graphics_VerticalAlignment vertical, double x, double y) {
        if (text.empty())
            return;
        Graphics_setTextAlignment(ps, horizontal, vertical);
        Graphics_text(ps, x, y, text);
    };
    write(mirrored ? me->outsideHeader : me->insideHeader, Graphics_HorizontalAlignment::LEFT,
          Graphics_VerticalAlignment::TOP, paperLeft, headerY);
    write(me->middleHeader, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::TOP, paperCentre,
          headerY);
    write(mirrored ? me->insideHeader : me->outsideHeader, Graphics_HorizontalAlignment::RIGHT,
          Graphics_VerticalAlignment::TOP, paperRight, headerY);
    write(mirrored ? me->outsideFooter : me->insideFooter, Graphics_HorizontalAlignment::LEFT,
          Graphics_VerticalAlignment::BOTTOM, paperLeft, footerY);
    write(me->middleFooter, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM, paperCentre,
          footerY);
    write(mirrored ? me->insideFooter : me->outsideFooter, Graphics_HorizontalAlignment::RIGHT,
          Graphics_VerticalAlignment::BOTTOM, paperRight, footerY);
    Graphics_setFontStyle(ps, Graphics_FontStyle::NORMAL);
    if (me->pageNumber != 0)
        Graphics_textFormatted(ps, mirrored ? paperLeft : paperRight, footerY, "{}", me->pageNumber);
    // HyperPage_drawParagraph does not set the alignment itself: it counts on left and bottom, so
    // this must follow the last footer.
    Graphics_setTextAlignment(ps, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
}

// Moves `y` down by the spacing and one line, draws from there, and leaves `y` at the last line of
// the text for the next paragraph. The spacing between two paragraphs is the larger of the bottom
// one above and the top one below, not their sum: 0.1 followed by 0.25 gives 0.25 at 12 points. On
// the screen the text is skipped if it starts too low; on paper it may start a new sheet first.
void HyperPage_drawParagraph(HyperPage *me, std::string_view text, int font, int size, Graphics_FontStyle style,
                             double minFooterDistance, double x, double secondIndent, double topSpacing,
                             double bottomSpacing, bool rule) {
    // A line is 1.2 times the font size: 12 points give 0.2 inch.
    const double lineHeight = size / 60.0;
    if (!me->printing) {
        Graphics &g = *me->g;
        // Counted for a size of 1 point; the division below brings in the real size. With a margin
        // of 5 inches this is 750, so 1000 characters of 12 points take 12000 / 750 = 16 lines, or
        // 3.2 inches. At least 1, so that a window without width does not divide by zero.
        const long charactersPerLine = std::max(1L, static_cast<long>(me->rightMargin * 150.0));
        const double estimatedHeight =
            // NOLINTNEXTLINE(bugprone-integer-division): the estimate counts whole lines
            static_cast<double>(static_cast<long>(text.size()) * size / charactersPerLine) * lineHeight;
        me->y -= size * std::max(me->previousBottomSpacing, topSpacing) / 12.0;
        me->y -= lineHeight;
        me->x = x;
        // Only text below the window is skipped, and its height estimated. Text above the window
        // is still drawn, because its real height decides where the visible paragraphs stand.
        if (me->y < lowestLine(me)) {
            me->y -= estimatedHeight;
        } else {
            Graphics_setFont(g, font);
            Graphics_setFontSize(g, size);
            Graphics_setWrapWidth(g, me->rightMargin - x - 0.1);
            Graphics_setSecondIndent(g, secondIndent);
            Graphics_setFontStyle(g, style);
            Graphics_text(g, me->x, me->y, text);
            // Gathers the links of the text just drawn, with their rectangles, for
            // HyperPage_clickAt. Skipped paragraphs and printed ones add none.
            if (me->links)
                for (const Graphics_Link &link : Graphics_getLinks())
                    me->links->push_back({link.name, link.x1, link.x2, link.y1, link.y2});
            // Drawn before `y` moves on to the last line, so the rule lies under the first line of
            // the text.
            if (rule) {
                Graphics_setLineWidth(g, 2.0);
                Graphics_line(g, 0.0, me->y, me->rightMargin, me->y);
                Graphics_setLineWidth(g, 1.0);
            }
            me->y = lastLine(g, me->y, lineHeight);
        }
    } else {
        Graphics &ps = *me->ps;
        Graphics_setFont(ps, font);
        Graphics_setFontSize(ps, size);
        // No spacing at the top of a sheet. The comparison is exact because HyperPage_initSheet
        // assigned this very constant.
        me->y -= me->y == sheetTop ? 0.0 : size * std::max(me->previousBottomSpacing, topSpacing) / 12.0;
        me->y -= lineHeight;
        const double footerY = HyperPage_footerY(me);
        // Estimates 60 characters to a line and keeps half an inch free above the footer. With the
        // footer at 2 inches, 300 characters of 12 points need 5 lines of 0.2, so the paragraph
        // moves to a new sheet if `y` is below 3.5.
        if (footerY + 0.5 + minFooterDistance + (static_cast<double>(text.size()) / 60.0) * lineHeight > me->y) {
            startNewSheet(me);
            // The header has left its own font and size in the printer. The spacing is not applied
            // again, since the paragraph now starts the sheet.
            Graphics_setFont(ps, font);
            Graphics_setFontSize(ps, size);
            me->y -= lineHeight;
        }
        me->x = x + paperLeft;
        Graphics_setWrapWidth(ps, 6.0 - x);
        Graphics_setSecondIndent(ps, secondIndent);
        Graphics_setFontStyle(ps, style);
        Graphics_text(ps, me->x, me->y, text);
        if (rule) {
            Graphics_setLineWidth(ps, 3.0);
            // On paper the rule lies above the first line, unlike on the screen.
            Graphics_line(ps, paperLeft, me->y + lineHeight + 0.07, paperRight, me->y + lineHeight + 0.07);
            Graphics_setLineWidth(ps, 1.0);
        }
        me->y = lastLine(ps, me->y, lineHeight);
    }
    me->previousBottomSpacing = bottomSpacing;
}

// The spacings are multiplied by the doubled size, so at 12 points the 0.15 below the title
// becomes 0.3 inch. The 2 inches of footer distance keep a title from standing alone at the foot
// of a sheet.
void HyperPage_pageTitle(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize * 2, Graphics_FontStyle::NORMAL, 2.0, 0.0, 0.0,
                            me->printing ? 0.2 : 0.1, 0.15, true);
}
void HyperPage_intro(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 0.03, 0.0, 0.1, 0.1,
                            false);
}
// The size is cut to a whole number, 16 for 12 points. Dividing the spacings by 1.4 undoes the
// larger size, so they come out at about 0.25 and 0.1 inch. The footer distance of 0.5 holds the
// heading together with some of what follows.
void HyperPage_entry(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, static_cast<int>(me->fontSize * 1.4), Graphics_FontStyle::BOLD, 0.5,
                            0.0, 0.0, 0.25 / 1.4, 0.1 / 1.4, false);
}
void HyperPage_paragraph(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 0.03, 0.0, 0.1, 0.1,
                            false);
}
// Items have no spacing of their own, so they follow each other closely, but the first still keeps
// the bottom spacing of the paragraph above. Wrapped lines hang 0.2 inch further in. Each deeper
// level starts 0.27 inch more to the right.
void HyperPage_listItem(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 0.30, 0.2, 0.0, 0.0,
                            false);
}
void HyperPage_listItem1(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 0.57, 0.2, 0.0, 0.0,
                            false);
}
void HyperPage_listItem2(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 0.84, 0.2, 0.0, 0.0,
                            false);
}
void HyperPage_listItem3(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 1.11, 0.2, 0.0, 0.0,
                            false);
}
// The footer distance of 0.2 leaves room for a line of the definition under its tag. Tags and
// definitions interlock: the tag of level 1 starts at 0.50, just where the definition of the outer
// level does, and level 2 does the same at 0.97.
void HyperPage_listTag(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.2, 0.03, 0.0, 0.1, 0.03,
                            false);
}
void HyperPage_listTag1(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.2, 0.50, 0.0, 0.05, 0.03,
                            false);
}
void HyperPage_listTag2(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.2, 0.97, 0.0, 0.03, 0.03,
                            false);
}
void HyperPage_listTag3(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.2, 1.44, 0.0, 0.03, 0.03,
                            false);
}
void HyperPage_definition(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 0.50, 0.0, 0.03, 0.1,
                            false);
}
void HyperPage_definition1(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 0.97, 0.0, 0.03, 0.05,
                            false);
}
void HyperPage_definition2(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 1.44, 0.0, 0.03, 0.03,
                            false);
}
void HyperPage_definition3(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 1.93, 0.0, 0.03, 0.03,
                            false);
}
// The size is cut to a whole number: 12 points give 10.32, so 10. Without spacing, successive
// lines form one block; a line that wraps continues half an inch further in.
void HyperPage_code(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, asCodeLine(text), Graphics_COURIER, static_cast<int>(me->fontSize * 0.86),
                            Graphics_FontStyle::NORMAL, 0.0, 0.3, 0.5, 0.0, 0.0, false);
}
// Level 1 starts at 0.6 inch and level 5 at 1.8; each level adds the 0.3 at which HyperPage_code
// starts.
void HyperPage_codeIndented(HyperPage *me, int level, std::string_view text) {
    HyperPage_drawParagraph(me, asCodeLine(text), Graphics_COURIER, static_cast<int>(me->fontSize * 0.86),
                            Graphics_FontStyle::NORMAL, 0.0, 0.3 * (level + 1), 0.5, 0.0, 0.0, false);
}
void HyperPage_prototype(HyperPage *me, std::string_view text) {
    HyperPage_drawParagraph(me, text, me->font, me->fontSize, Graphics_FontStyle::NORMAL, 0.0, 0.03, 0.5, 0.0, 0.0,
                            false);
}

void HyperPage_formula(HyperPage *me, std::string_view text) {
    const double lineHeight = me->fontSize / 60.0;
    Graphics &g = currentGraphics(me);
    if (!me->printing) {
        me->y -= me->fontSize * std::max(me->previousBottomSpacing, 0.2) / 12.0;
        me->y -= lineHeight;
        // A formula is one line, so its height is known without drawing it: `y` has already moved,
        // and the text can be left out below the window or more than 2 inches above its top.
        if (me->y >= lowestLine(me) && me->y <= 322.0) {
            Graphics_setFont(g, me->font);
            Graphics_setFontStyle(g, Graphics_FontStyle::NORMAL);
            Graphics_setFontSize(g, me->fontSize);
            Graphics_setWrapWidth(g, 0.0);
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
            Graphics_text(g, me->rightMargin / 2.0, me->y, text);
            // Later paragraphs rely on this alignment; without it they would be centred around
            // their left edge.
            Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
        }
    } else {
        Graphics_setFont(g, me->font);
        Graphics_setFontStyle(g, Graphics_FontStyle::NORMAL);
        Graphics_setFontSize(g, me->fontSize);
        me->y -= me->y == sheetTop ? 0.0 : me->fontSize * std::max(me->previousBottomSpacing, 0.2) / 12.0;
        me->y -= lineHeight;
        if (HyperPage_footerY(me) + 0.5 > me->y) {
            startNewSheet(me);
            // The new sheet's header has changed font, style and size, so all three are set again.
            Graphics_setFont(g, me->font);
            Graphics_setFontStyle(g, Graphics_FontStyle::NORMAL);
            Graphics_setFontSize(g, me->fontSize);
            me->y -= lineHeight;
        }
        Graphics_setWrapWidth(g, 0.0);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
        Graphics_text(g, paperCentre, me->y, text);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
    }
    me->previousBottomSpacing = 0.2;
}

namespace {

/// Places a picture or script paragraph and, when it is to be drawn, sets the viewport to its rectangle. False when
/// it lies outside the window.
bool placeRectangle(HyperPage *me, double width, double height) {
    Graphics &g = currentGraphics(me);
    if (!me->printing) {
        me->y -= me->fontSize * std::max(me->previousBottomSpacing, 0.1) / 12.0;
        // Left out when the bottom edge lies above the window or the top edge too far below. The
        // height is known exactly, so `y` still moves by it and what follows stays in place. A
        // picture that is partly visible is drawn.
        if (me->y - height > screenTop || me->y < lowestLine(me)) {
            me->y -= height;
            return false;
        }
        me->y -= height;
        me->x = width > me->rightMargin ? 0.0 : (me->rightMargin - width) / 2.0;
    } else {
        me->y -= me->y == sheetTop ? 0.0 : me->fontSize * std::max(me->previousBottomSpacing, 0.1) / 12.0;
        me->y -= height;
        // The rectangle is never split: if its bottom edge would come within half an inch of the
        // footer, all of it goes to a new sheet.
        if (HyperPage_footerY(me) + 0.5 > me->y) {
            startNewSheet(me);
            me->y -= height;
        }
        me->x = std::max(0.0, paperCentre - width / 2.0);
    }
    Graphics_setFont(g, me->font);
    Graphics_setFontStyle(g, Graphics_FontStyle::NORMAL);
    Graphics_setFontSize(g, me->fontSize);
    Graphics_setWrapWidth(g, 0.0);
    Graphics_setViewport(g, me->x, me->x + width, me->y, me->y + height);
    // From here on the drawing uses 0 to 1 in both directions, whatever the size of the rectangle.
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    return true;
}

// Needed after every placeRectangle, also when it returned false: it sets the spacing for the next
// paragraph. After a drawing it also takes the viewport off the rectangle and resets the
// alignment, which the drawing may have changed.
void restoreUnitViewport(HyperPage *me) {
    Graphics &g = currentGraphics(me);
    Graphics_setViewport(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::BOTTOM);
    me->previousBottomSpacing = 0.1;
}

}  // namespace

void HyperPage_picture(HyperPage *me, double width, double height, const std::function<void(Graphics &)> &draw) {
    width = scaledSize(me, width);
    height = scaledSize(me, height);
    // The place is taken first, so an empty function still leaves a blank rectangle of that size
    // in the page.
    if (placeRectangle(me, width, height) && draw)
        draw(currentGraphics(me));
    restoreUnitViewport(me);
}

void HyperPage_script(HyperPage *me, double width, double height, std::string_view script) {
    width = scaledSize(me, width);
    height = scaledSize(me, height);
    if (placeRectangle(me, width, height)) {
        Graphics &g = currentGraphics(me);
        // Declared outside the inner block, so it outlives the borrowing and the interpreter and
        // restores the viewport after both have ended.
        const Graphics_ViewportScope kept(g);  // whatever viewports the script draws in
        {
            PictureBorrowing borrowing(g);
            // Pairs hiding and showing the menus through its destructor, so they come back however
            // the block is left.
            struct MenusHidden {
                MenusHidden() { lirbo_hideMenus(); }
                ~MenusHidden() { lirbo_showMenus(); }
            } hidden;
            Owned<Interpreter> interpreter = Interpreter_create({}, nullptr);
            if (interpreter && !Interpreter_run(*interpreter, std::string(script)))
                Melder_clearError();  // a page shows what its script draws; its failures are not the reader's
            // Also clears what a failed Interpreter_create, or a script that ran to its end, may
            // have left behind.
            Melder_clearError();
        }
    }
    restoreUnitViewport(me);
}

void HyperPage_print(HyperPage *me, Graphics &printer) {
    // Set before `printing`, because currentGraphics follows this pointer as soon as the flag is
    // true.
    me->ps = &printer;
    Graphics_setDollarSignIsCode(printer, true);
    Graphics_setAtSignIsLink(printer, true);
    me->printing = true;
    // Puts the page back in screen mode when printing ends, even by an exception; otherwise the
    // next rendering would draw to a printer that is gone.
    struct Done {
        HyperPage *me;
        ~Done() { me->printing = false, me->ps = nullptr; }
    } done{me};
    // The first sheet gets its headers here without a Graphics_nextPage; the later ones come from
    // startNewSheet while `draw` runs.
    HyperPage_initSheet(me);
    me->draw();
}
