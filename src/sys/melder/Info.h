#pragma once

// The Info text, in which queries answer. It is shown in the Info window unless a script has diverted it.

#include "sys/ScopeGuard.h"
#include "sys/melder/Format.h"

/// Empties the text, to be built with `MelderInfo_write` and `MelderInfo_writeLine` and shown by `MelderInfo_close`.
void MelderInfo_open();
void MelderInfo_write(std::string_view text);
void MelderInfo_close();

template <class... Texts>
void MelderInfo_write(std::string_view first, std::string_view second, const Texts &...more) {
    MelderInfo_write(first);
    MelderInfo_write(second, more...);
}

template <class... Texts>
void MelderInfo_writeLine(const Texts &...texts) {
    MelderInfo_write(texts..., "\n");
}

/// Replaces the text by one line.
MELDER_FORMAT(1) void Melder_information(const char *format, ...);
/// Replaces the text by a number and its units; the undefined value gets no units.
void Melder_informationReal(double value, std::string_view units = {});
/// Adds a line; while diverted, replaces the text.
MELDER_FORMAT(1) void Melder_info(const char *format, ...);
/// Adds a text without ending the line.
MELDER_FORMAT(1) void Melder_print(const char *format, ...);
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
