/*
 * Turns a regular expression into a program of instructions in one pass, without a syntax tree.
 * The parse methods follow precedence: alternation calls concatenation, then piece, then atom, and
 * a parenthesis leads back to alternation. They pass up Fragments, which are copied into larger
 * ones, while literal bytes, sets and the numbers of groups and counters gather in program_.
 * Position, modes and size count are state shared by all of them within one Compiler. A syntax
 * error at whatever depth is thrown as SyntaxError, which CompileRE turns into a message and a
 * null result.
 */
#include "sys/text/RegularExpression.h"

#include "sys/melder/Format.h"

#include <optional>

namespace {

/// The size of an instruction in the encoded form that the program-size limit counts: three bytes a node (its code
/// and a 16-bit link) and the bytes of its operands.
long RegexInstruction_encodedSize(const RegexInstruction &instruction) {
    constexpr long node = 3;
    switch (instruction.op) {
    // The literal "abc" counts as 3 + 3 + 1 = 7 bytes.
    case RegexOp::literal: return node + instruction.y + 1;  // the bytes and a terminating zero
    case RegexOp::set: return node + 32;                     // a bit for each byte value
    case RegexOp::backReference:
    case RegexOp::save:
    case RegexOp::counterStart: return node + 1;
    case RegexOp::split:
    case RegexOp::lookAhead: return node + 2;  // a second link
    case RegexOp::repeatOne: return node + 4;  // two 16-bit counts
    case RegexOp::counterTest: return node + 1 + 4 + 2;
    case RegexOp::counterNext: return node + 1 + 2;
    default: return node;
    }
}

/// A compile error; its text is the message for the user.
struct SyntaxError {
    std::string message;
};

/// Part of a program whose jumps are relative, so that parts can be joined by copying.
struct Fragment {
    // A jump's distance is counted in instructions from the jump itself, so a finished part keeps
    // working wherever it is copied, as long as nothing is inserted inside it.
    std::vector<RegexInstruction> code;
    // Decides whether a quantifier may follow, and whether the bytes of a next part can also begin
    // the match.
    bool consumes = false;  ///< every match of it is at least one byte long
    RegexByteSet first;     ///< the bytes that a match of it that is not empty can begin with
};

// A "{" outside a set is thus always taken as the start of a count and cannot stand for itself:
// "a{x" is an error.
bool isQuantifier(char c) {
    return c == '*' || c == '+' || c == '?' || c == '{';
}

bool isShortcutLetter(char c) {
    return c == 'd' || c == 'D' || c == 'l' || c == 'L' || c == 's' || c == 'S' || c == 'w' || c == 'W';
}

class Compiler {
public:
    // Only a view of the pattern is kept, so the caller's characters must outlive the compiler.
    Compiler(std::string_view pattern, bool caseInsensitive) : pattern_(pattern) {
        modes_.ignoreCase = caseInsensitive;
    }

    // Can be called once per Compiler, since the result is moved out of program_.
    RegexProgram compile() {
        Fragment whole = parseAlternation();
        if (!atEnd())  // the alternation stops only at the end or at a parenthesis that closes nothing
            fail("missing left parenthesis '('");
        whole.code.push_back(emit({RegexOp::match}));
        program_.code = std::move(whole.code);
        program_.consumes = whole.consumes;
        // A program that can match nothing may succeed at a place where no byte of the set stands,
        // so the sets of first bytes are given only if every match consumes.
        if (whole.consumes) {
            program_.firstBytes = whole.first;
            // With one possible byte, that byte is recorded by itself as well. "abc" gives 'a';
            // ignoring case, 'a' and 'A' are both possible and firstByte is left as it was.
            if (whole.first.count() == 1)
                for (int byte = 0; byte < 256; ++byte)
                    if (whole.first.test(byte))
                        program_.firstByte = byte;
        }
        return std::move(program_);
    }

private:
    struct Modes {
        bool ignoreCase = false;
        bool matchNewline = false;  // for . and negated sets
    };

    [[noreturn]] static void fail(std::string message) { throw SyntaxError{std::move(message)}; }

    bool atEnd() const { return position_ >= pattern_.size(); }
    // Neither this nor next() checks for the end; callers must have tested atEnd() first.
    char peek() const { return pattern_[position_]; }
    char next() { return pattern_[position_++]; }

    /// Counts an instruction against the size of the program.
    RegexInstruction emit(RegexInstruction instruction) {
        // Each instruction is counted once, when it is made. Copying a fragment into a larger one
        // must not pass through here again, or nested parts would count several times.
        programSize_ += RegexInstruction_encodedSize(instruction);
        if (programSize_ > RegexMaximumProgramSize)
            fail(Melder_format("regexp > {} bytes", static_cast<unsigned long>(RegexMaximumProgramSize)));
        return instruction;
    }

    // For instructions that take at least one byte; `first` must hold every byte that they can
    // begin with, because a byte missing there could make a search pass over a match.
    Fragment one(RegexInstruction instruction, RegexByteSet first) {
        Fragment fragment;
        fragment.code.push_back(emit(instruction));
        fragment.consumes = true;
        fragment.first = first;
        return fragment;
    }

    // Leaves `consumes` false and `first` empty, so that the next part determines the first bytes:
    // "^a" can begin with 'a' only.
    Fragment zeroWidth(RegexOp op) {
        Fragment fragment;
        fragment.code.push_back(emit({op}));
        return fragment;
    }

    Fragment setFragment(const RegexByteSet &set) {
        // The instruction refers to its set by index, so sets may be added but never removed or
        // reordered.
        program_.sets.push_back(set);
        return one({RegexOp::set, false, 0, static_cast<int32_t>(program_.sets.size() - 1)}, set);
    }

    /// Every byte; what a delimiter is, only the search knows.
    static RegexByteSet allBytes() { return RegexByteSet().set(); }

    static void append(Fragment &to, Fragment &&piece) {
        // Must be tested before `consumes` is updated. In "a?bc" the optional 'a' may be absent,
        // so 'b' joins the set and gives {a, b}; after the 'b' something has been consumed, and
        // 'c' is no longer added.
        if (!to.consumes)
            to.first |= piece.first;
        to.consumes = to.consumes || piece.consumes;
        to.code.insert(to.code.end(), piece.code.begin(), piece.code.end());
    }

    // Skips (?#...) comments, which may stand anywhere between pieces and before a quantifier.
    void skipComments() {
        // At the end of the pattern substr gives an empty view, so no separate test is needed. The
        // first ")" closes a comment, which therefore cannot contain one.
        while (pattern_.substr(position_).starts_with("(?#")) {
            const size_t close = pattern_.find(')', position_ + 3);
            if (close == std::string_view::npos)
                fail("missing right parenthesis ')'");
            position_ = close + 1;
        }
    }

    Fragment parseAlternation() {
        std::vector<Fragment> alternatives;
        alternatives.push_back(parseConcatenation());
        while (!atEnd() && peek() == '|') {
            ++position_;
            alternatives.push_back(parseConcatenation());
        }
        // Without a "|" no split or jump is needed, and the fragment passes through as it is.
        if (alternatives.size() == 1)
            return std::move(alternatives[0]);

        Fragment result;
        // Starts as true because it is combined with "and": the whole consumes only if every
        // alternative does. In "a|" the second one is empty, so the whole may be empty too.
        result.consumes = true;
        std::vector<size_t> jumpsToEnd;
        for (size_t i = 0; i < alternatives.size(); ++i) {
            Fragment &alternative = alternatives[i];
            const bool last = i + 1 == alternatives.size();
            // For "a|bc" the code is split, "a", jump, "bc". The split at 0 continues at 1, or on
            // failure at 0 + 1 + 2 = 3, where "bc" stands.
            if (!last)  // on failure, the next alternative, after this one and its jump to the end
                result.code.push_back(
                    emit({RegexOp::split, false, 0, 1, static_cast<int32_t>(alternative.code.size()) + 2}));
            result.code.insert(result.code.end(), alternative.code.begin(), alternative.code.end());
            if (!last) {
                jumpsToEnd.push_back(result.code.size());
                result.code.push_back(emit({RegexOp::jump}));
            }
            result.consumes = result.consumes && alternative.consumes;
            result.first |= alternative.first;
        }
        // The distance to the end is known only now that all alternatives are in place. In "a|bc"
        // the jump at 2 gets 4 - 2 = 2 and lands just after the last instruction.
        for (const size_t jump : jumpsToEnd)
            result.code[jump].x = static_cast<int32_t>(result.code.size() - jump);
        return result;
    }

    Fragment parseConcatenation() {
        Fragment result;
        std::string literal;  // plain bytes in a row form one instruction
        for (;;) {
            skipComments();
            // A ")" is left for the caller: parseGroup consumes it, and compile() reports it if no
            // group is open. An empty concatenation is valid and gives an empty fragment.
            if (atEnd() || peek() == '|' || peek() == ')')
                break;
            std::optional<unsigned char> byte;
            Fragment piece = parsePiece(byte);
            if (byte) {
                literal += static_cast<char>(*byte);
                continue;
            }
            // The waiting bytes come before the piece in the pattern, so they must go into the
            // code first. In "ab*" the "b" is already stored in program_.literals before the "a"
            // is flushed; this does no harm, as each instruction holds its own offset.
            flushLiteral(literal, result);
            append(result, std::move(piece));
        }
        flushLiteral(literal, result);
        return result;
    }

    // The bytes must not be empty, as the first one is looked at. The offset is taken before the
    // bytes are added to program_.literals.
    Fragment literalFragment(std::string_view bytes) {
        RegexInstruction instruction{RegexOp::literal, modes_.ignoreCase, 0,
                                     static_cast<int32_t>(program_.literals.size()),
                                     static_cast<int32_t>(bytes.size())};
        RegexByteSet first;
        const auto firstByte = static_cast<unsigned char>(bytes[0]);
        first.set(firstByte);
        if (modes_.ignoreCase) {
            first.set(Regex_toLower(firstByte));
            first.set(Regex_toUpper(firstByte));
            // Stored in lower case, which goes with the ignoreCase flag in the instruction.
            for (const char c : bytes)
                program_.literals += static_cast<char>(Regex_toLower(static_cast<unsigned char>(c)));
        } else {
            program_.literals += bytes;
        }
        return one(instruction, first);
    }

    void flushLiteral(std::string &literal, Fragment &result) {
        if (literal.empty())
            return;
        append(result, literalFragment(literal));
        literal.clear();
    }

    /// An atom and its quantifier. An atom that is one plain byte without a quantifier comes back in `byte` instead,
    /// to be joined with its neighbours.
    Fragment parsePiece(std::optional<unsigned char> &byte) {
        Fragment atom = parseAtom(byte);
        // A comment may separate an atom from its quantifier: "a(?#x)*" means "a*".
        skipComments();
        if (atEnd() || !isQuantifier(peek()))
            return atom;
        // In "abc*" only "c" is repeated. Clearing `byte` tells parseConcatenation to append the
        // returned fragment instead of gathering a plain byte.
        if (byte) {  // the quantifier binds to this byte alone
            const char c = static_cast<char>(*byte);
            atom = literalFragment(std::string_view(&c, 1));
            byte.reset();
        }

        // Kept beside `op`, which the reduction may change, so that the message about nested
        // quantifiers shows what the pattern really contains.
        const char written = next();
        char op = written;  // after reduction: {0,} is *, {1,} is +, {0,1} is ?, {1} is nothing
        long minimum = op == '+' ? 1 : 0, maximum = op == '?' ? 1 : -1;  // -1: no maximum
        if (op == '{') {
            parseCounts(minimum, maximum);
            if (minimum == 0 && maximum < 0)
                op = '*';
            else if (minimum == 1 && maximum < 0)
                op = '+';
            else if (minimum == 0 && maximum == 1)
                op = '?';
            else if (minimum == 1 && maximum == 1)
                op = '\0';  // no quantifier at all
            else if (++numberOfCountedRepetitions_ > RegexMaximumCounters)
                fail(Melder_format("number of {{m,n}} constructs > {}", RegexMaximumCounters));
        }
        // A loop over something empty could go round without advancing, so "(a*)*" is refused.
        // With {1} there is no loop, and an operand that can be empty is accepted.
        if (op != '\0' && !atom.consumes) {
            if (op != '{')
                fail(Melder_format("{:c} operand could be empty", op));
            if (maximum < 0)
                fail(Melder_format("{{{},}} operand could be empty", static_cast<unsigned long>(minimum)));
            fail(Melder_format("{{{},{}}} operand could be empty", static_cast<unsigned long>(minimum),
                               static_cast<unsigned long>(maximum)));
        }
        const bool greedy = atEnd() || peek() != '?';
        if (!greedy)
            ++position_;
        skipComments();
        if (!atEnd() && isQuantifier(peek())) {
            if (written == '{')
                fail(Melder_format("nested quantifiers, {{m,n}}{:c}", peek()));
            fail(Melder_format("nested quantifiers, {:c}{:c}", written, peek()));
        }
        if (op == '\0')
            return atom;
        return repeat(std::move(atom), minimum, maximum, greedy);
    }

    /// Reads "m,n}" after the "{"; maximum -1 is no maximum.
    void parseCounts(long &minimum, long &maximum) {
        bool minimumGiven = false, comma = false, maximumGiven = false;
        minimum = 0;
        while (!atEnd() && Regex_isDigit(peek())) {
            const long value = minimum * 10 + (peek() - '0');
            // The check on each digit keeps the value small enough that the multiplication cannot
            // overflow, however many digits follow.
            if (value > RegexMaximumCount)
                fail(Melder_format("min operand of {{{}{:c},???}} > 65535", static_cast<unsigned long>(minimum),
                                   peek()));
            minimum = value;
            minimumGiven = true;
            ++position_;
        }
        // Without a comma both bounds are equal: {3} is {3,3}. With a comma, {3,} has no maximum,
        // {,5} starts from 0, and {,} becomes 0 without a maximum.
        maximum = minimum;
        if (!atEnd() && peek() == ',') {
            comma = true;
            ++position_;
            maximum = 0;
            while (!atEnd() && Regex_isDigit(peek())) {
                const long value = maximum * 10 + (peek() - '0');
                if (value > RegexMaximumCount)
                    fail(Melder_format("max operand of {{{},{}{:c}}} > 65535", static_cast<unsigned long>(minimum),
                                       static_cast<unsigned long>(maximum), peek()));
                maximum = value;
                maximumGiven = true;
                ++position_;
            }
            if (!maximumGiven)
                maximum = -1;
        }
        if (atEnd() || peek() != '}')
            fail("{m,n} specification missing right '}'");
        ++position_;
        if (!comma && minimum == 0)
            fail("{0} is an invalid range");
        // Reached only with a comma, because {0} has failed above. The three messages tell apart
        // {0,0}, {,0} and, for instance, {3,0}.
        if (maximum == 0) {
            if (minimumGiven && minimum == 0)
                fail("{0,0} is an invalid range");
            if (!minimumGiven)
                fail("{,0} is an invalid range");
            fail(Melder_format("{{{},0}} is an invalid range", static_cast<unsigned long>(minimum)));
        }
        if (maximum > 0 && maximum < minimum)
            fail(Melder_format("{{{},{}}} is an invalid range", static_cast<unsigned long>(minimum),
                               static_cast<unsigned long>(maximum)));
    }

    // Wraps a body in the shortest code for its bounds. Split operands are in order of preference,
    // so greedy and lazy differ only in which comes first: repeating or leaving.
    Fragment repeat(Fragment body, long minimum, long maximum, bool greedy) {
        Fragment result;
        result.consumes = minimum > 0;  // the body consumes: an empty one was refused
        result.first = body.first;
        const auto length = static_cast<int32_t>(body.code.size());
        auto &code = result.code;
        if (length == 1 && RegexInstruction_matchesOneByte(body.code[0])) {
            // a run of single bytes is counted at once, and given back one at a time, with one entry on the stack
            code.push_back(
                emit({RegexOp::repeatOne, greedy, 0, static_cast<int32_t>(minimum), static_cast<int32_t>(maximum)}));
            // Copied without emit, since parsing the body has already counted it.
            code.push_back(body.code[0]);
            return result;
        }
        auto insertBody = [&] { code.insert(code.end(), body.code.begin(), body.code.end()); };
        if (minimum == 0 && maximum < 0) {
            // With a body of 3 instructions, the split at 0 goes to 1 or leaves to 5, and the jump
            // at 4 goes back by 4 to the split.
            code.push_back(emit({RegexOp::split, false, 0, greedy ? 1 : length + 2, greedy ? length + 2 : 1}));
            insertBody();
            code.push_back(emit({RegexOp::jump, false, 0, -(length + 1)}));
        } else if (minimum == 1 && maximum < 0) {
            insertBody();
            // The body stands before the split, so it is matched once before there is a choice;
            // going back by `length` reaches its first instruction.
            code.push_back(emit({RegexOp::split, false, 0, greedy ? -length : 1, greedy ? 1 : -length}));
        } else if (minimum == 0 && maximum == 1) {
            code.push_back(emit({RegexOp::split, false, 0, greedy ? 1 : length + 1, greedy ? length + 1 : 1}));
            insertBody();
        } else {
            // Layout: start at 0, test at 1, body from 2, next at length + 2. The test leaves to 1
            // + length + 2, just after the end, and the last instruction goes back by length + 1
            // to the test, not to the start, which would begin the count again.
            const auto counter = static_cast<uint16_t>(program_.numberOfCounters++);
            code.push_back(emit({RegexOp::counterStart, false, counter}));
            code.push_back(emit({RegexOp::counterTest, greedy, counter, static_cast<int32_t>(minimum),
                                 static_cast<int32_t>(maximum), length + 2}));
            insertBody();
            code.push_back(emit({RegexOp::counterNext, false, counter, 0, 0, -(length + 1)}));
        }
        return result;
    }

    // Needs at least one character left, and parseConcatenation has already stopped at "|" and
    // ")". Either `byte` is set and the fragment is empty, or the fragment is the atom.
    Fragment parseAtom(std::optional<unsigned char> &byte) {
        const char c = peek();
        switch (c) {
        case '(': return parseGroup();
        case '*':
        case '+':
        // fail() never returns, so these cases do not run into the next.
        case '?': fail(Melder_format("{:c} follows nothing", c));
        case '{': fail("{m,n} follows nothing");
        case '[': return parseSet();
        case '\\': return parseEscape(byte);
        default: break;
        }
        ++position_;
        switch (c) {
        case '.':
            return modes_.matchNewline ? one({RegexOp::anyByte}, allBytes())
                                       : one({RegexOp::anyButNewline}, allBytes().reset('\n'));
        case '^': return zeroWidth(RegexOp::lineStart);
        case '$': return zeroWidth(RegexOp::lineEnd);
        case '<': return zeroWidth(RegexOp::wordStart);
        case '>': return zeroWidth(RegexOp::wordEnd);
        default: byte = static_cast<unsigned char>(c); return {};
        }
    }

    Fragment parseGroup() {
        ++position_;
        // Limits the recursion through parseAlternation, and so the use of the call stack. The
        // depth is lowered only on success, as an error ends the whole compilation.
        if (++depth_ > RegexMaximumNesting)
            fail(Melder_format("() nested deeper than {}", RegexMaximumNesting));
        Fragment result;
        if (!atEnd() && peek() == '?') {
            ++position_;
            if (atEnd())
                fail("missing right parenthesis ')'");
            const char kind = next();
            switch (kind) {
            case ':': result = parseAlternation(); break;
            case '=':
            case '!': {
                const Fragment test = parseAlternation();
                const auto length = static_cast<int32_t>(test.code.size());
                // The third operand leads past the test and its end instruction: a test of 1
                // instruction gives 3, from 0 to just after the lookAheadEnd at 2. The result
                // consumes nothing and has no first bytes, so "(?=a)*" is refused.
                result.code.push_back(emit({RegexOp::lookAhead, kind == '!', 0, 0, 0, length + 2}));
                result.code.insert(result.code.end(), test.code.begin(), test.code.end());
                result.code.push_back(emit({RegexOp::lookAheadEnd}));
                break;
            }
            case 'i':
            case 'I':
            case 'n':
            case 'N': {
                const Modes outer = modes_;
                if (kind == 'i' || kind == 'I')
                    modes_.ignoreCase = kind == 'i';
                else
                    modes_.matchNewline = kind == 'n';
                result = parseAlternation();
                // Restored before returning, because parseConcatenation flushes the bytes that
                // stood before this group only afterwards: in "a(?ib)c" the "a" and "c" keep the
                // outer mode, while "b" has been flushed in the inner one.
                modes_ = outer;
                break;
            }
            default: fail(Melder_format("invalid grouping syntax, \"(?{:c}...)\"", kind));
            }
            expectClosingParenthesis();
        } else {
            if (program_.numberOfGroups >= RegexMaximumGroups)
                fail(Melder_format("number of ()'s > {}", RegexMaximumGroups + 1));
            // Taken before the inside is parsed, so groups are numbered by their left parentheses:
            // in "((a)b)" the outer one is 1. The copy is needed because inner groups raise the
            // shared number.
            const int group = ++program_.numberOfGroups;
            Fragment inner = parseAlternation();
            expectClosingParenthesis();
            // Group n saves its begin in slot 2n and its end in 2n + 1, so group 1 uses 2 and 3.
            result.code.push_back(emit({RegexOp::save, false, 0, 2 * group}));
            result.code.insert(result.code.end(), inner.code.begin(), inner.code.end());
            result.code.push_back(emit({RegexOp::save, false, 0, 2 * group + 1}));
            result.consumes = inner.consumes;
            result.first = inner.first;
            // Set only after the inside has been parsed, so that a back reference within its own
            // group, as in "(a\1)", is refused.
            groupIsClosed_[group] = true;
            groupConsumes_[group] = inner.consumes;
        }
        --depth_;
        return result;
    }

    void expectClosingParenthesis() {
        if (atEnd())
            fail("missing right parenthesis ')'");
        ++position_;
    }

    /// The set of a shortcut escape (\d \D \l \L \s \S \w \W).
    RegexByteSet shortcutSet(char letter) const {
        RegexByteSet set;
        bool (*member)(unsigned char) = letter == 'd' || letter == 'D'   ? Regex_isDigit
                                        : letter == 'l' || letter == 'L' ? Regex_isLetter
                                        : letter == 's' || letter == 'S' ? Regex_isSpace
                                                                         : Regex_isWordByte;
        for (int b = 0; b < 256; ++b)
            if (member(static_cast<unsigned char>(b)))
                set.set(b);
        const bool negated = letter >= 'A' && letter <= 'Z';
        if (negated)
            set.flip();
        // Comes after the flip, which would otherwise put the newline into \D, \L and \W; for
        // those and \d, \l and \w no mode brings it back.
        set.reset('\n');
        if ((letter == 's' || letter == 'S') && modes_.matchNewline)
            set.set('\n');
        return set;
    }

    unsigned char numericByte(char kind) {
        const int value = Regex_numericEscape(kind, pattern_, position_);
        // Zero is refused, so an escape cannot put a zero byte into a pattern.
        if (value == 0) {
            if (kind == '0')
                fail("\\00 is an invalid octal escape");
            fail(Melder_format("\\{:c}0 is an invalid hexadecimal escape", kind));
        }
        return static_cast<unsigned char>(value);
    }

    Fragment parseEscape(std::optional<unsigned char> &byte) {
        ++position_;
        if (atEnd())
            fail("\\ is an invalid escape sequence");
        const char c = next();
        if (isShortcutLetter(c))
            return setFragment(shortcutSet(c));
        switch (c) {
        case 'y': return one({RegexOp::delimiter}, allBytes());
        case 'Y': return one({RegexOp::nonDelimiter}, allBytes());
        case 'B': return zeroWidth(RegexOp::notWordBoundary);
        case '0':
        case 'x':
        case 'X': byte = numericByte(c); return {};
        default: break;
        }
        if (c >= '1' && c <= '9') {
            const int group = c - '0';
            if (!groupIsClosed_[group])
                fail(Melder_format("\\{} is an illegal back reference", group));
            Fragment fragment;
            fragment.code.push_back(emit({RegexOp::backReference, modes_.ignoreCase, 0, group}));
            // A back reference can be empty exactly when its group can, so "(a*)\1+" is refused.
            // Which byte it begins with depends on the text, hence the set of all bytes.
            fragment.consumes = groupConsumes_[group];
            fragment.first = allBytes();
            return fragment;
        }
        if (const unsigned char control = Regex_controlEscape(c)) {
            byte = control;
            return {};
        }
        if (Regex_isLiteralEscape(c)) {
            byte = static_cast<unsigned char>(c);
            return {};
        }
        fail(Melder_format("\\{:c} is an invalid escape sequence", c));
    }

    /// One member of a set: a byte, or the letter of a shortcut escape.
    struct SetItem {
        unsigned char byte = 0;
        char shortcut = '\0';
    };

    SetItem parseSetItem() {
        const char c = next();
        if (c != '\\')
            return {static_cast<unsigned char>(c)};
        if (atEnd())
            fail("missing right ']'");
        const char e = next();
        if (isShortcutLetter(e))
            return {0, e};
        if (e == '0' || e == 'x' || e == 'X')
            return {numericByte(e)};
        if (const unsigned char control = Regex_controlEscape(e))
            return {control};
        if (Regex_isLiteralEscape(e))
            return {static_cast<unsigned char>(e)};
        fail(Melder_format("\\{:c} is an invalid char class escape sequence", e));
    }

    /// Whether a - here makes a range, rather than being the last member.
    bool rangeFollows() const {
        // In "[a-]" the "-" stands before the "]" and is a member itself. When this returns true,
        // a character follows the "-", so parseSetItem can read it without a test.
        return position_ + 1 < pattern_.size() && pattern_[position_] == '-' && pattern_[position_ + 1] != ']';
    }

    void addToSet(RegexByteSet &set, unsigned char b) const {
        set.set(b);
        if (modes_.ignoreCase) {
            set.set(Regex_toLower(b));
            set.set(Regex_toUpper(b));
        }
    }

    Fragment parseSet() {
        ++position_;
        const bool negated = !atEnd() && peek() == '^';
        if (negated)
            ++position_;
        RegexByteSet set;
        for (bool first = true;; first = false) {
            if (atEnd())
                fail("missing right ']'");
            // A "]" in first place, also after "^", is a member: "[]a]" holds "]" and "a".
            if (peek() == ']' && !first) {
                ++position_;
                break;
            }
            const SetItem item = parseSetItem();
            if (item.shortcut) {
                if (rangeFollows())
                    fail(Melder_format("\\{:c} not allowed as range operand", item.shortcut));
                set |= shortcutSet(item.shortcut);
            } else if (rangeFollows()) {
                ++position_;
                const SetItem last = parseSetItem();
                if (last.shortcut)
                    fail(Melder_format("\\{:c} is not allowed as range operand", last.shortcut));
                unsigned char from = item.byte, to = last.byte;
                // Both ends are folded before they are compared, and addToSet brings the capitals
                // back. Ignoring case, "[A-z]" becomes a to z with both cases, without the
                // punctuation between 'Z' and 'a'.
                if (modes_.ignoreCase) {
                    from = Regex_toLower(from);
                    to = Regex_toLower(to);
                }
                if (from > to)
                    fail("invalid [] range");
                // An int, because an unsigned char would wrap from 255 to 0 and the loop would
                // never end if `to` is 255.
                for (int b = from; b <= to; ++b)
                    addToSet(set, static_cast<unsigned char>(b));
            } else {
                addToSet(set, item.byte);
            }
        }
        // Flipped after all members and their case variants are in; otherwise "[^a]" ignoring case
        // would still accept "A".
        if (negated) {
            set.flip();
            if (!modes_.matchNewline)
                set.reset('\n');
        }
        return setFragment(set);
    }

    std::string_view pattern_;
    size_t position_ = 0;
    Modes modes_;
    int depth_ = 0;
    long programSize_ = 0;
    // Separate from program_.numberOfCounters, which grows only for repetitions that really use a
    // counter.
    int numberOfCountedRepetitions_ = 0;
    bool groupIsClosed_[RegexMaximumGroups + 1] = {};
    bool groupConsumes_[RegexMaximumGroups + 1] = {};
    // Its code is filled in only at the end of compile(); until then the instructions live in
    // fragments.
    RegexProgram program_;
};

}  // namespace

std::unique_ptr<RegularExpression> CompileRE(std::string_view expression, std::string &errorText,
                                             bool caseInsensitive) {
    // Only syntax errors are turned into a message; other exceptions, such as failing memory
    // allocation, pass to the caller. On success the text is emptied, so an old message does not
    // linger.
    try {
        auto compiled = std::make_unique<RegularExpression>(Compiler(expression, caseInsensitive).compile());
        errorText.clear();
        return compiled;
    } catch (const SyntaxError &error) {
        errorText = error.message;
        return nullptr;
    }
}
