#pragma once

// What lower libraries ask of the user and of the program above them. Each request goes through a procedure that
// start-up installs; a null procedure restores the default, which uses the console or does nothing.

#include "sys/ScopeGuard.h"
#include "sys/melder/Format.h"

#include <memory>

struct Data;

/// The "Debug option" of the shell; normally 0.
extern int Melder_debug;

void Melder_warningText(const std::string &text);
/// False while a `Melder_warningOff` lives.
bool Melder_warningsAllowed();
template <class... Args>
void Melder_warning(FormatString<Args...> format, const Args &...arguments) {
    if (Melder_warningsAllowed())
        Melder_warningText(Melder_format(format, arguments...));
}

/// No warnings are shown while one of these lives.
struct [[nodiscard]] Melder_warningOff : Pinned {
    Melder_warningOff();
    ~Melder_warningOff();
};

/// A message for the developer.
void Melder_casualText(const std::string &text);
template <class... Args>
void Melder_casual(FormatString<Args...> format, const Args &...arguments) {
    Melder_casualText(Melder_format(format, arguments...));
}
void Melder_beep();
/// Waits for the user: true to continue, false to stop.
[[nodiscard]] bool Melder_pauseText(const std::string &text);
template <class... Args>
[[nodiscard]] bool Melder_pause(FormatString<Args...> format, const Args &...arguments) {
    return Melder_pauseText(Melder_format(format, arguments...));
}

void Melder_help(const std::string &pageTitle);
void Melder_search();

/// Puts an object into the object list.
[[nodiscard]] bool Melder_publish(std::unique_ptr<Data> object);

// The latest recording, which the buttons and sound links of the manual use.
[[nodiscard]] bool Melder_record(double duration);
[[nodiscard]] bool Melder_recordFromFile(const std::string &fileName);
void Melder_play();
[[nodiscard]] bool Melder_publishPlayed();

void Melder_setWarningProcedure(void (*procedure)(const std::string &text));
void Melder_setCasualProcedure(void (*procedure)(const std::string &text));
void Melder_setPauseProcedure(bool (*procedure)(const std::string &text));
void Melder_setHelpProcedure(void (*procedure)(const std::string &pageTitle));
void Melder_setSearchProcedure(void (*procedure)());
void Melder_setPublishProcedure(bool (*procedure)(std::unique_ptr<Data> object));
void Melder_setRecordProcedure(bool (*procedure)(double duration));
void Melder_setRecordFromFileProcedure(bool (*procedure)(const std::string &fileName));
void Melder_setPlayProcedure(void (*procedure)());
void Melder_setPublishPlayedProcedure(bool (*procedure)());
