#pragma once

// The shell with a few commands of its own over Sounds in the object list, offscreen, as scripts see it: the actions
// "Get number of samples" (one Sound), "Set marker..." (any Sounds) and "Scale..." (which fails for a factor of 0),
// the fixed commands "Remove" and "Run script...", and an editor that has one command, "Beep".

#include "gui/Editor.h"
#include "gui/EditorRows.h"
#include "gui/GuiApp.h"
#include "shell/Actions.h"
#include "shell/Commands.h"
#include "shell/Execute.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "sound/Sound.h"
#include "sound/Startup.h"
#include "support/Messages.h"
#include "support/WidgetLayer.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/text/Longchar.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

extern const ClassRecord classToneEditor;

/// An editor of a Sound whose one command, "Beep", counts its calls.
struct ToneEditor : Editor {
    THING_CLASS(ToneEditor)
    static inline int beeps = 0;
    void buildMenus() override {
        Editor::buildMenus();
        static const commands::EditorRows<ToneEditor> rows = [] {
            commands::EditorRows<ToneEditor> tone;
            tone.menu("Tone")
                .add("Beep", {}, [](ToneEditor &) { beeps++; })
                .add("Beep twice (...)", {}, [](ToneEditor &) { beeps += 2; });
            return tone;
        }();
        rows.install(*this);
    }
};
inline constinit const ClassRecord classToneEditor = ClassRecord::of<ToneEditor, Editor>();

class ScriptingTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        static bool started = [] {
            ensureWidgetLayer();
            Sound_initLibrary();
            return true;
        }();
        (void)started;
    }

    void SetUp() override {
        startDirectory = Melder_getDefaultDir();
        lirbo_installScripting();
        Melder_clearInfo();
        Melder_clearError();
        marker = 0.0;
        ToneEditor::beeps = 0;
        registerCommands();
    }

    void TearDown() override {
        lirbo_removeAllObjects();
        lirbo_removeAllActions();
        lirbo_removeAllMenuCommands();
        lirbo_setEditorInScope(nullptr);
        Melder_clearError();
        GuiApp_processWaitingEvents();
        Melder_setDefaultDir(startDirectory);  // a script may have left the folder of a file that is gone now
    }

    static void registerCommands() {
        using namespace commands;
        ActionRows oneSound{{&classSound, 1}}, sounds{{&classSound, 0}};
        oneSound.add("Get number of samples", 0, plain([] {
                         Melder_information("{} samples", onlySelected<Sound>().nx);
                         return true;
                     }));
        sounds.add("Set marker...", 0,
                   withDialog(dialog("Set marker", noHelp(), real("Value", "1.0")), [](double value) {
                       marker = value;
                       return true;
                   }));
        sounds.add("Scale...", 0, withDialog(dialog("Scale", noHelp(), real("Factor", "2.0")), [](double factor) {
                       if (factor == 0.0)
                           return static_cast<bool>(Melder_error("A factor of 0 would silence the sound."));
                       marker = factor;
                       return true;
                   }));
        MenuRows objects("Objects", "Objects");
        objects.add("Remove", 0, plain([] {
                        for (long position = lirbo_numberOfObjects(); position >= 1; position--)
                            if (lirbo_object(position).selected)
                                lirbo_removeObject(position);
                        lirbo_updateButtons();
                        return true;
                    }));
        MenuRows("Objects", "Lirbo").add("Run script...", hidden(), lirbo_runScriptCommand());
        lirbo_setPhase(3);
        lirbo_updateButtons();
    }

    /// Puts a Sound of 10 samples into the list under that name and selects it; its position.
    long addSound(const std::string &name) {
        const long position = lirbo_newObject(Sound_createSimple(0.0, 0.01, 1000.0), name);
        lirbo_updateSelection();
        if (firstId == 0)
            firstId = lirbo_object(position).id;
        return position;
    }
    /// The id of the test's n-th object as a script writes it: ids count over the whole run.
    std::string id(long n) const { return std::to_string(firstId + n - 1); }

    /// Opens a ToneEditor on the entry at that position, named by the entry's full name.
    static ToneEditor *openEditor(long position) {
        ToneEditor *editor = Editor_openWindow(Thing_new<ToneEditor>(), GuiApp_getApplicationShell(), 0, 0, 300, 200,
                                               lirbo_object(position).fullName, lirbo_object(position).object.get());
        EXPECT_NE(editor, nullptr);
        EXPECT_TRUE(lirbo_installEditor(editor, position));
        return editor;
    }

    /// The own names of the selected entries in list order, each with the number of the test's object it is.
    std::vector<std::string> selection() const {
        std::vector<std::string> names;
        for (long position = 1; position <= lirbo_numberOfObjects(); position++)
            if (lirbo_object(position).selected)
                names.push_back(std::string(lirbo_object(position).name()) + "#" +
                                std::to_string(lirbo_object(position).id - firstId + 1));
        return names;
    }

    /// Runs a script text; on failure `error` holds the stack, which is then emptied.
    bool script(const std::string &text) {
        const bool ok = lirbo_executeScriptFromText(text);
        error = Melder_getError();
        Melder_clearError();
        return ok;
    }

    /// The message as the error stack holds it, with its backslash codes made into characters.
    static std::string stacked(const std::string &message) { return Longchar_nativize(message); }

    std::string error;
    long firstId = 0;
    MelderDir startDirectory;
    /// The latest error stack shown to the user; empty if none.
    std::string shownError() const { return shownErrors.last(); }
    messages::Collected<messages::Error> shownErrors;
    messages::Silenced<messages::Information> quietInfo;
    static inline double marker = 0.0;
};
