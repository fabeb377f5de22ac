// Listening experiments without their window: reading experiment files of every layout, the start of a run (trial
// orders, sounds in parts, carriers, bad input), the results and their commands.

#include "ExperimentFiles.h"
#include "sys/melder/Info.h"

#include "fon/CommandFixture.h"
#include "fon/Initialiser.h"
#include "manual/ManualStartup.h"
#include "speech/Initialiser.h"
#include "stats/Initialiser.h"
#include "sys/melder/Messages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Each test gets its own fixture object, so a fresh folder with the tones t200, t300 and t450.
// These are the stimuli that an unchanged ExperimentText names, so a test need only set the fields
// it is about.
class Experiments : public CommandFixture {
protected:
    static void SetUpTestSuite() {
        silenceMessages();
        // The commands are registered once per process: if an earlier suite has already done so,
        // the number of actions is no longer 0 and a second registration is skipped.
        if (lirbo_getNumberOfActions() == 0) {
            lirbo_fon_init();
            lirbo_stats_init();
            lirbo_speech_init();
        }
    }
    void SetUp() override {
        CommandFixture::SetUp();
        // Only the first pair spells out its type; the braces after it are converted to that type.
        // A tone that cannot be written is fatal here, and the test body is then not run.
        for (auto [name, frequency] : {std::pair{"t200.wav", 200.0}, {"t300.wav", 300.0}, {"t450.wav", 450.0}})
            ASSERT_TRUE(writeTone(folder, name, frequency));
    }
    // Reads and starts an experiment in one go. Fatal assertions need a function that returns
    // void, so failures are only recorded here and the caller must still check for null. An
    // experiment that was read but did not start is returned as well.
    Owned<ExperimentMFC> started(const ExperimentText &text) {
        Owned<ExperimentMFC> me = readExperiment(folder, text);
        EXPECT_TRUE(me) << takeError();
        if (me) {
            EXPECT_TRUE(ExperimentMFC_start(*me)) << takeError();
        }
        return me;
    }
    // Copies the stimulus number of each trial into a vector that counts from 0, so that trial 3
    // is element 2.
    static std::vector<long> order(const ExperimentMFC &me) { return {me.stimuli.begin(), me.stimuli.end()}; }
    // Takes its argument by value because it sorts it; the caller's order stays as it was.
    static bool isPermutationOfOneToThree(std::vector<long> part) {
        std::sort(part.begin(), part.end());
        return part == std::vector<long>{1, 2, 3};
    }
    /// A finished run in which trial t was answered with response button `answers[t - 1]`.
    static void answer(ExperimentMFC &me, const std::vector<long> &answers, const std::vector<double> &goodness = {}) {
        // Trials count from 1 and the vectors from 0. `answers` needs at least one element per
        // trial, and so does `goodness` unless it is empty, which gives goodness 0 throughout.
        for (long t = 1; t <= me.numberOfTrials; t++) {
            me.responses[t] = answers[static_cast<size_t>(t - 1)];
            me.goodnesses[t] = goodness.empty() ? 0.0 : goodness[static_cast<size_t>(t - 1)];
        }
        // One past the last trial is what marks a run as finished: with three trials, results are
        // refused at trial 3 and given at trial 4.
        me.trial = me.numberOfTrials + 1;
    }
    // Builds results without a run, from tuples of stimulus, response and goodness. An empty list
    // gives an object with no trials.
    static Owned<ResultsMFC> resultsOf(const std::vector<std::tuple<const char *, const char *, double>> &trials) {
        auto me = ResultsMFC_create(static_cast<long>(trials.size()));
        for (long t = 1; t <= me->numberOfTrials; t++) {
            const auto &[stimulus, response, goodness] = trials[static_cast<size_t>(t - 1)];
            me->result[t] = {stimulus, response, goodness};
        }
        return me;
    }
    TemporaryFolder folder;
};

// Three stimuli with two replications make six trials. The cyclic order is checked exactly; the
// random ones are checked by properties that must hold in every run, or must be broken at least
// once in 300 runs.
TEST_F(Experiments, EveryOrderPlaysEachStimulusAsOftenAsItShould) {
    ExperimentText text;
    text.replications = 2;
    text.randomize = "CyclicNonRandom";
    Owned<ExperimentMFC> me = started(text);
    ASSERT_TRUE(me);
    EXPECT_EQ(me->numberOfTrials, 6);
    // Trial 0 means that the run is prepared but that no trial has begun.
    EXPECT_EQ(me->trial, 0);
    EXPECT_EQ(order(*me), (std::vector<long>{1, 2, 3, 1, 2, 3}));
    // Response 0 stands for a trial without an answer.
    EXPECT_EQ(std::count(me->responses.begin(), me->responses.end(), 0), 6);

    // Over many starts: what each order guarantees, and that the random ones do vary.
    struct Case {
        // `balanced` promises that each half of the run holds every stimulus once; `noDoublets`
        // promises that no stimulus follows itself across the two halves.
        Experiment_RANDOMIZE randomize;
        bool balanced, noDoublets;
    };
    for (const Case &c : {Case{Experiment_RANDOMIZE::permuteAll, false, false},
                          Case{Experiment_RANDOMIZE::permuteBalanced, true, false},
                          Case{Experiment_RANDOMIZE::permuteBalancedNoDoublets, true, true},
                          Case{Experiment_RANDOMIZE::withReplacement, false, false}}) {
        // The order is changed in the object itself, without reading a file again, so each start
        // has to build the trials anew from the current setting.
        me->randomize = c.randomize;
        std::set<std::vector<long>> orders;
        bool unbalanced = false, doublet = false;
        for (int run = 0; run < 300; run++) {
            ASSERT_TRUE(ExperimentMFC_start(*me)) << takeError();
            const std::vector<long> trials = order(*me);
            orders.insert(trials);
            for (long s : trials)
                ASSERT_TRUE(s >= 1 && s <= 3) << static_cast<int>(c.randomize);
            std::vector<long> all = trials;
            std::sort(all.begin(), all.end());
            // Drawing with replacement may give a stimulus more or less than twice, so only the
            // other orders are held to exact counts.
            if (c.randomize != Experiment_RANDOMIZE::withReplacement) {
                ASSERT_EQ(all, (std::vector<long>{1, 1, 2, 2, 3, 3})) << static_cast<int>(c.randomize);
            }
            const bool halvesBalanced = isPermutationOfOneToThree({trials.begin(), trials.begin() + 3}) &&
                                        isPermutationOfOneToThree({trials.begin() + 3, trials.end()});
            if (c.balanced) {
                ASSERT_TRUE(halvesBalanced) << static_cast<int>(c.randomize);
            }
            unbalanced |= !halvesBalanced;
            // Elements 2 and 3 are trials 3 and 4, where the replications meet. In a balanced
            // order this is the only place for a doublet, as in 1 2 3 3 1 2.
            doublet |= trials[2] == trials[3];
        }
        // The strictest order has the fewest outcomes: 6 first halves, each with 4 second halves
        // that start with another stimulus, so 24 in all. The bound of 20 must stay below that.
        EXPECT_GT(orders.size(), 20u) << static_cast<int>(c.randomize);
        // These are equalities, so an order without a promise must also be seen to break it.
        // Balanced halves meet in a doublet in a third of the cases if all are equally likely, so
        // 300 runs without one are practically impossible.
        EXPECT_EQ(doublet, !c.noDoublets) << static_cast<int>(c.randomize);
        EXPECT_EQ(unbalanced, !c.balanced) << static_cast<int>(c.randomize);
    }
}

// The comma in "a,b" separates the parts of one stimulus. The head "sounds/" is put before each
// part and before the carrier, so they are found in the subfolder.
TEST_F(Experiments, AStimulusInPartsIsItsFilesJoinedByTheIntervalAndThePlayBufferHoldsTheLongestTrial) {
    ASSERT_TRUE(writeTone(folder, "sounds/a.wav", 500.0));
    ASSERT_TRUE(writeTone(folder, "sounds/b.wav", 700.0));
    ExperimentText text;
    text.head = "sounds/";
    text.stimuli = {"a,b", "a"};
    text.carrierBefore = "b";
    text.interStimulusInterval = "0.01";
    // Half a second is 22050 samples at 44100 Hz. With 8820 for the carrier, 18081 for the joined
    // stimulus and one extra, the play buffer comes to 48952 samples.
    text.initialSilence = "0.5";
    Owned<ExperimentMFC> me = started(text);
    ASSERT_TRUE(me);
    const long tone = 8820, gap = 441;  // 0.2 s and 0.01 s at 44100 Hz
    const Sound &joined = *me->stimulus[1].sound;
    ASSERT_EQ(joined.nx, tone + gap + tone);
    EXPECT_DOUBLE_EQ(joined.dx, 1.0 / 44100.0);
    // The same tones, made in memory, serve as reference. The comparison has a small tolerance
    // because the samples have been through a sound file.
    const Owned<Sound> a = experimentTone(500.0), b = experimentTone(700.0);
    // The first and the last sample of each part are included, so that a join that is off by one
    // sample shows up.
    for (long i : {1L, 100L, tone}) {
        EXPECT_NEAR(joined.z[1][i], a->z[1][i], 1e-4) << i;
        EXPECT_NEAR(joined.z[1][tone + gap + i], b->z[1][i], 1e-4) << i;
    }
    // The interval must be exactly silent. The assertion is fatal, so one bad sample does not give
    // hundreds of messages.
    for (long i = tone + 1; i <= tone + gap; i++)
        ASSERT_EQ(joined.z[1][i], 0.0f) << i;
    // A stimulus of one part gets no interval: it is as long as its file.
    EXPECT_EQ(me->stimulus[2].sound->nx, tone);
    EXPECT_EQ(me->carrierBefore.sound->nx, tone);
    // Room for the silence, the carrier, the longest stimulus and one sample more.
    EXPECT_EQ(me->playBuffer->nx, 22050 + tone + (tone + gap + tone) + 1);
    // The first sample lies half a sampling period after time 0, in the middle of its own period.
    EXPECT_DOUBLE_EQ(me->playBuffer->x1, 0.5 / 44100.0);
}

// Most cases can be read and are refused only at the start, which must then leave neither a trial
// order nor a play buffer behind.
TEST_F(Experiments, BadInputIsRefusedWithAMessageAndLeavesNoTrials) {
    // This sound is good in itself; it is refused because the other tones have another sampling
    // frequency.
    ASSERT_TRUE(writeTone(folder, "slow.wav", 300.0, 22050.0));
    // A file that can be read but holds a Strings object, so the refusal is about the kind of
    // object and not about an unreadable file.
    writeText(folder / "notes.wav", "File type = \"ooTextFile\"\nObject class = \"Strings\"\nnumberOfStrings = 0\n");
    // `change` spoils one aspect of a valid experiment; `message` is a part of the error text that
    // has to appear.
    struct Case {
        const char *what;
        std::function<void(ExperimentText &)> change;
        std::string message;
    };
    // The extremes reach different limits. 1e300 is a finite number of seconds, whereas 1e999 is
    // beyond the range of a double. Three stimuli times 400,000,000 replications is 1,200,000,000
    // trials, which still fits a 32-bit integer, so the refusal cannot wait for an overflow.
    const std::vector<Case> cases{
        {"a missing file", [](ExperimentText &t) { t.stimuli[1] = "t999"; }, "t999.wav"},
        {"another sampling frequency", [](ExperimentText &t) { t.stimuli[2] = "slow"; },
         "/slow.wav\" has a different sampling frequency than some other sound."},
        {"no sound in the file", [](ExperimentText &t) { t.stimuli[0] = "notes"; }, "No sound in file \""},
        {"a negative silence", [](ExperimentText &t) { t.initialSilence = "-0.1"; },
         "The initial silence duration of the experiment should not be negative."},
        {"a negative interval", [](ExperimentText &t) { t.interStimulusInterval = "-0.01"; },
         "The inter-stimulus interval of the experiment should not be negative."},
        {"no responses", [](ExperimentText &t) { t.responses.clear(); }, "The experiment has no response categories."},
        {"no replications", [](ExperimentText &t) { t.replications = 0; },
         "The experiment should have at least one replication per stimulus."},
        {"no stimuli", [](ExperimentText &t) { t.stimuli.clear(); }, "The experiment has no stimuli."},
        {"a silence longer than any sound", [](ExperimentText &t) { t.initialSilence = "1e300"; },
         "The silences of the experiment are too long."},
        {"an interval longer than any sound",
         [](ExperimentText &t) {
             // Two parts are needed here, because the interval comes between the parts of a
             // stimulus.
             t.stimuli[0] = "t200,t300";
             t.interStimulusInterval = "1e300";
         },
         "The silences of the experiment are too long."},
        {"more trials than anyone can answer", [](ExperimentText &t) { t.replications = 400'000'000; },
         "The experiment has too many trials."},
        {"an infinite silence", [](ExperimentText &t) { t.initialSilence = "1e999"; },
         "The silences of the experiment are too long."},
        {"an undefined interval",
         [](ExperimentText &t) {
             t.stimuli[0] = "t200,t300";
             t.interStimulusInterval = "--undefined--";
         },
         "The silences of the experiment are too long."},
    };
    for (const Case &c : cases) {
        ExperimentText text;
        // Set before the change, so that the case about replications can override it.
        text.replications = 2;
        c.change(text);
        Owned<ExperimentMFC> me = readExperiment(folder, text);
        // Reading has to succeed even with bad values, otherwise the case would not reach the
        // checks of the start.
        ASSERT_TRUE(me) << c.what << ": " << takeError();
        EXPECT_FALSE(ExperimentMFC_start(*me)) << c.what;
        const std::string stack = takeError();
        EXPECT_NE(stack.find(c.message), std::string::npos) << c.what << ": " << stack;
        EXPECT_EQ(me->numberOfTrials, 0) << c.what;
        EXPECT_TRUE(me->stimuli.empty() && !me->playBuffer) << c.what;
    }
    // An order that files cannot name, as a changed object may hold, is refused at the start.
    Owned<ExperimentMFC> me = readExperiment(folder, ExperimentText());
    ASSERT_TRUE(me);
    me->randomize = static_cast<Experiment_RANDOMIZE>(5);
    EXPECT_FALSE(ExperimentMFC_start(*me));
    EXPECT_NE(takeError().find("Unknown randomization 5."), std::string::npos);
    // A file with an unknown order is not read at all.
    ExperimentText unknown;
    unknown.randomize = "Shuffled";
    EXPECT_FALSE(readExperiment(folder, unknown));
    EXPECT_NE(takeError().find("Shuffled"), std::string::npos);
}

// The number after the class name in the header is the layout; a header without a number means
// layout 0.
TEST_F(Experiments, OlderLayoutsReadWithoutTheFieldsThatTheyLack) {
    const std::string common = "\"\" \".wav\" \"\" \"\" ";
    const std::string texts = " \"start\" \"run\" \"pause\" \"end\" ";
    // Layout 2: no keys. Layout 1: no silences either. Layout 0: no goodness scale either.
    writeText(folder / "v2.txt", "File type = \"ooTextFile\"\nObject class = \"ExperimentMFC 2\"\n" + common +
                                     "0.25 0.05 2 \"t200\" \"t300\" 1 0 <PermuteAll>" + texts +
                                     "1 0.1 0.4 0.4 0.6 \"low\" \"low\" 1 0 0.5 0 0.2 \"ok\"\n");
    // The numbers 0.25 and 0.05 of layout 2 are gone, so the number of stimuli follows the common
    // texts directly.
    writeText(folder / "v1.txt", "File type = \"ooTextFile\"\nObject class = \"ExperimentMFC 1\"\n" + common +
                                     "2 \"t200\" \"t300\" 1 0 <PermuteAll>" + texts +
                                     "1 0.1 0.4 0.4 0.6 \"low\" \"low\" 1 0 0.5 0 0.2 \"ok\"\n");
    // The line with the response category now ends after its two texts; the goodness scale that
    // followed them is absent.
    writeText(folder / "v0.txt", "File type = \"ooTextFile\"\nObject class = \"ExperimentMFC\"\n" + common +
                                     "2 \"t200\" \"t300\" 1 0 <PermuteAll>" + texts +
                                     "1 0.1 0.4 0.4 0.6 \"low\" \"low\"\n");
    // What each layout should yield: silences that a file lacks read as 0, and a missing goodness
    // scale as zero categories.
    struct Case {
        const char *file;
        double silence, interval;
        long goodness;
    };
    for (const Case &c : {Case{"v2.txt", 0.25, 0.05, 1}, Case{"v1.txt", 0.0, 0.0, 1}, Case{"v0.txt", 0.0, 0.0, 0}}) {
        Owned<Data> data = Data_readFromFile({folder / c.file});
        ASSERT_TRUE(data) << c.file << ": " << takeError();
        const auto &me = static_cast<const ExperimentMFC &>(*data);
        EXPECT_EQ(me.initialSilenceDuration, c.silence) << c.file;
        EXPECT_EQ(me.interStimulusInterval, c.interval) << c.file;
        EXPECT_EQ(me.numberOfDifferentStimuli, 2) << c.file;
        EXPECT_EQ(me.stimulus[2].name, "t300") << c.file;
        EXPECT_EQ(me.randomize, Experiment_RANDOMIZE::permuteAll) << c.file;
        ASSERT_EQ(me.numberOfResponseCategories, 1) << c.file;
        EXPECT_EQ(me.response[1].key, "") << c.file;
        EXPECT_EQ(me.response[1].category, "low") << c.file;
        // Compared as a float, because 0.6 has no exact binary form and the nearest float differs
        // from the nearest double.
        EXPECT_FLOAT_EQ(me.response[1].top, 0.6f) << c.file;
        EXPECT_EQ(me.numberOfGoodnessCategories, c.goodness) << c.file;
        // The root directory is not in the file: it is the folder from which the experiment was
        // read.
        EXPECT_EQ(me.rootDirectory, folder.path()) << c.file;
    }
    // Results of layout 0 have no goodness.
    writeText(folder / "r0.txt",
              "File type = \"ooTextFile\"\nObject class = \"ResultsMFC\"\n2 \"a\" \"x\" \"b\" \"y\"\n");
    Owned<Data> old = Data_readFromFile({folder / "r0.txt"});
    ASSERT_TRUE(old) << takeError();
    const auto &results = static_cast<const ResultsMFC &>(*old);
    ASSERT_EQ(results.numberOfTrials, 2);
    // The second trial shows that no goodness is expected after each response; a reader that
    // looked for one would take "b" in its place.
    EXPECT_EQ(results.result[2].stimulus, "b");
    EXPECT_EQ(results.result[2].response, "y");
}

TEST_F(Experiments, BothClassesSurviveEveryFileFormButARunAndACopyDoNotCarryTheRun) {
    ExperimentText text;
    text.goodnessButtons = 3;
    text.initialSilence = "0.125";
    // The experiment is started first, so that there are trials and sounds that files and copies
    // can leave out.
    Owned<ExperimentMFC> me = started(text);
    ASSERT_TRUE(me);
    auto results = resultsOf({{"t200", "low", 1.0}, {"t300", "", 0.0}, {"t450", "high", 3.0}});
    // A folder other than that of the tones, so that the root directory after reading shows where
    // the file was and not where the original came from.
    TemporaryFolder elsewhere;
    using Writer = bool (*)(Data &, const MelderFile &);
    // All writes go to the same path, so what remains after the loops is the results in binary
    // form.
    for (Writer write : {Data_writeToTextFile, Data_writeToShortTextFile, Data_writeToBinaryFile}) {
        for (Data *object : {static_cast<Data *>(me.get()), static_cast<Data *>(results.get())}) {
            const MelderFile file{elsewhere / "object"};
            ASSERT_TRUE(write(*object, file)) << takeError();
            Owned<Data> back = Data_readFromFile(file);
            ASSERT_TRUE(back) << takeError();
            // Equality holds although the original has a run and the object read back has none:
            // the comparison leaves the run out.
            EXPECT_TRUE(Data_equal(*object, *back)) << Thing_className(*object);
            if (Thing_member(*back, classExperimentMFC)) {
                const auto &experiment = static_cast<const ExperimentMFC &>(*back);
                EXPECT_EQ(experiment.numberOfTrials, 0);
                EXPECT_EQ(experiment.rootDirectory, elsewhere.path());
                EXPECT_EQ(experiment.response[2].key, "h");
            }
        }
    }
    // Even in the binary form the class name and layout number are readable near the start of the
    // file.
    const std::string head = readFile(elsewhere / "object").substr(0, 40);
    EXPECT_NE(head.find("ResultsMFC 1"), std::string::npos) << head;
    Owned<Data> copy = Data_copy(*me);
    ASSERT_TRUE(copy);
    const auto &copied = static_cast<const ExperimentMFC &>(*copy);
    // Unlike reading from a file, copying keeps the root directory of the original, so the copy
    // can still find its sounds.
    EXPECT_EQ(copied.rootDirectory, folder.path());
    EXPECT_EQ(copied.numberOfTrials, 0);
    EXPECT_FALSE(copied.playBuffer || copied.stimulus[1].sound);
    EXPECT_TRUE(Data_equal(*me, copied));
}

// Tries the three states in turn: never started, on the last trial, and finished.
TEST_F(Experiments, ResultsComeFromAFinishedRunOnly) {
    Owned<ExperimentMFC> me = readExperiment(folder, ExperimentText());
    ASSERT_TRUE(me);
    EXPECT_FALSE(ExperimentMFC_extractResults(*me));
    EXPECT_EQ(takeError(), "(ExperimentMFC_extractResults:) Experiment not finished.\n");
    ASSERT_TRUE(ExperimentMFC_start(*me));
    me->trial = 3;  // the last trial, not yet answered
    EXPECT_FALSE(ExperimentMFC_extractResults(*me));
    EXPECT_NE(takeError().find("Experiment not finished."), std::string::npos);
    // The answers are button numbers, which the results turn into category texts: 2, 1, 2 becomes
    // high, low, high.
    answer(*me, {2, 1, 2}, {1.0, 0.0, 2.0});
    Owned<ResultsMFC> results = ExperimentMFC_extractResults(*me);
    ASSERT_TRUE(results) << takeError();
    ASSERT_EQ(results->numberOfTrials, 3);
    const std::vector<std::tuple<std::string, std::string, double>> expected{
        {"t200", "high", 1.0}, {"t300", "low", 0.0}, {"t450", "high", 2.0}};
    for (long t = 1; t <= 3; t++) {
        const TrialMFC &trial = results->result[t];
        EXPECT_EQ(std::tie(trial.stimulus, trial.response, trial.goodness), expected[static_cast<size_t>(t - 1)]);
    }
}

// The first object only says which stimuli to keep; the trials come from the second. So "c" and
// "d" disappear, while both trials with "a" stay, with their own responses and goodness.
TEST_F(Experiments, RemovingUnsharedStimuliKeepsTheOrderAndTheGoodnessOfTheSecond) {
    auto me = resultsOf({{"a", "x", 0.0}, {"b", "y", 0.0}, {"a", "x", 0.0}});
    auto thee = resultsOf({{"c", "1", 1.0}, {"a", "2", 2.0}, {"b", "3", 3.0}, {"d", "4", 4.0}, {"a", "5", 5.0}});
    Owned<ResultsMFC> shared = ResultsMFC_removeUnsharedStimuli(*me, *thee);
    ASSERT_TRUE(shared);
    ASSERT_EQ(shared->numberOfTrials, 3);
    const std::vector<std::tuple<std::string, std::string, double>> expected{
        {"a", "2", 2.0}, {"b", "3", 3.0}, {"a", "5", 5.0}};
    for (long t = 1; t <= 3; t++) {
        const TrialMFC &trial = shared->result[t];
        EXPECT_EQ(std::tie(trial.stimulus, trial.response, trial.goodness), expected[static_cast<size_t>(t - 1)]);
    }
    // Neither a capital nor a trailing space is ignored, so nothing is shared with "a". That is an
    // error, not an empty result.
    auto other = resultsOf({{"A", "x", 0.0}, {"a ", "x", 0.0}});  // texts must be the same exactly
    EXPECT_FALSE(ResultsMFC_removeUnsharedStimuli(*other, *thee));
    EXPECT_EQ(takeError(), "No shared stimuli.\n(ResultsMFC_removeUnsharedStimuli:) Not performed.\n");
}

TEST_F(Experiments, TheCommandsQueryConvertAndCollectResults) {
    // Objects are numbered from 1 as they are added, so "anna" is 1 and "bert" is 2 in the
    // selections below.
    ASSERT_GT(lirbo_newObject(resultsOf({{"a", "x", 0.0}, {"b", "y", 0.0}, {"a", "y", 0.0}}), "anna"), 0);
    ASSERT_GT(lirbo_newObject(resultsOf({{"b", "y", 0.0}, {"c", "y", 0.0}}), "bert"), 0);
    select({1});
    ASSERT_TRUE(action("Get number of trials"));
    EXPECT_EQ(Melder_getInfo(), "3\n");
    ASSERT_TRUE(action("Get stimulus...", "2"));
    EXPECT_EQ(Melder_getInfo(), "b\n");
    ASSERT_TRUE(action("Get response...", "3"));
    EXPECT_EQ(Melder_getInfo(), "y\n");
    EXPECT_FALSE(action("Get stimulus...", "4"));
    EXPECT_NE(takeError().find("Trial 4 does not exist (maximum 3)."), std::string::npos);
    // Zero is stopped by the dialog before the command looks at the trials, so the message must
    // differ from the one for trial 4.
    EXPECT_FALSE(action("Get response...", "0"));  // the dialog takes natural numbers only
    EXPECT_EQ(takeError().find("does not exist"), std::string::npos);

    ASSERT_TRUE(action("To Categories (responses)"));
    // A command adds its result at the end of the list, so the last object is the new one.
    EXPECT_EQ(lirbo_object(lirbo_numberOfObjects()).fullName, "Categories anna");
    const auto &responses = static_cast<const Categories &>(*lirbo_object(lirbo_numberOfObjects()).object);
    ASSERT_EQ(responses.size(), 3);
    EXPECT_EQ(responses.text(1) + responses.text(2) + responses.text(3), "xyy");
    select({lirbo_numberOfObjects()});
    ASSERT_TRUE(action("Get enthropy"));  // labels x, y, y: 0.9183 bits
    // `std::stod` reads the leading number and stops at the unit. The narrow tolerance also
    // requires the number to be shown with nearly all its digits.
    EXPECT_NEAR(std::stod(Melder_getInfo()), -(std::log2(1.0 / 3.0) / 3.0 + 2.0 / 3.0 * std::log2(2.0 / 3.0)), 1e-12);
    EXPECT_NE(Melder_getInfo().find(" bits"), std::string::npos);

    // The first selected object is the filter, the second the source: of "b" and "c" only "b"
    // occurs with "anna", which leaves one trial under a name made from "bert".
    select({1, 2});
    ASSERT_TRUE(action("Remove unshared stimuli"));
    EXPECT_EQ(lirbo_object(lirbo_numberOfObjects()).fullName, "ResultsMFC bert_shared");
    EXPECT_EQ(static_cast<const ResultsMFC &>(*lirbo_object(lirbo_numberOfObjects()).object).numberOfTrials, 1);
    // Selected anew, so that only the two originals are collected: 3 and 2 trials give 5 rows,
    // "anna" in rows 1 to 3 and "bert" in rows 4 and 5.
    select({1, 2});
    ASSERT_TRUE(action("Collect to Table"));
    EXPECT_EQ(lirbo_object(lirbo_numberOfObjects()).fullName, "Table allResults");
    const auto &table = static_cast<const Table &>(*lirbo_object(lirbo_numberOfObjects()).object);
    ASSERT_EQ(table.numberOfRows(), 5);
    ASSERT_EQ(table.numberOfColumns, 3);  // no goodness, so no goodness column
    EXPECT_EQ(table.columnHeaders[1].label, "subject");
    EXPECT_EQ(table.cell(3, 1).string, "anna");
    EXPECT_EQ(table.cell(4, 1).string, "bert");
    EXPECT_EQ(table.cell(5, 2).string, "c");
}

TEST_F(Experiments, TheTableHasAGoodnessColumnWhenAnyTrialHasOneAndRunNeedsAWindow) {
    // The empty object adds no rows, so rows 1 and 2 of the table are the trials of the second.
    auto first = resultsOf({}), second = resultsOf({{"a", "x", 0.0}, {"b", "x", 2.5}});
    Owned<Table> table = ResultsMFCs_to_Table(std::vector<const ResultsMFC *>{first.get(), second.get()});
    ASSERT_TRUE(table);
    ASSERT_EQ(table->numberOfColumns, 4);
    EXPECT_EQ(table->columnHeaders[4].label, "goodness");
    EXPECT_EQ(table->cell(2, 4).string, "2.5");
    // One trial with a goodness is enough for the column; trials without one then show 0, not an
    // empty cell.
    EXPECT_EQ(table->cell(1, 4).string, "0");

    Owned<ExperimentMFC> me = readExperiment(folder, ExperimentText());
    ASSERT_TRUE(me);
    // The list takes over the ownership, so `me` is null from here on.
    ASSERT_GT(lirbo_newObject(std::move(me), "tones"), 0);
    select({1});
    EXPECT_FALSE(action("Run"));
    EXPECT_NE(takeError().find("Cannot run an ExperimentMFC from batch."), std::string::npos);
}

// Keeps manual and reader in step: the examples are taken from the page itself, written to a file
// and read as an experiment.
TEST_F(Experiments, TheExampleFilesOfTheManualReadAsItsPageDescribesThem) {
    // Each complete example on the page starts with the file type; its code lines are the file, one line each.
    ManPages &pages = Manual_programPages();
    const long page = ManPages_lookUp(pages, "ExperimentMFC");
    ASSERT_GT(page, 0);
    std::vector<std::string> files;
    for (const ManPage_Paragraph &paragraph : pages.page(page).paragraphs) {
        // The range test relies on code1 to code5 being consecutive in the enumeration.
        const bool code = paragraph.type == ManPage_TYPE::code ||
                          (paragraph.type >= ManPage_TYPE::code1 && paragraph.type <= ManPage_TYPE::code5);
        const std::string text = paragraph.text ? paragraph.text : "";
        // Code before the first "File type" line belongs to no example and is skipped. The first
        // prose after an example adds one empty line; further prose adds no more.
        if (code && text.starts_with("File type"))
            files.emplace_back();
        if (code && !files.empty())
            files.back() += text + "\n";
        else if (!code && !files.empty() && !files.back().ends_with("\n\n"))
            files.back() += "\n";  // a paragraph of prose ends an example
    }
    // A goodness of -1 marks an example that is only an excerpt: it is counted, but not read.
    struct Expected {
        long stimuli, responses, goodness;
        const char *lastStimulus, *firstKey, *lastCategory;
    };
    // The tones, the same tones as written back (an excerpt), the discrimination and the vowels.
    const Expected expected[] = {{3, 2, 3, "tone450", "l", "high"},
                                 {3, 2, -1, "tone450", "l", "low"},
                                 {4, 3, 0, "da,da", "", "different"},
                                 {5, 6, 5, "vowel5", "i", ""}};
    // Fatal, because the loop uses the same index for both lists.
    ASSERT_EQ(files.size(), std::size(expected));
    for (size_t k = 0; k < files.size(); k++) {
        // Cuts at the first empty line, where prose or a blank code line ended the example; the 1
        // keeps the newline of its last line.
        std::string file = files[k].substr(0, files[k].find("\n\n") + 1);
        const Expected &e = expected[k];
        if (e.goodness < 0)
            continue;  // an excerpt: the page says where it stops
        writeText(folder / "example.txt", file);
        Owned<Data> data = Data_readFromFile({folder / "example.txt"});
        // The class is checked before the cast, which does no check of its own; on failure the
        // text of the example is shown.
        ASSERT_TRUE(data && Thing_member(*data, classExperimentMFC)) << k << ": " << takeError() << "\n" << file;
        const auto &me = static_cast<const ExperimentMFC &>(*data);
        EXPECT_EQ(me.numberOfDifferentStimuli, e.stimuli) << k;
        EXPECT_EQ(me.stimulus[me.numberOfDifferentStimuli].name, e.lastStimulus) << k;
        ASSERT_EQ(me.numberOfResponseCategories, e.responses) << k;
        EXPECT_EQ(me.response[1].key, e.firstKey) << k;
        EXPECT_EQ(me.response[e.responses].category, e.lastCategory) << k;
        EXPECT_EQ(me.numberOfGoodnessCategories, e.goodness) << k;
    }
}

}  // namespace
