#include "OT/editors/OTEditors.h"
#include "OT/OTGrammar_build.h"

#include <gtest/gtest.h>

namespace {

// The selection is a rank position: it survives a re-sorting (and an undo, which exchanges the grammar's contents),
// and a position beyond the constraints that are left is no selection, so that no later edit reads past the index.
TEST(OTEditors, TheSelectionIsARankPositionThatRemovalCanEmpty) {
    auto grammar = OTGrammar_createFromParts(
        {{"A", 100.0}, {"B", 90.0}, {"C", 80.0}}, {},
        {OTGrammar_tableau("in", {OTGrammar_candidate("x", {1, 0, 0}), OTGrammar_candidate("y", {0, 1, 1})})});
    auto editor = Thing_new<OTGrammarEditor>();
    editor->data = grammar.get();
    EXPECT_EQ(editor->selection(), 0);
    for (const char *title : {"0", "4", "x", "", "2x"}) {
        EXPECT_EQ(editor->goToPage(title), 0);
        EXPECT_EQ(editor->selection(), 0) << title;
    }
    EXPECT_EQ(editor->goToPage("3"), 0);  // the page stays, and is drawn again
    EXPECT_EQ(editor->selection(), 3);
    ASSERT_TRUE(OTGrammar_setRanking(*grammar, 1, 70.0, 70.0));  // A goes to the bottom: position 3 now holds A
    EXPECT_EQ(grammar->constraints[grammar->index[editor->selection()]].name, "A");
    ASSERT_TRUE(OTGrammar_removeConstraint(*grammar, "A"));
    EXPECT_EQ(editor->selection(), 0);
    editor->data = nullptr;

    auto multi = OTMulti_create({"A", "B"});
    OTMulti_addCandidate(*multi, "x", {1, 0});
    auto multiEditor = Thing_new<OTMultiEditor>();
    multiEditor->data = multi.get();
    EXPECT_EQ(multiEditor->goToPage("2"), 0);
    EXPECT_EQ(multiEditor->selection(), 2);
    ASSERT_TRUE(OTMulti_removeConstraint(*multi, "A"));
    EXPECT_EQ(multiEditor->selection(), 0);
    multiEditor->data = nullptr;
}

}  // namespace
