/*
 * The marks along the sides of a picture are tested by recording them and reading the texts, lines
 * and font sizes back. A picture is set up with a known window, a marking function draws into it,
 * and the recording is sorted by kind, with lines kept apart by line type so that ticks and dotted
 * lines can be counted separately. Several tests also look at the graphics state afterwards, since
 * marks must not disturb later drawing.
 */
#include "graphics/Marks.h"

#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "graphics/TextAttributes.h"
#include "support/Recorded.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// What a recording drew: its texts, and its lines by the line type they were drawn in.
struct Drawn {
    std::vector<std::string> texts;
    // The line type itself is the index, so it has to stay within 0 to 2. Each line is kept as its
    // four recorded arguments: x1, y1, x2, y2.
    std::vector<std::vector<float>> lines[3];
    std::vector<int> fontSizes;
};

Drawn drawn(const Graphics &me) {
    Drawn result;
    // Line records do not name their type, so the latest setting is remembered; lines before the
    // first setting count as type 0.
    int lineType = 0;
    forEachRecorded(me, [&](int opcode, std::span<const float> a) {
        if (opcode == Graphics_TEXT)
            result.texts.emplace_back(Graphics_recordedText(a));
        else if (opcode == Graphics_SET_LINE_TYPE)
            lineType = static_cast<int>(a[0]);
        else if (opcode == Graphics_LINE)
            result.lines[lineType].emplace_back(a.begin(), a.end());
        else if (opcode == Graphics_SET_FONT_SIZE)
            result.fontSizes.push_back(static_cast<int>(a[0]));
    });
    return result;
}

// Viewport and window are set before recording starts, so the recording begins with what the test
// itself draws. The x axis runs from 0 to 1.
Owned<Graphics> picture(double y1, double y2) {
    auto me = Graphics_create(600);
    Graphics_setViewport(*me, 1.0, 6.0, 1.0, 5.0);
    Graphics_setWindow(*me, 0.0, 1.0, y1, y2);
    Graphics_startRecording(*me);
    return me;
}

}  // namespace

TEST(Marks, EvenlySpacedMarksHaveDottedLinesInsideOnly) {
    // The outer marks fall on the edges and get no dotted line. With 5 marks, at 0, 25, 50, 75 and
    // 100, only the middle three have one; with 2 marks there is none.
    for (int n : {2, 5}) {
        auto me = picture(0.0, 100.0);
        Graphics_setLineWidth(*me, 1.5);
        Graphics_marksLeft(*me, n, true, true, true);
        const Drawn d = drawn(*me);
        EXPECT_EQ(d.texts.size(), static_cast<size_t>(n));
        EXPECT_EQ(d.lines[Graphics_DRAWN].size(), static_cast<size_t>(n)) << "the ticks";
        EXPECT_EQ(d.lines[Graphics_DOTTED].size(), static_cast<size_t>(n - 2));
        EXPECT_EQ(d.texts.back(), "100");
        // Line width and window are as they were before the call, while the horizontal alignment
        // is the one used for numbers at the left.
        EXPECT_FLOAT_EQ(me->lineWidth, 1.5f);
        EXPECT_EQ(me->windowY2, 100.0);
        EXPECT_EQ(me->horizontalTextAlignment, Graphics_HorizontalAlignment::RIGHT);
    }
    // A single mark cannot be spaced evenly between two ends, so nothing is written.
    auto few = picture(0.0, 1.0);
    Graphics_marksBottom(*few, 1, true, true, true);
    EXPECT_TRUE(drawn(*few).texts.empty());
}

TEST(Marks, LogarithmicMarksFollowTheTableAndStayFinite) {
    // The window of a logarithmic axis holds exponents: 0 to 3 stands for 1 to 1000.
    auto me = picture(0.0, 3.0);
    Graphics_marksLeftLogarithmic(*me, 3, true, true, true);
    const Drawn d = drawn(*me);
    // The order is by series, not by height: first the ones, then the twos, then the fives. 2000
    // and 5000 lie beyond the top.
    EXPECT_EQ(d.texts, (std::vector<std::string>{"1", "10", "100", "1000", "2", "20", "200", "5", "50", "500"}));
    EXPECT_EQ(d.lines[Graphics_DOTTED].size(), 10u) << "at the edges too";
    auto bottom = picture(0.0, 1.0);
    Graphics_setWindow(*bottom, 2.0, 3.0, 0.0, 1.0);
    Graphics_marksBottomLogarithmic(*bottom, 12, true, false, false);  // clipped to 7 per decade
    EXPECT_EQ(drawn(*bottom).texts.size(), 8u);                        // 100, 150, 200, 300, 400, 500, 700, 1000
    // Exponents far outside the range of a double must give no marks. 301 is refused as well,
    // although 10^301 is still finite.
    for (auto [y1, y2] : {std::pair{-400.0, 2.0}, std::pair{400.0, 2.0}, std::pair{0.0, 301.0}}) {
        auto far = picture(y1, y2);
        Graphics_marksLeftLogarithmic(*far, 3, true, true, true);
        EXPECT_TRUE(drawn(*far).texts.empty()) << y1 << " " << y2;
    }
}

TEST(Marks, MarksEveryAndSingleMarks) {
    auto me = picture(0.2, 1.9);
    // Marks lie at multiples of 0.5 and not at steps from the lower edge, so the first one above
    // 0.2 is 0.5.
    Graphics_marksLeftEvery(*me, 1.0, 0.5, true, true, false);
    EXPECT_EQ(drawn(*me).texts, (std::vector<std::string>{"0.5", "1", "1.5"}));
    // The numbers are in units of 0.001: marks at 0, 0.005 and 0.01 read 0, 5 and 10, and 0.015 is
    // off the axis.
    auto milli = picture(0.0, 0.0105);
    Graphics_marksRightEvery(*milli, 0.001, 5.0, true, false, false);
    EXPECT_EQ(drawn(*milli).texts, (std::vector<std::string>{"0", "5", "10"}));
    auto none = picture(0.0, 1.0);
    Graphics_marksTopEvery(*none, 0.0, 1.0, true, true, true);
    EXPECT_TRUE(drawn(*none).texts.empty());
    // Even the smallest of these ranges, 0 to 1e7, would need 10001 marks. Further down, 9001
    // marks are still all drawn, so the limit lies between the two.
    for (auto [y1, y2] : {std::pair{0.0, 1e300}, std::pair{-1e20, 1e20}, std::pair{0.0, 1e7}}) {
        auto far = picture(y1, y2);  // a frequency axis of a huge range, marked every 1000 Hz: none, and no hang
        Graphics_marksLeftEvery(*far, 1.0, 1000.0, true, true, true);
        EXPECT_TRUE(drawn(*far).texts.empty()) << y1 << " " << y2;
    }
    auto manyButFine = picture(0.0, 9e6);
    Graphics_marksLeftEvery(*manyButFine, 1.0, 1000.0, true, false, false);
    EXPECT_EQ(drawn(*manyButFine).texts.size(), 9001u);

    auto single = picture(0.0, 1.0);
    Graphics_markBottom(*single, 0.25, true, true, true, "quarter");
    // Zero has no logarithm, so neither its number nor its text appears.
    Graphics_markLeftLogarithmic(*single, 0.0, true, true, true, "none");
    // The logarithm of 100 is 2, above the window's top at 1, and the number is written all the
    // same.
    Graphics_markLeftLogarithmic(*single, 100.0, true, false, false, {});
    const Drawn d = drawn(*single);
    EXPECT_EQ(d.texts, (std::vector<std::string>{"0.25", "quarter", "100"}));
    ASSERT_EQ(d.lines[Graphics_DOTTED].size(), 1u);
    EXPECT_EQ(d.lines[Graphics_DOTTED][0], (std::vector<float>{0.25f, 0.0f, 0.25f, 1.0f}));
}

TEST(Marks, ZeroMarksOnlyWhereARangeHoldsZeroInside) {
    struct Case {
        double x1, x2, y1, y2;
        std::vector<std::string> texts;
    };
    for (const Case &c :
         {Case{0.0, 1.0, -1.0, 1.0, {"-1", "1", "0", "0", "1"}}, Case{-2.0, 2.0, 0.0, 1.0, {"0", "1", "-2", "2", "0"}},
          Case{0.0, 1.0, 0.0, 1.0, {"0", "1", "0", "1"}}}) {
        auto me = picture(c.y1, c.y2);
        // Replaces the x range 0 to 1 that the helper has set.
        Graphics_setWindow(*me, c.x1, c.x2, c.y1, c.y2);
        Graphics_garnishWithZeroMarks(*me, c.x1, c.x2, c.y1, c.y2);
        const Drawn d = drawn(*me);
        EXPECT_EQ(d.texts, c.texts) << c.x1 << " " << c.y1;
        // Four of the texts belong to the ends of the two axes; each remaining one is a zero mark,
        // which has one dotted line.
        EXPECT_EQ(d.lines[Graphics_DOTTED].size(), c.texts.size() - 4) << c.x1 << " " << c.y1;
    }
}

TEST(Marks, PlotMarksAndSideTexts) {
    auto me = picture(0.0, 1.0);
    Graphics_drawMark(*me, 0.5, 0.5, 5.0, "abc");
    // A mark that is a word is written as text at the size asked for, 5 mm or about 14.2 points,
    // and the font size then returns to 10.
    EXPECT_EQ(drawn(*me).fontSizes, (std::vector<int>{14, 10}));
    EXPECT_EQ(me->fontSize, 10);
    Graphics_drawMark(*me, 0.5, 0.5, 5.0, "+");
    // The recording still holds the word drawn earlier, but that added no lines, so the two lines
    // are the arms of the plus.
    const Drawn d = drawn(*me);
    ASSERT_EQ(d.lines[Graphics_DRAWN].size(), 2u);
    // The length is compared in millimetres, because the axes are scaled differently and the arms
    // differ in world units.
    for (const auto &line : d.lines[Graphics_DRAWN])
        EXPECT_NEAR(Graphics_distanceWcToMm(*me, line[0], line[1], line[2], line[3]), 5.0, 1e-3);

    for (bool far : {false, true}) {
        Graphics_textLeft(*me, far, "Frequency (Hz)");
        EXPECT_EQ(me->textRotation, 0.0f);
        EXPECT_EQ(me->horizontalTextAlignment, Graphics_HorizontalAlignment::CENTRE);
        EXPECT_EQ(me->verticalTextAlignment,
                  far ? Graphics_VerticalAlignment::TOP : Graphics_VerticalAlignment::BOTTOM);
        EXPECT_EQ(me->viewportX1, 1.0);
    }
    Graphics_setColour(*me, Graphics_RED);
    Graphics_textBottom(*me, false, "Time (s)");
    Graphics_drawInnerBox(*me);
    EXPECT_EQ(me->colour, Graphics_RED);
    EXPECT_EQ(me->windowY2, 1.0);
}
