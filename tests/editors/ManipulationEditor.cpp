#include "Fixture.h"

#include "analysis/tiers/DurationTier.h"
#include "analysis/tiers/PitchTier.h"
#include "editors/ManipulationEditor.h"
#include "graphics/Graphics.h"
#include "sys/num/AuditoryScales.h"

#include <cmath>
#include <numbers>

namespace {

class ManipulationEditorTest : public EditorTest {
protected:
    /// A Manipulation of 0..1 s with pulses at these times (none without times), a pitch tier of these (time, Hz)
    /// points and, when asked, a duration tier.
    Manipulation *manipulation(std::vector<double> pulses, std::vector<std::pair<double, double>> pitch,
                               bool withDuration = true) {
        Owned<Manipulation> me = Manipulation_create(0.0, 1.0);
        if (!pulses.empty())
            me->pulses = PointProcess_create(0.0, 1.0, 10);
        for (double t : pulses)
            EXPECT_TRUE(PointProcess_addPoint(*me->pulses, t));
        me->pitch = PitchTier_create(0.0, 1.0);
        for (auto [t, f] : pitch)
            EXPECT_TRUE(RealTier_addPoint(*me->pitch, t, f));
        if (!withDuration)
            me->duration.reset();
        manipulations.push_back(std::move(me));
        return manipulations.back().get();
    }
    /// A 200 Hz tone of a second at 10 kHz, analysed.
    Manipulation *tone() {
        Owned<Sound> sound = Sound_createSimple(0.0, 1.0, 10000.0);
        for (long i = 1; i <= sound->nx; i++)
            sound->z[1][i] = 0.5f * std::sin(2.0 * std::numbers::pi * 200.0 * Sampled_getXFromIndex(*sound, i));
        manipulations.push_back(Sound_to_Manipulation(*sound, 0.01, 75.0, 600.0));
        EXPECT_TRUE(manipulations.back());
        return manipulations.back().get();
    }
    ManipulationEditor *edit(Manipulation *data) {
        ManipulationEditor *me = ManipulationEditor_create(GuiApp_getApplicationShell(), "test", data);
        if (me)
            editors.push_back(me);
        return me;
    }
    /// The pixel at which (t, value) of the pitch or duration pane is drawn.
    static Graphics_DevicePoint pixelOf(ManipulationEditor *me, bool pitchPane, double t, double value) {
        Graphics &g = *me->graphics;
        FunctionEditor_setDataViewport(me);
        const ManipulationEditor_Pane pane =
            pitchPane ? ManipulationEditor_pitchPane(me) : ManipulationEditor_durationPane(me);
        const Graphics_ViewportScope inPane(g, 0.0, 1.0, pane.bottom, pane.top);
        if (pitchPane)
            Graphics_setWindow(g, me->windowStart, me->windowEnd, me->pitchScaleMinimum, me->pitchScaleMaximum);
        else
            Graphics_setWindow(g, me->windowStart, me->windowEnd, me->durationScaleMinimum, me->durationScaleMaximum);
        return Graphics_worldToDevice(g, t, value);
    }
    /// Presses on the point (t, value) of the pane and drags to each of the targets.
    static void drag(ManipulationEditor *me, bool pitchPane, double t, double value,
                     std::vector<std::pair<double, double>> targets, bool shift = false) {
        std::vector<std::pair<int, int>> path;
        for (auto [tt, vv] : targets) {
            const Graphics_DevicePoint p = pixelOf(me, pitchPane, tt, vv);
            path.emplace_back(p.x, p.y);
        }
        const Graphics_DevicePoint start = pixelOf(me, pitchPane, t, value);
        FunctionEditor_setMousePointsForTesting(path);
        FunctionEditor_handlePress(me, start.x, start.y, shift);
    }
    static bool run(ManipulationEditor *me, const char *command, const char *arguments = "") {
        return Editor_doMenuCommand(me, command, arguments);
    }
    std::vector<Owned<Manipulation>> manipulations;
};

TEST_F(ManipulationEditorTest, ScalesFromTheHighestPitchPointAndLaysOutThePanes) {
    struct Case {
        double highest;
        const char *pitchRange;  // the preference for the top, set in the unit beforehand
        int units;
        double top, cursor;
    };
    const Case cases[] = {
        {200.0, nullptr, 1, 300.0, 160.0},  // 1.2 * 200 is raised to the preference's 300
        {400.0, nullptr, 1, 480.0, 320.0},
        {200.0, nullptr, 2, 19.0196, 8.0},  // 12 + 3 st is raised to the preference, 300 Hz in semitones
        {200.0, "10", 2, 15.0, 8.0},
    };
    for (const Case &c : cases) {
        ManipulationEditor *setter = edit(manipulation({}, {{0.5, 200.0}}));
        ASSERT_TRUE(run(setter, "Set pitch units...", c.units == 1 ? "Hertz" : "Semitones re 100 Hz"));
        if (c.pitchRange) {
            ASSERT_TRUE(run(setter, "Set pitch range...", c.pitchRange));
        }
        ManipulationEditor *me = edit(manipulation({}, {{0.2, 100.0}, {0.5, c.highest}}));
        ASSERT_TRUE(me);
        EXPECT_EQ(static_cast<int>(me->pitchUnits), c.units);
        EXPECT_NEAR(me->pitchScaleMaximum, c.top, 1e-4) << c.highest;
        EXPECT_NEAR(me->pitchCursor, c.cursor, 1e-9);
        EXPECT_EQ(me->pitchScaleMinimum, c.units == 1 ? 25.0 : -24.0);
        EXPECT_EQ(me->pitchFloor, c.units == 1 ? 50.0 : -12.0);
    }
    ManipulationEditor *last = edit(manipulation({}, {{0.5, 200.0}}));
    ASSERT_TRUE(run(last, "Set pitch range...", "19.0196"));
    ASSERT_TRUE(run(last, "Set pitch units...", "Hertz"));
    EXPECT_NEAR(last->pitchScaleMaximum, 300.0, 0.01);
    ASSERT_TRUE(run(last, "Set pitch range...", "300"));  // the defaults again for the other tests

    ManipulationEditor *me = edit(manipulation({0.1, 0.11}, {{0.5, 200.0}}, false));
    ASSERT_TRUE(me);
    EXPECT_EQ(ManipulationEditor_pitchPane(me).bottom, 0.0);
    EXPECT_FALSE(ManipulationEditor_durationPane(me).present());
    ASSERT_TRUE(run(me, "New duration"));
    EXPECT_EQ(ManipulationEditor_pitchPane(me).bottom, 0.16);
    ASSERT_TRUE(run(me, "Forget duration"));
    EXPECT_EQ(ManipulationEditor_pitchPane(me).bottom, 0.0);
    EXPECT_FALSE(run(me, "Add duration point at cursor")) << "no tier, no point, no message";
    // the scale of a tier without points is the preference's; the sound pane needs a sound or pulses
    ManipulationEditor *bare = edit(manipulation({}, {}, false));
    EXPECT_EQ(bare->pitchScaleMaximum, 300.0);
    EXPECT_FALSE(ManipulationEditor_soundPane(bare).present());
    FunctionEditor_redraw(bare);
}

TEST_F(ManipulationEditorTest, AddsPitchPointsAtTheTimeSliceOfThePulses) {
    struct Case {
        std::vector<double> pulses;
        double t, hertz;
    };
    const Case cases[] = {
        {{0.100, 0.105, 0.111, 0.141}, 0.107, 2.0 / 0.011},  // the longest period is voiceless
        {{0.100, 0.105, 0.111, 0.118}, 0.107, 1.0 / 0.006},  // the median
        {{0.100, 0.104}, 0.05, 250.0},                       // before the first pulse
        {{0.100, 0.104}, 0.50, 250.0},                       // after the last
        {{0.100, 0.150, 0.200}, 0.12, 160.0},                // all voiceless: the pitch cursor stays
    };
    for (const Case &c : cases) {
        ManipulationEditor *me = edit(manipulation(c.pulses, {{0.9, 200.0}}));
        ASSERT_TRUE(run(me, "Move cursor to...", std::to_string(c.t).c_str()));
        ASSERT_TRUE(run(me, "Add pitch point at time slice")) << theError();
        const long i = AnyTier_hasPoint(*me->manipulation().pitch, me->cursor());
        ASSERT_GT(i, 0);
        EXPECT_NEAR(me->manipulation().pitch->point(i).value, c.hertz, 1e-6) << c.t;
    }
    ManipulationEditor *me = edit(manipulation({0.1, 0.105}, {{0.9, 200.0}}));
    me->manipulation().pulses.reset();
    EXPECT_FALSE(run(me, "Add pitch point at time slice"));
    EXPECT_NE(Melder_getError().find("There are no pulses."), std::string::npos);
    Melder_clearError();
}

TEST_F(ManipulationEditorTest, RangeAndUnitDialogsCheckAndConvert) {
    ManipulationEditor *me = edit(manipulation({}, {{0.5, 200.0}}));
    ASSERT_TRUE(run(me, "Set pitch units...", "Semitones re 100 Hz"));
    EXPECT_NEAR(me->pitchScaleMaximum, 19.0196, 1e-4);
    EXPECT_NEAR(me->pitchCursor, NUMhertzToSemitones(160.0), 1e-9);
    EXPECT_EQ(me->pitchFloor, -12.0);
    EXPECT_FALSE(run(me, "Set pitch range...", "-20"));
    EXPECT_NE(Melder_getError().find("Maximum pitch must be greater than -12 st."), std::string::npos);
    Melder_clearError();
    // a point added in semitones is stored in Hertz
    ASSERT_TRUE(run(me, "Add pitch point at...", "0.25 12"));
    EXPECT_NEAR(RealTier_getValueAtTime(*me->manipulation().pitch, 0.25), 200.0 * std::pow(2.0, 0.0), 1e-9 * 200.0);
    ASSERT_TRUE(run(me, "Set pitch units...", "Hertz"));
    EXPECT_NEAR(me->pitchScaleMaximum, 300.0, 1e-9);

    ASSERT_TRUE(RealTier_addPoint(*me->manipulation().duration, 0.3, 0.4));
    struct Case {
        const char *arguments, *message;
    };
    for (const Case &c :
         {Case{"1.5 3", "must not be greater than 1."}, Case{"0.2 0.9", "must not be less than 1."},
          Case{"1 1", "must be greater than minimum."}, Case{"0.5 3", "minimum value present, which is 0.4."}}) {
        EXPECT_FALSE(run(me, "Set duration range...", c.arguments));
        EXPECT_NE(Melder_getError().find(c.message), std::string::npos) << Melder_getError();
        Melder_clearError();
        EXPECT_EQ(me->durationScaleMinimum, 0.25) << "unchanged after the refusal";
    }
    ASSERT_TRUE(run(me, "Set duration range...", "0.1 4"));
    EXPECT_EQ(me->durationScaleMinimum, 0.1);
    EXPECT_EQ(me->durationScaleMaximum, 4.0);
    ASSERT_TRUE(run(me, "Set duration range...", "0.25 3"));  // the next tests start from the defaults
}

TEST_F(ManipulationEditorTest, CommandsChangeTheTiersAndUndoRestoresThem) {
    ManipulationEditor *me = edit(manipulation({0.1, 0.2, 0.3}, {{0.2, 100.0}, {0.4, 150.0}, {0.6, 200.0}}));
    ASSERT_TRUE(run(me, "Select...", "0.3 0.5"));
    ASSERT_TRUE(run(me, "Multiply pitch frequencies...", "2"));
    EXPECT_EQ(me->manipulation().pitch->point(2).value, 300.0);
    EXPECT_EQ(me->manipulation().pitch->point(3).value, 200.0);
    Editor_undo(me);
    EXPECT_EQ(me->manipulation().pitch->point(2).value, 150.0);
    Editor_undo(me);  // a second undo redoes
    EXPECT_EQ(me->manipulation().pitch->point(2).value, 300.0);
    // a shift that would go below 0 Hz fails, after the undo step that brings back the points before it
    ASSERT_TRUE(run(me, "Select...", "0 1"));
    EXPECT_FALSE(run(me, "Shift pitch frequencies...", "-250 Hertz"));
    Melder_clearError();
    Editor_undo(me);
    EXPECT_EQ(me->manipulation().pitch->point(1).value, 100.0);
    EXPECT_EQ(me->manipulation().pitch->point(2).value, 300.0);

    ASSERT_TRUE(run(me, "Select...", "0.15 0.25"));
    ASSERT_TRUE(run(me, "Remove pulse(s)"));
    EXPECT_EQ(me->manipulation().pulses->nt, 2);
    ASSERT_TRUE(run(me, "Add pulse at...", "0.05"));
    EXPECT_EQ(me->manipulation().pulses->t[1], 0.05);
    ASSERT_TRUE(run(me, "Remove pitch point(s)"));
    EXPECT_EQ(me->manipulation().pitch->numberOfPoints(), 2);
    ASSERT_TRUE(run(me, "Add duration point at...", "0.5 1.5"));
    ASSERT_TRUE(run(me, "Move cursor to...", "0.5"));
    ASSERT_TRUE(run(me, "Remove duration point(s)"));
    EXPECT_EQ(me->manipulation().duration->numberOfPoints(), 0);
    Editor_undo(me);
    EXPECT_EQ(me->manipulation().duration->numberOfPoints(), 1);
    EXPECT_TRUE(me->manipulation().sound == nullptr) << "undo never touches the sound";
}

TEST_F(ManipulationEditorTest, DragsPitchPointsWithinTheirNeighboursAndTheScale) {
    ManipulationEditor *me = edit(manipulation({}, {{0.2, 100.0}, {0.4, 150.0}, {0.6, 200.0}}));
    ASSERT_TRUE(me);
    const RealTier &tier = *me->manipulation().pitch;
    // a single point follows the mouse; the cursor and the pitch cursor go with it
    drag(me, true, 0.4, 150.0, {{0.45, 170.0}, {0.5, 180.0}});
    EXPECT_NEAR(tier.point(2).time, 0.5, 0.005);
    EXPECT_NEAR(tier.point(2).value, 180.0, 3.0);
    EXPECT_EQ(me->selectionStart, tier.point(2).time);
    EXPECT_EQ(me->pitchCursor, tier.point(2).value);
    // down to 30 Hz stores 50, above the top stores the top
    drag(me, true, tier.point(2).time, tier.point(2).value, {{0.5, 30.0}});
    EXPECT_EQ(tier.point(2).value, 50.0);
    drag(me, true, tier.point(2).time, tier.point(2).value, {{0.5, 1000.0}});
    EXPECT_EQ(tier.point(2).value, me->pitchScaleMaximum);
    // past a neighbour nothing changes, but undo is offered
    const double before = tier.point(2).time;
    drag(me, true, before, tier.point(2).value, {{0.7, 150.0}});
    EXPECT_EQ(tier.point(2).time, before);
    EXPECT_EQ(me->undoText, "Undo Drag pitch point");

    // only vertical keeps the time
    ASSERT_TRUE(run(me, "Set pitch dragging strategy...", "Only vertical"));
    drag(me, true, 0.2, 100.0, {{0.3, 120.0}});
    EXPECT_EQ(tier.point(1).time, 0.2);
    EXPECT_NEAR(tier.point(1).value, 120.0, 3.0);
    // "Single all, multiple only vertical": a shift-drag inside the selection moves the selected points only up or
    // down
    ASSERT_TRUE(run(me, "Set pitch dragging strategy...", "Single all, multiple only vertical"));
    ASSERT_TRUE(run(me, "Select...", "0.1 0.55"));
    const double v1 = tier.point(1).value, v2 = tier.point(2).value, t2 = tier.point(2).time;
    drag(me, true, 0.2, v1, {{0.25, v1 - 40.0}}, true);
    EXPECT_EQ(tier.point(1).time, 0.2);
    EXPECT_EQ(tier.point(2).time, t2);
    EXPECT_NEAR(tier.point(1).value, v1 - 40.0, 3.0);
    EXPECT_NEAR(tier.point(2).value - v2, tier.point(1).value - v1, 1e-9);
    EXPECT_EQ(me->undoText, "Undo Drag pitch points");
    // a shift-drag of the point at the selection's start is a single drag
    ASSERT_TRUE(run(me, "Select...", "0.2 0.55"));
    drag(me, true, 0.2, tier.point(1).value, {{0.2, 90.0}}, true);
    EXPECT_EQ(me->undoText, "Undo Drag pitch point");
    ASSERT_TRUE(run(me, "Set pitch dragging strategy...", "All"));

    // a multiple drag moves the selection with the points, but not out of the domain
    ManipulationEditor *other = edit(manipulation({}, {{0.1, 100.0}, {0.3, 100.0}}));
    ASSERT_TRUE(run(other, "Select...", "0.02 0.35"));
    drag(other, true, 0.1, 100.0, {{0.05, 100.0}}, true);
    const RealTier &moved = *other->manipulation().pitch;
    EXPECT_NEAR(moved.point(1).time, 0.05, 0.005);
    EXPECT_NEAR(moved.point(2).time - moved.point(1).time, 0.2, 1e-12);
    EXPECT_EQ(other->selectionStart, 0.0);
    EXPECT_NEAR(other->selectionEnd, 0.3, 0.005);

    // a point below 25 Hz is caught where it is drawn, at 25 Hz
    ASSERT_TRUE(RealTier_addPoint(*me->manipulation().pitch, 0.8, 10.0));
    ASSERT_TRUE(run(me, "Move cursor to...", "0.5"));
    drag(me, true, 0.8, 25.0, {{0.8, 60.0}});
    EXPECT_NEAR(tier.point(4).value, 60.0, 3.0);

    // a duration point is dragged within the duration scale
    ASSERT_TRUE(RealTier_addPoint(*me->manipulation().duration, 0.5, 1.0));
    drag(me, false, 0.5, 1.0, {{0.5, 2.0}});
    EXPECT_NEAR(me->manipulation().duration->point(1).value, 2.0, 0.05);
    EXPECT_EQ(me->durationCursor, me->manipulation().duration->point(1).value);
    // a press away from every point moves the cursor as anywhere else
    FunctionEditor_setMousePathForTesting({});
    const Graphics_DevicePoint empty = pixelOf(me, true, 0.3, 250.0);
    FunctionEditor_handlePress(me, empty.x, empty.y, false);
    EXPECT_NEAR(me->cursor(), 0.3, 0.005);
    EXPECT_NEAR(me->pitchCursor, 250.0, 4.0);
}

TEST_F(ManipulationEditorTest, PublishesTheResynthesisOfTheChangedPitch) {
    ManipulationEditor *me = edit(tone());
    ASSERT_TRUE(me);
    static std::vector<Owned<Data>> published;
    published.clear();
    Editor_setPublishCallback(me, [](Editor &, Owned<Data> object) { published.push_back(std::move(object)); });
    ASSERT_TRUE(run(me, "Select...", "0 1"));
    ASSERT_TRUE(run(me, "Multiply pitch frequencies...", "1.5"));
    ASSERT_TRUE(run(me, "Publish resynthesis")) << theError();
    ASSERT_TRUE(run(me, "Extract pitch tier"));
    ASSERT_EQ(published.size(), 2u);
    const auto &sound = static_cast<const Sound &>(*published[0]);
    // rising zero crossings over the middle half second: 300 Hz gives 150
    long crossings = 0;
    long first = 0, last = 0;
    ASSERT_GT(Sampled_windowToIndexRange(sound, 0.25, 0.75, first, last), 0);
    for (long i = first; i < last; i++)
        if (sound.z[1][i] < 0.0f && sound.z[1][i + 1] >= 0.0f)
            crossings++;
    EXPECT_NEAR(crossings, 150, 2);
    // without the pulses the resynthesis fails with the worker's message
    me->manipulation().pulses.reset();
    EXPECT_FALSE(run(me, "Publish resynthesis"));
    EXPECT_NE(Melder_getError().find("without pulses"), std::string::npos) << Melder_getError();
    Melder_clearError();
    EXPECT_FALSE(run(me, "Extract pulses"));
    // the Synth toggles show the one method chosen
    ASSERT_TRUE(run(me, "Pulses -- Pitch"));
    EXPECT_EQ(me->synthesisMethod, Manipulation_Method::pulsesPitch);
    EXPECT_TRUE(GuiToggle_getState(me->synthesisItems[5]));
    EXPECT_FALSE(GuiToggle_getState(me->synthesisItems[7]));
    ManipulationEditor *next = edit(tone());
    EXPECT_EQ(next->synthesisMethod, Manipulation_Method::pulsesPitch) << "remembered for the next editor";
    ASSERT_TRUE(run(next, "Sound & Pulses -- Pitch & Duration  (\"PSOLA manipulation\")"));
    published.clear();
}

}  // namespace
