/*
 * Stores listening experiments and their results, prepares and plays the stimuli of a run, and
 * turns finished runs into results, categories and tables. ExperimentMFC_start checks the
 * settings, loads all sounds at one common sampling period, allocates one play buffer for the
 * longest stimulus and fixes the order of the stimuli. ExperimentMFC_playStimulus then rebuilds
 * that buffer for the requested stimulus, so a successful start has to come first. The run state
 * is a base part of the experiment, ExperimentMFC_Run, and is replaced as a whole on reading, at a
 * start and after a failed start. Arrays count from 1 throughout.
 */
#include "speech/experiment/ExperimentMFC.h"

#include "sys/files/MelderFile.h"
#include "sys/melder/Error.h"
#include "sys/num/Random.h"
#include "sys/oo/FieldVisitor.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

namespace {

constexpr const char *randomizeNames[] = {"CyclicNonRandom", "PermuteAll", "PermuteBalanced",
                                          "PermuteBalancedNoDoublets", "WithReplacement"};

}  // namespace

constinit const Enumeration Experiment_RANDOMIZE_names{"Experiment_RANDOMIZE", randomizeNames};
// The field lists below depend on this number: layout 1 brings the goodness categories, 2 the
// initial silence and the inter-stimulus interval, 3 the response keys. A new field needs a higher
// number and a matching test, or older files would be read out of step.
constinit const ClassRecord classExperimentMFC = ClassRecord::of<ExperimentMFC, Data>({.version = 3});
constinit const ClassRecord classResultsMFC = ClassRecord::of<ResultsMFC, Data>({.version = 1});

// ---- the field lists ----

namespace {

/// Readers follow the layout of the file; every other visitor sees the newest layout of the class.
long layoutVersion(const FieldVisitor &v, const ClassRecord &klas) {
    return v.isReading() ? v.version() : klas.version();
}

}  // namespace

void StimulusMFC::visitFields(FieldVisitor &v) {
    v.s2("name", name);
}

void ResponseMFC::visitFields(FieldVisitor &v) {
    v.r4("left", left);
    v.r4("right", right);
    v.r4("bottom", bottom);
    v.r4("top", top);
    v.s2("label", label);
    // A response is stored inside an experiment, so the experiment's class decides the layout.
    // Files older than version 3 have no key here, and reading one unconditionally would take the
    // category for it.
    if (layoutVersion(v, classExperimentMFC) >= 3)
        v.s2("key", key);
    v.s2("category", category);
}

void GoodnessMFC::visitFields(FieldVisitor &v) {
    v.r4("left", left);
    v.r4("right", right);
    v.r4("bottom", bottom);
    v.r4("top", top);
    v.s2("label", label);
}

void TrialMFC::visitFields(FieldVisitor &v) {
    v.s2("stimulus", stimulus);
    v.s2("response", response);
    if (layoutVersion(v, classResultsMFC) >= 1)
        v.r8("goodness", goodness);
}

// The order of the calls is the order of the fields in the file, so it cannot be changed without
// breaking existing files.
void ExperimentMFC::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    const long version = layoutVersion(v, classExperimentMFC);
    v.s2("fileNameHead", fileNameHead);
    v.s2("fileNameTail", fileNameTail);
    v.structure("carrierBefore", carrierBefore);
    v.structure("carrierAfter", carrierAfter);
    if (version >= 2) {
        v.r8("initialSilenceDuration", initialSilenceDuration);
        v.r8("interStimulusInterval", interStimulusInterval);
    }
    // The count comes before the array because it gives the number of elements to visit; the same
    // holds for the responses and goodnesses below.
    v.i4("numberOfDifferentStimuli", numberOfDifferentStimuli);
    v.structs("stimulus", stimulus, numberOfDifferentStimuli);
    v.i4("numberOfReplicationsPerStimulus", numberOfReplicationsPerStimulus);
    v.i4("breakAfterEvery", breakAfterEvery);
    v.e1("randomize", randomize, Experiment_RANDOMIZE_names);
    v.s2("startText", startText);
    v.s2("runText", runText);
    v.s2("pauseText", pauseText);
    v.s2("endText", endText);
    v.i4("numberOfResponseCategories", numberOfResponseCategories);
    v.structs("response", response, numberOfResponseCategories);
    if (version >= 1) {
        v.i4("numberOfGoodnessCategories", numberOfGoodnessCategories);
        v.structs("goodness", goodness, numberOfGoodnessCategories);
    }
    if (v.isReading()) {
        // The stimulus files lie beside the experiment file; a file read from elsewhere leaves the folder empty.
        const MelderFile &file = Data_fileBeingRead();
        rootDirectory = MelderFile_isNull(file) ? std::string() : MelderFile_getParentDir(file).path;
        // Replaces just the run part of the object; the fields read above stay. An experiment
        // fresh from a file is therefore never halfway through a run.
        static_cast<ExperimentMFC_Run &>(*this) = ExperimentMFC_Run();
    }
}

void ResultsMFC::visitFields(FieldVisitor &v) {
    Data::visitFields(v);
    v.i4("numberOfTrials", numberOfTrials);
    v.structs("result", result, numberOfTrials);
}

// ---- the start of a run ----

namespace {

/// The first channel of the sound in the file that the experiment names `fileName`.
[[nodiscard]] Owned<Sound> readSoundFile(ExperimentMFC &me, const std::string &fileName) {
    // File names are taken relative to the folder of the experiment file when that is known.
    const MelderFile file = me.rootDirectory.empty() ? Melder_relativePathToFile(fileName)
                                                     : MelderDir_relativePathToFile({me.rootDirectory}, fileName);
    Owned<Data> data = Data_readFromFile(file);
    if (!data)
        return nullptr;
    // The file may hold any kind of data, so the class is checked before the cast.
    if (!Thing_member(*data, classSound))
        return Melder_errorNull("No sound in file \"{}\".", file.path);
    auto sound = Thing_cast<Sound>(std::move(data));
    if (sound->nx < 1)
        return Melder_errorNull("No sound in file \"{}\".", file.path);
    // A period of 0.0 means that no sound has been read yet in this preparation. The first file
    // sets the period, and later files have to match it exactly, since samples are copied without
    // resampling.
    if (me.samplePeriod == 0.0)
        me.samplePeriod = sound->dx;
    else if (sound->dx != me.samplePeriod)
        return Melder_errorNull("The sound in file \"{}\" has a different sampling frequency than some other sound.",
                                file.path);
    return sound;
}

/// The number of samples closest to `duration` seconds (not negative) at the run's sample period; -1, with a message,
/// for a silence longer than any sound could be.
long samplesOf(const ExperimentMFC &me, double duration) {
    // Adding 0.5 before rounding down gives the nearest whole number: 0.0103 seconds at a period
    // of 0.001 is 10.3 samples, and the floor of 10.8 is 10. The sample period must be known, so
    // at least one sound has to be loaded first.
    const double samples = std::floor(duration / me.samplePeriod + 0.5);
    // Written as a negation so that a value that is not a number is refused too, before the
    // conversion to an integer.
    if (!(samples <= 1e12))
        return Melder_error("The silences of the experiment are too long."), -1;
    return static_cast<long>(samples);
}

/// Loads the sound of a stimulus or carrier: the files of the parts of its name (separated by commas), joined in order
/// with the inter-stimulus interval of silence between them.
[[nodiscard]] bool loadSound(ExperimentMFC &me, StimulusMFC &stimulus) {
    // Dropped first, so that a failed load does not leave the sound of an earlier run in place.
    stimulus.sound.reset();
    std::vector<Owned<Sound>> parts;
    std::string_view rest = stimulus.name;
    for (;;) {
        const size_t comma = rest.find(',');
        // The head and tail go around each part separately: with head "snd/" and tail ".wav", the
        // name "a,b" gives "snd/a.wav" and "snd/b.wav". Without a comma the whole remaining text
        // is one part, so the loop always tries at least one file.
        const std::string fileName = me.fileNameHead + std::string(rest.substr(0, comma)) + me.fileNameTail;
        Owned<Sound> part = readSoundFile(me, fileName);
        if (!part)
            return false;
        parts.push_back(std::move(part));
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    // Computed after the loop, because the sample period is certain only when a file has been
    // read.
    const long gap = samplesOf(me, me.interStimulusInterval);
    if (gap < 0)
        return false;
    // There is one gap fewer than there are parts. Parts of 1000 and 2000 samples with a gap of
    // 500 give 3500 samples, the second part beginning after sample 1500.
    long total = gap * static_cast<long>(parts.size() - 1);
    for (const Owned<Sound> &part : parts)
        total += part->nx;
    Owned<Sound> joined = Sound_create(0.0, total * me.samplePeriod, total, me.samplePeriod, 0.5 * me.samplePeriod);
    if (!joined)
        return false;
    long at = 0;
    for (size_t k = 0; k < parts.size(); k++) {
        if (k > 0)
            at += gap;  // the new sound is silent
        // Copies channel 1 and leaves any further channels out.
        for (long i = 1; i <= parts[k]->nx; i++)
            joined->z[1][at + i] = parts[k]->z[1][i];
        at += parts[k]->nx;
    }
    stimulus.sound = std::move(joined);
    return true;
}

/// Shuffles positions a..b: each position in turn takes the entry of a random position at or after it.
void permute(Array<long> &order, long a, long b) {
    // The random position may be the current one, so an entry can stay where it is. Position b
    // needs no turn because nothing follows it, and a range of one element is left unchanged.
    for (long k = a; k < b; k++)
        std::swap(order[k], order[NUMrandomInteger(k, b)]);
}

// Fills all positions from 1 to numberOfTrials, and relies on that number being S times R and on
// the array having been allocated.
void fillStimuli(ExperimentMFC &me) {
    const long S = me.numberOfDifferentStimuli, R = me.numberOfReplicationsPerStimulus;
    Array<long> &order = me.stimuli;
    switch (me.randomize) {
    case Experiment_RANDOMIZE::cyclicNonRandom:
    case Experiment_RANDOMIZE::permuteAll:
        // Repeats the stimuli in sequence: with three stimuli and two replications the order is 1,
        // 2, 3, 1, 2, 3.
        for (long t = 1; t <= me.numberOfTrials; t++)
            order[t] = (t - 1) % S + 1;
        // Shuffles across the whole run, so every stimulus keeps its R occurrences but may follow
        // itself.
        if (me.randomize == Experiment_RANDOMIZE::permuteAll)
            permute(order, 1, me.numberOfTrials);
        break;
    case Experiment_RANDOMIZE::permuteBalanced:
    case Experiment_RANDOMIZE::permuteBalancedNoDoublets:
        // Every replication is a block of its own that contains each stimulus once. With four
        // stimuli, the block for r = 1 takes positions 5 to 8.
        for (long r = 0; r < R; r++) {
            for (long s = 1; s <= S; s++)
                order[r * S + s] = s;
            permute(order, r * S + 1, r * S + S);
            // Within a block no stimulus repeats, so a doublet can arise just where two blocks
            // meet. The block is reshuffled until its first entry differs from the last one of the
            // block before. The first block has no predecessor, and with a single stimulus the
            // loop could never end, hence the two extra conditions.
            if (me.randomize == Experiment_RANDOMIZE::permuteBalancedNoDoublets && r > 0 && S > 1)
                while (order[r * S + 1] == order[r * S])
                    permute(order, r * S + 1, r * S + S);
        }
        break;
    // Each trial is drawn independently, so the total is still S times R but the stimuli need not
    // occur equally often.
    default:  // with replacement
        for (long t = 1; t <= me.numberOfTrials; t++)
            order[t] = NUMrandomInteger(1, S);
    }
}

// Prepare compares the replications with this limit divided by the number of stimuli, so the
// product is bounded before it is computed. With 3 stimuli, up to 333333 replications pass, which
// makes 999999 trials.
constexpr long maximumNumberOfTrials = 1'000'000;

// Checks all settings before allocating or loading anything. A failure further on may leave sounds
// and arrays behind; ExperimentMFC_start, its caller, clears them.
[[nodiscard]] bool prepare(ExperimentMFC &me) {
    // The negated comparison also refuses a value that is not a number, as does the one below.
    if (!(me.initialSilenceDuration >= 0.0))
        return Melder_error("The initial silence duration of the experiment should not be negative.");
    if (!(me.interStimulusInterval >= 0.0))
        return Melder_error("The inter-stimulus interval of the experiment should not be negative.");
    // Without this check an unknown value would end up in the default case of fillStimuli and be
    // treated as drawing with replacement.
    if (!Experiment_RANDOMIZE_names.contains(static_cast<long>(me.randomize)))
        return Melder_error("Unknown randomization {}.", static_cast<int>(me.randomize));
    if (me.numberOfDifferentStimuli < 1)
        return Melder_error("The experiment has no stimuli.");
    if (me.numberOfReplicationsPerStimulus < 1)
        return Melder_error("The experiment should have at least one replication per stimulus.");
    // Far more trials than anyone could answer would only fill memory with the order of a run that cannot be made.
    if (me.numberOfReplicationsPerStimulus > maximumNumberOfTrials / me.numberOfDifferentStimuli)
        return Melder_error("The experiment has too many trials.");
    if (me.numberOfResponseCategories < 1)
        return Melder_error("The experiment has no response categories.");
    me.numberOfTrials = me.numberOfDifferentStimuli * me.numberOfReplicationsPerStimulus;
    me.stimuli = Array<long>(me.numberOfTrials);
    me.responses = Array<long>(me.numberOfTrials);
    me.goodnesses = Array<double>(me.numberOfTrials);

    // Marks the period as undecided, so that the first sound loaded below sets it for the run.
    me.samplePeriod = 0.0;
    long carrierBeforeSamples = 0, carrierAfterSamples = 0, largestStimulusSamples = 0;
    // Carriers are optional: an empty name means none, and its length stays zero.
    if (!me.carrierBefore.name.empty()) {
        if (!loadSound(me, me.carrierBefore))
            return false;
        carrierBeforeSamples = me.carrierBefore.sound->nx;
    }
    if (!me.carrierAfter.name.empty()) {
        if (!loadSound(me, me.carrierAfter))
            return false;
        carrierAfterSamples = me.carrierAfter.sound->nx;
    }
    for (long i = 1; i <= me.numberOfDifferentStimuli; i++) {
        if (!loadSound(me, me.stimulus[i]))
            return false;
        largestStimulusSamples = std::max(largestStimulusSamples, me.stimulus[i].sound->nx);
    }
    // Has to wait until the sounds have been loaded, since they determine the sample period.
    const long silence = samplesOf(me, me.initialSilenceDuration);
    if (silence < 0)
        return false;
    // Sized for the longest stimulus, so that one buffer serves all trials. A silence of 4410,
    // carriers of 1000 and 500 and a longest stimulus of 22050 samples give 27961, including one
    // extra sample.
    const long n = silence + carrierBeforeSamples + largestStimulusSamples + carrierAfterSamples + 1;
    me.playBuffer = Sound_create(0.0, n * me.samplePeriod, n, me.samplePeriod, 0.5 * me.samplePeriod);
    if (!me.playBuffer)
        return false;
    // Comes last, so a preparation that fails draws no random numbers.
    fillStimuli(me);
    return true;
}

}  // namespace

// Begins with a fresh run state, which discards the answers of an earlier run even if the new
// start fails.
bool ExperimentMFC_start(ExperimentMFC &me) {
    static_cast<ExperimentMFC_Run &>(me) = ExperimentMFC_Run();
    if (prepare(me))
        return true;
    // The loaded sounds belong to the carriers and stimuli rather than to the run state, so
    // resetting that state would not release them.
    me.carrierBefore.sound.reset();
    me.carrierAfter.sound.reset();
    for (StimulusMFC &stimulus : me.stimulus)
        stimulus.sound.reset();
    static_cast<ExperimentMFC_Run &>(me) = ExperimentMFC_Run();  // no trials
    return false;
}

// Returns without playing when there is no prepared buffer, the stimulus number is out of range or
// its sound has not been loaded.
void ExperimentMFC_playStimulus(ExperimentMFC &me, long stimulusNumber, Sound_PlayCallback callback) {
    if (!me.playBuffer || stimulusNumber < 1 || stimulusNumber > me.numberOfDifferentStimuli ||
        !me.stimulus[stimulusNumber].sound)
        return;
    auto &buffer = me.playBuffer->z;
    const long silence = samplesOf(me, me.initialSilenceDuration);
    long at = 0;
    // The buffer is reused between trials, so the silence is written again each time. The variable
    // at counts the samples written so far, which makes at + 1 the next position.
    for (; at < silence; at++)
        buffer[1][at + 1] = 0.0f;
    // The playing order is carrier before, stimulus, carrier after. A carrier without a name has
    // no sound and is skipped.
    for (const Sound *part :
         {me.carrierBefore.sound.get(), me.stimulus[stimulusNumber].sound.get(), me.carrierAfter.sound.get()}) {
        if (!part)
            continue;
        for (long i = 1; i <= part->nx; i++)
            buffer[1][at + i] = part->z[1][i];
        at += part->nx;
    }
    // Plays just the part filled now. If an earlier stimulus filled 27960 samples and this one
    // 20000, the rest of the buffer still holds old sound, and playback has to stop before it.
    Sound_playPart(*me.playBuffer, 0.0, at * me.samplePeriod, std::move(callback));
}

Owned<ResultsMFC> ExperimentMFC_extractResults(const ExperimentMFC &me) {
    // A finished run has its trial number one past the last trial; anything up to the last trial
    // still lacks an answer.
    if (me.trial == 0 || me.trial <= me.numberOfTrials)
        return Melder_errorNull("(ExperimentMFC_extractResults:) Experiment not finished.");
    auto thee = ResultsMFC_create(me.numberOfTrials);
    for (long t = 1; t <= me.numberOfTrials; t++) {
        TrialMFC &trial = thee->result[t];
        // Goes through the order of the run: the trial gives a stimulus number, and that number
        // gives the name.
        trial.stimulus = me.stimulus[me.stimuli[t]].name;
        // A response number outside the categories leaves the response text empty instead of
        // indexing past the array.
        if (const long chosen = me.responses[t]; chosen >= 1 && chosen <= me.numberOfResponseCategories)
            trial.response = me.response[chosen].category;
        trial.goodness = me.goodnesses[t];
    }
    return thee;
}

// ---- results ----

Owned<ResultsMFC> ResultsMFC_create(long numberOfTrials) {
    auto me = Thing_new<ResultsMFC>();
    me->numberOfTrials = numberOfTrials;
    me->result = Array<TrialMFC>(numberOfTrials);
    return me;
}

// The result holds trials of the second argument, in their own order and with repetitions; the
// first argument just supplies the set of stimuli to keep. If the first has A and B and the second
// B, C, B, the result is B, B. The map's keys are views into the texts of the first argument,
// which therefore must not change while the map is in use.
Owned<ResultsMFC> ResultsMFC_removeUnsharedStimuli(const ResultsMFC &me, const ResultsMFC &thee) {
    std::unordered_map<std::string_view, long> mine;  // each stimulus text at its first trial
    for (long t = 1; t <= me.numberOfTrials; t++)
        mine.try_emplace(me.result[t].stimulus, t);
    // The first pass counts the shared trials so that the array can be allocated at its final
    // length; the second pass applies the same test and copies.
    auto him = ResultsMFC_create(0);
    for (long t = 1; t <= thee.numberOfTrials; t++)
        if (mine.contains(thee.result[t].stimulus))
            him->numberOfTrials++;
    if (him->numberOfTrials == 0) {
        Melder_error("No shared stimuli.");
        return Melder_errorNull("(ResultsMFC_removeUnsharedStimuli:) Not performed.");
    }
    him->result = Array<TrialMFC>(him->numberOfTrials);
    long kept = 0;
    for (long t = 1; t <= thee.numberOfTrials; t++)
        if (mine.contains(thee.result[t].stimulus))
            him->result[++kept] = thee.result[t];
    return him;
}

// Appends one item per trial in trial order, repeated stimuli included, so its items run parallel
// to those of ResultsMFC_to_Categories_responses.
Owned<Categories> ResultsMFC_to_Categories_stimuli(const ResultsMFC &me) {
    auto thee = Categories_create();
    for (long t = 1; t <= me.numberOfTrials; t++)
        OrderedOfString_append(*thee, me.result[t].stimulus);
    return thee;
}

Owned<Categories> ResultsMFC_to_Categories_responses(const ResultsMFC &me) {
    auto thee = Categories_create();
    for (long t = 1; t <= me.numberOfTrials; t++)
        OrderedOfString_append(*thee, me.result[t].response);
    return thee;
}

Owned<Table> ResultsMFCs_to_Table(Borrowed<const ResultsMFC> results) {
    long numberOfRows = 0;
    bool hasGoodness = false;
    // A first pass over all results settles the size of the table. One nonzero goodness anywhere
    // gives every row a goodness column, with 0 for trials that have none; otherwise the column is
    // left out.
    for (const ResultsMFC *me : results) {
        numberOfRows += me->numberOfTrials;
        for (long t = 1; t <= me->numberOfTrials; t++)
            hasGoodness |= me->result[t].goodness != 0.0;
    }
    auto table = Table_create(numberOfRows, hasGoodness ? 4 : 3);
    if (!table)
        return nullptr;
    const char *labels[] = {"subject", "stimulus", "response", "goodness"};
    // Bounded by the columns actually made, so the fourth label is used just when there is a
    // goodness column.
    for (long column = 1; column <= table->numberOfColumns; column++)
        Table_setColumnLabel(*table, column, std::string(labels[column - 1]));
    // Runs on across the results: with 20 and 30 trials, the second result fills rows 21 to 50.
    long row = 0;
    for (const ResultsMFC *me : results) {
        for (long t = 1; t <= me->numberOfTrials; t++) {
            row++;
            // The name of the results object serves as the subject, and an unnamed one gives an
            // empty cell. If any cell cannot be set, the unfinished table is released and null is
            // returned.
            if (!Table_setStringValue(*table, row, 1, me->name.value_or(std::string())) ||
                !Table_setStringValue(*table, row, 2, me->result[t].stimulus) ||
                !Table_setStringValue(*table, row, 3, me->result[t].response) ||
                (hasGoodness && !Table_setNumericValue(*table, row, 4, me->result[t].goodness)))
                return nullptr;
        }
    }
    return table;
}
