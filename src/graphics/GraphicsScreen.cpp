/*
 * Draws the device-level primitives of Graphics on a Canvas: a window's drawing area, an image of
 * its own, a metafile or a printer's page. The creation functions choose the canvas, the
 * resolution and the workstation viewport; after that the drawing methods work in device pixels
 * with y downward. The current colour lives both in `deviceColour` and in the canvas's brush:
 * fills rely on the brush, so a method that borrows it puts it back, while strokes and text set
 * their own pen first. Text goes through two stages: v_sizeCharacters turns characters into codes,
 * fonts, pixel sizes and widths, and v_textRun then draws runs of characters prepared that way.
 */
#include "graphics/GraphicsScreen.h"

#include "graphics/PhoneticBitmapFont.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

constinit const ClassRecord classGraphicsScreen = ClassRecord::of<GraphicsScreen, Graphics>();

GraphicsScreen::~GraphicsScreen() = default;

Owned<GraphicsScreen> GraphicsScreen_create(Canvas &canvas, int resolution) {
    auto me = Thing_new<GraphicsScreen>();
    me->screen = true;
    me->resolution = resolution;
    me->canvas = &canvas;
    // The viewport is cut off at Graphics_DEVICE_MAX, so a larger canvas is used only up to that
    // size.
    Graphics_setWsViewport(*me, 0, std::min(canvas.width(), Graphics_DEVICE_MAX), 0,
                           std::min(canvas.height(), Graphics_DEVICE_MAX));
    return me;
}

Owned<GraphicsScreen> GraphicsScreen_createMetafile(Canvas &canvas, int resolution) {
    auto me = GraphicsScreen_create(canvas, resolution);
    me->metafile = true;
    return me;
}

Owned<GraphicsScreen> GraphicsScreen_createPrinter(Canvas &page, const Printer &settings,
                                                   std::function<void()> nextPage) {
    auto me = Thing_new<GraphicsScreen>();
    me->screen = true;
    me->printer = true;
    me->canvas = &page;
    me->nextPage = std::move(nextPage);
    // The paper size is divided by this number, so a resolution of zero or less counts as 1.
    const int res = std::max(settings.resolution, 1);
    me->resolution = res;
    me->paperWidth = static_cast<double>(settings.paperWidth) / res;
    me->paperHeight = static_cast<double>(settings.paperHeight) / res;
    // The page's origin is the corner of the paper, so there is no physical offset to take off.
    me->deviceX1 = me->wsViewportX1 = res / 2;
    me->deviceX2 = me->wsViewportX2 = Graphics_toDevice(res * (me->paperWidth - 0.5));
    me->deviceY1 = me->wsViewportY1 = res / 2;
    me->deviceY2 = me->wsViewportY2 = Graphics_toDevice(res * (me->paperHeight - 0.5));
    // Window and viewport are both an inch smaller than the paper, so that one picture inch is one
    // paper inch. Paper of 5100 by 6600 dots at 600 per inch is 8.5 by 11 inches: the viewport is
    // 300..4800 by 300..6300 and the window 0..7.5 by 2..12, which is 600 dots per inch both ways.
    Graphics_setWsWindow(*me, 0.0, me->paperWidth - 1.0, 13.0 - me->paperHeight, 12.0);
    return me;
}

Owned<GraphicsScreen> GraphicsScreen_createImage(int width, int height, int resolution) {
    auto canvas = std::make_unique<Canvas>(width, height);
    auto me = GraphicsScreen_create(*canvas, resolution);
    // The instance already points at this canvas. Handing over the ownership moves only the owning
    // pointer, not the canvas, so `canvas` stays valid.
    me->ownCanvas = std::move(canvas);
    return me;
}

// ---- strokes and areas ----

bool GraphicsScreen::preparePen() {
    // Up to 192 pixels per inch the line width is taken as pixels; above that it grows with the
    // resolution, so that lines do not become hairlines. At 600 per inch a width of 1 gives 3.125,
    // hence a pen of 3 pixels.
    const double w = resolution > 192 ? resolution / 192.0 * lineWidth : lineWidth;
    const bool fatNonSolid = lineType != Graphics_DRAWN && lineWidth > 1.0f;
    const int width = fatNonSolid ? 1 : static_cast<int>(std::max(1L, NUMround(w)));  // w is at most a few inches
    canvas->setPen(deviceColour, width,
                   lineType == Graphics_DRAWN    ? Canvas::LineStyle::SOLID
                   : lineType == Graphics_DOTTED ? Canvas::LineStyle::DOTTED
                                                 : Canvas::LineStyle::DASHED);
    // Only v_polyline acts on this result; the other outline methods draw once with the pen as it
    // was set here.
    return fatNonSolid;
}

static std::span<const Canvas_Point> canvasPoints(std::span<const Graphics_DevicePoint> points) {
    // The cast below views the same memory as another type without copying, so both structures
    // must keep the same layout: x first, then y, of the same type. The result lives no longer
    // than the points passed in.
    static_assert(sizeof(Canvas_Point) == sizeof(Graphics_DevicePoint));
    return {reinterpret_cast<const Canvas_Point *>(points.data()), points.size()};
}

void GraphicsScreen::v_polyline(std::span<const Graphics_DevicePoint> points) {
    const bool fatNonSolid = preparePen();
    canvas->polyline(canvasPoints(points));
    if (fatNonSolid) {
        std::vector<Canvas_Point> shifted(points.size());
        // With y downward these are one pixel to the left and one pixel up. Together with the line
        // already drawn they thicken it while the dashes stay in step.
        for (const auto &[dx, dy] : {std::pair{-1, 0}, std::pair{0, -1}}) {
            for (size_t i = 0; i < points.size(); i++)
                shifted[i] = {points[i].x + dx, points[i].y + dy};
            canvas->polyline(shifted);
        }
    }
}

void GraphicsScreen::v_fillArea(std::span<const Graphics_DevicePoint> points) {
    // No colour is set here: the fill uses the brush that useColour left on the canvas. A method
    // that changes the brush and does not restore it would change the colour of later areas.
    canvas->fillPolygon(canvasPoints(points));
}

void GraphicsScreen::v_rectangle(int x1, int x2, int y1, int y2) {
    preparePen();
    canvas->rectangle(x1, y1, x2, y2);
}

void GraphicsScreen::v_paintRectangle(int x1, int x2, int y1, int y2) {
    canvas->fillRectangle(x1, y1, x2, y2);
}

void GraphicsScreen::v_button(int x1, int x2, int y1, int y2) {
    // The corners may come in either order; the light and dark edges need to know which side is
    // really up and left.
    const int left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
    const std::uint32_t saved = deviceColour;
    auto edge = [&](std::uint32_t rgb, std::initializer_list<Canvas_Point> points) {
        canvas->setPen(rgb, 1, Canvas::LineStyle::SOLID);
        canvas->polyline(std::span<const Canvas_Point>(points.begin(), points.size()));
    };
    // a raised edge: light above and to the left, dark below and to the right, twice
    edge(0xFFFFFF, {{left, bottom}, {left, top}, {right, top}});
    edge(0x404040, {{right, top}, {right, bottom}, {left, bottom}});
    edge(0xE0E0E0, {{left + 1, bottom - 1}, {left + 1, top + 1}, {right - 1, top + 1}});
    edge(0x808080, {{right - 1, top + 1}, {right - 1, bottom - 1}, {left + 1, bottom - 1}});
    canvas->setBrush(0xC0C0C0);
    canvas->fillRectangle(left + 2, top + 2, right - 2, bottom - 2);
    // Only the brush has to go back to the drawing colour, because strokes and text set the pen
    // again before they draw.
    canvas->setBrush(saved);
}

void GraphicsScreen::v_roundedRectangle(int x1, int x2, int y1, int y2, int r) {
    preparePen();
    canvas->roundedRectangle(x1, y1, x2, y2, r);
}

void GraphicsScreen::v_circle(int x, int y, int r) {
    preparePen();
    canvas->ellipse(x - r, y - r, x + r, y + r);
}

void GraphicsScreen::v_paintCircle(int x, int y, int r) {
    canvas->fillEllipse(x - r, y - r, x + r, y + r);
}

void GraphicsScreen::v_ellipse(int x1, int x2, int y1, int y2) {
    preparePen();
    canvas->ellipse(x1, y1, x2, y2);
}

void GraphicsScreen::v_paintEllipse(int x1, int x2, int y1, int y2) {
    canvas->fillEllipse(x1, y1, x2, y2);
}

void GraphicsScreen::v_arc(int x, int y, int r, double fromAngle, double toAngle) {
    if (!std::isfinite(fromAngle) || !std::isfinite(toAngle))
        return;
    preparePen();
    // The canvas counts in sixteenths of a degree, so a start far beyond a turn comes back into one first.
    canvas->arc(x, y, r, std::fmod(fromAngle, 360.0), Graphics_arcSpan(fromAngle, toAngle));
}

void GraphicsScreen::v_arrowHead(int x, int y, double angle) {
    if (!std::isfinite(angle))
        return;  // no direction to point in
    // The head's sides are 10 points long, whatever the resolution: 10 pixels at 72 per inch. The
    // tip is at (x, y) and the two back corners lie 160 degrees to either side of the direction.
    // For angle 0 they are about 9.4 pixels to the left of the tip and 3.4 above and below it. The
    // sines are subtracted because y runs downward while angles turn counterclockwise.
    const double size = resolution * 10.0 / 72.0;
    constexpr double radiansPerDegree = std::numbers::pi / 180.0;
    const Canvas_Point head[3] = {{Graphics_toDevice(x + size * std::cos((angle + 160.0) * radiansPerDegree)),
                                   Graphics_toDevice(y - size * std::sin((angle + 160.0) * radiansPerDegree))},
                                  {x, y},
                                  {Graphics_toDevice(x + size * std::cos((angle - 160.0) * radiansPerDegree)),
                                   Graphics_toDevice(y - size * std::sin((angle - 160.0) * radiansPerDegree))}};
    canvas->fillPolygon(head);
}

// ---- colour, highlighting and XOR ----

static void useColour(GraphicsScreen &me, std::uint32_t rgb) {
    // The field and the brush change together. preparePen, v_textRun and the methods that restore
    // the brush read the field; the fills use the brush.
    me.deviceColour = rgb;
    me.canvas->setBrush(rgb);
    me.canvas->setPen(rgb, 1, Canvas::LineStyle::SOLID);
}

void GraphicsScreen::v_setColour(int code) {
    // While XOR is on, the colour chosen by v_xorOn must stay, or a second drawing would not erase
    // the first. v_xorOff sets the colour again from `colour`.
    if (!xorMode)
        useColour(*this, Graphics_screenRgb(code));
}

void GraphicsScreen::v_setGrey(double grey) {
    // NaN fails both comparisons and ends as black; without its own test it would reach the cast
    // to int, which is undefined for it. A grey of 0.5 gives 127, and the multiplication below
    // copies that byte into red, green and blue: 0x7F7F7F.
    const int v = grey <= 0.0 ? 0 : grey >= 1.0 ? 255 : std::isnan(grey) ? 0 : static_cast<int>(255 * grey);
    useColour(*this, static_cast<std::uint32_t>(v) * 0x010101u);
}

// In the NOT_XOR mode a white pixel turns into exactly this colour: 0xFFFFFF xor 0xFFD2D2 is
// 0x002D2D, whose inverse is 0xFFD2D2. A black pixel becomes 0x002D2D, so dark text stays readable
// on the band.
static constexpr std::uint32_t HIGHLIGHT = 0xFFD2D2;

/// Painting the band twice restores the pixels, so unhighlighting is the same painting.
static void washBands(GraphicsScreen &me, std::initializer_list<std::array<int, 4>> bands) {
    me.canvas->setMode(Canvas::Mode::NOT_XOR);
    me.canvas->setBrush(HIGHLIGHT);
    // A band is left, top, right, bottom, with both ends included. One whose ends have crossed is
    // empty and is skipped.
    for (const auto &band : bands)
        if (band[0] <= band[2] && band[1] <= band[3])
            me.canvas->fillRectangle(band[0], band[1], band[2], band[3]);
    // The mode returns to the one that `xorMode` asks for, since highlighting can happen while XOR
    // drawing is on.
    me.canvas->setMode(me.xorMode ? Canvas::Mode::XOR : Canvas::Mode::COPY);
    me.canvas->setBrush(me.deviceColour);
}

void GraphicsScreen::v_highlight(int x1, int x2, int y1, int y2) {
    washBands(*this, {{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)}});
}

// Washes the frame between an outer and an inner rectangle as four bands: above, left, right and
// below. With outer rows 0..100 and inner rows 20..80, the upper band takes rows 0 to 20, the
// sides 21 to 79 and the lower band 80 to 100, so no row is washed twice. The corners are not
// sorted here, unlike in v_highlight.
void GraphicsScreen::v_highlight2(int x1, int x2, int y1, int y2, int x1b, int x2b, int y1b, int y2b) {
    // World y2 is the upper side; bands that overlapped would cancel each other's wash.
    washBands(*this, {{x1, y2, x2, y2b}, {x1, y2b + 1, x1b, y1b - 1}, {x2b, y2b + 1, x2, y1b - 1}, {x1, y1b, x2, y1}});
}

void GraphicsScreen::v_xorOn(int code) {
    useColour(*this, Graphics_screenRgb(Graphics_xorComplement(code)));
    xorMode = true;
    canvas->setMode(Canvas::Mode::XOR);
}

void GraphicsScreen::v_xorOff() {
    xorMode = false;
    canvas->setMode(Canvas::Mode::COPY);
    // Colour changes were ignored while XOR was on, so the device colour is derived again from
    // `colour`.
    useColour(*this, Graphics_screenRgb(colour));
}

// ---- text ----

const std::string &GraphicsScreen::familyOf(int font) {
    // The order is that of the font codes, which index this table. Two codes share a family, and a
    // code out of range gets the first one. The strings are static, so the returned reference
    // stays valid.
    static const std::string families[Graphics_NUMBER_OF_FONTS] = {
        "Liberation Sans",  "Liberation Serif", "Liberation Mono", "C059", "P052",
        "Liberation Serif", "Doulos SIL",       "D050000L"};
    return families[font >= 0 && font < Graphics_NUMBER_OF_FONTS ? font : 0];
}

int GraphicsScreen::sizeClassPoints(int points, bool smaller) {
    static constexpr int classes[5] = {10, 12, 14, 18, 24};
    // The nearest class is chosen, with the limits about halfway between the classes: 15 points
    // becomes 14, and 12 if `smaller`. The lowest class has nothing below it and stays 10.
    int k = points < 11 ? 0 : points < 13 ? 1 : points < 16 ? 2 : points < 21 ? 3 : 4;
    if (smaller && k > 0)
        k -= 1;
    return classes[k];
}

// These four Unicode blocks of combining marks decide which characters measureRuns ties to the one
// before them.
static bool isCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) || (c >= 0x1DC0 && c <= 0x1DFF) ||
           (c >= 0x20D0 && c <= 0x20FF);
}

// Codes are split into groups of six bits behind a leading byte that tells the length. For
// example, U+0259 becomes 0xC9 0x99.
static void appendUtf8(std::string &out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool GraphicsScreen::drawsBitmapPhonetics() {
    // Both answers are found once and kept for the rest of the run, so a font installed later goes
    // unnoticed. The debug option is looked at on each call.
    static const bool installed = Canvas::hasFamily(familyOf(Graphics_IPATIMES));
    static const bool made = !PhoneticBitmapFont_glyph(' ').empty();
    return (!installed || Melder_debug == 15) && made;
}

namespace {

/// Each pixel of the bitmap font is a square of this many device pixels, so that it keeps its size on finer devices.
int bitmapMagnification(int resolution) {
    // The division is in whole numbers, so glyph pixels stay square: 1 at 72 or 100 per inch, 8 at
    // 600. Below 72 it would be 0, which would make the glyphs vanish.
    return std::max(1, resolution / 72);
}

}  // namespace

// The character must have been through v_sizeCharacters: only then is its size in pixels instead
// of a percentage.
Canvas_Font GraphicsScreen::fontOf(const Graphics_Char &c) const {
    return {familyOf(c.font), c.size, (c.style & Graphics_BOLD_BIT) != 0, (c.style & Graphics_ITALIC_BIT) != 0};
}

// Rewrites the characters in place. On entry `size` is a percentage and `baseline` matters only by
// its sign; on return both are in pixels, and `font`, `code` and `width` are filled in. A second
// pass over the same characters would therefore misread them.
void GraphicsScreen::v_sizeCharacters(std::vector<Graphics_Char> &chars) {
    // A two-letter code that the table lacks is drawn as typed: a backslash and its two letters, in its style.
    for (size_t i = 0; i < chars.size(); i++) {
        Graphics_Char &c = chars[i];
        // Codes that the table lacks share one entry with the pair of spaces, so comparing
        // addresses is enough to recognize them.
        if (c.second == ' ' || &Longchar_getInfo(c.first, c.second) != &Longchar_getInfo(' ', ' '))
            continue;
        Graphics_Char first = c, second = c;
        first.second = second.second = ' ';
        second.first = c.second;
        // This has to come before the insertion, which may move the vector's storage and leave `c`
        // dangling.
        c.first = '\\', c.second = ' ';
        chars.insert(chars.begin() + static_cast<long>(i + 1), {first, second});
        // Steps over the two letters just inserted, which are plain characters already.
        i += 2;
    }
    for (Graphics_Char &c : chars) {
        const Longchar_Info &info = Longchar_getInfo(c.first, c.second);
        const int effectiveFont = Graphics_alphabetFont(info, c.font);
        // A plain character is itself (a Latin-1 byte too, and the backslash, which the table codes as "bs").
        c.code = c.second == ' ' ? static_cast<unsigned char>(c.first) : info.unicode;
        // NOLINTNEXTLINE(bugprone-integer-division): fonts come in whole pixels
        double pixels = sizeClassPoints(fontSize, c.size < 100) * resolution / 72;
        // Phonetic symbols are enlarged to suit the font around them: 14 pixels within Times
        // become 15.82, cut off to 15 below.
        if (effectiveFont == Graphics_IPATIMES)
            pixels *= c.font == Graphics_TIMES ? 1.13 : c.font == Graphics_HELVETICA ? 1.3 : 1.0;
        // Only the sign of the incoming baseline counts. With a font size of 12 at 72 pixels per
        // inch, a positive one becomes 4 pixels and a negative one -3.
        c.baseline = c.baseline > 0   ? fontSize / 3 * resolution / 72
                     : c.baseline < 0 ? -(fontSize / 4 * resolution / 72)
                                      : 0;
        c.size = std::max(1, static_cast<int>(pixels));
        c.font = effectiveFont;
        if (effectiveFont == Graphics_IPATIMES && drawsBitmapPhonetics()) {
            if (info.alphabet == Longchar_Alphabet::PHONETIC || (c.code >= 32 && c.code < 127)) {
                // From here on the code of a phonetic character is its place in the bitmap font
                // and no longer Unicode; paintBitmapRun looks it up in that form. The width must
                // match the pen steps taken there, and `continue` keeps it from being reset.
                c.code = info.alphabet == Longchar_Alphabet::PHONETIC ? info.psEncoding : c.code;
                c.width = PhoneticBitmapFont_advance(PhoneticBitmapFont_glyph(static_cast<int>(c.code))) *
                          bitmapMagnification(resolution);
                continue;
            }
            c.font = Graphics_TIMES;  // a letter that the bitmap font lacks
        }
        c.width = 0.0;  // measured below, with its neighbours
    }
    measureRuns(chars);
}

namespace {

// Characters form one run only if they agree in all that a single text call can express: font,
// size, style, baseline and link colour.
bool drawnTogether(const Graphics_Char &a, const Graphics_Char &b) {
    return a.style == b.style && a.baseline == b.baseline && a.size == b.size && a.link == b.link && a.font == b.font;
}

}  // namespace

void GraphicsScreen::measureRuns(std::vector<Graphics_Char> &chars) {
    const bool bitmap = drawsBitmapPhonetics();
    // A combining mark is drawn with the character before it, so that the font places it on that character.
    for (size_t i = 1; i < chars.size(); i++)
        if (isCombining(chars[i].code) && !(bitmap && chars[i - 1].font == Graphics_IPATIMES) &&
            !(bitmap && chars[i].font == Graphics_IPATIMES)) {
            // Going from left to right lets several marks in a row all take over the attributes of
            // the same base letter. Without this, a mark in another font would start a run of its
            // own and lose its letter. Bitmap phonetics are left out, because paintBitmapRun
            // places their diacritics itself.
            const Graphics_Char &base = chars[i - 1];
            chars[i].font = base.font;
            chars[i].style = base.style;
            chars[i].size = base.size;
            chars[i].baseline = base.baseline;
            chars[i].link = base.link;
        }
    // A run is drawn as one text, so each character's width is how far it moves the pen in that text: together the
    // widths are the run's width with the kerning between its characters.
    std::string utf8;
    for (size_t first = 0; first < chars.size();) {
        size_t last = first + 1;
        while (last < chars.size() && drawnTogether(chars[first], chars[last]))
            last++;
        // Bitmap runs already have their widths from v_sizeCharacters.
        if (!(bitmap && chars[first].font == Graphics_IPATIMES)) {
            utf8.clear();
            for (size_t i = first; i < last; i++)
                appendUtf8(utf8, chars[i].code);
            const std::vector<double> pens = canvas->advances(utf8, fontOf(chars[first]));
            double pen = 0.0;
            for (size_t i = first; i < last; i++) {
                // The canvas gives pen positions counted from the start of the run, so a width is
                // the difference between neighbours: positions 7, 15, 15 give widths 7, 8 and 0.
                // If there are fewer positions than characters, the remaining ones get width 0.
                const double next = i - first < pens.size() ? pens[i - first] : pen;
                chars[i].width = next - pen;
                pen = next;
            }
        }
        first = last;
    }
}

void GraphicsScreen::paintBitmapRun(int x, int y, std::span<const Graphics_Char> run) {
    const int magnification = bitmapMagnification(resolution);
    const double angle = textRotation * std::numbers::pi / 180.0;
    // Turns text coordinates into device coordinates with y downward. At 90 degrees a point 10
    // pixels along the text lands 10 pixels above the starting point.
    const double along = std::cos(angle), up = std::sin(angle);
    const bool straight = textRotation == 0.0f;
    canvas->setBrush(run[0].link ? 0x0000FF : deviceColour);
    // A point `right` pixels along the text and `down` pixels below its baseline.
    auto paint = [&](int right, int down, int length) {
        // Unrotated text can paint a whole stretch as one rectangle; its far corner is included,
        // hence the -1. Rotated text has no upright rectangles and is placed pixel by pixel.
        if (straight) {
            canvas->fillRectangle(x + right, y + down, x + right + length - 1, y + down + magnification - 1);
            return;
        }
        for (int i = 0; i < length; i++)
            for (int j = 0; j < magnification; j++) {
                const int px = x + static_cast<int>(std::lround((right + i) * along + (down + j) * up));
                const int py = y + static_cast<int>(std::lround(-(right + i) * up + (down + j) * along));
                canvas->fillRectangle(px, py, px, py);
            }
    };
    int pen = 0;
    for (const Graphics_Char &c : run) {
        const std::span<const char *const> glyph = PhoneticBitmapFont_glyph(static_cast<int>(c.code));
        // A code without a glyph draws nothing and does not move the pen.
        if (glyph.empty())
            continue;
        // A diacritic is shifted back to the left, so that it lands on the symbol drawn before it.
        const int left =
            pen - (PhoneticBitmapFont_isDiacritic(glyph) ? PhoneticBitmapFont_diacriticShift : 0) * magnification;
        for (int row = 0; row < PhoneticBitmapFont_rows; row++) {
            const std::string_view pixels(glyph[row]);
            // Neighbouring marked pixels in a row are painted in one go: "..##.#" gives a stretch
            // of 2 from column 2 and one of 1 from column 5.
            for (size_t start = pixels.find('#'); start != std::string_view::npos;) {
                size_t end = pixels.find_first_not_of('#', start);
                if (end == std::string_view::npos)
                    end = pixels.size();
                paint(left + static_cast<int>(start) * magnification,
                      (row - PhoneticBitmapFont_baselineRow) * magnification,
                      static_cast<int>(end - start) * magnification);
                start = pixels.find('#', end);
            }
        }
        pen += PhoneticBitmapFont_advance(glyph) * magnification;
    }
    canvas->setBrush(deviceColour);
}

// The first character speaks for the whole run in font, size, style and link colour, so the run
// must be uniform, as drawnTogether defines it. The width is not needed, since the canvas advances
// the pen itself.
void GraphicsScreen::v_textRun(int x, int y, std::span<const Graphics_Char> run, double) {
    if (run.empty())
        return;
    if (run[0].font == Graphics_IPATIMES && drawsBitmapPhonetics()) {
        paintBitmapRun(x, y, run);
        return;
    }
    std::string utf8;
    for (const Graphics_Char &c : run)
        appendUtf8(utf8, c.code);
    const bool link = run[0].link;
    if (link)
        canvas->setPen(0x0000FF, 1, Canvas::LineStyle::SOLID);
    else
        canvas->setPen(deviceColour, 1, Canvas::LineStyle::SOLID);
    canvas->text(x, y, utf8, fontOf(run[0]), textRotation);
}

// ---- the workstation ----

void GraphicsScreen::v_clearWs() {
    if (printer || metafile)
        return;  // paper and metafiles start blank
    // Under XOR, painting white would invert the picture instead of erasing it, so the mode is
    // COPY for the moment.
    canvas->setMode(Canvas::Mode::COPY);
    canvas->setBrush(0xFFFFFF);
    // The canvas starts at 0 and the far corner is included: a viewport of 400 pixels wide is
    // cleared from 0 to 399. The height is made positive because the two y edges may come in
    // either order.
    canvas->fillRectangle(0, 0, wsViewportX2 - wsViewportX1 - 1, std::abs(wsViewportY2 - wsViewportY1) - 1);
    canvas->setMode(xorMode ? Canvas::Mode::XOR : Canvas::Mode::COPY);
    canvas->setBrush(deviceColour);
}

void GraphicsScreen::v_updateWs() {
    if (drawingArea)
        drawingArea->requestExpose();  // the area's owner draws it again, after the current event
    else if (repaint)
        repaint();
}

void GraphicsScreen::v_nextPage() {
    if (nextPage)
        nextPage();
}

// Shows the drawing at once through `repaint`, whereas v_updateWs on a drawing area only asks for
// a redraw later.
void GraphicsScreen::v_flushDrawing() {
    if (repaint)
        repaint();
}

// ---- drawing areas ----

Owned<GraphicsScreen> Graphics_createForDrawingArea(PlatformControl &drawingArea) {
    const PlatformImage image = drawingArea.image();
    if (drawingArea.kind() != PlatformControlKind::drawingArea)
        return Melder_error("Graphics_createForDrawingArea: not a drawing area.");
    auto canvas = image.pixels ? std::make_unique<Canvas>(image.pixels, image.width, image.height, image.wordsPerRow,
                                                          image.pixelRatio)
                               : std::make_unique<Canvas>(1, 1);  // not laid out yet: the first resize attaches it
    auto me = GraphicsScreen_create(*canvas, 72);
    me->ownCanvas = std::move(canvas);
    me->drawingArea = &drawingArea;
    // The callback is stored in the very object it points to, so the bare pointer lives as long as
    // the callback does. Passing the owner on to the caller does not move the object.
    GraphicsScreen *self = me.get();
    me->repaint = [self] {
        self->drawingArea->updateImage(0, 0, self->canvas->width(), self->canvas->height());
        self->drawingArea->repaintNow();
    };
    return me;
}

void GraphicsScreen_followDrawingArea(GraphicsScreen &me) {
    if (!me.drawingArea)
        return;
    const PlatformImage image = me.drawingArea->image();
    // Without pixels there is nothing to attach to, so the canvas and the viewport stay as they
    // were.
    if (!image.pixels)
        return;
    // The same canvas object is pointed at the new pixels, so `canvas`, `ownCanvas` and the
    // repaint callback all remain valid.
    me.canvas->attach(image.pixels, image.width, image.height, image.wordsPerRow, image.pixelRatio);
    Graphics_setWsViewport(me, 0, std::min(image.width, Graphics_DEVICE_MAX), 0,
                           std::min(image.height, Graphics_DEVICE_MAX));
}
