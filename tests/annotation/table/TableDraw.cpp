/*
 * Checks table drawing and scatter plots by looking at what was recorded rather than at pixels. A
 * test draws into a picture from recordedPicture, and drawn() then sorts the recorded operations
 * by kind, so that texts, line counts and square sizes can be compared in drawing order. The
 * formatting of cell values is tested by direct calls, without a picture. Refused drawings and
 * formulas leave their text in the error state shared through Melder, which a test has to clear
 * before the next message is compared.
 */
#include "annotation/table/TableOfRealDraw.h"

#include "annotation/table/Table.h"
#include "annotation/table/TableStatistics.h"
#include "graphics/Graphics.h"
#include "graphics/Recording.h"
#include "support/Recorded.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <climits>

#include <cmath>
#include <string>
#include <vector>

namespace {

/// What a recording drew: its texts, lines (x1, y1, x2, y2), painted rectangles (x1, x2, y1, y2) and marks.
struct Drawn {
    std::vector<std::string> texts;
    std::vector<std::vector<float>> lines, paintedRectangles;
    long marks = 0;
};

// Visits the operations in the order of recording, so each vector keeps that order. The texts and
// coordinates are copied out of the spans, so the result can be used after the visit. Operations
// with other opcodes are passed over.
Drawn drawn(const Graphics &me) {
    Drawn result;
    forEachRecorded(me, [&](int opcode, std::span<const float> a) {
        if (opcode == Graphics_TEXT)
            result.texts.emplace_back(Graphics_recordedText(a));
        else if (opcode == Graphics_LINE)
            result.lines.emplace_back(a.begin(), a.end());
        else if (opcode == Graphics_PAINT_RECTANGLE)
            result.paintedRectangles.emplace_back(a.begin(), a.end());
    });
    return result;
}

/// Three rows labelled a, (absent), c of three columns labelled F1, (absent), F3, holding 10 row + col.
Owned<TableOfReal> labelled() {
    auto me = TableOfReal_create(3, 3);
    me->rowLabels[1] = "a";
    me->rowLabels[3] = "c";
    me->columnLabels[1] = "F1";
    me->columnLabels[3] = "F3";
    for (long row = 1; row <= 3; row++)
        for (long column = 1; column <= 3; column++)
            me->data[row][column] = 10 * row + column;
    return me;
}

TEST(TableOfRealDraw, CellFormats) {
    // A null text marks the one case whose exact digits are not spelled out; for it the loop
    // checks the length instead.
    struct Case {
        double value;
        CellFormat format;
        int precision;
        const char *text;
    };
    const double pi = 3.14159265358979;
    for (const Case &c :
         {Case{0.5, CellFormat::rational, 5, "1/2"}, Case{2.0 / 7.0, CellFormat::rational, 5, "2/7"},
          Case{3.0, CellFormat::rational, 5, "3"}, Case{0.1, CellFormat::rational, 5, "1/10"},
          Case{-0.25, CellFormat::rational, 5, "-1/4"}, Case{1.0 / 3.0, CellFormat::rational, 5, "1/3"},
          // no fraction with a denominator up to 100000 is near: the number itself
          Case{pi, CellFormat::rational, 5, "3.141593"}, Case{0.1234567, CellFormat::rational, 5, "0.1234567"},
          Case{NUMundefined, CellFormat::decimal, 5, "undefined"}, Case{3.14159, CellFormat::decimal, 2, "3.14"},
          Case{3.14159, CellFormat::exponential, 2, "3.14e+00"}, Case{3.14159, CellFormat::free, 3, "3.14"},
          // whole numbers beyond any fraction's numerator, and the smallest subnormal, whose nearest fraction is 0/1
          Case{1e300, CellFormat::rational, 5, "1e+300"}, Case{-1e19, CellFormat::rational, 5, "-1e+19"},
          Case{4.9406564584124654e-324, CellFormat::rational, 5, "4.940656e-324"},
          Case{1e300, CellFormat::decimal, 3, nullptr}}) {
        const std::string text = formatCellValue(c.value, c.format, 0, c.precision);
        // The test for null must come first, because comparing a std::string with a null pointer
        // is undefined.
        if (c.text)
            EXPECT_EQ(text, c.text) << c.value;
        else
            EXPECT_EQ(text.size(), 305u);  // all 301 digits, a period and 3 decimals
    }
    // The third argument is a minimum width: "2.5" has 3 characters and gets 5 blanks in front to
    // fill 8. The cases above pass 0 and get no padding.
    EXPECT_EQ(formatCellValue(2.5, CellFormat::decimal, 8, 1), "     2.5");
    // A precision that no cell can show is refused by the commands and never reaches the formatting.
    for (const long precision : {0L, TableOfReal_maximumPrecision})
        EXPECT_TRUE(TableOfReal_checkPrecision(precision)) << precision;
    // The check takes a long, so that a value beyond the int range is judged before it is narrowed
    // for the formatting. The value 2147483648 is one more than the largest 32-bit int.
    for (const long precision : {-1L, TableOfReal_maximumPrecision + 1, 2147483648L, 9223372036854775807L}) {
        EXPECT_FALSE(TableOfReal_checkPrecision(precision)) << precision;
        EXPECT_EQ(Melder_getError(),
                  "The precision should lie between 0 and 60, not " + std::to_string(precision) + ".\n");
        // Clears the message so that the next precision is compared with its own message alone.
        Melder_clearError();
    }
    // Width and precision are both pushed to the ends of int, and the result must stay short. The
    // bound is the longest form with 60 decimals, the exponential one: a digit, a period, 60
    // decimals and "e-01" make 66 characters.
    for (const int extreme : {INT_MIN, INT_MAX})
        for (const CellFormat format : {CellFormat::decimal, CellFormat::exponential, CellFormat::free})
            EXPECT_LE(formatCellValue(1.0 / 3.0, format, extreme, extreme).size(), 66u) << extreme;
    // Both start without a value, so the 0 expected in the denominator after the failed search has
    // to be written by findFraction itself.
    long numerator, denominator;
    EXPECT_FALSE(findFraction(pi, numerator, denominator));
    EXPECT_EQ(denominator, 0);
    EXPECT_TRUE(findFraction(2.0, numerator, denominator));
    EXPECT_EQ(numerator, 2);
    EXPECT_EQ(denominator, 1);
}

TEST(TableOfRealDraw, NumbersWithTheirLabels) {
    auto me = labelled();
    auto g = recordedPicture();
    // The range 2 to 99 ends beyond the table and is cut off at row 3. Row 2 and column 2 have no
    // label, so no text is recorded for them, not even an empty one.
    TableOfReal_drawAsNumbers(*me, *g, 2, 99, CellFormat::free, 5);
    const Drawn d = drawn(*g);
    EXPECT_EQ(d.texts, (std::vector<std::string>{"F1", "F3", "21", "22", "23", "c", "31", "32", "33"}));
    ASSERT_EQ(d.lines.size(), 1u);  // under the column labels
    EXPECT_FLOAT_EQ(d.lines[0][1], 1.0f);

    auto condition = recordedPicture();
    // Rows 1 to 0 stand for the whole table. The condition filters cells but not labels: row 1
    // (11, 12, 13) keeps just its label "a", and row 2 keeps 23.
    ASSERT_TRUE(TableOfReal_drawAsNumbers_if(*me, *condition, 1, 0, CellFormat::free, 5, "self > 22"));
    EXPECT_EQ(drawn(*condition).texts, (std::vector<std::string>{"F1", "F3", "a", "23", "c", "31", "32", "33"}));
    auto failing = recordedPicture();
    EXPECT_FALSE(TableOfReal_drawAsNumbers_if(*me, *failing, 1, 0, CellFormat::free, 5, "self >"));
    const std::string message = Melder_getError();
    Melder_clearError();
    // The formula's own error text comes first, so just the last 19 characters, the length of the
    // closing line, are compared.
    EXPECT_EQ(message.substr(message.size() - 19), "Numbers not drawn.\n");
    // Not even the column labels may be there: a bad condition has to be noticed before drawing
    // begins.
    EXPECT_TRUE(drawn(*failing).texts.empty());
}

TEST(TableOfRealDraw, LinesFollowTheLabels) {
    auto me = labelled();
    auto g = recordedPicture();
    TableOfReal_drawVerticalLines(*me, *g, 1, 0);
    EXPECT_EQ(drawn(*g).lines.size(), 3u);  // with row labels, also the line after them
    // Unequal counts keep the two directions apart: 3 columns have 2 lines between them, 4 rows
    // have 3.
    auto unlabelled = TableOfReal_create(4, 3);
    auto h = recordedPicture();
    TableOfReal_drawVerticalLines(*unlabelled, *h, 1, 0);
    EXPECT_EQ(drawn(*h).lines.size(), 2u);
    auto horizontal = recordedPicture();
    TableOfReal_drawHorizontalLines(*unlabelled, *horizontal, 1, 0);
    EXPECT_EQ(drawn(*horizontal).lines.size(), 3u);  // no column labels: only between the rows
    auto withLabels = recordedPicture();
    TableOfReal_drawHorizontalLines(*me, *withLabels, 1, 0);
    EXPECT_EQ(drawn(*withLabels).lines.size(), 3u);  // under the labels and between the three rows
    for (auto draw : {TableOfReal_drawLeftAndRightLines, TableOfReal_drawTopAndBottomLines}) {
        auto two = recordedPicture();
        draw(*me, *two, 1, 0);
        EXPECT_EQ(drawn(*two).lines.size(), 2u);
    }
}

TEST(TableOfRealDraw, SquaresShowMagnitudesAndAnEmptyBlockDrawsNothing) {
    auto me = TableOfReal_create(2, 2);
    me->data[1][1] = 4;
    me->data[1][2] = -1;
    me->data[2][2] = 16;  // the largest, outside the block drawn below
    auto g = recordedPicture();
    TableOfReal_drawAsSquares(*me, *g, 1, 1, 1, 2, false);
    const Drawn d = drawn(*g);
    ASSERT_EQ(d.paintedRectangles.size(), 2u);
    // Sides grow with the square root of the magnitude, relative to the largest cell of the whole
    // table and not of the block. With 16 as the largest, 4 gives 0.5 * 0.95 = 0.475, and -1
    // counts as 1 and gives 0.25 * 0.95 = 0.2375.
    EXPECT_NEAR(d.paintedRectangles[0][1] - d.paintedRectangles[0][0], std::sqrt(4.0 / 16.0) * 0.95, 1e-6);
    EXPECT_NEAR(d.paintedRectangles[1][1] - d.paintedRectangles[1][0], std::sqrt(1.0 / 16.0) * 0.95, 1e-6);

    auto empty = recordedPicture();
    TableOfReal_drawAsSquares(*me, *empty, 7, 9, 1, 2, true);
    EXPECT_TRUE(empty->record.empty() || drawn(*empty).paintedRectangles.empty());
    auto zeros = recordedPicture();
    // With zero cells the largest magnitude is 0, and dividing by it would give NaN coordinates.
    // The test holds whether or not squares are drawn, as long as the coordinates are finite.
    TableOfReal_drawAsSquares(*TableOfReal_create(2, 3), *zeros, 1, 0, 1, 0, false);
    for (const auto &square : drawn(*zeros).paintedRectangles)
        for (float coordinate : square)
            EXPECT_TRUE(std::isfinite(coordinate));
}

TEST(TableScatterPlot, MarksEveryRowAndNothingWithoutRows) {
    auto me = Table_create(3, 2);
    for (long row = 1; row <= 3; row++) {
        ASSERT_TRUE(Table_setNumericValue(*me, row, 1, row));
        // Column 2 is constant, so the values span no height of their own; the three marks must be
        // drawn all the same.
        ASSERT_TRUE(Table_setNumericValue(*me, row, 2, 5));
    }
    auto g = recordedPicture();
    Table_scatterPlot_mark(*me, *g, 1, 2, 0, 0, 0, 0, 1.0, "*", false);
    EXPECT_EQ(drawn(*g).texts, (std::vector<std::string>{"*", "*", "*"}));
    auto none = recordedPicture();
    Table_scatterPlot_mark(*Table_create(0, 2), *none, 1, 2, 0, 0, 0, 0, 1.0, "o", true);
    EXPECT_TRUE(none->record.empty());
    // The table has two columns, so column 3 does not exist. The picture is reused because the
    // call before must have left it empty.
    Table_scatterPlot_mark(*me, *none, 1, 3, 0, 0, 0, 0, 1.0, "o", true);
    EXPECT_TRUE(none->record.empty());
}

}  // namespace
