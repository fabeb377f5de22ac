#pragma once

// The plain-text forms in which a `Table` goes to and comes from spreadsheets and other programs: a line of column
// labels, then a line per row. None of them quotes: a cell is what lies between two separators.

#include "annotation/table/Table.h"

/// The labels and then each row's cells, separated by tabs, each line ending in a line feed; an absent or empty text
/// is written as "?". A text with a blank or tab in it does not read back as one word.
[[nodiscard]] bool Table_writeToTableFile(const Table &me, const MelderFile &file);
/// The words of the first line (separated by blanks or tabs) are the column labels; the words after them fill the
/// cells row by row, whatever the lines. Fails with "No columns.", "The number of elements (%ld) is not a multiple of
/// the number of columns (%ld).", then "(Table_readFromTableFile:) File %s not read.".
[[nodiscard]] Owned<Table> Table_readFromTableFile(const MelderFile &file);
/// A first line of labels and a line per row, the fields separated by the separator character (blanks and quotes are
/// part of a field). An empty field between two separators is an empty text, an empty last field an absent one.
/// Line ends may be LF, CR LF or CR. Fails with "Empty file.", "Row %ld has wrong number of columns." or "No rows.",
/// then "(Table_readFromCharacterSeparatedTextFile:) File %s not read.".
[[nodiscard]] Owned<Table> Table_readFromCharacterSeparatedTextFile(const MelderFile &file, char separator);
