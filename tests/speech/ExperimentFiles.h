#pragma once

// Experiment files as an experimenter writes them, and the tones that they name, in a folder of their own.

#include "sound/Sound.h"
#include "sound/files/AudioFile.h"
#include "sound/files/SoundFiles.h"
#include "speech/experiment/ExperimentMFC.h"
#include "support/TemporaryFolder.h"
#include "sys/files/MelderFile.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

/// The fields of an experiment file that the tests vary; the rest as in every small experiment.
struct ExperimentText {
    std::vector<std::string> stimuli{"t200", "t300", "t450"};
    long replications = 1, breakAfterEvery = 0;
    std::string randomize = "CyclicNonRandom";
    std::string head, tail = ".wav";
    std::string initialSilence = "0.0", interStimulusInterval = "0.0";
    std::string carrierBefore;
    /// Each response as its rectangle, label, key and category.
    std::vector<std::string> responses{"0.1 0.4 0.4 0.6 \"low\" \"l\" \"low\"",
                                       "0.6 0.9 0.4 0.6 \"high\" \"h\" \"high\""};
    long goodnessButtons = 0;

    std::string text() const {
        std::string file = "File type = \"ooTextFile\"\nObject class = \"ExperimentMFC 3\"\n";
        file += "fileNameHead = \"" + head + "\"\nfileNameTail = \"" + tail + "\"\n";
        file += "carrierBefore:\n    name = \"" + carrierBefore + "\"\ncarrierAfter:\n    name = \"\"\n";
        file +=
            "initialSilenceDuration = " + initialSilence + "\ninterStimulusInterval = " + interStimulusInterval + "\n";
        file += "numberOfDifferentStimuli = " + std::to_string(stimuli.size()) + "\n";
        for (const std::string &name : stimuli)
            file += "    \"" + name + "\"\n";
        file += "numberOfReplicationsPerStimulus = " + std::to_string(replications) + "\n";
        file += "breakAfterEvery = " + std::to_string(breakAfterEvery) + "\n";
        file += "randomize = <" + randomize + ">\n";
        file += "startText = \"Click to start.\"\nrunText = \"Low or high?\"\npauseText = \"A break.\"\n";
        file += "endText = \"The end.\"\n";
        file += "numberOfResponseCategories = " + std::to_string(responses.size()) + "\n";
        for (const std::string &response : responses)
            file += "    " + response + "\n";
        file += "numberOfGoodnessCategories = " + std::to_string(goodnessButtons) + "\n";
        for (long i = 1; i <= goodnessButtons; i++) {
            const double left = 0.1 + 0.8 * (i - 1) / goodnessButtons, right = left + 0.6 / goodnessButtons;
            file += "    " + std::to_string(left) + " " + std::to_string(right) + " 0.1 0.2 \"" + std::to_string(i) +
                    "\"\n";
        }
        return file;
    }
};

/// A tone of 0.2 s (or `duration`) at `frequency` Hz, sampled at `samplingFrequency`.
inline Owned<Sound> experimentTone(double frequency, double samplingFrequency = 44100.0, double duration = 0.2) {
    Owned<Sound> me = Sound_createSimple(0.0, duration, samplingFrequency);
    for (long i = 1; i <= me->nx; i++)
        me->z[1][i] =
            static_cast<float>(0.4 * std::sin(2.0 * std::numbers::pi * frequency * (me->x1 + (i - 1) * me->dx)));
    return me;
}

/// Writes a tone into a WAV file of the folder, creating the folders on its way.
inline bool writeTone(const TemporaryFolder &folder, const std::string &name, double frequency,
                      double samplingFrequency = 44100.0) {
    const std::string path = folder / name;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return Sounds_writeToAudioFile16(*experimentTone(frequency, samplingFrequency), nullptr, {path}, Melder_WAV);
}

inline void writeText(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

/// The experiment of the text read from "experiment.txt" in the folder, as the program reads a file.
inline Owned<ExperimentMFC> readExperiment(const TemporaryFolder &folder, const ExperimentText &text) {
    writeText(folder / "experiment.txt", text.text());
    Owned<Data> data = Data_readFromFile({folder / "experiment.txt"});
    if (!data || !Thing_member(*data, classExperimentMFC))
        return nullptr;
    return Thing_cast<ExperimentMFC>(std::move(data));
}
