/*
 * Calls the drawing functions for splines, scatter diagrams, saliences and configurations on
 * pictures that record their output, then inspects the records instead of an image. Opcodes are
 * counted and drawn texts collected to see what was drawn, and an empty record shows that nothing
 * was. The tests also tell apart two ways of declining: a warning with a true result, and an error
 * with a false one. Warnings gather in a list over a test, so their number depends on the drawings
 * made before.
 */
#include "StatsTest.h"

#include "graphics/Graphics.h"
#include "graphics/Recording.h"
#include "stats/scaling/ScalingDrawings.h"
#include "support/Messages.h"
#include "support/Recorded.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The base class supplies `warnings`, whose texts the tests read by position or from the end.
class ScalingDrawingsTest : public StatsWarningsTest {
protected:
    /// The number of records of the opcode, and the texts drawn.
    static long count(const Graphics &me, int opcode, std::vector<std::string> *texts = nullptr) {
        long result = 0;
        forEachRecorded(me, [&](int op, std::span<const float> a) {
            if (op == opcode)
                result++;
            if (op == Graphics_TEXT && texts)
                texts->emplace_back(Graphics_recordedText(a));
        });
        return result;
    }
};

TEST_F(ScalingDrawingsTest, SplineBasesHaveOrderPlusInteriorKnotsFunctions) {
    for (SplineType type : {SplineType::M, SplineType::I}) {
        auto g = recordedPicture();
        std::vector<std::string> texts;
        ASSERT_TRUE(drawSplines(*g, 0.0, 1.0, 0.0, 20.0, type, 3, "0.3 0.5 0.6", true));
        // Order 3 plus three interior knots gives 6 functions. The knots number 3 + 3 + 3 = 9: the
        // first three coincide at the left end and the last three at the right, which is why those
        // labels are ranges.
        EXPECT_EQ(count(*g, Graphics_FUNCTION, &texts), 6);
        // Both families number their knots as M-splines do.
        for (const char *label : {"{t__1_..t__3_}", "t__4_", "t__6_", "{t__7_..t__9_}"})
            EXPECT_NE(std::find(texts.begin(), texts.end(), label), texts.end()) << label;
    }
    // Knots at the ends are accepted and dropped.
    auto ends = recordedPicture();
    // Commas, tabs and spaces all separate knots. Of the three given, only 0.5 lies inside the
    // interval, so 3 + 1 = 4 functions remain.
    ASSERT_TRUE(drawSplines(*ends, 0.0, 1.0, 0.0, 20.0, SplineType::M, 3, "0, 0.5,\t1", false));
    EXPECT_EQ(count(*ends, Graphics_FUNCTION), 4);

    auto outside = recordedPicture();
    // A knot outside the interval is a warning and not a failure: the result is true and the
    // picture stays empty. That the list holds exactly one warning also shows that the knots at
    // the ends were dropped silently.
    ASSERT_TRUE(drawSplines(*outside, 0.0, 1.0, 0.0, 20.0, SplineType::M, 3, "0.3 1.5", true));
    EXPECT_TRUE(outside->record.empty());
    ASSERT_EQ(warnings.texts.size(), 1u);
    EXPECT_EQ(warnings.texts[0], "drawSplines: knots must be in interval (0.000000, 1.000000)");

    // A high order is sized to need; a negative one and one beyond any usable picture are refused.
    std::string many;
    // 99 interior knots and order 2 make 101, the number that the warning reports.
    for (int i = 1; i <= 99; i++)
        many += std::to_string(i / 100.0) + " ";
    auto crowded = recordedPicture();
    ASSERT_TRUE(drawSplines(*crowded, 0.0, 1.0, 0.0, 20.0, SplineType::I, 2, many, true));
    EXPECT_TRUE(crowded->record.empty());
    EXPECT_EQ(warnings.texts.back(), "drawSplines: too many knots (101)");
    auto high = recordedPicture();
    ASSERT_TRUE(drawSplines(*high, 0.0, 1.0, 0.0, 20.0, SplineType::M, 150, "", false));
    EXPECT_EQ(count(*high, Graphics_FUNCTION), 150);
    // A negative order is an error and gives false, unlike the crowded case above, which warns and
    // gives true.
    EXPECT_FALSE(drawSplines(*high, 0.0, 1.0, 0.0, 20.0, SplineType::M, -1, "0.5", false));
    EXPECT_EQ(takeError(), "drawSplines: the order must not be negative.\n");
    // An order beyond 32 bits asks for that many knots: refused before any is made.
    auto huge = recordedPicture();
    // 2147483648 is 2^31, one more than a signed 32-bit integer holds. The message repeats it in
    // full, so the order was checked before any narrowing could change it.
    EXPECT_FALSE(drawSplines(*huge, 0.0, 1.0, 0.0, 20.0, SplineType::I, 2147483648, "0.5", false));
    EXPECT_EQ(takeError(), "drawSplines: the order must be at most 200, not 2147483648.\n");
    EXPECT_TRUE(huge->record.empty());
}

TEST_F(ScalingDrawingsTest, ScatterDiagramsNeedPairsAndMatchingTables) {
    auto single = Dissimilarity_create(1);
    auto g = recordedPicture();
    // One point has no pairs, which counts as success without drawing. Different sizes, by
    // contrast, are an error.
    EXPECT_TRUE(Proximity_Distance_drawScatterDiagram(*single, *Distance_create(1), *g, 0, 0, 0, 0, 1, "+", true));
    EXPECT_TRUE(g->record.empty());
    EXPECT_FALSE(Proximity_Distance_drawScatterDiagram(*Dissimilarity_create(3), *Distance_create(4), *g, 0, 0, 0, 0, 1,
                                                       "+", true));
    EXPECT_EQ(takeError(), "Proximity_Distance_drawScatterDiagram: dimensions and labels must be the same.\n");

    // Only the pairs inside the ranges get a mark.
    auto dissimilarity = Dissimilarity_create(3);
    dissimilarity->data = Array2D<double>::of({{0, 0.5, 1.5}, {0.5, 0, 1.8}, {1.5, 1.8, 0}});
    auto distance = Distance_create(3);
    auto all = recordedPicture(), some = recordedPicture();
    ASSERT_TRUE(Proximity_Distance_drawScatterDiagram(*dissimilarity, *distance, *all, 0, 0, 0, 0, 1, "+", false));
    // The first range runs over the dissimilarities: 1.5 and 1.8 lie within 1 to 2, and 0.5 does
    // not. Without garnishing, the marks make the difference in the number of records.
    ASSERT_TRUE(Proximity_Distance_drawScatterDiagram(*dissimilarity, *distance, *some, 1, 2, -1, 1, 1, "+", false));
    EXPECT_GT(all->record.size(), some->record.size());
}

TEST_F(ScalingDrawingsTest, SaliencesAndConfigurationsSkipWhatTheyCannotShow) {
    auto salience = Salience_create(2, 2);
    TableOfReal_setRowLabel(*salience, 1, "a");
    auto g = recordedPicture();
    // The table has two dimensions, so asking for a third draws nothing. The same picture can
    // therefore be used for the valid call that follows.
    Salience_draw(*salience, *g, 1, 3, true);
    EXPECT_TRUE(g->record.empty());
    std::vector<std::string> texts;
    Salience_draw(*salience, *g, 1, 2, true);
    // Two sources give two lines, but just one of them was labelled, so "a" appears once.
    EXPECT_EQ(count(*g, Graphics_LINE, &texts), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "a"), 1);

    auto points = Configuration_create(3, 2);
    // New configurations are labelled with their point numbers; these calls replace them so that
    // only "b" can be seen.
    TableOfReal_setRowLabel(*points, 1, "");
    TableOfReal_setRowLabel(*points, 2, "b");
    TableOfReal_setRowLabel(*points, 3, " ");
    auto drawing = recordedPicture();
    Configuration_draw(*points, *drawing, 1, 2, 0, 0, 0, 0, 12, true, "", false);
    ASSERT_EQ(warnings.texts.size(), 1u);
    EXPECT_EQ(warnings.texts[0], "Configuration_draw: 2 from 3 labels are not visible because they are empty or they "
                                 "contain only spaces or they contain only non-printable characters");
}

}  // namespace
