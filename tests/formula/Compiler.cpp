/*
 * Compiles formulas and checks the messages of those that fail, the instructions the optimiser
 * leaves, and the limits on nesting and parsing time. The fixture's helpers compile and run a text
 * in one step, while tests that look at a program or at the error stack call Formula_compile
 * themselves. Random formulas from fixed seeds cover combinations that the tables don't: one set
 * compares plain with optimised programs, the other demands that malformed text ends in a result
 * or a message.
 */
#include "FormulaFixture.h"

#include "sys/Numbers.h"
#include "sys/text/Longchar.h"

#include <gmock/gmock.h>

#include <random>

using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

/// The message as the error stack holds it, with its backslash codes made into characters.
std::string stacked(const char *message) {
    // Lets the tables spell special characters as codes: the stack holds the converted text, so a
    // comparison with the raw literal would fail.
    return Longchar_nativize(message);
}

TEST_F(FormulaTest, ShowsWhereTheFormulaWentWrong) {
    interpreter.set("x", 1.0);
    interpreter.set("t$", std::string("text"));
    // In the messages that quote the formula, the quoted part ends where reading stopped. For "1 =
    // 2 = 3" that is "1 = 2 =", since a comparison can't be followed by a second one and the
    // second "=" is the symbol that was found.
    const std::pair<const char *, const char *> cases[] = {
        {"", "Symbol misplaced:\n\\>> \n"},
        {"   ", "Symbol misplaced:\n\\>>    \n"},
        {"1 = 2 = 3", "Expected \"_end\", but found \"=\":\n\\>> 1 = 2 =\n"},
        {"min ()", "Symbol misplaced:\n\\>> min ()\n"},
        {"if 1 then 2 fi", "Expected \"else\", but found \"endif\":\n\\>> if 1 then 2 fi\n"},
        {"(1 + 2", "Expected \")\", but found \"_end\":\n\\>> (1 + 2\n"},
        {"-3^4", "Expressions like -3^4 are ambiguous; use (-3)^4 or -(3^4) or -(3)^4:\n\\>> -3^\n"},
        {"\"a\" + \"b\"", "Expected numeric expression but found string expression:\n\\>> \"a\" + \"b\"\n"},
        {"t$", "Expected numeric expression but found string expression:\n\\>> t$\n"},
        {"1 + left$ (t$, 1)", "Function returning a number expected:\n\\>> 1 + left$\n"},
        {"3e + 1", "Missing exponent:\n\\>> 3e \n"},
        {".5", "Symbol misplaced:\n\\>> .\n"},
        {"1 # 2", "Unknown symbol:\n\\>> 1 #\n"},
        {"\"abc", "No closing quote in string constant:\n\\>> \"abc\n"},
        {"Sound",
         "Unknown symbol \\<<Sound\\>> in formula (variables start with lower case; object names contain an underscore).\n"},
        {"Sound_hello [1]", "No such object (note: variables start with lower case):\n\\>> Sound_hello\n"},
        {"foo + 1", "Unknown variable \\<<foo\\>> in formula\n"},
        {"foo (1)", "Unknown function \\<<foo\\>> in formula\n"},
        {"sin + 1", "Unknown variable, or function with missing arguments:\n\\>> sin\n"},
        {"xmin", "Unknown variable \\<<xmin\\>> in formula (no \"current object\" here).\n"},
        {"self", "The name \"self\" is restricted to formulas for objects.\n"},
        {"sin (1, 2)", "Expected \")\", but found \",\":\n\\>> sin (1,\n"},
    };
    for (const auto &[formula, expected] : cases)
        EXPECT_EQ(failure(formula), stacked(expected)) << formula;
}

// Here neither an interpreter nor an object is passed, so a bare name can't be looked up as a
// variable and the messages speak of functions, attributes and tokens instead. The expected texts
// therefore differ from those for the same names in the table above.
TEST_F(FormulaTest, ReportsMissingVariablesDifferentlyWithoutAnInterpreter) {
    for (const auto &[formula, expected] : std::initializer_list<std::pair<const char *, const char *>>{
             {"foo", "Unknown function or attribute \\<<foo\\>> in formula.\n"},
             {"xmin", "Unknown token \\<<xmin\\>> in formula (no variables or current objects here).\n"},
             {"sin", "Function with missing arguments:\n\\>> sin\n"}}) {
        ASSERT_FALSE(Formula_compile(nullptr, nullptr, formula, FormulaType::NUMERIC, false)) << formula;
        EXPECT_EQ(Melder_getError(), stacked(expected)) << formula;
        Melder_clearError();
    }
}

// A text formula is read by the rules for strings, so a number that would be valid by itself is a
// misplaced symbol here, and a function such as length is refused because it returns a number.
TEST_F(FormulaTest, ReportsTheTextReadingsErrorsInATextFormula) {
    EXPECT_FALSE(text("1"));
    EXPECT_EQ(error, stacked("Symbol misplaced...:\n\\>> 1\n"));
    EXPECT_FALSE(text("length (\"a\")"));
    EXPECT_EQ(error, stacked("Function returning a string expected:\n\\>> length\n"));
    EXPECT_FALSE(text("\"a\" + 1"));
    EXPECT_EQ(error, stacked("Symbol misplaced...:\n\\>> \"a\" + 1\n"));
}

TEST_F(FormulaTest, KeepsTheLinesAlreadyOnTheErrorStack) {
    (void)Melder_error("earlier");
    // The formula compiles, so whatever reading was tried and given up on the way must leave no
    // line behind, and the earlier line must survive. When compilation fails, as with the next
    // formula, the new message comes after the earlier one.
    EXPECT_TRUE(Formula_compile(&interpreter, nullptr, "\"a\" = \"a\"", FormulaType::NUMERIC, false));
    EXPECT_EQ(Melder_getError(), "earlier\n");
    EXPECT_FALSE(Formula_compile(&interpreter, nullptr, "\"a\" + 1", FormulaType::EITHER, false));
    EXPECT_THAT(Melder_getError(), StartsWith("earlier\nSymbol misplaced...:"));
}

TEST_F(FormulaTest, OptimisesPowersOfTwoAndConstants) {
    interpreter.set("x", 3.0);
    auto formula = Formula_compile(&interpreter, nullptr, "x^2 + 2 * 3 - 1/0 * 0 + (-2)^2", FormulaType::NUMERIC, true);
    ASSERT_TRUE(formula);
    std::vector<int> symbols;
    for (const FormulaInstruction &instruction : formula->program)
        symbols.push_back(instruction.symbol);
    // x^2 becomes the variable and SQUARE, 2 * 3 folds to one number, 1/0 * 0 to another, and
    // (-2)^2 to a third. The additions and the subtraction remain because their left operand
    // depends on x. The numbers thus stand at indices 2, 4 and 6.
    EXPECT_EQ(symbols, (std::vector<int>{NUMERIC_VARIABLE, SQUARE, NUMBER, ADD, NUMBER, SUB, NUMBER, ADD, END_}));
    // Multiplying by 0 doesn't bring an undefined value back to 0, so the whole product folds to
    // undefined.
    EXPECT_EQ(formula->program[4].number, NUMundefined);  // a folded division by zero is undefined
    EXPECT_EQ(formula->program[6].number, 4.0);
}

TEST_F(FormulaTest, OptimisingRemovesTheLabelsAndShortensConditions) {
    interpreter.set("a", 1.0);
    auto plain =
        Formula_compile(&interpreter, nullptr, "if a > 0 and a < 2 then 1 else 0 fi", FormulaType::NUMERIC, false);
    auto optimised =
        Formula_compile(&interpreter, nullptr, "if a > 0 and a < 2 then 1 else 0 fi", FormulaType::NUMERIC, true);
    ASSERT_TRUE(plain && optimised);
    // A shorter program shows that something was removed; the loop below checks that no label is
    // among what is left.
    EXPECT_LT(optimised->program.size(), plain->program.size());
    for (const FormulaInstruction &instruction : optimised->program)
        EXPECT_NE(instruction.symbol, LABEL);
}

/// The piece written `count` times, followed by the end.
std::string repeated(const std::string &piece, int count, const std::string &end) {
    // With the piece "(", a count of 3 and the end "1" this gives "(((1"; closing brackets have to
    // be part of the end.
    std::string result;
    for (int i = 0; i < count; i++)
        result += piece;
    return result + end;
}

/// A random expression of conditions, logic and arithmetic over the variables a, b and c.
std::string randomCondition(std::mt19937 &generator, int depth) {
    // At depth 0 just the first two cases can be drawn, a variable or a number, which ends the
    // recursion. Each other case lowers the depth by one for its operands.
    std::uniform_int_distribution<int> choice(0, depth > 0 ? 7 : 1);
    const char *variables[] = {"a", "b", "c"};
    switch (choice(generator)) {
    case 0: return variables[choice(generator) % 3];
    case 1: return std::to_string(choice(generator) % 3);
    // C++ doesn't fix the order in which the operands of + are evaluated, so which side draws from
    // the generator first is up to the compiler. The same seed may give other formulas with
    // another compiler.
    case 2: return "(" + randomCondition(generator, depth - 1) + " or " + randomCondition(generator, depth - 1) + ")";
    case 3: return "(" + randomCondition(generator, depth - 1) + " and " + randomCondition(generator, depth - 1) + ")";
    case 4: return "(not " + randomCondition(generator, depth - 1) + ")";
    case 5:
        return "(if " + randomCondition(generator, depth - 1) + " then " + randomCondition(generator, depth - 1) +
               " else " + randomCondition(generator, depth - 1) + " fi)";
    case 6: return "(" + randomCondition(generator, depth - 1) + " < " + randomCondition(generator, depth - 1) + ")";
    default: return "(" + randomCondition(generator, depth - 1) + " - " + randomCondition(generator, depth - 1) + ")";
    }
}

TEST_F(FormulaTest, OptimisedProgramsComputeWhatThePlainOnesDo) {
    // The fixed seed repeats the same run with the same build, so a formula that fails can be
    // found again.
    std::mt19937 generator(2024);
    for (int trial = 0; trial < 2000; trial++) {
        const std::string formula = randomCondition(generator, 5);
        for (double a : {0.0, 1.0, 2.0})
            for (double b : {0.0, -1.0}) {
                interpreter.set("a", a);
                interpreter.set("b", b);
                // The six pairs of a and b give c the values 0 to 3. All variables are defined and
                // the grammar has no division, so undefined never arises; the optimiser may treat
                // the "not" of undefined differently in a condition.
                interpreter.set("c", a - b);
                const std::optional<double> plain = number(formula, false), optimised = number(formula, true);
                ASSERT_TRUE(plain && optimised) << formula << ": " << error;
                // Exact equality is right here: the operands are small whole numbers and the
                // operations are comparisons, logic and subtraction, so nothing is rounded.
                ASSERT_EQ(*plain, *optimised) << formula << " with a = " << a << ", b = " << b;
            }
    }
}

TEST_F(FormulaTest, KeepsTheFirstReadingsMessageWithoutReparsing) {
    // Each bracket level tries a number and then a text; a failure deep inside must not take exponential time.
    std::string formula = std::string(200, '(') + "t$ + 1" + std::string(200, ')');
    interpreter.set("t$", std::string("a"));
    // The quoted part is 206 characters long: 200 opening brackets and the six of "t$ + 1". If
    // each level were read twice, 200 levels would need about 2^200 readings and the test would
    // never finish.
    EXPECT_EQ(failure(formula), stacked(("Symbol misplaced...:\n\\>> " + formula.substr(0, 206) + "\n").c_str()));
    // Conditions are numbers in either reading, so each level would read the next twice.
    EXPECT_THAT(failure(repeated("if ", 300, "t$")),
                StartsWith("Expected numeric expression but found string expression"));
    // Each of the 300 levels has a condition that is itself a comparison of texts, and the next
    // level stands in its "then" part. All conditions are true, so the value is the innermost "x".
    const std::string texts = repeated("if (if 1 then \"x\" else \"y\" fi) = \"x\" then ", 300, "\"x\"") +
                              repeated(" else \"y\" fi", 300, "");
    EXPECT_EQ(text(texts), "x") << error;
    EXPECT_EQ(text(texts, true), "x") << error;
}

TEST_F(FormulaTest, RefusesDeepNestingWithAMessage) {
    // Nesting comes in several kinds: brackets with and without their closing ones, powers that
    // group to the right, conditions and function arguments. All have to reach the limit and
    // report it before recursion exhausts the stack.
    for (const std::string &formula :
         {repeated("(", 100000, "1" + std::string(100000, ')')), repeated("(", 100000, "1"), repeated("2^", 50000, "2"),
          repeated("if 1 then ", 50000, "1"), repeated("sin (", 50000, "1")})
        EXPECT_THAT(failure(formula), HasSubstr("nested too deeply")) << formula.substr(0, 20);
    EXPECT_FALSE(text(repeated("left$ (", 50000, "\"a\"")));
    EXPECT_THAT(error, HasSubstr("nested too deeply"));
    EXPECT_EQ(number(repeated("(", 100, "1" + std::string(100, ')'))), 1.0);
    // Long chains that need no nesting must still work. An even number of minus signs leaves 1, an
    // odd number of "not" turns 0 into 1, and the sum has 100000 ones plus the last.
    EXPECT_EQ(number(repeated("-", 100000, "1")), 1.0);
    EXPECT_EQ(number(repeated("not ", 99999, "0")), 1.0);
    const std::string sum = repeated("1 + ", 100000, "1");
    EXPECT_EQ(number(sum, true), 100001.0);
    EXPECT_EQ(number(sum, false), 100001.0);
}

TEST_F(FormulaTest, EndsEveryMalformedFormulaInAResultOrAMessage) {
    const char *pieces[] = {"1",
                            "x",
                            "t$",
                            "\"a\"",
                            "(",
                            ")",
                            "[",
                            "]",
                            ",",
                            "+",
                            "-",
                            "*",
                            "/",
                            "^",
                            "=",
                            "<",
                            "and",
                            "or",
                            "not",
                            "if",
                            "then",
                            "else",
                            "fi",
                            "sin",
                            "min",
                            "left$",
                            "mid$",
                            "self",
                            "row",
                            "x",
                            "Sound_s",
                            "Table_t",
                            ".",
                            "xmin",
                            "nrow",
                            "div",
                            "mod",
                            "selected",
                            "selected$",
                            "\"Sound\"",
                            "extractNumber",
                            ";",
                            "undefined",
                            "e",
                            "pi",
                            "2.5e3",
                            "%",
                            "|",
                            "&",
                            "!"};
    interpreter.set("t$", std::string("text"));
    std::mt19937 generator(12345);
    // Both distributions include their ends: an index runs from 0 to the last piece, and a formula
    // has 1 to 12 pieces.
    std::uniform_int_distribution<size_t> piece(0, std::size(pieces) - 1), length(1, 12);
    long results = 0;
    for (int trial = 0; trial < 20000; trial++) {
        std::string formula;
        // The space after each piece keeps neighbours apart, so that "1" and "e" don't merge into
        // one symbol.
        for (size_t i = length(generator); i > 0; i--)
            formula += std::string(pieces[piece(generator)]) + " ";
        for (FormulaType type : {FormulaType::NUMERIC, FormulaType::STRING, FormulaType::EITHER})
            for (bool optimise : {false, true}) {
                auto compiled = Formula_compile(&interpreter, nullptr, formula, type, optimise);
                if (compiled) {
                    double number;
                    std::string text;
                    // A formula that compiles may still fail when it runs, but then it has to
                    // leave a message, just as a failed compilation does.
                    if (Formula_run(*compiled, 0, 0, &number, &text))
                        results++;
                    else
                        EXPECT_TRUE(Melder_hasError()) << formula;
                } else {
                    EXPECT_TRUE(Melder_hasError()) << formula;
                }
                // Without this, a message left by one formula would satisfy the check for the next
                // one that fails silently.
                Melder_clearError();
            }
    }
    // Guards against a generator that yields nothing but errors, which would leave the running of
    // compiled formulas untested.
    EXPECT_GT(results, 0);
}

}  // namespace
