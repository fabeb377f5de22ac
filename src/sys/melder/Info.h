#pragma once

// The Info text, in which queries answer. It is shown in the Info window unless a script has diverted it.

#include "sys/ScopeGuard.h"
#include "sys/melder/Format.h"

/// Empties the text, to be built with `MelderInfo_write` and `MelderInfo_writeLine` and shown by `MelderInfo_close`.
void MelderInfo_open();
/// Adds a text as it stands.
void MelderInfo_writeText(std::string_view text);
void MelderInfo_close();

/// Adds the formatted text.
template <class... Args>
void MelderInfo_write(FormatString<Args...> format, const Args &...arguments) {
    MelderInfo_writeText(Melder_format(format, arguments...));
}
/// Adds the formatted text and a newline.
template <class... Args>
void MelderInfo_writeLine(FormatString<Args...> format, const Args &...arguments) {
    MelderInfo_writeText(Melder_format(format, arguments...) + '\n');
}

/// Replaces the text by one line.
void Melder_informationText(std::string text);
template <class... Args>
void Melder_information(FormatString<Args...> format, const Args &...arguments) {
    Melder_informationText(Melder_format(format, arguments...));
}
/// Replaces the text by a number and its units; the undefined value gets no units.
void Melder_informationReal(double value, std::string_view units = {});
/// Adds a line; while diverted, replaces the text.
void Melder_infoText(std::string text);
template <class... Args>
void Melder_info(FormatString<Args...> format, const Args &...arguments) {
    Melder_infoText(Melder_format(format, arguments...));
}
/// Adds a text without ending the line.
void Melder_printText(std::string_view text);
template <class... Args>
void Melder_print(FormatString<Args...> format, const Args &...arguments) {
    Melder_printText(Melder_format(format, arguments...));
}
/// Does nothing while diverted.
void Melder_clearInfo();
const std::string &Melder_getInfo();

/// While one of these lives, Info output goes into `buffer` and is not shown.
class [[nodiscard]] Melder_divertInfo : ScopedValue<std::string *> {
public:
    explicit Melder_divertInfo(std::string &buffer);
};

/// The procedure receives the whole text, of which the first `unchanged` bytes are as in its previous call.
/// Null restores the default, which writes what is new to standard output.
void Melder_setInformationProcedure(void (*procedure)(const std::string &text, size_t unchanged));
