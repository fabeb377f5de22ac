// The program's own manual, as the phonetics library registers it: every link, picture and Help title finds its page,
// and a failure lists what is missing.

#include "fon/Initialiser.h"
#include "manual/ManualStartup.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"
#include "fon/ManualChecks.h"

namespace {

class ProgramManual : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        silenceMessages();
        if (lirbo_getNumberOfActions() == 0)
            lirbo_fon_init();
    }
};

TEST_F(ProgramManual, GrindsWithoutADanglingLink) {
    std::string info;
    {
        Melder_divertInfo divert(info);  // each line replaces the one before: collect them as they come
        ManPages &pages = Manual_programPages();
        ManPages_grind(pages);
    }
    EXPECT_EQ(ManualChecks_danglingLinks(), "") << Manual_programPages().numberOfPages() << " pages";
}

TEST_F(ProgramManual, EveryPictureHasItsFunction) {
    std::string missing;
    ManPages &pages = Manual_programPages();
    for (long i = 1; i <= pages.numberOfPages(); i++)
        for (const ManPage_Paragraph &paragraph : pages.page(i).paragraphs)
            if (paragraph.type == ManPage_TYPE::picture && !paragraph.draw)
                missing += "\"" + pages.page(i).title + "\"\n";
    EXPECT_EQ(missing, "");
}

TEST_F(ProgramManual, EveryHelpTitleNamesAPage) {
    EXPECT_EQ(ManualChecks_missingHelpPages(), "") << ManualChecks_helpTitles().size() << " help titles";
}

}  // namespace
