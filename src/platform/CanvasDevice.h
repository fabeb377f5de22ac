#pragma once

// For the devices of this layer only: what a canvas draws through. A canvas is an image (painted through a painter
// kept open from one operation to the next), a painter that lasts (on a printer's page), or a metafile being written.

#include "platform/Canvas.h"

#include <QFont>
#include <QFontMetricsF>

#include <map>
#include <span>
#include <string>

struct Canvas_CachedFont {
    QFont font;     ///< antialiased, for text in COPY mode
    QFont aliased;  ///< the same without antialiasing, for XOR
    QFontMetricsF metrics;
};

struct Canvas::Implementation {
    virtual ~Implementation() = default;
    using Mode = Canvas::Mode;
    using LineStyle = Canvas::LineStyle;

    Mode mode = Mode::COPY;
    std::uint32_t penRgb = 0x000000, brushRgb = 0x000000;
    int penWidth = 1;
    LineStyle penStyle = LineStyle::SOLID;

    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Pixels of the device per pixel of the canvas.
    virtual double ratio() const { return 1.0; }
    /// Pixels of its own of that size, white; only images can.
    virtual void resize(int width, int height) = 0;
    /// Devices that cannot be read answer white.
    virtual std::uint32_t pixel(int x, int y) const = 0;
    /// A pixel of the device's own, where it is finer than the canvas.
    virtual std::uint32_t finePixel(int x, int y) const { return pixel(x, y); }
    virtual std::span<const std::uint32_t> row(int y) const = 0;

    virtual void fill(std::uint32_t rgb) = 0;
    virtual void polyline(std::span<const Canvas_Point> points) = 0;
    virtual void fillPolygon(std::span<const Canvas_Point> points) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void fillRectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void ellipse(int x1, int y1, int x2, int y2) = 0;
    virtual void fillEllipse(int x1, int y1, int x2, int y2) = 0;
    virtual void arc(int x, int y, int radius, double fromAngle, double spanAngle) = 0;
    virtual void roundedRectangle(int x1, int y1, int x2, int y2, int r) = 0;
    virtual void image(int x, int y, int targetWidth, int targetHeight, std::span<const std::uint32_t> pixels,
                       int width, int height, int stride) = 0;
    virtual void text(int x, int y, std::string_view utf8, const Canvas_Font &font, double rotation) = 0;

    /// The font and its metrics as this device sizes them, made once.
    const Canvas_CachedFont &cached(const Canvas_Font &font) const;
    /// What the pen's or brush's colour becomes where the device cannot combine colours with its pixels: the colour
    /// that the mode would give over white paper.
    std::uint32_t overWhite(std::uint32_t rgb) const { return mode == Mode::XOR ? rgb ^ 0xFFFFFF : rgb; }

protected:
    /// The device whose resolution the fonts are measured at; null for the screen.
    virtual QPaintDevice *fontDevice() const { return nullptr; }

private:
    struct FontKey {
        std::string family;
        int pixelSize;
        bool bold, italic;
        bool operator<(const FontKey &other) const;
    };
    mutable std::map<FontKey, Canvas_CachedFont> fonts_;  // fonts and their metrics are expensive to make
};

/// A canvas that paints through a painter that stays open on a device (a printer's page), which must outlive it. No
/// pixel can be read back, and the XOR modes paint the colour that they would give over white.
std::unique_ptr<Canvas::Implementation> Canvas_painterDevice(QPainter &painter, int width, int height);

/// How many pixels of the screen make `pixels` of ours at the ratio: rounded up.
int Canvas_finePixels(int pixels, double pixelRatio);
