/*
 * Tests forms from their field specifications to the values that a command handler reads, through
 * real Qt widgets or, without a dialog, through argument strings. The helpers everyType and form
 * finish a form and hand it to the fixture's list, which TearDown destroys. Typing and clicking go
 * through the native widgets; confirming runs the recording handler, which copies the values as
 * text into a Seen. The handler holds a reference, so that Seen must outlive the last
 * confirmation. The history, the pending error and the execution hook are shared by the whole
 * program, so tests clear them where they matter.
 */
#include "Fixture.h"

#include "gui/GuiList.h"
#include "gui/GuiLook.h"
#include "gui/GuiText.h"
#include "gui/UiForm.h"
#include "platform/QtNatives.h"
#include "support/Messages.h"
#include "sys/Numbers.h"
#include "sys/melder/Memory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <new>
#include <stdexcept>

namespace {

// The entry "_" takes index 0, so that slow is 1 and fast is 2, the same as their positions in the
// list. theShape below has a usable name at index 0, so there flat is 2.
constexpr const char *theSpeedNames[] = {"_", "slow", "fast"};
const Enumeration theSpeed{"Speed", theSpeedNames};
constexpr const char *theShapeNames[] = {"round", "square", "flat"};
const Enumeration theShape{"Shape", theShapeNames};

/// What the handler saw, read by the getters as a worker would.
struct Seen {
    int calls = 0;
    bool fail = false;
    std::vector<std::string> values;
};

// Searches the application's widgets for the one whose platformControl property holds the same
// native pointer as the given widget. The result is null when none carries it.
QWidget *qtWidget(GuiWidget *me) {
    for (QWidget *candidate : QApplication::allWidgets())
        if (candidate->property("platformControl").value<void *>() == me->window.get())
            return candidate;
    return nullptr;
}

// Empties the field and then sends one key press per character, so that the text passes through
// the widget's own key handling instead of being set from outside. The key code is 0 and the
// character travels as the event's text. It works byte by byte, so the typed text must be ASCII.
void typeInto(GuiWidget *text, const std::string &typed) {
    GuiText_setString(text, "");
    QWidget *widget = qtWidget(text);
    ASSERT_NE(widget, nullptr);
    for (char c : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(widget, &press);
    }
    // Catches a key press that the widget swallowed or changed, before a test draws conclusions
    // from the value.
    ASSERT_EQ(GuiText_getString(text), typed);
}

// Clicks through Qt, so a disabled button ignores it, as it would ignore a user. A widget that is
// not a button stops at the assertion.
void click(GuiWidget *button) {
    auto *widget = qobject_cast<QAbstractButton *>(qtWidget(button));
    ASSERT_NE(widget, nullptr);
    widget->click();
}

class UiFormTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        UiHistory_clear();
    }
    void TearDown() override {
        // The dialogs go while the base fixture is still up, since the forms were made under the
        // test shell.
        for (auto &form : forms)
            UiForm_destroyDialog(*form);
        GuiTest::TearDown();
    }

    static UiCommandHandler record(Seen &seen) {
        return [&seen](const UiSender &sender) { return recordInto(seen, sender); };
    }
    // Reads the fields back with the getter that suits their type and keeps the results as text,
    // so that one list of strings can be compared for a form of mixed types. Labels hold no value
    // and are left out, so positions in `values` can lag behind field indexes.
    static bool recordInto(Seen &seen, const UiSender &sender) {
        EXPECT_EQ(sender.kind, UiSender::Kind::dialog);
        auto &form = static_cast<UiForm &>(*sender.dialog);
        seen.calls++;
        // Only the latest call's values are kept, while `calls` goes on counting.
        seen.values.clear();
        for (auto &field : form.field) {
            switch (field->type) {
            case UI_REAL:
            case UI_POSITIVE:
            case UI_COLOUR: seen.values.push_back(Melder_double(UiForm_getReal(form, field->name))); break;
            case UI_INTEGER:
            case UI_NATURAL:
            case UI_BOOLEAN: seen.values.push_back(Melder_integer(UiForm_getInteger(form, field->name))); break;
            case UI_LABEL: break;
            case UI_RADIO:
            case UI_OPTIONMENU:
            case UI_ENUM:
            case UI_LIST:
                // A choice is asked for both its number and its text, so "3=Square" shows that the
                // two getters agree.
                seen.values.push_back(Melder_integer(UiForm_getInteger(form, field->name)) + "=" +
                                      UiForm_getString(form, field->name));
                break;
            default: seen.values.push_back(UiForm_getString(form, field->name));
            }
        }
        // The failure comes after the recording, so `calls` also counts a run that fails.
        if (seen.fail)
            return Melder_error("Too few samples.");
        return true;
    }

    /// A form with every field type, in a dialog under a test shell (or without a dialog).
    UiForm &everyType(Seen &seen, bool withDialog = true) {
        auto form = UiForm_create(withDialog ? shell() : nullptr, "Every field", record(seen), std::string("Help"));
        // The reference stays good after the move into `forms`, because the owner moves and the
        // form itself stays where it is.
        UiForm &me = *form;
        // Tests reach the fields by index in the order of these calls: 0 is the time step, 7 the
        // label, 8 the formula, 10 the radio box and 13 the vowel list. A field inserted here
        // shifts the ones after it, and also the expected values and the history line.
        UiForm_addReal(me, "Time step (s)", "0.0");
        UiForm_addPositive(me, "Floor (Hz)", "75.0");
        UiForm_addInteger(me, "Order", "10");
        UiForm_addNatural(me, "Count", "3");
        UiForm_addWord(me, "Name", "sine");
        UiForm_addSentence(me, "Title", "a b");
        UiForm_addColour(me, "Colour", "red");
        UiForm_addLabel(me, "note", "Every type follows");
        UiForm_addText(me, "formula", "x * 2");
        UiForm_addBoolean(me, "Garnish", true);
        UiField *radio = UiForm_addRadio(me, "Window", 2);
        UiRadio_addButton(radio, "Hanning");
        UiRadio_addButton(radio, "Gaussian");
        UiRadio_addButton(radio, "Square");
        UiField *menu = UiForm_addOptionMenu(me, "Method", 1);
        UiOptionMenu_addButton(menu, "linear");
        UiOptionMenu_addButton(menu, "cubic spline");
        UiForm_addEnum(me, "Speed", theSpeed, 1);
        UiForm_addList(me, "Vowel", {"a", "e", "i"}, 2);
        UiForm_finish(me);
        forms.push_back(std::move(form));
        return me;
    }
    // Makes a form from the given specifications only, without a Help title. With `withDialog`
    // false it has no parent shell and is used through argument strings or direct field access.
    UiForm &form(std::initializer_list<UiFieldSpec> specs, Seen &seen, bool withDialog = true) {
        auto form = UiForm_create(withDialog ? shell() : nullptr, "Small", record(seen), std::nullopt);
        for (const UiFieldSpec &spec : specs)
            UiForm_addField(*form, spec);
        UiForm_finish(*form);
        forms.push_back(std::move(form));
        return *forms.back();
    }
    std::vector<Owned<UiForm>> forms;
    messages::Silenced<messages::Warning> warnings;
};

// A field's name is its label without a unit in parentheses or a closing colon, so "Time step (s)"
// and "Time step:" both become "Time step". Duplicates are accepted, "(s)" alone gives an empty
// name, the prefix "left" stays, and a label field keeps its name whole.
TEST_F(UiFormTest, NamesFieldsAfterTheirLabels) {
    Seen seen;
    UiForm &me = form({UiFieldSpec_real("Time step (s)", "0"), UiFieldSpec_real("Time step:", "0"),
                       UiFieldSpec_real("left Time range (s)", "0"), UiFieldSpec_real("(s)", "0"),
                       UiFieldSpec_label("Some words (here)", "")},
                      seen, false);
    const std::vector<std::string> expected = {"Time step", "Time step", "left Time range", "", "Some words (here)"};
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(me.field[i]->name, expected[i]);
    // Five fields exist already, so numbers 6 to 30 fill the form to its limit of 30; the next one
    // is refused with null and does not change the count.
    for (int i = 6; i <= 30; i++)
        EXPECT_NE(UiForm_addReal(me, "x", "0"), nullptr);
    EXPECT_EQ(UiForm_addReal(me, "thirty-first", "0"), nullptr);
    EXPECT_EQ(me.numberOfFields(), 30);
}

TEST_F(UiFormTest, ConfirmsEveryTypeFromTypingAndClicksAndReplaysTheHistoryLine) {
    Seen seen;
    UiForm &me = everyType(seen);
    UiForm_show(me, false);
    ASSERT_NE(me.dialog, nullptr);
    // Numeric fields take formulas: 1/4 is read as 0.25, and 2*50 below as 100.
    typeInto(me.field[0]->text, "1/4");
    typeInto(me.field[1]->text, "2*50");
    // Whole-number fields round, and halves go upwards: -2.5 becomes -2, and 2.5 in the next field
    // becomes 3.
    typeInto(me.field[2]->text, "-2.5");
    typeInto(me.field[3]->text, "2.5");
    // A word skips leading blanks and ends at the next one, which leaves "two"; the sentence after
    // it keeps its blanks and quotes.
    typeInto(me.field[4]->text, "  two words");
    typeInto(me.field[5]->text, "say \"hi\" now");
    // A colour name may start with a capital. It is stored as the number 4 and goes into the
    // history in lower case.
    typeInto(me.field[6]->text, "Blue");
    typeInto(me.field[8]->text, "self + 1");
    click(me.field[9]->toggle);
    // The options are stored from 0 but numbered from 1, so options[2] is read back as "3=Square".
    click(me.field[10]->options[2].toggle);
    // The menu is not opened here: triggering the option's entry directly makes the choice.
    me.field[11]->options[1].toggle->entry->trigger();
    GuiList_selectPos(me.field[12]->list, 2, false);
    qobject_cast<QListWidget *>(qtWidget(me.field[13]->list))->setCurrentRow(0);  // as a click does
    (void)UiHistory_write("\nEvery field...");
    // The confirmation appends its arguments to the history line begun just above, so that line
    // has to be written first.
    click(me.okButton);
    ASSERT_EQ(seen.calls, 1) << theError();
    const std::vector<std::string> expected = {"0.25",           "100",    "-2",       "3", "two",
                                               "say \"hi\" now", "4",      "self + 1", "0", "3=Square",
                                               "2=cubic spline", "2=fast", "1=a"};
    EXPECT_EQ(seen.values, expected);
    EXPECT_FALSE(GuiWidget_isManaged(me.dialog));
    // After a confirmation the fields show what was read instead of what was typed, so the rounded
    // -2 replaces -2.5.
    EXPECT_EQ(GuiText_getString(me.field[2]->text), "-2");
    EXPECT_EQ(GuiText_getString(me.field[3]->text), "3");
    EXPECT_EQ(GuiText_getString(me.field[4]->text), "two");
    // The standard value 75.0 has a decimal, so 100 is shown as 100.0, while the history has plain
    // 100.
    EXPECT_EQ(GuiText_getString(me.field[1]->text), "100.0");

    const std::string line = UiHistory_lastLine();
    // Texts with blanks are quoted and quotes inside them are doubled, the toggle is written as
    // no, and choices are written by their text instead of their number. The label adds nothing.
    EXPECT_EQ(line,
              "Every field... 0.25 100 -2 3 two \"say \"\"hi\"\" now\" blue \"self + 1\" no Square \"cubic spline\" "
              "fast a");
    Seen replayed;
    UiForm &again = everyType(replayed, false);
    // Only the part after the command name is parsed. Equal values on both sides show that the
    // history line can be run again as a script line.
    ASSERT_TRUE(UiForm_parseString(again, line.substr(std::string("Every field...").size()))) << Melder_getError();
    EXPECT_EQ(replayed.values, expected);
    EXPECT_EQ(UiHistory_lastLine(), line);  // a script run writes no history
}

TEST_F(UiFormTest, AFieldReadsBackEveryValueThatItShows) {
    // Whatever a real field is set to, it shows a text that the dialog reads back as the same value.
    Seen seen;
    UiForm &me = form({UiFieldSpec_real("Shift (s)", "0.0")}, seen);
    // The values include infinity, the undefined value and numbers near both ends of the double
    // range, where a text with too few digits or an unreadable word would lose the value.
    for (const double value : {-HUGE_VAL, NUMundefined, 1e308, -1e308, 4.9406564584124654e-324, -2147483649.0}) {
        UiForm_setReal(me, "Shift", value);
        UiForm_show(me, false);
        // Errors of an earlier round are dropped, so the check below concerns this value alone.
        errors.texts.clear();
        click(me.okButton);
        EXPECT_TRUE(errors.texts.empty()) << GuiText_getString(me.field[0]->text) << ": " << theError();
        // Plain equality serves for NUMundefined too, which works only because it is not a NaN.
        EXPECT_EQ(UiForm_getReal(me, "Shift"), value) << GuiText_getString(me.field[0]->text);
    }
}

TEST_F(UiFormTest, RefusesBadFieldValuesAndKeepsTheDialogOpen) {
    Seen seen;
    UiForm &me = form({UiFieldSpec_positive("Floor (Hz)", "75"), UiFieldSpec_integer("Order", "10"),
                       UiFieldSpec_natural("Count", "3")},
                      seen);
    UiForm_show(me, false);
    // The message is a fragment to be found in the error. An empty one is found in any text, so
    // for "3 +" only the closing line about correcting the dialog is really tested.
    const struct {
        int field;
        const char *typed, *message;
    } cases[] = {
        {0, "0", "`Floor' must be greater than 0.0."},        {1, "undefined", "`Order' must be a whole number"},
        {1, "sqrt(-1)", "`Order' must be a whole number"},    {1, "1e300", "`Order' must be a whole number"},
        {2, "0", "`Count' must be a positive whole number."}, {2, "3 +", ""},
    };
    for (const auto &c : cases) {
        // The three fields go back to their standard values, so that the typed text is the only
        // possible cause of the refusal.
        UiField_setDefault(*me.field[0]);
        UiField_setDefault(*me.field[1]);
        UiField_setDefault(*me.field[2]);
        typeInto(me.field[static_cast<size_t>(c.field)]->text, c.typed);
        errors.clear();
        click(me.okButton);
        EXPECT_EQ(seen.calls, 0) << c.typed;
        EXPECT_NE(theError().find(c.message), std::string::npos) << c.typed << ": " << theError();
        EXPECT_NE(theError().find("Please correct dialog `Small' or cancel."), std::string::npos) << theError();
        EXPECT_TRUE(GuiWidget_isManaged(me.dialog));
    }
    typeInto(me.field[0]->text, "1/0");  // an undefined real is a value of its own
    // The last case left "3 +" in Count, so the remaining fields are filled with good values
    // before OK is clicked.
    typeInto(me.field[1]->text, "10");
    typeInto(me.field[2]->text, "3");
    click(me.okButton);
    EXPECT_EQ(seen.calls, 1) << theError();
    // The undefined value passes the check for positive numbers that refused 0 above.
    EXPECT_EQ(UiForm_getReal(me, "Floor"), NUMundefined);
    // The field shows it as the program writes it, and reads that back when the dialog is confirmed again.
    EXPECT_EQ(GuiText_getString(me.field[0]->text), "--undefined--");
    UiForm_show(me, false);
    click(me.okButton);
    EXPECT_EQ(seen.calls, 2) << theError();
    EXPECT_EQ(UiForm_getReal(me, "Floor"), NUMundefined);
}

TEST_F(UiFormTest, ShowsWhatWasReadInTheDefaultsManner) {
    Seen seen;
    // The standard text sets the manner of display: with "0.0" a 1 is shown as 1.0, with "10" it
    // stays 1, and 0.01 is shown as the equal standard value 0.010.
    UiForm &me = form({UiFieldSpec_real("a", "0.0"), UiFieldSpec_real("b", "10"), UiFieldSpec_real("c", "0.010"),
                       UiFieldSpec_colour("d", "0")},
                      seen);
    UiForm_show(me, false);
    typeInto(me.field[0]->text, "1");
    typeInto(me.field[1]->text, "1");
    typeInto(me.field[2]->text, "0.01");
    typeInto(me.field[3]->text, "RED");  // no colour name: a formula, which fails
    click(me.okButton);
    EXPECT_EQ(seen.calls, 0);
    // Confirming stopped at the last field and never reached the handler, yet the fields before it
    // have already been read and rewritten.
    EXPECT_EQ(GuiText_getString(me.field[0]->text), "1.0");
    EXPECT_EQ(GuiText_getString(me.field[1]->text), "1");
    EXPECT_EQ(GuiText_getString(me.field[2]->text), "0.010");
    UiForm_setReal(me, "d", 7);
    // A number that belongs to a colour is shown by name, as 7 is here; any other, such as 0.5
    // below, stays a number.
    EXPECT_EQ(GuiText_getString(me.field[3]->text), "yellow");
    UiForm_setReal(me, "d", 0.5);
    EXPECT_EQ(GuiText_getString(me.field[3]->text), "0.5");
    UiForm_setReal(me, "a", 2);
    EXPECT_EQ(GuiText_getString(me.field[0]->text), "2.0");
}

TEST_F(UiFormTest, SettersShowChoicesAndStandardsPutsTheDefaultsBack) {
    Seen seen;
    UiForm &me = everyType(seen);
    // The options are numbered from 1, so 0 lies below the range and selects the first one.
    UiForm_setInteger(me, "Window", 0);
    EXPECT_TRUE(GuiToggle_getState(me.field[10]->options[0].toggle));
    EXPECT_FALSE(GuiToggle_getState(me.field[10]->options[1].toggle));
    UiForm_setString(me, "Method", "cubic spline");
    // The option menu shows its current choice as the name of its cascade button.
    EXPECT_EQ(me.field[11]->cascadeButton->name, "cubic spline");
    UiForm_setString(me, "Speed", "slow");
    EXPECT_EQ(GuiList_getSelectedPositions(me.field[12]->list), std::vector<int>{1});
    UiForm_setInteger(me, "Vowel", 3);
    UiForm_setString(me, "Title", "changed");
    // Restores what everyType gave as standard: the second window, the first method, the second
    // vowel and the title "a b".
    click(me.standardsButton);
    EXPECT_EQ(GuiText_getString(me.field[5]->text), "a b");
    EXPECT_TRUE(GuiToggle_getState(me.field[10]->options[1].toggle));
    EXPECT_EQ(me.field[11]->cascadeButton->name, "linear");
    EXPECT_EQ(GuiList_getSelectedPositions(me.field[13]->list), std::vector<int>{2});
    EXPECT_EQ(seen.calls, 0);  // the setters change only the widgets
}

TEST_F(UiFormTest, ParsesArgumentStrings) {
    Seen seen;
    UiForm &me = form({UiFieldSpec_real("Time", "0"), UiFieldSpec_word("Name", ""), UiFieldSpec_sentence("Rest", "")},
                      seen, false);
    // An argument before the last ends at a blank unless it is quoted, and a doubled quote inside
    // quotes stands for one. The last text field takes the rest of the line as it is, with its
    // quotes and trailing blanks. Arguments missing at the end become empty texts, so "4" gives
    // "4", "" and "".
    const struct {
        const char *arguments;
        std::vector<std::string> values;
    } accepted[] = {
        {" 1+1  \"two words\"  the rest, blanks and \"quotes\" stay  ",
         {"2", "two words", "the rest, blanks and \"quotes\" stay  "}},
        {"3 \"say \"\"hi\"\"\"", {"3", "say \"hi\"", ""}},
        {"4", {"4", "", ""}},
        {"+1.5 x", {"1.5", "x", ""}},  // a standard value may carry its sign
    };
    for (const auto &c : accepted) {
        ASSERT_TRUE(UiForm_parseString(me, c.arguments)) << c.arguments << ": " << Melder_getError();
        EXPECT_EQ(seen.values, c.values) << c.arguments;
    }
    // A text may be left out but a number may not, so the empty string fails on Time. The refusal
    // of "1+" quotes the argument that could not be read.
    const struct {
        const char *arguments, *message;
    } refused[] = {
        {"1 \"open", "Missing matching quote."},
        {"", "Argument `Time' empty.\nWrong argument \"\"."},
        {"1+ x y", "Wrong argument \"1+\"."},
    };
    for (const auto &c : refused) {
        // The pending error is cleared first, so that the search below cannot find a message of
        // the case before.
        Melder_clearError();
        EXPECT_FALSE(UiForm_parseString(me, c.arguments));
        EXPECT_NE(Melder_getError().find(c.message), std::string::npos) << c.arguments << ": " << Melder_getError();
    }
    Melder_clearError();
}

TEST_F(UiFormTest, ConvertsArgumentsOfChoicesAndToggles) {
    Seen seen;
    UiForm &me = form({UiFieldSpec_boolean("Tick", false), UiFieldSpec_radio("Window", 1, {"Hanning", "gauss"}),
                       UiFieldSpec_enum("Shape", theShape, 0), UiFieldSpec_list("Vowel", {"a", "e"}, 1),
                       UiFieldSpec_natural("Count", "1")},
                      seen, false);
    UiField &tick = *me.field[0], &window = *me.field[1], &shape = *me.field[2], &vowel = *me.field[3];
    for (const char *yes : {"yes", "true", "1", "T"}) {
        ASSERT_TRUE(UiField_stringToValue(tick, yes));
        EXPECT_EQ(tick.integerValue, 1) << yes;
    }
    for (const char *no : {"no", "false", "0"}) {
        ASSERT_TRUE(UiField_stringToValue(tick, no));
        EXPECT_EQ(tick.integerValue, 0) << no;
    }
    // An empty argument is refused for a toggle and does not count as no.
    EXPECT_FALSE(UiField_stringToValue(tick, ""));
    // Option names match when only the case of the first letter differs: "hanning" finds "Hanning"
    // and "Gauss" finds "gauss", but "HANNING" finds nothing.
    ASSERT_TRUE(UiField_stringToValue(window, "hanning"));
    EXPECT_EQ(window.integerValue, 1);
    ASSERT_TRUE(UiField_stringToValue(window, "Gauss"));
    EXPECT_EQ(window.integerValue, 2);
    EXPECT_FALSE(UiField_stringToValue(window, "HANNING"));
    ASSERT_TRUE(UiField_stringToValue(shape, "flat"));
    // This enumeration starts at index 0, so its third name has the value 2.
    EXPECT_EQ(shape.integerValue, 2);
    EXPECT_FALSE(UiField_stringToValue(vowel, "o"));
    EXPECT_NE(Melder_getError().find("Field `Vowel' cannot have the value \"o\"."), std::string::npos);
    Melder_clearError();
    // Count must be a whole number from 1 upwards that fits its type. The four arguments before it
    // are good, so the refusal comes from Count alone, and the handler must not run although the
    // others were read.
    for (const char *bad : {"0", "-1", "1e20", "undefined"}) {
        EXPECT_FALSE(UiForm_parseString(me, std::string("y Hanning round a ") + bad)) << bad;
        Melder_clearError();
    }
    EXPECT_EQ(seen.calls, 0);
}

TEST_F(UiFormTest, WritesOneHistoryLinePerConfirmationAndQuotesWhatNeedsIt) {
    Seen seen;
    // An empty text before the last argument is written as two quotes, so that it keeps its place,
    // and a leading quote is doubled inside quotes. "free text " stays bare with its trailing
    // blank, because only a label follows it.
    UiForm &me = form({UiFieldSpec_sentence("Empty", ""), UiFieldSpec_word("Quote", "\"x"),
                       UiFieldSpec_sentence("Last", "free text "), UiFieldSpec_label("end", "The end.")},
                      seen);
    UiForm_show(me, false);
    (void)UiHistory_write("\nSmall...");
    click(me.applyButton);
    EXPECT_TRUE(GuiWidget_isManaged(me.dialog));
    // The test begins no new history line here, yet the expected history has two whole lines: the
    // second confirmation repeats the command name itself.
    click(me.okButton);
    EXPECT_EQ(seen.calls, 2);
    EXPECT_EQ(*UiHistory_get(), "\nSmall... \"\" \"\"\"x\" free text \nSmall... \"\" \"\"\"x\" free text ");
    Seen replayed;
    UiForm &again =
        form({UiFieldSpec_sentence("Empty", ""), UiFieldSpec_word("Quote", ""), UiFieldSpec_sentence("Last", "")},
             replayed, false);
    // The replaying form has no label field, and the arguments still fit, because a label takes
    // none.
    ASSERT_TRUE(UiForm_parseString(again, " \"\" \"\"\"x\" free text "));
    EXPECT_EQ(replayed.values, seen.values);
    UiHistory_clear();
    // A cleared history gives no value at all, which differs from an empty text.
    EXPECT_FALSE(UiHistory_get());
}

TEST_F(UiFormTest, KeepsTheDialogOpenWhenTheCommandFailsOrTheHookRefuses) {
    Seen seen;
    // One flag steers both refusals: while `fail` is false the hook refuses, and once it is true
    // the hook lets the command through and the handler fails instead.
    UiForm_setAllowExecutionHook([&seen]() -> bool {
        if (seen.fail)  // the hook allows what the handler is told to fail
            return true;
        return Melder_error("Selection changed! It should be:\n1 Sound");
    });
    UiForm &me = form({UiFieldSpec_real("a", "1")}, seen);
    // The form keeps the hook that was installed when it was made, so it still refuses below.
    // Clearing the shared one keeps later forms from taking a hook that refers to this test's
    // local `seen`.
    UiForm_setAllowExecutionHook({});
    UiForm_show(me, false);
    click(me.okButton);
    EXPECT_EQ(seen.calls, 0);
    EXPECT_NE(theError().find("Cannot execute dialog `Small'."), std::string::npos) << theError();
    seen.fail = true;
    click(me.okButton);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_NE(theError().find("Too few samples.\nPlease change something in the window `Small'"), std::string::npos)
        << theError();
    EXPECT_TRUE(GuiWidget_isManaged(me.dialog));
    // OK has to be usable again after a failed run, or the user could not correct the field and
    // retry.
    EXPECT_FALSE(me.okButton->insensitive);
    // Neither the hook's refusal nor the handler's failure writes to the history, unlike the file
    // dialogs, which write the path after a failed command too.
    EXPECT_FALSE(UiHistory_get());
}

TEST_F(UiFormTest, AHandlerThatRunsOutOfMemoryFailsWithTheMessageAndKeepsTheDialogOpen) {
    for (const bool known : {true, false}) {  // the program's own failure, and one from the library
        // The exception must end inside the confirmation, which turns it into an error text. Here
        // the click returns normally, and the checks after it find the form intact.
        auto form = UiForm_create(
            shell(), "Huge",
            [known](const UiSender &) -> bool {
                if (known)
                    throw OutOfMemory(1000000000, 1000);
                throw std::bad_alloc();
            },
            std::nullopt);
        UiForm_addReal(*form, "a", "1");
        UiForm_finish(*form);
        UiForm_show(*form, false);
        click(form->okButton);
        // The program's own exception supplies its text, built from the same two numbers as the
        // one thrown; std::bad_alloc gets a fixed sentence.
        const std::string expected = known ? std::string(OutOfMemory(1000000000, 1000).what()) : "Out of memory.";
        EXPECT_NE(theError().find(expected + "\nPlease change something in the window `Huge'"), std::string::npos)
            << theError();
        EXPECT_TRUE(GuiWidget_isManaged(form->dialog));
        EXPECT_FALSE(form->okButton->insensitive);
        forms.push_back(std::move(form));
    }
}

TEST_F(UiFormTest, IgnoresTheCloseBoxWhileTheHandlerRunsAndCanFreeItselfOnHiding) {
    // Static variables let the handler, which captures nothing, reach the form and leave its
    // finding where it can still be read once the form is gone.
    static UiForm *theForm;
    static bool stillThere;
    auto form = UiForm_create(
        shell(), "Script form",
        [](const UiSender &sender) {
            GuiWidget *dialogShell = static_cast<UiForm *>(sender.dialog)->shell;
            // Calls the close function directly, as the close box would, while the form is still
            // running its handler. Were the form hidden now, it would be freed under the running
            // command.
            dialogShell->close.function(dialogShell, nullptr);
            stillThere = GuiWidget_isManaged(theForm->dialog);
            return true;
        },
        std::nullopt);
    theForm = form.get();
    UiForm_addReal(*form, "a", "1");
    UiForm_finish(*form);
    UiForm_show(*form, false);
    // Ownership passes to the form itself, so it must not go into `forms`, where TearDown would
    // destroy it again.
    UiForm_destroyWhenUnmanaged(std::move(form));
    // `theForm` dangles after this call; only the result saved by the handler may be read.
    UiForm_okCallback(*theForm, true);  // frees the form after the handler
    EXPECT_TRUE(stillThere);
}

TEST_F(UiFormTest, LaysOutRowsAndPairsLeftAndRightFields) {
    Seen seen;
    UiForm &me = form({UiFieldSpec_real("left Time range (s)", "0"), UiFieldSpec_real("right Time range (s)", "1"),
                       UiFieldSpec_radio("Window", 1, {"a", "b"}), UiFieldSpec_real("right alone", "0"),
                       UiFieldSpec_boolean("Tick", true)},
                      seen);
    // Building is enough to fix the positions, so the dialog is not shown.
    UiForm_buildDialog(me);
    const int TH = GuiLook_getPushButtonHeight();
    // A left field and the right field after it share one row, hence the same height for both; the
    // second text starts further along at 358.
    EXPECT_EQ(me.field[0]->y, 14);
    EXPECT_EQ(me.field[1]->y, 14);
    EXPECT_EQ(me.field[1]->text->x, 358);
    // The prefix "left" directs the layout and is dropped from the visible label, though the
    // field's name keeps it.
    EXPECT_EQ(me.field[0]->label->name, "Time range (s):");
    EXPECT_EQ(me.field[2]->y, 14 + TH + 20);
    // The radio box takes 18 for each of its two buttons and 8 more, 44 together, followed by a
    // gap of 20. The lone right field then gets a row of its own.
    EXPECT_EQ(me.field[3]->y, me.field[2]->y + 18 * 2 + 8 + 20);
    EXPECT_EQ(me.field[4]->y, me.field[3]->y + TH + 12);
    // The toggle is 20 high with 20 below it. If it stood at 200, the buttons would be at 240 and
    // the shell would be 280 high.
    EXPECT_EQ(me.okButton->y, me.field[4]->y + 20 + 20);
    EXPECT_EQ(me.shell->height, me.field[4]->y + 20 + 60);
}

TEST_F(UiFormTest, StopsOnAWrongFieldAndReportsItWhenChecked) {
    Seen seen;
    UiForm &me = form({UiFieldSpec_word("Name", "x")}, seen, false);
    {
        // The plain getters end in a fatal message. For this block it throws instead, so that the
        // test can go on after a wrong type or a wrong name.
        messages::Installed<messages::Fatal> throws([](const std::string &text) { throw std::runtime_error(text); });
        EXPECT_THROW(UiForm_getReal(me, "Name"), std::runtime_error);
        EXPECT_THROW(UiForm_getString(me, "Nome"), std::runtime_error);
    }
    // The checked getters return null or 0.0 and leave an error. As 0.0 can also be a real value,
    // the pending error is what tells a failure apart, so it is cleared between the checks.
    EXPECT_EQ(UiForm_getFieldChecked(me, "Nome"), nullptr);
    EXPECT_NE(Melder_getError().find("Cannot find field \"Nome\" in form."), std::string::npos);
    Melder_clearError();
    EXPECT_EQ(UiForm_getRealChecked(me, "Name"), 0.0);
    EXPECT_NE(Melder_getError().find("Cannot find a real value in field \"Name\""), std::string::npos);
    Melder_clearError();
}

TEST_F(UiFormTest, ShowsEveryTypeWithoutOverlapOrClippedLabels) {
    Seen seen;
    UiForm &me = everyType(seen);
    UiForm_show(me, false);
    // Lets Qt deal with its pending layout and show events before geometry is read.
    GuiApp_processWaitingEvents();
    std::vector<QRect> rows;
    for (auto &field : me.field)
        for (GuiWidget *widget : {field->label, field->text, field->toggle, field->list}) {
            // A field has only the widgets that its type needs; the other pointers are null.
            if (!widget)
                continue;
            QWidget *native = qtWidget(widget);
            ASSERT_NE(native, nullptr);
            const QRect place = native->geometry();
            // Comparing with the places collected so far covers each pair once.
            for (const QRect &other : rows)
                EXPECT_FALSE(place.intersects(other)) << field->name;
            rows.push_back(place);
            if (auto *label = qobject_cast<QLabel *>(native)) {
                // The size hint is the width that the whole text needs, so a larger hint would
                // mean a clipped label.
                EXPECT_LE(label->sizeHint().width(), place.width()) << field->name;
            }
        }
    // The row of buttons clears the fields and keeps their margin below it, even where the screen shortens the window.
    const QRect window = qtWidget(me.dialog)->rect();
    for (GuiWidget *button : {me.helpButton, me.standardsButton, me.cancelButton, me.applyButton, me.okButton}) {
        ASSERT_NE(button, nullptr);
        const QRect place = qtWidget(button)->geometry();
        EXPECT_LE(place.bottom() + 20, window.bottom()) << button->name;
        for (const QRect &field : rows)
            EXPECT_FALSE(place.intersects(field)) << button->name;
    }
    QWidget *choice = qtWidget(me.field[11]->cascadeButton);  // the option menu shows its choice, unclipped
    ASSERT_NE(qobject_cast<QAbstractButton *>(choice), nullptr);
    EXPECT_EQ(qobject_cast<QAbstractButton *>(choice)->text(), "linear");
    // A widget's geometry is given in its parent's coordinates, so it can be compared with the
    // parent's own rectangle.
    EXPECT_TRUE(choice->parentWidget()->rect().contains(choice->geometry()));
    // A picture is saved only when the environment names a folder for it; the checks do not depend
    // on it.
    if (const char *folder = getenv("LIRBO_SCREENSHOTS"))
        qtWidget(me.shell)->window()->grab().save(QString(folder) + "/form.png");
}

// A dialog is as wide as its widest text: options, a toggle, a choice and a label longer than the usual columns show
// whole, inside the window, with the buttons at its right edge still inside it.
TEST_F(UiFormTest, WidensForTextsLongerThanItsColumns) {
    Seen seen;
    auto made = UiForm_create(shell(), "Wide", record(seen), std::nullopt);
    UiForm &me = *made;
    // The form is handed over before the fields are added, so TearDown destroys it even if an
    // assertion ends the test early.
    forms.push_back(std::move(made));
    UiForm_addReal(me, "A label that is much longer than the column of labels can hold (s)", "1.0");
    UiField *radio = UiForm_addRadio(me, "Stress calculation", 1);
    UiRadio_addButton(radio, "Formula1 (sqrt (SUM((dist[k]-fit[k])^2) / SUM((dist[k])^2))");
    UiRadio_addButton(radio, "Formula2 (sqrt (SUM((dist[k]-fit[k])^2) / SUM((dist[k]-dbar)^2))");
    UiForm_addBoolean(me, "Keep every one of the candidates that the search has looked at", false);
    UiField *menu = UiForm_addOptionMenu(me, "Method", 2);
    UiOptionMenu_addButton(menu, "linear");
    UiOptionMenu_addButton(menu, "cubic spline through every point with the derivatives matched");
    UiForm_finish(me);
    UiForm_show(me, false);
    GuiApp_processWaitingEvents();
    QWidget *window = qtWidget(me.dialog)->window();
    std::vector<GuiWidget *> shown = {me.field[0]->label,
                                      me.field[0]->text,
                                      me.field[1]->label,
                                      me.field[1]->options[0].toggle,
                                      me.field[1]->options[1].toggle,
                                      me.field[2]->toggle,
                                      me.field[3]->cascadeButton,
                                      me.cancelButton,
                                      me.applyButton,
                                      me.okButton};
    for (GuiWidget *widget : shown) {
        QWidget *native = qtWidget(widget);
        ASSERT_NE(native, nullptr) << widget->name;
        if (widget != me.field[0]->text) {  // a text field shows what it can and scrolls for the rest
            EXPECT_LE(native->sizeHint().width(), native->width()) << widget->name;
        }
        // The widgets may sit in nested parents, so their corners are mapped to the window before
        // the comparison.
        EXPECT_TRUE(window->rect().contains(QRect(native->mapTo(window, QPoint(0, 0)), native->size())))
            << widget->name;
    }
    // The label column and the value column do not overlap.
    EXPECT_LT(qtWidget(me.field[0]->label)->geometry().right(), qtWidget(me.field[0]->text)->geometry().left());
    // A dialog of short texts keeps the usual width.
    Seen other;
    UiForm &narrow = form({UiFieldSpec_real("Time step (s)", "0.0"), UiFieldSpec_boolean("Garnish", true)}, other);
    UiForm_show(narrow, false);
    GuiApp_processWaitingEvents();
    // The usual width is 480; the wide dialog must exceed it, which shows that its texts caused
    // the growth.
    EXPECT_EQ(qtWidget(narrow.dialog)->window()->width(), 480);
    EXPECT_GT(window->width(), 480);
}

}  // namespace

TEST_F(UiFormTest, ReadsAStandardValueWithItsExplanationAsTheNumberAtItsStart) {
    Seen seen;
    // The standard text carries an explanation after its number. Confirming it unchanged must give
    // 0.0 instead of failing as a formula.
    UiForm &me = form({UiFieldSpec_real("right Time range (s)", "0.0 (= all)")}, seen);
    UiForm_show(me, false);
    errors.clear();
    click(me.okButton);  // the standard value as the dialog shows it
    ASSERT_EQ(seen.calls, 1) << theError();
    EXPECT_EQ(UiForm_getReal(me, "right Time range"), 0.0);
    for (const auto &[typed, expected] : {std::pair{"0.01 (= auto)", 0.01}, {"1/2", 0.5}}) {
        // OK has closed the dialog, so it is shown again for each text. The second one, 1/2, shows
        // that a formula is still worked out and not cut off after its first number.
        UiForm_show(me, false);
        typeInto(me.field[0]->text, typed);
        click(me.okButton);
        EXPECT_EQ(UiForm_getReal(me, "right Time range"), expected) << typed << ": " << theError();
    }
}
