#include "sys/text/RegularExpression.h"

#include "sys/melder/Info.h"
#include "sys/melder/Memory.h"

#include <algorithm>
#include <cstring>

std::optional<std::string_view> RegularExpression::group(int number) const {
    const long from = start(number), to = end(number);
    if (from < 0 || to < from)
        return std::nullopt;
    return searched_.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

namespace {

/// What the machine must do when it backtracks: resume at a choice, or undo a change made after one.
struct StackEntry {
    enum Kind : int32_t {
        choice,       ///< resume at pc `a`, position `b`
        repetition,   ///< resume the repeatOne at pc `a`, begun at position `b`, with another count than `c`
        undoSlot,     ///< slot `a` was `b`
        undoCounter,  ///< counter `a` was `b`
        lookAhead,    ///< the lookAhead at pc `a`, tried at position `b`, in the one with entry `c` (or -1)
    };
    Kind kind;
    int32_t a;
    long b, c;
};

class Matcher {
public:
    Matcher(const RegexProgram &program, std::string_view text, char previous, char following,
            std::string_view delimiters)
        : program_(program), code_(program.code.data()), text_(reinterpret_cast<const unsigned char *>(text.data())),
          size_(static_cast<long>(text.size())), previous_(static_cast<unsigned char>(previous)),
          following_(static_cast<unsigned char>(following)),
          slots_(2 * (static_cast<size_t>(program.numberOfGroups) + 1)),
          counters_(static_cast<size_t>(program.numberOfCounters)) {
        for (const char c : {'\0', '\t', '\n', ' '})
            isDelimiter_[static_cast<unsigned char>(c)] = true;
        for (const char c : delimiters)
            isDelimiter_[static_cast<unsigned char>(c)] = true;
    }

    /// Whether the expression matches from `start`; if so, `slots` tells where its groups are.
    bool matchAt(long start);
    const std::vector<long> &slots() const { return slots_; }

private:
    unsigned char before(long position) const { return position > 0 ? text_[position - 1] : previous_; }
    unsigned char at(long position) const { return position < size_ ? text_[position] : following_; }

    bool matchesOneByte(const RegexInstruction &instruction, long position) const {
        if (position >= size_)
            return false;
        const unsigned char c = text_[position];
        switch (instruction.op) {
        case RegexOp::literal: {
            const auto wanted = static_cast<unsigned char>(program_.literals[static_cast<size_t>(instruction.x)]);
            return (instruction.flag ? Regex_toLower(c) : c) == wanted;
        }
        case RegexOp::anyButNewline: return c != '\n';
        case RegexOp::anyByte: return true;
        case RegexOp::set: return program_.sets[static_cast<size_t>(instruction.x)].test(c);
        case RegexOp::delimiter: return isDelimiter_[c];
        case RegexOp::nonDelimiter: return !isDelimiter_[c];
        default: return false;
        }
    }

    bool matchesBytes(const unsigned char *wanted, long length, long position, bool ignoreCase) const {
        if (length > size_ - position)
            return false;
        if (length == 0)
            return true;  // an empty group matches anywhere, even in an empty text that may have no bytes at all
        if (!ignoreCase)
            return std::memcmp(text_ + position, wanted, static_cast<size_t>(length)) == 0;
        for (long i = 0; i < length; ++i)
            if (Regex_toLower(text_[position + i]) != Regex_toLower(wanted[i]))
                return false;
        return true;
    }

    bool matchesBackReference(const RegexInstruction &instruction, long &position) const {
        const long from = slots_[2 * static_cast<size_t>(instruction.x)];
        const long to = slots_[2 * static_cast<size_t>(instruction.x) + 1];
        if (from < 0 || to < from)
            return false;  // the group took no part
        if (!matchesBytes(text_ + from, to - from, position, instruction.flag))
            return false;
        position += to - from;
        return true;
    }

    void push(StackEntry::Kind kind, long a, long b, long c = 0) {
        stack_.push_back({kind, static_cast<int32_t>(a), b, c});
    }

    void setSlot(long index, long value) {
        push(StackEntry::undoSlot, index, slots_[static_cast<size_t>(index)]);
        slots_[static_cast<size_t>(index)] = value;
    }

    void setCounter(long index, long value) {
        push(StackEntry::undoCounter, index, counters_[static_cast<size_t>(index)]);
        counters_[static_cast<size_t>(index)] = value;
    }

    bool backtrack(long &pc, long &position);
    bool repeatOne(const RegexInstruction &instruction, long &pc, long &position);
    void counterTest(const RegexInstruction &instruction, long &pc, long position);
    bool endLookAhead(long &pc, long &position);
    bool resumeRepetition(StackEntry &entry, long &pc, long &position);
    void finishLookAhead(long &pc, long &position);

    const RegexProgram &program_;
    const RegexInstruction *code_;
    const unsigned char *text_;
    long size_;
    unsigned char previous_, following_;
    bool isDelimiter_[256] = {};
    std::vector<long> slots_, counters_;
    std::vector<StackEntry, ArrayAllocator<StackEntry>> stack_;
    long innermostLookAhead_ = -1;  // the stack index of the look-ahead being tested
};

bool Matcher::matchAt(long start) {
    std::fill(slots_.begin(), slots_.end(), -1);
    stack_.clear();
    innermostLookAhead_ = -1;
    long pc = 0, position = start;
    for (;;) {
        const RegexInstruction &instruction = code_[pc];
        bool matched = true;
        switch (instruction.op) {
        case RegexOp::match:
            slots_[0] = start;
            slots_[1] = position;
            return true;
        case RegexOp::literal:
            matched =
                instruction.y == 1
                    ? matchesOneByte(instruction, position)
                    : matchesBytes(reinterpret_cast<const unsigned char *>(program_.literals.data()) + instruction.x,
                                   instruction.y, position, instruction.flag);
            position += instruction.y;
            ++pc;
            break;
        case RegexOp::anyButNewline:
        case RegexOp::anyByte:
        case RegexOp::set:
        case RegexOp::delimiter:
        case RegexOp::nonDelimiter:
            matched = matchesOneByte(instruction, position);
            ++position;
            ++pc;
            break;
        case RegexOp::lineStart:
            matched = before(position) == '\n' || (position == 0 && previous_ == '\0');
            ++pc;
            break;
        case RegexOp::lineEnd:
            matched = at(position) == '\n' || (position == size_ && following_ == '\0');
            ++pc;
            break;
        case RegexOp::wordStart:
            matched = isDelimiter_[before(position)] && !isDelimiter_[at(position)];
            ++pc;
            break;
        case RegexOp::wordEnd:
            matched = !isDelimiter_[before(position)] && isDelimiter_[at(position)];
            ++pc;
            break;
        case RegexOp::notWordBoundary:
            matched = isDelimiter_[before(position)] == isDelimiter_[at(position)];
            ++pc;
            break;
        case RegexOp::backReference:
            matched = matchesBackReference(instruction, position);
            ++pc;
            break;
        case RegexOp::save:
            setSlot(instruction.x, position);
            ++pc;
            break;
        case RegexOp::split:
            push(StackEntry::choice, pc + instruction.y, position);
            pc += instruction.x;
            break;
        case RegexOp::jump: pc += instruction.x; break;
        case RegexOp::repeatOne: matched = repeatOne(instruction, pc, position); break;
        case RegexOp::counterStart:
            setCounter(instruction.counter, 0);
            ++pc;
            break;
        case RegexOp::counterTest: counterTest(instruction, pc, position); break;
        case RegexOp::counterNext:
            setCounter(instruction.counter, counters_[instruction.counter] + 1);
            pc += instruction.z;
            break;
        case RegexOp::lookAhead:
            push(StackEntry::lookAhead, pc, position, innermostLookAhead_);
            innermostLookAhead_ = static_cast<long>(stack_.size()) - 1;
            ++pc;
            break;
        case RegexOp::lookAheadEnd: matched = endLookAhead(pc, position); break;
        }
        if (!matched && !backtrack(pc, position))
            return false;
    }
}

/// A single-byte operand repeated x to y times (y < 0: without bound), greedily if `flag`, else as few times as it
/// may; the other counts stay on the stack for backtracking. Whether the fewest repetitions matched.
bool Matcher::repeatOne(const RegexInstruction &instruction, long &pc, long &position) {
    const RegexInstruction &operand = code_[pc + 1];
    const long most = instruction.y < 0 ? size_ - position : std::min<long>(instruction.y, size_ - position);
    long count = 0;
    bool matched;
    if (instruction.flag) {
        while (count < most && matchesOneByte(operand, position + count))
            ++count;
        matched = count >= instruction.x;
        if (matched && count > instruction.x)
            push(StackEntry::repetition, pc, position, count);
    } else {
        while (count < instruction.x && matchesOneByte(operand, position + count))
            ++count;
        matched = count == instruction.x;
        if (matched && count < most)
            push(StackEntry::repetition, pc, position, count);
    }
    position += count;
    pc += 2;
    return matched;
}

/// A counted repetition: below x times the body must come again, from y times on it must not; in between one way
/// is tried first (the body again if `flag`) and the other is left on the stack.
void Matcher::counterTest(const RegexInstruction &instruction, long &pc, long position) {
    const long count = counters_[instruction.counter];
    if (count < instruction.x) {
        ++pc;
    } else if (instruction.y >= 0 && count >= instruction.y) {
        pc += instruction.z;
    } else if (instruction.flag) {
        push(StackEntry::choice, pc + instruction.z, position);
        ++pc;
    } else {
        push(StackEntry::choice, pc + 1, position);
        pc += instruction.z;
    }
}

/// The test of the innermost look-ahead has matched; false when that makes a negative look-ahead fail.
bool Matcher::endLookAhead(long &pc, long &position) {
    const StackEntry entry = stack_[static_cast<size_t>(innermostLookAhead_)];
    if (!code_[entry.a].flag) {
        finishLookAhead(pc, position);
        return true;
    }
    // The test matched, so the negative look-ahead fails: undo what the test did, then backtrack.
    while (static_cast<long>(stack_.size()) > innermostLookAhead_) {
        const StackEntry &top = stack_.back();
        if (top.kind == StackEntry::undoSlot)
            slots_[static_cast<size_t>(top.a)] = top.b;
        else if (top.kind == StackEntry::undoCounter)
            counters_[static_cast<size_t>(top.a)] = top.b;
        stack_.pop_back();
    }
    innermostLookAhead_ = entry.c;
    return false;
}

/// A positive look-ahead has matched: its choices are dropped, so that it matches only once, but what it recorded
/// stays, with the means to undo it.
void Matcher::finishLookAhead(long &pc, long &position) {
    const auto index = static_cast<size_t>(innermostLookAhead_);
    const StackEntry entry = stack_[index];
    size_t kept = index;
    for (size_t i = index + 1; i < stack_.size(); ++i)
        if (stack_[i].kind == StackEntry::undoSlot || stack_[i].kind == StackEntry::undoCounter)
            stack_[kept++] = stack_[i];
    stack_.resize(kept);
    innermostLookAhead_ = entry.c;
    position = entry.b;
    pc = entry.a + code_[entry.a].z;
}

bool Matcher::resumeRepetition(StackEntry &entry, long &pc, long &position) {
    const long repeatAt = entry.a, from = entry.b;
    const RegexInstruction &instruction = code_[repeatAt];
    const RegexInstruction &operand = code_[repeatAt + 1];
    const RegexInstruction &following = code_[repeatAt + 2];
    long count = entry.c;
    bool last;
    if (instruction.flag) {
        // Give back one byte at a time, skipping the counts after which a following literal cannot match.
        const bool literalFollows = following.op == RegexOp::literal;
        do
            --count;
        while (count > instruction.x && literalFollows && !matchesOneByte(following, from + count));
        last = count <= instruction.x;
    } else {
        if (!matchesOneByte(operand, from + count)) {
            stack_.pop_back();
            return false;
        }
        ++count;
        last = instruction.y >= 0 && count >= instruction.y;
    }
    if (last)
        stack_.pop_back();
    else
        entry.c = count;
    position = from + count;
    pc = repeatAt + 2;
    return true;
}

/// Goes back to the latest choice, undoing what came after it; false if there is none.
bool Matcher::backtrack(long &pc, long &position) {
    while (!stack_.empty()) {
        StackEntry &entry = stack_.back();
        switch (entry.kind) {
        case StackEntry::choice:
            pc = entry.a;
            position = entry.b;
            stack_.pop_back();
            return true;
        case StackEntry::repetition:
            if (resumeRepetition(entry, pc, position))
                return true;
            break;
        case StackEntry::undoSlot:
            slots_[static_cast<size_t>(entry.a)] = entry.b;
            stack_.pop_back();
            break;
        case StackEntry::undoCounter:
            counters_[static_cast<size_t>(entry.a)] = entry.b;
            stack_.pop_back();
            break;
        case StackEntry::lookAhead: {
            // The test failed, which a negative look-ahead wants.
            const StackEntry lookAhead = entry;
            stack_.pop_back();
            innermostLookAhead_ = lookAhead.c;
            const RegexInstruction &instruction = code_[lookAhead.a];
            if (instruction.flag) {
                pc = lookAhead.a + instruction.z;
                position = lookAhead.b;
                return true;
            }
            break;
        }
        }
    }
    return false;
}

}  // namespace

bool ExecRE(RegularExpression &me, std::string_view text, bool reverse, char previousCharacter, char followingCharacter,
            std::string_view delimiters) {
    const RegexProgram &program = me.program_;
    const auto size = static_cast<long>(text.size());
    const auto *bytes = reinterpret_cast<const unsigned char *>(text.data());
    auto mayStartAt = [&](long start) {
        return !program.consumes || (start < size && program.firstBytes[bytes[start]]);
    };
    try {
        Matcher matcher(program, text, previousCharacter, followingCharacter, delimiters);
        long found = -1;
        if (reverse) {
            for (long start = size; start >= 0 && found < 0; --start)
                if (mayStartAt(start) && matcher.matchAt(start))
                    found = start;
        } else {
            for (long start = 0; start <= size && found < 0; ++start) {
                if (program.firstByte >= 0) {
                    const void *next = start < size ? std::memchr(bytes + start, program.firstByte,
                                                                  static_cast<size_t>(size - start))
                                                    : nullptr;  // an empty text may have no bytes at all
                    if (!next)
                        break;
                    start = static_cast<const unsigned char *>(next) - bytes;
                }
                if (mayStartAt(start) && matcher.matchAt(start))
                    found = start;
            }
        }
        if (found < 0)
            return false;
        me.slots_ = matcher.slots();
        me.searched_ = text;
        return true;
    } catch (const std::bad_alloc &) {
        Melder_info("Internal error processing regular expression ({})", "out of memory in `ExecRE'");
        return false;
    }
}
