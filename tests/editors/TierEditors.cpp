// The tier, pitch, point and spectrum editors on small objects whose answers are known.

#include "Fixture.h"

#include "analysis/spectrum/Spectrum.h"
#include "analysis/tiers/AmplitudeTier.h"
#include "analysis/tiers/PitchTier.h"
#include "editors/PitchEditor.h"
#include "editors/PointEditor.h"
#include "editors/RealTierEditor.h"
#include "editors/SpectrumEditor.h"
#include "graphics/Graphics.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Drives the tier, pitch, point and spectrum editors through their menu commands, clicks and
// scripted drags, and compares the objects they edit with answers worked out by hand. The helpers
// build on one another: keep registers an editor with the fixture, pixelOf turns a time and value
// into a pixel, and press hands such pixels to the editor as a finished mouse gesture. The mouse
// path is state shared by all editors, so it has to be emptied before a direct click. A click in
// world coordinates also needs the data viewport set first.
class TierEditorTest : public EditorTest {
protected:
    // Passes the editor straight through, so that a creation can be wrapped in it. A null editor
    // is returned but not registered, which leaves the test to assert on it.
    template <class T>
    T *keep(T *editor) {
        FunctionEditor_setMousePathForTesting({});  // direct clicks follow no real pointer
        if (editor)
            editors.push_back(editor);
        return editor;
    }
    /// The drawing-area pixel of a time and a value in the tier pane.
    static std::pair<int, int> pixelOf(RealTierEditor *me, double t, double v) {
        // The conversion repeats the layout of the tier pane: with a sound the tier has only the
        // lower 61.8 per cent of the data area, without one the whole. The window must be set
        // inside that viewport, or the pixel would belong to another height.
        Graphics &g = *me->graphics;
        FunctionEditor_setDataViewport(me);
        if (me->wave.sound)
            (void)Graphics_setRelativeViewport(g, 0.0, 1.0, 0.0, 0.618);
        Graphics_setWindow(g, me->windowStart, me->windowEnd, me->ymin, me->ymax);
        const Graphics_DevicePoint p = Graphics_worldToDevice(g, t, v);
        // Puts back the full data viewport, because the pane chosen above would otherwise stay in
        // force for the click that follows.
        FunctionEditor_setDataViewport(me);
        FunctionEditor_setMousePathForTesting({});  // direct clicks follow no real pointer
        return {p.x, p.y};
    }
    // Performs a whole gesture in one call: a press at one pixel, then the pixels of the path in
    // order. An empty path is a click without movement.
    static void press(RealTierEditor *me, std::pair<int, int> at, std::vector<std::pair<int, int>> path,
                      bool shift = false) {
        // The path has to be in place before the press, since the tests read the outcome of the
        // drag as soon as the press returns.
        FunctionEditor_setMousePointsForTesting(std::move(path));
        FunctionEditor_handlePress(me, at.first, at.second, shift);
    }
    // Builds a tier over 0..1 s from time and value pairs. A failed insertion is reported with
    // EXPECT, because ASSERT can only be used in a function that returns void.
    Owned<PitchTier> pitchTier(std::initializer_list<std::pair<double, double>> points) {
        Owned<PitchTier> tier = PitchTier_create(0.0, 1.0);
        for (auto [t, v] : points)
            EXPECT_TRUE(RealTier_addPoint(*tier, t, v));
        return tier;
    }
};

// Follows the axis through its cases: no points, equal values, a widening, a removal, and a tier
// with negative values.
TEST_F(TierEditorTest, TheValueAxisWidensToThePointsAndANegativeMinimumFollowsThem) {
    Owned<PitchTier> empty = PitchTier_create(0.0, 1.0);
    RealTierEditor *me = keep(PitchTierEditor_create(GuiApp_getApplicationShell(), "empty", *empty, nullptr, true));
    ASSERT_TRUE(me);
    // Without points there is nothing to measure, so the axis has its default of 50 to 600.
    EXPECT_EQ(me->ymin, 50.0);
    EXPECT_EQ(me->ymax, 600.0);

    Owned<PitchTier> flat = pitchTier({{0.2, 200.0}, {0.4, 200.0}});
    me = keep(PitchTierEditor_create(GuiApp_getApplicationShell(), "flat", *flat, nullptr, true));
    // Equal values span no range, so the axis takes 1 on either side: 200 gives 199 to 201.
    EXPECT_EQ(me->ymin, 199.0);
    EXPECT_EQ(me->ymax, 201.0);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Add point at...", "0.6 300"));
    // The margin is a fifth of the range of the values: 200 to 300 spans 100, so the axis runs
    // from 200 - 20 to 300 + 20.
    EXPECT_DOUBLE_EQ(me->ymin, 180.0);
    EXPECT_DOUBLE_EQ(me->ymax, 320.0);
    EXPECT_EQ(me->undoText, "Undo Add point");
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move cursor to...", "0.6"));
    // With a cursor instead of a selection the command takes a single point, here the one just
    // added at 0.6.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Remove point(s)", ""));
    EXPECT_EQ(flat->numberOfPoints(), 2);
    EXPECT_DOUBLE_EQ(me->ymin, 180.0);  // a positive axis never narrows
    EXPECT_DOUBLE_EQ(me->ymax, 320.0);
    // A range upside down is taken from the points.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Set frequency range...", "300 200"));
    // The two remaining points are both at 200, so the axis is once more 1 on either side, and
    // this time it does narrow.
    EXPECT_EQ(me->ymin, 199.0);
    EXPECT_EQ(me->ymax, 201.0);

    Owned<AmplitudeTier> wave = AmplitudeTier_create(0.0, 1.0);
    ASSERT_TRUE(RealTier_addPoint(*wave, 0.3, -0.5));
    ASSERT_TRUE(RealTier_addPoint(*wave, 0.6, 0.5));
    me = keep(AmplitudeTierEditor_create(GuiApp_getApplicationShell(), "wave", *wave, nullptr, true));
    // The values span 1.0, so the margin is 0.2 beyond -0.5 and 0.5.
    EXPECT_DOUBLE_EQ(me->ymin, -0.7);
    EXPECT_DOUBLE_EQ(me->ymax, 0.7);
    wave->point(1).value = 0.1;  // changed elsewhere: the minimum follows upwards
    Editor_dataChanged(me, nullptr);
    // The values now run from 0.1 to 0.5, a range of 0.4, so the minimum rises from -0.7 to 0.1 -
    // 0.08 = 0.02.
    EXPECT_DOUBLE_EQ(me->ymin, 0.1 - 0.2 * 0.4);
}

TEST_F(TierEditorTest, AClickOnAPointTakesItsTimeAndValueAndADragMovesIt) {
    Owned<PitchTier> tier = pitchTier({{0.2, 150.0}, {0.5, 200.0}, {0.8, 250.0}});
    RealTierEditor *me = keep(PitchTierEditor_create(GuiApp_getApplicationShell(), "drag", *tier, nullptr, true));
    ASSERT_TRUE(me);
    const auto at = pixelOf(me, 0.5, 200.0);
    press(me, at, {});  // a click without moving
    // The cursor takes the point's own time and value, not those of the rounded pixel, so exact
    // comparison is right here.
    EXPECT_EQ(me->selectionStart, 0.5);
    EXPECT_EQ(me->selectionEnd, 0.5);
    EXPECT_EQ(me->ycursor, 200.0);
    EXPECT_EQ(tier->point(2).time, 0.5);
    EXPECT_EQ(tier->point(2).value, 200.0);

    // Dragged to (0.6, 220) in steps, the point follows the mouse to the pixel.
    const auto to = pixelOf(me, 0.6, 220.0);
    // The first step moves 5 pixels sideways, the second goes to the target.
    press(me, at, {{at.first + 5, at.second}, to});
    // The target was rounded to a whole pixel, hence the tolerances. The cursor must still agree
    // exactly with wherever the point has landed.
    EXPECT_NEAR(tier->point(2).time, 0.6, 0.005);
    EXPECT_NEAR(tier->point(2).value, 220.0, 2.0);
    EXPECT_EQ(me->selectionStart, tier->point(2).time);
    EXPECT_EQ(me->ycursor, tier->point(2).value);
    EXPECT_EQ(me->undoText, "Undo Drag point");

    // Past the neighbour, or out of the window: nothing moves, but the drag can be undone all the same.
    Owned<Data> before = Data_copy(*tier);
    // The point has moved, so its pixel is computed afresh; the old one would miss it.
    const auto now = pixelOf(me, tier->point(2).time, tier->point(2).value);
    // 0.9 lies beyond the neighbour at 0.8, and a drag may not change the order of the points. The
    // next press leaves the drawing area 40 pixels to the left.
    press(me, now, {pixelOf(me, 0.9, 220.0)});
    press(me, now, {{-40, now.second}});
    EXPECT_TRUE(Data_equal(*before, *tier));
    EXPECT_EQ(me->undoText, "Undo Drag point");
}

TEST_F(TierEditorTest, AShiftDragInsideTheSelectionMovesTheSelectedPointsAndTheSelection) {
    Owned<PitchTier> tier = pitchTier({{0.2, 150.0}, {0.4, 200.0}, {0.5, 180.0}, {0.8, 250.0}});
    RealTierEditor *me = keep(PitchTierEditor_create(GuiApp_getApplicationShell(), "group", *tier, nullptr, true));
    // The selection holds the points at 0.4 and 0.5 and leaves out those at 0.2 and 0.8.
    FunctionEditor_select(me, 0.3, 0.6);
    const auto at = pixelOf(me, 0.4, 200.0);
    const auto to = pixelOf(me, 0.45, 200.0);
    press(me, at, {to}, true);
    EXPECT_EQ(me->undoText, "Undo Drag points");
    // The shift is measured from the grabbed point, as pixel rounding makes it only roughly 0.05.
    // The other selected point and both ends of the selection must have moved by this same amount.
    const double dt = tier->point(2).time - 0.4;
    EXPECT_NEAR(dt, 0.05, 0.005);
    EXPECT_DOUBLE_EQ(tier->point(3).time, 0.5 + dt);
    EXPECT_EQ(tier->point(1).time, 0.2);
    EXPECT_DOUBLE_EQ(me->selectionStart, 0.3 + dt);
    EXPECT_DOUBLE_EQ(me->selectionEnd, 0.6 + dt);
    // Outside the selection a shift-drag takes the point alone.
    FunctionEditor_select(me, 0.3, 0.6);
    // The selection had moved along with the first drag, so it was set anew; 0.8 is clearly
    // outside 0.3 to 0.6.
    press(me, pixelOf(me, 0.8, 250.0), {pixelOf(me, 0.85, 250.0)}, true);
    EXPECT_EQ(me->undoText, "Undo Drag point");
    EXPECT_NEAR(tier->point(4).time, 0.85, 0.005);
}

TEST_F(TierEditorTest, WithASoundTheTopPartMovesOnlyTheTimeCursorAndTheSoundIsACopy) {
    Owned<PitchTier> tier = pitchTier({{0.5, 200.0}});
    Sound *s = sound(0.0, 1.0);
    RealTierEditor *me = keep(PitchTierEditor_create(GuiApp_getApplicationShell(), "sound", *tier, s, true));
    ASSERT_TRUE(me);
    ASSERT_TRUE(me->wave.sound);
    // A different pointer shows that the editor holds a sound of its own.
    EXPECT_NE(me->wave.sound, s);
    const double ycursor = me->ycursor;
    // The height is a fraction of the data area: 0.9 is above 0.618, so the click falls in the
    // sound and leaves the value cursor alone.
    EXPECT_TRUE(me->click(0.3, 0.9, false));
    EXPECT_EQ(me->ycursor, ycursor);
    EXPECT_EQ(me->selectionStart, 0.3);
    FunctionEditor_setDataViewport(me);
    (void)me->click(0.3, 0.309, false);  // halfway up the tier part
    // 0.309 is half of 0.618, so the click is in the middle of the tier pane and gives the middle
    // of the value axis.
    EXPECT_NEAR(me->ycursor, 0.5 * (me->ymin + me->ymax), 1e-9);
}

/// A Pitch of 0.1 s frames over 0..1 s whose first frame holds the candidates given and the rest one unvoiced one.
Owned<Pitch> pitchWith(std::initializer_list<Pitch_Candidate> candidates, double ceiling = 600.0) {
    // Ten frames 0.1 s apart with the first centred at 0.05 s, so that frame i is centred at 0.1 i
    // - 0.05.
    Owned<Pitch> pitch = Pitch_create(0.0, 1.0, 10, 0.1, 0.05, ceiling, 4);
    Pitch_Frame &frame = pitch->frame[1];
    // The frame must get its number of candidates before they are filled in. They count from 1,
    // and the first one is the chosen path.
    Pitch_Frame_init(frame, static_cast<long>(candidates.size()));
    long j = 1;
    for (const Pitch_Candidate &c : candidates)
        frame.candidate[j++] = c;
    frame.intensity = 0.84f;
    return pitch;
}

TEST_F(TierEditorTest, PitchGridStepsFollowTheCeiling) {
    // The pairs sit on both sides of the limits: 800 still has steps of 100 while 801 has 200, and
    // 5000 has 500 while 5001 has 1000.
    const std::pair<double, double> cases[] = {{400.0, 50.0},   {600.0, 100.0},   {800.0, 100.0},   {801.0, 200.0},
                                               {5000.0, 500.0}, {5001.0, 1000.0}, {20000.0, 2000.0}};
    for (auto [ceiling, step] : cases)
        EXPECT_EQ(PitchEditor_gridStep(ceiling), step) << ceiling;
}

TEST_F(TierEditorTest, AClickWithinTheRadiusOfACandidateChoosesItAndFartherMovesTheCursor) {
    Owned<Pitch> pitch = pitchWith({{100.0, 0.9}, {200.0, 0.84}, {0.0, 0.3}});
    PitchEditor *me = keep(PitchEditor_create(GuiApp_getApplicationShell(), "pitch", *pitch));
    ASSERT_TRUE(me);
    Graphics &g = *me->graphics;
    FunctionEditor_setDataViewport(me);
    const double hU = Graphics_verticalMmToWc(g, 3.0), hI = Graphics_verticalMmToWc(g, 6.0);
    // Frequencies run from the top of the 3 mm strip at the bottom to 6 mm below the upper edge.
    // With the ceiling at 600, 200 Hz is a third of the way up that stretch.
    const auto yOf = [&](double f) { return hU + f / pitch->ceiling * (1.0 - hI - hU); };
    const double mm = Graphics_horizontalMmToWc(g, 1.0);

    EXPECT_TRUE(me->click(0.05 + 3.0 * mm, yOf(200.0), false));  // 3 mm off: the cursor only
    EXPECT_EQ(pitch->frame[1].candidate[1].frequency, 100.0);
    EXPECT_NEAR(me->selectionStart, 0.05 + 3.0 * mm, 1e-12);
    FunctionEditor_setDataViewport(me);
    EXPECT_TRUE(me->click(0.05 + 2.0 * mm, yOf(200.0), false));
    // Choosing swaps the candidate with the first, so 100 Hz moves to second place, strengths
    // travel along, and the cursor snaps to the frame's centre at 0.05.
    EXPECT_EQ(pitch->frame[1].candidate[1].frequency, 200.0);
    EXPECT_EQ(pitch->frame[1].candidate[2].frequency, 100.0);
    EXPECT_EQ(pitch->frame[1].candidate[1].strength, 0.84);
    EXPECT_EQ(me->selectionStart, 0.05);
    EXPECT_EQ(me->undoText, "Undo Change path");
    // In the unvoiced strip, inside the frame's column, the unvoiced candidate.
    FunctionEditor_setDataViewport(me);
    EXPECT_TRUE(me->click(0.08, 0.5 * hU, false));
    EXPECT_EQ(pitch->frame[1].candidate[1].frequency, 0.0);
}

TEST_F(TierEditorTest, PitchCommandsMoveThePathAndReportInHertz) {
    Owned<Pitch> pitch = pitchWith({{100.0, 0.9}, {215.0, 0.5}, {205.0, 0.5}, {0.0, 0.2}});
    PitchEditor *me = keep(PitchEditor_create(GuiApp_getApplicationShell(), "pitch", *pitch));
    ASSERT_TRUE(Editor_doMenuCommand(me, "Select...", "0 0.1"));
    ASSERT_TRUE(Editor_doMenuCommand(me, "Octave up", ""));
    // An octave above 100 is 200. Of 215 and 205, equally strong, the nearer wins although it
    // comes later in the list.
    EXPECT_EQ(pitch->frame[1].candidate[1].frequency, 205.0);
    EXPECT_EQ(me->undoText, "Undo Octave up");
    ASSERT_TRUE(Editor_doMenuCommand(me, "Unvoice", ""));
    EXPECT_EQ(pitch->frame[1].candidate[1].frequency, 0.0);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move cursor to...", "0.5"));
    Melder_clearInfo();
    ASSERT_TRUE(Editor_doMenuCommand(me, "Get pitch", ""));
    // The cursor at 0.5 s is among the frames with only an unvoiced candidate, so there is no
    // pitch to report.
    EXPECT_EQ(Melder_getInfo(), "--undefined-- Hertz\n");
    ASSERT_TRUE(Editor_doMenuCommand(me, "Change ceiling...", "300"));
    EXPECT_EQ(pitch->ceiling, 300.0);
    // The two swaps exchanged the first place with the third and then with the fourth, so 215 Hz
    // has kept the second place throughout.
    EXPECT_EQ(pitch->frame[1].candidate[2].frequency, 215.0);  // no candidate is touched
}

TEST_F(TierEditorTest, PitchesWithFramesWithoutCandidatesOrAHugeCeilingDrawAndClick) {
    Owned<Pitch> pitch = pitchWith({{100.0, 0.9}});
    Pitch_Frame_init(pitch->frame[2], 0);  // a file may hold such a frame
    PitchEditor *me = keep(PitchEditor_create(GuiApp_getApplicationShell(), "odd", *pitch));
    ASSERT_TRUE(me);
    FunctionEditor_setDataViewport(me);
    // Frame 2, centred at 0.15 s, has no candidate to choose, so the click just puts the cursor
    // there.
    EXPECT_TRUE(me->click(0.15, 0.5, false));
    EXPECT_EQ(me->selectionStart, 0.15);
    // (Reading a value at such a frame is the Pitch's own affair, which files keep from happening.)
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move cursor to...", "0.55"));
    ASSERT_TRUE(Editor_doMenuCommand(me, "Change ceiling...", "1e300"));  // must return: no grid of 1e297 lines
    FunctionEditor_redraw(me);
    EXPECT_EQ(pitch->ceiling, 1e300);
}

TEST_F(TierEditorTest, PointEditorQueriesNeedASelectionAndGiveTheJitter) {
    Owned<PointProcess> pulses = PointProcess_create(0.0, 1.0, 4);
    for (double t : {0.1, 0.11, 0.122, 0.132})
        ASSERT_TRUE(PointProcess_addPoint(*pulses, t));
    PointEditor *me = keep(PointEditor_create(GuiApp_getApplicationShell(), "pulses", *pulses, nullptr, true));
    ASSERT_TRUE(me);
    EXPECT_FALSE(Editor_doMenuCommand(me, "Get jitter (local)", ""));
    EXPECT_NE(Melder_getError().find("Make a selection first."), std::string::npos) << Melder_getError();
    Melder_clearError();
    EXPECT_FALSE(Editor_doMenuCommand(me, "Get shimmer (local)", ""));  // no sound: no shimmer commands
    Melder_clearError();
    ASSERT_TRUE(Editor_doMenuCommand(me, "Select...", "0 1"));
    Melder_clearInfo();
    ASSERT_TRUE(Editor_doMenuCommand(me, "Get jitter (local)", ""));
    // The periods are 0.010, 0.012 and 0.010 s, with mean 0.032 / 3. Neighbouring periods differ
    // by 0.002 on average, and 0.002 divided by that mean is 0.1875.
    EXPECT_NEAR(std::stod(Melder_getInfo()), 0.1875, 1e-12);

    ASSERT_TRUE(Editor_doMenuCommand(me, "Select...", "0.11 0.122"));  // ends included
    ASSERT_TRUE(Editor_doMenuCommand(me, "Remove point(s)", ""));
    EXPECT_EQ(pulses->nt, 2);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Move cursor to...", "0.12"));
    // Points are left at 0.1 and 0.132. The cursor at 0.12 is nearer to the second, 0.012 away
    // against 0.02, so that one goes.
    ASSERT_TRUE(Editor_doMenuCommand(me, "Remove point(s)", ""));
    ASSERT_EQ(pulses->nt, 1);
    EXPECT_EQ(pulses->t[1], 0.1);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Add point at...", "0.5"));
    EXPECT_EQ(pulses->nt, 2);
    EXPECT_EQ(me->undoText, "Undo Add point");
}

/// A spectrum with bins every 10 Hz from 0 to 500 Hz, each of real part 1.
Owned<Spectrum> flatSpectrum() {
    auto spectrum = Owned<Spectrum>(new Spectrum);
    // Two rows of 51 bins; bin i is at 10 (i - 1) Hz.
    EXPECT_TRUE(Matrix_init(*spectrum, 0.0, 500.0, 51, 10.0, 0.0, 1.0, 2.0, 2, 1.0, 1.0));
    for (long i = 1; i <= 51; i++)
        spectrum->z[1][i] = 1.0f;
    return spectrum;
}

TEST_F(TierEditorTest, ABandKeepsOnlyTheBinsStrictlyInsideItsEndBinsAndRangesBeyondTheBinsAreSafe) {
    Owned<Spectrum> spectrum = flatSpectrum();
    // A last bin below the first, as in 1 to 0, means that nothing is kept. An edge between two
    // bins is moved outwards: 105 Hz goes down to bin 11 and 195 Hz up to bin 21, which leaves 12
    // to 20, just as for 100 to 200.
    struct Case {
        double fmin, fmax;
        long firstKept, lastKept;  // bins 1..51 at 0..500 Hz
    } cases[] = {{100.0, 200.0, 12, 20},
                 {105.0, 195.0, 12, 20},
                 {-200.0, -100.0, 1, 0},
                 {50000.0, 60000.0, 1, 0},
                 {-100.0, 1000.0, 1, 51}};
    for (const Case &c : cases) {
        Owned<Spectrum> band = Spectrum_band(*spectrum, c.fmin, c.fmax);
        ASSERT_TRUE(band);
        for (long i = 1; i <= 51; i++)
            EXPECT_EQ(band->z[1][i], i >= c.firstKept && i <= c.lastKept ? 1.0f : 0.0f)
                << c.fmin << ".." << c.fmax << " bin " << i;
    }
}

TEST_F(TierEditorTest, TheSoundOfABandIsTheSineInsideIt) {
    // 150 Hz and 400 Hz for one second at 2000 Hz: bins of 1 Hz, and the band 100..200 Hz holds the first alone.
    Owned<Sound> both = Sound_createSimple(0.0, 1.0, 2000.0);
    for (long i = 1; i <= both->nx; i++) {
        const double t = Sampled_getXFromIndex(*both, static_cast<double>(i));
        both->z[1][i] = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * 150.0 * t) +
                                           0.3 * std::sin(2.0 * std::numbers::pi * 400.0 * t));
    }
    Owned<Spectrum> spectrum = Sound_to_Spectrum(*both, false);
    ASSERT_TRUE(spectrum);
    // With bins of exactly 1 Hz both sines fall on a bin. Bins of another width would spread them
    // over their neighbours, and the band would no longer hold a pure sine.
    ASSERT_DOUBLE_EQ(spectrum->dx, 1.0);
    Owned<Sound> band = Spectrum_bandToSound(*spectrum, 100.0, 200.0);
    ASSERT_TRUE(band);
    ASSERT_EQ(band->nx, both->nx);
    double worst = 0.0;
    for (long i = 1; i <= band->nx; i++) {
        const double t = Sampled_getXFromIndex(*both, static_cast<double>(i));
        // Comparing sample by sample at the original times checks phase and amplitude as well as
        // frequency.
        worst = std::max(worst, std::abs(band->z[1][i] - 0.5 * std::sin(2.0 * std::numbers::pi * 150.0 * t)));
    }
    EXPECT_LT(worst, 1e-5);
}

TEST_F(TierEditorTest, TheSpectrumEditorsRangeCursorLineAndBandFilters) {
    Owned<Spectrum> spectrum = flatSpectrum();
    SpectrumEditor *me = keep(SpectrumEditor_create(GuiApp_getApplicationShell(), "spectrum", *spectrum));
    ASSERT_TRUE(me);
    EXPECT_DOUBLE_EQ(me->minimum, me->maximum - 60.0);
    // A round range makes the height easy to check: 20 + 0.75 * 60 = 65.
    me->minimum = 20.0, me->maximum = 80.0;
    FunctionEditor_setDataViewport(me);
    EXPECT_TRUE(me->click(250.0, 0.75, false));
    EXPECT_DOUBLE_EQ(me->cursorHeight, 65.0);
    EXPECT_EQ(me->selectionStart, 250.0);

    EXPECT_FALSE(Editor_doMenuCommand(me, "Pass band...", "50"));
    EXPECT_NE(Melder_getError().find("To apply band-pass filter, first make a selection."), std::string::npos)
        << Melder_getError();
    Melder_clearError();
    // The smoothing typed in is remembered although the command was refused for want of a
    // selection.
    EXPECT_EQ(me->bandSmoothing, 50.0);
    ASSERT_TRUE(Editor_doMenuCommand(me, "Select...", "100 300"));
    ASSERT_TRUE(Editor_doMenuCommand(me, "Stop band...", "20"));
    EXPECT_EQ(me->undoText, "Undo Stop band");
    // 200 Hz is the middle of the stopped band, 100 Hz from either edge and so far outside the 20
    // Hz of smoothing. Bin 1, at 0 Hz, is as far below the band and stays whole.
    EXPECT_EQ(spectrum->z[1][21], 0.0f);  // 200 Hz
    EXPECT_EQ(spectrum->z[1][1], 1.0f);

    for (long i = 1; i <= 51; i++)
        spectrum->z[1][i] = spectrum->z[2][i] = 0.0f;
    Editor_dataChanged(me, nullptr);
    // A spectrum of zeros has no finite level in decibels to set the range by, so a fixed one is
    // used.
    EXPECT_EQ(me->minimum, -1000.0);
    EXPECT_EQ(me->maximum, 1000.0);
}

}  // namespace
