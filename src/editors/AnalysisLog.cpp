// The two logs, which write a line of measurements at the cursor or over the selection, and the two log scripts.

#include "editors/AnalysisPanes.h"

#include "editors/FunctionEditor.h"
#include "editors/FunctionEditorInternal.h"
#include "gui/EditorRows.h"
#include "gui/GuiMenu.h"
#include "sys/files/MelderFile.h"
#include "sys/files/Streams.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr size_t SETTING_LENGTH = 259;  // what the preferences file has always held
constexpr long MAXIMUM_DECIMALS = 20;

std::string cut(std::string text) {
    if (text.size() > SETTING_LENGTH)
        text.resize(SETTING_LENGTH);
    return text;
}

/// The analysis that a log placeholder names, as the editor last computed it; false with the message when it is not
/// shown or not there.
bool haveForLog(bool show, bool present, const char *what, const char *toggle) {
    if (!show)
        return Melder_error("No {} contour is visible.\nFirst choose \"Show {}\" from the View menu.", what, toggle);
    if (!present)
        return Melder_error("No {} contour available (out of memory?).", what);
    return true;
}

using namespace commands;

/// What "Write log n to" offers: bit 1 the log file, bit 2 the Info window.
long destination(const AnalysisLog &log) {
    return (log.toInfoWindow ? 2 : 0) + (log.toLogFile ? 1 : 0);
}
void setDestination(AnalysisLog &log, long choice) {
    log.toLogFile = (choice & 1) != 0, log.toInfoWindow = (choice & 2) != 0;
}

void setLogSettings(FunctionEditor &, long destination1, const std::string &file1, const std::string &format1,
                    long destination2, const std::string &file2, const std::string &format2, const std::string &script3,
                    const std::string &script4) {
    AnalysisLog &log1 = AnalysisPanes::logPreferences(1), &log2 = AnalysisPanes::logPreferences(2);
    setDestination(log1, destination1);
    setDestination(log2, destination2);
    log1.fileName = cut(file1);
    log1.format = cut(format1);
    log2.fileName = cut(file2);
    log2.format = cut(format2);
    AnalysisPanes::logScriptPreference(3) = cut(script3);
    AnalysisPanes::logScriptPreference(4) = cut(script4);
}

template <int which>
void deleteLogFile(FunctionEditor &) {
    MelderFile_delete(Melder_relativePathToFile(AnalysisPanes::logPreferences(which).fileName));
}

template <int which>
bool writeLog(FunctionEditor &me) {
    return me.analysisPanes()->log(which);
}

/// Runs the log script `which` in the editor's scope, from the file that its preference names now.
template <int which>
bool runLogScript(FunctionEditor &me) {
    return Editor_runScript(me, Melder_relativePathToFile(AnalysisPanes::logScriptPreference(which)));
}

/// The log items of the Query menu. The texts of the settings dialog start as the preferences are now.
EditorRows<FunctionEditor> makeLogRows() {
    const std::vector<std::string> choices{"Log file only", "Info window only", "Log file and Info window"};
    const AnalysisLog &log1 = AnalysisPanes::logPreferences(1), &log2 = AnalysisPanes::logPreferences(2);
    EditorRows<FunctionEditor> rows;
    rows.menu("Query")
        .separator("-- query log --")
        .add("Log settings...", {},
             dialog("Log settings", help("Log files"), optionMenu("Write log 1 to", 3, choices),
                    label("Log file 1:", "Log file 1:"), text("Log file 1", log1.fileName),
                    label("Log 1 format:", "Log 1 format:"), text("Log 1 format", log1.format),
                    optionMenu("Write log 2 to", 3, choices), label("Log file 2:", "Log file 2:"),
                    text("Log file 2", log2.fileName), label("Log 2 format:", "Log 2 format:"),
                    text("Log 2 format", log2.format), label("Log script 3:", "Log script 3:"),
                    text("Log script 3", AnalysisPanes::logScriptPreference(3)),
                    label("Log script 4:", "Log script 4:"),
                    text("Log script 4", AnalysisPanes::logScriptPreference(4))),
             prefill([](FunctionEditor &) {
                 const AnalysisLog &one = AnalysisPanes::logPreferences(1), &two = AnalysisPanes::logPreferences(2);
                 return std::tuple(destination(one), one.fileName, one.format, destination(two), two.fileName,
                                   two.format, AnalysisPanes::logScriptPreference(3),
                                   AnalysisPanes::logScriptPreference(4));
             }),
             setLogSettings)
        .add("Delete log file 1", {}, deleteLogFile<1>)
        .add("Delete log file 2", {}, deleteLogFile<2>)
        .add("Log 1", key(GuiMenu_F1 + 11), writeLog<1>)
        .add("Log 2", key(GuiMenu_F1 + 11).withShift(), writeLog<2>)
        .add("Log script 3 (...)", key(GuiMenu_F1 + 11).withAlt(), runLogScript<3>)
        .add("Log script 4 (...)", key(GuiMenu_F1 + 11).withCtrl(), runLogScript<4>);
    return rows;
}

}  // namespace

void AnalysisPanes::logMenuItems() {
    makeLogRows().install(editor);
}

bool AnalysisPanes::expandLogFormat(const std::string &format, int range, double t1, double t2,
                                    std::string &line) const {
    const AnalysisPanes *me = this;
    line = format;
    size_t position = 0;
    for (;;) {
        const size_t open = line.find('\'', position);
        if (open == std::string::npos)
            break;
        const size_t close = line.find('\'', open + 1);
        if (close == std::string::npos)
            break;
        if (close == open + 1) {
            position = close;  // two apostrophes in a row are no placeholder
            continue;
        }
        std::string name = line.substr(open + 1, close - open - 1);
        std::optional<long> decimals;
        if (const size_t colon = name.find(':'); colon != std::string::npos) {
            long digits = 0;
            for (size_t i = colon + 1; i < name.size() && name[i] >= '0' && name[i] <= '9'; i++)
                digits = std::min(digits * 10 + (name[i] - '0'), MAXIMUM_DECIMALS);
            decimals = digits;
            name.resize(colon);
        }
        std::optional<double> value;
        std::optional<std::string> text;
        if (name == "time") {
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
            value = range == 1 ? Pitch_getValueAtTime(*me->pitch.data, t1, unit, true)
                               : Pitch_getMean(*me->pitch.data, t1, t2, unit);
        } else if (name.size() == 2 && (name[0] == 'f' || name[0] == 'b') && name[1] >= '1' && name[1] <= '5') {
            if (!haveForLog(me->formant.show, me->formant.data != nullptr, "formant", "formant"))
                return false;
            const long n = name[1] - '0';
            const Formant &formant = *me->formant.data;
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
        position = open + inserted.size();
    }
    return true;
}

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
    if (log.toInfoWindow)
        Melder_info("{}", line);
    if (log.toLogFile)
        if (!MelderFile_appendText(Melder_relativePathToFile(log.fileName), line + "\n"))
            return false;
    return true;
}
