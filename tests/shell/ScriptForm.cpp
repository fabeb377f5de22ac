/*
 * Takes a script's form block through its whole round: parsed into the interpreter's parameters,
 * turned into a dialog, confirmed, and read back as variables of a running script. The fixture
 * reads the form and creates the dialog before each test; a test then shows it, may change fields,
 * and calls the OK callback, which runs the handler from confirm(). That handler writes the field
 * values into the same interpreter, so a later run() sees them. Fields and parameters are separate
 * lists with their own numbering, matched by name and kind.
 */
#include "ScriptFixture.h"

#include "gui/GuiApp.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "shell/ScriptForm.h"
#include "support/WidgetLayer.h"
#include "sys/Numbers.h"

namespace {

constexpr const char *theToneScript = R"(form Make a tone
   comment Give the tone's properties
   word Name tone
   real Frequency_(Hz) 1/4
   positive Duration 0.5
   integer Channels 2
   natural Repeats 3
   boolean Fade yes
   sentence Title a loud tone
   text Notes
   choice Shape 2
      button Sine
      button Square
   optionmenu Speed: 1
      option slow
      option fast
endform
)";

/// A script's dialog under a window of its own, confirmed as the user would.
class ScriptDialogTest : public ScriptTest {
protected:
    static void SetUpTestSuite() { ensureWidgetLayer(); }
    void SetUp() override {
        ScriptTest::SetUp();
        parent = GuiWidget_createShell(nullptr, "objects");
        // Ten counts the entries that take a value; the comment, button and option lines are not
        // among them. The form must be read first, since the dialog is built from these
        // parameters.
        ASSERT_EQ(Interpreter_readParameters(*interpreter, theToneScript), 10);
        dialog = Interpreter_createForm(*interpreter, parent, "/scripts/tone.lirbo", confirm());
    }
    void TearDown() override {
        // The dialog goes before the shell it was created under, and waiting events are handled
        // before ScriptTest::TearDown takes the recording commands away.
        UiForm_destroyDialog(*dialog);
        GuiWidget_destroy(parent);
        GuiApp_processWaitingEvents();
        ScriptTest::TearDown();
    }
    /// The dialog's OK: copies its values into the interpreter, as the runner of script dialogs does.
    UiCommandHandler confirm() {
        // Looks at dialog only when called, because the handler is made before
        // Interpreter_createForm has returned the form it belongs to. A false confirmed means
        // either that the handler never ran or that the copying failed.
        return [this](const UiSender &sender) {
            EXPECT_TRUE(sender.isDialog(*dialog));
            confirmed = Interpreter_getArgumentsFromDialog(*interpreter, *dialog);
            return confirmed;
        };
    }
    std::vector<std::string> arguments() const {
        std::vector<std::string> texts;
        // Parameters without a name are left out; a choice shows its number and its text, so the
        // first button of Shape gives "Shape=1/Sine".
        for (const ScriptParameter &parameter : interpreter->parameters)
            if (!parameter.name.empty())
                texts.push_back(parameter.name + "=" + parameter.argument +
                                (parameter.choiceArgument.empty() ? "" : "/" + parameter.choiceArgument));
        return texts;
    }

    GuiWidget *parent = nullptr;
    Owned<UiForm> dialog;
    bool confirmed = false;
};

TEST_F(ScriptDialogTest, HasAFieldPerEntryAfterTheScriptsPath) {
    EXPECT_EQ(*dialog->name, "Make a tone");
    struct Expected {
        UiFieldType type;
        const char *label, *defaultText;
    } expected[] = {
        {UI_TEXT, "$file", "/scripts/tone.lirbo"},
        {UI_LABEL, "", ""},
        {UI_WORD, "Name", "tone"},
        {UI_REAL, "Frequency (Hz)", "1/4"},  // the unit shows; the field is found as "Frequency"
        {UI_POSITIVE, "Duration", "0.5"},
        {UI_INTEGER, "Channels", "2"},
        {UI_NATURAL, "Repeats", "3"},
        {UI_BOOLEAN, "Fade", ""},
        {UI_SENTENCE, "Title", "a loud tone"},
        {UI_TEXT, "Notes", ""},
        {UI_RADIO, "Shape", ""},
        {UI_OPTIONMENU, "Speed:", ""},
    };
    // Twelve fields: ten entries with a value, the comment, and the path in front. A mismatch must
    // stop the test here, as the loop indexes both lists together.
    ASSERT_EQ(dialog->numberOfFields(), static_cast<long>(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); i++) {
        const UiField &field = *dialog->field[i];
        EXPECT_EQ(field.type, expected[i].type) << i;
        EXPECT_EQ(field.formLabel, expected[i].label) << i;
        EXPECT_EQ(field.stringDefaultValue, expected[i].defaultText) << i;
    }
    EXPECT_EQ(dialog->field[1]->stringValue, "Give the tone's properties");
    // A boolean or a choice has its default as a number, not as text: 1 for "yes", and for Shape
    // the position of the button, counted from 1.
    EXPECT_EQ(dialog->field[7]->integerDefaultValue, 1);
    EXPECT_EQ(dialog->field[10]->integerDefaultValue, 2);
    EXPECT_EQ(dialog->field[10]->options.size(), 2u);
    EXPECT_EQ(dialog->field[11]->options[1].name, "fast");
    EXPECT_EQ(interpreter->parameters[2].name, "Frequency");

    auto untitled = Interpreter_create({}, nullptr);
    ASSERT_EQ(Interpreter_readParameters(*untitled, "form \nboolean On off\n button Stray\nendform"), 1);
    auto plain = Interpreter_createForm(*untitled, nullptr, std::nullopt, confirm());
    EXPECT_EQ(*plain->name, "Script arguments");
    ASSERT_EQ(plain->numberOfFields(), 1);  // no path, no field for a button without a choice
    EXPECT_EQ(plain->field[0]->integerDefaultValue, 0);
}

TEST_F(ScriptDialogTest, HandsTheConfirmedValuesToTheScript) {
    UiForm_show(*dialog, false);
    ASSERT_NE(dialog->dialog, nullptr);
    UiForm_setString(*dialog, "Name", "beep");
    UiForm_setString(*dialog, "Frequency", "2*220");  // a dialog's number is a formula
    UiForm_setString(*dialog, "Notes", "said \"hi\"");
    UiForm_setInteger(*dialog, "Fade", 0);
    UiForm_setInteger(*dialog, "Shape", 1);
    UiForm_setInteger(*dialog, "Speed", 2);
    UiForm_okCallback(*dialog, true);
    ASSERT_TRUE(confirmed) << Melder_getError();
    EXPECT_EQ(UiForm_getString(*dialog, "$file"), "/scripts/tone.lirbo");
    EXPECT_EQ(arguments(), (std::vector<std::string>{"Name=beep", "Frequency=440", "Duration=0.5", "Channels=2",
                                                     "Repeats=3", "Fade=0", "Title=a loud tone", "Notes=said \"hi\"",
                                                     "Shape=1/Sine", "Speed=2/fast"}));
    // The text still has its form with the defaults, such as 1/4 for Frequency, so 440 shows that
    // the confirmed arguments win. With a $ the choice gives its text, without it the option's
    // number.
    ASSERT_TRUE(run(std::string(theToneScript) + "printline 'frequency' 'name$' 'shape$' 'Speed' 'notes$'")) << error;
    EXPECT_EQ(info(), "440 beep Sine 2 said \"hi\"\n");

    // The runner reads the script afresh before it takes the values: its names are cut then.
    auto again = Interpreter_create({}, nullptr);
    ASSERT_EQ(Interpreter_readParameters(*again, theToneScript), 10);
    EXPECT_TRUE(Interpreter_getArgumentsFromDialog(*again, *dialog)) << Melder_getError();
    EXPECT_EQ(again->parameters[2].argument, "440");
}

TEST_F(ScriptDialogTest, RefusesAScriptThatChangedWhileItsDialogWasOpen) {
    UiForm_show(*dialog, false);
    UiForm_okCallback(*dialog, false);
    ASSERT_TRUE(confirmed);
    struct Case {
        const char *form, *missing;
    } cases[] = {
        {"form Make a tone\n   word Name x\n   real Loudness 60\nendform", "Loudness"},
        {"form Make a tone\n   integer Name 1\nendform", "Name"},  // a field of that name, of another kind
        {"form Make a tone\n   word Frequency 1\nendform", "Frequency"},
    };
    // Each script is read by a new interpreter while the dialog keeps the fields of theToneScript.
    // In the first case Name is a word in both and still matches, so the message must name
    // Loudness.
    for (const Case &c : cases) {
        auto changed = Interpreter_create({}, nullptr);
        ASSERT_GT(Interpreter_readParameters(*changed, c.form), 0);
        EXPECT_FALSE(Interpreter_getArgumentsFromDialog(*changed, *dialog));
        EXPECT_EQ(Melder_getError(), std::string("Cannot find field \"") + c.missing +
                                         "\" in form.\nThe script may have changed while the form was open.\nPlease "
                                         "click Cancel in the form and try again.\n");
        Melder_clearError();
    }
}

TEST_F(ScriptDialogTest, AnUndefinedRealArrivesAsUndefined) {
    UiForm_show(*dialog, false);
    UiForm_setString(*dialog, "Frequency", "undefined");
    UiForm_okCallback(*dialog, true);
    ASSERT_TRUE(confirmed) << Melder_getError();
    EXPECT_EQ(interpreter->parameters[2].argument, "--undefined--");
    ASSERT_TRUE(run(std::string(theToneScript) + "x = frequency"));
    // Comparing this way works only as long as NUMundefined equals itself, which a NaN would not.
    EXPECT_EQ(number("x"), NUMundefined);
}

}  // namespace
