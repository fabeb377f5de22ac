#include "shell/CommandCalls.h"

#include "shell/Interpreter.h"
#include "shell/ScriptForm.h"
#include "sys/files/MelderFile.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Memory.h"

#include <new>

bool Command_dispatch(Command &command, const UiSender &sender) {
    try {
        return command.run(sender);
    } catch (const std::bad_alloc &failure) {
        return Melder_error("{}", Melder_outOfMemoryMessage(failure));
    }
}

namespace {

/// Whether the script reads named values from a form; a script that cannot be read has none (running it says why).
bool scriptHasForm(std::string_view path) {
    const std::string earlierErrors = Melder_getError();
    const MelderFile file = Melder_relativePathToFile(path);
    bool hasForm = false;
    if (std::optional<std::string> text = MelderFile_readText(file)) {
        ScopedDefaultDir folder(MelderFile_getParentDir(file));  // includes are relative to the script
        if (Interpreter_expandIncludes(*text)) {
            Owned<Interpreter> interpreter = Interpreter_create({}, nullptr);
            hasForm = Interpreter_readParameters(*interpreter, *text) > 0;
        }
    }
    Melder_restoreError(earlierErrors);
    return hasForm;
}

}  // namespace

std::string lirbo_scriptHistoryLine(std::string_view path) {
    if (scriptHasForm(path))
        return "execute";
    const bool quoted = path.find_first_of(" \t") != std::string_view::npos || path.starts_with('"');
    return quoted ? "execute \"" + std::string(path) + "\"" : "execute " + std::string(path);
}
