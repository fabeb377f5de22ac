#pragma once
// A drawing surface: an image of width x height pixels, each 0xRRGGBB, with the origin at the top left and y
// downward. On a fine screen each of these pixels is made of ratio x ratio pixels of the image, so that lines and
// text are drawn at the screen's own resolution. Lines and areas are drawn without antialiasing, and so is everything
// in XOR mode, so that drawing twice in XOR mode restores every pixel; text in COPY mode is antialiased.
// Coordinates are pixels; rectangles give their corners inclusively (x1..x2 by y1..y2, in either order).
// The same surface also draws on devices whose pixels cannot be read (a printer's page, a metafile; see
// `platform/Printing.h` and `platform/Metafile.h`): there a pixel reads as white, and the XOR modes paint the colour
// that they would give over white paper.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct Canvas_Point {
    int x, y;
};

/// A font by family name (as the system's font list has it), size in pixels and style.
struct Canvas_Font {
    std::string family;
    int pixelSize = 10;
    bool bold = false, italic = false;
    bool operator==(const Canvas_Font &) const = default;
};

class Canvas {
public:
    enum class Mode {
        COPY,     ///< paint the colour
        XOR,      ///< exclusive-or the colour into the pixels
        NOT_XOR,  ///< the complement of that, so that a colour over white shows as itself
    };
    enum class LineStyle { SOLID, DOTTED, DASHED };

    /// White. Sizes below 1 count as 1.
    Canvas(int width, int height);
    /// Draws into pixels that someone else owns (a drawing area's), 0xffRRGGBB words with rows `wordsPerRow` apart,
    /// which must stay valid while the canvas draws; they are left as they are. With a `pixelRatio` above 1 the
    /// pixels are the screen's: ceil(width * pixelRatio) by ceil(height * pixelRatio) of them, still drawn on in
    /// width x height of the canvas's pixels.
    Canvas(std::uint32_t *pixels, int width, int height, long wordsPerRow, double pixelRatio = 1.0);
    struct Implementation;
    /// Draws on one of the devices of this layer.
    explicit Canvas(std::unique_ptr<Implementation> device);
    /// Moves to other borrowed pixels, as when a drawing area has changed its size. Images only.
    void attach(std::uint32_t *pixels, int width, int height, long wordsPerRow, double pixelRatio = 1.0);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    int width() const;
    int height() const;
    /// A new size of pixels of its own, painted white. Images only; devices keep their size.
    void resize(int width, int height);
    /// Pixels of the image per pixel of the canvas, along each axis: 1, or more on a fine screen.
    double pixelRatio() const;
    /// The colour of a pixel inside the image: at a ratio above 1, of the image's pixel at its top left.
    std::uint32_t pixel(int x, int y) const;
    /// The colour of the image's own pixel (x, y), 0 <= x < ceil(width * ratio), likewise y.
    std::uint32_t finePixel(int x, int y) const;
    /// The image's row of pixels at canvas row y, for copying out; valid until the next drawing.
    std::span<const std::uint32_t> row(int y) const;

    /// Applies to everything drawn later.
    void setMode(Mode mode);
    /// Pen for lines and outlines; width in pixels, at least 1.
    void setPen(std::uint32_t rgb, int width, LineStyle style);
    /// Colour of fills.
    void setBrush(std::uint32_t rgb);

    void fill(std::uint32_t rgb);
    void polyline(std::span<const Canvas_Point> points);
    /// The polygon's area filled with the brush, without outline.
    void fillPolygon(std::span<const Canvas_Point> points);
    void rectangle(int x1, int y1, int x2, int y2);
    void fillRectangle(int x1, int y1, int x2, int y2);
    /// The ellipse in the bounding box.
    void ellipse(int x1, int y1, int x2, int y2);
    void fillEllipse(int x1, int y1, int x2, int y2);
    /// An arc of the circle around (x, y), angles in degrees from the positive x axis: counter-clockwise as seen for
    /// a positive span, clockwise for a negative one.
    void arc(int x, int y, int radius, double fromAngle, double spanAngle);
    /// `r` is the corner radius.
    void roundedRectangle(int x1, int y1, int x2, int y2, int r);
    /// Copies a block of width x height pixels (rows `stride` pixels apart) with its top left at (x, y), scaled to
    /// fill targetWidth x targetHeight pixels.
    void image(int x, int y, int targetWidth, int targetHeight, std::span<const std::uint32_t> pixels, int width,
               int height, int stride);

    /// UTF-8 text from (x, y) on its baseline in the pen's colour, turned by `rotation` degrees counter-clockwise,
    /// laid out in one piece with the font's own advances and kerning, combining marks over their bases; in either
    /// XOR mode the glyphs are drawn without antialiasing and combined by XOR.
    void text(int x, int y, std::string_view utf8, const Canvas_Font &font, double rotation);
    /// The advance of the text in pixels, as `text` draws it.
    double textWidth(std::string_view utf8, const Canvas_Font &font) const;
    /// Where the pen stands after each character (code point) of the text, in pixels from its start, as `text` lays
    /// it out: the last is `textWidth`, and a combining mark adds nothing to its base.
    std::vector<double> advances(std::string_view utf8, const Canvas_Font &font) const;
    /// Whether the system has fonts of this family.
    static bool hasFamily(const std::string &family);

    Implementation &implementation() { return *me_; }

private:
    std::unique_ptr<Implementation> me_;
};
