// Listening experiments and their results, read as "Read from file..." reads them and then used: an experiment is
// started, which reads the sound files that its stimuli name beside it; results are turned into categories and tables.

#include "Targets.h"

#include "annotation/table/Table.h"
#include "sound/Sound.h"
#include "sound/files/AudioFile.h"
#include "sound/files/SoundFiles.h"
#include "speech/experiment/ExperimentMFC.h"
#include "stats/classification/Categories.h"
#include "sys/Data.h"
#include "sys/melder/Error.h"

#include <cmath>
#include <numbers>

namespace {

/// A short tone as a WAV file of the home folder, which the experiments of the seeds name as a stimulus or carrier.
void writeTone(const char *name, double samplingFrequency, double frequency) {
    const long n = 80;
    Owned<Sound> tone = Sound_create(0.0, n / samplingFrequency, n, 1.0 / samplingFrequency, 0.5 / samplingFrequency);
    for (long i = 1; i <= n; i++)
        tone->z[1][i] = 0.5 * std::sin(2.0 * std::numbers::pi * frequency * i / samplingFrequency);
    const MelderFile file{Fuzz_writeFile(name, {})};
    if (file.path.empty() || !Sounds_writeToAudioFile16(*tone, nullptr, file, Melder_WAV))
        Fuzz_fail(std::string("cannot write the sound file ") + name);
}

void writeTones() {
    static const bool written = [] {
        writeTone("tone1.wav", 8000.0, 300.0);
        writeTone("tone2.wav", 8000.0, 500.0);
        writeTone("carrier.wav", 8000.0, 200.0);
        writeTone("fast.wav", 16000.0, 300.0);  // at another sampling frequency, which a run refuses
        Melder_clearError();
        return true;
    }();
    (void)written;
}

void useResults(const ResultsMFC &results);

/// Starts a run and answers every trial, as a listener would, in turn with each response button; the results of the
/// finished run are then extracted and used.
void useExperiment(ExperimentMFC &experiment) {
    // A run takes as many trials as its counts multiply to, and time in proportion, whatever the size of the file:
    // only runs that a listener could finish are made.
    constexpr double largestRun = 10000.0;
    if (static_cast<double>(experiment.numberOfDifferentStimuli) *
            static_cast<double>(experiment.numberOfReplicationsPerStimulus) >
        largestRun)
        return;
    if (!Fuzz_check(ExperimentMFC_start(experiment), "start"))
        return;
    for (long t = 1; t <= experiment.numberOfTrials; t++) {
        experiment.responses[t] = (t - 1) % experiment.numberOfResponseCategories + 1;
        if (experiment.numberOfGoodnessCategories > 0)
            experiment.goodnesses[t] = static_cast<double>((t - 1) % experiment.numberOfGoodnessCategories + 1);
    }
    experiment.trial = experiment.numberOfTrials + 1;
    Owned<ResultsMFC> results = ExperimentMFC_extractResults(experiment);
    if (Fuzz_check(results != nullptr, "results"))
        useResults(*results);
}

void useResults(const ResultsMFC &results) {
    Fuzz_check(ResultsMFC_to_Categories_stimuli(results) != nullptr, "stimuli");
    Fuzz_check(ResultsMFC_to_Categories_responses(results) != nullptr, "responses");
    Fuzz_check(ResultsMFC_removeUnsharedStimuli(results, results) != nullptr, "shared stimuli");
    const ResultsMFC *const list[] = {&results};
    Fuzz_check(ResultsMFCs_to_Table(list) != nullptr, "table");
}

}  // namespace

void Fuzz_readExperimentFile(std::string_view bytes) {
    writeTones();
    const Owned<Data> object = Fuzz_readObject(bytes);
    if (!object)
        return;
    if (Thing_member(*object, classExperimentMFC))
        useExperiment(static_cast<ExperimentMFC &>(*object));
    else if (Thing_member(*object, classResultsMFC))
        useResults(static_cast<const ResultsMFC &>(*object));
}
