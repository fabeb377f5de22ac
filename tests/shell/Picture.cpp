/*
 * Drives a Picture on a real drawing area with synthetic mouse events and direct drawing calls,
 * then compares the selection, the last history line, the float recording and the pixels with
 * worked numbers. The mouse tests turn page inches into pixels, let a timed chain of events run
 * through the application's event loop, and read the selection back. The recording tests walk the
 * floats record by record, each being an opcode, a count and that many arguments. Page y runs
 * upward from the bottom of a 12-inch page, whereas the history counts it downward from the top.
 */
#include "shell/Picture.h"

#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "platform/QtNatives.h"
#include "shell/PictureFixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>

namespace {

/// The pixel of the drawing area at page inches (x, y).
QPointF pixelAt(double x, double y) {
    // One inch is 72 pixels and y is flipped: page point (2.2, 9.7) becomes pixel (158.4, 165.6).
    return {x * 72.0, (12.0 - y) * 72.0};
}

/// Presses the left button at the first point, moves through the others and lets go at the last, as a hand would:
/// the moves and the release come while the drag follows them.
void drag(GuiWidget *area, std::vector<QPointF> path, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *widget = GuiWidget_getWindow(area)->native().widget;
    auto send = [=](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        // sendEvent delivers before it returns, so this event can live on the stack; the posted
        // press below must be on the heap, because Qt's queue takes ownership of it.
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
        QApplication::sendEvent(widget, &event);
    };
    // The press is posted, not sent, so that this function can start the timer chain first. If the
    // press handler then runs its own event loop until the release, the timers still fire inside
    // that loop.
    QApplication::postEvent(widget,
                            new QMouseEvent(QEvent::MouseButtonPress, path.front(), widget->mapToGlobal(path.front()),
                                            Qt::LeftButton, Qt::LeftButton, modifiers));
    // Each step comes 20 ms after the previous one was delivered, so that a busy machine cannot bunch them up.
    auto done = std::make_shared<bool>(false);
    // The function sits behind a shared pointer so that its own body can schedule it again with
    // the next index.
    auto step = std::make_shared<std::function<void(size_t)>>();
    *step = [=](size_t i) {
        if (i < path.size())
            send(QEvent::MouseMove, path[i], Qt::LeftButton);
        else {
            send(QEvent::MouseButtonRelease, path.back(), Qt::NoButton);
            *done = true;
            return;
        }
        QTimer::singleShot(20, widget, [step, i] { (*step)(i + 1); });
    };
    // Index 0 was used by the press. A path of one point therefore goes straight to the release at
    // that point, which makes a click.
    QTimer::singleShot(20, widget, [step] { (*step)(1); });
    // The wait is bounded: if the release never comes, the loop gives up after 1000 rounds of at
    // least 10 ms, and the expectations of the test then fail.
    for (int i = 0; i < 1000 && !*done; i++)
        GuiApp_processWaitingEvents(), QThread::msleep(10);
    for (int i = 0; i < 5; i++)
        GuiApp_processWaitingEvents(), QThread::msleep(10);
    *step = nullptr;  // the chain holds itself otherwise
}

// Returns the numbers that follow the command on a history line, up to the first word that is not
// a number. The result is empty if the command is not there, so callers check the size first.
std::vector<double> numbersAfter(const std::string &line, const std::string &command) {
    std::vector<double> values;
    const size_t at = line.find(command);
    if (at == std::string::npos)
        return values;
    std::istringstream rest(line.substr(at + command.size()));
    for (double value; rest >> value;)
        values.push_back(value);
    return values;
}

}  // namespace

TEST_F(PictureTest, AClickSelectsItsHalfInchCellAndTheHistoryReplaysIt) {
    // Cells are half an inch: 2.2 lies in 2.0 to 2.5 and 9.7 in 9.5 to 10.0. The history shows the
    // vertical range as 12 - 10 = 2 to 12 - 9.5 = 2.5.
    drag(area, {pixelAt(2.2, 9.7)});
    EXPECT_DOUBLE_EQ(picture->x1, 2.0);
    EXPECT_DOUBLE_EQ(picture->x2, 2.5);
    EXPECT_DOUBLE_EQ(picture->y1, 9.5);
    EXPECT_DOUBLE_EQ(picture->y2, 10.0);
    EXPECT_DOUBLE_EQ(lirbo_picture_state().y1, 9.5);
    EXPECT_EQ(UiHistory_lastLine(), "Select outer viewport... 2 2.5 2 2.5");
}

TEST_F(PictureTest, DraggingEitherWaySelectsTheSameCellsAndShiftMovesTheNearestEdge) {
    // The selection covers the cells of both end points whole: x from 1.2 to 4.7 gives 1 to 5, and
    // y from 6.2 to 10.9 gives 6 to 11.
    drag(area, {pixelAt(4.7, 6.2), pixelAt(3.0, 7.0), pixelAt(1.2, 10.9)});
    const std::vector<double> upward{picture->x1, picture->x2, picture->y1, picture->y2};
    EXPECT_EQ(upward, (std::vector<double>{1.0, 5.0, 6.0, 11.0}));
    drag(area, {pixelAt(1.2, 10.9), pixelAt(4.7, 6.2)});
    EXPECT_EQ((std::vector<double>{picture->x1, picture->x2, picture->y1, picture->y2}), upward);
    // Right of the middle the right edge follows, left of it the left edge; below the middle the bottom edge.
    drag(area, {pixelAt(7.2, 8.2)}, Qt::ShiftModifier);
    EXPECT_EQ((std::vector<double>{picture->x1, picture->x2, picture->y1, picture->y2}),
              (std::vector<double>{1.0, 7.5, 8.0, 11.0}));
    // The middle of 1 to 7.5 is 4.25, so 0.2 moves the left edge to 0; 8.2 is below the vertical
    // middle 9.5, and the bottom edge stays at 8.
    drag(area, {pixelAt(0.2, 8.2)}, Qt::ShiftModifier);
    EXPECT_EQ((std::vector<double>{picture->x1, picture->x2, picture->y1, picture->y2}),
              (std::vector<double>{0.0, 7.5, 8.0, 11.0}));
}

TEST_F(PictureTest, TheMouseCanSelectTheInnerViewport) {
    // The flag is held both by the Picture and by the module's state, so the test sets the two
    // alike.
    Picture_setMouseSelectsInnerViewport(*picture, true);
    lirbo_picture_state().mouseSelectsInnerViewport = 1;
    drag(area, {pixelAt(0.2, 11.8), pixelAt(5.8, 8.2)});  // columns 1..12, rows 1..8
    EXPECT_NEAR(picture->x1, -0.5833, 1e-4);
    EXPECT_NEAR(picture->x2, 6.5833, 1e-4);
    EXPECT_NEAR(picture->y1, 7.6111, 1e-4);
    EXPECT_NEAR(picture->y2, 12.3889, 1e-4);
    const std::vector<double> inner = numbersAfter(UiHistory_lastLine(), "Select inner viewport...");
    ASSERT_EQ(inner.size(), 4u);
    for (size_t i = 0; i < 4; i++)
        EXPECT_NEAR(inner[i], (std::vector<double>{0.0, 6.0, 0.0, 4.0})[i], 1e-9);
    // At 24 points one column still gets at most one inch of margin.
    Graphics_setFontSize(*picture->graphics, 24);
    // The cell is 3.0 to 3.5. A margin of 24 * 4.2 / 72 = 1.4 inches is cut to twice the cell's
    // width, 1 inch, which gives 2.0 to 4.5.
    drag(area, {pixelAt(3.2, 3.2)});
    EXPECT_DOUBLE_EQ(picture->x1, 2.0);
    EXPECT_DOUBLE_EQ(picture->x2, 4.5);
}

TEST_F(PictureTest, EveryDrawingBeginsWithItsMarkPenViewportAndWindow) {
    lirbo_picture_state().font = 1;
    lirbo_picture_state().colour = 2;
    const size_t before = record().size();
    lirbo_picture_beginDrawing();
    Graphics_line(lirbo_picture_graphics(), 0.0, 0.0, 1.0, 1.0);
    lirbo_picture_endDrawing();
    std::vector<int> opcodes;
    for (size_t j = before; j < record().size(); j += static_cast<size_t>(record()[j + 1]) + 2)
        opcodes.push_back(static_cast<int>(record()[j]));
    EXPECT_EQ(opcodes, (std::vector<int>{Graphics_MARK_GROUP, Graphics_SET_FONT, Graphics_SET_FONT_SIZE,
                                         Graphics_SET_LINE_TYPE, Graphics_SET_LINE_WIDTH, Graphics_SET_COLOUR,
                                         Graphics_SET_VIEWPORT, Graphics_SET_WINDOW, Graphics_LINE}));
    EXPECT_EQ(record()[before + 2 + 1], 1.0f);  // the font
    // A manual page that borrows the drawing gets neither marks nor pen settings.
    auto manual = Graphics_create(72);
    (void)Graphics_startRecording(*manual);
    {
        PictureBorrowing borrowing(*manual);
        lirbo_picture_beginDrawing();
        Graphics_line(lirbo_picture_graphics(), 0.0, 0.0, 1.0, 1.0);
        lirbo_picture_endDrawing();
        EXPECT_TRUE(lirbo_picture_isBorrowed());
    }
    EXPECT_FALSE(lirbo_picture_isBorrowed());
    // Six floats are a single line record: the opcode, the count 4 and the four coordinates.
    EXPECT_EQ(manual->record.size(), 6u);
    EXPECT_EQ(&lirbo_picture_graphics(), picture->graphics.get());
}

TEST_F(PictureTest, TheHighlightSurvivesRepaintsWhileDrawingAndEraseLeavesGridAndHighlight) {
    // The first repaint gives the reference picture of an empty page, against which the later
    // states are compared pixel by pixel.
    Picture_repaint(*picture);
    const auto empty = pixels();
    EXPECT_TRUE(picture->highlighted);
    lirbo_picture_beginDrawing();
    Picture_repaint(*picture);  // an expose while a drawing is open
    lirbo_picture_endDrawing();
    EXPECT_EQ(pixels(), empty);
    lirbo_picture_beginDrawing();
    Graphics_setInnerViewport(lirbo_picture_graphics());
    Graphics_paintRectangle(lirbo_picture_graphics(), 0.0, 1.0, 0.0, 1.0);
    Graphics_restoreOuterViewport(lirbo_picture_graphics());
    lirbo_picture_endDrawing();
    const auto drawn = pixels();
    EXPECT_NE(drawn, empty);
    Picture_repaint(*picture);
    EXPECT_EQ(pixels(), drawn);
    Picture_erase(*picture);
    EXPECT_TRUE(record().empty());
    EXPECT_EQ(pixels(), empty);
    // A second repaint must change nothing, which shows that what the erase left on the screen is
    // also what a full redraw produces.
    Picture_repaint(*picture);
    EXPECT_EQ(pixels(), empty);
}
