#include "shell/ScriptForm.h"

#include "shell/ScriptRun.h"

#include "sys/Numbers.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/text/NUMstrings.h"

#include <cstdlib>

namespace {

struct FieldKeyword {
    std::string_view keyword;
    ScriptFieldKind kind;
};

// In this order, each with its blank, so that "option " does not take "optionmenu ".
constexpr FieldKeyword fieldKeywords[] = {
    {"word ", ScriptFieldKind::WORD},         {"real ", ScriptFieldKind::REAL},
    {"positive ", ScriptFieldKind::POSITIVE}, {"integer ", ScriptFieldKind::INTEGER},
    {"natural ", ScriptFieldKind::NATURAL},   {"boolean ", ScriptFieldKind::BOOLEAN},
    {"sentence ", ScriptFieldKind::SENTENCE}, {"text ", ScriptFieldKind::TEXT},
    {"choice ", ScriptFieldKind::CHOICE},     {"optionmenu ", ScriptFieldKind::OPTIONMENU},
    {"button ", ScriptFieldKind::BUTTON},     {"option ", ScriptFieldKind::OPTION},
    {"comment ", ScriptFieldKind::COMMENT},
};

bool isNamed(ScriptFieldKind kind) {
    return kind >= ScriptFieldKind::WORD && kind <= ScriptFieldKind::OPTIONMENU;
}

/// The number at the start of an argument text as the C library reads it; "--undefined--", which a form writes for
/// an undefined value, reads back as undefined.
double plainNumber(const std::string &text) {
    if (NUMstring_skipBlanks(text).starts_with("--undefined--"))
        return NUMundefined;
    return std::strtod(text.c_str(), nullptr);
}

/// The entry's value among the buttons (or options) that follow it: its 1-based position, or 0.
long matchItem(Interpreter &me, size_t entry, ScriptFieldKind itemKind) {
    const std::string &value = me.parameters[entry].argument;
    long position = 0;
    for (size_t i = entry + 1; i < me.parameters.size() && me.parameters[i].kind == itemKind; i++) {
        position++;
        if (me.parameters[i].argument == value)
            return position;
    }
    return 0;
}

/// A name as the dialog shows it: a blank for each underscore.
std::string labelOf(std::string_view name) {
    std::string label(name);
    for (char &c : label)
        if (c == '_')
            c = ' ';
    return label;
}

bool isOn(std::string_view defaultText) {
    return defaultText.starts_with("1") || defaultText.starts_with("y") || defaultText.starts_with("Y") ||
           defaultText.starts_with("on");
}

/// The field that holds an entry's value, if it is of one of the types that the entry's kind makes.
UiField *fieldOfKind(UiForm &dialog, const std::string &label, std::initializer_list<UiFieldType> types) {
    UiField *field = UiForm_getFieldChecked(dialog, label);
    if (!field)
        return nullptr;
    for (UiFieldType type : types)
        if (field->type == type)
            return field;
    return Melder_errorNull("Cannot find field \"{}\" in form.\nThe script may have changed while the form was open.\n"
                            "Please click Cancel in the form and try again.",
                            label);
}

}  // namespace

long Interpreter_readParameters(Interpreter &me, std::string_view text) {
    me.dialogTitle.clear();
    size_t position = 0;
    auto nextLine = [&]() -> std::optional<std::string_view> {
        if (position > text.size())
            return {};
        size_t end = text.find('\n', position);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(position, end - position);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        position = end + 1;
        return line;
    };
    std::optional<std::string_view> line;
    while ((line = nextLine()) && !NUMstring_skipBlanks(*line).starts_with("form "))
        ;
    me.parameters.clear();
    if (!line)
        return 0;
    me.dialogTitle = NUMstring_skipBlanks(NUMstring_skipBlanks(*line).substr(5));
    long numberOfNamed = 0;
    while ((line = nextLine())) {
        const std::string_view entry = NUMstring_skipBlanks(*line);
        if (entry.starts_with("endform"))
            break;
        const FieldKeyword *found = nullptr;
        for (const FieldKeyword &keyword : fieldKeywords)
            if (entry.starts_with(keyword.keyword)) {
                found = &keyword;
                break;
            }
        if (!found) {
            const std::string shown(entry);
            Melder_error("Unknown parameter type:\n\"{}\".", shown);
            return 0;
        }
        ScriptParameter parameter;
        parameter.kind = found->kind;
        std::string_view rest = NUMstring_skipBlanks(entry.substr(found->keyword.size()));
        if (isNamed(found->kind)) {
            size_t end = 0;
            while (end < rest.size() && !NUMisBlank(rest[end]))
                end++;
            if (end == 0) {
                const std::string shown(entry);
                Melder_error("Missing parameter:\n\"{}\".", shown);
                return 0;
            }
            parameter.name = rest.substr(0, end);
            rest = NUMstring_skipBlanks(rest.substr(end));
            numberOfNamed++;
        }
        parameter.argument = rest;
        me.parameters.push_back(std::move(parameter));
    }
    return numberOfNamed;
}

std::string ScriptParameter_shortName(std::string_view name) {
    if (const size_t parenthesis = name.find('('); parenthesis != std::string_view::npos) {
        name = name.substr(0, parenthesis);
        if (name.ends_with('_'))
            name.remove_suffix(1);
    }
    if (name.ends_with(':'))
        name.remove_suffix(1);
    return std::string(name);
}

bool Interpreter_getArgumentsFromString(Interpreter &me, std::string_view arguments) {
    size_t last = me.parameters.size();
    while (last > 0 && me.parameters[last - 1].name.empty())
        last--;
    for (ScriptParameter &parameter : me.parameters)
        if (!parameter.name.empty())
            parameter.name = ScriptParameter_shortName(parameter.name);
    for (size_t i = 0; i < last; i++) {
        ScriptParameter &parameter = me.parameters[i];
        if (parameter.name.empty())
            continue;
        arguments = NUMstring_skipBlanks(arguments);
        if (i + 1 == last) {
            parameter.argument = arguments;
            break;
        }
        bool quoteClosed;
        parameter.argument = ScriptRun_nextArgument(arguments, &quoteClosed);
        if (!quoteClosed)
            return Melder_error("Missing matching quote.");
    }
    for (size_t i = 0; i < me.parameters.size(); i++) {
        ScriptParameter &parameter = me.parameters[i];
        if (parameter.kind == ScriptFieldKind::BOOLEAN) {
            static constexpr std::string_view on[] = {"1", "yes", "on", "Yes", "On", "YES", "ON"};
            static constexpr std::string_view off[] = {"0", "no", "off", "No", "Off", "NO", "OFF"};
            bool known = false;
            for (std::string_view word : on)
                if (parameter.argument == word)
                    parameter.argument = "1", known = true;
            for (std::string_view word : off)
                if (!known && parameter.argument == word)
                    parameter.argument = "0", known = true;
            if (!known)
                return Melder_error("Unknown value \"{}\" for boolean \"{}\".", parameter.argument, parameter.name);
        } else if (parameter.kind == ScriptFieldKind::CHOICE || parameter.kind == ScriptFieldKind::OPTIONMENU) {
            const bool isChoice = parameter.kind == ScriptFieldKind::CHOICE;
            const long position = matchItem(me, i, isChoice ? ScriptFieldKind::BUTTON : ScriptFieldKind::OPTION);
            if (position == 0)
                return Melder_error("Unknown value \"{}\" for {} \"{}\".", parameter.argument,
                                    isChoice ? "choice" : "option menu", parameter.name);
            parameter.choiceArgument = parameter.argument;
            parameter.argument = std::to_string(position);
        }
    }
    return true;
}

bool Interpreter_addParameterVariables(Interpreter &me, ScriptFieldKind kind, std::string_view name, long entry) {
    Melder_assert(kind != ScriptFieldKind::NONE);
    Melder_assert(entry >= 1 && entry <= static_cast<long>(me.parameters.size()));
    const ScriptParameter &parameter = me.parameters[entry - 1];
    const std::string stringName = std::string(name) + "$";
    switch (kind) {
    case ScriptFieldKind::REAL:
    case ScriptFieldKind::POSITIVE:
    case ScriptFieldKind::INTEGER:
    case ScriptFieldKind::NATURAL:
    case ScriptFieldKind::BOOLEAN: return Interpreter_addNumericVariable(me, name, plainNumber(parameter.argument));
    case ScriptFieldKind::CHOICE:
    case ScriptFieldKind::OPTIONMENU:
        return Interpreter_addNumericVariable(me, name, plainNumber(parameter.argument)) &&
               Interpreter_addStringVariable(me, stringName, parameter.choiceArgument);
    case ScriptFieldKind::WORD:
    case ScriptFieldKind::SENTENCE:
    case ScriptFieldKind::TEXT: return Interpreter_addStringVariable(me, stringName, parameter.argument) != nullptr;
    default: return true;
    }
}

Owned<UiForm> Interpreter_createForm(Interpreter &me, GuiWidget *parent, const std::optional<std::string> &path,
                                     UiCommandHandler okCallback) {
    auto form = UiForm_create(parent, me.dialogTitle.empty() ? std::string_view("Script arguments") : me.dialogTitle,
                              std::move(okCallback), std::nullopt);
    if (path)
        UiForm_addText(*form, "$file", *path);
    UiField *choices = nullptr;  // the latest choice or option menu, which takes the buttons and options that follow
    for (ScriptParameter &parameter : me.parameters) {
        const std::string label = labelOf(parameter.name);
        const std::string &text = parameter.argument;
        switch (parameter.kind) {
        case ScriptFieldKind::WORD: UiForm_addWord(*form, label, text); break;
        case ScriptFieldKind::REAL: UiForm_addReal(*form, label, text); break;
        case ScriptFieldKind::POSITIVE: UiForm_addPositive(*form, label, text); break;
        case ScriptFieldKind::INTEGER: UiForm_addInteger(*form, label, text); break;
        case ScriptFieldKind::NATURAL: UiForm_addNatural(*form, label, text); break;
        case ScriptFieldKind::BOOLEAN: UiForm_addBoolean(*form, label, isOn(text)); break;
        case ScriptFieldKind::SENTENCE: UiForm_addSentence(*form, label, text); break;
        case ScriptFieldKind::TEXT: UiForm_addText(*form, label, text); break;
        case ScriptFieldKind::CHOICE:
            choices = UiForm_addRadio(*form, label, std::strtol(text.c_str(), nullptr, 10));
            break;
        case ScriptFieldKind::OPTIONMENU:
            choices = UiForm_addOptionMenu(*form, label, std::strtol(text.c_str(), nullptr, 10));
            break;
        case ScriptFieldKind::BUTTON:
        case ScriptFieldKind::OPTION: UiRadio_addButton(choices, text); break;
        case ScriptFieldKind::COMMENT: UiForm_addLabel(*form, "", text); break;
        case ScriptFieldKind::NONE: break;
        }
        if (!parameter.name.empty())
            parameter.name = ScriptParameter_shortName(parameter.name);
    }
    UiForm_finish(*form);
    return form;
}

bool Interpreter_getArgumentsFromDialog(Interpreter &me, UiForm &dialog) {
    for (ScriptParameter &parameter : me.parameters) {
        parameter.name = ScriptParameter_shortName(parameter.name);  // read afresh from the script, or cut already
        const std::string label = labelOf(parameter.name);
        switch (parameter.kind) {
        case ScriptFieldKind::REAL:
        case ScriptFieldKind::POSITIVE: {
            const double value = UiForm_getRealChecked(dialog, label);
            if (Melder_hasError())
                return false;
            parameter.argument = Melder_double(value);
            break;
        }
        case ScriptFieldKind::INTEGER:
        case ScriptFieldKind::NATURAL:
        case ScriptFieldKind::BOOLEAN: {
            const UiField *field = fieldOfKind(dialog, label, {UI_INTEGER, UI_NATURAL, UI_BOOLEAN});
            if (!field)
                return false;
            parameter.argument = Melder_integer(field->integerValue);
            break;
        }
        case ScriptFieldKind::CHOICE:
        case ScriptFieldKind::OPTIONMENU: {
            const UiField *field = fieldOfKind(dialog, label, {UI_RADIO, UI_OPTIONMENU});
            if (!field)
                return false;
            const long chosen = field->integerValue;
            parameter.argument = Melder_integer(chosen);
            parameter.choiceArgument = chosen >= 1 && chosen <= static_cast<long>(field->options.size())
                                           ? field->options[chosen - 1].name
                                           : "";
            break;
        }
        case ScriptFieldKind::WORD:
        case ScriptFieldKind::SENTENCE:
        case ScriptFieldKind::TEXT: {
            const UiField *field = fieldOfKind(dialog, label, {UI_WORD, UI_SENTENCE, UI_TEXT});
            if (!field)
                return false;
            parameter.argument = field->stringValue;
            break;
        }
        default: break;
        }
    }
    return true;
}
