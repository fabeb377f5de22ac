#pragma once

// The text widget: a field of a dialog, or the scrolled text of an editor. A text is bytes with LF line ends; the
// screen shows each valid UTF-8 sequence as its character and any other byte as Latin-1, and what the user types
// comes back as UTF-8. Positions are byte offsets into the text that `GuiText_getString` returns (0 is before the
// first byte; a line end counts one), for every caller. There is no limit on the length.
//
// Every change of the text, by the user or through `GuiText_setString`, `GuiText_replace` and the clipboard calls,
// calls the value-changed list at once; callers that set a text themselves and do not count that as an edit reset
// their own state afterwards.

#include "gui/GuiWidget.h"

#include <optional>
#include <string>
#include <string_view>

/// A text of one line's height (102 by 17 at 2, 2; 3000 by 30000 inside a scrolled window) in the font of the
/// controls, editable, unmanaged. It becomes its shell's focus text when the shell has none yet.
GuiWidget *GuiText_create(GuiWidget *parent, std::string_view name);
/// A text in a fixed-width font with its own scroll bars, attached to all four sides of the form, `topOffset` pixels
/// from its top; unmanaged.
GuiWidget *GuiText_createScrolled(GuiWidget *form, std::string_view name, int topOffset);

/// The whole text, with LF line ends.
std::string GuiText_getString(GuiWidget *me);
/// Replaces the whole text.
void GuiText_setString(GuiWidget *me, std::string_view text);
/// Replaces the bytes `from` up to `to` (clipped to the text) by `text`.
void GuiText_replace(GuiWidget *me, long from, long to, std::string_view text);
/// Adds `text` at the end, at a cost that does not grow with the length of what is there.
void GuiText_append(GuiWidget *me, std::string_view text);
/// The length in bytes of the text.
long GuiText_getLength(GuiWidget *me);

/// The selection's ends (either pointer may be null); true when something is selected (left < right).
bool GuiText_getSelectionPosition(GuiWidget *me, long *left, long *right);
/// The left end of the selection, which is the caret when nothing is selected.
long GuiText_getInsertionPosition(GuiWidget *me);
/// The selected bytes, or nothing when the selection is empty.
std::optional<std::string> GuiText_getSelection(GuiWidget *me);
void GuiText_setSelection(GuiWidget *me, long from, long to);
/// An empty selection at the position.
void GuiText_setInsertionPosition(GuiWidget *me, long position);
/// Scrolls the caret into view.
void GuiText_scrollToCaret(GuiWidget *me);

/// When the text is editable and has a selection: moves it to the clipboard and returns true; else false.
bool GuiText_cut(GuiWidget *me);
/// When there is a selection: copies it to the clipboard and returns true; else false.
bool GuiText_copy(GuiWidget *me);
/// When the text is editable: puts the clipboard's text in place of the selection and returns true; else false.
bool GuiText_paste(GuiWidget *me);
/// When the text is editable and has a selection: removes it and returns true; else false.
bool GuiText_erase(GuiWidget *me);
/// Undoes or redoes the latest typing, as the text's own Ctrl-Z and Ctrl-Y do; setting the whole text clears what
/// can be undone.
void GuiText_undo(GuiWidget *me);
void GuiText_redo(GuiWidget *me);
/// Whether the text's own undo (or redo) has a step to take; false for a widget that is no text.
bool GuiText_canUndo(GuiWidget *me, bool redo);

/// Gives the keyboard focus to the text, unless it is null, has the focus already, or is unmanaged.
void GuiText_restoreFocus(GuiWidget *me);
/// The text that has the keyboard focus, or null.
GuiWidget *GuiText_getFocusedText();

/// Forgets a text that is being destroyed as the focused one (for the layer's destroy).
void GuiText_forget(GuiWidget *me);
/// Makes a text's native part (for the creation calls of the layer).
void GuiText_createNative(GuiWidget *me);
/// Whether lines wrap at the right edge, for XmNwordWrap.
void GuiText_setWordWrap(GuiWidget *me, bool wrap);
