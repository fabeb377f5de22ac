/*
 * Defines the name tables of three two-valued types and turns a name back into its value, which is
 * its index in the table.
 */
#include "sys/Enumeration.h"

#include "sys/melder/Error.h"

#include <string>

namespace {

constexpr const char *booleanNames[] = {"false", "true"};
constexpr const char *existenceNames[] = {"absent", "exists"};
constexpr const char *questionNames[] = {"no", "yes"};

}  // namespace

const Enumeration ascio_Boolean{"ascio_Boolean", booleanNames};
const Enumeration ascio_Existence{"ascio_Existence", existenceNames};
const Enumeration ascio_Question{"ascio_Question", questionNames};

int Enumeration_search(const Enumeration &me, std::string_view name) {
    // The match is exact, and the first of equal names wins. In `ascio_Question`, "yes" gives 1,
    // but "Yes" gives the message and -1.
    for (size_t value = 0; value < me.names.size(); ++value)
        if (me.names[value] == name)
            return static_cast<int>(value);
    const std::string text(name);
    Melder_error("(_enum_search:) \"{}\" is not a value of enumerated type \"{}\".", text, me.typeName);
    return -1;
}
