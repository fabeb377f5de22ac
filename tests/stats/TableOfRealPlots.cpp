/*
 * Checks the plots of labelled tables by the drawing commands they issue. A plot draws into a
 * recorded picture, drawn() sorts the recorded commands by kind into a Drawn, and the tests
 * compare counts, texts, positions and windows with values worked out by hand. Positions are in
 * the coordinates of the window that the plot has set, so a point can be compared directly with
 * its data. Plots that cannot be made are told apart by their outcome: an empty picture, a
 * collected warning, or a false result with an error.
 */
#include "stats/tables/TableOfRealPlots.h"

#include "graphics/Graphics.h"
#include "graphics/Recording.h"
#include "stats/StatsTest.h"
#include "support/Messages.h"
#include "support/Recorded.h"
#include "sys/Numbers.h"

#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace {

struct Text {
    float x, y;
    std::string text;
};

/// What a recording drew: its texts with their positions, lines, polylines, circles and windows.
struct Drawn {
    std::vector<Text> texts;
    std::vector<std::vector<float>> lines, polylines, circles, windows;
    // Windows do not count here: a plot that sets a window and then draws nothing is still empty.
    // Tests that expect an earlier return look at the windows as well.
    bool empty() const { return texts.empty() && lines.empty() && polylines.empty() && circles.empty(); }
    long count(std::string_view text) const {
        long n = 0;
        for (const Text &t : texts)
            n += t.text == text;
        return n;
    }
};

Drawn drawn(const Graphics &me) {
    Drawn result;
    // The numbers are copied out of each span, so a Drawn does not depend on the recording's
    // storage. Commands of other kinds are passed over.
    forEachRecorded(me, [&](int opcode, std::span<const float> a) {
        if (opcode == Graphics_TEXT)
            result.texts.push_back({a[0], a[1], std::string(Graphics_recordedText(a))});
        else if (opcode == Graphics_LINE)
            result.lines.emplace_back(a.begin(), a.end());
        else if (opcode == Graphics_POLYLINE)
            result.polylines.emplace_back(a.begin(), a.end());
        else if (opcode == Graphics_CIRCLE)
            result.circles.emplace_back(a.begin(), a.end());
        else if (opcode == Graphics_SET_WINDOW)
            result.windows.emplace_back(a.begin(), a.end());
    });
    return result;
}

class TableOfRealPlots : public StatsWarningsTest {};

/// A table of the rows given, labelled r1, r2, ...
Owned<TableOfReal> table(const std::vector<std::vector<double>> &rows) {
    auto me = TableOfReal_create(static_cast<long>(rows.size()), static_cast<long>(rows[0].size()));
    for (long i = 1; i <= me->numberOfRows; i++) {
        me->rowLabels[i] = "r" + std::to_string(i);
        for (long j = 1; j <= me->numberOfColumns; j++)
            me->data[i][j] = rows[i - 1][j - 1];
    }
    return me;
}

TEST_F(TableOfRealPlots, BoxAndWhiskerPlotsMarkFarValuesAndNeedThree) {
    std::vector<double> values{1, 2, 3, 4, 5, 6, 7, 8, 9, 100};
    auto g = recordedPicture();
    // q1 = 3, q3 = 8: 100 lies beyond the outer fence 8 + 3 x 5.
    Graphics_boxAndWhiskerPlot(*g, ArrayView<const double>(values.data(), 10), 1.0, 0.05, 0.2, 0.0, 0.0);
    Drawn picture1 = drawn(*g);
    EXPECT_EQ(picture1.count("o"), 1);
    EXPECT_EQ(picture1.count("*"), 0);
    EXPECT_FALSE(picture1.lines.empty());
    // The limit also chooses the range: two values get 0 to 0, the automatic range, and ten values
    // get -1 to 0.5, which ends below the smallest value, 1.
    for (const auto &[first, limit] : {std::pair{0L, 2L}, std::pair{0L, 10L}}) {
        auto empty = recordedPicture();
        // Two values are too few; the ten values all above a range of 0..0.5 are outside it.
        Graphics_boxAndWhiskerPlot(*empty, ArrayView<const double>(values.data() + first, limit), 1.0, 0.05, 0.2,
                                   limit == 2 ? 0.0 : -1.0, limit == 2 ? 0.0 : 0.5);
        EXPECT_TRUE(drawn(*empty).empty()) << limit;
    }
}

TEST_F(TableOfRealPlots, BoxPlotsSkipUndefinedCellsAndRangesBeyondTheTable) {
    auto me = table({{1, 10}, {2, NUMundefined}, {3, 12}, {4, 13}});
    auto g = recordedPicture();
    TableOfReal_drawBoxPlots(*me, *g, 0, 0, 0, 0, 0.0, 0.0, false);
    const Drawn all = drawn(*g);
    ASSERT_EQ(all.windows.size(), 1U);
    // The two boxes stand at 1 and 2 with half a unit on either side. Without its undefined cell
    // the second column still has 10, 12 and 13, just the three values a box needs.
    EXPECT_EQ(all.windows[0], (std::vector<float>{0.5F, 2.5F, 1.0F, 13.0F}));  // the defined extremes
    EXPECT_FALSE(all.lines.empty());
    for (const auto &[rowFrom, colFrom] : {std::pair{5L, 1L}, std::pair{1L, 3L}}) {
        auto beyond = recordedPicture();
        TableOfReal_drawBoxPlots(*me, *beyond, rowFrom, 0, colFrom, 0, 0.0, 0.0, true);
        EXPECT_TRUE(drawn(*beyond).empty() && drawn(*beyond).windows.empty()) << rowFrom << " " << colFrom;
    }
}

TEST_F(TableOfRealPlots, ScatterPlotsDrawVisibleLabelsInsideTheLimits) {
    auto me = table({{1, 1}, {2, 4}, {3, 9}, {4, 16}});
    auto g = recordedPicture();
    // Rows 2..2 is an empty range: all rows. The limits 0..3.5 by 0..10 leave row 4 out.
    TableOfReal_drawScatterPlot(*me, *g, 1, 2, 2, 2, 0.0, 3.5, 0.0, 10.0, 10, true, "+", false);
    const Drawn inside = drawn(*g);
    // Rows 1 to 3 are inside, while row 4 at (4, 16) is beyond both limits. The texts come in row
    // order, so the last is r3, and they are the row labels instead of the "+" mark.
    ASSERT_EQ(inside.texts.size(), 3U);
    EXPECT_EQ(inside.texts[2].text, "r3");
    EXPECT_EQ(inside.texts[2].x, 3.0F);
    EXPECT_EQ(inside.texts[2].y, 9.0F);
    EXPECT_TRUE(warnings.texts.empty());

    auto none = recordedPicture();
    TableOfReal_drawScatterPlot(*me, *none, 0, 2, 0, 0, 0.0, 0.0, 0.0, 0.0, 10, true, "+", true);
    EXPECT_TRUE(drawn(*none).empty() && drawn(*none).windows.empty());

    // An absent label and a blank one are both invisible, so all four rows count in the warning
    // and no text is drawn.
    for (long i = 1; i <= 4; i++)
        me->rowLabels[i] = i == 1 ? std::optional<std::string>() : std::optional<std::string>(" ");
    auto blank = recordedPicture();
    TableOfReal_drawScatterPlot(*me, *blank, 1, -2, 0, 0, 0.0, 0.0, 0.0, 0.0, 10, true, "+", false);
    EXPECT_TRUE(drawn(*blank).texts.empty());
    ASSERT_EQ(warnings.texts.size(), 1U);
    EXPECT_EQ(warnings.texts[0].find("TableOfReal_drawScatterPlot: 4 from 4 labels are not visible"), 0U);
    // A negative column number turns its axis round, after the automatic limits.
    EXPECT_EQ(drawn(*blank).windows.at(0), (std::vector<float>{1.0F, 4.0F, 16.0F, 1.0F}));
}

TEST_F(TableOfRealPlots, ScatterPlotMatrixScalesEveryColumnToItsCell) {
    auto me = table({{0, 10}, {1, 30}});
    auto single = recordedPicture();
    TableOfReal_drawScatterPlotMatrix(*me, *single, 2, 2, 0.1);
    EXPECT_TRUE(drawn(*single).empty());

    auto g = recordedPicture();
    // The margin is a fraction of each column's own range: column 2 runs from 10 to 30, so 0.25 x
    // 20 = 5 is added at both ends.
    TableOfReal_drawScatterPlotMatrix(*me, *g, 0, 0, 0.25);
    const Drawn matrix = drawn(*g);
    EXPECT_EQ(matrix.lines.size(), 6U);  // two borders and two lines for each of two columns
    EXPECT_EQ(matrix.count("Column 1"), 1);
    EXPECT_EQ(matrix.count("Column 2"), 1);
    // Column 1 spans -0.25..1.25, column 2 5..35: in cell (1, 2), row 2 lies at (1 + 25/30, 1 + 1.25/1.5).
    ASSERT_EQ(matrix.count("r2"), 2);
    bool found = false;
    // r2 appears once in each of the two cells off the diagonal. The condition x > 1 picks the one
    // at about (1.833, 1.833); the other lies at x = 1.25 / 1.5 = 0.833.
    for (const Text &t : matrix.texts)
        if (t.text == "r2" && t.x > 1.0F)
            found = std::fabs(t.x - (1.0 + 25.0 / 30.0)) < 1e-6 && std::fabs(t.y - (1.0 + 1.25 / 1.5)) < 1e-6;
    EXPECT_TRUE(found);
}

TEST_F(TableOfRealPlots, BiplotsShareTheSingularValuesBetweenRowsAndColumns) {
    // Centred already, XᵀX = diag (2, 8): d = (√8, √2), the first singular vector along column 2.
    auto me = table({{1, 0}, {-1, 0}, {0, 2}, {0, -2}});
    me->columnLabels[1] = "x";
    me->columnLabels[2] = "y";
    // The sign of a singular vector is arbitrary, so only absolute values are compared. A text
    // that was not drawn gives -1, which no absolute value can equal, so its check fails.
    auto position = [](const Drawn &picture, std::string_view text) {
        for (const Text &t : picture.texts)
            if (t.text == text)
                return std::pair{std::fabs(t.x), std::fabs(t.y)};
        return std::pair{-1.0F, -1.0F};
    };
    auto rows = recordedPicture();
    // The 1.0 gives the singular values wholly to the rows: r3 = (0, 2) lands at distance 2 on the
    // first axis and y keeps length 1. With 0.0 below, the columns take them: y gets √8 and r3
    // shrinks to 2 / √8 = 1 / √2.
    ASSERT_TRUE(TableOfReal_drawBiplot(*me, *rows, 0.0, 0.0, 0.0, 0.0, 1.0, 10, false));
    const Drawn withRows = drawn(*rows);
    EXPECT_NEAR(position(withRows, "r3").first, 2.0, 1e-6);  // the row points are the scores X v
    EXPECT_NEAR(position(withRows, "r1").second, 1.0, 1e-6);
    EXPECT_NEAR(position(withRows, "y").first, 1.0, 1e-6);
    auto columns = recordedPicture();
    ASSERT_TRUE(TableOfReal_drawBiplot(*me, *columns, 0.0, 0.0, 0.0, 0.0, 0.0, 10, false));
    const Drawn withColumns = drawn(*columns);
    EXPECT_NEAR(position(withColumns, "y").first, std::sqrt(8.0), 1e-6);
    EXPECT_NEAR(position(withColumns, "x").second, std::sqrt(2.0), 1e-6);
    EXPECT_NEAR(position(withColumns, "r3").first, 1.0 / std::sqrt(2.0), 1e-6);
    EXPECT_TRUE(warnings.texts.empty());

    auto oneColumn = table({{1}, {2}, {4}});
    auto g = recordedPicture();
    // A single column is not an error: the call succeeds, draws nothing and warns. The undefined
    // cell tested after it makes the call fail with an error instead.
    ASSERT_TRUE(TableOfReal_drawBiplot(*oneColumn, *g, 0.0, 0.0, 0.0, 0.0, 0.5, 10, true));
    EXPECT_TRUE(drawn(*g).empty());
    ASSERT_EQ(warnings.texts.size(), 1U);
    EXPECT_EQ(warnings.texts[0],
              "TableOfReal_drawBiplot: There must be at least two (independent) columns in the table.");
    me->data[1][1] = NUMundefined;
    EXPECT_FALSE(TableOfReal_drawBiplot(*me, *g, 0.0, 0.0, 0.0, 0.0, 0.5, 10, true));
    EXPECT_FALSE(takeError().empty());
}

TEST_F(TableOfRealPlots, ConfusionsAreDrawnWithArrowsAboveTheLowerPercentage) {
    auto me = Confusion_create(3, 3);
    const char *labels[] = {"a", "b", "c"};
    // Row a: 8 right, 1 b (10 %), 1 c (10 %); row b: 9 right, 1 a (10 %); row c: 19 right, 1 a (5 %).
    const double counts[3][3] = {{8, 1, 1}, {1, 9, 0}, {1, 0, 19}};
    for (long i = 1; i <= 3; i++) {
        me->rowLabels[i] = me->columnLabels[i] = labels[i - 1];
        for (long j = 1; j <= 3; j++)
            me->data[i][j] = counts[i - 1][j - 1];
    }
    auto positions = Matrix_createSimple(3, 2);
    positions->z[2][1] = 1.0F;
    positions->z[3][1] = 0.5F;
    positions->z[3][2] = 1.0F;
    // Cells of 0 get no arrow, which leaves four confusions at a limit of 0. A confusion equal to
    // the limit is still drawn: at 10 the three of 10 % stay and the one of 5 % goes, and at 11
    // none is left.
    for (const auto &[lower, arrows] : {std::pair{0.0, 4UL}, std::pair{10.0, 3UL}, std::pair{11.0, 0UL}}) {
        auto g = recordedPicture();
        ASSERT_TRUE(Confusion_Matrix_draw(*me, *positions, *g, 0, lower, 0.0, 0.0, 0.0, 0.0, false));
        const Drawn picture1 = drawn(*g);
        EXPECT_EQ(picture1.polylines.size(), arrows) << lower;
        ASSERT_EQ(picture1.circles.size(), 3U);
        // Row a is right in 8 of its 10 cases, so its radius is 0.08.
        EXPECT_NEAR(picture1.circles[0][2], 0.1 * 0.8, 1e-6);  // rmax = 1/10 times the fraction correct
    }
    auto onlyB = recordedPicture();
    // The 2 selects row b, where 0 took all rows. Its one confusion is with a, so a single circle
    // and a single arrow remain.
    ASSERT_TRUE(Confusion_Matrix_draw(*me, *positions, *onlyB, 2, 0.0, 0.0, 0.0, 0.0, 0.0, false));
    EXPECT_EQ(drawn(*onlyB).circles.size(), 1U);
    EXPECT_EQ(drawn(*onlyB).polylines.size(), 1U);

    // Every response needs a position of two coordinates.
    auto g = recordedPicture();
    auto oneCoordinate = Matrix_createSimple(3, 1);
    EXPECT_FALSE(Confusion_Matrix_draw(*me, *oneCoordinate, *g, 0, 0.0, 0.0, 0.0, 0.0, 0.0, false));
    EXPECT_NE(takeError().find("two columns"), std::string::npos);
    auto wide = Confusion_create(3, 4);
    EXPECT_FALSE(Confusion_Matrix_draw(*wide, *positions, *g, 0, 0.0, 0.0, 0.0, 0.0, 0.0, false));
    EXPECT_NE(takeError().find("square"), std::string::npos);
    auto fewer = Matrix_createSimple(2, 2);
    EXPECT_FALSE(Confusion_Matrix_draw(*me, *fewer, *g, 0, 0.0, 0.0, 0.0, 0.0, 0.0, false));
    EXPECT_EQ(takeError(), "Confusion_Matrix_draw: number of positions.\n");
    // The three refused calls shared this picture, so it also shows that the checks come before
    // any drawing.
    EXPECT_TRUE(drawn(*g).empty());
}

}  // namespace
