/*
 * Formats default numbers for dialog fields and carries out commands for the user, a dialog or a
 * script line. Dialogs are made on first need and kept; their callback re-enters the same `run`,
 * now with the dialog as sender, and that second pass does the work. A true result after showing a
 * dialog therefore means only that it was opened.
 */
#include "gui/Command.h"

#include "sys/melder/Error.h"

#include <charconv>
#include <cmath>

namespace commands {

std::string defaultText(double value, int decimals) {
    char buffer[64];
    const auto end = decimals < 0
                         ? std::to_chars(buffer, buffer + sizeof buffer, value).ptr
                         : std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
    std::string text(buffer, end);
    // A whole number such as 50 comes out as "50" and gets ".0"; "1e-05" already reads as a real,
    // and infinities and NaN stay as they are.
    if (decimals < 0 && std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return text;
}

std::string exponentText(double value) {
    char buffer[64];
    std::string text(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr);
    const size_t e = text.find('e');
    if (e == std::string::npos)
        return text;  // not finite
    size_t digits = e + 1;
    if (text[digits] == '+')
        text.erase(digits, 1);
    else if (text[digits] == '-')
        digits++;
    // The last digit is kept even when it is 0: "1e-05" becomes "1e-5", and "1e+00" becomes "1e0".
    while (digits + 1 < text.size() && text[digits] == '0')
        text.erase(digits, 1);
    return text;
}

FormCommand::FormCommand(const CommandHost &host, std::string title, Help help, std::vector<UiFieldSpec> specs)
    : host_(host), title_(std::move(title)), help_(std::move(help)), specs_(std::move(specs)) {}

UiForm &FormCommand::form() {
    if (!form_) {
        form_ = UiForm_create(
            host_.dialogParent(), title_, [this](const UiSender &sender) { return run(sender); },
            help_.page.empty() ? OptionalText() : OptionalText(help_.page));
        form_->owner = host_.owner();
        // The order must stay that of the specs, since DialogCommand finds its values by their
        // index in the form.
        for (const UiFieldSpec &spec : specs_)
            UiForm_addField(*form_, spec);
        UiForm_finish(*form_);
        // Asked once, when the form is made, so `setRegistered` has to come before the first call
        // of `form`.
        if (std::optional<UiAllowExecution> check = host_.allowExecution(*registered_))
            form_->allowExecution = *check;
    }
    return *form_;
}

bool FormCommand::run(const UiSender &sender) {
    UiForm &f = form();
    if (sender.isNone()) {
        // A refusal leaves the dialog unshown and fails the command.
        if (beforeShowing_ && !beforeShowing_(f))
            return false;
        UiForm_show(f, false);
        return true;
    }
    if (sender.isText())
        return UiForm_parseArguments(f, sender.text) && execute();
    return execute();
}

void FormCommand::destroyDialog() {
    if (form_)
        UiForm_destroyDialog(*form_);
}

bool FallbackCommand::run(const UiSender &sender) {
    if (!sender.isText())
        return current_->run(sender);
    UiForm &form = current_->form();
    // Once the current form accepts the line, the command runs as if from its dialog, which avoids
    // parsing twice; a failure while running is then final and does not reach `older_`.
    if (UiForm_parseArguments(form, sender.text))
        return current_->run(UiSender::ofDialog(form));
    Melder_clearError();
    return older_->run(sender);
}

void FallbackCommand::destroyDialog() {
    current_->destroyDialog();
    older_->destroyDialog();
}

bool PlainCommand::run(const UiSender &) {
    return action_();
}

bool FileArgumentCommand::run(const UiSender &sender) {
    if (sender.isText())
        return action_(Melder_relativePathToFile(sender.text));
    return ask_();
}

bool ReadCommand::run(const UiSender &sender) {
    if (!dialog_) {
        dialog_ =
            UiInfile_create(host_.dialogParent(), title_, [this](const UiSender &sender) { return run(sender); }, {});
        dialog_->owner = host_.owner();
    }
    // The dialog exists by now even for a script line, which does not use it.
    if (sender.isNone()) {
        UiInfile_show(*dialog_);
        return true;
    }
    if (sender.isText())
        return action_(Melder_relativePathToFile(sender.text));
    return action_(UiFile_getFile(*dialog_));
}

bool WriteCommand::run(const UiSender &sender) {
    if (!dialog_) {
        dialog_ =
            UiOutfile_create(host_.dialogParent(), title_, [this](const UiSender &sender) { return run(sender); }, {});
        dialog_->owner = host_.owner();
        // The check is asked for this command itself, where a FormCommand asks for the one
        // registered in its place.
        if (std::optional<UiAllowExecution> check = host_.allowExecution(*this))
            dialog_->allowExecution = *check;
    }
    if (sender.isNone()) {
        show_(*dialog_);
        return true;
    }
    if (sender.isText())
        return action_(Melder_relativePathToFile(sender.text));
    return action_(UiFile_getFile(*dialog_));
}

}  // namespace commands
