/*
 * Runs formulas and compares their numbers and texts with tables of expected values, in several
 * tests both plain and optimised. Variables are set in the fixture's interpreter before compiling,
 * and some tests change them between runs of one compiled formula. Others ask about a compiled
 * formula without relying on its result alone: whether it is constant, where its lone value
 * stands, and which type it got.
 */
#include "FormulaFixture.h"

#include "sys/Numbers.h"
#include "sys/melder/Info.h"

#include <cmath>

namespace {

struct Case {
    const char *formula;
    // NUMundefined where the formula has no defined value.
    double expected;
};

TEST_F(FormulaTest, ComputesArithmeticAsTheLanguageDefinesIt) {
    // Powers group to the right, so 2^3^2 is 2^9 = 512. Division by div rounds down and mod gives
    // the rest: -7 div 3 is -3 and -7 mod 3 is -7 + 9 = 2, while 7 mod -3 is 7 - 9 = -2. Undefined
    // counts as true in "and", "or" and "if", yet "not undefined" and "undefined < 3" stay
    // undefined.
    const Case cases[] = {
        {"2^3^2", 512.0},
        {"-7 mod 3", 2.0},
        {"-7 div 3", -3.0},
        {"7 mod -3", -2.0},
        {"1/0", NUMundefined},
        {"5 mod 0", NUMundefined},
        {"5 div 0", NUMundefined},
        {"(-2)^2", 4.0},
        {"-(2^2)", -4.0},
        {"-x^2", -9.0},
        {"2 - -3", 5.0},
        {"1 + 2 * 3 - 4 / 2", 5.0},
        {"10 - 3 - 2", 5.0},
        {"2 ** 10", 1024.0},
        {"50%", 0.5},
        {"1.5e2 + 1E-1", 150.1},
        {"pi", 3.141592653589793},
        {"e", 2.718281828459045},
        {"undefined", NUMundefined},
        {"-undefined", NUMundefined},
        {"undefined = undefined", 1.0},
        {"undefined < 3", NUMundefined},
        {"not undefined", NUMundefined},
        {"not 0", 1.0},
        {"not 5", 0.0},
        {"3 <> 4", 1.0},
        {"3 != 3", 0.0},
        {"3 /= 4", 1.0},
        {"3 == 3", 1.0},
        {"2 <= 2 and 3 >= 4", 0.0},
        {"0 or 0 or 7", 1.0},
        {"1 and 2 and 3", 1.0},
        {"undefined and 1", 1.0},
        {"0 or undefined", 1.0},
        {"0 | 0", 0.0},
        {"1 && !0", 1.0},
        {"if 1 then 2 else 3 fi", 2.0},
        {"if 0 then 2 else 3 endif", 3.0},
        {"if undefined then 2 else 3 fi", 2.0},
        {"if x > 2 then if x > 5 then 1 else 2 fi else 3 fi", 2.0},
        {"x * x + 1", 10.0},
        {"x; this is not read", 3.0},
        {"\"abc\" = \"abc\"", 1.0},
        {"\"a\" < \"b\"", 1.0},
        {"\"b\" <= \"a\"", 0.0},
        {"a$ + \"!\" = \"hi!\"", 1.0},
    };
    interpreter.set("x", 3.0);
    interpreter.set("a$", std::string("hi"));
    for (bool optimise : {false, true})
        for (const Case &c : cases) {
            const std::optional<double> value = number(c.formula, optimise);
            ASSERT_TRUE(value) << c.formula << ": " << error;
            // Undefined is an infinity, and the difference of two infinities is not a number, so
            // EXPECT_NEAR would fail even for the right answer. The tolerance is relative, which
            // makes it zero, and the comparison exact, where 0 is expected.
            if (NUMdefined(c.expected))
                EXPECT_NEAR(*value, c.expected, 1e-12 * std::fabs(c.expected)) << c.formula << " " << optimise;
            else
                EXPECT_EQ(*value, NUMundefined) << c.formula << " " << optimise;
        }
}

TEST_F(FormulaTest, OptimisingKeepsTheValueOfEveryLogicalCombination) {
    const char *forms[] = {"a or b",
                           "a and b",
                           "not a or b",
                           "not (a and b)",
                           "a or b and c",
                           "(a or b) and not c",
                           "if a or b then 1 else 2 fi",
                           "if a and not b then c else 5 fi",
                           "if not a then b or c else b and c fi",
                           "a or b or c and a"};
    // The value -2 is there because any number other than 0 counts as true; with just 0 and 1, an
    // optimised program that passed an operand through instead of its truth value could go
    // unnoticed.
    const double values[] = {0.0, 1.0, -2.0};
    for (const char *form : forms)
        for (double a : values)
            for (double b : values)
                for (double c : values) {
                    interpreter.set("a", a);
                    interpreter.set("b", b);
                    interpreter.set("c", c);
                    const std::optional<double> plain = number(form, false), optimised = number(form, true);
                    ASSERT_TRUE(plain && optimised) << form << ": " << error;
                    EXPECT_EQ(*plain, *optimised) << form << " with " << a << " " << b << " " << c;
                }
}

TEST_F(FormulaTest, ReadsVariablesWhenItRuns) {
    interpreter.set("n", 1.0);
    // Compiled once, before the loop, so the results can follow n only if the program looks up the
    // variable at each run. Folding n into a constant would give 10 every time.
    auto formula = Formula_compile(&interpreter, nullptr, "n * 10", FormulaType::NUMERIC, true);
    ASSERT_TRUE(formula);
    double result = 0.0;
    for (double n : {1.0, 2.0, 3.5}) {
        interpreter.set("n", n);
        ASSERT_TRUE(Formula_run(*formula, 0, 0, &result, nullptr));
        EXPECT_EQ(result, n * 10.0);
    }
}

TEST_F(FormulaTest, ShowsWhereTheValueOfALoneNumberOrVariableStands) {
    interpreter.set("n", 1.0);
    interpreter.set("t$", std::string("text"));
    for (const char *text : {"7.5", "n", " ( n ) "}) {
        auto formula = Formula_compile(&interpreter, nullptr, text, FormulaType::NUMERIC, false);
        ASSERT_TRUE(formula) << text;
        // Taken once, before n changes. For a lone variable the address has to keep showing the
        // current value after each set, including undefined; for 7.5 it shows the same number
        // throughout. Blanks and brackets around the variable make no difference.
        const double *sole = Formula_soleValue(*formula);
        ASSERT_NE(sole, nullptr) << text;
        for (double n : {2.0, NUMundefined}) {
            interpreter.set("n", n);
            double result = 0.0;
            ASSERT_TRUE(Formula_run(*formula, 0, 0, &result, nullptr));
            EXPECT_EQ(*sole, result) << text;
        }
    }
    // No address is given for an operation, even one that adds nothing, nor for a text variable or
    // a function of a text.
    for (const char *text : {"n + 0", "t$", "length (t$)"}) {
        auto formula = Formula_compile(&interpreter, nullptr, text, FormulaType::EITHER, false);
        ASSERT_TRUE(formula) << text;
        EXPECT_EQ(Formula_soleValue(*formula), nullptr) << text;
    }
}

TEST_F(FormulaTest, KnowsAFormulaThatGivesTheSameNumberOnEveryRun) {
    interpreter.set("n", 1.0);
    // True promises the same number on every run. False promises nothing: length ("abc") can't
    // vary either, but is reported as not constant. The answer mustn't depend on the optimiser, so
    // an unfolded 10^7 counts as constant too.
    const std::pair<const char *, bool> cases[] = {
        {"10^7", true},
        {"floor (1e7 / 3) + pi - e", true},
        {"if 2 > 1 and not 0 then sqrt (16) else undefined fi", true},
        {"max (1, 2, 3) + arctan2 (1, 1) + invFisherQ (0.1, 2, 3)", true},
        {"n^2", false},
        {"randomUniform (1, 2)", false},
        {"randomPoisson (3) + 1", false},
        {"randomInteger (1, 9) * 2", false},
        {"randomGauss (0, 1) - 1", false},
        {"stopwatch", false},
        {"length (\"abc\")", false},
    };
    for (const auto &[text, constant] : cases)
        for (bool optimise : {false, true}) {
            auto formula = Formula_compile(&interpreter, nullptr, text, FormulaType::NUMERIC, optimise);
            ASSERT_TRUE(formula) << text;
            EXPECT_EQ(Formula_isConstant(*formula), constant) << text << (optimise ? " optimised" : "");
        }
}

// With neither an interpreter nor an object passed, the name k can be found solely through the
// environment's current interpreter: 4 + 1 = 5.
TEST_F(FormulaTest, TakesTheVariablesOfTheCurrentScriptWhenGivenNoInterpreter) {
    FakeInterpreter script;
    script.set("k", 4.0);
    environment.current = &script;
    auto formula = Formula_compile(nullptr, nullptr, "k + 1", FormulaType::NUMERIC, false);
    ASSERT_TRUE(formula);
    double result = 0.0;
    ASSERT_TRUE(Formula_run(*formula, 0, 0, &result, nullptr));
    EXPECT_EQ(result, 5.0);
}

TEST_F(FormulaTest, ComputesTexts) {
    interpreter.set("s$", std::string("hello"));
    interpreter.set("none$", 0.0);  // a variable without text reads as empty
    // Subtracting a text removes it from the end if it is there and otherwise changes nothing.
    // Positions count from 1 and a range is cut to the text: mid$ (s$, 0, 2) covers positions 0
    // and 1, of which only the "h" exists. A negative length gives an empty text. extractWord$
    // skips the blank after the "=", whereas extractLine$ keeps it.
    const std::pair<const char *, const char *> cases[] = {
        {"\"abc\" - \"bc\"", "a"},
        {"\"abc\" - \"x\"", "abc"},
        {"\"say \"\"hi\"\"\"", "say \"hi\""},
        {"s$ + \" \" + s$", "hello hello"},
        {"left$ (s$, 2)", "he"},
        {"left$ (s$, -1)", ""},
        {"right$ (s$, 10)", "hello"},
        {"right$ (s$, 3)", "llo"},
        {"mid$ (s$, 2, 3)", "ell"},
        {"mid$ (s$, 0, 2)", "h"},
        {"mid$ (s$, 6, 2)", ""},
        {"if length (s$) > 3 then \"long\" else \"short\" fi", "long"},
        {"(s$)", "hello"},
        {"fixed$ (3.14159, 2)", "3.14"},
        {"percent$ (0.5, 1)", "50.0%"},
        {"fixed$ (1, undefined)", "--undefined--"},
        {"extractWord$ (\"F1 = 500 Hz\", \"=\")", "500"},
        {"extractLine$ (\"a: one two\nb: three\", \"a:\")", " one two"},
        {"extractWord$ (\"abc\", \"x\")", ""},
        {"none$ + \"x\"", "x"},
    };
    for (bool optimise : {false, true})
        for (const auto &[formula, expected] : cases) {
            const std::optional<std::string> value = text(formula, optimise);
            ASSERT_TRUE(value) << formula << ": " << error;
            EXPECT_EQ(*value, expected) << formula;
        }
}

TEST_F(FormulaTest, ComputesNumbersOfTexts) {
    // Positions count from 1, so 0 means not found. An empty pattern is found at 1 from the left
    // and at the last position, 5, from the right. A number written as a fraction is divided out,
    // 3/4 giving 0.75, and a bad regular expression or a missing number gives undefined rather
    // than an error.
    const Case cases[] = {
        {"length (\"hello\")", 5},
        {"index (\"hello\", \"l\")", 3},
        {"rindex (\"hello\", \"l\")", 4},
        {"index (\"hello\", \"z\")", 0},
        {"index (\"hello\", \"\")", 1},
        {"rindex (\"hello\", \"\")", 5},
        {"startsWith (\"hello\", \"he\")", 1},
        {"endsWith (\"hello\", \"he\")", 0},
        {"index_regex (\"hello\", \"l+\")", 3},
        {"rindex_regex (\"hello\", \"l\")", 4},
        {"index_regex (\"hello\", \"[\")", NUMundefined},
        {"extractNumber (\"pitch: 120.5 Hz\", \"pitch:\")", 120.5},
        {"extractNumber (\"ratio 3/4\", \"ratio\")", 0.75},
        {"extractNumber (\"ratio 3/4\", \"nothing\")", NUMundefined},
        {"extractNumber (\"x = --undefined--\", \"=\")", NUMundefined},
        {"extractNumber (\"x =\", \"=\")", NUMundefined},
    };
    for (const Case &c : cases) {
        const std::optional<double> value = number(c.formula);
        ASSERT_TRUE(value) << c.formula << ": " << error;
        // Exact comparison works for undefined too, since an infinity equals itself.
        EXPECT_EQ(*value, c.expected) << c.formula;
    }
}

TEST_F(FormulaTest, GivesANumberOrATextForEither) {
    auto numeric = Formula_compile(&interpreter, nullptr, "1 + 2", FormulaType::EITHER, false);
    auto textual = Formula_compile(&interpreter, nullptr, "\"1\" + \"2\"", FormulaType::EITHER, false);
    ASSERT_TRUE(numeric && textual);
    // The compiler replaces EITHER by the type it found, which tells the caller which of the two
    // results to read.
    EXPECT_EQ(numeric->type, FormulaType::NUMERIC);
    EXPECT_EQ(textual->type, FormulaType::STRING);
    std::string result;
    // A formula of type STRING writes just the text, so the address for the number may be null.
    ASSERT_TRUE(Formula_run(*textual, 0, 0, nullptr, &result));
    EXPECT_EQ(result, "12");
}

TEST_F(FormulaTest, WritesToInfoWithoutAResultAddress) {
    auto formula = Formula_compile(&interpreter, nullptr, "1/0", FormulaType::NUMERIC, false);
    ASSERT_TRUE(formula);
    // With both addresses null the result goes to the Info text, followed by a line end; undefined
    // is written as a word, not as an infinity.
    ASSERT_TRUE(Formula_run(*formula, 0, 0, nullptr, nullptr));
    EXPECT_EQ(Melder_getInfo(), "--undefined--\n");
}

}  // namespace
