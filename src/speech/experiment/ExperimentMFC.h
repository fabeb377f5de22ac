#pragma once

// Multiple-forced-choice listening experiments. An `ExperimentMFC` names its stimuli (sound files, found relative to
// the folder of the experiment file), the carrier phrases around them, how often and in which order they are played,
// and the buttons with which the listener answers; the runner window (`RunnerMFC`) plays them and keeps the answers in
// the experiment's run-time fields, from which `ResultsMFC` takes them for analysis.

#include "annotation/table/Table.h"
#include "sound/Sound.h"
#include "sound/audio/SoundAudio.h"
#include "stats/classification/Categories.h"
#include "sys/Collection.h"

#include <string>

extern const ClassRecord classExperimentMFC;
extern const ClassRecord classResultsMFC;

/// The orders in which the trials can present the stimuli.
enum class Experiment_RANDOMIZE : int {
    cyclicNonRandom = 0,            ///< 1 2 3 1 2 3 ...
    permuteAll = 1,                 ///< all trials shuffled
    permuteBalanced = 2,            ///< each replication shuffled on its own
    permuteBalancedNoDoublets = 3,  ///< the same, with no stimulus twice in a row across replications
    withReplacement = 4             ///< each trial a stimulus drawn at random
};
extern const Enumeration Experiment_RANDOMIZE_names;

/// A stimulus or a carrier phrase: a name from which the file names are made, and the sound loaded at the start of a
/// run. The sound is never written, and a copy starts without it.
struct StimulusMFC {
    std::string name;
    Owned<Sound> sound;

    StimulusMFC() = default;
    StimulusMFC(const StimulusMFC &other) : name(other.name) {}
    StimulusMFC &operator=(const StimulusMFC &other) {
        name = other.name;
        sound.reset();
        return *this;
    }
    StimulusMFC(StimulusMFC &&) = default;
    StimulusMFC &operator=(StimulusMFC &&) = default;

    void visitFields(FieldVisitor &v);
};

/// A response button: its rectangle in the unit square of the window, the text on it, the key that answers with it
/// from the keyboard (its first character), and the category recorded as the answer. A button without a category is
/// an inactive label.
struct ResponseMFC {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    std::string label, key, category;

    /// The key exists from layout version 3 on.
    void visitFields(FieldVisitor &v);
};

/// A button of the goodness scale.
struct GoodnessMFC {
    float left = 0.0f, right = 0.0f, bottom = 0.0f, top = 0.0f;
    std::string label;

    void visitFields(FieldVisitor &v);
};

/// One answered trial.
struct TrialMFC {
    std::string stimulus, response;
    double goodness = 0.0;  ///< the number of the goodness button chosen; 0 for none

    /// The goodness exists from layout version 1 on.
    void visitFields(FieldVisitor &v);
};

/// What a run leaves in an experiment. It is never written, and a copy of the experiment starts without it, so that
/// only a run that the experiment itself went through can be extracted.
struct ExperimentMFC_Run {
    double samplePeriod = 0.0;  ///< of every sound of the run; 0 until the first is loaded
    bool pausing = false;
    long trial = 0;  ///< 0 before the start, 1..numberOfTrials during the run, numberOfTrials + 1 when finished
    long numberOfTrials = 0;
    Array<long> stimuli;       ///< [1..numberOfTrials]: the stimulus number of each trial
    Array<long> responses;     ///< [1..numberOfTrials]: the response button chosen, 0 for none yet
    Array<double> goodnesses;  ///< [1..numberOfTrials]: the goodness button chosen, 0 for none
    Owned<Sound> playBuffer;   ///< room for the initial silence, the carriers and the longest stimulus

    ExperimentMFC_Run() = default;
    ExperimentMFC_Run(const ExperimentMFC_Run &) {}
    ExperimentMFC_Run &operator=(const ExperimentMFC_Run &) {
        *this = ExperimentMFC_Run();
        return *this;
    }
    ExperimentMFC_Run(ExperimentMFC_Run &&) = default;
    ExperimentMFC_Run &operator=(ExperimentMFC_Run &&) = default;
};

/// The description of the experiment is its field list; the run-time part lives in the base `ExperimentMFC_Run`.
/// Layout versions: 0 has no goodness scale, 0 and 1 have no silences, 0 to 2 have no response keys.
struct ExperimentMFC : Data, ExperimentMFC_Run {
    THING_CLASS(ExperimentMFC)
    std::string fileNameHead, fileNameTail;   ///< put before and after each stimulus name to make its file name
    StimulusMFC carrierBefore, carrierAfter;  ///< around every stimulus; an empty name means none
    double initialSilenceDuration = 0.0;      ///< seconds before each stimulus
    double interStimulusInterval = 0.0;       ///< seconds between the parts of a stimulus
    long numberOfDifferentStimuli = 0;
    Array<StimulusMFC> stimulus;  ///< [1..numberOfDifferentStimuli]
    long numberOfReplicationsPerStimulus = 1;
    long breakAfterEvery = 0;  ///< trials between pauses; 0 for none
    Experiment_RANDOMIZE randomize = Experiment_RANDOMIZE::permuteBalancedNoDoublets;
    std::string startText, runText, pauseText, endText;
    long numberOfResponseCategories = 0;
    Array<ResponseMFC> response;  ///< [1..numberOfResponseCategories]
    long numberOfGoodnessCategories = 0;
    Array<GoodnessMFC> goodness;  ///< [1..numberOfGoodnessCategories]
    /// The folder of the file that the experiment was read from, against which its file names are taken; empty for
    /// an experiment not read from a file (names are then taken in the current folder). A copy keeps it.
    std::string rootDirectory;

    void visitFields(FieldVisitor &v) override;
};

/// Prepares a run: the trial order (by `randomize`), the answers cleared, every carrier and stimulus sound loaded and
/// the play buffer made. False with the reason (a missing or unreadable sound file, sounds of different sampling
/// frequencies, a negative silence or one too long for any sound, an unknown order, no trials or more than a million,
/// or no responses); the experiment then has no trials.
[[nodiscard]] bool ExperimentMFC_start(ExperimentMFC &me);
/// Plays the initial silence, the carrier before, the stimulus and the carrier after, without waiting. Nothing before
/// a successful start or for a number outside 1..numberOfDifferentStimuli.
void ExperimentMFC_playStimulus(ExperimentMFC &me, long stimulusNumber, Sound_PlayCallback callback = {});
/// The answers of a finished run; null with "(ExperimentMFC_extractResults:) Experiment not finished." otherwise.
[[nodiscard]] Owned<struct ResultsMFC> ExperimentMFC_extractResults(const ExperimentMFC &me);

struct ResultsMFC : Data {
    THING_CLASS(ResultsMFC)
    long numberOfTrials = 0;
    Array<TrialMFC> result;  ///< [1..numberOfTrials]

    void visitFields(FieldVisitor &v) override;
};

/// Results with `numberOfTrials` empty trials.
[[nodiscard]] Owned<ResultsMFC> ResultsMFC_create(long numberOfTrials);
/// The trials of `thee`, in their order, whose stimulus occurs (as the same text) among the stimuli of `me`, with
/// their responses and goodnesses. Null with "No shared stimuli." when there are none.
[[nodiscard]] Owned<ResultsMFC> ResultsMFC_removeUnsharedStimuli(const ResultsMFC &me, const ResultsMFC &thee);
/// One item a trial, in trial order: its stimulus, or its response.
[[nodiscard]] Owned<Categories> ResultsMFC_to_Categories_stimuli(const ResultsMFC &me);
[[nodiscard]] Owned<Categories> ResultsMFC_to_Categories_responses(const ResultsMFC &me);
/// One row a trial of each results object in turn, with the columns "subject" (the object's name), "stimulus",
/// "response" and, only when some trial has a goodness other than 0, "goodness".
[[nodiscard]] Owned<Table> ResultsMFCs_to_Table(Borrowed<const ResultsMFC> results);
