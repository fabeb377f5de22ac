/*
 * Compiles the text of a formula into a program for a stack machine. The lexer's tokens are read
 * once by recursive descent, and the methods append instructions to the formula's program while
 * they read, operands before operators. A method that fails returns false (or 0) with a message on
 * the error stack and may leave tokens and code half advanced; `either` rewinds them before it
 * tries a second reading. Jumps carry provisional negative labels until the whole program stands,
 * and then the passes at the end of `Formula_compile` run in a fixed order.
 */
#include "formula/Formula.h"

#include "formula/Lexer.h"
#include "formula/Optimiser.h"

#include <algorithm>
#include <initializer_list>

namespace {

/// Deeper nesting than this is refused, so that no formula can exhaust the stack.
constexpr int MAXIMUM_DEPTH = 400;

// Keeps references to the formula and the tokens, so both must outlive it. The two memo tables
// have one entry per token and are never resized, so a reference to an entry stays valid while
// nested expressions are read.
class Parser {
public:
    Parser(Formula &formula, const std::vector<FormulaToken> &tokens)
        : formula_(formula), tokens_(tokens), code_(formula.program), numericMemo_(tokens.size()),
          textMemo_(tokens.size()) {}

    bool formula(FormulaType type) {
        switch (type) {
        case FormulaType::NUMERIC: return numericFormula();
        case FormulaType::STRING: return textFormula();
        case FormulaType::EITHER: {
            // Once a reading has succeeded, EITHER is replaced by the type found. The block
            // translation reads this type later and only accepts NUMERIC.
            auto numeric = [&] { return numericFormula() && setType(FormulaType::NUMERIC); };
            auto text = [&] { return textFormula() && setType(FormulaType::STRING); };
            return either(numeric, text);
        }
        }
        return false;
    }

    // Labels run -1, -2, -3, so after three of them `label_` is -3 and the count 3. Labels taken
    // by readings that were given up count too, which makes this an upper bound on the labels that
    // the program still contains.
    long labelCount() const { return -label_; }

private:
    bool setType(FormulaType type) {
        formula_.type = type;
        return true;
    }
    // Requiring END_ makes anything left over after a complete expression an error. The END_ that
    // is emitted marks where the result is the one value on the stack.
    bool numericFormula() { return expression() && want(END_) && emit(END_); }
    bool textFormula() { return textExpression() && want(END_) && emit(END_); }

    // The tokens.
    int peek() const { return tokens_[i_].symbol; }
    // There is no check of the range: callers look at the symbol with `peek` first, so that END_
    // is passed only by the `want(END_)` that closes a formula.
    const FormulaToken &next() { return tokens_[i_++]; }
    bool accept(int symbol) {
        if (peek() != symbol)
            return false;
        i_++;
        return true;
    }
    bool want(int symbol) {
        if (accept(symbol))
            return true;
        const std::string message =
            Melder_format("Expected \"{}\", but found \"{}\"", Formula_symbolName(symbol), Formula_symbolName(peek()));
        return Formula_error(formula_, message.c_str(), tokens_[i_].position);
    }
    bool misplaced(const char *message) { return Formula_error(formula_, message, tokens_[i_].position); }

    // The code.
    bool emit(int symbol, long integer = 0) {
        FormulaInstruction &instruction = code_.emplace_back();
        instruction.symbol = symbol;
        instruction.integer = integer;
        return true;
    }
    bool emitNumber(double value) {
        emit(NUMBER);
        code_.back().number = value;
        return true;
    }
    // Negative, so that a label cannot be mistaken for a place in the program, which is what a
    // jump holds after the labels are resolved.
    long newLabel() { return --label_; }

    /// Tries `first`; when it fails, tries `second` from the same place. When both fail, the message of the attempt
    /// that got further (in instructions; the first on a tie) is kept.
    template <class First, class Second>
    bool either(First first, Second second) {
        // Both are needed to go back: the failed attempt has moved on in the tokens and has left
        // instructions behind, which would otherwise run before those of the second attempt.
        const size_t tokenStart = i_, codeStart = code_.size();
        if (first())
            return true;
        if (aborted_)
            return false;
        const size_t firstLength = code_.size() - codeStart;
        // Saved before the stack is cleared, because the second attempt must start without
        // messages: `memoised` takes whatever is on the stack at a failure as the error of that
        // reading alone.
        std::string firstError = Melder_getError();
        Melder_clearError();
        i_ = tokenStart;
        code_.resize(codeStart);
        if (second())
            return true;
        // For self + "a" the numeric attempt in `comparison` fails after one instruction (SELF0)
        // and the text attempt after none; 0 <= 1, so the numeric message is put back.
        if (code_.size() - codeStart <= firstLength) {
            Melder_clearError();
            Melder_restoreError(std::move(firstError));
        }
        return false;
    }

    // Counts a level for as long as the object lives, so that each of the many early returns gives
    // the level back.
    struct Depth {
        explicit Depth(int &depth) : depth_(depth) { depth_++; }
        ~Depth() { depth_--; }
        int &depth_;
    };
    /// Too deep a formula fails as a whole: no other reading is tried.
    bool tooDeep() {
        // The caller has already counted itself, so 400 nested levels pass and the 401st fails.
        if (depth_ <= MAXIMUM_DEPTH)
            return false;
        if (!aborted_)
            (void)Formula_error(formula_, "Formula nested too deeply", tokens_[i_].position);
        // Set after the message, so that the message is given once. From here on `either` tries
        // nothing more and `memoised` stores nothing, and the failure goes straight up to
        // `Formula_compile`.
        aborted_ = true;
        return true;
    }

    /// What an expression read from one place gave: the same every time, so that trying a number and then a text at
    /// every level costs no more than reading each place once.
    struct Memo {
        bool known = false, ok = false;
        size_t end = 0;                        ///< the token after a success
        std::vector<FormulaInstruction> code;  ///< of a success
        std::string error;                     ///< of a failure
        size_t failedLength = 0;               ///< the instructions that a failure produced
    };
    template <class Parse>
    bool memoised(std::vector<Memo> &memo, Parse parse) {
        const size_t start = i_;
        // The result does not depend on what surrounds the expression, only on the token where it
        // starts and on whether a number or a text is wanted; hence one table for each of the two.
        if (memo[start].known) {
            const Memo &known = memo[start];
            if (known.ok) {
                // The earlier reading from here was given up, so its labels are free again.
                code_.insert(code_.end(), known.code.begin(), known.code.end());
                i_ = known.end;
                return true;
            }
            code_.resize(code_.size() + known.failedLength);  // so that this attempt counts as getting as far
            Melder_restoreError(known.error);
            return false;
        }
        const size_t codeStart = code_.size();
        const bool ok = parse();
        if (aborted_)
            return false;
        Memo &result = memo[start];
        result.known = true;
        result.ok = ok;
        if (ok) {
            // The code is copied rather than referred to, because `either` may cut it from the
            // program before it is wanted again.
            result.end = i_;
            result.code.assign(code_.begin() + static_cast<long>(codeStart), code_.end());
        } else {
            result.error = Melder_getError();
            result.failedLength = code_.size() - codeStart;
        }
        return ok;
    }

    // Numeric expressions.
    bool expression() {
        // Parentheses, arguments, indexes and the parts of a condition all come back here or to
        // `textExpression`, so counting in these two and in `power` bounds the recursion.
        Depth depth(depth_);
        if (tooDeep())
            return false;
        return memoised(numericMemo_, [&] { return logical(OR_, IFTRUE, [&] { return conjunction(); }); });
    }
    // Called for the operands of "or", so "and" binds more tightly: a or b and c is a or (b and
    // c).
    bool conjunction() {
        return logical(AND_, IFFALSE, [&] { return negation(); });
    }
    /// A { operator A }: jumps out as soon as the outcome is known, giving 1 or 0.
    template <class Operand>
    bool logical(int operatorSymbol, int jump, Operand operand) {
        if (!operand())
            return false;
        // Without an operator the operand keeps its own value: 5 stays 5, whereas 5 or 0 becomes
        // 1.
        if (peek() != operatorSymbol)
            return true;
        // For a or b the code is: a, IFTRUE out, b, IFTRUE out, FALSE_, GOTO end, LABEL out,
        // TRUE_, LABEL end. Each jump takes the tested value off the stack, so both ways reach the
        // end with exactly one value.
        const long out = newLabel(), end = newLabel();
        emit(jump, out);
        while (accept(operatorSymbol)) {
            if (!operand())
                return false;
            emit(jump, out);
        }
        const bool isOr = operatorSymbol == OR_;
        emit(isOr ? FALSE_ : TRUE_);
        emit(GOTO, end);
        emit(LABEL, out);
        emit(isOr ? TRUE_ : FALSE_);
        return emit(LABEL, end);
    }
    // "not" stands above the comparisons, so not a = b negates the outcome of a = b.
    bool negation() {
        return prefixed(NOT_, [&] { return comparison(); });
    }
    /// { operator } A: the operator applied once for each time it stands before the operand.
    template <class Operand>
    bool prefixed(int operatorSymbol, Operand operand) {
        // Counting in a loop instead of recursing keeps a long row of operators from using the
        // stack. The operators are emitted after the operand, as the machine needs its value
        // first: - - x becomes x MINUS MINUS.
        int count = 0;
        while (accept(operatorSymbol))
            count++;
        if (!operand())
            return false;
        for (; count > 0; count--)
            emit(operatorSymbol);
        return true;
    }
    // Whether the left side is a number or a text shows only by reading it. The text reading
    // counts as a success only if a relation follows, since a bare text has no numeric value. At
    // most one relation is read, so in a < b < c the second one is left over and the caller fails
    // on it.
    bool comparison() {
        int textRelation = NO_SYMBOL;
        auto numeric = [&] { return sum(); };
        auto text = [&] {
            if (!textExpression())
                return false;
            const int relation = peek();
            if (relation < EQ || relation > GT)
                return misplaced("Expected numeric expression but found string expression");
            textRelation = relation;
            return true;
        };
        if (!either(numeric, text))
            return false;
        if (textRelation != NO_SYMBOL) {
            i_++;
            // The shift from a numeric relation to its text counterpart relies on both groups of
            // symbols standing in the same order.
            return textExpression() && emit(textRelation + (STR_EQ - EQ));
        }
        const int relation = peek();
        if (relation < EQ || relation > GT)
            return true;
        i_++;
        return sum() && emit(relation);
    }
    bool sum() {
        return leftAssociative({ADD, SUB}, [&] { return term(); });
    }
    bool term() {
        return leftAssociative({MUL, RDIV, FLOOR_DIV, MOD}, [&] { return unary(); });
    }
    /// A { operator A }, each operator applied as soon as its right operand is compiled.
    template <class Operand>
    bool leftAssociative(std::initializer_list<int> operatorSymbols, Operand operand) {
        if (!operand())
            return false;
        while (std::ranges::find(operatorSymbols, peek()) != operatorSymbols.end()) {
            // Taken before the right operand is read, and emitted after it: 10 - 4 - 3 becomes 10
            // 4 SUB 3 SUB, which is 3 and not 9.
            const int symbol = next().symbol;
            if (!operand())
                return false;
            emit(symbol);
        }
        return true;
    }
    // The minus is applied to a whole power, so -x^2 becomes x 2 POWER MINUS, the negative of the
    // square.
    bool unary() {
        return prefixed(MINUS, [&] { return power(); });
    }
    bool power() {
        const size_t primaryStart = i_;
        if (!primary())
            return false;
        if (peek() != POWER)
            return true;
        // Only a plain number right after a minus is refused. In (-3)^4 and -(3)^4 the primary
        // starts at the parenthesis, so these pass.
        if (tokens_[primaryStart].symbol == NUMBER && primaryStart > 0 && tokens_[primaryStart - 1].symbol == MINUS)
            return misplaced("Expressions like -3^4 are ambiguous; use (-3)^4 or -(3^4) or -(3)^4");
        i_++;
        // A chain of powers recurses through `unary` without going through `expression`, so it has
        // to count its own levels.
        Depth depth(depth_);
        if (tooDeep())
            return false;
        // Reading the exponent with `unary` allows 2^-x and groups from the right: 2^3^2 is
        // 2^(3^2) = 512.
        return unary() && emit(POWER);
    }

    bool primary() {
        const int symbol = peek();
        if (symbol == NUMBER)
            return emitNumber(next().number);
        if (symbol == ROW || symbol == COL || symbol == Y || symbol == X || symbol == STOPWATCH) {
            i_++;
            return emit(symbol);
        }
        if (accept(OPENING_PARENTHESIS))
            return expression() && want(CLOSING_PARENTHESIS);
        if (accept(IF_))
            return conditional([&] { return expression(); });
        if (accept(SELF))
            return self();
        // Unlike "if" and "self", the name is not consumed here, because `namedObject` still needs
        // the number that its token carries.
        if (symbol == MATRIKS)
            return namedObject();
        if (symbol == NUMERIC_VARIABLE) {
            emit(NUMERIC_VARIABLE);
            code_.back().variable = next().variable;
            return true;
        }
        if (symbol >= LOW_FUNCTION && symbol <= HIGH_FUNCTION) {
            i_++;
            return numericFunction(symbol);
        }
        return misplaced("Symbol misplaced");
    }

    template <class Branch>
    bool conditional(Branch branch) {
        // The code is: condition, IFFALSE otherwise, first branch, GOTO end, LABEL otherwise,
        // second branch, LABEL end. Only one branch runs, and each leaves one value, so the stack
        // is equally deep at the end either way; the block translation refuses a program where
        // ways into a place disagree on this.
        const long otherwise = newLabel(), end = newLabel();
        if (!expression())
            return false;
        emit(IFFALSE, otherwise);
        if (!want(THEN_) || !branch())
            return false;
        emit(GOTO, end);
        emit(LABEL, otherwise);
        if (!want(ELSE_) || !branch() || !want(ENDIF_))
            return false;
        return emit(LABEL, end);
    }

    /// "(" followed by the arguments that `argument` (one per `numeric` and text) reads, separated by commas, and ")".
    bool arguments(std::initializer_list<bool> numeric) {
        if (!want(OPENING_PARENTHESIS))
            return false;
        bool first = true;
        for (bool isNumber : numeric) {
            if (!first && !want(COMMA))
                return false;
            first = false;
            if (!(isNumber ? expression() : textExpression()))
                return false;
        }
        return want(CLOSING_PARENTHESIS);
    }

    bool numericFunction(int symbol) {
        constexpr bool N = true, T = false;
        // The tests work only in this order, as each relies on the smaller groups having been
        // dealt with, and on the symbols being numbered in groups of one, two, three and any
        // number of arguments.
        if (symbol <= HIGH_FUNCTION_1)
            return arguments({N}) && emit(symbol);
        if (symbol <= HIGH_FUNCTION_2)
            return arguments({N, N}) && emit(symbol);
        if (symbol <= HIGH_FUNCTION_3)
            return arguments({N, N, N}) && emit(symbol);
        if (symbol <= HIGH_FUNCTION_N) {
            if (!want(OPENING_PARENTHESIS) || !expression())
                return false;
            long n = 1;
            while (accept(COMMA)) {
                if (!expression())
                    return false;
                n++;
            }
            // The count goes on the stack last, right above the arguments: f(4, 7, 9) becomes 4 7
            // 9 3 f. The block translation reads it from there at compile time, so nothing may
            // come between the count and the function.
            return want(CLOSING_PARENTHESIS) && emitNumber(static_cast<double>(n)) && emit(symbol);
        }
        switch (symbol) {
        case LENGTH:
        case FILE_READABLE:
        case NUMBER_OF_SELECTED: return arguments({T}) && emit(symbol);
        case INDEX:
        case RINDEX:
        case STARTS_WITH:
        case ENDS_WITH:
        case INDEX_REGEX:
        case RINDEX_REGEX:
        case EXTRACT_NUMBER: return arguments({T, T}) && emit(symbol);
        case SELECTED: return selection(SELECTED, SELECTED2);
        // The name was consumed by the caller; stepping back makes the message point at it rather
        // than at what follows.
        default: i_--; return misplaced("Function returning a number expected");
        }
    }

    // The optional second argument chooses between two instructions, so the machine need not be
    // told how many values to take.
    bool selection(int one, int two) {
        if (!want(OPENING_PARENTHESIS) || !textExpression())
            return false;
        const bool withPosition = accept(COMMA);
        if (withPosition && !expression())
            return false;
        return want(CLOSING_PARENTHESIS) && emit(withPosition ? two : one);
    }

    // Objects.
    bool self() {
        if (accept(OPENING_BRACKET)) {
            // There is no entry in the formula's list of objects for the current object, hence -1.
            const int count = indexes(-1);
            return count > 0 && emit(count == 2 ? SELFMATRIKS2 : SELFMATRIKS1);
        }
        if (accept(OPENING_PARENTHESIS)) {
            if (!expression())
                return false;
            const bool two = accept(COMMA);
            if (two && !expression())
                return false;
            return want(CLOSING_PARENTHESIS) && emit(two ? SELFFUNKTIE2 : SELFFUNKTIE1);
        }
        return emit(SELF0);
    }

    bool namedObject() {
        // The place of the object in `formula_.objects`, which the emitted instructions carry on
        // to the machine.
        const long object = next().integer;
        if (accept(PERIOD))
            return attribute(object);
        if (accept(OPENING_BRACKET)) {
            if (accept(CLOSING_BRACKET))
                return emit(MATRIKS0, object);
            const int count = indexes(object);
            return count > 0 && emit(count == 2 ? MATRIKS2 : MATRIKS1, object);
        }
        if (accept(OPENING_PARENTHESIS)) {
            if (accept(CLOSING_PARENTHESIS))
                return emit(FUNKTIE0, object);
            if (!expression())
                return false;
            const bool two = accept(COMMA);
            if (two && !expression())
                return false;
            return want(CLOSING_PARENTHESIS) && emit(two ? FUNKTIE2 : FUNKTIE1, object);
        }
        return misplaced("After a name of a matrix there should be \"(\", \"[\", or \".\"");
    }

    /// The number of indexes (1 or 2) up to and including "]", for `object` (-1 for the current object); 0 on failure.
    int indexes(long object) {
        if (!index(object))
            return 0;
        int count = 1;
        if (accept(COMMA)) {
            // Remembers where the first index ends. Its last instruction is COLUMN_INDEX exactly
            // when it was a text, because a COLUMN_INDEX inside a nested index is followed by the
            // instruction that uses it.
            const size_t firstEnd = code_.size();
            if (!index(object))
                return 0;
            // A text as the first of two indexes is a row label.
            if (code_[firstEnd - 1].symbol == COLUMN_INDEX)
                code_[firstEnd - 1].symbol = ROW_INDEX;
            count = 2;
        }
        return want(CLOSING_BRACKET) ? count : 0;
    }
    /// A number, or a text that names a column (or, by the caller, a row).
    bool index(long object) {
        bool isText = false;
        auto numeric = [&] { return expression(); };
        // The assignment is intended: it records that the text reading succeeded and gives true as
        // the outcome.
        auto text = [&] { return textExpression() && (isText = true); };
        if (!either(numeric, text))
            return false;
        return !isText || emit(COLUMN_INDEX, object);
    }

    bool attribute(long object) {
        const int symbol = peek();
        // The attribute is asked for now and compiled as a constant, so a compiled formula does
        // not follow later changes of the object.
        const Data &data = *formula_.objects[object].object;
        std::optional<double> value;
        switch (symbol) {
        case XMIN: value = data.queryXmin(); break;
        case XMAX: value = data.queryXmax(); break;
        case YMIN: value = data.queryYmin(); break;
        case YMAX: value = data.queryYmax(); break;
        case NX: value = data.queryNx(); break;
        case NY: value = data.queryNy(); break;
        case DX: value = data.queryDx(); break;
        case DY: value = data.queryDy(); break;
        case NROW: value = data.queryNrow(); break;
        case NCOL: value = data.queryNcol(); break;
        default: return misplaced("Unknown attribute.");
        }
        if (!value) {
            const std::string message =
                Melder_format("Attribute \"{}\" not defined for this object", Formula_symbolName(symbol));
            return misplaced(message.c_str());
        }
        // Moved past the attribute only after the query has succeeded, so that both messages above
        // point at its name.
        i_++;
        return emitNumber(*value);
    }

    // Text expressions.
    bool textExpression() {
        Depth depth(depth_);
        if (tooDeep())
            return false;
        return memoised(textMemo_, [&] { return textSum(); });
    }
    // Works from left to right without precedence: "ab" + "c" - "c" first joins and then
    // subtracts.
    bool textSum() {
        if (!textPrimary())
            return false;
        while (peek() == ADD || peek() == SUB) {
            const int symbol = next().symbol;
            if (!textPrimary())
                return false;
            emit(symbol == ADD ? STR_ADD : STR_SUB);
        }
        return true;
    }
    bool textPrimary() {
        constexpr bool N = true, T = false;
        const int symbol = peek();
        switch (symbol) {
        case IF_: i_++; return conditional([&] { return textExpression(); });
        case OPENING_PARENTHESIS: i_++; return textExpression() && want(CLOSING_PARENTHESIS);
        case DATE_STR: i_++; return arguments({}) && emit(symbol);
        case LEFT_STR:
        case RIGHT_STR: i_++; return arguments({T, N}) && emit(symbol);
        case MID_STR: i_++; return arguments({T, N, N}) && emit(symbol);
        case ENVIRONMENT_STR: i_++; return arguments({T}) && emit(symbol);
        case EXTRACT_WORD_STR:
        case EXTRACT_LINE_STR: i_++; return arguments({T, T}) && emit(symbol);
        case SELECTED_STR: i_++; return selection(SELECTED_STR, SELECTED2_STR);
        case FIXED_STR:
        case PERCENT_STR: i_++; return arguments({N, N}) && emit(symbol);
        case STRING: return emit(STRING, next().integer);
        case STRING_VARIABLE:
            emit(STRING_VARIABLE);
            code_.back().variable = next().variable;
            return true;
        // These functions exist but give numbers, so they get a message of their own instead of
        // the general one below.
        case LENGTH:
        case FILE_READABLE:
        case INDEX:
        case RINDEX:
        case STARTS_WITH:
        case ENDS_WITH:
        case INDEX_REGEX:
        case RINDEX_REGEX:
        case EXTRACT_NUMBER:
        case SELECTED:
        case NUMBER_OF_SELECTED: return misplaced("Function returning a string expected");
        default: return misplaced("Symbol misplaced...");
        }
    }

    Formula &formula_;
    const std::vector<FormulaToken> &tokens_;
    std::vector<FormulaInstruction> &code_;
    size_t i_ = 0;
    // The last label given out, 0 before the first. It is not rewound with the code, so labels
    // made after a failed reading are new ones.
    long label_ = 0;
    // Levels of numeric expressions, text expressions and exponents together.
    int depth_ = 0;
    bool aborted_ = false;
    std::vector<Memo> numericMemo_, textMemo_;  ///< by the token where the expression starts
};

}  // namespace

// Gives null on failure, with the messages on the error stack. Without an interpreter the current
// one of the environment is used. After a success `type` in the formula is the type that was
// found, which matters to callers that pass EITHER.
Owned<Formula> Formula_compile(FormulaInterpreter *interpreter, const Data *self, std::string_view expression,
                               FormulaType type, bool optimise) {
    if (!interpreter)
        interpreter = Formula_environment().currentInterpreter();
    auto formula = std::make_unique<Formula>();
    formula->type = type;
    formula->optimised = optimise;
    formula->self = self;
    formula->expression = expression;
    // Readings that fail are given up by clearing the error stack, which must therefore start empty.
    std::string earlierErrors = Melder_getError();
    Melder_clearError();
    // Needed on every way out once the stack has been cleared. Messages from before the call come
    // first, then those of this compilation; after a success there are none of the latter.
    auto restoreEarlierErrors = [&] { Melder_restoreError(earlierErrors + Melder_getError()); };
    std::vector<FormulaToken> tokens;
    if (!Formula_lexicalAnalysis(*formula, interpreter, tokens)) {
        restoreEarlierErrors();
        return nullptr;
    }
    // Made after the lexer has finished, because the size of the memo tables is taken from the
    // number of tokens.
    Parser parser(*formula, tokens);
    if (!parser.formula(type)) {
        restoreEarlierErrors();
        return nullptr;
    }
    restoreEarlierErrors();
    long labelCount = parser.labelCount();
    if (optimise) {
        // Runs while jumps still name labels, so instructions can come and go without any jump
        // having to be corrected.
        Formula_optimiseJumps(formula->program, labelCount);
        Formula_foldConstants(formula->program);
    }
    // Also needed without optimisation, since the parser leaves only labels in the jumps.
    Formula_resolveLabels(formula->program, labelCount, optimise);
    Formula_prepareStacks(*formula);
    // Must come after the labels are resolved, as the block translation takes the number in a jump
    // as a place in the program. A formula that it cannot rewrite is no failure here: its blocks
    // are then just not usable.
    if (optimise)
        formula->blocks.make(*formula);
    return formula;
}
