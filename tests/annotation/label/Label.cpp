/*
 * Checks the turning of tiers of named segments into a TextGrid, and the comparing, copying and
 * filing of those segments. The helpers segment and tierOf build the input, and the result is
 * compared as a text of intervals made by describe. In the conversion the outer segments are
 * stretched to the ends of the requested domain, which works only if the inner boundaries lie
 * within it. The file test sets up the annotation library before it reads objects back by the
 * class named in the file.
 */
#include "annotation/label/Label.h"

#include "annotation/Startup.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include "annotation/textgrid/Grids.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace {

// Makes one stretch of time. The name may be absent, which is different from being any text, as
// the comparison test below relies on.
Owned<Autosegment> segment(double xmin, double xmax, OptionalText name) {
    auto me = Thing_new<Autosegment>();
    Function_init(*me, xmin, xmax);
    Thing_setName(*me, std::move(name));
    return me;
}

// Takes the segments in any order. The names must be real strings here, since a std::string is
// made from the pointer; a segment without a name has to come from segment itself.
Owned<Tier> tierOf(std::initializer_list<std::tuple<double, double, const char *>> segments) {
    auto me = Thing_new<Tier>();
    for (const auto &[xmin, xmax, name] : segments)
        Collection_addItem(*me, segment(xmin, xmax, std::string(name)));
    return me;
}

TEST(Label, BecomesATextGridStretchedToTheDomain) {
    auto label = Thing_new<Label>();
    Collection_addItem(*label, tierOf({{0.4, 0.9, "b"}, {0.1, 0.4, "a"}}));
    Collection_addItem(*label, tierOf({{0.2, 0.3, "only"}}));
    Collection_addItem(*label, Thing_new<Tier>());
    auto sound = TextGrid_create(0.0, 1.0, "", "");  // any function gives the domain
    Owned<TextGrid> grid = Label_Function_to_TextGrid(*label, *sound);
    ASSERT_EQ(grid->numberOfTiers(), 3);
    // The first start moves from 0.1 to 0 and the last end from 0.9 to 1, while the boundary at
    // 0.4 stays. The segments were added with the later one first and come out in order of time.
    EXPECT_EQ(describe(*grid->intervalTier(1)), "0-0.4:a 0.4-1:b");
    // A single segment is first and last at once, so it covers the whole domain.
    EXPECT_EQ(describe(*grid->intervalTier(2)), "0-1:only");
    // A tier without segments becomes a tier without intervals, not one with an empty interval
    // over the domain.
    EXPECT_EQ(grid->intervalTier(3)->numberOfIntervals(), 0);
    EXPECT_FALSE(grid->tier(1).name);
}

TEST(Label, ADomainThatEndsBeforeTheLastSegmentStartsIsRefused) {
    auto label = Thing_new<Label>();
    Collection_addItem(*label, tierOf({{0.0, 0.5, "a"}, {0.5, 1.5, "b"}, {1.5, 3.0, "c"}}));
    Melder_clearError();
    // Stretched to 0..1, the last interval would run from 1.5 back to 1, and so would the first over 2..3.
    for (const auto &[tmin, tmax] : {std::pair{0.0, 1.0}, std::pair{2.0, 3.0}}) {
        EXPECT_FALSE(Label_to_TextGrid(*label, tmin, tmax)) << tmin;
        EXPECT_TRUE(Melder_hasError());
        Melder_clearError();
    }
    // The end 2.0 lies after the start of the last segment at 1.5, so that segment can be
    // shortened from 3.0 to 2.0.
    EXPECT_EQ(describe(*Label_to_TextGrid(*label, 0.0, 2.0)->intervalTier(1)), "0-0.5:a 0.5-1.5:b 1.5-2:c");
}

TEST(Label, SegmentsCompareAndCopyWithTheirNames) {
    auto a = segment(0, 1, std::string("a")), b = segment(0, 1, std::string("b"));
    EXPECT_FALSE(Data_equal(*a, *b));
    // The times are equal, so the missing name alone makes the difference.
    EXPECT_FALSE(Data_equal(*a, *segment(0, 1, std::nullopt)));
    Owned<Autosegment> copy = Data_copy(*a);
    EXPECT_EQ(copy->name, "a");
    EXPECT_TRUE(Data_equal(*a, *copy));
}

TEST(Label, FilesKeepTheNamesAndRefuseItemsOfOtherClasses) {
    Annotation_initLibrary();
    TemporaryFolder folder;
    auto label = Thing_new<Label>();
    Collection_addItem(*label, tierOf({{0.4, 0.9, "b"}, {0.1, 0.4, "a \"q\""}}));
    // Both forms go to the same path, so the second write replaces the first file and reads back
    // its own contents.
    for (auto write : {Data_writeToTextFile, Data_writeToBinaryFile}) {
        const MelderFile file{folder / "label"};
        ASSERT_TRUE(write(*label, file));
        Owned<Data> back = Data_readFromFile(file);
        ASSERT_TRUE(back) << Melder_getError();
        EXPECT_TRUE(Data_equal(*label, *back));
        // This segment was added second but is item 1, as it starts earlier. Its quotes must
        // survive both forms.
        EXPECT_EQ(static_cast<const Label &>(*back).at<Tier>(1).at<Autosegment>(1).name, "a \"q\"");
    }
    // A Label whose item is a TextGrid, which has a text form of its own, is damaged.
    const MelderFile wrong{folder / "wrong"};
    ASSERT_TRUE(MelderFile_writeText(wrong, "File type = \"ooTextFile\"\nObject class = \"Label\"\nsize = 1\n"
                                            "item []:\nitem [1]:\nclass = \"TextGrid\"\nname = \"x\"\n0 1 <absent>\n"));
    EXPECT_FALSE(Data_readFromFile(wrong));
    EXPECT_TRUE(Melder_hasError());
    Melder_clearError();
}

}  // namespace
