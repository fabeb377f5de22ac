// Every function of the formula language, called from a script with huge, tiny, subnormal, negative, zero and undefined
// arguments in every combination: each call writes a finite number in the function's range (probabilities in [0, 1])
// or "--undefined--", or fails with a message; none crashes, hangs or shows "nan" or "inf" as its value.

#include "main/WholeProgram.h"

#include "formula/Symbols.h"
#include "shell/Interpreter.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// The values are kept as text because they are pasted into script lines. Among the fifteen,
// 4.9e-324 is the smallest subnormal double, and 2147483648 and -2147483649 lie one step outside a
// signed 32-bit integer on either side.
const std::vector<std::string> &hardValues() {
    static const std::vector<std::string> values{"1e300",    "-1e300", "1e-300", "-1e-300",    "1e17",
                                                 "-1",       "0",      "0.5",    "1",          "undefined",
                                                 "4.9e-324", "1e308",  "-1e308", "2147483648", "-2147483649"};
    return values;
}

/// The closed interval that the values of a function lie in, where the function has one narrower than all numbers.
struct Range {
    // The defaults accept every number, so a function that rangeOf does not list is only held to
    // giving a finite one.
    double low = -HUGE_VAL, high = HUGE_VAL;
};

// Bounds are inclusive because rounding can reach them: a sigmoid of 1e300 comes out as exactly 1.
// A new function needs a case here only if its values are bounded.
Range rangeOf(int symbol) {
    switch (symbol) {
    case SIGMOID:
    case GAUSS_P:
    case GAUSS_Q:
    case CHI_SQUARE_P:
    case CHI_SQUARE_Q:
    case STUDENT_P:
    case STUDENT_Q:
    case FISHER_P:
    case FISHER_Q:
    case BINOMIAL_P:
    case BINOMIAL_Q:
    case INV_BINOMIAL_P:
    case INV_BINOMIAL_Q: return {0.0, 1.0};
    case SIN:
    case COS:
    case TANH:
    case ERF: return {-1.0, 1.0};
    case ERFC: return {0.0, 2.0};
    case ABS:
    case SQRT:
    case EXP:
    case BETA:
    case INV_CHI_SQUARE_Q:
    case INV_FISHER_Q: return {0.0, HUGE_VAL};
    case COSH: return {1.0, HUGE_VAL};
    case ARCSIN:
    case ARCTAN: return {-M_PI / 2, M_PI / 2};
    case ARCCOS: return {0.0, M_PI};
    case ARCTAN2: return {-M_PI, M_PI};
    // This upper bound belongs to the two arguments that the sweep passes to functions of any
    // number of arguments; raise both together.
    case IMIN:
    case IMAX: return {1.0, 2.0};
    default: return {};
    }
}

/// Every combination of `count` hard values, as the arguments of a call.
std::vector<std::string> argumentLists(int count) {
    // Starting from one empty list lets the first pass yield the bare values without a leading
    // comma. Each pass multiplies the number of lists by fifteen: 15, 225, then 3375 for three
    // arguments.
    std::vector<std::string> lists{""};
    for (int k = 0; k < count; k++) {
        std::vector<std::string> longer;
        for (const std::string &list : lists)
            for (const std::string &value : hardValues())
                longer.push_back(list.empty() ? value : list + ", " + value);
        // Replaced only after the loops, which still read the shorter lists.
        lists = std::move(longer);
    }
    return lists;
}

class FormulaSweep : public testing::Test {
protected:
    static void SetUpTestSuite() { (void)ensureProgram(); }
    void SetUp() override { clearProgram(); }
    void TearDown() override { clearProgram(); }

    /// Evaluates the call as a script's expression, which writes its value to the Info text, and returns what it
    /// wrote; a failure must come with a message.
    std::optional<std::string> written(const std::string &call) {
        // Both are emptied first, so that an error or text left by an earlier call is not taken
        // for this one's.
        Melder_clearError();
        Melder_clearInfo();
        watchdog().start(call);
        const auto start = std::chrono::steady_clock::now();
        const bool succeeded = Interpreter_anyExpression(interpreter_.get(), call, nullptr, nullptr, nullptr);
        slowest_ = std::max(slowest_, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        watchdog().stop();
        calls_++;
        if (!succeeded) {
            EXPECT_TRUE(Melder_hasError()) << call << " failed without a message";
            Melder_clearError();
            // No value tells the callers that the call failed, which is acceptable here once a
            // message has been seen.
            return {};
        }
        EXPECT_FALSE(Melder_hasError()) << call << " succeeded with " << Melder_getError();
        if (std::getenv("LIRBO_SWEEP_LOG"))
            std::printf("%s = %s\n", call.c_str(), Melder_getInfo().c_str());
        // Counts each call that succeeded, including those that wrote "--undefined--".
        shown_++;
        std::string text = Melder_getInfo();
        // The line end has to go, or neither the comparison with "--undefined--" nor the check
        // that strtod used up the whole text would hold.
        if (text.ends_with('\n'))
            text.pop_back();
        return text;
    }

    void expectNumber(int symbol, const std::string &call) {
        const std::optional<std::string> text = written(call);
        if (!text || *text == "--undefined--")
            return;
        char *end = nullptr;
        const double value = std::strtod(text->c_str(), &end);
        // strtod also reads "nan" and "inf", hence the test for finiteness; on an empty text it
        // stops at the terminator at once, hence the test for emptiness. A failure leaves only
        // this helper, so the sweep goes on with the next call.
        ASSERT_TRUE(!text->empty() && *end == '\0' && std::isfinite(value)) << call << " shows \"" << *text << "\"";
        const Range range = rangeOf(symbol);
        EXPECT_TRUE(value >= range.low && value <= range.high) << call << " = " << *text << ", outside the range";
    }

    // One interpreter serves all calls of a test; the counters below start afresh with each test.
    Owned<Interpreter> interpreter_ = Interpreter_create({}, nullptr);
    long calls_ = 0, shown_ = 0;
    double slowest_ = 0.0;
};

TEST_F(FormulaSweep, EveryNumericFunctionGivesANumberInRangeOrUndefined) {
    struct Arity {
        int low, high, count;
    };
    // Each row is an inclusive run of symbols that take the same number of arguments, so the sweep
    // relies on the symbols of a group being consecutive.
    for (const Arity arity : {Arity{LOW_FUNCTION_1, HIGH_FUNCTION_1, 1}, Arity{LOW_FUNCTION_2, HIGH_FUNCTION_2, 2},
                              Arity{LOW_FUNCTION_3, HIGH_FUNCTION_3, 3}, Arity{LOW_FUNCTION_N, HIGH_FUNCTION_N, 2}})
        for (int symbol = arity.low; symbol <= arity.high; symbol++)
            for (const std::string &arguments : argumentLists(arity.count))
                expectNumber(symbol, std::string(Formula_symbolName(symbol)) + " (" + arguments + ")");
    std::printf("%ld calls, %ld with a value, the slowest %.3f s\n", calls_, shown_, slowest_);
    // Since a failure with a message passes, this keeps the test from succeeding when most calls
    // are merely refused.
    EXPECT_GT(shown_, calls_ / 2);
}

TEST_F(FormulaSweep, TextFunctionsWithHugeCountsGiveTexts) {
    const std::vector<std::string> oneCount = argumentLists(1), twoCounts = argumentLists(2);
    for (const std::string &arguments : twoCounts)
        for (const char *name : {"fixed$", "percent$"}) {
            // A refused call becomes an empty text and passes. "--undefined--" passes too, as it
            // contains neither "nan" nor "inf".
            const std::string text = written(name + (" (" + arguments + ")")).value_or("");
            EXPECT_TRUE(text.find("nan") == std::string::npos && text.find("inf") == std::string::npos)
                << name << " (" << arguments << ") shows \"" << text << "\"";
        }
    for (const std::string &arguments : oneCount) {
        // However large, negative or undefined the count, no more than the three characters of
        // "abc" may come back.
        EXPECT_LE(written("left$ (\"abc\", " + arguments + ")").value_or("").size(), 3u) << arguments;
        EXPECT_LE(written("right$ (\"abc\", " + arguments + ")").value_or("").size(), 3u) << arguments;
    }
    for (const std::string &arguments : twoCounts)
        EXPECT_LE(written("mid$ (\"abc\", " + arguments + ")").value_or("").size(), 3u) << arguments;
}

}  // namespace
