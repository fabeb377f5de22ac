#pragma once

// The text editors, and what they do with their text: which lines a selection covers, where a line lies, and how the
// Info window follows the Info text. Positions are byte offsets into the text with LF line ends, as the text widget
// gives them.

#include "gui/Editor.h"
#include "gui/GuiWidget.h"
#include "gui/UiFile.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// The first and last line (counting from 1) that the selection `left` to `right` touches; with an empty selection
/// (left = right) the line of the caret, twice. Ends beyond the text count as its end.
std::pair<long, long> TextEditor_selectedLines(std::string_view text, long left, long right);
/// What "Where am I?" says of that selection: "The cursor is on line 2.", "The selection is on line 2." or
/// "The selection runs from line 1 to line 2.".
std::string TextEditor_whereAmI(std::string_view text, long left, long right);
/// The bytes of line `line` (from 1), with its LF when it has one, as the first and the end position; for a line
/// beyond the last (or below 1), the end of the text twice.
std::pair<long, long> TextEditor_lineExtent(std::string_view text, long line);

/// What an Info window knows of the text it shows.
struct InfoWindowText {
    /// The number of bytes of the Info text that the window holds unchanged; -1 after the user edited it.
    long shown = 0;
};
/// Shows the Info text `info` in the text widget, of which the first `unchanged` bytes are as last shown: adds only
/// what is new when the window holds exactly those bytes, else replaces the whole text. Leaves `state` describing the
/// new window text. The cost grows with what is new, not with what is there.
void InfoWindowText_show(InfoWindowText &state, GuiWidget *text, const std::string &info, size_t unchanged);

// The editor window for plain text: a scrolled text with File, Edit and Search menus. A file-based editor (the script
// editor) opens, saves and re-saves a text file and asks before it throws away unsaved changes; one that is not (the
// Info window) has Clear in place of New and Open and closes without asking. Never made alone: subclasses say which
// kind they are, and each `create` hands its new editor to `TextEditor_openWindow`.

extern const ClassRecord classTextEditor;

struct TextEditor : Editor {
    THING_CLASS(TextEditor)

    MelderFile file;              ///< the document's file; valid when the editor has a name (the file's path)
    GuiWidget *text = nullptr;    ///< the scrolled text
    Owned<UiInfile> openDialog;   ///< made on first use
    Owned<UiOutfile> saveDialog;  ///< made on first use
    bool dirty = false;           ///< changed since it was last opened, saved, set or cleared
    int fontSize = 12;            ///< points
    /// The questions before New, Open and Close throw away unsaved text; made on first use, under the window, and
    /// destroyed with it.
    GuiWidget *dirtyNewDialog = nullptr, *dirtyOpenDialog = nullptr, *dirtyCloseDialog = nullptr;

    ~TextEditor() override;

    /// Whether the editor edits a file (titles, menus and closing differ).
    virtual bool fileBased() const { return true; }
    /// What File > Clear does in an editor that is not file-based.
    virtual void clear() {}

    /// A file-based editor's title: File “path” and " (modified)" when dirty, or "(untitled)" / "(untitled,
    /// modified)" without a name; others keep the base class's title.
    void notifyNameChanged() override;
    /// Closes at once unless the editor is file-based and dirty; then asks first.
    void closeWindow() override;
    void buildMenus() override;
    void buildContents() override;
    /// What the text reports of every change: the document becomes dirty unless the editor made the change itself.
    void textChanged();
    /// Replaces the whole text without counting it as an edit.
    void setTextSilently(std::string_view newText);

protected:
    bool settingText_ = false;  ///< true while the editor itself changes the text
    /// Called after every change of the text that the user made.
    virtual void userChangedText() {}
};

/// Registers the font size that new text editors take ("TextEditor.fontSize", 12 points by default).
void TextEditor_prefs();
/// Makes the window of a new text editor (600 by 400, placed by the base class, no title, no data) and hands the
/// editor to it, as `Editor_openWindow` does; null with a message when that fails. With an initial text, the text
/// shows it, the document is clean and untitled.
[[nodiscard]] TextEditor *TextEditor_openWindow(Owned<TextEditor> editor, GuiWidget *parent,
                                                std::optional<std::string_view> initialText);
/// The same, typed: the editor of the class that was made.
template <std::derived_from<TextEditor> T>
[[nodiscard]] T *TextEditor_openWindow(Owned<T> editor, GuiWidget *parent,
                                       std::optional<std::string_view> initialText) {
    return static_cast<T *>(TextEditor_openWindow(Owned<TextEditor>(std::move(editor)), parent, initialText));
}
/// Shows the dialog of "Open..." without asking about unsaved changes.
void TextEditor_showOpen(TextEditor *me);
/// Reads the file into the text; the document becomes clean and takes the file's path as its name. False with the
/// message of the reading, document unchanged, when the file cannot be read.
[[nodiscard]] bool TextEditor_open(TextEditor *me, const MelderFile &file);
/// Empties the text; the document becomes clean and, when file-based, untitled.
void TextEditor_new(TextEditor *me);
/// Writes the text (LF line ends) safely to the file, replacing it; the document becomes clean and, when file-based,
/// takes the file's path as its name. False with the message of the writing, document unchanged, when it fails.
[[nodiscard]] bool TextEditor_save(TextEditor *me, const MelderFile &file);
/// Selects line `line` (from 1) with its line end and scrolls it into view; beyond the last line, puts the caret at
/// the end of the text.
void TextEditor_selectLine(TextEditor *me, long line);
