/*
 * Checks the conversions between tiers and pulses, tables and sounds on small examples whose
 * results can be worked out by hand. The tests build their input with pulses() and the helpers of
 * Grids.h, run a conversion and compare times, labels or error texts. They have no fixture, so a
 * test that provokes an error clears the stack itself, or the message would still be there at the
 * next check. Labels are matched exactly, case and trailing spaces included, but an absent text
 * counts as an empty one.
 */
#include "annotation/textgrid/TextGridConversions.h"

#include "support/Messages.h"
#include "sys/melder/Error.h"

#include "annotation/textgrid/Grids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies only the first nt times, the ones in use, whatever the length of t.
std::vector<double> timesOf(const PointProcess &me) {
    return std::vector<double>(me.t.begin(), me.t.begin() + me.nt);
}

Owned<PointProcess> pulses(double xmin, double xmax, std::initializer_list<double> times) {
    auto me = PointProcess_create(xmin, xmax, 10);
    for (double t : times)
        EXPECT_TRUE(PointProcess_addPoint(*me, t));
    return me;
}

TEST(TextGridConversions, TheTimesOfItemsWithATextBecomePulses) {
    auto points = pointTier(0, 5, {{1, std::nullopt}, {2, ""}, {3, "a"}, {4, "a "}});
    EXPECT_EQ(timesOf(*TextTier_getPoints(*points, std::string())), (std::vector<double>{1, 2}));
    EXPECT_EQ(timesOf(*TextTier_getPoints(*points, std::nullopt)), (std::vector<double>{1, 2}));
    EXPECT_EQ(timesOf(*TextTier_getPoints(*points, "a")), (std::vector<double>{3}));

    auto tier = intervalTier({{0, 1, "a"}, {1, 2, "A"}, {2, 3, "a "}, {3, 5, "a"}, {5, 6, std::nullopt}});
    EXPECT_EQ(timesOf(*IntervalTier_getStartingPoints(*tier, "a")), (std::vector<double>{0, 3}));
    EXPECT_EQ(timesOf(*IntervalTier_getEndPoints(*tier, "a")), (std::vector<double>{1, 5}));
    // The centres are (0 + 1) / 2 = 0.5 and (3 + 5) / 2 = 4.
    EXPECT_EQ(timesOf(*IntervalTier_getCentrePoints(*tier, "a")), (std::vector<double>{0.5, 4}));
    EXPECT_EQ(timesOf(*IntervalTier_getCentrePoints(*tier, "")), (std::vector<double>{5.5}));
    EXPECT_EQ(IntervalTier_getCentrePoints(*tier, "")->xmax, 6.0);

    auto tones = PointProcess_upto_TextTier(*pulses(0, 1, {0.2, 0.7}), "H");
    ASSERT_EQ(tones->numberOfPoints(), 2);
    EXPECT_EQ(tones->point(2).mark, "H");
}

TEST(TextGridConversions, TheItemsWithALabelBecomeRowsOfATable) {
    auto tier = intervalTier({{0, 1, "a"}, {1, 2.5, std::nullopt}, {2.5, 3, ""}, {3, 5, "a"}});
    Owned<TableOfReal> all = IntervalTier_downto_TableOfReal_any(*tier);
    ASSERT_EQ(all->numberOfRows, 4);
    ASSERT_EQ(all->numberOfColumns, 3);
    EXPECT_EQ(all->columnLabels[3], "Duration");
    EXPECT_EQ(all->rowLabels[2], "");
    EXPECT_EQ(all->data[2][1], 1.0);
    EXPECT_EQ(all->data[2][2], 2.5);
    EXPECT_EQ(all->data[2][3], 1.5);
    Owned<TableOfReal> unlabelled = IntervalTier_downto_TableOfReal(*tier, std::string());
    ASSERT_EQ(unlabelled->numberOfRows, 2);
    EXPECT_EQ(unlabelled->data[2][1], 2.5);
    EXPECT_EQ(IntervalTier_downto_TableOfReal(*tier, "a")->data[2][3], 2.0);
    // Without a match the table would have no rows, which cannot be created, so the conversion
    // fails with the table's own error.
    EXPECT_FALSE(IntervalTier_downto_TableOfReal(*tier, "b"));
    EXPECT_EQ(Melder_getError(), "(TableOfReal_init:) Cannot create cell-less table.\n");
    Melder_clearError();

    Owned<TableOfReal> times = TextTier_downto_TableOfReal(*pointTier(0, 3, {{1, "H"}, {2, "L"}}), "L");
    ASSERT_EQ(times->numberOfRows, 1);
    EXPECT_EQ(times->columnLabels[1], "Time");
    EXPECT_EQ(times->rowLabels[1], "L");
    EXPECT_EQ(times->data[1][1], 2.0);
}

TEST(TextGridConversions, PulsesOnBoundariesMoveToTheirPhaseInTheInterval) {
    auto tier = intervalTier({{0, 1, ""}, {1, 2, ""}, {2, 4, ""}});
    auto times = pulses(0, 4, {1.0, 1.2, 2.0, 4.0});
    // A pulse moves to xmin + phase * (xmax - xmin) of the interval whose start it hits: 1.0 goes
    // to 1.5, and 2.0 to 2 + 0.5 * 2 = 3. The pulse at 1.2 hits no boundary and the one at 4.0 no
    // start, so both vanish.
    EXPECT_EQ(timesOf(*IntervalTier_PointProcess_startToCentre(*tier, *times, 0.5)), (std::vector<double>{1.5, 3}));
    EXPECT_EQ(timesOf(*IntervalTier_PointProcess_startToCentre(*tier, *times, 0.0)), (std::vector<double>{1, 2}));
    // Here the end must be hit, so 1.0 belongs to the first interval and goes to 0.5, and 4.0 now
    // counts too.
    EXPECT_EQ(timesOf(*IntervalTier_PointProcess_endToCentre(*tier, *times, 0.5)), (std::vector<double>{0.5, 1.5, 3}));
    EXPECT_EQ(timesOf(*IntervalTier_PointProcess_endToCentre(*tier, *times, 1.0)), (std::vector<double>{1, 2, 4}));
}

TEST(TextGridConversions, PulsesMakeAVoicedAndUnvoicedTier) {
    // Pulses 0.01 apart, within the limit of 0.02, form one voiced stretch, which reaches half the
    // mean period, 0.005, beyond its first and last pulse: 0.1 to 0.12 gives 0.095 to 0.125. The
    // lone pulse at 0.5 gets 0.495 to 0.505.
    auto grid = PointProcess_to_TextGrid_vuv(*pulses(0, 1, {0.1, 0.11, 0.12, 0.5}), 0.02, 0.01);
    ASSERT_EQ(grid->numberOfTiers(), 1);
    EXPECT_EQ(grid->tier(1).name, "vuv");
    const IntervalTier &vuv = *grid->intervalTier(1);
    EXPECT_EQ(describe(vuv), "0-0.095:U 0.095-0.125:V 0.125-0.495:U 0.495-0.505:V 0.505-1:U");
    EXPECT_DOUBLE_EQ(vuv.interval(2).xmin, 0.095);
    EXPECT_DOUBLE_EQ(vuv.interval(4).xmax, 0.505);
    EXPECT_EQ(describe(*PointProcess_to_TextGrid_vuv(*pulses(0, 1, {}), 0.02, 0.01)->intervalTier(1)), "0-1:U");
    // A mean period of zero or less gives no empty or inverted voiced stretch, and every "U" keeps its place.
    for (double meanPeriod : {0.0, -0.01}) {
        // With a mean period of -0.01 the pulse at 0.2 would give a stretch from 0.205 to 0.195;
        // such stretches are left out.
        auto odd = PointProcess_to_TextGrid_vuv(*pulses(0, 1, {0.2, 0.5, 0.8}), 0.02, meanPeriod);
        EXPECT_TRUE(isGapless(*odd->intervalTier(1))) << meanPeriod << describe(*odd->intervalTier(1));
        for (long i = 1; i <= odd->intervalTier(1)->numberOfIntervals(); ++i)
            EXPECT_EQ(odd->intervalTier(1)->interval(i).text, "U") << meanPeriod;
    }
}

TEST(TextGridConversions, ASoundIsCutIntoTheIntervalsOfATier) {
    Owned<Sound> sound = Sound_createSimple(0.0, 1.0, 100.0);
    for (long i = 1; i <= sound->nx; ++i)
        sound->z[1][i] = static_cast<float>(i);
    Thing_setName(*sound, std::string("s"));
    // The global qualifier is needed because the new variable already hides the helper of the same
    // name in its own initialiser.
    auto grid = ::grid(intervalTier({{0, 0.3, "a"}, {0.3, 0.5, std::nullopt}, {0.5, 0.7, ""}, {0.7, 1, "a"}}),
                       pointTier(0, 1, {}));
    // The last argument decides about the times: with true the second part starts at 0.3, with
    // false, as below, parts start at 0. An absent text gives the name "untitled", an empty one an
    // empty name.
    Owned<Collection> all = TextGrid_Sound_extractAllIntervals(*grid, *sound, 1, true);
    ASSERT_EQ(all->size(), 4);
    EXPECT_EQ(all->at<Sound>(1).name, "a");
    EXPECT_EQ(all->at<Sound>(2).name, "untitled");
    EXPECT_EQ(all->at<Sound>(3).name, "");
    EXPECT_EQ(all->at<Sound>(2).xmin, 0.3);
    // Together the parts hold every sample once.
    long samples = 0;
    for (long i = 1; i <= all->size(); ++i)
        samples += all->at<Sound>(i).nx;
    EXPECT_EQ(samples, sound->nx);

    Owned<Collection> nonempty = TextGrid_Sound_extractNonemptyIntervals(*grid, *sound, 1, false);
    ASSERT_EQ(nonempty->size(), 2);
    EXPECT_EQ(nonempty->at<Sound>(2).xmin, 0.0);
    Owned<Collection> where =
        TextGrid_Sound_extractIntervalsWhere(*grid, *sound, 1, StringCriterion::isEqualTo, "a", true);
    ASSERT_EQ(where->size(), 2);
    // The name joins the sound's name, the text and a count of the matches, so the fourth interval
    // gets number 2.
    EXPECT_EQ(where->at<Sound>(1).name, "s_a_1");
    EXPECT_EQ(where->at<Sound>(2).name, "s_a_2");

    EXPECT_FALSE(TextGrid_Sound_extractAllIntervals(*grid, *sound, 3, true));
    EXPECT_EQ(Melder_getError(), "Tier number 3 out of range 1..2.\n");
    Melder_clearError();
    EXPECT_FALSE(TextGrid_Sound_extractNonemptyIntervals(*grid, *sound, 2, true));
    EXPECT_EQ(Melder_getError(), "Tier 2 is not an interval tier.\n");
    Melder_clearError();

    messages::Collected<messages::Warning> warnings;
    // Finding nothing gives an empty collection and a warning, not a null pointer and an error.
    EXPECT_EQ(TextGrid_Sound_extractIntervalsWhere(*grid, *sound, 1, StringCriterion::startsWith, "b", true)->size(),
              0);
    EXPECT_EQ(warnings.last(), "No label that starts with the text \"b\" was found.");
}

TEST(TextGridConversions, SoundsAreChainedWithATextGridOfTheirNamesOnlyAtOneSamplingFrequency) {
    Owned<Sound> a = Sound_createSimple(0.0, 0.3, 100.0), b = Sound_createSimple(5.0, 5.2, 100.0),
                 c = Sound_createSimple(0.0, 0.1, 200.0);
    Thing_setName(*a, std::string("a"));
    b->z[1][1] = 0.5f;
    const Sound *ab[] = {a.get(), b.get()};
    std::optional<RecoverableChain> chain = Sounds_concatenateRecoverably(ab);
    ASSERT_TRUE(chain);
    // These are 30 samples of a and 20 of b. The value put in b's first sample must turn up at 31,
    // and b's own start at 5.0 plays no part: its label begins at 0.3.
    EXPECT_EQ(chain->sound->nx, 50);
    EXPECT_EQ(chain->sound->z[1][31], 0.5f);
    EXPECT_DOUBLE_EQ(chain->grid->xmax, 0.5);
    EXPECT_EQ(chain->grid->tier(1).name, "labels");
    EXPECT_EQ(describe(*chain->grid->intervalTier(1)), "0-0.3:a 0.3-0.5:");
    const Sound *ac[] = {a.get(), c.get()};
    EXPECT_FALSE(Sounds_concatenateRecoverably(ac));
    EXPECT_EQ(Melder_getError(), "To concatenate sounds, their sampling frequencies must be equal.\n\n"
                                 "You could resample one or more of the sounds before concatenating.\n");
    Melder_clearError();
}

}  // namespace
