/*
 * Runs the file dialogs of commands: asks the platform for a path, keeps it in the dialog, calls
 * the command's handler and adds the path to the history. Reading and writing share runWithFile,
 * but each remembers its own last place for the whole program, so one command's choice is proposed
 * to the next.
 */
#include "gui/UiFile.h"
#include "gui/Editor.h"
#include "platform/FileDialog.h"
#include "sys/melder/Error.h"

constinit const ClassRecord classUiFile = ClassRecord::of<UiFile, Thing>();
constinit const ClassRecord classUiInfile = ClassRecord::of<UiInfile, UiFile>();
constinit const ClassRecord classUiOutfile = ClassRecord::of<UiOutfile, UiFile>();

namespace {

std::string theLastInfile;    // proposed again by the next dialog to read
MelderDir theLastOutfileDir;  // where the next dialog to write starts

void init(UiFile &me, std::string_view title, UiCommandHandler okCallback, OptionalText helpTitle) {
    Thing_setName(me, std::string(title));
    me.okCallback = std::move(okCallback);
    me.helpTitle = std::move(helpTitle);
}

/// Keeps the file, runs the command and writes the path into the history, as both kinds of dialog do.
void runWithFile(UiFile &me, const std::string &path) {
    me.file = MelderFile{path};
    // The copy keeps the function alive during the call, even if the handler assigns another one
    // to the dialog.
    const UiCommandHandler handler = me.okCallback;
    if (handler && !handler(UiSender::ofDialog(me)))
        Melder_flushError("File \"{}\" not finished.", MelderFile_messageName(me.file));
    UiHistory_write(" {}", path);
}

}  // namespace

Owned<UiInfile> UiInfile_create(GuiWidget *, std::string_view title, UiCommandHandler okCallback,
                                OptionalText helpTitle) {
    auto me = Thing_new<UiInfile>();
    init(*me, title, std::move(okCallback), std::move(helpTitle));
    return me;
}

Owned<UiOutfile> UiOutfile_create(GuiWidget *, std::string_view title, UiCommandHandler okCallback,
                                  OptionalText helpTitle) {
    auto me = Thing_new<UiOutfile>();
    init(*me, title, std::move(okCallback), std::move(helpTitle));
    me->allowExecution = UiForm_getAllowExecutionHook();
    return me;
}

void UiInfile_show(UiInfile &me) {
    const std::optional<std::string> path = Platform_askFileToOpen(me.name.value_or(""), theLastInfile);
    if (!path)
        return;
    // Remembered before the command runs, so a file on which the command fails is proposed again.
    theLastInfile = *path;
    runWithFile(me, *path);
}

bool UiOutfile_show(UiOutfile &me, std::string_view proposedName) {
    // Until a folder has been chosen, the bare name is proposed; afterwards it is joined to that
    // folder.
    const std::string proposed = MelderDir_isNull(theLastOutfileDir)
                                     ? std::string(proposedName)
                                     : MelderDir_getFile(theLastOutfileDir, proposedName).path;
    const std::optional<std::string> path = Platform_askFileToSave(me.name.value_or(""), proposed);
    if (!path)
        return false;
    // Set before the check is asked, so the folder is remembered even when the command is then
    // refused.
    theLastOutfileDir = MelderFile_getParentDir(MelderFile{*path});
    if (!me.allowExecution.allows()) {
        Melder_flushError("Dialog `{}' cancelled.", me.name.value_or(""));
        return false;
    }
    runWithFile(me, *path);
    return true;
}

const MelderFile &UiFile_getFile(const UiFile &me) {
    return me.file;
}
