#pragma once

// The shell's registries with an Objects window of their own: a menu bar with a Write menu, the scrolled window of the
// dynamic menu, and objects in the list. Each test starts from empty tables, in phase 3 unless it says otherwise.

#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiMenu.h"
#include "gui/GuiReports.h"
#include "gui/UiCommand.h"
#include "shell/Actions.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "sound/Matrix.h"
#include "sound/Sound.h"
#include "support/Messages.h"
#include "support/WidgetLayer.h"
#include "sys/SimpleString.h"
#include "sys/melder/Error.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

/// A command that notes how it was called, fails on request, and may do more while it runs.
class Probe final : public Command {
public:
    bool run(const UiSender &sender) override {
        calls.push_back(sender.isNone() ? "none" : sender.isText() ? "text:" + sender.text : "dialog");
        hookWhileRunning = UiForm_getAllowExecutionHook();
        if (meanwhile)
            meanwhile();
        if (fails)
            return Melder_error("The probe failed.");
        return true;
    }
    std::vector<std::string> calls;
    bool fails = false;
    std::function<void()> meanwhile;
    UiAllowExecution hookWhileRunning;
};

class ShellTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool started = [] {
            ensureWidgetLayer();
            Thing_recognizeClassesByName({&classSound, &classMatrix, &classSimpleString});
            return true;
        }();
        (void)started;
    }
    void SetUp() override {
        clearTables();
        Melder_clearError();
        UiHistory_clear();
        lirbo_setPhase(3);
    }
    void TearDown() override {
        clearTables();
        if (window)
            GuiWidget_destroy(window);
        GuiApp_processWaitingEvents();
        Melder_clearError();
        UiHistory_clear();
    }
    static void clearTables() {
        lirbo_removeAllObjects();
        lirbo_removeAllActions();
        lirbo_removeAllMenuCommands();
        UiForm_setAllowExecutionHook({});
    }

    /// An Objects window whose dynamic menu the registry builds.
    void makeWindow() {
        window = GuiWidget_createShell(nullptr, "Objects");
        form = GuiWidget_createForm(window, "form");
        menuBar = GuiMenu_addMenuBar(form);
        GuiMenu_addPulldownWithButton(menuBar, "Write", 0, &writeCascade);
        GuiWidget_manage(menuBar);
        menuWindow = GuiWidget_createScrolledWindow(form, "menuWindow");
        XtVaSetValues(menuWindow, {{XmNy, 40}, {XmNwidth, 200}, {XmNheight, 400}});
        GuiWidget_manage(menuWindow);
        GuiWidget_manage(form);
        lirbo_setDynamicMenuWidgets(menuWindow, menuBar, writeCascade);
    }
    /// The row-column of buttons in the dynamic menu, or null.
    GuiWidget *dynamicMenu() const {
        for (GuiWidget *child : menuWindow->children())
            if (child->name == "menu" && !child->destroyed)
                return child;
        return nullptr;
    }
    GuiWidget *writeMenu() const { return writeCascade->subMenu; }
    /// The texts of the managed children: labels and buttons by their text, a separator as "-", a submenu as its
    /// title followed by its items in brackets.
    static std::vector<std::string> shownIn(const GuiWidget *parent) {
        std::vector<std::string> texts;
        if (!parent)
            return texts;
        for (GuiWidget *child : parent->children()) {
            if (!child->managed || child->isA(xmPulldownMenuWidgetClass | xmScrollBarWidgetClass))
                continue;
            if (child->isA(xmSeparatorWidgetClass)) {
                texts.push_back("-");
            } else if (child->isA(xmCascadeButtonWidgetClass)) {
                std::string text = child->name + " [";
                for (const std::string &item : shownIn(child->subMenu))
                    text += item + ";";
                texts.push_back(text + "]");
            } else if (child->name == "dynamicSubmenuBar") {
                std::vector<std::string> inside = shownIn(child);
                texts.insert(texts.end(), inside.begin(), inside.end());
            } else {
                texts.push_back(child->insensitive ? "(" + child->name + ")" : child->name);
            }
        }
        return texts;
    }
    /// The button of that text in the dynamic menu or the Write menu, searched through the submenus.
    static GuiWidget *buttonIn(GuiWidget *parent, std::string_view text) {
        if (!parent)
            return nullptr;
        for (GuiWidget *child : parent->children()) {
            if (child->destroyed)
                continue;
            if (child->isA(xmPushButtonWidgetClass) && child->name == text)
                return child;
            if (GuiWidget *found = buttonIn(child->isA(xmCascadeButtonWidgetClass) ? child->subMenu : child, text))
                return found;
        }
        return nullptr;
    }
    void click(GuiWidget *button) {
        ASSERT_NE(button, nullptr);
        if (button->inMenu)
            button->reports->menuEntry_chosen();
        else
            button->reports->control_activated();
        GuiApp_processWaitingEvents();
    }

    /// Puts a new object of class `T` into the list and selects it alone, as a command that creates it does.
    template <class T>
    static long add(const char *name) {
        const long position = lirbo_newObject(std::make_unique<T>(), name);
        lirbo_updateSelection();
        return position;
    }
    /// Makes these positions the selection, as a click in the list does.
    static void select(std::initializer_list<long> positions) {
        lirbo_deselectAll();
        for (long position : positions)
            lirbo_select(position);
        lirbo_updateButtons();
    }
    static Action *actionTitled(std::string_view title) {
        for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
            if (lirbo_getAction(i)->title == title)
                return lirbo_getAction(i);
        return nullptr;
    }
    static std::vector<std::string> titles() {
        std::vector<std::string> result;
        for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
            result.push_back(lirbo_getAction(i)->title);
        return result;
    }

    GuiWidget *window = nullptr, *form = nullptr, *menuBar = nullptr, *menuWindow = nullptr, *writeCascade = nullptr;
    messages::Collected<messages::Error> shownErrors;  ///< the error stacks shown to the user
    messages::Silenced<messages::Information> quietInfo;
};
