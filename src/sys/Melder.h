#pragma once

// The services that nearly all code needs: errors, warnings, Info output, progress and number formats.

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/melder/Progress.h"
