#include "sys/num/TriangleOfRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

/// A matrix row after row, with the number of its columns.
struct Rows {
    long m, n;
    std::vector<double> cells;
    double operator()(long i, long j) const { return cells[static_cast<size_t>(i * n + j)]; }
};

Rows randomRows(long m, long n, unsigned seed) {
    std::mt19937_64 generator(seed);
    std::normal_distribution<double> normal;
    Rows rows{m, n, std::vector<double>(static_cast<size_t>(m * n))};
    for (double &cell : rows.cells)
        cell = normal(generator);
    return rows;
}

std::vector<double> triangleOf(const Rows &rows) {
    NUMtriangleOfRows reduction(rows.n);
    for (long i = 0; i < rows.m; i++)
        std::copy_n(rows.cells.begin() + i * rows.n, rows.n, reduction.nextRow());
    return reduction.triangle();
}

TEST(TriangleOfRows, HasTheCrossProductsOfTheRows) {
    struct Case {
        long m, n;
        long zeroColumn;  // -1: none
    };
    // One row and one column; fewer rows than columns; rows that end inside a block, with many and with few rows a
    // block; a column of zeros, which needs no reflection.
    for (const Case c : {Case{1, 1, -1}, Case{7, 1, -1}, Case{3, 7, -1}, Case{1000, 3, -1}, Case{1000, 50, -1},
                         Case{2000, 130, -1}, Case{500, 6, 1}, Case{4, 6, 0}}) {
        Rows rows = randomRows(c.m, c.n, static_cast<unsigned>(c.m + c.n));
        if (c.zeroColumn >= 0)
            for (long i = 0; i < c.m; i++)
                rows.cells[static_cast<size_t>(i * c.n + c.zeroColumn)] = 0.0;
        const std::vector<double> r = triangleOf(rows);
        ASSERT_EQ(r.size(), static_cast<size_t>(c.n * c.n));
        const auto R = [&](long i, long j) { return r[static_cast<size_t>(i * c.n + j)]; };
        double largest = 0.0;
        for (long j = 0; j < c.n; j++)
            for (long i = 0; i < c.m; i++)
                largest = std::max(largest, rows(i, j) * rows(i, j) * static_cast<double>(c.m));
        for (long j = 0; j < c.n; j++)
            for (long k = 0; k < c.n; k++) {
                if (j > k) {
                    EXPECT_EQ(R(j, k), 0.0);
                }
                double mm = 0.0, rr = 0.0;
                for (long i = 0; i < c.m; i++)
                    mm += rows(i, j) * rows(i, k);
                for (long i = 0; i < c.n; i++)
                    rr += R(i, j) * R(i, k);
                EXPECT_NEAR(rr, mm, 1e-13 * largest) << c.m << " x " << c.n << " [" << j << "][" << k << "]";
            }
    }
}

TEST(TriangleOfRows, KeepsTheSmallSingularValueOfNearlyDependentColumns) {
    // Over N rows the columns a cos (2πi/N) and b sin (2πi/N) are orthogonal with lengths a √(N/2) and b √(N/2);
    // turned by a rotation they stay the singular values. With b = 1e-10 a the cross products would lose b entirely
    // (b² is below the precision of a²); the triangle of a 2 x 2 matrix has them in closed form: σ1 σ2 = |r11 r22|.
    const long N = 20000;
    const double a = 3.0, b = 3e-10, cosine = 0.6, sine = 0.8;
    Rows rows{N, 2, std::vector<double>(static_cast<size_t>(2 * N))};
    for (long i = 0; i < N; i++) {
        const double angle = 2.0 * M_PI * static_cast<double>(i) / N, x = a * std::cos(angle), y = b * std::sin(angle);
        rows.cells[static_cast<size_t>(2 * i)] = cosine * x - sine * y;
        rows.cells[static_cast<size_t>(2 * i + 1)] = sine * x + cosine * y;
    }
    const std::vector<double> r = triangleOf(rows);
    const double sigma1 = std::sqrt(r[0] * r[0] + r[1] * r[1] + r[3] * r[3]), sigma2 = std::fabs(r[0] * r[3]) / sigma1;
    EXPECT_NEAR(sigma1 / (a * std::sqrt(N / 2.0)), 1.0, 1e-14);
    EXPECT_NEAR(sigma2 / (b * std::sqrt(N / 2.0)), 1.0, 1e-5);
}

TEST(TriangleOfRows, ScalesWithTheRowsWithoutUnderflowOrOverflow) {
    // Times a power of two, the triangle scales exactly in exact arithmetic: tiny rows whose squares underflow, huge
    // ones whose squares overflow, and a column of subnormal numbers.
    struct Case {
        long m, n;
        double scale;
    };
    for (const Case c : {Case{300, 4, 0x1p-1000}, Case{300, 4, 0x1p600}, Case{300, 1, 0x1p-1060}}) {
        const Rows rows = randomRows(c.m, c.n, 7);
        Rows scaled = rows;
        for (double &cell : scaled.cells)
            cell *= c.scale;
        Rows representable = scaled;  // what the subnormal cells kept of the rows, at their own scale
        for (double &cell : representable.cells)
            cell /= c.scale;
        const std::vector<double> expected = triangleOf(representable), actual = triangleOf(scaled);
        // A subnormal result is as close as the spacing of subnormal numbers allows.
        const double tolerance = std::max(1e-14 * std::fabs(expected[0]) * c.scale, 0x1p-1074);
        for (size_t k = 0; k < expected.size(); k++)
            EXPECT_NEAR(actual[k], expected[k] * c.scale, tolerance) << c.scale << " " << k;
    }
}

}  // namespace
