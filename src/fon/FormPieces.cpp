/*
 * Builds the groups of dialog fields that several phonetics commands share, and keeps the single
 * movie window. The field functions only describe fields; the command that puts them into its
 * dialog receives their values in the same order. The movie window lives in one file-level record,
 * which stays empty until a first successful call and is reused afterwards.
 */
#include "fon/FormPieces.h"

#include "analysis/pitch/SoundToPitch.h"
#include "analysis/pulses/GlottalPulses.h"
#include "graphics/GraphicsScreen.h"
#include "gui/GuiControls.h"
#include "gui/GuiCreate.h"
#include "gui/GuiGeometry.h"
#include "sound/MatrixFormula.h"
#include "sys/melder/Error.h"

namespace commands {

Fields<Field<double>, Field<double>> timeRangeFields() {
    return fields(real("left Time range (s)", "0.0"), real("right Time range (s)", "0.0 (= all)"));
}

Fields<Field<double>, Field<double>, Field<long>> timeRangeInterpolationFields() {
    // The two time fields are joined with the choice into one flat group of three. The 2 counts
    // options from one, so the default "Parabolic" reaches the worker as code 1.
    return fields(timeRangeFields(),
                  choice<long>("Interpolation", 2, {"None", "Parabolic", "Cubic", "Sinc70", "Sinc700"}));
}

Fields<Field<double>, Field<long>> timeInterpolationFields() {
    // Option 3 is "Cubic", which the worker receives as code 2.
    return fields(real("Time (s)", "0.5"),
                  choice<long>("Interpolation", 3, {"Nearest", "Linear", "Cubic", "Sinc70", "Sinc700"}));
}

Fields<Field<double>, Field<double>, Field<double>> shimmerFields() {
    // The defaults are read from the settings themselves, so the dialog follows when those change.
    // The second number is the count of decimals: the shortest period needs 4, as 0.0001 would
    // read as zero with 2.
    const PulseSettings standard;
    return fields(real("Shortest period (s)", defaultText(standard.shortestPeriod, 4)),
                  real("Longest period (s)", defaultText(standard.longestPeriod, 2)),
                  positive("Maximum amplitude factor", defaultText(standard.maximumAmplitudeFactor, 1)));
}

Field<Pitch_Unit> pitchUnitField() {
    std::vector<std::string> options;
    // Runs up to and including erb, so the unit codes must be contiguous from 0 with erb as the
    // last one offered.
    for (int unit = 0; unit <= static_cast<int>(Pitch_Unit::erb); ++unit)
        options.push_back(FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, unit, Pitch_UNIT_TEXT_MENU));
    // Options count from 1 and unit codes from 0: the first function turns option 1 into code 0,
    // the second turns code 0 back into option 1. The two must stay each other's inverse.
    return {UiFieldSpec_optionMenu("Unit", 1, std::move(options)),
            [](const UiField &f) { return static_cast<Pitch_Unit>(f.integerValue - 1); },
            [](UiField &f, const Pitch_Unit &unit) { UiField_setInteger(f, static_cast<long>(unit) + 1); }};
}

Fields<Field<double>, Field<double>, Field<double>, Field<double>, Field<double>> pitchPathFields() {
    const PitchSettings standard;
    return fields(real("Silence threshold", defaultText(standard.silenceThreshold, 2)),
                  real("Voicing threshold", defaultText(standard.voicingThreshold, 2)),
                  real("Octave cost", defaultText(standard.octaveCost, 2)),
                  real("Octave-jump cost", defaultText(standard.octaveJumpCost, 2)),
                  real("Voiced / unvoiced cost", defaultText(standard.voicedUnvoicedCost, 2)));
}

bool checkFrequencyRange(double fmin, double fmax) {
    // Equal limits are refused too, and so is an undefined limit, since a comparison with NaN is
    // false.
    if (fmax > fmin)
        return true;
    return Melder_error("Maximum frequency must be greater than minimum frequency.");
}

CommandHandle applyFormulaToSelection(Dialog<std::string> dialog) {
    return formulaEach<Matrix>(
        std::move(dialog), [](Matrix &me, const std::string &formula) { return Matrix_formula(me, formula, nullptr); });
}

namespace {

// The graphics also tell whether the window exists; the two widget pointers are meaningful only
// while the graphics are set.
struct MovieWindow {
    GuiWidget *form = nullptr;  // in the dialog shell
    GuiWidget *drawingArea = nullptr;
    Owned<GraphicsScreen> graphics;
};

MovieWindow theMovie;

// Stores the new window only after its graphics have been made, so a failed attempt leaves the
// record empty and the next call tries again.
bool makeMovieWindow() {
    GuiWidget *parent = Commands_dialogParent();
    if (!parent)
        return Melder_error("The movie window needs the Objects window.");
    GuiWidget *form = GuiWidget_createFormDialog(parent, "Movie");
    GuiWidget_place(form->parent, {.x = 100, .y = 100});
    // Closing only hides the window, so the pointers kept in the record stay usable for the next
    // movie.
    GuiShell_setCloseResponse(form->parent, GuiCloseResponse::hide);
    GuiWidget *drawingArea = GuiWidget_createDrawingArea(form, "movingArea");
    GuiWidget_manage(drawingArea);
    GuiWidget_manage(form);
    Owned<GraphicsScreen> graphics = Graphics_createForDrawingArea(*GuiWidget_getWindow(drawingArea));
    if (!graphics) {
        // Destroys the shell rather than the form, so that no empty dialog remains.
        GuiWidget_destroy(form->parent);
        return false;
    }
    theMovie.form = form;
    theMovie.drawingArea = drawingArea;
    theMovie.graphics = std::move(graphics);
    return true;
}

}  // namespace

Graphics *movieGraphics(std::string_view title, int width, int height) {
    if (!theMovie.graphics && !makeMovieWindow())
        return nullptr;
    GuiShell_setTitle(theMovie.form->parent, title);
    // The form is 2 pixels larger than the drawing area each way: a 300 by 200 movie gets a 302 by
    // 202 form.
    GuiWidget_place(theMovie.form, {.width = width + 2, .height = height + 2});
    GuiWidget_place(theMovie.drawingArea, {.width = width, .height = height});
    GuiWidget_manage(theMovie.form);
    GuiShell_show(theMovie.form->parent);  // after its close box hid it
    GuiWindow_raise(theMovie.form);
    // Comes after the resizing, so that the graphics take over the new size of the area.
    GraphicsScreen_followDrawingArea(*theMovie.graphics);
    return theMovie.graphics.get();
}

}  // namespace commands
