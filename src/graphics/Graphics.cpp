/*
 * Keeps the mapping from world coordinates to device units and the settings of a drawing context,
 * and hands colour, highlighting and page operations to the device. The setters of windows and
 * viewports store their fields and then recompute delta and scale, which the conversion functions
 * read; a field changed directly leaves those two stale. Recorded operations change the fields or
 * the device first and append their record last, with world values rather than device units.
 */
#include "graphics/Graphics.h"

#include "graphics/Recording.h"
#include "sys/melder/Messages.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <cmath>

// Constant initialisation makes the record usable by static initialisers of other translation
// units, whatever their order.
constinit const ClassRecord classGraphics = ClassRecord::of<Graphics, Thing>();

// Folds the two mappings into one: world to normalised is o + g * world, normalised to device is a
// second scale s, so the total scale is g * s. Both windows need a nonzero width and height, as
// their extents are divisors.
static void computeTransform(Graphics &me) {
    const double gx = (me.viewportX2 - me.viewportX1) / (me.windowX2 - me.windowX1);
    const double ox = me.viewportX1 - me.windowX1 * gx;
    const double gy = (me.viewportY2 - me.viewportY1) / (me.windowY2 - me.windowY1);
    const double oy = me.viewportY1 - me.windowY1 * gy;
    const double sx = (me.wsViewportX2 - me.wsViewportX1) / (me.wsWindowX2 - me.wsWindowX1);
    me.deltaX = me.wsViewportX1 - sx * (me.wsWindowX1 - ox);
    me.scaleX = gx * sx;
    double sy;
    // On a screen the bottom of the window maps to the largest y. With world y 0..10, viewport and
    // workstation window 0..1 and device y 0..500, scaleY is -50 and deltaY 500, so world 10 lands
    // on device 0.
    if (me.screen) {
        sy = (me.wsViewportY1 - me.wsViewportY2) / (me.wsWindowY2 - me.wsWindowY1);
        me.deltaY = me.wsViewportY2 - sy * (me.wsWindowY1 - oy);
    } else {
        sy = (me.wsViewportY2 - me.wsViewportY1) / (me.wsWindowY2 - me.wsWindowY1);
        me.deltaY = me.wsViewportY1 - sy * (me.wsWindowY1 - oy);
    }
    me.scaleY = gy * sy;
}

// The field defaults of delta and scale do not fit the default viewports; with those, scaleX
// becomes 32767.
Graphics::Graphics() {
    computeTransform(*this);
}

Graphics::~Graphics() = default;

// The pointer goes into the record's own storage, so it is valid only until the recording next
// grows or is cleared. The n floats behind it are uninitialised, and the caller must write all of
// them.
float *Graphics::growRecorder(int opcode, long n) {
    if (!recording)
        return nullptr;
    const size_t position = record.size();
    record.resize(position + 2 + static_cast<size_t>(n));
    record[position] = static_cast<float>(opcode);
    record[position + 1] = static_cast<float>(n);
    return record.data() + position + 2;
}

void Graphics::appendRecord(int opcode, std::initializer_list<float> leading, std::span<const float> values, size_t n) {
    if (!recording)
        return;
    record.push_back(static_cast<float>(opcode));
    // A given n is written without a check against what follows; the caller must append the
    // missing floats before the next record begins, or a reader that steps by n loses its place.
    record.push_back(static_cast<float>(n ? n : leading.size() + values.size()));
    record.insert(record.end(), leading.begin(), leading.end());
    record.insert(record.end(), values.begin(), values.end());
}

int Graphics_alphabetFont(const Longchar_Info &info, int font) {
    return info.alphabet == Longchar_Alphabet::SYMBOL     ? Graphics_SYMBOL
           : info.alphabet == Longchar_Alphabet::PHONETIC ? Graphics_IPATIMES
           : info.alphabet == Longchar_Alphabet::DINGBATS ? Graphics_DINGBATS
                                                          : font;
}

// Overwrites percentages and signs by device values, so it must run only once over the same
// characters.
void Graphics::v_sizeCharacters(std::vector<Graphics_Char> &chars) {
    // Integer division: resolution 100 and font size 10 give 13. A character of 50 percent then
    // gets size 6, a superscript is raised by 4 and a subscript lowered by 3.
    const int points = resolution * fontSize / 72;
    for (Graphics_Char &c : chars) {
        const Longchar_Info &info = Longchar_getInfo(c.first, c.second);
        const int alphabetFont = Graphics_alphabetFont(info, c.font);
        const int styleClass = (c.style & Graphics_BOLD_BIT ? 1 : 0) + (c.style & Graphics_ITALIC_BIT ? 2 : 0);
        const int size = static_cast<int>(c.size * points * 0.01);
        // The cast keeps a byte above 127 from turning negative, and so into a huge code, where
        // char is signed.
        c.code = c.second == ' ' ? static_cast<unsigned char>(c.first) : info.psEncoding;
        // Widths are in thousandths of the size. The alphabet fonts, from Symbol on, are looked up
        // with Times as the family.
        c.width = size *
                  Longchar_postscriptWidth(info, alphabetFont >= Graphics_SYMBOL ? Graphics_TIMES : alphabetFont,
                                           styleClass, false) /
                  1000.0;
        c.baseline = c.baseline > 0 ? points / 3 : c.baseline < 0 ? -points / 4 : 0;
        c.size = size;
        c.font = alphabetFont;
    }
}

Owned<Graphics> Graphics_create(int resolution) {
    auto me = Thing_new<Graphics>();
    me->resolution = resolution;
    return me;
}

// ---- coordinates ----

int Graphics_toDevice(double value) {
    // NaN fails both comparisons below, and converting it or an out-of-range real to int is
    // undefined, so the tests precede the cast. 40000 gives 32767 and -3.7 gives -3.
    if (std::isnan(value))
        return 0;
    if (value >= Graphics_DEVICE_MAX)
        return Graphics_DEVICE_MAX;
    if (value <= Graphics_DEVICE_MIN)
        return Graphics_DEVICE_MIN;
    return static_cast<int>(value);  // truncation toward zero
}

double Graphics_arcSpan(double fromAngle, double toAngle) {
    double span = toAngle - fromAngle;
    if (span < 0.0) {
        // The remainder keeps the sign of the span: from 350 to 10 degrees is -340, which becomes
        // 20. From 720 to 0 leaves zero, an empty arc, whereas 0 to 720 is cut to 360.
        span = std::fmod(span, 360.0);
        if (span < 0.0)
            span += 360.0;
    }
    return std::min(span, 360.0);
}

void Graphics_setWsViewport(Graphics &me, int x1, int x2, int y1, int y2) {
    // One coordinate outside the limits replaces all four, not just the offending one. Unlike the
    // workstation window, this viewport is not recorded.
    if (x1 < me.deviceX1 || x2 > me.deviceX2 || y1 < me.deviceY1 || y2 > me.deviceY2) {
        Melder_warning("Graphics_setWsViewport: coordinates too large:\n{}..{} x {}..{} goes outside {}..{} x {}..{}.",
                       x1, x2, y1, y2, me.deviceX1, me.deviceX2, me.deviceY1, me.deviceY2);
        x1 = me.deviceX1;
        x2 = me.deviceX2;
        y1 = me.deviceY1;
        y2 = me.deviceY2;
    }
    me.wsViewportX1 = x1;
    me.wsViewportX2 = x2;
    me.wsViewportY1 = y1;
    me.wsViewportY2 = y2;
    computeTransform(me);
}

void Graphics_setWsWindow(Graphics &me, double x1, double x2, double y1, double y2) {
    me.wsWindowX1 = x1;
    me.wsWindowX2 = x2;
    me.wsWindowY1 = y1;
    me.wsWindowY2 = y2;
    computeTransform(me);
    Graphics_recordValues(me, Graphics_SET_WS_WINDOW, {x1, x2, y1, y2});
}

void Graphics_setViewport(Graphics &me, double x1, double x2, double y1, double y2) {
    me.viewportX1 = x1;
    me.viewportX2 = x2;
    me.viewportY1 = y1;
    me.viewportY2 = y2;
    computeTransform(me);
    Graphics_recordValues(me, Graphics_SET_VIEWPORT, {x1, x2, y1, y2});
}

void Graphics_setInnerViewport(Graphics &me) {
    // Margin, width and height are all in device units, so their quotients are fractions of the
    // viewport. At 72 units per inch and 10 points the margin is 28; a width of 420 then gives mx
    // = 42 / 420 = 0.1.
    const double margin = me.resolution * me.fontSize * 2.8 / 72.0;
    const double width =
        (me.wsViewportX2 - me.wsViewportX1) / (me.wsWindowX2 - me.wsWindowX1) * (me.viewportX2 - me.viewportX1);
    const double height =
        std::abs(me.wsViewportY2 - me.wsViewportY1) / (me.wsWindowY2 - me.wsWindowY1) * (me.viewportY2 - me.viewportY1);
    double mx = 1.5 * margin / width, my = margin / height;
    // Ticks follow the margins before these are capped. Dividing by the inner part turns them into
    // fractions of the inner viewport: mx = 0.1 gives 0.006 / 0.8 = 0.0075. The cap of 0.4 leaves
    // at least a fifth of the viewport, so the divisor stays positive.
    double horizontalTick = 0.06 * mx, verticalTick = 0.09 * my;
    mx = std::min(mx, 0.4);
    my = std::min(my, 0.4);
    me.horizontalTick = static_cast<float>(horizontalTick / (1.0 - 2.0 * mx));
    me.verticalTick = static_cast<float>(verticalTick / (1.0 - 2.0 * my));
    // There is one slot for the outer viewport: a second call before the restore overwrites it
    // with the inner one.
    me.outerViewportX1 = me.viewportX1;
    me.outerViewportX2 = me.viewportX2;
    me.outerViewportY1 = me.viewportY1;
    me.outerViewportY2 = me.viewportY2;
    const double x1 = me.viewportX1, x2 = me.viewportX2, y1 = me.viewportY1, y2 = me.viewportY2;
    me.viewportX1 = x1 * (1.0 - mx) + x2 * mx;
    me.viewportX2 = x1 * mx + x2 * (1.0 - mx);
    me.viewportY1 = y1 * (1.0 - my) + y2 * my;
    me.viewportY2 = y1 * my + y2 * (1.0 - my);
    computeTransform(me);
    // The record has no arguments, so whoever replays it has to derive the margins again from the
    // font size and viewports in force.
    me.growRecorder(Graphics_SET_INNER, 0);
}

// Leaves the tick lengths as they are.
void Graphics_restoreOuterViewport(Graphics &me) {
    me.viewportX1 = me.outerViewportX1;
    me.viewportX2 = me.outerViewportX2;
    me.viewportY1 = me.outerViewportY1;
    me.viewportY2 = me.outerViewportY2;
    computeTransform(me);
    me.growRecorder(Graphics_UNSET_INNER, 0);
}

void Graphics_setWindow(Graphics &me, double x1, double x2, double y1, double y2) {
    me.windowX1 = x1;
    me.windowX2 = x2;
    me.windowY1 = y1;
    me.windowY2 = y2;
    computeTransform(me);
    Graphics_recordValues(me, Graphics_SET_WINDOW, {x1, x2, y1, y2});
}

Graphics_Viewport Graphics_getViewport(const Graphics &me) {
    return {me.viewportX1, me.viewportX2, me.viewportY1, me.viewportY2};
}

Graphics_Viewport Graphics_getWindow(const Graphics &me) {
    return {me.windowX1, me.windowX2, me.windowY1, me.windowY2};
}

// Interpolates between the old borders: the part 0.5..1 of 2..6 is 4..6. The record holds these
// absolute borders, not the fractions.
Graphics_Viewport Graphics_setRelativeViewport(Graphics &me, double x1rel, double x2rel, double y1rel, double y2rel) {
    const Graphics_Viewport old = Graphics_getViewport(me);
    Graphics_setViewport(me, old.x1 * (1.0 - x1rel) + old.x2 * x1rel, old.x1 * (1.0 - x2rel) + old.x2 * x2rel,
                         old.y1 * (1.0 - y1rel) + old.y2 * y1rel, old.y1 * (1.0 - y2rel) + old.y2 * y2rel);
    return old;
}

void Graphics_restoreViewport(Graphics &me, const Graphics_Viewport &viewport) {
    Graphics_setViewport(me, viewport.x1, viewport.x2, viewport.y1, viewport.y2);
}

namespace {

// Exact comparison is enough, as an untouched rectangle still holds the very values that were
// copied.
bool sameRectangle(const Graphics_Viewport &a, const Graphics_Viewport &b) {
    return a.x1 == b.x1 && a.x2 == b.x2 && a.y1 == b.y1 && a.y2 == b.y2;
}

}  // namespace

Graphics_ViewportScope::Graphics_ViewportScope(Graphics &me, Keep keep)
    : graphics_(me), keep_(keep), viewport_(Graphics_getViewport(me)), window_(Graphics_getWindow(me)) {}

// The other constructor has finished before the viewport is narrowed, so the wide one is kept, and
// the destructor puts it back even if the narrowing throws.
Graphics_ViewportScope::Graphics_ViewportScope(Graphics &me, double x1rel, double x2rel, double y1rel, double y2rel)
    : Graphics_ViewportScope(me) {
    (void)Graphics_setRelativeViewport(me, x1rel, x2rel, y1rel, y2rel);
}

// Goes through the setters, so putting something back also adds a record. The destructor calls
// this again, and then finds no difference unless something was changed in between.
void Graphics_ViewportScope::restore() const {
    if (!sameRectangle(Graphics_getViewport(graphics_), viewport_))
        Graphics_restoreViewport(graphics_, viewport_);
    if (keep_ == Keep::viewportAndWindow && !sameRectangle(Graphics_getWindow(graphics_), window_))
        Graphics_setWindow(graphics_, window_.x1, window_.x2, window_.y1, window_.y2);
}

Graphics_DevicePoint Graphics_worldToDevice(const Graphics &me, double x, double y) {
    return {Graphics_toDevice(me.deltaX + me.scaleX * x), Graphics_toDevice(me.deltaY + me.scaleY * y)};
}

void Graphics_deviceToWorld(const Graphics &me, int xDC, int yDC, double &x, double &y) {
    x = (xDC + 0.5 - me.deltaX) / me.scaleX;
    y = ((me.screen ? yDC - 0.5 : yDC + 0.5) - me.deltaY) / me.scaleY;
}

static constexpr double MM_PER_INCH = 25.4;

// Millimetres become inches, then device units, then world units: 25.4 mm at resolution 100 and
// scaleX 50 is 2 world units.
double Graphics_horizontalMmToWc(const Graphics &me, double mm) {
    return me.resolution * mm / (me.scaleX * MM_PER_INCH);
}

// The minus sign cancels the negative scaleY that an upward window has on a screen.
double Graphics_verticalMmToWc(const Graphics &me, double mm) {
    return me.resolution * mm / (me.scaleY * (me.screen ? -MM_PER_INCH : MM_PER_INCH));
}

double Graphics_distanceWcToMm(const Graphics &me, double x1, double y1, double x2, double y2) {
    // The axes are scaled separately, as a world unit may differ in length between them; delta
    // drops out of a difference.
    const double dx = (x1 - x2) * me.scaleX, dy = (y1 - y2) * me.scaleY;
    return std::sqrt(dx * dx + dy * dy) * MM_PER_INCH / me.resolution;
}

double Graphics_horizontalWcToMm(const Graphics &me, double distance) {
    return distance * me.scaleX * MM_PER_INCH / me.resolution;
}

double Graphics_verticalWcToMm(const Graphics &me, double distance) {
    return distance * me.scaleY * (me.screen ? -MM_PER_INCH : MM_PER_INCH) / me.resolution;
}

// ---- colour, highlighting and XOR ----

std::uint32_t Graphics_screenRgb(int code) {
    // Indexed by Graphics_Colour, so the order must follow that enumeration; a colour added there
    // without an entry here would come out as zero, black.
    static constexpr std::uint32_t table[Graphics_NUMBER_OF_COLOURS] = {
        0x000000, 0xFFFFFF, 0xFF0000, 0x008000, 0x0000FF, 0x00FFFF, 0xFF00FF, 0xFFFF00,
        0x800000, 0x00FF00, 0x000080, 0x008080, 0x800080, 0x808000, 0xC0C0C0, 0x808080};
    return code >= 0 && code < Graphics_NUMBER_OF_COLOURS ? table[code] : 0x000000;
}

int Graphics_xorComplement(int code) {
    switch (code) {
    case Graphics_BLACK: return Graphics_WHITE;
    case Graphics_WHITE: return Graphics_BLACK;
    case Graphics_RED: return Graphics_CYAN;
    case Graphics_GREEN: return Graphics_MAGENTA;
    case Graphics_BLUE: return Graphics_YELLOW;
    case Graphics_CYAN: return Graphics_RED;
    case Graphics_MAGENTA: return Graphics_GREEN;
    // Yellow ends here, and so does every code from 8 up.
    default: return Graphics_BLUE;
    }
}

void Graphics_setColour(Graphics &me, int code) {
    me.colour = code;
    me.v_setColour(code);
    Graphics_recordValues(me, Graphics_SET_COLOUR, {static_cast<double>(code)});
}

void Graphics_setGrey(Graphics &me, double grey) {
    me.v_setGrey(grey);
    Graphics_recordValues(me, Graphics_SET_GREY, {grey});
}

int Graphics_getColour(const Graphics &me) {
    return me.colour;
}

// The opcode affects only the record: highlighting and unhighlighting make the same call to the
// device.
static void highlight(Graphics &me, int opcode, double x1, double x2, double y1, double y2) {
    const auto a = Graphics_worldToDevice(me, x1, y1), b = Graphics_worldToDevice(me, x2, y2);
    me.v_highlight(a.x, b.x, a.y, b.y);
    Graphics_recordValues(me, opcode, {x1, x2, y1, y2});
}

void Graphics_highlight(Graphics &me, double x1, double x2, double y1, double y2) {
    highlight(me, Graphics_HIGHLIGHT, x1, x2, y1, y2);
}

void Graphics_unhighlight(Graphics &me, double x1, double x2, double y1, double y2) {
    highlight(me, Graphics_UNHIGHLIGHT, x1, x2, y1, y2);
}

static void highlight2(Graphics &me, int opcode, double x1, double x2, double y1, double y2, double x1b, double x2b,
                       double y1b, double y2b) {
    const auto a = Graphics_worldToDevice(me, x1, y1), b = Graphics_worldToDevice(me, x2, y2);
    const auto c = Graphics_worldToDevice(me, x1b, y1b), d = Graphics_worldToDevice(me, x2b, y2b);
    me.v_highlight2(a.x, b.x, a.y, b.y, c.x, d.x, c.y, d.y);
    Graphics_recordValues(me, opcode, {x1, x2, y1, y2, x1b, x2b, y1b, y2b});
}

void Graphics_highlight2(Graphics &me, double x1, double x2, double y1, double y2, double x1b, double x2b, double y1b,
                         double y2b) {
    highlight2(me, Graphics_HIGHLIGHT2, x1, x2, y1, y2, x1b, x2b, y1b, y2b);
}

void Graphics_unhighlight2(Graphics &me, double x1, double x2, double y1, double y2, double x1b, double x2b, double y1b,
                           double y2b) {
    highlight2(me, Graphics_UNHIGHLIGHT2, x1, x2, y1, y2, x1b, x2b, y1b, y2b);
}

// The code is passed on as it is; no complement is taken here.
void Graphics_xorOn(Graphics &me, int code) {
    me.v_xorOn(code);
    Graphics_recordValues(me, Graphics_XOR_ON, {static_cast<double>(code)});
}

void Graphics_xorOff(Graphics &me) {
    me.v_xorOff();
    me.growRecorder(Graphics_XOR_OFF, 0);
}

// ---- the workstation ----

void Graphics_clearWs(Graphics &me) {
    me.v_clearWs();
    // Clearing alone would keep the capacity, so the shrink asks for the memory back. The
    // recording flag and the current settings stay, and later records start from an empty
    // recording.
    me.record.clear();
    me.record.shrink_to_fit();
}

void Graphics_updateWs(Graphics &me) {
    me.v_updateWs();
}

void Graphics_flushDrawing(Graphics &me) {
    me.v_flushDrawing();
}

// Like the update and the flush, this reaches only the device and leaves no record.
void Graphics_nextPage(Graphics &me) {
    me.v_nextPage();
}
