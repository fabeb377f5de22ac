#pragma once
// The frame of a drawn object and what goes round it: the inner box (the viewport less margins that grow with the
// font size), texts along its sides, numbered marks with ticks and dotted grid lines, and plot marks. They are
// drawn and recorded through the primitives. Numbers and texts are black; ticks are plain lines of twice the current
// width, reaching outward by `horizontalTick` or `verticalTick`; dotted lines cross the whole inner box at 0.67 times
// the current width. Each operation restores the window, colour, line type and width it changes unless said
// otherwise, and leaves the text alignment as it set it.
#include "graphics/Graphics.h"

/// The outline of the inner box, twice as thick as the current line width.
void Graphics_drawInnerBox(Graphics &me);
/// The garnish of a function of time: the inner box, "Time (s)" far below it, two numbered marks below and at the
/// left, then `verticalText` far at the left (none when null).
void Graphics_garnishTimeFunction(Graphics &me, const char *verticalText);
/// The garnish of a drawing over the window x1..x2 by y1..y2: the inner box, two numbered marks at the left and
/// below, and a numbered mark with a dotted line at 0 along each side whose range holds 0 inside it.
void Graphics_garnishWithZeroMarks(Graphics &me, double x1, double x2, double y1, double y2);

/// A text centred along a side: rotated to run upward on the left and downward on the right. Near texts lie just
/// outside the inner box (below the ticks at the bottom and top), far texts at the edge of the outer viewport.
/// The rotation is 0 afterwards.
void Graphics_textLeft(Graphics &me, bool far, std::string_view text);
void Graphics_textRight(Graphics &me, bool far, std::string_view text);
void Graphics_textBottom(Graphics &me, bool far, std::string_view text);
void Graphics_textTop(Graphics &me, bool far, std::string_view text);

/// The most marks that a side shows: more would only blacken it.
inline constexpr int Graphics_maximumNumberOfMarks = 10000;

/// `numberOfMarks` marks spread evenly over the window's range along the side, ends included; nothing for fewer than
/// two or more than `Graphics_maximumNumberOfMarks`. Numbers are written as "%.4g" on the left and right, "%.6g" at the
/// bottom and top; dotted lines are drawn at the inner marks only, as the box draws the ends.
void Graphics_marksLeft(Graphics &me, int numberOfMarks, bool haveNumbers, bool haveTicks, bool haveDottedLines);
void Graphics_marksRight(Graphics &me, int numberOfMarks, bool haveNumbers, bool haveTicks, bool haveDottedLines);
void Graphics_marksBottom(Graphics &me, int numberOfMarks, bool haveNumbers, bool haveTicks, bool haveDottedLines);
void Graphics_marksTop(Graphics &me, int numberOfMarks, bool haveNumbers, bool haveTicks, bool haveDottedLines);

/// Marks on an axis whose world coordinate is the base-10 logarithm of the value: in each decade at 1, 2 (10, 30),
/// 3 (10, 20, 50), 4 (10, 20, 30, 50), 5 (and 70), 6 (and 15) or 7 (and 40) of the values per 100, `numbersPerDecade`
/// being clipped to 1..7; numbers "%.4g" of the value, dotted lines at every mark. Nothing when either end of the
/// axis lies outside -300..300. The line type is plain afterwards when ticks were drawn without dotted lines.
void Graphics_marksLeftLogarithmic(Graphics &me, int numbersPerDecade, bool haveNumbers, bool haveTicks,
                                   bool haveDottedLines);
void Graphics_marksRightLogarithmic(Graphics &me, int numbersPerDecade, bool haveNumbers, bool haveTicks,
                                    bool haveDottedLines);
void Graphics_marksBottomLogarithmic(Graphics &me, int numbersPerDecade, bool haveNumbers, bool haveTicks,
                                     bool haveDottedLines);
void Graphics_marksTopLogarithmic(Graphics &me, int numbersPerDecade, bool haveNumbers, bool haveTicks,
                                  bool haveDottedLines);

/// One mark at a world position along the side, with its number (formatted as for the evenly spaced marks), tick and
/// dotted line as asked; a non-empty `text` is written where the number goes.
void Graphics_markLeft(Graphics &me, double position, bool haveNumber, bool haveTick, bool haveDottedLine,
                       std::string_view text);
void Graphics_markRight(Graphics &me, double position, bool haveNumber, bool haveTick, bool haveDottedLine,
                        std::string_view text);
void Graphics_markBottom(Graphics &me, double position, bool haveNumber, bool haveTick, bool haveDottedLine,
                         std::string_view text);
void Graphics_markTop(Graphics &me, double position, bool haveNumber, bool haveTick, bool haveDottedLine,
                      std::string_view text);

/// One mark at log10(value) on a logarithmic axis, numbered "%.4g" of the value; nothing for a value not above 0.
void Graphics_markLeftLogarithmic(Graphics &me, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
                                  std::string_view text);
void Graphics_markRightLogarithmic(Graphics &me, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
                                   std::string_view text);
void Graphics_markBottomLogarithmic(Graphics &me, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
                                    std::string_view text);
void Graphics_markTopLogarithmic(Graphics &me, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
                                 std::string_view text);

/// Marks at every whole multiple of units * distance within the window's range along the side, numbered with the
/// multiple divided by `units` ("%.4g" left and right, "%.6g" bottom and top); dotted lines at every mark. Nothing
/// when units * distance is not positive, or when the range would hold more than `Graphics_maximumNumberOfMarks`.
void Graphics_marksLeftEvery(Graphics &me, double units, double distance, bool haveNumbers, bool haveTicks,
                             bool haveDottedLines);
void Graphics_marksRightEvery(Graphics &me, double units, double distance, bool haveNumbers, bool haveTicks,
                              bool haveDottedLines);
void Graphics_marksBottomEvery(Graphics &me, double units, double distance, bool haveNumbers, bool haveTicks,
                               bool haveDottedLines);
void Graphics_marksTopEvery(Graphics &me, double units, double distance, bool haveNumbers, bool haveTicks,
                            bool haveDottedLines);

/// A plot mark at (x, y), `size_mm` across: null, "" or "." a filled circle, "+" a cross of two lines, "x" a diagonal
/// cross of 0.8 times the size, "o" a circle; any other text is written centred at trunc(size_mm * 72 / 25.4) points.
/// Under a `Graphics_ClipToWindow` a mark is drawn whole when (x, y) lies in the world window and not at all otherwise.
void Graphics_drawMark(Graphics &me, double x, double y, double size_mm, std::string_view mark);
