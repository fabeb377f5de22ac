#include "annotation/table/TableOfRealFiles.h"

#include "sys/Numbers.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <charconv>
#include <cstdlib>

namespace {

bool separatesWords(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

const std::string &labelOrQuestionMark(const OptionalText &label) {
    static const std::string questionMark = "?";
    return label && !label->empty() ? *label : questionMark;
}

Owned<TableOfReal> readSpreadsheet(const MelderFile &file) {
    const std::optional<std::string> bytes = MelderFile_readBytes(file);
    if (!bytes)
        return nullptr;
    const long wordsOfFirstLine = Table_countWordsOfFirstLine(*bytes);
    if (wordsOfFirstLine - 1 < 1)
        return Melder_error("No columns.");
    const std::vector<std::string_view> words = Table_splitWords(*bytes);
    const long numberOfWords = static_cast<long>(words.size());
    if (numberOfWords == 0 || numberOfWords % wordsOfFirstLine != 0)
        return Melder_error("The number of elements (%ld) is not a multiple of the number of columns plus 1 (%ld).",
                            numberOfWords, wordsOfFirstLine);
    auto me = TableOfReal_create(numberOfWords / wordsOfFirstLine - 1, wordsOfFirstLine - 1);
    if (!me)
        return nullptr;
    size_t w = 1;  // past the corner
    for (long column = 1; column <= me->numberOfColumns; column++)
        me->columnLabels[column] = std::string(words[w++]);
    for (long row = 1; row <= me->numberOfRows; row++) {
        me->rowLabels[row] = std::string(words[w++]);
        for (long column = 1; column <= me->numberOfColumns; column++)
            me->data[row][column] = Table_wordToNumber(words[w++]);
    }
    return me;
}

}  // namespace

std::vector<std::string_view> Table_splitWords(std::string_view text) {
    std::vector<std::string_view> words;
    size_t p = 0;
    const size_t n = text.size();
    while (p < n) {
        while (p < n && separatesWords(text[p]))
            p++;
        const size_t start = p;
        while (p < n && !separatesWords(text[p]))
            p++;
        if (p > start)
            words.push_back(text.substr(start, p - start));
    }
    return words;
}

long Table_countWordsOfFirstLine(std::string_view text) {
    const size_t end = text.find_first_of("\n\r");
    return static_cast<long>(Table_splitWords(text.substr(0, end)).size());
}

double Table_wordToNumber(std::string_view word) {
    if (word == "--undefined--")
        return NUMundefined;
    size_t p = 0;
    if (!word.empty() && word[0] == '+' && word.size() > 1 && word[1] != '-' && word[1] != '+')
        p = 1;
    double value = 0.0;
    const std::errc error = std::from_chars(word.data() + p, word.data() + word.size(), value).ec;
    if (error == std::errc::result_out_of_range)
        return std::strtod(std::string(word.substr(p)).c_str(), nullptr);  // infinite or 0, with the sign
    return error == std::errc() ? value : 0.0;
}

bool TableOfReal_writeToHeaderlessSpreadsheetFile(const TableOfReal &me, const MelderFile &file) {
    std::string text = "rowLabel";
    for (long column = 1; column <= me.numberOfColumns; column++)
        text += '\t' + labelOrQuestionMark(me.columnLabels[column]);
    for (long row = 1; row <= me.numberOfRows; row++) {
        text += '\n' + labelOrQuestionMark(me.rowLabels[row]);
        for (long column = 1; column <= me.numberOfColumns; column++)
            text += '\t' + Melder_double(me.data[row][column]);
    }
    return MelderFile_writeText(file, text);
}

Owned<TableOfReal> TableOfReal_readFromHeaderlessSpreadsheetFile(const MelderFile &file) {
    auto me = readSpreadsheet(file);
    if (!me)
        return Melder_error("(TableOfReal_readFromHeaderlessSpreadsheetFile:) File %s not read.",
                            MelderFile_messageName(file).c_str());
    return me;
}
