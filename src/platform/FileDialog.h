#pragma once

// Asking the user for a file. The dialogs are the toolkit's own, the same on every desktop, and modal: no idle work
// runs while one is open, but other windows repaint. Paths are bytes, as the file system has them.

#include <optional>
#include <string>
#include <string_view>

/// Asks for an existing file to read, in a dialog titled `title` (UTF-8). `proposed` is a path whose folder the dialog
/// opens in and whose name it proposes (empty: the current directory, no name). The chosen full path, or nothing when
/// the user cancelled.
std::optional<std::string> Platform_askFileToOpen(std::string_view title, std::string_view proposed);
/// Asks for a file to write, proposing `proposed` as above; before an existing file is chosen, the dialog asks whether
/// to replace it. The chosen full path, or nothing when the user cancelled.
std::optional<std::string> Platform_askFileToSave(std::string_view title, std::string_view proposed);
