/*
 * Keeps the edits in one vector with a 1-based cursor: inserting cuts off the redoable tail and
 * leaves the cursor on the new last command.
 */
#include "stats/editors/CommandHistory.h"

#include "sys/melder/Error.h"

void CommandHistory::insert(Owned<UndoableCommand> command) {
    commands_.resize(static_cast<size_t>(std::max(current_, 0L)));
    // With 100 commands and 60 current, the cut leaves 60, so the oldest stays.
    if (size() >= capacity_)
        commands_.erase(commands_.begin());
    commands_.push_back(std::move(command));
    current_ = size();
}

UndoableCommand &CommandHistory::item() const {
    Melder_assert(current_ > 0 && current_ <= size());
    return *commands_[static_cast<size_t>(current_ - 1)];
}

std::optional<std::string> CommandHistory::commandName(long offset) const {
    const long position = current_ + offset;
    if (position < 1 || position > size())
        return std::nullopt;
    return commands_[static_cast<size_t>(position - 1)]->name;
}

void CommandHistory::clear() {
    commands_.clear();
    current_ = 0;
}
