#pragma once

// `WordList`, a large sorted vocabulary held as one text, against which single words are looked up quickly; binary
// files keep it front-coded.

#include "annotation/strings/Strings.h"

#include <string_view>

extern const ClassRecord classWordList;

/// The words, each followed by a line feed, in ascending byte order, every byte below 127 (the backslash-code form).
/// Equal neighbours are allowed; the empty list has an empty text.
struct WordList : Data {
    THING_CLASS(WordList)
    std::string string;

    /// Text files hold the whole text; binary files the number of bytes, then each word after the first as a byte
    /// 128 + k (k, at most 127, the bytes it shares with the word before) and its remaining bytes.
    void visitFields(FieldVisitor &v) override;
    /// Refuses bytes of 128 or more and a text that does not end in a line feed.
    bool isConsistent() const override;
    /// Replaces the Info text by the numbers of words and of characters.
    void info() const override;
};

/// The texts as a list; fails on the first text that holds a byte above 126 or is smaller than the one before.
[[nodiscard]] Owned<WordList> Strings_to_WordList(const Strings &strings);
/// One text per word, in order.
Owned<Strings> WordList_to_Strings(const WordList &me);
/// Whether the word, in its backslash-code form, is in the list; a word of more than 3333 bytes never is.
bool WordList_hasWord(const WordList &me, std::string_view word);
/// The number of words.
long WordList_countWords(const WordList &me);
