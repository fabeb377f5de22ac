// The menus of the TextGrid editor: extracting and writing, the text field, finding, moving to zero crossings,
// interval queries, boundaries and points, tiers, and stepping through tiers and intervals.

#include "annotation/strings/SpellingChecker.h"
#include "annotation/textgrid/TextGridEditing.h"
#include "editors/FunctionEditorInternal.h"
#include "editors/TextGridEditor.h"
#include "gui/EditorRows.h"
#include "gui/GuiMenu.h"
#include "gui/GuiText.h"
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

using namespace commands;
using Me = TextGridEditor;

/// After a change of the grid: the text field, a redraw and the other editors.
void changed(Me &me) {
    // The caller has finished its edit by now, selectedTier included: removeTier and addTier set
    // the new selected tier before they come here, so that the field, the redraw and the other
    // editors see a number that fits the grid.
    me.updateText();
    FunctionEditor_redraw(&me);
    Editor_broadcastChange(&me);
}

long numberOfTiers(const Me &me) {
    return me.grid().numberOfTiers();
}

// Extracting and writing.

bool publishSelection(Me &me, bool preserveTimes) {
    // The negated comparison refuses an empty selection, and also one with a NaN end, which
    // `selectionEnd <= selectionStart` would let through.
    if (!(me.selectionEnd > me.selectionStart))
        return Melder_error("No selection.");
    // A long sound takes precedence over a sound in memory; with neither, `part` stays empty and
    // is dealt with below.
    Owned<Sound> part =
        me.wave.longSound ? LongSound_extractPart(*me.wave.longSound, me.selectionStart, me.selectionEnd, preserveTimes)
        : me.wave.sound   ? Sound_extractPart(*me.wave.sound, me.selectionStart, me.selectionEnd,
                                              Sound_WINDOW::rectangular, 1.0, preserveTimes)
                          : Owned<Sound>();
    // An empty part has two causes. Either the extraction failed and has already left its error,
    // which is passed on as false, or there was nothing to extract from, for which the message is
    // made here.
    if (!part)
        return Melder_hasError() ? false : Melder_error("No sound.");
    Editor_publish(&me, std::move(part));
    return true;
}
bool extractPreserveTimes(Me &me) {
    return publishSelection(me, true);
}
bool extractFromZero(Me &me) {
    return publishSelection(me, false);
}

// An absent name and an empty one count alike: both give the fallback.
std::string nameOr(const OptionalText &name, const char *fallback) {
    return name && !name->empty() ? *name : fallback;
}

std::string proposedName(const Me &me) {
    return nameOr(me.data->name, "untitled") + ".TextGrid";
}

bool writeTextGrid(Me &me, const MelderFile &file) {
    return Data_writeToTextFile(*me.data, file);
}

// One kind of sound file: `code` is what LongSound_writePartToAudioFile16 is told to write,
// `title` heads the save dialog, and `extension` is appended to the proposed file name.
struct SoundFileType {
    int code;
    const char *title, *extension;
};
// The order counts, not the codes: makeLongSoundFileRows pairs row i with titles[i] and with
// writeItems[i] of the editor, so a row that is added or moved here needs the same change there.
constexpr SoundFileType soundFileTypes[] = {{3, "Write selection to WAV file", ".wav"},
                                            {1, "Write selection to AIFF file", ".aiff"},
                                            {2, "Write selection to AIFC file", ".aifc"},
                                            {4, "Write selection to NeXT/Sun file", ".au"},
                                            {5, "Write selection to NIST file", ".nist"}};

/// Whether the target is the long sound's own file, which writing would empty before it is read.
bool isSameFile(const MelderFile &a, const MelderFile &b) {
    // Equal paths settle the matter without a look at the disk; `equivalent` then catches another
    // spelling of the path or a link to the same file. The overload with an error code does not
    // throw but gives false when it fails, so a target that does not exist yet counts as a
    // different file.
    std::error_code error;
    return a.path == b.path || std::filesystem::equivalent(a.path, b.path, error);
}

/// Writes the long sound's selection to a sound file of `type`, never to the file that the long sound reads.
auto writeSelection(const SoundFileType &type) {
    // The lambda keeps a reference to `type` after this function has returned, so `type` must live
    // as long as the menu rows do. The elements of soundFileTypes qualify, since they have static
    // storage; a local SoundFileType would not.
    return [&type](Me &me, const MelderFile &file) -> bool {
        // This check comes first because the ones below read the long sound.
        if (!me.wave.longSound)
            return Melder_error("No long sound.");
        if (me.selectionStart >= me.selectionEnd)
            return Melder_error("No samples selected.");
        if (isSameFile(file, me.wave.longSound->file))
            return Melder_error("Cannot write the selection into the sound file that is open in this editor.");
        return LongSound_writePartToAudioFile16(*me.wave.longSound, type.code, me.selectionStart, me.selectionEnd,
                                                file);
    };
}

/// The command that writes the long sound's selection as a file of `type`: its save dialog, titled after the type,
/// proposes the long sound's name with the type's extension.
auto writeSelectionFile(const SoundFileType &type) {
    return saveFile(
        type.title,
        [&type](Me &me) {
            // A long sound named "talk" proposes "talk.wav" for the first type. Without a long
            // sound a name is still proposed, and it is writeSelection that refuses.
            return nameOr(me.wave.longSound ? me.wave.longSound->name : OptionalText(), "untitled") + type.extension;
        },
        writeSelection(type));
}

// The text field.

bool cutText(Me &me) {
    // The comma operator makes the command succeed whether or not there is a text field; without
    // one, && stops before the call. The next three commands work in the same way.
    return me.text && GuiText_cut(me.text), true;
}
bool copyText(Me &me) {
    return me.text && GuiText_copy(me.text), true;
}
bool pasteText(Me &me) {
    return me.text && GuiText_paste(me.text), true;
}
bool eraseText(Me &me) {
    return me.text && GuiText_erase(me.text), true;
}

bool genericize(Me &me) {
    // The state for undo is taken before the conversion, as it must hold the texts as they were.
    // The whole grid is converted, so no tier has to be selected.
    Editor_rememberForUndo(&me, "Genericize");
    TextGrid_genericize(me.grid());
    changed(me);
    return true;
}
bool nativize(Me &me) {
    Editor_rememberForUndo(&me, "Nativize");
    TextGrid_nativize(me.grid());
    changed(me);
    return true;
}

// Finding.

bool findInTier(Me &me) {
    if (!TextGridEditor_checkTierSelection(&me, "find a text"))
        return false;
    // findString must be set here. findAgain, through which the searches come, returns early when
    // it is absent or empty.
    const std::string &wanted = *me.findString;
    const TextGrid &tg = me.grid();
    // Makes the found interval or point the selection, scrolls to it, and selects the match in the
    // field. The position is counted in `where`, the text of that interval or point, so it fits
    // the field only when the field shows that same text by then.
    auto show = [&](const std::string &where, double start, double end) {
        me.selectionStart = start, me.selectionEnd = end;
        FunctionEditor_scrollToView(&me, start);
        if (me.text) {
            const long position = static_cast<long>(where.find(wanted));
            GuiText_setSelection(me.text, position, position + static_cast<long>(wanted.size()));
        }
    };
    if (const IntervalTier *tier = tg.intervalTier(me.selectedTier)) {
        // The interval at the start of the selection is left out, as findAgain has already looked
        // in the field. With interval 4 of 9 selected, 5 to 9 are tried, without wrapping round to
        // 1. A time outside the tier gives index 0, so the search then starts at interval 1.
        const long from = IntervalTier_getIntervalAtTime(*tier, me.selectionStart) + 1;
        for (long j = std::max(from, 1L); j <= tier->numberOfIntervals(); j++) {
            const TextInterval &interval = tier->interval(j);
            if (interval.text && interval.text->find(wanted) != std::string::npos) {
                const std::string found = *interval.text;
                return show(found, interval.xmin, interval.xmax), true;
            }
        }
    } else if (const TextTier *tier = tg.textTier(me.selectedTier)) {
        // The same search for points: it starts at the one after the low index of the selection
        // start. A point that matches becomes a selection of zero length, with both ends at its
        // time.
        for (long k = AnyTier_timeToLowIndex(*tier, me.selectionStart) + 1; k <= tier->points.size(); k++) {
            const TextPoint &point = tier->point(k);
            if (point.mark && point.mark->find(wanted) != std::string::npos) {
                const std::string found = *point.mark;
                return show(found, point.time, point.time), true;
            }
        }
    }
    // A search without a result beeps but still counts as a command that was carried out; false is
    // kept for the missing tier selection.
    Melder_beep();
    return true;
}

bool findAgain(Me &me) {
    // An empty string would match at any position, so it is treated like a search that was never
    // started.
    if (!me.findString || me.findString->empty())
        return true;
    if (me.text) {
        const std::string field = GuiText_getString(me.text);
        long left = 0, right = 0;
        // The field is searched from the end of its selection, so that repeated commands step
        // through one text before going on to the next interval. Searching "a" in "banana" selects
        // position 1, then 3, then 5; the next search starts at 6, finds nothing, and findInTier
        // takes over.
        const size_t from = GuiText_getSelectionPosition(me.text, &left, &right) ? static_cast<size_t>(right) : 0;
        const size_t position = field.find(*me.findString, std::min(from, field.size()));
        if (position != std::string::npos) {
            GuiText_setSelection(me.text, static_cast<long>(position),
                                 static_cast<long>(position + me.findString->size()));
            return true;
        }
    }
    return findInTier(me);
}

bool find(Me &me, const std::string &wanted) {
    // The text is kept in the editor, so that "Find again" can repeat the search without the
    // dialog.
    me.findString = wanted;
    return findAgain(me);
}

// Zero crossings of the sound.

enum class SelectionPart { start, cursor, end };

// One body for three commands. For the start or the end, only that end moves, and the two are
// swapped if it passes the other; for the cursor, the selection shrinks to the crossing nearest
// its middle. With a selection of 0.500 to 0.501 and a crossing at 0.503 nearest the start, the
// start becomes 0.503 and the swap leaves 0.501 to 0.503. Only the selection changes, not the
// grid, so there is no undo step and no broadcast.
template <SelectionPart which>
bool moveToZeroCrossing(Me &me) {
    if (!me.wave.sound)
        return true;
    const double position = which == SelectionPart::start ? me.selectionStart
                            : which == SelectionPart::end ? me.selectionEnd
                                                          : 0.5 * (me.selectionStart + me.selectionEnd);
    const double z = Sound_getNearestZeroCrossing(*me.wave.sound, position);
    // Without a crossing to go to, the selection stays as it was, and this is not an error.
    if (!std::isfinite(z))
        return true;
    if (which == SelectionPart::start) {
        me.selectionStart = z;
        if (z > me.selectionEnd)
            std::swap(me.selectionStart, me.selectionEnd);
    } else if (which == SelectionPart::end) {
        me.selectionEnd = z;
        if (me.selectionStart > z)
            std::swap(me.selectionStart, me.selectionEnd);
    } else {
        me.selectionStart = me.selectionEnd = z;
    }
    FunctionEditor_marksChanged(&me);
    return true;
}

// Moves the boundary or point at selectionStart in the selected tier, and the selection with it.
// Unlike moveToZeroCrossing this changes the grid. The undo state is therefore saved, but only
// after the checks, so that a refused move leaves no undo step.
bool moveToZero(Me &me) {
    if (!TextGridEditor_checkTierSelection(&me, "move a point or boundary"))
        return false;
    if (!me.wave.sound)
        return true;
    TextGrid &tg = me.grid();
    if (IntervalTier *tier = tg.intervalTier(me.selectedTier)) {
        // Boundary b is the start of interval b, and so lies between intervals b - 1 and b; 0
        // means that there is no boundary at this time.
        const long b = IntervalTier_findBoundary(*tier, me.selectionStart);
        if (b == 0)
            return Melder_error("To move a boundary, first click on it.");
        const double z = Sound_getNearestZeroCrossing(*me.wave.sound, tier->interval(b).xmin);
        if (!std::isfinite(z))
            return true;
        // The crossing must lie strictly between the neighbouring boundaries, or one of the two
        // intervals would get no length or a negative one. For intervals 0.8 to 1.0 and 1.0 to
        // 1.3, a crossing at 0.9 is accepted and one at 1.3 is refused.
        if (z <= tier->interval(b - 1).xmin || z >= tier->interval(b).xmax) {
            Melder_beep();
            return false;
        }
        Editor_rememberForUndo(&me, "Move boundary to zero crossing");
        me.selectionStart = me.selectionEnd = z;
        // Both intervals get the very same value: the end of one must equal the start of the next,
        // without a gap or an overlap.
        tier->interval(b - 1).xmax = z;
        tier->interval(b).xmin = z;
    } else if (TextTier *points = tg.textTier(me.selectedTier)) {
        const long k = AnyTier_hasPoint(*points, me.selectionStart);
        if (k == 0)
            return Melder_error("To move a point, first click on it.");
        const double z = Sound_getNearestZeroCrossing(*me.wave.sound, points->point(k).time);
        if (!std::isfinite(z))
            return true;
        // A point that is already on the crossing needs no change and no undo step. This test must
        // also come before the next one, where AnyTier_hasPoint would otherwise find the point
        // itself and refuse the move.
        if (z != points->point(k).time) {
            // A point moved in place could pass or land on a neighbour: it is taken out and put back instead.
            if (AnyTier_hasPoint(*points, z)) {
                Melder_beep();
                return false;
            }
            Editor_rememberForUndo(&me, "Move point to zero crossing");
            // The mark is copied first, because the point that holds it is about to be removed.
            const OptionalText mark = points->point(k).mark;
            AnyTier_removePoint(*points, k);
            TextTier_addPoint(*points, z, mark);
        }
        me.selectionStart = me.selectionEnd = z;
    }
    FunctionEditor_marksChanged(&me);
    Editor_broadcastChange(&me);
    return true;
}

// Interval queries.

const TextInterval *queriedInterval(Me &me, const char *action, bool &ok) {
    // A null result has two meanings, which `ok` tells apart. When it is false, an error has been
    // given: no tier is selected, or it is not an interval tier. When it is true, the selection
    // merely starts outside the tier's intervals, and the callers answer with an undefined time or
    // an empty label.
    ok = false;
    if (!TextGridEditor_checkTierSelection(&me, action))
        return nullptr;
    const IntervalTier *tier = me.grid().intervalTier(me.selectedTier);
    if (!tier)
        return Melder_error("The selected tier is not an interval tier."), nullptr;
    ok = true;
    const long j = IntervalTier_getIntervalAtTime(*tier, me.selectionStart);
    return j ? &tier->interval(j) : nullptr;
}
bool getStartingPoint(Me &me) {
    bool ok;
    const TextInterval *interval = queriedInterval(me, "query the starting point of an interval", ok);
    if (ok)
        Melder_informationReal(interval ? interval->xmin : NUMundefined, "seconds");
    return ok;
}
bool getEndPoint(Me &me) {
    bool ok;
    const TextInterval *interval = queriedInterval(me, "query the end point of an interval", ok);
    if (ok)
        Melder_informationReal(interval ? interval->xmax : NUMundefined, "seconds");
    return ok;
}
bool getLabel(Me &me) {
    bool ok;
    const TextInterval *interval = queriedInterval(me, "query the label of an interval", ok);
    // An interval without a text and the absence of an interval both give an empty answer.
    if (ok)
        Melder_information("{}", interval && interval->text ? interval->text->c_str() : "");
    return ok;
}

// Boundaries and points.

void insertOnSelectedTier(Me &me) {
    // selectedTier needs no check here: for a number outside the grid,
    // TextGridEditor_insertBoundaryOrPoint returns false and nothing changes.
    TextGridEditor_insertOnTier(&me, me.selectedTier, false);
}
bool insertOnAllTiers(Me &me) {
    // TextGridEditor_insertOnTier selects each tier on which it succeeds, so the selected tier is
    // saved and put back at the end. A tier that already has a mark at that time gives its own
    // message, and the loop goes on with the others.
    const long saved = me.selectedTier;
    for (long i = 1; i <= numberOfTiers(me); i++)
        TextGridEditor_insertOnTier(&me, i, false);
    me.selectedTier = saved;
    return true;
}

// The mark is looked up at selectionStart, which is where a click near a mark puts the cursor;
// hence the errors that ask for a click first. The undo state is saved only once the mark is
// found.
bool removeBoundaryOrPoint(Me &me) {
    if (!TextGridEditor_checkTierSelection(&me, "remove a point or boundary"))
        return false;
    TextGrid &tg = me.grid();
    if (IntervalTier *tier = tg.intervalTier(me.selectedTier)) {
        const long b = IntervalTier_findBoundary(*tier, me.selectionStart);
        if (b == 0)
            return Melder_error("To remove a boundary, first click on it.");
        Editor_rememberForUndo(&me, "Remove boundary");
        IntervalTier_removeBoundary(*tier, b);
    } else if (TextTier *points = tg.textTier(me.selectedTier)) {
        const long k = AnyTier_hasPoint(*points, me.selectionStart);
        if (k == 0)
            return Melder_error("To remove a point, first click on it.");
        Editor_rememberForUndo(&me, "Remove point");
        AnyTier_removePoint(*points, k);
    }
    changed(me);
    return true;
}

// Tiers.

bool publishTier(Me &me) {
    if (!TextGridEditor_checkTierSelection(&me, "publish a tier"))
        return false;
    // Without a callback there is nobody to receive the tier, so no copy is made.
    if (!me.publishCallback)
        return true;
    const Function &tier = me.grid().tier(me.selectedTier);
    // What is handed over is a copy that the receiver owns; the grid keeps its own tier.
    Owned<Data> copy = Data_copy(tier);
    if (!copy)
        return false;
    Thing_setName(*copy, tier.name);
    Editor_publish(&me, std::move(copy));
    return true;
}

bool removeAllText(Me &me) {
    if (!TextGridEditor_checkTierSelection(&me, "remove all text from a tier"))
        return false;
    Editor_rememberForUndo(&me, "Remove text from tier");
    if (IntervalTier *tier = me.grid().intervalTier(me.selectedTier))
        IntervalTier_removeText(*tier);
    else if (TextTier *points = me.grid().textTier(me.selectedTier))
        TextTier_removeText(*points);
    changed(me);
    return true;
}

bool removeTier(Me &me) {
    // A grid keeps at least one tier. This is tested before the tier selection, so a grid with a
    // single tier gives this message even when no tier is selected.
    if (numberOfTiers(me) <= 1)
        return Melder_error("Sorry, I refuse to remove the last tier.");
    if (!TextGridEditor_checkTierSelection(&me, "remove a tier"))
        return false;
    Editor_rememberForUndo(&me, "Remove tier");
    Collection_removeItem(me.grid().tiers, me.selectedTier);
    // The old number may be too high now: after removing tier 3 of 3 there are only two. Tier 1
    // exists, since there were at least two tiers before, and it has to be set before changed()
    // uses it.
    me.selectedTier = 1;
    changed(me);
    return true;
}

// What addTier makes, chosen at compile time: an empty tier of one of the two kinds, or a copy of
// the selected tier.
enum class NewTier { intervals, points, copy };

/// "Add interval tier...", "Add point tier...", "Duplicate tier...": a tier at a position, with a name.
template <NewTier kind>
bool addTier(Me &me, long position, const std::string &name) {
    TextGrid &tg = me.grid();
    Owned<Function> tier;
    if (kind == NewTier::intervals) {
        // A new tier spans the whole time domain of the grid.
        tier = IntervalTier_create(tg.xmin, tg.xmax);
    } else if (kind == NewTier::points) {
        tier = TextTier_create(tg.xmin, tg.xmax);
    } else {
        // Only duplicating needs a selected tier, as the source of the copy.
        if (!TextGridEditor_checkTierSelection(&me, "duplicate a tier"))
            return false;
        tier = Thing_cast<Function>(Data_copy(tg.tier(me.selectedTier)));
    }
    if (!tier)
        return false;
    // In a grid of 3 tiers the positions 1 to 4 are possible, 4 being below all others; a 9 typed
    // in the dialog becomes 4. The clamped value also serves as selectedTier below, so the new
    // tier is the one that ends up selected.
    position = std::clamp(position, 1L, tg.numberOfTiers() + 1);
    Thing_setName(*tier, name);
    // The undo state is saved only when the tier exists, so a failed creation or copy leaves no
    // undo step. It must be saved before the tier goes into the grid, which takes over its
    // ownership.
    Editor_rememberForUndo(&me, kind == NewTier::intervals ? "Add interval tier"
                                : kind == NewTier::points  ? "Add point tier"
                                                           : "Duplicate tier");
    Ordered_addItemPos(tg.tiers, std::move(tier), position);
    me.selectedTier = position;
    changed(me);
    return true;
}

/// The position of a new tier, which the dialog proposes below the others: "3 (= at bottom)".
Field<long> positionAtBottom() {
    // The text given here is only the initial one: as soon as a position is proposed, `write`
    // replaces it. The number itself comes from belowTheTiers, through the prefill of the dialogs
    // that use this field.
    Field<long> field = natural("Position", "1 (= at top)");
    field.write = [](UiField &f, const long &position) {
        UiField_setString(f, std::to_string(position) + " (= at bottom)");
    };
    return field;
}

/// What a new tier's dialog shows: the bottom, and no name.
std::tuple<long, std::string> belowTheTiers(Me &me) {
    return {numberOfTiers(me) + 1, std::string()};
}

/// What the duplicating dialog shows: below the selected tier, and its name; without a selected tier, what it showed.
std::tuple<std::optional<long>, std::optional<std::string>> belowTheSelectedTier(Me &me) {
    if (me.selectedTier < 1 || me.selectedTier > numberOfTiers(me))
        return {};
    // With the last tier selected this proposes one more than the number of tiers, which addTier
    // accepts as the position at the bottom.
    return {me.selectedTier + 1, nameOr(me.grid().tier(me.selectedTier).name, "")};
}

/// What the renaming dialog shows: the selected tier's name; without a selected tier it does not open.
std::optional<std::tuple<std::string>> selectedTierName(Me &me) {
    if (!TextGridEditor_checkTierSelection(&me, "rename a tier"))
        return std::nullopt;
    return std::tuple(nameOr(me.grid().tier(me.selectedTier).name, ""));
}

bool renameTier(Me &me, const std::string &name) {
    // The check is repeated although selectedTierName made it: that was when the dialog was filled
    // in, and the tier is looked up anew here.
    if (!TextGridEditor_checkTierSelection(&me, "rename a tier"))
        return false;
    Editor_rememberForUndo(&me, "Rename tier");
    Thing_setName(me.grid().tier(me.selectedTier), name);
    // No text of an interval or point has changed, so the text field is not refreshed as changed()
    // would do.
    FunctionEditor_redraw(&me);
    Editor_broadcastChange(&me);
    return true;
}

// Stepping through tiers and intervals.

template <bool next>
bool stepTier(Me &me) {
    const long n = numberOfTiers(me);
    if (n < 2)
        return true;
    // The step wraps round: with 3 tiers, "next" goes 1, 2, 3, 1 and "previous" goes 3, 2, 1, 3. A
    // selectedTier outside the grid counts as standing beyond the end, so "next" takes the first
    // tier and "previous" the last.
    if (next)
        me.selectedTier = me.selectedTier >= n || me.selectedTier < 1 ? 1 : me.selectedTier + 1;
    else
        me.selectedTier = me.selectedTier <= 1 || me.selectedTier > n ? n : me.selectedTier - 1;
    // The selection becomes the stretch that the new tier has around the old start of the
    // selection.
    TextGridEditor_boundsAroundTime(&me, me.selectedTier, me.selectionStart, me.selectionStart, me.selectionEnd);
    FunctionEditor_marksChanged(&me);
    return true;
}

// Without `extend`, the selection moves to the neighbouring interval or point; with it, one end of
// the selection moves over an interval. A point tier ignores `extend`, as its selection is a
// single time. Having no selected tier is not an error here: the command then does nothing.
template <bool backward, bool extend>
bool stepInterval(Me &me) {
    if (me.selectedTier < 1 || me.selectedTier > numberOfTiers(me))
        return true;
    const TextGrid &tg = me.grid();
    if (const IntervalTier *tier = tg.intervalTier(me.selectedTier)) {
        const long m = tier->numberOfIntervals();
        if (m < 2)
            return true;
        // A selection outside the tier (a narrower tier, or a group that widened the domain) counts from its ends.
        long j = IntervalTier_getIntervalAtTime(*tier, me.selectionStart);
        if (j == 0)
            j = me.selectionStart < tier->xmin ? 1 : m;
        long index;
        if (!extend) {
            // A plain step wraps round: in a tier of 5 intervals, "next" goes from 5 to 1 and
            // "previous" from 1 to 5. Extending, below, does not wrap.
            index = backward ? (j == 1 ? m : j - 1) : (j == m ? 1 : j + 1);
            me.selectionStart = tier->interval(index).xmin, me.selectionEnd = tier->interval(index).xmax;
        } else {
            long r = IntervalTier_getIntervalAtTime(*tier, me.selectionEnd);
            if (r == 0)
                r = me.selectionEnd < tier->xmin ? 1 : m;
            // A selection that ends exactly at the end of interval r includes that interval, so r
            // moves on. From here on r is the first interval that is not wholly selected, which is
            // m + 1 when the selection reaches the end of the tier.
            if (me.selectionEnd == tier->interval(r).xmax)
                r++;
            index = j;
            if (backward) {
                // To the left, a selection of several intervals first loses its last one; a single
                // interval gains the one before it. With intervals 2 to 4 selected, j is 2 and r
                // is 5: the end moves to the start of 4, leaving 2 and 3. The next command leaves
                // only 2, and the one after that adds 1.
                if (r > j + 1 && r <= m + 1)
                    me.selectionEnd = tier->interval(r - 1).xmin;
                else if (j > 1)
                    me.selectionStart = tier->interval(j - 1).xmin;
            } else if (r <= m) {
                // To the right, the interval after the selection is added whole; at the end of the
                // tier r is m + 1 and nothing happens.
                me.selectionEnd = tier->interval(r).xmax;
            }
        }
        // For the last interval the view goes to its start and for the first one to its end, which
        // is the side where the neighbours are; elsewhere it goes to the middle of the selection.
        FunctionEditor_scrollToView(&me, index == m   ? me.selectionStart
                                         : index == 1 ? me.selectionEnd
                                                      : 0.5 * (me.selectionStart + me.selectionEnd));
    } else if (const TextTier *points = tg.textTier(me.selectedTier)) {
        const long m = points->points.size();
        if (m < 2)
            return true;
        const long h = AnyTier_timeToHighIndex(*points, me.selectionStart);
        // From a point, the step goes to its neighbour; from between points, to the point that follows.
        const bool onPoint = h >= 1 && h <= m && points->point(h).time == me.selectionStart;
        // With points at 1.0, 2.0 and 3.0 and the cursor at 1.5, h is 2: forward goes to 2.0 and
        // backward to 1.0. With the cursor on 2.0, h is also 2, but forward now has to go on to
        // 3.0, or the step would stay where it is. From 3.0 forward wraps to 1.0, and from 1.0
        // backward wraps to 3.0.
        long k;
        if (backward)
            k = h <= 1 ? m : h - 1;
        else if (!onPoint && h <= m)
            k = h;
        else
            k = h >= m ? 1 : h + 1;
        k = std::clamp(k, 1L, m);
        me.selectionStart = me.selectionEnd = points->point(k).time;
        FunctionEditor_scrollToView(&me, me.selectionStart);
    }
    return true;
}

// The spelling check.

SpellingChecker &checkerOf(Me &me) {
    // The cast is not checked at run time: spellingChecker must be set and must be a
    // SpellingChecker. The Spell commands, which come here, are installed by buildMenus only for
    // an editor that has one.
    return static_cast<SpellingChecker &>(*me.spellingChecker);
}

/// Selects the word at `position` in the text field.
void selectWord(Me &me, long position, const std::string &word) {
    if (me.text)
        GuiText_setSelection(me.text, position, position + static_cast<long>(word.size()));
}

/// From the interval or point after the selected one on, the first text with a word that the checker refuses.
bool findNextMisspelling(Me &me) {
    if (!TextGridEditor_checkTierSelection(&me, "check spelling"))
        return false;
    const SpellingChecker &checker = checkerOf(me);
    const TextGrid &tg = me.grid();
    auto show = [&](double start, double end, long position, const std::string &word) {
        me.selectionStart = start, me.selectionEnd = end;
        FunctionEditor_scrollToView(&me, start);
        selectWord(me, position, word);
    };
    if (const IntervalTier *tier = tg.intervalTier(me.selectedTier)) {
        // The search starts after the interval at the selection start, or at interval 1 when that
        // time lies outside the tier, and does not wrap round.
        for (long j = IntervalTier_getIntervalAtTime(*tier, me.selectionStart) + 1; j <= tier->numberOfIntervals();
             j++) {
            const TextInterval &interval = tier->interval(j);
            // `position` goes into the checker as the place to start, 0 for each new text, and
            // comes back as the place of the refused word, which show() then selects in the field.
            long position = 0;
            if (!interval.text)
                continue;
            if (std::optional<std::string> word =
                    SpellingChecker_findNextDisallowedWord(checker, *interval.text, position))
                return show(interval.xmin, interval.xmax, position, *word), true;
        }
    } else if (const TextTier *points = tg.textTier(me.selectedTier)) {
        for (long k = AnyTier_timeToLowIndex(*points, me.selectionStart) + 1; k <= points->points.size(); k++) {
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
bool findMisspellingInField(Me &me) {
    if (!me.text)
        return false;
    const std::string field = GuiText_getString(me.text);
    long left = 0, right = 0;
    // Starting at the end of the field's selection passes over the word that the previous check
    // selected; otherwise the same word would be found again.
    long position = GuiText_getSelectionPosition(me.text, &left, &right) ? right : 0;
    if (std::optional<std::string> word = SpellingChecker_findNextDisallowedWord(checkerOf(me), field, position)) {
        selectWord(me, position, *word);
        return true;
    }
    return false;
}

bool checkSpellingInTier(Me &me) {
    // Because || stops at the first success, the search moves on to later intervals only when the
    // rest of the field has no refused word.
    return findMisspellingInField(me) || findNextMisspelling(me);
}
bool checkSpellingInInterval(Me &me) {
    (void)findMisspellingInField(me);
    // Finding nothing is a normal outcome here: no beep, no error, and no search beyond the field.
    return true;
}
bool addToUserDictionary(Me &me) {
    std::optional<std::string> word = me.text ? GuiText_getSelection(me.text) : std::nullopt;
    // Without a text field or a selected word there is nothing to add, which is not an error.
    if (!word)
        return true;
    SpellingChecker_addToUserDictionary(checkerOf(me), *word);
    // It is the checker that has changed, not the grid, so the callback gets the checker, and
    // there is no undo step or redraw.
    if (me.dataChangedCallback)
        me.dataChangedCallback(me, me.spellingChecker);
    return true;
}

}  // namespace

// The guard for commands that work on the selected tier; it must pass before the grid is asked for
// that tier. `action` completes the message: "find a text" gives "To find a text, first select a
// tier by clicking anywhere inside it."
bool TextGridEditor_checkTierSelection(const TextGridEditor *me, const char *action) {
    if (me->selectedTier < 1 || me->selectedTier > me->grid().numberOfTiers())
        return Melder_error("To {}, first select a tier by clicking anywhere inside it.", action);
    return true;
}

// Adds a boundary or a point at time t and puts the cursor there; false means that nothing was
// changed. The caller still has to set selectedTier, report the changed marks and broadcast the
// change, as TextGridEditor_insertOnTier and TextGridEditor::click do. With `companion`, an
// interval tier can get a second boundary before t, which makes a new interval that ends at t.
bool TextGridEditor_insertBoundaryOrPoint(TextGridEditor *me, long itier, double t, bool companion) {
    TextGrid &tg = me->grid();
    const long n = tg.numberOfTiers();
    if (itier < 1 || itier > n)
        return false;
    if (IntervalTier *tier = tg.intervalTier(itier)) {
        // A second boundary at the same time would make an interval without length.
        if (IntervalTier_hasTime(*tier, t)) {
            Melder_flushError("Cannot add a boundary at {:f} seconds, because there is already a boundary there.", t);
            return false;
        }
        const long j = IntervalTier_getIntervalAtTime(*tier, t);
        // t lies outside the tier's intervals. This returns before the undo state is saved, as
        // nothing will change.
        if (j == 0)
            return false;
        Editor_rememberForUndo(me, "Add boundary");
        TextInterval &interval = tier->interval(j);
        // Both times are copied now: interval.xmax becomes t below, while the right-hand piece
        // still needs the old end and the companion step the old start.
        const double start = interval.xmin, end = interval.xmax;
        OptionalText rightText = std::string();
        // The text in the field is split only when it is the text of this very interval: while playing, t may lie
        // in another interval than the one the field shows.
        const bool fieldIsThisInterval =
            itier == me->selectedTier && me->text && IntervalTier_getIntervalAtTime(*tier, me->selectionStart) == j;
        if (fieldIsThisInterval) {
            const std::string field = GuiText_getString(me->text);
            // The caret is forced into the range 0 to the length of the field. With "hello" and
            // the caret at 2, the left piece gets "he" and the right piece "llo". When the field
            // is not split, the left piece keeps the whole text and the right piece is empty.
            const size_t caret =
                std::min(static_cast<size_t>(std::max(0L, GuiText_getInsertionPosition(me->text))), field.size());
            rightText = field.substr(caret);
            TextInterval_setText(interval, field.substr(0, caret));
        }
        // The interval is shortened before the new piece is added, so the two do not overlap: 1.0
        // to 2.0 with t at 1.4 becomes 1.0 to 1.4 and 1.4 to 2.0.
        interval.xmax = t;
        IntervalTier_addInterval(*tier, t, end, rightText);
        if (companion && n > 1) {
            // Looks for the latest start that the other tiers have around t. If this tier had one
            // interval from 0 to 10, t is 5 and another tier has an interval from 3 to 7, then
            // `left` becomes 3, and the result is 0 to 3, 3 to 5 and 5 to 10.
            double left = start;
            for (long k = 1; k <= n; k++) {
                if (k == itier)
                    continue;
                double kmin, kmax;
                TextGridEditor_boundsAroundTime(me, k, t, kmin, kmax);
                left = std::max(left, kmin);
            }
            // At `start` there is a boundary already, and at t the new interval would have no
            // length; in both cases the single boundary at t is enough.
            if (left > start && left < t) {
                // The interval is looked up again, now that a piece has been added to the tier.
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
        // A new point starts with an empty mark; the text in the field is not divided, as it is
        // for intervals.
        TextTier_addPoint(*points, t, std::string());
    } else {
        return false;
    }
    me->selectionStart = me->selectionEnd = t;
    return true;
}

void TextGridEditor_insertOnTier(TextGridEditor *me, long tier, bool companion) {
    // While sound is playing, the mark goes where the play cursor is, so that marks can be set
    // while listening; otherwise it goes to the start of the selection.
    const double t = me->playingCursor || me->playingSelection ? me->playCursor : me->selectionStart;
    // A refused insertion leaves the selected tier as it was and tells the other editors nothing.
    if (TextGridEditor_insertBoundaryOrPoint(me, tier, t, companion)) {
        me->selectedTier = tier;
        FunctionEditor_marksChanged(me);
        Editor_broadcastChange(me);
    }
}

namespace {

/// File, with a sound: copying its selection to the list of objects.
EditorRows<Me> makeSoundFileRows() {
    // The greyed rows are headings and do nothing. A scriptOnly row gives a command a second name
    // with the same action; plain "Extract selection" thus starts from time 0. entryIn names the
    // member in which an editor keeps its own menu item, since the rows themselves are shared
    // between editors.
    EditorRows<Me> rows;
    rows.menu("File")
        .add("Copy to list of objects:", greyed(), [](Me &) {})
        .add("Extract sound selection (preserve times)", {}, extractPreserveTimes)
        .entryIn([](Me &me) -> GuiWidget *& { return me.extractPreserveTimesItem; })
        .add("Extract selection (preserve times)", scriptOnly(), extractPreserveTimes)
        .add("Extract sound selection (time from 0)", {}, extractFromZero)
        .entryIn([](Me &me) -> GuiWidget *& { return me.extractTimeFromZeroItem; })
        .add("Extract selection (time from 0)", scriptOnly(), extractFromZero)
        .add("Extract selection", scriptOnly(), extractFromZero)
        .separator("-- write --")
        .add("Copy to disk:", greyed(), [](Me &) {});
    return rows;
}

/// Edit: the text of the selected interval or point, the encoding of the grid, and finding text.
EditorRows<Me> makeEditRows() {
    EditorRows<Me> rows;
    rows.menu("Edit")
        .separator("-- cut copy paste --")
        .add("Cut text", key('X'), cutText)
        .add("Cut", scriptOnly(), cutText)
        .add("Copy text", key('C'), copyText)
        .add("Copy", scriptOnly(), copyText)
        .add("Paste text", key('V'), pasteText)
        .add("Paste", scriptOnly(), pasteText)
        .add("Erase text", {}, eraseText)
        .add("Erase", scriptOnly(), eraseText)
        .separator("-- encoding --")
        .add("Genericize entire TextGrid", {}, genericize)
        .add("Genericize", scriptOnly(), genericize)
        .add("Nativize entire TextGrid", {}, nativize)
        .add("Nativize", scriptOnly(), nativize)
        .separator("-- search --")
        .add("Find...", key('F'), dialog("Find text", noHelp(), label("", "Text:"), text("string", "")), find)
        .add("Find again", key('G'), findAgain);
    return rows;
}

/// Select, with a sound: moving the selection to zero crossings.
EditorRows<Me> makeZeroCrossingRows() {
    EditorRows<Me> rows;
    rows.menu("Select")
        .separator("-- move to zero --")
        .add("Move start of selection to nearest zero crossing", key(','), moveToZeroCrossing<SelectionPart::start>)
        .add("Move begin of selection to nearest zero crossing", scriptOnly(), moveToZeroCrossing<SelectionPart::start>)
        .add("Move cursor to nearest zero crossing", key('0'), moveToZeroCrossing<SelectionPart::cursor>)
        .add("Move end of selection to nearest zero crossing", key('.'), moveToZeroCrossing<SelectionPart::end>);
    return rows;
}

/// Query, and the Interval menu: the selected interval, and inserting intervals on a tier.
EditorRows<Me> makeIntervalRows() {
    EditorRows<Me> rows;
    rows.menu("Query")
        .separator("-- query interval --")
        .add("Get starting point of interval", {}, getStartingPoint)
        .add("Get end point of interval", {}, getEndPoint)
        .add("Get label of interval", {}, getLabel);
    const EditorRows<Me>::Menu interval = rows.menu("Interval");
    // Tier 3 gets the key '3'. The lambda copies `tier`, because the loop is long over when the
    // command runs. The last argument asks for the companion boundary, which sets this menu apart
    // from "Add on tier" in the Boundary menu. For a tier that the grid does not have, the command
    // does nothing.
    for (long tier = 1; tier <= 8; tier++)
        interval.add("Add interval on tier " + std::to_string(tier), key(int('0' + tier)),
                     [tier](Me &me) { TextGridEditor_insertOnTier(&me, tier, true); });
    return rows;
}

/// The Boundary menu, with a sound: moving the selected mark to a zero crossing.
EditorRows<Me> makeBoundaryZeroCrossingRows() {
    EditorRows<Me> rows;
    rows.menu("Boundary").add("Move to nearest zero crossing", {}, moveToZero);
    return rows;
}

/// The Boundary and Tier menus: inserting and removing marks; publishing, adding, renaming and removing tiers.
EditorRows<Me> makeBoundaryAndTierRows() {
    EditorRows<Me> rows;
    const EditorRows<Me>::Menu boundary = rows.menu("Boundary");
    boundary.separator("-- insert boundary --").add("Add on selected tier", key(GuiMenu_ENTER), insertOnSelectedTier);
    // The key codes are counted up from GuiMenu_F1: tier 1 gets F1 itself and tier 8 gets F1 + 7,
    // which leaves F1 + 8 for all tiers. More tiers here would run into that key.
    for (long tier = 1; tier <= 8; tier++)
        boundary.add("Add on tier " + std::to_string(tier), key(int(GuiMenu_F1 + tier - 1)).withCtrl(),
                     [tier](Me &me) { TextGridEditor_insertOnTier(&me, tier, false); });
    boundary.add("Add on all tiers", key(GuiMenu_F1 + 8).withCtrl(), insertOnAllTiers)
        .separator("-- remove mark --")
        .add("Remove", key(GuiMenu_BACKSPACE).withAlt(), removeBoundaryOrPoint);

    // The fields of each dialog stand in the order of the command's parameters, position before
    // name, and the prefill functions return their values in that same order; the three have to be
    // changed together.
    rows.menu("Tier")
        .add("Copy tier to list of objects", {}, publishTier)
        .separator("-- add tier --")
        .add("Add interval tier...", {},
             dialog("Add interval tier", noHelp(), positionAtBottom(), sentence("Name", "")), prefill(belowTheTiers),
             addTier<NewTier::intervals>)
        .add("Add point tier...", {}, dialog("Add point tier", noHelp(), positionAtBottom(), sentence("Name", "")),
             prefill(belowTheTiers), addTier<NewTier::points>)
        .add("Duplicate tier...", {},
             dialog("Duplicate tier", noHelp(), natural("Position", "1 (= at top)"), sentence("Name", "")),
             prefill(belowTheSelectedTier), addTier<NewTier::copy>)
        .add("Rename tier...", {}, dialog("Rename tier", noHelp(), sentence("Name", "")), prefill(selectedTierName),
             renameTier)
        .separator("-- remove tier --")
        .add("Remove all text from tier", {}, removeAllText)
        .add("Remove entire tier", {}, removeTier);
    return rows;
}

/// The Spell menu, for an editor with a spelling checker.
EditorRows<Me> makeSpellRows() {
    EditorRows<Me> rows;
    // Ctrl-N stays with "Zoom to selection".
    rows.menu("Spell")
        .add("Check spelling in tier", {}, checkSpellingInTier)
        .add("Check spelling in interval", {}, checkSpellingInInterval)
        .separator("-- edit lexicon --")
        .add("Add selected word to user dictionary", {}, addToUserDictionary);
    return rows;
}

EditorRows<Me> makeHelpRows() {
    EditorRows<Me> rows;
    rows.menu("Help")
        .add("TextGridEditor help", key('?'), manualPage("TextGridEditor"))
        .add("About special symbols", {}, manualPage("Special symbols"))
        .add("Phonetic symbols", {}, manualPage("Phonetic symbols"))
        .add("About text styles", {}, manualPage("Text styles"));
    return rows;
}

/// View: stepping through the tiers and the intervals or points of the selected tier.
EditorRows<Me> makeStepRows() {
    // The flags run in opposite directions: stepTier<true> goes to the next tier, whereas
    // stepInterval<true, ...> goes backward. The second flag of stepInterval extends the
    // selection.
    EditorRows<Me> rows;
    rows.menu("View")
        .add("Select previous tier", key(GuiMenu_UP_ARROW).withAlt(), stepTier<false>)
        .add("Select next tier", key(GuiMenu_DOWN_ARROW).withAlt(), stepTier<true>)
        .add("Select previous interval", key(GuiMenu_LEFT_ARROW).withAlt(), stepInterval<true, false>)
        .add("Select next interval", key(GuiMenu_RIGHT_ARROW).withAlt(), stepInterval<false, false>)
        .add("Extend-select left", key(GuiMenu_LEFT_ARROW).withAlt().withShift(), stepInterval<true, true>)
        .add("Extend-select right", key(GuiMenu_RIGHT_ARROW).withAlt().withShift(), stepInterval<false, true>)
        .separator("-- select interval --");
    return rows;
}

/// File: writing the grid.
EditorRows<Me> makeGridFileRows() {
    EditorRows<Me> rows;
    rows.menu("File").add("Write TextGrid to text file...", key('S'),
                          saveFile("Write to TextGrid text file", proposedName, writeTextGrid));
    return rows;
}

/// File, with a long sound: writing its selection to a sound file.
EditorRows<Me> makeLongSoundFileRows() {
    // Row i belongs to soundFileTypes[i]: first the title in the menu, then the name for scripts.
    // The loop below runs over soundFileTypes, so this table needs a row for each of its elements.
    static constexpr const char *titles[][2] = {
        {"Write sound selection to WAV file...", "Write selection to WAV file..."},
        {"Write sound selection to AIFF file...", "Write selection to AIFF file..."},
        {"Write sound selection to AIFC file...", "Write selection to AIFC file..."},
        {"Write sound selection to Next/Sun file...", "Write selection to Next/Sun file..."},
        {"Write sound selection to NIST file...", "Write selection to NIST file..."}};
    EditorRows<Me> rows;
    const EditorRows<Me>::Menu file = rows.menu("File");
    for (size_t i = 0; i < std::size(soundFileTypes); i++) {
        // A reference into the static table, not a copy, because the lambdas of writeSelectionFile
        // go on referring to it after this function returns.
        const SoundFileType &type = soundFileTypes[i];
        file.add(titles[i][0], {}, writeSelectionFile(type))
            .entryIn([i](Me &me) -> GuiWidget *& { return me.writeItems[i]; })
            .add(titles[i][1], scriptOnly(), writeSelectionFile(type));
    }
    file.separator("-- close --");
    return rows;
}

/// File, without a long sound: the end of the editor's own items.
EditorRows<Me> makeFileEndRows() {
    EditorRows<Me> rows;
    rows.menu("File").separator("-- close --");
    return rows;
}

}  // namespace

void TextGridEditor::buildMenus() {
    FunctionEditor::buildMenus();
    // The rows are built once, at the first call, and shared by all editors of this class;
    // `install` applies them to this one. They must therefore hold nothing that belongs to a
    // single editor, and their actions get the editor as an argument.
    static const EditorRows<Me> soundFileRows = makeSoundFileRows(), editRows = makeEditRows(),
                                zeroCrossingRows = makeZeroCrossingRows(), intervalRows = makeIntervalRows(),
                                boundaryZeroCrossingRows = makeBoundaryZeroCrossingRows(),
                                boundaryAndTierRows = makeBoundaryAndTierRows(), spellRows = makeSpellRows(),
                                helpRows = makeHelpRows();
    static const EditorRows<Me> gridFileRows = makeGridFileRows(), longSoundFileRows = makeLongSoundFileRows(),
                                fileEndRows = makeFileEndRows();
    if (wave.present())
        soundFileRows.install(*this);
    gridFileRows.install(*this);
    (wave.longSound ? longSoundFileRows : fileEndRows).install(*this);
    editRows.install(*this);
    // These commands read the samples of a sound in memory, so a long sound is not enough for
    // them; the same holds for the zero crossing row of the Boundary menu.
    if (wave.sound)
        zeroCrossingRows.install(*this);
    intervalRows.install(*this);
    if (wave.sound)
        boundaryZeroCrossingRows.install(*this);
    boundaryAndTierRows.install(*this);
    // This condition is what allows checkerOf to dereference spellingChecker without a test.
    if (spellingChecker)
        spellRows.install(*this);
    if (wave.present())
        analyses.menus();
    helpRows.install(*this);
}

void TextGridEditor::viewMenuItems() {
    const bool soundPresent = wave.present();
    if (soundPresent) {
        wave.viewMenuItems();
        analyses.viewMenuItems();
    }
    // Shared between editors like the rows in buildMenus. Stepping needs only the grid, so these
    // rows are installed without a sound too; with one, they come between the view items of the
    // analyses and their log items.
    static const EditorRows<Me> stepRows = makeStepRows();
    stepRows.install(*this);
    if (soundPresent)
        analyses.logMenuItems();
}
