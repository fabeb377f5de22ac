/*
 * Graphics_grey is checked here through the polygons it leaves in a recording. One helper records
 * a call, another turns the recording into grey polygons, and the tests then ask which grey ends
 * up at a point or how much area is covered. The later polygon wins at a point, so the order of
 * painting matters as much as the shapes. The last test draws one picture directly and by replay,
 * and compares the pixels and the PostScript text.
 */
#include "graphics/Grey.h"

#include "graphics/GraphicsPostscript.h"
#include "graphics/GraphicsScreen.h"
#include "graphics/Play.h"
#include "graphics/Recording.h"
#include "support/Recorded.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

struct Fill {
    float grey;
    std::vector<float> x, y;
};

/// The polygons painted, with their greys, as recorded.
std::vector<Fill> fills(const Graphics &me) {
    std::vector<Fill> result;
    // The current grey is carried from one record to the next, because a fill record holds only
    // points. A fill that comes before any grey would count as black.
    float grey = 0.0f;
    forEachRecorded(me, [&](int opcode, std::span<const float> arguments) {
        const float *a = arguments.data();
        if (opcode == Graphics_SET_GREY)
            grey = a[0];
        else if (opcode == Graphics_FILL_AREA) {
            // The count comes first, then all x values, then all y values: with a count of 3, x is
            // a[1] to a[3] and y is a[4] to a[6].
            const size_t count = static_cast<size_t>(a[0]);
            result.push_back(
                {grey, std::vector<float>(a + 1, a + 1 + count), std::vector<float>(a + 1 + count, a + 1 + 2 * count)});
        }
    });
    return result;
}

/// Even-odd, by a ray to the right.
bool contains(const Fill &f, double px, double py) {
    bool inside = false;
    // j starts at the last vertex, so the edge that closes the polygon is tested too. An edge
    // counts only if its ends lie on different sides of py. This skips horizontal edges, which
    // would divide by zero, and counts a vertex at exactly py consistently.
    for (size_t i = 0, j = f.x.size() - 1; i < f.x.size(); j = i++)
        if ((f.y[i] > py) != (f.y[j] > py) &&
            px < f.x[j] + (py - f.y[j]) * (f.x[i] - f.x[j]) / (static_cast<double>(f.y[i]) - f.y[j]))
            inside = !inside;
    return inside;
}

/// The grey that the last polygon over the point left there; -1 where none is.
double shade(const std::vector<Fill> &painted, double px, double py) {
    // The search runs from the last polygon back to the first, because nested regions are painted
    // over each other and only the topmost shows.
    for (auto f = painted.rbegin(); f != painted.rend(); ++f)
        if (contains(*f, px, py))
            return f->grey;
    return -1.0;
}

// The shoelace formula; taking the absolute value makes the result independent of the direction in
// which the vertices run. A unit square sums to 2 or -2 and gives 1.
double area(const Fill &f) {
    double sum = 0.0;
    for (size_t i = 0, j = f.x.size() - 1; i < f.x.size(); j = i++)
        sum += static_cast<double>(f.x[j]) * f.y[i] - static_cast<double>(f.x[i]) * f.y[j];
    return std::fabs(sum) / 2.0;
}

// Rows and columns share the range lo to hi, which may start below zero. The values are computed
// as doubles and stored as floats.
Array2D<float> tabulate(long lo, long hi, const std::function<double(long, long)> &f) {
    Array2D<float> z({lo, hi}, {lo, hi});
    for (long row = lo; row <= hi; row++)
        for (long col = lo; col <= hi; col++)
            z[row][col] = static_cast<float>(f(row, col));
    return z;
}

// Columns lo to hi are laid out from x1 to x2, which may be reversed; rows lie at a y equal to
// their own number.
std::vector<Fill> greyRecorded(const Array2D<float> &z, long lo, long hi, double x1, double x2,
                               std::vector<float> borders) {
    auto me = Graphics_create(600);
    me->recording = true;
    Graphics_grey(*me, z, lo, hi, x1, x2, lo, hi, lo, hi,
                  ArrayView<const float>(borders.data(), static_cast<long>(borders.size())));
    // A call that paints nothing leaves the record empty, and n - 3 would then wrap around.
    // Otherwise the last three entries must be a grey record: opcode, argument count, and the
    // value 0.
    if (!me->record.empty()) {
        const size_t n = me->record.size();
        EXPECT_EQ(me->record[n - 3], static_cast<float>(Graphics_SET_GREY));
        EXPECT_EQ(me->record[n - 1], 0.0f) << "the colour is left black";
    }
    return fills(*me);
}

}  // namespace

TEST(Grey, ShadesOfASquareSumChangeOnTheCircles) {
    // x^2 + y^2 on unit grids: 30 by 30 cells, whose circles cross the blocks, and 10 by 10 cells in one block,
    // whose circles are closed and nested
    struct Case {
        long half;
        std::vector<float> radii;
    };
    for (const Case &c : {Case{15, {5.0f, 10.0f, 13.0f}}, Case{5, {2.0f, 3.0f, 4.0f}}}) {
        // The values are squared distances from the centre, so a border of r * r is crossed on the
        // circle of radius r: radius 5 gives border 25.
        const auto z = tabulate(-c.half, c.half, [](long row, long col) { return row * row + col * col; });
        std::vector<float> borders;
        for (float r : c.radii)
            borders.push_back(r * r);
        const auto painted = greyRecorded(z, -c.half, c.half, -c.half, c.half, borders);
        long checked = 0;
        for (double py = -c.half + 0.05; py < c.half; py += 0.23) {
            for (double px = -c.half + 0.05; px < c.half; px += 0.23) {
                const double r = std::hypot(px, py);
                long below = 0;
                bool nearCircle = false;
                // Three borders make four greys in steps of a third. At r = 7 with radii 5, 10 and
                // 13, one radius is below, so the expected grey is 2/3. Points within 0.1 of a
                // circle are left out, because the polygons have straight edges and only
                // approximate it.
                for (float radius : c.radii) {
                    below += radius < r;
                    nearCircle = nearCircle || std::fabs(r - radius) < 0.1;
                }
                if (nearCircle)
                    continue;
                ASSERT_NEAR(shade(painted, px, py), 1.0 - static_cast<double>(below) / 3.0, 1e-6)
                    << c.half << ": " << px << " " << py;
                checked += 1;
            }
        }
        // Makes sure that the skipping near the circles did not leave the loops with almost
        // nothing to check.
        EXPECT_GT(checked, 1000);
    }
}

TEST(Grey, CellsEqualToABorderCloseEveryRegion) {
    // rows 0 0 0 / 1 0 2 / 0 3 0 from the bottom, borders 1 and 2: the left and right middle values equal a border,
    // so two crossings of one border meet at one point of the block's border
    Array2D<float> z(3, 3);
    const float values[3][3] = {{0, 0, 0}, {1, 0, 2}, {0, 3, 0}};
    for (long row = 1; row <= 3; row++)
        for (long col = 1; col <= 3; col++)
            z[row][col] = values[row - 1][col - 1];
    const auto painted = greyRecorded(z, 1, 3, 1.0, 3.0, {1.0f, 2.0f});
    // The block is 2 by 2, so its area is 4. Overlapping regions would raise the sum and gaps
    // would lower it; the probes below check that the greys are also in the right places.
    double total = 0.0;
    for (const Fill &f : painted)
        total += area(f);
    EXPECT_NEAR(total, 4.0, 1e-5) << "the regions along the border tile the block";
    struct Probe {
        double x, y, grey;
    };
    // The greys are 1 below border 1, 0.5 between the borders and 0 above 2. At (2.0, 2.5) the
    // column goes from 0 to 3, so the value is 1.5 and the grey 0.5; at (2.0, 2.9) it is 2.7,
    // hence black. At (1.02, 2.0) it is 0.98, just short of the first border.
    for (const Probe &p : {Probe{1.5, 1.5, 1.0}, Probe{1.02, 2.0, 1.0}, Probe{2.95, 2.0, 0.5}, Probe{2.0, 2.5, 0.5},
                           Probe{2.0, 2.9, 0.0}, Probe{2.9, 2.9, 1.0}, Probe{2.5, 1.2, 1.0}})
        EXPECT_NEAR(shade(painted, p.x, p.y), p.grey, 1e-6) << p.x << " " << p.y;
}

TEST(Grey, FlatRampingAndEmptyMatrices) {
    const auto flat = tabulate(1, 4, [](long, long) { return 5.0; });
    // A matrix of fives lies below both borders here and above both in the next call, so a single
    // polygon over the 3 by 3 square is enough each time.
    auto white = greyRecorded(flat, 1, 4, 1.0, 4.0, {6.0f, 7.0f});
    ASSERT_EQ(white.size(), 1u);
    EXPECT_EQ(white[0].grey, 1.0f);
    EXPECT_NEAR(area(white[0]), 9.0, 1e-6);
    auto black = greyRecorded(flat, 1, 4, 1.0, 4.0, {2.0f, 4.5f});
    ASSERT_EQ(black.size(), 1u);
    EXPECT_EQ(black[0].grey, 0.0f);
    // One row and one column span no cell, so nothing is recorded, not even the final black.
    EXPECT_TRUE(greyRecorded(flat, 2, 2, 1.0, 4.0, {6.0f}).empty());

    // rising along the columns, 24 by 24 values in 3 by 3 blocks (11, 11 and 1 cells), on a reversed x axis:
    // column 1 lies at x = 24
    const auto ramp = tabulate(1, 24, [](long, long col) { return col; });
    const auto painted = greyRecorded(ramp, 1, 24, 24.0, 1.0, {10.5f});
    EXPECT_EQ(painted.size(), 3u * 2u + 6u) << "two halves in the first column of blocks, one grey elsewhere";
    // The column at px is 25 - px, so border 10.5 lies at x = 14.5. The probes 14.3 (column 10.7,
    // black) and 14.7 (column 10.3, white) enclose it closely.
    for (double px : {1.2, 5.0, 14.3, 14.7, 20.0, 23.8})
        for (double py : {1.3, 12.0, 23.5})
            EXPECT_EQ(shade(painted, px, py), 25.0 - px < 10.5 ? 1.0 : 0.0) << px << " " << py;
}

TEST(Grey, ReplayPaintsAsDirectDrawingOnScreenAndInPostScript) {
    // This quadratic form is positive except at the origin, so the contours are tilted ellipses
    // around a single minimum of 0.
    const auto z = tabulate(-15, 15, [](long row, long col) { return row * row + 0.5 * col * col + row * col; });
    const float borders[] = {10.0f, 40.0f, 90.0f, 160.0f};
    const ArrayView<const float> list(borders, 4);
    auto draw = [&](Graphics &g) {
        Graphics_setWindow(g, -15.0, 15.0, -15.0, 15.0);
        Graphics_grey(g, z, -15, 15, -15.0, 15.0, -15, 15, -15.0, 15.0, list);
    };
    auto picture = Graphics_create(600);
    Graphics_startRecording(*picture);
    draw(*picture);
    auto direct = GraphicsScreen_createImage(300, 300, 72), replayed = GraphicsScreen_createImage(300, 300, 72);
    for (Graphics *g : {static_cast<Graphics *>(direct.get()), static_cast<Graphics *>(replayed.get())})
        Graphics_setWsWindow(*g, 0.0, 1.0, 0.0, 1.0);
    draw(*direct);
    Graphics_play(*picture, *replayed);
    long dark = 0;
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 300; x++) {
            ASSERT_EQ(direct->canvas->pixel(x, y), replayed->canvas->pixel(x, y)) << x << " " << y;
            // Counting black pixels shows that something was drawn; two blank images would also be
            // equal.
            dark += direct->canvas->pixel(x, y) == 0;
        }
    EXPECT_GT(dark, 1000);
    EXPECT_EQ(direct->canvas->pixel(150, 150), 0xFFFFFFu) << "the minimum, in the middle, is white";

    TemporaryFolder folder;
    for (const char *name : {"direct.eps", "replayed.eps"}) {
        auto eps = GraphicsPostscript_createEpsFile({folder / name}, 600, 0, 1.0, 5.0, 1.0, 5.0, false, false);
        ASSERT_TRUE(eps);
        Graphics_setViewport(*eps, 1.0, 5.0, 1.0, 5.0);
        if (name[0] == 'd')
            draw(*eps);
        else
            Graphics_play(*picture, *eps);
        ASSERT_TRUE(GraphicsPostscript_close(*eps));
    }
    // The two files may be made in different seconds: their dates are not compared.
    auto withoutDate = [](std::string eps) {
        const size_t date = eps.find("%%CreationDate:");
        if (date != std::string::npos)
            eps.erase(date, eps.find('\n', date) - date);
        return eps;
    };
    const std::string text = readFile(folder / "direct.eps");
    EXPECT_EQ(withoutDate(text), withoutDate(readFile(folder / "replayed.eps")));
    // Four borders give the greys 1, 0.75, 0.5, 0.25 and 0, so the band between the third and
    // fourth border must set 0.25.
    EXPECT_NE(text.find("0.25 setgray"), std::string::npos) << text.substr(0, 2000);
    // Ghostscript has to be available as gs. Its output and errors go to a log, which is searched
    // for "Error" in addition to the check of the exit status.
    const std::string command =
        "gs -q -dNOPAUSE -dBATCH -dSAFER -dEPSCrop -sDEVICE=png16m -r72 -sOutputFile=" + folder / "x.png" + " " +
        folder / "direct.eps" + " >" + folder / "gs.log" + " 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << readFile(folder / "gs.log");
    EXPECT_EQ(readFile(folder / "gs.log").find("Error"), std::string::npos) << readFile(folder / "gs.log");
}
