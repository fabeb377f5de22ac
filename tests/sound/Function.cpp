/*
 * Checks how a Function's domain is read and used, and how units belong to a class. Reading must
 * refuse a domain whose end lies before its start; the range helpers then change the caller's two
 * numbers in place, measured against that domain.
 */
#include "sound/Function.h"

#include "support/MemoryFile.h"
#include "sys/Numbers.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

namespace {

struct Domain : Function {
    Domain(double from, double to) { Function_init(*this, from, to); }
};

struct Decibels : FunctionUnits {
    int getMaximumUnit(long) const override { return 1; }
    bool isLogarithmicUnit(long, int unit) const override { return unit == 1; }
};

TEST(Function, ReadsOnlyDomainsThatDoNotRunBackwards) {
    Melder_clearError();
    for (const char *text : {"0.5 0.5", "1 0"}) {
        MemoryFile file(text);
        Function me;
        const bool read = Data_readAscii(me, file.stream, 0);
        // A domain of zero length is accepted, so only "1 0" must fail; the first character tells
        // the two texts apart.
        EXPECT_EQ(read, text[0] == '0') << text;
        if (!read) {
            EXPECT_EQ(Melder_getError(), "Wrong xmin 1 and xmax 0.\n(Data_readAscii:) Function not read.\n");
        }
        Melder_clearError();
    }
    // The length is given because the bytes contain zeros, at the first of which a plain C string
    // would end.
    MemoryFile binary(std::string("\x3f\xf0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 16));  // 1 and 0, big-endian
    Function me;
    EXPECT_FALSE(Data_readBinary(me, binary.stream, 0));
    EXPECT_EQ(Melder_getError().substr(0, 25), "Wrong xmin 1 and xmax 0.\n");
    Melder_clearError();
}

TEST(Function, ClipsRangesKeepingTheirDirection) {
    const Domain me(0.0, 1.0);
    const struct {
        double x1, x2, clipped1, clipped2;
        bool nonEmpty;
    } cases[] = {
        {2.0, 3.0, 2.0, 1.0, false}, {0.8, -0.5, 0.8, 0.0, true}, {-1.0, 0.5, 0.0, 0.5, true},
        {0.3, 0.3, 0.3, 0.3, false}, {3.0, 2.0, 1.0, 2.0, false}, {0.2, 0.9, 0.2, 0.9, true},
    };
    // The lower end is raised to the domain's start and the higher one lowered to its end,
    // whichever comes first. So 2 to 3 becomes 2 to 1, outside the domain, and the result is false
    // although the numbers have changed.
    for (const auto &c : cases) {
        double x1 = c.x1, x2 = c.x2;
        EXPECT_EQ(Function_clipRange(me, x1, x2), c.nonEmpty) << c.x1 << ' ' << c.x2;
        EXPECT_EQ(x1, c.clipped1);
        EXPECT_EQ(x2, c.clipped2);
    }
    // Where NUMundefined is an infinity, this difference is NaN, which fails every ordering
    // comparison; the call must still return true.
    double x1 = NUMundefined - NUMundefined, x2 = 0.5;
    EXPECT_TRUE(Function_clipRange(me, x1, x2));
}

TEST(Function, TakesAnEmptyOrReversedRangeAsTheWholeDomain) {
    const Domain me(0.0, 2.0);
    for (auto [from, to] : {std::pair{0.3, 0.3}, std::pair{1.0, 0.5}}) {
        Function_defaultRange(me, from, to);
        EXPECT_EQ(from, 0.0);
        EXPECT_EQ(to, 2.0);
    }
    double from = 0.5, to = 1.0;
    Function_defaultRange(me, from, to);
    EXPECT_EQ(from, 0.5);
}

TEST(Function, ConvertsUnitsOfItsClassAndPassesUndefinedOn) {
    static const Decibels decibels;
    // A class record of the test's own, so that setting its units leaves classFunction without
    // them, as the last checks need.
    static constinit const ClassRecord classLevels = ClassRecord::of<Function, Data>();
    FunctionClass_setUnits(classLevels, decibels);
    // Unit 1 is logarithmic, so 2 becomes 10 to the power 2; unit 0 is not and leaves 2 as it is.
    EXPECT_EQ(FunctionClass_undoLogarithm(classLevels, 2.0, 1, 1), 100.0);
    EXPECT_EQ(FunctionClass_undoLogarithm(classLevels, 2.0, 1, 0), 2.0);
    EXPECT_EQ(FunctionClass_undoLogarithm(classLevels, NUMundefined, 1, 1), NUMundefined);
    EXPECT_TRUE(FunctionClass_isUnitLogarithmic(classLevels, 1, 1));
    EXPECT_EQ(FunctionClass_standardToUnit(classFunction, NUMundefined, 1, 0), NUMundefined);
    EXPECT_EQ(FunctionClass_getUnitText(classFunction, 1, 0, 0), "");
    EXPECT_DEATH(FunctionClass_getUnitText(classFunction, 1, 1, 0), "unit");
}

}  // namespace
