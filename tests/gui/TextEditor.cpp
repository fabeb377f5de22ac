/*
 * Tests the text editor and the info window from pure line arithmetic up to whole sessions with
 * menus, questions and file dialogs. Helpers play the user: keys are sent straight to the Qt
 * widget behind the text, clicks are posted and then handled, and a file dialog is answered by a
 * timer that must be set before the command that opens it. The results are read from the text
 * widget, the window title, the files on disk and a count of destroyed editors. Each editor test
 * ends its editors, by Editor_forget or by a closing command; the info window is one shared
 * editor, which its fixture forgets.
 */
#include "Fixture.h"

#include "gui/GuiReports.h"
#include "gui/GuiText.h"
#include "gui/InfoEditor.h"
#include "gui/MelderGui.h"
#include "gui/TextEditor.h"
#include "gui/UiForm.h"
#include "platform/Control.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/files/Streams.h"
#include "sys/melder/Info.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <unistd.h>

namespace {

TEST(TextEditor, FindsTheSelectedLines) {
    struct Case {
        const char *text;
        long left, right;
        const char *message;
    } cases[] = {
        {"ab\ncd", 3, 3, "The cursor is on line 2."},
        {"ab\ncd", 0, 5, "The selection runs from line 1 to line 2."},
        {"ab\ncd", 3, 5, "The selection is on line 2."},
        {"ab\ncd", 0, 0, "The cursor is on line 1."},
        {"ab\ncd\n", 6, 6, "The cursor is on line 3."},
        {"ab\ncd", 1, 99, "The selection runs from line 1 to line 2."},  // beyond the end is the end
        {"", 0, 0, "The cursor is on line 1."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextEditor_whereAmI(c.text, c.left, c.right), c.message) << c.text << c.left;
}

TEST(TextEditor, FindsALineWithItsLineEnd) {
    using Extent = std::pair<long, long>;
    EXPECT_EQ(TextEditor_lineExtent("ab\ncd", 1), Extent(0, 3));
    EXPECT_EQ(TextEditor_lineExtent("ab\ncd", 2), Extent(3, 5));
    // A line beyond the last gives an empty extent at the end of the text.
    EXPECT_EQ(TextEditor_lineExtent("ab\ncd", 5), Extent(5, 5));
    EXPECT_EQ(TextEditor_lineExtent("ab\ncd\n", 3), Extent(6, 6));
    EXPECT_EQ(TextEditor_lineExtent("ab\n\ncd", 2), Extent(3, 4));
    EXPECT_EQ(TextEditor_lineExtent("ab", 0), Extent(2, 2));
}

using InfoWindowTest = GuiTest;

TEST_F(InfoWindowTest, AddsOnlyTheNewTailUnlessTheUserEditedTheWindow) {
    GuiWidget *text = GuiText_createScrolled(GuiWidget_createForm(shell(), "form"), "text", 0);
    // Static, because the callback has no captures and reaches them by name. Both are set anew
    // below, as statics outlive one run of the test.
    static InfoWindowText state;
    static GuiWidget *theText;
    state = {}, theText = text;
    // A change of the text marks the shown state as unknown with -1, which makes the next output
    // replace the whole window instead of adding a tail.
    XtAddCallback(
        text, XmNvalueChangedCallback, [](GuiWidget *, void *, const GuiCallData *) { state.shown = -1; }, nullptr);
    // Sends the info output to the text widget for the length of this test; unchanged tells how
    // much of the text stays as it was.
    messages::Installed<messages::Information> shown(
        [](const std::string &info, size_t unchanged) { InfoWindowText_show(state, theText, info, unchanged); });
    Melder_clearInfo();
    Melder_info("first");
    // One Latin-1 byte, F6, goes in, and the window holds its two UTF-8 bytes, C3 B6.
    Melder_info("K\xF6ln");
    EXPECT_EQ(GuiText_getString(text), "first\nK\xC3\xB6ln\n");
    GuiText_setString(text, "edited");  // as if typed
    // The typed "edited" disappears: the window is rebuilt from the info text, which the edit did
    // not touch.
    Melder_info("third");
    EXPECT_EQ(GuiText_getString(text), "first\nK\xC3\xB6ln\nthird\n");
    // Melder_information starts the info text afresh, where Melder_info adds a line to it.
    Melder_information("{}", "alone");
    EXPECT_EQ(GuiText_getString(text), "alone\n");
    Melder_clearInfo();
    EXPECT_EQ(GuiText_getString(text), "");
}

QWidget *widgetOf(GuiWidget *me) {
    PlatformControl *control = GuiWidget_getWindow(me);
    // The test for a null control matters: a widget without the property yields a null pointer as
    // well and would otherwise match.
    for (QWidget *widget : QApplication::allWidgets())
        if (control && widget->property("platformControl").value<void *>() == control)
            return widget;
    return nullptr;
}

/// Types the characters into the editor's text as the keyboard does.
void type(TextEditor *me, const std::string &characters) {
    QWidget *widget = widgetOf(me->text);
    // An ASSERT in a helper returns from the helper, not from the test that called it.
    ASSERT_NE(widget, nullptr);
    for (char c : characters) {
        // The character travels as the text of the event, so the key code can be the same for all
        // but the line end, which has to arrive as Return. sendEvent works at once, which is why
        // the event may live on the stack.
        QKeyEvent press(QEvent::KeyPress, c == '\n' ? Qt::Key_Return : Qt::Key_A, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(widget, &press);
    }
}

/// Presses Ctrl and the letter in the editor's text, where the menu keys are looked up first.
void pressControl(TextEditor *me, char letter) {
    // Qt's letter keys have consecutive codes, so 'W' gives Key_A + 22, which is Key_W. The letter
    // must be a capital.
    QKeyEvent press(QEvent::KeyPress, Qt::Key(Qt::Key_A + (letter - 'A')), Qt::ControlModifier);
    QApplication::sendEvent(widgetOf(me->text), &press);
    GuiApp_processWaitingEvents();
}

void click(GuiWidget *button) {
    QWidget *widget = widgetOf(button);
    ASSERT_NE(widget, nullptr);
    const QPointF centre(widget->width() / 2, widget->height() / 2);
    QApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre),
                                                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(widget, new QMouseEvent(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre),
                                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    // The posted press and release take effect here, so whatever the button does has been started
    // when the helper returns. For a button that opens a file dialog, this call returns after the
    // dialog has been answered.
    GuiApp_processWaitingEvents();
}

/// Plays the user in the next file dialog, as soon as it is open: chooses `path`, or cancels when it is empty.
void answerNextFileDialog(const std::string &path, std::string *proposed = nullptr, int triesLeft = 200) {
    // The dialog runs a loop of its own and blocks the command that opened it, so the answer is
    // scheduled beforehand and fires inside that loop. While no dialog is there, the function
    // schedules itself again with one try less: 200 tries of 5 ms, about a second. The string
    // behind proposed has to live until then.
    QTimer::singleShot(5, [path, proposed, triesLeft] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            ASSERT_GT(triesLeft, 0) << "no file dialog appeared";
            return answerNextFileDialog(path, proposed, triesLeft - 1);
        }
        // Read before selectFile below replaces the proposal.
        if (proposed && !dialog->selectedFiles().isEmpty())
            *proposed = dialog->selectedFiles().first().toStdString();
        if (path.empty())
            return dialog->reject();
        dialog->selectFile(QString::fromStdString(path));
        // QFileDialog keeps accept() protected, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

std::string titleOf(Editor *me) {
    return widgetOf(me->shell)->windowTitle().toStdString();
}

// A runnable entry gives its text as shown, with a tab and its key, as in "Save\tCtrl-S".
// Separators and other entries that cannot run give their plain title, as in "-- save --".
std::vector<std::string> itemsWithKeys(Editor *me, const std::string &menuTitle) {
    std::vector<std::string> result;
    for (auto &menu : me->menus)
        if (menu->menuTitle == menuTitle)
            for (auto &command : menu->commands)
                result.push_back(command->itemWidget && command->isRunnable() ? GuiMenu_entryText(command->itemWidget)
                                                                              : command->itemTitle);
    return result;
}

// A question that has not been made is a null pointer and counts as not shown.
bool shown(GuiWidget *question) {
    return question && question->managed && GuiWidget_getWindow(question->parent)->isVisible();
}

// Gives each test a folder of its own and counts the editors that have been destroyed, which tells
// a closed window from one that stayed open.
class TextEditorTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        std::filesystem::create_directory(folder);
    }
    TextEditor *open(std::optional<std::string_view> initialText = std::nullopt) {
        TextEditor *me = TextEditor_openWindow(Thing_new<TextEditor>(), GuiApp_getApplicationShell(), initialText);
        EXPECT_NE(me, nullptr);
        if (me)
            Editor_setDestroyCallback(me, [this](Editor &) { ++destroyed; });
        return me;
    }
    // Members are initialised in the order of declaration, and folder is built from temporary, so
    // this order has to stay.
    const TemporaryFolder temporary;
    const std::string folder = temporary / "text editor";  // with a blank, as users' folders have them
    int destroyed = 0;
};

TEST_F(TextEditorTest, OffersTheFileCommandsOfAFileBasedEditorWithTheirKeys) {
    TextEditor *me = open();
    // Compares the whole menu, so an added, moved or renamed entry shows up here, and so does a
    // changed key.
    EXPECT_EQ(itemsWithKeys(me, "File"),
              (std::vector<std::string>{"New\tCtrl-N", "Open...\tCtrl-O", "-- save --", "Save\tCtrl-S", "Save as...",
                                        "-- close --", "New editor script", "Open editor script...", "-- script --",
                                        "Close\tCtrl-W"}));
    EXPECT_EQ(itemsWithKeys(me, "Edit"),
              (std::vector<std::string>{"Undo\tCtrl-Z", "Redo\tCtrl-Y", "-- cut copy paste --", "Cut\tCtrl-X",
                                        "Copy\tCtrl-C", "Paste\tCtrl-V", "Erase"}));
    EXPECT_EQ(itemsWithKeys(me, "Search"), (std::vector<std::string>{"Where am I?", "Go to line...\tCtrl-L"}));
    EXPECT_EQ(titleOf(me), "(untitled)");
    EXPECT_EQ(me->fontSize, 12);
    Editor_forget(me);
}

TEST_F(TextEditorTest, TypesSavesAndAsksBeforeClosingWithUnsavedText) {
    TextEditor *me = open();
    type(me, "first line\nsecond");
    EXPECT_TRUE(me->dirty);
    EXPECT_EQ(titleOf(me), "(untitled, modified)");

    // Closing untitled dirty text asks; "Save & Close" then asks for a file, saves, and leaves the window open.
    pressControl(me, 'W');
    ASSERT_TRUE(shown(me->dirtyCloseDialog));
    std::string okLabel, discardLabel;
    // The question is a message box with its buttons put to new use: OK saves and the help button
    // discards.
    XtVaGetValues(me->dirtyCloseDialog->okButton, {{XmNlabelString, &okLabel}});
    XtVaGetValues(me->dirtyCloseDialog->helpButton, {{XmNlabelString, &discardLabel}});
    EXPECT_EQ(okLabel, "Save & Close");
    EXPECT_EQ(discardLabel, "Discard & Close");
    const std::string path = folder + "/notes.txt";
    // Must come before the click, which does not return while the file dialog is open.
    answerNextFileDialog(path);
    click(me->dirtyCloseDialog->okButton);
    EXPECT_EQ(destroyed, 0);
    EXPECT_FALSE(shown(me->dirtyCloseDialog));
    EXPECT_EQ(MelderFile_readText(MelderFile{path}), "first line\nsecond");
    EXPECT_FALSE(me->dirty);
    // The editor's name is the path of its file, and saving under a new path sets it.
    EXPECT_EQ(me->name, path);
    EXPECT_EQ(titleOf(me), "File \u201C" + path + "\u201D");

    // More typing, then Close: Cancel keeps everything, "Save & Close" with a name saves and closes.
    type(me, "\nthird");
    EXPECT_EQ(titleOf(me), "File \u201C" + path + "\u201D (modified)");
    pressControl(me, 'W');
    ASSERT_TRUE(shown(me->dirtyCloseDialog));
    click(me->dirtyCloseDialog->cancelButtonOfBox);
    EXPECT_FALSE(shown(me->dirtyCloseDialog));
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(me->dirty);
    pressControl(me, 'W');
    // No file dialog is prepared this time: the text has a file by now, so it is saved there and
    // the window closes.
    click(me->dirtyCloseDialog->okButton);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(MelderFile_readText(MelderFile{path}), "first line\nsecond\nthird");
}

TEST_F(TextEditorTest, DiscardsOnRequestAndDestroysTheQuestionsWithTheWindow) {
    TextEditor *me = open();
    type(me, "scratch");
    pressControl(me, 'N');
    ASSERT_TRUE(shown(me->dirtyNewDialog));
    click(me->dirtyNewDialog->helpButton);  // "Discard & New"
    EXPECT_FALSE(shown(me->dirtyNewDialog));
    EXPECT_EQ(GuiText_getString(me->text), "");
    EXPECT_FALSE(me->dirty);
    type(me, "more");
    pressControl(me, 'W');
    ASSERT_TRUE(shown(me->dirtyCloseDialog));
    // Counts windows by title, which the question before New and the one before Close share.
    const auto questionWindows = [] {
        int count = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            count += widget->windowTitle() == "Text changed";
        return count;
    };
    // The question before New was hidden, not destroyed, so its window still counts beside the one
    // for Close.
    EXPECT_EQ(questionWindows(), 2);
    click(me->dirtyCloseDialog->helpButton);  // "Discard & Close"
    EXPECT_EQ(destroyed, 1);
    // The question windows are counted again after the waiting events have been handled, as their
    // removal may still be in the queue.
    GuiApp_processWaitingEvents();
    EXPECT_EQ(questionWindows(), 0);

    TextEditor *unused = open();
    type(unused, "x");
    pressControl(unused, 'W');
    // An editor can go away with a question open, and the question window has to go with it.
    Editor_forget(unused);  // while it asks
    GuiApp_processWaitingEvents();
    EXPECT_EQ(questionWindows(), 0);
}

TEST_F(TextEditorTest, OpensAFileAndKeepsTheDocumentWhenItCannotBeRead) {
    const std::string path = folder + "/crlf.txt";
    ASSERT_TRUE(MelderFile_writeText(MelderFile{path}, "ab\r\ncd\r\n"));
    TextEditor *me = open("initial");
    // Text given at opening is the starting state, not a change.
    EXPECT_FALSE(me->dirty);
    EXPECT_EQ(titleOf(me), "(untitled)");
    answerNextFileDialog(path);
    pressControl(me, 'O');
    // The file has CR LF line ends and the editor holds plain line feeds.
    EXPECT_EQ(GuiText_getString(me->text), "ab\ncd\n");
    EXPECT_FALSE(me->dirty);
    EXPECT_EQ(me->name, path);

    // A file that cannot be read leaves the text and the name as they were, so the old document
    // can still be edited and saved.
    EXPECT_FALSE(TextEditor_open(me, MelderFile{folder + "/missing.txt"}));
    Melder_clearError();
    EXPECT_EQ(GuiText_getString(me->text), "ab\ncd\n");
    EXPECT_EQ(me->name, path);
    // Tried once with unchanged and once with changed text. After a failure the text must still
    // count as changed and the name must stay, or a later close would drop the typing without a
    // question.
    EXPECT_FALSE(TextEditor_save(me, MelderFile{folder + "/no such folder/x.txt"}));
    Melder_clearError();
    type(me, "z");
    EXPECT_FALSE(TextEditor_save(me, MelderFile{folder + "/no such folder/x.txt"}));
    Melder_clearError();
    EXPECT_TRUE(me->dirty);
    EXPECT_EQ(me->name, path);

    // "Save as..." proposes the file's own name.
    std::string proposed;
    answerNextFileDialog("", &proposed);
    // Chooses the entry through its report, as a click in the menu would, because "Save as..." has
    // no key here. The empty path given above cancels the dialog once the proposal has been read.
    Editor_getMenuCommand(me, "File", "Save as...")->itemWidget->reports->menuEntry_chosen();
    EXPECT_TRUE(proposed.ends_with("/crlf.txt")) << proposed;
    Editor_forget(me);
}

TEST_F(TextEditorTest, SaysWhereTheCursorIsAndSelectsALine) {
    TextEditor *me = open("ab\ncd");
    std::string info;
    // Catches the output of the commands in a string for the rest of the test.
    Melder_divertInfo divert(info);
    GuiText_setInsertionPosition(me->text, 3);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Where am I?", ""));
    EXPECT_EQ(info, "The cursor is on line 2.");
    GuiText_setSelection(me->text, 0, 5);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Where am I?", ""));
    EXPECT_EQ(info, "The selection runs from line 1 to line 2.");
    TextEditor_selectLine(me, 2);
    long left = 0, right = 0;
    EXPECT_TRUE(GuiText_getSelectionPosition(me->text, &left, &right));
    EXPECT_EQ(left, 3);
    EXPECT_EQ(right, 5);
    TextEditor_selectLine(me, 5);
    EXPECT_FALSE(GuiText_getSelectionPosition(me->text, &left, &right));
    EXPECT_EQ(left, 5);
    Editor_forget(me);
}

/// The dialog of "Go to line...", once the command has made it.
UiForm *goToLineForm(Editor *me) {
    EditorCommand *command = Editor_getMenuCommand(me, "Search", "Go to line...");
    // The cast holds because this menu command is one with a form; a command that is not found
    // gives null.
    return command ? &static_cast<commands::FormCommand &>(*command->command).form() : nullptr;
}

void typeInto(GuiWidget *text, const std::string &typed) {
    // Emptied first, so the typed characters replace the text that the dialog had put there.
    GuiText_setString(text, "");
    for (char c : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(widgetOf(text), &press);
    }
}

// The returned flag is ignored because without a selection both numbers are the caret, as in (5,
// 5), which the tests compare directly.
std::pair<long, long> selection(TextEditor *me) {
    long left = 0, right = 0;
    (void)GuiText_getSelectionPosition(me->text, &left, &right);
    return {left, right};
}

TEST_F(TextEditorTest, GoesToALineFromItsDialogAndFromAScript) {
    using Extent = std::pair<long, long>;
    TextEditor *me = open("ab\ncd\nef");
    // The history is shared by all commands, so it is emptied to compare its whole text below.
    UiHistory_clear();
    GuiText_setInsertionPosition(me->text, 4);  // in line 2
    pressControl(me, 'L');
    UiForm *form = goToLineForm(me);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(*form->name, "Go to line");
    ASSERT_TRUE(GuiWidget_isManaged(form->dialog));
    EXPECT_EQ(GuiText_getString(form->field[0]->text), "2");  // the line of the caret
    typeInto(form->field[0]->text, "3");
    click(form->okButton);
    EXPECT_FALSE(GuiWidget_isManaged(form->dialog));
    EXPECT_EQ(selection(me), Extent(6, 8));
    EXPECT_EQ(UiHistory_get(), "\nGo to line... 3");

    // A line below 1 is refused by the field: the dialog stays open and the selection stays.
    pressControl(me, 'L');
    EXPECT_EQ(GuiText_getString(form->field[0]->text), "3");
    for (const char *typed : {"0", "-2"}) {
        typeInto(form->field[0]->text, typed);
        // Drops the messages of the round before, so that the texts found below come from this
        // click.
        errors.clear();
        click(form->okButton);
        EXPECT_NE(theError().find("`Line' must be a positive whole number."), std::string::npos) << theError();
        EXPECT_NE(theError().find("Please correct dialog `Go to line' or cancel."), std::string::npos) << theError();
        EXPECT_TRUE(GuiWidget_isManaged(form->dialog));
        EXPECT_EQ(selection(me), Extent(6, 8));
    }
    typeInto(form->field[0]->text, "1 + 1");  // a formula, as every number in a dialog
    click(form->okButton);
    EXPECT_EQ(selection(me), Extent(3, 6));  // cd with its line end

    // A script's argument; the dialog window goes with the editor.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Go to line...", "1"));
    EXPECT_EQ(selection(me), Extent(0, 3));
    // A script passes the same check as the dialog, but its error names the wrong argument instead
    // of asking to correct the dialog.
    EXPECT_FALSE(Editor_doMenuCommand(me, "Go to line...", "0"));
    EXPECT_NE(Melder_getError().find("`Line' must be a positive whole number."), std::string::npos);
    EXPECT_NE(Melder_getError().find("Wrong argument \"0\"."), std::string::npos) << Melder_getError();
    Melder_clearError();
    EXPECT_EQ(selection(me), Extent(0, 3));
    pressControl(me, 'L');
    // Fetched while the form exists, since the form is reached through the editor that is
    // forgotten next.
    GuiWidget *formWindow = form->shell;
    ASSERT_TRUE(GuiWidget_isManaged(form->dialog));
    Editor_forget(me);
    EXPECT_TRUE(formWindow->destroyed);  // read before the widget layer frees it
    GuiApp_processWaitingEvents();

    // A script may be the first to use the command, and may go beyond the last line.
    TextEditor *other = open("ab\ncd");
    ASSERT_TRUE(Editor_doMenuCommand(other, "Go to line...", "5"));
    // A line past the end is no error, unlike a line below 1: the caret goes to the end of the
    // text.
    EXPECT_EQ(selection(other), Extent(5, 5));
    ASSERT_NE(goToLineForm(other), nullptr);
    EXPECT_EQ(goToLineForm(other)->dialog, nullptr);  // no window was needed
    Editor_forget(other);
}

TEST_F(TextEditorTest, ShowsItsQuestionWithWholeLabels) {
    TextEditor *me = open("A text\nof two lines\n");
    type(me, "x");
    pressControl(me, 'W');
    ASSERT_TRUE(shown(me->dirtyCloseDialog));
    QWidget *question = widgetOf(me->dirtyCloseDialog->parent);
    EXPECT_EQ(question->windowTitle(), "Text changed");
    int checked = 0;
    for (QWidget *widget : question->findChildren<QWidget *>()) {
        // Looks at visible labels and buttons; the other children are containers or decoration and
        // have no text of their own to cut off.
        if (!widget->isVisible() || !(qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)))
            continue;
        // A widget narrower than its size hint would cut its text. The height may fall short by 2
        // pixels.
        EXPECT_LE(widget->sizeHint().width(), widget->width()) << widget->metaObject()->className();
        EXPECT_LE(widget->minimumSizeHint().height(), widget->height() + 2) << widget->metaObject()->className();
        const QRect inside = widget->geometry();
        // Geometry is relative to the parent, so rectangles are compared between children of one
        // parent.
        for (QWidget *other : question->findChildren<QWidget *>())
            if (other != widget && other->parentWidget() == widget->parentWidget() && other->isVisible() &&
                (qobject_cast<QLabel *>(other) || qobject_cast<QAbstractButton *>(other))) {
                EXPECT_FALSE(inside.intersects(other->geometry())) << "overlap";
            }
        ++checked;
    }
    // Also keeps the test from passing when the loop found nothing to look at.
    EXPECT_EQ(checked, 4);  // the message and three buttons
    // Pictures are written when the environment names a folder for them; the checks above do not
    // depend on it.
    if (const char *folder = getenv("LIRBO_SCREENSHOTS")) {
        widgetOf(me->shell)->grab().save(QString(folder) + "/text-editor.png");
        question->grab().save(QString(folder) + "/text-changed.png");
    }
    // Discards the text and closes the editor, which takes the place of Editor_forget here.
    click(me->dirtyCloseDialog->helpButton);
}

class InfoEditorTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        Melder_installGuiProcedures(GuiApp_getApplicationShell());
        // The GUI procedures installed above handle messages themselves, so the test's own error
        // collector is put back after them.
        errors.reinstall();
    }
    void TearDown() override {
        // Puts the test's message handlers back before the info window goes, so that later output
        // does not look for it.
        messages::reinstallAll();
        Editor_forget(InfoEditor_get());
        GuiTest::TearDown();
    }
};

TEST_F(InfoEditorTest, ShowsTheInfoTextInOneWindowThatComesBackAfterClosing) {
    // No window is opened by hand: the first output makes the editor that InfoEditor_get then
    // returns.
    Melder_information("{}", "first answer");
    InfoEditor *me = InfoEditor_get();
    ASSERT_NE(me, nullptr);
    EXPECT_EQ(titleOf(me), "Lirbo: Info");
    EXPECT_EQ(GuiText_getString(me->text), "first answer\n");
    EXPECT_EQ(itemsWithKeys(me, "File"), (std::vector<std::string>{"Clear\tCtrl-N", "-- save --", "Save as...\tCtrl-S",
                                                                   "-- close --", "Close\tCtrl-W"}));
    // The info window has no "Where am I?", and in its File menu Ctrl-S stands for "Save as...".
    EXPECT_EQ(itemsWithKeys(me, "Search"), (std::vector<std::string>{"Go to line...\tCtrl-L"}));
    Melder_info("and more");
    EXPECT_EQ(InfoEditor_get(), me);
    EXPECT_EQ(GuiText_getString(me->text), "first answer\nand more\n");
    // The visibility of the window is looked at after the idle work has run.
    GuiApp_runIdleWork();
    EXPECT_TRUE(GuiWidget_getWindow(me->shell)->isVisible());
    if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
        widgetOf(me->shell)->grab().save(QString(folder) + "/info.png");

    type(me, "typed");  // an edited window shows the next output whole
    // Typing does not mark the title as modified, in contrast to the ordinary text editor.
    EXPECT_EQ(titleOf(me), "Lirbo: Info");
    Melder_info("third");
    EXPECT_EQ(GuiText_getString(me->text), "first answer\nand more\nthird\n");

    pressControl(me, 'W');  // no question, although the text was typed in
    EXPECT_EQ(InfoEditor_get(), nullptr);
    // The info text lives apart from its window, so a new window shows the lines from before the
    // closing too.
    Melder_info("fourth");
    ASSERT_NE(InfoEditor_get(), nullptr);
    EXPECT_EQ(GuiText_getString(InfoEditor_get()->text), "first answer\nand more\nthird\nfourth\n");
}

TEST_F(InfoEditorTest, ClearsTheWindowAndTheTextAndSavesAsInfoTxt) {
    Melder_information("{}", "an answer");
    InfoEditor *me = InfoEditor_get();
    const TemporaryFolder folder;
    std::string proposed;
    answerNextFileDialog(folder / "answer.txt", &proposed);
    pressControl(me, 'S');
    EXPECT_TRUE(proposed.ends_with("/info.txt")) << proposed;
    EXPECT_EQ(MelderFile_readText(MelderFile{folder / "answer.txt"}), "an answer\n");
    // Saving writes a copy: the window keeps its title and does not become the editor of
    // answer.txt.
    EXPECT_EQ(titleOf(me), "Lirbo: Info");
    // Clear has to empty both the window and the info text behind it; otherwise the next output
    // would bring the old lines back.
    pressControl(me, 'N');
    EXPECT_EQ(GuiText_getString(me->text), "");
    EXPECT_EQ(Melder_getInfo(), "");
}

}  // namespace
