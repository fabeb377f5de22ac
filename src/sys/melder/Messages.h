#pragma once

// What lower libraries ask of the user and of the program above them. Each request goes through a procedure that
// start-up installs; a null procedure restores the default, which uses the console or does nothing.

#include "sys/ScopeGuard.h"
#include "sys/melder/Format.h"

#include <memory>

struct Data;

/// The "Debug option" of the shell; normally 0.
extern int Melder_debug;

MELDER_FORMAT(1) void Melder_warning(const char *format, ...);

/// No warnings are shown while one of these lives.
struct [[nodiscard]] Melder_warningOff : Pinned {
    Melder_warningOff();
    ~Melder_warningOff();
};

/// A message for the developer.
MELDER_FORMAT(1) void Melder_casual(const char *format, ...);
void Melder_beep();
/// Waits for the user: true to continue, false to stop.
[[nodiscard]] MELDER_FORMAT(1) bool Melder_pause(const char *format, ...);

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
