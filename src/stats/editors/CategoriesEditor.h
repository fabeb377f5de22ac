#pragma once

// A window for editing a Categories item by item: insert, insert at the end, replace, remove, and move the selected
// block up or down, with undo and redo of the last 100 edits. Its edits are told to the other editors of the same
// Categories; a change from elsewhere (a command, another editor) makes it show the data afresh and forget its
// history, whose positions would no longer hold.

#include "gui/Editor.h"
#include "stats/classification/Categories.h"
#include "stats/editors/CommandHistory.h"

#include <string_view>
#include <vector>

extern const ClassRecord classCategoriesEditor;

struct CategoriesEditor : Editor {
    THING_CLASS(CategoriesEditor)
    static constexpr long historyCapacity = 100;
    static constexpr const char *placeholder = "(empty)";  ///< the item that an empty Categories shows

    CommandHistory history{historyCapacity};
    long position = 0;  ///< the first selected position at the last update of the buttons
    /// Whether the data's only item is the placeholder that the editor put there, rather than the user.
    bool holdsPlaceholder = false;
    GuiWidget *list = nullptr, *text = nullptr, *status = nullptr;
    GuiWidget *undoButton_ = nullptr, *redoButton = nullptr, *removeButton = nullptr, *insertButton = nullptr,
              *insertAtEndButton = nullptr, *replaceButton = nullptr, *moveUpButton = nullptr,
              *moveDownButton = nullptr;

    Categories &categories() const { return static_cast<Categories &>(*data); }

    bool hasEditMenu() const override { return false; }
    bool hasScriptMenu() const override { return false; }
    void buildMenus() override;
    void buildContents() override;
    /// The data changed elsewhere: the whole list afresh, and no history.
    void dataChanged() override;

    // What the buttons do; each edit is carried out, kept in the history and told to the other editors.
    void insert();
    void insertAtEnd();
    void replace();
    void remove();
    void moveUp();
    void moveDown();
    void undo();
    void redo();

    /// Shows items from..to afresh (0, 0: all; out of range: the last) with the given positions selected; an empty
    /// Categories first gets the placeholder.
    void updateList(long from, long to, const std::vector<long> &select);
    /// Which buttons work for the selection, the labels of Undo and Redo, and the count of selected items out of view.
    void updateWidgets();
    /// The selected positions, ascending.
    std::vector<long> selection() const;
    /// The placeholder goes before the items that an undo brings back.
    void dropPlaceholder();
};

/// An editor at x 20, y 40 of 600 by 600 pixels; null with a message when the window cannot be made.
[[nodiscard]] CategoriesEditor *CategoriesEditor_create(GuiWidget *parent, std::string_view title,
                                                        Categories &categories);
