/*
 * Builds the windows in which a user looks at the members of a data object and edits them, driven
 * by field description tables. A window has a fixed set of rows; its showMembers fills them from
 * member topField on, with a text box for a single value or an Open button for an array, structure
 * or object. DataSubEditor_change takes the edited text back into the data and then refreshes the
 * windows under the same root, while DataSubEditor_open makes a new window for what lies behind a
 * button. The root window keeps the list of windows opened under it, and each of those points back
 * to the root. In creation, bounds and member count must be set before the widgets are built, and
 * the rows can be filled only after that.
 */
#include "gui/DataEditor.h"

#include "gui/EditorRows.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiLook.h"
#include "gui/GuiScrolledWindow.h"
#include "gui/GuiText.h"
#include "gui/UiForm.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/melder/Messages.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

// The second argument names the parent class and has to follow the C++ inheritance. constinit
// makes the compiler reject a record that would need code at startup, so the records are ready
// before dynamic initialisation begins.
constinit const ClassRecord classDataSubEditor = ClassRecord::of<DataSubEditor, Editor>();
constinit const ClassRecord classStructEditor = ClassRecord::of<StructEditor, DataSubEditor>();
constinit const ClassRecord classClassEditor = ClassRecord::of<ClassEditor, StructEditor>();
constinit const ClassRecord classDataEditor = ClassRecord::of<DataEditor, ClassEditor>();
constinit const ClassRecord classVectorEditor = ClassRecord::of<VectorEditor, DataSubEditor>();
constinit const ClassRecord classMatrixEditor = ClassRecord::of<MatrixEditor, DataSubEditor>();

namespace {

constexpr int windowWidth = 600;
constexpr int valueX = 180;  ///< where text boxes and Open buttons start
constexpr int labelGap = 6;  ///< pixels between a label and its text box, and kept free right of the text boxes
// Both are vertical offsets from the bottom of the menu bar: callers add them to its height M.
constexpr int changeY = 5, listTop = 40;

// The widgets in a row are as high as a push button, so 2 pixels stay free between two rows.
int rowHeight() {
    return GuiLook_getPushButtonHeight() + 2;
}

// Depends on the numbering of FieldType: a type numbered 1 to 20 gets a text box and is read back
// by DataSubEditor_change. An enumerator added or moved within that range changes its treatment
// here.
bool isSingleValue(FieldType type) {
    return static_cast<int>(type) >= 1 && static_cast<int>(type) <= 20;
}

// DataSubEditor_change uses this to pick the members that could be the size of an array.
// Enumerated, boolean and yes/no types do not count.
bool isInteger(FieldType type) {
    switch (type) {
    case FieldType::byte_:
    case FieldType::short_:
    case FieldType::int_:
    case FieldType::long_:
    case FieldType::ubyte:
    case FieldType::ushort:
    case FieldType::uint:
    case FieldType::ulong:
    case FieldType::char_: return true;
    default: return false;
    }
}

/// The width of the type's text box in characters.
int widthInCharacters(FieldType type) {
    // The widths follow the longest usual text: "-128" takes 4 characters, "-32768" takes 6 and
    // "<false>" takes 7. A complex type needs two numbers plus 5 characters for " + " and " i", so
    // 15 + 5 + 15 = 35 and 27 + 5 + 27 = 59.
    switch (type) {
    case FieldType::byte_: return 4;
    case FieldType::short_:
    case FieldType::int_: return 6;
    case FieldType::long_: return 11;
    case FieldType::ubyte: return 3;
    case FieldType::ushort:
    case FieldType::uint: return 5;
    case FieldType::ulong: return 10;
    case FieldType::float_: return 15;
    case FieldType::double_: return 27;
    case FieldType::floatComplex: return 35;
    case FieldType::doubleComplex: return 59;
    case FieldType::char_: return 4;
    case FieldType::enum1:
    case FieldType::enum2: return 33;
    case FieldType::boolean: return 7;
    case FieldType::question: return 5;
    default: return 50;
    }
}

/// The title of a window whose rows show element `index`: the window's title without its index range.
std::string elementHistory(const std::string &title, long index) {
    // Only a title that ends in ']' loses its last bracketed part: "Data. z [1..10]" with index 3
    // becomes "Data. z [3]". Another title just gets the index appended.
    std::string base = title;
    if (!base.empty() && base.back() == ']')
        if (const size_t bracket = base.rfind('['); bracket != std::string::npos)
            base.resize(bracket);
    return base + Melder_format("[{}]", index);
}

// Sets the label's width to fit its text. This has to come before valueLeft, which uses that width
// to find where the text box or button may start.
void placeLabel(DataSubEditor_FieldData &row, int x, const std::string &text) {
    const int width = GuiWidget_textWidth(text) + 4;
    XtVaSetValues(row.label, {{XmNx, x}, {XmNwidth, width}, {XmNlabelString, text}});
    GuiWidget_manage(row.label);
}

/// Where the text box or Open button of a row starts: at its usual place unless the label reaches further.
int valueLeft(const DataSubEditor_FieldData &row) {
    // A label at x 30 with width 100 ends at 136 with the gap, so the value stays at 180; with
    // width 200 it moves to 236.
    return std::max(valueX, row.label->x + row.label->width + labelGap);
}

// Fills the row with all that DataSubEditor_change needs later to find the member again. The row
// keeps plain pointers to the entry and its table, so the table must outlive the row's contents;
// the window's shared description holds on to it.
void showValue(DataSubEditor_FieldData &row, const FieldPlace &place, FieldLabel label, const FieldDescription &entry,
               const FieldTable *ownerTable) {
    // Reading comes before any row field is set: on failure the row keeps a null description, no
    // text box appears, and DataSubEditor_change passes over it.
    const std::optional<FieldValue> value = FieldPlace_read(place, label);
    if (!value)
        return;  // the member is no longer where the table says
    row.place = place;
    row.name = label.name;
    row.index1 = label.index1;
    row.index2 = label.index2;
    row.description = &entry;
    row.ownerTable = ownerTable;
    // Kept for comparison: a row whose text still equals this counts as untouched and is not
    // written.
    row.shownText = DataSubEditor_valueToText(entry, *value);
    const int left = valueLeft(row);
    // With digits 8 pixels wide, a double asks for 27 * 8 + 8 = 224 pixels. The box gets less if
    // the list ends sooner.
    const int wanted = widthInCharacters(entry.type) * GuiWidget_textWidth("0") + 8;
    const int rowsWidth = row.text->parent->width;  // the visible width of the scrolled window
    XtVaSetValues(row.text, {{XmNx, left}, {XmNwidth, std::min(wanted, rowsWidth - labelGap - left)}});
    GuiText_setString(row.text, row.shownText);
    GuiWidget_manage(row.text);
}

void showOpenButton(DataSubEditor *me, DataSubEditor_FieldData &row) {
    // Starts the row's history with this window's title, to which DataSubEditor_open adds the
    // member's name. VectorEditor::showMembers replaces it afterwards with a title that names the
    // element.
    row.history = me->name.value_or(std::string());
    XtVaSetValues(row.button, {{XmNx, valueLeft(row)}});
    GuiWidget_manage(row.button);
}

/// One member of the structure or object at the place, in the next free row.
void showOneField(DataSubEditor *me, const FieldPlace &place, const FieldTable *table, const FieldDescription &entry) {
    // Rows are numbered from 1 and irow is the last one used, so the increment comes first. The
    // caller must have checked that a row is free.
    DataSubEditor_FieldData &row = me->fieldData[++me->irow];
    const FieldOwner owner(const_cast<FieldPlace &>(place));
    // The entry that links to the ancestor's table has no value of its own; it takes up one row as
    // the heading of this class's part.
    if (entry.type == FieldType::inherited) {
        placeLabel(row, 0, Melder_format("Class part \"{}\":", entry.name));
        return;
    }
    const char *brackets = entry.rank == 0 ? "" : entry.rank == 2 ? " [ ] [ ]" : " [ ]";
    placeLabel(row, 30, entry.name + brackets);
    if (entry.rank == 0 && isSingleValue(entry.type)) {
        showValue(row, place, {entry.name.c_str()}, entry, table);
        return;
    }
    // An array keeps the place of its owner together with its own name, and the window opened for
    // it steps down by element. For a structure or object the place is moved down to the member
    // itself below.
    row.place = place;
    row.name = entry.name;
    row.ownerTable = table;
    if (entry.rank == 1 || entry.rank == 2) {
        const std::optional<long> min1 = Data_Description_evaluateInteger(owner, table, entry.min1);
        const std::optional<long> max1 = Data_Description_evaluateInteger(owner, table, entry.max1);
        const long lo1 = min1.value_or(0), hi1 = max1.value_or(0);
        if (hi1 < lo1)
            return;  // an empty or absent array
        // Bounds are inclusive on both sides and are worked out from the data at each refresh.
        // They are what the Open button later passes to the vector or matrix window.
        row.minimum1 = lo1, row.maximum1 = hi1;
        if (entry.rank == 2) {
            const long lo2 = Data_Description_evaluateInteger(owner, table, entry.min2).value_or(0);
            const long hi2 = Data_Description_evaluateInteger(owner, table, entry.max2).value_or(0);
            if (hi2 < lo2)
                return;
            row.minimum2 = lo2, row.maximum2 = hi2;
        }
        // Set only once every range is known to hold something; DataSubEditor_open chooses the
        // kind of window by it.
        row.rank = entry.rank;
    } else if (entry.type == FieldType::struct_) {
        row.place = place.down(entry.name);
    } else if (entry.type == FieldType::object || entry.type == FieldType::collection) {
        row.place = place.down(entry.name);
        if (!FieldPlace_object(row.place))
            return;  // no object
    } else {
        return;
    }
    // The description is set last, so a row that returned early shows just its label, without a
    // button, and has a null description.
    row.description = &entry;
    showOpenButton(me, row);
}

/// The members of a table from member `first`, while rows are free.
void showTable(DataSubEditor *me, const FieldPlace &place, const FieldTable *table, long first) {
    // `first` counts from 1 while the table counts from 0, hence the i - 1. A `first` beyond the
    // end shows nothing.
    for (long i = std::max(first, 1L); i <= std::ssize(*table) && me->irow < DataSubEditor_numberOfRows; ++i)
        showOneField(me, place, table, (*table)[static_cast<size_t>(i - 1)]);
}

/// The members of an object's class parts, the ancestors' first; `skipped` is how many members scrolled away.
void showClassParts(DataSubEditor *me, const FieldPlace &place, const FieldTable *table, long &skipped) {
    if (!table)
        return;
    // The link to the ancestor is expected as the first entry of a table. The recursion goes down
    // to the oldest ancestor first and shows the tables on the way back.
    const bool inherits = !table->empty() && table->front().type == FieldType::inherited;
    if (inherits)
        showClassParts(me, place, table->front().table.get(), skipped);
    // The count includes the link entry, since that is drawn as a heading and takes a row.
    const long count = std::ssize(*table);
    if (me->irow >= DataSubEditor_numberOfRows)
        return;
    // A table that has scrolled away entirely uses up its share of `skipped`. With 5 skipped, an
    // ancestor table of 3 leaves 2, and the next table of 5 starts at its member 3.
    if (skipped >= count) {
        skipped -= count;
        return;
    }
    showTable(me, place, table, skipped + 1);
    // Once a table has been shown in part, the tables after it start at their first member.
    skipped = 0;
}

// How many rows one element takes in the list: a structure of 4 members takes 5, one for its
// heading and one per member, and anything else takes 1. Counting and scrolling both rely on this,
// so showMembers must use up exactly as many rows.
long elementStride(const FieldDescription &entry) {
    return entry.type == FieldType::struct_ && entry.table ? std::ssize(*entry.table) + 1 : 1;
}

/// Element `index` of a vector, or (index, column) of a matrix, in the next free row.
void showElementValue(DataSubEditor *me, const FieldDescription &entry, long index, long column) {
    DataSubEditor_FieldData &row = me->fieldData[++me->irow];
    std::string text;
    // A column of noIndex marks a vector element. For rank 3 the index is shown by its name in the
    // enumeration if it has one there, otherwise as a number.
    if (column != FieldLabel::noIndex)
        text = Melder_format("{} [{}] [{}]", entry.name, index, column);
    else if (entry.rank == 3 && entry.enumeration && entry.enumeration->contains(index))
        text = Melder_format("{} [{}]", entry.name, entry.enumeration->names[static_cast<size_t>(index)]);
    else
        text = Melder_format("{} [{}]", entry.name, index);
    placeLabel(row, 0, text);
    if (isSingleValue(entry.type))
        showValue(row, me->place, {entry.name.c_str(), index, column}, entry, me->description.get());
}

// Used when the root goes away or its data has changed. The list is moved out first and each
// child's root is cleared, so a child's destructor neither alters the list during the loop nor
// reaches a root that may be gone.
void closeChildren(DataEditor *me) {
    BorrowedList<DataSubEditor> children = std::move(me->children);
    me->children.clear();
    for (DataSubEditor *child : children) {
        child->root = nullptr;
        Editor_forget(child);
    }
}

// The common end of all the create functions. The caller must have set the fields that
// countMembers reads, such as the bounds of a vector, because it is called here.
template <class T>
T *finishCreation(Owned<T> me, DataEditor *root, const FieldPlace &place, std::shared_ptr<const FieldTable> description,
                  std::string_view title, GuiWidget *parent) {
    // Without a root the new window is its own root; DataEditor_create is the one caller that
    // passes none. The cast is there because the template must also compile for the other window
    // types.
    me->root = root ? root : reinterpret_cast<DataEditor *>(me.get());
    // The child is listed before its window opens. If opening fails, the child's destructor takes
    // it off the list again, provided its root is still set.
    if (root)
        root->children.push_back(me.get());
    me->place = place;
    me->description = std::move(description);
    me->topField = 1;
    // Has to be known before the window opens, because buildScrolledList sets the range of the
    // scroll bar from it.
    me->numberOfFields = me->countMembers();
    const int height = DataSubEditor_numberOfRows * rowHeight() + 69 + GuiLook_getMenuBarHeight();
    T *editor = Editor_openWindow(std::move(me), parent, 0, 0, windowWidth, height, title, nullptr);
    if (!editor)
        return nullptr;
    // The rows exist only once the contents are built, so the first fill comes after the window is
    // open.
    DataSubEditor_update(editor);
    return editor;
}

/// The Change and Cancel buttons above the list.
void buildButtons(DataSubEditor *editor, int M) {
    GuiWidget *change = GuiWidget_create("Change", xmPushButtonWidgetClass, editor->dialog,
                                         {{XmNx, 30}, {XmNy, M + changeY}, {XmNwidth, 120}});
    // The handler drops the result of DataSubEditor_change, which has already shown its message
    // when it returns false.
    XtAddCallback(
        change, XmNactivateCallback,
        [](GuiWidget *, void *closure, const GuiCallData *) {
            auto *me = static_cast<DataSubEditor *>(closure);
            EditorScope scope(*me);
            (void)DataSubEditor_change(me);
        },
        editor);
    GuiWidget *cancel = GuiWidget_create("Cancel", xmPushButtonWidgetClass, editor->dialog,
                                         {{XmNx, 170}, {XmNy, M + changeY}, {XmNwidth, 120}});
    XtAddCallback(
        cancel, XmNactivateCallback,
        [](GuiWidget *, void *closure, const GuiCallData *) {
            auto *me = static_cast<DataSubEditor *>(closure);
            EditorScope scope(*me);
            DataSubEditor_cancel(me);
        },
        editor);
    GuiWidget_manageChildren({change, cancel});
}

/// The scrolled window of the list, with its vertical bar (the rows scroll by the bar, never sideways).
GuiWidget *buildScrolledList(DataSubEditor *editor, int M) {
    GuiWidget *scrolled = GuiWidget_create("list", xmScrolledWindowWidgetClass, editor->dialog,
                                           {{XmNleftAttachment, XmATTACH_FORM},
                                            {XmNrightAttachment, XmATTACH_FORM},
                                            {XmNbottomAttachment, XmATTACH_FORM},
                                            {XmNtopAttachment, XmATTACH_FORM},
                                            {XmNtopOffset, M + listTop}});
    // The bar counts members from 0, so its value is topField - 1. With 100 members and 20 rows
    // the slider is 20 long and the value stops at 80, which shows members 81 to 100. The slider
    // is never longer than the list, and a page step leaves one row of the previous page in view.
    editor->scrollBar =
        GuiWidget_create("verticalScrollBar", xmScrollBarWidgetClass, scrolled,
                         {{XmNorientation, XmVERTICAL},
                          {XmNminimum, 0L},
                          {XmNmaximum, editor->numberOfFields},
                          {XmNvalue, 0L},
                          {XmNsliderSize, std::min(editor->numberOfFields, long(DataSubEditor_numberOfRows))},
                          {XmNincrement, 1L},
                          {XmNpageIncrement, long(DataSubEditor_numberOfRows - 1)}});
    XtAddCallback(
        editor->scrollBar, XmNvalueChangedCallback,
        [](GuiWidget *bar, void *closure, const GuiCallData *) {
            auto *me = static_cast<DataSubEditor *>(closure);
            EditorScope scope(*me);
            DataSubEditor_scroll(me, bar->value);
        },
        editor);
    XtVaSetValues(scrolled, {{XmNverticalScrollBar, editor->scrollBar}});
    // The rows are as wide as the visible part and never scroll sideways: no horizontal bar, and the clip window and
    // the vertical bar reach down to the bottom.
    GuiWidget_destroy(scrolled->horizontalBar);
    XtVaSetValues(scrolled->clipWindow, {{XmNbottomOffset, 0}});
    XtVaSetValues(editor->scrollBar, {{XmNbottomOffset, 0}});
    GuiWidget_manage(editor->scrollBar);
    return scrolled;
}

/// The rows of the list in a board in the scrolled window: each a label, an Open button and a text box.
GuiWidget *buildRows(DataSubEditor *editor, GuiWidget *scrolled, int TH) {
    // The board takes the width of the clip window, so the scrolled window must exist first.
    // showValue later uses this width as the limit for the text boxes.
    GuiWidget *board = GuiWidget_create(
        "list", xmBulletinBoardWidgetClass, scrolled,
        {{XmNwidth, scrolled->clipWindow->width}, {XmNheight, DataSubEditor_numberOfRows * rowHeight() + 11}});
    // The widgets are made once and stay at their place; scrolling only changes what they show.
    // Row 0 of fieldData is not used.
    for (int i = 1; i <= DataSubEditor_numberOfRows; ++i) {
        DataSubEditor_FieldData &row = editor->fieldData[i];
        const int y = rowHeight() * (i - 1) + 11;
        row.label = GuiWidget_create("label", xmLabelWidgetClass, board, {{XmNx, 0}, {XmNy, y}, {XmNheight, TH}});
        row.button = GuiWidget_create("Open", xmPushButtonWidgetClass, board,
                                      {{XmNx, valueX}, {XmNy, y}, {XmNwidth, 60}, {XmNheight, TH}});
        XtAddCallback(
            row.button, XmNactivateCallback,
            [](GuiWidget *button, void *closure, const GuiCallData *) {
                auto *me = static_cast<DataSubEditor *>(closure);
                EditorScope scope(*me);
                int ifield = 0;
                // One handler serves all the rows, so the pressed button is looked up to find its
                // row number.
                for (int j = 1; j <= DataSubEditor_numberOfRows; ++j)
                    if (me->fieldData[j].button == button)
                        ifield = j;
                Melder_assert(ifield != 0);
                DataSubEditor_open(me, ifield);
            },
            editor);
        row.text = GuiText_create(board, "text");
        XtVaSetValues(row.text, {{XmNx, valueX}, {XmNy, y}, {XmNheight, TH}});
    }
    return board;
}

}  // namespace

// --- the windows -----------------------------------------------------------------------------------------------

DataSubEditor::~DataSubEditor() {
    // A root is not in its own list, and a window let go by closeChildren has a null root; in both
    // cases there is nothing to remove.
    if (root && root != this)
        std::erase(root->children, this);
}

void DataSubEditor::buildMenus() {
    Editor::buildMenus();
    using namespace commands;
    // Built on the first call and shared by all windows; only the installing is done for each
    // window.
    static const EditorRows<DataSubEditor> rows = [] {
        EditorRows<DataSubEditor> help;
        help.menu("Help").add("DataEditor help", key('?'), manualPage("Inspect"));
        return help;
    }();
    rows.install(*this);
}

// The order matters: the scrolled window gives the board its width, and the rows are complete
// before the board and then the scrolled window are managed.
void DataSubEditor::buildContents() {
    const int M = GuiLook_getMenuBarHeight(), TH = GuiLook_getPushButtonHeight();
    buildButtons(this, M);
    GuiWidget *scrolled = buildScrolledList(this, M);
    GuiWidget *board = buildRows(this, scrolled, TH);
    GuiWidget_manage(board);
    GuiWidget_manage(scrolled);
}

long StructEditor::countMembers() {
    return Data_Description_countMembers(description.get());
}

void StructEditor::showMembers() {
    showTable(this, place, description.get(), topField);
}

void ClassEditor::showMembers() {
    // A copy, because showClassParts counts it down while it passes the tables that have scrolled
    // away.
    long skipped = topField - 1;
    showClassParts(this, place, description.get(), skipped);
}

DataEditor::~DataEditor() {
    closeChildren(this);
}

// The root refreshes its own rows but closes the other windows, whose places and array bounds were
// fixed when they were opened and may no longer fit the data.
void DataEditor::dataChanged() {
    DataSubEditor_update(this);
    closeChildren(this);
}

// Counts list rows, not elements: bounds 1 to 10 with structures of 4 members give 10 * 5 = 50.
long VectorEditor::countMembers() {
    const FieldDescription &entry = description->front();
    return (maximum - minimum + 1) * elementStride(entry);
}

void VectorEditor::showMembers() {
    const FieldDescription &entry = description->front();
    const long k = elementStride(entry);
    // With minimum 1, 5 rows per element and topField 8, the list starts in element 1 + 7 / 5 = 2.
    long first = minimum + (topField - 1) / k;
    const std::string title = name.value_or(std::string());
    for (long i = first; i <= maximum && irow < DataSubEditor_numberOfRows; ++i) {
        if (entry.type == FieldType::struct_ && entry.table) {
            const FieldPlace element = place.down(entry.name, i);
            // Only the first visible element can be cut off at the top. In the same example 7 % 5
            // = 2 rows are gone: the heading and member 1, so after the decrement showTable starts
            // at member 2.
            long skip = i == first ? (topField - 1) % k : 0;
            if (skip == 0) {
                DataSubEditor_FieldData &heading = fieldData[++irow];
                placeLabel(heading, 0, Melder_format("{} [{}]: ---------------------------", entry.name, i));
            } else {
                --skip;  // the heading scrolled away
            }
            // showOpenButton has given these rows the title of the whole vector. The rows with a
            // button get the element's title instead, so that a window opened from them names the
            // right element.
            const std::string history = elementHistory(title, i);
            const int before = irow;
            showTable(this, element, entry.table.get(), skip + 1);
            for (int r = before + 1; r <= irow; ++r)
                if (fieldData[r].button->managed)
                    fieldData[r].history = history;
        } else if (entry.type == FieldType::object) {
            DataSubEditor_FieldData &row = fieldData[++irow];
            placeLabel(row, 0, Melder_format("{} [{}]", entry.name, i));
            const FieldPlace element = place.down(entry.name, i);
            Data *object = FieldPlace_object(element);
            if (!object || !Data_description(*object))
                return;
            row.place = element;
            row.name = entry.name;
            row.index1 = i;
            row.description = &entry;
            // Tells DataSubEditor_open that the place is the element itself, although the
            // description is still that of the whole vector.
            row.opensElement = true;
            showOpenButton(this, row);
            // Must follow showOpenButton, which sets the history to the window's own title.
            row.history = elementHistory(title, i);
        } else {
            showElementValue(this, entry, i, FieldLabel::noIndex);
        }
    }
}

long MatrixEditor::countMembers() {
    return (maximum2 - minimum2 + 1) * (maximum1 - minimum1 + 1) * elementStride(description->front());
}

void MatrixEditor::showMembers() {
    const FieldDescription &entry = description->front();
    const long k = elementStride(entry), perRow = (maximum2 - minimum2 + 1) * k;
    const long first = topField - 1;
    // The list runs through one matrix row after another. For 3 rows of 4 single values and
    // topField 7, first is 6 and perRow is 4, so it starts at [1 + 6 / 4] [1 + 6 % 4], which is
    // [2] [3].
    long i = minimum1 + first / perRow, j = minimum2 + (first % perRow) / k;
    // Only the first matrix row may start in the middle; j goes back to minimum2 for the later
    // ones.
    for (; i <= maximum1 && irow < DataSubEditor_numberOfRows; ++i, j = minimum2)
        for (; j <= maximum2 && irow < DataSubEditor_numberOfRows; ++j) {
            if (isSingleValue(entry.type))
                showElementValue(this, entry, i, j);
            else
                irow += static_cast<int>(std::min<long>(k, DataSubEditor_numberOfRows - irow));
        }
}

// --- creation ------------------------------------------------------------------------------------------------

DataEditor *DataEditor_create(GuiWidget *parent, std::string_view title, Data *object) {
    // The table is fetched before the window is made, so an object whose class has no description
    // gives an error and a null result without opening anything.
    std::shared_ptr<const FieldTable> table = Data_description(*object);
    if (!table)
        return Melder_errorNull("(DataEditor_create:) Class \"{}\" cannot be inspected.", Thing_className(*object));
    Owned<DataEditor> me = Thing_new<DataEditor>();
    return finishCreation(std::move(me), nullptr, FieldPlace{object, {}}, std::move(table), title, parent);
}

ClassEditor *ClassEditor_create(DataEditor *root, std::string_view title, const FieldPlace &place,
                                std::shared_ptr<const FieldTable> table) {
    // The caller also passes a null table when the object itself is gone; the message then shows
    // "?" for the class.
    if (!table) {
        Data *object = FieldPlace_object(place);
        return Melder_errorNull("(ClassEditor_init:) Class \"{}\" cannot be inspected.",
                                object ? Thing_className(*object) : "?");
    }
    return finishCreation(Thing_new<ClassEditor>(), root, place, std::move(table), title, root->parent);
}

StructEditor *StructEditor_create(DataEditor *root, std::string_view title, const FieldPlace &place,
                                  std::shared_ptr<const FieldTable> table) {
    return finishCreation(Thing_new<StructEditor>(), root, place, std::move(table), title, root->parent);
}

// The window gets a table of its own with a copy of this one entry, which countMembers and
// showMembers take from the front. It therefore does not depend on the table of the window it was
// opened from.
VectorEditor *VectorEditor_create(DataEditor *root, std::string_view title, const FieldPlace &place,
                                  const FieldDescription &entry, long minimum, long maximum) {
    Owned<VectorEditor> me = Thing_new<VectorEditor>();
    // Set before finishCreation, which counts the members from them.
    me->minimum = minimum, me->maximum = maximum;
    return finishCreation(std::move(me), root, place, std::make_shared<const FieldTable>(FieldTable{entry}), title,
                          root->parent);
}

MatrixEditor *MatrixEditor_create(DataEditor *root, std::string_view title, const FieldPlace &place,
                                  const FieldDescription &entry, long minimum1, long maximum1, long minimum2,
                                  long maximum2) {
    Owned<MatrixEditor> me = Thing_new<MatrixEditor>();
    me->minimum1 = minimum1, me->maximum1 = maximum1, me->minimum2 = minimum2, me->maximum2 = maximum2;
    return finishCreation(std::move(me), root, place, std::make_shared<const FieldTable>(FieldTable{entry}), title,
                          root->parent);
}

// --- actions -------------------------------------------------------------------------------------------------

void DataSubEditor_update(DataSubEditor *me) {
    for (int i = 1; i <= DataSubEditor_numberOfRows; ++i) {
        DataSubEditor_FieldData &row = me->fieldData[i];
        GuiWidget_unmanageChildren({row.label, row.button, row.text});
        // The widgets outlast the refresh: their pointers are saved while every other field of the
        // row goes back to its default, so that nothing of the previous member stays behind.
        GuiWidget *label = row.label, *button = row.button, *text = row.text;
        row = DataSubEditor_FieldData();
        row.label = label, row.button = button, row.text = text;
    }
    // Starts the filling again at row 1. Text typed but not stored is lost here, which is just
    // what Cancel relies on.
    me->irow = 0;
    me->showMembers();
}

// The counterpart of textToValue: what it writes for numbers, names and flags is in the form read
// there.
std::string DataSubEditor_valueToText(const FieldDescription &entry, const FieldValue &value) {
    switch (entry.type) {
    case FieldType::byte_:
    case FieldType::short_:
    case FieldType::int_:
    case FieldType::ubyte:
    case FieldType::ushort:
    case FieldType::uint:
    case FieldType::char_: return Melder_format("{}", static_cast<int>(value.integer));
    case FieldType::long_:
    case FieldType::ulong: return Melder_format("{}", value.integer);
    case FieldType::float_: return Melder_format("{:.8g}", value.real);
    // 17 significant digits are enough to get the same double back from its text.
    case FieldType::double_: return Melder_format("{:.17g}", value.real);
    case FieldType::floatComplex: return Melder_format("{:.8g} + {:.8g} i", value.complex.real(), value.complex.imag());
    case FieldType::doubleComplex:
        return Melder_format("{:.17g} + {:.17g} i", value.complex.real(), value.complex.imag());
    case FieldType::enum1:
    case FieldType::enum2:
        // A value outside the enumeration shows as "<>". Left alone it does no harm, as untouched
        // rows are not read back.
        return Melder_format("<{}>", entry.enumeration && entry.enumeration->contains(value.integer)
                                         ? entry.enumeration->names[static_cast<size_t>(value.integer)]
                                         : "");
    case FieldType::boolean: return value.flag ? "<true>" : "<false>";
    case FieldType::question: return value.flag ? "<yes>" : "<no>";
    case FieldType::string: return value.text.value_or(std::string());
    default: return "(unknown)";
    }
}

namespace {

/// Reads the row's text into the value by the member's type, numbers as dialogs read them; false with a message for
/// a number that does not parse or a text that the enumerated, boolean and yes/no types cannot read.
bool textToValue(const DataSubEditor_FieldData &row, const std::string &text, FieldValue &value) {
    const FieldDescription &entry = *row.description;
    switch (entry.type) {
    case FieldType::float_:
    case FieldType::double_: return UiForm_readReal(text, &value.real);  // as a dialog reads a number
    case FieldType::floatComplex:
    case FieldType::doubleComplex: {
        double re = value.complex.real(), im = value.complex.imag();
        // Reads the form that valueToText writes, including "1 + -2 i". A part that is not read
        // keeps its stored value: "3" sets the real part to 3 and leaves the imaginary part as it
        // was.
        const int parts = std::sscanf(text.c_str(), "%lf + %lf i", &re, &im);
        if (parts < 1)
            re = value.complex.real();
        if (parts < 2)
            im = value.complex.imag();
        value.complex = {re, im};
        return true;
    }
    case FieldType::enum1:
    case FieldType::enum2: {
        // At least 3 characters are needed for a name between two brackets. The first and last
        // characters are cut off without being looked at, so "<Abc>" is searched as "Abc".
        if (text.size() < 3 || !entry.enumeration)
            return Melder_error("Unknown value \"{}\".", text);
        const int found = Enumeration_search(*entry.enumeration, std::string_view(text).substr(1, text.size() - 2));
        if (found < 0)
            return false;
        value.integer = found;
        return true;
    }
    case FieldType::boolean:
    case FieldType::question: {
        const bool boolean = entry.type == FieldType::boolean;
        // Only the start of the text has to match; whatever follows the closing bracket is
        // ignored.
        if (text.starts_with(boolean ? "<true>" : "<yes>"))
            value.flag = true;
        else if (text.starts_with(boolean ? "<false>" : "<no>"))
            value.flag = false;
        else
            return Melder_error("{} should be {}.", text, boolean ? "<true> or <false>" : "<yes> or <no>");
        return true;
    }
    case FieldType::string: value.text = text; return true;
    default: return UiForm_readInteger(row.name, text, &value.integer);
    }
}

/// The array that takes its size from the row's member, if any.
const FieldDescription *damagedArray(const DataSubEditor_FieldData &row) {
    // For a member nx this asks the table for a use of "my nx", then of "my nx - 1". The search is
    // by text, so the strings must be spelled as in the descriptions.
    if (const FieldDescription *array = Data_Description_findNumberUse(row.ownerTable, "my " + row.name))
        return array;
    return Data_Description_findNumberUse(row.ownerTable, "my " + row.name + " - 1");
}

}  // namespace

// Stores the edited rows from top to bottom and stops with false at the first text that cannot be
// read. That text stays in its box to be corrected, and the rows above it have been stored by
// then.
bool DataSubEditor_change(DataSubEditor *me) {
    for (int i = 1; i <= DataSubEditor_numberOfRows; ++i) {
        DataSubEditor_FieldData &row = me->fieldData[i];
        if (!row.description || !row.text->managed || !isSingleValue(row.description->type))
            continue;
        const std::string text = GuiText_getString(row.text);
        if (text == row.shownText)
            continue;  // untouched: storing it again would round it through its text
        const FieldLabel label{row.name.c_str(), row.index1, row.index2};
        // The value is read afresh from the data, not taken from the row: textToValue may change
        // just a part of it, and the size check below needs the number now stored.
        std::optional<FieldValue> value = FieldPlace_read(row.place, label);
        if (!value)
            continue;
        const long stored = value->integer;
        if (!textToValue(row, text, *value)) {
            Melder_flushError("Edit field \"{}\" or click \"Cancel\".", row.name);
            return false;
        }
        // Only a number that really changes can upset an array: typing "010" over 10 passes. A
        // refused change is reported and skipped, the other rows go on, and the refresh at the end
        // puts the old number back in the box.
        if (isInteger(row.description->type) && value->integer != stored && row.ownerTable && me->checksSizes(row))
            if (const FieldDescription *array = damagedArray(row)) {
                Melder_error("Changing field \"{}\" would damage the array \"{}\".", row.name, array->name);
                Melder_flushError();
                continue;
            }
        (void)FieldPlace_write(row.place, label, *value);
    }
    // Kept in a local variable, because the callback may lead to closeChildren, which clears
    // me->root and forgets this window. In that case the function ends before it touches its rows
    // again.
    DataEditor *root = me->root;
    if (root && root->dataChangedCallback)
        root->dataChangedCallback(*root, nullptr);
    if (me->isForgotten())
        return true;
    DataSubEditor_update(me);
    // Several windows may show the same member, so all of the root's windows are filled again. The
    // loops run over a copy of the list, which stays whole if the root's own list changes
    // meanwhile.
    if (root && root != me) {
        DataSubEditor_update(root);
        for (DataSubEditor *other : BorrowedList<DataSubEditor>(root->children))
            if (other != me && !other->isForgotten())
                DataSubEditor_update(other);
    } else if (root) {
        for (DataSubEditor *other : BorrowedList<DataSubEditor>(root->children))
            if (!other->isForgotten())
                DataSubEditor_update(other);
    }
    return true;
}

// Filling the rows again from the data is enough, since typed text is not stored before Change.
void DataSubEditor_cancel(DataSubEditor *me) {
    DataSubEditor_update(me);
}

void DataSubEditor_scroll(DataSubEditor *me, long value) {
    // The bar counts from 0 and topField from 1.
    me->topField = value + 1;
    DataSubEditor_update(me);
}

void DataSubEditor_open(DataSubEditor *me, int irow) {
    DataSubEditor_FieldData &row = me->fieldData[irow];
    DataEditor *root = me->root;
    if (!row.description) {
        Melder_casual("Not yet implemented.");
        return;
    }
    if (!root)
        return;
    const FieldDescription &entry = *row.description;
    // These point into the row and its table. A refresh of this window would reset the row, so
    // none may happen before the titles below are made.
    const char *history = row.history.c_str(), *name = entry.name.c_str();
    DataSubEditor *opened = nullptr;
    // Tested first, because the row's rank was never set for an element. Its history already names
    // the element and serves as the whole title.
    if (row.opensElement) {
        Data *object = FieldPlace_object(row.place);
        opened = ClassEditor_create(root, row.history, row.place, object ? Data_description(*object) : nullptr);
    } else if (row.rank == 1 || row.rank == 3 || row.rank < 0) {
        // A window "Data" with member z from 1 to 10 opens "Data. z [1..10]"; elementHistory later
        // swaps that range for a single index.
        opened = VectorEditor_create(root, Melder_format("{}. {} [{}..{}]", history, name, row.minimum1, row.maximum1),
                                     row.place, entry, row.minimum1, row.maximum1);
    } else if (row.rank == 2) {
        opened = MatrixEditor_create(root,
                                     Melder_format("{}. {} [{}..{}] [{}..{}]", history, name, row.minimum1,
                                                   row.maximum1, row.minimum2, row.maximum2),
                                     row.place, entry, row.minimum1, row.maximum1, row.minimum2, row.maximum2);
    } else if (entry.type == FieldType::struct_) {
        // The place was already moved down to the structure when the row was filled.
        opened = StructEditor_create(root, Melder_format("{}. {}", history, name), row.place, entry.table);
    } else {
        Data *object = FieldPlace_object(row.place);
        opened = ClassEditor_create(root, Melder_format("{}. {}", history, name), row.place,
                                    object ? Data_description(*object) : nullptr);
    }
    // The create functions only record an error and return null; it is shown here.
    if (!opened)
        Melder_flushError();
}
