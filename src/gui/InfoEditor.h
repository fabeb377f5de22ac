#pragma once

// The Info window: the text editor in which the Info text shows. The program has at most one; the first Info output
// makes it, and the next output after the user closed it makes a new one. The Info text itself lives on without the
// window, so that closing loses nothing.

#include "gui/TextEditor.h"

extern const ClassRecord classInfoEditor;

struct InfoEditor : TextEditor {
    THING_CLASS(InfoEditor)

    InfoWindowText shown;  ///< how much of the Info text the window holds unchanged

    ~InfoEditor() override;
    bool hasScriptMenu() const override { return false; }
    bool fileBased() const override { return false; }
    /// Empties the Info text, which also empties the window.
    void clear() override;
    /// Shows the Info text, of which the first `unchanged` bytes are as last shown, without counting it as an edit.
    void show(const std::string &info, size_t unchanged);

protected:
    void userChangedText() override;
};

/// The information procedure: makes the Info window "Lirbo: Info" when there is none, lets it show `text` (adding
/// only what follows its first `unchanged` bytes when the window holds them as they were), and raises it at the next
/// idle moment, once however many outputs came meanwhile. Returns the window, or null (with the message shown) when
/// it cannot be made.
InfoEditor *InfoEditor_showText(const std::string &text, size_t unchanged);
/// The Info window, or null when there is none (also from the moment it was closed).
InfoEditor *InfoEditor_get();
