#include "platform/Canvas.h"

#include "platform/CanvasImage.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygon>
#include <QString>

#include <algorithm>
#include <map>
#include <tuple>

namespace {

struct FontKey {
    std::string family;
    int pixelSize;
    bool bold, italic;
    bool operator<(const FontKey &other) const {
        return std::tie(family, pixelSize, bold, italic) <
               std::tie(other.family, other.pixelSize, other.bold, other.italic);
    }
};

struct CachedFont {
    QFont font;
    QFontMetricsF metrics;
};

}  // namespace

struct Canvas::Implementation {
    QImage image;
    Mode mode = Mode::COPY;
    QPen pen{QColor(0, 0, 0), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin};
    QColor brush{0, 0, 0};
    mutable std::map<FontKey, CachedFont> fonts;  // fonts and their metrics are expensive to make

    const CachedFont &cached(const Canvas_Font &font) const {
        const FontKey key{font.family, std::max(font.pixelSize, 1), font.bold, font.italic};
        auto found = fonts.find(key);
        if (found == fonts.end()) {
            QFont qfont(QString::fromStdString(font.family));
            qfont.setPixelSize(key.pixelSize);
            qfont.setBold(font.bold);
            qfont.setItalic(font.italic);
            qfont.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
            qfont.setHintingPreference(QFont::PreferNoHinting);
            found = fonts.emplace(key, CachedFont{qfont, QFontMetricsF(qfont)}).first;
        }
        return found->second;
    }

    QPainter::CompositionMode composition() const {
        switch (mode) {
        case Mode::XOR: return QPainter::RasterOp_SourceXorDestination;
        case Mode::NOT_XOR: return QPainter::RasterOp_NotSourceXorDestination;
        default: return QPainter::CompositionMode_SourceOver;
        }
    }

    /// A painter over the image in the current mode, with the pen and brush given.
    void start(QPainter &painter, bool withPen, bool withBrush) {
        painter.begin(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setCompositionMode(composition());
        painter.setPen(withPen ? pen : QPen(Qt::NoPen));
        painter.setBrush(withBrush ? QBrush(brush) : QBrush(Qt::NoBrush));
    }
};

static QRect boxOf(int x1, int y1, int x2, int y2) {
    return QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2)));
}

static QColor colourOf(std::uint32_t rgb) {
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

Canvas::Canvas(int width, int height) : me_(std::make_unique<Implementation>()) {
    resize(width, height);
}

Canvas::Canvas(std::uint32_t *pixels, int width, int height, long wordsPerRow)
    : me_(std::make_unique<Implementation>()) {
    attach(pixels, width, height, wordsPerRow);
}

void Canvas::attach(std::uint32_t *pixels, int width, int height, long wordsPerRow) {
    if (!pixels || width < 1 || height < 1 || wordsPerRow < width)
        return resize(width, height);
    me_->image = QImage(reinterpret_cast<uchar *>(pixels), width, height, static_cast<qsizetype>(wordsPerRow) * 4,
                        QImage::Format_RGB32);
}

Canvas::~Canvas() = default;

int Canvas::width() const {
    return me_->image.width();
}

int Canvas::height() const {
    return me_->image.height();
}

void Canvas::resize(int width, int height) {
    me_->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    me_->image.fill(Qt::white);
}

std::uint32_t Canvas::pixel(int x, int y) const {
    return me_->image.pixel(x, y) & 0xFFFFFF;
}

std::span<const std::uint32_t> Canvas::row(int y) const {
    return {reinterpret_cast<const std::uint32_t *>(me_->image.constScanLine(y)),
            static_cast<size_t>(me_->image.width())};
}

void Canvas::setMode(Mode mode) {
    me_->mode = mode;
}

void Canvas::setPen(std::uint32_t rgb, int width, LineStyle style) {
    me_->pen.setColor(colourOf(rgb));
    me_->pen.setWidth(std::max(width, 1));
    me_->pen.setStyle(style == LineStyle::DOTTED   ? Qt::DotLine
                      : style == LineStyle::DASHED ? Qt::DashLine
                                                   : Qt::SolidLine);
}

void Canvas::setBrush(std::uint32_t rgb) {
    me_->brush = colourOf(rgb);
}

void Canvas::fill(std::uint32_t rgb) {
    me_->image.fill(colourOf(rgb));
}

static QPolygon polygonOf(std::span<const Canvas_Point> points) {
    QPolygon polygon(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); i++)
        polygon.setPoint(static_cast<int>(i), points[i].x, points[i].y);
    return polygon;
}

void Canvas::polyline(std::span<const Canvas_Point> points) {
    if (points.empty())
        return;
    QPainter painter;
    me_->start(painter, true, false);
    if (points.size() == 1)
        painter.drawPoint(points[0].x, points[0].y);
    else if (me_->mode == Mode::COPY)
        painter.drawPolyline(polygonOf(points));
    else
        // XOR must touch each pixel once, so a joint between segments is not painted twice.
        painter.drawPath([&] {
            QPainterPath path(QPointF(points[0].x, points[0].y));
            for (size_t i = 1; i < points.size(); i++)
                path.lineTo(points[i].x, points[i].y);
            return path;
        }());
}

void Canvas::fillPolygon(std::span<const Canvas_Point> points) {
    if (points.size() < 3)
        return;
    QPainter painter;
    me_->start(painter, false, true);
    painter.drawPolygon(polygonOf(points));
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    QPainter painter;
    me_->start(painter, true, false);
    const QRect box = boxOf(x1, y1, x2, y2);
    painter.drawRect(box.x(), box.y(), box.width() - 1, box.height() - 1);
}

void Canvas::fillRectangle(int x1, int y1, int x2, int y2) {
    QPainter painter;
    me_->start(painter, false, true);
    painter.drawRect(boxOf(x1, y1, x2, y2));
}

void Canvas::ellipse(int x1, int y1, int x2, int y2) {
    QPainter painter;
    me_->start(painter, true, false);
    const QRect box = boxOf(x1, y1, x2, y2);
    painter.drawEllipse(box.x(), box.y(), box.width() - 1, box.height() - 1);
}

void Canvas::fillEllipse(int x1, int y1, int x2, int y2) {
    QPainter painter;
    me_->start(painter, false, true);
    painter.drawEllipse(boxOf(x1, y1, x2, y2));
}

void Canvas::arc(int x, int y, int radius, double fromAngle, double spanAngle) {
    QPainter painter;
    me_->start(painter, true, false);
    painter.drawArc(QRect(x - radius, y - radius, 2 * radius, 2 * radius),
                    static_cast<int>(std::lround(fromAngle * 16)), static_cast<int>(std::lround(spanAngle * 16)));
}

void Canvas::roundedRectangle(int x1, int y1, int x2, int y2, int r) {
    QPainter painter;
    me_->start(painter, true, false);
    const QRect box = boxOf(x1, y1, x2, y2);
    painter.drawRoundedRect(QRect(box.x(), box.y(), box.width() - 1, box.height() - 1), r, r);
}

void Canvas::image(int x, int y, int targetWidth, int targetHeight, std::span<const std::uint32_t> pixels, int width,
                   int height, int stride) {
    if (width < 1 || height < 1 || stride < width || pixels.size() < static_cast<size_t>(stride) * (height - 1) + width)
        return;
    const QImage block(reinterpret_cast<const uchar *>(pixels.data()), width, height, stride * 4, QImage::Format_RGB32);
    QPainter painter;
    me_->start(painter, false, false);
    painter.drawImage(QRect(x, y, targetWidth, targetHeight), block);
}

void Canvas::text(int x, int y, std::string_view utf8, const Canvas_Font &font, double rotation) {
    if (utf8.empty())
        return;
    const CachedFont &cached = me_->cached(font);
    const QString string = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    if (me_->mode == Mode::COPY) {
        QPainter painter;
        me_->start(painter, true, false);
        painter.setFont(cached.font);
        painter.translate(x, y);
        painter.rotate(-rotation);
        painter.drawText(0, 0, string);
        return;
    }
    // Glyph edges overlap, so they are drawn first on black, which leaves pixels alone under XOR, and combined once.
    const int width = static_cast<int>(std::ceil(cached.metrics.horizontalAdvance(string))) + 4;
    const int above = static_cast<int>(std::ceil(cached.metrics.ascent())) + 2,
              below = static_cast<int>(std::ceil(cached.metrics.descent())) + 2;
    const int side = width + above + below;
    QImage glyphs(2 * side, 2 * side, QImage::Format_RGB32);
    glyphs.fill(Qt::black);
    {
        QPainter painter(&glyphs);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(me_->pen.color());
        painter.setFont(cached.font);
        painter.translate(side, side);
        painter.rotate(-rotation);
        painter.drawText(0, 0, string);
    }
    QPainter painter(&me_->image);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawImage(x - side, y - side, glyphs);
}

double Canvas::textWidth(std::string_view utf8, const Canvas_Font &font) const {
    return me_->cached(font).metrics.horizontalAdvance(
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

int Canvas::ascent(const Canvas_Font &font) const {
    return static_cast<int>(std::ceil(me_->cached(font).metrics.ascent()));
}

int Canvas::descent(const Canvas_Font &font) const {
    return static_cast<int>(std::ceil(me_->cached(font).metrics.descent()));
}

bool Canvas::hasFamily(const std::string &family) {
    // The list names a family once per foundry ("C059 [urw]"), so ask what a font of that family resolves to.
    const QString name = QString::fromStdString(family), found = QFontInfo(QFont(name)).family();
    return found == name || found.startsWith(name + " [");
}

const QImage &Canvas_image(Canvas &canvas) {
    return canvas.implementation().image;
}
