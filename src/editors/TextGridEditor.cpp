/*
 * Shows a TextGrid as horizontal bands of intervals and points, with an optional sound and its
 * analyses above them, and keeps a text field in step with the selected item. Creation copies the
 * shared settings into the new editor before the window opens. After that, drawing and text
 * editing work from `selectedTier` and `selectionStart`, looking the item up in the grid each
 * time. Typing flows from the field into the grid and on to a redraw and a broadcast, while a
 * changed selection flows the other way, with `suppressRedraw` breaking the loop between them. The
 * vertical layout rests on `soundY`, so drawing, clicking and highlighting must agree on its
 * proportions.
 */
#include "editors/TextGridEditor.h"

#include "annotation/strings/SpellingChecker.h"
#include "editors/FunctionEditorInternal.h"
#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/EditorRows.h"
#include "gui/GuiControls.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiText.h"
#include "gui/PreferenceGroup.h"
#include "gui/UiForm.h"
#include "sound/Sound.h"
#include "sound/audio/LongSoundAudio.h"
#include "sound/audio/SoundAudio.h"
#include "sound/files/LongSound.h"
#include "sys/melder/Error.h"
#include "sys/melder/Messages.h"
#include "sys/text/Criteria.h"

#include <algorithm>
#include <cmath>

constinit const ClassRecord classTextGridEditor = ClassRecord::of<TextGridEditor, FunctionEditor>();

namespace {

// Counted in bytes, and applied both to the stored setting and to what the dialog returns.
constexpr size_t longestGreenString = 259;
// Limits the window only at the moment of opening.
constexpr double maximumInitialWindow = 30.0;  // s

// One set is shared by the editors of this kind. A new editor copies it, and the dialog writes to
// it and to its own editor, so other editors already open keep the values they have.
struct Preferences {
    int useTextStyles = 0, fontSize = 12, shiftDragMultiple = 1;
    Graphics_HorizontalAlignment alignment = Graphics_HorizontalAlignment::CENTRE;
    TextGridEditor_ShowNumberOf showNumberOf = TextGridEditor_ShowNumberOf::nothing;
    StringCriterion greenMethod = StringCriterion::isEqualTo;
    std::string greenString = "any matching string for green colouring";
};
Preferences thePreferences;

// Returns a reference, so an absent text needs an empty string that outlives the call; otherwise
// the reference points into the argument and lives no longer than that does.
const std::string &textOf(const OptionalText &text) {
    static const std::string empty;
    return text ? *text : empty;
}

// Pulses do not count here, because they are drawn over the sound and take no pane of their own.
// Both `soundY` and `draw` rely on this test, so the pane gets its space exactly when it is drawn.
bool analysisShown(const TextGridEditor *me) {
    return (me->wave.present()) && (me->analyses.spectrogram.show || me->analyses.pitch.show ||
                                    me->analyses.intensity.show || me->analyses.formant.show);
}

/// Settings that a preferences file may hold out of range start at their defaults.
void sanitize(Preferences &p) {
    // Each field is checked by itself against the member initialisers, so one bad value does not
    // reset the others. A green string that is too long is cut rather than replaced.
    const Preferences defaults;
    if (p.useTextStyles < 0 || p.useTextStyles > 1)
        p.useTextStyles = defaults.useTextStyles;
    if (p.fontSize < 1 || p.fontSize > 100)
        p.fontSize = defaults.fontSize;
    if (p.alignment < Graphics_HorizontalAlignment::LEFT || p.alignment > Graphics_HorizontalAlignment::RIGHT)
        p.alignment = defaults.alignment;
    if (p.shiftDragMultiple < 0 || p.shiftDragMultiple > 1)
        p.shiftDragMultiple = defaults.shiftDragMultiple;
    if (p.showNumberOf < TextGridEditor_ShowNumberOf::nothing ||
        p.showNumberOf > TextGridEditor_ShowNumberOf::nonEmptyItems)
        p.showNumberOf = defaults.showNumberOf;
    if (p.greenMethod < StringCriterion::isEqualTo || p.greenMethod > StringCriterion::matchesRegex)
        p.greenMethod = defaults.greenMethod;
    if (p.greenString.size() > longestGreenString)
        p.greenString.resize(longestGreenString);
}

// These switches belong to the graphics and not to one text, so they stay as set for whatever is
// drawn next.
void setTextStyles(Graphics &g, bool on) {
    Graphics_setPercentSignIsItalic(g, on);
    Graphics_setNumberSignIsBold(g, on);
    Graphics_setCircumflexIsSuperscript(g, on);
    Graphics_setUnderscoreIsSubscript(g, on);
}

/// The thick grey line and the blue circle through the cursor, in which a click adds a boundary or point.
void drawCursorCircle(TextGridEditor *me, Graphics &g) {
    const double t = me->selectionStart;
    Graphics_setGrey(g, 0.8);
    Graphics_setLineWidth(g, 5.0);
    Graphics_line(g, t, 0.0, t, 1.0);
    Graphics_setLineWidth(g, 1.0);
    Graphics_setColour(g, Graphics_BLUE);
    // The centre lies 1.5 mm below the top of the tier; converting millimetres to world units
    // keeps that distance the same however high the tier is.
    Graphics_circleMm(g, t, 1.0 - Graphics_verticalMmToWc(g, 1.5), 3.0);
}

// An empty selection is a cursor, hence the exact comparison of the two ends. Both edges of the
// window count as inside.
bool cursorInWindow(const TextGridEditor *me) {
    return me->selectionStart == me->selectionEnd && me->selectionStart >= me->windowStart &&
           me->selectionStart <= me->windowEnd;
}

// Works in two passes, first the backgrounds and then the boundaries and texts. In a single pass
// the background of an interval could cover part of the thick line or the text drawn just before
// it.
void drawIntervalTier(TextGridEditor *me, Graphics &g, const IntervalTier &tier, long itier) {
    const bool selected = itier == me->selectedTier;
    // Intervals count from 1, so 0 matches none of them in the loops below; that is the value on
    // an unselected tier or when no interval holds the time.
    const long selectedInterval = selected ? IntervalTier_getIntervalAtTime(tier, me->selectionStart) : 0;
    const long n = tier.numberOfIntervals();
    // Only the intervals that reach into the window are visited.
    const long first = std::max(1L, IntervalTier_getIntervalAtTime(tier, me->windowStart) ?: 1L);
    // When no interval holds the end of the window the lookup gives 0, and the loops then run to
    // the last interval.
    long last = IntervalTier_getIntervalAtTime(tier, me->windowEnd);
    if (last == 0)
        last = n;
    for (long j = first; j <= last; j++) {
        const TextInterval &interval = tier.interval(j);
        // An interval that merely touches an edge of the window is left out: with a window ending
        // at 2.0, the interval from 2.0 to 3.0 paints nothing.
        if (!(interval.xmax > me->windowStart && interval.xmin < me->windowEnd))
            continue;
        const double left = std::max(interval.xmin, me->windowStart), right = std::min(interval.xmax, me->windowEnd);
        const bool green = Melder_stringMatchesCriterion(textOf(interval.text), me->greenMethod, me->greenString);
        if (green) {
            Graphics_setColour(g, Graphics_LIME);
            Graphics_paintRectangle(g, left, right, 0.0, 1.0);
        }
        // On a green interval the yellow is inset by 15% on each side so that both colours stay
        // visible: an interval drawn from 1.0 to 2.0 gets yellow from 1.15 to 1.85.
        if (j == selectedInterval) {
            Graphics_setColour(g, Graphics_YELLOW);
            if (green)
                Graphics_paintRectangle(g, 0.85 * left + 0.15 * right, 0.15 * left + 0.85 * right, 0.15, 0.85);
            else
                Graphics_paintRectangle(g, left, right, 0.0, 1.0);
        }
    }
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_line(g, me->windowEnd, 0.0, me->windowEnd, 1.0);
    // The circle offers a new boundary, so it is left out where the tier already has one at the
    // cursor.
    if (cursorInWindow(me) && !IntervalTier_findBoundary(tier, me->selectionStart))
        drawCursorCircle(me, g);
    Graphics_setTextAlignment(g, me->alignment, Graphics_VerticalAlignment::HALF);
    for (long j = first; j <= last; j++) {
        const TextInterval &interval = tier.interval(j);
        // Clipped to the domain of the editor, which may be narrower than the tier; what falls
        // wholly outside is skipped.
        const double start = std::max(interval.xmin, me->tmin), end = std::min(interval.xmax, me->tmax);
        if (start >= end)
            continue;
        // A boundary is drawn as the start of the interval to its right. The start of the first
        // interval is the edge of the tier and not a boundary, hence j > 1.
        if (j > 1 && start >= me->windowStart && start <= me->windowEnd) {
            // Only an exactly equal time counts as being at the cursor. Such a boundary gets a
            // thin yellow core on any tier, but turns red only on the selected one.
            const bool atCursor = start == me->selectionStart;
            Graphics_setColour(g, selected && atCursor ? Graphics_RED : Graphics_BLUE);
            Graphics_setLineWidth(g, 5.0);
            Graphics_line(g, start, 0.0, start, 1.0);
            if (atCursor) {
                Graphics_setColour(g, Graphics_YELLOW);
                Graphics_setLineWidth(g, 1.0);
                Graphics_line(g, start, 0.0, start, 1.0);
            }
        }
        Graphics_setLineWidth(g, 1.0);
        if (interval.text && !interval.text->empty() && end >= me->windowStart && start <= me->windowEnd) {
            Graphics_setColour(g, j == selectedInterval ? Graphics_RED : Graphics_BLACK);
            // The text is placed within the visible part of the interval, so a long interval keeps
            // its label on screen while the user scrolls.
            Graphics_textInRectangle(g, std::max(start, me->windowStart), std::min(end, me->windowEnd), 0.0, 1.0,
                                     *interval.text);
        }
    }
    Graphics_setColour(g, Graphics_BLACK);
}

void drawPointTier(TextGridEditor *me, Graphics &g, const TextTier &tier, long itier) {
    if (cursorInWindow(me) && !AnyTier_hasPoint(tier, me->selectionStart))
        drawCursorCircle(me, g);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    const long n = tier.points.size();
    // Starts near the left edge of the window instead of at the first point; the lower limit of 1
    // keeps the index valid.
    for (long k = std::max(1L, AnyTier_timeToHighIndex(tier, me->windowStart)); k >= 1 && k <= n; k++) {
        const TextPoint &point = tier.point(k);
        const double t = point.time;
        // Points are in order of time, so the first one past the window ends the search.
        if (t > me->windowEnd)
            break;
        if (t < me->windowStart)
            continue;
        const bool selected = itier == me->selectedTier && t == me->selectionStart;
        const int colour = selected ? Graphics_RED : Graphics_BLUE;
        Graphics_setColour(g, colour);
        Graphics_setLineWidth(g, 5.0);
        // The thick line leaves the middle of the tier, from 0.2 to 0.8, to the mark, with just a
        // thin white line behind the text.
        Graphics_line(g, t, 0.0, t, 0.2);
        Graphics_line(g, t, 0.8, t, 1.0);
        Graphics_setLineWidth(g, 1.0);
        Graphics_setColour(g, Graphics_WHITE);
        Graphics_line(g, t, 0.2, t, 0.8);
        if (me->selectionStart == me->selectionEnd && t == me->selectionStart) {
            Graphics_setColour(g, Graphics_YELLOW);
            Graphics_line(g, t, 0.0, t, 0.2);
            Graphics_line(g, t, 0.8, t, 1.0);
        }
        Graphics_setColour(g, colour);
        if (point.mark)
            Graphics_text(g, t, 0.5, *point.mark);
    }
    Graphics_setColour(g, Graphics_BLACK);
}

// An absent text and an empty one both count as nothing, but a text of only spaces counts as an
// item. A tier of another kind gives 0.
long countNonEmpty(const Function &tier) {
    long count = 0;
    if (auto *intervals = dynamic_cast<const IntervalTier *>(&tier)) {
        for (long j = 1; j <= intervals->numberOfIntervals(); j++)
            count += intervals->interval(j).text && !intervals->interval(j).text->empty();
    } else if (auto *points = dynamic_cast<const TextTier *>(&tier)) {
        for (long k = 1; k <= points->points.size(); k++)
            count += points->point(k).mark && !points->point(k).mark->empty();
    }
    return count;
}

long countItems(const Function &tier) {
    if (auto *intervals = dynamic_cast<const IntervalTier *>(&tier))
        return intervals->numberOfIntervals();
    if (auto *points = dynamic_cast<const TextTier *>(&tier))
        return points->points.size();
    return 0;
}

void onTextChanged(TextGridEditor *me) {
    EditorScope scope(*me);
    TextGridEditor_textChanged(me);
}

/// The tier's number in the left margin (red, with a finger, for the selected tier), and in the right margin its name
/// and the number of its items or of its non-empty ones, as the setting asks.
void drawTierMargins(TextGridEditor *me, Graphics &g, const Function &tier, long i, int oldFont, int oldFontSize) {
    const bool selected = i == me->selectedTier;
    const TextGridEditor_ShowNumberOf showNumberOf = me->showNumberOf;
    Graphics_setColour(g, selected ? Graphics_RED : Graphics_BLACK);
    Graphics_setFont(g, oldFont);
    Graphics_setFontSize(g, 1.5 * oldFontSize);
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::RIGHT, Graphics_VerticalAlignment::HALF);
    // Right-aligned at the left edge of the window, so the number ends there and lies in the
    // margin.
    Graphics_textFormatted(g, me->windowStart, 0.5, "{}{}", selected ? "\\pf " : "", i);
    Graphics_setFontSize(g, oldFontSize);
    if (tier.name && !tier.name->empty()) {
        // The name and the count share the height 0.5. With a count the name sits above that
        // height and the count hangs below it; without one the name is centred on it.
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT,
                                  showNumberOf == TextGridEditor_ShowNumberOf::nothing
                                      ? Graphics_VerticalAlignment::HALF
                                      : Graphics_VerticalAlignment::BOTTOM);
        Graphics_text(g, me->windowEnd, 0.5, *tier.name);
    }
    // In the non-empty variant the number signs are style codes that make the count bold, which
    // works only while the text styles are switched on.
    if (showNumberOf != TextGridEditor_ShowNumberOf::nothing) {
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::TOP);
        if (showNumberOf == TextGridEditor_ShowNumberOf::items)
            Graphics_textFormatted(g, me->windowEnd, 0.5, "({})", countItems(tier));
        else
            Graphics_textFormatted(g, me->windowEnd, 0.5, "(##{}#)", countNonEmpty(tier));
    }
}

/// The menu items that need a selection, or samples of a long sound in it, are greyed without one.
void updateSelectionItems(TextGridEditor *me) {
    const bool hasSelection = me->selectionEnd > me->selectionStart;
    if (me->extractTimeFromZeroItem)
        GuiWidget_setSensitive(me->extractTimeFromZeroItem, hasSelection);
    if (me->extractPreserveTimesItem)
        GuiWidget_setSensitive(me->extractPreserveTimesItem, hasSelection);
    // A selection can be longer than zero and still fall between two samples, so the write
    // commands depend on the number of samples and not on the duration.
    if (me->wave.longSound) {
        long first = 0, last = 0;
        const bool samples =
            Sampled_windowToIndexRange(*me->wave.longSound, me->selectionStart, me->selectionEnd, first, last) > 0;
        for (GuiWidget *item : me->writeItems)
            if (item)
                GuiWidget_setSensitive(item, samples);
    }
}

}  // namespace

// This cannot be left to the base class, whose destructor runs only after the fields declared here
// have been destroyed.
TextGridEditor::~TextGridEditor() {
    // What plays and the analyses may read the sound copy, which goes with this editor's fields: they stop first.
    FunctionEditor_forgetEditor(this);
    analyses.forget();
}

// With two tiers this gives 2 / 4.6, about 0.43, without an analysis and 2 / 5.6, about 0.36, with
// one. More tiers raise it, but it stays below 1 / 1.3 or 1 / 1.8, so the sound keeps some room. A
// sound above a grid without tiers gives 0.
double TextGridEditor::soundY() const {
    if (!wave.present())
        return 1.0;
    const double n = grid().numberOfTiers();
    const double x = analysisShown(this) ? 1.8 : 1.3;
    return n / (x * n + 2.0);
}

TextGridEditor *TextGridEditor_create(GuiWidget *parent, std::string_view title, TextGrid &grid, Data *sound,
                                      Data *spellingChecker) {
    Owned<TextGridEditor> editor = Thing_new<TextGridEditor>();
    TextGridEditor *me = editor.get();  // its own fields first; the window takes it below
    // A failure here returns before any window exists, and `editor` then deletes the object.
    if (!me->wave.show(sound, true))
        return nullptr;
    // An object of another class is treated as no spelling checker at all.
    me->spellingChecker = dynamic_cast<SpellingChecker *>(spellingChecker) ? spellingChecker : nullptr;
    // Repairs the shared settings in place, before they are copied below.
    sanitize(thePreferences);
    me->useTextStyles = thePreferences.useTextStyles;
    me->fontSize = thePreferences.fontSize;
    me->alignment = thePreferences.alignment;
    me->shiftDragMultiple = thePreferences.shiftDragMultiple;
    me->showNumberOf = thePreferences.showNumberOf;
    me->greenMethod = thePreferences.greenMethod;
    me->greenString = thePreferences.greenString;
    // A grid without tiers selects none, so that no command reads a tier that is not there.
    me->selectedTier = grid.numberOfTiers() > 0 ? 1 : 0;
    // The settings come first, so that the menus show them as they are.
    if (me->wave.present()) {
        me->wave.takePreferences();
        me->analyses.takePreferences();
    }
    // Ownership passes to the call, so `me` is taken anew from its result; after a failure the
    // earlier pointer must not be used.
    me = FunctionEditor_openWindow(std::move(editor), parent, title, &grid);
    if (!me)
        return nullptr;
    // A grid from 0 to 100 s opens on 0 to 30 s. A cursor at 50 s would then be out of sight, so
    // it moves to the middle of the new window, at 15 s.
    if (me->windowEnd - me->windowStart > maximumInitialWindow) {
        me->windowEnd = me->windowStart + maximumInitialWindow;
        if (me->selectionStart > me->windowEnd)
            me->selectionStart = me->selectionEnd = me->windowStart + 0.5 * maximumInitialWindow;
        FunctionEditor_marksChanged(me);
    }
    return me;
}

void TextGridEditor_prefs() {
    // The strings identify the stored settings, so they must stay as they are even if a field is
    // renamed; one of them already differs from the name of its field.
    const PreferenceGroup keys{"TextGridEditor."};
    keys.add("useTextStyles", thePreferences.useTextStyles);
    keys.add("fontSize", thePreferences.fontSize);
    keys.add("alignment", thePreferences.alignment);
    keys.add("shiftDragMultiple2", thePreferences.shiftDragMultiple);
    keys.add("showNumberOf", thePreferences.showNumberOf);
    keys.add("greenMethod", thePreferences.greenMethod);
    keys.add("greenString", thePreferences.greenString);
}

// The base class goes first, because the callback can be attached only once the text field exists.
void TextGridEditor::buildContents() {
    FunctionEditor::buildContents();
    if (text)
        GuiWidget_addValueChangedCallback(text, [this] { onTextChanged(this); });
}

// Brings the selected tier back into range before the base class reacts to the change. If tier 3
// of 3 was selected and one tier goes, tier 2 is selected; with no tiers left it becomes 0, and a
// tier added later makes it 1.
void TextGridEditor::dataChanged() {
    const long n = grid().numberOfTiers();
    if (selectedTier > n)
        selectedTier = n;
    if (selectedTier < 1 && n > 0)
        selectedTier = 1;
    FunctionEditor::dataChanged();
}

// A part of the long sound that cannot be read does not stop the drawing; the error is cleared so
// that it does not turn up with a later, unrelated one.
void TextGridEditor::prepareDraw() {
    if (wave.longSound) {
        if (!LongSound_bufferWindow(*wave.longSound, windowStart, windowEnd))
            Melder_clearError();
    }
}

// Without a sound nothing is played.
void TextGridEditor::play(double t1, double t2) {
    if (wave.longSound)
        LongSound_playPart(*wave.longSound, t1, t2, FunctionEditor_playCallback(this));
    else if (wave.sound)
        Sound_playPart(*wave.sound, t1, t2, FunctionEditor_playCallback(this));
}

// Tiers are numbered from the top while y grows upwards, hence the subtraction. With three tiers
// and `soundY` at 0.6, y = 0.5 gives floor(2.5) = 2 and so tier 1, and y = 0.1 gives 0 and so tier
// 3.
long TextGridEditor_tierFromY(const TextGridEditor *me, double y) {
    const long n = me->grid().numberOfTiers();
    if (n == 0)
        return 0;
    const double position = std::floor(y / me->soundY() * n);
    if (!std::isfinite(position))
        return 1;
    // The inner clamp comes before the conversion, since a double too large for a long may not be
    // converted. The outer one sends heights below the tiers to tier n.
    return std::clamp(n - static_cast<long>(std::clamp(position, -1.0, double(n) + 1.0)), 1L, n);
}

// With points at 1, 2 and 4, the time 2.5 gives 2 to 4, 0.5 gives the start of the domain to 1,
// and 5 gives 4 to the end of the domain. The tier number must be valid, as it is not checked
// here.
void TextGridEditor_boundsAroundTime(const TextGridEditor *me, long itier, double t, double &tmin, double &tmax) {
    tmin = me->tmin, tmax = me->tmax;
    const Function &tier = me->grid().tier(itier);
    if (auto *intervals = dynamic_cast<const IntervalTier *>(&tier)) {
        const long m = intervals->numberOfIntervals();
        if (m > 0) {  // a tier without intervals is bounded by the domain
            long j = IntervalTier_getIntervalAtTime(*intervals, t);
            // A time outside the intervals takes the nearest end: the first interval before the
            // domain, else the last.
            if (j == 0)
                j = t < me->tmin ? 1 : m;
            tmin = intervals->interval(j).xmin, tmax = intervals->interval(j).xmax;
        }
    } else if (auto *points = dynamic_cast<const TextTier *>(&tier)) {
        const long m = points->points.size();
        if (m > 0) {
            const long k = AnyTier_timeToLowIndex(*points, t);
            tmin = k == 0 ? me->tmin : points->point(k).time;
            tmax = k == m ? me->tmax : points->point(k + 1).time;
        }
    }
    tmin = std::max(tmin, me->tmin);
    tmax = std::min(tmax, me->tmax);
}

void TextGridEditor::draw() {
    Graphics &g = *graphics;
    const int oldFont = Graphics_getFont(g), oldFontSize = Graphics_getFontSize(g);
    const bool soundPresent = wave.present();
    const bool showAnalysis = analysisShown(this);
    const double y = soundY();
    // The part above the tiers is split halfway between sound and analyses. With two tiers the
    // tiers reach up to 0.36, the analyses to 0.68 and the sound to 1. Without analyses the sound
    // starts right at y.
    const double soundBottom = showAnalysis ? 0.5 * (y + 1.0) : y;
    Graphics_ViewportScope whole(g);  // the sound and the tiers take their parts of it
    if (soundPresent) {
        {
            const Graphics_ViewportScope soundPart(g, 0.0, 1.0, soundBottom, 1.0);
            Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
            Graphics_setColour(g, Graphics_WHITE);
            Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
            wave.draw(-1.0, 1.0);
            Graphics_flushDrawing(g);
        }
        Graphics_setRelativeViewport(g, 0.0, 1.0, 0.0, y);
    }
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_rectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setWindow(g, windowStart, windowEnd, 0.0, 1.0);

    const TextGrid &tg = grid();
    const long n = tg.numberOfTiers();
    for (long i = 1; i <= n; i++) {
        // Equal bands from the top down: of three tiers, the first runs from 2/3 to 1.
        // `TextGridEditor_tierFromY` counts on the same division.
        const Graphics_ViewportScope band(g, 0.0, 1.0, 1.0 - double(i) / n, 1.0 - double(i - 1) / n);
        Graphics_setWindow(g, windowStart, windowEnd, 0.0, 1.0);
        const Function &tier = tg.tier(i);
        Graphics_setColour(g, Graphics_BLACK);
        if (i > 1)
            Graphics_line(g, windowStart, 1.0, windowEnd, 1.0);
        drawTierMargins(this, g, tier, i, oldFont, oldFontSize);
        Graphics_setColour(g, Graphics_BLACK);
        Graphics_setFont(g, Graphics_TIMES);
        Graphics_setFontSize(g, fontSize);
        setTextStyles(g, useTextStyles != 0);
        if (auto *intervals = tg.intervalTier(i))
            drawIntervalTier(this, g, *intervals, i);
        else if (auto *points = tg.textTier(i))
            drawPointTier(this, g, *points, i);
        // Switched on again because the margin texts of the next tier use style codes, whatever
        // the setting for the labels is.
        setTextStyles(g, true);
    }
    Graphics_setColour(g, Graphics_BLACK);
    Graphics_setFont(g, oldFont);
    Graphics_setFontSize(g, oldFontSize);
    // The panes below are given as fractions of the whole area, so the narrower viewport of the
    // tiers has to end first.
    whole.restore();

    if (showAnalysis) {
        const Graphics_ViewportScope analysisPart(g, 0.0, 1.0, y, soundBottom);
        analyses.draw();
    }
    // The pulses are drawn over the sound, and the wave is then drawn once more so that it ends up
    // on top of them.
    if (soundPresent && analyses.pulses.show) {
        const Graphics_ViewportScope soundPart(g, 0.0, 1.0, soundBottom, 1.0);
        analyses.drawPulses();
        wave.draw(-1.0, 1.0);
    }
    Graphics_setWindow(g, windowStart, windowEnd, 0.0, 1.0);
    if (soundPresent) {
        Graphics_line(g, windowStart, y, windowEnd, y);
        if (showAnalysis) {
            Graphics_line(g, windowStart, soundBottom, windowEnd, soundBottom);
            Graphics_line(g, windowStart, y, windowStart, soundBottom);
            Graphics_line(g, windowEnd, y, windowEnd, soundBottom);
        }
    }
    // Done at each drawing, so that the menus follow the selection.
    updateSelectionItems(this);
}

// An interval is found when it contains the start of the selection, a point only when it lies
// exactly there. When nothing is found the field becomes empty.
void TextGridEditor::updateText() {
    std::string newText;
    const TextGrid &tg = grid();
    if (selectedTier >= 1 && selectedTier <= tg.numberOfTiers()) {
        if (auto *intervals = tg.intervalTier(selectedTier)) {
            if (long j = IntervalTier_getIntervalAtTime(*intervals, selectionStart))
                newText = textOf(intervals->interval(j).text);
        } else if (auto *points = tg.textTier(selectedTier)) {
            if (long k = AnyTier_hasPoint(*points, selectionStart))
                newText = textOf(points->point(k).mark);
        }
    }
    if (!text || GuiText_getString(text) == newText)
        return;  // an equal text keeps the caret where the user left it
    // Filling the field can set off its change callback. While this flag is set
    // `TextGridEditor_textChanged` returns at once, so the editor's own text is not written back
    // to the grid and broadcast as an edit.
    suppressRedraw = 1;
    GuiText_setString(text, newText);
    GuiText_setInsertionPosition(text, static_cast<long>(newText.size()));
    suppressRedraw = 0;
}

void TextGridEditor_textChanged(TextGridEditor *me) {
    if (me->suppressRedraw || me->selectedTier < 1 || me->selectedTier > me->grid().numberOfTiers() || !me->text)
        return;
    const std::string typed = GuiText_getString(me->text);
    const TextGrid &tg = me->grid();
    if (auto *intervals = tg.intervalTier(me->selectedTier)) {
        const long j = IntervalTier_getIntervalAtTime(*intervals, me->selectionStart);
        if (j == 0)
            return;
        TextInterval_setText(intervals->interval(j), typed);
    } else if (auto *points = tg.textTier(me->selectedTier)) {
        const long k = AnyTier_hasPoint(*points, me->selectionStart);
        if (k == 0)
            return;
        // A point whose text holds only spaces, tabs or newlines loses its mark altogether,
        // whereas an interval keeps what was typed.
        const bool blank = typed.find_first_not_of(" \n\t") == std::string::npos;
        TextPoint_setText(points->point(k), blank ? OptionalText() : OptionalText(typed));
    }
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
}

namespace {

using namespace commands;

// The parameters follow the order of the dialog's fields. Menu choices count from 1, so values
// that start at 0 are lowered by one: "Centre", choice 2, becomes 1. `showNumberOf` and
// `greenMethod` are taken without a shift.
void setPreferences(TextGridEditor &me, bool synchronize, long fontSize, long alignment, long textStyles,
                    long shiftDrag, long showNumberOf, long greenMethod, std::string greenString) {
    FunctionEditor_setSynchronizedZoomAndScroll(&me, synchronize);
    thePreferences.useTextStyles = me.useTextStyles = static_cast<int>(textStyles - 1);
    // The dialog accepts sizes beyond the range, so 0 becomes 1 and 250 becomes 100.
    thePreferences.fontSize = me.fontSize = static_cast<int>(std::clamp(fontSize, 1L, 100L));
    thePreferences.alignment = me.alignment = static_cast<Graphics_HorizontalAlignment>(alignment - 1);
    thePreferences.shiftDragMultiple = me.shiftDragMultiple = static_cast<int>(shiftDrag - 1);
    thePreferences.showNumberOf = me.showNumberOf = static_cast<TextGridEditor_ShowNumberOf>(showNumberOf);
    thePreferences.greenMethod = me.greenMethod = static_cast<StringCriterion>(greenMethod);
    if (greenString.size() > longestGreenString)
        greenString.resize(longestGreenString);
    thePreferences.greenString = me.greenString = std::move(greenString);
    FunctionEditor_redraw(&me);
}

EditorRows<TextGridEditor> makePreferencesRows() {
    std::vector<std::string> criteria;
    // The options are listed in the order of the enumeration, because the number of the chosen one
    // is cast straight back to a criterion.
    for (int criterion = int(StringCriterion::isEqualTo); criterion <= int(StringCriterion::matchesRegex); criterion++)
        criteria.emplace_back(Melder_stringCriterionText(static_cast<StringCriterion>(criterion)));
    EditorRows<TextGridEditor> rows;
    rows.menu("File").add(
        "Preferences...", {},
        dialog("Preferences", noHelp(), FunctionEditor_synchronizeZoomAndScrollField(),
               natural("Font size (points)", "18"),
               optionMenu("Text alignment in intervals", 2, {"Left", "Centre", "Right"}),
               optionMenu("The symbols %#_^ in labels", 1, {"are shown as typed", "mean italic/bold/sub/super"}),
               optionMenu("With the shift key, you drag", 2, {"a single boundary", "multiple boundaries"}),
               optionMenu("Show number of", 1, {"nothing", "intervals or points", "non-empty intervals or points"}),
               optionMenu("Paint intervals green whose label...", 1, std::move(criteria)),
               sentence("...the text", "some text here for green paint")),
        prefill([](TextGridEditor &me) {
            // The values must match the fields in order and type, and add one exactly where
            // `setPreferences` subtracts one; otherwise opening the dialog and confirming it
            // unchanged would alter a setting.
            return std::tuple(FunctionEditor_synchronizesZoomAndScroll(), long(me.fontSize), long(me.alignment) + 1,
                              long(me.useTextStyles + 1), long(me.shiftDragMultiple + 1), long(me.showNumberOf),
                              long(me.greenMethod), me.greenString);
        }),
        setPreferences);
    return rows;
}

}  // namespace

void TextGridEditor::installPreferences() {
    // Built at the first call and shared by later editors; only the installing is done for each
    // editor.
    static const commands::EditorRows<TextGridEditor> rows = makePreferencesRows();
    rows.install(*this);
}

namespace {
/// Highlights or unhighlights the rectangle, leaving out the spectrogram's band when it is shown with a sound; one
/// rule for both, so that the second undoes the first.
void highlightAroundSpectrogram(const TextGridEditor *me, double left, double right, double bottom, double top,
                                void (*paint)(Graphics &, double, double, double, double)) {
    Graphics &g = *me->graphics;
    if (me->analyses.spectrogram.show && (me->wave.present())) {
        const double n = me->grid().numberOfTiers();
        // Repeats the layout of `draw`: a visible spectrogram implies an analysis pane, hence the
        // factor 1.8. With two tiers and a rectangle from 0 to 1, the parts 0 to 0.36 and 0.68 to
        // 1 are painted. A change to the proportions in `soundY` or `draw` must be made here too.
        const double s = n / (1.8 * n + 2.0), s2 = 0.5 * (s + 1.0);
        paint(g, left, right, bottom, (1.0 - s) * bottom + s * top);
        paint(g, left, right, (1.0 - s2) * bottom + s2 * top, top);
    } else {
        paint(g, left, right, bottom, top);
    }
}
}  // namespace

void TextGridEditor::highlightSelection(double left, double right, double bottom, double top) {
    highlightAroundSpectrogram(this, left, right, bottom, top, Graphics_highlight);
}

void TextGridEditor::unhighlightSelection(double left, double right, double bottom, double top) {
    highlightAroundSpectrogram(this, left, right, bottom, top, Graphics_unhighlight);
}
