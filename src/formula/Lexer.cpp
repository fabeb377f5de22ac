/*
 * Reads the formula's text from left to right and appends tokens for what it finds. `scan` skips
 * blanks and `scanSymbol` picks a method by the next character; on success that method has added
 * its tokens and left `i_` just past what it read, which the loop needs in order to advance. Text
 * constants and objects are stored in lists of the formula, and their tokens hold the index there.
 * The meaning of a name can also depend on the token before it, the character after it, the
 * variables and the current object. The first failure leaves a message and ends the scan.
 */
#include "formula/Lexer.h"

#include "sys/Numbers.h"

#include <algorithm>
#include <string>

// `position` counts from 0, so the length to show is one more. The clamp lets callers pass a place
// at or past the end: for "2e" the scanner reports position 2, and the resulting 3 is cut to the
// size 2, which shows the whole text.
Failure Formula_error(const Formula &formula, const char *message, long position) {
    const long shown = std::clamp(position + 1, 0L, static_cast<long>(formula.expression.size()));
    return Melder_error("{}:\n\\>> {:.{}}", message, formula.expression, static_cast<int>(shown));
}

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// An underscore may continue a name but not start one, because `scanSymbol` enters the name
// scanners on a letter only.
bool isNameCharacter(char c) {
    return isLetter(c) || isDigit(c) || c == '_';
}

class Scanner {
public:
    Scanner(Formula &formula, FormulaInterpreter *interpreter, std::vector<FormulaToken> &tokens)
        : formula_(formula), text_(formula.expression), interpreter_(interpreter), tokens_(tokens) {}

    bool scan() {
        tokens_.clear();
        for (;;) {
            // Line breaks are not skipped here, so one between symbols ends in "Unknown symbol".
            while (here() == ' ' || here() == '\t')
                i_++;
            const char c = here();
            if (c == '\0' || c == ';') {
                add(END_, i_);  // a ";" ends the formula: the rest is not read
                return true;
            }
            if (!scanSymbol(c))
                return false;
        }
    }

private:
    char here() const { return at(i_); }
    // Past the end this gives '\0', so looking one character ahead needs no bounds test, and
    // `scan` takes the end of the text as the end of the formula.
    char at(size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
    /// The first character after blanks and tabs from `i`.
    char nextVisible(size_t i) const {
        while (at(i) == ' ' || at(i) == '\t')
            i++;
        return at(i);
    }
    long previousSymbol() const { return tokens_.empty() ? NO_SYMBOL : tokens_.back().symbol; }

    // The returned reference lets the caller fill in the value of the new token. Use it at once:
    // the next `add` may move the tokens in memory.
    FormulaToken &add(int symbol, size_t lastCharacter) {
        FormulaToken &token = tokens_.emplace_back();
        token.symbol = symbol;
        token.position = static_cast<long>(lastCharacter);
        return token;
    }
    /// A symbol of `length` characters at the current place.
    bool operatorOf(int symbol, size_t length) {
        // The position is that of the symbol's last character, so it is computed before `i_`
        // moves: "<=" starting at 4 gets position 5, and scanning goes on at 6.
        add(symbol, i_ + length - 1);
        i_ += length;
        return true;
    }

    bool scanSymbol(char c) {
        const char d = at(i_ + 1);
        // Two-character operators are tested before their one-character beginnings. Several
        // spellings share a symbol: "<>", "!=" and "/=" all give `NE`, and "**" and "^" both give
        // `POWER`.
        switch (c) {
        case '!': return d == '=' ? operatorOf(NE, 2) : operatorOf(NOT_, 1);
        case '&': return operatorOf(AND_, d == '&' ? 2 : 1);
        case '|': return operatorOf(OR_, d == '|' ? 2 : 1);
        case '=': return operatorOf(EQ, d == '=' ? 2 : 1);
        case '<': return d == '>' ? operatorOf(NE, 2) : d == '=' ? operatorOf(LE, 2) : operatorOf(LT, 1);
        case '>': return d == '=' ? operatorOf(GE, 2) : operatorOf(GT, 1);
        case '/': return d == '=' ? operatorOf(NE, 2) : operatorOf(RDIV, 1);
        case '*': return d == '*' ? operatorOf(POWER, 2) : operatorOf(MUL, 1);
        case '^': return operatorOf(POWER, 1);
        case '+': return operatorOf(ADD, 1);
        // The choice between subtraction and sign rests on how the symbols are numbered: after a
        // symbol numbered above `MINUS` this is `SUB`, otherwise `MINUS`. Renumbering the symbols
        // can therefore change how "-" is read.
        case '-': return operatorOf(previousSymbol() > MINUS ? SUB : MINUS, 1);
        case '(': return operatorOf(OPENING_PARENTHESIS, 1);
        case ')': return operatorOf(CLOSING_PARENTHESIS, 1);
        case '[': return operatorOf(OPENING_BRACKET, 1);
        case ']': return operatorOf(CLOSING_BRACKET, 1);
        case ',': return operatorOf(COMMA, 1);
        case '.': return operatorOf(PERIOD, 1);
        case '"': return scanText();
        default:
            if (isDigit(c))
                return scanNumber();
            if (c >= 'A' && c <= 'Z')
                return scanObjectName();
            if (c >= 'a' && c <= 'z')
                return scanName();
            return Formula_error(formula_, "Unknown symbol", static_cast<long>(i_));
        }
    }

    // The digits after the point may be missing, so "12." is a number, but a number cannot start
    // with the point: ".5" becomes `PERIOD` and then a number.
    bool scanNumber() {
        const size_t start = i_;
        while (isDigit(here()))
            i_++;
        if (here() == '.') {
            i_++;
            while (isDigit(here()))
                i_++;
        }
        // An "e" straight after the digits is always taken as an exponent, so a name cannot follow
        // a number without a blank: "2else" fails with "Missing exponent".
        if (here() == 'e' || here() == 'E') {
            i_++;
            if (here() == '+' || here() == '-')
                i_++;
            if (!isDigit(here()))
                return Formula_error(formula_, "Missing exponent", static_cast<long>(i_));
            while (isDigit(here()))
                i_++;
        }
        // The percent sign stays in the text given to `Melder_atof`, which has to interpret it.
        if (here() == '%')
            i_++;
        add(NUMBER, i_ - 1).number = Melder_atof(text_.substr(start, i_ - start));
        return true;
    }

    bool scanText() {
        std::string value;
        i_++;
        for (;;) {
            // The size is compared, rather than testing for '\0', so that a null character within
            // the quotes counts as text and not as the end.
            if (i_ >= text_.size())
                return Formula_error(formula_, "No closing quote in string constant", static_cast<long>(i_) - 1);
            // A doubled quote stands for one quote. On the first of the pair `i_` moves to the
            // second, which is then added like any other character, so "a""b" in quotes gives a"b.
            // A single quote leaves the loop with `i_` still on it.
            if (here() == '"') {
                if (at(i_ + 1) != '"')
                    break;
                i_++;
            }
            value += here();
            i_++;
        }
        // The index is taken before the text is added, so the first text gets 0. Swapping these
        // two lines would make the token point one too far.
        add(STRING, i_).integer = static_cast<long>(formula_.texts.size());
        formula_.texts.push_back(std::move(value));
        i_++;
        return true;
    }

    bool scanObjectName() {
        const size_t start = i_;
        while (isNameCharacter(here()))
            i_++;
        std::string name(text_.substr(start, i_ - start));
        const size_t underscore = name.find('_');
        if (underscore == std::string::npos)
            return Melder_error(
                "Unknown symbol \\<<{}\\>> in formula (variables start with lower case; object names contain an underscore).",
                name);
        // Only the first underscore becomes a blank, the one between class and name:
        // "Sound_my_voice" is looked up as "Sound my_voice".
        name[underscore] = ' ';
        const std::optional<FormulaObject> object = Formula_environment().objectWithFullName(name);
        if (!object || !object->object)
            return Formula_error(formula_, "No such object (note: variables start with lower case)",
                                 static_cast<long>(i_) - 1);
        addObject(*object, i_ - 1);
        return true;
    }

    // Each mention gets its own entry, even when the same object occurs twice in the formula.
    void addObject(FormulaObject object, size_t lastCharacter) {
        add(MATRIKS, lastCharacter).integer = static_cast<long>(formula_.objects.size());
        formula_.objects.push_back(object);
    }

    // The kind of variable follows from the "$" at the end of its name, not from its contents.
    // `name` must not be empty. The token keeps the pointer itself, so the variable must outlive
    // the use of the tokens.
    bool addVariable(const std::string &name, size_t lastCharacter, FormulaVariable *variable) {
        add(name.back() == '$' ? STRING_VARIABLE : NUMERIC_VARIABLE, lastCharacter).variable = variable;
        return true;
    }

    bool scanName() {
        const size_t start = i_;
        while (isNameCharacter(here()))
            i_++;
        if (here() == '$')
            i_++;
        const size_t last = i_ - 1;
        const std::string name(text_.substr(start, i_ - start));
        const int symbol = Formula_symbolOfName(name.data(), static_cast<long>(name.size()));
        // Looked up even when the name is a known symbol, because attributes and functions must
        // know whether a variable shares their name.
        FormulaVariable *variable = interpreter_ ? interpreter_->formulaVariable(name) : nullptr;
        if (symbol == FI_)
            return add(ENDIF_, last), true;
        // The comma operator stores the value first and then returns true. These constants are
        // decided before variables are considered, so a variable with such a name is not reached.
        if (symbol == NUMBER_PI)
            return add(NUMBER, last).number = NUMpi, true;
        if (symbol == NUMBER_E)
            return add(NUMBER, last).number = std::numbers::e, true;
        if (symbol == NUMBER_UNDEFINED)
            return add(NUMBER, last).number = NUMundefined, true;
        if (symbol >= LOW_ATTRIBUTE && symbol <= HIGH_ATTRIBUTE)
            return scanAttribute(symbol, name, last, variable);
        if (symbol >= LOW_FUNCTION && symbol <= HIGH_FUNCTION) {
            // A function name is a call only if a parenthesis follows, possibly after blanks, as
            // in "sin (x)". Without one it may still be a variable of that name.
            if (nextVisible(i_) == '(')
                return add(symbol, last), true;
            if (!interpreter_)
                return Formula_error(formula_, "Function with missing arguments", static_cast<long>(last));
            if (!variable)
                return Formula_error(formula_, "Unknown variable, or function with missing arguments",
                                     static_cast<long>(last));
            return addVariable(name, last, variable);
        }
        if (symbol != NO_SYMBOL)
            return add(symbol, last), true;
        if (!interpreter_)
            return Melder_error("Unknown function or attribute \\<<{}\\>> in formula.", name);
        if (!variable)
            return Melder_error("Unknown {} \\<<{}\\>> in formula", nextVisible(i_) == '(' ? "function" : "variable",
                                name);
        return addVariable(name, last, variable);
    }

    bool scanAttribute(int symbol, const std::string &name, size_t last, FormulaVariable *variable) {
        // After a period the name belongs to the object before it, so neither variables nor the
        // current object matter.
        if (previousSymbol() == PERIOD)
            return add(symbol, last), true;
        if (!formula_.self) {
            if (!interpreter_)
                return Melder_error("Unknown token \\<<{}\\>> in formula (no variables or current objects here).",
                                    name);
            if (!variable)
                return Melder_error("Unknown variable \\<<{}\\>> in formula (no \"current object\" here).", name);
            return addVariable(name, last, variable);
        }
        // With a current object, a name with two meanings is refused rather than given a silent
        // preference. This comes before the test for `ROW` and the like, so those names are
        // covered too.
        if (variable)
            return Melder_error(
                "\\<<{}\\>> is ambiguous: a variable or an attribute of the current object. Change variable name.",
                name);
        if (symbol == ROW || symbol == COL || symbol == Y || symbol == X)
            return add(symbol, last), true;
        // The other attributes are written out as object, period, attribute, as if the user had
        // named the current object. All three tokens share the position of the one word in the
        // text.
        addObject({0, formula_.self}, last);
        add(PERIOD, last);
        add(symbol, last);
        return true;
    }

    Formula &formula_;
    // A view into `formula.expression`, which must not change during the scan.
    std::string_view text_;
    FormulaInterpreter *interpreter_;
    std::vector<FormulaToken> &tokens_;
    size_t i_ = 0;
};

}  // namespace

bool Formula_lexicalAnalysis(Formula &formula, FormulaInterpreter *interpreter, std::vector<FormulaToken> &tokens) {
    return Scanner(formula, interpreter, tokens).scan();
}
