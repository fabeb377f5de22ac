#pragma once

// The form of a script: the lines between "form" and "endform" that name the values the script expects, with their
// kinds and defaults. The values arrive as an argument string (or from the form's dialog) and become the script's
// variables at the start of every run.
//
//     form Sine wave
//        word Name sine
//        real Frequency_(Hz) 377
//     endform

#include "gui/UiForm.h"
#include "shell/Interpreter.h"

/// Reads the form into `me.parameters` and `me.dialogTitle`. The number of named entries; 0 when the text has no
/// form, or after "Unknown parameter type:\n\"%s\"." or "Missing parameter:\n\"%s\"." (entries read before stay).
long Interpreter_readParameters(Interpreter &me, std::string_view text);

/// The name that an entry's variables get: cut at its first "(" (with an "_" just before it) and without a final ":".
std::string ScriptParameter_shortName(std::string_view name);

/// The dialog of the form, finished and not shown: titled `dialogTitle` (or "Script arguments" when it is empty),
/// without a help page, under `parent` (null: never shown, only filled by scripts). With a script path, a text field
/// "$file" holding it comes first, so that the dialog's OK knows which script to run. Then one field per entry,
/// labelled with its name with blanks for underscores: words, reals, positives, integers, naturals, sentences and texts
/// with their defaults; a boolean on when its default begins with "1", "y", "Y" or "on"; a choice or option menu whose
/// default is the whole number that begins its default, with the buttons and options that follow it; a comment as a
/// label. Afterwards the entries' names are cut (`ScriptParameter_shortName`), as the fields are looked up by them.
Owned<UiForm> Interpreter_createForm(Interpreter &me, GuiWidget *parent, const std::optional<std::string> &path,
                                     UiCommandHandler okCallback);

/// Replaces the arguments by the confirmed values of the dialog, whose fields it finds by the entries' short names
/// with blanks for underscores (the names are cut here if they were not yet): a real as `Melder_double` writes it
/// (undefined as "--undefined--"), a whole number (integer, natural, boolean 1 or 0, the 1-based choice or option,
/// whose text goes to `choiceArgument`) as "%ld", a text as it stands. False at the first field that is missing or of
/// another kind ("Cannot find field \"%s\" in form..."), as when the script changed while its dialog was open.
[[nodiscard]] bool Interpreter_getArgumentsFromDialog(Interpreter &me, UiForm &dialog);

/// Replaces the arguments by the parts of the string: each named entry but the last takes a word or a text in double
/// quotes (two standing for one), the last the whole rest. Booleans become "1" or "0", choices and option menus the
/// number of their button or option, whose text goes to `choiceArgument`.
/// False after "Missing matching quote." or "Unknown value \"%s\" for boolean (choice, option menu) \"%s\".".
[[nodiscard]] bool Interpreter_getArgumentsFromString(Interpreter &me, std::string_view arguments);

/// Adds the variables of entry `entry` (1-based) under `name`: a number for the numeric kinds (the number at the start
/// of the argument, 0 when there is none, undefined for "--undefined--"), a number and a text (name with "$") for
/// choices and option menus, a text for words, sentences and texts, nothing for the others. An existing variable of
/// the name is left as it is. False when the name is refused.
[[nodiscard]] bool Interpreter_addParameterVariables(Interpreter &me, ScriptFieldKind kind, std::string_view name,
                                                     long entry);
