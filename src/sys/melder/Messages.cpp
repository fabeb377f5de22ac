/*
 * Passes each request to the user through one table, `theProcedures`, whose slots start with the
 * defaults here and are replaced by the setters. Because `install` puts the fallback in place of a
 * null, no slot is ever null, and the requests call through the table unchecked. Texts of
 * warnings, casual messages and pauses go through `Longchar_nativize` first; page titles and file
 * names are handed on as they came. Warnings also depend on a counter that `Melder_warningOff`
 * lowers and raises.
 */
#include "sys/melder/Messages.h"

#include "sys/melder/Error.h"
#include "sys/text/Longchar.h"

#include <cstdio>

int Melder_debug = 0;

namespace {

// A count and not a flag, so that scopes can nest: two live `Melder_warningOff` objects make it
// -2, and when one of them goes it is -1, which still silences.
int theWarningsAllowed = 0;  // warnings are shown while this is 0 or more

void defaultWarning(const std::string &text) {
    fmt::print(stderr, "Warning: {}\n", text);
}

void defaultCasual(const std::string &text) {
    fmt::print(stderr, "{}\n", text);
}

bool defaultPause(const std::string &text) {
    fmt::print(stderr, "Pause: {}\nPress 'q' to stop, or anyother key to continue.\n", text);
    // At end of input this is EOF, which is neither letter, so a run without input continues.
    const int answer = std::getchar();
    return answer != 'q' && answer != 'Q';
}

void defaultHelp(const std::string &pageTitle) {
    Melder_flushError("Do not know how to find help on \"{}\".", pageTitle);
}

void defaultSearch() {
    Melder_flushError("Do not know how to search.");
}

// False tells the caller that nothing was recorded, since there is no recorder until one is
// installed.
bool defaultRecord(double) {
    return false;
}

bool defaultRecordFromFile(const std::string &) {
    return false;
}

void defaultPlay() {}

bool defaultPublishPlayed() {
    return false;
}

// The initial values are constants, so the table is filled before any static initialiser runs, and
// a procedure installed from such an initialiser is not overwritten later.
struct Procedures {
    void (*warning)(const std::string &) = defaultWarning;
    void (*casual)(const std::string &) = defaultCasual;
    bool (*pause)(const std::string &) = defaultPause;
    void (*help)(const std::string &) = defaultHelp;
    void (*search)() = defaultSearch;
    bool (*record)(double) = defaultRecord;
    bool (*recordFromFile)(const std::string &) = defaultRecordFromFile;
    void (*play)() = defaultPlay;
    bool (*publishPlayed)() = defaultPublishPlayed;
} theProcedures;

// The shared type rejects a fallback with another signature, but not a mix-up between slots of
// equal type, such as `warning`, `casual` and `help`.
template <class Procedure>
void install(Procedure &slot, Procedure procedure, Procedure fallback) {
    slot = procedure ? procedure : fallback;
}

}  // namespace

bool Melder_warningsAllowed() {
    return theWarningsAllowed >= 0;
}

void Melder_warningText(const std::string &text) {
    // `Melder_warning` has tested this before formatting; the test here covers callers that bring
    // a finished text.
    if (theWarningsAllowed < 0)
        return;
    theProcedures.warning(Longchar_nativize(text));
}

Melder_warningOff::Melder_warningOff() {
    --theWarningsAllowed;
}

Melder_warningOff::~Melder_warningOff() {
    ++theWarningsAllowed;
}

void Melder_casualText(const std::string &text) {
    theProcedures.casual(Longchar_nativize(text));
}

void Melder_beep() {
    std::fputc('\a', stderr);
    // Sounds the bell at once, even if stderr has been given a buffer.
    std::fflush(stderr);
}

bool Melder_pauseText(const std::string &text) {
    return theProcedures.pause(Longchar_nativize(text));
}

void Melder_help(const std::string &pageTitle) {
    theProcedures.help(pageTitle);
}

void Melder_search() {
    theProcedures.search();
}

bool Melder_record(double duration) {
    return theProcedures.record(duration);
}

bool Melder_recordFromFile(const std::string &fileName) {
    return theProcedures.recordFromFile(fileName);
}

void Melder_play() {
    theProcedures.play();
}

bool Melder_publishPlayed() {
    return theProcedures.publishPlayed();
}

void Melder_setWarningProcedure(void (*procedure)(const std::string &)) {
    install(theProcedures.warning, procedure, defaultWarning);
}
void Melder_setCasualProcedure(void (*procedure)(const std::string &)) {
    install(theProcedures.casual, procedure, defaultCasual);
}
void Melder_setPauseProcedure(bool (*procedure)(const std::string &)) {
    install(theProcedures.pause, procedure, defaultPause);
}
void Melder_setHelpProcedure(void (*procedure)(const std::string &)) {
    install(theProcedures.help, procedure, defaultHelp);
}
void Melder_setSearchProcedure(void (*procedure)()) {
    install(theProcedures.search, procedure, defaultSearch);
}
void Melder_setRecordProcedure(bool (*procedure)(double)) {
    install(theProcedures.record, procedure, defaultRecord);
}
void Melder_setRecordFromFileProcedure(bool (*procedure)(const std::string &)) {
    install(theProcedures.recordFromFile, procedure, defaultRecordFromFile);
}
void Melder_setPlayProcedure(void (*procedure)()) {
    install(theProcedures.play, procedure, defaultPlay);
}
void Melder_setPublishPlayedProcedure(bool (*procedure)()) {
    install(theProcedures.publishPlayed, procedure, defaultPublishPlayed);
}
