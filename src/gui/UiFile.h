#pragma once

// The dialogs of commands that read or write a file. Such a command owns a file dialog instead of a form: the dialog
// asks for one file, keeps its path, calls the command's handler with itself as sender, and writes the path into the
// command history. From a script, the same handler receives the path as its argument text.
//
// A file command's handler: with no sender it calls `UiInfile_show`, or `UiOutfile_show` with a name made from the
// object's name; with its dialog as sender it works on `UiFile_getFile`; with a text it works on
// `Melder_relativePathToFile` of the text.

#include "gui/GuiWidget.h"
#include "gui/UiCommand.h"
#include "sys/files/MelderFile.h"

struct Editor;

extern const ClassRecord classUiFile, classUiInfile, classUiOutfile;

struct UiFile : Thing {
    THING_CLASS(UiFile)
    Editor *owner = nullptr;      ///< the editor whose command's dialog this is, or null
    MelderFile file;              ///< the chosen file
    OptionalText helpTitle;       ///< the manual page of the command
    UiCommandHandler okCallback;  ///< called with the dialog as sender after a file was chosen
};

/// Asks for a file to read.
struct UiInfile : UiFile {
    THING_CLASS(UiInfile)
};

/// Asks for a file to write.
struct UiOutfile : UiFile {
    THING_CLASS(UiOutfile)
    UiAllowExecution allowExecution;  ///< the check installed when the dialog was made
};

/// A dialog titled `title` (also the title in messages); the parent window is not kept.
Owned<UiInfile> UiInfile_create(GuiWidget *parent, std::string_view title, UiCommandHandler okCallback,
                                OptionalText helpTitle);
/// The same, with a copy of the allow-execution hook installed now.
Owned<UiOutfile> UiOutfile_create(GuiWidget *parent, std::string_view title, UiCommandHandler okCallback,
                                  OptionalText helpTitle);

/// Asks for an existing file, proposing the file that a dialog to read chose last. When one is chosen, keeps it and
/// calls the handler; a failure shows the error stack ending in "File "..." not finished.". Either way the history
/// receives a blank and the path, unquoted. A cancel does nothing.
void UiInfile_show(UiInfile &me);
/// Asks for a file to write, proposing `proposedName` in the folder chosen last; the dialog asks before an existing
/// file is replaced. A refusal of the allow-execution hook shows the error stack ending in "Dialog `...' cancelled."
/// and does nothing more. Otherwise as `UiInfile_show`. False when the user cancelled or the hook refused.
bool UiOutfile_show(UiOutfile &me, std::string_view proposedName);

/// The chosen file, for the handler.
const MelderFile &UiFile_getFile(const UiFile &me);
