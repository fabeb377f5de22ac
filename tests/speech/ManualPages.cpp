// The speech-signal library's pages in the program's manual: every Help button and "... help" command of its rows
// opens a page, and its pages link only to pages that exist.

#include "fon/Initialiser.h"
#include "speech/Initialiser.h"
#include "stats/Initialiser.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"
#include "fon/ManualChecks.h"

namespace {

class SpeechManual : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        silenceMessages();
        if (lirbo_getNumberOfActions() == 0) {
            lirbo_fon_init();  // in the program's order: the speech pages link to those below them
            lirbo_stats_init();
            titlesBelow() = ManualChecks_helpTitles();
            lirbo_speech_init();
        }
    }
    /// The help titles of the libraries below, whose own tests look after them.
    static std::set<std::string> &titlesBelow() {
        static std::set<std::string> titles;
        return titles;
    }
};

TEST_F(SpeechManual, EveryHelpTitleNamesAPage) {
    const std::set<std::string> titles = ManualChecks_helpTitles();
    for (const char *title :
         {"DTW", "MFCC", "LPC: To VocalTract (slice)...", "Sound: To Pitch (shs)...", "CC: To DTW..."})
        EXPECT_TRUE(titles.contains(title)) << title;  // the speech rows are among those looked at
    std::string missing;
    for (const std::string &title : titles)
        if (!titlesBelow().contains(title) && ManPages_lookUp(Manual_programPages(), title) == 0)
            missing += "\"" + title + "\"\n";
    EXPECT_EQ(missing, "") << titles.size() << " help titles";
}

TEST_F(SpeechManual, LinksOnlyToExistingPages) {
    EXPECT_EQ(ManualChecks_danglingLinks(), "") << Manual_programPages().numberOfPages() << " pages";
}

}  // namespace
