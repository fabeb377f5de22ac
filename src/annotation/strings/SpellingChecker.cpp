/*
 * Finds the words of a sentence that no rule, word list or user dictionary accepts.
 * SpellingChecker_findNextDisallowedWord cuts out one word at a time and passes it to
 * SpellingChecker_isWordAllowed, which stops at the first source that accepts it; no rule can
 * reject a word that another accepts. The checker owns its list and dictionary and exchanges them
 * with callers as copies. Words added here are stored in the form that Longchar_genericize gives,
 * and look-ups convert in the same way, so the two must stay in step.
 */
#include "annotation/strings/SpellingChecker.h"

#include "sys/melder/Error.h"
#include "sys/text/Longchar.h"

#include <vector>

constinit const ClassRecord classSpellingChecker = ClassRecord::of<SpellingChecker, Data>();

namespace {

// The longest word, in bytes, that is looked up in the user dictionary; a longer one counts as not
// found there.
constexpr size_t maximumWordLength = 3333;

/// The non-empty tokens of a blank-separated list.
std::vector<std::string_view> tokens(const OptionalText &list) {
    // The views point into the text of the list itself, so they hold only while that text lives
    // unchanged.
    std::vector<std::string_view> result;
    if (!list)
        return result;
    const std::string_view text = *list;
    for (size_t start = 0; start < text.size();) {
        if (text[start] == ' ') {
            start++;
            continue;
        }
        // After the last token `find` gives npos, which the minimum turns into the text's length.
        // Two blanks in a row yield no empty token, which matters because an empty token would
        // match every word.
        const size_t end = std::min(text.find(' ', start), text.size());
        result.push_back(text.substr(start, end - start));
        start = end;
    }
    return result;
}

// For a word that starts with a backslash code the character after the backslash decides. Only the
// letters A to Z count.
bool isCapital(std::string_view word) {
    if (word.empty())
        return false;
    const char c = word[0] == '\\' && word.size() > 1 ? word[1] : word[0];
    return c >= 'A' && c <= 'Z';
}

bool hasLowerCase(std::string_view word) {
    for (const char c : word)
        if (c >= 'a' && c <= 'z')
            return true;
    return false;
}

}  // namespace

// The two owned objects are duplicated, so that copies share nothing. The members are listed by
// hand: a new field has to be added here too, or copies will silently get its default.
SpellingChecker::SpellingChecker(const SpellingChecker &other)
    : Data(other), forbiddenStrings(other.forbiddenStrings), checkMatchingParentheses(other.checkMatchingParentheses),
      separatingCharacters(other.separatingCharacters), allowAllParenthesized(other.allowAllParenthesized),
      allowAllNames(other.allowAllNames), namePrefixes(other.namePrefixes),
      allowAllAbbreviations(other.allowAllAbbreviations), allowCapsSentenceInitially(other.allowCapsSentenceInitially),
      allowCapsAfterColon(other.allowCapsAfterColon), allowAllWordsContaining(other.allowAllWordsContaining),
      allowAllWordsStartingWith(other.allowAllWordsStartingWith), allowAllWordsEndingIn(other.allowAllWordsEndingIn),
      wordList(other.wordList ? Owned<WordList>(new WordList(*other.wordList)) : nullptr),
      userDictionary(other.userDictionary ? Owned<SortedSetOfString>(new SortedSetOfString(*other.userDictionary))
                                          : nullptr) {}

// The order of these calls is the order of the fields in a file, so changing it makes existing
// files unreadable.
void SpellingChecker::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.s2("forbiddenStrings", forbiddenStrings);
    v.boolean("checkMatchingParentheses", checkMatchingParentheses);
    v.s2("separatingCharacters", separatingCharacters);
    v.boolean("allowAllParenthesized", allowAllParenthesized);
    v.boolean("allowAllNames", allowAllNames);
    v.s2("namePrefixes", namePrefixes);
    v.boolean("allowAllAbbreviations", allowAllAbbreviations);
    v.boolean("allowCapsSentenceInitially", allowCapsSentenceInitially);
    v.boolean("allowCapsAfterColon", allowCapsAfterColon);
    v.s2("allowAllWordsContaining", allowAllWordsContaining);
    v.s2("allowAllWordsStartingWith", allowAllWordsStartingWith);
    v.s2("allowAllWordsEndingIn", allowAllWordsEndingIn);
    v.object("wordList", wordList);
    if (v.failed())
        return;
    // The dictionary as its number of words, then each word; a file always gives a dictionary, perhaps an empty one.
    long size = userDictionary ? userDictionary->size() : 0;
    v.i4("userDictionary: size", size);
    if (v.failed())
        return;
    if (v.isReading()) {
        if (size < 0) {
            Melder_error("A user dictionary cannot have {} words.", size);
            return v.fail();
        }
        // Reading starts from a fresh dictionary. Words pass through the sorted add, so a file
        // with repeated words gives a dictionary smaller than its stated size.
        userDictionary = SortedSetOfString_create();
        for (long i = 1; i <= size && !v.failed(); i++) {
            OptionalText word;
            v.beginGroup({"userDictionary", i}, FieldVisitor::Group::structElement);
            v.s2("string", word);
            v.endGroup();
            if (!v.failed())
                SortedSetOfString_add(*userDictionary, word.value_or(std::string()));
        }
        return;
    }
    for (long i = 1; i <= size && !v.failed(); i++) {
        v.beginGroup({"userDictionary", i}, FieldVisitor::Group::structElement);
        v.s2("string", userDictionary->at<SimpleString>(i).string);
        v.endGroup();
    }
}

bool SpellingChecker::isConsistent() const {
    return Data::isConsistent() && (!wordList || wordList->isConsistent());
}

Owned<SpellingChecker> SpellingChecker_create(const WordList &wordList) {
    auto me = Thing_new<SpellingChecker>();
    me->wordList = Data_copy(wordList);
    if (!me->wordList)
        return nullptr;
    // The blank is missing because the search treats it as a separator anyway. Apostrophe and
    // hyphen are not separators, so "don't" is judged as one word.
    me->separatingCharacters = ".,;:()\"";
    return me;
}

Owned<WordList> SpellingChecker_extractWordList(const SpellingChecker &me) {
    return me.wordList ? Data_copy(*me.wordList) : nullptr;
}

void SpellingChecker_replaceWordList(SpellingChecker &me, const WordList &list) {
    // The copy is complete before the assignment drops the old list, so `list` may even be the
    // checker's own.
    me.wordList = Owned<WordList>(new WordList(list));
}

Owned<SortedSetOfString> SpellingChecker_extractUserDictionary(const SpellingChecker &me) {
    if (!me.userDictionary)
        return Melder_error("This spelling checker does not contain a user dictionary.");
    return Data_copy(*me.userDictionary);
}

void SpellingChecker_replaceUserDictionary(SpellingChecker &me, const SortedSetOfString &dictionary) {
    me.userDictionary = Owned<SortedSetOfString>(new SortedSetOfString(dictionary));
}

bool SpellingChecker_isWordAllowed(const SpellingChecker &me, std::string_view word) {
    for (const std::string_view token : tokens(me.allowAllWordsContaining))
        if (word.find(token) != std::string_view::npos)
            return true;
    if (me.allowAllNames) {
        if (isCapital(word))
            return true;
        // With the prefix "d'" the word "d'Arc" passes and "d'accord" does not. A word that is
        // nothing but the prefix leaves an empty rest, which is no capital.
        for (const std::string_view prefix : tokens(me.namePrefixes))
            if (word.starts_with(prefix) && isCapital(word.substr(prefix.size())))
                return true;
    } else if (me.allowAllAbbreviations && isCapital(word) && !hasLowerCase(word)) {
        // "NATO" gets here, "Nato" does not. The rule is needed only without allowAllNames, which
        // already accepts any word with an initial capital.
        return true;
    }
    for (const std::string_view token : tokens(me.allowAllWordsStartingWith))
        if (word.starts_with(token))
            return true;
    for (const std::string_view token : tokens(me.allowAllWordsEndingIn))
        if (word.ends_with(token))
            return true;
    if (me.wordList && WordList_hasWord(*me.wordList, word))
        return true;
    // The length is tested first, so an overlong word is never converted.
    return me.userDictionary && word.size() <= maximumWordLength &&
           SortedSetOfString_lookUp(*me.userDictionary, Longchar_genericize(word)) != 0;
}

void SpellingChecker_addToUserDictionary(SpellingChecker &me, std::string_view word) {
    if (!me.userDictionary)
        me.userDictionary = SortedSetOfString_create();
    SortedSetOfString_add(*me.userDictionary, Longchar_genericize(word));
}

std::optional<std::string> SpellingChecker_findNextDisallowedWord(const SpellingChecker &me, std::string_view sentence,
                                                                  long &position) {
    const std::string_view separators = me.separatingCharacters ? std::string_view(*me.separatingCharacters) : "";
    auto endsWord = [&](char c) { return c == ' ' || separators.find(c) != std::string_view::npos; };
    // A negative position starts at the beginning.
    size_t p = static_cast<size_t>(std::max(position, 0L));
    while (p < sentence.size()) {
        const char c = sentence[p];
        // This test must come before the one for separators: "(" is a separator by default and
        // would otherwise just be skipped, leaving the words behind it to be checked. The first
        // ")" ends the stretch, so in "(a (b) c)" the word c is checked again. Without a ")" the
        // rest of the sentence is accepted.
        if (c == '(' && me.allowAllParenthesized) {
            const size_t close = sentence.find(')', p);
            if (close == std::string_view::npos)
                return std::nullopt;
            p = close + 1;
        } else if (endsWord(c)) {
            p++;
        } else {
            size_t end = p;
            while (end < sentence.size() && !endsWord(sentence[end]))
                end++;
            const std::string_view word = sentence.substr(p, end - p);
            if (!SpellingChecker_isWordAllowed(me, word)) {
                // In "the dgo ran" with only "dgo" unknown, position becomes 4. To go on, the
                // caller must move it past the word, here to 7, or the same word is found again.
                // It stays unchanged when nothing is found.
                position = static_cast<long>(p);
                return std::string(word);
            }
            p = end;
        }
    }
    return std::nullopt;
}
