/*
 * Checks permutations and class indices on inputs small enough to work out by hand. The fixture's
 * helpers copy 0-based vectors into the library's 1-based arrays and turn a permutation back into
 * a vector, so that whole orders can be compared at once. Tests that draw at random set the seed
 * first, which makes their draws repeatable. A refused call gives a null or false result, and its
 * message is then fetched with takeError.
 */
#include "StatsTest.h"

#include "stats/classification/Index.h"
#include "sys/num/Random.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

class PermutationTest : public StatsTest {
protected:
    // The values are copied without a check, so the caller must pass each of 1 to n once if a
    // valid permutation is wanted.
    static Owned<Permutation> of(std::vector<long> values) {
        auto me = Permutation_create(static_cast<long>(values.size()));
        for (long i = 1; i <= me->numberOfElements; i++)
            me->p[i] = values[static_cast<size_t>(i - 1)];
        return me;
    }
    static std::vector<long> values(const Permutation &me) { return {me.p.begin(), me.p.end()}; }
    /// A StringsIndex of the labels, whose classes are the distinct labels in order of appearance.
    static Owned<StringsIndex> indexOf(std::vector<std::string> labels) {
        auto me = StringsIndex_create(static_cast<long>(labels.size()));
        for (long i = 1; i <= me->numberOfElements; i++) {
            const std::string &label = labels[static_cast<size_t>(i - 1)];
            // A label that is not yet in the list gives 0, so it is appended only at its first
            // appearance. The labels a, b, a, c, b give the classes a, b, c and the class numbers
            // 1, 2, 1, 3, 2.
            if (!OrderedOfString_indexOfItem_c(*me->classes, label))
                OrderedOfString_append(*me->classes, label);
            me->classOfElement[i] = OrderedOfString_indexOfItem_c(*me->classes, label);
        }
        return me;
    }
};

TEST_F(PermutationTest, EveryOrderIsEquallyLikely) {
    NUMrandom_initWithSeed(20);
    std::map<std::vector<long>, long> counts;
    auto identity = Permutation_create(3);
    // The range 0, 0 stands for the whole permutation. The identity is not changed by a draw, so
    // each draw starts from the same order.
    for (int draw = 0; draw < 60000; draw++)
        counts[values(*Permutation_permuteRandomly(*identity, 0, 0))]++;
    // An order that never came up has no entry in the map, and the loop below would not miss it.
    ASSERT_EQ(counts.size(), 6u);
    // 60000 draws over 6 orders give 10000 each, with a standard deviation of about 91, so the
    // margin of 500 is more than five deviations wide.
    for (const auto &[order, count] : counts)
        EXPECT_NEAR(count, 10000, 500) << order[0] << order[1] << order[2];
}

TEST_F(PermutationTest, DerivedOrders) {
    auto five = Permutation_create(5);
    // A step of 1 moves every element one place to the right and brings the last one to the front.
    EXPECT_EQ(values(*Permutation_rotate(*five, 0, 0, 1)), (std::vector<long>{5, 1, 2, 3, 4}));
    EXPECT_EQ(values(*Permutation_rotate(*five, 0, 0, -1)), (std::vector<long>{2, 3, 4, 5, 1}));
    EXPECT_EQ(values(*Permutation_rotate(*five, 0, 0, 0)), (std::vector<long>{1, 2, 3, 4, 5}));
    EXPECT_EQ(values(*Permutation_reverse(*Permutation_create(7), 3, 6)), (std::vector<long>{1, 2, 6, 5, 4, 3, 7}));
    // Value 5 stands at place 2, so the inverse has 2 at place 5.
    EXPECT_EQ(values(*Permutation_invert(*of({1, 5, 3, 2, 4}))), (std::vector<long>{1, 4, 3, 5, 2}));
    // Blocks of 3 split the order into 1 2 3 and 4 5 6, from which elements are taken in turn.
    EXPECT_EQ(values(*Permutation_interleave(*Permutation_create(6), 0, 0, 3, 0)),
              (std::vector<long>{1, 4, 2, 5, 3, 6}));
    // The two are each other's inverses, so their product is the identity in either order.
    EXPECT_EQ(values(*Permutations_multiply2(*of({2, 3, 1}), *of({3, 1, 2}))), (std::vector<long>{1, 2, 3}));
    auto swapped = Permutation_create(6);
    // The swap works in place and returns only whether it succeeded.
    ASSERT_TRUE(Permutation_swapBlocks(*swapped, 1, 4, 3));
    EXPECT_EQ(values(*swapped), (std::vector<long>{4, 5, 6, 1, 2, 3}));
}

TEST_F(PermutationTest, BlocksStayTogether) {
    NUMrandom_initWithSeed(3);
    auto blocks = Permutation_permuteBlocksRandomly(*Permutation_create(12), 0, 0, 4, false, false);
    ASSERT_TRUE(blocks);
    for (long k = 0; k < 3; k++) {
        const long first = blocks->p[4 * k + 1];
        // The blocks start at 1, 5 and 9, which all leave 1 after division by 4.
        EXPECT_EQ(first % 4, 1);
        for (long b = 1; b < 4; b++)
            EXPECT_EQ(blocks->p[4 * k + 1 + b], first + b);
    }
    // The loop would accept the same block twice, so the order as a whole is checked too.
    EXPECT_TRUE(Permutation_checkInvariant(*blocks));
}

TEST_F(PermutationTest, RefusalsCarryTheirMessages) {
    auto ten = Permutation_create(10);
    EXPECT_FALSE(Permutation_permuteBlocksRandomly(*ten, 0, 0, 4, true, false));
    EXPECT_EQ(takeError(), "Permutation_permuteBlocksRandomly: It is not possible to fit an integer number of blocks "
                           "in the range.\n(The last block is only of size 2).\n");
    // The range holds place 2 alone, so there is no other element to swap with.
    EXPECT_FALSE(Permutation_swapOneFromRange(*ten, 2, 2, 2, true));
    EXPECT_EQ(takeError(), "Permutation_swapOneFromRange: Impossible to satisfy \"forbid same\" constraint within the "
                           "chosen range.\n");
    // A zero means the whole range only together with another zero; here both bounds fall outside.
    EXPECT_FALSE(Permutation_reverse(*ten, 0, 11));
    EXPECT_EQ(takeError(), "Permutation_reverse: Range must be in [1, 10]\n");
    EXPECT_FALSE(Permutation_rotate(*ten, 6, 3, 1));  // reversed
    takeError();
    EXPECT_FALSE(Permutation_interleave(*ten, 0, 0, 5, 5));
    EXPECT_EQ(takeError(), "Permutation_interleave: Offset must be smaller than blocksize.\n");
    // A block of 4 from place 8 would end at 11, past the last element.
    EXPECT_FALSE(Permutation_swapBlocks(*ten, 8, 1, 4));
    EXPECT_NE(takeError(), "");
    EXPECT_FALSE(Permutations_multiply2(*ten, *Permutation_create(3)));
    EXPECT_EQ(takeError(), "To apply a number of permutations they all must have the same number of elements.\n");
    // The lookups answer an argument outside 1 to 10 with -1.
    EXPECT_EQ(Permutation_getValueAtIndex(*ten, 11), -1);
    EXPECT_EQ(Permutation_getIndexAtValue(*ten, 0), -1);
}

TEST_F(PermutationTest, FilesAreCheckedAsIndicesInEveryForm) {
    auto me = of({2, 3, 1});
    for (auto &[copy, error] : roundTrips(*me)) {
        ASSERT_TRUE(copy) << error;
        EXPECT_EQ(values(*copy), (std::vector<long>{2, 3, 1}));
    }
    me->p[3] = 2;  // (2, 3, 2): not a permutation
    for (auto &[copy, error] : roundTrips(*me)) {
        EXPECT_FALSE(copy);
        EXPECT_NE(error.find("All values must be unique and in the [1, 3] range."), std::string::npos) << error;
    }
    // Here the values are unique but 4 is out of range, whereas the case above was in range with a
    // duplicate.
    me->p[3] = 4;
    for (auto &[copy, error] : roundTrips(*me)) {
        EXPECT_FALSE(copy);
        EXPECT_NE(error, "");
    }
}

TEST_F(PermutationTest, AnIndexGroupsItsElementsByClass) {
    auto index = indexOf({"a", "b", "a", "c", "b"});
    for (bool permuteWithinClasses : {false, true}) {
        NUMrandom_initWithSeed(permuteWithinClasses ? 7 : 8);
        // The set absorbs repeats, so after 50 draws it holds exactly the three classes, unless
        // some draw split one of them.
        std::set<std::vector<long>> blocks;
        for (int draw = 0; draw < 50; draw++) {
            auto p = Index_to_Permutation(*index, permuteWithinClasses);
            ASSERT_TRUE(p && Permutation_checkInvariant(*p));
            // Cut the order where the class changes; each block, sorted, is one class's elements.
            std::vector<long> block;
            for (long i = 1; i <= 5; i++) {
                block.push_back(p->p[i]);
                // The test for the last element comes first, so that p[6] is never read.
                if (i == 5 || index->classOfElement[p->p[i + 1]] != index->classOfElement[p->p[i]]) {
                    // Must be looked at before the sort below, which would hide the order that was
                    // drawn.
                    if (!permuteWithinClasses) {
                        EXPECT_TRUE(std::is_sorted(block.begin(), block.end()));
                    }
                    std::sort(block.begin(), block.end());
                    blocks.insert(block);
                    block.clear();
                }
            }
        }
        EXPECT_EQ(blocks, (std::set<std::vector<long>>{{1, 3}, {2, 5}, {4}}));
    }
    auto strings = StringsIndex_to_Strings(*index);
    ASSERT_TRUE(strings);
    EXPECT_EQ(strings->strings[4], "c");
    EXPECT_EQ(StringsIndex_getClassIndex(*index, "b"), 2);
    // 0 is no valid class number and so can stand for an unknown label.
    EXPECT_EQ(StringsIndex_getClassIndex(*index, "d"), 0);
}

TEST_F(PermutationTest, IndexPartsAndFiles) {
    auto index = indexOf({"a", "b", "a", "c", "b"});
    // An upper bound of 0 means up to the last element, so elements 2 to 5 remain.
    auto part = Index_extractPart(*index, 2, 0);
    ASSERT_TRUE(part);
    EXPECT_EQ(std::vector<long>(part->classOfElement.begin(), part->classOfElement.end()),
              (std::vector<long>{2, 1, 3, 2}));
    EXPECT_EQ(part->numberOfClasses(), 3);
    for (auto [from, to] : {std::pair{0L, 6L}, {4L, 3L}, {-1L, 2L}}) {
        EXPECT_FALSE(Index_extractPart(*index, from, to));
        EXPECT_EQ(takeError(), "Index_extractPart: range should be in interval [1,5].\n");
    }
    for (auto &[copy, error] : roundTrips(*index)) {
        ASSERT_TRUE(copy) << error;
        EXPECT_TRUE(Data_equal(*copy, *index));
        // The string_view makes this a comparison of text and not of pointers.
        EXPECT_EQ(copy->classRecord().className, std::string_view("StringsIndex"));
    }
    index->classOfElement[5] = 4;  // a class that the list does not have
    for (auto &[copy, error] : roundTrips(*index)) {
        EXPECT_FALSE(copy);
        EXPECT_NE(error.find("should be in the range [1, 3]"), std::string::npos) << error;
    }
}

}  // namespace
