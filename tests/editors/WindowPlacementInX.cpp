// In a real X server with a window manager, every kind of window opens wholly on the screen's available area, at
// scale factor 1 and 2 (tests/editors/CMakeLists.txt runs these at both), and keeps a usable size.

#include "InXFixture.h"

#include "editors/SoundEditor.h"
#include "editors/TextGridEditor.h"
#include "gui/GuiApp.h"
#include "manual/ManPages.h"
#include "manual/Manual.h"
#include "shell/Picture.h"
#include "shell/PictureWindow.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <unistd.h>

using inXServer::qtWidget;
using inXServer::waitFor;

namespace {

class WindowPlacementInXTest : public InXEditorTest {
protected:
    /// Waits until the window is shown and framed and the toolkit has caught up with what the window manager did, which
    /// on a busy machine can take many seconds.
    static QWidget *framed(QWidget *window) {
        EXPECT_TRUE(waitFor(
            [window] {
                return window->windowHandle() && window->windowHandle()->isExposed() &&
                       window->frameGeometry() != window->geometry();
            },
            30.0));
        inXServer::handleEventsFor(0.5);
        return window;
    }
    static void expectWhollyOnTheScreen(QWidget *window, const char *what, int minimumWidth, int minimumHeight) {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << what << ": frame " << frame.x() << "," << frame.y() << " " << frame.width()
                                          << "x" << frame.height() << " on " << area.width() << "x" << area.height();
        EXPECT_GE(window->width(), std::min(minimumWidth, area.width() - 20)) << what;
        EXPECT_GE(window->height(), std::min(minimumHeight, area.height() - 60)) << what;
        if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/placement-" + what + "-at-" +
                                                                 QString::number(window->devicePixelRatioF()) + ".png");
    }
};

TEST_F(WindowPlacementInXTest, EditorsThePictureWindowTheManualAndAFormOpenWhollyOnTheScreen) {
    Sound *speech = sound(0.0, 2.0, 8000.0);
    for (int round = 0; round < 3; round++) {  // the first and later editors, at random places
        SoundEditor *editor = SoundEditor_create(GuiApp_getApplicationShell(), "Sound placed", speech);
        ASSERT_TRUE(editor);
        editors.push_back(editor);
        expectWhollyOnTheScreen(framed(qtWidget(editor->drawingArea)->window()), "sound-editor", 500, 300);
    }

    Owned<TextGrid> tg = TextGrid_create(0.0, 2.0, "words phones syllables notes", "notes");
    TextGridEditor *grid = TextGridEditor_create(GuiApp_getApplicationShell(), "TextGrid placed", *tg, speech, nullptr);
    ASSERT_TRUE(grid) << theError();
    editors.push_back(grid);
    QWidget *gridWindow = framed(qtWidget(grid->drawingArea)->window());
    expectWhollyOnTheScreen(gridWindow, "textgrid-editor", 500, 300);

    // A form of the editor.
    QAction *zoom = nullptr;
    for (QAction *menu : gridWindow->findChild<QMenuBar *>()->actions())
        if (menu->text() == "View")
            for (QAction *entry : menu->menu()->actions())
                if (entry->text() == "Zoom...")
                    zoom = entry;
    ASSERT_TRUE(zoom);
    zoom->trigger();
    ASSERT_TRUE(waitFor([gridWindow] {
        QWidget *active = QApplication::activeWindow();
        return active && active != gridWindow;
    }));
    expectWhollyOnTheScreen(framed(QApplication::activeWindow()), "form", 100, 50);

    // The manual, whose pages are tall.
    std::shared_ptr<ManPages> pages = ManPages_create();
    ManPages_addPage(*pages, "Intro", "me", 20240101, {});
    Manual *manual = Manual_create(GuiApp_getApplicationShell(), "Intro", pages);
    ASSERT_TRUE(manual) << Melder_getError();
    editors.push_back(manual);
    expectWhollyOnTheScreen(framed(qtWidget(manual->drawingArea)->window()), "manual", 400, 500);

    // The Picture window, at the right edge.
    lirbo_picture_init();
    QWidget *picture = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle().endsWith(" picture"))
            picture = window;
    ASSERT_TRUE(picture);
    expectWhollyOnTheScreen(framed(picture), "picture", 400, 500);
    lirbo_picture_exit();
}

}  // namespace
