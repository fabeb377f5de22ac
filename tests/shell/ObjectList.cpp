/*
 * Checks the list of objects: naming, selecting, finding, removing, and the editors that belong to
 * an object. Positions count from 1 and shift when an earlier object is removed, while ids stay
 * with their object. A new object is not selected at once: lirbo_updateSelection, which marks the
 * end of a command, makes the added objects the selection. Most failures give 0, false or null
 * with a pending error, so tests that go on after one clear it.
 */
#include "ShellFixture.h"

#include "gui/Editor.h"
#include "sys/Collection.h"

namespace {

using ObjectListTest = ShellTest;

/// The own names of the selected objects of that class, from the first to the last, as commands find them.
std::string selectedNames(const ClassRecord &klas) {
    std::string names;
    const long count = lirbo_countSelected(klas);
    for (long which = 1; which <= count; which++)
        names += (names.empty() ? "" : " ") + lirbo_getNameOfSelected(klas, which).value_or("?");
    return names;
}

TEST_F(ObjectListTest, CommandsSeeTheSelectionAfterEveryChange) {
    const long a = add<Sound>("a"), m = add<Matrix>("m"), b = add<Sound>("b"), c = add<Sound>("c");
    // Adding replaced the selection each time, so only the last object is selected. The positions
    // are now a 1, m 2, b 3 and c 4.
    EXPECT_EQ(selectedNames(classSound), "c");
    EXPECT_EQ(lirbo_onlyScreenObject(), c);
    lirbo_select(a);
    lirbo_select(m);
    EXPECT_EQ(selectedNames(classSound), "a c");
    // Two Sounds are selected, and the function wants exactly one.
    EXPECT_EQ(lirbo_onlySelectedOfClass(classSound), nullptr);
    EXPECT_EQ(lirbo_onlySelectedOfClass(classMatrix), lirbo_object(m).object.get());
    EXPECT_EQ(lirbo_onlySelectedMemberOfClass(classMatrix), nullptr);  // a Sound is a Matrix too
    lirbo_deselect(c);
    EXPECT_EQ(selectedNames(classSound), "a");
    EXPECT_EQ(lirbo_onlySelectedOfClass(classSound), lirbo_object(a).object.get());
    lirbo_removeObject(a);  // the later entries move up
    EXPECT_EQ(selectedNames(classSound), "");
    EXPECT_EQ(lirbo_findSelected(classMatrix, -1), std::optional<long>(1));
    // With "a" gone, "b" has moved from position 3 to 2, so the stored number is one too high.
    lirbo_select(b - 1);
    EXPECT_EQ(selectedNames(classSound), "b");
    (void)lirbo_newObject(std::make_unique<Sound>(), "d");
    lirbo_updateSelection();
    EXPECT_EQ(selectedNames(classSound), "d");
    // The list is now m, b, c, d, so "d" is object 4. It is the only one selected and counts as a
    // Matrix here because derived classes are included.
    EXPECT_EQ(lirbo_onlySelectedMemberOfClass(classMatrix), lirbo_object(4).object.get());
    lirbo_selectAll();
    EXPECT_EQ(selectedNames(classSound), "b c d");
    lirbo_deselectAll();
    EXPECT_EQ(lirbo_totalSelection(), 0);
    EXPECT_EQ(selectedNames(classSound), "");
}

/// A Sound or a text listed under that name, not yet selected, as a command puts them in.
long addSound(std::string_view name) {
    // Returns the position of the new object, or 0 when the list refuses it.
    return lirbo_newObject(Sound_createSimple(0.0, 0.1, 1000.0), name);
}
long addString(std::string_view name) {
    return lirbo_newObject(Thing_new<SimpleString>(), name);
}

TEST_F(ObjectListTest, NamesObjectsAsTheListShowsThem) {
    struct Case {
        std::string_view given, fullName;
    } cases[] = {
        {"hello.world.wav", "Sound hello_world"},  // cut at the last full stop, then cleaned
        {"a b\xC3\xB6-c+d", "Sound a_b__-c+d"},    // each byte of a non-ASCII letter becomes "_"
        {"plain", "Sound plain"},
    };
    for (const Case &c : cases) {
        long n = addSound(c.given);
        ASSERT_GT(n, 0);
        EXPECT_EQ(lirbo_object(n).fullName, c.fullName);
        // "Sound " takes six characters, so substr(6) leaves the bare name.
        EXPECT_EQ(lirbo_object(n).name(), c.fullName.substr(6));
        // The cleaned name is also given to the object itself, not only to its entry in the list.
        EXPECT_EQ(*lirbo_object(n).object->name, std::string(c.fullName.substr(6)));
    }

    auto unnamed = Sound_createSimple(0.0, 0.1, 1000.0);
    long n = lirbo_newObject(std::move(unnamed));
    EXPECT_EQ(lirbo_object(n).fullName, "Sound untitled");
    auto named = Thing_new<SimpleString>();
    Thing_setName(*named, std::string("own name"));
    n = lirbo_newObject(std::move(named));
    EXPECT_EQ(lirbo_object(n).fullName, "SimpleString own name");  // its own name stands as it is
}

TEST_F(ObjectListTest, RefusesTheObjectAfterTheThousandth) {
    // Each addition returns the next position, so the last one accepted gives 1000.
    for (long i = 1; i <= lirbo_maximumNumberOfObjects; i++)
        ASSERT_EQ(addString("x"), i);
    long liveBefore = Thing_getLiveCount();
    EXPECT_EQ(addString("y"), 0);
    EXPECT_EQ(Thing_getLiveCount(), liveBefore);  // the refused object is destroyed
    EXPECT_NE(Melder_getError().find("The Object Window cannot contain more than 1000 objects. You could remove "
                                     "some objects."),
              std::string::npos);
    // A null object is refused with a message of its own; find is used because the earlier error
    // is still pending.
    EXPECT_EQ(lirbo_newObject(nullptr), 0);
    EXPECT_NE(Melder_getError().find("No object was put into the list."), std::string::npos);
}

TEST_F(ObjectListTest, UnpacksACollectionIntoItsItemsUnderTheirOwnNames) {
    auto collection = Thing_new<Collection>();
    for (const char *name : {"one", "two"}) {
        auto item = Thing_new<SimpleString>();
        Thing_setName(*item, std::string(name));
        Collection_addItem(*collection, std::move(item));
    }
    // The items take the place of the collection, and the name passed along is not used.
    EXPECT_EQ(lirbo_newObject(std::move(collection), "ignored"), 2);
    EXPECT_EQ(lirbo_object(1).fullName, "SimpleString one");
    EXPECT_EQ(lirbo_object(2).fullName, "SimpleString two");

    // An empty collection goes in, also into an empty list.
    lirbo_removeAllObjects();
    // Nothing is added, yet the result is not 0, because 0 stands for failure.
    EXPECT_NE(lirbo_newObject(Thing_new<Collection>()), 0);
    EXPECT_EQ(lirbo_numberOfObjects(), 0);
    EXPECT_FALSE(Melder_hasError());
}

TEST_F(ObjectListTest, SelectionBecomesWhatTheCommandAdded) {
    addSound("a");
    lirbo_updateSelection();
    EXPECT_TRUE(lirbo_object(1).selected);
    addSound("b");
    addSound("c");
    EXPECT_TRUE(lirbo_object(1).selected);  // until the command ends
    // The new selection holds exactly what was added since the last update, here "b" and "c", and
    // "a" drops out.
    lirbo_updateSelection();
    EXPECT_FALSE(lirbo_object(1).selected);
    EXPECT_TRUE(lirbo_object(2).selected && lirbo_object(3).selected);
    EXPECT_EQ(lirbo_totalSelection(), 2);
    lirbo_updateSelection();  // nothing added: nothing changes
    EXPECT_EQ(lirbo_totalSelection(), 2);
}

// The Sounds are at positions 1, 3 and 4. Rank 0 means the first one, 2 gives position 3, and
// negative ranks count from the end: -1 gives position 4 and -3 gives "s1".
TEST_F(ObjectListTest, FindsSelectedObjectsFromEitherEnd) {
    addSound("s1");
    addString("t");
    addSound("s2");
    addSound("s3");
    lirbo_updateSelection();
    EXPECT_EQ(lirbo_countSelected(classOf<Sound>()), 3);
    EXPECT_EQ(lirbo_getIdOfSelected(classOf<Sound>(), 0), lirbo_object(1).id);
    EXPECT_EQ(lirbo_getIdOfSelected(classOf<Sound>(), 2), lirbo_object(3).id);
    EXPECT_EQ(lirbo_getIdOfSelected(classOf<Sound>(), -1), lirbo_object(4).id);
    EXPECT_EQ(*lirbo_getNameOfSelected(classOf<Sound>(), -3), "s1");
    // There are three Sounds, so rank 4 gives 0, which is no valid id, and an error that names the
    // rank.
    EXPECT_EQ(lirbo_getIdOfSelected(classOf<Sound>(), 4), 0);
    EXPECT_NE(Melder_getError().find("No Sound #4 selected."), std::string::npos);
    Melder_clearError();
    EXPECT_EQ(lirbo_onlySelectedOfClass(classOf<Sound>()), nullptr);  // several
    EXPECT_NE(lirbo_onlySelectedOfClass(classOf<SimpleString>()), nullptr);
    EXPECT_EQ(lirbo_countSelected(classOf<Data>()), 0);  // classes count exactly
    lirbo_deselectAll();
    EXPECT_FALSE(lirbo_getNameOfSelected(classOf<Sound>(), 0));
    EXPECT_NE(Melder_getError().find("No Sound selected."), std::string::npos);
}

// Equal names are used once, and different ones are joined by "_".
TEST_F(ObjectListTest, CombinesTwoNames) {
    addSound("hello");
    addString("hello");
    lirbo_updateSelection();
    EXPECT_EQ(lirbo_combineNames(classOf<Sound>(), classOf<SimpleString>()), "hello");
    lirbo_removeAllObjects();
    addSound("a");
    addString("b");
    lirbo_updateSelection();
    EXPECT_EQ(lirbo_combineNames(classOf<Sound>(), classOf<SimpleString>()), "a_b");
}

TEST_F(ObjectListTest, RemovalKeepsIdsAndMovesLaterEntriesUp) {
    addSound("a");
    addSound("b");
    addSound("c");
    long idOfC = lirbo_object(3).id;
    lirbo_updateSelection();
    lirbo_removeObject(2);
    ASSERT_EQ(lirbo_numberOfObjects(), 2);
    EXPECT_EQ(lirbo_object(2).fullName, "Sound c");
    EXPECT_EQ(lirbo_object(2).id, idOfC);
    EXPECT_EQ(lirbo_totalSelection(), 2);
    // Code that has to remember an object keeps its id and asks for the position again, since "c"
    // went from 3 to 2.
    EXPECT_EQ(lirbo_positionOfId(idOfC), 2);
    addSound("d");
    EXPECT_GT(lirbo_object(3).id, idOfC);  // ids are never reused
}

// Counts the change messages per editor and the destructions over all editors, so that the test
// can see who closes what.
struct CountingEditor : Editor {
    static inline long destroyed = 0;
    long changes = 0;
    ~CountingEditor() override { destroyed++; }
    void dataChanged() override { changes++; }
};

TEST_F(ObjectListTest, HoldsAtMostFiveEditorsPerObjectAndClosesThemWithIt) {
    addSound("a");
    addSound("b");
    // The counter is static and would keep its value if the test ran again in the same process.
    CountingEditor::destroyed = 0;
    std::vector<CountingEditor *> editors;
    for (int i = 1; i <= 5; i++) {
        editors.push_back(new CountingEditor);
        // The list takes the editor over, so the test does not delete any of them.
        ASSERT_TRUE(lirbo_installEditor(editors.back(), 1));
    }
    // Object 2 has room, but object 1 is full, and one full object is enough to refuse. Nothing
    // may then be left behind at object 2, as checked below.
    EXPECT_FALSE(lirbo_installEditor2(new CountingEditor, 2, 1));
    EXPECT_NE(Melder_getError().find("(lirbo_installEditor2:) Cannot have more than 5 editors with one object."),
              std::string::npos);
    EXPECT_EQ(CountingEditor::destroyed, 1);  // the refused one
    EXPECT_TRUE(lirbo_object(2).editors == decltype(lirbo_object(2).editors){});
    Melder_clearError();
    EXPECT_FALSE(lirbo_installEditor(nullptr, 2));  // its creation failed and said why
    EXPECT_FALSE(Melder_hasError());

    lirbo_dataChanged(*lirbo_object(1).object);
    Editor_broadcastChange(editors[0]);  // the others hear of it, not the editor itself
    EXPECT_EQ(editors[0]->changes, 1);
    // Editor 1 hears of both changes and has 2; editor 0 made the second one itself and stays at
    // 1.
    EXPECT_EQ(editors[1]->changes, 2);

    Thing_setName(*editors[2], std::string("third"));
    EXPECT_EQ(lirbo_findEditor("third"), editors[2]);
    lirbo_setEditorInScope(editors[2]);
    // Closing an editor has to clear each reference to it: its slot at the object, the editor in
    // scope and the search by name.
    Editor_forget(editors[2]);  // the user closes it
    EXPECT_EQ(lirbo_object(1).editors[2], nullptr);
    EXPECT_EQ(lirbo_editorInScope(), nullptr);
    EXPECT_EQ(lirbo_findEditor("third"), nullptr);

    lirbo_removeObject(1);
    // One refused, one closed by the user and the four that were still open make 6.
    EXPECT_EQ(CountingEditor::destroyed, 6);
}

}  // namespace
