/*
 * Edits plain text in a window, with or without a file of its own; fileBased() chooses the menus,
 * the title and whether closing asks about changes. Changes reported by the text widget go to
 * textChanged, which sets dirty unless the program itself is setting the text. New, Open and Close
 * on changed text put up a question, whose answer leads on to the action through goOn. Opening,
 * saving and renewing clear dirty before the title is refreshed. The line helpers work on byte
 * offsets and on lines counted from 1.
 */
#include "gui/TextEditor.h"
#include "gui/EditorRows.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiLook.h"
#include "gui/GuiText.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Info.h"
#include "sys/melder/Resources.h"
#include "sys/text/Longchar.h"

#include <algorithm>

std::pair<long, long> TextEditor_selectedLines(std::string_view text, long left, long right) {
    const long length = long(text.size());
    left = std::clamp(left, 0L, length);
    right = std::clamp(right, left, length);
    const long first = 1 + long(std::count(text.begin(), text.begin() + left, '\n'));
    if (right == left)
        return {first, first};
    const long last = first + long(std::count(text.begin() + left, text.begin() + right, '\n'));
    return {first, last};
}

std::string TextEditor_whereAmI(std::string_view text, long left, long right) {
    const auto [first, last] = TextEditor_selectedLines(text, left, right);
    // Compares the clamped ends, so a range that lies wholly past the end of the text counts as a
    // cursor.
    if (std::clamp(left, 0L, long(text.size())) >= std::clamp(right, 0L, long(text.size())))
        return Melder_format("The cursor is on line {}.", first);
    if (first == last)
        return Melder_format("The selection is on line {}.", first);
    return Melder_format("The selection runs from line {} to line {}.", first, last);
}

std::pair<long, long> TextEditor_lineExtent(std::string_view text, long line) {
    const long length = long(text.size());
    if (line < 1)
        return {length, length};
    size_t start = 0;
    for (long i = 1; i < line; ++i) {
        const size_t lineEnd = text.find('\n', start);
        if (lineEnd == std::string_view::npos)
            return {length, length};
        start = lineEnd + 1;
    }
    const size_t lineEnd = text.find('\n', start);
    const long end = lineEnd == std::string_view::npos ? length : long(lineEnd) + 1;
    return {long(start), end};
}

// Appends only when the window holds exactly the unchanged part: with 5 bytes shown, 5 unchanged
// and 8 in all, the last 3 are added. Any other count, or -1 after an edit by the user, replaces
// the whole text.
void InfoWindowText_show(InfoWindowText &state, GuiWidget *text, const std::string &info, size_t unchanged) {
    // Keeps substr below within the text, as it throws for a start past the end.
    unchanged = std::min(unchanged, info.size());
    if (state.shown >= 0 && size_t(state.shown) == unchanged)
        GuiText_append(text, std::string_view(info).substr(unchanged));
    else
        GuiText_setString(text, info);
    state.shown = long(info.size());
}

constinit const ClassRecord classTextEditor = ClassRecord::of<TextEditor, Editor>();

namespace {

// The order matters: ask uses the values as indexes into its names and verbs.
enum class Afterwards { newDocument, open, close };

// Both answers call this last, since closing forgets the editor.
void goOn(TextEditor *me, Afterwards afterwards) {
    switch (afterwards) {
    case Afterwards::newDocument: TextEditor_new(me); break;
    case Afterwards::open: TextEditor_showOpen(me); break;
    case Afterwards::close: Editor_forget(me); break;
    }
}

bool saveChosenFile(const UiSender &sender, void *closure) {
    return TextEditor_save(static_cast<TextEditor *>(closure), UiFile_getFile(*static_cast<UiFile *>(sender.dialog)));
}

bool openChosenFile(const UiSender &sender, void *closure) {
    return TextEditor_open(static_cast<TextEditor *>(closure), UiFile_getFile(*static_cast<UiFile *>(sender.dialog)));
}

void showSaveDialog(TextEditor *me) {
    if (!me->saveDialog)
        me->saveDialog = UiOutfile_create(me->shell, "Save", saveChosenFile, me, std::nullopt);
    const std::string proposed = !me->fileBased() ? std::string("info.txt")
                                 : me->name       ? MelderFile_name(me->file)
                                                  : std::string();
    (void)UiOutfile_show(*me->saveDialog, proposed);
}

// Returns the editor's own pointer by reference, so that ask can store a new dialog in it.
GuiWidget *&questionOf(TextEditor *me, Afterwards afterwards) {
    return afterwards == Afterwards::newDocument ? me->dirtyNewDialog
           : afterwards == Afterwards::open      ? me->dirtyOpenDialog
                                                 : me->dirtyCloseDialog;
}

/// The Save button of a question: saves to the own file and goes on, or asks for a file and stops there.
template <Afterwards afterwards>
void onSaveAnswer(GuiWidget *, void *closure, const GuiCallData *) {
    auto *me = static_cast<TextEditor *>(closure);
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    if (!me->name) {
        showSaveDialog(me);
        return;
    }
    if (!TextEditor_save(me, me->file)) {
        // A callback has no caller to report to, so the message is shown here; the text stays
        // dirty and the action is dropped.
        Melder_flushError();
        return;
    }
    goOn(me, afterwards);
}

/// The Discard button of a question.
template <Afterwards afterwards>
void onDiscardAnswer(GuiWidget *, void *closure, const GuiCallData *) {
    auto *me = static_cast<TextEditor *>(closure);
    if (me->isForgotten())
        return;
    EditorScope scope(*me);
    GuiWidget_unmanage(questionOf(me, afterwards));
    goOn(me, afterwards);
}

// A template because the callbacks receive only the editor as closure: the action to go on with is
// fixed in the callback function itself.
template <Afterwards afterwards>
void ask(TextEditor *me) {
    GuiWidget *&question = questionOf(me, afterwards);
    if (!question) {
        static constexpr const char *names[] = {"dirtyNewDialog", "dirtyOpenDialog", "dirtyCloseDialog"};
        static constexpr const char *verbs[] = {"New", "Open", "Close"};
        const int which = int(afterwards);
        question = GuiWidget_createMessageDialog(me->shell, names[which]);
        XtVaSetValues(question, {{XmNdialogStyle, 2},
                                 {XmNautoUnmanage, 1},
                                 {XmNdialogType, 5},
                                 {XmNdialogTitle, "Text changed"},
                                 {XmNmessageString, "Save changes?"},
                                 {XmNokLabelString, std::string("Save & ") + verbs[which]},
                                 {XmNhelpLabelString, std::string("Discard & ") + verbs[which]}});
        XtAddCallback(question, XmNokCallback, onSaveAnswer<afterwards>, me);
        XtAddCallback(question, XmNhelpCallback, onDiscardAnswer<afterwards>, me);
    }
    GuiWidget_manage(question);
}

/// The window's form goes with the window; the questions, which are windows of their own, go with it.
void onFormDestroyed(GuiWidget *, void *closure, const GuiCallData *) {
    auto *me = static_cast<TextEditor *>(closure);
    // Runs from the form's destroy callback and again from the destructor; clearing the pointers
    // keeps a question from being destroyed twice.
    for (GuiWidget **question : {&me->dirtyNewDialog, &me->dirtyOpenDialog, &me->dirtyCloseDialog})
        if (*question)
            GuiWidget_destroy(*question), *question = nullptr;
}

void onTextChanged(GuiWidget *, void *closure, const GuiCallData *) {
    static_cast<TextEditor *>(closure)->textChanged();
}

void askBeforeNew(TextEditor &me) {
    if (me.fileBased() && me.dirty)
        ask<Afterwards::newDocument>(&me);
    else
        TextEditor_new(&me);
}
void askBeforeOpen(TextEditor &me) {
    if (me.dirty)
        ask<Afterwards::open>(&me);
    else
        TextEditor_showOpen(&me);
}
bool save(TextEditor &me) {
    if (me.name)
        return TextEditor_save(&me, me.file);
    // Without a name there is no file to write to yet. The dialog only opens here; the writing
    // happens in saveChosenFile after the user's choice, so true does not mean that anything was
    // saved.
    showSaveDialog(&me);
    return true;
}
bool open(TextEditor &me, const MelderFile &file) {
    return TextEditor_open(&me, file);
}
bool saveTo(TextEditor &me, const MelderFile &file) {
    return TextEditor_save(&me, file);
}
void whereAmI(TextEditor &me) {
    long left = 0, right = 0;
    (void)GuiText_getSelectionPosition(me.text, &left, &right);
    Melder_information("{}", TextEditor_whereAmI(GuiText_getString(me.text), left, right));
}
long lineOfSelection(TextEditor &me) {
    long left = 0, right = 0;
    (void)GuiText_getSelectionPosition(me.text, &left, &right);
    return TextEditor_selectedLines(GuiText_getString(me.text), left, right).first;
}

using namespace commands;
using Me = TextEditor;

/// The menus of a file-based editor (`file`), or of one that is not.
EditorRows<Me> makeRows(bool file) {
    // Shortcuts move with the kind: Ctrl-N is New or Clear, and Ctrl-S is Save, or Save as...
    // where there is no Save.
    EditorRows<Me> rows;
    const EditorRows<Me>::Menu fileMenu = rows.menu("File");
    if (file)
        fileMenu.add("New", key('N'), askBeforeNew).add("Open...", key('O'), fileArgument(askBeforeOpen, open));
    else
        fileMenu.add("Clear", key('N'), [](Me &me) { me.clear(); });
    fileMenu.separator("-- save --");
    if (file)
        fileMenu.add("Save", key('S'), save);
    fileMenu.add("Save as...", file ? MenuFlags{} : key('S'), fileArgument([](Me &me) { showSaveDialog(&me); }, saveTo))
        .separator("-- close --");

    // With nothing selected, cutting, copying and erasing do nothing.
    rows.menu("Edit")
        .add("Undo", key('Z'), [](Me &me) { GuiText_undo(me.text); })
        .add("Redo", key('Y'), [](Me &me) { GuiText_redo(me.text); })
        .separator("-- cut copy paste --")
        .add("Cut", key('X'), [](Me &me) { (void)GuiText_cut(me.text); })
        .add("Copy", key('C'), [](Me &me) { (void)GuiText_copy(me.text); })
        .add("Paste", key('V'), [](Me &me) { (void)GuiText_paste(me.text); })
        .add("Erase", {}, [](Me &me) { (void)GuiText_erase(me.text); });

    const EditorRows<Me>::Menu search = rows.menu("Search");
    if (file)
        search.add("Where am I?", {}, whereAmI);
    search.add("Go to line...", key('L'), dialog("Go to line", noHelp(), natural("Line", "1")),
               prefill([](Me &me) { return std::tuple(lineOfSelection(me)); }),
               [](Me &me, long line) { TextEditor_selectLine(&me, line); });
    return rows;
}

}  // namespace

TextEditor::~TextEditor() {
    // For an editor deleted while its window still stands: without this, the base class would
    // destroy the form and its callback would run on a TextEditor part that is already gone.
    if (dialog && !isForgotten())
        dialog->destroy = {};  // the questions go now; the window goes in the base class
    onFormDestroyed(nullptr, this, nullptr);
}

void TextEditor::notifyNameChanged() {
    if (!fileBased())
        return Editor::notifyNameChanged();
    if (!shell)
        return;
    const std::string title = name
                                  ? Longchar_nativize(Melder_format("File \\\"l{}\\\"r{}", MelderFile_messageName(file),
                                                                    dirty ? " (modified)" : ""))
                                  : std::string(dirty ? "(untitled, modified)" : "(untitled)");
    XtVaSetValues(shell, {{XmNtitle, title}, {XmNiconName, title}});
}

void TextEditor::closeWindow() {
    // An editor that is not file-based closes without a question, even when dirty.
    if (!fileBased() || !dirty)
        return Editor_forget(this);
    ask<Afterwards::close>(this);
}

void TextEditor::buildMenus() {
    Editor::buildMenus();
    // Both tables are built once, when the first editor of either kind builds its menus, and then
    // shared; hence the commands take the editor as a parameter.
    static const EditorRows<Me> fileRows = makeRows(true), otherRows = makeRows(false);
    (fileBased() ? fileRows : otherRows).install(*this);
}

void TextEditor::buildContents() {
    text = GuiText_createScrolled(dialog, "text", GuiLook_getMenuBarHeight());
    XtAddCallback(text, XmNvalueChangedCallback, onTextChanged, this);
    XtAddCallback(dialog, XmNdestroyCallback, onFormDestroyed, this);
    GuiWidget_manage(text);
}

void TextEditor::textChanged() {
    if (settingText_)
        return;
    // Only the first edit since dirty was cleared changes the title; userChangedText hears of the
    // later ones too.
    if (!dirty) {
        dirty = true;
        notifyNameChanged();
    }
    userChangedText();
}

void TextEditor::setTextSilently(std::string_view newText) {
    settingText_ = true;
    GuiText_setString(text, newText);
    settingText_ = false;
}

namespace {
int thePreferredFontSize = 12;
}

void TextEditor_prefs() {
    Resources_addInt("TextEditor.fontSize", thePreferredFontSize);
}

TextEditor *TextEditor_openWindow(Owned<TextEditor> editor, GuiWidget *parent,
                                  std::optional<std::string_view> initialText) {
    TextEditor *me = Editor_openWindow(std::move(editor), parent, 0, 0, 600, 400, "", nullptr);
    if (!me)
        return nullptr;
    me->fontSize = thePreferredFontSize;
    // Null leaves the widget's text untouched, whereas an empty string sets it to empty.
    if (initialText)
        me->setTextSilently(*initialText);
    me->dirty = false;
    Thing_setName(*me, std::nullopt);  // untitled
    return me;
}

void TextEditor_showOpen(TextEditor *me) {
    if (!me->openDialog)
        me->openDialog = UiInfile_create(me->shell, "Open", openChosenFile, me, std::nullopt);
    UiInfile_show(*me->openDialog);
}

bool TextEditor_open(TextEditor *me, const MelderFile &file) {
    // Read before anything changes: when this fails, the old text, file and dirty state remain.
    std::optional<std::string> contents = MelderFile_readText(file);
    if (!contents)
        return false;
    me->setTextSilently(*contents);
    me->dirty = false;
    me->file = file;
    Thing_setName(*me, file.path);
    return true;
}

void TextEditor_new(TextEditor *me) {
    me->setTextSilently({});
    me->dirty = false;
    if (me->fileBased())
        Thing_setName(*me, std::nullopt);
    // Comes after dirty is cleared, as the title of a file-based editor depends on it.
    me->notifyNameChanged();
}

bool TextEditor_save(TextEditor *me, const MelderFile &file) {
    if (!MelderFile_writeText(file, GuiText_getString(me->text)))
        return false;
    // Reached only after the text was written; a failed write leaves dirty and the editor's file
    // as they were.
    me->dirty = false;
    me->file = file;
    // An editor that is not file-based keeps its own name, so saving the Info text does not rename
    // its window.
    if (me->fileBased())
        Thing_setName(*me, file.path);
    me->notifyNameChanged();
    return true;
}

void TextEditor_selectLine(TextEditor *me, long line) {
    const auto [from, to] = TextEditor_lineExtent(GuiText_getString(me->text), line);
    // Selects the line with its newline; a line past the end puts the cursor at the end of the
    // text.
    GuiText_setSelection(me->text, from, to);
    GuiText_scrollToCaret(me->text);
}
