/*
 * Exercises building blocks for commands: groups of dialog fields, the check of a frequency range,
 * the formula command over a selection, and the one movie window. Commands are built inside a test
 * and run with a line of text in place of a dialog; captured variables or the object list then
 * show what reached the worker. The object list and the error stack are global, so the tests that
 * read them empty them first.
 */
#include "fon/FormPieces.h"

#include "graphics/GraphicsScreen.h"
#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "platform/Control.h"
#include "shell/Execute.h"
#include "sound/Matrix.h"
#include "support/WidgetLayer.h"
#include "sys/melder/Error.h"

#include <QApplication>
#include <QWidget>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace commands;

namespace {

// Finds the Qt widget behind a toolkit widget by comparing control pointers. A Qt widget without
// the property yields a null pointer, so the test for a null control keeps a widget without a
// window from matching it.
QWidget *widgetOf(GuiWidget *me) {
    PlatformControl *control = GuiWidget_getWindow(me);
    for (QWidget *widget : QApplication::allWidgets())
        if (control && widget->property("platformControl").value<void *>() == control)
            return widget;
    return nullptr;
}

TEST(FormPieces, GiveTheSharedFieldsWithTheirNamesDefaultsAndCodes) {
    // None of these start values is passed by the run below, so a variable that the worker leaves
    // alone fails its comparison.
    double tmin = -1.0, tmax = -1.0, time = -1.0, shortest = -1.0, longest = -1.0, factor = -1.0;
    long peakCode = -1, valueCode = -1;
    // The worker takes one parameter per field, in the order of the three groups: a long for a
    // radio choice, a double for a number.
    auto command = withDialog(
        dialog("Pieces", noHelp(), timeRangeInterpolationFields(), timeInterpolationFields(), shimmerFields()),
        [&](double a, double b, long c, double d, long e, double f, double g, double h) {
            tmin = a, tmax = b, peakCode = c, time = d, valueCode = e, shortest = f, longest = g, factor = h;
            return true;
        });
    UiForm &form = std::static_pointer_cast<FormCommand>(command)->form();
    // An assertion, because the loop below indexes the fields and must not run past their end.
    ASSERT_EQ(form.numberOfFields(), 8);
    // The defaults, as the dialog shows them, and the names by which a script or a handler finds the fields.
    struct Case {
        const char *name;
        UiFieldType type;
        const char *defaultText;
        long defaultButton;
    } cases[] = {
        {"left Time range", UI_REAL, "0.0", 0}, {"right Time range", UI_REAL, "0.0 (= all)", 0},
        {"Interpolation", UI_RADIO, "", 2},     {"Time", UI_REAL, "0.5", 0},
        {"Interpolation", UI_RADIO, "", 3},     {"Shortest period", UI_REAL, "0.0001", 0},
        {"Longest period", UI_REAL, "0.02", 0}, {"Maximum amplitude factor", UI_POSITIVE, "1.6", 0},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        const UiField &field = *form.field[i];
        EXPECT_EQ(field.name, cases[i].name) << i;
        EXPECT_EQ(field.type, cases[i].type) << i;
        // A radio field keeps its default as a number and the others as text, so only the matching
        // column of the table is compared.
        if (cases[i].type == UI_RADIO) {
            EXPECT_EQ(field.integerDefaultValue, cases[i].defaultButton) << i;
        } else {
            EXPECT_EQ(field.stringDefaultValue, cases[i].defaultText) << i;
        }
    }
    const auto buttons = [](const UiField &field) {
        std::vector<std::string> names;
        for (const UiOption &option : field.options)
            names.push_back(option.name);
        return names;
    };
    EXPECT_EQ(buttons(*form.field[2]), (std::vector<std::string>{"None", "Parabolic", "Cubic", "Sinc70", "Sinc700"}));
    EXPECT_EQ(buttons(*form.field[4]), (std::vector<std::string>{"Nearest", "Linear", "Cubic", "Sinc70", "Sinc700"}));

    // A choice reaches the worker as its code, counted from 0.
    ASSERT_TRUE(command->run(UiSender::ofText("0.1 0.2 Sinc70 0.3 Nearest 0.001 0.03 2")));
    EXPECT_EQ(tmin, 0.1);
    EXPECT_EQ(tmax, 0.2);
    // Sinc70 is the fourth button of its list, hence 3; Nearest is the first of the other list,
    // hence 0.
    EXPECT_EQ(peakCode, 3);
    EXPECT_EQ(time, 0.3);
    EXPECT_EQ(valueCode, 0);
    EXPECT_EQ(shortest, 0.001);
    EXPECT_EQ(longest, 0.03);
    EXPECT_EQ(factor, 2.0);
    EXPECT_FALSE(command->run(UiSender::ofText("0.1 0.2 Sinc70 0.3 Nearest 0.001 0.03 0")));  // not positive
}

TEST(FormPieces, RefuseAnEmptyFrequencyRange) {
    // The previous test ends with a refused run, so the stack is emptied before it can say
    // anything about this check.
    Melder_clearError();
    EXPECT_TRUE(checkFrequencyRange(0.0, 5000.0));
    EXPECT_FALSE(Melder_hasError());
    // Equal limits count as empty too: 5000 to 5000 is refused like 5000 to 4999.
    for (double fmax : {5000.0, 4999.0}) {
        EXPECT_FALSE(checkFrequencyRange(5000.0, fmax));
        EXPECT_NE(Melder_getError().find("Maximum frequency must be greater than minimum frequency."),
                  std::string::npos);
        Melder_clearError();
    }
}

TEST(FormPieces, AFormulaChangesTheSelectedMatricesFromTheLastUp) {
    lirbo_installScripting();  // so that formulas see the objects in the list
    lirbo_removeAllObjects();
    Melder_clearError();
    for (const char *name : {"m1", "m2", "other"}) {
        auto matrix = Matrix_createSimple(1, 1);
        matrix->z[1][1] = 1.0;
        ASSERT_GT(lirbo_newObject(std::move(matrix), name), 0);
    }
    lirbo_updateSelection();
    // The formula now works on m1 and m2 alone, and the third matrix shows that unselected objects
    // keep their value.
    lirbo_deselect(3);
    const auto value = [](long position) { return static_cast<Matrix &>(*lirbo_object(position).object).z[1][1]; };
    auto formula = applyFormulaToSelection(dialog(
        "Matrix: Formula", noHelp(), label("label", "y := y1; for row := 1 to nrow do {"), text("formula", "self")));
    // m2 sees m1 unchanged; from the top down it would see 2 and become 3.
    ASSERT_TRUE(formula->run(UiSender::ofText("self + Matrix_m1 [1, 1]")));
    EXPECT_EQ(value(1), 2.0);
    EXPECT_EQ(value(2), 2.0);
    EXPECT_EQ(value(3), 1.0);
    // The first failure ends the command.
    EXPECT_FALSE(formula->run(UiSender::ofText("self + Matrix_m1 [1, 1] + nothing")));
    EXPECT_TRUE(Melder_hasError());
    EXPECT_EQ(value(1), 2.0);
    EXPECT_EQ(value(2), 2.0);
    lirbo_removeAllObjects();
    Melder_clearError();
}

TEST(FormPieces, TheMovieWindowIsOneWindowThatTakesEachMoviesTitleAndSize) {
    ensureWidgetLayer();
    GuiWidget *objects = GuiWidget_createShell(nullptr, "objects");
    Commands_setDialogParent(objects);
    // Looks at direct children only, so the lookups below also check how shell, form and area are
    // nested.
    const auto child = [](GuiWidget *parent, std::string_view childName) -> GuiWidget * {
        for (GuiWidget *widget : parent->children())
            if (widget->name == childName)
                return widget;
        return nullptr;
    };

    struct Case {
        const char *title;
        int width, height;
    } cases[] = {{"Cochleagram movie", 300, 300}, {"Another movie", 200, 120}};
    Graphics *theGraphics = nullptr;
    for (const Case &c : cases) {
        Graphics *graphics = movieGraphics(c.title, c.width, c.height);
        ASSERT_NE(graphics, nullptr);
        // The first round has nothing to compare with; the second must get the same graphics back.
        EXPECT_TRUE(!theGraphics || graphics == theGraphics);
        theGraphics = graphics;
        GuiApp_processWaitingEvents();
        GuiWidget *shell = child(objects, "Movie");
        ASSERT_NE(shell, nullptr);
        GuiWidget *form = child(shell, "Movie");
        ASSERT_NE(form, nullptr);
        GuiWidget *area = child(form, "movingArea");
        ASSERT_NE(area, nullptr);
        QWidget *window = widgetOf(shell);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle().toStdString(), c.title);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(shell->x, 100);
        EXPECT_EQ(shell->y, 100);
        // The form is 2 wider and higher than the area: 302 by 302, then 202 by 122.
        EXPECT_EQ(form->width, c.width + 2);
        EXPECT_EQ(form->height, c.height + 2);
        EXPECT_EQ(area->width, c.width);
        EXPECT_EQ(area->height, c.height);
        // It draws on all of the area's pixels.
        const auto &screen = static_cast<GraphicsScreen &>(*graphics);
        EXPECT_EQ(screen.canvas->width(), c.width);
        EXPECT_EQ(screen.canvas->height(), c.height);
        window->close();  // its close box hides it
    }
}

}  // namespace
