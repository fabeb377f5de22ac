#pragma once

// The Picture: the canvas of the Picture window, a page of 12 by 12 inches into which every drawing command draws. Its
// `Graphics` records every operation, so that the page can be repainted, undone group by group, erased, saved as a
// picture file, written as Encapsulated PostScript or as an enhanced metafile, copied to the clipboard and printed.
//
// Page coordinates are inches, x to the right from the left edge and y upward from the bottom edge (the top edge is
// y = 12). The selection x1 < x2, y1 < y2 is the outer viewport of the next drawing; its inner viewport lies inside
// margins of min(fontSize * 4.2 / 72, 0.4 * (x2 - x1)) inches left and right and min(fontSize * 2.8 / 72,
// 0.4 * (y2 - y1)) at the bottom and top, fontSize being the points of the Picture's font. The mouse selects cells of
// half an inch, which columns 1 to 24 count from the left and rows 1 to 24 from the top.
//
// The module `lirbo_picture` holds the one Picture of the program with the pen settings and the selection, and the
// drawing protocol that every drawing command follows:
//
//     lirbo_picture_beginDrawing();
//     Graphics &g = lirbo_picture_graphics();
//     Graphics_setInnerViewport(g); ... draw ...; Graphics_restoreOuterViewport(g);
//     lirbo_picture_endDrawing();

#include "graphics/GraphicsScreen.h"
#include "sys/files/MelderFile.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

struct GuiWidget;
struct Picture;

/// Told after the mouse has selected, and after `Picture_setSelection` when asked; the selection is in inches.
using Picture_SelectionChangedCallback =
    std::function<void(Picture &picture, double x1, double x2, double y1, double y2)>;

/// One Picture on one drawing area; the area must outlive it. Change it through the functions below.
struct Picture {
    GuiWidget *drawingArea = nullptr;
    /// Records every operation; its workstation window is 0..12 by 0..12, so that its viewports are in inches.
    Owned<GraphicsScreen> graphics;
    /// The grid, the highlight and the mouse, with world window 0..12 by 0..12; never recorded. Null unless sensitive.
    Owned<GraphicsScreen> selectionGraphics;
    bool sensitive = false;  ///< the mouse selects
    double x1 = 0.0, x2 = 6.0, y1 = 8.0, y2 = 12.0;
    Picture_SelectionChangedCallback selectionChangedCallback;
    /// A mouse selection means the inner viewport: the margins are added around the cells.
    bool mouseSelectsInnerViewport = false;
    /// Whether the highlight is on the screen now; a repaint draws it again only then, so that drawing it twice
    /// (which removes it) stays paired.
    bool highlighted = false;
    std::array<double, 8> highlightedFrame{};  ///< the outer and inner rectangles of the highlight on the screen
};

/// A Picture on the drawing area, with the selection at the top left 6 x 4 inches and an empty recording; when
/// sensitive, the mouse selects in it and the grid is drawn. Null, with a message, when the widget is no drawing area.
[[nodiscard]] std::unique_ptr<Picture> Picture_create(GuiWidget *drawingArea, bool sensitive);
/// Erases the Picture and destroys it; nothing for a null one.
void Picture_remove(std::unique_ptr<Picture> &me);
void Picture_setMouseSelectsInnerViewport(Picture &me, bool flag);
/// Draws the frame between the selection and its inner viewport, unless it is shown.
void Picture_highlight(Picture &me);
/// Removes that frame, if it is shown.
void Picture_unhighlight(Picture &me);
/// Paints the page white and discards the recording, then draws the grid and the highlight again.
void Picture_erase(Picture &me);
/// Moves the selection (inches) and its highlight; with `notify`, the callback is told.
void Picture_setSelection(Picture &me, double x1, double x2, double y1, double y2, bool notify);
/// Draws the page again from the recording: the grid, every record, the highlight. The drawing area's repaint.
void Picture_repaint(Picture &me);
/// The margins (inches) of the inner viewport of the selection x1..x2 by y1..y2 at `fontSize` points.
double Picture_horizontalMargin(double x1, double x2, int fontSize);
double Picture_verticalMargin(double y1, double y2, int fontSize);

// ---- files ----

/// Writes "LirboPictureFile" and the recording. Fails, leaving any old file as it was, with "Picture_writeToLirbo
/// PictureFile: error while writing file ..." when there is no recording (after "Erase all") or the writing failed.
[[nodiscard]] bool Picture_writeToLirboPictureFile(Picture &me, const MelderFile &file);
/// Appends the recording of a picture file, whose magic text must end within its first 199 bytes, to the Picture's,
/// and repaints. A file that is not a picture file fails with "Picture_readFromLirboPictureFile: file ... is not a
/// Lirbo picture file."; a damaged recording fails with the reader's message and leaves the recording as it was. The
/// old Windows form holds every value as a single, the text bytes too.
[[nodiscard]] bool Picture_readFromLirboPictureFile(Picture &me, const MelderFile &file, bool oldWindowsForm);

// ---- export ----

/// Writes the whole recording as Encapsulated PostScript whose bounding box is the selection, at 600 dots per inch
/// with the printer's halftone screen. `includeFonts` embeds the phonetic font where it is used; `useSilipaPS` names
/// the SIL phonetic fonts instead. False with "Picture_writeToPostScriptFile: error opening file ..." or the writing's
/// message; an old file stays as it was on failure.
[[nodiscard]] bool Picture_writeToPostScriptFile(Picture &me, const MelderFile &file, bool includeFonts,
                                                 bool useSilipaPS);
/// The bytes of an enhanced metafile of the whole recording at 600 dots per inch, whose frame is the selection in
/// hundredths of a millimetre from the top left of the page.
std::string Picture_makeMetafile(Picture &me);
/// Writes that metafile; false with the file's messages, leaving an old file as it was.
[[nodiscard]] bool Picture_writeToWindowsMetafile(Picture &me, const MelderFile &file);
/// Puts that metafile on the clipboard (as image/x-emf); false after "Cannot copy to the clipboard." when the system
/// has none.
[[nodiscard]] bool Picture_copyToClipboard(Picture &me);
/// Prints the recording (see `Printer_print`). False, with "Picture not printed." as the last line of the error
/// stack, when the printing failed; a cancelled dialog is no failure.
[[nodiscard]] bool Picture_print(Picture &me);

// ---- the module ----

/// The pen settings and the selection of the Picture window. Only font, font size and the mouse flag are preferences.
struct PictureState {
    int font = 0;       ///< 0 Helvetica, 1 Times, 2 Courier, 3 New Century Schoolbook, 4 Palatino
    int fontSize = 10;  ///< points
    int lineType = 0;   ///< 0 plain, 1 dotted, 2 dashed
    float lineWidth = 1.0f;
    int colour = 0;  ///< 0 to 15
    double x1 = 0.0, x2 = 6.0, y1 = 8.0, y2 = 12.0;
    int mouseSelectsInnerViewport = 0;
};
PictureState &lirbo_picture_state();

/// The Picture of the Picture window; null before start-up has made it and after `lirbo_picture_exit`.
Picture *lirbo_picture_get();
/// Makes `picture` the module's Picture, taken over, in the window `shell` (which drawing raises; may be null): its
/// callback becomes `lirbo_picture_selectionChanged`, its `Graphics` the current one, and its selection the module's.
void lirbo_picture_setPicture(std::unique_ptr<Picture> picture, GuiWidget *shell);

/// What every drawing command draws into: the Picture's `Graphics`, or that of a manual page that borrows it. Before
/// start-up and after exit a `Graphics` that only records, with the same world.
Graphics &lirbo_picture_graphics();
/// Opens a drawing: a group mark (the undo mark) in the recording, the window shown and raised, the highlight off,
/// then the font, size, line type, width and colour of the state, the viewport of the selection, and the world
/// window again, all recorded. Nothing while borrowed.
void lirbo_picture_beginDrawing();
/// Closes it: the highlight comes back and the page shows what was drawn. Nothing while borrowed.
void lirbo_picture_endDrawing();
/// While a manual page draws the picture of a script: drawing commands draw into its `Graphics` with its settings,
/// without marks, raising or highlight, and the Pen and Font commands change that `Graphics` only.
class PictureBorrowing {
public:
    explicit PictureBorrowing(Graphics &graphics);
    ~PictureBorrowing();
    PictureBorrowing(const PictureBorrowing &) = delete;
    PictureBorrowing &operator=(const PictureBorrowing &) = delete;

private:
    Graphics *saved_;
    bool savedBorrowed_;
};
bool lirbo_picture_isBorrowed();

/// The Picture's callback after a mouse selection: the module takes the selection over, and the history gets
/// "Select outer viewport..." with the selection, or "Select inner viewport..." with its inner viewport when the mouse
/// selects inner viewports, the vertical values in inches from the top.
void lirbo_picture_selectionChanged(Picture &picture, double x1, double x2, double y1, double y2);
/// Removes the Picture at the end of the program.
void lirbo_picture_exit();
/// The shell hides its menus while a script runs; the Picture window keeps its own, so these change nothing.
inline void lirbo_picture_hideMenus() {}
inline void lirbo_picture_showMenus() {}
