/*
 * Writes a table as tab-separated lines and reads it back in two ways: as a stream of words, where
 * line ends matter only after the labels, or line by line with a given separator. Both readers
 * check the counts of words or separators before they create the table, so that filling it needs
 * no further checks. The public readers wrap the inner ones to add the file's name to the error.
 */
#include "annotation/table/TableFiles.h"

#include "annotation/table/TableOfRealFiles.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"

#include <algorithm>

namespace {

void appendText(std::string &line, const OptionalText &text) {
    // The "?" keeps a word in the place of a missing text; without it the words after it would
    // move up one cell when the file is read as words. It reads back as the text "?", not as an
    // absent one.
    if (text && !text->empty())
        line += *text;
    else
        line += '?';
}

Owned<Table> readTableFile(const MelderFile &file) {
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return nullptr;
    FileWordReader words(f.get());
    const WordCounts counts = Table_countWordsInFile(words);
    const long numberOfColumns = counts.firstLine;
    // Tested before the remainder below, which would divide by 0.
    if (numberOfColumns == 0)
        return Melder_error("No columns.");
    if (counts.all % numberOfColumns != 0)
        return Melder_error("The number of elements ({}) is not a multiple of the number of columns ({}).", counts.all,
                            numberOfColumns);
    auto me = Table_create(0, numberOfColumns);
    if (!me)
        return nullptr;
    // Counting has used up the words, so the file is read a second time. The words come in file
    // order, so the labels have to be taken before the cells.
    words.rewind();
    for (long column = 1; column <= numberOfColumns; column++)
        me->columnHeaders[column].label = std::string(words.next());
    // The total includes the labels: 9 words with 3 on the first line leave 6 cells, which make 2
    // rows.
    me->cells = TableCells(static_cast<size_t>(counts.all - numberOfColumns));
    for (TableCell &cell : me->cells)
        cell.string = std::string(words.next());
    // `words` was built on this stream, so it must not be used after the close. A close that fails
    // discards the table.
    if (!Melder_fclose(file, std::move(f)))
        return nullptr;
    return me;
}

/// The lines of a text whose line ends are LF, CR LF or CR; a final line end starts no further line.
std::vector<std::string_view> splitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        // Without another line end the line runs to the end of the text. The lines are views, so
        // the text has to outlive them.
        const size_t end = std::min(text.find_first_of("\r\n", start), text.size());
        lines.push_back(text.substr(start, end - start));
        // CR LF is stepped over as one line end: in "a\r\nb" it is found at 1 and the next line
        // starts at 3. Two line ends in a row give an empty line.
        start = end + (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}

/// The field at the cursor, which moves past the separator that ends it; absent at the end of the line.
OptionalText nextField(std::string_view line, size_t &cursor, char separator) {
    // With a comma as separator, "a," leaves the cursor at 2 after the first field, so the second
    // is absent, while "a,,b" has an empty text in the middle.
    if (cursor >= line.size())
        return {};
    const size_t end = std::min(line.find(separator, cursor), line.size());
    std::string field(line.substr(cursor, end - cursor));
    cursor = end < line.size() ? end + 1 : end;
    return field;
}

Owned<Table> readSeparatedFile(const MelderFile &file, char separator) {
    const std::optional<std::string> bytes = MelderFile_readBytes(file);
    if (!bytes)
        return nullptr;
    const std::vector<std::string_view> lines = splitLines(*bytes);
    if (lines.empty())
        return Melder_error("Empty file.");
    const auto separators = std::count(lines[0].begin(), lines[0].end(), separator);
    // Equal counts make each line fill the table's columns exactly. A blank line is a row too:
    // with commas, "a,b\n1,2\n\n" is refused at row 2.
    for (size_t row = 1; row < lines.size(); row++)
        if (std::count(lines[row].begin(), lines[row].end(), separator) != separators)
            return Melder_error("Row {} has wrong number of columns.", static_cast<long>(row));
    if (lines.size() < 2)
        return Melder_error("No rows.");
    auto me = Table_create(static_cast<long>(lines.size()) - 1, static_cast<long>(separators) + 1);
    if (!me)
        return nullptr;
    size_t cursor = 0;
    for (long column = 1; column <= me->numberOfColumns; column++)
        me->columnHeaders[column].label = nextField(lines[0], cursor, separator);
    for (long row = 1; row <= me->numberOfRows(); row++) {
        cursor = 0;
        for (long column = 1; column <= me->numberOfColumns; column++)
            me->cell(row, column).string = nextField(lines[static_cast<size_t>(row)], cursor, separator);
    }
    return me;
}

}  // namespace

bool Table_writeToTableFile(const Table &me, const MelderFile &file) {
    std::string text;
    for (long column = 1; column <= me.numberOfColumns; column++) {
        if (column > 1)
            text += '\t';
        appendText(text, me.columnHeaders[column].label);
    }
    text += '\n';
    for (long row = 1; row <= me.numberOfRows(); row++) {
        for (long column = 1; column <= me.numberOfColumns; column++) {
            if (column > 1)
                text += '\t';
            appendText(text, me.cell(row, column).string);
        }
        text += '\n';
    }
    return MelderFile_writeText(file, text);
}

Owned<Table> Table_readFromTableFile(const MelderFile &file) {
    auto me = readTableFile(file);
    if (!me)
        return Melder_error("(Table_readFromTableFile:) File {} not read.", MelderFile_messageName(file));
    return me;
}

Owned<Table> Table_readFromCharacterSeparatedTextFile(const MelderFile &file, char separator) {
    auto me = readSeparatedFile(file, separator);
    if (!me)
        return Melder_error("(Table_readFromCharacterSeparatedTextFile:) File {} not read.",
                            MelderFile_messageName(file));
    return me;
}
