/*
 * Computes the functions that formulas can call. The numeric ones are reached through four entry
 * points that turn undefined arguments and non-finite results into undefined, so that bad numbers
 * travel through a formula without stopping it. The text and selection functions are methods of
 * FormulaMachine that take their arguments from its two stacks and push their result, changing
 * `n_` and `t_` as they go. textFunction handles functions of at most one text and passes the rest
 * to twoTextFunction. A popped text place is cleared at once, since cleaning up after a failure
 * reaches only the places below the depth.
 */
#include "formula/Machine.h"

#include "sys/Numbers.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Error.h"
#include "sys/melder/System.h"
#include "sys/num/AuditoryScales.h"
#include "sys/num/Distributions.h"
#include "sys/num/Random.h"
#include "sys/num/SpecialFunctions.h"
#include "sys/text/Criteria.h"
#include "sys/text/RegularExpression.h"

#include <algorithm>
#include <cmath>

namespace {

/// A function's value as a formula gives it: an overflow to either infinity, or a NaN, is undefined.
double finiteOrUndefined(double value) {
    return std::isfinite(value) ? value : NUMundefined;
}

// Called only with a defined `x`. The cases test the domain where a function has one; overflow is
// left to finiteOrUndefined, so that exp (1000), which becomes infinite, ends as undefined. An
// unknown symbol gives undefined, too.
double function1(int symbol, double x) {
    switch (symbol) {
    case ABS: return std::fabs(x);
    // Halves go up, not away from zero: 2.5 gives 3 and -2.5 gives -2.
    case ROUND: return std::floor(x + 0.5);
    case FLOOR: return std::floor(x);
    case CEILING: return std::ceil(x);
    case SQRT: return x < 0.0 ? NUMundefined : std::sqrt(x);
    case SIN: return std::sin(x);
    case COS: return std::cos(x);
    case TAN: return std::tan(x);
    case ARCSIN: return std::fabs(x) > 1.0 ? NUMundefined : std::asin(x);
    case ARCCOS: return std::fabs(x) > 1.0 ? NUMundefined : std::acos(x);
    case ARCTAN: return std::atan(x);
    case EXP: return std::exp(x);
    case SINH: return std::sinh(x);
    case COSH: return std::cosh(x);
    case TANH: return std::tanh(x);
    // Written as logarithms of x + sqrt (x^2 ± 1), these would cancel for negative x and overflow beyond 1e154.
    case ARCSINH: return std::asinh(x);
    case ARCCOSH: return x < 1.0 ? NUMundefined : std::acosh(x);
    // The bounds themselves are excluded, because at 1 the denominator is zero and at -1 the
    // logarithm is taken of zero.
    case ARCTANH: return x <= -1.0 || x >= 1.0 ? NUMundefined : 0.5 * std::log((1.0 + x) / (1.0 - x));
    case SIGMOID: return NUMsigmoid(x);
    case ERF: return 1.0 - NUMerfc(x);
    case ERFC: return NUMerfc(x);
    case GAUSS_P: return NUMgaussP(x);
    case GAUSS_Q: return NUMgaussQ(x);
    case INV_GAUSS_Q: return NUMinvGaussQ(x);
    case RANDOM_POISSON: return NUMrandomPoisson(x);
    case LOG2: return x <= 0.0 ? NUMundefined : std::log(x) * 1.4426950408889634;
    case LN: return x <= 0.0 ? NUMundefined : std::log(x);
    case LOG10: return x <= 0.0 ? NUMundefined : std::log10(x);
    case LN_GAMMA: return NUMlnGamma(x);
    case HERTZ_TO_BARK: return NUMhertzToBark(x);
    case BARK_TO_HERTZ: return NUMbarkToHertz(x);
    case PHON_TO_DIFFERENCE_LIMENS: return NUMphonToDifferenceLimens(x);
    case DIFFERENCE_LIMENS_TO_PHON: return NUMdifferenceLimensToPhon(x);
    case HERTZ_TO_MEL: return NUMhertzToMel(x);
    case MEL_TO_HERTZ: return NUMmelToHertz(x);
    case HERTZ_TO_SEMITONES: return NUMhertzToSemitones(x);
    case SEMITONES_TO_HERTZ: return NUMsemitonesToHertz(x);
    case ERB: return NUMerb(x);
    case HERTZ_TO_ERB: return NUMhertzToErb(x);
    case ERB_TO_HERTZ: return NUMerbToHertz(x);
    default: return NUMundefined;
    }
}

double function2(int symbol, double x, double y) {
    switch (symbol) {
    case ARCTAN2: return std::atan2(x, y);
    case RANDOM_UNIFORM: return NUMrandomUniform(x, y);
    // Both bounds lose their fraction before the draw.
    case RANDOM_INTEGER: return static_cast<double>(NUMrandomInteger(NUMtruncate(x), NUMtruncate(y)));
    case RANDOM_GAUSS: return NUMrandomGauss(x, y);
    // Degrees of freedom are whole numbers, so here and in the cases below a value of 3.9 counts
    // as 3.
    case CHI_SQUARE_P: return NUMchiSquareP(x, NUMtruncate(y));
    case CHI_SQUARE_Q: return NUMchiSquareQ(x, NUMtruncate(y));
    case INV_CHI_SQUARE_Q: return NUMinvChiSquareQ(x, NUMtruncate(y));
    case STUDENT_P: return NUMstudentP(x, NUMtruncate(y));
    case STUDENT_Q: return NUMstudentQ(x, NUMtruncate(y));
    case INV_STUDENT_Q: return NUMinvStudentQ(x, NUMtruncate(y));
    case BETA: return x <= 0.0 || y <= 0.0 ? NUMundefined : NUMbeta(x, y);
    case BESSEL_I: return NUMbesselI(NUMtruncate(x), y);
    case BESSEL_K: return NUMbesselK(NUMtruncate(x), y);
    case SOUND_PRESSURE_TO_PHON: return NUMsoundPressureToPhon(x, y);
    default: return NUMundefined;
    }
}

double function3(int symbol, double x, double y, double z) {
    switch (symbol) {
    case FISHER_P: return NUMfisherP(x, NUMtruncate(y), NUMtruncate(z));
    case FISHER_Q: return NUMfisherQ(x, NUMtruncate(y), NUMtruncate(z));
    case INV_FISHER_Q: return NUMinvFisherQ(x, NUMtruncate(y), NUMtruncate(z));
    // Unlike the Fisher functions, the binomial ones receive their arguments untruncated.
    case BINOMIAL_P: return NUMbinomialP(x, y, z);
    case BINOMIAL_Q: return NUMbinomialQ(x, y, z);
    case INV_BINOMIAL_P: return NUMinvBinomialP(x, y, z);
    case INV_BINOMIAL_Q: return NUMinvBinomialQ(x, y, z);
    default: return NUMundefined;
    }
}

}  // namespace

// The argument is tested before the call, so an undefined one never reaches the library functions,
// nor does it draw a random number. The two entry points below do the same for all their
// arguments.
double Formula_function1(int symbol, double x) {
    return NUMdefined(x) ? finiteOrUndefined(function1(symbol, x)) : NUMundefined;
}

double Formula_function2(int symbol, double x, double y) {
    return NUMdefined(x) && NUMdefined(y) ? finiteOrUndefined(function2(symbol, x, y)) : NUMundefined;
}

double Formula_function3(int symbol, double x, double y, double z) {
    return NUMdefined(x) && NUMdefined(y) && NUMdefined(z) ? finiteOrUndefined(function3(symbol, x, y, z))
                                                           : NUMundefined;
}

// One pass serves four functions by remembering the position of the extreme: MIN and MAX give the
// value there, the others its position from 1. For 3, 7, 7 `best` goes from 0 to 1 to 2, so the
// maximum is 7 and its position 3. A single undefined value makes the result undefined.
double Formula_functionN(int symbol, const double *values, long n) {
    long best = 0;
    for (long i = 0; i < n; i++) {
        if (!NUMdefined(values[i]))
            return NUMundefined;
        // Among equal extremes the last wins.
        if (i > 0 && ((symbol == MIN || symbol == IMIN) ? values[i] <= values[best] : values[i] >= values[best]))
            best = i;
    }
    return symbol == MIN || symbol == MAX ? values[best] : static_cast<double>(best + 1);
}

namespace {

bool isWhite(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// What follows the first occurrence of `key` in `text`, with white space skipped; nothing if the key does not occur.
std::optional<std::string_view> afterKey(std::string_view text, std::string_view key, bool skipWhite) {
    const size_t found = text.find(key);
    if (found == std::string_view::npos)
        return {};
    size_t i = found + key.size();
    while (skipWhite && i < text.size() && isWhite(text[i]))
        i++;
    return text.substr(i);
}

// Empty if the text is empty or begins with white space, so callers skip white space first.
std::string_view firstWord(std::string_view text) {
    size_t end = 0;
    while (end < text.size() && !isWhite(text[end]))
        end++;
    return text.substr(0, end);
}

double extractNumber(std::string_view text, std::string_view key) {
    const std::optional<std::string_view> rest = afterKey(text, key, true);
    if (!rest)
        return NUMundefined;
    // At most 100 characters of the word are read as a number.
    const std::string_view word = firstWord(*rest).substr(0, 100);
    if (word.empty())
        return NUMundefined;
    // A word with a slash is read as a fraction: "3/4" gives 3 / 4 = 0.75. The slash has to stand
    // inside the word, as white space ends it.
    const size_t slash = word.find('/');
    if (slash == std::string_view::npos)
        return Melder_atof(word);
    const double numerator = Melder_atof(word.substr(0, slash)), denominator = Melder_atof(word.substr(slash + 1));
    // Tested before dividing, so that "1/0" gives undefined and not an infinity.
    if (!NUMdefined(numerator) || !NUMdefined(denominator) || denominator == 0.0)
        return NUMundefined;
    return numerator / denominator;
}

/// The position from 1 of the first or last match of the expression, 0 for none, undefined for a bad expression.
double regexIndex(const std::string &text, const std::string &expression, bool reverse) {
    // The text of the compilation error is dropped; the caller learns of a bad expression only
    // through the undefined result.
    std::string errorText;
    const std::unique_ptr<RegularExpression> compiled = CompileRE(expression, errorText);
    if (!compiled)
        return NUMundefined;
    if (!ExecRE(*compiled, text, reverse))
        return 0.0;
    return static_cast<double>(compiled->start(0) + 1);
}

/// A count of characters from a formula's number: truncated, and saturated.
long countOf(double value) {
    return NUMtruncate(value);
}

std::string leftOf(const std::string &text, double n) {
    // Negative counts have to be caught before the cast to an unsigned type, which would turn them
    // into huge ones.
    const long count = countOf(n);
    if (count <= 0)
        return {};
    return text.substr(0, std::min(static_cast<size_t>(count), text.size()));
}

std::string rightOf(const std::string &text, double n) {
    const long count = countOf(n);
    if (count <= 0)
        return {};
    // Without this limit the subtraction below would wrap around for a count beyond the length.
    // For "abc" and 5, `kept` is 3 and the whole text is returned.
    const size_t kept = std::min(static_cast<size_t>(count), text.size());
    return text.substr(text.size() - kept);
}

std::string middleOf(const std::string &text, double from, double count) {
    // Positions count from 1, and any before the text use up part of the count. For "hello" from 0
    // with count 3, `first` is 1 and `last` is 0 + 3 - 1 = 2, giving "he"; from 4 with count 10,
    // `last` is limited to 5, giving "lo".
    const long first = std::max(countOf(from), 1L);
    const long last = std::min(countOf(from) + countOf(count) - 1, static_cast<long>(text.size()));
    if (first > last)
        return {};
    return text.substr(first - 1, last - first + 1);
}

/// Decimals for fixed$ and percent$: beyond 100 no double shows more.
long decimalsOf(double n) {
    return std::clamp(countOf(n), 0L, 100L);
}

}  // namespace

// Pops a class name, and a position for the two symbols that carry one, then pushes an id, a name
// or a count. Without a position the first selected object is meant.
bool FormulaMachine::selection(int symbol) {
    const bool withPosition = symbol == SELECTED2 || symbol == SELECTED2_STR;
    const long position = withPosition ? countOf(numbers_[--n_]) : 1;
    const std::string className = std::move(texts_[--t_]);
    // Done before anything can fail, because the place now lies above the depth and failedRun
    // would pass it over.
    texts_[t_].clear();
    const std::optional<VersionedClass> klas = Thing_classFromClassName(className);
    if (!klas)
        return false;
    FormulaEnvironment &environment = Formula_environment();
    const char *name = klas->klas->className;
    // Gives the message and returns false in one go; the position is mentioned only if the formula
    // gave one.
    auto missing = [&] {
        return withPosition ? Melder_error("No {} #{} selected.", name, position)
                            : Melder_error("No {} selected.", name);
    };
    // A count of zero is a valid answer, so this case comes before those that fail when nothing is
    // selected.
    if (symbol == NUMBER_OF_SELECTED) {
        numbers_[n_++] = static_cast<double>(environment.numberOfSelected(*klas->klas));
        return true;
    }
    if (symbol == SELECTED || symbol == SELECTED2) {
        const std::optional<long> id = environment.idOfSelected(*klas->klas, position);
        if (!id)
            return missing();
        numbers_[n_++] = static_cast<double>(*id);
        return true;
    }
    std::optional<std::string> ownName = environment.nameOfSelected(*klas->klas, position);
    if (!ownName)
        return missing();
    texts_[t_++] = std::move(*ownName);
    return true;
}

bool FormulaMachine::textFunction(int symbol) {
    switch (symbol) {
    case SELECTED:
    case SELECTED2:
    case SELECTED_STR:
    case SELECTED2_STR:
    case NUMBER_OF_SELECTED: return selection(symbol);
    case DATE_STR: texts_[t_++] = Melder_date(); return true;
    case FIXED_STR:
    case PERCENT_STR: {
        // The number to be written lies below its number of decimals. Both are read after the
        // depth has dropped, which is fine as nothing has been pushed on them yet.
        n_ -= 2;
        const double x = numbers_[n_], decimals = numbers_[n_ + 1];
        // An undefined number of decimals makes the whole value undefined, since decimalsOf would
        // otherwise quietly turn it into some count.
        const double value = NUMdefined(decimals) ? x : NUMundefined;
        texts_[t_++] = symbol == FIXED_STR ? Melder_fixed(value, decimalsOf(decimals))
                                           : Melder_percent(value, decimalsOf(decimals));
        return true;
    }
    case LEFT_STR:
    case RIGHT_STR: {
        const double n = numbers_[--n_];
        // The text is replaced where it stands, so `t_` does not change.
        std::string &a = texts_[t_ - 1];
        a = symbol == LEFT_STR ? leftOf(a, n) : rightOf(a, n);
        return true;
    }
    case MID_STR: {
        n_ -= 2;
        std::string &a = texts_[t_ - 1];
        a = middleOf(a, numbers_[n_], numbers_[n_ + 1]);
        return true;
    }
    case ENVIRONMENT_STR: {
        std::string &a = texts_[t_ - 1];
        // An environment variable that is not set reads as an empty text.
        a = Melder_getenv(a).value_or(std::string());
        return true;
    }
    case LENGTH:
    case FILE_READABLE: {
        std::string a = std::move(texts_[--t_]);
        texts_[t_].clear();
        numbers_[n_++] = symbol == LENGTH                                    ? static_cast<double>(a.size())
                         : MelderFile_readable(Melder_relativePathToFile(a)) ? 1.0
                                                                             : 0.0;
        return true;
    }
    // What remains needs two texts on the stack.
    default: return twoTextFunction(symbol);
    }
}

bool FormulaMachine::twoTextFunction(int symbol) {
    // The second argument lies on top. It is moved out, while the first stays in its place, where
    // a text result can be written directly.
    std::string b = std::move(texts_[--t_]);
    texts_[t_].clear();
    std::string &a = texts_[t_ - 1];
    // Ends a function whose result is a number: it drops the first text as well and pushes the
    // value. The value is computed before the body runs, so clearing `a` cannot disturb the
    // comparison or search that produced it.
    auto number = [&](double value) {
        a.clear();
        t_--;
        numbers_[n_++] = value;
        return true;
    };
    switch (symbol) {
    // Texts are compared by their bytes, so the capital "B" comes before the small "a".
    case STR_EQ: return number(a == b);
    case STR_NE: return number(a != b);
    case STR_LE: return number(a <= b);
    case STR_LT: return number(a < b);
    case STR_GE: return number(a >= b);
    case STR_GT: return number(a > b);
    case STR_ADD: a += b; return true;
    case STR_SUB:
        // Takes `b` off only if `a` ends in it: "song.wav" less ".wav" gives "song", while any
        // other text stays as it is. The test of the sizes comes first because the start of the
        // comparison would otherwise wrap around.
        if (a.size() >= b.size() && a.compare(a.size() - b.size(), b.size(), b) == 0)
            a.resize(a.size() - b.size());
        return true;
    case INDEX: {
        const size_t found = a.find(b);
        // Positions count from 1, which leaves 0 free for "not found": "b" in "abc" is found at 1
        // and gives 2.
        return number(found == std::string::npos ? 0.0 : static_cast<double>(found + 1));
    }
    case RINDEX: {
        // An empty text would be found just past the end, giving size + 1 below; this case keeps
        // the answer at the length of `a`.
        if (b.empty())
            return number(static_cast<double>(a.size()));
        const size_t found = a.rfind(b);
        return number(found == std::string::npos ? 0.0 : static_cast<double>(found + 1));
    }
    case STARTS_WITH: return number(Melder_stringMatchesCriterion(a, StringCriterion::startsWith, b));
    case ENDS_WITH: return number(Melder_stringMatchesCriterion(a, StringCriterion::endsWith, b));
    case INDEX_REGEX: return number(regexIndex(a, b, false));
    case RINDEX_REGEX: return number(regexIndex(a, b, true));
    case EXTRACT_NUMBER: return number(extractNumber(a, b));
    // The word is a view into `a`, so it is copied to a new string before `a` is overwritten. An
    // absent key gives an empty text.
    case EXTRACT_WORD_STR: a = std::string(firstWord(afterKey(a, b, true).value_or(std::string_view()))); return true;
    case EXTRACT_LINE_STR: {
        // White space is kept, so the line begins directly after the key; if a line break follows
        // the key at once, the result is empty.
        const std::string_view rest = afterKey(a, b, false).value_or(std::string_view());
        // Without a line break the search gives npos, and substr then takes everything up to the
        // end.
        a = std::string(rest.substr(0, rest.find_first_of("\n\r")));
        return true;
    }
    default: return Melder_error("Symbol \"{}\" without action.", Formula_symbolName(symbol));
    }
}
