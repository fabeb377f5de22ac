// Every command of every editor that the program opens, run as a script line between "editor" and "endeditor" runs
// it: on an editor freshly opened on small objects, without arguments, with the defaults of its dialog, then with each
// number field in turn at 0, -1, a huge value and undefined, and an integer field beyond 32 bits; and on the odd
// shapes that files may give the objects (no points, no tiers, a far-away domain). Each run ends in
// success with an empty error stack or in failure with a message, as in the object sweep. The commands are read from
// the editors' menus, hidden ones included, so that an editor joins by being listed below.

#include "main/Fixtures.h"
#include "main/WholeProgram.h"

#include "OT/editors/OTEditors.h"
#include "gui/DataEditor.h"
#include "gui/Editor.h"
#include "gui/GuiApp.h"
#include "gui/InfoEditor.h"
#include "gui/UiFile.h"
#include "manual/ButtonEditor.h"
#include "manual/Manual.h"
#include "manual/ManualStartup.h"
#include "shell/Actions.h"
#include "shell/CommandCalls.h"
#include "shell/Commands.h"
#include "shell/Execute.h"
#include "shell/ObjectList.h"
#include "shell/Script.h"
#include "shell/ScriptEditor.h"
#include "sys/melder/Error.h"
#include "sys/melder/Memory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int numberOfShards = 64;  // each shard well inside the test time limit, also under the sanitizers
constexpr int numberOfOddShapeShards = 64;

/// Tells whether an editor still exists: its destroy callback, with the one it had before, reports its end.
class EditorWatch {
public:
    void watch(Editor &editor) {
        watched_.insert(&editor);
        editor.destroyCallback = [this, before = editor.destroyCallback](Editor &gone) {
            watched_.erase(&gone);
            if (before)
                before(gone);
        };
    }
    bool isAlive(const Editor *editor) const { return watched_.contains(editor); }

private:
    std::set<const Editor *> watched_;
};

/// An editor that the program opens, and how it opens it: on the fixtures of `classes`, selected, by the action
/// `action`, or else by `open`; then the editor's commands `then` (title and arguments) put it in the state to sweep.
/// The script lines `before` run first on the fixture of the first class alone.
struct EditorCase {
    std::string name;
    std::vector<std::string> classes;
    std::string action;
    std::function<Editor *()> open;
    std::vector<std::pair<std::string, std::string>> then;
    std::vector<std::string> before;
    std::vector<std::string> only;  ///< the titles of the commands to sweep; empty: all
};

/// A selection inside the fixtures' 0.4 seconds, and for the sound's analyses every pane shown.
const std::pair<std::string, std::string> aSelection{"Select...", "0.1 0.3"};
const std::pair<std::string, std::string> everyAnalysis{"Show analyses...", "yes yes yes yes yes 5.0"};
/// The cursor at the end of the time domain.
const std::pair<std::string, std::string> cursorAtTheEnd{"Select...", "0.4 0.4"};
/// The cursor inside the time domain.
const std::pair<std::string, std::string> cursorInside{"Select...", "0.2 0.2"};
/// Changes: the selected samples set to zero; a fourth tier, which becomes the selected one.
const std::pair<std::string, std::string> zeroed{"Set selection to zero", ""};
const std::pair<std::string, std::string> newTier{"Add point tier...", "4 extra"};
const std::pair<std::string, std::string> undo{"Undo", ""};
const std::vector<std::string> undoOnly{"Undo", "Redo"};
/// Tiers without points.
const std::vector<std::string> noPoints{"Remove points between... 0 1"};

/// The editor that a command opened on one of the objects in the list.
Editor *editorInList() {
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        for (Editor *editor : lirbo_object(i).editors)
            if (editor)
                return editor;
    return Melder_errorNull("No editor was opened.");
}

/// Puts the fixtures of the classes into the list and selects them all, an object of the shape's class in that shape;
/// false with a message.
bool selectFixtures(const std::vector<std::string> &classes, const OddShape *shape = nullptr,
                    const ClassRecord *shapeClass = nullptr) {
    for (const std::string &name : classes) {
        auto klas = Thing_classFromClassName(name);
        if (klas && shape && klas->klas == shapeClass) {
            if (!lirbo_newObject(Data_copy(*shape->object), "odd"))
                return Melder_error("No copy of {} ({}).", name, shape->what);
        } else if (!klas || !newFixture(*klas->klas)) {
            return Melder_error("No fixture of {}.", name);
        }
    }
    lirbo_selectAll();
    lirbo_updateButtons();
    return true;
}

/// A grammar editor whose selection is the lowest constraint, as after a click on its name: removing it leaves no
/// selection, so that the commands after it refuse instead of reading past the ranking.
template <class Grammar, class GrammarEditor>
Editor *editorWithLowestSelected(const char *className,
                                 GrammarEditor *(*create)(GuiWidget *, std::string_view, Grammar &)) {
    if (!selectFixtures({className}))
        return nullptr;
    Grammar &grammar = static_cast<Grammar &>(*lirbo_object(1).object);
    GrammarEditor *editor = create(Commands_dialogParent(), "fixture", grammar);
    if (!editor || !lirbo_installEditor(editor, 1))
        return nullptr;
    (void)editor->goToPage(std::to_string(grammar.numberOfConstraints));
    return editor;
}
Editor *grammarEditorWithSelection() {
    return editorWithLowestSelected<OTGrammar, OTGrammarEditor>("OTGrammar", OTGrammarEditor_create);
}
Editor *multiEditorWithSelection() {
    return editorWithLowestSelected<OTMulti, OTMultiEditor>("OTMulti", OTMultiEditor_create);
}

Editor *openByAction(const EditorCase &c, const OddShape *shape, const ClassRecord *shapeClass) {
    if (!selectFixtures(c.classes, shape, shapeClass))
        return nullptr;
    lirbo_deselectAll();
    lirbo_select(1);
    lirbo_updateButtons();
    for (const std::string &line : c.before)
        if (!lirbo_executeScriptFromText(line))
            return nullptr;
    lirbo_selectAll();
    lirbo_updateButtons();
    for (long i = 1; i <= lirbo_getNumberOfActions(); i++)
        if (const Action &action = *lirbo_getAction(i); action.executable && action.title == c.action) {
            if (!Command_dispatch(*action.command, UiSender::ofText("")))
                return nullptr;
            lirbo_updateSelection();
            return editorInList();
        }
    return Melder_errorNull("No action \"{}\" for {}.", c.action, c.name);
}

const std::vector<EditorCase> &editorCases() {
    static const std::vector<EditorCase> cases{
        {"SoundEditor", {"Sound"}, "Edit", {}},
        {"SoundEditor on a LongSound", {"LongSound"}, "View", {}},
        {"TextGridEditor", {"TextGrid"}, "Edit", {}},
        {"TextGridEditor with a Sound", {"Sound", "TextGrid"}, "Edit", {}},
        {"TextGridEditor with a LongSound", {"LongSound", "TextGrid"}, "Edit", {}},
        {"TextGridEditor with a Sound and a SpellingChecker", {"Sound", "SpellingChecker", "TextGrid"}, "Edit", {}},
        {"PitchEditor", {"Pitch"}, "Edit", {}},
        {"PointEditor", {"PointProcess"}, "Edit alone", {}},
        {"PointEditor with a Sound", {"PointProcess", "Sound"}, "Edit", {}},
        {"PitchTierEditor", {"PitchTier"}, "Edit", {}},
        {"PitchTierEditor with a Sound", {"PitchTier", "Sound"}, "Edit", {}},
        {"IntensityTierEditor with a Sound", {"IntensityTier", "Sound"}, "Edit", {}},
        {"DurationTierEditor", {"DurationTier"}, "Edit", {}},
        {"AmplitudeTierEditor with a Sound", {"AmplitudeTier", "Sound"}, "Edit", {}},
        {"SpectrumEditor", {"Spectrum"}, "Edit", {}},
        {"SpectrogramEditor", {"Spectrogram"}, "View", {}},
        {"ManipulationEditor", {"Manipulation"}, "Edit", {}},
        {"ArtwordEditor", {"Artword"}, "Edit", {}},
        {"RunnerMFC", {"ExperimentMFC"}, "Run", {}},
        {"SoundEditor with a selection and every analysis", {"Sound"}, "Edit", {}, {aSelection, everyAnalysis}},
        {"TextGridEditor with a Sound, a selection and every analysis",
         {"Sound", "TextGrid"},
         "Edit",
         {},
         {aSelection, everyAnalysis}},
        {"PitchEditor with a selection", {"Pitch"}, "Edit", {}, {aSelection}},
        {"PointEditor with a Sound and a selection", {"PointProcess", "Sound"}, "Edit", {}, {aSelection}},
        {"PitchTierEditor with a Sound and a selection", {"PitchTier", "Sound"}, "Edit", {}, {aSelection}},
        {"SpectrogramEditor with a selection", {"Spectrogram"}, "View", {}, {aSelection}},
        {"ManipulationEditor with a selection", {"Manipulation"}, "Edit", {}, {aSelection}},
        {"SoundEditor with the cursor at the end", {"Sound"}, "Edit", {}, {cursorAtTheEnd, everyAnalysis}},
        {"TextGridEditor with a Sound and the cursor at the end", {"Sound", "TextGrid"}, "Edit", {}, {cursorAtTheEnd}},
        {"ManipulationEditor with the cursor at the end", {"Manipulation"}, "Edit", {}, {cursorAtTheEnd}},
        {"PointEditor without points, with a Sound", {"PointProcess", "Sound"}, "Edit", {}, {}, noPoints},
        {"PitchTierEditor without points, with a Sound", {"PitchTier", "Sound"}, "Edit", {}, {}, noPoints},
        {"DurationTierEditor without points", {"DurationTier"}, "Edit", {}, {aSelection}, noPoints},
        // a change, whose undo and redo the sweep runs, and the state after the undo, in which every command runs
        {"SoundEditor after a change", {"Sound"}, "Edit", {}, {aSelection, zeroed}, {}, undoOnly},
        {"SoundEditor after an undone change", {"Sound"}, "Edit", {}, {aSelection, zeroed, undo}},
        {"TextGridEditor with a Sound after a change", {"Sound", "TextGrid"}, "Edit", {}, {newTier}, {}, undoOnly},
        {"TextGridEditor with a Sound after an undone change", {"Sound", "TextGrid"}, "Edit", {}, {newTier, undo}},
        {"PitchTierEditor with a Sound after a change",
         {"PitchTier", "Sound"},
         "Edit",
         {},
         {cursorInside, {"Add point at cursor", ""}},
         {},
         undoOnly},
        {"PitchTierEditor with a Sound after an undone change",
         {"PitchTier", "Sound"},
         "Edit",
         {},
         {cursorInside, {"Add point at cursor", ""}, undo}},
        {"PointEditor with a Sound after an undone change",
         {"PointProcess", "Sound"},
         "Edit",
         {},
         {cursorInside, {"Add point at cursor", ""}, undo}},
        {"ManipulationEditor after a change",
         {"Manipulation"},
         "Edit",
         {},
         {cursorInside, {"Add pulse at cursor", ""}},
         {},
         undoOnly},
        {"ManipulationEditor after an undone change",
         {"Manipulation"},
         "Edit",
         {},
         {cursorInside, {"Add pulse at cursor", ""}, undo}},
        {"OTGrammarEditor", {"OTGrammar"}, "Edit", {}},
        {"OTGrammarEditor with its lowest constraint selected", {}, "", [] { return grammarEditorWithSelection(); }},
        {"OTGrammarEditor after a change", {"OTGrammar"}, "Edit", {}, {{"Evaluate (noise 2.0)", ""}}, {}, undoOnly},
        {"OTMultiEditor", {"OTMulti"}, "Edit", {}},
        {"OTMultiEditor with its lowest constraint selected", {}, "", [] { return multiEditorWithSelection(); }},
        {"DataEditor",
         {},
         "",
         [] {
             if (!selectFixtures({"TextGrid"}))
                 return static_cast<Editor *>(nullptr);
             DataEditor *editor =
                 DataEditor_create(Commands_dialogParent(), "TextGrid fixture", lirbo_object(1).object.get());
             if (!editor || !lirbo_installEditor(editor, 1))
                 return static_cast<Editor *>(nullptr);
             return static_cast<Editor *>(editor);
         }},
        {"Manual",
         {},
         "",
         [] {
             // the program's own pages, which the program keeps
             const std::shared_ptr<ManPages> pages(std::shared_ptr<ManPages>(), &Manual_programPages());
             return static_cast<Editor *>(Manual_create(Commands_dialogParent(), "Intro", pages));
         }},
        {"ScriptEditor",
         {},
         "",
         [] {
             // on a file, so that "Save" has somewhere to write
             const std::string path = ensureProgram() + "/sweep.lirbo";
             if (FILE *file = std::fopen(path.c_str(), "w")) {
                 std::fputs("x = 1 + 2\nwriteInfoLine: x\n", file);
                 std::fclose(file);
             }
             Owned<Script> script = Script_createFromFile(MelderFile{path});
             return static_cast<Editor *>(
                 script ? ScriptEditor_createFromScript(Commands_dialogParent(), nullptr, *script) : nullptr);
         }},
        {"ButtonEditor", {}, "", [] { return static_cast<Editor *>(ButtonEditor_create(Commands_dialogParent())); }},
        {"InfoEditor", {}, "", [] { return static_cast<Editor *>(InfoEditor_showText("Info\ntext\n", 0)); }},
    };
    return cases;
}

/// Commands left out, by the start of their titles: they wait for a person, play, record or print.
bool needsPersonOrDevice(const std::string &title) {
    for (const char *prefix : {"Play", "Record", "Print"})
        if (title.starts_with(prefix))
            return true;
    return title == "Open editor script...";  // shows a file dialog from a script too
}

/// One command of one editor.
struct Row {
    size_t editorCase;
    std::string title, menu;
};

class EditorSweep : public testing::TestWithParam<int> {
protected:
    static void SetUpTestSuite() {
        (void)ensureProgram();
        limitMemory();
    }
    void SetUp() override { clearProgram(); }
    void TearDown() override { clearAll(); }

    /// The editor of the case, freshly opened on fresh objects; null with a message.
    Editor *openEditor(const EditorCase &c) {
        clearAll();
        Editor *editor = editor_ = c.open ? c.open() : openByAction(c, shape_, shapeClass_);
        if (!editor)
            return nullptr;
        watch_.watch(*editor);
        for (const auto &[title, arguments] : c.then)
            if (!Editor_doMenuCommand(editor, title, arguments))
                return Melder_errorNull("{}: \"{}\" failed.", c.name, title);
        Melder_clearError();
        return editor;
    }

    /// Closes what the last run left: its editor, the objects and the Info window.
    void clearAll() {
        lirbo_setEditorInScope(nullptr);
        if (editor_ && watch_.isAlive(editor_))
            Editor_forget(editor_);
        editor_ = nullptr;
        if (InfoEditor *info = InfoEditor_get())
            Editor_forget(info);
        clearProgram();
        GuiApp_processWaitingEvents();
    }

    /// Every command of the editor's menus, each title once: a script line finds the first of that title.
    std::vector<Row> rowsOf(size_t index) {
        std::vector<Row> rows;
        Editor *editor = openEditor(editorCases()[index]);
        EXPECT_NE(editor, nullptr) << editorCases()[index].name << ": " << Melder_getError();
        if (!editor)
            return rows;
        std::set<std::string> seen;
        for (const Owned<EditorMenu> &menu : editor->menus)
            for (const Owned<EditorCommand> &command : menu->commands) {
                if (!command->isRunnable())
                    continue;  // a separator
                if (!seen.insert(command->itemTitle).second)
                    continue;
                const std::vector<std::string> &only = editorCases()[index].only;
                if (!only.empty() && std::find(only.begin(), only.end(), command->itemTitle) == only.end())
                    continue;
                if (needsPersonOrDevice(command->itemTitle)) {
                    if (std::getenv("LIRBO_SWEEP_LOG"))
                        std::printf("left out: %s: %s: \"%s\"\n", editorCases()[index].name.c_str(),
                                    menu->menuTitle.c_str(), command->itemTitle.c_str());
                    continue;
                }
                if (std::getenv("LIRBO_SWEEP_LOG"))
                    std::printf("command: %s: %s: \"%s\"\n", editorCases()[index].name.c_str(), menu->menuTitle.c_str(),
                                command->itemTitle.c_str());
                rows.push_back({index, command->itemTitle, menu->menuTitle});
            }
        clearAll();
        return rows;
    }

    /// The command's dialog as the run left it: a form, a file dialog or nothing.
    static Thing *dialogOf(Editor &editor, const std::string &title) {
        for (const Owned<EditorMenu> &menu : editor.menus)
            for (const Owned<EditorCommand> &command : menu->commands)
                if (command->isRunnable() && command->itemTitle == title)
                    return formOf(*command->command);
        return nullptr;
    }

    /// One run on a fresh editor; the dialog that the command made, copied as its field defaults, when it has one.
    struct Made {
        std::vector<std::string> defaults;
        std::vector<UiFieldType> types;
        std::vector<std::string> names;
        enum class Kind { none, form, infile, outfile } kind = Kind::none;
    };
    Made run(const Row &row, const std::string &arguments) {
        Made made;
        const EditorCase &c = editorCases()[row.editorCase];
        Editor *editor = openEditor(c);
        if (!editor && shape_ && Melder_hasError()) {  // an editor may refuse an odd shape, with a message
            Melder_clearError();
            refusals_++;
            return made;
        }
        if (!editor) {
            ADD_FAILURE() << c.name << " did not open: " << Melder_getError();
            return made;
        }
        const std::string what =
            c.name + (shape_ ? " (" + std::string(shapeClass_->className) + ", " + shape_->what + ")" : "") + ": " +
            row.menu + ": \"" + row.title + "\" " + arguments;
        watchdog().start(what);
        std::fflush(stdout);
        const int output = dup(STDOUT_FILENO);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        close(nowhere);
        lirbo_setEditorInScope(editor);
        bool succeeded = false;
        std::string thrown;
        try {
            succeeded = Editor_doMenuCommand(editor, row.title, arguments);
        } catch (const std::bad_alloc &failure) {  // the script runner stops at its line with this message
            succeeded = Melder_error("{}", Melder_outOfMemoryMessage(failure));
        } catch (const std::exception &failure) {  // what escapes the editor, reported with the run that threw it
            thrown = failure.what();
        }
        const bool hasError = Melder_hasError();
        const std::string message = hasError ? Melder_getError() : std::string();
        Melder_clearError();
        if (watch_.isAlive(editor))
            if (Thing *dialog = dialogOf(*editor, row.title)) {
                if (Thing_member(*dialog, classUiForm)) {
                    auto &form = static_cast<UiForm &>(*dialog);
                    made.kind = Made::Kind::form;
                    made.defaults = defaultTexts(form);
                    for (const Owned<UiField> &field : form.field)
                        if (field->type != UI_LABEL)
                            made.types.push_back(field->type), made.names.push_back(field->name);
                } else if (Thing_member(*dialog, classUiOutfile)) {
                    made.kind = Made::Kind::outfile;
                } else if (Thing_member(*dialog, classUiInfile)) {
                    made.kind = Made::Kind::infile;
                }
            }
        GuiApp_processWaitingEvents();  // what the run left to draw
        std::fflush(stdout);
        dup2(output, STDOUT_FILENO);
        close(output);
        watchdog().stop();
        runs_++;
        if (!thrown.empty())
            ADD_FAILURE() << what << "\nthrew " << thrown;
        else if (succeeded)
            EXPECT_FALSE(hasError) << what << "\nsucceeded with " << message;
        else
            EXPECT_TRUE(hasError) << what << "\nfailed without a message";
        if (!succeeded && std::getenv("LIRBO_SWEEP_LOG"))
            std::printf("refused: %s: %s", what.c_str(), message.c_str());
        refusals_ += !succeeded;
        clearAll();
        return made;
    }

    /// The command without arguments, which makes its dialog; then with its defaults and with each number field at
    /// each hard value.
    void sweep(const Row &row) {
        const Made made = run(row, "");
        if (made.kind == Made::Kind::outfile) {
            std::filesystem::create_directories(ensureProgram() + "/written");
            run(row, ensureProgram() + "/written/file");
            return;
        }
        if (made.kind == Made::Kind::infile) {
            run(row, ensureProgram() + "/absent file");
            return;
        }
        if (made.kind != Made::Kind::form || made.defaults.empty())
            return;
        run(row, argumentLine(made.defaults));
        if (shape_ && !shape_->fieldByField)
            return;
        for (size_t index = 0; index < made.types.size(); index++) {
            const UiFieldType type = made.types[index];
            const bool isReal = type == UI_REAL || type == UI_POSITIVE;
            const bool isInteger = type == UI_INTEGER || type == UI_NATURAL;
            if (isReal || isInteger)
                for (const char *value :
                     shape_ ? oddShapeNumberTexts(isReal) : hardNumberTexts(isReal, false)) {  // few values
                    std::vector<std::string> texts = made.defaults;
                    texts[index] = value;
                    run(row, argumentLine(texts));
                }
        }
    }

    /// Sweeps the row on each odd shape of the class.
    void sweepOddShapes(const Row &row, const ClassRecord &klas) {
        shapeClass_ = &klas;
        for (const OddShape &shape : oddShapes(klas)) {
            shape_ = &shape;
            sweep(row);
        }
        shape_ = nullptr;
        shapeClass_ = nullptr;
    }

    EditorWatch watch_;
    Editor *editor_ = nullptr;
    long runs_ = 0, refusals_ = 0;
    const OddShape *shape_ = nullptr;
    const ClassRecord *shapeClass_ = nullptr;
};

TEST_P(EditorSweep, EveryEditorCommandEndsInAResultOrAMessage) {
    (void)ensureProgram();
    std::vector<Row> rows;
    for (size_t i = 0; i < editorCases().size(); i++) {
        std::vector<Row> more = rowsOf(i);
        rows.insert(rows.end(), more.begin(), more.end());
    }
    ASSERT_GT(rows.size(), 300u);
    long swept = 0;
    const char *only = std::getenv("LIRBO_SWEEP_ONLY");  // "SoundEditor: Zoom..." runs that command alone
    for (size_t i = size_t(GetParam()); i < rows.size(); i += numberOfShards) {
        if (only && editorCases()[rows[i].editorCase].name + ": " + rows[i].title != only)
            continue;
        sweep(rows[i]);
        swept++;
    }
    std::printf("%ld of %zu editor commands, %ld runs, %ld refused with a message\n", swept, rows.size(), runs_,
                refusals_);
}

/// The same on the odd shapes that files may give the objects that an editor opens on (no points, no tiers, a
/// far-away domain), each class of each editor in turn, in shards of their own: every editor that opens on objects of
/// a class with such shapes, as the action opens it, before any of its own commands have run.
class OddShapeEditorSweep : public EditorSweep {};

TEST_P(OddShapeEditorSweep, EveryEditorCommandOnOddShapesEndsInAResultOrAMessage) {
    (void)ensureProgram();
    struct OddRow {
        Row row;
        const ClassRecord *klas;
    };
    std::vector<OddRow> rows;
    for (size_t i = 0; i < editorCases().size(); i++) {
        const EditorCase &c = editorCases()[i];
        if (c.open || !c.then.empty() || !c.only.empty())
            continue;
        std::vector<const ClassRecord *> shaped;
        for (const std::string &name : c.classes)
            if (auto klas = Thing_classFromClassName(name); klas && !oddShapes(*klas->klas).empty())
                shaped.push_back(klas->klas);
        if (shaped.empty())
            continue;
        for (const Row &row : rowsOf(i))
            for (const ClassRecord *klas : shaped)
                rows.push_back({row, klas});
    }
    if (!std::getenv("LIRBO_SWEEP_SHAPES")) {  // all classes
        ASSERT_GT(rows.size(), 300u);
    }
    long swept = 0;
    const char *only = std::getenv("LIRBO_SWEEP_ONLY");
    for (size_t i = size_t(GetParam()); i < rows.size(); i += numberOfOddShapeShards) {
        if (only && editorCases()[rows[i].row.editorCase].name + ": " + rows[i].row.title != only)
            continue;
        sweepOddShapes(rows[i].row, *rows[i].klas);
        swept++;
    }
    std::printf("%ld of %zu editor commands on odd shapes, %ld runs, %ld refused with a message\n", swept, rows.size(),
                runs_, refusals_);
}

INSTANTIATE_TEST_SUITE_P(Shards, EditorSweep, testing::Range(0, numberOfShards));
INSTANTIATE_TEST_SUITE_P(Shards, OddShapeEditorSweep, testing::Range(0, numberOfOddShapeShards));

}  // namespace
