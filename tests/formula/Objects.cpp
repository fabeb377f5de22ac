/*
 * Checks how formulas reach objects: through `self`, through a name such as Grid_g that finds the
 * list entry "Grid g", and through the selection functions. Three small classes override different
 * queries of Data: Grid offers cells, coordinates and column labels, Wave offers only columns and
 * x, and Mute offers nothing, so choosing a class provokes a particular message. FormulaObjects
 * lists instances of them in the fake environment. The row and column given to the helpers act as
 * the current cell of a loop, and 0 means that there is no loop in that direction.
 */
#include "FormulaFixture.h"

#include "sys/Numbers.h"
#include "sys/text/Longchar.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

// A const at namespace scope is internal by default, so these declarations give the records
// external linkage. The definitions come further down because they need the complete types.
extern const ClassRecord classGrid;
extern const ClassRecord classWave;
extern const ClassRecord classMute;

namespace {

/// A matrix of values z[row][col] = 10 row + col over 3 rows and 4 columns, x = 0.5 col, y = 100 row, with labelled
/// columns.
struct Grid : Data {
    THING_CLASS(Grid)
    std::optional<double> queryNrow() const override { return 3.0; }
    std::optional<double> queryNcol() const override { return 4.0; }
    std::optional<double> queryXmin() const override { return 0.25; }
    std::optional<double> xOfColumn(long col) const override { return 0.5 * static_cast<double>(col); }
    std::optional<double> yOfRow(long row) const override { return 100.0 * static_cast<double>(row); }
    std::optional<double> valueAtCell(long row, long col) const override {
        // A cell outside the matrix still has a value, zero; an empty optional would say that the
        // class has no such cells to offer.
        return row >= 1 && row <= 3 && col >= 1 && col <= 4 ? 10.0 * static_cast<double>(row) + static_cast<double>(col)
                                                            : 0.0;
    }
    // A plain sum lets a test see both coordinates in the result: self (7) in row 2 gives 7 + 200.
    std::optional<double> valueAtXY(double x, double y) const override { return x + y; }
    std::optional<long> columnIndexOfLabel(const std::string &label) const override {
        // Labels "F1" to "F4" give columns 1 to 4. Any other label gives 0, reported as an unknown
        // column, whereas a class without this method is reported as having no column labels.
        return label.size() == 2 && label[0] == 'F' && label[1] >= '1' && label[1] <= '4' ? label[1] - '0' : 0;
    }
};

/// Samples s[col] = col², x = col / 10, interpolating between samples for any x.
struct Wave : Data {
    THING_CLASS(Wave)
    std::optional<double> queryXmin() const override { return 0.0; }
    std::optional<double> xOfColumn(long col) const override { return 0.1 * static_cast<double>(col); }
    std::optional<double> valueAtColumn(long col) const override {
        return static_cast<double>(col) * static_cast<double>(col);
    }
    // Deliberately unlike the samples, so that access by x cannot be mistaken for access by
    // column: Wave_w (0.5) is 500, while Wave_w [3] is 9.
    std::optional<double> valueAtX(double x) const override { return 1000.0 * x; }
};

/// Offers nothing to formulas.
struct Mute : Data {
    THING_CLASS(Mute)
};

}  // namespace

// constinit makes the compiler insist on constant initialisation, so the records do not depend on
// the order in which other static objects are set up.
constinit const ClassRecord classGrid = ClassRecord::of<Grid, Data>();
constinit const ClassRecord classWave = ClassRecord::of<Wave, Data>();
constinit const ClassRecord classMute = ClassRecord::of<Mute, Data>();

namespace {

class FormulaObjects : public FormulaTest {
protected:
    void SetUp() override {
        FormulaTest::SetUp();
        // Registers the names by which formulas mention a class, as in selected ("Wave").
        Thing_recognizeClassesByName({&classGrid, &classWave, &classMute});
        // The ids are 1 to 5 in list order, and several tests rely on the layout. Entries 2 and 3
        // share a name, but 3 is not selected, so the selected Waves are 2 and 5. "Wave v" comes
        // last, where pop_back can remove it, and it shares its object with entry 2.
        environment.list = {{1, "Grid g", &grid, true},
                            {2, "Wave w", &wave, true},
                            {3, "Wave w", &laterWave, false},
                            {4, "Mute m", &mute, true},
                            {5, "Wave v", &wave, true}};
    }

    Grid grid;
    Wave wave, laterWave;
    Mute mute;
};

TEST_F(FormulaObjects, ReadsTheCurrentObjectAndItsCell) {
    // Every case runs in row 2, column 3 of the grid. An index or coordinate that is left out
    // comes from that cell: self [1] is row 2, column 1, or 21. Fractional indexes are rounded, so
    // 2.5 reads column 3 and 2.49 column 2. Wave_w () takes its x from the current object, not
    // from the wave: the grid's column 3 lies at 1.5, which gives 1500, whereas the wave's own x
    // would be 0.3.
    struct Case {
        const char *formula;
        double expected;
    } cases[] = {
        {"self", 23.0},
        {"self [1]", 21.0},
        {"self [1, 2]", 12.0},
        {"self [2.5]", 23.0},
        {"self [2.49]", 22.0},
        {"self [row, col + 1]", 24.0},
        {"self [\"F4\"]", 24.0},
        {"self [1, \"F2\"]", 12.0},
        {"self (7)", 7.0 + 200.0},
        {"self (1, 2)", 3.0},
        {"x", 1.5},
        {"y", 200.0},
        {"row * 10 + col", 23.0},
        {"xmin", 0.25},
        {"nrow * ncol", 12.0},
        {"Grid_g [3, 4]", 34.0},
        {"Grid_g []", 23.0},
        {"Grid_g (1, 2)", 3.0},
        {"Grid_g ()", 1.5 + 200.0},
        {"Grid_g.ncol", 4.0},
        {"Wave_w [3]", 9.0},
        {"Wave_w []", 9.0},
        {"Wave_w (0.5)", 500.0},
        {"Wave_w ()", 1500.0},
    };
    for (bool optimise : {false, true})
        for (const Case &c : cases) {
            const std::optional<double> value = number(c.formula, optimise, &grid, 2, 3);
            ASSERT_TRUE(value) << c.formula << ": " << error;
            EXPECT_DOUBLE_EQ(*value, c.expected) << c.formula;
        }
}

TEST_F(FormulaObjects, TakesTheLaterOfTwoObjectsWithTheSameName) {
    // Both are called "Wave w"; the later answers with its own samples, which here are the same function.
    environment.list[2].object = &grid;
    // Entry 3 now points to the grid but is still called "Wave w", so names are looked up without
    // regard to class. A Wave has no ncol, so the answer 4 can only come from the later entry.
    EXPECT_EQ(number("Wave_w.ncol"), 4.0) << error;
}

TEST_F(FormulaObjects, ExplainsWhatAnObjectDoesNotOffer) {
    // These run without a current object, in row 0 and column 0, so nothing implicit can be filled
    // in. Messages about syntax quote the formula up to the place where reading stopped: "Grid_g +
    // 1" is shown as "Grid_g +".
    const std::pair<const char *, const char *> cases[] = {
        {"self", "The name \"self\" is restricted to formulas for objects.\n"},
        {"self [\"F1\"]", "The name \"self\" is restricted to formulas for objects.\n"},
        {"self [\"a\", 1]", "The name \"self\" is restricted to formulas for objects.\n"},
        {"Mute_m [1]", "Mute objects accept no [column] indexes.\n"},
        {"Mute_m [1, 2]", "Mute objects accept no [row, column] indexing.\n"},
        {"Mute_m []", "Mute objects accept no [] indexing.\n"},
        {"Mute_m ()", "Mute objects accept no () values.\n"},
        {"Mute_m (1)", "Mute objects accept no (x) values.\n"},
        {"Mute_m (1, 2)", "Mute objects accept no (x, y) values.\n"},
        {"Mute_m.xmin", "Attribute \"xmin\" not defined for this object:\n\\>> Mute_m.xmin\n"},
        {"Grid_g.row", "Unknown attribute.:\n\\>> Grid_g.row\n"},
        {"Grid_g + 1", "After a name of a matrix there should be \"(\", \"[\", or \".\":\n\\>> Grid_g +\n"},
        {"Grid_g [1, \"F9\"]", "No column \"F9\" for this object.\n"},
        {"Grid_g [\"a\", 1]", "No row labels for this object.\n"},
        {"Wave_w [\"a\"]", "No column labels for this object.\n"},
        {"Grid_g [2]",
         "We are not in a loop,\nhence no implicit row index for this Grid object.\nTry using both [row, column] indexes instead.\n"},
        {"Grid_g []",
         "We are not in a loop over rows and columns,\nhence no implicit row and column indexing for this Grid object.\nTry using both [row, column] indexes explicitly.\n"},
        {"Wave_w []",
         "We are not in a loop,\nhence no implicit column index for this Wave object.\nTry using the [column] index explicitly.\n"},
        {"Wave_w ()",
         "No current object (we are not in a Formula command),\nhence no implicit x value for this Wave object.\nTry using the (x) argument explicitly.\n"},
        {"Grid_g ()",
         "No current object (we are not in a Formula command),\nhence no implicit x or y values for this Grid object.\nTry using both (x, y) arguments explicitly.\n"},
        {"Grid_g (1)",
         "No current object (we are not in a Formula command),\nhence no implicit y value for this Grid object.\nTry using both (x, y) arguments instead.\n"},
    };
    // The expected texts contain backslash sequences such as the one before ">>", so they pass
    // through Longchar_nativize to match the form in which the message comes back.
    for (const auto &[formula, expected] : cases)
        EXPECT_EQ(failure(formula), Longchar_nativize(expected)) << formula;
    // Row 0 with column 2 is a loop over columns only, so a plain `self` lacks its row.
    EXPECT_EQ(
        failure("self", &grid, 0, 2),
        Longchar_nativize(
            "We are not in a loop over columns only,\nhence no implicit row index for the current Grid object (self).\nTry using the [row] index explicitly.\n"));
    EXPECT_EQ(failure("self (1)", &mute, 1, 1), "Mute objects like \"self\" accept no (x) values.\n");
    // The x is given, but the y has to come from the current object, and a Wave has no yOfRow.
    EXPECT_EQ(
        failure("Grid_g (1)", &wave, 1, 1),
        "The current Wave object gives no implicit y values,\nhence no implicit y value for this Grid object.\nTry using both (x, y) arguments instead.\n");
    EXPECT_EQ(failure("x", &mute, 1, 1), "No values for \"x\" for this object.\n");
    EXPECT_EQ(failure("y", &wave, 1, 1), "No values for \"y\" for this object.\n");
}

TEST_F(FormulaObjects, RefusesAVariableThatHidesAnAttributeOfTheCurrentObject) {
    // Grid offers xmin itself, so with a grid as the current object the name could mean either
    // one; it is refused rather than settled by precedence.
    interpreter.set("xmin", 1.0);
    EXPECT_EQ(
        failure("xmin", &grid),
        Longchar_nativize(
            "\\<<xmin\\>> is ambiguous: a variable or an attribute of the current object. Change variable name.\n"));
    EXPECT_EQ(number("xmin"), 1.0);  // without a current object it is the variable
}

TEST_F(FormulaObjects, RefusesToRunAfterItsObjectIsRemoved) {
    // Calls Formula_compile directly, since number() would compile anew each time and this test
    // needs one compiled formula that outlives a change to the list.
    auto formula = Formula_compile(&interpreter, nullptr, "Wave_v [2]", FormulaType::NUMERIC, true);
    ASSERT_TRUE(formula);
    double value = 0.0;
    ASSERT_TRUE(Formula_run(*formula, 0, 0, &value, nullptr));
    EXPECT_EQ(value, 4.0);
    // Takes away id 5. The wave itself still exists and is still listed as id 2, so a formula that
    // merely kept a pointer would go on giving 4; the run has to ask the environment again.
    environment.list.pop_back();
    EXPECT_FALSE(Formula_run(*formula, 0, 0, &value, nullptr));
    EXPECT_THAT(Melder_getError(), HasSubstr("removed"));
}

TEST_F(FormulaObjects, FindsSelectedObjects) {
    // `selected` gives ids, not positions: the first selected Wave is 2, and both the second and
    // the last are 5. Leaving out the number means the first.
    const std::pair<const char *, double> numbers[] = {
        {"selected (\"Wave\")", 2.0},         {"selected (\"Wave\", 2)", 5.0},      {"selected (\"Wave\", -1)", 5.0},
        {"numberOfSelected (\"Wave\")", 2.0}, {"numberOfSelected (\"Grid\")", 1.0},
    };
    for (const auto &[formula, expected] : numbers)
        EXPECT_EQ(number(formula), expected) << formula << error;
    EXPECT_EQ(text("selected$ (\"Wave\", 2)"), "v");
    EXPECT_EQ(text("selected$ (\"Grid\")"), "g");
    EXPECT_EQ(failure("selected (\"Wave\", 3)"), "No Wave #3 selected.\n");
    EXPECT_FALSE(text("selected$ (\"Mute\", 2)"));
    EXPECT_EQ(error, "No Mute #2 selected.\n");
    EXPECT_THAT(failure("selected (\"Nonsense\")"), HasSubstr("Nonsense"));
}

TEST_F(FormulaObjects, RefusesDeepIndexingWithAMessage) {
    // The 50000 brackets are never closed, so the formula is wrong in any case; the test wants the
    // depth reported, not the absent brackets.
    std::string formula;
    for (int i = 0; i < 50000; i++)
        formula += "Grid_g [";
    EXPECT_THAT(failure(formula + "1"), HasSubstr("nested too deeply"));
}

}  // namespace
