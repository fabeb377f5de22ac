/*
 * Fills, checks, stores, shuffles and sorts a list of texts, any of which may be absent. The count
 * and the array have to agree, as most loops run to the count: functions that cannot know the
 * number beforehand append first and take the count from the array at the end. An absent text acts
 * as an empty one for lengths, sorting and raw text files, while visitFields passes the optional
 * itself on.
 */
#include "annotation/strings/Strings.h"

#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/Random.h"
#include "sys/text/Longchar.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

constinit const ClassRecord classStrings = ClassRecord::of<Strings, Data>();

void Strings::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.i4("numberOfStrings", numberOfStrings);
    if (v.failed())
        return;
    if (v.isReading()) {
        // One by one, so that a count from a damaged file makes nothing large before its texts are there.
        strings = Array<OptionalText>();
        v.beginGroup({"strings"}, FieldVisitor::Group::vector, numberOfStrings <= 0);
        for (long i = 1; i <= numberOfStrings && !v.failed(); i++) {
            OptionalText text;
            v.text({"strings", i}, text, 2);
            strings.append(std::move(text));
        }
        v.endGroup();
        return;
    }
    // Checked before the group is opened, because the loop indexes the array up to the count.
    if (!v.holds("strings", strings.range(), {1, numberOfStrings}))
        return;
    v.beginGroup({"strings"}, FieldVisitor::Group::vector, numberOfStrings <= 0);
    for (long i = 1; i <= numberOfStrings && !v.failed(); i++)
        v.text({"strings", i}, strings[i], 2);
    v.endGroup();
}

bool Strings::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    if (numberOfStrings < 0)
        return Melder_error("A Strings object cannot have {} strings.", numberOfStrings);
    return true;
}

namespace {

/// The sum of the lengths of all texts (absent texts have length 0).
long Strings_totalLength(const Strings &me) {
    long total = 0;
    for (long i = 1; i <= me.numberOfStrings; i++)
        total += me.strings[i] ? static_cast<long>(me.strings[i]->size()) : 0;
    return total;
}

}  // namespace

void Strings::info() const {
    Melder_information("{} strings\nTotal length {}\nMaximum length {}", numberOfStrings, Strings_totalLength(*this),
                       Strings_maximumLength(*this));
}

Owned<Strings> Strings_create(long numberOfStrings) {
    auto me = Thing_new<Strings>();
    // A negative count is taken as 0, so the list always has a usable size.
    me->numberOfStrings = std::max(numberOfStrings, 0L);
    me->strings = Array<OptionalText>(me->numberOfStrings);
    return me;
}

namespace {

/// Whether a file name fits a pattern in which '*' stands for any run of characters and '?' for one character; every
/// other character, brackets and backslashes included, stands for itself.
bool fitsPattern(std::string_view name, std::string_view pattern) {
    // One pass with a single point of return: on a mismatch the last star takes one more character
    // and matching resumes behind it. For "aab" and "*ab" the star first takes nothing, "a" fits
    // and "b" fails on the second "a"; the star then takes one "a" and the rest fits. Earlier
    // stars need no second try, since the last one can absorb whatever they might have.
    size_t n = 0, p = 0, starAt = std::string_view::npos, nameAtStar = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            n++;
            p++;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            nameAtStar = n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;  // let the last star take one more character
            n = ++nameAtStar;
        } else {
            return false;
        }
    }
    // Stars left over at the end may stand for nothing, so "a" fits "a*".
    while (p < pattern.size() && pattern[p] == '*')
        p++;
    return p == pattern.size();
}

}  // namespace

Owned<Strings> Strings_createAsFileList(std::string_view path) {
    // A path without a wildcard is a folder, all of whose files are wanted.
    std::string folder, pattern;
    if (path.find('*') == std::string_view::npos) {
        folder = std::string(path);
        pattern = "*";
    } else {
        const size_t slash = path.rfind('/');
        folder = slash == std::string_view::npos ? std::string(".") : std::string(path.substr(0, slash + 1));
        pattern = std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
    }
    if (folder.empty())
        folder = ".";
    // With an error code, a folder that cannot be opened is reported through `error` instead of an
    // exception.
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error)
        return Melder_error("Cannot find first file.");
    auto me = Strings_create(0);
    for (const auto &entry : entries) {
        // If the kind of an entry cannot be determined, is_directory gives false and the entry is
        // listed as a file.
        std::error_code ignored;
        if (entry.is_directory(ignored))
            continue;
        const std::string name = entry.path().filename().string();
        if (fitsPattern(name, pattern))
            me->strings.append(name);  // the list grows as far as the folder goes
    }
    if (me->strings.empty())
        return Melder_error("Cannot find first file.");
    // The list was made with count 0 and only the array has grown, so the count has to catch up
    // here.
    me->numberOfStrings = me->strings.size();
    return me;
}

Owned<Strings> Strings_readFromRawTextFile(const MelderFile &file) {
    auto fail = [&]() -> Owned<Strings> {
        return Melder_error("(Strings_readFromRawTextFile:) File {} not read.", MelderFile_messageName(file));
    };
    std::optional<std::string> text = MelderFile_readBytes(file);
    if (!text)
        return fail();
    auto me = Strings_create(0);
    size_t start = 0;
    while (start < text->size()) {
        // A last line without a line end runs to the end of the text.
        const size_t end = std::min(text->find_first_of("\r\n", start), text->size());
        me->strings.append(text->substr(start, end - start));
        // CR LF is skipped as one line end: "a\r\nb" goes from 0 to 3, not to 2, which would add
        // an empty line. The bound is tested before the byte after the CR is read.
        start = end + (end + 1 < text->size() && (*text)[end] == '\r' && (*text)[end + 1] == '\n' ? 2 : 1);
    }
    me->numberOfStrings = me->strings.size();
    return me;
}

// An absent text comes back from such a file as an empty one, and a text that contains a line
// break comes back as several.
bool Strings_writeToRawTextFile(const Strings &me, const MelderFile &file) {
    std::string text;
    for (long i = 1; i <= me.numberOfStrings; i++) {
        if (me.strings[i])
            text += *me.strings[i];
        text += '\n';
    }
    return MelderFile_writeText(file, text);
}

void Strings_randomize(Strings &me) {
    // The range for j includes i itself, so a text may stay where it is; with uniform random
    // integers every order is then equally likely. The last position needs no step, as only one
    // text is left for it.
    for (long i = 1; i < me.numberOfStrings; i++) {
        const long j = NUMrandomInteger(i, me.numberOfStrings);
        std::swap(me.strings[i], me.strings[j]);
    }
}

bool Strings_genericize(Strings &me) {
    for (long i = 1; i <= me.numberOfStrings; i++) {
        OptionalText &text = me.strings[i];
        // The cast matters where plain char is signed: bytes from 128 up would be negative there
        // and fail the comparison.
        if (text &&
            std::any_of(text->begin(), text->end(), [](char c) { return static_cast<unsigned char>(c) >= 127; }))
            text = Longchar_genericize(*text);
    }
    return true;
}

void Strings_sort(Strings &me) {
    // The sort is stable, so absent and empty texts, which compare equal, keep their relative
    // order.
    std::stable_sort(me.strings.begin(), me.strings.end(), [&](const OptionalText &a, const OptionalText &b) {
        const std::string_view x = a ? std::string_view(*a) : std::string_view(),
                               y = b ? std::string_view(*b) : std::string_view();
        // Bytes are compared as unsigned, which puts those above 127 after all ASCII characters on
        // every platform.
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char p, char q) {
            return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
        });
    });
}

// Lengths are in bytes, so a character encoded in two bytes counts twice. An empty list gives 0.
long Strings_maximumLength(const Strings &me) {
    long maximum = 0;
    for (long i = 1; i <= me.numberOfStrings; i++)
        maximum = std::max(maximum, me.strings[i] ? static_cast<long>(me.strings[i]->size()) : 0L);
    return maximum;
}
