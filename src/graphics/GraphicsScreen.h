#pragma once
// Drawing on a canvas of the platform: a window's drawing area, or an image of its own. Device units are pixels
// with y downward; the screen resolution is 72 pixels per inch, so that a point is a pixel.
#include "graphics/Graphics.h"
#include "graphics/Printer.h"
#include "platform/Canvas.h"
#include "platform/Control.h"

#include <functional>

class GraphicsScreen;
extern const ClassRecord classGraphicsScreen;

class GraphicsScreen : public Graphics {
public:
    THING_CLASS(GraphicsScreen)
    ~GraphicsScreen() override;

    Canvas *canvas = nullptr;  ///< where everything is drawn; borrowed unless `ownCanvas` holds it
    Owned<Canvas> ownCanvas;
    std::uint32_t deviceColour = 0x000000;
    bool xorMode = false;
    PlatformControl *drawingArea = nullptr;  ///< whose pixels the canvas draws in, if any; it outlives me
    std::function<void()> repaint;           ///< shows the canvas again; set by the window that shows it
    bool metafile = false;                   ///< draws on a metafile or another device that the caller handed in
    std::function<void()> nextPage;          ///< printers: ends the page and starts the next

    /// Family names for the eight font codes on this system.
    static const std::string &familyOf(int font);
    /// Screen fonts come in five sizes: 10, 12, 14, 18 and 24 points; characters below 100 % use the next smaller.
    static int sizeClassPoints(int points, bool smaller);
    /// Whether phonetic symbols come from the built-in bitmap font (PhoneticBitmapFont.h), in its one size, because
    /// the system lacks the phonetic font, or because the debug option is 15. Never when the build could not make
    /// that font.
    static bool drawsBitmapPhonetics();

    void v_polyline(std::span<const Graphics_DevicePoint> points) override;
    void v_fillArea(std::span<const Graphics_DevicePoint> points) override;
    void v_rectangle(int x1, int x2, int y1, int y2) override;
    void v_paintRectangle(int x1, int x2, int y1, int y2) override;
    void v_button(int x1, int x2, int y1, int y2) override;
    void v_roundedRectangle(int x1, int x2, int y1, int y2, int r) override;
    void v_circle(int x, int y, int r) override;
    void v_paintCircle(int x, int y, int r) override;
    void v_ellipse(int x1, int x2, int y1, int y2) override;
    void v_paintEllipse(int x1, int x2, int y1, int y2) override;
    void v_arc(int x, int y, int r, double fromAngle, double toAngle) override;
    void v_arrowHead(int x, int y, double angle) override;
    void v_setColour(int code) override;
    void v_setGrey(double grey) override;
    void v_highlight(int x1, int x2, int y1, int y2) override;
    void v_highlight2(int x1, int x2, int y1, int y2, int x1b, int x2b, int y1b, int y2b) override;
    void v_xorOn(int code) override;
    void v_xorOff() override;
    void v_sizeCharacters(std::vector<Graphics_Char> &chars) override;
    void v_textRun(int x, int y, std::span<const Graphics_Char> run, double width) override;
    void v_cellArrayOrImage(const Graphics_CellBlock &cells, int x1, int x2, int y1, int y2, int clipX1, int clipX2,
                            int clipY1, int clipY2, bool interpolate) override;
    void v_clearWs() override;
    void v_updateWs() override;
    void v_flushDrawing() override;
    void v_nextPage() override;

    /// The pen for the next stroke, from the line type, width and colour; whether the line is non-solid and fat
    /// (then drawn three times, shifted, with a thin pen).
    bool preparePen();
    Canvas_Font fontOf(const Graphics_Char &c) const;
    /// Draws a run of bitmap glyphs pixel by pixel, each pixel along the turned axes when the text is rotated.
    void paintBitmapRun(int x, int y, std::span<const Graphics_Char> run);
    /// The widths of sized characters, each run of them measured as it is drawn.
    void measureRuns(std::vector<Graphics_Char> &chars);
};

/// An instance on the canvas, which must outlive it, at `resolution` pixels per inch. The workstation viewport is
/// the whole canvas.
Owned<GraphicsScreen> GraphicsScreen_create(Canvas &canvas, int resolution);
/// An instance on a device that the caller made (a metafile), which must outlive it, at `resolution` dots per inch;
/// marked as a metafile. The workstation viewport is the whole canvas until the caller sets its own.
Owned<GraphicsScreen> GraphicsScreen_createMetafile(Canvas &canvas, int resolution);
/// An instance on a printer's page, whose canvas has its origin at the top left corner of the paper: the resolution and
/// the paper size come from the settings, the workstation viewport keeps half-inch margins, and the workstation window
/// (0, paperWidth - 1, 13 - paperHeight, 12) puts a picture in inches from the top of a 12-inch page below the top
/// margin. `nextPage` is what `Graphics_nextPage` does on it.
Owned<GraphicsScreen> GraphicsScreen_createPrinter(Canvas &page, const Printer &settings,
                                                   std::function<void()> nextPage);
/// An instance on an image of its own of width x height pixels, white.
Owned<GraphicsScreen> GraphicsScreen_createImage(int width, int height, int resolution);
/// An instance on a drawing area's pixels, at 72 pixels per inch; what it draws shows when it updates or flushes.
/// The area must outlive it. Null, with a message, for a control that is no drawing area.
[[nodiscard]] Owned<GraphicsScreen> Graphics_createForDrawingArea(PlatformControl &drawingArea);
/// After the drawing area has changed its size: draws on its new pixels, whose whole is the workstation viewport.
void GraphicsScreen_followDrawingArea(GraphicsScreen &me);
