// The Artword editor in a real X server, driven by real clicks (tests/support/in-x-server runs these).

#include "artsynth/editors/ArtwordEditor.h"

#include "gui/Fixture.h"
#include "gui/GuiList.h"
#include "gui/GuiText.h"
#include "gui/UiForm.h"
#include "support/InXServer.h"

#include <QWidget>
#include <QWindow>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

using enum Art_MUSCLE;

class ArtwordEditorInXTest
    : public inXServer::InXServerTest<EditorsOnDataTest<ArtwordEditor, Artword, ArtwordEditor_create>> {
protected:
    /// The screen position of a point of a widget, at a fraction of its width and height from the top left.
    static std::string at(GuiWidget *widget, double fx, double fy) {
        QWidget *shown = qtWidget(widget);
        return inXServer::screenPosition(
            shown, QPoint(static_cast<int>(fx * shown->width()), static_cast<int>(fy * shown->height())));
    }
    /// A click there, after a pause that keeps it from making a double click with the one before.
    static void clickAt(GuiWidget *widget, double fx = 0.5, double fy = 0.5) {
        inXServer::handleEventsFor(0.6);
        inXServer::xdotoolInBackground("mousemove --sync " + at(widget, fx, fy) + " click 1");
    }
    ArtwordEditor *editor = nullptr;
};

TEST_F(ArtwordEditorInXTest, AClickAndTheAddButtonPutATargetWhereTheMouseWas) {
    auto word = Artword_create(1.0);
    editor = open(*word, "Artword in X");
    ASSERT_TRUE(editor) << Melder_getError();
    QWidget *window = qtWidget(editor->drawingArea)->window();
    ASSERT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    usleep(200000);

    // The middle of the drawing is the middle of the muscle's box: half the duration, activity 0.
    clickAt(editor->drawingArea);
    ASSERT_TRUE(waitFor([&] { return !GuiText_getString(editor->timeField).empty(); }));
    EXPECT_NEAR(std::stod(GuiText_getString(editor->timeField)), 0.5, 0.02);
    EXPECT_NEAR(std::stod(GuiText_getString(editor->valueField)), 0.0, 0.02);
    EXPECT_EQ(word->data[static_cast<size_t>(Lungs)].numberOfTargets(), 2);  // a click adds nothing

    // The activity typed over it, then the button.
    GuiText_setString(editor->valueField, "0.75");
    clickAt(editor->addTargetButton);
    ASSERT_TRUE(waitFor([&] { return word->data[static_cast<size_t>(Lungs)].numberOfTargets() == 3; }));
    EXPECT_DOUBLE_EQ(Artword_getTarget(*word, Lungs, std::stod(GuiText_getString(editor->timeField))), 0.75);
    EXPECT_EQ(GuiList_getItemCount(editor->list), 3);

    // Another muscle by its radio button; selecting its first target and removing it keeps it, at 0.
    clickAt(editor->toggles[static_cast<size_t>(Masseter)], 0.1, 0.5);
    ASSERT_TRUE(waitFor([&] { return editor->muscle == Masseter; }));
    EXPECT_FALSE(GuiToggle_getState(editor->toggles[static_cast<size_t>(Lungs)]));
    EXPECT_EQ(GuiList_getItemCount(editor->list), 2);
    ASSERT_TRUE(Artword_setTarget(*word, Masseter, 0.0, 0.5));
    editor->dataChanged();
    GuiList_selectPos(editor->list, 1, false);
    clickAt(editor->removeTargetButton);
    ASSERT_TRUE(waitFor([&] { return word->data[static_cast<size_t>(Masseter)].targets[1] == 0.0; }));
    EXPECT_EQ(word->data[static_cast<size_t>(Masseter)].numberOfTargets(), 2);
    inXServer::handleEventsFor(0.2);  // the drawing follows at the next paint
    if (const char *folder = std::getenv("LIRBO_SCREENSHOTS"))
        window->grab().save(QString(folder) + "/artword-editor-in-x.png");
}

/// The error text without its last line, which names who refused.
std::string withoutLastLine(const std::string &text) {
    const size_t end = text.empty() ? std::string::npos : text.rfind('\n', text.size() - 2);
    return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

TEST_F(ArtwordEditorInXTest, TypedTextThatIsNoNumberAddsNothingAndGetsTheDialogsMessage) {
    // What a dialog says of the same typing in a number field.
    auto form = UiForm_create(
        shell(), "Target", [](const UiSender &) { return true; }, std::nullopt);
    UiForm_addReal(*form, "Value", "0.0");
    UiForm_finish(*form);
    UiForm_show(*form, false);
    GuiText_setString(form->field[0]->text, "abc");
    UiForm_okCallback(*form, true);
    const std::string dialogSays = withoutLastLine(theError());
    ASSERT_FALSE(dialogSays.empty()) << theError();
    UiForm_destroyDialog(*form);

    auto word = Artword_create(1.0);
    editor = open(*word, "Artword in X");
    ASSERT_TRUE(editor) << Melder_getError();
    QWidget *window = qtWidget(editor->drawingArea)->window();
    ASSERT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
    clickAt(editor->drawingArea);  // fills both fields
    ASSERT_TRUE(waitFor([&] { return !GuiText_getString(editor->valueField).empty(); }));
    Owned<Artword> before = Data_copy(*word);

    errors.clear();
    inXServer::handleEventsFor(0.6);
    inXServer::xdotoolInBackground("mousemove --sync " + at(editor->valueField, 0.5, 0.5) +
                                   " click 1 sleep 0.2 key ctrl+a sleep 0.1 type --delay 30 abc");
    ASSERT_TRUE(waitFor([&] { return GuiText_getString(editor->valueField) == "abc"; }))
        << GuiText_getString(editor->valueField);
    clickAt(editor->addTargetButton);
    ASSERT_TRUE(waitFor([&] { return !theError().empty(); })) << "no message";
    EXPECT_EQ(withoutLastLine(theError()), dialogSays);
    EXPECT_TRUE(Data_equal(*word, *before)) << word->data[static_cast<size_t>(Lungs)].numberOfTargets() << " targets";
    EXPECT_EQ(GuiList_getItemCount(editor->list), 2);
}

}  // namespace
