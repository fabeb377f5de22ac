/*
 * Runs the sound, LongSound, preference and frame query commands by title and argument string, and
 * checks what they leave in the object list, the Info text, the error text and the files on disk.
 * Most tests put rising ramps into the list, because a ramp's sample values tell where each sample
 * came from. New objects go to the end of the list and become the selection, so a test selects its
 * sources again before the next command. Registrations, audio preferences and work procedures
 * outlast a single test, so they are guarded by statics or put back.
 */
#include "fon/SoundLibrary.h"
#include "fon/StandardSets.h"

#include "annotation/curves/ParamCurve.h"
#include "shell/Actions.h"
#include "shell/Commands.h"
#include "shell/MenuCommands.h"
#include "shell/ObjectList.h"
#include "sound/Matrix.h"
#include "sound/Sound.h"
#include "sound/audio/MelderAudio.h"
#include "sound/files/AudioFile.h"
#include "sound/files/LongSound.h"
#include "sound/files/SampleCodecs.h"
#include "sound/files/SoundFiles.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"
#include "sys/melder/Info.h"
#include "sys/melder/Messages.h"

#include "fon/CommandFixture.h"
#include "support/SoundServer.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

namespace {

/// The sound commands, registered once.
class SoundCommands : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        // The static keeps a second set-up of the suite in the same process from registering the
        // commands again.
        static const bool registered = (lirbo_Sound_registerCommands(), true);
        (void)registered;
        silenceMessages();
    }
    /// Puts a sound into the list, selected alone.
    long put(Owned<Sound> sound, std::string_view name) {
        // The move hands the sound over to the list; afterwards the caller reaches it by its
        // position, through soundAt().
        const long position = lirbo_newObject(std::move(sound), name);
        lirbo_updateSelection();
        return position;
    }
    // The cast is unchecked: the object at this position must be a Sound, not for instance a
    // LongSound.
    Sound &soundAt(long position) { return static_cast<Sound &>(*lirbo_object(position).object); }
    // The conversion stops at the unit, so "0.0625 seconds" gives 0.0625. An answer without a
    // number, such as "--undefined--", gives 0, so this suits only queries known to have a value.
    double answer() { return std::strtod(Melder_getInfo().c_str(), nullptr); }

    // A fixture object is made for each test, so each test has a folder of its own and can compare
    // its whole contents.
    TemporaryFolder folder;
};

/// n samples rising from 1/n to 1, the first half a period after xmin.
Owned<Sound> ramp(double samplingFrequency, long n, double xmin = 0.0) {
    // For example, 64 samples at 1024 Hz from 0.25 s end at 0.3125 s, with the first sample at
    // 0.25 + 1/2048 s.
    Owned<Sound> me = Sound_create(xmin, xmin + double(n) / samplingFrequency, n, 1.0 / samplingFrequency,
                                   xmin + 0.5 / samplingFrequency);
    for (long i = 1; i <= n; i++)
        me->z[1][i] = float(i) / float(n);
    return me;
}

}  // namespace

TEST_F(SoundCommands, CreateSoundCentresItsSamplesAndRefusesWhatCannotBeASound) {
    ASSERT_TRUE(menu("Create Sound...", "s 0 1 22050 sin(2*pi*100*x)")) << error();
    ASSERT_EQ(lirbo_numberOfObjects(), 1);
    const Sound &s = soundAt(1);
    EXPECT_EQ(s.nx, 22050);
    EXPECT_NEAR(s.x1, 1.0 / 44100, 1e-15);
    // Sample 1000 lies 999 periods after the first, which is itself half a period after 0: 999.5 /
    // 22050 s.
    EXPECT_NEAR(s.z[1][1000], std::sin(2 * M_PI * 100 * (999.5 / 22050)), 1e-6);
    EXPECT_EQ(lirbo_object(1).name(), "s");

    // The advice depends on the start: from 0 only the finishing time need change, from 1 the
    // start could also be lowered. At 22050 Hz, 0.00001 s is 0.22 of a sample, which counts as
    // none; 1e6 s at 1e4 Hz would be 1e10 samples, more than a 32-bit count can hold.
    const struct {
        const char *arguments, *message;
    } refusals[] = {
        {"s 1 1 22050 0", "A Sound cannot have a duration of zero.\n"
                          "Please lower the starting time or raise the finishing time.\n"},
        {"s 0 0 22050 0", "A Sound cannot have a duration of zero.\n"
                          "Please set the finishing time to something greater than 0 seconds.\n"},
        {"s 0 -1 22050 0", "A Sound cannot have a duration less than zero.\n"
                           "Please set the finishing time to something greater than 0 seconds.\n"},
        {"s 0 1 0 0", "A Sound cannot have a negative sampling frequency.\n"
                      "Please set the sampling frequency to something greater than zero, e.g. 44100 Hz.\n"},
        {"s 0 0.00001 22050 0", "A Sound cannot have zero samples.\nPlease raise the finishing time.\n"},
        {"s 1 1.00001 22050 0", "A Sound cannot have zero samples.\n"
                                "Please lower the starting time or raise the finishing time.\n"},
        {"s 0 1e6 1e4 0", "A Sound cannot have 10,000,000,000 samples; the maximum is 2,147,483,647 samples (or "
                          "less, depending on your computer's memory).\n"
                          "Please lower the finishing time or the sampling frequency.\n"},
        {"s 0 1 100 1 +", nullptr},  // a formula with a syntax error
    };
    for (const auto &refusal : refusals) {
        EXPECT_FALSE(menu("Create Sound...", refusal.arguments)) << refusal.arguments;
        const std::string stack = error();
        // Only the beginning is compared, since further lines may follow the reason on the error
        // stack. A null message stands for the formula error, whose advice may come anywhere in
        // the text.
        if (refusal.message)
            EXPECT_EQ(stack.substr(0, std::string(refusal.message).size()), refusal.message);
        else
            EXPECT_NE(stack.find("Please correct the formula.\n"), std::string::npos) << stack;
        // The one object is the sound made at the start. Unlike the creation of a Matrix, a
        // failing formula leaves no half-made sound in the list.
        EXPECT_EQ(lirbo_numberOfObjects(), 1) << refusal.arguments;
    }
    // A tone complex is refused for the same reasons.
    EXPECT_FALSE(menu("Create Sound from tone complex...", "t 0 -1 22050 Cosine 100 0 0 0"));
    // The number 46 is the length of the expected sentence; what follows it is not compared.
    EXPECT_EQ(error().substr(0, 46), "A Sound cannot have a duration less than zero.");
    EXPECT_EQ(lirbo_numberOfObjects(), 1);
}

TEST_F(SoundCommands, QueriesAnswerInTheInfoWithTheirUnitsOrUndefined) {
    put(ramp(1024, 64, 0.25), "r");  // binary fractions all, so that the answers are exact
    // Sample 3 lies at 0.25 + 2.5/1024 = 0.25244140625 s, and half a period later the answer is
    // 3.5, not rounded. Values outside samples 1 to 64 are undefined, whereas times are
    // extrapolated: sample 0 lies at 0.25 - 0.5/1024 s. A time range of "0 0" means the whole
    // sound, or the maximum would not be found in a sound that starts at 0.25 s.
    const struct {
        const char *title, *arguments, *info;
    } queries[] = {
        {"Get number of samples", "", "64 samples\n"},
        {"Get total duration", "", "0.0625 seconds\n"},
        {"Get duration", "", "0.0625 seconds\n"},  // the hidden older title
        {"Get starting time", "", "0.25 seconds\n"},
        {"Get sampling frequency", "", "1024 Hertz\n"},
        {"Get sample rate", "", "1024 Hertz\n"},
        {"Get sampling period", "", "0.0009765625 seconds\n"},
        {"Get value at sample number...", "0", "--undefined--\n"},
        {"Get value at sample number...", "64", "1 Pascal\n"},
        {"Get value at index...", "65", "--undefined--\n"},
        {"Get sample number from time...", "0.25244140625", "3\n"},  // the time of sample 3
        {"Get sample number from time...", "0.2529296875", "3.5\n"},
        {"Get time from sample number...", "0", "0.24951171875 seconds\n"},  // outside the sound too
        {"Get maximum...", "0 0 None", "1 Pascal\n"},
        {"Get time of minimum...", "0 0 None", "0.25048828125 seconds\n"},
    };
    for (const auto &q : queries) {
        ASSERT_TRUE(action(q.title, q.arguments)) << q.title << ": " << error();
        EXPECT_EQ(Melder_getInfo(), q.info) << q.title << " " << q.arguments;
    }
    ASSERT_TRUE(action("Get energy in air"));
    // The sum of i² for i = 1 to 64 is 64 * 65 * 129 / 6 = 89440; 4096 is 64², and 1/1024 s is the
    // sampling period.
    EXPECT_NEAR(answer(), 89440.0 / 4096 / 1024 / 400, 1e-18);  // Σ (i/64)² dx / 400
    EXPECT_NE(Melder_getInfo().find(" Joule/m2"), std::string::npos);
}

TEST_F(SoundCommands, ChangesInPlaceReachEverySelectedSoundUntilOneFails) {
    put(ramp(8000, 200), "long");
    put(ramp(8000, 50), "short");
    select({1, 2});
    // Sample 100 exists in the first sound, with 200 samples, but not in the second, with 50.
    EXPECT_FALSE(action("Set value at sample number...", "100 0.5"));
    EXPECT_EQ(error(), "The sample number should not exceed the number of samples, which is 50.\n");
    EXPECT_EQ(soundAt(1).z[1][100], 0.5f);  // changed before the second failed
    EXPECT_EQ(soundAt(2).z[1][50], 1.0f);

    ASSERT_TRUE(action("Scale...", "0.5"));  // the hidden title of "Scale peak..."
    // The last sample was the peak at 1, so scaling the peak to 0.5 shows there. Each sound is
    // scaled by its own peak.
    EXPECT_FLOAT_EQ(soundAt(1).z[1][200], 0.5f);
    EXPECT_FLOAT_EQ(soundAt(2).z[1][50], 0.5f);
    ASSERT_TRUE(action("Pre-emphasize (in-line)...", "50"));
    for (long position : {1, 2}) {
        // The filter may move the peak away from the last sample, so all samples are searched.
        // Each sound must end up with its own peak at 0.99.
        double peak = 0.0;
        for (long i = 1; i <= soundAt(position).nx; i++)
            peak = std::max(peak, std::abs(double(soundAt(position).z[1][i])));
        EXPECT_FLOAT_EQ(peak, 0.99f);
    }
    select({2});
    ASSERT_TRUE(action("Override sampling frequency...", "16000"));
    // The samples stay as they are and only the time axis shrinks: 50 samples last 0.003125 s at
    // 16000 Hz, where they lasted 0.00625 s at 8000 Hz.
    EXPECT_DOUBLE_EQ(soundAt(2).xmax - soundAt(2).xmin, 50.0 / 16000);
    const float before = soundAt(2).z[1][3];
    ASSERT_TRUE(action("Formula...", "self * 2 + col"));
    // The column number in a formula is the sample number, here 3.
    EXPECT_FLOAT_EQ(soundAt(2).z[1][3], 2 * before + 3);
    EXPECT_FALSE(action("Formula...", "self +"));
    EXPECT_NE(error(), "");
}

TEST_F(SoundCommands, NewSoundsAreNamedAfterTheirSourcesAndConcatenationStartsAtZero) {
    // Both last one second but start at 1 and 5 s, so neither start can be mistaken for the
    // chain's start at 0.
    put(ramp(10000, 10000, 1.0), "a");
    put(ramp(10000, 10000, 5.0), "b");
    select({1, 2});
    ASSERT_TRUE(action("Concatenate")) << error();
    ASSERT_EQ(lirbo_numberOfObjects(), 3);
    EXPECT_EQ(lirbo_object(3).fullName, "Sound chain");
    EXPECT_TRUE(lirbo_object(3).selected && !lirbo_object(1).selected);
    const Sound &chain = soundAt(3);
    EXPECT_EQ(chain.xmin, 0.0);
    EXPECT_DOUBLE_EQ(chain.xmax, 2.0);
    EXPECT_EQ(chain.nx, 20000);
    // The last sample of the first sound, 1, is followed directly by the first sample of the
    // second, 1/10000: nothing is lost, repeated or inserted at the joint.
    EXPECT_EQ(chain.z[1][10000], 1.0f);
    EXPECT_EQ(chain.z[1][10001], 1e-4f);

    // The chain became the selection, so the two sources have to be selected again; the same holds
    // before each command below. Every result takes the next position, from 4 to 8.
    select({1, 2});
    ASSERT_TRUE(action("Cross-correlate...", "-0.01 0.01 yes")) << error();
    EXPECT_EQ(lirbo_object(4).fullName, "Sound cc_a_b");
    select({1, 2});
    ASSERT_TRUE(action("Convolve")) << error();
    EXPECT_EQ(lirbo_object(5).fullName, "Sound a_b");
    select({1});
    ASSERT_TRUE(action("Resample...", "8000 50")) << error();
    EXPECT_EQ(lirbo_object(6).fullName, "Sound a_8000");
    EXPECT_EQ(soundAt(6).nx, 8000);
    select({1});
    ASSERT_TRUE(action("Extract part...", "1.2 1.3 Rectangular 1 yes")) << error();
    EXPECT_EQ(lirbo_object(7).fullName, "Sound a_part");
    // The final "yes" keeps the original times; the part would otherwise not start at 1.2 s.
    EXPECT_DOUBLE_EQ(soundAt(7).xmin, 1.2);
    select({1});
    ASSERT_TRUE(action("Filter (de-emphasis)...", "50")) << error();
    EXPECT_EQ(lirbo_object(8).fullName, "Sound a_deemp");

    put(ramp(8000, 100), "slow");
    put(ramp(16000, 100), "fast");
    select({9, 10});
    EXPECT_FALSE(action("Concatenate"));
    EXPECT_EQ(error(), "To concatenate sounds, their sampling frequencies must be equal.\n\n"
                       "You could resample one or more of the sounds before concatenating.\n");
    // Eight objects from before and the two new ramps; the refused chain is not among them.
    EXPECT_EQ(lirbo_numberOfObjects(), 10);
}

TEST_F(SoundCommands, TwoSoundsMakeAParamCurveOverTheOverlapOfTheirDomains) {
    put(ramp(10, 20, 1.0), "across");  // 1 to 3 seconds
    put(ramp(10, 20, 2.0), "up");      // 2 to 4 seconds
    select({1, 2});
    ASSERT_TRUE(action("To ParamCurve")) << error();
    ASSERT_EQ(lirbo_numberOfObjects(), 3);
    EXPECT_EQ(lirbo_object(3).fullName, "ParamCurve across_up");
    const auto &curve = static_cast<const ParamCurve &>(*lirbo_object(3).object);
    // The overlap runs from the later start, 2 s, to the earlier end, 3 s. The two sounds inside
    // the curve are not cut to it and keep their own domains.
    EXPECT_EQ(curve.xmin, 2.0);
    EXPECT_EQ(curve.xmax, 3.0);
    EXPECT_EQ(curve.x->xmin, 1.0);  // the upper Sound in the list is the horizontal one
    EXPECT_EQ(curve.y->xmin, 2.0);

    // This sound runs from 10 to 10.5 s, long after the first one has ended at 3 s. It takes
    // position 4, behind the curve.
    put(ramp(10, 5, 10.0), "later");
    select({1, 4});
    EXPECT_FALSE(action("To ParamCurve"));
    EXPECT_TRUE(error().starts_with("Domains do not overlap.\nParamCurve not created.\n"));
    EXPECT_EQ(lirbo_numberOfObjects(), 4);
}

TEST_F(SoundCommands, LengtheningRefusesAnEmptyPitchRangeBeforeMakingAnything) {
    put(ramp(10000, 5000), "a");
    put(ramp(10000, 5000), "b");
    // An empty range, 100 to 100, is refused just like a reversed one, and neither of the two
    // selected sounds gets a lengthened copy.
    for (const char *range : {"100 100 2", "150 100 2"}) {
        select({1, 2});
        EXPECT_FALSE(action("Lengthen (PSOLA)...", range)) << range;
        EXPECT_EQ(error(), "Maximum pitch should be greater than minimum pitch.\n") << range;
        EXPECT_EQ(lirbo_numberOfObjects(), 2) << range;
    }
}

/// The default texts of the number fields of the Sound action of that title, in order.
std::vector<std::string> numberDefaults(std::string_view title) {
    for (long i = 1; i <= lirbo_getNumberOfActions(); ++i) {
        Action *action = lirbo_getAction(i);
        // The title alone does not identify an action, as another class may use the same one; the
        // first class of the action must be Sound.
        if (action->title != title || action->classes[0].klas != &classSound)
            continue;
        auto command = std::dynamic_pointer_cast<commands::FormCommand>(action->command);
        // A command without a form has no defaults to read, so the search ends and the failure
        // below is reported.
        if (!command)
            break;
        std::vector<std::string> texts;
        for (const auto &field : command->form().field)
            if (field->type >= UI_REAL && field->type <= UI_NATURAL)
                texts.push_back(field->stringDefaultValue);
        return texts;
    }
    // ADD_FAILURE records the failure without leaving the function, so an empty list is returned
    // and the caller's comparison fails too.
    ADD_FAILURE() << "no dialog for " << title;
    return {};
}

TEST_F(SoundCommands, AnalysisDialogsShowTheDefaultsOfTheirSettings) {
    using Texts = std::vector<std::string>;
    // The defaults are compared as texts and not as numbers, so "75.0" here and "75" in the
    // cross-correlation dialog are different, and the notes in parentheses count as well.
    EXPECT_EQ(numberDefaults("To Pitch..."), (Texts{"0.0 (= auto)", "75.0", "600.0"}));
    EXPECT_EQ(numberDefaults("To Pitch (ac)..."),
              (Texts{"0.0 (= auto)", "75.0", "15", "0.03", "0.45", "0.01", "0.35", "0.14", "600.0"}));
    EXPECT_EQ(numberDefaults("To Pitch (cc)..."),
              (Texts{"0.0 (= auto)", "75", "15", "0.03", "0.45", "0.01", "0.35", "0.14", "600"}));
    for (const char *title : {"To Formant (burg)...", "To Formant (keep all)...", "To Formant (sl)..."})
        EXPECT_EQ(numberDefaults(title), (Texts{"0.0 (= auto)", "5", "5500 (= adult female)", "0.025", "50"})) << title;
    EXPECT_EQ(numberDefaults("To Spectrogram..."), (Texts{"0.005", "5000", "0.002", "20"}));
    EXPECT_EQ(numberDefaults("To PointProcess (periodic, cc)..."), (Texts{"75", "600"}));
    EXPECT_EQ(numberDefaults("To PointProcess (periodic, peaks)..."), (Texts{"75", "600"}));
}

TEST_F(SoundCommands, PitchAnalysesRefuseWhatTheirSettingsCheckRefusesAndMakeNothing) {
    put(ramp(10000, 5000), "a");
    // In the long forms the pitch floor is the second argument and the ceiling the last. The final
    // case has both a ceiling below its floor and only one candidate; the message about candidates
    // shows that this is checked first.
    const struct {
        const char *title, *arguments, *message;
    } cases[] = {
        {"To Pitch...", "0 600 600", "The pitch ceiling must lie above the pitch floor.\n"},
        {"To Pitch...", "0 600 75", "The pitch ceiling must lie above the pitch floor.\n"},
        {"To Pitch (ac)...", "0 75 15 no 0.03 0.45 0.01 0.35 0.14 75",
         "The pitch ceiling must lie above the pitch floor.\n"},
        {"To Pitch (cc)...", "0 500 15 yes 0.03 0.45 0.01 0.35 0.14 200",
         "The pitch ceiling must lie above the pitch floor.\n"},
        {"To Pitch (ac)...", "0 75 1 no 0.03 0.45 0.01 0.35 0.14 600",
         "Maximum number of candidates must be greater than 1.\n"},
        {"To Pitch (cc)...", "0 600 1 no 0.03 0.45 0.01 0.35 0.14 75",
         "Maximum number of candidates must be greater than 1.\n"},
    };
    for (const auto &c : cases) {
        select({1});
        EXPECT_FALSE(action(c.title, c.arguments)) << c.title << " " << c.arguments;
        // The reason comes first, and a second line then says that the list is unchanged.
        EXPECT_EQ(error(), std::string(c.message) + "No object was put into the list.\n")
            << c.title << " " << c.arguments;
        EXPECT_EQ(lirbo_numberOfObjects(), 1);
    }
    select({1});
    // The same sound with acceptable settings does give a Pitch, so the refusals above came from
    // the settings and not from the sound.
    EXPECT_TRUE(action("To Pitch...", "0 75 600")) << error();
    EXPECT_EQ(lirbo_numberOfObjects(), 2);
}

TEST_F(SoundCommands, WritersConcatenateInListOrderOrMakeTheFirstSoundTheLeftChannel) {
    put(ramp(8000, 300), "a");
    put(ramp(8000, 200), "b");
    select({1, 2});
    const std::string both = folder / "both.wav";
    ASSERT_TRUE(action("Write to WAV file...", both)) << error();
    Owned<Sound> chain = Sound_readFromSoundFile({both});
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->nx, 500);
    // The samples pass through 16 bits, so they may be off by one step of 1/32768. The value 1
    // needs this, as the largest 16-bit value is 32767. Samples 300 and 301 are the two sides of
    // the joint.
    EXPECT_NEAR(chain->z[1][300], 1.0, 1.0 / 32768);
    EXPECT_NEAR(chain->z[1][301], 1.0 / 200, 1.0 / 32768);
    const std::string stereo = folder / "stereo.aiff";
    // Writing makes no new object, so both sounds are still selected.
    ASSERT_TRUE(action("Write to stereo AIFF file...", stereo)) << error();
    Owned<Sound> left, right;
    ASSERT_TRUE(Sound_read2FromSoundFile({stereo}, left, right));
    ASSERT_TRUE(right);
    EXPECT_NEAR(left->z[1][300], 1.0, 1.0 / 32768);
    EXPECT_NEAR(right->z[1][200], 1.0, 1.0 / 32768);
    // The right sound has 200 samples and the left one 300; the shorter channel is filled up with
    // silence.
    EXPECT_EQ(right->z[1][201], 0.0f);

    put(ramp(22050, 10), "other");
    select({1, 3});
    EXPECT_FALSE(action("Write to NIST file...", folder / "mixed.nist"));
    EXPECT_EQ(error(), "(LongSound_concatenate:) Sampling frequencies do not match.\nSound file not written.\n");
    // The frequencies, 8000 and 22050 Hz, are compared before anything is left on disk.
    EXPECT_FALSE(MelderFile_exists({folder / "mixed.nist"}));

    ASSERT_TRUE(menu("Read two Sounds from stereo file...", stereo)) << error();
    EXPECT_EQ(lirbo_object(4).fullName, "Sound left");
    EXPECT_EQ(lirbo_object(5).fullName, "Sound right");
    ASSERT_TRUE(menu("Read two Sounds from stereo file...", both)) << error();
    EXPECT_EQ(lirbo_numberOfObjects(), 6);  // a mono file gives only the left channel
    EXPECT_EQ(lirbo_object(6).fullName, "Sound left");
}

TEST_F(SoundCommands, LongSoundWritersOfOneFileRefuseSeveralLongSoundsAndUnwritableTypes) {
    // The same 2000 values serve as 1000 stereo frames and as 2000 mono samples, which at 1000 Hz
    // last one and two seconds. The largest, 1999 * 16 = 31984, still fits into 16 bits.
    std::vector<int16_t> frames(2000);
    for (size_t i = 0; i < frames.size(); i++)
        frames[i] = int16_t(i * 16);
    ASSERT_TRUE(Melder_writeAudioFile16({folder / "stereo.wav"}, Melder_WAV, frames.data(), 1000, 1000, 2));
    ASSERT_TRUE(Melder_writeAudioFile16({folder / "mono.wav"}, Melder_WAV, frames.data(), 1000, 2000, 1));
    ASSERT_TRUE(menu("Open long sound file...", folder / "stereo.wav")) << error();
    ASSERT_TRUE(menu("Open long sound file...", folder / "mono.wav")) << error();
    EXPECT_EQ(lirbo_object(1).fullName, "LongSound stereo");

    select({1, 2});
    for (const char *title : {"Write left channel to WAV file...", "Write right channel to Next/Sun file..."}) {
        EXPECT_FALSE(action(title, folder / "one.wav")) << title;
        EXPECT_EQ(error(), "Select only one LongSound: this command writes one LongSound to one file.\n");
    }
    EXPECT_FALSE(action("Write part to audio file...", "one.wav WAV 0 1"));
    EXPECT_NE(error().find("Select only one LongSound"), std::string::npos);
    // The refused commands left no file behind in the folder.
    EXPECT_EQ(folder.contents(), "mono.wav stereo.wav");

    select({2});
    EXPECT_FALSE(action("Write left channel to AIFF file...", folder / "left.aiff"));
    EXPECT_EQ(error(), "This audio file is not a stereo file. It does not have a left channel.\n");
    // A file already exists under the name to be written: a refused file type must not empty or
    // replace it.
    writeFile(folder / "old.sd2", "keep");
    // The quotes keep a path or a type name that contains spaces together as one argument.
    EXPECT_FALSE(action("Write part to audio file...", "\"" + folder / "old.sd2" + "\" \"Sound Designer II\" 0 1"));
    EXPECT_EQ(error(), "Cannot yet write Sound Designer II files.\nSound file not written.\n");
    EXPECT_EQ(readFile(folder / "old.sd2"), "keep");

    select({1});
    ASSERT_TRUE(action("Write right channel to WAV file...", folder / "right.wav")) << error();
    ASSERT_TRUE(action("Write part to audio file...", "\"" + folder / "part.au" + "\" NeXT/Sun 0.25 0.5")) << error();
    Owned<Sound> right = Sound_readFromSoundFile({folder / "right.wav"});
    Owned<Sound> part = Sound_readFromSoundFile({folder / "part.au"});
    ASSERT_TRUE(right && part);
    EXPECT_EQ(right->nx, 1000);
    EXPECT_EQ(right->z[1][3], float(5 * 16) / 32768);  // frame 3's right value is value 5
    // From 0.25 to 0.5 s at 1000 frames per second makes 250 frames.
    EXPECT_EQ(part->nx, 250);
    select({1});
    ASSERT_TRUE(action("Extract part...", "0.25 0.5 yes")) << error();
    EXPECT_EQ(lirbo_object(3).fullName, "Sound stereo");
    // With "yes" the extracted Sound keeps the times of the LongSound, as the part of a Sound
    // does.
    EXPECT_DOUBLE_EQ(soundAt(3).xmin, 0.25);
    EXPECT_EQ(soundAt(3).nx, 250);
}

TEST_F(SoundCommands, PreferencesRefuseANegativeSilenceAndClampTheBufferLength) {
    // These settings belong to the whole process, so they are remembered here and put back at the
    // end for the tests that follow.
    const double padding = MelderAudio_getZeroPadding();
    const int asynchronicity = MelderAudio_getMaximumAsynchronicity();
    const long bufferLength = LongSound_getBufferLengthPref();
    // An undefined silence is refused like a negative one, and the padding in force must survive
    // both.
    for (const char *silence : {"-0.1", "undefined"}) {
        EXPECT_FALSE(menu("Sound output prefs...", std::string("\"Calling back (view running cursor)\" ") + silence));
        EXPECT_EQ(error(), "The silence before and after should be zero or more seconds.\n");
        EXPECT_EQ(MelderAudio_getZeroPadding(), padding);
    }
    ASSERT_TRUE(menu("Sound output prefs...", "\"Interruptable (Escape key stops playing)\" 0.25")) << error();
    EXPECT_EQ(MelderAudio_getZeroPadding(), 0.25);
    EXPECT_EQ(MelderAudio_getMaximumAsynchronicity(), MelderAudio_INTERRUPTABLE);
    ASSERT_TRUE(menu("LongSound prefs...", "5"));
    // A length outside 10 to 10000 is not an error: the command succeeds, with 5 raised to 10 and
    // 20000 lowered to 10000.
    EXPECT_EQ(LongSound_getBufferLengthPref(), 10);
    ASSERT_TRUE(menu("LongSound prefs...", "20000"));
    EXPECT_EQ(LongSound_getBufferLengthPref(), 10000);
    MelderAudio_setZeroPadding(padding);
    MelderAudio_setMaximumAsynchronicity(asynchronicity);
    LongSound_setBufferLengthPref(bufferLength);
}

TEST_F(SoundCommands, FilesAreRecognisedByTheirFirstBytesAndASesamFileByItsName) {
    writeFile(folder / "empty.sdf", "");
    EXPECT_FALSE(Data_readFromFile({folder / "empty.sdf"}));
    EXPECT_EQ(error(), "File " + folder / "empty.sdf" + " is empty\n");

    // The length of 15 must be given because the text contains zero bytes; without it the string
    // would end after "RIFF".
    writeFile(folder / "short.wav", std::string("RIFF\0\0\0\0WAVEfmt", 15));  // under 16 bytes: no sound file
    EXPECT_FALSE(Data_readFromFile({folder / "short.wav"}));
    // No mention of a sound in the message shows that the file was not taken for a damaged sound
    // file.
    EXPECT_EQ(error().find("Sound"), std::string::npos);

    // A file of 512 bytes or more whose name holds ".SDF" goes to the Sesam reader.
    std::string sesam(600, '\0');
    // The low byte comes first: 0x3e80 is 16000.
    sesam[500] = char(0x80), sesam[501] = char(0x3e);  // 16000 Hz, little-endian
    sesam[504] = 44;                                   // samples
    writeFile(folder / "speech.SDF.old", sesam);
    Owned<Data> read = Data_readFromFile({folder / "speech.SDF.old"});
    ASSERT_TRUE(read) << error();
    ASSERT_TRUE(Thing_member(*read, classSound));
    EXPECT_EQ(static_cast<Sound &>(*read).nx, 44);
    // The name is the same, but 400 bytes are too few, so the name alone does not make it a Sesam
    // file.
    writeFile(folder / "speech.SDF.old", sesam.substr(0, 400));
    EXPECT_FALSE(Data_readFromFile({folder / "speech.SDF.old"}));
    EXPECT_NE(error().find("not recognized"), std::string::npos);

    Owned<Sound> tone = ramp(8000, 80);
    // The null second sound means that there is no right channel, so the file is mono.
    ASSERT_TRUE(Sounds_writeToAudioFile16(*tone, nullptr, {folder / "tone.nist"}, Melder_NIST));
    read = Data_readFromFile({folder / "tone.nist"});
    ASSERT_TRUE(read) << error();
    EXPECT_EQ(static_cast<Sound &>(*read).nx, 80);
}

namespace {

// Idle work of a pretend event loop, so that a sound can play asynchronously.
long addWork(const MelderAudio_WorkProcedure &) {
    // A fixed number will do as the identifier, since removeWork ignores what it is given.
    return 1;
}
void removeWork(long) {}

// Each tone lasts 0.3 s at half of full scale; the playing test relies on all of them being
// equally long.
Owned<Sound> tone(double frequency) {
    Owned<Sound> me = Sound_createSimple(0.0, 0.3, 44100);
    for (long i = 1; i <= me->nx; i++)
        me->z[1][i] = float(0.5 * std::sin(2 * M_PI * frequency * me->x1 + 2 * M_PI * frequency * (i - 1) * me->dx));
    return me;
}

}  // namespace

TEST_F(SoundCommands, PlayingSeveralSoundsWaitsForEachAndKeepsTheAsynchronicity) {
    if (!SoundServer::isInstalled())
        GTEST_SKIP() << "no pulseaudio and parec on this machine";
    SoundServer server;
    ASSERT_TRUE(server.isReady()) << "the sound server did not start";
    // The work procedures come before the asynchronous setting, which needs an event loop to go on
    // playing in.
    MelderAudio_setWorkProcedures(addWork, removeWork);
    MelderAudio_setMaximumAsynchronicity(MelderAudio_ASYNCHRONOUS);
    put(tone(500), "a");
    put(tone(1000), "b");
    put(tone(1500), "c");
    select({1, 2, 3});
    // Listening starts before the command, so that the beginning of the first tone is recorded
    // too.
    server.startListening();
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(action("Play"));
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const HeardTone heard = listenForTone(server.stopListening(), 4000);
    // Three tones of 0.3 s take 0.9 s when each is waited for. If the command did not wait, it
    // would return much earlier.
    EXPECT_GT(elapsed, 0.85);  // each sound to its end, none cut off by the next
    EXPECT_GT(double(heard.loudSamples) / 44100, 0.5);
    // The three tones as long as each other give 1000 Hz; without the last (or the first) it would be 750 (or 1250).
    // A recorder that the machine starves drops a few blocks, which lowers the count by up to some 90 Hz.
    EXPECT_NEAR(heard.frequency, 1000, 120);
    // Waiting for each sound must not change the preference that the user has set.
    EXPECT_EQ(MelderAudio_getMaximumAsynchronicity(), MelderAudio_ASYNCHRONOUS);

    select({1});  // one sound plays on while the command returns
    ASSERT_TRUE(action("Play"));
    EXPECT_TRUE(MelderAudio_isPlaying());
    ASSERT_TRUE(menu("Stop playing sound"));
    EXPECT_FALSE(MelderAudio_isPlaying());
    // The work procedures are taken away only after the sound has been stopped, when nothing needs
    // them any more.
    MelderAudio_setWorkProcedures(nullptr, nullptr);
}

TEST_F(SoundCommands, FrameSamplingQueriesCountFromTheFirstFrameWithoutClamping) {
    // These queries can be added to any class with a frame axis; here Matrix gets them, separately
    // from the Sound commands, and the static adds them only once.
    static const bool registered = (lirbo_addFrameSamplingQueries(classMatrix), true);
    (void)registered;
    Owned<Matrix> frames = Matrix_create(0.0, 1.0, 4, 0.25, 0.125, 0.5, 1.5, 1, 1.0, 1.0);
    ASSERT_GT(lirbo_newObject(std::move(frames), "frames"), 0);
    lirbo_updateSelection();
    // Frame centres lie at 0.125 + (i - 1) * 0.25 s. Frame 6 would thus lie at 1.375 s although
    // there are only 4 frames, and 0.25 s falls halfway between frames 1 and 2, at 1.5.
    const struct {
        const char *title, *arguments, *info;
    } queries[] = {
        {"Get number of frames", "", "4 frames\n"},
        {"Get time step", "", "0.25 seconds\n"},
        {"Get frame duration", "", "0.25 seconds\n"},               // a hidden older title
        {"Get time from frame number...", "6", "1.375 seconds\n"},  // beyond the last frame
        {"Get frame number from time...", "0.25", "1.5\n"},
        {"Get frame from time...", "0.125", "1\n"},
        {"Get duration", "", "1 seconds\n"},
    };
    for (const auto &q : queries) {
        ASSERT_TRUE(action(q.title, q.arguments)) << q.title << ": " << error();
        EXPECT_EQ(Melder_getInfo(), q.info) << q.title << " " << q.arguments;
    }
}
