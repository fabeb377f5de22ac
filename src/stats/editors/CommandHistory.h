#pragma once

// The undo and redo of an editor's edits: every edit is a command that knows how to carry itself out and how to
// revert itself, and a history keeps the last ones with the position of the one that Undo would revert.

#include "sys/Thing.h"

#include <optional>
#include <string>
#include <vector>

/// One edit, which can be carried out again after it was reverted.
struct UndoableCommand {
    explicit UndoableCommand(std::string name) : name(std::move(name)) {}
    virtual ~UndoableCommand() = default;
    /// Carries the edit out; false with a message when it cannot.
    [[nodiscard]] virtual bool execute() = 0;
    /// Reverts what `execute` did.
    [[nodiscard]] virtual bool undo() = 0;
    std::string name;  ///< shown in the labels of Undo and Redo
};

/// Commands 1..size() with `current`, the one that Undo reverts (0: nothing to undo); those after it are redone.
class CommandHistory {
public:
    explicit CommandHistory(long capacity) : capacity_(capacity) {}
    long size() const { return static_cast<long>(commands_.size()); }
    long current() const { return current_; }
    /// Forgets the commands after `current`, then, when full, the oldest; appends the command as the current one.
    void insert(Owned<UndoableCommand> command);
    /// The command at `current`; only when there is one.
    UndoableCommand &item() const;
    void back() { current_--; }
    void forth() { current_++; }
    /// Nothing to undo.
    bool offLeft() const { return current_ <= 0; }
    /// Nothing to redo beyond: empty, or `current` past the last command.
    bool offRight() const { return commands_.empty() || current_ > size(); }
    /// The name of the command at current + offset, none outside 1..size().
    std::optional<std::string> commandName(long offset) const;
    /// Forgets every command, for a change that the commands did not make.
    void clear();

private:
    long capacity_;
    long current_ = 0;
    std::vector<Owned<UndoableCommand>> commands_;  ///< [current - 1] is the current one
};
