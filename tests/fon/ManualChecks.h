#pragma once

// What a library's manual must offer once its commands and pages are registered: a page behind every link and behind
// every Help button and Help command. Each check returns the faults one a line, empty when there are none.

#include "gui/UiForm.h"
#include "manual/ManualStartup.h"
#include "shell/Actions.h"
#include "shell/Commands.h"
#include "shell/MenuCommands.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"

#include <set>
#include <string>

/// Every link of every page that leads to no page, as "page" -> "link".
inline std::string ManualChecks_danglingLinks() {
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
    return dangling;
}

/// The help pages of the dialogs of every registered action and fixed command, and the pages that the commands of the
/// Help menus and the "... help" actions open.
inline std::set<std::string> ManualChecks_helpTitles() {
    std::set<std::string> titles;
    auto addFormOf = [&](Command *command) {
        if (auto *form = dynamic_cast<commands::FormCommand *>(command))
            if (form->form().helpTitle && !form->form().helpTitle->empty())
                titles.insert(*form->form().helpTitle);
    };
    const messages::Collected<messages::Help> opened;
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        if (Action *action = lirbo_getAction(i); action && action->command) {
            addFormOf(action->command.get());
            if (action->title.ends_with(" help") && !dynamic_cast<commands::FormCommand *>(action->command.get()))
                (void)action->command->run(UiSender());
        }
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
    titles.insert(opened.texts.begin(), opened.texts.end());
    Melder_clearError();
    return titles;
}

/// The help titles that name no page.
inline std::string ManualChecks_missingHelpPages() {
    std::string missing;
    for (const std::string &title : ManualChecks_helpTitles())
        if (ManPages_lookUp(Manual_programPages(), title) == 0)
            missing += "\"" + title + "\"\n";
    return missing;
}
