/*
 * Checks the sorting, ranking and quantile routines on small inputs whose right order is known or
 * comes from std::sort. One array full of ties goes through the plain sorts, the sorts that carry
 * a companion array and the index sort, for each length from 0 to 40. The other tests use mostly
 * short literal inputs with literal answers. The Array type counts from 1, while the standard
 * vectors beside it count from 0.
 */
#include "sys/num/Sorting.h"

#include "sys/num/Quantiles.h"
#include "sys/num/Ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

/// Values with many ties, so that every sort meets equal elements.
Array<double> randomValues(long n, unsigned seed) {
    std::mt19937 generator(seed);
    std::uniform_int_distribution<int> digit(0, 5);
    Array<double> a(n);
    // A digit from 0 to 5 less 2.5 gives one of six values, -2.5 up to 2.5, so an array of more
    // than six elements must contain ties.
    for (double &value : a)
        value = digit(generator) - 2.5;
    return a;
}

}  // namespace

TEST(Sorting, SortsEveryLengthAcrossTheChangeToHeapsort) {
    for (long n = 0; n <= 40; ++n) {
        // The length doubles as the seed, so a failure at some length comes back with the same
        // data.
        const Array<double> original = randomValues(n, static_cast<unsigned>(n));
        std::vector<double> expected(original.begin(), original.end());
        std::sort(expected.begin(), expected.end());

        Array<double> a = original;
        NUMsort_d(a);
        EXPECT_TRUE(std::equal(a.begin(), a.end(), expected.begin())) << n;

        Array<long> whole(n);
        // Doubling these halves gives the odd integers from -5 to 5 exactly, so the cast drops
        // nothing.
        for (long i = 1; i <= n; ++i)
            whole[i] = static_cast<long>(original[i] * 2.0);
        NUMsort_l(whole);
        EXPECT_TRUE(std::is_sorted(whole.begin(), whole.end())) << n;

        // The companions move with their values.
        Array<double> values = original, companions(n);
        Array<long> positions(n);
        for (long i = 1; i <= n; ++i)
            positions[i] = i, companions[i] = 10.0 * original[i];
        NUMsort2_dl(values, positions);
        Array<double> doubled = original;
        NUMsort2_dd(doubled, companions);
        EXPECT_TRUE(std::equal(values.begin(), values.end(), expected.begin())) << n;
        EXPECT_TRUE(std::equal(doubled.begin(), doubled.end(), expected.begin())) << n;
        // Among ties, a position listed twice could still point at the right value. Comparing the
        // sorted positions with 1 to n shows that none is lost or repeated.
        std::vector<long> seen(positions.begin(), positions.end());
        std::sort(seen.begin(), seen.end());
        for (long i = 1; i <= n; ++i) {
            EXPECT_EQ(original[positions[i]], values[i]) << n;
            EXPECT_EQ(companions[i], 10.0 * doubled[i]) << n;
            EXPECT_EQ(seen[i - 1], i);
        }

        Array<long> index(n);
        NUMindexSort_d(original, index);
        // Only the values are compared, because equal elements may stand in the index in either
        // order.
        for (long i = 2; i <= n; ++i)
            EXPECT_LE(original[index[i - 1]], original[index[i]]) << n;
        std::vector<long> indices(index.begin(), index.end());
        std::sort(indices.begin(), indices.end());
        for (long i = 1; i <= n; ++i)
            EXPECT_EQ(indices[i - 1], i);
    }
}

TEST(Sorting, IndexesWithFullPrecisionAndTextsWithEmptyFirst) {
    Array<long> index(3);
    // The last two values differ by 1e-10, which single precision cannot hold next to 1.
    NUMindexSort_d(Array<double>::of({3.0, 1.0000000002, 1.0000000001}), index);
    EXPECT_EQ(index, Array<long>::of({3, 2, 1}));

    NUMindexSort_str(Array<OptionalText>::of({"b", "", "a"}), index);
    EXPECT_EQ(index, Array<long>::of({2, 3, 1}));

    Array<OptionalText> many(20);
    // Elements 4, 8, 12, 16 and 20 stay absent, and some letters repeat: elements 1 and 14 both
    // get 'h'.
    for (long i = 1; i <= 20; ++i)
        if (i % 4 != 0)
            many[i] = std::string(1, static_cast<char>('a' + (i * 7) % 13));
    Array<long> manyIndex(20);
    NUMindexSort_str(many, manyIndex);
    for (long i = 2; i <= 20; ++i)
        EXPECT_LE(NUMstring_compare(many[manyIndex[i - 1]], many[manyIndex[i]]), 0);
}

TEST(Sorting, ComparesTextsWithAbsentAndEmptyAlike) {
    EXPECT_EQ(NUMstring_compare(std::nullopt, ""), 0);
    EXPECT_EQ(NUMstring_compare("", std::nullopt), 0);
    EXPECT_EQ(NUMstring_compare("", "a"), -1);
    EXPECT_EQ(NUMstring_compare("a", std::nullopt), 1);
    EXPECT_LT(NUMstring_compare("a", "b"), 0);
    EXPECT_GT(NUMstring_compare("\xE9", "z"), 0);  // bytes compare as unsigned, as strcmp
}

TEST(Sorting, SortsTextsByBytesAndObjectsByTheirComparison) {
    // Upper case sorts before lower case ('A' is 65, 'a' is 97), and the byte E9 sorts after all
    // ASCII letters.
    Array<std::string> texts = Array<std::string>::of({"pear", "Apple", "apple", "", "\xE9t\xE9", "banana", "pear"});
    NUMsort_str(texts);
    EXPECT_EQ(texts, Array<std::string>::of({"", "Apple", "apple", "banana", "pear", "pear", "\xE9t\xE9"}));

    struct Point {
        double time;
    } points[5] = {{0.5}, {0.1}, {0.3}, {0.2}, {0.4}};
    Array<Point *> pointers(5);
    for (long i = 1; i <= 5; ++i)
        pointers[i] = &points[i - 1];
    // The times differ by less than 1, so their difference cut to an int would be 0 for each pair.
    // The two comparisons give -1, 0 or 1 instead.
    NUMsort_objects(pointers.view(),
                    [](const Point *x, const Point *y) { return (x->time > y->time) - (x->time < y->time); });
    const int ascending[] = {1, 3, 2, 4, 0};
    for (long i = 1; i <= 5; ++i)
        EXPECT_EQ(pointers[i], &points[ascending[i - 1]]);
}

TEST(Ranks, ShareTheMeanRankAmongTies) {
    // The two 2.0s take up ranks 2 and 3, so both get 2.5, and the next value still gets rank 4.
    Array<double> a = Array<double>::of({1.0, 2.0, 2.0, 3.0});
    NUMrank_d(a);
    EXPECT_EQ(a, Array<double>::of({1.0, 2.5, 2.5, 4.0}));
    a = Array<double>::of({5.0, 5.0, 5.0});
    NUMrank_d(a);
    EXPECT_EQ(a, Array<double>::of({2.0, 2.0, 2.0}));
    a = Array<double>::of({7.0});
    NUMrank_d(a);
    EXPECT_EQ(a[1], 1.0);

    // Rows 1 to 4 of columns 1 and 2 are ranked, each column by itself; column 3 lies outside the
    // range and must keep its values.
    Array2D<double> m = Array2D<double>::of({{9.0, 0.3, 1.0}, {4.0, 0.1, 2.0}, {4.0, 0.2, 3.0}, {-1.0, 0.3, 4.0}});
    ASSERT_TRUE(NUMrankColumns(m, 1, 4, 1, 2));
    EXPECT_EQ(m, Array2D<double>::of({{4.0, 3.5, 1.0}, {2.5, 1.0, 2.0}, {2.5, 2.0, 3.0}, {1.0, 3.5, 4.0}}));
}

TEST(Quantiles, InterpolateAndExtrapolateWithinHalfAValueOfTheEnds) {
    // The answers fit a position of n q + 0.5 among the sorted values: q = 0.25 gives 1.5, halfway
    // between the first two, and q = 0 gives 0.5, half a step before the first.
    const Array<double> a = Array<double>::of({1.0, 2.0, 3.0, 4.0});
    EXPECT_EQ(NUMquantile_d(a, 0.5), 2.5);
    EXPECT_EQ(NUMquantile_d(a, 0.0), 0.5);
    EXPECT_EQ(NUMquantile_d(a, 1.0), 4.5);
    EXPECT_EQ(NUMquantile_d(a, 0.25), 1.5);
    EXPECT_EQ(NUMquantile_d(Array<double>::of({2.0, 2.0, 5.0}), 0.4), 2.0);
    EXPECT_EQ(NUMquantile_d(Array<double>::of({8.0}), 0.9), 8.0);
    EXPECT_EQ(NUMquantile_d(Array<double>(), 0.5), 0.0);
}
