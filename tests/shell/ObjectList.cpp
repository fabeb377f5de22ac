#include "ShellFixture.h"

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
    EXPECT_EQ(selectedNames(classSound), "c");
    EXPECT_EQ(lirbo_onlyScreenObject(), c);
    lirbo_select(a);
    lirbo_select(m);
    EXPECT_EQ(selectedNames(classSound), "a c");
    EXPECT_EQ(lirbo_onlySelectedOfClass(classSound), nullptr);
    EXPECT_EQ(lirbo_onlySelectedOfClass(classMatrix), lirbo_object(m).object.get());
    EXPECT_EQ(lirbo_onlySelectedMemberOfClass(classMatrix), nullptr);  // a Sound is a Matrix too
    lirbo_deselect(c);
    EXPECT_EQ(selectedNames(classSound), "a");
    EXPECT_EQ(lirbo_onlySelectedOfClass(classSound), lirbo_object(a).object.get());
    lirbo_removeObject(a);  // the later entries move up
    EXPECT_EQ(selectedNames(classSound), "");
    EXPECT_EQ(lirbo_findSelected(classMatrix, -1), std::optional<long>(1));
    lirbo_select(b - 1);
    EXPECT_EQ(selectedNames(classSound), "b");
    (void)lirbo_newObject(std::make_unique<Sound>(), "d");
    lirbo_updateSelection();
    EXPECT_EQ(selectedNames(classSound), "d");
    EXPECT_EQ(lirbo_onlySelectedMemberOfClass(classMatrix), lirbo_object(4).object.get());
    lirbo_selectAll();
    EXPECT_EQ(selectedNames(classSound), "b c d");
    lirbo_deselectAll();
    EXPECT_EQ(lirbo_totalSelection(), 0);
    EXPECT_EQ(selectedNames(classSound), "");
}

}  // namespace
