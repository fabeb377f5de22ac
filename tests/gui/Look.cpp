/*
 * Builds windows with the widgets that the program uses and checks that their contents fit. The
 * first test measures each visible label and button against the size that Qt asks for; the second
 * fills a text field, a list and a scrolled text and checks the height of the list. Environment
 * variables can make the tests save pictures, and can make the first one hold its window open;
 * without them only the checks run.
 */
#include "Fixture.h"

#include "gui/GuiList.h"
#include "gui/GuiLook.h"
#include "gui/GuiText.h"
#include "platform/Application.h"
#include "platform/Control.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <cstdio>

namespace {

using LookTest = GuiTest;

// Counts menu commands chosen by hand while the window is held open. No check depends on it; it is
// only printed at the end of the hold.
int theChosen = 0;
void nothing() {
    ++theChosen;
}

/// A window of the kinds that the program shows: a menu bar, a dialog body of labels, fields and buttons.
GuiWidget *buildWindow(GuiWidget *top) {
    // The title has a Latin-1 byte for the ö, while the test looks the window up by the same title
    // in UTF-8. A wrong conversion would let no widget pass the filter, and the count of checked
    // widgets would fail.
    XtVaSetValues(top, {{XmNtitle, "Sound: To Pitch (K\xF6ln)"}, {XmNwidth, 454}, {XmNheight, 380}});
    GuiWidget *form = GuiWidget_createForm(top, "form");
    GuiWidget *bar = GuiMenu_addMenuBar(form);
    for (const char *title : {"Control", "New", "Read", "Write", "Help"}) {
        GuiWidget *menu = GuiMenu_addPulldown(bar, title, 0);
        GuiMenu_addItem(menu, "Save as text file...", 'S', nothing);
        GuiMenu_addSeparator(menu);
        GuiMenu_addItem(menu, "Option", GuiMenu_toggleOn, nothing);
    }
    GuiWidget_manage(bar);
    int y = 10;
    // The labels stand 25 pixels apart, at 10, 35 and 60, with their text aligned to the end so
    // that it finishes next to the fields.
    for (const char *text : {"Time step (s):", "Pitch floor (Hz):", "Pitch ceiling (Hz):"}) {
        GuiWidget *label = GuiWidget_create(text, xmLabelWidgetClass, form,
                                            {{XmNx, 10}, {XmNy, y}, {XmNwidth, 150}, {XmNalignment, XmALIGNMENT_END}});
        GuiWidget_manage(label);
        y += 25;
    }
    GuiWidget *box = GuiWidget_create("radio", xmRowColumnWidgetClass, form, {{XmNx, 170}, {XmNy, 10}});
    // Radio behaviour makes the two toggles in the box exclude each other.
    XtVaSetValues(box, {{XmNradioBehavior, true}});
    for (const char *text : {"Hanning", "Gaussian"})
        GuiWidget_manage(GuiWidget_create(text, xmToggleButtonWidgetClass, box, {{XmNindicatorType, XmONE_OF_MANY}}));
    GuiWidget_manage(box);
    GuiWidget_manage(GuiWidget_create("Very accurate", xmToggleButtonWidgetClass, form, {{XmNx, 170}, {XmNy, 70}}));
    GuiWidget *area = GuiWidget_create("area", xmDrawingAreaWidgetClass, form,
                                       {{XmNx, 300}, {XmNy, 10}, {XmNwidth, 140}, {XmNheight, 80}});
    GuiWidget_manage(area);
    GuiWidget_manage(
        GuiWidget_create("horizontalScrollBar", xmScrollBarWidgetClass, form,
                         {{XmNx, 10}, {XmNy, 100}, {XmNwidth, 430}, {XmNheight, GuiLook_getScrollBarWidth()}}));
    GuiWidget *scale = GuiWidget_create("Analysing...", xmScaleWidgetClass, form, {{XmNx, 10}, {XmNy, 130}});
    XtVaSetValues(scale, {{XmNvalue, 400}});
    GuiWidget_manage(scale);
    int x = 10;
    for (const char *text : {"Help", "Standards", "Cancel", "Apply", "OK"}) {
        GuiWidget *button = GuiWidget_create(text, xmPushButtonWidgetClass, form, {{XmNx, x}, {XmNy, 170}});
        GuiWidget_manage(button);
        // Each button starts 10 pixels after the end of the one before, whose width depends on its
        // text, so the row adapts to the font.
        x += button->width + 10;
    }
    GuiWidget *scrolled = GuiWidget_create("scrolled", xmScrolledWindowWidgetClass, form,
                                           {{XmNx, 10}, {XmNy, 205}, {XmNwidth, 250}, {XmNheight, 160}});
    // The drawing area is far larger than its scrolled window of 250 by 160, so that both bars
    // have something to scroll.
    GuiWidget *work = GuiWidget_create("work", xmDrawingAreaWidgetClass, scrolled, {{XmNwidth, 864}, {XmNheight, 864}});
    GuiWidget_manage(work);
    GuiWidget_manage(scrolled);
    // The pixels are written through the image's pointer straight into the control, so the work
    // widget must have its window by now.
    PlatformImage image = GuiWidget_getWindow(work)->image();
    // Draws a chequerboard with squares of 20 pixels. Row 0, column 25 gives 0 + 1, which is odd
    // and coloured; row 20, column 25 gives 1 + 1, which is even and white. Rows are counted by
    // wordsPerRow and not by width, because a row in memory may be longer than the visible one.
    for (long i = 0; i < long(image.height) * image.wordsPerRow; ++i)
        image.pixels[i] = (i / image.wordsPerRow / 20 + i % image.wordsPerRow / 20) % 2 ? 0xff8080c0 : 0xffffffff;
    // Writing to memory shows nothing by itself; the changed area has to be announced.
    GuiWidget_getWindow(work)->updateImage(0, 0, image.width, image.height);
    GuiWidget_manage(form);
    return form;
}

TEST_F(LookTest, ShowsEveryTextWhole) {
    GuiWidget *top = shell("look");
    GuiWidget *form = buildWindow(top);
    // Lets pending layout and show events run first, since the loop below skips what is not yet
    // visible and compares final sizes.
    GuiApp_processWaitingEvents();
    int checked = 0;
    for (QWidget *widget : QApplication::allWidgets()) {
        // Qt lists the widgets of the whole application, so those of other windows are sorted out
        // by title.
        if (!widget->isVisible() || widget->window()->windowTitle() != QString::fromUtf8("Sound: To Pitch (Köln)"))
            continue;
        if (qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)) {
            // A widget narrower than its size hint would cut its text off. In height, 2 pixels
            // less than the minimum are tolerated.
            EXPECT_LE(widget->sizeHint().width(), widget->width()) << widget->metaObject()->className();
            EXPECT_LE(widget->minimumSizeHint().height(), widget->height() + 2) << widget->metaObject()->className();
            ++checked;
        }
    }
    // Three labels, two radio buttons, one check button and five push buttons make 11. Without
    // this count the test would pass if no widget were found.
    EXPECT_GE(checked, 11);
    // The row of buttons begins at 170 and is 22 high, so the form must reach at least to 192.
    EXPECT_GE(form->height, 192);
    if (const char *folder = getenv("LIRBO_SCREENSHOTS")) {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle().startsWith("Sound"))
                window->grab().save(QString(folder) + "/look.png");
    }
    if (const char *hold = getenv("LIRBO_HOLD_MS")) {  // time to look at the window, or to drive it from outside
        // Keeps handling events until the given number of milliseconds is over, so the window
        // stays usable. A value that is not a number counts as 0 and ends the hold at once.
        const uint32_t start = Platform_tickCount();
        while (Platform_tickCount() - start < uint32_t(atoi(hold)))
            GuiApp_processWaitingEvents();
        if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
            QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/screen.png");
        printf("menu commands chosen: %d\n", theChosen);
    }
}

TEST_F(LookTest, ShowsTextsAndListsWhole) {
    GuiWidget *top = shell("texts");
    XtVaSetValues(top, {{XmNtitle, "Texts and lists"}, {XmNwidth, 454}, {XmNheight, 260}});
    GuiWidget *form = GuiWidget_createForm(top, "form");
    GuiWidget_manage(GuiWidget_create("Name:", xmLabelWidgetClass, form, {{XmNx, 10}, {XmNy, 10}, {XmNwidth, 60}}));
    GuiWidget *field = GuiText_create(form, "name");
    XtVaSetValues(field, {{XmNx, 80}, {XmNy, 10}, {XmNwidth, 360}});
    // A lone Latin-1 byte stands among UTF-8 sequences of two and three bytes, so the field has to
    // cope with both in one string.
    GuiText_setString(field, "K\xF6ln \xC9\xB9\xCB\x90 g\xC3\xA9\xC3\xA9n (Tab) \xE2\x80\x94 ok");
    GuiWidget_manage(field);
    GuiWidget *scrolled = GuiWidget_create("list", xmScrolledWindowWidgetClass, form,
                                           {{XmNx, 10}, {XmNy, 40}, {XmNwidth, 200}, {XmNheight, 100}});
    // Extended selection allows more than one selected item, which the two calls further down
    // need.
    GuiWidget *list = GuiWidget_create("list", xmListWidgetClass, scrolled, {{XmNselectionPolicy, XmEXTENDED_SELECT}});
    XtVaSetValues(list, {{XmNvisibleItemCount, 12}});
    for (int i = 1; i <= 30; ++i)
        GuiList_addItem(list, std::to_string(i) + ". Sound K\xF6ln_" + std::to_string(i), 0);
    GuiList_selectPos(list, 2, false);
    GuiList_selectPos(list, 4, false);
    GuiWidget_manage(list);
    GuiWidget *text = GuiText_create(form, "text");
    GuiWidget *editor = GuiWidget_create("editor", xmFormWidgetClass, form,
                                         {{XmNx, 220}, {XmNy, 40}, {XmNwidth, 224}, {XmNheight, 200}});
    // Destroys a text before its form has ever been shown; the rest of the window must be built
    // and shown as if it had not been there.
    GuiWidget_destroy(text);
    GuiWidget *scrolledText = GuiText_createScrolled(editor, "text", 0);
    std::string lines;
    for (int i = 1; i <= 40; ++i)
        lines += "line " + std::to_string(i) + ": x = " + std::to_string(i * 0.125) + "\n";
    // Forty lines are more than the editor of 200 pixels can show, so the text has to scroll.
    GuiText_setString(scrolledText, lines);
    GuiWidget_manage(scrolledText);
    GuiWidget_manage(editor);
    GuiWidget_manage(form);
    GuiApp_processWaitingEvents();
    // The height follows the 12 visible items asked for and not the 30 in the list: 12 * 15 + 16 =
    // 196. That is more than the 100 pixels of the scrolled window around it.
    EXPECT_EQ(list->y + list->height, 196);  // 12 items of 15 pixels and the frame
    if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == "Texts and lists")
                window->grab().save(QString(folder) + "/texts.png");
}

}  // namespace
