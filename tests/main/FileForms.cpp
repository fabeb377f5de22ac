// Every readable class that has a fixture comes back from each of the three object file forms: from a binary file
// equal but for absent texts, which every file form holds as empty ones; from a text file as that file holds it
// (single-precision numbers are written with eight digits, so one may come back a last bit apart), so that writing it
// again gives the same text.

#include "main/Fixtures.h"
#include "main/WholeProgram.h"

#include "shell/ObjectList.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/oo/FieldMatch.h"

#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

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

}  // namespace
