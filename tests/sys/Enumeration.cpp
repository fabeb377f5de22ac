/*
 * Looks up enumeration values by name, where case matters and a failure gives -1 and an error
 * message.
 */
#include "sys/Enumeration.h"

#include "sys/melder/Error.h"

#include <gtest/gtest.h>

namespace {

TEST(Enumeration, ValuesAreFoundByTheirExactNames) {
    Melder_clearError();
    EXPECT_EQ(Enumeration_search(ascio_Boolean, "true"), 1);
    EXPECT_EQ(Enumeration_search(ascio_Boolean, "false"), 0);
    EXPECT_EQ(Enumeration_search(ascio_Existence, "exists"), 1);
    EXPECT_EQ(Enumeration_search(ascio_Question, "no"), 0);
    // Checked before the failing lookup, because 0 is a proper value and must not count as
    // failure.
    EXPECT_FALSE(Melder_hasError());
    EXPECT_EQ(Enumeration_search(ascio_Boolean, "True"), -1);
    EXPECT_EQ(Melder_getError(), "(_enum_search:) \"True\" is not a value of enumerated type \"ascio_Boolean\".\n");
    Melder_clearError();
}

}  // namespace
