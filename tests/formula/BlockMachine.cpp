#include "FormulaFixture.h"

#include "sys/Numbers.h"
#include "sys/num/Random.h"

#include <bit>
#include <cmath>
#include <limits>

extern const ClassRecord classTerrain;
extern const ClassRecord classTrack;
extern const ClassRecord classHollow;

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN(), infinity = NUMundefined;

/// Values that the arithmetic treats each in its own way, repeated along the first and the last columns of a row; in
/// between the values vary smoothly, so that the cells of a block often go alike.
const double awkward[] = {0.0, -0.0, 1.0, -1.0, 0.5, 2.5, -2.5, 3.0, 1e308, -1e308, 5e-324, infinity, -infinity, nan};

double cellValue(long row, long column) {
    if (column <= 300 || column > 590)
        return awkward[(row * 5 + column) % std::size(awkward)];
    return std::sin(0.01 * static_cast<double>(column * row));
}

/// Cells in rows and columns, with an x for every column (0 and undefined among them) and a y for every row; or, as
/// a track, the values of one row by column, with no y.
struct Terrain : Data {
    THING_CLASS(Terrain)
    long missingX = 0;  ///< a column without an x, if not 0
    std::optional<double> xOfColumn(long column) const override {
        if (column == missingX)
            return {};
        return column == 150 ? infinity : static_cast<double>(column - 300) / 100.0;
    }
    std::optional<double> yOfRow(long row) const override { return static_cast<double>(row - 2); }
    std::optional<double> valueAtCell(long row, long column) const override { return cellValue(row, column); }
};

struct Track : Data {
    THING_CLASS(Track)
    std::optional<double> xOfColumn(long column) const override { return 0.1 * static_cast<double>(column); }
    std::optional<double> valueAtColumn(long column) const override { return cellValue(1, column); }
};

/// Has places but no values.
struct Hollow : Data {
    THING_CLASS(Hollow)
    std::optional<double> xOfColumn(long column) const override { return static_cast<double>(column); }
};

}  // namespace

constinit const ClassRecord classTerrain = ClassRecord::of<Terrain, Data>();
constinit const ClassRecord classTrack = ClassRecord::of<Track, Data>();
constinit const ClassRecord classHollow = ClassRecord::of<Hollow, Data>();

namespace {

/// Keeps what a run over the cells stores, and checks that every cell is stored once, in order.
class Recorder : public FormulaCells {
public:
    Recorder(long numberOfRows, long numberOfColumns)
        : numberOfColumns_(numberOfColumns), values(static_cast<size_t>(numberOfRows * numberOfColumns), -12345.0) {}
    void store(long row, ArrayView<const double> stretch) override {
        EXPECT_EQ((row - 1) * numberOfColumns_ + stretch.lo(), next_) << "a cell out of order";
        for (long column = stretch.lo(); column <= stretch.hi(); column++)
            values[static_cast<size_t>((row - 1) * numberOfColumns_ + column - 1)] = stretch[column];
        next_ += stretch.size();
    }
    long stored() const { return next_ - 1; }

private:
    long numberOfColumns_, next_ = 1;

public:
    std::vector<double> values;  ///< row after row
};

/// The same number, NaN for NaN whatever its bits, and minus zero apart from zero.
bool same(double a, double b) {
    return std::isnan(a) ? std::isnan(b) : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

class FormulaBlocksTest : public FormulaTest {
protected:
    /// Runs the optimised formula over the cells and compares each with what the single-cell machine gives for it.
    /// The optimiser may change results (it flips "not" of undefined in a condition), so both run the same program.
    void expectSameAsCellByCell(const char *text, const Data &object, long numberOfRows, long numberOfColumns) {
        auto formula = Formula_compile(&interpreter, &object, text, FormulaType::NUMERIC, true);
        ASSERT_TRUE(formula) << text << ": " << Melder_getError();
        EXPECT_TRUE(formula->blocks.usable()) << text;
        Recorder recorder(numberOfRows, numberOfColumns);
        ASSERT_TRUE(Formula_runOverCells(*formula, numberOfRows, numberOfColumns, recorder)) << text;
        ASSERT_EQ(recorder.stored(), numberOfRows * numberOfColumns) << text;
        auto single = Formula_compile(&interpreter, &object, text, FormulaType::NUMERIC, true);
        ASSERT_TRUE(single);
        long differences = 0;
        for (long row = 1; row <= numberOfRows; row++)
            for (long column = 1; column <= numberOfColumns; column++) {
                double expected;
                ASSERT_TRUE(Formula_run(*single, row, column, &expected, nullptr));
                const double got = recorder.values[static_cast<size_t>((row - 1) * numberOfColumns + column - 1)];
                if (!same(got, expected) && differences++ < 3)
                    ADD_FAILURE() << text << " at row " << row << ", column " << column << ": " << got << " instead of "
                                  << expected;
            }
    }

    Terrain terrain;
    Track track;
};

TEST_F(FormulaBlocksTest, GivesWhatTheCellsGiveOneByOne) {
    interpreter.set("a", 3.0);
    interpreter.set("b", infinity);
    const char *formulas[] = {
        "self * 2 + x * y - col / 3",
        "self + x",
        "self - x * 0",
        "x / self",
        "self div x",
        "self mod -0.3",
        "self ^ x",
        "self ^ 2",
        "-self",
        "-(self * 0)",
        "self = x",
        "self <> 0",
        "self < x",
        "self <= 0.5",
        "self > y",
        "self >= -1",
        "not self",
        "not not (self > 0)",
        "self > 0 and x < 1",
        "self < 0 or x > 2 or y = 0",
        "if self > 0.5 then self * 2 + x else self / 3 fi",
        "if self then x else y fi",
        "if self > 0 then if x > 1 then 1 else col fi else if y > 0 then self else -self fi fi",
        "if row = 2 then self else x fi",
        "if col > 400 then self else 1 / x fi",
        "(if self > 0.5 then self else x fi) * 2 + col",
        "if self < 0 or x > 2 or y = 0 then 7 else 8 fi",
        "(self < 0 or x > 2) * 10 + (self > 1 and y < 1) + col / 1000",
        "if (if x > 0 then self else -self fi) > 1 then 5 else 6 fi",
        "if not self then 1 else 2 fi",  // the optimiser's "not" of undefined, as one by one
        "if not (self > 0) and x < 1 then self else 0 fi",
        "sin (self) + abs (x)",
        "arctan2 (self, x) + sqrt (x) + ln (self)",
        "min (self, x, y) + imax (self, x, 3)",
        "binomialP (0.5, col mod 11, 10) + round (self * 10) / 10",
        "fisherQ (abs (self), row, 3)",
        "a * self + b",
        "a * row + y",
        "pi * 2",
    };
    for (const char *formula : formulas)
        expectSameAsCellByCell(formula, terrain, 3, 601);
    expectSameAsCellByCell("self * 2 + x", track, 1, 1000);
    expectSameAsCellByCell("if self > 0.5 then self else x fi", track, 2, 257);
}

TEST_F(FormulaBlocksTest, KeepsToSingleCellsWhatDependsOnOtherCellsOrOnTheOrder) {
    const char *formulas[] = {
        "self [col - 1]",         "self (x) + 1",  "Terrain_t [1, col]", "randomUniform (0, 1) + self",
        "length (\"ab\") + self", "stopwatch * 0",
    };
    environment.list = {{1, "Terrain t", &terrain, true}};
    for (const char *text : formulas) {
        auto formula = Formula_compile(&interpreter, &terrain, text, FormulaType::NUMERIC, true);
        ASSERT_TRUE(formula) << text << ": " << Melder_getError();
        EXPECT_FALSE(formula->blocks.usable()) << text;
    }
    // Random numbers come in the order of the cells, as one by one.
    NUMrandomRestart(5);
    std::vector<double> expected;
    for (long column = 1; column <= 300; column++)
        expected.push_back(NUMrandomUniform(0.0, 1.0) + NUMrandomUniform(0.0, 1.0));
    NUMrandomRestart(5);
    auto formula = Formula_compile(&interpreter, &track, "randomUniform (0, 1) + randomUniform (0, 1)",
                                   FormulaType::NUMERIC, true);
    Recorder recorder(1, 300);
    ASSERT_TRUE(formula && Formula_runOverCells(*formula, 1, 300, recorder));
    EXPECT_EQ(recorder.values, expected);
}

TEST_F(FormulaBlocksTest, StopsAtTheFirstCellThatFailsHavingStoredThoseBefore) {
    terrain.missingX = 300;
    auto formula = Formula_compile(&interpreter, &terrain, "self + x", FormulaType::NUMERIC, true);
    ASSERT_TRUE(formula);
    Recorder recorder(2, 400);
    EXPECT_FALSE(Formula_runOverCells(*formula, 2, 400, recorder));
    EXPECT_EQ(recorder.stored(), 299);
    EXPECT_EQ(Melder_getError(), "No values for \"x\" for this object.\n");
    Melder_clearError();

    // A class without values fails at the first cell, with the message of the single-cell machine.
    Hollow hollow;
    formula = Formula_compile(&interpreter, &hollow, "self + x", FormulaType::NUMERIC, true);
    ASSERT_TRUE(formula);
    Recorder nothing(2, 400);
    EXPECT_FALSE(Formula_runOverCells(*formula, 2, 400, nothing));
    EXPECT_EQ(nothing.stored(), 0);
    EXPECT_EQ(Melder_getError(), "Hollow objects (like self) accept no [] indexing.\n");
    Melder_clearError();
}

}  // namespace
