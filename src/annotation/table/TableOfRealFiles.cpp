/*
 * Reads and writes a table as text. Reading takes two passes over one stream with the same
 * FileWordReader: the first counts words to find the shape, the second, after a rewind, takes the
 * corner, the column labels and then each row in file order. Writing builds the whole text in
 * memory and hands it over in one call.
 */
#include "annotation/table/TableOfRealFiles.h"

#include "sys/Numbers.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <charconv>
#include <cmath>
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
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return nullptr;
    FileWordReader words(f.get());
    const WordCounts counts = Table_countWordsInFile(words);
    // The corner word is always counted, so 1 means no columns and 0 an empty first line. Passing
    // this check also guarantees a divisor of at least 2 below.
    if (counts.firstLine - 1 < 1)
        return Melder_error("No columns.");
    if (counts.all == 0 || counts.all % counts.firstLine != 0)
        return Melder_error("The number of elements ({}) is not a multiple of the number of columns plus 1 ({}).",
                            counts.all, counts.firstLine);
    // With 4 words on the first line and 12 in all, this gives 12 / 4 - 1 = 2 rows and 4 - 1 = 3
    // columns.
    auto me = TableOfReal_create(counts.all / counts.firstLine - 1, counts.firstLine - 1);
    if (!me)
        return nullptr;
    words.rewind();
    words.next();  // the corner
    for (long column = 1; column <= me->numberOfColumns; column++)
        me->columnLabels[column] = std::string(words.next());
    for (long row = 1; row <= me->numberOfRows; row++) {
        me->rowLabels[row] = std::string(words.next());
        for (long column = 1; column <= me->numberOfColumns; column++)
            me->data[row][column] = Table_wordToNumber(words.next());
    }
    if (!Melder_fclose(file, std::move(f)))
        return nullptr;
    return me;
}

}  // namespace

bool FileWordReader::refill() {
    buffer_.resize(1 << 16);
    // The buffer shrinks to what was really read, so a size of 0 is the sign that the stream has
    // nothing more.
    buffer_.resize(std::fread(buffer_.data(), 1, buffer_.size(), stream_));
    position_ = 0;
    return !buffer_.empty();
}

std::string_view FileWordReader::next() {
    lineEndBefore_ = false;
    for (;;) {
        if (position_ >= buffer_.size() && !refill()) {
            lineEnded_ = true;
            return {};
        }
        const char c = buffer_[position_];
        if (!separatesWords(c))
            break;
        if (c == '\n' || c == '\r')
            lineEndBefore_ = true;
        position_++;
    }
    word_.clear();
    for (;;) {
        const size_t start = position_;
        while (position_ < buffer_.size() && !separatesWords(buffer_[position_]))
            position_++;
        if (position_ < buffer_.size()) {
            // The separator is consumed here, so a line end directly after the word shows in
            // lineEnded_ and the next call no longer sees it. After trailing blanks it shows in
            // that call's lineEndBefore_ instead, which is why the counting looks at both.
            const char end = buffer_[position_++];
            lineEnded_ = end == '\n' || end == '\r';
            if (word_.empty())
                return std::string_view(buffer_).substr(start, position_ - 1 - start);
            word_.append(buffer_, start, position_ - 1 - start);
            return word_;
        }
        word_.append(buffer_, start, position_ - start);  // the word goes on in the next block
        // If the word ended exactly with the block, the new block starts with a separator and adds
        // nothing to it.
        if (!refill()) {
            lineEnded_ = true;
            return word_;
        }
    }
}

void FileWordReader::rewind() {
    std::rewind(stream_);
    // Without emptying the buffer, next() would go on with the old block before reading from the
    // start.
    buffer_.clear();
    position_ = 0;
}

WordCounts Table_countWordsInFile(FileWordReader &words) {
    WordCounts counts;
    bool firstLine = true;
    for (std::string_view word = words.next(); !word.empty(); word = words.next()) {
        counts.all++;
        if (words.lineEndBefore())
            firstLine = false;
        if (firstLine)
            counts.firstLine++;
        if (words.lineEnded())
            firstLine = false;
    }
    return counts;
}

double Table_wordToNumber(std::string_view word) {
    if (word == "--undefined--")
        return NUMundefined;
    size_t p = 0;
    // std::from_chars takes no leading plus, so it is skipped. Before a second sign it stays, so
    // that "+-5" gives 0 and not -5.
    if (!word.empty() && word[0] == '+' && word.size() > 1 && word[1] != '-' && word[1] != '+')
        p = 1;
    double value = 0.0;
    const std::errc error = std::from_chars(word.data() + p, word.data() + word.size(), value).ec;
    // In this case std::from_chars leaves the value untouched, so it cannot tell too large from
    // too small.
    if (error == std::errc::result_out_of_range)
        return std::strtod(std::string(word.substr(p)).c_str(), nullptr);  // infinite or 0, with the sign
    if (std::isnan(value))
        return NUMundefined;  // as `Melder_double` writes it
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
        return Melder_error("(TableOfReal_readFromHeaderlessSpreadsheetFile:) File {} not read.",
                            MelderFile_messageName(file));
    return me;
}
