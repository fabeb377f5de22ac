/*
 * Runs one-line formulas through the fixture and compares their results with known values. Tables
 * cover the mathematical functions inside and outside their domains, and the value table runs with
 * and without optimisation so that both routes have to agree. Separate tests cover random integers
 * and the functions that ask about files, environment variables and the time.
 */
#include "FormulaFixture.h"

#include "sys/Numbers.h"
#include "sys/num/Random.h"

#include "support/TemporaryFolder.h"

#include <cstdlib>

#include <cmath>

namespace {

struct Case {
    const char *formula;
    double expected;
};

// Values computed independently, with an arbitrary-precision calculator.
TEST_F(FormulaTest, FunctionsGiveTheirMathematicalValues) {
    // Some cases fix a convention. Halves round upwards, so -2.5 gives -2. imin and imax give a
    // position counted from 1, and the last of equal values wins: imax (5, 7, 7) is 3. Semitones
    // count from 100 Hz, so 200 Hz is 12. The arguments of 1e300 have squares that overflow a
    // double, yet arccosh must still give ln (2e300), about 691.47.
    const Case cases[] = {
        {"gaussQ (1.96)", 0.0249978951482204},
        {"gaussP (1.96)", 0.9750021048517796},
        {"chiSquareQ (2, 2)", 0.36787944117144233},
        {"binomialP (0.5, 2, 10)", 0.0546875},
        {"binomialQ (0.5, 9, 10)", 0.0107421875},
        {"hertzToBark (1000)", 8.511371488},
        {"barkToHertz (hertzToBark (440))", 440.0},
        {"hertzToMel (550)", 550.0 * 0.6931471805599453},
        {"hertzToSemitones (200)", 12.0},
        {"semitonesToHertz (12)", 200.0},
        {"erb (1000)", 6.23e-6 * 1e6 + 93.39 + 28.52},
        {"abs (-3)", 3.0},
        {"round (2.5)", 3.0},
        {"round (-2.5)", -2.0},
        {"floor (-0.5)", -1.0},
        {"ceiling (1.2)", 2.0},
        {"sqrt (2)", 1.4142135623730951},
        {"arctan2 (1, 1)", 0.7853981633974483},
        {"arcsinh (1)", 0.881373587019543},
        {"arcsinh (-1e4)", -9.903487555036127},
        {"arcsinh (-1e8)", -19.11382792451231},
        {"arcsinh (-1e300)", -691.4686750787736},
        {"arccosh (2)", 1.3169578969248166},
        {"arccosh (1e300)", 691.4686750787736},
        {"arctanh (0.5)", 0.5493061443340549},
        {"sigmoid (0)", 0.5},
        {"erf (1)", 0.8427007929497149},
        {"erf (1e300)", 1.0},
        {"erf (-1e300)", -1.0},
        {"erfc (30)", 0.0},
        {"gaussQ (-40)", 1.0},
        {"log2 (8)", 3.0},
        {"log10 (1000)", 3.0},
        {"ln (e)", 1.0},
        {"lnGamma (5)", 3.1780538303479458},
        {"beta (2, 3)", 1.0 / 12.0},
        {"studentQ (2, 10)", 0.036694017385370196},
        {"fisherQ (3, 2, 10)", 0.095367431640625},  // (1 + 2 f / 10)^-5
        {"min (3, 1, 2)", 1.0},
        {"max (4)", 4.0},
        {"imin (1, 1)", 2.0},
        {"imax (5, 7, 7)", 3.0},
        {"imin (3, 1, 2)", 2.0},
    };
    for (bool optimise : {false, true})
        for (const Case &c : cases) {
            const std::optional<double> value = number(c.formula, optimise);
            ASSERT_TRUE(value) << c.formula << ": " << error;
            // The tolerance is relative, so it shrinks to nothing for an expected 0: erfc (30),
            // which is too small for a double, must come out as exactly zero.
            EXPECT_NEAR(*value, c.expected, 1e-9 * std::fabs(c.expected)) << c.formula;
        }
}

TEST_F(FormulaTest, FunctionsAreUndefinedOutsideTheirDomainsAndForUndefinedArguments) {
    // These formulas must succeed and return NUMundefined; a formula that fails gives an empty
    // optional, which is not equal to it. One undefined argument is enough, even in min, where the
    // other numbers could have decided.
    for (const char *formula :
         {"sqrt (-1)", "ln (0)", "log10 (-1)", "log2 (0)", "arcsin (2)", "arccos (-1.5)", "arctanh (1)",
          "arccosh (0.5)", "beta (0, 1)", "min (3, undefined, 1)", "imax (undefined, 2)", "sin (undefined)",
          "arctan2 (undefined, 1)", "binomialP (0.5, undefined, 10)", "hertzToBark (-1)",
          "randomUniform (undefined, 1)", "sinh (-1e300)", "erbToHertz (43)", "erbToHertz (1e17)"})
        EXPECT_EQ(number(formula), NUMundefined) << formula << error;
}

TEST_F(FormulaTest, RandomIntegersCoverBothEnds) {
    // A fixed seed keeps the draws repeatable. The chance that 1000 fair draws miss a given face
    // is (5/6)^1000, about 1e-79.
    NUMrandomRestart(7);
    bool seen[8] = {};
    for (int i = 0; i < 1000; i++) {
        const std::optional<double> value = number("randomInteger (1, 6)");
        // The range has to be asserted before the value is used as an index into `seen`.
        ASSERT_TRUE(value && *value >= 1.0 && *value <= 6.0 && *value == std::floor(*value));
        seen[static_cast<int>(*value)] = true;
    }
    for (int k = 1; k <= 6; k++)
        EXPECT_TRUE(seen[k]) << k;
}

TEST_F(FormulaTest, AsksTheSystemAboutFilesTheEnvironmentAndTheTime) {
    TemporaryFolder folder;
    writeFile(folder / "here.txt", "x");
    // The paths reach the formula through string variables, so they need no quoting inside its
    // text. Only here.txt is written; there.txt does not exist.
    interpreter.set("here$", folder / "here.txt");
    interpreter.set("there$", folder / "there.txt");
    EXPECT_EQ(number("fileReadable (here$)"), 1.0);
    EXPECT_EQ(number("fileReadable (there$)"), 0.0);
    ::setenv("LIRBO_FORMULA_TEST", "value", 1);
    EXPECT_EQ(text("environment$ (\"LIRBO_FORMULA_TEST\")"), "value");
    // An unset variable gives an empty string, not an error.
    EXPECT_EQ(text("environment$ (\"LIRBO_FORMULA_TEST_UNSET\")"), "");
    const std::optional<std::string> date = text("date$ ()");
    ASSERT_TRUE(date);
    // This is the length of the C library's ctime text without its final newline.
    EXPECT_EQ(date->size(), 24u) << *date;  // as in "Mon Jan 10 09:15:00 2000"
    EXPECT_TRUE(number("stopwatch"));
    // The first reading is checked only for success. This second one must be under a second, as it
    // is when the count runs from the previous reading.
    const std::optional<double> elapsed = number("stopwatch");
    ASSERT_TRUE(elapsed);
    EXPECT_GE(*elapsed, 0.0);
    EXPECT_LT(*elapsed, 1.0);
}

}  // namespace
