#pragma once

// The headerless spreadsheet file of a `TableOfReal`: a first line of "rowLabel" and the column labels, then a line
// per row with its label and its cells, all separated by tabs. An absent or empty label is written as "?".

#include "annotation/table/TableOfReal.h"

#include <cstdio>
#include <string>
#include <string_view>

[[nodiscard]] bool TableOfReal_writeToHeaderlessSpreadsheetFile(const TableOfReal &me, const MelderFile &file);
/// The words of the first line give the number of columns plus one (the corner word, then the column labels); the
/// words after it are read as each row's label and cells, whatever the lines, so a label with a blank shifts every
/// word after it. A cell that is no number is 0, except "--undefined--", which is undefined. Fails with "No columns.",
/// "The number of elements (%ld) is not a multiple of the number of columns plus 1 (%ld).", or for a file with only
/// its first line, then "(TableOfReal_readFromHeaderlessSpreadsheetFile:) File %s not read.".
[[nodiscard]] Owned<TableOfReal> TableOfReal_readFromHeaderlessSpreadsheetFile(const MelderFile &file);

/// The words of an open file one after another, read a block at a time, so that a large file is never held whole;
/// a word may be of any length.
class FileWordReader {
public:
    explicit FileWordReader(FILE *stream) : stream_(stream) {}
    /// The next word, valid until the next call; empty after the last.
    std::string_view next();
    /// Whether a line end came between the previous word (or the start) and the last word.
    bool lineEndBefore() const { return lineEndBefore_; }
    /// Whether the last word was ended by a line end (or the end of the file).
    bool lineEnded() const { return lineEnded_; }
    /// Back to the start of the file.
    void rewind();

private:
    bool refill();
    FILE *stream_;
    std::string buffer_, word_;
    size_t position_ = 0;
    bool lineEndBefore_ = false, lineEnded_ = false;
};
/// The number of words on the first line and in the whole file.
struct WordCounts {
    long firstLine = 0, all = 0;
};
WordCounts Table_countWordsInFile(FileWordReader &words);
/// The number at the start of a word as the C library reads it in the "C" locale ("12abc" is 12, "abc" is 0), except
/// that "--undefined--" and "nan" are undefined ("inf", "-inf" and numbers beyond a double are infinite).
double Table_wordToNumber(std::string_view word);
