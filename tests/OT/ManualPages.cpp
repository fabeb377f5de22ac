// The grammar library's pages in the program's manual: every Help button and "... help" command of its rows opens a
// page, and its pages link only to pages that exist.

#include "OT/Initialiser.h"
#include "fon/Initialiser.h"

#include "fon/CommandFixture.h"
#include "fon/ManualChecks.h"

namespace {

class GrammarManual : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        silenceMessages();
        if (lirbo_getNumberOfActions() == 0) {
            lirbo_fon_init();
            titlesBelow() = ManualChecks_helpTitles();
            lirbo_OT_init();
        }
    }
    /// The help titles of the phonetics library, whose own tests look after them.
    static std::set<std::string> &titlesBelow() {
        static std::set<std::string> titles;
        return titles;
    }
};

TEST_F(GrammarManual, EveryHelpTitleNamesAPage) {
    const std::set<std::string> titles = ManualChecks_helpTitles();
    // The grammar rows are among those looked at, the one of the grammar and its strings too.
    for (const char *title : {"OTGrammar", "OTGrammar & Strings: Inputs to outputs..."})
        EXPECT_TRUE(titles.contains(title)) << title;
    std::string missing;
    for (const std::string &title : titles)
        if (!titlesBelow().contains(title) && ManPages_lookUp(Manual_programPages(), title) == 0)
            missing += "\"" + title + "\"\n";
    EXPECT_EQ(missing, "") << titles.size() << " help titles";
}

TEST_F(GrammarManual, LinksOnlyToExistingPages) {
    EXPECT_EQ(ManualChecks_danglingLinks(), "") << Manual_programPages().numberOfPages() << " pages";
}

}  // namespace
