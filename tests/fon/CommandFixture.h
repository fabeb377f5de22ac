#pragma once

// Commands run as script lines run them, on an object list that each test fills. A test suite registers its commands
// once in its own `SetUpTestSuite` and calls `silenceMessages` there, which holds until the suite ends.

#include "shell/Actions.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

class CommandFixture : public testing::Test {
protected:
    /// Info and warnings go nowhere: the tests read the Info text and the error stack themselves.
    static void silenceMessages() {
        theQuietInfo.emplace();
        theQuietWarnings.emplace();
    }
    static void TearDownTestSuite() {
        theQuietWarnings.reset();
        theQuietInfo.reset();
    }
    void SetUp() override {
        lirbo_removeAllObjects();
        Melder_clearError();
    }
    void TearDown() override {
        lirbo_removeAllObjects();
        Melder_clearError();
    }

    /// Runs the action of that title on the selection with the arguments; false with the error stack filled.
    bool action(std::string_view title, std::string_view arguments = {}) {
        const std::optional<bool> outcome = lirbo_doAction(title, arguments);
        EXPECT_TRUE(outcome.has_value()) << "no action \"" << title << "\" for this selection";
        return outcome.value_or(false);
    }
    /// Runs the fixed command of that title with the arguments; false with the error stack filled.
    bool menu(std::string_view title, std::string_view arguments = {}) {
        const std::optional<bool> outcome = lirbo_doMenuCommand(title, arguments);
        EXPECT_TRUE(outcome.has_value()) << "no menu command \"" << title << "\"";
        return outcome.value_or(false);
    }
    /// The error stack, emptied.
    static std::string error() { return takeError(); }
    /// Selects exactly these positions.
    void select(std::initializer_list<long> positions) {
        lirbo_deselectAll();
        for (long position : positions)
            lirbo_select(position);
        lirbo_updateButtons();
    }

private:
    static inline std::optional<messages::Silenced<messages::Information>> theQuietInfo;
    static inline std::optional<messages::Silenced<messages::Warning>> theQuietWarnings;
};
