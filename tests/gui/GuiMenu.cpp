/*
 * Drives menus, accelerator keys and idle work without a user. Keys go straight into
 * GuiApp_handleKey, and the effect is read from call counters, entry texts and widget fields. The
 * menu tests share a form with a managed bar and one pulldown, built anew for each test, and add
 * the items they need. The idle tests register procedures and timers, then turn the loop
 * themselves with GuiApp_runIdleWork or GuiApp_nextEvent and note what ran.
 */
#include "Fixture.h"

#include "gui/GuiReports.h"
#include "platform/Application.h"
#include "platform/Control.h"

namespace {

// Counts calls through either form of callback: add takes the Counter as its closure, while
// counting() returns a function that holds the address of this object. A Counter must therefore
// stay in place and outlive whatever can still call it.
struct Counter {
    int count = 0;
    static void add(GuiWidget *, void *closure, const GuiCallData *) { ++static_cast<Counter *>(closure)->count; }
    std::function<void()> counting() {
        return [this] { ++count; };
    }
};

class GuiMenuTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        window = shell();
        form = GuiWidget_createForm(window, "form");
        bar = GuiMenu_addMenuBar(form);
        menu = GuiMenu_addPulldown(bar, "File", 0);
        GuiWidget_manage(bar);
    }
    // The key enters at the form, as if no narrower widget had the focus. The result tells whether
    // the key was consumed, and inText says that it was typed in a text field.
    bool key(int code, int modifiers, std::string_view text = {}, bool inText = false) {
        return GuiApp_handleKey(form, code, modifiers, text, inText);
    }
    GuiWidget *window = nullptr, *form = nullptr, *bar = nullptr, *menu = nullptr;
    Counter counter;
};

TEST_F(GuiMenuTest, ShowsAndRunsACommandKey) {
    // The key and its flags travel in one int, so the character is combined with GuiMenu_shift by
    // a bitwise or.
    GuiWidget *item = GuiMenu_addItem(menu, "Save as...", 'S' | GuiMenu_shift, counter.counting());
    EXPECT_EQ(GuiMenu_acceleratorText('S', GuiMenu_shift), "Ctrl Shift<Key>S");
    EXPECT_EQ(GuiMenu_entryText(item), "Save as...\tCtrl-Shift-S");
    EXPECT_TRUE(key('S', PlatformModifier_ctrl | PlatformModifier_shift));
    EXPECT_EQ(counter.count, 1);
    // The modifiers must match exactly: without Shift the key is not consumed and the count stays
    // at 1.
    EXPECT_FALSE(key('S', PlatformModifier_ctrl));
    EXPECT_EQ(counter.count, 1);
}

TEST_F(GuiMenuTest, AddsShiftToShiftedCharacters) {
    // No shift flag is given here. The layer adds Shift itself for '?', both in the text shown and
    // in the key that it matches.
    GuiWidget *item = GuiMenu_addItem(menu, "Help me", '?', counter.counting());
    EXPECT_EQ(GuiMenu_entryText(item), "Help me\tCtrl-Shift-?");
    EXPECT_TRUE(key('?', PlatformModifier_ctrl | PlatformModifier_shift));
    EXPECT_EQ(counter.count, 1);
}

TEST_F(GuiMenuTest, LetsAReturnItemWinOverTheDefaultButton) {
    Counter button;
    GuiWidget *ok = GuiWidget_createPushButton(form, "OK");
    XtAddCallback(ok, XmNactivateCallback, Counter::add, &button);
    XtVaSetValues(form, {{XmNdefaultButton, ok}});
    // With no item on Return yet, the key falls through to the default button.
    EXPECT_TRUE(key(PlatformKey_return, 0));
    EXPECT_EQ(button.count, 1);
    GuiMenu_addItem(menu, "Enter", GuiMenu_ENTER, counter.counting());
    // Key code 13 is Return, as in the table of ParsesAcceleratorTexts. Adding the item sets bit
    // 13 in the first mask word of the shell, and from then on the item is found before the
    // button.
    EXPECT_NE(window->keyMask[0] & (1u << 13), 0u);
    EXPECT_TRUE(key(PlatformKey_return, 0));
    EXPECT_EQ(counter.count, 1);
    EXPECT_EQ(button.count, 1);
}

TEST_F(GuiMenuTest, IgnoresInsensitiveDefaultAndCancelButtons) {
    Counter button;
    GuiWidget *ok = GuiWidget_createPushButton(form, "OK"), *cancel = GuiWidget_createPushButton(form, "Cancel");
    XtAddCallback(ok, XmNactivateCallback, Counter::add, &button);
    XtAddCallback(cancel, XmNactivateCallback, Counter::add, &button);
    XtVaSetValues(form, {{XmNdefaultButton, ok}, {XmNcancelButton, cancel}});
    GuiWidget_setSensitive(ok, false);
    GuiWidget_setSensitive(cancel, false);
    // The two keys differ in their result: Return is reported as not consumed, Escape as consumed,
    // and neither runs a callback.
    EXPECT_FALSE(key(PlatformKey_return, 0));
    EXPECT_TRUE(key(PlatformKey_escape, 0));  // Escape is dropped, not handed on
    EXPECT_EQ(button.count, 0);
}

TEST_F(GuiMenuTest, RunsTheEscapeItemOnCtrlFullStop) {
    GuiMenu_addItem(menu, "Stop", GuiMenu_ESCAPE, counter.counting());
    // Ctrl with a full stop is a second way to reach the Escape item, so the two keys together
    // give a count of 2.
    EXPECT_TRUE(key('.', PlatformModifier_ctrl));
    EXPECT_TRUE(key(PlatformKey_escape, 0));
    EXPECT_EQ(counter.count, 2);
}

TEST_F(GuiMenuTest, LeavesCopyToTextFieldsAndFunctionKeysWithoutItems) {
    GuiMenu_addItem(menu, "Copy", 'C', counter.counting());
    // The last argument says that a text field has the focus. Ctrl-C is then left to the field
    // although an item claims it, and the count reaches 1 only by the next call.
    EXPECT_FALSE(key('C', PlatformModifier_ctrl, {}, true));
    EXPECT_TRUE(key('C', PlatformModifier_ctrl));
    EXPECT_EQ(counter.count, 1);
    // Four beyond F1 is F5. No item has it, so it must come back as not consumed.
    EXPECT_FALSE(key(PlatformKey_f1 + 4, 0));
}

TEST_F(GuiMenuTest, KeepsInsensitiveItemsFromTheirKeys) {
    // The item is created insensitive by a flag in the same int as its key. The accelerator is
    // registered all the same, since making the item sensitive is enough to bring the key to life.
    GuiWidget *item = GuiMenu_addItem(menu, "Later", 'L' | GuiMenu_insensitive, counter.counting());
    EXPECT_FALSE(key('L', PlatformModifier_ctrl));
    GuiWidget_setSensitive(item, true);
    EXPECT_TRUE(key('L', PlatformModifier_ctrl));
    EXPECT_EQ(counter.count, 1);
}

TEST_F(GuiMenuTest, FlipsAToggleItemWhenChosen) {
    GuiWidget *item = GuiMenu_addItem(menu, "Option", GuiMenu_toggleOn, counter.counting());
    EXPECT_TRUE(item->set);
    // Choosing the item is simulated on its native entry. The state goes from on to off, and the
    // item's own function runs once.
    item->entry->trigger();
    EXPECT_FALSE(item->set);
    EXPECT_EQ(counter.count, 1);
}

TEST_F(GuiMenuTest, ParsesAcceleratorTexts) {
    GuiWidget *item = GuiMenu_addItem(menu, "x", 0, nullptr);
    // The modifiers add up from Shift 1, Ctrl 2 and Mod1 4, so Ctrl Mod1 is 6. A plus sign needs
    // Shift, which makes "Ctrl<Key>+" 3 instead of 2. An unknown key name gives key 0 but keeps
    // its modifiers.
    struct Case {
        const char *text;
        int key, modifiers;
    } cases[] = {{"Ctrl<Key>Return", 13, 2},         {"<Key>F5", 21, 0},          {"Shift<Key>bracketleft", '[', 1},
                 {"Ctrl Mod1<Key>Page_Down", 15, 6}, {"Ctrl<Key>Whatever", 0, 2}, {"Ctrl<Key>+", '+', 3}};
    for (const Case &c : cases) {
        GuiMenu_setAccelerator(item, c.text);
        EXPECT_EQ(item->acceleratorKey, c.key) << c.text;
        EXPECT_EQ(item->acceleratorModifiers, c.modifiers) << c.text;
    }
    // Each call in the loop replaced the accelerator before it, so the item still carries the last
    // case here.
    EXPECT_EQ(GuiMenu_entryText(item), "x\tCtrl-Shift-+");
    GuiMenu_setAccelerator(item, "Ctrl<Key>Whatever");
    EXPECT_EQ(GuiMenu_entryText(item), "x\tCtrl-???");
}

TEST_F(GuiMenuTest, GivesEachPulldownASlotBeyondTheOldLimit) {
    std::vector<GuiWidget *> menus;
    for (int i = 0; i < 300; ++i)
        menus.push_back(GuiMenu_addPulldown(bar, "More", 0));
    // The fixture's own pulldown came first, so this is the 301st: counted from 0 without gaps its
    // slot is 300. The check is for at least that, and the item added next proves that such a high
    // slot still dispatches its key.
    EXPECT_GE(menus.back()->pulldownSlot, 300);
    GuiMenu_addItem(menus.back(), "Last", 'K', counter.counting());
    EXPECT_TRUE(key('K', PlatformModifier_ctrl));
    EXPECT_EQ(counter.count, 1);
}

TEST_F(GuiMenuTest, SendsCharactersTypedOnButtonsToTheDrawingArea) {
    GuiWidget *area = GuiWidget_createDrawingArea(form, "area");
    GuiWidget *button = GuiWidget_createPushButton(form, "button");
    // Static, because the callback below captures nothing and can reach only variables of static
    // duration.
    static int typed = 0;
    XtAddCallback(
        area, XmNinputCallback,
        [](GuiWidget *, void *, const GuiCallData *data) {
            if (data->event.type == GuiInputEvent_character)
                typed = data->event.key;
        },
        nullptr);
    // The character comes from the text and not from the key code 'A'. The bytes C3 A9 decode to
    // (3 << 6) + 0x29 = 0xE9. The key is given to the button, but the drawing area receives it.
    EXPECT_TRUE(GuiApp_handleKey(button, 'A', 0, "\xC3\xA9", false));
    EXPECT_EQ(typed, 0xE9);
}

TEST_F(GuiMenuTest, HidesANativeMenuBarWhenUnmanaged) {
    // The bar was managed in SetUp, so its height shows as soon as the form is managed too.
    // Unmanaging must give the height back to the window, and managing again must take it again.
    PlatformControl *native = GuiWidget_getWindow(window);
    GuiWidget_manage(form);
    EXPECT_GT(native->menuBarHeight(), 0);
    GuiWidget_unmanage(bar);
    EXPECT_EQ(native->menuBarHeight(), 0);
    GuiWidget_manage(bar);
    EXPECT_GT(native->menuBarHeight(), 0);
}

class GuiIdleTest : public GuiTest {};

TEST_F(GuiIdleTest, RunsWorkProceduresDownwardsAndTimersUpwards) {
    std::string order;
    // A procedure that returns false stays registered; one that returns true is dropped after that
    // run.
    const long one = GuiApp_addWorkProc([&order] {
        order += "1";
        return false;
    });
    const long two = GuiApp_addWorkProc([&order] {
        order += "2";
        return true;
    });
    EXPECT_EQ(one, 1);
    EXPECT_EQ(two, 2);
    GuiApp_runIdleWork();
    GuiApp_runIdleWork();
    // The first round runs 2 and then 1, the second only 1, because 2 said it was done: "21" and
    // "1" make "211".
    EXPECT_EQ(order, "211");
    GuiApp_removeWorkProc(one);

    order.clear();
    GuiApp_addTimeOut(0, [&order](long id) { order += "a" + std::to_string(id); });
    GuiApp_addTimeOut(0, [&order](long id) { order += "b" + std::to_string(id); });
    // Both timers are due once the clock has moved on. The unsigned difference stays right even if
    // the tick count wraps.
    const uint32_t start = Platform_tickCount();
    while (Platform_tickCount() - start < 2) {
    }
    GuiApp_runIdleWork();
    // A second round would show a timer that fires more than once; the order must still read
    // "a1b2".
    GuiApp_runIdleWork();
    EXPECT_EQ(order, "a1b2");
}

TEST_F(GuiIdleTest, AProcedureThatReplacesItselfKeepsItsSuccessor) {
    // Done, the first one removes itself and puts another in its slot: that one stays, although the first said done.
    std::string order;
    long id = 0;
    // The lambda reads id by reference, since the id is known only after this call has returned.
    // The procedure runs later, when id is already set.
    id = GuiApp_addWorkProc([&] {
        order += "1";
        GuiApp_removeWorkProc(id);
        EXPECT_EQ(GuiApp_addWorkProc([&order] {
                      order += "2";
                      return false;
                  }),
                  id);
        return true;
    });
    GuiApp_runIdleWork();
    GuiApp_runIdleWork();
    // The successor first runs in the second round. Had it also run in the first, the string would
    // be "122"; had it been dropped with its predecessor, "1".
    EXPECT_EQ(order, "12");
    GuiApp_removeWorkProc(id);
    // A timer that sets itself again runs again, in the same slot.
    std::string ids;
    // The function holds a reference to itself, so it must outlive its last timer. It stops
    // setting timers once two ids have been noted. Both are 1, which shows that the slot is free
    // again before the callback runs.
    std::function<void(long)> again = [&](long was) {
        ids += std::to_string(was);
        if (ids.size() < 2)
            GuiApp_addTimeOut(0, again);
    };
    GuiApp_addTimeOut(0, again);
    const uint32_t start = Platform_tickCount();
    while (ids.size() < 2 && Platform_tickCount() - start < 2000)
        GuiApp_runIdleWork();
    EXPECT_EQ(ids, "11");
}

TEST_F(GuiIdleTest, FiresATimerFromTheEventLoop) {
    // Static, so that a timer that fires only after the test has given up still writes to living
    // memory.
    static bool fired = false;
    GuiApp_addTimeOut(20, [](long) { fired = true; });
    const uint32_t start = Platform_tickCount();
    while (!fired && Platform_tickCount() - start < 2000)
        GuiApp_nextEvent();
    EXPECT_TRUE(fired);
}

}  // namespace
