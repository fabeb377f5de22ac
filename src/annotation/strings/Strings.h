#pragma once

// `Strings`, a numbered list of texts: the lines of a text file, the names of the files in a folder, the words from
// which a word list is made, the stimuli of an experiment.

#include "sys/Data.h"

#include <string_view>

extern const ClassRecord classStrings;

/// Texts 1..numberOfStrings, each of which may be absent.
struct Strings : Data {
    THING_CLASS(Strings)
    long numberOfStrings = 0;
    Array<OptionalText> strings;  ///< [1..numberOfStrings]

    void visitFields(FieldVisitor &v) override;
    bool isConsistent() const override;
    /// Replaces the Info text by the number of texts, their total length and the longest length.
    void info() const override;
};

/// A new list of `numberOfStrings` absent texts.
Owned<Strings> Strings_create(long numberOfStrings);
/// The names of the files (not folders) that match a folder, or a pattern with '*' and '?' in its last part, in the
/// order in which the folder lists them; no other character is a wildcard. A path without '*' lists every file in that
/// folder. Fails with "Cannot find first file." when nothing matches.
[[nodiscard]] Owned<Strings> Strings_createAsFileList(std::string_view path);
/// One text per line (LF, CR LF or CR); an empty file gives no texts, a last line without its line end the last text.
[[nodiscard]] Owned<Strings> Strings_readFromRawTextFile(const MelderFile &file);
/// Each text followed by a line feed (an absent text as an empty line).
[[nodiscard]] bool Strings_writeToRawTextFile(const Strings &me, const MelderFile &file);
/// Shuffles the texts in place: for i = 1 to n - 1, exchanges text i with one at a random position i..n.
void Strings_randomize(Strings &me);
/// Replaces every text that holds a byte of 127 or more by its backslash-code form.
[[nodiscard]] bool Strings_genericize(Strings &me);
/// Sorts the texts into ascending byte order (an absent text as an empty one).
void Strings_sort(Strings &me);
/// The largest length of the texts (absent texts have length 0).
long Strings_maximumLength(const Strings &me);
