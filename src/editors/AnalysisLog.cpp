// The two logs, which write a line of measurements at the cursor or over the selection, and the two log scripts.

#include "editors/AnalysisPanes.h"

#include "editors/FunctionEditor.h"
#include "editors/FunctionEditorInternal.h"
#include "gui/GuiMenu.h"
#include "gui/UiForm.h"
#include "sys/files/MelderFile.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr size_t SETTING_LENGTH = 259;  // what the preferences file has always held
constexpr long MAXIMUM_DECIMALS = 20;

// Shortens a setting to the length the preferences can hold: a text of 300 bytes keeps its first
// 259, a shorter one is returned unchanged.
std::string cut(std::string text) {
    if (text.size() > SETTING_LENGTH)
        text.resize(SETTING_LENGTH);
    return text;
}

/// The analysis that a log placeholder names, as the editor last computed it; false with the message when it is not
/// shown or not there.
bool haveForLog(bool show, bool present, const char *what, const char *toggle) {
    // Visibility is tested first, so a hidden analysis gets the advice to show it even when its
    // data is missing too. Nothing is computed here; the caller reads the object that the pane
    // holds.
    if (!show)
        return Melder_error("No {} contour is visible.\nFirst choose \"Show {}\" from the View menu.", what, toggle);
    if (!present)
        return Melder_error("No {} contour available (out of memory?).", what);
    return true;
}

// Serves three situations: a text sender has its arguments parsed by the form, no sender means
// that the form is filled from the preferences and shown, and otherwise the form's fields are
// stored in the preferences.
bool menu_logSettings(EditorCommand &command, const UiSender &sender) {
    // The order matters: the number of a choice is a pair of bits, 1 for the log file and 2 for
    // the Info window, so that the third choice, 3, means both.
    const std::vector<std::string> choices{"Log file only", "Info window only", "Log file and Info window"};
    AnalysisLog &log1 = AnalysisPanes::logPreferences(1), &log2 = AnalysisPanes::logPreferences(2);
    UiForm &form = UiForm_ofCommand(
        command, "Log settings", "Log files",
        {UiFieldSpec_optionMenu("Write log 1 to", 3, choices), UiFieldSpec_label("Log file 1:", "Log file 1:"),
         UiFieldSpec_text("Log file 1", log1.fileName), UiFieldSpec_label("Log 1 format:", "Log 1 format:"),
         UiFieldSpec_text("Log 1 format", log1.format), UiFieldSpec_optionMenu("Write log 2 to", 3, choices),
         UiFieldSpec_label("Log file 2:", "Log file 2:"), UiFieldSpec_text("Log file 2", log2.fileName),
         UiFieldSpec_label("Log 2 format:", "Log 2 format:"), UiFieldSpec_text("Log 2 format", log2.format),
         UiFieldSpec_label("Log script 3:", "Log script 3:"),
         UiFieldSpec_text("Log script 3", AnalysisPanes::logScriptPreference(3)),
         UiFieldSpec_label("Log script 4:", "Log script 4:"),
         UiFieldSpec_text("Log script 4", AnalysisPanes::logScriptPreference(4))});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        // Packs the two flags into the number of the choice: Info window on and log file off gives
        // 1 * 2 + 0 = 2, "Info window only".
        UiForm_setInteger(form, "Write log 1 to", log1.toInfoWindow * 2 + log1.toLogFile);
        UiForm_setString(form, "Log file 1", log1.fileName);
        UiForm_setString(form, "Log 1 format", log1.format);
        UiForm_setInteger(form, "Write log 2 to", log2.toInfoWindow * 2 + log2.toLogFile);
        UiForm_setString(form, "Log file 2", log2.fileName);
        UiForm_setString(form, "Log 2 format", log2.format);
        UiForm_setString(form, "Log script 3", AnalysisPanes::logScriptPreference(3));
        UiForm_setString(form, "Log script 4", AnalysisPanes::logScriptPreference(4));
        UiForm_show(form, false);
        return true;
    }
    const long choice1 = UiForm_getInteger(form, "Write log 1 to"), choice2 = UiForm_getInteger(form, "Write log 2 to");
    // Unpacks the choice again: 3 sets both flags, 2 sets just the Info window, 1 just the log
    // file.
    log1.toLogFile = choice1 & 1, log1.toInfoWindow = (choice1 & 2) != 0;
    log2.toLogFile = choice2 & 1, log2.toInfoWindow = (choice2 & 2) != 0;
    log1.fileName = cut(UiForm_getString(form, "Log file 1"));
    log1.format = cut(UiForm_getString(form, "Log 1 format"));
    log2.fileName = cut(UiForm_getString(form, "Log file 2"));
    log2.format = cut(UiForm_getString(form, "Log 2 format"));
    AnalysisPanes::logScriptPreference(3) = cut(UiForm_getString(form, "Log script 3"));
    AnalysisPanes::logScriptPreference(4) = cut(UiForm_getString(form, "Log script 4"));
    return true;
}

// The log number is a template argument because a menu callback has no room for an extra
// parameter. The file name is looked up when the command runs, so a name changed in the settings
// counts at once.
template <int which>
bool menu_deleteLogFile(EditorCommand &, const UiSender &) {
    MelderFile_delete(Melder_relativePathToFile(AnalysisPanes::logPreferences(which).fileName));
    return true;
}

template <int which>
bool menu_log(EditorCommand &command, const UiSender &) {
    return AnalysisPanes_ofCommand(command)->log(which);
}

// Shared by the log script commands of all editors. It stays null until logMenuItems has found a
// script command whose callback it can keep.
EditorCommandCallback theScriptRunner = nullptr;  // what a script command of the editor base does

template <int which>
bool menu_logScript(EditorCommand &command, const UiSender &sender) {
    // Sets the file anew before each run, then leaves the running to the callback that the command
    // had when it was made.
    command.script = Melder_relativePathToFile(AnalysisPanes::logScriptPreference(which));
    if (!theScriptRunner)
        return Melder_error("Scripts cannot run in this program.");
    return theScriptRunner(command, sender);
}

}  // namespace

// The four log commands share one function key, F1 + 11 = F12, and differ in the modifier: none,
// shift, option or command.
void AnalysisPanes::logMenuItems() {
    AnalysisPanes *me = this;
    (void)Editor_addCommand(&me->editor, "Query", "-- query log --", 0, nullptr);
    (void)Editor_addCommand(&me->editor, "Query", "Log settings...", 0, menu_logSettings);
    (void)Editor_addCommand(&me->editor, "Query", "Delete log file 1", 0, menu_deleteLogFile<1>);
    (void)Editor_addCommand(&me->editor, "Query", "Delete log file 2", 0, menu_deleteLogFile<2>);
    (void)Editor_addCommand(&me->editor, "Query", "Log 1", GuiMenu_F1 + 11, menu_log<1>);
    (void)Editor_addCommand(&me->editor, "Query", "Log 2", GuiMenu_shift | uint32_t(GuiMenu_F1 + 11), menu_log<2>);
    const std::pair<const char *, uint32_t> scripts[] = {
        {"Log script 3 (...)", GuiMenu_option | uint32_t(GuiMenu_F1 + 11)},
        {"Log script 4 (...)", GuiMenu_command | uint32_t(GuiMenu_F1 + 11)}};
    for (int i = 0; i < 2; i++) {
        // A script command of the editor base knows how to run a script in this editor's scope; it takes its file
        // from the preference each time, which "Log settings..." may have changed.
        EditorCommand *command =
            Editor_addCommandScript(&me->editor, "Query", scripts[i].first, scripts[i].second,
                                    Melder_relativePathToFile(AnalysisPanes::logScriptPreference(3 + i)));
        if (!command)
            continue;
        // The command's own callback is saved before it is overwritten below. The test keeps one
        // of our wrappers from being saved as the runner, in which case menu_logScript would call
        // itself without end.
        if (command->commandCallback != menu_logScript<3> && command->commandCallback != menu_logScript<4>)
            theScriptRunner = command->commandCallback;
        command->commandCallback = i == 0 ? menu_logScript<3> : menu_logScript<4>;
    }
}

// Replaces placeholders between apostrophes by their values, from left to right, in a copy of the
// format. A colon and digits set the number of decimals: with t1 = 1 and t2 = 2, 'time:3' becomes
// 1.500. When a placeholder needs an analysis that is hidden or absent, the result is false and
// the line is left partly expanded.
bool AnalysisPanes::expandLogFormat(const std::string &format, int range, double t1, double t2,
                                    std::string &line) const {
    const AnalysisPanes *me = this;
    line = format;
    size_t position = 0;
    for (;;) {
        const size_t open = line.find('\'', position);
        if (open == std::string::npos)
            break;
        // An apostrophe without a partner ends the expansion; the rest of the line stays as it is.
        const size_t close = line.find('\'', open + 1);
        if (close == std::string::npos)
            break;
        if (close == open + 1) {
            // The second apostrophe may still open a placeholder: in ''time' the first one stays
            // and 'time' is replaced.
            position = close;  // two apostrophes in a row are no placeholder
            continue;
        }
        std::string name = line.substr(open + 1, close - open - 1);
        // Kept apart from zero decimals: without a colon the value is written with 17 significant
        // digits, while a colon without digits gives 0 decimals.
        std::optional<long> decimals;
        if (const size_t colon = name.find(':'); colon != std::string::npos) {
            long digits = 0;
            // Limiting at every digit keeps a long row of digits from overflowing: "250" goes 2,
            // 20, 20. Reading stops at the first character that is not a digit.
            for (size_t i = colon + 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; i++)
                digits = std::min(digits * 10 + (name[i] - '0'), MAXIMUM_DECIMALS);
            decimals = digits;
            name.resize(colon);
        }
        std::optional<double> value;
        std::optional<std::string> text;
        if (name == "time") {
            // For a cursor t1 and t2 are equal, so this is the cursor time itself and "dur" is 0.
            value = 0.5 * (t1 + t2);
        } else if (name == "t1") {
            value = t1;
        } else if (name == "t2") {
            value = t2;
        } else if (name == "dur") {
            value = t2 - t1;
        } else if (name == "freq") {
            value = me->spectrogram.cursor;
        } else if (name == "tab$") {
            text = "\t";
        } else if (name == "editor$") {
            text = me->editor.name.value_or("");
        } else if (name == "f0") {
            if (!haveForLog(me->pitch.show, me->pitch.data != nullptr, "pitch", "pitch"))
                return false;
            const Pitch_Unit unit = me->pitch.unit;
            // Range 1 is a cursor and asks for the value at that time; range 2 is a selection and
            // asks for the mean over it.
            value = range == 1 ? Pitch_getValueAtTime(*me->pitch.data, t1, unit, true)
                               : Pitch_getMean(*me->pitch.data, t1, t2, unit);
        } else if (name.size() == 2 && (name[0] == 'f' || name[0] == 'b') && name[1] >= '1' && name[1] <= '5') {
            if (!haveForLog(me->formant.show, me->formant.data != nullptr, "formant", "formant"))
                return false;
            // The digit is the formant number, so "b2" is the bandwidth of formant 2. A name such
            // as "f6" does not get here and stays as written.
            const long n = name[1] - '0';
            const Formant &formant = *me->formant.data;
            // A bandwidth is taken at the middle of the selection, whereas the formant itself is
            // averaged over it.
            if (name[0] == 'b')
                value = Formant_getBandwidthAtTime(formant, n, 0.5 * (t1 + t2), Formant_Unit::hertz);
            else
                value = range == 1 ? Formant_getValueAtTime(formant, n, t1, Formant_Unit::hertz)
                                   : Formant_getMean(formant, n, t1, t2, Formant_Unit::hertz);
        } else if (name == "intensity") {
            if (!haveForLog(me->intensity.show, me->intensity.data != nullptr, "intensity", "intensity"))
                return false;
            value = range == 1 ? Sampled_getValueAtX(*me->intensity.data, t1, 1, 0, true)
                               : Intensity_getAverage(*me->intensity.data, t1, t2, me->intensity.averagingMethod);
        }
        // An unknown name has neither text nor value, and an undefined measurement is not finite;
        // both leave their placeholder in the line.
        std::string inserted;
        if (text) {
            inserted = *text;
        } else if (value && std::isfinite(*value)) {
            inserted = decimals ? Melder_format("{:.{}f}", *value, static_cast<int>(*decimals))
                                : Melder_format("{:.17g}", *value);
        } else {
            position = close + 1;  // no value: the placeholder stays as written
            continue;
        }
        line.replace(open, close - open + 1, inserted);
        // Continues behind the inserted text, so an apostrophe inside it, for instance in the
        // editor's name, is not taken for the start of a placeholder.
        position = open + inserted.size();
    }
    return true;
}

// The line is expanded completely before anything is written, so an error in the range or in a
// placeholder leaves both the Info window and the log file untouched.
bool AnalysisPanes::log(int which) {
    AnalysisPanes *me = this;
    double t1, t2;
    const int range = me->getRange(true, t1, t2);
    if (range == 0)
        return false;
    const AnalysisLog &log = AnalysisPanes::logPreferences(which);
    std::string line;
    if (!me->expandLogFormat(log.format, range, t1, t2, line))
        return false;
    // The line goes in as an argument, not as the format, so braces in it are printed as they are.
    if (log.toInfoWindow)
        Melder_info("{}", line);
    // The file comes second: when appending fails, the line may already be in the Info window. The
    // line break is added for the file.
    if (log.toLogFile)
        if (!MelderFile_appendText(Melder_relativePathToFile(log.fileName), line + "\n"))
            return false;
    return true;
}
