#pragma once

// The positions of each title in a command table, in table order, so that a script line finds its command without
// looking through the whole table. Titles are not unique keys: a title may stand at several positions.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class TitleIndex {
public:
    /// The table has changed: the index is made again on its next use.
    void invalidate() { current_ = false; }

    /// The positions 1 to `size` whose entries, `entryAt(position)`, have this title.
    template <class EntryAt>
    const std::vector<long> &positionsOf(std::string_view title, long size, EntryAt &&entryAt) {
        if (!current_) {
            positions_.clear();
            for (long i = 1; i <= size; i++)
                positions_[entryAt(i).title].push_back(i);
            current_ = true;
        }
        static const std::vector<long> none;
        auto found = positions_.find(title);
        return found == positions_.end() ? none : found->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::unordered_map<std::string, std::vector<long>, Hash, std::equal_to<>> positions_;
    bool current_ = false;
};
