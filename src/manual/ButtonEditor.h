#pragma once

// The button editor: every fixed menu command or action command as one line, with its state (shown, hidden, added or
// removed) as a link that toggles it, and its title as a link that runs it.

#include "manual/HyperPage.h"

extern const ClassRecord classButtonEditor;

struct ButtonEditor : HyperPage {
    THING_CLASS(ButtonEditor)

    /// Which list: 1 the commands of the Objects window, 2 of the Picture window, 3 of the editors, 4 the actions whose
    /// first class sorts before "N", 5 the other actions.
    int show = 1;
    std::array<GuiWidget *, 5> buttons{};

    void draw() override;
    int goToPage(const std::string &link) override;
    bool hasScriptMenu() const override { return false; }
    void buildMenus() override;
    void buildContents() override;
};

/// Null with a message.
[[nodiscard]] ButtonEditor *ButtonEditor_create(GuiWidget *parent);
/// The button editor that is open, raised, or else a new one; null with a message.
[[nodiscard]] ButtonEditor *ButtonEditor_open(GuiWidget *parent);
/// Shows list 1 to 5.
void ButtonEditor_which(ButtonEditor *me, int show);
/// The state shown for an entry: "shown", "hidden", "HIDDEN", "SHOWN", "ADDED", "REMOVED" or "START-UP".
const char *ButtonEditor_status(bool hidden, bool changedByUser, bool hasSequenceNumber, bool isScript);
/// The marked-up line of the menu command or action of that number.
std::string ButtonEditor_menuCommandLine(long position);
std::string ButtonEditor_actionLine(long position);
