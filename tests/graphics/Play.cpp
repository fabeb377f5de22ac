#include "graphics/Play.h"

#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Play, ReplayRecordsTheSameOpcodesAndNotIntoItsSource) {
    auto me = Graphics_create(72);
    Graphics_startRecording(*me);
    Graphics_arc(*me, 0, 0, 1, 0, 90);
    Graphics_arc2(*me, 0, 0, 1, 0, 90);
    Graphics_setColour(*me, Graphics_RED);
    auto thee = Graphics_create(72);
    Graphics_startRecording(*thee);
    Graphics_play(*me, *thee);
    EXPECT_EQ(thee->record, me->record);
    const auto before = me->record;
    Graphics_play(*me, *me);
    EXPECT_EQ(me->record, before);
    EXPECT_TRUE(me->recording);
}

TEST(Play, StopsAtAnUnknownOrInconsistentRecord) {
    auto me = Graphics_create(72);
    Graphics_startRecording(*me);
    Graphics_line(*me, 0, 0, 1, 1);
    me->record.insert(me->record.end(), {157.0f, 0.0f});
    Graphics_line(*me, 0, 0, 1, 1);
    auto thee = Graphics_create(72);
    Graphics_startRecording(*thee);
    messages::Collected<messages::Error> shownErrors;  // the first record's, then the second's
    Graphics_play(*me, *thee);
    EXPECT_EQ(thee->record.size(), 6u);
    EXPECT_NE(shownErrors.last().find("Graphics_play: unknown opcode (157)."), std::string::npos);

    thee->record.clear();
    me->record = {126.0f, 1.0f, 99.0f, 106.0f, 3.0f, 5.0f, 0.0f, 0.0f};  // a colour that does not exist; a bad count
    Graphics_play(*me, *thee);
    EXPECT_EQ(thee->record, (Graphics_Record{126.0f, 1.0f, 0.0f}));
}

namespace {
/// A device that keeps the baseline of the last run of text.
struct BaselineDevice : Graphics {
    BaselineDevice() { resolution = 72; }
    int baseline = 0;
    void v_textRun(int, int y, std::span<const Graphics_Char>, double) override { baseline = y; }
};
}  // namespace

TEST(Play, AlignmentCodesOfARecordingPlaceTheTextAsTheyDidAndAreRecordedAgainAsRead) {
    // Picture files keep the codes 0..2 (left, centre, right) and 0..3 (bottom, half, top, baseline); -1 keeps
    // what was there, and a code outside is the default. "Hi" is 9.44 units wide at 10 points, whose unit is 10.
    const struct {
        float horizontal, vertical;
        double dx, dy;  // where the text ends and where its baseline is, from its point
    } cases[] = {
        {0, 0, 2 + 9.44, 4}, {1, 1, 9.44 / 2, -3},   {2, 2, -1, -10},     {2, 3, -1, 0},
        {-1, 2, -1, -10},    {0, -1, 2 + 9.44, -10}, {5, 7, 2 + 9.44, 4}, {-1, -1, -1, -10},
    };
    auto me = Graphics_create(72);  // world = device units here
    Graphics_setWindow(*me, 0, 32767, 0, 32767);
    Graphics_startRecording(*me);
    Graphics_Record &recording = me->record;
    for (const auto &c : cases) {
        recording.clear();
        recording.insert(recording.end(), {Graphics_SET_TEXT_ALIGNMENT, 2.0f, c.horizontal, c.vertical});
        auto thee = std::make_unique<BaselineDevice>();
        Graphics_setWindow(*thee, 0, 32767, 0, 32767);
        Graphics_setTextAlignment(*thee, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::TOP);
        Graphics_startRecording(*thee);
        Graphics_play(*me, *thee);
        Graphics_text(*thee, 100, 100, "Hi");
        EXPECT_NEAR(thee->textX, 100 + c.dx, 1e-4) << c.horizontal << " " << c.vertical;
        EXPECT_NEAR(thee->baseline, 100 + c.dy, 1e-4) << c.horizontal << " " << c.vertical;
        const bool known = c.horizontal <= 2 && c.vertical <= 3;
        EXPECT_EQ(thee->record[2], known ? c.horizontal : 0.0f);
        EXPECT_EQ(thee->record[3], known ? c.vertical : 0.0f);
    }
}

TEST(Play, WidthsBeyondTheRangeOfLinesAreReplayedAtItsLimits) {
    const float infinity = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float width, drawn;
    } cases[] = {{4.5e30f, 1000.0f}, {infinity, 1000.0f}, {3.0f, 3.0f}, {-infinity, 0.0f}, {-1.0f, 0.0f}, {nan, 1.0f}};
    for (const auto &c : cases) {
        auto me = Graphics_create(72);
        me->record = {static_cast<float>(Graphics_SET_LINE_WIDTH), 1.0f, c.width};  // as a picture file may hold it
        auto thee = Graphics_create(600);
        Graphics_startRecording(*thee);
        Graphics_play(*me, *thee);
        EXPECT_EQ(Graphics_getLineWidth(*thee), c.drawn) << c.width;
        EXPECT_EQ(thee->record, (Graphics_Record{static_cast<float>(Graphics_SET_LINE_WIDTH), 1.0f, c.drawn}))
            << c.width;
    }
}
