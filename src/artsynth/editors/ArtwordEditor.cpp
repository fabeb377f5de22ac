/*
 * Shows the targets of one muscle of an Artword as a list and a curve, and turns buttons, radio
 * toggles and mouse clicks into edits of that Artword. The editor is set up in two stages: opening
 * the window makes the widgets, then ArtwordEditor_create attaches the graphics and the drawing
 * area's callbacks, so methods that draw must accept null graphics. An edit changes the Artword
 * first, then the list, and ends with a broadcast to the other editors; edits made elsewhere come
 * in through dataChanged, which rebuilds the list. Edits do not paint: they mark the graphics for
 * update, and the expose callback does the drawing.
 */
#include "artsynth/editors/ArtwordEditor.h"

#include "graphics/Graphics.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "gui/GuiList.h"
#include "gui/GuiText.h"
#include "gui/UiForm.h"
#include "platform/Control.h"
#include "sys/melder/Error.h"
#include "sys/melder/Format.h"

#include <algorithm>
#include <string>

constinit const ClassRecord classArtwordEditor = ClassRecord::of<ArtwordEditor, Editor>();

namespace {

constexpr int visibleItems = 20;
constexpr int toggleWidth = 160, toggleHeight = 18;

/// A target as a line of the list; the list is refreshed with two blanks between time and value, and a line that an
/// addition changes gets one.
std::string targetLine(double time, double value, bool twoBlanks) {
    constexpr NumberFormat column = NumberFormat::significant(6, {}, 8);
    return column(time) + (twoBlanks ? "  " : " ") + column(value);
}

/// A number in a text field, with six decimals.
std::string fieldText(double number) {
    return NumberFormat::fixed(6)(number);
}

GuiWidget *addLabel(GuiWidget *parent, const char *text, int x, int y, int width) {
    GuiWidget *label = GuiWidget_createLabel(parent, text);
    GuiWidget_place(label, {.x = x, .y = y, .width = width});
    GuiWidget_manage(label);
    return label;
}

// The button's callback keeps a reference to the editor and a pointer to the member function, so
// one helper serves any action that takes no arguments.
GuiWidget *addButton(ArtwordEditor &me, const char *title, int x, int y, void (ArtwordEditor::*action)()) {
    GuiWidget *button = GuiWidget_createPushButton(me.dialog, title);
    GuiWidget_place(button, {.x = x, .y = y, .width = 120});
    GuiWidget_setActivateCallback(button, [&me, action] {
        // This check reads the editor itself, so the object has to exist for as long as its
        // widgets can still call back.
        if (me.isForgotten())
            return;
        EditorScope scope(me);
        (me.*action)();
    });
    GuiWidget_manage(button);
    return button;
}

GuiWidget *addField(GuiWidget *parent, const char *name, int x, int y) {
    GuiWidget *field = GuiText_create(parent, name);
    GuiWidget_place(field, {.x = x, .y = y, .width = 100});
    GuiWidget_manage(field);
    return field;
}

}  // namespace

void ArtwordEditor::buildContents() {
    GuiWidget_unmanage(menuBar);  // its commands stay, for scripts; the window shows only the widgets below
    addLabel(dialog, "Targets:", 40, 3, 60);
    addLabel(dialog, "Times:", 5, 20, 60);
    addLabel(dialog, "Values:", 80, 20, 60);
    list = GuiList_create(dialog, "list", true);
    GuiList_setVisibleItemCount(list, visibleItems);
    GuiWidget_place(list, {.x = -1, .y = 40, .width = 140, .height = 300});
    GuiWidget_manage(list);
    removeTargetButton = addButton(*this, "Remove target", 10, 410, &ArtwordEditor::removeTargets);

    drawingArea = GuiWidget_createDrawingArea(dialog, "drawingArea");
    GuiWidget_place(drawingArea, {.x = 170, .y = 10, .width = 300, .height = 300});
    GuiWidget_manage(drawingArea);

    addLabel(dialog, "Time:", 220, 340, 50);
    timeField = addField(dialog, "Time", 270, 340);
    addLabel(dialog, "Value:", 220, 370, 50);
    valueField = addField(dialog, "Value", 270, 370);
    addTargetButton = addButton(*this, "Add target", 240, 410, &ArtwordEditor::addTarget);
    GuiDialog_setDefaultButton(dialog, addTargetButton);

    radioBox = GuiWidget_createRowColumn(dialog, "radioBox");
    GuiRowColumn_setRadioBehavior(radioBox, true);
    GuiWidget_place(radioBox, {.x = 470});
    // The muscle's number is also the index of its toggle, which is how chooseMuscle finds it
    // again. The callback captures i by value, so each toggle keeps its own muscle.
    for (int i = Art_MUSCLE_first; i <= Art_MUSCLE_last; i++) {
        GuiWidget *toggle = GuiToggle_createRadio(radioBox, Art_MUSCLE_name(i));
        GuiWidget_place(toggle, {.width = toggleWidth, .height = toggleHeight});
        GuiToggle_setState(toggle, i == static_cast<int>(muscle), false);
        GuiWidget_addValueChangedCallback(toggle, [this, i] {
            if (isForgotten())
                return;
            EditorScope scope(*this);
            chooseMuscle(static_cast<Art_MUSCLE>(i));
        });
        GuiWidget_manage(toggle);
        toggles[static_cast<size_t>(i)] = toggle;
    }
    GuiWidget_manage(radioBox);
}

void ArtwordEditor::dataChanged() {
    updateList();
}

void ArtwordEditor::updateList() {
    // Reads the current muscle, so a caller that changes the muscle must do so before calling
    // this. Targets count from 1, and line k of the list stands for target k; addTarget and
    // removeTargets rely on that match.
    const ArtwordData &entry = artword().data[static_cast<size_t>(muscle)];
    GuiList_deleteAllItems(list);
    std::vector<std::string> lines;
    for (long i = 1; i <= entry.numberOfTargets(); i++)
        lines.push_back(targetLine(entry.times[i], entry.targets[i], true));
    GuiList_addItems(list, lines, 0);
    if (graphics)
        Graphics_updateWs(*graphics);  // drawn afresh at the area's next paint
}

void ArtwordEditor::draw() {
    if (!graphics)
        return;
    PlatformControl *area = GuiWidget_getWindow(drawingArea);
    if (!area)
        return;
    const PlatformImage image = area->image();
    // The canvas draws straight into the area's pixels. If the area has a different pixel buffer
    // by now, the canvas must be attached to it before drawing, or the picture would go to the old
    // one.
    if (image.pixels && image.pixels != graphics->canvas->row(0).data())
        GraphicsScreen_followDrawingArea(*graphics);
    Graphics_clearWs(*graphics);
    Artword_draw(artword(), *graphics, muscle, true);
    area->updateImage(0, 0, graphics->canvas->width(), graphics->canvas->height());
}

void ArtwordEditor::click(int x, int y) {
    if (!graphics)
        return;
    Graphics &g = *graphics;
    Graphics_setInnerViewport(g);
    // Sets the scale for turning pixels into data: time runs from 0 to the total duration,
    // activity from -1 to 1. With a duration of 2 seconds, a click in the middle of the inner
    // viewport gives 1.000000 and 0.000000.
    Graphics_setWindow(g, 0.0, artword().totalTime, -1.0, 1.0);
    double clickedTime = 0.0, clickedValue = 0.0;
    Graphics_deviceToWorld(g, Graphics_toDevice(x), Graphics_toDevice(y), clickedTime, clickedValue);
    Graphics_restoreOuterViewport(g);
    GuiText_setString(timeField, fieldText(clickedTime));
    GuiText_setString(valueField, fieldText(clickedValue));
}

void ArtwordEditor::addTarget() {
    Artword &me = artword();
    // Typed numbers are read as a dialog reads its fields: a text that is none adds nothing.
    double newTime = 0.0, newValue = 0.0;
    if (!UiForm_readReal(GuiText_getString(timeField), &newTime) ||
        !UiForm_readReal(GuiText_getString(valueField), &newValue)) {
        Melder_flushError("Cannot add the target.");
        return;
    }
    // The count before the edit is the way to tell afterwards whether the Artword got a new target
    // or changed the value of an existing one.
    const long before = me.data[static_cast<size_t>(muscle)].numberOfTargets();
    if (!Artword_setTarget(me, muscle, newTime, newValue)) {
        Melder_flushError("Cannot add the target.");
        return;
    }
    // The target now stands where the Artword put it: the time clamped to the duration.
    const double placed = std::clamp(newTime, 0.0, me.totalTime);
    const ArtwordData &entry = me.data[static_cast<size_t>(muscle)];
    // Finds the first target that is not earlier than the placed time, stopping at the last one.
    // With times 0, 0.5 and 1 and a target placed at 0.5, the search ends at index 2.
    long index = 1;
    while (index < entry.numberOfTargets() && entry.times[index] < placed)
        index++;
    const std::string line = targetLine(entry.times[index], entry.targets[index], false);
    // An unchanged count means that an existing target got a new value, so its line is replaced;
    // otherwise a line is inserted at the index and the later lines move down, as the targets did.
    if (entry.numberOfTargets() == before)
        GuiList_replaceItems(list, {line}, static_cast<int>(index));
    else
        GuiList_addItem(list, line, static_cast<int>(index));
    if (graphics)
        Graphics_updateWs(*graphics);
    // Broadcast last, when this editor's own list already agrees with the data.
    Editor_broadcastChange(this);
}

void ArtwordEditor::removeTargets() {
    const std::vector<int> selected = GuiList_getSelectedPositions(list);
    const long n = artword().data[static_cast<size_t>(muscle)].numberOfTargets();
    // Goes from the highest position down, so that a removal does not shift the positions still to
    // come. With 2 and 4 selected, removing 2 first would turn target 4 into target 3.
    for (auto position = selected.rbegin(); position != selected.rend(); ++position)
        if (*position >= 1 && *position <= n)  // a line that no target answers is passed over
            Artword_removeTarget(artword(), muscle, *position);
    // The whole list is rebuilt, because an end target stays in place with value 0 while others
    // disappear.
    updateList();
    Editor_broadcastChange(this);
}

void ArtwordEditor::chooseMuscle(Art_MUSCLE newMuscle) {
    // Radio behaviour: the chosen toggle on, every other one off, and a click on the current one keeps it on.
    for (int i = Art_MUSCLE_first; i <= Art_MUSCLE_last; i++)
        GuiToggle_setState(toggles[static_cast<size_t>(i)], i == static_cast<int>(newMuscle), false);
    // Must come before updateList, which reads it. Nothing is broadcast, since the Artword itself
    // does not change.
    muscle = newMuscle;
    updateList();
}

ArtwordEditor *ArtwordEditor_create(GuiWidget *parent, std::string_view title, Artword &artword) {
    ArtwordEditor *me = Editor_openWindow(Thing_new<ArtwordEditor>(), parent, 20, 40, 600, 600, title, &artword);
    if (!me)
        return nullptr;
    PlatformControl *area = GuiWidget_getWindow(me->drawingArea);
    if (area)
        me->graphics = Graphics_createForDrawingArea(*area);
    // The window is already open here, so a failure has to give up the editor as well as return
    // null.
    if (!me->graphics) {
        Editor_forget(me);
        return Melder_errorNull("Cannot make the drawing of the Artword editor.");
    }
    GraphicsScreen_followDrawingArea(*me->graphics);
    GuiDrawingArea_setExposeCallback(me->drawingArea, [me] {
        if (me->isForgotten())
            return;
        EditorScope scope(*me);
        me->draw();
    });
    GuiDrawingArea_setInputCallback(me->drawingArea, [me](const GuiInputEvent &event) {
        // Other input events than button events are ignored.
        if (me->isForgotten() || event.type != GuiInputEvent_button)
            return;
        EditorScope scope(*me);
        me->click(event.x, event.y);
    });
    // The window opens with an empty list; this fills it and asks for the first drawing.
    me->updateList();
    return me;
}
