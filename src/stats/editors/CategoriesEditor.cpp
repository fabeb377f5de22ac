/*
 * Lets the user edit a list of category texts, with undo and redo. A button handler reads the
 * selection and the text field, builds a command and gives it to perform, which executes it,
 * stores it in the history, broadcasts the change and refreshes the widgets. The commands change
 * the Categories first and then call updateList, which brings the list widget into line with them.
 * Commands refer to items by position, so they are only valid when undone and redone in history
 * order. A list that would become empty gets a placeholder item, tracked by holdsPlaceholder.
 */
#include "stats/editors/CategoriesEditor.h"

#include "gui/EditorRows.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiLook.h"
#include "gui/GuiText.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <utility>

constinit const ClassRecord classCategoriesEditor = ClassRecord::of<CategoriesEditor, Editor>();

namespace {

constexpr int visibleItems = 20;
constexpr size_t maximumShownLength = 100, maximumNameLength = 40;

Owned<Thing> newItem(const std::string &text) {
    return SimpleString_create(text);
}

// Commands insert copies and keep their own item, so that the same command can be carried out
// again after an undo.
Owned<Thing> copyOfItem(const Categories &items, long i) {
    return newItem(items.text(i));
}

/// The items 1..n of a block of positions, for the selection after an edit.
std::vector<long> range(long first, long last) {
    std::vector<long> positions;
    for (long i = first; i <= last; i++)
        positions.push_back(i);
    return positions;
}

/// Moves the item at `from` to position `to`; the items in between shift by one.
void moveItem(Categories &me, long from, long to) {
    // `to` is the position after the item has been taken out. Moving 2 to 4 in A B C D E gives A C
    // D E and then A C D B E.
    Owned<Thing> item = Collection_detachItem(me, from);
    Ordered_addItemPos(me, std::move(item), to);
}

/// An edit of the editor's Categories, which shows its effect in the editor's list.
struct CategoriesEditorCommand : UndoableCommand {
    CategoriesEditorCommand(std::string name, CategoriesEditor &editor, std::vector<long> selection)
        : UndoableCommand(std::move(name)), editor(editor), selection(std::move(selection)) {}
    Categories &data() const { return editor.categories(); }
    // first and last need a non-empty selection; the handlers return early when there is none.
    long first() const { return selection.front(); }
    long last() const { return selection.back(); }
    long count() const { return static_cast<long>(selection.size()); }

    CategoriesEditor &editor;
    std::vector<long> selection;                    ///< the positions involved, ascending
    Owned<Categories> items = Categories_create();  ///< the new text, or the items removed or replaced
};

struct Insert : CategoriesEditorCommand {
    Insert(CategoriesEditor &editor, const std::string &text, long position)
        : CategoriesEditorCommand("Insert", editor, {position}) {
        OrderedOfString_append(*items, text);
    }
    bool execute() override {
        editor.holdsPlaceholder = false;  // the user's item is there now, beside the placeholder
        // The item that stood at this position, and those below it, move down by one. The position
        // may also be one past the end, which appends.
        Ordered_addItemPos(data(), copyOfItem(*items, 1), first());
        // All rows from the insertion on have a new number or text, so the refresh runs to the end
        // of the data.
        editor.updateList(first(), data().size(), {first()});
        return true;
    }
    bool undo() override {
        Collection_removeItem(data(), first());
        // If the removed item was the last one, first() now lies one past the end; updateList
        // limits the range to the data and does not select that position.
        editor.updateList(first(), data().size(), {first()});
        return true;
    }
};

struct Remove : CategoriesEditorCommand {
    using CategoriesEditorCommand::CategoriesEditorCommand;
    bool execute() override {
        // Working from the last position to the first keeps the remaining positions valid. Each
        // item is put in front of the ones kept earlier, so they end up in ascending order:
        // removing 2 and 4 from A B C D keeps B, D.
        for (long k = count(); k >= 1; k--)
            Ordered_addItemPos(*items, Collection_detachItem(data(), selection[static_cast<size_t>(k - 1)]), 1);
        // When everything has been removed, this call also puts the placeholder into the data.
        editor.updateList(first(), data().size(), {});
        return true;
    }
    bool undo() override {
        // The placeholder must go before the items return, or it would stay behind them as an
        // extra category.
        editor.dropPlaceholder();
        // Ascending order makes each position right again at its turn: with A C left, B goes back
        // to 2 and only then D to 4.
        for (long k = 1; k <= count(); k++)
            Ordered_addItemPos(data(), copyOfItem(*items, k), selection[static_cast<size_t>(k - 1)]);
        editor.updateList(first(), data().size(), selection);
        return true;
    }
};

struct Replace : CategoriesEditorCommand {
    Replace(CategoriesEditor &editor, const std::string &text, std::vector<long> selection)
        : CategoriesEditorCommand("Replace", editor, std::move(selection)) {
        OrderedOfString_append(*items, text);
    }
    bool execute() override {
        editor.holdsPlaceholder = false;
        for (long k = count(); k >= 1; k--) {
            const long position = selection[static_cast<size_t>(k - 1)];
            // Slot 1 of items holds the new text, so the replaced items go in at 2. Through the
            // descending loop they end up in the order of the selection, the k-th at k + 1.
            Ordered_addItemPos(*items, Collection_detachItem(data(), position), 2);
            Ordered_addItemPos(data(), copyOfItem(*items, 1), position);
        }
        editor.updateList(first(), last(), selection);
        return true;
    }
    bool undo() override {
        // Removing and adding at the same position keeps the size constant, so the order of this
        // loop does not matter to the positions.
        for (long k = 1; k <= count(); k++) {
            const long position = selection[static_cast<size_t>(k - 1)];
            Collection_removeItem(data(), position);
            Ordered_addItemPos(data(), copyOfItem(*items, k + 1), position);
        }
        // The replaced items go back to the list of items that the command keeps, for a redo.
        while (items->size() > 1)
            Collection_removeItem(*items, items->size());
        // A replacement shifts nothing, so only the rows from the first to the last selected one
        // are refreshed.
        editor.updateList(first(), last(), selection);
        return true;
    }
};

/// The selected block (contiguous) changes place with the item just above it or just below it.
struct Move : CategoriesEditorCommand {
    Move(CategoriesEditor &editor, std::vector<long> selection, bool up)
        : CategoriesEditorCommand(up ? "Move up" : "Move down", editor, std::move(selection)), up(up) {}
    long neighbour() const { return up ? first() - 1 : last() + 1; }
    bool execute() override {
        // Only the neighbour is moved, to the far side of the block, which shifts the block by
        // one. With 3 and 4 selected, moving up takes item 2 to position 4 and selects 2 and 3;
        // moving down takes item 5 to position 3 and selects 4 and 5.
        moveItem(data(), neighbour(), up ? last() : first());
        editor.updateList(std::min(neighbour(), first()), std::max(neighbour(), last()),
                          up ? range(neighbour(), neighbour() + count() - 1) : range(first() + 1, neighbour()));
        return true;
    }
    bool undo() override {
        // The neighbour now stands at the far end of the block and returns from there, after which
        // the original selection is right again.
        moveItem(data(), up ? last() : first(), neighbour());
        editor.updateList(std::min(neighbour(), first()), std::max(neighbour(), last()), selection);
        return true;
    }
    bool up;
};

bool isContiguous(const std::vector<long> &positions) {
    // This relies on ascending positions without duplicates: 3, 4, 5 gives 5 - 3 + 1 = 3, equal to
    // the count, whereas 3, 5 gives 3 against a count of 2.
    return !positions.empty() && positions.back() - positions.front() + 1 == static_cast<long>(positions.size());
}

void addButton(CategoriesEditor &me, GuiWidget *&button, const char *title, int x, int y, int width,
               void (CategoriesEditor::*action)()) {
    const int M = GuiLook_getMenuBarHeight();
    button = GuiWidget_createPushButton(me.dialog, title);
    GuiWidget_place(button, {.x = x, .y = M + y, .width = width});
    // The callback keeps a reference to the editor and a pointer to the member function, so the
    // editor must exist as long as the button can be pressed.
    GuiWidget_setActivateCallback(button, [&me, action] {
        EditorScope scope(me);
        (me.*action)();
    });
    GuiWidget_manage(button);
}

GuiWidget *addLabel(GuiWidget *parent, const char *text, int x, int y, int width) {
    GuiWidget *label = GuiWidget_createLabel(parent, text);
    GuiWidget_place(label, {.x = x, .y = GuiLook_getMenuBarHeight() + y, .width = width});
    GuiWidget_manage(label);
    return label;
}

}  // namespace

void CategoriesEditor::buildMenus() {
    Editor::buildMenus();
    using namespace commands;
    // The rows are built once, at the first call, and then installed in each editor that is
    // opened.
    static const EditorRows<CategoriesEditor> rows = [] {
        EditorRows<CategoriesEditor> r;
        r.menu("Help").add("CategoriesEditor help", key('?'), manualPage("CategoriesEditor"));
        return r;
    }();
    rows.install(*this);
}

void CategoriesEditor::buildContents() {
    addLabel(dialog, "Positions:", 5, 43, 95);
    addLabel(dialog, "Values:", 100, 43, 90);
    list = GuiList_create(dialog, "list", true);
    GuiWidget_place(list, {.x = 5, .y = GuiLook_getMenuBarHeight() + 80, .width = 260, .height = 400});
    GuiList_setSelectionCallback(list, [this] {
        EditorScope scope(*this);
        updateWidgets();
    });
    // A double click on a row copies its full text to the text field, ready to be changed and used
    // by Replace.
    XtAddCallback(
        list, XmNdefaultActionCallback,
        [](GuiWidget *, void *closure, const GuiCallData *) {
            auto *me = static_cast<CategoriesEditor *>(closure);
            EditorScope scope(*me);
            // The remembered position can be out of range, for instance after items have been
            // removed, so it is checked before use.
            if (me->position >= 1 && me->position <= me->categories().size())
                GuiText_setString(me->text, me->categories().text(me->position));
        },
        this);
    GuiWidget_manage(list);
    addLabel(dialog, "Value:", 280, 43, 90);
    text = GuiText_create(dialog, "Text");
    GuiWidget_place(text, {.x = 370, .y = GuiLook_getMenuBarHeight() + 43, .width = 140});
    GuiText_setString(text, placeholder);
    GuiWidget_manage(text);
    addButton(*this, insertButton, "Insert", 280, 83, 90, &CategoriesEditor::insert);
    GuiDialog_setDefaultButton(dialog, insertButton);
    addButton(*this, replaceButton, "Replace", 380, 83, 90, &CategoriesEditor::replace);
    addButton(*this, insertAtEndButton, "Insert at end", 280, 123, 190, &CategoriesEditor::insertAtEnd);
    addButton(*this, undoButton_, "Undo", 280, 180, 190, &CategoriesEditor::undo);
    addButton(*this, redoButton, "Redo", 280, 220, 190, &CategoriesEditor::redo);
    addButton(*this, removeButton, "Remove", 280, 280, 190, &CategoriesEditor::remove);
    addButton(*this, moveUpButton, "Move selection up", 280, 320, 190, &CategoriesEditor::moveUp);
    addButton(*this, moveDownButton, "Move selection down", 280, 360, 190, &CategoriesEditor::moveDown);
    status = addLabel(dialog, "", 5, 490, 260);
}

void CategoriesEditor::dataChanged() {
    // The stored commands hold positions in the earlier contents, and undoing them on the new data
    // would hit the wrong items.
    history.clear();
    // The flag is cleared before updateList, which sets it again if the new data is empty.
    holdsPlaceholder = false;
    updateList(0, 0, {});
    updateWidgets();
}

std::vector<long> CategoriesEditor::selection() const {
    std::vector<long> positions;
    for (int position : GuiList_getSelectedPositions(list))
        positions.push_back(position);
    return positions;
}

void CategoriesEditor::dropPlaceholder() {
    // The flag, rather than the text, decides here, so an item that the user typed with the same
    // text is kept.
    if (holdsPlaceholder && categories().size() == 1) {
        Collection_removeItem(categories(), 1);
        holdsPlaceholder = false;
    }
}

namespace {

/// Carries out a new edit and keeps it; an edit that fails is forgotten.
void perform(CategoriesEditor &me, Owned<UndoableCommand> command) {
    // A command enters the history only after it has succeeded, so undo never meets an edit that
    // was not made. On failure the command is destroyed here.
    if (!command->execute()) {
        Melder_flushError();
        return;
    }
    me.history.insert(std::move(command));
    Editor_broadcastChange(&me);
    me.updateWidgets();
}

}  // namespace

void CategoriesEditor::insert() {
    const std::vector<long> selected = selection();
    const std::string newText = GuiText_getString(text);
    // The new item goes in front of the selected one, so exactly one must be selected.
    if (selected.size() != 1 || newText.empty())
        return;
    perform(*this, std::make_unique<Insert>(*this, newText, selected.front()));
}

void CategoriesEditor::insertAtEnd() {
    const std::string newText = GuiText_getString(text);
    if (newText.empty())
        return;
    perform(*this, std::make_unique<Insert>(*this, newText, categories().size() + 1));
    position = categories().size();
}

void CategoriesEditor::replace() {
    std::vector<long> selected = selection();
    const std::string newText = GuiText_getString(text);
    if (selected.empty() || newText.empty())
        return;
    perform(*this, std::make_unique<Replace>(*this, newText, std::move(selected)));
}

void CategoriesEditor::remove() {
    std::vector<long> selected = selection();
    // A list with only the placeholder counts as empty; removing it would merely bring it back.
    if (selected.empty() || (categories().size() == 1 && categories().text(1) == placeholder))
        return;
    perform(*this, std::make_unique<Remove>("Remove", *this, std::move(selected)));
}

void CategoriesEditor::moveUp() {
    std::vector<long> selected = selection();
    if (!isContiguous(selected) || selected.front() <= 1)
        return;
    perform(*this, std::make_unique<Move>(*this, std::move(selected), true));
}

void CategoriesEditor::moveDown() {
    std::vector<long> selected = selection();
    if (!isContiguous(selected) || selected.back() >= categories().size())
        return;
    perform(*this, std::make_unique<Move>(*this, std::move(selected), false));
}

void CategoriesEditor::undo() {
    if (history.offLeft())
        return;
    // The history stands at the latest command carried out, so that one is undone before the step
    // back. With nothing left to undo, the function has already returned.
    if (!history.item().undo())
        Melder_flushError();
    history.back();
    Editor_broadcastChange(this);
    updateWidgets();
}

void CategoriesEditor::redo() {
    // The command to redo is the one after the current, so the history steps forward first, and
    // steps back again if there is none.
    history.forth();
    if (history.offRight()) {
        history.back();
        return;
    }
    if (!history.item().execute())
        Melder_flushError();
    Editor_broadcastChange(this);
    updateWidgets();
}

// Refreshes rows from..to and selects the positions in `select`; 0 and 0 mean all rows. After a
// change in the number of items the range must reach the end of the data, because rows that the
// widget lacks are appended at its end.
void CategoriesEditor::updateList(long from, long to, const std::vector<long> &select) {
    Categories &items = categories();
    if (items.size() == 0) {
        OrderedOfString_append(items, std::string(placeholder));
        holdsPlaceholder = true;
        from = to = 0;
    }
    const long size = items.size();
    if (from == 0 && to == 0) {
        from = 1;
        to = size;
    }
    // Commands can pass positions just past the end after removing items; these are brought back
    // to the last item.
    if (from < 1 || from > size)
        from = size;
    if (to < 1 || to > size)
        to = size;
    if (to < from)
        std::swap(from, to);
    std::vector<std::string> texts;
    // Only the displayed text is cut to maximumShownLength; the item itself keeps its full text.
    for (long i = from; i <= to; i++)
        texts.push_back(Melder_format("{:6}     {}", i, items.text(i).substr(0, maximumShownLength)));
    const long shown = GuiList_getItemCount(list);
    // Surplus rows are taken off the end; the rows that have shifted get their right text from the
    // replacement below.
    if (shown > size)
        GuiList_deleteItemsPos(list, static_cast<int>(shown - size), static_cast<int>(size + 1));
    // Counts the rows of the range that the widget already has. With 5 rows shown, 6 items and a
    // range of 3 to 6, this is 5 - 3 + 1 = 3: rows 3 to 5 are replaced and row 6 is appended.
    const long replaced = std::clamp(std::min(shown, size) - from + 1, 0L, to - from + 1);
    if (replaced > 0)
        GuiList_replaceItems(list, std::vector<std::string>(texts.begin(), texts.begin() + replaced),
                             static_cast<int>(from));
    if (replaced < static_cast<long>(texts.size()))
        GuiList_addItems(list, std::vector<std::string>(texts.begin() + replaced, texts.end()), 0);
    GuiList_deselectAllItems(list);
    // A single item is selected whatever `select` says, which lets the user insert beside it or
    // replace it at once; this matters most for the placeholder.
    if (size == 1) {
        GuiList_selectPos(list, 1, false);
        GuiText_setString(text, items.text(1));
    } else {
        for (long position : select)
            if (position >= 1 && position <= size)
                GuiList_selectPos(list, static_cast<int>(position), false);
    }
    // Keep the selection in view, or else the remembered position.
    const long top = GuiList_getTopPos(list);
    long newTop = top;
    if (select.empty())
        newTop = position - visibleItems / 2;
    else if (select.back() < top)
        newTop = select.front();
    else if (select.front() >= top + visibleItems - 1)
        newTop = select.back() - visibleItems + 1;
    // The last page is the lowest allowed: with 30 items the top row is at most 11. For fewer than
    // 20 items that limit drops below 1, so the maximum with 1 has to be taken last.
    newTop = std::max(std::min(newTop, size + 1 - visibleItems), 1L);
    if (newTop != top)
        GuiList_setTopPos(list, static_cast<int>(newTop));
}

void CategoriesEditor::updateWidgets() {
    const std::vector<long> selected = selection();
    const long size = categories().size();
    // The position is kept when nothing is selected, so that updateList can still scroll to where
    // the user was working.
    if (!selected.empty())
        position = selected.front();
    const bool one = selected.size() == 1, contiguous = isContiguous(selected);
    GuiWidget_setSensitive(insertButton, one);
    // Inserting at the end is offered only if no other place is indicated: nothing is selected, or
    // just the last item.
    GuiWidget_setSensitive(insertAtEndButton, selected.empty() || (one && selected.front() == size));
    GuiWidget_setSensitive(replaceButton, !selected.empty());
    GuiWidget_setSensitive(removeButton, !selected.empty() && !(size == 1 && categories().text(1) == placeholder));
    GuiWidget_setSensitive(moveUpButton, contiguous && selected.front() > 1);
    GuiWidget_setSensitive(moveDownButton, contiguous && selected.back() < size);
    auto label = [](const char *verb, const std::optional<std::string> &name) {
        return Melder_format("{} `{}'", verb, name ? name->substr(0, maximumNameLength) : std::string("nothing"));
    };
    // Name 0 is the command that undo would reverse and name 1 the one that redo would repeat;
    // without a name, the button says nothing and is disabled.
    const std::optional<std::string> undoName = history.commandName(0), redoName = history.commandName(1);
    GuiWidget_setText(undoButton_, label("Undo", undoName));
    GuiWidget_setSensitive(undoButton_, undoName.has_value());
    GuiWidget_setText(redoButton, label("Redo", redoName));
    GuiWidget_setSensitive(redoButton, redoName.has_value());
    const long top = GuiList_getTopPos(list);
    long outOfView = 0;
    // Rows top to top + visibleItems - 1 are in view: with top = 5 these are 5 to 24, so a
    // selected row 25 is counted.
    for (long i : selected)
        if (i < top || i >= top + visibleItems)
            outOfView++;
    GuiWidget_setText(status, outOfView > 0 ? Melder_format("{} selection(s) out of view", outOfView) : std::string());
}

CategoriesEditor *CategoriesEditor_create(GuiWidget *parent, std::string_view title, Categories &categories) {
    CategoriesEditor *me =
        Editor_openWindow(Thing_new<CategoriesEditor>(), parent, 20, 40, 600, 600, title, &categories);
    if (!me)
        return nullptr;
    // The rows must be filled before the widgets are refreshed, since the button states depend on
    // the selection that updateList makes.
    me->updateList(0, 0, {});
    me->updateWidgets();
    return me;
}
