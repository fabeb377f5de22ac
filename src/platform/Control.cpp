/*
 * Backs windows, containers, buttons, lists, texts, scroll bars and drawing areas with Qt widgets,
 * which `create` builds by kind. Calls go from the control to its widget; what the user does comes
 * back to the listener, from event handlers through the `Reporting` link or from signals connected
 * with the native part's relay. Counters, blocked signals and sizes stored beforehand keep the
 * program's own settings of text, selection, check marks and window size from being reported as
 * the user's. A window's client size is kept without its menu bar, and text positions are
 * converted between UTF-8 bytes and Qt's UTF-16 units.
 */
#include "platform/Control.h"
#include "platform/QtNatives.h"

#include "platform/Application.h"
#include "platform/CanvasDevice.h"
#include <QApplication>

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <optional>

namespace {

using Native = PlatformControl::Native;

/// Our own widgets find their control through this; the control clears it when it goes.
struct Reporting {
    // Null until the control's constructor sets it and again once the destructor has run, so event
    // handlers must cope with both: Qt may send events while the widget is being built or taken
    // down.
    Native *native = nullptr;
    PlatformControlListener *listener() const { return native ? native->listener : nullptr; }
};

/// What the window manager puts around a window: learned from the last window that it framed, guessed until then.
QMargins theFrameMargins;
bool theFrameMarginsKnown = false;

// Qt gives equal frame and inner rectangles while a window has no frame, as before it is first
// shown; then the answer is what another window taught us, or the guess. Right and bottom edges of
// a QRect are inclusive in both rectangles, so their differences are the plain thickness of the
// border.
QMargins frameMarginsOf(const QWidget *window) {
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    if (frame != inner) {
        theFrameMargins = QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                                   frame.right() - inner.right(), frame.bottom() - inner.bottom());
        theFrameMarginsKnown = true;
    } else if (!theFrameMarginsKnown) {
        theFrameMargins = QMargins(4, 28, 4, 4);  // a title bar and thin borders, until a frame has been seen
    }
    return theFrameMargins;
}

/// Shrinks a window that with its frame would not fit into the available area of its screen (the screen less the
/// desktop's panels), and moves it wholly into that area if it was placed or has been shown. A size that changes
/// here reaches the listener as a resize by the user would.
void fitOnScreen(QWidget *window) {
    // The screen under the middle of the window decides, so a window that straddles two screens
    // goes to the one holding its centre. A centre outside every screen falls back to the window's
    // own screen, then to the primary one.
    QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen)
        screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    const QMargins frame = frameMarginsOf(window);
    // The largest inner size that leaves room for the frame. With an available area of 1920 x 1040
    // and margins of 4, 28, 4 and 4 (left, top, right, bottom) that is 1912 x 1008.
    const int widest = area.width() - frame.left() - frame.right(),
              highest = area.height() - frame.top() - frame.bottom();
    const QSize size = window->size();
    if (size.width() > widest || size.height() > highest)
        window->resize(std::max(std::min(size.width(), widest), 1), std::max(std::min(size.height(), highest), 1));
    // Qt sets WA_Moved once a window has been moved explicitly. A hidden window without it has no
    // position worth correcting, and a `move` here would take the placing away from the window
    // manager.
    if (!window->testAttribute(Qt::WA_Moved) && !window->isVisible())
        return;  // the window manager places it, within the screen
    const int outerWidth = window->width() + frame.left() + frame.right();
    const int outerHeight = window->height() + frame.top() + frame.bottom();
    // For a window Qt's `move` places the corner of the frame, so the frame's corner is what has
    // to be compared and corrected. Without a frame as yet, `pos` is the position that was asked
    // for.
    const QPoint corner =
        window->frameGeometry() != window->geometry() ? window->frameGeometry().topLeft() : window->pos();
    // The upper bound is held at the area's left edge, because `std::clamp` needs its bounds in
    // order and an outer width above the area's would reverse them. In an area from 0 to 1920 a
    // window 1000 wide outside, placed at 1200, goes to 920.
    const int x = std::clamp(corner.x(), area.left(), std::max(area.left() + area.width() - outerWidth, area.left()));
    const int y = std::clamp(corner.y(), area.top(), std::max(area.top() + area.height() - outerHeight, area.top()));
    if (x != corner.x() || y != corner.y())
        window->move(x, y);
}

// The native window of both window kinds. `show` fits it on the screen with margins that may be
// guessed; when the window manager has put its frame around it, the move event fits it again with
// the real ones.
class WindowWidget : public QWidget, public Reporting {
public:
    using QWidget::QWidget;
    /// Shown since the window manager last framed the window; its first frame may push it off the screen.
    bool awaitingFrame = false;

protected:
    void moveEvent(QMoveEvent *event) override {
        QWidget::moveEvent(event);
        if (awaitingFrame && frameGeometry() != geometry()) {
            // Cleared before fitting, since the fitting may move the window and so bring us back
            // here; the second time nothing is done.
            awaitingFrame = false;
            fitOnScreen(this);
        }
    }
    void closeEvent(QCloseEvent *event) override {
        // An ignored close event leaves the window open. It stays so until the listener, told
        // next, has the control hidden or destroyed.
        event->ignore();  // the program decides what closing means
        if (auto l = listener())
            l->control_closeRequested();
    }
    void resizeEvent(QResizeEvent *) override {
        if (!native)
            return;
        // The client area has to get its new size first: the lines below compare that size,
        // without the menu bar, with the one the program last asked for.
        native->layOutWindow();
        const int width = native->client->width(), height = native->client->height();
        // A size that we set ourselves arrives here later, or not at all while hidden: only other sizes are news.
        if (width == native->clientWidth && height == native->clientHeight)
            return;
        // Stored before the report, so that a listener which asks for this same size again does
        // not cause another report.
        native->clientWidth = width;
        native->clientHeight = height;
        if (auto l = listener())
            l->control_resized(width, height);
    }
    void changeEvent(QEvent *event) override {
        QWidget::changeEvent(event);
        // Activation and minimizing arrive as separate events, so both are answered with the
        // combined state: a window counts as active only while it is active and not minimized.
        if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange)
            if (auto l = listener())
                l->control_activationChanged(isActiveWindow() && !isMinimized());
    }
};

// Shows an image that the program paints into directly. The widget replaces the image when its
// size or the screen's ratio no longer fits, then asks the listener to draw again; painting the
// widget itself is a mere copy of the image.
class DrawingWidget : public QFrame, public Reporting {
public:
    explicit DrawingWidget(QWidget *parent) : QFrame(parent) {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        setFocusPolicy(Qt::NoFocus);  // a click in a drawing leaves the keyboard focus where it was
    }
    QImage image;
    QSize imageSize;  // in our pixels, which the image may have more of
    // Updated by presses, moves and releases of any button, in the widget's pixels. Qt sends moves
    // only while a button is held unless mouse tracking is turned on.
    QPoint lastMouse;
    bool exposePending = false;
    int unusedWheelX = 0, unusedWheelY = 0;  // eighths of a degree

    // Asks for one redrawing from the event loop, however often it is called before that: a resize
    // together with a show leads to a single `control_exposed`. Being queued on this widget, the
    // call is dropped by Qt if the widget is destroyed first.
    void requestExpose() {
        if (exposePending)
            return;
        exposePending = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                // Reset before the listener draws, so that a request made during the drawing is
                // queued anew and not lost.
                exposePending = false;
                if (auto l = listener())
                    l->control_exposed();
            },
            Qt::QueuedConnection);
    }

    /// The image at the screen's own pixels, so that a fine screen shows it without magnifying it.
    QSize fineSize() const {
        const double ratio = devicePixelRatioF();
        return {Canvas_finePixels(width(), ratio), Canvas_finePixels(height(), ratio)};
    }
    // The ratio is compared as well as the size, because a window dragged to another screen can
    // keep its size in our pixels while the screen's pixels change.
    bool imageFits() const { return image.size() == fineSize() && image.devicePixelRatio() == devicePixelRatioF(); }
    /// White pixels for the present size; `imageSize` becomes that size in our pixels.
    QImage blankImage() {
        imageSize = size();
        QImage blank(fineSize(), QImage::Format_RGB32);
        // With the ratio set, painters on the image count in the widget's pixels, and drawing it
        // at (0, 0) covers the widget without scaling. A widget of 100 x 50 at ratio 2 has an
        // image of 200 x 100.
        blank.setDevicePixelRatio(devicePixelRatioF());
        blank.fill(Qt::white);
        return blank;
    }

protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        painter.setClipRect(event->rect());
        painter.drawImage(QPoint(0, 0), image);
        // The painter must be closed before the base class opens its own on the same widget. The
        // frame is drawn last, so it lies over the edge of the image.
        painter.end();
        QFrame::paintEvent(event);
    }
    void resizeEvent(QResizeEvent *) override {
        if (imageFits() || width() <= 0 || height() <= 0)
            return;
        // The old picture is copied into the new image, so that the area does not flash white
        // until the listener has redrawn it. What lies outside the old size stays white.
        QImage grown = blankImage();
        if (!image.isNull()) {
            QPainter painter(&grown);
            painter.drawImage(0, 0, image);
        }
        image = grown;
        requestExpose();
    }
    void showEvent(QShowEvent *) override { requestExpose(); }
    void mousePressEvent(QMouseEvent *event) override {
        lastMouse = event->position().toPoint();
        // Only the left button is reported, but any press has already updated the position that
        // `lastMousePosition` gives.
        if (event->button() == Qt::LeftButton)
            if (auto l = listener()) {
                const auto modifiers = event->modifiers();
                l->control_mouseDown(lastMouse.x(), lastMouse.y(),
                                     (modifiers & Qt::ShiftModifier ? PlatformModifier_shift : 0) |
                                         (modifiers & Qt::ControlModifier ? PlatformModifier_ctrl : 0) |
                                         (modifiers & Qt::AltModifier ? PlatformModifier_alt : 0));
            }
    }
    void mouseMoveEvent(QMouseEvent *event) override { lastMouse = event->position().toPoint(); }
    void wheelEvent(QWheelEvent *event) override {
        // A fine wheel or a touch pad sends parts of a notch: they count once they make one.
        const QPoint angle = event->angleDelta();
        // One event counts for one direction, that of the larger part; equal parts count as
        // vertical.
        const bool horizontal = std::abs(angle.x()) > std::abs(angle.y());
        int &unused = horizontal ? unusedWheelX : unusedWheelY;
        unused += horizontal ? angle.x() : angle.y();
        const int notches = unused / QWheelEvent::DefaultDeltasPerStep;
        // The remainder stays for the next event. Two events of 80 with 120 to a notch give 0
        // notches and 80 left, then 160, which is 1 notch and 40 left; at 3 lines per notch that
        // reports -3 lines. Division truncates towards zero, so turning the other way works alike.
        unused -= notches * QWheelEvent::DefaultDeltasPerStep;
        // Turning the wheel away from the user (a positive angle) shows what is above or to the left.
        const int lines = -notches * QApplication::wheelScrollLines();
        auto l = listener();
        // When no listener takes the turn, ignoring the event lets Qt offer it to the parent
        // widget. A turn that has not yet made a notch is accepted and kept.
        if (lines != 0 && !(l && l->control_wheel(lines, horizontal)))
            event->ignore();
    }
    void mouseReleaseEvent(QMouseEvent *event) override { lastMouse = event->position().toPoint(); }
};

// Serves both the one-line field and the scrolled text. Edits by the user are reported through
// `control_textChanged`; changes made under a `ProgramChange` are not.
class TextWidget : public QPlainTextEdit, public Reporting {
public:
    TextWidget(QWidget *parent, bool scrolled) : QPlainTextEdit(parent) {
        setLineWrapMode(QPlainTextEdit::NoWrap);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        document()->setDocumentMargin(1);
        if (scrolled) {
            QFont font("Liberation Mono");
            font.setStyleHint(QFont::Monospace);
            font.setPixelSize(12);
            setFont(font);
        } else {
            // A field of a dialog is one line high: no room for scroll bars, and Tab goes on to the next field.
            setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            setTabChangesFocus(true);
        }
        QObject::connect(this, &QPlainTextEdit::textChanged, [this] {
            if (settingText == 0)
                if (auto l = listener())
                    l->control_textChanged();
        });
    }
    int settingText = 0;  ///< while the program changes the text, which is no news to it
    /// The text as it counts positions: one character per block end, as for LF.
    QString plainText() const {
        // The raw text is used because `toPlainText` would also turn no-break spaces into plain
        // ones. Each separator is replaced by exactly one character, so an index into the result
        // is also a position for a QTextCursor.
        QString text = document()->toRawText();
        for (QChar &c : text)
            if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
                c = u'\n';
        return text;
    }

protected:
    void focusInEvent(QFocusEvent *event) override {
        QPlainTextEdit::focusInEvent(event);
        if (auto l = listener())
            l->control_focusChanged(true);
    }
    void focusOutEvent(QFocusEvent *event) override {
        QPlainTextEdit::focusOutEvent(event);
        if (auto l = listener())
            l->control_focusChanged(false);
    }
};

// Holds back reports of text changes for as long as it lives. It counts up and down instead of
// setting a flag, so that one change inside another does not end the silence too early. The widget
// must outlive it.
struct ProgramChange {
    explicit ProgramChange(TextWidget *text) : text(text) { ++text->settingText; }
    ~ProgramChange() { --text->settingText; }
    TextWidget *text;
};

class ListWidget : public QListWidget, public Reporting {
public:
    ListWidget(QWidget *parent, bool multiple) : QListWidget(parent) {
        setSelectionMode(multiple ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        setUniformItemSizes(true);  // the object list may hold thousands of items
        QObject::connect(this, &QListWidget::itemSelectionChanged, [this] {
            if (settingSelection == 0)
                if (auto l = listener())
                    l->control_selectionChanged();
        });
        QObject::connect(this, &QListWidget::itemDoubleClicked, [this] {
            if (auto l = listener())
                l->control_doubleClicked();
        });
    }
    // Above 0 while the program changes the selection or removes items; `itemSelectionChanged` is
    // then not passed on.
    int settingSelection = 0;
};

/// UTF-16 units of `text` up to the character at byte offset `offset` of its UTF-8 form.
qsizetype unitsOfBytes(const QString &text, long offset) {
    long bytes = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const char16_t c = text[i].unicode();
        // Characters outside the basic plane are two UTF-16 units but four bytes, and must be
        // stepped over together, or a position could fall between the halves.
        const bool pair = QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode());
        const int length = pair ? 4 : c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        if (bytes + length > offset)
            break;
        bytes += length, i += pair ? 2 : 1;
    }
    return i;
}

/// The byte offset in the UTF-8 form of `text` of its UTF-16 unit `units`.
long bytesOfUnits(const QString &text, qsizetype units) {
    long bytes = 0;
    const qsizetype n = std::min(units, text.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            bytes += 4, ++i;
        else
            bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
    return bytes;
}

// Uses `dynamic_cast` because these classes have no Q_OBJECT of their own for `qobject_cast` to go
// by. Other widgets give null: they report through signals connected in `create`, so there is no
// link to set or clear.
Reporting *reportingOf(QWidget *widget) {
    if (auto window = dynamic_cast<WindowWidget *>(widget))
        return window;
    if (auto text = dynamic_cast<TextWidget *>(widget))
        return text;
    if (auto list = dynamic_cast<ListWidget *>(widget))
        return list;
    return dynamic_cast<DrawingWidget *>(widget);
}

// Values beyond the range of int stop at its ends and do not wrap round, where long is the wider
// type.
int clampToInt(long value) {
    return int(std::clamp(value, long(INT_MIN), long(INT_MAX)));
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void greyBackground(QWidget *widget) {
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, QColor(0xe0, 0xe0, 0xe0));
    widget->setPalette(palette);
}

}  // namespace

// Puts the menu bar across the top and gives the rest to the client area: in a window of 400 x 300
// with a bar 22 high, the client is 400 x 278 at y = 22. There is no Qt layout here, so this must
// run after each change of the window's size or of the bar. Controls without a separate client
// area or window must not come here.
void Native::layOutWindow() {
    QWidget *window = widget;
    if (!window || !client)
        return;
    // `isHidden` is true only for a bar hidden explicitly. `isVisible` would not do, as it is
    // false for every bar in a window not yet shown, and the space would be missing.
    const int bar = menuBar && !menuBar->isHidden() ? menuBar->sizeHint().height() : 0;
    if (menuBar)
        menuBar->setGeometry(0, 0, window->width(), bar);
    client->setGeometry(0, bar, window->width(), std::max(window->height() - bar, 0));
}

// Takes over a finished native part. The widget gets its ways back to the control only here, so
// events sent while `create` was still building it reported nothing.
PlatformControl::PlatformControl(std::unique_ptr<Native> native) : native_(std::move(native)) {
    native_->owner = this;
    native_->widget->setProperty("platformControl", QVariant::fromValue<void *>(this));
    if (auto reporting = reportingOf(native_->widget))
        reporting->native = native_.get();
}

namespace {

/// A window or a dialog, owned by the window `owner` when there is one, with a client area for the controls.
void makeWindow(Native &native, bool dialog, QWidget *owner) {
    auto window = new WindowWidget(owner, dialog ? Qt::Dialog : Qt::Window);
    greyBackground(window);
    native.widget = window;
    native.client = new QWidget(window);
    greyBackground(native.client);
}

/// Hands a report to the control's listener, while it has one.
template <class Call>
void report(const Native *native, Call call) {
    if (native->listener)
        call(native->listener);
}

/// What the user did to a scroll bar; nothing for an action that is not reported.
std::optional<PlatformScroll> scrollOfAction(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: return PlatformScroll::lineDown;
    case QAbstractSlider::SliderSingleStepSub: return PlatformScroll::lineUp;
    case QAbstractSlider::SliderPageStepAdd: return PlatformScroll::pageDown;
    case QAbstractSlider::SliderPageStepSub: return PlatformScroll::pageUp;
    case QAbstractSlider::SliderToMinimum: return PlatformScroll::toTop;
    case QAbstractSlider::SliderToMaximum: return PlatformScroll::toBottom;
    case QAbstractSlider::SliderMove: return PlatformScroll::drag;
    default: return std::nullopt;
    }
}

/// A scroll bar that reports its moves in the control's own range, which starts at `scrollMinimum`.
QScrollBar *makeScrollBar(Native *native, Qt::Orientation orientation, QWidget *parentWidget) {
    auto bar = new QScrollBar(orientation, parentWidget);
    // The position is read from the slider, because Qt emits `actionTriggered` before it updates
    // the bar's value; the slider already stands at the new place. Adding `scrollMinimum` turns
    // the bar's count from 0 back into the program's range.
    const auto valueOf = [native, bar] {
        return native->scrollMinimum + long(bar->sliderPosition()) - long(bar->minimum());
    };
    // The relay is the context of the connection: Qt ends the connection when the relay is
    // destroyed, so the lambda, which holds a bare pointer to the native part, is not called after
    // that.
    QObject::connect(bar, &QScrollBar::actionTriggered, native->relay.get(), [native, bar, valueOf](int action) {
        std::optional<PlatformScroll> scroll = scrollOfAction(action);
        if (!scroll)
            return;
        // A move while the slider is not held (the wheel over the bar) ends where it is: no release follows it.
        if (*scroll == PlatformScroll::drag && !bar->isSliderDown())
            scroll = PlatformScroll::released;
        const long value = valueOf();
        report(native, [scroll, value](auto l) { l->control_scrolled(*scroll, value); });
    });
    // Ends a drag: the moves before it came as `drag`, and this last report lets the listener tell
    // the final position from those on the way.
    QObject::connect(bar, &QScrollBar::sliderReleased, native->relay.get(), [native, valueOf] {
        const long value = valueOf();
        report(native, [value](auto l) { l->control_scrolled(PlatformScroll::released, value); });
    });
    return bar;
}

}  // namespace

std::unique_ptr<PlatformControl> PlatformControl::create(PlatformControlKind kind, PlatformControl *parent) {
    auto native = std::make_unique<Native>();
    native->kind = kind;
    // Controls go into the client area of their parent, below its menu bar. A window instead takes
    // the parent's whole window as its owner, as it is not placed inside anything.
    QWidget *parentWidget = parent ? parent->native_->client.data() : nullptr;
    QObject *relay = native->relay.get();
    Native *raw = native.get();
    const auto activated = [raw] { report(raw, [](auto l) { l->control_activated(); }); };
    switch (kind) {
    case PlatformControlKind::window:
    case PlatformControlKind::dialogWindow:
        makeWindow(*native, kind == PlatformControlKind::dialogWindow,
                   parent ? parent->native_->widget->window() : nullptr);
        break;
    case PlatformControlKind::container: {
        auto container = new QWidget(parentWidget);
        greyBackground(container);
        native->widget = native->client = container;
        break;
    }
    case PlatformControlKind::framedContainer: {
        auto frame = new QFrame(parentWidget);
        frame->setFrameStyle(QFrame::Box | QFrame::Plain);
        greyBackground(frame);
        native->widget = native->client = frame;
        break;
    }
    case PlatformControlKind::drawingArea: native->widget = native->client = new DrawingWidget(parentWidget); break;
    case PlatformControlKind::label: {
        auto label = new QLabel(parentWidget);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        native->widget = native->client = label;
        break;
    }
    case PlatformControlKind::pushButton: {
        auto button = new QPushButton(parentWidget);
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, relay, activated);
        native->widget = native->client = button;
        break;
    }
    case PlatformControlKind::checkBox:
    case PlatformControlKind::radioButton: {
        QAbstractButton *button = kind == PlatformControlKind::checkBox
                                      ? static_cast<QAbstractButton *>(new QCheckBox(parentWidget))
                                      : new QRadioButton(parentWidget);
        button->setAutoExclusive(false);  // the program decides which buttons exclude each other
        // `clicked` comes from the user's click and not from `setChecked`, so setting the state
        // from the program is not reported as an activation.
        QObject::connect(button, &QAbstractButton::clicked, relay, activated);
        native->widget = native->client = button;
        break;
    }
    case PlatformControlKind::horizontalScrollBar:
    case PlatformControlKind::verticalScrollBar:
        native->widget = native->client = makeScrollBar(
            raw, kind == PlatformControlKind::horizontalScrollBar ? Qt::Horizontal : Qt::Vertical, parentWidget);
        break;
    case PlatformControlKind::textField:
    case PlatformControlKind::scrolledText:
        native->widget = native->client = new TextWidget(parentWidget, kind == PlatformControlKind::scrolledText);
        break;
    case PlatformControlKind::singleList:
    case PlatformControlKind::multipleList:
        native->widget = native->client = new ListWidget(parentWidget, kind == PlatformControlKind::multipleList);
        break;
    case PlatformControlKind::progressBar: {
        auto bar = new QProgressBar(parentWidget);
        bar->setRange(0, 1000);
        bar->setValue(0);
        bar->setTextVisible(false);
        native->widget = native->client = bar;
        break;
    }
    }
    // Hidden explicitly, since Qt would otherwise show a child along with its parent; each control
    // stays unseen until its own `show`.
    native->widget->hide();
    return std::unique_ptr<PlatformControl>(new PlatformControl(std::move(native)));
}

PlatformControl::~PlatformControl() {
    // The listener and the link from the widget go first, so that whatever events the widget still
    // gets while it is discarded find nobody to report to.
    native_->listener = nullptr;
    if (QWidget *widget = native_->widget) {
        if (auto reporting = reportingOf(widget))
            reporting->native = nullptr;
        PlatformQt::discard(widget);
    }
}

PlatformControlKind PlatformControl::kind() const {
    return native_->kind;
}
void PlatformControl::setListener(PlatformControlListener *listener) {
    native_->listener = listener;
}

// Sizes are those of the client area. `move` matters for windows only: without it a window keeps
// its position, or leaves the placing to the window manager. Other controls take position and size
// as given, within their parent.
void PlatformControl::setGeometry(int x, int y, int width, int height, bool move) {
    QWidget *widget = native_->widget;
    if (!widget)
        return;
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (widget->isWindow()) {
        // Stored before `resize`, whose event compares the size it finds with these: an equal size
        // is not reported. Should the window be made smaller to fit the screen, the sizes differ
        // and the listener hears of it.
        native_->clientWidth = width;
        native_->clientHeight = height;
        if (move)
            widget->move(x, y);
        // The bar's height comes on top of the client's: 300 with a bar of 22 makes a window 322
        // high.
        widget->resize(std::max(width, 1), std::max(height + menuBarHeight(), 1));
        native_->layOutWindow();
    } else {
        widget->setGeometry(x, y, width, height);
    }
}

void PlatformControl::show() {
    QWidget *widget = native_->widget;
    if (!widget)
        return;
    // Without a display the offscreen platform keeps windows within its screen itself, and there is no frame.
    auto window = dynamic_cast<WindowWidget *>(widget);
    // Only a hidden window is fitted, so showing a visible one again does not move it from where
    // the user has put it.
    if (window && !window->isVisible() && QGuiApplication::platformName() != "offscreen") {
        fitOnScreen(window);
        window->awaitingFrame = true;
    }
    widget->show();
}

void PlatformControl::hide() {
    if (QWidget *widget = native_->widget)
        widget->hide();
}

bool PlatformControl::isVisible() const {
    return native_->widget && native_->widget->isVisible();
}

void PlatformControl::setEnabled(bool enabled) {
    if (QWidget *widget = native_->widget)
        widget->setEnabled(enabled);
}

void PlatformControl::setText(std::string_view text) {
    QWidget *widget = native_->widget;
    if (!widget)
        return;
    const QString string = fromUtf8(text);
    if (widget->isWindow())
        widget->setWindowTitle(string);
    else if (auto label = qobject_cast<QLabel *>(widget))
        label->setText(string);
    else if (auto button = qobject_cast<QAbstractButton *>(widget))
        button->setText(QString(string).replace("&", "&&"));  // buttons take a single ampersand as a mnemonic mark
    else if (auto bar = qobject_cast<QProgressBar *>(widget)) {
        bar->setFormat(string);
        bar->setTextVisible(!string.isEmpty());
    } else if (auto edit = dynamic_cast<TextWidget *>(widget)) {
        // Must be in place before the text is set, as `textChanged` is emitted during the call.
        // `setPlainText` also discards the undo history, unlike the insertions in `replaceText`
        // and `appendText`.
        ProgramChange change(edit);
        edit->setPlainText(string);
    }
}

// For labels only: 2 centres, 3 sets the text to the right, and any other number to the left. The
// text is centred vertically in each case.
void PlatformControl::setAlignment(int alignment) {
    if (auto label = qobject_cast<QLabel *>(native_->widget.data()))
        label->setAlignment(Qt::AlignVCenter | (alignment == 2   ? Qt::AlignHCenter
                                                : alignment == 3 ? Qt::AlignRight
                                                                 : Qt::AlignLeft));
}

void PlatformControl::setChecked(bool checked) {
    if (auto button = qobject_cast<QAbstractButton *>(native_->widget.data())) {
        QSignalBlocker blocker(button);
        button->setChecked(checked);
    }
}

bool PlatformControl::isChecked() const {
    auto button = qobject_cast<QAbstractButton *>(native_->widget.data());
    return button && button->isChecked();
}

void PlatformControl::setScrollBar(long minimum, long maximum, long sliderSize, long value, long increment,
                                   long pageIncrement) {
    auto bar = qobject_cast<QScrollBar *>(native_->widget.data());
    if (!bar)
        return;
    // The toolkit's bar counts its values in int, from 0 to the top of the slider's range.
    const long range = std::max(maximum - sliderSize - minimum, 0L);
    // Kept for `makeScrollBar`, whose reports add it back; it has to change together with the
    // bar's range.
    native_->scrollMinimum = minimum;
    QSignalBlocker blocker(bar);
    bar->setRange(0, clampToInt(range));
    bar->setPageStep(clampToInt(std::max(sliderSize, 1L)));
    bar->setSingleStep(clampToInt(std::max(increment, 1L)));
    (void)pageIncrement;  // the toolkit pages by the slider size, as the program's bars do
    bar->setValue(clampToInt(std::clamp(value - minimum, 0L, range)));
}

void PlatformControl::setProgress(int value) {
    // The bar runs in thousandths, from 0 to 1000. Qt ignores a value outside the range, so
    // without the clamp 1200 would leave the bar where it was and not fill it.
    if (auto bar = qobject_cast<QProgressBar *>(native_->widget.data()))
        bar->setValue(std::clamp(value, 0, 1000));
}

void PlatformControl::raise() {
    if (QWidget *widget = native_->widget) {
        if (widget->isMinimized())
            widget->showNormal();
        widget->show();
        widget->raise();
        widget->activateWindow();
    }
}

// Makes an owned window independent, so that it is no longer destroyed with its owner. The window
// flags are passed on because `setParent` would otherwise lose them, and a dialog its kind.
// Nothing happens to a control that is not a window or has no owner.
void PlatformControl::releaseFromOwner() {
    QWidget *widget = native_->widget;
    if (!widget || !widget->isWindow() || !widget->parentWidget())
        return;
    const bool visible = widget->isVisible();
    widget->setParent(nullptr, widget->windowFlags());  // which hides it
    if (visible)
        widget->show();
}

void PlatformControl::setFocus() {
    if (QWidget *widget = native_->widget)
        widget->setFocus(Qt::OtherFocusReason);
}

void PlatformControl::popUpMenu(PlatformMenu &menu, int fromBottom) {
    // The menu's top left corner goes to the control's left edge, `fromBottom` pixels above its
    // bottom: at height 30 and 5 from the bottom, that is y = 25, turned into screen coordinates.
    // `popup` returns at once and does not wait for a choice.
    if (QWidget *widget = native_->widget)
        menu.native().menu->popup(widget->mapToGlobal(QPoint(0, widget->height() - fromBottom)));
}

void PlatformControl::repaintNow() {
    if (QWidget *widget = native_->widget)
        widget->repaint();
}

void PlatformControl::addMenuToBar(PlatformMenu &menu, std::string_view title, bool help) {
    QWidget *window = native_->widget;
    if (!window || !window->isWindow())
        return;
    // Measured before anything is added, to find out below whether the bar has appeared or grown.
    const int before = menuBarHeight();
    if (!native_->menuBar) {
        native_->menuBar = new QMenuBar(window);
        // Keeps the bar inside the window even where the desktop has a global one, since the
        // layout of the window reckons with its height.
        native_->menuBar->setNativeMenuBar(false);
        native_->menuBar->show();
    }
    QMenu *qmenu = menu.native().menu.get();
    qmenu->setTitle(fromUtf8(title));
    if (help) {
        // A menu bar has no place at its right end for a menu, but it has one for a button that opens it.
        if (!native_->helpButton) {
            native_->helpButton = new QToolButton(native_->menuBar);
            native_->helpButton->setPopupMode(QToolButton::InstantPopup);
            native_->helpButton->setAutoRaise(true);
            native_->menuBar->setCornerWidget(native_->helpButton, Qt::TopRightCorner);
        }
        native_->helpButton->setText(fromUtf8(title));
        native_->helpButton->setMenu(qmenu);
        native_->helpButton->show();
    } else {
        native_->menuBar->addMenu(qmenu);
    }
    // The window grows by the bar, so that the client area keeps its size: 300 high with a new bar
    // of 22 becomes 322. Before a client size has been set there is nothing to preserve.
    if (menuBarHeight() != before && native_->clientWidth >= 0)
        window->resize(native_->clientWidth, native_->clientHeight + menuBarHeight());
    native_->layOutWindow();
}

void PlatformControl::removeMenuFromBar(PlatformMenu &menu) {
    if (!native_->menuBar)
        return;
    QMenu *qmenu = menu.native().menu.get();
    // The help menu hangs on the corner button and not on the bar, so it is recognised by the
    // button's menu. The button is hidden but kept, and `addMenuToBar` uses it again.
    if (native_->helpButton && native_->helpButton->menu() == qmenu) {
        native_->helpButton->setMenu(nullptr);
        native_->helpButton->hide();
    } else {
        native_->menuBar->removeAction(qmenu->menuAction());
    }
}

void PlatformControl::setMenuBarVisible(bool visible) {
    if (!native_->menuBar)
        return;
    native_->menuBar->setVisible(visible);
    // The window changes by the height of the bar, so the client area stays as large as it was
    // with the bar shown or hidden.
    if (QWidget *window = native_->widget)
        window->resize(std::max(native_->clientWidth, 1), std::max(native_->clientHeight + menuBarHeight(), 1));
    native_->layOutWindow();
}

int PlatformControl::menuBarHeight() const {
    // Must count exactly as `layOutWindow` does: sizes of windows are made with this height and
    // divided again with that one.
    return native_->menuBar && !native_->menuBar->isHidden() ? native_->menuBar->sizeHint().height() : 0;
}

PlatformImage PlatformControl::image() {
    auto area = dynamic_cast<DrawingWidget *>(native_->widget.data());
    if (!area)
        return {};
    // Catches a change of size or ratio that no resize event has dealt with yet. The new image is
    // white and the old picture is not copied, so the caller has to draw everything.
    if (!area->imageFits() && area->width() > 0 && area->height() > 0)
        area->image = area->blankImage();
    QImage &image = area->image;
    if (image.isNull())
        return {};
    // The pointer goes straight into the image and stands only until the image is replaced, by a
    // resize or by a later call here, so it should be fetched anew before drawing. Width and
    // height are in our pixels, while the row length is in pixels of the image, at 4 bytes each.
    return {reinterpret_cast<uint32_t *>(image.bits()), area->imageSize.width(), area->imageSize.height(),
            long(image.bytesPerLine() / 4), image.devicePixelRatio()};
}

void PlatformControl::updateImage(int x, int y, int width, int height) {
    // Only marks the rectangle, in the widget's pixels, for a later paint event, in which Qt joins
    // several such calls; `repaintNow` paints without waiting.
    if (QWidget *widget = native_->widget)
        widget->update(x, y, width, height);
}

void PlatformControl::requestExpose() {
    if (auto area = dynamic_cast<DrawingWidget *>(native_->widget.data()))
        area->requestExpose();
}

void PlatformControl::lastMousePosition(int &x, int &y) const {
    auto area = dynamic_cast<DrawingWidget *>(native_->widget.data());
    x = area ? area->lastMouse.x() : 0;
    y = area ? area->lastMouse.y() : 0;
}

int PlatformControl::textWidth(std::string_view text) {
    return QFontMetrics(QApplication::font()).horizontalAdvance(fromUtf8(text));
}

int PlatformControl::fittingWidth(PlatformControlKind kind, std::string_view text) {
    QStyleOptionButton option;
    option.fontMetrics = QFontMetrics(QApplication::font());
    option.text = fromUtf8(text).replace("&", "&&");  // as `setText` shows it
    // Measured with mnemonics in force, so that each doubled ampersand counts as the single one
    // that is shown.
    const QSize textSize = option.fontMetrics.size(Qt::TextShowMnemonic, option.text);
    const QStyle::ContentsType type = kind == PlatformControlKind::pushButton    ? QStyle::CT_PushButton
                                      : kind == PlatformControlKind::checkBox    ? QStyle::CT_CheckBox
                                      : kind == PlatformControlKind::radioButton ? QStyle::CT_RadioButton
                                                                                 : QStyle::CT_CustomBase;
    if (type == QStyle::CT_CustomBase)
        return textSize.width();
    // What the style puts around a text (frame, margins, the mark of a check box), measured on a text wider than
    // the smallest button that it likes to make: so a short text gets no more than it needs.
    const QSize wide(1000, textSize.height());
    option.rect.setSize(wide);
    // If the style makes 1024 of a content 1000 wide, it adds 24, and a text of 40 needs 64.
    return textSize.width() + QApplication::style()->sizeFromContents(type, &option, wide).width() - wide.width();
}

namespace {
TextWidget *textOf(const Native &native) {
    return dynamic_cast<TextWidget *>(native.widget.data());
}
ListWidget *listOf(const Native &native) {
    return dynamic_cast<ListWidget *>(native.widget.data());
}
}  // namespace

std::string PlatformControl::text() const {
    TextWidget *edit = textOf(*native_);
    return edit ? edit->plainText().toStdString() : std::string();
}

void PlatformControl::replaceText(long from, long to, std::string_view text) {
    TextWidget *edit = textOf(*native_);
    if (!edit)
        return;
    const QString present = edit->plainText();
    const qsizetype start = unitsOfBytes(present, std::max(from, 0L));
    // An end before the start is raised to it, so a reversed range replaces nothing and inserts at
    // `from`. In "aé€" the bytes 1 to 3 are units 1 to 2, which replaces the second character.
    const qsizetype end = std::max(start, unitsOfBytes(present, std::max(to, 0L)));
    // A cursor of our own on the document leaves the user's selection out of the operation, and
    // the insertion goes into the undo history as an edit.
    QTextCursor cursor(edit->document());
    cursor.setPosition(int(start));
    cursor.setPosition(int(end), QTextCursor::KeepAnchor);
    ProgramChange change(edit);
    cursor.insertText(fromUtf8(text));
}

void PlatformControl::appendText(std::string_view text) {
    TextWidget *edit = textOf(*native_);
    if (!edit || text.empty())
        return;
    QTextCursor cursor(edit->document());
    cursor.movePosition(QTextCursor::End);
    ProgramChange change(edit);
    cursor.insertText(fromUtf8(text));
}

void PlatformControl::textSelection(long &from, long &to) const {
    from = to = 0;
    TextWidget *edit = textOf(*native_);
    if (!edit)
        return;
    const QTextCursor cursor = edit->textCursor();
    const QString present = edit->plainText();
    // The start is the smaller position whichever way the user has selected; without a selection
    // both are the caret. Both are byte offsets into what `text` returns.
    from = bytesOfUnits(present, cursor.selectionStart());
    to = bytesOfUnits(present, cursor.selectionEnd());
}

void PlatformControl::setTextSelection(long from, long to) {
    TextWidget *edit = textOf(*native_);
    if (!edit)
        return;
    const QString present = edit->plainText();
    QTextCursor cursor = edit->textCursor();
    // `from` becomes the anchor and `to` the caret, so a `to` before `from` selects backwards with
    // the caret in front; equal values just place the caret.
    cursor.setPosition(int(unitsOfBytes(present, std::max(from, 0L))));
    cursor.setPosition(int(unitsOfBytes(present, std::max(to, 0L))), QTextCursor::KeepAnchor);
    // `textCursor` gives a copy, so the selection changes only when the cursor is handed back.
    edit->setTextCursor(cursor);
}

void PlatformControl::scrollToCaret() {
    if (TextWidget *edit = textOf(*native_))
        edit->ensureCursorVisible();
}

void PlatformControl::textAction(PlatformTextAction action) {
    TextWidget *edit = textOf(*native_);
    if (!edit)
        return;
    // No `ProgramChange` here: these actions stand for the user's own editing, so a change that
    // they make is reported through `control_textChanged`.
    switch (action) {
    case PlatformTextAction::cut: edit->cut(); break;
    case PlatformTextAction::copy: edit->copy(); break;
    case PlatformTextAction::paste: edit->paste(); break;
    case PlatformTextAction::erase: edit->textCursor().removeSelectedText(); break;
    case PlatformTextAction::undo: edit->undo(); break;
    case PlatformTextAction::redo: edit->redo(); break;
    }
}

bool PlatformControl::canUndoText(bool redo) const {
    TextWidget *edit = textOf(*native_);
    return edit && (redo ? edit->document()->isRedoAvailable() : edit->document()->isUndoAvailable());
}

void PlatformControl::setWordWrap(bool wrap) {
    if (TextWidget *edit = textOf(*native_))
        edit->setLineWrapMode(wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
}

void PlatformControl::insertItem(int index, std::string_view text) {
    // An index below 0 inserts at the front and one beyond the end appends.
    if (ListWidget *list = listOf(*native_))
        list->insertItem(std::clamp(index, 0, list->count()), fromUtf8(text));
}

void PlatformControl::removeItem(int index) {
    ListWidget *list = listOf(*native_);
    if (!list || index < 0 || index >= list->count())
        return;
    // Removing a selected item changes the selection, which Qt would signal during the removal;
    // the counter marks it as the program's doing.
    ++list->settingSelection;
    // `takeItem` only detaches the item and leaves its ownership to the caller. The items after it
    // move up by one index.
    delete list->takeItem(index);
    --list->settingSelection;
}

void PlatformControl::removeAllItems() {
    if (ListWidget *list = listOf(*native_)) {
        ++list->settingSelection;
        list->clear();
        --list->settingSelection;
    }
}

int PlatformControl::numberOfItems() const {
    ListWidget *list = listOf(*native_);
    return list ? list->count() : 0;
}

std::string PlatformControl::itemText(int index) const {
    ListWidget *list = listOf(*native_);
    // Qt answers null for an index outside the list, so such an index gives an empty text here and
    // is passed over in `setItemSelected` and `setTopItem`.
    QListWidgetItem *item = list ? list->item(index) : nullptr;
    return item ? item->text().toStdString() : std::string();
}

void PlatformControl::setItemSelected(int index, bool selected) {
    ListWidget *list = listOf(*native_);
    QListWidgetItem *item = list ? list->item(index) : nullptr;
    if (!item)
        return;
    ++list->settingSelection;
    // In a single list the item also becomes the current one, so that the arrow keys go on from
    // it, and it replaces the former selection. In a multiple list the other selected items stay
    // as they are.
    if (selected && list->selectionMode() == QAbstractItemView::SingleSelection)
        list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
    else
        item->setSelected(selected);
    --list->settingSelection;
}

std::vector<int> PlatformControl::selectedItems() const {
    std::vector<int> result;
    ListWidget *list = listOf(*native_);
    if (!list)
        return result;
    for (const QModelIndex &index : list->selectionModel()->selectedIndexes())
        result.push_back(index.row());
    // Qt gives the selected rows in no particular order; callers get them ascending.
    std::sort(result.begin(), result.end());
    return result;
}

void PlatformControl::setTopItem(int index) {
    ListWidget *list = listOf(*native_);
    QListWidgetItem *item = list ? list->item(index) : nullptr;
    if (item)
        list->scrollToItem(item, QAbstractItemView::PositionAtTop);
}

int PlatformControl::topItem() const {
    ListWidget *list = listOf(*native_);
    if (!list || list->count() == 0)
        return 0;
    // The item under a point just inside the visible area is the topmost one, even if partly
    // scrolled out. Where no item lies there, the answer is 0, the same as for an empty list.
    const QModelIndex index = list->indexAt(QPoint(1, 1));
    return index.isValid() ? index.row() : 0;
}
