#include "platform/Application.h"
#include "platform/QtNatives.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <unistd.h>
#include <vector>

namespace {

int theArgc = 1;
char theArgv0[] = "lirbo";
char *theArgvStorage[] = {theArgv0, nullptr};
QApplication *theApplication = nullptr;
QElapsedTimer theClock;
std::vector<QPointer<QWidget>> theDiscarded;
int theModalDepth = 0;

bool (*theKeyProcedure)(const PlatformKeyEvent &) = nullptr;
// A key that no widget takes goes on to the parents of its receiver; we look at it at its first receiver only.
const QEvent *theLastKeyEvent = nullptr;
QPointer<QObject> theLastKeyReceiver;

void (*theIdleProcedure)() = nullptr;
QTimer *theIdleTimer = nullptr;
bool theIdleRunning = false;

bool theMouseDown = false;
bool theDragging = false;
bool theInterruptible = false;  // while a computation polls: only Escape and its Interrupt button count
QPointer<QWidget> theAllowedWidget;
bool theEscapePressed = false;

bool isAllowed(QObject *receiver) {
    if (!theAllowedWidget)
        return false;
    // The window system's mouse events reach the top-level window first, which hands them to the widget under the
    // pointer, where they are looked at again.
    if (receiver->isWindowType())
        return receiver == theAllowedWidget->window()->windowHandle();
    for (QObject *object = receiver; object; object = object->parent())
        if (object == theAllowedWidget)
            return true;
    return false;
}

int keyCode(const QKeyEvent &event) {
    const int key = event.key();
    switch (key) {
    case Qt::Key_Left: return PlatformKey_left;
    case Qt::Key_Right: return PlatformKey_right;
    case Qt::Key_Up: return PlatformKey_up;
    case Qt::Key_Down: return PlatformKey_down;
    case Qt::Key_Pause: return PlatformKey_pause;
    case Qt::Key_Delete: return PlatformKey_delete;
    case Qt::Key_Insert: return PlatformKey_insert;
    case Qt::Key_Backspace: return PlatformKey_backSpace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return PlatformKey_tab;
    case Qt::Key_Home: return PlatformKey_home;
    case Qt::Key_End: return PlatformKey_end;
    case Qt::Key_Return:
    case Qt::Key_Enter: return PlatformKey_return;
    case Qt::Key_PageUp: return PlatformKey_pageUp;
    case Qt::Key_PageDown: return PlatformKey_pageDown;
    case Qt::Key_Escape: return PlatformKey_escape;
    case Qt::Key_Help: return PlatformKey_help;
    default:
        if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
            return PlatformKey_f1 + (key - Qt::Key_F1);
        if (key >= 32 && key <= 126)
            return key;  // the toolkit's codes of the ASCII keys are their characters, letters in upper case
        return PlatformKey_other;
    }
}

int modifierBits(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? PlatformModifier_shift : 0) |
           (modifiers & Qt::ControlModifier ? PlatformModifier_ctrl : 0) |
           (modifiers & Qt::AltModifier ? PlatformModifier_alt : 0);
}

bool isEditable(QWidget *widget) {
    if (auto line = qobject_cast<QLineEdit *>(widget))
        return !line->isReadOnly();
    if (auto text = qobject_cast<QTextEdit *>(widget))
        return !text->isReadOnly();
    if (auto plain = qobject_cast<QPlainTextEdit *>(widget))
        return !plain->isReadOnly();
    return false;
}

/// Our innermost control around `widget` in `widget`'s own window, or null when that window is not one of ours. A
/// window that the toolkit opens over one of ours (a file dialog) is owned by it, yet its keys are not ours.
PlatformControl *controlInWindow(QWidget *widget) {
    for (QWidget *inner = widget; inner; inner = inner->parentWidget()) {
        const QVariant control = inner->property("platformControl");
        if (control.isValid())
            return static_cast<PlatformControl *>(control.value<void *>());
        if (inner->isWindow())
            return nullptr;
    }
    return nullptr;
}

class Filter : public QObject {
public:
    bool eventFilter(QObject *receiver, QEvent *event) override {
        if (theInterruptible)
            return filterInterruptible(receiver, event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                if (theDragging)
                    return true;
                theMouseDown = true;
            } else if (theDragging) {
                return true;
            }
            return false;
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                theMouseDown = false;
            return false;
        case QEvent::UngrabMouse:
            if (theDragging)
                theMouseDown = false;
            return false;
        case QEvent::MouseButtonDblClick: return theDragging;
        case QEvent::KeyPress: return theDragging || onKey(receiver, static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride: return theDragging;
        default: return false;
        }
    }

private:
    static bool filterInterruptible(QObject *receiver, QEvent *event) {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                theEscapePressed = true;
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: return !isAllowed(receiver);
        default: return false;
        }
    }
    static bool onKey(QObject *receiver, QKeyEvent *event) {
        if (event == theLastKeyEvent && theLastKeyReceiver) {
            bool propagating = false;
            for (QObject *child = theLastKeyReceiver; child && !propagating; child = child->parent())
                propagating = child->parent() == receiver;
            if (propagating) {
                theLastKeyReceiver = receiver;
                return false;
            }
        }
        theLastKeyEvent = event;
        theLastKeyReceiver = receiver;
        if (!theKeyProcedure || !receiver->isWidgetType())
            return false;
        // While the toolkit's own dialog is up (a file dialog, a message box, the printer's), the keys are its own,
        // whichever window they arrive at.
        if (theModalDepth > 0 || QApplication::activeModalWidget())
            return false;
        QWidget *window = static_cast<QWidget *>(receiver)->window();
        QWidget *focus = QApplication::focusWidget();
        if (!focus || focus->window() != window)
            focus = static_cast<QWidget *>(receiver);
        PlatformControl *target = controlInWindow(focus);
        if (!target)
            return false;
        PlatformKeyEvent key;
        key.code = keyCode(*event);
        key.modifiers = modifierBits(event->modifiers());
        if (event->key() == Qt::Key_Backtab)
            key.modifiers |= PlatformModifier_shift;
        key.text = event->text().toStdString();
        key.target = target;
        key.inTextField = isEditable(focus);
        return theKeyProcedure(key);
    }
};

void runIdleProcedure() {
    if (!theIdleProcedure || theIdleRunning || theModalDepth > 0 || theDragging || theInterruptible)
        return;
    theIdleRunning = true;
    theIdleProcedure();
    theIdleRunning = false;
}

/// Without a display nothing is seen, yet windows are still kept within their screen, whose size the offscreen
/// platform fixes in device pixels: at a scale factor of 2 its 800 x 800 pixels would hold only 400 x 400 of ours,
/// and the windows laid out there would differ from those at 1. So the offscreen platform gets a screen of 800 x 800
/// of our pixels at any scale factor. The description goes to a file, whose path is returned (empty when the platform
/// is another, or the file cannot be written).
std::string describeOffscreenScreen() {
    const char *platform = getenv("QT_QPA_PLATFORM");
    if (!platform || std::strcmp(platform, "offscreen") != 0)
        return {};
    double scale = 1.0;
    if (const char *factor = getenv("QT_SCALE_FACTOR"))
        scale = std::atof(factor);
    if (!(scale > 0.0 && scale <= 16.0))
        scale = 1.0;
    // The file lives only while the toolkit starts; in the runtime folder a run that is stopped meanwhile leaves it
    // where the system clears it, and where a test run's folder takes it along.
    const char *runtime = getenv("XDG_RUNTIME_DIR"), *temporary = getenv("TMPDIR");
    std::string path;
    int fd = -1;
    for (const char *folder : {runtime, temporary, "/tmp"}) {
        if (!folder || folder[0] != '/')
            continue;
        path = std::string(folder) + "/lirbo-screen-XXXXXX";
        if ((fd = mkstemp(path.data())) >= 0)
            break;
    }
    if (fd < 0)
        return {};
    const int size = static_cast<int>(std::lround(800.0 * scale));
    const std::string description =
        "{\"screens\": [{\"name\": \"offscreen\", \"x\": 0, \"y\": 0, \"width\": " + std::to_string(size) +
        ", \"height\": " + std::to_string(size) + ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96}]}\n";
    const bool written = write(fd, description.data(), description.size()) == ssize_t(description.size());
    close(fd);
    if (!written) {
        unlink(path.c_str());
        return {};
    }
    setenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).c_str(), 1);
    return path;
}

}  // namespace

void Platform_start(int argc, char **argv) {
    if (theApplication)
        return;
    // Our windows place themselves, which Wayland refuses; X11 is preferred where both exist.
    if (!getenv("QT_QPA_PLATFORM")) {
        if (getenv("DISPLAY"))
            setenv("QT_QPA_PLATFORM", "xcb", 1);
        else if (!getenv("WAYLAND_DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    if (argc > 0 && argv) {
        theArgc = 1;
        theArgvStorage[0] = argv[0];
    }
    const std::string offscreenScreen = describeOffscreenScreen();
    theApplication = new QApplication(theArgc, theArgvStorage);
    if (!offscreenScreen.empty()) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);  // as it was, for the programs that we start
        unlink(offscreenScreen.c_str());
    }
    setlocale(LC_NUMERIC, "C");  // the toolkit has set the user's locale, which would change how numbers are read
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QApplication::setPalette(QApplication::style()->standardPalette());
    QFont font("Liberation Sans");
    font.setPixelSize(12);
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font);
    // The fixed pixel sizes of the program's windows leave no room for the padding of the toolkit's own look.
    theApplication->setStyleSheet("QPushButton { padding: 0px 2px; }"
                                  "QLineEdit { padding: 0px 1px; }"
                                  "QCheckBox, QRadioButton { spacing: 4px; }"
                                  "QCheckBox::indicator, QRadioButton::indicator { width: 12px; height: 12px; }"
                                  "QToolButton::menu-indicator { image: none; width: 0px; }");
    theApplication->installEventFilter(new Filter);
    theClock.start();
    theIdleTimer = new QTimer;
    QObject::connect(theIdleTimer, &QTimer::timeout, runIdleProcedure);
}

bool Platform_isStarted() {
    return theApplication != nullptr;
}

void Platform_processEvents(bool wait) {
    QApplication::processEvents(wait ? QEventLoop::WaitForMoreEvents : QEventLoop::AllEvents);
    if (wait)
        QApplication::processEvents();
}

void Platform_collectGarbage() {
    std::vector<QPointer<QWidget>> discarded;
    discarded.swap(theDiscarded);
    for (auto &widget : discarded)
        delete widget.data();
}

uint32_t Platform_tickCount() {
    return uint32_t(theClock.isValid() ? theClock.elapsed() : 0);
}

int Platform_screenWidth() {
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().width() : 1024;
}

int Platform_screenHeight() {
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().height() : 768;
}

void Platform_setIdleProcedure(void (*procedure)(), int milliseconds) {
    theIdleProcedure = procedure;
    if (!theIdleTimer)
        return;
    if (procedure)
        theIdleTimer->start(std::max(milliseconds, 1));
    else
        theIdleTimer->stop();
}

void Platform_messageBox(std::string_view title, std::string_view text) {
    PlatformQt::ModalScope modal;
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(title.data(), qsizetype(title.size())),
                    QString::fromUtf8(text.data(), qsizetype(text.size())), QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Platform_setKeyProcedure(bool (*procedure)(const PlatformKeyEvent &event)) {
    theKeyProcedure = procedure;
}

bool Platform_isMouseButtonDown() {
    return theMouseDown;
}

bool Platform_dragStep(bool first) {
    if (first)
        return true;
    theDragging = true;
    QThread::msleep(4);
    QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    theDragging = false;
    return theMouseDown;
}

bool Platform_pollInterruptible(PlatformControl *allowed) {
    theInterruptible = true;
    theAllowedWidget = allowed ? allowed->native().widget.data() : nullptr;
    QApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    theInterruptible = false;
    theAllowedWidget = nullptr;
    const bool escape = theEscapePressed;
    theEscapePressed = false;
    return escape;
}

void PlatformQt::discard(QWidget *widget) {
    widget->hide();
    widget->setProperty("platformControl", QVariant());
    theDiscarded.emplace_back(widget);
}

PlatformQt::ModalScope::ModalScope() {
    ++theModalDepth;
}
PlatformQt::ModalScope::~ModalScope() {
    --theModalDepth;
}
