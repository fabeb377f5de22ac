#include "platform/Canvas.h"

#include "platform/CanvasDevice.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QString>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <tuple>

bool Canvas::Implementation::FontKey::operator<(const FontKey &other) const {
    return std::tie(family, pixelSize, bold, italic) <
           std::tie(other.family, other.pixelSize, other.bold, other.italic);
}

const Canvas_CachedFont &Canvas::Implementation::cached(const Canvas_Font &font) const {
    const FontKey key{font.family, std::max(font.pixelSize, 1), font.bold, font.italic};
    auto found = fonts_.find(key);
    if (found == fonts_.end()) {
        QFont qfont(QString::fromStdString(font.family));
        qfont.setPixelSize(key.pixelSize);
        qfont.setBold(font.bold);
        qfont.setItalic(font.italic);
        // Unhinted advances are the same at every pixel ratio, so what is measured here is what an image of any
        // fineness draws.
        qfont.setHintingPreference(QFont::PreferNoHinting);
        qfont.setKerning(true);
        qfont.setStyleStrategy(QFont::NoSubpixelAntialias);  // grey edges, which any background takes
        QFont aliased = qfont;
        aliased.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
        QPaintDevice *device = fontDevice();
        found = fonts_
                    .emplace(key, Canvas_CachedFont{qfont, aliased,
                                                    device ? QFontMetricsF(qfont, device) : QFontMetricsF(qfont)})
                    .first;
    }
    return found->second;
}

namespace {

QRect boxOf(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

QColor colourOf(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

QPolygon polygonOf(std::span<const Canvas_Point> points) {
    QPolygon polygon(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); i++)
        polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    return polygon;
}

/// The drawing that goes through a painter, whether on an image or on a device.
class PainterCanvas : public Canvas::Implementation {
protected:
    /// A painter for one operation in the current mode, with the pen and brush if asked for.
    class Paint {
    public:
        Paint(PainterCanvas &canvas, bool withPen, bool withBrush) : canvas_(canvas), painter_(canvas.open()) {
            painter_.setRenderHint(QPainter::Antialiasing, false);
            painter_.setCompositionMode(canvas.composition());
            painter_.setPen(withPen ? canvas.qpen() : QPen(Qt::NoPen));
            painter_.setBrush(withBrush ? QBrush(colourOf(canvas.paintedColour(canvas.brushRgb)))
                                        : QBrush(Qt::NoBrush));
        }
        ~Paint() { canvas_.close(); }
        Paint(const Paint &) = delete;
        Paint &operator=(const Paint &) = delete;
        QPainter *operator->() { return &painter_; }
        QPainter &operator*() { return painter_; }

    private:
        PainterCanvas &canvas_;
        QPainter &painter_;
    };

    /// The painter for an operation: one that is open already, or begun or saved for it; `close` restores what `open`
    /// saved.
    virtual QPainter &open() = 0;
    virtual void close() = 0;
    /// Whether the device combines colours with its pixels (images do; printers do not).
    virtual bool combines() const = 0;

    std::uint32_t paintedColour(std::uint32_t rgb) const { return combines() ? rgb : overWhite(rgb); }
    QPainter::CompositionMode composition() const {
        if (!combines())
            return QPainter::CompositionMode_SourceOver;
        switch (mode) {
        case Mode::XOR: return QPainter::RasterOp_SourceXorDestination;
        case Mode::NOT_XOR: return QPainter::RasterOp_NotSourceXorDestination;
        default: return QPainter::CompositionMode_SourceOver;
        }
    }
    QPen qpen() const {
        return QPen(colourOf(paintedColour(penRgb)), std::max(penWidth, 1),
                    penStyle == LineStyle::DOTTED   ? Qt::DotLine
                    : penStyle == LineStyle::DASHED ? Qt::DashLine
                                                    : Qt::SolidLine,
                    Qt::FlatCap, Qt::MiterJoin);
    }

public:
    void polyline(std::span<const Canvas_Point> points) override {
        if (points.empty())
            return;
        Paint painter(*this, true, false);
        if (points.size() == 1)
            painter->drawPoint(points[0].x, points[0].y);
        else if (mode == Mode::COPY || !combines())
            painter->drawPolyline(polygonOf(points));
        else
            // XOR must touch each pixel once, so a joint between segments is not painted twice.
            painter->drawPath([&] {
                QPainterPath path(QPointF(points[0].x, points[0].y));
                for (size_t i = 1; i < points.size(); i++)
                    path.lineTo(points[i].x, points[i].y);
                return path;
            }());
    }
    void fillPolygon(std::span<const Canvas_Point> points) override {
        if (points.size() < 3)
            return;
        Paint painter(*this, false, true);
        painter->drawPolygon(polygonOf(points));
    }
    void rectangle(int x1, int y1, int x2, int y2) override {
        Paint painter(*this, true, false);
        const QRect box = boxOf(x1, y1, x2, y2);
        painter->drawRect(box.x(), box.y(), box.width() - 1, box.height() - 1);
    }
    void fillRectangle(int x1, int y1, int x2, int y2) override {
        Paint painter(*this, false, true);
        painter->drawRect(boxOf(x1, y1, x2, y2));
    }
    void ellipse(int x1, int y1, int x2, int y2) override {
        Paint painter(*this, true, false);
        const QRect box = boxOf(x1, y1, x2, y2);
        painter->drawEllipse(box.x(), box.y(), box.width() - 1, box.height() - 1);
    }
    void fillEllipse(int x1, int y1, int x2, int y2) override {
        Paint painter(*this, false, true);
        painter->drawEllipse(boxOf(x1, y1, x2, y2));
    }
    void arc(int x, int y, int radius, double fromAngle, double spanAngle) override {
        Paint painter(*this, true, false);
        painter->drawArc(QRect(x - radius, y - radius, 2 * radius, 2 * radius),
                         static_cast<int>(std::lround(fromAngle * 16)), static_cast<int>(std::lround(spanAngle * 16)));
    }
    void roundedRectangle(int x1, int y1, int x2, int y2, int r) override {
        Paint painter(*this, true, false);
        const QRect box = boxOf(x1, y1, x2, y2);
        painter->drawRoundedRect(QRect(box.x(), box.y(), box.width() - 1, box.height() - 1), r, r);
    }
    void image(int x, int y, int targetWidth, int targetHeight, std::span<const std::uint32_t> pixels, int width,
               int height, int stride) override {
        if (width < 1 || height < 1 || stride < width ||
            pixels.size() < static_cast<size_t>(stride) * (height - 1) + width)
            return;
        const QImage block(reinterpret_cast<const uchar *>(pixels.data()), width, height, qsizetype{stride} * 4,
                           QImage::Format_RGB32);
        Paint painter(*this, false, false);
        painter->drawImage(QRect(x, y, targetWidth, targetHeight), block);
    }
    /// Text as text, turned by the painter.
    void plainText(int x, int y, const QString &string, const Canvas_CachedFont &cached, double rotation) {
        Paint painter(*this, true, false);
        painter->save();  // the turn is this text's alone
        painter->setRenderHint(QPainter::TextAntialiasing, true);
        painter->setFont(cached.font);
        painter->translate(x, y);
        painter->rotate(-rotation);
        painter->drawText(0, 0, string);
        painter->restore();
    }
};

/// Pixels of its own or a drawing area's. Beginning a painter costs more than drawing a small shape, so one painter,
/// begun by the first operation, serves those that follow. It draws straight into the pixels, where a drawing area
/// shows them, and it ends before the canvas reads, fills or replaces them itself.
class ImageCanvas final : public PainterCanvas {
public:
    QImage pixels;  // at the pixel ratio, which its painters scale by
    int logicalWidth = 1, logicalHeight = 1;

    int width() const override { return logicalWidth; }
    int height() const override { return logicalHeight; }
    double ratio() const override { return pixels.devicePixelRatio(); }
    void resize(int width, int height) override {
        finish();
        logicalWidth = std::max(width, 1);
        logicalHeight = std::max(height, 1);
        pixels = QImage(logicalWidth, logicalHeight, QImage::Format_RGB32);
        pixels.fill(Qt::white);
    }
    /// The image's pixel under the top left of the canvas's pixel.
    QPoint fine(int x, int y) const {
        return {std::clamp(static_cast<int>(x * ratio()), 0, pixels.width() - 1),
                std::clamp(static_cast<int>(y * ratio()), 0, pixels.height() - 1)};
    }
    std::uint32_t pixel(int x, int y) const override {
        finish();
        return pixels.pixel(fine(x, y)) & 0xFFFFFF;
    }
    std::uint32_t finePixel(int x, int y) const override {
        finish();
        return pixels.pixel(x, y) & 0xFFFFFF;
    }
    std::span<const std::uint32_t> row(int y) const override {
        finish();
        return {reinterpret_cast<const std::uint32_t *>(pixels.constScanLine(fine(0, y).y())),
                static_cast<size_t>(pixels.width())};
    }
    void fill(std::uint32_t rgb) override {
        finish();
        pixels.fill(colourOf(rgb));
    }
    /// Ends the painter of the operations so far, if one is open.
    void finish() const {
        if (painter_.isActive())
            painter_.end();
    }
    void text(int x, int y, std::string_view utf8, const Canvas_Font &font, double rotation) override {
        if (utf8.empty())
            return;
        const Canvas_CachedFont &cached = this->cached(font);
        const QString string = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        if (mode == Mode::COPY)
            return plainText(x, y, string, cached, rotation);
        // Glyph edges overlap, so they are drawn first on black, which leaves pixels alone under XOR, and combined
        // once.
        const int width = static_cast<int>(std::ceil(cached.metrics.horizontalAdvance(string))) + 4;
        const int above = static_cast<int>(std::ceil(cached.metrics.ascent())) + 2,
                  below = static_cast<int>(std::ceil(cached.metrics.descent())) + 2;
        const int side = width + above + below;
        const double fineness = ratio();
        const int fineSide = static_cast<int>(std::ceil(2 * side * fineness));
        QImage glyphs(fineSide, fineSide, QImage::Format_RGB32);
        glyphs.setDevicePixelRatio(fineness);
        glyphs.fill(Qt::black);
        {
            QPainter painter(&glyphs);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setRenderHint(QPainter::TextAntialiasing, false);
            painter.setPen(colourOf(penRgb));
            painter.setFont(cached.aliased);
            painter.translate(side, side);
            painter.rotate(-rotation);
            painter.drawText(0, 0, string);
        }
        finish();  // a device takes one painter at a time
        QPainter painter(&pixels);
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        painter.drawImage(x - side, y - side, glyphs);
    }

private:
    mutable QPainter painter_;  // declared after the pixels, so that it ends before they go
    QPainter &open() override {
        if (!painter_.isActive())
            painter_.begin(&pixels);
        return painter_;
    }
    void close() override {}  // the painter stays open for the next operation
    bool combines() const override { return true; }
};

/// A painter that stays open on a device, such as a printer's page.
class DeviceCanvas final : public PainterCanvas {
public:
    DeviceCanvas(QPainter &painter, int width, int height) : painter_(painter), width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int, int) override {}
    std::uint32_t pixel(int, int) const override { return 0xFFFFFF; }
    std::span<const std::uint32_t> row(int) const override { return {}; }
    void fill(std::uint32_t rgb) override {
        painter_.save();
        painter_.fillRect(0, 0, width_, height_, colourOf(rgb));
        painter_.restore();
    }
    void text(int x, int y, std::string_view utf8, const Canvas_Font &font, double rotation) override {
        if (!utf8.empty())
            plainText(x, y, QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())), cached(font),
                      rotation);
    }

protected:
    QPaintDevice *fontDevice() const override { return painter_.device(); }

private:
    QPainter &painter_;
    int width_, height_;
    QPainter &open() override {
        painter_.save();
        return painter_;
    }
    void close() override { painter_.restore(); }
    bool combines() const override { return false; }
};

ImageCanvas &imageOf(Canvas::Implementation &me) {
    return static_cast<ImageCanvas &>(me);
}

}  // namespace

std::unique_ptr<Canvas::Implementation> Canvas_painterDevice(QPainter &painter, int width, int height) {
    return std::make_unique<DeviceCanvas>(painter, width, height);
}

Canvas::Canvas(int width, int height) : me_(std::make_unique<ImageCanvas>()) {
    resize(width, height);
}

Canvas::Canvas(std::uint32_t *pixels, int width, int height, long wordsPerRow, double pixelRatio)
    : me_(std::make_unique<ImageCanvas>()) {
    attach(pixels, width, height, wordsPerRow, pixelRatio);
}

Canvas::Canvas(std::unique_ptr<Implementation> device) : me_(std::move(device)) {}

int Canvas_finePixels(int pixels, double pixelRatio) {
    return static_cast<int>(std::ceil(pixels * pixelRatio - 1e-9));
}

void Canvas::attach(std::uint32_t *pixels, int width, int height, long wordsPerRow, double pixelRatio) {
    if (!(pixelRatio >= 1.0 && pixelRatio <= 16.0))
        pixelRatio = 1.0;
    const int fineWidth = Canvas_finePixels(width, pixelRatio), fineHeight = Canvas_finePixels(height, pixelRatio);
    if (!pixels || width < 1 || height < 1 || wordsPerRow < fineWidth)
        return resize(width, height);
    ImageCanvas &me = imageOf(*me_);
    me.finish();
    me.pixels = QImage(reinterpret_cast<uchar *>(pixels), fineWidth, fineHeight,
                       static_cast<qsizetype>(wordsPerRow) * 4, QImage::Format_RGB32);
    me.pixels.setDevicePixelRatio(pixelRatio);
    me.logicalWidth = width;
    me.logicalHeight = height;
}

Canvas::~Canvas() = default;

int Canvas::width() const {
    return me_->width();
}

int Canvas::height() const {
    return me_->height();
}

void Canvas::resize(int width, int height) {
    me_->resize(width, height);
}

std::uint32_t Canvas::pixel(int x, int y) const {
    return me_->pixel(x, y);
}

double Canvas::pixelRatio() const {
    return me_->ratio();
}

std::uint32_t Canvas::finePixel(int x, int y) const {
    return me_->finePixel(x, y);
}

std::span<const std::uint32_t> Canvas::row(int y) const {
    return me_->row(y);
}

void Canvas::setMode(Mode mode) {
    me_->mode = mode;
}

void Canvas::setPen(std::uint32_t rgb, int width, LineStyle style) {
    me_->penRgb = rgb & 0xFFFFFF;
    me_->penWidth = std::max(width, 1);
    me_->penStyle = style;
}

void Canvas::setBrush(std::uint32_t rgb) {
    me_->brushRgb = rgb & 0xFFFFFF;
}

void Canvas::fill(std::uint32_t rgb) {
    me_->fill(rgb);
}

void Canvas::polyline(std::span<const Canvas_Point> points) {
    me_->polyline(points);
}

void Canvas::fillPolygon(std::span<const Canvas_Point> points) {
    me_->fillPolygon(points);
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    me_->rectangle(x1, y1, x2, y2);
}

void Canvas::fillRectangle(int x1, int y1, int x2, int y2) {
    me_->fillRectangle(x1, y1, x2, y2);
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    me_->ellipse(x1, y1, x2, y2);
}

void Canvas::fillEllipse(int x1, int y1, int x2, int y2) {
    me_->fillEllipse(x1, y1, x2, y2);
}

void Canvas::arc(int x, int y, int radius, double fromAngle, double spanAngle) {
    me_->arc(x, y, radius, fromAngle, spanAngle);
}

void Canvas::roundedRectangle(int x1, int y1, int x2, int y2, int r) {
    me_->roundedRectangle(x1, y1, x2, y2, r);
}

void Canvas::image(int x, int y, int targetWidth, int targetHeight, std::span<const std::uint32_t> pixels, int width,
                   int height, int stride) {
    me_->image(x, y, targetWidth, targetHeight, pixels, width, height, stride);
}

void Canvas::text(int x, int y, std::string_view utf8, const Canvas_Font &font, double rotation) {
    me_->text(x, y, utf8, font, rotation);
}

double Canvas::textWidth(std::string_view utf8, const Canvas_Font &font) const {
    return me_->cached(font).metrics.horizontalAdvance(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::vector<double> Canvas::advances(std::string_view utf8, const Canvas_Font &font) const {
    const QString string = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::vector<double> result;
    if (string.isEmpty())
        return result;
    const Canvas_CachedFont &cached = me_->cached(font);
    const double whole = cached.metrics.horizontalAdvance(string);
    // The layout that drawing uses, so that the pen positions include the kerning between neighbours. Finding a pen
    // position walks the line from its start, so a long text is laid out in pieces, each after a few characters
    // before it for the kerning and shaping across the seam: the time follows the length of the text, not its square.
    constexpr qsizetype pieceLength = 1024, contextLength = 16;
    double reached = 0.0, pieceStart = 0.0;
    for (qsizetype start = 0; start < string.size();) {
        qsizetype end = std::min(string.size(), start + pieceLength);
        while (end < string.size() && (string[end].isLowSurrogate() || string[end].isMark()))
            end++;  // a piece ends between clusters
        qsizetype context = std::min(start, contextLength);
        while (context < start && (string[start - context].isLowSurrogate() || string[start - context].isMark()))
            context++;  // the context starts at a cluster
        QTextLayout layout(string.mid(start - context, end - start + context), cached.font);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setNumColumns(static_cast<int>(end - start + context));
        layout.endLayout();
        const double contextWidth = context == 0 ? 0.0 : line.cursorToX(static_cast<int>(context));
        const auto penAt = [&](qsizetype position) {
            return pieceStart + line.cursorToX(static_cast<int>(position - start + context)) - contextWidth;
        };
        for (qsizetype i = start; i < end; i++) {
            if (string[i].isLowSurrogate())
                continue;
            const qsizetype after = i + (string[i].isHighSurrogate() && i + 1 < string.size() ? 2 : 1);
            // Inside a cluster (a base and its marks) the layout may answer the cluster's start; the pen never goes
            // back.
            reached = after == string.size() ? whole : std::max(reached, penAt(after));
            result.push_back(reached);
        }
        pieceStart = end == string.size() ? whole : penAt(end);
        start = end;
    }
    return result;
}

bool Canvas::hasFamily(const std::string &family) {
    // The list names a family once per foundry ("C059 [urw]"), so ask what a font of that family resolves to.
    const QString name = QString::fromStdString(family), found = QFontInfo(QFont(name)).family();
    return found == name || found.startsWith(name + " [");
}
