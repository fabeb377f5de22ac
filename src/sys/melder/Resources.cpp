/*
 * Keeps a sorted list of preferences, each a key with the address of a variable and two functions
 * that convert it from and to text. Modules fill the list through the `Resources_add` family;
 * `Resources_read` then stores values from the file straight into the variables, and
 * `Resources_write` collects their current values. A key has to be registered before the file is
 * read, because lines with unknown keys are dropped. Both file operations put back the error
 * messages that were there before they failed.
 */
#include "sys/melder/Resources.h"

#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <string_view>
#include <vector>

namespace {

struct Resource {
    std::string key;
    // Untyped, so both functions have to cast it to the very type that was registered; the
    // compiler cannot check this.
    void *variable;
    void (*read)(void *variable, const std::string &text);
    std::string (*write)(const void *variable);
};

/// In key order. Made on first use, because modules may register from their static initialisers.
std::vector<Resource> &registry() {
    static std::vector<Resource> resources;
    return resources;
}

// Gives the first entry whose key is not below the wanted one, which may be the end or another
// key. Callers therefore compare the key before using the entry, or insert at that place to keep
// the order.
std::vector<Resource>::iterator find(const std::string &key) {
    return std::lower_bound(registry().begin(), registry().end(), key,
                            [](const Resource &resource, const std::string &wanted) { return resource.key < wanted; });
}

// `strtol` itself stops at the limits of a long, so overflow needs no test: for an int,
// "99999999999" becomes 2147483647, "12abc" becomes 12 and "abc" becomes 0.
long readInteger(const std::string &text, long minimum, long maximum) {
    return std::clamp(std::strtol(text.c_str(), nullptr, 10), minimum, maximum);
}

}  // namespace

void Resources_add(const std::string &key, void *variable, void (*read)(void *variable, const std::string &text),
                   std::string (*write)(const void *variable)) {
    auto place = find(key);
    if (place != registry().end() && place->key == key)
        return;
    registry().insert(place, Resource{key, variable, read, write});
}

int Resources_readInt(const std::string &text) {
    return int(readInteger(text, INT_MIN, INT_MAX));
}

void Resources_addInt(const std::string &key, int &variable) {
    Resources_add(
        key, &variable, [](void *to, const std::string &text) { *static_cast<int *>(to) = Resources_readInt(text); },
        [](const void *from) { return std::to_string(*static_cast<const int *>(from)); });
}

void Resources_addInt(const std::string &key, bool &variable) {
    Resources_add(
        key, &variable,
        [](void *to, const std::string &text) {
            *static_cast<bool *>(to) = readInteger(text, LONG_MIN, LONG_MAX) != 0;
        },
        [](const void *from) { return std::string(*static_cast<const bool *>(from) ? "1" : "0"); });
}

void Resources_addLong(const std::string &key, long &variable) {
    Resources_add(
        key, &variable,
        [](void *to, const std::string &text) { *static_cast<long *>(to) = readInteger(text, LONG_MIN, LONG_MAX); },
        [](const void *from) { return std::to_string(*static_cast<const long *>(from)); });
}

void Resources_addDouble(const std::string &key, double &variable) {
    Resources_add(
        key, &variable, [](void *to, const std::string &text) { *static_cast<double *>(to) = Melder_atof(text); },
        [](const void *from) { return Melder_double(*static_cast<const double *>(from)); });
}

void Resources_addString(const std::string &key, std::string &variable) {
    Resources_add(
        key, &variable, [](void *to, const std::string &text) { *static_cast<std::string *>(to) = text; },
        [](const void *from) { return *static_cast<const std::string *>(from); });
}

void Resources_read(const MelderFile &file) {
    if (registry().empty())
        return;
    // The earlier messages are set aside so that `Melder_hasError` below tells only about this
    // file; they return whether or not reading succeeds.
    const std::string earlierErrors = Melder_getError();
    Melder_clearError();
    const std::optional<std::string> text = MelderFile_readOwnText(file);
    if (!text && Melder_hasError())
        Melder_flushError();  // a file that another user could have written is shown, and the defaults stay
    Melder_restoreError(earlierErrors);
    if (!text)
        return;
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        // Without the test for `npos`, adding 1 would wrap to 0 and a last line without a newline
        // would be read forever.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // The first ": " separates, so "a: b: c" gives key "a" and value "b: c". A value may
        // contain the separator, but a key may not.
        const size_t separator = line.find(": ");
        if (separator == std::string_view::npos)
            continue;  // an empty or damaged line costs only itself
        const std::string key(line.substr(0, separator));
        auto place = find(key);
        if (place != registry().end() && place->key == key)
            place->read(place->variable, std::string(line.substr(separator + 2)));
    }
}

void Resources_write(const MelderFile &file) {
    if (registry().empty())
        return;
    std::string text;
    // The whole text is ready before the file is touched.
    for (const Resource &resource : registry())
        text += resource.key + ": " + resource.write(resource.variable) + "\n";
    std::string earlierErrors = Melder_getError();
    if (!MelderFile_writeText(file, text, OutputFile::Access::userOnly))
        Melder_restoreError(std::move(earlierErrors));
}
