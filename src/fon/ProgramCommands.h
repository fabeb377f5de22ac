#pragma once

// The program's general help commands in the Help menu of the Objects window, and its hidden self-test.

#include "gui/Command.h"

#include "sys/Enumeration.h"

/// "_", "CheckRandom1009_2009", "TimeRandomFraction", "TimeSort": the tests of "Lirbo test...".
enum class LirboTests { NONE = 0, CHECK_RANDOM_1009_2009 = 1, TIME_RANDOM_FRACTION = 2, TIME_SORT = 3 };
extern const Enumeration LirboTests_names;

/// "Lirbo test...": the test, "arg1" (a count), "arg2" (a size), "arg3" and "arg4" (unused), then `lirbo_test`.
CommandHandle lirbo_testCommand();
