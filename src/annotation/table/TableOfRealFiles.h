#pragma once

// The headerless spreadsheet file of a `TableOfReal`: a first line of "rowLabel" and the column labels, then a line
// per row with its label and its cells, all separated by tabs. An absent or empty label is written as "?".

#include "annotation/table/TableOfReal.h"

[[nodiscard]] bool TableOfReal_writeToHeaderlessSpreadsheetFile(const TableOfReal &me, const MelderFile &file);
/// The words of the first line give the number of columns plus one (the corner word, then the column labels); the
/// words after it are read as each row's label and cells, whatever the lines, so a label with a blank shifts every
/// word after it. A cell that is no number is 0, except "--undefined--", which is undefined. Fails with "No columns.",
/// "The number of elements (%ld) is not a multiple of the number of columns plus 1 (%ld).", or for a file with only
/// its first line, then "(TableOfReal_readFromHeaderlessSpreadsheetFile:) File %s not read.".
[[nodiscard]] Owned<TableOfReal> TableOfReal_readFromHeaderlessSpreadsheetFile(const MelderFile &file);

/// The words of a text: runs of characters other than blanks, tabs and line ends.
std::vector<std::string_view> Table_splitWords(std::string_view text);
/// The number of words on the first line.
long Table_countWordsOfFirstLine(std::string_view text);
/// The number at the start of a word as the C library reads it in its own locale ("12abc" is 12, "abc" is 0), except
/// that "--undefined--" is undefined.
double Table_wordToNumber(std::string_view word);
