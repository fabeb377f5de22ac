/*
 * Follows the articulatory synthesis from its inputs to its sound. An Artword gives muscle targets
 * over time and a Speaker the anatomy; together they shape an outline and a mesh of the vocal
 * tract and a Delta of linked tubes, on which the synthesiser runs. The tests take these stages in
 * that order, then compare the pitch of the synthesised voices with known values and check the
 * refusals and the dialog's settings. Failures are reported through a null or false result plus an
 * error text, which takeError fetches.
 */
#include "artsynth/ArtwordSpeakerToSound.h"
#include "artsynth/Delta.h"
#include "artsynth/VocalTractGeometry.h"
#include "gui/SettingsFields.h"

#include "analysis/pitch/Pitch.h"
#include "analysis/pitch/SoundToPitch.h"
#include "support/MemoryFile.h"
#include "support/Messages.h"
#include "support/TemporaryFolder.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using enum Art_MUSCLE;

/// Half a second of lungs pressing at 0.2 and falling to 0 at 0.1 s, with the glottis adducted and the velum raised.
Owned<Artword> phonation() {
    // A new word has a target of 0 at both ends for each muscle, so the lungs stay at 0 from 0.1 s
    // to the end. The checks here are EXPECT and not ASSERT, because ASSERT can only be used in a
    // function that returns nothing.
    auto word = Artword_create(0.5);
    EXPECT_TRUE(Artword_setTarget(*word, Lungs, 0.0, 0.2));
    EXPECT_TRUE(Artword_setTarget(*word, Lungs, 0.1, 0.0));
    // The same value at both ends makes the interpolated activity constant over the whole word.
    for (double time : {0.0, 0.5}) {
        EXPECT_TRUE(Artword_setTarget(*word, Interarytenoid, time, 0.5));
        EXPECT_TRUE(Artword_setTarget(*word, LevatorPalatini, time, 1.0));
    }
    return word;
}

TEST(Artword, InterpolatesBetweenItsTargetsAndKeepsItsEndPoints) {
    auto word = Artword_create(0.5);
    ASSERT_TRUE(word);
    // Times before the start and after the end are asked for too.
    for (double time : {-1.0, 0.0, 0.2, 0.5, 3.0})
        EXPECT_EQ(Artword_getTarget(*word, Sphincter, time), 0.0);
    ASSERT_TRUE(Artword_setTarget(*word, Lungs, 0.1, 0.2));
    // Halfway between 0 at 0 s and 0.2 at 0.1 s.
    EXPECT_DOUBLE_EQ(Artword_getTarget(*word, Lungs, 0.05), 0.1);
    EXPECT_DOUBLE_EQ(Artword_getTarget(*word, Lungs, 0.1), 0.2);
    // Halfway down again, from 0.2 at 0.1 s to 0 at 0.5 s.
    EXPECT_DOUBLE_EQ(Artword_getTarget(*word, Lungs, 0.3), 0.1);
    EXPECT_DOUBLE_EQ(Artword_getTarget(*word, Lungs, 0.05), 0.1);  // the search also goes back

    ASSERT_TRUE(Artword_setTarget(*word, Lungs, -3.0, 0.4));  // clamped to 0: replaces the first value
    ASSERT_TRUE(Artword_setTarget(*word, Lungs, 9.0, 0.6));   // clamped to the end
    ASSERT_TRUE(Artword_setTarget(*word, Lungs, 0.1, 0.3));   // the same time again
    // A reference, so the checks below see the later edits without fetching the data again. The
    // first target has index 1.
    const ArtwordData &lungs = word->data[static_cast<size_t>(Lungs)];
    // Still the targets at 0, 0.1 and 0.5 s: the three calls above replaced values and added none.
    ASSERT_EQ(lungs.numberOfTargets(), 3);
    EXPECT_EQ(lungs.targets[1], 0.4);
    EXPECT_EQ(lungs.targets[2], 0.3);
    EXPECT_EQ(lungs.targets[3], 0.6);
    // A time or a value that is not finite is refused with an error, and the count stays at 3.
    EXPECT_FALSE(Artword_setTarget(*word, Lungs, NAN, 0.5));
    EXPECT_FALSE(Artword_setTarget(*word, Lungs, 0.2, INFINITY));
    EXPECT_FALSE(takeError().empty());
    EXPECT_EQ(lungs.numberOfTargets(), 3);
    // The first target cannot go, since a word needs one at time 0; its value is set to 0 instead.
    Artword_removeTarget(*word, Lungs, 1);
    EXPECT_EQ(lungs.numberOfTargets(), 3);
    EXPECT_EQ(lungs.targets[1], 0.0);
    Artword_removeTarget(*word, Lungs, 2);
    EXPECT_EQ(lungs.numberOfTargets(), 2);
    // With the middle target gone the line runs from 0 at 0 s to 0.6 at 0.5 s, so halfway it is
    // 0.3.
    EXPECT_DOUBLE_EQ(Artword_getTarget(*word, Lungs, 0.25), 0.3);
}

TEST(Artword, GrowsBeyondAHundredTargetsAndSurvivesItsFiles) {
    auto word = Artword_create(1.0);
    // The times i / 251 lie strictly between 0 and 1, so none of them replaces an end point.
    for (long i = 1; i <= 250; i++)
        ASSERT_TRUE(Artword_setTarget(*word, Masseter, i / 251.0, (i % 7) / 7.0));
    auto copy = std::make_unique<Artword>(*word);
    // Falls between the target at 0 and the first inner one, so the targets behind it have to make
    // room.
    ASSERT_TRUE(Artword_setTarget(*copy, Masseter, 0.5 / 251.0, 1.0));  // room after a copy
    // 250 inner targets, the two end points and the one just inserted.
    EXPECT_EQ(copy->data[static_cast<size_t>(Masseter)].numberOfTargets(), 253);
    for (bool binary : {false, true}) {
        MemoryFile file;
        ASSERT_TRUE(binary ? Data_writeBinary(*copy, file.stream) : Data_writeAscii(*copy, file.stream));
        const std::string contents = file.contents();
        if (!binary) {
            // In the text format the elements carry the names of the muscles; "_" is the one at
            // index 0, which belongs to no muscle.
            EXPECT_NE(contents.find("data [_]:"), std::string::npos);
            EXPECT_NE(contents.find("data [Buccinator]:"), std::string::npos);
        }
        auto back = Thing_new<Artword>();
        ASSERT_TRUE(binary ? Data_readBinary(*back, file.stream, 0) : Data_readAscii(*back, file.stream, 0))
            << takeError();
        // Exact equality, also after the text format, so its numbers must be written with enough
        // digits to be read back unchanged.
        EXPECT_EQ(back->data, copy->data);
        EXPECT_EQ(back->totalTime, 1.0);
        EXPECT_NEAR(Artword_getTarget(*back, Masseter, 0.6), Artword_getTarget(*copy, Masseter, 0.6), 1e-15);
    }
}

TEST(Artword, RefusesFilesThatBreakItsInvariants) {
    // Builds a file in the text format with the targets of Lungs, which is muscle 1, left to the
    // case. A muscle is written as its count, its values and then its times: "2 0 0.5 0 1" means 0
    // at 0 s and 0.5 at 1 s. From muscle 2 on, the file gets two targets of 0 at the ends.
    auto text = [](double total, const char *lungs) {
        std::string file = std::to_string(total) + "\n0\n";  // totalTime, then "_" without targets
        file += lungs;
        for (int muscle = 2; muscle <= Art_MUSCLE_last; muscle++)
            file += "\n2 0 0 0 " + std::to_string(total);
        return file;
    };
    struct Case {
        const char *why;
        double totalTime;
        const char *lungs;
        bool good;
    };
    const Case cases[] = {
        {"good", 1.0, "2 0 0.5 0 1", true},
        {"one target", 1.0, "1 0 0", false},
        {"no targets", 1.0, "0", false},
        {"times out of order", 1.0, "3 0 0 0 0 0.6 0.3 1", false},
        {"a time repeated", 1.0, "3 0 0 0 0 0.5 0.5 1", false},
        {"the last time short of the end", 1.0, "2 0 0 0 0.5", false},
        {"an undefined time", 1.0, "2 0 0 0 --undefined-- 1", false},
        {"a duration of 0", 0.0, "2 0 0 0 0", false},
        {"a negative count", 1.0, "-2 0 0", false},
    };
    // The first case shows that the surrounding text is readable, so a refusal in the others comes
    // from what they change.
    for (const Case &c : cases) {
        MemoryFile file(text(c.totalTime, c.lungs));
        auto word = Thing_new<Artword>();
        const bool read = Data_readAscii(*word, file.stream, 0);
        // Taken in the good case too, so that no message is carried over to the next one.
        const std::string message = takeError();
        EXPECT_EQ(read, c.good) << c.why;
        if (!c.good) {
            EXPECT_FALSE(message.empty()) << c.why;
        }
    }
}

TEST(Speaker, HasTheAnatomyOfItsKind) {
    auto male = Speaker_create("Male", 2);
    // The Male's lengths are scaled by this factor; 0.0385 below, for instance, is 1.1 × 0.035.
    EXPECT_EQ(male->relativeSize, 1.1);
    EXPECT_EQ(male->cord.length, 0.018);
    EXPECT_DOUBLE_EQ(male->velum.x, -0.0341);
    EXPECT_DOUBLE_EQ(male->nose.weq[6], 0.0385);
    auto female = Speaker_create("Female", 1);
    // With a single mass the lower cord stands for both: its thickness is 0.0014 + 0.0007 = 0.0021
    // and its k1 is 10 + 4 = 14. The upper cord keeps its own 0.0007 and 4.
    EXPECT_DOUBLE_EQ(female->lowerCord.thickness, 0.0021);
    EXPECT_DOUBLE_EQ(female->lowerCord.mass, 0.00003);
    EXPECT_DOUBLE_EQ(female->lowerCord.k1, 14.0);
    EXPECT_EQ(female->upperCord.thickness, 0.0007);
    EXPECT_EQ(female->upperCord.k1, 4.0);
    auto child = Speaker_create("Child", 10);
    // The Child's factor is 0.7: the hypotenuse is about 0.0386, which gives a radius of about
    // 0.027.
    EXPECT_DOUBLE_EQ(child->palateRadius, 0.7 * std::hypot(0.031, 0.023));

    MemoryFile file;
    ASSERT_TRUE(Data_writeAscii(*child, file.stream));
    const std::string contents = file.contents();
    for (const char *line : {"shunt:", "Dx = 0", "weq []:", "weq [13] = ", "palate:", "radius = "})
        EXPECT_NE(contents.find(line), std::string::npos) << line;
    auto back = Thing_new<Speaker>();
    ASSERT_TRUE(Data_readAscii(*back, file.stream, 0)) << takeError();
    EXPECT_EQ(back->nose, child->nose);
    EXPECT_EQ(back->cord, child->cord);
}

TEST(VocalTract, OutlineAndMeshOfTheSpeakerAtRest) {
    auto speaker = Speaker_create("Female", 2);
    auto art = Art_create();
    const VocalTractOutline rest = Art_Speaker_computeOutline(*art, *speaker);
    EXPECT_NEAR(rest.inner[1].x, -0.014, 1e-15);
    EXPECT_NEAR(rest.inner[1].y, -0.053, 1e-15);
    // The body lies 81 mm from the point (-0.075, 0.053).
    EXPECT_NEAR(std::hypot(rest.body.x + 0.075, rest.body.y - 0.053), 0.081, 1e-15);
    (*art)[Sphincter] = 1.0;
    // A fully active sphincter pulls points 2 to 4 back by 5 mm and point 1 by half of that, 2.5
    // mm.
    const VocalTractOutline back = Art_Speaker_computeOutline(*art, *speaker);
    for (size_t i = 2; i <= 4; i++)
        EXPECT_NEAR(back.inner[i].x, rest.inner[i].x - 0.005, 1e-15) << i;
    EXPECT_NEAR(back.inner[1].x, rest.inner[1].x - 0.0025, 1e-15);
}

/// The number of 1-mm sections of the neutral tract of each kind of speaker, as the construction of the outline and
/// the mesh gives them. The Male's lip tube is 5.5007 mm long, so close to a boundary that it is worth pinning.
TEST(VocalTract, NeutralTractsHaveTheirNumbersOfSections) {
    auto art = Art_create();
    for (auto [kind, sections] : {std::pair{"Female", 157}, std::pair{"Child", 107}, std::pair{"Male", 174}}) {
        auto areas = Art_Speaker_vocalTractAreas(*art, *Speaker_create(kind, 2));
        ASSERT_TRUE(areas) << takeError();
        EXPECT_EQ(static_cast<long>(areas->size()), sections) << kind;
    }
    (*art)[Sternohyoid] = 8.0;  // a larynx far down: more sections than any speaker at rest
    auto low = Art_Speaker_vocalTractAreas(*art, *Speaker_create("Female", 2));
    ASSERT_TRUE(low);
    // Far above the 174 of the longest neutral tract, so room reckoned from speakers at rest would
    // not be enough.
    EXPECT_GT(low->size(), 300u);
    (*art)[Sternohyoid] = INFINITY;
    // An infinite activity gives no finite length to divide into sections, and has to end in an
    // error.
    EXPECT_FALSE(Art_Speaker_vocalTractAreas(*art, *Speaker_create("Female", 2)));
    EXPECT_NE(takeError().find("length"), std::string::npos);
}

TEST(Delta, LinksTheTubesOfEachGlottis) {
    // The number of masses decides which tubes of the glottis take part, so the links are checked
    // for one, two and ten.
    for (int masses : {1, 2, 10}) {
        auto speaker = Speaker_create("Female", masses);
        auto delta = Speaker_to_Delta(*speaker);
        ASSERT_TRUE(delta);
        EXPECT_TRUE(Delta_linksAreSymmetric(*delta));
        const auto &t = *delta;
        // Tube 50 is a branching point: its second right neighbour starts another branch at 65.
        EXPECT_EQ(t[50].right2, 65);
        // A neighbour of 0 means that there is none; tubes 64 and 78 each end a branch.
        EXPECT_EQ(t[64].right1, 0);
        EXPECT_EQ(t[78].right1, 0);
        EXPECT_FALSE(t[87].isLinked());
        // With one mass, tube 37 is left out and 36 is linked straight to 38.
        EXPECT_EQ(t[36].right1, masses == 1 ? 38 : 37);
        EXPECT_EQ(t[37].isLinked(), masses != 1);
        // Ten masses take a different set of tubes: 33 drops out, and 82 is linked only then.
        EXPECT_EQ(t[33].isLinked(), masses != 10);
        EXPECT_EQ(t[82].isLinked(), masses == 10);
    }
    auto speaker = Speaker_create("Female", 2);
    auto delta = Speaker_to_Delta(*speaker);
    EXPECT_EQ((*delta)[36].Dx, 0.0014);
    EXPECT_EQ((*delta)[36].k1, 10.0);
    EXPECT_NEAR((*delta)[36].k3, 40000000.0, 1e-6);
    auto art = Art_create();
    // Fills in only what depends on the articulation, so it needs a Delta already made from the
    // same speaker. It may be called again on that Delta, as below, and then replaces the earlier
    // widths.
    Art_Speaker_intoDelta(*art, *speaker, *delta);
    EXPECT_DOUBLE_EQ((*delta)[36].DyRest, 0.005);
    EXPECT_DOUBLE_EQ((*delta)[65].DyRest, 0.018);
    (*art)[Interarytenoid] = 0.5;
    Art_Speaker_intoDelta(*art, *speaker, *delta);
    // An activity of 0.5 closes the glottis completely, from 5 mm to 0.
    EXPECT_EQ((*delta)[36].DyRest, 0.0);

    // Set directly on the speaker, so that Speaker_to_Delta itself has to refuse a number of
    // masses it has no tubes for.
    speaker->cord.numberOfMasses = 3;
    EXPECT_FALSE(Speaker_to_Delta(*speaker));
    EXPECT_NE(takeError().find("3"), std::string::npos);
}

TEST(Synthesiser, LeavesTheFemaleAtRestNearlySilent) {
    auto word = Artword_create(0.05);
    auto speaker = Speaker_create("Female", 2);
    // Has to exist before the synthesis starts, as it collects the messages sent during its
    // lifetime.
    const messages::Collected<messages::Casual> casual;  // such as the synthesiser's volumes
    // The second and third entries, 0 and 90, lead to no recording; only tube 36 gets one.
    auto result = Artword_Speaker_to_Sound(*word, *speaker, {.widthTubes = {36, 0, 90}});
    ASSERT_TRUE(result) << takeError();
    EXPECT_NE(casual.all("\n").find("Starting volume: 3.475746"), std::string::npos) << casual.all("\n");
    const Sound &sound = *result->sound;
    // 0.05 × 22050 is 1102.5, exactly halfway, and is rounded up.
    EXPECT_EQ(sound.nx, 1103);  // floor(0.05 × 22050 + 0.5)
    double largest = 0.0;
    for (float sample : sound.z[1])
        largest = std::max(largest, std::abs(static_cast<double>(sample)));
    EXPECT_LT(largest, 1e-12);
    EXPECT_GT(largest, 0.0);  // rounding moves the walls a little
    ASSERT_TRUE(result->recordings[0]);
    EXPECT_NEAR(result->recordings[0]->z[1][1], 0.005, 1e-9);  // the glottis at rest is 5 mm wide
    EXPECT_FALSE(result->recordings[1]);
    EXPECT_FALSE(result->recordings[2]);
}

/// The number of glottal openings a second between two times, from the recorded widths of the two masses: the
/// glottis is open while both are.
double openingsPerSecond(const Sound &lower, const Sound &upper, double tmin, double tmax) {
    long openings = 0;
    // Counts changes from closed to open, not open samples.
    bool open = false;
    for (long i = 1; i <= lower.nx; i++) {
        const double time = lower.x1 + (i - 1) * lower.dx;
        const bool nowOpen = lower.z[1][i] > 0.0f && upper.z[1][i] > 0.0f;
        // The first time belongs to the window and the last does not, so adjoining windows would
        // not count an opening twice.
        if (time >= tmin && time < tmax && nowOpen && !open)
            openings++;
        // Kept up to date outside the window as well; otherwise a glottis that is already open at
        // tmin would be counted as opening there.
        open = nowOpen;
    }
    return openings / (tmax - tmin);
}

/// The mean pitch between two times by another tracker, SWIPE' of SPTK, at a frame shift of 5 ms; 0 when the tool is
/// not there.
double sptkMeanPitch(const Sound &sound, double tmin, double tmax) {
    const TemporaryFolder folder;
    const std::string samples = folder / "sound.raw", pitches = folder / "f0.raw";
    // The samples go out as bare 32-bit floats without a header, so the sampling frequency has to
    // be passed on the command line.
    FILE *out = std::fopen(samples.c_str(), "wb");
    for (float sample : sound.z[1])
        std::fwrite(&sample, sizeof sample, 1, out);
    std::fclose(out);
    // The shift has to be a whole number of samples: at 22050 Hz, 110.25 becomes 110. The times of
    // the frames below are reckoned from this rounded step and not from 5 ms, so that they do not
    // drift.
    const double step = std::round(0.005 / sound.dx);
    // The tool takes the sampling frequency in kHz and the shift in samples. The limits of 75 and
    // 600 Hz are those given to Sound_to_Pitch in the test that compares the two.
    const std::string command = "sptk pitch -a 1 -s " + std::to_string(1.0 / sound.dx / 1000.0) + " -p " +
                                std::to_string(static_cast<long>(step)) + " -L 75 -H 600 -o 1 " + samples + " > " +
                                pitches + " 2>/dev/null";
    // A nonzero status covers a missing tool as well as a failed run; both give the 0 that tells
    // the caller to skip the comparison.
    if (std::system(command.c_str()) != 0)
        return 0.0;
    FILE *in = std::fopen(pitches.c_str(), "rb");
    double sum = 0.0;
    long count = 0;
    float f0;
    // A file that could not be opened leaves the loop at once, with a count of 0.
    for (long frame = 0; in && std::fread(&f0, sizeof f0, 1, in) == 1; frame++) {
        const double time = frame * step * sound.dx;
        // Unvoiced frames have the value 0 and would pull the mean down.
        if (time >= tmin && time < tmax && f0 > 0.0f)
            sum += f0, count++;
    }
    if (in)
        std::fclose(in);
    // Without a voiced frame in the window there is nothing to divide by, and the result is again
    // 0.
    return count > 0 ? sum / count : 0.0;
}

TEST(Synthesiser, PhonatesAtThePitchOfEachSpeaker) {
    NUMrandomRestart(1);  // the noise of the jets
    for (auto [kind, pitch] : {std::pair{"Female", 227.0}, std::pair{"Male", 131.0}}) {
        // With two masses, tubes 36 and 37 are the lower and the upper one, and their widths
        // arrive as recordings 0 and 1.
        auto result = Artword_Speaker_to_Sound(*phonation(), *Speaker_create(kind, 2), {.widthTubes = {36, 37}});
        ASSERT_TRUE(result) << kind << takeError();
        // In a window of 0.1 s one opening counts for 10 per second, so the tolerance of 5% leaves
        // little room: 22 or 23 openings for the Female, and only 13 for the Male. The window
        // starts when the lungs have finished pressing.
        EXPECT_NEAR(openingsPerSecond(*result->recordings[0], *result->recordings[1], 0.1, 0.2), pitch, 0.05 * pitch)
            << kind;
        if (std::string(kind) == "Female") {
            auto track = Sound_to_Pitch(*result->sound, 0.0, 75.0, 600.0);
            ASSERT_TRUE(track);
            EXPECT_NEAR(Pitch_getMean(*track, 0.1, 0.2, Pitch_Unit::hertz), pitch, 5.0);
            // The second tracker is consulted only when it gave a result, so the test also runs
            // where the tool is not installed.
            if (const double other = sptkMeanPitch(*result->sound, 0.1, 0.2); other > 0.0) {
                EXPECT_NEAR(other, pitch, 5.0);
            }
        }
    }
}

TEST(Synthesiser, RefusesATimeStepTooLongForTheShortestTube) {
    NUMrandomRestart(1);
    auto word = phonation();
    // Shortens the run after the targets were set; the targets at 0.5 s stay where they are,
    // beyond the new end.
    word->totalTime = 0.1;
    auto child = Speaker_create("Child", 2);
    // The time step is 1 / (sampling frequency × oversampling). The default gives 1 / (22050 ×
    // 25), about 1.81 µs, which is too long for the Child's tubes; a factor of 40 gives 1.13 µs
    // and passes.
    EXPECT_FALSE(Artword_Speaker_to_Sound(*word, *child, {}));
    EXPECT_NE(takeError().find("Try a higher oversampling factor than 25."), std::string::npos);
    // The Female is synthesised with the default of 25 in the tests above, but a factor of 16
    // gives 2.83 µs, too long for her as well.
    EXPECT_FALSE(Artword_Speaker_to_Sound(*word, *Speaker_create("Female", 2), {.oversampling = 16}));
    EXPECT_NE(takeError().find("than 16"), std::string::npos);
    EXPECT_TRUE(Artword_Speaker_to_Sound(*word, *child, {.oversampling = 40})) << takeError();
    // Comparisons with NAN are false, so a test for "0 or less" alone would let it through; it is
    // tried separately for that reason.
    for (ArticulatorySynthesisSettings bad :
         {ArticulatorySynthesisSettings{.samplingFrequency = 0.0},
          ArticulatorySynthesisSettings{.samplingFrequency = NAN}, ArticulatorySynthesisSettings{.oversampling = 0}}) {
        EXPECT_FALSE(Artword_Speaker_to_Sound(*word, *child, bad));
        EXPECT_FALSE(takeError().empty());
    }
}

TEST(Synthesiser, TheDialogsFieldsFillTheRecordingTubesKindByKind) {
    using S = ArticulatorySynthesisSettings;
    // Two general fields come first and then three kinds of recording with three tubes each, 2 + 3
    // × 3 = 11, so index 4 is the third width.
    const auto dialog = commands::dialog("", commands::noHelp(), commands::settingsFields<S>());
    ASSERT_EQ(dialog.specs.size(), 11u);
    EXPECT_EQ(dialog.specs[0].defaultText, "22050");
    EXPECT_EQ(dialog.specs[1].defaultText, "25");
    EXPECT_EQ(dialog.specs[4].label, "Width 3");
    EXPECT_EQ(dialog.specs[10].defaultText, "0");
    // Values are assigned by position, in the order of the fields. Distinct numbers from 1 to 9
    // make an exchange of two tubes or two kinds visible.
    const S chosen = settings::fromValues<S>(11025.0, 30L, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L);
    EXPECT_EQ(chosen.samplingFrequency, 11025.0);
    EXPECT_EQ(chosen.oversampling, 30);
    EXPECT_EQ(chosen.widthTubes, (std::array<long, 3>{1, 2, 3}));
    EXPECT_EQ(chosen.pressureTubes, (std::array<long, 3>{4, 5, 6}));
    EXPECT_EQ(chosen.velocityTubes, (std::array<long, 3>{7, 8, 9}));
    // Taking the values out again gives the same tuple in the same order, so the two conversions
    // are each other's inverse.
    EXPECT_EQ(settings::valuesOf(chosen), std::tuple(11025.0, 30L, 1L, 2L, 3L, 4L, 5L, 6L, 7L, 8L, 9L));
}

}  // namespace
