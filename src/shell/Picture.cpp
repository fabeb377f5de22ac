#include "shell/Picture.h"

#include "graphics/Mouse.h"
#include "graphics/Play.h"
#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/GuiApp.h"
#include "gui/GuiControls.h"
#include "gui/GuiGeometry.h"
#include "gui/UiCommand.h"
#include "platform/Application.h"
#include "platform/Control.h"
#include "shell/Commands.h"
#include "sys/melder/Error.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double PAGE = 12.0;  // inches, in both directions
constexpr int CELLS = 24;      // half inches

/// The column (1 at the left) or row (1 at the top) of the half-inch cell that holds x or y; far values give cells
/// outside the page.
int columnOf(double x) {
    return static_cast<int>(std::floor(std::clamp(2.0 * x, -10.0, 100.0))) + 1;
}
int rowOf(double y) {
    return CELLS - static_cast<int>(std::floor(std::clamp(2.0 * y, -10.0, 100.0)));
}
bool onPage(int column, int row) {
    return column >= 1 && column <= CELLS && row >= 1 && row <= CELLS;
}

void show(Picture &me) {
    if (PlatformControl *area = GuiWidget_getWindow(me.drawingArea))
        area->updateImage(0, 0, me.graphics->canvas->width(), me.graphics->canvas->height());
}

void drawGrid(Picture &me) {
    Graphics &g = *me.selectionGraphics;
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, PAGE, 0.0, PAGE);
    Graphics_setColour(g, Graphics_YELLOW);
    for (int i = 1; i <= 3; i++) {
        Graphics_line(g, 3.0 * i, 0.0, 3.0 * i, PAGE);
        Graphics_line(g, 0.0, 3.0 * i, PAGE, 3.0 * i);
    }
    Graphics_setColour(g, Graphics_RED);
    // The horizontal rulers count inches from the left, the vertical rulers from the top.
    for (int i = 1; i <= 11; i++) {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::TOP);
        Graphics_textFormatted(g, i, PAGE, "{}", i);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
        Graphics_textFormatted(g, i, 0.0, "{}", i);
    }
    for (int i = 1; i < CELLS; i++) {
        const double x = 0.5 * i;
        Graphics_line(g, x, PAGE - 0.04, x, PAGE);
        Graphics_line(g, x, 0.0, x, 0.04);
    }
    for (int i = 1; i <= 11; i++) {
        const double y = PAGE - i;
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
        Graphics_textFormatted(g, 0.04, y, "{}", i);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
        Graphics_textFormatted(g, 11.97, y, "{}", i);
    }
    for (int i = 1; i < CELLS; i++) {
        const double y = PAGE - 0.5 * i;
        Graphics_line(g, PAGE - 0.04, y, PAGE, y);
        Graphics_line(g, 0.0, y, 0.04, y);
    }
    Graphics_setColour(g, Graphics_BLACK);
}

/// Paints the frame; painting it again with the same values takes it away.
void washFrame(Picture &me, const std::array<double, 8> &f) {
    Graphics_highlight2(*me.selectionGraphics, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7]);
}

/// After the drawing area has changed its size, which gives it new pixels.
void followDrawingArea(Picture &me) {
    for (GraphicsScreen *g : {me.graphics.get(), me.selectionGraphics.get()})
        if (g) {
            GraphicsScreen_followDrawingArea(*g);
            // The workstation window is recorded only once, when the Picture is made.
            const bool wasRecording = std::exchange(g->recording, false);
            Graphics_setWsWindow(*g, 0.0, PAGE, 0.0, PAGE);
            g->recording = wasRecording;
        }
    me.highlighted = false;  // the new pixels are white
}

void exposeCallback(Picture &me) {
    const PlatformImage image = GuiWidget_getWindow(me.drawingArea)->image();
    if (image.pixels && image.pixels != me.graphics->canvas->row(0).data())
        followDrawingArea(me);
    Picture_repaint(me);
}

void resizeCallback(Picture &me) {
    followDrawingArea(me);
    Picture_repaint(me);
}

/// The selection of the cells between the anchor and the current cell.
void selectCells(Picture &me, int column, int row, int anchorColumn, int anchorRow) {
    const int firstColumn = std::min(column, anchorColumn), lastColumn = std::max(column, anchorColumn);
    const int firstRow = std::min(row, anchorRow), lastRow = std::max(row, anchorRow);
    double x1 = (firstColumn - 1) * 0.5, x2 = lastColumn * 0.5;
    double y1 = (CELLS - lastRow) * 0.5, y2 = (CELLS + 1 - firstRow) * 0.5;
    if (me.mouseSelectsInnerViewport) {
        // The cells are the inner viewport; their number counts as inches, which is twice their width or height.
        const int fontSize = me.graphics->fontSize;
        const double h = std::min(fontSize * 4.2 / 72.0, static_cast<double>(lastColumn - firstColumn + 1));
        const double v = std::min(fontSize * 2.8 / 72.0, static_cast<double>(lastRow - firstRow + 1));
        x1 -= h, x2 += h, y1 -= v, y2 += v;
    }
    Picture_setSelection(me, x1, x2, y1, y2, false);
}

void inputCallback(Picture &me, const GuiInputEvent &event) {
    if (event.type != GuiInputEvent_button || !me.selectionGraphics)
        return;
    Graphics &g = *me.selectionGraphics;
    double x, y;
    Graphics_deviceToWorld(g, Graphics_toDevice(event.x), Graphics_toDevice(event.y), x, y);
    int column = columnOf(x), row = rowOf(y);
    if (!onPage(column, row))
        return;
    int anchorColumn = column, anchorRow = row;
    if (event.shiftKeyPressed) {
        // The edge nearest to the click follows the mouse; the opposite edge stays.
        const int left = static_cast<int>(std::floor(2.0 * me.x1)) + 1,
                  right = static_cast<int>(std::floor(2.0 * me.x2));
        const int top = CELLS + 1 - static_cast<int>(std::floor(2.0 * me.y2)),
                  bottom = CELLS - static_cast<int>(std::floor(2.0 * me.y1));
        anchorColumn = column >= (left + right) / 2 ? left : right;
        anchorRow = row >= (top + bottom) / 2 ? top : bottom;
    }
    int appliedColumn = 0, appliedRow = 0;
    while (Graphics_mouseStillDown(g)) {
        if (onPage(column, row) && (column != appliedColumn || row != appliedRow)) {
            selectCells(me, column, row, anchorColumn, anchorRow);
            appliedColumn = column, appliedRow = row;
        }
        Graphics_getMouseLocation(g, x, y);
        column = columnOf(x), row = rowOf(y);
    }
    if (me.selectionChangedCallback)
        me.selectionChangedCallback(me, me.x1, me.x2, me.y1, me.y2);
}

}  // namespace

// ---- the Picture ----

double Picture_horizontalMargin(double x1, double x2, int fontSize) {
    return std::min(fontSize * 4.2 / 72.0, 0.4 * (x2 - x1));
}

double Picture_verticalMargin(double y1, double y2, int fontSize) {
    return std::min(fontSize * 2.8 / 72.0, 0.4 * (y2 - y1));
}

std::unique_ptr<Picture> Picture_create(GuiWidget *drawingArea, bool sensitive) {
    PlatformControl *area =
        drawingArea && drawingArea->isA(xmDrawingAreaWidgetClass) ? GuiWidget_getWindow(drawingArea) : nullptr;
    if (!area)
        return Melder_error("Picture_create: not a drawing area.");
    auto me = std::make_unique<Picture>();
    me->drawingArea = drawingArea;
    me->sensitive = sensitive;
    me->graphics = Graphics_createForDrawingArea(*area);
    if (!me->graphics)
        return nullptr;
    GraphicsScreen_followDrawingArea(*me->graphics);
    Graphics_setWsWindow(*me->graphics, 0.0, PAGE, 0.0, PAGE);
    Graphics_setViewport(*me->graphics, me->x1, me->x2, me->y1, me->y2);
    Picture &picture = *me;
    GuiDrawingArea_setExposeCallback(drawingArea, [&picture] { exposeCallback(picture); });
    GuiDrawingArea_setResizeCallback(drawingArea, [&picture] { resizeCallback(picture); });
    if (sensitive) {
        me->selectionGraphics = Graphics_createForDrawingArea(*area);
        if (!me->selectionGraphics)
            return nullptr;
        GraphicsScreen_followDrawingArea(*me->selectionGraphics);
        Graphics_setWsWindow(*me->selectionGraphics, 0.0, PAGE, 0.0, PAGE);
        Graphics_setViewport(*me->selectionGraphics, 0.0, PAGE, 0.0, PAGE);
        Graphics_setWindow(*me->selectionGraphics, 0.0, PAGE, 0.0, PAGE);
        GuiDrawingArea_setInputCallback(drawingArea,
                                        [&picture](const GuiInputEvent &event) { inputCallback(picture, event); });
    }
    (void)Graphics_startRecording(*me->graphics);
    return me;
}

void Picture_remove(std::unique_ptr<Picture> &me) {
    if (!me)
        return;
    Picture_erase(*me);
    // The drawing area may outlive the Picture: it must not call it any more.
    GuiDrawingArea_setExposeCallback(me->drawingArea, nullptr);
    GuiDrawingArea_setResizeCallback(me->drawingArea, nullptr);
    if (me->sensitive)
        GuiDrawingArea_setInputCallback(me->drawingArea, nullptr);
    me.reset();
}

static void Picture_setSelectionChangedCallback(Picture &me, Picture_SelectionChangedCallback callback) {
    me.selectionChangedCallback = std::move(callback);
}

void Picture_setMouseSelectsInnerViewport(Picture &me, bool flag) {
    me.mouseSelectsInnerViewport = flag;
}

void Picture_highlight(Picture &me) {
    if (!me.sensitive || me.highlighted)
        return;
    const int fontSize = me.graphics->fontSize;
    const double h = Picture_horizontalMargin(me.x1, me.x2, fontSize),
                 v = Picture_verticalMargin(me.y1, me.y2, fontSize);
    me.highlightedFrame = {me.x1, me.x2, me.y1, me.y2, me.x1 + h, me.x2 - h, me.y1 + v, me.y2 - v};
    washFrame(me, me.highlightedFrame);
    me.highlighted = true;
    show(me);
}

void Picture_unhighlight(Picture &me) {
    if (!me.sensitive || !me.highlighted)
        return;
    washFrame(me, me.highlightedFrame);  // the values that drew it, whatever the font size has become
    me.highlighted = false;
    show(me);
}

void Picture_erase(Picture &me) {
    Graphics_clearWs(*me.graphics);
    me.highlighted = false;  // painted over
    if (me.sensitive) {
        drawGrid(me);
        Picture_highlight(me);
    }
    show(me);
}

void Picture_setSelection(Picture &me, double x1, double x2, double y1, double y2, bool notify) {
    Picture_unhighlight(me);
    me.x1 = x1, me.x2 = x2, me.y1 = y1, me.y2 = y2;
    Picture_highlight(me);
    if (notify && me.selectionChangedCallback)
        me.selectionChangedCallback(me, x1, x2, y1, y2);
}

void Picture_repaint(Picture &me) {
    if (me.sensitive)
        drawGrid(me);
    else
        me.graphics->v_clearWs();  // white, keeping the recording
    Graphics_play(*me.graphics, *me.graphics);
    if (me.highlighted)
        washFrame(me, me.highlightedFrame);  // the grid painted over it
    show(me);
}

// ---- the module ----

namespace {

PictureState theState;
std::unique_ptr<Picture> thePicture;
GuiWidget *theShell = nullptr;
Graphics *theCurrent = nullptr;  // null: the Picture's, or the recorder's
bool theBorrowed = false;
bool theRaiseIsDue = true;  // the window comes to the front once per turn of the event loop
uint32_t theLastFlush = 0;

/// What drawing commands draw into when there is no Picture window: it only records, in inches like the Picture.
Graphics &theRecorder() {
    static Owned<Graphics> recorder = [] {
        auto me = Graphics_create(72);
        Graphics_setWsWindow(*me, 0.0, PAGE, 0.0, PAGE);
        Graphics_setViewport(*me, theState.x1, theState.x2, theState.y1, theState.y2);
        (void)Graphics_startRecording(*me);
        return me;
    }();
    return *recorder;
}

void raiseWindow() {
    if (!theShell || !theRaiseIsDue)
        return;
    GuiShell_show(theShell);
    GuiWindow_raise(theShell);
    theRaiseIsDue = false;
    (void)GuiApp_addTimeOut(0, [](long) { theRaiseIsDue = true; });
}

}  // namespace

PictureState &lirbo_picture_state() {
    return theState;
}

Picture *lirbo_picture_get() {
    return thePicture.get();
}

void lirbo_picture_setPicture(std::unique_ptr<Picture> picture, GuiWidget *shell) {
    thePicture = std::move(picture);
    theShell = shell;
    theCurrent = nullptr;
    if (thePicture) {
        Picture_setSelectionChangedCallback(*thePicture, lirbo_picture_selectionChanged);
        theState.x1 = thePicture->x1, theState.x2 = thePicture->x2;
        theState.y1 = thePicture->y1, theState.y2 = thePicture->y2;
    }
}

Graphics &lirbo_picture_graphics() {
    if (theCurrent)
        return *theCurrent;
    return thePicture ? *thePicture->graphics : theRecorder();
}

void lirbo_picture_beginDrawing() {
    if (theBorrowed)
        return;
    Graphics &g = lirbo_picture_graphics();
    Graphics_markGroup(g);
    if (thePicture) {
        raiseWindow();
        Picture_unhighlight(*thePicture);
    }
    Graphics_setFont(g, theState.font);
    Graphics_setFontSize(g, theState.fontSize);
    Graphics_setLineType(g, theState.lineType);
    Graphics_setLineWidth(g, theState.lineWidth);
    Graphics_setColour(g, theState.colour);
    Graphics_setViewport(g, theState.x1, theState.x2, theState.y1, theState.y2);
    // The recording gets the world window again after the viewport; the window is what the last drawing left.
    const Graphics_Viewport window = Graphics_getWindow(g);
    Graphics_setWindow(g, window.x1, window.x2, window.y1, window.y2);
}

void lirbo_picture_endDrawing() {
    if (theBorrowed || !thePicture)
        return;
    Picture_highlight(*thePicture);
    show(*thePicture);
    // A script that draws in a loop shows its progress, at most every 40 ms.
    const uint32_t now = Platform_tickCount();
    if (now - theLastFlush >= 40) {
        theLastFlush = now;
        GuiWidget_updateDisplay(thePicture->drawingArea);
    }
}

PictureBorrowing::PictureBorrowing(Graphics &graphics) : saved_(theCurrent), savedBorrowed_(theBorrowed) {
    theCurrent = &graphics;
    theBorrowed = true;
}

PictureBorrowing::~PictureBorrowing() {
    theCurrent = saved_;
    theBorrowed = savedBorrowed_;
}

bool lirbo_picture_isBorrowed() {
    return theBorrowed;
}

void lirbo_picture_selectionChanged(Picture &picture, double x1, double x2, double y1, double y2) {
    Melder_assert(&picture == thePicture.get());
    theState.x1 = x1, theState.x2 = x2, theState.y1 = y1, theState.y2 = y2;
    if (theState.mouseSelectsInnerViewport) {
        const int fontSize = lirbo_picture_graphics().fontSize;
        const double h = Picture_horizontalMargin(x1, x2, fontSize), v = Picture_verticalMargin(y1, y2, fontSize);
        (void)UiHistory_write("\nSelect inner viewport... {:g} {:g} {:g} {:g}", x1 + h, x2 - h, PAGE - y2 + v,
                              PAGE - y1 - v);
    } else {
        (void)UiHistory_write("\nSelect outer viewport... {:g} {:g} {:g} {:g}", x1, x2, PAGE - y2, PAGE - y1);
    }
}

void lirbo_picture_exit() {
    Picture_remove(thePicture);
    theShell = nullptr;
    theCurrent = nullptr;
}

namespace commands {

Graphics &pictureGraphics() {
    return lirbo_picture_graphics();
}

void beginDrawing() {
    lirbo_picture_beginDrawing();
}

void endDrawing() {
    lirbo_picture_endDrawing();
}

}  // namespace commands
