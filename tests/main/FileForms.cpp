// Every readable class that has a fixture comes back from each of the three object file forms: from a binary file
// equal but for absent texts, which every file form holds as empty ones; from a text file as that file holds it
// (single-precision numbers are written with eight digits, so one may come back a last bit apart), so that writing it
// again gives the same text. And a text file of every class with one of its numbers at a limit (the smallest
// subnormal, 1e-308, plus and minus 1e308, plus and minus infinity, beyond 32 bits, undefined), in each of its fields
// in turn, is read or refused with a message, and what is read can be written again in every form and read back from
// it, or refused with a message.

#include "main/Fixtures.h"
#include "main/WholeProgram.h"

#include "annotation/strings/Strings.h"
#include "shell/ObjectList.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/oo/FieldMatch.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

/// Makes every absent text empty, as a file brings it back: a file holds an absent text as an empty one.
class AbsentTextsAsEmpty : public FieldRecorder {
public:
    void text(FieldLabel label, OptionalText &value, int lengthBytes) override {
        if (!value)
            value = std::string();
        FieldRecorder::text(label, value, lengthBytes);
    }
};

bool equalAsFilesHoldThem(const Data &original, Data &back) {
    Owned<Data> copy = Data_copy(original);
    if (!copy)
        return false;
    AbsentTextsAsEmpty filler;
    copy->visitFields(filler);
    back.visitFields(filler);
    return Data_equal(*copy, back);
}

TEST(FileForms, EveryReadableClassComesBackEqualFromTextShortTextAndBinaryFiles) {
    (void)ensureProgram();
    TemporaryFolder folder;
    long checked = 0;
    for (const ClassRecord *klas : fixtureClasses()) {
        lirbo_removeAllObjects();
        const long position = newFixture(*klas);
        ASSERT_GT(position, 0) << klas->className << ": " << Melder_getError();
        Data &original = *lirbo_object(position).object;
        if (!original.classRecord().options.text || !original.classRecord().options.binary) {
            EXPECT_STREQ(klas->className, "LongSound") << "only a LongSound lives in a sound file of its own";
            continue;
        }
        const MelderFile binary{folder / (std::string(klas->className) + ".bin")};
        ASSERT_TRUE(Data_writeToBinaryFile(original, binary)) << klas->className << ": " << Melder_getError();
        Owned<Data> fromBinary = Data_readFromFile(binary);
        ASSERT_TRUE(fromBinary) << klas->className << " binary: " << Melder_getError();
        EXPECT_EQ(&fromBinary->classRecord(), klas);
        EXPECT_TRUE(equalAsFilesHoldThem(original, *fromBinary)) << klas->className << " from a binary file";

        const struct {
            const char *form;
            bool (*write)(Data &, const MelderFile &);
        } textForms[] = {{"text", Data_writeToTextFile}, {"short text", Data_writeToShortTextFile}};
        for (const auto &form : textForms) {
            const MelderFile file{folder / (std::string(klas->className) + "." + form.form)},
                again{folder / (std::string(klas->className) + ".again")};
            ASSERT_TRUE(form.write(original, file)) << klas->className << " " << form.form << ": " << Melder_getError();
            Owned<Data> back = Data_readFromFile(file);
            ASSERT_TRUE(back) << klas->className << " " << form.form << ": " << Melder_getError();
            EXPECT_EQ(&back->classRecord(), klas) << form.form;
            ASSERT_TRUE(form.write(*back, again));
            EXPECT_EQ(MelderFile_readBytes(again), MelderFile_readBytes(file))
                << klas->className << " from a " << form.form << " file";
        }
        checked++;
    }
    EXPECT_GE(checked, 30);
    lirbo_removeAllObjects();
    Melder_clearError();
}

/// Appends a text to every text of an object.
class TextAppender : public RawFieldVisitor {
public:
    explicit TextAppender(std::string tail) : tail_(std::move(tail)) {}
    void text(FieldLabel, OptionalText &value, int) override { value = value.value_or(std::string()) + tail_; }

protected:
    void bytes(const void *, size_t) override {}

private:
    std::string tail_;
};

TEST(FileForms, TextsWithCarriageReturnsComeBackFromEveryFormAsTheyWere) {
    (void)ensureProgram();
    TemporaryFolder folder;
    const struct {
        const char *form;
        bool (*write)(Data &, const MelderFile &);
    } forms[] = {
        {"text", Data_writeToTextFile}, {"short text", Data_writeToShortTextFile}, {"binary", Data_writeToBinaryFile}};
    long checked = 0;
    for (const ClassRecord *klas : fixtureClasses()) {
        lirbo_removeAllObjects();
        const long position = newFixture(*klas);
        ASSERT_GT(position, 0) << klas->className << ": " << Melder_getError();
        const Data &fixture = *lirbo_object(position).object;
        if (!fixture.classRecord().options.text || !fixture.classRecord().options.binary)
            continue;
        for (const char *tail : {"\ra", "\r", "\r\nb", " c\r\n", "\r\rd\n\re\r"}) {
            Owned<Data> changed = Data_copy(fixture);
            ASSERT_TRUE(changed) << klas->className;
            TextAppender appender(tail);
            changed->visitFields(appender);
            const MelderFile first{folder / "first"};
            if (!Data_writeToBinaryFile(*changed, first) || !Data_readFromFile(first)) {
                Melder_clearError();
                continue;  // such texts are refused in this class's fields
            }
            for (const auto &form : forms) {
                const MelderFile file{folder / form.form};
                ASSERT_TRUE(form.write(*changed, file)) << klas->className << ": " << Melder_getError();
                Owned<Data> back = Data_readFromFile(file);
                ASSERT_TRUE(back) << klas->className << " " << form.form << ": " << Melder_getError();
                EXPECT_TRUE(equalAsFilesHoldThem(*changed, *back))
                    << klas->className << " from a " << form.form << " file, texts ending in "
                    << testing::PrintToString(tail);
            }
            checked++;
        }
    }
    EXPECT_GE(checked, 100);
    lirbo_removeAllObjects();
    Melder_clearError();
}

TEST(FileForms, TextFilesWithCrLfOrCrLinesAreReadAsBefore) {
    (void)ensureProgram();
    TemporaryFolder folder;
    const MelderFile file{folder / "lines.Strings"};
    // A text of two lines, a CR inside a text, and the line ends of the file itself.
    const std::string lf = "File type = \"ooTextFile\"\nObject class = \"Strings\"\n\n"
                           "numberOfStrings = 2 \nstrings []: \n    strings [1] = \"one\ntwo\" \n"
                           "    strings [2] = \"three\" \n";
    const auto withLineEnds = [&](const char *lineEnd) {
        std::string text;
        for (char c : lf)
            text += c == '\n' ? std::string(lineEnd) : std::string(1, c);
        return text;
    };
    for (const char *lineEnd : {"\n", "\r\n", "\r"}) {
        writeFile(file.path, withLineEnds(lineEnd));
        Owned<Data> back = Data_readFromFile(file);
        ASSERT_TRUE(back) << testing::PrintToString(lineEnd) << ": " << Melder_getError();
        const auto &strings = static_cast<const Strings &>(*back);
        ASSERT_EQ(strings.numberOfStrings, 2);
        EXPECT_EQ(*strings.strings[1], "one\ntwo") << testing::PrintToString(lineEnd);
        EXPECT_EQ(*strings.strings[2], "three");
    }
    // In a file of CR LF lines, a lone CR in a text is itself.
    std::string crlf = withLineEnds("\r\n");
    crlf.replace(crlf.find("three"), 5, "th\rree");
    writeFile(file.path, crlf);
    Owned<Data> back = Data_readFromFile(file);
    ASSERT_TRUE(back) << Melder_getError();
    EXPECT_EQ(*static_cast<const Strings &>(*back).strings[2], "th\rree");
    Melder_clearError();
}

/// The field of a "name = number" line: its indentation and name without the indices, so that the elements of an
/// array, and the same field of the items of a list, are one field.
std::string fieldOf(const std::string &line) {
    std::string field = line.substr(0, line.find(" = "));
    std::erase_if(field, [](char c) { return c >= '0' && c <= '9'; });
    return field;
}

/// Where the number of a "name = number" line of a text file starts and ends; nothing for another line.
std::optional<std::pair<size_t, size_t>> numberIn(const std::string &line) {
    const size_t equals = line.find(" = ");
    if (equals == std::string::npos)
        return {};
    size_t last = line.size();
    while (last > equals + 3 && line[last - 1] == ' ')
        last--;
    const std::string number = line.substr(equals + 3, last - equals - 3);
    if (number.empty() ||
        (number != "--undefined--" && number.find_first_not_of("0123456789.eE+-") != std::string::npos))
        return {};
    return std::pair{equals + 3, last};
}

/// The classes in shards, each well inside the test time limit, also under the sanitizers.
constexpr int numberOfLimitShards = 8;
class NumbersAtTheirLimits : public testing::TestWithParam<int> {};

TEST_P(NumbersAtTheirLimits, EveryNumberOfEveryClassAtItsLimitsIsReadOrRefusedWithAMessage) {
    (void)ensureProgram();
    TemporaryFolder folder;
    long tried = 0;
    const std::vector<const ClassRecord *> classes = fixtureClasses();
    for (size_t c = size_t(GetParam()); c < classes.size(); c += numberOfLimitShards) {
        const ClassRecord *klas = classes[c];
        lirbo_removeAllObjects();
        const long position = newFixture(*klas);
        ASSERT_GT(position, 0) << klas->className << ": " << Melder_getError();
        Data &original = *lirbo_object(position).object;
        if (!original.classRecord().options.text)
            continue;
        const MelderFile file{folder / "original.txt"}, changed{folder / "changed.txt"};
        ASSERT_TRUE(Data_writeToTextFile(original, file)) << klas->className << ": " << Melder_getError();
        std::vector<std::string> lines;
        {
            std::istringstream text(readFile(file.path));
            for (std::string line; std::getline(text, line);)
                lines.push_back(line);
        }
        std::set<std::string> fields;  // each field at its first number: the first element sizes what follows
        for (size_t i = 0; i < lines.size(); i++) {
            const auto number = numberIn(lines[i]);
            if (!number || !fields.insert(fieldOf(lines[i])).second)
                continue;
            for (const char *value : {"4.9406564584124654e-324", "1e-308", "1e308", "-1e308", "inf", "-inf",
                                      "-2147483649", "--undefined--"}) {
                std::string text;
                for (size_t j = 0; j < lines.size(); j++)
                    text += (j == i ? lines[j].substr(0, number->first) + value + lines[j].substr(number->second)
                                    : lines[j]) +
                            "\n";
                writeFile(changed.path, text);
                Melder_clearError();
                Owned<Data> back = Data_readFromFile(changed);
                tried++;
                const std::string where =
                    std::string(klas->className) + " line " + std::to_string(i + 1) + " at " + value;
                if (!back) {
                    EXPECT_TRUE(Melder_hasError()) << where;
                    continue;
                }
                EXPECT_FALSE(Melder_hasError()) << where << ": " << Melder_getError();
                // What was read is written again in every form and read back from it, or refused with a message.
                for (auto write : {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile}) {
                    const MelderFile again{folder / "again"};
                    if (!write(*back, again)) {
                        EXPECT_TRUE(Melder_hasError()) << where;
                    } else if (!Data_readFromFile(again)) {
                        EXPECT_TRUE(Melder_hasError()) << where << ", read again";
                    } else {
                        EXPECT_FALSE(Melder_hasError()) << where << ", read again: " << Melder_getError();
                    }
                    Melder_clearError();
                }
            }
        }
    }
    EXPECT_GT(tried, 100);
    std::printf("%ld files with a number at a limit\n", tried);
    lirbo_removeAllObjects();
    Melder_clearError();
}

INSTANTIATE_TEST_SUITE_P(Shards, NumbersAtTheirLimits, testing::Range(0, numberOfLimitShards));

}  // namespace
