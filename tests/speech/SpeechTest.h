#pragma once

// What the speech tests share: the library's classes readable by name, and a clean error stack around each test.

#include "shell/Actions.h"
#include "speech/Initialiser.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <string>

class SpeechTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (lirbo_getNumberOfActions() == 0)
            lirbo_speech_init(false);
    }
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};
