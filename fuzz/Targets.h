#pragma once

// The fuzz targets: each entry takes any bytes, as a hostile file or text would bring them, and hands them to the
// program's own readers, compilers or interpreters, as "Read from file..." or a script would. The libFuzzer programs
// run one target each; the replay program runs the inputs that once found faults, in the normal test builds.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

/// Hands the bytes to one or more readers or compilers, passing each outcome to `Fuzz_check`.
using FuzzEntry = void (*)(std::string_view bytes);

struct FuzzTarget {
    std::string_view name;
    FuzzEntry entry;
};

/// The target of that name ("objects", "forms", "sounds", "labels", "pictures", "manuals", "formulas",
/// "regexes", and the object files of the further libraries: "statistics", "speech", "networks", "grammars",
/// "synthesis", "experiments"); null if none.
const FuzzTarget *FuzzTarget_find(std::string_view name);

/// Starts, once, what the entries need: the whole program without a display, with a home folder of its own that is
/// removed at exit, every message procedure silent.
void Fuzz_start();

/// Runs one input through the target. A description of the first fault if a reader broke its contract (a refusal
/// without a message, an acceptance that left one), else nothing; crashes, leaks and undefined behaviour are the
/// sanitizers' to report. `outcomes` receives a line for each outcome, with the message of each refusal.
std::optional<std::string> Fuzz_run(const FuzzTarget &target, std::string_view bytes, std::string *outcomes = nullptr);

/// Takes the outcome of one reading (`what` names it) and empties the error stack: a refusal must have left its
/// message there, an acceptance must have left it empty. Returns `accepted`.
bool Fuzz_check(bool accepted, std::string_view what);

/// Records a fault of the current input that no single outcome shows, unless one is recorded already.
void Fuzz_fail(std::string_view fault);

struct Data;

/// The bytes read as an object file, as "Read from file..." reads it, checked and (if accepted) copied and written
/// back in every form of its class; the object, for an entry that goes on to use it, or null if refused.
std::unique_ptr<Data> Fuzz_readObject(std::string_view bytes);

/// A file of the home folder with that name (which may begin with a subfolder), holding the bytes; an empty path if it
/// could not be written.
std::string Fuzz_writeFile(std::string_view name, std::string_view bytes);

// The entries.
void Fuzz_readObjectFile(std::string_view bytes);
void Fuzz_readExperimentFile(std::string_view bytes);
void Fuzz_readObjectInEveryForm(std::string_view bytes);
void Fuzz_readSoundFile(std::string_view bytes);
void Fuzz_readLabelFile(std::string_view bytes);
void Fuzz_readPictureFile(std::string_view bytes);
void Fuzz_readManualFile(std::string_view bytes);
void Fuzz_runFormula(std::string_view bytes);
void Fuzz_matchRegularExpression(std::string_view bytes);
