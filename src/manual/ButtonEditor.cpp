#include "manual/ButtonEditor.h"

#include "gui/EditorRows.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiLook.h"
#include "shell/Actions.h"
#include "shell/MenuCommands.h"
#include "sys/files/MelderFile.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"

#include <cstdlib>

constinit const ClassRecord classButtonEditor =
    ClassRecord::of<ButtonEditor, HyperPage>({.text = false, .binary = false});

namespace {

ButtonEditor *theOpenEditor = nullptr;

void changed() {
    if (theOpenEditor)
        HyperPage_clear(theOpenEditor);
}

void radioCallback(ButtonEditor *me, GuiWidget *widget) {
    if (me->isForgotten() || !GuiToggle_getState(widget))
        return;
    EditorScope scope(*me);
    for (int i = 0; i < 5; i++)
        if (me->buttons[static_cast<size_t>(i)] == widget)
            ButtonEditor_which(me, i + 1);
}

/// ", %after \"X\"%" and ", script \"path\"" for entries placed after another or running a script.
std::string placeAndScript(const std::string &after, const std::string &script) {
    std::string text;
    if (!after.empty())
        text += ", %%after \"" + after + "\"%";
    if (!script.empty())
        text += ", script \"" + Melder_escapeBackslashes(script) + "\"";
    return text;
}

}  // namespace

const char *ButtonEditor_status(bool hidden, bool changedByUser, bool hasSequenceNumber, bool isScript) {
    if (hidden)
        return !changedByUser ? "hidden" : hasSequenceNumber || isScript ? "REMOVED" : "HIDDEN";
    return changedByUser ? "SHOWN" : hasSequenceNumber ? "ADDED" : isScript ? "START-UP" : "shown";
}

std::string ButtonEditor_menuCommandLine(long position) {
    const MenuCommand &c = *lirbo_getMenuCommand(position);
    std::string line;
    if (c.unhidable)
        line = "#unhidable ";
    else
        line = "@@m" + std::to_string(position) + "|" +
               ButtonEditor_status(c.hidden, c.changedByUser, c.sequenceNumber != 0, c.isScript()) + "@ ";
    line += c.window + ": ";
    if (!c.menu.empty())
        line += c.menu + ": ";
    if (c.title.empty() || c.title[0] == '-')
        line += "---------";
    else if (c.executable && c.command)
        line += "@@p" + std::to_string(position) + "|" + c.title + "@";
    else
        line += c.title;
    return line + placeAndScript(c.after, c.script);
}

std::string ButtonEditor_actionLine(long position) {
    const Action &a = *lirbo_getAction(position);
    std::string line;
    if (a.unhidable)
        line = "#unhidable ";
    else
        line = "@@a" + std::to_string(position) + "|" +
               ButtonEditor_status(a.hidden, a.changedByUser, a.sequenceNumber != 0, a.isScript()) + "@";
    for (size_t k = 0; k < a.classes.size() && a.classes[k].klas; k++) {
        line += std::string(k == 0 ? " " : " & ") + a.classes[k].klas->className;
        if (a.classes[k].count != 0)
            line += " (" + std::to_string(a.classes[k].count) + ")";
    }
    if (a.title.empty() || a.title[0] == '-')
        line += ": ---------";
    else if (a.executable && a.command)
        line += ": @@e" + std::to_string(position) + "|" + a.title + "@";
    else
        line += ": " + a.title;
    return line + placeAndScript(a.after, a.script);
}

void ButtonEditor::draw() {
    if (show <= 3) {
        for (long i = 1; i <= lirbo_getNumberOfMenuCommands(); i++) {
            const MenuCommand &c = *lirbo_getMenuCommand(i);
            const bool listed = show == 1   ? c.window == "Objects"
                                : show == 2 ? c.window == "Picture"
                                            : c.window != "Objects" && c.window != "Picture";
            if (listed)
                HyperPage_drawParagraph(this, ButtonEditor_menuCommandLine(i), font, fontSize,
                                        c.command ? Graphics_FontStyle::NORMAL : Graphics_FontStyle::ITALIC, 0.0,
                                        c.depth * 0.3, 0.4, 0.0, 0.0, false);
        }
        return;
    }
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++) {
        const Action &a = *lirbo_getAction(i);
        const char *first = a.classes[0].klas ? a.classes[0].klas->className : "";
        const bool early = std::string_view(first) < std::string_view("N");
        if (early == (show == 4))
            HyperPage_drawParagraph(this, ButtonEditor_actionLine(i), font, fontSize,
                                    a.command ? Graphics_FontStyle::NORMAL : Graphics_FontStyle::ITALIC, 0.0,
                                    a.depth * 0.3, 0.4, 0.0, 0.0, false);
    }
}

int ButtonEditor::goToPage(const std::string &link) {
    if (link == "Buttons")
        return 1;
    if (link.size() < 2 || link[1] < '0' || link[1] > '9')
        return 0;
    const long i = std::strtol(link.c_str() + 1, nullptr, 10);
    switch (link[0]) {
    case 'a': {
        Action *a = lirbo_getAction(i);
        if (!a || i < 1)
            return 0;
        const std::string title = a->title;
        const ClassRecord *c1 = a->classes[0].klas, *c2 = a->classes[1].klas, *c3 = a->classes[2].klas;
        const bool ok = a->hidden ? lirbo_showAction(c1, c2, c3, title) : lirbo_hideAction(c1, c2, c3, title);
        if (!ok)
            Melder_flushError();
        return 0;
    }
    case 'e': {
        Action *a = lirbo_getAction(i);
        if (a && i >= 1 && a->command)
            lirbo_activateActionButton(a->command.get());
        return 0;
    }
    case 'm': {
        MenuCommand *c = lirbo_getMenuCommand(i);
        if (!c)
            return 0;
        const std::string window = c->window, menu = c->menu, title = c->title;
        if (!(c->hidden ? lirbo_showMenuCommand(window, menu, title) : lirbo_hideMenuCommand(window, menu, title)))
            Melder_flushError();
        return 0;
    }
    case 'p': {
        MenuCommand *c = lirbo_getMenuCommand(i);
        if (c && c->command)
            lirbo_menuCommandCallback(c->command.get());
        return 0;
    }
    default: return 0;
    }
}

void ButtonEditor::buildContents() {
    HyperPage::buildContents();
    const int y = GuiLook_getMenuBarHeight() + 4, height = GuiLook_getPushButtonHeight();
    const struct {
        const char *title;
        int x, width;
    } places[5] = {{"Objects", 3, 72},
                   {"Picture", 80, 72},
                   {"Editors", 157, 72},
                   {"Actions A-M", 234, 102},
                   {"Actions N-Z", 336, 102}};
    for (size_t i = 0; i < 5; i++) {
        GuiWidget *button = buttons[i] = GuiToggle_createRadio(dialog, places[i].title);
        GuiWidget_place(button, {.x = places[i].x, .y = y, .width = places[i].width, .height = height});
        GuiWidget_manage(button);
        GuiWidget_addValueChangedCallback(button, [this, button] { radioCallback(this, button); });
    }
}

void ButtonEditor::buildMenus() {
    HyperPage::buildMenus();
    using namespace commands;
    static const EditorRows<ButtonEditor> rows = [] {
        EditorRows<ButtonEditor> help;
        help.menu("Help").add("ButtonEditor help", key('?'), manualPage("ButtonEditor"));
        return help;
    }();
    rows.install(*this);
}

void ButtonEditor_which(ButtonEditor *me, int show) {
    me->show = show;
    for (int i = 0; i < 5; i++)
        GuiToggle_setState(me->buttons[static_cast<size_t>(i)], i + 1 == show, false);
    (void)HyperPage_goToPage(me, "Buttons");
}

namespace {

void editorGone(Editor &editor, void *) {
    if (&editor == theOpenEditor) {
        theOpenEditor = nullptr;
        lirbo_setButtonEditorChangedProcedure(nullptr);
    }
}

}  // namespace

ButtonEditor *ButtonEditor_open(GuiWidget *parent) {
    if (theOpenEditor) {
        Editor_raise(theOpenEditor);
        return theOpenEditor;
    }
    return ButtonEditor_create(parent);
}

ButtonEditor *ButtonEditor_create(GuiWidget *parent) {
    ButtonEditor *me = HyperPage_openWindow(Thing_new<ButtonEditor>(), parent, "Buttons", nullptr);
    if (!me)
        return nullptr;
    ButtonEditor_which(me, 1);
    theOpenEditor = me;
    lirbo_setButtonEditorChangedProcedure(changed);
    Editor_setDestroyCallback(me, editorGone, nullptr);
    return me;
}
