/*
 * Checks the text widget through its public functions and, for typing and focus, through events
 * sent to the Qt widget beneath it. The fixture makes a text in a form of its own and counts its
 * value-changed callbacks, so that tests can compare both the contents and the number of reports.
 * Positions are byte offsets into the UTF-8 text with single line feeds, and most expected numbers
 * here follow from that.
 */
#include "Fixture.h"

#include "gui/GuiText.h"
#include "platform/Control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

class GuiTextTest : public GuiTest {
protected:
    GuiWidget *text() {
        GuiWidget *form = GuiWidget_createForm(shell(), "form");
        GuiWidget *me = GuiText_create(form, "text");
        // The closure is the address of the fixture's counter. Changes made by the program count
        // as well, so a test that wants only later ones sets changes to 0 after filling the text.
        XtAddCallback(
            me, XmNvalueChangedCallback, [](GuiWidget *, void *closure, const GuiCallData *) { ++*(int *)closure; },
            &changes);
        return me;
    }
    // Finds the Qt widget whose "platformControl" property holds the native control of me. The
    // widget must have a window: a Qt widget without that property yields a null pointer, which
    // would match a null window.
    static QWidget *widgetOf(GuiWidget *me) {
        for (QWidget *widget : QApplication::allWidgets())
            if (widget->property("platformControl").value<void *>() == me->window.get())
                return widget;
        return nullptr;
    }
    int changes = 0;
};

TEST_F(GuiTextTest, CountsPositionsInBytesOfTheTextWithLineFeeds) {
    GuiWidget *me = text();
    // In "Köln" the second character takes two bytes, so selecting it means 1 to 3. In "é", line
    // feed, "b" the letter b lies at 3 to 4, and the character beyond 16 bits fills 0 to 4. The
    // literals with a no-break space are split because a following b would be read as part of the
    // hexadecimal escape.
    struct Case {
        const char *set, *get;
        long left, right;
        const char *selected;
    } cases[] = {
        {"a\nb", "a\nb", 2, 3, "b"},
        {"a\r\nb", "a\nb", 2, 3, "b"},  // a CR LF and a lone CR are line ends too
        {"a\rb", "a\nb", 2, 3, "b"},
        {"K\xF6ln\nx", "K\xC3\xB6ln\nx", 1, 3, "\xC3\xB6"},  // a Latin-1 byte comes back as UTF-8
        {"\xC3\xA9\nb", "\xC3\xA9\nb", 3, 4, "b"},
        {"a\xC2\xA0"
         "b",
         "a\xC2\xA0"
         "b",
         1, 3, "\xC2\xA0"},                                    // a no-break space stays one
        {"\xF0\x9D\x84\x9E!", "\xF0\x9D\x84\x9E!", 4, 5, "!"}  // beyond the 16-bit characters
    };
    for (const Case &c : cases) {
        GuiText_setString(me, c.set);
        EXPECT_EQ(GuiText_getString(me), c.get) << c.set;
        GuiText_setSelection(me, c.left, c.right);
        long left = -1, right = -1;
        EXPECT_TRUE(GuiText_getSelectionPosition(me, &left, &right));
        EXPECT_EQ(left, c.left) << c.set;
        EXPECT_EQ(right, c.right) << c.set;
        EXPECT_EQ(GuiText_getSelection(me), std::optional<std::string>(c.selected)) << c.set;
    }
    // The text of the last case is still set, and its first character covers bytes 0 to 4.
    GuiText_setInsertionPosition(me, 2);  // inside a character is at its start
    EXPECT_EQ(GuiText_getInsertionPosition(me), 0);
    GuiText_setString(me, "abc");
    GuiText_setInsertionPosition(me, 1);
    // An insertion point alone is no selection. The call then returns false, and it takes null for
    // results that the caller does not want.
    EXPECT_FALSE(GuiText_getSelectionPosition(me, nullptr, nullptr));
    EXPECT_EQ(GuiText_getSelection(me), std::nullopt);
    EXPECT_EQ(GuiText_getInsertionPosition(me), 1);
}

TEST_F(GuiTextTest, ReplacesAndAppendsByBytePositions) {
    GuiWidget *me = text();
    GuiText_setString(me, "\xC3\xA9t\xC3\xA9\nsecond");
    // The first é fills bytes 0 to 2 and the t byte 2 to 3, so exactly the t is replaced, by a
    // two-byte à and a space.
    GuiText_replace(me, 2, 3, "\xC3\xA0 ");
    EXPECT_EQ(GuiText_getString(me), "\xC3\xA9\xC3\xA0 \xC3\xA9\nsecond");
    GuiText_replace(me, 100, 200, "!");  // beyond the end is the end
    GuiText_append(me, "\nthird");
    EXPECT_EQ(GuiText_getString(me), "\xC3\xA9\xC3\xA0 \xC3\xA9\nsecond!\nthird");
    // The first line now has 2 + 2 + 1 + 2 = 7 bytes. With the line feed, "second!" and "\nthird"
    // that makes 7 + 1 + 7 + 6 = 21.
    EXPECT_EQ(GuiText_getLength(me), 21);
    EXPECT_EQ(changes, 4);  // each change is reported at once, also those of the program
}

TEST_F(GuiTextTest, KeepsLongTextsWhole) {
    GuiWidget *me = text();
    std::string longText;
    for (int line = 0; line < 2000; ++line)
        longText += "line " + std::to_string(line) + " of a text longer than a line edit takes\n";
    // Guards the test itself: the text must exceed 65534 bytes to prove anything about length. The
    // loop makes 98890.
    ASSERT_GT(longText.size(), 32767u * 2);
    GuiText_setString(me, longText);
    EXPECT_EQ(GuiText_getString(me), longText);
}

TEST_F(GuiTextTest, ReportsTypingAndLetsTheEditableFlagGuardOnlyTheLayersOwnEdits) {
    GuiWidget *me = text();
    GuiText_setString(me, "abc");
    changes = 0;
    XtVaSetValues(me, {{XmNeditable, false}});
    GuiText_setSelection(me, 0, 1);
    // Cut, paste and erase refuse on a text that is not editable, and report no change. Copy
    // alters nothing and therefore still works.
    EXPECT_FALSE(GuiText_cut(me));
    EXPECT_FALSE(GuiText_paste(me));
    EXPECT_FALSE(GuiText_erase(me));
    EXPECT_TRUE(GuiText_copy(me));
    EXPECT_EQ(GuiText_getString(me), "abc");
    EXPECT_EQ(changes, 0);
    QWidget *widget = widgetOf(me);
    ASSERT_NE(widget, nullptr);
    GuiText_setInsertionPosition(me, 3);
    // The event goes to the Qt widget directly and so takes the path of real typing, which the
    // flag does not block.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_D, Qt::NoModifier, "d");
    QApplication::sendEvent(widget, &press);
    EXPECT_EQ(GuiText_getString(me), "abcd");  // the user still types
    EXPECT_EQ(changes, 1);
    XtVaSetValues(me, {{XmNeditable, true}});
    GuiText_setSelection(me, 0, 1);
    // Cutting the a leaves "bcd", and pasting it at 3 gives "bcda". With the typed d, the cut, the
    // paste and the erase, the count comes to 4.
    EXPECT_TRUE(GuiText_cut(me));
    GuiText_setInsertionPosition(me, 3);
    EXPECT_TRUE(GuiText_paste(me));
    EXPECT_EQ(GuiText_getString(me), "bcda");
    GuiText_setSelection(me, 0, 2);
    EXPECT_TRUE(GuiText_erase(me));
    EXPECT_EQ(GuiText_getString(me), "da");
    EXPECT_EQ(changes, 4);
    // Undo takes back the erase alone and not the paste before it.
    GuiText_undo(me);
    EXPECT_EQ(GuiText_getString(me), "bcda");
    GuiText_redo(me);
    EXPECT_EQ(GuiText_getString(me), "da");
}

TEST_F(GuiTextTest, BecomesItsShellsFocusTextAndForgetsIt) {
    GuiWidget *form = GuiWidget_createForm(shell(), "form");
    GuiWidget *first = GuiText_create(form, "first"), *second = GuiText_create(form, "second");
    // The first text created in a shell becomes its focus text; creating a second one does not
    // change that.
    EXPECT_EQ(form->shell->textFocus, first);
    GuiWidget_manageChildren({first, second});
    GuiWidget_manage(form);
    widgetOf(second)->setFocus();
    // Qt delivers a focus event from setFocus only in an active window, which a test cannot rely
    // on, so the event is also sent by hand.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(widgetOf(second), &in);
    EXPECT_EQ(form->shell->textFocus, second);
    EXPECT_EQ(GuiText_getFocusedText(), second);
    GuiWidget_destroy(second);
    // The shell does not fall back to the first text but is left with none, so no pointer to the
    // destroyed one remains.
    EXPECT_EQ(form->shell->textFocus, nullptr);
    EXPECT_NE(GuiText_getFocusedText(), second);
}

TEST_F(GuiTextTest, FillsAFormWhenScrolled) {
    GuiWidget *top = shell();
    XtVaSetValues(top, {{XmNwidth, 600}, {XmNheight, 400}});
    GuiWidget *form = GuiWidget_createForm(top, "form");
    // The 30 is the top edge. The text takes the rest of the form, 400 - 30 = 370 pixels high, and
    // is left unmanaged for the caller.
    GuiWidget *me = GuiText_createScrolled(form, "text", 30);
    EXPECT_EQ(me->x, 0);
    EXPECT_EQ(me->y, 30);
    EXPECT_EQ(me->width, 600);
    EXPECT_EQ(me->height, 370);
    EXPECT_FALSE(me->managed);
}

}  // namespace
