#pragma once

// `SpellingChecker`, which decides whether a word is acceptable in an annotation: a word list, a dictionary of words
// that the user added, and rules that accept whole classes of words.

#include "annotation/strings/WordList.h"
#include "sys/Collection.h"

#include <string_view>

extern const ClassRecord classSpellingChecker;

/// Lists of tokens are split at blanks. `forbiddenStrings`, `checkMatchingParentheses`, `allowCapsSentenceInitially`
/// and `allowCapsAfterColon` are kept, edited and stored, but no rule consults them.
struct SpellingChecker : Data {
    THING_CLASS(SpellingChecker)
    OptionalText forbiddenStrings;
    bool checkMatchingParentheses = false;
    OptionalText separatingCharacters;  ///< characters that end a word, besides the blank
    bool allowAllParenthesized = false;
    bool allowAllNames = false;
    OptionalText namePrefixes;
    bool allowAllAbbreviations = false;
    bool allowCapsSentenceInitially = false;
    bool allowCapsAfterColon = false;
    OptionalText allowAllWordsContaining, allowAllWordsStartingWith, allowAllWordsEndingIn;
    Owned<WordList> wordList;                 ///< may be absent: then no word is accepted by the list
    Owned<SortedSetOfString> userDictionary;  ///< the user's words in backslash-code form; may be absent

    SpellingChecker() = default;
    SpellingChecker(const SpellingChecker &other);

    /// The twelve rule fields, the word list with its existence, then the dictionary's size and words.
    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
};

/// A checker with a copy of the word list, the separators ".,;:()\"", every other text absent and every rule off.
[[nodiscard]] Owned<SpellingChecker> SpellingChecker_create(const WordList &wordList);
/// A copy of the word list; null without a message when there is none.
Owned<WordList> SpellingChecker_extractWordList(const SpellingChecker &me);
void SpellingChecker_replaceWordList(SpellingChecker &me, const WordList &list);
/// A copy of the dictionary; null with "This spelling checker does not contain a user dictionary." when there is none.
[[nodiscard]] Owned<SortedSetOfString> SpellingChecker_extractUserDictionary(const SpellingChecker &me);
void SpellingChecker_replaceUserDictionary(SpellingChecker &me, const SortedSetOfString &dictionary);
/// Whether a rule, the word list or the user's dictionary accepts the word. Empty tokens in the lists take no part.
bool SpellingChecker_isWordAllowed(const SpellingChecker &me, std::string_view word);
/// Adds the word's backslash-code form to the dictionary (which is made when there is none), unless it is there.
void SpellingChecker_addToUserDictionary(SpellingChecker &me, std::string_view word);
/// The next word at or after byte `position` of the sentence that is not allowed, with `position` set to its start;
/// nothing when there is none.
std::optional<std::string> SpellingChecker_findNextDisallowedWord(const SpellingChecker &me, std::string_view sentence,
                                                                  long &position);
