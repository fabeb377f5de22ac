/*
 * Turns device-coordinate drawing calls into PostScript text, sent either to a file or to a
 * callback that feeds a printer job. A create function fills in the settings, then writes the
 * prologue and the first page setup; the drawing methods print operators that lean on the short
 * procedures defined there, and the close function ends the page. Text takes two steps: characters
 * are first sized and mapped to font codes, then shown run by run. The object remembers which
 * fonts the current page has defined and which one is selected, and that memory is reset at page
 * boundaries so that each page defines its fonts again.
 */
#include "graphics/GraphicsPostscript.h"

#include "graphics/PhoneticFont.h"
#include "sys/melder/Error.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <ctime>

constinit const ClassRecord classGraphicsPostscript = ClassRecord::of<GraphicsPostscript, Graphics>();

// Indexed by the byte code that v_textRun puts in a string, so the position of an entry matters.
// The leading slash makes each entry a PostScript literal name that can be printed straight into
// the encoding array. Codes 39 and 96 map to the curly quoteright and quoteleft.
static constexpr const char *theGlyphNames[256] = {
    // 0 to 31 have no glyph; 32 to 126 are the printable ASCII characters
    "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef",
    "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef",
    "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef",
    "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/.notdef", "/space", "/exclam", "/quotedbl", "/numbersign",
    "/dollar", "/percent", "/ampersand", "/quoteright", "/parenleft", "/parenright", "/asterisk", "/plus", "/comma",
    "/hyphen", "/period", "/slash", "/zero", "/one", "/two", "/three", "/four", "/five", "/six", "/seven", "/eight",
    "/nine", "/colon", "/semicolon", "/less", "/equal", "/greater", "/question", "/at", "/A", "/B", "/C", "/D", "/E",
    "/F", "/G", "/H", "/I", "/J", "/K", "/L", "/M", "/N", "/O", "/P", "/Q", "/R", "/S", "/T", "/U", "/V", "/W", "/X",
    "/Y", "/Z", "/bracketleft", "/backslash", "/bracketright", "/asciicircum", "/underscore", "/quoteleft", "/a", "/b",
    "/c", "/d", "/e", "/f", "/g", "/h", "/i", "/j", "/k", "/l", "/m", "/n", "/o", "/p", "/q", "/r", "/s", "/t", "/u",
    "/v", "/w", "/x", "/y", "/z", "/braceleft", "/bar", "/braceright", "/asciitilde", "/.notdef",
    // 128 to 255: Mac OS Roman
    "/Adieresis", "/Aring", "/Ccedilla", "/Eacute", "/Ntilde", "/Odieresis", "/Udieresis", "/aacute", "/agrave",
    "/acircumflex", "/adieresis", "/atilde", "/aring", "/ccedilla", "/eacute", "/egrave", "/ecircumflex", "/edieresis",
    "/iacute", "/igrave", "/icircumflex", "/idieresis", "/ntilde", "/oacute", "/ograve", "/ocircumflex", "/odieresis",
    "/otilde", "/uacute", "/ugrave", "/ucircumflex", "/udieresis", "/dagger", "/degree", "/cent", "/sterling",
    "/section", "/bullet", "/paragraph", "/germandbls", "/registered", "/copyright", "/trademark", "/acute",
    "/dieresis", "/notequal", "/AE", "/Oslash", "/infinity", "/plusminus", "/lessequal", "/greaterequal", "/yen", "/mu",
    "/partialdiff", "/summation", "/product", "/pi", "/integral", "/ordfeminine", "/ordmasculine", "/Omega", "/ae",
    "/oslash", "/questiondown", "/exclamdown", "/logicalnot", "/radical", "/florin", "/approxequal", "/Delta",
    "/guillemotleft", "/guillemotright", "/ellipsis", "/.notdef", "/Agrave", "/Atilde", "/Otilde", "/OE", "/oe",
    "/endash", "/emdash", "/quotedblleft", "/quotedblright", "/quoteleft", "/quoteright", "/divide", "/lozenge",
    "/ydieresis", "/Ydieresis", "/fraction", "/Euro", "/guilsinglleft", "/guilsinglright", "/fi", "/fl", "/daggerdbl",
    "/periodcentered", "/quotesinglbase", "/quotedblbase", "/perthousand", "/Acircumflex", "/Ecircumflex", "/Aacute",
    "/Edieresis", "/Egrave", "/Iacute", "/Icircumflex", "/Idieresis", "/Igrave", "/Oacute", "/Ocircumflex", "/apple",
    "/Ograve", "/Uacute", "/Ucircumflex", "/Ugrave", "/dotlessi", "/circumflex", "/tilde", "/macron", "/breve",
    "/dotaccent", "/ring", "/cedilla", "/hungarumlaut", "/ogonek", "/caron"};

// Accepts any int: a code outside 0 to 255 gives the same name as an empty slot in the table.
const char *GraphicsPostscript_glyphName(int code) {
    return code >= 0 && code < 256 ? theGlyphNames[code] : "/.notdef";
}

// Ends no page and writes no trailer; GraphicsPostscript_close has to run first for complete
// output.
GraphicsPostscript::~GraphicsPostscript() = default;

// The file takes precedence over the callback. With neither set, the text is dropped; the callback
// is not called for empty text.
void GraphicsPostscript::write(std::string_view text) {
    if (file)
        std::fwrite(text.data(), 1, text.size(), file->stream());
    else if (output && !text.empty())
        output(text);
}

// Needs spotsDensity and spotsAngle to be set beforehand. Doubled braces are format escapes and
// come out as single PostScript braces.
void GraphicsPostscript::writePrologue() {
    print("%%BeginProlog\n");
    print("%%BeginResource: procset (hkvl GraphicsPostscript procs) 1.0 0\n");
    print("/N {{ newpath }} bind def /M {{ newpath moveto }} bind def /L {{ rlineto }} bind def\n");
    // F takes ten vertical steps from the stack and draws each with a horizontal step of 1. It
    // uses the topmost operand first, so callers must push the steps in reverse order.
    print("/F {{ 10 {{ 1 exch rlineto }} repeat }} bind def\n");
    print("/C {{ 0 360 arc stroke }} bind def /FC {{ 0 360 arc fill }} bind def\n");
    print("/LirboEncoding [\n");
    // Ten names per row; the last row starts at 250, where the min stops it at 255.
    for (int code = 0; code < 256; code += 10) {
        print("\t");
        for (int i = code; i < std::min(code + 10, 256); i++)
            print("{} ", theGlyphNames[i]);
        print("\n");
    }
    print("] def\n");
    // Called as "/Base /New LirboEncode". It copies the base font's dictionary without FID and
    // Encoding, installs the encoding array above and registers the result under the new name. FID
    // must stay out because definefont makes its own for the new font.
    print(
        "/LirboEncode {{ /font exch def /base exch def\n\t/basedict base findfont def /new basedict maxlength dict "
        "def\n\tbasedict {{ exch dup dup /FID ne exch /Encoding ne and\n\t{{ exch new 3 1 roll put }} {{ pop pop }} "
        "ifelse }} forall\n\tnew /FontName font put new /Encoding LirboEncoding put font new definefont pop }} def\n");
    print("%%EndResource\n");
    print("%%EndProlog\n");
    print("%%BeginSetup\n");
    // The spot function 1 - (x² + y²) is highest at the centre of a halftone cell, so dots grow as
    // round spots from the middle.
    print("{} {} {{ dup mul exch dup mul add 1.0 exch sub }} setscreen\n", spotsDensity, spotsAngle);
    print("true setstrokeadjust\n");
    print("%%EndSetup\n");
}

// The create functions write the prologue for page 1 themselves, which is why it is repeated here
// from page 2 on.
void GraphicsPostscript::startPage() {
    pageNumber += 1;
    if (!eps && pageNumber > 1)
        writePrologue();
    // The width is in the units that hold after the scale below: at 600 dpi it is 3.125 units of
    // 1/600 inch, which is 1/192 inch.
    print("{:g} setlinewidth 2 setlinejoin\n", resolution / 192.0);
    // Turning by 90 degrees swings the y axis to the left, so the origin first moves right by the
    // paper height: 8.5 inches at magnification 1 gives 612. This has to precede the scale because
    // the distance is in points.
    if (landscape)
        print("{} 0 translate 90 rotate ", static_cast<int>(paperHeight * 72 * magnification));
    // From here on one unit is one device pixel, so the drawing methods can print integer device
    // coordinates unchanged. At 600 dpi and magnification 1 the factor is 0.12.
    print("{:.6g} dup scale\n", magnification * 72 / resolution);
    // A font name is never empty, so the next text run is bound to select its font again.
    lastFont.clear();
}

void GraphicsPostscript::endPage() {
    if (eps)
        print("showpage % redefined by encapsulating program\n");
    else
        print("showpage\n");
    // An empty name makes fontName print the font definition again, and the flag below does the
    // same for the embedded phonetic font. Without this reset the next page would rely on
    // definitions made on an earlier one.
    for (auto &family : fontNames)
        for (std::string &name : family)
            name.clear();
    loadedXipa = false;
}

// The order matters: showpage must reach the output before the callback runs, and the setup of the
// new page after it.
void GraphicsPostscript::v_nextPage() {
    endPage();
    if (pageBreak)
        pageBreak();
    startPage();
}

// The box x1 to x2, y1 to y2 is in inches. Returns null if the file can't be opened; otherwise the
// first page is already started, and GraphicsPostscript_close must finish the page and commit the
// file.
Owned<GraphicsPostscript> GraphicsPostscript_createEpsFile(const MelderFile &file, int resolution, int spots, double x1,
                                                           double x2, double y1, double y2, bool includeFonts,
                                                           bool useSilipaPS) {
    auto me = Thing_new<GraphicsPostscript>();
    me->postScript = true;
    me->resolution = resolution;
    me->photocopyable = spots == 1;
    // A spots value of 1 selects a coarser halftone screen, 85 lines per inch instead of 106. Both
    // values go to setscreen in writePrologue, so they must be set before it is called.
    me->spotsDensity = me->photocopyable ? 85 : 106;
    me->spotsAngle = me->photocopyable ? 35 : 46;
    me->paperWidth = 7.5;
    me->paperHeight = 11.0;
    me->includeFonts = includeFonts;
    me->useSilipaPS = useSilipaPS;
    me->file = std::make_unique<OutputFile>(file);
    if (!*me->file)
        return nullptr;  // opened before anything is written
    me->deviceX1 = me->wsViewportX1 = 0;
    me->deviceX2 = me->wsViewportX2 = static_cast<int>(resolution * 7.5);
    me->deviceY1 = me->wsViewportY1 = 0;
    me->deviceY2 = me->wsViewportY2 = static_cast<int>(resolution * 11.0);
    // The window spans 7.5 by 11 units, as many as the viewport has inches, so one unit is one
    // inch. Vertically it starts at 1, not 0.
    Graphics_setWsWindow(*me, 0.0, 7.5, 1.0, 12.0);
    me->print("%!PS-Adobe-3.0 EPSF-3.0\n");
    // The box is in points. The 1 is subtracted because the window's bottom edge is at 1: y1 = 10
    // gives 72 * 9 = 648. Rounding down at the lower left and up at the upper right keeps
    // fractions of a point inside the box.
    me->print("%%BoundingBox: {} {} {} {}\n", static_cast<int>(std::floor(72 * x1)),
              static_cast<int>(std::floor(72 * (y1 - 1))), static_cast<int>(std::ceil(72 * x2)),
              static_cast<int>(std::ceil(72 * (y2 - 1))));
    me->print("%%Creator: Lirbo Shell {}\n", "1.0");
    me->print("%%Title: NO SCREEN PREVIEW, BUT WILL PRINT CORRECTLY\n");
    const std::time_t now = std::time(nullptr);
    // asctime ends its text with a newline, so the format has none.
    me->print("%%CreationDate: {}", std::asctime(std::localtime(&now)));  // English whatever the locale
    me->print("%%EndComments\n");
    me->writePrologue();
    me->startPage();
    return me;
}

// The output callback must be usable at once, since the prologue and first page setup are written
// before this function returns. The pageBreak callback may be empty and is not called for the
// first page.
Owned<GraphicsPostscript> GraphicsPostscript_createPrinter(const Printer &settings,
                                                           std::function<void(std::string_view)> output,
                                                           std::function<void()> pageBreak) {
    auto me = Thing_new<GraphicsPostscript>();
    me->postScript = true;
    me->printer = true;
    me->eps = false;
    me->output = std::move(output);
    me->pageBreak = std::move(pageBreak);
    // The resolution is a divisor here and in startPage, so zero or a negative value is raised to
    // 1.
    const int res = std::max(settings.resolution, 1);
    me->resolution = res;
    me->photocopyable = settings.spots == 1;
    me->spotsDensity = me->photocopyable ? 85 : 106;
    me->spotsAngle = me->photocopyable ? 35 : 46;
    me->landscape = settings.orientation == 1;
    me->magnification = settings.magnification;
    // Paper sizes arrive in device units and are kept in inches: 5100 at 600 dpi becomes 8.5.
    me->paperWidth = static_cast<double>(settings.paperWidth) / res;
    me->paperHeight = static_cast<double>(settings.paperHeight) / res;
    // A strategy number outside 0 to 3 is pulled to the nearer end before the cast.
    me->fontChoice = static_cast<GraphicsPostscript::FontChoice>(std::clamp(settings.fontChoiceStrategy, 0, 3));
    me->includeFonts = true;
    me->useSilipaPS = false;
    // Leaves a margin of half an inch on each side: paper 8.5 inches wide at 600 dpi gives 300 to
    // 4800.
    me->deviceX1 = me->wsViewportX1 = res / 2;
    me->deviceX2 = me->wsViewportX2 = Graphics_toDevice(res * (me->paperWidth - 0.5));
    me->deviceY1 = me->wsViewportY1 = res / 2;
    me->deviceY2 = me->wsViewportY2 = Graphics_toDevice(res * (me->paperHeight - 0.5));
    // Keeps one unit equal to one inch within the margins, with the top fixed at 12 for any paper
    // size. Paper of 8.5 by 11 gives 0 to 7.5 across and 2 to 12 upward.
    Graphics_setWsWindow(*me, 0.0, me->paperWidth - 1.0, 13.0 - me->paperHeight, 12.0);
    me->writePrologue();
    me->startPage();
    return me;
}

// Can be called again: a repeated call writes nothing and returns true. With a callback instead of
// a file there is nothing to commit, so the result is true; otherwise it is the outcome of the
// commit.
bool GraphicsPostscript_close(GraphicsPostscript &me) {
    if (me.closed)
        return true;
    me.endPage();
    if (me.eps)
        me.print("%%EOF\n");
    me.closed = true;
    if (!me.file)
        return true;
    const bool ok = me.file->commit();
    me.file.reset();
    return ok;
}

// ---- strokes and areas ----

static double lineWidthOf(const Graphics &me) {
    // Above 192 dpi a width of 1 stands for 1/192 inch, so width 2 at 600 dpi gives 6.25 units. At
    // lower resolutions the width counts device units directly, so a line of width 1 doesn't get
    // thinner than one unit.
    return me.resolution > 192 ? me.resolution / 192.0 * me.lineWidth : me.lineWidth;
}

// Prints just what differs from a solid line of width 1. Each call needs a matching endStroke
// while lineType and lineWidth are unchanged, or the settings leak into later drawing.
void GraphicsPostscript::startStroke() {
    const double w = lineWidthOf(*this);
    // The gap includes the line width, so thick lines keep their marks apart. At 600 dpi and width
    // 1, dots are 6 on and 11 off (8 + 3.125, cut to a whole number), dashes 24 on and 15 off.
    if (lineType == Graphics_DOTTED)
        // NOLINTNEXTLINE(bugprone-integer-division): dashes are whole device units
        print("[{} {}] 0 setdash\n", resolution / 100, static_cast<int>(resolution / 75 + w));
    else if (lineType == Graphics_DASHED)
        // NOLINTNEXTLINE(bugprone-integer-division): dashes are whole device units
        print("[{} {}] 0 setdash\n", resolution / 25, static_cast<int>(resolution / 50 + w));
    if (lineWidth != 1.0f)
        print("{:g} setlinewidth\n", w);
}

// Tests the same two fields as startStroke, so it undoes exactly what that method changed.
void GraphicsPostscript::endStroke() {
    if (lineType != Graphics_DRAWN)
        print("[] 0 setdash\n");
    if (lineWidth != 1.0f)
        print("{:g} setlinewidth\n", resolution > 192 ? resolution / 192.0 : 1.0);
}

// Prints relative steps, which are shorter than absolute coordinates. Ten successive steps of one
// pixel to the right, as in a densely sampled curve, are packed into a single F line.
void GraphicsPostscript::v_polyline(std::span<const Graphics_DevicePoint> p) {
    const long n = static_cast<long>(p.size());
    if (n == 0)
        return;
    startStroke();
    print("N {} {} moveto\n", p[0].x, p[0].y);
    long segments = 1;
    for (long k = 1; k < n;) {
        // Requires a point beyond the ten steps: with 12 points the first ten steps can be packed,
        // with 11 they can't. The reads up to p[k + 9] therefore stay in range, and the last point
        // goes out with L.
        bool tenUnitSteps = k < n - 10;
        for (long i = k; tenUnitSteps && i < k + 10; i++)
            tenUnitSteps = p[i].x - p[i - 1].x == 1;
        if (tenUnitSteps) {
            // The last step is printed first, because F takes its operands from the top of the
            // stack.
            print("{} {} {} {} {} {} {} {} {} {} F\n", p[k + 9].y - p[k + 8].y, p[k + 8].y - p[k + 7].y,
                  p[k + 7].y - p[k + 6].y, p[k + 6].y - p[k + 5].y, p[k + 5].y - p[k + 4].y, p[k + 4].y - p[k + 3].y,
                  p[k + 3].y - p[k + 2].y, p[k + 2].y - p[k + 1].y, p[k + 1].y - p[k].y, p[k].y - p[k - 1].y);
            k += 10;
            segments += 10;
        } else {
            print("{} {} L\n", p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
            k += 1;
            segments += 1;
        }
        // Some interpreters limit the number of points in a path, so a long line is stroked in
        // pieces. currentpoint saves the position before stroke clears the path, and moveto
        // resumes there. The test on k avoids starting a piece with nothing left to draw.
        if (segments >= 1000 && k < n) {
            print("currentpoint stroke moveto\n");
            segments = 1;
        }
    }
    print("stroke\n");
    endStroke();
}

// Unlike v_polyline this doesn't split long outlines, since the area must be filled as one path.
void GraphicsPostscript::v_fillArea(std::span<const Graphics_DevicePoint> p) {
    if (p.empty())
        return;
    print("N {} {} M\n", p[0].x, p[0].y);
    for (size_t k = 1; k < p.size(); k++)
        print("{} {} L\n", p[k].x - p[k - 1].x, p[k].y - p[k - 1].y);
    print("closepath fill\n");
}

void GraphicsPostscript::v_rectangle(int x1, int x2, int y1, int y2) {
    startStroke();
    // closepath draws the fourth side and joins it to the first, so the starting corner is
    // finished like the other three.
    print("N {} {} M {} {} lineto {} {} lineto {} {} lineto closepath stroke\n", x1, y1, x2, y1, x2, y2, x1, y2);
    endStroke();
}

void GraphicsPostscript::v_paintRectangle(int x1, int x2, int y1, int y2) {
    print("N {} {} M {} {} lineto {} {} lineto {} {} lineto closepath fill\n", x1, y1, x2, y1, x2, y2, x1, y2);
}

// The corners are put in ascending order first, because the edges and arc centres add r to the low
// side and subtract it from the high side. With x from 0 to 100 and r = 10, the horizontal edges
// run from 10 to 90.
void GraphicsPostscript::v_roundedRectangle(int x1, int x2, int y1, int y2, int r) {
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    const Graphics_DevicePoint edges[4][2] = {{{x1 + r, y1}, {x2 - r, y1}},
                                              {{x2, y1 + r}, {x2, y2 - r}},
                                              {{x2 - r, y2}, {x1 + r, y2}},
                                              {{x1, y2 - r}, {x1, y1 + r}}};
    for (const auto &edge : edges)
        v_polyline(edge);
    // Angles run counterclockwise from the right with y upward, so 270 to 360 is the lower right
    // corner.
    v_arc(x2 - r, y1 + r, r, 270.0, 360.0);
    v_arc(x2 - r, y2 - r, r, 0.0, 90.0);
    v_arc(x1 + r, y2 - r, r, 90.0, 180.0);
    v_arc(x1 + r, y1 + r, r, 180.0, 270.0);
}

void GraphicsPostscript::v_circle(int x, int y, int r) {
    startStroke();
    print("N {} {} {} C\n", x, y, r);
    endStroke();
}

void GraphicsPostscript::v_paintCircle(int x, int y, int r) {
    print("N {} {} {} FC\n", x, y, r);
}

void GraphicsPostscript::v_ellipse(int x1, int x2, int y1, int y2) {
    // A flat ellipse would give a zero scale and a division by zero below.
    if (x1 == x2 || y1 == y2)
        return;
    startStroke();
    // Draws a unit circle in a stretched frame, then undoes the stretch before stroking so that
    // the line is equally thick all round. A box of 100 by 50 scales by 50 and 25, then by 0.02
    // and 0.04.
    print("gsave {:f} {:f} translate {:f} {:f} scale N 0 0 1 0 360 arc\n {:f} {:f} scale stroke grestore\n",
          0.5 * (x1 + x2), 0.5 * (y1 + y2), 0.5 * (x2 - x1), 0.5 * (y2 - y1), 2.0 / (x2 - x1), 2.0 / (y2 - y1));
    endStroke();
}

void GraphicsPostscript::v_paintEllipse(int x1, int x2, int y1, int y2) {
    // Halves are whole pixels, so a box one pixel wide has half-width 0 and paints nothing,
    // whereas v_ellipse works with fractions and still outlines it.
    const int halfWidth = (x2 - x1) / 2, halfHeight = (y2 - y1) / 2;
    if (halfWidth == 0 || halfHeight == 0)
        return;  // a singular scale would stop the interpreter
    print("gsave {} {} translate {} {} scale N 0 0 1 FC grestore\n", (x1 + x2) / 2, (y1 + y2) / 2, halfWidth,
          halfHeight);
}

namespace {

/// Beyond this many degrees an angle no longer has a printed number that holds its place in the turn.
constexpr double farAngle = 1e6;

}  // namespace

// Angles are in degrees, counterclockwise. The checks come before startStroke, so a rejected arc
// prints nothing.
void GraphicsPostscript::v_arc(int x, int y, int r, double fromAngle, double toAngle) {
    if (!std::isfinite(fromAngle) || !std::isfinite(toAngle))
        return;  // no arc, as on the screen; printed, such an angle would stop the interpreter
    if (std::fabs(fromAngle) > farAngle || std::fabs(toAngle) > farAngle) {
        // Brought back into the first turn with the same span, as the screen draws it.
        const double span = Graphics_arcSpan(fromAngle, toAngle);
        // The span has to be taken before this line changes fromAngle. A start of 3600090 becomes
        // 90.
        fromAngle = std::fmod(fromAngle, 360.0);
        toAngle = fromAngle + span;
    }
    startStroke();
    print("N {} {} {} {:f} {:f} arc stroke\n", x, y, r, fromAngle, toAngle);
    endStroke();
}

// Puts the tip at (x, y), pointing along the angle. At 600 dpi the arc has its centre 60 behind
// the tip and radius 20, so the rear corners lie 50 back and about 17 to either side, and the back
// curves in to 40 behind the tip.
void GraphicsPostscript::v_arrowHead(int x, int y, double angle) {
    if (!std::isfinite(angle))
        return;  // no direction to point in
    if (std::fabs(angle) > farAngle)
        angle = std::fmod(angle, 360.0);
    print("gsave {} {} translate {:f} rotate\nN 0 0 M -{} 0 {} -60 60 arc closepath fill grestore\n", x, y, angle,
          resolution / 10, resolution / 30);
}

// ---- colour ----

static constexpr unsigned thePostscriptRgb[Graphics_NUMBER_OF_COLOURS][3] = {
    {0, 0, 0},         {65535, 65535, 65535}, {56683, 2242, 1698},   {0, 32768, 4528},
    {0, 0, 54272},     {577, 43860, 60159},   {62167, 2134, 34028},  {64512, 62333, 1327},
    {28672, 0, 0},     {0, 65535, 0},         {0, 0, 28672},         {0, 24576, 28672},
    {32768, 0, 16384}, {32768, 32768, 0},     {49152, 49152, 49152}, {32768, 32768, 32768}};

void GraphicsPostscript::v_setColour(int code) {
    // An unknown code falls back to entry 0, black. Components are divided by 65536, so 32768
    // prints as 0.5 and 65535 as 0.999985.
    const auto &rgb = thePostscriptRgb[code >= 0 && code < Graphics_NUMBER_OF_COLOURS ? code : 0];
    print("{:.6g} {:.6g} {:.6g} setrgbcolor\n", rgb[0] / 65536.0, rgb[1] / 65536.0, rgb[2] / 65536.0);
}

void GraphicsPostscript::v_setGrey(double grey) {
    // clamp would pass NaN through, and the interpreter can't read that as a number, so it becomes
    // 0, black.
    print("{:.6g} setgray\n", std::isnan(grey) ? 0.0 : std::clamp(grey, 0.0, 1.0));
}

// ---- text ----

static constexpr const char *theLinotypeNames[5][4] = {
    {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
    {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
    {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
    {"NewCenturySchlbk-Roman", "NewCenturySchlbk-Bold", "NewCenturySchlbk-Italic", "NewCenturySchlbk-BoldItalic"},
    {"Palatino-Roman", "Palatino-Bold", "Palatino-Italic", "Palatino-BoldItalic"}};
// Rows follow the font numbers and columns the style class: regular, bold, italic, bold italic. A
// null row has no counterpart, and fontName then uses the Linotype name.
static constexpr const char *thePsMonotypeNames[5][4] = {
    {"ArialMT", "Arial-BoldMT", "Arial-ItalicMT", "Arial-BoldItalicMT"},
    {"TimesNewRomanPSMT", "TimesNewRomanPS-BoldMT", "TimesNewRomanPS-ItalicMT", "TimesNewRomanPS-BoldItalicMT"},
    {"CourierNewPSMT", "CourierNewPS-BoldMT", "CourierNewPS-ItalicMT", "CourierNewPS-BoldItalicMT"},
    {nullptr, nullptr, nullptr, nullptr},
    {"BookAntiquaPSMT", "BookAntiquaPS-BoldMT", "BookAntiquaPS-ItalicMT", "BookAntiquaPS-BoldItalicMT"}};
static constexpr const char *theMonotypeNames[5][4] = {
    {"Arial", "Arial-Bold", "Arial-Italic", "Arial-BoldItalic"},
    {"TimesNewRoman", "TimesNewRoman-Bold", "TimesNewRoman-Italic", "TimesNewRoman-BoldItalic"},
    {"CourierNew", "CourierNew-Bold", "CourierNew-Italic", "CourierNew-BoldItalic"},
    {nullptr, nullptr, nullptr, nullptr},
    {"BookAntiqua", "BookAntiqua-Bold", "BookAntiqua-Italic", "BookAntiqua-BoldItalic"}};

// The first request for a font and style on a page also prints its definition, so this must not be
// called in the middle of an operator or string. The returned reference points into the cache,
// whose text endPage clears.
const std::string &GraphicsPostscript::fontName(int effectiveFont, int styleClass) {
    std::string &name = fontNames[effectiveFont][styleClass];
    if (!name.empty())
        return name;
    if (effectiveFont <= Graphics_PALATINO) {
        const char *linotype = theLinotypeNames[effectiveFont][styleClass];
        // The name is built from the Linotype name whatever base font is chosen, so text selects
        // the same name in each case. The MONOTYPE choice, for example, prints "/Arial
        // /Helvetica-Lirbo LirboEncode".
        name = Melder_format("{}-Lirbo", linotype);
        const char *psMonotype = thePsMonotypeNames[effectiveFont][styleClass];
        const char *monotype = theMonotypeNames[effectiveFont][styleClass];
        switch (fontChoice) {
        case FontChoice::LINOTYPE: print("/{} /{}-Lirbo LirboEncode\n", linotype, linotype); break;
        case FontChoice::MONOTYPE:
            print("/{} /{}-Lirbo LirboEncode\n", monotype ? monotype : linotype, linotype);
            break;
        case FontChoice::PS_MONOTYPE:
            print("/{} /{}-Lirbo LirboEncode\n", psMonotype ? psMonotype : linotype, linotype);
            break;
        // The choice is left to the interpreter at print time: if resourcestatus finds the
        // Linotype font, its two extra results are popped and that font is used, otherwise the
        // other one.
        case FontChoice::AUTOMATIC:
            if (psMonotype)
                print("/{} /Font resourcestatus\n{{ pop pop /{} /{}-Lirbo LirboEncode }}\n{{ /{} /{}-Lirbo "
                      "LirboEncode }}\nifelse\n",
                      linotype, linotype, linotype, psMonotype, linotype);
            else
                print("/{} /{}-Lirbo LirboEncode\n", linotype, linotype);
            break;
        }
    } else if (effectiveFont == Graphics_SYMBOL) {
        // Symbol and ZapfDingbats keep their built-in encoding, so no definition is printed for
        // them.
        name = "Symbol";
    } else if (effectiveFont == Graphics_DINGBATS) {
        name = "ZapfDingbats";
    } else {
        // Bit 0 of the style class is bold. Italic has no face in either phonetic font; v_textRun
        // slants the SIL one itself.
        name = useSilipaPS ? (styleClass & 1 ? "SILDoulosIPA93Bold" : "SILDoulosIPA93Regular")
                           : "TeX-xipa10-Lirbo-Regular";
    }
    return name;
}

static int styleClassOf(const Graphics_Char &c) {
    // A link counts as bold. The sum is the column in the font name tables: an italic link gives 1
    // + 2 = 3.
    const bool bold = (c.style & Graphics_BOLD_BIT) || c.link, italic = c.style & Graphics_ITALIC_BIT;
    return (bold ? 1 : 0) + (italic ? 2 : 0);
}

// Rewrites the characters in place: size changes from a percentage to device units, font to the
// one really used, and code, width and baseline are filled in. It must run once on a text, before
// v_textRun; a second run would take the sizes for percentages.
void GraphicsPostscript::v_sizeCharacters(std::vector<Graphics_Char> &chars) {
    // Font size in device units: 12 points at 600 dpi gives 100.
    const int points = resolution * fontSize / 72;
    for (size_t i = 0; i < chars.size(); i++) {
        // Two symbols without a glyph of their own are composed of two.
        Graphics_Char &c = chars[i];
        const bool hookedSchwa = c.first == 's' && c.second == 'r', tildeL = c.first == 'l' && c.second == '~';
        if ((hookedSchwa || tildeL) && Longchar_getInfo(c.first, c.second).psEncoding == 0) {
            Graphics_Char extra = c;
            c.first = hookedSchwa ? 's' : 'l';
            c.second = hookedSchwa ? 'w' : ' ';
            extra.first = hookedSchwa ? 'h' : '~';
            extra.second = hookedSchwa ? 'r' : '<';
            // The insertion may move the elements and leave c dangling, so c is changed before it.
            // The increment places the new half after the current one and makes the loop skip it:
            // with i = 3 it lands at 4, and 5 is examined next.
            chars.insert(chars.begin() + static_cast<long>(++i), extra);
        }
    }
    for (Graphics_Char &c : chars) {
        const Longchar_Info &info = Longchar_getInfo(c.first, c.second);
        const int effectiveFont = Graphics_alphabetFont(info, c.font);
        const int styleClass = styleClassOf(c);
        const int size = static_cast<int>(c.size * points * 0.01);
        // A plain character, with a space as its second half, is its own code; the others are
        // looked up in the encoding that suits the font.
        c.code = c.second == ' '                                     ? static_cast<unsigned char>(c.first)
                 : effectiveFont == Graphics_IPATIMES && useSilipaPS ? info.winEncoding
                                                                     : info.psEncoding;
        // Widths are in thousandths of the font size. Each Courier character is 600 wide, so at
        // size 100 it takes 60 units. Fonts from Symbol on are looked up under Times.
        const int metric =
            effectiveFont == Graphics_COURIER
                ? 600
                : Longchar_postscriptWidth(info, effectiveFont >= Graphics_SYMBOL ? Graphics_TIMES : effectiveFont,
                                           styleClass, useSilipaPS && effectiveFont >= Graphics_SYMBOL);
        c.width = size * metric / 1000.0;
        // Just the sign of the old baseline counts. The shift comes from the full font size, not
        // the reduced one: 100 gives 33 up or 25 down.
        c.baseline = c.baseline > 0 ? points / 3 : c.baseline < 0 ? -points / 4 : 0;
        c.size = size;
        c.font = effectiveFont;
    }
}

// Font, style, size and link are read from the first character and applied to the whole run, so a
// run must be uniform in these.
void GraphicsPostscript::v_textRun(int x, int y, std::span<const Graphics_Char> run, double) {
    if (run.empty())
        return;
    const Graphics_Char &first = run[0];
    const int styleClass = styleClassOf(first);
    // The font program has to be printed before selectfont names the font. The flag limits this to
    // once a page.
    if (first.font == Graphics_IPATIMES && includeFonts && !loadedXipa) {
        for (const char *line : PhoneticFont_lines())
            print("{}\n", line);
        loadedXipa = true;
    }
    const std::string &name = fontName(first.font, styleClass);
    if (name != lastFont || first.size != lastSize) {
        print("/{} {} selectfont\n", name, first.size);
        lastFont = name;
        lastSize = first.size;
    }
    // Set outside the gsave below, so grestore wouldn't undo it; the colour is set to black
    // explicitly after the run.
    if (first.link)
        print("0 0 1 setrgbcolor\n");
    print("{} {} M ", x, y);
    // Matches Symbol and the SIL phonetic fonts, which have no italic face here. The matrix below
    // shifts a point 100 units up by 25 to the right.
    const bool slant = (first.style & Graphics_ITALIC_BIT) && name[0] == 'S';
    const bool transformed = textRotation != 0.0f || slant;
    if (transformed) {
        // Moves the origin to the text position, so that rotation and slant pivot there.
        print("gsave currentpoint translate ");
        if (textRotation != 0.0f)
            print("{:.6g} rotate 0 0 M\n", static_cast<double>(textRotation));
        if (slant)  // in the turned frame, so that turned Greek italics lean along their baseline
            print("[1 0 0.25 1 0 0] concat 0 0 M\n");
    }
    print("(");
    for (const Graphics_Char &c : run) {
        const unsigned code = static_cast<unsigned>(c.code) & 0xFF;
        // Parentheses and backslashes have a meaning inside a PostScript string, so they get a
        // backslash. Codes outside printable ASCII become three octal digits: 228 gives \344. The
        // leading zeros, as in \011 for 9, keep a digit that follows from being read as part of
        // the code.
        if (code == '(' || code == ')' || code == '\\')
            print("\\{:c}", static_cast<int>(code));
        else if (code < 32 || code >= 127)
            print("\\{}{}{}", code / 64, code % 64 / 8, code % 8);
        else
            print("{:c}", static_cast<int>(code));
    }
    print(") show\n");
    if (transformed)
        print("grestore\n");
    if (first.link)
        print("0 0 0 setrgbcolor\n");
}
