#include "graphics/Play.h"

#include "graphics/Primitives.h"
#include "graphics/Recording.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

static std::string theShownError;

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
    Melder_setErrorProcedure([](const std::string &stack) { theShownError = stack; });
    Graphics_play(*me, *thee);
    Melder_setErrorProcedure(nullptr);
    EXPECT_EQ(thee->record.size(), 6u);
    EXPECT_NE(theShownError.find("Graphics_play: unknown opcode (157)."), std::string::npos);

    thee->record.clear();
    me->record = {126.0f, 1.0f, 99.0f, 106.0f, 3.0f, 5.0f, 0.0f, 0.0f};  // a colour that does not exist; a bad count
    Melder_setErrorProcedure([](const std::string &) {});
    Graphics_play(*me, *thee);
    Melder_setErrorProcedure(nullptr);
    EXPECT_EQ(thee->record, (Graphics_Record{126.0f, 1.0f, 0.0f}));
}
