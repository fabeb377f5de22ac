/*
 * Draws typed values from a free-form text stream. The field visits near the end call the `texget`
 * methods, which let `find` skip to the first character of the wanted kind of value, gather the
 * rest through `next`, and convert it. Labels are skipped, not compared, so the values must stand
 * in the order in which the fields are visited. A value of the wrong kind fails the reader, after
 * which the value visits return at once and leave their fields alone.
 */
#include "sys/oo/TextReader.h"

#include "sys/Numbers.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include <cstdarg>
#include <cstdlib>
#include <utility>

namespace {

constexpr size_t longestWord = 40;   // characters of a number or an enumerated value
constexpr int deepestNesting = 100;  // objects within objects

bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(int c) {
    return c >= '0' && c <= '9';
}

// The order of this table and the next must follow `Token`, whose value is the index.
const char *tagOf(int token) {
    static const char *const tags[] = {"getInteger", "getUnsigned", "getReal", "getEnum", "getString"};
    return tags[token];
}

const char *wantedOf(int token) {
    static const char *const wanted[] = {"an integer", "an unsigned integer", "a real number", "an enumerated value",
                                         "a string"};
    return wanted[token];
}

/// The values that an integer field of this type has in a binary file.
std::pair<long, long> rangeOf(FieldType type) {
    // The pair needs a `long` wider than 32 bits to hold the `ulong` limit. Types without a case,
    // `long_` among them, get the signed 4-byte range.
    switch (type) {
    case FieldType::byte_:
    case FieldType::char_: return {-128, 127};
    case FieldType::ubyte: return {0, 255};
    case FieldType::short_:
    case FieldType::int_: return {-32768, 32767};
    case FieldType::ushort:
    case FieldType::uint: return {0, 65535};
    case FieldType::ulong: return {0, 4294967295};
    default: return {-2147483648, 2147483647};
    }
}

/// The longest leading decimal integer with optional sign; 0 if there is none.
long leadingInteger(const std::string &word) {
    // "12abc" gives 12 and "3.7" gives 3. A number too large for a `long` comes back as the
    // largest one, which the range check in `integer` then refuses.
    return std::strtol(word.c_str(), nullptr, 10);
}

}  // namespace

TextReader::TextReader(FILE *stream, long version) : stream_(stream), lineEnd_(lineEndOf(stream)) {
    setVersion(version);
}

// Judges by the first '\n' from the start of the file: after a '\r' it means `crlf`, otherwise
// `lf`, and a file without one counts as `cr`. A stream that cannot seek also gets `cr`, the mode
// in which `next` accepts all three line ends. The old position is restored after the scan.
TextReader::LineEnd TextReader::lineEndOf(FILE *stream) {
    const long place = std::ftell(stream);
    if (place < 0 || std::fseek(stream, 0, SEEK_SET) != 0) {
        std::clearerr(stream);
        return LineEnd::cr;
    }
    LineEnd found = LineEnd::cr;
    for (int previous = EOF, c = std::getc(stream); c != EOF; previous = c, c = std::getc(stream))
        if (c == '\n') {
            found = previous == '\r' ? LineEnd::crlf : LineEnd::lf;
            break;
        }
    std::clearerr(stream);
    std::fseek(stream, place, SEEK_SET);
    return found;
}

// In `lf` mode a '\r' comes back as it is. Otherwise "\r\n" becomes one '\n', while a lone '\r'
// stays itself in `crlf` mode and becomes '\n' in `cr` mode.
int TextReader::next() {
    const int c = std::getc(stream_);
    if (c != '\r' || lineEnd_ == LineEnd::lf)
        return c;
    const int following = std::getc(stream_);
    if (following == '\n')
        return '\n';
    if (following != EOF)
        std::ungetc(following, stream_);
    return lineEnd_ == LineEnd::crlf ? '\r' : '\n';
}

void TextReader::putBack(int c) {
    if (c != EOF)
        std::ungetc(c, stream_);
}

void TextReader::failWithText(Token token, const std::string &message) {
    Melder_error("(ascio/{}:) {}", tagOf(static_cast<int>(token)), message);
    fail();
}

// Returns the first character of the value, already consumed, or EOF after failing. In "z [2] [17]
// = 3" the words "z", "[2]", "[17]" and "=" are skipped whole and '3' is returned. A value
// therefore needs white space before it: "nx=5" is skipped as one word.
int TextReader::find(Token token) {
    const char *wanted = wantedOf(static_cast<int>(token));
    for (;;) {
        int c = next();
        while (isSpace(c))
            c = next();
        if (c == EOF) {
            failWith(token, "Early end of file detected.");
            return EOF;
        }
        if (c == '!') {
            do
                c = next();
            while (c != '\n' && c != EOF);
            if (c == EOF) {
                failWith(token, "Early end of file detected in comment.");
                return EOF;
            }
            continue;
        }
        // A value of another kind is an error and not a word to skip, or the later values would
        // land in the wrong fields.
        const bool isNumberStart = c == '-' || c == '+' || isDigit(c);
        switch (token) {
        case Token::integer:
        case Token::real:
            if (isNumberStart)
                return c;
            if (c == '"')
                return failWith(token, "Found a string while searching for {}.", wanted), EOF;
            if (c == '<')
                return failWith(token, "Found an enumerated value while searching for {}.", wanted), EOF;
            break;
        case Token::unsignedInteger:
            if (c == '+' || isDigit(c))
                return c;
            if (c == '-')
                return failWith(token, "Found a negative value while searching for {}.", wanted), EOF;
            if (c == '"')
                return failWith(token, "Found a string while searching for {}.", wanted), EOF;
            if (c == '<')
                return failWith(token, "Found an enumerated value while searching for {}.", wanted), EOF;
            break;
        case Token::enumerated:
            if (c == '<')
                return c;
            if (isNumberStart)
                return failWith(token, "Found an integer while searching for {}.", wanted), EOF;
            if (c == '"')
                return failWith(token, "Found a string while searching for {}.", wanted), EOF;
            break;
        case Token::string:
            if (c == '"')
                return c;
            if (isNumberStart)
                return failWith(token, "Found a number while searching for {}.", wanted), EOF;
            if (c == '<')
                return failWith(token, "Found an enumerated value while searching for {}.", wanted), EOF;
            break;
        }
        // Some other word, such as a label or "=": skip it whole, unless it spells a real that is not finite as the
        // C library writes it (and the matrix text files hold it).
        std::string skipped(1, static_cast<char>(c));
        do {
            c = next();
            if (c != EOF && !isSpace(c) && skipped.size() <= longestWord)
                skipped += static_cast<char>(c);
        } while (c != EOF && !isSpace(c));
        // Compared before the test for the end of the file, so that an "inf" with nothing after it
        // still counts.
        if (token == Token::real)
            for (const char *unbounded : {"inf", "Inf", "INF", "nan", "NaN", "NAN"})
                if (skipped == unbounded)
                    return unboundedReal;
        if (c == EOF) {
            failWith(token, "Early end of file detected in comment.");
            return EOF;
        }
    }
}

// Reads on to the next white space, which it consumes. Forty characters pass; one more fails the
// reader.
std::optional<std::string> TextReader::word(int first, Token token) {
    std::string text(1, static_cast<char>(first));
    int c = next();
    while (c != EOF && !isSpace(c)) {
        if (text.size() >= longestWord) {
            failWith(token, "Found strange text while searching for {}.", wantedOf(static_cast<int>(token)));
            return {};
        }
        text += static_cast<char>(c);
        c = next();
    }
    std::clearerr(stream_);  // the end of the file right after the last value is no error
    return text;
}

// A 0 may also mean failure, so the caller must ask `failed()`.
long TextReader::texgeti4() {
    const int first = find(Token::integer);
    if (first == EOF)
        return 0;
    const auto text = word(first, Token::integer);
    return text ? leadingInteger(*text) : 0;
}

unsigned long TextReader::texgetu4() {
    const int first = find(Token::unsignedInteger);
    if (first == EOF)
        return 0;
    const auto text = word(first, Token::unsignedInteger);
    return text ? std::strtoul(text->c_str(), nullptr, 10) : 0;
}

double TextReader::texgetr8() {
    for (;;) {
        const int first = find(Token::real);
        if (first == EOF)
            return 0.0;
        if (first == unboundedReal)
            return NUMundefined;  // "inf" or "nan", read whole
        const auto text = word(first, Token::real);
        if (!text)
            return 0.0;
        if (*text == "+")
            continue;  // the plus between the parts of a complex number
        // "3/4" gives 0.75; a zero denominator or an undefined part gives an undefined value
        // without failing the reader.
        const size_t slash = text->find('/');
        if (slash == std::string::npos)
            return Melder_atof(*text);
        const double numerator = Melder_atof(text->substr(0, slash)),
                     denominator = Melder_atof(text->substr(slash + 1));
        if (!NUMdefined(numerator) || !NUMdefined(denominator) || denominator == 0.0)
            return NUMundefined;
        return numerator / denominator;
    }
}

// For "1.5 + 2.5 i" the second call passes over the lone plus, and the "i" is left for the next
// `find` to skip.
std::complex<double> TextReader::texgetc16() {
    const double re = texgetr8();
    const double im = texgetr8();
    return {re, im};
}

// Returns the name without its brackets. White space is refused inside it, so a missing '>' is
// noticed at the next space and does not swallow the fields that follow.
std::optional<std::string> TextReader::enumName() {
    if (find(Token::enumerated) == EOF)
        return {};
    std::string name;
    for (;;) {
        const int c = next();
        if (c == EOF) {
            failWith(Token::enumerated, "Early end of file detected.");
            return {};
        }
        if (c == '>')
            return name;
        if (isSpace(c)) {
            failWith(Token::enumerated, "No matching '>'.");
            return {};
        }
        if (name.size() + 1 >= longestWord) {
            failWith(Token::enumerated, "Found strange text while searching for an enumerated value.");
            return {};
        }
        name += static_cast<char>(c);
    }
}

long TextReader::texgete1(const Enumeration &enumeration) {
    const auto name = enumName();
    if (!name)
        return -1;
    const int value = Enumeration_search(enumeration, *name);
    if (value < 0)
        fail();
    return value;
}

bool TextReader::texgetBoolean() {
    // The -1 of a failure counts as false here and in the two methods below, so only `failed()`
    // tells it from a real false.
    return texgete1(ascio_Boolean) == 1;
}

bool TextReader::texgetQuestion() {
    return texgete1(ascio_Question) == 1;
}

bool TextReader::texgetExistence() {
    return texgete1(ascio_Existence) == 1;
}

// White space, line ends and exclamation marks inside the quotes belong to the text, and a doubled
// quote stands for one: "say ""hi""" yields say "hi". After a failure the part read so far is
// returned.
std::string TextReader::texgets() {
    std::string text;
    if (find(Token::string) == EOF)
        return text;
    for (;;) {
        const int c = next();
        if (c == EOF) {
            failWith(Token::string, "Early end of file detected.");
            return text;
        }
        if (c != '"') {
            text += static_cast<char>(c);
            continue;
        }
        const int following = next();
        if (following == '"') {
            text += '"';
            continue;
        }
        // Only white space or the end of the file confirms the closing quote. The end is cleared
        // as in `word`, since a text may be the last value.
        if (following == EOF || isSpace(following)) {
            putBack(following);
            std::clearerr(stream_);
            return text;
        }
        failWith(Token::string, "Character '{:c}' following quote. End of string or undoubled quote?", following);
        return text;
    }
}

// Adds the place to an error already reported: a failure at row 2, column 17 of a `double` matrix
// z adds "(NUMdmatrix_readAscii:) Could not read z [2] [17]." A field without an index adds
// nothing.
void TextReader::noteElement(FieldLabel label, const char *letters) {
    if (failed() && label.index1 != FieldLabel::noIndex)
        Melder_error("(NUM{}{}_readAscii:) Could not read {}.", letters,
                     label.index2 != FieldLabel::noIndex ? "matrix" : "vector", label.text());
}

void TextReader::integer(FieldLabel label, long &value, FieldType type) {
    if (failed())
        return;
    switch (type) {
    case FieldType::ushort:
    case FieldType::uint:
    // A number beyond `unsigned long` is read as its maximum, which the cast turns into -1, below
    // the range.
    case FieldType::ulong: value = static_cast<long>(texgetu4()); break;
    // `ubyte` comes this way too, so a negative one is refused by the range check and not by
    // `find`.
    default: value = texgeti4();
    }
    // What the binary form cannot hold in the field, no form holds.
    const auto [lowest, highest] = rangeOf(type);
    if (!failed() && (value < lowest || value > highest))
        failWith(Token::integer, "Found {}, which should be between {} and {}.", value, lowest, highest);
    noteElement(label, type == FieldType::ubyte                               ? "ub"
                       : type == FieldType::int_ || type == FieldType::short_ ? "i"
                                                                              : "l");
}

void TextReader::real(FieldLabel label, double &value, FieldType type) {
    if (failed())
        return;
    value = texgetr8();
    noteElement(label, type == FieldType::float_ ? "f" : "d");
}

void TextReader::complex(FieldLabel label, std::complex<double> &value) {
    if (failed())
        return;
    value = texgetc16();
    noteElement(label, "dc");
}

void TextReader::enumerated(FieldLabel, long &value, const Enumeration &enumeration, FieldType) {
    if (!failed())
        value = texgete1(enumeration);
}

void TextReader::flag(FieldLabel, bool &value, FieldType type) {
    if (!failed())
        value = type == FieldType::question ? texgetQuestion() : texgetBoolean();
}

void TextReader::text(FieldLabel, OptionalText &value, int) {
    if (!failed())
        value = texgets();
}

// Objects within objects are read by nested calls, so the limit keeps a file from exhausting the
// call stack. The hundredth level passes and the next one fails.
bool TextReader::enterObject() {
    if (++depth_ <= deepestNesting)
        return true;
    Melder_error("Objects are nested more than {} deep.", deepestNesting);
    fail();
    return false;
}

// The last value may lack its white space, hence the plus one: 9 bytes can hold "1 2 3 4 5", and 9
// / 2 + 1 is 5. Arrays are allocated only after this test, so a damaged count cannot claim memory
// out of proportion to the file.
bool TextReader::fileCanHold(long numberOfElements, FieldType) {
    // Every value in a text file takes at least one character and the white space after it.
    if (numberOfElements <= Stream_bytesLeft(stream_) / 2 + 1)
        return true;
    Melder_error("Early end of file: {} elements do not fit in the rest of the file.", numberOfElements);
    fail();
    return false;
}
