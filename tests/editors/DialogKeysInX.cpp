// Keys in a real X server go to the window that has the keyboard: a file dialog or a form opened from a window's
// menu answers Enter itself, and the window below does not act on the keys typed there.

#include "InXFixture.h"

#include "editors/SoundEditor.h"
#include "editors/TextGridEditor.h"
#include "gui/GuiApp.h"
#include "gui/GuiText.h"
#include "shell/ScriptEditor.h"
#include "support/TemporaryFolder.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

class DialogKeysInXTest : public InXEditorTest {
protected:
    /// Most of a second of events, so that the window manager and the toolkit have caught up.
    static void pause() { inXServer::handleEventsFor(0.6); }
    /// Runs xdotool commands one after another beside the event loop.
    static void xdotool(const std::vector<std::string> &commands) {
        std::string line = "(";
        for (const std::string &command : commands)
            line += "xdotool " + command + "; ";
        ASSERT_EQ(std::system((line + ") &").c_str()), 0);
    }
    static QWidget *openedWindow(GuiWidget *inside) {
        QWidget *window = qtWidget(inside)->window();
        EXPECT_TRUE(waitFor([window] { return window->windowHandle() && window->windowHandle()->isExposed(); }));
        pause();
        return window;
    }
    /// Chooses an entry of a menu in the bar of `window` with the mouse, as a user does.
    static void chooseFromMenu(QWidget *window, const QString &menuTitle, const QString &entryTitle) {
        auto bar = window->findChild<QMenuBar *>();
        ASSERT_TRUE(bar);
        QAction *menuAction = nullptr;
        for (QAction *action : bar->actions())
            if (action->text() == menuTitle)
                menuAction = action;
        ASSERT_TRUE(menuAction && menuAction->menu()) << menuTitle.toStdString();
        QMenu *menu = menuAction->menu();
        xdotool({"mousemove --sync " + inXServer::screenPosition(bar, bar->actionGeometry(menuAction).center()) +
                 " click 1"});
        ASSERT_TRUE(waitFor([menu] { return menu->isVisible(); })) << menuTitle.toStdString();
        pause();
        QAction *entry = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == entryTitle || action->text().startsWith(entryTitle + "\t"))
                entry = action;
        ASSERT_TRUE(entry && entry->isVisible()) << entryTitle.toStdString();
        xdotool(
            {"mousemove --sync " + inXServer::screenPosition(menu, menu->actionGeometry(entry).center()) + " click 1"});
    }
    /// When the next file dialog has the keyboard, types `path` over the name that it proposes and presses Enter;
    /// cancels the dialog if it is still there some seconds later.
    static void answerTheNextFileDialog(const std::string &path) {
        auto *timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer, path] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog || QApplication::activeWindow() != dialog || !dialog->windowHandle()->isExposed())
                return;
            timer->stop();
            timer->deleteLater();
            xdotool({"sleep 0.5", "key ctrl+a", "type --delay 20 '" + path + "'", "key Return"});
            QTimer::singleShot(6000, dialog, [dialog] { dialog->reject(); });  // a dialog deaf to Enter fails the test
        });
        timer->start(50);
    }
    /// Waits until a window other than `below` has the keyboard (a form just opened), then types `keys` there.
    static void typeIntoTheNextForm(QWidget *below, const std::vector<std::string> &keys) {
        ASSERT_TRUE(waitFor([below] {
            QWidget *active = QApplication::activeWindow();
            return active && active != below && active->windowHandle()->isExposed();
        }));
        pause();
        xdotool(keys);
    }
    static std::string contentsOf(const std::string &path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
};

TEST_F(DialogKeysInXTest, EnterInTheTextGridEditorsSaveDialogWritesTheFileAndAddsNoBoundary) {
    Sound *speech = sound(0.0, 2.0, 8000.0);
    Owned<TextGrid> tg = TextGrid_create(0.0, 2.0, "words", "");
    TextGridEditor *me = TextGridEditor_create(GuiApp_getApplicationShell(), "TextGrid keys", *tg, speech, nullptr);
    ASSERT_TRUE(me) << theError();
    editors.push_back(me);
    QWidget *window = openedWindow(me->drawingArea);
    // With the cursor inside the interval, Enter in the editor itself would add a boundary there.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move cursor to...", "0.7"));
    Owned<TextGrid> before = Data_copy(*tg);

    TemporaryFolder folder;
    const std::string path = folder.path() + "/typed.TextGrid";
    answerTheNextFileDialog(path);
    chooseFromMenu(window, "File", "Write TextGrid to text file...");
    ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(path); })) << "nothing written";
    pause();
    EXPECT_TRUE(Data_equal(*tg, *before)) << tg->intervalTier(1)->numberOfIntervals() << " intervals";
    const std::string expected = folder.path() + "/expected.TextGrid";
    ASSERT_TRUE(Data_writeToTextFile(*before, MelderFile{expected}));
    EXPECT_EQ(contentsOf(path), contentsOf(expected));

    // A form of the editor answers its own Enter as well: its OK button, not the editor's boundary.
    chooseFromMenu(window, "View", "Zoom...");
    typeIntoTheNextForm(window, {"key ctrl+a", "type 0.5", "key Tab", "key ctrl+a", "type 1.5", "key Return"});
    ASSERT_TRUE(waitFor([&] { return std::fabs(me->windowStart - 0.5) < 1e-9; })) << me->windowStart;
    pause();
    EXPECT_DOUBLE_EQ(me->windowEnd, 1.5);
    EXPECT_TRUE(Data_equal(*tg, *before)) << tg->intervalTier(1)->numberOfIntervals() << " intervals";
}

TEST_F(DialogKeysInXTest, KeysInTheSoundEditorsFormAndTheScriptWindowsSaveDialogStayThere) {
    // The sound editor's Select form: typed numbers and Enter select, and nothing of the editor's answers them.
    Sound *tone = sound(0.0, 2.0, 8000.0);
    for (long i = 1; i <= tone->nx; i++)
        tone->z[1][i] = 0.1 * std::sin(0.3 * i);
    Owned<Sound> before = Data_copy(*tone);
    SoundEditor *editor = SoundEditor_create(GuiApp_getApplicationShell(), "Sound keys", tone);
    ASSERT_TRUE(editor);
    editors.push_back(editor);
    QWidget *window = openedWindow(editor->drawingArea);
    chooseFromMenu(window, "Select", "Select...");
    typeIntoTheNextForm(window, {"key ctrl+a", "type 0.25", "key Tab", "key ctrl+a", "type 0.75", "key Return"});
    ASSERT_TRUE(waitFor([&] { return std::fabs(editor->selectionEnd - 0.75) < 1e-9; })) << editor->selectionEnd;
    EXPECT_DOUBLE_EQ(editor->selectionStart, 0.25);
    EXPECT_TRUE(Data_equal(*tone, *before));
    pause();

    // The script window's Save as: Enter in its file dialog saves the text as it stands.
    ScriptEditor *script = ScriptEditor_createFromText(GuiApp_getApplicationShell(), nullptr, "writeInfoLine: 1\n");
    ASSERT_TRUE(script);
    editors.push_back(script);
    QWidget *scriptWindow = openedWindow(script->text);
    TemporaryFolder folder;
    const std::string path = folder.path() + "/typed.lirbo";
    answerTheNextFileDialog(path);
    chooseFromMenu(scriptWindow, "File", "Save as...");
    ASSERT_TRUE(waitFor([&] { return contentsOf(path) == "writeInfoLine: 1\n"; })) << contentsOf(path);
    EXPECT_EQ(GuiText_getString(script->text), "writeInfoLine: 1\n");
    pause();
}

}  // namespace
