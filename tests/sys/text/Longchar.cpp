/*
 * Checks a table of 394 symbols, each with a two-character code, byte encodings, a Unicode value
 * and font widths, along with the functions that search it and convert text with it. Lookups
 * return references into the table, so the tests compare addresses to tell which record was found.
 * Record 0, the blank, is also the answer when nothing matches. The Latin encodings are compared
 * with iconv as an independent source.
 */
#include "sys/text/Longchar.h"

#include <gtest/gtest.h>

#include <iconv.h>

#include <map>
#include <set>
#include <string>

namespace {

using Alphabet = Longchar_Alphabet;

// Reads exactly two characters, so a one-letter symbol needs its trailing space, as in "A ". A
// code that is not in the table gives the blank without any error.
const Longchar_Info &info(const char *code) {
    return Longchar_getInfo(code[0], code[1]);
}

/// The character of one byte in an encoding, as glibc's converter knows it; 0 when it knows none.
char32_t decodeWithIconv(const char *encoding, unsigned char byte) {
    // The target comes first, then the source. Naming the byte order keeps iconv from writing a
    // byte order mark, which would fill the four bytes of out.
    iconv_t converter = iconv_open("UTF-32LE", encoding);
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << encoding;
    char in[1] = {static_cast<char>(byte)};
    unsigned char out[4] = {};
    char *inPointer = in, *outPointer = reinterpret_cast<char *>(out);
    std::size_t inLeft = 1, outLeft = 4;
    const bool converted = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(converter);
    // Puts the little-endian bytes together: AC 20 00 00 becomes 0x20AC, the euro. The top byte is
    // widened first, because shifting it as an int could overflow.
    return converted ? out[0] | out[1] << 8 | out[2] << 16 | char32_t(out[3]) << 24 : 0;
}

TEST(Longchar, TableHoldsEverySymbolOnce) {
    const auto table = Longchar_getTable();
    // Stops the test on a wrong size, since the checks below index the table up to 393.
    ASSERT_EQ(table.size(), 394u);
    std::map<Alphabet, int> counts;
    std::set<std::string> codes;
    for (const Longchar_Info &record : table) {
        counts[record.alphabet]++;
        codes.insert({record.first, record.second});
        // If two records had the same code, the lookup could return only one of them, and this
        // would fail for the other.
        EXPECT_EQ(&Longchar_getInfo(record.first, record.second), &record) << record.psName;
        EXPECT_EQ(record.psName[0], '/');
        EXPECT_NE(record.unicode, 0u) << record.psName;
    }
    EXPECT_EQ(codes.size(), 394u);
    EXPECT_EQ(counts[Alphabet::LATIN], 181);
    EXPECT_EQ(counts[Alphabet::SYMBOL], 104);
    EXPECT_EQ(counts[Alphabet::PHONETIC], 107);
    EXPECT_EQ(counts[Alphabet::DINGBATS], 2);
    // Alphabets in table order; the first and last of each.
    EXPECT_STREQ(table[0].psName, "/space");
    // The counts above fix these positions: 181 Latin records fill 0..180, 104 symbols 181..284,
    // 107 phonetic ones 285..391 and 2 dingbats 392..393.
    EXPECT_STREQ(table[180].psName, "/fl");
    EXPECT_STREQ(table[181].psName, "/alpha");
    EXPECT_STREQ(table[284].psName, "/integral");
    EXPECT_STREQ(table[285].psName, "/aturn");
    EXPECT_STREQ(table[391].psName, "/minusover");
    EXPECT_STREQ(table[393].psName, "/flower5");
}

TEST(Longchar, KnownWidths) {
    const Longchar_Widths &blank = Longchar_getTable()[0].ps;
    EXPECT_EQ(blank.times, 250);
    EXPECT_EQ(blank.century, 278);
    EXPECT_EQ(blank.helvetica, 278);
    EXPECT_EQ(blank.palatino, 250);
    const Longchar_Widths &aUmlaut = info("a\"").ps;
    EXPECT_EQ(aUmlaut.times, 444);
    EXPECT_EQ(aUmlaut.timesBold, 500);
    EXPECT_EQ(aUmlaut.timesItalic, 500);
    EXPECT_EQ(aUmlaut.timesBoldItalic, 500);
    // A Greek letter has one width in all four families, while the schwa below changes in italics.
    const Longchar_Widths &alpha = info("al").ps;
    for (int width : {alpha.times, alpha.century, alpha.helvetica, alpha.palatino})
        EXPECT_EQ(width, 631);
    EXPECT_EQ(info("sw").ps.times, 444);
    EXPECT_EQ(info("sw").ps.timesItalic, 462);
    // Diacritics take no room of their own: they land on the preceding symbol.
    for (const char *diacritic : {"'^", "0v", "~<", "li"})
        EXPECT_EQ(info(diacritic).ps.times, 0) << diacritic;
}

TEST(Longchar, KnownCodes) {
    // A code of 0 means that the table gives the symbol no place in that encoding.
    const struct {
        const char *code;
        int win, mac;
        char32_t unicode;
    } cases[] = {
        {"a\"", 228, 138, U'ä'}, {"ss", 223, 167, U'ß'},  {"co", 169, 169, U'©'},    {".c", 183, 225, U'·'},
        {"dg", 176, 161, U'°'},  {"eu", 164, 219, U'€'},  {"cu", 164, 0, U'¤'},      {"Y\"", 0, 217, U'Ÿ'},
        {"FI", 0, 222, U'ﬁ'},    {"FL", 0, 223, U'ﬂ'},    {"--", 150, 208, U'–'},    {"'a", 146, 213, U'’'},
        {"\"l", 147, 210, U'“'}, {"\"r", 148, 211, U'”'}, {"bs", '\\', '\\', U'\\'}, {"al", 97, 97, U'α'},
        {"sw", 171, 171, U'ə'},  {"pf", 70, 43, U'☞'},    {"A ", 'A', 'A', U'A'},
    };
    for (const auto &c : cases) {
        const Longchar_Info &record = info(c.code);
        EXPECT_EQ(record.winEncoding, c.win) << c.code;
        // Only for dingbats does this code follow the PostScript one: "pf" has 43 here, not its
        // Windows code 70.
        EXPECT_EQ(record.xwinEncoding, record.alphabet == Alphabet::DINGBATS ? record.psEncoding : c.win) << c.code;
        EXPECT_EQ(record.macEncoding, c.mac) << c.code;
        EXPECT_EQ(record.psEncoding, c.mac) << c.code;
        EXPECT_EQ(record.unicode, c.unicode) << c.code;
    }
}

TEST(Longchar, LatinCodesAgreeWithTheSystemConverter) {
    for (const Longchar_Info &record : Longchar_getTable()) {
        // Codes in the other alphabets are not Windows or Mac characters: alpha has 97, which
        // iconv would decode as the letter a.
        if (record.alphabet != Alphabet::LATIN)
            continue;
        const std::string code{record.first, record.second};
        // The euro shares the currency sign's code; the hyphen has its glyph's Latin-1 code, the soft hyphen's.
        if (record.winEncoding != 0 && code != "eu" && code != "-h") {
            EXPECT_EQ(decodeWithIconv("CP1252", record.winEncoding), record.unicode) << code;
        }
        // The euro needs no exception here, having a Mac code of its own, 219, while the currency
        // sign has none.
        if (record.macEncoding != 0 && code != "-h") {
            EXPECT_EQ(decodeWithIconv("MACINTOSH", record.macEncoding), record.unicode) << code;
        }
    }
    EXPECT_EQ(decodeWithIconv("ISO-8859-1", info("-h").winEncoding), U'\u00AD');
}

TEST(Longchar, PhoneticCodesFillTheUpperHalf) {
    std::set<int> codes;
    for (const Longchar_Info &record : Longchar_getTable()) {
        if (record.alphabet != Alphabet::PHONETIC)
            continue;
        EXPECT_GE(record.psEncoding, 128);
        EXPECT_LE(record.psEncoding, 255);
        EXPECT_EQ(record.winEncoding, record.psEncoding);
        EXPECT_EQ(record.macEncoding, record.psEncoding);
        codes.insert(record.psEncoding);
    }
    // As many codes as phonetic records, so no two share one; 21 of the 128 places stay free.
    EXPECT_EQ(codes.size(), 107u);
}

TEST(Longchar, UnknownCodesGiveTheBlank) {
    const Longchar_Info &blank = Longchar_getTable()[0];
    // Two spaces are the blank's own code, so this successful lookup looks the same as a failed
    // one.
    EXPECT_EQ(&Longchar_getInfo(' ', ' '), &blank);
    // This character is negative where char is signed, and the lookup must still give the blank.
    EXPECT_EQ(&Longchar_getInfo('a', static_cast<char>(200)), &blank);
    EXPECT_EQ(&Longchar_getInfo('\t', 'a'), &blank);
    EXPECT_EQ(&Longchar_getInfo('z', 'z'), &blank);
    EXPECT_EQ(&Longchar_getInfo('\\', ' '), &blank);  // the backslash itself is \bs
    EXPECT_STREQ(blank.psName, "/space");
    EXPECT_EQ(blank.alphabet, Alphabet::LATIN);
}

TEST(Longchar, LookupByCharacter) {
    EXPECT_EQ(&Longchar_getInfoFromNative(246), &info("o\""));
    // The euro and the currency sign share 164, and the euro wins. The lookup by Unicode below
    // keeps them apart.
    EXPECT_EQ(&Longchar_getInfoFromNative(164), &info("eu"));
    EXPECT_EQ(&Longchar_getInfoFromNative('-'), &info("- "));
    EXPECT_EQ(&Longchar_getInfoFromNative(173), &info("-h"));
    EXPECT_EQ(&Longchar_getInfoFromNative(150), &info("--"));
    for (unsigned char unclaimed : {0, 9, 160, 172, 240})
        EXPECT_EQ(&Longchar_getInfoFromNative(unclaimed), &Longchar_getTable()[0]) << int(unclaimed);

    EXPECT_EQ(&Longchar_getInfoFromUnicode(U'ö'), &info("o\""));
    EXPECT_EQ(&Longchar_getInfoFromUnicode(U'¤'), &info("cu"));
    EXPECT_EQ(&Longchar_getInfoFromUnicode(U'β'), &info("be"));  // before the phonetic beta
    EXPECT_EQ(&Longchar_getInfoFromUnicode(U'|'), &info("| "));
    EXPECT_EQ(&Longchar_getInfoFromUnicode(U'ɒ'), &info("ay"));
    EXPECT_EQ(&Longchar_getInfoFromUnicode(U'ʃ'), &info("sh"));
    EXPECT_EQ(&Longchar_getInfoFromUnicode(U'✂'), &Longchar_getTable()[0]);
    // Each Latin character that has a native code is found as its own symbol, so that genericizing is unambiguous.
    for (const Longchar_Info &record : Longchar_getTable()) {
        if (record.alphabet == Alphabet::LATIN && record.winEncoding != 0) {
            EXPECT_EQ(&Longchar_getInfoFromUnicode(record.unicode), &record) << record.psName;
        }
    }
}

TEST(Longchar, Nativize) {
    // A backslash and two characters shrink to one byte when the symbol has a native Latin code:
    // \o" becomes F6. Greek, phonetic, unknown and cut-off codes stay as they are, as do Latin
    // ones without a native code, such as \FI. Scanning goes on after the code, so \bsbs gives a
    // backslash and a plain "bs".
    const struct {
        std::string generic, native;
    } cases[] = {
        {"K\\o\"ln", "K\xF6ln"},
        {"\\al and \\sw and \\zz", "\\al and \\sw and \\zz"},
        {"end\\", "end\\"},
        {"end\\a", "end\\a"},
        {"\\bs", "\\"},
        {"\\bsbs", "\\bs"},
        {"\\\\bs", "\\\\bs"},  // the second backslash belongs to the undefined code \\b
        {"\\Y\"", "\\Y\""},
        {"\\FI", "\\FI"},
        {"\\\"lquoted\\\"r", "\x93quoted\x94"},
        {"5\\eu \\cu", "5\xA4 \xA4"},
        {"\\a\t", "\\a\t"},
        {"\\  ", " "},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Longchar_nativize(c.generic), c.native) << c.generic;
}

TEST(Longchar, Genericize) {
    // A well-formed UTF-8 sequence counts as one character, so C3 B6 becomes \o" and not two
    // symbols. When the sequence is malformed, its first byte is taken as a native character and
    // scanning resumes at the next: ED A0 80 gives \i' for ED, and the other two bytes, which no
    // symbol claims, stay.
    const struct {
        std::string native, generic;
    } cases[] = {
        {"K\xF6ln", "K\\o\"ln"},
        {"\xA4", "\\eu"},
        {"a\tb\nc\r", "a\tb\nc\r"},
        {"\xA0\xAC", "\xA0\xAC"},                      // no Latin symbol has these codes
        {"K\xC3\xB6ln", "K\\o\"ln"},                   // UTF-8
        {"\xE2\x82\xAC \xC2\xA4", "\\eu \\cu"},        // UTF-8 tells the euro from the currency sign
        {"\xE2\x80\x9Cq\xE2\x80\x9D", "\\\"lq\\\"r"},  // UTF-8 curly quotes
        {"\xCE\xB1\xC5\xB8", "\xCE\xB1\xC5\xB8"},      // alpha, Y with diaeresis: no native code
        {"\xC3x", "\\A~x"},                            // a lone lead byte is a native character
        {"\xED\xA0\x80", "\\i'\xA0\x80"},              // a surrogate is not UTF-8
        {"\xF0\x9F\x98\x80!", "\xF0\x9F\x98\x80!"},    // four bytes
        {"\xE0\x80\xAF", "\\a`\x80\xAF"},              // overlong
    };
    for (const auto &c : cases)
        EXPECT_EQ(Longchar_genericize(c.native), c.generic) << c.native;
}

TEST(Longchar, NativizeAndGenericizeAreInverse) {
    for (int byte = 0; byte < 256; byte++) {
        const std::string native(1, static_cast<char>(byte));
        const std::string generic = Longchar_genericize(native);
        EXPECT_EQ(Longchar_nativize(generic), native) << byte;
        if (byte > 126 && &Longchar_getInfoFromNative(static_cast<unsigned char>(byte)) != &Longchar_getTable()[0]) {
            EXPECT_EQ(generic.size(), 3u) << byte;
        }
    }
    for (const Longchar_Info &record : Longchar_getTable()) {
        // Codes below 127 are left out because plain characters gain no backslash code on the way
        // back. \cu is left out because it becomes A4, which returns as \eu.
        if (record.alphabet != Alphabet::LATIN || record.winEncoding < 127 ||
            (record.first == 'c' && record.second == 'u'))
            continue;
        const std::string code{'\\', record.first, record.second};
        EXPECT_EQ(Longchar_genericize(Longchar_nativize(code)), code);
    }
}

TEST(Longchar, Decode) {
    // In order: a, UTF-8 o with diaeresis, native en dash, native euro, A0 which no symbol claims
    // and which stands for itself, UTF-8 euro, a four-byte character, and a lone lead byte read as
    // a native letter.
    const std::string text = "a\xC3\xB6\x96\xA4\xA0\xE2\x82\xAC\xF0\x9F\x98\x80\xC3";
    std::u32string characters;
    // Longchar_decode moves position past what it has read; the loop has no step of its own and
    // would not end otherwise.
    for (std::size_t position = 0; position < text.size();)
        characters += Longchar_decode(text, position);
    EXPECT_EQ(characters, U"aö–€\u00A0€😀Ã");
}

TEST(Longchar, PostscriptWidths) {
    const Longchar_Info &a = info("a\""), &alpha = info("al"), &schwa = info("sw");
    // Font 1 uses the times widths: a" is 444 in class 0 and 500 in classes 1 and 3. Font 2 gives
    // a" 600, yet leaves alpha at 631 and the schwa at 444. The schwa's 462 appears for class 2
    // with silipa set, while class 1 with silipa still gives 444.
    const struct {
        const Longchar_Info &symbol;
        int font, styleClass;
        bool silipa;
        int width;
    } cases[] = {
        {a, 1, 0, false, 444},     {a, 1, 1, false, 500},     {a, 1, 3, true, 500},      {a, 2, 0, false, 600},
        {a, 0, 2, false, 556},     {a, 3, 2, false, 574},     {a, 4, 2, false, 444},     {info("ss"), 0, 3, false, 611},
        {alpha, 0, 1, false, 631}, {alpha, 2, 0, true, 631},  {schwa, 1, 0, false, 444}, {schwa, 1, 2, true, 462},
        {schwa, 1, 1, true, 444},  {schwa, 2, 3, false, 444},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Longchar_postscriptWidth(c.symbol, c.font, c.styleClass, c.silipa), c.width)
            << c.symbol.psName << " font " << c.font << " class " << c.styleClass;
}

}  // namespace
