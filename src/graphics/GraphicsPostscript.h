#pragma once
// Drawing as PostScript text, into an Encapsulated PostScript file or to a printer that takes PostScript. Device units
// are `resolution` per inch with y upward. In a file the page is 7.5 by 11 inches, and the workstation window puts
// picture inches 1 to 12 on it; on a printer the paper keeps half-inch margins and the top 12 inches of the picture
// hang from its top margin.
#include "graphics/Graphics.h"
#include "graphics/Printer.h"
#include "sys/files/Streams.h"
#include "sys/melder/Format.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>

class GraphicsPostscript;
extern const ClassRecord classGraphicsPostscript;

class GraphicsPostscript : public Graphics {
public:
    THING_CLASS(GraphicsPostscript)
    ~GraphicsPostscript() override;

    /// How PostScript font names are chosen for the text families.
    enum class FontChoice { AUTOMATIC = 0, LINOTYPE = 1, MONOTYPE = 2, PS_MONOTYPE = 3 };

    bool eps = true;
    int languageLevel = 2;
    bool photocopyable = false;
    int spotsDensity = 106, spotsAngle = 46;  ///< halftone screen
    bool landscape = false;
    bool includeFonts = false;  ///< embed the phonetic font where a page first uses it
    bool loadedXipa = false;
    bool useSilipaPS = false;  ///< name the outside SIL phonetic fonts instead
    double magnification = 1.0;
    FontChoice fontChoice = FontChoice::AUTOMATIC;
    std::array<std::array<std::string, 4>, Graphics_NUMBER_OF_FONTS> fontNames;  ///< defined on this page; empty = not
    std::string lastFont;  ///< of the last text run on this page; empty = none
    int lastSize = 0;
    int pageNumber = 0;

    /// Writes PostScript.
    template <class... Args>
    void print(FormatString<Args...> format, const Args &...arguments) {
        if (closed)
            return;
        fmt::memory_buffer buffer;
        fmt::vformat_to(std::back_inserter(buffer), format.view(),
                        fmt::make_format_args(melder_format::argument(arguments)...));
        write(std::string_view(buffer.data(), buffer.size()));
    }
    void write(std::string_view text);

    void v_polyline(std::span<const Graphics_DevicePoint> points) override;
    void v_fillArea(std::span<const Graphics_DevicePoint> points) override;
    void v_rectangle(int x1, int x2, int y1, int y2) override;
    void v_paintRectangle(int x1, int x2, int y1, int y2) override;
    void v_roundedRectangle(int x1, int x2, int y1, int y2, int r) override;
    void v_circle(int x, int y, int r) override;
    void v_paintCircle(int x, int y, int r) override;
    void v_ellipse(int x1, int x2, int y1, int y2) override;
    void v_paintEllipse(int x1, int x2, int y1, int y2) override;
    void v_arc(int x, int y, int r, double fromAngle, double toAngle) override;
    void v_arrowHead(int x, int y, double angle) override;
    void v_setColour(int code) override;
    void v_setGrey(double grey) override;
    void v_sizeCharacters(std::vector<Graphics_Char> &chars) override;
    void v_textRun(int x, int y, std::span<const Graphics_Char> run, double width) override;
    void v_cellArrayOrImage(const Graphics_CellBlock &cells, int x1, int x2, int y1, int y2, int clipX1, int clipX2,
                            int clipY1, int clipY2, bool interpolate) override;
    void v_nextPage() override;

    /// Before and after each stroke: the dash pattern and the line width.
    void startStroke();
    void endStroke();

    Owned<OutputFile> file;                        ///< null once closed, and for printers
    std::function<void(std::string_view)> output;  ///< printers: where the text goes
    std::function<void()> pageBreak;               ///< printers: what happens between two pages
    bool closed = false;
    void writePrologue();
    void startPage();
    void endPage();
    /// The name under which the font and style class is used on this page, defining it first if needed.
    const std::string &fontName(int font, int styleClass);
};

/// The glyph names of the text encoding, for codes 0 to 255.
const char *GraphicsPostscript_glyphName(int code);

/// A new EPS file for the part x1..x2 by y1..y2 (inches) of the picture; `spots` 1 is a coarse halftone screen for
/// photocopying. Null if the file cannot be created. Nothing is in place until `GraphicsPostscript_close`.
[[nodiscard]] Owned<GraphicsPostscript> GraphicsPostscript_createEpsFile(const MelderFile &file, int resolution,
                                                                         int spots, double x1, double x2, double y1,
                                                                         double y2, bool includeFonts,
                                                                         bool useSilipaPS);
/// An instance that sends its text to `output` for a printer with these settings (resolution, paper size, orientation,
/// magnification, halftone screen and font choice), embedding the phonetic font where a page first uses it; `pageBreak`
/// runs between the end of a page and the start of the next. Writes the prologue and starts the first page.
Owned<GraphicsPostscript> GraphicsPostscript_createPrinter(const Printer &settings,
                                                           std::function<void(std::string_view)> output,
                                                           std::function<void()> pageBreak);
/// Ends the page and, for a file, the file, and puts it in place; false with the message if any writing failed (a full
/// disk, for one), leaving the old file as it was. Later calls do nothing. Destroying an instance that was not closed
/// writes nothing.
[[nodiscard]] bool GraphicsPostscript_close(GraphicsPostscript &me);
