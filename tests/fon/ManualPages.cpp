// The program's own manual, as the phonetics library registers it: every link, picture and Help title finds its page,
// and a failure lists what is missing.

#include "fon/Initialiser.h"
#include "gui/UiForm.h"
#include "manual/ManualStartup.h"
#include "shell/Commands.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"

#include <set>

namespace {

class ProgramManual : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        silenceMessages();
        if (lirbo_getNumberOfActions() == 0)
            lirbo_qelfon_init();
    }
};

TEST_F(ProgramManual, GrindsWithoutADanglingLink) {
    std::string info;
    {
        Melder_divertInfo divert(info);  // each line replaces the one before: collect them as they come
        ManPages &pages = Manual_programPages();
        ManPages_grind(pages);
    }
    std::string dangling;
    ManPages &pages = Manual_programPages();
    for (long i = 1; i <= pages.numberOfPages(); i++)
        for (const ManPage_Paragraph &paragraph : pages.page(i).paragraphs) {
            if (!paragraph.text)
                continue;
            std::string link;
            size_t position = 0;
            while (auto next = ManPages_extractLink(paragraph.text, position, link)) {
                position = *next;
                if (!ManPages_isFileLink(link) && ManPages_lookUp(pages, link) == 0)
                    dangling += "\"" + pages.page(i).title + "\" -> \"" + link + "\"\n";
            }
        }
    EXPECT_EQ(dangling, "") << pages.numberOfPages() << " pages";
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

/// The help pages of the dialogs of every registered action and fixed command, and the pages that the commands of the
/// Help menus open.
std::set<std::string> helpTitles() {
    std::set<std::string> titles;
    auto addFormOf = [&](Command *command) {
        if (auto *form = dynamic_cast<commands::FormCommand *>(command))
            if (form->form().helpTitle && !form->form().helpTitle->empty())
                titles.insert(*form->form().helpTitle);
    };
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        if (Action *action = lirbo_getAction(i); action && action->command)
            addFormOf(action->command.get());
    static std::set<std::string> *opened;
    opened = &titles;
    Melder_setHelpProcedure([](const std::string &page) { opened->insert(page); });
    for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
        MenuCommand *command = lirbo_getMenuCommand(i);
        if (!command || !command->command)
            continue;
        addFormOf(command->command.get());
        const bool helpMenu = command->menu == "Help" || command->menu == "ApplicationHelp";
        if (helpMenu && !dynamic_cast<commands::FormCommand *>(command->command.get()) &&
            !command->title.starts_with("About") && !command->title.starts_with("Search") &&
            !command->title.starts_with("Go to") && !command->title.starts_with("Write"))
            (void)command->command->run(UiSender());
    }
    Melder_setHelpProcedure(nullptr);
    Melder_clearError();
    return titles;
}

TEST_F(ProgramManual, EveryHelpTitleNamesAPage) {
    std::string missing;
    long count = 0;
    for (const std::string &title : helpTitles()) {
        count++;
        if (ManPages_lookUp(Manual_programPages(), title) == 0)
            missing += "\"" + title + "\"\n";
    }
    EXPECT_EQ(missing, "") << count << " help titles";
}

}  // namespace
