/*
 * Turns marked-up text into a list of styled characters, measures them and draws them as runs of
 * equal style. The parser ends each tab-separated segment with a record whose first character is
 * zero; a segment is then sized, placed by the alignment settings and handed to the device run by
 * run. Parsing also clears and refills the shared link list, and drawing unrotated text fills in
 * the link rectangles in the same order. Measuring parses too, so it discards the links of the
 * text drawn before.
 */
#include "graphics/Text.h"

#include "graphics/Recording.h"
#include "graphics/TextAttributes.h"
#include "sys/ScopeGuard.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <numbers>

// The parser adds entries with zero coordinates, in the order in which the links occur;
// drawSegment supplies the rectangles later.
static std::vector<Graphics_Link> theLinks;  // the drawing layer is single-threaded
static size_t theNextLink = 0;               // the entry that the next run of link characters fills in

// The span looks straight into the shared list, so the next parse, even one that only measures,
// invalidates it. Copy entries that must last longer.
std::span<const Graphics_Link> Graphics_getLinks() {
    return theLinks;
}

// ---- parsing ----

namespace {

// The Char flags last for one drawn character, the Word flags until a character that ends the
// word, and the Run flags until the closing mark. A tab resets them all.
struct Modes {
    bool italicChar = false, italicWord = false, italicRun = false;
    bool boldChar = false, boldWord = false, boldRun = false;
    bool codeWord = false, codeRun = false;
    bool superChar = false, superRun = false, subChar = false, subRun = false;
    bool linkWord = false, linkRun = false;
    void endWords() { italicWord = boldWord = codeWord = false; }
};

// Longer names are cut in the link entry only; the text that is shown stays complete.
constexpr size_t MAXIMUM_LINK_NAME = 300;

bool isWordCharacter(char c) {
    // The cast is needed because isalnum is undefined for negative values, which bytes above 127
    // have where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

namespace {

/// One pass over a text, turning its marks, backslash codes and characters into drawable characters.
class TextParser {
public:
    TextParser(const Graphics &graphics, std::string_view input) : me(graphics), text(input), n(input.size()) {
        // A step adds at most one character for the bytes it consumes, so n plus the terminator is
        // enough room.
        chars.reserve(n + 1);
    }

    // Can be called once per parser, since it uses up the position and moves the characters out.
    std::vector<Graphics_Char> parse() {
        theLinks.clear();
        theNextLink = 0;
        while (i < n)
            step();
        // The closing record has a zero second character where a tab record has '\t'. It gives the
        // last segment a terminator like the others, and lets a reader look one past any drawable
        // character.
        Graphics_Char end;
        end.first = end.second = '\0';
        chars.push_back(end);
        return std::move(chars);
    }

private:
    const Graphics &me;
    std::string_view text;
    size_t n, i = 0;
    std::vector<Graphics_Char> chars;
    Modes m;
    std::vector<bool> braces;  // per open brace: whether it made the text small
    // Counts the open braces that make text small, so nesting does not shrink it further and the
    // size returns only when the outermost one closes.
    int small = 0;
    // Alternates through the whole text; a tab does not reset it.
    bool nextQuoteIsLeft = true;

    // The zero at the end of the text matches no mark, so callers need no bounds test of their
    // own.
    char next() const { return i + 1 < n ? text[i + 1] : '\0'; }

    /// Reads what starts at position i and moves past it.
    void step() {
        // A mark whose attribute is off falls through to the last branch and is drawn as itself,
        // as is a '}' without an open brace. With dollarSignIsCode on, a single underscore outside
        // a subscript run is also drawn. Link marks work only in unrotated text, since
        // drawRotatedSegment fills in no rectangles.
        const char c = text[i];
        // dollarSignIsCode also selects the reach of a single mark: "%ab" makes both letters
        // italic when it is on, but only the a when it is off.
        if (c == '%' && me.percentSignIsItalic)
            styleMark(m.italicRun, me.dollarSignIsCode ? m.italicWord : m.italicChar, false);
        else if (c == '#' && me.numberSignIsBold)
            styleMark(m.boldRun, me.dollarSignIsCode ? m.boldWord : m.boldChar, false);
        else if (c == '$' && me.dollarSignIsCode)
            styleMark(m.codeRun, m.codeWord, false);
        else if (c == '^' && me.circumflexIsSuperscript)
            styleMark(m.superRun, m.superChar, true);
        else if (c == '_' && me.underscoreIsSubscript && (m.subRun || next() == '_' || !me.dollarSignIsCode))
            styleMark(m.subRun, m.subChar, true);
        else if (c == '@' && me.atSignIsLink && me.textRotation == 0.0f)
            linkMark();
        else if (c == '\\')
            backslashCode();
        else if (c == '}' && !braces.empty()) {
            // The stored flag counts as 1 or 0, so only a brace opened by "\\s{" lowers the
            // counter.
            small -= braces.back();
            braces.pop_back();
            i += 1;
        } else if (c == '"') {
            draw('"', nextQuoteIsLeft ? 'l' : 'r', false);
            nextQuoteIsLeft = !nextQuoteIsLeft;
            i += 1;
        } else if (c == 'f' && (next() == 'i' || next() == 'l') && me.postScript) {
            // Two input letters become one symbol, so a style for a single character covers both.
            draw('F', next() == 'i' ? 'I' : 'L', false);
            i += 2;
        } else if (c == '\t') {
            // The zero first character makes this a segment terminator. Styles and links end here,
            // but open braces do not, so small text stays small in the next column.
            Graphics_Char tab;
            tab.first = '\0';
            tab.second = '\t';
            chars.push_back(tab);
            m = Modes();
            i += 1;
        } else if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 128) {
            nonAscii(c);
        } else {
            draw(c, ' ', true);
            i += 1;
        }
    }

    /// A style mark ends its run; doubled it starts one; single it styles the next character or word (`single`), and
    /// a single raising or lowering mark ends the styled words.
    void styleMark(bool &run, bool &single, bool endsWords) {
        // An open run is tested before a doubled mark. In "%%a%%b" the third mark therefore closes
        // the run and the fourth styles b on its own.
        if (run) {
            run = false;
            i += 1;
        } else if (next() == text[i]) {
            run = true;
            i += 2;
        } else {
            single = true;
            // With words styled as a whole, "%x^2" thus gives an italic x and an upright raised 2.
            if (endsWords)
                m.endWords();
            i += 1;
        }
    }

    /// "@@name|text@" links the text, "@@name@" shows the name, "@word" links the word.
    void linkMark() {
        if (m.linkRun) {
            m.linkRun = false;
            i += 1;
        } else if (next() == '@') {
            // For "@@Intro|see here@" the scan stops at the bar, the name is "Intro" and reading
            // resumes at "see here". For "@@Intro@" reading resumes at the name itself, and the
            // last mark closes the run.
            size_t end = i + 2;
            while (end < n && text[end] != '@' && text[end] != '|')
                end++;
            std::string name(text.substr(i + 2, std::min(end - (i + 2), MAXIMUM_LINK_NAME)));
            theLinks.push_back({0, 0, 0, 0, name});
            m.linkRun = true;
            i = end < n && text[end] == '|' ? end + 1 : i + 2;  // the name is shown when no text follows it
        } else {
            size_t end = i + 1;
            while (end < n && isWordCharacter(text[end]))
                end++;
            theLinks.push_back({0, 0, 0, 0, std::string(text.substr(i + 1, std::min(end - i - 1, MAXIMUM_LINK_NAME)))});
            m.linkWord = true;
            // Only the mark is skipped; the word is drawn by later steps, and draw ends the link
            // at the first character outside it.
            i += 1;
        }
    }

    /// A two-character symbol code, or "\\s{" and its kind of brace.
    void backslashCode() {
        if (i + 2 >= n) {
            draw('\\', ' ', false);  // at the end, or before only one character
            i += 1;
        } else if (text[i + 2] == '{') {
            // Every brace opened by a code is pushed, also one that changes nothing, so that each
            // '}' undoes the brace it belongs to.
            const bool makesSmall = next() == 's';
            braces.push_back(makesSmall);
            small += makesSmall;
            i += 3;
        } else {
            const bool trademark = next() == 't' && text[i + 2] == 'm' && me.font == Graphics_HELVETICA;
            draw(trademark ? 'T' : next(), trademark ? 'M' : text[i + 2], false);
            i += 3;
        }
    }

    /// A control character or a UTF-8 sequence, drawn as its symbol code; a newline as a space.
    void nonAscii(char c) {
        // The decoder has to advance i, since nothing else in this branch does and the parse loop
        // depends on it.
        const char32_t character = Longchar_decode(text, i);
        const Longchar_Info &info = character == U'\n'                   ? Longchar_getInfo(' ', ' ')
                                    : static_cast<unsigned char>(c) < 32 ? Longchar_getInfoFromNative(c)
                                                                         : Longchar_getInfoFromUnicode(character);
        draw(info.first, info.second, false);
    }

    /// Adds a character in the styles that hold for it, then ends the styles of a single character.
    void draw(char first, char second, bool plain) {
        // Tested before the link flag is copied, so the ending character is itself outside the
        // link: in "@abc." the period is not linked. A symbol code ends a linked word as well.
        if (m.linkWord && !(isWordCharacter(first) && second == ' '))
            m.linkWord = false;
        // Here, unlike for links, a symbol code (second character not a blank) counts as part of
        // the word and keeps its style going.
        if ((m.italicWord || m.boldWord || m.codeWord) &&
            !(std::isalnum(static_cast<unsigned char>(first)) || first == '_' || second != ' '))
            m.endWords();
        Graphics_Char c;
        c.first = first;
        c.second = second;
        c.link = m.linkWord || m.linkRun;
        const bool code = me.fontStyle == Graphics_FontStyle::CODE;
        const bool boldStyle =
            me.fontStyle == Graphics_FontStyle::BOLD || me.fontStyle == Graphics_FontStyle::BOLD_ITALIC;
        const bool italicStyle =
            me.fontStyle == Graphics_FontStyle::ITALIC || me.fontStyle == Graphics_FontStyle::BOLD_ITALIC;
        // Outside code style a link is plain bold, whatever italic marks surround it; in code
        // style the marks still decide.
        if (c.link && !code) {
            c.style = Graphics_BOLD_BIT;
        } else {
            const bool bold = m.boldChar || m.boldWord || m.boldRun || boldStyle;
            const bool italic = m.italicChar || m.italicWord || m.italicRun || italicStyle;
            c.style = (bold ? Graphics_BOLD_BIT : 0) | (italic ? Graphics_ITALIC_BIT : 0);
        }
        // A slash or bar takes the Courier shape only when typed as an ordinary character, not
        // when it begins a symbol code.
        c.font =
            code || m.codeWord || m.codeRun || (plain && (first == '/' || first == '|')) ? Graphics_COURIER : me.font;
        const bool superscript = m.superChar || m.superRun, subscript = m.subChar || m.subRun;
        // Superscript wins when both are in force.
        c.baseline = superscript ? 30 : subscript ? -20 : 0;
        // Sizes are percentages of the font size. Small, raised and lowered text take precedence,
        // so a slash among them gets 80 and not 120.
        c.size = small > 0 || superscript || subscript ? 80 : plain && first == '/' ? 120 : 100;
        chars.push_back(c);
        // Cleared only after a character has been added, so a single mark reaches across further
        // marks to the next thing drawn.
        m.italicChar = m.boldChar = m.superChar = m.subChar = false;
    }
};

}  // namespace

std::vector<Graphics_Char> Graphics_parseText(const Graphics &me, std::string_view text) {
    return TextParser(me, text).parse();
}

// ---- sizing ----

static bool isPlain(const Graphics_Char &c, char letter) {
    // The blank second character tells an ordinary letter from a symbol code that starts with the
    // same letter.
    return c.first == letter && c.second == ' ';
}

/// Sizes one segment (up to but not including its terminator) and adds the italic corrections.
static void sizeSegment(Graphics &me, std::vector<Graphics_Char> &segment) {
    // Has to run first, because the corrections below are added to the widths it sets.
    me.v_sizeCharacters(segment);
    // A tenth of the font size in device units: 12 points at 100 dots per inch give about 1.67.
    const double correction = me.resolution * me.fontSize / 720.0;
    for (size_t i = 0; i < segment.size(); i++) {
        Graphics_Char &c = segment[i];
        if (!(c.style & Graphics_ITALIC_BIT))
            continue;
        // An italic letter leans out over its advance width, so the last one in a segment gets the
        // full correction.
        if (i + 1 == segment.size()) {
            c.width += correction;
            continue;
        }
        const Graphics_Char &next = segment[i + 1];
        // Room is needed before an upright neighbour that is not lower, and before any superscript
        // on a baseline letter. A subscript tucks in under the slant and gets none; a period or
        // comma needs only half.
        if ((!(next.style & Graphics_ITALIC_BIT) && next.baseline >= c.baseline) ||
            (c.baseline == 0 && next.baseline > 0))
            c.width += isPlain(next, '.') || isPlain(next, ',') ? 0.5 * correction : correction;
    }
}

static double widthOf(std::span<const Graphics_Char> segment) {
    double width = 0.0;
    for (const Graphics_Char &c : segment)
        width += c.width;
    return width;
}

// ---- drawing ----

static bool sameRun(const Graphics_Char &a, const Graphics_Char &b) {
    // The link flag is compared although it changes no glyph, so that links begin and end at run
    // borders, where drawSegment looks for them.
    return a.style == b.style && a.baseline == b.baseline && a.size == b.size && a.link == b.link && a.font == b.font;
}

static void toWorld(const Graphics &me, double xDC, double yDC, double &x, double &y) {
    x = (xDC - me.deltaX) / me.scaleX;
    y = (yDC - me.deltaY) / me.scaleY;
}

/// The device offsets of the segment's start from its reference point that the text alignment asks for: along the
/// text, and upward from the baseline.
static void alignmentOffsets(const Graphics &me, double width, double unit, double &horizontal, double &vertical) {
    using H = Graphics_HorizontalAlignment;
    using V = Graphics_VerticalAlignment;
    // Right-aligned text ends one unit before the point, so a width of 50 starts at -51; empty
    // text stays on the point. Left-aligned text starts two units after it.
    horizontal = me.horizontalTextAlignment == H::CENTRE  ? -width / 2
                 : me.horizontalTextAlignment == H::RIGHT ? (width == 0.0 ? 0.0 : -width - 1)
                                                          : 2.0;
    vertical = me.verticalTextAlignment == V::BOTTOM ? 0.4 * unit
               : me.verticalTextAlignment == V::HALF ? -0.3 * unit
               : me.verticalTextAlignment == V::TOP  ? -1.0 * unit
                                                     : 0.0;
}

/// A rotated segment: run by run (character by character on fine screens) along the turned axes, without wrapping or
/// links.
static void drawRotatedSegment(Graphics &me, std::span<const Graphics_Char> chars, double px, double py,
                               double horizontal, double vertical, double up) {
    const double angle = me.textRotation;
    // The quarter turns get exact values because cos(pi / 2) in floating point is not quite zero.
    const double c = angle == 90.0 ? 0.0 : angle == 270.0 ? 0.0 : std::cos(angle * std::numbers::pi / 180.0);
    const double s = angle == 90.0 ? 1.0 : angle == 270.0 ? -1.0 : std::sin(angle * std::numbers::pi / 180.0);
    const bool charByChar = me.screen && me.resolution >= 151;
    double u = horizontal;
    for (size_t first = 0; first < chars.size();) {
        size_t last = first + 1;
        while (!charByChar && last < chars.size() && sameRun(chars[first], chars[last]))
            last++;
        // u runs along the text and v across it. The call below rotates that pair about the
        // reference point: at 90 degrees c = 0 and s = 1, so advancing u moves only the device y,
        // in the upward direction.
        const double v = vertical + chars[first].baseline;
        const auto run = chars.subspan(first, last - first);
        const double runWidth = widthOf(run);
        me.v_textRun(Graphics_toDevice(px + u * c - v * s), Graphics_toDevice(py + up * (u * s + v * c)), run,
                     runWidth);
        u += runWidth;
        first = last;
    }
}

/// Marks the blanks where lines break to stay within the wrap width (second character '\1'): the last plain blank
/// outside a link before the pen passes the limit; a line without such a blank is not broken further.
static void markLineBreaks(const Graphics &me, std::vector<Graphics_Char> &chars, double px, double x0, double indent) {
    // The limit is measured from the reference point, not from the aligned start of the text.
    const double limit = std::trunc(px + me.wrapWidth * me.scaleX);
    double penX = x0;
    size_t lineStart = 0;
    for (size_t i = 0; i < chars.size(); i++) {
        // The test precedes the addition. With a limit of 100, widths of 10 and a start at 0, the
        // pen stands at 110 when i is 11; the search goes back from there to the last usable
        // blank, say at 7.
        if (penX > limit) {
            size_t blank = i;
            while (blank > lineStart && !(isPlain(chars[blank], ' ') && !chars[blank].link))
                blank--;
            if (blank <= lineStart)
                break;
            // The marked blank is not drawn. Since blanks in links are passed over, a link never
            // spans two lines and one rectangle is enough for it.
            chars[blank].second = '\1';
            lineStart = blank;
            penX = x0 + indent;
            // The loop increment moves on to the character after the blank, so characters carried
            // over to the new line are measured again from its indent.
            i = blank;
            continue;
        }
        penX += chars[i].width;
    }
}

/// Draws one sized segment with its reference point at device (px, py).
static void drawSegment(Graphics &me, std::vector<Graphics_Char> &chars, double px, double py) {
    // Taken before line breaks are marked, so centred and right-aligned text is placed by its
    // unbroken width.
    const double width = widthOf(chars);
    // The font size in device units, on which the vertical offsets, line spacing and link heights
    // are based.
    const double unit = me.fontSize * me.resolution / 72.0;
    double horizontal, vertical;
    alignmentOffsets(me, width, unit, horizontal, vertical);
    const double up = me.screen ? -1.0 : 1.0;  // device y of "upward"
    // Leaves early: rotated text does not wrap, fills in no links and does not update textX and
    // textY.
    if (me.textRotation != 0.0f) {
        drawRotatedSegment(me, chars, px, py, horizontal, vertical, up);
        return;
    }
    const double x0 = px + horizontal;
    double y = py + up * vertical;
    const double indent = me.secondIndent * me.scaleX;
    if (me.wrapWidth != 0.0f)
        markLineBreaks(me, chars, px, x0, indent);
    double penX = x0;
    const bool hasLinks = !theLinks.empty();
    size_t &link = theNextLink;  // links go on from one tab-separated segment to the next
    bool inLink = false;
    // Does nothing unless a link is open, so it may be called at every place where one could end.
    // The index moves on only here, after the right edge is stored.
    auto endLink = [&] {
        if (inLink && link < theLinks.size()) {
            double yIgnored;
            toWorld(me, penX, y, theLinks[link].x2, yIgnored);
            link++;
        }
        inLink = false;
    };
    for (size_t first = 0; first < chars.size();) {
        if (chars[first].first == ' ' && chars[first].second == '\1') {
            endLink();
            penX = x0 + indent;
            // A new line lies 1.2 font sizes lower.
            y -= up * 1.2 * unit;
            first++;
            continue;
        }
        size_t last = first + 1;
        // sameRun does not look at the characters, so a marked blank must be excluded here or it
        // would be drawn inside a run instead of breaking the line.
        while (last < chars.size() && sameRun(chars[first], chars[last]) && chars[last].second != '\1')
            last++;
        if (hasLinks) {
            // A link that changes style consists of several runs; inLink keeps the left edge at
            // the first of them.
            if (chars[first].link && !inLink && link < theLinks.size()) {
                double xIgnored;
                toWorld(me, penX, y, theLinks[link].x1, xIgnored);
                // The rectangle reaches from 0.3 font size below the baseline to 0.9 above it.
                toWorld(me, penX, y - up * 0.3 * unit, xIgnored, theLinks[link].y1);
                toWorld(me, penX, y + up * 0.9 * unit, xIgnored, theLinks[link].y2);
                inLink = true;
            } else if (!chars[first].link) {
                endLink();
            }
        }
        const auto run = std::span<const Graphics_Char>(chars).subspan(first, last - first);
        const double runWidth = widthOf(run);
        me.v_textRun(Graphics_toDevice(penX), Graphics_toDevice(y + up * chars[first].baseline), run, runWidth);
        penX += runWidth;
        first = last;
    }
    endLink();
    double worldX, worldY;
    // The vertical alignment offset is taken out again, so unwrapped text leaves textY at the y of
    // its reference point, with textX at the pen's end.
    toWorld(me, penX, y - up * vertical, worldX, worldY);
    me.textX = static_cast<float>(worldX);
    me.textY = static_cast<float>(worldY);
}

namespace {

struct TabStop {
    float width;  ///< in twelfths of the font size
    Graphics_HorizontalAlignment alignment;
};

constexpr TabStop centredStop(float width) {
    return {width, Graphics_HorizontalAlignment::CENTRE};
}
constexpr TabStop leftStop(float width) {
    return {width, Graphics_HorizontalAlignment::LEFT};
}
constexpr TabStop theTabStops[21] = {
    centredStop(0), centredStop(1), centredStop(1), centredStop(1), centredStop(1), centredStop(1), centredStop(1),
    centredStop(1), centredStop(1), leftStop(0),    leftStop(0),    leftStop(0),    leftStop(0),    leftStop(0),
    leftStop(0),    leftStop(0),    leftStop(0),    leftStop(0),    leftStop(0),    leftStop(0),    leftStop(0)};

const TabStop &tabStop(size_t k) {
    return theTabStops[std::min(k, std::size(theTabStops) - 1)];  // beyond the table the last stop is used again
}

// The part of a column that lies to the right of its reference point; `after` gives the part to
// the left. Their sum over neighbouring stops is the distance between the two reference points.
double before(const TabStop &stop) {
    using H = Graphics_HorizontalAlignment;
    return stop.alignment == H::LEFT ? stop.width : stop.alignment == H::CENTRE ? stop.width / 2 : 0.0;
}

double after(const TabStop &stop) {
    using H = Graphics_HorizontalAlignment;
    return stop.alignment == H::LEFT ? 0.0 : stop.alignment == H::CENTRE ? stop.width / 2 : stop.width;
}

}  // namespace

void Graphics_text(Graphics &me, double x, double y, std::string_view text) {
    Graphics_recordText(me, x, y, text);  // the record goes last, but with the point as given
    std::vector<Graphics_Char> chars = Graphics_parseText(me, text);
    // Setting the same value changes nothing now, but restores it on return, since the tab stops
    // below overwrite it. The first segment still uses the caller's settings.
    const ScopedValue<Graphics_HorizontalAlignment> keepAlignment(me.horizontalTextAlignment,
                                                                  me.horizontalTextAlignment);
    const ScopedValue<float> keepWrapping(me.wrapWidth, me.wrapWidth);
    size_t k = 0;
    std::vector<Graphics_Char> segment;
    for (size_t i = 0; i < chars.size(); i++) {
        if (chars[i].first != '\0') {
            segment.push_back(chars[i]);
            continue;
        }
        sizeSegment(me, segment);
        // Converted anew for each segment, because tabs move x in world coordinates.
        const Graphics_DevicePoint point = Graphics_worldToDevice(me, x, y);
        drawSegment(me, segment, point.x, point.y);
        segment.clear();
        if (chars[i].second != '\t')
            break;
        // Leaves the old column, then enters the new one. At font size 12, going from stop 0 to
        // stop 1 adds 0 and then 0.5, and from stop 1 to stop 2 adds 0.5 twice.
        x += me.fontSize * before(tabStop(k)) / 12;
        k++;
        x += me.fontSize * after(tabStop(k)) / 12;
        me.horizontalTextAlignment = tabStop(k).alignment;
        // Text wraps within its column; a stop of width 0 switches wrapping off.
        me.wrapWidth = static_cast<float>(me.fontSize * tabStop(k).width / 12);
    }
}

/// The segments of a text, sized, without terminators.
static std::vector<Graphics_Char> sizedText(Graphics &me, std::string_view text) {
    std::vector<Graphics_Char> chars = Graphics_parseText(me, text), all, segment;
    for (const Graphics_Char &c : chars) {
        if (c.first != '\0') {
            segment.push_back(c);
            continue;
        }
        // Sized segment by segment, as in drawing, so that an italic letter before a tab gets the
        // same end correction.
        sizeSegment(me, segment);
        all.insert(all.end(), segment.begin(), segment.end());
        segment.clear();
    }
    return all;
}

double Graphics_textWidth(Graphics &me, std::string_view text) {
    // Tabs add no width of their own; the sum is converted from device to world units.
    return widthOf(sizedText(me, text)) / me.scaleX;
}

double Graphics_postScriptTextWidthMm(Graphics &me, std::string_view text, bool useSilipaWidths) {
    const std::vector<Graphics_Char> chars = Graphics_parseText(me, text);
    double width = 0.0;
    for (size_t i = 0; i < chars.size(); i++) {
        const Graphics_Char &c = chars[i];
        if (c.first == '\0')
            continue;
        const Longchar_Info &info = Longchar_getInfo(c.first, c.second);
        // A link counts as bold even in code style, where its style bits may lack it.
        const bool bold = (c.style & Graphics_BOLD_BIT) || c.link, italic = c.style & Graphics_ITALIC_BIT;
        const int styleClass = (bold ? 1 : 0) + (italic ? 2 : 0);
        const bool latin = info.alphabet == Longchar_Alphabet::LATIN;
        // Courier letters are all 600 thousandths of the font size wide. Characters outside the
        // Latin alphabet are measured with the Times font.
        const int metric = latin && c.font == Graphics_COURIER
                               ? 600
                               : Longchar_postscriptWidth(info, latin ? c.font : Graphics_TIMES, styleClass,
                                                          useSilipaWidths && !latin);
        // Thousandths times a percentage: 600 at size 80 adds 0.48 of the font size.
        width += metric * c.size / 100.0 / 1000.0;
        if (italic) {
            const Graphics_Char &next = chars[i + 1];  // the last record is a terminator
            // The same tenth as in sizeSegment, expressed as a fraction of the font size; a tab
            // counts as an end here too.
            if (next.first == '\0')
                width += 0.1;
            else if ((!(next.style & Graphics_ITALIC_BIT) && next.baseline >= c.baseline) ||
                     (c.baseline == 0 && next.baseline > 0))
                width += isPlain(next, '.') || isPlain(next, ',') ? 0.05 : 0.1;
        }
    }
    // From fractions of the font size to points to millimetres: 0.48 at 12 points is 5.76 points,
    // or about 2.03 mm.
    return width * me.fontSize * 25.4 / 72.0;
}

double Graphics_postScriptTextWidth(Graphics &me, std::string_view text, bool useSilipaWidths) {
    return Graphics_horizontalMmToWc(me, Graphics_postScriptTextWidthMm(me, text, useSilipaWidths));
}

void Graphics_setTextRotationFromDirection(Graphics &me, double dx, double dy) {
    // Directions along an axis skip the arctangent, so that exactly 90 or 270 reaches
    // drawRotatedSegment; a zero vector gives 0. Others are scaled to the device first, so the
    // angle is the visible one: on a screen with scales 100 and -50, the direction (1, 1) gives
    // about 26.6 degrees.
    double angle;
    if (dy == 0.0)
        angle = dx >= 0.0 ? 0.0 : 180.0;
    else if (dx == 0.0)
        angle = dy > 0.0 ? 90.0 : 270.0;
    else
        angle = std::atan2(dy * me.scaleY * (me.screen ? -1.0 : 1.0), dx * me.scaleX) * (180.0 / std::numbers::pi);
    Graphics_setTextRotation(me, angle);
}

/// A number in exponent form as a power of ten in mark-up: "1e-05" becomes "10^^-5", "2.5e+07" "2.5\\.c10^^7".
static std::string powerOfTen(const std::string &number) {
    const size_t e = number.find('e');
    if (e == std::string::npos)
        return number;
    const std::string mantissa = number.substr(0, e);
    std::string exponent = number.substr(e + 1);
    const bool negative = !exponent.empty() && exponent[0] == '-';
    if (!exponent.empty() && (exponent[0] == '-' || exponent[0] == '+'))
        exponent.erase(0, 1);
    // Strips leading zeros but keeps the last digit, so "05" becomes "5" and "00" becomes "0".
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    // The doubled circumflex opens a run that is not closed, so all digits of the exponent are
    // raised.
    return (mantissa == "1" ? std::string("10^^") : mantissa + "\\.c10^^") + (negative ? "-" : "") + exponent;
}

void Graphics_textFormattedText(Graphics &me, double x, double y, std::string text, bool isNumber) {
    if (isNumber)
        text = powerOfTen(text);
    Graphics_text(me, x, y, text);
}

void Graphics_textInRectangle(Graphics &me, double x1, double x2, double y1, double y2, std::string_view text) {
    const auto a = Graphics_worldToDevice(me, x1, y1), b = Graphics_worldToDevice(me, x2, y2);
    const double lineDistance = 1.1 * me.fontSize * me.resolution / 72.0;
    // Two device units stay free on either side; a rectangle with less than one unit between them
    // gets no text.
    const double left = std::min(a.x, b.x) + 2.0, right = std::max(a.x, b.x) - 2.0, width = right - left;
    if (width < 1.0)
        return;
    const long linesThatFit = std::max(1L, static_cast<long>(std::abs(b.y - a.y) / lineDistance));
    std::vector<Graphics_Char> chars = sizedText(me, text);
    long linesNeeded = 1;
    double sum = 0.0;
    for (const Graphics_Char &c : chars) {
        sum += c.width;
        if (sum > width) {
            // Counting further is pointless once the rectangle is full.
            if (++linesNeeded > linesThatFit)
                break;
            sum = 0.0;
        }
    }
    const long lines = std::min(linesNeeded, linesThatFit);
    const ScopedValue<bool> notRecorded(me.recording, false);
    const double up = me.screen ? -1.0 : 1.0;
    // Sorted by visual height, so the corners may be given in either order on any device.
    const double bottom = up > 0 ? std::min(a.y, b.y) : std::max(a.y, b.y),
                 top = up > 0 ? std::max(a.y, b.y) : std::min(a.y, b.y);
    using H = Graphics_HorizontalAlignment;
    using V = Graphics_VerticalAlignment;
    const double x = me.horizontalTextAlignment == H::LEFT    ? left
                     : me.horizontalTextAlignment == H::RIGHT ? right
                                                              : 0.5 * (left + right);
    size_t position = 0;
    for (long line = 1; line <= lines && position < chars.size(); line++) {
        size_t end = position;
        double running = 0.0;
        if (line == lines) {
            // The last line takes everything that is left, even if it is too wide, so no text is
            // dropped.
            end = chars.size();
        } else {
            // Lines are filled character by character, so a break can fall inside a word.
            while (end < chars.size() && running + chars[end].width <= width)
                running += chars[end++].width;
            // Takes at least one character, or a character wider than the rectangle would keep the
            // loop on the same position.
            end = std::max(end, position + 1);
        }
        std::vector<Graphics_Char> segment(chars.begin() + static_cast<long>(position),
                                           chars.begin() + static_cast<long>(end));
        // Bottom alignment stacks the lines upward from the last, top alignment downward from the
        // first. Otherwise they are centred: 3 lines lie at +1, 0 and -1 line distances from the
        // middle.
        const double y = me.verticalTextAlignment == V::BOTTOM ? bottom + up * (lines - line) * lineDistance
                         : me.verticalTextAlignment == V::TOP
                             ? top - up * (line - 1) * lineDistance
                             : 0.5 * (bottom + top) + up * (lines - 2 * line + 1) * lineDistance / 2;
        drawSegment(me, segment, x, y);
        position = end;
    }
}
