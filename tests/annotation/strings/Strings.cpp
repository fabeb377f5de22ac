/*
 * Checks string lists, word lists and spelling checkers by comparing their results with expected
 * texts, bytes and messages. Small helpers turn vectors of texts into library objects and back,
 * and the fixture supplies a temporary folder and an empty error buffer. The object-file tests
 * send objects through the text, short text and binary writers and read them back through one
 * common reader. Word lists are built from string lists, and spelling checkers from word lists, so
 * the later tests lean on the rules that the earlier ones pin down: sorted, generic words joined
 * by line feeds. Calls that are meant to fail return null or false and leave a message, which
 * takeError then fetches for comparison.
 */
#include "annotation/strings/Strings.h"

#include "annotation/Startup.h"
#include "annotation/strings/SpellingChecker.h"
#include "annotation/strings/WordList.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The list counts from 1 and the vector from 0, hence the shift by one when copying; an empty
// vector gives a list of zero strings.
Owned<Strings> stringsOf(const std::vector<std::string> &texts) {
    auto me = Strings_create(static_cast<long>(texts.size()));
    for (long i = 1; i <= me->numberOfStrings; i++)
        me->strings[i] = texts[static_cast<size_t>(i - 1)];
    return me;
}

// An absent text becomes "<absent>", so that a comparison can tell it from an empty one.
std::vector<std::string> textsOf(const Strings &me) {
    std::vector<std::string> texts;
    for (long i = 1; i <= me.numberOfStrings; i++)
        texts.push_back(me.strings[i].value_or("<absent>"));
    return texts;
}

// The words must already be sorted and generic: otherwise the conversion gives null, which callers
// must not dereference. The temporary string list lives until the conversion has returned.
Owned<WordList> listOf(const std::vector<std::string> &words) {
    return Strings_to_WordList(*stringsOf(words));
}

class StringsTest : public testing::Test {
protected:
    static void SetUpTestSuite() { Annotation_initLibrary(); }
    // Clearing on both sides keeps a message left by one test from turning up in what the next one
    // reads with takeError.
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }

    /// The object written in the form and read back.
    template <class T>
    Owned<T> roundTrip(T &me, bool (*write)(Data &, const MelderFile &)) {
        // The name has no extension and the reader is not told which writer was used, so the form
        // has to be recognized from the contents. Each call overwrites the previous object.
        const MelderFile file{folder / "object"};
        // A failed write gives null with its message still pending, so the caller can print it
        // with takeError.
        if (!write(me, file))
            return nullptr;
        return Thing_cast<T>(Data_readFromFile(file));
    }
    /// The bytes of the binary file after its header, which ends with the class name.
    std::string binaryFields(Data &me) {
        const MelderFile file{folder / "object.bin"};
        // An EXPECT, because the fatal ASSERT macros can't be used in a function that returns a
        // value.
        EXPECT_TRUE(Data_writeToBinaryFile(me, file));
        const std::string bytes = readFile(file.path), className = Thing_className(me);
        return bytes.substr(bytes.find(className) + className.size());
    }
    // GoogleTest makes a new fixture object for each test, so no test sees the files of another.
    TemporaryFolder folder;
};

using Writer = bool (*)(Data &, const MelderFile &);
const Writer writers[] = {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile};

TEST_F(StringsTest, RawTextFilesGiveOneTextPerLineWhateverTheLineEnds) {
    const std::string path = folder / "lines.txt";
    // An empty file has no lines at all, rather than one empty line.
    writeFile(path, "");
    auto empty = Strings_readFromRawTextFile({path});
    ASSERT_TRUE(empty) << takeError();
    EXPECT_EQ(empty->numberOfStrings, 0);
    // Mixes all three line ends. CR LF must count as one end, whereas the two line feeds in a row
    // enclose an empty fourth text.
    writeFile(path, "one\r\ntwo\rthree\n\nK\xF6ln");  // the last line without its line end
    auto me = Strings_readFromRawTextFile({path});
    ASSERT_TRUE(me) << takeError();
    EXPECT_EQ(textsOf(*me), (std::vector<std::string>{"one", "two", "three", "", "K\xF6ln"}));
    // The writer ends each text with a single line feed, the last one included, so five texts give
    // five line feeds and reading them back yields an equal list.
    ASSERT_TRUE(Strings_writeToRawTextFile(*me, {path}));
    EXPECT_EQ(readFile(path), "one\ntwo\nthree\n\nK\xF6ln\n");
    EXPECT_TRUE(Data_equal(*me, *Strings_readFromRawTextFile({path})));
    EXPECT_FALSE(Strings_readFromRawTextFile({folder / "missing.txt"}));
    EXPECT_NE(takeError().find("(Strings_readFromRawTextFile:) File "), std::string::npos);
}

TEST_F(StringsTest, ObjectFilesKeepQuotesAbsentTextsAndTheEmptyList) {
    auto me = stringsOf({"a \"quoted\" text", "", "K\xF6ln \\o\"", "two\nlines"});
    // The index counts from 1, so this is the empty text between the quoted one and "K\xF6ln".
    // Each writer now has to get past a missing text without disturbing its neighbours, which are
    // entries 0, 2 and 3 below.
    me->strings[2].reset();
    for (Writer write : writers) {
        auto thee = roundTrip(*me, write);
        ASSERT_TRUE(thee) << takeError();
        EXPECT_EQ(textsOf(*thee)[0], "a \"quoted\" text");
        EXPECT_EQ(textsOf(*thee)[2], "K\xF6ln \\o\"");
        EXPECT_EQ(textsOf(*thee)[3], "two\nlines");
    }
    auto none = Strings_create(0);
    const MelderFile file{folder / "none.Strings"};
    ASSERT_TRUE(Data_writeToTextFile(*none, file));
    EXPECT_NE(readFile(file.path).find("strings []: (empty)"), std::string::npos);
    for (Writer write : writers) {
        auto thee = roundTrip(*none, write);
        ASSERT_TRUE(thee) << takeError();
        EXPECT_EQ(thee->numberOfStrings, 0);
    }
}

TEST_F(StringsTest, SortingIsByUnsignedBytesAndShufflingKeepsTheTexts) {
    // As a signed char, \xE9 would be negative and sort before the letters; as an unsigned byte it
    // is 233 and comes last. Capitals precede small letters (\x42 before \x61), and a prefix such
    // as "a" precedes "ab".
    auto me = stringsOf({"b", "\xE9t\xE9", "B", "a", "", "ab"});
    Strings_sort(*me);
    EXPECT_EQ(textsOf(*me), (std::vector<std::string>{"", "B", "a", "ab", "b", "\xE9t\xE9"}));
    auto one = stringsOf({"only"});
    Strings_randomize(*one);
    EXPECT_EQ(textsOf(*one), std::vector<std::string>{"only"});
    // The seed makes the run repeatable. The shuffled order itself is not checked: sorting
    // afterwards shows that no text was lost or doubled.
    NUMrandomRestart(5);
    auto shuffled = stringsOf({"1", "2", "3", "4", "5", "6", "7", "8"});
    Strings_randomize(*shuffled);
    Strings_sort(*shuffled);
    EXPECT_EQ(textsOf(*shuffled), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
    auto native = stringsOf({"K\xC3\xB6ln", "plain"});
    // Works in place: the two UTF-8 bytes \xC3\xB6 become the three-character backslash sequence,
    // and plain ASCII stays as it is.
    ASSERT_TRUE(Strings_genericize(*native));
    EXPECT_EQ(textsOf(*native), (std::vector<std::string>{"K\\o\"ln", "plain"}));
}

TEST_F(StringsTest, AFileListHoldsTheMatchingFilesButNoFoldersAndGrowsWithoutBound) {
    for (const char *name : {"a.wav", "b.wav", "notes.txt"})
        writeFile(folder / name, "x");
    // The folder's name matches "*.wav", so it would show up in the list if folders were not left
    // out.
    std::filesystem::create_directory(folder / "sub.wav");
    auto wavs = Strings_createAsFileList(folder / "*.wav");
    ASSERT_TRUE(wavs) << takeError();
    // Directories are listed in no guaranteed order, so the names are sorted before they are
    // compared.
    Strings_sort(*wavs);
    EXPECT_EQ(textsOf(*wavs), (std::vector<std::string>{"a.wav", "b.wav"}));
    // A bare folder path without a pattern lists all its files: the two sounds and the notes, but
    // again not the folder.
    auto all = Strings_createAsFileList(folder.path());
    ASSERT_TRUE(all) << takeError();
    EXPECT_EQ(all->numberOfStrings, 3);
    // Only '*' and '?' are wildcards: brackets and backslashes in a name are matched as they stand.
    for (const char *name : {"take[1].aiff", "take1.aiff", "a\\b.aiff"})
        writeFile(folder / name, "x");
    // If brackets formed a character class, "take[1]*" would find "take1.aiff" instead. A question
    // mark stands for exactly one character, so "take?.*" can't reach "take[1].aiff", which has
    // three before the dot. In the last pair "take1" sorts first because '1' is \x31 and '[' is
    // \x5B.
    for (const auto &[pattern, expected] :
         std::vector<std::pair<std::string, std::vector<std::string>>>{{"take[1]*", {"take[1].aiff"}},
                                                                       {"take?.*", {"take1.aiff"}},
                                                                       {"*[1]*.a?ff", {"take[1].aiff"}},
                                                                       {"a\\*", {"a\\b.aiff"}},
                                                                       {"*1*", {"take1.aiff", "take[1].aiff"}}}) {
        auto found = Strings_createAsFileList(folder / pattern);
        ASSERT_TRUE(found) << pattern << ": " << takeError();
        Strings_sort(*found);
        EXPECT_EQ(textsOf(*found), expected) << pattern;
    }
    // A pattern without matches is an error, not an empty list.
    EXPECT_FALSE(Strings_createAsFileList(folder / "*.aifc"));
    EXPECT_EQ(takeError(), "Cannot find first file.\n");
    // More names than the 10000 that a fixed list would hold.
    const std::string many = folder / "many";
    std::filesystem::create_directory(many);
    for (int i = 0; i < 10005; i++)
        std::ofstream(many + "/" + std::to_string(i) + ".wav");
    auto thee = Strings_createAsFileList(many + "/*.wav");
    ASSERT_TRUE(thee) << takeError();
    EXPECT_EQ(thee->numberOfStrings, 10005);
}

TEST_F(StringsTest, WordListsAreFrontCodedInBinaryFiles) {
    auto abc = listOf({"abc", "abd", "b"});
    ASSERT_TRUE(abc) << takeError();
    // The first four bytes are the big-endian length of the list in memory, "abc\nabd\nb\n", which
    // is 10. After the first word, a byte of 128 or more both ends a word and tells how many bytes
    // the next one shares with it: \x82 means keep "ab", then add "d"; \x80 means keep nothing.
    // The literal is split because "d" and "b" would be read as further hex digits, and the
    // explicit size of 11 is needed because the string begins with zero bytes.
    EXPECT_EQ(binaryFields(*abc), std::string("\0\0\0\x0A"
                                              "abc\x82"
                                              "d\x80"
                                              "b",
                                              11));
    EXPECT_EQ(binaryFields(*listOf({"a"})), std::string("\0\0\0\x02"
                                                        "a",
                                                        5));
    // A word that shares more than 127 bytes with the one before gets the count 255 and the rest after 127 bytes.
    const std::string stem(130, 'x');
    // In memory this takes 131 + 133 = 264 bytes, or \x0108. The words share 130 bytes, but a
    // count byte can express at most 127 (128 + 127 = \xFF), so the remaining three x's are
    // written out before "yz".
    auto longShared = listOf({stem, stem + "yz"});
    EXPECT_EQ(binaryFields(*longShared), std::string("\0\0\x01\x08", 4) + stem + "\xFF" + "xxxyz");
    auto empty = listOf({});
    for (auto *me : {abc.get(), longShared.get(), empty.get()})
        for (Writer write : writers) {
            auto thee = roundTrip(*me, write);
            ASSERT_TRUE(thee) << takeError();
            EXPECT_EQ(thee->string, me->string);
        }
}

TEST_F(StringsTest, AWordListWithoutItsLastLineFeedIsRefusedByTheBinaryWriterInsteadOfHanging) {
    for (const char *string : {"a", "abc\nabd", "a\n\nb"}) {
        auto me = listOf({"x"});
        // Assigning the text directly bypasses Strings_to_WordList, which would have ended each
        // word with a line feed.
        me->string = string;
        EXPECT_FALSE(Data_writeToBinaryFile(*me, MelderFile{folder / "list.bin"})) << string;
        EXPECT_NE(takeError().find("does not end in a line feed"), std::string::npos) << string;
    }
}

TEST_F(StringsTest, DamagedWordListFilesFailInsteadOfCopyingPastTheirWords) {
    auto me = listOf({"abc", "abd", "b"});
    const MelderFile file{folder / "list.bin"};
    ASSERT_TRUE(Data_writeToBinaryFile(*me, file));
    const std::string good = readFile(file.path);
    // The fields of this list take 11 bytes, as the front-coding test spells out, so this is the
    // offset where they begin. Everything before it is a valid header that the damaged cases
    // reuse.
    const size_t fields = good.size() - 11;
    struct Case {
        std::string bytes, message;
    };
    // Four \xFF bytes read as the signed length -1. In the second case \x84 asks for 4 bytes of
    // "abc", which has 3. The last case promises 10 bytes but stops right after a count byte.
    const Case cases[] = {
        {std::string("\xFF\xFF\xFF\xFF", 4), "Wrong length -1."},
        {std::string("\0\0\0\x0A"
                     "abc\x84"
                     "d\x80"
                     "b",
                     11),
         "shares more bytes (4) than there are"},  // more than the previous word
        {std::string("\0\0\0\x06"
                     "a\x83"
                     "bcde",
                     9),
         "shares more bytes (3) than there are"},  // more than the room left
        {std::string("\0\0\0\x0A"
                     "abc\x82",
                     8),
         "Early end of file."},
    };
    for (const Case &c : cases) {
        writeFile(file.path, good.substr(0, fields) + c.bytes);
        EXPECT_FALSE(Data_readFromFile(file));
        EXPECT_NE(takeError().find(c.message), std::string::npos) << c.message;
    }
}

TEST_F(StringsTest, WordListLookupsAgreeWithASetOfTheWords) {
    // The message names the string that comes too early, here the second one.
    EXPECT_FALSE(Strings_to_WordList(*stringsOf({"b", "a"})));
    EXPECT_EQ(takeError(), "(Strings_to_WordList:) String \"a\" not sorted.\nPlease sort first.\n");
    EXPECT_FALSE(Strings_to_WordList(*stringsOf({"K\xF6ln"})));
    EXPECT_EQ(takeError(), "(Strings_to_WordList:) String \"K\xF6ln\" not generic.\nPlease genericize first.\n");
    // Equal neighbours count as sorted, so duplicates are accepted.
    ASSERT_TRUE(listOf({"same", "same"}));
    EXPECT_FALSE(WordList_hasWord(*listOf({}), "a"));

    NUMrandomRestart(11);
    for (long size : {1L, 2L, 7L, 100L, 5000L}) {
        std::set<std::string> words;
        // Insertion ignores a word that is already there, so the loop runs until there are enough
        // different words rather than a fixed number of times.
        while (static_cast<long>(words.size()) < size) {
            std::string word;
            for (long length = NUMrandomInteger(1, 9); length > 0; length--)
                word += static_cast<char>('a' + NUMrandomInteger(0, 5));
            words.insert(word);
        }
        // The set iterates in unsigned byte order, which is the order that the word list demands.
        auto me = listOf(std::vector<std::string>(words.begin(), words.end()));
        ASSERT_TRUE(me);
        // The first and last words are looked up explicitly, since a search is likeliest to miss
        // at its ends and random probes may not hit them.
        EXPECT_TRUE(WordList_hasWord(*me, *words.begin()));
        EXPECT_TRUE(WordList_hasWord(*me, *words.rbegin()));
        // Probes use the same six letters and lengths as the list, so they include both hits and
        // near misses; the set supplies the right answer.
        for (int probe = 0; probe < 2000; probe++) {
            std::string word;
            for (long length = NUMrandomInteger(1, 9); length > 0; length--)
                word += static_cast<char>('a' + NUMrandomInteger(0, 5));
            ASSERT_EQ(WordList_hasWord(*me, word), words.count(word) == 1) << word << " in " << size;
        }
        EXPECT_EQ(WordList_countWords(*me), size);
    }
    auto accented = listOf({"K\\o\"ln", "abc", "abcd"});
    // The list holds the generic spelling, yet the Latin-1 and UTF-8 spellings find it too, so a
    // query is brought to generic form before it is compared.
    EXPECT_TRUE(WordList_hasWord(*accented, "K\xF6ln"));
    EXPECT_TRUE(WordList_hasWord(*accented, "K\xC3\xB6ln"));
    // A mere prefix of listed words is not itself a word.
    EXPECT_FALSE(WordList_hasWord(*accented, "ab"));
    EXPECT_FALSE(WordList_hasWord(*accented, std::string(3334, 'a')));
    EXPECT_EQ(textsOf(*WordList_to_Strings(*accented)), (std::vector<std::string>{"K\\o\"ln", "abc", "abcd"}));
}

TEST_F(StringsTest, SpellingCheckerRulesAcceptWholeClassesOfWords) {
    auto me = SpellingChecker_create(*listOf({"cat", "dog"}));
    ASSERT_TRUE(me);
    // These rule texts are lists of tokens separated by blanks; the doubled, leading and trailing
    // blanks here must not produce empty tokens.
    me->namePrefixes = "Mc  van ";
    me->allowAllWordsContaining = "xx ";  // a trailing blank is no empty token that every word contains
    me->allowAllWordsStartingWith = "pre";
    me->allowAllWordsEndingIn = " ing";
    struct Case {
        const char *word;
        bool names, abbreviations, allowed;
    };
    // "pr" is shorter than the prefix "pre" and must fail. With names allowed, "vanDijk" passes
    // because a capital follows the prefix "van", while "vandijk" has none. Abbreviations may
    // contain digits ("NATO2") but no small letters ("Nato").
    const Case cases[] = {
        {"cat", false, false, true},        {"cats", false, false, false},  {"axxb", false, false, true},
        {"prefix", false, false, true},     {"pr", false, false, false},    {"walking", false, false, true},
        {"Smith", true, false, true},       {"vanDijk", true, false, true}, {"vandijk", true, false, false},
        {"\\O\"ztekin", true, false, true}, {"NATO2", false, true, true},   {"Nato", false, true, false},
        {"NATO", true, true, true},         {"smith", true, true, false},   {"Smith", false, false, false},
    };
    for (const Case &c : cases) {
        me->allowAllNames = c.names;
        me->allowAllAbbreviations = c.abbreviations;
        EXPECT_EQ(SpellingChecker_isWordAllowed(*me, c.word), c.allowed) << c.word;
    }
    // "K\xF6ln" begins with a capital, so with names allowed it would pass without the dictionary
    // and the checks below would prove nothing.
    me->allowAllNames = me->allowAllAbbreviations = false;
    EXPECT_FALSE(SpellingChecker_extractUserDictionary(*me));
    EXPECT_EQ(takeError(), "This spelling checker does not contain a user dictionary.\n");
    // The dictionary comes into being with the first word added. Both spellings have the same
    // generic form, so the second call adds nothing.
    SpellingChecker_addToUserDictionary(*me, "K\xF6ln");
    SpellingChecker_addToUserDictionary(*me, "K\\o\"ln");
    EXPECT_EQ(me->userDictionary->size(), 1);
    EXPECT_TRUE(SpellingChecker_isWordAllowed(*me, "K\xC3\xB6ln"));
    // Without a word list only the rules and the dictionary accept.
    me->wordList.reset();
    EXPECT_FALSE(SpellingChecker_isWordAllowed(*me, "cat"));
    EXPECT_TRUE(SpellingChecker_isWordAllowed(*me, "K\\o\"ln"));
}

TEST_F(StringsTest, TheNextDisallowedWordSkipsSeparatorsAndParentheses) {
    auto me = SpellingChecker_create(*listOf({"a", "cat"}));
    long position = 0;
    // The position is both input and output: the search starts there and leaves it at the found
    // word, counted from 0. "dog" starts at 8, just after the parenthesis.
    EXPECT_EQ(SpellingChecker_findNextDisallowedWord(*me, "a cat, (dog) \"cow\"", position), "dog");
    EXPECT_EQ(position, 8);
    // The caller has to step over the word found, here by its three letters; otherwise the next
    // search would start at "dog" again.
    position += 3;
    EXPECT_EQ(SpellingChecker_findNextDisallowedWord(*me, "a cat, (dog) \"cow\"", position), "cow");
    EXPECT_EQ(position, 14);
    me->allowAllParenthesized = true;
    position = 0;
    EXPECT_EQ(SpellingChecker_findNextDisallowedWord(*me, "a (dog cow) hen", position), "hen");
    position = 0;
    // An unclosed parenthesis extends to the end of the text, so even "hen" is skipped and nothing
    // is found.
    EXPECT_EQ(SpellingChecker_findNextDisallowedWord(*me, "a (dog cow hen", position), std::nullopt);
}

TEST_F(StringsTest, SpellingCheckerFilesKeepTheRulesTheListAndTheDictionary) {
    auto me = SpellingChecker_create(*listOf({"cat", "dog"}));
    me->allowAllNames = true;
    // The quotes inside the value check that the text forms can carry them.
    me->namePrefixes = "Mc \"van\"";
    // Absent texts come back empty, as every text of the object files does.
    for (OptionalText *text : {&me->forbiddenStrings, &me->allowAllWordsContaining, &me->allowAllWordsStartingWith,
                               &me->allowAllWordsEndingIn})
        *text = "";
    // The copy must be made before the word is added, because it serves as the checker without a
    // dictionary.
    auto withoutDictionary = Data_copy(*me);
    SpellingChecker_addToUserDictionary(*me, "hen");
    for (Writer write : writers) {
        auto thee = roundTrip(*me, write);
        ASSERT_TRUE(thee) << takeError();
        EXPECT_TRUE(Data_equal(*me, *thee));
        EXPECT_TRUE(SpellingChecker_isWordAllowed(*thee, "hen"));
        // A file always gives a dictionary, an empty one for a checker without.
        auto other = roundTrip(*withoutDictionary, write);
        ASSERT_TRUE(other) << takeError();
        ASSERT_TRUE(other->userDictionary);
        EXPECT_EQ(other->userDictionary->size(), 0);
        EXPECT_TRUE(other->wordList && WordList_hasWord(*other->wordList, "dog"));
    }
}

}  // namespace
