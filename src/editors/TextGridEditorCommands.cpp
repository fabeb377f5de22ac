// The menus of the TextGrid editor: extracting and writing, the text field, finding, moving to zero crossings,
// interval queries, boundaries and points, tiers, and stepping through tiers and intervals.

#include "annotation/strings/SpellingChecker.h"
#include "annotation/textgrid/TextGridEditing.h"
#include "editors/FunctionEditorInternal.h"
#include "editors/TextGridEditor.h"
#include "gui/GuiMenu.h"
#include "gui/GuiText.h"
#include "gui/UiFile.h"
#include "gui/UiForm.h"
#include "sound/Sound.h"
#include "sound/SoundEditing.h"
#include "sound/files/LongSound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"
#include "sys/text/Criteria.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace {

constexpr uint32_t hidden = Editor_hidden;

TextGridEditor *editorOf(EditorCommand &command) {
    return static_cast<TextGridEditor *>(command.editor);
}

using Action = bool (*)(TextGridEditor *me);
template <Action action>
bool simple(EditorCommand &command, const UiSender &) {
    return action(editorOf(command));
}

/// After a change of the grid: the text field, a redraw and the other editors.
void changed(TextGridEditor *me) {
    me->updateText();
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
}

long numberOfTiers(const TextGridEditor *me) {
    return me->grid().numberOfTiers();
}

// Extracting and writing.

bool publishSelection(TextGridEditor *me, bool preserveTimes) {
    if (!(me->selectionEnd > me->selectionStart))
        return Melder_error("No selection.");
    Owned<Sound> part = me->wave.longSound ? LongSound_extractPart(*me->wave.longSound, me->selectionStart,
                                                                   me->selectionEnd, preserveTimes)
                        : me->wave.sound   ? Sound_extractPart(*me->wave.sound, me->selectionStart, me->selectionEnd,
                                                               Sound_WINDOW::rectangular, 1.0, preserveTimes)
                                           : Owned<Sound>();
    if (!part)
        return Melder_hasError() ? false : Melder_error("No sound.");
    Editor_publish(me, std::move(part));
    return true;
}
bool extractPreserveTimes(TextGridEditor *me) {
    return publishSelection(me, true);
}
bool extractFromZero(TextGridEditor *me) {
    return publishSelection(me, false);
}

/// The chosen file of a file command: from its dialog or a script's path. False when only the dialog was shown.
bool chosenFile(EditorCommand &command, const UiSender &sender, const char *title, const std::string &proposed,
                MelderFile &file) {
    if (sender.isText()) {
        file = Melder_relativePathToFile(sender.text);
        return true;
    }
    if (sender.isNone()) {
        if (!command.dialog)
            command.dialog = UiOutfile_createForCommand(command, title, std::nullopt);
        (void)UiOutfile_show(static_cast<UiOutfile &>(*command.dialog), proposed);
        return false;
    }
    file = UiFile_getFile(*static_cast<UiFile *>(sender.dialog));
    return true;
}

std::string nameOr(const OptionalText &name, const char *fallback) {
    return name && !name->empty() ? *name : fallback;
}

bool menu_writeTextGrid(EditorCommand &command, const UiSender &sender) {
    TextGridEditor *me = editorOf(command);
    MelderFile file;
    if (!chosenFile(command, sender, "Write to TextGrid text file", nameOr(me->data->name, "untitled") + ".TextGrid",
                    file))
        return true;
    return Data_writeToTextFile(*me->data, file);
}

struct SoundFileType {
    int code;
    const char *title, *extension;
};
constexpr SoundFileType soundFileTypes[] = {{3, "Write selection to WAV file", ".wav"},
                                            {1, "Write selection to AIFF file", ".aiff"},
                                            {2, "Write selection to AIFC file", ".aifc"},
                                            {4, "Write selection to NeXT/Sun file", ".au"},
                                            {5, "Write selection to NIST file", ".nist"}};

/// Whether the target is the long sound's own file, which writing would empty before it is read.
bool isSameFile(const MelderFile &a, const MelderFile &b) {
    std::error_code error;
    return a.path == b.path || std::filesystem::equivalent(a.path, b.path, error);
}

template <int which>
bool menu_writeSelection(EditorCommand &command, const UiSender &sender) {
    TextGridEditor *me = editorOf(command);
    const SoundFileType &type = soundFileTypes[which];
    if (!me->wave.longSound)
        return Melder_error("No long sound.");
    MelderFile file;
    if (!chosenFile(command, sender, type.title, nameOr(me->wave.longSound->name, "untitled") + type.extension, file))
        return true;
    if (me->selectionStart >= me->selectionEnd)
        return Melder_error("No samples selected.");
    if (isSameFile(file, me->wave.longSound->file))
        return Melder_error("Cannot write the selection into the sound file that is open in this editor.");
    return LongSound_writePartToAudioFile16(*me->wave.longSound, type.code, me->selectionStart, me->selectionEnd, file);
}

// The text field.

bool cutText(TextGridEditor *me) {
    return me->text && GuiText_cut(me->text), true;
}
bool copyText(TextGridEditor *me) {
    return me->text && GuiText_copy(me->text), true;
}
bool pasteText(TextGridEditor *me) {
    return me->text && GuiText_paste(me->text), true;
}
bool eraseText(TextGridEditor *me) {
    return me->text && GuiText_erase(me->text), true;
}

bool genericize(TextGridEditor *me) {
    Editor_rememberForUndo(me, "Genericize");
    TextGrid_genericize(me->grid());
    changed(me);
    return true;
}
bool nativize(TextGridEditor *me) {
    Editor_rememberForUndo(me, "Nativize");
    TextGrid_nativize(me->grid());
    changed(me);
    return true;
}

// Finding.

bool findInTier(TextGridEditor *me) {
    if (!TextGridEditor_checkTierSelection(me, "find a text"))
        return false;
    const std::string &wanted = *me->findString;
    const TextGrid &tg = me->grid();
    auto show = [&](const std::string &where, double start, double end) {
        me->selectionStart = start, me->selectionEnd = end;
        FunctionEditor_scrollToView(me, start);
        if (me->text) {
            const long position = static_cast<long>(where.find(wanted));
            GuiText_setSelection(me->text, position, position + static_cast<long>(wanted.size()));
        }
    };
    if (const IntervalTier *tier = tg.intervalTier(me->selectedTier)) {
        const long from = IntervalTier_getIntervalAtTime(*tier, me->selectionStart) + 1;
        for (long j = std::max(from, 1L); j <= tier->numberOfIntervals(); j++) {
            const TextInterval &interval = tier->interval(j);
            if (interval.text && interval.text->find(wanted) != std::string::npos) {
                const std::string found = *interval.text;
                return show(found, interval.xmin, interval.xmax), true;
            }
        }
    } else if (const TextTier *tier = tg.textTier(me->selectedTier)) {
        for (long k = AnyTier_timeToLowIndex(*tier, me->selectionStart) + 1; k <= tier->points.size(); k++) {
            const TextPoint &point = tier->point(k);
            if (point.mark && point.mark->find(wanted) != std::string::npos) {
                const std::string found = *point.mark;
                return show(found, point.time, point.time), true;
            }
        }
    }
    Melder_beep();
    return true;
}

bool findAgain(TextGridEditor *me) {
    if (!me->findString || me->findString->empty())
        return true;
    if (me->text) {
        const std::string field = GuiText_getString(me->text);
        long left = 0, right = 0;
        const size_t from = GuiText_getSelectionPosition(me->text, &left, &right) ? static_cast<size_t>(right) : 0;
        const size_t position = field.find(*me->findString, std::min(from, field.size()));
        if (position != std::string::npos) {
            GuiText_setSelection(me->text, static_cast<long>(position),
                                 static_cast<long>(position + me->findString->size()));
            return true;
        }
    }
    return findInTier(me);
}

bool menu_find(EditorCommand &command, const UiSender &sender) {
    TextGridEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(command, "Find text", std::nullopt,
                                    {UiFieldSpec_label("", "Text:"), UiFieldSpec_text("string", "")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_show(form, false);
        return true;
    }
    me->findString = UiForm_getString(form, "string");
    return findAgain(me);
}

// Zero crossings of the sound.

template <int which>  // 0 start, 1 cursor, 2 end
bool moveToZeroCrossing(TextGridEditor *me) {
    if (!me->wave.sound)
        return true;
    const double position = which == 0   ? me->selectionStart
                            : which == 2 ? me->selectionEnd
                                         : 0.5 * (me->selectionStart + me->selectionEnd);
    const double z = Sound_getNearestZeroCrossing(*me->wave.sound, position);
    if (!std::isfinite(z))
        return true;
    if (which == 0) {
        me->selectionStart = z;
        if (z > me->selectionEnd)
            std::swap(me->selectionStart, me->selectionEnd);
    } else if (which == 2) {
        me->selectionEnd = z;
        if (me->selectionStart > z)
            std::swap(me->selectionStart, me->selectionEnd);
    } else {
        me->selectionStart = me->selectionEnd = z;
    }
    FunctionEditor_marksChanged(me);
    return true;
}

bool moveToZero(TextGridEditor *me) {
    if (!TextGridEditor_checkTierSelection(me, "move a point or boundary"))
        return false;
    if (!me->wave.sound)
        return true;
    TextGrid &tg = me->grid();
    if (IntervalTier *tier = tg.intervalTier(me->selectedTier)) {
        const long b = IntervalTier_findBoundary(*tier, me->selectionStart);
        if (b == 0)
            return Melder_error("To move a boundary, first click on it.");
        const double z = Sound_getNearestZeroCrossing(*me->wave.sound, tier->interval(b).xmin);
        if (!std::isfinite(z))
            return true;
        if (z <= tier->interval(b - 1).xmin || z >= tier->interval(b).xmax) {
            Melder_beep();
            return false;
        }
        Editor_rememberForUndo(me, "Move boundary to zero crossing");
        me->selectionStart = me->selectionEnd = z;
        tier->interval(b - 1).xmax = z;
        tier->interval(b).xmin = z;
    } else if (TextTier *points = tg.textTier(me->selectedTier)) {
        const long k = AnyTier_hasPoint(*points, me->selectionStart);
        if (k == 0)
            return Melder_error("To move a point, first click on it.");
        const double z = Sound_getNearestZeroCrossing(*me->wave.sound, points->point(k).time);
        if (!std::isfinite(z))
            return true;
        if (z != points->point(k).time) {
            // A point moved in place could pass or land on a neighbour: it is taken out and put back instead.
            if (AnyTier_hasPoint(*points, z)) {
                Melder_beep();
                return false;
            }
            Editor_rememberForUndo(me, "Move point to zero crossing");
            const OptionalText mark = points->point(k).mark;
            AnyTier_removePoint(*points, k);
            TextTier_addPoint(*points, z, mark);
        }
        me->selectionStart = me->selectionEnd = z;
    }
    FunctionEditor_marksChanged(me);
    Editor_broadcastChange(me);
    return true;
}

// Interval queries.

const TextInterval *queriedInterval(TextGridEditor *me, const char *action, bool &ok) {
    ok = false;
    if (!TextGridEditor_checkTierSelection(me, action))
        return nullptr;
    const IntervalTier *tier = me->grid().intervalTier(me->selectedTier);
    if (!tier)
        return Melder_error("The selected tier is not an interval tier."), nullptr;
    ok = true;
    const long j = IntervalTier_getIntervalAtTime(*tier, me->selectionStart);
    return j ? &tier->interval(j) : nullptr;
}
bool getStartingPoint(TextGridEditor *me) {
    bool ok;
    const TextInterval *interval = queriedInterval(me, "query the starting point of an interval", ok);
    if (ok)
        Melder_informationReal(interval ? interval->xmin : NUMundefined, "seconds");
    return ok;
}
bool getEndPoint(TextGridEditor *me) {
    bool ok;
    const TextInterval *interval = queriedInterval(me, "query the end point of an interval", ok);
    if (ok)
        Melder_informationReal(interval ? interval->xmax : NUMundefined, "seconds");
    return ok;
}
bool getLabel(TextGridEditor *me) {
    bool ok;
    const TextInterval *interval = queriedInterval(me, "query the label of an interval", ok);
    if (ok)
        Melder_information("{}", interval && interval->text ? interval->text->c_str() : "");
    return ok;
}

// Boundaries and points.

template <long tier, bool companion>
bool insertOnTier(TextGridEditor *me) {
    TextGridEditor_insertOnTier(me, tier == 0 ? me->selectedTier : tier, companion);
    return true;
}
bool insertOnAllTiers(TextGridEditor *me) {
    const long saved = me->selectedTier;
    for (long i = 1; i <= numberOfTiers(me); i++)
        TextGridEditor_insertOnTier(me, i, false);
    me->selectedTier = saved;
    return true;
}

bool removeBoundaryOrPoint(TextGridEditor *me) {
    if (!TextGridEditor_checkTierSelection(me, "remove a point or boundary"))
        return false;
    TextGrid &tg = me->grid();
    if (IntervalTier *tier = tg.intervalTier(me->selectedTier)) {
        const long b = IntervalTier_findBoundary(*tier, me->selectionStart);
        if (b == 0)
            return Melder_error("To remove a boundary, first click on it.");
        Editor_rememberForUndo(me, "Remove boundary");
        TextInterval &left = tier->interval(b - 1);
        const TextInterval &right = tier->interval(b);
        left.xmax = right.xmax;
        if (right.text)
            left.text = left.text ? *left.text + *right.text : *right.text;
        Collection_removeItem(tier->intervals, b);
    } else if (TextTier *points = tg.textTier(me->selectedTier)) {
        const long k = AnyTier_hasPoint(*points, me->selectionStart);
        if (k == 0)
            return Melder_error("To remove a point, first click on it.");
        Editor_rememberForUndo(me, "Remove point");
        AnyTier_removePoint(*points, k);
    }
    changed(me);
    return true;
}

// Tiers.

bool publishTier(TextGridEditor *me) {
    if (!TextGridEditor_checkTierSelection(me, "publish a tier"))
        return false;
    if (!me->publishCallback)
        return true;
    const Function &tier = me->grid().tier(me->selectedTier);
    Owned<Data> copy = Data_copy(tier);
    if (!copy)
        return false;
    Thing_setName(*copy, tier.name);
    Editor_publish(me, std::move(copy));
    return true;
}

bool removeAllText(TextGridEditor *me) {
    if (!TextGridEditor_checkTierSelection(me, "remove all text from a tier"))
        return false;
    Editor_rememberForUndo(me, "Remove text from tier");
    if (IntervalTier *tier = me->grid().intervalTier(me->selectedTier))
        IntervalTier_removeText(*tier);
    else if (TextTier *points = me->grid().textTier(me->selectedTier))
        TextTier_removeText(*points);
    changed(me);
    return true;
}

bool removeTier(TextGridEditor *me) {
    if (numberOfTiers(me) <= 1)
        return Melder_error("Sorry, I refuse to remove the last tier.");
    if (!TextGridEditor_checkTierSelection(me, "remove a tier"))
        return false;
    Editor_rememberForUndo(me, "Remove tier");
    Collection_removeItem(me->grid().tiers, me->selectedTier);
    me->selectedTier = 1;
    changed(me);
    return true;
}

/// "Add interval tier...", "Add point tier...", "Duplicate tier...": a tier at a position, with a name.
template <int kind>  // 0 interval tier, 1 point tier, 2 duplicate
bool menu_addTier(EditorCommand &command, const UiSender &sender) {
    TextGridEditor *me = editorOf(command);
    static constexpr const char *titles[] = {"Add interval tier", "Add point tier", "Duplicate tier"};
    UiForm &form =
        UiForm_ofCommand(command, titles[kind], std::nullopt,
                         {UiFieldSpec_natural("Position", "1 (= at top)"), UiFieldSpec_sentence("Name", "")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        if (kind == 2) {
            if (me->selectedTier >= 1 && me->selectedTier <= numberOfTiers(me)) {
                UiForm_setString(form, "Position", std::to_string(me->selectedTier + 1));
                UiForm_setString(form, "Name", nameOr(me->grid().tier(me->selectedTier).name, ""));
            }
        } else {
            UiForm_setString(form, "Position", std::to_string(numberOfTiers(me) + 1) + " (= at bottom)");
            UiForm_setString(form, "Name", "");
        }
        UiForm_show(form, false);
        return true;
    }
    TextGrid &tg = me->grid();
    long position = UiForm_getInteger(form, "Position");
    const std::string name = UiForm_getString(form, "Name");
    Owned<Function> tier;
    if (kind == 0) {
        tier = IntervalTier_create(tg.xmin, tg.xmax);
    } else if (kind == 1) {
        tier = TextTier_create(tg.xmin, tg.xmax);
    } else {
        if (!TextGridEditor_checkTierSelection(me, "duplicate a tier"))
            return false;
        tier = Thing_cast<Function>(Data_copy(tg.tier(me->selectedTier)));
    }
    if (!tier)
        return false;
    position = std::clamp(position, 1L, tg.numberOfTiers() + 1);
    Thing_setName(*tier, name);
    Editor_rememberForUndo(me, kind == 0 ? "Add interval tier" : kind == 1 ? "Add point tier" : "Duplicate tier");
    Ordered_addItemPos(tg.tiers, std::move(tier), position);
    me->selectedTier = position;
    changed(me);
    return true;
}

bool menu_renameTier(EditorCommand &command, const UiSender &sender) {
    TextGridEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(command, "Rename tier", std::nullopt, {UiFieldSpec_sentence("Name", "")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        if (!TextGridEditor_checkTierSelection(me, "rename a tier"))
            return false;
        UiForm_setString(form, "Name", nameOr(me->grid().tier(me->selectedTier).name, ""));
        UiForm_show(form, false);
        return true;
    }
    if (!TextGridEditor_checkTierSelection(me, "rename a tier"))
        return false;
    Editor_rememberForUndo(me, "Rename tier");
    Thing_setName(me->grid().tier(me->selectedTier), UiForm_getString(form, "Name"));
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
    return true;
}

// Stepping through tiers and intervals.

template <bool next>
bool stepTier(TextGridEditor *me) {
    const long n = numberOfTiers(me);
    if (n < 2)
        return true;
    if (next)
        me->selectedTier = me->selectedTier >= n || me->selectedTier < 1 ? 1 : me->selectedTier + 1;
    else
        me->selectedTier = me->selectedTier <= 1 || me->selectedTier > n ? n : me->selectedTier - 1;
    TextGridEditor_boundsAroundTime(me, me->selectedTier, me->selectionStart, me->selectionStart, me->selectionEnd);
    FunctionEditor_marksChanged(me);
    return true;
}

template <bool backward, bool extend>
bool stepInterval(TextGridEditor *me) {
    if (me->selectedTier < 1 || me->selectedTier > numberOfTiers(me))
        return true;
    const TextGrid &tg = me->grid();
    if (const IntervalTier *tier = tg.intervalTier(me->selectedTier)) {
        const long m = tier->numberOfIntervals();
        if (m < 2)
            return true;
        // A selection outside the tier (a narrower tier, or a group that widened the domain) counts from its ends.
        long j = IntervalTier_getIntervalAtTime(*tier, me->selectionStart);
        if (j == 0)
            j = me->selectionStart < tier->xmin ? 1 : m;
        long index;
        if (!extend) {
            index = backward ? (j == 1 ? m : j - 1) : (j == m ? 1 : j + 1);
            me->selectionStart = tier->interval(index).xmin, me->selectionEnd = tier->interval(index).xmax;
        } else {
            long r = IntervalTier_getIntervalAtTime(*tier, me->selectionEnd);
            if (r == 0)
                r = me->selectionEnd < tier->xmin ? 1 : m;
            if (me->selectionEnd == tier->interval(r).xmax)
                r++;
            index = j;
            if (backward) {
                if (r > j + 1 && r <= m + 1)
                    me->selectionEnd = tier->interval(r - 1).xmin;
                else if (j > 1)
                    me->selectionStart = tier->interval(j - 1).xmin;
            } else if (r <= m) {
                me->selectionEnd = tier->interval(r).xmax;
            }
        }
        FunctionEditor_scrollToView(me, index == m   ? me->selectionStart
                                        : index == 1 ? me->selectionEnd
                                                     : 0.5 * (me->selectionStart + me->selectionEnd));
    } else if (const TextTier *points = tg.textTier(me->selectedTier)) {
        const long m = points->points.size();
        if (m < 2)
            return true;
        const long h = AnyTier_timeToHighIndex(*points, me->selectionStart);
        // From a point, the step goes to its neighbour; from between points, to the point that follows.
        const bool onPoint = h >= 1 && h <= m && points->point(h).time == me->selectionStart;
        long k;
        if (backward)
            k = h <= 1 ? m : h - 1;
        else if (!onPoint && h <= m)
            k = h;
        else
            k = h >= m ? 1 : h + 1;
        k = std::clamp(k, 1L, m);
        me->selectionStart = me->selectionEnd = points->point(k).time;
        FunctionEditor_scrollToView(me, me->selectionStart);
    }
    return true;
}

// The spelling check.

SpellingChecker &checkerOf(TextGridEditor *me) {
    return static_cast<SpellingChecker &>(*me->spellingChecker);
}

/// Selects the word at `position` in the text field.
void selectWord(TextGridEditor *me, long position, const std::string &word) {
    if (me->text)
        GuiText_setSelection(me->text, position, position + static_cast<long>(word.size()));
}

/// From the interval or point after the selected one on, the first text with a word that the checker refuses.
bool findNextMisspelling(TextGridEditor *me) {
    if (!TextGridEditor_checkTierSelection(me, "check spelling"))
        return false;
    const SpellingChecker &checker = checkerOf(me);
    const TextGrid &tg = me->grid();
    auto show = [&](double start, double end, long position, const std::string &word) {
        me->selectionStart = start, me->selectionEnd = end;
        FunctionEditor_scrollToView(me, start);
        selectWord(me, position, word);
    };
    if (const IntervalTier *tier = tg.intervalTier(me->selectedTier)) {
        for (long j = IntervalTier_getIntervalAtTime(*tier, me->selectionStart) + 1; j <= tier->numberOfIntervals();
             j++) {
            const TextInterval &interval = tier->interval(j);
            long position = 0;
            if (!interval.text)
                continue;
            if (std::optional<std::string> word =
                    SpellingChecker_findNextDisallowedWord(checker, *interval.text, position))
                return show(interval.xmin, interval.xmax, position, *word), true;
        }
    } else if (const TextTier *points = tg.textTier(me->selectedTier)) {
        for (long k = AnyTier_timeToLowIndex(*points, me->selectionStart) + 1; k <= points->points.size(); k++) {
            const TextPoint &point = points->point(k);
            long position = 0;
            if (!point.mark)
                continue;
            if (std::optional<std::string> word =
                    SpellingChecker_findNextDisallowedWord(checker, *point.mark, position))
                return show(point.time, point.time, position, *word), true;
        }
    }
    Melder_beep();
    return true;
}

/// In the text field from the end of its selection; false when nothing is found there.
bool findMisspellingInField(TextGridEditor *me) {
    if (!me->text)
        return false;
    const std::string field = GuiText_getString(me->text);
    long left = 0, right = 0;
    long position = GuiText_getSelectionPosition(me->text, &left, &right) ? right : 0;
    if (std::optional<std::string> word = SpellingChecker_findNextDisallowedWord(checkerOf(me), field, position)) {
        selectWord(me, position, *word);
        return true;
    }
    return false;
}

bool checkSpellingInTier(TextGridEditor *me) {
    return findMisspellingInField(me) || findNextMisspelling(me);
}
bool checkSpellingInInterval(TextGridEditor *me) {
    (void)findMisspellingInField(me);
    return true;
}
bool addToUserDictionary(TextGridEditor *me) {
    std::optional<std::string> word = me->text ? GuiText_getSelection(me->text) : std::nullopt;
    if (!word)
        return true;
    SpellingChecker_addToUserDictionary(checkerOf(me), *word);
    if (me->dataChangedCallback)
        me->dataChangedCallback(*me, me->dataChangedClosure, me->spellingChecker);
    return true;
}

constexpr char textGridEditorPage[] = "TextGridEditor", specialSymbolsPage[] = "Special symbols",
               phoneticSymbolsPage[] = "Phonetic symbols", textStylesPage[] = "Text styles";

}  // namespace

bool TextGridEditor_checkTierSelection(const TextGridEditor *me, const char *action) {
    if (me->selectedTier < 1 || me->selectedTier > me->grid().numberOfTiers())
        return Melder_error("To {}, first select a tier by clicking anywhere inside it.", action);
    return true;
}

bool TextGridEditor_insertBoundaryOrPoint(TextGridEditor *me, long itier, double t, bool companion) {
    TextGrid &tg = me->grid();
    const long n = tg.numberOfTiers();
    if (itier < 1 || itier > n)
        return false;
    if (IntervalTier *tier = tg.intervalTier(itier)) {
        if (IntervalTier_hasTime(*tier, t)) {
            Melder_flushError("Cannot add a boundary at {:f} seconds, because there is already a boundary there.", t);
            return false;
        }
        const long j = IntervalTier_getIntervalAtTime(*tier, t);
        if (j == 0)
            return false;
        Editor_rememberForUndo(me, "Add boundary");
        TextInterval &interval = tier->interval(j);
        const double start = interval.xmin, end = interval.xmax;
        OptionalText rightText = std::string();
        // The text in the field is split only when it is the text of this very interval: while playing, t may lie
        // in another interval than the one the field shows.
        const bool fieldIsThisInterval =
            itier == me->selectedTier && me->text && IntervalTier_getIntervalAtTime(*tier, me->selectionStart) == j;
        if (fieldIsThisInterval) {
            const std::string field = GuiText_getString(me->text);
            const size_t caret =
                std::min(static_cast<size_t>(std::max(0L, GuiText_getInsertionPosition(me->text))), field.size());
            rightText = field.substr(caret);
            TextInterval_setText(interval, field.substr(0, caret));
        }
        interval.xmax = t;
        IntervalTier_addInterval(*tier, t, end, rightText);
        if (companion && n > 1) {
            double left = start;
            for (long k = 1; k <= n; k++) {
                if (k == itier)
                    continue;
                double kmin, kmax;
                TextGridEditor_boundsAroundTime(me, k, t, kmin, kmax);
                left = std::max(left, kmin);
            }
            if (left > start && left < t) {
                TextInterval &before = tier->interval(IntervalTier_getIntervalAtTime(*tier, left));
                before.xmax = left;
                IntervalTier_addInterval(*tier, left, t, std::string());
                // The text that the interval had stays on the left; the new piece left..t is empty.
            }
        }
    } else if (TextTier *points = tg.textTier(itier)) {
        if (AnyTier_hasPoint(*points, t)) {
            Melder_flushError("Cannot add a point at {:f} seconds, because there is already a point there.", t);
            return false;
        }
        Editor_rememberForUndo(me, "Add point");
        TextTier_addPoint(*points, t, std::string());
    } else {
        return false;
    }
    me->selectionStart = me->selectionEnd = t;
    return true;
}

void TextGridEditor_insertOnTier(TextGridEditor *me, long tier, bool companion) {
    const double t = me->playingCursor || me->playingSelection ? me->playCursor : me->selectionStart;
    if (TextGridEditor_insertBoundaryOrPoint(me, tier, t, companion)) {
        me->selectedTier = tier;
        FunctionEditor_marksChanged(me);
        Editor_broadcastChange(me);
    }
}

namespace {

/// File: copying the sound selection to the list and to disk, writing the grid.
void addFileItems(TextGridEditor *me) {
    if (me->wave.present()) {
        (void)Editor_addCommand(me, "File", "Copy to list of objects:", GuiMenu_insensitive,
                                FunctionEditor_labelCommand);
        me->extractPreserveTimesItem =
            Editor_addCommand(me, "File", "Extract sound selection (preserve times)", 0, simple<extractPreserveTimes>)
                ->itemWidget;
        (void)Editor_addCommand(me, "File", "Extract selection (preserve times)", hidden, simple<extractPreserveTimes>);
        me->extractTimeFromZeroItem =
            Editor_addCommand(me, "File", "Extract sound selection (time from 0)", 0, simple<extractFromZero>)
                ->itemWidget;
        (void)Editor_addCommand(me, "File", "Extract selection (time from 0)", hidden, simple<extractFromZero>);
        (void)Editor_addCommand(me, "File", "Extract selection", hidden, simple<extractFromZero>);
        (void)Editor_addCommand(me, "File", "-- write --", 0, nullptr);
        (void)Editor_addCommand(me, "File", "Copy to disk:", GuiMenu_insensitive, FunctionEditor_labelCommand);
    }
    (void)Editor_addCommand(me, "File", "Write TextGrid to text file...", 'S', menu_writeTextGrid);
    if (me->wave.longSound) {
        static constexpr const char *titles[][2] = {
            {"Write sound selection to WAV file...", "Write selection to WAV file..."},
            {"Write sound selection to AIFF file...", "Write selection to AIFF file..."},
            {"Write sound selection to AIFC file...", "Write selection to AIFC file..."},
            {"Write sound selection to Next/Sun file...", "Write selection to Next/Sun file..."},
            {"Write sound selection to NIST file...", "Write selection to NIST file..."}};
        static constexpr EditorCommandCallback writers[] = {menu_writeSelection<0>, menu_writeSelection<1>,
                                                            menu_writeSelection<2>, menu_writeSelection<3>,
                                                            menu_writeSelection<4>};
        for (int i = 0; i < 5; i++) {
            me->writeItems[i] = Editor_addCommand(me, "File", titles[i][0], 0, writers[i])->itemWidget;
            (void)Editor_addCommand(me, "File", titles[i][1], hidden, writers[i]);
        }
    }
    (void)Editor_addCommand(me, "File", "-- close --", 0, nullptr);
}

/// Edit: the text of the selected interval or point, the encoding of the grid, and finding text.
void addEditItems(TextGridEditor *me) {
    (void)Editor_addCommand(me, "Edit", "-- cut copy paste --", 0, nullptr);
    (void)Editor_addCommand(me, "Edit", "Cut text", 'X', simple<cutText>);
    (void)Editor_addCommand(me, "Edit", "Cut", hidden, simple<cutText>);
    (void)Editor_addCommand(me, "Edit", "Copy text", 'C', simple<copyText>);
    (void)Editor_addCommand(me, "Edit", "Copy", hidden, simple<copyText>);
    (void)Editor_addCommand(me, "Edit", "Paste text", 'V', simple<pasteText>);
    (void)Editor_addCommand(me, "Edit", "Paste", hidden, simple<pasteText>);
    (void)Editor_addCommand(me, "Edit", "Erase text", 0, simple<eraseText>);
    (void)Editor_addCommand(me, "Edit", "Erase", hidden, simple<eraseText>);
    (void)Editor_addCommand(me, "Edit", "-- encoding --", 0, nullptr);
    (void)Editor_addCommand(me, "Edit", "Genericize entire TextGrid", 0, simple<genericize>);
    (void)Editor_addCommand(me, "Edit", "Genericize", hidden, simple<genericize>);
    (void)Editor_addCommand(me, "Edit", "Nativize entire TextGrid", 0, simple<nativize>);
    (void)Editor_addCommand(me, "Edit", "Nativize", hidden, simple<nativize>);
    (void)Editor_addCommand(me, "Edit", "-- search --", 0, nullptr);
    (void)Editor_addCommand(me, "Edit", "Find...", 'F', menu_find);
    (void)Editor_addCommand(me, "Edit", "Find again", 'G', simple<findAgain>);
}

/// Select and Query: the zero crossings of the sound and the selected interval.
void addSelectAndQueryItems(TextGridEditor *me) {
    if (me->wave.sound) {
        (void)Editor_addCommand(me, "Select", "-- move to zero --", 0, nullptr);
        (void)Editor_addCommand(me, "Select", "Move start of selection to nearest zero crossing", ',',
                                simple<moveToZeroCrossing<0>>);
        (void)Editor_addCommand(me, "Select", "Move begin of selection to nearest zero crossing", hidden,
                                simple<moveToZeroCrossing<0>>);
        (void)Editor_addCommand(me, "Select", "Move cursor to nearest zero crossing", '0',
                                simple<moveToZeroCrossing<1>>);
        (void)Editor_addCommand(me, "Select", "Move end of selection to nearest zero crossing", '.',
                                simple<moveToZeroCrossing<2>>);
    }

    (void)Editor_addCommand(me, "Query", "-- query interval --", 0, nullptr);
    (void)Editor_addCommand(me, "Query", "Get starting point of interval", 0, simple<getStartingPoint>);
    (void)Editor_addCommand(me, "Query", "Get end point of interval", 0, simple<getEndPoint>);
    (void)Editor_addCommand(me, "Query", "Get label of interval", 0, simple<getLabel>);
}

/// The Interval and Boundary menus: inserting intervals and boundaries on a tier, removing a mark.
void addMarkMenus(TextGridEditor *me) {
    EditorMenu *interval = Editor_addMenu(me, "Interval", 0);
    static constexpr EditorCommandCallback addIntervals[] = {
        simple<insertOnTier<1, true>>, simple<insertOnTier<2, true>>, simple<insertOnTier<3, true>>,
        simple<insertOnTier<4, true>>, simple<insertOnTier<5, true>>, simple<insertOnTier<6, true>>,
        simple<insertOnTier<7, true>>, simple<insertOnTier<8, true>>};
    for (int i = 1; i <= 8; i++)
        EditorMenu_addCommand(interval, "Add interval on tier " + std::to_string(i), '0' + i, addIntervals[i - 1]);

    EditorMenu *boundary = Editor_addMenu(me, "Boundary", 0);
    if (me->wave.sound)
        EditorMenu_addCommand(boundary, "Move to nearest zero crossing", 0, simple<moveToZero>);
    EditorMenu_addCommand(boundary, "-- insert boundary --", 0, nullptr);
    EditorMenu_addCommand(boundary, "Add on selected tier", GuiMenu_ENTER, simple<insertOnTier<0, false>>);
    static constexpr EditorCommandCallback addBoundaries[] = {
        simple<insertOnTier<1, false>>, simple<insertOnTier<2, false>>, simple<insertOnTier<3, false>>,
        simple<insertOnTier<4, false>>, simple<insertOnTier<5, false>>, simple<insertOnTier<6, false>>,
        simple<insertOnTier<7, false>>, simple<insertOnTier<8, false>>};
    for (int i = 1; i <= 8; i++)
        EditorMenu_addCommand(boundary, "Add on tier " + std::to_string(i),
                              GuiMenu_command | uint32_t(GuiMenu_F1 + i - 1), addBoundaries[i - 1]);
    EditorMenu_addCommand(boundary, "Add on all tiers", GuiMenu_command | uint32_t(GuiMenu_F1 + 8),
                          simple<insertOnAllTiers>);
    EditorMenu_addCommand(boundary, "-- remove mark --", 0, nullptr);
    EditorMenu_addCommand(boundary, "Remove", GuiMenu_option | uint32_t(GuiMenu_BACKSPACE),
                          simple<removeBoundaryOrPoint>);
}

/// The Tier menu: publishing, adding, renaming and removing tiers.
void addTierMenu(TextGridEditor *me) {
    EditorMenu *tier = Editor_addMenu(me, "Tier", 0);
    EditorMenu_addCommand(tier, "Copy tier to list of objects", 0, simple<publishTier>);
    EditorMenu_addCommand(tier, "-- add tier --", 0, nullptr);
    EditorMenu_addCommand(tier, "Add interval tier...", 0, menu_addTier<0>);
    EditorMenu_addCommand(tier, "Add point tier...", 0, menu_addTier<1>);
    EditorMenu_addCommand(tier, "Duplicate tier...", 0, menu_addTier<2>);
    EditorMenu_addCommand(tier, "Rename tier...", 0, menu_renameTier);
    EditorMenu_addCommand(tier, "-- remove tier --", 0, nullptr);
    EditorMenu_addCommand(tier, "Remove all text from tier", 0, simple<removeAllText>);
    EditorMenu_addCommand(tier, "Remove entire tier", 0, simple<removeTier>);
}

/// The Spell menu, for an editor with a spelling checker.
void addSpellMenu(TextGridEditor *me) {
    EditorMenu *spell = Editor_addMenu(me, "Spell", 0);
    // Ctrl-N stays with "Zoom to selection".
    EditorMenu_addCommand(spell, "Check spelling in tier", 0, simple<checkSpellingInTier>);
    EditorMenu_addCommand(spell, "Check spelling in interval", 0, simple<checkSpellingInInterval>);
    EditorMenu_addCommand(spell, "-- edit lexicon --", 0, nullptr);
    EditorMenu_addCommand(spell, "Add selected word to user dictionary", 0, simple<addToUserDictionary>);
}

void addHelpItems(TextGridEditor *me) {
    (void)Editor_addCommand(me, "Help", "TextGridEditor help", '?', Editor_helpCommand<textGridEditorPage>);
    (void)Editor_addCommand(me, "Help", "About special symbols", 0, Editor_helpCommand<specialSymbolsPage>);
    (void)Editor_addCommand(me, "Help", "Phonetic symbols", 0, Editor_helpCommand<phoneticSymbolsPage>);
    (void)Editor_addCommand(me, "Help", "About text styles", 0, Editor_helpCommand<textStylesPage>);
}

}  // namespace

void TextGridEditor::buildMenus() {
    FunctionEditor::buildMenus();
    addFileItems(this);
    addEditItems(this);
    addSelectAndQueryItems(this);
    addMarkMenus(this);
    addTierMenu(this);
    if (spellingChecker)
        addSpellMenu(this);
    if (wave.present())
        analyses.menus();
    addHelpItems(this);
}

void TextGridEditor::viewMenuItems() {
    const bool soundPresent = wave.present();
    if (soundPresent) {
        wave.viewMenuItems();
        analyses.viewMenuItems();
    }
    (void)Editor_addCommand(this, "View", "Select previous tier", GuiMenu_option | uint32_t(GuiMenu_UP_ARROW),
                            simple<stepTier<false>>);
    (void)Editor_addCommand(this, "View", "Select next tier", GuiMenu_option | uint32_t(GuiMenu_DOWN_ARROW),
                            simple<stepTier<true>>);
    (void)Editor_addCommand(this, "View", "Select previous interval", GuiMenu_option | uint32_t(GuiMenu_LEFT_ARROW),
                            simple<stepInterval<true, false>>);
    (void)Editor_addCommand(this, "View", "Select next interval", GuiMenu_option | uint32_t(GuiMenu_RIGHT_ARROW),
                            simple<stepInterval<false, false>>);
    (void)Editor_addCommand(this, "View", "Extend-select left",
                            GuiMenu_shift | GuiMenu_option | uint32_t(GuiMenu_LEFT_ARROW),
                            simple<stepInterval<true, true>>);
    (void)Editor_addCommand(this, "View", "Extend-select right",
                            GuiMenu_shift | GuiMenu_option | uint32_t(GuiMenu_RIGHT_ARROW),
                            simple<stepInterval<false, true>>);
    (void)Editor_addCommand(this, "View", "-- select interval --", 0, nullptr);
    if (soundPresent)
        analyses.logMenuItems();
}
