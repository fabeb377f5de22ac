/*
 * Tests a pitch contour from its voicing decisions and units through its statistics, info text and
 * file forms to its drawing. Most tests get their data from `contour`, which puts the wanted
 * frequency in the first candidate of a frame, the one that counts as the frame's pitch, and a
 * weaker decoy in the second. Files are written to and read back from memory streams, and drawings
 * are caught as lists of curves and dots or as EPS output, so results can be compared without a
 * screen. The error text is shared by the whole process, and the fixture clears it around each
 * test.
 */
#include "analysis/pitch/Pitch.h"

#include "support/DrawingCatcher.h"
#include "support/EpsDrawing.h"
#include "support/MemoryFile.h"
#include "support/Messages.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/num/AuditoryScales.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Stands for the undefined value in expectations. It equals itself, unlike a NaN, so `EXPECT_EQ`
// can compare with it.
constexpr double _ = NUMundefined;

// Clearing on both sides keeps an earlier message out of a test and its own messages out of the
// next one.
struct PitchTest : testing::Test {
    void SetUp() override { Melder_clearError(); }
    void TearDown() override { Melder_clearError(); }
};

/// Frames 10 ms apart from 5 ms on, each with the given first frequency (0: unvoiced) and a second candidate.
Owned<Pitch> contour(std::initializer_list<double> frequencies, double ceiling = 600.0) {
    const long n = std::ssize(frequencies);
    // Frame `i` is centred at 0.01 i - 0.005 s, so three frames cover 0 to 0.03 s with centres at
    // 0.005, 0.015 and 0.025 s.
    auto me = Pitch_create(0.0, 0.01 * n, n, 0.01, 0.005, ceiling, 2);
    long i = 0;
    for (double f : frequencies) {
        Pitch_Frame &frame = me->frame[++i];
        // The candidates must exist before they are filled in below.
        Pitch_Frame_init(frame, 2);
        frame.intensity = 0.5f;
        frame.candidate[1] = {f, 0.9};
        // The decoy has the opposite voicing of the first candidate, so code that reads the wrong
        // candidate gives a visibly wrong answer.
        frame.candidate[2] = {f == 0.0 ? 100.0 : 0.0, 0.3};
    }
    return me;
}

TEST_F(PitchTest, CountsAFrameVoicedOnlyBelowTheCeiling) {
    // The second frame lies exactly at the ceiling of 600 Hz and counts as unvoiced, because the
    // ceiling is exclusive.
    auto me = contour({100.0, 600.0, 0.0, 599.0});
    EXPECT_TRUE(Pitch_isVoiced_i(*me, 1));
    EXPECT_FALSE(Pitch_isVoiced_i(*me, 2));
    EXPECT_FALSE(Pitch_isVoiced_i(*me, 3));
    // There are four frames; an index beyond them is unvoiced, not an error.
    EXPECT_FALSE(Pitch_isVoiced_i(*me, 5));
    // A time stands for its nearest frame: 0.034 s for frame 4 at 0.035 s, and 0.016 s below for
    // frame 2 at 0.015 s.
    EXPECT_TRUE(Pitch_isVoiced_t(*me, 0.034));
    EXPECT_FALSE(Pitch_isVoiced_t(*me, 0.016));
    EXPECT_EQ(Pitch_countVoicedFrames(*me), 2);
    EXPECT_EQ(Pitch_getValueAtTime(*me, 0.015, Pitch_Unit::hertz, false), _);
    // The equal times 0 and 0 stand for the whole contour. The frame at 600 Hz is passed over, so
    // the maximum is 599 Hz.
    EXPECT_EQ(Pitch_getMaximum(*me, 0, 0, Pitch_Unit::hertz, false), 599.0);
    EXPECT_EQ(Pitch_getMaxnCandidates(*me), 2);
}

TEST_F(PitchTest, ConvertsFrequenciesAndStrengthsToTheirUnits) {
    auto me = contour({200.0, 100.0});
    struct Case {
        Pitch_Unit unit;
        double value;
        const char *text, *shortText;
    };
    // The expected values all belong to 200 Hz. For example, it lies one octave, or 12 semitones,
    // above 100 Hz, and its ERB value is 11.17 ln ((200 + 312) / (200 + 14680)) + 43, about 5.363.
    // The second and fourth rows have the same value but differ in their unit text.
    const Case cases[] = {
        {Pitch_Unit::hertz, 200.0, "Hz", "Hz"},
        {Pitch_Unit::hertzLogarithmic, std::log10(200.0), "Hz", "Hz"},
        {Pitch_Unit::mel, 550.0 * std::log(1.0 + 200.0 / 550.0), "mel", "mel"},
        {Pitch_Unit::logHertz, std::log10(200.0), "logHz", "logHz"},
        {Pitch_Unit::semitones1, 12.0 * std::log2(200.0), "semitones re 1 Hz", "st__1_"},
        {Pitch_Unit::semitones100, 12.0, "semitones re 100 Hz", "st__100_"},
        {Pitch_Unit::semitones200, 0.0, "semitones re 200 Hz", "st__200_"},
        {Pitch_Unit::semitones440, 12.0 * std::log2(200.0 / 440.0), "semitones re 440 Hz", "st__a_"},
        {Pitch_Unit::erb, 11.17 * std::log(512.0 / 14880.0) + 43.0, "ERB", "erb"},
    };
    for (const Case &c : cases) {
        const int unit = static_cast<int>(c.unit);
        // The tolerance is relative, with a small constant added because 200 Hz is exactly 0
        // semitones re 200 Hz.
        EXPECT_NEAR(Pitch_getValueAtTime(*me, 0.005, c.unit, false), c.value, 1e-3 * std::fabs(c.value) + 1e-9) << unit;
        EXPECT_EQ(FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, unit, 0), c.text);
        EXPECT_EQ(FunctionClass_getUnitText(classPitch, Pitch_LEVEL_FREQUENCY, unit, Pitch_UNIT_TEXT_SHORT),
                  c.shortText);
        // Converting back must give the 200 Hz that the value came from.
        EXPECT_NEAR(FunctionClass_unitToStandard(classPitch, c.value, Pitch_LEVEL_FREQUENCY, unit), 200.0, 1e-3);
    }
    EXPECT_EQ(FunctionClass_getUnitText(classPitch, 1, 0, Pitch_UNIT_TEXT_MENU), "Hertz");
    EXPECT_EQ(FunctionClass_getUnitText(classPitch, 1, 1, Pitch_UNIT_TEXT_SHORT | Pitch_UNIT_TEXT_GRAPHICAL), "%%Hz%");
    EXPECT_EQ(FunctionClass_getUnitText(classPitch, 1, 5, Pitch_UNIT_TEXT_GRAPHICAL), "semitones %%re% 100 Hz");
    EXPECT_TRUE(FunctionClass_isUnitLogarithmic(classPitch, 1, 1));
    EXPECT_FALSE(FunctionClass_isUnitLogarithmic(classPitch, 1, 3));
    EXPECT_EQ(FunctionClass_getUnitText(classPitch, 2, 2, 0), "dB");
    // Strengths of 0.5, 1 and 0 are 0, 150 and -150 dB of harmonicity.
    for (auto [strength, dB] : {std::pair{0.5, 0.0}, {1.0, 150.0}, {0.0, -150.0}}) {
        me->frame[1].candidate[1].strength = strength;
        EXPECT_NEAR(Sampled_getValueAtIndex(*me, 1, Pitch_LEVEL_STRENGTH, 2), dB, 1e-12) << strength;
    }
    // The loop has left the strength at 0, and this line depends on that: the noise-to-harmonics
    // ratio is then held to 1e15.
    EXPECT_EQ(Sampled_getValueAtIndex(*me, 1, Pitch_LEVEL_STRENGTH, 1), 1e15);
}

TEST_F(PitchTest, KeepsNegativeQuantilesOnlyInRelativeUnits) {
    // The 0-quantile of 100 and 400 Hz extrapolates to -50 Hz, or to -12 semitones re 100 Hz.
    auto me = contour({100.0, 400.0});
    // A negative frequency in hertz is impossible, so it becomes undefined. With two values, the
    // 0-quantile lies half a step below the lower one: 100 - 0.5 * 300 = -50 Hz, but 0 - 0.5 * 24
    // = -12 semitones, which is a valid value.
    EXPECT_EQ(Pitch_getQuantile(*me, 0, 0, 0.0, Pitch_Unit::hertz), _);
    EXPECT_NEAR(Pitch_getQuantile(*me, 0, 0, 0.0, Pitch_Unit::semitones100), -12.0, 1e-9);
    EXPECT_NEAR(Pitch_getQuantile(*me, 0, 0, 0.5, Pitch_Unit::hertz), 250.0, 1e-9);
    double value, time;
    Pitch_getMinimumAndTime(*me, 0, 0, Pitch_Unit::hertz, false, value, time);
    EXPECT_EQ(value, 100.0);
    // Without interpolation the time is the centre of the frame that holds the minimum.
    EXPECT_EQ(time, 0.005);
}

TEST_F(PitchTest, MeasuresMeanAbsoluteSlopesBetweenVoicedFrames) {
    // 100 -> (unvoiced) -> 200 -> 100 Hz over 30 ms: 200 Hz of change; two octaves, which fold to nothing.
    auto me = contour({100.0, 0.0, 200.0, 100.0});
    double hertz, mel, semitones, erb, noOctave;
    // The return value counts the voiced frames. The slopes divide by the time from the first
    // voiced frame to the last, 0.03 s, with the unvoiced frame between them included.
    EXPECT_EQ(Pitch_getMeanAbsoluteSlope(*me, hertz, mel, semitones, erb, noOctave), 3);
    EXPECT_NEAR(hertz, 200.0 / 0.03, 1e-9);
    EXPECT_NEAR(semitones, 24.0 / 0.03, 1e-9);
    EXPECT_NEAR(noOctave, 0.0, 1e-9);
    EXPECT_NEAR(mel, 2.0 * (NUMhertzToMel(200.0) - NUMhertzToMel(100.0)) / 0.03, 1e-9);
    double slope;
    // One voiced frame has no neighbour to make a step with, so the slope is undefined while the
    // count is still returned.
    EXPECT_EQ(Pitch_getMeanAbsSlope_hertz(*contour({100.0, 0.0}), slope), 1);
    EXPECT_EQ(slope, _);
}

TEST_F(PitchTest, MeasuresSlopesBetweenFrequenciesAtTheEndsOfTheDoubles) {
    // 1e-322 Hz lies 12 log2 (1e-322 / 100) semitones from 100 Hz, a finite step that folds into one octave.
    for (const double low : {1e-322, 4.9e-324, 1e-310, 1e-300}) {
        // The logarithms are subtracted because the ratio itself may overflow: 100 / 1e-322 would
        // be 1e324, beyond the largest double.
        const double step = 12.0 * (std::log2(100.0) - std::log2(low));
        double hertz, mel, semitones, erb, noOctave;
        EXPECT_EQ(Pitch_getMeanAbsoluteSlope(*contour({100.0, low}), hertz, mel, semitones, erb, noOctave), 2) << low;
        EXPECT_NEAR(semitones, step / 0.01, 1e-9 * step / 0.01) << low;
        // The step is reduced to the distance from the nearest whole octave. For 1e-300 Hz about
        // 2.67 semitones remain after whole octaves are removed, which is less than 12 - 2.67, so
        // the slope is about 267 semitones per second.
        const double folded = std::fmod(step, 12.0);
        EXPECT_NEAR(noOctave, std::min(folded, 12.0 - folded) / 0.01, 1e-6) << low;
    }
    double hertz, mel, semitones, erb, noOctave;
    // The undefined ceiling lets 1e300 Hz count as voiced, as the count of 2 shows.
    EXPECT_EQ(Pitch_getMeanAbsoluteSlope(*contour({1e-300, 1e300}, _), hertz, mel, semitones, erb, noOctave), 2);
    EXPECT_NEAR(semitones, 12.0 * 600.0 * std::log2(10.0) / 0.01, 1e-3);
}

TEST_F(PitchTest, WritesTheInfoThatItsVoicedFramesAllow) {
    // The info goes to a shared buffer, from which it is read back; the guard keeps it from being
    // shown meanwhile.
    auto infoOf = [](const Pitch &me) {
        const messages::Silenced<messages::Information> quietInfo;
        Thing_info(me);
        return Melder_getInfo();
    };
    std::string info = infoOf(*contour({0.0, 0.0}));
    EXPECT_NE(info.find("Number of frames: 2 (0 voiced)"), std::string::npos) << info;
    // With no voiced frame the text must end with the ceiling, so no statistics may follow it.
    EXPECT_EQ(info.substr(info.size() - std::string("Ceiling at: 600 Hertz\n").size()), "Ceiling at: 600 Hertz\n");
    // A single voiced frame gives quantiles that are all 200 Hz and a range of 0, but no spreading
    // or standard deviation, which need at least two values.
    info = infoOf(*contour({0.0, 200.0}));
    EXPECT_NE(info.find("\nEstimated quantiles:\n   10% = 200 Hz = 170.58521 Mel = 12 semitones above 100 Hz = "
                        "5.3632582 ERB\n"),
              std::string::npos)
        << info;
    EXPECT_NE(info.find("\nMaximum 200 Hz = "), std::string::npos);
    EXPECT_NE(info.find("\nRange 0 Hz = 0 Mel = 0 semitones = 0 ERB\n"), std::string::npos);
    EXPECT_NE(info.find("Average: 200 Hz = "), std::string::npos);
    EXPECT_EQ(info.find("Estimated spreading"), std::string::npos);
    EXPECT_EQ(info.find("Standard deviation"), std::string::npos);
    info = infoOf(*contour({100.0, 200.0}));
    EXPECT_NE(info.find("   84%-median = "), std::string::npos);
    // The step of 100 Hz in 0.01 s makes 1e4 Hz/s. It is exactly one octave, so the slope without
    // octave jumps below is 0.
    EXPECT_NE(info.find("\nMean absolute slope: 1e+04 Hz/s = "), std::string::npos) << info;
    EXPECT_NE(info.find("Mean absolute slope without octave jumps: 0 semitones/s\n"), std::string::npos);
}

TEST_F(PitchTest, RoundTripsThroughFilesAndRefusesImpossibleCandidateCounts) {
    auto me = contour({100.0, 0.0, 250.0});
    MemoryFile text, binary;
    ASSERT_TRUE(Data_writeAscii(*me, text.stream));
    ASSERT_TRUE(Data_writeBinary(*me, binary.stream));
    // That is 166 bytes: five doubles, 4 and 2 bytes for the two counts, and for each of the three
    // frames 8 bytes and two candidates of two doubles.
    EXPECT_EQ(binary.contents().size(), 5 * 8 + 4 + 2 + 3 * (4 + 4 + 2 * 16u));
    const std::string written = text.contents();
    EXPECT_NE(written.find("maxnCandidates = 2 \nframe []: \n    frame [1]:\n        intensity = 0.5 \n        "
                           "nCandidates = 2 \n        candidate []: \n            candidate [1]:\n"),
              std::string::npos)
        << written;
    Pitch fromText, fromBinary;
    ASSERT_TRUE(Data_readAscii(fromText, text.stream, 0)) << Melder_getError();
    ASSERT_TRUE(Data_readBinary(fromBinary, binary.stream, 0)) << Melder_getError();
    EXPECT_TRUE(Data_equal(fromText, *me));
    EXPECT_TRUE(Data_equal(fromBinary, *me));
    auto copy = Data_copy(*me);
    EXPECT_TRUE(Data_equal(*copy, *me));
    // A small change in the last candidate of the last frame must be noticed, which shows that the
    // comparison reaches the innermost values.
    copy->frame[3].candidate[2].strength = 0.31;
    EXPECT_FALSE(Data_equal(*copy, *me));

    // The short text form: xmin xmax nx dx x1 ceiling maxnCandidates, then each frame.
    for (const char *file : {"0 0.01 1 0.01 0.005 600 2  0.5 0", "0 0.01 1 0.01 0.005 600 2  0.5 3 100 0.9 0 0 0 0"}) {
        MemoryFile bad(file);
        Pitch pitch;
        EXPECT_FALSE(Data_readAscii(pitch, bad.stream, 0)) << file;
        Melder_clearError();
    }
    // A frame may have fewer candidates than the maximum, as long as it has one.
    MemoryFile good("0 0.01 1 0.01 0.005 600 2  0.5 1 100 0.9");
    Pitch pitch;
    EXPECT_TRUE(Data_readAscii(pitch, good.stream, 0)) << Melder_getError();
    EXPECT_EQ(Pitch_getValueAtTime(pitch, 0.005, Pitch_Unit::hertz, false), 100.0);
}

TEST_F(PitchTest, FindsTheVoicedStretches) {
    auto me = contour({0.0, 100.0, 110.0, 0.0, 0.0, 120.0});
    double tleft, tright;
    ASSERT_TRUE(Pitch_getVoicedIntervalAfter(*me, 0.0, tleft, tright));
    // A stretch reaches half a frame beyond its outer centres: frames 2 and 3 at 0.015 and 0.025 s
    // give 0.01 to 0.03 s.
    EXPECT_NEAR(tleft, 0.01, 1e-12);
    EXPECT_NEAR(tright, 0.03, 1e-12);
    // Passing the previous right edge as the start steps through the stretches until the function
    // returns false. Here `tright` is both the start and an output, so the function must have
    // taken its start before it writes the edges.
    ASSERT_TRUE(Pitch_getVoicedIntervalAfter(*me, tright, tleft, tright));
    EXPECT_NEAR(tleft, 0.05, 1e-12);
    EXPECT_NEAR(tright, 0.06, 1e-12);
    EXPECT_FALSE(Pitch_getVoicedIntervalAfter(*me, tright, tleft, tright));
}

}  // namespace

namespace {

TEST_F(PitchTest, DrawsEachVoicedStretchAsOneCurve) {
    auto me = contour({100.0, 200.0, 0.0, 150.0, 160.0});
    DrawingCatcher g;
    Pitch_draw(*me, g, 0.0, 0.0, 50.0, 500.0, false, false, Pitch_Unit::hertz);
    // The unvoiced third frame breaks the contour into two curves.
    ASSERT_EQ(g.polylines.size(), 2u);
    EXPECT_NEAR(g.polylines[0].front().second, 100.0, 0.1);
    EXPECT_NEAR(g.polylines[1].back().second, 160.0, 0.1);
    // The catcher collects over several drawings, so the curves must go before the next one is
    // judged.
    g.polylines.clear();
    Pitch_draw(*me, g, 0.0, 0.0, 50.0, 500.0, false, true, Pitch_Unit::hertz);
    EXPECT_EQ(g.circles.size(), 4u);  // speckles instead of curves
    EXPECT_TRUE(g.polylines.empty());
    // On a logarithmic axis the range is given in hertz, but the window is set in log10 of it.
    Pitch_draw(*me, g, 0.0, 0.0, 50.0, 500.0, true, false, Pitch_Unit::hertzLogarithmic);
    const auto window = Graphics_getWindow(g);
    EXPECT_NEAR(window.y1, std::log10(50.0), 1e-12);
    EXPECT_NEAR(window.y2, std::log10(500.0), 1e-12);
    // The lower edge of 0 Hz has no logarithm.
    Pitch_draw(*me, g, 0.0, 0.0, 0.0, 500.0, true, false, Pitch_Unit::hertzLogarithmic);  // no marks, no failure
}

TEST_F(PitchTest, StaysInItsBoxWhenItRisesAboveTheRangeInEveryUnit) {
    // From 100 Hz up to 400 Hz and back, drawn from 50 to 200 Hz: the middle lies above the box.
    auto me = contour({100, 140, 200, 280, 400, 400, 280, 200, 140, 100});
    for (Pitch_Unit unit :
         {Pitch_Unit::hertz, Pitch_Unit::hertzLogarithmic, Pitch_Unit::mel, Pitch_Unit::semitones100, Pitch_Unit::erb})
        for (bool speckle : {false, true}) {
            // The range is in the unit, except for a logarithmic axis, whose range is in hertz.
            auto inUnit = [&](double f) {
                return unit == Pitch_Unit::hertzLogarithmic
                           ? f
                           : FunctionClass_standardToUnit(classPitch, f, Pitch_LEVEL_FREQUENCY, static_cast<int>(unit));
            };
            const EpsDrawing drawing = EpsDrawing_make(
                [&](Graphics &g) { Pitch_draw(*me, g, 0.0, 0.0, inUnit(50.0), inUnit(200.0), false, speckle, unit); });
            const std::string what = std::to_string(static_cast<int>(unit)) + (speckle ? " speckled" : " drawn");
            EXPECT_GT(drawing.numberOfPoints(), 3) << what;
            EXPECT_EQ(drawing.pointsOutside(), 0) << what;
            // Replaying the recorded drawing must give the same EPS output as drawing it directly.
            EXPECT_EQ(drawing.replayedEps, drawing.eps) << what;
            if (speckle) {
                // These are 100, 140 and 200 Hz on the way up and again on the way down; the
                // frames exactly on the edges of the range are drawn too.
                EXPECT_EQ(drawing.dots.size(), 6u) << what;  // the frames from 100 to 200 Hz
            } else {
                // The curve is cut where it crosses the top edge, not at the last frame inside the
                // range, so both paths must touch that edge.
                ASSERT_EQ(drawing.paths.size(), 2u) << what;  // the curve up to the top edge and from it
                EXPECT_NEAR(drawing.paths[0].back().y, drawing.top, 1) << what;
                EXPECT_NEAR(drawing.paths[1].front().y, drawing.top, 1) << what;
            }
        }
}

}  // namespace
