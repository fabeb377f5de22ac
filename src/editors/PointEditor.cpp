// The point editor: drawing the wave and the points, the point commands and the voice-quality queries.

#include "editors/PointEditor.h"

#include "analysis/pulses/PulseTrain.h"
#include "analysis/pulses/Shimmer.h"
#include "analysis/tiers/Jitter.h"
#include "graphics/Primitives.h"
#include "gui/GuiMenu.h"
#include "gui/UiForm.h"
#include "sound/audio/SoundAudio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include <span>

constinit const ClassRecord classPointEditor = ClassRecord::of<PointEditor, FunctionEditor>();

namespace {

constexpr double SHORTEST_PERIOD = 0.0001, LONGEST_PERIOD = 0.02, MAXIMUM_PERIOD_FACTOR = 1.3,
                 MAXIMUM_AMPLITUDE_FACTOR = 1.6;

PointEditor *editorOf(EditorCommand &command) {
    return static_cast<PointEditor *>(command.editor);
}

void changed(PointEditor *me) {
    FunctionEditor_redraw(me);
    Editor_broadcastChange(me);
}

using Jitter = double (*)(const PointProcess &, double, double, double, double, double);
template <Jitter measure>
bool menu_jitter(EditorCommand &command, const UiSender &) {
    PointEditor *me = editorOf(command);
    if (me->selectionStart == me->selectionEnd)
        return Melder_error("Make a selection first.");
    Melder_informationReal(measure(me->pulses(), me->selectionStart, me->selectionEnd, SHORTEST_PERIOD, LONGEST_PERIOD,
                                   MAXIMUM_PERIOD_FACTOR));
    return true;
}

using Shimmer = double (*)(const PointProcess &, const Sound &, double, double, double, double, double, double);
template <Shimmer measure>
bool menu_shimmer(EditorCommand &command, const UiSender &) {
    PointEditor *me = editorOf(command);
    if (me->selectionStart == me->selectionEnd)
        return Melder_error("Make a selection first.");
    Melder_informationReal(measure(me->pulses(), *me->sound, me->selectionStart, me->selectionEnd, SHORTEST_PERIOD,
                                   LONGEST_PERIOD, MAXIMUM_PERIOD_FACTOR, MAXIMUM_AMPLITUDE_FACTOR));
    return true;
}

bool menu_addPointAtCursor(EditorCommand &command, const UiSender &) {
    PointEditor *me = editorOf(command);
    Editor_rememberForUndo(me, "Add point");
    const bool ok = PointProcess_addPoint(me->pulses(), me->cursor());
    changed(me);
    return ok;
}

bool menu_addPointAt(EditorCommand &command, const UiSender &sender) {
    PointEditor *me = editorOf(command);
    UiForm &form = UiForm_ofCommand(command, "Add point", std::nullopt, {UiFieldSpec_real("Position", "0.0")});
    if (sender.isText())
        return UiForm_parseStringForCommand(command, sender.text);
    if (sender.isNone()) {
        UiForm_setReal(form, "Position", me->cursor());
        UiForm_show(form, false);
        return true;
    }
    Editor_rememberForUndo(me, "Add point");
    const bool ok = PointProcess_addPoint(me->pulses(), UiForm_getReal(form, "Position"));
    changed(me);
    return ok;
}

bool menu_removePoints(EditorCommand &command, const UiSender &) {
    PointEditor *me = editorOf(command);
    Editor_rememberForUndo(me, "Remove point(s)");
    if (me->selectionStart != me->selectionEnd)
        PointProcess_removePointsBetween(me->pulses(), me->selectionStart, me->selectionEnd);
    else
        PointProcess_removePointNear(me->pulses(), me->selectionStart);
    changed(me);
    return true;
}

constexpr char pointEditorPage[] = "PointEditor";

}  // namespace

void PointEditor::buildMenus() {
    FunctionEditor::buildMenus();
    (void)Editor_addCommand(this, "Query", "-- query jitter --", 0, nullptr);
    (void)Editor_addCommand(this, "Query", "Get jitter (local)", 0, menu_jitter<PointProcess_getJitter_local>);
    (void)Editor_addCommand(this, "Query", "Get jitter (local, absolute)", 0,
                            menu_jitter<PointProcess_getJitter_local_absolute>);
    (void)Editor_addCommand(this, "Query", "Get jitter (rap)", 0, menu_jitter<PointProcess_getJitter_rap>);
    (void)Editor_addCommand(this, "Query", "Get jitter (ppq5)", 0, menu_jitter<PointProcess_getJitter_ppq5>);
    (void)Editor_addCommand(this, "Query", "Get jitter (ddp)", 0, menu_jitter<PointProcess_getJitter_ddp>);
    if (sound) {
        (void)Editor_addCommand(this, "Query", "-- query shimmer --", 0, nullptr);
        (void)Editor_addCommand(this, "Query", "Get shimmer (local)", 0,
                                menu_shimmer<PointProcess_Sound_getShimmer_local>);
        (void)Editor_addCommand(this, "Query", "Get shimmer (local, dB)", 0,
                                menu_shimmer<PointProcess_Sound_getShimmer_local_dB>);
        (void)Editor_addCommand(this, "Query", "Get shimmer (apq3)", 0,
                                menu_shimmer<PointProcess_Sound_getShimmer_apq3>);
        (void)Editor_addCommand(this, "Query", "Get shimmer (apq5)", 0,
                                menu_shimmer<PointProcess_Sound_getShimmer_apq5>);
        (void)Editor_addCommand(this, "Query", "Get shimmer (apq11)", 0,
                                menu_shimmer<PointProcess_Sound_getShimmer_apq11>);
        (void)Editor_addCommand(this, "Query", "Get shimmer (dda)", 0, menu_shimmer<PointProcess_Sound_getShimmer_dda>);
    }
    EditorMenu *point = Editor_addMenu(this, "Point", 0);
    EditorMenu_addCommand(point, "Add point at cursor", 'P', menu_addPointAtCursor);
    EditorMenu_addCommand(point, "Add point at...", 0, menu_addPointAt);
    EditorMenu_addCommand(point, "-- remove point --", 0, nullptr);
    EditorMenu_addCommand(point, "Remove point(s)", GuiMenu_option | uint32_t('P'), menu_removePoints);
    (void)Editor_addCommand(this, "Help", "PointEditor help", '?', Editor_helpCommand<pointEditorPage>);
}

void PointEditor::draw() {
    Graphics &g = *graphics;
    Graphics_setWindow(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setColour(g, Graphics_WHITE);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setWindow(g, windowStart, windowEnd, -1.0, 1.0);
    Graphics_setColour(g, Graphics_BLACK);
    if (sound) {
        long first, last;
        if (Sampled_windowToIndexRange(*sound, windowStart, windowEnd, first, last) > 1) {
            Graphics_setLineType(g, Graphics_DOTTED);
            Graphics_line(g, windowStart, 0.0, windowEnd, 0.0);
            Graphics_setLineType(g, Graphics_DRAWN);
            Graphics_function(g, std::span<const float>(sound->z[1].data(), static_cast<size_t>(sound->nx)), first - 1,
                              last - 1, Sampled_getXFromIndex(*sound, first), Sampled_getXFromIndex(*sound, last));
        }
    }
    Graphics_setColour(g, Graphics_BLUE);
    const PointProcess &me = pulses();
    for (long i = 1; i <= me.nt; i++) {
        const double t = me.t[i];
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
    auto *me = new PointEditor;
    if (sound && ownSound) {
        me->ownedSound = Data_copy(*sound);
        if (!me->ownedSound)
            return Editor_forget(me), nullptr;
        sound = me->ownedSound.get();
    }
    me->sound = sound;
    if (!FunctionEditor_init(me, parent, title, &pulses))
        return Editor_forget(me), nullptr;
    return me;
}
