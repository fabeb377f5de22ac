/*
 * Runs a listening experiment in a window by reading and moving the run state that lives in the
 * ExperimentMFC itself: the trial number, the pausing flag and the answers per trial.
 * RunnerMFC_create opens the window, starts the experiment and connects the callbacks, after which
 * mouse and character events reach RunnerMFC_click and RunnerMFC_key. These store an answer and
 * let conclude choose between the next trial, a pause and the end. Each state change is announced
 * to other editors and drawn before the stimulus of a new trial is played. Drawing derives
 * everything from the experiment, so it can be repeated at any moment.
 */
#include "speech/editors/RunnerMFC.h"

#include "graphics/Primitives.h"
#include "graphics/Text.h"
#include "graphics/TextAttributes.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiLook.h"
#include "sound/audio/MelderAudio.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"
#include "sys/text/Longchar.h"

constinit const ClassRecord classRunnerMFC = ClassRecord::of<RunnerMFC, Editor>();

// Stops playback just when the flag says that a stimulus started by this runner is still sounding,
// so closing an idle runner leaves other playback alone.
RunnerMFC::~RunnerMFC() {
    if (playing && *playing)
        (void)MelderAudio_stopPlayback(false);
}

// Makes the widget but not its graphics: those need the window of the drawing area, which
// RunnerMFC_create looks up after the editor has been opened.
void RunnerMFC::buildContents() {
    drawingArea = GuiWidget_createDrawingArea(dialog, "drawingArea");
    GuiWidget_place(drawingArea, {.left = 0, .right = 0, .top = GuiLook_getMenuBarHeight(), .bottom = 0});
    GuiWidget_manage(drawingArea);
}

// ---- drawing ----

namespace {

// The comparisons are strict, so a point on an edge lies outside, and two buttons that share an
// edge can never both contain the same point.
bool contains(float left, float right, float bottom, float top, double x, double y) {
    return left < x && x < right && bottom < y && y < top;
}

/// A text of the run in the middle of the window.
void centralText(Graphics &g, const std::string &text) {
    Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
    Graphics_setFontSize(g, 24);
    Graphics_text(g, 0.5, 0.5, text);
}

// The label takes the maroon of the border, and its font and centred alignment come from the
// caller. The line width goes back to 1.0 so that the thick border does not carry over into later
// drawing.
void drawButton(Graphics &g, int fill, float left, float right, float bottom, float top, const std::string &label) {
    Graphics_setColour(g, fill);
    Graphics_setLineWidth(g, 3.0);
    Graphics_paintRectangle(g, left, right, bottom, top);
    Graphics_setColour(g, Graphics_MAROON);
    Graphics_rectangle(g, left, right, bottom, top);
    Graphics_setLineWidth(g, 1.0);
    Graphics_text(g, 0.5 * (left + right), 0.5 * (bottom + top), label);
}

/// Draws the state of the run.
void RunnerMFC_draw(RunnerMFC &me) {
    // The graphics are null until RunnerMFC_create has made them, and a redraw can be requested
    // through dataChanged independently of that.
    if (!me.graphics || me.isForgotten())
        return;
    Graphics &g = *me.graphics;
    const ExperimentMFC &experiment = me.experiment();
    Graphics_setGrey(g, 0.8);
    Graphics_paintRectangle(g, 0.0, 1.0, 0.0, 1.0);
    Graphics_setGrey(g, 0.0);
    Graphics_setColour(g, Graphics_BLACK);
    // The order of these tests matters. During a pause the trial number still points at the trial
    // just answered, so pausing has to be tested before the trial screen. The last branch indexes
    // the responses with the trial number and relies on the earlier branches having taken 0 and
    // everything past the last trial.
    if (experiment.trial == 0) {
        centralText(g, experiment.startText);
    } else if (experiment.pausing) {
        centralText(g, experiment.pauseText);
    } else if (experiment.trial > experiment.numberOfTrials) {
        centralText(g, experiment.endText);
    } else {
        const long trial = experiment.trial, chosen = experiment.responses[trial];
        Graphics_setFont(g, Graphics_TIMES);
        Graphics_setFontSize(g, 10);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::LEFT, Graphics_VerticalAlignment::TOP);
        Graphics_text(g, 0.0, 1.0, Melder_format("{} / {}", trial, experiment.numberOfTrials));
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::TOP);
        Graphics_setFontSize(g, 24);
        Graphics_text(g, 0.5, 1.0, experiment.runText);
        Graphics_setTextAlignment(g, Graphics_HorizontalAlignment::CENTRE, Graphics_VerticalAlignment::HALF);
        for (long i = 1; i <= experiment.numberOfResponseCategories; i++) {
            const ResponseMFC &button = experiment.response[i];
            // With nothing chosen, the usable buttons are yellow; once response 2 is chosen,
            // button 2 turns red and the others silver. A button without a category is silver
            // throughout, matching RunnerMFC_click, which ignores clicks on it.
            const int fill = button.category.empty() ? Graphics_SILVER
                             : chosen == i           ? Graphics_RED
                             : chosen == 0           ? Graphics_YELLOW
                                                     : Graphics_SILVER;
            drawButton(g, fill, button.left, button.right, button.bottom, button.top, button.label);
        }
        for (long i = 1; i <= experiment.numberOfGoodnessCategories; i++) {
            const GoodnessMFC &button = experiment.goodness[i];
            // Goodness buttons light up after a response has been chosen, because a goodness
            // judgement is accepted from then on.
            drawButton(g, chosen != 0 ? Graphics_YELLOW : Graphics_SILVER, button.left, button.right, button.bottom,
                       button.top, button.label);
        }
    }
    Graphics_flushDrawing(g);
}

}  // namespace

// Redraws and nothing more: the sound of a trial is started by the input path, so a change
// announced by another editor does not play anything here.
void RunnerMFC::dataChanged() {
    RunnerMFC_draw(*this);
}

// ---- the run ----

namespace {

// Requires a trial number from 1 to numberOfTrials, since it indexes the stimulus order. The flag
// is raised before playing starts, so that an end reported during the call is not overwritten
// afterwards.
void playTrial(RunnerMFC &me) {
    ExperimentMFC &experiment = me.experiment();
    if (!me.playing)
        me.playing = std::make_shared<bool>(false);
    *me.playing = true;
    ExperimentMFC_playStimulus(experiment, experiment.stimuli[experiment.trial],
                               [token = std::weak_ptr<bool>(me.playing)](int phase, double, double, double) {
                                   // The callback holds a weak reference, so it neither keeps the
                                   // flag alive nor touches a runner that has been destroyed in
                                   // the meantime.
                                   if (const std::shared_ptr<bool> playing = token.lock())
                                       *playing = phase != Sound_PLAY_ENDED;
                                   return true;
                               });
}

void announce(RunnerMFC &me) {
    Editor_broadcastChange(&me);
    RunnerMFC_draw(me);
}

/// The trial has its answer: the next trial, a pause or the end.
void conclude(RunnerMFC &me) {
    ExperimentMFC &experiment = me.experiment();
    const long trial = experiment.trial;
    // The last trial is tested first, so a run never pauses just before its end. With 10 trials
    // and a break after every 5, trial 5 leads to a pause and trial 10 goes straight to the end
    // text. The end is recorded as trial 11, one past the last.
    if (trial == experiment.numberOfTrials) {
        experiment.trial = experiment.numberOfTrials + 1;
        // A breakAfterEvery of zero means no breaks, and testing it first also keeps the remainder
        // from dividing by zero.
        announce(me);
    } else if (experiment.breakAfterEvery == 0 || trial % experiment.breakAfterEvery != 0) {
        experiment.trial++;
        announce(me);
        playTrial(me);
    } else {
        // The trial number stays where it is; the click that ends the pause advances it.
        experiment.pausing = true;
        announce(me);
    }
}

/// Whether the experiment stands in a trial that can still take an answer: not before the start, in a pause, after
/// the end, or without trials (a start that failed in another window).
bool inTrial(const ExperimentMFC &experiment) {
    // When this holds, the trial number is a valid index into the stimuli, responses and
    // goodnesses.
    return experiment.numberOfTrials > 0 && experiment.trial >= 1 && experiment.trial <= experiment.numberOfTrials &&
           !experiment.pausing;
}

}  // namespace

// One click moves the run by at most one trial. At the start text and in a pause the position of
// the click does not matter; within a trial it has to hit a button.
void RunnerMFC_click(RunnerMFC &me, double x, double y) {
    ExperimentMFC &experiment = me.experiment();
    if (experiment.numberOfTrials < 1)
        return;  // no run to go on with
    if (experiment.trial == 0) {
        experiment.trial = 1;
        announce(me);
        playTrial(me);
        return;
    }
    if (experiment.pausing) {
        experiment.pausing = false;
        experiment.trial++;
        announce(me);
        playTrial(me);
        return;
    }
    // The start and the pause have been dealt with above, so what stops here is a run that has
    // passed its last trial.
    if (!inTrial(experiment))
        return;
    const long trial = experiment.trial;
    // Zero means not yet answered. A stored response is not replaced by later clicks, which then
    // count for the goodness buttons alone.
    if (experiment.responses[trial] == 0) {
        for (long i = 1; i <= experiment.numberOfResponseCategories; i++) {
            const ResponseMFC &button = experiment.response[i];
            if (!button.category.empty() && contains(button.left, button.right, button.bottom, button.top, x, y)) {
                experiment.responses[trial] = i;
                break;
            }
        }
        if (experiment.responses[trial] == 0)
            return;
        // Without goodness categories the response completes the trial; otherwise the trial stays
        // current until a goodness button has been hit.
        if (experiment.numberOfGoodnessCategories == 0) {
            conclude(me);
            return;
        }
        announce(me);
    }
    for (long i = 1; i <= experiment.numberOfGoodnessCategories; i++) {
        const GoodnessMFC &button = experiment.goodness[i];
        if (contains(button.left, button.right, button.bottom, button.top, x, y)) {
            experiment.goodnesses[trial] = static_cast<double>(i);
            conclude(me);
            return;
        }
    }
}

// Characters give responses but no goodness judgements, and they do not leave the start text or a
// pause; those steps need the mouse.
void RunnerMFC_key(RunnerMFC &me, char32_t character) {
    ExperimentMFC &experiment = me.experiment();
    if (character == 0 || !inTrial(experiment) || experiment.responses[experiment.trial] != 0)
        return;
    for (long i = 1; i <= experiment.numberOfResponseCategories; i++) {
        const std::string &key = experiment.response[i].key;
        std::size_t position = 0;
        if (!key.empty() && Longchar_decode(key, position) == character) {
            experiment.responses[experiment.trial] = i;
            if (experiment.numberOfGoodnessCategories == 0)
                conclude(me);
            else
                announce(me);
            return;
        }
    }
}

// ---- the window ----

namespace {

// Maps the unit square onto the drawing area minus its margins. For an area of 420 by 320 pixels
// the viewport runs from 10 to 410 and from 10 to 310, so that 0 to 1 covers 400 by 300 pixels.
// Drawing and hit testing share this mapping, so it has to be renewed whenever the size changes.
void followDrawingArea(RunnerMFC &me) {
    GraphicsScreen_followDrawingArea(*me.graphics);
    const int width = me.drawingArea->width, height = me.drawingArea->height, margin = RunnerMFC::margin;
    Graphics_setWsViewport(*me.graphics, margin, width - margin, margin, height - margin);
    Graphics_setWsWindow(*me.graphics, 0.0, width - 2.0 * margin, 0.0, height - 2.0 * margin);
    Graphics_setViewport(*me.graphics, 0.0, width - 2.0 * margin, 0.0, height - 2.0 * margin);
    Graphics_setWindow(*me.graphics, 0.0, 1.0, 0.0, 1.0);
}

void exposeCallback(RunnerMFC &me) {
    if (me.isForgotten() || !me.graphics)
        return;
    EditorScope scope(me);
    const PlatformImage image = GuiWidget_getWindow(me.drawingArea)->image();
    // A different address of the first pixel row means that the window now has another image than
    // the one the graphics draw into, so the graphics are attached anew before drawing.
    if (image.pixels && image.pixels != me.graphics->canvas->row(0).data())
        followDrawingArea(me);
    RunnerMFC_draw(me);
}

void resizeCallback(RunnerMFC &me) {
    if (me.isForgotten() || !me.graphics)
        return;
    EditorScope scope(me);
    followDrawingArea(me);
    RunnerMFC_draw(me);
}

void inputCallback(RunnerMFC &me, const GuiInputEvent &event) {
    if (me.isForgotten() || !me.graphics)
        return;
    EditorScope scope(me);
    if (event.type == GuiInputEvent_button) {
        double x, y;
        // Turns pixels into the unit-square coordinates in which the button edges are given.
        Graphics_deviceToWorld(*me.graphics, event.x, event.y, x, y);
        RunnerMFC_click(me, x, y);
    } else if (event.type == GuiInputEvent_character) {
        RunnerMFC_key(me, static_cast<char32_t>(event.key));
    }
}

}  // namespace

RunnerMFC *RunnerMFC_create(GuiWidget *parent, std::string_view title, ExperimentMFC &experiment) {
    RunnerMFC *me = Editor_openWindow(Thing_new<RunnerMFC>(), parent, 0, 0, 2000, 2000, title, &experiment);
    if (!me)
        return nullptr;
    // The window is already open at this point, so this failure and the ones below have to forget
    // the editor before returning null.
    if (!ExperimentMFC_start(experiment)) {
        Editor_forget(me);
        return Melder_errorNull("Cannot start experiment.");
    }
    PlatformControl *area = GuiWidget_getWindow(me->drawingArea);
    if (!area) {
        Editor_forget(me);
        return Melder_errorNull("The experiment's drawing area has no window.");
    }
    me->graphics = Graphics_createForDrawingArea(*area);
    if (!me->graphics) {
        Editor_forget(me);
        return nullptr;
    }
    // The callbacks are connected after the graphics exist. They capture a bare pointer, and each
    // handler begins by checking whether the editor has been forgotten.
    GuiDrawingArea_setExposeCallback(me->drawingArea, [me] { exposeCallback(*me); });
    GuiDrawingArea_setInputCallback(me->drawingArea, [me](const GuiInputEvent &event) { inputCallback(*me, event); });
    GuiDrawingArea_setResizeCallback(me->drawingArea, [me] { resizeCallback(*me); });
    // Sets the coordinate mapping and draws the first screen without waiting for an event from the
    // system.
    resizeCallback(*me);
    return me;
}
