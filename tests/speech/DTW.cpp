/*
 * Finds paths through small distance matrices and checks their cost, course, queries, file forms
 * and drawing. Matrices are written out by hand, made from two short sequences, or filled at
 * random and compared with a plain dynamic programme. Cells are indexed z[y][x], with prototype
 * frames along y and candidate frames along x, both from 1. A path must be found before it can be
 * queried, swapped, saved or drawn, and a later search on the same object replaces it.
 */
#include "speech/dtw/DTW.h"

#include "SpeechTest.h"

#include "graphics/GraphicsScreen.h"
#include "support/CanvasPixels.h"
#include "support/GuiApplication.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

namespace {

/// A DTW with one-second frames whose distances are the rows given, prototype frames as rows.
Owned<DTW> dtwOf(const std::vector<std::vector<double>> &rows) {
    // At least one row is needed, and all rows must be as long as the first, which alone sets nx.
    const long ny = static_cast<long>(rows.size()), nx = static_cast<long>(rows[0].size());
    auto me = DTW_create(0.0, ny, ny, 1.0, 0.5, 0.0, nx, nx, 1.0, 0.5);
    for (long y = 1; y <= ny; ++y)
        for (long x = 1; x <= nx; ++x)
            me->z[y][x] = static_cast<float>(rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)]);
    return me;
}

/// |a[y] − b[x]|.
Owned<DTW> absoluteDifferences(const std::vector<double> &a, const std::vector<double> &b) {
    std::vector<std::vector<double>> rows;
    for (double ai : a) {
        rows.emplace_back();
        for (double bj : b)
            rows.back().push_back(std::fabs(ai - bj));
    }
    return dtwOf(rows);
}

std::vector<std::pair<long, long>> pathOf(const DTW &me) {
    std::vector<std::pair<long, long>> points;
    // Reads up to pathLength and not to the end of the array, which may have more places than the
    // path uses. Points come out as (x, y), the reverse of the matrix's index order.
    for (long i = 1; i <= me.pathLength; ++i)
        points.emplace_back(me.path[i].x, me.path[i].y);
    return points;
}

struct DTWTest : SpeechTest {};

TEST_F(DTWTest, FindsTheCheapestPathWithDiagonalStepsWeighingTwice) {
    auto ones = dtwOf({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});
    ASSERT_TRUE(DTW_findPath(*ones, true, true, DTW_Slope::none));
    EXPECT_NEAR(ones->weightedDistance, 6.0 / 7.0, 1e-7);  // 1 + 2 + 2 + 1 over nx + ny
    using Path = std::vector<std::pair<long, long>>;
    // Every cell ties; the diagonal wins each, back from the end.
    EXPECT_EQ(pathOf(*ones), (Path{{1, 1}, {2, 1}, {3, 2}, {4, 3}}));

    auto repeated = absoluteDifferences({1, 2, 3}, {1, 2, 2, 3});
    ASSERT_TRUE(DTW_findPath(*repeated, true, true, DTW_Slope::none));
    // The second 2 of the candidate is taken up by a horizontal step in row 2, from (2, 2) to (3,
    // 2), so nothing has to be paid.
    EXPECT_EQ(repeated->weightedDistance, 0.0);
    EXPECT_EQ(pathOf(*repeated), (Path{{1, 1}, {2, 2}, {3, 2}, {4, 3}}));

    // Without matched ends a path may start in any row of the first column and end in the cheapest of the last,
    // the higher of two equal ones.
    auto free = dtwOf({{5, 5, 1}, {1, 0, 5}, {5, 5, 1}});
    ASSERT_TRUE(DTW_findPath(*free, false, false, DTW_Slope::none));
    // Row 2 is the cheapest start (1 against 5). From (2, 2) both corners of the last column cost
    // 2 · 1 by a diagonal step, and the tie goes to row 3.
    EXPECT_EQ(pathOf(*free), (Path{{1, 2}, {2, 2}, {3, 3}}));
    auto single = dtwOf({{3}, {2}, {2}});
    ASSERT_TRUE(DTW_findPath(*single, false, false, DTW_Slope::none));
    // With a single column the start is also the end: rows 2 and 3 tie at distance 2, and the
    // higher one wins.
    EXPECT_EQ(pathOf(*single), (Path{{1, 3}}));

    // A value that names no constraint can only get here through a cast; it is refused with an
    // error.
    EXPECT_FALSE(DTW_findPath(*ones, true, true, static_cast<DTW_Slope>(5)));
    EXPECT_EQ(takeError(), "DTW_findPath: Invalid slope constraint.\n");
}

TEST_F(DTWTest, AgreesWithAPlainDynamicProgrammeOnRandomDistances) {
    for (int trial = 0; trial < 20; ++trial) {
        // Gives 2 to 8 rows and 3 to 13 columns, so there are matrices both wider and higher than
        // square.
        const long ny = 2 + trial % 7, nx = 3 + (trial * 5) % 11;
        std::vector<std::vector<double>> rows(static_cast<size_t>(ny), std::vector<double>(static_cast<size_t>(nx)));
        // Whole numbers make ties frequent, and they are stored exactly as floats, so costs can be
        // compared closely.
        for (auto &row : rows)
            for (double &cell : row)
                cell = std::round(NUMrandomUniform(0.0, 10.0));
        auto me = dtwOf(rows);
        ASSERT_TRUE(DTW_findPath(*me, true, true, DTW_Slope::none));
        // Cost of reaching (x, y) from (1, 1): the cell once, twice after a diagonal step.
        std::vector<std::vector<double>> D(static_cast<size_t>(ny + 1),
                                           std::vector<double>(static_cast<size_t>(nx + 1), 1e300));
        for (long y = 1; y <= ny; ++y)
            for (long x = 1; x <= nx; ++x) {
                const double z = rows[static_cast<size_t>(y - 1)][static_cast<size_t>(x - 1)];
                double &d = D[static_cast<size_t>(y)][static_cast<size_t>(x)];
                // With a matched start, the path may run along the first row but not climb the
                // first column, so the cells above (1, 1) there are out of reach. The border of
                // 1e300 in row 0 and column 0 rules out steps from outside the matrix.
                if (x == 1 && y == 1)
                    d = z;
                else if (x == 1)
                    d = 1e300;
                else
                    d = std::min({D[y - 1][x - 1] + 2 * z, D[y][x - 1] + z, y > 1 ? D[y - 1][x] + z : 1e300});
            }
        // The sum is divided by nx + ny, the total weight of a path when a diagonal step counts
        // for two.
        EXPECT_NEAR(me->weightedDistance, D[ny][nx] / (nx + ny), 1e-6) << "trial " << trial;
        // Adds up the cost along the path itself. Ties allow several cheapest paths, so the cost
        // is compared and not the points.
        double cost = rows[0][0];
        for (long i = 2; i <= me->pathLength; ++i) {
            const DTW_State &a = me->path[i - 1], &b = me->path[i];
            cost +=
                (a.x != b.x && a.y != b.y ? 2 : 1) * rows[static_cast<size_t>(b.y - 1)][static_cast<size_t>(b.x - 1)];
        }
        EXPECT_NEAR(cost, D[ny][nx], 1e-9) << "the path costs what it says";
    }
}

TEST_F(DTWTest, SlopeConstraintsAllowPlainStepsOnlyAfterDiagonalOnes) {
    // A cheap horizontal corridor in row 4 tempts an unconstrained path into many x steps in a row.
    std::vector<std::vector<double>> rows(8, std::vector<double>(16, 5.0));
    for (size_t x = 0; x < 16; ++x)
        rows[3][x] = 0.0;
    // The end cell is free as well, but reaching it from row 4 means leaving the corridor and
    // paying for rows 5 to 7.
    rows[7][15] = 0.0;
    for (int constraint = 1; constraint <= 4; ++constraint) {
        auto me = dtwOf(rows);
        // Keeps warnings quiet while the constrained searches run.
        Melder_warningOff quiet;
        ASSERT_TRUE(DTW_findPath(*me, true, true, static_cast<DTW_Slope>(constraint)));
        // The constraints hold from column 4 and row 4 on; below them a constraint falls back to none.
        long run = 0, longestX = 0;
        for (long k = 2; k <= me->pathLength; ++k) {
            const DTW_State &a = me->path[k - 1], &b = me->path[k];
            // Counts steps in a row that change only x. The count goes on outside the region
            // tested below, so a run that enters it is taken at its full length.
            run = a.y == b.y ? run + 1 : 0;
            if (b.x >= 5 && b.y >= 4)
                longestX = std::max(longestX, run);
        }
        // Constraint 1 is none, and the path stays in the corridor for six steps or more.
        // Constraint 2 allows two horizontal steps in a row, 3 and 4 just one.
        if (constraint == 1)
            EXPECT_GE(longestX, 6);
        else
            EXPECT_LE(longestX, constraint == 2 ? 2 : 1) << "constraint " << constraint;
        EXPECT_EQ(me->path[me->pathLength].x, 16);
        EXPECT_EQ(me->path[me->pathLength].y, 8);
        EXPECT_TRUE(me->isConsistent());
    }
}

TEST_F(DTWTest, FollowsABandAndRefusesWindowsThatCannotReachTheEnd) {
    // Five rows against seven columns: the end lies two frames off the line of equal times, and
    // the repeated 5 makes a path without cost possible.
    auto me = absoluteDifferences({1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 5, 5});
    // A window of 1 s cannot bridge the 2 s between the two ends; the window of 2 s below just
    // does.
    EXPECT_FALSE(DTW_pathFinder_band(*me, {.adjustmentWindowDuration = 1.0}));
    EXPECT_NE(takeError().find("DTW_pathFinder_band: There is a conflict between the chosen parameters."),
              std::string::npos);
    ASSERT_TRUE(DTW_pathFinder_band(*me, {.adjustmentWindowDuration = 2.0}));
    EXPECT_EQ(me->weightedDistance, 0.0);
    EXPECT_EQ(me->path[1].x, 1);
    EXPECT_EQ(me->path[me->pathLength].x, 7);
    // Narrower than the window refused above, yet accepted, because the band is made to include
    // the end point.
    ASSERT_TRUE(DTW_pathFinder_band(*me, {.adjustmentWindowDuration = 0.5, .adjustmentWindowIncludesEnd = true}));
    EXPECT_EQ(me->path[me->pathLength].y, 5);

    auto band = DTW_to_Polygon_band(*me, 0.0, true);
    ASSERT_TRUE(band);
    // Four points for each of the seven columns and one more, a number that does not depend on how
    // the band is clipped.
    EXPECT_EQ(band->numberOfPoints, 4 * 7 + 1);
    auto slopes = DTW_to_Polygon_slopes(*me, 1, 0);  // no constraint: rows 1 to ny + 1 everywhere
    ASSERT_TRUE(slopes);
    EXPECT_EQ(slopes->y[1], 6.0f);  // the top of row 6
    EXPECT_EQ(slopes->y[4 * 7], 0.0f);
    EXPECT_FALSE(DTW_to_Polygon_slopes(*me, 2, -1));
    EXPECT_EQ(takeError(), "DTW_to_Polygon_slopes: the numbers of steps should not be negative.\n");

    // A file may put the rows far from the start of their domain, so that the band misses every one of them.
    for (double y1 : {20.0, 1e300, -1e300}) {
        // The rows span only 0 to 5 s. A row number worked out from ±1e300 does not fit in a long,
        // and converting it unchecked would be undefined, so it must be limited first.
        me->y1 = y1;
        EXPECT_FALSE(DTW_pathFinder_band(*me, {.adjustmentWindowDuration = 2.0})) << y1;
        EXPECT_FALSE(takeError().empty());
        // The polygon is still made, with its usual number of points, even though no row lies in
        // the band.
        auto missed = DTW_to_Polygon_band(*me, 2.0, false);
        ASSERT_TRUE(missed);
        EXPECT_EQ(missed->numberOfPoints, 4 * 7 + 1);
    }
}

TEST_F(DTWTest, AnswersQueriesAlongThePathAndSwapsItsAxes) {
    auto me = absoluteDifferences({1, 2, 3}, {1, 2, 2, 3});
    ASSERT_TRUE(DTW_findPath(*me, true, true, DTW_Slope::none));
    EXPECT_EQ(DTW_getTimeAlongPath(*me, 1.6, true), 1.5);  // candidate frame 2 goes with prototype frame 2
    // A time beyond the candidate's domain of 0 to 4 s comes back unchanged.
    EXPECT_EQ(DTW_getTimeAlongPath(*me, 9.0, true), 9.0);
    // The path (1, 1), (2, 2), (3, 2), (4, 3) has no two diagonal steps in a row and no step in y
    // alone; the results are one more than the number of such steps.
    EXPECT_EQ(DTW_getMaximumConsecutiveSteps(*me, DTW_Step::diagonal), 2);
    EXPECT_EQ(DTW_getMaximumConsecutiveSteps(*me, DTW_Step::y), 1);
    auto swapped = DTW_swapAxes(*me);
    ASSERT_TRUE(swapped);
    EXPECT_EQ(swapped->nx, 3);
    EXPECT_EQ(swapped->z[4][1], me->z[1][4]);
    // Point 3 was (3, 2) and becomes (2, 3); the cells are transposed in the same way, so the path
    // still runs through the same distances.
    EXPECT_EQ(swapped->path[3].x, 2);
    EXPECT_EQ(swapped->path[3].y, 3);
    EXPECT_TRUE(swapped->isConsistent());
}

TEST_F(DTWTest, KeepsItsPathInAllThreeFileFormsAndRefusesDamagedOnes) {
    auto me = absoluteDifferences({1, 2, 3}, {1, 2, 2, 3});
    ASSERT_TRUE(DTW_findPath(*me, true, true, DTW_Slope::none));
    TemporaryFolder folder;
    const MelderFile file{std::filesystem::path(folder.path()) / "path.DTW"};
    using Writer = bool (*)(Data &, const MelderFile &);
    for (Writer write : {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile}) {
        ASSERT_TRUE(write(*me, file));
        auto back = Thing_cast<DTW>(Data_readFromFile(file));
        ASSERT_TRUE(back) << takeError();
        EXPECT_TRUE(Data_equal(*back, *me));
    }
    // A path longer than nx + ny − 1, or one that jumps, is refused.
    for (auto damage :
         {+[](DTW &d) { d.pathLength = 7, d.path = Array<DTW_State>(7); }, +[](DTW &d) { d.path[2].x = 3; }}) {
        // A fresh copy for each kind of damage. With 3 rows and 4 columns a path has at most 6
        // points, so 7 are too many; setting x of point 2 to 3 makes the path leap two columns
        // from (1, 1).
        auto damaged = Data_copy(*me);
        damage(*damaged);
        // Writing accepts the damaged path; the refusal comes from the reader.
        ASSERT_TRUE(Data_writeToShortTextFile(*damaged, file)) << takeError();
        EXPECT_FALSE(Data_readFromFile(file));
        EXPECT_NE(takeError(), "");
    }
}

}  // namespace

namespace {

/// The smallest rectangle around the pixels with ink, left, right, top, bottom; -1s without ink.
std::array<int, 4> inkBox(const Canvas &canvas) {
    std::array<int, 4> box{-1, -1, -1, -1};
    for (int y = 0; y < canvas.height(); y++)
        for (int x = 0; x < canvas.width(); x++)
            if (canvas.pixel(x, y) != 0xFFFFFFu) {
                // Rows are scanned from top to bottom, so the current y is the lowest ink so far
                // and needs no maximum. A negative left edge marks that no ink has been seen yet.
                box = box[0] < 0 ? std::array{x, x, y, y}
                                 : std::array{std::min(box[0], x), std::max(box[1], x), std::min(box[2], y), y};
            }
    return box;
}

}  // namespace

TEST_F(DTWTest, PathAndDistancesDrawnInOneViewportShareTheirBox) {
    // Comes before the first image is made.
    ensureGuiApplication();
    auto me = dtwOf({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}});  // every cell painted black
    ASSERT_TRUE(DTW_findPath(*me, true, true, DTW_Slope::none));
    // A picture of 6 by 4 inches at 72 pixels per inch; its inner box, where the cells go.
    auto picture = [] {
        auto g = GraphicsScreen_createImage(432, 288, 72);
        Graphics_setWsWindow(*g, 0.0, 6.0, 0.0, 4.0);
        Graphics_setViewport(*g, 0.0, 6.0, 0.0, 4.0);
        return g;
    };
    // Draws nothing: it maps the unit square to the inner viewport, so that the corners of that
    // box can be read off in pixels.
    auto reference = picture();
    Graphics_setInnerViewport(*reference);
    Graphics_setWindow(*reference, 0.0, 1.0, 0.0, 1.0);
    const auto low = Graphics_worldToDevice(*reference, 0.0, 0.0), high = Graphics_worldToDevice(*reference, 1.0, 1.0);
    // Device y grows downwards, so the lower corner has the larger y. The box is divided into 4
    // columns and 3 rows.
    const double cellWidth = (high.x - low.x) / 4.0, cellHeight = (low.y - high.y) / 3.0;
    // These two are drawn without garnish and serve twice: for measuring the ink here, and as
    // masks in the comparison below.
    auto plainPaint = picture(), plainPath = picture();
    DTW_paintDistances(*me, *plainPaint, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, false);
    DTW_drawPath(*me, *plainPath, 0.0, 0.0, 0.0, 0.0, false);
    const auto cells = inkBox(*plainPaint->canvas), line = inkBox(*plainPath->canvas);
    EXPECT_NEAR(cells[0], low.x, 1);
    EXPECT_NEAR(cells[1], high.x, 1);
    EXPECT_NEAR(cells[2], high.y, 1);
    EXPECT_NEAR(cells[3], low.y, 1);
    // from the middle of the first cell to the middle of the last
    EXPECT_NEAR(line[0], low.x + cellWidth / 2, 2);
    EXPECT_NEAR(line[1], high.x - cellWidth / 2, 2);
    EXPECT_NEAR(line[2], high.y + cellHeight / 2, 2);
    EXPECT_NEAR(line[3], low.y - cellHeight / 2, 2);
    for (bool garnish : {false, true}) {
        auto paint = picture(), path = picture();
        DTW_paintDistances(*me, *paint, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, garnish);
        DTW_drawPath(*me, *path, 0.0, 0.0, 0.0, 0.0, garnish);
        // Outside the cells and the line, the two garnishes (the inner box and the marks) ink the same pixels.
        const auto painted = pixels(*paint->canvas), drawn = pixels(*path->canvas);
        const auto cellPixels = pixels(*plainPaint->canvas), linePixels = pixels(*plainPath->canvas);
        long differing = 0;
        // Pixels inked by either plain drawing are skipped, since cells and line differ by nature.
        // What remains must match, so a garnish shifted by one pixel would be counted.
        for (size_t i = 0; i < painted.size(); i++)
            if (cellPixels[i] == 0xFFFFFFu && linePixels[i] == 0xFFFFFFu)
                differing += painted[i] != drawn[i];
        EXPECT_EQ(differing, 0) << "garnish " << garnish;
        for (Graphics *g : {static_cast<Graphics *>(paint.get()), static_cast<Graphics *>(path.get())}) {
            // Both drawings work in an inner viewport; had one not restored the outer one, a
            // second drawing in the same picture would land in a smaller box.
            const Graphics_Viewport after = Graphics_getViewport(*g);
            EXPECT_EQ(std::tuple(after.x1, after.x2, after.y1, after.y2), std::tuple(0.0, 6.0, 0.0, 4.0))
                << "the drawing leaves the outer viewport as it found it";
        }
    }
}
