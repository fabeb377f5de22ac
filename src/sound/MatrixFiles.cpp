/*
 * Turns plain files into matrices and matrices into text. The raw-text reader goes over its file
 * three times, rewinding in between: the first line gives the number of columns, a count of all
 * numbers gives the number of rows, and only then is the matrix made and filled. The writers build
 * their whole text in memory before `writeText` opens the output, and the binary reader takes a
 * fixed header first, because the header's counts decide the size of the matrix. A failure leaves
 * a message and gives null or false.
 */
#include "sound/MatrixFiles.h"

#include "sys/Numbers.h"
#include "sys/files/BinaryIO.h"
#include "sys/files/Streams.h"
#include "sys/melder/Format.h"
#include "sys/melder/Messages.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string_view>

namespace {

/// The number of words on the first line, where blanks and tabs separate words and LF, CR or the end ends the line.
long countWordsOfFirstLine(FILE *f) {
    long numberOfWords = 0;
    bool inWord = false;
    for (;;) {
        const int c = getc(f);
        if (c == EOF || c == '\n' || c == '\r')
            return numberOfWords;
        // A run of separators counts once, so "1", two blanks, "2", a tab and "3" make three
        // words. What a word consists of does not matter here.
        if (c == ' ' || c == '\t') {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            numberOfWords++;
        }
    }
}

/// The next number of the file, as the C library reads it, or "--undefined--", as the spreadsheet writer writes the
/// undefined value and not-a-number; false at the end or before a text that is not a number.
bool readNumber(FILE *f, float &value) {
    static constexpr std::string_view undefined = "--undefined--";
    // Skips line ends as well as blanks, so numbers may run on over lines and only the first line
    // fixes the row length. It also puts `start` at the first character of a word.
    if (std::fscanf(f, " ") == EOF)
        return false;
    const long start = std::ftell(f);
    char word[undefined.size() + 1] = {};
    // Reads one character more than the 13 of the marker, so that a longer word beginning with the
    // marker is not taken for it. Exactly 13 characters means that the marker ends the file.
    const size_t got = std::fread(word, 1, undefined.size() + 1, f);
    if (got >= undefined.size() && std::string_view(word, undefined.size()) == undefined &&
        (got == undefined.size() || std::isspace(static_cast<unsigned char>(word[undefined.size()])))) {
        value = static_cast<float>(NUMundefined);
        std::fseek(f, start + static_cast<long>(undefined.size()), SEEK_SET);
        return true;
    }
    // The probe may have swallowed following numbers or hit the end of the file. Going back undoes
    // both, since fseek also clears the end-of-file state.
    std::fseek(f, start, SEEK_SET);
    if (std::fscanf(f, "%f", &value) != 1)
        return false;
    if (std::isnan(value))
        value = static_cast<float>(NUMundefined);
    return true;
}

// Counts with the same `readNumber` that later fills the cells, so both passes stop at the same
// place.
long countNumbers(FILE *f) {
    long n = 0;
    float value;
    while (readNumber(f, value))
        n++;
    return n;
}

Owned<Matrix> readRawText(const MelderFile &file) {
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return nullptr;
    const long numberOfColumns = countWordsOfFirstLine(f.get());
    // Must come before the remainder below, which would otherwise divide by zero.
    if (numberOfColumns == 0)
        return Melder_error("File empty");
    std::rewind(f.get());
    const long numberOfElements = countNumbers(f.get());
    // With 4 columns, 12 numbers give 3 rows; with 5 columns the remainder is 2 and the file is
    // refused. Zero needs its own test because its remainder is 0 too.
    if (numberOfElements == 0 || numberOfElements % numberOfColumns != 0)
        return Melder_error("The number of elements ({}) is not a multiple of the number of columns ({})",
                            numberOfElements, numberOfColumns);
    auto me = Matrix_createSimple(numberOfElements / numberOfColumns, numberOfColumns);
    if (!me)
        return nullptr;
    std::rewind(f.get());
    for (long row = 1; row <= me->ny; row++)
        for (long column = 1; column <= me->nx; column++)
            if (!readNumber(f.get(), me->z[row][column]))
                return Melder_error("Error reading file {}.", MelderFile_messageName(file));
    if (!Melder_fclose(file, std::move(f)))
        return nullptr;
    return me;
}

bool writeText(const MelderFile &file, const std::string &text) {
    OutputFile out(file);
    if (!out)
        return false;
    out.write(text);
    return out.commit();
}

}  // namespace

Owned<Matrix> Matrix_readFromRawTextFile(const MelderFile &file) {
    auto me = readRawText(file);
    if (!me)
        return Melder_error("(Matrix_readFromRawTextFile:) File {} not read.", MelderFile_messageName(file));
    return me;
}

bool Matrix_writeToMatrixTextFile(const Matrix &me, const MelderFile &file) {
    // Every number as "%.17g" writes it, infinities and not-a-number included, which the reader takes back.
    using melder_format::Plain;
    // The x sampling comes first and the y sampling second; 17 significant digits are enough to
    // get the same double back.
    std::string text = Melder_format(
        "\"ooTextFile\"\n\"Matrix\"\n{:.17g} {:.17g} {} {:.17g} {:.17g}\n{:.17g} {:.17g} {} {:.17g} {:.17g}\n",
        Plain{me.xmin}, Plain{me.xmax}, me.nx, Plain{me.dx}, Plain{me.x1}, Plain{me.ymin}, Plain{me.ymax}, me.ny,
        Plain{me.dy}, Plain{me.y1});
    for (long row = 1; row <= me.ny; row++) {
        for (long column = 1; column <= me.nx; column++) {
            if (column > 1)
                text += ' ';
            text += Melder_format("{:.17g}", Plain{me.z[row][column]});
        }
        text += '\n';
    }
    return writeText(file, text);
}

bool Matrix_writeToSpreadsheetFile(const Matrix &me, const MelderFile &file) {
    std::string text;
    for (long row = 1; row <= me.ny; row++) {
        for (long column = 1; column <= me.nx; column++) {
            if (column > 1)
                text += '\t';
            text += Melder_single(me.z[row][column]);
        }
        text += '\n';
    }
    return writeText(file, text);
}

Owned<Matrix> Matrix_readFromLvsApFile(const MelderFile &file) {
    Stream f = Melder_fopen(file, "rb");
    if (!f)
        return nullptr;
    // 256 words of two bytes: after this loop the stream stands at byte 512, the first word of the
    // first frame.
    int header[256];
    for (int &word : header)
        word = bingeti2LE(f.get());
    const double samplingFrequency = header[100];
    const int numberOfFrames = header[34], wordsPerFrame = header[35];
    Melder_casual("Sampling frequency {:.10g}.", samplingFrequency);
    Melder_casual("... Loading {} frames of {} words ...", numberOfFrames, wordsPerFrame);
    if (numberOfFrames < 1 || wordsPerFrame < 1)
        return Melder_error("The header promises {} frames of {} words.", numberOfFrames, wordsPerFrame);
    // A short file is read with zeroes for what is missing, but not one whose header promises far more than it holds.
    const long wordsPromised = static_cast<long>(numberOfFrames) * wordsPerFrame;
    const long wordsPresent = Stream_bytesLeft(f.get()) / 2;
    constexpr long toleratedMissingWords = 1'000'000;
    // With 3,000,000 words promised and 1,200,000 present, 1,800,000 are missing, which is within
    // the 2,200,000 allowed. With 900,000 present, 2,100,000 are missing against 1,900,000
    // allowed, and the file is refused before any cells are allocated.
    if (wordsPromised - wordsPresent > wordsPresent + toleratedMissingWords)
        return Melder_error("The header promises {} words, but the file holds only {}.", wordsPromised, wordsPresent);
    // Frames become columns and the words of a frame become rows, so the file is stored
    // transposed.
    auto me = Matrix_create(0.0, numberOfFrames, numberOfFrames, 1.0, 0.5, 0.0, wordsPerFrame, wordsPerFrame, 1.0, 0.5);
    if (!me)
        return nullptr;
    bool tooShort = std::feof(f.get());
    for (long frame = 1; frame <= me->nx && !tooShort; frame++)
        for (long word = 1; word <= me->ny; word++) {
            const int value = bingeti2LE(f.get());
            // The end-of-file state is set only by a read past the end, so the last word of a
            // complete file is still stored.
            if (std::feof(f.get())) {
                tooShort = true;  // this word, even if half read, and all after it stay 0
                break;
            }
            me->z[word][frame] = static_cast<float>(value);
        }
    if (tooShort)
        Melder_warning("Audio file too short. Missing samples were set to zero.");
    // Runs after all reading, over the entire first row. With a sampling frequency of 10000, a
    // period of 80 becomes -125; zeros, including those of missing frames, are left alone and
    // never divide.
    for (long frame = 1; frame <= me->nx; frame++)
        if (me->z[1][frame] != 0.0f)
            me->z[1][frame] = static_cast<float>(-samplingFrequency / me->z[1][frame]);
    return me;
}
