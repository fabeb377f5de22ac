/*
 * Shows a grammar as a page of constraints and tableaus and fills the Edit and Help menus that
 * work on it. Templates over the editor type hold the rows common to both kinds of grammar, and an
 * EditorMenus value supplies what differs. An editing step checks its preconditions, remembers the
 * grammar for Undo, changes it and ends in changed(), which has the page drawn again. A link
 * clicked in the constraint list comes back through goToPage() as a rank position, stored in
 * selectedConstraint and checked again by selectionOf() wherever it is used.
 */
#include "OT/editors/OTEditors.h"

#include "OT/Tableau.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiLook.h"
#include "gui/GuiText.h"
#include "gui/SettingsFields.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <cstdlib>
#include <tuple>
#include <vector>

// Constant initialisation makes these records ready before any dynamic initialiser runs, so
// start-up order doesn't matter.
constinit const ClassRecord classOTGrammarEditor = ClassRecord::of<OTGrammarEditor, HyperPage>();
constinit const ClassRecord classOTMultiEditor = ClassRecord::of<OTMultiEditor, HyperPage>();

using namespace commands;

namespace {

using Learning = OTLearningSettings;

// What the rows of both editors ask of their grammars that differs by kind: the candidates lose the removed
// constraint's marks.

[[nodiscard]] bool removeConstraint(OTGrammar &grammar, std::string_view name) {
    // The two overloads let the template addRemoveConstraint() make the same call for either
    // grammar type.
    return OTGrammar_removeConstraint(grammar, name);
}
[[nodiscard]] bool removeConstraint(OTMulti &grammar, std::string_view name) {
    return OTMulti_removeConstraint(grammar, name);
}

/// The selected rank position, or 0 when there is none or it lies beyond the constraints that are left.
template <class E>
long selectionOf(const E &me) {
    // The range is tested at each use because a removal or an Undo can change the number of
    // constraints. With 5 stored and 4 constraints left the result is 0, while the field itself
    // keeps its 5.
    return me.selectedConstraint >= 1 && me.selectedConstraint <= me.grammar().numberOfConstraints
               ? me.selectedConstraint
               : 0;
}

/// The list of constraints in ranking order, each name a link to its rank position.
template <class E>
void drawConstraintList(E &me) {
    const auto &grammar = me.grammar();
    const long selection = selectionOf(me);
    HyperPage_listItem(&me, "\t\t      %%ranking value\t      %disharmony");  // mark-up, not a format
    for (long rank = 1; rank <= grammar.numberOfConstraints; rank++) {
        const auto &constraint = grammar.constraintAtRank(rank);
        // The text between @@ and the bar is the link's title, and the name after it is what the
        // reader sees. Rank 2 of a constraint called X becomes @@2|X@, so a click hands "2" to
        // goToPage(). The spaces in an unselected row stand where the selected row has its symbol.
        HyperPage_listItem(&me, Melder_format("\t{}@@{}|{}@\t      {:.3f}\t      {:.3f}",
                                              rank == selection ? "\\sp " : "   ", rank, constraint.name,
                                              constraint.ranking, constraint.disharmony));
    }
}

// Drawing goes to ps whenever it is set and otherwise to the window's g, which must then exist.
// The switches in draw() have to act on the same graphics that the page is being drawn on.
Graphics &pageGraphics(HyperPage &me) {
    return me.ps ? *me.ps : static_cast<Graphics &>(*me.g);
}

/// A link's title is a rank position, which becomes the selection; a title that is none changes nothing.
template <class E>
void selectLinkedConstraint(E &me, const std::string &title) {
    // strtol leaves end at the first character that it can't use: "12" gives 12 with end at the
    // terminating zero, whereas "12a" stops at the a and is refused. A title without digits gives
    // 0 or leaves end on a character, so it fails too.
    char *end = nullptr;
    const long rank = std::strtol(title.c_str(), &end, 10);
    if (title.empty() || *end != '\0' || rank < 1 || rank > me.grammar().numberOfConstraints)
        return;
    me.selectedConstraint = rank;
}

/// The end of every step that changed the grammar: the page is drawn again and the others are told.
template <class E>
bool changed(E &me) {
    // The result is constantly true, so that a menu action can finish with "return changed(me)" to
    // report success.
    HyperPage_clear(&me);
    Editor_broadcastChange(&me);
    return true;
}

// Serves both as the text of the note in the ranking dialog and as the error message when a step
// needs a selection.
constexpr const char *selectFirst = "Select a constraint first.";

template <class E>
bool evaluate(E &me, double noise, std::string_view undoName) {
    // The old contents have to be remembered before the new disharmonies overwrite them, or Undo
    // would have nothing to go back to.
    Editor_rememberForUndo(&me, undoName);
    OTRankings_newDisharmonies(me.grammar(), noise);
    return changed(me);
}

// ---- The rows of both editors ----

template <class E>
using Menu = typename EditorRows<E>::Menu;

/// "Evaluate...", with the noise asked for under this label.
template <class E>
void addEvaluate(const Menu<E> &edit, const char *noiseLabel) {
    edit.add("Evaluate...", {}, dialog("Evaluate", noHelp(), real(noiseLabel, "2.0")),
             [](E &me, double noise) { return evaluate(me, noise, "Evaluate"); });
}

/// An evaluation with a fixed noise, undone under its own title.
template <class E>
void addEvaluateWithNoise(const Menu<E> &edit, const char *title, MenuFlags flags, double noise) {
    // The action captures title as a bare pointer, not as a copy of the text, and uses it again as
    // the undo name on each call. The callers must therefore pass text that lives as long as the
    // menu rows, such as a string literal.
    edit.add(title, flags, [title, noise](E &me) { return evaluate(me, noise, title); });
}

/// "Edit ranking..." of the selected constraint and "Reset all rankings...".
template <class E>
void addRankingRows(const Menu<E> &edit) {
    edit.add("Edit ranking...", key('E'),
             dialog("Edit ranking", noHelp(), note("constraint", ""), real("Ranking value", "100.0"),
                    real("Disharmony", "100.0")),
             prefill([](E &me) {
                 // The prefill can't keep the dialog from opening. Without a selection it puts the
                 // message into the note and offers 100 for both numbers. Both returns need the
                 // same tuple type, hence the explicit std::string.
                 const long rank = selectionOf(me);
                 if (rank == 0)
                     return std::tuple(std::string(selectFirst), 100.0, 100.0);
                 const auto &constraint = me.grammar().constraintAtRank(rank);
                 return std::tuple(constraint.name, constraint.ranking, constraint.disharmony);
             }),
             [](E &me, const std::string &, double ranking, double disharmony) -> bool {
                 // The selection is tested again here, since the dialog opens without one too. The
                 // note comes back as the unnamed string argument and is ignored; the constraint
                 // is found by its rank, not by that text.
                 const long rank = selectionOf(me);
                 if (rank == 0)
                     return Melder_error(selectFirst);
                 Editor_rememberForUndo(&me, "Edit ranking");
                 // index turns a rank position into a constraint number: with index[1] equal to 2,
                 // the top of the list is constraint 2.
                 auto &constraint = me.grammar().constraints[me.grammar().index[rank]];
                 constraint.ranking = ranking;
                 constraint.disharmony = disharmony;
                 // Changed values don't move a constraint by themselves; sorting brings index into
                 // line with them. The selection remains a rank position, so afterwards it may
                 // point to a different constraint.
                 OTRankings_sort(me.grammar());
                 return changed(me);
             })
        .add("Reset all rankings...", key('R'), dialog("Reset all rankings", noHelp(), real("Ranking", "100.0")),
             [](E &me, double ranking) {
                 Editor_rememberForUndo(&me, "Reset all rankings");
                 OTRankings_reset(me.grammar(), ranking);
                 return changed(me);
             });
}

/// "Remove constraint": the selected one; a selection beyond the constraints left goes.
template <class E>
void addRemoveConstraint(const Menu<E> &edit) {
    edit.add("Remove constraint", {}, [](E &me) -> bool {
        const long rank = selectionOf(me);
        if (rank == 0)
            return Melder_error(selectFirst);
        // A copy, because the removal does away with the constraint that a reference would point
        // into.
        const std::string name = me.grammar().constraintAtRank(rank).name;
        Editor_rememberForUndo(&me, "Remove constraint");
        if (!removeConstraint(me.grammar(), name))
            return false;
        // Removing number 5 of 5 leaves 4, so the selection is cleared. Removing number 2 of 5
        // leaves the selection at 2, which is now another constraint.
        if (me.selectedConstraint > me.grammar().numberOfConstraints)
            me.selectedConstraint = 0;
        return changed(me);
    });
}

/// A row of the Help menu: a manual page.
struct HelpRow {
    // The texts are held as pointers, so they must outlive the rows; those given in this file are
    // literals.
    const char *title;
    MenuFlags flags;
    const char *page;
};

/// What the menus of the two editors differ in: the label of the noise of "Evaluate...", whether an evaluation
/// without noise is offered, the learning rows, the title of the separator above the removal, and the Help rows.
template <class E>
struct EditorMenus {
    // The makers of this struct fill it by position, so reordering the fields means reordering
    // grammarMenus() and multiMenus() as well.
    const char *noiseLabel;
    bool zeroNoise;
    void (*learningRows)(const Menu<E> &edit);
    const char *removalSeparator;
    std::vector<HelpRow> help;
};

/// The menus of an editor of either kind, in their order.
template <class E>
EditorRows<E> rowsOf(const EditorMenus<E> &menus) {
    // The rows appear in the order in which they are added here, so moving a call moves its entry
    // in the menu.
    EditorRows<E> rows;
    const Menu<E> edit = rows.menu("Edit");
    edit.separator("-- edit ot --");
    addEvaluate<E>(edit, menus.noiseLabel);
    addEvaluateWithNoise<E>(edit, "Evaluate (noise 2.0)", key('2'), 2.0);
    if (menus.zeroNoise)
        addEvaluateWithNoise<E>(edit, "Evaluate (zero noise)", key('0'), 0.0);
    // This noise lies far below the three decimals that the constraint list shows.
    addEvaluateWithNoise<E>(edit, "Evaluate (tiny noise)", key('9'), 1e-9);
    addRankingRows<E>(edit);
    menus.learningRows(edit);
    edit.separator(menus.removalSeparator);
    addRemoveConstraint<E>(edit);
    const Menu<E> help = rows.menu("Help");
    for (const HelpRow &row : menus.help)
        help.add(row.title, row.flags, manualPage(row.page));
    return rows;
}

// ---- OTGrammarEditor ----

void addGrammarLearning(const Menu<OTGrammarEditor> &edit) {
    using E = OTGrammarEditor;
    // The labels hand nothing to the action, which receives the two sentences and then the
    // settings. The settings type and member given to settingsFields() and to withSettings() must
    // be the same pair, because the second gathers into one Learning object the values of the
    // fields that the first has made.
    edit.add("Learn one...", {},
             dialog("Learn one", help("OTGrammar: Learn one..."), label("", "Underlying form:"),
                    sentence("Input string", ""), label("", "Adult surface form:"), sentence("Output string", ""),
                    settingsFields<Learning, Learning::OneDatum>()),
             withSettings<Learning, Learning::OneDatum>(
                 [](E &me, const std::string &input, const std::string &output, const Learning &settings) {
                     Editor_rememberForUndo(&me, "Learn one");
                     // The outcome is kept until the end: the grammar is sorted and the page
                     // redrawn even after a failure, so that the list matches whatever state the
                     // learning step left behind.
                     const bool ok = OTGrammar_learnOne(me.grammar(), input, output, settings, true, true);
                     OTGrammar_sort(me.grammar());
                     changed(me);
                     return ok;
                 }))
        .add("Learn one from partial output...", key('1'),
             dialog("Learn one from partial adult output", noHelp(),
                    label("", "Partial adult surface form (e.g. overt form):"), sentence("Partial output", ""),
                    settingsFields<Learning, Learning::Chewed>()),
             withSettings<Learning, Learning::Chewed>(
                 [](E &me, const std::string &partialOutput, const Learning &settings) {
                     Editor_rememberForUndo(&me, "Learn one from partial output");
                     // Follows the same order as "Learn one...": remember, learn, sort, redraw,
                     // and then report the outcome of the learning.
                     const bool ok = OTGrammar_learnOneFromPartialOutput(me.grammar(), partialOutput, settings, true);
                     OTGrammar_sort(me.grammar());
                     changed(me);
                     return ok;
                 }));
}

EditorMenus<OTGrammarEditor> grammarMenus() {
    return {"Noise",
            true,
            addGrammarLearning,
            "-- remove ot --",
            {{"OTGrammarEditor help", key('?'), "OTGrammarEditor"},
             {"OTGrammar help", {}, "OTGrammar"},
             {"OT learning tutorial", {}, "OT learning"}}};
}

// ---- OTMultiEditor ----

void addMultiLearning(const Menu<OTMultiEditor> &edit) {
    using E = OTMultiEditor;
    edit.add("Learn one...", key('1'),
             dialog("Learn one", help("OTGrammar: Learn one..."), settingsFields<Learning, Learning::MultiOneDatum>()),
             withSettings<Learning, Learning::MultiOneDatum>([](E &me, const Learning &settings) {
                 // Reads the text fields first, so that forms typed but not yet applied with the
                 // button take part in the learning step.
                 me.takeForms();
                 Editor_rememberForUndo(&me, "Learn one");
                 if (!OTMulti_learnOne(me.grammar(), me.form1, me.form2, settings))
                     return false;
                 return changed(me);
             }));
}

// The false leaves out the zero-noise row, so key 0 gets no evaluation in this editor.
EditorMenus<OTMultiEditor> multiMenus() {
    return {"Evaluation noise", false, addMultiLearning, "-- remove --", {{"OT learning tutorial", {}, "OT learning"}}};
}

}  // namespace

long OTGrammarEditor::selection() const {
    return selectionOf(*this);
}

void OTGrammarEditor::buildMenus() {
    HyperPage::buildMenus();
    // Built at the first call and shared by later editors of this class. That works because the
    // actions receive their editor as an argument and capture none.
    static const EditorRows<OTGrammarEditor> rows = rowsOf(grammarMenus());
    rows.install(*this);
}

void OTGrammarEditor::draw() {
    const OTGrammar &me = grammar();
    drawConstraintList(*this);
    Graphics &g = pageGraphics(*this);
    // The constraint list above needs the at sign as link mark-up, but in tableau texts it must
    // count as an ordinary character. It is switched back on below for whatever is drawn next.
    Graphics_setAtSignIsLink(g, false);
    for (long itab = 1; itab <= me.numberOfTableaus; itab++) {
        const OTGrammarTableau &tableau = me.tableaus[itab];
        // The picture is two rows of 0.25 taller than its candidates need: 3 candidates give (3 +
        // 2) * 0.25 = 1.25.
        HyperPage_picture(this, 20.0, static_cast<double>(tableau.numberOfCandidates + 2) * 0.25,
                          [&me, &tableau](Graphics &picture) { OTGrammar_drawTableau(me, picture, tableau.input); });
    }
    Graphics_setAtSignIsLink(g, true);
}

int OTGrammarEditor::goToPage(const std::string &title) {
    selectLinkedConstraint(*this, title);
    return 0;
}

long OTMultiEditor::selection() const {
    return selectionOf(*this);
}

void OTMultiEditor::takeForms() {
    // The fields are null until buildContents() has made them; until then the forms keep their
    // values.
    if (form1Text)
        form1 = GuiText_getString(form1Text);
    if (form2Text)
        form2 = GuiText_getString(form2Text);
}

void OTMultiEditor::buildMenus() {
    HyperPage::buildMenus();
    static const EditorRows<OTMultiEditor> rows = rowsOf(multiMenus());
    rows.install(*this);
}

void OTMultiEditor::buildContents() {
    HyperPage::buildContents();
    const int y = GuiLook_getMenuBarHeight() + 4, height = GuiLook_getPushButtonHeight();
    // In this member function dialog is the window's widget, which hides the dialog() function
    // that the menu rows use.
    GuiWidget *button = GuiWidget_createPushButton(dialog, "Partial forms:");
    GuiWidget_place(button, {.x = 4, .y = y, .width = 120, .height = height});
    GuiWidget_manage(button);
    GuiDialog_setDefaultButton(dialog, button);
    form1Text = GuiText_create(dialog, "form1");
    // The widgets stand 2 apart: the button ends at 4 + 120 = 124, this field runs from 126 to
    // 276, and the second starts at 278.
    GuiWidget_place(form1Text, {.x = 126, .y = y, .width = 150, .height = height});
    GuiWidget_manage(form1Text);
    form2Text = GuiText_create(dialog, "form2");
    GuiWidget_place(form2Text, {.x = 278, .y = y, .width = 150, .height = height});
    GuiWidget_manage(form2Text);
    // Shared by the button and both text fields. It only redraws and tells no one else, since new
    // forms change the view and not the grammar.
    auto apply = [this] {
        takeForms();
        HyperPage_clear(this);
    };
    GuiWidget_setActivateCallback(button, apply);
    GuiWidget_setActivateCallback(form1Text, apply);
    GuiWidget_setActivateCallback(form2Text, apply);
}

void OTMultiEditor::draw() {
    const OTMulti &me = grammar();
    drawConstraintList(*this);
    // As tall as the rows that the tableau shows: the candidates that hold either form.
    long numberOfRows = 0;
    for (long icand = 1; icand <= me.numberOfCandidates; icand++) {
        const std::string_view text = me.textOf(icand);
        // An empty form has to be excluded explicitly, because find() reports an empty string as
        // present in any text. With form1 "ab" and form2 empty, just the candidates containing
        // "ab" count; with both empty, all of them do.
        const bool shown = (form1.empty() && form2.empty()) ||
                           (!form1.empty() && text.find(form1) != std::string_view::npos) ||
                           (!form2.empty() && text.find(form2) != std::string_view::npos);
        numberOfRows += shown;
    }
    Graphics &g = pageGraphics(*this);
    Graphics_setAtSignIsLink(g, false);
    // Four shown rows give 0.5 + 0.25 * 4 = 1.5. The count above has to follow the same choice of
    // candidates as the tableau, or the height won't fit.
    HyperPage_picture(this, 20.0, 0.5 + 0.25 * static_cast<double>(numberOfRows),
                      [this, &me](Graphics &picture) { OTMulti_drawTableau(me, picture, form1, form2); });
    Graphics_setAtSignIsLink(g, true);
}

int OTMultiEditor::goToPage(const std::string &title) {
    selectLinkedConstraint(*this, title);
    return 0;
}

OTGrammarEditor *OTGrammarEditor_create(GuiWidget *parent, std::string_view title, OTGrammar &grammar) {
    // grammar() casts the window's data back without a check, so the object passed here must be of
    // exactly the kind that this editor expects.
    OTGrammarEditor *me = HyperPage_openWindow(Thing_new<OTGrammarEditor>(), parent, title, &grammar);
    if (!me)
        return Melder_errorNull("OTGrammarEditor not created.");
    return me;
}

OTMultiEditor *OTMultiEditor_create(GuiWidget *parent, std::string_view title, OTMulti &grammar) {
    OTMultiEditor *me = HyperPage_openWindow(Thing_new<OTMultiEditor>(), parent, title, &grammar);
    if (!me)
        return Melder_errorNull("OTMultiEditor not created.");
    return me;
}
