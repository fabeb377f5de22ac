/*
 * Builds the Info text in a target string, which is either the foreground text or a buffer that a
 * scope has put in its place. Writers append to the target or replace it; closing then passes the
 * foreground to the information procedure, together with the length it has already seen. Diverted
 * text stays in its buffer and is not shown.
 */
#include "sys/melder/Info.h"

#include "sys/Numbers.h"

#include <cstdio>

namespace {

/// A diverted target is a script's answer; it stays within the size a script variable was always given.
constexpr size_t divertedCapacity = 29998;

std::string theForeground;
std::string *theTarget = &theForeground;
size_t theUnchangedLength = 0;  // of the foreground, since the information procedure last saw it

void defaultInformation(const std::string &text, size_t unchanged) {
    std::fwrite(text.data() + unchanged, 1, text.size() - unchanged, stdout);
    std::fflush(stdout);
}

void (*theInformationProcedure)(const std::string &, size_t) = defaultInformation;

bool isDiverted() {
    return theTarget != &theForeground;
}

void append(std::string_view text) {
    // A text that does not fit is dropped whole, not cut: with 29990 bytes held, 10 more are
    // refused but 8 still fit.
    if (isDiverted() && theTarget->size() + text.size() > divertedCapacity)
        return;
    *theTarget += text;
}

void replace(std::string_view text) {
    theTarget->clear();
    // Nothing shown earlier still stands, so the next close has to present the text from its first
    // byte.
    if (!isDiverted())
        theUnchangedLength = 0;
    append(text);
}

}  // namespace

// Only the address is kept, so the buffer must outlive this object.
Melder_divertInfo::Melder_divertInfo(std::string &buffer) : ScopedValue(theTarget, &buffer) {}

void MelderInfo_open() {
    replace({});
}

void MelderInfo_writeText(std::string_view text) {
    append(text);
}

void MelderInfo_close() {
    if (isDiverted())
        return;
    theUnchangedLength = std::min(theUnchangedLength, theForeground.size());
    // With 10 bytes shown before and 5 added since, the procedure gets 15 bytes and an unchanged
    // length of 10.
    theInformationProcedure(theForeground, theUnchangedLength);
    theUnchangedLength = theForeground.size();
}

void Melder_informationText(std::string text) {
    // A diverted answer stays bare, without a newline.
    if (!isDiverted())
        text += '\n';
    replace(text);
    MelderInfo_close();
}

void Melder_informationReal(double value, std::string_view units) {
    std::string text = Melder_double(value);
    if (!NUMhasNoNumber(value) && !units.empty()) {
        text += ' ';
        text += units;
    }
    if (!isDiverted())
        text += '\n';
    replace(text);
    MelderInfo_close();
}

void Melder_infoText(std::string text) {
    if (isDiverted()) {
        replace(text);
        return;
    }
    text += '\n';
    append(text);
    MelderInfo_close();
}

void Melder_printText(std::string_view text) {
    append(text);
    MelderInfo_close();
}

void Melder_clearInfo() {
    if (isDiverted())
        return;
    replace({});
    MelderInfo_close();
}

const std::string &Melder_getInfo() {
    return *theTarget;
}

void Melder_setInformationProcedure(void (*procedure)(const std::string &text, size_t unchanged)) {
    theInformationProcedure = procedure ? procedure : defaultInformation;
}
