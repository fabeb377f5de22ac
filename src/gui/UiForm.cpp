/*
 * Turns field descriptions into a dialog, reads the answers back and runs the command with them. A
 * form is created, gets its fields and is finished; its widgets are made on first need by
 * UiForm_buildDialog, so a field may have none yet. Widgets and values are separate: setters
 * change the widgets, while UiField_widgetToValue (after OK or Apply) or UiField_stringToValue
 * (for a script line) fills the values that the getters read. UiForm_okCallback joins the steps:
 * ask the check, read the fields, run the handler, write the history, hide.
 */
#include "gui/UiForm.h"
#include "formula/Formula.h"
#include "gui/Editor.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiLook.h"
#include "gui/GuiMenu.h"
#include "gui/GuiText.h"
#include "sys/Numbers.h"
#include "sys/Settings.h"
#include "sys/melder/Error.h"
#include "sys/melder/Memory.h"
#include "sys/melder/Messages.h"
#include "sys/text/Longchar.h"
#include "sys/text/NUMstrings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <new>

constinit const ClassRecord classUiForm = ClassRecord::of<UiForm, Thing>();

namespace {

/// The dialog's title, for its window and its messages.
const char *title(const UiForm &me) {
    // Points into the form's own name, so it must not be kept beyond a change of that name or the
    // end of the form.
    return me.name ? me.name->c_str() : "";
}

// The index is the colour's number: 0 is black, 2 is red, 15 is grey. UiColour_fromName and
// UiColour_toText both rely on this order, and the latter on there being 16 names.
constexpr std::array<const char *, 16> theColourNames = {"black",   "white",  "red",    "green", "blue", "cyan",
                                                         "magenta", "yellow", "maroon", "lime",  "navy", "teal",
                                                         "purple",  "olive",  "silver", "grey"};

/// A dialog's numbers are formulas of their own, without a script's variables.
struct NoVariables final : FormulaInterpreter {
    FormulaVariable *formulaVariable(std::string_view) override { return nullptr; }
};
NoVariables theDialogVariables;

// Relies on the order of the enumerators: a type declared anywhere from UI_REAL to UI_COLOUR
// counts as textual, so a new type placed between them would be laid out as one.
bool isTextual(UiFieldType type) {
    return type >= UI_REAL && type <= UI_COLOUR;
}
// The types whose alternatives are options with a toggle each; UI_ENUM and UI_LIST also offer a
// choice, but through a list widget.
bool isChoice(UiFieldType type) {
    return type == UI_RADIO || type == UI_OPTIONMENU;
}

/// Whether "(=" stands outside the double quotes of text constants, as in a standard value "0.0 (= all)".
bool hasUnquotedParenthesisEquals(std::string_view text) {
    // Each double quote flips this, so a doubled quote inside a constant flips it twice and leaves
    // it as it was.
    bool inQuotes = false;
    // Each step also looks at the next character, so the loop stops one short of the end. Written
    // as i + 1, the bound also holds for an empty text, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < text.size(); i++) {
        if (text[i] == '"')
            inQuotes = !inQuotes;
        else if (!inQuotes && text[i] == '(' && text[i + 1] == '=')
            return true;
    }
    return false;
}

/// A number field's text as a formula; a standard value with its explanation, such as "0.0 (= all)", counts as the
/// number at its start, "--undefined--" (as the field shows that value) as the undefined value, and "-inf" as minus
/// infinity.
[[nodiscard]] bool evaluateNumber(std::string_view text, FormulaInterpreter *interpreter, double *value) {
    // A leading plus sign belongs to the number, as in a standard value "+1.0"; formulas have no unary plus.
    if (const size_t first = text.find_first_not_of(" \t");
        first != std::string_view::npos && text[first] == '+' &&
        text.find_first_not_of(" \t", first + 1) != std::string_view::npos)
        text.remove_prefix(first + 1);
    // Must come before the compilation, because the explanation behind the number is not a
    // formula.
    if (hasUnquotedParenthesisEquals(text)) {
        *value = Melder_atof(text);
        return true;
    }
    // What the field shows for an undefined value, and for minus infinity, reads back as that value.
    if (const size_t first = text.find_first_not_of(" \t"); first != std::string_view::npos) {
        // The text without the blanks around it, since the comparison must match in full: " -inf "
        // counts, while "-inf + 1" goes on to the formula.
        const std::string_view shown = text.substr(first, text.find_last_not_of(" \t") + 1 - first);
        if (shown == "--undefined--" || shown == "-inf") {
            *value = shown == "-inf" ? -NUMundefined : NUMundefined;
            return true;
        }
    }
    // A plain number takes this path too, and "3*4" gives 12. When the compilation fails the
    // formula is null and the run is skipped.
    auto formula = Formula_compile(interpreter, nullptr, text, FormulaType::NUMERIC, false);
    return formula && Formula_run(*formula, 0, 0, value, nullptr);
}

/// floor(x + 0.5), refusing what has no whole-number value.
[[nodiscard]] bool wholeNumber(std::string_view name, double x, long *value) {
    // The test must precede the rounding, because converting a double that is infinite or too
    // large to a long has no defined result. The bound itself is refused as well. Rounding takes
    // 2.5 to 3 and -2.5 to -2.
    if (!std::isfinite(x) || std::fabs(x) >= static_cast<double>(NUMlargestIndex))
        return Melder_error("`{}' must be a whole number, not {}.", name, Melder_double(x));
    *value = NUMround(x);
    return true;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    // For a text shorter than the prefix, substr yields the whole text, which then differs: "left"
    // does not start with "left ".
    return text.substr(0, prefix.size()) == prefix;
}

/// A whole number as a default text reads it, or nothing when the text does not start with one.
std::optional<long> leadingInteger(const std::string &text) {
    // strtol skips leading blanks, takes a sign and stops at the first character that is not a
    // digit: "10 (= all)" gives 10. For "all" it leaves the end at the beginning, which means that
    // there was no number.
    const char *begin = text.c_str();
    char *end = nullptr;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin)
        return std::nullopt;
    return value;
}

// Gives the text that a field shows for a value. When the default text stands for the same number
// it is returned whole, so with the default "0.0 (= all)" the value 0.0 keeps its explanation.
std::string realText(const UiField &me, double value) {
    if (Melder_atof(me.stringDefaultValue) == value)
        return me.stringDefaultValue;
    std::string text = Melder_double(value);
    if (!std::isfinite(value))
        return text;  // "--undefined--" or "-inf", which the field reads back as they are
    const auto hasPointOrExponent = [](const std::string &t) { return t.find_first_of(".e") != std::string::npos; };
    // A default with a point or an exponent marks a field for fractions, so a number that prints
    // without either gets ".0": with the default "1.5", a value printed as "2" shows as "2.0".
    if (hasPointOrExponent(me.stringDefaultValue) && !hasPointOrExponent(text))
        text += ".0";
    return text;
}

// As realText, for whole numbers: with the default "0 (= all)", 0 brings back the full default and
// 5 gives plain digits. A default that does not start with a number gives an empty optional, which
// equals no value.
std::string integerText(const UiField &me, long value) {
    if (leadingInteger(me.stringDefaultValue) == value)
        return me.stringDefaultValue;
    return Melder_integer(value);
}

/// A text that reads back as one argument: quoted, with inner double quotes doubled, when it would not otherwise.
std::string argumentText(const std::string &text, bool isLast) {
    // In UiForm_parseArguments the last argument takes the rest of the line, quotes included, so
    // quoting it here would put the quotes into the value.
    if (isLast)
        return text;
    // An empty text needs quotes, or the next argument would slide into its place. So does one
    // that starts with a quote, which would be read as an opening quote; a quote further on does
    // no harm.
    if (!text.empty() && text.find_first_of(" \t") == std::string::npos && text[0] != '"')
        return text;
    // The text say "hi" becomes "say ""hi""", which UiForm_parseArguments turns back into the same
    // text.
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + '"';
}

// Adds a colon unless the label already ends in a full stop, colon or question mark: "Width"
// becomes "Width:", "Really?" stays as it is.
std::string labelText(std::string_view label) {
    std::string text = Longchar_nativize(label);
    if (!text.empty() && text.back() != '.' && text.back() != ':' && text.back() != '?')
        text += ':';
    return text;
}

// Serves names that the program's own code passes, where a mismatch is not something the user can
// correct. As it does not return, fieldOfTypes can end with it without having a field to give.
[[noreturn]] void wrongField(const UiForm &me) {
    Melder_fatal("Wrong field in dialog \"{}\".", title(me));
}

// Besides finding the field, this checks that its type is one for which the caller's request has a
// meaning. Without that, a getter could hand out a member that the type does not fill, such as the
// realValue of a UI_WORD field.
UiField &fieldOfTypes(UiForm &me, std::string_view name, std::initializer_list<UiFieldType> types) {
    UiField *field = UiForm_findField(me, name);
    if (!field)
        wrongField(me);
    for (UiFieldType type : types)
        if (field->type == type)
            return *field;
    wrongField(me);
}

// Does nothing for a field without a text widget, as in a form without a parent.
void setText(UiField &me, std::string_view text) {
    if (me.text)
        GuiText_setString(me.text, text);
}

// Serves radio groups and option menus alike. The chosen number counts from 1 and the index from
// 0; a number outside the range switches all the toggles off and leaves the text of the menu
// button as it was.
void chooseOption(UiField &me, long chosen) {
    for (size_t i = 0; i < me.options.size(); i++)
        if (me.options[i].toggle)
            GuiToggle_setState(me.options[i].toggle, static_cast<long>(i) + 1 == chosen, false);
    if (me.cascadeButton && chosen >= 1 && chosen <= static_cast<long>(me.options.size()))
        XtVaSetValues(me.cascadeButton, {{XmNlabelString, Longchar_nativize(me.options[chosen - 1].name)}});
}

void selectListPosition(UiField &me, long position) {
    if (!me.list)
        return;
    GuiList_deselectAllItems(me.list);
    GuiList_selectPos(me.list, static_cast<int>(position), false);
    const int visible = me.list->visibleItemCount;
    // Scrolls just far enough to make the chosen item the last one in view: with 11 visible items,
    // position 15 puts item 5 on top, so that 5 to 15 show. Positions up to 11 show the list from
    // its start.
    if (position > visible)
        GuiList_setTopPos(me.list, static_cast<int>(position - visible + 1));
    else
        GuiList_setTopPos(me.list, 1);
}

// Widget callbacks. Each closure is the form or the field, which lives as long as its widgets.

void onRadioChanged(GuiWidget *widget, void *closure, const GuiCallData *) {
    // The closure is one field, so only the buttons of its own group are switched off.
    auto &field = *static_cast<UiField *>(closure);
    for (UiOption &option : field.options)
        if (option.toggle && option.toggle != widget)
            GuiToggle_setState(option.toggle, false, false);
    // A click on a button that is already on switches it off; switching it on here keeps the group
    // from losing its choice.
    GuiToggle_setState(widget, true, false);
}

// OK and Apply differ only in the flag: after success OK hides the form, while Apply keeps it open
// for another run.
void onOk(GuiWidget *, void *closure, const GuiCallData *) {
    UiForm_okCallback(*static_cast<UiForm *>(closure), true);
}
void onApply(GuiWidget *, void *closure, const GuiCallData *) {
    UiForm_okCallback(*static_cast<UiForm *>(closure), false);
}
void onCancel(GuiWidget *, void *closure, const GuiCallData *) {
    UiForm_hide(*static_cast<UiForm *>(closure));
}
// The window's own close button is not among those that setButtonsSensitive disables, so it can be
// pressed while the command runs. Hiding a form that destroys itself would then free it under its
// handler.
void onClose(GuiWidget *, void *closure, const GuiCallData *) {
    auto &form = *static_cast<UiForm *>(closure);
    if (!form.running)  // a script's handler may still read this form
        UiForm_hide(form);
}
// Resets the widgets only; the values of the last confirmation stay until the next OK or Apply.
void onStandards(GuiWidget *, void *closure, const GuiCallData *) {
    for (auto &field : static_cast<UiForm *>(closure)->field)
        UiField_setDefault(*field);
}
void onHelp(GuiWidget *, void *closure, const GuiCallData *) {
    // The title is there to dereference, because the Help button is made only for a form that has
    // one.
    Melder_help(*static_cast<UiForm *>(closure)->helpTitle);
}

// Layout.

int fieldHeight(const UiForm &me, size_t index) {
    // These heights must agree with what buildField makes, since placeFields stacks the fields by
    // them; the 192 of the lists, for instance, stands in buildList too.
    const int TH = GuiLook_getPushButtonHeight();
    const UiField &field = *me.field[index];
    switch (field.type) {
    case UI_LABEL: {
        const std::string &text = field.stringValue;
        const bool last = index + 1 == me.field.size();
        // A label that does not end in a full stop gets 6 pixels less, which draws the next field
        // closer to it. The last field has no next one and keeps the full height.
        return !text.empty() && text.back() != '.' && !last ? TH - 6 : TH;
    }
    case UI_BOOLEAN:
    case UI_OPTIONMENU: return 20;
    case UI_RADIO: {
        const int k = static_cast<int>(field.options.size());
        // Buttons of 18 pixels with 8 between them: three take 3 * 18 + 2 * 8 = 70. The steps of
        // 26 in buildRadio are the same 18 + 8.
        return 18 * k + 8 * (k - 1);
    }
    case UI_ENUM:
    case UI_LIST: return 192;
    default: return TH;
    }
}

/// Gives every field its `y`; returns the running height H.
int placeFields(UiForm &me) {
    const int TH = GuiLook_getPushButtonHeight();
    int height = 0;
    for (size_t i = 0; i < me.field.size(); i++) {
        UiField &field = *me.field[i];
        // The first field keeps 14 pixels from the top; later ones keep 12 from the field above,
        // or 20 next to a radio group.
        int gap = 14;
        if (i > 0) {
            const UiField &previous = *me.field[i - 1];
            if (field.type == UI_RADIO || previous.type == UI_RADIO)
                gap = 20;
            else if (isTextual(field.type) && startsWith(field.name, "right ") && isTextual(previous.type) &&
                     startsWith(previous.name, "left "))
                gap = -TH;
            else
                gap = 12;
        }
        // With a gap of -TH, a "right " field lands on the row of its "left " neighbour: that one
        // ended at its y + TH, so subtracting TH gives its y again. The running height then comes
        // out the same as before.
        field.y = height + gap;
        height = field.y + fieldHeight(me, i);
    }
    return height;
}

constexpr int usualColumnWidth = 216;

/// Where the value column starts.
int valueX(const UiForm &me) {
    // A margin of 20, the label column of 216 and 8 between the columns make 244; another 216 and
    // a margin of 20 fill the usual 480 pixels.
    return 244 + me.labelExtra;
}

/// How much wider than usual the columns must be for the texts of the fields to show whole.
void fitColumns(UiForm &me) {
    // The widths start at the usual ones and only grow, so short texts give no extra width. The
    // third is for labels, which span both columns and the space between: 2 * 216 + 8 = 440.
    int labels = usualColumnWidth, values = usualColumnWidth, whole = 2 * usualColumnWidth + 8;
    for (const auto &field : me.field) {
        if (field->type == UI_LABEL) {
            whole = std::max(whole, GuiWidget_textWidth(Longchar_nativize(field->stringValue)) + 4);
            continue;
        }
        std::string_view label = field->formLabel;
        if (startsWith(field->name, "left "))
            label.remove_prefix(5);
        // These fields put nothing in the label column: a toggle carries its own text, a UI_TEXT
        // spans the dialog, and a "right " field shares the label of its "left " one.
        const bool labelled = field->type != UI_BOOLEAN && field->type != UI_TEXT && !startsWith(field->name, "right ");
        if (labelled)
            labels = std::max(labels, GuiWidget_textWidth(labelText(label)) + 4);
        if (field->type == UI_RADIO)
            for (const UiOption &option : field->options)
                values = std::max(
                    values, GuiWidget_buttonWidth(Longchar_nativize(option.name), xmToggleButtonWidgetClass, true));
        else if (field->type == UI_OPTIONMENU)  // the button shows the choice
            for (const UiOption &option : field->options)
                values =
                    std::max(values, GuiWidget_buttonWidth(Longchar_nativize(option.name), xmPushButtonWidgetClass));
        else if (field->type == UI_BOOLEAN)
            values =
                std::max(values, GuiWidget_buttonWidth(Longchar_nativize(field->formLabel), xmToggleButtonWidgetClass));
    }
    me.labelExtra = labels - usualColumnWidth;
    // What the label column gained also helps the texts that span the dialog, so only the rest is
    // asked of the value column. With labels of 250, values of 216 and a whole of 500, labelExtra
    // is 34 and valueExtra is max(0, 60 - 34) = 26.
    me.valueExtra = std::max(values - usualColumnWidth, whole - (2 * usualColumnWidth + 8) - me.labelExtra);
}

// The text is aligned to the end of its column, so that short and long labels alike lie against
// their values.
GuiWidget *makeLabel(UiForm &me, std::string_view text, int y, int height) {
    return GuiWidget_createManaged("label", xmLabelWidgetClass, me.dialog,
                                   {{XmNlabelString, text},
                                    {XmNalignment, XmALIGNMENT_END},
                                    {XmNx, 20},
                                    {XmNy, y},
                                    {XmNwidth, usualColumnWidth + me.labelExtra},
                                    {XmNheight, height}});
}

GuiWidget *makeText(UiForm &me, std::string_view name, int x, int y, int width) {
    GuiWidget *text = GuiText_create(me.dialog, name);
    XtVaSetValues(text, {{XmNx, x}, {XmNy, y}, {XmNwidth, width}, {XmNheight, GuiLook_getPushButtonHeight()}});
    GuiWidget_manage(text);
    return text;
}

/// A radio group: its label and a button for each option.
void buildRadio(UiForm &me, UiField &field, int y) {
    field.label = makeLabel(me, labelText(field.formLabel), y, 18);
    for (size_t i = 0; i < field.options.size(); i++) {
        GuiWidget *button =
            GuiWidget_createManaged(Longchar_nativize(field.options[i].name), xmToggleButtonWidgetClass, me.dialog,
                                    {{XmNindicatorType, XmONE_OF_MANY},
                                     {XmNx, valueX(me)},
                                     {XmNy, y + 26 * static_cast<int>(i)},
                                     {XmNwidth, usualColumnWidth + me.valueExtra},
                                     {XmNheight, 18}});
        // The closure is the whole field, through which onRadioChanged reaches the other buttons.
        // Its address holds, because UiForm_addField allocates each field on its own.
        XtAddCallback(button, XmNvalueChangedCallback, onRadioChanged, &field);
        field.options[i].toggle = button;
    }
}

/// An option menu: its label and a bar with the one button that pops up the options.
void buildOptionMenu(UiForm &me, UiField &field, int y) {
    field.label = makeLabel(me, labelText(field.formLabel), y, 20);
    GuiWidget *bar = GuiWidget_createMenuBar(me.dialog, "UiOptionMenu");
    // The bar starts 4 pixels left of and above the field and is 8 larger each way (224 = 216 + 8,
    // 28 = 20 + 8), so the button at (4, 4) inside it falls exactly on the value column.
    XtVaSetValues(bar, {{XmNx, valueX(me) - 4}, {XmNy, y - 4}, {XmNwidth, 224 + me.valueExtra}, {XmNheight, 28}});
    GuiWidget *menu = GuiMenu_addPulldownWithButton(bar, "choice", 0, &field.cascadeButton);
    XtVaSetValues(field.cascadeButton,
                  {{XmNx, 4}, {XmNy, 4}, {XmNwidth, usualColumnWidth + me.valueExtra}, {XmNheight, 20}});
    // The lambda copies the index, which is gone by the time an item is chosen, but refers to the
    // field, which is still there.
    for (size_t i = 0; i < field.options.size(); i++)
        field.options[i].toggle = GuiMenu_addItem(menu, Longchar_nativize(field.options[i].name), GuiMenu_toggleOff,
                                                  [&field, i] { chooseOption(field, static_cast<long>(i) + 1); });
    GuiWidget_manage(bar);
}

/// A list of an enumeration's names or of the field's strings, with its label.
void buildList(UiForm &me, UiField &field, int y) {
    field.label = makeLabel(me, labelText(field.formLabel), y + 1, 20);
    std::vector<std::string> items;
    if (field.type == UI_ENUM) {
        // When zero is included, item 1 stands for value 0, else for value 1. The setters and
        // UiField_widgetToValue convert by the same includeZero, so a change here must be made
        // there too.
        for (long value = field.includeZero ? 0 : 1; value <= field.enumeration->largest(); value++)
            items.emplace_back(field.enumeration->names[static_cast<size_t>(value)]);
    } else {
        items = field.strings;
    }
    // The value column's width, so that the list stays inside the 480-pixel dialog in our font.
    const int width = me.field.size() == 1 && field.type == UI_LIST ? 236 : 216;
    // Asks for one row more than there are items, up to 11: 3 items ask for 4 rows, 30 items for
    // 11.
    const int visible = std::min(static_cast<int>(items.size()) + 1, 11);
    field.list =
        GuiWidget_createManaged(field.type == UI_ENUM ? "UiEnum_list" : "UiList_list", xmListWidgetClass, me.dialog,
                                {{XmNselectionPolicy, XmSINGLE_SELECT},
                                 {XmNvisibleItemCount, visible},
                                 {XmNx, valueX(me)},
                                 {XmNy, y},
                                 {XmNwidth, width},
                                 {XmNheight, 192}});
    GuiList_addItems(field.list, items, 0);
}

void buildField(UiForm &me, UiField &field) {
    const int TH = GuiLook_getPushButtonHeight();
    const int y = field.y;
    switch (field.type) {
    case UI_REAL:
    case UI_POSITIVE:
    case UI_INTEGER:
    case UI_NATURAL:
    case UI_WORD:
    case UI_SENTENCE:
    case UI_COLOUR:
        // A "left " and a "right " field make one row with one label and two boxes: 102 + 12 + 102
        // = 216 fills the usual value column, with the second box starting at 114. Removing 5
        // bytes takes "left " off the shown label.
        if (startsWith(field.name, "left ")) {
            field.label = makeLabel(me, labelText(std::string_view(field.formLabel).substr(5)), y, TH);
            field.text = makeText(me, "UiLabelledRange_textLeft", valueX(me), y, 102);
        } else if (startsWith(field.name, "right ")) {
            field.text = makeText(me, "UiLabelledRange_textRight", valueX(me) + 114, y, 102);
        } else {
            field.label = makeLabel(me, labelText(field.formLabel), y, TH);
            field.text = makeText(me, "UiLabelledText_text", valueX(me), y, usualColumnWidth + me.valueExtra);
        }
        break;
    case UI_LABEL:
        // The widget of a label is kept in the member text, where UiField_setString looks for it.
        field.text = GuiWidget_createManaged("label", xmLabelWidgetClass, me.dialog,
                                             {{XmNlabelString, Longchar_nativize(field.stringValue)},
                                              {XmNx, 20},
                                              {XmNy, y + 5},
                                              {XmNwidth, 440 + me.labelExtra + me.valueExtra},
                                              {XmNheight, TH}});
        break;
    case UI_TEXT: field.text = makeText(me, "UiText_text", 20, y, 440 + me.labelExtra + me.valueExtra); break;
    case UI_BOOLEAN:
        field.toggle = GuiWidget_createManaged(Longchar_nativize(field.formLabel), xmToggleButtonWidgetClass, me.dialog,
                                               {{XmNx, valueX(me)}, {XmNy, y}, {XmNheight, 20}});
        break;
    case UI_RADIO: buildRadio(me, field, y); break;
    case UI_OPTIONMENU: buildOptionMenu(me, field, y); break;
    case UI_ENUM:
    case UI_LIST: buildList(me, field, y); break;
    }
}

GuiWidget *makeButton(UiForm &me, std::string_view text, int x, int y, int width, GuiCallbackProcedure procedure) {
    GuiWidget *button = GuiWidget_createManaged(text, xmPushButtonWidgetClass, me.dialog,
                                                {{XmNx, x}, {XmNy, y}, {XmNwidth, width}, {XmNheight, 20}});
    XtAddCallback(button, XmNactivateCallback, procedure, &me);
    return button;
}

void setButtonsSensitive(UiForm &me, bool sensitive) {
    // Some buttons can be absent: Help without a help title, Standards and Apply in a form that is
    // just a label, and all of them in a form without a dialog.
    for (GuiWidget *button : {me.okButton, me.applyButton, me.cancelButton, me.standardsButton, me.helpButton})
        if (button)
            GuiWidget_setSensitive(button, sensitive);
}

/// The last field that is not a label, or -1.
long lastNonLabel(const UiForm &me) {
    // Finds the argument that may run to the end of the line; labels take no arguments. The
    // counter is signed because it goes below 0, and a result of -1 makes the callers' loops do
    // nothing.
    for (long i = me.numberOfFields() - 1; i >= 0; i--)
        if (me.field[static_cast<size_t>(i)]->type != UI_LABEL)
            return i;
    return -1;
}

void writeValuesToHistory(UiForm &me) {
    // An unchanged length means that nothing was written since this form's last confirmation, so
    // the line already has its arguments. Applying 0.5 and then 0.7 after "Scale..." thus gives
    // the lines "Scale... 0.5" and "Scale... 0.7". Otherwise the line being written is the title,
    // which must be read before the values are added to it.
    if (me.historyMark && UiHistory_length() == *me.historyMark)
        (void)UiHistory_write("\n{}",
                              me.historyTitle);  // a second confirmation (Apply, then OK) gets a line of its own
    else
        me.historyTitle = UiHistory_lastLine();
    const long last = lastNonLabel(me);
    for (long i = 0; i <= last; i++)
        (void)UiHistory_write("{}", UiField_historyText(*me.field[static_cast<size_t>(i)], i == last));
    me.historyMark = UiHistory_length();
}

}  // namespace

// Descriptions.

#define TEXT_SPEC(function, code)                                                                                      \
    UiFieldSpec function(std::string_view label, std::string_view defaultText) {                                       \
        UiFieldSpec spec;                                                                                              \
        spec.type = code;                                                                                              \
        spec.label = label;                                                                                            \
        spec.defaultText = defaultText;                                                                                \
        return spec;                                                                                                   \
    }
// For a label the default text is the text to show, which UiForm_addField stores as the value; for
// the other types it is the standard value.
TEXT_SPEC(UiFieldSpec_real, UI_REAL)
TEXT_SPEC(UiFieldSpec_positive, UI_POSITIVE)
TEXT_SPEC(UiFieldSpec_integer, UI_INTEGER)
TEXT_SPEC(UiFieldSpec_natural, UI_NATURAL)
TEXT_SPEC(UiFieldSpec_word, UI_WORD)
TEXT_SPEC(UiFieldSpec_sentence, UI_SENTENCE)
TEXT_SPEC(UiFieldSpec_colour, UI_COLOUR)
TEXT_SPEC(UiFieldSpec_label, UI_LABEL)
TEXT_SPEC(UiFieldSpec_text, UI_TEXT)
#undef TEXT_SPEC

UiFieldSpec UiFieldSpec_boolean(std::string_view label, bool defaultValue) {
    // The order is type, label, default text, default number, options, enumeration. A toggle keeps
    // its default as the number 0 or 1.
    return {UI_BOOLEAN, std::string(label), {}, defaultValue, {}, nullptr};
}
UiFieldSpec UiFieldSpec_radio(std::string_view label, long defaultButton, std::vector<std::string> buttons) {
    return {UI_RADIO, std::string(label), {}, defaultButton, std::move(buttons), nullptr};
}
UiFieldSpec UiFieldSpec_optionMenu(std::string_view label, long defaultItem, std::vector<std::string> items) {
    return {UI_OPTIONMENU, std::string(label), {}, defaultItem, std::move(items), nullptr};
}
UiFieldSpec UiFieldSpec_enum(std::string_view label, const Enumeration &enumeration, long defaultValue) {
    return {UI_ENUM, std::string(label), {}, defaultValue, {}, &enumeration};
}
UiFieldSpec UiFieldSpec_list(std::string_view label, std::vector<std::string> strings, long defaultPosition) {
    // The strings travel in the member that holds a radio group's buttons; UiForm_addField tells
    // them apart by the type.
    return {UI_LIST, std::string(label), {}, defaultPosition, std::move(strings), nullptr};
}

// The form.

Owned<UiForm> UiForm_create(GuiWidget *parent, std::string_view title, UiCommandHandler okCallback,
                            OptionalText helpTitle) {
    auto me = Thing_new<UiForm>();
    // Only kept for now, as the widgets come with the first UiForm_buildDialog. With a null parent
    // none are made, and the form can still take arguments and hold values.
    me->parent = parent;
    Thing_setName(*me, std::string(title));
    me->okCallback = std::move(okCallback);
    me->helpTitle = std::move(helpTitle);
    return me;
}

UiField *UiForm_addField(UiForm &me, const UiFieldSpec &spec) {
    // A full form gives null, which UiRadio_addButton accepts and passes on, so buttons can be
    // added without testing the field first.
    if (me.numberOfFields() >= UiForm_maximumNumberOfFields)
        return nullptr;
    auto field = std::make_unique<UiField>();
    field->type = spec.type;
    field->formLabel = spec.label;
    // Lookups go by this name. Most types derive it from the label that is shown; for a UI_LABEL
    // the description's label is the name itself, and the text shown is the default text.
    field->name = spec.type == UI_LABEL ? spec.label : settings::nameOfLabel(spec.label);
    if (spec.type == UI_LABEL)
        field->stringValue = spec.defaultText;
    else
        field->stringDefaultValue = spec.defaultText;
    field->integerDefaultValue = spec.defaultInteger;
    if (isChoice(spec.type))
        for (const std::string &option : spec.options)
            field->options.push_back({option, nullptr});
    if (spec.type == UI_LIST)
        field->strings = spec.options;
    if (spec.type == UI_ENUM) {
        Melder_assert(spec.enumeration);
        field->enumeration = spec.enumeration;
        // An underscore at the start of the name for 0 means that zero is not offered, and the
        // list then starts at value 1.
        field->includeZero = spec.enumeration->names[0][0] != '_';
    }
    me.field.push_back(std::move(field));
    // The pointer stays good when more fields are added, since growing moves only the owning
    // pointers and not the fields.
    return me.field.back().get();
}

UiField *UiForm_addReal(UiForm &me, std::string_view label, std::string_view defaultText) {
    return UiForm_addField(me, UiFieldSpec_real(label, defaultText));
}
UiField *UiForm_addPositive(UiForm &me, std::string_view label, std::string_view defaultText) {
    return UiForm_addField(me, UiFieldSpec_positive(label, defaultText));
}
UiField *UiForm_addInteger(UiForm &me, std::string_view label, std::string_view defaultText) {
    return UiForm_addField(me, UiFieldSpec_integer(label, defaultText));
}
UiField *UiForm_addNatural(UiForm &me, std::string_view label, std::string_view defaultText) {
    return UiForm_addField(me, UiFieldSpec_natural(label, defaultText));
}
UiField *UiForm_addWord(UiForm &me, std::string_view label, std::string_view defaultText) {
    return UiForm_addField(me, UiFieldSpec_word(label, defaultText));
}
UiField *UiForm_addSentence(UiForm &me, std::string_view label, std::string_view defaultText) {
    return UiForm_addField(me, UiFieldSpec_sentence(label, defaultText));
}
UiField *UiForm_addColour(UiForm &me, std::string_view label, std::string_view defaultText) {
    return UiForm_addField(me, UiFieldSpec_colour(label, defaultText));
}
UiField *UiForm_addLabel(UiForm &me, std::string_view name, std::string_view text) {
    return UiForm_addField(me, UiFieldSpec_label(name, text));
}
UiField *UiForm_addText(UiForm &me, std::string_view name, std::string_view defaultText) {
    return UiForm_addField(me, UiFieldSpec_text(name, defaultText));
}
UiField *UiForm_addBoolean(UiForm &me, std::string_view label, bool defaultValue) {
    return UiForm_addField(me, UiFieldSpec_boolean(label, defaultValue));
}
// Starts without buttons, which UiRadio_addButton adds. The default counts from 1 and is applied
// only when the widgets are set, so it may name a button that does not exist yet.
UiField *UiForm_addRadio(UiForm &me, std::string_view label, long defaultButton) {
    return UiForm_addField(me, UiFieldSpec_radio(label, defaultButton, {}));
}
UiField *UiForm_addOptionMenu(UiForm &me, std::string_view label, long defaultItem) {
    return UiForm_addField(me, UiFieldSpec_optionMenu(label, defaultItem, {}));
}
UiField *UiForm_addEnum(UiForm &me, std::string_view label, const Enumeration &enumeration, long defaultValue) {
    return UiForm_addField(me, UiFieldSpec_enum(label, enumeration, defaultValue));
}
UiField *UiForm_addList(UiForm &me, std::string_view label, std::vector<std::string> strings, long defaultPosition) {
    return UiForm_addField(me, UiFieldSpec_list(label, std::move(strings), defaultPosition));
}

UiOption *UiRadio_addButton(UiField *me, std::string_view text) {
    if (!me)
        return nullptr;
    Melder_assert(me->type == UI_RADIO || me->type == UI_OPTIONMENU);
    me->options.push_back({std::string(text), nullptr});
    return &me->options.back();
}
UiOption *UiOptionMenu_addButton(UiField *me, std::string_view text) {
    return UiRadio_addButton(me, text);
}

void UiForm_finish(UiForm &me) {
    me.finished = true;
    me.allowExecution = UiForm_getAllowExecutionHook();
}

void UiForm_buildDialog(UiForm &me) {
    // UiForm_show and the setters by name call this each time; it acts only when there is a parent
    // and no dialog yet.
    if (!me.parent || me.dialog)
        return;
    // Positions and column widths come first, because the size of the shell and the places of the
    // widgets are computed from them.
    const int height = placeFields(me);
    fitColumns(me);
    const int widening = me.labelExtra + me.valueExtra;
    me.shell = GuiWidget_createDialogShell(me.parent, "UiForm");
    // With XmDO_NOTHING, closing the window has no effect of its own; onClose decides, and can
    // ignore it while the command runs.
    XtVaSetValues(me.shell, {{XmNx, 150},
                             {XmNy, 70},
                             {XmNwidth, 480 + widening},
                             {XmNheight, height + 60},
                             {XmNtitle, Longchar_nativize(title(me))},
                             {XmNdeleteResponse, XmDO_NOTHING}});
    GuiShell_addProtocolCallback(me.shell, GuiProtocol_deleteWindow, onClose, &me);
    me.dialog = GuiWidget_createBulletinBoard(me.shell, title(me));
    // By default a Motif bulletin board disappears when one of its buttons is pressed. This form
    // must stay after Apply and after an error, so it is hidden only by UiForm_hide.
    XtVaSetValues(me.dialog, {{XmNautoUnmanage, false}});
    for (auto &field : me.field)
        buildField(me, *field);
    // The standard values go in as part of the building, so a setter must build the dialog before
    // it sets anything, or its value would be overwritten here.
    for (auto &field : me.field)
        UiField_setDefault(*field);
    const int y = height + 20;
    if (me.helpTitle)
        me.helpButton = makeButton(me, "Help", 20, y, 60, onHelp);
    // A form that only shows a text has nothing to reset or to apply, so it gets just Cancel and
    // OK, with Help where there is a title.
    const bool onlyALabel = me.field.size() == 1 && me.field[0]->type == UI_LABEL;
    if (!onlyALabel) {
        me.standardsButton = makeButton(me, "Standards", 92, y, 100, onStandards);
        me.applyButton = makeButton(me, "Apply", 310 + widening, y, 69, onApply);
    }
    // The widening shifts Cancel, Apply and OK along with the right edge, while Help and Standards
    // stay at the left. OK ends at 391 + 69 = 460, which leaves a margin of 20 in the usual 480.
    me.cancelButton = makeButton(me, "Cancel", 229 + widening, y, 69, onCancel);
    me.okButton = makeButton(me, "OK", 391 + widening, y, 69, onOk);
    XtVaSetValues(me.dialog, {{XmNdefaultButton, me.okButton}, {XmNcancelButton, me.cancelButton}});
    // The dialog grows to its lowest child, the row of buttons, even where the screen shortened the window; keep the
    // margin below the buttons that the fields have above them.
    XtVaSetValues(me.dialog, {{XmNheight, std::max(me.dialog->height, y + 40)}});
}

void UiForm_show(UiForm &me, bool executeAtOnce) {
    UiForm_buildDialog(me);
    if (me.dialog) {
        GuiWidget_manage(me.dialog);
        GuiWindow_raise(me.shell);
    }
    // Acts as if OK were pressed. A form that destroys itself may be gone after this call, so
    // nothing that uses the form may follow it.
    if (executeAtOnce)
        UiForm_okCallback(me, true);
}

void UiForm_hide(UiForm &me) {
    if (me.dialog)
        GuiWidget_unmanage(me.dialog);
    // The widgets go first, since their callbacks hold the address of the form or of its fields.
    if (me.destroyWhenUnmanaged) {
        UiForm_destroyDialog(me);
        me.self.reset();  // frees the form itself: the caller returns at once
    }
}

void UiForm_destroyWhenUnmanaged(Owned<UiForm> me) {
    // The reference must be taken before the move, which leaves the parameter empty. From then on
    // the form owns itself, until UiForm_hide resets that ownership.
    UiForm &form = *me;
    form.destroyWhenUnmanaged = true;
    form.self = std::move(me);
}

void UiForm_destroyDialog(UiForm &me) {
    // Destroying the shell takes the widgets inside it along, so the form only has to forget its
    // pointers.
    if (me.shell)
        GuiWidget_destroy(me.shell);
    me.shell = me.dialog = nullptr;
    me.okButton = me.cancelButton = me.standardsButton = me.helpButton = me.applyButton = nullptr;
    // Null is how the setters recognize a missing widget, so a pointer left behind here would be
    // used after its widget is gone. The null dialog lets UiForm_buildDialog start afresh.
    for (auto &field : me.field) {
        field->text = field->label = field->toggle = field->list = field->cascadeButton = nullptr;
        for (UiOption &option : field->options)
            option.toggle = nullptr;
    }
}

// Fields by name.

UiField *UiForm_findField(UiForm &me, std::string_view name) {
    // The name must match exactly; of fields with the same name only the first can be found.
    for (auto &field : me.field)
        if (field->name == name)
            return field.get();
    return nullptr;
}

UiField *UiForm_getFieldChecked(UiForm &me, std::string_view name) {
    // Reports an unknown name on the error stack, where fieldOfTypes would end the program: here
    // the name comes from a script, which can change while the form is open.
    UiField *field = UiForm_findField(me, name);
    if (!field)
        return Melder_errorNull("Cannot find field \"{:.{}}\" in form.\nThe script may have changed while the form was "
                                "open.\nPlease click Cancel in the form and try again.",
                                name.data(), static_cast<int>(name.size()));
    return field;
}

double UiForm_getRealChecked(UiForm &me, std::string_view name) {
    UiField *field = UiForm_getFieldChecked(me, name);
    // The 0.0 given on failure could also be a real value; the caller tells the two apart by the
    // error stack.
    if (Melder_hasError())
        return 0.0;
    if (field->type != UI_REAL && field->type != UI_POSITIVE && field->type != UI_COLOUR) {
        (void)Melder_error("Cannot find a real value in field \"{:.{}}\" in the form.\nThe script may have changed "
                           "while the form was open.\nPlease click Cancel in the form and try again.",
                           name.data(), static_cast<int>(name.size()));
        return 0.0;
    }
    return field->realValue;
}

double UiForm_getReal(UiForm &me, std::string_view name) {
    // This is the value from the last confirmation or the last parsed arguments, not what the
    // widget shows at this moment.
    return fieldOfTypes(me, name, {UI_REAL, UI_POSITIVE, UI_COLOUR}).realValue;
}

long UiForm_getInteger(UiForm &me, std::string_view name) {
    return fieldOfTypes(me, name, {UI_INTEGER, UI_NATURAL, UI_BOOLEAN, UI_RADIO, UI_OPTIONMENU, UI_ENUM, UI_LIST})
        .integerValue;
}

std::string UiForm_getString(UiForm &me, std::string_view name) {
    // For a choice the result is the text of the item whose number is stored, and a number outside
    // the range gives an empty string. The names of an enumeration are indexed by the value
    // itself, options and strings by the value minus 1.
    UiField &field = fieldOfTypes(me, name, {UI_WORD, UI_SENTENCE, UI_TEXT, UI_RADIO, UI_OPTIONMENU, UI_ENUM, UI_LIST});
    const long value = field.integerValue;
    switch (field.type) {
    case UI_RADIO:
    case UI_OPTIONMENU:
        return value >= 1 && value <= static_cast<long>(field.options.size())
                   ? field.options[static_cast<size_t>(value - 1)].name
                   : std::string();
    case UI_ENUM:
        return field.enumeration->contains(value) ? field.enumeration->names[static_cast<size_t>(value)]
                                                  : std::string();
    case UI_LIST:
        return value >= 1 && value <= field.numberOfStrings() ? field.strings[static_cast<size_t>(value - 1)]
                                                              : std::string();
    default: return field.stringValue;
    }
}

void UiForm_setReal(UiForm &me, std::string_view name, double value) {
    UiField &field = fieldOfTypes(me, name, {UI_REAL, UI_POSITIVE, UI_COLOUR});
    // The number goes into the widget, which must therefore exist; the field's value follows only
    // when the form is confirmed.
    UiForm_buildDialog(me);
    UiField_setReal(field, value);
}

void UiField_setReal(UiField &field, double value) {
    setText(field, field.type == UI_COLOUR ? UiColour_toText(value) : realText(field, value));
}

void UiForm_setInteger(UiForm &me, std::string_view name, long value) {
    UiField &field =
        fieldOfTypes(me, name, {UI_INTEGER, UI_NATURAL, UI_BOOLEAN, UI_RADIO, UI_OPTIONMENU, UI_ENUM, UI_LIST});
    UiForm_buildDialog(me);
    UiField_setInteger(field, value);
}

void UiField_setInteger(UiField &field, long value) {
    switch (field.type) {
    case UI_BOOLEAN:
        if (field.toggle)
            GuiToggle_setState(field.toggle, value != 0, false);
        break;
    case UI_RADIO:
    case UI_OPTIONMENU:
        // A number outside the range falls back to the first option; with no button on, OK would
        // be refused for want of a choice.
        chooseOption(field, value >= 1 && value <= static_cast<long>(field.options.size()) ? value : 1);
        break;
    case UI_ENUM:
        // includeZero adds 1 or 0: value 2 stands at position 3 in a list that begins with value
        // 0, and at position 2 in one that begins with value 1.
        selectListPosition(field, (field.enumeration->contains(value) ? value : 0) + field.includeZero);
        break;
    case UI_LIST: selectListPosition(field, value >= 1 && value <= field.numberOfStrings() ? value : 1); break;
    default: setText(field, integerText(field, value));
    }
}

void UiForm_setString(UiForm &me, std::string_view name, std::string_view text) {
    UiField &field = fieldOfTypes(me, name,
                                  {UI_REAL, UI_POSITIVE, UI_INTEGER, UI_NATURAL, UI_WORD, UI_SENTENCE, UI_COLOUR,
                                   UI_LABEL, UI_TEXT, UI_RADIO, UI_OPTIONMENU, UI_ENUM, UI_LIST});
    UiForm_buildDialog(me);
    UiField_setString(field, text);
}

void UiField_setString(UiField &field, std::string_view text) {
    switch (field.type) {
    case UI_LABEL:
        if (field.text)
            XtVaSetValues(field.text, {{XmNlabelString, Longchar_nativize(text)}});
        break;
    case UI_RADIO:
    case UI_OPTIONMENU:
        for (UiOption &option : field.options)
            if (option.toggle)
                GuiToggle_setState(option.toggle, option.name == text, false);
        if (field.cascadeButton)
            XtVaSetValues(field.cascadeButton, {{XmNlabelString, Longchar_nativize(text)}});
        break;
    case UI_ENUM: {
        const int value = Enumeration_search(*field.enumeration, text);
        selectListPosition(field, std::max(value, 0) + field.includeZero);
        break;
    }
    case UI_LIST: {
        // Stays 1 when no string matches, so an unknown text selects the first string; of equal
        // strings the first counts.
        long position = 1;
        for (long i = 1; i <= field.numberOfStrings(); i++)
            if (field.strings[static_cast<size_t>(i - 1)] == text) {
                position = i;
                break;
            }
        selectListPosition(field, position);
        break;
    }
    default: setText(field, text);
    }
}

// Widgets and values.

void UiField_setDefault(UiField &me) {
    switch (me.type) {
    case UI_LABEL: break;
    case UI_BOOLEAN:
        if (me.toggle)
            GuiToggle_setState(me.toggle, me.integerDefaultValue != 0, false);
        break;
    case UI_RADIO:
    case UI_OPTIONMENU: chooseOption(me, me.integerDefaultValue); break;
    case UI_ENUM: selectListPosition(me, me.integerDefaultValue + me.includeZero); break;
    case UI_LIST: selectListPosition(me, me.integerDefaultValue); break;
    default: setText(me, me.stringDefaultValue);
    }
}

std::optional<int> UiColour_fromName(std::string_view text) {
    while (!text.empty() && NUMisBlank(text.front()))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // Only the first letter may be a capital: "Red" and " red" give 2, while "RED" gives nothing
    // and is then tried as a formula by the field readers.
    const char first = text[0] >= 'A' && text[0] <= 'Z' ? static_cast<char>(text[0] - 'A' + 'a') : text[0];
    for (size_t i = 0; i < theColourNames.size(); i++) {
        const std::string_view name = theColourNames[i];
        if (name[0] == first && text.substr(1) == name.substr(1))
            return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string UiColour_toText(double value) {
    // Whole numbers from 0 to 15 give a name and other whole numbers "black"; 0.25 is written as a
    // number. Infinity equals its own floor, hence the second test.
    if (value == std::floor(value) && std::isfinite(value))
        return value >= 0 && value <= 15 ? theColourNames[static_cast<size_t>(value)] : "black";
    return Melder_format("{:.6g}", value);
}

bool UiForm_readReal(std::string_view text, double *value) {
    return evaluateNumber(text, &theDialogVariables, value);
}

bool UiForm_readInteger(std::string_view fieldName, std::string_view text, long *value) {
    double x;
    // The number is read only if the evaluation succeeded, as it is not set before that.
    return evaluateNumber(text, &theDialogVariables, &x) && wholeNumber(fieldName, x, value);
}

bool UiField_widgetToValue(UiField &me) {
    switch (me.type) {
    case UI_REAL:
    case UI_POSITIVE: {
        if (!UiForm_readReal(GuiText_getString(me.text), &me.realValue))
            return false;
        if (me.type == UI_POSITIVE && me.realValue <= 0.0)
            return Melder_error("`{}' must be greater than 0.0.", me.name);
        // Shows the number as it was understood: "2*3" is replaced by its result, while an
        // unchanged default keeps its explanation.
        GuiText_setString(me.text, realText(me, me.realValue));
        return true;
    }
    case UI_INTEGER:
    case UI_NATURAL: {
        if (!UiForm_readInteger(me.name, GuiText_getString(me.text), &me.integerValue))
            return false;
        if (me.type == UI_NATURAL && me.integerValue < 1)
            return Melder_error("`{}' must be a positive whole number.", me.name);
        GuiText_setString(me.text, integerText(me, me.integerValue));
        return true;
    }
    case UI_WORD: {
        const std::string text = GuiText_getString(me.text);
        // A word is the first run without blanks, tabs or line ends: "  two words" gives "two".
        // When nothing follows the word the search gives npos, and the count is then large enough
        // to take the rest.
        const size_t begin = text.find_first_not_of(" \t\n");
        me.stringValue.clear();
        if (begin != std::string::npos)
            me.stringValue = text.substr(begin, text.find_first_of(" \t\n", begin) - begin);
        GuiText_setString(me.text, me.stringValue);
        return true;
    }
    case UI_SENTENCE:
    case UI_TEXT: me.stringValue = GuiText_getString(me.text); return true;
    case UI_COLOUR: {
        const std::string text = GuiText_getString(me.text);
        // A name is tried before a formula. Unlike a number, the text stays in the box as it was
        // typed.
        if (auto colour = UiColour_fromName(text)) {
            me.realValue = *colour;
            return true;
        }
        return evaluateNumber(text, &theDialogVariables, &me.realValue);
    }
    case UI_LABEL: return true;
    case UI_BOOLEAN: me.integerValue = GuiToggle_getState(me.toggle); return true;
    case UI_RADIO:
    case UI_OPTIONMENU: {
        // Options count from 1, so 0 is free to mean that no button is on, as after a default
        // outside the range.
        me.integerValue = 0;
        for (size_t i = 0; i < me.options.size(); i++)
            if (GuiToggle_getState(me.options[i].toggle))
                me.integerValue = static_cast<long>(i) + 1;
        if (me.integerValue == 0)
            return Melder_error("No option chosen for `{}'.", me.name);
        return true;
    }
    case UI_ENUM:
    case UI_LIST: {
        const std::vector<int> selected = GuiList_getSelectedPositions(me.list);
        // An empty selection is not refused: the user gets a warning and the first item is taken.
        // Of several selected items the first reported one counts, also with a warning.
        long position = 1;
        if (selected.empty())
            Melder_warning("No items selected.");
        else
            position = selected[0];
        if (selected.size() > 1)
            Melder_warning("More than one item selected.");
        me.integerValue = me.type == UI_ENUM && me.includeZero ? position - 1 : position;
        return true;
    }
    }
    return true;
}

bool UiField_stringToValue(UiField &me, std::string_view text) {
    // Shared by the number types, so that an empty argument is reported with the field's name
    // before it reaches the formula compiler.
    const auto number = [&](double *value) -> bool {
        if (text.find_first_not_of(" \t") == std::string_view::npos)
            return Melder_error("Argument `{}' empty.", me.name);
        return evaluateNumber(text, nullptr, value);
    };
    switch (me.type) {
    case UI_REAL:
    case UI_POSITIVE:
        if (!number(&me.realValue))
            return false;
        if (me.type == UI_POSITIVE && me.realValue <= 0.0)
            return Melder_error("`{}' must be greater than 0.", me.name);
        return true;
    case UI_INTEGER:
    case UI_NATURAL: {
        double x;
        if (!number(&x) || !wholeNumber(me.name, x, &me.integerValue))
            return false;
        if (me.type == UI_NATURAL && me.integerValue < 1)
            return Melder_error("`{}' must be a positive whole number.", me.name);
        return true;
    }
    case UI_WORD:
    case UI_SENTENCE:
    case UI_TEXT: me.stringValue = text; return true;
    case UI_COLOUR:
        if (auto colour = UiColour_fromName(text)) {
            me.realValue = *colour;
            return true;
        }
        return evaluateNumber(text, nullptr, &me.realValue);
    case UI_LABEL: return true;
    case UI_BOOLEAN:
        if (text.empty())
            return Melder_error("Empty argument for toggle button.");
        // The first character decides: "yes", "True" and "1" switch the toggle on, "no" and "0"
        // off. UiField_historyText writes "yes" or "no", which read back accordingly.
        me.integerValue = std::string_view("1yYtT").find(text[0]) != std::string_view::npos;
        return true;
    case UI_RADIO:
    case UI_OPTIONMENU: {
        long found = 0;
        for (size_t i = 0; i < me.options.size(); i++)
            if (me.options[i].name == text)
                found = static_cast<long>(i) + 1;
        // A second try with the case of the first letter swapped: "left" finds "Left", and "Left"
        // finds "left". An exact match goes first, so options that differ only in that letter stay
        // distinct.
        if (found == 0 && !text.empty()) {
            std::string swapped(text);
            char &first = swapped[0];
            first = first >= 'a' && first <= 'z'   ? static_cast<char>(first - 'a' + 'A')
                    : first >= 'A' && first <= 'Z' ? static_cast<char>(first - 'A' + 'a')
                                                   : first;
            for (size_t i = 0; i < me.options.size(); i++)
                if (me.options[i].name == swapped)
                    found = static_cast<long>(i) + 1;
        }
        if (found == 0)
            return Melder_error("Field `{}' cannot have the value \"{:.{}}\".", me.name, text.data(),
                                static_cast<int>(text.size()));
        me.integerValue = found;
        return true;
    }
    case UI_ENUM: {
        // The result is the value itself and not a position in the list, so includeZero plays no
        // part here.
        const int value = Enumeration_search(*me.enumeration, text);
        if (value < 0)
            return Melder_error("Field `{}' cannot have the value \"{:.{}}\".", me.name, text.data(),
                                static_cast<int>(text.size()));
        me.integerValue = value;
        return true;
    }
    case UI_LIST:
        for (long i = 1; i <= me.numberOfStrings(); i++)
            if (me.strings[static_cast<size_t>(i - 1)] == text) {
                me.integerValue = i;
                return true;
            }
        return Melder_error("Field `{}' cannot have the value \"{:.{}}\".", me.name, text.data(),
                            static_cast<int>(text.size()));
    }
    return true;
}

std::string UiField_historyText(const UiField &me, bool isLast) {
    // Each argument brings the blank that separates it from what stands before it, and a label
    // adds nothing. Choices are written by name, since that is what UiField_stringToValue looks
    // for.
    switch (me.type) {
    case UI_REAL:
    case UI_POSITIVE: return " " + Melder_double(me.realValue);
    case UI_INTEGER:
    case UI_NATURAL: return " " + Melder_integer(me.integerValue);
    case UI_WORD:
    case UI_SENTENCE:
    case UI_TEXT: return " " + argumentText(me.stringValue, isLast);
    case UI_COLOUR: return " " + UiColour_toText(me.realValue);
    case UI_LABEL: return {};
    case UI_BOOLEAN: return me.integerValue ? " yes" : " no";
    case UI_RADIO:
    case UI_OPTIONMENU: return " " + argumentText(me.options[static_cast<size_t>(me.integerValue - 1)].name, isLast);
    case UI_ENUM: return " " + std::string(me.enumeration->names[static_cast<size_t>(me.integerValue)]);
    case UI_LIST: return " " + argumentText(me.strings[static_cast<size_t>(me.integerValue - 1)], isLast);
    }
    return {};
}

// Confirmation and arguments.

void UiForm_okCallback(UiForm &me, bool hide) {
    // A second confirmation during the run would overwrite the values that the handler is still
    // reading.
    if (me.running)
        return;
    // A command may close its editor, which owns this form: both stay in memory until the confirmation ends.
    std::optional<EditorScope> editorInUse;
    if (me.owner)
        editorInUse.emplace(*me.owner);
    // Asked before the fields are read, so a refusal leaves the values and the history as they
    // were.
    if (!me.allowExecution.allows()) {
        Melder_flushError("Cannot execute dialog `{}'.", title(me));
        return;
    }
    // Stops at the first field that cannot be read. The fields before it already have their new
    // values, but the command has not run and the dialog stays open for a correction.
    for (auto &field : me.field)
        if (!UiField_widgetToValue(*field)) {
            Melder_flushError("Please correct dialog `{}' or cancel.", title(me));
            return;
        }
    // The buttons are disabled and the dialog redrawn before the handler starts, so that the user
    // sees this even if the command takes long.
    setButtonsSensitive(me, false);
    if (me.dialog)
        GuiWidget_updateDisplay(me.dialog);
    me.running = true;
    const UiCommandHandler handler = me.okCallback;  // the handler may replace the form's
    bool succeeded;
    // Running out of memory becomes an ordinary failure, so the lines below still clear the flag
    // and enable the buttons; otherwise the form would stay locked.
    try {
        succeeded = handler(UiSender::ofDialog(me));
    } catch (const std::bad_alloc &failure) {
        succeeded = Melder_error("{}", Melder_outOfMemoryMessage(failure));
    }
    me.running = false;
    if (succeeded) {
        // Only a command that succeeded enters the history, and it must do so before the hiding,
        // which may free the form and its values.
        writeValuesToHistory(me);
        if (hide) {
            if (me.destroyWhenUnmanaged) {
                UiForm_hide(me);  // frees the form
                // The form is gone, so not even its buttons may be touched any more.
                return;
            }
            UiForm_hide(me);
        }
    } else {
        // A message that already contains "Please " or "You could " gives its own advice and is
        // shown without more. A changed selection cannot be put right in this window, so the user
        // is sent to the object list instead.
        const std::string &error = Melder_getError();
        if (error.find("Please ") != std::string::npos || error.find("You could ") != std::string::npos)
            Melder_flushError();
        else if (error.find("Selection changed!") != std::string::npos)
            Melder_flushError("Please change the selection in the object list, or click Cancel in the window `{}'.",
                              title(me));
        else
            Melder_flushError("Please change something in the window `{}', or click Cancel in that window.", title(me));
    }
    // Reached after an error, after Apply, and after the OK of a form that is kept, which thus has
    // working buttons when it is shown again.
    setButtonsSensitive(me, true);
}

bool UiForm_parseArguments(UiForm &me, std::string_view arguments) {
    // In a form with only labels this is -1, and the arguments are not looked at.
    const long last = lastNonLabel(me);
    size_t position = 0;
    const auto skipBlanks = [&] {
        while (position < arguments.size() && NUMisBlank(arguments[position]))
            position++;
    };
    // For a word, a toggle and a sentence, the line "two words" yes the rest gives two words, yes
    // and the rest.
    for (long i = 0; i <= last; i++) {
        UiField &field = *me.field[static_cast<size_t>(i)];
        if (field.type == UI_LABEL)
            continue;
        skipBlanks();
        std::string argument;
        if (i == last) {
            // The last field takes all that remains as it stands, so quotes and inner blanks
            // belong to its value. On a line that is used up, this gives an empty text.
            argument = arguments.substr(position);
        } else if (position < arguments.size() && arguments[position] == '"') {
            position++;
            for (;;) {
                if (position >= arguments.size())
                    return Melder_error("Missing matching quote.");
                if (arguments[position] == '"') {
                    // Two quotes in a row stand for one quote in the argument, and a single one
                    // ends it: "a""b" gives a"b.
                    if (position + 1 < arguments.size() && arguments[position + 1] == '"') {
                        argument += '"';
                        position += 2;
                        continue;
                    }
                    position++;
                    break;
                }
                argument += arguments[position++];
            }
        } else {
            // When the line is used up the argument is empty, and the field decides what that
            // means: a number or a toggle refuses it, a word accepts it.
            const size_t begin = position;
            while (position < arguments.size() && !NUMisBlank(arguments[position]))
                position++;
            argument = arguments.substr(begin, position - begin);
        }
        // The field has already put its own reason on the error stack; this adds which argument it
        // was. Fields read before it keep their new values.
        if (!UiField_stringToValue(field, argument))
            return Melder_error("Wrong argument \"{}\".", argument);
    }
    return true;
}

bool UiForm_parseString(UiForm &me, std::string_view arguments) {
    if (!UiForm_parseArguments(me, arguments))
        return false;
    // The handler gets the form as sender, just as after OK, so it reads the values with the same
    // getters. The copy keeps the function alive if the handler replaces the form's.
    const UiCommandHandler handler = me.okCallback;
    return handler(UiSender::ofDialog(me));
}
