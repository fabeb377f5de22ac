#pragma once

// The system's clipboard, for data that other programs paste.

#include <initializer_list>
#include <string>
#include <string_view>

/// Offers the bytes on the clipboard as data of each of the MIME types. False when the system has no clipboard.
bool Platform_putOnClipboard(std::initializer_list<std::string_view> mimeTypes, std::string_view bytes);
/// The clipboard's data of that MIME type; empty when it has none.
std::string Platform_clipboardData(std::string_view mimeType);
