#include "sys/text/NUMstrings.h"

#include "sys/melder/Error.h"

#include <cstdlib>
#include <limits>

bool NUMstring_containsVisible(std::string_view text) {
    for (const char c : text)
        if (c > ' ' && c < 127)
            return true;
    return false;
}

std::string NUMstring_withNumber(std::string_view prefix, long number) {
    return std::string(prefix) + std::to_string(number);
}

void NUMstrings_copyElements(ArrayView<const OptionalText> from, ArrayView<OptionalText> to, long lo, long hi) {
    for (long i = lo; i <= hi; ++i)
        to[i] = from[i];
}

Array<OptionalText> NUMstrings_copy(ArrayView<const OptionalText> from, long lo, long hi) {
    return Array<OptionalText>::copyOf(from.part(lo, hi, lo));
}

void NUMstrings_setSequentialNumbering(ArrayView<OptionalText> strings, long lo, long hi, std::string_view prefix,
                                       long start, long step) {
    for (long i = lo; i <= hi; ++i)
        strings[i] = NUMstring_withNumber(prefix, start + (i - lo) * step);
}

namespace {

long replacementLimit(long maximumNumberOfReplaces) {
    return maximumNumberOfReplaces > 0 ? maximumNumberOfReplaces : std::numeric_limits<long>::max();
}

}  // namespace

std::string NUMstring_replace_literal(std::string_view text, std::string_view search, std::string_view replace,
                                      long maximumNumberOfReplaces, long &numberOfMatches) {
    const long limit = replacementLimit(maximumNumberOfReplaces);
    std::string result;
    numberOfMatches = 0;
    size_t position = 0;
    while (numberOfMatches < limit) {
        const size_t found = text.find(search, position);
        if (found == std::string_view::npos)
            break;
        result += text.substr(position, found - position);
        result += replace;
        ++numberOfMatches;
        position = found + search.size();
        if (search.empty()) {
            if (position == text.size())
                break;
            result += text[position++];
        }
    }
    result += text.substr(position);
    return result;
}

std::string NUMstring_replace_regexp(std::string_view text, RegularExpression &search, std::string_view replace,
                                     long maximumNumberOfReplaces, long &numberOfMatches) {
    const long limit = replacementLimit(maximumNumberOfReplaces);
    std::string result;
    numberOfMatches = 0;
    size_t position = 0;
    while (numberOfMatches < limit) {
        const char previous = position > 0 ? text[position - 1] : '\0';
        if (!ExecRE(search, text.substr(position), false, previous))
            break;
        const auto matchStart = position + static_cast<size_t>(search.start(0));
        const auto matchEnd = position + static_cast<size_t>(search.end(0));
        result += text.substr(position, matchStart - position);
        SubstituteRE(search, replace, result);
        ++numberOfMatches;
        position = matchEnd;
        if (matchEnd == matchStart) {
            if (position == text.size())
                break;
            result += text[position++];
        }
    }
    result += text.substr(position);
    return result;
}

std::optional<Array<OptionalText>> NUMstrings_replace(ArrayView<const OptionalText> strings, std::string_view search,
                                                      std::string_view replace, long maximumNumberOfReplaces,
                                                      long &numberOfMatches, long &numberOfStringMatches,
                                                      bool useRegexp) {
    numberOfMatches = numberOfStringMatches = 0;
    std::unique_ptr<RegularExpression> compiled;
    if (useRegexp) {
        std::string errorText;
        compiled = CompileRE(search, errorText);
        if (!compiled)
            return Melder_error("{}", errorText);
    }
    Array<OptionalText> result(strings.lo(), strings.hi());
    for (long i = strings.lo(); i <= strings.hi(); ++i) {
        if (!strings[i])
            continue;
        long matches = 0;
        result[i] = useRegexp
                        ? NUMstring_replace_regexp(*strings[i], *compiled, replace, maximumNumberOfReplaces, matches)
                        : NUMstring_replace_literal(*strings[i], search, replace, maximumNumberOfReplaces, matches);
        numberOfMatches += matches;
        if (matches > 0)
            ++numberOfStringMatches;
    }
    return result;
}

Array<double> NUMstring_to_numbers(std::string_view text) {
    constexpr std::string_view separators = " ,\t";
    Array<double> numbers;
    numbers.reserve(100);
    size_t position = 0;
    for (;;) {
        const size_t start = text.find_first_not_of(separators, position);
        if (start == std::string_view::npos)
            break;
        const size_t stop = std::min(text.find_first_of(separators, start), text.size());
        const std::string word(text.substr(start, stop - start));
        numbers.append(std::strtod(word.c_str(), nullptr));
        position = stop;
    }
    return numbers;
}

std::string_view NUMstring_skipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && NUMisBlank(text[i]))
        i++;
    return text.substr(i);
}
