#pragma once

// The field inspector: windows that show every field of an object as its class's field table describes it, twelve
// rows at a time with a scroll bar, store typed values with Change, and open further windows for arrays, structures,
// objects and collections. All windows of one inspection hang on one root window, a `DataEditor`. No window holds the
// address of a value: each row keeps the place of its value (the root object and the path to the structure that
// holds it) and its label, and finds it again at each use.

#include "gui/Editor.h"
#include "gui/FieldPlace.h"
#include "sys/Collection.h"

#include <array>

struct DataEditor;

/// The rows of one window.
constexpr int DataSubEditor_numberOfRows = 12;

/// One row of an inspector window: a label, and a text box with a value or an Open button.
struct DataSubEditor_FieldData {
    GuiWidget *label = nullptr, *button = nullptr, *text = nullptr;
    /// The structure or object that holds the value shown, or the member that Open opens.
    FieldPlace place;
    /// The value's label within `place`: the member's name and, for array elements, the indices.
    std::string name;
    long index1 = FieldLabel::noIndex, index2 = FieldLabel::noIndex;
    const FieldDescription *description = nullptr;  ///< the member's entry; null for a row with nothing to do
    const FieldTable *ownerTable = nullptr;  ///< the table of the structure that holds the member, for size checks
    long minimum1 = 0, maximum1 = 0, minimum2 = 0, maximum2 = 0;  ///< index ranges of an array member
    std::string history;        ///< the title of the window, to title the windows that the row opens
    int rank = 0;               ///< 0, 1, 2, 3, or negative
    std::string shownText;      ///< what the text box showed, so that Change stores only the rows that were edited
    bool opensElement = false;  ///< an object element of a vector, which opens with its own class's table
};

extern const ClassRecord classDataSubEditor, classStructEditor, classClassEditor, classDataEditor, classVectorEditor,
    classMatrixEditor;

/// One window of an inspection.
struct DataSubEditor : Editor {
    THING_CLASS(DataSubEditor)
    DataEditor *root = nullptr;  ///< the root window (itself for the root); null once the root has gone
    FieldPlace place;            ///< the structure or object shown, or the owner of the array shown
    /// The table of the structure or class; for a vector or matrix window a table of the one array entry.
    std::shared_ptr<const FieldTable> description;
    GuiWidget *scrollBar = nullptr;
    int irow = 0;             ///< rows filled so far while showing
    long topField = 1;        ///< the 1-based number of the member shown in the first row
    long numberOfFields = 0;  ///< how many members the window can show by scrolling
    std::array<DataSubEditor_FieldData, DataSubEditor_numberOfRows + 1> fieldData;  ///< [1..12]

    /// Leaves the root's list of windows.
    ~DataSubEditor() override;
    void buildMenus() override;
    void buildContents() override;
    /// The number of rows that the window can show by scrolling.
    virtual long countMembers() { return 0; }
    /// Fills the rows from `topField`.
    virtual void showMembers() {}
    /// Whether Change refuses to alter a member that sizes an array of the same structure.
    virtual bool checksSizes(const DataSubEditor_FieldData &) const { return true; }
};

/// The fields of a structure.
struct StructEditor : DataSubEditor {
    THING_CLASS(StructEditor)
    long countMembers() override;
    void showMembers() override;
};

/// The fields of an object, class part by class part from the root of the class tree down.
struct ClassEditor : StructEditor {
    THING_CLASS(ClassEditor)
    void showMembers() override;
};

/// The root window of an inspection.
struct DataEditor : ClassEditor {
    THING_CLASS(DataEditor)
    BorrowedList<DataSubEditor> children;  ///< the other windows of the inspection, which are editors of their own

    /// Closes the other windows.
    ~DataEditor() override;
    /// Shows the new values and closes the other windows, whose places may be gone.
    void dataChanged() override;
};

/// The elements of a one-dimensional member.
struct VectorEditor : DataSubEditor {
    THING_CLASS(VectorEditor)
    long minimum = 0, maximum = 0;
    long countMembers() override;
    void showMembers() override;
    bool checksSizes(const DataSubEditor_FieldData &row) const override { return row.ownerTable != description.get(); }
};

/// The elements of a two-dimensional member.
struct MatrixEditor : DataSubEditor {
    THING_CLASS(MatrixEditor)
    long minimum1 = 0, maximum1 = 0, minimum2 = 0, maximum2 = 0;
    long countMembers() override;
    void showMembers() override;
    bool checksSizes(const DataSubEditor_FieldData &) const override { return false; }
};

/// A new root window on the object, which the object list keeps owning; null with "(DataEditor_create:) Class "..."
/// cannot be inspected." when the class lists no fields.
[[nodiscard]] DataEditor *DataEditor_create(GuiWidget *parent, std::string_view title, Data *object);
/// A window on the object at the place with its class's table; null with "(ClassEditor_init:) Class "..." cannot be
/// inspected." when the table is null.
[[nodiscard]] ClassEditor *ClassEditor_create(DataEditor *root, std::string_view title, const FieldPlace &place,
                                              std::shared_ptr<const FieldTable> table);
/// A window on the structure at the place, described by the table.
[[nodiscard]] StructEditor *StructEditor_create(DataEditor *root, std::string_view title, const FieldPlace &place,
                                                std::shared_ptr<const FieldTable> table);
/// A window on elements minimum..maximum of the array member `entry` of the structure or object at the place.
[[nodiscard]] VectorEditor *VectorEditor_create(DataEditor *root, std::string_view title, const FieldPlace &place,
                                                const FieldDescription &entry, long minimum, long maximum);
[[nodiscard]] MatrixEditor *MatrixEditor_create(DataEditor *root, std::string_view title, const FieldPlace &place,
                                                const FieldDescription &entry, long minimum1, long maximum1,
                                                long minimum2, long maximum2);

/// Hides every row, forgets what the rows showed, and shows the members again from `topField`.
void DataSubEditor_update(DataSubEditor *me);
/// What Change does: stores the values of the edited rows (see the implementation for the rules of each type),
/// tells the shell, and shows the new values in all windows of the inspection. A size member whose change would
/// damage an array is refused with a message and the other rows are stored; an unreadable enumerated, boolean or
/// yes/no text stops the storing with "Edit field "..." or click "Cancel"." Returns false when storing stopped.
bool DataSubEditor_change(DataSubEditor *me);
/// What Cancel does: shows the stored values again, discarding what was typed.
void DataSubEditor_cancel(DataSubEditor *me);
/// Shows the members from number `value` + 1.
void DataSubEditor_scroll(DataSubEditor *me, long value);
/// What the Open button of row `irow` does: opens a window on the member; the error stack shown when that fails.
void DataSubEditor_open(DataSubEditor *me, int irow);
/// The text of a value of the entry's type, as a row shows it; "(unknown)" for a type without a single value.
std::string DataSubEditor_valueToText(const FieldDescription &entry, const FieldValue &value);
