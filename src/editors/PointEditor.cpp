// The point editor: drawing the wave and the points, the point commands and the voice-quality queries.

#include "editors/PointEditor.h"

#include "analysis/pulses/PulseTrain.h"
#include "analysis/pulses/Shimmer.h"
#include "analysis/tiers/Jitter.h"
#include "graphics/Primitives.h"
#include "gui/EditorRows.h"
#include "gui/GuiMenu.h"
#include "sound/audio/SoundAudio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <span>

// Shows a point process as vertical lines over an optional wave, and edits, plays and measures it.
// Each editing command takes the same path: save the state for undo, change the process, then
// redraw and broadcast through `changed`. The measuring commands leave the data alone and report
// one number for the selection. The `sound` pointer steers the rest: it decides which menu rows
// are there, whether a wave is drawn and what is played, so it is set before the window opens.
constinit const ClassRecord classPointEditor = ClassRecord::of<PointEditor, FunctionEditor>();

namespace {

using namespace commands;

// Periods are in seconds: 0.0001 to 0.02 s corresponds to 10000 down to 50 Hz. The jitter queries
// take the first three limits, the shimmer queries all four.
constexpr double SHORTEST_PERIOD = 0.0001, LONGEST_PERIOD = 0.02, MAXIMUM_PERIOD_FACTOR = 1.3,
                 MAXIMUM_AMPLITUDE_FACTOR = 1.6;

void changed(PointEditor *me) {
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
}

using Me = PointEditor;

using Jitter = double (*)(const PointProcess &, double, double, double, double, double);
// The measure is a template argument, so each instance is a plain function of the editor that can
// stand in a menu row.
template <Jitter measure>
bool getJitter(Me &me) {
    // Equal ends mean a cursor without a selection, which leaves no stretch of time to measure.
    if (me.selectionStart == me.selectionEnd)
        return Melder_error("Make a selection first.");
    Melder_informationReal(measure(me.pulses(), me.selectionStart, me.selectionEnd, SHORTEST_PERIOD, LONGEST_PERIOD,
                                   MAXIMUM_PERIOD_FACTOR));
    return true;
}

using Shimmer = double (*)(const PointProcess &, const Sound &, double, double, double, double, double, double);
// Dereferences `sound` without a test; the rows that lead here are made only for an editor with a
// sound.
template <Shimmer measure>
bool getShimmer(Me &me) {
    if (me.selectionStart == me.selectionEnd)
        return Melder_error("Make a selection first.");
    Melder_informationReal(measure(me.pulses(), *me.sound, me.selectionStart, me.selectionEnd, SHORTEST_PERIOD,
                                   LONGEST_PERIOD, MAXIMUM_PERIOD_FACTOR, MAXIMUM_AMPLITUDE_FACTOR));
    return true;
}

bool addPointAt(Me &me, double t) {
    // The undo state is saved before the process changes; afterwards it would hold the new point
    // as well.
    Editor_rememberForUndo(&me, "Add point");
    const bool ok = PointProcess_addPoint(me.pulses(), t);
    // Runs whether or not the point was added; the result of the addition still goes back to the
    // caller.
    changed(&me);
    return ok;
}

bool addPointAtCursor(Me &me) {
    return addPointAt(me, me.cursor());
}

void removePoints(Me &me) {
    Editor_rememberForUndo(&me, "Remove point(s)");
    // A selection loses the points between its ends. Without one, both ends are the cursor, and
    // the point near it goes.
    if (me.selectionStart != me.selectionEnd)
        PointProcess_removePointsBetween(me.pulses(), me.selectionStart, me.selectionEnd);
    else
        PointProcess_removePointNear(me.pulses(), me.selectionStart);
    changed(&me);
}

/// The queries of the jitter, and with a sound those of the shimmer, then the Point and Help menus.
EditorRows<Me> makeRows(bool withSound) {
    EditorRows<Me> rows;
    const EditorRows<Me>::Menu query = rows.menu("Query");
    query.separator("-- query jitter --")
        .add("Get jitter (local)", {}, getJitter<PointProcess_getJitter_local>)
        .add("Get jitter (local, absolute)", {}, getJitter<PointProcess_getJitter_local_absolute>)
        .add("Get jitter (rap)", {}, getJitter<PointProcess_getJitter_rap>)
        .add("Get jitter (ppq5)", {}, getJitter<PointProcess_getJitter_ppq5>)
        .add("Get jitter (ddp)", {}, getJitter<PointProcess_getJitter_ddp>);
    if (withSound)
        query.separator("-- query shimmer --")
            .add("Get shimmer (local)", {}, getShimmer<PointProcess_Sound_getShimmer_local>)
            .add("Get shimmer (local, dB)", {}, getShimmer<PointProcess_Sound_getShimmer_local_dB>)
            .add("Get shimmer (apq3)", {}, getShimmer<PointProcess_Sound_getShimmer_apq3>)
            .add("Get shimmer (apq5)", {}, getShimmer<PointProcess_Sound_getShimmer_apq5>)
            .add("Get shimmer (apq11)", {}, getShimmer<PointProcess_Sound_getShimmer_apq11>)
            .add("Get shimmer (dda)", {}, getShimmer<PointProcess_Sound_getShimmer_dda>);
    rows.menu("Point")
        .add("Add point at cursor", key('P'), addPointAtCursor)
        .add("Add point at...", {}, dialog("Add point", noHelp(), real("Position", "0.0")),
             prefill([](Me &me) { return std::tuple(me.cursor()); }), addPointAt)
        .separator("-- remove point --")
        .add("Remove point(s)", key('P').withAlt(), removePoints);
    rows.menu("Help").add("PointEditor help", key('?'), manualPage("PointEditor"));
    return rows;
}

}  // namespace

void PointEditor::buildMenus() {
    FunctionEditor::buildMenus();
    // Each table is built once, at the first call, and then shared by all point editors. Rows must
    // therefore not depend on one editor beyond its having a sound or not.
    static const EditorRows<Me> withSound = makeRows(true), withoutSound = makeRows(false);
    (sound ? withSound : withoutSound).install(*this);
}

void PointEditor::draw() {
    Graphics &g = *graphics;
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    // From here x is time in seconds and y runs from -1 to 1, for the wave and the point lines
    // alike. The unit square before it served only to fill the background.
    Graphics_setWindow(g, windowStart, windowEnd, -1.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    if (sound) {
        long first, last;
        // With fewer than two samples in view there is no curve to connect, so the zero line is
        // left out too.
        if (Sampled_windowToIndexRange(*sound, windowStart, windowEnd, first, last) > 1) {
            Graphics_setLineType(g, Graphics_DOTTED);
            Graphics_line(g, windowStart, 0.0, windowEnd, 0.0);
            Graphics_setLineType(g, Graphics_DRAWN);
            // Sample indices count from 1 but the span counts from 0, hence the subtraction:
            // samples 1 to 100 are elements 0 to 99. The two x values stay with the 1-based
            // indices.
            Graphics_function(g, std::span<const float>(sound->z[1].data(), static_cast<size_t>(sound->nx)), first - 1,
                              last - 1, Sampled_getXFromIndex(*sound, first), Sampled_getXFromIndex(*sound, last));
        }
    }
    Graphics_setColour(g, Graphics_BLUE);
    const PointProcess &me = pulses();
    for (long i = 1; i <= me.nt; i++) {
        const double t = me.t[i];
        // Points on the window's edges are drawn too. The lines stop at 0.9, a little short of the
        // top and bottom.
        if (t >= windowStart && t <= windowEnd)
            Graphics_line(g, t, -0.9, t, 0.9);
    }
    Graphics_setColour(g, Graphics_BLACK);
}

void PointEditor::play(double from, double to) {
    if (sound)
        Sound_playPart(*sound, from, to, FunctionEditor_playCallback(this));
    else if (!PointProcess_playPart(pulses(), from, to))
        Melder_flushError();
}

PointEditor *PointEditor_create(GuiWidget *parent, std::string_view title, PointProcess &pulses, Sound *sound,
                                bool ownSound) {
    Owned<PointEditor> me = Thing_new<PointEditor>();
    // A copy lives as long as the editor that owns it. Without `ownSound` the editor only borrows
    // the caller's sound, which must then outlive it. If copying fails, the return also destroys
    // the unfinished editor.
    if (sound && ownSound) {
        me->ownedSound = Data_copy(*sound);
        if (!me->ownedSound)
            return nullptr;
        sound = me->ownedSound.get();
    }
    // Set before the window opens, because buildMenus() chooses its table by this pointer.
    me->sound = sound;
    return FunctionEditor_openWindow(std::move(me), parent, title, &pulses);
}
