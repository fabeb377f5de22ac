#pragma once
// The one drawing context. World coordinates go through the world window and the viewport to normalised
// coordinates (inches in the Picture window and on paper), and through the workstation window and the workstation
// viewport to device units. Every operation draws on the device of the subclass (nothing on a plain `Graphics`) and
// is then appended to the recording, if recording is on.
#include "sys/Array2D.h"
#include "sys/Thing.h"
#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <utility>
#include <vector>

/// Leaves new floats uninitialised, so that a record can be given its size before it is filled.
template <class T>
struct Graphics_UninitialisedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = Graphics_UninitialisedAllocator<U>;
    };
    Graphics_UninitialisedAllocator() = default;
    template <class U>
    Graphics_UninitialisedAllocator(const Graphics_UninitialisedAllocator<U> &) {}
    template <class U, class... Arguments>
    void construct(U *place, Arguments &&...arguments) {
        if constexpr (sizeof...(Arguments) == 0)
            ::new (static_cast<void *>(place)) U;
        else
            ::new (static_cast<void *>(place)) U(std::forward<Arguments>(arguments)...);
    }
};
using Graphics_Record = std::vector<float, Graphics_UninitialisedAllocator<float>>;

class Graphics;
extern const ClassRecord classGraphics;

/// Colour codes, as recorded.
enum Graphics_Colour : int {
    Graphics_BLACK = 0,
    Graphics_WHITE = 1,
    Graphics_RED = 2,
    Graphics_GREEN = 3,
    Graphics_BLUE = 4,
    Graphics_CYAN = 5,
    Graphics_MAGENTA = 6,
    Graphics_YELLOW = 7,
    Graphics_MAROON = 8,
    Graphics_LIME = 9,
    Graphics_NAVY = 10,
    Graphics_TEAL = 11,
    Graphics_PURPLE = 12,
    Graphics_OLIVE = 13,
    Graphics_SILVER = 14,
    Graphics_GREY = 15,
};
inline constexpr int Graphics_NUMBER_OF_COLOURS = 16;

/// Font codes: the five text families that callers choose, and the three that characters choose by their alphabet.
enum Graphics_Font : int {
    Graphics_HELVETICA = 0,
    Graphics_TIMES = 1,
    Graphics_COURIER = 2,
    Graphics_NEWCENTURYSCHOOLBOOK = 3,
    Graphics_PALATINO = 4,
    Graphics_SYMBOL = 5,
    Graphics_IPATIMES = 6,
    Graphics_DINGBATS = 7,
};
inline constexpr int Graphics_NUMBER_OF_FONTS = 8;

/// Bits of a character's style.
inline constexpr int Graphics_BOLD_BIT = 1, Graphics_ITALIC_BIT = 2;
/// Font styles as callers set them, with their recorded codes; `CODE` draws every character in Courier.
enum class Graphics_FontStyle : int { NORMAL = 0, BOLD = 1, ITALIC = 2, BOLD_ITALIC = 3, CODE = 4 };

/// Where a text stands horizontally with respect to its point, with the recorded codes; `KEEP` leaves the current
/// alignment as it is.
enum class Graphics_HorizontalAlignment : int { KEEP = -1, LEFT = 0, CENTRE = 1, RIGHT = 2 };
/// Where a text stands vertically with respect to its point: the point is at its bottom, half-way, at its top or on
/// its baseline; `KEEP` leaves the current alignment as it is.
enum class Graphics_VerticalAlignment : int { KEEP = -1, BOTTOM = 0, HALF = 1, TOP = 2, BASELINE = 3 };

enum Graphics_LineType : int { Graphics_DRAWN = 0, Graphics_DOTTED = 1, Graphics_DASHED = 2 };

/// Recording opcodes, as stored in recordings and picture files.
enum Graphics_Opcode : int {
    Graphics_SET_VIEWPORT = 101,
    Graphics_SET_INNER,
    Graphics_UNSET_INNER,
    Graphics_SET_WINDOW,
    Graphics_TEXT,
    Graphics_POLYLINE,
    Graphics_LINE,
    Graphics_ARROW,
    Graphics_FILL_AREA,
    Graphics_FUNCTION,
    Graphics_RECTANGLE,  // 111
    Graphics_PAINT_RECTANGLE,
    Graphics_CIRCLE,
    Graphics_PAINT_CIRCLE,
    Graphics_ARC,
    Graphics_ARC_ARROW,
    Graphics_HIGHLIGHT,
    Graphics_CELL_ARRAY,
    Graphics_SET_FONT,
    Graphics_SET_FONT_SIZE,
    Graphics_SET_FONT_STYLE,  // 121
    Graphics_SET_TEXT_ALIGNMENT,
    Graphics_SET_TEXT_ROTATION,
    Graphics_SET_LINE_TYPE,
    Graphics_SET_LINE_WIDTH,
    Graphics_SET_COLOUR,
    Graphics_SET_GREY,
    Graphics_MARK_GROUP,
    Graphics_ELLIPSE,
    Graphics_PAINT_ELLIPSE,
    Graphics_CIRCLE_MM,  // 131
    Graphics_PAINT_CIRCLE_MM,
    Graphics_IMAGE_FROM_BYTES,
    Graphics_UNHIGHLIGHT,
    Graphics_XOR_ON,
    Graphics_XOR_OFF,
    Graphics_RECTANGLE_MM,
    Graphics_PAINT_RECTANGLE_MM,
    Graphics_SET_WS_WINDOW,
    Graphics_SET_WRAP_WIDTH,
    Graphics_SET_SECOND_INDENT,  // 141
    Graphics_SET_PERCENT_SIGN_IS_ITALIC,
    Graphics_SET_NUMBER_SIGN_IS_BOLD,
    Graphics_SET_CIRCUMFLEX_IS_SUPERSCRIPT,
    Graphics_SET_UNDERSCORE_IS_SUBSCRIPT,
    Graphics_SET_DOLLAR_SIGN_IS_CODE,
    Graphics_SET_AT_SIGN_IS_LINK,
    Graphics_BUTTON,
    Graphics_ROUNDED_RECTANGLE,
    Graphics_PAINT_ROUNDED_RECTANGLE,
    Graphics_ARC2,  // 151
    Graphics_INSET_RECTANGLE,
    Graphics_CELL_ARRAY_FROM_BYTES,
    Graphics_IMAGE,
    Graphics_HIGHLIGHT2,
    Graphics_UNHIGHLIGHT2,
};
inline constexpr int Graphics_FIRST_OPCODE = 101, Graphics_LAST_OPCODE = 156;

/// A point in device units.
struct Graphics_DevicePoint {
    int x, y;
};

/// One character to be drawn, as the text layout hands it to the device. The layout fills in the first five
/// fields; `Graphics::v_sizeCharacters` replaces `size`, `baseline` and `font` by device values and fills in `code`
/// and `width`.
struct Graphics_Char {
    char first = 0, second = ' ';  ///< the two-letter code; an ordinary character is itself and a blank
    bool link = false;             ///< part of a hypertext link
    int style = 0;                 ///< bit 0 bold, bit 1 italic
    int size = 100;                ///< in percent before sizing; the device's size afterwards (pixels, points...)
    int baseline = 0;              ///< its sign before sizing (+ superscript, - subscript); device units afterwards
    int font = 0;                  ///< the text family before sizing; the effective font (0..7) afterwards
    char32_t code = 0;             ///< the device's code: a Unicode character on screen, a byte in PostScript
    double width = 0.0;            ///< advance in device units
};

struct Longchar_Info;
/// The font that draws a character: Symbol, IPA Times or Dingbats for the characters of those alphabets, else the
/// text family `font`.
int Graphics_alphabetFont(const Longchar_Info &info, int font);

/// A block of a matrix of floats, or of bytes when `bytes` holds one, painted as grey from `minimum` (white) to
/// `maximum` (black): columns ix1..ix2 by rows iy1..iy2.
struct Graphics_CellBlock {
    Array2DView<const float> z;
    Array2DView<const std::uint8_t> bytes;
    bool fromBytes = false;
    long ix1 = 1, ix2 = 0, iy1 = 1, iy2 = 0;
    double minimum = 0.0, maximum = 1.0;
    double value(long row, long col) const { return fromBytes ? bytes[row][col] : z[row][col]; }
};

/// The drawing context. Fields are public as the drawing layers read them; change them through the functions below.
class Graphics : public Thing {
public:
    THING_CLASS(Graphics)
    Graphics();
    ~Graphics() override;

    bool screen = false;  ///< the device is a screen surface, whose y grows downward
    bool postScript = false;
    bool printer = false;
    int resolution = 72;  ///< device units per inch

    int deviceX1 = 0, deviceX2 = 32767, deviceY1 = 0, deviceY2 = 32767;
    int wsViewportX1 = 0, wsViewportX2 = 32767, wsViewportY1 = 0, wsViewportY2 = 32767;
    double wsWindowX1 = 0.0, wsWindowX2 = 1.0, wsWindowY1 = 0.0, wsWindowY2 = 1.0;
    double viewportX1 = 0.0, viewportX2 = 1.0, viewportY1 = 0.0, viewportY2 = 1.0;
    double windowX1 = 0.0, windowX2 = 1.0, windowY1 = 0.0, windowY2 = 1.0;
    double deltaX = 0.0, deltaY = 0.0, scaleX = 1.0, scaleY = 1.0;  ///< world to device: device = delta + scale * world
    double outerViewportX1 = 0.0, outerViewportX2 = 1.0, outerViewportY1 = 0.0, outerViewportY2 = 1.0;
    float horizontalTick = 0.0f, verticalTick = 0.0f;  ///< fractions of the inner viewport
    double paperWidth = 7.5, paperHeight = 11.0;       ///< printable inches

    int lineType = Graphics_DRAWN;
    int colour = Graphics_BLACK;
    float lineWidth = 1.0f;  ///< 1 is normal
    Graphics_HorizontalAlignment horizontalTextAlignment = Graphics_HorizontalAlignment::LEFT;
    Graphics_VerticalAlignment verticalTextAlignment = Graphics_VerticalAlignment::BOTTOM;
    float textRotation = 0.0f;                    ///< degrees counter-clockwise
    float wrapWidth = 0.0f, secondIndent = 0.0f;  ///< world units; 0 is no wrapping
    float textX = 0.0f, textY = 0.0f;             ///< where the last text ended, in world coordinates
    int font = Graphics_HELVETICA;
    int fontSize = 10;  ///< points
    Graphics_FontStyle fontStyle = Graphics_FontStyle::NORMAL;
    bool percentSignIsItalic = true, numberSignIsBold = true, circumflexIsSuperscript = true,
         underscoreIsSubscript = true, dollarSignIsCode = false, atSignIsLink = false;

    int clipToWindow = 0;  ///< the number of `Graphics_ClipToWindow` guards alive (see Primitives.h)

    bool recording = false;
    Graphics_Record record;  ///< the recording: per record the opcode, n and n arguments

    // The device. A plain `Graphics` draws nothing. Coordinates are device units; y grows downward on screen
    // devices and upward elsewhere. Line type, width and colour are read from the fields above at each stroke.
    virtual void v_polyline(std::span<const Graphics_DevicePoint>) {}
    virtual void v_fillArea(std::span<const Graphics_DevicePoint>) {}
    virtual void v_rectangle(int /*x1*/, int /*x2*/, int /*y1*/, int /*y2*/) {}
    virtual void v_paintRectangle(int /*x1*/, int /*x2*/, int /*y1*/, int /*y2*/) {}
    virtual void v_button(int x1, int x2, int y1, int y2) { v_rectangle(x1, x2, y1, y2); }
    /// `r` is the corner radius in device units.
    virtual void v_roundedRectangle(int /*x1*/, int /*x2*/, int /*y1*/, int /*y2*/, int /*r*/) {}
    virtual void v_circle(int /*x*/, int /*y*/, int /*r*/) {}
    virtual void v_paintCircle(int /*x*/, int /*y*/, int /*r*/) {}
    virtual void v_ellipse(int /*x1*/, int /*x2*/, int /*y1*/, int /*y2*/) {}
    virtual void v_paintEllipse(int /*x1*/, int /*x2*/, int /*y1*/, int /*y2*/) {}
    /// Counter-clockwise in world orientation, in degrees.
    virtual void v_arc(int /*x*/, int /*y*/, int /*r*/, double /*fromAngle*/, double /*toAngle*/) {}
    /// A filled arrow head with its tip at (x, y), pointing at `angle` degrees in world orientation.
    virtual void v_arrowHead(int /*x*/, int /*y*/, double /*angle*/) {}
    virtual void v_setColour(int /*code*/) {}
    virtual void v_setGrey(double /*grey*/) {}
    virtual void v_highlight(int /*x1*/, int /*x2*/, int /*y1*/, int /*y2*/) {}
    virtual void v_highlight2(int /*x1*/, int /*x2*/, int /*y1*/, int /*y2*/, int /*x1b*/, int /*x2b*/, int /*y1b*/,
                              int /*y2b*/) {}
    virtual void v_xorOn(int /*code*/) {}
    virtual void v_xorOff() {}
    /// Sizes the characters for this device; may insert characters where the device composes a symbol of two. The
    /// default gives the PostScript metrics at the device's resolution, with the character's byte as its code.
    virtual void v_sizeCharacters(std::vector<Graphics_Char> &chars);
    /// Draws characters of one font, style, size and link state from the point (x, y) on their baseline, rotated by
    /// `textRotation`; `width` is their total advance.
    virtual void v_textRun(int /*x*/, int /*y*/, std::span<const Graphics_Char> /*run*/, double /*width*/) {}
    /// Paints the cells over the device rectangle x1..x2 (left to right edge) by y1..y2 (the bottom of row iy1 to
    /// the top of row iy2), clipped to clipX1..clipX2 by clipY1..clipY2 (the world window), as flat cells or
    /// interpolated between their centres.
    virtual void v_cellArrayOrImage(const Graphics_CellBlock & /*cells*/, int /*x1*/, int /*x2*/, int /*y1*/,
                                    int /*y2*/, int /*clipX1*/, int /*clipX2*/, int /*clipY1*/, int /*clipY2*/,
                                    bool /*interpolate*/) {}
    virtual void v_clearWs() {}
    virtual void v_updateWs() {}
    virtual void v_flushDrawing() {}
    virtual void v_nextPage() {}

    /// Room for a record of n arguments at the end of the recording: the opcode and n are written, and the
    /// arguments are to be written from the returned pointer on. Null when recording is off.
    float *growRecorder(int opcode, long n);
    /// Appends a record of the leading values and then the others, when recording is on. The argument count is
    /// theirs unless `n` is given, for a caller that appends the rest itself.
    void appendRecord(int opcode, std::initializer_list<float> leading, std::span<const float> values, size_t n = 0);
};

/// A device-less instance, which only records. Resolution in units per inch.
Owned<Graphics> Graphics_create(int resolution);

// ---- coordinates ----

/// The largest real that device units hold; beyond it a coordinate saturates.
inline constexpr int Graphics_DEVICE_MAX = 32767, Graphics_DEVICE_MIN = -32768;

/// A device unit: the real truncated toward zero; outside the 16-bit range the nearest limit; NaN gives 0.
int Graphics_toDevice(double value);

/// How far an arc from `fromAngle` to `toAngle` (degrees) runs counter-clockwise, as PostScript's "arc" draws it: an
/// end angle below the start counts whole turns further on; more than a turn inks the whole circle once.
double Graphics_arcSpan(double fromAngle, double toAngle);

/// The workstation viewport in device units; values outside the device limits are replaced by them, with a warning.
void Graphics_setWsViewport(Graphics &me, int x1, int x2, int y1, int y2);
void Graphics_setWsWindow(Graphics &me, double x1, double x2, double y1, double y2);
void Graphics_setViewport(Graphics &me, double x1, double x2, double y1, double y2);
/// Saves the viewport and shrinks it by margins of 2.8 times the font size (1.5 times that left and right), each at
/// most 0.4 of the viewport; sets the tick lengths.
void Graphics_setInnerViewport(Graphics &me);
void Graphics_restoreOuterViewport(Graphics &me);
void Graphics_setWindow(Graphics &me, double x1, double x2, double y1, double y2);

struct Graphics_Viewport {
    double x1, x2, y1, y2;
};
Graphics_Viewport Graphics_getViewport(const Graphics &me);
Graphics_Viewport Graphics_getWindow(const Graphics &me);
/// Sets the viewport to the part (x1rel..x2rel, y1rel..y2rel, fractions) of the current one; returns the old.
Graphics_Viewport Graphics_setRelativeViewport(Graphics &me, double x1rel, double x2rel, double y1rel, double y2rel);
void Graphics_restoreViewport(Graphics &me, const Graphics_Viewport &viewport);

/// Keeps the viewport of a Graphics, and with `Keep::viewportAndWindow` its world window too, for as long as it
/// lives: whatever part of the area the scope draws in, leaving it by any path puts back what differs (nothing is
/// set again when nothing changed).
///     Graphics_ViewportScope pane(g, 0.0, 1.0, 0.5, 1.0);  // the upper half of the viewport, until the scope ends
class [[nodiscard]] Graphics_ViewportScope {
public:
    enum class Keep { viewport, viewportAndWindow };
    explicit Graphics_ViewportScope(Graphics &me, Keep keep = Keep::viewport);
    /// Keeps the viewport and then narrows it to the part (x1rel..x2rel, y1rel..y2rel, fractions) of itself.
    Graphics_ViewportScope(Graphics &me, double x1rel, double x2rel, double y1rel, double y2rel);
    Graphics_ViewportScope(const Graphics_ViewportScope &) = delete;
    Graphics_ViewportScope &operator=(const Graphics_ViewportScope &) = delete;
    ~Graphics_ViewportScope() { restore(); }
    /// Puts back the viewport (and window) now, for a scope that goes on to draw another part.
    void restore() const;
    /// The viewport as it was when the scope began.
    const Graphics_Viewport &kept() const { return viewport_; }

private:
    Graphics &graphics_;
    Keep keep_;
    Graphics_Viewport viewport_, window_;
};

Graphics_DevicePoint Graphics_worldToDevice(const Graphics &me, double x, double y);
/// The world coordinates of the centre of the device unit.
void Graphics_deviceToWorld(const Graphics &me, int xDC, int yDC, double &x, double &y);
double Graphics_horizontalMmToWc(const Graphics &me, double mm);
/// Positive millimetres are upward in the world, on every device.
double Graphics_verticalMmToWc(const Graphics &me, double mm);
double Graphics_distanceWcToMm(const Graphics &me, double x1, double y1, double x2, double y2);
double Graphics_horizontalWcToMm(const Graphics &me, double distance);
double Graphics_verticalWcToMm(const Graphics &me, double distance);

// ---- colour, highlighting and XOR ----

/// Screen colour as 0xRRGGBB; an unknown code is black.
std::uint32_t Graphics_screenRgb(int code);
/// The code whose colour XOR-drawing over white uses, so that the requested colour shows.
int Graphics_xorComplement(int code);
void Graphics_setColour(Graphics &me, int code);
/// 0 is black, 1 white; values outside are clipped. Does not change the colour code.
void Graphics_setGrey(Graphics &me, double grey);
int Graphics_getColour(const Graphics &me);
void Graphics_highlight(Graphics &me, double x1, double x2, double y1, double y2);
void Graphics_unhighlight(Graphics &me, double x1, double x2, double y1, double y2);
/// The outer rectangle less the inner one.
void Graphics_highlight2(Graphics &me, double x1, double x2, double y1, double y2, double x1b, double x2b, double y1b,
                         double y2b);
void Graphics_unhighlight2(Graphics &me, double x1, double x2, double y1, double y2, double x1b, double x2b, double y1b,
                           double y2b);
void Graphics_xorOn(Graphics &me, int code);
void Graphics_xorOff(Graphics &me);

// ---- the workstation ----

/// Paints the workstation white (screens) and discards the recording (every device).
void Graphics_clearWs(Graphics &me);
/// Asks for the screen to be shown again; nothing elsewhere.
void Graphics_updateWs(Graphics &me);
/// Shows what has been drawn so far.
void Graphics_flushDrawing(Graphics &me);
/// Ends the page and begins the next, on paged devices (PostScript); nothing elsewhere.
void Graphics_nextPage(Graphics &me);
