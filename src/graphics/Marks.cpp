/*
 * Draws what surrounds a plot, its box, side texts and axis marks, and also the marks at data
 * points. Side texts and axis marks each work through a scoped helper that saves graphics state,
 * sets up a window suited to the side and restores the state in its destructor. The public
 * functions for the four sides differ only in the side they pass on. The text alignment set along
 * the way stays changed, except after Graphics_drawMark, which puts it back.
 */
#include "graphics/Marks.h"

#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The unit window makes the rectangle follow the inner viewport exactly, whatever world
// coordinates the caller has. All values are read before the first change and put back at the end,
// so the caller can go on drawing in its own window.
void Graphics_drawInnerBox(Graphics &me) {
    const Graphics_Viewport window = Graphics_getWindow(me);
    const int lineType = me.lineType, colour = me.colour;
    const double lineWidth = me.lineWidth;
    Graphics_setInnerViewport(me);
    Graphics_setWindow(me, 0.0, 1.0, 0.0, 1.0);
    Graphics_setLineType(me, Graphics_DRAWN);
    Graphics_setLineWidth(me, 2.0 * lineWidth);
    Graphics_setColour(me, Graphics_BLACK);
    Graphics_rectangle(me, 0.0, 1.0, 0.0, 1.0);
    Graphics_restoreOuterViewport(me);
    Graphics_setWindow(me, window.x1, window.x2, window.y1, window.y2);
    Graphics_setLineType(me, lineType);
    Graphics_setLineWidth(me, lineWidth);
    Graphics_setColour(me, colour);
}

// Asks for two marks per axis, which fall on the two ends of the window, so only the extremes are
// numbered. A null verticalText leaves out the left text; it mustn't reach Graphics_textLeft,
// which takes a string_view.
void Graphics_garnishTimeFunction(Graphics &me, const char *verticalText) {
    Graphics_drawInnerBox(me);
    Graphics_textBottom(me, true, "Time (s)");
    Graphics_marksBottom(me, 2, true, true, false);
    Graphics_marksLeft(me, 2, true, true, false);
    if (verticalText)
        Graphics_textLeft(me, true, verticalText);
}

// The four limits only decide whether zero gets a mark of its own; positions and numbers come from
// the current window, which has to match them. From -1 to 3 the product is -3 and zero is marked;
// from 0 to 5 it is 0 and no mark is added, as zero is already an end of the axis.
void Graphics_garnishWithZeroMarks(Graphics &me, double x1, double x2, double y1, double y2) {
    Graphics_drawInnerBox(me);
    Graphics_marksLeft(me, 2, true, true, false);
    if (y1 * y2 < 0.0)
        Graphics_markLeft(me, 0.0, true, true, true, "");
    Graphics_marksBottom(me, 2, true, true, false);
    if (x1 * x2 < 0.0)
        Graphics_markBottom(me, 0.0, true, true, true, "");
}

// ---- side texts ----

namespace {

enum class Side { LEFT, RIGHT, BOTTOM, TOP };

/// Saves the window and colour, and draws in black in the unit window.
class SideText {
public:
    explicit SideText(Graphics &me) : me_(me), window_(Graphics_getWindow(me)), colour_(me.colour) {
        Graphics_setColour(me, Graphics_BLACK);
        Graphics_setWindow(me, 0.0, 1.0, 0.0, 1.0);
    }
    ~SideText() {
        Graphics_setWindow(me_, window_.x1, window_.x2, window_.y1, window_.y2);
        Graphics_setColour(me_, colour_);
    }
    SideText(const SideText &) = delete;
    SideText &operator=(const SideText &) = delete;

private:
    Graphics &me_;
    Graphics_Viewport window_;
    int colour_;
};

}  // namespace

// With far set, the text lies along the edge of the outer viewport and reaches inward; without it,
// the text lies along the box in the inner viewport and reaches outward. The alignment decides the
// direction. The rotation is set back to 0 at the end, not to an earlier value.
static void sideText(Graphics &me, Side side, bool far, std::string_view text) {
    const SideText saved(me);
    const bool vertical = side == Side::LEFT || side == Side::RIGHT;
    if (vertical) {
        // Turned by 90 degrees the top of the text faces left, by 270 right: away from the box on
        // either side. So TOP holds far text inside the viewport, and BOTTOM sets near text
        // against the box.
        Graphics_setTextRotation(me, side == Side::LEFT ? 90.0 : 270.0);
        Graphics_setTextAlignment(me, Graphics_HorizontalAlignment::CENTRE,
                                  far ? Graphics_VerticalAlignment::TOP : Graphics_VerticalAlignment::BOTTOM);
    } else {
        Graphics_setTextAlignment(me, Graphics_HorizontalAlignment::CENTRE,
                                  (side == Side::BOTTOM) == far ? Graphics_VerticalAlignment::BOTTOM
                                                                : Graphics_VerticalAlignment::TOP);
    }
    if (!far)
        Graphics_setInnerViewport(me);
    switch (side) {
    case Side::LEFT: Graphics_text(me, 0.0, 0.5, text); break;
    case Side::RIGHT: Graphics_text(me, 1.0, 0.5, text); break;
    // Near text below or above the box starts one tick length away, which leaves room for ticks;
    // the vertical sides have no such gap.
    case Side::BOTTOM: Graphics_text(me, 0.5, far ? 0.0 : -me.verticalTick, text); break;
    case Side::TOP: Graphics_text(me, 0.5, far ? 1.0 : 1.0 + me.verticalTick, text); break;
    }
    if (!far)
        Graphics_restoreOuterViewport(me);
    if (vertical)
        Graphics_setTextRotation(me, 0.0);
}

void Graphics_textLeft(Graphics &me, bool far, std::string_view text) {
    sideText(me, Side::LEFT, far, text);
}
void Graphics_textRight(Graphics &me, bool far, std::string_view text) {
    sideText(me, Side::RIGHT, far, text);
}
void Graphics_textBottom(Graphics &me, bool far, std::string_view text) {
    sideText(me, Side::BOTTOM, far, text);
}
void Graphics_textTop(Graphics &me, bool far, std::string_view text) {
    sideText(me, Side::TOP, far, text);
}

// ---- marks ----

namespace {

/// Drawing marks along one side: the window keeps the axis of that side and puts the box at 0..1 across it, in the
/// inner viewport, in black; the destructor restores the rest.
class MarkSide {
public:
    // The members are set before the body runs, so the window, colour and line values saved are
    // the caller's. The alignments make numbers grow away from the box: on the left they end at
    // the tick, on the right they begin there.
    MarkSide(Graphics &me, Side side)
        : me_(me), side_(side), window_(Graphics_getWindow(me)), lineType_(me.lineType), colour_(me.colour),
          lineWidth_(me.lineWidth) {
        Graphics_setColour(me, Graphics_BLACK);
        if (vertical())
            Graphics_setWindow(me, 0.0, 1.0, window_.y1, window_.y2);
        else
            Graphics_setWindow(me, window_.x1, window_.x2, 0.0, 1.0);
        switch (side) {
        case Side::LEFT:
            Graphics_setTextAlignment(me, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
            break;
        case Side::RIGHT:
            Graphics_setTextAlignment(me, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::HALF);
            break;
        case Side::BOTTOM:
            Graphics_setTextAlignment(me, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::TOP);
            break;
        case Side::TOP:
            Graphics_setTextAlignment(me, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::BOTTOM);
            break;
        }
        Graphics_setInnerViewport(me);
    }
    ~MarkSide() {
        Graphics_restoreOuterViewport(me_);
        Graphics_setWindow(me_, window_.x1, window_.x2, window_.y1, window_.y2);
        if (restoreLineType)
            Graphics_setLineType(me_, lineType_);
        Graphics_setLineWidth(me_, lineWidth_);
        Graphics_setColour(me_, colour_);
    }
    MarkSide(const MarkSide &) = delete;
    MarkSide &operator=(const MarkSide &) = delete;

    bool vertical() const { return side_ == Side::LEFT || side_ == Side::RIGHT; }
    /// The window's range along the side.
    double from() const { return vertical() ? window_.y1 : window_.x1; }
    double to() const { return vertical() ? window_.y2 : window_.x2; }
    /// The world point at `position` along the side and `across` outward from it, in box units.
    void point(double position, double across, double &x, double &y) const {
        // A positive across leads out of the box and a negative one into it, so 0 to tickLength()
        // is a tick and 0 to -1 spans the box: on the right side x then goes from 1 to 0.
        switch (side_) {
        case Side::LEFT: x = -across, y = position; break;
        case Side::RIGHT: x = 1.0 + across, y = position; break;
        case Side::BOTTOM: x = position, y = -across; break;
        case Side::TOP: x = position, y = 1.0 + across; break;
        }
    }
    double tickLength() const { return vertical() ? me_.horizontalTick : me_.verticalTick; }

    /// The number in the side's format, or in "%.4g" for logarithmic axes, at the tick's outer end.
    void number(double position, double value, bool logarithmic) const {
        // position places the number and value is what gets written; they differ on logarithmic
        // axes and where units are used. 12345.678 is written as 1.235e+04 at the left and as
        // 12345.7 at the bottom of a linear plot.
        double x, y;
        point(position, tickLength(), x, y);
        if (vertical() || logarithmic)
            Graphics_textFormatted(me_, x, y, "{:.4g}", value);
        else
            Graphics_textFormatted(me_, x, y, "{:.6g}", value);
    }
    void text(double position, std::string_view text) const {
        double x, y;
        point(position, tickLength(), x, y);
        Graphics_text(me_, x, y, text);
    }
    /// A plain tick of twice the width; the width is restored, the line type stays plain.
    void tick(double position) const {
        double x1, y1, x2, y2;
        point(position, 0.0, x1, y1);
        point(position, tickLength(), x2, y2);
        Graphics_setLineType(me_, Graphics_DRAWN);
        // The doubling starts from the saved width, not the current one, so ticks don't grow
        // thicker from mark to mark.
        Graphics_setLineWidth(me_, 2.0 * lineWidth_);
        Graphics_line(me_, x1, y1, x2, y2);
        Graphics_setLineWidth(me_, lineWidth_);
    }
    /// A dotted line across the box; the width and the line type are restored.
    void dottedLine(double position) const {
        double x1, y1, x2, y2;
        point(position, 0.0, x1, y1);
        point(position, -1.0, x2, y2);
        Graphics_setLineType(me_, Graphics_DOTTED);
        Graphics_setLineWidth(me_, 0.67 * lineWidth_);
        Graphics_line(me_, x1, y1, x2, y2);
        Graphics_setLineWidth(me_, lineWidth_);
        Graphics_setLineType(me_, lineType_);
    }
    void mark(double position, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
              std::string_view label, bool logarithmic) const {
        if (haveNumber)
            number(position, value, logarithmic);
        if (haveTick)
            tick(position);
        if (haveDottedLine)
            dottedLine(position);
        if (!label.empty())
            text(position, label);
    }

    // marksLogarithmic turns this off, and the line type then stays as the last mark left it:
    // plain after a tick, the saved one after a dotted line.
    bool restoreLineType = true;

private:
    Graphics &me_;
    Side side_;
    Graphics_Viewport window_;
    int lineType_, colour_;
    double lineWidth_;
};

}  // namespace

// Spreads the marks evenly, ends included: five marks on a window from 0 to 10 come at 0, 2.5, 5,
// 7.5 and 10. Fewer than two are refused because the spacing divides by numberOfMarks - 1. A
// window that runs downward works too.
static void marks(Graphics &me, Side side, int numberOfMarks, bool haveNumbers, bool haveTicks, bool haveDottedLines) {
    if (numberOfMarks < 2 || numberOfMarks > Graphics_maximumNumberOfMarks)
        return;
    const MarkSide s(me, side);
    const double from = s.from(), to = s.to();
    auto value = [&](int i) { return from + (to - from) * (i - 1) / (numberOfMarks - 1); };
    for (int i = 1; i <= numberOfMarks; i++)
        s.mark(value(i), value(i), haveNumbers, haveTicks, false, {}, false);
    // The first and last marks lie on the box itself, so only the ones between get a dotted line,
    // and two marks give none.
    if (haveDottedLines)
        for (int i = 2; i < numberOfMarks; i++)
            s.dottedLine(value(i));
}

void Graphics_marksLeft(Graphics &me, int numberOfMarks, bool haveNumbers, bool haveTicks, bool haveDottedLines) {
    marks(me, Side::LEFT, numberOfMarks, haveNumbers, haveTicks, haveDottedLines);
}
void Graphics_marksRight(Graphics &me, int numberOfMarks, bool haveNumbers, bool haveTicks, bool haveDottedLines) {
    marks(me, Side::RIGHT, numberOfMarks, haveNumbers, haveTicks, haveDottedLines);
}
void Graphics_marksBottom(Graphics &me, int numberOfMarks, bool haveNumbers, bool haveTicks, bool haveDottedLines) {
    marks(me, Side::BOTTOM, numberOfMarks, haveNumbers, haveTicks, haveDottedLines);
}
void Graphics_marksTop(Graphics &me, int numberOfMarks, bool haveNumbers, bool haveTicks, bool haveDottedLines) {
    marks(me, Side::TOP, numberOfMarks, haveNumbers, haveTicks, haveDottedLines);
}

// ---- logarithmic marks ----

static void marksLogarithmic(Graphics &me, Side side, int numbersPerDecade, bool haveNumbers, bool haveTicks,
                             bool haveDottedLines) {
    // Row n - 1 lists the n numbers for one decade; the rest of a row is filled with zeros. The
    // loop must stay within the first n, since a zero would never reach the lower limit.
    static constexpr double values[7][7] = {{10},
                                            {10, 30},
                                            {10, 20, 50},
                                            {10, 20, 30, 50},
                                            {10, 20, 30, 50, 70},
                                            {10, 15, 20, 30, 50, 70},
                                            {10, 15, 20, 30, 40, 50, 70}};
    const int row = std::clamp(numbersPerDecade, 1, 7);
    const bool vertical = side == Side::LEFT || side == Side::RIGHT;
    // The window of a logarithmic axis is given in powers of ten: 2 to 4 stands for 100 to 10000.
    const double from = vertical ? me.windowY1 : me.windowX1, to = vertical ? me.windowY2 : me.windowX2;
    // Beyond 10^300 the limits overflow or vanish, and the search for the first value of a decade never ends.
    if (!(std::abs(from) <= 300.0 && std::abs(to) <= 300.0))
        return;
    MarkSide s(me, side);
    s.restoreLineType = false;
    // The small margin in the exponent keeps a mark that falls on an end of the axis, in spite of
    // rounding.
    const double lowerLimit = std::pow(10.0, from - 1e-6), upperLimit = std::pow(10.0, to + 1e-6);
    for (int k = 0; k < row; k++) {
        // Brings v to just below the lower limit, from wherever it starts, so that the next
        // multiplication gives the first mark. On an axis from 2 to 4, 10 goes up to 100 and back
        // to 10, then 100, 1000 and 10000 are marked; with two numbers per decade, 30 adds 300 and
        // 3000.
        double v = values[row - 1][k];
        while (v < lowerLimit)
            v *= 10.0;
        while (v >= lowerLimit)
            v /= 10.0;
        while ((v *= 10.0) <= upperLimit)
            s.mark(std::log10(v), v, haveNumbers, haveTicks, haveDottedLines, {}, true);
    }
}

void Graphics_marksLeftLogarithmic(Graphics &me, int numbersPerDecade, bool haveNumbers, bool haveTicks,
                                   bool haveDottedLines) {
    marksLogarithmic(me, Side::LEFT, numbersPerDecade, haveNumbers, haveTicks, haveDottedLines);
}
void Graphics_marksRightLogarithmic(Graphics &me, int numbersPerDecade, bool haveNumbers, bool haveTicks,
                                    bool haveDottedLines) {
    marksLogarithmic(me, Side::RIGHT, numbersPerDecade, haveNumbers, haveTicks, haveDottedLines);
}
void Graphics_marksBottomLogarithmic(Graphics &me, int numbersPerDecade, bool haveNumbers, bool haveTicks,
                                     bool haveDottedLines) {
    marksLogarithmic(me, Side::BOTTOM, numbersPerDecade, haveNumbers, haveTicks, haveDottedLines);
}
void Graphics_marksTopLogarithmic(Graphics &me, int numbersPerDecade, bool haveNumbers, bool haveTicks,
                                  bool haveDottedLines) {
    marksLogarithmic(me, Side::TOP, numbersPerDecade, haveNumbers, haveTicks, haveDottedLines);
}

// ---- single marks ----

void Graphics_markLeft(Graphics &me, double position, bool haveNumber, bool haveTick, bool haveDottedLine,
                       std::string_view text) {
    // The temporary lives to the end of the statement, so the mark is drawn between the
    // constructor's set-up and the destructor's restoring. On a linear axis the position is also
    // the number written.
    MarkSide(me, Side::LEFT).mark(position, position, haveNumber, haveTick, haveDottedLine, text, false);
}
void Graphics_markRight(Graphics &me, double position, bool haveNumber, bool haveTick, bool haveDottedLine,
                        std::string_view text) {
    MarkSide(me, Side::RIGHT).mark(position, position, haveNumber, haveTick, haveDottedLine, text, false);
}
void Graphics_markBottom(Graphics &me, double position, bool haveNumber, bool haveTick, bool haveDottedLine,
                         std::string_view text) {
    MarkSide(me, Side::BOTTOM).mark(position, position, haveNumber, haveTick, haveDottedLine, text, false);
}
void Graphics_markTop(Graphics &me, double position, bool haveNumber, bool haveTick, bool haveDottedLine,
                      std::string_view text) {
    MarkSide(me, Side::TOP).mark(position, position, haveNumber, haveTick, haveDottedLine, text, false);
}

static void markLogarithmic(Graphics &me, Side side, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
                            std::string_view text) {
    // Zero and negative values have no place on a logarithmic axis; the negated test also turns
    // away a NaN. A value of 1000 is placed at 3 but written as 1000.
    if (!(value > 0.0))
        return;
    MarkSide(me, side).mark(std::log10(value), value, haveNumber, haveTick, haveDottedLine, text, true);
}

void Graphics_markLeftLogarithmic(Graphics &me, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
                                  std::string_view text) {
    markLogarithmic(me, Side::LEFT, value, haveNumber, haveTick, haveDottedLine, text);
}
void Graphics_markRightLogarithmic(Graphics &me, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
                                   std::string_view text) {
    markLogarithmic(me, Side::RIGHT, value, haveNumber, haveTick, haveDottedLine, text);
}
void Graphics_markBottomLogarithmic(Graphics &me, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
                                    std::string_view text) {
    markLogarithmic(me, Side::BOTTOM, value, haveNumber, haveTick, haveDottedLine, text);
}
void Graphics_markTopLogarithmic(Graphics &me, double value, bool haveNumber, bool haveTick, bool haveDottedLine,
                                 std::string_view text) {
    markLogarithmic(me, Side::TOP, value, haveNumber, haveTick, haveDottedLine, text);
}

// ---- marks at every multiple ----

static void marksEvery(Graphics &me, Side side, double units, double distance, bool haveNumbers, bool haveTicks,
                       bool haveDottedLines) {
    // units scales the numbers written, and distance is counted in those units. With units 0.001
    // and distance 100 the step is 0.1, and an axis from 0 to 0.25 gets marks at 0, 0.1 and 0.2,
    // written as 0, 100 and 200.
    const double step = units * distance;
    if (!(step > 0.0))
        return;
    const MarkSide s(me, side);
    const double minimum = std::min(s.from(), s.to()), maximum = std::max(s.from(), s.to());
    // first and last count multiples of step from zero. The allowance of 1e-5 of a step keeps a
    // mark at the very end of the axis: 0.3 / 0.1 comes out just below 3, and a bare floor would
    // lose the third multiple.
    const double first = std::ceil(minimum / step - 1e-5), last = std::floor(maximum / step + 1e-5);
    // More marks than an axis can show would only blacken it; far more, and counting by one no longer advances.
    if (!(last - first < Graphics_maximumNumberOfMarks))
        return;
    for (double i = first; i <= last; i += 1.0) {
        const double position = i * step + 0.0;  // the first multiple may be -0, which would be written so
        s.mark(position, position / units, haveNumbers, haveTicks, haveDottedLines, {}, false);
    }
}

void Graphics_marksLeftEvery(Graphics &me, double units, double distance, bool haveNumbers, bool haveTicks,
                             bool haveDottedLines) {
    marksEvery(me, Side::LEFT, units, distance, haveNumbers, haveTicks, haveDottedLines);
}
void Graphics_marksRightEvery(Graphics &me, double units, double distance, bool haveNumbers, bool haveTicks,
                              bool haveDottedLines) {
    marksEvery(me, Side::RIGHT, units, distance, haveNumbers, haveTicks, haveDottedLines);
}
void Graphics_marksBottomEvery(Graphics &me, double units, double distance, bool haveNumbers, bool haveTicks,
                               bool haveDottedLines) {
    marksEvery(me, Side::BOTTOM, units, distance, haveNumbers, haveTicks, haveDottedLines);
}
void Graphics_marksTopEvery(Graphics &me, double units, double distance, bool haveNumbers, bool haveTicks,
                            bool haveDottedLines) {
    marksEvery(me, Side::TOP, units, distance, haveNumbers, haveTicks, haveDottedLines);
}

// ---- plot marks ----

void Graphics_drawMark(Graphics &me, double x, double y, double size_mm, std::string_view mark) {
    if (!Graphics_isInClipWindow(me, x, y))
        return;
    // The mark is shown or left out as a whole: its strokes are not cut at the window's edges.
    struct Uncut {
        Graphics &graphics;
        int guards;
        ~Uncut() { graphics.clipToWindow = guards; }
    } uncut{me, std::exchange(me.clipToWindow, 0)};
    if (mark.empty() || mark == ".") {
        Graphics_paintCircleMm(me, x, y, size_mm);
    } else if (mark == "+") {
        // Millimetres are converted separately for each axis, as one world unit may have a
        // different length across and up. Arms of half the size make the plus as wide and high as
        // size_mm.
        const double dx = 0.5 * Graphics_horizontalMmToWc(me, size_mm), dy = 0.5 * Graphics_verticalMmToWc(me, size_mm);
        Graphics_line(me, x - dx, y, x + dx, y);
        Graphics_line(me, x, y - dy, x, y + dy);
    } else if (mark == "x") {
        const double dx = 0.4 * Graphics_horizontalMmToWc(me, size_mm), dy = 0.4 * Graphics_verticalMmToWc(me, size_mm);
        Graphics_line(me, x - dx, y - dy, x + dx, y + dy);
        Graphics_line(me, x + dx, y - dy, x - dx, y + dy);
    } else if (mark == "o") {
        Graphics_circleMm(me, x, y, size_mm);
    } else {
        // Any other string is drawn as text, centred on the point, with font size and alignment
        // put back afterwards.
        const int fontSize = me.fontSize;
        const Graphics_HorizontalAlignment horizontal = me.horizontalTextAlignment;
        const Graphics_VerticalAlignment vertical = me.verticalTextAlignment;
        Graphics_setTextAlignment(me, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        // Millimetres to points, at 72 points to 25.4 mm: a 5 mm mark gets about 14.2 points.
        Graphics_setFontSize(me, size_mm * 72.0 / 25.4);
        Graphics_text(me, x, y, mark);
        Graphics_setFontSize(me, fontSize);
        Graphics_setTextAlignment(me, horizontal, vertical);
    }
}
