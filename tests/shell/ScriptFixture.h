#pragma once

// Scripts run through the interpreter with a shell that records the commands it is given.

#include "shell/Interpreter.h"
#include "shell/ScriptCommands.h"

#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/text/Longchar.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

/// Records every command; "Get frequency" answers in the Info text, "Fail" fails, "Exhaust" runs out of memory,
/// "Missing" is not there.
class RecordingCommands : public ScriptCommands {
public:
    CommandOutcome executeCommand(Interpreter *interpreter, std::string_view title,
                                  std::string_view arguments) override {
        recorded.push_back(std::string(title) + "|" + std::string(arguments));
        currentDuringCommand = UiInterpreter_get() == interpreter;
        if (title == "Get frequency") {
            Melder_information("377.5 Hz");
        } else if (title == "Get nothing") {
            Melder_information("--undefined-- Hz");
        } else if (title == "Get name") {
            Melder_information("hello");
        } else if (title == "Fail") {
            Melder_error("The command failed.");
            return CommandOutcome::FAILED;
        } else if (title == "Exhaust") {
            throw std::bad_alloc();
        } else if (title != "To Pitch..." && title != "Remove" && title != "Play") {
            return CommandOutcome::NOT_FOUND;
        }
        return CommandOutcome::RAN;
    }
    bool executeShellDirective(Interpreter *, std::string_view line) override {
        recorded.push_back("shell: " + std::string(line));
        return true;
    }
    bool setEditorInScope(std::string_view editorName) override {
        editorInScope = editorName;
        if (editorName == "gone") {
            std::string name(editorName);
            return Melder_error("Editor \"{}\" does not exist.", name);
        }
        return true;
    }

    std::vector<std::string> recorded;
    std::string editorInScope = "(never set)";
    bool currentDuringCommand = false;
};

class ScriptTest : public testing::Test {
protected:
    void SetUp() override {
        ScriptCommands_set(&commands);
        Melder_clearInfo();
        Melder_clearError();
    }
    void TearDown() override {
        ScriptCommands_set(nullptr);
        Melder_clearError();
    }

    /// The message as the error stack holds it, with its backslash codes made into characters.
    static std::string stacked(const std::string &message) { return Longchar_nativize(message); }

    /// Runs the script; on failure `error` holds the stack, which is then emptied.
    bool run(const std::string &script) {
        const bool ok = Interpreter_run(*interpreter, script);
        error = Melder_getError();
        Melder_clearError();
        return ok;
    }
    double number(const std::string &name) {
        InterpreterVariable *variable = Interpreter_hasVariable(*interpreter, name);
        EXPECT_NE(variable, nullptr) << name;
        return variable ? variable->numericValue : -12345.0;
    }
    std::string text(const std::string &name) {
        InterpreterVariable *variable = Interpreter_hasVariable(*interpreter, name);
        EXPECT_TRUE(variable && variable->stringValue) << name;
        return variable && variable->stringValue ? *variable->stringValue : "(none)";
    }
    std::string info() { return Melder_getInfo(); }

    RecordingCommands commands;
    Owned<Interpreter> interpreter = Interpreter_create({}, nullptr);
    std::string error;
    messages::Silenced<messages::Information> quietInfo;
};
