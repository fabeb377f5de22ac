#pragma once

// The object list: the program's working memory. Every object that a command creates, reads or copies is put into it
// and shown as one line of the list in the Objects window, until the user removes it or the program ends. Its
// selection decides which actions the dynamic menu offers and which objects a command works on.
//
// Positions count from 1 in order of creation and move up when an earlier entry is removed; ids count from 1 over the
// whole run and are never reused. Classes are compared exactly (a Sound is not counted as a Vector) except by
// `lirbo_onlySelectedMemberOfClass`.

#include "sys/Data.h"
#include "sys/melder/Error.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

struct Editor;
struct GuiWidget;
struct UiOutfile;

/// One line of the list.
struct ObjectEntry {
    Owned<Data> object;
    std::string fullName;  ///< the class name, a blank and the own name ("Sound hello"), as the list shows it
    long id = 0;
    bool selected = false;
    std::array<Editor *, 5> editors{};  ///< open on this object; closed when the entry goes
    bool toBeSelected = false;          ///< added by the command that runs now

    const ClassRecord &klas() const { return object->classRecord(); }
    /// The own name: the full name after its first blank.
    std::string_view name() const;
};

constexpr long lirbo_maximumNumberOfObjects = 1000;
constexpr int lirbo_maximumNumberOfEditorsPerObject = 5;

/// The list widget of the Objects window, which mirrors the entries; null (no window) by default.
void lirbo_setListWidget(GuiWidget *list);

long lirbo_numberOfObjects();
/// The entry at `position`, 1 to `lirbo_numberOfObjects()`.
ObjectEntry &lirbo_object(long position);
/// The number of selected entries.
long lirbo_totalSelection();

// Creation and removal

/// Puts the object into the list under `name` (cut at its last full stop, every character other than a letter, a
/// digit, "-" or "+" made "_"), or under its own name when `name` is empty ("untitled" when it has none). A
/// `Collection` (exactly that class) puts each of its items in under its own name. The object is taken over in every
/// case. The new number of entries (at least 1, also for an empty collection), or 0 after "No object was put into the
/// list." or "The Object Window cannot contain more than 1000 objects. You could remove some objects."; the items of a
/// collection before the refused one stay.
[[nodiscard]] long lirbo_newObject(Owned<Data> object, std::string_view name = {});
/// Called after each command: when entries were added since the last call, they become the selection; the buttons
/// and the dynamic menu are updated.
void lirbo_updateSelection();
/// Destroys the entry at `position` with its object and editors, and closes the gap.
void lirbo_removeObject(long position);
/// Destroys the entry's editors, object and name, leaving the entry empty in its place.
void lirbo_forgetObject(long position);
/// Removes every entry, the last first (at the end of the program).
void lirbo_removeAllObjects();
/// Replaces every character that is not a letter, a digit, "-" or "+" by "_".
void lirbo_cleanName(std::string &name);

// Selection. The list widget follows the flags, except while the menus are hidden for a running script.

void lirbo_select(long position);
void lirbo_deselect(long position);
void lirbo_selectAll();
void lirbo_deselectAll();
/// Takes the highlight from the list widget, or puts it back, without touching the flags.
void lirbo_hideListSelection();
void lirbo_showListSelection();
/// The list widget's selection callback: the flags become the widget's selection, and the history gets "select" and
/// "plus" lines with the full names.
void lirbo_onListSelection();

// Queries for commands

/// The number of selected entries of exactly that class.
long lirbo_countSelected(const ClassRecord &klas);
/// The object of the only selected entry of exactly that class; null when none or several are selected.
Data *lirbo_onlySelectedOfClass(const ClassRecord &klas);
/// As `lirbo_onlySelectedOfClass`, counting the class and its descendants.
Data *lirbo_onlySelectedMemberOfClass(const ClassRecord &klas);
/// The position of the only selected entry. Not exactly one selected is a programming error, which stops the program
/// with "lirbo_onlyScreenObject: found %d objects instead of 1.".
long lirbo_onlyScreenObject();
/// The position of a selected entry of exactly that class: `which` 0 or 1 is the first from the top, n the n-th, -1
/// the last, -n the n-th from the bottom. Nothing after "No %s selected." (which 0) or "No %s #%d selected.".
std::optional<long> lirbo_findSelected(const ClassRecord &klas, long which);
/// The id of that entry, or 0 after the same messages.
long lirbo_getIdOfSelected(const ClassRecord &klas, long which);
/// The own name of that entry, or nothing after the same messages.
std::optional<std::string> lirbo_getNameOfSelected(const ClassRecord &klas, long which);
/// The own name of the entry at `position`.
std::string lirbo_getObjectName(long position);
/// The own names of the first selected entries of the two classes joined by "_", or one name when they are equal.
/// Both must be selected.
std::string lirbo_combineNames(const ClassRecord &first, const ClassRecord &second);
/// The position of the entry with that id, or 0.
long lirbo_positionOfId(long id);
/// Offers the save dialog with "NAME.EXTENSION" (at most 50 bytes of the name) when one object is selected, else
/// "lirbo.EXTENSION"; an empty extension means the class name, or "Collection" for several objects. False when the
/// user cancelled.
bool lirbo_showOutfile(UiOutfile &dialog, std::string_view extension);

// Editors

/// Attaches a newly made editor (owned by its window, as its class's `create` returns it) to the entries at these
/// positions and installs its callbacks. False when the editor is null (its creation failed; the error stack is left
/// as it is), or, after closing it, with
/// "(lirbo_installEditor:) Cannot have more than 5 editors with one object.".
[[nodiscard]] bool lirbo_installEditor(Editor *editor, long position);
[[nodiscard]] bool lirbo_installEditor2(Editor *editor, long position1, long position2);
[[nodiscard]] bool lirbo_installEditor3(Editor *editor, long position1, long position2, long position3);
/// Tells every editor of every entry that holds this object that its data changed.
void lirbo_dataChanged(Data &object);
/// The editor whose own name is `name`, searched from the last entry to the first; null when there is none.
Editor *lirbo_findEditor(std::string_view name);
/// The editor whose menus script lines address, or null.
Editor *lirbo_editorInScope();
void lirbo_setEditorInScope(Editor *editor);

/// The publish procedure for `Melder_publish`: lists the object under its own name and selects it; false with
/// "(Melder_publish:) not published.".
[[nodiscard]] bool lirbo_publishObject(Owned<Data> object);
