/*
 * Holds the objects of the session in one static state: the entries, which of them are selected,
 * and the editors open on them. A new object is appended and only marked; lirbo_updateSelection
 * later makes the marked objects the selection and updates the buttons. The list widget, when
 * there is one, follows the entries position by position, and the user's choice in it comes back
 * through lirbo_onListSelection. Editors report their end, changed data and published objects
 * through the callbacks that installEditor sets.
 */
#include "shell/ObjectList.h"

#include "gui/Editor.h"
#include "gui/GuiList.h"
#include "gui/UiCommand.h"
#include "gui/UiFile.h"
#include "shell/Actions.h"
#include "sys/Collection.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <vector>

namespace {

// Some members must agree: totalSelection with the number of selected entries, numberOfAdded with
// the number of entries marked toBeSelected, and selectedPositions with the selected flags
// whenever it is called current. idCounter only grows, so an id is not given out twice.
struct ObjectListState {
    std::vector<ObjectEntry> entries;  // entries[0] is position 1
    long totalSelection = 0;
    // The selected positions in list order, made again after the selection or the list changed, so that commands in a
    // loop do not look through the whole list each time.
    std::vector<long> selectedPositions;
    bool selectedPositionsAreCurrent = false;
    long numberOfAdded = 0;
    long idCounter = 0;
    GuiWidget *listWidget = nullptr;
    Editor *editorInScope = nullptr;
};

ObjectListState &state() {
    static ObjectListState theState;
    return theState;
}

// The reference leads into the vector, so adding or removing an object can make it invalid.
ObjectEntry &entryAt(long position) {
    auto &entries = state().entries;
    Melder_assert(position >= 1 && position <= static_cast<long>(entries.size()));
    return entries[static_cast<size_t>(position - 1)];
}

int widgetPosition(long position) {
    return static_cast<int>(position);
}

// Class records are compared by address, so an object of a derived class does not match. An entry
// without an object matches nothing.
bool isExactly(const ObjectEntry &entry, const ClassRecord &klas) {
    return entry.object && &entry.klas() == &klas;
}

// One editor can stand in the slots of several objects, so all entries are searched. The editor
// itself is not touched.
void forgetEditorEverywhere(Editor *editor) {
    for (ObjectEntry &entry : state().entries)
        for (Editor *&slot : entry.editors)
            if (slot == editor)
                slot = nullptr;
    if (state().editorInScope == editor)
        state().editorInScope = nullptr;
}

void onEditorDestroyed(Editor &editor) {
    forgetEditorEverywhere(&editor);
}

// The editor that reports the change is skipped, and the others are told about the object of their
// own entry. An editor open on two objects thus leads to notices for both.
void onEditorDataChanged(Editor &editor, Data *) {
    for (ObjectEntry &entry : state().entries) {
        bool hasIt = false;
        for (Editor *slot : entry.editors)
            hasIt = hasIt || slot == &editor;
        if (!hasIt)
            continue;
        for (Editor *other : entry.editors)
            if (other && other != &editor)
                Editor_dataChanged(other, entry.object.get());
    }
}

void onEditorPublish(Editor &, Owned<Data> object) {
    if (!lirbo_newObject(std::move(object)))
        return Melder_flushError();
    lirbo_updateSelection();
}

/// One object without a collection's unpacking; the name is final.
long addOne(Owned<Data> object, std::string name) {
    auto &s = state();
    // The limit is tested before the counter moves, so a refused object uses up no id.
    if (static_cast<long>(s.entries.size()) >= lirbo_maximumNumberOfObjects)
        return Melder_error("The Object Window cannot contain more than {} objects. You could remove some objects.",
                            lirbo_maximumNumberOfObjects),
               0;
    ObjectEntry entry;
    // The text is the class name, a blank and the name, as in "Sound hello". ObjectEntry::name
    // relies on the first blank being the border.
    entry.fullName = std::string(Thing_className(*object)) + " " + name;
    entry.id = ++s.idCounter;
    entry.toBeSelected = true;
    Thing_setName(*object, name);
    entry.object = std::move(object);
    s.entries.push_back(std::move(entry));
    if (s.listWidget)
        GuiList_addItem(s.listWidget, s.entries.back().fullName, 0);
    s.numberOfAdded++;
    return static_cast<long>(s.entries.size());
}

std::string ownNameOf(const Thing &object) {
    if (!object.name || object.name->empty())
        return "untitled";
    return *object.name;
}

// The early return keeps totalSelection right when an object is selected twice. While the menus
// are hidden only the flags change, and lirbo_showListSelection can bring them into the widget
// later. The buttons are left to the caller.
void selectQuietly(long position, bool on) {
    ObjectEntry &entry = entryAt(position);
    if (entry.selected == on)
        return;
    entry.selected = on;
    state().totalSelection += on ? 1 : -1;
    state().selectedPositionsAreCurrent = false;
    if (state().listWidget && !lirbo_menusAreHidden()) {
        if (on)
            GuiList_selectPos(state().listWidget, widgetPosition(position), false);
        else
            GuiList_deselectPos(state().listWidget, widgetPosition(position));
    }
}

// A change of the selection only marks the list as out of date and leaves its contents alone, so a
// loop over it is not disturbed until this function is called again.
const std::vector<long> &selectedPositions() {
    auto &s = state();
    if (!s.selectedPositionsAreCurrent) {
        s.selectedPositions.clear();
        for (long i = 1; i <= static_cast<long>(s.entries.size()); i++)
            if (entryAt(i).selected)
                s.selectedPositions.push_back(i);
        s.selectedPositionsAreCurrent = true;
    }
    return s.selectedPositions;
}

}  // namespace

// "Sound my voice" gives "my voice". Without a blank, as after lirbo_forgetObject has cleared the
// text, the result is empty.
std::string_view ObjectEntry::name() const {
    std::string_view full = fullName;
    size_t blank = full.find(' ');
    return blank == std::string_view::npos ? std::string_view() : full.substr(blank + 1);
}

void lirbo_setListWidget(GuiWidget *list) {
    state().listWidget = list;
}

long lirbo_numberOfObjects() {
    return static_cast<long>(state().entries.size());
}

ObjectEntry &lirbo_object(long position) {
    return entryAt(position);
}

long lirbo_totalSelection() {
    return state().totalSelection;
}

// Works byte by byte: "my voice.1" becomes "my_voice_1", and a character of two bytes becomes two
// underscores.
void lirbo_cleanName(std::string &name) {
    for (char &c : name) {
        bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '+';
        if (!keep)
            c = '_';
    }
}

long lirbo_newObject(Owned<Data> object, std::string_view givenName) {
    std::string text(givenName.substr(0, 100));
    if (!object)
        return Melder_error("No object was put into the list."), 0;
    // Only the class Collection itself is unpacked; an object of a class derived from it goes in
    // whole. Each item passes through this function again, so collections inside collections are
    // unpacked too.
    if (&object->classRecord() == &classOf<Collection>()) {
        auto &collection = static_cast<Collection &>(*object);
        long result = 1;
        for (long i = 1; i <= collection.size(); i++) {
            // The item is moved out of the collection. One that is not Data becomes null here and
            // ends the unpacking with an error, while the items before it stay in the list.
            Owned<Thing> item = std::move(collection.item[i]);
            auto data = Thing_cast<Data>(std::move(item));
            std::string itemName = data ? ownNameOf(*data).substr(0, 50) : std::string();
            if (!lirbo_newObject(std::move(data), itemName)) {
                result = 0;
                break;
            }
        }
        // An empty collection succeeds, also in an empty list.
        return result ? std::max(lirbo_numberOfObjects(), 1L) : 0;
    }
    std::string name;
    // The extension is cut off before the cleaning, which would turn its dot into an underscore:
    // "a.b.wav" becomes "a.b" and then "a_b". Without a given name the object's own name is used
    // as it stands.
    if (!text.empty()) {
        size_t dot = text.rfind('.');
        name = dot == std::string::npos ? text : text.substr(0, dot);
        lirbo_cleanName(name);
    } else {
        name = ownNameOf(*object);
    }
    return addOne(std::move(object), std::move(name));
}

void lirbo_updateSelection() {
    auto &s = state();
    // When nothing was added the selection stays as it was, so a command that makes no object does
    // not disturb it. Otherwise the old selection gives way to the new objects.
    if (s.numberOfAdded == 0)
        return;
    lirbo_deselectAll();
    for (long i = 1; i <= lirbo_numberOfObjects(); i++) {
        if (entryAt(i).toBeSelected) {
            lirbo_select(i);
            entryAt(i).toBeSelected = false;
        }
    }
    s.numberOfAdded = 0;
    lirbo_updateButtons();
}

// Leaves the entry in place without its object, so that the other positions do not shift;
// lirbo_removeObject then takes the entry out.
void lirbo_forgetObject(long position) {
    ObjectEntry &entry = entryAt(position);
    // An object that goes before lirbo_updateSelection has run must leave the count too, or that
    // function would drop the selection for an object that is gone.
    if (entry.toBeSelected) {
        entry.toBeSelected = false;
        state().numberOfAdded--;
    }
    lirbo_deselect(position);
    for (Editor *&slot : entry.editors) {
        if (!slot)
            continue;
        // Copied first, because forgetEditorEverywhere sets this very slot to null. No entry
        // refers to the editor any more when Editor_forget runs.
        Editor *editor = slot;
        forgetEditorEverywhere(editor);
        Editor_forget(editor);
    }
    entry.fullName.clear();
    entry.object.reset();
}

void lirbo_removeObject(long position) {
    lirbo_forgetObject(position);
    auto &entries = state().entries;
    entries.erase(entries.begin() + (position - 1));
    // The deselecting does this only for an object that was selected. Removing an unselected
    // object 2 while object 5 is selected must also turn the cached 5 into 4.
    state().selectedPositionsAreCurrent = false;
    if (state().listWidget)
        GuiList_deletePos(state().listWidget, widgetPosition(position));
}

void lirbo_removeAllObjects() {
    // Goes backwards, so that a removal does not shift the positions still to be visited.
    for (long i = lirbo_numberOfObjects(); i >= 1; i--)
        lirbo_removeObject(i);
}

void lirbo_select(long position) {
    selectQuietly(position, true);
}

void lirbo_deselect(long position) {
    selectQuietly(position, false);
}

void lirbo_selectAll() {
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        lirbo_select(i);
}

void lirbo_deselectAll() {
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        lirbo_deselect(i);
}

// Changes the widget only; flags and count stay, and from them lirbo_showListSelection can restore
// the highlighting.
void lirbo_hideListSelection() {
    if (!state().listWidget)
        return;
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        if (entryAt(i).selected)
            GuiList_deselectPos(state().listWidget, widgetPosition(i));
}

void lirbo_showListSelection() {
    if (!state().listWidget)
        return;
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        if (entryAt(i).selected)
            GuiList_selectPos(state().listWidget, widgetPosition(i), false);
}

// Here the widget is the source, so the flags are set directly and not through lirbo_select, which
// would write back to the widget.
void lirbo_onListSelection() {
    auto &s = state();
    for (ObjectEntry &entry : s.entries)
        entry.selected = false;
    s.totalSelection = 0;
    s.selectedPositionsAreCurrent = false;
    if (s.listWidget) {
        // The first object is written to the history as "select Sound a" and a further one as
        // "plus Sound b"; positions outside the list are skipped and do not use up the "select".
        bool first = true;
        for (int position : GuiList_getSelectedPositions(s.listWidget)) {
            if (position < 1 || position > lirbo_numberOfObjects())
                continue;
            ObjectEntry &entry = entryAt(position);
            entry.selected = true;
            s.totalSelection++;
            (void)UiHistory_write("\n{} {}", first ? "select" : "plus", entry.fullName);
            first = false;
        }
    }
    lirbo_updateButtons();
}

long lirbo_countSelected(const ClassRecord &klas) {
    long count = 0;
    for (long position : selectedPositions())
        if (isExactly(entryAt(position), klas))
            count++;
    return count;
}

// Null stands for none as well as for more than one.
Data *lirbo_onlySelectedOfClass(const ClassRecord &klas) {
    Data *found = nullptr;
    for (long position : selectedPositions()) {
        const ObjectEntry &entry = entryAt(position);
        if (!isExactly(entry, klas))
            continue;
        if (found)
            return nullptr;
        found = entry.object.get();
    }
    return found;
}

Data *lirbo_onlySelectedMemberOfClass(const ClassRecord &klas) {
    Data *found = nullptr;
    for (long position : selectedPositions()) {
        const ObjectEntry &entry = entryAt(position);
        // Thing_member accepts derived classes too, where isExactly does not.
        if (!entry.object || !Thing_member(*entry.object, klas))
            continue;
        if (found)
            return nullptr;
        found = entry.object.get();
    }
    return found;
}

long lirbo_onlyScreenObject() {
    const std::vector<long> &positions = selectedPositions();
    if (positions.size() != 1)
        Melder_fatal("lirbo_onlyScreenObject: found {} objects instead of 1.", static_cast<long>(positions.size()));
    return positions.front();
}

std::optional<long> lirbo_findSelected(const ClassRecord &klas, long which) {
    std::vector<long> positions;
    for (long position : selectedPositions())
        if (isExactly(entryAt(position), klas))
            positions.push_back(position);
    long n = static_cast<long>(positions.size());
    // With three objects selected, 0 and 1 give the first, -1 gives 3 + 1 - 1 = 3, the last, and
    // -3 gives the first. A `which` of -4 gives index 0 and fails, as 4 does.
    long index = which == 0 ? 1 : which > 0 ? which : n + 1 + which;  // 1-based
    if (index >= 1 && index <= n)
        return positions[static_cast<size_t>(index - 1)];
    if (which == 0)
        return Melder_error("No {} selected.", klas.className), std::nullopt;
    return Melder_error("No {} #{} selected.", klas.className, which), std::nullopt;
}

// Ids start at 1, so 0 can stand for failure; lirbo_findSelected has then left its message.
long lirbo_getIdOfSelected(const ClassRecord &klas, long which) {
    auto position = lirbo_findSelected(klas, which);
    return position ? entryAt(*position).id : 0;
}

std::optional<std::string> lirbo_getNameOfSelected(const ClassRecord &klas, long which) {
    auto position = lirbo_findSelected(klas, which);
    if (!position)
        return std::nullopt;
    return std::string(entryAt(*position).name());
}

std::string lirbo_getObjectName(long position) {
    return std::string(entryAt(position).name());
}

// Both classes must have a selected object. The names "a" and "b" give "a_b"; equal names are not
// doubled.
std::string lirbo_combineNames(const ClassRecord &first, const ClassRecord &second) {
    auto one = lirbo_getNameOfSelected(first, 0), two = lirbo_getNameOfSelected(second, 0);
    Melder_assert(one && two);
    return *one == *two ? *one : *one + "_" + *two;
}

long lirbo_positionOfId(long id) {
    for (long i = 1; i <= lirbo_numberOfObjects(); i++)
        if (entryAt(i).id == id)
            return i;
    return 0;
}

bool lirbo_showOutfile(UiOutfile &dialog, std::string_view extension) {
    std::string proposed;
    if (state().totalSelection == 1) {
        long position = 0;
        for (long i = 1; i <= lirbo_numberOfObjects(); i++)
            if (entryAt(i).selected)
                position = i;
        const ObjectEntry &entry = entryAt(position);
        // For "Sound hello" the proposal is "hello.wav" with the extension "wav", and
        // "hello.Sound" without one.
        proposed = std::string(entry.name().substr(0, 50)) + "." +
                   (extension.empty() ? std::string(entry.klas().className) : std::string(extension));
    } else {
        proposed = "lirbo." + (extension.empty() ? std::string("Collection") : std::string(extension));
    }
    return UiOutfile_show(dialog, proposed);
}

namespace {

// Looks for a free slot at every position before filling one, so a failure at the second object
// leaves nothing half installed. The editor is then given up through Editor_forget, and the caller
// must not go on using it. A null editor gives false without a message from here.
bool installEditor(Editor *editor, std::initializer_list<long> positions, const char *who) {
    if (!editor)
        return false;
    std::vector<Editor **> slots;
    for (long position : positions) {
        Editor **free = nullptr;
        for (Editor *&slot : entryAt(position).editors)
            if (!slot) {
                free = &slot;
                break;
            }
        if (!free) {
            Editor_forget(editor);
            return Melder_error("({}:) Cannot have more than {} editors with one object.", who,
                                lirbo_maximumNumberOfEditorsPerObject);
        }
        slots.push_back(free);
    }
    for (Editor **slot : slots)
        *slot = editor;
    Editor_setDestroyCallback(editor, onEditorDestroyed);
    Editor_setDataChangedCallback(editor, onEditorDataChanged);
    Editor_setPublishCallback(editor, onEditorPublish);
    return true;
}

}  // namespace

bool lirbo_installEditor(Editor *editor, long position) {
    return installEditor(editor, {position}, "lirbo_installEditor");
}

bool lirbo_installEditor2(Editor *editor, long position1, long position2) {
    return installEditor(editor, {position1, position2}, "lirbo_installEditor2");
}

bool lirbo_installEditor3(Editor *editor, long position1, long position2, long position3) {
    return installEditor(editor, {position1, position2, position3}, "lirbo_installEditor3");
}

// Unlike onEditorDataChanged this leaves out no editor of the object, as no editor is named as the
// source of the change.
void lirbo_dataChanged(Data &object) {
    for (ObjectEntry &entry : state().entries) {
        if (entry.object.get() != &object)
            continue;
        for (Editor *editor : entry.editors)
            if (editor)
                Editor_dataChanged(editor, &object);
    }
}

Editor *lirbo_findEditor(std::string_view name) {
    auto &entries = state().entries;
    // Goes from the newest object to the oldest, so among editors of the same name the one on the
    // latest object is found.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        for (Editor *editor : entry->editors)
            if (editor && editor->name && *editor->name == name)
                return editor;
    return nullptr;
}

Editor *lirbo_editorInScope() {
    return state().editorInScope;
}

void lirbo_setEditorInScope(Editor *editor) {
    state().editorInScope = editor;
}

bool lirbo_publishObject(Owned<Data> object) {
    if (!lirbo_newObject(std::move(object)))
        return Melder_error("(Melder_publish:) not published.");
    // Selects the published object at once, together with others that were added and not yet
    // selected.
    lirbo_updateSelection();
    return true;
}
