#include "Fixture.h"

#include "gui/GuiReports.h"
#include "gui/MelderGui.h"
#include "platform/Control.h"

namespace {

using MelderGuiTest = GuiTest;

GuiWidget *findButton(GuiWidget *me, const std::string &name) {
    for (GuiWidget *child = me->firstChild; child; child = child->nextSibling) {
        if (child->isA(xmPushButtonWidgetClass) && child->name == name)
            return child;
        if (GuiWidget *found = findButton(child, name))
            return found;
    }
    return nullptr;
}

/// Presses the buttons of the pause dialog from inside its loop, and nests a second pause.
struct Script {
    std::vector<std::string> presses;
    std::vector<bool> answers;
    std::vector<std::string> shown;
};
Script theScript;

GuiWidget *pauseForm() {
    GuiWidget *top = MelderGui_getTopLevel();
    for (GuiWidget *child = top->firstChild; child; child = child->nextSibling)
        if (child->name == "melderPause")
            return child->firstChild;
    return nullptr;
}

std::string pauseText() {
    GuiWidget *form = pauseForm();
    std::string text;
    XtVaGetValues(form->firstChild->firstChild, {{XmNlabelString, &text}});
    return text;
}

TEST_F(MelderGuiTest, GivesEachNestedPauseItsOwnAnswer) {
    Melder_installGuiProcedures(GuiApp_getApplicationShell());
    static int step = 0;
    static bool inner = true;
    step = 0;
    // A drawing area stands for a window whose command pauses while the outer pause waits.
    GuiWidget *top = shell();
    GuiWidget *area = GuiWidget_createDrawingArea(GuiWidget_createForm(top, "form"), "area");
    static GuiWidget *theArea = area;
    theArea = area;
    XtAddCallback(
        area, XmNexposeCallback,
        [](GuiWidget *, void *, const GuiCallData *) {
            if (step != 1)
                return;
            inner = MelderGui_pause("inner");
            theScript.shown.push_back(pauseText());
            step = 3;
        },
        nullptr);
    // A work procedure plays the user: it starts the command, answers the inner pause with Stop, the outer one with
    // Continue.
    GuiApp_addWorkProc([] {
        GuiWidget *form = pauseForm();
        if (!form || !form->managed)
            return false;
        if (step == 0 && pauseText() == "Hello") {
            step = 1;
            GuiWidget_getWindow(theArea)->requestExpose();
        } else if (step == 1 && pauseText() == "inner") {
            step = 2;
            findButton(form, "Stop")->reports->control_activated();
        } else if (step == 3 && pauseText() == "Hello") {
            findButton(form, "Continue")->reports->control_activated();
            return true;
        }
        return false;
    });
    const bool outer = MelderGui_pause("Hello");
    EXPECT_TRUE(outer);
    EXPECT_FALSE(inner);
    ASSERT_EQ(theScript.shown.size(), 1u);
    EXPECT_EQ(theScript.shown[0], "Hello");
    EXPECT_FALSE(pauseForm()->managed);
    EXPECT_EQ(pauseForm()->firstChild->firstChild->width, 400);
}

}  // namespace
