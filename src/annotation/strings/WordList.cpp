/*
 * Packs a sorted list of texts into one text with a line feed after each word, unpacks it, looks
 * words up in it and stores it in files. Strings_to_WordList checks the ascending order that
 * WordList_hasWord relies on. The writer and the reader of the front-coded form mirror each other,
 * so a change in one needs the matching change in the other. Splitting, counting and comparing all
 * find the end of a word by its line feed, so the last word needs one too.
 */
#include "annotation/strings/WordList.h"

#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/text/Longchar.h"

#include <algorithm>

constinit const ClassRecord classWordList = ClassRecord::of<WordList, Data>();

namespace {

constexpr long maximumWordLength = 3333;

// The byte that tells how much a word shares also ends the word before it, so no separate
// terminator is written. "bad\nbag\n" becomes the length 8 and then b, a, d, 130, g, where 130
// stands for 2 shared bytes. The bytes of the words must be below 128 to be told from such counts.
void writeFrontCoded(WordList &me, FieldVisitor &v) {
    // Each word ends in a line feed, which is what the reader counts words by.
    if (!me.string.empty() && me.string.back() != '\n') {
        Melder_error("The word list does not end in a line feed.");
        return v.fail();
    }
    long length = static_cast<long>(me.string.size());
    v.i4("length", length);
    std::string_view previous;
    size_t start = 0;
    for (bool first = true; start < me.string.size() && !v.failed(); first = false) {
        const size_t end = me.string.find('\n', start);
        const std::string_view word = std::string_view(me.string).substr(start, end - start);
        size_t shared = 0;
        if (!first) {
            // The limit of 127 keeps 128 + shared within one byte, at most 255. With 130 bytes in
            // common the count is 255, and the last 3 common bytes are written out again.
            while (shared < 127 && shared < word.size() && shared < previous.size() && word[shared] == previous[shared])
                shared++;
            long count = 128 + static_cast<long>(shared);
            v.u1("count", count);
        }
        for (size_t i = shared; i < word.size(); i++) {
            long byte = static_cast<unsigned char>(word[i]);
            v.u1("byte", byte);
        }
        previous = word;
        start = end + 1;
    }
}

// The length counts the decoded text with its line feeds, and it alone tells where the last word
// ends, as no count follows that word. For length 8 and b, a, d, 130, g, the 130 closes "bad" and
// brings "ba" into the next word; after g the text holds 7 bytes, which leaves room for just the
// final line feed.
void readFrontCoded(WordList &me, FieldVisitor &v) {
    long length = 0;
    v.i4("length", length);
    if (v.failed())
        return;
    // Cleared before the length is judged, so a length of 0 or less leaves an empty list and not
    // the old text.
    me.string.clear();
    if (length < 0) {
        Melder_error("(WordList::readBinary:) Wrong length {}.", length);
        return v.fail();
    }
    if (length == 0)
        return;
    auto early = [&] {
        Melder_error("(WordList::readBinary:) Early end of file.");
        v.fail();
    };
    size_t previousStart = 0, previousLength = 0;
    long terminator = 0;  // the byte of 128 or more that ended the previous word
    const size_t last = static_cast<size_t>(length) - 1;
    for (bool first = true; me.string.size() < static_cast<size_t>(length); first = false) {
        const size_t start = me.string.size();
        if (!first) {
            const size_t shared = static_cast<size_t>(terminator - 128);
            // A count may reach neither beyond the previous word nor past the place of the final
            // line feed. A word that follows a count starts at `last` or before it, so `last -
            // start` cannot wrap.
            if (shared > previousLength || shared > last - start) {
                Melder_error("(WordList::readBinary:) Word {} shares more bytes ({}) than there are.",
                             WordList_countWords(me) + 1, static_cast<long>(shared));
                return v.fail();
            }
            me.string.append(me.string, previousStart, shared);
        }
        terminator = 0;
        // Stops one byte short of the length, because the line feed is not in the file and is
        // added below.
        while (me.string.size() < last) {
            long byte = 0;
            v.u1("byte", byte);
            if (v.failed())
                return early();
            if (byte >= 128) {
                terminator = byte;
                break;
            }
            me.string += static_cast<char>(byte);
        }
        if (terminator == 0 && me.string.size() < static_cast<size_t>(length) - 1)
            return early();
        previousStart = start;
        previousLength = me.string.size() - start;
        me.string += '\n';
        if (terminator == 0 && me.string.size() < static_cast<size_t>(length))
            return early();
    }
    if (me.string.size() != static_cast<size_t>(length)) {
        Melder_error("(WordList::readBinary:) Length in header ({}) does not match string ({}).", length,
                     static_cast<long>(me.string.size()));
        v.fail();
    }
}

/// Where the line that holds position p starts.
long lineStart(const std::string &s, long p) {
    if (p <= 0)
        return 0;
    // Searching back from p - 1 makes a line feed belong to the line it ends: in "ab\ncd\n"
    // position 2 gives 0 and position 3 gives 3.
    const size_t feed = s.rfind('\n', static_cast<size_t>(p - 1));
    return feed == std::string::npos ? 0 : static_cast<long>(feed) + 1;
}

/// Where the line after position p starts; the length at the end.
long nextLineStart(const std::string &s, long p) {
    const long length = static_cast<long>(s.size());
    if (p >= length - 1)
        return length;
    const size_t feed = s.find('\n', static_cast<size_t>(p));
    return feed == std::string::npos ? length : static_cast<long>(feed) + 1;
}

/// Negative, 0 or positive as the word goes before, equals or goes after the line that starts at p.
int compareWithLine(std::string_view word, const std::string &s, long p) {
    // The index has no bound of its own: p must be the start of a line, and the line feed that
    // ends it stops the loop. A word that is only the beginning of the line goes before it, so
    // "ab" against "abc" gives -1.
    for (size_t i = 0;; i++) {
        const unsigned char line = static_cast<unsigned char>(s[static_cast<size_t>(p) + i]);
        if (i == word.size())
            return line == '\n' ? 0 : -1;
        if (line == '\n')
            return 1;
        const unsigned char c = static_cast<unsigned char>(word[i]);
        if (c != line)
            return c < line ? -1 : 1;
    }
}

}  // namespace

void WordList::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    if (v.form() != FieldVisitor::Form::binary)
        return v.s4("string", string);
    if (v.isReading())
        readFrontCoded(*this, v);
    else
        writeFrontCoded(*this, v);
}

bool WordList::isConsistent() const {
    if (!Data::isConsistent())
        return false;
    if (!string.empty() && string.back() != '\n')
        return Melder_error("The word list does not end in a line feed.");
    // Such a byte would also be taken for a count by readFrontCoded.
    if (std::any_of(string.begin(), string.end(), [](char c) { return static_cast<unsigned char>(c) >= 128; }))
        return Melder_error("The word list holds a character that is not in backslash-code form.");
    return true;
}

void WordList::info() const {
    const long words = WordList_countWords(*this);
    Melder_information("{} words\n{} characters", words, static_cast<long>(string.size()) - words);
}

// Checks and builds in one pass, and makes the list only if every text passes. An absent string
// counts as an empty text, so it has to stand before the non-empty ones.
Owned<WordList> Strings_to_WordList(const Strings &strings) {
    std::string text;
    for (long i = 1; i <= strings.numberOfStrings; i++) {
        const std::string_view word = strings.strings[i] ? std::string_view(*strings.strings[i]) : std::string_view();
        if (std::any_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) > 126; }))
            return Melder_error("(Strings_to_WordList:) String \"{:.{}}\" not generic.\nPlease genericize first.",
                                word.data(), static_cast<int>(word.size()));
        if (i > 1) {
            const std::string_view previous =
                strings.strings[i - 1] ? std::string_view(*strings.strings[i - 1]) : std::string_view();
            if (previous > word)  // plain ASCII here, so signed and unsigned order agree
                return Melder_error("(Strings_to_WordList:) String \"{:.{}}\" not sorted.\nPlease sort first.",
                                    word.data(), static_cast<int>(word.size()));
        }
        text.append(word);
        text += '\n';
    }
    auto me = Thing_new<WordList>();
    me->string = std::move(text);
    return me;
}

Owned<Strings> WordList_to_Strings(const WordList &me) {
    auto thee = Strings_create(0);
    for (size_t start = 0; start < me.string.size();) {
        const size_t end = me.string.find('\n', start);
        thee->strings.append(me.string.substr(start, end - start));
        start = end + 1;
    }
    thee->numberOfStrings = thee->strings.size();
    return thee;
}

// Searches by byte position, as there is no index of words: shrinking jumps get near the word,
// then a walk line by line settles it. A text of 1000 bytes starts at 500 and jumps by 250, 125,
// 62 and 31; a text under 84 bytes is only walked.
bool WordList_hasWord(const WordList &me, std::string_view word) {
    if (static_cast<long>(word.size()) > maximumWordLength)
        return false;
    const std::string generic = Longchar_genericize(word);
    const std::string &s = me.string;
    const long length = static_cast<long>(s.size());
    if (length == 0)
        return false;
    long jump = length / 2, position = jump;
    while ((jump /= 2) > 20) {
        position = lineStart(s, position);
        const int order = compareWithLine(generic, s, position);
        if (order == 0)
            return true;
        // The jumps together stay below half the length, so the position cannot run past the end.
        // Going down it may fall below 0, which lineStart turns into 0.
        position += order < 0 ? -jump : jump;
    }
    // Pulling back to line starts makes the jumps inexact, so the word may still lie on either
    // side of this line.
    position = lineStart(s, position);
    int order = compareWithLine(generic, s, position);
    if (order == 0)
        return true;
    if (order > 0) {
        for (;;) {
            position = nextLineStart(s, position);
            if (position >= length)
                return false;
            order = compareWithLine(generic, s, position);
            if (order <= 0)
                return order == 0;
        }
    }
    for (;;) {
        if (position == 0)
            return false;
        // position - 1 is the line feed of the line before, so this gives the start of that line.
        position = lineStart(s, position - 1);
        order = compareWithLine(generic, s, position);
        if (order >= 0)
            return order == 0;
    }
}

long WordList_countWords(const WordList &me) {
    return static_cast<long>(std::count(me.string.begin(), me.string.end(), '\n'));
}
