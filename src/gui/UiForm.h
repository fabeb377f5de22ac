#pragma once

// Command dialogs. Every command that needs arguments owns one `UiForm`: a list of typed fields with labels and
// defaults. Interactively the form is a modeless dialog with one row per field and the buttons Help, Standards, Cancel,
// Apply and OK; from a script its fields are filled from an argument string and no window appears.
//
// The description of the fields (`UiFieldSpec`, which a command declares once) and the values that reach the command
// live in the form; the widgets are built from the description when the dialog is first shown or set, and only read
// back when the user confirms. So a form that only scripts use never builds a window.
//
//     form = UiForm_create(parent, "Sound: To Pitch", toPitch, "Sound: To Pitch...");
//     UiForm_addReal(*form, "Time step (s)", "0.0 (= auto)");
//     UiForm_addPositive(*form, "Pitch floor (Hz)", "75.0");
//     UiForm_finish(*form);
//     ...
//     bool toPitch(const UiSender &sender, void *) {
//         if (sender.isText()) return UiForm_parseString(*form, sender.text);
//         if (sender.isNone()) return UiForm_show(*form, false), true;
//         double timeStep = UiForm_getReal(*form, "Time step"); ...  // sender.isDialog(*form)
//     }

#include "gui/GuiWidget.h"
#include "gui/UiCommand.h"
#include "sys/Enumeration.h"
#include "sys/Thing.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct Editor;

/// The fourteen field types, with their codes.
enum UiFieldType : int {
    UI_REAL = 1,
    UI_POSITIVE = 2,
    UI_INTEGER = 3,
    UI_NATURAL = 4,
    UI_WORD = 5,
    UI_SENTENCE = 6,
    UI_COLOUR = 7,
    UI_LABEL = 8,
    UI_TEXT = 9,
    UI_BOOLEAN = 10,
    UI_RADIO = 11,
    UI_OPTIONMENU = 12,
    UI_ENUM = 13,
    UI_LIST = 14
};

/// One field as a command declares it.
struct UiFieldSpec {
    UiFieldType type = UI_REAL;
    std::string label;
    /// Types 1 to 7 and 9: the default text, exactly as shown (0.010 keeps its three decimals); type 8: the text shown.
    std::string defaultText;
    /// Type 10: 0 or 1; types 11, 12, 14: the 1-based position; type 13: the enumeration's own value.
    long defaultInteger = 0;
    /// Types 11 and 12: the buttons' texts; type 14: the items.
    std::vector<std::string> options;
    const Enumeration *enumeration = nullptr;  ///< type 13; it must outlive the form
};

UiFieldSpec UiFieldSpec_real(std::string_view label, std::string_view defaultText);
UiFieldSpec UiFieldSpec_positive(std::string_view label, std::string_view defaultText);
UiFieldSpec UiFieldSpec_integer(std::string_view label, std::string_view defaultText);
UiFieldSpec UiFieldSpec_natural(std::string_view label, std::string_view defaultText);
UiFieldSpec UiFieldSpec_word(std::string_view label, std::string_view defaultText);
UiFieldSpec UiFieldSpec_sentence(std::string_view label, std::string_view defaultText);
UiFieldSpec UiFieldSpec_colour(std::string_view label, std::string_view defaultText);
/// `name` is the field's name as it stands; `text` is shown.
UiFieldSpec UiFieldSpec_label(std::string_view name, std::string_view text);
UiFieldSpec UiFieldSpec_text(std::string_view name, std::string_view defaultText);
UiFieldSpec UiFieldSpec_boolean(std::string_view label, bool defaultValue);
UiFieldSpec UiFieldSpec_radio(std::string_view label, long defaultButton, std::vector<std::string> buttons);
UiFieldSpec UiFieldSpec_optionMenu(std::string_view label, long defaultItem, std::vector<std::string> items);
UiFieldSpec UiFieldSpec_enum(std::string_view label, const Enumeration &enumeration, long defaultValue);
UiFieldSpec UiFieldSpec_list(std::string_view label, std::vector<std::string> strings, long defaultPosition);

/// A button of a radio field or an item of an option menu.
struct UiOption {
    std::string name;
    GuiWidget *toggle = nullptr;  ///< its radio button or menu entry, once built
};

struct UiField {
    UiFieldType type = UI_REAL;
    /// The key by which handlers address the field: the label cut at its first ":", then at its first "(" together
    /// with one blank before it ("Time step (s)" gives "Time step"); a label field's name as given.
    std::string name;
    std::string formLabel;
    double realValue = 0.0;  ///< types 1, 2, 7
    long integerValue = 0;   ///< types 3, 4, 10 to 14
    long integerDefaultValue = 0;
    std::string stringValue;  ///< types 5, 6, 9; the text of a label
    std::string stringDefaultValue;
    std::vector<UiOption> options;             ///< types 11, 12
    const Enumeration *enumeration = nullptr;  ///< type 13
    bool includeZero = false;                  ///< type 13: value 0 is offered (its name does not begin with "_")
    std::vector<std::string> strings;          ///< type 14: the items, 1-based through `string(i)`
    GuiWidget *text = nullptr, *label = nullptr, *toggle = nullptr, *list = nullptr, *cascadeButton = nullptr;
    int y = 0;  ///< the top in the dialog, in pixels

    long numberOfStrings() const { return static_cast<long>(strings.size()); }
};

extern const ClassRecord classUiForm;

/// The form's name is the title of the dialog and of its messages.
struct UiForm : Thing {
    THING_CLASS(UiForm)
    UiForm() = default;
    UiForm(const UiForm &) = delete;
    UiForm &operator=(const UiForm &) = delete;

    GuiWidget *parent = nullptr;  ///< null: no dialog is ever built
    Editor *owner = nullptr;      ///< the editor whose command's dialog this is, or null
    GuiWidget *shell = nullptr, *dialog = nullptr;
    UiCommandHandler okCallback;
    OptionalText helpTitle;
    std::vector<Owned<UiField>> field;  ///< 0-based here; at most 30
    GuiWidget *okButton = nullptr, *cancelButton = nullptr, *standardsButton = nullptr, *helpButton = nullptr,
              *applyButton = nullptr;
    /// Pixels by which the dialog's columns of labels and of values are wider than the usual 216, so that no text of
    /// its fields is cut (set when the dialog is built).
    int labelExtra = 0, valueExtra = 0;
    bool destroyWhenUnmanaged = false;
    Owned<UiForm> self;               ///< holds the form while `destroyWhenUnmanaged` lets its dialog own it
    UiAllowExecution allowExecution;  ///< the check installed when the form was finished
    bool finished = false;
    bool running = false;  ///< the handler runs on a confirmation: the close box is ignored meanwhile
    /// The history's length after this form's last values, and the title line they followed, so that a second
    /// confirmation without a new title line starts a line of its own.
    std::optional<size_t> historyMark;
    std::string historyTitle;

    long numberOfFields() const { return static_cast<long>(field.size()); }
};

constexpr long UiForm_maximumNumberOfFields = 30;

/// A new form without fields; `parent` null means that no dialog is ever built.
Owned<UiForm> UiForm_create(GuiWidget *parent, std::string_view title, UiCommandHandler okCallback,
                            OptionalText helpTitle);

/// Appends a field; null (nothing added) when the form has 30 fields already.
UiField *UiForm_addField(UiForm &me, const UiFieldSpec &spec);
UiField *UiForm_addReal(UiForm &me, std::string_view label, std::string_view defaultText);
UiField *UiForm_addPositive(UiForm &me, std::string_view label, std::string_view defaultText);
UiField *UiForm_addInteger(UiForm &me, std::string_view label, std::string_view defaultText);
UiField *UiForm_addNatural(UiForm &me, std::string_view label, std::string_view defaultText);
UiField *UiForm_addWord(UiForm &me, std::string_view label, std::string_view defaultText);
UiField *UiForm_addSentence(UiForm &me, std::string_view label, std::string_view defaultText);
UiField *UiForm_addColour(UiForm &me, std::string_view label, std::string_view defaultText);
UiField *UiForm_addLabel(UiForm &me, std::string_view name, std::string_view text);
UiField *UiForm_addText(UiForm &me, std::string_view name, std::string_view defaultText);
UiField *UiForm_addBoolean(UiForm &me, std::string_view label, bool defaultValue);
/// Add the buttons with `UiRadio_addButton`.
UiField *UiForm_addRadio(UiForm &me, std::string_view label, long defaultButton);
/// Add the items with `UiOptionMenu_addButton`.
UiField *UiForm_addOptionMenu(UiForm &me, std::string_view label, long defaultItem);
UiField *UiForm_addEnum(UiForm &me, std::string_view label, const Enumeration &enumeration, long defaultValue);
UiField *UiForm_addList(UiForm &me, std::string_view label, std::vector<std::string> strings, long defaultPosition);
/// Appends a button to a radio field (an option to an option menu) before the dialog is built; null for a null field.
/// A field of another type is a programming error.
UiOption *UiRadio_addButton(UiField *me, std::string_view text);
UiOption *UiOptionMenu_addButton(UiField *me, std::string_view text);

/// Ends the description and takes the allow-execution hook installed now. The dialog's widgets are built when it is
/// first shown or set; never without a parent.
void UiForm_finish(UiForm &me);
/// Builds the dialog's widgets now if it has a parent and none yet.
void UiForm_buildDialog(UiForm &me);
/// Shows the dialog and brings it to the front; with `executeAtOnce`, confirms it at once as OK does.
void UiForm_show(UiForm &me, bool executeAtOnce);
/// Hides the dialog (Cancel and the close box); destroys the form when `destroyWhenUnmanaged` is set.
void UiForm_hide(UiForm &me);
/// The form frees itself when its dialog is hidden.
void UiForm_destroyWhenUnmanaged(Owned<UiForm> me);
/// Destroys the dialog's widgets (the form's destructor does not, since the widget layer may be gone at exit).
void UiForm_destroyDialog(UiForm &me);

/// The first field of exactly that name, or null.
UiField *UiForm_findField(UiForm &me, std::string_view name);
/// The field, or null with "Cannot find field ..." (for script forms, whose fields can change while shown).
[[nodiscard]] UiField *UiForm_getFieldChecked(UiForm &me, std::string_view name);
/// As `UiForm_getReal`, but 0 with a message instead of a stop.
double UiForm_getRealChecked(UiForm &me, std::string_view name);

// The getters and setters stop the program with "Wrong field in dialog ..." for a name that no field has or a field of
// a type that they do not serve. The getters read the confirmed values; the setters change only the widgets.

/// Types 1, 2, 7.
double UiForm_getReal(UiForm &me, std::string_view name);
/// Types 3, 4, 10 to 14 (radio, option menu and list 1-based, an enumeration its own value).
long UiForm_getInteger(UiForm &me, std::string_view name);
/// Types 5, 6, 9: the text; 11, 12: the chosen option's name; 13: the chosen value's name; 14: the chosen string.
std::string UiForm_getString(UiForm &me, std::string_view name);
/// Types 1, 2, 7.
void UiForm_setReal(UiForm &me, std::string_view name, double value);
/// Types 3, 4, 10 to 14; a choice out of range becomes the first (an enumeration's 0).
void UiForm_setInteger(UiForm &me, std::string_view name, long value);
/// Types 1 to 9 and 11 to 14.
void UiForm_setString(UiForm &me, std::string_view name, std::string_view text);

/// The setters above on a field of a form whose dialog is built (or has no parent), by type: 1, 2, 7; 3, 4, 10 to 14;
/// 1 to 9 and 11 to 14.
void UiField_setReal(UiField &me, double value);
void UiField_setInteger(UiField &me, long value);
void UiField_setString(UiField &me, std::string_view text);

/// Puts the field's default into its widgets (as Standards does).
void UiField_setDefault(UiField &me);
/// Reads the field's widgets into its value and adjusts what the text box shows; false with a message if refused.
[[nodiscard]] bool UiField_widgetToValue(UiField &me);
/// Converts one script argument into the field's value; false with a message if refused.
[[nodiscard]] bool UiField_stringToValue(UiField &me, std::string_view text);
/// The field's value as the history writes it, with a leading blank; empty for a label.
std::string UiField_historyText(const UiField &me, bool isLast);

/// A typed number as a dialog's number field reads it: a formula, a standard value with its explanation ("0.0 (=
/// all)") as the number at its start, or "--undefined--"; false, with the message that the dialog gives, for a text
/// that is none of these. The number fields of editors read their texts with it too.
[[nodiscard]] bool UiForm_readReal(std::string_view text, double *value);
/// The same for a whole number (rounded); the message for a value without one names the field.
[[nodiscard]] bool UiForm_readInteger(std::string_view fieldName, std::string_view text, long *value);

/// The colour number 0 to 15 of a colour name ("red", "Red": 2), after blanks and tabs; nothing for other texts.
std::optional<int> UiColour_fromName(std::string_view text);
/// "black" to "grey" for 0 to 15, "black" for other whole numbers, else "%.6g".
std::string UiColour_toText(double value);

/// Confirms the dialog (OK with `hide`, Apply without): the hook, the fields, the handler, the history.
void UiForm_okCallback(UiForm &me, bool hide);
/// Fills the fields from a script line's arguments and runs the handler with the form; its result, or false with a
/// message when an argument is refused. No dialog, no hook, no history.
[[nodiscard]] bool UiForm_parseString(UiForm &me, std::string_view arguments);
/// Only the filling step of `UiForm_parseString`.
[[nodiscard]] bool UiForm_parseArguments(UiForm &me, std::string_view arguments);
