#include "platform/Metafile.h"

#include "platform/CanvasDevice.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>
#include <tuple>
#include <vector>

// The records are those of the enhanced-metafile format: each is a type, its size in bytes and its fields,
// little-endian and padded to whole 32-bit words; the header comes first and the end-of-file record last. Device units
// are the logical units (the mapping mode is the plain one), and three object slots hold the pen, the brush and the
// font.

namespace {

enum RecordType : std::uint32_t {
    EMR_HEADER = 1,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
};

constexpr std::uint32_t NULL_BRUSH = 0x80000005, BLACK_PEN = 0x80000007, NULL_PEN = 0x80000008,
                        SYSTEM_FONT = 0x8000000D;
constexpr std::uint32_t PEN_SLOT = 1, BRUSH_SLOT = 2, FONT_SLOT = 3, NUMBER_OF_HANDLES = 4;

/// COLORREF: red in the lowest byte.
std::uint32_t colorRef(std::uint32_t rgb) {
    return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16);
}

/// A record being written.
class Record {
public:
    explicit Record(std::uint32_t type) { u32(type), u32(0); }
    Record &u32(std::uint32_t value) {
        for (int i = 0; i < 4; i++)
            bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
        return *this;
    }
    Record &i32(long value) { return u32(static_cast<std::uint32_t>(static_cast<std::int32_t>(value))); }
    Record &u16(std::uint32_t value) {
        bytes_ += static_cast<char>(value & 0xFF);
        bytes_ += static_cast<char>((value >> 8) & 0xFF);
        return *this;
    }
    Record &u8(std::uint32_t value) {
        bytes_ += static_cast<char>(value & 0xFF);
        return *this;
    }
    Record &f32(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, 4);
        return u32(bits);
    }
    Record &rect(long left, long top, long right, long bottom) { return i32(left).i32(top).i32(right).i32(bottom); }
    Record &raw(std::string_view bytes) {
        bytes_ += bytes;
        return *this;
    }
    Record &pad() {
        while (bytes_.size() % 4)
            bytes_ += '\0';
        return *this;
    }
    size_t size() const { return bytes_.size(); }
    /// The finished record, its size filled in.
    std::string done() {
        pad();
        const auto n = static_cast<std::uint32_t>(bytes_.size());
        for (int i = 0; i < 4; i++)
            bytes_[4 + i] = static_cast<char>((n >> (8 * i)) & 0xFF);
        return std::move(bytes_);
    }

private:
    std::string bytes_;
};

struct Box {
    long left, top, right, bottom;  // right and bottom exclusive
};

Box boxOf(int x1, int y1, int x2, int y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1L, std::max(y1, y2) + 1L};
}

/// The faces that other systems know for the families that this one draws with (they have the same metrics).
QString outsideFace(const std::string &family) {
    static const std::pair<const char *, const char *> faces[] = {{"Liberation Sans", "Arial"},
                                                                  {"Liberation Serif", "Times New Roman"},
                                                                  {"Liberation Mono", "Courier New"},
                                                                  {"C059", "New Century Schoolbook"},
                                                                  {"P052", "Palatino Linotype"}};
    for (const auto &[ours, theirs] : faces)
        if (family == ours)
            return QString::fromLatin1(theirs);
    return QString::fromStdString(family);
}

}  // namespace

struct PlatformMetafile::Writer final : Canvas::Implementation {
    long left, top, right, bottom;  // the frame, in hundredths of a millimetre
    std::u16string description;
    std::string body;  // every record after the header
    long numberOfRecords = 0;
    bool finished = false;
    long boundsLeft = 0, boundsTop = 0, boundsRight = -1, boundsBottom = -1;  // inclusive; empty when right < left

    struct PenKey {
        std::uint32_t rgb;
        int width;
        LineStyle style;
        bool operator==(const PenKey &) const = default;
    };
    std::optional<PenKey> pen;           // in the pen slot
    std::optional<std::uint32_t> brush;  // in the brush slot
    // What the device holds: at first its own black pen and white brush, which neither an area nor an outline wants.
    enum class Held { STOCK, NONE, OURS };
    Held heldPen = Held::STOCK, heldBrush = Held::STOCK;
    std::optional<std::tuple<Canvas_Font, int>> font;  // with its escapement
    std::optional<std::uint32_t> textColour;

    Writer(long left, long top, long right, long bottom, std::string_view text)
        : left(left), top(top), right(right), bottom(bottom) {
        for (char c : text)
            description += static_cast<char16_t>(static_cast<unsigned char>(c));
        description += u'\0';  // after the program's name comes the picture's name, which is empty
        description += u'\0';
        add(Record(EMR_SETMAPMODE).u32(1));       // device units are logical units
        add(Record(EMR_SETBKMODE).u32(1));        // texts leave what is behind them
        add(Record(EMR_SETTEXTALIGN).u32(24));    // texts stand on their baseline
        add(Record(EMR_SETPOLYFILLMODE).u32(1));  // alternate, as the screen fills
    }

    void add(Record record) {
        if (finished)
            return;
        body += record.done();
        numberOfRecords += 1;
    }
    void extend(long x1, long y1, long x2, long y2) {
        if (boundsRight < boundsLeft) {
            boundsLeft = x1, boundsTop = y1, boundsRight = x2, boundsBottom = y2;
            return;
        }
        boundsLeft = std::min(boundsLeft, x1), boundsTop = std::min(boundsTop, y1);
        boundsRight = std::max(boundsRight, x2), boundsBottom = std::max(boundsBottom, y2);
    }
    void extend(const Box &box) { extend(box.left, box.top, box.right - 1, box.bottom - 1); }

    void usePen(bool wanted) {
        if (!wanted) {
            if (heldPen != Held::NONE)
                add(Record(EMR_SELECTOBJECT).u32(NULL_PEN)), heldPen = Held::NONE;
            return;
        }
        const PenKey key{overWhite(penRgb), penWidth, penStyle};
        if (pen != key) {
            if (heldPen == Held::OURS)  // an object is deleted only when it is not selected
                add(Record(EMR_SELECTOBJECT).u32(BLACK_PEN)), heldPen = Held::STOCK;
            if (pen)
                add(Record(EMR_DELETEOBJECT).u32(PEN_SLOT));
            const std::uint32_t style = key.style == LineStyle::DASHED ? 1 : key.style == LineStyle::DOTTED ? 2 : 0;
            add(Record(EMR_CREATEPEN).u32(PEN_SLOT).u32(style).i32(key.width).i32(0).u32(colorRef(key.rgb)));
            pen = key;
        }
        if (heldPen != Held::OURS)
            add(Record(EMR_SELECTOBJECT).u32(PEN_SLOT)), heldPen = Held::OURS;
    }
    void useBrush(bool wanted) {
        if (!wanted) {
            if (heldBrush != Held::NONE)
                add(Record(EMR_SELECTOBJECT).u32(NULL_BRUSH)), heldBrush = Held::NONE;
            return;
        }
        const std::uint32_t rgb = overWhite(brushRgb);
        if (brush != rgb) {
            if (heldBrush == Held::OURS)
                add(Record(EMR_SELECTOBJECT).u32(NULL_BRUSH)), heldBrush = Held::NONE;
            if (brush)
                add(Record(EMR_DELETEOBJECT).u32(BRUSH_SLOT));
            add(Record(EMR_CREATEBRUSHINDIRECT).u32(BRUSH_SLOT).u32(0).u32(colorRef(rgb)).u32(0));
            brush = rgb;
        }
        if (heldBrush != Held::OURS)
            add(Record(EMR_SELECTOBJECT).u32(BRUSH_SLOT)), heldBrush = Held::OURS;
    }
    /// Outline (pen, no brush) or area (brush, no pen).
    void useOutline(bool outline) {
        usePen(outline);
        useBrush(!outline);
    }

    void points(std::uint32_t type, std::span<const Canvas_Point> p) {
        long x1 = p[0].x, x2 = p[0].x, y1 = p[0].y, y2 = p[0].y;
        for (const Canvas_Point &point : p)
            x1 = std::min<long>(x1, point.x), x2 = std::max<long>(x2, point.x), y1 = std::min<long>(y1, point.y),
            y2 = std::max<long>(y2, point.y);
        Record record(type);
        record.rect(x1, y1, x2, y2).u32(static_cast<std::uint32_t>(p.size()));
        for (const Canvas_Point &point : p)
            record.u16(static_cast<std::uint16_t>(std::clamp(point.x, -32768, 32767)))
                .u16(static_cast<std::uint16_t>(std::clamp(point.y, -32768, 32767)));
        add(std::move(record));
        extend(x1, y1, x2, y2);
    }
    void box(std::uint32_t type, const Box &b) {
        add(std::move(Record(type).rect(b.left, b.top, b.right, b.bottom)));
        extend(b);
    }

    int width() const override { return pageWidth; }
    int height() const override { return pageHeight; }
    void resize(int, int) override {}
    std::uint32_t pixel(int, int) const override { return 0xFFFFFF; }
    std::span<const std::uint32_t> row(int) const override { return {}; }

    void fill(std::uint32_t rgb) override {
        const std::uint32_t saved = brushRgb;
        const Mode savedMode = mode;
        brushRgb = rgb, mode = Mode::COPY;
        useOutline(false);
        box(EMR_RECTANGLE, {0, 0, pageWidth, pageHeight});
        brushRgb = saved, mode = savedMode;
    }
    void polyline(std::span<const Canvas_Point> p) override {
        if (p.empty())
            return;
        if (p.size() == 1) {
            add(std::move(Record(EMR_SETPIXELV).i32(p[0].x).i32(p[0].y).u32(colorRef(overWhite(penRgb)))));
            extend(p[0].x, p[0].y, p[0].x, p[0].y);
            return;
        }
        useOutline(true);
        points(EMR_POLYLINE16, p);
    }
    void fillPolygon(std::span<const Canvas_Point> p) override {
        if (p.size() < 3)
            return;
        useOutline(false);
        points(EMR_POLYGON16, p);
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        useOutline(true);
        box(EMR_RECTANGLE, boxOf(x1, y1, x2, y2));
    }
    void fillRectangle(int x1, int y1, int x2, int y2) override {
        useOutline(false);
        box(EMR_RECTANGLE, boxOf(x1, y1, x2, y2));
    }
    void ellipse(int x1, int y1, int x2, int y2) override {
        useOutline(true);
        box(EMR_ELLIPSE, boxOf(x1, y1, x2, y2));
    }
    void fillEllipse(int x1, int y1, int x2, int y2) override {
        useOutline(false);
        box(EMR_ELLIPSE, boxOf(x1, y1, x2, y2));
    }
    void arc(int x, int y, int radius, double fromAngle, double spanAngle) override {
        if (spanAngle == 0.0 || !std::isfinite(fromAngle) || !std::isfinite(spanAngle))
            return;
        useOutline(true);
        constexpr double radiansPerDegree = std::numbers::pi / 180.0;
        // Arcs go counter-clockwise as seen, from the start point to the end point; equal points make a whole circle.
        const double toAngle = std::abs(spanAngle) >= 360.0 ? fromAngle : fromAngle + spanAngle;
        const double first = spanAngle > 0.0 ? fromAngle : toAngle, last = spanAngle > 0.0 ? toAngle : fromAngle;
        const long r = radius;
        Record record(EMR_ARC);
        record.rect(x - r, y - r, x + r, y + r)
            .i32(std::lround(x + r * std::cos(first * radiansPerDegree)))
            .i32(std::lround(y - r * std::sin(first * radiansPerDegree)))
            .i32(std::lround(x + r * std::cos(last * radiansPerDegree)))
            .i32(std::lround(y - r * std::sin(last * radiansPerDegree)));
        add(std::move(record));
        extend(x - r, y - r, x + r, y + r);
    }
    void roundedRectangle(int x1, int y1, int x2, int y2, int r) override {
        useOutline(true);
        const Box b = boxOf(x1, y1, x2, y2);
        add(std::move(Record(EMR_ROUNDRECT).rect(b.left, b.top, b.right, b.bottom).i32(2L * r).i32(2L * r)));
        extend(b);
    }
    void image(int x, int y, int targetWidth, int targetHeight, std::span<const std::uint32_t> pixels, int width,
               int height, int stride) override {
        if (width < 1 || height < 1 || stride < width ||
            pixels.size() < static_cast<size_t>(stride) * (height - 1) + width)
            return;
        const std::uint32_t imageBytes = static_cast<std::uint32_t>(width) * static_cast<std::uint32_t>(height) * 4;
        Record record(EMR_STRETCHDIBITS);
        record.rect(x, y, x + targetWidth - 1L, y + targetHeight - 1L)
            .i32(x)
            .i32(y)
            .i32(0)
            .i32(0)
            .i32(width)
            .i32(height)
            .u32(80)  // the bitmap's header follows the fixed fields
            .u32(40)
            .u32(120)
            .u32(imageBytes)
            .u32(0)           // the colours are in the pixels
            .u32(0x00CC0020)  // copied as they are
            .i32(targetWidth)
            .i32(targetHeight);
        record.u32(40).i32(width).i32(height).u16(1).u16(32).u32(0).u32(imageBytes).i32(0).i32(0).u32(0).u32(0);
        for (int row = height - 1; row >= 0; row--)  // the bottom row first
            for (int column = 0; column < width; column++)
                record.u32(pixels[static_cast<size_t>(row) * stride + column] & 0xFFFFFF);
        add(std::move(record));
        extend(x, y, x + targetWidth - 1L, y + targetHeight - 1L);
    }
    void useFont(const Canvas_Font &wanted, int escapement) {
        if (font && std::get<0>(*font) == wanted && std::get<1>(*font) == escapement)
            return;
        if (font)
            add(Record(EMR_SELECTOBJECT).u32(SYSTEM_FONT)), add(Record(EMR_DELETEOBJECT).u32(FONT_SLOT));
        Record record(EMR_EXTCREATEFONTINDIRECTW);
        record.u32(FONT_SLOT)
            .i32(-std::max(wanted.pixelSize, 1))  // the height of the characters without their leading
            .i32(0)
            .i32(escapement)
            .i32(escapement)
            .i32(wanted.bold ? 700 : 400)
            .u8(wanted.italic)
            .u8(0)
            .u8(0)
            .u8(1)  // any character set
            .u8(0)
            .u8(0)
            .u8(0)
            .u8(0);
        const QString face = outsideFace(wanted.family).left(31);
        for (int i = 0; i < 32; i++)
            record.u16(i < face.size() ? face[i].unicode() : 0);
        add(std::move(record));
        add(Record(EMR_SELECTOBJECT).u32(FONT_SLOT));
        font = std::make_tuple(wanted, escapement);
    }
    void text(int x, int y, std::string_view utf8, const Canvas_Font &wanted, double rotation) override {
        const QString string = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        if (string.isEmpty())
            return;
        const int escapement = static_cast<int>(std::lround(std::fmod(rotation, 360.0) * 10.0));
        useFont(wanted, escapement);
        const std::uint32_t colour = overWhite(penRgb);
        if (textColour != colour)
            add(Record(EMR_SETTEXTCOLOR).u32(colorRef(colour))), textColour = colour;
        // The advance of each character, so that readers with other metrics keep the positions that we measured.
        const Canvas_CachedFont &measured = cached(wanted);
        std::vector<long> advances;
        double position = 0.0;
        long rounded = 0;
        for (qsizetype i = 0; i < string.size(); i++) {
            const bool pair = string[i].isHighSurrogate() && i + 1 < string.size();
            position += measured.metrics.horizontalAdvance(string.mid(i, pair ? 2 : 1));
            const long next = std::lround(position);
            advances.push_back(next - rounded);
            rounded = next;
            if (pair)
                advances.push_back(0), i++;
        }
        const long ascent = std::lround(measured.metrics.ascent()), descent = std::lround(measured.metrics.descent());
        const double angle = rotation * std::numbers::pi / 180.0, c = std::cos(angle), s = std::sin(angle);
        long x1 = x, x2 = x, y1 = y, y2 = y;
        for (const auto &[along, across] : {std::pair{0L, -ascent}, std::pair{rounded, -ascent}, std::pair{0L, descent},
                                            std::pair{rounded, descent}}) {
            const long px = std::lround(x + along * c + across * s), py = std::lround(y - along * s + across * c);
            x1 = std::min(x1, px), x2 = std::max(x2, px), y1 = std::min(y1, py), y2 = std::max(y2, py);
        }
        const auto n = static_cast<std::uint32_t>(string.size());
        const std::uint32_t stringOffset = 76, dxOffset = stringOffset + (2 * n + 3) / 4 * 4;
        Record record(EMR_EXTTEXTOUTW);
        record.rect(x1, y1, x2, y2)
            .u32(1)  // compatible graphics mode
            .f32(0.0f)
            .f32(0.0f)
            .i32(x)
            .i32(y)
            .u32(n)
            .u32(stringOffset)
            .u32(0)
            .rect(0, 0, -1, -1)
            .u32(dxOffset);
        for (qsizetype i = 0; i < string.size(); i++)
            record.u16(string[i].unicode());
        record.pad();
        for (long advance : advances)
            record.i32(advance);
        add(std::move(record));
        extend(x1, y1, x2, y2);
    }

    std::string finish() {
        add(Record(EMR_EOF).u32(0).u32(16).u32(20));
        finished = true;
        const std::uint32_t descriptionBytes = static_cast<std::uint32_t>(description.size()) * 2;
        const std::uint32_t headerSize = 108 + (descriptionBytes + 3) / 4 * 4;
        Record header(EMR_HEADER);
        if (boundsRight < boundsLeft)
            header.rect(0, 0, -1, -1);
        else
            header.rect(boundsLeft, boundsTop, boundsRight, boundsBottom);
        header.rect(left, top, right, bottom)
            .u32(0x464D4520)  // " EMF"
            .u32(0x00010000)
            .u32(headerSize + static_cast<std::uint32_t>(body.size()))
            .u32(static_cast<std::uint32_t>(numberOfRecords + 1))
            .u16(NUMBER_OF_HANDLES)
            .u16(0)
            .u32(static_cast<std::uint32_t>(description.size()))
            .u32(108)
            .u32(0)
            .i32(pageWidth)
            .i32(pageHeight)
            .i32(std::lround(pageWidth * 25.4 / resolution))
            .i32(std::lround(pageHeight * 25.4 / resolution))
            .u32(0)
            .u32(0)
            .u32(0)
            .i32(std::lround(pageWidth * 25400.0 / resolution))
            .i32(std::lround(pageHeight * 25400.0 / resolution));
        for (char16_t c : description)
            header.u16(c);
        return header.done() + body;
    }
};

PlatformMetafile::PlatformMetafile(int left, int top, int right, int bottom, std::string_view description) {
    auto writer = std::make_unique<Writer>(left, top, right, bottom, description);
    writer_ = writer.get();
    canvas_ = std::make_unique<Canvas>(std::move(writer));
}

PlatformMetafile::~PlatformMetafile() = default;

Canvas &PlatformMetafile::canvas() {
    return *canvas_;
}

std::string PlatformMetafile::finish() {
    return writer_->finish();
}
